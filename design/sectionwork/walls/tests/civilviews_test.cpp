// The views of the civil drawing model: the plan transform and placement,
// the page walk of the view groups, the elevation range of a page, the grid
// and the rule, and the bands under a page.
#include "civiltest.h"

#include "sectionwork/walls/civilsegment.h"
#include "sectionwork/walls/civilviews.h"

#include <cmath>
#include <memory>

namespace {

using civiltest::kCivilTestTol;
using civiltest::kRoadX;
using civiltest::kRoadY;

// Each case draws model views into the drawing that the fixture provides, then reads entities and
// texts back by layer or checks the values the views compute. Profiles, walls and alignments are
// locals that the views refer to, so they are declared before the view and outlive its Draw. The
// input geometry goes in before Draw, while ComputeElevationRange and BandsHeight are also asked
// without drawing. Several cases loop over rows on the same drawing, so they erase what the last
// row drew before they count again.
class CivilViewsTest : public civiltest::CivilDrawingTest {};

// A wall segment of Barrier1 ends on a profile (the caller keeps both).
std::unique_ptr<Tarvel::CCivilSubassemblySegment> CivilWall(const Tarvel::CCivilProfile& profile, double start,
                                                           double end) {
    // The two ends get separate subassemblies, each given its default parameters before Rebuild.
    // The segment receives them as raw pointers and the helper does not delete them, while the
    // profile stays with the caller and must outlive the segment.
    auto* a = new Tarvel::CCivilSubassemblyBarrier1();
    a->AddDefaultParams();
    a->Rebuild();
    auto* b = new Tarvel::CCivilSubassemblyBarrier1();
    b->AddDefaultParams();
    b->Rebuild();
    return std::make_unique<Tarvel::CCivilSubassemblySegment>(profile, nullptr, nullptr, start, a, end, b);
}

// The road runs due north, so its chord stands at 90 degrees and the view turns it by minus 90. A
// metre becomes 1000 / 200 = 5 drawing units, which makes the 100 m chord 500 long.
TEST_F(CivilViewsTest, APlanViewTurnsTheChordAlongXScalesItAndPutsItsUpperLeftOnTheInsertionPoint) {
    Tarvel::CCivilAlignment road(0);
    road.m_style.m_layer = L"DTQ-AXIS";
    // North, 100 m.
    road.AddTangent(AcGePoint2d(kRoadX, kRoadY), AcGePoint2d(kRoadX, kRoadY + 100));
    // The range asked for, -50 to 500, reaches past the road on both sides. The stations read back
    // are the road's own 0 and 100.
    Tarvel::CCivilPlanView plan(road, -50, 500);
    EXPECT_EQ(plan.StartStation(), 0) << "cut to the alignment";
    EXPECT_NEAR(plan.EndStation(), 100, kCivilTestTol);
    plan.m_horizontalScale = 200;
    plan.m_drawingScale = 1000;
    const AcGePoint3d at(kRoadX + 1000, kRoadY - 500, 0);
    plan.SetInsertionPoint(at);
    // The chord start goes to the insertion point, the chord end 5 × 100 along +X.
    const AcGePoint3d end = plan.TransformPoint(AcGePoint2d(kRoadX, kRoadY + 100));
    EXPECT_NEAR(end.x, at.x + 500, 1e-6);
    EXPECT_NEAR(end.y, at.y, 1e-6);
    // A point 10 m east lies to the right of a road heading north. After the turn, right points
    // down, so it lands 10 × 5 = 50 below the insertion point.
    const AcGePoint3d side = plan.TransformPoint(AcGePoint2d(kRoadX + 10, kRoadY));
    EXPECT_NEAR(side.x, at.x, 1e-6) << "rotated by minus 90 degrees";
    EXPECT_NEAR(side.y, at.y - 50, 1e-6);

    // A baseline 10 m right of the road: its line lies below the axis, and the
    // drawing's upper left lands on the insertion point.
    Tarvel::CCivilBaseline wall;
    wall.m_style.m_layer = L"DTQ-LM";
    wall.InsertPoint(0, 10);
    wall.InsertPoint(100, 10);
    plan.AddBaseline(&wall);
    plan.Draw();
    // Two entities are expected: the road's axis and the line of the one baseline. A count that
    // differs stops the case before their extents are compared.
    ASSERT_EQ(plan.DrawnEntities().length(), 2);
    // The limits start far outside any coordinate, so the first box replaces all of them.
    double low = 1e300, high = -1e300, left = 1e300;
    for (const AcDbObjectId& id : plan.DrawnEntities()) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        AcDbExtents box;
        ASSERT_EQ(entity->getGeomExtents(box), Acad::eOk);
        low = std::min(low, box.minPoint().y);
        high = std::max(high, box.maxPoint().y);
        left = std::min(left, box.minPoint().x);
        entity->close();
    }
    // The axis is the highest line here and the wall line runs 50 below it, so the upper left of
    // the whole drawing coincides with the start of the axis.
    EXPECT_NEAR(left, at.x, 1e-6);
    EXPECT_NEAR(high, at.y, 1e-6);
    EXPECT_NEAR(high - low, 50, 1e-6) << "10 m at 1:200 on a 1:1000 drawing";
}

