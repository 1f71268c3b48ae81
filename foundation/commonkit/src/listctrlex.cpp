// The editable list control.
#include "commonkit/listctrlex.h"
#include "ui/dialog.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/input.h"

#include <algorithm>

namespace {

// Rows count from 0 and the number column from 1, so row 4 shows "5".
CString Number(int row) {
    CString text;
    text.Format(L"%d", row + 1);
    return text;
}

// The text an editor holds for its cell.
CString EditorText(CWnd* editor) {
    // Combo and date editors build their text themselves. A null editor fails both casts and gives
    // an empty text.
    if (auto* combo = dynamic_cast<CInPlaceComboBox*>(editor)) return combo->GetText();
    if (auto* date = dynamic_cast<CInPlaceDateTimeCtrl*>(editor)) return date->GetText();
    CString text;
    if (editor) editor->GetWindowText(text);
    return text;
}

} // namespace

// A click, Enter or F2 does not open an editor itself: the parent gets LVN_BEGINLABELEDIT and can
// answer with one of the ShowInPlace methods. The open editor is m_editor; it reports through
// WM_INPLACECTRLMSG, and Validate asks the parent before the cell changes. Columns are counted in
// two ways: the callers' way leaves out the number column, the list's own includes it. ListColumn
// converts, calls written CListCtrl:: and m_currentColumn use the list's own. m_sortItems and
// m_columnFlags must keep one entry for each list column.
IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_MESSAGE(WM_INPLACECTRLMSG, &CListCtrlEx::OnInPlaceCtrlMsg)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CListCtrlEx::OnCustomDraw)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() {
    m_sortItems.reserve(8);
}

CListCtrlEx::~CListCtrlEx() {
    // This moves an open editor into m_dead, so the clear below covers it too.
    DestroyInPlaceWnd();
    m_dead.clear();
}

void CListCtrlEx::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    // The built-in label editing is switched off, since cells are edited by the in-place controls,
    // and report view is forced because all the column code relies on it.
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
    SetExtendedStyle(0x531);
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->EnableItemToolTips((m_options & LVEX_HEADERTIPS) != 0);
    // Columns the window had before are sortable items too.
    int count = GetColumnCount();
    m_sortItems.resize(static_cast<std::size_t>(std::max(count, 0)));
    m_columnFlags.resize(m_sortItems.size());
}

BOOL CListCtrlEx::ModifyStyleEx(DWORD add, DWORD remove) {
    // A bit given in both arguments ends up cleared. These are the control's own options, not
    // window styles; before the window exists they are just stored, and PreSubclassWindow applies
    // them.
    m_options = (m_options | add) & ~remove;
    if (m_hWnd)
        if (CHeaderCtrl* header = GetHeaderCtrl())
            header->EnableItemToolTips((m_options & LVEX_HEADERTIPS) != 0);
    return TRUE;
}

// --- columns ----------------------------------------------------------------------

int CListCtrlEx::InsertColumn(int column, const LVCOLUMN* description) {
    // Inserts a column at the callers' index. The result is the list's own index, number column
    // included, which is the counting SetSort and SortColumn take, whereas SetItemText takes the
    // callers'.
    bool tips = (m_options & LVEX_HEADERTIPS) != 0;
    if (HasNumberColumn()) {
        if (GetColumnCount() == 0) { // the number column comes once, first
            CListCtrl::InsertColumn(0, m_numberTitle, LVCFMT_LEFT);
            // Both vectors get their entry right after the column, since clicks and sorts look
            // them up by the column's index.
            m_sortItems.insert(m_sortItems.begin(), _SORTITEM{});
            m_columnFlags.insert(m_columnFlags.begin(), 0);
            ModifyColumnStyle(0, 0x50000, 0);
            if (tips) SetHeaderToolTip(0, m_numberTitle);
        }
        // The number column holds place 0, so a caller's column 0 becomes list column 1.
        ++column;
    }
    int at = CListCtrl::InsertColumn(column, description);
    if (at < 0) return -1;
    // The limit keeps the insertion inside the vector should it hold fewer entries than the header
    // has columns.
    std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(at), m_sortItems.size());
    m_sortItems.insert(m_sortItems.begin() + static_cast<std::ptrdiff_t>(index), _SORTITEM{});
    m_columnFlags.insert(m_columnFlags.begin() + static_cast<std::ptrdiff_t>(index), 0);
    if (tips && description && (description->mask & LVCF_TEXT) && description->pszText)
        SetHeaderToolTip(at, description->pszText);
    return at;
}

