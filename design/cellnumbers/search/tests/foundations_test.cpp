// The region search's shared operations: the setting and the two run
// tolerances, the point orders and the tolerance set, the progress line, the
// planar geometry, the layer, the view and the selections.
#include "searchtest.h"

#include "cellnumbers/search/bordersearch.h"
#include "cellnumbers/search/pointindex.h"
#include "cellnumbers/search/searchtol.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "db/cmcolor.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using celltest::At;

class FoundationsTest : public celltest::SearchTest {};

// A missing section or key falls back without a word, while a value that is no number, zero or
// negative falls back with a message. The fallback gives the same tolerances as a setting of 0.01.
TEST_F(FoundationsTest, TheSettingGivesTheTwoRunTolerances) {
    const struct {
        const wchar_t* ini; // the project's kvvrcfg.ini
        double network;
        double region;
        bool message;
    } rows[] = {
        {L"[Other]\r\nKey=1\r\n", 0.0016667, 0.005, false},
        {L"[Waste-All]\r\nOther=1\r\n", 0.0016667, 0.005, false},
        {L"[Waste-All]\r\nAreaSearchTol=0.02\r\n", 0.0033333, 0.01, false},
        {L"[Waste-All]\r\nAreaSearchTol=abc\r\n", 0.0016667, 0.005, true},
        {L"[Waste-All]\r\nAreaSearchTol=0\r\n", 0.0016667, 0.005, true},
        {L"[Waste-All]\r\nAreaSearchTol=-0.5\r\n", 0.0016667, 0.005, true},
    };
    for (const auto& row : rows) {
        suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\kvvrcfg.ini",
                             row.ini); // the project's copy first
        // Reading the command line text also empties it, so this call drops what was printed
        // before and the next read sees this row's output alone.
        suitetest::CommandLineText();
        const double setting = CBorderSearch::ReadSearchTolerance();
        const std::wstring printed = suitetest::CommandLineText();
        // The table holds rounded thirds, such as 0.0033333 for 0.02 / 3 * 500 / 1000, hence the
        // wider margin here than for the region's exact values.
        EXPECT_NEAR(cellnumbers::NetworkTolerance(setting), row.network, 1e-7)
            << platform::WideToUtf8(row.ini);
        EXPECT_NEAR(cellnumbers::RegionTolerance(setting), row.region, 1e-9) << platform::WideToUtf8(row.ini);
        EXPECT_EQ(printed.find(L"AreaSearchTol 设置错误") != std::wstring::npos, row.message)
            << platform::WideToUtf8(printed);
    }
    EXPECT_EQ(CBorderSearch::GetSearchScale(), 500.0);
}

// The same points are ordered at three grades of one tolerance: the whole 0.005, a tenth of it,
// 0.0005, and a thousandth, 0.000005. A coordinate decides only when it differs by more than the
// grade.
TEST_F(FoundationsTest, ThePointOrdersCompareByGrade) {
    const double tol = 0.005;
    const AcGePoint3d a = At(10, 20);
    const AcGePoint3d b = At(10.004, 20.002);
    // x differs by 0.004 and y by 0.002, both within 0.005, so neither point comes before the
    // other. At a tenth of the tolerance the 0.004 in x is enough to decide.
    EXPECT_FALSE(CBorderSearch::LessByTol(a, b, tol));
    EXPECT_FALSE(CBorderSearch::LessByTol(b, a, tol));
    EXPECT_TRUE(CBorderSearch::LessByTenthTol(a, b, tol)) << "ordered by x";
    EXPECT_FALSE(CBorderSearch::LessByTenthTol(b, a, tol));
    // x is 0.0004 more than a's and y 0.002 less. A tenth treats x as equal and puts c first by y;
    // a thousandth sees the difference in x and puts a first, so the pair changes places with the
    // grade.
    const AcGePoint3d c = At(10.0004, 19.998);
    EXPECT_TRUE(CBorderSearch::LessByTenthTol(c, a, tol)) << "x within a tenth: ordered by y";
    EXPECT_FALSE(CBorderSearch::LessByTenthTol(a, c, tol));
    EXPECT_TRUE(CBorderSearch::LessByMilliTol(a, c, tol)) << "x beyond a thousandth: ordered by x";
    EXPECT_FALSE(CBorderSearch::LessByTol(At(1, 1, 0), At(1, 1, 50), tol)) << "z plays no part";
}

