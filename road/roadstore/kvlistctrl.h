// The report-view list controls most dialogs of the suite keep their tables in.
//
// CKVSortListCtrl sorts by a click on a column header (with an arrow in the
// header), alternates row colours, shows colour columns (a box in the colour
// of the cell's colour number beside the number) and remembers the clicked
// cell, optionally highlighted.
//
// CKVListCtrl adds in-place editing: it tells its parent which cell should be
// edited (WM_NOTIFY LVN_BEGINLABELEDIT with an NMLVDISPINFO of the cell and
// its text), the parent opens an editor over the cell (ShowInPlaceEdit ...),
// and when the edit ends the parent gets LVN_ENDLABELEDIT with the final text.
// The control never writes an edited text into a cell itself. It also moves
// rows (insert, delete, up, down, top, end) and walks from cell to cell with
// the keyboard. Before rows are deleted the parent gets kKVListDeleting
// (1127): wParam a CArray<int, int>* of the rows, ascending; lParam the list.
//
// Rows alternate white and light yellow once the list has two rows. The
// style bit kKVListOddRowShading of SetKVListCtrlStyle gives the allocation
// program's look instead: odd rows light yellow only when the list has more
// than three rows, and colour columns drawn as their plain text.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "ui/controls.h"

#include <map>
#include <memory>
#include <vector>

class CSuperEdit;
class CTime;

inline constexpr UINT kKVListDeleting = 1127;
// A style bit beside the editing bits of CKVListCtrl::SetKVListCtrlStyle.
inline constexpr DWORD kKVListOddRowShading = 0x100;

class CKVSortListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CKVSortListCtrl)
public:
    CKVSortListCtrl();
    ~CKVSortListCtrl() override;

    void EnableSort(int on) { m_sortEnabled = on; }
    // The columns a header click sorts (none given: every column).
    void SetSortSubitems(const CArray<int, int>& columns);
    void SetSortSubitems(int column);
    void SetIsColorColumn(int column, int flag);
    void SetCellHighlight(bool on, int row, int column);
    void GetClickPos(int& row, int& column) const;

    // Sorts the rows by a column: direction 1 ascending, 0 descending, -1 the
    // other way than the arrow shown now; others do nothing. Rows keep their
    // item data.
    void SortColumn(int column, int numeric, int direction);
    // Shows arrow 0 (up) or 1 (down) in the column's header, removes it (-1),
    // or toggles it (any other value); the image set, -2 when the header item
    // cannot be read.
    int ModiHeardCtrl(CHeaderCtrl* header, int column, int image);
    // The comparison of SortColumn: `first` and `second` are row indexes,
    // `info` a SortInfo*.
    static int MyCompareProc(LPARAM first, LPARAM second, LPARAM info);
    // The number test of a header click: trailing blanks dropped; not empty;
    // one leading sign; then digits with at most one point.
    static bool IsNumberText(const CString& text);

    struct SortInfo {
        CKVSortListCtrl* list;
        int column;
        int mode; // 1 text ascending, 0 text descending, 3 numeric ascending, 2 numeric descending
    };

    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;

protected:
    void IsClickedItem(CPoint point);
    // A 16 × 16 arrow bitmap on the blue mask colour; the caller deletes it.
    CBitmap* MakeColorBoxImage(bool up);
    BOOL OnColumnclick(NMHDR* header, LRESULT* result);
    void OnCustomDraw(NMHDR* header, LRESULT* result);
    // The cell's rectangle: the label part for column 0, the sub-item's bounds otherwise.
    CRect CellRect(int row, int column);
    int ColumnCount();

    CImageList m_headerImages;
    int m_headerImagesMade = 0;
    CArray<int, int> m_sortSubitems;
    bool m_cellHighlight = false;
    int m_clickRow = -1;
    int m_clickCol = -1;
    int m_sortEnabled = 1;
    std::map<int, int> m_colorColumns;
    // The look of kKVListOddRowShading.
    bool m_oddRowShading = false;

    DECLARE_MESSAGE_MAP()
};

class CKVListCtrl : public CKVSortListCtrl {
    DECLARE_DYNAMIC(CKVListCtrl)
public:
    CKVListCtrl();
    ~CKVListCtrl() override;

    // The editing bits (bit 0: a click on any row asks for an editor) and
    // kKVListOddRowShading.
    void SetKVListCtrlStyle(DWORD style) {
        m_style = style;
        m_oddRowShading = (style & kKVListOddRowShading) != 0;
    }
    DWORD GetKVListCtrlStyle() const { return m_style; }
    void SetIfEnterNextEdit(bool on) { m_enterNextEdit = on; }
    bool IsEdit(int column) const;

    // In-place editors over a cell; each takes the focus. A row of -1 is the
    // first selected row.
    CSuperEdit* ShowInPlaceEdit(int row, int column, const wchar_t* text);
    // With a "..." button: a click ends the edit, then sends `message`
    // (wParam row, lParam column) to the parent.
    CSuperEdit* ShowInPlaceEditBtn(int row, int column, int message, const wchar_t* text);
    // An empty combo box; a selection change posts `message` (wParam the
    // entry's item data) to the parent.
    CComboBox* ShowInPlaceComboBox(int row, int column, DWORD comboStyle, int message);
    CDateTimeCtrl* ShowInPlaceDateTimeCtrl(int row, int column, DWORD pickerStyle, const CTime* time);
    // The time read from "year-month-day[ hours:minutes:seconds]".
    CDateTimeCtrl* ShowInPlaceDateTimeCtrl(int row, int column, DWORD pickerStyle, const wchar_t* text);
    // Closes the open editor and sends its text to the parent.
    void EndEdit();
    int GetEditType() const { return m_editType; }
    CWnd* GetEditWnd() const { return m_editWnd; }

    // Row operations: each answers -1 for a bad row (or no selected row for -1).
    int InsItem(int row);
    // The row selected afterwards, -2 after deleting several, -1 when nothing
    // was deleted or the list is empty.
    int DelItem(int row);
    int UpItem(int row);
    int DownItem(int row);
    int TopItem(int row);
    int EndItem(int row);

    // Reads "year-month-day[ h:m:s]" as the picker does (exposed for tests).
    static SYSTEMTIME ReadDateText(const wchar_t* text);

    CArray<int, int> m_noEditCols; // columns the keyboard skips; the owner fills it

    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

protected:
    void OnBtn();
    void OnSelchangeCombo();
    void OnEditKillFocus();
    void OnComboKillFocus();
    LRESULT OnRetire(WPARAM, LPARAM);
    void BeginEdit(int row, int column);
    void SendEditNotify(UINT code, int row, int column, const CString& text);
    // Moves a row's texts and data to another row (exchanging them).
    void SwapRows(int a, int b);
    int ResolveRow(int row) const;
    void SelectOnly(int row);
    // Takes an editor window out of sight and frees it once it is safe.
    void Retire(CWnd* wnd);

    CWnd* m_editWnd = nullptr;
    CButton* m_editButton = nullptr;
    int m_lastRow = -100;
    int m_lastCol = -100;
    int m_editRow = -200;
    int m_editCol = -200;
    UINT m_notifyMsg = 0;
    bool m_enterNextEdit = true;
    int m_editType = 0;
    DWORD m_style = 9;
    std::vector<std::unique_ptr<CWnd>> m_retired;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
