// Palettes and dock bars, headless: windows without docking.
//
// CControlBar (ui/app.h) is a child window of the host frame
// (acedGetAcadFrame) that can be shown and hidden
// (CMDIFrameWnd::ShowControlBar); the docking requests of DockControlBar
// below are kept as values (the allowed and the current side) and change no
// layout (the frame's own DockControlBar and RecalcLayout lay out bottom bars).
//
// CAdUiPaletteSet is a control bar that holds palettes (CAdUiPalette, each a
// child window of the set) in the order added; one of them is active (the
// first added until another is activated). Removing the active palette makes
// the first remaining one active (-1 when none is left). The set's name,
// minimum and maximum sizes, opacity and auto-hide are values.
// CAcUiDockControlBar / CAdUiDockControlBar: a control bar with a tool id and
// a client window (CreateControlBar makes the bar and calls OnCreate-like
// hooks of the derived class through CreateControlBar itself). The host
// keeps each bar's docking state under the bar's title for the session:
// DockControlBar remembers the side, RestoreControlBar brings it back or,
// for a title never docked, docks the bar at the default side it is given.
// A bar hears its new client size through SizeChanged. Like a frame's
// control bar, a bar passes the commands and notifications of its children
// that it does not handle itself on to its owner.
#pragma once
#pragma GCC visibility push(default)

#include "ui/app.h"

#include <string>
#include <vector>

class CMDIFrameWnd;

// Docks `bar` on `frame` (records the side; no layout).
void DockControlBar(CMDIFrameWnd* frame, CControlBar* bar, UINT dockBarId = 0);

class CAdUiPalette : public CWnd {
    DECLARE_DYNAMIC(CAdUiPalette)
public:
    // Makes the palette's window (a child of the frame until added to a set).
    virtual BOOL Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD paletteStyle = 0);
    using CWnd::Create;
    CString GetName() const { return m_name.c_str(); }
    void SetName(LPCTSTR name) { m_name = name ? name : L""; }
    class CAdUiPaletteSet* GetPaletteSet() const {
        return m_set;
    }
    // Called when the palette becomes active / inactive in its set.
    virtual void OnSetActive() {}
    virtual BOOL OnKillActive() { return TRUE; }

private:
    friend class CAdUiPaletteSet;
    std::wstring m_name;
    CAdUiPaletteSet* m_set = nullptr;
};

class CAdUiPaletteSet : public CControlBar {
    DECLARE_DYNAMIC(CAdUiPaletteSet)
public:
    // Makes the set's window as a child of `parent` (the host frame when null).
    virtual BOOL Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                        DWORD paletteSetStyle = 0);
    using CWnd::Create;
    // Adds a palette (made first when it has no window); its index, -1 when refused.
    int AddPalette(CAdUiPalette* palette);
    BOOL RemovePalette(CAdUiPalette* palette);
    BOOL RemovePalette(int index);
    int GetPaletteCount() const { return static_cast<int>(m_palettes.size()); }
    CAdUiPalette* GetPalette(int index) const;
    // Activates a palette (the active one may refuse to be left).
    BOOL SetActivePalette(CAdUiPalette* palette);
    BOOL SetActivePalette(int index);
    CAdUiPalette* GetActivePalette() const { return GetPalette(m_active); }
    int GetActivePaletteIndex() const { return m_active; }

    void SetName(LPCTSTR name) { m_name = name ? name : L""; }
    CString GetName() const { return m_name.c_str(); }
    void SetOpacity(int percent) { m_opacity = percent < 0 ? 0 : percent > 100 ? 100 : percent; }
    int GetOpacity() const { return m_opacity; }
    void SetAutoRollup(BOOL on) { m_autoHide = on != FALSE; }
    BOOL GetAutoRollup() const { return m_autoHide; }
    // Sizes (the derived class may override).
    virtual void GetMinimumSize(CSize& size) { size = CSize(100, 100); }
    virtual void GetMaximumSize(CSize& size) { size = CSize(10000, 10000); }
    virtual bool CanFrameworkTakeFocus() { return true; }

private:
    std::vector<CAdUiPalette*> m_palettes;
    int m_active = -1;
    std::wstring m_name;
    int m_opacity = 100;
    bool m_autoHide = false;
};

class CAdUiDockControlBar : public CControlBar {
    DECLARE_DYNAMIC(CAdUiDockControlBar)
public:
    // Makes the bar as a child of `parent` (the host frame when null), then
    // calls OnCreateClient-style hook CreateControlBarClient.
    virtual BOOL Create(CWnd* parent, LPCTSTR title, UINT id, DWORD style = WS_CHILD | WS_VISIBLE,
                        const RECT& rect = RECT{0, 0, 200, 300});
    using CWnd::Create;
    void SetToolID(const CLSID* id) { m_hasToolId = id != nullptr; }
    // The saved side of the bar's title (true), or the dock bar `dockBarId`
    // (AFX_IDW_DOCKBAR_*; another value: the first allowed side) when none
    // is saved (false).
    BOOL RestoreControlBar(UINT dockBarId = 0, CRect* rect = nullptr);
    virtual BOOL CreateControlBarClient() { return TRUE; }
    // The bar's client rectangle after a resize.
    virtual void SizeChanged(CRect* rect, BOOL floating, int flags) {}

protected:
    void OnSize(UINT type, int cx, int cy) override;
    DECLARE_MESSAGE_MAP()

private:
    bool m_hasToolId = false;
};

namespace hostui {
// Forgets the docking states the session saved (DockControlBar).
void ClearSavedDockStates();
} // namespace hostui

class CAcUiDockControlBar : public CAdUiDockControlBar {
    DECLARE_DYNAMIC(CAcUiDockControlBar)
};

#pragma GCC visibility pop
