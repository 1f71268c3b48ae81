// The user-defined wall manager and the size expansion dialog through the
// UI driver, over a size database built from text (roadstore's tests'
// copy): the walls read, renamed, checked and saved, steps edited, a wall
// picked from a closed polyline at survey coordinates, and the expansion
// page's buttons.
#include "sectionwork/walldesign/expanddtqdlg.h"
#include "sectionwork/walldesign/managecustomdtqdlg.h"

#include "walldbtest.h"

#include "drafting/entcreate.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ge/gearrays.h"
#include "ge/point2d.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace step = suitetest::step;
using ManageDlg = CManageCustomDTQDlg;

using ManagedSteps = std::vector<std::pair<double, double>>; // (height, width) in mm

// Despite the member names, m_dDist carries the height and m_dHigh the width: the 2 m horizontal
// side in the picking test below comes out as {0, 2000}.
ManagedSteps ManagedStepsOf(const HDM::CDistHighArray& rows) {
    ManagedSteps steps;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) steps.emplace_back(rows[i].m_dDist, rows[i].m_dHigh);
    return steps;
}

// The dialogs work on the user database of the base fixture at m_user, so tests can read that file
// again after closing to see what was really stored.
class ManageCustomDtqTest : public walldesigntest::WallDbTest {
protected:
    void SetUp() override {
        WallDbTest::SetUp();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The UI must drop the driver before the fixture that owns it goes away.
        ui::SetDriver(nullptr);
        WallDbTest::TearDown();
    }
    // A template, because the same helper drives both the manager and the expansion dialog.
    template <class Dialog> static void Apply(Dialog& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    static std::vector<std::wstring> Names(ManageDlg& dialog) {
        std::vector<std::wstring> names;
        for (int r = 0; r < dialog.m_listNames.GetItemCount(); ++r)
            names.push_back(dialog.m_listNames.GetItemText(r, 0).GetString());
        return names;
    }
    static void Select(CListCtrl& list, int row) {
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Reads the walls from the file again, independent of anything a dialog still holds in memory.
    static sectionwork::walldesign::CustomWalls Saved(const CString& path) {
        sectionwork::walldesign::CustomWalls walls;
        EXPECT_TRUE(sectionwork::walldesign::ReadCustomWalls(path, walls));
        return walls;
    }
    // A closed polyline through the points (m from the survey origin).
    static void Outline(std::initializer_list<std::pair<double, double>> points) {
        AcGePoint2dArray vertices;
        // The vertices lie far from the origin, so lost precision would show up in the steps. At
        // adds the same offsets, which keeps picks and outlines in one system.
        for (const auto& [x, y] : points) vertices.append(AcGePoint2d(500000 + x, 3000000 + y));
        AcDbObjectId id;
        ASSERT_TRUE(KV::CreatePline(vertices, id));
    }
    static std::wstring At(double x, double y) {
        // A text such as 500002.500,3000000.000 takes 22 characters, well within the buffer. Three
        // decimals resolve a millimetre.
        wchar_t text[64];
        swprintf(text, 64, L"%.3f,%.3f", 500000 + x, 3000000 + y);
        return text;
    }
    suitetest::OnOpenDriver<ManageDlg> m_driver;
};

TEST_F(ManageCustomDtqTest, TheWallsAreReadInNameOrderAndTheFirstIsShown) {
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        EXPECT_EQ(Names(open), (std::vector<std::wstring>{L"台阶墙", L"空墙"}));
        ASSERT_EQ(open.m_listRows.GetItemCount(), 2);
        EXPECT_EQ(open.m_listRows.GetItemText(0, 0), L"500");
        EXPECT_EQ(open.m_listRows.GetItemText(0, 1), L"300");
        // The sketch must show the same steps as the list, so both are checked against the wall
        // selected on opening.
        EXPECT_EQ(ManagedStepsOf(open.m_sketch.GetDHArr()), (ManagedSteps{{500, 300}, {800, 0}}));
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ManageCustomDtqTest, ConfirmingChecksTheWallsAndKeepsTheDialogOpen) {
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        // Queued ahead of the click to answer the message that the check raises about the wall
        // without steps.
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(IDOK));
        EXPECT_TRUE(Told(L"名称为空墙的挡墙参数为空."));
        // The refused OK left the dialog open, so it takes this second click for DoModal to
        // return.
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Saved(m_user).size(), 2u) << "cancel touches nothing";
}

