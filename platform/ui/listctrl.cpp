/*
 * Implements a report list and its header on one ListViewState, looked up by the list's window
 * handle through LV. Changes of row state, insertions, deletions and label edits are announced to
 * the parent, which can refuse some of them; its handler may alter the list meanwhile, so code
 * that goes on afterwards tends to fetch the state again and check the index. Geometry comes from
 * the column widths, a fixed row height, the first shown row and the horizontal origin, and clicks
 * are resolved with the same numbers. CustomDrawListView asks the parent for colours stage by
 * stage and collects what it chose.
 */
#include "controlstate.h"
#include "ui/controls.h"
#include "ui/gdi.h"

#include <algorithm>
#include <numeric>

using namespace ui::detail;

namespace {

ListViewState& LV(HWND h) {
    return StateOf<ListViewState>(h);
}

bool ValidRow(const ListViewState& s, int i) {
    return i >= 0 && i < static_cast<int>(s.rows.size());
}

// Cuts the text to fit and terminates it: "Width" with a max of 4 becomes "Wid". With no buffer or
// no room nothing is written.
void CopyText(const std::wstring& t, LPWSTR buffer, int max) {
    if (!buffer || max <= 0) return;
    std::size_t n = std::min(t.size(), static_cast<std::size_t>(max - 1));
    std::copy_n(t.c_str(), n, buffer);
    buffer[n] = 0;
}

// Changes one row's state with LVN_ITEMCHANGING / LVN_ITEMCHANGED.
bool ChangeState(HWND h, int i, UINT state, UINT mask) {
    auto& s = LV(h);
    if (!ValidRow(s, i)) return false;
    UINT old = s.rows[static_cast<std::size_t>(i)].state;
    // Bits outside the mask keep their value: old 3 (focused and selected) with state 0 and mask 2
    // gives 1, still focused.
    UINT now = (old & ~mask) | (state & mask);
    // A change that alters nothing counts as success and sends no notification.
    if (now == old) return true;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_ITEMCHANGING;
    nm.iItem = i;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s.rows[static_cast<std::size_t>(i)].data;
    // A nonzero answer to LVN_ITEMCHANGING is the parent's refusal, and the row keeps its old
    // state.
    if (ui::NotifyParent(h, &nm.hdr) != 0) return false;
    auto& s2 = LV(h); // the handler may have changed the list
    if (!ValidRow(s2, i)) return false;
    s2.rows[static_cast<std::size_t>(i)].state = now;
    nm.hdr.code = LVN_ITEMCHANGED;
    ui::NotifyParent(h, &nm.hdr);
    return true;
}

} // namespace

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, NativeClassName(), nullptr, style, rect, parent, id);
}

// --- columns

int CListCtrl::InsertColumn(int col, const LVCOLUMN* column) {
    if (!column) return -1;
    auto& s = LV(m_hWnd);
    // A position outside the list is pulled to the nearest end: 9 in a list of two columns appends
    // at 2, and a negative one inserts at 0.
    col = std::clamp(col, 0, static_cast<int>(s.columns.size()));
    ListViewState::Column c;
    if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
    if (column->mask & LVCF_FMT) c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH) c.cx = column->cx;
    c.subItem = (column->mask & LVCF_SUBITEM) ? column->iSubItem : col;
    s.columns.insert(s.columns.begin() + col, c);
    // Keeps the rule that a row has at least one text for each column. The new texts are added at
    // the row's end.
    for (auto& r : s.rows)
        if (r.texts.size() < s.columns.size()) r.texts.resize(s.columns.size());
    return col;
}

int CListCtrl::InsertColumn(int col, LPCTSTR heading, int format, int width, int subItem) {
    LVCOLUMN c{};
    // Heading and format are passed on in any case; a width or sub-item of -1 leaves its mask bit
    // out, so the width keeps the column's default and the sub-item becomes the column's position.
    c.mask = LVCF_TEXT | LVCF_FMT;
    c.pszText = const_cast<LPWSTR>(heading);
    c.fmt = format;
    if (width != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = width;
    }
    if (subItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = subItem;
    }
    return InsertColumn(col, &c);
}

BOOL CListCtrl::DeleteColumn(int col) {
    auto& s = LV(m_hWnd);
    if (col < 0 || col >= static_cast<int>(s.columns.size())) return FALSE;
    // Removing column 0 takes away the column but not the rows' first text. That text is the
    // item's label, which sorting on insertion, FindItem and EditLabel read without checking that
    // it exists.
    s.columns.erase(s.columns.begin() + col);
    // Sub-item texts stay addressed by column position.
    for (auto& r : s.rows)
        if (col > 0 && static_cast<std::size_t>(col) < r.texts.size()) r.texts.erase(r.texts.begin() + col);
    return TRUE;
}

BOOL CListCtrl::GetColumn(int col, LVCOLUMN* column) const {
    auto& s = LV(m_hWnd);
    if (!column || col < 0 || col >= static_cast<int>(s.columns.size())) return FALSE;
    const auto& c = s.columns[static_cast<std::size_t>(col)];
    // The caller must set pszText and cchTextMax before asking for the text; a longer heading is
    // cut to fit.
    if (column->mask & LVCF_TEXT) CopyText(c.text, column->pszText, column->cchTextMax);
    if (column->mask & LVCF_FMT) column->fmt = c.fmt;
    if (column->mask & LVCF_WIDTH) column->cx = c.cx;
    if (column->mask & LVCF_SUBITEM) column->iSubItem = c.subItem;
    return TRUE;
}

