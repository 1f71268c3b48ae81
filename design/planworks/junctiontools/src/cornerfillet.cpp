// Road corner fillets (cornerfillet.h).
#include "planworks/junctiontools/cornerfillet.h"

#include "planworks/junctiontools/toolbox.h"

#include "roadcore/curvepub/curvemeasure.h"
#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/crossing.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadjoin.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadmarks.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/circarc3d.h"
#include "ge/line3d.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace planworks {
namespace {

// Turns the meeting of two road centre lines into a round or sharp corner, edges included. Three
// entry points, for two lines, for a line and an arc, and for a vertex of a point-by-point road,
// each work out a CornerRoads and pass it to FilletCorner. That function gathers both roads'
// edges, asks for a radius, runs the host's FILLET on the centre lines and then on each pair of
// edges. Index 0 is the road running into the corner and index 1 the road running out, in all the
// arrays here. A failure once the undo mark is set goes back to that mark.
constexpr double kCornerPi = std::numbers::pi;
// Radii are offered in steps of this, from this much beyond the widest edge.
constexpr double kRadiusStep = 5;
// Offered on Enter after being lowered to the largest allowed radius and then raised to the
// smallest.
constexpr double kDefaultCornerRadius = 100;
// Line corners keep this below the largest radius that fits, a point-by-point
// road's vertex this.
constexpr double kLineRadiusMargin = 3;
// Leaving kSameRadius aside, a largest fit of 48 allows 45 between lines (48 - 3) but 40 at a
// vertex (43, down to a step of 5).
constexpr double kVertexRadiusMargin = 5;
// How far before the vertex road 1's edges are looked for.
constexpr double kCornerBeforeVertex = 0.002;
// Answers this close to a limit are taken at two lines' corner.
constexpr double kLineRadiusTol = 0.001;
// The road direction mark lies this far from a centre line's start.
constexpr double kDirectionMarkDist = 10;
// A line this close to touching the arc's circle makes no corner.
constexpr double kTouchingCircleTol = 1.0;
// Where a line-and-arc corner picks its pieces from the corner: a share of
// the way to the far end, or one tenth of the piece from its near end.
constexpr double kLineFirstShare = 0.15;
// Used when the line is the second piece; the share above is for a line that comes first.
constexpr double kLineSecondShare = 0.2;
// A centre arc whose start is square to the incoming direction within this.
constexpr double kSquareStartTol = 0.005;
// Two things are stored under this application name: the centre arc's handle on edge arcs, and the
// direction mark on centre lines.
const wchar_t* const kEdgeApp = L"RAVOV";

// Filled by the entry points and read by FilletCorner. Both roads are described in the direction
// of travel, whichever way their entities are stored.
struct CornerRoads {
    ads_name pieces[2];
    AcGePoint3d picks[2];  // on the sides kept
    // For road 0 this is the far end, for road 1 the end at the corner; the ends array holds the
    // opposite ones.
    AcGePoint3d starts[2]; // the edge searches' directions
    AcGePoint3d ends[2];
    AcGePoint3d searchAt[2];
    // Plan directions in radians, both along the travel: towards the corner on road 0, away from
    // it on road 1.
    double into = 0, outOf = 0; // a1 and a2
    // Still without the margin, which FilletCorner takes off.
    double largest = 0;         // the largest radius that fits
    // A road drawn point by point: the corner's vertex is marked while the
    // radius is asked, and the centre arc takes piece 1's road information.
    bool atVertex = false;
    AcGePoint3d vertex;
};

// Keeps the host's fillet settings of the caller.
class FilletSettingsKeeper {
public:
    // Must be built before the first RunFillet, which overwrites both settings.
    FilletSettingsKeeper() {
        KV::GetCADVar(L"FILLETRAD", m_radius);
        KV::GetCADVar(L"TRIMMODE", m_trim);
    }
    // Runs on each return after construction, so a failed fillet gives the settings back as well.
    ~FilletSettingsKeeper() {
        KV::SetCADVar(L"FILLETRAD", m_radius);
        KV::SetCADVar(L"TRIMMODE", m_trim);
    }
    // A copy would write the settings back a second time, at a moment nobody chose.
    FilletSettingsKeeper(const FilletSettingsKeeper&) = delete;
    FilletSettingsKeeper& operator=(const FilletSettingsKeeper&) = delete;

private:
    double m_radius = 0;
    int m_trim = 1;
};

// A centre-line piece's ends and, for an arc, its circle.
struct PieceShape {
    AcGePoint3d start, end, centre;
    double radius = 0;
    // Both stay false for another kind of curve, which lets callers refuse it.
    bool line = false, arc = false;
};

// Copies the geometry out and closes the curve, so nothing stays open when a command later changes
// the piece. False when it cannot be opened or an end cannot be read.
bool ReadPieceShape(const ads_name piece, PieceShape& shape) {
    AcDbObjectId id;
    AcDbCurve* curve = nullptr;
    if (acdbGetObjectId(id, piece) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk)
        return false;
    shape.line = AcDbLine::cast(curve) != nullptr;
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        shape.arc = true;
        shape.centre = arc->center();
        shape.radius = arc->radius();
    }
    // The result is kept instead of returned at once, because the curve has to be closed on
    // failure too.
    const bool read = curve->getStartPoint(shape.start) == Acad::eOk && curve->getEndPoint(shape.end) == Acad::eOk;
    curve->close();
    return read;
}

