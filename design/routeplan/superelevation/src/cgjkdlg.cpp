// The superelevation and widening design dialog: criteria lookups, the
// curve values, the run over the curves and the road's result files.
#include "routeplan/superelevation/cgjkdlg.h"

#include "routeplan/superelevation/cgjkcal.h"
#include "routeplan/superelevation/ruledlg.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/dltools.h"
#include "roadstore/roadtol.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "win/process.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

constexpr const wchar_t* kWidenSection = L"超高加宽";
constexpr const wchar_t* kLineSection = L"设计高程线位置";
constexpr const wchar_t* kUpdateName = L"超高加宽设计";
// A radius this much below the no-superelevation radius still needs none.
constexpr double kNoSuperMargin = 0.0001;
// The crown slope (percent) that divides a highway's two crown classes, and
// a crown no road has, above which none is looked for.
constexpr double kCrownClassPercent = 2;
constexpr double kSteepestCrownPercent = 100;
// A carriageway board counts as lanes of this width (m): the lane of both
// codes at 60 km/h, so that lanes of 3.0 to 3.75 m count right up to three
// a side.
constexpr double kLaneWidth = 3.5;
// The element types of a curve: a circular arc, a spiral.
constexpr int kArcElement = 1;
constexpr int kSpiralElement = 2;
// The lanes a curve is counted for when the road has no sections.
constexpr int kLanesWithoutSection = 2;
// The widening transition without a spiral or a superelevation run-out:
// 1:15 of the widening and at least 10 m.
constexpr double kWidenTaper = 15;
constexpr double kLeastWidenLength = 10;
// A centre-line point equal to an arc end.
constexpr double kEndPointTolerance = 0.01;
using ge::kPi;

CgjkSectionFormRunner& FormRunner() {
    static CgjkSectionFormRunner runner;
    return runner;
}

CString& Viewer() {
    static CString program = L"wordpad";
    return program;
}

using namespace platform::dialogstyle;
constexpr DWORD kLabel = kChild | SS_LEFT;

const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = CCgjkDlg::IDD,
                  .caption = L"超高加宽设计",
                  .style = kModal,
                  .rect = {0, 0, 330, 300},
                  .fontName = L"MS Shell Dlg",
                  .fontSize = 9,
                  .controls =
                      {
                          {0xFFFF, L"Static", L"桩号代号", kLabel, {7, 9, 40, 8}},
                          {CCgjkDlg::IDC_STAKECODE, L"Edit", L"", kEdit | ES_READONLY, {50, 7, 60, 12}},
                          {0xFFFF, L"Static", L"桩号范围", kLabel, {120, 9, 40, 8}},
                          {CCgjkDlg::IDC_RANGE, L"Edit", L"", kEdit | ES_READONLY, {163, 7, 160, 12}},
                          {CCgjkDlg::IDC_HIGHWAY,
                           L"Button",
                           L"公路",
                           kChild | BS_AUTORADIOBUTTON | WS_GROUP,
                           {7, 26, 40, 10}},
                          {CCgjkDlg::IDC_CITY,
                           L"Button",
                           L"城市道路",
                           kChild | BS_AUTORADIOBUTTON,
                           {50, 26, 50, 10}},
                          {0xFFFF, L"Static", L"公路等级", kLabel, {110, 27, 40, 8}},
                          {CCgjkDlg::IDC_GRADE, L"ComboBox", L"", kDropList, {153, 25, 80, 120}},
                          {0xFFFF, L"Static", L"地区情况", kLabel, {7, 45, 40, 8}},
                          {CCgjkDlg::IDC_AREA, L"ComboBox", L"", kDropList, {50, 43, 80, 60}},
                          {0xFFFF, L"Static", L"设计车速", kLabel, {140, 45, 40, 8}},
                          {CCgjkDlg::IDC_SPEED,
                           L"ComboBox",
                           L"",
                           kChild | CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP,
                           {183, 43, 60, 120}},
                          {0xFFFF, L"Static", L"加宽方式", kLabel, {7, 63, 40, 8}},
                          {CCgjkDlg::IDC_WIDEN_MODE, L"ComboBox", L"", kDropList, {50, 61, 80, 60}},
                          {CCgjkDlg::IDC_CLASS_LABEL, L"Static", L"加宽类别", kLabel, {140, 63, 40, 8}},
                          {CCgjkDlg::IDC_WIDEN_CLASS, L"ComboBox", L"", kDropList, {183, 61, 60, 60}},
                          {0xFFFF, L"Static", L"路拱坡度", kLabel, {7, 81, 40, 8}},
                          {CCgjkDlg::IDC_CROWN, L"ComboBox", L"", kDropList, {50, 79, 80, 60}},
                          {0xFFFF, L"Static", L"高程设计线在", kLabel, {140, 81, 50, 8}},
                          {CCgjkDlg::IDC_DESIGN_LINE, L"ComboBox", L"", kDropList, {193, 79, 80, 60}},
                          {0xFFFF, L"Static", L"超高旋转方式", kLabel, {7, 99, 50, 8}},
                          {CCgjkDlg::IDC_ROTATE, L"Edit", L"", kEdit | ES_READONLY, {60, 97, 100, 12}},
                          {CCgjkDlg::IDC_FIX_SLOPE, L"Button", L"超高横坡 %", kCheck, {7, 117, 70, 10}},
                          {CCgjkDlg::IDC_SLOPE, L"Edit", L"", kEdit, {80, 115, 50, 12}},
                          {CCgjkDlg::IDC_FIX_RATE, L"Button", L"超高渐变率1/", kCheck, {140, 117, 70, 10}},
                          {CCgjkDlg::IDC_RATE, L"Edit", L"", kEdit, {213, 115, 50, 12}},
                          {CCgjkDlg::IDC_FIX_WIDEN_LEN, L"Button", L"加宽缓和段长", kCheck, {7, 135, 70, 10}},
                          {CCgjkDlg::IDC_WIDEN_LEN, L"Edit", L"", kEdit, {80, 133, 50, 12}},
                          {CCgjkDlg::IDC_FIX_WIDEN, L"Button", L"加宽值(M)", kCheck, {140, 135, 70, 10}},
                          {CCgjkDlg::IDC_WIDEN, L"Edit", L"", kEdit, {213, 133, 50, 12}},
                          {0xFFFF, L"Static", L"加宽文件", kLabel, {7, 155, 40, 8}},
                          {CCgjkDlg::IDC_JK_PATH, L"Edit", L"", kEdit, {50, 153, 220, 12}},
                          {CCgjkDlg::IDC_VIEW_JK, L"Button", L"查看", kButton, {275, 153, 40, 12}},
                          {0xFFFF, L"Static", L"超高文件", kLabel, {7, 171, 40, 8}},
                          {CCgjkDlg::IDC_CG_PATH, L"Edit", L"", kEdit, {50, 169, 220, 12}},
                          {CCgjkDlg::IDC_VIEW_CG, L"Button", L"查看", kButton, {275, 169, 40, 12}},
                          {0xFFFF, L"Static", L"超高图", kLabel, {7, 187, 40, 8}},
                          {CCgjkDlg::IDC_CGT_PATH, L"Edit", L"", kEdit, {50, 185, 220, 12}},
                          {CCgjkDlg::IDC_VIEW_CGT, L"Button", L"查看", kButton, {275, 185, 40, 12}},
                          {CCgjkDlg::IDC_DYN_UPDATE, L"Button", L"关联更新", kCheck, {7, 207, 60, 10}},
                          {CCgjkDlg::IDC_UPDATE_SET, L"Button", L"设置", kButton, {70, 205, 40, 14}},
                          {CCgjkDlg::IDC_SECTION_FORM, L"Button", L"横断面形式", kButton, {7, 230, 60, 14}},
                          {CCgjkDlg::IDC_RULES, L"Button", L"规范查询扩充", kButton, {72, 230, 60, 14}},
                          {CCgjkDlg::IDC_CURVES, L"Button", L"单弯道设置", kButton, {137, 230, 60, 14}},
                          {CCgjkDlg::IDC_CALC, L"Button", L"计算", kButton, {202, 230, 50, 14}},
                          {CCgjkDlg::IDC_OK, L"Button", L"确定", kButton, {202, 270, 50, 14}},
                          {IDCANCEL, L"Button", L"取消", kButton, {257, 270, 50, 14}},
                      }}},
        });

CString Trim0(const CString& text) {
    CString t = text;
    t.Trim();
    if (t.Find(L'.') >= 0) {
        t.TrimRight(L'0');
        t.TrimRight(L'.');
    }
    return t;
}

CString IntText(int value) {
    CString text;
    text.Format(L"%d", value);
    return text;
}

int Box(const wchar_t* text, UINT style) {
    return ::MessageBox(nullptr, text, L"Tarvel提示", style);
}

// The steeper slope (percent) of the two sides' first carriageway boards; 0
// without one.
double SectionCrown(const HDM::CSesData& section) {
    double crown = 0;
    for (const HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
        for (int i = 0; i < side->GetSize(); ++i) {
            if (!(*side)[i].IsTypeCxd()) continue;
            crown = std::max(crown, std::fabs((*side)[i].m_dCrossSlope));
            break;
        }
    }
    return crown;
}

bool BoardsAlike(const HDM::CBlkDataArray& a, const HDM::CBlkDataArray& b, bool forWiden) {
    if (a.GetSize() != b.GetSize()) return false;
    for (int i = 0; i < a.GetSize(); ++i) {
        if (a[i].m_nType != b[i].m_nType) return false;
        if (forWiden) {
            if (!KV::IsDoubleEQ(a[i].m_dWidth, b[i].m_dWidth, road::kSameLength)) return false;
        } else if (a[i].m_bTwoWay != b[i].m_bTwoWay ||
                   !KV::IsDoubleEQ(a[i].m_dCrossSlope, b[i].m_dCrossSlope, road::kSameLength)) {
            return false;
        }
    }
    return true;
}

