// The automatic boundary: from the road edges and centre lines inside a
// rectangle. Each road edge with a kerb return gives the return and two
// straight edge pieces running away from the junction; every arm is closed
// at the given distance beyond the kerb ends along its centre line, across
// the arm or, on a through road, along its far edge.
#include "junctionwork/boundary/boundary.h"

#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/layers.h"

#include "commonkit/message.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"

#include "base/hostconst.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/planpoint.h"
#include "ed/arxdbg.h"
#include "ge/vector3d.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace junctionwork {
namespace {

// Road edges meet end to end within this; centre lines and the output
// pieces within the finer one.
constexpr double kEdgeJoin = 1.0;
constexpr double kAxisJoin = 0.1;
// A foot on the extended axis this near the foot on the axis lies on it.
constexpr double kFootOnAxis = 0.0001;
// The side test's equal-point and equal-vector tolerance.
constexpr double kSideTol = 0.01;
// The line from an edge piece's start to its axis foot is across the piece:
// 80° to 100°.
constexpr double kLeastCrossAngle = 1.3962634;
constexpr double kMostCrossAngle = 1.7453293;

AcGeVector3d DirectionAt(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGeVector3d d;
    curve->getFirstDeriv(point, d);
    return ge::planVector(d);
}

AcGeVector3d StartDirection(const AcDbCurve* curve) {
    double param = 0;
    curve->getStartParam(param);
    AcGeVector3d d;
    curve->getFirstDeriv(param, d);
    return ge::planVector(d);
}

AcGePoint3d StartOf(const AcDbCurve* curve) {
    AcGePoint3d p;
    curve->getStartPoint(p);
    return p;
}

// The foot on the axis itself; false when the point lies beyond an end of
// the axis, where the foot on the axis prolonged along its end tangent leaves
// the end. The prolongation is the tangent's, not the host's extended curve:
// the host carries an arc end round its circle, and the last arc of a
// spiral joined to a straight comes back past the junction that way.
bool FootOnAxis(const AcDbCurve* axis, const AcGePoint3d& point, AcGePoint3d& foot) {
    if (axis->getClosestPointTo(point, foot, false) != Acad::eOk) return false;
    if (axis->isClosed()) return true;
    double ends[2] = {0, 0};
    if (axis->getStartParam(ends[0]) != Acad::eOk || axis->getEndParam(ends[1]) != Acad::eOk) return false;
    for (int k = 0; k < 2; ++k) {
        AcGePoint3d end;
        AcGeVector3d tangent;
        if (axis->getPointAtParam(ends[k], end) != Acad::eOk || axis->getFirstDeriv(ends[k], tangent) != Acad::eOk)
            return false;
        if (ge::planDistance(foot, end) >= kFootOnAxis) continue;
        const AcGeVector3d outwards = ge::planVector(k == 0 ? -tangent : tangent);
        if (outwards.isZeroLength()) continue;
        if (ge::planVector(point - end).dotProduct(outwards.normal()) >= kFootOnAxis) return false;
    }
    return true;
}

// +1 left of the axis at the foot, -1 right, 0 on it.
int SideOf(const AcDbCurve* axis, const AcGePoint3d& point) {
    AcGePoint3d foot;
    axis->getClosestPointTo(point, foot, false);
    const AcGeVector3d along = DirectionAt(axis, foot);
    const AcGeVector3d off = ge::planVector(point - foot);
    if (off.length() < kSideTol || along.length() < kSideTol) return 0;
    const double cross = along.x * off.y - along.y * off.x;
    if (std::fabs(cross) < kSideTol * along.length() * off.length()) return 0;
    return cross > 0 ? 1 : -1;
}

struct AxisGroup {
    int axis = -1;
    std::vector<int> pieces;
    int through = -1;
};

void DeleteAll(std::vector<AcDbCurve*>& curves) {
    for (AcDbCurve* c : curves)
        delete c;
    curves.clear();
}

std::vector<AcDbCurve*> Joined(std::vector<AcDbCurve*> curves, double tolerance) {
    AcArray<void*> all;
    for (AcDbCurve* c : curves)
        all.append(c);
    CurvePub::CurvesCompositeToMulti(all, tolerance);
    std::vector<AcDbCurve*> out;
    for (void* c : all)
        if (c != nullptr) out.push_back(static_cast<AcDbCurve*>(c));
    return out;
}

AcDbPolyline* AsPolyline(AcDbCurve* curve) {
    if (auto* old = AcDb2dPolyline::cast(curve)) return CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
    AcDbPolyline* out = nullptr;
    if (CurvePub::convertCurveToPolyline(curve, out) != Acad::eOk) return nullptr;
    return out;
}

} // namespace

