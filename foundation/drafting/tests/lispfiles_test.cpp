// LISP functions of files, folders and settings files.
#include "drafting_test.h"

#include "drafting/settings.h"

#include "commonkit/inisetting.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

using draftingtest::DraftingTest;
using draftingtest::WriteText;

namespace {

class LispFilesTest : public DraftingTest {};

TEST_F(LispFilesTest, SettingItemsWithTheDefaultSection) {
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
    for (const Case& c : cases)
        EXPECT_EQ(Eval(c.expr), c.printed) << platform::WideToUtf8(c.expr);
    EXPECT_EQ(KV::UserINI().GetSetting(L"B", L"", L"Setting"), L"3");
}

TEST_F(LispFilesTest, SettingAMissingFileKeepsThePath) {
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
    EXPECT_EQ(Eval(LR"((kv_deletetree "T:\\data\\a"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_deletetree ""))"), L"nil");
    EXPECT_EQ(Eval(LR"((kv_deletefiles "T:\\data\\x2.txt" 5))"), L"nil");
    EXPECT_NE(Printed().find(L"\n KV_DeleteFiles 参数错"), std::wstring::npos);
    EXPECT_EQ(Eval(LR"((kv_delfile "T:\\data\\x2.txt"))"), L"nil");
    EXPECT_EQ(Eval(LR"((kv_delfile "T:\\data\\x2.txt"))"), L"T"); // already gone
}

TEST_F(LispFilesTest, ProjectFieldMapAddsAndKeepsEntries) {
    WriteText(L"T:\\inst\\Is\\one.dat",
              L"[Option]\r\nDebug=False\r\n[SimpleName--FullName]\r\nS1=FULL_ONE\r\nS2=FULL_TWO\r\n");
    WriteText(L"T:\\inst\\Is\\two.dat", L"[SimpleName--FullName]\r\nS2=FULL_2\r\n");
    // The installation folder is unknown here: the path is taken as given.
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\Is\\one.dat"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\Is\\two.dat"))"), L"T");
    EXPECT_STREQ(KV::GetGCSettingFileName(), L"Project.dat");
    WriteText(L"T:\\data\\p.ini", L"");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\p.ini" "s1" "K" "v"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\p.ini" "s2" "K" "w"))"), L"T");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\p.ini" "FULL_ONE" "K"))"), LR"~((("K" "v")))~");
    EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\p.ini" "FULL_2" "K"))"), LR"~((("K" "w")))~");
    EXPECT_EQ(Eval(LR"((kv_setgcinipath "T:\\inst\\none.dat"))"), L"nil");
}

// The installation's settings file with its lines ended by a carriage
// return alone (faults14/kvvrcfg-lone-cr.ini, here its first section and the
// bridge section): kv_readini reads its sections as the CR LF file reads
// them, where it answered nil, and kv_writeini changes the setting's line in
// place, where it appended a second section of the same name.
TEST_F(LispFilesTest, ASettingsFileOfLoneCarriageReturnsIsReadAndWrittenInPlace) {
    const std::wstring text = L";; 道路设计主配置文件的系统副本: 工程首次使用时复制到工程目录.\r[全局出图设置]\r绘图比例=1000\r"
                              L"标注位数=3\r[平面绘制桥涵]\rL取值方式=0\r长度L=10\r宽度W=1\r[默认板块形式]\r"
                              L"快车道=-1.500 0 0.500 0.180 0.000 0\r";
    for (const bool crlf : {false, true}) {
        SCOPED_TRACE(crlf ? "CR LF" : "lone CR");
        std::wstring file = text;
        if (crlf)
            for (std::size_t at = file.find(L'\r'); at != std::wstring::npos; at = file.find(L'\r', at + 2))
                file.insert(at + 1, L"\n");
        const std::string bytes = platform::WideToAnsi(file);
        suitetest::WriteBytes(L"T:\\data\\kvvrcfg.ini", bytes);
        EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵"))"),
                  LR"~((("L取值方式" "0") ("长度L" "10") ("宽度W" "1")))~");
        EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "全局出图设置" "标注位数"))"), LR"~((("标注位数" "3")))~");
        EXPECT_EQ(Eval(LR"((kv_writeini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵" "宽度W" "2"))"), L"T");
        std::string expected = bytes;
        const std::string was = platform::WideToAnsi(L"宽度W=1");
        expected.replace(expected.find(was), was.size(), platform::WideToAnsi(L"宽度W=2"));
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\data\\kvvrcfg.ini"), expected);
        EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "平面绘制桥涵" "宽度W"))"), LR"~((("宽度W" "2")))~");
        EXPECT_EQ(Eval(LR"((kv_readini "T:\\data\\kvvrcfg.ini" "默认板块形式" "快车道"))"),
                  LR"~((("快车道" "-1.500 0 0.500 0.180 0.000 0")))~");
    }
}

} // namespace
