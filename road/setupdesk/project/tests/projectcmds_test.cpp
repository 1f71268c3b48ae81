// The pane's project commands: the invalid-file check, folders and the
// Delete key, whether a drawing belongs to the project, opening (and
// upgrading old ".psz" projects), new projects and their drawing, the
// dynamic query and the project folder in the shell.
#include "projecttest.h"

#include "setupdesk/project/projectcmds.h"

#include "base/interaction.h"
#include "drafting/cadvar.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/wnd.h"
#include "win/cursor.h"
#include "win/process.h"
#include "win/window.h"

namespace {

namespace fs = std::filesystem;

using projecttest::ProjectTest;

// Drives the project pane's commands on a sample project in a sandboxed T: drive and checks the
// tree, the saved file and the host's state after each. SetUp writes this text as p.dlproj and
// opens it, so each test starts with that project current. Dialog answers are queued with Script
// before the command that asks for them, and shown texts are read back from the transcript. The
// new-project dialog and the data-file opener are replaced through global hooks that are set to
// null again afterwards. Work put off to a timer runs only when a test advances the clock.
const char* const kProject =
    "<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
    "Name=\"P\">"
    "<Files><Filter Name=\"图纸\" Filter=\"*.dwg\"><File RelativePath=\".\\m.dwg\"/>"
    "<File RelativePath=\"./gone.dwg\"/></Filter>"
    "<Filter Name=\"地面线\" Filter=\"*.bgh\"><File RelativePath=\"..\\x.bghn\"/></Filter>"
    "<Filter Name=\"其他\" Filter=\"\"/></Files></TarvelProject>";

// Keeps the text of a control of the dialogs it runs, as the user saw it.
class ListReader : public ui::ScriptedDriver {
public:
    explicit ListReader(int control) : m_control(control) {}
    std::wstring text;

protected:
    // Runs before each step of a dialog and overwrites the text, so the last step at which the
    // control exists wins. Dialogs without the control leave the text as it was.
    void BeforeStep(ui::ModalSession& session) override {
        if (HWND edit = session.control(m_control)) {
            CString shown;
            CWnd::FromHandle(edit)->GetWindowText(shown);
            text = shown.GetString();
        }
    }

private:
    int m_control;
};

// Opens the sample project for each test and offers short ways to reach its tree items, its saved
// text and the messages shown.
class CommandsTest : public ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The literal is UTF-8 while its XML declaration says gb2312, so the bytes are converted
        // to the ANSI code page before they are written.
        Write(L"T:\\Roads\\P\\p.dlproj", platform::WideToAnsi(platform::Utf8ToWide(kProject)));
        // Of the three entries only m.dwg gets a file; gone.dwg and x.bghn stay missing on
        // purpose.
        Write(L"T:\\Roads\\P\\m.dwg", "drawing");
        ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
    }
    void TearDown() override {
        // Cleared here rather than in the test, so the replacement dialog is removed even when an
        // ASSERT ends a test early.
        setupdesk::SetNewProjectDialog(nullptr);
        ProjectTest::TearDown();
    }
    CAddedIconTreeCtrl& Tree() { return Pane().CurrentTree(); }
    // Looks at direct children only, compares the text exactly and gives null when there is no
    // match.
    HTREEITEM Child(HTREEITEM parent, const wchar_t* text) {
        for (HTREEITEM item = Tree().GetChildItem(parent); item; item = Tree().GetNextSiblingItem(item))
            if (Tree().GetItemText(item) == text) return item;
        return nullptr;
    }
    HTREEITEM Folder(const wchar_t* name) { return Child(Tree().GetRootItem(), name); }
    std::wstring Saved(const wchar_t* path = L"T:\\Roads\\P\\p.dlproj") {
        return platform::AnsiToWide(Read(path));
    }
    CString CurrentProject() {
        CString path;
        DL::GetCurPrj(path);
        return path;
    }
    bool Transcribed(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // Builds the key message by hand and offers it to PreTranslateMessage, where the pane can take
    // the key before the tree sees it. The result tells whether the pane took it.
    bool PressDelete() {
        MSG key{};
        key.hwnd = Tree().GetSafeHwnd();
        key.message = WM_KEYDOWN;
        key.wParam = VK_DELETE;
        return Pane().PreTranslateMessage(&key);
    }
};