// The working state of one automatic build; every curve is a copy in no
// drawing.
class CCrosswayBoundaryBuilder {
public:
    ~CCrosswayBoundaryBuilder() {
        DeleteAll(m_axes);
        DeleteAll(m_edges);
        DeleteAll(m_through);
        DeleteAll(m_output);
    }
    // The boundary curve, or null (with the reason shown).
    AcDbCurve* Build(const std::vector<AcDbCurve*>& roads, const std::vector<AcDbCurve*>& axes, double distance);

private:
    bool SplitRoadEdges(std::vector<AcDbCurve*>& roads);
    void FindAxes();
    bool IsOppositePair(int axis, int a, int b) const;
    bool CloseArm(const AxisGroup& group, int a, int b);
    bool CloseAtDistance(const AcDbCurve* axis, int piece, const AcGePoint3d* reference, AcGePoint3d& e);

    std::vector<AcDbCurve*> m_axes;
    std::vector<AcDbCurve*> m_edges;
    std::vector<AcDbCurve*> m_through;
    std::vector<AcDbCurve*> m_output;
    std::vector<AxisGroup> m_groups;
    double m_distance = 0;
};

bool CCrosswayBoundaryBuilder::SplitRoadEdges(std::vector<AcDbCurve*>& roads) {
    for (AcDbCurve*& road : roads) {
        std::unique_ptr<AcDbPolyline> pline(AsPolyline(road));
        if (pline == nullptr || pline->numVerts() < 2) return false;
        const unsigned n = pline->numVerts();
        if (n <= 3) {
            m_through.push_back(pline.release());
            continue;
        }
        AcGeDoubleArray params;
        params.append(1.0);
        params.append(static_cast<double>(n - 2));
        AcDbVoidPtrArray pieces;
        if (pline->getSplitCurves(params, pieces) != Acad::eOk || pieces.length() != 3) {
            for (void* p : pieces)
                delete static_cast<AcDbEntity*>(p);
            return false;
        }
        auto* first = AcDbPolyline::cast(static_cast<AcDbEntity*>(pieces[0]));
        if (first == nullptr || !Tarvel::reversePolyline(first)) {
            for (void* p : pieces)
                delete static_cast<AcDbEntity*>(p);
            return false;
        }
        m_edges.push_back(first);
        m_output.push_back(static_cast<AcDbCurve*>(pieces[1]));
        m_edges.push_back(static_cast<AcDbCurve*>(pieces[2]));
    }
    return true;
}

void CCrosswayBoundaryBuilder::FindAxes() {
    for (int e = 0; e < static_cast<int>(m_edges.size()); ++e) {
        const AcGePoint3d start = StartOf(m_edges[e]);
        const AcGeVector3d along = StartDirection(m_edges[e]);
        for (int a = 0; a < static_cast<int>(m_axes.size()); ++a) {
            AcGePoint3d foot;
            if (!FootOnAxis(m_axes[a], start, foot)) continue;
            const AcGeVector3d across = ge::planVector(foot - start);
            if (across.isZeroLength() || along.isZeroLength()) continue;
            const double angle = across.angleTo(along);
            if (angle < kLeastCrossAngle || angle > kMostCrossAngle) continue;
            auto group = std::find_if(m_groups.begin(), m_groups.end(), [&](const AxisGroup& g) { return g.axis == a; });
            if (group == m_groups.end()) {
                m_groups.push_back(AxisGroup{a, {}, -1});
                group = m_groups.end() - 1;
            }
            group->pieces.push_back(e);
            break;
        }
    }
}

bool CCrosswayBoundaryBuilder::IsOppositePair(int axis, int a, int b) const {
    const int sa = SideOf(m_axes[axis], StartOf(m_edges[a]));
    const int sb = SideOf(m_axes[axis], StartOf(m_edges[b]));
    if (sa == 0 || sb == 0 || sa == sb) return false;
    const AcGeVector3d da = StartDirection(m_edges[a]), db = StartDirection(m_edges[b]);
    return da.angleTo(db) <= std::numbers::pi / 2;
}

