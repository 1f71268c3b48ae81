// Printers over a fake print service, the notification area's icons and
// their callback, and volume information over the path mapper.
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/env.h"
#include "win/handle.h"
#include "win/printers.h"
#include "win/shellnotify.h"
#include "win/sync.h"
#include "win/volume.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The print service of the tests: a destination list, or none answering.
class FakePrintService : public platform::PrintService {
public:
    // No value means that no service answers, which differs from a service that answers with an
    // empty vector.
    std::optional<std::vector<platform::PrintDestination>> Destinations() override { return list; }
    bool PrintFile(const std::wstring& destination, const std::string& file, const std::wstring& title,
                   std::wstring&) override {
        jobs.push_back(destination + L"|" + title);
        (void)file;
        return true;
    }
    std::optional<std::vector<platform::PrintDestination>> list;
    std::vector<std::wstring> jobs;
};

class PrintersTest : public ::testing::Test {
protected:
    // The service is a process-wide pointer. The previous one is kept and put back in TearDown,
    // because the fake dies with the fixture and the pointer would dangle.
    void SetUp() override { previous = platform::SetPrintService(&fake); }
    void TearDown() override { platform::SetPrintService(previous); }
    // Each entry gives name, description, location and whether it is the default. The second one
    // is the default and has an empty location.
    void Offices() {
        fake.list = std::vector<platform::PrintDestination>{
            {L"HP_LaserJet_5", L"HP LaserJet 5", L"二楼设计室", false},
            {L"Plotter-A0", L"大幅面绘图仪", L"", true},
        };
    }
    FakePrintService fake;
    platform::PrintService* previous = nullptr;
};

// What EnumPrinters answers, as names, asked the way callers do: once for
// the size, then with a buffer of that size.
std::vector<std::wstring> EnumNames(DWORD flags, DWORD level) {
    // The result is ignored on purpose: this sizing call fails when there is something to list and
    // succeeds when there is nothing.
    DWORD needed = 0, returned = 0;
    EnumPrintersW(flags, nullptr, level, nullptr, 0, &needed, &returned);
    // The extra byte keeps data() a real pointer when needed is 0. The size passed on is still
    // needed itself.
    std::vector<BYTE> buffer(needed + 1);
    EXPECT_TRUE(EnumPrintersW(flags, nullptr, level, buffer.data(), needed, &needed, &returned));
    std::vector<std::wstring> names;
    // Each level has its own record layout, so the cast must match the level asked for. The names
    // are copied into strings because the records point into the buffer, which dies on return.
    for (DWORD i = 0; i < returned; ++i) {
        if (level == 1) names.emplace_back(reinterpret_cast<PRINTER_INFO_1W*>(buffer.data())[i].pName);
        if (level == 2) names.emplace_back(reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())[i].pPrinterName);
        if (level == 4) names.emplace_back(reinterpret_cast<PRINTER_INFO_4W*>(buffer.data())[i].pPrinterName);
    }
    return names;
}

TEST_F(PrintersTest, TheListShowsTheServicesDestinationsAtEveryLevel) {
    Offices();
    const std::vector<std::wstring> both = {L"HP_LaserJet_5", L"Plotter-A0"};
    // The plotter is the default, so the default flag narrows the list to it. The network flag
    // alone matches nothing, as these destinations count as local or connected.
    for (DWORD level : {1u, 2u, 4u}) {
        EXPECT_EQ(EnumNames(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, level), both) << level;
        EXPECT_EQ(EnumNames(PRINTER_ENUM_DEFAULT, level), std::vector<std::wstring>{L"Plotter-A0"}) << level;
        EXPECT_TRUE(EnumNames(PRINTER_ENUM_NETWORK, level).empty()) << level;
    }
    EXPECT_EQ(platform::PrinterNames(), both);

    // The texts of the records, laid out after them in the caller's buffer.
    DWORD needed = 0, returned = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &returned);
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &returned));
    const auto* two = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    EXPECT_STREQ(two[0].pComment, L"HP LaserJet 5");
    EXPECT_STREQ(two[0].pLocation, L"二楼设计室");
    // The attribute follows the default flag set in Offices(): present on the plotter at index 1,
    // absent on the laser printer at index 0.
    EXPECT_EQ(two[1].Attributes & PRINTER_ATTRIBUTE_DEFAULT, PRINTER_ATTRIBUTE_DEFAULT);
    EXPECT_EQ(two[0].Attributes & PRINTER_ATTRIBUTE_DEFAULT, 0u);
    // Levels differ in record size and texts, so the size is asked again. The buffer is then
    // overwritten, which is why the checks through the level 2 pointer had to come first.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, nullptr, 0, &needed, &returned);
    buffer.assign(needed, 0);
    ASSERT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 1, buffer.data(), needed, &needed, &returned));
    // At level 1 the description is name, description and location joined by commas.
    EXPECT_STREQ(reinterpret_cast<const PRINTER_INFO_1W*>(buffer.data())[0].pDescription,
                 L"HP_LaserJet_5,HP LaserJet 5,二楼设计室");
}

