// Finding a sketch in the drawing, the sketch and segment of a picked
// entity, and what the design asks of a drawn sketch: the kerb top at a
// stake, the point symbol at a stake, a symbol's stake and elevation, a line
// by its ends and the kinds of points round a stake.
#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"
#include "sketchrecords.h"

#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "editorkit/selset.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/plane.h"

#include <algorithm>
#include <memory>

namespace sawgutter {

namespace {

// Every entity of the type on the layer, in the drawing.
AcDbObjectIdArray SelectOnLayer(const wchar_t* type, const wchar_t* layer) {
    AcDbObjectIdArray ids;
    resbuf* filter = acutBuildList(RTDXF0, type, 8, layer, 0);
    Tarvel::CAcSelSet set;
    if (set.allSelect(filter) == Tarvel::CAcSelSet::kSelected) set.asArray(ids);
    acutRelRb(filter);
    return ids;
}

bool Inside(const double corner[3]) {
    return KV::IsPtInView(corner);
}

} // namespace

bool CZZCSketchMap::FindSketch() {
    AcDbObjectIdArray rulers;
    const AcDbObjectIdArray candidates = SelectOnLayer(L"LWPOLYLINE", kHeadLayer);
    for (int i = 0; i < candidates.length(); ++i)
        if (IsRuler(candidates[i])) rulers.append(candidates[i]);
    if (rulers.isEmpty()) {
        acutPrintf(L"\n图面上没有草图，请先绘制草图再进行设计!");
        return false;
    }
    AcDbObjectId ruler;
    if (rulers.length() == 1) ruler = rulers[0];
    if (ruler.isNull()) {
        int inView = 0;
        AcDbObjectId visible;
        for (int i = 0; i < rulers.length(); ++i) {
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, rulers[i], AcDb::kForRead) != Acad::eOk) {
                DebugPrintf(L"\n打开标尺失败!");
                return false;
            }
            AcDbExtents extents;
            const bool measured = entity->getGeomExtents(extents) == Acad::eOk;
            entity->close();
            if (!measured) {
                DebugPrintf(L"\n取外包矩形失败!");
                return false;
            }
            const double low[3] = {extents.minPoint().x, extents.minPoint().y, 0};
            const double high[3] = {extents.maxPoint().x, extents.maxPoint().y, 0};
            if (Inside(low) && Inside(high)) {
                ++inView;
                visible = rulers[i];
            }
        }
        if (inView == 1) ruler = visible;
    }
    if (ruler.isNull()) {
        for (;;) {
            CString keywords;
            AcDbObjectId picked;
            AcGePoint3d at;
            const int rc = DL::mentsel(L"\n请选择草图:", keywords, nullptr, picked, at);
            if (rc == 3 || rc == 4) return false;
            if (rc != 2) {
                acutPrintf(L"\n没有选中实体,请重新选择.");
                continue;
            }
            if (IsRuler(picked)) {
                ruler = picked;
                break;
            }
            AcDbEntity* entity = nullptr;
            if (acdbOpenObject(entity, picked, AcDb::kForRead) != Acad::eOk) {
                DebugPrintf(L"\n打开实体失败!");
                return false;
            }
            entity->close();
            const int named = RulerNamedBy(picked, ruler, false);
            if (named < 0) {
                DebugPrintf(L"\n取标尺句柄失败!");
                return false;
            }
            break;
        }
    }
    if (ruler.isNull() || !ruler.isValid() || ruler.isErased()) {
        DebugPrintf(L"\n标尺ID无效!");
        return false;
    }
    if (!LoadFromRuler(ruler)) {
        acutPrintf(L"\n读取标尺数据失败.");
        return false;
    }
    return true;
}

