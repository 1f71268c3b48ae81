// The project pane: the last project at start-up, opening a project and its
// newest drawing, the all-projects tree, the menus and adding files.
#include "projecttest.h"

#include "base/interaction.h"
#include "hostui/acui.h"
#include "ui/driver.h"

#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/opener.h"

#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/acedcmd.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/stkcd.h"
#include "ui/wnd.h"
#include "win/window.h"

#include <chrono>

namespace {

namespace fs = std::filesystem;

using projecttest::ProjectTest;

// Drives the project pane through its own calls and through simulated clicks, menu choices and
// timer ticks, then checks the trees, the open documents, the registry and the project file. Tests
// that need a full project call MakeProject, which writes the text below and two real drawings,
// and then open it through Pane(). Answers to menus and dialogs are queued with Script before the
// action that asks for them, and what was shown is read back from the Interaction transcript. The
// text lists gone.dwg, which is never created, so opening has to cope with a listed file that is
// not on disk.
const wchar_t* const kProject =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
    L"Name=\"P\">"
    L"<Files><Filter Name=\"图纸\" Filter=\"*.dwg\"><File RelativePath=\".\\old.dwg\"/>"
    L"<File RelativePath=\".\\new.dwg\"/><File RelativePath=\".\\gone.dwg\"/></Filter>"
    L"<Filter Name=\"断链文件\" Filter=\"*.dl\"><File RelativePath=\".\\a.dl\"/></Filter>"
    L"<Filter Name=\"Tarvel交点文件\" Filter=\"*.tjd\"><File RelativePath=\".\\a.tjd\"/></Filter>"
    L"<Filter Name=\"x\" Filter=\"*.x\"/><Filter Name=\"y\" Filter=\"*.y\"/>"
    L"<Filter Name=\"纵断综合数据定义文件\" Filter=\"*.ZdData\"/>"
    L"<Filter Name=\"地面线\" Filter=\"*.bghn\"/></Files></TarvelProject>";

class PaneTest : public ProjectTest {
protected:
    // The project T:\Roads\P\p.dlproj with two drawings, new.dwg the newer.
    void MakeProject() {
        // The text declares gb2312, so it is converted from wide characters to the ANSI code page
        // before it is written; the Chinese group names depend on that.
        Write(L"T:\\Roads\\P\\p.dlproj", platform::WideToAnsi(kProject));
        for (const wchar_t* name : {L"T:\\Roads\\P\\old.dwg", L"T:\\Roads\\P\\new.dwg"}) {
            // An empty database with default contents and no document attached; saving it gives a
            // real drawing that the host can open.
            AcDbDatabase db(true, true);
            ASSERT_EQ(db.saveAs(name), Acad::eOk);
        }
        // Both files were saved within moments of each other, so their times are set by hand:
        // old.dwg two hours back, new.dwg one hour back. The choice of the newest drawing then has
        // one clear answer.
        const auto now = fs::file_time_type::clock::now();
        fs::last_write_time(Native(L"T:\\Roads\\P\\old.dwg"), now - std::chrono::hours(2));
        fs::last_write_time(Native(L"T:\\Roads\\P\\new.dwg"), now - std::chrono::hours(1));
    }
    // Gives an empty string when no project is current; tests use that to see that an opening
    // failed.
    CString CurrentProject() {
        CString path;
        DL::GetCurPrj(path);
        return path;
    }
    // Compares full paths without case, since the host may report a file name in another case than
    // the test wrote it. The iterator belongs to the caller and is deleted here.
    bool IsOpen(const std::wstring& drawing) {
        AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
        bool found = false;
        for (; !it->done(); it->step())
            found |= CString(it->document()->fileName()).CompareNoCase(drawing.c_str()) == 0;
        delete it;
        return found;
    }
    // Right-clicks an item of a tree of the pane and gives the menu shown
    // ("" for none); the step answers the menu.
    std::wstring RightClick(CTreeCtrl& tree, HTREEITEM item, const std::wstring& step = L"cancel") {
        CRect rect;
        // The item must be visible: GetItemRect fails for an item under a collapsed parent, so
        // tests expand the parent first. TRUE asks for the rectangle of the text alone, which puts
        // the click on the label.
        EXPECT_TRUE(tree.GetItemRect(item, &rect, TRUE));
        CPoint point(rect.left + 2, rect.top + 2);
        tree.ClientToScreen(&point);
        // NM_RCLICK carries no position in its NMHDR, so the cursor itself is put on the item
        // before the notification goes out.
        SetCursorPos(point.x, point.y);
        // The transcript keeps growing through a test; remembering its length keeps a menu from an
        // earlier click from being taken for this one.
        const std::size_t before = platform::Interaction::Instance().Transcript().size();
        // The answer has to be queued first, because the menu is shown and answered inside the
        // NotifyParent call below.
        Script(step);
        NMHDR header{tree.GetSafeHwnd(), static_cast<UINT_PTR>(tree.GetDlgCtrlID()), NM_RCLICK};
        ui::NotifyParent(tree.GetSafeHwnd(), &header);
        const auto transcript = platform::Interaction::Instance().Transcript();
        // The prefix "[menu] " is seven characters long, so substr(7) leaves only the menu's
        // entries.
        for (std::size_t i = before; i < transcript.size(); ++i)
            if (transcript[i].rfind(L"[menu] ", 0) == 0) return transcript[i].substr(7);
        // No menu: take the step back.
        platform::Interaction::Instance().Next(L"dialog");
        return L"";
    }
    // Searches one level only and needs the exact text; deeper items are reached by nesting calls,
    // group first and then file.
    HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* text) {
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == text) return item;
        return nullptr;
    }
};

