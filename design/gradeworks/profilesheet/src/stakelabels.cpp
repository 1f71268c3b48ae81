// Where the labels of a segment's stakes stand in its per-stake rows, and
// the drawing of such a row's labels on their sides.
//
// An upright label takes its text height across the row. Two stakes closer
// than two labels need cannot both keep their labels on the usual side
// (left of the line): the right one's goes right of its line. Where even
// that leaves no room (three stakes within a few metres), the least
// important stake is left out of the rows, as designers leave out a round
// stake beside a feature stake.
#include "bandrow.h"

#include "roadcore/frame/drawsettings.h"

#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace gradeworks {

namespace {

// What a plan costs: a label moved to the right of its line, and a stake
// left out by its importance. A stake is left out only where no moving
// makes room.
constexpr double kMovedCost = 1;
constexpr double kOrdinaryOutCost = 1e3;
constexpr double kSegmentEndOutCost = 5e3;
constexpr double kFeatureOutCost = 1e4;
constexpr double kRoadEndOutCost = 1e9;

// The room of the labels across a row, in drawing units.
struct LabelRoom {
    double width = 0;  // a label's (its text height)
    double main = 0;   // from the stake to its main label
    double second = 0; // from the stake to a second label on the other side
    double gap = 0;    // between the main and the second label on one side
    double clear = 0;  // from a label to another stake's line or label
    double inset = 0;  // left of the first stake
    double end = 0;    // right of the last stake
};

LabelRoom RoomOf(const CZdmDraw& job, double textOffset) {
    LabelRoom room;
    const double k = job.m_dScale;
    const bool lines = job.m_Table.m_bBandVLines != 0;
    room.width = job.m_dTextHeight;
    room.main = lines ? textOffset * k : 0;
    room.second = lines ? textOffset * k : 2 * textOffset * k;
    room.gap = textOffset * k;
    room.clear = kBandTextClearMm * k;
    room.inset = kBandInsetMm * k;
    return room;
}

// The room stake labels need between two lines d apart: the left stake's
// label facing right, the right stake's facing left.
bool Fits(const LabelRoom& room, double d, bool leftFacing, bool rightFacing) {
    if (!leftFacing && !rightFacing) return true;
    const double one = room.main + room.width;
    const double need = (leftFacing ? one : 0) + (rightFacing ? one : 0) + room.clear;
    return d - need >= 0;
}

// The least costly sides for labels at xs (ascending): the first and last
// stakes keep their lines (a segment's ends) and may lose only their
// labels, the others are left out with their lines; at most `room.end`
// right of the last stake, at most `room.inset` left of the first.
std::vector<LabelSide> PlanSides(const std::vector<double>& xs, const std::vector<double>& outCost,
                                 const LabelRoom& room) {
    const size_t n = xs.size();
    std::vector<LabelSide> sides(n, LabelSide::Left);
    if (n == 0) return sides;
    // States of a stake with its line: 0 no label, 1 left, 2 right.
    constexpr int kStates = 3;
    const LabelSide side[kStates] = {LabelSide::Out, LabelSide::Left, LabelSide::Right};
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const auto own = [&](size_t i, int s) {
        const bool end = i == 0 || i + 1 == n;
        if (s == 0) return end ? outCost[i] : kNever;
        if (s == 2 && i + 1 == n && !Fits(room, room.end, true, false)) return kNever;
        if (s == 1 && i == 0 && !Fits(room, room.inset, false, true)) return kNever;
        return s == 2 ? kMovedCost : 0.0;
    };
    std::vector<double> best(n * kStates, kNever);
    std::vector<size_t> fromStake(n * kStates, 0);
    std::vector<int> fromState(n * kStates, 0);
    for (int s = 0; s < kStates; ++s)
        best[s] = own(0, s);
    for (size_t i = 1; i < n; ++i) {
        for (int s = 0; s < kStates; ++s) {
            const double mine = own(i, s);
            if (mine == kNever) continue;
            // From the stake j before it with its line, those between left out.
            double between = 0;
            for (size_t j = i; j-- > 0;) {
                for (int t = 0; t < kStates; ++t) {
                    const double before = best[j * kStates + t];
                    if (before == kNever || !Fits(room, xs[i] - xs[j], t == 2, s == 1)) continue;
                    const double total = before + between + mine;
                    if (total < best[i * kStates + s]) {
                        best[i * kStates + s] = total;
                        fromStake[i * kStates + s] = j;
                        fromState[i * kStates + s] = t;
                    }
                }
                if (j == 0) break;
                between += outCost[j];
                if (between >= kRoadEndOutCost) break;
            }
        }
    }
    int s = 0;
    for (int t = 1; t < kStates; ++t)
        if (best[(n - 1) * kStates + t] < best[(n - 1) * kStates + s]) s = t;
    std::fill(sides.begin(), sides.end(), LabelSide::Out);
    if (best[(n - 1) * kStates + s] == kNever) return std::vector<LabelSide>(n, LabelSide::Left);
    for (size_t i = n - 1;;) {
        sides[i] = side[s];
        if (i == 0) break;
        const size_t j = fromStake[i * kStates + s];
        s = fromState[i * kStates + s];
        i = j;
    }
    return sides;
}

// A label's upright box [from, from + width] across the row.
struct Slot {
    double from = 0;
    bool placed = false;
};

} // namespace