int CListCtrlEx::InsertColumn(int column, LPCTSTR title, int format, int width, int subItem) {
    // The column struct needs a writable text pointer, hence the copy; it has to live until the
    // insertion below returns. A null title becomes an empty one.
    CString text(title ? title : L"");
    LVCOLUMN description{};
    description.mask = LVCF_FMT | LVCF_TEXT;
    description.fmt = format;
    description.pszText = text.GetBuffer();
    // -1 means not given. The mask bit is then left out and the control uses its own default.
    if (width != -1) {
        description.mask |= LVCF_WIDTH;
        description.cx = width;
    }
    if (subItem != -1) {
        description.mask |= LVCF_SUBITEM;
        description.iSubItem = subItem;
    }
    return InsertColumn(column, &description);
}

int CListCtrlEx::ModifyColumnStyle(int column, DWORD add, DWORD remove) {
    if (column < 0 || column >= static_cast<int>(m_columnFlags.size())) return 0;
    int& flags = m_columnFlags[static_cast<std::size_t>(column)];
    // Styles are passed in the upper 16 bits and stored shifted down: adding 0x50000 stores 5. A
    // bit in both arguments is removed.
    flags = static_cast<int>((static_cast<DWORD>(flags) | (add >> 16)) & ~(remove >> 16));
    return 1;
}

// Gives the flags as stored, shifted down, so a style added as 0x50000 reads back as 5. A column
// out of range gives 0.
int CListCtrlEx::GetColumnStyle(int column) const {
    return column >= 0 && column < static_cast<int>(m_columnFlags.size())
               ? m_columnFlags[static_cast<std::size_t>(column)]
               : 0;
}

int CListCtrlEx::SetHeaderToolTip(int column, LPCTSTR text) {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header && header->SetItemToolTip(column, text) ? 1 : 0;
}

CString CListCtrlEx::GetHeaderToolTip(int column) const {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemToolTip(column) : CString();
}

int CListCtrlEx::GetColumnCount() const {
    // Needs an existing header, so this may be called once the window is there.
    return GetHeaderCtrl()->GetItemCount();
}

int CListCtrlEx::IndexToOrder(int column) const {
    // A range check: a valid index comes back unchanged, any other gives -1.
    return column >= 0 && column < GetColumnCount() ? column : -1;
}

void CListCtrlEx::MakeColumnVisible(int column) {
    if (column < 0 || column >= GetColumnCount()) return;
    // Row 0's horizontal offset is the scroll origin, negated.
    CRect bounds;
    // With no rows there is no rectangle to ask for and the scroll position serves instead. With
    // row 0 starting at -50 and a first column 100 wide, column 1 starts at 50.
    int left = GetItemRect(0, &bounds, LVIR_BOUNDS) ? bounds.left : -GetScrollPos(SB_HORZ);
    for (int c = 0; c < column; ++c)
        left += GetColumnWidth(c);
    CRect client;
    GetClientRect(&client);
    // A column wholly in view does not scroll. Otherwise the list is asked to bring its left edge
    // to the client's; a negative value scrolls back.
    if (left < client.left || left + GetColumnWidth(column) > client.right) Scroll(CSize(left, 0));
}

// --- rows and cells --------------------------------------------------------------------

void CListCtrlEx::Renumber(int from) {
    if (!HasNumberColumn()) return;
    // Rows above the starting one keep their numbers, so an insertion or deletion rewrites just
    // those from its place down.
    for (int row = std::max(from, 0); row < GetItemCount(); ++row)
        CListCtrl::SetItemText(row, 0, Number(row));
}

int CListCtrlEx::InsertItem(int row, LPCTSTR text) {
    return InsertItem(LVIF_TEXT, row, text, 0, 0, 0, 0);
}

int CListCtrlEx::InsertItem(int row, LPCTSTR text, int image) {
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, row, text, 0, 0, image, 0);
}

int CListCtrlEx::InsertItem(UINT mask, int row, LPCTSTR text, UINT state, UINT stateMask, int image,
                            LPARAM param) {
    if (!HasNumberColumn()) return CListCtrl::InsertItem(mask, row, text, state, stateMask, image, param);
    // The row itself is made with its number as text, even if the caller's mask has no text; the
    // caller's text goes to list column 1 afterwards.
    int at = CListCtrl::InsertItem(mask | LVIF_TEXT, row, Number(row), state, stateMask, image, param);
    if (at < 0) return -1;
    CListCtrl::SetItemText(at, 1, text);
    // The list may place the row elsewhere than asked: row 1000 in a list of three lands at 3.
    // Numbering from the real place corrects the text written above and the rows below.
    Renumber(at);
    return at;
}

int CListCtrlEx::InsertItem(LVITEM* item) {
    if (!item) return -1;
    if (!HasNumberColumn()) return CListCtrl::InsertItem(item);
    int at = CListCtrl::InsertItem(LVIF_TEXT, item->iItem, Number(item->iItem), 0, 0, 0, 0);
    if (at < 0) return -1;
    // The caller's struct is changed: it gets the real row, and its column goes up by one. A
    // caller that uses it again must set both anew.
    item->iItem = at;
    item->iSubItem += 1;
    CListCtrl::SetItem(item);
    Renumber(at);
    return at;
}