// A page ends at the sheet length or at the end of its range, whichever comes first. With walls,
// each wall is a range of its own: 170 to 400 is 230 long and gives 170 to 370 and 370 to 400. The
// gap from 150 to 170 gets no page, and the end station of 1000 adds none after the last wall.
TEST_F(CivilViewsTest, ThePageWalkCutsTheRangeIntoSheetsAndWallRuns) {
    Tarvel::CCivilProfile ground(-100, 100, 1000, 100);
    std::vector<std::unique_ptr<Tarvel::CCivilSubassemblySegment>> walls;
    walls.push_back(CivilWall(ground, 0, 150));
    walls.push_back(CivilWall(ground, 170, 400));
    const struct {
        const char* name;
        bool byWalls;
        double start, end;
        std::vector<std::pair<double, double>> pages;
    } rows[] = {
        {"sheets of 200", false, 0, 450, {{0, 200}, {200, 400}, {400, 450}}},
        {"wall runs", true, 0, 1000, {{0, 150}, {170, 370}, {370, 400}}},
    };
    for (const auto& row : rows) {
        Tarvel::CCivilProfileView view;
        // Zero leaves both the grid and the rule off; the cases further down switch them on with 1
        // and 2.
        view.m_flags = 0;
        view.AddProfile(&ground);
        std::unique_ptr<Tarvel::CCivilProfileViewGroup> group;
        if (row.byWalls) {
            // AddSegment is called through the derived type, so the group is filled before it
            // moves into the base pointer. Draw then runs through that base pointer for both kinds
            // of row.
            auto segments = std::make_unique<Tarvel::CCivilProfileViewGroupSegment>(view, AcGePoint3d(kRoadX, kRoadY, 0));
            for (auto& wall : walls)
                segments->AddSegment(wall.get());
            group = std::move(segments);
        } else {
            group = std::make_unique<Tarvel::CCivilProfileViewGroup>(view, AcGePoint3d(kRoadX, kRoadY, 0));
        }
        group->m_sheetLength = 200;
        group->m_startStation = row.start;
        group->m_endStation = row.end;
        // Draw returns the pages as pairs of start and end station, in walking order, and the
        // comparison is exact.
        EXPECT_EQ(group->Draw(), row.pages) << row.name;
    }
}

