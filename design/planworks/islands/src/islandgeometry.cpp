// The channelising islands' shared geometry (islandgeometry.h).
#include "planworks/islands/islandgeometry.h"

#include "planworks/boards/planmessage.h"
#include "planworks/junctiontools/curveedits.h"
#include "planworks/junctiontools/junctiondims.h"

#include "roadcore/curvepub/curveconvert.h"
#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadstore/roadtol.h"

#include "modulekit/rbchain.h"

#include "dbframe/dbutil.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/getol.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace planworks {
namespace {

// A polyline segment bulging less than this is straight for the islands.
constexpr double kIslandStraightBulge = 0.00001;
// How far past the centre lines' crossing a side point that lay beyond the
// other centre line is put.
constexpr double kIslandSideStep = 10;

// Both tolerances are road::kSamePoint, built on the first call and shared, so IslandB1Corner and
// CurvePieceBetween agree on when two ends are the same point.
const AcGeTol& IslandPointTol() {
    static const AcGeTol tol(road::kSamePoint, road::kSamePoint);
    return tol;
}

// Whether the way from `from` to `to` meets the curve, the curve extended.
bool WayMeetsCurve(const AcGePoint3d& from, const AcGePoint3d& to, const AcDbCurve* curve) {
    // A way of no length has no direction to intersect with, so a point that already lies at its
    // foot counts as meeting nothing.
    if (from.isEqualTo(to)) return false;
    AcDbLine way(from, to);
    AcGePoint3dArray points;
    // kExtendArg lengthens only the curve; the way stays a segment. A way from (0, 0) to (0, 5)
    // therefore meets a line from (10, 3) to (20, 3), since that line's extension passes (0, 3).
    return way.intersectWith(curve, AcDb::kExtendArg, points) == Acad::eOk && !points.isEmpty();
}

// The point of the curve `step` along it past `crossing`, on the side away
// from `old`; `old` when the lengths cannot be had.
AcGePoint3d StepPastCrossing(const AcDbCurve* curve, const AcGePoint3d& crossing, const AcGePoint3d& old) {
    double atCrossing = 0, atOld = 0;
    AcGePoint3d onCrossing;
    // The crossing is brought onto the curve first, because getDistAtPoint accepts only a point of
    // the curve and an intersection may be off it by a rounding error.
    if (curve->getClosestPointTo(crossing, onCrossing) != Acad::eOk ||
        curve->getDistAtPoint(onCrossing, atCrossing) != Acad::eOk || curve->getDistAtPoint(old, atOld) != Acad::eOk)
        return old;
    AcGePoint3d moved;
    // Lengths run from the curve's start. With the crossing at 40, an old point at 55 goes to 30
    // and one at 25 goes to 50. A length off either end of the curve makes getPointAtDist fail,
    // and the old point is kept.
    const double length = atCrossing < atOld ? atCrossing - kIslandSideStep : atCrossing + kIslandSideStep;
    return curve->getPointAtDist(length, moved) == Acad::eOk ? moved : old;
}

// The point of the curve nearest the point; the point itself when the curve
// does not open.
AcGePoint3d IslandNearestOn(AcDbObjectId curve, const AcGePoint3d& point) {
    AcGePoint3d nearest = point;
    // The result is not looked at: nearest already holds the point, so a call that writes nothing
    // gives the point back.
    CurvePub::GetPtOnCurve(curve, point, nearest, 0);
    return nearest;
}

AcGePoint3d IslandMiddleOf(AcDbObjectId curve) {
    AcGePoint3d start, end, middle;
    CurvePub::GetCurvePt(curve, start, end, middle);
    return middle;
}

// One pick of an island's lines: its prompt and whether a two-vertex arc
// polyline is made an arc.
struct IslandPickStep {
    // Null marks a pick the type does not have, as the third one of type a; SelectDesignLines then
    // asks nothing.
    const wchar_t* prompt;
    bool convert;
};

// The picks of each island type, in the order of the types.
const IslandPickStep kIslandPickSteps[5][3] = {
    {{L"\n 选择进口道边线", true}, {L"\n 选择出口道边线", true}, {nullptr, false}},
    {{L"\n 选择第一条进口道边线", false},
     {L"\n 选择与第一条进口道边线相连的进口道边线:", false},
     {L"\n 选择出口道边线", false}},
    {{L"\n 选择进口道中线", false}, {L"\n 选择出口道中线", false}, {L"\n 选择缘石边线", true}},
    {{L"\n 选择进口道中线", false}, {L"\n 选择出口道中线", false}, {L"\n 选择缘石边线", true}},
    {{L"\n 选择进口道边线", true}, {L"\n 选择出口道边线", true}, {L"\n 选择对应的道路中心线", false}},
};

// Type b1: the two entry edges must join end to end without lying on one
// another; their corner is where they meet.
bool IslandB1Corner(AcDbObjectId first, AcDbObjectId second, AcGePoint3d& corner) {
    // The pointers close both curves when the function ends, on the refusals as well.
    AcDbObjectPointer<AcDbCurve> one(first, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> two(second, AcDb::kForRead);
    if (one.openStatus() != Acad::eOk || two.openStatus() != Acad::eOk) return false;
    AcGePoint3d s1, e1, s2, e2;
    one->getStartPoint(s1);
    one->getEndPoint(e1);
    two->getStartPoint(s2);
    two->getEndPoint(e2);
    const AcGeTol& tol = IslandPointTol();
    // Only the ends are compared, in both drawing directions, so a line from (0, 0) to (10, 0) and
    // one from (10, 0) to (0, 0) count as lying on one another. This has to come before the next
    // test, which such a pair would pass.
    if ((s1.isEqualTo(s2, tol) && e1.isEqualTo(e2, tol)) || (s1.isEqualTo(e2, tol) && e1.isEqualTo(s2, tol))) {
        ShowPlanMessage(L"选择的两条进口道边线重合，请重新选择.");
        return false;
    }
    // Any one of the four end pairings is enough, whichever way each edge was drawn.
    if (!s1.isEqualTo(s2, tol) && !s1.isEqualTo(e2, tol) && !e1.isEqualTo(s2, tol) && !e1.isEqualTo(e2, tol)) {
        ShowPlanMessage(L"选择的两条进口道边线不相连，请重新选择.");
        return false;
    }
    // Neither edge is extended here, and of several meeting points the first is taken as the
    // corner.
    AcGePoint3dArray meets;
    if (one->intersectWith(two.object(), AcDb::kOnBothOperands, meets) != Acad::eOk || meets.isEmpty()) return false;
    corner = meets[0];
    return true;
}

} // namespace

// Asks for the type's lines one after another, then derives the side points that tell the offsets
// which way to go. Each line is highlighted and appended to picked at once, so after a false
// return picked still names the lines highlighted so far.
bool SelectDesignLines(int type, IslandPicks& picks, AcDbObjectIdArray& picked) {
    // The type indexes kIslandPickSteps below, so one out of range must leave here.
    if (type < kIslandA || type > kIslandD) return false;
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 0));
    AcGePoint3d pickPoints[3];
    for (int i = 0; i < 3; ++i) {
        const IslandPickStep& step = kIslandPickSteps[type][i];
        if (step.prompt == nullptr) {
            // Written even though nothing is picked, so that picks used a second time keep no line
            // of an earlier type.
            picks.lines[i] = AcDbObjectId::kNull;
            continue;
        }
        Tarvel::CAcUiPrEntity prompt(step.prompt, nullptr, filter.get());
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        AcDbObjectId line = prompt.objectId();
        // A conversion erases the polyline and puts the arc's id into line, so it has to run
        // before the highlight and the two stores. A false result is no failure of the pick: a
        // line or a straight polyline simply stays as it is.
        if (step.convert) ConvertArcPolyline(line);
        KV::Highlight(line, AcDbFullSubentPath(), 0);
        picked.append(line);
        picks.lines[i] = line;
        // The pick comes in the user coordinate system.
        const AcGePoint3d ucs = prompt.pickPoint();
        const ads_point given = {ucs.x, ucs.y, ucs.z};
        ads_point world = {ucs.x, ucs.y, ucs.z};
        // The false says that this is a point and not a displacement, so the shift of the user
        // system's origin is applied too.
        acdbUcs2Wcs(given, world, false);
        pickPoints[i] = AcGePoint3d(world[0], world[1], world[2]);
    }
    IslandSidePoints& sides = picks.sides;
    switch (type) {
    case kIslandA:
        // For type a the place of the click matters: each side point is the spot on the edge
        // nearest to where it was picked.
        sides.first = IslandNearestOn(picks.lines[0], pickPoints[0]);
        sides.second = IslandNearestOn(picks.lines[1], pickPoints[1]);
        return true;
    case kIslandB1:
        if (!IslandB1Corner(picks.lines[0], picks.lines[1], picks.corner)) return false;
        sides.first = IslandNearestOn(picks.lines[0], pickPoints[0]);
        // The exit edge is the third pick of this type. The second entry edge gives no side point;
        // it only helps to find the corner.
        sides.second = IslandNearestOn(picks.lines[2], pickPoints[2]);
        return true;
    case kIslandB2:
    case kIslandC:
        // The middle of the kerb line stands for the side the island is on, and both centre lines
        // get their side points from it. Centre lines that do not cross make the selection fail.
        sides.third = IslandMiddleOf(picks.lines[2]);
        return ProjectSidePoints(picks.lines[0], picks.lines[1], sides.third, sides.first, sides.second);
    default:
        // Only type d gets here, the range having been tested at the top.
        sides.first = IslandMiddleOf(picks.lines[0]);
        sides.second = IslandMiddleOf(picks.lines[1]);
        // The centre line's point is the one nearest the midpoint between the two edge points: (0,
        // 0) and (10, 4) give (5, 2), which is then brought onto the line.
        sides.third = IslandNearestOn(picks.lines[2], sides.first + (sides.second - sides.first) / 2);
        return true;
    }
}

