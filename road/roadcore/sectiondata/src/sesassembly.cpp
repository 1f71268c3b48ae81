// Superelevation and widening applied to standard cross-sections.
#include "roadcore/sectiondata/sesassembly.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "mfc/collections.h"

#include <cmath>
#include <vector>

namespace HDM {

namespace {

using SuperArray = CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>;
using WidenArray = CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>;

// Cross slopes are held in percent; this turns them into a ratio.
constexpr double kPercent = 0.01;
// The elevation line on the right edge in a superelevation record.
constexpr int kAxisRight = 2;

bool Near(double a, double b) {
    return std::fabs(a - b) < kControlStakeTol;
}

// Asks for at least one value per board on both sides; spare values do no harm. The code that
// writes slopes and widths indexes the values by board number, so this must hold first.
bool Enough(const CArray<double, double>& left, const CArray<double, double>& right, const CSesData& s) {
    return left.GetSize() >= s.m_LeftBlkArr.GetSize() && right.GetSize() >= s.m_RightBlkArr.GetSize();
}

// Returns the first record whose range holds s, both ends included and without tolerance. With
// records 0 to 100 and 100 to 200, stake 100 gives index 0. The result is -1 when none covers it.
template <class Record> int Covering(const CArray<Record, const Record&>& records, double s) {
    for (int i = 0; i < records.GetSize(); ++i)
        if (records[i].m_startStake <= s && s <= records[i].m_endStake) return i;
    return -1;
}

// Needs Enough() to be true for this row and section, since the loops run over the boards and not
// over the values.
void SetSlopes(CSesData& s, const CgJk::Superelevation& p) {
    for (int i = 0; i < s.m_LeftBlkArr.GetSize(); ++i)
        s.m_LeftBlkArr[i].m_dCrossSlope = p.m_leftSlopes[i];
    for (int i = 0; i < s.m_RightBlkArr.GetSize(); ++i)
        s.m_RightBlkArr[i].m_dCrossSlope = p.m_rightSlopes[i];
}

// Width at s between a at sa and b at sb. For a = 3, b = 5, sa = 0, sb = 100 and s = 25, k is
// 0.25: the linear form gives 3.5, the high-order form about 3.10.
double TransitionWidth(double a, double b, double s, double sa, double sb, int kind) {
    const double length = std::fabs(sb - sa);
    const double d = b - a;
    // Distance is measured from the narrower end, so a narrowing is the mirror image of a
    // widening. With a = 5, b = 3 and s = 25 over 0 to 100, x is 75 and the linear width 3 + 0.75
    // * 2 = 4.5.
    const double x = d > 0 ? std::fabs(s - sa) : std::fabs(s - sb);
    const double base = d > 0 ? a : b;
    // Two rows at one stake give length 0; k is then 0 and no division takes place.
    const double k = length > 0 ? x / length : 0;
    // The curve 4k^3 - 3k^4 runs from 0 to 1 and is level at both ends, so the edge meets the
    // constant widths without a kink.
    if (kind == kWidenHighOrder) return base + (4 * k * k * k - 3 * k * k * k * k) * std::fabs(d);
    return base + k * std::fabs(d);
}

// One width step of the walk: an exact point (second < 0) or a transition.
struct WidthStep {
    int first;
    int second;
};

void SetWidth(CBlkData& board, double width, double& rise) {
    // Must come before the new width is stored, as it needs the old one. Going from 3.5 to 4 at a
    // slope of 2 adds 0.5 * 2 * 0.01 = 0.01. A two-way board changes its width but adds no rise.
    if (!board.m_bTwoWay) rise += (width - board.m_dWidth) * board.m_dCrossSlope * kPercent;
    board.m_dWidth = width;
}

// Checks that records and sections fit together; slopes and widths share the code by passing in
// the two functions that fetch a row's left and right values.
template <class Record, class Point>
bool RecordsValid(const CArray<Record, const Record&>& records, const CSesDataArray& sections,
                  const CArray<double, double>& (*left)(const Point&),
                  const CArray<double, double>& (*right)(const Point&)) {
    for (int r = 0; r < records.GetSize(); ++r) {
        const auto& rows = records[r].m_rows;
        // A record without rows has nothing to check and does not make the set invalid.
        if (rows.GetSize() == 0) continue;
        CSesData found;
        const int first = CHdmDataFile::FindSesData(sections, found, rows[0].m_stake);
        if (first < 0 || CHdmDataFile::FindSesData(sections, found, rows[rows.GetSize() - 1].m_stake) < 0)
            return false;
        for (int i = first + 1; i < sections.GetSize() - 1; ++i)
            if (sections[i].m_LeftBlkArr.GetSize() != sections[i + 1].m_LeftBlkArr.GetSize() ||
                sections[i].m_RightBlkArr.GetSize() != sections[i + 1].m_RightBlkArr.GetSize())
                return false;
        for (int j = 0; j < rows.GetSize(); ++j) {
            if (CHdmDataFile::FindSesData(sections, found, rows[j].m_stake) < 0) return false;
            // The counts must be equal here, which is stricter than Enough(), where spare values
            // are accepted.
            if (left(rows[j]).GetSize() != found.m_LeftBlkArr.GetSize() ||
                right(rows[j]).GetSize() != found.m_RightBlkArr.GetSize())
                return false;
        }
    }
    return true;
}

const CArray<double, double>& LeftSlopes(const CgJk::Superelevation& p) {
    return p.m_leftSlopes;
}
const CArray<double, double>& RightSlopes(const CgJk::Superelevation& p) {
    return p.m_rightSlopes;
}
const CArray<double, double>& LeftWidths(const CgJk::HdmWiden& p) {
    return p.m_leftWidths;
}
const CArray<double, double>& RightWidths(const CgJk::HdmWiden& p) {
    return p.m_rightWidths;
}

} // namespace

// Builds one finished section for each stake that has a standard section. Other stakes are
// skipped, so `out` can gain fewer entries than there are stakes, and it is added to, not emptied
// first. A true result only says that stakes were given.
bool GetSesDataBy_HDM_Cg_Jk(const CSesDataArray& sections, const SuperArray& supers, const WidenArray& widens,
                            const CArray<double, double>& stakes, CSesDataArray& out, int widenKind) {
    if (stakes.GetSize() == 0) return false;
    for (int i = 0; i < stakes.GetSize(); ++i) {
        CSesData section;
        if (CHdmDataFile::FindSesData(sections, section, stakes[i]) < 0) continue;
        // Slopes go in before widths because SetWidth multiplies by the slope it finds. A false
        // result of either call is no error: the section then keeps its standard slopes or widths.
        // The rises are not passed on.
        FindCgData(section, supers);
        double leftRise = 0, rightRise = 0;
        FindJkData(section, widenKind, widens, leftRise, rightRise);
        out.Add(section);
    }
    return true;
}

bool GetSesDataBy_HDM_Cg_Jk(const CSesDataArray& sections, const SuperArray& supers, const WidenArray& widens,
                            double stake, CSesData& out, int widenKind) {
    CArray<double, double> stakes;
    stakes.Add(stake);
    CSesDataArray result;
    // The overload above returns true even when the stake has no section, so the count of results
    // has to be tested as well.
    if (!GetSesDataBy_HDM_Cg_Jk(sections, supers, widens, stakes, result, widenKind) || result.GetSize() != 1)
        return false;
    out = result[0];
    return true;
}

bool GetSesDataBy_HDM_Cg_Jk(CString hdmPath, CString cgPath, CString jkPath,
                            const CArray<double, double>& stakes, CSesDataArray& out) {
    CBrokenChain chain;
    chain.InitByReference(hdmPath, nullptr);
    CHdmDataFile file;
    CString text;
    // The section file is the one that must exist. The other two may be absent, which leaves their
    // arrays empty and the sections as they are; if present, they must read.
    if (!KV::IsExist(hdmPath) || !file.ReadSesFile(hdmPath, &chain)) {
        text.Format(L"打开标准断面文件%s错误！", hdmPath.GetString());
        KV::MsgOk(nullptr, text);
        return false;
    }
    // The sections are sorted before any stake is looked up in them, and a file that does not pass
    // this step is rejected.
    if (!file.SesArrSort(&chain, true)) {
        text.Format(L"标准断面文件%s数据定义有错误!", hdmPath.GetString());
        KV::MsgOk(nullptr, text);
        return false;
    }
    SuperArray supers;
    WidenArray widens;
    CString header;
    if (KV::IsExist(cgPath) && !CgJk::ReadSupFile(cgPath, header, supers, &chain)) {
        KV::MsgOk(nullptr, L"打开超高文件错误！");
        return false;
    }
    if (KV::IsExist(jkPath) && !CgJk::ReadWidenFile(jkPath, header, widens, &chain)) {
        KV::MsgOk(nullptr, L"打开加宽文件错误！");
        return false;
    }
    // Linear is the value that stands if the call below sets nothing.
    int widenKind = kWidenLinear;
    DL::GetWidenType(widenKind);
    return GetSesDataBy_HDM_Cg_Jk(file.m_SesArr, supers, widens, stakes, out, widenKind);
}

bool GetSesDataBy_HDM_Cg_Jk(const CArray<double, double>& stakes, CSesDataArray& out) {
    CString stakeCode;
    if (!DL::GetMainStake(stakeCode)) return false;
    AcArray<CProjManager::EFileType> types;
    // The order of these three decides which path is which further down: sections, superelevation,
    // widening.
    types.append(CProjManager::eHdm);
    types.append(CProjManager::eCg);
    types.append(CProjManager::eJk);
    CStringArray paths;
    if (!CProjManager::GetFilePath(types, stakeCode, paths, false) || paths.GetSize() != types.length())
        return false;
    return GetSesDataBy_HDM_Cg_Jk(paths[0], paths[1], paths[2], stakes, out);
}

bool GetSesDataBy_HDM_Cg_Jk(double stake, CSesData& out) {
    CArray<double, double> stakes;
    stakes.Add(stake);
    CSesDataArray result;
    if (!GetSesDataBy_HDM_Cg_Jk(stakes, result) || result.GetSize() != 1) return false;
    out = result[0];
    return true;
}

// Sets the cross slopes of a section at its own stake. False means that no record covers the stake
// or that a row has too few values; the section is then unchanged.
bool FindCgData(CSesData& section, const SuperArray& supers) {
    if (supers.GetSize() == 0) return false;
    const double s = section.m_dStake;
    const int r = Covering(supers, s);
    if (r < 0) return false;
    const CgJk::SuperelevationArray& rows = supers[r].m_rows;
    for (int j = 0; j + 1 < rows.GetSize(); ++j) {
        const CgJk::Superelevation& a = rows[j];
        const CgJk::Superelevation& b = rows[j + 1];
        // A row within the tolerance is used as it stands, without interpolation. Where two rows
        // share a stake inside the record, the pair ending at the first of them is met first, so
        // the earlier row's slopes are used.
        if (Near(s, a.m_stake) || Near(s, b.m_stake)) {
            const CgJk::Superelevation& p = Near(s, a.m_stake) ? a : b;
            if (!Enough(p.m_leftSlopes, p.m_rightSlopes, section)) return false;
            SetSlopes(section, p);
            return true;
        }
        if (!(a.m_stake < s && s < b.m_stake)) continue;
        // Both rows are checked before the first slope is written, so a failure can not leave a
        // section half changed.
        if (!Enough(a.m_leftSlopes, a.m_rightSlopes, section) ||
            !Enough(b.m_leftSlopes, b.m_rightSlopes, section))
            return false;
        // The test above makes the divisor positive. With slopes -2 at stake 100 and 4 at stake
        // 150, stake 125 gives k = 0.5 and a slope of 1.
        const double k = (s - a.m_stake) / (b.m_stake - a.m_stake);
        for (int i = 0; i < section.m_LeftBlkArr.GetSize(); ++i)
            section.m_LeftBlkArr[i].m_dCrossSlope =
                a.m_leftSlopes[i] + k * (b.m_leftSlopes[i] - a.m_leftSlopes[i]);
        for (int i = 0; i < section.m_RightBlkArr.GetSize(); ++i)
            section.m_RightBlkArr[i].m_dCrossSlope =
                a.m_rightSlopes[i] + k * (b.m_rightSlopes[i] - a.m_rightSlopes[i]);
        return true;
    }
    // A record covers the stake but no pair of its rows reaches it: still true, with the slopes
    // unchanged.
    return true;
}

// Sets the board widths at the section's stake and adds up, for each side, how much the changes
// raise or lower the edge. Unlike FindCgData it does not stop at the first pair of rows that fits.
bool FindJkData(CSesData& section, int widenKind, const WidenArray& widens, double& leftRise,
                double& rightRise) {
    // Cleared before the first return, so the caller has zeros whenever the result is false.
    leftRise = 0;
    rightRise = 0;
    if (widens.GetSize() == 0) return false;
    const double s = section.m_dStake;
    const int r = Covering(widens, s);
    if (r < 0) return false;
    const CgJk::HdmWidenArray& rows = widens[r].m_rows;
    // The steps of the walk, every point they use checked before a width is
    // written.
    std::vector<WidthStep> steps;
    auto usable = [&](int j) { return Enough(rows[j].m_leftWidths, rows[j].m_rightWidths, section); };
    for (int j = 0; j + 1 < rows.GetSize(); ++j) {
        const double sa = rows[j].m_stake;
        const double sb = rows[j + 1].m_stake;
        // A stake on an inner row matches two pairs, the one ending there and the one starting
        // there, and gives the same step twice. The second run finds the width already set and
        // adds a rise of 0.
        if (Near(s, sa) || Near(s, sb)) {
            const int p = Near(s, sa) ? j : j + 1;
            if (!usable(p)) return false;
            steps.push_back({p, -1});
        } else if (sa < s && s < sb) {
            if (!usable(j) || !usable(j + 1)) return false;
            steps.push_back({j, j + 1});
        }
    }
    // Steps run in row order, so with two rows at one stake the later row's widths remain. Each
    // step adds only its own change, and the rises sum to the change from the first width to the
    // last.
    for (const WidthStep& step : steps) {
        const CgJk::HdmWiden& a = rows[step.first];
        for (const bool left : {true, false}) {
            CBlkDataArray& boards = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
            const CArray<double, double>& wa = left ? a.m_leftWidths : a.m_rightWidths;
            double& rise = left ? leftRise : rightRise;
            for (int i = 0; i < boards.GetSize(); ++i) {
                // usable() has shown that each row of a step has a value for every board, so these
                // indexes are in range.
                double width = wa[i];
                if (step.second >= 0) {
                    const CgJk::HdmWiden& b = rows[step.second];
                    const CArray<double, double>& wb = left ? b.m_leftWidths : b.m_rightWidths;
                    width = TransitionWidth(wa[i], wb[i], s, a.m_stake, b.m_stake, widenKind);
                }
                SetWidth(boards[i], width, rise);
            }
        }
    }
    return true;
}

bool CgFileIsValid(const SuperArray& supers, const CSesDataArray& sections) {
    return RecordsValid<CgJk::RoadSuper, CgJk::Superelevation>(supers, sections, LeftSlopes, RightSlopes);
}

bool JkFileIsValid(const WidenArray& widens, const CSesDataArray& sections) {
    return RecordsValid<CgJk::RoadWiden, CgJk::HdmWiden>(widens, sections, LeftWidths, RightWidths);
}

// Turns `kind` into the code that the two elevation functions below switch on: 0, 11 for the last
// left board, 12 for the last right board, 2 for the right side next to the central belt. A
// failure also leaves 0 in `resolved`, which is a valid code, so the result must be tested.
bool CalSupDesignLinePos(int kind, const SuperArray& supers, const CSesData& section, int& resolved) {
    resolved = 0;
    switch (kind) {
    case 0:
        return true;
    case 1: {
        resolved = 11;
        // With no covering record the left edge, 11, stands.
        const int r = Covering(supers, section.m_dStake);
        if (r >= 0 && supers[r].m_axisPos == kAxisRight) resolved = 12;
        return true;
    }
    case 2:
        // This kind needs a green belt as the first board on the right; the left side is not
        // looked at.
        if (section.m_RightBlkArr.GetSize() == 0 || section.m_RightBlkArr[0].m_nType != kGreenBelt)
            return false;
        resolved = 2;
        return true;
    default:
        return false;
    }
}

namespace {

bool CentralBelts(const CSesData& s) {
    return s.m_LeftBlkArr.GetSize() > 0 && s.m_RightBlkArr.GetSize() > 0 &&
           s.m_LeftBlkArr[0].m_nType == kGreenBelt && s.m_RightBlkArr[0].m_nType == kGreenBelt;
}

} // namespace

// Takes the design elevation down by the thickness of the board that `resolved` points to. With
// design 100 and a thickness of 0.6 it gives 99.4. On failure roadBed still holds the design
// value.
bool Cal_LJ_SJBG(double design, double& roadBed, int resolved, int /*unused*/, const CSesData& section) {
    roadBed = design;
    const CBlkDataArray& left = section.m_LeftBlkArr;
    const CBlkDataArray& right = section.m_RightBlkArr;
    switch (resolved) {
    case 0:
        // With green belts first on both sides no thickness is taken off; otherwise the first left
        // board counts.
        if (CentralBelts(section)) return true;
        if (left.GetSize() == 0) return false;
        roadBed -= left[0].m_dThick;
        return true;
    case 11:
        if (left.GetSize() == 0) return false;
        roadBed -= left[left.GetSize() - 1].m_dThick;
        return true;
    case 12:
        if (right.GetSize() == 0) return false;
        roadBed -= right[right.GetSize() - 1].m_dThick;
        return true;
    case 2:
        if (right.GetSize() == 0) return false;
        // right[0] is the board beside the axis, so the one behind it gives the thickness. If
        // there is no second board the design value stands, and that is no failure.
        if (right.GetSize() >= 2) roadBed -= right[1].m_dThick;
        return true;
    default:
        return false;
    }
}

// Moves `elevation` in place from the design line to the road axis, using the codes of
// CalSupDesignLinePos. It is unchanged when the result is false.
bool CalAixsSJBGFromDesignLine(double& elevation, int resolved, int onDividerTop, const CSesData& section) {
    CNodeUnit mid, end;
    bool twoWay = false;
    switch (resolved) {
    case 0: {
        // A correction is due only with green belts on both sides and onDividerTop equal to 0;
        // otherwise the elevation already holds for the axis.
        if (!CentralBelts(section) || onDividerTop != 0) return true;
        for (const CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
            // The left side is tried first, and the first side whose second board passes this test
            // settles the result; the other is not added.
            if (side->GetSize() < 2 || !(*side)[1].IsTypeCxd()) continue;
            const CBlkData& divider = (*side)[0];
            // With a divider 1 wide and level, a curb of 0.2 and a slope of 2 on the next board,
            // the change is 0.02 - 0.2 = -0.18.
            elevation += divider.m_dWidth * (*side)[1].m_dCrossSlope * kPercent - divider.m_dCurbHeight -
                         divider.m_dWidth * divider.m_dCrossSlope * kPercent;
            return true;
        }
        return true;
    }
    case 11:
    case 12: {
        const bool left = resolved == 11;
        // Board numbers start at 0, so the count less one is the last board on that side.
        if (!section.GetFaceNode(section.GetBlkNum(left) - 1, mid, end, twoWay, left)) return false;
        // The node's height is subtracted to get back to the axis: an edge at -0.15 with elevation
        // 100 puts the axis at 100.15.
        elevation -= end.m_dHigh;
        return true;
    }
    case 2:
        if (!section.GetFaceNode(0, mid, end, twoWay, false)) return false;
        // At a curb the node has two heights, and the one after the curb is used.
        elevation -= end.m_bCurb ? end.m_dHighAfter : end.m_dHigh;
        return true;
    default:
        return false;
    }
}

} // namespace HDM
