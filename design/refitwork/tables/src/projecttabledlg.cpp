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

#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
constexpr const wchar_t* kTableDialogName = L"refitwork:CRRCreateProjectTableDlg";
constexpr int kDefaultDecimals = 3;
constexpr DWORD kListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
constexpr DWORD kInPlaceStyle = 5;
// The editors' bounds.
constexpr double kMostQuantity = 1e30;
constexpr double kLeastSize = 0.001;
constexpr double kMostWidth = 999999999.9;
constexpr int kMostBlockRows = 100000;
// The largest count a unit row takes.
constexpr int kMostCount = 2000000000;

platform::DialogControlTemplate Check(UINT id, const wchar_t* text, platform::DialogRect rect) {
    return {id, L"Button", text, kChild | WS_TABSTOP | BS_AUTOCHECKBOX, rect};
}
platform::DialogControlTemplate Button(UINT id, const wchar_t* text, platform::DialogRect rect) {
    return {id, L"Button", text, kChild | WS_TABSTOP | BS_PUSHBUTTON, rect};
}
platform::DialogControlTemplate Edit(UINT id, platform::DialogRect rect) {
    return {id, L"Edit", L"", kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, rect};
}
platform::DialogControlTemplate Combo(UINT id, platform::DialogRect rect) {
    return {id, L"ComboBox", L"", kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, rect};
}
platform::DialogControlTemplate Label(const wchar_t* text, platform::DialogRect rect) {
    return {static_cast<UINT>(-1), L"Static", text, kChild | SS_LEFT, rect};
}

using Table = CRRCreateProjectTableDlg;
using Style = CRRCreateProjectTableStyleDlg;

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
         {.id = Style::IDD,
          .caption = L"工程量统计表样式",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 360, 231},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {Label(L"标题", {7, 9, 30, 8}), Edit(Style::IDC_TITLE, {40, 7, 120, 12}),
                       Label(L"行高", {170, 9, 30, 8}), Edit(Style::IDC_ROW_HEIGHT, {200, 7, 50, 12}),
                       {static_cast<UINT>(-1), L"Button", L"分栏", kChild | BS_GROUPBOX, {7, 24, 346, 26}},
                       {Style::IDC_NO_SPLIT, L"Button", L"不分栏", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                        {15, 34, 50, 10}},
                       {Style::IDC_SPLIT, L"Button", L"分栏", kChild | BS_AUTORADIOBUTTON, {75, 34, 40, 10}},
                       Label(L"最大行数", {130, 35, 40, 8}), Edit(Style::IDC_ROWS_PER_BLOCK, {175, 33, 50, 12}),
                       Label(L"表头", {7, 56, 30, 8}),
                       {Style::IDC_COLUMNS, L"SysListView32", L"",
                        kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, {7, 66, 200, 120}},
                       Button(Style::IDC_UP, L"上移", {7, 190, 45, 14}), Button(Style::IDC_DOWN, L"下移", {57, 190, 45, 14}),
                       Check(Style::IDC_ALL, L"全选", {110, 192, 40, 10}),
                       Label(L"标题样式", {215, 60, 40, 8}), Combo(Style::IDC_TITLE_STYLE, {260, 58, 93, 80}),
                       Label(L"文本高度", {215, 76, 40, 8}), Edit(Style::IDC_TITLE_HEIGHT, {260, 74, 93, 12}),
                       Label(L"表头样式", {215, 96, 40, 8}), Combo(Style::IDC_HEAD_STYLE, {260, 94, 93, 80}),
                       Label(L"文本高度", {215, 112, 40, 8}), Edit(Style::IDC_HEAD_HEIGHT, {260, 110, 93, 12}),
                       Label(L"文本对齐", {215, 128, 40, 8}), Combo(Style::IDC_HEAD_ALIGN, {260, 126, 93, 80}),
                       Label(L"数据样式", {215, 148, 40, 8}), Combo(Style::IDC_DATA_STYLE, {260, 146, 93, 80}),
                       Label(L"文本高度", {215, 164, 40, 8}), Edit(Style::IDC_DATA_HEIGHT, {260, 162, 93, 12}),
                       Label(L"文本对齐", {215, 180, 40, 8}), Combo(Style::IDC_DATA_ALIGN, {260, 178, 93, 80}),
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {245, 210, 50, 14}},
                       Button(IDCANCEL, L"取消", {303, 210, 50, 14})}}},
});

