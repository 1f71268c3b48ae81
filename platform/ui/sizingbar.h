// Sizing control bars, headless: a dockable pane with a caption (its window
// text), a gripper and one child window that fills it.
//
// Create gives the bar its default size (the size docked horizontally,
// vertically and floating: m_szHorz, m_szVert, m_szFloat) and whether it has
// a gripper. Docked at the top or bottom a bar is m_szHorz.cy high across
// the frame; docked left or right it is m_szVert.cx wide. Shown and hidden
// through its frame (CFrameWnd::ShowControlBar); releasing the left button
// on its close button (WM_NCLBUTTONUP with HTCLOSE) hides it that way.
//
// The client area is the bar's rectangle less a border of 2 pixels and, when
// it has a gripper (HasGripper: created with one and not floating), the
// caption's 14 pixels: at the left when docked at the top or bottom, at the
// top otherwise (NcCalcClient; a derived bar may answer another). With
// SCBS_SIZECHILD the bar keeps its first child over the client area. The
// non-client painting (WM_NCPAINT) draws the gripper (NcPaintGripper) on the
// bar's window DC, as the recorded GDI records it. The non-client hit test
// (WM_NCHITTEST) answers HTCLIENT for a point inside the bar's window and
// HTNOWHERE outside it; a derived bar may answer other codes for its parts.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"
#include "ui/toolbar.h"

inline constexpr DWORD SCBS_EDGELEFT = 0x00000001;
inline constexpr DWORD SCBS_EDGERIGHT = 0x00000002;
inline constexpr DWORD SCBS_EDGETOP = 0x00000004;
inline constexpr DWORD SCBS_EDGEBOTTOM = 0x00000008;
inline constexpr DWORD SCBS_EDGEALL = 0x0000000F;
inline constexpr DWORD SCBS_SHOWEDGES = 0x00000010;
inline constexpr DWORD SCBS_SIZECHILD = 0x00000020;

class CSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CSizingControlBar)
public:
    // The inner form: the window of the bar as a child of `parent`; false
    // without a parent window.
    virtual BOOL Create(LPCTSTR windowName, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    // Sets the default sizes and the gripper, then the inner form.
    virtual BOOL Create(LPCTSTR windowName, CWnd* parent, CSize sizeDefault, BOOL hasGripper, UINT id,
                        DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    using CWnd::Create;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    virtual BOOL HasGripper() const;
    void SetSCBStyle(DWORD style);
    DWORD GetSCBStyle() const { return m_dwSCBStyle; }
    // The client area in the bar's own coordinates (see the top of this file).
    CRect GetClientArea();

    // The border around the client area, in pixels.
    static constexpr int kBorder = 2;

    CSize m_szHorz{200, 200};
    CSize m_szVert{200, 200};
    CSize m_szFloat{200, 200};

protected:
    // Reduces the bar's rectangle to its client area for the dock bar
    // AFX_IDW_DOCKBAR_* it is docked to (0 floating).
    virtual void NcCalcClient(LPRECT rect, UINT dockBarId);
    // Draws the gripper beside the client rectangle `client`.
    virtual void NcPaintGripper(CDC* dc, CRect client);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    UINT DockBarId() const;

private:
    void SizeChild();
    bool m_hasGripper = true;
    DWORD m_dwSCBStyle = 0;
};

#pragma GCC visibility pop
