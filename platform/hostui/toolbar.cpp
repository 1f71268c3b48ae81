#include "hostui/toolbar.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) {
    if (!parent || !parent->GetSafeHwnd()) return FALSE;
    SetBarStyle(style & 0xFFFF);
    return CWnd::Create(nullptr, L"", (style & ~0xFFFFu) | WS_CHILD, RECT{0, 0, 100, 26}, parent, id);
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < count; ++i) {
        Button button;
        button.id = ids ? ids[i] : ID_SEPARATOR;
        button.style = button.id == ID_SEPARATOR ? TBBS_SEPARATOR : TBBS_BUTTON;
        button.image = button.id == ID_SEPARATOR ? 0 : image++;
        m_buttons.push_back(button);
    }
    return TRUE;
}

UINT CToolBar::GetItemID(int index) const {
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].id : ID_SEPARATOR;
}

int CToolBar::CommandToIndex(UINT id) const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_buttons[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

void CToolBar::SetButtonInfo(int index, UINT id, UINT style, int imageOrWidth) {
    if (index < 0) return;
    if (index >= GetCount()) m_buttons.resize(static_cast<std::size_t>(index) + 1);
    Button& button = m_buttons[static_cast<std::size_t>(index)];
    button.id = id;
    button.style = style;
    button.image = imageOrWidth;
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& imageOrWidth) const {
    id = GetItemID(index);
    style = index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].style : 0;
    imageOrWidth = index >= 0 && index < GetCount() ? m_buttons[static_cast<std::size_t>(index)].image : 0;
}

CWnd* CToolBar::GetCommandOwner() const {
    return m_owner ? m_owner : GetParent();
}

CWnd* CToolBar::GetNotifyWindow() const {
    return m_notify ? m_notify : GetParent();
}

BOOL CToolBar::PressButton(int index) {
    if (index < 0 || index >= GetCount()) return FALSE;
    const Button& button = m_buttons[static_cast<std::size_t>(index)];
    if (button.id == ID_SEPARATOR || (button.style & TBBS_SEPARATOR) || !button.enabled) return FALSE;
    CWnd* owner = GetCommandOwner();
    if (!owner || !owner->GetSafeHwnd()) return FALSE;
    owner->SendMessage(WM_COMMAND, MAKEWPARAM(button.id, BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetSafeHwnd()));
    return TRUE;
}

LRESULT CToolBar::Notify(UINT code) {
    CWnd* target = GetNotifyWindow();
    if (!target || !target->GetSafeHwnd()) return 0;
    NMHDR header{GetSafeHwnd(), static_cast<UINT_PTR>(GetDlgCtrlID()), code};
    return target->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

const CToolBar::Button* CToolBar::Find(UINT id) const {
    const int index = CommandToIndex(id);
    return index < 0 ? nullptr : &m_buttons[static_cast<std::size_t>(index)];
}

void CToolBar::EnableButton(UINT id, BOOL enable) {
    const int index = CommandToIndex(id);
    if (index >= 0) m_buttons[static_cast<std::size_t>(index)].enabled = enable != FALSE;
}

BOOL CToolBar::IsButtonEnabled(UINT id) const {
    const Button* button = Find(id);
    return button && button->enabled;
}

void CToolBar::CheckButton(UINT id, BOOL check) {
    const int index = CommandToIndex(id);
    if (index >= 0) m_buttons[static_cast<std::size_t>(index)].checked = check != FALSE;
}

BOOL CToolBar::IsButtonChecked(UINT id) const {
    const Button* button = Find(id);
    return button && button->checked;
}

void CCmdUI::Enable(BOOL on) {
    m_bEnableChanged = true;
    if (m_pOther) m_pOther->EnableButton(m_nID, on);
}

void CCmdUI::SetCheck(int check) {
    if (m_pOther) m_pOther->CheckButton(m_nID, check != 0);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (m_nID == ID_SEPARATOR || !target) return TRUE;
    m_bEnableChanged = false;
    if (target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr)) return TRUE;
    // Any handler of the command itself leaves the command enabled.
    int handler = 0;
    if (disableIfNoHandler && !m_bEnableChanged) Enable(target->OnCmdMsg(m_nID, 0, nullptr, &handler));
    return FALSE;
}

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    if (!target) target = GetCommandOwner();
    CCmdUI state;
    state.m_pOther = this;
    for (int i = 0; i < GetCount(); ++i) {
        const Button& button = m_buttons[static_cast<std::size_t>(i)];
        if (button.id == ID_SEPARATOR || (button.style & TBBS_SEPARATOR)) continue;
        state.m_nID = button.id;
        state.m_nIndex = i;
        state.DoUpdate(target, disableIfNoHandler);
    }
}