// Nearness does not carry over from one pair to the next: steps of 0.004 in x are within the
// tolerance, 0.008 is not. Which points are kept therefore depends on the order of insertion, and
// the set has to follow that order and nothing else.
TEST_F(FoundationsTest, TheToleranceSetKeepsTheFirstOfEachGroupWhateverTheBuckets) {
    const double tol = 0.005;
    // a ~ b and b ~ c, a and c apart: a and c stay, in every run.
    const AcGePoint3d a = At(0.0, 0.0);
    const AcGePoint3d b = At(0.004, 0.001);
    const AcGePoint3d c = At(0.008, 0.002);
    for (int run = 0; run < 3; ++run) {
        cellnumbers::PointIndex set(tol);
        EXPECT_TRUE(set.Insert(a).second);
        // A refused point comes back with the index of the kept point that stands for it, here
        // a's.
        const auto [kept, inserted] = set.Insert(b);
        EXPECT_FALSE(inserted);
        EXPECT_EQ(kept, 0);
        EXPECT_TRUE(set.Insert(c).second);
        ASSERT_EQ(set.Size(), 2);
        EXPECT_EQ(set[0], a);
        EXPECT_EQ(set[1], c);
        // b is near both kept points, so the answer has to be the lower index and not whichever is
        // met first.
        EXPECT_EQ(set.Find(b), 0) << "the earliest kept point stands for b";
    }
    // b first: it stands for both others.
    cellnumbers::PointIndex set(tol);
    set.Insert(b);
    EXPECT_FALSE(set.Insert(a).second);
    EXPECT_FALSE(set.Insert(c).second);
    EXPECT_EQ(set.Size(), 1);
    // The order of the kept points: by x, then by y.
    cellnumbers::PointIndex ordered(tol);
    for (const AcGePoint3d& p : {At(3, 0), At(1, 5), At(1, 2), At(2, 0)})
        ordered.Insert(p);
    std::vector<AcGePoint3d> inOrder;
    // InOrder gives indices into the set and leaves the points at their places: for these four
    // insertions they are 2, 1, 3, 0.
    for (int i : ordered.InOrder())
        inOrder.push_back(ordered[i]);
    EXPECT_EQ(inOrder, (std::vector<AcGePoint3d>{At(1, 2), At(1, 5), At(2, 0), At(3, 0)}));
    // A grade of 0: only equal points are one.
    cellnumbers::PointIndex exact(0.0);
    exact.Insert(a);
    EXPECT_TRUE(exact.Insert(At(0.0, 1e-9)).second);
    EXPECT_FALSE(exact.Insert(a).second);
}

// The spinner's position is kept between calls and so depends on what ran earlier. Five calls are
// made because the fifth has to show the first character again.
TEST_F(FoundationsTest, TheProgressLineSpinsThroughItsFourCharacters) {
    const std::wstring spinner = L"\\|-/";
    suitetest::CommandLineText();
    std::wstring ends;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(CBorderSearch::ShowProgress(L"正在搜索闭合区域... ...", true));
        const std::wstring printed = suitetest::CommandLineText();
        ASSERT_FALSE(printed.empty());
        // Just the beginning is compared; the last character is the spinner's and is gathered for
        // the check below.
        EXPECT_EQ(printed.substr(0, std::wstring(L"\r 正在搜索闭合区域").size()), L"\r 正在搜索闭合区域");
        ends += printed.back();
    }
    // Whatever the spinner's position when the test starts, the ends follow
    // the cycle and the fifth is the first again.
    const size_t first = spinner.find(ends[0]);
    ASSERT_NE(first, std::wstring::npos);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ends[i], spinner[(first + i) % 4]) << i;
    // Without the flag the text is printed with no spinner behind it.
    CBorderSearch::ShowProgress(L"abc", false);
    EXPECT_EQ(suitetest::CommandLineText(), L"\r abc");
}

