// Ring boards round a roundabout's central circle.
#include "junctionwork/division/boarddivide.h"
#include "junctionwork/division/boarddlg.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvedivide.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"
#include "drafting/entcreate.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/plane.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace junctionwork {
namespace {

// Division points of the first ring nearer than this are one.
constexpr double kSameDivision = 0.01;
// Halving lines shorter than this are left out.
constexpr double kShortestHalving = 0.5;
// The second halving's arc runs a thousandth short of the full turn.
constexpr double kSecondHalvingSweep = 6.282185307179586;
// Leg cross lines: crossings within this are one.
constexpr double kSameLegCrossing = 0.01;
// Upper bound for the ring loop and the leg cross lines, whose own exits depend on the widths and
// lengths passed in.
constexpr int kMostSteps = 100000;
constexpr double kFullTurn = 2 * std::numbers::pi;

using CurvePtr = std::unique_ptr<AcDbCurve>;

// Gives the caller its own copy of the boundary after turning a negative winding round. The
// drawing's polyline itself is reversed, hence the opening for write, and the clone is taken
// afterwards so that both run the same way.
bool RingBoundary(AcDbObjectId id, CurvePtr& copy) {
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, id, AcDb::kForWrite) != Acad::eOk) return false;
    int winding = 1;
    if (CurvePub::polyWindingNumber(pline, winding) != 0 && winding < 0) CurvePub::reverseLWPolyline(pline);
    copy.reset(AcDbCurve::cast(pline->clone()));
    pline->close();
    return copy != nullptr;
}

// Empties the array first, so the count belongs to this pair alone; the ridge total in
// CreateBoardForRing is summed from such counts.
int Meets(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    a->intersectWith(b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
    return points.length();
}

// The nearest point beyond the start where the ray from it meets the
// boundary; false when it meets none.
bool RayHit(const AcDbCurve* boundary, const AcGePoint3d& from, const AcGeVector3d& way, AcGePoint3d& hit) {
    // Without a direction there is no ray, for instance when a radial is asked for at the centre
    // itself.
    if (way.isZeroLength()) return false;
    AcDbRay ray;
    ray.setBasePoint(from);
    ray.setUnitDir(AcGeVector3d(way.x, way.y, 0).normal());
    AcGePoint3dArray points;
    if (Meets(&ray, boundary, points) == 0) return false;
    bool found = false;
    for (const AcGePoint3d& p : points) {
        // The start may lie on the boundary and would then be its own nearest hit. From 2 along a
        // line with hits at 2, 5 and 9, the result is 5.
        if (ge::planDistance(p, from) < road::kSamePoint) continue;
        if (!found || ge::planDistance(p, from) < ge::planDistance(hit, from)) hit = p;
        found = true;
    }
    return found;
}

// Draws a board line from the point straight away from the centre to the boundary and adds its id
// to radials. A line no longer than shortest isn't drawn. On success the new id is the last one in
// the array, which CreateBoardForRing relies on.
bool RadialLine(const AcDbCurve* boundary, const AcGePoint3d& centre, const AcGePoint3d& from, double shortest,
                AcDbObjectIdArray& radials) {
    AcGePoint3d hit;
    if (!RayHit(boundary, from, from - centre, hit) || ge::planDistance(hit, from) <= shortest) return false;
    AcDbObjectId id;
    auto* line = new AcDbLine(from, hit);
    line->setLayer(kBoardLayer);
    line->setColorIndex(256);
    if (KV::Append(line, id) != Acad::eOk) {
        // The drawing didn't take the line, so it is still owned here.
        delete line;
        return false;
    }
    line->close();
    radials.append(id);
    return true;
}

// The board arcs of the circle inside the boundary, appended to the ids;
// the number of points where the circle meets the boundary.
int StoreRing(const AcDbCurve* boundary, const AcGePoint3d& centre, double radius, AcDbObjectIdArray& arcs) {
    auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
    circle->setLayer(kBoardLayer);
    circle->setColorIndex(256);
    AcGePoint3dArray points;
    const int meets = Meets(circle, boundary, points);
    if (meets == 0) {
        // A ring wholly inside stays whole.
        AcDbObjectId id;
        // A circle that never meets the boundary is wholly on one side of it, so testing one of
        // its points is enough. Outside, or if appending fails, the circle is freed.
        if (CurvePub::IsInsideCurve(boundary, centre + AcGeVector3d(radius, 0, 0)) != 0 &&
            KV::Append(circle, id) == Acad::eOk) {
            circle->close();
            arcs.append(id);
        } else {
            delete circle;
        }
        return 0;
    }
    AcDbObjectIdArray made;
    // The circle is freed here when the trimming returns 0; otherwise it is left to that call.
    if (CurvePub::TrimCircleOutsideCurve(boundary, circle, made) == 0) delete circle;
    arcs.append(made);
    return meets;
}

// Halving lines from the middles of the circle's arcs between the points.
void Halve(const AcDbCurve* boundary, const AcGePoint3d& centre, double radius, AcGePoint3dArray points,
           AcDbObjectIdArray& radials) {
    if (points.isEmpty()) return;
    AcDbCircle circle(centre, AcGeVector3d::kZAxis, radius);
    // Sorted by angle from 0 to a full turn, so that neighbours in the array are neighbours on the
    // circle.
    std::sort(points.begin(), points.end(), [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto angle = [&](const AcGePoint3d& p) {
            const double t = std::atan2(p.y - centre.y, p.x - centre.x);
            return t < 0 ? t + kFullTurn : t;
        };
        return angle(a) < angle(b);
    });
    AcGePoint3dArray kept;
    for (const AcGePoint3d& p : points)
        if (kept.isEmpty() || kept.last().distanceTo(p) >= road::kSamePoint) kept.append(p);
    // First and last are neighbours too, across angle zero, which the loop above doesn't compare.
    if (kept.length() > 1 && kept.first().distanceTo(kept.last()) < road::kSamePoint) kept.removeLast();
    AcDbObjectIdArray made;
    for (int i = 0; i < kept.length(); ++i) {
        const AcGePoint3d& a = kept[i];
        const AcGePoint3d& b = kept[(i + 1) % kept.length()];
        double from = std::atan2(a.y - centre.y, a.x - centre.x);
        double to = std::atan2(b.y - centre.y, b.x - centre.x);
        // Lifts the end above the start, so the middle stays on the arc between them. Points at
        // 10, 100 and 350 degrees give middles at 55, 225 and 360; without the lift the last would
        // fall at 180.
        while (to <= from)
            to += kFullTurn;
        if (kept.length() == 1) to = from + kFullTurn;
        const double middle = (from + to) / 2;
        const AcGePoint3d at = centre + AcGeVector3d(std::cos(middle), std::sin(middle), 0) * radius;
        RadialLine(boundary, centre, at, kShortestHalving, made);
    }
    radials.append(made);
}

} // namespace

