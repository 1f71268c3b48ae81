// A tree control with columns: column 0 is the tree item's own text, the
// further columns hold one text per item each. Hit tests answer the column
// under the point (columns side by side from the left edge, each its width),
// and one cell at a time can be edited in place: EditItem opens the editor on
// a cell, CommitEdit writes what the user typed into that cell and closes it.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"

#include <map>
#include <vector>

class CTreeListCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CTreeListCtrl)
public:
    // Appends a column (the index is ignored past the end); its index.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = 100);
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CString GetColumnHeading(int column) const;
    int GetColumnWidth(int column) const;
    // Only columns marked editable open the in-place editor.
    void SetColumnEditable(int column, bool editable);
    bool IsColumnEditable(int column) const;

    using CTreeCtrl::GetItemText;
    using CTreeCtrl::SetItemText;
    CString GetItemText(HTREEITEM item, int column) const;
    BOOL SetItemText(HTREEITEM item, int column, LPCTSTR text);
    BOOL DeleteItem(HTREEITEM item);
    BOOL DeleteAllItems();

    // The item of the row under the point and, in `column`, the column under
    // it (-1 right of the last column).
    HTREEITEM HitTest(CPoint point, UINT* flags, int* column) const;
    using CTreeCtrl::HitTest;

    // Opens the in-place editor on the cell; false for a column that is not
    // editable or no item.
    BOOL EditItem(HTREEITEM item, int column);
    // The cell being edited (nullptr when the editor is closed).
    HTREEITEM GetEditItem(int* column = nullptr) const;
    // The user's text, written into the edited cell; the editor closes.
    BOOL CommitEdit(LPCTSTR text);
    void CancelEdit() { m_editItem = nullptr; }

private:
    struct Column {
        CString heading;
        int width = 100;
        bool editable = false;
    };
    void Forget(HTREEITEM item);

    std::vector<Column> m_columns;
    std::map<HTREEITEM, std::vector<CString>> m_cells; // columns 1 and on
    HTREEITEM m_editItem = nullptr;
    int m_editColumn = -1;
};

#pragma GCC visibility pop
