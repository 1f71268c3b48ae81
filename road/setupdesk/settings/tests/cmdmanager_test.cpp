// The command manager over a screen menu made by the test: the menu tree as
// the file gives it, editing user commands by clicks, OK and Cancel as the
// host sees them afterwards, the command-set file's bytes, and the help text.
#include "setupdesk/settings/cmdmanager.h"

#include "settingstest.h"
#include "setupdesk/settings/menutree.h"
#include "setupdesk/settings/usercmd.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Display order of this menu is what the tests click by: row 0 平面, 1 平面设计, 2 纵断面, 3 复制, 4 通用设置, 5
// 别处. An item inserted anywhere but at the end shifts the row numbers used in Click and in the
// rows[] checks.
constexpr const wchar_t* kMenu = L"<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
                                 L"<Menu>\r\n"
                                 L"  <MenuItem Text=\"平面\">\r\n"
                                 L"    <MenuItem Text=\"平面设计\" Cmd=\"^C^Csdbase\"/>\r\n"
                                 L"    <Group><MenuItem Text=\"纵断面\" Cmd=\"sdprofile^P\"/></Group>\r\n"
                                 L"  </MenuItem>\r\n"
                                 L"  <MenuItem Text=\"复制\" Cmd=\"^C^CCOPY\"/>\r\n"
                                 L"  <MenuItem Text=\"通用设置\" Cmd=\"^C^C(dl_generalset)\"/>\r\n"
                                 L"  <MenuItem Text=\"别处\" Cmd=\"SDBASE\"/>\r\n"
                                 L"</Menu>\r\n";

// The rows in display order: indentation by depth, the three columns.
std::vector<std::wstring> Rows(CMyTreeListCtrl& tree) {
    std::vector<std::wstring> rows;
    // A std::function rather than a plain auto lambda, because the walk calls itself for the
    // children. A row is pushed before its children are walked, so index n in the result is the
    // same row that Click(tree, n, ...) presses while the tree is expanded.
    std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
        for (; item != nullptr; item = tree.GetNextSiblingItem(item)) {
            rows.push_back(
                std::wstring(static_cast<size_t>(depth) * 2, L' ') + tree.GetItemText(item, 0).GetString() +
                L"|" + tree.GetItemText(item, 1).GetString() + L"|" + tree.GetItemText(item, 2).GetString());
            walk(tree.GetChildItem(item), depth + 1);
        }
    };
    walk(tree.GetRootItem(), 0);
    return rows;
}

// A left press on a row (0 the first) in a column.
void Click(CMyTreeListCtrl& tree, int row, int column) {
    // The first column is 150 wide, so x = 20 lies in it and 170 just beyond it; 250 reaches the
    // column of user commands. The 5 added to y keeps the press inside the row and off its upper
    // edge.
    const int x[] = {20, 170, 250};
    tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x[column], row * CTreeCtrl::kItemHeight + 5));
}

// The dialog with the test's steps run once the tree is up.
struct Probe : CCmdManagerDlg {
    // The steps usually capture locals of the test by reference, so those locals must live until
    // DoModal has returned.
    Probe(int kind, HINSTANCE resources, std::function<void(CMyTreeListCtrl&)> steps)
        : CCmdManagerDlg(kind, nullptr, resources), m_steps(std::move(steps)) {}
    // The base call comes first because it fills the tree that the steps click on. The steps
    // therefore finish before the scripted "ok" or "cancel" is answered, while a message they
    // raise takes the script's first answers.
    BOOL OnInitDialog() override {
        CCmdManagerDlg::OnInitDialog();
        if (m_steps) m_steps(Tree());
        return TRUE;
    }
    std::function<void(CMyTreeListCtrl&)> m_steps;
};

