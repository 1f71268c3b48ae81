// The ground data grid: three rows a section (the stake row with the stake
// and the two centre elevations, then the left and the right side's points
// as offset and elevation cells), an in-place cell editor, keyboard entry
// that grows a side point by point, row selection with copy, paste,
// insertion and deletion of sections, the elevation mode the cells show,
// sorting, and centre elevations taken from a profile ground file.
#pragma once
#pragma GCC visibility push(default)

#include "levelsheet/doc/grounddoc.h"
#include "levelsheet/doc/membmp.h"
#include "levelsheet/doc/menuimages.h"

#include "roadstore/subclasswnd.h"
#include "roadstore/superedit.h"
#include "ui/docview.h"

#include <set>

class CLevelsheetView;

// Hooked on the cell editor: every key press goes to the view first; Tab,
// Enter, Space and the letters A and D never reach the editor as characters.
class CSubEdit : public CSubclassWnd {
public:
    CLevelsheetView* m_pView = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CLevelsheetView : public CScrollView {
    DECLARE_DYNCREATE(CLevelsheetView)
public:
    CLevelsheetView();
    ~CLevelsheetView() override;

    // Recomputes the grid (scroll sizes, the mode list's item) and redraws;
    // closes the cell editor first when asked.
    void RefreshGrid(bool closeEditor);
    void BeginCellEdit(int row, int col);
    // Stores the editor's text in the current cell and closes the editor; a
    // stake the broken chains do not know is refused with a tooltip and the
    // cell keeps its stake.
    void CommitCellEdit();
    void CloseCellEditor();
    void SetCellText(int row, int col, const CString& text);
    CString GetCellText(int row, int col) const;
    // Draws the grid on `dc` as it is scrolled (OnDraw does it off-screen).
    void DrawGrid(CDC* dc);

    int GetCurRow() const { return m_nCurRow; }
    int GetCurCol() const { return m_nCurCol; }
    CSuperEdit* GetCellEditor() { return m_edit.GetSafeHwnd() ? &m_edit : nullptr; }
    // The selected rows, in row order.
    const std::set<int>& GetSelection() const { return m_selection; }
    int CellWidth() const { return m_cx; }
    int RowHeight() const { return m_cy; }

    void OnInitialUpdate() override;
    void OnDraw(CDC* dc) override;
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    // Over the row header: the rows' menu (130), owned by the main window.
    void OnContextMenu(CWnd* wnd, CPoint point) override;

    // Commands.
    void OnEditCopy();
    void OnEditPaste();
    void OnInsertSection();
    void OnDeleteSection();
    void OnElevMode(UINT id);
    void OnModeListChanged();
    void OnSortByStake();
    void OnProfileGround();
    void OnUpdateElevMode(CCmdUI* ui);

protected:
    DECLARE_MESSAGE_MAP()

private:
    // The row header menu's images: those of the main toolbar.
    levelsheet::MenuImages m_menuImages;
    levelsheet::GroundEditor& Editor() const;
    int RowCount() const;
    int CellCount(int row) const;
    // The stake-row field (0 stake, 1 and 2 the centre elevations) under
    // column `col` as the view is scrolled; -1 past them.
    int StakeField(int col) const;
    CRect CellRect(int row, int col) const;
    void PlaceCellEditor(const CRect& cell, bool stakeRow);
    void StoreEditorText(bool chainCheck);
    void Advance();
    void MoveTo(int row, int col);
    int FirstSelectedRow() const;
    void ScrollCellIntoView(int row, int col);
    // Whether the scroll position of the bar (SB_HORZ, SB_VERT) lies less
    // than a cell (a column's width, a row's height) from its limit; a step
    // request is then not taken.
    bool NearScrollLimit(int bar) const;

    int m_nCurRow = 0;
    int m_nCurCol = 0;
    CSuperEdit m_edit;
    CSubEdit m_subEdit;
    std::set<int> m_selection;
    int m_cx = 96;
    int m_cy = 19;
    bool m_bHeaderClick = false;
    CPoint m_headerClick;
    CDisplayMemBmp m_memBmp;
};

// The grid's commands (menu texts of the main frame).
inline constexpr UINT ID_EDIT_COPY = 0xE122;
inline constexpr UINT ID_EDIT_PASTE = 0xE125;
inline constexpr UINT ID_INSERT_SECTION = 32787;
inline constexpr UINT ID_DELETE_SECTION = 32822;
inline constexpr UINT ID_MODE_ABSOLUTE = 32774;
inline constexpr UINT ID_MODE_CENTRE = 32775;
inline constexpr UINT ID_MODE_PREVIOUS = 32776;
inline constexpr UINT ID_PROFILE_GROUND = 32773;
inline constexpr UINT ID_SORT_BY_STAKE = 32796;
// The row header's menu.
inline constexpr UINT IDR_ROW_MENU = 130;
// The toolbar's elevation-mode list, as its notifications name it.
inline constexpr UINT ID_MODE_LIST = 25614;

#pragma GCC visibility pop
