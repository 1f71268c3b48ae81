// One intersection (its centre, arms, edges and corner regions) and the
// driver that finds the intersections of centre lines.
#include "kerbfixture.h"

#include "crosswatch.h"
#include "roadcore/kerbs/crossone.h"
#include "roadcore/kerbs/crossproc.h"

#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ge/planegeom.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace kerbtest;

// The steps and state an intersection keeps to itself.
class OneProbe : public JckPub::CCrossOneProc {
public:
    using CCrossOneProc::m_axes;
    using CCrossOneProc::m_djbj;
    using CCrossOneProc::m_djbjdef;
    using CCrossOneProc::m_hxdef;
    using CCrossOneProc::m_rightSpeedModulus;
    using CCrossOneProc::m_rxddef;
    using CCrossOneProc::SortAxis;
};

double Deg(double radians) {
    return radians * 180 / ge::kPi;
}

class JunctionTest : public KerbTest {
protected:
    // A road along the centre line with "ROAD" edges at half its width on
    // either side, each edge over the same stretch as the centre line.
    AcDbObjectId Road(const AcGePoint3d& a, const AcGePoint3d& b, double halfWidth) {
        // along is the unit direction from a to b, and side is its left-hand perpendicular
        // stretched to halfWidth. From (-100, 0) to (100, 0) with 7.5, along is (1, 0) and side is
        // (0, 7.5), so the edges lie at y = 7.5 and y = -7.5.
        const AcGeVector3d along = (b - a).normal();
        const AcGeVector3d side = AcGeVector3d(-along.y, along.x, 0) * halfWidth;
        Line(a + side, b + side, L"ROAD");
        Line(a - side, b - side, L"ROAD");
        return AxisLine(a, b);
    }
    // Clears the drawing for the next row of a table.
    static void EraseAllEntities() {
        // The ids are gathered first and erased in a second pass, so that acdbEntNext never has to
        // step on from an entity that is already erased.
        std::vector<AcDbObjectId> ids;
        ads_name at, next;
        for (int rc = acdbEntNext(nullptr, at); rc == RTNORM;
             rc = acdbEntNext(at, next), ads_name_set(next, at)) {
            AcDbObjectId id;
            if (acdbGetObjectId(id, at) == Acad::eOk) ids.push_back(id);
        }
        for (AcDbObjectId id : ids) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
    }
    static JckPub::CCrossOneProc Crossing(AcDbObjectId one, AcDbObjectId two) {
        JckPub::AxisIdsArray axes;
        JckPub::CAxisIds a, b;
        a.m_ids.append(one);
        b.m_ids.append(two);
        axes.Add(a);
        axes.Add(b);
        JckPub::CCrossOneProc crossing;
        crossing.SetAxisIds(axes);
        return crossing;
    }
    static JckPub::BData Row(const wchar_t* a, const wchar_t* b, const wchar_t* r) {
        JckPub::BData row;
        row.m_key1 = a;
        row.m_key2 = b;
        row.m_radius = r;
        return row;
    }
};

