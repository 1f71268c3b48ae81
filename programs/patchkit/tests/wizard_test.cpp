// The update wizard through the UI driver against the loopback server: its
// buttons page by page, the list (authentic or not, with or without
// anything newer), the description viewer, the packages started or refused,
// Cancel, and no temporary list file left behind.
#include "patchkit/wizard.h"

#include "patchkit/settings.h"
#include "patchkit/updatelist.h"

#include "testserver.h"

#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ui/driver.h"
#include "win/cursor.h"
#include "win/process.h"
#include "win/registry.h"
#include "win/time.h"
#include "win/window.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace wizardtest {
namespace {

using patchkittest::SigningKey;
using patchkittest::TestServer;
using Wizard = CPatchkitSheet;

const std::wstring kFolder = L"T:\\kit\\down";
const std::wstring kKey = L"T:\\kit\\patchkit-list.pub";
const std::wstring kSettings = L"T:\\kit\\settings.xml";

std::string Md5(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

std::string Update(const std::string& name, const std::string& version, const std::string& path,
                   const std::string& bytes) {
    return "<Update><Name>" + name + "</Name><Version>" + version + "</Version><Description>第一行\n第二行" +
           "</Description><DownloadURL>" + path + "</DownloadURL><FileHash Algo=\"MD5\">" + Md5(bytes) +
           "</FileHash></Update>";
}

// The test's texts are UTF-8; the list is GBK.
std::string ListOf(const std::string& updates) {
    return platform::FromWide(platform::Utf8ToWide("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n<Root><UpdateList>" +
                                                   updates + "</UpdateList></Root>\n"),
                              936);
}

// Runs the wizard's modal session: `steps` acts on it, then it is ended
// unless it ended itself; the description viewer is shown to `onViewer`.
class Driver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        if (auto* wizard = dynamic_cast<Wizard*>(session.window)) {
            if (steps) steps(*wizard);
            if (!session.ended()) wizard->EndDialog(IDCANCEL);
            return;
        }
        if (auto* viewer = dynamic_cast<CDlgTextViewer*>(session.window)) {
            if (onViewer) onViewer(*viewer);
            viewer->EndDialog(IDOK);
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(Wizard&)> steps;
    std::function<void(CDlgTextViewer&)> onViewer;
};

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::SetDriver(&m_driver);
        platform::ClearShellRequests();
        suitetest::WriteBytes(kKey, m_key.PublicPem());
        HKEY h = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, L"Software\\Tarvel\\Road", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                 &h, nullptr),
                  ERROR_SUCCESS);
        const std::wstring version = L"1.0";
        RegSetValueEx(h, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version.c_str()),
                      static_cast<DWORD>((version.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(h);
        suitetest::WriteText(kSettings, L"<S><ProductVersion Value=\"Software\\Tarvel\\Road\\Version\"/><Server>" +
                                            m_server.Base() + L"</Server><UpdateURL>list.xml</UpdateURL><LocalFolder>" +
                                            kFolder + L"</LocalFolder></S>");
        ASSERT_TRUE(GetPatchkitSettings().Load(kSettings.c_str()));
    }
    void TearDown() override {
        GetProductUpdate().RemoveAll();
        ui::SetDriver(nullptr);
    }
    void ServeList(const std::string& xml, bool signedWell = true) {
        m_server.Serve("/list.xml", xml);
        m_server.Serve("/list.xml.sig", signedWell ? m_key.Sign(xml) : m_key.Sign(xml + " "));
    }
    void Run(std::function<void(Wizard&)> steps) {
        m_driver.steps = std::move(steps);
        UpdateListTrust trust;
        trust.publicKeyFile = kKey;
        trust.server = m_server.Base();
        Wizard wizard(trust);
        wizard.DoModal();
    }
    // Dispatches messages until the wizard shows that page or ten seconds pass.
    static bool WaitForPage(Wizard& wizard, CPropertyPage* page) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 10000) {
            ui::PumpMessages();
            if (wizard.GetActivePage() == page) return true;
            Sleep(5);
        }
        return false;
    }
    static void Press(Wizard& wizard, int id) {
        wizard.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    static void Click(CWnd& page, int id) {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->m_hWnd));
    }
    // The wizard's buttons that show: "next", "finish" (never "back").
    static std::vector<std::string> Buttons(Wizard& wizard) {
        std::vector<std::string> shown;
        const struct {
            int id;
            const char* name;
        } buttons[] = {{ID_WIZBACK, "back"}, {ID_WIZNEXT, "next"}, {ID_WIZFINISH, "finish"}};
        for (const auto& b : buttons)
            if (wizard.GetDlgItem(b.id)->IsWindowVisible() && wizard.GetDlgItem(b.id)->IsWindowEnabled())
                shown.push_back(b.name);
        return shown;
    }
    static std::wstring Text(CWnd& page, int id) {
        CString text;
        page.GetDlgItemText(id, text);
        return text.GetString();
    }
    static int TemporaryListFiles() {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(std::getenv("TMPDIR")))
            if (entry.path().filename().string().rfind("KV", 0) == 0) ++count;
        return count;
    }

    suitetest::Sandbox m_sandbox{"patchkit-wizard"};
    TestServer m_server;
    SigningKey m_key;
    Driver m_driver;
};

