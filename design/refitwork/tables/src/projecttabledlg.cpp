/*
 * Runs the quantity table dialog: it sums the caller's objects by type, lets the user filter,
 * order, tick and correct the rows, and draws the table from what is left. The summed rows stay in
 * m_rows in a fixed order, and each list line stores its index into them, so moving a line changes
 * the list alone while an edit goes to both. Opening loads the settings and collects the rows,
 * OnOK follows the list's order and ticks, and DestroyWindow saves the settings however the dialog
 * ends. While code changes the list itself, m_syncing keeps the change notifications from touching
 * the "all" box.
 */
#include "refitwork/tables/projecttabledlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/tables/legendsamples.h"

#include "drafting/cadvar.h"
#include "quantitytables/drawtable.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/dltools.h"
#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using quantitytables::SingleSelection;
// The dialog's settings are stored under this name; a new name would start again from the
// defaults.
constexpr const wchar_t* kTableDialogName = L"refitwork:CRRCreateProjectTableDlg";
constexpr int kDefaultDecimals = 3;
// The check boxes come from this extended style; the ticks that decide which rows are drawn depend
// on it.
constexpr DWORD kListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
constexpr DWORD kInPlaceStyle = 5;
// The editors' bounds.
constexpr double kMostQuantity = 1e30;
// The largest count a unit row takes.
constexpr int kMostCount = 2000000000;

platform::DialogControlTemplate Check(UINT id, const wchar_t* text, platform::DialogRect rect) {
    return {id, L"Button", text, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rect};
}
platform::DialogControlTemplate Button(UINT id, const wchar_t* text, platform::DialogRect rect) {
    return {id, L"Button", text, kChild | WS_TABSTOP | BS_PUSHBUTTON, rect};
}

using Table = CRRCreateProjectTableDlg;

// The style dialog's template and controls.
constexpr quantitytables::TableStyleControls kStyleControls{
    .dialog = 209,
    .title = 207,
    .rowHeight = 208,
    .noSplit = 210,
    .split = 209,
    .rowsPerBlock = 213,
    .columns = 211,
    .all = 212,
    .up = 3,
    .down = 4,
    .titleStyle = 219,
    .titleHeight = 216,
    .headStyle = 223,
    .headHeight = 218,
    .headAlign = 222,
    .dataStyle = 226,
    .dataHeight = 224,
    .dataAlign = 225,
};

// Holds two templates: the quantity dialog and the table style dialog, whose template is built
// from the same control ids that the dialog code receives, so the two cannot drift apart.
const platform::ResourceRegistration kTableResources({
    .dialogs =
        {{.id = Table::IDD,
          .caption = L"工程量统计表",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 357, 202},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{static_cast<UINT>(-1), L"Button", L"显示", kChild | BS_GROUPBOX, {7, 3, 343, 24}},
                       Check(Table::IDC_AREAS, L"面积类", {15, 12, 50, 10}),
                       Check(Table::IDC_CURVES, L"长度类", {75, 12, 50, 10}),
                       Check(Table::IDC_UNITS, L"个体类", {135, 12, 50, 10}),
                       {Table::IDC_LIST, L"SysListView32", L"",
                        kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, {7, 32, 343, 140}},
                       Check(Table::IDC_ALL, L"全选", {7, 181, 40, 10}),
                       Button(Table::IDC_UP, L"上移", {60, 178, 45, 14}),
                       Button(Table::IDC_DOWN, L"下移", {110, 178, 45, 14}),
                       Button(Table::IDC_STYLE, L"表格样式", {170, 178, 55, 14}),
                       {IDOK, L"Button", L"绘制", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {245, 178, 50, 14}},
                       Button(IDCANCEL, L"取消", {300, 178, 50, 14})}},
         quantitytables::TableStyleTemplate(kStyleControls)},
});

void Message(const wchar_t* text) {
    MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

// Hands the style dialog the module in which its template is registered.
HINSTANCE StyleResources() {
    return kTableResources.Module();
}

CString CurrentTextStyle() {
    return KV::GetCADStrVar(L"TEXTSTYLE");
}

void TextStyles(CStringArray& names) {
    DL::GetAllTextStyle(names);
}

} // namespace

