/*
 * Shows the ground sections as a scrolled grid and edits them through one edit control that is
 * moved from cell to cell. Key presses reach OnKeyDown directly or through the hook on that
 * control; the handler stores the text, changes the current cell and places the control there. The
 * data lives in the shared GroundEditor, and the view keeps just the current cell, the selection
 * and the cell sizes. Cell rectangles are in document coordinates, while the control and mouse
 * points are in client coordinates, so the scroll position is added or subtracted between them.
 * Where sections or points are added or removed, RefreshGrid has to follow so that the scroll
 * sizes fit.
 */
#include "levelsheet/view/levelsheetview.h"
#include "ui/dialog.h"

#include "levelsheet/doc/apputil.h"
#include "levelsheet/doc/makelistdlg.h"

#include "base/resources.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "roadstore/dltools.h"
#include "roadstore/htmlview.h"
#include "roadstore/roadtol.h"
#include "ui/cmdui.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/input.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

namespace {

// The main toolbar, whose images the row header menu shows.
constexpr UINT kMainToolBar = 128;
// The row header's cells keep their size at every resolution.
constexpr int kRowHeaderWidth = 96;
constexpr int kRowHeaderHeight = 19;
constexpr int kLabelLeft = 20;
constexpr int kLabelTop = 5;
constexpr COLORREF kBackground = RGB(80, 80, 80);
constexpr COLORREF kHeaderFace = RGB(192, 192, 192);
constexpr COLORREF kHeaderShadow = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// Cells of the stake row: the stake covers two cell widths.
constexpr int kStakeRowCells = 4;
// Numbers a side cell takes.
constexpr double kCellLimit = 1e30;
constexpr UINT kEditorId = 1;
constexpr UINT kCentreFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

// The values are the remainder of a grid row divided by three, and the quotient is the section:
// row 7 is the left side of section 2. The row labels in DrawGrid are indexed by the same numbers.
enum RowKind { kStakeRow = 0, kLeftRow = 1, kRightRow = 2 };

// Commands of the row menu that other windows handle (the main frame).
constexpr UINT kBrowseStake = 32772;
constexpr UINT kFixedOffset = 32779;
constexpr UINT kStakeList = 32793;
constexpr UINT kSettings = 32792;

// The items sit inside one unnamed popup because OnContextMenu tracks submenu 0 of the loaded
// menu.
const platform::ResourceRegistration kViewResources({
    .menus = {{IDR_ROW_MENU,
               {{L"",
                 0,
                 MF_POPUP,
                 {{L"复制(&C)\tCtrl+C", ID_EDIT_COPY},
                  {L"粘贴(&P)\tCtrl+V", ID_EDIT_PASTE},
                  {L"插入断面(&I)\tCtrl+I", ID_INSERT_SECTION},
                  {L"删除断面(&D)\tCtrl+D", ID_DELETE_SECTION},
                  {L"浏览某桩(&B)\tCtrl+B", kBrowseStake},
                  {L"纵断面提取(Z)", ID_PROFILE_GROUND},
                  {L"提定距标高(&T)", kFixedOffset},
                  {L"绝对高程", ID_MODE_ABSOLUTE},
                  {L"相对中桩", ID_MODE_CENTRE},
                  {L"相对前点", ID_MODE_PREVIOUS},
                  {L"生成桩号列表(&L)\tCtrl+L", kStakeList},
                  {L"按桩号排序", ID_SORT_BY_STAKE},
                  {L"设置(S)", kSettings}}}}}},
});

// The high bit of GetKeyState tells that the key is down, as of the message being handled.
bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The stake with three decimals in the broken-chain notation.
CString StakeText(const CBrokenChain& chain, double stake) {
    // The letter stays empty without chains, and the stake is then written as it is stored.
    CString letter;
    const double written = chain.IsEmpty() ? stake : chain.AdjustStake(stake, letter);
    return letter + KV::FloatToStr(written, 3);
}

// Whatever is not the left row gives the right side, so callers must have dealt with the stake row
// before.
Bghn::PingJuArray& Side(Bghn::OneHDMData& section, int row) {
    return row % 3 == kLeftRow ? section.LeftArr : section.RightArr;
}

} // namespace