TEST_F(WizardTest, TwoUpdatesAreChosenDownloadedAndStarted) {
    const std::string a = std::string(3000, 'a');
    const std::string b = std::string(2000000, 'b');
    ServeList(ListOf(Update("道路补丁", "1.1", "pkg/a.exe", a) + Update("桥梁补丁", "2.0", "pkg/b.exe", b) +
                     Update("旧补丁", "0.9", "pkg/old.exe", "x")));
    m_server.Serve("/pkg/a.exe", a);
    m_server.Serve("/pkg/b.exe", b);
    std::wstring description;
    m_driver.onViewer = [&](CDlgTextViewer& viewer) {
        CString title;
        viewer.GetWindowText(title);
        EXPECT_EQ(std::wstring(title.GetString()), L"道路补丁");
        description = Text(viewer, CDlgTextViewer::IDC_TEXT);
    };
    Run([&](Wizard& wizard) {
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_welcome);
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{"next"});
        Press(wizard, ID_WIZNEXT);
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{}) << "the check page";
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
        CFlatListCtrl& list = wizard.m_select.List();
        ASSERT_EQ(list.GetItemCount(), 2) << "only the newer ones";
        EXPECT_EQ(std::wstring(list.GetItemText(0, 0).GetString()), L"道路补丁");
        EXPECT_EQ(std::wstring(list.GetItemText(0, 1).GetString()), L"1.1");
        EXPECT_EQ(std::wstring(list.GetItemText(0, 2).GetString()), L"2.93");
        EXPECT_EQ(std::wstring(list.GetItemText(1, 2).GetString()), L"1.91 MB");
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{}) << "nothing ticked";
        list.SetCheck(0, TRUE);
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{"next"});
        list.SetCheck(0, FALSE);
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{}) << "the last tick cleared";
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Click(wizard.m_select, CPageSelectUpdate::IDC_VIEW);
        EXPECT_EQ(description, L"第一行\r\n第二行");
        list.SetCheck(0, TRUE);
        list.SetCheck(1, TRUE);
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_install));
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{"next"});
        CFlatListCtrl& packages = wizard.m_install.List();
        ASSERT_EQ(packages.GetItemCount(), 2);
        EXPECT_FALSE(wizard.m_install.GetDlgItem(CPageInstall::IDC_INSTALL)->IsWindowEnabled());
        packages.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_TRUE(wizard.m_install.GetDlgItem(CPageInstall::IDC_INSTALL)->IsWindowEnabled());
        Click(wizard.m_install, CPageInstall::IDC_INSTALL);
        Press(wizard, ID_WIZNEXT);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_finished);
        EXPECT_EQ(Buttons(wizard), std::vector<std::string>{"finish"});
        EXPECT_FALSE(wizard.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        EXPECT_EQ(Text(wizard.m_finished, CPageFinished::IDC_TEXT), L"欢迎以后继续关注我们的产品更新。");
    });
    const std::vector<platform::ShellRequest> started = platform::ShellRequests();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].parameters, L"") << "the file alone, no command line";
    // What started is the checked copy in a folder of the user's alone: the
    // package changed in the download folder after the check changes nothing.
    const std::filesystem::path copy = suitetest::Native(started[0].file);
    EXPECT_EQ(copy.filename(), "b.exe");
    EXPECT_NE(started[0].file.rfind(kFolder, 0), 0u) << "not the downloaded file itself";
    suitetest::WriteBytes(kFolder + L"\\pkg\\b.exe", "changed after the check");
    EXPECT_EQ(suitetest::ReadBytes(started[0].file), b);
    struct stat st {};
    ASSERT_EQ(::stat(copy.parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(TemporaryListFiles(), 0);
}

TEST_F(WizardTest, WhatTheListGivesDecidesThePageAfterTheCheck) {
    const struct {
        const char* what;
        std::string list;
        bool signedWell;
        const wchar_t* error;  // the error page's text, or none
        const wchar_t* finish; // the finished page's text
    } rows[] = {
        {"not authentic", ListOf(Update("道路补丁", "1.1", "pkg/a.exe", "a")), false, L"更新列表未通过验证。", nullptr},
        {"nothing newer", ListOf(Update("道路补丁", "1.0", "pkg/a.exe", "a")), true, nullptr,
         L"您所查询的Tarvel产品在您的计算机上的版本已是最新。\n\n欢迎以后继续关注我们的产品更新。"},
        {"unreadable", "<Root><UpdateList", true, nullptr,
         L"您所查询的Tarvel产品在您的计算机上的版本已是最新。\n\n欢迎以后继续关注我们的产品更新。"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ServeList(row.list, row.signedWell);
        Run([&](Wizard& wizard) {
            Press(wizard, ID_WIZNEXT);
            if (row.error != nullptr) {
                ASSERT_TRUE(WaitForPage(wizard, &wizard.m_error));
                EXPECT_EQ(Text(wizard.m_error, CPageError::IDC_TEXT), row.error);
                EXPECT_EQ(Buttons(wizard), std::vector<std::string>{"finish"});
                EXPECT_FALSE(wizard.GetDlgItem(IDCANCEL)->IsWindowEnabled());
                return;
            }
            ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
            platform::AdvanceClock(10); // the 1 ms timer fires after the least interval, 10 ms
            EXPECT_EQ(wizard.GetActivePage(), &wizard.m_finished);
            EXPECT_EQ(Text(wizard.m_finished, CPageFinished::IDC_TEXT), row.finish);
        });
        EXPECT_EQ(TemporaryListFiles(), 0);
    }
}

TEST_F(WizardTest, TransferErrorsAndRefusedPackagesShowTheErrorPage) {
    Run([&](Wizard& wizard) {
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_error)) << "no list on the server";
        EXPECT_EQ(Text(wizard.m_error, CPageError::IDC_TEXT), L"网络错误，查询可用更新失败。");
    });
    // A package changed after its download is neither started nor kept.
    const std::string a = "package";
    ServeList(ListOf(Update("道路补丁", "1.1", "pkg/a.exe", a)));
    m_server.Serve("/pkg/a.exe", a);
    Run([&](Wizard& wizard) {
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
        wizard.m_select.List().SetCheck(0, TRUE);
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_install));
        suitetest::WriteBytes(kFolder + L"\\pkg\\a.exe", "changed");
        wizard.m_install.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        Click(wizard.m_install, CPageInstall::IDC_INSTALL);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_error);
        EXPECT_EQ(Text(wizard.m_error, CPageError::IDC_TEXT), L"程序包\"道路补丁\"未通过校验，已被删除。");
    });
    EXPECT_TRUE(platform::ShellRequests().empty());
    EXPECT_FALSE(suitetest::NativeExists(kFolder + L"\\pkg\\a.exe"));
}