BOOL CListCtrlEx::SetItem(LVITEM* item) {
    if (!item) return FALSE;
    // This too changes the caller's struct, so passing it twice without resetting iSubItem would
    // write one column further right.
    if (HasNumberColumn()) item->iSubItem += 1;
    return CListCtrl::SetItem(item);
}

BOOL CListCtrlEx::SetItem(int row, int column, UINT mask, LPCTSTR text, int image, UINT state, UINT stateMask,
                          LPARAM param) {
    return CListCtrl::SetItem(row, ListColumn(column), mask, text, image, state, stateMask, param);
}

BOOL CListCtrlEx::SetItemText(int row, int column, LPCTSTR text) {
    // Column 0 is the first one after the number column when there is one.
    return CListCtrl::SetItemText(row, ListColumn(column), text);
}

int CListCtrlEx::GetItemText(int row, int column, LPTSTR buffer, int size) const {
    return CListCtrl::GetItemText(row, ListColumn(column), buffer, size);
}

CString CListCtrlEx::GetItemText(int row, int column) const {
    return CListCtrl::GetItemText(row, ListColumn(column));
}

BOOL CListCtrlEx::DeleteItem(int row) {
    BOOL done = CListCtrl::DeleteItem(row);
    if (done) Renumber(row);
    return done;
}

// Deletes a row and hands its selection and focus to the row that takes its place. -1 stands for
// the first selected row; with none, or a row out of range, the result is -1.
int CListCtrlEx::DelItem(int row) {
    if (row == -1) row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= GetItemCount()) return -1;
    // Read before the deletion, after which the index belongs to another row.
    UINT states = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    int result = DeleteItem(row);
    int count = GetItemCount();
    if (count > 0) {
        SetFocus();
        // Deleting row 4 of five leaves four rows, and min(4, 3) = 3 picks the new last one.
        int at = std::min(row, count - 1);
        EnsureVisible(at, FALSE);
        SetItemState(at, states, LVIS_SELECTED | LVIS_FOCUSED);
    }
    return result;
}

void CListCtrlEx::SwapRows(int a, int b) {
    // The number column is left out, because the numbers belong to the places and not to the rows'
    // contents.
    for (int c = HasNumberColumn() ? 1 : 0; c < GetColumnCount(); ++c) {
        CString x = CListCtrl::GetItemText(a, c), y = CListCtrl::GetItemText(b, c);
        CListCtrl::SetItemText(a, c, y);
        CListCtrl::SetItemText(b, c, x);
    }
    // Item data belong to their rows and move with them.
    DWORD_PTR x = GetItemData(a), y = GetItemData(b);
    SetItemData(a, y);
    SetItemData(b, x);
}

int CListCtrlEx::MoveItem(int row, int step) {
    if (row == -1) row = GetNextItem(-1, LVNI_SELECTED);
    if (row < 0 || row >= GetItemCount()) return -1;
    int to = row + step;
    if (to < 0 || to >= GetItemCount()) to = row; // the top and bottom rows stay
    const UINT mask = LVIS_SELECTED | LVIS_FOCUSED;
    // The selection and focus are to follow the contents, and SwapRows moves just texts and item
    // data.
    UINT states = GetItemState(row, mask);
    if (to != row) {
        SwapRows(row, to);
        SetItemState(to, GetItemState(row, mask), mask);
        SetItemState(row, 0, mask);
    }
    SetItemState(to, states, mask);
    EnsureVisible(to, FALSE);
    SetFocus();
    // The result is the row the move started from, not the one it ended at.
    return row;
}

int CListCtrlEx::UpItem(int row) {
    return MoveItem(row, -1);
}

int CListCtrlEx::DownItem(int row) {
    return MoveItem(row, 1);
}

// --- editors ---------------------------------------------------------------------------

void CListCtrlEx::ReapEditors() {
    // Editors destroyed a while ago can go; the latest may still be on the call stack.
    while (m_dead.size() > 2)
        m_dead.erase(m_dead.begin());
}

void CListCtrlEx::AdoptEditor(CWnd* editor) {
    ReapEditors();
    // The pointer is simply overwritten, so the previous editor must have gone through
    // DestroyInPlaceWnd first.
    m_editor = editor;
}

BOOL CListCtrlEx::DestroyInPlaceWnd() {
    if (!m_editor) return TRUE;
    CWnd* editor = m_editor;
    m_editor = nullptr; // reports made while it goes find no editor
    // The object must outlive this call: destroying the window runs the editor's own handlers, and
    // the call itself may come from one of them, as when a focus loss leads to a commit.
    // ReapEditors lets it go later.
    m_dead.emplace_back(editor);
    if (editor->IsWindow()) editor->DestroyWindow();
    return TRUE;
}

