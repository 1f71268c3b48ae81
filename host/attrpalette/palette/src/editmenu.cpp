// The context menu of the palette's rich edit.
#include "attrpalette/palette/editmenu.h"

#include "attrpalette/palette/paletteids.h"

#include "ed/acdocman.h"
#include "ui/menu.h"
#include "win/clipboard.h"
#include "win/resource.h"

IMPLEMENT_DYNAMIC(CAutoRichEditCtrl, CRichEditCtrl)

LRESULT CPopupMenuInitHandler::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITMENUPOPUP && HIWORD(lParam) == 0) {
        CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
        const int count = menu != nullptr ? menu->GetMenuItemCount() : 0;
        for (int i = 0; i < count; ++i) {
            const UINT id = menu->GetMenuItemID(i);
            if (id == 0 || id == static_cast<UINT>(-1)) continue; // separators, pop-ups
            bool enabled = true;
            if (HasCommand(id))
                enabled = IsCommandEnabled(id);
            else if (id < 0xF000)
                enabled = false;
            menu->EnableMenuItem(static_cast<UINT>(i), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
        }
    }
    return Default();
}

bool CEditMenuHandler::HasCommand(UINT id) const {
    switch (id) {
    case kIdEditUndo:
    case kIdEditCut:
    case kIdEditCopy:
    case kIdEditPaste:
    case kIdEditClear:
    case kIdEditSelectAll:
        return true;
    default:
        return false;
    }
}

bool CEditMenuHandler::HasSelection() const {
    DWORD start = 0, end = 0;
    ::SendMessageW(GetHwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return start != end;
}

bool CEditMenuHandler::IsCommandEnabled(UINT id) const {
    switch (id) {
    case kIdEditUndo:
        return ::SendMessageW(GetHwnd(), EM_CANUNDO, 0, 0) != 0;
    case kIdEditCut:
    case kIdEditCopy:
    case kIdEditClear:
        return HasSelection();
    case kIdEditPaste:
        return ::IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    case kIdEditSelectAll:
        return ::GetWindowTextLengthW(GetHwnd()) > 0;
    default:
        return false;
    }
}

void CEditMenuHandler::RunCommand(UINT id) {
    const HWND edit = GetHwnd();
    switch (id) {
    case kIdEditUndo:
        ::SendMessageW(edit, EM_UNDO, 0, 0);
        break;
    case kIdEditCut:
        ::SendMessageW(edit, WM_CUT, 0, 0);
        break;
    case kIdEditCopy:
        ::SendMessageW(edit, WM_COPY, 0, 0);
        break;
    case kIdEditPaste:
        ::SendMessageW(edit, WM_PASTE, 0, 0);
        break;
    case kIdEditClear:
        ::SendMessageW(edit, WM_CLEAR, 0, 0);
        break;
    case kIdEditSelectAll:
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        break;
    default:
        break;
    }
}

void CEditMenuHandler::ShowMenu(int x, int y) {
    acDocManager->pushResourceHandle(platform::ThisModule());
    CMenu menu;
    if (menu.LoadMenu(m_menuId)) {
        if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTBUTTON, x, y, CWnd::FromHandle(GetHwnd()));
    }
    acDocManager->popResourceHandle();
}

LRESULT CEditMenuHandler::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CONTEXTMENU) {
        ShowMenu(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return 0;
    }
    if (message == WM_COMMAND && HIWORD(wParam) == 0) {
        const UINT id = LOWORD(wParam);
        if (id >= kIdEditClear && id <= kIdEditUndo + 1) {
            if (HasCommand(id)) {
                RunCommand(id);
                return 0;
            }
            // Not the handler's: the parent's command.
            return ::SendMessageW(::GetParent(GetHwnd()), WM_COMMAND, wParam, lParam);
        }
    }
    return CPopupMenuInitHandler::WindowProc(message, wParam, lParam);
}

CAutoRichEditCtrl::~CAutoRichEditCtrl() = default;

void CAutoRichEditCtrl::PreSubclassWindow() {
    CRichEditCtrl::PreSubclassWindow();
    if (m_menuId == 0) return;
    m_menu = std::make_unique<CEditMenuHandler>(m_menuId);
    m_menu->HookWindow(m_hWnd);
}