// Each test starts with one binding, pm to sdbase, both in the user's file and defined in the
// host, so a change can be checked in either place.
class CmdManagerTest : public settingstest::InstalledTest {
protected:
    // The file that a manager of kind 1 reads and writes; kind 3 names another one,
    // UserCmd_PELVA.lsp.
    static constexpr const wchar_t* kFile = L"T:\\Road\\User\\UserCmd.lsp";
    void SetUp() override {
        settingstest::InstalledTest::SetUp();
        suitetest::WriteText(L"T:\\Road\\Sys\\ScreenMenu.tmu", kMenu);
        // The two functions return different strings, so evaluating an alias tells which command
        // it is bound to, not merely that it exists.
        Eval(L"(defun c:sdbase () \"base ran\")");
        Eval(L"(defun c:sdprofile () \"profile ran\")");
        // COPY is registered as a host command while sdbase is a Lisp function. The saved file
        // needs both, since they lead to different definition forms.
        acedRegCmds->addCommand(L"SDTEST", L"COPY", L"COPY", ACRX_CMD_MODAL, [] {});
        // The user's file, loaded as the host has it when the manager opens.
        ASSERT_TRUE(setupdesk::WriteUserCmdFile(kFile, {{L"平面设计", L"sdbase", L"pm"}},
                                                &setupdesk::RegisteredForm));
        // The load is only queued here and takes effect in runQueued. The evaluation after it
        // makes sure pm works before a test changes it; otherwise a later "gone" would prove
        // nothing.
        ASSERT_TRUE(setupdesk::QueueLoadLisp(kFile));
        acDocManager->runQueued();
        ASSERT_EQ(Eval(L"(c:pm)"), L"\"base ran\"");
    }
    void TearDown() override {
        // The command was added to the host's own table, so it is removed by group to keep it from
        // reaching the next test.
        acedRegCmds->removeGroup(L"SDTEST");
        settingstest::InstalledTest::TearDown();
    }
    static HINSTANCE Module() { return Resources(); }
};

TEST_F(CmdManagerTest, TheMenuFileBecomesTheTreeAndCancelKeepsTheHostsCommands) {
    const std::string before = suitetest::ReadBytes(kFile);
    std::vector<std::wstring> rows;
    Probe dialog(1, Module(), [&](CMyTreeListCtrl& tree) {
        rows = Rows(tree);
        EXPECT_EQ(tree.GetColumnHeading(0), L"菜单项");
        EXPECT_EQ(tree.GetColumnWidth(0), 150);
        EXPECT_EQ(tree.GetColumnHeading(1), L"默认命令");
        EXPECT_EQ(tree.GetColumnHeading(2), L"自定义命令");
        EXPECT_FALSE(tree.IsColumnEditable(1));
        EXPECT_TRUE(tree.IsColumnEditable(2));
    });
    // The answers have to be queued before DoModal, which takes them instead of waiting for a
    // user.
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The element around "纵断面" is transparent; the command of another
    // text is not shown twice; "^C" in front and "^P" behind are dropped.
    const std::vector<std::wstring> expected = {
        L"平面||",     L"  平面设计|sdbase|pm",      L"  纵断面|sdprofile|",
        L"复制|COPY|", L"通用设置|(dl_generalset)|", L"别处||",
    };
    EXPECT_EQ(rows, expected);
    // The undefine was queued first, then the load.
    acDocManager->runQueued();
    // Cancel has to give back what opening the manager took away. If the queued load ran before
    // the undefine, pm would be missing here although its file is unchanged.
    EXPECT_EQ(Eval(L"(c:pm)"), L"\"base ran\"");
    EXPECT_EQ(suitetest::ReadBytes(kFile), before);
}

