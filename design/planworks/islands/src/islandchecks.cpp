// The limits of the channelising islands (islandchecks.h).
#include "planworks/islands/islandchecks.h"

#include "planworks/islands/islandgeometry.h"
#include "planworks/junctiontools/toolbox.h"

#include "dbframe/dbutil.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace planworks {
namespace {

// Two values of an island check agree within this (metres or radians).
constexpr double kIslandCheckTol = 0.0001;
// Type b1: W1 is measured across the entry edge this far before its corner,
// W2 from the entry offset's corner this far back; the corner vertex is
// looked for from this best distance.
constexpr double kIslandB1WidthBack = 5;
constexpr double kIslandB1ExitBack = 3;
constexpr double kIslandB1FirstBest = 9999;

const AcGeTol& IslandVectorTol() {
    static const AcGeTol tol(kIslandCheckTol, kIslandCheckTol);
    return tol;
}

CString IslandText(const wchar_t* format, double a) {
    CString text;
    text.Format(format, a);
    return text;
}
CString IslandText(const wchar_t* format, double a, double b) {
    CString text;
    text.Format(format, a, b);
    return text;
}
CString IslandText(const wchar_t* format, double a, double b, double c) {
    CString text;
    text.Format(format, a, b, c);
    return text;
}

// Where the segment a-b meets the circle of the arc.
AcGePoint3dArray SegmentOnArcCircle(const AcGePoint3d& a, const AcGePoint3d& b, const AcDbArc* arc) {
    AcGePoint3dArray points;
    AcDbLine segment(a, b);
    segment.intersectWith(arc, AcDb::kExtendArg, points);
    return points;
}

// Where the circle meets the curve, both extended.
AcGePoint3dArray CircleOnCurve(const AcGePoint3d& centre, double radius, const AcDbCurve* curve) {
    AcGePoint3dArray points;
    AcDbCircle circle(centre, AcGeVector3d::kZAxis, radius);
    circle.intersectWith(curve, AcDb::kExtendBoth, points);
    return points;
}

AcGePoint3d NearestOnExtended(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    curve->getClosestPointTo(point, nearest, true);
    return nearest;
}

// One side of a type d island: the fillet of radius `radius` between the arc
// offset (centre, arcRadius) and the centre line offset.
struct IslandDSide {
    AcGePoint3d foot;     // of the arc's centre on the centre line
    double minimum = 0;   // the smallest radius, (t - r) / 2
    double theta = 0;     // the turn from the foot's direction to the fillet centre
    bool thetaRead = false;
};

IslandDSide MeasureIslandDSide(const AcDbArc* arc, const AcDbCurve* line, double radius) {
    IslandDSide side;
    side.foot = NearestOnExtended(line, arc->center());
    const double t = arc->center().distanceTo(side.foot);
    side.minimum = (t - arc->radius()) / 2;
    const double cosine = (t - radius) / (arc->radius() + radius);
    side.thetaRead = std::fabs(cosine) <= 1;
    if (side.thetaRead) side.theta = std::fabs(std::acos(cosine));
    return side;
}

bool IsIslandPolyline(const AcDbCurve* curve) {
    return AcDbPolyline::cast(curve) != nullptr || AcDb2dPolyline::cast(curve) != nullptr;
}

double DistanceToCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    curve->getClosestPointTo(point, nearest);
    return point.distanceTo(nearest);
}

AcGePoint3d FootOnCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    curve->getClosestPointTo(point, nearest);
    return nearest;
}

// The message of a type c corner that does not fit: the remedies found, or
// the general advice.
CString IslandCRemedies(const CString& reduceCorner, const CString& reduceSide, const CString& otherwise) {
    if (!reduceCorner.IsEmpty() && !reduceSide.IsEmpty()) return L"\n方案1:" + reduceCorner + L"\n方案2:" + reduceSide;
    if (!reduceCorner.IsEmpty()) return L"\n" + reduceCorner;
    if (!reduceSide.IsEmpty()) return L"\n" + reduceSide;
    return otherwise;
}

bool IsLineOrArc(const AcDbCurve* curve) {
    return AcDbLine::cast(curve) != nullptr || AcDbArc::cast(curve) != nullptr;
}

// The curve's ends, the one nearer `towards` (in plan, to its nearest point)
// first.
void EndsNearestFirst(const AcDbCurve* curve, const AcDbCurve* towards, AcGePoint3d& nearEnd, AcGePoint3d& farEnd) {
    curve->getStartPoint(nearEnd);
    curve->getEndPoint(farEnd);
    if (DistanceToCurve(towards, farEnd) < DistanceToCurve(towards, nearEnd)) std::swap(nearEnd, farEnd);
}

double MeanDistanceToCurve(const AcDbCurve* curve, const AcGePoint3d& a, const AcGePoint3d& b) {
    return (DistanceToCurve(curve, a) + DistanceToCurve(curve, b)) / 2;
}

// The texts of one side of a type d island.
struct IslandDTexts {
    const wchar_t* radiusTooSmall;   // (R1, R1min)
    const wchar_t* radiusTooLarge;   // (R1, R1min)
    const wchar_t* widthsTooLarge;   // (W1, W)
    const wchar_t* trace;            // (theta, count)
    const wchar_t* widthTooLarge;    // (W1)
    const wchar_t* tooSmallOnLine;   // (W1, W, R1)
    const wchar_t* tooLargeOnLine;   // (W1, W, R1)
};
const IslandDTexts kIslandDEntryTexts{
    L"进口道半径R1(%.3f)太小，R1必须大于%.3f,请修改R1以后重试。",
    L"进口道半径R1(%.3f)太大，请减小R1。(提示：R1最小值为%.3f。)",
    L"进口道宽度(%.3f)或者交叉车道宽度(%.3f)太大，请减小其中之一。",
    L"\n 000 dAng=%.3f,nSize1=%d",
    L"进口道宽度W1=%.3f太大，请减小W1。",
    L"当进口道宽度W1=%.3f，交叉车道宽度W=%.3f时，进口道半径R1=%.3f太小，请增大R1或者W，或者减小W1。",
    L"当进口道宽度W1=%.3f，交叉车道宽度W=%.3f时，进口道半径R1=%.3f太大，请减小R1或者W1，或者增大W。"};
