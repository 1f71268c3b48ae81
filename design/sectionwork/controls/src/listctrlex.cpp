#include "sectionwork/controls/listctrlex.h"
#include "sectionwork/controls/inplaceedit.h"

#include "commonkit/debugtrace.h"

#include "win/input.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace sectionwork {

// ---------------------------------------------------------------------------
// The flat header

IMPLEMENT_DYNAMIC(CFlatHeaderCtrl, CHeaderCtrl)

BOOL CFlatHeaderCtrl::ModifyItemStyle(int item, DWORD add, DWORD remove) {
    if (item < 0 || item >= GetItemCount()) return FALSE;
    if (m_styles.size() < static_cast<size_t>(GetItemCount()))
        m_styles.resize(static_cast<size_t>(GetItemCount()));
    DWORD& style = m_styles[static_cast<size_t>(item)];
    style = (style | add) & ~remove;
    return TRUE;
}

DWORD CFlatHeaderCtrl::GetItemStyle(int item) const {
    return item >= 0 && static_cast<size_t>(item) < m_styles.size() ? m_styles[static_cast<size_t>(item)] : 0;
}

void CFlatHeaderCtrl::ItemInserted(int item) {
    if (item < 0) return;
    if (static_cast<size_t>(item) > m_styles.size()) m_styles.resize(static_cast<size_t>(item));
    m_styles.insert(m_styles.begin() + item, 0);
}

// ---------------------------------------------------------------------------
// The list

namespace {

constexpr const wchar_t* kRowMenuTexts[] = {L"新建(&N)\tAlt + N",      nullptr, L"插入(&I)\tAlt + INSERT",
                                            L"删除(&I)\tAlt + DELETE", nullptr, L"上移(&I)\tAlt + ↑",
                                            L"下移(&I)\tAlt + ↓",      nullptr, L"最上(&I)\tAlt + HOME",
                                            L"最下(&I)\tAlt + END"};
constexpr UINT kRowMenuIds[] = {kCmdNewRow,  0, kCmdInsertRow, kCmdDeleteRows, 0, kCmdRowUp,
                                kCmdRowDown, 0, kCmdRowTop,    kCmdRowBottom};

// What the sort's comparisons read: the cells of the sorted column by the
// rows' indexes before the sort.
struct ListSortContext {
    std::vector<CString> cells;
    bool ascending = true;
};

} // namespace

IMPLEMENT_DYNAMIC(CListCtrlEx, CListCtrl)

BEGIN_MESSAGE_MAP(CListCtrlEx, CListCtrl)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_INPLACECTRL, &CListCtrlEx::OnInPlaceCtrlMsg)
ON_MESSAGE(WM_SYSKEYDOWN, &CListCtrlEx::OnSysKeyDown)
END_MESSAGE_MAP()

CListCtrlEx::CListCtrlEx() {
    for (UINT id = kCmdNewRow; id <= kCmdRowBottom; ++id)
        m_commands.Add(id);
}

CListCtrlEx::~CListCtrlEx() {
    if (m_editor != nullptr) {
        m_closing = true;
        if (m_editor->m_hWnd) m_editor->DestroyWindow();
        delete m_editor;
        m_editor = nullptr;
    }
    m_closedEditors.clear();
}

void CListCtrlEx::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_INFOTIP | LVS_EX_FLATSB | LVS_EX_FULLROWSELECT |
                     LVS_EX_GRIDLINES);
    if (CHeaderCtrl* header = GetHeaderCtrl(); header != nullptr && m_header.m_hWnd == nullptr)
        m_header.SubclassWindow(header->m_hWnd);
    if (m_options & kListHeaderTips) m_header.EnableItemToolTips(TRUE);
    if (m_menu.m_hMenu == nullptr) {
        m_menu.CreatePopupMenu();
        for (size_t i = 0; i < std::size(kRowMenuIds); ++i) {
            if (kRowMenuIds[i] == 0)
                m_menu.AppendMenu(MF_SEPARATOR);
            else
                m_menu.AppendMenu(MF_STRING, kRowMenuIds[i], kRowMenuTexts[i]);
        }
    }
}