// The same square is measured in both directions, since the area must not take a sign from the
// order of the points. Two points enclose nothing: their area is 0 and they have no centre.
TEST_F(FoundationsTest, PolygonAreaCentreAndSide) {
    AcGePoint3dArray square;
    for (const AcGePoint3d& p : {At(0, 0), At(1, 0), At(1, 1), At(0, 1)})
        square.append(p);
    AcGePoint3dArray clockwise;
    for (int i = square.length() - 1; i >= 0; --i)
        clockwise.append(square[i]);
    EXPECT_NEAR(CBorderSearch::GetPolygonArea(square), 1.0, 1e-9);
    EXPECT_NEAR(CBorderSearch::GetPolygonArea(clockwise), 1.0, 1e-9);
    AcGePoint3dArray two;
    two.append(At(0, 0));
    two.append(At(1, 1));
    EXPECT_EQ(CBorderSearch::GetPolygonArea(two), 0.0);

    AcGePoint3d centre;
    ASSERT_TRUE(CBorderSearch::GetPointsCentre(square, centre));
    // At places its points relative to kX0 and kY0, so the expected centre is shifted by them too.
    EXPECT_NEAR(centre.x, celltest::kX0 + 0.5, 1e-9);
    EXPECT_NEAR(centre.y, celltest::kY0 + 0.5, 1e-9);
    EXPECT_FALSE(CBorderSearch::GetPointsCentre(two, centre));

    const struct {
        const char* what;
        AcGePoint3d point;
        // -1 is inside, 0 on an edge and 1 outside.
        int side;
    } rows[] = {
        {"inside", At(0.5, 0.5), -1},
        {"outside", At(3, 0.25), 1},
        {"on the first edge", At(0.5, 0), 0},
        {"right of the square, through vertex 1", At(2, 0.5), 1},
        {"just inside a corner", At(0.01, 0.01), -1},
    };
    for (const auto& row : rows) {
        // Each row gets its own copy, so a polygon left changed by one call shows up in that row
        // and does not spoil the next.
        AcGePoint3dArray polygon = square;
        EXPECT_EQ(CBorderSearch::ClassifyPointByArea(polygon, row.point), row.side) << row.what;
        EXPECT_EQ(polygon, square) << row.what << ": the polygon is given back";
    }
    // The point lies on the segment between the two, yet the answer is outside and not 0: with
    // fewer than three points there is no polygon to be on.
    EXPECT_EQ(CBorderSearch::ClassifyPointByArea(two, At(0.5, 0.5)), 1) << "two points";
}

TEST_F(FoundationsTest, TheSegmentBoxAndThePlanarTests) {
    AcGePoint3dArray corners;
    CBorderSearch::MakeSegmentBox(At(0, 0), At(10, 0), 1.0, corners);
    ASSERT_EQ(corners.length(), 4);
    // The box reaches 1 beyond the segment's ends as well as to its sides. The corners run
    // clockwise from the one up and behind the first point.
    const AcGePoint3d expected[] = {At(-1, 1), At(11, 1), At(11, -1), At(-1, -1)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-9) << i;
    }
    // The distance in the plane is about 0.0042, under 0.005; the height of 9 does not count.
    EXPECT_TRUE(CBorderSearch::IsNear2d(At(0, 0), At(0.003, 0.003, 9), 0.005));
    EXPECT_FALSE(CBorderSearch::IsNear2d(At(0, 0), At(0.005, 0), 0.005)) << "strictly nearer";
    // True when the second point is farther from the third than the first is. Equal distances give
    // false, and GetTurnCandidates then enters a curve by its end.
    EXPECT_TRUE(CBorderSearch::IsFarther2d(At(1, 0), At(2, 0), At(0, 0)));
    EXPECT_FALSE(CBorderSearch::IsFarther2d(At(1, 0), At(0, 1), At(0, 0)));
    // Measured from the first point to the other two, 5 and 2; the distance between those two
    // plays no part.
    EXPECT_NEAR(CBorderSearch::MinDistance2d(At(0, 0), At(3, 4), At(0, 2)), 2.0, 1e-9);
    EXPECT_TRUE(CBorderSearch::IsSamePoint2d(At(1, 1, 0), At(1, 1, 5)));
    // No tolerance here: even 1e-9 in y makes another point, while the height is ignored.
    EXPECT_FALSE(CBorderSearch::IsSamePoint2d(At(1, 1), At(1, 1 + 1e-9)));
}