const IslandDTexts kIslandDExitTexts{
    L"出口道半径R2(%.3f)太小，R2必须大于%.3f,请修改R2以后重试。",
    L"出口道半径R2(%.3f)太大，请减小R2。(提示：R2最小值为%.3f。)",
    L"出口道宽度(%.3f)或者交叉车道宽度(%.3f)太大，请减小其中之一。",
    L"\n 111 dAng=%.3f,nSize1=%d",
    L"出口道宽度W2=%.3f太大，请减小W2。",
    L"当出口道宽度W2=%.3f，交叉车道宽度W=%.3f时，出口道半径R2=%.3f太小，请增大R1或者W，或者减小W2。",
    L"当出口道宽度W2=%.3f，交叉车道宽度W=%.3f时，出口道半径R2=%.3f太大，请减小R1或者W2，或者增大W。"};

// The fillet of one side of a type d island: its radius against the side's
// limits, then its tangent points on the arc offset and the centre line
// offset. `negative` turns the fillet's centre the other way round the
// arc's centre.
bool FitIslandDSide(const AcDbArc* arc, const AcDbCurve* line, double radius, double laneWidth, double crossWidth,
                    bool negative, const IslandDTexts& texts, const IslandDSide& side, AcGePoint3d& onArc,
                    AcGePoint3d& onLine, CString& message) {
    if (side.minimum > 0 && (radius - side.minimum < kIslandCheckTol || !side.thetaRead)) {
        message = IslandText(texts.radiusTooSmall, radius, side.minimum);
        return false;
    }
    if (!side.thetaRead || side.theta - std::numbers::pi / 2 > -kIslandCheckTol) {
        message = side.minimum > 0 ? IslandText(texts.radiusTooLarge, radius, side.minimum)
                                   : IslandText(texts.widthsTooLarge, laneWidth, crossWidth);
        return false;
    }
    const AcGePoint3d centre = arc->center();
    const double theta = negative ? -side.theta : side.theta;
    const AcGePoint3d filletCentre =
        centre + (side.foot - centre).normal().rotateBy(theta, AcGeVector3d::kZAxis) * (arc->radius() + radius);
    AcGePoint3dArray points;
    if (filletCentre.distanceTo(centre) - (radius + arc->radius()) <= kIslandCheckTol) {
        points = SegmentOnArcCircle(filletCentre, centre, arc);
        DebugPrintf(texts.trace, theta, points.length());
        if (points.length() != 1) {
            message = IslandText(texts.widthTooLarge, laneWidth);
            return false;
        }
        onArc = points[0];
    }
    points = CircleOnCurve(filletCentre, radius, line);
    DebugPrintf(L"\n nSize2=%d", points.length());
    if (points.length() != 1) {
        message = IslandText(side.minimum > 0 ? texts.tooSmallOnLine : texts.tooLargeOnLine, laneWidth, crossWidth,
                             radius);
        return false;
    }
    onLine = points[0];
    return true;
}

} // namespace