TEST_F(CommandsTest, TheInvalidFileCheckListsMissingFilesAndRemovesOnlyTheirEntries) {
    const std::wstring before = Saved();
    ListReader reader(307);
    ui::SetDriver(&reader);
    Script(L"cancel");
    Pane().CheckInvalidFiles();
    // Entries are resolved against the project's folder: "./gone.dwg" becomes T:\Roads\P\gone.dwg
    // and "..\x.bghn" climbs one level to T:\Roads\x.bghn. Missing files stand one to a line, and
    // m.dwg, which exists, is not among them.
    EXPECT_EQ(reader.text, L"T:\\Roads\\P\\gone.dwg\r\nT:\\Roads\\x.bghn");
    // Cancelling changes neither the file nor the tree.
    EXPECT_EQ(Saved(), before);
    EXPECT_NE(Child(Folder(L"图纸"), L"gone.dwg"), nullptr);

    Script(L"ok");
    Pane().CheckInvalidFiles();
    // The reader is a local object, so the driver must be reset before the test ends.
    ui::SetDriver(nullptr);
    EXPECT_TRUE(Transcribed(L"清除当前工程中无效文件"));
    EXPECT_EQ(Child(Folder(L"图纸"), L"gone.dwg"), nullptr);
    EXPECT_EQ(Child(Folder(L"地面线"), L"x.bghn"), nullptr);
    EXPECT_NE(Child(Folder(L"图纸"), L"m.dwg"), nullptr);
    const std::wstring saved = Saved();
    EXPECT_EQ(saved.find(L"gone.dwg"), std::wstring::npos);
    EXPECT_NE(saved.find(L"m.dwg"), std::wstring::npos);
    // The check only ever concerns entries; the files on disk keep their contents.
    EXPECT_EQ(Read(L"T:\\Roads\\P\\m.dwg"), "drawing");

    // Everything found: told so, nothing written.
    Script(L"OK");
    // Both missing entries went in the run before, so this one finds nothing to list.
    Pane().CheckInvalidFiles();
    EXPECT_TRUE(Transcribed(L"当前工程中所有文件均能找到!"));
    EXPECT_EQ(Saved(), saved);
}

TEST_F(CommandsTest, FoldersAndTheDeleteKeyActOnTheRightItems) {
    const std::wstring before = Saved();
    // The handles are fetched once, before the loop. The file comes last because its handle is
    // dead after it is removed.
    const struct {
        HTREEITEM item;
        bool removed;
    } rows[] = {
        {Tree().GetRootItem(), false},
        {Folder(L"图纸"), false},
        {Child(Folder(L"图纸"), L"m.dwg"), true},
    };
    Pane().SelectTab(0);
    for (const auto& row : rows) {
        const UINT count = Tree().GetCount();
        Tree().SelectItem(row.item);
        PressDelete();
        // Delete must be ignored on the root and on a folder. On a file exactly one item goes.
        EXPECT_EQ(Tree().GetCount(), row.removed ? count - 1 : count);
    }
    // No save is called in this test so far, so the Delete key itself must have written the
    // project file.
    EXPECT_EQ(Saved().find(L"m.dwg"), std::wstring::npos);
    // Without this the search above would also pass if the entry had never been there.
    EXPECT_NE(before.find(L"m.dwg"), std::wstring::npos);
    EXPECT_EQ(Read(L"T:\\Roads\\P\\m.dwg"), "drawing");

    // A new folder under a folder, not under a file; files without
    // extension may go there.
    Tree().SelectItem(Child(Folder(L"图纸"), L"gone.dwg"));
    // gone.dwg is missing on disk but still has its tree item, which is all that matters here.
    Pane().NewFolder();
    EXPECT_EQ(Tree().GetChildItem(Child(Folder(L"图纸"), L"gone.dwg")), nullptr);
    Tree().SelectItem(Folder(L"图纸"));
    Pane().NewFolder();
    HTREEITEM added = Child(Folder(L"图纸"), L"新文件夹");
    ASSERT_NE(added, nullptr);
    CString pattern;
    // The ASSERT shows that the attribute exists, and the next line that it is empty; a missing
    // attribute would fail here instead.
    ASSERT_TRUE(Pane().GetItemAttribute(Tree(), added, L"Filter", L"Filter", pattern));
    EXPECT_TRUE(pattern.IsEmpty());
    // Saving explicitly makes the next check independent of whether NewFolder saves by itself.
    ASSERT_TRUE(Pane().SaveCurrentProject());
    EXPECT_NE(Saved().find(L"<Filter Name=\"新文件夹\" Filter=\"\""), std::wstring::npos);
}