LRESULT CSubEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && m_pView) {
        // Taken before the call, because the view may destroy the editor or destroy it and create
        // another while handling the key. In both cases the message belongs to a window that is
        // gone and must not be passed on.
        const HWND self = GetHwnd();
        m_pView->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        // The view may have closed the editor.
        if (!::IsWindow(self) || GetHwnd() != self) return 0;
    }
    // The character arrives as a message of its own after the key press. Without this the D that
    // moved to the next cell would also be typed into it.
    if (message == WM_CHAR) {
        switch (wParam) {
        case L'\t':
        case L'\r':
        case L' ':
        case L'A':
        case L'D':
        case L'a':
        case L'd':
            return 0;
        default: break;
        }
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNCREATE(CLevelsheetView, CScrollView)

BEGIN_MESSAGE_MAP(CLevelsheetView, CScrollView)
ON_WM_KEYDOWN()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_EDIT_COPY, &CLevelsheetView::OnEditCopy)
ON_COMMAND(ID_EDIT_PASTE, &CLevelsheetView::OnEditPaste)
ON_COMMAND(ID_INSERT_SECTION, &CLevelsheetView::OnInsertSection)
ON_COMMAND(ID_DELETE_SECTION, &CLevelsheetView::OnDeleteSection)
ON_COMMAND_RANGE(ID_MODE_ABSOLUTE, ID_MODE_PREVIOUS, &CLevelsheetView::OnElevMode)
ON_UPDATE_COMMAND_UI(ID_MODE_ABSOLUTE, &CLevelsheetView::OnUpdateElevMode)
ON_UPDATE_COMMAND_UI(ID_MODE_CENTRE, &CLevelsheetView::OnUpdateElevMode)
ON_UPDATE_COMMAND_UI(ID_MODE_PREVIOUS, &CLevelsheetView::OnUpdateElevMode)
ON_CBN_SELENDOK(ID_MODE_LIST, &CLevelsheetView::OnModeListChanged)
ON_COMMAND(ID_SORT_BY_STAKE, &CLevelsheetView::OnSortByStake)
ON_COMMAND(ID_PROFILE_GROUND, &CLevelsheetView::OnProfileGround)
// The framework's printing of the grid.
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CLevelsheetView::CLevelsheetView() {
    // The data is shared and outlives a view, so a new view puts it back to absolute elevations.
    Editor().data.SetElevMode(Bghn::JueDuiGaoCheng);
    m_subEdit.m_pView = this;
}

CLevelsheetView::~CLevelsheetView() {
    // The hook set in OnInitialUpdate captures this view and must not be called once the view is
    // gone.
    if (Editor().commitEdit) Editor().commitEdit = nullptr;
}

levelsheet::GroundEditor& CLevelsheetView::Editor() const { return levelsheet::Editor(); }

int CLevelsheetView::RowCount() const { return 3 * static_cast<int>(Editor().data.GetSize()); }

int CLevelsheetView::CellCount(int row) const {
    const int section = row / 3;
    // A negative row is tested by itself, because -1 / 3 is 0 and would pass as the first section.
    if (row < 0 || section >= Editor().data.GetSize()) return 0;
    if (row % 3 == kStakeRow) return kStakeRowCells;
    // A point takes two cells, offset and elevation: three points give six cells, and an empty
    // side gives none.
    return 2 * static_cast<int>(Side(Editor().data[section], row).GetSize());
}

// Columns count along the scrolled document while the stake row stays put, so the same column can
// mean another field after scrolling. Unscrolled, columns 0 and 1 lie on the stake, 2 and 3 on the
// two centre elevations, and 4 gives -1. Scrolled right by one cell width, columns 1 and 2 lie on
// the stake and 3 and 4 on the elevations.
int CLevelsheetView::StakeField(int col) const {
    const int right = m_cx + (col + 1) * m_cx - GetScrollPosition().x;
    if (right <= 3 * m_cx) return 0;
    if (right <= 4 * m_cx) return 1;
    if (right <= 5 * m_cx) return 2;
    return -1;
}

CRect CLevelsheetView::CellRect(int row, int col) const {
    // Row 0 starts one row height down, leaving room for the column heads.
    const int top = m_cy + row * m_cy;
    if (row % 3 == kStakeRow) {
        // The stake row does not scroll sideways.
        const int x = GetScrollPosition().x;
        switch (StakeField(col)) {
        case 0: return CRect(x + m_cx, top, x + 3 * m_cx, top + m_cy);
        case 1: return CRect(x + 3 * m_cx, top, x + 4 * m_cx, top + m_cy);
        case 2: return CRect(x + 4 * m_cx, top, x + 5 * m_cx, top + m_cy);
        default: return CRect(0, 0, 0, 0);
        }
    }
    return CRect(m_cx + col * m_cx, top, 2 * m_cx + col * m_cx, top + m_cy);
}

void CLevelsheetView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    auto* doc = dynamic_cast<CLevelsheetDoc*>(GetDocument());
    // Run with false, so the command does no refresh of its own; RefreshGrid at the end of this
    // method shows the list once the cell sizes are known.
    if (doc && doc->IsNewDocument()) levelsheet::RunStakeList(Editor(), false);
    m_nCurRow = 0;
    m_nCurCol = 0;
    CClientDC dc(this);
    // A cell is one inch wide and a fifth of an inch high: 96 by 19 pixels at 96 dpi, the same as
    // the members' initial values.
    m_cx = dc.GetDeviceCaps(LOGPIXELSX);
    m_cy = dc.GetDeviceCaps(LOGPIXELSY) / 5;
    // Lets code outside the view store the text of an open editor before it uses the data.
    Editor().commitEdit = [this] { CommitCellEdit(); };
    RefreshGrid(true);
}

void CLevelsheetView::RefreshGrid(bool closeEditor) {
    if (closeEditor) CloseCellEditor();
    const int mode = static_cast<int>(Editor().data.GetElevMode());
    // A mode outside 0 to 2 shows as item 0. The item is also kept in the editor data, where
    // OnModeListChanged falls back on it when the list has no window.
    Editor().modeItem = mode >= 0 && mode <= 2 ? mode : 0;
    if (Editor().modeList && Editor().modeList->GetSafeHwnd()) Editor().modeList->SetCurSel(Editor().modeItem);
    unsigned rows = 0, cols = 0;
    Editor().data.GetTotalRow_TotalCol(rows, cols);
    const int widest = std::max(static_cast<int>(cols), kStakeRowCells);
    if (GetSafeHwnd()) {
        // The width is the row header plus widest + 2 columns, as many as DrawGrid gives heads to:
        // with six cells in the widest row, nine cell widths. The height adds four rows, one of
        // them taken by the column heads.
        SetScrollSizes(MM_TEXT, CSize((widest + 2) * m_cx + m_cx, (static_cast<int>(rows) + 4) * m_cy),
                       CSize(m_cx, m_cy), CSize(m_cx, m_cy));
        Invalidate();
    }
}

