// The tray program in process: start-up, splash, the hidden main window with
// its tray icon and timer, the tray menu and the notice windows, on the test
// clock and against the SOAP stub.
#include "noticetray/noticetray.h"

#include "soapstub.h"
#include "testkit/programrun.h"
#include "testkit/sandbox.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/menu.h"
#include "ui/wnd.h"
#include "win/process.h"
#include "win/shellnotify.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using noticetest::Escape;
using noticetest::kNs;
using noticetest::SoapStub;
using noticetray::NoticeTray;

// Answers the tray menu with a chosen command and keeps what it was shown.
class MenuDriver : public ui::UiDriver {
public:
    void RunModal(ui::ModalSession& session) override { session.escape(); }
    std::optional<std::vector<std::wstring>> AskFiles(const ui::FileDialogRequest&) override {
        return std::nullopt;
    }
    std::optional<std::wstring> AskFolder(const std::wstring&) override { return std::nullopt; }
    std::optional<COLORREF> AskColor(COLORREF) override { return std::nullopt; }
    UINT AskMenu(const std::vector<ui::MenuEntry>& menu) override {
        ++asked;
        shown.clear();
        for (const auto& e : menu)
            shown.push_back(e.text);
        return choice;
    }
    UINT choice = 0;
    int asked = 0;
    std::vector<std::wstring> shown;
};

std::wstring Caption(HWND window) {
    wchar_t buffer[256] = {};
    GetWindowText(window, buffer, 256);
    return buffer;
}

RECT WindowRect(HWND window) {
    RECT r{};
    CWnd::FromHandle(window)->GetWindowRect(&r);
    return r;
}

class NoticeTrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.Env().Unset("SUITE_OPENER");
        platform::ClearShellRequests();
        platform::ClearTrayIcons();
        previous = ui::SetDriver(&driver);
        settings.programFolder = box.Root() / "program";
        settings.dataFolder = box.Root() / "data" / "noticetray";
        settings.defaults = {std::wstring(kNs.begin(), kNs.end()), stub.Address()};
        settings.volume = [] { return std::optional<DWORD>(7); };
        settings.now = [] { return noticetray::LocalTime{2026, 3, 10, 8, 0, 0}; };
        fs::create_directories(settings.dataFolder);
        std::ofstream(settings.dataFolder / "OnUse.xml")
            << "<?xml version='1.0' encoding='UTF-8'?><t_TecInfo><P ID='A' LastTime='2026-03-10 07:59:00'/>"
               "</t_TecInfo>";
    }
    void TearDown() override {
        tray.reset();
        ui::SetDriver(previous);
        platform::ClearTrayIcons();
    }
    NoticeTray& Tray() {
        if (!tray) tray = std::make_unique<NoticeTray>(settings);
        return *tray;
    }
    // Started, past the splash, with the main window loaded.
    void Running() {
        ASSERT_TRUE(Tray().Main(L"1"));
        platform::AdvanceClock(1000);
        ASSERT_NE(Tray().MainWindow(), nullptr);
    }
    // Advances to the first poll (10 s after the main window loaded) and
    // gives its clock.
    unsigned long long FirstPoll() {
        platform::AdvanceClock(noticetray::kFirstTickMs);
        return platform::ClockNow();
    }
    void Notices(const std::vector<std::string>& ids) {
        std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?><List>";
        for (const auto& id : ids)
            list += "<N><ID>" + id + "</ID><T>标题" + id + "</T><X>内容" + id + "</X><L>https://host/n" + id +
                    "</L></N>";
        stub.Answer("GetTecInfoDataTextEx", Escape(list + "</List>"));
    }
    std::vector<std::wstring> OpenedFiles() {
        std::vector<std::wstring> out;
        for (const auto& r : platform::ShellRequests())
            out.push_back(r.file);
        return out;
    }

    suitetest::Sandbox box{"noticetray"};
    SoapStub stub{kNs};
    MenuDriver driver;
    ui::UiDriver* previous = nullptr;
    noticetray::NoticeSettings settings;
    std::unique_ptr<NoticeTray> tray;
};