TEST_F(WizardTest, OnlyChosenPackagesAreFetchedAndOneWithoutADigestIsRefused) {
    const std::string a = "first";
    const std::string b = "second";
    std::string keyless = Update("无校验补丁", "1.2", "pkg/c.exe", "third");
    keyless.replace(keyless.find("Algo=\"MD5\""), 10, "Algo=\"SHA1\"");
    ServeList(ListOf(Update("道路补丁", "1.1", "pkg/a.exe", a) + Update("桥梁补丁", "2.0", "pkg/b.exe", b) + keyless));
    m_server.Serve("/pkg/a.exe", a);
    m_server.Serve("/pkg/b.exe", b);
    m_server.Serve("/pkg/c.exe", "third");
    Run([&](Wizard& wizard) {
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
        wizard.m_select.List().SetCheck(1, TRUE);
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_install));
        ASSERT_EQ(wizard.m_install.List().GetItemCount(), 1);
        EXPECT_EQ(std::wstring(wizard.m_install.List().GetItemText(0, 0).GetString()), L"桥梁补丁");
    });
    EXPECT_FALSE(suitetest::NativeExists(kFolder + L"\\pkg\\a.exe"));
    GetProductUpdate().RemoveAll();
    Run([&](Wizard& wizard) {
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
        wizard.m_select.List().SetCheck(2, TRUE);
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_error));
        EXPECT_EQ(Text(wizard.m_error, CPageError::IDC_TEXT), L"程序包\"无校验补丁\"未通过校验，已被删除。");
    });
    EXPECT_FALSE(suitetest::NativeExists(kFolder + L"\\pkg\\c.exe"));
    EXPECT_TRUE(platform::ShellRequests().empty());
}