// Places a window over a cell, with the column in the list's own counting. FALSE means that the
// row cannot be shown, the column does not exist or is under 5 pixels wide; the ShowInPlace
// methods then hide the editor.
BOOL CListCtrlEx::PositionControl(CWnd* window, int row, int column) {
    if (!window || !EnsureVisible(row, TRUE)) return FALSE;
    if (column < 0 || column >= GetColumnCount()) return FALSE;
    int width = GetColumnWidth(column);
    if (width < 5) return FALSE;
    int x = 0;
    for (int c = 0; c < column; ++c)
        x += GetColumnWidth(c);
    CRect bounds, client;
    GetItemRect(row, &bounds, LVIR_BOUNDS);
    GetClientRect(&client);
    if (x + bounds.left < client.left || x + bounds.left + width > client.right) {
        // Scrolled so that the column starts at the client's left edge.
        Scroll(CSize(x + bounds.left, 0));
        // The list may scroll less than asked. With three columns of 100 in a client 250 wide,
        // column 2 asks for 200 but 50 is the most possible; the row then starts at -50 and the
        // cell at 150.
        GetItemRect(row, &bounds, LVIR_BOUNDS);
    }
    x += bounds.left;
    // A column wider than the view is cut at the client's right edge, so the editor does not run
    // out of sight.
    CRect place(x, bounds.top, std::min<LONG>(x + width, client.right), bounds.bottom);
    window->MoveWindow(&place);
    return TRUE;
}

// Takes a window made by the caller; from here on the list destroys it like its own editors. The
// column is in the list's counting, unlike in the methods below, which convert theirs.
BOOL CListCtrlEx::ShowInPlaceCtrl(int row, int column, CWnd* window) {
    DestroyInPlaceWnd();
    AdoptEditor(window);
    if (!PositionControl(window, row, column)) window->ShowWindow(SW_HIDE);
    return TRUE;
}

CInPlaceEdit* CListCtrlEx::ShowInPlaceEdit(int row, int column) {
    DestroyInPlaceWnd();
    int listColumn = ListColumn(column);
    auto* edit = new CInPlaceEdit;
    // Recorded before Create, because OnCreate takes the focus and a report from then on needs
    // m_editor.
    AdoptEditor(edit);
    edit->Create(0x508000C4, CRect(0, 0, 1, 1), this, IDC_INPLACE_EDIT);
    // A hidden editor stays the current one and is still returned, so a non-null result does not
    // mean that it is visible.
    if (!PositionControl(edit, row, listColumn)) edit->ShowWindow(SW_HIDE);
    edit->SetWindowText(CListCtrl::GetItemText(row, listColumn));
    // AutoSize measures the window's text, so the text has to be set first.
    edit->AutoSize();
    // With everything selected, the first typed character replaces the old text.
    edit->SetSel(0, -1);
    return edit;
}

CInPlaceEdit* CListCtrlEx::ShowInPlaceEditEx(int row, int column) {
    DestroyInPlaceWnd();
    int listColumn = ListColumn(column);
    auto* edit = new CInPlaceEdit;
    AdoptEditor(edit);
    auto* button = new CInPlaceButton(row, column);
    edit->SetButton(button); // the edit owns its button
    // The two point at each other: the edit checks whether the focus went to its button, and the
    // button reads and writes the edit's text.
    button->SetEdit(edit);
    edit->Create(0x50800080, CRect(0, 0, 1, 1), this, IDC_INPLACE_EDIT);
    button->Create(L"...", 0x50000000, CRect(0, 0, 1, 1), this, IDC_INPLACE_BUTTON);
    bool placed = PositionControl(edit, row, listColumn) != FALSE;
    edit->SetWindowText(CListCtrl::GetItemText(row, listColumn));
    CRect r;
    edit->GetWindowRect(&r);
    ScreenToClient(&r);
    if (placed && r.Width() > r.Height()) {
        // Room for the square button at the right of the cell.
        r.right -= r.Height();
        // A cell of 100 by 18 leaves 82 for the edit and an 18 by 18 button after it. In a cell no
        // wider than high the edit keeps its width and the button stands beyond the cell.
        edit->MoveWindow(&r);
    }
    button->MoveWindow(r.right, r.top, r.Height(), r.Height());
    if (!placed) {
        edit->ShowWindow(SW_HIDE);
        button->ShowWindow(SW_HIDE);
    }
    edit->SetFocus();
    edit->SetSel(0, -1);
    return edit;
}

CInPlaceComboBox* CListCtrlEx::ShowInPlaceComboBox(int row, int column) {
    DestroyInPlaceWnd();
    auto* combo = new CInPlaceComboBox;
    AdoptEditor(combo);
    combo->Create(0x50200803, CRect(0, 0, 1, 1), this, IDC_INPLACE_COMBO);
    if (!PositionControl(combo, row, ListColumn(column))) {
        combo->ShowWindow(SW_HIDE);
        return combo;
    }
    CRect r, item;
    combo->GetWindowRect(&r);
    ScreenToClient(&r);
    GetItemRect(row, &item, LVIR_BOUNDS);
    // A combo's window height includes its dropped-down list. PositionControl gave it the height
    // of one row, so it is enlarged here, to 1728 for a row of 18.
    combo->MoveWindow(r.left, r.top, r.Width(), item.Height() * 96);
    return combo;
}