// 750 m in sheets of 100 give eight pages, the last only 50 long. With six to a row, the seventh
// and eighth stand in the second row.
TEST_F(CivilViewsTest, RowsOfPagesStartAgainAboveAndAShortPageKeepsTheFullStep) {
    Tarvel::CCivilProfile ground(0, 100, 2000, 100);
    Tarvel::CCivilProfileView view;
    view.m_flags = 0;
    view.AddProfile(&ground);
    // The band's title cell, 30 wide, stands beside the page and therefore counts in the step from
    // one page to the next.
    view.AddBand(new Tarvel::CCivilBand(L"桩号", 15, 30));
    // Record each page's origin through the profile it draws.
    ground.m_style.m_layer = L"DTQ-ZRX";
    const AcGePoint3d origin(kRoadX, kRoadY, 0);
    Tarvel::CCivilProfileViewGroup group(view, origin);
    group.m_sheetLength = 100;
    group.m_startStation = 0;
    group.m_endStation = 750;
    group.m_xGap = 20;
    group.m_yGap = 500;
    group.m_pagesPerRow = 6;
    ASSERT_EQ(group.Draw().size(), 8u);
    std::vector<AcGePoint2d> starts;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& line) {
            // The first vertex is where the ground line enters the page. The ground is level, so
            // it sits at the same height in each page, and differences between vertices equal
            // differences between page origins.
            AcGePoint2d p;
            line.getPointAt(0, p);
            starts.push_back(p);
        },
        suitetest::EntityFilter().Layer(L"DTQ-ZRX"));
    ASSERT_EQ(starts.size(), 8u);
    const double step = 100 + 30 + 20; // sheet, title cell, gap
    EXPECT_NEAR(starts[5].x, kRoadX + 5 * step, 1e-6);
    EXPECT_NEAR(starts[6].x, kRoadX, 1e-6) << "the seventh starts a new row";
    // Rows grow upwards: the next one starts a full view height, bands included, plus the gap
    // above the one before.
    EXPECT_NEAR(starts[6].y - starts[0].y, view.TotalHeight() + 500, 1e-6);
    EXPECT_NEAR(starts[7].x, kRoadX + step, 1e-6);
}

// A zero sheet length would never move the walk forward. The second length, 0.0005, is positive
// but would cut 450 m into 900,000 pages, so comparing with zero alone is not enough to pass.
TEST_F(CivilViewsTest, AWalkWithoutLengthOrAdvanceEnds) {
    Tarvel::CCivilProfile ground(0, 100, 500, 100);
    Tarvel::CCivilProfileView view;
    view.AddProfile(&ground);
    Tarvel::CCivilProfileViewGroup group(view, AcGePoint3d(kRoadX, kRoadY, 0));
    group.m_startStation = 0;
    group.m_endStation = 450;
    group.m_sheetLength = 0;
    EXPECT_TRUE(group.Draw().empty());
    group.m_sheetLength = 0.0005;
    EXPECT_TRUE(group.Draw().empty());
}

// Margins are added and the result goes out to whole metres: 12.3 less 2 is 10.3, giving a datum
// of 10, and 17.2 plus 2 is 19.2, giving a top of 20. A high of 17.0004 still gives 19, since so
// small an excess does not open another metre. Below zero the datum goes down and not towards
// zero: -3.5 less 2 is -5.5, giving -6.
TEST_F(CivilViewsTest, APageSpansItsElevationsInWholeMetresWithItsMargins) {
    const struct {
        double low, high;
        double datum, top;
    } rows[] = {{12.3, 17.0004, 10, 19}, {12.3, 17.2, 10, 20}, {-3.5, -1.2, -6, 2}};
    for (const auto& row : rows) {
        Tarvel::CCivilProfile line(0, row.low, 100, row.high);
        Tarvel::CCivilProfileView view(0, 100);
        view.m_marginAbove = view.m_marginBelow = 2;
        view.AddProfile(&line);
        ASSERT_TRUE(view.ComputeElevationRange());
        EXPECT_EQ(view.DatumElevation(), row.datum) << row.low;
        EXPECT_EQ(view.TopElevation(), row.top) << row.high;
    }
    // This profile lies wholly at stations 200 to 300, so the page from 0 to 100 finds no
    // elevation to span. The range and the drawing both report false.
    Tarvel::CCivilProfile elsewhere(200, 1, 300, 2);
    Tarvel::CCivilProfileView empty(0, 100);
    empty.AddProfile(&elsewhere);
    EXPECT_FALSE(empty.ComputeElevationRange());
    EXPECT_FALSE(empty.Draw()) << "a page with nothing in range is not drawn";
}

