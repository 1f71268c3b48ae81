// The cross-section module's editable list (sectionwork::CListCtrlEx), a
// report view whose cells the owning dialog edits one by one: a click, Enter
// or F2 makes a cell current and sends the dialog a begin-edit notification
// (LVN_BEGINLABELEDITW with the row and the data column); the dialog opens
// an editor over the cell (normally EditSubLabel's in-place edit); the list
// asks the dialog to accept the editor's text (WM_INPLACECTRL, code 102; 0
// accepts) before it writes it into the cell. It can keep a row-number
// column "序号" in front of the data columns, offers the row commands (new,
// insert, delete, up, down, top, bottom) through Alt keys and a context
// menu, and sorts rows by a column as text or as numbers.
//
// Column indexes: the callers' data columns count from 0; with the
// row-number option data column c is list column c + 1. SetItemText,
// GetItemText, InsertColumn, EditSubLabel and the begin and end edit
// notifications use data columns; SortItems, ModifyColumnStyle,
// SetHeaderToolTip, PositionControl, the current column and _EDITINFO list
// columns.
//
// Not the list control of the same name that commonkit exports: this one is
// the module's own, in its namespace.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/menu.h"

#include "mfc/collections.h"

#include <memory>
#include <vector>

namespace sectionwork {

class CInPlaceEdit;

// The list's messages, sent (never posted) with a _EDITINFO*.
inline constexpr UINT WM_INPLACECTRL = WM_USER + 100;
inline constexpr UINT WM_LISTEX_ITEMADDED = WM_USER + 102;
inline constexpr UINT WM_LISTEX_ITEMDELETE = WM_USER + 103;

// The codes (wParam) of WM_INPLACECTRL and WM_LISTEX_ITEMADDED.
enum InPlaceCode {
    kInPlaceRelay = 101,  // an editor's own message, passed on to the dialog
    kInPlaceCommit = 102, // the editor's text is to be committed (0 accepts)
    kInPlaceCancel = 103, // the editor is to close without committing
    kListItemAdded = 104, // WM_LISTEX_ITEMADDED: a new row was inserted
    kListNewRow = 109,    // WM_INPLACECTRL before WM_LISTEX_ITEMADDED
};

// Option bits (ModifyExtendedStyle).
inline constexpr UINT kListHeaderTips = 0x01;
inline constexpr UINT kListRowNumbers = 0x02;
inline constexpr UINT kListNewRows = 0x08;
inline constexpr UINT kListDeleteRows = 0x10;
inline constexpr UINT kListMoveRows = 0x20;
inline constexpr UINT kListContextMenu = 0x40;

// The control id of the in-place edit and the seven row commands.
inline constexpr UINT kInPlaceEditId = 10001;
inline constexpr UINT kCmdNewRow = 10101, kCmdInsertRow = 10102, kCmdDeleteRows = 10103, kCmdRowUp = 10104,
                      kCmdRowDown = 10105, kCmdRowTop = 10106, kCmdRowBottom = 10107;

enum SORT_MODE { SORT_NONE = 0, SORT_CALLBACK = 1, SORT_STRING = 2, SORT_NUMBER = 3 };

// The list's header from the flat header kit: each item keeps extended style
// bits (1: sized to its content, 4: fixed width).
class CFlatHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CFlatHeaderCtrl)
public:
    BOOL ModifyItemStyle(int item, DWORD add, DWORD remove);
    DWORD GetItemStyle(int item) const;
    // Keeps the styles beside the items as a column comes at `item`.
    void ItemInserted(int item);

private:
    std::vector<DWORD> m_styles;
};

class CListCtrlEx : public CListCtrl {
    DECLARE_DYNAMIC(CListCtrlEx)
public:
    // The record of the list's own messages (alive only during the call).
    struct _EDITINFO {
        int row = -1;
        int column = -1; // list column
        CWnd* window = nullptr;
        CString text;
    };

    CListCtrlEx();
    ~CListCtrlEx() override;

    // options = (options | add) & ~remove; the header's tips follow bit 0x01.
    int ModifyExtendedStyle(UINT add, UINT remove);
    UINT GetOptions() const { return m_options; }
    void EnableContextMenu(bool enable);

