// LISP functions of files, folders and settings files.
#include "drafting_test.h"

#include "drafting/settings.h"

#include "commonkit/inisetting.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using draftingtest::DraftingTest;
using draftingtest::WriteText;

namespace {

// Runs the LISP functions for settings files, for finding, making and deleting files and folders,
// and for the section-name map, each through Eval with its printed answer compared. The cases
// write their input files first and then change them step by step, so many answers depend on the
// calls above them. The user settings path and the section-name map are kept between calls, and
// KV::UserINI reads the same settings as the LISP functions. The last case compares file contents
// byte for byte.
class LispFilesTest : public DraftingTest {};

TEST_F(LispFilesTest, SettingItemsWithTheDefaultSection) {
    // The key A stands in both sections with different values, so the answer tells which section
    // was read: 1 when the section is left out or empty, 2 for Other.
    WriteText(L"T:\\data\\user.ini", L"[Setting]\r\nA=1\r\n[Other]\r\nA=2\r\n");
    EXPECT_EQ(Eval(LR"((kv_setuserini "T:\\data\\user.ini"))"), L"T");
    struct Case {
        const wchar_t* expr;
        const wchar_t* printed;
    } cases[] = {
        {LR"((kv_getuseriniitem "A"))", LR"("1")"},         {LR"((kv_getuseriniitem "A" ""))", LR"("1")"},
        {LR"((kv_getuseriniitem "A" "Other"))", LR"("2")"}, {LR"((kv_getuseriniitem "Missing"))", LR"("")"},
        {LR"((kv_setuseriniitem "B" "3"))", L"T"},          {LR"((kv_getuseriniitem "B"))", LR"("3")"},
        {LR"((kv_setuseriniitem "" "3"))", L"nil"},         {LR"((kv_getuseriniitem "A" 1))", L"nil"},
    };
    // The order matters: B is written by one row and read by the next.
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
    // What LISP wrote is visible to C++ callers through the shared settings object.
    EXPECT_EQ(KV::UserINI().GetSetting(L"B", L"", L"Setting"), L"3");
}

TEST_F(LispFilesTest, SettingAMissingFileKeepsThePath) {
    // Kept for the comparison below: a refused file must not replace the path in use.
    CString before = KV::UserINI().GetFilePath();
    EXPECT_EQ(Eval(LR"((kv_setuserini "T:\\nowhere.ini"))"), L"nil");
    EXPECT_NE(Printed().find(L"注意： 在系统初始化时已为："), std::wstring::npos);
    EXPECT_EQ(KV::UserINI().GetFilePath(), before);
}

TEST_F(LispFilesTest, FilesAndFolders) {
    WriteText(L"T:\\data\\x1.txt", L"a");
    WriteText(L"T:\\data\\x2.txt", L"b");
    EXPECT_EQ(Eval(LR"((length (kv_findfile "T:\\data\\x*.txt")))"), L"2");
    EXPECT_EQ(Eval(LR"((kv_findfile "T:\\data\\none*.txt"))"), L"nil");
    EXPECT_EQ(Eval(LR"((kv_deletefiles "T:\\data\\x1.txt"))"), L"T");
    EXPECT_EQ(Eval(LR"((length (kv_findfile "T:\\data\\x*.txt")))"), L"1");
    EXPECT_EQ(Eval(LR"((kv_mkmdir "T:\\data\\a\\b\\c"))"), L"T");
    // The folder still holds b and c, so this needs a recursive delete.
    EXPECT_EQ(Eval(LR"((kv_deletetree "T:\\data\\a"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_deletetree ""))"), L"nil");
    // A non-string argument refuses the call and prints the message checked next.
    EXPECT_EQ(Eval(LR"((kv_deletefiles "T:\\data\\x2.txt" 5))"), L"nil");
    EXPECT_NE(Printed().find(L"\n KV_DeleteFiles 参数错"), std::wstring::npos);
    // The answers run opposite to those of kv_deletefiles: nil here, while the file is there, and
    // T once it is gone.
    EXPECT_EQ(Eval(LR"((kv_delfile "T:\\data\\x2.txt"))"), L"nil");
    EXPECT_EQ(Eval(LR"((kv_delfile "T:\\data\\x2.txt"))"), L"T"); // already gone
}

TEST_F(LispFilesTest, ProjectFieldMapAddsAndKeepsEntries) {
    // S2 is in both maps under different full names, to show that the second file adds to the
    // first: S2 becomes FULL_2 and S1 keeps FULL_ONE.
    WriteText(L"T:\\inst\\Is\\one.dat",
              L"[Option]\r\nDebug=False\r\n[SimpleName--FullName]\r\nS1=FULL_ONE\r\nS2=FULL_TWO\r\n");
    WriteText(L"T:\\inst\\Is\\two.dat", L"[SimpleName--FullName]\r\nS2=FULL_2\r\n");
    // The installation folder is unknown here: the path is taken as given.
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\Is\\one.dat"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\Is\\two.dat"))"), L"T");
    EXPECT_STREQ(KV::GetGCSettingFileName(), L"Project.dat");
    WriteText(L"T:\\data\\p.ini", L"");
    // The section is given by its simple name, in lower case, and written under the full one, as
    // the reads by FULL_ONE and FULL_2 show.
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\p.ini" "s1" "K" "v"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\p.ini" "s2" "K" "w"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\p.ini" "FULL_ONE" "K"))"), LR"~((("K" "v")))~");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\p.ini" "FULL_2" "K"))"), LR"~((("K" "w")))~");
    // A map file that does not exist is answered with nil.
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\none.dat"))"), L"nil");
}