// Offsets the curve to the side on which towards lies and puts the result on the design layer. The
// copy's id is handed out only when both steps succeed.
bool OffsetIslandLine(AcDbObjectId curve, double distance, const AcGePoint3d& towards, AcDbObjectId& copy) {
    AcDbObjectId made;
    if (!OffsetCurve(curve, distance, towards, made)) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, made, AcDb::kForWrite) != Acad::eOk) return false;
    entity->setLayer(kJunctionDesignLayer, true);
    entity->close();
    copy = made;
    return true;
}

bool OffsetEntryExit(AcDbObjectId entry, AcDbObjectId exit, double W1, double W2, const IslandSidePoints& sides,
                     AcDbObjectId& entryOffset, AcDbObjectId& exitOffset) {
    // Each edge is offset towards the other edge's side point, so both copies move inwards. The
    // entry goes first, and entryOffset stays set when the exit's offset then fails.
    return OffsetIslandLine(entry, W1, sides.second, entryOffset) &&
           OffsetIslandLine(exit, W2, sides.first, exitOffset);
}

bool OffsetThreeLines(const AcDbObjectId (&picks)[3], double W1, double W2, double W, const IslandSidePoints& sides,
                      AcDbObjectId (&offsets)[3]) {
    // The first two lines move towards the third line's side point and the third moves back
    // towards the first's, so all three close in on the space between them. The first failure
    // stops the rest.
    return OffsetIslandLine(picks[0], W1, sides.third, offsets[0]) &&
           OffsetIslandLine(picks[1], W2, sides.third, offsets[1]) &&
           OffsetIslandLine(picks[2], W, sides.first, offsets[2]);
}