CInPlaceDateTimeCtrl* CListCtrlEx::ShowInPlaceDateTimeCtrl(int row, int column) {
    DestroyInPlaceWnd();
    auto* date = new CInPlaceDateTimeCtrl;
    AdoptEditor(date);
    date->Create(0x50010024, CRect(0, 0, 1, 1), this, IDC_INPLACE_DATETIME);
    if (!PositionControl(date, row, ListColumn(column))) {
        date->ShowWindow(SW_HIDE);
        return date;
    }
    CRect r, item;
    date->GetWindowRect(&r);
    ScreenToClient(&r);
    GetItemRect(row, &item, LVIR_BOUNDS);
    // One and a half rows high, with the fraction cut off: a row of 17 gives 25.
    date->MoveWindow(r.left, r.top, r.Width(), static_cast<int>(item.Height() * 1.5));
    // Unlike the edit and the combo, this control does not take the focus when it is created.
    date->SetFocus();
    return date;
}

// --- editing requests and validation ------------------------------------------------------

int CListCtrlEx::FocusedRow() const {
    // Gives -1 if no row has the focus. Editors do not record their cell: this row and
    // m_currentColumn tell where a commit goes, so neither may change until the open editor has
    // been committed or dropped.
    return GetNextItem(-1, LVNI_FOCUSED);
}

