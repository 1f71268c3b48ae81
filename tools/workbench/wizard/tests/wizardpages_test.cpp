// The wizard's pages by the UI driver: the source program and broken-chain
// file, the source files' grid for each program, the target folder and the
// add-to-project box.
#include "wizardfixture.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using namespace wizardtest;

// Copies the file list out of the process's CDTManager in index order. Empty slots come through as
// empty strings, so a list with one unfilled entry reads as {L""}, not as an empty vector.
std::vector<std::wstring> Files() {
    std::vector<std::wstring> files;
    CDTManager& manager = GetDTManager();
    for (int i = 0; i < manager.GetFileCount(); ++i)
        files.emplace_back(manager.GetFile(i).GetString());
    return files;
}

// The captions and values of a grid's items, category by category.
std::vector<std::wstring> Items(CXTPPropertyGrid& grid) {
    // Category boundaries are not recorded. HintCAD's three categories with one item each
    // therefore come back as one flat list such as 文件=, 文件=, 模式=相对前点.
    std::vector<std::wstring> items;
    for (int c = 0; c < grid.GetCategoryCount(); ++c) {
        CXTPPropertyGridItem* category = grid.GetCategory(c);
        for (int i = 0; i < category->GetChildCount(); ++i) {
            CXTPPropertyGridItem* item = category->GetChild(i);
            items.push_back(std::wstring(item->GetCaption().GetString()) + L"=" +
                            item->GetValue().GetString());
        }
    }
    return items;
}

// Both indexes count from zero and go unchecked, so the grid must already be built: callers run in
// actions after Next has left page 1.
CXTPPropertyGridItem* ItemOf(CDTBaseWizardDlg& w, int category, int item) {
    return w.FilePage()->Grid().GetCategory(category)->GetChild(item);
}

// The context menu over the grid with `item` selected; the script answers it.
void ContextMenuOn(CDTBaseWizardDlg& w, CXTPPropertyGridItem* item) {
    // The message below carries a window and a point but no item, so the item has to be selected
    // first for the menu command to act on it.
    item->RightClick();
    CDTStepFileChooseDlg& page = *w.FilePage();
    // SendMessage returns after the page has handled the message, so the menu takes its script
    // step inside the calling action. The answers used below are 32772 (ID_ADD_FILE) and 32773
    // (ID_DELETE_FILE).
    page.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(page.Grid().m_hWnd), MAKELPARAM(10, 10));
}

// GoogleTest builds a new fixture object for each test, so the driver and the double start fresh
// there. The manager belongs to the process, and a test that loops over cases has to reset all of
// them itself.
class WizardPagesTest : public wizardtest::WizardTest {};

TEST_F(WizardPagesTest, LeavingPageOneAgainDiscardsTheFilesChosenBefore) {
    std::vector<std::wstring> seen;
    // An action's key is the number of steps the dialog has already taken. Next, Set, Back and
    // Next make four, so this one runs just before "cancel", with page 2 rebuilt.
    m_driver.actions[4] = [&](CDTBaseWizardDlg& w) { seen = Items(w.FilePage()->Grid()); };
    EXPECT_EQ(RunWizard(Lines(
                  {kNext,
                   step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                       Source(L"a.xls"),
                   kBack, kNext, L"cancel"})),
              IDCANCEL);
    // Discarding leaves one empty entry rather than no entry, which is why the grid still offers
    // 文件1.
    EXPECT_EQ(Files(), std::vector<std::wstring>{L""});
    EXPECT_EQ(seen, std::vector<std::wstring>{L"文件1="});
}

TEST_F(WizardPagesTest, TheBrokenChainPlaceholderStandsOnlyWhileTheBoxIsOff) {
    std::vector<std::wstring> texts;
    std::vector<bool> editOn;
    auto look = [&](CDTBaseWizardDlg& w) {
        CString text;
        w.CompanyPage()->GetDlgItemText(CDTStepComChooseDlg::IDC_CHAIN_FILE, text);
        texts.emplace_back(text.GetString());
        editOn.push_back(wizardtest::Enabled(*w.CompanyPage(), CDTStepComChooseDlg::IDC_CHAIN_FILE));
    };
    // The same probe runs three times: before any step, after the box is checked and after it is
    // unchecked.
    m_driver.actions = {{0, look}, {1, look}, {2, look}};
    EXPECT_EQ(RunWizard(Lines(
                  {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                   step::Uncheck(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                   L"cancel"})),
              IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"没有断链文件", L"", L"没有断链文件"}));
    EXPECT_EQ(editOn, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(GetDTManager().IsUseBrokenChainFile());
    // The placeholder is display text in the edit and must not reach the manager as a path.
    EXPECT_TRUE(GetDTManager().GetBrokenChainFile().IsEmpty());
}

