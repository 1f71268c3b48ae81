// Palettes and dock bars.
#include "hostui/palette.h"

#include "hostui/hostwnd.h"

#include <algorithm>
#include <map>
#include <string>

// Keeps palettes in sets and records which side each dock bar sits on. DockControlBar turns a dock
// bar id into a side and files it in a session-wide map under the bar's window title;
// RestoreControlBar looks in that map first and falls back to DockControlBar. A set and its
// palettes point at each other through m_palettes and m_set, and adding, removing and activating
// keep those links, m_active and the windows' visibility in step. The set holds plain pointers and
// never deletes a palette.
IMPLEMENT_DYNAMIC(CAdUiPalette, CWnd)
IMPLEMENT_DYNAMIC(CAdUiPaletteSet, CControlBar)
IMPLEMENT_DYNAMIC(CAdUiDockControlBar, CControlBar)
IMPLEMENT_DYNAMIC(CAcUiDockControlBar, CAdUiDockControlBar)

namespace {
// Docked sides by bar title, as the host keeps them for a session.
std::map<std::wstring, DWORD>& SavedDockStates() {
    static std::map<std::wstring, DWORD> states;
    return states;
}
std::wstring BarTitle(const CWnd* bar) {
    CString title;
    bar->GetWindowText(title);
    return title.GetString();
}
} // namespace

// Bars already docked keep their side; only a later RestoreControlBar notices, and takes its
// default again.
void hostui::ClearSavedDockStates() {
    SavedDockStates().clear();
}

void DockControlBar(CMDIFrameWnd*, CControlBar* bar, UINT dockBarId) {
    if (!bar) return;
    DWORD side = CBRS_ALIGN_TOP;
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_LEFT:
        side = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        side = CBRS_ALIGN_RIGHT;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        side = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_TOP:
        side = CBRS_ALIGN_TOP;
        break;
    // With id 0, a bar that allows left and bottom gets left, since left comes earlier in the
    // order. A bar that allows none of the four keeps the initial top.
    default: {
        // The first side the bar allows.
        const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_BOTTOM};
        for (DWORD s : order)
            if (bar->GetDockingSides() & s) {
                side = s;
                break;
            }
    }
    }
    bar->SetDockedSide(side);
    // The title is read from the window, so a bar without one has its side set but not remembered.
    // Bars with equal titles share one entry.
    if (bar->m_hWnd && dynamic_cast<CAdUiDockControlBar*>(bar)) SavedDockStates()[BarTitle(bar)] = side;
}

BOOL CAdUiPalette::Create(DWORD style, LPCTSTR name, CWnd* parent, DWORD) {
    m_name = name ? name : L"";
    return CWnd::Create(nullptr, name, style | WS_CHILD, RECT{0, 0, 200, 300},
                        parent ? parent : acedGetAcadFrame(), 0);
}

BOOL CAdUiPaletteSet::Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, DWORD) {
    m_name = title ? title : L"";
    return CWnd::Create(nullptr, title, style | WS_CHILD, rect, parent ? parent : acedGetAcadFrame(), 0);
}

int CAdUiPaletteSet::AddPalette(CAdUiPalette* palette) {
    // A palette belongs to one set at a time: it must be removed from its old set before it can be
    // added here.
    if (!palette || palette->m_set) return -1;
    if (!palette->m_hWnd) {
        if (!palette->Create(WS_CHILD, palette->m_name.c_str(), this)) return -1;
    } else if (m_hWnd) {
        ::SetParent(palette->m_hWnd, m_hWnd);
    }
    palette->m_set = this;
    m_palettes.push_back(palette);
    int index = GetPaletteCount() - 1;
    // The first palette has no predecessor to ask, so it is activated directly; later ones start
    // hidden.
    if (m_active < 0) {
        m_active = index;
        if (palette->m_hWnd) palette->ShowWindow(SW_SHOW);
        palette->OnSetActive();
    } else if (palette->m_hWnd) {
        palette->ShowWindow(SW_HIDE);
    }
    return index;
}

CAdUiPalette* CAdUiPaletteSet::GetPalette(int index) const {
    return index >= 0 && index < GetPaletteCount() ? m_palettes[static_cast<std::size_t>(index)] : nullptr;
}

BOOL CAdUiPaletteSet::RemovePalette(CAdUiPalette* palette) {
    auto it = std::find(m_palettes.begin(), m_palettes.end(), palette);
    if (it == m_palettes.end()) return FALSE;
    return RemovePalette(static_cast<int>(it - m_palettes.begin()));
}

// Unlike a switch of palettes, removal does not ask OnKillActive, so the palette cannot refuse it.
BOOL CAdUiPaletteSet::RemovePalette(int index) {
    CAdUiPalette* p = GetPalette(index);
    if (!p) return FALSE;
    bool wasActive = index == m_active;
    m_palettes.erase(m_palettes.begin() + index);
    p->m_set = nullptr;
    if (p->m_hWnd) p->ShowWindow(SW_HIDE);
    if (wasActive) {
        m_active = m_palettes.empty() ? -1 : 0;
        if (CAdUiPalette* now = GetPalette(m_active)) {
            if (now->m_hWnd) now->ShowWindow(SW_SHOW);
            now->OnSetActive();
        }
    } else if (index < m_active) {
        // The active palette slid down one place. With three palettes and index 2 active, removing
        // index 0 leaves the same palette active at index 1.
        --m_active;
    }
    return TRUE;
}

BOOL CAdUiPaletteSet::SetActivePalette(CAdUiPalette* palette) {
    auto it = std::find(m_palettes.begin(), m_palettes.end(), palette);
    if (it == m_palettes.end()) return FALSE;
    return SetActivePalette(static_cast<int>(it - m_palettes.begin()));
}

BOOL CAdUiPaletteSet::SetActivePalette(int index) {
    CAdUiPalette* next = GetPalette(index);
    if (!next) return FALSE;
    if (index == m_active) return TRUE;
    if (CAdUiPalette* old = GetPalette(m_active)) {
        // Asked before anything changes, so a refusal leaves the old palette shown and active.
        if (!old->OnKillActive()) return FALSE;
        if (old->m_hWnd) old->ShowWindow(SW_HIDE);
    }
    // Set before OnSetActive, so the hook already sees the new palette as the active one.
    m_active = index;
    if (next->m_hWnd) next->ShowWindow(SW_SHOW);
    next->OnSetActive();
    return TRUE;
}

BEGIN_MESSAGE_MAP(CAdUiDockControlBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CAdUiDockControlBar::RestoreControlBar(UINT dockBarId, CRect*) {
    auto saved = SavedDockStates().find(BarTitle(this));
    if (saved != SavedDockStates().end()) {
        SetDockedSide(saved->second);
        return TRUE;
    }
    DockControlBar(acedGetAcadFrame(), this, dockBarId);
    // FALSE means that no side was saved, not that docking failed.
    return FALSE;
}

void CAdUiDockControlBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    CRect client(0, 0, cx, cy);
    SizeChanged(&client, IsFloating(), 0);
}

BOOL CAdUiDockControlBar::Create(CWnd* parent, LPCTSTR title, UINT id, DWORD style, const RECT& rect) {
    if (!CWnd::Create(nullptr, title, style | WS_CHILD, rect, parent ? parent : acedGetAcadFrame(), id))
        return FALSE;
    // The hook runs once the window exists, so it can make children in it; if it fails, the window
    // is destroyed again.
    if (!CreateControlBarClient()) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}