// The installation's settings file as shipped (road/roadcore/data/Sys/kvvrcfg.ini,
// CR LF) and with its lines ended by a carriage return alone (byte for byte
// faults14/kvvrcfg-lone-cr.ini): kv_readini answers every section of the
// lone-CR file as of the shipped one, where it answered nil, and
// kv_writeini changes the setting's line in place, every other byte kept,
// where it appended a second section of the same name.
TEST_F(LispFilesTest, ASettingsFileOfLoneCarriageReturnsIsReadAndWrittenInPlace) {
    // Opened as binary so that no line-end translation alters the bytes the case is about.
    std::ifstream in(suitetest::SourceRoot() / "road" / "roadcore" / "data" / "Sys" / "kvvrcfg.ini",
                     std::ios::binary);
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(shipped.find("\r\n"), std::string::npos);
    std::string loneCr;
    // Drops just the line feeds that follow a carriage return, so "A=1\r\n" becomes "A=1\r". The
    // check below proves that no other line feed was in the file.
    for (std::size_t i = 0; i < shipped.size(); ++i)
        if (!(shipped[i] == '\n' && i > 0 && shipped[i - 1] == '\r')) loneCr += shipped[i];
    ASSERT_EQ(loneCr.find('\n'), std::string::npos);
    // The section names, read off the shipped text.
    std::vector<std::wstring> sections;
    // Converted before the scan because in a double-byte code page the second byte of a character
    // can equal a bracket.
    const std::wstring text = platform::AnsiToWide(shipped);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find(L"\r\n", at);
        // A last line without a line end runs to the end of the text; the step of 2 then passes
        // the end and stops the loop.
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(at, end - at);
        if (line.size() > 2 && line.front() == L'[' && line.back() == L']')
            sections.push_back(line.substr(1, line.size() - 2));
        at = end + 2;
    }
    // Without a lower bound, a scan that found no section would let the loop below pass without
    // checking anything.
    ASSERT_GE(sections.size(), 20u);
    // The path is pasted into a LISP string literal, so callers pass it with its backslashes
    // already doubled.
    auto section = [this](const wchar_t* file, const std::wstring& name) {
        return Eval(L"(kv_readini \"" + std::wstring(file) + L"\" \"" + name + L"\")");
    };
    suitetest::WriteBytes(L"T:\\data\\shipped.ini", shipped);
    suitetest::WriteBytes(L"T:\\data\\kvvrcfg.ini", loneCr);
    for (const std::wstring& name : sections) {
        SCOPED_TRACE(platform::WideToUtf8(name));
        const std::wstring answer = section(LR"(T:\\data\\kvvrcfg.ini)", name);
        // Needed beside the comparison, since two nil answers would be equal as well.
        EXPECT_NE(answer, L"nil");
        EXPECT_EQ(answer, section(LR"(T:\\data\\shipped.ini)", name));
    }
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵"))"),
              LR"~((("L取值方式" "0") ("长度L" "10") ("宽度W" "1") ("长度D" "2") ("长度H" "3")))~");
    // With a key given, the answer is still a list of pairs, here with one pair.
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "全局出图设置" "标注位数"))"), LR"~((("标注位数" "3")))~");

    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵" "宽度W" "2"))"), L"T");
    std::string expected = loneCr;
    // The carriage return is part of the search so that a longer value starting with 1 cannot
    // match. The text is converted to the file's own encoding because the comparison is on bytes.
    const std::string was = platform::WideToAnsi(L"宽度W=1\r");
    ASSERT_NE(expected.find(was), std::string::npos);
    expected.replace(expected.find(was), was.size(), platform::WideToAnsi(L"宽度W=2\r"));
    // Comparing the whole file shows that the one digit changed and that no section was appended.
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\data\\kvvrcfg.ini"), expected);
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵" "宽度W"))"), LR"~((("宽度W" "2")))~");
    // Another section still reads correctly after the write.
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "默认板块形式" "快车道"))"),
              LR"~((("快车道" "-1.500 0 0.500 0.180 0.000 0")))~");
}

} // namespace