// Takes the last entry of each side as its outermost edge, so it relies on the arrays running
// outwards. Sides ending at 7 and 9 give 9; a road without edges gives 0.
double OutermostOffset(const Road& road) {
    double widest = 0;
    for (const CArray<RoadEnt, RoadEnt&>* side : {&road.m_LRoadEnt, &road.m_RRoadEnt})
        if (side->GetSize() > 0) widest = std::max(widest, (*side)[side->GetSize() - 1].dist);
    return widest;
}

// FILLET of the two entities picked at the points; the arc it made (null
// for none) in `arc`. False when the command fails or, for a radius, no arc
// was made.
bool RunFillet(const ads_name one, const AcGePoint3d& pickOne, const ads_name two, const AcGePoint3d& pickTwo,
               double radius, AcDbObjectId& arc) {
    // FILLET reads radius and trimming from these variables. They are not restored here, so the
    // caller must hold a FilletSettingsKeeper.
    KV::SetCADVar(L"FILLETRAD", radius);
    KV::SetCADVar(L"TRIMMODE", 1);
    // The newest entity before the command is remembered, to recognise afterwards whether
    // something was added.
    ads_name before = {0, 0};
    const bool hadLast = acdbEntLast(before) == RTNORM;
    const ads_point p1 = {pickOne.x, pickOne.y, 0}, p2 = {pickTwo.x, pickTwo.y, 0};
    // Each entity goes in as a list of name and pick point; the point tells FILLET which part to
    // keep when the entities cross.
    if (acedCommand(RTSTR, L"fillet", RTLB, RTENAME, one, RTPOINT, p1, RTLE, RTLB, RTENAME, two, RTPOINT, p2, RTLE,
                    RTNONE) != RTNORM)
        return false;
    arc = AcDbObjectId::kNull;
    // Radius 0 brings the two entities to a common point without an arc, so there is nothing more
    // to look for and the id stays null.
    if (radius <= 0) return true;
    ads_name after = {0, 0};
    // An accepted command can still have made nothing. An unchanged last entity shows this; an
    // empty drawing beforehand has nothing to compare with.
    if (acdbEntLast(after) != RTNORM || (hadLast && ads_name_equal(before, after))) return false;
    if (acdbGetObjectId(arc, after) != Acad::eOk) return false;
    // Opening it as an arc also checks the type: a newest entity of another class fails here.
    AcDbObjectPointer<AcDbArc> made(arc, AcDb::kForRead);
    return made.openStatus() == Acad::eOk;
}

