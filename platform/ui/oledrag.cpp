#include "ui/oledrag.h"

#include "native.h"
#include "ui/controls.h"
#include "win/memory.h"

#include <cstring>
#include <optional>

namespace {

// The windows' drop targets.
std::map<HWND, COleDropTarget*>& DropTargets() {
    static std::map<HWND, COleDropTarget*> targets;
    return targets;
}

// The driver's drag, waiting for the list to start it.
struct PlannedDrag {
    HWND target = nullptr;
    POINT point{}; // in the target's client coordinates
    bool started = false;
};
std::optional<PlannedDrag>& Planned() {
    static std::optional<PlannedDrag> planned;
    return planned;
}

HGLOBAL CopyBlock(HGLOBAL block) {
    const SIZE_T size = ::GlobalSize(block);
    const void* from = ::GlobalLock(block);
    if (!from) return nullptr;
    HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (void* to = ::GlobalLock(copy)) {
        std::memcpy(to, from, size);
        ::GlobalUnlock(copy);
    }
    ::GlobalUnlock(block);
    return copy;
}

} // namespace

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT format, void*) const {
    return m_source && m_source->Data(format) != nullptr;
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT format, void*) const {
    HGLOBAL block = m_source ? m_source->Data(format) : nullptr;
    return block ? CopyBlock(block) : nullptr;
}

COleDataSource::~COleDataSource() {
    Empty();
}

void COleDataSource::CacheGlobalData(CLIPFORMAT format, HGLOBAL block, void*) {
    auto& slot = m_data[format];
    if (slot && slot != block) ::GlobalFree(slot);
    slot = block;
}

void COleDataSource::Empty() {
    for (auto& [format, block] : m_data)
        if (block) ::GlobalFree(block);
    m_data.clear();
}

HGLOBAL COleDataSource::Data(CLIPFORMAT format) const {
    const auto it = m_data.find(format);
    return it == m_data.end() ? nullptr : it->second;
}

DROPEFFECT COleDataSource::DoDragDrop(DWORD effects, LPCRECT, COleDropSource*) {
    auto& planned = Planned();
    if (!planned || planned->started) return DROPEFFECT_NONE;
    planned->started = true;
    HWND hwnd = planned->target;
    POINT point = planned->point;
    // The target registered on the window under the point or the nearest parent.
    COleDropTarget* target = nullptr;
    while (hwnd && ::IsWindow(hwnd)) {
        const auto it = DropTargets().find(hwnd);
        if (it != DropTargets().end()) {
            target = it->second;
            break;
        }
        HWND parent = ::GetParent(hwnd);
        if (!parent) break;
        CWnd::FromHandle(hwnd)->ClientToScreen(&point);
        CWnd::FromHandle(parent)->ScreenToClient(&point);
        hwnd = parent;
    }
    if (!target) return DROPEFFECT_NONE;
    CWnd* wnd = CWnd::FromHandle(hwnd);
    COleDataObject data;
    data.Attach(this);
    const CPoint at(point.x, point.y);
    target->OnDragEnter(wnd, &data, MK_LBUTTON, at);
    const DROPEFFECT over = target->OnDragOver(wnd, &data, MK_LBUTTON, at) & effects;
    if (over == DROPEFFECT_NONE) {
        target->OnDragLeave(wnd);
        return DROPEFFECT_NONE;
    }
    const DROPEFFECT dropped = target->OnDropEx(wnd, &data, over, effects, at);
    if (dropped != static_cast<DROPEFFECT>(-1)) return dropped & effects;
    return target->OnDrop(wnd, &data, over, at) ? over : DROPEFFECT_NONE;
}

COleDropTarget::~COleDropTarget() {
    COleDropTarget::Revoke();
}

BOOL COleDropTarget::Register(CWnd* wnd) {
    if (!wnd || !wnd->m_hWnd) return FALSE;
    auto& targets = DropTargets();
    const auto it = targets.find(wnd->m_hWnd);
    if (it != targets.end()) return it->second == this;
    Revoke();
    targets[wnd->m_hWnd] = this;
    m_hWnd = wnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    auto& targets = DropTargets();
    const auto it = targets.find(m_hWnd);
    if (it != targets.end() && it->second == this) targets.erase(it);
    m_hWnd = nullptr;
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) {
    return DROPEFFECT_NONE;
}
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) {
    return FALSE;
}
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}
void COleDropTarget::OnDragLeave(CWnd*) {}

namespace ui {

bool DragListItem(HWND list, int row, HWND target, int targetRow, std::wstring* error) {
    auto fail = [&](const wchar_t* why) {
        if (error) *error = why;
        return false;
    };
    if (!list || ui::detail::Lower(platform::WindowClassName(list)) != L"syslistview32")
        return fail(L"a drag starts in a list view");
    auto* source = static_cast<CListCtrl*>(CWnd::FromHandle(list));
    if (row < 0 || row >= source->GetItemCount()) return fail(L"no such row to drag");
    if (!target || !::IsWindow(target)) return fail(L"no window to drag onto");
    RECT from{};
    source->GetItemRect(row, &from, LVIR_BOUNDS);
    RECT onto{};
    if (targetRow >= 0) {
        if (ui::detail::Lower(platform::WindowClassName(target)) != L"syslistview32")
            return fail(L"no such row to drag onto");
        auto* targetList = static_cast<CListCtrl*>(CWnd::FromHandle(target));
        if (targetRow >= targetList->GetItemCount()) return fail(L"no such row to drag onto");
        targetList->GetItemRect(targetRow, &onto, LVIR_BOUNDS);
    } else {
        CWnd::FromHandle(target)->GetClientRect(&onto);
    }
    // The row is chosen first, as the user's earlier click on it.
    for (int i = 0; i < source->GetItemCount(); ++i)
        if (i != row && (source->GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            source->SetItemState(i, 0, LVIS_SELECTED);
    source->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Planned() = PlannedDrag{target, POINT{(onto.left + onto.right) / 2, (onto.top + onto.bottom) / 2}, false};
    const LPARAM at = MAKELPARAM((from.left + from.right) / 2, (from.top + from.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    const bool started = Planned() && Planned()->started;
    Planned().reset();
    if (!started) {
        if (::IsWindow(list)) ::SendMessageW(list, WM_LBUTTONUP, 0, at);
        return fail(L"the list started no drag");
    }
    return true;
}

} // namespace ui
