// The table style dialog: its template, its controls found through the
// module's numbers, and the style read from them on OK.
#include "quantitytables/tablestyledlg.h"

#include "quantitytables/tablesettings.h"

#include "roadstore/superedit.h"

#include "base/dialogstyle.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <cwchar>
#include <iterator>

namespace {

using platform::dialogstyle::kChild;
constexpr DWORD kListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES;
constexpr DWORD kInPlaceStyle = 5;
// The columns of the column list.
enum { kKeyColumn = 0, kCaptionColumn, kWidthColumn };
// The editors' bounds.
constexpr double kLeastSize = 0.001;
constexpr double kMostSize = 1e30;
constexpr double kMostWidth = 999999999.9;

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

// A size typed by the typed rule; 0 for one that is no number (refused by
// the size's range).
double FieldNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

} // namespace

namespace quantitytables {

platform::DialogTemplate TableStyleTemplate(const TableStyleControls& c) {
    return {.id = c.dialog,
            .caption = L"工程量统计表样式",
            .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
            .rect = {0, 0, 360, 231},
            .fontName = L"宋体",
            .fontSize = 9,
            .controls = {Label(L"标题", {7, 9, 30, 8}), Edit(c.title, {40, 7, 120, 12}),
                         Label(L"行高", {170, 9, 30, 8}), Edit(c.rowHeight, {200, 7, 50, 12}),
                         {static_cast<UINT>(-1), L"Button", L"分栏", kChild | BS_GROUPBOX, {7, 24, 346, 26}},
                         {c.noSplit, L"Button", L"不分栏", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
                          {15, 34, 50, 10}},
                         {c.split, L"Button", L"分栏", kChild | BS_AUTORADIOBUTTON, {75, 34, 40, 10}},
                         Label(L"最大行数", {130, 35, 40, 8}), Edit(c.rowsPerBlock, {175, 33, 50, 12}),
                         Label(L"表头", {7, 56, 30, 8}),
                         {c.columns, L"SysListView32", L"",
                          kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, {7, 66, 200, 120}},
                         Button(c.up, L"上移", {7, 190, 45, 14}), Button(c.down, L"下移", {57, 190, 45, 14}),
                         Check(c.all, L"全选", {110, 192, 40, 10}),
                         Label(L"标题样式", {215, 60, 40, 8}), Combo(c.titleStyle, {260, 58, 93, 80}),
                         Label(L"文本高度", {215, 76, 40, 8}), Edit(c.titleHeight, {260, 74, 93, 12}),
                         Label(L"表头样式", {215, 96, 40, 8}), Combo(c.headStyle, {260, 94, 93, 80}),
                         Label(L"文本高度", {215, 112, 40, 8}), Edit(c.headHeight, {260, 110, 93, 12}),
                         Label(L"文本对齐", {215, 128, 40, 8}), Combo(c.headAlign, {260, 126, 93, 80}),
                         Label(L"数据样式", {215, 148, 40, 8}), Combo(c.dataStyle, {260, 146, 93, 80}),
                         Label(L"文本高度", {215, 164, 40, 8}), Edit(c.dataHeight, {260, 162, 93, 12}),
                         Label(L"文本对齐", {215, 180, 40, 8}), Combo(c.dataAlign, {260, 178, 93, 80}),
                         {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {245, 210, 50, 14}},
                         Button(IDCANCEL, L"取消", {303, 210, 50, 14})}};
}

void FillTextStyleCombo(CComboBox* box, const CStringArray& names, const CString& current, const CString& chosen) {
    if (box == nullptr) return;
    box->ResetContent();
    int selected = -1, fallback = -1;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        const int at = box->AddString(names[i]);
        if (names[i].CompareNoCase(chosen) == 0) selected = at;
        if (names[i].CompareNoCase(current) == 0) fallback = at;
    }
    box->SetCurSel(selected >= 0 ? selected : fallback);
}

void FillAlignmentCombo(CComboBox* box, int code) {
    if (box == nullptr) return;
    box->ResetContent();
    for (int i = 0; i < static_cast<int>(std::size(kAlignmentNames)); ++i) {
        const int at = box->AddString(kAlignmentNames[i]);
        box->SetItemData(at, static_cast<DWORD_PTR>(i));
        if (i == code) box->SetCurSel(at);
    }
}

int SingleSelection(const CListCtrl& list) {
    if (list.GetSelectedCount() != 1) return -1;
    POSITION position = list.GetFirstSelectedItemPosition();
    return list.GetNextSelectedItem(position);
}

int ChosenAlignment(CComboBox* box, int fallback) {
    if (box == nullptr) return fallback;
    const int at = box->GetCurSel();
    return at < 0 ? fallback : static_cast<int>(box->GetItemData(at));
}

} // namespace quantitytables

using quantitytables::ChosenAlignment;
using quantitytables::FillAlignmentCombo;
using quantitytables::SettingHeight;
using quantitytables::SingleSelection;

