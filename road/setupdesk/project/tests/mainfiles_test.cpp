// The main data files of a project: the stake-code group and its main mark,
// the marks of the main road's files, the main stake, the selected file as
// a main file and the dialog of all roads' files.
#include "apptest.h"

#include "setupdesk/project/mainfiles.h"

#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include <functional>

namespace {

using projecttest::InstalledProjectTest;

// Three groups; "数据" holds two files of the main road (R1.tjd before
// R1.sl) and one recorded nowhere, "断面" the main road's missing R1.hdm and
// the other road's R2.hdm.
const wchar_t* const kProject =
    L"<?xml version=\"1.0\" encoding=\"gb2312\"?><TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" "
    L"Name=\"P\"><Files><Filter Name=\"图纸\" Filter=\"*.dwg\"/>"
    L"<Filter Name=\"数据\" Filter=\"*.tjd\"><File RelativePath=\".\\R1.tjd\"/>"
    L"<File RelativePath=\".\\R1.sl\"/><File RelativePath=\".\\other.bgz\"/></Filter>"
    L"<Filter Name=\"断面\" Filter=\"*.hdm\"><File RelativePath=\".\\R1.hdm\"/>"
    L"<File RelativePath=\".\\R2.hdm\"/></Filter></Files></TarvelProject>";
// Stake database in the project's folder. A test reads its raw bytes before and after a call to
// show that nothing was written, which a comparison of the rows alone would not prove.
constexpr const wchar_t* kDatabase = L"T:\\Roads\\P\\kv_stkcd.mdb";

// Opens the project above with real files and stake rows. Tests then find tree items by group and
// text, and judge them by their main mark.
class MainFilesTest : public InstalledProjectTest {
protected:
    // The list alternates stake code and road name, so the default gives two roads, R1 with 主线 and
    // A2 with 匝道. The first pair is the main road, which makes R1 the main one unless a test
    // passes another order.
    void OpenProject(std::initializer_list<const wchar_t*> stakes = {L"R1", L"主线", L"A2", L"匝道"}) {
        // Converted to ANSI because the XML declares gb2312. The project lists R1.hdm, but the
        // loop below does not write it: tests need one listed file that is missing on disk.
        Write(L"T:\\Roads\\P\\p.dlproj", platform::WideToAnsi(kProject));
        for (const wchar_t* file : {L"T:\\Roads\\P\\R1.tjd", L"T:\\Roads\\P\\R1.sl",
                                    L"T:\\Roads\\P\\other.bgz", L"T:\\Roads\\P\\R2.hdm"})
            Write(file, "x");
        // A failed ASSERT leaves only this helper, not the calling test. The stakes and the global
        // pane pointer would then not be set, so later failures in the same test may only follow
        // from this one.
        ASSERT_TRUE(Pane().OpenProject(L"T:\\Roads\\P\\p.dlproj"));
        WriteStakes(stakes);
        g_pDockPane = &Pane();
    }
    void TearDown() override {
        // Cleared before the base teardown, so that code running there no longer finds the pane
        // through the global.
        g_pDockPane = nullptr;
        InstalledProjectTest::TearDown();
    }
    // Replaces the whole stake list: repeated calls do not pile up rows, and an empty list leaves
    // the project without stake codes. It goes to the database directly, so a tree that is already
    // built must be refreshed afterwards.
    void WriteStakes(std::initializer_list<const wchar_t*> stakes) {
        CStringArray rows;
        for (const wchar_t* value : stakes)
            rows.Add(value);
        DL::ConnectTokv_stkcd();
        ASSERT_TRUE(DL::WriteStake_Mdb(rows));
        DL::DisConnectkv_stkcd();
    }
    // Returns the rows flat and in stored order: even indexes are codes, odd ones road names, and
    // index 0 is the main stake's code.
    CStringArray Stakes() {
        CStringArray rows;
        DL::ConnectTokv_stkcd();
        DL::ReadStake_Mdb(rows);
        DL::DisConnectkv_stkcd();
        return rows;
    }
    // Looks only at direct children and compares the text exactly, case included. Returns null if
    // no child matches.
    HTREEITEM Child(HTREEITEM parent, const wchar_t* text) {
        CTreeCtrl& tree = Pane().CurrentTree();
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == text) return item;
        return nullptr;
    }
    // A missing group ends the search here, so Child does not get a null parent, which could be
    // taken for the root level of the tree.
    HTREEITEM Item(const wchar_t* group, const wchar_t* text) {
        HTREEITEM folder = Child(Pane().CurrentTree().GetRootItem(), group);
        return folder ? Child(folder, text) : nullptr;
    }
    // A null item counts as not marked. An expected false therefore holds for an absent item too,
    // and a test that needs the item present has to check that separately.
    bool Marked(HTREEITEM item) {
        return item && setupdesk::HasMainMark(Pane().CurrentTree(), item, Pane().m_iconCurrent);
    }
};

