// The classic dialog's list edited as a table: the ranges its cells show,
// the checks at the end of an edit, moving a point past its neighbours, the
// radii from external distances and tangent lengths, and adding a point.
#include "classictest.h"

#include "base/crt.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlgTest;

// The tests call the dialog's edit methods directly, with the row, the column, the typed text and
// the old value, as if a cell edit had just ended. An accepted edit changes the design points and
// the list together; a refused one leaves the design alone and restores the cell. The design has
// five points with one curve at row 2, so rows 0 and 4 serve as ends and rows 1 and 3 as plain
// neighbours. Its stake limits are set by hand, as no data files are loaded into it.
class SqxListEditTest : public SqxDlgTest {
protected:
    // Five points over the ground's stakes 1000 to 1480, a curve at 1240.
    CSqxDlg& Design() {
        UseDesignFile();
        CSqxDlg& dialog = Open();
        dialog.m_dStartStake = 1000;
        dialog.m_dEndStake = 1480;
        dialog.m_sjgFile.RemoveAll();
        for (const ZDM::CBgsData& point : {ZDM::CBgsData(1000, 100, 0), ZDM::CBgsData(1100, 103, 0),
                                           ZDM::CBgsData(1240, 104, 5000), ZDM::CBgsData(1360, 102, 0),
                                           ZDM::CBgsData(1480, 101, 0)})
            dialog.m_sjgFile.gradePoints.Add(point);
        dialog.FillGcpList();
        return dialog;
    }
    static CString Cell(CSqxDlg& dialog, int row, int column) { return dialog.m_listGcp.GetItemText(row, column); }
    // Seventeen significant digits bring a double back unchanged from its text. With fewer, a
    // typed maximum could be rounded up past the limit and refused.
    static CString Exact(double value) {
        CString text;
        text.Format(L"%.17g", value);
        return text;
    }
};

TEST_F(SqxListEditTest, TheRowsShowGradesInPercentAndTheLimitedRadius) {
    CSqxDlg& dialog = Design();
    // Column 5 is the grade before the point and column 7 the one after it. Row 1 rises 3 over
    // 100, which is 3.000 %; after row 3 the line falls 1 over 120, which is -0.833 %.
    EXPECT_EQ(Cell(dialog, 1, 5), L"3.000");
    EXPECT_EQ(Cell(dialog, 2, 3), L"5000.000");
    EXPECT_EQ(Cell(dialog, 3, 7), L"-0.833");
    dialog.m_sjgFile.gradePoints[2].radius = 1e7; // far more than fits
    ASSERT_TRUE(dialog.RefreshGcpRow(2));
    double r = 0, e = 0, t = 0;
    ASSERT_TRUE(dialog.m_sjgFile.ZdmGetMaxRET(2, r, e, t));
    // The refresh writes the limited radius back into the design and not just into the cell. The
    // maximum may carry a sign, so its size is compared.
    EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[2].radius, std::fabs(r));
    // The first and last points have no grade on one side, so there is no curve to refresh and the
    // call returns false.
    EXPECT_FALSE(dialog.RefreshGcpRow(0));
    EXPECT_FALSE(dialog.RefreshGcpRow(4));
}