TEST_F(CommandsTest, ADrawingBelongsWhenAnEntryResolvesToItIgnoringCase) {
    // Only the resolved path counts. gone.dwg belongs although no such file exists, slashes and
    // backslashes are equal, and a bare "m.dwg" fails because it names no folder.
    const struct {
        const wchar_t* drawing;
        bool in;
    } rows[] = {
        {L"T:\\Roads\\P\\m.dwg", true},  {L"t:\\ROADS\\p\\M.DWG", true},  {L"T:\\Roads\\P\\gone.dwg", true},
        {L"T:/Roads/P/m.dwg", true},     {L"t:/roads/P\\M.dwg", true},
        {L"T:\\Roads\\Q\\m.dwg", false}, {L"T:\\Roads\\P\\n.dwg", false}, {L"m.dwg", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Pane().IsDrawingInProject(row.drawing), row.in) << platform::WideToUtf8(row.drawing);
}

TEST_F(CommandsTest, AnOldProjectBecomesCurrentOnlyOnceUpgraded) {
    Write(L"T:\\Roads\\Old\\old.psz", "old project");
    // c.xyz is the counterexample: its extension fits no folder of the template, so it must stay
    // out of the upgraded project, while the other two go in.
    for (const char* name : {"a.dwg", "b.bghn", "c.xyz"})
        Write(L"T:\\Roads\\Old\\" + platform::Utf8ToWide(name), "");
    // "No": nothing changes.
    Script(L"file T:\\Roads\\Old\\old.psz\nno");
    // The script answers two dialogs in turn: the file choice, then the question whether to
    // upgrade.
    EXPECT_FALSE(Pane().OpenProject());
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\P\\p.dlproj");
    EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\Old\\old.dlproj")));
    // The new project file cannot be made: nothing changes either.
    platform::UnregisterResources(m_module);
    // The template comes from the module's resources. With these gone even "yes" must fail, and
    // p.dlproj has to remain the current project.
    Script(L"file T:\\Roads\\Old\\old.psz\nyes");
    EXPECT_FALSE(Pane().OpenProject());
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\P\\p.dlproj");
    // Puts the template back, since the successful upgrade below needs it.
    RegisterTemplates(projecttest::kTemplate);
    // "Yes": a project file of the folder's files that a folder takes.
    Script(L"file T:\\Roads\\Old\\old.psz\nyes");
    ASSERT_TRUE(Pane().OpenProject());
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\Old\\old.dlproj");
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), L"old");
    const std::wstring saved = Saved(L"T:\\Roads\\Old\\old.dlproj");
    EXPECT_NE(saved.find(L"RelativePath=\".\\a.dwg\""), std::wstring::npos) << saved;
    EXPECT_NE(saved.find(L"RelativePath=\".\\b.bghn\""), std::wstring::npos);
    EXPECT_EQ(saved.find(L"c.xyz"), std::wstring::npos);
    // The old project file lies in the same folder but is not listed as one of the project's
    // files.
    EXPECT_EQ(saved.find(L"old.psz"), std::wstring::npos);
    EXPECT_EQ(Read(L"T:\\Roads\\Old\\old.psz"), "old project");
    // Nothing is ever written to another kind of file.
    EXPECT_FALSE(Pane().SaveProject(L"T:\\Roads\\Old\\old.psz"));
    EXPECT_EQ(Read(L"T:\\Roads\\Old\\old.psz"), "old project");

    // A project file opens as it is, named after its file.
    Script(L"file T:\\Roads\\P\\p.dlproj");
    ASSERT_TRUE(Pane().OpenProject());
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\P\\p.dlproj");
    // The file itself says Name="P", so the small letter shows that the file's name won over the
    // stored one.
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem()), L"p");
    Script(L"cancel");
    EXPECT_FALSE(Pane().OpenProject());
}

// The new-project dialog of the case.
setupdesk::NewProjectChoice g_choice;
// False plays a dialog that the user cancelled.
bool g_choiceOk = true;
// Hands out the prepared choice, but a caller that asks for no drawing overrides the choice's own
// flag. It also creates folder\name, for example T:\Roads\N1, so that the project file has a
// folder to go into.
bool FakeNewProjectDialog(CWnd*, bool newDrawing, setupdesk::NewProjectChoice& choice) {
    if (!g_choiceOk) return false;
    choice = g_choice;
    if (!newDrawing) choice.newDrawing = false;
    fs::create_directories(
        suitetest::Native(std::wstring((choice.folder + L"\\" + choice.name).GetString())));
    return true;
}

