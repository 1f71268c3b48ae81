// The maker's wait window: a small modeless window over a watched window
// (usually the host's main frame) that tells the user what a long task is
// doing. It has one message line and, when asked for, a cancel button; the
// task polls IsCancelled. The window opens with the first message and stays
// until Close (or the object goes). Each message shown is recorded in the
// interaction transcript as "[wait] text".
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "ui/dialog.h"

#include <memory>

class CStatic;
class CButton;

namespace Tarvel {

class CWaitDlg : public CDialog {
public:
    enum { IDC_WAIT_MESSAGE = 1001 }; // the cancel button is IDCANCEL

    // `watched` (may be null) is the window the wait window stays over.
    explicit CWaitDlg(CWnd* watched, bool cancelButton = false);
    ~CWaitDlg() override;
    CWaitDlg(const CWaitDlg&) = delete;
    CWaitDlg& operator=(const CWaitDlg&) = delete;

    // Opens the window when it is not open and shows the text; false when
    // the window cannot be made.
    bool Show(const wchar_t* text);
    CString GetMessage() const { return m_message; }
    bool IsOpen() const;
    bool HasCancelButton() const { return m_hasCancel; }
    // The user asked to stop (the cancel button, or Esc on a window that has
    // one). Stays set until Reset.
    bool IsCancelled() const { return m_cancelled; }
    void Reset() { m_cancelled = false; }
    // Destroys the window; the message and the cancel flag stay readable.
    void Close();

protected:
    BOOL OnInitDialog() override;
    // The window stays open: the task decides when to stop.
    void OnCancel() override;
    void OnOK() override {}

private:
    CWnd* m_watched = nullptr;
    bool m_hasCancel = false;
    bool m_cancelled = false;
    CString m_message;
    CStatic* m_line = nullptr;
    CButton* m_cancel = nullptr;
};

} // namespace Tarvel

// The busy indicator as a long loop drives it: the watched window and the
// cancel button are chosen before the first message, SetMsg opens the wait
// window (a Tarvel::CWaitDlg) and changes its line, GetIsCanceled tells
// whether the user pressed cancel. Scripted runs press cancel with the step
// "wait cancel" (taken when the window next shows a message) or "wait cancel
// at TEXT" (taken when it shows exactly TEXT); a window without a cancel
// button leaves such a step to others.
class CShowWaitDlg {
public:
    CShowWaitDlg();
    ~CShowWaitDlg();
    CShowWaitDlg(const CShowWaitDlg&) = delete;
    CShowWaitDlg& operator=(const CShowWaitDlg&) = delete;

    void SetWatchWnd(CWnd* watched) { m_watched = watched; }
    void SetEnableCancel(bool enable) { m_cancelButton = enable; }
    // Opens the window when needed and shows the text; false when the window
    // cannot be made.
    bool SetMsg(const wchar_t* text);
    bool GetIsCanceled() const;
    bool IsOpen() const;
    void Close();

private:
    CWnd* m_watched = nullptr;
    bool m_cancelButton = false;
    bool m_scriptedCancel = false;
    std::unique_ptr<Tarvel::CWaitDlg> m_window;
};

#pragma GCC visibility pop