TEST_F(PaneTest, TheLastProjectOpensUnlessTheSettingSaysFalse) {
    MakeProject();
    const struct {
        // The row without a value stands first because nothing here deletes the value again: after
        // a later row has written it, the case "no value" could not be tested.
        const wchar_t* setting; // null: no value
        // Only the exact spelling "False" keeps the project closed; "false" in small letters still
        // opens it.
        bool opens;
    } rows[] = {{nullptr, true}, {L"false", true}, {L"True", true}, {L"False", false}};
    for (const auto& row : rows) {
        // Clears the project the previous row opened; otherwise the "False" row would still find
        // it current.
        DL::ResetCurPrj();
        CKVProject::SetLastProject(L"T:\\Roads\\P\\p.dlproj");
        if (row.setting)
            KV::SetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), L"OpenLastProject", row.setting);
        // The last project and the setting must be in place before this call, since the pane reads
        // them as it starts. ClosePane at the end of the row makes the next row start a new pane.
        Pane();
        EXPECT_EQ(CurrentProject() == L"T:\\Roads\\P\\p.dlproj", row.opens)
            << platform::WideToUtf8(row.setting ? row.setting : L"none");
        ClosePane();
    }
}

TEST_F(PaneTest, OpeningAProjectMakesItCurrentAndOpensItsNewestDrawing) {
    MakeProject();
    // A path with no file is refused and leaves no project current.
    EXPECT_FALSE(Pane().OpenProject(L"T:\\Roads\\P\\missing.dlproj"));
    EXPECT_TRUE(CurrentProject().IsEmpty());
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    CString folder;
    DL::GetCurPrjDir(folder);
    EXPECT_EQ(folder, L"T:\\Roads\\P");
    EXPECT_EQ(Pane().SelectedTab(), 0);
    EXPECT_EQ(Pane().ShownTree(), &Pane().CurrentTree());
    CString last;
    ASSERT_TRUE(CKVProject::GetLastProject(last));
    EXPECT_EQ(last, L"T:\\Roads\\P\\p.dlproj");
    ASSERT_NE(g_pOpenedDocument, nullptr);
    // gone.dwg is listed last but does not exist, and old.dwg is an hour older, so new.dwg is the
    // one opened.
    EXPECT_EQ(CString(curDoc()->fileName()).CompareNoCase(L"T:\\Roads\\P\\new.dwg"), 0);
    EXPECT_FALSE(IsOpen(L"T:\\Roads\\P\\old.dwg"));
    // Opened again: the drawing is activated, not opened twice.
    acDocManager->appContextNewDocument(nullptr);
    // The blank document is now the current one and is included in this count. Opening the project
    // again must leave the count as it is and bring new.dwg back to the front.
    const int documents = acDocManager->documentCount();
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    EXPECT_EQ(acDocManager->documentCount(), documents);
    EXPECT_EQ(CString(curDoc()->fileName()).CompareNoCase(L"T:\\Roads\\P\\new.dwg"), 0);
}

