// The rich edit of the palette with its context menu: undo, cut, copy,
// paste, delete and select all, each enabled only when it can act.
#pragma once
#pragma GCC visibility push(default)

#include "attrpalette/palette/subclasswnd.h"

#include "ui/richedit.h"

#include <memory>

// Sets the items of a pop-up menu of the hooked window as it opens (not the
// window menu): an item the handler knows takes its state, one it does not
// is disabled when its number is below 0xF000.
class CPopupMenuInitHandler : public CDySubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Whether the handler has the command, and then whether it is enabled.
    virtual bool HasCommand(UINT id) const { return false; }
    virtual bool IsCommandEnabled(UINT id) const { return false; }
};

// The rich edit's menu (the first pop-up of a menu resource) at
// WM_CONTEXTMENU, and the edit commands it gives.
class CEditMenuHandler : public CPopupMenuInitHandler {
public:
    explicit CEditMenuHandler(UINT menuId) : m_menuId(menuId) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    bool HasCommand(UINT id) const override;
    bool IsCommandEnabled(UINT id) const override;

private:
    void ShowMenu(int x, int y);
    bool HasSelection() const;
    void RunCommand(UINT id);

    UINT m_menuId;
};

class CAutoRichEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(CAutoRichEditCtrl)
public:
    explicit CAutoRichEditCtrl(UINT menuId = 0) : m_menuId(menuId) {}
    ~CAutoRichEditCtrl() override;

protected:
    // Hooks the menu handler on the window.
    void PreSubclassWindow() override;

private:
    UINT m_menuId;
    std::unique_ptr<CEditMenuHandler> m_menu;
};

#pragma GCC visibility pop