TEST_F(FoundationsTest, TheCurveFilterTakesTheFiveKindsAndTheLayerAndColourAsked) {
    Line(At(0, 0), At(1, 0), L"GRID");
    Line(At(0, 1), At(1, 1), L"OTHER");
    Post(new AcDbCircle(At(5, 5), AcGeVector3d::kZAxis, 1.0), L"GRID");
    ArxDbgSelSet all;
    // A colour of -1 leaves the colour open.
    ArxDbgRbList byType(CBorderSearch::BuildCurveFilter(L"", -1));
    ASSERT_EQ(all.allSelect(byType.data()), ArxDbgSelSet::kSelected);
    EXPECT_EQ(all.length(), 2) << "the circle is no curve of the search";
    ArxDbgSelSet onLayer;
    ArxDbgRbList byLayer(CBorderSearch::BuildCurveFilter(L"GRID", -1));
    ASSERT_EQ(onLayer.allSelect(byLayer.data()), ArxDbgSelSet::kSelected);
    // The circle is on GRID as well, so a count of 1 shows that the kind is still tested when a
    // layer is asked for.
    EXPECT_EQ(onLayer.length(), 1);
    ArxDbgSelSet byColour;
    // The filter compares the colour stored on the entity itself. A line coloured by its layer has
    // none of its own to match.
    ArxDbgRbList colourFilter(CBorderSearch::BuildCurveFilter(L"GRID", 3));
    EXPECT_EQ(byColour.allSelect(colourFilter.data()), ArxDbgSelSet::kNone) << "the line is by layer";
}

TEST_F(FoundationsTest, EnsureLayerMakesTheLayerOrBringsItBackKeepingItsColour) {
    const AcDbObjectId made = CBorderSearch::EnsureLayer(L"KV_DL_AREA_BORDERLING", 255);
    ASSERT_FALSE(made.isNull());
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(made, AcDb::kForWrite);
        ASSERT_EQ(layer.openStatus(), Acad::eOk);
        EXPECT_EQ(layer->color().colorIndex(), 255);
        EXPECT_FALSE(layer->isFrozen() || layer->isOff() || layer->isLocked());
        layer->setIsFrozen(true);
        layer->setIsLocked(true);
        layer->setIsOff(true);
    }
    // Colour 1 is asked for this time, but it applies when the layer is made; a layer that exists
    // keeps its 255 and its id.
    EXPECT_EQ(CBorderSearch::EnsureLayer(L"KV_DL_AREA_BORDERLING", 1), made);
    AcDbObjectPointer<AcDbLayerTableRecord> layer(made, AcDb::kForRead);
    EXPECT_FALSE(layer->isFrozen());
    EXPECT_FALSE(layer->isLocked());
    EXPECT_FALSE(layer->isOff());
    EXPECT_EQ(layer->color().colorIndex(), 255) << "the colour stays";
    const AcDbObjectId line = Line(At(0, 0), At(1, 0), L"KV_DL_AREA_BORDERLING");
    EXPECT_EQ(std::wstring(CBorderSearch::GetEntityLayer(line).GetString()), L"KV_DL_AREA_BORDERLING");
    EXPECT_EQ(std::wstring(CBorderSearch::GetEntityLayer(AcDbObjectId::kNull).GetString()), L"");
}

// A distance equal to the tolerance counts as reaching the point, unlike in IsNear2d, where it has
// to be less.
TEST_F(FoundationsTest, CurvesEndingAtAPointReachTheToleranceAndNoFarther) {
    const double tol = 1.0 / 128; // exact at survey coordinates
    const AcDbObjectId atTol = Line(At(tol, 0), At(5, 0));
    // Its end is 9/1024 away against a tolerance of 8/1024, so it is just out of reach.
    const AcDbObjectId beyond = Line(At(0, -tol - 1.0 / 1024), At(0, -5));
    const AcDbObjectId endHere = Line(At(-5, 0), At(0, 0));
    Line(At(-1, 1.0 / 256), At(1, 1.0 / 256)); // passes by, its ends far
    ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"", -1));
    AcDbObjectIdArray ids;
    ASSERT_TRUE(CBorderSearch::FindCurvesEndingAt(At(0, 0), ids, filter.data(), tol));
    EXPECT_EQ(ids.length(), 2);
    EXPECT_TRUE(ids.contains(atTol));
    EXPECT_TRUE(ids.contains(endHere));
    EXPECT_FALSE(ids.contains(beyond));
}