TEST_F(ManageCustomDtqTest, ARenameOntoAnotherWallsNameIsRefusedAndBothKeepTheirSteps) {
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        Select(open.m_listNames, 1);
        // Gives row 1 the name of row 0. The names must stay as they were, and the first wall must
        // keep its two steps and not be replaced by the empty one.
        suitetest::EditListCell(open.m_listNames, 1, 0, L"台阶墙");
        EXPECT_TRUE(Tipped(L"挡墙名称重复:台阶墙"));
        EXPECT_EQ(Names(open), (std::vector<std::wstring>{L"台阶墙", L"空墙"}));
        EXPECT_EQ(open.m_walls[0].rows.GetSize(), 2);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

TEST_F(ManageCustomDtqTest, StepsEditedAndAddedAreSavedAndATwoStepWallKeepsItsSteps) {
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        Select(open.m_listNames, 0);
        Select(open.m_listRows, 0);
        // The wall has just two steps, the fewest allowed, so the delete is refused with a tip and
        // the count stays at 2.
        Apply(open, step::Click(ManageDlg::IDC_MC_DELETE_ROW));
        EXPECT_TRUE(Tipped(L"必须至少保留两行参数"));
        EXPECT_EQ(open.m_listRows.GetItemCount(), 2);
        Apply(open, step::Click(ManageDlg::IDC_MC_ADD_ROW));
        // Negative steps are valid. This one leads the outline back to its start: 500 + 800 - 1300
        // = 0 in height and 300 + 0 - 300 = 0 in width.
        suitetest::EditListCell(open.m_listRows, 2, 0, L"-1300");
        suitetest::EditListCell(open.m_listRows, 2, 1, L"-300");
        // The wall without steps goes: the rest can be saved.
        Select(open.m_listNames, 1);
        Apply(open, step::Click(ManageDlg::IDC_MC_DELETE_WALL));
        Apply(open, step::Click(IDOK));
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const sectionwork::walldesign::CustomWalls walls = Saved(m_user);
    ASSERT_EQ(walls.size(), 1u);
    EXPECT_EQ(walls[0].name, L"台阶墙");
    EXPECT_EQ(ManagedStepsOf(walls[0].rows), (ManagedSteps{{500, 300}, {800, 0}, {-1300, -300}}));
}

TEST_F(ManageCustomDtqTest, AWallPickedFromAClosedPolylineGetsItsStepsAndAFreeName) {
    // The last point, 5,1, differs from the first. The next outline repeats its first point, and
    // that is what makes it count as closed.
    Outline({{0, 0}, {5, 0}, {5, 1}}); // not closed
    Outline({{10, 0}, {12, 0}, {12, 3}, {10, 3}, {10, 0}});
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        // The answers are used up in this order: a pick on the open line, which is refused, a pick
        // on the rectangle's lower side, then three names of which only the last is accepted. A
        // missing or extra prompt would shift all that follow.
        for (const std::wstring& answer : {At(2.5, 0), At(11, 0), std::wstring(L""), std::wstring(L"空墙"),
                                           std::wstring(L"矩形墙")})
            platform::Interaction::Instance().Push(answer);
        Apply(open, step::Click(ManageDlg::IDC_MC_PICK));
        ASSERT_EQ(open.m_walls.size(), 3u);
        EXPECT_EQ(open.m_walls[2].name, L"矩形墙");
        // Each side becomes one step in drawing order, converted from metres to millimetres: 2 m
        // across gives {0, 2000} and 3 m up gives {3000, 0}. The return sides are negative, so the
        // steps sum to zero.
        EXPECT_EQ(ManagedStepsOf(open.m_walls[2].rows), (ManagedSteps{{0, 2000}, {3000, 0}, {0, -2000}, {-3000, 0}}));
        EXPECT_EQ(Names(open).back(), L"矩形墙");
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    // Each refusal leaves its own message on the command line. They are searched for singly, as
    // other prompts may stand between them.
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"\n所选的多段线不闭合,请重试"), std::wstring::npos);
    EXPECT_NE(shown.find(L"\n请输入名称."), std::wstring::npos);
    EXPECT_NE(shown.find(L"\n输入的名称与现有挡墙同名,请输入其他的名称."), std::wstring::npos);
}

TEST_F(ManageCustomDtqTest, ANewWallTakesTheNextNumberNoWallBears) {
    ManageDlg dialog;
    m_driver.onOpen = [&](ManageDlg& open) {
        Apply(open, step::Click(ManageDlg::IDC_MC_ADD_WALL));
        Apply(open, step::Click(ManageDlg::IDC_MC_ADD_WALL));
        // Two walls exist already, so numbering starts at 3. The second click must count the wall
        // just added, even though nothing has been saved yet.
        EXPECT_EQ(Names(open), (std::vector<std::wstring>{L"台阶墙", L"空墙", L"自定义挡墙3", L"自定义挡墙4"}));
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
}

TEST_F(ManageCustomDtqTest, TheExpansionDialogAddsAndDeletesRowsThroughItsPage) {
    suitetest::OnOpenDriver<CExpandDTQDlg> driver;
    // Takes the place of the fixture's driver for this dialog type. The local driver ends with
    // this test, so the fixture's one is set again before returning.
    ui::SetDriver(&driver);
    CExpandDTQDlg dialog;
    driver.onOpen = [&](CExpandDTQDlg& open) {
        EXPECT_TRUE(open.m_page.m_bExpand);
        EXPECT_FALSE(open.m_page.m_list.GetExtendedStyle() & LVS_EX_CHECKBOXES);
        ASSERT_EQ(open.m_page.m_list.GetItemCount(), 2);
        Apply(open, step::Click(CExpandDTQDlg::IDC_EX_ADD));
        EXPECT_EQ(open.m_page.m_list.GetItemText(2, 0), L"4000");
        // The add raised the two rows to three, so two deletes leave one.
        Apply(open, step::Click(CExpandDTQDlg::IDC_EX_DELETE));
        Apply(open, step::Click(CExpandDTQDlg::IDC_EX_DELETE));
        EXPECT_EQ(open.m_page.m_list.GetItemCount(), 1);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    ui::SetDriver(&m_driver);
    // Opens the database anew after a cancelled dialog. That one row is left in the table shows
    // that the adds and deletes don't wait for OK.
    CAdoForDL db;
    ASSERT_EQ(db.OpenAccess(m_user), 1);
    CStringArray values;
    db.GetRecordFromDB(L"SELECT h FROM [YxSize]", DbParams{}, values);
    ASSERT_EQ(values.GetSize(), 1);
    EXPECT_EQ(values[0], L"2000") << "written at once";
}

} // namespace