// Fillets edge i of each road's side with its radius; false at the first
// failure.
bool FilletEdgePairs(const Road& one, const Road& two, const CornerRoads& corner, double radius, bool sharp,
                     bool leftInner, const CString& centreHandle) {
    // The first index is the side, left then right, and the second is the road.
    const CArray<RoadEnt, RoadEnt&>* sides[2][2] = {{&one.m_LRoadEnt, &two.m_LRoadEnt},
                                                    {&one.m_RRoadEnt, &two.m_RRoadEnt}};
    for (int side = 0; side < 2; ++side) {
        const auto& first = *sides[side][0];
        const auto& second = *sides[side][1];
        const bool inner = side == 0 ? leftInner : !leftInner;
        // Edges are paired by their place in the arrays; where one road has more on a side, the
        // surplus ones are left alone.
        for (INT_PTR i = 0; i < std::min(first.GetSize(), second.GetSize()); ++i) {
            AcGePoint3d at[2];
            ads_name names[2];
            const AcDbObjectId ids[2] = {first[i].id, second[i].id};
            // The centre-line picks are carried over to each edge, so the edge keeps the same side
            // of the corner as its centre line.
            for (int k = 0; k < 2; ++k)
                if (!CurvePub::GetPtOnCurve(ids[k], corner.picks[k], at[k], 0) ||
                    acdbGetAdsName(names[k], ids[k]) != Acad::eOk)
                    return false;
            // Keeps the edge arcs concentric with the centre arc. With radius 100 and an edge at
            // 3.5, the inner arc gets 96.5 and the outer one 103.5. FilletCorner's lower limit, a
            // step beyond the widest edge, keeps the inner radius above zero.
            const double edgeRadius = sharp ? 0 : (inner ? radius - first[i].dist : radius + first[i].dist);
            AcDbObjectId arc;
            if (!RunFillet(names[0], at[0], names[1], at[1], edgeRadius, arc)) return false;
            // Ties the edge arc to its centre arc by handle; a sharp corner has no arc to carry
            // it.
            if (!sharp && !OxData(arc).SetxData(kEdgeApp, 1000, centreHandle)) return false;
        }
    }
    return true;
}

// Stores a point lying along the angle from the start, so the direction can be read back as start
// to mark. Group 1011 is a world position, which the host moves and rotates along with the entity.
bool MarkDirection(AcDbObjectId id, const AcGePoint3d& start, double angle) {
    const AcGePoint3d mark = ge::polar(start, angle, kDirectionMarkDist);
    const double value[3] = {mark.x, mark.y, mark.z};
    return OxData(id).SetxData(kEdgeApp, 1011, value);
}

// The circle mark at a point-by-point road's vertex while its radius is
// asked; erased again on every way out.
class CornerVertexMark {
public:
    explicit CornerVertexMark(const CornerRoads& corner) {
        if (!corner.atVertex) return;
        const double at[3] = {corner.vertex.x, corner.vertex.y, corner.vertex.z};
        // The outcome is remembered so that the destructor erases only a mark that was really
        // drawn.
        m_drawn = RoadPub::Draw_CircVector(at, m_mark);
    }
    ~CornerVertexMark() {
        if (m_drawn) acedCommand(RTSTR, L"erase", RTENAME, m_mark, RTSTR, L"", RTNONE);
    }
    // Two copies would both try to erase the same entity.
    CornerVertexMark(const CornerVertexMark&) = delete;
    CornerVertexMark& operator=(const CornerVertexMark&) = delete;

private:
    ads_name m_mark = {0, 0};
    bool m_drawn = false;
};

// Piece 1's road information (name, design speed, grade; 0 for a number it
// lacks) on the new centre arc.
void CopyCornerRoadInfo(AcDbObjectId piece, AcDbObjectId arc) {
    CString name;
    DL::GetRoadName(piece, name);
    OxData data(piece);
    double speed = 0;
    int grade = 0;
    // A negative result means the value is absent; the zero is set again so that nothing left
    // behind by the failed read is used.
    if (data.GetxData(RoadPub::kRoadInfoApp, 1040, speed) < 0) speed = 0;
    if (data.GetxData(RoadPub::kRoadInfoApp, 1070, grade) < 0) grade = 0;
    HhqxGlobe::SetRoadInfo(arc, name, speed, grade);
}

