/*
 * Shows one modeless progress dialog for the whole process, reached through a static pointer that
 * each public call checks first. Init creates it or reuses the one already there, and the calls
 * that change the text or position also pump its messages. That pumping is how a click on the exit
 * button reaches the cancelled flag, so a long job must keep updating and poll IsCanceled between
 * steps. Release destroys the dialog, and the flag goes with it.
 */
#include "roadstore/progressbar.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/driver.h"
#include "win/resource.h"

#include <memory>

namespace {

const platform::ResourceRegistration kProgressResources({
    .dialogs =
        {{.id = IDD_PROGRESS,
          .caption = L"",
          .style = 0x80000000 | 0x00080000, // popup, system menu, no caption
          .rect = {0, 0, 323, 67},
          .fontName = L"MS Shell Dlg",
          .fontSize = 8,
          .controls = {{IDC_PROGRESS_INFO, L"Static", L"正在计算，请稍候……", 0x50000000, {7, 7, 276, 9}},
                       {IDC_PROGRESS_BAR, L"msctls_progress32", L"", 0x50800000, {7, 22, 276, 15}},
                       {IDC_PROGRESS_PERCENT, L"Static", L"", 0x50000000, {290, 26, 26, 9}},
                       {IDCANCEL, L"Button", L"退出", 0x50010000, {259, 45, 50, 14}}}}},
});

// Makes the library's resources current for a scope.
class OwnResources {
public:
    // Create looks the template up in the current resource module, so the switch must span that
    // call. The destructor restores the old handle on the failing return as well.
    OwnResources() : m_old(AfxGetResourceHandle()) { AfxSetResourceHandle(kProgressResources.Module()); }
    ~OwnResources() { AfxSetResourceHandle(m_old); }
    OwnResources(const OwnResources&) = delete;
    OwnResources& operator=(const OwnResources&) = delete;

private:
    HINSTANCE m_old;
};

} // namespace

// The dialog: the exit button and Escape set the cancelled flag while the
// button is shown; the dialog never closes itself.
class CProgressDlg : public CDialog {
public:
    CProgressDlg() : CDialog(IDD_PROGRESS) {}

    void ShowButton(bool show) {
        m_showButton = show;
        if (CWnd* button = GetDlgItem(IDCANCEL)) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    void SetPos(int percent) {
        CString text;
        text.Format(L"%d%%", percent);
        SetDlgItemText(IDC_PROGRESS_PERCENT, text);
        m_bar.SetPos(percent);
    }

    BOOL OnInitDialog() override {
        // The base call runs the data exchange that binds m_bar to its control, so the range can
        // be set only afterwards.
        CDialog::OnInitDialog();
        m_bar.SetRange32(0, 100);
        ShowButton(m_showButton);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_PROGRESS_BAR, m_bar);
    }
    void OnCancel() override {
        if (m_showButton) m_cancelled = true;
    }
    // Enter triggers OnOK by default, and the base version would end the dialog in the middle of
    // the job.
    void OnOK() override {}
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_showButton) m_cancelled = true;
        return CDialog::PreTranslateMessage(msg);
    }
    // Release deletes the object after DestroyWindow; deleting it here as well would free it
    // twice.
    void PostNcDestroy() override {}

    bool m_showButton = false;
    bool m_cancelled = false;

private:
    CProgressCtrl m_bar;
};

namespace {

// The one dialog of the process; null when none is shown.
CProgressDlg* s_dialog = nullptr;

// Lets the dialog take what the user did since the last call.
void TakeInput() {
    if (s_dialog) ui::PumpMessages(s_dialog->m_hWnd);
}

} // namespace

void CProgressBar::Init(HWND, bool showButton) {
    // A dialog already shown keeps its text, position and cancelled flag; only the button's
    // visibility changes. SetCanceled(false) clears the flag without a Release.
    if (!s_dialog) {
        auto made = std::make_unique<CProgressDlg>();
        made->m_showButton = showButton;
        OwnResources own;
        if (!made->Create(IDD_PROGRESS, nullptr)) return;
        // Ownership passes to the static pointer only once the window exists. After a failed
        // Create the pointer stays null and the other calls do nothing.
        s_dialog = made.release();
        s_dialog->ShowWindow(SW_SHOW);
    }
    s_dialog->ShowButton(showButton);
    TakeInput();
}

void CProgressBar::SetPos(int percent) {
    if (!s_dialog || !s_dialog->IsWindowVisible()) return;
    s_dialog->SetPos(percent);
    TakeInput();
}

void CProgressBar::SetInfomation(const wchar_t* text) {
    if (!s_dialog) return;
    s_dialog->SetDlgItemText(IDC_PROGRESS_INFO, text ? text : L"");
    TakeInput();
}

bool CProgressBar::IsCanceled() {
    return s_dialog && s_dialog->m_cancelled;
}

void CProgressBar::SetCanceled(bool cancelled) {
    if (s_dialog) s_dialog->m_cancelled = cancelled;
}

void CProgressBar::Release() {
    if (!s_dialog) return;
    s_dialog->SetPos(100);
    s_dialog->DestroyWindow();
    delete s_dialog;
    s_dialog = nullptr;
}

HWND CProgressBar::Window() {
    return s_dialog ? s_dialog->m_hWnd : nullptr;
}
