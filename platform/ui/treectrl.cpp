/*
 * Keeps a tree control's items as nodes in the TreeState of its window and answers the control's
 * calls from them. An item handle is the node's numeric id cast to a pointer; id 0 means no item,
 * or the root level where a parent is meant. Nodes sit in a map by id, while sibling order lives
 * in id vectors: a node's children or the state's roots. Selecting, expanding and deleting notify
 * the parent window, whose handlers may change the tree, so the state is fetched again after those
 * calls. Rows, rectangles and hit tests come from one list of the visible items.
 */
#include "controlstate.h"
#include "ui/controls.h"

#include <algorithm>

using namespace ui::detail;

namespace {

TreeState& TV(HWND h) {
    return StateOf<TreeState>(h);
}
ULONG_PTR Id(HTREEITEM h) {
    return reinterpret_cast<ULONG_PTR>(h);
}
// Id 0 becomes nullptr, so a root item's parent and an empty selection both come back to callers
// as no item.
HTREEITEM Handle(ULONG_PTR id) {
    return id ? reinterpret_cast<HTREEITEM>(id) : nullptr;
}

// Looks up with find rather than operator[], so an unknown handle gives nullptr and does not add
// an empty node. The pointer is good until that node is erased.
TreeState::Node* NodeOf(TreeState& s, HTREEITEM h) {
    auto it = s.nodes.find(Id(h));
    return it == s.nodes.end() ? nullptr : &it->second;
}

// Builds the item part of a notification. For an id without a node, such as 0 when nothing was
// selected, the handle is filled in and data and state stay zero.
TVITEM ItemRecord(TreeState& s, ULONG_PTR id) {
    TVITEM it{};
    it.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    it.hItem = Handle(id);
    if (auto n = s.nodes.find(id); n != s.nodes.end()) {
        it.lParam = n->second.data;
        it.state = n->second.state;
    }
    return it;
}

// Lists the item and then its descendants, parents before children. The id must have a node:
// operator[] would otherwise create an empty one.
void Collect(TreeState& s, ULONG_PTR id, std::vector<ULONG_PTR>& out) {
    out.push_back(id);
    for (ULONG_PTR c : s.nodes[id].children)
        Collect(s, c, out);
}

// Pre-order walk of the items whose ancestors are all expanded.
void Visible(TreeState& s, const std::vector<ULONG_PTR>& level, std::vector<ULONG_PTR>& out) {
    // A collapsed item is listed itself but its children are not. With roots 1 and 2, where 1 is
    // expanded and holds 3 and 4, the result is 1, 3, 4, 2; with 1 collapsed it is 1, 2.
    for (ULONG_PTR id : level) {
        out.push_back(id);
        if (s.nodes[id].state & TVIS_EXPANDED) Visible(s, s.nodes[id].children, out);
    }
}

} // namespace

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, NativeClassName(), nullptr, style, rect, parent, id);
}

// Builds a node from the fields whose mask bits are set, then puts its id in the parent's list. A
// null parent or TVI_ROOT means the root level; an unknown parent returns nullptr before anything
// has changed.
HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert) {
    if (!insert) return nullptr;
    auto& s = TV(m_hWnd);
    ULONG_PTR parent = 0;
    if (insert->hParent && insert->hParent != TVI_ROOT) {
        if (!NodeOf(s, insert->hParent)) return nullptr;
        parent = Id(insert->hParent);
    }
    TreeState::Node node;
    node.parent = parent;
    const TVITEM& item = insert->item;
    if ((item.mask & TVIF_TEXT) && item.pszText) node.text = item.pszText;
    if (item.mask & TVIF_PARAM) node.data = item.lParam;
    if (item.mask & TVIF_IMAGE) node.image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE) node.selectedImage = item.iSelectedImage;
    // The selected bit is dropped because Select keeps it in step with s.selected; an item
    // inserted with the bit set would otherwise look selected without being the selection.
    if (item.mask & TVIF_STATE) node.state = item.state & item.stateMask & ~TVIS_SELECTED;
    // The counter only goes up here, so the handle of a deleted item is not handed to a later one.
    ULONG_PTR id = s.nextId++;
    auto& sibs = s.SiblingsOf(parent);
    // The end is the place for TVI_LAST, for null and for an insert-after handle that is not among
    // these siblings.
    auto pos = sibs.end();
    HTREEITEM after = insert->hInsertAfter;
    if (after == TVI_FIRST) {
        pos = sibs.begin();
    } else if (after == TVI_SORT) {
        // Goes before the first sibling whose text compares greater, so equal texts keep their
        // order of insertion: b among a and c lands before c. This gives a sorted list if the
        // siblings were sorted already.
        pos = std::find_if(sibs.begin(), sibs.end(),
                           [&](ULONG_PTR o) { return CompareNoCase(s.nodes[o].text, node.text) > 0; });
    } else if (after && after != TVI_LAST) {
        auto it = std::find(sibs.begin(), sibs.end(), Id(after));
        if (it != sibs.end()) pos = it + 1;
    }
    sibs.insert(pos, id);
    // The node is moved into the map last, since the comparison for TVI_SORT still reads its text.
    s.nodes[id] = std::move(node);
    return Handle(id);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0,
                      parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM param, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT ins{};
    ins.hParent = parent;
    ins.hInsertAfter = after;
    ins.item.mask = mask;
    // The record's text field is not const, but the insertion only reads it. A null text is
    // skipped there and leaves the item's text empty.
    ins.item.pszText = const_cast<LPWSTR>(text);
    ins.item.iImage = image;
    ins.item.iSelectedImage = selectedImage;
    ins.item.state = state;
    ins.item.stateMask = stateMask;
    ins.item.lParam = param;
    return InsertItem(&ins);
}