TEST_F(MainFilesTest, TheStakeGroupIsSortedAndTheLastMainFileOfAFolderKeepsTheMark) {
    OpenProject();
    // Records are kept per file kind and stake code. R1 gets two files of the same folder, while
    // the only .hdm file on disk is given to A2, so it must not be marked as long as R1 is the
    // main road.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eTjd, L"R1", L"T:\\Roads\\P\\R1.tjd"));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eSl, L"R1", L"T:\\Roads\\P\\R1.sl"));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHdm, L"A2", L"T:\\Roads\\P\\R2.hdm"));
    // Called after the records are made, because the marks it sets are worked out from them.
    setupdesk::LispSetStakeCodes(&Pane());

    CTreeCtrl& tree = Pane().CurrentTree();
    // The stake group is expected as the first child of the root, ahead of the project's own
    // folders.
    HTREEITEM group = tree.GetChildItem(tree.GetRootItem());
    ASSERT_EQ(tree.GetItemText(group), L"桩号代号");
    HTREEITEM first = tree.GetChildItem(group);
    ASSERT_NE(first, nullptr);
    // The group is sorted by code although the database holds R1 first. Position in the tree
    // therefore does not tell which stake is the main one; only the mark does.
    EXPECT_EQ(tree.GetItemText(first), L"A2");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(first)), L"R1");
    // A folder carries one mark. In 数据 both R1.sl and R1.tjd belong to the main road; R1.sl sorts
    // first, so the mark ends up on R1.tjd. other.bgz is recorded for no road and stays plain.
    const struct {
        const wchar_t* group;
        const wchar_t* item;
        bool marked;
    } rows[] = {
        {L"桩号代号", L"R1", true},
        {L"桩号代号", L"A2", false},
        {L"数据", L"R1.sl", false},
        {L"数据", L"R1.tjd", true}, // the later of two (files sort by name) keeps it
        {L"数据", L"other.bgz", false},
        {L"断面", L"R1.hdm", false}, // the main road's by default, but
                                     // missing
        {L"断面", L"R2.hdm", false}, // another road's
    };
    for (const auto& row : rows) {
        HTREEITEM item = Item(row.group, row.item);
        // Checked first, because Marked also gives false for a missing item and the unmarked rows
        // would pass without testing anything.
        ASSERT_NE(item, nullptr) << row.item;
        EXPECT_EQ(Marked(item), row.marked) << row.item;
    }
    // Rebuilt again: one group, the same marks.
    setupdesk::LispSetStakeCodes(&Pane());
    // A rebuild that added a group instead of refilling the present one would show here as a
    // second folder with the same text.
    EXPECT_NE(tree.GetItemText(tree.GetNextSiblingItem(group)), L"桩号代号");
    EXPECT_TRUE(Marked(Item(L"桩号代号", L"R1")));
    EXPECT_TRUE(Marked(Item(L"数据", L"R1.tjd")));
}

