// The data file selection dialog: the design file items and their menu, the
// ground file it requires and the optional files it checks.
#include "gradetest.h"

#include "gradeworks/sketchlisp/selpredatadlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialoghooks.h"
#include "testkit/sandbox.h"

#include "base/winconst.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Counts the menus it is asked for.
class PreDataDialogDriver : public suitetest::OnOpenDriver<CSelPreDataDlg> {
public:
    // The count rises before the scripted driver answers, so a menu is counted whatever the script
    // holds for it; the answer itself still comes from the script.
    UINT AskMenu(const std::vector<ui::MenuEntry>& menu) override {
        ++menusShown;
        return ScriptedDriver::AskMenu(menu);
    }
    int menusShown = 0;
};

using PreDataItems = std::vector<std::pair<std::wstring, std::wstring>>;

// Copies caption and value of the design items in grid order, so a snapshot taken in a step can be
// compared after the dialog has closed. A missing category and one without children both give an
// empty list.
PreDataItems DesignItems(const CSelPreDataDlg& dialog) {
    PreDataItems items;
    CXTPPropertyGridItem* category = dialog.DesignCategory();
    if (!category) return items;
    for (int i = 0; i < category->GetChildCount(); ++i)
        items.emplace_back(category->GetChild(i)->GetCaption().GetString(),
                           category->GetChild(i)->GetValue().GetString());
    return items;
}

// Right-clicks the design item (-1: the category) and chooses the command
// the script holds.
void RightClickDesign(CSelPreDataDlg& dialog, int index) {
    CXTPPropertyGridItem* category = dialog.DesignCategory();
    // A failed ASSERT leaves only this helper; the step that called it goes on, and its later
    // comparison fails as well.
    ASSERT_NE(category, nullptr);
    CXTPPropertyGridItem* item = index < 0 ? category : category->GetChild(index);
    ASSERT_NE(item, nullptr);
    // The order matters: the context menu message names just the grid and a zero position, so the
    // item clicked can be known only from the notification sent before it. Both are sent, not
    // posted, so the items can be read as soon as the helper returns.
    dialog.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, CSelPreDataDlg::kNotifyRightClick, reinterpret_cast<LPARAM>(item));
    dialog.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(dialog.Grid().GetSafeHwnd()), 0);
}

// Compares the captions of the categories' direct children and returns the first match; the
// categories' own captions are not looked at. Gives null when nothing matches.
CXTPPropertyGridItem* FindItem(CSelPreDataDlg& dialog, const wchar_t* caption) {
    for (int c = 0; c < dialog.Grid().GetCategoryCount(); ++c) {
        CXTPPropertyGridItem* category = dialog.Grid().GetCategory(c);
        for (int i = 0; i < category->GetChildCount(); ++i)
            if (category->GetChild(i)->GetCaption() == caption) return category->GetChild(i);
    }
    return nullptr;
}

// The script line that chooses a menu command: id 7 gives "menu 7".
std::wstring Menu(int id) {
    return L"menu " + std::to_wstring(id);
}

class SelPreDataDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        // Written for each case, so the path R1.bgz names an existing ground file wherever a case
        // uses it.
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"0 10\r\n100 11\r\n");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture and was handed over by address; it is taken out
        // here, before the fixture is destroyed, so that no pointer to it is left behind.
        ui::SetDriver(nullptr);
        GradeTest::TearDown();
    }
    // The dialog on the paths given, the case's steps, then the script.
    INT_PTR Run(CSelPreDataDlg& dialog, std::function<void(CSelPreDataDlg&)> steps, const std::wstring& script) {
        // Replaces the steps of the run before, which lets a loop open one dialog after another on
        // the same driver; a null argument leaves no steps. The steps may capture the case's
        // locals by reference, since DoModal returns only once the dialog has closed.
        m_driver.onOpen = std::move(steps);
        Script(script);
        return dialog.DoModal();
    }

    // New for each test, as the fixture is, so the menu count starts at 0; a loop inside one test
    // has to reset it itself.
    PreDataDialogDriver m_driver;
};