bool CheckIslandA(double W1, double W2, double Ra, AcDbObjectId entryEdge, AcDbObjectId exitEdge,
                  AcDbObjectId entryOffset, AcDbObjectId exitOffset, IslandAEnds& ends, CString& message) {
    AcDbObjectPointer<AcDbCurve> entry(entryEdge, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> entryLane(entryOffset, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exit(exitEdge, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exitLane(exitOffset, AcDb::kForRead);
    // Each edge and its lane edge open and are lines or arcs, the entry's first.
    struct EdgePair {
        const AcDbObjectPointer<AcDbCurve>& edge;
        const AcDbObjectPointer<AcDbCurve>& lane;
        const wchar_t* unreadable;
        const wchar_t* otherKind;
    };
    for (const EdgePair& pair :
         {EdgePair{entry, entryLane, L"无法打开选中的进口道边线，不能进行设计，请重试。",
                   L"选中的进口道边线不是直线或圆弧，不能进行设计，请重新选择。"},
          EdgePair{exit, exitLane, L"无法打开选中的出口道边线，不能进行设计，请重试。",
                   L"选中的出口道边线不是直线或圆弧，不能进行设计，请重新选择。"}}) {
        if (pair.edge.openStatus() != Acad::eOk || pair.lane.openStatus() != Acad::eOk) {
            message = pair.unreadable;
            return false;
        }
        if (!IsLineOrArc(pair.edge.object()) || !IsLineOrArc(pair.lane.object())) {
            message = pair.otherKind;
            return false;
        }
    }
    AcGePoint3dArray crossings;
    if (entryLane->intersectWith(exitLane.object(), AcDb::kExtendBoth, crossings) != Acad::eOk ||
        crossings.isEmpty()) {
        message = L"选择的道路进口道边线和出口道边线平行或没有交点，请重新选择。";
        return false;
    }
    AcGePoint3d s2, e2, s1, e1;
    EndsNearestFirst(exit.object(), entry.object(), s2, e2);
    const double d1 = MeanDistanceToCurve(entry.object(), s2, e2);
    if (d1 <= W1) {
        message = IslandText(L"进口道宽度W1=%.3f太大,W1必须小于%.3f，请减小W1。", W1, d1);
        return false;
    }
    EndsNearestFirst(entry.object(), exit.object(), s1, e1);
    const double d2 = MeanDistanceToCurve(exit.object(), s1, e1);
    if (d2 <= W2) {
        message = IslandText(L"出口道宽度W2=%.3f太大,W2必须小于%.3f，请减小W2。", W2, d2);
        return false;
    }
    // The offsets' ends in the order of the edges' ends.
    IslandAEnds found;
    entryLane->getStartPoint(found.entryNear);
    entryLane->getEndPoint(found.entryFar);
    if (found.entryNear.distanceTo(e1) < found.entryNear.distanceTo(s1)) std::swap(found.entryNear, found.entryFar);
    const double d3 = MeanDistanceToCurve(exit.object(), found.entryNear, found.entryFar);
    if (d3 <= W2) {
        message = IslandText(L"当进口道宽度W1=%.3f时，出口道宽度W2必须小于%.3f，请减小W2。", W1, d3);
        return false;
    }
    exitLane->getStartPoint(found.exitNear);
    exitLane->getEndPoint(found.exitFar);
    if (found.exitNear.distanceTo(e2) < found.exitNear.distanceTo(s2)) std::swap(found.exitNear, found.exitFar);
    entry.close();
    exit.close();
    entryLane.close();
    exitLane.close();
    double largest = 0;
    if (!GetMaxFilletRadius(entryOffset, found.entryFar, exitOffset, found.exitFar, largest)) {
        message = L"求最大交会角半径失败。";
        return false;
    }
    if (largest < Ra) {
        message = IslandText(L"交会角半径Ra=%.3f太大,Ra必须小于%.3f，请减小Ra。", Ra, largest);
        return false;
    }
    ends = found;
    return true;
}

namespace {

// The point of the lane edge `length` past (or short of) the corner, away
// from the corner towards `towards`.
bool PointPastCorner(const AcDbCurve* edge, const AcGePoint3d& corner, const AcGePoint3d& towards, double length,
                     AcGePoint3d& point) {
    double atCorner = 0, atTowards = 0;
    const AcGePoint3d onCorner = FootOnCurve(edge, corner), onTowards = FootOnCurve(edge, towards);
    if (edge->getDistAtPoint(onCorner, atCorner) != Acad::eOk || edge->getDistAtPoint(onTowards, atTowards) != Acad::eOk)
        return false;
    return edge->getPointAtDist(atTowards > atCorner ? atCorner + length : atCorner - length, point) == Acad::eOk;
}

// A lane edge's piece between the points, in the drawing until it ends.
class IslandTemporaryPiece {
public:
    IslandTemporaryPiece(AcDbCurve* edge, const AcGePoint3d& from, const AcGePoint3d& to) {
        AcDbCurve* piece = nullptr;
        if (!CurvePieceBetween(edge, from, to, piece) || piece == nullptr) return;
        if (Tarvel::addToCurrentSpaceAndClose(piece, m_id) != Acad::eOk) {
            delete piece;
            m_id = AcDbObjectId::kNull;
        }
    }
    ~IslandTemporaryPiece() {
        if (!m_id.isNull()) Tarvel::eraseEntity(m_id);
    }
    IslandTemporaryPiece(const IslandTemporaryPiece&) = delete;
    IslandTemporaryPiece& operator=(const IslandTemporaryPiece&) = delete;
    AcDbObjectId id() const { return m_id; }

private:
    AcDbObjectId m_id;
};

// What an island check's evaluation works on besides the values: the picks,
// the offsets made again for a substitute width, and the limits found.
struct IslandEvaluation {
    const IslandPicks& picks;
    AcDbObjectId (&offsets)[3];
    IslandSlotLimits& limits;
};

bool IslandSubstituteWidth(double& width, IslandEvaluation& evaluation, int line, const AcGePoint3d& towards) {
    width = kIslandSubstituteWidth;
    return OffsetIslandLine(evaluation.picks.lines[line], width, towards, evaluation.offsets[line]);
}

bool RunIslandB2(IslandB2Values& v, const IslandSidePoints& sides, AcDbObjectId entryCentre, AcDbObjectId exitCentre,
                 AcDbObjectId kerbEdge, AcDbObjectId entryOffset, AcDbObjectId exitOffset, AcDbObjectId kerbOffset,
                 CString& message, IslandEvaluation* evaluation) {
    const wchar_t* const notAnArc = L"选中的缘石边线不是圆弧，不能进行设计，请重新选择。";
    const wchar_t* const unreadableCentre = L"无法打开选中的中心线，不能进行设计，请重试。";
    const wchar_t* const noCrossing = L"选择的道路进口道中心线和出口道中心线平行或没有交点，请重新选择。";
    message.Empty();
    AcDbObjectPointer<AcDbArc> kerb(kerbEdge, AcDb::kForRead);
    if (kerb.openStatus() != Acad::eOk) {
        message = notAnArc;
        return false;
    }
    AcDbObjectPointer<AcDbCurve> entryLine(entryCentre, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exitLine(exitCentre, AcDb::kForRead);
    if (entryLine.openStatus() != Acad::eOk || exitLine.openStatus() != Acad::eOk) {
        message = unreadableCentre;
        return false;
    }
    AcGePoint3dArray crossings;
    if (entryLine->intersectWith(exitLine.object(), AcDb::kExtendBoth, crossings) != Acad::eOk ||
        crossings.isEmpty()) {
        message = noCrossing;
        return false;
    }
    AcGePoint3d ke, kx;
    EndsNearestFirst(kerb.object(), entryLine.object(), ke, kx);
    const double n = DistanceToCurve(entryLine.object(), ke), u = DistanceToCurve(exitLine.object(), kx);
    kerb.close();
    entryLine.close();
    exitLine.close();
    if (evaluation != nullptr) {
        // The widths' limits, each width that breaks one replaced.
        double* maximum = evaluation->limits.maximum;
        maximum[0] = n;
        if (n <= v.W1 && !IslandSubstituteWidth(v.W1, *evaluation, 0, sides.third)) return false;
        maximum[2] = n - v.W1;
        maximum[1] = u;
        if (u <= v.W2 && !IslandSubstituteWidth(v.W2, *evaluation, 1, sides.third)) return false;
        maximum[2] = std::min(maximum[2], u - v.W2);
        if (maximum[2] <= v.W && !IslandSubstituteWidth(v.W, *evaluation, 2, sides.first)) return false;
        entryOffset = evaluation->offsets[0];
        exitOffset = evaluation->offsets[1];
        kerbOffset = evaluation->offsets[2];
    } else if (n <= v.W1) {
        message = IslandText(L"进口道宽度W1=%.3f太大,W1必须小于%.3f，请减小W1。", v.W1, n);
        return false;
    } else if (n - v.W1 <= v.W) {
        message = IslandText(L"当进口道宽度W1=%.3f时，右转车道宽度W必须小于%.3f，请减小W。", v.W1, n - v.W1);
        return false;
    } else if (u <= v.W2) {
        message = IslandText(L"出口道宽度W2=%.3f太大,W2必须小于%.3f，请减小W2。", v.W2, u);
        return false;
    } else if (u - v.W2 <= v.W) {
        message = IslandText(L"当出口道宽度W2=%.3f时，右转车道宽度W必须小于%.3f，请减小W。", v.W2, u - v.W2);
        return false;
    }
    AcDbObjectPointer<AcDbCurve> entryEdge(entryOffset, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exitEdge(exitOffset, AcDb::kForRead);
    if (entryEdge.openStatus() != Acad::eOk || exitEdge.openStatus() != Acad::eOk) {
        message = unreadableCentre;
        return false;
    }
    crossings.setLogicalLength(0);
    if (entryEdge->intersectWith(exitEdge.object(), AcDb::kExtendBoth, crossings) != Acad::eOk ||
        crossings.isEmpty()) {
        message = noCrossing;
        return false;
    }
    const AcGePoint3d z = crossings[0];
    const AcGePoint3d ea = FootOnCurve(entryEdge.object(), sides.first);
    const AcGePoint3d xa = FootOnCurve(exitEdge.object(), sides.second);
    AcDbLine toEntry(z, ea), toExit(z, xa);
    AcDbXline bisector;
    if (!SetBisectorXline(&toEntry, &toExit, sides.third, bisector)) return false;
    AcDbObjectPointer<AcDbArc> kerbLane(kerbOffset, AcDb::kForRead);
    if (kerbLane.openStatus() != Acad::eOk) {
        message = notAnArc;
        return false;
    }
    AcGePoint3dArray onKerb;
    if (bisector.intersectWith(kerbLane.object(), AcDb::kOnBothOperands, onKerb) != Acad::eOk || onKerb.isEmpty())
        return false;
    const double lMin = DistanceToCurve(entryEdge.object(), onKerb[0]);
    if (evaluation == nullptr && lMin >= v.Lb) {
        message = IslandText(L"导流岛长度Lb=%.3f太小,Lb必须大于%.3f，请增大Lb。", v.Lb, lMin);
        return false;
    }
    AcGePoint3d ge, he;
    EndsNearestFirst(kerbLane.object(), entryEdge.object(), ge, he);
    kerbLane.close();
    const double lMax = std::min(DistanceToCurve(entryEdge.object(), he), DistanceToCurve(exitEdge.object(), ge));
    if (evaluation != nullptr) {
        evaluation->limits.minimum[3] = lMin;
        evaluation->limits.maximum[3] = lMax;
        if (lMin >= v.Lb || lMax <= v.Lb) v.Lb = lMax;
    } else if (lMax <= v.Lb) {
        message = IslandText(L"导流岛长度Lb=%.3f太大,Lb必须小于%.3f，请减小Lb。", v.Lb, lMax);
        return false;
    }
    AcGePoint3d p1, p2;
    if (!PointPastCorner(entryEdge.object(), z, ea, v.Lb, p1) || !PointPastCorner(exitEdge.object(), z, xa, v.Lb, p2))
        return false;
    const IslandTemporaryPiece entryPiece(entryEdge.object(), p1, z), exitPiece(exitEdge.object(), p2, z);
    entryEdge.close();
    exitEdge.close();
    double largest = 0;
    if (entryPiece.id().isNull() || exitPiece.id().isNull() ||
        !GetMaxFilletRadius(entryPiece.id(), p1, exitPiece.id(), p2, largest)) {
        message = L"求最大交会角半径失败。";
        return false;
    }
    if (evaluation != nullptr) {
        evaluation->limits.maximum[4] = largest;
        v.Rb = std::min(v.Rb, largest);
        return true;
    }
    if (largest < v.Rb) {
        message = IslandText(L"交会角半径Rb=%.3f太大,Rb必须小于%.3f，请减小Rb。", v.Rb, largest);
        return false;
    }
    return true;
}

} // namespace

namespace {

// Type b1's check; with `limits` (an evaluation) the widths' limits are
// stored and a width that breaks its limit is replaced instead of reported.
bool RunIslandB1(IslandB1Values& v, const IslandPicks& picks, AcDbObjectId& entryOffset, AcDbObjectId& exitOffset,
                 CString& message, IslandSlotLimits* limits) {
    const wchar_t* const tooShort = L"选择的道路出口道边线太短，请重新选择。";
    message.Empty();
    const AcGePoint3d& corner = picks.corner;
    AcGePoint3d start;
    AcGeVector3d along;
    double exitWidth = 0;
    {
        AcDbObjectPointer<AcDbCurve> entry(picks.lines[0], AcDb::kForRead);
        AcDbObjectPointer<AcDbCurve> exit(picks.lines[1], AcDb::kForRead);
        if (entry.openStatus() != Acad::eOk || exit.openStatus() != Acad::eOk) {
            message = L"无法打开选中的道路边线，不能进行设计，请重试。";
            return false;
        }
        AcGePoint3dArray crossings;
        if (entry->intersectWith(exit.object(), AcDb::kExtendBoth, crossings) != Acad::eOk || crossings.isEmpty()) {
            message = L"选择的道路进口道边线和出口道边线平行或没有交点，请重新选择。";
            return false;
        }
        entry->getStartPoint(start);
        AcGePoint3d onEntry;
        double toCrossing = 0, toCorner = 0;
        if (entry->getClosestPointTo(crossings[0], onEntry) != Acad::eOk ||
            entry->getDistAtPoint(onEntry, toCrossing) != Acad::eOk ||
            entry->getDistAtPoint(corner, toCorner) != Acad::eOk)
            return false;
        if (toCrossing > toCorner) {
            message = L"按照选择的道路进口道边线和出口道边线绘制不出导流岛b1，请重新选择。";
            return false;
        }
        AcGePoint3d nearCorner, exitEnd;
        exit->getClosestPointTo(corner, nearCorner);
        exit->getEndPoint(exitEnd);
        if (nearCorner.isEqualTo(exitEnd, AcGeTol(road::kSamePoint, road::kSamePoint))) {
            message = tooShort;
            return false;
        }
        // W1 against the exit edge's distance across the entry edge 5
        // before the corner.
        along = corner - start;
        if (along.isZeroLength()) return false;
        along.normalize();
        const AcGePoint3d m = corner - along * kIslandB1WidthBack;
        AcDbXline across;
        across.setBasePoint(m);
        across.setUnitDir(along.perpVector());
        AcGePoint3dArray hits;
        if (across.intersectWith(exit.object(), AcDb::kOnBothOperands, hits) != Acad::eOk || hits.isEmpty()) {
            message = tooShort;
            return false;
        }
        exitWidth = m.distanceTo(hits[0]);
    }
    if (limits != nullptr) {
        limits->maximum[0] = exitWidth;
        if (exitWidth <= v.W1) {
            v.W1 = kIslandSubstituteWidth;
            if (!OffsetIslandLine(picks.lines[0], v.W1, picks.sides.second, entryOffset)) return false;
        }
    } else if (exitWidth <= v.W1) {
        message = IslandText(L"进口道宽度W1=%.3f太大,W1必须小于%.3f，请减小W1。", v.W1, exitWidth);
        return false;
    }
    // W2 against the exit edge's distance from the entry offset's corner
    // vertex, 3 back along the entry edge.
    AcGePoint3d vertex;
    {
        AcDbObjectPointer<AcDbPolyline> offset(entryOffset, AcDb::kForRead);
        if (offset.openStatus() != Acad::eOk) return false;
        double best = kIslandB1FirstBest;
        for (unsigned int i = 0; i < offset->numVerts(); ++i) {
            AcGePoint3d point;
            if (offset->getPointAt(i, point) == Acad::eOk && point.distanceTo(corner) < best) {
                best = point.distanceTo(corner);
                vertex = point;
            }
        }
    }
    double entryWidth = 0;
    {
        AcDbObjectPointer<AcDbCurve> exit(picks.lines[1], AcDb::kForRead);
        if (exit.openStatus() != Acad::eOk) return false;
        const AcGePoint3d back = vertex - along * kIslandB1ExitBack;
        AcGePoint3d nearest;
        if (exit->getClosestPointTo(back, nearest) != Acad::eOk) return false;
        entryWidth = back.distanceTo(nearest);
    }
    if (limits != nullptr) {
        limits->maximum[1] = entryWidth;
        if (entryWidth <= v.W2) {
            v.W2 = kIslandSubstituteWidth;
            if (!OffsetIslandLine(picks.lines[1], v.W2, picks.sides.first, exitOffset)) return false;
        }
        return true;
    }
    if (entryWidth <= v.W2) {
        message = IslandText(L"出口道宽度W2=%.3f太大,W2必须小于%.3f，请减小W2。", v.W2, entryWidth);
        return false;
    }
    return true;
}

} // namespace

bool CheckIslandB1(const IslandB1Values& values, const IslandPicks& picks, AcDbObjectId entryOffset,
                   AcDbObjectId exitOffset, CString& message) {
    IslandB1Values v = values;
    return RunIslandB1(v, picks, entryOffset, exitOffset, message, nullptr);
}

bool EvaluateIslandB1Widths(IslandB1Values& values, const IslandPicks& picks, AcDbObjectId& entryOffset,
                            AcDbObjectId& exitOffset, IslandSlotLimits& limits) {
    CString message;
    return RunIslandB1(values, picks, entryOffset, exitOffset, message, &limits);
}

bool CheckIslandB2(const IslandB2Values& values, const IslandSidePoints& sides, AcDbObjectId entryCentre,
                   AcDbObjectId exitCentre, AcDbObjectId kerbEdge, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                   AcDbObjectId kerbOffset, CString& message) {
    IslandB2Values v = values;
    return RunIslandB2(v, sides, entryCentre, exitCentre, kerbEdge, entryOffset, exitOffset, kerbOffset, message,
                       nullptr);
}

bool EvaluateIslandB2(IslandB2Values& values, const IslandPicks& picks, AcDbObjectId (&offsets)[3],
                      IslandSlotLimits& limits) {
    limits = IslandSlotLimits();
    IslandEvaluation evaluation{picks, offsets, limits};
    CString message;
    return RunIslandB2(values, picks.sides, picks.lines[0], picks.lines[1], picks.lines[2], offsets[0], offsets[1],
                       offsets[2], message, &evaluation);
}


IslandCornerFit FitIslandCorner(double kerbRadius, double laneWidth, double depth, double along, double sideRadius,
                                double cornerRadius, double halfTurn) {
    IslandCornerFit fit;
    const double a = kerbRadius + laneWidth, b = kerbRadius + depth, c = kerbRadius + laneWidth + sideRadius;
    const double square = c * c - (b - sideRadius) * (b - sideRadius);
    fit.reachRead = square >= 0;
    fit.reach = fit.reachRead ? std::fabs(std::sqrt(square)) : 0;
    const double cornerReach = cornerRadius / halfTurn;
    fit.slack = cornerReach + fit.reach - along;
    fit.fits = fit.reachRead && fit.slack <= road::kSameLength;
    fit.cornerMax = (along - fit.reach) * halfTurn;
    fit.sideMax = ((along - cornerReach) * (along - cornerReach) / (a + b) - (a - b)) / 2;
    return fit;
}

namespace {

// The texts of one side of a type c island.
struct IslandCTexts {
    const wchar_t* radiusTooSmall;  // (R1, R1min)
    const wchar_t* reduceCorner;    // (W, R1, Rmax)
    const wchar_t* reduceSide;      // (W, R, R1max)
    const wchar_t* cannotBeDesigned; // (W1, W)
};
const IslandCTexts kIslandCEntryTexts{
    L"进口道半径R1=%.3f太小,R1必须大于%.3f，请增大R1。 ",
    L"当右转车道宽度W=%.3f，进口道半径R1=%.3f时，\n交会角半径R必须小于等于%.3f，请减小R。",
    L"当右转车道宽度W=%.3f，交会角半径R=%.3f时，\n进口道半径R1必须小于等于%.3f，请减小R1。",
    L"无法进行设计，可能的原因及处理方法有：\t\t\t\t\t\t\t\t\t\n1、进口道宽度W1(=%.3f)或者右转车道宽度W(=%.3f)太大，请减小其中之一。\t\t\t\t\t\t\t\t\t\n2、 圆弧太短，无法与进口道中心线完成倒角，此处可能不适合设计右转导流岛，请手工进行设计。\t\t\t\t\t\t\t\t\t\n请查看图面的具体情况。"};
const IslandCTexts kIslandCExitTexts{
    L"出口道半径R2=%.3f太小,R2必须大于%.3f，请增大R2。",
    L"当右转车道宽度W=%.3f，出口道半径R2=%.3f时，\n交会角半径R必须小于等于%.3f，请减小R。",
    L"当右转车道宽度W=%.3f，交会角半径R=%.3f时，\n出口道半径R2必须小于等于%.3f，请减小R2。",
    L"无法进行设计，可能的原因及处理方法有：\t\t\t\t\t\t\t\t\t\n1、出口道宽度W2(=%.3f)或者右转车道宽度W(=%.3f)太大，请减小其中之一。\t\t\t\t\t\t\t\t\t\n2、圆弧太短，无法与出口道中心线完成倒角，此处可能不适合设计右转导流岛，请手工进行设计。\t\t\t\t\t\t\t\t\t\n请查看图面的具体情况。"};

// One side of a type c island: the kerb's end, its foot on the lane edge,
// the lane's width and the side radius (the slot of the radius in the
// dialog's six).
struct IslandCSide {
    AcGePoint3d kerbEnd, foot;
    double laneWidth = 0;
    double& radius;
    int slot;
    const IslandCTexts& texts;
};

// The side radius's minimum, then (when the lane edges cross) the fit of the
// side's corner with R; `phi` the side fillet's angle on the kerb offset.
// In an evaluation the limits are stored and a radius that breaks one is
// clamped to it instead.
bool CheckIslandCSide(const IslandCSide& side, double kerbRadius, IslandCornerValues& v, double halfTurn,
                      bool crossed, const AcGePoint3d& corner, double& phi, CString& message,
                      IslandEvaluation* evaluation) {
    const double depth = side.kerbEnd.distanceTo(side.foot);
    const double minimum = (depth - v.W) / 2;
    if (evaluation != nullptr) {
        evaluation->limits.minimum[side.slot] = minimum > 0 ? minimum : 0;
        if (side.radius - minimum < kIslandCheckTol) side.radius = minimum;
    } else if (minimum > 0 && side.radius - minimum < kIslandCheckTol) {
        message = IslandText(side.texts.radiusTooSmall, side.radius, minimum);
        return false;
    }
    if (!crossed) {
        message = L"选择的道路进口道中心线和出口道中心线平行或没有交点，请重新选择。";
        return false;
    }
    const IslandCornerFit fit =
        FitIslandCorner(kerbRadius, v.W, depth, side.foot.distanceTo(corner), side.radius, v.R, halfTurn);
    if (fit.fits) {
        phi = std::asin(std::clamp(fit.reach / (kerbRadius + v.W + side.radius), -1.0, 1.0));
        return true;
    }
    if (evaluation != nullptr) {
        double& cornerMax = evaluation->limits.maximum[5];
        cornerMax = cornerMax == -1 ? fit.cornerMax : std::min(cornerMax, fit.cornerMax);
        evaluation->limits.maximum[side.slot] = fit.sideMax;
        if (v.R - cornerMax > kIslandCheckTol) v.R = cornerMax;
        if (side.radius - fit.sideMax > kIslandCheckTol) side.radius = fit.sideMax;
        return true;
    }
    CString reduceCorner, reduceSide;
    if (fit.cornerMax > 0 && v.R - fit.cornerMax > kIslandCheckTol)
        reduceCorner = IslandText(side.texts.reduceCorner, v.W, side.radius, fit.cornerMax);
    if (fit.sideMax > 0 && side.radius - fit.sideMax > kIslandCheckTol)
        reduceSide = IslandText(side.texts.reduceSide, v.W, v.R, fit.sideMax);
    message = IslandCRemedies(reduceCorner, reduceSide, IslandText(side.texts.cannotBeDesigned, side.laneWidth, v.W));
    return false;
}

// A width of a type c island against its limit: refused in the check; in an
// evaluation the limit is stored (the smaller of it and one stored already
// for `keepSmaller`) and a width that breaks it is replaced.
bool IslandCWidthFits(double& width, double limit, int slot, bool keepSmaller, const wchar_t* format,
                      CString& message, IslandEvaluation* evaluation, int line, const AcGePoint3d& towards) {
    if (evaluation == nullptr) {
        if (limit - width > kIslandCheckTol) return true;
        message = IslandText(format, width, limit);
        return false;
    }
    double& maximum = evaluation->limits.maximum[slot];
    maximum = keepSmaller && maximum != -1 ? std::min(maximum, limit) : limit;
    if (limit - width > kIslandCheckTol) return true;
    return IslandSubstituteWidth(width, *evaluation, line, towards);
}

bool RunIslandC(IslandCornerValues& v, AcDbObjectId entryCentre, AcDbObjectId exitCentre, AcDbObjectId kerbEdge,
                AcDbObjectId entryOffset, AcDbObjectId exitOffset, CString& message, IslandEvaluation* evaluation) {
    const wchar_t* const unreadableCentre = L"无法打开选中的中心线，不能进行设计，请重试。";
    AcDbObjectPointer<AcDbCurve> entryLine(entryCentre, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exitLine(exitCentre, AcDb::kForRead);
    // A centre line that is a polyline ends the check, the first one first.
    for (const auto& [line, note] :
         {std::pair{&entryLine, L"\n提示：选中的进口道中心线为多段线，不进行参数检查。"},
          std::pair{&exitLine, L"\n提示：选中的出口道中心线为多段线，不进行参数检查。"}}) {
        if (line->openStatus() != Acad::eOk) {
            message = unreadableCentre;
            return false;
        }
        if (IsIslandPolyline(line->object())) {
            if (evaluation == nullptr) acutPrintf(L"%s", note);
            return true;
        }
    }
    AcDbObjectPointer<AcDbArc> kerb(kerbEdge, AcDb::kForRead);
    if (kerb.openStatus() != Acad::eOk) {
        message = L"选中的缘石边线不是圆弧，不能进行设计，请重新选择。";
        return false;
    }
    const double kerbRadius = kerb->radius();
    const double alpha = std::fabs(std::numbers::pi - std::fabs(kerb->endAngle() - kerb->startAngle()));
    // A kerb turning by half a circle leaves no room for the corner R.
    if (alpha < kIslandCheckTol) {
        message = L"选中的缘石边线为半圆，交会角半径R无法倒角，不能进行设计，请重新选择。";
        return false;
    }
    const double halfTurn = std::tan(alpha / 2);
    AcGePoint3d x, y;
    kerb->getStartPoint(x);
    kerb->getEndPoint(y);
    kerb.close();
    if (DistanceToCurve(entryLine.object(), y) < DistanceToCurve(entryLine.object(), x)) std::swap(x, y);
    const double a = DistanceToCurve(entryLine.object(), x);
    const double b = DistanceToCurve(exitLine.object(), y);
    entryLine.close();
    exitLine.close();
    const IslandSidePoints noSides;
    const IslandSidePoints& sides = evaluation != nullptr ? evaluation->picks.sides : noSides;
    if (!IslandCWidthFits(v.W1, a, 0, false, L"进口道宽度W1=%.3f太大,W1必须小于%.3f，请减小W1。", message, evaluation, 0,
                          sides.third) ||
        !IslandCWidthFits(v.W, a, 2, false, L"右转车道宽度W=%.3f太大,W必须小于%.3f，请减小W。", message, evaluation, 2,
                          sides.first) ||
        !IslandCWidthFits(v.W2, b, 1, false, L"出口道宽度W2=%.3f太大,W2必须小于%.3f，请减小W2。", message, evaluation, 1,
                          sides.third) ||
        !IslandCWidthFits(v.W, b, 2, true, L"右转车道宽度W=%.3f太大,W必须小于%.3f，请减小W。", message, evaluation, 2,
                          sides.first))
        return false;
    if (evaluation != nullptr) {
        entryOffset = evaluation->offsets[0];
        exitOffset = evaluation->offsets[1];
    }
    AcDbObjectPointer<AcDbCurve> entryEdge(entryOffset, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> exitEdge(exitOffset, AcDb::kForRead);
    if (entryEdge.openStatus() != Acad::eOk || exitEdge.openStatus() != Acad::eOk) {
        message = unreadableCentre;
        return false;
    }
    AcGePoint3dArray crossings;
    const bool crossed = entryEdge->intersectWith(exitEdge.object(), AcDb::kExtendBoth, crossings) == Acad::eOk &&
                         !crossings.isEmpty();
    const IslandCSide entrySide{x, FootOnCurve(entryEdge.object(), x), v.W1, v.R1, 3, kIslandCEntryTexts};
    const IslandCSide exitSide{y, FootOnCurve(exitEdge.object(), y), v.W2, v.R2, 4, kIslandCExitTexts};
    entryEdge.close();
    exitEdge.close();
    // The entry radius's minimum comes before the lane edges' crossing.
    double phi1 = 0, phi2 = 0;
    if (!CheckIslandCSide(entrySide, kerbRadius, v, halfTurn, crossed, crossed ? crossings[0] : x, phi1, message,
                          evaluation) ||
        !CheckIslandCSide(exitSide, kerbRadius, v, halfTurn, true, crossings[0], phi2, message, evaluation))
        return false;
    if (evaluation != nullptr) {
        double& cornerMax = evaluation->limits.maximum[5];
        double largest = 0;
        if (cornerMax == -1 && GetMaxFilletRadius(entryOffset, entrySide.foot, exitOffset, exitSide.foot, largest))
            cornerMax = largest;
        return true;
    }
    if (phi1 + phi2 - (std::numbers::pi - alpha) > kIslandCheckTol) {
        message = IslandText(L"进口道半径R1(=%.3f)或者出口道半径R2(=%.3f)太大,请减小其中之一。", v.R1, v.R2);
        return false;
    }
    return true;
}

} // namespace

bool CheckIslandC(const IslandCornerValues& values, AcDbObjectId entryCentre, AcDbObjectId exitCentre,
                  AcDbObjectId kerbEdge, AcDbObjectId entryOffset, AcDbObjectId exitOffset, CString& message) {
    IslandCornerValues v = values;
    return RunIslandC(v, entryCentre, exitCentre, kerbEdge, entryOffset, exitOffset, message, nullptr);
}

bool EvaluateIslandC(IslandCornerValues& values, const IslandPicks& picks, AcDbObjectId (&offsets)[3],
                     IslandSlotLimits& limits) {
    limits = IslandSlotLimits();
    IslandEvaluation evaluation{picks, offsets, limits};
    CString message;
    return RunIslandC(values, picks.lines[0], picks.lines[1], picks.lines[2], offsets[0], offsets[1], message,
                      &evaluation);
}

bool CheckIslandD(const IslandCornerValues& v, AcDbObjectId entryOffset, AcDbObjectId exitOffset,
                  AcDbObjectId centreOffset, IslandTangentPoints& tangents, CString& message) {
    AcDbObjectPointer<AcDbArc> entry(entryOffset, AcDb::kForRead);
    if (entry.openStatus() != Acad::eOk) {
        message = L"选中的进口道边线不是圆弧，不能进行设计，请重新选择。";
        return false;
    }
    AcDbObjectPointer<AcDbArc> exit(exitOffset, AcDb::kForRead);
    if (exit.openStatus() != Acad::eOk) {
        message = L"选中的出口道边线不是圆弧，不能进行设计，请重新选择。";
        return false;
    }
    AcDbObjectPointer<AcDbCurve> line(centreOffset, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk) {
        message = L"无法打开选中的中心线，不能进行设计，请重试。";
        return false;
    }
    if (IsIslandPolyline(line.object())) {
        acutPrintf(L"\n提示：选中的道路中心线为多段线，不进行参数检查。");
        return true;
    }
    const AcGePoint3d c1 = entry->center(), c2 = exit->center();
    const double r1 = entry->radius(), r2 = exit->radius();
    IslandTangentPoints found;

    // The side flag: the turn from the entry arc's centre to the centre
    // line and on to the exit arc's centre; the exit side turns the other way.
    IslandDSide one = MeasureIslandDSide(entry.object(), line.object(), v.R1);
    const bool side = (one.foot - c1).angleTo(c2 - c1, AcGeVector3d::kZAxis) > std::numbers::pi;
    if (!FitIslandDSide(entry.object(), line.object(), v.R1, v.W1, v.W, side, kIslandDEntryTexts, one, found.T1A,
                        found.T1L, message))
        return false;
    IslandDSide two = MeasureIslandDSide(exit.object(), line.object(), v.R2);
    if (!FitIslandDSide(exit.object(), line.object(), v.R2, v.W2, v.W, !side, kIslandDExitTexts, two, found.T2A,
                        found.T2L, message))
        return false;
    if (two.foot.distanceTo(found.T2L) - two.foot.distanceTo(found.T1L) > kIslandCheckTol) {
        message = IslandText(L"进口道半径R1(%.3f)或者出口道半径R2(%.3f)太大，请修改其中之一以后重试。", v.R1, v.R2);
        return false;
    }

    // The corner R: its centre lies R + r1 from C1 and R + r2 from C2.
    const double d = c1.distanceTo(c2);
    const double rMin = (d - r1 - r2) / 2;
    if (rMin > 0 && v.R - rMin < kIslandCheckTol) {
        message = IslandText(L"交会角半径R(%.3f)太小，R必须大于%.3f,请修改R以后重试。", v.R, rMin);
        return false;
    }
    const CString cornerTooSmall =
        rMin > 0 ? IslandText(L"当进口道宽度W1=%.3f,出口道宽度W2=%.3f时，半径R=%.3f太小，请增大R以后重试。\t\t\t\t\n(提示：请检查进口道和出口道圆弧是否距离太远，若距离太远则此处可能不适合设计双向分流岛。)",
                              v.W1, v.W2, v.R)
                 : IslandText(L"当进口道宽度W1=%.3f,出口道宽度W2=%.3f时，半径R=%.3f太小，请增大R或者减小W1、W2。", v.W1,
                              v.W2, v.R);
    const double grown1 = v.R + r1, grown2 = v.R + r2;
    const double cosine = d > 0 ? (d * d + grown1 * grown1 - grown2 * grown2) / (2 * d * grown1) : 2;
    if (std::fabs(cosine) > 1) {
        message = cornerTooSmall;
        return false;
    }
    const double psi = side ? std::fabs(std::acos(cosine)) : -std::fabs(std::acos(cosine));
    const AcGePoint3d oc = c1 + (c2 - c1).normal().rotateBy(psi, AcGeVector3d::kZAxis) * grown1;
    AcGePoint3dArray onEntry, onExit;
    if (oc.distanceTo(c1) - grown1 <= kIslandCheckTol) onEntry = SegmentOnArcCircle(oc, c1, entry.object());
    DebugPrintf(L"\n 222 nSize1=%d", onEntry.length());
    if (oc.distanceTo(c2) - grown2 <= kIslandCheckTol) onExit = SegmentOnArcCircle(oc, c2, exit.object());
    DebugPrintf(L"\n nSize2=%d", onExit.length());
    if (onEntry.length() != 1 || onExit.length() != 1) {
        message = cornerTooSmall;
        return false;
    }
    found.TRA1 = onEntry[0];
    found.TRA2 = onExit[0];

    // On each arc the R1 (R2) tangent point lies nearer the centre line than
    // R's, and both look at the centre line from the same side.
    auto inOrder = [&](const AcGePoint3d& lineFillet, const AcGePoint3d& cornerFillet) {
        const AcGePoint3d p = NearestOnExtended(line.object(), lineFillet);
        const AcGePoint3d q = NearestOnExtended(line.object(), cornerFillet);
        if (q.distanceTo(cornerFillet) - p.distanceTo(lineFillet) < -kIslandCheckTol) return false;
        return (p - lineFillet).isCodirectionalTo(q - cornerFillet, IslandVectorTol());
    };
    const bool noMinimum = one.minimum < 0 || two.minimum < 0;
    if (!inOrder(found.T1A, found.TRA1)) {
        message = noMinimum ? IslandText(L"当交叉车道宽度W=%.3f时，交会角半径R(%.3f)太大，请减小R或者减小W。(提示：R最小值为%.3f。)",
                                         v.W, v.R, rMin)
                            : IslandText(L"进口道半径R1(%.3f)或者交会角半径R(%.3f)太大，请修改其中之一以后重试。", v.R1, v.R);
        return false;
    }
    if (!inOrder(found.T2A, found.TRA2)) {
        message = noMinimum ? IslandText(L"当交叉车道宽度W=%.3f时，半径R(%.3f)太大，请减小R或者减小W。(提示：R最小值为%.3f。)", v.W,
                                         v.R, rMin)
                            : IslandText(L"出口道半径R2(%.3f)或者交会角半径R(%.3f)太大，请修改其中之一以后重试。", v.R2, v.R);
        return false;
    }
    tangents = found;
    return true;
}

} // namespace planworks