TEST_F(CommandsTest, ANewProjectMakesItsDrawingOnTheTimerWhenAsked) {
    setupdesk::SetNewProjectDialog(FakeNewProjectDialog);
    g_choice = {};
    g_choice.folder = L"T:\\Roads";
    g_choice.name = L"N";
    g_choice.newDrawing = true;
    g_choice.drawingName = L"plan";
    g_choice.textHeight = 3.5;
    g_choice.scale = 500;
    g_choice.dimPrecision = 2;
    g_choiceOk = false;
    // A cancelled dialog makes NewProject return false.
    EXPECT_FALSE(Pane().NewProject(true));
    g_choiceOk = true;

    // Without the drawing: the project only.
    g_choice.name = L"N1";
    ASSERT_TRUE(Pane().NewProject(false));
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\N1\\N1.dlproj");
    // Waits as long as the drawing's timer would take, so a timer started by mistake would show up
    // in the checks below.
    platform::AdvanceClock(500);
    EXPECT_TRUE(fs::exists(Native(L"T:\\Roads\\N1\\N1.dlproj")));
    EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\N1\\plan.dwg")));

    // With it: filed at once, made 500 ms later with its settings.
    g_choice.name = L"N2";
    ASSERT_TRUE(Pane().NewProject(true));
    // The entry is in the project file before the drawing exists, so for up to 500 ms the project
    // lists a file that is not there yet.
    EXPECT_NE(Saved(L"T:\\Roads\\N2\\N2.dlproj").find(L"RelativePath=\".\\plan.dwg\""), std::wstring::npos);
    EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\N2\\plan.dwg")));
    platform::AdvanceClock(500);
    EXPECT_TRUE(fs::exists(Native(L"T:\\Roads\\N2\\plan.dwg")));
    CString status;
    KV::GetCADVar(L"MODEMACRO", status);
    // The scale of 500 from the choice reaches the status line as 1:500, which shows that the
    // settings were applied to the new drawing.
    EXPECT_EQ(status, L"==比例 1:500==");

    // Over a project that is there with its files: asked first; "no"
    // leaves it as it is (and says so), "yes" makes it a new project.
    const std::string listed = Read(L"T:\\Roads\\N2\\N2.dlproj");
    // Makes sure there is an entry to lose, so that its absence after "yes" means something.
    ASSERT_NE(listed.find("plan.dwg"), std::string::npos);
    Script(L"no");
    CString why;
    // With "no" the call fails, and the reason comes back through the optional second argument.
    EXPECT_FALSE(Pane().NewProject(false, &why));
    EXPECT_EQ(why, L"文件“T:\\Roads\\N2\\N2.dlproj”已存在，没有替换");
    EXPECT_EQ(Read(L"T:\\Roads\\N2\\N2.dlproj"), listed);
    Script(L"yes");
    ASSERT_TRUE(Pane().NewProject(false));
    // The replacement starts afresh: the plan.dwg entry is gone because this call asked for no
    // drawing.
    EXPECT_EQ(Saved(L"T:\\Roads\\N2\\N2.dlproj").find(L"plan.dwg"), std::wstring::npos);
    bool asked = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        asked |= line.find(L"文件“T:\\Roads\\N2\\N2.dlproj”已存在，要用新工程替换它吗？") != std::wstring::npos;
    EXPECT_TRUE(asked);

    // The project file cannot be made: no drawing, no timer.
    platform::UnregisterResources(m_module);
    g_choice.name = L"N3";
    EXPECT_FALSE(Pane().NewProject(true));
    // The usual delay passes, so a timer left running would have made the drawing by now.
    platform::AdvanceClock(500);
    EXPECT_FALSE(fs::exists(Native(L"T:\\Roads\\N3\\plan.dwg")));
    // The failed attempt leaves the project from the step before as the current one.
    EXPECT_EQ(CurrentProject(), L"T:\\Roads\\N2\\N2.dlproj");
}

std::vector<std::wstring> g_opened;
// Notes the path instead of opening anything, so a test can count and compare what the pane asked
// for.
void FakeOpener(const wchar_t* path) {
    g_opened.push_back(path);
}