void CLevelsheetView::OnDraw(CDC* dc) {
    CDC* memory = m_memBmp.Begin(dc, this);
    DrawGrid(memory);
    m_memBmp.End();
    // Tied to painting, so with platform 1 the chart follows the current row at each repaint.
    if (Editor().platform == 1 && Editor().chartSection) Editor().chartSection(m_nCurRow / 3);
}

CString CLevelsheetView::GetCellText(int row, int col) const {
    const int section = row / 3;
    levelsheet::GroundEditor& editor = Editor();
    if (row < 0 || section >= editor.data.GetSize()) return CString();
    if (row % 3 == kStakeRow) {
        const int field = StakeField(col);
        if (field == 0) return StakeText(editor.chain, editor.data[section].Zh);
        return field > 0 ? editor.data.GetValue(row, col, field) : CString();
    }
    return editor.data.GetValue(row, col, 0);
}

void CLevelsheetView::DrawGrid(CDC* dc) {
    levelsheet::GroundEditor& editor = Editor();
    const CPoint scroll = GetScrollPosition();
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&client);
    // The visible part in document coordinates, which the drawing below uses throughout.
    const CRect visible(scroll.x, scroll.y, scroll.x + client.Width(), scroll.y + client.Height());
    dc->FillSolidRect(&visible, kBackground);
    CFont* oldFont = editor.gridFont ? dc->SelectObject(editor.gridFont) : nullptr;
    dc->SetBkMode(TRANSPARENT);
    const auto& colours = editor.colors.colors;
    const COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF selectedText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);

    // The cells.
    const int rows = RowCount();
    // Rows outside the window are not visited. With 19-pixel rows, a scroll of 190 and a client
    // height of 190, rows 9 to 19 are drawn. An empty grid gives a last row of -1 and the loop
    // does not run.
    const int firstRow = std::max(0, (visible.top - m_cy) / m_cy);
    const int lastRow = std::min(rows - 1, (visible.bottom - m_cy) / m_cy);
    for (int row = firstRow; row <= lastRow; ++row) {
        const bool selected = m_selection.count(row) != 0;
        dc->SetTextColor(selected ? selectedText : text);
        // Colour 0 is for the stake, 1 and 2 for offsets and elevations of a side, 3 and 4 for the
        // centre elevations, and 5 replaces them in selected rows.
        auto cell = [&](CRect r, int colourIndex, const CString& value) {
            if (!CRect().IntersectRect(&r, &visible)) return;
            dc->FillSolidRect(&r, selected ? colours[5] : colours[colourIndex]);
            dc->Draw3dRect(&r, kHeaderShadow, kHeaderShadow);
            dc->DrawText(value, &r, kCentreFormat);
        };
        if (row % 3 == kStakeRow) {
            const int top = m_cy + row * m_cy;
            cell(CRect(scroll.x + m_cx, top, scroll.x + 3 * m_cx, top + m_cy), 0,
                 StakeText(editor.chain, editor.data[row / 3].Zh));
            cell(CRect(scroll.x + 3 * m_cx, top, scroll.x + 4 * m_cx, top + m_cy), 3, editor.data.GetValue(row, 2, 1));
            cell(CRect(scroll.x + 4 * m_cx, top, scroll.x + 5 * m_cx, top + m_cy), 4, editor.data.GetValue(row, 3, 2));
        } else {
            for (int col = 0; col < CellCount(row); ++col)
                cell(CellRect(row, col), col % 2 == 0 ? 1 : 2, editor.data.GetValue(row, col, 0));
        }
    }

    // The header row over the cells, the row header at the left.
    dc->SetTextColor(text);
    unsigned totalRows = 0, totalCols = 0;
    editor.data.GetTotalRow_TotalCol(totalRows, totalCols);
    const int widest = std::max(static_cast<int>(totalCols), kStakeRowCells);
    // The heads alternate between offset and elevation because a point fills two neighbouring
    // cells. They are drawn at the scroll position, after the cells, and so cover those scrolled
    // beneath them.
    for (int col = 0; col <= widest + 1; ++col) {
        CRect r(m_cx + col * m_cx, scroll.y, 2 * m_cx + col * m_cx, scroll.y + m_cy);
        if (!CRect().IntersectRect(&r, &visible)) continue;
        dc->FillSolidRect(&r, kHeaderFace);
        dc->Draw3dRect(&r, kWhite, kHeaderShadow);
        dc->DrawText(CString(col % 2 == 0 ? L"平距" : L"高程"), &r, kCentreFormat);
    }
    static const wchar_t* const labels[] = {L"桩号-中高", L"  左边", L"  右边"};
    for (int row = firstRow; row <= lastRow; ++row) {
        const CRect r(scroll.x, m_cy + row * m_cy, scroll.x + kRowHeaderWidth, m_cy + row * m_cy + kRowHeaderHeight);
        dc->FillSolidRect(&r, kHeaderFace);
        dc->Draw3dRect(&r, kWhite, kWhite);
        dc->TextOut(r.left + kLabelLeft, r.top + kLabelTop, CString(labels[row % 3]));
    }
    // Drawn after heads and labels, so that the corner covers the ones that slid under it.
    dc->FillSolidRect(scroll.x, scroll.y, m_cx, m_cy, kHeaderFace);
    if (m_bHeaderClick) {
        // The click is kept in client coordinates and turned into a row with the present scroll
        // position. Vertical scrolling therefore clears m_bHeaderClick, otherwise the mark would
        // move to another row.
        const int row = (m_headerClick.y + scroll.y - m_cy) / m_cy;
        const int y = m_cy + row * m_cy + m_cy / 2;
        dc->MoveTo(scroll.x + 2, y);
        dc->LineTo(scroll.x + kLabelLeft - 4, y);
    }
    // The former font goes back into the device context, which must not keep a font it does not
    // own.
    if (oldFont) dc->SelectObject(oldFont);
}

