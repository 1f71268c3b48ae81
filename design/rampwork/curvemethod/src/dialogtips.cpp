/*
 * Puts balloon tooltips on a dialog's controls and opens an HTML help page chosen from the text of
 * a label. Tips hang on m_made, set once the tip control exists: until then Relay and Activate do
 * nothing. The help window is built on the first Show, reused for later pages and torn down by
 * Destroy, which the destructor also calls.
 */
#include "rampwork/curvemethod/dialogtips.h"

#include "base/winconst.h"

namespace rampwork::curvemethod {
namespace {
// The tooltip control's balloon style (TTS_BALLOON of the window toolkit).
constexpr DWORD kBalloonTips = 0x40;
} // namespace

void CurveDialogTips::Create(CWnd* dialog, std::initializer_list<std::pair<int, const wchar_t*>> tips) {
    // A second call makes no new control and only adds its tips to the existing one.
    if (!m_made) {
        m_made = m_tips.Create(dialog, kBalloonTips) != FALSE;
        m_tips.SetDelayTime(TTDT_INITIAL, 400);
        // Delays are in milliseconds: a tip appears after 0.4 s at rest and stays for about 17 s.
        m_tips.SetDelayTime(TTDT_AUTOPOP, 16960);
        m_tips.SetMaxTipWidth(300);
    }
    for (const auto& [id, text] : tips)
        if (CWnd* control = dialog->GetDlgItem(id)) m_tips.AddTool(control, text);
    m_tips.Activate(TRUE);
}

CString CurveDialogTips::TextOf(CWnd* dialog, int id) const {
    CString text;
    if (CWnd* control = dialog->GetDlgItem(id)) m_tips.GetText(text, control);
    return text;
}

void CurveDialogTips::Relay(MSG* msg) {
    if (m_made && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST) m_tips.RelayEvent(msg);
}

void CurveDialogTips::Activate(bool on) {
    if (m_made) m_tips.Activate(on ? TRUE : FALSE);
}

CurveDialogHelp::~CurveDialogHelp() {
    Destroy();
}

bool CurveDialogHelp::ShowFor(CWnd* dialog, int id) {
    CWnd* label = dialog->GetDlgItem(id);
    if (label == nullptr) return false;
    CString text;
    label->GetWindowText(text);
    const wchar_t* page = nullptr;
    // Find() == 0 demands a prefix, while the radius test accepts its text at any position. The
    // first match wins.
    if (text.Find(L"缓和段参数A") == 0 || text.Find(L"比例") == 0)
        page = L"A.HTM";
    else if (text.Find(L"缓和段长度Ls") == 0)
        page = L"LS.HTML";
    else if (text.Find(L"半径R") >= 0 || text == L"R:")
        page = L"R.HTML";
    else if (text == L"L:")
        page = L"LEN.HTML";
    if (page == nullptr) return false;
    Show(dialog, page);
    return true;
}

void CurveDialogHelp::Show(CWnd* dialog, const wchar_t* page) {
    if (!m_window) m_window = std::make_unique<CHtmlViewDlg>();
    m_page = page;
    m_window->ShowDialog(page, dialog);
}

void CurveDialogHelp::Destroy() {
    // The window goes before its object is freed; after reset() a repeated call does nothing.
    if (m_window && m_window->GetSafeHwnd() != nullptr) m_window->DestroyWindow();
    m_window.reset();
}

} // namespace rampwork::curvemethod