int CListCtrlEx::ModifyExtendedStyle(UINT add, UINT remove) {
    m_options = (m_options | add) & ~remove;
    if (m_header.m_hWnd) m_header.EnableItemToolTips((m_options & kListHeaderTips) != 0);
    return 1;
}

void CListCtrlEx::EnableContextMenu(bool enable) {
    if (enable)
        m_options |= kListContextMenu;
    else
        m_options &= ~kListContextMenu;
}

int CListCtrlEx::InsertColumn(int column, LPCTSTR title, int format, int width, int subItem) {
    const bool tips = (m_options & kListHeaderTips) != 0;
    if (Numbered()) {
        if (column == 0) {
            const int at = CListCtrl::InsertColumn(0, m_numberTitle, LVCFMT_LEFT);
            if (at >= 0) {
                m_header.ItemInserted(at);
                ModifyColumnStyle(at, 0x50000, 0); // sized to its content, fixed width
                if (tips) SetHeaderToolTip(at, m_numberTitle);
            }
        }
        ++column;
    }
    const int at = CListCtrl::InsertColumn(column, title, format, width, subItem);
    if (at < 0) return at;
    m_header.ItemInserted(at);
    if (tips) SetHeaderToolTip(at, title);
    return at;
}

void CListCtrlEx::WriteNumber(int row) {
    CString number;
    number.Format(L"%d", row + 1);
    CListCtrl::SetItemText(row, 0, number);
}

void CListCtrlEx::Renumber(int from) {
    if (!Numbered()) return;
    for (int row = std::max(from, 0); row < GetItemCount(); ++row)
        WriteNumber(row);
}

int CListCtrlEx::InsertItem(int row, LPCTSTR text) {
    if (!Numbered()) return CListCtrl::InsertItem(row, text);
    CString number;
    number.Format(L"%d", row + 1);
    const int at = CListCtrl::InsertItem(row, number);
    if (at < 0) return at;
    if (at != row) WriteNumber(at);
    CListCtrl::SetItemText(at, 1, text);
    Renumber(at + 1);
    return at;
}

BOOL CListCtrlEx::DeleteItem(int row) {
    const BOOL deleted = CListCtrl::DeleteItem(row);
    if (deleted) Renumber(row);
    return deleted;
}

BOOL CListCtrlEx::SetItemText(int row, int column, LPCTSTR text) {
    return CListCtrl::SetItemText(row, ListColumn(column), text);
}

CString CListCtrlEx::GetItemText(int row, int column) const {
    return CListCtrl::GetItemText(row, ListColumn(column));
}

BOOL CListCtrlEx::SetHeaderToolTip(int listColumn, LPCTSTR text) {
    if (m_header.m_hWnd == nullptr || listColumn < 0 || listColumn >= m_header.GetItemCount()) return FALSE;
    return m_header.SetItemToolTip(listColumn, text);
}

BOOL CListCtrlEx::ModifyColumnStyle(int listColumn, DWORD add, DWORD remove) {
    return m_header.m_hWnd != nullptr && m_header.ModifyItemStyle(listColumn, add >> 16, remove >> 16);
}

DWORD CListCtrlEx::GetColumnStyle(int listColumn) const {
    return m_header.GetItemStyle(listColumn);
}

int CListCtrlEx::GetColumnCount() const {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header != nullptr ? header->GetItemCount() : 0;
}

int CListCtrlEx::FocusedRow() const {
    return GetNextItem(-1, LVNI_FOCUSED);
}

int CListCtrlEx::FirstSelected() const {
    return GetNextItem(-1, LVNI_SELECTED);
}