// Asks for the radius between the limits: the radius, 0 for "Z" (a sharp
// corner); false on cancel.
bool AskCornerRadius(double minR, double maxR, double fallback, double tolerance, double& radius, bool& sharp) {
    CString prompt;
    prompt.Format(L"\n 尖角Z,输入标记处道路转弯半径(米),(最小%.3f 最大%.3f 米)<%.3f>:", minR, maxR, fallback);
    for (;;) {
        // Flag 4 refuses negative numbers but lets Enter through. The setting serves only the next
        // input call, so it has to be repeated on each round.
        acedInitGet(4, L"Z");
        double value = 0;
        const int rc = acedGetReal(prompt, &value);
        // Enter takes the fallback without a range test, so the caller must hand in one that lies
        // within the limits.
        if (rc == RTNONE) {
            radius = fallback;
            sharp = false;
            return true;
        }
        // The host reports a keyword by code only; its text has to be fetched separately.
        if (rc == RTKWORD) {
            wchar_t typed[64] = {};
            acedGetInput(typed, sizeof typed / sizeof typed[0]);
            if (CString(typed).CompareNoCase(L"Z") == 0) {
                sharp = true;
                radius = 0;
                return true;
            }
            return false;
        }
        // Covers cancelling: leaving here ends the whole corner before anything is filleted.
        if (rc != RTNORM) return false;
        // With limits 15 to 45 and tolerance 0.001, an answer of 45.0005 is accepted, and kept as
        // typed rather than pulled back to 45. Zero falls below the smallest radius and is asked
        // again.
        if (value >= minR - tolerance && value <= maxR + tolerance) {
            radius = value;
            sharp = false;
            return true;
        }
        acutPrintf(L"\n 输入错误!!!请重输!!!");
    }
}