// Removes the item with its whole subtree; null or TVI_ROOT empties the tree. An unknown handle
// returns FALSE and sends no notices.
BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
    if (item == TVI_ROOT || item == nullptr) return DeleteAllItems();
    auto& s = TV(m_hWnd);
    if (!NodeOf(s, item)) return FALSE;
    std::vector<ULONG_PTR> gone;
    Collect(s, Id(item), gone);
    // All the notices go out before anything is erased, so while the parent handles TVN_DELETEITEM
    // for a child it can still read the child and its ancestors.
    for (ULONG_PTR id : gone) {
        NMTREEVIEW nm{};
        nm.hdr.code = TVN_DELETEITEM;
        nm.itemOld = ItemRecord(TV(m_hWnd), id);
        ui::NotifyParent(m_hWnd, &nm.hdr);
    }
    auto& s2 = TV(m_hWnd);
    // The parent id has to be read before the loop below erases the node. Only the top item needs
    // taking out of a sibling list, because the lists of its descendants go with their nodes.
    ULONG_PTR parent = s2.nodes[Id(item)].parent;
    auto& sibs = s2.SiblingsOf(parent);
    sibs.erase(std::remove(sibs.begin(), sibs.end(), Id(item)), sibs.end());
    for (ULONG_PTR id : gone) {
        // Losing the selected item leaves no selection, and no selection notice is sent for it.
        if (s2.selected == id) s2.selected = 0;
        s2.nodes.erase(id);
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    auto& s = TV(m_hWnd);
    // Works on a copy, because each DeleteItem takes its id out of s.roots while this loop runs.
    std::vector<ULONG_PTR> roots = s.roots;
    for (ULONG_PTR r : roots)
        DeleteItem(Handle(r));
    return TRUE;
}