// True means that the entity was replaced and curve now holds the arc's id. False covers an entity
// that needs no conversion as well as a failed step.
bool ConvertArcPolyline(AcDbObjectId& curve) {
    AcDbPolyline* polyline = nullptr;
    // Opening as a polyline fails for a line or an arc, which is how those are left alone.
    if (acdbOpenObject(polyline, curve, AcDb::kForRead) != Acad::eOk) return false;
    double bulge = 0;
    AcGeCircArc3d segment;
    // Two vertices mean one segment, at index 0. A bulge is the tangent of a quarter of the arc's
    // angle, with a sign for its direction, so a half circle has 1 or -1 and the size alone is
    // tested.
    const bool arcLike = polyline->numVerts() == 2 && polyline->getBulgeAt(0, bulge) == Acad::eOk &&
                         std::fabs(bulge) > kIslandStraightBulge && polyline->getArcSegAt(0, segment) == Acad::eOk;
    AcDbCurve* arc = nullptr;
    // When the polyline is not arc-like, arc stays null, and the null test after the close handles
    // that case together with a failed conversion.
    if (arcLike && CurvePub::convertGeCurveToDbCurve(&segment, arc) == Acad::eOk && arc != nullptr) {
        // Layer, colour and linetype have to be copied while the polyline is still open.
        arc->setPropertiesFrom(polyline);
    }
    // The polyline must be closed before it is erased, since erasing needs it open for write and
    // an open reader prevents that.
    polyline->close();
    if (arc == nullptr) return false;
    AcDbObjectId arcId;
    if (Tarvel::eraseEntity(curve) != Acad::eOk) {
        // The arc is not in the database yet, so it still belongs to this function.
        delete arc;
        return false;
    }
    if (Tarvel::addToCurrentSpaceAndClose(arc, arcId) != Acad::eOk) {
        delete arc;
        return false;
    }
    curve = arcId;
    return true;
}