// A registered command is a plain function without arguments, so the pane reaches it through this
// global, which the test sets before it runs the command.
CDockPane* gPaneForCommand = nullptr;
void OpenProjectInsideACommand() {
    gPaneForCommand->OpenProject(L"T:\\Roads\\P\\p.dlproj");
}

TEST_F(PaneTest, InsideACommandTheDrawingOpensOnTheTimer) {
    MakeProject();
    gPaneForCommand = &Pane();
    ASSERT_EQ(acedRegCmds->addCommand(L"PANETEST", L"OpenPrj", L"OpenPrj", ACRX_CMD_MODAL,
                                      OpenProjectInsideACommand),
              Acad::eOk);
    EXPECT_EQ(acedRunCommand(L"OpenPrj"), RTNORM);
    acedRegCmds->removeGroup(L"PANETEST");
    // The project becomes current while the command is still running; only the drawing waits.
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\P\\p.dlproj");
    EXPECT_FALSE(IsOpen(L"T:\\Roads\\P\\new.dwg"));
    // The test clock moves only when told to, so the drawing is shown closed before this step and
    // open after it, without a real wait.
    platform::AdvanceClock(500);
    EXPECT_TRUE(IsOpen(L"T:\\Roads\\P\\new.dwg"));
}

TEST_F(PaneTest, AProjectWithoutDrawingsOpensNone) {
    Write(L"T:\\Roads\\Q\\q.dlproj",
          "<TarvelProject Name=\"Q\"><Files><Filter Name=\"图纸\" Filter=\"*.dwg\">"
          "<File RelativePath=\".\\gone.dwg\"/></Filter></Files></TarvelProject>");
    const int documents = acDocManager->documentCount();
    // Set to null first, so the check at the end proves that this opening stored no document,
    // whatever an earlier one left.
    g_pOpenedDocument = nullptr;
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\Q\\q.dlproj"));
    EXPECT_EQ(acDocManager->documentCount(), documents);
    EXPECT_EQ(g_pOpenedDocument, nullptr);
}

TEST_F(PaneTest, AllProjectsAreListedOnceAndLinksAreNotFollowed) {
    const char* project = "<TarvelProject Name=\"N\"><Files/></TarvelProject>";
    Write(L"T:\\Root\\A\\a.dlproj", project);
    Write(L"T:\\Root\\A\\B\\b.DLPROJ", project);
    Write(L"T:\\Root\\C\\c.dlproj", project);
    Write(L"T:\\Root\\C\\c.dlproj.bak", project);
    // A link back up the tree would never end.
    fs::create_directory_symlink(Native(L"T:\\Root"), Native(L"T:\\Root\\A\\B\\loop"));
    // The second pass loads the same root again: the entries must be replaced, not added, so the
    // count stays 3 and does not become 6. The three are a.dlproj, b.DLPROJ and c.dlproj; the
    // extension is matched without case, and c.dlproj.bak is left out.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(Pane().LoadAllProjects(L"T:\\Root"));
        CTreeCtrl& tree = Pane().AllTree();
        HTREEITEM root = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(root), L"T:\\Root");
        int count = 0;
        for (HTREEITEM item = tree.GetChildItem(root); item; item = tree.GetNextSiblingItem(item))
            ++count;
        EXPECT_EQ(count, 3) << pass;
        EXPECT_NE(Pane().ProjectItemOf(L"T:\\Root\\A\\B\\b.DLPROJ"), nullptr);
    }
    // A second entry for a listed path is not made.
    Pane().AddProjectEntry(L"T:\\Root\\C\\c.dlproj");
    // Four items are the root and its three projects. The count is taken again after the refresh
    // of an unlisted path, which must return false and add nothing.
    EXPECT_EQ(Pane().AllTree().GetCount(), 4u);
    EXPECT_TRUE(Pane().RefreshProjectEntry(L"T:\\Root\\C\\c.dlproj"));
    EXPECT_FALSE(Pane().RefreshProjectEntry(L"T:\\Root\\D\\d.dlproj"));
    EXPECT_EQ(Pane().AllTree().GetCount(), 4u);
}

