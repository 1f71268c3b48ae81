// The road stake model built from small drawings: chaining, ordering by the
// records, the checks of the records against the geometry, the ways in
// (ids, stake code, one entity), junction ridge lines and the record itself.
#include "modelfixture.h"

#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"

#include <string>

namespace {

using namespace modeltest;

// Checks how a road model is put together from drawn pieces and the stake records attached to
// them. A typical test draws lines or arcs, writes records with Stake, builds a CRoadStake and
// looks at InitStatus before it reads the pieces. On the way the pieces are chained by their ends,
// put in stake order, and compared with their records for length and continuity. Records have to
// be written before a model is built, and a piece changed afterwards shows when the model is set
// again. Later tests cover the selection by code, the record functions, copies and the chaining on
// its own.
class RoadStakeTest : public ModelTest {};

TEST_F(RoadStakeTest, LinesGivenOutOfOrderComeOutByStartStakeRunningTowardsGrowingStakes) {
    const AcDbObjectId l1 = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId l2 = AxisLine(P(200, 0), P(100, 0)); // drawn against the stakes
    const AcDbObjectId l3 = AxisLine(P(200, 0), P(300, 0));
    Stake(l1, 0, 100);
    Stake(l2, 100, 200);
    Stake(l3, 200, 300);
    CRoadStake model(Ids({l3, l1, l2}), false);
    ASSERT_TRUE(model.InitStatus());
    ASSERT_EQ(model.m_arrPiece.GetSize(), 3);
    const AcDbObjectId order[] = {l1, l2, l3};
    for (int i = 0; i < 3; ++i) {
        // The ids went in as l3, l1, l2, so this order can come only from the stakes.
        EXPECT_EQ(model.m_arrPiece[i].id, order[i]) << i;
        // The points follow the stakes and not the drawing direction: l2 is drawn from 200 to 100,
        // yet its spt must be at 100 and its ept at 200.
        EXPECT_TRUE(model.m_arrPiece[i].spt.isEqualTo(P(100.0 * i, 0), AcGeTol(kPointTol, kPointTol))) << i;
        EXPECT_TRUE(model.m_arrPiece[i].ept.isEqualTo(P(100.0 * (i + 1), 0), AcGeTol(kPointTol, kPointTol)))
            << i;
    }
    EXPECT_FALSE(CRoadStake::IsRing(model.m_arrPiece));
    double start = 0, end = 0;
    ASSERT_TRUE(model.GetStakeRange(start, end));
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 300);
}

// A single piece has no neighbour to settle its direction, so group 1070 must. With 1 a westward
// line is turned to start at its western end, with -1 it starts at the eastern one, and without
// the group nothing is built. Lines exactly north or south keep their drawn direction under 1.
TEST_F(RoadStakeTest, OnePieceRunsAsItsDirectionGroupSays) {
    struct Row {
        const char* what;
        AcGePoint3d from, to;
        int direction; // 0: no group 1070
        bool builds;
        AcGePoint3d start; // of the piece in stake order
    } rows[] = {
        {"westward line, 1", P(100, 0), P(0, 0), 1, true, P(0, 0)},
        {"westward line, -1", P(100, 0), P(0, 0), -1, true, P(100, 0)},
        {"westward line without 1070", P(100, 0), P(0, 0), 0, false, P(0, 0)},
        {"eastward line, 1", P(0, 0), P(100, 0), 1, true, P(0, 0)},
        {"exactly north is not reversed", P(0, 0), P(0, 100), 1, true, P(0, 0)},
        {"exactly south is not reversed", P(0, 100), P(0, 0), 1, true, P(0, 100)},
    };
    for (const Row& r : rows) {
        const AcDbObjectId line = AxisLine(r.from, r.to);
        Stake(line, 0, 100, r.direction);
        // Built from one id, so the lines of earlier rows, lying in the same place, do not matter.
        CRoadStake model(Ids({line}), false);
        EXPECT_EQ(model.InitStatus(), r.builds) << r.what;
        // EXPECT does not stop the test, so the status is asked again before piece 0 is read; a
        // model that failed may have none.
        if (r.builds && model.InitStatus()) {
            EXPECT_TRUE(model.m_arrPiece[0].spt.isEqualTo(r.start, AcGeTol(kPointTol, kPointTol))) << r.what;
        }
    }
}