void CLevelsheetView::ScrollCellIntoView(int row, int col) {
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    CPoint pos = GetScrollPosition();
    // A row under the column heads counts as hidden and is brought right below them. One below the
    // window moves the view by whole rows: with 19-pixel rows and a client height of 190, row 12
    // ends at 266, and (266 - 190) / 19 + 1 = 5 rows give a position of 95.
    const int top = m_cy + row * m_cy;
    if (top - m_cy < pos.y) pos.y = std::max(0, (row) * m_cy);
    else if (top + m_cy > pos.y + client.Height()) pos.y = ((top + m_cy - client.Height()) / m_cy + 1) * m_cy;
    // The stake row stands still sideways, so it calls for vertical scrolling alone.
    if (row % 3 != kStakeRow) {
        const int left = m_cx + col * m_cx;
        if (left - m_cx < pos.x) pos.x = std::max(0, col * m_cx);
        else if (left + m_cx > pos.x + client.Width()) pos.x = ((left + m_cx - client.Width()) / m_cx + 1) * m_cx;
    }
    if (pos != GetScrollPosition()) ScrollToPosition(pos);
}

void CLevelsheetView::BeginCellEdit(int row, int col) {
    // Scrolling comes first, since both StakeField and CellRect depend on the scroll position.
    ScrollCellIntoView(row, col);
    const int section = row / 3;
    if (row < 0 || section >= Editor().data.GetSize()) return;
    if (row % 3 == kStakeRow) {
        if (StakeField(col) < 0) return;
        PlaceCellEditor(CellRect(row, col), true);
    } else {
        const int cells = CellCount(row);
        if (cells == 0) return; // Enter gives an empty side its first point
        // Coming from a longer row, the column may lie past the end: column 7 on a side with two
        // points becomes 3. The current column follows, so that a later store writes to the cell
        // the editor covers.
        if (col >= cells) col = cells - 1;
        m_nCurCol = col;
        PlaceCellEditor(CellRect(row, col), false);
    }
    // The text is read with m_nCurCol, so callers set the current cell before this method. All of
    // it is selected, and typing replaces it.
    if (CSuperEdit* edit = GetCellEditor()) {
        edit->SetWindowText(GetCellText(row, m_nCurCol));
        edit->SetSel(0, -1);
        edit->SetFocus();
    }
}

void CLevelsheetView::PlaceCellEditor(const CRect& cell, bool stakeRow) {
    // Opening a cell already counts as a change, whether or not something is typed.
    Editor().modified = true;
    // The cell is in document coordinates, the child window needs client ones.
    CRect r = cell;
    r.OffsetRect(-GetScrollPosition().x, -GetScrollPosition().y);
    // An open editor is moved and keeps its hook; hooking happens once, right after creation.
    if (m_edit.GetSafeHwnd()) {
        m_edit.MoveWindow(&r);
    } else {
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, r, this, kEditorId);
        m_subEdit.HookWindow(&m_edit);
    }
    // The stake row takes every character, since a stake may carry a chain letter; SetCellText
    // makes the number. Side cells take numbers within the limit.
    if (stakeRow)
        m_edit.SetValidCharSet(VVEall);
    else
        m_edit.SetInputFloat(0, -kCellLimit, kCellLimit, TRUE, FALSE, nullptr);
}

// Drops the text without storing it; CommitCellEdit is the call that keeps it. The hook is taken
// off while the window still exists. Without an editor nothing happens, so callers need not ask
// first.
void CLevelsheetView::CloseCellEditor() {
    if (!m_edit.GetSafeHwnd()) return;
    m_subEdit.HookWindow(static_cast<HWND>(nullptr));
    m_edit.DestroyWindow();
}

void CLevelsheetView::StoreEditorText(bool chainCheck) {
    CSuperEdit* edit = GetCellEditor();
    if (!edit) return;
    CString text;
    edit->GetWindowText(text);
    // The check concerns the stake field alone. For centre elevations and side cells chainCheck
    // makes no difference.
    if (chainCheck && m_nCurRow % 3 == kStakeRow && StakeField(m_nCurCol) == 0) {
        CString trimmed = text;
        trimmed.Trim();
        if (!Editor().chain.IsHaveStake(trimmed)) {
            DL::ShowToolTip(edit, L"Tarvel提示", CString(L"受断链影响,桩号 ") + text + L" 不存在", 64, 4000);
            return; // the cell keeps its stake
        }
    }
    SetCellText(m_nCurRow, m_nCurCol, text);
}

