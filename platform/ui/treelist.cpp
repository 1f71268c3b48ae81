/*
 * Adds columns to the tree control by keeping the further texts in a map from item handle to a
 * vector, where column n is at index n - 1; column 0 goes to the base tree. The cell being edited
 * is just a remembered item and column. Deletion drops this data first, while the base tree still
 * has the items to walk.
 */
#include "ui/treelist.h"

IMPLEMENT_DYNAMIC(CTreeListCtrl, CTreeCtrl)

int CTreeListCtrl::InsertColumn(int column, LPCTSTR heading, int /*format*/, int width) {
    // A negative index or one past the end appends: with two columns, -1 and 5 both give 2.
    const int at = column < 0 || column > GetColumnCount() ? GetColumnCount() : column;
    m_columns.insert(m_columns.begin() + at, Column{heading != nullptr ? heading : L"", width, false});
    return at;
}

CString CTreeListCtrl::GetColumnHeading(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].heading
                                                    : CString();
}

int CTreeListCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columns[static_cast<size_t>(column)].width : 0;
}

void CTreeListCtrl::SetColumnEditable(int column, bool editable) {
    if (column >= 0 && column < GetColumnCount()) m_columns[static_cast<size_t>(column)].editable = editable;
}

bool CTreeListCtrl::IsColumnEditable(int column) const {
    return column >= 0 && column < GetColumnCount() && m_columns[static_cast<size_t>(column)].editable;
}

CString CTreeListCtrl::GetItemText(HTREEITEM item, int column) const {
    if (item == nullptr) return CString();
    if (column == 0) return CTreeCtrl::GetItemText(item);
    const auto it = m_cells.find(item);
    // The vector reaches only as far as the last column written, so with two cells, columns 1 and
    // 2, column 3 reads as empty.
    if (column < 0 || it == m_cells.end() || static_cast<size_t>(column) > it->second.size())
        return CString();
    return it->second[static_cast<size_t>(column) - 1];
}

BOOL CTreeListCtrl::SetItemText(HTREEITEM item, int column, LPCTSTR text) {
    if (item == nullptr || column < 0) return FALSE;
    if (column == 0) return CTreeCtrl::SetItemText(item, text);
    std::vector<CString>& cells = m_cells[item];
    // Writing column 3 first makes three cells, the first two empty.
    if (cells.size() < static_cast<size_t>(column)) cells.resize(static_cast<size_t>(column));
    cells[static_cast<size_t>(column) - 1] = text != nullptr ? text : L"";
    return TRUE;
}

void CTreeListCtrl::Forget(HTREEITEM item) {
    // The children are found through the base tree, so this must run before the base class deletes
    // the item.
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        Forget(child);
    m_cells.erase(item);
    if (m_editItem == item) m_editItem = nullptr;
}

BOOL CTreeListCtrl::DeleteItem(HTREEITEM item) {
    if (item == nullptr || item == TVI_ROOT) return DeleteAllItems();
    Forget(item);
    return CTreeCtrl::DeleteItem(item);
}

BOOL CTreeListCtrl::DeleteAllItems() {
    m_cells.clear();
    m_editItem = nullptr;
    return CTreeCtrl::DeleteAllItems();
}

HTREEITEM CTreeListCtrl::HitTest(CPoint point, UINT* flags, int* column) const {
    HTREEITEM item = CTreeCtrl::HitTest(point, flags);
    if (column != nullptr) {
        *column = -1;
        int left = 0;
        // Each column takes its left edge but not its right: with widths 100 and 50, x 100 is
        // column 1 and x 150 none. The column is found even where no item lies under the point.
        for (int i = 0; i < GetColumnCount(); ++i) {
            const int right = left + GetColumnWidth(i);
            if (point.x >= left && point.x < right) {
                *column = i;
                break;
            }
            left = right;
        }
    }
    return item;
}

BOOL CTreeListCtrl::EditItem(HTREEITEM item, int column) {
    if (item == nullptr || !IsColumnEditable(column)) return FALSE;
    m_editItem = item;
    m_editColumn = column;
    return TRUE;
}

HTREEITEM CTreeListCtrl::GetEditItem(int* column) const {
    if (column != nullptr) *column = m_editItem != nullptr ? m_editColumn : -1;
    return m_editItem;
}

BOOL CTreeListCtrl::CommitEdit(LPCTSTR text) {
    if (m_editItem == nullptr) return FALSE;
    HTREEITEM item = m_editItem;
    // The editor is closed before the write, so it ends up closed whatever SetItemText returns.
    m_editItem = nullptr;
    return SetItemText(item, m_editColumn, text);
}