bool CCrosswayBoundaryBuilder::CloseAtDistance(const AcDbCurve* axis, int index, const AcGePoint3d* reference,
                                               AcGePoint3d& e) {
    AcDbCurve* piece = m_edges[index];
    const AcGePoint3d start = StartOf(piece);
    AcGePoint3d g;
    if (reference != nullptr) {
        g = *reference;
    } else if (axis->getClosestPointTo(start, g, false) != Acad::eOk) {
        return false;
    }
    double s = 0, length = 0, endParam = 0;
    if (axis->getDistAtPoint(g, s) != Acad::eOk) return false;
    axis->getEndParam(endParam);
    axis->getDistAtParam(endParam, length);
    const double x = std::max(m_distance, 0.0);
    const bool withAxis = StartDirection(piece).angleTo(DirectionAt(axis, g)) <= std::numbers::pi / 2;
    const double at = withAxis ? s + x : s - x;
    // No closing point beyond the axis's ends.
    if (at < 0 || at > length) return false;
    if (axis->getPointAtDist(at, e) != Acad::eOk) return false;
    AcGePoint3d f;
    if (piece->getClosestPointTo(e, f, false) != Acad::eOk) return false;
    m_output.push_back(new AcDbLine(e, f));
    AcGePoint3dArray at3;
    at3.append(f);
    AcDbVoidPtrArray parts;
    if (piece->getSplitCurves(at3, parts) == Acad::eOk && parts.length() == 2) {
        m_output.push_back(static_cast<AcDbCurve*>(parts[0]));
        delete static_cast<AcDbEntity*>(parts[1]);
    } else {
        for (void* p : parts)
            delete static_cast<AcDbEntity*>(p);
    }
    return true;
}

bool CCrosswayBoundaryBuilder::CloseArm(const AxisGroup& group, int a, int b) {
    const AcDbCurve* axis = m_axes[group.axis];
    const bool opposite = IsOppositePair(group.axis, a, b);
    AcGePoint3d reference;
    if (opposite) {
        const AcGePoint3d startA = StartOf(m_edges[a]);
        const AcGePoint3d startB = StartOf(m_edges[b]);
        AcGePoint3d nearestOfB;
        m_edges[b]->getClosestPointTo(startA, nearestOfB, false);
        axis->getClosestPointTo(nearestOfB.isEqualTo(startB) ? startB : startA, reference, false);
    }
    AcGePoint3d ea, eb;
    if (!CloseAtDistance(axis, a, opposite ? &reference : nullptr, ea)) return false;
    if (!CloseAtDistance(axis, b, opposite ? &reference : nullptr, eb)) return false;
    if (opposite || group.through < 0) return true;
    AcDbCurve* through = m_through[group.through];
    AcGePoint3d ta, tb;
    through->getClosestPointTo(ea, ta, false);
    through->getClosestPointTo(eb, tb, false);
    m_output.push_back(new AcDbLine(ea, ta));
    m_output.push_back(new AcDbLine(eb, tb));
    double pa = 0, pb = 0, p0 = 0, p1 = 0;
    through->getParamAtPoint(ta, pa);
    through->getParamAtPoint(tb, pb);
    through->getStartParam(p0);
    through->getEndParam(p1);
    AcGeDoubleArray params;
    for (double p : {std::min(pa, pb), std::max(pa, pb)}) {
        AcGePoint3d at;
        through->getPointAtParam(p, at);
        bool repeated = false;
        for (double q : params) {
            AcGePoint3d other;
            through->getPointAtParam(q, other);
            repeated = repeated || other.isEqualTo(at);
        }
        if (!repeated) params.append(p);
    }
    // The piece between the two feet: the one after the first split point
    // unless that point is the edge's start.
    AcDbVoidPtrArray parts;
    if (through->getSplitCurves(params, parts) != Acad::eOk) return true;
    AcGePoint3d startPoint;
    through->getStartPoint(startPoint);
    AcGePoint3d first;
    through->getPointAtParam(params.first(), first);
    const int middle = first.isEqualTo(startPoint) ? 0 : 1;
    for (int i = 0; i < parts.length(); ++i) {
        if (i == middle && parts.length() > 1) {
            m_output.push_back(static_cast<AcDbCurve*>(parts[i]));
        } else {
            delete static_cast<AcDbEntity*>(parts[i]);
        }
    }
    (void)p0;
    (void)p1;
    return true;
}