bool CZZCSketchMap::PickSegment(const CString& prompt, CZZCSegData& segment) {
    AcDbObjectId picked;
    AcGePoint3d at;
    for (;;) {
        CString keywords;
        const int rc = DL::mentsel(prompt, keywords, nullptr, picked, at);
        if (rc == 3 || rc == 4) return false;
        if (rc != 2) {
            acutPrintf(L"\n没有选中实体,请重新选择.");
            continue;
        }
        if (IsRuler(picked)) continue;
        break;
    }
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, picked, AcDb::kForRead) != Acad::eOk) {
        DebugPrintf(L"\n打开实体失败!");
        return false;
    }
    entity->close();
    AcDbObjectId ruler;
    bool fallback = false;
    if (RulerNamedBy(picked, ruler, true, &fallback) < 0) {
        DebugPrintf(L"\n取标尺句柄失败!");
        return false;
    }
    AcGePoint3d point = at;
    if (fallback) {
        int kind = 0;
        AcGePoint3d symbol;
        if (CalcEntDrawPoint(picked, kind, symbol)) point = symbol;
    }
    if (ruler.isNull() || !ruler.isValid() || ruler.isErased()) {
        acutPrintf(L"\n没有搜索到标尺.");
        return false;
    }
    if (!LoadFromRuler(ruler)) {
        acutPrintf(L"\n读取标尺数据失败.");
        return false;
    }
    const double stake = XToStake(point);
    const double p = StakeTolerance();
    for (const CZZCSegData& s : m_segments)
        if (s.m_dStartStk - p < stake && stake < s.m_dEndStk + p) {
            segment = s;
            return true;
        }
    return false;
}

bool CZZCSketchMap::FindKerbLines(AcDbObjectIdArray& ids) const {
    ids.setLogicalLength(0);
    const AcDbObjectIdArray lines = SelectOnLayer(L"*POLYLINE", kKerbLayer);
    for (int i = 0; i < lines.length(); ++i) {
        AcDbEntity* entity = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(entity, lines[i], AcDb::kForRead);
        if (es != Acad::eOk) {
            DebugPrintf(L"\n 打开实体失败 错误=%d", static_cast<int>(es));
            continue;
        }
        entity->close();
        AcDbObjectId ruler;
        if (RulerNamedBy(lines[i], ruler, false) == 1 && ruler == m_idRuler) ids.append(lines[i]);
    }
    return !ids.isEmpty();
}

bool CZZCSketchMap::KerbElevationAtX(double x, double& elevation, AcDbObjectId& line) const {
    AcDbObjectIdArray lines;
    if (!FindKerbLines(lines)) return false;
    AcDbXline vertical;
    vertical.setBasePoint(AcGePoint3d(x, 0, 0));
    vertical.setUnitDir(AcGeVector3d(0, 1, 0));
    for (int i = 0; i < lines.length(); ++i) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, lines[i], AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3dArray points;
        const Acad::ErrorStatus es = curve->intersectWith(&vertical, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        curve->close();
        if (es != Acad::eOk || points.length() != 1) continue;
        elevation = YToElevation(points[0]);
        line = lines[i];
        return true;
    }
    return false;
}

bool CZZCSketchMap::KerbElevationAtStake(double stake, double& elevation, AcDbObjectId& line) const {
    return KerbElevationAtX((stake - m_dStartStake) * m_dHScale + m_ptBase.x, elevation, line);
}

std::vector<std::pair<double, double>> CZZCSketchMap::KerbBends() const {
    std::vector<std::pair<double, double>> bends;
    AcDbObjectIdArray lines;
    if (!FindKerbLines(lines)) return bends;
    for (int i = 0; i < lines.length(); ++i) {
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, lines[i], AcDb::kForRead) != Acad::eOk) continue;
        for (unsigned int v = 0; v < line->numVerts(); ++v) {
            AcGePoint3d point;
            if (line->getPointAt(v, point) == Acad::eOk) bends.emplace_back(XToStake(point), YToElevation(point));
        }
        line->close();
    }
    std::stable_sort(bends.begin(), bends.end(),
                     [](const std::pair<double, double>& x, const std::pair<double, double>& y) { return x.first < y.first; });
    return bends;
}

bool CZZCSketchMap::FindDepthFault(const std::vector<std::pair<double, double>>& bends, const CZZCSegData& segment,
                                   const ZDM::GullyOrShed& a, const ZDM::GullyOrShed& b, double& stake,
                                   double& depth) const {
    const double p = StakeTolerance();
    const double length = b.stake - a.stake;
    if (length < p) return false;
    double low = std::min(segment.m_dGullyOutH, segment.m_dShedOutH);
    double high = std::max(segment.m_dGullyOutH, segment.m_dShedOutH);
    AcDbObjectId line;
    for (const ZDM::GullyOrShed* end : {&a, &b}) {
        double kerb = 0;
        if (!KerbElevationAtStake(end->stake, kerb, line)) continue;
        low = std::min(low, kerb - end->second);
        high = std::max(high, kerb - end->second);
    }
    // Never above the kerb top.
    low = std::max(low, 0.0);
    double worst = 0;
    bool found = false;
    for (const auto& [s, kerb] : bends) {
        if (s < a.stake + p || s > b.stake - p) continue;
        const double bottom = a.second + (b.second - a.second) * (s - a.stake) / length;
        const double d = kerb - bottom;
        const double excess = std::max(low - d, d - high);
        if (excess <= road::kSameElevation || (found && excess <= worst)) continue;
        worst = excess;
        stake = s;
        depth = d;
        found = true;
    }
    return found;
}

