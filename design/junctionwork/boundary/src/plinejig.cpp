// The polyline drawing jig. The loop asks for the next point in the current
// mode and acts on the answer: a pick (or other input) commits the rubber
// band's segment, a keyword runs its option, Enter ends the polyline. The
// sampler keeps the rubber band's moving vertex and its bulge up to date.
#include "junctionwork/boundary/plinejig.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/vector2d.h"
#include "ge/planpoint.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>

namespace junctionwork {
namespace {

// Two polylines carry the drawing: the committed one lives in the database under m_idPline and is
// opened only for each read or change, while m_pRubber belongs to the jig. The rubber band's
// vertex 0 repeats the last committed point, and vertex 1, present while m_nMoving is 1, is where
// the segment being drawn would end. Draw registers the prompt and keywords for the current mode
// and then drags; the sampler works out the segment, and CommitSegment copies it into the
// committed polyline. m_bArcMode, m_nArcState and the flags set by the options choose the prompt,
// the keywords and the arc geometry together, so a new state has to be handled in all three. A
// bulge is tan(θ/4) of the included angle θ, positive counter-clockwise, and is stored on the
// vertex where its segment begins.
constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
// A cursor this close to the fixed point (in x and in y) gives no segment.
constexpr double kSameCursor = 0.00001;
// A tangent or three-point arc that turns by less than this is a line: no
// valid arc segment.
constexpr double kNoTurn = 0.0001;
// ... and one that turns back within this of a half turn has no circle.
constexpr double kHalfTurn = 0.001;

// The order of the words matters: a keyword comes back from the drag as a position in this list,
// and Draw turns it back into the word that the option methods compare.
constexpr const wchar_t* kLineKeywords = L"Arc Close Halfwidth Length Undo Width";
// Indexed by m_nArcState, so the entries must stay in the order of the state values. A state
// without options has an empty list.
constexpr const wchar_t* kArcKeywords[] = {L"Angle CEnter CLose Direction Halfwidth Line Radius Second Undo Width",
                                           L"CEnter Radius",
                                           L"Angle Length",
                                           L"",
                                           L"Angle",
                                           L""};

double Normalised(double angle) {
    // fmod keeps the sign of its argument, so a negative remainder is lifted by a full turn: -π/2
    // becomes 3π/2.
    angle = std::fmod(angle, kTwoPi);
    return angle < 0 ? angle + kTwoPi : angle;
}

double Direction(const AcGePoint2d& from, const AcGePoint2d& to) {
    return Normalised(std::atan2(to.y - from.y, to.x - from.x));
}

AcGePoint2d Polar(const AcGePoint2d& from, double angle, double length) {
    return AcGePoint2d(from.x + length * std::cos(angle), from.y + length * std::sin(angle));
}

// The n-th word (from 1) of a keyword list, "" when there is none.
std::wstring KeywordAt(const wchar_t* list, int n) {
    std::wstring words = list;
    size_t pos = 0;
    for (int i = 1;; ++i) {
        while (pos < words.size() && words[pos] == L' ')
            ++pos;
        // Reached when the list has fewer than n words, and at once for an empty list.
        if (pos >= words.size()) return L"";
        size_t end = words.find(L' ', pos);
        if (end == std::wstring::npos) end = words.size();
        if (i == n) return words.substr(pos, end - pos);
        pos = end;
    }
}

// The line of the command line being typed on: what follows the last line
// break of the command line text.
std::wstring CurrentCommandLine() {
    std::wstring all = acedCommandLineText();
    const size_t brk = all.find_last_of(L'\n');
    return brk == std::wstring::npos ? all : all.substr(brk + 1);
}

} // namespace

ARXPline::ARXPline() = default;

// The rubber band is never added to the database here, so the jig has to free it.
ARXPline::~ARXPline() {
    delete m_pRubber;
}

bool ARXPline::update() {
    return false;
}

AcDbEntity* ARXPline::entity() const {
    return m_pRubber;
}

// On success the polyline is open for write and the caller must close it, or the next open of the
// same object fails. On failure the pointer is null and the error code has been printed.
bool ARXPline::OpenCommitted(AcDbPolyline*& pline) {
    pline = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(pline, m_idPline, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutPrintf(L"\nOpen entity error:%d", static_cast<int>(es));
        pline = nullptr;
        return false;
    }
    return true;
}

// Direction in which the last committed segment arrives at its end: the chord's direction plus
// half the included angle, which is 2·atan(bulge). A half circle from (0,0) to (10,0) with bulge 1
// gives 0 + π/2, heading straight up. With a single vertex, or when the polyline can't be opened,
// the result is 0, along the x axis.
double ARXPline::EndTangent() const {
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_idPline, AcDb::kForRead) != Acad::eOk) return 0;
    double g = 0;
    const unsigned n = pline->numVerts();
    if (n >= 2) {
        AcGePoint2d a, b;
        double bulge = 0;
        pline->getPointAt(n - 2, a);
        pline->getPointAt(n - 1, b);
        pline->getBulgeAt(n - 2, bulge);
        g = Normalised(Direction(a, b) + 2 * std::atan(bulge));
    }
    pline->close();
    return g;
}