void Message(const wchar_t* text) {
    MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

CString Trimmed(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

double NumberOf(const CString& text) {
    return std::wcstod(text.GetString(), nullptr);
}

void FillStyles(CComboBox* box, const CString& chosen) {
    if (box == nullptr) return;
    CStringArray names;
    DL::GetAllTextStyle(names);
    const CString current = KV::GetCADStrVar(L"TEXTSTYLE");
    int selected = -1, fallback = -1;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const int at = box->AddString(names[i]);
        if (names[i].CompareNoCase(chosen) == 0) selected = at;
        if (names[i].CompareNoCase(current) == 0) fallback = at;
    }
    box->SetCurSel(selected >= 0 ? selected : fallback);
}

void FillAlignments(CComboBox* box, int code) {
    if (box == nullptr) return;
    for (int i = 0; i < static_cast<int>(std::size(quantitytables::kAlignmentNames)); ++i) {
        const int at = box->AddString(quantitytables::kAlignmentNames[i]);
        box->SetItemData(at, static_cast<DWORD_PTR>(i));
        if (i == code) box->SetCurSel(at);
    }
}

// Whether exactly one row is selected, and which.
int SingleSelection(const CListCtrl& list) {
    if (list.GetSelectedCount() != 1) return -1;
    POSITION position = list.GetFirstSelectedItemPosition();
    return list.GetNextSelectedItem(position);
}

} // namespace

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

void CRRCreateProjectTableDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CRRCreateProjectTableDlg::OnInitDialog() {
    SetDialogName(kTableDialogName);
    CAcUiDialog::OnInitDialog();
    CString path;
    if (!LocateSettingsFile(kSettingsFileName, path)) {
        ShowBrokenInstallMessage();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const CString current = KV::GetCADStrVar(L"TEXTSTYLE");
    m_settings = DefaultProjectTableSettings(current);
    ReadProjectTableSettings([this](const wchar_t* key, CString& value) { return GetDialogData(key, value) != FALSE; },
                             current, m_settings);
    m_loaded = true;
    if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = kDefaultDecimals;
    CheckDlgButton(IDC_AREAS, m_settings.showKinds[0] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_CURVES, m_settings.showKinds[1] ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UNITS, m_settings.showKinds[2] ? BST_CHECKED : BST_UNCHECKED);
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
    for (int kind = 0; kind < 3; ++kind)
        CollectQuantities(m_objects, kind, catalogue, m_rows);
    FillQuantityList();
    UpdateMoveButtons();
    return TRUE;
}

void CRRCreateProjectTableDlg::FillQuantityList() {
    m_syncing = true;
    CheckDlgButton(IDC_ALL, BST_CHECKED);
    m_list.DeleteAllItems();
    const bool shown[3] = {IsDlgButtonChecked(IDC_AREAS) == BST_CHECKED, IsDlgButtonChecked(IDC_CURVES) == BST_CHECKED,
                           IsDlgButtonChecked(IDC_UNITS) == BST_CHECKED};
    CString format;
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
        m_list.SetItemData(at, static_cast<DWORD_PTR>(i));
    }
    Renumber();
    m_syncing = false;
}

void CRRCreateProjectTableDlg::Renumber() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.SetItemText(i, kNumberColumn, number);
    }
}