TEST_F(PaneTest, MenusByItemAndTab) {
    MakeProject();
    Write(L"T:\\Roads\\P\\a.dl", "");
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    DL::ConnectTokv_stkcd();
    CStringArray roads;
    // The array is flat and holds pairs of code and name: K1 with 主线, K2 with 匝道. The tree shows
    // the codes, as the lookup of "K2" in the main stake test relies on.
    for (const wchar_t* value : {L"K1", L"主线", L"K2", L"匝道"})
        roads.Add(value);
    ASSERT_TRUE(DL::WriteStake_Mdb(roads));
    DL::DisConnectkv_stkcd();
    // The stakes were written after the project was opened, so the node is rebuilt here; without
    // that it would have no children to click.
    Pane().RefreshStakeCodeNode();
    Pane().LoadAllProjects(L"T:\\Roads");

    CTreeCtrl& current = Pane().CurrentTree();
    HTREEITEM project = current.GetRootItem();
    HTREEITEM stakes = Child(current, project, L"桩号代号");
    ASSERT_NE(stakes, nullptr);
    // A child of a collapsed node has no rectangle, and RightClick needs one. The listed project
    // and its drawing group are expanded further down for the same reason.
    current.Expand(stakes, TVE_EXPAND);
    HTREEITEM drawings = Child(current, project, L"图纸");
    HTREEITEM lines = Child(current, project, L"断链文件");
    HTREEITEM points = Child(current, project, L"Tarvel交点文件");
    CTreeCtrl& all = Pane().AllTree();
    HTREEITEM listed = all.GetChildItem(all.GetRootItem());
    ASSERT_NE(listed, nullptr);
    all.Expand(listed, TVE_EXPAND);
    all.Expand(Child(all, listed, L"图纸"), TVE_EXPAND);

    // One right click and the menu it must bring up, captions with their command numbers; an empty
    // menu means that none may appear.
    struct Row {
        int tab;
        CTreeCtrl* tree;
        HTREEITEM item;
        std::wstring menu;
    };
    // The numbers matter as much as the captions: 打开工程目录 is 57664 on a project but 32787 on a
    // group, and 属性 has one number each for project, group and file. Only the file in the
    // Tarvel交点文件 group also offers 置为当前.
    const Row rows[] = {
        {0, &current, project,
         L"添加文件 (32770) | 设置当前数据文件 (32816) | 属性 (32771) | 核查 (32814) | 打开工程目录 (57664)"},
        {0, &current, drawings,
         L"添加文件 (32770) | 新建文件夹 (32776) | 属性 (32768) | 打开工程目录 (32787)"},
        {0, &current, current.GetChildItem(lines), L"打开文件 (32773) | 从工程中移除 (32772) | 属性 (32774)"},
        {0, &current, current.GetChildItem(drawings),
         L"打开文件 (32773) | 从工程中移除 (32772) | 属性 (32774)"},
        {0, &current, current.GetChildItem(points),
         L"打开文件 (32773) | 从工程中移除 (32772) | 属性 (32774) | 置为当前 (32812)"},
        {0, &current, current.GetChildItem(stakes), L"设为主桩号 (50000) | 设置当前数据文件 (50001)"},
        {0, &current, stakes, L""},
        {1, &all, all.GetRootItem(), L""},
        {1, &all, listed, L"打开工程 (32769) | 添加文件 (32770) | 属性 (32771) | 打开工程目录 (57664)"},
        {1, &all, Child(all, listed, L"图纸"), L""},
        {1, &all, all.GetChildItem(Child(all, listed, L"图纸")), L""},
    };
    // The tab is chosen before the click so that the tree being clicked is the one shown. Failures
    // name the tab and the item's text, since the rows have no names.
    for (const Row& row : rows) {
        ASSERT_NE(row.item, nullptr) << row.menu;
        Pane().SelectTab(row.tab);
        EXPECT_EQ(RightClick(*row.tree, row.item), row.menu)
            << row.tab << " " << platform::WideToUtf8(row.tree->GetItemText(row.item).GetString());
    }
    // "添加文件" is grayed on the all-projects tab.
    Pane().SelectTab(1);
    // Choosing a grayed entry is recorded as a script error, and that error is the proof. It is
    // cleared afterwards because it was expected.
    RightClick(all, listed, L"menu 32770");
    EXPECT_FALSE(ui::ScriptErrors().empty());
    ui::ClearScriptErrors();
}

