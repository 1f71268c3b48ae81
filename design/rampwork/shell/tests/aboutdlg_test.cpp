// The about box by the UI driver: folded or unfolded by the stored
// "ShowRecord", the update history from the installation (comments dropped,
// empty lines kept, GBK or UTF-8 with a BOM), no history without the file,
// folding back and forth, the choice stored on "关闭", the links opened
// through the shell, and ic_about in the host.
#include "aboutdlg.h"
#include "shell.h"
#include "ramptest.h"

#include "roadcore/frame/appinfo.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "testkit/dialogsteps.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace step = suitetest::step;

using rampwork::shell::CAboutDlg;

// Where the controls were when the dialog closed.
struct DialogLayout {
    RECT close{}, toggle{}, frame{}, client{};
    bool recordVisible = false;
    std::wstring toggleText;
    bool operator==(const DialogLayout& o) const {
        auto same = [](const RECT& a, const RECT& b) {
            return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
        };
        return same(close, o.close) && same(toggle, o.toggle) && same(frame, o.frame) && same(client, o.client) &&
               recordVisible == o.recordVisible && toggleText == o.toggleText;
    }
};

class ProbeAbout : public CAboutDlg {
public:
    // From the module's own resources (the road library has a dialog 200 too).
    ProbeAbout() : CAboutDlg(nullptr, rampwork::shell::ModuleInstance()) {}
    DialogLayout layout;
    std::wstring pictureText;
    void OnOK() override {
        CString picture;
        GetDlgItemText(IDC_PICTURE, picture);
        pictureText = picture.GetString();
        layout.close = Rect(IDOK);
        layout.toggle = Rect(IDC_TOGGLE);
        layout.frame = Rect(IDC_FRAME);
        GetClientRect(&layout.client);
        layout.recordVisible = GetDlgItem(IDC_RECORD)->IsWindowVisible() != FALSE;
        CString text;
        GetDlgItemText(IDC_TOGGLE, text);
        layout.toggleText = text.GetString();
        CAboutDlg::OnOK();
    }

private:
    RECT Rect(int id) {
        RECT r{};
        GetDlgItem(id)->GetWindowRect(&r);
        ScreenToClient(&r);
        return r;
    }
};

std::string Show(const DialogLayout& l) {
    auto r = [](const RECT& x) {
        return "(" + std::to_string(x.left) + "," + std::to_string(x.top) + "," + std::to_string(x.right) + "," +
               std::to_string(x.bottom) + ")";
    };
    return r(l.close) + r(l.toggle) + r(l.frame) + r(l.client) + (l.recordVisible ? " shown " : " folded ") +
           platform::WideToUtf8(l.toggleText);
}

DWORD StoredShowRecord() {
    CAcUiDialog probe;
    probe.SetDialogName(L"rampwork:CAboutDlg");
    DWORD value = 99;
    probe.GetDialogData(L"ShowRecord", value);
    return value;
}

void StoreShowRecord(DWORD value) {
    CAcUiDialog probe;
    probe.SetDialogName(L"rampwork:CAboutDlg");
    probe.SetDialogData(L"ShowRecord", value);
}

class AboutTest : public ramptest::RampTest {
protected:
    DialogLayout Run(const std::wstring& steps, CString* record = nullptr) {
        ProbeAbout about;
        Script(steps);
        EXPECT_EQ(about.DoModal(), IDOK);
        if (record != nullptr) *record = about.RecordText();
        return about.layout;
    }
};

TEST_F(AboutTest, TheStoredChoiceFoldsOrUnfoldsTheHistoryAndFoldingTwiceChangesNothing) {
    suitetest::WriteText(CAboutDlg::UpdateHistoryPath().GetString(), L"1.0 首次发布\r\n");
    const DialogLayout folded = Run(L"ok");
    EXPECT_FALSE(folded.recordVisible) << "nothing stored: folded";
    EXPECT_EQ(folded.toggleText, L"显示更新");
    EXPECT_EQ(folded.close.top, folded.frame.bottom) << "the buttons just below the picture frame";
    EXPECT_EQ(folded.toggle.top, folded.frame.bottom);
    EXPECT_LE(folded.client.bottom, folded.close.bottom + 2 * (folded.close.bottom - folded.close.top));
    EXPECT_EQ(StoredShowRecord(), 0u);

    const DialogLayout twice =
        Run(step::Lines({step::Click(CAboutDlg::IDC_TOGGLE), step::Click(CAboutDlg::IDC_TOGGLE), L"ok"}));
    EXPECT_TRUE(twice == folded) << "folded twice: every control back" << Show(twice) << " vs " << Show(folded);

    StoreShowRecord(1);
    const DialogLayout unfolded = Run(L"ok");
    EXPECT_TRUE(unfolded.recordVisible);
    EXPECT_EQ(unfolded.toggleText, L"隐藏更新");
    EXPECT_GT(unfolded.close.top, unfolded.frame.bottom);
    EXPECT_GT(unfolded.client.bottom, folded.client.bottom);
    EXPECT_EQ(StoredShowRecord(), 1u);
    EXPECT_TRUE(Run(step::Lines({step::Click(CAboutDlg::IDC_TOGGLE), step::Click(CAboutDlg::IDC_TOGGLE),
                                 L"ok"})) == unfolded);

    // Folded by the user and closed: stored so.
    EXPECT_TRUE(Run(step::Lines({step::Click(CAboutDlg::IDC_TOGGLE), L"ok"})) == folded);
    EXPECT_EQ(StoredShowRecord(), 0u);
    StoreShowRecord(0);
    EXPECT_TRUE(Run(L"ok") == folded);
}

