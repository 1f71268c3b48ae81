// Wall segments: cross-sections between their ends, the joints in plan and
// elevation, the dimensions and station marks of the plan, and the
// elevation range a page needs.
#include "civiltest.h"

#include "sectionwork/walls/civilsegment.h"
#include "sectionwork/walls/civilviews.h"

#include "db/dbdim.h"

#include <cmath>
#include <memory>

namespace {

using civiltest::kCivilTestTol;
using civiltest::kRoadX;
using civiltest::kRoadY;

// A straight road, a wall line 5 m to its left and a level design line,
// all from 0 to 500.
class CivilSegmentTest : public civiltest::CivilDrawingTest {
protected:
    void SetUp() override {
        CivilDrawingTest::SetUp();
        civiltest::StraightRoad(m_road, 500);
        m_line.InsertPoint(0, -5);
        m_line.InsertPoint(500, -5);
        m_design.InsertPoint(0, 100);
        m_design.InsertPoint(500, 100);
    }
    // The order matters: SetValue changes only names that exist, so the defaults come first, and
    // the points follow the parameters only after Rebuild. Depths are in millimetres while the
    // points are in metres. A fillCut of 1 makes a fill wall and −1 a cut wall. Each call returns
    // a new object, which the tests hand to Wall or keep in a unique_ptr.
    static Tarvel::CCivilSubassembly* End(int type, double topDepth = 6000, long fillCut = 1) {
        Tarvel::CCivilSubassembly* sub = Tarvel::NewBarrierOfType(type);
        sub->AddDefaultParams();
        sub->GetLongParams().SetValue(L"Side", -1);
        sub->GetLongParams().SetValue(L"FillCut", fillCut);
        sub->GetDoubleParams().SetValue(L"TopDepth", topDepth);
        sub->Rebuild();
        return sub;
    }
    // The road and the wall line are passed by address, so a wall must not outlive the fixture.
    // Outline, joints and dimensions get a layer each because the tests tell them apart by layer
    // alone.
    std::unique_ptr<Tarvel::CCivilSubassemblySegment> Wall(double start, double end, Tarvel::CCivilSubassembly* a,
                                                           Tarvel::CCivilSubassembly* b) {
        auto wall = std::make_unique<Tarvel::CCivilSubassemblySegment>(m_design, &m_road, &m_line, start, a, end, b);
        wall->m_outlineStyle.m_layer = L"DTQ-LM";
        wall->m_jointStyle.m_layer = L"DTQ-SSF";
        wall->m_dimensionStyle.m_layer = L"DTQ-BZ";
        return wall;
    }
    // The wall drawn into a profile view of [start, end] at 1:1.
    void DrawProfile(const Tarvel::CCivilSubassemblySegment& wall, double start, double end) {
        Tarvel::CCivilProfileView view(start, end);
        view.m_flags = 0;
        view.SetOrigin(AcGePoint3d(kRoadX, kRoadY, 0));
        view.AddSegment(const_cast<Tarvel::CCivilSubassemblySegment*>(&wall));
        view.Draw();
    }
    std::vector<std::wstring> DimensionTexts() const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbRotatedDimension>(
            Db(), [&](const AcDbRotatedDimension& d) { texts.emplace_back(d.dimensionText().kwszPtr()); },
            suitetest::EntityFilter().Layer(L"DTQ-BZ"));
        return texts;
    }

    Tarvel::CCivilAlignment m_road{0};
    Tarvel::CCivilBaseline m_line;
    Tarvel::CCivilProfile m_design;
};

// The joint's width is taken off the piece before it, 140 − 0.02 = 139.98, and the next piece
// starts at 140 itself. The width is set through a free function, not on the wall, so it is shared
// state and has to be in place before the drawing.
TEST_F(CivilSegmentTest, AJointEndsItsPieceAJointWidthBeforeIt) {
    Tarvel::SetJointWidth(0.02);
    auto wall = Wall(100, 180, End(1), End(1));
    wall->AddJoint(140);
    wall->AddJoint(500); // outside: ignored
    EXPECT_EQ(wall->GetJointCount(), 1);
    DrawProfile(*wall, 0, 200);
    // Six edges a piece, from 100 to 139.98 and from 140 to 180.
    const auto spans = PolylineSpans(L"DTQ-LM");
    ASSERT_EQ(spans.size(), 12u);
    // Relies on the drawing order: all six edges of the first piece come before those of the
    // second, so edge i of the second is at 6 + i.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(spans[i].first - kRoadX, 100, kCivilTestTol);
        EXPECT_NEAR(spans[i].second - kRoadX, 139.98, kCivilTestTol);
        EXPECT_NEAR(spans[6 + i].first - kRoadX, 140, kCivilTestTol);
        EXPECT_NEAR(spans[6 + i].second - kRoadX, 180, kCivilTestTol);
    }
    EXPECT_EQ(PolylineSpans(L"DTQ-SSF").size(), 4u) << "cross lines at both ends and both sides of the joint";
}

