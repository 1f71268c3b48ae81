/*
 * Builds a modal dialog's template in memory, registers it at static initialisation and runs it as
 * a dialog that asks what to erase. The exchange in DoDataExchange moves the members to and from
 * the controls, while UpdateEnabling works from the live button states. On OK the seven kind boxes
 * are folded into the single mask m_nKinds, so a caller reads the mask, the inside and outside
 * flags and the range after the dialog has closed.
 */
#include "junctionwork/dialogs/cleardlg.h"

#include "junctionwork/model/crosswayset.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/dialog.h"

namespace junctionwork {
namespace {

platform::ResourceTable ClearTemplate() {
    platform::DialogTemplate d{.id = CClearDlg::IDD,
                               .caption = L"图面整理",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 196, 189},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    // An automatic check box flips itself before it sends BN_CLICKED, so UpdateEnabling already
    // sees the new state.
    const DWORD check = kChild | WS_TABSTOP | BS_AUTOCHECKBOX;
    const DWORD radio = kChild | WS_TABSTOP | BS_AUTORADIOBUTTON;
    d.controls.push_back({CClearDlg::IDC_INSIDE, L"Button", L"删除交叉口内的实体（或相交）", check, {7, 7, 180, 10}});
    d.controls.push_back({0xFFFF, L"Button", L"实体", kChild | BS_GROUPBOX, {7, 20, 182, 74}});
    d.controls.push_back({CClearDlg::IDC_BOARDS, L"Button", L"板块线", check, {15, 32, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_CONTOURS, L"Button", L"等高线", check, {75, 32, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_CALCLINES, L"Button", L"计算线", check, {135, 32, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_CORNERMARKS, L"Button", L"角点标志", check, {15, 48, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_CORNERLABELS, L"Button", L"角点标注", check, {75, 48, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_CONTROLPOINTS, L"Button", L"控制点定义", check, {135, 48, 52, 10}});
    d.controls.push_back({CClearDlg::IDC_SURFACE, L"Button", L"三维实体", check, {15, 64, 50, 10}});
    d.controls.push_back({CClearDlg::IDC_OUTSIDE, L"Button", L"删除完全在交叉口外的实体", check, {7, 100, 180, 10}});
    d.controls.push_back({0xFFFF, L"Button", L"范围", kChild | BS_GROUPBOX, {7, 113, 182, 44}});
    // WS_GROUP starts the radio group here. DDX_Radio needs it on the first button and counts from
    // it: 0 is this button, 1 the next, -1 none.
    d.controls.push_back(
        {CClearDlg::IDC_RANGE_VIEW, L"Button", L"当前视区", radio | WS_GROUP, {15, 125, 80, 10}});
    d.controls.push_back({CClearDlg::IDC_RANGE_SCREEN, L"Button", L"在屏幕上指定", radio, {15, 140, 80, 10}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {40, 166, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {106, 166, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kClearResources(ClearTemplate());

// The same seven kinds that OnOK folds into the mask; a new kind needs its box here, in
// DoDataExchange and in OnOK.
constexpr int kKindBoxes[] = {CClearDlg::IDC_BOARDS,      CClearDlg::IDC_CONTOURS,     CClearDlg::IDC_CALCLINES,
                              CClearDlg::IDC_CORNERMARKS, CClearDlg::IDC_CORNERLABELS, CClearDlg::IDC_CONTROLPOINTS,
                              CClearDlg::IDC_SURFACE};

} // namespace

IMPLEMENT_DYNAMIC(CClearDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CClearDlg, CAcUiDialog)
ON_BN_CLICKED(CClearDlg::IDC_INSIDE, &CClearDlg::UpdateEnabling)
ON_BN_CLICKED(CClearDlg::IDC_OUTSIDE, &CClearDlg::UpdateEnabling)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CClearDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CClearDlg::CClearDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kClearResources.Module()) {}

void CClearDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Check(dx, IDC_INSIDE, m_bInside);
    DDX_Check(dx, IDC_OUTSIDE, m_bOutside);
    DDX_Check(dx, IDC_BOARDS, m_bBoards);
    DDX_Check(dx, IDC_CONTOURS, m_bContours);
    DDX_Check(dx, IDC_CALCLINES, m_bCalcLines);
    DDX_Check(dx, IDC_CORNERMARKS, m_bCornerMarks);
    DDX_Check(dx, IDC_CORNERLABELS, m_bCornerLabels);
    DDX_Check(dx, IDC_CONTROLPOINTS, m_bControlPoints);
    DDX_Check(dx, IDC_SURFACE, m_bSurface);
    DDX_Radio(dx, IDC_RANGE_VIEW, m_nRange);
}

BOOL CClearDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    if (CWnd* screen = GetDlgItem(IDC_RANGE_SCREEN)) screen->ShowWindow(SW_HIDE);
    // Must follow the base call, which puts the members into the controls; before it the boxes
    // would still read as unchecked.
    UpdateEnabling();
    return TRUE;
}

// The kinds while something is to be erased; the range for the outside.
void CClearDlg::UpdateEnabling() {
    // Asks the control, not m_bInside: the members are stale until UpdateData(TRUE) runs.
    const bool inside = IsDlgButtonChecked(IDC_INSIDE) == BST_CHECKED;
    const bool outside = IsDlgButtonChecked(IDC_OUTSIDE) == BST_CHECKED;
    for (int id : kKindBoxes)
        if (CWnd* box = GetDlgItem(id)) box->EnableWindow(inside || outside);
    for (int id : {IDC_RANGE_VIEW, IDC_RANGE_SCREEN})
        if (CWnd* radio = GetDlgItem(id)) radio->EnableWindow(outside);
}

// Packs the kinds before the base class closes the dialog. Board lines and contours ticked give
// kBoardLine | kContour. Disabled boxes keep their ticks and still count, so the mask can be
// non-zero with both inside and outside off.
void CClearDlg::OnOK() {
    // A failed exchange leaves the dialog open and the mask as it was.
    if (!UpdateData(TRUE)) return;
    m_nKinds = (m_bBoards ? kBoardLine : 0) | (m_bContours ? kContour : 0) | (m_bCalcLines ? kCalcLine : 0) |
               (m_bCornerMarks ? kCornerPoint : 0) | (m_bCornerLabels ? kCornerLabel : 0) |
               (m_bControlPoints ? kControlPoint : 0) | (m_bSurface ? kSurface3d : 0);
    CAcUiDialog::OnOK();
}

// TRUE keeps the keyboard focus in the dialog instead of letting AutoCAD take it back.
LRESULT CClearDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace junctionwork