CRRCreateProjectTableStyleDlg::CRRCreateProjectTableStyleDlg(const quantitytables::TableStyleDialogKind& kind,
                                                             CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(kind.controls.dialog, parent,
                  resources != nullptr ? resources : (kind.resources != nullptr ? kind.resources() : nullptr)),
      m_kind(kind) {}

void CRRCreateProjectTableStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, static_cast<int>(m_kind.controls.columns), m_columns);
}

void CRRCreateProjectTableStyleDlg::Message(const wchar_t* text) const {
    ::MessageBox(m_kind.messagesOnMainWindow ? adsw_acadMainWnd() : nullptr, text, quantitytables::kMessageCaption,
                 MB_OK | MB_ICONINFORMATION);
}

BOOL CRRCreateProjectTableStyleDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const quantitytables::TableStyleControls& c = m_kind.controls;
    SetDlgItemText(c.title, m_style.title);
    SetDlgItemText(c.rowHeight, SettingHeight(m_style.rowHeight));
    CheckDlgButton(m_style.split == 1 ? c.split : c.noSplit, BST_CHECKED);
    CString rows;
    rows.Format(L"%d", m_style.rowsPerBlock);
    SetDlgItemText(c.rowsPerBlock, rows);
    OnSplit();
    m_columns.InsertColumn(kKeyColumn, L"类别", LVCFMT_LEFT, 60);
    m_columns.InsertColumn(kCaptionColumn, L"名称", LVCFMT_LEFT, 80);
    m_columns.InsertColumn(kWidthColumn, L"列宽", LVCFMT_LEFT, 50);
    m_columns.SetExtendedStyle(kListStyle);
    m_columns.SetKVListCtrlStyle(kInPlaceStyle);
    m_columns.EnableSort(0);
    for (const RRTableHeadCell& column : m_style.columns) {
        const int at = m_columns.InsertItem(m_columns.GetItemCount(), column.key);
        m_columns.SetItemText(at, kCaptionColumn, column.caption);
        m_columns.SetItemText(at, kWidthColumn, SettingHeight(column.width));
        m_columns.SetCheck(at, column.shown != 0);
    }
    CheckDlgButton(c.all, !m_style.columns.empty() && m_style.selectAll ? BST_CHECKED : BST_UNCHECKED);
    CStringArray names;
    if (m_kind.textStyles != nullptr) m_kind.textStyles(names);
    const CString current = m_kind.currentTextStyle != nullptr ? m_kind.currentTextStyle() : CString();
    const auto box = [this](UINT id) { return static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id))); };
    quantitytables::FillTextStyleCombo(box(c.titleStyle), names, current, m_style.titleStyle);
    quantitytables::FillTextStyleCombo(box(c.headStyle), names, current, m_style.headStyle);
    quantitytables::FillTextStyleCombo(box(c.dataStyle), names, current, m_style.dataStyle);
    SetDlgItemText(c.titleHeight, SettingHeight(m_style.titleHeight));
    SetDlgItemText(c.headHeight, SettingHeight(m_style.headHeight));
    SetDlgItemText(c.dataHeight, SettingHeight(m_style.dataHeight));
    FillAlignmentCombo(box(c.headAlign), m_style.headAlign);
    FillAlignmentCombo(box(c.dataAlign), m_style.dataAlign);
    if (m_kind.movesUpToDateAtOpening) UpdateMoveButtons();
    return TRUE;
}

BOOL CRRCreateProjectTableStyleDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const quantitytables::TableStyleControls& c = m_kind.controls;
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && id != IDOK && id != IDCANCEL) {
        if (id == c.split || id == c.noSplit) {
            OnSplit();
            return TRUE;
        }
        if (id == c.all) {
            OnAll();
            return TRUE;
        }
        if (id == c.up) {
            OnUp();
            return TRUE;
        }
        if (id == c.down) {
            OnDown();
            return TRUE;
        }
    }
    return CAcUiDialog::OnCommand(wParam, lParam);
}

BOOL CRRCreateProjectTableStyleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == m_kind.controls.columns) {
        switch (header->code) {
        case LVN_BEGINLABELEDIT:
            if (result != nullptr) *result = 0;
            OnBeginEdit(*reinterpret_cast<const NMLVDISPINFO*>(header));
            return TRUE;
        case LVN_ENDLABELEDIT:
            if (result != nullptr) *result = 0;
            OnEndEdit(*reinterpret_cast<const NMLVDISPINFO*>(header));
            return TRUE;
        case NM_CLICK:
            if (result != nullptr) *result = 0;
            UpdateMoveButtons();
            return TRUE;
        default:
            break;
        }
    }
    return CAcUiDialog::OnNotify(wParam, lParam, result);
}

void CRRCreateProjectTableStyleDlg::OnSplit() {
    if (CWnd* rows = GetDlgItem(static_cast<int>(m_kind.controls.rowsPerBlock)))
        rows->EnableWindow(IsDlgButtonChecked(m_kind.controls.split) == BST_CHECKED);
}

void CRRCreateProjectTableStyleDlg::OnAll() {
    const BOOL all = IsDlgButtonChecked(m_kind.controls.all) == BST_CHECKED;
    for (int i = 0; i < m_columns.GetItemCount(); ++i)
        m_columns.SetCheck(i, all);
}