TEST_F(PrintersTest, EnumPrintersRefusesASmallBufferAndAnUnknownLevel) {
    Offices();
    // The count starts at 7 so that the 0 expected later proves the failing call wrote it.
    DWORD needed = 0, returned = 7;
    std::vector<BYTE> small(8);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, small.data(), 8, &needed, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // The size covers the two records and also the texts behind them, so it must exceed the
    // records alone.
    EXPECT_GT(needed, 2 * sizeof(PRINTER_INFO_4W));
    EXPECT_EQ(returned, 0u);
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 3, nullptr, 0, &needed, &returned));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_LEVEL));
    // Without a place for the needed size the call is refused, even at a valid level.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, nullptr, &returned));
}

TEST_F(PrintersTest, WithNoServiceTheListIsEmptyAndNoPrinterOpens) {
    fake.list.reset();
    // Both start at 99, so the zeros below must have been written. An absent service counts as
    // success with nothing to list, not as an error.
    DWORD needed = 99, returned = 99;
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed,
                              &returned));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(returned, 0u);
    EXPECT_TRUE(platform::PrinterNames().empty());
    // Starts as a non-null value to show that a failed open clears the caller's handle.
    HANDLE h = reinterpret_cast<HANDLE>(1);
    wchar_t name[] = L"HP_LaserJet_5";
    EXPECT_FALSE(OpenPrinterW(name, &h, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
    EXPECT_EQ(h, nullptr);
}

TEST_F(PrintersTest, OpenPrinterTakesAListedNameInAnyCaseAndClosePrinterOnlyItsHandles) {
    Offices();
    const std::size_t open = platform::OpenHandleCount();
    // Case is ignored, but the whole name must match: "plotter-a0" opens, while the prefix
    // "Plotter" and the empty name do not.
    struct Row {
        const wchar_t* name;
        bool opens;
    };
    for (const Row& row :
         {Row{L"HP_LaserJet_5", true}, Row{L"plotter-a0", true}, Row{L"Plotter", false}, Row{L"", false}}) {
        // OpenPrinterW takes a writable name, so the literal is copied into a string first.
        std::wstring name = row.name;
        HANDLE h = nullptr;
        EXPECT_EQ(OpenPrinterW(name.data(), &h, nullptr) != FALSE, row.opens) << platform::WideToUtf8(name);
        if (row.opens) {
            EXPECT_TRUE(ClosePrinter(h));
        }
    }
    // The count is back where it began, so each opened printer was released and the failed opens
    // left no handle behind.
    EXPECT_EQ(platform::OpenHandleCount(), open);
    // The answer is spelled as the service lists it, not as the caller typed it.
    EXPECT_EQ(platform::FindPrinter(L"PLOTTER-A0"), std::optional<std::wstring>(L"Plotter-A0"));

    // An event is a live handle of another kind. ClosePrinter must refuse it, and the test closes
    // it with the matching call.
    HANDLE other = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(ClosePrinter(other));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(other);
    EXPECT_FALSE(OpenPrinterW(nullptr, nullptr, nullptr));
}

// ---------------------------------------------------------------------------
// The notification area.

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The handler captures the fixture, so the window must be destroyed before the fixture
        // goes. It records just mouse moves and messages from WM_USER up, which keeps the messages
        // of creating the window out of the counts.
        window = platform::CreateWindowHandle(L"TrayOwner", L"", nullptr,
                                              [this](HWND h, UINT msg, WPARAM w, LPARAM l) -> LRESULT {
                                                  if (msg >= WM_USER || msg == WM_MOUSEMOVE)
                                                      heard.push_back({msg, w, l});
                                                  return DefWindowProcW(h, msg, w, l);
                                              });
    }
    void TearDown() override {
        // Icons outlive a test unless cleared, and would spoil the next test's count. They go
        // first, while the window they belong to still exists.
        platform::ClearTrayIcons();
        DestroyWindow(window);
    }
    // Every field is filled whatever the flags say, so a test can show that a field whose flag is
    // missing gets ignored.
    NOTIFYICONDATAW Record(UINT flags, const wchar_t* tip = L"") {
        NOTIFYICONDATAW d{};
        d.cbSize = sizeof(d);
        d.hWnd = window;
        d.uID = 7;
        d.uFlags = flags;
        d.uCallbackMessage = WM_USER + 20;
        // A made-up handle: these tests compare its value and do not draw it.
        d.hIcon = reinterpret_cast<HICON>(0x40);
        // The record starts zeroed and at most 127 characters are copied, so a long tip still ends
        // in a null.
        std::wcsncpy(d.szTip, tip, 127);
        return d;
    }
    struct Heard {
        UINT msg;
        WPARAM w;
        LPARAM l;
        bool operator==(const Heard&) const = default;
    };
    HWND window = nullptr;
    std::vector<Heard> heard;
};