// True when both included angle and radius are known, in whichever order they were given, so that
// only the chord's direction is left to ask. Only then does the drag accept typed text, and Enter
// takes a default instead of ending the polyline.
bool ARXPline::TypedChordState() const {
    return m_bArcMode && ((m_nArcState == kAngle && m_bRadius) || (m_nArcState == kRadius && m_bAngleGiven));
}

// Used both to register the keywords and to decode the answer. Both calls must see the same mode
// and state, so Draw decodes before it runs an option.
const wchar_t* ARXPline::CurrentKeywords() const {
    return m_bArcMode ? kArcKeywords[m_nArcState] : kLineKeywords;
}

void ARXPline::SetModePrompt() {
    setKeywordList(CurrentKeywords());
    if (!m_bArcMode) {
        setDispPrompt(L"\n 指定下一个点或 [圆弧(A)/闭合(C)/半宽(H)/长度(L)/放弃(U)/宽度(W)]:");
        return;
    }
    // Shown as the default chord direction in whole degrees; Enter uses the unrounded tangent.
    const double chordDegrees = EndTangent() * 180.0 / kPi;
    switch (m_nArcState) {
    case kTangent:
        setDispPrompt(L"\n指定圆弧的端点或[角度(A)/圆心(CE)/闭合(C)/方向(D)/半宽(H)/直线(L)/半径(R)/第二个点(S)/"
                      L"放弃(U)/宽度(W)]:");
        break;
    case kAngle:
        if (m_bRadius)
            setDispPrompt(L"\n指定圆弧的弦方向 <%.0f>:", chordDegrees);
        else if (m_bCentre)
            setDispPrompt(L"\n指定圆弧的圆心:");
        else
            setDispPrompt(L"\n指定圆弧的端点或 [圆心(CE)/半径(R)]:");
        break;
    case kCentre:
        if (m_bAngleGiven)
            setDispPrompt(L"\n指定包含角:");
        else if (m_bLength)
            setDispPrompt(L"\n指定圆弧的弦长度:");
        else
            setDispPrompt(L"\n指定圆弧的端点或 [角度(A)/长度(L)]:");
        break;
    case kDirection:
        setDispPromptText(L"");
        break;
    case kRadius:
        if (m_bAngleGiven)
            setDispPrompt(L"\n指定圆弧的弦方向 <%.0f>:", chordDegrees);
        else
            setDispPrompt(L"\n指定圆弧的端点或 [角度(A)]:");
        break;
    case kSecond:
        setDispPrompt(L"\n指定圆弧的端点:");
        break;
    default:
        break;
    }
}

AcEdJig::DragStatus ARXPline::sampler() {
    // After Angle and then CEnter the cursor stands for the arc's centre, not its end, so the
    // point is acquired without a base point.
    const bool centreAsked = m_bArcMode && m_nArcState == kAngle && m_bCentre && !m_bRadius;
    setSpecialCursorType(!m_bArcMode || centreAsked ? kCrosshair : kRubberBand);
    // Accepting a null response lets Enter reach Draw as kNull, which ends the polyline or takes
    // the default chord direction.
    int controls = kNullResponseAccepted | kDontUpdateLastPoint | kAccept3dCoordinates;
    if (TypedChordState()) controls |= kAcceptOtherInputString;
    setUserInputControls(static_cast<UserInputControls>(controls));

    AcGePoint3d point = m_LastPoint;
    const DragStatus status = centreAsked ? acquirePoint(point) : acquirePoint(point, m_BasePoint);
    if (status >= kKW1) return status;
    if (status == kNoChange) return kNoChange;
    if (status != kNormal) return status;
    // An unmoved cursor needs no new segment, except on the first sample of a drag: Draw clears
    // m_bHaveSample after each drag because the mode or the fixed vertex may have changed while
    // the cursor stood still.
    if (m_bHaveSample && point == m_LastPoint) return kNoChange;
    m_LastPoint = point;
    m_bHaveSample = true;
    return SampleSegment(point) ? kNormal : kNoChange;
}

