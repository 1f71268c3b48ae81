// INI profile functions: reading rules, buffer rules, writes and encodings.
#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "win/handle.h"
#include "win/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/profile_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The Windows form of a file in the test folder.
    std::wstring File(const std::wstring& name) const { return platform::UnmapPath(m_dir) + L"\\" + name; }

    void WriteRaw(const std::string& nativeName, const std::string& bytes) const {
        std::ofstream(m_dir + "/" + nativeName, std::ios::binary) << bytes;
    }
    std::string ReadRaw(const std::string& nativeName) const {
        std::ifstream in(m_dir + "/" + nativeName, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Writes `text` in the ANSI code page with CR LF line ends.
    void WriteIni(const std::string& nativeName, const std::wstring& text) const {
        std::wstring crlf;
        for (wchar_t c : text) {
            if (c == L'\n') crlf += L'\r';
            crlf += c;
        }
        WriteRaw(nativeName, platform::WideToAnsi(crlf));
    }

    std::string m_dir;
};

std::wstring Get(const std::wstring& file, const wchar_t* section, const wchar_t* key,
                 const wchar_t* def = L"") {
    wchar_t buffer[512];
    GetPrivateProfileString(section, key, def, buffer, 512, file.c_str());
    return buffer;
}

// A zero-separated list as a vector.
std::vector<std::wstring> Split(const wchar_t* list) {
    std::vector<std::wstring> out;
    for (const wchar_t* p = list; *p; p += std::wcslen(p) + 1)
        out.emplace_back(p);
    return out;
}

const wchar_t* const kSample = L"; settings of the road suite\n"
                               L"[General]\n"
                               L"Name = Road One  \n"
                               L"name=second\n"
                               L"Quoted=\"  spaced  \"\n"
                               L"Single='x'\n"
                               L"Empty=\n"
                               L"; a comment inside\n"
                               L"Chinese=道路设计\n"
                               L"[general]\n"
                               L"Name=duplicate section\n"
                               L"[ Other ]\n"
                               L"Key=1\n"
                               L"NoValue\n"
                               L"Count=  -12\n";

TEST_F(ProfileTest, ReadsValuesWithThePlatformRules) {
    WriteIni("sample.ini", kSample);
    std::wstring file = File(L"sample.ini");
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* def;
        DWORD size;
        const wchar_t* expected;
        DWORD result;
    };
    const Case cases[] = {
        {L"General", L"Name", L"", 64, L"Road One", 8},      // trimmed; first of two equal keys
        {L"GENERAL", L"NAME", L"", 64, L"Road One", 8},      // names without regard to case
        {L" general ", L" name ", L"", 64, L"Road One", 8},  // blanks around names do not count
        {L"General", L"Quoted", L"", 64, L"  spaced  ", 10}, // quotes removed, inner blanks kept
        {L"General", L"Single", L"", 64, L"x", 1},           // single quotes too
        {L"General", L"Empty", L"dflt", 64, L"", 0},         // an empty value is not missing
        {L"General", L"Chinese", L"", 64, L"道路设计", 4},   // ANSI (GBK) text
        {L"General", L"Missing", L"def  ", 64, L"def", 3},   // default without trailing blanks
        {L"Nowhere", L"Name", L"d", 64, L"d", 1},            // missing section
        {L"Other", L"Key", nullptr, 64, L"1", 1},            // "[ Other ]" is "Other"
        {L"General", L"Name", L"", 5, L"Road", 4},           // cut to nSize-1, result nSize-1
        {L"General", L"Name", L"", 1, L"", 0},
        {L"General", L"; settings of the road suite", L"none", 64, L"none", 4}, // comments are not keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "section " << (c.section ? c.section : L"(null)") << " key "
                                        << (c.key ? c.key : L"(null)") << " size " << c.size);
        wchar_t buffer[64];
        std::wmemset(buffer, L'#', 64);
        DWORD got = GetPrivateProfileString(c.section, c.key, c.def, buffer, c.size, file.c_str());
        EXPECT_EQ(got, c.result);
        EXPECT_EQ(std::wstring(buffer), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Key", 5, file.c_str()), 1u);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(L"Other", L"Count", 5, file.c_str())), -12);
    EXPECT_EQ(GetPrivateProfileInt(L"Other", L"Absent", 7, file.c_str()), 7u);
    EXPECT_EQ(GetPrivateProfileInt(L"General", L"Name", 7, file.c_str()), 0u); // not a number
    EXPECT_EQ(GetPrivateProfileInt(L"General", L"Empty", 7, file.c_str()), 7u);
}

TEST_F(ProfileTest, ListsSectionsKeysAndLinesWithTruncationRules) {
    WriteIni("sample.ini", kSample);
    std::wstring file = File(L"sample.ini");
    wchar_t buffer[256];

    DWORD n = GetPrivateProfileSectionNames(buffer, 256, file.c_str());
    EXPECT_EQ(n, 22u); // "General\0general\0Other\0" without the final zero
    EXPECT_EQ(Split(buffer), (std::vector<std::wstring>{L"General", L"general", L"Other"}));
    EXPECT_EQ(buffer[22], 0);

    n = GetPrivateProfileString(L"general", nullptr, L"", buffer, 256, file.c_str());
    EXPECT_EQ(Split(buffer),
              (std::vector<std::wstring>{L"Name", L"name", L"Quoted", L"Single", L"Empty", L"Chinese"}));

    n = GetPrivateProfileSection(L"Other", buffer, 256, file.c_str());
    EXPECT_EQ(Split(buffer), (std::vector<std::wstring>{L"Key=1", L"NoValue", L"Count=-12"}));
    EXPECT_EQ(n, 24u);

    // A list that does not fit: the last name cut, two zeros, result nSize-2.
    std::wmemset(buffer, L'#', 256);
    n = GetPrivateProfileSectionNames(buffer, 12, file.c_str());
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(std::wstring(buffer), L"General");
    EXPECT_EQ(std::wstring(buffer + 8), L"ge");
    EXPECT_EQ(buffer[10], 0);
    EXPECT_EQ(buffer[11], 0);
    EXPECT_EQ(buffer[12], L'#');

    // Missing file or section: an empty list.
    std::wmemset(buffer, L'#', 256);
    EXPECT_EQ(GetPrivateProfileSectionNames(buffer, 256, File(L"absent.ini").c_str()), 0u);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(GetPrivateProfileString(L"Absent", nullptr, L"", buffer, 256, file.c_str()), 0u);
    EXPECT_EQ(buffer[0], 0);
}

// An empty name would end a zero-separated list early: "[" and "[]" (a
// section of no name) and "=x" (a key of none) are left out, the names after
// them listed. A zero in a line ends what it says, as names, values and lines
// are texts that end at one: "[a\0…" is section "a", "K2=b \0…" has the value
// "b".
TEST_F(ProfileTest, AnEmptyNameDoesNotEndTheList) {
    const wchar_t text[] = L"[\na=1\n[]\n[a\0\0b]\n[Roads]\n=x\nk\0\0y=2\nK1=D:\\K1.bgs\nK2=b \0\0c\n";
    WriteIni("empty.ini", std::wstring(text, sizeof text / sizeof text[0] - 1));
    const std::wstring file = File(L"empty.ini");
    wchar_t buffer[256];
    GetPrivateProfileSectionNames(buffer, 256, file.c_str());
    EXPECT_EQ(Split(buffer), (std::vector<std::wstring>{L"a", L"Roads"}));
    GetPrivateProfileString(L"Roads", nullptr, L"", buffer, 256, file.c_str());
    EXPECT_EQ(Split(buffer), (std::vector<std::wstring>{L"k", L"K1", L"K2"}));
    GetPrivateProfileSection(L"Roads", buffer, 256, file.c_str());
    EXPECT_EQ(Split(buffer), (std::vector<std::wstring>{L"=x", L"k", L"K1=D:\\K1.bgs", L"K2=b"}));
    GetPrivateProfileString(L"Roads", L"K2", L"", buffer, 256, file.c_str());
    EXPECT_EQ(std::wstring(buffer), L"b");
    GetPrivateProfileString(L"", L"a", L"", buffer, 256, file.c_str());
    EXPECT_EQ(std::wstring(buffer), L"1");
}

TEST_F(ProfileTest, WritesKeepEverythingElseAndDeleteBySection) {
    WriteIni("sample.ini", kSample);
    std::wstring file = File(L"sample.ini");

    EXPECT_TRUE(WritePrivateProfileString(L"GENERAL", L"NAME", L"新名称", file.c_str()));
    EXPECT_EQ(Get(file, L"General", L"Name"), L"新名称");
    EXPECT_TRUE(WritePrivateProfileString(L"General", L"Added", L"1", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"New", L"K", L"v", file.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(L"General", L"Single", nullptr, file.c_str())); // delete a key
    EXPECT_TRUE(WritePrivateProfileString(L"Other", nullptr, nullptr, file.c_str()));     // delete a section
    EXPECT_TRUE(WritePrivateProfileString(L"Missing", L"Key", nullptr, file.c_str()));    // nothing to delete
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));      // flush

    std::wstring expected = L"; settings of the road suite\r\n"
                            L"[General]\r\n"
                            L"Name=新名称\r\n" // the key keeps its place and spelling
                            L"name=second\r\n"
                            L"Quoted=\"  spaced  \"\r\n"
                            L"Empty=\r\n"
                            L"; a comment inside\r\n"
                            L"Chinese=道路设计\r\n"
                            L"Added=1\r\n" // after the last key of the section
                            L"[general]\r\n"
                            L"Name=duplicate section\r\n"
                            L"[New]\r\n"
                            L"K=v\r\n";
    EXPECT_EQ(ReadRaw("sample.ini"), platform::WideToAnsi(expected));
    EXPECT_EQ(Get(file, L"Other", L"Key", L"gone"), L"gone");
    // Nothing but the file itself is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 1);
}