bool SectionsAlike(const HDM::CSesData& a, const HDM::CSesData& b, bool forWiden) {
    return BoardsAlike(a.m_LeftBlkArr, b.m_LeftBlkArr, forWiden) &&
           BoardsAlike(a.m_RightBlkArr, b.m_RightBlkArr, forWiden);
}

// The angle between two directions folded into 0..π.
double Deflection(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1,
                  const AcGePoint3d& b2) {
    const double d1 = std::atan2(a2.y - a1.y, a2.x - a1.x);
    const double d2 = std::atan2(b2.y - b1.y, b2.x - b1.x);
    double a = std::fabs(d2 - d1);
    while (a > 2 * kPi)
        a -= 2 * kPi;
    return a > kPi ? 2 * kPi - a : a;
}

// The stakes a curve's elements cover, its spirals with its arc.
bool CurveExtent(const CgJk::CWanDaoData& curve, double& from, double& to) {
    if (!curve.m_bIsHHQX) return CRoadStake::GetEntZh(curve.m_arcId, from, to, false);
    bool any = false;
    for (int k = 0; k < curve.m_qxData.m_qxdyArr.GetSize(); ++k) {
        double a = 0, b = 0;
        if (!CRoadStake::GetEntZh(curve.m_qxData.m_qxdyArr[k].entId, a, b, false)) continue;
        from = any ? std::min(from, a) : a;
        to = any ? std::max(to, b) : b;
        any = true;
    }
    return any;
}

// The stakes the design takes a curve over: all of its elements, the
// record's range where they carry no stakes.
void CurveRange(const CgJk::CWanDaoData& curve, double& from, double& to) {
    from = curve.m_dStartZh;
    to = curve.m_dEndZh;
    double a = 0, b = 0;
    if (CurveExtent(curve, a, b)) {
        from = a;
        to = b;
    }
}

// The lengths of a curve's spirals before and after its arc (its elements
// follow the road's stakes), 0 where it has none; a single arc has none.
// The record's part lengths are its tip's, not these: of a spiral, arc and
// spiral they are the arc and the second spiral.
void CurveSpirals(const CgJk::CWanDaoData& curve, double& before, double& after) {
    before = after = 0;
    if (!curve.m_bIsHHQX) return;
    bool pastArc = false;
    for (int k = 0; k < curve.m_qxData.m_qxdyArr.GetSize(); ++k) {
        const HhQx::CQxdy& element = curve.m_qxData.m_qxdyArr[k];
        if (element.nType == kArcElement)
            pastArc = true;
        else if (element.nType == kSpiralElement)
            (pastArc ? after : before) = element.L;
    }
}

// A curve's superelevation run-off lengths: its spirals, a side without
// one taking the other's; 0 for a single arc.
void SpiralRunoffs(const CgJk::CWanDaoData& curve, double& lc1, double& lc2) {
    double before = 0, after = 0;
    CurveSpirals(curve, before, after);
    lc1 = before > 0 ? before : after;
    lc2 = after > 0 ? after : before;
}

// A curve's superelevation as the run worked it out, with what its rows'
// design-line heights were worked out from.
struct SuperRun {
    int number = 0;
    CgJk::RoadSuper super;
    double arcStart = 0, arcEnd = 0; // the full superelevation
    double from = 0, to = 0;         // the curve's elements
    HDM::CSesData ses;
    unsigned char left = 0;
    int idxL = -1, idxR = -1, idxW = -1;
    CgJk::JKBaseData jk;
    CgJk::RoadWiden widen;
    bool hasWiden = false;
};

// The design-line heights of a row of the curve, as its own rows got them.
void RowHeights(CCgJkCal& cal, const SuperRun& run, CgJk::Superelevation& row) {
    cal.m_ses = run.ses;
    cal.m_bTurnLeft = run.left;
    cal.m_idxL = run.idxL;
    cal.m_idxR = run.idxR;
    cal.m_idxW = run.idxW;
    cal.m_jkBase = run.jk;
    cal.m_widenStakes.RemoveAll();
    for (int i = 0; i < run.widen.m_rows.GetSize(); ++i)
        cal.m_widenStakes.Add(run.widen.m_rows[i].m_stake);
    CgJk::RoadSuper one;
    one.m_rows.Add(row);
    if (cal.CalDesignLineOffsets(one, run.widen, run.hasWiden)) row = one.m_rows[0];
}

void Interpolate(const CgJk::DoubleArray& a, const CgJk::DoubleArray& b, double k, CgJk::DoubleArray& out) {
    out.RemoveAll();
    for (int i = 0; i < a.GetSize(); ++i)
        out.Add(a[i] + k * (b[i] - a[i]));
}

// The rise B·Δi of the transition from row fa to row fb about the axis (0
// the centre line, 1 the inner carriageway edge, 2 the median edge) on the
// first curve's section: about an edge the whole carriageway turns as one
// plane; about the centre line or a median edge each side from the axis
// out to its carriageway, the steeper side counting.
double JoinedLift(int axis, const SuperRun& run, const CgJk::Superelevation& fa, const CgJk::Superelevation& fb) {
    const HDM::CBlkDataArray* boards[2] = {&run.ses.m_LeftBlkArr, &run.ses.m_RightBlkArr};
    const CgJk::DoubleArray* from[2] = {&fa.m_leftSlopes, &fa.m_rightSlopes};
    const CgJk::DoubleArray* to[2] = {&fb.m_leftSlopes, &fb.m_rightSlopes};
    const int idx[2] = {run.idxL, run.idxR};
    double widths[2] = {0, 0}, changes[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        if (idx[side] < 0 || idx[side] >= boards[side]->GetSize() || idx[side] >= from[side]->GetSize() ||
            idx[side] >= to[side]->GetSize())
            return 0;
        for (int i = axis == 2 ? 1 : 0; i <= idx[side]; ++i)
            widths[side] += (*boards[side])[i].m_dWidth;
        changes[side] = std::fabs((*to[side])[idx[side]] - (*from[side])[idx[side]]) / 100;
    }
    if (axis == 1) return (widths[0] + widths[1]) * std::max(changes[0], changes[1]);
    return std::max(widths[0] * changes[0], widths[1] * changes[1]);
}

// A curve's rows up to a stake, or from one on.
template <class Rows>
Rows RowsUpTo(const Rows& rows, double stake) {
    Rows kept;
    for (int r = 0; r < rows.GetSize(); ++r)
        if (rows[r].m_stake <= stake + road::kSameStake) kept.Add(rows[r]);
    return kept;
}
template <class Rows>
Rows RowsFrom(const Rows& rows, double stake) {
    Rows kept;
    for (int r = 0; r < rows.GetSize(); ++r)
        if (rows[r].m_stake >= stake - road::kSameStake) kept.Add(rows[r]);
    return kept;
}

// Where the run-outs of neighbouring curves meet (the first's rows reach
// past the start of the second's), a stake would get both curves' cross
// slopes. The rows then make one transition across the tangent from the
// first curve's full superelevation (its last row on the arc) to the
// second's (its first row on the arc), as reverse curves are rotated on a
// short tangent: the first curve's record ends where the second's begins,
// both with the same slopes there. Reverse curves meet where the section
// is flat, so that a section turned about its inner edge changes edges
// where both lie at one height. The run log and `told` name the curves, the
// overlap, the tangent and the tangent the run-outs need. Curves whose
// sections differ in their boards, or whose full superelevations leave no
// length between them, cannot be joined: the second is dropped (its number
// returned) and told.
std::vector<int> JoinMeetingRunoffs(CCgJkCal& cal, std::vector<SuperRun>& runs, CStringArray& told) {
    std::vector<int> dropped;
    std::sort(runs.begin(), runs.end(), [](const SuperRun& a, const SuperRun& b) {
        return a.super.m_startStake < b.super.m_startStake;
    });
    for (size_t i = 0; i + 1 < runs.size();) {
        SuperRun& a = runs[i];
        SuperRun& b = runs[i + 1];
        const double overlap = a.super.m_endStake - b.super.m_startStake;
        if (!(overlap > road::kSameLength)) {
            ++i;
            continue;
        }
        const double tangent = b.from - a.to;
        CString line;
        line.Format(L"弯道%d与弯道%d的超高缓和段重叠%.3fm,两弯道间的直线长%.3fm,超高缓和段需要直线长%.3fm", a.number,
                    b.number, overlap, tangent, tangent + overlap);
        CgJk::SuperelevationArray head = RowsUpTo(a.super.m_rows, a.arcEnd);
        CgJk::SuperelevationArray tail = RowsFrom(b.super.m_rows, b.arcStart);
        const bool rows = !head.IsEmpty() && !tail.IsEmpty();
        const CgJk::Superelevation* fa = rows ? &head[head.GetSize() - 1] : nullptr;
        const CgJk::Superelevation* fb = rows ? &tail[0] : nullptr;
        if (!rows || !(fb->m_stake - fa->m_stake > road::kSameLength) ||
            fa->m_leftSlopes.GetSize() != fb->m_leftSlopes.GetSize() ||
            fa->m_rightSlopes.GetSize() != fb->m_rightSlopes.GetSize()) {
            CString more;
            more.Format(L",两弯道的超高不能连成一段过渡,弯道%d未计算超高", b.number);
            CgJkRunLog().Add(line + more);
            told.Add(line + more);
            dropped.push_back(b.number);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            continue;
        }
        // What the short tangent costs: the rate of the joined transition.
        const double lift = JoinedLift(cal.m_nAxis, a, *fa, *fb), across = fb->m_stake - fa->m_stake;
        const double ta = std::fabs(fa->m_drawing.m_leftSlope), tb = std::fabs(fb->m_drawing.m_leftSlope);
        const bool reverse = fa->m_drawing.m_leftSlope * fb->m_drawing.m_leftSlope < 0;
        const double k = reverse ? ta / (ta + tb) : 1;
        CgJk::Superelevation meet;
        meet.m_stake = fa->m_stake + k * (fb->m_stake - fa->m_stake);
        Interpolate(fa->m_leftSlopes, fb->m_leftSlopes, k, meet.m_leftSlopes);
        Interpolate(fa->m_rightSlopes, fb->m_rightSlopes, k, meet.m_rightSlopes);
        const bool atSecond = fb->m_stake - meet.m_stake < road::kSameStake;
        CgJk::Superelevation end = meet;
        RowHeights(cal, a, end);
        head.Add(end);
        if (!atSecond) {
            CgJk::Superelevation start = meet;
            RowHeights(cal, b, start);
            tail.InsertAt(0, start);
        }
        a.super.m_rows.Copy(head);
        a.super.m_endStake = meet.m_stake;
        b.super.m_rows.Copy(tail);
        b.super.m_startStake = tail[0].m_stake;
        CString more;
        more.Format(L",超高在两弯道间由弯道%d的超高直接过渡到弯道%d的超高", a.number, b.number);
        if (lift > road::kSameLength) {
            // The rate beside the code's.
            CString rate;
            rate.Format(L",两弯道间的超高渐变率1/%.1f", across / lift);
            more += rate;
            if (cal.m_dMaxRate > 0) {
                rate.Format(L",规范的超高渐变率1/%g", cal.m_dMaxRate);
                more += rate;
            }
        }
        CgJkRunLog().Add(line + more);
        told.Add(line + more);
        ++i;
    }
    return dropped;
}

