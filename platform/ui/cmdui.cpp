/*
 * Carries command state from update handlers to windows. DoUpdate sends a CCmdUI through the
 * target's OnCmdMsg, and the handler calls back into Enable, SetCheck or SetText, which act on
 * m_pOther if it has a window. IsCommandEnabled asks the same question with a recording object
 * that changes no window.
 */
#include "ui/cmdui.h"

#include "ui/controls.h"

namespace {
// Records the state an update handler gives; enabled until told otherwise.
class TestCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_bEnableChanged = true;
        enabled = on != FALSE;
    }
    void SetCheck(int) override {}
    void SetText(LPCTSTR) override {}
    bool enabled = true;
};

void SendToTree(HWND h) {
    ::SendMessageW(h, WM_IDLEUPDATECMDUI, TRUE, 0);
    for (HWND child : ui::ChildWindows(h))
        if (::IsWindow(child)) SendToTree(child);
}
} // namespace

void CCmdUI::Enable(BOOL on) {
    m_bEnableChanged = true;
    if (m_pOther && m_pOther->GetSafeHwnd()) m_pOther->EnableWindow(on);
}

void CCmdUI::SetCheck(int check) {
    if (m_pOther && m_pOther->GetSafeHwnd())
        m_pOther->SendMessage(BM_SETCHECK, check == 1 ? BST_CHECKED : check == 2 ? BST_INDETERMINATE : BST_UNCHECKED);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pOther && m_pOther->GetSafeHwnd()) m_pOther->SetWindowText(text ? text : L"");
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (m_nID == ID_SEPARATOR || !target) return TRUE;
    // Reset for each update, so a value left from an earlier command cannot suppress the disabling
    // below.
    m_bEnableChanged = false;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return TRUE;
    // Any handler of the command itself leaves the command enabled.
    int handler = 0;
    if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, 0, nullptr, &handler));
    return FALSE;
}

namespace ui {
bool IsCommandEnabled(CCmdTarget* target, UINT id) {
    if (!target) return false;
    TestCmdUI state;
    state.m_nID = id;
    // The result is ignored: without a handler, enabled keeps its initial true.
    target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.enabled;
}

void IdleUpdate(CWnd* top) {
    if (top && top->GetSafeHwnd()) SendToTree(top->m_hWnd);
}
} // namespace ui
