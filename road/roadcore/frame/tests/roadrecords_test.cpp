// The shared road records: stake comparisons by the drawing's decimals, the
// system-variable guard, unit conversion and the records' defaults.
#include "frame_test.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/roadrecords.h"

#include "drafting/cadvar.h"

#include <algorithm>
#include <cwchar>

namespace {

class RoadRecordsTest : public frametest::BlankDrawingTest {};

TEST_F(RoadRecordsTest, StakesCompareWithinTheDrawingsRoundingStep) {
    using ZDM::StakeAndDist;
    struct Case {
        double a, b;
        bool equal, less, greater;
    } cases[] = {
        {100.0004, 100.0000, true, false, false},
        {100.002, 100.000, false, false, true},
        {99.998, 100.000, false, true, false},
        {500000.0001, 500000.0, true, false, false},
    };
    for (const Case& c : cases) {
        const StakeAndDist a(c.a, 1.0), b(c.b, 99.0); // distances never count
        EXPECT_EQ(a == b, c.equal) << c.a << " " << c.b;
        EXPECT_EQ(a < b, c.less) << c.a << " " << c.b;
        EXPECT_EQ(b < a, c.greater) << c.a << " " << c.b;
    }
    // With one decimal stored, 100.04 and 100.0 are one stake.
    ASSERT_TRUE(DL::SetDimPrec(1));
    EXPECT_TRUE(StakeAndDist(100.04, 0) == StakeAndDist(100.0, 0));
    EXPECT_FALSE(StakeAndDist(100.0, 0) < StakeAndDist(100.04, 0));

    std::vector<StakeAndDist> sorted = {{30, 0}, {10, 0}, {20, 0}};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.front().stake, 10);
    EXPECT_EQ(sorted.back().stake, 30);
}

TEST_F(RoadRecordsTest, GulliesAndWatershedsAreDifferentKinds) {
    ZDM::GullyOrShed gully, shed;
    gully.stake = shed.stake = 120.0;
    gully.second = 3.0;
    shed.second = 3.00005;
    shed.gully = false;
    EXPECT_FALSE(gully == shed);
    EXPECT_FALSE(gully < shed);
    EXPECT_FALSE(shed < gully);
    shed.gully = true;
    shed.fourth = 7;
    gully.fourth = 8;
    EXPECT_TRUE(gully == shed) << "the fourth value is not compared";
    shed.second = 3.0002;
    EXPECT_FALSE(gully == shed);
}

TEST_F(RoadRecordsTest, TheSystemVariableGuardRestoresOnlyWhatItChanged) {
    KV::SetCADVar(L"CMDECHO", 1);
    {
        CKvSysVar echo(L"CMDECHO", 0);
        EXPECT_TRUE(echo.Restores());
        EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 0);
    }
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    {
        CKvSysVar text(L"USERS1", L"inside");
        EXPECT_EQ(KV::GetCADStrVar(L"USERS1"), L"inside");
        CKvSysVar real(L"USERR1", 2.5);
        EXPECT_EQ(KV::GetCADDblVar(L"USERR1"), 2.5);
    }
    EXPECT_EQ(KV::GetCADStrVar(L"USERS1"), L"");
    EXPECT_EQ(KV::GetCADDblVar(L"USERR1"), 0.0);

    {
        CKvSysVar unknown(L"NO_SUCH_VARIABLE", 1);
        CKvSysVar empty(L"", 1);
        CKvSysVar wrongType(L"CMDECHO", 0.0);
        EXPECT_FALSE(unknown.Restores());
        EXPECT_FALSE(empty.Restores());
        EXPECT_FALSE(wrongType.Restores());
        EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
        KV::SetCADVar(L"CMDECHO", 0); // changed by someone else meanwhile
    }
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 0) << "nothing written back";
}

TEST_F(RoadRecordsTest, UnitsConvertByPowersOfTen) {
    const double v = 0.1 + 0.2;
    EXPECT_EQ(CalDrawPub::ConvertUnit(v, 2, 2, 3), v);
    EXPECT_EQ(CalDrawPub::ConvertUnit(2.5, 0, 3, 1), 2500.0);
    EXPECT_DOUBLE_EQ(CalDrawPub::ConvertUnit(3e6, 3, 0, 2), 3.0);
}

TEST_F(RoadRecordsTest, DefaultsAndCopies) {
    const DimPCCPointStyle pcc;
    EXPECT_EQ(pcc.distance, 10.0);
    EXPECT_EQ(pcc.spiralContent, 0);
    const DimStakeAndElevStyle elev;
    EXPECT_EQ(elev.position, 10);
    EXPECT_EQ(elev.distance, 5.0);
    const DimStakeDistStyle dist;
    EXPECT_EQ(dist.offset0, 40.0);
    EXPECT_TRUE(dist.left && dist.stakes && dist.towardsStart && dist.prefixOn && dist.arrows);
    EXPECT_EQ(dist.arrowLength, 2.0);

    PCCParamStyle table;
    table.name = L"标准";
    table.cells[29][29] = L"R";
    table.cells[0][3] = L"T1";
    table.Reset();
    EXPECT_EQ(table.cells[29][29], L"");
    EXPECT_EQ(table.cells[0][3], L"");
    EXPECT_EQ(table.name, L"标准");

    const KvStake stake(L"ABCDEFGHIJ", L"主线");
    EXPECT_EQ(std::wstring(stake.StakeCode), L"ABCDEFG") << "cut to the field, terminated";
    EXPECT_EQ(std::wstring(stake.RoadName), L"主线");
    const KvStake copy = stake;
    EXPECT_EQ(std::wmemcmp(copy.RoadName, stake.RoadName, 32), 0);

    RoadPub::RdGradeData grade;
    grade.name = L"主干路";
    grade.defaultSpeed = 60;
    grade.speeds.Add(60);
    grade.speeds.Add(50);
    RoadPub::RdGradeData other;
    other.speeds.Add(1);
    other = grade;
    ASSERT_EQ(other.speeds.GetSize(), 2);
    EXPECT_EQ(other.speeds[1], 50);
    EXPECT_EQ(other.name, L"主干路");

    Road road;
    RoadEnt edge{AcDbObjectId::kNull, 7.5};
    road.m_LRoadEnt.Add(edge);
    const Road copied(road);
    ASSERT_EQ(copied.m_LRoadEnt.GetSize(), 1);
    EXPECT_EQ(copied.m_LRoadEnt[0].dist, 7.5);
    EXPECT_EQ(copied.m_RRoadEnt.GetSize(), 0);
    Road replaced;
    replaced.m_RRoadEnt.Add(edge);
    replaced = road; // both sides replaced
    EXPECT_EQ(replaced.m_LRoadEnt.GetSize(), 1);
    EXPECT_EQ(replaced.m_RRoadEnt.GetSize(), 0);
    Road& same = replaced;
    replaced = same; // assignment to itself keeps the edges
    EXPECT_EQ(replaced.m_LRoadEnt.GetSize(), 1);

    ads_name from = {12, 34}, to = {0, 0};
    DL::copyEname(to, from);
    EXPECT_TRUE(ads_name_equal(to, from));
}

} // namespace