BOOL CListCtrl::SetColumn(int col, const LVCOLUMN* column) {
    auto& s = LV(m_hWnd);
    if (!column || col < 0 || col >= static_cast<int>(s.columns.size())) return FALSE;
    auto& c = s.columns[static_cast<std::size_t>(col)];
    // A null text leaves the heading as it was, even with the text bit set.
    if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
    if (column->mask & LVCF_FMT) c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH) c.cx = column->cx;
    if (column->mask & LVCF_SUBITEM) c.subItem = column->iSubItem;
    return TRUE;
}

int CListCtrl::GetColumnWidth(int col) const {
    auto& s = LV(m_hWnd);
    return col >= 0 && col < static_cast<int>(s.columns.size()) ? s.columns[static_cast<std::size_t>(col)].cx
                                                                : 0;
}

BOOL CListCtrl::SetColumnWidth(int col, int cx) {
    auto& s = LV(m_hWnd);
    if (col < 0 || col >= static_cast<int>(s.columns.size())) return FALSE;
    // These two special values ask for a measured width; any other value is stored as it is. The
    // heading's length counts in the USEHEADER case alone.
    if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
        // As wide as the longest text at 6 pixels a character, plus margins.
        std::size_t longest =
            cx == LVSCW_AUTOSIZE_USEHEADER ? s.columns[static_cast<std::size_t>(col)].text.size() : 0;
        for (auto& r : s.rows)
            if (static_cast<std::size_t>(col) < r.texts.size())
                longest = std::max(longest, r.texts[static_cast<std::size_t>(col)].size());
        // A longest text of 10 characters gives 10 * 6 + 12 = 72 pixels, and a column without text
        // gets 12.
        cx = static_cast<int>(longest) * 6 + 12;
    }
    s.columns[static_cast<std::size_t>(col)].cx = cx;
    return TRUE;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    auto& s = LV(m_hWnd);
    // The header window is made on first request and made again if it has been destroyed. It is a
    // child of the list, because the CHeaderCtrl methods find the columns through their parent
    // window and hold none themselves.
    if (!s.header || !::IsWindow(s.header)) {
        s.header =
            platform::CreateWindowHandle(L"SysHeader32", L"", m_hWnd, Router(), WS_CHILD | WS_VISIBLE, 0);
        EnsureRecord(s.header);
    }
    return static_cast<CHeaderCtrl*>(FromHandle(s.header));
}

int CHeaderCtrl::GetItemCount() const {
    HWND list = ::GetParent(m_hWnd);
    // Without a parent list there are no columns to count, and -1 tells this apart from a list
    // with 0 columns.
    if (!list) return -1;
    return static_cast<int>(LV(list).columns.size());
}