// Holds functions for the module and the text styles, not values, so the drawing is asked when the
// style dialog needs them and not while this constant is being built.
const quantitytables::TableStyleDialogKind kProjectTableStyle{
    .controls = kStyleControls,
    .resources = StyleResources,
    .currentTextStyle = CurrentTextStyle,
    .textStyles = TextStyles,
};

// ---------------------------------------------------------------------------
// The quantity dialog

BEGIN_MESSAGE_MAP(CRRCreateProjectTableDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRCreateProjectTableDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_AREAS, &CRRCreateProjectTableDlg::OnKinds)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_CURVES, &CRRCreateProjectTableDlg::OnKinds)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_UNITS, &CRRCreateProjectTableDlg::OnKinds)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_ALL, &CRRCreateProjectTableDlg::OnAll)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_STYLE, &CRRCreateProjectTableDlg::OnStyle)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_UP, &CRRCreateProjectTableDlg::OnUp)
ON_BN_CLICKED(CRRCreateProjectTableDlg::IDC_DOWN, &CRRCreateProjectTableDlg::OnDown)
ON_NOTIFY(NM_CLICK, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnListClick)
ON_NOTIFY(LVN_ITEMCHANGED, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnItemChanged)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRRCreateProjectTableDlg::IDC_LIST, &CRRCreateProjectTableDlg::OnEndEdit)
END_MESSAGE_MAP()

CRRCreateProjectTableDlg::CRRCreateProjectTableDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kTableResources.Module()) {}

// Attaches m_list to its control; the base class runs this during OnInitDialog, so the list can be
// used after that call.
void CRRCreateProjectTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CRRCreateProjectTableDlg::OnInitDialog() {
    // Set before the base class initialises, because the stored data is found under this name.
    SetDialogName(kTableDialogName);
    CAcUiDialog::OnInitDialog();
    CString path;
    if (!LocateSettingsFile(kSettingsFileName, path)) {
        ShowBrokenInstallMessage();
        // Leaves m_loaded false, so DestroyWindow does not overwrite the stored settings with
        // those of a dialog that was never filled.
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const CString current = KV::GetCADStrVar(L"TEXTSTYLE");
    // The defaults come first, as the reader leaves alone whatever it does not find.
    m_settings = DefaultProjectTableSettings(current);
    ReadProjectTableSettings([this](const wchar_t* key, CString& value) { return GetDialogData(key, value) != FALSE; },
                             current, m_settings);
    m_loaded = true;
    // The number of decimals follows the drawing's dimension precision; when that cannot be read
    // or is negative, 3 is used.
    if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = kDefaultDecimals;
    CheckDlgButton(IDC_AREAS, m_settings.showKinds[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CURVES, m_settings.showKinds[1] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UNITS, m_settings.showKinds[2] ? BST_CHECKED : BST_UNCHECKED);
    // The order must match the column enum of the class, since cells are written and edited by
    // those numbers. The table's sample column has no counterpart here.
    const struct {
        const wchar_t* caption;
        int width;
    } kColumns[] = {{L"序号", 40}, {L"名称", 80}, {L"数量", 80}, {L"单位", 70}, {L"备注", 143}};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].caption, LVCFMT_LEFT, kColumns[i].width);
    m_list.SetExtendedStyle(kListStyle);
    m_list.SetKVListCtrlStyle(kInPlaceStyle);
    m_list.EnableSort(0);
    m_rows.clear();
    const CTinyXmlFile catalogue(path);
    // All three kinds are collected whatever the check boxes say. Hidden kinds are left out when
    // the list is filled, so showing them later needs no new reading of the objects.
    for (int kind = 0; kind < 3; ++kind)
        CollectQuantities(m_objects, kind, catalogue, m_rows);
    FillQuantityList();
    UpdateMoveButtons();
    return TRUE;
}

