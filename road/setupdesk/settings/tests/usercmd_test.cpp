// User commands: the command-set file as written and read back, the checks
// of a typed user command, and loading and removing definitions in the host.
#include "setupdesk/settings/usercmd.h"

#include "settingstest.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using setupdesk::UserCmdFileItem;
using setupdesk::UserCmdForm;

class UserCmdTest : public settingstest::InstalledTest {
protected:
    static constexpr const wchar_t* kFile = L"T:\\Road\\User\\UserCmd.lsp";
    void TearDown() override {
        // Commands registered by RegisterCommand live in the host, not in the fixture, so the
        // group is removed here or its names would still be known to the next test.
        acedRegCmds->removeGroup(L"SDTEST");
        settingstest::InstalledTest::TearDown();
    }
    static std::map<CString, CString> ReadBack() {
        // A fresh table of kind 1 reads the same path as kFile, so what comes back can only come
        // from the disk.
        CUserCmdTable table;
        table.SetKind(1);
        table.ReadUserCmdFile();
        return table.Bindings();
    }
    static void RegisterCommand(const wchar_t* name) {
        acedRegCmds->addCommand(L"SDTEST", name, name, ACRX_CMD_MODAL, [] {});
    }
};

// Fixed answers for the form callback of WriteUserCmdFile: a test picks the definition form
// without having to register the default command in the host.
UserCmdForm AsCommand(const CString&) {
    return UserCmdForm::kCommand;
}
UserCmdForm AsLisp(const CString&) {
    return UserCmdForm::kLisp;
}