// The corner procedure once the variant has its pieces, picks, directions
// and largest radius.
bool FilletCorner(CornerRoads& corner, double margin, double cap, double tolerance, bool sharpCentres) {
    // All the tests that can refuse the corner come before the question and the undo mark, so an
    // unsuitable pair of roads is turned away early.
    Road roads[2];
    for (int i = 0; i < 2; ++i)
        if (!roads[i].GetRoadEnt(corner.pieces[i], corner.starts[i], corner.ends[i], corner.searchAt[i], false, 0, 0))
            return false;
    CArray<BkEnt, BkEnt&> boards[2];
    for (int i = 0; i < 2; ++i)
        if (RoadPub::GetBkEntArr(corner.pieces[i], roads[i], boards[i]) == 0) return false;
    // Both roads must have the same number of boards with equal bklx in the same order, since the
    // edges are later joined by index.
    if (boards[0].GetSize() != boards[1].GetSize()) return false;
    for (INT_PTR i = 0; i < boards[0].GetSize(); ++i)
        if (boards[0][i].bklx != boards[1][i].bklx) return false;

    // Down to a step; a fit within the same-radius judgement below a step
    // (one computed as 34.99999) is that step.
    const double maxR =
        kRadiusStep * std::floor((std::min(corner.largest - margin, cap) + road::kSameRadius) / kRadiusStep);
    // Both roads' outermost edges bound the inner edges' radii.
    const double minR = kRadiusStep + std::max(OutermostOffset(roads[0]), OutermostOffset(roads[1]));
    // The order matters: with limits 125 to 300 the default 100 is raised to 125, with 15 to 60 it
    // is lowered to 60.
    double fallback = std::min(kDefaultCornerRadius, maxR);
    fallback = std::max(fallback, minR);
    // A largest fit of 20 less a margin of 3 gives 15; with an outermost edge at 12 the smallest
    // radius is 17, so no radius is left. The question, and with it the sharp corner, is then not
    // reached.
    if (minR > maxR) return false;
    // Drawn before the undo mark, so going back to the mark does not take it away and the
    // destructor still has it to erase.
    CornerVertexMark mark(corner);
    double radius = 0;
    bool sharp = false;
    if (!AskCornerRadius(minR, maxR, fallback, tolerance, radius, sharp)) return false;

    // Created after the mark and therefore destroyed first: the settings are restored, then the
    // mark is erased, both after any undo.
    const FilletSettingsKeeper keep;
    KV::UndoM();
    AcDbObjectId centreArc;
    CString handle;
    bool done = true;
    if (sharp) {
        // Only the two-line variant also joins its centre lines in a point. The others leave the
        // centre pieces as they are and sharpen the edges alone.
        if (sharpCentres)
            done = RunFillet(corner.pieces[0], corner.picks[0], corner.pieces[1], corner.picks[1], 0, centreArc);
    } else {
        // The centre lines come first because the edge arcs need the handle of the new centre arc.
        done = RunFillet(corner.pieces[0], corner.picks[0], corner.pieces[1], corner.picks[1], radius, centreArc);
        if (done) {
            AcDbObjectId ids[2];
            AcGePoint3d starts[2], arcStart;
            double startAngle = 0;
            for (int i = 0; i < 2; ++i) {
                done = done && acdbGetObjectId(ids[i], corner.pieces[i]) == Acad::eOk;
                AcDbCurve* curve = nullptr;
                if (done && acdbOpenObject(curve, ids[i], AcDb::kForRead) == Acad::eOk) {
                    // Read after the fillet, since trimming may have moved a start to the tangent
                    // point.
                    curve->getStartPoint(starts[i]);
                    curve->close();
                }
            }
            {
                // The inner scope closes the arc before MarkDirection writes extended data to it.
                AcDbObjectPointer<AcDbArc> arc(centreArc, AcDb::kForRead);
                done = done && arc.openStatus() == Acad::eOk;
                if (done) {
                    // The start point is the radius vector turned by the start angle about Z:
                    // centre (0,0), radius 50 and angle pi/2 give (0,50).
                    arcStart = arc->center() + AcGeVector3d(arc->radius(), 0, 0).rotateBy(arc->startAngle(), AcGeVector3d::kZAxis);
                    startAngle = arc->startAngle();
                    // A handle is saved with the drawing, while an object id holds for the session
                    // only, so the handle is what the edges store.
                    AcDbHandle h = arc->objectId().handle();
                    wchar_t text[32] = {};
                    h.getIntoAsciiBuffer(text);
                    handle = text;
                }
            }
            // Arcs run counterclockwise, so the arc starts where the road enters on a left turn
            // and where it leaves on a right turn. Coming in at 0 and turning left, the start
            // angle is 3pi/2, which folds to pi/2: square, so the incoming direction is marked.
            // Turning right it is 0: not square, so the outgoing one is.
            const double turn = std::fmod(std::fabs(startAngle - corner.into), kCornerPi);
            const bool squareToInto = std::fabs(turn - kCornerPi / 2) <= kSquareStartTol;
            done = done && MarkDirection(centreArc, arcStart, squareToInto ? corner.into : corner.outOf) &&
                   MarkDirection(ids[0], starts[0], corner.into) && MarkDirection(ids[1], starts[1], corner.outOf);
            if (done && corner.atVertex) CopyCornerRoadInfo(ids[0], centreArc);
        }
    }
    if (done) {
        // Measures how far the turn is from a left right-angle. In at 0 and out at pi/2 gives 0,
        // left; out at 3pi/2 gives pi, right. The second test catches the wrap at a full turn: in
        // at 3pi/2 and out at 0 gives 2pi, again left.
        const double dt = std::fabs(corner.outOf - (corner.into + kCornerPi / 2));
        const bool leftInner = dt < kCornerPi / 2 || dt > 3 * kCornerPi / 2;
        done = FilletEdgePairs(roads[0], roads[1], corner, radius, sharp, leftInner, handle);
    }
    // Each fillet is a command of its own, so a failure at a late edge must also take back the
    // centre arc and the edges already done.
    if (!done) KV::UndoB();
    return done;
}

} // namespace

