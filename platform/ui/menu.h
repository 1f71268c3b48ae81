// Menus as data: a menu handle names a list of items (text, command id,
// flags, sub-menu). LoadMenu builds one from the module's menu resources.
// TrackPopupMenu sends the owner WM_INITMENUPOPUP (wParam the menu) and then
// hands the menu to the current UI driver, which answers with a
// command id (the "menu" step); with TPM_RETURNCMD the id is returned,
// otherwise the owner gets WM_COMMAND with it after the menu closes.
// SetMenuItemBitmaps gives an item the images shown beside it (unchecked and
// checked; the caller keeps the bitmaps alive); MenuEntries reports them.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "base/wintypes.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <string>
#include <vector>

class CBitmap;
class CWnd;

class CMenu : public CObject {
public:
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU menu);
    BOOL Attach(HMENU menu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT id);
    BOOL LoadMenu(LPCTSTR name);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR idOrPopup = 0, LPCTSTR text = nullptr);
    BOOL RemoveMenu(UINT position, UINT flags);
    BOOL DeleteMenu(UINT position, UINT flags);
    // Previous state (MF_ENABLED/MF_GRAYED/MF_DISABLED), or -1 when the item is missing.
    UINT EnableMenuItem(UINT item, UINT flags);
    // Previous state (MF_CHECKED/MF_UNCHECKED), or -1 when the item is missing.
    DWORD CheckMenuItem(UINT item, UINT flags);
    BOOL CheckMenuRadioItem(UINT first, UINT last, UINT item, UINT flags);
    BOOL SetDefaultItem(UINT item, BOOL byPosition = FALSE);
    UINT GetMenuState(UINT item, UINT flags) const;
    int GetMenuItemCount() const;
    UINT GetMenuItemID(int position) const;
    int GetMenuString(UINT item, CString& text, UINT flags) const;
    CMenu* GetSubMenu(int position) const;
    // False when the item is missing.
    BOOL SetMenuItemBitmaps(UINT item, UINT flags, const CBitmap* unchecked, const CBitmap* checked);

    // The command chosen, or 0 when the menu was dismissed (TPM_RETURNCMD);
    // without TPM_RETURNCMD, TRUE when a command was chosen and sent to `owner`.
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);
};

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, LPCRECT rect);
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);

namespace ui {
// One item of a menu as the UI driver sees it.
struct MenuEntry {
    std::wstring text;
    UINT id = 0;
    UINT flags = 0;
    std::vector<MenuEntry> popup;
    HBITMAP unchecked = nullptr;
    HBITMAP checked = nullptr;
};
std::vector<MenuEntry> MenuEntries(HMENU menu);
} // namespace ui

#pragma GCC visibility pop
