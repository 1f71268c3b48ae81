// Design-road contours: straight contours where a level road's crossfall
// reaches each level, the first level and the major ones, the junction
// stretches taken out of the ranges, the contours broken at kerb arcs, a
// second road's contours kept and ESC keeping what was drawn.
#include "contourtest.h"
#include "plantest.h"

#include "planworks/contours/dgxcreator.h"

#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;

// Draws contours for a straight test road of 100 m and compares them by layer, distance from the
// centre line and reach along it. Each test writes the design files, lets Prepare load them into a
// creator, runs Create and reads the result back from the drawing with Contours. The junction test
// is the exception: it works on ranges alone, without files or drawing. Minor and major contours
// are told apart by these two layers.
constexpr const wchar_t* kMinor = L"设计道路_首曲线";
constexpr const wchar_t* kMajor = L"设计道路_计曲线";

class DgxCreatorTest : public plantest::PlanTest {
protected:
    // The axis runs along x, so y is the offset from the centre line and x is the stake.
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road-1");
        m_axis = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1");
    }
    // The design files must exist before this is called, since reading the sections is asserted.
    // The steps build on each other: road, paths, sections, then boards. A failed assertion leaves
    // only this helper, not the calling test.
    void Prepare(planworks::CCreateDGX& creator) {
        CString code;
        creator.m_road = m_axis;
        ASSERT_TRUE(creator.InitFromRoad(code));
        EXPECT_EQ(code, L"K1");
        creator.m_strBgs = L"T:\\Prj\\K1.bgs";
        creator.m_strHdm = L"T:\\Prj\\K1.hdm";
        ASSERT_TRUE(creator.ReadSectionFile());
        creator.SelectCarriageways();
        creator.m_dInterval = 0.1;
    }
    struct Contour {
        double y, from, to;
    };
    // The contours on the layer: their y (all vertices at one y, rounded to
    // mm) and x reach, sorted.
    std::vector<Contour> Contours(const wchar_t* layer) {
        std::vector<Contour> found;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                // The reach starts inverted so that the first vertex sets both ends.
                Contour c{0, 1e9, -1e9};
                for (unsigned i = 0; i < line.numVerts(); ++i) {
                    AcGePoint3d at;
                    line.getPointAt(i, at);
                    const double y = std::round((at.y - kN) * 1000) / 1000;
                    // Each vertex is compared with the one before it, so a contour that is not
                    // parallel to the axis fails here.
                    if (i > 0) {
                        EXPECT_DOUBLE_EQ(y, c.y) << "parallel to the centre line";
                    }
                    c.y = y;
                    c.from = std::min(c.from, at.x - kE);
                    c.to = std::max(c.to, at.x - kE);
                }
                found.push_back(c);
            },
            suitetest::EntityFilter().Layer(layer));
        // Contours at the same offset are ordered by where they start, which lets the tests
        // address the bands by index.
        std::sort(found.begin(), found.end(), [](const Contour& a, const Contour& b) {
            return a.y != b.y ? a.y < b.y : a.from < b.from;
        });
        return found;
    }
    static std::vector<double> Ys(const std::vector<Contour>& contours) {
        std::vector<double> ys;
        for (const Contour& c : contours)
            ys.push_back(c.y);
        return ys;
    }
    AcDbObjectId m_axis;
};

// The surface falls from 10.03 at the centre line to 9.89 at 7 m, so with an interval of 0.1 only
// 10.0 and 9.9 occur. They lie at 0.03 / 0.02 = 1.5 m and 0.13 / 0.02 = 6.5 m on each side. Five
// intervals make 0.5, and 10.0 is a multiple of that while 9.9 is not.
TEST_F(DgxCreatorTest, ALevelRoadWithCrossfallGetsStraightContoursWhereItReachesEachLevel) {
    contourtest::WriteDesignFiles({0, 100});
    planworks::CCreateDGX creator;
    Prepare(creator);
    ASSERT_TRUE(creator.Create());
    const auto minor = Contours(kMinor);
    const auto major = Contours(kMajor);
    EXPECT_EQ(Ys(minor), (std::vector<double>{-6.5, 6.5})) << "9.9";
    EXPECT_EQ(Ys(major), (std::vector<double>{-1.5, 1.5})) << "10.0, a multiple of five intervals";
    for (const auto& c : minor) {
        EXPECT_NEAR(c.from, 0, 0.06) << "from the band's first stake";
        EXPECT_NEAR(c.to, 100, 1e-6);
    }
    std::vector<std::wstring> labels;
    suitetest::ForEachEntity<AcDbText>(
        Db(), [&](const AcDbText& text) { labels.emplace_back(text.textStringConst()); },
        suitetest::EntityFilter().Layer(kMajor));
    EXPECT_EQ(labels, (std::vector<std::wstring>{L"10", L"10"})) << "trailing zeros dropped";
}

// Three sections make two bands, 0 to 50 and 50 to 100. The level 10.0 must land on the major
// layer in the second band as well as in the first.
TEST_F(DgxCreatorTest, AMajorLevelIsMajorInEveryBand) {
    contourtest::WriteDesignFiles({0, 50, 100});
    planworks::CCreateDGX creator;
    Prepare(creator);
    ASSERT_TRUE(creator.Create());
    const auto major = Contours(kMajor);
    ASSERT_EQ(Ys(major), (std::vector<double>{-1.5, -1.5, 1.5, 1.5})) << "10.0 in both bands of each side";
    EXPECT_NEAR(major[0].to, 50, 1e-6);
    EXPECT_NEAR(major[1].to, 100, 1e-6);
    EXPECT_EQ(Ys(Contours(kMinor)), (std::vector<double>{-6.5, -6.5, 6.5, 6.5}));
}

