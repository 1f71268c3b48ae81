// Toolbars, headless: a control bar holding a row of buttons.
//
// A CToolBar keeps its buttons in order (command id, style, image index; a
// separator has the id ID_SEPARATOR, 0) and each button's enabled and
// checked state. Pressing a button (PressButton, as a click would) sends
// WM_COMMAND with its id to the owner: the window given to SetOwner, else
// the parent. The toolbar control sends its notifications (WM_NOTIFY, as
// tooltip requests) to its notification window: the parent until
// SetNotifyWindow names another (the control's TB_SETPARENT). Nothing is
// drawn; the bar and toolbar styles are kept as values.
//
// Command-state updates: OnUpdateCmdUI asks the owner (or the given target)
// for each button's state through its ON_UPDATE_COMMAND_UI entries, as the
// host does when it idles.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/palette.h"

#include <vector>

inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0800;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
inline constexpr DWORD TBSTYLE_FLAT = 0x0800;
inline constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;

// The notification code of a command-state update (OnCmdMsg).
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

class CToolBar;

// One command's user-interface state, handed to an update handler.
class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);

    UINT m_nID = 0;
    int m_nIndex = 0;
    CToolBar* m_pOther = nullptr; // the toolbar whose button this is
    bool m_bEnableChanged = false;
    // Runs the target's update handler; without one, with
    // `disableIfNoHandler`, a command nobody handles is disabled. True when
    // a handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Message-map entry of a command-state update: memberFxn(CCmdUI*).
#define ON_UPDATE_COMMAND_UI(nID, memberFxn)                                                                 \
    {::WM_COMMAND, (UINT)(::CN_UPDATE_COMMAND_UI), (UINT)(nID), (UINT)(nID),                                 \
     +[](CCmdTarget* t, ::AFX_MSGCALL& c) -> LRESULT {                                                       \
         (AFX_MSG_THIS(t)->*(memberFxn))(reinterpret_cast<::CCmdUI*>(c.lParam));                             \
         return 0;                                                                                           \
     }},

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    // Makes the bar as a child of `parent`; false without a parent window.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT id = AFX_IDW_TOOLBAR);
    using CWnd::Create;

    // Replaces the buttons (ID_SEPARATOR for a separator), images in order.
    BOOL SetButtons(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const;

    // The toolbar control's own styles (TBSTYLE_FLAT ...).
    void SetToolBarStyle(DWORD style) { m_toolBarStyle = style; }
    DWORD GetToolBarStyle() const { return m_toolBarStyle; }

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
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler);

    void EnableButton(UINT id, BOOL enable);
    BOOL IsButtonEnabled(UINT id) const;
    void CheckButton(UINT id, BOOL check);
    BOOL IsButtonChecked(UINT id) const;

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
    std::vector<Button> m_buttons;
    DWORD m_toolBarStyle = 0;
    CWnd* m_owner = nullptr;
    CWnd* m_notify = nullptr;
};

#pragma GCC visibility pop
