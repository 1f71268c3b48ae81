// The kerb top at a stake from the sections (kerbtop.h).
#include "sawgutter/sketch/kerbtop.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"

namespace sawgutter {

namespace {

// Cross slopes are kept in per cent.
constexpr double kPerCent = 0.01;

// Both the search for a section and the kerb calculation pass over boards of other types, so a
// position mark on such a board has no effect.
bool IsCarriageway(const HDM::CBlkData& board) {
    return board.m_nType == HDM::kFastLane || board.m_nType == HDM::kSlowLane;
}

} // namespace

// Tells whether one side of a section carries the wanted position mark. The second mark counts on
// two-way boards alone, which is the same rule KerbPositionOnSide applies, so the two must be
// changed together. An empty side gives false.
bool SideHasDesignPosition(const HDM::CBlkDataArray& boards, int position) {
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const HDM::CBlkData& board = boards[i];
        if (!IsCarriageway(board)) continue;
        if (board.m_nMark1 == position) return true;
        if (board.m_bTwoWay && board.m_nMark2 == position) return true;
    }
    return false;
}

// Looks first for two neighbouring sections that share the asked stake, where the cross section
// changes abruptly, and otherwise leaves the choice to FindSesData. In that last case twoSections
// is not written, so the caller has to clear it beforehand.
bool FindSectionsAtStake(double stake, int position, const HDM::CSesDataArray& sections, HDM::CSesData& a,
                         bool& twoSections, HDM::CSesData& b) {
    // With fewer than two sections there is no pair to test, and the loop is skipped without
    // indexing past the end.
    for (INT_PTR i = 0; i + 1 < sections.GetSize(); ++i) {
        if (!KV::IsDoubleEQ(stake, sections[i].m_dStake, road::kSameStake) ||
            !KV::IsDoubleEQ(sections[i].m_dStake, sections[i + 1].m_dStake, road::kSameStake))
            continue;
        a = sections[i];
        b = sections[i + 1];
        // The second section of the pair decides. If it carries the position, both are used; if
        // not, the stake counts as a single section and the first one must carry the position.
        if (SideHasDesignPosition(b.m_LeftBlkArr, position) || SideHasDesignPosition(b.m_RightBlkArr, position)) {
            twoSections = true;
            return true;
        }
        twoSections = false;
        return SideHasDesignPosition(a.m_LeftBlkArr, position) || SideHasDesignPosition(a.m_RightBlkArr, position);
    }
    return HDM::CHdmDataFile::FindSesData(sections, a, stake) >= 0;
}

