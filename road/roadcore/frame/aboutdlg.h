// The road library's about box: the edition's title, the installed release,
// the maker's links and the installation's update record, which the user can
// fold away (remembered as the dialog's "ShowRecord").
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

namespace roadframe {

class CAboutDlg : public CAcUiDialog {
public:
    enum {
        IDD = 200,
        IDC_FRAME = 213,
        IDC_LOGO = 206,
        IDC_RELEASE = 214,
        IDC_HOME = 1000,
        IDC_FORUM = 207,
        IDC_CONTACT = 208,
        IDC_SOFTWARE = 1002,
        IDC_DEMO = 209,
        IDC_RECORD_LABEL = 211,
        IDC_RECORD = 210,
        IDC_TOGGLE = 212,
    };

    explicit CAboutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool RecordShown() const { return m_showRecord; }
    const CString& RecordText() const { return m_recordText; }

private:
    void OnToggle();
    void LayOut();

    CString m_release;
    CString m_recordText;
    RECT m_frameRect{}, m_dialogRect{}, m_closeRect{}, m_toggleRect{};
    bool m_showRecord = true;

    DECLARE_MESSAGE_MAP()
};

// The modal about box over the host's frame, from the module's resources.
void ShowAboutBox(HINSTANCE resources);

} // namespace roadframe

#pragma GCC visibility pop