TEST_F(MainFilesTest, TheMainStakeMovesToTheFrontAndTheMainRoadAgainWritesNothing) {
    // The chosen pair moves to the front and the others keep their order: from R1, A2, b3,
    // choosing b3 gives b3, R1, A2, where a swap would give b3, A2, R1. B3 finds b3 regardless of
    // case, and the stored spelling stays. Unknown codes change nothing, yet the call still
    // returns true.
    const struct {
        const wchar_t* code;
        const wchar_t* order; // codes and names after, joined
        bool written;
    } rows[] = {
        {L"b3", L"b3 支路 R1 主线 A2 匝道", true},
        {L"B3", L"b3 支路 R1 主线 A2 匝道", true},
        {L"A2", L"A2 匝道 R1 主线 b3 支路", true},
        {L"R1", L"R1 主线 A2 匝道 b3 支路", false},
        {L"zz", L"R1 主线 A2 匝道 b3 支路", false},
        {L"主线", L"R1 主线 A2 匝道 b3 支路", false}, // a road name is no code
    };
    OpenProject({L"R1", L"主线", L"A2", L"匝道", L"b3", L"支路"});
    for (const auto& row : rows) {
        // Each row starts again from R1, A2, b3. Otherwise its result would depend on the order
        // the row before it left behind.
        WriteStakes({L"R1", L"主线", L"A2", L"匝道", L"b3", L"支路"});
        // WriteStakes bypasses the pane, so the tree would still show the group and mark of the
        // previous row.
        setupdesk::RefreshStakeCodes(Pane());
        setupdesk::RefreshMainFileMarks(Pane());
        // Taken after the refreshes, so that whatever they might write is not blamed on
        // SetMainStake.
        const std::string before = Read(kDatabase);
        EXPECT_TRUE(setupdesk::SetMainStake(Pane(), row.code)) << row.code;
        const CStringArray after = Stakes();
        CString joined;
        for (INT_PTR i = 0; i < after.GetSize(); ++i)
            joined += (i ? L" " : L"") + after[i];
        EXPECT_EQ(joined, row.order) << row.code;
        if (!row.written) {
            EXPECT_EQ(Read(kDatabase), before) << row.code;
        }
        // The mark must sit on the code now stored first, also in the rows where nothing was
        // written.
        EXPECT_TRUE(Marked(Item(L"桩号代号", after[0]))) << row.code;
    }
}

TEST_F(MainFilesTest, TheSelectedFileBecomesTheMainRoadsFileOfItsKind) {
    OpenProject();
    Pane().SelectTab(0);
    CTreeCtrl& tree = Pane().CurrentTree();
    // Missing on disk: refused.
    tree.SelectItem(Item(L"断面", L"R1.hdm"));
    // The answer to the message box is queued before the call, since the call does not return
    // until the box is closed.
    Script(L"OK");
    setupdesk::SetSelectedAsMainFile(Pane());
    EXPECT_TRUE(Said(L"文件 T:\\Roads\\P\\R1.hdm 不存在, 不能设为主数据文件"));

    tree.SelectItem(Item(L"断面", L"R2.hdm"));
    setupdesk::SetSelectedAsMainFile(Pane());
    CString recorded;
    // The file's own name plays no part: R2.hdm is recorded under R1, the code at the front of the
    // stake list.
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eHdm, L"R1", recorded, true));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Roads\\P\\R2.hdm"), 0);
    EXPECT_TRUE(Marked(Item(L"断面", L"R2.hdm")));
    EXPECT_FALSE(Marked(Item(L"断面", L"R1.hdm")));

    // Without stake codes nothing is recorded.
    WriteStakes({});
    // With the list empty there is no main code to record the file under, so the call reports this
    // and the file stays unmarked.
    tree.SelectItem(Item(L"数据", L"other.bgz"));
    Script(L"OK");
    setupdesk::SetSelectedAsMainFile(Pane());
    EXPECT_TRUE(Said(L"没有定义桩号"));
    EXPECT_FALSE(Marked(Item(L"数据", L"other.bgz")));
}

// The dialog with a look at its grid once it is filled.
class ProbeDlg : public CMainFileSetDlg {
public:
    // The probe may be null; the dialog then runs unchanged.
    ProbeDlg(const CStringArray& stakes, std::function<void(ProbeDlg&)> probe)
        : CMainFileSetDlg(stakes, nullptr), m_probe(std::move(probe)) {}
    // The base call comes first because it fills the grid. The probe thus runs inside DoModal but
    // ahead of the scripted buttons, so values it edits are in place when the script presses ok.
    // Without a category there is no road item to look at, and the probe is skipped.
    BOOL OnInitDialog() override {
        const BOOL result = CMainFileSetDlg::OnInitDialog();
        if (m_probe && Grid().GetCategoryCount() > 0) m_probe(*this);
        return result;
    }
    // Roads stand in the order of the stake list: with R1 and A2, Road(1) is A2.
    CXTPPropertyGridItem* Road(int index) { return Grid().GetCategory(0)->GetChild(index); }

private:
    std::function<void(ProbeDlg&)> m_probe;
};