// The span of the record is 100 in both rows. A line longer by 0.002 is refused and one longer by
// 0.0009 accepted, so the limit lies between the two.
TEST_F(RoadStakeTest, ARecordSpanThatMissesTheLengthIsRefusedWithTheEntity) {
    struct Row {
        double length;
        bool builds;
    } rows[] = {{100.002, false}, {100.0009, true}};
    for (const Row& r : rows) {
        const AcDbObjectId line = AxisLine(P(0, 0), P(r.length, 0));
        Stake(line, 0, 100, 1);
        (void)suitetest::CommandLineText();
        // The output so far was read off first. The first row prints the message and the second
        // must not find it, so text left over would spoil the second.
        CRoadStake model(Ids({line}), false);
        EXPECT_EQ(model.InitStatus(), r.builds) << r.length;
        const std::wstring shown = suitetest::CommandLineText();
        if (r.builds) {
            EXPECT_EQ(shown.find(L"桩号定义被破坏"), std::wstring::npos) << r.length;
        } else {
            // The message ends with the handle of the damaged piece, by which a user can find it
            // in the drawing.
            EXPECT_NE(shown.find(L"\n实体桩号定义被破坏，请重新定义桩号! (" + Hex(line) + L")"),
                      std::wstring::npos)
                << r.length;
        }
    }
}

TEST_F(RoadStakeTest, StakesMustContinueFromPieceToPiece) {
    // The lines meet exactly and each record spans 100 like its line, so what is tested is just
    // the step between the stakes: 0.0005 passes and 0.002 does not.
    struct Row {
        double secondStart;
        bool builds;
    } rows[] = {{100.0005, true}, {100.002, false}};
    for (const Row& r : rows) {
        const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
        const AcDbObjectId b = AxisLine(P(100, 0), P(200, 0));
        Stake(a, 0, 100);
        Stake(b, r.secondStart, r.secondStart + 100);
        (void)suitetest::CommandLineText();
        CRoadStake model(Ids({a, b}), false);
        EXPECT_EQ(model.InitStatus(), r.builds) << r.secondStart;
        if (!r.builds) {
            // Here the fault lies between two pieces, so the message names both, in stake order.
            EXPECT_NE(suitetest::CommandLineText().find(L"! (" + Hex(a) + L"," + Hex(b) + L")"),
                      std::wstring::npos);
        }
    }
}

TEST_F(RoadStakeTest, ARingOfFourArcsIsCutWhereItsStakesBegin) {
    // The length of a quarter circle of radius 50, about 78.54, which is the span each arc's
    // record must have.
    const double quarter = 50 * ge::kPi / 2;
    AcDbObjectId arcs[4];
    for (int i = 0; i < 4; ++i)
        arcs[i] = Arc(P(0, 0), 50, 90.0 * i, 90.0 * (i + 1), L"Axis");
    // Stakes start on the third arc.
    for (int i = 0; i < 4; ++i) {
        // Turns the index of an arc into its place along the stakes: arcs 0, 1, 2, 3 get the
        // places 2, 3, 0, 1. Arc 2 therefore starts at stake 0, and the expected order of ids is
        // 2, 3, 0, 1.
        const int place = (i + 2) % 4;
        Stake(arcs[i], place * quarter, (place + 1) * quarter);
    }
    CRoadStake model(Ids({arcs[0], arcs[1], arcs[2], arcs[3]}), false);
    ASSERT_TRUE(model.InitStatus());
    ASSERT_EQ(model.m_arrPiece.GetSize(), 4);
    const int order[] = {2, 3, 0, 1};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.m_arrPiece[i].id, arcs[order[i]]) << i;
    // Cutting the ring settles where the list begins; the last end still meets the first start, so
    // it counts as a ring.
    EXPECT_TRUE(CRoadStake::IsRing(model.m_arrPiece));
}