AcDbCurve* CCrosswayBoundaryBuilder::Build(const std::vector<AcDbCurve*>& roads, const std::vector<AcDbCurve*>& axes,
                                           double distance) {
    m_distance = distance;
    std::vector<AcDbCurve*> roadCopies, axisCopies;
    for (AcDbCurve* c : roads)
        roadCopies.push_back(AcDbCurve::cast(c->clone()));
    for (AcDbCurve* c : axes)
        axisCopies.push_back(AcDbCurve::cast(c->clone()));
    std::vector<AcDbCurve*> joined = Joined(roadCopies, kEdgeJoin);
    m_axes = Joined(axisCopies, kAxisJoin);
    if (joined.size() >= roads.size()) {
        DeleteAll(joined);
        KV::MsgBox(nullptr, L"\n 在自动构造边界线之前请先进行道路倒角!", MB_OK);
        return nullptr;
    }
    const bool split = SplitRoadEdges(joined);
    DeleteAll(joined);
    if (!split) {
        KV::MsgBox(nullptr, L"\n 分解道路边线失败!", MB_OK);
        return nullptr;
    }
    FindAxes();
    for (int t = 0; t < static_cast<int>(m_through.size()); ++t) {
        for (AxisGroup& group : m_groups) {
            if (group.pieces.size() != 2 || group.through >= 0) continue;
            if (IsOppositePair(group.axis, group.pieces[0], group.pieces[1])) continue;
            group.through = t;
            break;
        }
    }
    for (AxisGroup& group : m_groups) {
        if (group.pieces.size() % 2 != 0) continue;
        std::vector<std::pair<int, int>> pairs;
        if (group.pieces.size() == 2) {
            pairs.emplace_back(group.pieces[0], group.pieces[1]);
        } else {
            std::vector<int> left = group.pieces;
            while (!left.empty()) {
                const int a = left.front();
                left.erase(left.begin());
                for (size_t j = 0; j < left.size(); ++j) {
                    if (!IsOppositePair(group.axis, a, left[j])) continue;
                    pairs.emplace_back(a, left[j]);
                    left.erase(left.begin() + static_cast<long>(j));
                    break;
                }
            }
        }
        for (const auto& [a, b] : pairs)
            if (!CloseArm(group, a, b)) return nullptr; // an arm without closing: no boundary
    }
    std::vector<AcDbCurve*> pieces = Joined(m_output, kAxisJoin);
    m_output.clear();
    if (pieces.size() == 1) return pieces.front();
    MakeJunctionLayer(kBoundaryLayer, true);
    for (AcDbCurve* piece : pieces) {
        auto* pline = AcDbPolyline::cast(piece);
        if (pline == nullptr) {
            delete piece;
            continue;
        }
        pline->setConstantWidth(kBoundaryWidth);
        pline->setLayer(kBoundaryLayer);
        AcDbObjectId id;
        if (Tarvel::addToModelSpaceAndClose(pline, id) != Acad::eOk) delete pline;
    }
    return nullptr;
}

bool CreateCrosswayBoundaryByWindow(AcDbObjectId& boundary) {
    ads_point p1, p2;
    if (acedGetPoint(nullptr, L"\n选择构成交叉口区域（矩形）的第一点:", p1) != RTNORM) return false;
    if (acedGetCorner(p1, L"\n矩形区域第二点:", p2) != RTNORM) return false;
    resbuf* filter = acutBuildList(8, L"ROAD,AXIS", 0);
    ArxDbgSelSet set;
    const bool selected = set.crossingSelect(AcGePoint3d(p1[0], p1[1], p1[2]), AcGePoint3d(p2[0], p2[1], p2[2]),
                                             filter) == ArxDbgSelSet::kSelected;
    acutRelRb(filter);
    AcDbObjectIdArray ids;
    if (selected) set.asArray(ids);
    std::vector<AcDbCurve*> roads, axes;
    for (AcDbObjectId id : ids) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbCurve* copy = nullptr;
        if (auto* old = AcDb2dPolyline::cast(curve)) {
            copy = CurvePub::AcDb2dPolylineT0AcDbPolyline(old);
        } else {
            copy = AcDbCurve::cast(curve->clone());
        }
        const CString layer = curve->layer();
        curve->close();
        if (copy == nullptr) continue;
        if (layer.CompareNoCase(L"AXIS") == 0) {
            axes.push_back(copy);
        } else if (layer.CompareNoCase(L"ROAD") == 0) {
            roads.push_back(copy);
        } else {
            delete copy;
        }
    }
    double distance = 5;
    acedInitGet(0, nullptr);
    const int rc = acedGetReal(L"\n输入交叉口边界到路缘石弧端点的距离(m)<5.00>:", &distance);
    if (rc == RTNONE) distance = 5;
    if (rc != RTNORM && rc != RTNONE) {
        DeleteAll(roads);
        DeleteAll(axes);
        return false;
    }
    if (roads.size() < 3 || axes.size() < 2) {
        DeleteAll(roads);
        DeleteAll(axes);
        acutPrintf(L"\n错误,所选择区域不能构成一个完整的交叉口!");
        return false;
    }
    AcDbCurve* built = nullptr;
    {
        CCrosswayBoundaryBuilder builder;
        built = builder.Build(roads, axes, distance);
    }
    DeleteAll(roads);
    DeleteAll(axes);
    if (built == nullptr) {
        acutPrintf(L"\n不能构造交叉口边界....");
        return false;
    }
    MakeJunctionLayer(kBoundaryLayer, true);
    if (SetAsCrosswayBoundary(built) && Tarvel::addToModelSpaceAndClose(built, boundary) == Acad::eOk) return true;
    delete built;
    acutPrintf(L"\n创建边界失败,边界太复杂!\n提示：如果交叉口内有位于\"Road\"或\"Axis\"层上的小短线，也可能导致失败，请检查。");
    return true;
}

} // namespace junctionwork