TEST_F(JunctionTest, ACrossingHasFourArmsAndFourCornersATJunctionThreeAndTwo) {
    // The second road of the T-junction starts on the first one, so there is no arm at 270. Its
    // three arms form two corners, 0 with 90 and 90 with 180; the arms at 180 and 0 belong to the
    // same road and form none.
    const struct {
        const char* what;
        double northFrom; // where the second road starts
        std::vector<double> arms;
        int regions;
    } rows[] = {
        {"crossing", -100, {0, 90, 180, 270}, 4},
        {"T-junction", 0, {0, 90, 180}, 2},
    };
    for (const auto& row : rows) {
        const AcDbObjectId ew = Road(P(-100, 0), P(100, 0), 7.5);
        const AcDbObjectId ns = Road(P(0, row.northFrom), P(0, 100), 10);
        OneProbe crossing;
        // Crossing returns the base type, so the cast selects the base assignment. The probe has
        // no data of its own, so nothing of it is left unset.
        static_cast<JckPub::CCrossOneProc&>(crossing) = Crossing(ew, ns);
        JckPub::CrossRegionArray regions;
        ASSERT_TRUE(crossing.CrossProc(regions)) << row.what;
        ASSERT_EQ(crossing.m_axes.GetSize(), static_cast<INT_PTR>(row.arms.size())) << row.what;
        for (INT_PTR i = 0; i < crossing.m_axes.GetSize(); ++i) {
            const JckPub::RegionAxis& arm = crossing.m_axes[i];
            const AcGeVector3d out = arm.m_armPt - arm.m_centerPt;
            EXPECT_NEAR(Deg(ge::angleOf(out.x, out.y)), row.arms[i], 1e-9) << row.what << " arm " << i;
            // m_angle runs from the arm towards the centre, opposite to out. The east arm, at 0
            // outward, holds 180 degrees, and adding half a turn gives 360, which normalizeAngle
            // brings back to 0.
            EXPECT_NEAR(Deg(ge::normalizeAngle(arm.m_angle + ge::kPi)), row.arms[i], 1e-9) << "points inward";
            EXPECT_EQ(arm.m_road.m_LRoadEnt.GetSize(), 1) << row.what << " arm " << i;
            EXPECT_EQ(arm.m_road.m_RRoadEnt.GetSize(), 1) << row.what << " arm " << i;
        }
        ASSERT_EQ(regions.GetSize(), row.regions) << row.what;
        for (INT_PTR i = 0; i < regions.GetSize(); ++i) {
            // Each corner's arms moved out past the crossing of its outermost
            // edges (12.5 from the centre), onto different roads.
            const JckPub::CCrossRegionProc& region = regions[i];
            // Edges at 7.5 and 10 from their centre lines cross at sqrt(7.5 * 7.5 + 10 * 10) =
            // 12.5. The arms are expected one unit beyond that, at the same distance on both
            // roads.
            EXPECT_NEAR(region.m_axis1.m_armPt.distanceTo(P(0, 0)), 13.5, kPointTol) << row.what;
            EXPECT_NEAR(region.m_axis2.m_armPt.distanceTo(P(0, 0)), 13.5, kPointTol) << row.what;
            EXPECT_NE(region.m_axis1.m_axisIds.m_ids[0], region.m_axis2.m_axisIds.m_ids[0]) << row.what;
            EXPECT_TRUE(region.m_bSimpleRoad);
        }
        for (AcDbObjectId id : {ew, ns})
            EXPECT_FALSE(Gone(id));
        // The rows draw at the same place. Edges left over from the crossing would coincide with
        // those of the T-junction and could be counted to its arms.
        EraseAllEntities();
    }
}

TEST_F(JunctionTest, CentreLinesThatDoNotMeetOrGiveNoEdgesMakeNoCorner) {
    // Apart: no centre, the list untouched.
    const AcDbObjectId a = Road(P(-100, 0), P(100, 0), 7.5);
    const AcDbObjectId b = Road(P(200, -100), P(200, 100), 7.5);
    JckPub::CCrossOneProc apart = Crossing(a, b);
    JckPub::CrossRegionArray regions;
    JckPub::CCrossRegionProc kept;
    regions.Add(kept);
    EXPECT_FALSE(apart.CrossProc(regions));
    EXPECT_EQ(regions.GetSize(), 1);
    // A centre line without edges: arms but no corner.
    const AcDbObjectId bare = AxisLine(P(50, -100), P(50, 100));
    JckPub::CCrossOneProc noEdges = Crossing(a, bare);
    EXPECT_TRUE(noEdges.CrossProc(regions));
    // The list still held the region added at the start, so zero shows that a successful run
    // replaces the contents even when it finds no corner.
    EXPECT_EQ(regions.GetSize(), 0);
}

TEST_F(JunctionTest, ArmsWithinAMillionthOfARadianAreOneArmAcrossZeroToo) {
    // The gaps are 5e-7, 2e-7 and 2e-6 radians. In the second row plain subtraction gives almost a
    // full turn, so the two arms merge only if the comparison wraps at zero.
    const struct {
        double angles[3];
        int kept;
    } rows[] = {
        {{1.0, 1.0 + 5e-7, 3.0}, 2},
        {{1e-7, ge::kTwoPi - 1e-7, 3.0}, 2}, // either side of zero
        {{1.0, 1.0 + 2e-6, 3.0}, 3},
    };
    for (const auto& row : rows) {
        OneProbe crossing;
        for (double angle : row.angles) {
            JckPub::RegionAxis arm;
            arm.m_centerPt = P(0, 0);
            arm.m_angle = angle;
            // m_angle points at the centre, so the arm's end lies the opposite way, here 5 units
            // out; hence the minus signs.
            arm.m_armPt = P(-5 * std::cos(angle), -5 * std::sin(angle));
            crossing.m_axes.Add(arm);
        }
        EXPECT_TRUE(crossing.SortAxis());
        EXPECT_EQ(crossing.m_axes.GetSize(), row.kept) << row.angles[1];
    }
}

