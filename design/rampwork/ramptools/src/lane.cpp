/*
 * Picks a main line and a neighbouring ramp circle, builds a lane made of a straight or arc
 * followed by a spiral, draws it, and measures it against the main line. The curve filled by
 * BuildLaneCurve is the input for both DrawLaneCurveWithCircle and CollectLaneOutline. Its turn
 * sign k is -1 for left and 1 for right, so a quarter turn of -k towards the centre works for
 * either hand. Elements are walked in order, each starting at the end point and heading of the one
 * before. No state is kept between calls.
 */
#include "rampwork/ramptools/lane.h"

#include "rampwork/curvemethod/axislayer.h"
#include "rampwork/ramptools/elements.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>

namespace rampwork::ramptools {
namespace {

// A spiral may turn a full circle and this much more (the round-off of a
// turning computed from A and the radii).
constexpr double kLaneBuildTurnSlack = 0.0001;
// Widths out of order by more than this are refused.
constexpr double kLaneWidthSlack = 0.0001;

// The vector is taken by value because rotateBy turns it in place.
AcGeVector3d LaneTurned(AcGeVector3d v, double angle) {
    return v.rotateBy(angle, AcGeVector3d::kZAxis);
}

// A temporary entity along one element of the lane: the whole arc of an
// arc element, a polyline through the points of a line or a spiral.
std::unique_ptr<AcDbCurve> LaneElementEntity(HhQx::CQxdy element, const AcGePoint3d& start, double direction, int turn,
                                         double& endDirection, AcGePoint3d& end) {
    if (element.nType == 1) {
        const double R = element.R1, phi = element.L / R;
        // With turn -1 the quarter turn is +90 degrees, so the centre lies to the left of travel;
        // with turn 1 it lies to the right.
        const AcGePoint3d C = start + LaneTurned(ge::directionAt(direction), -turn * ge::kPi / 2) * R;
        const double a0 = ge::angleOf(start.x - C.x, start.y - C.y);
        // AcDbArc runs counter-clockwise, so a right turn is stored reversed and its end angle
        // belongs to the lane's start. Heading 0, R 100, L 50 and turn 1 give phi 0.5 and a0 pi/2:
        // the arc spans pi/2 - 0.5 to pi/2, and the lane leaves with heading -0.5.
        const double from = turn < 0 ? a0 : a0 - phi, to = turn < 0 ? a0 + phi : a0;
        end = C + ge::directionAt(turn < 0 ? to : from) * R;
        endDirection = direction - turn * phi;
        return std::make_unique<AcDbArc>(C, R, from, to);
    }
    AcGePoint2d at(start.x, start.y);
    AcGePoint2dArray points;
    endDirection = element.GetCurvePointArray(at, direction, turn, points, true, nullptr);
    end = AcGePoint3d(at.x, at.y, start.z);
    auto polyline = std::make_unique<AcDbPolyline>();
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), points[i]);
    return polyline;
}

} // namespace

// Returns false with the default radius when no point is given, and true once there is a point. A
// true result with radius 0 means that no circle or arc could be read there.
bool PickAdjacentRampCircle(AcDbObjectId& id, AcGePoint3d& point, double& radius) {
    radius = kDefaultRampRadius;
    ads_point picked;
    // Clears the input flags so that Enter is accepted as "none".
    acedInitGet(0, nullptr);
    if (acedGetPoint(nullptr, L"\n请拾取相邻的匝道圆或圆弧<回车不选>", picked) != RTNORM) return false;
    point = AcGePoint3d(picked[0], picked[1], picked[2]);
    id = AcDbObjectId();
    radius = 0;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"CIRCLE,ARC", RTNONE));
    if (!PickEntityNearPoint(point, filter.get(), id)) return true;
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return true;
    if (auto* circle = AcDbCircle::cast(curve))
        radius = circle->radius();
    else if (auto* arc = AcDbArc::cast(curve))
        radius = arc->radius();
    curve->close();
    return true;
}

