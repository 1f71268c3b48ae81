// The follow-the-mouse tip: a small yellow window beside the cursor that
// shows a few lines (the stake being picked, for instance) and follows the
// mouse while it is over one tracked window, the owner (anywhere without
// one). It hides over other windows and goes by itself some seconds after
// it was last shown.
//
// There is one tip window in the process (g_pFollowMouseTip); the jigs show,
// hide and own it through the functions below. The tip follows the window
// layer's mouse moves (ui::MoveMouse and its watches), which is what a
// thread mouse hook sees on the desktop. Its timer runs on the host's timer
// clock; the library's unload destroys it (DestroyFollowMouseTip).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

class CFollowMouseTipWnd;

// The watch that moves the tip with the mouse: at most one lives at a time
// (g_pTipMouseHook), owned by the tip window.
class CTipMouseHook {
public:
    CTipMouseHook();  // no watch, no target; becomes the live one
    ~CTipMouseHook(); // removes the watch; no live one afterwards
    CTipMouseHook(const CTipMouseHook&) = delete;
    CTipMouseHook& operator=(const CTipMouseHook&) = delete;

    // Starts watching the mouse moves (nothing when it already does).
    void Install();
    void Unhook();
    bool IsInstalled() const { return m_watch != 0; }
    void SetTarget(CFollowMouseTipWnd* target) { m_target = target; }
    // A move over `under`: the target follows it.
    void OnMouseMove(HWND under);

private:
    int m_watch = 0;
    CFollowMouseTipWnd* m_target = nullptr;
};

class CFollowMouseTipWnd : public CWnd {
public:
    // Lines separated by line feeds; shown for `seconds` after each ShowTip.
    // The parent is not used by the construction.
    CFollowMouseTipWnd(const wchar_t* text, int seconds, CWnd* parent);
    ~CFollowMouseTipWnd() override;

    using CWnd::Create;
    // A pop-up tool window of class "KVRDFollowMouseTipWnd" at the screen
    // rectangle, without parent; it starts its timer, watches the mouse and
    // places itself at once.
    BOOL Create(const RECT& rect);
    // New text and time; sized to the text, shown without activation.
    void ShowTip(const wchar_t* text, int seconds);
    // The size the text needs (the line height taken from the font).
    CSize MeasureText();
    // The tip's height for lines of a height: the lines, 5 pixels above and
    // below, half a line between two lines.
    static int TipHeight(int lineHeight, int lines);
    // Beside the cursor when it is over the owner (or there is none) and the
    // tip is not hidden on request; hidden over other windows.
    void FollowCursor(HWND under);

    void SetHiddenOnRequest(bool hidden) { m_hiddenOnRequest = hidden; }
    bool IsHiddenOnRequest() const { return m_hiddenOnRequest; }
    const CString& Text() const { return m_text; }
    int DisplayMilliseconds() const { return m_displayMs; }
    int LineHeight() const { return m_lineHeight; }

    static constexpr const wchar_t* kClassName = L"KVRDFollowMouseTipWnd";
    static constexpr UINT_PTR kTimerId = 1;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;

private:
    CString m_text;
    int m_displayMs = 0;
    unsigned long long m_shownAt = 0; // the timer clock when last shown
    int m_lineHeight = 10;
    bool m_hiddenOnRequest = false;
    CFont m_font;
    CTipMouseHook* m_hook = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The process's tip, its owner (null: anywhere) and the live mouse watch.
extern CFollowMouseTipWnd* g_pFollowMouseTip;
extern HWND g_hFollowMouseTipOwner;
extern CTipMouseHook* g_pTipMouseHook;

// Shows the text beside the cursor for 20 seconds (the seconds argument is
// not used), making the one tip window when there is none; a parent given
// becomes the tip's parent. The tip's hidden mark is cleared.
void ShowFollowMouseTip(const wchar_t* text, int seconds, CWnd* parent);
// The window over which the tip may show (null: anywhere).
void SetFollowMouseTipOwner(CWnd* owner);
// Hides the tip and marks it hidden until the next ShowFollowMouseTip.
void HideFollowMouseTip();
// Deletes the tip window and clears the owner.
void DestroyFollowMouseTip();
// Sends the formatted text, cut to 511 characters, to the debugger output.
void TraceToDebugger(const wchar_t* format, ...);

#pragma GCC visibility pop
