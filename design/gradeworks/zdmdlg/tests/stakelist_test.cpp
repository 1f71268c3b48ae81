// The profile drawing's stake list: kinds merged into one row a stake,
// remarks, extra stakes added and deleted, the extra-only view, whole and
// densification stakes, and in-place edits.
#include "gradetest.h"

#include "gradeworks/zdmdlg/stakelist.h"

#include "roadcore/sectiondata/profiledata.h"

#include "base/crt.h"

#include <cmath>
#include <vector>

namespace {

using gradeworks::ZdmStakeList;

class StakeListTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        // The range reaches below zero for the test with negative stakes; its upper end, 1000, is
        // what the tests of adding and editing run into.
        m_settings.m_dRangeLow = -100;
        m_settings.m_dRangeHigh = 1000;
    }
    std::vector<CString> RowStakes() const {
        std::vector<CString> stakes;
        for (const gradeworks::ZdmStakeRow& row : m_settings.m_Rows)
            stakes.push_back(row.stake);
        return stakes;
    }
    // Replaces the kind's list and marks its stakes in the table. No row changes until
    // RefillStakeList, or a call that touches the rows itself, comes after it.
    void Mark(int kind, std::vector<CString> stakes) {
        m_settings.KindStakes(kind) = std::move(stakes);
        m_list.MarkStakeKind(kind, true);
    }
    // The settings and the chain stand before m_list because it keeps references to both and
    // members are built in this order.
    gradeworks::ZdmSettings m_settings;
    CBrokenChain m_chain;
    ZdmStakeList m_list{m_settings, m_chain};
};

TEST_F(StakeListTest, SharedStakeIsListedOnceAndAKindToggleClearsTheRemarks) {
    Mark(1, {L"100.000", L"300.000"});
    Mark(2, {L"100.000", L"200.000"});
    // The same stake under a text of another precision.
    Mark(7, {L"300.0000"});
    m_list.RefillStakeList();
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"200", L"300"}));
    m_settings.m_Rows[0].remark = L"桥";
    // Clearing kind 2 leaves 200 without a mark, so its row goes; 100 stays through kind 1. The
    // refill that follows builds the rows anew, which is what drops the remark.
    m_list.MarkStakeKind(2, false);
    m_list.RefillStakeList();
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"300"}));
    EXPECT_TRUE(m_settings.m_Rows[0].remark.IsEmpty());
    EXPECT_FALSE(m_list.MarkStakeKind(9, true));
}

TEST_F(StakeListTest, MinusFiveAndMinusFiftyAreBothListed) {
    // Ordering by text would put -5.000 before -50.000, as "." sorts before "0"; by value -50
    // comes first.
    Mark(6, {L"-5.000", L"-50.000", L"5.000", L"50.000"});
    m_list.RefillStakeList();
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"-50", L"-5", L"5", L"50"}));
}

TEST_F(StakeListTest, AddingAListedStakeSelectsItsRow) {
    Mark(1, {L"100.000", L"300.000"});
    m_list.RefillStakeList();
    m_settings.m_Rows[1].remark = L"终点";
    CString typed = L"100.0";
    // "100.0" finds the row shown as "100", so no row is added, but the stake still joins the
    // extra stakes, as the kind 6 list shows further down.
    EXPECT_EQ(m_list.AddStake(typed), 0);
    EXPECT_EQ(typed, L"100");
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"300"}));
    typed = L"150.25";
    // 150.25 sorts in at index 1 and pushes 300 to index 2; its remark must move along with it.
    EXPECT_EQ(m_list.AddStake(typed), 1);
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"150.25", L"300"}));
    EXPECT_EQ(m_settings.m_Rows[2].remark, L"终点");
    EXPECT_EQ(m_settings.KindStakes(6), (std::vector<CString>{L"100.000", L"150.250"}));
    // 1500 lies past the range's end of 1000, so the typed text is also left as it was.
    typed = L"1500";
    EXPECT_EQ(m_list.AddStake(typed), -1);
    EXPECT_EQ(typed, L"1500");
}

TEST_F(StakeListTest, DeletingAPureExtraStakeRemovesItWhileAPlanStakeStays) {
    Mark(1, {L"100.000"});
    CString a = L"100";
    CString b = L"150.5";
    // After these calls 100 carries marks 1 and 6, while 150.5 carries mark 6 alone.
    m_list.AddStake(a);
    m_list.AddStake(b);
    ASSERT_EQ(RowStakes(), (std::vector<CString>{L"100", L"150.5"}));
    EXPECT_EQ(m_list.DeleteRows({0, 1}), -1);
    EXPECT_TRUE(m_settings.m_Rows.empty());
    // Only 150.500 left the extra stakes. 100.000 is held by its plan mark, and the refill below
    // brings its row back.
    EXPECT_EQ(m_settings.KindStakes(6), (std::vector<CString>{L"100.000"}));
    m_list.RefillStakeList();
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100"}));
}

TEST_F(StakeListTest, ExtraOnlyViewComesBackWithItsRowsAndRemarks) {
    Mark(1, {L"100.000", L"300.000"});
    m_list.RefillStakeList();
    CString extra = L"200";
    m_list.AddStake(extra);
    // Remarks are set after the stake is added and with no refill afterwards, since a refill would
    // drop them.
    m_settings.m_Rows[0].remark = L"起";
    m_settings.m_Rows[1].remark = L"加";
    m_list.SetOnlyExtraView(true);
    ASSERT_EQ(RowStakes(), (std::vector<CString>{L"200"}));
    EXPECT_EQ(m_settings.m_Rows[0].remark, L"加");
    // The view's row 0 is stake 200, which is row 1 of the full list; the changed remark has to
    // find it by stake, not by index.
    m_settings.m_Rows[0].remark = L"改";
    m_list.SetOnlyExtraView(false);
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"200", L"300"}));
    EXPECT_EQ(m_settings.m_Rows[0].remark, L"起");
    EXPECT_EQ(m_settings.m_Rows[1].remark, L"改");
    // A row deleted in the view comes back when it is left.
    m_list.SetOnlyExtraView(true);
    // The rows are emptied directly, not through DeleteRows, so the stakes keep their marks.
    m_settings.m_Rows.clear();
    m_list.SetOnlyExtraView(false);
    EXPECT_EQ(RowStakes(), (std::vector<CString>{L"100", L"200", L"300"}));
}