// Each page shares a single station with the wall, 180 or 100. An overlap of no length gives
// neither edges nor cross lines, so a wall ending at a page break leaves nothing on the
// neighbouring page.
TEST_F(CivilSegmentTest, AWallTouchingThePageAtAnEndOnlyDrawsNothingThere) {
    auto wall = Wall(100, 180, End(1), End(1));
    DrawProfile(*wall, 180, 300);
    DrawProfile(*wall, 0, 100);
    EXPECT_TRUE(PolylineSpans(L"DTQ-SSF").empty());
    EXPECT_TRUE(PolylineSpans(L"DTQ-LM").empty());
}

// A cross line marks an end of the wall or a side of a joint, not the place where the page cuts
// it. Only the end at 180 is left, at 180 − 120 = 60.
TEST_F(CivilSegmentTest, AViewStartingInsideTheWallHasNoCrossLineAtItsStart) {
    Tarvel::SetJointWidth(0.02);
    auto wall = Wall(100, 180, End(1), End(1));
    DrawProfile(*wall, 120, 300);
    const auto crosses = PolylineSpans(L"DTQ-SSF");
    ASSERT_EQ(crosses.size(), 1u);
    EXPECT_NEAR(crosses[0].first - kRoadX, 60, kCivilTestTol) << "the wall's end, 60 m into the page";
}

// Station 140 is 40 of the wall's 80 m along, so TopDepth is halfway between 4000 and 6000. The
// height is compared as well because points merely copied from the start would keep the start's
// height. SubassemblyAt gives the caller a new object to own, or null outside the wall or when the
// ends differ in kind.
TEST_F(CivilSegmentTest, TheCrossSectionMidwayInterpolatesTheEnds) {
    auto wall = Wall(100, 180, End(1, 4000), End(1, 6000));
    std::unique_ptr<Tarvel::CCivilSubassembly> mid(wall->SubassemblyAt(140));
    ASSERT_TRUE(mid);
    EXPECT_NEAR(mid->GetDoubleParams().GetValue(L"TopDepth"), 5000, kCivilTestTol);
    std::unique_ptr<Tarvel::CCivilSubassembly> start(wall->SubassemblyAt(100));
    // The index found in the middle section also serves the start section, since both are of the
    // same kind and number their points alike.
    const int top = mid->GetHighestPointIndex();
    EXPECT_GT(mid->GetPoints().GetAt(top)->m_elevation - mid->GetPoints().GetAt(mid->GetLowestPointIndex())->m_elevation,
              start->GetPoints().GetAt(top)->m_elevation -
                  start->GetPoints().GetAt(start->GetLowestPointIndex())->m_elevation)
        << "points rebuilt";
    EXPECT_EQ(wall->SubassemblyAt(99), nullptr);
    EXPECT_EQ(wall->SubassemblyAt(181), nullptr);
    auto mixed = Wall(100, 180, End(1), End(2));
    EXPECT_EQ(mixed->SubassemblyAt(140), nullptr) << "ends of different kinds";
}

TEST_F(CivilSegmentTest, AcrossTheWallItsWidthsAreDimensionedInWholeCentimetres) {
    auto wall = Wall(100, 180, End(3), End(3));
    wall->m_lateralScale = 1.0;
    Tarvel::CCivilPlanView plan(m_road, 0, 200);
    plan.AddSegment(wall.get());
    plan.Draw();
    std::vector<std::wstring> texts = DimensionTexts();
    // Barrier3: P2 and P3 share their offset (no dimension under 1 mm); the
    // five other gaps across: 50, 25 (the top), the front's 95 ... in cm.
    std::vector<std::wstring> widths;
    // Lengths and offsets are written with three decimals and widths as bare digits, so a text
    // without a point is a width. A width written with decimals would be passed over here and show
    // up as a wrong count below.
    for (const std::wstring& t : texts)
        if (t.find(L'.') == std::wstring::npos) widths.push_back(t);
    ASSERT_EQ(widths.size(), 4u);
    for (const std::wstring& t : widths)
        EXPECT_EQ(t.find_first_not_of(L"0123456789"), std::wstring::npos) << "whole centimetres";
    // One length dimension over the wall, "80.000".
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"80.000"), texts.end());
    // The offset dimensions inside the page's ends.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), L"-5.000"), 2);
}

