#include "makerlibs/busyindicator.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/controls.h"

namespace Tarvel {

namespace {
constexpr const wchar_t* kCaption = L"请稍候";
} // namespace

CWaitDlg::CWaitDlg(CWnd* watched, bool cancelButton) : m_watched(watched), m_hasCancel(cancelButton) {}

CWaitDlg::~CWaitDlg() {
    Close();
}

bool CWaitDlg::IsOpen() const {
    return m_hWnd != nullptr && ::IsWindow(m_hWnd);
}

bool CWaitDlg::Show(const wchar_t* text) {
    m_message = text != nullptr ? text : L"";
    if (!IsOpen()) {
        if (!Create(0u, m_watched)) return false;
        ShowWindow(SW_SHOW);
    }
    if (m_line != nullptr) m_line->SetWindowText(m_message);
    platform::Interaction::Instance().Record(L"[wait] " + m_message.str());
    return true;
}

BOOL CWaitDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(kCaption);
    m_line = new CStatic;
    m_line->Create(m_message, WS_CHILD | WS_VISIBLE, RECT{12, 12, 288, 120}, this, IDC_WAIT_MESSAGE);
    if (m_hasCancel) {
        m_cancel = new CButton;
        m_cancel->Create(L"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{110, 140, 190, 166}, this,
                         IDCANCEL);
    }
    return TRUE;
}

void CWaitDlg::OnCancel() {
    if (m_hasCancel) m_cancelled = true;
}

void CWaitDlg::Close() {
    if (IsOpen()) DestroyWindow();
    delete m_line;
    m_line = nullptr;
    delete m_cancel;
    m_cancel = nullptr;
}

} // namespace Tarvel

CShowWaitDlg::CShowWaitDlg() = default;

CShowWaitDlg::~CShowWaitDlg() {
    Close();
}

bool CShowWaitDlg::SetMsg(const wchar_t* text) {
    if (!m_window) m_window = std::make_unique<Tarvel::CWaitDlg>(m_watched, m_cancelButton);
    if (!m_window->Show(text)) return false;
    if (!m_cancelButton) return true;
    platform::Interaction& script = platform::Interaction::Instance();
    const std::optional<std::wstring> next = script.Peek();
    if (!next) return true;
    const std::wstring shown = m_window->GetMessage().str();
    if (*next == L"wait cancel" || *next == L"wait cancel at " + shown) {
        script.Next(L"wait", shown);
        m_scriptedCancel = true;
    }
    return true;
}

bool CShowWaitDlg::GetIsCanceled() const {
    return m_scriptedCancel || (m_window && m_window->IsCancelled());
}

bool CShowWaitDlg::IsOpen() const {
    return m_window && m_window->IsOpen();
}

void CShowWaitDlg::Close() {
    if (m_window) m_window->Close();
}