TEST(NoticeTrayWords, OnlyTabsSeparateWords) {
    const struct {
        const wchar_t* line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"1", {L"1"}},
        {L"https://host/x other", {L"https://host/x other"}},
        {L"a b\tc", {L"a b", L"c"}},
        {L"\t\ta\t\tb\t", {L"a", L"b"}},
        {L"", {}},
        {L"1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12",
         {L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(noticetray::SplitCommandLine(c.line), c.words) << c.line;
}

TEST_F(NoticeTrayTest, CommandLineHandsOffOrStarts) {
    const struct {
        const wchar_t* arguments;
        bool runs;
        const wchar_t* opened; // nullptr: nothing
    } cases[] = {
        {L"", true, nullptr},
        {L"1", true, nullptr},
        {L"1\thttps://host/y", true, nullptr},
        {L"https://host/x", false, L"https://host/x"},
        {L"https://host/x other", false, L"https://host/x other"},
        {L"C:\\docs\\a.txt\t1", false, L"C:\\docs\\a.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        tray.reset();
        platform::ClearShellRequests();
        EXPECT_EQ(Tray().Main(c.arguments), c.runs);
        EXPECT_EQ(Tray().Splash() != nullptr, c.runs);
        const auto opened = OpenedFiles();
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::wstring>{c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
        }
    }
}

TEST_F(NoticeTrayTest, SecondInstanceEndsWithoutSplash) {
    ASSERT_TRUE(Tray().Main(L"1"));
    const std::size_t windows = platform::AllWindows().size();
    NoticeTray second(settings);
    EXPECT_FALSE(second.Main(L"1"));
    EXPECT_EQ(second.Splash(), nullptr);
    EXPECT_EQ(platform::AllWindows().size(), windows);
    // Once the first is gone the lock is free again.
    tray.reset();
    NoticeTray third(settings);
    EXPECT_TRUE(third.Main(L"1"));
}

TEST_F(NoticeTrayTest, SplashLeavesOnTimerOrKey) {
    ASSERT_TRUE(Tray().Main(L"1"));
    HWND splash = Tray().Splash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(IsWindowVisible(splash));
    platform::AdvanceClock(999);
    EXPECT_EQ(Tray().MainWindow(), nullptr);
    SendMessage(splash, WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(IsWindow(splash));
    HWND main = Tray().MainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(IsWindowVisible(main));
    EXPECT_EQ(Caption(main), L"Tarvel产品服务");
    const auto icon = platform::FindTrayIcon(main, 0);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->tip, L"提示");
    EXPECT_EQ(icon->callbackMessage, static_cast<UINT>(WM_MOUSEMOVE));

    // Without a key the timer ends it after one second.
    tray.reset();
    ASSERT_TRUE(Tray().Main(L"1"));
    platform::AdvanceClock(1000);
    EXPECT_EQ(Tray().Splash(), nullptr);
    EXPECT_NE(Tray().MainWindow(), nullptr);
}

TEST_F(NoticeTrayTest, PollsComeOnSchedule) {
    const struct {
        const char* interval; // GetCFGValue's answer
        std::vector<unsigned long long> seconds;
    } cases[] = {
        {"", {0, 601, 602, 1203, 1204}},
        {"40000", {0, 601, 602, 1203, 1204}},
        {"900", {0, 901, 902, 1803, 1804}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.interval);
        tray.reset();
        stub.Answer("GetCFGValue", c.interval);
        Running();
        const std::size_t before = stub.Requests("GetCFGValue").size();
        const unsigned long long loaded = platform::ClockNow();
        const unsigned long long first = FirstPoll();
        EXPECT_EQ(first - loaded, noticetray::kFirstTickMs);
        platform::AdvanceClock(static_cast<UINT>(c.seconds.back() * 1000 + 500));
        const auto polls = stub.Requests("GetCFGValue");
        std::vector<unsigned long long> seen;
        for (std::size_t i = before; i < polls.size(); ++i)
            seen.push_back((polls[i].clock - first) / 1000);
        EXPECT_EQ(seen, c.seconds);
    }
}

TEST_F(NoticeTrayTest, NoticesOfAPairShowAsTwoWindowsAtTheLowerRight) {
    Running();
    FirstPoll(); // nothing to show yet
    Notices({"11", "12"});
    platform::AdvanceClock(601 * 1000);
    ASSERT_EQ(Tray().NoticeWindows().size(), 1u);
    platform::AdvanceClock(1000);
    const auto windows = Tray().NoticeWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(Caption(windows[0]), L"标题11");
    EXPECT_EQ(Caption(windows[1]), L"标题12");
    EXPECT_EQ(Caption(GetDlgItem(windows[1], noticetray::kIdSubject)), L"内容12");
    EXPECT_EQ(Caption(GetDlgItem(windows[1], noticetray::kIdLink)), L"https://host/n12");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(windows[1], noticetray::kIdLink)));
    HBRUSH background = ui::ControlColor(GetDlgItem(windows[1], noticetray::kIdSubject));
    ASSERT_NE(background, nullptr);
    LOGBRUSH brush{};
    CBrush::FromHandle(background)->GetLogBrush(&brush);
    EXPECT_EQ(brush.lbColor, RGB(240, 252, 255));
    // Both at the same place: right and bottom gaps of 20 and 400 twips.
    const int tw = noticetray::kTwipsPerPixel;
    const RECT expected{(ui::kScreenWidth * tw - 3975 - 20) / tw, (ui::kScreenHeight * tw - 2475 - 400) / tw,
                        0, 0};
    for (HWND w : windows) {
        const RECT r = WindowRect(w);
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right - r.left, 3975 / tw);
        EXPECT_EQ(r.bottom - r.top, 2475 / tw);
        EXPECT_TRUE(IsWindowVisible(w));
    }
    EXPECT_EQ(GetForegroundWindow(), windows[1]); // the later on top
    // The next pair has nothing new.
    platform::AdvanceClock(602 * 1000);
    EXPECT_EQ(Tray().NoticeWindows().size(), 2u);
}

