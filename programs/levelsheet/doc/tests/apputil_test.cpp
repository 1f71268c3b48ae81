#include "levelsheet/doc/apputil.h"

#include "base/resources.h"
#include "testkit/sandbox.h"
#include "win/debugout.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// The test program's own version resource, as a program's build makes it.
const platform::ResourceRegistration kVersion({
    .binaries = {{.type = RT_VERSION,
                  .name = 1,
                  .bytes = platform::VersionResourceBytes({.fileVersion = {1, 0, 0, 22},
                                                           .productVersion = {1, 0, 0, 22},
                                                           .strings = {{L"FileVersion", L"1, 0, 0, 22"},
                                                                       {L"ProductName", L"横断面数据编辑器"}}})}},
});

TEST(LevelsheetVersion, ReadsTheStoredStrings) {
    CAppVersion version;
    ASSERT_EQ(version.Read(), 1);
    EXPECT_EQ(std::wstring(version.GetFileVersion().GetString()), L"1, 0, 0, 22");
    EXPECT_EQ(std::wstring(version.m_strFullVersion.GetString()), L"1.0.0.22");
    EXPECT_EQ(std::wstring(version.m_strProductName.GetString()), L"横断面数据编辑器");
    EXPECT_EQ(std::wstring(version.m_strTypeText.GetString()), L"Application");
    EXPECT_EQ(std::wstring(version.m_strOSText.GetString()), L"Win32 API on Windows NT");
    EXPECT_TRUE(version.m_strCompanyName.IsEmpty());
    EXPECT_EQ(version.ReadFileTimes(), 1);
}

TEST(LevelsheetVersion, TypeAndOSTexts) {
    struct Case {
        DWORD type, subtype;
        const wchar_t* text;
    } types[] = {
        {0, 0, L"Unknown type"},  {2, 0, L"Dynamic link library"}, {3, 9, L"Sound driver"},
        {4, 3, L"Truetype font"}, {7, 0, L"Static link library"},  {3, 10, L"kept"},
        {6, 0, L"kept"},
    };
    for (const Case& c : types) {
        CString text = L"kept";
        levelsheet::FileTypeText(c.type, c.subtype, text);
        EXPECT_EQ(std::wstring(text.GetString()), c.text) << c.type << " " << c.subtype;
    }
    struct OsCase {
        DWORD os;
        const wchar_t* text;
    } systems[] = {{0, L"Unknown OS"}, {0x10001, L"16-bit windows running on MS-DOS"}, {0x40000, L"Windows NT"},
                   {0x50000, L"kept"}};
    for (const OsCase& c : systems) {
        CString text = L"kept";
        levelsheet::FileOSText(c.os, text);
        EXPECT_EQ(std::wstring(text.GetString()), c.text) << c.os;
    }
}

TEST(LevelsheetClipboard, TextGoesAndComesBackWhole) {
    suitetest::Sandbox sandbox;
    const CString text = L"501200\t105.3\r\n左侧\t-5\t104.8";
    ASSERT_EQ(CopyTextToClipboard(text, nullptr), 1);
    int size = 0;
    ASSERT_EQ(GetClipboardTextSize(size, nullptr), 1);
    ASSERT_GE(size, text.GetLength() + 1);
    std::wstring buffer(static_cast<size_t>(size) + 1, L'x');
    ASSERT_EQ(PasteTextFromClipboard(buffer.data(), size + 1, nullptr), 1);
    EXPECT_EQ(std::wstring(buffer.c_str()), std::wstring(text.GetString()));
    // A small buffer gets what fits, terminated.
    wchar_t small[4] = {};
    ASSERT_EQ(PasteTextFromClipboard(small, 4, nullptr), 1);
    EXPECT_EQ(std::wstring(small), L"501");
}

TEST(LevelsheetTrace, LinesOfTwoThreadsStayWhole) {
    platform::ClearDebugOutputLog();
    auto write = [](const wchar_t* who) {
        for (int i = 0; i < 200; ++i)
            TraceOut(L"%ls 第%d行\n", who, i);
    };
    std::thread a(write, L"甲");
    std::thread b(write, L"乙");
    a.join();
    b.join();
    const auto lines = platform::DebugOutputLog();
    ASSERT_EQ(lines.size(), 400u);
    for (const std::wstring& line : lines) {
        ASSERT_TRUE(line.rfind(L"甲 第", 0) == 0 || line.rfind(L"乙 第", 0) == 0) << CStringA(line.c_str()).GetString();
        EXPECT_EQ(line.back(), L'\n');
    }
}

} // namespace