// The about picture is the maker's own file: without it the box says it is
// not installed in its place; with it the picture shows and no text.
TEST_F(AboutTest, WithoutItsPictureTheBoxSaysThePictureIsNotInstalled) {
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        if (present) {
            // A 1 x 1 bitmap file.
            const unsigned char bmp[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0,
                                         0,   1,   0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0,
                                         0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0};
            suitetest::WriteBytes(CAboutDlg::PicturePath().GetString(),
                                  std::string(reinterpret_cast<const char*>(bmp), sizeof bmp));
        }
        ProbeAbout about;
        Script(L"ok");
        EXPECT_EQ(about.DoModal(), IDOK);
        EXPECT_EQ(about.pictureText, present ? L"" : L"(本软件没有安装关于图片)");
    }
}

// A fresh installation holds the picture: the box shows it, no text.
TEST_F(AboutTest, AFreshInstallationShowsItsPicture) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    ASSERT_TRUE(suitetest::NativeExists(CAboutDlg::PicturePath().GetString())) << CAboutDlg::PicturePath().GetString();
    ProbeAbout about;
    Script(L"ok");
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_EQ(about.pictureText, L"");
}

TEST_F(AboutTest, TheHistoryDropsCommentsAndKeepsEmptyLines) {
    const struct {
        const char* what;
        std::string bytes;
        std::wstring record;
    } kFiles[] = {
        {"GBK with CR LF", "// history\r\n2.0 \xd0\xde\xd5\xfd\r\n\r\n; note\r\n  1.0  \r\n",
         L"2.0 修正\r\n\r\n1.0\r\n"},
        {"UTF-8 with a BOM and LF", "\xef\xbb\xbf" "2.0 \xe4\xbf\xae\xe6\xad\xa3\n\n//x\n1.0\n",
         L"2.0 修正\r\n\r\n1.0\r\n"},
    };
    for (const auto& file : kFiles) {
        SCOPED_TRACE(file.what);
        suitetest::WriteBytes(CAboutDlg::UpdateHistoryPath().GetString(), file.bytes);
        CString record;
        Run(L"ok", &record);
        EXPECT_EQ(record, file.record.c_str());
    }
    std::filesystem::remove(Native(CAboutDlg::UpdateHistoryPath().GetString()));
    CString record = L"x";
    Run(L"ok", &record);
    EXPECT_EQ(record, L"") << "no file: an empty history, the dialog opens";
}

TEST_F(AboutTest, EachLinkOpensItsAddressThroughTheShell) {
    for (int id : {CAboutDlg::IDC_HOME, CAboutDlg::IDC_SOFTWARE, CAboutDlg::IDC_FORUM, CAboutDlg::IDC_CONTACT,
                   CAboutDlg::IDC_DEMO}) {
        platform::ClearShellRequests();
        Run(L"click " + std::to_wstring(id) + L"\nok");
        const auto requests = platform::ShellRequests();
        ASSERT_EQ(requests.size(), 1u) << id;
        EXPECT_EQ(requests[0].verb, L"open");
        const std::wstring address = requests[0].file;
        EXPECT_TRUE(address.rfind(L"http://", 0) == 0 || address.rfind(L"mailto:", 0) == 0) << id;
    }
}

TEST_F(AboutTest, IcAboutShowsTheBoxAndAnswersNothing) {
    const ramptest::DrawingVars before = ramptest::DrawingVars::Read();
    Script(L"ok");
    EXPECT_EQ(Eval(L"(ic_about 1)"), L"nil");
    EXPECT_EQ(StoredShowRecord(), 0u);
    EXPECT_TRUE(ramptest::DrawingVars::Read() == before);
}

} // namespace
