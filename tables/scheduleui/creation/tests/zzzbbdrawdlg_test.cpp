// The stake coordinate table dialog: the main road's stake list at opening,
// the refusal of a road without range, the ground file's stakes in file
// order, the stakes handed to the table (the range test holds for the last
// one too), the stored offset and its own stored settings, the checks of
// "绘制" and the table drawn under one undo step.
#include "scheduleuitest.h"

#include "scheduleui/creation/zzzbbdrawdlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "commonkit/strtools.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CZzzbbDrawDlg;

// The tests go through the command itself, and most look at the dialog from inside a step handler,
// because the dialog and its arrays exist only while the command runs.
class ZzzbbDrawDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // Detached before the base class winds up, so that no pointer to the fixture's driver
        // outlives it.
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // The stakes as the list control shows them; Held gives those in the dialog's own array. After
    // opening the two must agree.
    static std::vector<double> Listed(CZzzbbDrawDlg& dialog) {
        std::vector<double> stakes;
        for (int i = 0; i < dialog.m_stakeList.Count(); ++i)
            stakes.push_back(dialog.m_stakeList.GetAt(i));
        return stakes;
    }
    static std::vector<double> Held(const CArray<double, double>& stakes) {
        // A copy, so the values can still be compared after the dialog has gone.
        return std::vector<double>(stakes.GetData(), stakes.GetData() + stakes.GetSize());
    }
    // Runs the command with the steps; the dialog seen at the first step.
    void RunCommand(const std::wstring& steps, const std::function<void(CZzzbbDrawDlg&)>& first) {
        bool seen = false;
        // The handler stays in the driver after this function returns but refers to its locals, so
        // a later run has to set its own first, as each call here does.
        m_driver.onStep = [&](CZzzbbDrawDlg& dialog) {
            if (seen) return;
            seen = true;
            if (first) first(dialog);
        };
        Script(steps + L"\n");
        Eval(L"(command \"CreateStkCoordTable\")");
        // Without this, a command that never opened its dialog would pass, since the checks in
        // `first` would simply not run.
        EXPECT_TRUE(seen);
    }
    DialogDriver<CZzzbbDrawDlg> m_driver;
};

TEST_F(ZzzbbDrawDlgTest, OpeningFillsTheMainRoadsSortedStakeListWithItsEnds) {
    DrawRoad(L"K1", L"主路");
    RunCommand(L"cancel", [&](CZzzbbDrawDlg& dialog) {
        EXPECT_EQ(ControlText(dialog, CZzzbbDrawDlg::IDC_STAKE_CODE), L"K1");
        EXPECT_EQ(ControlText(dialog, CZzzbbDrawDlg::IDC_ROAD_NAME), L"主路");
        EXPECT_EQ(ControlText(dialog, CZzzbbDrawDlg::IDC_START), scheduleui::ChainStakeText(dialog.m_brokenChain, 0));
        EXPECT_EQ(ControlText(dialog, CZzzbbDrawDlg::IDC_END), scheduleui::ChainStakeText(dialog.m_brokenChain, 500));
        const std::vector<double> held = Held(dialog.m_stakes);
        // Guards front and back against an empty array, and asks for at least one stake between
        // the two ends of the road.
        ASSERT_GT(held.size(), 2u);
        EXPECT_DOUBLE_EQ(held.front(), 0.0);
        EXPECT_DOUBLE_EQ(held.back(), 500.0);
        // Strictly rising: equal neighbours fail too, so this covers repeats as well as order.
        for (size_t i = 1; i < held.size(); ++i) EXPECT_LT(held[i - 1], held[i]) << "sorted, no repeats";
        EXPECT_EQ(Listed(dialog), held);
        // The file button belongs to the ground source; with the range source chosen at opening it
        // is off.
        EXPECT_FALSE(dialog.GetDlgItem(CZzzbbDrawDlg::IDC_BROWSE)->IsWindowEnabled());
        EXPECT_EQ(dialog.IsDlgButtonChecked(CZzzbbDrawDlg::IDC_BY_RANGE), BST_CHECKED);
    });
    EXPECT_TRUE(Pages().empty());
}