TEST_F(JunctionTest, TheCornerSettingsComeFromTheLispVariablesOfTheRightType) {
    // The variables carry over from row to row, so the order matters: the second row sets only
    // djbj and relies on the nils of the first, and the fourth overwrites every value of the third
    // with one of the wrong type.
    const struct {
        const wchar_t* setq;
        double djbj;
        const wchar_t* radiusMode;
        bool sidewalkCut, redLineCut;
    } rows[] = {
        {L"(setq djbj nil djbjdef nil rxddef nil hxdef nil)", 15.0, L"cs", false, true},
        {L"(setq djbj 12)", 15.0, L"cs", false, true}, // an integer is no radius
        {L"(setq djbj 12.0 djbjdef \"lk\" rxddef \"rxdqj\" hxdef \"hxdj\")", 12.0, L"lk", true, false},
        {L"(setq djbj \"12.0\" djbjdef 1 rxddef 2 hxdef 3)", 15.0, L"cs", false, true},
    };
    for (const auto& row : rows) {
        // The variables have to be set before the probe is built, since its members are checked
        // straight after construction.
        Eval(row.setq);
        const AcDbObjectId ew = Road(P(-100, 0), P(100, 0), 7.5);
        const AcDbObjectId ns = Road(P(0, -100), P(0, 100), 7.5);
        OneProbe crossing;
        EXPECT_EQ(crossing.m_djbj, row.djbj);
        EXPECT_EQ(crossing.m_djbjdef, CString(row.radiusMode));
        EXPECT_NEAR(crossing.m_rightSpeedModulus, 0.7, 0);
        static_cast<JckPub::CCrossOneProc&>(crossing) = Crossing(ew, ns);
        JckPub::CrossRegionArray regions;
        ASSERT_TRUE(crossing.CrossProc(regions));
        ASSERT_EQ(regions.GetSize(), 4);
        for (INT_PTR i = 0; i < regions.GetSize(); ++i) {
            // SetLkbCsb is not called here, so the lookup has no rows to match and the corner
            // falls back to djbj in either mode.
            EXPECT_EQ(regions[i].m_radius, row.djbj) << "empty tables";
            EXPECT_EQ(regions[i].m_bSidewalkCut, row.sidewalkCut);
            EXPECT_EQ(regions[i].m_bRedLineCut, row.redLineCut);
        }
        EraseAllEntities();
    }
    Eval(L"(setq djbj nil djbjdef nil rxddef nil hxdef nil)");
}

TEST_F(JunctionTest, TheRadiusIsLookedUpByWidthsEitherWayOrByTheFirstArmsSpeed) {
    JckPub::BDataArray widths, speeds;
    // The width row fits the two roads drawn below, 2 * 7.5 = 15 and 2 * 10 = 20 wide. The 20 row
    // among the speeds is there to be passed over, being smaller than 28.
    JckPub::BData rowsIn[] = {Row(L"15", L"20", L"12"), Row(L"20", L"", L"10"), Row(L"30", L"", L"18")};
    widths.Add(rowsIn[0]);
    speeds.Add(rowsIn[1]);
    speeds.Add(rowsIn[2]);
    const struct {
        const wchar_t* mode;
        double expected[2]; // corners whose first arm is on the east-west road, on the other
    } rows[] = {
        {L"lk", {12, 12}}, {L"cs", {18, 14}}, // 40 × 0.7 = 28 takes the 30 row; no speed: "djbj"
    };
    for (const auto& row : rows) {
        // 14 occurs in neither table and is not the default of 15, so a corner with this radius
        // shows that it came from djbj.
        Eval(L"(setq djbj 14.0 djbjdef \"" + std::wstring(row.mode) + L"\")");
        const AcDbObjectId ew = Road(P(-100, 0), P(100, 0), 7.5);
        const AcDbObjectId ns = Road(P(0, -100), P(0, 100), 10);
        ASSERT_TRUE(OxData(ew).SetxData(L"VORLZYXX", 1040, 40.0));
        JckPub::CCrossOneProc crossing = Crossing(ew, ns);
        crossing.SetLkbCsb(widths, speeds);
        JckPub::CrossRegionArray regions;
        ASSERT_TRUE(crossing.CrossProc(regions));
        ASSERT_EQ(regions.GetSize(), 4);
        for (INT_PTR i = 0; i < regions.GetSize(); ++i) {
            // In speed mode the radius depends on which road the corner's first arm lies on. In
            // width mode both expected entries are 12, because the row matches in either order.
            const bool first = regions[i].m_axis1.m_axisIds.m_ids[0] == ew;
            EXPECT_EQ(regions[i].m_radius, row.expected[first ? 0 : 1]) << row.mode << " corner " << i;
        }
        EraseAllEntities();
    }
    Eval(L"(setq djbj nil djbjdef nil)");
}

