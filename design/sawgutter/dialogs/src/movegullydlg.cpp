// The move dialog (movegullydlg.h).
#include "sawgutter/dialogs/movegullydlg.h"
#include "sawgutter/design/pointedit.h"
#include "sawgutter/sketch/gutterops.h"

#include "roadstore/dltools.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace sawgutter {

namespace {

using Dlg = CMoveGullyDlg;
// Edits and spins step by a millimetre; values keep three decimals.
constexpr double kSpinStep = 0.001;
// The least exposure and distance the boxes accept (an input bound), the
// largest.
constexpr double kLeastValue = 0.001;
constexpr double kMostValue = 1e30;
constexpr int kSpinRange = 100;

// Builds the dialog layout in memory, in dialog units. The labels given the id -1 are never looked
// up again, while the two distance labels have their own ids because OnInitDialog may reword them.
platform::ResourceTable MoveTemplate() {
    using namespace platform::dialogstyle;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"移动雨水口",
                               .style = kModal,
                               .rect = {0, 0, 200, 120},
                               .fontName = L"MS Shell Dlg",
                               .fontSize = 8};
    auto add = [&d](UINT id, const wchar_t* cls, const wchar_t* text, DWORD style, platform::DialogRect r) {
        d.controls.push_back({id, cls, text, style, r});
    };
    add(static_cast<UINT>(-1), L"Static", L"缘石外露高度:", kChild, {7, 9, 70, 8});
    add(Dlg::IDC_EXPOSURE, L"Edit", L"", kEdit, {80, 7, 60, 13});
    add(Dlg::IDC_EXPOSURE_SPIN, L"msctls_updown32", L"", kChild, {140, 7, 10, 13});
    add(Dlg::IDC_BEFORE_LABEL, L"Static", L"与前一雨水口距离:", kChild, {7, 27, 70, 8});
    add(Dlg::IDC_BEFORE, L"Edit", L"", kEdit, {80, 25, 60, 13});
    add(Dlg::IDC_BEFORE_SPIN, L"msctls_updown32", L"", kChild, {140, 25, 10, 13});
    add(Dlg::IDC_AFTER_LABEL, L"Static", L"与后一雨水口距离:", kChild, {7, 45, 70, 8});
    add(Dlg::IDC_AFTER, L"Edit", L"", kEdit, {80, 43, 60, 13});
    add(Dlg::IDC_AFTER_SPIN, L"msctls_updown32", L"", kChild, {140, 43, 10, 13});
    add(static_cast<UINT>(-1), L"Static", L"前坡度:", kChild, {7, 63, 40, 8});
    add(Dlg::IDC_BEFORE_GRADE, L"Edit", L"", kEdit | ES_READONLY, {50, 61, 40, 13});
    add(static_cast<UINT>(-1), L"Static", L"后坡度:", kChild, {100, 63, 40, 8});
    add(Dlg::IDC_AFTER_GRADE, L"Edit", L"", kEdit | ES_READONLY, {140, 61, 40, 13});
    add(Dlg::IDC_APPLY, L"Button", L"应用", kButton, {7, 99, 40, 14});
    add(Dlg::IDC_DRAG, L"Button", L"拖动", kButton | WS_DISABLED, {52, 99, 40, 14});
    add(IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {100, 99, 40, 14});
    add(IDCANCEL, L"Button", L"取消", kButton, {150, 99, 40, 14});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// The constructor takes its resource module from this object, so it has to exist before a dialog
// is made.
const platform::ResourceRegistration kMoveResources(MoveTemplate());

// Rounds to thousandths and then goes through text and back, so a stored value equals the one its
// displayed text stands for. For example 0.1804 becomes 180 / 1000, and so 0.18.
double Rounded(double value) {
    double rounded = 0;
    KV::ReadPlainNumber(DL::TrimRight0(std::round(value * 1000) / 1000), rounded);
    return rounded;
}

// The result starts as the fallback, so text that yields no number gives back the value the caller
// already had.
double Number(CWnd* edit, double fallback) {
    CString text;
    edit->GetWindowText(text);
    double value = fallback;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

CMoveGullyDlg::CMoveGullyDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kMoveResources.Module()) {}

CMoveGullyDlg::~CMoveGullyDlg() = default;

// Finds the symbol's stake and elevation, its neighbours within its segment and the room it has to
// move. On false the caller closes the dialog, because the neighbour fields may not be filled.
bool CMoveGullyDlg::InitDlg() {
    if (!m_bGully) SetWindowText(L"移动分水点");
    if (!m_sketch.LoadFromRuler(m_idRuler)) {
        DebugPrintf(L"\n 读取标尺数据失败!");
        return false;
    }
    m_sketch.LoadBlocks();
    ZDM::EntStake point;
    if (!m_sketch.GetPointStake(m_idSymbol, point)) {
        DebugPrintf(L"\n InitDlg call failed!");
        return false;
    }
    // The stake record is read here with other meanings: its start stake is the point's stake, its
    // end stake serves as the elevation and its arc flag tells a gully from a watershed.
    m_current.stake = point.m_dStartStake;
    m_current.second = point.m_dEndStake;
    m_current.gully = point.m_bArc;
    m_current.fourth = 0;
    // This is the place OnCancel goes back to. It moves forward only when the apply button
    // succeeds.
    m_start = m_current;
    CZZCSegData segment;
    // A segment with a single point is refused, since every distance in the dialog is measured to
    // a neighbour in the same segment.
    if (!m_sketch.FindSegmentOfPoint(m_idSymbol, segment) || segment.m_arrPointIds.length() <= 1) {
        DebugPrintf(L"\n InitDlg call failed:搜索分段失败!");
        return false;
    }
    // Sorting makes index - 1 and index + 1 the adjoining segments along the road. If the segment
    // is not found, index equals the size and the limits below fall back to the ends of the
    // sketch.
    SegDataArray all = m_sketch.Segments();
    SortSegments(all);
    std::size_t index = 0;
    while (index < all.size() && !(all[index] == segment)) ++index;
    ZDM::CZZCSegMent points;
    m_sketch.ReadSegmentPoints(segment, points);
    // The neighbours are taken as at - 1 and at + 1, which holds only once the points are in
    // order.
    points.SortDataArr();
    const std::vector<ZDM::GullyOrShed>& pts = points.points;
    const double p = StakeTolerance();
    std::size_t at = 0;
    while (at < pts.size() && !KV::IsDoubleEQ(pts[at].stake, m_current.stake, p)) ++at;
    if (at >= pts.size()) return false;
    // Gives the stake where another segment faces this one: its last point when it lies before,
    // its first when it lies after. A segment without points answers with its own bounds.
    const auto endOf = [&](std::size_t i, bool last) {
        ZDM::CZZCSegMent other;
        m_sketch.ReadSegmentPoints(all[i], other);
        other.SortDataArr();
        return other.points.empty() ? (last ? all[i].m_dEndStk : all[i].m_dStartStk)
                                    : (last ? other.points.back().stake : other.points.front().stake);
    };
    m_bHasBefore = at > 0;
    m_bHasAfter = at + 1 < pts.size();
    if (m_bHasBefore) m_before = pts[at - 1];
    if (m_bHasAfter) m_after = pts[at + 1];
    // The range is the length the point may move in, measured from the one neighbour it has or
    // between both. With neighbours at 100 and 140 it is 40. With no point before it and the
    // previous segment ending at 95, it is 140 - 95 = 45. At either end of the sketch the stake
    // tolerance is added.
    if (!m_bHasBefore) {
        m_dRange = index > 0 && index < all.size() ? m_after.stake - endOf(index - 1, true)
                                                   : m_after.stake - m_sketch.GetStartStake() + p;
    } else if (!m_bHasAfter) {
        m_dRange = index + 1 < all.size() ? endOf(index + 1, false) - m_before.stake
                                          : m_sketch.GetEndStake() - m_before.stake + p;
    } else {
        m_dRange = m_after.stake - m_before.stake;
    }
    DebugPrintf(L"\nMoveRange:%f", m_dRange);
    return true;
}

BOOL CMoveGullyDlg::OnInitDialog() {
    // The base call comes first, because the child controls must exist before they can be
    // subclassed.
    CAcUiDialog::OnInitDialog();
    m_editExposure.SubclassDlgItem(IDC_EXPOSURE, this);
    m_editBefore.SubclassDlgItem(IDC_BEFORE, this);
    m_editAfter.SubclassDlgItem(IDC_AFTER, this);
    m_spinExposure.SubclassDlgItem(IDC_EXPOSURE_SPIN, this);
    m_spinBefore.SubclassDlgItem(IDC_BEFORE_SPIN, this);
    m_spinAfter.SubclassDlgItem(IDC_AFTER_SPIN, this);
    if (!InitDlg()) {
        ::MessageBox(adsw_acadMainWnd(), L"初始化对话框失败！", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The template text speaks of a gully, so the label changes only when that neighbour exists
    // and is a watershed.
    if (CWnd* label = GetDlgItem(IDC_BEFORE_LABEL))
        label->SetWindowText(m_bHasBefore && !m_before.gully ? L"与前一分水点距离:" : L"与前一雨水口距离:");
    if (CWnd* label = GetDlgItem(IDC_AFTER_LABEL))
        label->SetWindowText(m_bHasAfter && !m_after.gully ? L"与后一分水点距离:" : L"与后一雨水口距离:");
    m_editBefore.EnableWindow(m_bHasBefore);
    m_editAfter.EnableWindow(m_bHasAfter);
    m_editExposure.SetInputFloat(0.18, kLeastValue, kMostValue, 0, 1, nullptr);
    m_editBefore.SetInputFloat(0, 0, kMostValue, 0, 1, nullptr);
    m_editAfter.SetInputFloat(0, 0, kMostValue, 0, 1, nullptr);
    for (CSpinButtonCtrl* spin : {&m_spinExposure, &m_spinBefore, &m_spinAfter}) {
        spin->SetRange(0, kSpinRange);
        spin->SetPos(0);
    }
    if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(FALSE);
    Refresh();
    Show();
    return TRUE;
}

// Derives all displayed values from m_current and the neighbours. Where no kerb line is found at
// the stake, the earlier exposure stays.
void CMoveGullyDlg::Refresh() {
    double kerb = 0;
    AcDbObjectId line;
    if (m_sketch.KerbElevationAtStake(m_current.stake, kerb, line)) m_dExposure = Rounded(kerb - m_current.second);
    m_dBefore = m_bHasBefore ? Rounded(m_current.stake - m_before.stake) : 0;
    // Grades are percentages in the direction of rising stakes. From elevation 5.00 to 4.94 over
    // 20 the grade is -0.06 / 20 * 100 = -0.3. The test for a positive distance prevents a
    // division by zero.
    m_dBeforeGrade = m_bHasBefore && m_dBefore > 0 ? (m_current.second - m_before.second) / m_dBefore * 100 : 0;
    m_dAfter = m_bHasAfter ? Rounded(m_after.stake - m_current.stake) : 0;
    m_dAfterGrade = m_bHasAfter && m_dAfter > 0 ? (m_after.second - m_current.second) / m_dAfter * 100 : 0;
}

void CMoveGullyDlg::Show() {
    m_editExposure.SetWindowText(DL::TrimRight0(m_dExposure));
    m_editBefore.SetWindowText(DL::TrimRight0(m_dBefore));
    m_editAfter.SetWindowText(DL::TrimRight0(m_dAfter));
    if (CWnd* grade = GetDlgItem(IDC_BEFORE_GRADE)) grade->SetWindowText(DL::TrimRight0(m_dBeforeGrade));
    if (CWnd* grade = GetDlgItem(IDC_AFTER_GRADE)) grade->SetWindowText(DL::TrimRight0(m_dAfterGrade));
}

void CMoveGullyDlg::ReadEdits() {
    m_dExposure = Number(&m_editExposure, m_dExposure);
    m_dBefore = Number(&m_editBefore, m_dBefore);
    m_dAfter = Number(&m_editAfter, m_dAfter);
}

// Turns the distance and exposure fields into a new stake and elevation and moves the symbol
// there. m_current changes only after the move succeeds, so until then it still describes the old
// place.
bool CMoveGullyDlg::Apply() {
    const ZDM::GullyOrShed old = m_current;
    ZDM::GullyOrShed moved = m_current;
    // One distance is enough to fix the stake, and the one before wins when both exist. A
    // neighbour at 100 and a distance of 15.5 give 115.5.
    moved.stake = m_bHasBefore ? m_before.stake + m_dBefore : m_after.stake - m_dAfter;
    double kerb = 0;
    AcDbObjectId line;
    if (!m_sketch.KerbElevationAtStake(moved.stake, kerb, line)) {
        ::MessageBox(adsw_acadMainWnd(), L"新位置处没有缘石顶线，不能移动。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        // The fields still hold the refused position, so they are recomputed from the unchanged
        // m_current.
        Refresh();
        Show();
        return false;
    }
    // The elevation follows the kerb at the new stake, which keeps the exposure as entered while
    // the point moves.
    moved.second = kerb - m_dExposure;
    if (!MoveGorS(m_sketch, old, moved)) {
        ::MessageBox(adsw_acadMainWnd(), L"移动失败。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    m_current = moved;
    Refresh();
    Show();
    return true;
}

// The flag makes OnOK apply the fields and lets OnCancel consider moving the symbol back.
void CMoveGullyDlg::Changed() {
    m_bChanged = true;
    if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(TRUE);
}

BOOL CMoveGullyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_APPLY && code == BN_CLICKED) {
        ReadEdits();
        // After a successful apply, a later cancel returns to this position and not to the one the
        // dialog opened with.
        if (Apply()) m_start = m_current;
        if (CWnd* apply = GetDlgItem(IDC_APPLY)) apply->EnableWindow(FALSE);
        m_bChanged = false;
        return TRUE;
    }
    if ((id == IDC_BEFORE || id == IDC_AFTER) && code == EN_KILLFOCUS) {
        const bool before = id == IDC_BEFORE;
        const double previous = before ? m_dBefore : m_dAfter;
        const double typed = Number(before ? &m_editBefore : &m_editAfter, previous);
        // With a range of 40, values from 0.001 to 39.999 pass, so the point cannot land on a
        // neighbour. Otherwise Show puts the last accepted value back in the box.
        if (typed < kLeastValue || typed > m_dRange - kLeastValue) {
            Show();
            return TRUE;
        }
        // Leaving the box without altering the number must not count as a change.
        if (!KV::IsDoubleEQ(typed, previous)) {
            (before ? m_dBefore : m_dAfter) = typed;
            // With two neighbours both distances add up to the range: typing 15.5 in a range of 40
            // sets the other to 24.5. The symbol itself stays put until the values are applied.
            if (before && m_bHasAfter) m_dAfter = Rounded(m_dRange - typed);
            if (!before && m_bHasBefore) m_dBefore = Rounded(m_dRange - typed);
            Show();
            Changed();
        }
        return TRUE;
    }
    if (id == IDC_EXPOSURE && code == EN_KILLFOCUS) {
        m_dExposure = Number(&m_editExposure, m_dExposure);
        Changed();
        return TRUE;
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

// Handles the spin arrows. Unlike typed values, each accepted step moves the symbol in the drawing
// at once.
BOOL CMoveGullyDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header == nullptr || header->code != UDN_DELTAPOS) return CAcUiDialog::OnNotify(wParam, lParam, result);
    const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
    const double step = change->iDelta * kSpinStep;
    const UINT id = static_cast<UINT>(header->idFrom);
    // Copies of the values before the step, used to undo it when a limit is passed.
    const double exposure = m_dExposure, before = m_dBefore, after = m_dAfter;
    if (id == IDC_EXPOSURE_SPIN) {
        m_dExposure = Rounded(m_dExposure + step);
        if (m_dExposure < kLeastValue) {
            // A nonzero result to UDN_DELTAPOS tells the spin control to refuse the step, so its
            // position stays in line with the field.
            m_dExposure = exposure;
            *result = 1;
            return TRUE;
        }
    } else if (id == IDC_BEFORE_SPIN || id == IDC_AFTER_SPIN) {
        const bool ahead = id == IDC_BEFORE_SPIN;
        // A distance to a neighbour that does not exist cannot be stepped.
        if (ahead ? !m_bHasBefore : !m_bHasAfter) {
            *result = 1;
            return TRUE;
        }
        double& moved = ahead ? m_dBefore : m_dAfter;
        double& other = ahead ? m_dAfter : m_dBefore;
        const bool hasOther = ahead ? m_bHasAfter : m_bHasBefore;
        // The step is added to one distance and taken from the other, which keeps their sum. Both
        // are changed before the check, so both are restored if it fails.
        moved = Rounded(moved + step);
        if (hasOther) other = Rounded(other - step);
        if (moved < kLeastValue || moved > m_dRange - kLeastValue) {
            m_dBefore = before;
            m_dAfter = after;
            *result = 1;
            return TRUE;
        }
    } else {
        return CAcUiDialog::OnNotify(wParam, lParam, result);
    }
    Apply();
    Changed();
    *result = 0;
    return TRUE;
}

void CMoveGullyDlg::OnOK() {
    ReadEdits();
    // Typed values have so far reached only the fields, so this is where they take effect if the
    // apply button was not used.
    if (m_bChanged) Apply();
    CAcUiDialog::OnOK();
}

void CMoveGullyDlg::OnCancel() {
    // Spin steps may already have moved the symbol, so it is moved back with the places swapped.
    // Exact comparison will do, because m_start is a plain copy of an earlier m_current.
    if (m_bChanged && (m_current.stake != m_start.stake || m_current.second != m_start.second))
        MoveGorS(m_sketch, m_current, m_start);
    CAcUiDialog::OnCancel();
}

} // namespace sawgutter
