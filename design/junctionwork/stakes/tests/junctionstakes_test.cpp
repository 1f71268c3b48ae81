// Junction stakes on small staked ridge lines at survey coordinates: the
// stake at a point of a line, an arc and two pieces, chain orientation, a
// gap in the chain, the road found at a point and the centre check.
#include "junctionwork/stakes/junctionstakes.h"

#include "junctionwork/model/controlpoint.h"

#include "junctiontest.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "roadcore/curvepub/sptidept.h"

#include "base/format.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Points in the tests are offsets from the shared origin kX0, kY0. The expected numbers stay small
// while the geometry runs at survey coordinates, so rounding at large ordinates is part of what
// the tolerances have to allow for.
AcGePoint3d At(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

class JunctionStakesTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    // The base fixture is set up before the layers are made. Add and Boundary assign layers by
    // name and expect eOk, so the layers have to exist before a test body runs.
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"RROAD", L"PP-DL-JCKBJ", L"PP-DL-JCKKZD"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    // Takes a heap-allocated entity that is not yet in a database. Append leaves it open, so the
    // layer can still be set, and close ends the use of the pointer. Callers keep the id and
    // reopen through it.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer = L"RROAD") {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // The junction stake record: 1010 (start, end), and 1070 when given.
    static void Stake(AcDbObjectId id, const wchar_t* code, double start, double end, int direction = -1) {
        // The application name carries the stake code, for example JCKZH_J1. It has to be
        // registered before setXData, which refuses extended data under an unregistered name.
        const std::wstring app = std::wstring(L"JCKZH_") + code;
        acdbRegApp(app.c_str());
        // Group 1010 holds a 3D point, so the start and end stakes travel as its x and y, and z
        // stays 0.
        ads_point range = {start, end, 0};
        // A negative direction leaves group 1070 out altogether. Such a record gives only the
        // stake range, and the growth direction has to come from the neighbouring pieces.
        resbuf* data = direction < 0 ? acutBuildList(1001, app.c_str(), 1000, L"路", 1010, range, 0)
                                     : acutBuildList(1001, app.c_str(), 1000, L"路", 1010, range, 1070,
                                                     static_cast<short>(direction), 0);
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(entity->setXData(data), Acad::eOk);
        entity->close();
        // The entity keeps its own copy of the extended data, so the list still belongs to this
        // function and is released here.
        acutRelRb(data);
    }
    // Without a direction argument the record has no 1070 group, as in the tests where several
    // pieces form a chain.
    static AcDbObjectId Line(AcGePoint3d a, AcGePoint3d b, const wchar_t* code, double s0, double s1,
                             int direction = -1) {
        const AcDbObjectId id = Add(new AcDbLine(a, b));
        Stake(id, code, s0, s1, direction);
        return id;
    }
    // The rectangle runs from (-100, -100) to (200, 100), which encloses the roads of the tests
    // that use it: x from 0 to 100 and y from -50 to 50. A call adds a new entity, so a test that
    // erases everything must call it again.
    AcDbObjectId Boundary() {
        auto* pline = new AcDbPolyline();
        const double corners[4][2] = {{-100, -100}, {200, -100}, {200, 100}, {-100, 100}};
        for (unsigned i = 0; i < 4; ++i)
            pline->addVertexAt(i, AcGePoint2d(kX0 + corners[i][0], kY0 + corners[i][1]));
        pline->setClosed(true);
        return Add(pline, L"PP-DL-JCKBJ");
    }
    static double StakeAt(AcDbObjectId piece, AcGePoint3d point) {
        // The expected stakes are never negative, so a value left at -1 by a failed lookup also
        // fails the caller's comparison.
        double stake = -1;
        EXPECT_TRUE(junctionwork::GetStakeAtPoint(piece, point, stake, true));
        return stake;
    }
    // Counts transcript lines, not occurrences, so a line with the text twice adds one. The
    // transcript builds up during a test, and a test with several rows must compare the count
    // before and after a step.
    static int Shown(const wchar_t* text) {
        int n = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) ++n;
        return n;
    }
};