// Takes the band back to its fixed vertex; vertex 0 is never removed here.
void ARXPline::DropMovingVertex() {
    if (m_nMoving == 1 && m_pRubber->numVerts() > 1) m_pRubber->removeVertexAt(m_pRubber->numVerts() - 1);
    m_nMoving = 0;
}

// Rebuilds the moving vertex for each sample instead of editing it. It is dropped before the
// distance test, so a cursor on the fixed point leaves no moving vertex and a pick there commits
// nothing.
bool ARXPline::SampleSegment(const AcGePoint3d& cursor) {
    DropMovingVertex();
    AcGePoint2d fixed;
    m_pRubber->getPointAt(0, fixed);
    const AcGePoint2d c = ge::to2d(cursor);
    if (std::fabs(c.x - fixed.x) < kSameCursor && std::fabs(c.y - fixed.y) < kSameCursor) return false;
    double bulge = 0;
    AcGePoint2d end = c;
    // Reset for each segment, since ArcSegment works out validity only for the tangent, direction
    // and second-point arcs.
    m_bValid = true;
    if (m_bArcMode) ArcSegment(fixed, c, bulge, end);
    // The widths and bulge given to the new vertex belong to the segment that will start there.
    // The segment being drawn takes its widths from vertex 0, and its bulge is set on vertex 0
    // next; in line mode that is 0, which clears an earlier arc.
    m_pRubber->addVertexAt(1, end, m_dNewBulge, m_dStartWidth, m_dEndWidth);
    m_pRubber->setBulgeAt(0, bulge);
    m_nMoving = 1;
    return true;
}