// The picks decide which of the four quarters around the crossing gets the corner; after that the
// lines' far ends take their place.
bool FilletRoadLines(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo) {
    if (RoadPub::IsPX(one, two, kLineRadiusTol) != 0) return false;
    CornerRoads corner;
    ads_name_set(one, corner.pieces[0]);
    ads_name_set(two, corner.pieces[1]);
    // Dropped onto the lines, the picks also serve as the places where the edges are searched.
    if (!CurvePub::GetPtOnCurve(corner.pieces[0], pickOne, corner.searchAt[0], 0) ||
        !CurvePub::GetPtOnCurve(corner.pieces[1], pickTwo, corner.searchAt[1], 0))
        return false;
    AcGePoint3dArray crossing;
    // Both lines are extended, so they need not reach each other, but exactly one common point is
    // required.
    if (!RoadPub::GetInsectPt(one, two, crossing, AcDb::kExtendBoth) || crossing.length() != 1) return false;
    const AcGePoint3d x = crossing[0];
    // With the crossing at (0,0) and picks at (-30,0) and (0,40), the directions are 0 and pi/2.
    corner.into = ge::planAngle(corner.searchAt[0], x);
    corner.outOf = ge::planAngle(x, corner.searchAt[1]);
    AcGePoint3d ends[2][2];
    for (int i = 0; i < 2; ++i) {
        PieceShape shape;
        if (!ReadPieceShape(corner.pieces[i], shape)) return false;
        ends[i][0] = shape.start;
        ends[i][1] = shape.end;
    }
    // The picks become the line ends away from the corner; road 1 runs into
    // the corner, road 2 out of it.
    const bool firstAlong = DL::IsSameDirect(ge::planAngle(ends[0][0], ends[0][1]), corner.into);
    // A line stored from (-100,0) to (0,0) and entered at direction 0 runs along the travel, so
    // its start is the far end; stored the other way, its end is.
    corner.picks[0] = firstAlong ? ends[0][0] : ends[0][1];
    corner.starts[0] = corner.picks[0];
    corner.ends[0] = firstAlong ? ends[0][1] : ends[0][0];
    const bool secondAlong = DL::IsSameDirect(ge::planAngle(ends[1][0], ends[1][1]), corner.outOf);
    // Road 2 leaves the corner, so its far end is the one its direction points to, the mirror of
    // the choice for road 1.
    corner.picks[1] = secondAlong ? ends[1][1] : ends[1][0];
    corner.starts[1] = secondAlong ? ends[1][0] : ends[1][1];
    corner.ends[1] = corner.picks[1];
    if (!GetMaxFilletRadius(corner.pieces[0], corner.picks[0], corner.pieces[1], corner.picks[1], corner.largest))
        return false;
    // No cap is needed beyond the largest fit, and a sharp answer joins the centre lines too.
    return FilletCorner(corner, kLineRadiusMargin, std::numeric_limits<double>::max(), kLineRadiusTol, true);
}