// Rebuilds the list from m_rows for the kinds that are switched on. Every line comes back ticked
// and in the original order, so earlier moves and cleared ticks are lost, while edited quantities
// and remarks return because they were written to m_rows.
void CRRCreateProjectTableDlg::FillQuantityList() {
    m_syncing = true;
    CheckDlgButton(IDC_ALL, BST_CHECKED);
    m_list.DeleteAllItems();
    const bool shown[3] = {IsDlgButtonChecked(IDC_AREAS) == BST_CHECKED, IsDlgButtonChecked(IDC_CURVES) == BST_CHECKED,
                           IsDlgButtonChecked(IDC_UNITS) == BST_CHECKED};
    CString format;
    // The doubled percent sign leaves one in the result: 3 decimals give "%.3f", which shows 12.5
    // as "12.500".
    format.Format(L"%%.%df", m_decimals);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const RRProjectCell& row = m_rows[i];
        if (row.kind < 0 || row.kind > 2 || !shown[row.kind]) continue;
        const int at = m_list.InsertItem(m_list.GetItemCount(), L"");
        CString quantity;
        if (row.kind == 2)
            quantity.Format(L"%d", static_cast<int>(row.quantity));
        else
            quantity.Format(format, row.quantity);
        m_list.SetItemText(at, kNameColumn, row.name);
        m_list.SetItemText(at, kQuantityColumn, quantity);
        m_list.SetItemText(at, kUnitColumn, row.unit);
        m_list.SetItemText(at, kRemarkColumn, row.remark);
        m_list.SetCheck(at, TRUE);
        // The index into m_rows travels with the line. Line numbers stop matching m_rows once a
        // kind is hidden or a line moved, so later code has to use this value.
        m_list.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
    Renumber();
    m_syncing = false;
}

// Numbers the lines from 1 by their present position, so it has to run after each fill or move.
void CRRCreateProjectTableDlg::Renumber() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.SetItemText(i, kNumberColumn, number);
    }
}

// The refill changes the selection and the number of lines, so the move buttons are set again
// afterwards.
void CRRCreateProjectTableDlg::OnKinds() {
    FillQuantityList();
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnAll() {
    // Each SetCheck sends a change notification. Without the flag, the first line changed would
    // make OnItemChanged recompute the "all" box in the middle of the loop.
    m_syncing = true;
    const BOOL all = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetCheck(i, all);
    m_syncing = false;
}

// Keeps the "all" box in step with the ticks the user sets by hand: it is ticked when no line is
// unticked, and the loop stops at the first one that is. An empty list counts as all ticked.
void CRRCreateProjectTableDlg::OnItemChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    if (m_syncing) return;
    bool all = true;
    for (int i = 0; i < m_list.GetItemCount() && all; ++i)
        all = m_list.GetCheck(i) != FALSE;
    CheckDlgButton(IDC_ALL, all ? BST_CHECKED : BST_UNCHECKED);
}

void CRRCreateProjectTableDlg::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    UpdateMoveButtons();
}

// A line can move up unless it is the first and down unless it is the last. A negative row from
// SingleSelection disables both buttons.
void CRRCreateProjectTableDlg::UpdateMoveButtons() {
    const int row = SingleSelection(m_list);
    if (CWnd* up = GetDlgItem(IDC_UP)) up->EnableWindow(row > 0);
    if (CWnd* down = GetDlgItem(IDC_DOWN)) down->EnableWindow(row >= 0 && row < m_list.GetItemCount() - 1);
}

