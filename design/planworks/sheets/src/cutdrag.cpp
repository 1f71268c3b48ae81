// Dragging sheet cut lines along the road (cutdrag.h).
#include "planworks/sheets/cutdrag.h"

#include "commonkit/strtools.h"

#include "gi/acgi.h"
#include "ge/getol.h"
#include "ge/point2d.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace planworks {
namespace {

constexpr const wchar_t* kCutDragLayer = L"AXIS";
constexpr Adesk::UInt16 kCutDragColour = 2;
// A cursor this close to the last accepted one is no movement.
constexpr AcGeTol kCutDragSameCursor(0.001, AcGeTol::kDefaultEqualVector);
// Neighbouring cuts closer than this in stake are one cut.
constexpr double kCutDragMergeStakes = 1.0;

} // namespace

CCTXEnt::~CCTXEnt() = default;

// Draws one tick per cut from its centre point. Adding a quarter turn to the road angle puts the
// tick across the road: at angle 0 with half length 5 it runs from y - 5 to y + 5. Each tick is a
// temporary polyline that never enters the database, so it carries its own layer and colour.
bool CCTXEnt::worldDraw(AcGiWorldDraw* mode) {
    if (mode == nullptr) return true;
    for (const CutStk& cut : m_cuts) {
        const double a = cut.m_dAngle + std::numbers::pi / 2;
        const AcGeVector3d v(m_dHalfLength * std::cos(a), m_dHalfLength * std::sin(a), 0);
        const AcGePoint3d from = cut.m_ptPos - v, to = cut.m_ptPos + v;
        AcDbPolyline tick;
        tick.setLayer(kCutDragLayer);
        tick.setColorIndex(kCutDragColour);
        tick.addVertexAt(0, AcGePoint2d(from.x, from.y));
        tick.addVertexAt(1, AcGePoint2d(to.x, to.y));
        mode->geometry().pline(tick, 0, 1);
    }
    AcDbPolyline::worldDraw(mode);
    return true;
}

Acad::ErrorStatus CCTXEnt::getStartParam(double& param) const {
    param = 0;
    return Acad::eOk;
}

Acad::ErrorStatus CCTXEnt::getSpline(AcDbSpline*& /*spline*/) const {
    return Acad::eNotApplicable;
}

CCTXJig::CCTXJig() = default;

// The jig owns the preview entity: it is never appended to the drawing, so it is deleted here.
CCTXJig::~CCTXJig() {
    delete m_pEnt;
}

bool CCTXJig::SetMarkLength(double halfLength) {
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (!(halfLength > 0)) return false;
    m_dHalfLength = halfLength;
    return true;
}

// This bound stops only cut 0 when it moves back; the end stake likewise stops only the last cut
// when it moves forward.
void CCTXJig::SetStartStake(double stake) {
    m_dLower = stake;
}

void CCTXJig::SetEndStake(double stake) {
    m_dUpper = stake;
}

// The drag uses the road both ways: sampler turns the cursor into a stake, and Apply turns a stake
// back into a point and an angle.
bool CCTXJig::SetRoad(const AcDbObjectIdArray& pieces) {
    return m_road.Set(pieces, false);
}

// The cuts are copied, but only the pointer to the segments is kept. That vector must outlive the
// drag, and Apply edits it in place. A null pointer is accepted and leaves only the two end stakes
// as limits.
bool CCTXJig::SetCutStakes(const std::vector<CutStk>& cuts, std::vector<StakeSeg>* segments) {
    if (cuts.empty()) return false;
    m_cuts = cuts;
    m_segments = segments;
    return true;
}

// Indices are checked against the current cuts, so SetCutStakes has to come first. One bad index
// refuses the whole list and keeps the previous selection.
bool CCTXJig::SetSelection(const std::vector<int>& selection) {
    if (selection.empty()) return false;
    for (const int i : selection)
        if (i < 0 || static_cast<size_t>(i) >= m_cuts.size()) return false;
    m_selection = selection;
    return true;
}

// Returns null for an index outside the cuts, which lets MoveSelected ask for the neighbour at i -
// 1 or i + 1 without its own check.
StakeSeg* CCTXJig::SegmentOf(int cut) const {
    if (m_segments == nullptr || cut < 0 || static_cast<size_t>(cut) >= m_cuts.size()) return nullptr;
    const int seg = m_cuts[static_cast<size_t>(cut)].m_nSeg;
    if (seg < 0 || static_cast<size_t>(seg) >= m_segments->size()) return nullptr;
    return &(*m_segments)[static_cast<size_t>(seg)];
}

// Runs the drag. On each cursor move sampler shifts m_cuts through MoveSelected, then update
// copies the moved cuts into the preview. Ascending order matters because MoveSelected takes
// front() and back() as the lowest and highest selected cut.
bool CCTXJig::DragCuts() {
    if (m_selection.empty()) return false;
    // A plain exchange sort; equal indices stay.
    for (size_t i = 0; i < m_selection.size(); ++i)
        for (size_t j = i + 1; j < m_selection.size(); ++j)
            if (m_selection[j] < m_selection[i]) std::swap(m_selection[i], m_selection[j]);
    delete m_pEnt;
    m_pEnt = new CCTXEnt;
    m_pEnt->m_dHalfLength = m_dHalfLength;
    m_pEnt->setLayer(kCutDragLayer);
    m_pEnt->setColorIndex(kCutDragColour);
    // Preview cut i belongs to m_selection[i]; update and GetCutStakes rely on this pairing by
    // position.
    for (const int i : m_selection)
        if (static_cast<size_t>(i) < m_cuts.size()) m_pEnt->m_cuts.push_back(m_cuts[static_cast<size_t>(i)]);
    const CutStk& first = m_cuts[static_cast<size_t>(m_selection.front())];
    m_dRefStake = first.m_dStake;
    m_ptBase = first.m_ptPos;
    setDispPromptText(L"");
    return drag() == kNormal;
}