// A lone piece has no neighbour to show which way its stakes grow, so the 1070 value decides. At
// (30, 0), stakes counted from the west end give 1000 + 30, and from the east end 1000 + 70. The
// direction in which the line was drawn makes no difference.
TEST_F(JunctionStakesTest, StakeOnASinglePiece) {
    const struct {
        double x0, x1;
        int direction;
        double stake; // at (30, 0)
    } rows[] = {
        {0, 100, 1, 1030},  // east, stakes growing east
        {0, 100, 0, 1070},  // east, stakes growing west: the start is (100, 0)
        {100, 0, 0, 1070},  // drawn westward, stakes growing west: kept
        {100, 0, 1, 1030},  // drawn westward, stakes growing east
    };
    for (const auto& row : rows) {
        const AcDbObjectId id = Line(At(row.x0, 0), At(row.x1, 0), L"J1", 1000, 1100, row.direction);
        EXPECT_NEAR(StakeAt(id, At(30, 0)), row.stake, 1e-9) << row.x0 << " " << row.direction;
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        // The piece is erased before the next row, which uses the code J1 again. Otherwise two J1
        // pieces would lie on top of each other.
        e->erase();
        e->close();
    }
}

TEST_F(JunctionStakesTest, StakeOnAnArcByItsChord) {
    // A quarter circle of radius 20 is 10π long, about 31.416, which is exactly the length of the
    // stake range given to it. The stake therefore advances by one per unit of arc length.
    auto* arc = new AcDbArc(At(0, 0), 20, 0, std::numbers::pi / 2);
    const AcDbObjectId id = Add(arc);
    Stake(id, L"J1", 500, 500 + 10 * std::numbers::pi, 1);
    // At 60 degrees the chord from the start is 2 * 20 * sin(30°) = 20. The arc length is then 2 *
    // 20 * asin(20 / 40) = 20.944, so the stake is 520.944 and not the 520 that the bare chord
    // would give.
    const double a = std::numbers::pi / 3; // chord 20 from the start
    EXPECT_NEAR(StakeAt(id, At(20 * std::cos(a), 20 * std::sin(a))), 500 + 2 * 20 * std::asin(0.5), 1e-6);
    EXPECT_NEAR(2 * 20 * std::asin(0.5), 20.944, 0.0005);
}

TEST_F(JunctionStakesTest, TwoPiecesTakeTheirStakeDirectionFromTheirRanges) {
    // Stakes grow eastward: (0,50) then (50,120).
    const AcDbObjectId a = Line(At(0, 0), At(50, 0), L"J1", 0, 50);
    // Neither piece has a direction value. The shared point (50, 0) is the end of the first range
    // and the start of the second, which fixes the growth as eastward: 50 + 30 = 80 at x = 80.
    const AcDbObjectId b = Line(At(50, 0), At(120, 0), L"J1", 50, 120);
    EXPECT_NEAR(StakeAt(a, At(20, 0)), 20, 1e-9);
    EXPECT_NEAR(StakeAt(b, At(80, 0)), 80, 1e-9);
    // Growing westward: the eastern piece carries (0,50).
    const AcDbObjectId c = Line(At(0, 10), At(70, 10), L"J2", 50, 120);
    // Stake 0 is at (120, 10) and stake 50 at the shared point (70, 10). At x = 30 the western
    // piece is 40 past that point, giving 90. At x = 100 the eastern piece is 20 from its start.
    const AcDbObjectId d = Line(At(70, 10), At(120, 10), L"J2", 0, 50);
    EXPECT_NEAR(StakeAt(c, At(30, 10)), 50 + 40, 1e-9);
    EXPECT_NEAR(StakeAt(d, At(100, 10)), 20, 1e-9);

    CArray<SptIdEpt, SptIdEpt&> chain;
    // The chain is handed over from west to east, against its stakes. Orienting it must reverse
    // both the order of the pieces and the two ends within them, so the first entry becomes the
    // eastern piece starting at (120, 10).
    SptIdEpt first(At(0, 10), c, At(70, 10)), second(At(70, 10), d, At(120, 10));
    chain.Add(first);
    chain.Add(second);
    ASSERT_TRUE(junctionwork::OrientStakeChain(chain, true, true));
    EXPECT_EQ(chain[0].id, d);
    EXPECT_TRUE(chain[0].spt.isEqualTo(At(120, 10)));
    EXPECT_TRUE(chain[1].ept.isEqualTo(At(0, 10)));
}

