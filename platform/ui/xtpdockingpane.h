// The toolkit's docking panes, tabbed workspace and thin-border adapter,
// headless.
//
// Docking panes. The manager installed on a frame (InstallDockingPanes)
// owns its panes. Each pane is a named window (its caption the pane's
// title) that shows one window of the program: the content is made on
// demand. A pane docked to a side of the frame starts a row there, a bar
// of the frame's layout as high (or, at the left and right, as wide) as its
// tallest open pane; a pane docked beside another joins its row, to its
// right or left (below or above), keeping its own width while the row's
// first pane takes the rest. A row whose panes are all closed takes no
// room. When an open pane without a window is shown
// (ShowPane, and at the frame's idle update for the panes created open)
// the manager sends its site XTPWM_DOCKINGPANE_NOTIFY (10925) with wParam
// XTP_DPN_SHOWWINDOW and lParam the pane; the site attaches its window
// (CXTPDockingPane::Attach), which becomes a child of the pane window over
// its whole client area. A pane the site leaves empty is asked again the
// next time it is shown.
//
// Layouts: CXTPDockingPaneLayout takes the manager's panes (GetLayout) and
// Save(NAME) writes them to the application's profile (the registry after
// SetRegistryKey): section "NAME-Summary" with the count and one section
// "NAME-PaneN" a pane (id, direction, rectangle, closed).
//
// The tabbed workspace (CXTPTabClientWnd) shows an MDI frame's child frames
// as tabs: one a child frame in the order made, captioned with its title,
// the active child's tab selected.
//
// CXTPOfficeBorder<Base> gives a window a one-pixel border of its own: at
// creation it removes WS_BORDER and WS_EX_CLIENTEDGE and has its frame
// computed again; its non-client area (WM_NCCALCSIZE) takes one pixel more
// on each side than Base's, and painting it (WM_NCPAINT) draws the window's
// outer pixel as a 3-D rectangle in the theme's two border colours
// (ui::OfficeBorderEdge) and, when the edge is wider than one pixel, a
// second rectangle just inside it in colour 5 (ui::XtremeColor).
#pragma once
#pragma GCC visibility push(default)

#include "ui/docview.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr UINT XTPWM_DOCKINGPANE_NOTIFY = 10925;
inline constexpr WPARAM XTP_DPN_SHOWWINDOW = 1;

enum XTPDockingPaneDirection {
    xtpPaneDockLeft = 0,
    xtpPaneDockRight = 1,
    xtpPaneDockTop = 2,
    xtpPaneDockBottom = 3,
};

enum XTPDockingPanePaintTheme {
    xtpPaneThemeDefault = 0,
    xtpPaneThemeOffice2007 = 10,
};

class CXTPDockingPaneManager;

class CXTPDockingPane {
public:
    CXTPDockingPane(CXTPDockingPaneManager* manager, UINT id, const CRect& rect, XTPDockingPaneDirection direction,
                    CXTPDockingPane* neighbour);
    CXTPDockingPane(const CXTPDockingPane&) = delete;
    CXTPDockingPane& operator=(const CXTPDockingPane&) = delete;
    ~CXTPDockingPane();

    UINT GetID() const { return m_id; }
    const CString& GetTitle() const { return m_title; }
    void SetTitle(LPCTSTR title);
    // The window shown in the pane (null until the site attaches one).
    CWnd* GetChild() const { return m_child; }
    void Attach(CWnd* child);
    // The pane's own window (a child of the frame, captioned with the title).
    CWnd* GetPaneWindow() const { return m_window.get(); }
    BOOL IsClosed() const { return m_closed; }
    void Close();
    XTPDockingPaneDirection GetDirection() const { return m_direction; }
    CXTPDockingPane* GetNeighbour() const { return m_neighbour; }
    const CRect& GetRect() const { return m_rect; }
    int GetIconId() const { return m_iconId; }
    CXTPDockingPaneManager* GetManager() const { return m_manager; }

private:
    friend class CXTPDockingPaneManager;
    CXTPDockingPaneManager* m_manager;
    UINT m_id;
    CRect m_rect;
    XTPDockingPaneDirection m_direction;
    CXTPDockingPane* m_neighbour;
    CString m_title;
    CWnd* m_child = nullptr;
    std::unique_ptr<CWnd> m_window;
    CControlBar* m_row = nullptr; // the docked row holding the pane window
    bool m_closed = false;
    int m_iconId = 0;
};

class CXTPDockingPaneLayout;

class CXTPDockingPaneManager {
public:
    CXTPDockingPaneManager();
    CXTPDockingPaneManager(const CXTPDockingPaneManager&) = delete;
    CXTPDockingPaneManager& operator=(const CXTPDockingPaneManager&) = delete;
    ~CXTPDockingPaneManager();