// Tells the parent that a cell wants editing. The message is sent, so an editor may already be
// open when this returns; the parent's answer is not looked at.
void CListCtrlEx::RequestEdit(int row, int listColumn, const CString& text) {
    // The number column is written by Renumber and cannot be edited.
    if (HasNumberColumn() && listColumn == 0) return;
    CWnd* parent = GetParent();
    if (!parent || row < 0 || listColumn < 0) return;
    CString buffer = text;
    NMLVDISPINFOW info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = LVN_BEGINLABELEDITW;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    // The parent gets the column in the callers' counting: list column 3 is reported as 2 when
    // there is a number column.
    info.item.iSubItem = HasNumberColumn() ? listColumn - 1 : listColumn;
    info.item.pszText = buffer.GetBuffer();
    info.item.cchTextMax = buffer.GetLength();
    parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Offers the editor's text to the parent and, if accepted, writes it into the cell. With no editor
// open there is nothing to refuse and the result is TRUE. Passing FALSE leaves the editor open,
// which OnKeyDown needs because the key may not lead to another cell.
BOOL CListCtrlEx::Validate(BOOL destroy) {
    if (!m_editor) return TRUE;
    INPLACECTRLINFO info;
    info.row = FocusedRow();
    info.column = m_currentColumn;
    info.editor = m_editor;
    info.text = EditorText(m_editor);
    CWnd* parent = GetParent();
    // A non-zero answer refuses the text, and the cell and editor stay as they are. Mind the
    // direction: this class's own answer to a commit is 1 for accepted.
    if (parent &&
        parent->SendMessage(WM_INPLACECTRLMSG, INPLACE_COMMIT, reinterpret_cast<LPARAM>(&info)) != 0)
        return FALSE;
    // The text is taken from the struct, so a change the parent made to it goes into the cell. The
    // column here is in the list's own counting.
    CListCtrl::SetItemText(info.row, info.column, info.text);
    if (destroy) {
        DestroyInPlaceWnd();
        if (parent) parent->SetFocus();
    }
    return TRUE;
}

LRESULT CListCtrlEx::OnInPlaceCtrlMsg(WPARAM code, LPARAM lParam) {
    auto* info = reinterpret_cast<INPLACECTRLINFO*>(lParam);
    if (info) {
        // The editors send just their text; the place and the editor are filled in here, in the
        // sender's own struct.
        info->row = FocusedRow();
        info->column = m_currentColumn;
        info->editor = m_editor;
    }
    CWnd* parent = GetParent();
    switch (code) {
    case INPLACE_BUTTON:
        // The same struct goes on to the parent, so a text it puts there gets back to the button,
        // which writes it into the edit on the answer 0.
        if (parent && info) parent->SendMessage(WM_INPLACECTRLMSG, INPLACE_BUTTON, lParam);
        return 0;
    case INPLACE_COMMIT:
        // Validate reads the text from the editor again. A late report, after the editor has been
        // dropped, finds m_editor null and writes nothing.
        return Validate(TRUE) ? 1 : 0;
    case INPLACE_DESTROY:
        // Already null when DestroyInPlaceWnd started the destruction; the test keeps one editor
        // from entering m_dead twice.
        if (m_editor) {
            m_dead.emplace_back(m_editor); // gone with its parent window
            m_editor = nullptr;
        }
        if (parent) parent->SetFocus();
        return 0;
    case INPLACE_CANCEL:
        // The editor's text is dropped and the cell keeps its old one.
        DestroyInPlaceWnd();
        if (parent) parent->SetFocus();
        return 0;
    default:
        return 0;
    }
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    CHeaderCtrl* own = GetHeaderCtrl();
    // The header is a child of the list, so its clicks arrive here. The click is used up, in its
    // wide or its narrow form, and does not reach the base class.
    if (header && own && header->hwndFrom == own->m_hWnd &&
        (header->code == HDN_ITEMCLICKW || header->code == HDN_ITEMCLICKA)) {
        auto* click = reinterpret_cast<NMHEADER*>(lParam);
        OnHeaderClick(click->iItem, click->iButton);
        if (result) *result = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

// --- mouse and keyboard --------------------------------------------------------------------

void CListCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
    if (m_editor && !Validate(TRUE)) return; // the parent refused: the click is dropped
    int column = -1;
    // The column is found by adding up widths from the scrolled origin. Scrolled by 50 with widths
    // 100 and 80, column 1 covers 50 to 129, so a click at 60 hits it.
    for (int c = 0, left = -GetScrollPos(SB_HORZ); c < GetColumnCount(); ++c) {
        int width = GetColumnWidth(c);
        if (point.x >= left && point.x < left + width) column = c;
        left += width;
    }
    LVHITTESTINFO hit{};
    hit.pt = point;
    int row = CListCtrl::HitTest(&hit);
    if (column >= 0) {
        // Set even when the click is below the last row; then the column changes but no edit is
        // requested.
        m_currentColumn = IndexToOrder(column);
        MakeColumnVisible(column);
    }
    if (row < 0 || column < 0) return;
    // After a mouse click OnCustomDraw no longer marks the current cell.
    m_keyboardMode = FALSE;
    // The list's own click: the row is selected and focused.
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetSelectionMark(row);
    SetFocus();
    // Comes last: the parent may open an editor during this call, and a SetFocus after it would
    // take the focus away and end the edit.
    RequestEdit(row, column, CListCtrl::GetItemText(row, column));
}

BOOL CListCtrlEx::PreTranslateMessage(MSG* msg) {
    // Applies while the list itself has the focus and no editor is open; the editors' own
    // PreTranslateMessage handles their keys.
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && ::GetFocus() == m_hWnd && !m_editor) {
        m_keyboardMode = TRUE;
        UINT key = static_cast<UINT>(msg->wParam);
        int row = FocusedRow();
        if (key == VK_RETURN) {
            int last = GetColumnCount() - 1;
            // Enter moves one column right and asks for an edit there: with four columns, 1
            // becomes 2, and 3 stays 3. A start of -1, no column yet, becomes 0.
            if (m_currentColumn + 1 <= last) {
                ++m_currentColumn;
                MakeColumnVisible(m_currentColumn);
                RedrawItems(row, row);
            } else {
                m_currentColumn = last;
            }
            if (m_currentColumn >= 0 && row >= 0)
                RequestEdit(row, m_currentColumn, CListCtrl::GetItemText(row, m_currentColumn));
            return TRUE; // Enter never reaches the dialog
        }
        // F2 edits the current cell without moving, and the key still goes on to the base class.
        if (key == VK_F2 && m_currentColumn >= 0 && row >= 0)
            RequestEdit(row, m_currentColumn, CListCtrl::GetItemText(row, m_currentColumn));
    }
    return CListCtrl::PreTranslateMessage(msg);
}

// Moves the current cell, for keys typed in the list and for those the open editor passes on. With
// an editor open the cell is committed first and an edit of the new cell is requested.
void CListCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    bool editing = m_editor != nullptr;
    // The text goes into the cell while the editor stays open. If the parent refuses, the key is
    // dropped and the editing goes on.
    if (editing && !Validate(FALSE)) return;
    // Noted before the base class sees the key, because it may move the focused row itself.
    int r0 = FocusedRow(), c0 = m_currentColumn;
    CListCtrl::OnKeyDown(key, repeat, flags);
    int n = GetItemCount(), m = GetColumnCount();
    if (n <= 0 || m <= 0) return;
    bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
    // While editing, the number column is skipped, since no editor opens there; without an editor
    // it can be the current cell.
    int leftmost = HasNumberColumn() && editing ? 1 : 0;
    if (key == VK_TAB) key = shift ? VK_LEFT : VK_RIGHT;
    int r = std::max(r0, 0), c = c0;
    switch (key) {
    case VK_END:
        r = n - 1;
        if (ctrl) c = m - 1;
        break;
    case VK_HOME:
        r = 0;
        if (ctrl) c = leftmost;
        break;
    case VK_LEFT:
        if (c0 - 1 >= leftmost) {
            c = c0 - 1;
        } else {
            // Left from the first column goes to the last column of the row above, and from the
            // top row to the bottom one: with 3 rows and 4 columns, row 0 column 0 leads to row 2
            // column 3.
            r = r0 <= 0 ? n - 1 : r0 - 1;
            c = m - 1;
        }
        break;
    case VK_RIGHT:
        if (c0 + 1 < m) {
            c = c0 + 1;
        } else {
            // Right wraps the other way: from the last cell back to the first column of the top
            // row.
            r = r0 >= n - 1 ? 0 : r0 + 1;
            c = leftmost;
        }
        break;
    case VK_UP:
        // Up and Down stop at the ends and do not wrap.
        r = std::max(r0 - 1, 0);
        break;
    case VK_DOWN:
        r = std::min(r0 + 1, n - 1);
        break;
    default:
        return;
    }
    // No move, as with Up in the top row: an open editor stays where it is.
    if (r == r0 && c == c0) return;
    if (editing) {
        // The old editor must go before the focused row and column change, since they say which
        // cell it belongs to. Its text has already been written above.
        DestroyInPlaceWnd();
        m_currentColumn = c;
        SetItemState(-1, 0, LVIS_FOCUSED);
        // While editing just the focus moves; the selected rows stay as they were.
        SetItemState(r, LVIS_FOCUSED, LVIS_FOCUSED);
        RequestEdit(r, c, CListCtrl::GetItemText(r, c));
    } else {
        m_currentColumn = c;
        SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        MakeColumnVisible(c);
        // The mark is drawn in OnCustomDraw, so a move within the row needs a repaint to show.
        RedrawItems(r, r);
    }
}