void CRRCreateProjectTableDlg::OnKinds() {
    FillQuantityList();
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnAll() {
    m_syncing = true;
    const BOOL all = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetCheck(i, all);
    m_syncing = false;
}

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

void CRRCreateProjectTableDlg::UpdateMoveButtons() {
    const int row = SingleSelection(m_list);
    if (CWnd* up = GetDlgItem(IDC_UP)) up->EnableWindow(row > 0);
    if (CWnd* down = GetDlgItem(IDC_DOWN)) down->EnableWindow(row >= 0 && row < m_list.GetItemCount() - 1);
}

void CRRCreateProjectTableDlg::OnUp() {
    const int row = SingleSelection(m_list);
    if (row <= 0) return;
    m_syncing = true;
    m_list.UpItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnDown() {
    const int row = SingleSelection(m_list);
    if (row < 0 || row >= m_list.GetItemCount() - 1) return;
    m_syncing = true;
    m_list.DownItem(row);
    Renumber();
    m_syncing = false;
    UpdateMoveButtons();
}

void CRRCreateProjectTableDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    if (column == kQuantityColumn) {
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

void CRRCreateProjectTableDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    const size_t index = static_cast<size_t>(m_list.GetItemData(row));
    if (index >= m_rows.size()) return;
    m_list.SetItemText(row, column, info->item.pszText);
    if (column == kQuantityColumn) m_rows[index].quantity = std::wcstod(info->item.pszText, nullptr);
    if (column == kRemarkColumn) m_rows[index].remark = info->item.pszText;
}

void CRRCreateProjectTableDlg::OnStyle() {
    CRRCreateProjectTableStyleDlg style(this, m_hResourceModule);
    style.m_style = m_settings.style;
    if (style.DoModal() == IDOK) m_settings.style = style.m_style;
}

void CRRCreateProjectTableDlg::OnOK() {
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
        return;
    }
    CAcUiDialog::OnOK();
    CRRLegendSamples samples;
    CRRDrawTable table;
    table.m_kind = CRRDrawTable::kQuantityTable;
    table.m_style = style;
    table.m_rows = rows;
    table.m_hooks = samples.Hooks();
    table.Draw();
}

BOOL CRRCreateProjectTableDlg::DestroyWindow() {
    if (m_loaded && GetSafeHwnd() != nullptr) {
        m_settings.showKinds[0] = IsDlgButtonChecked(IDC_AREAS) == BST_CHECKED;
        m_settings.showKinds[1] = IsDlgButtonChecked(IDC_CURVES) == BST_CHECKED;
        m_settings.showKinds[2] = IsDlgButtonChecked(IDC_UNITS) == BST_CHECKED;
        m_settings.selectAll = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
        WriteProjectTableSettings([this](const wchar_t* key, const CString& value) { SetDialogData(key, value); },
                                  m_settings);
        m_loaded = false;
    }
    return CAcUiDialog::DestroyWindow();
}

LRESULT CRRCreateProjectTableDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// ---------------------------------------------------------------------------
// The style dialog

BEGIN_MESSAGE_MAP(CRRCreateProjectTableStyleDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRCreateProjectTableStyleDlg::OnAcadKeepFocus)
ON_BN_CLICKED(CRRCreateProjectTableStyleDlg::IDC_SPLIT, &CRRCreateProjectTableStyleDlg::OnSplit)
ON_BN_CLICKED(CRRCreateProjectTableStyleDlg::IDC_NO_SPLIT, &CRRCreateProjectTableStyleDlg::OnSplit)
ON_BN_CLICKED(CRRCreateProjectTableStyleDlg::IDC_ALL, &CRRCreateProjectTableStyleDlg::OnAll)
ON_BN_CLICKED(CRRCreateProjectTableStyleDlg::IDC_UP, &CRRCreateProjectTableStyleDlg::OnUp)
ON_BN_CLICKED(CRRCreateProjectTableStyleDlg::IDC_DOWN, &CRRCreateProjectTableStyleDlg::OnDown)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRRCreateProjectTableStyleDlg::IDC_COLUMNS, &CRRCreateProjectTableStyleDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRRCreateProjectTableStyleDlg::IDC_COLUMNS, &CRRCreateProjectTableStyleDlg::OnEndEdit)
END_MESSAGE_MAP()

CRRCreateProjectTableStyleDlg::CRRCreateProjectTableStyleDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kTableResources.Module()) {}

void CRRCreateProjectTableStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_COLUMNS, m_columns);
}

BOOL CRRCreateProjectTableStyleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    SetDlgItemText(IDC_TITLE, m_style.title);
    SetDlgItemText(IDC_ROW_HEIGHT, Trimmed(m_style.rowHeight));
    CheckDlgButton(m_style.split == 1 ? IDC_SPLIT : IDC_NO_SPLIT, BST_CHECKED);
    CString rows;
    rows.Format(L"%d", m_style.rowsPerBlock);
    SetDlgItemText(IDC_ROWS_PER_BLOCK, rows);
    OnSplit();
    m_columns.InsertColumn(0, L"类别", LVCFMT_LEFT, 60);
    m_columns.InsertColumn(1, L"名称", LVCFMT_LEFT, 80);
    m_columns.InsertColumn(2, L"列宽", LVCFMT_LEFT, 50);
    m_columns.SetExtendedStyle(kListStyle);
    m_columns.SetKVListCtrlStyle(kInPlaceStyle);
    m_columns.EnableSort(0);
    for (const RRTableHeadCell& column : m_style.columns) {
        const int at = m_columns.InsertItem(m_columns.GetItemCount(), column.key);
        m_columns.SetItemText(at, 1, column.caption);
        m_columns.SetItemText(at, 2, Trimmed(column.width));
        m_columns.SetCheck(at, column.shown != 0);
    }
    CheckDlgButton(IDC_ALL, !m_style.columns.empty() && m_style.selectAll ? BST_CHECKED : BST_UNCHECKED);
    FillStyles(static_cast<CComboBox*>(GetDlgItem(IDC_TITLE_STYLE)), m_style.titleStyle);
    FillStyles(static_cast<CComboBox*>(GetDlgItem(IDC_HEAD_STYLE)), m_style.headStyle);
    FillStyles(static_cast<CComboBox*>(GetDlgItem(IDC_DATA_STYLE)), m_style.dataStyle);
    SetDlgItemText(IDC_TITLE_HEIGHT, Trimmed(m_style.titleHeight));
    SetDlgItemText(IDC_HEAD_HEIGHT, Trimmed(m_style.headHeight));
    SetDlgItemText(IDC_DATA_HEIGHT, Trimmed(m_style.dataHeight));
    FillAlignments(static_cast<CComboBox*>(GetDlgItem(IDC_HEAD_ALIGN)), m_style.headAlign);
    FillAlignments(static_cast<CComboBox*>(GetDlgItem(IDC_DATA_ALIGN)), m_style.dataAlign);
    return TRUE;
}