bool CListCtrlEx::IsItemSelected(int row) const {
    return row >= 0 && (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

LRESULT CListCtrlEx::ToParent(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* parent = GetParent();
    return parent != nullptr ? parent->SendMessage(message, wParam, lParam) : 0;
}

void CListCtrlEx::EditSubitem(int row, int listColumn, const CString& text) {
    if (Numbered() && listColumn == 0) return;
    CString value = text;
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = LVN_BEGINLABELEDITW;
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = DataColumn(listColumn);
    info.item.pszText = value.GetBuffer();
    info.item.cchTextMax = value.GetLength();
    ToParent(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    value.ReleaseBuffer();
}

void CListCtrlEx::SendEndEdit() {
    NMLVDISPINFO info{};
    info.hdr.hwndFrom = m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    info.hdr.code = LVN_ENDLABELEDITW;
    info.item.iItem = FocusedRow();
    info.item.iSubItem = DataColumn(m_currentColumn);
    ToParent(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

CInPlaceEdit* CListCtrlEx::EditSubLabel(int row, int column) {
    DestroyInPlaceWnd();
    auto* edit = new CInPlaceEdit();
    m_editor = edit;
    edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                 RECT{0, 0, 1, 1}, this, kInPlaceEditId);
    if (m_editor != edit) return edit; // closed while it was made
    if (PositionControl(edit, row, ListColumn(column))) {
        edit->AdjustSize();
        edit->SetWindowText(GetItemText(row, column));
        edit->SetSel(0, -1);
    } else {
        edit->ShowWindow(SW_HIDE);
    }
    return edit;
}

BOOL CListCtrlEx::PositionControl(CWnd* window, int row, int listColumn) {
    if (window == nullptr || !EnsureVisible(row, TRUE)) return FALSE;
    if (listColumn < 0 || listColumn >= GetColumnCount() || GetColumnWidth(listColumn) <= 4) return FALSE;
    MakeColumnVisible(listColumn);
    CRect cell;
    if (listColumn == 0) {
        if (!GetItemRect(row, &cell, LVIR_LABEL)) return FALSE;
    } else if (!GetSubItemRect(row, listColumn, LVIR_BOUNDS, cell)) {
        return FALSE;
    }
    window->MoveWindow(&cell, TRUE);
    return TRUE;
}

void CListCtrlEx::MakeColumnVisible(int listColumn) {
    if (listColumn < 0) return;
    int left = 0;
    for (int c = 0; c < listColumn && c < GetColumnCount(); ++c)
        left += GetColumnWidth(c);
    CRect first;
    if (GetItemCount() > 0 && GetItemRect(0, &first, LVIR_BOUNDS)) left += first.left;
    CRect client;
    GetClientRect(&client);
    if (left < 0 || left + GetColumnWidth(listColumn) > client.right) Scroll(CSize(left, 0));
}

void CListCtrlEx::FocusSubitem(int row, int listColumn) {
    MakeColumnVisible(listColumn);
    RedrawItems(row, row);
}

BOOL CListCtrlEx::ValideData() {
    if (m_editor == nullptr) return TRUE;
    _EDITINFO info;
    info.row = FocusedRow();
    info.column = m_currentColumn;
    info.window = this;
    m_editor->GetWindowText(info.text);
    if (ToParent(WM_INPLACECTRL, kInPlaceCommit, reinterpret_cast<LPARAM>(&info)) != 0) return FALSE;
    CListCtrl::SetItemText(info.row, info.column, info.text);
    return TRUE;
}

BOOL CListCtrlEx::DestroyInPlaceWnd() {
    if (m_editor == nullptr || m_closing) return FALSE;
    m_closing = true;
    CWnd* editor = m_editor;
    m_editor = nullptr;
    // Destroying it can make it report a cancel: ignored while closing.
    if (editor->m_hWnd) editor->DestroyWindow();
    m_closedEditors.emplace_back(editor);
    m_closing = false;
    SendEndEdit();
    return TRUE;
}

LRESULT CListCtrlEx::OnInPlaceCtrlMsg(WPARAM code, LPARAM info) {
    switch (code) {
    case kInPlaceRelay: {
        LPARAM received = info;
        ToParent(WM_INPLACECTRL, kInPlaceRelay, reinterpret_cast<LPARAM>(&received));
        return 0;
    }
    case kInPlaceCommit:
        if (!ValideData()) return 1;
        DestroyInPlaceWnd();
        return 0;
    case kInPlaceCancel:
        if (!m_closing) DestroyInPlaceWnd();
        return 0;
    default:
        return 0;
    }
}

void CListCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
    if (m_editor != nullptr) {
        if (!ValideData()) return; // rejected: the click is ignored
        DestroyInPlaceWnd();
    }
    LVHITTESTINFO hit{};
    hit.pt = point;
    SubItemHitTest(&hit);
    if (hit.iItem >= 0) {
        m_currentColumn = hit.iSubItem;
        MakeColumnVisible(m_currentColumn);
    }
    // The band one row high below the last row.
    const int rows = GetItemCount();
    if (rows > 0) {
        CRect last;
        GetItemRect(rows - 1, &last, LVIR_BOUNDS);
        if (point.y >= last.bottom && point.y < last.bottom + last.Height()) return;
    }
    if (hit.iItem < 0) return;
    CListCtrl::OnLButtonDown(flags, point);
    if (Numbered() && hit.iSubItem == 0) return;
    if (hit.flags & LVHT_ONITEMLABEL)
        EditSubitem(hit.iItem, hit.iSubItem, CListCtrl::GetItemText(hit.iItem, hit.iSubItem));
}

BOOL CListCtrlEx::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd && m_editor == nullptr) {
        if (msg->wParam == VK_RETURN) {
            const int columns = GetColumnCount();
            if (m_currentColumn + 1 < columns) {
                ++m_currentColumn;
                MakeColumnVisible(m_currentColumn);
                RedrawItems(FocusedRow(), FocusedRow());
            }
            const int row = FocusedRow();
            if (row >= 0 && m_currentColumn >= 0)
                EditSubitem(row, m_currentColumn, CListCtrl::GetItemText(row, m_currentColumn));
            return TRUE;
        }
        if (msg->wParam == VK_F2) {
            const int row = FocusedRow();
            if (row >= 0 && m_currentColumn >= 0)
                EditSubitem(row, m_currentColumn, CListCtrl::GetItemText(row, m_currentColumn));
        }
    }
    return CListCtrl::PreTranslateMessage(msg);
}

void CListCtrlEx::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (m_editor != nullptr && !ValideData()) return;
    const int row = FocusedRow();
    const int column = m_currentColumn;
    CListCtrl::OnKeyDown(key, repeat, flags);
    const int rows = GetItemCount(), columns = GetColumnCount();
    const bool ctrl = ::GetKeyState(VK_CONTROL) < 0, shift = ::GetKeyState(VK_SHIFT) < 0;
    const int first = Numbered() && m_editor != nullptr ? 1 : 0;
    const int last = columns - 1;
    if (key == VK_TAB) key = shift ? VK_LEFT : VK_RIGHT;
    int newRow = row, newColumn = column;
    switch (key) {
    case VK_HOME:
        newRow = 0;
        if (ctrl) newColumn = first;
        break;
    case VK_END:
        newRow = rows - 1;
        if (ctrl) newColumn = last;
        break;
    case VK_UP:
        newRow = std::max(row - 1, 0);
        break;
    case VK_DOWN:
        newRow = std::min(row + 1, rows - 1);
        break;
    case VK_LEFT:
        if (column > first) {
            newColumn = column - 1;
        } else {
            newColumn = last;
            newRow = row > 0 ? row - 1 : rows - 1;
        }
        break;
    case VK_RIGHT:
        if (column < last) {
            newColumn = column + 1;
        } else {
            newColumn = first;
            newRow = row < rows - 1 ? row + 1 : 0;
        }
        break;
    default:
        break;
    }
    if (newRow == row && newColumn == column) return;
    const bool editing = m_editor != nullptr;
    if (editing) DestroyInPlaceWnd();
    m_currentColumn = newColumn;
    SelectAndFocus(newRow);
    if (editing)
        EditSubitem(newRow, newColumn, CListCtrl::GetItemText(newRow, newColumn));
    else
        FocusSubitem(newRow, newColumn);
}