void CLevelsheetView::CommitCellEdit() {
    if (!GetCellEditor()) return;
    StoreEditorText(true);
    // Closes after a refusal as well, and the grid then shows the former stake again.
    CloseCellEditor();
}

void CLevelsheetView::SetCellText(int row, int col, const CString& text) {
    levelsheet::GroundEditor& editor = Editor();
    const int section = row / 3;
    if (row < 0 || section >= editor.data.GetSize()) return;
    if (row % 3 == kStakeRow) {
        const int field = StakeField(col);
        if (field < 0) return;
        double value = 0;
        if (field == 0) {
            CString trimmed = text;
            trimmed.Trim();
            // A stake is typed in the chain notation but stored as the real stake, the reverse of
            // what StakeText does for display.
            value = editor.chain.GetRealStake(trimmed, false);
        } else {
            value = 0; // a typed cell (no number: 0)
            ui::ReadTypedNumber(text, value);
        }
        // The update takes text, so the number is passed on with four decimals: 501200.12346 goes
        // as 501200.1235.
        CString formatted;
        formatted.Format(L"%.4f", value);
        editor.data.UpdataHdmData_Zh(section, field, formatted);
        return;
    }
    editor.data.UpdataHdmData_LeftOrRight(row, col, text);
}

// The current cell is set first, because BeginCellEdit reads it and may pull the column back on a
// shorter row.
void CLevelsheetView::MoveTo(int row, int col) {
    m_nCurRow = row;
    m_nCurCol = col;
    BeginCellEdit(row, col);
}

// Grows a section by repeated Enter. Past the last cell of a side a zero point is added; if that
// pair still holds zeros when its last cell is left, it is removed again and entry goes to the
// next row. With one point typed, Enter in column 1 adds the pair in columns 2 and 3, and two more
// presses on the untouched pair end the side.
void CLevelsheetView::Advance() {
    levelsheet::GroundEditor& editor = Editor();
    const int section = m_nCurRow / 3;
    if (section >= editor.data.GetSize()) return;
    ScrollCellIntoView(m_nCurRow, m_nCurCol);
    if (m_nCurRow % 3 == kStakeRow) {
        StoreEditorText(true);
        // Unscrolled, column 3 is the second centre elevation, the last field of the row.
        if (m_nCurCol >= 3)
            MoveTo(m_nCurRow + 1, 0);
        else
            MoveTo(m_nCurRow, m_nCurCol + 1);
        return;
    }
    Bghn::OneHDMData& current = editor.data[section];
    Bghn::PingJuArray& side = Side(current, m_nCurRow);
    const int points = static_cast<int>(side.GetSize());
    if (points == 0) {
        // Nothing is stored before this: an editor still open belongs to the cell left before, as
        // BeginCellEdit returns early on an empty side. RefreshGrid(true) closes it.
        side.Add(Bghn::PingJu_GaoChen(0, 0));
        RefreshGrid(true);
        MoveTo(m_nCurRow, 0);
        return;
    }
    // Stored before the zero test below, which reads the point from the data and not from the
    // editor.
    StoreEditorText(false);
    const int last = 2 * points - 1;
    if (m_nCurCol < last) {
        MoveTo(m_nCurRow, m_nCurCol + 1);
        return;
    }
    const Bghn::PingJu_GaoChen& end = side[points - 1];
    // A single point is not taken as the end mark even when it is zero; another point is added
    // after it instead.
    if (points > 1 && std::fabs(end.PingJu) < road::kSameStake && std::fabs(end.GaoCheng) < road::kSameStake) {
        side.RemoveAt(points - 1);
        // Leaving the right side completes the section. After the last section an empty one is
        // added, so that the move to the next row has a stake row to land on. current and side
        // refer into the data and are not used after that Add, in case it moves the sections.
        if (m_nCurRow % 3 == kRightRow) {
            if (std::fabs(current.MidElev1) < road::kSameStake) current.FanShuanFirstZhongGao();
            if (section == editor.data.GetSize() - 1) {
                Bghn::OneHDMData added;
                added.Init(0);
                editor.data.Add(added);
            }
        }
        RefreshGrid(true);
        MoveTo(m_nCurRow + 1, 0);
        return;
    }
    side.Add(Bghn::PingJu_GaoChen(0, 0));
    RefreshGrid(true);
    // points was counted before the Add, so 2 * points is the new point's offset cell: with three
    // old points, column 6.
    MoveTo(m_nCurRow, 2 * points);
}

void CLevelsheetView::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
    const int rows = RowCount();
    switch (ch) {
    case VK_UP:
    case VK_DOWN: {
        const int row = m_nCurRow + (ch == VK_UP ? -1 : 1);
        if (row < 0 || row >= rows) break;
        // Stored before the move, since the text goes to whatever cell is current.
        StoreEditorText(false);
        MoveTo(row, m_nCurCol);
        break;
    }
    case VK_TAB:
    case 'A':
    case 'D': {
        // With Ctrl held these letters are left to the shortcuts, such as Ctrl+D for deleting a
        // section.
        if (ch != VK_TAB && Held(VK_CONTROL)) break;
        const bool left = ch == 'A' || (ch == VK_TAB && Held(VK_SHIFT));
        const int col = m_nCurCol + (left ? -1 : 1);
        // Sideways moves stop at the ends of the row and do not run on into the next one.
        if (col < 0 || col >= CellCount(m_nCurRow)) break;
        StoreEditorText(false);
        MoveTo(m_nCurRow, col);
        break;
    }
    case VK_RETURN:
    case VK_SPACE:
        // After a click on the row header, Enter and Space leave the cells alone until a cell is
        // clicked or the view is scrolled vertically.
        if (!m_bHeaderClick) Advance();
        break;
    case VK_ESCAPE:
        // Escape gives up the typed text; it is not stored.
        CloseCellEditor();
        if (Editor().toggleFullScreen) Editor().toggleFullScreen();
        break;
    default: break;
    }
    Invalidate();
    CScrollView::OnKeyDown(ch, repeat, flags);
}