// A curve's widening as the run worked it out: its turn, its elements and
// its full widening (the rows W1 to W2 of its own record).
struct WidenRun {
    int number = 0;
    unsigned char left = 0;
    int idxW = -1;     // the widened board
    int mode = 0;      // 0 linear, else high-order
    double width = 0;  // the full widening
    double from = 0, to = 0;         // the curve's elements
    double fullFrom = 0, fullTo = 0; // its full widening
    CgJk::RoadWiden widen;
};

// Where the widening transitions of neighbouring curves turning the same
// way meet (the first's rows reach past the start of the second's), a
// stake would get both curves' widths. The rows then make one transition
// across the tangent from the first curve's full widening to the second's,
// as the curves' superelevation is joined: the first curve's record keeps
// its rows up to its full widening's end and ends with the second's first
// full row, the second's starts there. The run log and `told` name the
// curves, the overlap, the tangent and the tangent the transitions need.
// The superelevation rows of the two curves between their full widenings
// get their design-line heights with the joined widening. Curves whose
// sections differ in their boards, or whose full widenings leave no length
// between them, cannot be joined: the second's widening is dropped (its
// number returned) and told, and its superelevation rows get their heights
// without it. Curves turning opposite ways widen opposite
// sides and are left as they are.
std::vector<int> JoinMeetingWidenings(CCgJkCal& cal, std::vector<WidenRun>& runs, std::vector<SuperRun>& supers,
                                      CStringArray& told) {
    std::vector<int> dropped;
    std::sort(runs.begin(), runs.end(), [](const WidenRun& a, const WidenRun& b) {
        return a.widen.m_startStake < b.widen.m_startStake;
    });
    for (size_t i = 0; i + 1 < runs.size();) {
        WidenRun& a = runs[i];
        WidenRun& b = runs[i + 1];
        const double overlap = a.widen.m_endStake - b.widen.m_startStake;
        if (a.left != b.left || !(overlap > road::kSameLength)) {
            ++i;
            continue;
        }
        const double tangent = b.from - a.to;
        CString line;
        line.Format(L"弯道%d与弯道%d的加宽缓和段重叠%.3fm,两弯道间的直线长%.3fm,加宽缓和段需要直线长%.3fm", a.number,
                    b.number, overlap, tangent, tangent + overlap);
        CgJk::HdmWidenArray head = RowsUpTo(a.widen.m_rows, a.fullTo);
        CgJk::HdmWidenArray tail = RowsFrom(b.widen.m_rows, b.fullFrom);
        const bool rows = !head.IsEmpty() && !tail.IsEmpty();
        const CgJk::HdmWiden* fa = rows ? &head[head.GetSize() - 1] : nullptr;
        const CgJk::HdmWiden* fb = rows ? &tail[0] : nullptr;
        if (!rows || !(fb->m_stake - fa->m_stake > road::kSameLength) ||
            fa->m_leftWidths.GetSize() != fb->m_leftWidths.GetSize() ||
            fa->m_rightWidths.GetSize() != fb->m_rightWidths.GetSize()) {
            CString more;
            more.Format(L",两弯道的加宽不能连成一段过渡,弯道%d未计算加宽", b.number);
            // Its superelevation rows' heights without the widening left out.
            for (SuperRun& super : supers) {
                if (super.number != b.number || !super.hasWiden) continue;
                super.widen = CgJk::RoadWiden();
                super.hasWiden = false;
                for (int r = 0; r < super.super.m_rows.GetSize(); ++r)
                    RowHeights(cal, super, super.super.m_rows[r]);
            }
            CgJkRunLog().Add(line + more);
            told.Add(line + more);
            dropped.push_back(b.number);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            continue;
        }
        const CgJk::HdmWiden meet = *fb;
        for (SuperRun& super : supers) {
            if (super.number != a.number && super.number != b.number) continue;
            for (int r = 0; r < super.super.m_rows.GetSize(); ++r) {
                CgJk::Superelevation& row = super.super.m_rows[r];
                if (!(row.m_stake > fa->m_stake + road::kSameStake && row.m_stake < meet.m_stake - road::kSameStake))
                    continue;
                // The joined widening at the row, from its narrow end as a
                // reader of the file takes it; the row's heights with that
                // widening over it.
                const double change = b.width - a.width, length = meet.m_stake - fa->m_stake;
                const double k = (change > 0 ? row.m_stake - fa->m_stake : meet.m_stake - row.m_stake) / length;
                const double rise = a.mode == 0 ? k : 4 * IntPow(k, 3) - 3 * IntPow(k, 4);
                SuperRun over = super;
                over.idxW = a.idxW;
                over.jk.m_widenWidth = std::min(a.width, b.width) + rise * std::fabs(change);
                over.widen = a.widen;
                over.widen.m_rows.SetSize(4);
                const double around[4] = {-2, -1, 1, 2};
                for (int w = 0; w < 4; ++w)
                    over.widen.m_rows[w].m_stake = row.m_stake + around[w] * road::kSameLength;
                over.hasWiden = true;
                RowHeights(cal, over, row);
            }
        }
        head.Add(meet);
        a.widen.m_rows.Copy(head);
        a.widen.m_endStake = meet.m_stake;
        b.widen.m_rows.Copy(tail);
        b.widen.m_startStake = tail[0].m_stake;
        CString more;
        more.Format(L",加宽在两弯道间由弯道%d的加宽直接过渡到弯道%d的加宽", a.number, b.number);
        CgJkRunLog().Add(line + more);
        told.Add(line + more);
        ++i;
    }
    return dropped;
}

CString JoinPath(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return name;
    const wchar_t last = folder[folder.GetLength() - 1];
    return last == L'\\' || last == L'/' ? folder + name : folder + L"\\" + name;
}

} // namespace

void SetCgjkSectionFormRunner(CgjkSectionFormRunner runner) {
    FormRunner() = std::move(runner);
}

void SetCgjkViewer(const wchar_t* program) {
    Viewer() = program != nullptr && *program ? program : L"wordpad";
}

BEGIN_MESSAGE_MAP(CCgjkDlg, CAcUiDialog)
ON_BN_CLICKED(CCgjkDlg::IDC_SECTION_FORM, &CCgjkDlg::OnSectionForm)
ON_BN_CLICKED(CCgjkDlg::IDC_RULES, &CCgjkDlg::OnRules)
ON_BN_CLICKED(CCgjkDlg::IDC_CALC, &CCgjkDlg::OnCalc)
ON_BN_CLICKED(CCgjkDlg::IDC_CURVES, &CCgjkDlg::OnCurveSettings)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_DESIGN_LINE, &CCgjkDlg::OnSelchangeDesignLine)
ON_BN_CLICKED(CCgjkDlg::IDC_FIX_SLOPE, &CCgjkDlg::OnFixCheck)
ON_BN_CLICKED(CCgjkDlg::IDC_FIX_RATE, &CCgjkDlg::OnFixCheck)
ON_BN_CLICKED(CCgjkDlg::IDC_FIX_WIDEN_LEN, &CCgjkDlg::OnFixCheck)
ON_BN_CLICKED(CCgjkDlg::IDC_FIX_WIDEN, &CCgjkDlg::OnFixCheck)
ON_BN_CLICKED(CCgjkDlg::IDC_VIEW_JK, &CCgjkDlg::OnViewJk)
ON_BN_CLICKED(CCgjkDlg::IDC_VIEW_CG, &CCgjkDlg::OnViewCg)
ON_BN_CLICKED(CCgjkDlg::IDC_VIEW_CGT, &CCgjkDlg::OnViewCgt)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_WIDEN_MODE, &CCgjkDlg::OnSelchangeWidenMode)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_WIDEN_CLASS, &CCgjkDlg::OnSelchangeWidenClass)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_SPEED, &CCgjkDlg::OnSelchangeSpeed)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_AREA, &CCgjkDlg::OnSelchangeArea)
ON_CBN_SELCHANGE(CCgjkDlg::IDC_CROWN, &CCgjkDlg::OnSelchangeCrown)
ON_BN_CLICKED(CCgjkDlg::IDC_DYN_UPDATE, &CCgjkDlg::OnDynUpdateCheck)
ON_BN_CLICKED(CCgjkDlg::IDC_UPDATE_SET, &CCgjkDlg::OnUpdateSet)
ON_BN_CLICKED(CCgjkDlg::IDC_OK, &CCgjkDlg::OnOkButton)
END_MESSAGE_MAP()

CCgjkDlg::CCgjkDlg(const AcDbObjectIdArray& pieces, double startStake, double endStake, CWnd* parent,
                   HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()), m_pieces(pieces),
      m_dStartStake(startStake), m_dEndStake(endStake) {
    m_ado.AllowShowCntErr(false);
    m_setDlg.m_curveLanes = [this](const CgJk::CWanDaoData& curve) { return CurveLanes(curve); };
}