// From 20 to 120 in steps of 5 there are 21 labels with 20 bars between them. In the higher row
// the part interval above 120 adds one more label and one more bar.
TEST_F(CivilViewsTest, TheRuleAlternatesItsBarsAndLabelsEveryInterval) {
    const struct {
        const char* name;
        double top;
        size_t labels;
    } rows[] = {{"100 high", 120, 21}, {"102 high", 122.4, 22}};
    for (const auto& row : rows) {
        // The drawing lasts through the loop, so the last row's labels and bars must go or they
        // would be counted again.
        EraseEntities(L"DTQ-BT");
        // Elevations 20 to `top`, one metre a drawing unit: datum 20 after the
        // margin below, 100 (or 102) units high at the margin above of 0.
        Tarvel::CCivilProfile line(0, 21, 100, row.top);
        Tarvel::CCivilProfileView view(0, 100);
        // With all three scales equal, one metre is one drawing unit both along and up.
        view.m_verticalScale = view.m_horizontalScale = view.m_drawingScale = 1000;
        view.m_marginAbove = 0;
        view.m_flags = 2;
        view.Rule().m_interval = 5;
        view.Rule().m_style.m_layer = L"DTQ-BT";
        view.SetOrigin(AcGePoint3d(kRoadX, kRoadY, 0));
        view.SetRuleOffset(5);
        view.AddProfile(&line);
        view.Draw();
        const std::vector<std::wstring> labels = Texts(L"DTQ-BT");
        // The count is asserted first, because the lines after it index the list.
        ASSERT_EQ(labels.size(), row.labels) << row.name;
        EXPECT_EQ(labels[0], L"20") << row.name;
        EXPECT_EQ(labels[1], L"25") << row.name;
        std::vector<double> bars;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& bar) {
                AcGePoint2d p;
                bar.getPointAt(0, p);
                // The rule stands 5 left of the view's origin. Measuring from that line leaves
                // just the shift of a bar to its right (0.125) or left (-0.125).
                bars.push_back(p.x - (kRoadX - 5));
            },
            suitetest::EntityFilter().Layer(L"DTQ-BT"));
        ASSERT_EQ(bars.size(), row.labels - 1) << row.name;
        EXPECT_NEAR(bars[0], 0.125, kCivilTestTol) << "right half first";
        EXPECT_NEAR(bars[1], -0.125, kCivilTestTol);
        EXPECT_NEAR(bars[2], 0.125, kCivilTestTol);
    }
}

// The decimal point goes together with the last zero, so 10.0 reads 10, while up to three decimals
// that carry a value stay, as in 12.125.
TEST_F(CivilViewsTest, RuleLabelsDropTrailingZeros) {
    const struct {
        double value;
        const wchar_t* text;
    } rows[] = {{10.0, L"10"}, {12.5, L"12.5"}, {12.125, L"12.125"}, {-0.25, L"-0.25"}, {1.2, L"1.2"}, {3, L"3"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(Tarvel::CivilNumberText(row.value).GetString()), row.text) << row.value;
}

// A length of 60 is a multiple of the spacing, so the closing line is the last grid line and must
// not be drawn twice. A length of 70 needs an extra line at 70, only 10 after the one at 60.
TEST_F(CivilViewsTest, ASolidGridClosesAtTheViewsLength) {
    const struct {
        double length;
        std::vector<double> verticals;
    } rows[] = {{60, {0, 20, 40, 60}}, {70, {0, 20, 40, 60, 70}}};
    for (const auto& row : rows) {
        EraseEntities<AcDbLine>(L"DTQ-BT");
        Tarvel::CCivilProfile line(0, 1, row.length, 40);
        Tarvel::CCivilProfileView view(0, row.length);
        view.m_flags = 1;
        view.m_marginAbove = view.m_marginBelow = 0;
        view.Grid().m_spacing = 20;
        view.Grid().m_style.m_layer = L"DTQ-BT";
        view.AddProfile(&line);
        view.Draw();
        std::vector<double> verticals;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& l) {
                // Equal x at both ends marks a vertical. Other lines on the layer are left out of
                // the list but still have their colour checked.
                if (std::fabs(l.startPoint().x - l.endPoint().x) < kCivilTestTol) verticals.push_back(l.startPoint().x);
                EXPECT_EQ(l.colorIndex(), 8);
            },
            suitetest::EntityFilter().Layer(L"DTQ-BT"));
        EXPECT_EQ(verticals, row.verticals) << row.length;
    }
}

