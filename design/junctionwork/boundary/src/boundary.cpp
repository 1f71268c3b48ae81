// Boundary settings, the self-crossing test, vertex thinning, the drawn
// boundary and the boundary traced by the host around a point.
#include "junctionwork/boundary/boundary.h"

#include "junctionwork/boundary/plinejig.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/curveops.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/getol.h"

#include <memory>

namespace junctionwork {
namespace {

// Crossings this near an end of the earlier segment are where segments meet.
constexpr double kSegmentMeeting = 0.01;
// Samples of a merged segment tested against the polyline.
constexpr int kMergeSamples = 5;
// A drawn boundary needs at least this many vertices.
constexpr unsigned kLeastBoundaryVertices = 3;

// The drawing's newest entity (null when it has none).
AcDbObjectId LastEntityId() {
    ads_name last = {0, 0};
    AcDbObjectId id;
    if (acdbEntLast(last) == RTNORM) acdbGetObjectId(id, last);
    return id;
}

} // namespace

bool SetAsCrosswayBoundary(AcDbEntity* entity) {
    auto* curve = AcDbCurve::cast(entity);
    if (curve == nullptr) return false;
    if (!curve->isClosed()) {
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        auto* pline = AcDbPolyline::cast(curve);
        if (pline == nullptr || !start.isEqualTo(end)) return false;
        pline->setClosed(true);
    }
    if (auto* pline = AcDbPolyline::cast(curve)) pline->setConstantWidth(kBoundaryWidth);
    return curve->setLayer(kBoundaryLayer) == Acad::eOk;
}

bool IsSimpleBoundary(const AcDbPolyline* polyline) {
    if (polyline == nullptr) return false;
    AcDbVoidPtrArray pieces;
    polyline->explode(pieces);
    bool simple = true;
    for (int i = 0; i < pieces.length() && simple; ++i) {
        auto* a = static_cast<AcDbCurve*>(pieces[i]);
        AcGePoint3d start, end;
        a->getStartPoint(start);
        a->getEndPoint(end);
        for (int j = i + 1; j < pieces.length() && simple; ++j) {
            AcGePoint3dArray points;
            a->intersectWith(static_cast<AcDbEntity*>(pieces[j]), AcDb::kOnBothOperands, points);
            for (const AcGePoint3d& p : points) {
                if (p.distanceTo(start) < kSegmentMeeting || p.distanceTo(end) < kSegmentMeeting) continue;
                simple = false;
                break;
            }
        }
    }
    for (void* piece : pieces)
        delete static_cast<AcDbEntity*>(piece);
    return simple;
}

bool SimplifyBoundary(AcDbObjectId id, double tolerance) {
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForWrite) != Acad::eOk) return true;
    unsigned n = pline->numVerts();
    if (n > 1) {
        AcGePoint2d first, last;
        pline->getPointAt(0, first);
        pline->getPointAt(n - 1, last);
        if (first.isEqualTo(last)) pline->removeVertexAt(n - 1);
    }
    if (!pline->isClosed()) pline->setClosed(true);
    for (unsigned i = 1; i + 1 < pline->numVerts();) {
        double bulge = 0;
        pline->getBulgeAt(i, bulge);
        if (bulge != 0) {
            ++i;
            continue;
        }
        AcGePoint2d before, after;
        double bulgeBefore = 0, startWidth = 0, endWidth = 0;
        pline->getPointAt(i - 1, before);
        pline->getPointAt(i + 1, after);
        pline->getBulgeAt(i - 1, bulgeBefore);
        pline->getWidthsAt(i - 1, startWidth, endWidth);
        // The segment that would join the neighbours without vertex i.
        AcDbPolyline merged;
        merged.addVertexAt(0, before, bulgeBefore);
        merged.addVertexAt(1, after);
        if (IsCurveOnEntity(&merged, pline, kMergeSamples, tolerance)) {
            pline->removeVertexAt(i);
            continue;
        }
        ++i;
    }
    pline->close();
    return true;
}

bool DrawCrosswayBoundary(AcDbObjectId& boundary) {
    const AcDbObjectId before = LastEntityId();
    ARXPline jig;
    jig.Draw();
    const AcDbObjectId drawn = jig.GetPolylineId();
    if (drawn.isNull() || drawn == before) return false;
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, drawn, AcDb::kForWrite) != Acad::eOk) return false;
    // Enter right after the start point: no boundary, nothing left behind.
    if (pline->numVerts() < kLeastBoundaryVertices) {
        pline->erase();
        pline->close();
        return false;
    }
    pline->setClosed(true);
    if (!IsSimpleBoundary(pline)) {
        pline->erase();
        pline->close();
        acutPrintf(L"\n所绘边界有交叉,请重绘!");
        return false;
    }
    SetAsCrosswayBoundary(pline);
    pline->setColorIndex(256);
    pline->close();
    boundary = drawn;
    return true;
}