bool ProjectSidePoints(AcDbObjectId curve1, AcDbObjectId curve2, AcGePoint3d reference, AcGePoint3d& side1,
                       AcGePoint3d& side2) {
    AcGePoint3dArray crossings;
    // Without a crossing there is no telling the sides apart. Of several crossings the first is
    // used for both curves.
    if (!CurvePub::GetCurveIntersect(curve1, curve2, crossings, AcGeContext::gTol.equalPoint()) || crossings.isEmpty())
        return false;
    const AcGePoint3d crossing = crossings[0];
    AcDbObjectPointer<AcDbCurve> one(curve1, AcDb::kForRead);
    AcDbObjectPointer<AcDbCurve> two(curve2, AcDb::kForRead);
    if (one.openStatus() != Acad::eOk || two.openStatus() != Acad::eOk) return false;
    AcGePoint3d near1, near2;
    if (one->getClosestPointTo(reference, near1) != Acad::eOk || two->getClosestPointTo(reference, near2) != Acad::eOk)
        return false;
    // If the way to the nearest point passes the other centre line, that point is on the wrong
    // side. Take curve1 along y = 0 from x = -100 to 100, curve2 along y = x and the reference (5,
    // 20): the nearest point (5, 0) is reached through (5, 5), so it moves from length 105 to 90,
    // to (-10, 0).
    if (WayMeetsCurve(reference, near1, two.object())) near1 = StepPastCrossing(one.object(), crossing, near1);
    if (WayMeetsCurve(reference, near2, one.object())) near2 = StepPastCrossing(two.object(), crossing, near2);
    // The results are written only now, so a false return leaves the caller's points alone.
    side1 = near1;
    side2 = near2;
    return true;
}

bool SetBisectorXline(const AcDbCurve* curve1, const AcDbCurve* curve2, AcGePoint3d reference, AcDbXline& xline) {
    AcGePoint3dArray crossings;
    // Both curves are extended, so they need not reach each other; parallel ones give no crossing
    // and are refused.
    if (curve1 == nullptr || curve2 == nullptr ||
        curve1->intersectWith(curve2, AcDb::kExtendBoth, crossings) != Acad::eOk || crossings.isEmpty())
        return false;
    const AcGePoint3d crossing = crossings[0];
    AcGePoint3d on1, on2;
    if (curve1->getClosestPointTo(reference, on1, true) != Acad::eOk ||
        curve2->getClosestPointTo(reference, on2, true) != Acad::eOk)
        return false;
    const AcGeVector3d va = on1 - crossing, vb = on2 - crossing;
    // A reference whose nearest point is the crossing itself gives no direction to halve from.
    if (va.isZeroLength() || vb.isZeroLength()) return false;
    AcGeVector3d direction = va.normal();
    // The angle is counted anticlockwise from va to vb, 0 to 360 degrees. With va along x and vb
    // along y it is 90, which gives 45. Swapped it is 270, which gives 90 + 135 = 225: the same
    // endless line, so the order of the curves does not matter.
    direction.rotateBy(va.angleTo(vb, AcGeVector3d::kZAxis) / 2, AcGeVector3d::kZAxis);
    xline.setBasePoint(crossing);
    xline.setUnitDir(direction);
    AcGePoint3d foot;
    if (xline.getClosestPointTo(reference, foot, true) != Acad::eOk) return true;
    // A perpendicular that meets one of the curves on its way to the line shows that the reference
    // lies in the neighbouring angle. The bisector of that angle is at right angles to this one,
    // hence the quarter turn.
    if (WayMeetsCurve(reference, foot, curve1) || WayMeetsCurve(reference, foot, curve2)) {
        direction.rotateBy(std::numbers::pi / 2, AcGeVector3d::kZAxis);
        xline.setUnitDir(direction);
    }
    return true;
}

// Breaks the curve at the two points and hands out the piece between them, which the caller then
// owns. True with a null piece means that no piece matched, so the caller has to test piece as
// well.
bool CurvePieceBetween(AcDbCurve* curve, AcGePoint3d point1, AcGePoint3d point2, AcDbCurve*& piece) {
    piece = nullptr;
    if (curve == nullptr) return false;
    AcGePoint3d at1, at2;
    // The points are brought onto the curve so that the break and the comparison of ends use the
    // same places.
    if (curve->getClosestPointTo(point1, at1) != Acad::eOk || curve->getClosestPointTo(point2, at2) != Acad::eOk)
        return false;
    AcGePoint3dArray points;
    points.append(at1);
    points.append(at2);
    AcArray<AcDbCurve*> pieces;
    CurvePub::CurveEntBreak(curve, points, pieces);
    const AcGeTol& tol = IslandPointTol();
    for (AcDbCurve* each : pieces) {
        // Owning each piece in turn deletes the unwanted ones at the end of their round, on
        // continue too. That is why the loop runs on after the match.
        std::unique_ptr<AcDbCurve> owned(each);
        AcGePoint3d start, end;
        if (piece != nullptr || each->getStartPoint(start) != Acad::eOk || each->getEndPoint(end) != Acad::eOk)
            continue;
        // Either direction matches, as point1 may come later on the curve. Points at 70 and 20 on
        // a line of 100 give pieces 0-20, 20-70 and 70-100, and the middle one matches reversed.
        if ((start.isEqualTo(at1, tol) && end.isEqualTo(at2, tol)) ||
            (start.isEqualTo(at2, tol) && end.isEqualTo(at1, tol)))
            piece = owned.release();
    }
    return true;
}

} // namespace planworks
