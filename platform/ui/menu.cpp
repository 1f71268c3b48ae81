#include "ui/menu.h"

#include "base/resources.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

struct Item {
    std::wstring text;
    UINT id = 0;
    UINT flags = 0;
    HMENU popup = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP checked = nullptr;
};

struct Menus {
    std::recursive_mutex mutex;
    std::map<HMENU, std::vector<Item>> menus;
    std::map<HMENU, std::unique_ptr<CMenu>> wrappers;
    std::vector<std::unique_ptr<CMenu>> retired; // wrappers of destroyed menus, still safe to call
    DWORD next = 0x8000;
};

Menus& menus() {
    static auto* m = new Menus; // lives as long as the process
    return *m;
}

std::vector<Item>* ItemsOf(HMENU h) {
    auto it = menus().menus.find(h);
    return it == menus().menus.end() ? nullptr : &it->second;
}

HMENU NewMenu() {
    std::lock_guard lock(menus().mutex);
    HMENU h = ValueToHandle<HMENU>(menus().next++);
    menus().menus[h];
    return h;
}

HMENU Build(const std::vector<platform::MenuItemTemplate>& items) {
    HMENU h = NewMenu();
    std::lock_guard lock(menus().mutex);
    for (const auto& t : items) {
        Item it{t.text, t.id, t.flags, nullptr, nullptr, nullptr};
        if (t.flags & MF_POPUP) it.popup = Build(t.popup);
        ItemsOf(h)->push_back(it);
    }
    return h;
}

// The menu and index of an item by command (searching sub-menus) or position.
std::pair<std::vector<Item>*, std::size_t> Locate(HMENU h, UINT item, UINT flags) {
    std::vector<Item>* items = ItemsOf(h);
    if (!items) return {nullptr, 0};
    if (flags & MF_BYPOSITION) {
        if (item < items->size()) return {items, item};
        return {nullptr, 0};
    }
    for (std::size_t i = 0; i < items->size(); ++i) {
        Item& it = (*items)[i];
        if (it.popup) {
            auto found = Locate(it.popup, item, flags);
            if (found.first) return found;
        } else if (it.id == item && !(it.flags & MF_SEPARATOR)) {
            return {items, i};
        }
    }
    return {nullptr, 0};
}

Item MakeItem(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    Item it;
    it.flags = flags & ~(MF_BYPOSITION);
    if (flags & MF_POPUP)
        it.popup = reinterpret_cast<HMENU>(idOrPopup);
    else
        it.id = static_cast<UINT>(idOrPopup);
    if (text && !(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW))) it.text = text;
    return it;
}

void Destroy(HMENU h) {
    std::vector<Item>* items = ItemsOf(h);
    if (!items) return;
    std::vector<Item> copy = *items;
    menus().menus.erase(h);
    for (auto& it : copy)
        if (it.popup) Destroy(it.popup);
    if (auto w = menus().wrappers.find(h); w != menus().wrappers.end()) {
        w->second->m_hMenu = nullptr;
        menus().retired.push_back(std::move(w->second)); // may still be referenced; it is empty now
        menus().wrappers.erase(w);
    }
}

void Entries(HMENU h, std::vector<ui::MenuEntry>& out) {
    std::vector<Item>* items = ItemsOf(h);
    if (!items) return;
    for (const auto& it : *items) {
        ui::MenuEntry e{it.text, it.id, it.flags | (it.popup ? MF_POPUP : 0), {}, it.unchecked, it.checked};
        if (it.popup) Entries(it.popup, e.popup);
        out.push_back(std::move(e));
    }
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU menu) {
    if (!menu) return nullptr;
    std::lock_guard lock(menus().mutex);
    auto& w = menus().wrappers[menu];
    if (!w) {
        w = std::make_unique<CMenu>();
        w->m_hMenu = menu;
    }
    return w.get();
}

BOOL CMenu::Attach(HMENU menu) {
    if (m_hMenu || !menu) return FALSE;
    m_hMenu = menu;
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::CreateMenu() {
    return Attach(NewMenu());
}
BOOL CMenu::CreatePopupMenu() {
    return Attach(NewMenu());
}

BOOL CMenu::LoadMenu(UINT id) {
    if (m_hMenu) return FALSE;
    const platform::MenuTemplate* t = platform::FindMenuResource(nullptr, id);
    if (!t) return FALSE;
    return Attach(Build(t->items));
}

BOOL CMenu::LoadMenu(LPCTSTR name) {
    if (name && IS_INTRESOURCE(name)) return LoadMenu(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
    return FALSE;
}

BOOL CMenu::DestroyMenu() {
    if (!m_hMenu) return FALSE;
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return ::DestroyMenu(h);
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    std::lock_guard lock(menus().mutex);
    std::vector<Item>* items = ItemsOf(m_hMenu);
    if (!items) return FALSE;
    items->push_back(MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    std::lock_guard lock(menus().mutex);
    std::vector<Item>* items = ItemsOf(m_hMenu);
    if (!items) return FALSE;
    if (position == static_cast<UINT>(-1)) {
        items->push_back(MakeItem(flags, idOrPopup, text));
        return TRUE;
    }
    auto [where, index] = Locate(m_hMenu, position, flags);
    if (!where) {
        if (!(flags & MF_BYPOSITION)) return FALSE;
        items->push_back(MakeItem(flags, idOrPopup, text));
        return TRUE;
    }
    where->insert(where->begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, idOrPopup, text));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup, LPCTSTR text) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, position, flags);
    if (!where) return FALSE;
    (*where)[index] = MakeItem(flags, idOrPopup, text);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT position, UINT flags) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, position, flags);
    if (!where) return FALSE;
    where->erase(where->begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT position, UINT flags) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, position, flags);
    if (!where) return FALSE;
    HMENU popup = (*where)[index].popup;
    where->erase(where->begin() + static_cast<std::ptrdiff_t>(index));
    if (popup) Destroy(popup);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT item, UINT flags) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, flags);
    if (!where) return static_cast<UINT>(-1);
    Item& it = (*where)[index];
    UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
    it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