bool CZZCSketchMap::FindPointSymbolAtStake(double stake, AcDbObjectId& symbol, int& kind, AcGePoint3d& point) const {
    const double x = (stake - m_dStartStake) * m_dHScale + m_ptBase.x;
    SegDataArray segments;
    if (!LoadSegments(segments)) {
        DebugPrintf(L"\n没有雨水口!");
        return false;
    }
    for (const CZZCSegData& segment : segments)
        for (int i = 0; i < segment.m_arrPointIds.length(); ++i) {
            int k = 0;
            AcGePoint3d at;
            if (!CalcEntDrawPoint(segment.m_arrPointIds[i], k, at)) continue;
            if (KV::IsDoubleEQ(at.x, x, road::kSameStake)) {
                symbol = segment.m_arrPointIds[i];
                kind = k;
                point = at;
                return true;
            }
        }
    return false;
}

bool CZZCSketchMap::GetPointStake(AcDbObjectId id, ZDM::EntStake& point) const {
    AcDbEntity* entity = nullptr;
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return false;
    AcGePoint3d at;
    bool gully = false;
    bool known = true;
    if (const AcDbCircle* circle = AcDbCircle::cast(entity)) {
        at = circle->center();
    } else if (const AcDbBlockReference* block = AcDbBlockReference::cast(entity)) {
        at = block->position();
        gully = true;
    } else {
        known = false;
    }
    entity->close();
    if (!known) return false;
    point.m_dStartStake = XToStake(at);
    point.m_dEndStake = YToElevation(at);
    point.m_bArc = gully;
    return true;
}

bool CZZCSketchMap::FindLineByEnds(const AcDbObjectIdArray& ids, const AcGePoint3d& a, const AcGePoint3d& b,
                                   AcDbObjectId& line) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbLine* candidate = nullptr;
        if (ids[i].isNull() || acdbOpenObject(candidate, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d start = candidate->startPoint();
        const AcGePoint3d end = candidate->endPoint();
        candidate->close();
        if ((start.isEqualTo(a) && end.isEqualTo(b)) || (start.isEqualTo(b) && end.isEqualTo(a))) {
            line = ids[i];
            return true;
        }
    }
    return false;
}

namespace {

int KindOf(const ZDM::GullyOrShed& point) {
    return point.gully ? kGully : kWatershed;
}

bool StrictlyInside(const ZDM::CZZCSegMent& segment, double stake, double p) {
    return !segment.points.empty() && segment.points.front().stake + p < stake &&
           stake < segment.points.back().stake - p;
}

} // namespace

bool CZZCSketchMap::NeighbourKindsAround(ZDM::CZZCSegMent segment, double stake, int& before, int& after) {
    segment.SortDataArr();
    const double p = StakeTolerance();
    if (!StrictlyInside(segment, stake, p)) return false;
    for (std::size_t i = 1; i < segment.points.size(); ++i)
        if (segment.points[i].stake > stake + p) {
            after = KindOf(segment.points[i]);
            before = KindOf(segment.points[i - 1]);
            return true;
        }
    return false;
}

bool CZZCSketchMap::NeighbourKindsAt(ZDM::CZZCSegMent segment, double stake, int& before, int& after) {
    segment.SortDataArr();
    const double p = StakeTolerance();
    if (!StrictlyInside(segment, stake, p)) return false;
    for (std::size_t i = 1; i + 1 < segment.points.size(); ++i)
        if (KV::IsDoubleEQ(segment.points[i].stake, stake)) {
            before = KindOf(segment.points[i - 1]);
            after = KindOf(segment.points[i + 1]);
            return true;
        }
    return false;
}

} // namespace sawgutter