TEST_F(PaneTest, OpenProjectFromTheAllProjectsMenu) {
    MakeProject();
    Pane().LoadAllProjects(L"T:\\Roads");
    Pane().SelectTab(1);
    CTreeCtrl& all = Pane().AllTree();
    // 32769 is 打开工程 in the menu of a listed project. Opening from there must also switch the pane
    // back to the first tab.
    RightClick(all, all.GetChildItem(all.GetRootItem()), L"menu 32769");
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\P\\p.dlproj");
    EXPECT_EQ(Pane().SelectedTab(), 0);
}

TEST_F(PaneTest, MainStakeFromTheStakeMenu) {
    MakeProject();
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    DL::ConnectTokv_stkcd();
    CStringArray roads;
    for (const wchar_t* value : {L"K1", L"主线", L"K2", L"匝道"})
        roads.Add(value);
    ASSERT_TRUE(DL::WriteStake_Mdb(roads));
    DL::DisConnectkv_stkcd();
    Pane().RefreshStakeCodeNode();
    CAddedIconTreeCtrl& tree = Pane().CurrentTree();
    HTREEITEM stakes = Child(tree, tree.GetRootItem(), L"桩号代号");
    ASSERT_NE(stakes, nullptr);
    tree.Expand(stakes, TVE_EXPAND);
    Pane().SelectTab(0);
    // 50000 is 设为主桩号. The result is checked twice, in the stored main stake and in the icon in the
    // tree.
    RightClick(tree, Child(tree, stakes, L"K2"), L"menu 50000");
    CString mainStake;
    ASSERT_TRUE(DL::GetMainStake(mainStake));
    EXPECT_EQ(mainStake, L"K2");
    // Marked with the current icon; the other stake not.
    EXPECT_EQ(tree.GetItemImages(Child(tree, stakes, L"K2")).images.GetSize(), 1);
    EXPECT_EQ(tree.GetItemImages(Child(tree, stakes, L"K1")).images.GetSize(), 0);
    // On the main stake itself nothing changes.
    RightClick(tree, Child(tree, stakes, L"K2"), L"menu 50000");
    ASSERT_TRUE(DL::GetMainStake(mainStake));
    EXPECT_EQ(mainStake, L"K2");
}