// Takes the first crossing only and leaves point untouched when it returns false.
bool IntersectOffsetCurve(const AcDbCurve* curve, const AcDbEntity* entity, double distance, AcGePoint3d& point) {
    if (curve == nullptr || entity == nullptr) return false;
    // The host offsets a line or polyline to the right of its direction and
    // an arc or circle (counter-clockwise) outwards, that is to the right as
    // well: to the left is the negative host distance for every kind.
    AcDbVoidPtrArray offsets;
    if (curve->getOffsetCurves(-distance, offsets) != Acad::eOk) return false;
    bool found = false;
    for (int i = 0; i < offsets.length(); ++i) {
        auto* offset = static_cast<AcDbCurve*>(offsets[i]);
        AcGePoint3dArray points;
        // Neither curve is extended, so a crossing beyond an end does not count.
        if (!found && offset->intersectWith(entity, AcDb::kOnBothOperands, points) == Acad::eOk &&
            points.length() > 0) {
            point = points[0];
            found = true;
        }
        // The caller owns the offset curves, which are not in the database. The loop therefore
        // runs on after a hit to delete the rest.
        delete offset;
    }
    return found;
}

// Centre of the circle that continues the final spiral at its end radius. With k -1, end (10, 0),
// heading 0 and R2 50 it is (10, 50). The origin is returned when the curve is empty or does not
// end in a spiral.
AcGePoint3d SpiralEndCentre(const HhQx::CQxData& curve, double endDirection) {
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    if (n == 0 || curve.m_qxdyArr[n - 1].nType != 2) return AcGePoint3d::kOrigin;
    const double R = curve.m_qxdyArr[n - 1].R2;
    return curve.m_ept + LaneTurned(ge::directionAt(endDirection), -curve.k * ge::kPi / 2) * R;
}

// Asks again until a usable curve is picked or the prompt returns 3 or 4. The point handed back is
// the pick projected onto the curve.
bool PickMainLine(AcDbObjectId& id, AcGePoint3d& point, double& radius) {
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"LINE,ARC,CIRCLE,LWPOLYLINE,POLYLINE", RTNONE));
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        const int rc = DL::mentsel(L"\n请拾取主线", keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return false;
        if (rc != 2) continue;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        curve->getClosestPointTo(pick, point);
        const bool line = curve->isKindOf(AcDbLine::desc());
        const auto* circle = AcDbCircle::cast(curve);
        const auto* arc = AcDbArc::cast(curve);
        AcGePoint3d start, end;
        curve->getStartPoint(start);
        curve->getEndPoint(end);
        radius = line ? HhQx::kInfiniteRadius : circle != nullptr ? circle->radius() : arc != nullptr ? arc->radius() : 0;
        const bool polyline = !line && circle == nullptr && arc == nullptr;
        curve->close();
        if (!polyline) return true;
        HhQx::CQxData data;
        if (!data.GetQxData(id, false) || data.m_qxdyArr.GetSize() == 0) {
            acutPrintf(L"\n提示：在指定点没有搜索到软件可以识别的曲线，请重试。");
            continue;
        }
        const INT_PTR n = data.m_qxdyArr.GetSize();
        // A polyline has no single radius, so the end nearer to the pick decides: the first
        // element's R1 or the last one's R2. A tie goes to the last.
        radius = point.distanceTo(data.m_spt) < point.distanceTo(data.m_ept) ? data.m_qxdyArr[0].R1
                                                                              : data.m_qxdyArr[n - 1].R2;
        return true;
    }
}