// Start is compared with start and end with end, so a line drawn the other way is a different
// curve here although it covers the same ground.
TEST_F(FoundationsTest, SameCurveComparesStartEndAndMiddle) {
    const AcDbObjectId line = Line(At(0, 0), At(2, 0));
    // The ends are off by 0.05 in opposite directions, which leaves the middle in place. The
    // comparison therefore allows far more than the run tolerances of a few thousandths.
    const AcDbObjectId copy = Line(At(0, 0.05), At(2, -0.05));
    const AcDbObjectId reversed = Line(At(2, 0), At(0, 0));
    // Its ends are the line's, but its middle is at (1, -1) and the line's at (1, 0).
    const AcDbObjectId arc = Arc(At(1, 0), 1.0, M_PI, 2 * M_PI); // from (0,0) to (2,0) below
    EXPECT_TRUE(CBorderSearch::IsSameCurve(line, line));
    EXPECT_TRUE(CBorderSearch::IsSameCurve(line, copy));
    EXPECT_FALSE(CBorderSearch::IsSameCurve(line, reversed));
    EXPECT_FALSE(CBorderSearch::IsSameCurve(line, arc)) << "their middles differ";
    EXPECT_FALSE(CBorderSearch::IsSameCurve(line, AcDbObjectId::kNull));
    ArxDbgRbList filter(CBorderSearch::BuildCurveFilter(L"GRID", -1));
    AcDbObjectId duplicate;
    // The search has to pass over the curve itself, the reversed line and the arc, and come back
    // with the copy.
    ASSERT_TRUE(CBorderSearch::FindDuplicateCurve(line, filter.data(), duplicate));
    EXPECT_EQ(duplicate, copy);
    EXPECT_FALSE(CBorderSearch::FindDuplicateCurve(arc, filter.data(), duplicate));
}

// A point already in view must leave the view exactly as it was, without a command; a point
// outside must bring it in without losing what was visible.
TEST_F(FoundationsTest, TheViewZoomsOnlyForAPointOutsideIt) {
    const ads_point from = {celltest::kX0, celltest::kY0, 0};
    const ads_point to = {celltest::kX0 + 100, celltest::kY0 + 100, 0};
    ASSERT_EQ(acedCommand(RTSTR, L"ZOOM", RTSTR, L"W", RT3DPOINT, from, RT3DPOINT, to, RTNONE), RTNORM);
    AcGePoint3d low, high;
    CBorderSearch::GetViewCorners(low, high);
    // Bounds and not equal values: the window is widened to the proportions of the screen, so the
    // view can show more than was asked for.
    EXPECT_LE(low.x, celltest::kX0 + 1e-6);
    EXPECT_LE(low.y, celltest::kY0 + 1e-6);
    EXPECT_GE(high.x, celltest::kX0 + 100 - 1e-6);
    EXPECT_GE(high.y, celltest::kY0 + 100 - 1e-6);
    // Empties the text of the ZOOM above, which the check for no command would otherwise find.
    suitetest::CommandLineText();
    CBorderSearch::ZoomToShowPoint(At(50, 50));
    AcGePoint3d low2, high2;
    CBorderSearch::GetViewCorners(low2, high2);
    EXPECT_EQ(low2, low);
    EXPECT_EQ(high2, high);
    EXPECT_EQ(suitetest::CommandLineText().find(L"ZOOM"), std::wstring::npos) << "no command";
    // Just right of the view: the right edge passes through it, the others
    // are at least as before.
    const AcGePoint3d right(high.x + 10, (low.y + high.y) / 2, 0);
    CBorderSearch::ZoomToShowPoint(right);
    CBorderSearch::GetViewCorners(low2, high2);
    EXPECT_GE(high2.x, right.x - 1e-6);
    EXPECT_LE(low2.x, low.x + 1e-6);
    EXPECT_LE(low2.y, low.y + 1e-6);
    EXPECT_GE(high2.y, high.y - 1e-6);
}

} // namespace