// Counts the items at every depth, those under collapsed parents included.
UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(TV(m_hWnd).nodes.size());
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    auto& s = TV(m_hWnd);
    return s.roots.empty() ? nullptr : Handle(s.roots.front());
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    auto& s = TV(m_hWnd);
    if (!item || item == TVI_ROOT) return GetRootItem();
    auto* n = NodeOf(s, item);
    return n && !n->children.empty() ? Handle(n->children.front()) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    auto& s = TV(m_hWnd);
    auto* n = NodeOf(s, item);
    if (!n) return nullptr;
    auto& sibs = s.SiblingsOf(n->parent);
    auto it = std::find(sibs.begin(), sibs.end(), Id(item));
    return it != sibs.end() && it + 1 != sibs.end() ? Handle(*(it + 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const {
    auto& s = TV(m_hWnd);
    auto* n = NodeOf(s, item);
    if (!n) return nullptr;
    auto& sibs = s.SiblingsOf(n->parent);
    auto it = std::find(sibs.begin(), sibs.end(), Id(item));
    return it != sibs.end() && it != sibs.begin() ? Handle(*(it - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    return n ? Handle(n->parent) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return Handle(TV(m_hWnd).selected);
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM item) const {
    return GetNextItem(item, TVGN_NEXTVISIBLE);
}

// Answers the relation codes through the single-purpose getters. Scrolling is not kept, so the
// first visible item is the first root.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    auto& s = TV(m_hWnd);
    switch (code) {
    case TVGN_ROOT:
    case TVGN_FIRSTVISIBLE:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(item);
    case TVGN_PARENT:
        return GetParentItem(item);
    case TVGN_CHILD:
        return GetChildItem(item);
    case TVGN_CARET:
        return GetSelectedItem();
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE:
    case TVGN_LASTVISIBLE: {
        std::vector<ULONG_PTR> vis;
        Visible(s, s.roots, vis);
        if (code == TVGN_LASTVISIBLE) return vis.empty() ? nullptr : Handle(vis.back());
        auto it = std::find(vis.begin(), vis.end(), Id(item));
        // An item under a collapsed ancestor is not in the list, so it has no visible neighbours.
        if (it == vis.end()) return nullptr;
        if (code == TVGN_NEXTVISIBLE) return it + 1 == vis.end() ? nullptr : Handle(*(it + 1));
        return it == vis.begin() ? nullptr : Handle(*(it - 1));
    }
    default:
        return nullptr;
    }
}

namespace {
// Counts the ancestors by following parent ids until 0: a root item has depth 0, its child 1.
int Depth(TreeState& s, ULONG_PTR id) {
    int depth = 0;
    for (ULONG_PTR p = s.nodes[id].parent; p; p = s.nodes[p].parent)
        ++depth;
    return depth;
}
// Text width by the default font's fixed metrics (12 pixels high).
int TextWidth(const std::wstring& text) {
    // Character codes below 128 count 6 pixels, the others 12, so "ab" is 12 wide. Item rectangles
    // and hit tests both rest on this width.
    int width = 0;
    for (wchar_t c : text)
        width += c < 128 ? 6 : 12;
    return width;
}
} // namespace

// How many whole rows fit in the client area, whatever the number of items.
UINT CTreeCtrl::GetVisibleCount() const {
    CRect client;
    GetClientRect(&client);
    return client.Height() > 0 ? static_cast<UINT>(client.Height() / kItemHeight) : 0;
}

// The row is the item's index in the visible list, counted from the top of the client area. A
// hidden or unknown item returns FALSE and leaves the rectangle as it was.
BOOL CTreeCtrl::GetItemRect(HTREEITEM item, LPRECT rect, BOOL textOnly) const {
    auto& s = TV(m_hWnd);
    if (!rect || !NodeOf(s, item)) return FALSE;
    std::vector<ULONG_PTR> vis;
    Visible(s, s.roots, vis);
    auto it = std::find(vis.begin(), vis.end(), Id(item));
    if (it == vis.end()) return FALSE;
    CRect client;
    GetClientRect(&client);
    const int row = static_cast<int>(it - vis.begin());
    rect->top = row * kItemHeight;
    rect->bottom = rect->top + kItemHeight;
    if (!textOnly) {
        rect->left = 0;
        rect->right = client.Width();
        return TRUE;
    }
    // The text starts after one indent per level and, with a normal image list, 16 pixels of image
    // and a gap of 3. A child of a root item under TVS_LINESATROOT starts at 2 * kIndent + 19, and
    // the text "ab" ends 12 + 4 pixels further.
    const int levels = Depth(s, Id(item)) + ((GetStyle() & TVS_LINESATROOT) ? 1 : 0);
    rect->left = levels * kIndent + (s.images[TVSIL_NORMAL] ? 16 + 3 : 0);
    rect->right = rect->left + TextWidth(s.nodes[Id(item)].text) + 4;
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    auto& s = TV(m_hWnd);
    if (flags) *flags = TVHT_NOWHERE;
    // Without this test a point slightly above the client area would divide to row 0 and hit the
    // first item.
    if (point.y < 0) return nullptr;
    std::vector<ULONG_PTR> vis;
    Visible(s, s.roots, vis);
    const std::size_t row = static_cast<std::size_t>(point.y / kItemHeight);
    if (row >= vis.size()) return nullptr;
    HTREEITEM item = Handle(vis[row]);
    CRect text;
    GetItemRect(item, &text, TRUE);
    // The row alone decides the item, and x only chooses the flag. For text from 40 to 60 with an
    // image list, x 60 and up is right of the item, 40 to 59 the label, 21 to 39 the icon and less
    // the indent. Without an image list the icon zone is empty.
    if (flags) {
        const int imageLeft = text.left - (s.images[TVSIL_NORMAL] ? 16 + 3 : 0);
        *flags = point.x >= text.right  ? TVHT_ONITEMRIGHT
                 : point.x >= text.left ? TVHT_ONITEMLABEL
                 : point.x >= imageLeft ? TVHT_ONITEMICON
                                        : TVHT_ONITEMINDENT;
    }
    return item;
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    return n && !n->children.empty();
}

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
    return Select(item, TVGN_CARET);
}

// Moves the selection; a null item clears it. The parent may refuse by answering TVN_SELCHANGING
// with non-zero, and selecting the current item again sends nothing. Ancestors are opened by
// setting their state directly, without expand notices.
BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
    auto& s = TV(m_hWnd);
    if (item && !NodeOf(s, item)) return FALSE;
    if (code != TVGN_CARET) return TRUE; // drop highlight and scrolling are not kept
    ULONG_PTR old = s.selected;
    if (old == Id(item)) return TRUE;
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_SELCHANGING;
    nm.action = TVC_UNKNOWN;
    nm.itemOld = ItemRecord(s, old);
    nm.itemNew = ItemRecord(s, Id(item));
    if (ui::NotifyParent(m_hWnd, &nm.hdr) != 0) return FALSE;
    auto& s2 = TV(m_hWnd);
    // The handler of TVN_SELCHANGING may have deleted the old item, and operator[] would bring it
    // back as an empty node.
    if (old && s2.nodes.count(old)) s2.nodes[old].state &= ~TVIS_SELECTED;
    s2.selected = Id(item);
    if (item) s2.nodes[Id(item)].state |= TVIS_SELECTED;
    // The ancestors of the selection are expanded so that it shows.
    for (ULONG_PTR p = item ? s2.nodes[Id(item)].parent : 0; p; p = s2.nodes[p].parent)
        s2.nodes[p].state |= TVIS_EXPANDED;
    nm.hdr.code = TVN_SELCHANGED;
    // The records are built again so that TVN_SELCHANGED carries the new states: the old item
    // without TVIS_SELECTED, the new one with it.
    nm.itemOld = ItemRecord(s2, old);
    nm.itemNew = ItemRecord(s2, Id(item));
    ui::NotifyParent(m_hWnd, &nm.hdr);
    return TRUE;
}

BOOL CTreeCtrl::Expand(HTREEITEM item, UINT code) {
    auto& s = TV(m_hWnd);
    auto* n = NodeOf(s, item);
    // An item without children fails before any notice, so a parent that fills items on
    // TVN_ITEMEXPANDING must give them a first child beforehand.
    if (!n || n->children.empty()) return FALSE;
    bool expanded = (n->state & TVIS_EXPANDED) != 0;
    bool want = code == TVE_EXPAND ? true : code == TVE_COLLAPSE ? false : !expanded;
    if ((code & 0x3) == 0) return FALSE;
    // An item already in the wanted state counts as success, and the parent hears nothing.
    if (want == expanded) return TRUE;
    NMTREEVIEW nm{};
    nm.hdr.code = TVN_ITEMEXPANDING;
    nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew = ItemRecord(s, Id(item));
    if (ui::NotifyParent(m_hWnd, &nm.hdr) != 0) return FALSE;
    // The node is looked up again, since the parent's handler may have deleted the item or changed
    // its children.
    auto* n2 = NodeOf(TV(m_hWnd), item);
    if (!n2) return FALSE;
    if (want)
        n2->state |= TVIS_EXPANDED;
    else
        n2->state &= ~TVIS_EXPANDED;
    nm.hdr.code = TVN_ITEMEXPANDED;
    nm.itemNew = ItemRecord(TV(m_hWnd), Id(item));
    ui::NotifyParent(m_hWnd, &nm.hdr);
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    return n ? CString(n->text) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
    auto* n = NodeOf(TV(m_hWnd), item);
    if (!n) return FALSE;
    n->text = text ? text : L"";
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    return n ? static_cast<DWORD_PTR>(n->data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
    auto* n = NodeOf(TV(m_hWnd), item);
    if (!n) return FALSE;
    n->data = static_cast<LPARAM>(data);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM item, UINT mask) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    return n ? (n->state & mask) : 0;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM item, UINT state, UINT mask) {
    // The selected bit goes through Select, which takes it off the old item and notifies the
    // parent, and then leaves the mask so that the plain write below cannot touch it.
    if (mask & TVIS_SELECTED) {
        if (state & TVIS_SELECTED) Select(item, TVGN_CARET);
        mask &= ~TVIS_SELECTED;
    }
    auto* n = NodeOf(TV(m_hWnd), item);
    if (!n) return FALSE;
    // Only the bits in the mask change: state 0x0020 set to 0x1000 under mask 0xF000 becomes
    // 0x1020.
    n->state = (n->state & ~mask) | (state & mask);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    auto* n = NodeOf(TV(m_hWnd), item);
    if (!n) return FALSE;
    image = n->image;
    selectedImage = n->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
    auto* n = NodeOf(TV(m_hWnd), item);
    if (!n) return FALSE;
    n->image = image;
    n->selectedImage = selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* item) const {
    if (!item) return FALSE;
    auto* n = NodeOf(TV(m_hWnd), item->hItem);
    if (!n) return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText && item->cchTextMax > 0) {
        // cchTextMax counts the terminator, so one place is kept for it: "abcdef" with room for 4
        // gives "abc" and a zero.
        std::size_t k = std::min(n->text.size(), static_cast<std::size_t>(item->cchTextMax - 1));
        std::copy_n(n->text.c_str(), k, item->pszText);
        item->pszText[k] = 0;
    }
    if (item->mask & TVIF_PARAM) item->lParam = n->data;
    if (item->mask & TVIF_IMAGE) item->iImage = n->image;
    if (item->mask & TVIF_SELECTEDIMAGE) item->iSelectedImage = n->selectedImage;
    if (item->mask & TVIF_STATE) item->state = n->state & item->stateMask;
    if (item->mask & TVIF_CHILDREN) item->cChildren = n->children.empty() ? 0 : 1;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* item) {
    if (!item) return FALSE;
    auto* n = NodeOf(TV(m_hWnd), item->hItem);
    if (!n) return FALSE;
    if ((item->mask & TVIF_TEXT) && item->pszText) n->text = item->pszText;
    if (item->mask & TVIF_PARAM) n->data = item->lParam;
    if (item->mask & TVIF_IMAGE) n->image = item->iImage;
    if (item->mask & TVIF_SELECTEDIMAGE) n->selectedImage = item->iSelectedImage;
    // State goes last because selecting can run the parent's handlers, after which n may point to
    // a node that is gone.
    if (item->mask & TVIF_STATE) return SetItemState(item->hItem, item->state, item->stateMask);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM item) const {
    return ((GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) - 1) > 0;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    // The index goes into the bits from 12 up: 2, checked, becomes 0x2000 and 1, unchecked,
    // 0x1000. The mask keeps the other state bits as they are.
    return SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}