TEST_F(RoadStakeTest, PiecesThatDoNotFormOneChainOrNoCurvesBuildNothing) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100.002, 0), P(200, 0));
    Stake(a, 0, 100);
    // The span of 99.998 matches the length of b, so the length check has no objection and the
    // refusal comes from the gap of 0.002 between the lines.
    Stake(b, 100, 199.998);
    EXPECT_FALSE(CRoadStake(Ids({a, b}), false).InitStatus()) << "ends 0.002 apart";
    EXPECT_FALSE(CRoadStake(Ids({}), false).InitStatus());
    const AcDbObjectId ring = Circle(P(0, 0), 10);
    EXPECT_FALSE(CRoadStake(Ids({ring}), false).InitStatus()) << "closed curves are left out";
    CRoadStake empty;
    double s = 0, e = 0;
    // A model built from nothing answers the query with false.
    EXPECT_FALSE(empty.GetStakeRange(s, e));
    EXPECT_FALSE(empty.InitStatus());
}

TEST_F(RoadStakeTest, AStakeCodeFindsItsRoadOnTheLayerWhateverTheCaseAndNoOtherRoad) {
    AddLayer(L"AXIS2");
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100, 0), P(150, 0));
    Stake(a, 0, 100, 0, L"K*");
    Stake(b, 100, 150, 0, L"K*");
    // Another road whose code the first one's pattern would take.
    const AcDbObjectId other = AxisLine(P(0, 50), P(100, 50));
    Stake(other, 0, 100, 1, L"K1");
    // Taken as a wildcard, K* would bring in the road K1 as well and make three ids. Two show that
    // the asterisk in the code is read literally.
    CRoadStake model(CString(L"K*"), false);
    ASSERT_TRUE(model.InitStatus());
    EXPECT_EQ(model.m_arrAxisId.length(), 2);
    EXPECT_TRUE(CRoadStake(CString(L"K1"), false).InitStatus());
    EXPECT_FALSE(CRoadStake(CString(L"K2"), false).InitStatus());

    // From one of its pieces: the whole road.
    CRoadStake fromPiece(b, false);
    ASSERT_TRUE(fromPiece.InitStatus());
    EXPECT_EQ(fromPiece.m_arrPiece.GetSize(), 2);
}

