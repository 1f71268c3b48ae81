// The frame's bar state kept in the application's profile across runs.
#include "ui/app.h"

namespace {

// Both directions build section names here, so a bar saved under "Main" as number 2 is looked up
// again as "Main-Bar2".
CString BarSection(LPCTSTR profileName, int index) {
    CString section;
    section.Format(L"%s-Bar%d", profileName, index);
    return section;
}

CString SummarySection(LPCTSTR profileName) { return CString(profileName) + L"-Summary"; }

UINT DockBarOf(DWORD side) {
    // Anything but exactly one side gives 0, which LoadBarState takes as "do not dock".
    switch (side) {
    case CBRS_ALIGN_TOP:
        return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_BOTTOM:
        return AFX_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT:
        return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT:
        return AFX_IDW_DOCKBAR_RIGHT;
    default:
        return 0;
    }
}

} // namespace

void CFrameWnd::SaveBarState(LPCTSTR profileName) const {
    CWinApp* app = AfxGetApp();
    if (!app || !profileName || !m_hWnd) return;
    int count = 0;
    for (HWND h : ui::ChildWindows(m_hWnd)) {
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(h));
        const int id = ::GetDlgCtrlID(h);
        // The number goes up only for bars that are kept, so the sections run from 0 without gaps
        // however many other children lie between them.
        if (!bar || id <= 0) continue;
        const CString section = BarSection(profileName, count++);
        app->WriteProfileInt(section, L"BarID", id);
        // The style bit is the bar's own: a bar counts as visible even while the frame around it
        // is hidden.
        app->WriteProfileInt(section, L"Visible", (bar->GetStyle() & WS_VISIBLE) ? 1 : 0);
        app->WriteProfileInt(section, L"Docking", static_cast<int>(bar->GetDockedSide()));
        CPoint at;
        const bool floated = bar->GetFloatingPoint(at);
        app->WriteProfileInt(section, L"Floating", floated ? 1 : 0);
        if (floated) {
            app->WriteProfileInt(section, L"XPos", at.x);
            app->WriteProfileInt(section, L"YPos", at.y);
        }
    }
    // Written last, once the number is known. Sections left by an earlier save with more bars stay
    // in the profile, but loading stops at this count.
    app->WriteProfileInt(SummarySection(profileName), L"Bars", count);
}

void CFrameWnd::LoadBarState(LPCTSTR profileName) {
    CWinApp* app = AfxGetApp();
    if (!app || !profileName || !m_hWnd) return;
    const int count = static_cast<int>(app->GetProfileInt(SummarySection(profileName), L"Bars", 0));
    for (int i = 0; i < count; ++i) {
        const CString section = BarSection(profileName, i);
        const int id = static_cast<int>(app->GetProfileInt(section, L"BarID", 0));
        // Bars are matched by control id, so they must exist before this runs; an id the frame no
        // longer has is skipped.
        CControlBar* bar = id > 0 ? GetControlBar(static_cast<UINT>(id)) : nullptr;
        if (!bar) continue;
        const DWORD side = app->GetProfileInt(section, L"Docking", 0);
        if (app->GetProfileInt(section, L"Floating", 0) != 0) {
            const CPoint at(static_cast<int>(app->GetProfileInt(section, L"XPos", 0)),
                            static_cast<int>(app->GetProfileInt(section, L"YPos", 0)));
            FloatControlBar(bar, at, bar->GetBarStyle() & CBRS_ALIGN_ANY ? bar->GetBarStyle() : CBRS_ALIGN_TOP);
        } else if (const UINT dockBar = DockBarOf(side); dockBar && (bar->GetDockingSides() & side)) {
            // A side the bar may not dock to leaves it where it is.
            DockControlBar(bar, dockBar);
        }
        // Without a stored value the bar is shown. TRUE delays the layout, which the single
        // RecalcLayout after the loop then does for all bars together.
        ShowControlBar(bar, app->GetProfileInt(section, L"Visible", 1) != 0, TRUE);
    }
    RecalcLayout();
}