// Kinds 4 and 5 have a command-set file but no screen menu. The numbers just outside the range, 0
// and 6, give empty text for both.
TEST_F(UserCmdTest, PathsByModuleKind) {
    struct Case {
        int kind;
        const wchar_t* file;
        const wchar_t* menu;
    } cases[] = {
        {1, L"T:\\Road\\User\\UserCmd.lsp", L"T:\\Road\\Sys\\ScreenMenu.tmu"},
        {2, L"T:\\Road\\User\\UserCmd_YUX.lsp", L"T:\\Road\\Interchange\\sup\\Interchange.tmu"},
        {3, L"T:\\Road\\User\\UserCmd_PELVA.lsp", L"T:\\Road\\VedUdedIzaduzo\\sup\\VedUdedIzaduzo.tmu"},
        {4, L"T:\\Road\\User\\UserCmd_channel.lsp", L""},
        {5, L"T:\\Road\\User\\UserCmd_signs.lsp", L""},
        {6, L"", L""},
        {0, L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(setupdesk::GetUserCmdFilePath(c.kind), CString(c.file)) << c.kind;
        EXPECT_EQ(setupdesk::GetScreenMenuPath(c.kind), CString(c.menu)) << c.kind;
    }
}

TEST_F(UserCmdTest, BothDefinitionFormsReadBackAsTheSameBinding) {
    // One item without a command, one with a user command and one with only a default command.
    // Just the second yields a definition line, hence a single binding, and DL_PM and PM come back
    // in lower case.
    const std::vector<UserCmdFileItem> items = {
        {L"道路", L"", L""}, {L"平面设计", L"DL_PM", L"PM"}, {L"纵断面", L"dl_zdm", L""}};
    for (auto form : {&AsCommand, &AsLisp}) {
        ASSERT_TRUE(setupdesk::WriteUserCmdFile(kFile, items, form));
        const auto bindings = ReadBack();
        ASSERT_EQ(bindings.size(), 1u);
        EXPECT_EQ(bindings.begin()->first, CString(L"dl_pm"));
        EXPECT_EQ(bindings.begin()->second, CString(L"pm"));
    }
    // The file: GBK, CR LF, the header, a comment per item, the last (princ).
    const std::string bytes = suitetest::ReadBytes(kFile);
    // 936 is the Windows code page for GBK.
    const std::wstring text = platform::ToWide(bytes, 936);
    // The first line is 3 semicolons, 53 asterisks and CR LF, 58 characters in all.
    EXPECT_EQ(text.substr(0, 58), L";;;" + std::wstring(53, L'*') + L"\r\n");
    EXPECT_NE(text.find(L";;;说明：new 为新的命令名  old 为原始的命令名\r\n"), std::wstring::npos);
    // The loop ended with the LISP form, so that is what the file holds here. The item without a
    // user command has its comment line directly after the definition of the item before it.
    EXPECT_NE(text.find(L";;;菜单项 ：平面设计\r\n(defun c:PM() (c:DL_PM))\r\n;;;菜单项 ：纵断面\r\n"),
              std::wstring::npos);
    EXPECT_EQ(text.substr(text.size() - 9), L"(princ)\r\n");
    ASSERT_TRUE(setupdesk::WriteUserCmdFile(kFile, items, &AsCommand));
    EXPECT_NE(platform::ToWide(suitetest::ReadBytes(kFile), 936)
                  .find(L"(defun c:PM() (command \"DL_PM\") (princ))\r\n"),
              std::wstring::npos);
}

TEST_F(UserCmdTest, HandWrittenLinesAsTheReaderTakesThem) {
    // The two commented lines contain complete definitions and must still bind nothing. Blanks
    // around a definition are accepted, and a line that is no definition is passed over.
    suitetest::WriteText(kFile, L";;; a comment (defun c:x() (c:y))\r\n"
                                L"// (defun c:x2() (c:y2))\r\n"
                                L"(defun C:NEW() (C:OLD))\r\n"
                                L"  (defun c:a1() (c:first))  \r\n"
                                L"(defun c:a2() (c:FIRST))\r\n"
                                L"(defun c:cm() (command \"Line\") (princ))\r\n"
                                L"(setq x 1)\r\n");
    CUserCmdTable table;
    table.ReadUserCmdFile();
    const std::map<CString, CString> expected = {
        {L"c:old", L"c:new"}, // the "c:" test is case-sensitive
        {L"first", L"a1"},    // two bindings of one command: the first wins
        {L"line", L"cm"},
    };
    EXPECT_EQ(table.Bindings(), expected);
    // The name a2 is in use although its binding lost to a1: three bindings, but four names that
    // cannot be given again.
    EXPECT_EQ(table.NamesInUse(), (std::set<CString>{L"c:new", L"a1", L"a2", L"cm"}));
}

TEST_F(UserCmdTest, TypedNamesAreCheckedWithTheirMessages) {
    // The first two names have 21 and 20 letters, one on each side of the limit. Digits are
    // allowed in a name, but one made of digits alone is refused with a message of its own.
    struct Case {
        const wchar_t* name;
        const wchar_t* message; // null: passes
    } cases[] = {
        {L"abcdefghijklmnopqrstu", L"自定义命令长度不能超过 20 个字符"},
        {L"abcdefghijklmnopqrst", nullptr},
        {L"123", L"自定义命令不能是数字!"},
        {L"a)(", L"自定义命令只能由字母、数字、下划线和减号组成!"},
        {L"a\"b", L"自定义命令只能由字母、数字、下划线和减号组成!"},
        {L"画线", L"自定义命令只能由字母、数字、下划线和减号组成!"},
        {L"Pm_2-x", nullptr},
    };
    for (const Case& c : cases) {
        // Each case gets its own table, so a message left by the case before cannot satisfy the
        // check.
        CUserCmdTable table;
        EXPECT_EQ(table.CheckUserCmdName(c.name), c.message == nullptr) << c.name;
        EXPECT_EQ(table.GetMessage(), CString(c.message != nullptr ? c.message : L"")) << c.name;
    }
}

TEST_F(UserCmdTest, MenuCommandsTakenNamesAndHostCommandsAreRefused) {
    RegisterCommand(L"SDLINE");
    Eval(L"(defun c:sdlisp () 1)");
    suitetest::WriteText(kFile, L"(defun c:pm() (c:dl_pm))\r\n");
    CUserCmdTable table;
    table.ReadUserCmdFile();
    table.SetMenuOwner(L"DL_PM", L"平面设计");
    table.SetMenuOwner(L"dl_zdm", L"纵断面");
    table.AddLoadedName(L"PM");
    // The command belongs to the menu item set as its owner: another item's text is refused, the
    // owner's own is accepted, and the case of the command does not matter.
    EXPECT_FALSE(table.ClaimDefaultCmd(L"其他", L"dl_pm"));
    EXPECT_TRUE(table.ClaimDefaultCmd(L"平面设计", L"DL_PM"));

    EXPECT_TRUE(table.IsMenuDefaultCmd(L"DL_ZDM"));
    EXPECT_EQ(table.GetMessage(), CString(L"命令\"dl_zdm\"是菜单项\"纵断面\"的默认命令,请重新定义!"));
    // The file binds pm already, so it cannot be given to dl_zdm as well. This message keeps the
    // name as typed, while the one above shows it in lower case.
    EXPECT_TRUE(table.IsUserCmdTaken(L"dl_zdm", L"PM"));
    EXPECT_EQ(table.GetMessage(), CString(L"命令\"PM\"已经被定义,请重新定义!"));

    // Starts as true so that the false expected below proves that the call wrote it.
    bool isLisp = true;
    EXPECT_TRUE(table.IsRegisteredCmd(L" sdline ", isLisp, true, true));
    EXPECT_FALSE(isLisp);
    EXPECT_EQ(table.GetMessage(), CString(L"命令\"sdline\"已经被注册，请重新定义."));
    EXPECT_TRUE(table.IsRegisteredCmd(L"sdlisp", isLisp, false, true));
    EXPECT_TRUE(isLisp);
    EXPECT_FALSE(table.IsRegisteredCmd(L"nothing", isLisp, true, true));
    // A name the file being edited defines does not count as the host's.
    Eval(L"(defun c:pm () (c:dl_pm))");
    // This call and the next differ only in skipLoaded. PM was added as a loaded name above, so
    // its LISP definition is ignored here and counted there.
    EXPECT_FALSE(table.IsRegisteredCmd(L"pm", isLisp, true, true));
    EXPECT_TRUE(table.IsRegisteredCmd(L"pm", isLisp, true, false));
}

TEST_F(UserCmdTest, RebindMovesAUserCommandAndAnEmptyOneOnlyRemoves) {
    suitetest::WriteText(kFile, L"(defun c:pm() (c:dl_pm))\r\n");
    CUserCmdTable table;
    table.ReadUserCmdFile();
    table.SetMenuOwner(L"dl_pm", L"平面设计");
    EXPECT_FALSE(table.Rebind(L"dl_unknown", L"x")); // not a menu command
    // The old name pm leaves the names in use as pmx enters, so pm is free for another command
    // afterwards.
    EXPECT_TRUE(table.Rebind(L"DL_PM", L"PMX"));
    EXPECT_EQ(table.GetUserCmd(L"dl_pm"), CString(L"pmx"));
    EXPECT_EQ(table.NamesInUse(), std::set<CString>{L"pmx"});
    EXPECT_FALSE(table.ClaimUserCmd(L"PMX"));
    // The result is the number of names removed: 1 the first time, 0 once the name is gone. The
    // name is claimed again below so that the empty rebind has one to remove.
    EXPECT_EQ(table.ReleaseUserCmd(L"PMX"), 1);
    EXPECT_EQ(table.ReleaseUserCmd(L"PMX"), 0);
    EXPECT_TRUE(table.ClaimUserCmd(L"pmx"));
    // False here does not mean that nothing changed: the old binding and its name are both gone
    // afterwards.
    EXPECT_FALSE(table.Rebind(L"dl_pm", L""));
    EXPECT_EQ(table.GetUserCmd(L"dl_pm"), CString());
    EXPECT_TRUE(table.NamesInUse().empty());
}

TEST_F(UserCmdTest, TheFileIsLoadedAndTheLoadedNamesUndefinedThroughTheQueue) {
    EXPECT_FALSE(setupdesk::QueueLoadLisp(kFile)); // no file yet
    ASSERT_TRUE(setupdesk::WriteUserCmdFile(kFile, {{L"平面设计", L"sdbase", L"sdshort"}}, &AsLisp));
    Eval(L"(defun c:sdbase () \"base ran\")");
    ASSERT_TRUE(setupdesk::QueueLoadLisp(kFile));
    // Queueing only stores the expression; c:sdshort does not exist until the queue has run.
    acDocManager->runQueued();
    EXPECT_EQ(Eval(L"(c:sdshort)"), L"\"base ran\"");
    CUserCmdTable table;
    table.AddLoadedName(L"sdshort");
    table.AddLoadedName(L"bad)(name"); // never put into LISP text
    table.QueueUndefineLoaded();
    acDocManager->runQueued();
    // An undefined LISP symbol evaluates to nil, so the else branch shows that sdshort was removed
    // even with a refused name beside it in the list.
    EXPECT_EQ(Eval(L"(if c:sdshort \"defined\" \"gone\")"), L"\"gone\"");
}

TEST_F(UserCmdTest, APathWithQuotesAndBackslashesIsLoadedAsItIs) {
    // Inside a LISP string an unescaped quote would end the path after "a", and a single backslash
    // would start an escape sequence.
    const wchar_t* odd = L"T:\\Road\\User\\a\"b\\c.lsp";
    std::filesystem::create_directories(Native(L"T:\\Road\\User\\a\"b"));
    suitetest::WriteText(odd, L"(defun c:sdodd () \"odd\")\r\n");
    ASSERT_TRUE(setupdesk::QueueLoadLisp(odd));
    acDocManager->runQueued();
    EXPECT_EQ(Eval(L"(c:sdodd)"), L"\"odd\"");
}

} // namespace