TEST_F(StakeListTest, WholeStakesNeedAnIntervalShorterThanTheRange) {
    m_settings.m_dRangeLow = 0;
    m_settings.m_dRangeHigh = 100;
    struct IntervalCase {
        double step;
        bool any;
    };
    // A step of 0 and one longer than the range of 100 give no stakes. 20 comes last so that
    // switching off below has a filled list to empty.
    for (const IntervalCase& c : {IntervalCase{0, false}, IntervalCase{150, false}, IntervalCase{20, true}}) {
        m_settings.m_dIntStep = c.step;
        m_list.SetIntStakes(true);
        const std::vector<CString>& stakes = m_settings.KindStakes(5);
        EXPECT_EQ(!stakes.empty(), c.any) << c.step;
        for (const CString& s : stakes)
            EXPECT_NEAR(std::fmod(_wtof(s), 20.0), 0.0, 1e-9) << s.GetString();
    }
    m_list.SetIntStakes(false);
    EXPECT_TRUE(m_settings.KindStakes(5).empty());
    // No refill is called here: SetIntStakes rebuilds the rows itself.
    EXPECT_TRUE(m_settings.m_Rows.empty());
}

TEST_F(StakeListTest, DensificationStakesLieInsideTheVerticalCurves) {
    ZDM::CBgsDataArray points;
    points.Add(ZDM::CBgsData(0, 10, 0));
    // Only the middle point has a third value other than 0, and the range of its curve is the one
    // read below.
    points.Add(ZDM::CBgsData(300, 16, 4000));
    points.Add(ZDM::CBgsData(600, 10, 0));
    const ZDM::CZdmSjgFile design(points);
    double from = 0;
    double to = 0;
    ASSERT_TRUE(design.BgsGetRange(1, from, to));
    // 0.001 is the largest interval that still gives no stakes.
    m_list.BuildVCurveDense(design, 0.001);
    EXPECT_TRUE(m_settings.KindStakes(8).empty());
    m_list.BuildVCurveDense(design, 20);
    const std::vector<CString>& stakes = m_settings.KindStakes(8);
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(stakes.empty());
    for (const CString& s : stakes) {
        // Whole stakes of 20 m, with the curve's ends as the road model gives them.
        const double v = _wtof(s);
        const bool end = std::fabs(v - from) < 0.001 || std::fabs(v - to) < 0.001;
        // std::remainder measures to the nearest multiple, so a value a hair under 240 gives
        // nearly 0, where fmod would give nearly 20.
        EXPECT_TRUE(end || std::fabs(std::remainder(v, 20.0)) < 1e-9) << s.GetString();
        EXPECT_GE(v, from);
        EXPECT_LE(v, to);
    }
    m_list.BuildVCurvePoints(design);
    // Five stakes are the three grade points and the two ends of the middle curve; the first and
    // last points add no ends of their own.
    EXPECT_EQ(m_settings.KindStakes(4).size(), 5u);
}

TEST_F(StakeListTest, EditedStakeOnAnExistingKeyMergesBothMarks) {
    Mark(1, {L"100.000"});
    CString extra = L"200";
    m_list.AddStake(extra);
    // Adding 200 made only its own row; the refill is what lists 100 as well.
    m_list.RefillStakeList();
    ASSERT_EQ(RowStakes(), (std::vector<CString>{L"100", L"200"}));
    // Column 0 is the stake and column 1 the remark. Moving 100 onto 200 joins mark 1 to the mark
    // 6 already there, removes the old key and rewrites the text in the kind 1 list.
    ASSERT_TRUE(m_list.EndEdit(0, 0, L"200"));
    const auto& table = m_list.StakeTable();
    // This must stop the test on failure, because the at() calls below throw when the key is
    // absent.
    ASSERT_EQ(table.count(L"200.000"), 1u);
    EXPECT_TRUE(table.at(L"200.000").Has(1));
    EXPECT_TRUE(table.at(L"200.000").Has(6));
    EXPECT_EQ(table.count(L"100.000"), 0u);
    EXPECT_EQ(m_settings.KindStakes(1), (std::vector<CString>{L"200.000"}));
    // A stake past the range is clamped to its end.
    ASSERT_TRUE(m_list.EndEdit(1, 0, L"5000"));
    EXPECT_EQ(m_settings.m_Rows[1].stake, L"1000");
}

TEST_F(StakeListTest, RemarkWithCommaOrEqualsIsRefusedAtEntry) {
    Mark(1, {L"100.000"});
    m_list.RefillStakeList();
    EXPECT_FALSE(m_list.EndEdit(0, 1, L"桥,涵"));
    EXPECT_FALSE(m_list.EndEdit(0, 1, L"a=b"));
    // Both refused edits left the cell as it was, so the accepted one below starts from an empty
    // remark.
    EXPECT_TRUE(m_settings.m_Rows[0].remark.IsEmpty());
    EXPECT_TRUE(m_list.EndEdit(0, 1, L"桥"));
    EXPECT_EQ(m_settings.m_Rows[0].remark, L"桥");
}

} // namespace
