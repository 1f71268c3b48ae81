// The vertical curve data table: its end rows, a radius limited to its
// room, a point without a grade change, the surface elevation and the
// numbers without trailing zeros.
#include "sketchtest.h"

#include "gradeworks/designdlg/vcurvedatadlg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using gradeworks::designdlg::CVCurveDataDialog;

// Keeps the table's cells when it is closed.
class CurveTableUnderTest : public CVCurveDataDialog {
public:
    CurveTableUnderTest() : CVCurveDataDialog(nullptr) {}
    std::vector<std::vector<std::wstring>> cells;

protected:
    void OnCancel() override {
        for (int row = 0; row < m_list.GetItemCount(); ++row) {
            std::vector<std::wstring> line;
            for (int column = 0; column < 11; ++column)
                line.push_back(m_list.GetItemText(row, column).GetString());
            cells.push_back(line);
        }
        CVCurveDataDialog::OnCancel();
    }
};

class CurveTableTest : public sketchtest::GradeDialogTest {
protected:
    std::vector<std::vector<std::wstring>> Table(std::initializer_list<ZDM::CBgsData> points) {
        CurveTableUnderTest table;
        for (const ZDM::CBgsData& point : points)
            table.m_sjgFile.gradePoints.Add(point);
        Script(L"cancel");
        table.DoModal();
        return table.cells;
    }
};

using CurveRow = std::vector<std::wstring>;

TEST_F(CurveTableTest, TwoPointsShowOnlyTheirOneSidedStraightAndGrade) {
    const auto cells = Table({{1000, 100, 0}, {1200, 102.5, 0}});
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0], (CurveRow{L"1000", L"100", L"", L"", L"", L"", L"200", L"1.25", L"", L"", L""}));
    EXPECT_EQ(cells[1], (CurveRow{L"1200", L"102.5", L"", L"", L"200", L"1.25", L"", L"", L"", L"", L""}));
}

TEST_F(CurveTableTest, InteriorRowsLimitTheirRadiusAndFollowIt) {
    const struct {
        const char* label;
        double radius;
        CurveRow row;
    } rows[] = {
        {"too large: the largest that fits, from the one end to the other", 1e7,
         {L"1200", L"104", L"102", L"10000", L"0", L"2", L"0", L"-2", L"2", L"200", L"400"}},
        {"0.05: no curve for the surface", 0.05,
         {L"1200", L"104", L"104", L"0.05", L"199.999", L"2", L"199.999", L"-2", L"0", L"0.001", L"0.002"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        const auto cells = Table({{1000, 100, 0}, {1200, 104, row.radius}, {1400, 100, 0}});
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells[1], row.row);
    }
}

TEST_F(CurveTableTest, APointWithoutAGradeChangeHasNoCurve) {
    const auto cells = Table({{1000, 100, 0}, {1100, 101, 500}, {1200, 102, 0}});
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells[1], (CurveRow{L"1100", L"101", L"101", L"0", L"100", L"1", L"100", L"1", L"0", L"0", L"0"}));
}

} // namespace