// Works out the bulge of the arc from f, and its end. The end is the cursor unless a given radius,
// centre or angle fixes the end elsewhere; the cursor then supplies only a direction, a length or
// the centre.
void ARXPline::ArcSegment(const AcGePoint2d& f, const AcGePoint2d& c, double& bulge, AcGePoint2d& end) {
    end = c;
    switch (m_nArcState) {
    case kTangent:
    case kDirection: {
        const double g = m_nArcState == kDirection ? m_dDirection : EndTangent();
        // The angle between tangent and chord is half the included angle, so the bulge is
        // tan(delta/2). A chord 45 degrees left of the tangent gives tan(22.5°) = 0.414, a quarter
        // circle. The loops fold delta into -π..π so that its sign tells left from right: chord
        // 10° and tangent 350° give -340°, folded to 20°.
        double delta = Direction(f, c) - g;
        while (delta > kPi)
            delta -= kTwoPi;
        while (delta <= -kPi)
            delta += kTwoPi;
        // Near a half turn tan(delta/2) grows without bound. An invalid arc is still put on the
        // rubber band, but Draw refuses to commit it.
        m_bValid = !(std::fabs(delta) < kNoTurn || std::fabs(kPi - std::fabs(delta)) < kHalfTurn);
        bulge = std::tan(delta / 2);
        break;
    }
    case kAngle:
        bulge = m_dAngleBulge;
        if (m_bCentre && !m_bRadius) {
            end = f;
            // The end is the fixed point turned about the cursor by the included angle, whose sign
            // comes from the bulge. With bulge 0.414, centre (0,0) and fixed point (10,0), it
            // lands on (0,10).
            end.rotateBy(4 * std::atan(bulge), c);
        } else if (m_bRadius) {
            // The chord of an arc is 2r·sin(θ/2), and θ/2 is 2·atan|bulge|. Radius 10 and 90
            // degrees give 14.14, laid off from the fixed point towards the cursor.
            end = Polar(f, Direction(f, c), 2 * m_dRadius * std::sin(2 * std::atan(std::fabs(bulge))));
        }
        break;
    case kCentre: {
        const AcGePoint2d m = m_ptCentre;
        const double r = m.distanceTo(f);
        const double fromM = Direction(m, f);
        if (m_bAngleGiven) {
            // The included angle is the cursor's direction from the centre, measured from the x
            // axis and not from the arc's start. A cursor straight above the centre gives 90
            // degrees, and the end lies a quarter turn on from f.
            const double angle = Direction(m, c);
            bulge = std::tan(angle / 4);
            end = Polar(m, fromM + angle, r);
        } else if (m_bLength) {
            // The cursor's distance is capped at the diameter to keep the asin argument at 1 or
            // below. Beyond it the arc stays a half circle, with bulge 1.
            const double chord = std::min(f.distanceTo(c), 2 * r);
            const double theta = 2 * std::asin(chord / (2 * r));
            bulge = std::tan(theta / 4);
            end = Polar(m, fromM + theta, r);
        } else {
            // Counter-clockwise sweep from the start to the cursor's direction. From 300° to 30°
            // the difference is -270°, lifted to 90°. The end is put on the circle at that
            // direction, however far away the cursor is.
            double theta = Direction(m, c) - fromM;
            if (theta < 0) theta += kTwoPi;
            bulge = std::tan(theta / 4);
            end = Polar(m, Direction(m, c), r);
        }
        break;
    }
    case kRadius:
        if (m_bAngleGiven) {
            bulge = m_dAngleBulge;
            end = Polar(f, Direction(f, c), 2 * m_dRadius * std::sin(2 * std::atan(std::fabs(bulge))));
        } else {
            // Here the cursor sets the chord's length as well as its direction, up to the
            // diameter. Radius 5 with the cursor 12 away ends 10 away with bulge 1; a nearer
            // cursor gives the shorter of the two arcs, counter-clockwise.
            const double chord = std::min(f.distanceTo(c), 2 * m_dRadius);
            bulge = std::tan(std::asin(chord / (2 * m_dRadius)) / 2);
            end = Polar(f, Direction(f, c), chord);
        }
        break;
    case kSecond: {
        const AcGePoint2d s = m_ptSecond;
        // Change of heading at the second point. Below π the path turns left and the arc is
        // counter-clockwise; close to 0, a full turn or π the three points lie on one line.
        const double turn = Normalised(Direction(s, c) - Direction(f, s));
        m_bValid = !(turn < kNoTurn || turn > kTwoPi - kNoTurn || std::fabs(turn - kPi) < kHalfTurn);
        const bool left = turn < kPi;
        const AcGeVector2d toF = f - s, toC = c - s;
        // The inscribed angle at the second point, 0..π.
        const double atSecond = std::atan2(std::fabs(toF.x * toC.y - toF.y * toC.x), toF.x * toC.x + toF.y * toC.y);
        // The inscribed angle subtends the arc that does not hold the second point, so the arc
        // through it is the rest of the circle. For (0,0), (5,5), (10,0) the angle is 90°, θ is
        // 180°, and the right turn makes the bulge -1.
        const double theta = kTwoPi - 2 * atSecond;
        bulge = (left ? 1 : -1) * std::tan(theta / 4);
        break;
    }
    default:
        break;
    }
}

// Copies the moving segment to the committed polyline. With no moving vertex there is nothing to
// add and the loop goes on; false means only that the polyline could not be opened.
bool ARXPline::CommitSegment() {
    if (m_nMoving != 1 || m_pRubber->numVerts() < 2) return true;
    AcDbPolyline* pline = nullptr;
    if (!OpenCommitted(pline)) return false;
    AcGePoint2d point;
    double firstBulge = 0, bulge = 0, startWidth = 0, endWidth = 0;
    m_pRubber->getBulgeAt(0, firstBulge);
    m_pRubber->getPointAt(1, point);
    m_pRubber->getBulgeAt(1, bulge);
    m_pRubber->getWidthsAt(1, startWidth, endWidth);
    const unsigned n = pline->numVerts();
    pline->addVertexAt(n, point, bulge, startWidth, endWidth);
    // The arc's bulge goes on the former last vertex, where the segment begins. n is at least 1,
    // because Draw starts the polyline with one vertex and UndoOption keeps it.
    pline->setBulgeAt(n - 1, firstBulge);
    pline->close();
    DebugPrintf(m_bArcMode ? L"\narcflag = true" : L"\narcflag = false");
    // Dropping the old fixed vertex turns the moving one into vertex 0, with its widths and bulge,
    // ready for the next segment.
    m_pRubber->removeVertexAt(0);
    m_nMoving = 0;
    // Arc options hold for one segment. The next starts as a tangent arc, while arc mode itself
    // stays on.
    m_nArcState = kTangent;
    m_bCentre = m_bRadius = m_bAngleGiven = m_bLength = false;
    m_BasePoint = AcGePoint3d(point.x, point.y, m_BasePoint.z);
    return true;
}