// The driver: which pairs of centre lines it hands over, in which order.
std::vector<std::pair<AcDbObjectId, AcDbObjectId>> g_seen;

// Stores the first id of axis 0 and then of axis 1, so the expected lists check which line leads a
// pair as well as the order of the pairs.
void Watch(const JckPub::CCrossOneProc& crossing) {
    const JckPub::AxisIdsArray& axes = crossing.AxisIds();
    g_seen.emplace_back(axes[0].m_ids[0], axes[1].m_ids[0]);
}

class JunctionDriverTest : public JunctionTest {
protected:
    void SetUp() override {
        JunctionTest::SetUp();
        g_seen.clear();
        m_before = roadkerbs::SetCrossingWatch(Watch);
    }
    void TearDown() override {
        roadkerbs::SetCrossingWatch(m_before);
        JunctionTest::TearDown();
    }
    using Pairs = std::vector<std::pair<AcDbObjectId, AcDbObjectId>>;

private:
    roadkerbs::CrossingWatch m_before = nullptr;
};

TEST_F(JunctionDriverTest, SelectedLinesAreTakenPairByPairLaterFirstJoinedOnesLeftOut) {
    const AcDbObjectId l0 = Road(P(-100, 0), P(100, 0), 7.5);
    const AcDbObjectId l1 = Road(P(0, -100), P(0, 100), 7.5);
    const AcDbObjectId l2 = Road(P(-80, -80), P(80, 80), 7.5);
    const AcDbObjectId l3 = AxisLine(P(100, 0), P(200, 0)); // continues l0
    JckPub::CCrossProc::LWCrossProc(Ids({l0, l1, l2}));
    // All three lines pass through the origin, so every pair crosses. The last one selected leads
    // first and is paired backwards: l2 with l1 and l0, then l1 with l0.
    EXPECT_EQ(g_seen, (Pairs{{l2, l1}, {l2, l0}, {l1, l0}}));
    g_seen.clear();
    JckPub::CCrossProc::LWCrossProc(Ids({l0, l3}));
    EXPECT_TRUE(g_seen.empty()) << "a line continuing another is no crossing";
    Printed();
    JckPub::CCrossProc::LWCrossProc(Ids({l0}));
    EXPECT_NE(Printed().find(L"选择交叉中心线需大于两条!"), std::wstring::npos);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_EQ(acdbTransactionManager->numActiveTransactions(), 0);
}

TEST_F(JunctionDriverTest, ConvertedLinesMeetTheOtherCentreLinesButNotEachOther) {
    const AcDbObjectId existing = Road(P(-100, 0), P(100, 0), 7.5);
    // c0 and c1 cross at (-20, -20), a crossing that the expected pairs leave out.
    const AcDbObjectId c0 = Road(P(-20, -100), P(-20, 100), 7.5);
    const AcDbObjectId c1 = Road(P(-90, -90), P(90, 90), 7.5); // crosses c0 and the existing line
    const AcDbObjectId alone = AxisLine(P(300, 300), P(400, 300));
    JckPub::CCrossProc proc;
    proc.XZDLCrossProc(Ids({c0, c1, alone}));
    EXPECT_EQ(g_seen, (Pairs{{c0, existing}, {c1, existing}}));
    EXPECT_EQ(acdbTransactionManager->numActiveTransactions(), 0) << "no transaction left open";

    // One line against all it crosses; a line crossing nothing changes nothing.
    g_seen.clear();
    JckPub::CCrossProc one;
    EXPECT_FALSE(one.SetCrossId(AcDbObjectId()));
    ASSERT_TRUE(one.SetCrossId(c1));
    EXPECT_TRUE(one.CrossProc());
    // Here c1 meets two lines, the existing one at (0, 0) and c0 at (-20, -20): this route does
    // not leave out a line that was converted together with it.
    EXPECT_EQ(one.Crosses().GetSize(), 2);
    ASSERT_TRUE(one.SetCrossId(alone));
    EXPECT_FALSE(one.CrossProc());
    // The same object is used again, so zero shows that the two crossings found for c1 were
    // dropped.
    EXPECT_EQ(one.Crosses().GetSize(), 0);
}

} // namespace
