// The shared gutter operations of gutterops.h.
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchentity.h"

#include "roadcore/frame/blocklibrary.h"
#include "roadcore/frame/layers.h"
#include "roadcore/model/roadstake.h"

#include "commonkit/strtools.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

namespace sawgutter {

double AxisDistanceAt(double stake, const std::vector<ZDM::StakeAndDist>& list) {
    if (list.empty()) return 0;
    const ZDM::StakeAndDist probe(stake, 0);
    std::vector<std::size_t> equal;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == probe) equal.push_back(i);
    if (equal.size() == 1) return list[equal[0]].distance;
    if (equal.size() == 2) {
        const std::size_t first = equal[0];
        if (list[first].distance >= kSameSegmentValue || first + 1 >= list.size()) return list[first].distance;
        return list[first + 1].distance;
    }
    if (equal.size() > 2) return 0;
    double result = 0;
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const ZDM::StakeAndDist& e = list[i];
        const ZDM::StakeAndDist& f = list[i + 1];
        if (!(e.stake < stake && stake < f.stake)) continue;
        const double span = std::fabs(f.stake - e.stake);
        const double change = std::fabs(e.distance - f.distance);
        if (e.distance > f.distance)
            result = f.distance + std::fabs(stake - f.stake) * change / span;
        else
            result = e.distance + std::fabs(stake - e.stake) * change / span;
    }
    return result;
}

bool SegmentBefore(const CZZCSegData& a, const CZZCSegData& b) {
    const double p = StakeTolerance();
    return a.m_dStartStk < b.m_dStartStk - p && a.m_dEndStk < b.m_dStartStk - p;
}

bool SegmentsOverlap(const CZZCSegData& a, const CZZCSegData& b) {
    const double p = StakeTolerance();
    const double low = a.m_dStartStk + p;
    const double high = a.m_dEndStk - p;
    return (low < b.m_dEndStk && b.m_dEndStk < high) || (low < b.m_dStartStk && b.m_dStartStk < high) ||
           (b.m_dStartStk < low && b.m_dEndStk > high);
}

void SortSegments(SegDataArray& segments) {
    std::stable_sort(segments.begin(), segments.end(), SegmentBefore);
}

void SortPointsByX(AcGePoint3dArray& points) {
    std::vector<AcGePoint3d> sorted(points.asArrayPtr(), points.asArrayPtr() + points.length());
    std::stable_sort(sorted.begin(), sorted.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) { return a.x < b.x; });
    for (int i = 0; i < points.length(); ++i)
        points[i] = sorted[static_cast<std::size_t>(i)];
}

bool FindPointSymbolNearX(const CZZCSegData& segment, double x, AcDbObjectId& id) {
    for (int i = 0; i < segment.m_arrPointIds.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (segment.m_arrPointIds[i].isNull() ||
            acdbOpenObject(entity, segment.m_arrPointIds[i], AcDb::kForRead) != Acad::eOk)
            continue;
        bool found = false;
        AcGePoint3d at;
        if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
            at = circle->center();
            found = true;
        } else if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity)) {
            at = block->position();
            found = true;
        }
        entity->close();
        if (found && std::fabs(at.x - x) < kSameSegmentValue) {
            id = segment.m_arrPointIds[i];
            return true;
        }
    }
    return false;
}

bool FindPointInSegments(double x, const SegDataArray& segments, AcDbObjectId& id) {
    for (const CZZCSegData& segment : segments)
        if (FindPointSymbolNearX(segment, x, id)) return true;
    return false;
}

namespace {

DocumentSketchSource g_documentSketch = nullptr;

} // namespace

void SetDocumentSketchSource(DocumentSketchSource source) {
    g_documentSketch = source;
}