bool TraceBoundaryAtPoint(const AcDbObjectIdArray& entities, const AcGePoint3d& inside, AcDbObjectId& boundary) {
    boundary = AcDbObjectId::kNull;
    const AcDbObjectId before = LastEntityId();
    ads_name set = {0, 0};
    bool made = false;
    for (AcDbObjectId id : entities) {
        ads_name entity;
        if (acdbGetAdsName(entity, id) != Acad::eOk) continue;
        if (!made) {
            made = acedSSAdd(entity, nullptr, set) == RTNORM;
        } else {
            acedSSAdd(entity, set, set);
        }
    }
    if (!made) return false;
    const double at[3] = {inside.x, inside.y, inside.z};
    acedCommand(RTSTR, L".boundary", RTSTR, L"A", RTSTR, L"B", RTSTR, L"N", RTPICKS, set, RTSTR, L"", RTSTR, L"X",
                RT3DPOINT, at, RTSTR, L"", RTNONE);
    acedSSFree(set);
    const AcDbObjectId traced = LastEntityId();
    if (traced.isNull() || traced == before) return false;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, traced, AcDb::kForWrite) != Acad::eOk) return false;
    // Only a polyline can be a boundary (a region by the host's setting is not).
    if (AcDbPolyline::cast(curve) == nullptr) {
        curve->erase();
        curve->close();
        return false;
    }
    curve->highlight();
    ArxDbgUiPrKeyWordDef confirm(L"\n变虚的线是交叉口边界线吗(y/n)?<y>:", L"Y N", L"Y");
    const ArxDbgUiPrBase::Status answer = confirm.go();
    const bool yes = answer != ArxDbgUiPrBase::kCancel && confirm.value().CompareNoCase(L"N") != 0;
    curve->unhighlight();
    AcDbEntity* copy = yes ? AcDbEntity::cast(curve->clone()) : nullptr;
    curve->erase();
    curve->close();
    if (copy == nullptr) return true;
    SetAsCrosswayBoundary(copy);
    copy->setColorIndex(256);
    if (Tarvel::addToModelSpaceAndClose(copy, boundary) != Acad::eOk) {
        delete copy;
        boundary = AcDbObjectId::kNull;
    }
    return true;
}

namespace {

// The inside point of the traced methods.
bool AskInsidePoint(AcGePoint3d& point) {
    ads_point p;
    acedInitGet(RSG_NONULL, nullptr);
    if (acedGetPoint(nullptr, L"\n点取交叉口范围内任一点", p) != RTNORM) return false;
    point.set(p[0], p[1], p[2]);
    return true;
}

bool SelectCurves(const wchar_t* prompt, const wchar_t* layer, AcDbObjectIdArray& ids) {
    resbuf* filter = layer != nullptr ? acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, layer, 0)
                                      : acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0);
    ArxDbgSelSet set;
    const bool selected = set.userSelect(prompt, nullptr, filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    if (selected) set.asArray(ids);
    return selected && !ids.isEmpty();
}

} // namespace

bool CreateCrosswayBoundaryByPick(AcDbObjectId& boundary) {
    AcDbObjectIdArray ids;
    if (!SelectCurves(L"\n选择构成交叉口边界的图素:", nullptr, ids)) return false;
    AcGePoint3d inside;
    if (!AskInsidePoint(inside)) return false;
    if (TraceBoundaryAtPoint(ids, inside, boundary)) return true;
    acutPrintf(L"\n选择图素太复杂,不能形成边界线!");
    return false;
}

bool CreateCrosswayBoundaryByRoads(AcDbObjectId& boundary) {
    AcDbObjectIdArray ids;
    if (!SelectCurves(L"\n选择构成交叉口边界的道路边线:", L"Road", ids)) {
        acutPrintf(L"\n没选中道路边线,形不成交叉口边界!");
        return false;
    }
    AcDbObjectIdArray closing;
    if (!SelectCurves(L"\n选择构成交叉口边界的封口线:", nullptr, closing)) {
        acutPrintf(L"\n没选中封口线,形不成交叉口边界!");
        return false;
    }
    ids.append(closing);
    AcGePoint3d inside;
    if (!AskInsidePoint(inside)) return false;
    if (TraceBoundaryAtPoint(ids, inside, boundary)) {
        KV::FlushAcadGraphicsQueue();
        return true;
    }
    acutPrintf(L"\n选择图素太复杂,不能形成边界线!");
    return false;
}

} // namespace junctionwork
