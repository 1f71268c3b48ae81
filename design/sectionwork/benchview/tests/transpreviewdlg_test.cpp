// The transect preview "横断预览" on a lane road in fill on level ground
// (stakes 0-30):
// the step parameters handed to the drawing, the stake buttons at the ends,
// the benching switches and what "确定" and "取消" leave in the benching file,
// and the clones the preview shows.
#include "sectionwork/benchview/transpreviewdlg.h"

#include "drawtest.h"

#include "roadstore/slpdata.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "ed/acgs.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace step = suitetest::step;

// Opens the real modal dialog on a four-stake road and works it from a callback that the driver
// runs while DoModal is active. Each test sets the ground or the benching records first, clicks
// and types through Apply, and leaves by OK or Cancel. Results are then read from three places:
// the dialog's members, the drawing's records and the benching file read back from the sandbox.
constexpr const wchar_t* kTransPreviewWtj = L"T:\\Prj\\R1.wtj";

class TransPreviewTest : public drawtest::SectionDrawTest {
protected:
    void SetUp() override {
        SectionDrawTest::SetUp();
        ui::SetDriver(&m_driver);
        platform::Interaction::Instance().Reset();
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the global pointer to it is cleared before
        // the fixture goes away.
        ui::SetDriver(nullptr);
        SectionDrawTest::TearDown();
    }
    // Reports a failed step with its text but lets the callback go on, so that it still reaches
    // the click that closes the dialog.
    static void Apply(CTransPreViewDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // The ground at 20 rising 1 in 4 under the right lane, from 3 m to 10 m:
    // the one stake the processor benches.
    void BenchableAtTwenty() {
        // From 3 m to 10 m the ground climbs 1.75 over 7, a slope of 0.25, which lies within the
        // default range of 0.2 to 0.4. Beyond 10 m it is level again.
        Bghn::BghArray& grounds = m_draw.elevTotal.m_groundSections;
        for (INT_PTR i = 0; i < grounds.GetSize(); ++i) {
            if (grounds[i].m_dZh != 20) continue;
            grounds[i].m_RightArr.RemoveAll();
            for (const auto& [offset, elev] : {std::pair{3.0, 95.0}, {10.0, 96.75}, {30.0, 96.75}})
                grounds[i].m_RightArr.Add(Bghn::CDhhData(offset, elev));
        }
    }
    // A record of one step unit at the stake.
    static HDM::StakeStep Record(double stake) {
        // Four points make two treads of 2 m, at 95.0 and 95.5, joined by a riser of 0.5 at
        // distance 6.
        HDM::StakeStep record;
        record.m_dStake = stake;
        HDM::StepUnit unit;
        HDM::Distance_Elev point;
        for (const auto& [dist, elev] : {std::pair{4.0, 95.0}, {6.0, 95.0}, {6.0, 95.5}, {8.0, 95.5}}) {
            point.m_dDist = dist;
            point.m_dElev2 = elev;
            unit.m_points.Add(point);
        }
        record.m_units.Add(unit);
        return record;
    }
    // The records at 10 and 20 in the drawing and in the benching file.
    void TwoRecords() {
        // Cleared first, so a second call within a test again leaves exactly two records.
        m_draw.benching.RemoveAll();
        m_draw.benching.Add(Record(10));
        m_draw.benching.Add(Record(20));
        ASSERT_TRUE(HDM::WriteWtjFile(kTransPreviewWtj, m_draw.benching, &m_draw.chain));
    }
    static HDM::StakeStepArray FileRecords() {
        HDM::StakeStepArray records;
        // An EXPECT because a function that returns a value cannot use ASSERT; after a failed read
        // the caller gets whatever the array holds.
        EXPECT_TRUE(HDM::ReadWtjFile(kTransPreviewWtj, records, nullptr));
        return records;
    }
    // Counts the transcript lines that begin with the message box mark; rfind with position 0
    // tests the prefix only.
    static int Shown() {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0) ++count;
        return count;
    }

    // Has to stand before m_draw, a reference to the object it owns, because members are
    // initialised in the order of declaration.
    std::unique_ptr<CHdmDraw> m_road = Road({0, 10, 20, 30});
    CHdmDraw& m_draw = *m_road;
    suitetest::OnOpenDriver<CTransPreViewDlg> m_driver;
};