TEST_F(DgxCreatorTest, AJunctionSplitsARangeRemovesOneItCoversAndLeavesOneItTouches) {
    const struct {
        double centre, before, after;
        std::vector<std::pair<double, double>> ranges;
    } rows[] = {
        {50, 10, 10, {{0, 40}, {60, 100}}},
        {50, 60, 60, {}},
        {110, 10, 5, {{0, 100}}},
        {-5, 5, 20, {{15, 100}}},
    };
    for (const auto& row : rows) {
        planworks::CCreateDGX creator;
        creator.m_ranges.Add(planworks::ZHUnit{0, 100});
        ZDM::JckData junction;
        junction.m_centerStake = row.centre;
        junction.m_frontDist = row.before;
        junction.m_backDist = row.after;
        creator.m_junctions.Add(junction);
        creator.ExcludeJunctions();
        std::vector<std::pair<double, double>> got;
        for (INT_PTR i = 0; i < creator.m_ranges.GetSize(); ++i)
            got.emplace_back(creator.m_ranges[i].m_start, creator.m_ranges[i].m_end);
        EXPECT_EQ(got, row.ranges) << row.centre;
    }
}

TEST_F(DgxCreatorTest, WithTheBreakOptionAContourCrossingTwoKerbArcsBecomesThree) {
    contourtest::WriteDesignFiles({0, 100});
    // Two kerb arcs each crossing the right side's 9.9 contour (y -6.5) once.
    for (const double x : {30.0, 70.0}) {
        // A quarter circle from (x + 2, -8) to (x, -6). It meets y -6.5 once, at about x + 1.32,
        // so two arcs cut that contour into three pieces. Its top at -6 stays clear of the contour
        // at -1.5.
        auto* arc = new AcDbArc(P(x, -8), 2, 0, std::numbers::pi / 2);
        arc->setLayer(L"Road-1");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
    }
    planworks::CCreateDGX creator;
    Prepare(creator);
    creator.m_bBreak = true;
    ASSERT_TRUE(creator.Create());
    EXPECT_EQ(Ys(Contours(kMinor)), (std::vector<double>{-6.5, -6.5, -6.5, 6.5}));
    EXPECT_EQ(Ys(Contours(kMajor)), (std::vector<double>{-1.5, 1.5})) << "crossing none, whole";
}

TEST_F(DgxCreatorTest, ARunReplacesItsOwnRoadsContoursOnly) {
    contourtest::WriteDesignFiles({0, 100});
    // Another road's contour and an untagged one of an older drawing.
    AddLayer(kMinor);
    auto* other = new AcDbPolyline();
    other->addVertexAt(0, AcGePoint2d(kE, kN + 50));
    other->addVertexAt(1, AcGePoint2d(kE + 10, kN + 50));
    other->setLayer(kMinor);
    // The application name has to be registered before extended data under it can be attached.
    acdbRegApp(L"DGX_ROAD");
    modulekit::RbChain tag(acutBuildList(1001, L"DGX_ROAD", 1000, L"K2", 0));
    other->setXData(tag.get());
    AcDbObjectId otherId;
    ASSERT_EQ(DL::postToDatabase(other, true, otherId), Acad::eOk);
    auto* older = new AcDbPolyline();
    older->addVertexAt(0, AcGePoint2d(kE, kN + 60));
    older->addVertexAt(1, AcGePoint2d(kE + 10, kN + 60));
    older->setLayer(kMinor);
    AcDbObjectId olderId;
    ASSERT_EQ(DL::postToDatabase(older, true, olderId), Acad::eOk);
    {
        // Reads the tag back first, so that the test cannot pass with an untagged contour in place
        // of the other road's.
        AcDbObjectPointer<AcDbEntity> check(otherId, AcDb::kForRead);
        ASSERT_EQ(check.openStatus(), Acad::eOk);
        modulekit::RbChain data(check->xData(L"DGX_ROAD"));
        ASSERT_TRUE(data) << "tagged";
    }
    // The second run has to remove what the first one drew; otherwise each offset of this road
    // would appear twice. The contours at 50 and 60 lie far outside the 7 m carriageway, so they
    // cannot be mistaken for its own.
    for (int run = 0; run < 2; ++run) {
        planworks::CCreateDGX creator;
        Prepare(creator);
        ASSERT_TRUE(creator.Create());
    }
    EXPECT_EQ(Ys(Contours(kMinor)), (std::vector<double>{-6.5, 6.5, 50, 60})) << "the first run's went";
    EXPECT_EQ(Ys(Contours(kMajor)), (std::vector<double>{-1.5, 1.5}));
}

TEST_F(DgxCreatorTest, EscKeepsWhatWasDrawnAndGivesFalse) {
    contourtest::WriteDesignFiles({0, 50, 100});
    planworks::CCreateDGX creator;
    Prepare(creator);
    // The scripted break comes after the first band, so the contours end at stake 50 and the band
    // from 50 to 100 is missing. What was drawn stays although Create returns false.
    Script(L"<break:1>");
    EXPECT_FALSE(creator.Create());
    const auto minor = Contours(kMinor);
    ASSERT_EQ(Ys(minor), (std::vector<double>{-6.5, 6.5})) << "the first pair of sections only";
    EXPECT_NEAR(minor.front().to, 50, 1e-6);
}

TEST_F(DgxCreatorTest, AContourIntervalOfZeroIsRefused) {
    contourtest::WriteDesignFiles({0, 100});
    planworks::CCreateDGX creator;
    Prepare(creator);
    // Set after Prepare, which puts in a valid interval of 0.1. The rest of the input is complete,
    // so the zero alone causes the refusal, and nothing may be drawn.
    creator.m_dInterval = 0;
    EXPECT_FALSE(creator.Create());
    EXPECT_TRUE(Contours(kMinor).empty());
}

} // namespace