// The set is ordered, so its first element is the topmost row. With no selection the answer is row
// 0, and paste and insert then work from the first section.
int CLevelsheetView::FirstSelectedRow() const { return m_selection.empty() ? 0 : *m_selection.begin(); }

void CLevelsheetView::OnLButtonDown(UINT flags, CPoint point) {
    m_bHeaderClick = point.x < kRowHeaderWidth;
    if (m_bHeaderClick) m_headerClick = point;
    const CPoint scroll = GetScrollPosition();
    const int row = (point.y + scroll.y - m_cy) / m_cy;
    const int col = (point.x + scroll.x - m_cx) / m_cx;
    if (point.x < m_cx) {
        const int rows = RowCount();
        // A click below the grid counts as the last row; in an empty grid this gives -1 and
        // selects nothing.
        const int clicked = std::min(row, rows - 1);
        if (clicked >= 0) {
            if (flags & MK_SHIFT) {
                // Read before the selection is cleared. The range runs from the topmost selected
                // row: with rows 6 to 9 selected, Shift and a click on row 2 select 2 to 6.
                const int from = FirstSelectedRow();
                m_selection.clear();
                for (int r = std::min(from, clicked); r <= std::max(from, clicked); ++r)
                    m_selection.insert(r);
            } else if (flags & MK_CONTROL) {
                m_selection.insert(clicked);
            } else {
                m_selection = {clicked};
            }
        }
        CloseCellEditor();
    } else {
        m_selection.clear();
        // The commit has to come before the current cell changes, or the text would land in the
        // clicked cell.
        CommitCellEdit();
        m_nCurRow = row;
        m_nCurCol = col;
        BeginCellEdit(row, col);
    }
    Invalidate();
}

void CLevelsheetView::OnLButtonDblClk(UINT flags, CPoint point) {
    if (point.x < m_cx) {
        const int row = (point.y + GetScrollPosition().y - m_cy) / m_cy;
        if (row >= 0 && row < RowCount()) {
            if (!(flags & MK_CONTROL)) m_selection.clear();
            // Rounds down to the section's stake row, so a double click on row 7 selects 6, 7 and
            // 8. With Ctrl they join the rows selected before.
            const int first = row / 3 * 3;
            for (int r = first; r < first + 3; ++r)
                m_selection.insert(r);
        }
    } else {
        m_selection.clear();
    }
    Invalidate();
}

namespace {

// A thumb position on the nearest whole row or column (a half rounds up).
UINT WholeCells(UINT pos, int cell) {
    // With a cell of 96, position 143 goes to 96 and 144 to 192. A cell size of zero returns the
    // position as it is instead of dividing by it.
    return cell > 0 ? static_cast<UINT>((static_cast<int>(pos) + cell / 2) / cell * cell) : pos;
}

// The requests that step (lines, pages, the ends, the end of a scroll), as
// opposed to the thumb's.
bool IsStepRequest(UINT code) {
    switch (code) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_TOP:
    case SB_BOTTOM:
    case SB_ENDSCROLL:
        return true;
    default:
        return false;
    }
}

} // namespace

bool CLevelsheetView::NearScrollLimit(int bar) const {
    CRect client;
    GetClientRect(&client);
    const bool horizontal = bar == SB_HORZ;
    // The limit is zero when the content fits into the window. With a width of 1000, a client
    // width of 400 and cells of 96 the limit is 600: position 505 is near it, 504 is not.
    const int limit = std::max(0, horizontal ? GetTotalSize().cx - client.Width() : GetTotalSize().cy - client.Height());
    const int position = horizontal ? GetScrollPosition().x : GetScrollPosition().y;
    return limit - position < (horizontal ? m_cx : m_cy);
}

void CLevelsheetView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    CloseCellEditor();
    Invalidate();
    // Sideways the view waits until the thumb is let go, whereas OnVScroll follows it row by row.
    if (code == SB_THUMBTRACK) return;
    if (IsStepRequest(code) && NearScrollLimit(SB_HORZ)) return;
    if (code == SB_THUMBPOSITION) pos = WholeCells(pos, m_cx);
    CScrollView::OnHScroll(code, pos, bar);
}

void CLevelsheetView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    CloseCellEditor();
    m_bHeaderClick = false;
    Invalidate();
    if (IsStepRequest(code) && NearScrollLimit(SB_VERT)) return;
    if (code == SB_THUMBPOSITION || code == SB_THUMBTRACK) pos = WholeCells(pos, m_cy);
    CScrollView::OnVScroll(code, pos, bar);
}

BOOL CLevelsheetView::OnMouseWheel(UINT flags, short delta, CPoint point) {
    CloseCellEditor();
    m_bHeaderClick = false;
    Invalidate();
    return CScrollView::OnMouseWheel(flags, delta, point);
}