TEST_F(PaneTest, AddedFilesGoToTheGroupOfTheirTypeAndRefusalsAreListed) {
    MakeProject();
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    // A.DL is not written here: the project already lists it as a.dl, and it has to be refused for
    // that reason.
    for (const wchar_t* name : {L"T:\\Roads\\P\\b.dl", L"T:\\Roads\\P\\g.bgh", L"T:\\Roads\\P\\z.unknown"})
        Write(name, "");
    CAddedIconTreeCtrl& tree = Pane().CurrentTree();
    HTREEITEM project = tree.GetRootItem();
    // Whichever group is clicked, a file goes to the group of its type.
    tree.SelectItem(Child(tree, project, L"图纸"));
    // Two steps in one script: the file dialog returns four paths parted by "|", then OK closes
    // the message that lists the refused ones.
    Script(L"file T:\\Roads\\P\\b.dl|T:\\Roads\\P\\g.bgh|T:\\Roads\\P\\A.DL|T:\\Roads\\P\\z.unknown\nOK");
    Pane().SendMessage(WM_COMMAND, 32770, 0);
    std::wstring message;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"下列文件已经包含在工程中或者不支持的类型") != std::wstring::npos) message = line;
    // Two of the four are refused: A.DL because the project holds a.dl and paths are compared
    // without case, z.unknown because no group takes its type.
    EXPECT_NE(message.find(L"T:\\Roads\\P\\A.DL\n"), std::wstring::npos) << message;
    EXPECT_NE(message.find(L"T:\\Roads\\P\\z.unknown\n"), std::wstring::npos) << message;
    EXPECT_EQ(message.find(L"b.dl"), std::wstring::npos) << message;
    EXPECT_NE(Child(tree, Child(tree, project, L"断链文件"), L"b.dl"), nullptr);
    // The filter of 地面线 in the project text is *.bghn, yet a .bgh file belongs there too, so the
    // group is not found by comparing the extension with that filter alone.
    EXPECT_NE(Child(tree, Child(tree, project, L"地面线"), L"g.bgh"), nullptr);
    // Saved at once.
    const std::wstring saved = platform::AnsiToWide(Read(L"T:\\Roads\\P\\p.dlproj"));
    // Files are stored relative to the project's folder, though they were added by full path.
    EXPECT_NE(saved.find(L"RelativePath=\".\\b.dl\""), std::wstring::npos);
    // The stake node exists only in the tree; it must not get into the saved file.
    EXPECT_EQ(saved.find(L"桩号代号"), std::wstring::npos);
    // Removing takes the item away; the file stays.
    EXPECT_TRUE(Pane().RemoveFileFromProject(L"T:\\roads\\p\\B.DL", true));
    EXPECT_EQ(Child(tree, Child(tree, project, L"断链文件"), L"b.dl"), nullptr);
    EXPECT_TRUE(fs::exists(Native(L"T:\\Roads\\P\\b.dl")));
    // The file is still on disk but no longer a member, so a second removal reports false.
    EXPECT_FALSE(Pane().RemoveFileFromProject(L"T:\\Roads\\P\\b.dl", true));
}

TEST_F(PaneTest, MembershipIsNotReportedWhenTheProjectCannotBeSaved) {
    MakeProject();
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    Write(L"T:\\Roads\\P\\b.dl", "");
    // A folder in the project file's place: every save fails.
    fs::remove(Native(L"T:\\Roads\\P\\p.dlproj"));
    // The swap comes after OpenProject, which needs the real file; from here on only saving is
    // affected.
    fs::create_directory(Native(L"T:\\Roads\\P\\p.dlproj"));
    CAddedIconTreeCtrl& tree = Pane().CurrentTree();
    HTREEITEM lines = Child(tree, tree.GetRootItem(), L"断链文件");
    ASSERT_NE(lines, nullptr);
    // The tree keeps showing what the file holds.
    EXPECT_FALSE(Pane().AddFileToProject(L"T:\\Roads\\P\\b.dl", true));
    EXPECT_EQ(Child(tree, lines, L"b.dl"), nullptr);
    // Removal follows the same rule as adding: when the save fails the call returns false and a.dl
    // stays in the tree.
    EXPECT_FALSE(Pane().RemoveFileFromProject(L"T:\\Roads\\P\\a.dl", true));
    EXPECT_NE(Child(tree, lines, L"a.dl"), nullptr);
}