TEST_F(WizardPagesTest, TheBrokenChainFileIsBrowsedAndStored) {
    const std::wstring chain = ChainFile(L"road.dl");
    EXPECT_EQ(RunWizard(Lines(
                  {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_USE_CHAIN)),
                   step::Click(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_BROWSE_CHAIN)),
                   L"file " + chain, kNext, L"cancel"})),
              IDCANCEL);
    EXPECT_TRUE(GetDTManager().IsUseBrokenChainFile());
    EXPECT_EQ(std::wstring(GetDTManager().GetBrokenChainFile()), chain);
    // The file dialog's filter pairs a description with its pattern, here limiting the choice to
    // *.dl.
    EXPECT_TRUE(Transcribed(L"断链文件(*.dl)|*.dl|"));
}

// The path the edit holds when Next leaves page 1 is the chain file the
// conversion uses: typed into the edit, or typed over a browsed one.
TEST_F(WizardPagesTest, TheChainFileTypedIntoItsEditIsTheOneUsed) {
    const std::wstring browsed = ChainFile(L"other.dl"), typed = ChainFile(L"road.dl");
    const struct {
        const char* name;
        bool browseFirst;
    } cases[] = {{"typed", false}, {"typed over a browsed one", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager outlives a wizard run, so without this the second case would start with the
        // chain file and sources of the first.
        DestroyDTManager();
        m_driver.actions.clear();
        m_driver.snapshots.clear();
        m_double.calls = 0;
        bool used = false;
        std::wstring file;
        // The values are taken while the conversion runs, since what it is handed is the point
        // here. The lambda refers to this pass's locals and so must be set again on every pass.
        m_double.during = [&](CDTManager& m) {
            used = m.IsUseBrokenChainFile();
            file = m.GetBrokenChainFile().GetString();
        };
        int page = 0;
        WizardRun run(m_driver);
        if (c.browseFirst) run.ChainFileBrowsed(browsed);
        run.ChainFileTyped(typed).Next();
        // The callback notes the page number during the browse; 2 shows that Next accepted the
        // typed path and left page 1.
        run.Browse(0, Source(L"a.xls"), [&](CDTBaseWizardDlg& w) { page = w.GetCurrentPage(); });
        // The script has to go beyond the target page, as the double is called when a conversion
        // is started.
        run.Next().Target(L"D:\\out").Next().Ended().Step(L"cancel");
        EXPECT_EQ(RunWizard(run.Script()), IDCANCEL);
        EXPECT_EQ(page, 2);
        EXPECT_EQ(m_double.calls, 1);
        EXPECT_TRUE(used);
        EXPECT_EQ(file, typed);
    }
}

TEST_F(WizardPagesTest, WorkbookEntriesAreAddedAndDeletedThroughTheContextMenu) {
    std::vector<std::vector<std::wstring>> grids, lists;
    auto look = [&](CDTBaseWizardDlg& w) {
        grids.push_back(Items(w.FilePage()->Grid()));
        lists.push_back(Files());
    };
    const std::wstring a = Source(L"a.xls");
    // Steps answered by a menu do not count towards the action keys, but each kPause does. The
    // keys thus run 2, 3, 4, 5 although the script holds three menu steps in between.
    m_driver.actions[2] = [&](CDTBaseWizardDlg& w) {
        // The probe comes before the menu, which changes the grid within this same action. Each
        // snapshot therefore shows the result of the previous menu command.
        look(w);
        ContextMenuOn(w, ItemOf(w, 0, 0));
    };
    m_driver.actions[3] = [&](CDTBaseWizardDlg& w) {
        look(w);
        // Item 1 is the empty entry the first menu command appended.
        ContextMenuOn(w, ItemOf(w, 0, 1));
    };
    m_driver.actions[4] = [&](CDTBaseWizardDlg& w) {
        look(w);
        ContextMenuOn(w, ItemOf(w, 0, 0));
    };
    m_driver.actions[5] = look;
    // Each menu is asked for inside an action, before the step after it.
    EXPECT_EQ(
        RunWizard(Lines(
            {kNext,
             step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") + a,
             L"menu 32772", kPause, L"menu 32773", kPause, L"menu 32773", kPause, L"cancel"})),
        IDCANCEL);
    // Before adding, after adding, after deleting item 2, after deleting the only item.
    ASSERT_EQ(grids.size(), 4u);
    EXPECT_EQ(grids[0], std::vector<std::wstring>{L"文件1=" + a});
    EXPECT_EQ(lists[1], (std::vector<std::wstring>{a, L""}));
    EXPECT_EQ(grids[1], (std::vector<std::wstring>{L"文件1=" + a, L"文件2="}));
    EXPECT_EQ(lists[2], std::vector<std::wstring>{a});
    EXPECT_EQ(grids[2], std::vector<std::wstring>{L"文件1=" + a});
    // Deleting the last remaining entry empties it instead of removing it, so the list keeps at
    // least one slot and the grid keeps an item to fill.
    EXPECT_EQ(lists[3], std::vector<std::wstring>{L""});
    EXPECT_EQ(grids[3], std::vector<std::wstring>{L"文件1="});
}

TEST_F(WizardPagesTest, TheContextMenuIsOnlyForWorkbooks) {
    m_driver.actions[2] = [&](CDTBaseWizardDlg& w) { ContextMenuOn(w, ItemOf(w, 0, 0)); };
    // No menu is asked for: the next step stays for the dialog.
    EXPECT_EQ(RunWizard(Lines(
                  {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_HINTCAD)),
                   kNext, L"cancel"})),
              IDCANCEL);
    EXPECT_EQ(Files(), std::vector<std::wstring>{L""});
}