// The first band leaves a gap of 2 and is 15 high, so it runs from -2 to -17. The second follows
// without a gap down to -32, which makes the bands' height 2 + 15 + 15 = 32.
TEST_F(CivilViewsTest, BandsStackBelowThePageWithTheirGaps) {
    Tarvel::CCivilProfile line(0, 100, 200, 100);
    Tarvel::CCivilProfileView view(0, 200);
    view.m_flags = 0;
    view.AddProfile(&line);
    auto* first = new Tarvel::CCivilBand(L"一", 15, 30);
    first->SetGapAbove(2);
    // A layer for each band tells their lines apart when they are read back.
    first->m_frameStyle.m_layer = L"DTQ-BT";
    auto* second = new Tarvel::CCivilBand(L"二", 15, 30);
    second->m_frameStyle.m_layer = L"DTQ-BZ";
    view.AddBand(first);
    view.AddBand(second);
    EXPECT_TRUE(first->IsFirstBand());
    EXPECT_FALSE(second->IsFirstBand());
    EXPECT_NEAR(view.BandsHeight(), 32, kCivilTestTol);
    view.Draw();
    auto heights = [&](const wchar_t* layer) {
        std::vector<double> ys;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { ys.push_back(l.startPoint().y); }, suitetest::EntityFilter().Layer(layer));
        return ys;
    };
    EXPECT_EQ(heights(L"DTQ-BT"), (std::vector<double>{-17, -2})) << "bottom and top line of the first";
    // Its top would fall on -17, where the bottom line of the first band already runs.
    EXPECT_EQ(heights(L"DTQ-BZ"), (std::vector<double>{-32})) << "the second has no top line of its own";
}

// The wall from 100 to 180 with joints at 120 and 150 splits into 20, 30 and 30. On a page from
// 130 the first joint is out of sight and the first piece is cut at the page edge: 150 - 130 = 20.
// Stations and heights are written once for each wall end and joint, four in all.
TEST_F(CivilViewsTest, ALengthBandWritesTheLengthsBetweenJointsOnThePage) {
    Tarvel::CCivilProfile design(0, 100, 300, 100);
    std::unique_ptr<Tarvel::CCivilSubassemblySegment> wall = CivilWall(design, 100, 180);
    wall->AddJoint(120);
    wall->AddJoint(150);
    std::unique_ptr<Tarvel::CCivilSubassemblySegment> later = CivilWall(design, 250, 290);
    const struct {
        const char* name;
        int kind;
        double start, end;
        std::vector<std::wstring> texts;
    } rows[] = {
        {"lengths", 5, 0, 200, {L"20", L"30", L"30"}},
        {"a joint off the page", 5, 130, 200, {L"20", L"30"}},
        {"stations", 0, 0, 200, {L"100", L"120", L"150", L"180"}},
        // From the heel up to the back's top corner, the top falling from it.
        {"heights", 1, 0, 200, {L"6", L"6", L"6", L"6"}},
        {"a wall touching the page at its end only", 5, 180, 240, {}},
    };
    for (const auto& row : rows) {
        EraseEntities<AcDbText>();
        Tarvel::CCivilProfileView view(row.start, row.end);
        view.m_flags = 0;
        // The page needs a profile in range even though just the band is tested, because a page
        // without one is not drawn.
        view.AddProfile(&design);
        // The later wall lies beyond the page: the walk ends there.
        auto* band = new Tarvel::CCivilBandSegmentData(
            design, std::vector<Tarvel::CCivilSubassemblySegment*>{wall.get(), later.get()}, row.kind, 15, 30);
        // The title is a text too, so it is blanked here and empty strings are dropped before the
        // comparison.
        band->Title().m_text = L"";
        view.AddBand(band);
        view.Draw();
        std::vector<std::wstring> texts = Texts();
        texts.erase(std::remove(texts.begin(), texts.end(), L""), texts.end());
        EXPECT_EQ(texts, row.texts) << row.name;
    }
}

} // namespace