void CRRCreateProjectTableStyleDlg::UpdateMoveButtons() {
    const int row = SingleSelection(m_columns);
    if (CWnd* up = GetDlgItem(static_cast<int>(m_kind.controls.up))) up->EnableWindow(row > 0);
    if (CWnd* down = GetDlgItem(static_cast<int>(m_kind.controls.down)))
        down->EnableWindow(row >= 0 && row < m_columns.GetItemCount() - 1);
}

// The list moves a row's texts; the column's "shown" check goes with them,
// or the moved column would take its neighbour's flag.
void CRRCreateProjectTableStyleDlg::SwapChecks(int row, int other) {
    const BOOL first = m_columns.GetCheck(row);
    m_columns.SetCheck(row, m_columns.GetCheck(other));
    m_columns.SetCheck(other, first);
}

void CRRCreateProjectTableStyleDlg::OnUp() {
    const int row = SingleSelection(m_columns);
    if (row > 0 && m_columns.UpItem(row) >= 0) SwapChecks(row, row - 1);
    UpdateMoveButtons();
}

void CRRCreateProjectTableStyleDlg::OnDown() {
    const int row = SingleSelection(m_columns);
    if (row >= 0 && row < m_columns.GetItemCount() - 1 && m_columns.DownItem(row) >= 0) SwapChecks(row, row + 1);
    UpdateMoveButtons();
}

void CRRCreateProjectTableStyleDlg::OnBeginEdit(const NMLVDISPINFO& info) {
    const int row = info.item.iItem, column = info.item.iSubItem;
    if (row < 0 || row >= m_columns.GetItemCount()) return;
    // The key cannot be edited; the caption is text, the width a number.
    if (column == kCaptionColumn) {
        m_columns.ShowInPlaceEdit(row, column, m_columns.GetItemText(row, column));
    } else if (column == kWidthColumn) {
        if (CSuperEdit* edit = m_columns.ShowInPlaceEdit(row, column, m_columns.GetItemText(row, column)))
            edit->SetInputFloat(20, kLeastSize, kMostWidth, 0, 1, L"列宽");
    }
}

void CRRCreateProjectTableStyleDlg::OnEndEdit(const NMLVDISPINFO& info) {
    const int row = info.item.iItem, column = info.item.iSubItem;
    if (row < 0 || row >= m_columns.GetItemCount() || info.item.pszText == nullptr) return;
    // The remembered columns are joined with "'": a caption holding one
    // would shift every later field.
    if (column == kCaptionColumn && CString(info.item.pszText).Find(quantitytables::kSettingJoin) >= 0) {
        Message(L"表头名称中不能包含字符'");
        return;
    }
    m_columns.SetItemText(row, column, info.item.pszText);
}

void CRRCreateProjectTableStyleDlg::OnOK() {
    const quantitytables::TableStyleControls& c = m_kind.controls;
    const bool split = IsDlgButtonChecked(c.split) == BST_CHECKED;
    int rows = 0;
    if (split && !ui::FieldInteger(this, c.rowsPerBlock, rows)) return;
    if (split && (rows < 1 || rows > quantitytables::kMostRowsPerBlock)) {
        Message(L"最大行数应在1到100000之间!");
        return;
    }
    const auto positive = [this](UINT id, double& value) {
        CString field;
        GetDlgItemText(id, field);
        const double number = FieldNumber(field);
        if (number < kLeastSize || number > kMostSize) {
            Message(L"高度应大于0.001!");
            return false;
        }
        value = number;
        return true;
    };
    RRTableStyle style = m_style;
    if (!positive(c.rowHeight, style.rowHeight) || !positive(c.titleHeight, style.titleHeight) ||
        !positive(c.headHeight, style.headHeight) || !positive(c.dataHeight, style.dataHeight))
        return;
    style.split = split ? 1 : 0;
    if (split) style.rowsPerBlock = rows;
    GetDlgItemText(c.title, style.title);
    style.columns.clear();
    for (int i = 0; i < m_columns.GetItemCount(); ++i) {
        double width = 0;
        if (!ui::CellNumber(m_columns, i, kWidthColumn, width)) return;
        style.columns.push_back({m_columns.GetItemText(i, kKeyColumn), m_columns.GetItemText(i, kCaptionColumn), width,
                                 m_columns.GetCheck(i) ? 1 : 0});
    }
    style.selectAll = IsDlgButtonChecked(c.all) == BST_CHECKED ? 1 : 0;
    GetDlgItemText(c.titleStyle, style.titleStyle);
    GetDlgItemText(c.headStyle, style.headStyle);
    GetDlgItemText(c.dataStyle, style.dataStyle);
    const auto box = [this](UINT id) { return static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id))); };
    style.headAlign = ChosenAlignment(box(c.headAlign), style.headAlign);
    style.dataAlign = ChosenAlignment(box(c.dataAlign), style.dataAlign);
    m_style = style;
    CAcUiDialog::OnOK();
}

LRESULT CRRCreateProjectTableStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