void CListCtrlEx::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    // An open editor does not move with the cells. Taking the focus makes it commit or cancel
    // before the rows and columns shift.
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CListCtrlEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (::GetFocus() != m_hWnd) SetFocus();
    CListCtrl::OnVScroll(code, pos, bar);
}

// --- sorting -------------------------------------------------------------------------------

void CListCtrlEx::OnHeaderClick(int column, int button) {
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->SetFocus(); // ends an open editor
    // Button 0 is the left one; other buttons do not sort.
    if (button != 0 || column < 0 || column >= static_cast<int>(m_sortItems.size())) return;
    if (HasNumberColumn() && column == 0) return;
    _SORTITEM& item = m_sortItems[static_cast<std::size_t>(column)];
    if (item.mode == SORT_NONE) return;
    m_markColumn = column;
    // The mark keeps the direction of this sort, while the column's own flag is turned round below
    // for the next click.
    m_markAscending = item.ascending;
    SortColumn(column, item.ascending);
    item.ascending = !item.ascending;
}

int CListCtrlEx::SetSort(int column, SORT_MODE mode) {
    if (column < 0 || column >= static_cast<int>(m_sortItems.size())) return 0;
    // The index is in the list's own counting, as InsertColumn returns it.
    m_sortItems[static_cast<std::size_t>(column)].mode = mode;
    return 1;
}

int CListCtrlEx::SetSort(int column, PFNLVCOMPARE compare) {
    // A null function changes nothing, and the column keeps its earlier mode.
    if (!compare) return 1;
    if (column < 0 || column >= static_cast<int>(m_sortItems.size())) return 0;
    m_sortItems[static_cast<std::size_t>(column)].mode = SORT_CALLBACK;
    m_sortItems[static_cast<std::size_t>(column)].compare = compare;
    return 1;
}

// Sorts by the mode stored for the column; a column set to SORT_NONE is left alone. The result is
// 0 in each case and does not tell whether a sort took place.
int CListCtrlEx::SortColumn(int column, BOOL ascending) {
    if (column < 0 || column >= static_cast<int>(m_sortItems.size())) return 0;
    const _SORTITEM& item = m_sortItems[static_cast<std::size_t>(column)];
    switch (item.mode) {
    case SORT_CALLBACK:
        DoSort(column, item.compare, ascending, false);
        break;
    case SORT_STRING:
    case SORT_NUMBER:
        SortColumn(column, item.mode, ascending);
        break;
    default:
        break;
    }
    return 0;
}

int CListCtrlEx::SortColumn(int column, SORT_MODE mode, BOOL ascending) {
    if (column < 0) return 0;
    if (mode == SORT_STRING)
        DoSort(column, &CListCtrlEx::CompareString, ascending, true);
    else if (mode == SORT_NUMBER)
        DoSort(column, &CListCtrlEx::CompareNumber, ascending, true);
    return 0;
}

int CListCtrlEx::SortColumn(int column, PFNLVCOMPARE compare, BOOL ascending) {
    if (column < 0 || !compare) return 0;
    return DoSort(column, compare, ascending, false);
}