BOOL CHeaderCtrl::GetItem(int index, HDITEM* item) const {
    HWND list = ::GetParent(m_hWnd);
    auto& s = LV(list);
    if (!item || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
    const auto& c = s.columns[static_cast<std::size_t>(index)];
    if (item->mask & HDI_WIDTH) item->cxy = c.cx;
    if (item->mask & HDI_TEXT) CopyText(c.text, item->pszText, item->cchTextMax);
    if (item->mask & HDI_FORMAT) item->fmt = c.fmt;
    if (item->mask & HDI_IMAGE) item->iImage = c.image;
    return TRUE;
}

BOOL CHeaderCtrl::SetItem(int index, HDITEM* item) {
    HWND list = ::GetParent(m_hWnd);
    auto& s = LV(list);
    if (!item || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
    // This is the list's own column, so a width set through the header also moves the list's
    // cells, hit testing and scroll limit.
    auto& c = s.columns[static_cast<std::size_t>(index)];
    if (item->mask & HDI_WIDTH) c.cx = item->cxy;
    if ((item->mask & HDI_TEXT) && item->pszText) c.text = item->pszText;
    if (item->mask & HDI_FORMAT) c.fmt = item->fmt;
    if (item->mask & HDI_IMAGE) c.image = item->iImage;
    return TRUE;
}

CImageList* CHeaderCtrl::SetImageList(CImageList* list) {
    HWND owner = ::GetParent(m_hWnd);
    if (!owner) return nullptr;
    CImageList* old = LV(owner).headerImages;
    // The pointer alone is stored, and the previous one goes back to the caller; nothing here
    // deletes either, so the image list must outlive its use.
    LV(owner).headerImages = list;
    return old;
}

CImageList* CHeaderCtrl::GetImageList() const {
    HWND owner = ::GetParent(m_hWnd);
    return owner ? LV(owner).headerImages : nullptr;
}

void CHeaderCtrl::EnableItemToolTips(BOOL enable) {
    if (HWND list = ::GetParent(m_hWnd)) LV(list).headerTips = enable != FALSE;
}

BOOL CHeaderCtrl::ItemToolTipsEnabled() const {
    HWND list = ::GetParent(m_hWnd);
    return list && LV(list).headerTips;
}

BOOL CHeaderCtrl::SetItemToolTip(int index, LPCTSTR text) {
    HWND list = ::GetParent(m_hWnd);
    auto& s = LV(list);
    if (!list || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
    // A null text clears the tip.
    s.columns[static_cast<std::size_t>(index)].tip = text ? text : L"";
    return TRUE;
}

CString CHeaderCtrl::GetItemToolTip(int index) const {
    HWND list = ::GetParent(m_hWnd);
    auto& s = LV(list);
    if (!list || index < 0 || index >= static_cast<int>(s.columns.size())) return CString();
    return CString(s.columns[static_cast<std::size_t>(index)].tip.c_str());
}

BOOL CHeaderCtrl::GetItemRect(int index, LPRECT rect) const {
    HWND list = ::GetParent(m_hWnd);
    auto& s = LV(list);
    if (!list || !rect || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
    // Starting at minus the horizontal origin makes the header scroll with the rows. With widths
    // 50 and 80 and an origin of 30, column 1 spans 20 to 100.
    int left = -s.originX;
    for (int c = 0; c < index; ++c)
        left += s.columns[static_cast<std::size_t>(c)].cx;
    *rect = RECT{left, 0, left + s.columns[static_cast<std::size_t>(index)].cx, 20};
    return TRUE;
}

CString CHeaderCtrl::ToolTipAt(POINT point) const {
    if (!ItemToolTipsEnabled()) return CString();
    for (int c = 0; c < GetItemCount(); ++c) {
        RECT r;
        // The right and bottom edges are excluded, so a point on the border of two columns belongs
        // to the right one, and a column of width 0 is not hit.
        if (GetItemRect(c, &r) && point.x >= r.left && point.x < r.right && point.y >= r.top &&
            point.y < r.bottom)
            return GetItemToolTip(c);
    }
    return CString();
}

// --- items

int CListCtrl::InsertItem(const LVITEM* item) {
    // A row is created through its label, so an item for another sub-item is refused; such texts
    // are set afterwards with SetItem or SetItemText.
    if (!item || item->iSubItem != 0) return -1;
    auto& s = LV(m_hWnd);
    ListViewState::Row r;
    // At least one text is made even in a list without columns, so texts[0] can be read on any
    // row.
    r.texts.resize(std::max<std::size_t>(s.columns.size(), 1));
    if ((item->mask & LVIF_TEXT) && item->pszText) r.texts[0] = item->pszText;
    if (item->mask & LVIF_PARAM) r.data = item->lParam;
    if (item->mask & LVIF_IMAGE) r.image = item->iImage;
    if (item->mask & LVIF_INDENT) r.indent = item->iIndent;
    UINT state = (item->mask & LVIF_STATE) ? (item->state & item->stateMask) : 0;
    int n = static_cast<int>(s.rows.size());
    int at = std::clamp(item->iItem, 0, n);
    DWORD style = GetStyle();
    // In a sorted list the requested index is ignored and the label decides the position.
    if (style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) {
        bool desc = (style & LVS_SORTDESCENDING) != 0;
        at = 0;
        while (at < n) {
            int c = CompareNoCase(s.rows[static_cast<std::size_t>(at)].texts[0], r.texts[0]);
            // Stops at the first row that belongs after the new one, so equal labels stay in order
            // of insertion. Ascending with "a" and "c", a new "b" passes "a", stops at "c" and
            // lands at 1.
            if (desc ? c < 0 : c > 0) break;
            ++at;
        }
    }
    s.rows.insert(s.rows.begin() + at, std::move(r));
    // Rows from the insertion point on moved down by one, and the mark follows its row. A mark of
    // -1, meaning none, stays.
    if (s.selectionMark >= at) ++s.selectionMark;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_INSERTITEM;
    nm.iItem = at;
    ui::NotifyParent(m_hWnd, &nm.hdr);
    // The state is applied once the row exists, through SetItemState, so the parent gets the
    // change notifications and other rows give up the focus or a single selection.
    if (state) SetItemState(at, state, item->stateMask);
    return at;
}

int CListCtrl::InsertItem(int index, LPCTSTR text) {
    LVITEM it{};
    it.mask = LVIF_TEXT;
    it.iItem = index;
    it.pszText = const_cast<LPWSTR>(text);
    return InsertItem(&it);
}

int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
    LVITEM it{};
    // Without LVIF_PARAM in the mask the row's data stays at its default; the overload below
    // leaves the choice of fields to the caller's mask.
    it.mask = LVIF_TEXT | LVIF_IMAGE;
    it.iItem = index;
    it.pszText = const_cast<LPWSTR>(text);
    it.iImage = image;
    return InsertItem(&it);
}

int CListCtrl::InsertItem(UINT mask, int index, LPCTSTR text, UINT state, UINT stateMask, int image,
                          LPARAM param) {
    LVITEM it{};
    it.mask = mask;
    it.iItem = index;
    it.pszText = const_cast<LPWSTR>(text);
    it.state = state;
    it.stateMask = stateMask;
    it.iImage = image;
    it.lParam = param;
    return InsertItem(&it);
}

BOOL CListCtrl::DeleteItem(int index) {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index)) return FALSE;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_DELETEITEM;
    nm.iItem = index;
    nm.lParam = s.rows[static_cast<std::size_t>(index)].data;
    // Sent while the row is still there, so the handler can read its text and data, for instance
    // to free what the data points to.
    ui::NotifyParent(m_hWnd, &nm.hdr);
    auto& s2 = LV(m_hWnd);
    if (!ValidRow(s2, index)) return FALSE;
    s2.rows.erase(s2.rows.begin() + index);
    // A mark on the deleted row is cleared, and one below it moves up: deleting row 2 turns a mark
    // of 5 into 4.
    if (s2.selectionMark == index)
        s2.selectionMark = -1;
    else if (s2.selectionMark > index)
        --s2.selectionMark;
    if (s2.editing == index) s2.editing = -1;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    auto& s = LV(m_hWnd);
    if (s.rows.empty()) return TRUE;
    NMLISTVIEW nm{};
    nm.hdr.code = LVN_DELETEALLITEMS;
    nm.iItem = -1;
    // A nonzero answer means the parent does not want an LVN_DELETEITEM for each row. It does not
    // stop the deletion.
    bool perItem = ui::NotifyParent(m_hWnd, &nm.hdr) == 0;
    if (perItem) {
        // The rows stay in place through the whole loop, so indexes match what the handler sees.
        // The size is read again at each step because a handler may change it.
        for (int i = 0; i < static_cast<int>(LV(m_hWnd).rows.size()); ++i) {
            NMLISTVIEW one{};
            one.hdr.code = LVN_DELETEITEM;
            one.iItem = i;
            one.lParam = LV(m_hWnd).rows[static_cast<std::size_t>(i)].data;
            ui::NotifyParent(m_hWnd, &one.hdr);
        }
    }
    auto& s2 = LV(m_hWnd);
    s2.rows.clear();
    s2.selectionMark = -1;
    s2.editing = -1;
    // Without this the first shown row could lie past the end once the list is filled with fewer
    // rows.
    s2.top = 0;
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(LV(m_hWnd).rows.size());
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index) || subItem < 0) return FALSE;
    // Sub-item 0 is accepted even without columns, as each row has a label; higher ones need an
    // existing column.
    if (subItem > 0 && subItem >= static_cast<int>(s.columns.size())) return FALSE;
    auto& r = s.rows[static_cast<std::size_t>(index)];
    if (static_cast<std::size_t>(subItem) >= r.texts.size())
        r.texts.resize(static_cast<std::size_t>(subItem) + 1);
    r.texts[static_cast<std::size_t>(subItem)] = text ? text : L"";
    return TRUE;
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index) || subItem < 0) return CString();
    const auto& r = s.rows[static_cast<std::size_t>(index)];
    return static_cast<std::size_t>(subItem) < r.texts.size()
               ? CString(r.texts[static_cast<std::size_t>(subItem)])
               : CString();
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int maxLength) const {
    CString t = GetItemText(index, subItem);
    CopyText(t.str(), buffer, maxLength);
    // The number of characters copied, without the terminator: a text of 10 with a maxLength of 5
    // answers 4, matching the cut made by CopyText.
    return buffer && maxLength > 0 ? std::min(t.GetLength(), maxLength - 1) : 0;
}