// Sorts one level and not the levels below it. Only the ids move within their list, so handles
// stay good, and items with equal texts keep their order.
BOOL CTreeCtrl::SortChildren(HTREEITEM item) {
    auto& s = TV(m_hWnd);
    ULONG_PTR parent = (item && item != TVI_ROOT) ? Id(item) : 0;
    if (parent && !s.nodes.count(parent)) return FALSE;
    auto& sibs = s.SiblingsOf(parent);
    std::stable_sort(sibs.begin(), sibs.end(), [&](ULONG_PTR a, ULONG_PTR b) {
        return CompareNoCase(s.nodes[a].text, s.nodes[b].text) < 0;
    });
    return TRUE;
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB sort) {
    if (!sort || !sort->lpfnCompare) return FALSE;
    auto& s = TV(m_hWnd);
    ULONG_PTR parent = (sort->hParent && sort->hParent != TVI_ROOT) ? Id(sort->hParent) : 0;
    if (parent && !s.nodes.count(parent)) return FALSE;
    auto& sibs = s.SiblingsOf(parent);
    // The callback gets the two items' data values, not their handles, and a negative answer puts
    // the first one ahead. It must order them consistently, as std::stable_sort requires.
    std::stable_sort(sibs.begin(), sibs.end(), [&](ULONG_PTR a, ULONG_PTR b) {
        return sort->lpfnCompare(s.nodes[a].data, s.nodes[b].data, sort->lParam) < 0;
    });
    return TRUE;
}

// Stores the pointer and returns the one it replaces. A null answer can mean an empty slot or a
// kind outside 0 to 2.
CImageList* CTreeCtrl::SetImageList(CImageList* list, int kind) {
    auto& s = TV(m_hWnd);
    if (kind < 0 || kind > 2) return nullptr;
    CImageList* old = s.images[kind];
    s.images[kind] = list;
    return old;
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
    return kind >= 0 && kind <= 2 ? TV(m_hWnd).images[kind] : nullptr;
}