// Finds the first carriageway board on one side that carries the position and derives the kerb
// from its nodes. Heights and slopes come from the superelevated section, while the section as
// designed serves to detect a change of slope sign. The distance is negative on the left and
// positive on the right. Outputs are untouched when false is returned.
bool KerbPositionOnSide(double e, int position, const HDM::CSesData& superelevated, const HDM::CSesData& designed,
                        bool left, double& elevation, double& distance) {
    const HDM::CBlkDataArray& boards = left ? superelevated.m_LeftBlkArr : superelevated.m_RightBlkArr;
    const HDM::CBlkDataArray& asDesigned = left ? designed.m_LeftBlkArr : designed.m_RightBlkArr;
    const double side = left ? -1.0 : 1.0;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const HDM::CBlkData& board = boards[i];
        if (!IsCarriageway(board)) continue;
        const bool matches = board.m_bTwoWay ? (board.m_nMark1 == position || board.m_nMark2 == position)
                                             : board.m_nMark1 == position;
        if (!matches) continue;
        HDM::CNodeUnit n1, n2;
        bool twoWay = false;
        if (!superelevated.GetFaceNode(static_cast<int>(i), n1, n2, twoWay, left)) continue;
        if (board.m_bTwoWay) {
            elevation = n2.m_dHigh + e + board.m_dCurbHeight;
            double d = n1.m_dDist;
            // The first mark lies one board width nearer the axis than the second. With n1 at 7.5
            // and a width of 3.5, the first mark gives 4.0 and the second 7.5, negated on the
            // left.
            if (position == board.m_nMark1) d -= board.m_dWidth;
            distance = side * d;
            return true;
        }
        // Boards are paired by index. Where the designed side is shorter, the board's own slope
        // stands in, and then no sign change can be found.
        const double s0 = i < asDesigned.GetSize() ? asDesigned[i].m_dCrossSlope : board.m_dCrossSlope;
        const double m = board.m_dCrossSlope;
        // A board designed at -2 and turned to 2 takes this branch through its sign change; one
        // that is 2 in both sections takes the other, as does a slope of zero.
        if ((s0 > 0 && m < 0) || (s0 < 0 && m > 0) || m < 0) {
            // The pavement falls outward: the kerb stands at the outer edge.
            distance = side * n2.m_dDist;
            elevation = n2.m_dHigh + e + board.m_dCurbHeight;
        } else {
            // It rises outward: the kerb stands at the inner edge, where the
            // board starts on the superelevated surface.
            distance = side * (n2.m_dDist - board.m_dWidth);
            // The outer node is brought down to the inner edge: a width of 3.5 at 2 per cent
            // lowers it by 3.5 * 2 * 0.01 = 0.07.
            elevation = n2.m_dHigh - board.m_dWidth * m * kPerCent + e + board.m_dCurbHeight;
        }
        return true;
    }
    return false;
}

bool KerbPositionInSection(double stake, double design, int position, int designLineKind, int onDivider,
                           int widenKind, HDM::CSesData& section, const SuperArray& supers, const WidenArray& widens,
                           double& elevation, double& distance) {
    // The copy must be taken before the superelevation is worked into the section, or the slopes
    // compared in KerbPositionOnSide would be the same.
    const HDM::CSesData designed = section;
    HDM::FindCgData(section, supers);
    double w1 = 0, w2 = 0;
    HDM::FindJkData(section, widenKind, widens, w1, w2);
    int kind = 0;
    HDM::CalSupDesignLinePos(designLineKind, supers, section, kind);
    double e = design;
    // Kinds 11 and 12 add one of the two values from FindJkData; with another kind the design
    // elevation goes on unchanged.
    if (kind == 11) e += w1;
    if (kind == 12) e += w2;
    HDM::CalAixsSJBGFromDesignLine(e, kind, onDivider, section);
    // The left side is tried first, so a mark present on both sides is answered from the left.
    if (KerbPositionOnSide(e, position, section, designed, true, elevation, distance)) return true;
    return KerbPositionOnSide(e, position, section, designed, false, elevation, distance);
}

bool CalcKerbTopAtStake(double stake, double design, int position, const HDM::CSesDataArray& sections,
                        const SuperArray& supers, const WidenArray& widens, double& elevation1, double& distance1,
                        bool& twoSections, double& elevation2, double& distance2) {
    int widenKind = 0;
    DL::GetWidenType(widenKind);
    int designLineKind = 0, onDivider = 0;
    DL::GetDesignLinePos(designLineKind, onDivider);
    HDM::CSesData a, b;
    twoSections = false;
    if (!FindSectionsAtStake(stake, position, sections, a, twoSections, b)) return false;
    // The superelevation and widening lookups get no stake argument of their own, so the section
    // itself has to carry the asked stake, not one that merely lies within tolerance.
    a.m_dStake = stake;
    const bool r1 = KerbPositionInSection(stake, design, position, designLineKind, onDivider, widenKind, a, supers,
                                          widens, elevation1, distance1);
    if (!twoSections) return r1;
    b.m_dStake = stake;
    return KerbPositionInSection(stake, design, position, designLineKind, onDivider, widenKind, b, supers, widens,
                                 elevation2, distance2);
}

} // namespace sawgutter
