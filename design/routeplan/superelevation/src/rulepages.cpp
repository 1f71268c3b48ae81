/*
 * Implements the two list pages of the rule dialog: a shared base that edits, adds and deletes
 * rows, and two derived pages that supply the columns and the cell editors. An edit starts in
 * OnBeginEdit, which asks the derived page for an editor, and ends in OnEndEdit, which stores the
 * text and marks the row's id as modified. Deletions arrive as a message from the list and are
 * recorded by id as well. Nothing is written to the database here; the owning dialog reads the
 * recorded ids when it saves and resets them at each load.
 */
#include "routeplan/superelevation/rulepages.h"

#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/rowfile.h"

#include "ui/commctrl.h"
#include "ui/controls.h"
#include "ui/menu.h"

#include <cwchar>

namespace {

constexpr DWORD kListEditStyle = 5;
constexpr double kMaxRadius = 99999999999999.0;

} // namespace

// The handlers are shared, so the edit notifications are mapped for the list id of either derived
// page.
BEGIN_MESSAGE_MAP(CRulePage, CPropertyPage)
ON_NOTIFY(LVN_BEGINLABELEDIT, CCgPage::IDC_LIST, &CRulePage::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CCgPage::IDC_LIST, &CRulePage::OnEndEdit)
ON_NOTIFY(LVN_BEGINLABELEDIT, CJkPage::IDC_LIST, &CRulePage::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CJkPage::IDC_LIST, &CRulePage::OnEndEdit)
ON_COMMAND(kRuleNewRowCmd, &CRulePage::OnNewRow)
ON_COMMAND(kRuleDeleteRowsCmd, &CRulePage::OnDeleteRows)
ON_MESSAGE(kKVListDeleting, &CRulePage::OnRowsDeleted)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CRulePage::CRulePage(UINT templateId, int listId) : CPropertyPage(templateId), m_listId(listId) {}

// The list id comes from the derived page's constructor, which lets one exchange routine serve
// both pages.
void CRulePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, m_listId, m_list);
}

BOOL CRulePage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    m_list.SetKVListCtrlStyle(kListEditStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    // The columns can be made only now, after the base OnInitDialog has run DoDataExchange and
    // attached m_list to its window.
    MakeColumns();
    return TRUE;
}

int CRulePage::RowId(int row) const {
    // The row's id as the page wrote it; 0 for the new-row marker.
    int id = 0;
    // The new-row marker is not a number, so id stays 0. Loaded rows are numbered from 1, which
    // keeps 0 free for rows that are not stored yet.
    KV::ReadWholeInt(m_list.GetItemText(row, 0), id);
    return id;
}

// Appends a row at the end and returns its index. Texts go to columns 0, 1, 2 and so on; columns
// beyond the given texts stay empty.
int CRulePage::AddRow(const std::vector<CString>& texts) {
    const int row = m_list.InsertItem(m_list.GetItemCount(), texts.empty() ? L"" : texts[0].GetString());
    for (std::size_t c = 1; c < texts.size(); ++c)
        m_list.SetItemText(row, static_cast<int>(c), texts[c]);
    return row;
}

// The loaded rows are cleared by each derived ResetTracking, since the two pages keep different
// row types.
void CRulePage::ClearTracking() {
    m_deletedIds.clear();
    m_modifiedIds.clear();
}

void CRulePage::OnNewRow() {
    // The marker in column 0 is what the save steps look for when inserting. The other cells start
    // empty, and the dialog's check refuses to save until they are filled.
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"＋");
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CRulePage::OnDeleteRows() {
    // The ids are not recorded here; OnRowsDeleted does that when kKVListDeleting arrives.
    m_list.DelItem(-1);
}

// The ids are read from column 0, so the rows must still be in the list when this runs. The array
// belongs to the sender and is only read.
LRESULT CRulePage::OnRowsDeleted(WPARAM wParam, LPARAM) {
    const auto* rows = reinterpret_cast<const CArray<int, int>*>(wParam);
    if (!rows) return 0;
    for (INT_PTR i = 0; i < rows->GetSize(); ++i) {
        const int id = RowId((*rows)[i]);
        m_deletedIds.push_back(id);
        // A row that was edited and then deleted must not be updated as well.
        m_modifiedIds.erase(id);
    }
    return 0;
}

void CRulePage::OnBeginEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (result) *result = 0;
    UpdateData(TRUE);
    // Column 0 holds the id or the marker that saving relies on, so it gets no editor.
    if (column == 0 || row < 0) return;
    OpenEditor(row, column, m_list.GetItemText(row, column));
    UpdateData(FALSE);
}