bool PickedPointX(AcDbObjectId id, double& x, CZZCSketchMap* sketch) {
    AcDbEntity* entity = nullptr;
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        x = circle->center().x;
        entity->close();
        return true;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(entity)) {
        AcGePoint3d start;
        const bool has = polyline->numVerts() > 0 && polyline->getPointAt(0, start) == Acad::eOk;
        entity->close();
        if (!has) return false;
        x = start.x - 2.0;
        return true;
    }
    const AcDbBlockReference* block = AcDbBlockReference::cast(entity);
    if (block == nullptr) {
        entity->close();
        return false;
    }
    const double insertionX = block->position().x;
    resbuf* plan = entity->xData(kPlaneApp);
    entity->close();
    const bool onPlan = plan != nullptr;
    acutRelRb(plan);
    if (!onPlan) {
        x = insertionX;
        return true;
    }
    CEntityOnPlane gully;
    gully.SetEntityId(id);
    if (!gully.ReadXdata()) return false;
    CRoadStake road;
    double stake = 0;
    if (!road.Set(gully.GetStakeCode(), false) || !road.Pt_GetZh(gully.GetPosition(), stake)) return false;
    CZZCSketchMap own;
    if (sketch == nullptr) {
        const AcDbObjectId ruler = g_documentSketch != nullptr ? g_documentSketch() : AcDbObjectId();
        if (!own.ReadSketchParam(ruler)) return false;
        sketch = &own;
    }
    AcDbObjectId symbol;
    int kind = 0;
    AcGePoint3d point;
    if (!sketch->FindPointSymbolAtStake(stake, symbol, kind, point)) return false;
    x = sketch->ToDrawingPoint(stake, 0).x;
    return true;
}

bool AskConnectMode(int& mode, bool keywords) {
    if (keywords) {
        acedInitGet(0, L"B C");
        wchar_t answer[512] = {};
        const int rc = acedGetKword(L"\n前后雨水口或分水点 [连接(C)/断开(B)] <C>:", answer);
        if (rc == RTNONE || (rc == RTNORM && (answer[0] == L'\0' || std::towupper(answer[0]) == L'C'))) {
            mode = -1;
            return true;
        }
        return rc == RTNORM && std::towupper(answer[0]) == L'B' && answer[1] == L'\0';
    }
    for (;;) {
        int value = mode;
        const int rc =
            acedGetInt(L"\n请输入连接方式: \n 1、只与前面连接 2、只与后面连接 3、两端均连接 [默认(1)]:", &value);
        if (rc == RTNONE) {
            mode = 1;
            return true;
        }
        if (rc != RTNORM) return false;
        if (value >= 1 && value <= 3) {
            mode = value;
            return true;
        }
        acutPrintf(L"\n 输入有误，请重新输入！");
    }
}

bool ListTextStyles(CStringArray& names, AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    AcDbTextStyleTable* table = nullptr;
    if (db == nullptr || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbTextStyleTableIterator* it = nullptr;
    table->newIterator(it);
    for (; it != nullptr && !it->done(); it->step()) {
        AcDbTextStyleTableRecord* record = nullptr;
        if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
        const wchar_t* name = nullptr;
        if (!record->isErased() && record->getName(name) == Acad::eOk && name != nullptr && name[0] != L'\0') {
            CString text;
            text.Format(L"%s", name);
            names.Add(text);
        }
        record->close();
    }
    delete it;
    table->close();
    return true;
}

Acad::ErrorStatus InsertBlockFromDrawing(AcDbDatabase* side, const wchar_t* name, const AcGePoint3d& at,
                                         double scale, double rotation, AcDbObjectId& id) {
    AcDbObjectId block;
    BlockPub::InSertBlockFromDwgToCurDb(side, name, block);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    const Acad::ErrorStatus es = db == nullptr ? Acad::eNoDatabase : db->getSymbolTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus opened = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (opened != Acad::eOk) return opened;
    auto* reference = new AcDbBlockReference(at, block);
    reference->setScaleFactors(AcGeScale3d(scale, scale, scale));
    reference->setRotation(rotation);
    const Acad::ErrorStatus appended = space->appendAcDbEntity(id, reference);
    space->close();
    if (appended != Acad::eOk) {
        delete reference;
        return appended;
    }
    reference->close();
    return Acad::eOk;
}

} // namespace sawgutter