TEST_F(RoadStakeTest, EveryRoadBuiltFromOneSelectionIsTheModelOfItsOwnSelection) {
    // Road K of three pieces drawn out of order, road A sharing K's last
    // piece (its stakes there read from K's record, the piece's first, as
    // the model reads every record), road B broken in two, a code with a
    // wildcard, a code written in lower case, a staked circle, a road on
    // another layer, pieces in paper space and junction ridge lines.
    const AcDbObjectId k1 = AxisLine(P(0, 0), P(50, 0)), k2 = AxisLine(P(100, 0), P(50, 0));
    const AcDbObjectId k3 = AxisLine(P(100, 0), P(150, 0));
    const AcDbObjectId a1 = AxisLine(P(150, 0), P(150, 40));
    const AcDbObjectId b1 = AxisLine(P(0, 100), P(50, 100)), b2 = AxisLine(P(60, 100), P(90, 100));
    const AcDbObjectId w1 = AxisLine(P(0, 150), P(30, 150));
    const AcDbObjectId m1 = AxisLine(P(0, 180), P(30, 180)), m2 = AxisLine(P(30, 180), P(60, 180));
    const AcDbObjectId ring = Circle(P(0, 250), 10);
    // Puts an axis line into paper space, where a road must not be looked for. It sits on the axis
    // layer like the real pieces, so the space is what sets it apart.
    auto paperAxisLine = [this](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* line = new AcDbLine(a, b);
        line->setLayer(L"Axis");
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(ACDB_PAPER_SPACE, space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        space->close();
        line->close();
        return id;
    };
    // The line continues road K from where k3 ends, and its record from stake 150. If paper space
    // were searched, K would come out with four pieces instead of three.
    const AcDbObjectId paperK = paperAxisLine(P(150, 0), P(200, 0)),
                       paperP = paperAxisLine(P(0, 400), P(50, 400));
    AddLayer(L"Other");
    const AcDbObjectId elsewhere = Line(P(0, 200), P(50, 200), L"Other");
    const AcDbObjectId j1 = Line(P(0, 300), P(40, 300), L"RRoad"),
                       j2 = Line(P(40, 300), P(40, 330), L"RRoad");
    // Written from top to bottom, and for k3 the order matters: K's record goes on before A's.
    // Road A thus reads 100 to 150 for k3 and 50 to 90 for a1. These do not continue, so A finds
    // two ids but does not build.
    const struct Record {
        AcDbObjectId piece;
        double start, end;
        int direction;
        const wchar_t* code;
        bool junction;
    } records[] = {{k3, 100, 150, 0, L"K", false},     {k1, 0, 50, 0, L"K", false},
                   {k2, 50, 100, 0, L"K", false},      {k3, 0, 50, 0, L"A", false},
                   {a1, 50, 90, 0, L"A", false},       {b1, 0, 50, 0, L"B", false},
                   {b2, 50, 80, 0, L"B", false},       {w1, 0, 30, 1, L"W*", false},
                   {m2, 30, 60, 0, L"m", false},       {m1, 0, 30, 0, L"M", false},
                   {ring, 0, 62.8, 1, L"R", false},    {elsewhere, 0, 50, 1, L"C", false},
                   {paperK, 150, 200, 0, L"K", false}, {paperP, 0, 50, 1, L"P", false},
                   {j2, 40, 70, 0, L"J", true},        {j1, 0, 40, 0, L"J", true}};
    for (const Record& r : records)
        Stake(r.piece, r.start, r.end, r.direction, r.code, r.junction);
    const wchar_t* codes[] = {L"K", L"A", L"B", L"W*", L"W", L"M", L"m", L"R", L"C", L"P", L"J", L"none"};
    for (const bool junction : {false, true}) {
        // Selected once for each kind of record and then used for all the codes, which is the way
        // of building that this test compares with a selection per code.
        const stakemodel::PiecesByApp staked = CRoadStake::StakedPieces(junction);
        for (const wchar_t* code : codes) {
            const std::string what = CStringA(code).GetString() + std::string(junction ? " junction" : "");
            // The yardstick: a model that makes its own selection for this one code.
            const CRoadStake one(CString(code), junction);
            // Starts empty, so whatever it holds afterwards comes from Set and the shared pieces.
            CRoadStake all;
            EXPECT_EQ(all.Set(CString(code), junction, staked), one.InitStatus()) << what;
            EXPECT_EQ(all.InitStatus(), one.InitStatus()) << what;
            EXPECT_EQ(all.m_bJunction, junction) << what;
            // Lengths are asserted before the elements, since the loops index both arrays by the
            // count of one. This also compares the codes that build nothing, where the ids found
            // must still agree.
            ASSERT_EQ(all.m_arrAxisId.length(), one.m_arrAxisId.length()) << what;
            for (int i = 0; i < one.m_arrAxisId.length(); ++i)
                EXPECT_EQ(all.m_arrAxisId[i], one.m_arrAxisId[i]) << what << " id " << i;
            ASSERT_EQ(all.m_arrPiece.GetSize(), one.m_arrPiece.GetSize()) << what;
            for (INT_PTR i = 0; i < one.m_arrPiece.GetSize(); ++i) {
                EXPECT_EQ(all.m_arrPiece[i].id, one.m_arrPiece[i].id) << what << " piece " << i;
                // Compared with the default tolerance, tighter than elsewhere in these tests,
                // because both ways should go through the same arithmetic.
                EXPECT_TRUE(all.m_arrPiece[i].spt.isEqualTo(one.m_arrPiece[i].spt)) << what << " piece " << i;
                EXPECT_TRUE(all.m_arrPiece[i].ept.isEqualTo(one.m_arrPiece[i].ept)) << what << " piece " << i;
            }
        }
    }
    // What the two ways agree on.
    const struct Row {
        const wchar_t* code;
        bool junction, builds;
        int ids;
    } rows[] = {{L"K", false, true, 3},  {L"A", false, false, 2}, {L"B", false, false, 2},
                {L"W*", false, true, 1}, {L"W", false, false, 0}, {L"m", false, true, 2},
                {L"R", false, false, 0}, {L"C", false, false, 0}, {L"P", false, false, 0},
                {L"J", true, true, 2}};
    for (const Row& r : rows) {
        const CRoadStake model(CString(r.code), r.junction);
        EXPECT_EQ(model.InitStatus(), r.builds) << CStringA(r.code).GetString();
        EXPECT_EQ(model.m_arrAxisId.length(), r.ids) << CStringA(r.code).GetString();
    }
}

TEST_F(RoadStakeTest, AJunctionRidgeLineBuildsFromItsCodeOnItsOwnLayer) {
    const AcDbObjectId a = Line(P(0, 0), P(40, 0), L"RRoad");
    const AcDbObjectId b = Line(P(40, 0), P(40, 30), L"RRoad");
    Stake(a, 0, 40, 0, L"J2", true);
    Stake(b, 40, 70, 0, L"J2", true);
    // The code is looked up among junction records when the flag is true; the same code with false
    // finds nothing.
    CRoadStake junction(CString(L"J2"), true);
    ASSERT_TRUE(junction.InitStatus());
    EXPECT_EQ(junction.m_arrPiece.GetSize(), 2);
    EXPECT_TRUE(junction.m_bJunction);
    EXPECT_FALSE(CRoadStake(CString(L"J2"), false).InitStatus()) << "no road record";
    // Starting from the line itself does not help: the flag decides which record is read, and this
    // line carries just the junction one.
    EXPECT_FALSE(CRoadStake(a, false).InitStatus()) << "no road record";
    EXPECT_TRUE(CRoadStake(a, true).InitStatus());
    EXPECT_TRUE(CRoadStake::isDefineStake(a, true));
    EXPECT_FALSE(CRoadStake::isDefineStake(a, false));
}

TEST_F(RoadStakeTest, AMovedRoadStillBuildsALengthenedPieceDoesNot) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100, 0), P(100, 80));
    Stake(a, 20, 120);
    Stake(b, 120, 200);
    for (AcDbObjectId id : {a, b}) {
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        // Both pieces move by the same vector, so lengths and joins stay as they were. Records
        // hold stakes and no positions, and the model must therefore still build.
        ASSERT_EQ(ent->transformBy(AcGeMatrix3d::translation(AcGeVector3d(35, -12, 0))), Acad::eOk);
    }
    CRoadStake model(Ids({a, b}), false);
    ASSERT_TRUE(model.InitStatus());
    double record[3];
    ASSERT_TRUE(CRoadStake::GetEntZh(a, record, false));
    EXPECT_EQ(record[0], 20);
    EXPECT_EQ(record[1], 120);
    {
        // The pointer closes the line at the end of this block, so that Set can open it again
        // afterwards.
        AcDbObjectPointer<AcDbLine> line(b, AcDb::kForWrite);
        // The line is now 80.01 long while its record still spans 80, and a difference of 0.01 is
        // beyond what the length check allows.
        line->setEndPoint(line->endPoint() + AcGeVector3d(0, 0.01, 0));
    }
    // Set on a model that was built before reports the failure too; the earlier success does not
    // carry over.
    EXPECT_FALSE(model.Set(Ids({a, b}), false));
}