TEST_F(TransPreviewTest, TheDefaultsReachTheDrawingAndAnInvertedSlopeRangeKeepsTheOldValues) {
    // These values come from OnInitDialog, which applies the parameters before the callback looks;
    // the slopes 0.2 and 0.4 stand for the ratios 1:5 and 1:2.5.
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        EXPECT_TRUE(open.applied.byWidth);
        EXPECT_DOUBLE_EQ(open.applied.stepSize, 2.0);
        EXPECT_DOUBLE_EQ(open.applied.minSlope, 0.2);
        EXPECT_DOUBLE_EQ(open.applied.maxSlope, 0.4);
        EXPECT_TRUE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_WIDTH)->IsWindowEnabled());
        EXPECT_FALSE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_HEIGHT)->IsWindowEnabled());
        CString ok;
        open.GetDlgItem(IDOK)->GetWindowText(ok);
        EXPECT_EQ(ok, L"确定");
        // 1:2 to 1:3: the steeper bound is the gentler one.
        Apply(open, step::Set(CTransPreViewDlg::IDC_TPV_GENTLE, L"2"));
        Apply(open, step::Set(CTransPreViewDlg::IDC_TPV_STEEP, L"3"));
        // The answer is queued before the click, since the message box opens and waits inside it.
        platform::Interaction::Instance().Push(L"OK");
        // Gentle 2 gives a minimum of 0.5 and steep 3 a maximum of 0.333, so ApplyStepParam
        // refuses and the earlier slopes remain in applied.
        Apply(open, step::Click(CTransPreViewDlg::IDC_TPV_BENCH));
        EXPECT_EQ(Shown(), 1);
        EXPECT_DOUBLE_EQ(open.applied.minSlope, 0.2);
        EXPECT_DOUBLE_EQ(open.applied.maxSlope, 0.4);
        // Equal bounds are accepted.
        Apply(open, step::Set(CTransPreViewDlg::IDC_TPV_GENTLE, L"3"));
        // Changing the mode applies the fields too, so no click on 挖台阶 is needed. The step is now
        // read from the height field, hence 1.5.
        Apply(open, step::Click(CTransPreViewDlg::IDC_TPV_BYHEIGHT));
        // Still the one box from before: the equal bounds raised no second one.
        EXPECT_EQ(Shown(), 1);
        EXPECT_FALSE(open.applied.byWidth);
        EXPECT_DOUBLE_EQ(open.applied.stepSize, 1.5);
        EXPECT_DOUBLE_EQ(open.applied.minSlope, 1.0 / 3);
        EXPECT_DOUBLE_EQ(open.applied.maxSlope, 1.0 / 3);
        Apply(open, step::Click(IDCANCEL));
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(TransPreviewTest, TheStakeButtonsAreDisabledAtTheEndsAndThePreviewShowsOnlyLiveClones) {
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        // Lets the 5 ms timer fire; until then no stake is loaded.
        Apply(open, L"wait 10");
        EXPECT_EQ(open.curStake, 0);
        EXPECT_FALSE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_PREVIOUS)->IsWindowEnabled());
        EXPECT_TRUE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_NEXT)->IsWindowEnabled());
        EXPECT_FALSE(open.MoveStake(false)) << "nothing before the first stake";
        // Each click goes through MoveStake, and curStake changes only if the refresh succeeded,
        // so this also shows that each transect was drawn.
        for (double stake : {10.0, 20.0, 30.0}) {
            Apply(open, step::Click(CTransPreViewDlg::IDC_TPV_NEXT));
            EXPECT_EQ(open.curStake, stake);
        }
        EXPECT_FALSE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_NEXT)->IsWindowEnabled());
        EXPECT_TRUE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_PREVIOUS)->IsWindowEnabled());
        EXPECT_FALSE(open.MoveStake(true));
        // The view holds exactly the drawables of the clones the dialog keeps.
        const std::vector<AcGiDrawable*> drawn = acgs::Drawables(open.preview.view());
        ASSERT_FALSE(open.shown.empty());
        ASSERT_EQ(drawn.size(), open.shownDrawables.size());
        for (std::size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i], open.shownDrawables[i].get());
        Apply(open, step::Click(IDCANCEL));
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The dialog object outlives its window here, so the emptied lists are the work of closing and
    // not of the destructor.
    EXPECT_TRUE(dialog.shown.empty());
    EXPECT_TRUE(dialog.shownDrawables.empty());
}