BOOL CListCtrl::SetItem(const LVITEM* item) {
    if (!item) return FALSE;
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, item->iItem)) return FALSE;
    // The text goes first and ends the call if it is refused, so the other fields stay untouched
    // then.
    if ((item->mask & LVIF_TEXT) && !SetItemText(item->iItem, item->iSubItem, item->pszText)) return FALSE;
    auto& r = LV(m_hWnd).rows[static_cast<std::size_t>(item->iItem)];
    // Data, image, indent and state belong to the whole row; for a higher sub-item these bits are
    // skipped and the call still answers TRUE.
    if (item->iSubItem == 0) {
        if (item->mask & LVIF_PARAM) r.data = item->lParam;
        if (item->mask & LVIF_IMAGE) r.image = item->iImage;
        if (item->mask & LVIF_INDENT) r.indent = item->iIndent;
        if (item->mask & LVIF_STATE) ChangeState(m_hWnd, item->iItem, item->state, item->stateMask);
    }
    return TRUE;
}

BOOL CListCtrl::SetItem(int index, int subItem, UINT mask, LPCTSTR text, int image, UINT state,
                        UINT stateMask, LPARAM param) {
    LVITEM it{};
    it.mask = mask;
    it.iItem = index;
    it.iSubItem = subItem;
    it.pszText = const_cast<LPWSTR>(text);
    it.iImage = image;
    it.state = state;
    it.stateMask = stateMask;
    it.lParam = param;
    return SetItem(&it);
}

BOOL CListCtrl::GetItem(LVITEM* item) const {
    if (!item) return FALSE;
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, item->iItem)) return FALSE;
    const auto& r = s.rows[static_cast<std::size_t>(item->iItem)];
    // The text comes from the requested sub-item, while the other fields are the row's, whichever
    // sub-item is asked for.
    if (item->mask & LVIF_TEXT)
        CopyText(GetItemText(item->iItem, item->iSubItem).str(), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_PARAM) item->lParam = r.data;
    if (item->mask & LVIF_IMAGE) item->iImage = r.image;
    if (item->mask & LVIF_INDENT) item->iIndent = r.indent;
    // The caller picks the wanted bits in stateMask; left at 0 it yields a state of 0.
    if (item->mask & LVIF_STATE) item->state = r.state & item->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index)) return FALSE;
    s.rows[static_cast<std::size_t>(index)].data = static_cast<LPARAM>(data);
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    auto& s = LV(m_hWnd);
    return ValidRow(s, index) ? static_cast<DWORD_PTR>(s.rows[static_cast<std::size_t>(index)].data) : 0;
}