void CLevelsheetView::OnContextMenu(CWnd* wnd, CPoint point) {
    // The menu needs the point in screen coordinates, so a copy is converted for the header test.
    CPoint client = point;
    ScreenToClient(&client);
    if (client.x >= kRowHeaderWidth) return CScrollView::OnContextMenu(wnd, point);
    CMenu menu;
    if (!menu.LoadMenu(IDR_ROW_MENU)) return;
    // The images are loaded at the first use and kept. If loading fails, the menu appears without
    // them.
    if (m_menuImages.Image(ID_EDIT_COPY) || m_menuImages.Load(kMainToolBar)) m_menuImages.Apply(menu);
    CWnd* owner = AfxGetMainWnd() ? AfxGetMainWnd() : this;
    menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner);
}

void CLevelsheetView::OnEditCopy() {
    levelsheet::GroundEditor& editor = Editor();
    CString text;
    // The set yields rows from top to bottom whatever the order of the clicks. A tab stands before
    // each value, so a line begins with one, and a line ends each row, an empty side included.
    for (int row : m_selection) {
        const int section = row / 3;
        if (section >= editor.data.GetSize()) continue;
        const Bghn::OneHDMData& s = editor.data[section];
        if (row % 3 == kStakeRow) {
            text += L"\t" + DL::TrimRight0(s.Zh) + L"\t" + DL::TrimRight0(s.MidElev1) + L"\t" +
                    DL::TrimRight0(s.MidElev2);
        } else {
            const Bghn::PingJuArray& side = row % 3 == kLeftRow ? s.LeftArr : s.RightArr;
            for (const Bghn::PingJu_GaoChen& p : side)
                text += L"\t" + DL::TrimRight0(p.PingJu) + L"\t" + DL::TrimRight0(p.GaoCheng);
        }
        text += L"\n";
    }
    ::CopyTextToClipboard(text, GetSafeHwnd());
}

void CLevelsheetView::OnEditPaste() {
    int characters = 0;
    if (!::GetClipboardTextSize(characters, GetSafeHwnd())) return;
    // One more element than the text has characters, for the terminating zero.
    std::vector<wchar_t> buffer(static_cast<size_t>(characters) + 1);
    if (!::PasteTextFromClipboard(buffer.data(), characters + 1, GetSafeHwnd())) return;
    CString flat(buffer.data());
    // Line ends become spaces too: the clipboard is one run of numbers, and the existing cells
    // decide where each goes. Starting at a left side of two points with one point on the right,
    // numbers 1 to 4 fill the left, 5 and 6 the right, and 7 is the next section's stake. No
    // points or sections are added.
    flat.Replace(L'\t', L' ');
    flat.Replace(L'\r', L' ');
    flat.Replace(L'\n', L' ');
    CStringArray numbers;
    KVOLD::DisSpaceString(flat, numbers);
    levelsheet::GroundEditor& editor = Editor();
    Bghn::HDMDataArray& data = editor.data;
    const int start = FirstSelectedRow();
    INT_PTR next = 0;
    auto take = [&](double& value) {
        if (next >= numbers.GetSize()) return false;
        value = 0; // a pasted number (no number: 0)
        ui::ReadTypedNumber(numbers[next++], value);
        return true;
    };
    for (int section = start / 3; section < data.GetSize() && next < numbers.GetSize(); ++section) {
        Bghn::OneHDMData& s = data[section];
        const bool first = section == start / 3;
        // The first section is entered at the selected row, later ones at their stake row.
        const int kind = first ? start % 3 : kStakeRow;
        if (kind == kStakeRow) {
            if (!take(s.Zh)) break;
            if (!take(s.MidElev1)) break;
            // Set after the value was taken, so a text that ends early does not mark a missing
            // elevation as present.
            s.bHasMidElev = true;
            if (!take(s.MidElev2)) break;
            s.bHasMidElev2 = true;
        }
        for (int sideKind : {kLeftRow, kRightRow}) {
            if (sideKind == kLeftRow && kind == kRightRow) continue;
            Bghn::PingJuArray& side = sideKind == kLeftRow ? s.LeftArr : s.RightArr;
            // The right side refers to the second centre elevation when that is not zero,
            // otherwise both sides use the first.
            const double centre =
                sideKind == kRightRow && std::fabs(s.MidElev2) > road::kSameStake ? s.MidElev2 : s.MidElev1;
            for (INT_PTR k = 0; k < side.GetSize() && next < numbers.GetSize(); ++k) {
                double offset = 0;
                take(offset);
                side[k].PingJu = offset;
                // An odd number at the end changes the offset and leaves the point's old
                // elevation.
                if (next >= numbers.GetSize()) break;
                // The previous point was written in the pass before, so points must be filled from
                // the centre outward.
                const double previous = k == 0 ? centre : side[k - 1].GaoCheng;
                data.UpdataGaoChengByElevMode(&side[k], numbers[next++], centre, previous);
            }
        }
    }
    Invalidate();
}

