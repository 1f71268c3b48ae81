// The suite's about box: a picture, the title, the installed release, the
// maker's links and an update record from the installation, which the user
// can fold away (remembered as the dialog's "ShowRecord"). What it shows is
// its content: the road library's own, or a module's (its template, icon,
// picture, release and record), so that every module shows the one dialog.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/hyperlink.h"

namespace roadframe {

// What one about box shows.
struct AboutBoxContent {
    // The name the host keeps the box's placement and "ShowRecord" under.
    CString dialogName = L"roadcore:CAboutDlg";
    // The caption; empty keeps the template's.
    CString caption{};
    // The icon of the dialog's resources; 0 for the running edition's icon of
    // the road library (its resources are then the dialog's).
    UINT icon = 0;
    // A bitmap file of the installation shown in the picture; empty for none.
    // The picture is data, never code.
    CString picturePath{};
    // Shown in the picture's place when there is no picture to show (the
    // file missing or unreadable); empty leaves the place blank.
    CString pictureMissingText{};
    CString release{};
    // The update record's text file; empty for none.
    CString historyPath{};
};

// The road library's own: its name, the edition's title and icon, the
// installed release and "<installation>\Sys\Update.Txt".
AboutBoxContent RoadAboutContent();

class CAboutDlg : public CAcUiDialog {
public:
    enum {
        IDD = 200,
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

    // The road library's box (RoadAboutContent), from the template 200 of
    // the resources.
    explicit CAboutDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    CAboutDlg(CWnd* parent, HINSTANCE resources, AboutBoxContent content);
    ~CAboutDlg() override;
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    BOOL OnInitDialog() override;
    void OnOK() override;
    bool RecordShown() const { return m_shown; }
    const CString& RecordText() const { return m_recordText; }
    bool PictureShown() const { return m_picture != nullptr; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnToggleRecord();
    // The record's text from the history file: its lines trimmed, comment
    // lines left out, each followed by CR LF; empty when it cannot be read.
    void LoadUpdateHistory();
    // The record shown or folded: folded, the dialog ends below the frame
    // and the buttons move up with it.
    void ApplyRecordVisibility();

private:
    AboutBoxContent m_content;
    CString m_recordText;
    bool m_shown = false;
    RECT m_frameRect{}, m_closeRect{}, m_toggleRect{}, m_dialogRect{};
    CHyperLink m_links[5];
    HBITMAP m_picture = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The road library's modal box over the host's frame, from its resources.
void ShowAboutBox(HINSTANCE resources);

} // namespace roadframe

#pragma GCC visibility pop