CCgjkDlg::~CCgjkDlg() = default;

double CCgjkDlg::EditValue(const CString& text) const {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

void CCgjkDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_GRADE, m_gradeCombo);
    DDX_Control(dx, IDC_AREA, m_areaCombo);
    DDX_Control(dx, IDC_SPEED, m_speedCombo);
    DDX_Control(dx, IDC_WIDEN_MODE, m_widenModeCombo);
    DDX_Control(dx, IDC_WIDEN_CLASS, m_classCombo);
    DDX_Control(dx, IDC_CROWN, m_crownCombo);
    DDX_Control(dx, IDC_DESIGN_LINE, m_lineCombo);
    DDX_Control(dx, IDC_SLOPE, m_slopeEdit);
    DDX_Control(dx, IDC_RATE, m_rateEdit);
    DDX_Control(dx, IDC_WIDEN_LEN, m_widenLenEdit);
    DDX_Control(dx, IDC_WIDEN, m_widenEdit);
    DDX_Text(dx, IDC_STAKECODE, m_strStakeCode);
    DDX_Text(dx, IDC_RANGE, m_strRange);
    DDX_Radio(dx, IDC_HIGHWAY, m_nRoadKind);
    DDX_CBIndex(dx, IDC_AREA, m_nArea);
    DDX_CBString(dx, IDC_SPEED, m_strSpeed);
    DDX_CBIndex(dx, IDC_WIDEN_MODE, m_nWidenMode);
    DDX_CBIndex(dx, IDC_WIDEN_CLASS, m_nWidenClass);
    DDX_CBIndex(dx, IDC_CROWN, m_nCrown);
    DDX_CBIndex(dx, IDC_DESIGN_LINE, m_nDesignLine);
    DDX_Text(dx, IDC_ROTATE, m_strRotate);
    DDX_Check(dx, IDC_FIX_SLOPE, m_bFixSlope);
    DDX_Check(dx, IDC_FIX_RATE, m_bFixRate);
    DDX_Check(dx, IDC_FIX_WIDEN_LEN, m_bFixWidenLen);
    DDX_Check(dx, IDC_FIX_WIDEN, m_bFixWiden);
    DDX_Text(dx, IDC_SLOPE, m_strSlope);
    DDX_Text(dx, IDC_RATE, m_strRate);
    DDX_Text(dx, IDC_WIDEN_LEN, m_strWidenLen);
    DDX_Text(dx, IDC_WIDEN, m_strWiden);
    DDX_Text(dx, IDC_JK_PATH, m_strJkPath);
    DDX_Text(dx, IDC_CG_PATH, m_strCgPath);
    DDX_Text(dx, IDC_CGT_PATH, m_strCgtPath);
    DDX_Check(dx, IDC_DYN_UPDATE, m_bDynUpdate);
}

BOOL CCgjkDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    auto fill = [](CComboBox& combo, std::initializer_list<const wchar_t*> texts) {
        combo.ResetContent();
        for (const wchar_t* t : texts)
            combo.AddString(t);
    };
    fill(m_areaCombo, {L"一般地区", L"积雪冰冻地区"});
    fill(m_widenModeCombo, {L"线性", L"高次抛物线"});
    fill(m_crownCombo, {L"坡度≤2%", L"坡度＞2%"});
    fill(m_lineCombo, {L"路基中线", L"路基边线", L"中分带边缘"});
    if (!InitData()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    ApplyKindLayout();
    FillSpeedCombo();
    m_gradeCombo.ResetContent();
    for (int i = 0; i < m_grades.GetSize(); ++i)
        m_gradeCombo.AddString(m_grades[i].name);
    m_gradeCombo.SetCurSel(m_nGradeItem);
    GetDlgItem(IDC_GRADE)->EnableWindow(FALSE);
    GetDlgItem(IDC_HIGHWAY)->EnableWindow(FALSE);
    GetDlgItem(IDC_CITY)->EnableWindow(FALSE);
    UpdateRotateText();
    UpdateData(FALSE);
    UpdateFixedEdits();
    GetDlgItem(IDC_UPDATE_SET)->EnableWindow(m_bDynUpdate);
    return TRUE;
}

bool CCgjkDlg::InitData() {
    CgJkRunLog().RemoveAll();
    if (m_pieces.isEmpty()) return false;
    const AcDbObjectId first = m_pieces[0];
    {
        AcDbObjectPointer<AcDbEntity> entity(first, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return false;
    }
    m_dSpeed = DL::GetRoadSpeed(first);
    if (!DL::GetRoadStakeCode(first, m_strStakeCode) || m_strStakeCode.IsEmpty()) {
        KV::ShowMessage(L"找不到道路边线，不能进行超高加宽设计！", L"");
        return false;
    }
    if (!CheckStakeCodeFileName(m_strStakeCode)) return false;
    OxData road(first);
    double speed = 0;
    if (road.GetxData(L"VORLZYXX", 1040, speed) >= 0) m_dSpeed = speed;
    int grade = 0;
    if (road.GetxData(L"VORLZYXX", 1070, grade) >= 0) m_nGrade = grade;
    m_strPrjDir = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
    CProjManager::GetFilePath(CProjManager::eJk, m_strStakeCode, m_strJkPath, true);
    CProjManager::GetFilePath(CProjManager::eCg, m_strStakeCode, m_strCgPath, true);
    CProjManager::GetFilePath(CProjManager::eCgt, m_strStakeCode, m_strCgtPath, true);

    if (RoadPub::CntToCriterion(m_ado)) RoadPub::GetRoadGradeList(m_grades, m_ado);
    // The list follows the Road table, not the grade numbers.
    m_nGradeItem = RoadPub::FindRoadGradeIndex(m_grades, m_nGrade);
    m_strSpeed.Format(L"%.0f", m_dSpeed);
    if (m_nGradeItem >= 0) {
        const CArray<double, double>& speeds = m_grades[m_nGradeItem].speeds;
        bool listed = false;
        for (int i = 0; i < speeds.GetSize(); ++i)
            listed = listed || std::fabs(speeds[i] - m_dSpeed) < 0.5;
        if (!listed && speeds.GetSize() > 0) {
            m_dSpeed = speeds[0];
            m_strSpeed.Format(L"%.0f", m_dSpeed);
        }
    }
    m_chain.SetStakeCode(m_strStakeCode);
    m_strRange.Format(L"[%s ～ %s]",
                      DL::SetBCStakePrec(m_chain.GetBCStake(m_dStartStake, false), -1, false).GetString(),
                      DL::SetBCStakePrec(m_chain.GetBCStake(m_dEndStake, false), -1, false).GetString());
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eChaoGaoJiaKuan, m_strStakeCode);
    ReadSettings();
    m_nRoadKind = CgJkRule::IsCityKind(m_nGrade) ? 1 : 0;
    // The road's sections give the crown and the lanes the rules are read
    // with; a highway's crown class, and a highway ramp's, starts as its
    // sections have it.
    if (LoadSections() && (RoadPub::IsHighRoad(m_nGrade) || RoadPub::IsRoadRamp(m_nGrade)))
        m_nCrown = SectionCrown(m_sesArr[0]) > kCrownClassPercent ? 1 : 0;
    CollectCurves();
    if (MarkCurves()) FillCurveValues(true);
    m_dLastSpeed = m_dSpeed;
    return true;
}

void CCgjkDlg::ReadSettings() {
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return;
    INISetting ini(path);
    auto flag = [&](const wchar_t* key, const wchar_t* def) {
        return ini.GetSetting(key, def, kWidenSection).Trim() == L"1" ? TRUE : FALSE;
    };
    auto index = [&](const wchar_t* key, const wchar_t* def, const wchar_t* section, int count) {
        int fallback = 0;
        KV::ReadWholeInt(def, fallback);
        const int v = KV::GetSettingInteger(ini, key, fallback, section);
        return v >= 0 && v < count ? v : 0;
    };
    m_nDesignLine = index(L"设计高程线", L"0", kLineSection, 3);
    m_bFixSlope = flag(L"定超高横坡", L"0");
    m_bFixRate = flag(L"定超高渐变率", L"0");
    m_bFixWidenLen = flag(L"定加宽渐变段长", L"0");
    m_bFixWiden = flag(L"定加宽值", L"0");
    m_strSlope = Trim0(ini.GetSetting(L"超高横坡值", L"0", kWidenSection));
    m_strRate = Trim0(ini.GetSetting(L"超高渐变率", L"0", kWidenSection));
    m_strWidenLen = Trim0(ini.GetSetting(L"加宽渐变段长", L"0", kWidenSection));
    m_strWiden = Trim0(ini.GetSetting(L"加宽值", L"0", kWidenSection));
    m_nWidenMode = index(L"加宽方式", L"0", kWidenSection, 2);
    m_nWidenClass = index(L"加宽类别", L"0", kWidenSection, 3);
    m_bDynUpdate = flag(L"关联更新", L"1");
    DL::GetColdArea(m_nArea);
    if (m_nArea != 1) m_nArea = 0;
}

void CCgjkDlg::SaveSettings() {
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return;
    INISetting ini(path);
    ini.SetSetting(L"设计高程线", IntText(m_nDesignLine < 0 ? 0 : m_nDesignLine), kLineSection);
    ini.SetSetting(L"定超高横坡", IntText(m_bFixSlope ? 1 : 0), kWidenSection);
    ini.SetSetting(L"定超高渐变率", IntText(m_bFixRate ? 1 : 0), kWidenSection);
    ini.SetSetting(L"定加宽渐变段长", IntText(m_bFixWidenLen ? 1 : 0), kWidenSection);
    ini.SetSetting(L"定加宽值", IntText(m_bFixWiden ? 1 : 0), kWidenSection);
    ini.SetSetting(L"超高横坡值", m_strSlope, kWidenSection);
    ini.SetSetting(L"超高渐变率", m_strRate, kWidenSection);
    ini.SetSetting(L"加宽渐变段长", m_strWidenLen, kWidenSection);
    ini.SetSetting(L"加宽值", m_strWiden, kWidenSection);
    ini.SetSetting(L"加宽方式", IntText(m_nWidenMode), kWidenSection);
    ini.SetSetting(L"加宽类别", IntText(m_nWidenClass), kWidenSection);
    ini.SetSetting(L"关联更新", IntText(m_bDynUpdate ? 1 : 0), kWidenSection);
    DL::SetColdArea(m_nArea);
}