TEST_F(TransPreviewTest, TheResultTreeListsTheEarthworkByPartAndEachSlopeUnitOnce) {
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        // Loads the stake directly, so the test does not depend on the timer.
        ASSERT_TRUE(open.RefreshTransect(20));
        CTreeCtrl& tree = open.resultTree;
        const HTREEITEM root = tree.GetRootItem();
        ASSERT_NE(root, nullptr);
        const HTREEITEM earthwork = tree.GetChildItem(root);
        const HTREEITEM slopes = tree.GetNextSiblingItem(earthwork);
        EXPECT_EQ(tree.GetItemText(earthwork), L"土方");
        EXPECT_EQ(tree.GetSelectedItem(), earthwork);
        CListCtrl& list = open.resultList;
        // One row is certain, because the first part is listed even when both its areas are zero.
        ASSERT_GE(list.GetItemCount(), 1);
        EXPECT_EQ(list.GetItemText(0, 0), L"快车道");
        // The root and "边坡" keep the selection where it was.
        EXPECT_FALSE(tree.SelectItem(root));
        EXPECT_FALSE(tree.SelectItem(slopes));
        EXPECT_EQ(tree.GetSelectedItem(), earthwork);
        const HTREEITEM leftSlope = tree.GetChildItem(slopes);
        ASSERT_TRUE(tree.SelectItem(leftSlope));
        const HDM::CHdrUnitArray& units = open.curHdr.m_leftUnits;
        ASSERT_FALSE(units.IsEmpty());
        // Later points of a unit have an empty type cell, so the count of named rows must equal
        // the number of units.
        int named = 0;
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (!list.GetItemText(row, 0).IsEmpty()) ++named;
        EXPECT_EQ(named, units.GetSize());
        EXPECT_EQ(list.GetItemText(0, 0), HDM::GetSlpTypeString(units[0].m_slpData.m_nComType));
        Apply(open, step::Click(IDCANCEL));
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(TransPreviewTest, DeletingAStakesBenchingIsWrittenOnOkAndForgottenOnCancel) {
    TwoRecords();
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "确定" : "取消");
        m_draw.benching.RemoveAll();
        // Both records are put back for each pass, before the dialog opens and takes its copy of
        // them.
        m_draw.benching.Add(Record(10));
        m_draw.benching.Add(Record(20));
        m_driver.onOpen = [&](CTransPreViewDlg& open) {
            // The record at 10 is drawn as benching, which enables 删除挖台阶 and disables 挖台阶.
            ASSERT_TRUE(open.RefreshTransect(10));
            EXPECT_TRUE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_DELETE)->IsWindowEnabled());
            EXPECT_FALSE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_BENCH)->IsWindowEnabled());
            Apply(open, step::Click(CTransPreViewDlg::IDC_TPV_DELETE));
            // The record leaves the drawing at the click; only OK carries that to the file.
            EXPECT_EQ(m_draw.benching.GetSize(), 1);
            EXPECT_TRUE(open.GetDlgItem(CTransPreViewDlg::IDC_TPV_BENCH)->IsWindowEnabled());
            Apply(open, step::Click(save ? IDOK : IDCANCEL));
        };
        // The count is shared by all dialogs, so the test looks at the difference and not at the
        // value.
        const int pending = CDynUpdate::PendingCount();
        CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
        EXPECT_EQ(dialog.DoModal(), save ? IDOK : IDCANCEL);
        EXPECT_EQ(CDynUpdate::PendingCount(), pending + (save ? 1 : 0));
        const HDM::StakeStepArray records = FileRecords();
        if (save) {
            // Stakes 0 and 30 are also switched on, but their level ground yields no step, so only
            // the record at 20 remains.
            ASSERT_EQ(records.GetSize(), 1);
            EXPECT_EQ(records[0].m_dStake, 20);
            EXPECT_TRUE(dialog.updateStarted);
            CString path;
            EXPECT_TRUE(dialog.GetWtjFilePath(path));
            EXPECT_EQ(path, kTransPreviewWtj);
            // The pass with OK left one record in the file; the pass with 取消 needs two there again
            // to prove that the file is untouched.
            TwoRecords();
        } else {
            EXPECT_EQ(records.GetSize(), 2) << "the file kept";
            EXPECT_EQ(m_draw.benching.GetSize(), 2) << "the records as they were";
            EXPECT_FALSE(dialog.updateStarted);
        }
    }
}