TEST_F(MainFilesTest, TheDialogShowsOneRoadItemPerStakeCodeWithItsDataKinds) {
    OpenProject({L"R1", L"主线"});
    CStringArray stakes = Stakes();
    // Starting at -1 makes a probe that did not run fail the checks below instead of passing as
    // zero.
    int roads = -1, files = -1;
    CString value, description, landDescription;
    ProbeDlg dialog(stakes, [&](ProbeDlg& d) {
        roads = d.Grid().GetCategory(0)->GetChildCount();
        files = d.Road(0)->GetChildCount();
        value = d.Road(0)->GetValue();
        description = d.Road(0)->GetDescription();
        // File items are found by their file kind, which serves as the item's ID.
        landDescription = d.Road(0)->FindItem(CProjManager::eZdmj)->GetDescription();
    });
    Script(L"cancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(roads, 1);
    EXPECT_EQ(files, 22);
    EXPECT_EQ(value, L"R1");
    EXPECT_EQ(description, L"桩号: R1, 对应道路: 主线");
    EXPECT_EQ(landDescription, L"指定征地线（道路红线）文件");
}

TEST_F(MainFilesTest, OkRefusesAMissingFileAndRecordsAndAddsExistingOnes) {
    OpenProject({L"R1", L"主线", L"A2", L"匝道"});
    Write(L"T:\\Roads\\Other\\A2.tjd", "x");
    // Used after DoModal only as an address to compare; the item itself is not touched again by
    // then.
    CXTPPropertyGridItem* missing = nullptr;
    ProbeDlg refused(Stakes(), [&](ProbeDlg& d) {
        missing = d.Road(1)->FindItem(CProjManager::eTjd);
        missing->Edit(L"T:\\Roads\\Other\\none.tjd");
    });
    // The first step presses the dialog's ok, the second closes the message, the third cancels the
    // dialog that is still open. IDCANCEL as the result therefore proves that ok did not close it.
    Script(L"ok\nOK\ncancel");
    EXPECT_EQ(refused.DoModal(), IDCANCEL);
    EXPECT_TRUE(
        Said(CProjManager::GetFileTypeStr(CProjManager::eTjd).GetString() + std::wstring(L"文件不存在")));
    // The refused item is left selected, so the user lands on the path that has to be corrected.
    EXPECT_EQ(refused.m_selected, missing);

    // An index that cannot be written: the dialog stays and says so.
    std::filesystem::create_directories(Native(L"T:\\Roads\\P\\AutoUpdate_stk.xml"));
    // A folder now stands where the index file belongs, so the file cannot be written. No path is
    // edited here, which keeps the missing-file refusal out of this case.
    ProbeDlg unwritable(Stakes(), nullptr);
    Script(L"ok\nOK\ncancel");
    EXPECT_EQ(unwritable.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"数据文件不能记入工程索引!"));
    // Removed before the next dialog, which has to write the index.
    std::filesystem::remove(Native(L"T:\\Roads\\P\\AutoUpdate_stk.xml"));

    ProbeDlg accepted(Stakes(), [&](ProbeDlg& d) {
        d.Road(1)->FindItem(CProjManager::eTjd)->Edit(L"T:\\Roads\\Other\\A2.tjd");
    });
    Script(L"ok");
    EXPECT_EQ(accepted.DoModal(), IDOK);
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eTjd, L"A2", recorded, true));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Roads\\Other\\A2.tjd"), 0);
    // The added file lies outside the project folder and is listed relative to it: from T:\Roads\P
    // to T:\Roads\Other\A2.tjd gives ..\Other\A2.tjd.
    const std::string project = Read(L"T:\\Roads\\P\\p.dlproj");
    EXPECT_NE(project.find("..\\Other\\A2.tjd"), std::string::npos);
}