TEST_F(WizardPagesTest, EachProgramsCategoriesStoreTheirEntries) {
    struct Case {
        const char* name;
        std::wstring radio;
        std::vector<std::wstring> categories;
        // Which category's item is browsed, in order.
        std::vector<int> browsed;
        // Runs parallel to `browsed`: files[i] answers the browse of category browsed[i]. `stored`
        // is in category order instead, so HintCAD browsed as {1, 0} with {dmx, hdm} must end as
        // {hdm, dmx}.
        std::vector<std::wstring> files;
        std::vector<std::wstring> stored;
    };
    const std::wstring hdm = Source(L"r.hdm"), dmx = Source(L"r.dmx"), hdx = Source(L"r.hdx"),
                       zdx = Source(L"r.zdx"), sqx = Source(L"r.sqx");
    // A file's slot in the manager is its category's index, whatever the order of browsing. EICAD
    // with categories 0 and 2 browsed gives {hdx, "", sqx}: the empty string holds the place of
    // the skipped *.dmx, so the vertical curves do not slide into slot 1.
    const Case cases[] = {
        {"HintCAD",
         step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_HINTCAD)),
         {L"纬地横断自然标高(*.hdm)", L"纬地纵断自然标高(*.dmx)", L"高程模式"},
         {1, 0},
         {dmx, hdm},
         {hdm, dmx}},
        {"the institute",
         step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_INSTITUTE)),
         {L"设计院横断自然标高(*.hdx)", L"设计院纵断自然标高(*.zdx)"},
         {0, 1},
         {hdx, zdx},
         {hdx, zdx}},
        {"EICAD, the vertical curves first",
         step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_EICAD)),
         {L"Eicad横断面地面线文件(*.hdx)", L"Eicad纵地面线文件(*.dmx)", L"Eicad竖曲线文件(*.sqx)"},
         {0, 2},
         {hdx, sqx},
         {hdx, L"", sqx}},
        {"EICAD in order",
         step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_EICAD)),
         {L"Eicad横断面地面线文件(*.hdx)", L"Eicad纵地面线文件(*.dmx)", L"Eicad竖曲线文件(*.sqx)"},
         {0, 1, 2},
         {hdx, dmx, sqx},
         {hdx, dmx, sqx}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyDTManager();
        // The actions hold a reference to the previous pass's `categories`, which no longer
        // exists, so they must go before the next run.
        m_driver.actions.clear();
        m_driver.snapshots.clear();
        std::vector<std::wstring> categories;
        std::vector<std::wstring> steps = {c.radio, kNext};
        for (size_t i = 0; i < c.browsed.size(); ++i) {
            const int category = c.browsed[i];
            // The radio and Next are steps 0 and 1, so browse i runs at key 2 + i. `category` and
            // `i` are captured by value because the action runs after this loop has ended; the
            // captions are read at the first browse alone, or they would be appended again.
            m_driver.actions[static_cast<int>(2 + i)] = [&categories, category, i](CDTBaseWizardDlg& w) {
                CXTPPropertyGrid& grid = w.FilePage()->Grid();
                if (i == 0)
                    for (int k = 0; k < grid.GetCategoryCount(); ++k)
                        categories.emplace_back(grid.GetCategory(k)->GetCaption().GetString());
                ItemOf(w, category, 0)->PressButton();
            };
            steps.push_back(L"file " + c.files[i]);
            // The file dialog uses up the step before this one. The pause gives the wizard a step
            // of its own, which moves the count on to the next browse's key.
            steps.push_back(kPause);
        }
        steps.push_back(L"cancel");
        // Each browse's file step is taken by the file dialog inside the
        // action before the pause after it.
        EXPECT_EQ(RunWizard(Lines(steps)), IDCANCEL);
        EXPECT_EQ(categories, c.categories);
        EXPECT_EQ(Files(), c.stored);
    }
}