TEST_F(TransPreviewTest, ClearingTheWholeRoadWritesAnEmptyBenchingFile) {
    TwoRecords();
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        // The first stake is loaded before the box is cleared, so the click refreshes a valid
        // curStake.
        Apply(open, L"wait 10");
        // The box starts checked, so one click switches all stakes off and empties the records.
        Apply(open, step::Click(CTransPreViewDlg::IDC_TPV_WHOLE));
        EXPECT_EQ(open.wholeRoad, 0);
        EXPECT_TRUE(m_draw.benching.IsEmpty());
        Apply(open, step::Click(IDOK));
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // With no stake switched on OK adds nothing, but two records against none is a change, so the
    // file is written and can be read back as empty.
    EXPECT_TRUE(std::filesystem::exists(Native(kTransPreviewWtj)));
    EXPECT_TRUE(FileRecords().IsEmpty());
}

TEST_F(TransPreviewTest, OkBenchesEverySwitchedOnStakeInOrderWithTheLastAppliedParameters) {
    BenchableAtTwenty();
    // Only in the drawing, not in the file; it checks that an existing record is kept and that the
    // one for 20 is inserted before it.
    m_draw.benching.Add(Record(30));
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        // An edited step not applied by a button is not used.
        Apply(open, step::Set(CTransPreViewDlg::IDC_TPV_WIDTH, L"4"));
        Apply(open, step::Click(IDOK));
        // OnOK does not read the fields, so the 4 typed above is not taken over.
        EXPECT_DOUBLE_EQ(open.applied.stepSize, 2.0);
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const HDM::StakeStepArray records = FileRecords();
    // Every stake the processor can bench gets its record, in stake order;
    // the stake that had one keeps it.
    const HDM::StakeStep* twenty = nullptr;
    const HDM::StakeStep* thirty = nullptr;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        if (i > 0) {
            // Strictly ascending, which rules out a second record for a stake as well as a wrong
            // position.
            EXPECT_LT(records[i - 1].m_dStake, records[i].m_dStake);
        }
        if (records[i].m_dStake == 20) twenty = &records[i];
        if (records[i].m_dStake == 30) thirty = &records[i];
    }
    ASSERT_EQ(records.GetSize(), 2) << "level ground is not benched";
    ASSERT_NE(twenty, nullptr);
    ASSERT_NE(thirty, nullptr);
    EXPECT_FALSE(*thirty != Record(30));
    // Treads 2 m wide from 3 m on the right: a cut at 5 m, not at 7 m.
    bool cutAtFive = false;
    // The cut may be in any unit of the record, so all points are searched. From 3 m a tread of 2
    // reaches 5, while one of 4 would reach 7.
    for (INT_PTR u = 0; u < twenty->m_units.GetSize(); ++u)
        for (INT_PTR k = 0; k < twenty->m_units[u].m_points.GetSize(); ++k)
            if (std::abs(twenty->m_units[u].m_points[k].m_dDist - 5) < drawtest::kDrawTol) cutAtFive = true;
    EXPECT_TRUE(cutAtFive);
    EXPECT_TRUE(dialog.updateStarted);
}

TEST_F(TransPreviewTest, ABenchingFileThatCannotBeWrittenStartsNoUpdate) {
    // Gives OK a new record to save; without a change it would close without trying to write.
    BenchableAtTwenty();
    // A directory under the file's name makes the write fail.
    std::filesystem::create_directories(Native(kTransPreviewWtj));
    const int pending = CDynUpdate::PendingCount();
    m_driver.onOpen = [&](CTransPreViewDlg& open) {
        platform::Interaction::Instance().Push(L"OK");
        Apply(open, step::Click(IDOK));
        // Checked while the dialog is still open: a failed write returns before the update and
        // before EndDialog, so it takes 取消 to close.
        EXPECT_FALSE(open.updateStarted);
        EXPECT_EQ(Shown(), 1) << "the failure said";
        Apply(open, step::Click(IDCANCEL));
    };
    CTransPreViewDlg dialog(&m_draw, kTransPreviewWtj);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.updateStarted);
    EXPECT_EQ(CDynUpdate::PendingCount(), pending);
    // OK had already added the record for 20 to the drawing; the copy taken at opening was empty.
    EXPECT_TRUE(m_draw.benching.IsEmpty()) << "取消 restores the records";
}

} // namespace
