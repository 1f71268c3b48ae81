// How far the intersections of a road reach, from the kerb lines drawn
// around each crossing.
#include "frame_test.h"
#include "modelfixture.h"

#include "roadcore/sectiondata/crossrange.h"

#include "drafting/oxdata.h"
#include "testkit/sandbox.h"

#include <cmath>

namespace {

using namespace modeltest;

// Road `code` from (0, 0) to (200, 0), stakes 0 to 200; a crossing road on
// "axis" through (100, 0) running north.
class CrossRangeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        AddLayer(L"Road");
    }
    void Roads(const wchar_t* code) {
        Stake(AxisLine(P(0, 0), P(200, 0)), 0, 200, 1, code);
        AxisLine(P(100, -100), P(100, 100));
    }
    // One kerb line in each quadrant, its ends `before` and `after` the
    // crossing along the road and 8 to 20 away from it across.
    void Kerbs(double before, double after) {
        for (double side : {1.0, -1.0}) {
            Line(P(100 + after, side * 8), P(108, side * 20), L"Road");
            Line(P(100 - before, side * 8), P(95, side * 20), L"Road");
        }
    }
};

TEST_F(CrossRangeTest, ReachesAreTheOutermostKerbEndsPlusTheExtension) {
    Roads(L"K");
    Kerbs(12, 20);
    // The road's own edges are no kerbs.
    const AcDbObjectId own = Line(P(60, 3), P(140, 3), L"Road");
    ASSERT_TRUE(OxData(own).SetxData(L"RAVOV", 1000, L"x"));
    CRoadStake road(L"K", false);
    CParseCrossRange parser(L"K", &road);
    EXPECT_DOUBLE_EQ(parser.GetExtent(), 5) << "no settings file";
    CStakeRange along, across;
    ASSERT_TRUE(parser.ParseStake(100, along, across));
    EXPECT_NEAR(along.m_start, 17, 1e-6);
    EXPECT_NEAR(along.m_end, 25, 1e-6);
    EXPECT_NEAR(across.m_start, 25, 1e-6);
    EXPECT_NEAR(across.m_end, 25, 1e-6);

    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    junctions.Add(ZDM::JckData());
    ASSERT_TRUE(parser.ParseAll(junctions, ZDM::eDeduction));
    ASSERT_EQ(junctions.GetSize(), 1);
    EXPECT_DOUBLE_EQ(junctions[0].m_centerStake, 100);
    EXPECT_NEAR(junctions[0].m_frontDist, 17, 1e-6);
    EXPECT_NEAR(junctions[0].m_backDist, 25, 1e-6);
    EXPECT_DOUBLE_EQ(junctions[0].m_sampleStep, 4);
    EXPECT_EQ(junctions[0].m_mode, ZDM::eDeduction);
}

TEST_F(CrossRangeTest, KerbsBeyondTheSearchGiveFiftyAndFalse) {
    Roads(L"K");
    // Short kerbs square to each diagonal, 140 from the crossing.
    for (double sx : {1.0, -1.0})
        for (double sy : {1.0, -1.0}) {
            const AcGeVector3d u = AcGeVector3d(sx, sy, 0).normal(), v(-u.y, u.x, 0);
            const AcGePoint3d c = P(100, 0) + u * 140;
            Line(c - v * 5, c + v * 5, L"Road");
        }
    CRoadStake road(L"K", false);
    CParseCrossRange parser(L"K", &road);
    CStakeRange along, across;
    EXPECT_FALSE(parser.ParseStake(100, along, across));
    EXPECT_DOUBLE_EQ(along.m_start, 50);
    EXPECT_DOUBLE_EQ(along.m_end, 50);
    // A failed stake still gets its record.
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    ASSERT_TRUE(parser.ParseAll(junctions, ZDM::eSampling));
    ASSERT_EQ(junctions.GetSize(), 1);
    EXPECT_DOUBLE_EQ(junctions[0].m_frontDist, 50);
}

TEST_F(CrossRangeTest, AStakeCodeWithWildcardsReachesNoOtherRoad) {
    // Unescaped, the pattern "DOZI_K#" would also match the crossing road's
    // record "DOZI_K1" and leave the crossing without a centre line.
    Stake(AxisLine(P(0, 0), P(200, 0)), 0, 200, 1, L"K#");
    Stake(AxisLine(P(100, -100), P(100, 100)), 0, 200, 1, L"K1");
    Kerbs(12, 20);
    CRoadStake road(L"K#", false);
    ASSERT_TRUE(road.InitStatus());
    CParseCrossRange parser(L"K#", &road);
    CStakeRange along, across;
    EXPECT_TRUE(parser.ParseStake(100, along, across));
    EXPECT_NEAR(along.m_end, 25, 1e-6);
}

TEST_F(CrossRangeTest, ARoadWithoutIntersectionsGivesNoRecords) {
    Stake(AxisLine(P(0, 0), P(200, 0)), 0, 200, 1, L"K");
    CRoadStake road(L"K", false);
    CParseCrossRange parser(L"K", &road);
    CArray<ZDM::JckData, const ZDM::JckData&> junctions;
    junctions.Add(ZDM::JckData());
    EXPECT_TRUE(parser.ParseAll(junctions, ZDM::eSampling));
    EXPECT_EQ(junctions.GetSize(), 0);
}

class CrossRangeSettingsTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
};

TEST_F(CrossRangeSettingsTest, TheExtensionComesFromTheSettingsFile) {
    struct Row {
        const wchar_t* text;
        double extent;
    } rows[] = {
        {L"[横断提取]\r\n交叉口外推距离=8.5\r\n", 8.5},
        {L"[横断提取]\r\n其他=1\r\n", 5},
    };
    for (const Row& row : rows) {
        suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", row.text);
        CParseCrossRange parser(L"K", nullptr);
        EXPECT_DOUBLE_EQ(parser.GetExtent(), row.extent);
    }
}

} // namespace