TEST_F(RoadStakeTest, TheRecordNamesItsRoadAndKeepsItsDirectionOnlyWhenAsked) {
    // The code is what follows the prefix of the kind asked for. JCKZH_J2 gives J2 as a junction
    // and an empty code as a road, and VORLZYXX, which has neither prefix, gives an empty code.
    struct Row {
        const wchar_t* app;
        bool junction;
        const wchar_t* code;
    } rows[] = {
        {L"DOZI_A1", false, L"A1"},
        {L"JCKZH_J2", true, L"J2"},
        {L"JCKZH_J2", false, L""},
        {L"VORLZYXX", false, L""},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DL::StakeCodeOfApp(r.app, r.junction), CString(r.code)) << r.app;

    const AcDbObjectId line = AxisLine(P(0, 0), P(100, 0));
    // The stakes are passed with the larger one first, and the direction -1 is stored apart from
    // them.
    ASSERT_TRUE(DL::WriteStakeDef(line, L"A1", L"主线", 120, 20, -1, false));
    double record[3];
    ASSERT_TRUE(DL::ReadStakeDef(line, record, false));
    EXPECT_EQ(record[0], 20) << "the smaller stake first";
    EXPECT_EQ(record[1], 120);
    int direction = 0;
    ASSERT_TRUE(DL::ReadStakeDirection(line, direction, false));
    EXPECT_EQ(direction, -1);
    // Written again without a direction: the old one does not stay.
    ASSERT_TRUE(DL::WriteStakeDef(line, L"A1", L"主线", 0, 100, 0, false));
    EXPECT_FALSE(DL::ReadStakeDirection(line, direction, false));
    EXPECT_FALSE(DL::ReadStakeDef(line, record, true)) << "no junction record";
}