bool FilletRoadLineArc(const ads_name one, AcGePoint3d pickOne, const ads_name two, AcGePoint3d pickTwo) {
    CornerRoads corner;
    ads_name_set(one, corner.pieces[0]);
    ads_name_set(two, corner.pieces[1]);
    AcGePoint3dArray crossings;
    // An extended line cuts the arc's full circle twice; one common point means touching and none
    // means missing, and both are refused.
    if (!RoadPub::GetInsectPt(one, two, crossings, AcDb::kExtendBoth) || crossings.length() != 2) return false;
    AcGePoint3d ends[2][2];
    bool isArc[2] = {false, false};
    AcGePoint3d centre;
    double radius = 0;
    for (int i = 0; i < 2; ++i) {
        PieceShape shape;
        if (!ReadPieceShape(corner.pieces[i], shape) || (!shape.line && !shape.arc)) return false;
        isArc[i] = shape.arc;
        if (shape.arc) {
            centre = shape.centre;
            radius = shape.radius;
        }
        ends[i][0] = shape.start;
        ends[i][1] = shape.end;
    }
    // Exactly one of each is needed. Two arcs would also have overwritten each other's centre and
    // radius above.
    if (isArc[0] == isArc[1]) return false;
    // Either piece may be the line, while index 0 stays the incoming road; these two indices keep
    // shape and role apart.
    const int lineIndex = isArc[0] ? 1 : 0;
    const int arcIndex = 1 - lineIndex;
    const double c[3] = {centre.x, centre.y, centre.z};
    double foot[3] = {0, 0, 0};
    RoadPub::Qtyd(c, corner.pieces[lineIndex], foot);
    const double toLine = centre.distanceTo(AcGePoint3d(foot[0], foot[1], foot[2]));
    if (std::fabs(toLine - radius) < kTouchingCircleTol) return false;
    // Goes to FilletCorner as a limit of its own, from which no margin is taken.
    const double cap = toLine + radius;

    // The nearest pair of ends (ties to the earlier pair) are the near ends.
    int nearEnds[2] = {1, 0};
    double nearest = std::numeric_limits<double>::max();
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            if (ends[0][a].distanceTo(ends[1][b]) < nearest) {
                nearest = ends[0][a].distanceTo(ends[1][b]);
                nearEnds[0] = a;
                nearEnds[1] = b;
            }
    AcGePoint3d nearPoint[2], farPoint[2];
    for (int i = 0; i < 2; ++i) {
        nearPoint[i] = ends[i][nearEnds[i]];
        farPoint[i] = ends[i][1 - nearEnds[i]];
    }
    // Of the two crossings, the one further along the line from its far to its near end is the
    // corner. With far end (0,0), near end (80,0) and crossings at x = 30 and 90, the products are
    // 2400 and 7200, so 90 is taken.
    const AcGeVector3d lineWay = nearPoint[lineIndex] - farPoint[lineIndex];
    const AcGePoint3d x = (crossings[0] - farPoint[lineIndex]).dotProduct(lineWay) >=
                                  (crossings[1] - farPoint[lineIndex]).dotProduct(lineWay)
                              ? crossings[0]
                              : crossings[1];

    AcGePoint3d onArc;
    const AcGePoint3d arcPick = arcIndex == 0 ? pickOne : pickTwo;
    // The picked point gives the arc test below its third point; the two ends alone do not tell
    // which part of the circle is meant.
    if (!CurvePub::GetPtOnCurve(corner.pieces[arcIndex], arcPick, onArc, 0)) return false;
    const AcGeTol onPiece(road::kSamePoint, road::kSamePoint);
    const bool onLine = AcGeLineSeg3d(ends[lineIndex][0], ends[lineIndex][1]).isOn(x, onPiece);
    const double share = lineIndex == 0 ? kLineFirstShare : kLineSecondShare;
    // When the corner lies on the line itself, the pick must be beyond it on the side to keep:
    // corner (100,0) and far end (0,0) give (85,0) for a first piece. When it lies on the
    // extension, any point on the line is on the kept side, so one near its end will do.
    corner.picks[lineIndex] = onLine ? x + share * (farPoint[lineIndex] - x)
                                     : RoadPub::GetQuarterPt(corner.pieces[lineIndex], nearPoint[lineIndex]);
    const bool onArcPiece = AcGeCircArc3d(ends[arcIndex][0], onArc, ends[arcIndex][1]).isOn(x, onPiece);
    // The same choice for the arc: from the crossing towards the far end when it lies on the
    // piece, otherwise from the near end.
    corner.picks[arcIndex] = onArcPiece ? RoadPub::GetQuarterPt(corner.pieces[arcIndex], x, farPoint[arcIndex])
                                        : RoadPub::GetQuarterPt(corner.pieces[arcIndex], nearPoint[arcIndex]);

    // Directions are tangents at the near ends, since an arc has no single direction as a line
    // has.
    if (!CurvePub::GetAngAtPt(corner.pieces[0], farPoint[0], nearPoint[0], nearPoint[0], corner.into) ||
        !CurvePub::GetAngAtPt(corner.pieces[1], nearPoint[1], farPoint[1], nearPoint[1], corner.outOf))
        return false;
    corner.starts[0] = farPoint[0];
    corner.ends[0] = nearPoint[0];
    corner.starts[1] = nearPoint[1];
    corner.ends[1] = farPoint[1];
    for (int i = 0; i < 2; ++i)
        corner.searchAt[i] = corner.picks[i];
    if (!GetMaxFilletRadius(corner.pieces[0], corner.picks[0], corner.pieces[1], corner.picks[1], corner.largest))
        return false;
    // Tolerance 0 holds the answer strictly to the limits, and a sharp answer leaves the two
    // centre pieces untouched.
    return FilletCorner(corner, kLineRadiusMargin, cap, 0, false);
}