TEST_F(CommandsTest, ASelectedFileOpensByItsTypeOnTheCurrentTabOnly) {
    setupdesk::SetDataFileOpener(FakeOpener);
    // The list is global and would otherwise carry over paths from an earlier run.
    g_opened.clear();
    Tree().SelectItem(Child(Folder(L"图纸"), L"gone.dwg"));
    // The file stays selected in the tree of tab 0, but with tab 1 in front the command must
    // ignore it.
    Pane().SelectTab(1);
    Pane().OpenSelectedFile();
    EXPECT_TRUE(g_opened.empty());
    Pane().SelectTab(0);
    Pane().OpenSelectedFile();
    Tree().SelectItem(Folder(L"图纸"));
    Pane().OpenSelectedFile();
    // One entry covers two checks: the selected file was opened, and neither the call on the other
    // tab nor the one on a folder added anything.
    ASSERT_EQ(g_opened.size(), 1u);
    // The file does not exist on disk; its path still reaches the opener.
    EXPECT_EQ(g_opened[0], L"T:\\Roads\\P\\gone.dwg");
    // A double click opens the file under the cursor; on a folder nothing.
    for (HTREEITEM item : {Child(Folder(L"图纸"), L"m.dwg"), Folder(L"地面线")}) {
        CRect rect;
        // TRUE asks for the rectangle of the label alone, so two pixels in from its corner is a
        // point on the item's text.
        ASSERT_TRUE(Tree().GetItemRect(item, &rect, TRUE));
        CPoint point(rect.left + 2, rect.top + 2);
        Tree().ClientToScreen(&point);
        // The notification header carries no position, so the cursor has to be on the item before
        // the double click is sent.
        SetCursorPos(point.x, point.y);
        NMHDR header{Tree().GetSafeHwnd(), static_cast<UINT_PTR>(Tree().GetDlgCtrlID()), NM_DBLCLK};
        ui::NotifyParent(Tree().GetSafeHwnd(), &header);
    }
    setupdesk::SetDataFileOpener(nullptr);
    // The file added one path and the folder none, which makes two with the earlier one.
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[1], L"T:\\Roads\\P\\m.dwg");
}

TEST_F(CommandsTest, TheDynamicQueryAndTheProjectFolder) {
    // The two Lisp functions are replaced by ones that only note which was called, so attr tells
    // what the pane ran last.
    Eval(L"(setq attr nil)");
    Eval(L"(defun ATTROn () (setq attr \"on\"))");
    Eval(L"(defun ATTROff () (setq attr \"off\"))");
    // The starting state is not assumed; the checks below are relative to it. Two toggles and two
    // clicks bring it back to where it was.
    const bool was = Pane().DynamicQueryOn();
    // The identifier does not fit into 16 bits: its low word is 222222 - 3 * 65536 = 25614, and
    // that is the value the click's command carries.
    CButton* box = static_cast<CButton*>(CWnd::FromHandle(ui::FindControl(Pane().GetSafeHwnd(), 222222)));
    ASSERT_NE(box, nullptr);
    Pane().ToggleDynamicQuery();
    EXPECT_EQ(Pane().DynamicQueryOn(), !was);
    EXPECT_EQ(box->GetCheck(), was ? BST_UNCHECKED : BST_CHECKED);
    // Eval gives the value as Lisp prints it, so a string comes with its quotes.
    EXPECT_EQ(Eval(L"attr"), was ? L"\"off\"" : L"\"on\"");
    Pane().ToggleDynamicQuery();
    EXPECT_EQ(Pane().DynamicQueryOn(), was);
    EXPECT_EQ(Eval(L"attr"), was ? L"\"on\"" : L"\"off\"");
    // A click on the box itself does the same: its command reaches the pane
    // through the toolbar with the low word of the box's identifier.
    box->SendMessage(BM_CLICK);
    EXPECT_EQ(Pane().DynamicQueryOn(), !was);
    EXPECT_EQ(box->GetCheck(), was ? BST_UNCHECKED : BST_CHECKED);
    EXPECT_EQ(Eval(L"attr"), was ? L"\"off\"" : L"\"on\"");
    box->SendMessage(BM_CLICK);
    EXPECT_EQ(Pane().DynamicQueryOn(), was);

    // Requests pile up across calls, so they are cleared before counting.
    platform::ClearShellRequests();
    Pane().OpenProjectFolder();
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, L"open");
    EXPECT_EQ(requests[0].file, L"T:\\Roads\\P");
    // On the all-projects tab: the folder of the selected project.
    Write(L"T:\\Roads\\Q\\q.dlproj", "<TarvelProject Name=\"Q\"><Files/></TarvelProject>");
    Pane().LoadAllProjects(L"T:\\Roads");
    Pane().SelectTab(1);
    // p.dlproj is still the current project, so getting Q's folder shows that the selection
    // decides on this tab.
    Pane().AllTree().SelectItem(Pane().ProjectItemOf(L"T:\\Roads\\Q\\q.dlproj"));
    Pane().OpenSelectedProjectFolder();
    // The list was not cleared in between; the new request is the second one.
    ASSERT_EQ(platform::ShellRequests().size(), 2u);
    EXPECT_EQ(platform::ShellRequests()[1].file, L"T:\\Roads\\Q");
}

} // namespace
