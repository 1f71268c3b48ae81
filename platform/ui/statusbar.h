// Status bars, headless: a control bar at the bottom of a frame with a row
// of panes.
//
// SetIndicators makes one pane per id: ID_SEPARATOR is a message pane (the
// first one stretches over the room the others leave and has no border);
// another id is an indicator whose text is the string of that id (the
// current resource module first; the standard keyboard indicators and the
// idle message have the platform's texts "大写", "数字", "滚动" … and "就绪"),
// as wide as that text. A missing string refuses the indicators. The first
// pane starts with the idle message (AFX_IDS_IDLEMESSAGE) when it is a
// message pane. The window's text is the first pane's text: a frame's
// SetMessageText sets it.
//
// The idle update (ui/cmdui.h) asks the command target of each indicator for
// its state through ON_UPDATE_COMMAND_UI (commands without a handler stay as
// they are): Enable(FALSE) sets SBPS_DISABLED (the pane shows no text),
// SetCheck sets SBPS_POPOUT, SetText sets the pane's text. Without a
// handler, the keyboard indicators (ID_INDICATOR_CAPS, _NUM, _SCRL, _KANA)
// are enabled while their key's toggle is on.
//
// Sizes: the bar is as high as its font's characters plus 7 pixels; a pane
// is its width plus 3 pixels on either side, with 2 pixels between panes.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/cmdui.h"
#include "ui/toolbar.h"

#include <vector>

inline constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
inline constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;
inline constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;
inline constexpr UINT ID_INDICATOR_EXT = 0xE700;
inline constexpr UINT ID_INDICATOR_CAPS = 0xE701;
inline constexpr UINT ID_INDICATOR_NUM = 0xE702;
inline constexpr UINT ID_INDICATOR_SCRL = 0xE703;
inline constexpr UINT ID_INDICATOR_OVR = 0xE704;
inline constexpr UINT ID_INDICATOR_REC = 0xE705;
inline constexpr UINT ID_INDICATOR_KANA = 0xE706;

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_OWNERDRAW = 0x1000;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    // Makes the bar as a child of `parent`; false without a parent window.
    virtual BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                        UINT id = AFX_IDW_STATUS_BAR);
    using CWnd::Create;
    virtual BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                          UINT id = AFX_IDW_STATUS_BAR);
    using CWnd::CreateEx;

    // Replaces the panes (see the top of this file); false, with the panes
    // unchanged, when an indicator has no string.
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    // The pane's rectangle in the bar's client coordinates.
    void GetItemRect(int index, LPRECT rect) const;

    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);

    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;
    // Docked at the bottom: the bar's height at the width offered.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    DWORD GetFixedSide() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Pane {
        UINT id = ID_SEPARATOR;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    int TextWidth(const CString& text) const;
    std::vector<Pane> m_panes;
};

#pragma GCC visibility pop