// Draws rings, radial lines, up to two halvings and the leg boards, in that order, since each
// stage starts from lines of the one before. A false return comes before any board is drawn; later
// on, a piece that fails is skipped and the answer is still true.
bool CCrosswayEntitySet::CreateBoardForRing(double innerLength, double width, double longestLength) {
    CurvePtr boundary;
    if (!RingBoundary(m_boundary, boundary)) return false;
    AcGePoint3dArray crossings;
    GetRidgeBoundaryCrossings(crossings);
    DebugPrintf(L"\ninPoints = %d", crossings.length());
    if (crossings.isEmpty()) {
        KV::MsgBox(nullptr, L"错误：没有定义路脊线或者路脊与边界线无交点!!!", MB_OK);
        return false;
    }
    const int n = crossings.length();
    resbuf* filter = acutBuildList(RTDXF0, L"CIRCLE", 0);
    AcDbObjectId circleId;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int picked = DL::mentsel(L"\n回车退出 / 请选择环岛内的圆:", keywords, filter, circleId, at);
        if (picked == 3) {
            acutRelRb(filter);
            return false;
        }
        // 2 goes on with the picked circle and 3 gives up; any other answer asks again.
        if (picked == 2) break;
    }
    acutRelRb(filter);
    AcGePoint3d centre;
    double r0 = 0;
    {
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, circleId, AcDb::kForRead) != Acad::eOk) return false;
        centre = circle->center();
        r0 = circle->radius();
        circle->close();
    }
    // The work is done in plan, so the picked circle's height is dropped.
    centre.z = 0;
    // Written as not greater than zero so that NaN is refused as well. r0 and innerLength are
    // divisors further down.
    if (!(r0 > 0) || !(innerLength > 0) || !(width > 0)) return false;
    MakeJunctionLayer(kBoardLayer, true);

    double rMax = r0;
    for (const AcGePoint3d& c : crossings)
        rMax = std::max(rMax, ge::planDistance(centre, c));
    const double dragged = InputCircleRadius(centre);
    DebugPrintf(L"\nGetXLine() = %f", dragged);
    if (dragged > 0) {
        AcDbCircle probe(centre, AcGeVector3d::kZAxis, dragged);
        AcGePoint3dArray points;
        const int onBoundary = Meets(&probe, boundary.get(), points);
        int onRidges = 0;
        for (AcDbObjectId ridge : GetIds(kRidgeLine)) {
            AcDbCurve* curve = nullptr;
            if (acdbOpenObject(curve, ridge, AcDb::kForRead) != Acad::eOk) continue;
            onRidges += Meets(&probe, curve, points);
            curve->close();
        }
        // The dragged radius counts if its circle cuts the boundary twice and the ridges once per
        // leg: with 4 crossings, 8 and 4 times. Otherwise the farthest crossing remains the limit.
        if (onBoundary == 2 * n && 2 * onRidges == onBoundary) rMax = dragged;
    }

    // The rings at the width from the first one out to the limit.
    double split = -1, half = 0;
    double r = r0;
    AcDbObjectIdArray arcs, outer;
    int outerMeets = 0;
    for (int step = 0; step < kMostSteps; ++step) {
        // Boards between two radials lengthen in step with the radius. With innerLength 4, r0 10,
        // width 2 and longest 6 they measure 5.6 at radius 14 and 6.4 at 16, so split is 16 and
        // half, the length after halving, is 3.2.
        if (split < 0 && innerLength * r / r0 > longestLength) {
            split = r;
            half = r * (innerLength * 0.5) / r0;
        }
        // The last ring is kept apart in outer because the legs start from it. With r0 10, width 2
        // and a limit of 15, rings 10 and 12 go to arcs and 14 to outer.
        if (r + width < rMax) {
            StoreRing(boundary.get(), centre, r, arcs);
            r += width;
            continue;
        }
        outerMeets = StoreRing(boundary.get(), centre, r, outer);
        break;
    }
    DebugPrintf(L"\n********** = %d", outerMeets);
    // The outer ring should cut both sides of the legs, with one meeting allowed to be missing:
    // for 4 crossings at least 7. Below that one more ring is drawn and takes over as outer; r
    // still holds the last radius here.
    if (outerMeets < 2 * n - 1) {
        AcDbObjectIdArray further;
        StoreRing(boundary.get(), centre, r + width, further);
        DebugPrintf(L"\nuuu = %d", further.length());
        arcs.append(outer);
        outer = further;
    }
    DebugPrintf(L"\n在半径 %f 处超过了最大板块长度。", split);

    // Radial lines from the first ring's division points.
    AcGePoint3dArray starts;
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d& a = crossings[i];
        const AcGePoint3d& b = crossings[(i + 1) % n];
        double from = std::atan2(a.y - centre.y, a.x - centre.x);
        double to = std::atan2(b.y - centre.y, b.x - centre.x);
        while (to <= from)
            to += kFullTurn;
        if (n == 1) to = from + kFullTurn;
        // The arc of the first ring between the two crossings, in equal parts
        // of about the inner board length.
        const int parts = static_cast<int>(std::floor(r0 * (to - from) / innerLength));
        AcGePoint3dArray points;
        // Both ends are included, so there are radials at the crossings too. A sector shorter than
        // innerLength counts as one part, which also avoids dividing by zero.
        for (int k = 0; k <= std::max(parts, 1); ++k) {
            const double t = from + (to - from) * k / std::max(parts, 1);
            points.append(centre + AcGeVector3d(std::cos(t), std::sin(t), 0) * r0);
        }
        // Neighbouring sectors share an end point, which would otherwise get two radials.
        for (const AcGePoint3d& p : points)
            if (std::none_of(starts.begin(), starts.end(),
                             [&](const AcGePoint3d& s) { return s.distanceTo(p) < kSameDivision; }))
                starts.append(p);
    }
    AcDbObjectIdArray radials;
    AcGePoint3dArray onSplit;
    for (const AcGePoint3d& p : starts) {
        // The radial is drawn in any case; without a split radius it just isn't needed for
        // halving.
        if (!RadialLine(boundary.get(), centre, p, 0, radials) || split < 0) continue;
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, radials.last(), AcDb::kForRead) != Acad::eOk) continue;
        AcDbCircle ring(centre, AcGeVector3d::kZAxis, std::fabs(split));
        AcGePoint3dArray meet;
        Meets(line, &ring, meet);
        line->close();
        onSplit.append(meet);
    }
    // The first halving at the split radius, the second where the halved
    // boards grow too long again.
    if (split > 0) Halve(boundary.get(), centre, std::fabs(split), onSplit, radials);
    double second = -1;
    if (split > 0 && split < rMax) {
        // Continuing the numbers above, half of 3.2 at 16 becomes 6 at radius 30, which is not yet
        // too long, and 6.4 at 32, which is. If the limit comes first, second stays -1 and there
        // is no second halving.
        for (double R = split; R < rMax; R += width)
            if (half * R / split > longestLength) {
                second = R;
                break;
            }
    }
    DebugPrintf(L"\n在半径 %f 处超过了最大板块长度(第二次)。", second);
    if (second > 0) {
        AcDbArc sweep(centre, second, 0, kSecondHalvingSweep);
        AcGePoint3dArray meet;
        // radials now holds the lines of the first halving too, so the second one divides the
        // already halved boards.
        for (AcDbObjectId id : radials) {
            AcDbCurve* line = nullptr;
            if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3dArray some;
            Meets(line, &sweep, some);
            line->close();
            meet.append(some);
        }
        Halve(boundary.get(), centre, second, meet, radials);
    }

    // The legs beyond the outer ring.
    DebugPrintf(L"\nFor_CreateBoardForRing开始");
    if (!outer.isEmpty() && !radials.isEmpty()) {
        const AcDbObjectIdArray ridges = GetIds(kRidgeLine);
        for (AcDbObjectId arcId : outer) {
            AcDbCurve* arc = nullptr;
            if (acdbOpenObject(arc, arcId, AcDb::kForRead) != Acad::eOk) continue;
            // A copy lets the arc be closed before the ridge and radial lines are opened and
            // tested against it.
            CurvePtr arcCopy(AcDbCurve::cast(arc->clone()));
            arc->close();
            for (AcDbObjectId ridgeId : ridges) {
                AcDbCurve* ridge = nullptr;
                if (acdbOpenObject(ridge, ridgeId, AcDb::kForRead) != Acad::eOk) continue;
                AcGePoint3dArray meet;
                Meets(arcCopy.get(), ridge, meet);
                ridge->close();
                if (meet.isEmpty()) continue;
                // Cross lines at the longest length outward.
                for (const AcGePoint3d& p : meet) {
                    const AcGeVector3d d = AcGeVector3d(p.x - centre.x, p.y - centre.y, 0).normal();
                    // Starts at 1, as the ring itself is the cross line at 0. With a longest
                    // length of 6 the lines lie 6, 12 and 18 beyond the ring, until one misses the
                    // boundary.
                    for (int k = 1; k < kMostSteps; ++k) {
                        const AcGePoint3d q = p + d * (k * longestLength);
                        AcDbXline xline;
                        xline.setBasePoint(q);
                        // At right angles to the direction from the centre, so the line runs
                        // across the leg.
                        xline.setUnitDir(AcGeVector3d(-d.y, d.x, 0));
                        AcGePoint3dArray cuts;
                        if (Meets(&xline, boundary.get(), cuts) == 0) break;
                        AcGePoint3dArray kept;
                        for (const AcGePoint3d& c : cuts)
                            if (std::none_of(kept.begin(), kept.end(), [&](const AcGePoint3d& x) {
                                    return x.distanceTo(c) < kSameLegCrossing;
                                }))
                                kept.append(c);
                        // The line is endless and may cut other legs as well. With more than two
                        // distinct crossings it isn't clear which belong together, so no board is
                        // drawn at that step.
                        if (kept.length() == 2) CreateBoardLine(kept[0], kept[1]);
                    }
                }
                // Radial lines through the arc turn along the leg.
                const AcGeVector3d v = meet[0] - centre;
                for (AcDbObjectId radial : radials) {
                    AcDbLine* line = nullptr;
                    if (acdbOpenObject(line, radial, AcDb::kForWrite) != Acad::eOk) continue;
                    AcGePoint3dArray at;
                    // A radial that misses this arc belongs to another leg or ends before the
                    // ring, and is left as it is.
                    if (Meets(line, arcCopy.get(), at) != 1) {
                        line->close();
                        continue;
                    }
                    // The radial is cut back to the arc, and a new line takes over from there to
                    // the boundary, parallel to the direction from the centre to the ridge
                    // crossing. If that ray finds no boundary, the radial simply ends at the arc.
                    line->setEndPoint(at[0]);
                    line->close();
                    AcGePoint3d hit;
                    if (RayHit(boundary.get(), at[0], v, hit)) CreateBoardLine(hit, at[0]);
                }
            }
        }
    }
    return true;
}

} // namespace junctionwork