void CListCtrlEx::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (GetFocus() != this) SetFocus();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CListCtrlEx::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (GetFocus() != this) SetFocus();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CListCtrlEx::OnKillFocus(CWnd* newWnd) {
    CListCtrl::OnKillFocus(newWnd);
    if (newWnd != nullptr && IsChild(newWnd)) return;
    const int row = FocusedRow();
    if (row >= 0) RedrawItems(row, row);
    if (!(GetStyle() & LVS_SHOWSELALWAYS))
        for (int r = FirstSelected(); r >= 0; r = GetNextItem(r, LVNI_SELECTED))
            RedrawItems(r, r);
}

BOOL CListCtrlEx::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && (header->code == HDN_ITEMCLICKW || header->code == HDN_ITEMCLICKA)) {
        const auto* item = reinterpret_cast<const NMHEADERW*>(lParam);
        DebugPrintf(L"\n==== %d", item->iItem);
        if (m_header.m_hWnd) m_header.SetFocus();
        if (result) *result = 0;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, result);
}

BOOL CListCtrlEx::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    bool own = false;
    for (INT_PTR i = 0; i < m_commands.GetSize(); ++i)
        own |= m_commands[i] == id;
    if (lParam == 0 && !own) ToParent(WM_COMMAND, wParam, lParam);
    switch (id) {
    case kCmdNewRow:
        NewItem(GetItemCount());
        return TRUE;
    case kCmdInsertRow:
        NewItem(-1);
        return TRUE;
    case kCmdDeleteRows:
        DelItem(-1);
        return TRUE;
    case kCmdRowUp:
        UpItem(-1);
        return TRUE;
    case kCmdRowDown:
        DownItem(-1);
        return TRUE;
    case kCmdRowTop:
        TopItem(-1);
        return TRUE;
    case kCmdRowBottom:
        BottomItem(-1);
        return TRUE;
    default:
        return CListCtrl::OnCommand(wParam, lParam);
    }
}