TEST_F(SelPreDataDlgTest, TheThirdOfThreeDesignFilesMovedToTheTopIsTheDesignFile) {
    CSelPreDataDlg dialog;
    dialog.m_strZrgPath = L"T:\\Prj\\R1.bgz";
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\a.bgs");
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\b.bgs");
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\c.bgs");
    PreDataItems opened, moved;
    const INT_PTR result = Run(
        dialog,
        [&](CSelPreDataDlg& d) {
            opened = DesignItems(d);
            // Index 2 is c.bgs. Moved to the top it pushes the others down one place: a, b, c
            // becomes c, a, b.
            RightClickDesign(d, 2);
            moved = DesignItems(d);
        },
        Menu(CSelPreDataDlg::ID_MOVE_TOP) + L"\nok");
    EXPECT_EQ(opened, (PreDataItems{{L"文件1", L"T:\\Prj\\a.bgs"}, {L"文件2", L"T:\\Prj\\b.bgs"},
                                    {L"文件3", L"T:\\Prj\\c.bgs"}}));
    // The captions belong to the places, not to the files: c.bgs was the third caption's value and
    // is now the first one's.
    EXPECT_EQ(moved, (PreDataItems{{L"文件1", L"T:\\Prj\\c.bgs"}, {L"文件2", L"T:\\Prj\\a.bgs"},
                                   {L"文件3", L"T:\\Prj\\b.bgs"}}));
    ASSERT_EQ(result, IDOK);
    // The case fills the array alone, so this path shows that OK takes the first item as the
    // design file.
    EXPECT_EQ(dialog.m_strSjgPath, CString(L"T:\\Prj\\c.bgs"));
    ASSERT_EQ(dialog.m_arrSjgPath.GetSize(), 3);
    EXPECT_EQ(dialog.m_arrSjgPath[1], CString(L"T:\\Prj\\a.bgs"));
}

TEST_F(SelPreDataDlgTest, TheDesignFileMenuAddsDeletesAndMovesItems) {
    struct Row {
        const char* label;
        std::vector<const wchar_t*> files;
        // The index given to RightClickDesign, where -1 stands for the category itself.
        int item;
        int command;
        PreDataItems after;
    };
    const std::vector<Row> rows = {
        {"an empty list shows the design file alone", {}, 0, CSelPreDataDlg::ID_MOVE_DOWN,
         {{L"文件1", L"T:\\Prj\\d.bgs"}}},
        {"add on two: the new empty one first", {L"a", L"b"}, -1, CSelPreDataDlg::ID_ADD_FILE,
         {{L"文件1", L""}, {L"文件2", L"a"}, {L"文件3", L"b"}}},
        {"delete one of two", {L"a", L"b"}, 0, CSelPreDataDlg::ID_DELETE_FILE, {{L"文件1", L"b"}}},
        {"the only one is kept", {L"a"}, 0, CSelPreDataDlg::ID_DELETE_FILE, {{L"文件1", L"a"}}},
        {"up", {L"a", L"b"}, 1, CSelPreDataDlg::ID_MOVE_UP, {{L"文件1", L"b"}, {L"文件2", L"a"}}},
        {"up from the first", {L"a", L"b"}, 0, CSelPreDataDlg::ID_MOVE_UP, {{L"文件1", L"a"}, {L"文件2", L"b"}}},
        {"down from the last", {L"a", L"b"}, 1, CSelPreDataDlg::ID_MOVE_DOWN,
         {{L"文件1", L"a"}, {L"文件2", L"b"}}},
        {"down", {L"a", L"b"}, 0, CSelPreDataDlg::ID_MOVE_DOWN, {{L"文件1", L"b"}, {L"文件2", L"a"}}},
    };
    for (const Row& row : rows) {
        // The balloon is shared by all rows; one left over from the row that refuses to delete
        // would otherwise be counted against the next row.
        DL::HideToolTip();
        CSelPreDataDlg dialog;
        // Set in each row but expected only in the one with an empty list: as soon as the array
        // holds files, they are shown and this path is not.
        dialog.m_strSjgPath = L"T:\\Prj\\d.bgs";
        for (const wchar_t* file : row.files)
            dialog.m_arrSjgPath.Add(file);
        PreDataItems after;
        Run(
            dialog,
            [&](CSelPreDataDlg& d) {
                RightClickDesign(d, row.item);
                // Read while the dialog is open, because the run ends in a cancel and the members
                // are not what is checked here.
                after = DesignItems(d);
            },
            Menu(row.command) + L"\ncancel");
        EXPECT_EQ(after, row.after) << row.label;
        EXPECT_EQ(m_driver.menusShown, 1) << row.label;
        // One driver serves all rows; without the reset the second row would count 2.
        m_driver.menusShown = 0;
        // True for a single row: the other deletion starts from two files, so one is left and no
        // balloon is due.
        const bool kept = row.command == CSelPreDataDlg::ID_DELETE_FILE && row.files.size() == 1;
        EXPECT_EQ(DL::BalloonToolTip().IsShown(), kept) << row.label;
        if (kept) {
            // Find returns -1 for a text not found, so the balloon may say more than this
            // sentence.
            EXPECT_NE(DL::BalloonToolTip().ShownText().Find(L"必须保留至少一个文件"), -1);
        }
    }
}