void CRulePage::OnEndEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (result) *result = 0;
    if (row < 0 || row >= m_list.GetItemCount()) return;
    // The old text has to be taken before the cell is overwritten, as the comparison below needs
    // both.
    m_oldText = m_list.GetItemText(row, column);
    m_newText = info->item.pszText ? info->item.pszText : L"";
    if (info->item.pszText) m_list.SetItemText(row, column, m_newText);
    if (TraceEdits()) DebugPrintf(L"\n old=%s,new = %s", m_oldText.GetString(), m_newText.GetString());
    // A null text means the edit was cancelled. An edit that ends with the same text does not mark
    // the row either, so saving leaves it alone.
    if (info->item.pszText && m_oldText != m_newText) {
        const int id = RowId(row);
        m_modifiedIds[id] = id;
    }
}

void CRulePage::OnContextMenu(CWnd* wnd, CPoint point) {
    if (!wnd || wnd->m_hWnd != m_list.m_hWnd) return;
    CMenu menu;
    if (!menu.LoadMenu(kRuleRowsMenu)) return;
    // The page is the menu's owner, so the chosen command comes back to OnNewRow or OnDeleteRows
    // through the message map. Both the point and TrackPopupMenu use screen coordinates.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CRulePage::OpenNumberEditor(int row, int column, const CString& text, double maximum) {
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (!edit) return;
    edit->SetInputFloat(0, 0, maximum, 0, 1, nullptr);
    edit->SetWindowText(text);
    // The whole text is selected, so typing replaces the old number.
    edit->SetSel(0, -1);
}

void CRulePage::OpenListEditor(int row, int column, const CString& text,
                               const std::vector<const wchar_t*>& entries) {
    CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
    if (!combo) return;
    for (const wchar_t* entry : entries)
        combo->AddString(entry);
    const int found = combo->FindStringExact(-1, text);
    // A text that is not among the entries, such as the empty cell of a new row, starts on the
    // first entry.
    combo->SetCurSel(found >= 0 ? found : 0);
}

CCgPage::CCgPage() : CRulePage(IDD, IDC_LIST) {}

void CCgPage::ResetTracking() {
    ClearTracking();
    m_loadedRows.clear();
}

// Makes the four columns common to all grades; the dialog adds column 4, the area, for high roads.
void CCgPage::MakeColumns() {
    m_list.InsertColumn(0, L"ID", LVCFMT_CENTER, 25);
    m_list.InsertColumn(1, L"最大半径(不包括)", LVCFMT_CENTER, 130);
    m_list.InsertColumn(2, L"最小半径(包括)", LVCFMT_CENTER, 125);
    m_list.InsertColumn(3, L"超高横坡", LVCFMT_CENTER, 70);
}

// Radii share the very large limit, while the superelevation in column 3 is limited to 12. The
// area entries are saved by their text, which the dialog passes to AreaCode, so their wording
// matters.
void CCgPage::OpenEditor(int row, int column, const CString& text) {
    if (column == 1 || column == 2)
        OpenNumberEditor(row, column, text, kMaxRadius);
    else if (column == 3)
        OpenNumberEditor(row, column, text, 12);
    else if (column == 4)
        OpenListEditor(row, column, text, {L"一般地区", L"积雪冰冻地区"});
}

CJkPage::CJkPage() : CRulePage(IDD, IDC_LIST) {}

void CJkPage::ResetTracking() {
    ClearTracking();
    m_loadedRows.clear();
}

// These are the city headers; the dialog renames columns 1 to 3 to suit the grade.
void CJkPage::MakeColumns() {
    m_list.InsertColumn(0, L"ID", LVCFMT_CENTER, 25);
    m_list.InsertColumn(1, L"车型", LVCFMT_CENTER, 70);
    m_list.InsertColumn(2, L"最大半径(包括)", LVCFMT_CENTER, 135);
    m_list.InsertColumn(3, L"最小半径(不包括)", LVCFMT_CENTER, 130);
    m_list.InsertColumn(4, L"加宽值", LVCFMT_CENTER, 60);
}

// The type names depend on m_vehicleTypes, which the dialog sets with each change of grade. Radii
// share the large limit and the widening value is limited to 50.
void CJkPage::OpenEditor(int row, int column, const CString& text) {
    if (column == 1) {
        if (m_vehicleTypes)
            OpenListEditor(row, column, text, {L"小型车", L"普通车", L"绞接车"});
        else
            OpenListEditor(row, column, text, {L"一类", L"二类", L"三类"});
    } else if (column == 2 || column == 3) {
        OpenNumberEditor(row, column, text, kMaxRadius);
    } else if (column == 4) {
        OpenNumberEditor(row, column, text, 50);
    }
}