// Cancels are dropped only at the front and echo toggles only at the end, repeatedly in both
// places: "A^CB^P^P" loses both "^P" but keeps the "^C" in its middle. A command of nothing but
// "^C" becomes empty.
TEST_F(CmdManagerTest, MenuCommandsAreCleanedOfCancelsAndEchoToggles) {
    const struct {
        const wchar_t* cmd;
        const wchar_t* clean;
    } rows[] = {
        {L"^C^CCOPY", L"COPY"},
        {L"^C^CCIRCLE^P", L"CIRCLE"},
        {L"^C^C(dl_generalset)", L"(dl_generalset)"},
        {L"LINE", L"LINE"},
        {L"^C", L""},
        {L"A^CB^P^P", L"A^CB"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CMyTreeListCtrl::CleanMenuCommand(row.cmd), CString(row.clean)) << row.cmd;
}

TEST_F(CmdManagerTest, TheSavedFileHoldsEveryItemAndBothDefinitionForms) {
    Probe dialog(1, Module(), [&](CMyTreeListCtrl& tree) {
        // The press on the third column opens the editor on that row and CommitEdit enters the
        // text; the next press elsewhere makes the tree check it.
        Click(tree, 3, 2); // 复制
        tree.CommitEdit(L"cp");
        Click(tree, 4, 2); // 通用设置: its command is no host command
        tree.CommitEdit(L"ty");
        // Leaves the editor of row 4, so "ty" has been taken before OK is pressed.
        Click(tree, 2, 0);
    });
    Script(L"ok");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Each menu item gets its comment line, bound or not. pm calls sdbase as a Lisp function, cp
    // runs COPY through (command ...), and "ty" leaves no definition because (dl_generalset) is
    // neither kind of command here.
    const std::wstring text = L";;;*****************************************************\r\n"
                              L";;;VORL快捷命令定位文件\r\n"
                              L";;;由于缺乏必要的检测机制，我们强烈建议您不要手工修改此文件\r\n"
                              L";;;每行的文件格式为： \r\n"
                              L";;;(defun c:new() (c:old))\r\n"
                              L";;;说明：new 为新的命令名  old 为原始的命令名\r\n"
                              L";;;*****************************************************\r\n"
                              L";;;菜单项 ：平面\r\n"
                              L";;;菜单项 ：平面设计\r\n"
                              L"(defun c:pm() (c:sdbase))\r\n"
                              L";;;菜单项 ：纵断面\r\n"
                              L";;;菜单项 ：复制\r\n"
                              L"(defun c:cp() (command \"COPY\") (princ))\r\n"
                              L";;;菜单项 ：通用设置\r\n"
                              L";;;菜单项 ：别处\r\n"
                              L"(princ)\r\n";
    // Compared as bytes in the ANSI code page, so the encoding and the line ends are checked along
    // with the text.
    EXPECT_EQ(suitetest::ReadBytes(kFile), platform::WideToAnsi(text));
}

TEST_F(CmdManagerTest, ATypedCommandIsCheckedWhenTheUserClicksElsewhere) {
    // Names are compared without regard to case and shown in lower case: "SDBASE" is refused as
    // "sdbase". The last case shows that an item may not take its own default command either,
    // since the row being edited is 纵断面.
    const struct {
        const wchar_t* typed;
        const wchar_t* message;
    } refusals[] = {
        {L"a)(", L"自定义命令只能由字母、数字、下划线和减号组成!"},
        {L"123", L"自定义命令不能是数字!"},
        {L"pm", L"命令\"pm\"已经被定义,请重新定义!"},
        {L"SDBASE", L"命令\"sdbase\"是菜单项\"平面设计\"的默认命令,请重新定义!"},
        {L"copy", L"命令\"copy\"是菜单项\"复制\"的默认命令,请重新定义!"},
        {L"sdprofile", L"命令\"sdprofile\"是菜单项\"纵断面\"的默认命令,请重新定义!"},
    };
    // A new dialog for each text, closed by Cancel, so a refused command reaches neither the file
    // nor the next case.
    for (const auto& refusal : refusals) {
        std::vector<std::wstring> rows;
        HTREEITEM edited = nullptr, profile = nullptr;
        Probe dialog(1, Module(), [&](CMyTreeListCtrl& tree) {
            // The second child of the first top item, which is 纵断面, the row edited below.
            profile = tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem()));
            Click(tree, 2, 2);
            tree.CommitEdit(refusal.typed);
            Click(tree, 3, 0); // refused: the editor goes back to 纵断面
            edited = tree.GetEditItem();
            rows = Rows(tree);
        });
        // The message appears while the dialog is still being set up, so "OK" must stand before
        // the "cancel" that closes the manager.
        Script(L"OK\ncancel");
        dialog.DoModal();
        EXPECT_TRUE(Said(refusal.message)) << refusal.typed;
        EXPECT_EQ(edited, profile) << refusal.typed;
        // The refused text stays in the row for the user to correct; it is not reset to the former
        // binding.
        EXPECT_EQ(rows[2], L"  纵断面|sdprofile|" + std::wstring(refusal.typed)) << refusal.typed;
    }
}