void CCgjkDlg::CollectCurves() {
    m_setDlg.m_arrWanDao.RemoveAll();
    for (int i = 0; i < m_pieces.length(); ++i) {
        double radius = 0, length = 0;
        {
            AcDbObjectPointer<AcDbArc> arc(m_pieces[i], AcDb::kForRead);
            if (arc.openStatus() != Acad::eOk) continue;
            radius = arc->radius();
            double endParam = 0;
            arc->getEndParam(endParam);
            arc->getDistAtParam(endParam, length);
        }
        HhQx::CQxData qx;
        const bool hasData = qx.GetQxData(m_pieces[i], false);
        if (!hasData || qx.m_qxdyArr.GetSize() < 2) {
            CgJk::CWanDaoData curve(m_pieces[i]);
            curve.m_dRadius = radius;
            curve.m_dArcLength = length;
            m_setDlg.m_arrWanDao.Add(curve);
        } else if (qx.nQxType == 1 && qx.m_qxdyArr.GetSize() <= 3) {
            m_setDlg.m_arrWanDao.Add(CgJk::CWanDaoData(qx));
        }
    }
}

bool CCgjkDlg::LookupSpeedCode() {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const CgJkRule::Found found =
            CgJkRule::FindSpeedCode(m_ado, m_nGrade, static_cast<int>(std::lround(m_dSpeed)), m_nSpeedCode);
        if (found == CgJkRule::Found::kFound) return true;
        if (found == CgJkRule::Found::kFailed) {
            KV::ShowMessage(L"查询规范数据库失败,计算停止", L"");
            return false;
        }
        if (attempt == 1 || Box(L"查不到车速编码,要扩充规范数据库吗?", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        CRuleDlg rules(&m_ado, this);
        rules.SetGradeAndSpeed(m_nGrade, static_cast<int>(std::lround(m_dSpeed)));
        rules.DoModal();
    }
    return false;
}

bool CCgjkDlg::LookupRadii() {
    const CgJkRule::Found found =
        CgJkRule::ReadMinRadii(m_ado, m_nGrade, m_nSpeedCode, m_nCrown == 1, m_radii);
    if (found == CgJkRule::Found::kFound) return true;
    KV::ShowMessage(found == CgJkRule::Found::kFailed ? L"查询规范数据库失败,计算停止" : L"查不到三个半径",
                    L"");
    return false;
}

CgJkRule::Found CCgjkDlg::LookupSlope(const CgJk::CWanDaoData& curve, double& percent) {
    const double radius = CCgJkSetDlg::CurveRadius(curve);
    const CgJkRule::Found found = CgJkRule::CurveSuperelevation(m_ado, m_nGrade, m_nSpeedCode, m_nArea,
                                                               CrownPercent(&curve), radius, percent);
    if (found == CgJkRule::Found::kNone && radius < m_radii.noSuper && radius > m_radii.limit)
        DebugPrintf(L"Road_Super中查不到超高横坡 极限最小半径%.3f < 曲线半径%.3f < 不设超高最小半径%.3f",
                    m_radii.limit, radius, m_radii.noSuper);
    return found;
}

CgJkRule::Found CCgjkDlg::LookupWiden(const CgJk::CWanDaoData& curve, double& value) {
    const CgJkRule::Found found =
        CgJkRule::CurveWidening(m_ado, m_nGrade, CgJkRule::WidenCode(m_nGrade, m_nWidenClass),
                                CCgJkSetDlg::CurveRadius(curve), CurveLanes(curve), value);
    if (found == CgJkRule::Found::kNone) DebugPrintf(L"查不到加宽值");
    return found;
}

bool CCgjkDlg::LookupMaxRate() {
    double rate = 0;
    const CgJkRule::Found found =
        CgJkRule::ReadMaxRunoffRate(m_ado, m_nSpeedCode, m_nDesignLine < 0 ? 0 : m_nDesignLine, rate);
    if (found == CgJkRule::Found::kFailed) return false;
    m_dMaxRate = found == CgJkRule::Found::kFound && rate > 0 ? rate : 0;
    return true;
}

bool CCgjkDlg::LoadSections() {
    m_sesArr.RemoveAll();
    CString path;
    CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, path, true);
    if (path.IsEmpty()) return false;
    HDM::CHdmDataFile hdm;
    if (!hdm.ReadSesFile(path, &m_chain) || !hdm.SesArrSort(&m_chain, false)) return false;
    m_sesArr.Copy(hdm.m_SesArr);
    return true;
}

bool CCgjkDlg::CurveSection(const CgJk::CWanDaoData& curve, bool forWiden, HDM::CSesData& section) const {
    if (m_sesArr.IsEmpty()) return false;
    double from = 0, to = 0;
    CurveRange(curve, from, to);
    if (FindCurveSection(from, to, forWiden, section)) return true;
    int at = 0;
    for (int i = 0; i < m_sesArr.GetSize(); ++i)
        if (m_sesArr[i].m_dStake <= from) at = i;
    section = m_sesArr[at];
    return true;
}

double CCgjkDlg::CrownPercent(const CgJk::CWanDaoData* curve) const {
    HDM::CSesData section;
    double crown = 0;
    if (curve != nullptr ? CurveSection(*curve, false, section) : !m_sesArr.IsEmpty())
        crown = SectionCrown(curve != nullptr ? section : m_sesArr[0]);
    if (!RoadPub::IsHighRoad(m_nGrade)) return crown > 0 ? crown : kCrownClassPercent;
    // Highways read their radius without superelevation by the class chosen.
    const bool above = m_nCrown == 1;
    if (crown > 0 && (crown > kCrownClassPercent) == above) return crown;
    return above ? std::nextafter(kCrownClassPercent, kSteepestCrownPercent) : kCrownClassPercent;
}

int CCgjkDlg::CurveLanes(const CgJk::CWanDaoData& curve) const {
    HDM::CSesData section;
    if (!CurveSection(curve, true, section)) return kLanesWithoutSection;
    int lanes = 0;
    for (const HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr})
        for (int i = 0; i < side->GetSize(); ++i)
            if ((*side)[i].m_nType == HDM::kFastLane && (*side)[i].m_dWidth > 0)
                lanes += std::max(1, static_cast<int>(std::lround((*side)[i].m_dWidth / kLaneWidth)));
    return lanes > 0 ? lanes : kLanesWithoutSection;
}

double CCgjkDlg::ProposedWidenLength(const CgJk::CWanDaoData& curve, int side) const {
    const double least = std::max(kLeastWidenLength, kWidenTaper * curve.m_jkBaseData.m_widenWidth);
    const CgJk::CGBaseData& cg = curve.m_cgBaseData;
    const double rate = side == 0 ? cg.m_gradient1 : cg.m_gradient2;
    HDM::CSesData section;
    if (!curve.m_bNeedCG || cg.m_controlMode != 0 || !(rate > 0) || !CurveSection(curve, false, section))
        return least;
    CCgJkCal cal;
    cal.m_ses = section;
    cal.m_nAxis = m_nDesignLine < 0 ? 0 : m_nDesignLine;
    cal.m_cgBase = cg;
    double lift = 0;
    for (unsigned char left : {0, 1}) {
        cal.m_bTurnLeft = left;
        double one = 0;
        if (cal.RunoffLift(one)) lift = std::max(lift, one);
    }
    // The run lengthens a run-out steeper than the standards allow.
    const double runoff = lift * std::max(rate, m_dMaxRate);
    return runoff > 0 ? runoff : least;
}

void CCgjkDlg::ReportMissingSlopes() {
    if (m_missingSlopes.IsEmpty()) return;
    CString text;
    for (int i = 0; i < m_missingSlopes.GetSize(); ++i)
        text += m_missingSlopes[i] + L"\n";
    text += L"请在单弯道设置中输入超高横坡,或扩充规范数据库.";
    m_missingSlopes.RemoveAll();
    KV::ShowMessage(text, L"");
}

bool CCgjkDlg::MarkCurves() {
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        m_setDlg.m_arrWanDao[i].m_bNeedCG = false;
        m_setDlg.m_arrWanDao[i].m_bNeedJK = false;
    }
    if (!LookupSpeedCode() || !LookupRadii()) return false;
    if (!LookupMaxRate()) {
        KV::ShowMessage(L"查询规范数据库失败,计算停止", L"");
        return false;
    }
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        const double r = CCgJkSetDlg::CurveRadius(curve);
        curve.m_bNeedCG = m_radii.noSuper - r > kNoSuperMargin;
        double value = 0;
        const CgJkRule::Found found = LookupWiden(curve, value);
        if (found == CgJkRule::Found::kFailed) {
            KV::ShowMessage(L"查询规范数据库失败,计算停止", L"");
            return false;
        }
        curve.m_bNeedJK = found == CgJkRule::Found::kFound;
    }
    return true;
}

bool CCgjkDlg::SetCurveSlope(CgJk::CWanDaoData& curve, bool withFixed) {
    if (withFixed && m_bFixSlope) {
        curve.m_cgBaseData.m_superSlope = EditValue(m_strSlope) * 0.01;
        return true;
    }
    double percent = 0;
    const CgJkRule::Found found = LookupSlope(curve, percent);
    if (found == CgJkRule::Found::kFailed) return false;
    if (found == CgJkRule::Found::kFound) {
        curve.m_cgBaseData.m_superSlope = percent / 100;
        return true;
    }
    if (!curve.m_bNeedCG) return true; // none needed: the slope stays
    // Needed, and the database has none: never the maximum in its place.
    CString line;
    line.Format(L"规范数据库中没有%s设计车速%.0fkm/h半径%.3fm的超高横坡",
                RoadPub::ConvertToGradeName(static_cast<RoadPub::RoadGrade>(m_nGrade)).GetString(), m_dSpeed,
                CCgJkSetDlg::CurveRadius(curve));
    m_missingSlopes.Add(line);
    DebugPrintf(L"查询超高横坡失败");
    return true;
}

