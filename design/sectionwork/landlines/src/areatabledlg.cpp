/*
 * Builds and runs the settings dialog for the land width and area table, and hands the accepted
 * values to the calling LISP function as a list. The template is made in code and registered by a
 * static object, so the constructor has a module to fall back on when its caller passes none.
 * Opening fills the unit box and shows the members; confirming reads them back, checks their
 * ranges and returns five integers.
 */
#include "sectionwork/landlines/areatabledlg.h"

#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "ui/dialog.h"

namespace {

platform::ResourceTable AreaTableTemplate() {
    platform::DialogTemplate d{.id = CAreaTableDlg::IDD,
                               .caption = L"占地宽度与面积表设置",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 190, 150},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    using platform::dialogstyle::kGroup;
    d.controls.push_back({0xFFFF, L"Button", L"绘图参数", kGroup, {7, 7, 176, 112}});
    const struct {
        UINT id;
        const wchar_t* label;
    } edits[] = {{CAreaTableDlg::IDC_AT_STAKE_WIDTH, L"桩 号 列 宽 度（毫米）"},
                 {CAreaTableDlg::IDC_AT_OCCUPIED_WIDTH, L"占地宽度列宽度（毫米）"},
                 {CAreaTableDlg::IDC_AT_AREA_WIDTH, L"占地面积列宽度（毫米）"}};
    // Rows are 19 units apart: the edits at 22, 41 and 60, the unit box at 79, the stake count at
    // 98. That last edit ends at 112, inside the group box, which ends at 119.
    short y = 22;
    for (const auto& edit : edits) {
        d.controls.push_back({0xFFFF, L"Static", edit.label, kChild, {15, static_cast<short>(y + 2), 100, 8}});
        d.controls.push_back({edit.id, L"Edit", L"", kEdit | ES_NUMBER, {120, y, 55, 14}});
        y = static_cast<short>(y + 19);
    }
    d.controls.push_back({0xFFFF, L"Static", L"占 地 面 积 单 位", kChild, {15, static_cast<short>(y + 2), 100, 8}});
    // No CBS_SORT here: AddString must append, so that a box index is also an index into kUnits.
    d.controls.push_back({CAreaTableDlg::IDC_AT_UNIT, L"ComboBox", L"",
                          kChild | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, {120, y, 55, 60}});
    y = static_cast<short>(y + 19);
    d.controls.push_back({0xFFFF, L"Static", L"每　表　桩　数", kChild, {15, static_cast<short>(y + 2), 100, 8}});
    d.controls.push_back({CAreaTableDlg::IDC_AT_STAKES, L"Edit", L"", kEdit | ES_NUMBER, {120, y, 55, 14}});
    d.controls.push_back({CAreaTableDlg::IDC_AT_CONFIRM, L"Button", L"确  认",
                          kButton | BS_DEFPUSHBUTTON, {35, 127, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取  消", kButton, {105, 127, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kAreaTableResources(AreaTableTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CAreaTableDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CAreaTableDlg, CAcUiDialog)
ON_BN_CLICKED(CAreaTableDlg::IDC_AT_CONFIRM, &CAreaTableDlg::OnConfirm)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CAreaTableDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CAreaTableDlg::CAreaTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kAreaTableResources.Module()) {}

// Each DDV call directly follows the DDX call of its own field, since MFC puts the focus back on
// the last exchanged control when a check fails.
void CAreaTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_AT_UNIT, m_unitBox);
    DDX_Text(dx, IDC_AT_STAKE_WIDTH, m_nStakeWidth);
    DDV_MinMaxUInt(dx, m_nStakeWidth, 5, 500);
    DDX_Text(dx, IDC_AT_OCCUPIED_WIDTH, m_nOccupiedWidth);
    DDV_MinMaxUInt(dx, m_nOccupiedWidth, 5, 500);
    DDX_Text(dx, IDC_AT_AREA_WIDTH, m_nAreaWidth);
    DDV_MinMaxUInt(dx, m_nAreaWidth, 5, 500);
    DDX_Text(dx, IDC_AT_STAKES, m_nStakes);
    DDV_MinMaxUInt(dx, m_nStakes, 5, 1000);
}

BOOL CAreaTableDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    for (const wchar_t* unit : kUnits)
        m_unitBox.AddString(unit);
    // The unit is not part of DoDataExchange, so it is selected by hand here and read by hand in
    // OnConfirm.
    m_unitBox.SetCurSel(m_nUnit);
    UpdateData(FALSE);
    return TRUE;
}

void CAreaTableDlg::OnConfirm() {
    if (!UpdateData(TRUE)) return;
    // A unit typed into the box counts when it is one of the items.
    CString unit;
    m_unitBox.GetWindowText(unit);
    // The search from -1 covers the whole list. Text that matches no item gives -1 and falls back
    // to index 0, the first unit.
    const int typed = m_unitBox.FindStringExact(-1, unit);
    m_nUnit = typed >= 0 ? typed : 0;
    // The list order is what the caller relies on: stake, occupied and area widths, unit index,
    // stakes per table. Widths 30, 30, 40 with the first unit and 20 stakes give (30 30 40 0 20).
    // The closing 0 ends the variadic list.
    modulekit::RbChain result(acutBuildList(RTSHORT, static_cast<int>(m_nStakeWidth), RTSHORT,
                                            static_cast<int>(m_nOccupiedWidth), RTSHORT,
                                            static_cast<int>(m_nAreaWidth), RTSHORT, m_nUnit, RTSHORT,
                                            static_cast<int>(m_nStakes), 0));
    acedRetList(result.get());
    EndDialog(IDOK);
}

LRESULT CAreaTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