// The output curve is assigned only at the end, so a refused call leaves it unchanged.
bool BuildLaneCurve(bool straightStart, const AcGePoint3d& start, const AcGePoint3d& side,
                    const AcGeVector3d& direction, double deflection, double offset, double radius1,
                    double radius2, double length, double A, HhQx::CQxData& curve) {
    if (HhQx::GetSpiralTurnAng(A, radius1, radius2) - 2 * ge::kPi > kLaneBuildTurnSlack) return false;
    if (direction.isZeroLength()) return false;
    const AcGeVector3d u = direction.normal();
    // A side point exactly on the line gives zero and counts as right.
    const bool left = u.crossProduct(side - start).z > 0;
    const int g = left ? -1 : 1;
    HhQx::CQxData lane;
    // Positive offset and deflection both lead towards the side point. Starting at the origin
    // along +x with side (0, 5), the turn is left and g is -1; offset 3.5 starts the lane at (0,
    // 3.5), and deflection 0.05 gives heading 0.05.
    lane.m_spt = start + LaneTurned(u, -g * ge::kPi / 2) * offset;
    lane.dAng0 = ge::angleOf(u.x, u.y) - g * deflection;
    lane.nQxType = kLaneCurveType;
    lane.k = g;
    HhQx::CQxdy first;
    first.nIndex = 1;
    first.nType = straightStart ? 0 : 1;
    first.R1 = first.R2 = straightStart ? HhQx::kInfiniteRadius : radius1;
    first.L = length;
    HhQx::CQxdy spiral;
    spiral.SetValue(-2, 2, radius1, radius2, A, HhQx::Parameter);
    lane.m_qxdyArr.Add(first);
    lane.m_qxdyArr.Add(spiral);
    AcGePoint3d at = lane.m_spt;
    double heading = lane.dAng0;
    for (INT_PTR i = 0; i < lane.m_qxdyArr.GetSize(); ++i) {
        // CalcEndPt stores the element's end point and returns its end heading, so the elements
        // must be computed in this order.
        heading = lane.m_qxdyArr[i].CalcEndPt(at, heading, g);
        at = lane.m_qxdyArr[i].ept;
    }
    lane.m_ept = at;
    curve = lane;
    return true;
}

bool DrawLaneCurveWithCircle(HhQx::CQxData& curve, AcDbObjectId& circle, AcGePoint3d& centre) {
    curvemethod::MakeAxisLayer();
    const double endDirection = curve.Draw(curvemethod::kAxisLayer, true);
    const INT_PTR n = curve.m_qxdyArr.GetSize();
    if (n == 0) return false;
    // The heading returned by Draw makes the circle tangent to the spiral's end.
    centre = SpiralEndCentre(curve, endDirection);
    return KV::CreateCircle(centre, AcGeVector3d::kZAxis, curve.m_qxdyArr[n - 1].R2, circle);
}

// Appends to points without clearing it, always in pairs: the reference and lane start, then each
// crossing with its foot on the main line.
bool CollectLaneOutline(const AcGePoint3d& reference, const AcDbCurve* mainLine, const HhQx::CQxData& lane,
                        double W1, double W2, double W3, CString& error, bool draw, AcGePoint3dArray& points) {
    if (lane.m_qxdyArr.GetSize() != 2) return false;
    // Magnitudes are compared because the sign of a width only selects the side of the main line.
    // W1 3.5 with W2 3.49995 passes, while W2 3.4 is refused.
    if (std::fabs(W2) - std::fabs(W1) < -kLaneWidthSlack) {
        error = L"参数错误：W2小于W1。";
        return false;
    }
    if (std::fabs(W3) - std::fabs(W2) < -kLaneWidthSlack) {
        error = L"参数错误：W3小于W2。";
        return false;
    }
    points.append(reference);
    points.append(lane.m_spt);
    AcGePoint3d at = lane.m_spt;
    double direction = lane.dAng0;
    for (INT_PTR i = 0; i < 2; ++i) {
        double endDirection = direction;
        AcGePoint3d end = at;
        const std::unique_ptr<AcDbCurve> piece =
            LaneElementEntity(lane.m_qxdyArr[i], at, direction, lane.k, endDirection, end);
        for (double W : {W2, W3}) {
            AcGePoint3d crossing, foot;
            // A width that misses this element adds no pair. A null main line also ends here,
            // before it is dereferenced below.
            if (!IntersectOffsetCurve(mainLine, piece.get(), W, crossing)) continue;
            if (mainLine->getClosestPointTo(crossing, foot) != Acad::eOk) continue;
            points.append(crossing);
            points.append(foot);
        }
        at = end;
        direction = endDirection;
    }
    if (draw)
        for (int i = 0; i + 1 < points.length(); i += 2) {
            const ads_point a = {points[i].x, points[i].y, points[i].z};
            const ads_point b = {points[i + 1].x, points[i + 1].y, points[i + 1].z};
            acedGrDraw(a, b, 7, 0);
        }
    return true;
}

} // namespace rampwork::ramptools