// --- states

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    auto& s = LV(m_hWnd);
    // Index -1 addresses all rows. ChangeState stands before "&& ok" so that it still runs for the
    // remaining rows after one refusal; the result is TRUE if none was refused.
    if (index == -1) {
        bool ok = true;
        for (int i = 0; i < static_cast<int>(LV(m_hWnd).rows.size()); ++i)
            ok = ChangeState(m_hWnd, i, state, mask) && ok;
        return ok;
    }
    if (!ValidRow(s, index)) return FALSE;
    // Only one item has the focus; a single-selection list has one selected item.
    bool single = (GetStyle() & LVS_SINGLESEL) != 0;
    // The other rows are asked to give up the focus, and in a single-selection list the selection,
    // before the target receives it. The size and state are read afresh at each step because each
    // change calls the parent.
    for (int i = 0; i < static_cast<int>(LV(m_hWnd).rows.size()); ++i) {
        if (i == index) continue;
        UINT clear = 0;
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) clear |= LVIS_FOCUSED;
        if (single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) clear |= LVIS_SELECTED;
        if (clear && (LV(m_hWnd).rows[static_cast<std::size_t>(i)].state & clear))
            ChangeState(m_hWnd, i, 0, clear);
    }
    if (!ChangeState(m_hWnd, index, state, mask)) return FALSE;
    // Reached when the change was accepted, so a refused selection does not move the mark.
    if ((mask & LVIS_SELECTED) && (state & LVIS_SELECTED)) LV(m_hWnd).selectionMark = index;
    return TRUE;
}

BOOL CListCtrl::SetItemState(int index, LVITEM* item) {
    return item ? SetItemState(index, item->state, item->stateMask) : FALSE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    auto& s = LV(m_hWnd);
    return ValidRow(s, index) ? (s.rows[static_cast<std::size_t>(index)].state & mask) : 0;
}

int CListCtrl::GetNextItem(int start, int flags) const {
    auto& s = LV(m_hWnd);
    int n = static_cast<int>(s.rows.size());
    UINT want = 0;
    // A row must have all the wanted bits. Without any of these flags want is 0, and the very next
    // row matches.
    if (flags & LVNI_SELECTED) want |= LVIS_SELECTED;
    if (flags & LVNI_FOCUSED) want |= LVIS_FOCUSED;
    int step = (flags & LVNI_ABOVE) ? -1 : 1;
    if ((flags & (LVNI_ABOVE | LVNI_BELOW)) && start < 0) return -1;
    // The search leaves out start itself, so -1 begins at row 0. Upwards from 2 it tries 1, then
    // 0, and it does not wrap round.
    for (int i = start + step; i >= 0 && i < n; i += step)
        if ((s.rows[static_cast<std::size_t>(i)].state & want) == want) return i;
    return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    int i = GetNextItem(-1, LVNI_SELECTED);
    // The position is the row index plus one, because row 0 would otherwise look like the null
    // that ends the walk.
    return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(i + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    // Returns the row the position names and moves the position on. With rows 0 and 3 selected the
    // position starts at 1; the first call answers 0 and leaves 4, the second answers 3 and leaves
    // null. The following row is chosen now, so selection changes made between calls may come too
    // late for it. Callers must stop at null.
    int i = static_cast<int>(reinterpret_cast<ULONG_PTR>(pos)) - 1;
    int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<ULONG_PTR>(next + 1));
    return i;
}

UINT CListCtrl::GetSelectedCount() const {
    auto& s = LV(m_hWnd);
    return static_cast<UINT>(std::count_if(s.rows.begin(), s.rows.end(), [](const ListViewState::Row& r) {
        return (r.state & LVIS_SELECTED) != 0;
    }));
}

int CListCtrl::GetSelectionMark() const {
    return LV(m_hWnd).selectionMark;
}
int CListCtrl::SetSelectionMark(int index) {
    auto& s = LV(m_hWnd);
    int old = s.selectionMark;
    s.selectionMark = index;
    return old;
}

BOOL CListCtrl::GetCheck(int index) const {
    // An item without a state image (0) is not ticked.
    const int image = static_cast<int>(GetItemState(index, LVIS_STATEIMAGEMASK) >> 12);
    // The state image sits in the bits from 12 up: 1 is the empty box, 2 the ticked one. State
    // 0x2000 gives 2, and 2 - 1 > 0 is ticked; 0x1000 gives 1 and is not.
    return image - 1 > 0;
}
BOOL CListCtrl::SetCheck(int index, BOOL check) {
    // The mask confines the change to the image bits, so selection and focus stay. Going through
    // SetItemState lets the parent hear of it or refuse it, and index -1 sets all rows.
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

int CListCtrl::FindItem(LVFINDINFO* find, int start) const {
    if (!find) return -1;
    auto& s = LV(m_hWnd);
    int n = static_cast<int>(s.rows.size());
    // The search begins after start, so -1 covers the whole list, and it ends at the last row
    // without wrapping.
    for (int i = start + 1; i < n; ++i) {
        const auto& r = s.rows[static_cast<std::size_t>(i)];
        // A search by data takes precedence: with LVFI_PARAM set, the text flags are ignored.
        if (find->flags & LVFI_PARAM) {
            if (r.data == find->lParam) return i;
        } else if (find->flags & (LVFI_STRING | LVFI_PARTIAL)) {
            std::wstring want = find->psz ? find->psz : L"";
            std::wstring have = r.texts[0];
            // Cutting the label to the length sought turns the comparison into a prefix test: "re"
            // finds "Report". An empty text then matches the first row tried.
            if (find->flags & LVFI_PARTIAL) have = have.substr(0, want.size());
            if (CompareNoCase(have, want) == 0) return i;
        }
    }
    return -1;
}

// --- view

DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    auto& s = LV(m_hWnd);
    DWORD old = s.exStyle;
    // Replaces the whole set of styles; to add one, a caller has to combine it with
    // GetExtendedStyle.
    s.exStyle = exStyle;
    return old;
}
DWORD CListCtrl::GetExtendedStyle() const {
    return LV(m_hWnd).exStyle;
}