// The page's ends are marked as 120.5 and 160, not 120.500 and 160.000. The third mark is halfway
// between them, (120.5 + 160) / 2 = 140.25.
TEST_F(CivilSegmentTest, StationMarksDropTrailingZeros) {
    auto wall = Wall(100, 180, End(1), End(1));
    Tarvel::CCivilPlanView plan(m_road, 120.5, 160);
    plan.AddSegment(wall.get());
    plan.Draw();
    const std::vector<std::wstring> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"120.5"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"160"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"140.25"), texts.end()) << "the width dimensions' station";
}

TEST_F(CivilSegmentTest, TheLateralScaleWidensThePlanAcrossTheWallLine) {
    double widths[2] = {};
    const double scales[2] = {1.0, 10.0};
    for (int k = 0; k < 2; ++k) {
        auto wall = Wall(100, 180, End(1), End(1));
        wall->m_lateralScale = scales[k];
        wall->m_jointStyle.m_layer = k == 0 ? L"DTQ-SSF" : L"DTQ-AXIS";
        Tarvel::CCivilPlanView plan(m_road, 0, 200);
        plan.AddSegment(wall.get());
        plan.Draw();
        // Both passes draw into the same drawing, so each puts its joint lines on a layer of its
        // own and reads only that one. The last line read sets the width, which is enough because
        // the wall's two ends are equal.
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                AcGePoint2d a, b;
                line.getPointAt(0, a);
                line.getPointAt(1, b);
                widths[k] = a.distanceTo(b);
            },
            suitetest::EntityFilter().Layer(k == 0 ? L"DTQ-SSF" : L"DTQ-AXIS"));
    }
    std::unique_ptr<Tarvel::CCivilSubassembly> end(End(1));
    const double across = end->GetPoints().GetAt(end->GetRightmostPointIndex())->m_offset -
                          end->GetPoints().GetAt(end->GetLeftmostPointIndex())->m_offset;
    EXPECT_NEAR(widths[0], across, 1e-6) << "the true width";
    EXPECT_NEAR(widths[1], 10 * across, 1e-6);
}

TEST_F(CivilSegmentTest, ACutWallsTopStaysInsideItsPage) {
    auto wall = Wall(100, 180, End(1, 6000, -1), End(1, 6000, -1));
    Tarvel::CCivilProfileView view(0, 200);
    view.AddSegment(wall.get());
    ASSERT_TRUE(view.ComputeElevationRange());
    std::unique_ptr<Tarvel::CCivilSubassembly> end(End(1, 6000, -1));
    // The points' elevations are relative to the attachment point, which sits on the design line
    // at 100, so that level is added. The page may reach further than the wall, hence the
    // inequalities below.
    const double top = 100 + end->GetPoints().GetAt(end->GetHighestPointIndex())->m_elevation;
    const double bottom = 100 + end->GetPoints().GetAt(end->GetLowestPointIndex())->m_elevation;
    EXPECT_GE(view.TopElevation(), top);
    EXPECT_LE(view.DatumElevation(), bottom);
}

TEST_F(CivilSegmentTest, CustomEndsOfUnequalIncrementsDrawNoPieces) {
    auto custom = [](int count) {
        auto* sub = new Tarvel::CCivilSubassemblyBarrier5();
        sub->AddDefaultParams();
        sub->GetLongParams().SetValue(L"LinkCount", count);
        for (int i = 0; i < count; ++i) {
            // X0, Y0, X1 and so on are added, since SetValue would refuse names not yet in the
            // list. They are increments from point to point: the outline swings half a metre to
            // and fro while rising one metre a step.
            sub->GetDoubleParams().Add(CString(L"X") + CString(std::to_wstring(i).c_str()), i % 2 == 0 ? 500 : -500);
            sub->GetDoubleParams().Add(CString(L"Y") + CString(std::to_wstring(i).c_str()), 1000);
        }
        sub->Rebuild();
        return sub;
    };
    auto wall = Wall(100, 180, custom(3), custom(4));
    EXPECT_FALSE(wall->CanInterpolate());
    const std::unique_ptr<Tarvel::CCivilSubassembly> three(custom(3)), four(custom(4));
    // Asked directly, the interpolation of 3 against 4 increments throws; the delete only matters
    // if it returns a section after all. The profile and plan drawings below must cope with the
    // same wall by leaving its pieces out, without letting an exception through.
    EXPECT_THROW(delete wall->Interpolate(100, *three, 180, *four, 140), std::invalid_argument);
    DrawProfile(*wall, 0, 200);
    EXPECT_TRUE(PolylineSpans(L"DTQ-LM").empty());
    Tarvel::CCivilPlanView plan(m_road, 0, 200);
    plan.AddSegment(wall.get());
    EXPECT_NO_THROW(plan.Draw());
    EXPECT_TRUE(PolylineSpans(L"DTQ-LM").empty());
}

} // namespace