TEST_F(TrayTest, AddModifyDeleteKeepTheIconAndAClickReachesTheCallback) {
    NOTIFYICONDATAW d = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP, L"提示");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &d)); // the same window and id twice
    ASSERT_EQ(platform::TrayIcons().size(), 1u);
    EXPECT_EQ(platform::TrayIcons()[0].tip, L"提示");
    EXPECT_EQ(platform::TrayIcons()[0].icon, reinterpret_cast<HICON>(0x40));

    // The callback has run by the time this returns, since no message loop runs here. The icon's
    // id comes as wParam and the mouse message as lParam.
    ASSERT_TRUE(platform::ClickTrayIcon(window, 7, WM_RBUTTONUP));
    EXPECT_EQ(heard, (std::vector<Heard>{{WM_USER + 20, 7, WM_RBUTTONUP}}));

    // Modify changes only the parts named: the balloon, then the tip.
    NOTIFYICONDATAW m = Record(NIF_INFO);
    std::wcscpy(m.szInfo, L"新的服务通知");
    std::wcscpy(m.szInfoTitle, L"Tarvel产品服务");
    m.dwInfoFlags = NIIF_INFO;
    // NIF_MESSAGE is not set, so this zero must not replace the stored callback message, which is
    // checked below as WM_USER + 20.
    m.uCallbackMessage = 0;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &m));
    std::optional<platform::TrayIcon> icon = platform::FindTrayIcon(window, 7);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->balloon, L"新的服务通知");
    EXPECT_EQ(icon->balloonTitle, L"Tarvel产品服务");
    EXPECT_EQ(icon->balloonFlags, NIIF_INFO);
    EXPECT_EQ(icon->tip, L"提示");
    EXPECT_EQ(icon->callbackMessage, WM_USER + 20);
    // With NIF_INFO set, an empty text is a change too: it takes the balloon away.
    m.szInfo[0] = 0;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &m));
    EXPECT_EQ(platform::FindTrayIcon(window, 7)->balloon, L"");

    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &d));
    EXPECT_TRUE(platform::TrayIcons().empty());
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &d));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &d));
    EXPECT_FALSE(platform::ClickTrayIcon(window, 7, WM_RBUTTONUP));
    // Still the one message from the first click: clicking a deleted icon sends nothing.
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(TrayTest, TheFirstFormOfTheRecordAndTheMouseMoveCallback) {
    // The record of the first form: a 64-character tip; the mouse message
    // comes as the x coordinate of a mouse move.
    NOTIFYICONDATAW d = Record(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // The size tells which form the record has. Here it limits the tip to 64 characters, so the
    // 100 copied in below are cut to 64.
    d.cbSize = NOTIFYICONDATAW_V1_SIZE;
    d.uCallbackMessage = WM_MOUSEMOVE;
    std::wstring longTip(100, L'x');
    std::wcsncpy(d.szTip, longTip.c_str(), 127);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    EXPECT_EQ(platform::FindTrayIcon(window, 7)->tip, std::wstring(64, L'x'));
    ASSERT_TRUE(platform::ClickTrayIcon(window, 7, WM_RBUTTONUP));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].msg, WM_MOUSEMOVE);
    // 517 is 0x0205, WM_RBUTTONUP. A handler for WM_MOUSEMOVE would read this low word as x.
    EXPECT_EQ(LOWORD(heard[0].l), 517);
    // The first form ends before the version field, so there is no version to set.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_SETVERSION, &d));

    // One byte less than the smallest form is refused. The id is changed to 8 so that the refusal
    // cannot come from the duplicate check on 7.
    NOTIFYICONDATAW tooSmall = d;
    tooSmall.cbSize = NOTIFYICONDATAW_V1_SIZE - 1;
    tooSmall.uID = 8;
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &tooSmall));
    NOTIFYICONDATAW noWindow = Record(NIF_TIP);
    // This value names no window. An icon needs a living owner, so it is not added.
    noWindow.hWnd = reinterpret_cast<HWND>(0x7FFFFFF0);
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &noWindow));
    EXPECT_EQ(platform::TrayIcons().size(), 1u);
}

