// The command manager over a screen menu made by the test: opening, editing
// through the menu tree, OK and Cancel as the host sees them afterwards, and
// the help text.
#include "setupdesk/settings/cmdmanager.h"

#include "menutree.h"
#include "settingstest.h"
#include "setupdesk/settings/usercmd.h"

#include "ed/acdocman.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using setupdesk::standin::CMyTreeListCtrl;

class CmdManagerTest : public settingstest::InstalledTest {
protected:
    static constexpr const wchar_t* kFile = L"T:\\Road\\User\\UserCmd.lsp";
    void SetUp() override {
        settingstest::InstalledTest::SetUp();
        suitetest::WriteText(L"T:\\Road\\Sys\\ScreenMenu.tmu",
                             L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                             L"<Menu>\r\n"
                             L"  <MenuItem Text=\"平面\">\r\n"
                             L"    <MenuItem Text=\"平面设计\" Cmd=\"sdbase\"/>\r\n"
                             L"    <MenuItem Text=\"纵断面\" Cmd=\"sdprofile\"/>\r\n"
                             L"  </MenuItem>\r\n"
                             L"  <MenuItem Text=\"别处\" Cmd=\"SDBASE\"/>\r\n"
                             L"</Menu>\r\n");
        Eval(L"(defun c:sdbase () \"base ran\")");
        Eval(L"(defun c:sdprofile () \"profile ran\")");
        // The user's file, loaded as the host has it when the manager opens.
        ASSERT_TRUE(setupdesk::WriteUserCmdFile(kFile, {{L"平面设计", L"sdbase", L"pm"}},
                                                &setupdesk::RegisteredForm));
        ASSERT_TRUE(setupdesk::QueueLoadLisp(kFile));
        acDocManager->runQueued();
        ASSERT_EQ(Eval(L"(c:pm)"), L"\"base ran\"");
    }
    static HINSTANCE Module() { return Resources(); }
};

TEST_F(CmdManagerTest, CancelAtOnceLeavesTheHostWithTheSameCommands) {
    const std::string before = suitetest::ReadBytes(kFile);
    Script(L"cancel");
    CCmdManagerDlg dialog(1, nullptr, Module());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The tree: the item of another text does not claim the command again.
    const auto& items = dialog.Tree().Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[1].userCmd, CString(L"pm"));
    EXPECT_EQ(items[3].defaultCmd, CString());
    // The undefine was queued first, then the load.
    acDocManager->runQueued();
    EXPECT_EQ(Eval(L"(c:pm)"), L"\"base ran\"");
    EXPECT_EQ(suitetest::ReadBytes(kFile), before);
}

TEST_F(CmdManagerTest, OkWritesTheEditedBindingsAndTheHostKnowsOnlyThem) {
    // Edits as the tree control makes them while the dialog is up.
    struct Probe : CCmdManagerDlg {
        using CCmdManagerDlg::CCmdManagerDlg;
        BOOL OnInitDialog() override {
            CCmdManagerDlg::OnInitDialog();
            CMyTreeListCtrl& tree = Tree();
            tree.ClickItem(2);
            refused = !tree.EndEdit(2, L"pm");         // taken by the other item
            refusedMenu = !tree.EndEdit(2, L"SDBASE"); // a menu command
            tree.ClickItem(1);
            moved = tree.EndEdit(1, L"PM2");
            tree.ClickItem(2);
            tree.EndEdit(2, L"zd");
            return TRUE;
        }
        bool refused = false, refusedMenu = false, moved = false;
    } probe(1, nullptr, Module());
    Script(L"OK\nOK\nok");
    EXPECT_EQ(probe.DoModal(), IDOK);
    EXPECT_TRUE(probe.refused);
    EXPECT_TRUE(probe.refusedMenu);
    EXPECT_TRUE(probe.moved);
    EXPECT_TRUE(Said(L"命令\"pm\"已经被定义,请重新定义!"));
    EXPECT_TRUE(Said(L"命令\"sdbase\"是菜单项\"平面设计\"的默认命令,请重新定义!"));
    acDocManager->runQueued();
    EXPECT_EQ(Eval(L"(c:pm2)"), L"\"base ran\"");
    EXPECT_EQ(Eval(L"(c:zd)"), L"\"profile ran\"");
    EXPECT_EQ(Eval(L"(if c:pm \"defined\" \"gone\")"), L"\"gone\"");
}

TEST_F(CmdManagerTest, AFileThatCannotBeCreatedKeepsTheDialogOpen) {
    std::filesystem::remove(Native(kFile));
    std::filesystem::create_directories(Native(std::wstring(kFile) + L"\\blocked"));
    Script(L"ok\nOK\ncancel");
    CCmdManagerDlg dialog(1, nullptr, Module());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"创建命令集文件失败！"));
}

TEST_F(CmdManagerTest, AKindWithoutAScreenMenuShowsTheMessageAndAnEmptyTree) {
    Script(L"OK\ncancel");
    CCmdManagerDlg dialog(4, nullptr, Module());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"菜单文件\"\",不存在."));
    EXPECT_TRUE(dialog.Tree().Items().empty());
}

TEST_F(CmdManagerTest, TheHelpTextNamesTheKindsFileAndTheLength) {
    CCmdManagerDlg dialog(3, nullptr, Module());
    const CString text = dialog.HelpText();
    EXPECT_NE(
        text.Find(L"【1】命令集文件保存在文件\"T:\\Road\\User\\UserCmd_PELVA.lsp\"中,请注意备份此文件。\r\n"),
        -1);
    EXPECT_NE(text.Find(L"长度不宜超过20个字符。\r\n"), -1);
    EXPECT_NE(text.Find(L"只对VORL软件定义的命令"), -1);
    const CString last = L"【6】如果您发现该程序中有缺点和错误，肯请您批评指正。\r\n";
    EXPECT_EQ(text.Right(last.GetLength()), last);
    // Shown from the manager's help button.
    Script(L"OK\nclick 282\nok\ncancel");
    dialog.DoModal();
    EXPECT_TRUE(Said(L"Tarvel帮助"));
}

} // namespace