bool CCgjkDlg::FillCurveValues(bool withFixed) {
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        if (!SetCurveSlope(curve, withFixed)) {
            KV::ShowMessage(L"查询规范数据库失败,计算停止", L"");
            return false;
        }
        CgJk::CGBaseData& cg = curve.m_cgBaseData;
        double lc1 = 0, lc2 = 0;
        SpiralRunoffs(curve, lc1, lc2);
        if (!curve.m_bIsHHQX || (withFixed && m_bFixRate)) {
            cg.m_controlMode = 0;
            cg.m_gradient1 = cg.m_gradient2 = EditValue(m_strRate);
            cg.m_superLength1 = cg.m_superLength2 = 0;
        } else {
            cg.m_controlMode = 1;
            cg.m_gradient1 = cg.m_gradient2 = 0;
            cg.m_superLength1 = lc1;
            cg.m_superLength2 = lc2;
        }
        CgJk::JKBaseData& jk = curve.m_jkBaseData;
        jk.m_widenMode = m_nWidenMode;
        jk.m_widenClass = m_nWidenClass;
        if (withFixed && m_bFixWiden) {
            jk.m_widenWidth = EditValue(m_strWiden);
        } else {
            double value = 0;
            if (LookupWiden(curve, value) != CgJkRule::Found::kFound) {
                curve.m_bNeedJK = false;
                continue;
            }
            jk.m_widenWidth = value;
        }
        if (withFixed && m_bFixWidenLen) {
            jk.m_widenLength1 = jk.m_widenLength2 = EditValue(m_strWidenLen);
        } else {
            jk.m_widenLength1 = curve.m_bNeedCG ? cg.m_superLength1 : lc1;
            jk.m_widenLength2 = curve.m_bNeedCG ? cg.m_superLength2 : lc2;
            // No run-in length of its own (no spiral, a run-out by its rate):
            // the length the standards give.
            if (!(jk.m_widenLength1 > 0)) jk.m_widenLength1 = ProposedWidenLength(curve, 0);
            if (!(jk.m_widenLength2 > 0)) jk.m_widenLength2 = ProposedWidenLength(curve, 1);
        }
    }
    ReportMissingSlopes();
    return true;
}

void CCgjkDlg::ApplyFixedValues() {
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        if (curve.m_bNeedCG) {
            if (m_bFixSlope) curve.m_cgBaseData.m_superSlope = EditValue(m_strSlope) * 0.01;
            if (m_bFixRate) {
                curve.m_cgBaseData.m_controlMode = 0;
                curve.m_cgBaseData.m_gradient1 = curve.m_cgBaseData.m_gradient2 = EditValue(m_strRate);
                curve.m_cgBaseData.m_superLength1 = curve.m_cgBaseData.m_superLength2 = 0;
            }
        }
        if (curve.m_bNeedJK) {
            if (m_bFixWiden) curve.m_jkBaseData.m_widenWidth = EditValue(m_strWiden);
            if (m_bFixWidenLen)
                curve.m_jkBaseData.m_widenLength1 = curve.m_jkBaseData.m_widenLength2 =
                    EditValue(m_strWidenLen);
        }
    }
}