TEST_F(ProfileTest, MissingFileIsCreatedOnWriteButNotItsFolder) {
    std::wstring file = File(L"Created.ini");
    EXPECT_EQ(Get(file, L"S", L"K", L"none"), L"none");
    EXPECT_FALSE(fs::exists(m_dir + "/Created.ini"));
    EXPECT_TRUE(WritePrivateProfileString(L"S", L"K", L"V", file.c_str()));
    EXPECT_EQ(ReadRaw("Created.ini"), "[S]\r\nK=V\r\n");
    EXPECT_FALSE(WritePrivateProfileString(L"S", L"K", L"V", File(L"no\\such\\folder.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(ProfileTest, GbkValuesRoundTripAndUtf16FilesStayUtf16) {
    std::wstring file = File(L"gbk.ini");
    ASSERT_TRUE(WritePrivateProfileString(L"道路", L"名称", L"城市道路设计", file.c_str()));
    EXPECT_EQ(ReadRaw("gbk.ini"), platform::WideToAnsi(L"[道路]\r\n名称=城市道路设计\r\n"));
    EXPECT_EQ(ReadRaw("gbk.ini").size(), 27u); // two bytes a Chinese character
    EXPECT_EQ(Get(file, L"道路", L"名称"), L"城市道路设计");

    WriteRaw("wide.ini", "\xFF\xFE" + platform::WideToUtf16LE(L"[S]\r\nK=中文\r\n"));
    std::wstring wide = File(L"wide.ini");
    EXPECT_EQ(Get(wide, L"s", L"k"), L"中文");
    ASSERT_TRUE(WritePrivateProfileString(L"S", L"K2", L"二", wide.c_str()));
    EXPECT_EQ(ReadRaw("wide.ini"), "\xFF\xFE" + platform::WideToUtf16LE(L"[S]\r\nK=中文\r\nK2=二\r\n"));
}

TEST_F(ProfileTest, FileNamesGoThroughThePathMapper) {
    WriteIni("Settings.INI", L"[A]\nb=c\n");
    std::wstring upper = platform::UnmapPath(m_dir) + L"/SETTINGS.ini";
    EXPECT_EQ(Get(upper, L"a", L"B"), L"c");
    ASSERT_TRUE(WritePrivateProfileString(L"A", L"b", L"d", upper.c_str()));
    EXPECT_EQ(ReadRaw("Settings.INI"), "[A]\r\nb=d\r\n"); // the existing file, not a second one
}

TEST_F(ProfileTest, BareFileNamesLiveInTheWindowsFolder) {
    ::setenv("SUITE_WINDOWS_DIR", m_dir.c_str(), 1);
    EXPECT_TRUE(WriteProfileString(L"Desktop", L"Wallpaper", L"none"));
    EXPECT_TRUE(WritePrivateProfileString(L"Menu", L"Saved", L"1", L"ACADMenu.INI"));
    EXPECT_EQ(ReadRaw("win.ini"), "[Desktop]\r\nWallpaper=none\r\n");
    EXPECT_EQ(GetPrivateProfileInt(L"menu", L"saved", 0, L"acadmenu.ini"), 1u);
    wchar_t folder[MAX_PATH];
    ASSERT_GT(GetWindowsDirectory(folder, MAX_PATH), 0u);
    EXPECT_EQ(platform::MapPath(folder), m_dir);
    ::unsetenv("SUITE_WINDOWS_DIR");
}

TEST_F(ProfileTest, SectionWriteReplacesTheKeys) {
    WriteIni("s.ini", L"[A]\nx=1\ny=2\n[B]\nz=3\n");
    std::wstring file = File(L"s.ini");
    ASSERT_TRUE(WritePrivateProfileSection(L"a", L"p=1\0q=2\0", file.c_str()));
    EXPECT_EQ(ReadRaw("s.ini"), "[A]\r\np=1\r\nq=2\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(WritePrivateProfileSection(L"B", nullptr, file.c_str()));
    EXPECT_EQ(ReadRaw("s.ini"), "[A]\r\np=1\r\nq=2\r\n");
}

TEST_F(ProfileTest, ChangesByAnotherWriterAreSeen) {
    std::wstring file = File(L"c.ini");
    WriteIni("c.ini", L"[A]\nk=1\n");
    EXPECT_EQ(Get(file, L"A", L"k"), L"1");
    WriteIni("c.ini", L"[A]\nk=22\n"); // another program rewrites it
    EXPECT_EQ(Get(file, L"A", L"k"), L"22");
}

} // namespace

namespace {

// The installation's settings file (its two sections of the failing run,
// road/roadcore/data/Sys/kvvrcfg.ini) in every line end it meets: each form
// reads the same settings, and a write changes the setting's line in place,
// every other byte (the line ends too) kept, and adds a new key before the
// next section in the file's own line end.
TEST_F(ProfileTest, FilesOfAnyLineEndReadTheirSettingsAndAWriteKeepsTheirLineEnds) {
    const std::vector<std::wstring> lines = {L";; 道路设计主配置文件的系统副本", L"[桩号标注设置]",
                                             L"基本参数=1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3", L"[平面绘制桥涵]",
                                             L"L取值方式=0", L"长度L=10", L"宽度W=1"};
    auto joined = [&lines](const std::wstring& end, bool last) {
        std::wstring text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 < lines.size() || last ? end : L"");
        return text;
    };
    const struct {
        const char* name;
        std::wstring text;
        std::wstring end; // the end a new line takes
    } forms[] = {
        {"CR LF", joined(L"\r\n", true), L"\r\n"},
        {"LF", joined(L"\n", true), L"\n"},
        {"a CR alone (faults14/kvvrcfg-lone-cr.ini)", joined(L"\r", true), L"\r"},
        {"a CR alone, no final line end", joined(L"\r", false), L"\r"},
        {"CR LF with tabs around the values", joined(L"\r\n", true), L"\r\n"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        std::wstring text = form.text;
        if (std::string(form.name).find("tabs") != std::string::npos)
            text.replace(text.find(L"长度L=10"), 6, L"长度L=\t10\t");
        const std::string bytes = platform::WideToAnsi(text);
        WriteRaw("kvvrcfg.ini", bytes);
        const std::wstring file = File(L"kvvrcfg.ini");
        EXPECT_EQ(Get(file, L"平面绘制桥涵", L"长度L", L"none"), L"10");
        EXPECT_EQ(Get(file, L"平面绘制桥涵", L"宽度W", L"none"), L"1");
        EXPECT_EQ(Get(file, L"桩号标注设置", L"基本参数", L"none"), L"1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3");
        wchar_t names[256] = {};
        GetPrivateProfileSectionNames(names, 256, file.c_str());
        EXPECT_EQ(Split(names), (std::vector<std::wstring>{L"桩号标注设置", L"平面绘制桥涵"}));

        ASSERT_TRUE(WritePrivateProfileString(L"平面绘制桥涵", L"宽度W", L"2", file.c_str()));
        std::string expected = bytes;
        const std::string was = platform::WideToAnsi(L"宽度W=1");
        expected.replace(expected.find(was), was.size(), platform::WideToAnsi(L"宽度W=2"));
        // A file without a final line end gets the file's own.
        if (expected.substr(expected.size() - form.end.size()) != platform::WideToAnsi(form.end))
            expected += platform::WideToAnsi(form.end);
        EXPECT_EQ(ReadRaw("kvvrcfg.ini"), expected);
        ASSERT_TRUE(WritePrivateProfileString(L"桩号标注设置", L"新项", L"1", file.c_str()));
        const std::string basic = platform::WideToAnsi(L"基本参数=1000 50 1 0 1 1 1 1 K 0 0 0 0 0 1 3" + form.end);
        expected.insert(expected.find(basic) + basic.size(), platform::WideToAnsi(L"新项=1" + form.end));
        EXPECT_EQ(ReadRaw("kvvrcfg.ini"), expected);
        EXPECT_EQ(Get(file, L"平面绘制桥涵", L"宽度W", L"none"), L"2");
    }
}

} // namespace
