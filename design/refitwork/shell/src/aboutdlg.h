// The rebuild module's about box: the installed release and the rebuild
// module's update record, with the module's own picture; its placement kept
// under "refitwork:CAboutDlg".
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

namespace refitwork {

class CAboutDlg : public CAcUiDialog {
public:
    enum {
        IDD = 4200,
        IDC_LOGO = 4201,
        IDC_RELEASE = 4202,
        IDC_RECORD = 4203,
    };

    explicit CAboutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL OnInitDialog() override;
    const CString& RecordText() const { return m_recordText; }
    // Whether the module's picture was found and shown.
    bool LogoShown() const { return m_logoShown; }

private:
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;

    CString m_recordText;
    bool m_logoShown = false;

    DECLARE_MESSAGE_MAP()
};

} // namespace refitwork

#pragma GCC visibility pop