bool CCgjkDlg::CheckFixedInput() {
    bool any = false;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        any = any || m_setDlg.m_arrWanDao[i].m_bNeedCG || m_setDlg.m_arrWanDao[i].m_bNeedJK;
    if (!any) {
        Box(L"没有弯道满足超高加宽,请检查车速和弯道半径.", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const double s = EditValue(m_strSlope);
    if (m_nGrade == RoadPub::kCityRamp && m_bFixSlope) {
        if (m_nArea == 0 && !(s > 0 && s <= 6)) {
            KV::ShowMessage(L"城市立交匝道一般地区最大超高横坡不应超过6%", L"");
            return false;
        }
        if (m_nArea == 1 && !(s > 0 && s <= 3.5)) {
            KV::ShowMessage(L"城市立交匝道积雪冰冻地区最大超高横坡不应超过3.5%", L"");
            return false;
        }
    }
    const struct {
        BOOL on;
        double value, max;
        const wchar_t* message;
    } checks[] = {{m_bFixSlope, s, 20, L"超高横坡输入有误"},
                  {m_bFixRate, EditValue(m_strRate), 330, L"超高渐变率输入有误"},
                  {m_bFixWidenLen, EditValue(m_strWidenLen), 1e300, L"加宽缓和段长输入有误"},
                  {m_bFixWiden, EditValue(m_strWiden), 50, L"加宽值输入有误"}};
    for (const auto& c : checks) {
        if (c.on && !(c.value > 0 && c.value <= c.max)) {
            KV::ShowMessage(c.message, L"");
            return false;
        }
    }
    return true;
}

bool CCgjkDlg::FindCurveSection(double a, double b, bool forWiden, HDM::CSesData& section) const {
    const int n = static_cast<int>(m_sesArr.GetSize());
    if (n < 2) return false;
    const double t = DL::GetDoublePrec(-1);
    int fixed = -1;
    for (int i = 0; i + 1 < n; ++i) {
        const double s0 = m_sesArr[i].m_dStake, s1 = m_sesArr[i + 1].m_dStake;
        if (fixed < 0) {
            if (a < s0 - t || a > s1 + t) continue;
            fixed = i;
        }
        if (!SectionsAlike(m_sesArr[i], m_sesArr[i + 1], forWiden)) return false;
        const bool holdsEnd = forWiden ? (b > s0 && b < s1) : (b >= s0 - t && b <= s1 + t);
        if (holdsEnd) {
            if (!SectionsAlike(m_sesArr[fixed], m_sesArr[i], forWiden)) return false;
            section = m_sesArr[fixed];
            return true;
        }
    }
    return false;
}

bool CCgjkDlg::CurveTurnsLeft(const CgJk::CWanDaoData& curve, AcDbObjectId arcId, int number, bool& left) {
    AcGePoint3d start, end;
    {
        AcDbObjectPointer<AcDbArc> arc(arcId, AcDb::kForRead);
        if (arc.openStatus() == Acad::eOk) {
            arc->getStartPoint(start);
            arc->getEndPoint(end);
        }
    }
    double s1 = 0, s2 = 0;
    AcGePoint3d at;
    ads_name piece;
    CString line;
    if (CRoadStake::GetEntZh(arcId, s1, s2, false) && GetCenterPtAtStake(s1, at, piece, m_pieces)) {
        if (at.distanceTo(start) <= kEndPointTolerance) {
            left = true;
            return true;
        }
        if (at.distanceTo(end) <= kEndPointTolerance) {
            left = false;
            return true;
        }
    }
    line.Format(L"弯道%d处判断道路转向错", number);
    CgJkRunLog().Add(line);
    DebugPrintf(L"判断道路转向错");
    return false;
}

bool CCgjkDlg::Calculate() {
    if (!CheckFixedInput()) return false;
    CgJkRunLog().RemoveAll();
    m_failedCurves.RemoveAll();
    SaveSettings();
    // A query that fails stops the run before any file is touched.
    if (!MarkCurves()) return false;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        double percent = 0;
        if (!m_bFixSlope && curve.m_bNeedCG && LookupSlope(curve, percent) == CgJkRule::Found::kFailed) {
            KV::ShowMessage(L"查询规范数据库失败,计算停止", L"");
            return false;
        }
    }
    ApplyFixedValues();
    m_setDlg.m_nGrade = m_nGrade;
    m_setDlg.m_pAdo = &m_ado;
    m_setDlg.m_strStakeCode = m_strStakeCode;
    if (!m_setDlg.CheckCurveData()) {
        Box(L"请检查各个弯道的数据。", MB_OK | MB_ICONINFORMATION);
        OnCurveSettings();
        return false;
    }
    CString hdmPath;
    CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, hdmPath, true);
    HDM::CHdmDataFile hdm;
    if (hdmPath.IsEmpty() || !hdm.ReadSesFile(hdmPath, &m_chain) || !hdm.SesArrSort(&m_chain, false)) {
        DebugPrintf(L"读Hdm文件错");
        KV::ShowMessage(L"请检查横断面数据!", L"");
        return false;
    }
    m_sesArr.Copy(hdm.m_SesArr);
    m_SuperArr.RemoveAll();
    m_widenArr.RemoveAll();
    const bool widenChosen = m_nWidenMode >= 0 && m_nWidenClass >= 0;
    CString question;
    m_bReCg = true;
    if (!m_strCgPath.IsEmpty()) {
        question.Format(L"超高文件%s已经存在,是否重新计算超高?(Y/N)", m_strCgPath.GetString());
        m_bReCg = KV::MsgYesNo(nullptr, question, false);
    }
    m_bReJk = true;
    if (!m_strJkPath.IsEmpty()) {
        question.Format(L"加宽文件%s已经存在,是否重新计算加宽?(Y/N)", m_strJkPath.GetString());
        m_bReJk = KV::MsgYesNo(nullptr, question, false);
    }
    CCgJkCal cal;
    if (!cal.m_stake.Set(m_pieces, false)) return false;
    CgJkAxisPieces() = m_pieces;
    int noMedian = 0;
    bool allDone = true;
    bool anySuper = false;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        anySuper = anySuper || m_setDlg.m_arrWanDao[i].m_bNeedCG;
    if (m_bReCg && anySuper && !(m_dMaxRate > 0)) {
        CString line;
        line.Format(L"规范数据库中没有%s设计车速%.0fkm/h的超高渐变率,超高缓和段未按规范的最大渐变率检查",
                    RoadPub::ConvertToGradeName(static_cast<RoadPub::RoadGrade>(m_nGrade)).GetString(), m_dSpeed);
        CgJkRunLog().Add(line);
    }
    cal.m_dMaxRate = m_dMaxRate;
    std::vector<SuperRun> runs;
    std::vector<WidenRun> widenRuns;
    if (m_bReCg || m_bReJk) {
        for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
            const int number = i + 1;
            const CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
            if (!curve.m_bNeedCG && !curve.m_bNeedJK) continue;
            bool failed = false;
            auto fail = [&]() {
                if (failed) return;
                failed = true;
                allDone = false;
                m_failedCurves.Add(IntText(number));
            };
            AcDbObjectId arcId = curve.m_arcId;
            double arcLength = curve.m_dArcLength;
            if (curve.m_bIsHHQX) {
                for (int k = 0; k < curve.m_qxData.m_qxdyArr.GetSize(); ++k)
                    if (curve.m_qxData.m_qxdyArr[k].nType == kArcElement) {
                        arcId = curve.m_qxData.m_qxdyArr[k].entId;
                        arcLength = curve.m_qxData.m_qxdyArr[k].L;
                    }
            }
            bool left = false;
            if (!CurveTurnsLeft(curve, arcId, number, left)) {
                fail();
                continue;
            }
            double s = 0, e = 0;
            CurveRange(curve, s, e);
            HDM::CSesData superSection;
            if (!FindCurveSection(s, e, false, superSection)) {
                CString line;
                line.Format(L"弯道%d处取超高弯道处的横断面失败", number);
                CgJkRunLog().Add(line);
                DebugPrintf(L"取超高弯道处的横断面失败");
                fail();
                continue;
            }
            if (m_nDesignLine == 2 &&
                !(superSection.m_LeftBlkArr.GetSize() > 0 && superSection.m_RightBlkArr.GetSize() > 0 &&
                  superSection.m_LeftBlkArr[0].m_nType == 3 && superSection.m_RightBlkArr[0].m_nType == 3))
                ++noMedian;
            cal.m_arcId = arcId;
            cal.m_dArcLength = arcLength;
            CurveSpirals(curve, cal.m_dLs1, cal.m_dLs2);
            cal.m_bTurnLeft = left ? 1 : 0;
            cal.m_nAxis = m_nDesignLine < 0 ? 0 : m_nDesignLine;
            CgJk::RoadSuper super;
            bool superDone = false;
            if (curve.m_bNeedCG && m_bReCg) {
                cal.m_ses = superSection;
                cal.m_cgBase = curve.m_cgBaseData;
                super.m_jdNo = number;
                superDone = cal.GetRoadSuper(super);
                if (!superDone) {
                    DebugPrintf(L"GetRoadSuper() == false");
                    fail();
                } else {
                    // A slope raised to the crown shows in the curve's settings.
                    m_setDlg.m_arrWanDao[i].m_cgBaseData.m_superSlope = cal.m_cgBase.m_superSlope;
                }
            } else {
                DebugPrintf(L"圆曲线半径不满足 不设超高最小半径%.3f", m_radii.noSuper);
            }
            CgJk::RoadWiden widen;
            bool widenDone = false;
            HDM::CSesData widenSection;
            if (widenChosen && m_bReJk && curve.m_bNeedJK && FindCurveSection(s, e, true, widenSection)) {
                cal.m_ses = widenSection;
                cal.m_jkBase = curve.m_jkBaseData;
                if (curve.m_bIsHHQX) {
                    const AcGePoint3dArray& pts = curve.m_qxData.m_traversePts;
                    cal.m_dAlpha = pts.length() >= 4 ? Deflection(pts[0], pts[1], pts[2], pts[3]) : 0;
                    cal.m_dRadius = curve.GetHHQXRadius();
                } else {
                    cal.m_dAlpha = curve.m_dRadius > 0 ? curve.m_dArcLength / curve.m_dRadius : 0;
                    cal.m_dRadius = curve.m_dRadius;
                }
                widen.m_jdNo = number;
                if (cal.SectionKeepsWidth()) {
                    // The section file says this curve is not widened: done
                    // without a widening record.
                    DebugPrintf(L"Ses文件设置本弯道不加宽");
                } else if ((widenDone = cal.GetRoadWiden(i, widen))) {
                    WidenRun run;
                    run.number = number;
                    run.left = cal.m_bTurnLeft;
                    run.idxW = cal.m_idxW;
                    run.mode = cal.m_jkBase.m_widenMode;
                    run.width = cal.m_jkBase.m_widenWidth;
                    CurveExtent(curve, run.from, run.to);
                    run.fullFrom = widen.m_rows.GetSize() > 1 ? widen.m_rows[1].m_stake : widen.m_startStake;
                    run.fullTo = widen.m_rows.GetSize() > 2 ? widen.m_rows[2].m_stake : widen.m_endStake;
                    run.widen = widen;
                    widenRuns.push_back(run);
                } else {
                    DebugPrintf(L"GetRoadWiden() == false");
                    fail();
                }
            } else if (curve.m_bNeedJK && m_bReJk) {
                DebugPrintf(L"不设计加宽或取加宽弯道处的横断面失败或圆曲线半径不满足加宽");
                if (widenChosen) fail(); // its section: the old widening file stays
            }
            if (superDone) {
                cal.m_ses = superSection;
                cal.CalDesignLineOffsets(super, widen, widenDone);
                SuperRun run;
                run.number = number;
                run.super = super;
                CRoadStake::GetEntZh(arcId, run.arcStart, run.arcEnd, false);
                CurveExtent(curve, run.from, run.to);
                run.ses = superSection;
                run.left = cal.m_bTurnLeft;
                run.idxL = cal.m_idxL;
                run.idxR = cal.m_idxR;
                run.idxW = cal.m_idxW;
                run.jk = cal.m_jkBase;
                run.widen = widen;
                run.hasWiden = widenDone;
                runs.push_back(run);
            }
        }
        if (noMedian > 0) Box(L"绕中分带边缘旋转,但有些弯道无中分带.", MB_OK | MB_ICONINFORMATION);
        CStringArray meeting;
        for (int number : JoinMeetingRunoffs(cal, runs, meeting)) {
            allDone = false;
            m_failedCurves.Add(IntText(number));
        }
        for (int number : JoinMeetingWidenings(cal, widenRuns, runs, meeting)) {
            allDone = false;
            bool named = false;
            for (int k = 0; k < m_failedCurves.GetSize(); ++k)
                named = named || m_failedCurves[k] == IntText(number);
            if (!named) m_failedCurves.Add(IntText(number));
        }
        for (const SuperRun& run : runs)
            m_SuperArr.Add(run.super);
        for (const WidenRun& run : widenRuns)
            m_widenArr.Add(run.widen);
        if (!meeting.IsEmpty()) {
            CString text;
            for (int i = 0; i < meeting.GetSize(); ++i)
                text += (i ? L"\n" : L"") + meeting[i];
            KV::ShowMessage(text, L"");
        }
        if (!allDone) {
            CString line = L"未完成的弯道:";
            for (int i = 0; i < m_failedCurves.GetSize(); ++i)
                line += (i ? L"," : L"") + m_failedCurves[i];
            CgJkRunLog().Add(line);
        }
        WriteResultFiles(allDone);
    }
    if (CgJkRunLog().GetSize() > 0) {
        const CString logPath = JoinPath(m_strPrjDir, m_strStakeCode + L".log");
        if (DL::WriteStringArrayToTextFile(logPath, CgJkRunLog(), false)) {
            if (KV::MsgYesNo(nullptr, L"是否立即查看日志文件?\n" + logPath, true))
                ViewFile(logPath, L"打开日志文件失败!!!");
        }
    }
    return true;
}

namespace {

// The text form's ending of a result file's type.
const wchar_t* TextEnding(CProjManager::EFileType type) {
    return type == CProjManager::eCg ? L".cg" : type == CProjManager::eCgt ? L".cgt" : L".jk";
}

} // namespace

bool CCgjkDlg::WriteOne(CProjManager::EFileType type, CString& path, bool keep, bool any,
                        const std::function<bool(const CString&)>& write, const wchar_t* failure) {
    CString target = path;
    if (!any) {
        if (target.IsEmpty()) return true;
        if (keep) {
            // Curves the run did not finish may have had rows there.
            CString line;
            line.Format(L"有弯道未完成,保留原文件%s", target.GetString());
            CgJkRunLog().Add(line);
            return true;
        }
        // Only the run's own text file goes, and one outside the project
        // only when the designer says so: the index may name any file.
        CString line;
        if (!KV::IsExist(target)) {
            DL::RemoveFromProject(target);
        } else if (!CgJk::IsOwnTextFile(target, TextEnding(type))) {
            line.Format(L"文件%s不是本次计算写出的文件,未删除", target.GetString());
            CgJkRunLog().Add(line);
        } else if (!roadstore::MayChangeIndexedFile(target, true)) {
            line.Format(L"工程文件夹之外的文件%s未删除", target.GetString());
            CgJkRunLog().Add(line);
        } else {
            KV::DeleteFiles(target, false);
            DL::RemoveFromProject(target);
        }
        path.Empty();
        return true;
    }
    if (target.IsEmpty()) CProjManager::GetFilePath(type, m_strStakeCode, target, false);
    if (!target.IsEmpty() && !roadstore::MayChangeIndexedFile(target, false)) {
        CString line;
        line.Format(L"工程文件夹之外的文件%s未写入", target.GetString());
        CgJkRunLog().Add(line);
        return false;
    }
    if (target.IsEmpty() || !write(target)) {
        CString text;
        text.Format(failure, target.GetString());
        KV::ShowMessage(text, L"");
        return false;
    }
    CProjManager::SetFilePath(type, m_strStakeCode, target);
    DL::AddToProject(target);
    path = target;
    return true;
}

