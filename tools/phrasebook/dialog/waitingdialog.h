// The small modeless window shown while the phrase lists are stored: a
// message line and a progress bar.
#pragma once
#pragma GCC visibility push(default)

#include "ui/controls.h"
#include "ui/dialog.h"

class CWaitingDialog : public CDialog {
public:
    enum { IDD = 201, IDC_WAIT_TEXT = 234, IDC_WAIT_PROGRESS = 236 };

    // Made modeless with Create(IDD, parent).
    CWaitingDialog() = default;
    void SetText(const CString& text);
    CProgressCtrl& Progress() { return m_progress; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    CProgressCtrl m_progress;
    CToolTipCtrl m_tooltip;
};

#pragma GCC visibility pop