TEST_F(NoticeTrayTest, TrayMenuOpensOnRightButtonRelease) {
    Running();
    HWND main = Tray().MainWindow();
    EXPECT_TRUE(platform::ClickTrayIcon(main, 0, WM_LBUTTONUP));
    EXPECT_EQ(driver.asked, 0);
    driver.choice = noticetray::kIdMenuAbout;
    EXPECT_TRUE(platform::ClickTrayIcon(main, 0, WM_RBUTTONUP));
    EXPECT_EQ(driver.asked, 1);
    EXPECT_EQ(driver.shown, (std::vector<std::wstring>{L"关于(&A)", L"退出(&X)"}));
    ASSERT_EQ(Tray().AboutWindows().size(), 1u);
    HWND about = Tray().AboutWindows()[0];
    EXPECT_EQ(Caption(about), L"关于");
    EXPECT_TRUE(IsWindowVisible(about));
    // Its link opens the maker's site; its button closes it.
    SendMessage(about, WM_COMMAND, MAKEWPARAM(noticetray::kIdAboutLink, BN_CLICKED), 0);
    EXPECT_EQ(OpenedFiles(), std::vector<std::wstring>{noticetray::MakerSite()});
    SendMessage(about, WM_COMMAND, MAKEWPARAM(noticetray::kIdAboutOk, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindow(about));
    EXPECT_TRUE(Tray().AboutWindows().empty());
}

TEST_F(NoticeTrayTest, ExitRemovesTheIconWhileNoticesStay) {
    Running();
    HWND main = Tray().MainWindow();
    Tray().ShowNotice(L"标题", L"内容", L"https://host/a");
    HWND notice = Tray().NoticeWindows().at(0);
    driver.choice = noticetray::kIdMenuExit;
    EXPECT_TRUE(platform::ClickTrayIcon(main, 0, WM_RBUTTONUP));
    EXPECT_FALSE(platform::FindTrayIcon(main, 0).has_value());
    EXPECT_FALSE(IsWindow(main));
    EXPECT_TRUE(IsWindow(notice));
    EXPECT_FALSE(Tray().Finished());
    // The timer went with the main window: no more polls.
    const std::size_t polls = stub.Requests().size();
    platform::AdvanceClock(20000);
    EXPECT_EQ(stub.Requests().size(), polls);
    SendMessage(notice, WM_COMMAND, MAKEWPARAM(noticetray::kIdClose, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindow(notice));
    EXPECT_TRUE(Tray().Finished());
}

TEST_F(NoticeTrayTest, ViewOpensOnlyWebLinks) {
    const struct {
        const wchar_t* link;
        bool opened;
    } cases[] = {
        {L"https://host/notice?id=1", true},
        {L"http://host/n", true},
        {L"HTTPS://HOST/N", true},
        {L"file:///etc/passwd", false},
        {L"\\\\server\\share", false},
        {L"C:\\Windows\\notepad.exe", false},
        {L"javascript:alert(1)", false},
        {L"https://", false},
        {L"", false},
    };
    Running();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        platform::ClearShellRequests();
        Tray().ShowNotice(L"t", L"x", c.link);
        HWND notice = Tray().NoticeWindows().back();
        SendMessage(notice, WM_COMMAND, MAKEWPARAM(noticetray::kIdView, BN_CLICKED), 0);
        const auto opened = OpenedFiles();
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::wstring>{c.link});
        } else {
            EXPECT_TRUE(opened.empty());
        }
        EXPECT_TRUE(IsWindow(notice));
    }
}

