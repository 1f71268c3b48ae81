// Toolbars, headless: a control bar holding a row of buttons.
//
// A CToolBar keeps its buttons in order (command id, style, image index; a
// separator has the id ID_SEPARATOR, 0, and its width in place of an image)
// and each button's enabled and checked state. Pressing a button
// (PressButton, as a click would) sends WM_COMMAND with its id to the owner:
// the window given to SetOwner, else the parent. The toolbar control sends
// its notifications (WM_NOTIFY, as tooltip requests) to its notification
// window: the parent until SetNotifyWindow names another (the control's
// TB_SETPARENT). Nothing is drawn; the bar and toolbar styles are kept as
// values.
//
// Sizes: a button is 23 × 22 pixels, a separator 8 pixels wide unless given
// a width, inside a border of 2 pixels; a horizontal bar is 26 pixels high
// (the height it takes docked at the top or bottom of a frame), a vertical
// one 27 pixels wide. GetItemRect answers a button's place in the bar.
//
// Toolbar resources: LoadToolBar takes the buttons of an RT_TOOLBAR resource
// (ui::ToolBarResource makes one for a module's resource table).
//
// Command-state updates: OnUpdateCmdUI asks the owner (or the given target)
// for each button's state through its ON_UPDATE_COMMAND_UI entries, as the
// idle update does (ui/cmdui.h).
#pragma once
#pragma GCC visibility push(default)

#include "base/resources.h"
#include "ui/app.h"
#include "ui/cmdui.h"

#include <vector>

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
// The bar styles a control bar keeps; the rest of a style is the window's.
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_GRIPPER = 0x00400000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
inline constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x0001;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_DROPDOWN = 0x0008;

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // Makes the bar as a child of `parent`; false without a parent window.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT id = AFX_IDW_TOOLBAR);
    using CWnd::Create;
    // The same with the toolbar control's own styles (TBSTYLE_FLAT ...).
    virtual BOOL CreateEx(CWnd* parent, DWORD toolBarStyle = TBSTYLE_FLAT,
                          DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT id = AFX_IDW_TOOLBAR);
    using CWnd::CreateEx;

    // Replaces the buttons (ID_SEPARATOR for a separator), images in order.
    BOOL SetButtons(const UINT* ids, int count);
    // The buttons of toolbar resource `id` (the current resource module
    // first); false when there is none or it is not a toolbar.
    BOOL LoadToolBar(UINT id);
    BOOL LoadToolBar(LPCTSTR name);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // The button's rectangle in the bar's client coordinates.
    void GetItemRect(int index, LPRECT rect) const;

    // The toolbar control's own styles (TBSTYLE_FLAT ...) and extended styles.
    void SetToolBarStyle(DWORD style) { m_toolBarStyle = style; }
    DWORD GetToolBarStyle() const { return m_toolBarStyle; }
    void SetExtendedStyle(DWORD style) { m_extendedStyle = style; }
    DWORD GetExtendedStyle() const { return m_extendedStyle; }

    // Where commands and notifications go (the parent until set).
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetCommandOwner() const;
    void SetNotifyWindow(CWnd* window) { m_notify = window; }
    CWnd* GetNotifyWindow() const;

    // A click on the button: WM_COMMAND with its id to the owner; false for
    // a separator or a disabled button.
    BOOL PressButton(int index);
    // A notification of the toolbar control to the notification window;
    // its answer.
    LRESULT Notify(UINT code);

    // Updates every button's state from `target` (the command owner when
    // null).
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

    void EnableButton(UINT id, BOOL enable);
    BOOL IsButtonEnabled(UINT id) const;
    void CheckButton(UINT id, BOOL check);
    BOOL IsButtonChecked(UINT id) const;

    // Its size docked: the buttons in a row (horizontal) or a column.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    CWnd* MessageOwner() const override { return GetCommandOwner(); }

private:
    struct Button {
        UINT id = ID_SEPARATOR;
        UINT style = TBBS_BUTTON;
        int image = 0;
        bool enabled = true;
        bool checked = false;
    };
    const Button* Find(UINT id) const;
    bool IsVertical() const;
    std::vector<Button> m_buttons;
    DWORD m_toolBarStyle = 0;
    DWORD m_extendedStyle = 0;
    CWnd* m_owner = nullptr;
    CWnd* m_notify = nullptr;
};

namespace ui {
// A toolbar resource for a module's table (ResourceTable::binaries): the
// buttons' command ids in order, ID_SEPARATOR for a separator, and the size
// of the buttons' images.
platform::BinaryResource ToolBarResource(UINT id, const std::vector<UINT>& buttons, int imageWidth = 16,
                                         int imageHeight = 15);
} // namespace ui

#pragma GCC visibility pop
