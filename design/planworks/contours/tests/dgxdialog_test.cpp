// The design-road contour dialog and its entry: a road without a main road
// asked again, the ranges' rows (a new one from the last end, the last one
// kept), a missing section file keeping the dialog open, and OK drawing.
#include "contourtest.h"
#include "plantest.h"

#include "planworks/contours/dgxdialog.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using DgxDlg = planworks::CCreateDGXDlg;
using Range = std::pair<double, double>;

// Each test starts with its own straight road along the x axis, 100 long with stakes 0 to 100, and
// hands its id to the dialog. Input comes in two ways: answers queued with Script, or a driver
// whose onOpen acts on the open dialog and can read its state between steps.
class DgxDialogTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        m_axis = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1");
    }
    // The ranges are copied out as plain pairs, so a test can take them at several moments and
    // compare them after the dialog has closed.
    static std::vector<Range> Ranges(const DgxDlg& dialog) {
        std::vector<Range> ranges;
        for (INT_PTR i = 0; i < dialog.m_creator.m_ranges.GetSize(); ++i)
            ranges.emplace_back(dialog.m_creator.m_ranges[i].m_start, dialog.m_creator.m_ranges[i].m_end);
        return ranges;
    }
    // The road's dialog run with `onOpen` answering it once it is open.
    void RunDialog(const std::function<void(DgxDlg&)>& onOpen) {
        suitetest::OnOpenDriver<DgxDlg> driver;
        driver.onOpen = onOpen;
        ui::SetDriver(&driver);
        DgxDlg dialog(m_axis);
        dialog.DoModal();
        // The driver is a local object, so it is taken off before it goes out of scope; a later
        // dialog would otherwise meet a dangling pointer.
        ui::SetDriver(nullptr);
    }
    AcDbObjectId m_axis;
};

TEST_F(DgxDialogTest, WithoutAMainRoadTheEntryAsksAgainUntilEsc) {
    // Two empty answers and an Esc: the first two make the entry ask again and the third ends it,
    // which gives the three prompts counted below.
    Script(L"\n\n<esc>");
    suitetest::CommandLineText();
    planworks::CreateDgxFn();
    const std::wstring shown = suitetest::CommandLineText();
    size_t prompts = 0;
    for (size_t at = shown.find(L"选择已经定义桩号的道路中心线"); at != std::wstring::npos;
         at = shown.find(L"选择已经定义桩号的道路中心线", at + 1))
        ++prompts;
    EXPECT_EQ(prompts, 3u) << "no dialog came between";
}

TEST_F(DgxDialogTest, ANewRangeStartsAtTheLastEndAndTheLastRangeStays) {
    contourtest::WriteDesignFiles({0, 100});
    std::vector<Range> afterNew, afterDeletes;
    bool deleteEnabled = true, lastDeletable = true;
    suitetest::OnOpenDriver<DgxDlg> driver;
    driver.onOpen = [&](DgxDlg& dialog) {
        std::wstring error;
        // A failing ASSERT leaves this lambda and not the test, so the checks after DoModal still
        // run on whatever was collected until then.
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_STAKE_RANGES), &error)) << error;
        auto* list = dynamic_cast<CKVListCtrl*>(dialog.GetDlgItem(DgxDlg::IDC_RANGES));
        ASSERT_NE(list, nullptr);
        deleteEnabled = dialog.GetDlgItem(DgxDlg::IDC_DELETE_RANGE)->IsWindowEnabled() != FALSE;
        // Column 1 holds the range's end. With row 0 cut to 0-40, the new range has to run from 40
        // to the road's end at 100.
        suitetest::EditListCell(*list, 0, 1, L"40");
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_NEW_RANGE), &error)) << error;
        afterNew = Ranges(dialog);
        // The deletion works on the marked row: taking row 0 away removes {0, 40} and leaves {40,
        // 100}.
        list->SetSelectionMark(0);
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_DELETE_RANGE), &error)) << error;
        lastDeletable = dialog.GetDlgItem(DgxDlg::IDC_DELETE_RANGE)->IsWindowEnabled() != FALSE;
        list->SetSelectionMark(0);
        // The button is expected to be disabled by now, so the method is called directly: it has
        // to keep the last range by itself, even with a row marked.
        dialog.DeleteRange();
        afterDeletes = Ranges(dialog);
        EXPECT_TRUE(ui::ApplyStep(dialog, L"cancel", &error)) << error;
    };
    ui::SetDriver(&driver);
    DgxDlg dialog(m_axis);
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_FALSE(deleteEnabled) << "one row: nothing to delete";
    EXPECT_EQ(afterNew, (std::vector<Range>{{0, 40}, {40, 100}}));
    EXPECT_FALSE(lastDeletable);
    EXPECT_EQ(afterDeletes, (std::vector<Range>{{40, 100}})) << "the last range cannot be deleted";
}

// The rows show the stakes with the "K" and read them back: a new range
// starts at the end the last row shows.
TEST_F(DgxDialogTest, RowsShowTheStakesWithKAndReadThemBack) {
    contourtest::WriteDesignFiles({0, 100});
    std::vector<std::wstring> shown;
    std::vector<Range> afterNew;
    RunDialog([&](DgxDlg& dialog) {
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_STAKE_RANGES), &error)) << error;
        auto* list = dynamic_cast<CKVListCtrl*>(dialog.GetDlgItem(DgxDlg::IDC_RANGES));
        ASSERT_NE(list, nullptr);
        suitetest::EditListCell(*list, 0, 1, L"K40");
        shown = {list->GetItemText(0, 0).GetString(), list->GetItemText(0, 1).GetString()};
        ASSERT_TRUE(ui::ApplyStep(dialog, step::Click(DgxDlg::IDC_NEW_RANGE), &error)) << error;
        afterNew = Ranges(dialog);
        EXPECT_TRUE(ui::ApplyStep(dialog, L"cancel", &error)) << error;
    });
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"K0", L"K40"}));
    EXPECT_EQ(afterNew, (std::vector<Range>{{0, 40}, {40, 100}}));
}

TEST_F(DgxDialogTest, AMissingSectionFileKeepsTheDialogOpen) {
    contourtest::WriteDesignFiles({});
    // Both steps are one answer to the dialog; the next two scripts answer the message box and
    // then the dialog again. The IDCANCEL below therefore comes from the last answer, not from OK.
    Script(step::Lines({step::Set(DgxDlg::IDC_HDM, L"T:\\Prj\\none.hdm"), L"ok"}));
    Script(L"ok");     // the message box
    Script(L"cancel"); // the dialog is still there
    DgxDlg dialog(m_axis);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(plantest::LastMessageBox().find(L"打开横断文件错误！"), std::wstring::npos);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db()).empty());
}

TEST_F(DgxDialogTest, OkWithTheRoadsFilesDrawsItsContours) {
    contourtest::WriteDesignFiles({0, 100});
    // The pick on the road's line answers the entry's own prompt, so it is queued ahead of the
    // dialog's steps.
    Script(At(50, 0));
    Script(step::Lines({step::Set(DgxDlg::IDC_BGS, L"T:\\Prj\\K1.bgs"), step::Set(DgxDlg::IDC_HDM, L"T:\\Prj\\K1.hdm"),
                        L"ok"}));
    planworks::CreateDgxFn();
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"设计道路_首曲线").size(), 2u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"设计道路_计曲线").size(), 2u);
}

} // namespace