TEST_F(PaneTest, DynamicQueryStartsAsThePropertyModuleAnswers) {
    const struct {
        // The null row comes first because a definition stays in the interpreter once evaluated.
        // Only the integer 1 means on; the string "1" counts as off.
        const wchar_t* definition; // null: the property module is not there
        bool on;
    } rows[] = {
        {nullptr, false},
        {L"(defun ATTRIsOn () 1)", true},
        {L"(defun ATTRIsOn () 0)", false},
        {L"(defun ATTRIsOn () \"1\")", false},
    };
    for (const auto& row : rows) {
        if (row.definition) Eval(row.definition);
        // A new pane is made for each row, because the state is asked for when a pane starts.
        EXPECT_EQ(CDockPane().DynamicQueryOn(), row.on) << (row.definition ? "defined" : "none");
    }
    // The check box on the toolbar shows the state.
    Eval(L"(defun ATTRIsOn () 1)");
    // Pane() is first called here, after ATTRIsOn was defined as 1 again; the last row had left it
    // returning a string.
    CButton* box = static_cast<CButton*>(CWnd::FromHandle(ui::FindControl(Pane().GetSafeHwnd(), 222222)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
    CString text;
    box->GetWindowText(text);
    EXPECT_EQ(text, L"动态查询");
    // A right-button release never reaches the trees.
    MSG release{};
    release.hwnd = Pane().CurrentTree().GetSafeHwnd();
    release.message = WM_RBUTTONUP;
    EXPECT_TRUE(Pane().PreTranslateMessage(&release));
}

TEST_F(PaneTest, SaveIsEnabledOnlyWithAProjectAndTheBarLaysItselfOut) {
    MakeProject();
    CAcToolBar& bar = Pane().ToolBar();
    // Button states change only in this update call, so it is repeated after the project is opened
    // before 32782 is checked again.
    bar.OnUpdateCmdUI(nullptr, TRUE);
    EXPECT_FALSE(bar.IsButtonEnabled(32782));
    EXPECT_TRUE(bar.IsButtonEnabled(32778));
    EXPECT_TRUE(bar.IsButtonEnabled(32779));
    ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    bar.OnUpdateCmdUI(nullptr, TRUE);
    EXPECT_TRUE(bar.IsButtonEnabled(32782));

    // The toolbar keeps its size at the top left, the tabs run along the
    // bottom and both trees fill the space between.
    CRect barBefore;
    bar.GetWindowRect(&barBefore);
    CRect client(0, 0, 200, 400);
    Pane().SizeChanged(&client, FALSE, 0);
    CRect placed;
    bar.GetWindowRect(&placed);
    Pane().ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), CPoint(5, 2));
    EXPECT_EQ(placed.Size(), barBefore.Size());
    CRect tabs;
    Pane().Tabs().GetWindowRect(&tabs);
    Pane().ScreenToClient(&tabs);
    // In a client area of 200 by 400 the tabs keep 5 free at the left and right and 2 at the
    // bottom: 200 - 5 = 195 and 400 - 2 = 398, with a height of 26.
    EXPECT_EQ(tabs, CRect(5, 372, 195, 398));
    CRect tabItem;
    ASSERT_TRUE(Pane().Tabs().GetItemRect(0, &tabItem));
    EXPECT_EQ(tabItem.Size(), CSize(8, 20));
    CRect barClient;
    bar.GetClientRect(&barClient);
    // The cast gives both list elements one type, as the list needs. Both trees must have the same
    // rectangle, since they take turns in one place.
    for (CTreeCtrl* tree : {static_cast<CTreeCtrl*>(&Pane().CurrentTree()), &Pane().AllTree()}) {
        CRect page;
        tree->GetWindowRect(&page);
        Pane().ScreenToClient(&page);
        // The top is the bar's offset of 2, its height and a gap of 5; a bar 26 high would give
        // 33. The bottom, 375, reaches 3 into the tab strip, which starts at 372.
        EXPECT_EQ(page, CRect(5, barClient.Height() + 7, 195, 375));
    }
    // The pane gives the focus back to the drawing.
    EXPECT_EQ(Pane().SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), 0);
}

// Docking on the other side changes the bar's style: the pane posts itself
// WM_USER + 17 with both parameters 0, once.
TEST_F(PaneTest, ADockingChangePostsTheStyleMessage) {
    MSG msg{};
    // 0x411 is WM_USER + 17. Messages left from creating the pane are removed first, so that the
    // one found later can only come from the change below.
    while (PeekMessage(&msg, Pane().GetSafeHwnd(), 0x411, 0x411, PM_REMOVE)) {
    }
    // Takes whichever side the pane is not on, so the call is a real change wherever the pane
    // started.
    Pane().SetDockedSide(Pane().GetDockedSide() == CBRS_ALIGN_RIGHT ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT);
    ASSERT_TRUE(PeekMessage(&msg, Pane().GetSafeHwnd(), 0x411, 0x411, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_FALSE(PeekMessage(&msg, Pane().GetSafeHwnd(), 0x411, 0x411, PM_REMOVE));
}

} // namespace