int CListCtrl::GetCountPerPage() const {
    RECT r;
    GetClientRect(&r);
    int rowHeight = 16;
    int per = (r.bottom - r.top - rowHeight) / rowHeight; // less the header row
    // A window too low for a single row still counts as one, so EnsureVisible then puts the
    // requested row at the top.
    return std::max(per, 1);
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index)) return FALSE;
    // Scrolls no further than needed: a row above the view becomes the first, one below becomes
    // the last. With 5 rows a page and top 0, row 7 sets top to 7 - 5 + 1 = 3, showing rows 3 to
    // 7.
    int per = GetCountPerPage();
    if (index < s.top)
        s.top = index;
    else if (index >= s.top + per)
        s.top = index - per + 1;
    return TRUE;
}
int CListCtrl::GetTopIndex() const {
    return LV(m_hWnd).top;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int kind) {
    auto& s = LV(m_hWnd);
    if (kind < 0 || kind > 2) return nullptr;
    CImageList* old = s.images[kind];
    s.images[kind] = list;
    return old;
}
CImageList* CListCtrl::GetImageList(int kind) const {
    return kind >= 0 && kind <= 2 ? LV(m_hWnd).images[kind] : nullptr;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    if (!compare) return FALSE;
    auto& s = LV(m_hWnd);
    // Sorts a copy, so a compare function that looks at the list finds it in its old order
    // throughout. Whole rows are moved, so texts, state and data stay together, and rows that
    // compare equal keep their order.
    std::vector<ListViewState::Row> sorted = s.rows;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const ListViewState::Row& a, const ListViewState::Row& b) {
                         return compare(a.data, b.data, static_cast<LPARAM>(data)) < 0;
                     });
    LV(m_hWnd).rows = std::move(sorted);
    return TRUE;
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data) {
    if (!compare) return FALSE;
    auto& s = LV(m_hWnd);
    // Here compare receives row indexes instead of item data. The rows must therefore stay still
    // while sorting, and a list of indexes is ordered in their place.
    std::vector<int> order(s.rows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return compare(a, b, static_cast<LPARAM>(data)) < 0; });
    auto& s2 = LV(m_hWnd);
    std::vector<ListViewState::Row> rows;
    rows.reserve(order.size());
    // Each entry names the old row for the next new place: an order of 2, 0, 1 puts old row 2
    // first. The compare function must not have added or removed rows.
    for (int i : order)
        rows.push_back(s2.rows[static_cast<std::size_t>(i)]);
    s2.rows = std::move(rows);
    return TRUE;
}

// --- label editing

CEdit* CListCtrl::EditLabel(int index) {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index)) return nullptr;
    // One label is edited at a time; a running edit is cancelled first, and its text is dropped.
    if (s.editing >= 0) EndLabelEdit(nullptr);
    // A copy, because the notification needs a writable buffer and the edit window is filled from
    // it after the parent's handler has run.
    std::wstring text = LV(m_hWnd).rows[static_cast<std::size_t>(index)].texts[0];
    NMLVDISPINFO nm{};
    nm.hdr.code = LVN_BEGINLABELEDIT;
    nm.item.mask = LVIF_TEXT | LVIF_PARAM;
    nm.item.iItem = index;
    nm.item.pszText = text.data();
    nm.item.lParam = LV(m_hWnd).rows[static_cast<std::size_t>(index)].data;
    // A nonzero answer forbids the edit, and no window is created.
    if (ui::NotifyParent(m_hWnd, &nm.hdr) != 0) return nullptr;
    auto& s2 = LV(m_hWnd);
    s2.editing = index;
    s2.editWnd =
        platform::CreateWindowHandle(L"Edit", text.c_str(), m_hWnd, Router(), WS_CHILD | WS_VISIBLE, 1);
    EnsureRecord(s2.editWnd);
    return static_cast<CEdit*>(FromHandle(s2.editWnd));
}

BOOL CListCtrl::EndLabelEdit(LPCTSTR text) {
    auto& s = LV(m_hWnd);
    int index = s.editing;
    // With no edit running the index is -1, which is not a valid row, so a stray call does nothing
    // and answers FALSE.
    if (!ValidRow(s, index)) return FALSE;
    HWND edit = s.editWnd;
    // Cleared before the parent is told, so a handler that calls EndLabelEdit again finds no edit
    // and returns at once instead of recursing.
    s.editing = -1;
    s.editWnd = nullptr;
    std::wstring value = text ? text : L"";
    NMLVDISPINFO nm{};
    nm.hdr.code = LVN_ENDLABELEDIT;
    nm.item.mask = LVIF_TEXT | LVIF_PARAM;
    nm.item.iItem = index;
    // A null text tells the parent that the edit was cancelled.
    nm.item.pszText = text ? value.data() : nullptr;
    nm.item.lParam = s.rows[static_cast<std::size_t>(index)].data;
    LRESULT keep = ui::NotifyParent(m_hWnd, &nm.hdr);
    // The handler may already have destroyed the edit window.
    if (edit && ::IsWindow(edit)) ::DestroyWindow(edit);
    // The new label is stored if there is a text and the parent answered nonzero; a cancelled edit
    // yields FALSE whatever the answer.
    if (text && keep) {
        SetItemText(index, 0, value.c_str());
        return TRUE;
    }
    return FALSE;
}

int CListCtrl::GetEditingItem() const {
    return LV(m_hWnd).editing;
}

// --- geometry