LabelSide StakeLabelSides::SideOf(double stake) const {
    const double eps = DL::GetDoublePrec(-1);
    const auto at = std::lower_bound(stakes.begin(), stakes.end(), stake - eps);
    if (at == stakes.end() || std::fabs(*at - stake) > eps) return LabelSide::Left;
    return sides[static_cast<size_t>(at - stakes.begin())];
}

bool CZdmDraw::IsFeatureStake(double stake) const {
    const double eps = DL::GetDoublePrec(-1);
    const auto near = [&](double s) { return std::fabs(s - stake) <= eps; };
    for (const SQXSjBg& point : m_arrGradePoints)
        if (near(point.dStake) || (point.bHasCurve && (near(point.dCurveStart) || near(point.dCurveEnd)))) return true;
    for (INT_PTR i = 0; i < m_arrCurves.GetSize(); ++i) {
        const HhQx::CQxData& curve = m_arrCurves[i];
        double k = curve.dStartStk;
        if (near(k)) return true;
        for (INT_PTR e = 0; e < curve.m_qxdyArr.GetSize(); ++e) {
            const HhQx::CQxdy& element = curve.m_qxdyArr[e];
            if (element.nType == 1 && near(k + element.L / 2)) return true;
            k += element.L;
            if (near(k)) return true;
        }
    }
    return std::any_of(m_arrCrossStakes.begin(), m_arrCrossStakes.end(), near);
}

StakeLabelSides CZdmDraw::PlanStakeLabels(const std::vector<double>& stakes) const {
    StakeLabelSides plan;
    const double eps = DL::GetDoublePrec(-1);
    // A stake listed twice is planned once.
    for (double s : stakes)
        if (plan.stakes.empty() || s - plan.stakes.back() > eps) plan.stakes.push_back(s);
    if (plan.stakes.empty()) return plan;
    std::vector<double> xs;
    std::vector<double> outCost;
    const std::vector<double>& unique = plan.stakes;
    for (size_t i = 0; i < unique.size(); ++i) {
        const double s = unique[i];
        xs.push_back((s - unique.front()) * m_dHFactor);
        double cost = kOrdinaryOutCost;
        if (i == 0 || i + 1 == unique.size()) cost = kSegmentEndOutCost;
        if (IsFeatureStake(s)) cost = kFeatureOutCost;
        if (std::fabs(s - m_dStartStake) <= eps || std::fabs(s - m_dEndStake) <= eps) cost = kRoadEndOutCost;
        outCost.push_back(cost);
    }
    LabelRoom room = RoomOf(*this, kBandTextOffsetMm);
    room.end = BandEndRoom(unique.back());
    plan.sides = PlanSides(xs, outCost, room);
    return plan;
}

double CZdmDraw::BandEndRoom(double lastStake) const {
    return lastStake < m_dEndStake - DL::GetDoublePrec(-1) ? kBandInsetMm * m_dScale : 0.0;
}

double CZdmDraw::BandEndReach(double lastStake) const {
    if (m_labelSides.stakes.empty() || m_labelSides.SideOf(lastStake) != LabelSide::Right) return 0;
    const double eps = DL::GetDoublePrec(-1);
    return std::fabs(m_labelSides.stakes.back() - lastStake) <= eps ? BandEndRoom(lastStake) : 0.0;
}