TEST_F(TrayTest, VersionFourCarriesTheIdInTheHighWordAndNoCallbackHearsNothing) {
    NOTIFYICONDATAW d = Record(NIF_MESSAGE);
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &d));
    // The version is set on an icon already in the area, so NIM_ADD has to come first.
    d.uVersion = NOTIFYICON_VERSION_4;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_SETVERSION, &d));
    ASSERT_TRUE(platform::ClickTrayIcon(window, 7, WM_LBUTTONUP));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(LOWORD(heard[0].l), WM_LBUTTONUP);
    // From version 4 on, lParam is split: the event sits in the low word and the icon's id, 7, in
    // the high word.
    EXPECT_EQ(HIWORD(heard[0].l), 7);

    // Record() fills in a callback message, but without NIF_MESSAGE it is not taken, so the click
    // reports failure and the window hears nothing.
    NOTIFYICONDATAW silent = Record(NIF_TIP, L"quiet");
    silent.uID = 9;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &silent));
    EXPECT_FALSE(platform::ClickTrayIcon(window, 9, WM_LBUTTONUP));
    EXPECT_EQ(heard.size(), 1u);
}

// ---------------------------------------------------------------------------
// Volumes.

class VolumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so the pattern must be a writable array and
        // not a literal.
        char pattern[] = "/tmp/volume_test_XXXXXX";
        dir = ::mkdtemp(pattern);
        // Just the folder for C is made. Drive Q is mapped to a folder that does not exist, for
        // the path-not-found case.
        fs::create_directories(dir + "/c/Program Files");
        ::setenv("SUITE_DRIVE_C", (dir + "/c").c_str(), 1);
        ::setenv("SUITE_DRIVE_Q", (dir + "/q").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("SUITE_DRIVE_C");
        ::unsetenv("SUITE_DRIVE_Q");
        fs::remove_all(dir);
    }
    std::string dir;
};

TEST_F(VolumeTest, TheSerialIsTheFileSystemsIdAndStaysTheSame) {
    // The two serials start out different, so they can be equal only if at least one was written.
    DWORD serial = 0, again = 1, longest = 0, flags = 0;
    wchar_t name[32] = L"x", type[32] = L"";
    ASSERT_TRUE(GetVolumeInformationW(L"c:\\", name, 32, &serial, &longest, &flags, type, 32));
    // A lower-case letter, an upper-case letter and either slash name the same root. Outputs the
    // caller does not want may be null with size 0.
    ASSERT_TRUE(GetVolumeInformationW(L"C:/", nullptr, 0, &again, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(serial, again);
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(dir.c_str(), &vfs), 0);
    const unsigned long long id = vfs.f_fsid;
    if (id != 0) {
        // The 64-bit id is folded by XOR of its halves: 0x0000000100000002 gives 1 ^ 2 = 3. A file
        // system may report an id of 0; then the formula is not checked, but the serial must still
        // not be 0.
        EXPECT_EQ(serial, static_cast<DWORD>(id ^ (id >> 32)));
    }
    EXPECT_NE(serial, 0u);
    EXPECT_STREQ(name, L"");
    // The type's text depends on the machine running the test, so it need only be non-empty.
    EXPECT_NE(type[0], 0);
    EXPECT_EQ(longest, static_cast<DWORD>(vfs.f_namemax));
    EXPECT_EQ(flags & (FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK),
              FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK);
    // Names are reported as keeping their case, while searches are not reported as case-sensitive.
    EXPECT_EQ(flags & FILE_CASE_SENSITIVE_SEARCH, 0u);
}

TEST_F(VolumeTest, OnlyAnExistingRootWithItsBackslashIsAsked) {
    struct Row {
        const wchar_t* root;
        LONG error;
    };
    // A missing final backslash or an empty text is an invalid name, a folder with its backslash
    // is not a root, and a mapped drive whose folder is absent is a path not found.
    for (const Row& row : {Row{L"c:", ERROR_INVALID_NAME}, Row{L"c:\\Program Files\\", ERROR_DIR_NOT_ROOT},
                           Row{L"c:\\Program Files", ERROR_INVALID_NAME}, Row{L"q:\\", ERROR_PATH_NOT_FOUND},
                           Row{L"", ERROR_INVALID_NAME}}) {
        // Starts at 5 to show that a refused call leaves the output untouched.
        DWORD serial = 5;
        EXPECT_FALSE(GetVolumeInformationW(row.root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0))
            << platform::WideToUtf8(row.root);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(row.error)) << platform::WideToUtf8(row.root);
        EXPECT_EQ(serial, 5u);
    }
    // One character has room for the terminator alone, so the non-empty type name cannot fit.
    wchar_t tiny[1];
    EXPECT_FALSE(GetVolumeInformationW(L"c:\\", nullptr, 0, nullptr, nullptr, nullptr, tiny, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

} // namespace