bool FilletRoadVertex(const ads_name one, const ads_name two, AcGePoint3d vertex, double tolerance) {
    CornerRoads corner;
    ads_name_set(one, corner.pieces[0]);
    ads_name_set(two, corner.pieces[1]);
    PieceShape shapes[2];
    for (int i = 0; i < 2; ++i)
        if (!ReadPieceShape(corner.pieces[i], shapes[i]) || (!shapes[i].line && !shapes[i].arc)) return false;
    // Two lines or a line with an arc can go on; two arcs are refused.
    if (shapes[0].arc && shapes[1].arc) return false;
    double cap = std::numeric_limits<double>::max();
    // With an arc the same conditions hold as in FilletRoadLineArc: not almost touching, and two
    // crossings when extended.
    if (shapes[0].arc || shapes[1].arc) {
        const int lineIndex = shapes[0].arc ? 1 : 0;
        const PieceShape& arc = shapes[1 - lineIndex];
        const double c[3] = {arc.centre.x, arc.centre.y, arc.centre.z};
        double foot[3] = {0, 0, 0};
        RoadPub::Qtyd(c, corner.pieces[lineIndex], foot);
        const double toLine = arc.centre.distanceTo(AcGePoint3d(foot[0], foot[1], foot[2]));
        if (std::fabs(toLine - arc.radius) < kTouchingCircleTol) return false;
        AcGePoint3dArray crossings;
        if (!RoadPub::GetInsectPt(one, two, crossings, AcDb::kExtendBoth) || crossings.length() != 2) return false;
        cap = toLine + arc.radius;
    }
    // Piece 1 runs into the vertex, piece 2 out of it; either may be stored
    // the other way round.
    const AcGeTol atVertex(tolerance, tolerance);
    // If the end is not at the vertex, the start is taken to be there without a further test, so
    // the caller must pass pieces that meet at it.
    const bool oneEndsThere = shapes[0].end.isEqualTo(vertex, atVertex);
    const AcGePoint3d oneFar = oneEndsThere ? shapes[0].start : shapes[0].end;
    const AcGePoint3d oneNear = oneEndsThere ? shapes[0].end : shapes[0].start;
    const bool twoStartsThere = shapes[1].start.isEqualTo(vertex, atVertex);
    const AcGePoint3d twoNear = twoStartsThere ? shapes[1].start : shapes[1].end;
    const AcGePoint3d twoFar = twoStartsThere ? shapes[1].end : shapes[1].start;
    // Near and far are swapped between the calls so that both tangents follow the travel through
    // the vertex.
    if (!CurvePub::GetAngAtPt(corner.pieces[0], oneFar, oneNear, oneNear, corner.into) ||
        !CurvePub::GetAngAtPt(corner.pieces[1], twoNear, twoFar, twoNear, corner.outOf))
        return false;
    corner.starts[0] = oneFar;
    corner.ends[0] = oneNear;
    corner.starts[1] = twoNear;
    corner.ends[1] = twoFar;
    // Road 1's edges are looked for just before the vertex, road 2's about
    // its middle.
    {
        AcDbObjectId id;
        AcDbCurve* curve = nullptr;
        if (acdbGetObjectId(id, one) != Acad::eOk || acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk)
            return false;
        double length = 0;
        // The distance at the end point is the piece's whole length. For 50 the search point lies
        // at 49.998 when the vertex is at the end, and at 0.002 when it is at the start.
        const bool read = curve->getDistAtPoint(shapes[0].end, length) == Acad::eOk &&
                          curve->getPointAtDist(oneEndsThere ? length - kCornerBeforeVertex : kCornerBeforeVertex,
                                                corner.searchAt[0]) == Acad::eOk;
        curve->close();
        if (!read) return false;
    }
    AcGePoint3d twoStart, twoEnd;
    if (!CurvePub::GetCurvePt(corner.pieces[1], twoStart, twoEnd, corner.searchAt[1])) return false;
    // A line can be picked at its far end; an arc is picked a short way from the vertex instead.
    corner.picks[0] = shapes[0].line ? oneFar : RoadPub::GetQuarterPt(corner.pieces[0], oneNear);
    corner.picks[1] = shapes[1].line ? twoFar : RoadPub::GetQuarterPt(corner.pieces[1], twoNear);
    if (!GetMaxFilletRadius(corner.pieces[0], corner.picks[0], corner.pieces[1], corner.picks[1], corner.largest))
        return false;
    // Folded in before the margin is taken, unlike in FilletRoadLineArc: a cap of 95 leaves at
    // most 90 here, but 95 there.
    corner.largest = std::min(corner.largest, cap);
    // Switches on the circle mark during the question and the copying of road information to the
    // new arc.
    corner.atVertex = true;
    corner.vertex = vertex;
    return FilletCorner(corner, kVertexRadiusMargin, std::numeric_limits<double>::max(), 0, false);
}


} // namespace planworks