// bin/noticetray itself hands a web address to the opener (one argument)
// and ends at once with 0.
TEST_F(NoticeTrayTest, ProgramHandsOffItsArgument) {
    const fs::path seen = box.Root() / "opened.txt";
    const fs::path opener = box.Root() / "opener.sh";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" << seen.string()
                          << "'; done\n";
    fs::permissions(opener, fs::perms::owner_all);
    box.Env().Set("SUITE_OPENER", opener.string());
    const fs::path program = suitetest::BuiltProgram("noticetray");
    ASSERT_TRUE(fs::exists(program)) << program;
    const suitetest::ProgramRun run = suitetest::RunProgram(program, {"https://host/x?a=1;b"});
    ASSERT_TRUE(run.exited) << run.output;
    EXPECT_EQ(run.code, 0) << run.output;
    // The opener is started; give it a moment to write.
    for (int i = 0; i < 100 && !fs::exists(seen); ++i)
        ::usleep(20000);
    std::ifstream in(seen);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[https://host/x?a=1;b]");
}

// bin/noticetray runs on a script like the other programs: the tray starts
// behind its hidden main window, every step is taken, and the end of the
// script (or "close") takes all its windows down with exit code 0; a step
// the program cannot take fails the run.
TEST_F(NoticeTrayTest, ProgramRunsHeadlessOnAScript) {
    struct Case {
        const char* name;
        std::string script;
        int code;
    };
    const Case cases[] = {
        {"no step", "# the splash shows, then the script ends\n", 0},
        {"closed", "close\n", 0},
        {"a command nobody takes", "command 40999\n", 1},
    };
    const fs::path program = suitetest::BuiltProgram("noticetray");
    ASSERT_TRUE(fs::exists(program)) << program;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path script = box.Root() / "tray.txt";
        std::ofstream(script) << c.script;
        const suitetest::ProgramRun run = suitetest::RunProgram(program, {"--script", script.string(), "1"});
        ASSERT_TRUE(run.exited) << run.output;
        EXPECT_EQ(run.code, c.code) << run.output;
    }
}

} // namespace