void CLevelsheetView::OnInsertSection() {
    CloseCellEditor();
    Bghn::HDMDataArray& data = Editor().data;
    const int section = FirstSelectedRow() / 3;
    int at = 0;
    if (section < data.GetSize()) {
        // Copied by value, because inserting into the array may move the section it came from.
        const Bghn::OneHDMData copy = data[section];
        at = section + 1;
        data.InsertAt(at, copy);
    } else {
        Bghn::OneHDMData added;
        added.Init(0);
        data.InsertAt(0, added);
    }
    // Selects the new section's three rows: with row 4 selected, section 1 is copied to index 2
    // and rows 6 to 8 are marked. Repeating the command thus copies the copy.
    m_selection = {3 * at, 3 * at + 1, 3 * at + 2};
    RefreshGrid(true);
}

void CLevelsheetView::OnDeleteSection() {
    if (m_selection.empty()) return;
    // One selected row is enough to delete its whole section, and the set counts a section once.
    std::set<int> sections;
    for (int row : m_selection)
        sections.insert(row / 3);
    Bghn::HDMDataArray& data = Editor().data;
    // From the last to the first, so that the indexes still to come stay right: removing section 1
    // before 3 would turn 3 into 2.
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
        if (*it < data.GetSize()) data.RemoveAt(*it);
    m_selection.clear();
    RefreshGrid(true);
}

void CLevelsheetView::OnElevMode(UINT id) {
    // The open text was written in the old mode, so it is dropped before the mode changes.
    CloseCellEditor();
    // Rests on the three command numbers being consecutive and in the order of the modes.
    Editor().data.SetElevMode(static_cast<Bghn::ElevMode>(id - ID_MODE_ABSOLUTE));
    RefreshGrid(false);
}

void CLevelsheetView::OnUpdateElevMode(CCmdUI* ui) {
    ui->SetCheck(static_cast<UINT>(Editor().data.GetElevMode()) == ui->m_nID - ID_MODE_ABSOLUTE ? 1 : 0);
}

void CLevelsheetView::OnModeListChanged() {
    CloseCellEditor();
    const int item = Editor().modeList && Editor().modeList->GetSafeHwnd() ? Editor().modeList->GetCurSel() : Editor().modeItem;
    // No selected item (-1) falls through to absolute elevations.
    Editor().data.SetElevMode(item == 1 ? Bghn::XiangDuiMidZh : item == 2 ? Bghn::XiangDuiQianDian : Bghn::JueDuiGaoCheng);
    RefreshGrid(false);
}

void CLevelsheetView::OnSortByStake() {
    // After sorting, the current row may belong to another section, and an open text would be
    // stored there.
    CloseCellEditor();
    Editor().data.SortByZh();
    RefreshGrid(false);
}

void CLevelsheetView::OnProfileGround() {
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST, L"纵断面自然标高数据文件(*.bgz)|*.bgz|");
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!KV::IsExist(path)) return;
    // Every line kept (a comment as an empty one), so that a line is named
    // by its number in the file.
    CStringArray lines;
    KV::ReadTextFileToStringArray2(path, lines, false, nullptr, nullptr);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        lines[i] = lines[i].Left(2) == L"//" || lines[i].Left(1) == L";" ? CString() : DL::Trim_KuoHao(lines[i]);
    levelsheet::GroundEditor& editor = Editor();
    // The ground line's rows by the plain row rule: a stake of the chains,
    // an elevation and a second elevation. A line that is no such row (a
    // word that is no number, more words, where two points were joined by
    // a lost line end) is left out and named, where it would give a
    // section a value the file does not hold.
    KV::RowLayout layout;
    layout.words = {{L"桩号",
                     [&editor](const CString& word, double& stake) {
                         return editor.chain.ReadRowStake(word, stake, false);
                     }},
                    {L"高程", {}},
                    {L"第二高程", {}}};
    // Stake and elevation are required, the second elevation may be absent.
    layout.least = 2;
    KV::RowFile read;
    KV::ReadRowLines(lines, nullptr, layout, KV::RowFailure::kLeaveOutLine, read);
    // Bad lines are reported together and do not stop the import; the good rows go on.
    if (!read.failed.empty()) {
        CString told;
        for (const KV::RowLine& bad : read.failed)
            told += L"自然标高" + KV::RowFaultText(path, bad.line, bad.row.fault) + L"，该行未读入。\n";
        KV::MsgBox(GetSafeHwnd(), told, MB_OK | MB_ICONWARNING);
    }
    if (read.rows.empty()) return;
    // The first and last rows as the file lists them, whereas the sections' range below is their
    // minimum and maximum.
    const double from = read.rows.front().row.values[0];
    const double to = read.rows.back().row.values[0];
    double least = 0, most = 0;
    editor.data.GetMinZh_MaxZh(least, most);
    // A different range is a question, not an error; No returns before the data is touched.
    if (std::fabs(from - least) > road::kSameStake || std::fabs(to - most) > road::kSameStake) {
        CString question;
        question.Format(L"桩号范围不一致 横断[%.3f,%.3f] 纵断[%.3f,%.3f],是否继续?", least, most, from, to);
        if (KV::MsgBox(GetSafeHwnd(), question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    CStringArray profile;
    for (const KV::RowLine& row : read.rows) {
        CString line;
        // The stake is written as its real value, the chain notation being resolved already. The
        // elevation goes on as the word read from the file, not through a number and back.
        line.Format(L"%f %s", row.row.values[0], row.row.words[1].GetString());
        profile.Add(line);
    }
    editor.data.UpdataHdmDataByZDMData(profile);
    editor.data.SortByZh();
    RefreshGrid(true);
}
