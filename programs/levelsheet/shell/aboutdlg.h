// The about box: the program's version as its version resource stores it,
// and the maker's web site and support address as links.
#pragma once
#pragma GCC visibility push(default)

#include "ui/dialog.h"
#include "ui/hyperlink.h"

class CAboutDlg : public CDialog {
public:
    enum { IDD = 200, IDC_LOGO = 206, IDC_MAIL = 1002, IDC_WEB = 1000, IDC_VERSION = 1018, IDC_NOTE = 1003 };
    CAboutDlg() : CDialog(IDD) {}

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    CHyperLink m_mail;
    CHyperLink m_web;
};

#pragma GCC visibility pop