void BandPen::RowLabels(const BandRowGeometry& row, double sn, const std::vector<RowLabel>& labels,
                        double textOffset, bool lineFirst) const {
    if (labels.empty()) return;
    // Right of the last stake only where the segment's plan put its main
    // label there (the rows reach on by as much).
    LabelRoom room = RoomOf(m_job, textOffset);
    room.end = m_job.BandEndReach(sn);
    const bool lines = m_job.m_Table.m_bBandVLines != 0;
    StakeLabelSides own;
    const StakeLabelSides* plan = &m_job.m_labelSides;
    if (plan->stakes.empty()) {
        for (const RowLabel& label : labels)
            own.stakes.push_back(label.stake);
        own = m_job.PlanStakeLabels(own.stakes);
        plan = &own;
    }
    const double eps = DL::GetDoublePrec(-1);
    const double first = plan->stakes.empty() ? row.s0 : plan->stakes.front();
    const double last = plan->stakes.empty() ? sn : plan->stakes.back();

    // The stakes with their lines, and what their labels take of the room
    // on each side: the main labels first, the second ones as they come.
    struct Kept {
        double x = 0;
        LabelSide side = LabelSide::Left;
        bool labelled = false;
        double left = 0;  // taken left of the line
        double right = 0; // taken right of it
    };
    std::vector<Kept> kept;
    std::vector<int> keptOf(labels.size(), -1);
    for (size_t i = 0; i < labels.size(); ++i) {
        const double s = labels[i].stake;
        // A stake listed twice is labelled once.
        if (!kept.empty() && std::fabs(row.X(s) - kept.back().x) <= eps * row.kx) continue;
        const LabelSide side = plan->SideOf(s);
        const bool end = std::fabs(s - first) <= eps || std::fabs(s - last) <= eps;
        if (side == LabelSide::Out && !end) continue;
        Kept k;
        k.x = row.X(s);
        k.side = side;
        k.labelled = side != LabelSide::Out;
        if (side == LabelSide::Left) k.left = room.main + room.width;
        if (side == LabelSide::Right) k.right = room.main + room.width;
        keptOf[i] = static_cast<int>(kept.size());
        kept.push_back(k);
    }
    // The room between a kept stake and its neighbour on a side: to the
    // neighbour's line less what its labels take, else to the row's ends.
    const double leftEnd = row.X(row.s0) - room.inset;
    const double rightEnd = row.X(sn) + room.end;
    const auto roomLeft = [&](size_t k) {
        const double wall = k == 0 ? leftEnd : kept[k - 1].x + kept[k - 1].right + room.clear;
        return kept[k].x - wall;
    };
    const auto roomRight = [&](size_t k) {
        const double wall = k + 1 == kept.size() ? rightEnd : kept[k + 1].x - kept[k + 1].left - room.clear;
        return wall - kept[k].x;
    };
    std::vector<Slot> second(labels.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        if (keptOf[i] < 0 || labels[i].second.IsEmpty()) continue;
        const size_t k = static_cast<size_t>(keptOf[i]);
        Kept& me = kept[k];
        if (!me.labelled) continue;
        const bool mainLeft = me.side == LabelSide::Left;
        // The other side first, then beyond the main label.
        const double across = room.second + room.width;
        const double beyond = room.main + 2 * room.width + room.gap;
        if (mainLeft && roomRight(k) - across >= 0) {
            second[i] = {me.x + room.second, true};
            me.right = across;
        } else if (!mainLeft && roomLeft(k) - across >= 0) {
            second[i] = {me.x - room.second - room.width, true};
            me.left = across;
        } else if (mainLeft && roomLeft(k) - beyond >= 0) {
            second[i] = {me.x - beyond, true};
            me.left = beyond;
        } else if (!mainLeft && roomRight(k) - beyond >= 0) {
            second[i] = {me.x + room.main + room.width + room.gap, true};
            me.right = beyond;
        }
    }

    // A label longer than its row is high is drawn narrower.
    const double length = row.height - 2 * room.clear;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (keptOf[i] < 0) continue;
        const Kept& me = kept[static_cast<size_t>(keptOf[i])];
        const double s = labels[i].stake;
        if (lines && lineFirst) Line(row.TopAt(s), row.BottomAt(s));
        if (me.labelled) {
            // A main label reads upwards with its base on the side of the
            // line it stands on; its box runs from its point towards -x.
            const double right = me.side == LabelSide::Left ? me.x - room.main : me.x + room.main + room.width;
            NarrowTextTo(Text(labels[i].main, AcGePoint3d(right, row.Middle(), 0), DL::kBottomCenter,
                              std::numbers::pi / 2),
                         length);
            if (second[i].placed)
                NarrowTextTo(Text(labels[i].second, AcGePoint3d(second[i].from, row.Middle(), 0), DL::kTopCenter,
                                  std::numbers::pi / 2),
                             length);
        }
        if (lines && !lineFirst) Line(row.TopAt(s), row.BottomAt(s));
    }
}

} // namespace gradeworks