void CRRCreateProjectTableStyleDlg::OnSplit() {
    if (CWnd* rows = GetDlgItem(IDC_ROWS_PER_BLOCK)) rows->EnableWindow(IsDlgButtonChecked(IDC_SPLIT) == BST_CHECKED);
}

void CRRCreateProjectTableStyleDlg::OnAll() {
    const BOOL all = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED;
    for (int i = 0; i < m_columns.GetItemCount(); ++i)
        m_columns.SetCheck(i, all);
}

void CRRCreateProjectTableStyleDlg::OnUp() {
    const int row = SingleSelection(m_columns);
    if (row > 0) m_columns.UpItem(row);
}

void CRRCreateProjectTableStyleDlg::OnDown() {
    const int row = SingleSelection(m_columns);
    if (row >= 0 && row < m_columns.GetItemCount() - 1) m_columns.DownItem(row);
}

void CRRCreateProjectTableStyleDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_columns.GetItemCount()) return;
    if (column == 1) {
        m_columns.ShowInPlaceEdit(row, column, m_columns.GetItemText(row, column));
    } else if (column == 2) {
        if (CSuperEdit* edit = m_columns.ShowInPlaceEdit(row, column, m_columns.GetItemText(row, column)))
            edit->SetInputFloat(20, kLeastSize, kMostWidth, 0, 1, L"列宽");
    }
}

void CRRCreateProjectTableStyleDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_columns.GetItemCount() || info->item.pszText == nullptr) return;
    // The remembered columns are joined with "'": a caption holding one
    // would shift every later field.
    if (column == 1 && CString(info->item.pszText).Find(L'\'') >= 0) {
        Message(L"表头名称中不能包含字符'");
        return;
    }
    m_columns.SetItemText(row, column, info->item.pszText);
}

void CRRCreateProjectTableStyleDlg::OnOK() {
    CString text;
    GetDlgItemText(IDC_ROWS_PER_BLOCK, text);
    const int rows = static_cast<int>(std::wcstol(text.GetString(), nullptr, 10));
    const bool split = IsDlgButtonChecked(IDC_SPLIT) == BST_CHECKED;
    if (split && (rows < 1 || rows > kMostBlockRows)) {
        Message(L"最大行数应在1到100000之间!");
        return;
    }
    const auto positive = [this](int id, double& value) {
        CString field;
        GetDlgItemText(id, field);
        const double number = NumberOf(field);
        if (number < kLeastSize || number > kMostQuantity) {
            Message(L"高度应大于0.001!");
            return false;
        }
        value = number;
        return true;
    };
    RRTableStyle style = m_style;
    if (!positive(IDC_ROW_HEIGHT, style.rowHeight) || !positive(IDC_TITLE_HEIGHT, style.titleHeight) ||
        !positive(IDC_HEAD_HEIGHT, style.headHeight) || !positive(IDC_DATA_HEIGHT, style.dataHeight))
        return;
    style.split = split ? 1 : 0;
    if (split) style.rowsPerBlock = rows;
    GetDlgItemText(IDC_TITLE, style.title);
    style.columns.clear();
    for (int i = 0; i < m_columns.GetItemCount(); ++i)
        style.columns.push_back({m_columns.GetItemText(i, 0), m_columns.GetItemText(i, 1),
                                 NumberOf(m_columns.GetItemText(i, 2)), m_columns.GetCheck(i) ? 1 : 0});
    style.selectAll = IsDlgButtonChecked(IDC_ALL) == BST_CHECKED ? 1 : 0;
    GetDlgItemText(IDC_TITLE_STYLE, style.titleStyle);
    GetDlgItemText(IDC_HEAD_STYLE, style.headStyle);
    GetDlgItemText(IDC_DATA_STYLE, style.dataStyle);
    const auto alignment = [this](int id, int fallback) {
        const auto* box = static_cast<CComboBox*>(GetDlgItem(id));
        const int at = box != nullptr ? box->GetCurSel() : -1;
        return at >= 0 ? static_cast<int>(box->GetItemData(at)) : fallback;
    };
    style.headAlign = alignment(IDC_HEAD_ALIGN, style.headAlign);
    style.dataAlign = alignment(IDC_DATA_ALIGN, style.dataAlign);
    m_style = style;
    CAcUiDialog::OnOK();
}

LRESULT CRRCreateProjectTableStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

} // namespace refitwork