namespace {
// The first shown row starts right below the header, so GetItemRect and HitTest must both use this
// offset to agree.
constexpr int kHeaderHeight = 20;
constexpr int kRowHeight = 16;
} // namespace

namespace {
int TotalWidth(const ListViewState& s) {
    int width = 0;
    for (auto& c : s.columns)
        width += c.cx;
    return width;
}

int ClientWidth(HWND h) {
    RECT r{};
    if (CWnd* w = CWnd::FromHandle(h)) w->GetClientRect(&r);
    return r.right - r.left;
}
} // namespace

void ListViewState::ScrollBy(HWND h, int dx, int dy) {
    // The farthest origin shows the last column at the right edge: 500 pixels of columns in a
    // client of 300 allow 200, so an origin of 150 moved by 100 stops at 200. If the columns fit,
    // the limit is 0.
    int limit = std::max(TotalWidth(*this) - ClientWidth(h), 0);
    originX = std::clamp(originX + dx, 0, limit);
    // Vertical steps count rows, not pixels, and any row up to the last may become the first
    // shown. An empty list is left alone, as the clamp would get an upper bound of -1.
    if (dy != 0 && !rows.empty()) top = std::clamp(top + dy, 0, static_cast<int>(rows.size()) - 1);
}

LRESULT ListViewState::Proc(HWND h, UINT m, WPARAM w, LPARAM l, bool& handled) {
    // Assumed for the cases below; the default branch takes it back so that other messages are
    // left to the caller.
    handled = true;
    switch (m) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        // A click on a row selects and focuses it alone.
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandle(h));
        // The coordinates are signed 16-bit values; without the cast a point left of or above the
        // client area would become a large positive one.
        POINT p{static_cast<SHORT>(LOWORD(l)), static_cast<SHORT>(HIWORD(l))};
        int row = list->HitTest(p);
        // A click beside the rows leaves the selection as it is.
        if (row < 0) return 0;
        // The others are cleared by hand because SetItemState takes the selection from them in
        // single-selection lists alone.
        for (int i = 0; i < static_cast<int>(rows.size()); ++i)
            if (i != row && (rows[static_cast<std::size_t>(i)].state & (LVIS_SELECTED | LVIS_FOCUSED)))
                list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list->SetSelectionMark(row);
        return 0;
    }
    case WM_HSCROLL: {
        int page = std::max(ClientWidth(h), 1);
        switch (LOWORD(w)) {
        case SB_LINELEFT:
            ScrollBy(h, -16, 0);
            break;
        case SB_LINERIGHT:
            ScrollBy(h, 16, 0);
            break;
        case SB_PAGELEFT:
            ScrollBy(h, -page, 0);
            break;
        case SB_PAGERIGHT:
            ScrollBy(h, page, 0);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            // The thumb gives an absolute position while ScrollBy takes a distance: position 120
            // at an origin of 50 is a move of 70.
            ScrollBy(h, static_cast<int>(HIWORD(w)) - originX, 0);
            break;
        case SB_LEFT:
            ScrollBy(h, -originX, 0);
            break;
        case SB_RIGHT:
            // The total width overshoots on purpose of reaching the end; ScrollBy clamps it to the
            // limit.
            ScrollBy(h, TotalWidth(*this), 0);
            break;
        default:
            break;
        }
        return 0;
    }
    case WM_VSCROLL:
        switch (LOWORD(w)) {
        case SB_LINEUP:
            ScrollBy(h, 0, -1);
            break;
        case SB_LINEDOWN:
            ScrollBy(h, 0, 1);
            break;
        default:
            break;
        }
        return 0;
    case LVM_SCROLL:
        // The vertical distance arrives in pixels and is cut to whole rows: 40 / 16 moves 2 rows,
        // and less than 16 moves none.
        ScrollBy(h, static_cast<int>(w), static_cast<int>(l) / kRowHeight);
        return TRUE;
    case LVM_GETORIGIN:
        if (auto* p = reinterpret_cast<POINT*>(l)) *p = POINT{originX, 0};
        return TRUE;
    default:
        handled = false;
        return 0;
    }
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    auto& s = LV(m_hWnd);
    if (!rect || !ValidRow(s, index)) return FALSE;
    int width = TotalWidth(s);
    // Row 5 with row 3 on top starts at 20 + 2 * 16 = 52. Rows scrolled off above get a top
    // smaller than the header's height, so a rectangle does not mean the row is visible.
    int top = kHeaderHeight + (index - s.top) * kRowHeight;
    // For LVIR_LABEL the rectangle ends with the first column; any other code spans all columns.
    int labelRight = s.columns.empty() ? width : s.columns[0].cx;
    *rect = RECT{-s.originX, top, (code == static_cast<UINT>(LVIR_LABEL) ? labelRight : width) - s.originX,
                 top + kRowHeight};
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    return static_cast<BOOL>(SendMessage(LVM_SCROLL, static_cast<WPARAM>(size.cx), size.cy));
}

BOOL CListCtrl::GetOrigin(LPPOINT origin) const {
    return origin && SendMessage(LVM_GETORIGIN, 0, reinterpret_cast<LPARAM>(origin));
}