void CRRCreateProjectTableDlg::OnUp() {
    const int row = SingleSelection(m_list);
    // Tests the row again instead of relying on the button being disabled; the first line has
    // nowhere to go.
    if (row <= 0) return;
    m_syncing = true;
    // Only the list changes, m_rows keeps its order; OnOK reads the list from top to bottom, and
    // that carries the new order into the table.
    m_list.UpItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnDown() {
    const int row = SingleSelection(m_list);
    // The mirror of the test in OnUp: the last line cannot move further down.
    if (row < 0 || row >= m_list.GetItemCount() - 1) return;
    m_syncing = true;
    m_list.DownItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

// Opens an editor in the cell for the quantity and remark columns; a click in any other column
// opens none.
void CRRCreateProjectTableDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    if (column == kQuantityColumn) {
        // The cell's present text is the starting value. Without an editor there are no limits to
        // set, so the method ends.
        CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
        if (edit == nullptr) return;
        const size_t index = static_cast<size_t>(m_list.GetItemData(row));
        // A count stays whole: the table shows units with "%d".
        if (index < m_rows.size() && m_rows[index].kind == 2)
            edit->SetInputInt(0, 0, kMostCount, 0, 1, L"数量");
        else
            edit->SetInputFloat(0, 0, kMostQuantity, 0, 1, L"数量");
    } else if (column == kRemarkColumn) {
        m_list.ShowInPlaceEdit(row, column, m_list.GetItemText(row, column));
    }
}

// Takes over an edited cell. A null text means the edit was cancelled, and then nothing changes.
void CRRCreateProjectTableDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    const size_t index = static_cast<size_t>(m_list.GetItemData(row));
    if (index >= m_rows.size()) return;
    double quantity = 0;
    // The number is tested before anything is written, so text that is refused leaves both the
    // cell and the row as they were. Remarks are not tested.
    if (column == kQuantityColumn && !ui::TypedNumber(&m_list, info->item.pszText, quantity)) return;
    // The cell shows the text as typed, while m_rows gets the parsed number. A typed "12.5"
    // becomes "12.500" at the next refill when 3 decimals are set.
    m_list.SetItemText(row, column, info->item.pszText);
    if (column == kQuantityColumn) m_rows[index].quantity = quantity;
    if (column == kRemarkColumn) m_rows[index].remark = info->item.pszText;
}

// The style dialog works on a copy that is taken back on OK alone, so cancelling leaves the
// settings unchanged.
void CRRCreateProjectTableDlg::OnStyle() {
    CRRCreateProjectTableStyleDlg style(kProjectTableStyle, this, m_hResourceModule);
    style.m_style = m_settings.style;
    if (style.DoModal() == IDOK) m_settings.style = style.m_style;
}

void CRRCreateProjectTableDlg::OnOK() {
    // Hidden columns are removed from a copy. The settings keep the full list, otherwise a column
    // once hidden could not be offered again.
    RRTableStyle style = m_settings.style;
    style.columns.clear();
    for (const RRTableHeadCell& column : m_settings.style.columns)
        if (column.shown) style.columns.push_back(column);
    if (style.columns.empty()) {
        Message(L"没有选择表头,无法出表!");
        return;
    }
    std::vector<RRProjectCell> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (m_list.GetCheck(i)) {
            const size_t index = static_cast<size_t>(m_list.GetItemData(i));
            if (index < m_rows.size()) rows.push_back(m_rows[index]);
        }
    if (rows.empty()) {
        Message(L"没有选择列表数据,无法出表!");
        // The dialog stays open here, as it does when no column is shown.
        return;
    }
    CAcUiDialog::OnOK();
    // Declared before the table so that it is destroyed after it, as the hooks hold its address.
    CRRLegendSamples samples;
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style = style;
    table.m_rows = rows;
    table.m_hooks = samples.Hooks();
    table.Draw();
}

// Saves here because both OK and cancel pass through this call. The check boxes must be read
// before the base class destroys the window.
BOOL CRRCreateProjectTableDlg::DestroyWindow() {
    if (m_loaded && GetSafeHwnd() != nullptr) {
        m_settings.showKinds[0] = IsDlgButtonChecked(IDC_AREAS) == BST_CHECKED;
        m_settings.showKinds[1] = IsDlgButtonChecked(IDC_CURVES) == BST_CHECKED;
        m_settings.showKinds[2] = IsDlgButtonChecked(IDC_UNITS) == BST_CHECKED;
        m_settings.selectAll = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
        WriteProjectTableSettings([this](const wchar_t* key, const CString& value) { SetDialogData(key, value); },
                                  m_settings);
        // Cleared so that a second call does not write the settings again.
        m_loaded = false;
    }
    return CAcUiDialog::DestroyWindow();
}

// TRUE keeps the keyboard focus in the dialog, which editing inside the list relies on.
LRESULT CRRCreateProjectTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace refitwork