DWORD CMenu::CheckMenuItem(UINT item, UINT flags) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, flags);
    if (!where) return static_cast<DWORD>(-1);
    Item& it = (*where)[index];
    DWORD old = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

BOOL CMenu::SetMenuItemBitmaps(UINT item, UINT flags, const CBitmap* unchecked, const CBitmap* checked) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, flags);
    if (!where) return FALSE;
    Item& it = (*where)[index];
    it.unchecked = unchecked ? static_cast<HBITMAP>(unchecked->m_hObject) : nullptr;
    it.checked = checked ? static_cast<HBITMAP>(checked->m_hObject) : nullptr;
    return TRUE;
}

BOOL CMenu::CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags) {
    for (UINT i = first; i <= last; ++i)
        CheckMenuItem(i, (flags & MF_BYPOSITION) | (i == item ? MF_CHECKED : 0));
    return TRUE;
}

BOOL CMenu::SetDefaultItem(UINT item, BOOL byPosition) {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (!where) return FALSE;
    for (auto& it : *where)
        it.flags &= ~MF_DEFAULT;
    (*where)[index].flags |= MF_DEFAULT;
    return TRUE;
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, flags);
    if (!where) return static_cast<UINT>(-1);
    const Item& it = (*where)[index];
    if (it.popup) {
        std::vector<Item>* sub = ItemsOf(it.popup);
        return (it.flags & 0xFF) | MF_POPUP | (static_cast<UINT>(sub ? sub->size() : 0) << 8);
    }
    return it.flags & 0xFFFF;
}

int CMenu::GetMenuItemCount() const {
    std::lock_guard lock(menus().mutex);
    std::vector<Item>* items = ItemsOf(m_hMenu);
    return items ? static_cast<int>(items->size()) : -1;
}

UINT CMenu::GetMenuItemID(int position) const {
    std::lock_guard lock(menus().mutex);
    std::vector<Item>* items = ItemsOf(m_hMenu);
    if (!items || position < 0 || position >= static_cast<int>(items->size())) return 0;
    const Item& it = (*items)[static_cast<std::size_t>(position)];
    if (it.popup) return static_cast<UINT>(-1);
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

int CMenu::GetMenuString(UINT item, CString& text, UINT flags) const {
    std::lock_guard lock(menus().mutex);
    auto [where, index] = Locate(m_hMenu, item, flags);
    text.Empty();
    if (!where) return 0;
    text = (*where)[index].text;
    return text.GetLength();
}

CMenu* CMenu::GetSubMenu(int position) const {
    HMENU popup = nullptr;
    {
        std::lock_guard lock(menus().mutex);
        std::vector<Item>* items = ItemsOf(m_hMenu);
        if (!items || position < 0 || position >= static_cast<int>(items->size())) return nullptr;
        popup = (*items)[static_cast<std::size_t>(position)].popup;
    }
    return FromHandle(popup);
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, LPCRECT) {
    // The owner sets the items' states as the menu opens (not the window menu).
    if (owner) ::SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    std::vector<ui::MenuEntry> entries;
    {
        std::lock_guard lock(menus().mutex);
        if (!ItemsOf(menu)) return FALSE;
        Entries(menu, entries);
    }
    UINT id = ui::CurrentDriver().AskMenu(entries);
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(id);
    if (!id) return FALSE;
    if (owner) ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return TRUE;
}

HMENU CreatePopupMenu() {
    return NewMenu();
}

BOOL DestroyMenu(HMENU menu) {
    std::lock_guard lock(menus().mutex);
    if (!ItemsOf(menu)) return FALSE;
    Destroy(menu);
    return TRUE;
}

namespace ui {
std::vector<MenuEntry> MenuEntries(HMENU menu) {
    std::lock_guard lock(menus().mutex);
    std::vector<MenuEntry> out;
    Entries(menu, out);
    return out;
}
} // namespace ui