TEST_F(MainFilesTest, WithoutStakeCodesTheFunctionShowsWhyAndNoDialog) {
    OpenProject({});
    Script(L"OK");
    // The function still ends normally for the host; the refusal shows only in the message.
    EXPECT_EQ(setupdesk::LispManageMainFile(&Pane()), RTNORM);
    EXPECT_TRUE(Said(L"没有定义桩号, 不能设置当前数据文件"));
    // Opened dialogs are logged by number next to the messages, so the absence of this entry shows
    // that the dialog was not started.
    EXPECT_FALSE(Said(L"[dialog 332]"));
}

TEST(MainFileFilter, OneEntryPerExtensionAndTheWorkbookWhereAllowed) {
    CStringArray extensions;
    bool spreadsheet = false;
    CProjManager::GetFileExt(CProjManager::eBghn, &extensions, &spreadsheet);
    ASSERT_EQ(extensions.GetSize(), 2);
    const CString name = CProjManager::GetFileTypeStr(CProjManager::eBghn);
    // Each extension gives a label and a pattern, each closed by a bar, in the order GetFileExt
    // lists them: *.bghn first, then *.bgh. The workbook entry follows only if the kind allows it.
    CString expected = name + L"(*.bghn)|*.bghn|" + name + L"(*.bgh)|*.bgh|";
    if (spreadsheet) expected += L"Excel文件(*.xls)|*.xls|";
    EXPECT_EQ(setupdesk::DataKindFilter(CProjManager::eBghn), expected);
    // Numbers outside the range of file kinds give an empty filter.
    EXPECT_EQ(setupdesk::DataKindFilter(-1), L"");
    EXPECT_EQ(setupdesk::DataKindFilter(23), L"");
}

TEST_F(MainFilesTest, ADoubleClickOnAnotherStakeAsksBeforeItBecomesTheMainOne) {
    OpenProject({L"R1", L"主线", L"A2", L"匝道"});
    // The rows build on each other: the refused change to A2 leaves R1 the main stake, so r1 is
    // already the main one, regardless of case, and nothing is asked. Then a2 is accepted and
    // stored as A2.
    const struct {
        const wchar_t* code;
        const wchar_t* answer; // nullptr: nothing asked
        const wchar_t* main;
    } rows[] = {{L"A2", L"No", L"R1"}, {L"r1", nullptr, L"R1"}, {L"a2", L"Yes", L"A2"}};
    for (const auto& row : rows) {
        // Clears what was said in the previous row; the question asked there would otherwise be
        // found again in the row that expects none.
        platform::Interaction::Instance().Reset();
        if (row.answer) Script(row.answer);
        setupdesk::OnStakeDoubleClick(Pane(), row.code);
        EXPECT_EQ(Said(L"是否将“"), row.answer != nullptr) << row.code;
        CString main;
        ASSERT_TRUE(DL::GetMainStake(main));
        EXPECT_EQ(main, row.main) << row.code;
    }
}

TEST_F(MainFilesTest, TheBrowseButtonOfAFileItemTakesTheChosenFile) {
    OpenProject({L"R1", L"主线"});
    Write(L"T:\\Roads\\Other\\R1.bghn", "x");
    CString chosen = L"(none)", roadValue;
    BOOL roadButton = TRUE;
    ProbeDlg dialog(Stakes(), [&](ProbeDlg& d) {
        CXTPPropertyGridItem* item = d.Road(0)->FindItem(CProjManager::eBghn);
        // Pressed inside the probe, so the script's file answer is used up here, before its cancel
        // step closes the dialog.
        item->PressButton();
        chosen = item->GetValue();
        roadButton = d.Road(0)->PressButton();
        roadValue = d.Road(0)->GetValue();
    });
    Script(L"file T:\\Roads\\Other\\R1.bghn\ncancel");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(chosen, L"T:\\Roads\\Other\\R1.bghn");
    EXPECT_TRUE(roadButton); // pressed, but no file dialog
    // The road item keeps its stake code, as its button does not put a path there.
    EXPECT_EQ(roadValue, L"R1");
}

} // namespace