TEST_F(JunctionStakesTest, AGapBreaksTheChain) {
    // The second piece starts 0.002 after the first one ends. The stake ranges still join at 50,
    // so it is the geometric gap alone that makes the sort fail.
    const AcDbObjectId ids[] = {Line(At(0, 0), At(50, 0), L"J1", 0, 50),
                                Line(At(50.002, 0), At(100, 0), L"J1", 50, 100),
                                Line(At(100, 0), At(150, 0), L"J1", 100, 150)};
    ads_name set;
    // Two null arguments create an empty selection set. The later calls pass the same set as
    // source and result, which adds to it in place. Sets are a limited resource of the host and
    // have to be freed.
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
    for (const AcDbObjectId& id : ids) {
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        acedSSAdd(name, set, set);
    }
    CArray<SptIdEpt, SptIdEpt&> chain;
    EXPECT_FALSE(junctionwork::SortSptEntEptArr(set, chain, true, true));
    acedSSFree(set);
    // Joined, the same pieces make one chain in stake order.
    ads_name joined;
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, joined), RTNORM);
    // The middle piece is added last, so the insertion order differs from the stake order. The
    // chain must come out as elements 0, 2, 1 of this array.
    const AcDbObjectId whole[] = {Line(At(0, 20), At(50, 20), L"J2", 0, 50),
                                  Line(At(100, 20), At(150, 20), L"J2", 100, 150),
                                  Line(At(50, 20), At(100, 20), L"J2", 50, 100)};
    for (const AcDbObjectId& id : whole) {
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        acedSSAdd(name, joined, joined);
    }
    ASSERT_TRUE(junctionwork::SortSptEntEptArr(joined, chain, true, true));
    ASSERT_EQ(chain.GetSize(), 3);
    EXPECT_EQ(chain[0].id, whole[0]);
    EXPECT_EQ(chain[1].id, whole[2]);
    EXPECT_EQ(chain[2].id, whole[1]);
    acedSSFree(joined);
}

TEST_F(JunctionStakesTest, RoadFoundWithinOneCentimetre) {
    Line(At(0, 0), At(100, 0), L"J1", 1000, 1100, 1);
    const AcDbObjectId boundary = Boundary();
    junctionwork::CCrossWayStake stakes(boundary);
    EXPECT_EQ(stakes.RoadCount(), 1);
    const struct {
        double off;
        bool found;
    } rows[] = {{0, true}, {0.009, true}, {-0.009, true}, {0.011, false}};
    // The lookup accepts a point up to 0.01 from the road on either side. With 0.009 off, the
    // straight distance from the start is about 40.000001, which is why the stake is compared to
    // 1e-5 and not more tightly.
    for (const auto& row : rows) {
        CString code;
        double stake = 0;
        EXPECT_EQ(stakes.FindStakeAtPoint(code, At(40, row.off), stake), row.found) << row.off;
        if (row.found) {
            EXPECT_EQ(code, L"J1");
            EXPECT_NEAR(stake, 1040, 1e-5); // measured to the point itself
        }
    }
}

TEST_F(JunctionStakesTest, ElevationsFromTheGradeFiles) {
    Line(At(0, 0), At(100, 0), L"J1", 1000, 1100, 1);
    suitetest::WriteText(L"T:\\Prj\\j1.bgs", L"1000 30\r\n1100 32\r\n");
    junctionwork::CCrossWayStake stakes(Boundary());
    double elev = 0;
    // A lookup without a grade file returns false. That failure is not remembered: once the path
    // is set, the same object answers.
    EXPECT_FALSE(stakes.GetRoadElevationAtStake(L"J1", 1050, elev)); // no file yet
    stakes.SetGradeFilePath(L"J1", L"T:\\Prj\\j1.bgs");
    // The grade rises 2 over 100, so stake 1050 lies halfway at 31.
    ASSERT_TRUE(stakes.GetRoadElevationAtStake(L"J1", 1050, elev));
    EXPECT_NEAR(elev, 31, 1e-9);
    // The file is read once for the object.
    suitetest::WriteText(L"T:\\Prj\\j1.bgs", L"1000 40\r\n1100 42\r\n");
    // The rewritten file would give 40.5 at stake 1025. The expected 30.5 shows that the object
    // still uses the grade points it read first, so a changed file needs a new object.
    ASSERT_TRUE(stakes.GetRoadElevationAtStake(L"J1", 1025, elev));
    EXPECT_NEAR(elev, 30.5, 1e-9);
    AcGeDoubleArray elevations;
    // The point is 0.005 off the line, within the road lookup's tolerance, and belongs to stake
    // 1075: 30 + 0.02 * 75 = 31.5. There is one elevation because one road passes there.
    ASSERT_TRUE(stakes.GetRoadElevationsAtPoint(At(75, 0.005), elevations));
    ASSERT_EQ(elevations.length(), 1);
    EXPECT_NEAR(elevations[0], 31.5, 1e-6);
}