BOOL CListCtrl::EnsureColumnVisible(int column) {
    auto& s = LV(m_hWnd);
    if (column < 0 || column >= static_cast<int>(s.columns.size())) return FALSE;
    int left = 0;
    for (int c = 0; c < column; ++c)
        left += s.columns[static_cast<std::size_t>(c)].cx;
    int right = left + s.columns[static_cast<std::size_t>(column)].cx;
    int client = ClientWidth(m_hWnd);
    // Scrolls left to a column that starts before the view, and also aligns the left edge of one
    // wider than the client, which cannot fit whole.
    if (left < s.originX || right - left > client)
        s.ScrollBy(m_hWnd, left - s.originX, 0);
    else if (right > s.originX + client)
        s.ScrollBy(m_hWnd, right - client - s.originX, 0);
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, int code, RECT& rect) const {
    auto& s = LV(m_hWnd);
    if (!ValidRow(s, index) || subItem < 0 || subItem >= std::max<int>(static_cast<int>(s.columns.size()), 1))
        return FALSE;
    // Supplies the top and bottom; left and right are then replaced by the column's own, shifted
    // by the origin.
    if (!GetItemRect(index, &rect, static_cast<UINT>(code))) return FALSE;
    int left = 0;
    for (int i = 0; i < subItem; ++i)
        left += s.columns[static_cast<std::size_t>(i)].cx;
    left -= s.originX;
    rect.left = left;
    rect.right = left + (s.columns.empty() ? rect.right : s.columns[static_cast<std::size_t>(subItem)].cx);
    return TRUE;
}

int CListCtrl::HitTest(LPLVHITTESTINFO info) const {
    if (!info) return -1;
    auto& s = LV(m_hWnd);
    // The fields are set for a miss beforehand, so the early returns need to fill in no more than
    // the reason.
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    if (info->pt.y < kHeaderHeight) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    // With row 3 on top, y = 55 gives 3 + 35 / 16 = 5.
    int row = s.top + (info->pt.y - kHeaderHeight) / kRowHeight;
    if (row >= static_cast<int>(s.rows.size())) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    int left = -s.originX;
    for (std::size_t c = 0; c < std::max<std::size_t>(s.columns.size(), 1); ++c) {
        // A list without columns is treated as one very wide column, so its rows can still be
        // clicked.
        int cx = s.columns.empty() ? (1 << 20) : s.columns[c].cx;
        if (info->pt.x >= left && info->pt.x < left + cx) {
            info->iItem = row;
            info->iSubItem = static_cast<int>(c);
            info->flags = LVHT_ONITEMLABEL;
            return row;
        }
        left += cx;
    }
    // Right of the last column, or left of the first, the point hits nothing although it lies at a
    // row's height; the flags stay LVHT_NOWHERE.
    return -1;
}

int CListCtrl::HitTest(POINT point, UINT* flags) const {
    LVHITTESTINFO info{};
    info.pt = point;
    int row = HitTest(&info);
    if (flags) *flags = info.flags;
    return row;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO info) {
    // HitTest already fills in the column, so both tests answer the same row and the caller reads
    // iSubItem.
    HitTest(info);
    return info ? info->iItem : -1;
}

namespace ui {

std::vector<CustomDrawCell> CustomDrawListView(HWND list) {
    std::vector<CustomDrawCell> cells;
    // What the parent draws goes to the list's paint log.
    CClientDC dc(CWnd::FromHandle(list));
    NMLVCUSTOMDRAW cd{};
    cd.nmcd.hdr.code = NM_CUSTOMDRAW;
    cd.nmcd.hdc = dc.m_hDC;
    cd.nmcd.dwDrawStage = CDDS_PREPAINT;
    LRESULT r = NotifyParent(list, &cd.nmcd.hdr);
    // The parent must ask for item notifications at the first stage; otherwise no cell is
    // reported.
    if (!(r & CDRF_NOTIFYITEMDRAW)) return cells;
    auto* ctl = static_cast<CListCtrl*>(CWnd::FromHandle(list));
    int columns = std::max(ctl->GetHeaderCtrl()->GetItemCount(), 1);
    // An RGB colour has a zero top byte, so this value cannot be mistaken for one the parent set.
    const COLORREF kDefaultText = 0xFF000000, kDefaultBack = 0xFF000000; // "not chosen"
    for (int i = 0; i < ctl->GetItemCount(); ++i) {
        NMLVCUSTOMDRAW item{};
        item.nmcd.hdr.code = NM_CUSTOMDRAW;
        item.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        item.nmcd.hdc = dc.m_hDC;
        item.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
        item.nmcd.lItemlParam = static_cast<LPARAM>(ctl->GetItemData(i));
        item.nmcd.uItemState = (ctl->GetItemState(i, LVIS_SELECTED) ? ODS_SELECTED : 0);
        item.clrText = kDefaultText;
        item.clrTextBk = kDefaultBack;
        item.iSubItem = 0;
        LRESULT ir = NotifyParent(list, &item.nmcd.hdr);
        // A colour chosen for the whole row is reported with column -1, and a row left at its
        // defaults adds nothing.
        if (item.clrText != kDefaultText || item.clrTextBk != kDefaultBack)
            cells.push_back({i, -1, item.clrText, item.clrTextBk});
        if (!(ir & CDRF_NOTIFYSUBITEMDRAW)) continue;
        for (int sub = 0; sub < columns; ++sub) {
            // Starts from the row's data, but the colours are reset below so that a row colour is
            // not reported again for each cell.
            NMLVCUSTOMDRAW cell = item;
            cell.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
            cell.iSubItem = sub;
            cell.clrText = kDefaultText;
            cell.clrTextBk = kDefaultBack;
            NotifyParent(list, &cell.nmcd.hdr);
            if (cell.clrText != kDefaultText || cell.clrTextBk != kDefaultBack)
                cells.push_back({i, sub, cell.clrText, cell.clrTextBk});
        }
    }
    return cells;
}

} // namespace ui