TEST_F(SelPreDataDlgTest, AnotherItemsRightClickShowsNoMenu) {
    CSelPreDataDlg dialog;
    dialog.m_strZrgPath = L"T:\\Prj\\R1.bgz";
    PreDataItems after;
    Run(
        dialog,
        [&](CSelPreDataDlg& d) {
            CXTPPropertyGridItem* ground = FindItem(d, L"自然标高文件");
            ASSERT_NE(ground, nullptr);
            d.SendMessage(XTPWM_PROPERTYGRID_NOTIFY, CSelPreDataDlg::kNotifyRightClick,
                          reinterpret_cast<LPARAM>(ground));
            // No menu line stands in the script; the count below proves that none was asked for.
            d.SendMessage(WM_CONTEXTMENU, 0, 0);
            after = DesignItems(d);
        },
        L"cancel");
    // Without a design path the category still shows one item, with an empty value.
    EXPECT_EQ(after, (PreDataItems{{L"文件1", L""}}));
    EXPECT_EQ(m_driver.menusShown, 0);
}

TEST_F(SelPreDataDlgTest, TheOkChecksTheGroundFileAndTheOptionalFiles) {
    suitetest::WriteText(L"T:\\Prj\\R1.xls", L"x");
    suitetest::WriteText(L"T:\\Prj\\R1.XLSX", L"x");
    // Exists on purpose: the rows that name it are refused for the kind of file and not for its
    // absence, which the rows with "none" cover.
    suitetest::WriteText(L"T:\\Prj\\R1.txt", L"x");
    suitetest::WriteText(L"T:\\Prj\\R1.rfd", L"VORL80&LBL\r\n");
    suitetest::WriteText(L"T:\\Prj\\R1.tjd", L"x");
    struct Row {
        const char* label;
        const wchar_t* ground;
        const wchar_t* rfd;
        const wchar_t* jd;
        bool closes;
        // The text the box must show; null in the rows that close, where no message is looked for.
        const wchar_t* message;
    };
    // Each refused optional file comes with a valid ground file, and the IP file of another kind
    // with a valid reference point file too, so the message expected is that of the file under
    // test.
    const std::vector<Row> rows = {
        {"no ground file", L"  ", L"", L"", false, L"请选择自然标高文件。"},
        {"a missing ground file", L"T:\\Prj\\none.bgz", L"", L"", false,
         L"文件不存在，自然标高文件是纵断面设计所必须的文件"},
        {"a ground file of another kind", L"T:\\Prj\\R1.txt", L"", L"", false, L"请选择自然标高文件。"},
        {"a ground workbook", L"T:\\Prj\\R1.xls", L"", L"", true, nullptr},
        {"a ground workbook of the newer kind", L"T:\\Prj\\R1.XLSX", L"", L"", true, nullptr},
        {"a ground file, blanks around", L" T:\\Prj\\R1.bgz ", L"", L"", true, nullptr},
        {"a reference point file of another kind", L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.txt", L"", false,
         L"参考点文件不存在，请重新选择!"},
        {"a missing reference point file", L"T:\\Prj\\R1.bgz", L"T:\\Prj\\none.rfd", L"", false,
         L"文件不存在，请重新选择参考点文件。"},
        {"an IP file of another kind", L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.rfd", L"T:\\Prj\\R1.txt", false,
         L"Tarvel交点文件不存在，请重新选择!"},
        {"a missing IP file", L"T:\\Prj\\R1.bgz", L"", L"T:\\Prj\\none.tjd", false,
         L"文件不存在，请重新选择Tarvel交点文件。"},
        {"all files", L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.rfd", L"T:\\Prj\\R1.tjd", true, nullptr},
    };
    for (const Row& row : rows) {
        CSelPreDataDlg dialog;
        dialog.m_strZrgPath = row.ground;
        dialog.m_strRfdPath = row.rfd;
        dialog.m_strJdPath = row.jd;
        // Marks where this row's output begins. Two rows expect the same message, and without the
        // mark the earlier one would satisfy the later.
        const size_t from = TranscriptSize();
        // A box's OK, then the dialog's Esc when it stayed open.
        const INT_PTR result = Run(dialog, nullptr, row.closes ? L"ok" : L"ok\nok\ncancel");
        EXPECT_EQ(result, row.closes ? IDOK : IDCANCEL) << row.label;
        if (row.message) {
            EXPECT_TRUE(Shown(row.message, from)) << row.label;
        }
        if (row.closes) {
            CString ground = row.ground;
            // The dialog hands back the ground path without the blanks around it: " T:\Prj\R1.bgz
            // " returns as "T:\Prj\R1.bgz". For the other closing rows the trim changes nothing.
            ground.Trim();
            EXPECT_EQ(dialog.m_strZrgPath, ground) << row.label;
            EXPECT_EQ(dialog.m_strRfdPath, CString(row.rfd)) << row.label;
            EXPECT_EQ(dialog.m_strJdPath, CString(row.jd)) << row.label;
        }
    }
}

TEST_F(SelPreDataDlgTest, AnEmptySecondDesignItemStaysInTheList) {
    CSelPreDataDlg dialog;
    dialog.m_strZrgPath = L"T:\\Prj\\R1.bgz";
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\a.bgs");
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\b.bgs");
    const INT_PTR result = Run(
        dialog,
        [](CSelPreDataDlg& d) {
            CXTPPropertyGridItem* second = FindItem(d, L"文件2");
            ASSERT_NE(second, nullptr);
            // Blanks only: the entry must come back empty, yet keep its place, so the size stays
            // 2.
            second->Edit(L"   ");
        },
        L"ok");
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(dialog.m_arrSjgPath.GetSize(), 2);
    EXPECT_EQ(dialog.m_arrSjgPath[0], CString(L"T:\\Prj\\a.bgs"));
    EXPECT_TRUE(dialog.m_arrSjgPath[1].IsEmpty());
}

TEST_F(SelPreDataDlgTest, TheBrowseButtonsSetTheirFilesAndACancelKeepsThem) {
    suitetest::WriteText(L"T:\\Prj\\new.bgs", L"x");
    CSelPreDataDlg dialog;
    dialog.m_strZrgPath = L"T:\\Prj\\R1.bgz";
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\a.bgs");
    dialog.m_arrSjgPath.Add(L"T:\\Prj\\b.bgs");
    std::wstring design, ground;
    const INT_PTR result = Run(
        dialog,
        [&](CSelPreDataDlg& d) {
            // The script is used up in order: the file line answers this button, the cancel the
            // ground file's button, and the ok closes the dialog. The items are looked up again
            // after each press instead of keeping a pointer from before it.
            FindItem(d, L"文件1")->PressButton();
            design = FindItem(d, L"文件1")->GetValue().GetString();
            FindItem(d, L"自然标高文件")->PressButton();
            ground = FindItem(d, L"自然标高文件")->GetValue().GetString();
        },
        L"file T:\\Prj\\new.bgs\ncancel\nok");
    EXPECT_EQ(design, L"T:\\Prj\\new.bgs");
    EXPECT_EQ(ground, L"T:\\Prj\\R1.bgz");
    ASSERT_EQ(result, IDOK);
    // The chosen file replaced a.bgs in the first item, and OK passes it on as the design file.
    EXPECT_EQ(dialog.m_strSjgPath, CString(L"T:\\Prj\\new.bgs"));
    EXPECT_EQ(dialog.m_strZrgPath, CString(L"T:\\Prj\\R1.bgz"));
}

TEST_F(SelPreDataDlgTest, TheModeNamesTheFileAsked) {
    for (const auto& [mode, caption] : std::vector<std::pair<int, std::wstring>>{
             {-1, L"纵断设计前提数据文件"}, {0, L"请选择自然标高文件"}, {1, L"请选择设计标高文件"},
             {2, L"请选择参考点文件"}}) {
        CSelPreDataDlg dialog;
        dialog.m_nMode = mode;
        CString shown;
        // The title has to be read in a step, while the window exists.
        Run(dialog, [&](CSelPreDataDlg& d) { d.GetWindowText(shown); }, L"cancel");
        EXPECT_EQ(shown, CString(caption.c_str())) << mode;
    }
}

} // namespace