TEST_F(WizardTest, ExteriorPagesShowThePictureAndInteriorPagesTheirHeader) {
    const std::string a = "package";
    ServeList(ListOf(Update("道路补丁", "1.1", "pkg/a.exe", a)));
    m_server.Serve("/pkg/a.exe", a);
    struct Look {
        UINT page;
        bool header;
        std::wstring title, subtitle;
    };
    std::vector<Look> seen;
    const auto look = [&](Wizard& wizard) {
        const bool header = wizard.GetDlgItem(CPropertySheet::IDC_HEADER_TITLE)->IsWindowVisible() &&
                            wizard.GetDlgItem(CPropertySheet::IDC_HEADER_SUBTITLE)->IsWindowVisible();
        seen.push_back({wizard.GetActivePage()->GetTemplateId(), header, Text(wizard, CPropertySheet::IDC_HEADER_TITLE),
                        Text(wizard, CPropertySheet::IDC_HEADER_SUBTITLE)});
    };
    const auto logHas = [](HWND window, const std::wstring& start) {
        for (const std::wstring& call : ui::PaintLog(window))
            if (call.rfind(start, 0) == 0) return true;
        return false;
    };
    const HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
    Run([&](Wizard& wizard) {
        CString caption;
        wizard.GetWindowText(caption);
        EXPECT_EQ(std::wstring(caption.GetString()), L"Tarvel在线升级");
        ICONINFO icon{};
        ASSERT_TRUE(GetIconInfo(wizard.GetIcon(FALSE), &icon));
        EXPECT_EQ(ui::BitmapSize(icon.hbmColor).cx, 32) << "the application's icon";
        DeleteObject(icon.hbmColor);
        DeleteObject(icon.hbmMask);
        // The welcome page: white, its picture at the top left, its texts transparent.
        CPageWelcome& welcome = wizard.m_welcome;
        ui::ClearPaintLog(welcome.m_hWnd);
        {
            // The host's message map hands the erase its device-context object.
            CClientDC dc(&welcome);
            welcome.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc), 0);
        }
        welcome.SendMessage(WM_PAINT, 0, 0);
        EXPECT_TRUE(logHas(welcome.m_hWnd, L"FillSolidRect(")) << "a white background";
        EXPECT_TRUE(logHas(welcome.m_hWnd, L"BitBlt(0,0,164,314,")) << "the picture";
        HWND title = welcome.GetDlgItem(CPageWelcome::IDC_TITLE)->m_hWnd;
        ui::ClearPaintLog(title);
        EXPECT_EQ(ui::ControlColor(title), hollow);
        EXPECT_TRUE(logHas(title, L"SetBkMode(TRANSPARENT)"));
        ui::ClearPaintLog(wizard.m_hWnd);
        wizard.SendMessage(WM_PAINT, 0, 0);
        EXPECT_FALSE(logHas(wizard.m_hWnd, L"StretchBlt(")) << "no header over an exterior page";
        look(wizard);
        Press(wizard, ID_WIZNEXT);
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_select));
        look(wizard);
        // The header picture over the header area, its texts transparent.
        const CRect area = wizard.HeaderArea();
        EXPECT_GT(area.Height(), 0);
        ui::ClearPaintLog(wizard.m_hWnd);
        wizard.SendMessage(WM_PAINT, 0, 0);
        EXPECT_TRUE(logHas(wizard.m_hWnd, L"StretchBlt(" + std::to_wstring(area.left) + L"," +
                                              std::to_wstring(area.top) + L"," + std::to_wstring(area.Width()) +
                                              L"," + std::to_wstring(area.Height()) + L","));
        EXPECT_EQ(ui::ControlColor(wizard.GetDlgItem(CPropertySheet::IDC_HEADER_TITLE)->m_hWnd), hollow);
        EXPECT_NE(ui::ControlColor(wizard.GetDlgItem(IDCANCEL)->m_hWnd), hollow) << "a button below the header";
        CImageList* images = wizard.m_select.List().GetImageList(LVSIL_SMALL);
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->GetImageCount(), 1);
        int cx = 0, cy = 0;
        images->GetIconSize(cx, cy);
        EXPECT_EQ(cx, 16);
        EXPECT_EQ(cy, 16);
        wizard.m_select.List().SetCheck(0, TRUE);
        Press(wizard, ID_WIZNEXT);
        look(wizard); // the download page, before its transfer ends
        ASSERT_TRUE(WaitForPage(wizard, &wizard.m_install));
        look(wizard);
        Press(wizard, ID_WIZNEXT);
        look(wizard);
    });
    const struct {
        UINT page;
        bool header;
        const wchar_t* title;
        const wchar_t* subtitle;
    } rows[] = {
        {CPageWelcome::IDD, false, L"", L""},
        {CPageSelectUpdate::IDD, true, L"选择更新", L"选择要下载的更新"},
        {CPageDownload::IDD, true, L"下载文件", L"从网络下载文件"},
        {CPageInstall::IDD, true, L"安装更新", L"选中要安装的更新，然后单击\"安装\"按钮"},
        {CPageFinished::IDD, false, L"", L""},
    };
    ASSERT_EQ(seen.size(), std::size(rows));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].page, rows[i].page) << i;
        EXPECT_EQ(seen[i].header, rows[i].header) << i;
        if (rows[i].header) {
            EXPECT_EQ(seen[i].title, rows[i].title) << i;
            EXPECT_EQ(seen[i].subtitle, rows[i].subtitle) << i;
        }
    }
}

TEST_F(WizardTest, CancelAsksAndNoStaysWhereItWas) {
    Run([&](Wizard& wizard) {
        platform::Interaction::Instance().Push(L"no");
        Press(wizard, IDCANCEL);
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_welcome);
        EXPECT_TRUE(wizard.IsWindowVisible());
        platform::Interaction::Instance().Push(L"yes");
        Press(wizard, IDCANCEL);
    });
    bool asked = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        asked = asked || line.find(L"升级尚未完成，确认要退出吗？") != std::wstring::npos;
    EXPECT_TRUE(asked);
}

TEST(FlatListCtrl, AHeaderClickMarksTheSortColumn) {
    CFlatListCtrl list;
    const struct {
        int column;
        int marked;
        bool ascending;
    } clicks[] = {{1, 1, true}, {1, 1, false}, {1, 1, true}, {0, 0, true}, {0, 0, false}, {2, 2, true}};
    for (const auto& click : clicks) {
        list.OnHeaderClick(click.column);
        EXPECT_EQ(list.SortColumn(), click.marked);
        EXPECT_EQ(list.SortAscending(), click.ascending) << click.column;
    }
}

} // namespace
} // namespace wizardtest