    // Inserts data column `column`; with the row-number option the number
    // column comes first when `column` is 0. The list column of the new one.
    int InsertColumn(int column, LPCTSTR title, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertItem(int row, LPCTSTR text);
    BOOL DeleteItem(int row);
    BOOL SetItemText(int row, int column, LPCTSTR text);
    CString GetItemText(int row, int column) const;
    // The in-place edit over the cell (hidden when it cannot be placed).
    CInPlaceEdit* EditSubLabel(int row, int column);
    // Sorts by a list column as text (SORT_STRING) or numbers (SORT_NUMBER);
    // every row keeps its item data. 0.
    int SortItems(int listColumn, SORT_MODE mode, bool ascending);

    // Row commands; -1 is the first selected row.
    int NewItem(int row);
    int DelItem(int row);
    int UpItem(int row);
    int DownItem(int row);
    int TopItem(int row);
    int BottomItem(int row);

    BOOL SetHeaderToolTip(int listColumn, LPCTSTR text);
    // The header item's style bits, given in the high words of add and remove.
    BOOL ModifyColumnStyle(int listColumn, DWORD add, DWORD remove);
    DWORD GetColumnStyle(int listColumn) const;
    int GetColumnCount() const;

    BOOL PositionControl(CWnd* window, int row, int listColumn);
    void MakeColumnVisible(int listColumn);
    void FocusSubitem(int row, int listColumn);
    // Asks the parent to accept the editor's text; writes it when accepted.
    BOOL ValideData();
    // Closes the open editor (once) and sends the end-edit notification.
    BOOL DestroyInPlaceWnd();
    CWnd* GetEditor() const { return m_editor; }
    int GetCurrentColumn() const { return m_currentColumn; }
    bool IsItemSelected(int row) const;
    // The row menu as it stands (its items go for good when their option is off).
    CMenu& RowMenu() { return m_menu; }
    CFlatHeaderCtrl& Header() { return m_header; }

    BOOL PreTranslateMessage(MSG* msg) override;
    void PreSubclassWindow() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnKillFocus(CWnd* newWnd) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT OnInPlaceCtrlMsg(WPARAM code, LPARAM info);
    LRESULT OnSysKeyDown(WPARAM key, LPARAM flags);
    DECLARE_MESSAGE_MAP()

private:
    bool Numbered() const { return (m_options & kListRowNumbers) != 0; }
    int ListColumn(int dataColumn) const { return Numbered() ? dataColumn + 1 : dataColumn; }
    int DataColumn(int listColumn) const { return Numbered() ? listColumn - 1 : listColumn; }
    void WriteNumber(int row);
    void Renumber(int from);
    int FocusedRow() const;
    int FirstSelected() const;
    // Sends the begin-edit notification for a list column of a row.
    void EditSubitem(int row, int listColumn, const CString& text);
    void SendEndEdit();
    LRESULT ToParent(UINT message, WPARAM wParam, LPARAM lParam);
    // Focus, visibility and the remembered selection state on a row.
    void ShowRow(int row, UINT state);
    void SelectAndFocus(int row);
    void ClearSelection();
    // The texts of every column of a row, and writing them back.
    std::vector<CString> RowTexts(int row) const;
    void WriteRowTexts(int row, const std::vector<CString>& texts, int fromColumn);
    int SwapWithNeighbour(int row, int step);
    int MoveToEnd(int row, bool toTop);
    static int CALLBACK CompareText(LPARAM a, LPARAM b, LPARAM info);
    static int CALLBACK CompareNumber(LPARAM a, LPARAM b, LPARAM info);

    CWnd* m_editor = nullptr;
    UINT m_options = kListHeaderTips;
    int m_currentColumn = -1;
    CString m_numberTitle = L"序号";
    CUIntArray m_commands;
    CMenu m_menu;
    CFlatHeaderCtrl m_header;
    bool m_closing = false; // DestroyInPlaceWnd is closing the editor
    // The editors closed: their windows are gone, the objects stay until the
    // list goes, since an editor may be closed from its own handlers.
    std::vector<std::unique_ptr<CWnd>> m_closedEditors;
};

} // namespace sectionwork

#pragma GCC visibility pop