// Sorts the rows while keeping each row's item data. The column is in the list's own counting.
int CListCtrlEx::DoSort(int column, PFNLVCOMPARE compare, BOOL ascending, bool) {
    int count = GetItemCount();
    std::vector<DWORD_PTR> saved(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // SortItems hands the comparison the items' data, but the comparisons here need rows to
        // read texts from. So the data are set aside and replaced by positions; a caller's own
        // function gets positions and a SORTINFO as well, not its item data.
        saved[static_cast<std::size_t>(i)] = GetItemData(i);
        SetItemData(i, static_cast<DWORD_PTR>(i)); // the comparisons get the rows' positions
    }
    SORTINFO info{this, column, ascending};
    BOOL result = SortItems(compare, reinterpret_cast<DWORD_PTR>(&info));
    // Each row gets back its own item data, wherever it went.
    for (int i = 0; i < count; ++i) {
        DWORD_PTR from = GetItemData(i);
        // With data 70, 80, 90 and a sorted order of old rows 2, 0, 1, the rows read back 2, 0, 1
        // and get 90, 70, 80.
        SetItemData(i, from < saved.size() ? saved[from] : 0);
    }
    // The numbers travelled with their rows, so the whole column is written again.
    Renumber(0);
    return result;
}

int CALLBACK CListCtrlEx::CompareString(LPARAM a, LPARAM b, LPARAM data) {
    auto* info = reinterpret_cast<SORTINFO*>(data);
    // The base class's GetItemText is named on purpose: the column already counts the number
    // column, and this class's own version would convert it again.
    CString x = info->list->CListCtrl::GetItemText(static_cast<int>(a), info->column);
    CString y = info->list->CListCtrl::GetItemText(static_cast<int>(b), info->column);
    // Descending order swaps the operands. Case is ignored, so "abc" and "ABC" compare equal.
    return info->ascending ? x.CompareNoCase(y) : y.CompareNoCase(x);
}

int CALLBACK CListCtrlEx::CompareNumber(LPARAM a, LPARAM b, LPARAM data) {
    auto* info = reinterpret_cast<SORTINFO*>(data);
    // A cell that is no number sorts as 0.
    double x = 0, y = 0;
    ui::ReadTypedNumber(info->list->CListCtrl::GetItemText(static_cast<int>(a), info->column), x);
    ui::ReadTypedNumber(info->list->CListCtrl::GetItemText(static_cast<int>(b), info->column), y);
    if (x == y) return 0;
    // Comparing 2 with 5 gives -1 ascending, which puts 2 first, and 1 descending, which puts 5
    // first.
    return info->ascending ? (y < x ? 1 : -1) : (y > x ? 1 : -1);
}

// --- drawing -------------------------------------------------------------------------------

void CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (CDC* dc = CDC::FromHandle(dis->hDC)) {
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(RGB(255, 255, 255));
    }
}

// Marks the current cell in keyboard mode, step by step: the first stage asks for a call per row,
// the focused row asks for one per cell, each cell asks for a call after painting, and that last
// call draws the mark over the finished cell.
void CListCtrlEx::OnCustomDraw(NMHDR* header, LRESULT* result) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    if (!m_keyboardMode) return;
    DWORD stage = draw->nmcd.dwDrawStage;
    int row = static_cast<int>(draw->nmcd.dwItemSpec);
    if (stage == CDDS_PREPAINT) {
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
        *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    }
    if (stage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM) && row == FocusedRow() &&
        draw->iSubItem == m_currentColumn) {
        CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
        CRect bounds, label;
        GetItemRect(row, &bounds, LVIR_BOUNDS);
        CRect cell = draw->nmcd.rc;
        // Top and bottom come from the row's own rectangle, so the mark fills its full height.
        cell.top = bounds.top;
        cell.bottom = bounds.bottom;
        if (draw->iSubItem == 0) {
            // The row's bounds span all columns, so column 0 uses the label's rectangle instead.
            GetItemRect(row, &label, LVIR_LABEL);
            cell.left = label.left;
            cell.right = label.right;
        } else {
            // The cell's rectangle is taken as relative to the row's left edge, which is negative
            // when the list is scrolled, and is moved by it.
            cell.OffsetRect(bounds.left, 0);
        }
        // The fill covers the text the list has already painted, so it is drawn again below.
        dc->FillSolidRect(&cell, ::GetSysColor(COLOR_3DFACE));
        int space = dc->GetTextExtent(L" ", 1).cx;
        CRect text = cell;
        // Two spaces' width is left free on each side, so the margin follows the font.
        text.DeflateRect(2 * space, 0);
        dc->DrawText(CListCtrl::GetItemText(row, draw->iSubItem), &text,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        dc->Draw3dRect(&cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_3DFACE));
        // One pixel in, so that the second frame lies inside the first.
        cell.DeflateRect(1, 1);
        dc->Draw3dRect(&cell, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
        *result = CDRF_SKIPDEFAULT;
        return;
    }
    *result = GetItemState(row, LVIS_FOCUSED) ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
}