// Commits the arc of known radius and angle along a given chord direction, in radians. It replaces
// the vertex the cursor left, so a typed angle or the default overrides the cursor's position.
bool ARXPline::CommitAtChordAngle(double angle) {
    DropMovingVertex();
    AcGePoint2d fixed;
    m_pRubber->getPointAt(0, fixed);
    const AcGePoint2d end =
        Polar(fixed, angle, 2 * m_dRadius * std::sin(2 * std::atan(std::fabs(m_dAngleBulge))));
    m_pRubber->addVertexAt(1, end, m_dNewBulge, m_dStartWidth, m_dEndWidth);
    m_pRubber->setBulgeAt(0, m_dAngleBulge);
    m_nMoving = 1;
    return CommitSegment();
}

bool ARXPline::AskIncludedAngle() {
    double theta = 0;
    acedInitGet(RSG_NONULL | RSG_NOZERO, nullptr);
    if (acedGetAngle(nullptr, L"\n指定包含角:", &theta) != RTNORM) return false;
    // The sign is looked for in the command line's text because the angle is taken as lying within
    // one full turn. A typed -90 that arrives as 270° gives -tan(90°/4) = -0.414, a clockwise
    // quarter circle.
    const bool negative = CurrentCommandLine().find(L'-') != std::wstring::npos;
    m_dAngleBulge = negative ? -std::tan((kTwoPi - theta) / 4) : std::tan(theta / 4);
    m_pRubber->setBulgeAt(0, m_dAngleBulge);
    return true;
}

// Returns whether the loop goes on. False comes with result 1 once the polyline is closed, or 0
// when it could not be opened; a polyline with only its start point gets a message and drawing
// continues.
bool ARXPline::CloseOption(int& result) {
    AcDbPolyline* pline = nullptr;
    if (!OpenCommitted(pline)) {
        result = 0;
        return false;
    }
    if (pline->numVerts() < 2) {
        pline->close();
        acutPrintf(L"\n不能闭合.");
        return true;
    }
    pline->setClosed(true);
    pline->close();
    DropMovingVertex();
    result = 1;
    return false;
}

void ARXPline::WidthOption(bool half) {
    AcGePoint3d last = m_BasePoint;
    double from[3] = {last.x, last.y, last.z};
    double start = half ? m_dEndWidth / 2 : m_dEndWidth;
    acedInitGet(RSG_NONEG, nullptr);
    const int rc = half ? acedGetDist(from, platform::Format(L"\n指定起点半宽 <%.3f>:", start).c_str(), &start)
                        : acedGetDist(from, platform::Format(L"\n指定起点宽度 <%.3f>:", start).c_str(), &start);
    // An empty answer (RTNONE) goes on with the preset value. Any other code leaves before a width
    // has been changed.
    if (rc != RTNORM && rc != RTNONE) return;
    double end = start;
    acedInitGet(RSG_NONEG, nullptr);
    const int rc2 = acedGetDist(from, platform::Format(L"\n指定端点宽度 <%.3f>:", end).c_str(), &end);
    if (rc2 != RTNORM && rc2 != RTNONE) return;
    // Half widths are doubled only after both answers are in, since full widths are stored: 0.25
    // becomes 0.5.
    if (half) {
        start *= 2;
        end *= 2;
    }
    m_dStartWidth = start;
    m_dEndWidth = end;
    // The widths belong to the segment about to be drawn, which starts at the band's vertex 0 and
    // at the committed polyline's last vertex, so both must get them.
    m_pRubber->setWidthsAt(0, start, end);
    AcDbPolyline* pline = nullptr;
    if (OpenCommitted(pline)) {
        pline->setWidthsAt(pline->numVerts() - 1, start, end);
        pline->close();
    }
    // Later segments carry on at the end width. After 1 and 3 the next segment tapers from 1 to 3
    // and the following ones run at 3.
    m_dStartWidth = m_dEndWidth;
}