// Two roads cross at (50, 0); their grade lines meet there at the given
// elevations.
TEST_F(JunctionStakesTest, CentreCheck) {
    // J1 has 35.000 + 0.240 / 2 = 35.120 at the crossing, and J2 is level at the given value. A
    // difference of 0.0005 passes without a question, while 0.005 asks, and the answer then
    // becomes the result.
    const struct {
        double second;
        const wchar_t* answer; // null: no question
        bool result;
    } rows[] = {{35.120, nullptr, true}, {35.1205, nullptr, true}, {35.125, L"Y", true}, {35.125, L"N", false}};
    for (const auto& row : rows) {
        // Erasing everything removes the previous row's roads and boundary. The grade files are
        // rewritten and a new stakes object is built as well, so no elevation from an earlier row
        // is reused.
        for (const AcDbObjectId& old : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        Line(At(0, 0), At(100, 0), L"J1", 0, 100, 1);
        Line(At(50, -50), At(50, 50), L"J2", 0, 100, 1);
        suitetest::WriteText(L"T:\\Prj\\j1.bgs", L"0 35.000\r\n100 35.240\r\n");
        // Four decimals are needed to carry 35.1205 into the file; with three the second row would
        // lose its half millimetre.
        suitetest::WriteText(L"T:\\Prj\\j2.bgs", platform::Format(L"0 %.4f\r\n100 %.4f\r\n", row.second, row.second));
        junctionwork::CCrossWayStake stakes(Boundary());
        stakes.SetGradeFilePath(L"J1", L"T:\\Prj\\j1.bgs");
        stakes.SetGradeFilePath(L"J2", L"T:\\Prj\\j2.bgs");
        const int before = Shown(L"中心控制点高程不一致");
        if (row.answer != nullptr) Script(row.answer);
        EXPECT_EQ(stakes.CheckCtrlElev(), row.result) << row.second;
        EXPECT_EQ(Shown(L"中心控制点高程不一致") - before, row.answer != nullptr ? 1 : 0) << row.second;
    }
}

// An unstaked ridge line at the centre without a control point asks
// nothing (no made-up elevation enters the comparison).
TEST_F(JunctionStakesTest, CentreCheckWithoutAControlPoint) {
    Line(At(0, 0), At(100, 0), L"J1", 0, 100, 1);
    // This line has no stake record, so it has no grade file to take an elevation from. J1 alone
    // is left at the centre, and there is nothing to compare it with.
    Add(new AcDbLine(At(50, -50), At(50, 50)));
    suitetest::WriteText(L"T:\\Prj\\j1.bgs", L"0 35.000\r\n100 35.240\r\n");
    junctionwork::CCrossWayStake stakes(Boundary());
    stakes.SetGradeFilePath(L"J1", L"T:\\Prj\\j1.bgs");
    EXPECT_TRUE(stakes.CheckCtrlElev());
    EXPECT_FALSE(Shown(L"中心控制点高程不一致"));
    // With a control point there, its elevation is compared.
    ASSERT_TRUE(junctionwork::InsertControlPointBlock(At(50, 0, 35.5)));
    Script(L"N");
    // The same stakes object is used again and must take account of the control point inserted
    // after it was built. J1 gives 35.120 and the point 35.500, and the answer N makes the check
    // false.
    EXPECT_FALSE(stakes.CheckCtrlElev());
    EXPECT_TRUE(Shown(L"中心控制点高程不一致:最低:35.120,最高:35.500.要忽略吗?"));
}

} // namespace