    // The site whose notification answers the panes' requests; FALSE
    // without a window.
    BOOL InstallDockingPanes(CWnd* site);
    CWnd* GetSite() const { return m_site; }
    void SetTheme(XTPDockingPanePaintTheme theme) { m_theme = theme; }
    XTPDockingPanePaintTheme GetCurrentTheme() const { return m_theme; }
    // A new open pane docked in `direction` of the frame (of `neighbour`
    // when given); null before InstallDockingPanes or for an id in use.
    CXTPDockingPane* CreatePane(UINT id, const CRect& rect, XTPDockingPaneDirection direction,
                                CXTPDockingPane* neighbour = nullptr);
    CXTPDockingPane* FindPane(UINT id) const;
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    CXTPDockingPane* GetPaneAt(int index) const;
    // The icons of the panes `ids` (in order) from the 16-pixel-wide images
    // of bitmap `bitmapId`, `mask` their transparent colour; FALSE when the
    // bitmap is missing.
    BOOL SetIcons(UINT bitmapId, const int* ids, int count, COLORREF mask);
    COLORREF GetIconMask() const { return m_mask; }
    // Opens the pane and asks the site for its window when it has none.
    void ShowPane(UINT id);
    void ShowPane(CXTPDockingPane* pane);
    // Asks for the windows of the open panes that have none (the idle update).
    void UpdatePanes();
    void GetLayout(CXTPDockingPaneLayout* layout) const;

private:
    friend class CXTPDockingPane;
    // Lays out the rows again after a pane opened or closed.
    void Relayout(CXTPDockingPane* pane);
    CWnd* m_site = nullptr;
    XTPDockingPanePaintTheme m_theme = xtpPaneThemeDefault;
    // Declared before the panes, so that the panes go first.
    std::vector<std::unique_ptr<CControlBar>> m_rows;
    std::vector<std::unique_ptr<CXTPDockingPane>> m_panes;
    COLORREF m_mask = 0;
    bool m_asking = false;
};

class CXTPDockingPaneLayout {
public:
    explicit CXTPDockingPaneLayout(CXTPDockingPaneManager* manager) : m_manager(manager) {}
    struct PaneState {
        UINT id = 0;
        int direction = 0;
        CRect rect;
        bool closed = false;
    };
    const std::vector<PaneState>& GetPanes() const { return m_panes; }
    CXTPDockingPaneManager* GetManager() const { return m_manager; }
    // Writes the layout under `name` (see the top of this file).
    void Save(LPCTSTR name) const;

private:
    friend class CXTPDockingPaneManager;
    CXTPDockingPaneManager* m_manager;
    std::vector<PaneState> m_panes;
};

class CXTPTabClientWnd {
public:
    CXTPTabClientWnd() = default;
    CXTPTabClientWnd(const CXTPTabClientWnd&) = delete;
    CXTPTabClientWnd& operator=(const CXTPTabClientWnd&) = delete;
    // Shows the frame's children as tabs (those its MDI client holds, once
    // it has one); FALSE without a frame.
    BOOL Attach(CMDIFrameWnd* frame, BOOL enableGroups = FALSE);
    BOOL IsAttached() const { return m_frame != nullptr; }
    int GetItemCount() const;
    CString GetItemText(int index) const;
    // The active child's tab, -1 when none.
    int GetSelectedItem() const;

private:
    CMDIFrameWnd* m_frame = nullptr;
};

// Colour 5 of the toolkit's border colours: the inner line of a wide edge.
inline constexpr int XPCOLOR_FRAME = 5;

namespace ui {
// Removes the border styles from `wnd` as CXTPOfficeBorder does at creation,
// and has its frame computed again.
void RemoveBorderStyles(CWnd& wnd);
// The toolkit's colour of an index (XPCOLOR_FRAME) for the current theme.
COLORREF XtremeColor(int index);
// The two colours of a thin border's 3-D edge for the current theme.
void OfficeBorderEdge(COLORREF& topLeft, COLORREF& bottomRight);
// Paints the thin border of `wnd` on its window device context.
void PaintOfficeBorder(CWnd& wnd);
} // namespace ui

template <class Base> class CXTPOfficeBorder : public Base {
public:
    // The client area lies this many pixels more inside the window on each
    // side than Base's.
    static constexpr int ClientInset() { return 1; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!Base::PreCreateWindow(cs)) return FALSE;
        cs.style &= ~static_cast<LONG>(WS_BORDER);
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        return TRUE;
    }
    // After the window's own handling, whatever its map does with it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = Base::WindowProc(message, wParam, lParam);
        if (message == WM_CREATE && result != -1) ui::RemoveBorderStyles(*this);
        if (message == WM_NCCALCSIZE && lParam) {
            // Both forms of the message point at the window's rectangle first.
            RECT* client = reinterpret_cast<RECT*>(lParam);
            client->left += ClientInset();
            client->top += ClientInset();
            client->right -= ClientInset();
            client->bottom -= ClientInset();
        }
        if (message == WM_NCPAINT) ui::PaintOfficeBorder(*this);
        return result;
    }
};

#pragma GCC visibility pop