void ARXPline::UndoOption() {
    AcDbPolyline* pline = nullptr;
    if (!OpenCommitted(pline)) return;
    const unsigned n = pline->numVerts();
    // The start point is kept, so code that indexes the last vertex can count on there being one.
    if (n <= 1) {
        pline->close();
        acutPrintf(L"\n已经放弃所有线段。");
        return;
    }
    pline->removeVertexAt(n - 1);
    AcGePoint2d point;
    double bulge = 0, startWidth = 0, endWidth = 0;
    pline->getPointAt(n - 2, point);
    pline->getBulgeAt(n - 2, bulge);
    pline->getWidthsAt(n - 2, startWidth, endWidth);
    pline->close();
    // The band is rebuilt from the vertex that is now last, with its stored widths; the next
    // sample adds a moving vertex again.
    m_pRubber->reset(false, 0);
    m_pRubber->addVertexAt(0, point, bulge, startWidth, endWidth);
    m_nMoving = 0;
    m_BasePoint = AcGePoint3d(point.x, point.y, m_BasePoint.z);
}

// Extends the last straight segment by a typed length: after (0,0) to (10,0), a length of 5 adds
// (15,0). A cancelled prompt keeps the loop going; false means only that the polyline could not be
// opened.
bool ARXPline::LengthOption() {
    double length = 0;
    acedInitGet(RSG_NONEG, nullptr);
    if (acedGetDist(nullptr, L"\n指定直线的长度:", &length) != RTNORM) return true;
    AcDbPolyline* pline = nullptr;
    if (!OpenCommitted(pline)) return false;
    const unsigned n = pline->numVerts();
    double bulge = 0;
    // The test on n also keeps the unsigned n - 2 from wrapping round.
    if (n >= 2) pline->getBulgeAt(n - 2, bulge);
    if (n < 2 || bulge != 0) { // after an arc segment nothing is appended
        pline->close();
        return true;
    }
    AcGePoint2d a, b;
    pline->getPointAt(n - 2, a);
    pline->getPointAt(n - 1, b);
    const AcGePoint2d point = Polar(b, Direction(a, b), length);
    pline->addVertexAt(n, point, 0, m_dStartWidth, m_dEndWidth);
    pline->close();
    DropMovingVertex();
    m_pRubber->reset(false, 0);
    m_pRubber->addVertexAt(0, point, 0, m_dStartWidth, m_dEndWidth);
    m_BasePoint = AcGePoint3d(point.x, point.y, m_BasePoint.z);
    return true;
}

// Runs a line mode keyword and returns whether the loop goes on; result is set only when it ends.
// A word that matches nothing changes nothing, and the prompt comes up again.
bool ARXPline::LineOption(const wchar_t* option, int& result) {
    const std::wstring o = option;
    if (o == L"Arc") {
        m_bArcMode = true;
        m_nArcState = kTangent;
    } else if (o == L"Close") {
        return CloseOption(result);
    } else if (o == L"Halfwidth" || o == L"Width") {
        WidthOption(o == L"Halfwidth");
    } else if (o == L"Length") {
        if (!LengthOption()) {
            result = 0;
            return false;
        }
    } else if (o == L"Undo") {
        UndoOption();
    }
    return true;
}

// Moves the arc state on only after a prompt is answered with RTNORM. A cancelled prompt leaves
// the state alone and Draw asks the same question again.
bool ARXPline::ArcOption(const wchar_t* option, int& result) {
    const std::wstring o = option;
    ads_point p;
    switch (m_nArcState) {
    case kTangent:
        if (o == L"CLose") return CloseOption(result);
        if (o == L"Halfwidth" || o == L"Width") {
            WidthOption(o == L"Halfwidth");
        } else if (o == L"Undo") {
            UndoOption();
        } else if (o == L"Angle") {
            if (AskIncludedAngle()) m_nArcState = kAngle;
        } else if (o == L"CEnter") {
            if (acedGetPoint(nullptr, L"\n指定圆弧的圆心:", p) == RTNORM) {
                m_ptCentre.set(p[0], p[1]);
                m_nArcState = kCentre;
            }
        } else if (o == L"Direction") {
            double from[3] = {m_BasePoint.x, m_BasePoint.y, m_BasePoint.z};
            if (acedGetAngle(from, L"\n指定圆弧的起点切向:", &m_dDirection) == RTNORM) m_nArcState = kDirection;
        } else if (o == L"Line") {
            m_bArcMode = false;
            // Vertex 0 may still hold the bulge of the last arc sampled.
            m_pRubber->setBulgeAt(0, 0);
        } else if (o == L"Radius") {
            // Zero is refused because the radius is later a divisor in ArcSegment.
            acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
            if (acedGetDist(nullptr, L"\n指定圆弧的半径:", &m_dRadius) == RTNORM) m_nArcState = kRadius;
        } else if (o == L"Second") {
            if (acedGetPoint(nullptr, L"\n指定圆弧上的第二个点:", p) == RTNORM) {
                m_ptSecond.set(p[0], p[1]);
                m_nArcState = kSecond;
            }
        }
        break;
    case kAngle:
        if (o == L"CEnter") {
            m_bCentre = true;
        } else if (o == L"Radius") {
            acedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
            if (acedGetDist(nullptr, L"\n指定圆弧的半径:", &m_dRadius) == RTNORM) m_bRadius = true;
        }
        break;
    case kCentre:
        if (o == L"Angle") m_bAngleGiven = true;
        if (o == L"Length") m_bLength = true;
        break;
    case kRadius:
        // Radius and then Angle ends in the same situation as Angle and then Radius:
        // TypedChordState becomes true.
        if (o == L"Angle" && AskIncludedAngle()) m_bAngleGiven = true;
        break;
    default:
        break;
    }
    return true;
}