TEST_F(ZzzbbDrawDlgTest, ARoadWhoseStartIsNotBelowItsEndGivesTheRangeMessageAndNoStakes) {
    DrawRoad(L"K1", L"主路");
    RunCommand(L"cancel", [&](CZzzbbDrawDlg& dialog) {
        // The list must hold something first, or finding it empty at the end would prove nothing.
        ASSERT_GT(dialog.m_stakeList.Count(), 0);
        // A stake model without pieces: both ends at 0.
        dialog.m_roadStake = CRoadStake();
        // Takes up what was printed while the dialog opened, so the next reading holds only the
        // output of MakeStakeList.
        Printed();
        dialog.MakeStakeList();
        EXPECT_NE(Printed().find(L"\n获取桩号范围错误，无法更新桩号列表！"), std::wstring::npos);
        EXPECT_EQ(dialog.m_stakes.GetSize(), 0);
        EXPECT_EQ(dialog.m_stakeList.Count(), 0);
    });
}

TEST_F(ZzzbbDrawDlgTest, TheGroundFileGivesItsStakesInFileOrderAndItsRange) {
    DrawRoad(L"K1", L"主路");
    suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"10 99\r\n300 99\r\n40 99\r\n200 99\r\n450 99\r\n");
    std::vector<double> held;
    CString start, end;
    bool browse = false;
    // Runs before each step and overwrites the values, so those of the last step remain: "cancel"
    // sees the dialog after the ground source was chosen.
    m_driver.onStep = [&](CZzzbbDrawDlg& dialog) {
        held = Held(dialog.m_stakes);
        start = ControlText(dialog, CZzzbbDrawDlg::IDC_START);
        end = ControlText(dialog, CZzzbbDrawDlg::IDC_END);
        browse = dialog.GetDlgItem(CZzzbbDrawDlg::IDC_BROWSE)->IsWindowEnabled() != FALSE;
    };
    Script(step::Lines({step::Check(CZzzbbDrawDlg::IDC_FROM_GROUND), L"cancel"}) + L"\n");
    Eval(L"(command \"CreateStkCoordTable\")");
    // A sorted list would read 10, 40, 200, 300, 450; the file's own order is kept, unlike the
    // range source, which sorts.
    EXPECT_EQ(held, (std::vector<double>{10, 300, 40, 200, 450}));
    CBrokenChain chain;
    EXPECT_EQ(start, scheduleui::ChainStakeText(chain, 10));
    EXPECT_EQ(end, scheduleui::ChainStakeText(chain, 450));
    EXPECT_TRUE(browse);
}

TEST_F(ZzzbbDrawDlgTest, StakesOutsideTheRoadAndRepeatsAreNotHandedOverTheLastOneIncluded) {
    DrawRoad(L"K1", L"主路");
    RunCommand(L"cancel", [&](CZzzbbDrawDlg& dialog) {
        dialog.m_stakeList.Clear();
        // With sorting off the list keeps the order given here, so 600 is certain to be the last
        // entry, the one a loop ending too early would miss.
        dialog.m_stakeList.SetSort(false);
        for (double stake : {-5.0, 0.0, 100.0, 100.0005, 499.9995, 600.0}) dialog.m_stakeList.Add(stake);
        dialog.m_stakeList.ShowData();
        // Traced: −5 lies before the start and falls out, 0 stays, 100 gives way to the later
        // 100.0005, 499.9995 is still inside the road's end at 500, and 600 falls out.
        dialog.CollectStakes();
        // 100 and 100.0005 are one stake at the drawing's precision; 600,
        // the last, lies beyond the end.
        EXPECT_EQ(Held(dialog.m_stakes), (std::vector<double>{0.0, 100.0005, 499.9995}));
    });
}

