// Boards picked in the drawing for the design-road contours: a point inside
// a board between two sections of one layout selects that board in both,
// on the side of the pick; a pick on a board edge, at a section's stake,
// beyond the road's ends or outside every board selects nothing.
#include "contourtest.h"
#include "plantest.h"

#include "planworks/contours/dgxcreator.h"
#include "planworks/contours/dgxdialog.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"

#include <string>
#include <vector>

namespace {

using plantest::At;
using plantest::P;

// Which boards are selected: "section side board" per selected board.
std::vector<std::wstring> SelectedBoards(const planworks::CCreateDGX& creator) {
    // The list runs by section, then left before right, then by board from the axis outwards. The
    // expected lists are compared in order, so they must be written the same way.
    std::vector<std::wstring> selected;
    const HDM::CSesDataArray& sections = creator.m_hdm.m_SesArr;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        for (const bool left : {true, false}) {
            const HDM::CBlkDataArray& boards = left ? sections[i].m_LeftBlkArr : sections[i].m_RightBlkArr;
            for (INT_PTR k = 0; k < boards.GetSize(); ++k)
                if (boards[k].m_bSpare)
                    selected.push_back(std::to_wstring(static_cast<int>(sections[i].m_dStake)) + (left ? L" L" : L" R") +
                                       std::to_wstring(k));
        }
    return selected;
}

// All tests share one road and one section file with the same layout at three stakes. From the
// axis the lane covers offsets 0 to 7 and the belt 7 to 9, so board 0 is the lane and board 1 the
// belt on either side.
class PickBoardsTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_axis = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1");
        // Sections at 0, 50 and 100: a lane of 7 m and a green belt of 2 m
        // each side.
        HDM::CHdmDataFile file;
        for (const double stake : {0.0, 50.0, 100.0})
            file.m_SesArr.Add(plantest::SectionOf(stake, {{HDM::kFastLane, 7}, {HDM::kGreenBelt, 2}}));
        ASSERT_TRUE(file.WriteSesFile(L"T:\\Prj\\K1.hdm", nullptr));
    }
    // The road is set before InitFromRoad and the file name before the read. The selection is
    // cleared last, once the sections are loaded, so that flags found later come from picks. A
    // failing ASSERT returns from this helper only, not from the calling test.
    void Prepare(planworks::CCreateDGX& creator) {
        CString code;
        creator.m_road = m_axis;
        ASSERT_TRUE(creator.InitFromRoad(code));
        creator.m_strHdm = L"T:\\Prj\\K1.hdm";
        ASSERT_TRUE(creator.ReadSectionFile());
        creator.ClearBoardSelection();
    }
    AcDbObjectId m_axis;
};

TEST_F(PickBoardsTest, APickSelectsItsBoardInTheSectionsAroundIt) {
    struct Row {
        double x, y;
        std::vector<std::wstring> selected;
        const wchar_t* printed; // null: nothing printed
        const char* why;
    };
    // The axis runs along +x, so x is the stake and a positive y lies to the left. The pick (75,
    // 8) falls between the sections at 50 and 100, and its offset 8 lies within 7 to 9: board 1 on
    // the left of both.
    const std::vector<Row> rows = {
        {25, 3, {L"0 L0", L"50 L0"}, L"选中的为:左侧7m快车道", "the lane left of the line"},
        {75, 8, {L"50 L1", L"100 L1"}, L"选中的为:左侧2m绿化带", "the belt beyond the lane"},
        {25, -3, {L"0 R0", L"50 R0"}, L"选中的为:右侧7m快车道", "right of the line"},
        {25, 7, {}, nullptr, "on the edge between lane and belt"},
        {50, 3, {}, nullptr, "at a section's own stake"},
        {-5, 3, {}, nullptr, "before the road's start"},
        {25, 20, {}, nullptr, "outside every board"},
    };
    for (const Row& row : rows) {
        // Picks add up within one creator, so each row gets a fresh one.
        planworks::CCreateDGX creator;
        Prepare(creator);
        Script(At(row.x, row.y));
        // The empty answer is the Enter that ends the picking after one point.
        Script(L"\n");
        suitetest::CommandLineText();
        creator.PickBoards();
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_EQ(SelectedBoards(creator), row.selected) << row.why;
        if (row.printed != nullptr)
            EXPECT_NE(shown.find(row.printed), std::wstring::npos) << row.why << ": " << platform::WideToUtf8(shown);
        else
            EXPECT_EQ(shown.find(L"选中的为"), std::wstring::npos) << row.why;
    }
}

TEST_F(PickBoardsTest, PicksAddUpUntilEnter) {
    planworks::CCreateDGX creator;
    Prepare(creator);
    Script(At(25, 3));
    Script(At(75, -8));
    Script(L"\n");
    creator.PickBoards();
    // The section at 50 bounds both stretches, so it appears twice: on the left from the pick at
    // 25 and on the right from the pick at 75.
    EXPECT_EQ(SelectedBoards(creator), (std::vector<std::wstring>{L"0 L0", L"50 L0", L"50 R1", L"100 R1"}));
}

TEST_F(PickBoardsTest, TheDialogsButtonPicksInTheDrawingAndComesBack) {
    namespace step = suitetest::step;
    using DgxDlg = planworks::CCreateDGXDlg;
    std::vector<std::wstring> picked;
    suitetest::OnOpenDriver<DgxDlg> driver;
    driver.onOpen = [&](DgxDlg& dialog) {
        std::wstring error;
        dialog.SetDlgItemText(DgxDlg::IDC_HDM, L"T:\\Prj\\K1.hdm");
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_PICKED_BOARDS), &error)) << error;
        EXPECT_TRUE(dialog.GetDlgItem(DgxDlg::IDC_PICK_BOARDS)->IsWindowEnabled() != FALSE);
        // The point and the Enter are queued right before the click that asks for them.
        Script(At(25, -3));
        Script(L"\n");
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_PICK_BOARDS), &error)) << error;
        picked = SelectedBoards(dialog.m_creator);
        // The dialog taking this step after the pick shows that it is back and still open.
        EXPECT_TRUE(ui::ApplyStep(dialog, L"cancel", &error)) << error;
    };
    ui::SetDriver(&driver);
    DgxDlg dialog(m_axis);
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_EQ(picked, (std::vector<std::wstring>{L"0 R0", L"50 R0"}));
}

} // namespace