AcEdJig::DragStatus CCTXJig::sampler() {
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point, m_ptBase);
    if (status != kNormal) return status; // no point: nothing moves
    // Reporting no change for a resting cursor spares a needless redraw.
    if (m_hasLast && point.isEqualTo(m_ptLast, kCutDragSameCursor)) return kNoChange;
    m_ptLast = point;
    m_hasLast = true;
    double stake = 0;
    // The move is the cursor's stake less that of the lowest selected cut, which Apply renews
    // after each step. From 100 with the cursor at 130 the move is 30; if a limit cuts it to 20,
    // the next move is measured from 120. A point without a stake moves nothing.
    if (m_road.Pt_GetZh(point, stake)) MoveSelected(stake - m_dRefStake);
    return status;
}

bool CCTXJig::update() {
    if (m_pEnt == nullptr) return true;
    for (size_t i = 0; i < m_pEnt->m_cuts.size() && i < m_selection.size(); ++i) {
        const int cut = m_selection[i];
        if (cut >= 0 && static_cast<size_t>(cut) < m_cuts.size()) m_pEnt->m_cuts[i] = m_cuts[static_cast<size_t>(cut)];
    }
    return true;
}

AcDbEntity* CCTXJig::entity() const {
    return m_pEnt;
}

// Takes a signed delta that MoveSelected has already limited. The cut and its own end of the
// segment move together, so the two stay in step.
void CCTXJig::Apply(int cut, double delta) {
    CutStk& c = m_cuts[static_cast<size_t>(cut)];
    c.m_dStake += delta;
    if (StakeSeg* seg = SegmentOf(cut)) (c.m_bStart ? seg->start : seg->end) += delta;
    AcGePoint3d at;
    AcDbObjectId piece;
    // When the road gives no point or angle for the new stake, the old value is kept.
    if (m_road.Zh_GetPt(c.m_dStake, at, piece)) c.m_ptPos = at;
    double angle = 0;
    if (m_road.GetRoadAng(c.m_dStake, angle)) c.m_dAngle = angle;
    if (cut == m_selection.front()) {
        m_ptBase = c.m_ptPos;
        m_dRefStake = c.m_dStake;
    }
}

// Shortens the move until no limit is crossed, then shifts all selected cuts by that one amount,
// so their spacing is kept.
void CCTXJig::MoveSelected(double d) {
    if (m_selection.empty() || m_cuts.empty()) return;
    const int count = static_cast<int>(m_cuts.size());
    const int firstSel = m_selection.front();
    const int lastSel = m_selection.back();
    const auto stake = [&](int i) { return m_cuts[static_cast<size_t>(i)].m_dStake; };
    const auto limit = [&](double& move, double room) { move = std::min(move, std::fabs(room)); };
    if (d > 0) {
        int k = lastSel;
        if (k == count - 1) {
            limit(d, m_dUpper - stake(k));
            --k;
        }
        // A start cut may go forward to the end of its own segment, an end cut to the end of the
        // next cut's segment. A start cut at 200 in a segment ending at 500 turns a move of 400
        // into 300. Unselected cuts lying between the selected ones limit the move too.
        for (int i = k; i >= firstSel; --i) {
            const CutStk& c = m_cuts[static_cast<size_t>(i)];
            const StakeSeg* seg = SegmentOf(c.m_bStart ? i : i + 1);
            if (seg != nullptr) limit(d, seg->end - c.m_dStake);
        }
        for (auto it = m_selection.rbegin(); it != m_selection.rend(); ++it)
            Apply(*it, d);
    } else {
        d = std::fabs(d);
        int k = firstSel;
        if (k == 0) {
            limit(d, stake(0) - m_dLower);
            k = 1;
        }
        // Going back, an end cut may use up the length of its own segment, and a start cut may go
        // back to the start of the previous cut's segment.
        for (int i = k; i <= lastSel; ++i) {
            const CutStk& c = m_cuts[static_cast<size_t>(i)];
            if (!c.m_bStart) {
                if (const StakeSeg* seg = SegmentOf(i)) limit(d, seg->end - seg->start);
            } else if (const StakeSeg* seg = SegmentOf(i - 1)) {
                limit(d, c.m_dStake - seg->start);
            }
        }
        for (const int i : m_selection)
            Apply(i, -d);
    }
}

bool CCTXJig::GetCutStakes(std::vector<CutStk>& out) const {
    if (m_pEnt == nullptr) return false;
    out = m_cuts;
    for (size_t i = 0; i < m_selection.size() && i < m_pEnt->m_cuts.size(); ++i) {
        const int cut = m_selection[i];
        if (cut >= 0 && static_cast<size_t>(cut) < out.size()) out[static_cast<size_t>(cut)] = m_pEnt->m_cuts[i];
    }
    // Of two merged neighbours the earlier is erased and the later stays: 100.0 and 100.4 leave
    // 100.4. Testing i + 1 < size() avoids the unsigned wrap that size() - 1 would give on an
    // empty list.
    for (size_t i = 0; i + 1 < out.size(); ++i)
        if (KV::IsDoubleEQ(out[i].m_dStake, out[i + 1].m_dStake, kCutDragMergeStakes))
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

} // namespace planworks
