// The frame's own commands for its bars: showing and hiding the toolbar and
// the status bar.
#include "ui/app.h"
#include "ui/cmdui.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
END_MESSAGE_MAP()

BOOL CFrameWnd::OnBarCheck(UINT id) {
    CControlBar* bar = GetControlBar(id);
    if (!bar) return FALSE;
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* state) {
    CControlBar* bar = GetControlBar(state->m_nID);
    if (!bar) {
        state->Enable(FALSE);
        return;
    }
    state->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}