TEST_F(RoadStakeTest, CopiesKeepPiecesIdsAndFlags) {
    const AcDbObjectId line = AxisLine(P(0, 0), P(100, 0));
    Stake(line, 0, 100, 1);
    CRoadStake model(Ids({line}), false);
    ASSERT_TRUE(model.InitStatus());
    const CRoadStake copy(model);
    EXPECT_TRUE(copy.InitStatus());
    EXPECT_EQ(copy.m_arrPiece.GetSize(), 1);
    EXPECT_EQ(copy.m_arrAxisId.length(), 1);
    CRoadStake assigned;
    // Assignment is tried on a model that was empty before, next to the copy constructor above.
    assigned = model;
    EXPECT_TRUE(assigned.InitStatus());
    // A question to the geometry shows that the assigned model can be used and does not just carry
    // the flags: 0.0005 off the axis is within the tolerance of 0.001, and 0.002 is not.
    EXPECT_TRUE(assigned.IsPtOnAxis(P(50, 0.0005), 0.001));
    EXPECT_FALSE(assigned.IsPtOnAxis(P(50, 0.002), 0.001));
}

TEST_F(RoadStakeTest, ExtentsAndCurveCopiesCoverEveryIdOfABuiltRoad) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(100, 0));
    const AcDbObjectId b = AxisLine(P(100, 0), P(100, 40));
    Stake(a, 0, 100);
    Stake(b, 100, 140);
    CRoadStake model(Ids({a, b}), false);
    ASSERT_TRUE(model.InitStatus());
    AcDbExtents box;
    // One line runs east and the other north, so the box from (0, 0) to (100, 40) needs both of
    // them.
    ASSERT_TRUE(model.CalculateExtents(box));
    EXPECT_TRUE(box.minPoint().isEqualTo(P(0, 0), AcGeTol(kPointTol, kPointTol)));
    EXPECT_TRUE(box.maxPoint().isEqualTo(P(100, 40), AcGeTol(kPointTol, kPointTol)));
    AcArray<AcDbCurve*> curves;
    ASSERT_TRUE(model.GetAxisPtr(curves));
    EXPECT_EQ(curves.length(), 2);
    // The curves are copies that belong to the caller, so the test has to delete them.
    for (AcDbCurve* c : curves)
        delete c;
    CRoadStake empty;
    EXPECT_FALSE(empty.CalculateExtents(box));
    EXPECT_FALSE(empty.GetAxisPtr(curves));
}

TEST_F(RoadStakeTest, ChainingReversesAndJoinsAtBothEnds) {
    // The first id lies in the middle of the chain; the others attach at its
    // head and its tail over several passes.
    const AcDbObjectId m = AxisLine(P(100, 0), P(200, 0));
    const AcDbObjectId far = AxisLine(P(400, 0), P(300, 0));
    const AcDbObjectId left = AxisLine(P(100, 0), P(0, 0));
    const AcDbObjectId right = AxisLine(P(200, 0), P(300, 0));
    CArray<SptIdEpt, SptIdEpt&> chain;
    // No stakes were written here, so the chain comes from the end points alone. It starts with m;
    // far touches nothing until right has joined at 200 to 300, so it has to be tried again after
    // being passed over.
    ASSERT_TRUE(CRoadStake::SortSptEntEptArr(Ids({m, far, left, right}), chain, false, false, true));
    ASSERT_EQ(chain.GetSize(), 4);
    const AcDbObjectId order[] = {left, m, right, far};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(chain[i].id, order[i]) << i;
        // far and left were drawn westwards, yet each piece must start at 100 times its place, so
        // they have been turned within the chain.
        EXPECT_TRUE(chain[i].spt.isEqualTo(P(100.0 * i, 0), AcGeTol(kPointTol, kPointTol))) << i;
    }
    // Reversing turns round the order of the pieces and swaps the ends of each: far comes first,
    // and its start is now at 400, where its end was.
    CRoadStake::ReverseSptEntEptArr(chain);
    EXPECT_EQ(chain[0].id, far);
    EXPECT_TRUE(chain[0].spt.isEqualTo(P(400, 0), AcGeTol(kPointTol, kPointTol)));
}

} // namespace