TEST_F(ZzzbbDrawDlgTest, DrawChecksTheRoadAndTheGroundFileBeforeClosing) {
    m_checkMessageBoxes = false;
    const struct {
        // The order of the cases matters: the drawing is not cleared between them, so the case
        // without a road has to come first.
        const char* what;
        bool road;
        std::wstring steps;
        const wchar_t* message;
    } cases[] = {
        {"no road", false, step::Click(CZzzbbDrawDlg::IDC_DRAW), L"操作错误：没有选择道路，无法提取坐标信息。"},
        {"ground source without its file", true,
         step::Lines({step::Check(CZzzbbDrawDlg::IDC_FROM_GROUND),
                      step::Set(CZzzbbDrawDlg::IDC_GROUND_FILE, L"T:\\Prj\\none.bgz"),
                      step::Click(CZzzbbDrawDlg::IDC_DRAW)}),
         L"所选择的自然标高文件不存在，请重新选择。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.road) DrawRoad(L"K1", L"主路");
        // The ground source needs a stake to reach the file check.
        if (c.road) suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"10 99\r\n");
        // Marks where this case starts in the transcript, so that boxes of the case before are not
        // counted.
        const std::size_t from = platform::Interaction::Instance().Transcript().size();
        bool cancelled = false;
        m_driver.onStep = [&](CZzzbbDrawDlg&) { cancelled = true; };
        // The refusal leaves the dialog open, so the script goes on to a "cancel"; without it the
        // command would not end.
        Script(c.steps + L"\nok\ncancel\n");
        Eval(L"(command \"CreateStkCoordTable\")");
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(c.message) != std::wstring::npos)
                ++boxes;
        EXPECT_EQ(boxes, 1);
        EXPECT_TRUE(cancelled);
        EXPECT_TRUE(Pages().empty());
    }
}

TEST_F(ZzzbbDrawDlgTest, DrawMakesTheTableOfTheListUnderOneUndoAndTheOffsetComesBackWithThreeDecimals) {
    DrawRoad(L"K1", L"主路");
    // Set to 1 beforehand and read again after the drawing, to show that the command leaves the
    // user's echo setting as it found it.
    SetEcho(1);
    // A choice the report module's dialog stored changes nothing here.
    {
        CAcUiDialog other;
        // The name under which the other dialog keeps its settings. Were it shared, the stored 2
        // would come up as this dialog's output choice instead of 0.
        other.SetDialogName(L"reporttables:ZzzbbDrawDlg");
        ASSERT_TRUE(other.SetDialogData(L"m_nDrawType", DWORD{2}));
    }
    RunCommand(step::Lines({step::Set(CZzzbbDrawDlg::IDC_OFFSET, L"12.3456"), step::Click(CZzzbbDrawDlg::IDC_DRAW),
                            L"500000,3000000"}),
               [&](CZzzbbDrawDlg& dialog) { EXPECT_EQ(dialog.m_nDrawType, 0); });
    EXPECT_EQ(Echo(), 1);
    const std::vector<PageSeen> pages = Pages();
    // pages[0] is read in the loop below, so an empty result has to stop the test here.
    ASSERT_FALSE(pages.empty());
    for (const PageSeen& page : pages) {
        EXPECT_EQ(page.type, kStkCoordTable);
        EXPECT_EQ(page.stakeCode, L"K1");
        EXPECT_EQ(page.project, L"Prj");
        // However many pages the table takes, they carry one id and so belong to one table.
        EXPECT_EQ(page.id, pages[0].id);
    }
    // A single undo has to remove every page; a page drawn in a step of its own would be left
    // over.
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());

    RunCommand(L"cancel", [&](CZzzbbDrawDlg& dialog) {
        // This is a new dialog, so the offset comes from the stored settings: 12.3456 typed,
        // 12.346 back. The exact comparison holds only if it was rounded to three decimals, not
        // cut to 12.345.
        EXPECT_EQ(dialog.m_dOffset, 12.346);
        EXPECT_EQ(dialog.m_nZhListType, CZzzbbDrawDlg::kFromRange);
    });
}

} // namespace
} // namespace scheduleuitest