// Returns 1 when the polyline was closed or ended with Enter, and 0 when it was cancelled or could
// not be created or opened. After a cancel the segments already committed stay in the database
// under m_idPline.
int ARXPline::Draw() {
    ads_point start;
    if (acedGetPoint(nullptr, L"\n指定起点:", start) != RTNORM) return 0;
    const AcGePoint2d first(start[0], start[1]);
    delete m_pRubber;
    m_pRubber = new AcDbPolyline();
    m_pRubber->setColorIndex(static_cast<Adesk::UInt16>(m_nColor));
    m_pRubber->addVertexAt(0, first, 0, m_dStartWidth, m_dEndWidth);
    auto* committed = new AcDbPolyline();
    committed->addVertexAt(0, first, 0, m_dStartWidth, m_dEndWidth);
    // Once added, the polyline belongs to the database and must not be deleted here; it is freed
    // only when adding it failed.
    if (Tarvel::addToModelSpaceAndClose(committed, m_idPline) != Acad::eOk) {
        delete committed;
        m_idPline = AcDbObjectId::kNull;
        return 0;
    }
    m_BasePoint = AcGePoint3d(start[0], start[1], start[2]);
    m_LastPoint = m_BasePoint;
    acutPrintf(L"\n当前线宽为 %.3f", m_dStartWidth);

    int result = 0;
    for (;;) {
        SetModePrompt();
        const DragStatus status = drag();
        DebugPrintf(L"\nstatus = %d", static_cast<int>(status));
        m_bHaveSample = false;
        if (status >= kKW1) {
            // Keyword statuses count up from kKW1, while KeywordAt counts from 1: kKW1 + 1 in line
            // mode asks for word 2, Close.
            const std::wstring option = KeywordAt(CurrentKeywords(), status - kKW1 + 1);
            const bool goOn =
                m_bArcMode ? ArcOption(option.c_str(), result) : LineOption(option.c_str(), result);
            if (!goOn) break;
            continue;
        }
        if (status == kOther || status == kNormal) {
            if (status == kOther && TypedChordState()) {
                wchar_t typed[512] = {0};
                acedGetInput(typed, 512);
                // A typed angle by the typed rule; one that is no number is
                // refused and the drag goes on.
                double degrees = 0;
                if (!ui::TypedNumber(nullptr, typed, degrees)) continue;
                degrees = std::fabs(degrees);
                if (!CommitAtChordAngle(degrees * kPi / 180.0)) break;
                continue;
            }
            // The arc state is kept, so the same point is asked for again.
            if (!m_bValid) {
                DebugPrintf(L"\n*Valid*");
                continue;
            }
            if (!CommitSegment()) break;
            continue;
        }
        if (status == kNull) {
            if (TypedChordState()) {
                if (!CommitAtChordAngle(EndTangent())) break;
                continue;
            }
            // The segment under the cursor was never picked, so it is not committed.
            DropMovingVertex();
            result = 1;
            break;
        }
        result = 0;
        break;
    }
    AcDbPolyline* pline = nullptr;
    if (acdbOpenObject(pline, m_idPline, AcDb::kForRead) == Acad::eOk) {
        m_nVertexCount = static_cast<int>(pline->numVerts());
        pline->close();
    }
    return result;
}

} // namespace junctionwork
