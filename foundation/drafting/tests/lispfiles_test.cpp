// LISP functions of files, folders and settings files.
#include "drafting_test.h"

#include "drafting/settings.h"

#include "commonkit/inisetting.h"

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

} // namespace
