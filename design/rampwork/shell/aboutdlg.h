// The module's about box: its picture, release text, the maker's links and
// the module's update history from the installation, which the user can
// fold away (remembered as the dialog's "ShowRecord").
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/hyperlink.h"

namespace rampwork::shell {

class CAboutDlg : public CAcUiDialog {
public:
    enum {
        IDD = 200,
        IDI_RAMP = 200,
        IDC_PICTURE = 206,
        IDC_FORUM = 207,
        IDC_CONTACT = 208,
        IDC_DEMO = 209,
        IDC_RECORD = 210,
        IDC_RECORD_LABEL = 211,
        IDC_TOGGLE = 212,
        IDC_FRAME = 213,
        IDC_RELEASE = 214,
        IDC_HOME = 1000,
        IDC_SOFTWARE = 1002,
    };

    explicit CAboutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CAboutDlg() override;
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    BOOL OnInitDialog() override;
    void OnOK() override;

    bool RecordShown() const { return m_shown; }
    const CString& RecordText() const { return m_recordText; }
    // The history file under the installation folder and the picture in its
    // resource folder.
    static CString UpdateHistoryPath();
    static CString PicturePath();

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnToggleRecord();
    // The history edit's text from the file; empty when it cannot be read.
    void LoadUpdateHistory();
    void ApplyRecordVisibility();

private:
    CString m_release;
    CString m_recordText;
    bool m_shown = false;
    RECT m_frameRect{}, m_closeRect{}, m_toggleRect{}, m_dialogRect{};
    CHyperLink m_links[5];
    HBITMAP m_picture = nullptr;

    DECLARE_MESSAGE_MAP()
};

// "ic_about": the about box over the host's frame, from the module's
// resources; RTNORM.
int AboutFn();

} // namespace rampwork::shell

#pragma GCC visibility pop
