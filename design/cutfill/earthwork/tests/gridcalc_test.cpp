// p_tfjs on cells the tests make: the fill and cut written onto each
// marker, the zero lines, the report and the totals, the factors read from
// LISP, and the checks that stop a run before it changes anything.
#include "earthworktest.h"

#include "cutfill/earthwork/gridcells.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using CornerXY = std::vector<std::pair<double, double>>;

// Runs the p_tfjs command on small cells drawn for the purpose and compares what it leaves behind
// with volumes worked out by hand. The command answers nil on success and on error alike, so the
// results are read from the marker's "TF" and "WF" data, the zero lines, the printed text and the
// LISP variables. Corner heights are given as target minus natural elevation: positive means fill,
// negative means cut.
const CornerXY kSquareCell{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const CornerXY kHalfCell{{0, 0}, {10, 0}, {10, 10}};

class GridCalcTest : public earthworktest::EarthworkTest {};

TEST_F(GridCalcTest, EachCellGetsItsFillAndCut) {
    const struct {
        const wchar_t* area;
        CornerXY corners;
        // Volumes are area times the mean height of a part's corners, zero-line ends counting as
        // 0. In A4 the line cuts off a 5 × 5 triangle of area 12.5 with cut 1/3 * 12.5; the
        // remaining five-cornered part has area 87.5 and heights 1, 1, 1, 0, 0, so its fill is 3/5
        // * 87.5 = 52.5.
        std::vector<double> heights;
        double tf, wf;
        // A saddle such as A8 has two: each low corner is cut off by its own line, 12.5 of area
        // apiece, which makes the cut 2 * 12.5 / 3.
        size_t zeroLines;
    } rows[] = {
        {L"A1", kSquareCell, {1, 1, 1, 1}, 100, 0, 0},
        // The parts' areas as in gridcells_test.cpp, with the rule's thirds.
        {L"A2", kHalfCell, {1, 1, 1}, 3 * cutfill::kGridThird * 50, 0, 0},
        {L"A3", kSquareCell, {0, 0, 0, 0}, 0, 0, 0},
        {L"A4", kSquareCell, {-1, 1, 1, 1}, 52.5, cutfill::kGridCornerThird * 12.5, 1},
        {L"A5", kHalfCell, {-2, 0, 3}, 3 * cutfill::kGridCornerThird * 30, 2 * cutfill::kGridCornerThird * 20, 1},
        {L"A6", kSquareCell, {-2, -2, 0, 3}, 3 * cutfill::kGridThird * 30, 70, 1},
        {L"A7", kSquareCell, {3, -2, -2, -2}, 3 * cutfill::kGridCornerThird * 18, 6 * 0.2 * 82, 1},
        {L"A8", kSquareCell, {-1, 1, -1, 1}, 25, 25.0 / 3, 2},
        // Longer names than the old three characters.
        {L"A100", kSquareCell, {2, 2, 2, 2}, 200, 0, 0},
    };
    for (const auto& row : rows) {
        // The cells lie on top of each other in one drawing, and only the area name keeps them
        // apart.
        const AcDbObjectId marker = Cell(row.corners, row.heights, L"SJBG", row.area);
        const std::string label = platform::WideToUtf8(row.area);
        // Zero lines of the earlier areas stay in the drawing, so the row is judged by the
        // increase.
        const size_t before = ZeroLines().size();
        EXPECT_EQ(Eval(L"(p_tfjs \"" + std::wstring(row.area) + L"\" \"SJBG\")"), L"nil") << label;
        // No expected volume is negative, so -1 stands for missing data and fails the comparison.
        EXPECT_NEAR(Real(marker, L"TF").value_or(-1), row.tf, 1e-9) << label;
        EXPECT_NEAR(Real(marker, L"WF").value_or(-1), row.wf, 1e-9) << label;
        EXPECT_EQ(ZeroLines().size() - before, row.zeroLines) << label;
    }
}

TEST_F(GridCalcTest, CellsOfSevenCornersAndSaddlesOfAnOptimisedRunAreComputed) {
    // The single low corner gives both a cut and a fill part; the test asks for positive volumes,
    // not for exact ones.
    const AcDbObjectId seven =
        Cell({{0, 0}, {10, 0}, {10, 5}, {10, 10}, {6, 14}, {4, 14}, {0, 10}}, {-1, 1, 1, 1, 1, 1, 1});
    // No design elevation anywhere near the saddle: its middle is fill all
    // the same.
    const AcDbObjectId saddle = Cell({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, {-1, 1, -1, 1}, L"YHBG", L"A2");
    EXPECT_EQ(Eval(L"(p_tfjs \"A1\" \"SJBG\")"), L"nil");
    EXPECT_GT(Real(seven, L"TF").value_or(0), 0);
    EXPECT_GT(Real(seven, L"WF").value_or(0), 0);
    EXPECT_EQ(Eval(L"(p_tfjs \"A2\" \"YHBG\")"), L"nil");
    // The same figures as for the design saddle A8, now from elevations stored under "YHBG".
    EXPECT_NEAR(Real(saddle, L"TF").value_or(-1), 25, 1e-9);
    EXPECT_NEAR(Real(saddle, L"WF").value_or(-1), 25.0 / 3, 1e-9);
}

TEST_F(GridCalcTest, TheReportAndTheTotalsOfARun) {
    // A cell exactly at grade has no volume, yet its whole area of 100 is reported as fill area
    // and none as cut area.
    Cell(kSquareCell, {0, 0, 0, 0});
    // Takes away what was printed so far, so that the text compared below comes from this run.
    Printed();
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    const std::wstring printed = Printed();
    for (const wchar_t* line : {L"\n正在计算土方, 请稍侯...", L"\n填  方: +0.000000", L"\n挖  方: -0.000000",
                                L"\n取  土(松散土):  0.000000, 压实后: 0.000000", L"\n弃  土(压实土):  0.000000",
                                L"\n挖填差: 0%", L"\n填方面积: 100.000000", L"\n挖方面积: 0.000000",
                                L"\n总 面 积: 100.000000"})
        EXPECT_NE(printed.find(line), std::wstring::npos) << platform::WideToUtf8(line) << "\n"
                                                          << platform::WideToUtf8(printed);
    EXPECT_EQ(Var(L"tfyh~vvww"), L"0.0");
    EXPECT_EQ(Var(L"tfyh~vvtt"), L"0.0");
}

TEST_F(GridCalcTest, ALaterPassReadsTheLooseFactor) {
    // 2 × 5 in plan and 2 deep: a cut of 20.
    const AcDbObjectId marker = Cell({{0, 0}, {2, 0}, {2, 5}, {0, 5}}, {-2, -2, -2, -2});
    Eval(L"(setq yh_number 1 tfyh~sxxs 1.3 tfyh~ysxs 1.0)");
    Printed();
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    const std::wstring printed = Printed();
    // The marker carries the volume times the factor, 20 * 1.3 = 26, while the report and the
    // variable below keep the plain 20.
    EXPECT_NEAR(Real(marker, L"WF").value_or(-1), 26, 1e-9);
    EXPECT_NE(printed.find(L"\n挖  方: -20.000000"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(printed.find(L"Error"), std::wstring::npos) << platform::WideToUtf8(printed);
    // Rounded to a whole number in LISP, so a last-digit difference can't change the printed text.
    EXPECT_EQ(Var(L"(fix (+ 0.5 tfyh~vvww))"), L"20");
}

TEST_F(GridCalcTest, ZeroLinesLieOnTheirLayerTaggedWithTheAreaWhateverTheObjectSnaps) {
    Cell(kSquareCell, {-1, 1, 1, 1});
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 1), RTNORM); // endpoint snap running
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    const auto lines = ZeroLines();
    // Has to stop the test when it fails, because lines[0] is used next.
    ASSERT_EQ(lines.size(), 1u);
    // Heights of -1 and 1 cross zero halfway along the two edges at the low corner, at (0, 5) and
    // (5, 0). An active endpoint snap would drag these ends to other geometry.
    EXPECT_NEAR(lines[0].from.distanceTo(AcGePoint3d(earthworktest::kX0, earthworktest::kY0 + 5, 0)), 0, 1e-9);
    EXPECT_NEAR(lines[0].to.distanceTo(AcGePoint3d(earthworktest::kX0 + 5, earthworktest::kY0, 0)), 0, 1e-9);
    EXPECT_EQ(lines[0].tag, L"@");
    // A second run replaces the area's zero lines.
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    EXPECT_EQ(ZeroLines().size(), 1u);
}

TEST_F(GridCalcTest, ACornerWithoutItsTargetStopsTheRunBeforeAnythingChanges) {
    const AcDbObjectId first = Cell(kSquareCell, {-1, 1, 1, 1});
    // A complete run first, to leave a volume and one zero line that the stopped run must
    // preserve.
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    ASSERT_EQ(ZeroLines().size(), 1u);
    const double tf = Real(first, L"TF").value_or(-1);
    // The first cell's heights change, and a second cell has a corner
    // without a design elevation.
    Eval(L"(setq yh_number 0)");
    std::vector<AcDbObjectId> corners;
    for (const auto& [dx, dy] : CornerXY{{20, 0}, {30, 0}, {30, 10}})
        corners.push_back(Corner(dx, dy, 10, {{L"SJBG", 11}}));
    // The one corner without a target; the other three have 11.
    corners.push_back(Corner(20, 10, 10, {}));
    Marker(corners);
    AcDbObjectId firstCorner;
    {
        // Raise a corner of the first cell: a run that went on would change its TF.
        const auto points = suitetest::EntitiesOf<AcDbPoint>(Db(), L"PP-TF-PT");
        // The first cell was drawn first, so the front of the list is taken as one of its corners.
        firstCorner = points.front();
        AddReal(firstCorner, L"SJBG", 15);
    }
    Printed();
    Eval(L"(p_tfjs \"A1\" \"SJBG\")");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n白色点标高没有定义; 黄色点仅有自然标高; 蓝色点仅有设计标高;"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n红色点的标高已全部定义。图中某点的设计标高没定义., 请检查。"), std::wstring::npos);
    // The report must not be reached: a fill line here would mean the calculation went on.
    EXPECT_EQ(printed.find(L"\n填  方"), std::wstring::npos);
    EXPECT_EQ(ZeroLines().size(), 1u);
    // Compared exactly, because the old value must still be there and not a recomputed one.
    EXPECT_EQ(Real(first, L"TF").value_or(-1), tf);
}

TEST_F(GridCalcTest, WrongArgumentsAndAnAreaWithoutCells) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(p_tfjs 1 \"SJBG\")", L"\nError:p_tfjs 参数1 (string)."},
        {L"(p_tfjs \"A1\")", L"\nError:p_tfjs 参数2 (string)."},
        {L"(p_tfjs \"A1\" 2)", L"\nError:p_tfjs 参数2 (string)."},
        {L"(p_tfjs \"A77\" \"SJBG\")", L"\n错误:没有网格处理点！"},
    };
    for (const auto& row : rows) {
        Printed();
        // A wrong argument also answers nil and raises no LISP error, so the message alone tells
        // the cases apart.
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_NE(Printed().find(row.message), std::wstring::npos) << platform::WideToUtf8(row.call);
    }
}

} // namespace