TEST_F(WizardPagesTest, TheElevationModeIsStoredAndShownAgain) {
    std::vector<std::wstring> shown;
    // Key 5 falls after Back and the second Next, so the items come from a rebuilt grid and not
    // from the one the mode was set in.
    m_driver.actions[5] = [&](CDTBaseWizardDlg& w) { shown = Items(w.FilePage()->Grid()); };
    const std::wstring hdm = Source(L"r.hdm"), dmx = Source(L"r.dmx");
    EXPECT_EQ(
        RunWizard(Lines(
            {step::Check(step::In(CDTStepComChooseDlg::IDD, CDTStepComChooseDlg::IDC_COMPANY_HINTCAD)), kNext,
             step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"模式=相对前点"),
             kBack, kNext, L"cancel"})),
        IDCANCEL);
    // 相对前点 is stored as mode 2. Unlike the chosen files, the mode survives leaving page 1 again.
    EXPECT_EQ(GetDTManager().GetElevMode(), 2);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"文件=", L"文件=", L"模式=相对前点"}));
}

TEST_F(WizardPagesTest, AddingToTheProjectTakesTheProjectFolder) {
    // The working directory is shared by the whole process, so it is noted here and put back at
    // the end for the tests that follow.
    const fs::path cwd = fs::current_path();
    fs::create_directories(Native(L"T:\\prj"));
    // The project folder is given with a trailing backslash, while the edit and the manager are
    // expected to hold it without one.
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\prj\\"));
    CString typed, edit;
    // Starts as true so that the check below can pass only if the action ran and found the button
    // disabled.
    bool browseOn = true;
    // Runs after the folder is typed and before the box is checked, which shows that typing alone
    // already stores D:\out.
    m_driver.actions[4] = [&](CDTBaseWizardDlg&) { typed = GetDTManager().GetSavePath(); };
    m_driver.actions[5] = [&](CDTBaseWizardDlg& w) {
        w.TargetPage()->GetDlgItemText(CDTStepTarvelFileDlg::IDC_SAVE_PATH, edit);
        browseOn = wizardtest::Enabled(*w.TargetPage(), CDTStepTarvelFileDlg::IDC_BROWSE_PATH);
    };
    EXPECT_EQ(
        RunWizard(Lines(
            {kNext,
             step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                 Source(L"a.xls"),
             kNext,
             step::Set(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_SAVE_PATH), L"D:\\out"),
             step::Check(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_ADD_TO_PROJECT)),
             L"cancel"})),
        IDCANCEL);
    EXPECT_EQ(std::wstring(typed), L"D:\\out");
    EXPECT_EQ(std::wstring(edit), L"T:\\prj");
    EXPECT_FALSE(browseOn);
    // Checking the box replaces the typed folder in the manager as well as in the edit, so the
    // generated files go to the project's own folder.
    EXPECT_EQ(std::wstring(GetDTManager().GetSavePath()), L"T:\\prj");
    EXPECT_TRUE(GetDTManager().IsAddToProject());
    fs::current_path(cwd);
}

TEST_F(WizardPagesTest, TheTargetFolderIsBrowsed) {
    EXPECT_EQ(
        RunWizard(Lines(
            {kNext,
             step::Set(step::In(CDTStepFileChooseDlg::IDD, CDTStepFileChooseDlg::IDC_GRID), L"文件1=") +
                 Source(L"a.xls"),
             kNext, step::Click(step::In(CDTStepTarvelFileDlg::IDD, CDTStepTarvelFileDlg::IDC_BROWSE_PATH)),
             L"folder D:\\out", L"cancel"})),
        IDCANCEL);
    // The script cancels without a further Next, so the chosen folder must have been stored as
    // soon as the folder dialog closed.
    EXPECT_EQ(std::wstring(GetDTManager().GetSavePath()), L"D:\\out");
    EXPECT_TRUE(Transcribed(L"请选择工程路径:"));
}

} // namespace