bool CCgjkDlg::WriteResultFiles(bool allDone) {
    bool ok = true;
    if (m_bReCg) {
        const bool any = m_SuperArr.GetSize() > 0;
        if (!any) DebugPrintf(L"m_SuperArr.GetSize() < 1");
        std::sort(m_SuperArr.GetData(), m_SuperArr.GetData() + m_SuperArr.GetSize(),
                  [](const CgJk::RoadSuper& a, const CgJk::RoadSuper& b) {
                      return a.m_startStake < b.m_startStake;
                  });
        ok =
            WriteOne(
                CProjManager::eCg, m_strCgPath, !allDone, any,
                [&](const CString& p) { return CgJk::WriteSupFile(p, m_strStakeCode, m_SuperArr, &m_chain); },
                L"写超高文件%s失败") &&
            ok;
        ok = WriteOne(
                 CProjManager::eCgt, m_strCgtPath, !allDone, any,
                 [&](const CString& p) {
                     return CgJk::WriteSupMapFile(p, m_strStakeCode, m_SuperArr, &m_chain);
                 },
                 L"写超高图文件%s失败") &&
             ok;
    }
    if (m_bReJk) {
        ok = WriteOne(
                 CProjManager::eJk, m_strJkPath, !allDone, m_widenArr.GetSize() > 0,
                 [&](const CString& p) {
                     return CgJk::WriteWidenFile(p, m_strStakeCode, m_widenArr, &m_chain);
                 },
                 L"写加宽文件%s失败") &&
             ok;
    }
    if (!ok) m_bReCg = m_bReJk = false; // nothing to update after a failed write
    return ok;
}

bool CCgjkDlg::ViewFile(const CString& path, const wchar_t* failure) {
    const CString quoted = L"\"" + path + L"\"";
    const auto result =
        reinterpret_cast<INT_PTR>(ShellExecute(nullptr, L"open", Viewer(), quoted, nullptr, SW_SHOW));
    if (result > 32) return true;
    CString text;
    text.Format(L"%s\n%s", failure, path.GetString());
    Box(text, MB_OK | MB_ICONWARNING);
    return false;
}

void CCgjkDlg::Finish() {
    SaveSettings();
    if ((m_bReCg || m_bReJk) && m_bDynUpdate) m_dynUpdate.UpDate(kUpdateName);
}

void CCgjkDlg::ApplyKindLayout() {
    CComboBox* classes = &m_classCombo;
    classes->ResetContent();
    if (m_nRoadKind == 1) {
        m_crownCombo.EnableWindow(FALSE);
        m_areaCombo.EnableWindow(FALSE);
        SetDlgItemText(IDC_CLASS_LABEL, L"车型");
        for (const wchar_t* t : {L"小型汽车", L"普通汽车", L"铰接车"})
            classes->AddString(t);
        return;
    }
    if (m_nGrade == RoadPub::kHighwayRamp) {
        m_crownCombo.EnableWindow(FALSE);
        classes->AddString(L"一类");
        classes->AddString(L"二类");
        if (m_nWidenClass > 1) m_nWidenClass = 0;
        return;
    }
    for (const wchar_t* t : {L"一类", L"二类", L"三类"})
        classes->AddString(t);
}

void CCgjkDlg::FillSpeedCombo() {
    CComboBox* speeds = &m_speedCombo;
    speeds->ResetContent();
    if (m_nGradeItem < 0 || m_nGradeItem >= m_grades.GetSize()) return;
    for (int i = 0; i < m_grades[m_nGradeItem].speeds.GetSize(); ++i) {
        CString text;
        text.Format(L"%.0f", m_grades[m_nGradeItem].speeds[i]);
        speeds->AddString(text);
    }
}

void CCgjkDlg::UpdateRotateText() {
    static const wchar_t* const texts[3] = {L"绕路基中线", L"绕内侧行车道边缘", L"绕中分带边缘"};
    m_strRotate = m_nDesignLine >= 0 && m_nDesignLine < 3 ? texts[m_nDesignLine] : L"";
}

void CCgjkDlg::UpdateFixedEdits() {
    const struct {
        CEdit* edit;
        BOOL on;
    } pairs[] = {{&m_slopeEdit, m_bFixSlope},
                 {&m_rateEdit, m_bFixRate},
                 {&m_widenLenEdit, m_bFixWidenLen},
                 {&m_widenEdit, m_bFixWiden}};
    for (const auto& p : pairs)
        if (p.edit->GetSafeHwnd() != nullptr) p.edit->SetReadOnly(!p.on);
}

void CCgjkDlg::OnSelchangeDesignLine() {
    UpdateData(TRUE);
    UpdateRotateText();
    UpdateData(FALSE);
}

void CCgjkDlg::OnSelchangeWidenMode() {
    const int old = m_nWidenMode;
    UpdateData(TRUE);
    if (old == m_nWidenMode) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        m_setDlg.m_arrWanDao[i].m_jkBaseData.m_widenMode = m_nWidenMode;
}

void CCgjkDlg::OnSelchangeWidenClass() {
    const int old = m_nWidenClass;
    UpdateData(TRUE);
    if (old == m_nWidenClass) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        m_setDlg.m_arrWanDao[i].m_jkBaseData.m_widenClass = m_nWidenClass;
    if (!MarkCurves()) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        double value = 0;
        if (curve.m_bNeedJK && LookupWiden(curve, value) == CgJkRule::Found::kFound)
            curve.m_jkBaseData.m_widenWidth = value;
    }
}

void CCgjkDlg::OnSelchangeSpeed() {
    UpdateData(TRUE);
    CComboBox* speeds = &m_speedCombo;
    CString text = m_strSpeed;
    if (speeds->GetCurSel() >= 0) speeds->GetLBText(speeds->GetCurSel(), text);
    int speed = 0;
    ui::ReadTypedInteger(text, speed);
    m_dSpeed = speed;
    if (!MarkCurves()) return;
    // The speed unchanged (km/h).
    constexpr double kSameSpeed = 0.001;
    if (std::fabs(m_dSpeed - m_dLastSpeed) <= kSameSpeed) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        if (m_setDlg.m_arrWanDao[i].m_bNeedCG) SetCurveSlope(m_setDlg.m_arrWanDao[i], false);
    ReportMissingSlopes();
    m_dLastSpeed = m_dSpeed;
}

void CCgjkDlg::OnSelchangeArea() {
    const int old = m_nArea;
    UpdateData(TRUE);
    if (old == m_nArea) return;
    if (!MarkCurves()) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i)
        if (m_setDlg.m_arrWanDao[i].m_bNeedCG) SetCurveSlope(m_setDlg.m_arrWanDao[i], false);
    ReportMissingSlopes();
    m_dLastSpeed = m_dSpeed;
}

void CCgjkDlg::OnSelchangeCrown() {
    UpdateData(TRUE);
    if (!LookupSpeedCode() || !LookupRadii()) return;
    for (int i = 0; i < m_setDlg.m_arrWanDao.GetSize(); ++i) {
        CgJk::CWanDaoData& curve = m_setDlg.m_arrWanDao[i];
        const bool had = curve.m_bNeedCG;
        curve.m_bNeedCG = m_radii.noSuper - CCgJkSetDlg::CurveRadius(curve) > kNoSuperMargin;
        if (curve.m_bNeedCG && !had) SetCurveSlope(curve, false);
    }
    ReportMissingSlopes();
}

void CCgjkDlg::OnCurveSettings() {
    UpdateData(TRUE);
    m_setDlg.m_pAdo = &m_ado;
    m_setDlg.m_strStakeCode = m_strStakeCode;
    m_setDlg.m_nGrade = m_nGrade;
    ApplyFixedValues();
    if (m_setDlg.DoModal() != IDOK) return;
    m_bFixSlope = m_bFixRate = m_bFixWidenLen = m_bFixWiden = FALSE;
    if (GetSafeHwnd() != nullptr) {
        UpdateData(FALSE);
        UpdateFixedEdits();
    }
}

void CCgjkDlg::OnSectionForm() {
    UpdateData(TRUE);
    if (CWnd* main = acedGetAcadFrame()) {
        main->EnableWindow(TRUE);
        main->SetActiveWindow();
    }
    ShowWindow(SW_HIDE);
    const AcDbObjectId first = m_pieces.isEmpty() ? AcDbObjectId() : m_pieces[0];
    if (FormRunner()) FormRunner()(m_strStakeCode, first, m_dStartStake, m_dEndStake);
    if (CWnd* main = acedGetAcadFrame()) main->SetActiveWindow();
    ShowWindow(SW_SHOW);
}

void CCgjkDlg::OnRules() {
    CRuleDlg rules(&m_ado, this);
    rules.SetGradeAndSpeed(m_nGrade, static_cast<int>(std::lround(m_dSpeed)));
    rules.DoModal();
}

void CCgjkDlg::OnCalc() {
    UpdateData(TRUE);
    BeginEditorCommand();
    GetDlgItem(IDC_CALC)->EnableWindow(FALSE);
    Calculate();
    CompleteEditorCommand();
    GetDlgItem(IDC_CALC)->EnableWindow(TRUE);
    UpdateData(FALSE);
}

void CCgjkDlg::OnFixCheck() {
    UpdateData(TRUE);
    UpdateFixedEdits();
}

void CCgjkDlg::OnViewJk() {
    UpdateData(TRUE);
    ViewFile(m_strJkPath, L"打开加宽文件失败!!!");
}

void CCgjkDlg::OnViewCg() {
    UpdateData(TRUE);
    ViewFile(m_strCgPath, L"打开超高文件失败!!!");
}

void CCgjkDlg::OnViewCgt() {
    UpdateData(TRUE);
    ViewFile(m_strCgtPath, L"打开超高图文件失败!!!");
}

void CCgjkDlg::OnDynUpdateCheck() {
    UpdateData(TRUE);
    GetDlgItem(IDC_UPDATE_SET)->EnableWindow(m_bDynUpdate);
}

void CCgjkDlg::OnUpdateSet() {
    m_dynUpdate.ShowDynUpdateUI(this);
}

void CCgjkDlg::OnOkButton() {
    UpdateData(TRUE);
    Finish();
    EndDialog(IDOK);
}

INT_PTR RunCgjkDialog(const AcDbObjectIdArray& pieces, double startStake, double endStake) {
    CAcModuleResourceOverride resources(kResources.Module());
    CCgjkDlg dialog(pieces, startStake, endStake, acedGetAcadFrame(), kResources.Module());
    return dialog.DoModal();
}
