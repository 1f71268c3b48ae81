#include "phrasebook/dialog/waitingdialog.h"

void CWaitingDialog::SetText(const CString& text) {
    SetDlgItemText(IDC_WAIT_TEXT, text);
}

BOOL CWaitingDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_progress.SubclassDlgItem(IDC_WAIT_PROGRESS, this);
    m_tooltip.Create(this);
    m_tooltip.Activate(TRUE);
    return TRUE;
}

BOOL CWaitingDialog::PreTranslateMessage(MSG* msg) {
    if (m_tooltip.m_hWnd != nullptr) m_tooltip.RelayEvent(msg);
    return CDialog::PreTranslateMessage(msg);
}
