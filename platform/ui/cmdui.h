// Command-state updates: which commands are enabled, checked or show a text,
// asked of the command targets through their ON_UPDATE_COMMAND_UI entries.
//
// A CCmdUI carries one command id to a target's update handler
// (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, state)). The base class acts on the
// window m_pOther when one is set (enables it, checks a button, sets its
// text); bars derive their own kinds that act on their buttons and panes.
//
// The idle update: when the message loop has nothing to do, the main window
// and all its descendants get WM_IDLEUPDATECMDUI (wParam TRUE: disable the
// commands without a handler); a visible control bar then updates its
// buttons, panes or controls from its command target (ui::IdleUpdate does
// the same for a given window, as the loop's idle time would).
#pragma once
#pragma GCC visibility push(default)

#include "ui/wnd.h"

inline constexpr UINT ID_SEPARATOR = 0;

// The notification code of a command-state update (OnCmdMsg).
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(LPCTSTR text);

    UINT m_nID = 0;
    int m_nIndex = 0;
    CWnd* m_pOther = nullptr; // the window the state is for, if any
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

namespace ui {
// Whether command `id` is enabled for `target`: its update handler's answer,
// enabled when it has none.
bool IsCommandEnabled(CCmdTarget* target, UINT id);
// Sends WM_IDLEUPDATECMDUI (wParam TRUE) to `top` and every window below it.
void IdleUpdate(CWnd* top);
} // namespace ui

#pragma GCC visibility pop
