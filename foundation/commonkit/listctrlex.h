// CListCtrlEx: a report-view list control for tables edited cell by cell,
// with an optional leading row-number column "序号", header tips, sorting by
// a click on a column header, a keyboard-driven current cell, moving rows,
// and in-place editors laid over a cell on the parent's request.
//
// The list never picks an editor itself: a click, Enter, F2 or keyboard
// navigation sends the parent a begin-edit notification (LVN_BEGINLABELEDITW
// with the row, the logical column and the cell's text); the parent opens
// the editor it wants with one of the four openers; the list then asks the
// parent to accept a new value (WM_INPLACECTRLMSG, code 102) before it
// writes it into the cell.
#pragma once
#pragma GCC visibility push(default)

#include "commonkit/inplacectrl.h"

#include <memory>
#include <vector>

#define LVEX_HEADERTIPS 0x1
#define LVEX_ROWNUMBER 0x2

#define IDC_INPLACE_EDIT 10001
#define IDC_INPLACE_COMBO 10002
#define IDC_INPLACE_BUTTON 10003
#define IDC_INPLACE_DATETIME 10004

enum SORT_MODE { SORT_NONE = 0, SORT_CALLBACK = 1, SORT_STRING = 2, SORT_NUMBER = 3 };

class CListCtrlEx;

struct SORTINFO {
    CListCtrlEx* list;
    int column;
    BOOL ascending;
};

struct _SORTITEM {
    SORT_MODE mode = SORT_NONE;
    PFNLVCOMPARE compare = nullptr;
    BOOL ascending = TRUE;
};

class CListCtrlEx : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlEx)
public:
    CListCtrlEx();
    ~CListCtrlEx() override;

    void PreSubclassWindow() override;
    BOOL ModifyStyleEx(DWORD add, DWORD remove);
    DWORD GetOptions() const { return m_options; }

    // Columns (with the row-number column, column 0 of the caller is list column 1).
    int InsertColumn(int column, const LVCOLUMN* description);
    int InsertColumn(int column, LPCTSTR title, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int ModifyColumnStyle(int column, DWORD add, DWORD remove);
    int GetColumnStyle(int column) const;
    // Header tool tips, kept by the header control (shown while LVEX_HEADERTIPS is set).
    int SetHeaderToolTip(int column, LPCTSTR text);
    CString GetHeaderToolTip(int column) const;
    int GetColumnCount() const;

    // Rows and cells, in logical columns.
    int InsertItem(int row, LPCTSTR text);
    int InsertItem(int row, LPCTSTR text, int image);
    int InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image, LPARAM param);
    int InsertItem(LVITEM* item);
    BOOL SetItem(LVITEM* item);
    BOOL SetItem(int row, int column, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                 LPARAM param);
    BOOL SetItemText(int row, int column, LPCTSTR text);
    int GetItemText(int row, int column, LPTSTR buffer, int size) const;
    CString GetItemText(int row, int column) const;
    BOOL DeleteItem(int row);
    int DelItem(int row);
    int UpItem(int row);
    int DownItem(int row);

    // Editors: the list owns the one open editor.
    CInPlaceEdit* ShowInPlaceEdit(int row, int column);
    CInPlaceEdit* ShowInPlaceEditEx(int row, int column);
    CInPlaceComboBox* ShowInPlaceComboBox(int row, int column);
    CInPlaceDateTimeCtrl* ShowInPlaceDateTimeCtrl(int row, int column);
    BOOL ShowInPlaceCtrl(int row, int column, CWnd* window);
    BOOL PositionControl(CWnd* window, int row, int column);
    CWnd* GetIpPlaceWnd() const { return m_editor; }
    BOOL DestroyInPlaceWnd();
    void MakeColumnVisible(int column);
    int IndexToOrder(int column) const;

    // Sorting (list columns).
    int SetSort(int column, SORT_MODE mode);
    int SetSort(int column, PFNLVCOMPARE compare);
    int SortColumn(int column, BOOL ascending);
    int SortColumn(int column, SORT_MODE mode, BOOL ascending);
    int SortColumn(int column, PFNLVCOMPARE compare, BOOL ascending);
    // The column that shows the sort mark and its direction (-1: none).
    int GetSortMarkColumn() const { return m_markColumn; }
    BOOL GetSortMarkAscending() const { return m_markAscending; }

    // The current cell: its column's display position (-1 before the first
    // click) and whether the list is in keyboard mode.
    int GetCurrentColumn() const { return m_currentColumn; }
    BOOL IsKeyboardMode() const { return m_keyboardMode; }
    CString m_numberTitle = L"序号";

    // The reflected custom drawing of the current cell (keyboard mode only;
    // NM_CUSTOMDRAW that the list sends its parent comes back here).
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnInPlaceCtrlMsg(WPARAM code, LPARAM info);
    DECLARE_MESSAGE_MAP()

private:
    bool HasNumberColumn() const { return (m_options & LVEX_ROWNUMBER) != 0; }
    int ListColumn(int logical) const { return HasNumberColumn() ? logical + 1 : logical; }
    void Renumber(int from);
    void SwapRows(int a, int b);
    int MoveItem(int row, int step);
    void RequestEdit(int row, int listColumn, const CString& text);
    BOOL Validate(BOOL destroy);
    int FocusedRow() const;
    void AdoptEditor(CWnd* editor);
    void ReapEditors();
    int DoSort(int column, PFNLVCOMPARE compare, BOOL ascending, bool builtIn);
    void OnHeaderClick(int column, int button);
    static int CALLBACK CompareString(LPARAM a, LPARAM b, LPARAM info);
    static int CALLBACK CompareNumber(LPARAM a, LPARAM b, LPARAM info);

    CWnd* m_editor = nullptr;
    DWORD m_options = LVEX_HEADERTIPS;
    BOOL m_keyboardMode = FALSE;
    int m_currentColumn = -1;
    std::vector<_SORTITEM> m_sortItems;
    std::vector<int> m_columnFlags;
    int m_markColumn = -1;
    BOOL m_markAscending = TRUE;
    [[maybe_unused]] bool m_destroying = false;
    std::vector<std::unique_ptr<CWnd>> m_dead; // destroyed editors, deleted later
};

#pragma GCC visibility pop