TEST_F(SqxListEditTest, CellsShowTheirRangesAndTheEndsOnlyTheirElevation) {
    CSqxDlg& dialog = Design();
    // For row 2 the stake may run between its neighbours at 1100 and 1360, and column 4 up to
    // their distance, 260. An empty text means that the cell shows no range.
    const struct {
        int row, column;
        const wchar_t* range;
    } rows[] = {
        {0, 0, L""},
        {4, 3, L""},
        {2, 2, L""},
        {2, 0, L"1100.000 ~ 1360.000"},
        {2, 4, L"0 ~ 260.000000"},
        {2, 5, L"-10 ~ 10"},
        {2, 7, L"-10 ~ 10"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(dialog.CellRangeText(row.row, row.column), row.range) << row.row << " " << row.column;
    dialog.m_strFillCutTip = L"填高:1.000,原地面高 101.000";
    // The fill or cut tip is put behind the range, two blanks apart, when there is one.
    EXPECT_EQ(dialog.CellRangeText(2, 5), L"-10 ~ 10  填高:1.000,原地面高 101.000");
}

TEST_F(SqxListEditTest, AStakeAtTheGroundsEndsIsRejectedAndTheCellRestored) {
    CSqxDlg& dialog = Design();
    // The ground's end stakes are themselves refused, so an interior point stays strictly between
    // 1000 and 1480.
    for (const wchar_t* typed : {L"1000", L"1480", L"990"}) {
        EXPECT_FALSE(dialog.EndCellEdit(1, 0, typed, 1100)) << typed;
        // The cell gets back the old value passed in as the last argument, without the three
        // decimals of a refreshed row.
        EXPECT_EQ(Cell(dialog, 1, 0), L"1100") << typed;
        EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[1].stake, 1100);
    }
    EXPECT_FALSE(dialog.m_bModified);
}

TEST_F(SqxListEditTest, AStakePastANeighbourMovesThePointAndDropsRadiiThatNoLongerFit) {
    CSqxDlg& dialog = Design();
    // 1300 lies past the neighbour at 1240 but before 1360, so the point moves from index 1 to
    // index 2 and the curve's point slides down to index 1.
    ASSERT_TRUE(dialog.EndCellEdit(1, 0, L"1300", 1100));
    // This is a reference to the dialog's own array, so it also shows the result of the second
    // edit below.
    const ZDM::CBgsDataArray& points = dialog.m_sjgFile.gradePoints;
    ASSERT_EQ(points.GetSize(), 5);
    EXPECT_DOUBLE_EQ(points[1].stake, 1240);
    EXPECT_DOUBLE_EQ(points[2].stake, 1300);
    EXPECT_DOUBLE_EQ(points[2].elevation, 103);
    EXPECT_EQ(points[1].radius, 0); // 5000 needs more than the 60 m to the moved point
    EXPECT_EQ(Cell(dialog, 2, 0), L"1300.000");
    EXPECT_EQ(Cell(dialog, 1, 3), L"0.000");
    EXPECT_TRUE(dialog.m_bModified);
    // Between its neighbours the point only takes the stake.
    ASSERT_TRUE(dialog.EndCellEdit(3, 0, L"1400", 1360));
    EXPECT_DOUBLE_EQ(points[3].stake, 1400);
}

TEST_F(SqxListEditTest, ExternalDistancesAndTangentsGivePositiveRadiiUpToTheirMaximum) {
    for (int column : {8, 9}) {
        SCOPED_TRACE(column);
        CSqxDlg& dialog = Design();
        // The negative start value shows two things: a refused edit leaves it untouched, and an
        // accepted one gives a positive radius whatever the sign was before.
        dialog.m_sjgFile.gradePoints[2].radius = -3000;
        double rMax = 0, eMax = 0, tMax = 0;
        ASSERT_TRUE(dialog.m_sjgFile.ZdmGetMaxRET(2, rMax, eMax, tMax));
        const double most = std::fabs(column == 8 ? eMax : tMax);
        const CString old = Cell(dialog, 2, column);
        // One percent over the maximum is refused; the maximum itself is still accepted further
        // down and gives the largest radius.
        EXPECT_FALSE(dialog.EndCellEdit(2, column, Exact(most * 1.01), _wtof(old.GetString())));
        EXPECT_DOUBLE_EQ(dialog.m_sjgFile.gradePoints[2].radius, -3000);
        ASSERT_TRUE(dialog.EndCellEdit(2, column, Exact(most / 2), _wtof(old.GetString())));
        EXPECT_GT(dialog.m_sjgFile.gradePoints[2].radius, 0);
        ASSERT_TRUE(dialog.EndCellEdit(2, column, Exact(most), most / 2));
        EXPECT_NEAR(dialog.m_sjgFile.gradePoints[2].radius, std::fabs(rMax), std::fabs(rMax) * 1e-9);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxListEditTest, ANewElevationOrGradeRemovesTheCurve) {
    // The grades are turned into elevations from the neighbour on their side. In column 5, 1.5 %
    // over the 140 from 1100 gives 103 + 2.1 = 105.1. In column 7, -1 % over the 120 to 1360 gives
    // 102 + 1.2 = 103.2.
    const struct {
        int column;
        const wchar_t* typed;
        double elevation;
    } rows[] = {{1, L"105", 105}, {5, L"1.5", 103 + 140 * 0.015}, {7, L"-1", 102 + 120 * 0.01}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.column);
        CSqxDlg& dialog = Design();
        ASSERT_TRUE(dialog.EndCellEdit(2, row.column, row.typed, 999));
        EXPECT_NEAR(dialog.m_sjgFile.gradePoints[2].elevation, row.elevation, 1e-9);
        EXPECT_EQ(dialog.m_sjgFile.gradePoints[2].radius, 0);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxListEditTest, AddingGoesBeforeTheLastPointUnlessAnEarlierRowIsSelected) {
    // "at" is the index of the new point. Without a selection it takes index 4 and the last point
    // moves on to 5, so the end of the design remains the end. A selected earlier row puts it
    // right behind that row.
    const struct {
        const char* label;
        int selected;
        int at;
    } rows[] = {{"nothing selected", -1, 4}, {"the last row", 4, 4}, {"the first row", 0, 1}, {"row 2", 2, 3}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        CSqxDlg& dialog = Design();
        if (row.selected >= 0) dialog.m_listGcp.SetItemState(row.selected, LVIS_SELECTED, LVIS_SELECTED);
        // The returned index is used below to read the new point and the one before it, so a wrong
        // one must stop the test here.
        ASSERT_EQ(dialog.OnAddGcp(), row.at);
        ASSERT_EQ(dialog.m_sjgFile.gradePoints.GetSize(), 6);
        EXPECT_EQ(dialog.m_listGcp.GetItemCount(), 6);
        const ZDM::CBgsData& copy = dialog.m_sjgFile.gradePoints[row.at];
        const ZDM::CBgsData& source = dialog.m_sjgFile.gradePoints[row.at - 1];
        EXPECT_DOUBLE_EQ(copy.stake, source.stake);
        EXPECT_DOUBLE_EQ(copy.elevation, source.elevation);
        // The new point is a full copy of the one before it, radius included: after row 2 it also
        // carries 5000. It shares that stake until it is edited.
        EXPECT_DOUBLE_EQ(copy.radius, source.radius);
        EXPECT_EQ(Cell(dialog, row.at, 0), Cell(dialog, row.at - 1, 0));
        EXPECT_TRUE(dialog.m_bModified);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

} // namespace