LRESULT CListCtrlEx::OnSysKeyDown(WPARAM key, LPARAM flags) {
    if (::GetKeyState(VK_MENU) < 0) {
        switch (key) {
        case 'N':
            if (m_options & kListNewRows) NewItem(GetItemCount());
            break;
        case VK_INSERT:
        case 'I':
            if (m_options & kListNewRows) NewItem(-1);
            break;
        case VK_DELETE:
        case 'D':
            if (m_options & kListDeleteRows) DelItem(-1);
            break;
        case VK_UP:
            if (m_options & kListMoveRows) UpItem(-1);
            break;
        case VK_DOWN:
            if (m_options & kListMoveRows) DownItem(-1);
            break;
        case VK_HOME:
            if (m_options & kListMoveRows) TopItem(-1);
            break;
        case VK_END:
            if (m_options & kListMoveRows) BottomItem(-1);
            break;
        default:
            break;
        }
    }
    return Default();
}

void CListCtrlEx::OnRButtonDown(UINT flags, CPoint point) {
    CListCtrl::OnRButtonDown(flags, point);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    const int clicked = HitTest(point);
    const bool onSelection = IsItemSelected(clicked);
    const int first = FirstSelected();
    const bool atTop = first == 0, atBottom = first == GetItemCount() - 1;
    bool anyEnabled = false;
    for (int position = m_menu.GetMenuItemCount() - 1; position >= 0; --position) {
        const UINT id = m_menu.GetMenuItemID(position);
        if (id == 0) continue; // a separator
        UINT option = kListMoveRows;
        if (id == kCmdNewRow || id == kCmdInsertRow) option = kListNewRows;
        if (id == kCmdDeleteRows) option = kListDeleteRows;
        if (!(m_options & option)) {
            m_menu.RemoveMenu(static_cast<UINT>(position), MF_BYPOSITION);
            continue;
        }
        bool enabled = true;
        if (id == kCmdInsertRow || id == kCmdDeleteRows) enabled = onSelection;
        if (id == kCmdRowUp || id == kCmdRowTop) enabled = onSelection && !atTop;
        if (id == kCmdRowDown || id == kCmdRowBottom) enabled = onSelection && !atBottom;
        m_menu.EnableMenuItem(id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
        anyEnabled |= enabled;
    }
    while (m_menu.GetMenuItemCount() > 0 && m_menu.GetMenuItemID(0) == 0)
        m_menu.RemoveMenu(0, MF_BYPOSITION);
    if (anyEnabled && (m_options & kListContextMenu))
        m_menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// ---------------------------------------------------------------------------
// Row commands

void CListCtrlEx::ClearSelection() {
    SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void CListCtrlEx::SelectAndFocus(int row) {
    ClearSelection();
    if (row < 0) return;
    SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetSelectionMark(row);
}

void CListCtrlEx::ShowRow(int row, UINT state) {
    SetFocus();
    EnsureVisible(row, FALSE);
    SetItemState(row, state, LVIS_SELECTED | LVIS_FOCUSED);
}

int CListCtrlEx::NewItem(int row) {
    if (row == -1) row = FirstSelected();
    if (row < 0 || row > GetItemCount()) return -1;
    const int at = InsertItem(row, L"");
    if (at < 0) return -1;
    ClearSelection();
    ShowRow(at, LVIS_SELECTED | LVIS_FOCUSED);
    _EDITINFO none;
    ToParent(WM_INPLACECTRL, kListNewRow, reinterpret_cast<LPARAM>(&none));
    _EDITINFO added;
    added.row = at;
    added.window = this;
    ToParent(WM_LISTEX_ITEMADDED, kListItemAdded, reinterpret_cast<LPARAM>(&added));
    return at;
}

int CListCtrlEx::DelItem(int row) {
    CArray<int, int> rows;
    if (row == -1) {
        for (int r = FirstSelected(); r >= 0; r = GetNextItem(r, LVNI_SELECTED))
            rows.Add(r);
    } else if (row >= 0 && row < GetItemCount()) {
        rows.Add(row);
    }
    if (rows.GetSize() == 0) return -1;
    _EDITINFO info;
    info.window = this;
    ToParent(WM_LISTEX_ITEMDELETE, reinterpret_cast<WPARAM>(&rows), reinterpret_cast<LPARAM>(&info));
    for (INT_PTR i = rows.GetSize() - 1; i >= 0; --i)
        DeleteItem(rows[i]);
    if (rows.GetSize() > 1) return -2;
    int next = rows[0];
    if (next >= GetItemCount()) next = GetItemCount() - 1;
    if (next < 0) return -1;
    ShowRow(next, LVIS_SELECTED | LVIS_FOCUSED);
    return next;
}

std::vector<CString> CListCtrlEx::RowTexts(int row) const {
    std::vector<CString> texts;
    for (int c = 0; c < GetColumnCount(); ++c)
        texts.push_back(CListCtrl::GetItemText(row, c));
    return texts;
}

void CListCtrlEx::WriteRowTexts(int row, const std::vector<CString>& texts, int fromColumn) {
    for (int c = fromColumn; c < static_cast<int>(texts.size()); ++c)
        CListCtrl::SetItemText(row, c, texts[static_cast<size_t>(c)]);
}

// Up and Down: the texts of every column but the row number and the item
// data change places with the neighbour's; the target row gets the moved
// row's selection state, the row it came from keeps its own.
int CListCtrlEx::SwapWithNeighbour(int row, int step) {
    if (row == -1) row = FirstSelected();
    if (row < 0 || row >= GetItemCount()) return -1;
    const int target = std::clamp(row + step, 0, GetItemCount() - 1);
    const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    if (target != row) {
        const int firstText = Numbered() ? 1 : 0;
        const std::vector<CString> moved = RowTexts(row);
        const DWORD_PTR movedData = GetItemData(row);
        WriteRowTexts(row, RowTexts(target), firstText);
        SetItemData(row, GetItemData(target));
        WriteRowTexts(target, moved, firstText);
        SetItemData(target, movedData);
    }
    ShowRow(target, state);
    return row;
}

// Top and Bottom: the row goes with its texts and item data to the first or
// the last place, the rows between moving up or down by one.
int CListCtrlEx::MoveToEnd(int row, bool toTop) {
    if (row == -1) row = FirstSelected();
    if (row < 0 || row >= GetItemCount()) return -1;
    const UINT state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    const int last = GetItemCount() - 1;
    int target = toTop ? 0 : last;
    if (row != target) {
        const int firstText = Numbered() ? 1 : 0;
        const std::vector<CString> texts = RowTexts(row);
        const DWORD_PTR data = GetItemData(row);
        const CString first =
            texts.size() > static_cast<size_t>(firstText) ? texts[static_cast<size_t>(firstText)] : CString();
        if (toTop) {
            DeleteItem(row);
            target = InsertItem(0, first);
        } else {
            target = InsertItem(last + 1, first);
            DeleteItem(row);
            target = GetItemCount() - 1;
        }
        WriteRowTexts(target, texts, firstText + 1);
        SetItemData(target, data);
    }
    ShowRow(target, state);
    return row;
}

int CListCtrlEx::UpItem(int row) {
    return SwapWithNeighbour(row, -1);
}

int CListCtrlEx::DownItem(int row) {
    return SwapWithNeighbour(row, 1);
}

int CListCtrlEx::TopItem(int row) {
    return MoveToEnd(row, true);
}

int CListCtrlEx::BottomItem(int row) {
    return MoveToEnd(row, false);
}

// ---------------------------------------------------------------------------
// Sorting

int CALLBACK CListCtrlEx::CompareText(LPARAM a, LPARAM b, LPARAM info) {
    const auto* context = reinterpret_cast<const ListSortContext*>(info);
    const int order = ::wcscasecmp(context->cells[static_cast<size_t>(a)].GetString(),
                                   context->cells[static_cast<size_t>(b)].GetString());
    return context->ascending ? order : -order;
}

int CALLBACK CListCtrlEx::CompareNumber(LPARAM a, LPARAM b, LPARAM info) {
    const auto* context = reinterpret_cast<const ListSortContext*>(info);
    // A cell that is no number sorts as 0 (the order only; nothing is taken).
    double x = 0, y = 0;
    ui::ReadTypedNumber(context->cells[static_cast<size_t>(a)], x);
    ui::ReadTypedNumber(context->cells[static_cast<size_t>(b)], y);
    const int order = x < y ? -1 : (x > y ? 1 : 0);
    return context->ascending ? order : -order;
}

int CListCtrlEx::SortItems(int listColumn, SORT_MODE mode, bool ascending) {
    if (mode != SORT_STRING && mode != SORT_NUMBER) return 0;
    const int rows = GetItemCount();
    std::vector<DWORD_PTR> data(static_cast<size_t>(rows));
    ListSortContext context;
    context.ascending = ascending;
    for (int r = 0; r < rows; ++r) {
        data[static_cast<size_t>(r)] = GetItemData(r);
        SetItemData(r, static_cast<DWORD_PTR>(r));
        context.cells.push_back(CListCtrl::GetItemText(r, listColumn));
    }
    CListCtrl::SortItems(mode == SORT_STRING ? CompareText : CompareNumber,
                         reinterpret_cast<DWORD_PTR>(&context));
    for (int r = 0; r < rows; ++r) {
        const auto old = static_cast<int>(GetItemData(r));
        if (Numbered() && old != r) WriteNumber(r);
        SetItemData(r, data[static_cast<size_t>(old)]);
    }
    return 0;
}

} // namespace sectionwork