TEST_F(CmdManagerTest, OkWritesTheEditedBindingsAndTheHostKnowsOnlyThem) {
    std::vector<std::wstring> rows;
    Probe dialog(1, Module(), [&](CMyTreeListCtrl& tree) {
        // This row has to go first: as long as 平面设计 holds pm, typing pm on another row is refused
        // as already defined.
        Click(tree, 1, 2); // 平面设计: pm becomes PM2
        tree.CommitEdit(L"PM2");
        Click(tree, 2, 2); // 纵断面 takes the freed pm
        tree.CommitEdit(L"pm");
        rows = Rows(tree);
    });
    // No click follows the second edit, so OK itself has to take the text still in the editor; the
    // last check depends on it.
    Script(L"ok");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(rows[1], L"  平面设计|sdbase|PM2");
    acDocManager->runQueued();
    // The tree keeps PM2 as typed, and Lisp finds it as pm2 because symbol names ignore case.
    EXPECT_EQ(Eval(L"(c:pm2)"), L"\"base ran\"");
    EXPECT_EQ(Eval(L"(c:pm)"), L"\"profile ran\"");
}

TEST_F(CmdManagerTest, AClearedCommandLeavesTheFile) {
    Probe dialog(1, Module(), [&](CMyTreeListCtrl& tree) {
        Click(tree, 1, 2);
        // An empty text is accepted and removes the binding, unlike the refused texts above.
        tree.CommitEdit(L"");
    });
    Script(L"ok");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(platform::AnsiToWide(suitetest::ReadBytes(kFile)).find(L"defun c:pm"), std::wstring::npos);
    acDocManager->runQueued();
    // An undefined symbol evaluates to nil, so this gives "gone" without an error. It shows that
    // the definition loaded in SetUp was withdrawn from the host, not only left out of the file.
    EXPECT_EQ(Eval(L"(if c:pm \"defined\" \"gone\")"), L"\"gone\"");
}

TEST_F(CmdManagerTest, AFileThatCannotBeCreatedKeepsTheDialogOpen) {
    std::filesystem::remove(Native(kFile));
    // A folder now stands where the file should be, so it cannot be opened for writing; the entry
    // inside keeps the folder from being empty.
    std::filesystem::create_directories(Native(std::wstring(kFile) + L"\\blocked"));
    // "ok" tries to save, "OK" answers the message and "cancel" closes the manager. The result
    // IDCANCEL shows that the failed save did not end the dialog.
    Script(L"ok\nOK\ncancel");
    CCmdManagerDlg dialog(1, nullptr, Module());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"创建命令集文件失败！"));
}

TEST_F(CmdManagerTest, AMissingOrMisnamedMenuLeavesTheTreeEmpty) {
    // The Menu element is never closed, so for kind 2 the file exists but cannot be parsed. That
    // separates its message from the two about a missing file.
    suitetest::WriteText(L"T:\\Road\\Interchange\\sup\\Interchange.tmu", L"<Menu><MenuItem Text=\"x\"/>");
    const struct {
        int kind;
        const wchar_t* message;
    } rows[] = {
        {4, L"菜单文件\"\",不存在."},
        {3, L"菜单文件\"T:\\Road\\VedUdedIzaduzo\\sup\\VedUdedIzaduzo.tmu\",不存在."},
        {2, L"读取XML文件失败！"},
    };
    for (const auto& row : rows) {
        // 99 is a value the tree would not give here, so a 0 below proves that the steps ran, that
        // is, that setting up went on after the message.
        UINT count = 99;
        Probe dialog(row.kind, Module(), [&](CMyTreeListCtrl& tree) { count = tree.GetCount(); });
        Script(L"OK\ncancel");
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(Said(row.message)) << row.kind;
        EXPECT_EQ(count, 0u) << row.kind;
    }
}

TEST_F(CmdManagerTest, TheHelpTextNamesTheKindsFileAndTheLength) {
    CCmdManagerDlg dialog(3, nullptr, Module());
    // The text is built without showing the dialog, from the kind alone.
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
    // Kind 3 has no menu file here, so the first "OK" answers that message. The click then opens
    // the help, "ok" closes it and "cancel" closes the manager.
    dialog.DoModal();
    EXPECT_TRUE(Said(L"Tarvel帮助"));
}

} // namespace
