// The road after one of its curves was replaced: road information on the
// new pieces, the road's other curves, the road edges drawn again and the
// stakes defined again.
#include "drawingtest.h"
#include "frame_test.h"

#include "roadcore/curves/curveroad.h"

#include "roadcore/curvepub/sptidept.h"
#include "roadcore/model/definestake.h"
#include "roadcore/model/roadedges.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/roadstake.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

namespace {

using namespace curvetest;
using framecurves::P;

// Used only for the start stake read back in the picked-curve test; the stake redefinition tests
// allow 1e-3 instead.
constexpr double kCurveRoadTol = 1e-6;
// The application name under which a piece's extended data holds its road information: the name as
// a string (group 1000), the speed as a real (1040) and the grade as a 16-bit integer (1070).
constexpr const wchar_t* kInfo = L"VORLZYXX";
// The user is told that redefining the stakes failed and to check that the unit curves are
// continuous. The last test expects it both for a chain with a gap and for a first piece that is
// not at an end.
constexpr const wchar_t* kBroken = L"自动重新定义桩号失败，请检查各单元曲线是否连续。";

// The joins asked for, in order.
std::vector<std::pair<AcDbObjectId, AcDbObjectId>>& Joins() {
    // The list lives in a function because the joiner is a plain function pointer and can carry no
    // state of its own. It outlasts a single test, so SetUp has to clear it.
    static std::vector<std::pair<AcDbObjectId, AcDbObjectId>> joins;
    return joins;
}
// Keeps the entity ids and drops the end points, so a test compares which pieces were joined and
// in what order, not where they meet.
bool RecordJoin(SptIdEpt piece, SptIdEpt next) {
    Joins().emplace_back(piece.id, next.id);
    return true;
}

// Each test runs with the road joiner replaced by RecordJoin, so redrawing edges leaves a list of
// joined pairs that can be compared with the expected chain.
class CurveRoadTest : public CurvesInDrawing {
protected:
    void SetUp() override {
        CurvesInDrawing::SetUp();
        AddLayer(L"Road");
        Joins().clear();
        // The setter hands back the joiner it replaces; TearDown needs it.
        m_previous = HhqxGlobe::SetRoadJoiner(&RecordJoin);
    }
    void TearDown() override {
        // The joiner is global to the process. Left in place, the recorder would also serve tests
        // outside this fixture.
        HhqxGlobe::SetRoadJoiner(m_previous);
        CurvesInDrawing::TearDown();
    }

    // A start straight, a basic curve and an end straight, drawn on "Axis"
    // north of the survey origin by `north`; the curve tagged.
    static Curves Road3(double north) {
        const Offset o{"survey", kEast, kNorth + north};
        Curves rows =
            Read(Alignment(o, {L"1 " + YX(o, 500, 0) + L" 100000000 150 300 150 100000000"}, 1000, 500));
        EXPECT_EQ(rows.GetSize(), 3);
        for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
            // Drawing comes first because Piece reads the entity ids of the drawn elements, and
            // the tag is written for a curve that is already in the drawing.
            rows[i].Draw(L"Axis", false);
            // Type 0 is a straight; of the three rows only the middle one is tagged.
            if (rows[i].nQxType != 0) {
                EXPECT_TRUE(rows[i].WriteExtendData(true, CString()));
            }
        }
        return rows;
    }
    // The index counts elements within one curve: a straight of Road3 has its single piece at 0,
    // the basic curve has three, with the arc at 1. The curve must have been drawn.
    static AcDbObjectId Piece(const HhQx::CQxData& curve, int i) { return curve.m_qxdyArr[i].entId; }
    static CString Name(AcDbObjectId id) {
        CString name;
        OxData(id).GetxData(kInfo, 1000, name);
        return name;
    }
    // GetxData returns 0 when it finds the value, so a missing speed can be told from a stored
    // speed of zero.
    static bool HasSpeed(AcDbObjectId id) {
        double speed = 0;
        return OxData(id).GetxData(kInfo, 1040, speed) == 0;
    }
    static double Speed(AcDbObjectId id) {
        double speed = -1;
        OxData(id).GetxData(kInfo, 1040, speed);
        return speed;
    }
    static int Grade(AcDbObjectId id) {
        // Starting from -1 separates a piece without a grade from one with grade 0; the first
        // table below expects both.
        int grade = -1;
        OxData(id).GetxData(kInfo, 1070, grade);
        return grade;
    }
    static double StartStake(AcDbObjectId id) {
        double start = -1, end = -1;
        CRoadStake::GetEntZh(id, start, end, false);
        return start;
    }
    static double EndStake(AcDbObjectId id) {
        double start = -1, end = -1;
        CRoadStake::GetEntZh(id, start, end, false);
        return end;
    }

    // The edges of one 7.5 lane a side along a straight.
    static AcDbObjectIdArray EdgesAlong(const HhQx::CQxData& straight) {
        // One lane on each side gives two edges, which the callers assert before they rely on
        // them.
        CRdSesData layout;
        CBkData lane;
        lane.m_nType = CBkData::kFast;
        lane.m_dWidth = 7.5;
        layout.m_leftBks.Add(lane);
        layout.m_rightBks.Add(lane);
        AcDbObjectIdArray edges;
        EXPECT_TRUE(RoadPub::LineToRoad(SptIdEpt(straight.m_spt, Piece(straight, 0), straight.m_ept), layout,
                                        RoadPub::kMainRoad, 40, L"Main", false, edges));
        return edges;
    }

    HhqxGlobe::RoadJoiner m_previous = nullptr;
};

TEST_F(CurveRoadTest, RoadInformationComesFromTheFirstSourceWithAName) {
    struct Row {
        const char* what;
        const wchar_t* name1; // null: no record; the first source has no speed or grade
        const wchar_t* name2; // null: no record; else speed 60, grade 3
        int result;
        const wchar_t* name;
        bool speed;
        int grade;
    };
    const Row rows[] = {
        {"neither has a name", nullptr, nullptr, RTERROR, L"", false, -1},
        {"an empty name is none", L"", nullptr, RTERROR, L"", false, -1},
        {"the second source", nullptr, L"B", RTNORM, L"B", true, 3},
        {"a name without speed or grade", L"A", L"B", RTNORM, L"A", false, 0},
    };
    double north = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All rows share one drawing, so each is laid 100 further north than the last.
        north += 100;
        const AcDbObjectId s1 = Line(P(0, north), P(10, north));
        const AcDbObjectId s2 = Line(P(20, north), P(30, north));
        // Only the name is written here, while the second source gets its full record through
        // SetRoadInfo. The last row depends on that difference.
        if (row.name1 != nullptr) OxData(s1).SetxData(kInfo, 1000, row.name1);
        if (row.name2 != nullptr) HhqxGlobe::SetRoadInfo(s2, row.name2, 60, 3);
        HhQx::CQxData curve =
            Laid(P(100, north), 0, -1, {{2, kInf, 300, 50}, {1, 300, 300, 80}, {2, 300, kInf, 50}}, 1);
        curve.Draw(L"Axis", false);
        // The sources are not merged. In the last row the first one wins by its name alone: the
        // pieces get "A", no speed and grade 0, although the second source has 60 and 3.
        EXPECT_EQ(HhqxGlobe::SetRoadInfo(s1, s2, curve), row.result);
        for (int i = 0; i < 3; ++i) {
            const AcDbObjectId piece = Piece(curve, i);
            EXPECT_EQ(Name(piece), row.name) << i;
            EXPECT_EQ(HasSpeed(piece), row.speed) << i;
            EXPECT_EQ(Grade(piece), row.grade) << i;
        }
    }
}

TEST_F(CurveRoadTest, RoadInformationIsReadFromTheFirstCompleteElement) {
    HhQx::CQxData first =
        Laid(P(0, 0), 0, -1, {{2, kInf, 300, 50}, {1, 300, 300, 80}, {2, 300, kInf, 50}}, 1);
    first.Draw(L"Axis", false);
    // Starts where the first curve ends, so its only piece is the fourth element in the order of
    // the array.
    HhQx::CQxData second = Laid(first.m_ept, 1, 1, {{1, 500, 500, 100}}, 1);
    second.Draw(L"Axis", false);
    // No record; a name without speed; a name and speed without grade.
    OxData(Piece(first, 1)).SetxData(kInfo, 1000, L"NoSpeed");
    OxData(Piece(first, 1)).SetxData(kInfo, 1070, 2);
    OxData(Piece(first, 2)).SetxData(kInfo, 1000, L"NoGrade");
    OxData(Piece(first, 2)).SetxData(kInfo, 1040, 30.0);
    // The only element with all three values. Had the reader mixed partial records, the name would
    // be "NoSpeed" or the speed 30.
    HhqxGlobe::SetRoadInfo(Piece(second, 0), L"Main", 40, 2);
    Curves curves;
    curves.Add(first);
    curves.Add(second);
    CString name;
    double speed = -1;
    int grade = -1;
    ASSERT_TRUE(HhqxGlobe::GetRoadInfo(curves, name, speed, grade));
    EXPECT_EQ(name, L"Main");
    EXPECT_EQ(speed, 40);
    EXPECT_EQ(grade, 2);

    // Now only incomplete records are left. The call must return false and leave the caller's name
    // as it was.
    curves.RemoveAt(1);
    name = L"kept";
    EXPECT_FALSE(HhqxGlobe::GetRoadInfo(curves, name, speed, grade));
    EXPECT_EQ(name, L"kept");
}

TEST_F(CurveRoadTest, OtherCurvesOfTheRoadLeaveOutThePickedOne) {
    Curves rows = Road3(0);
    CArray<SptIdEpt, SptIdEpt&> chain;
    AcDbObjectIdArray ids;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        for (INT_PTR j = 0; j < rows[i].m_qxdyArr.GetSize(); ++j) {
            ids.append(Piece(rows[i], j));
            HhqxGlobe::SetRoadInfo(Piece(rows[i], j), L"Main", 40, 2);
        }
    // Define takes the chain that the sort fills in, with the pieces in connected order, so this
    // has to succeed first.
    ASSERT_TRUE(CRoadStake::SortSptEntEptArr(ids, chain, false, false, true));
    ASSERT_TRUE(CDefineStake::Define(chain, 1000, L"K", L"Main", false));

    AcDbObjectId first;
    // The application name goes in as a pattern and comes back as the one found: stakes defined
    // under code "K" turn "DOZI_*" into "DOZI_K".
    CString app = L"DOZI_*", name;
    Curves curves;
    double start = -1;
    // The arc of the middle curve is picked. Its whole curve is left out, not just that piece,
    // which leaves the two straights in road order.
    HhqxGlobe::GetRoadEntity(Piece(rows[1], 1), first, app, name, curves, start);
    EXPECT_EQ(app, L"DOZI_K");
    EXPECT_EQ(first, Piece(rows[0], 0));
    EXPECT_NEAR(start, 1000, kCurveRoadTol);
    EXPECT_EQ(name, L"Main");
    ASSERT_EQ(curves.GetSize(), 2);
    EXPECT_EQ(curves[0].m_qxdyArr[0].entId, Piece(rows[0], 0));
    EXPECT_EQ(curves[1].m_qxdyArr[0].entId, Piece(rows[2], 0));

    // A piece without a stake definition: nothing is set.
    const AcDbObjectId loose = Line(P(0, 5000), P(100, 5000), L"Axis");
    // Every output starts with a value that would show a change: a null id, the pattern itself, an
    // empty array and -1.
    AcDbObjectId none;
    CString pattern = L"DOZI_*", noName;
    Curves empty;
    double kept = -1;
    HhqxGlobe::GetRoadEntity(loose, none, pattern, noName, empty, kept);
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(pattern, L"DOZI_*");
    EXPECT_EQ(empty.GetSize(), 0);
    EXPECT_EQ(kept, -1);
}

// The road's edges along the start straight (one 7.5 lane a side), the
// curve drawn anew after it; each row in a drawing of its own.
struct EdgeRow {
    const char* what;
    // Written into nQxType of the changed curve; it decides which neighbours join the chain.
    int kind;
    bool n3, n4;          // neighbours 3 and 4 exist
    bool chainBefore;     // neighbour 1 leads the chain
    bool chainAfter;      // neighbour 2 ends it
    bool oldErased;       // the start straight's edges are erased
    bool stakedBackwards; // the road's stakes rise from the end straight
};

// GoogleTest finds this by argument-dependent lookup and prints the row's text for a parameter, so
// it must stay in the namespace of EdgeRow.
void PrintTo(const EdgeRow& row, std::ostream* out) {
    *out << row.what;
}

class EdgesRedrawnTest : public CurveRoadTest, public ::testing::WithParamInterface<EdgeRow> {};

TEST_P(EdgesRedrawnTest, AlongTheNeighboursTheKindNames) {
    const EdgeRow& row = GetParam();
    Curves road = Road3(0);
    const AcDbObjectId n1 = Piece(road[0], 0), n2 = Piece(road[2], 0);
    // Only neighbour 1 carries road information at first. Any other piece named "Main" at the end
    // must have got it from the call.
    HhqxGlobe::SetRoadInfo(n1, L"Main", 40, 2);
    if (row.stakedBackwards) {
        AcDbObjectIdArray ids;
        for (INT_PTR i = 0; i < road.GetSize(); ++i)
            for (INT_PTR j = 0; j < road[i].m_qxdyArr.GetSize(); ++j)
                ids.append(Piece(road[i], j));
        CArray<SptIdEpt, SptIdEpt&> stakes;
        ASSERT_TRUE(CRoadStake::SortSptEntEptArr(ids, stakes, false, false, true));
        // Reversing the sorted chain before defining makes stake 0 lie at the end straight, so the
        // stakes rise against the order in which the pieces were drawn.
        CRoadStake::ReverseSptEntEptArr(stakes);
        ASSERT_TRUE(CDefineStake::Define(stakes, 0, L"B", L"Main", false));
    }
    const AcDbObjectIdArray oldEdges = EdgesAlong(road[0]);
    ASSERT_EQ(oldEdges.length(), 2);
    // The geometry stays that of the basic curve and only the kind changes, so differences between
    // rows come from the kind, the neighbours given and the stakes.
    HhQx::CQxData changed(road[1]);
    changed.nQxType = row.kind;
    // These lines lie far from the road and touch nothing in it; for them it only matters whether
    // the id is null.
    const AcDbObjectId n3 = row.n3 ? Line(P(0, 20000), P(100, 20000), L"Axis") : AcDbObjectId();
    const AcDbObjectId n4 = row.n4 ? Line(P(0, 30000), P(100, 30000), L"Axis") : AcDbObjectId();
    HhqxGlobe::DealRoadQx(changed, HhQx::CQxData(), n1, n2, n3, n4);

    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_EQ(oldEdges[i].isErased(), row.oldErased) << i;
    // The expected chain is the curve's three pieces, with neighbours added as the row says, and
    // turned round as a whole when the stakes run backwards.
    std::vector<AcDbObjectId> chain = {Piece(road[1], 0), Piece(road[1], 1), Piece(road[1], 2)};
    if (row.chainBefore) chain.insert(chain.begin(), n1);
    if (row.chainAfter) chain.push_back(n2);
    if (row.stakedBackwards) std::reverse(chain.begin(), chain.end());
    // A chain of n pieces takes n - 1 joins: neighbour 1 and the three curve pieces make 4 pieces
    // and 3 joins, with neighbour 2 as well 5 and 4. The assertion also guards the indexing below.
    ASSERT_EQ(Joins().size(), chain.size() - 1);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        EXPECT_EQ(Joins()[i].first, chain[i]) << i;
        EXPECT_EQ(Joins()[i].second, chain[i + 1]) << i;
    }
    for (AcDbObjectId piece : chain)
        EXPECT_EQ(Name(piece), L"Main");
    // Neighbour 2 is passed in every row, but stays without a name unless the chain takes it in.
    EXPECT_EQ(Name(n2), row.chainAfter ? L"Main" : L"");
}

// Kind 1 stops at the curve's last piece, while kinds 12 and 6 go on to neighbour 2. For kind 6
// the start straight's edges survive, and neighbour 1 leads the chain only when neighbour 4
// exists.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EdgesRedrawnTest,
    ::testing::Values(EdgeRow{"basic curve", 1, false, false, true, false, true, false},
                      EdgeRow{"turn-back curve", 12, false, false, true, true, true, false},
                      EdgeRow{"stakes rising against the pieces", 1, false, false, true, false, true, true},
                      EdgeRow{"straight-circular: neighbours 4 and 3 erased", 6, true, true, true, true,
                              false, false},
                      EdgeRow{"straight-circular without neighbour 4: neighbour 1 left out", 6, true, false,
                              false, true, false, false}));

TEST_F(CurveRoadTest, NewPiecesThatDoNotChainLeaveTheOldEdges) {
    Curves road = Road3(0);
    // This curve lies 5000 north of the road, so its pieces cannot connect to neighbour 1.
    Curves elsewhere = Road3(5000);
    const AcDbObjectId n1 = Piece(road[0], 0);
    HhqxGlobe::SetRoadInfo(n1, L"Main", 40, 2);
    const AcDbObjectIdArray oldEdges = EdgesAlong(road[0]);
    ASSERT_EQ(oldEdges.length(), 2);
    frametest::TraceLines trace;
    HhqxGlobe::DealRoadQx(elsewhere[1], road[1], n1, AcDbObjectId(), AcDbObjectId(), AcDbObjectId());
    // The trace reports that sorting failed. That has to be found out before anything is erased,
    // joined or given a name, as the checks below require.
    EXPECT_TRUE(trace.Has(L"排序失败"));
    for (int i = 0; i < oldEdges.length(); ++i)
        EXPECT_FALSE(oldEdges[i].isErased()) << i;
    EXPECT_TRUE(Joins().empty());
    EXPECT_EQ(Name(Piece(elsewhere[1], 0)), L"");

    // Without any road information nothing happens.
    Curves bare = Road3(9000);
    // Makes sure the first call did not write this line, so that finding it afterwards proves the
    // second call returned early.
    EXPECT_FALSE(trace.Has(L"return..."));
    HhqxGlobe::DealRoadQx(bare[1], HhQx::CQxData(), Piece(bare[0], 0), Piece(bare[2], 0), AcDbObjectId(),
                          AcDbObjectId());
    EXPECT_TRUE(trace.Has(L"return..."));
    EXPECT_TRUE(Joins().empty());
}

TEST_F(CurveRoadTest, StakesAreDefinedFromTheEndTheFirstPieceLiesAt) {
    struct Row {
        const char* what;
        bool fromEnd;    // the first piece is the end straight
        bool wholeArray; // the form over the curves alone, given end to start
    };
    const Row rows[] = {
        {"first piece at the start", false, false},
        {"first piece at the end: the chain is reversed", true, false},
        {"the curves alone, given from the end", true, true},
    };
    double north = 0;
    int code = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        north += 3000;
        // A new code for each row (K1, K2, K3) keeps the stakes of the roads in this one drawing
        // apart.
        CString stakeCode;
        stakeCode.Format(L"K%d", ++code);
        Curves road = Road3(north);
        const AcDbObjectId startLine = Piece(road[0], 0), endLine = Piece(road[2], 0);
        // Taken from the curves' own stakes, so the expected end stake does not depend on what
        // ModiRoadStk writes.
        const double length = road[2].GetEndStake() - road[0].dStartStk;
        if (row.wholeArray) {
            Curves backwards;
            for (INT_PTR i = road.GetSize() - 1; i >= 0; --i)
                backwards.Add(road[i]);
            HhqxGlobe::ModiRoadStk(backwards, stakeCode, L"Main", 1000);
        } else {
            // Only the start straight is in the array and the curve is passed by itself, yet the
            // checks below expect the end straight to be staked too.
            Curves before;
            before.Add(road[0]);
            HhqxGlobe::ModiRoadStk(before, road[1], row.fromEnd ? endLine : startLine, stakeCode, L"Main",
                                   1000, HhQx::CQxData());
        }
        // Stakes rise from the first piece: given the end straight, that line starts at 1000 and
        // the start straight ends at 1000 plus the length.
        const AcDbObjectId from = row.fromEnd ? endLine : startLine;
        const AcDbObjectId to = row.fromEnd ? startLine : endLine;
        EXPECT_NEAR(StartStake(from), 1000, 1e-3);
        EXPECT_NEAR(EndStake(to), 1000 + length, 1e-3);
        EXPECT_TRUE(CRoadStake::isDefineStake(Piece(road[1], 1), false));
    }
}

TEST_F(CurveRoadTest, AChainThatCannotBeStakedKeepsTheRoadsStakes) {
    Curves road = Road3(0);
    HhqxGlobe::ModiRoadStk(road, L"K", L"Main", 1000);
    const AcDbObjectId startLine = Piece(road[0], 0);
    // Without stakes in place beforehand, finding them unchanged later would prove nothing.
    ASSERT_NEAR(StartStake(startLine), 1000, 1e-3);
    const double endBefore = EndStake(Piece(road[2], 0));

    struct Row {
        const char* what;
        bool elsewhere;     // the changed curve lies apart from the road
        AcDbObjectId first; // the first piece given
    };
    Curves apart = Road3(5000);
    const Row rows[] = {
        {"a broken chain", true, startLine},
        {"the first piece in the middle of the chain", false, Piece(road[1], 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Curves before;
        before.Add(road[0]);
        Script(L"ok");
        // The start stake given is 0, not 1000, so a redefinition that went through by mistake
        // would show in the start stake read below.
        HhqxGlobe::ModiRoadStk(before, row.elsewhere ? apart[1] : road[1], row.first, L"K", L"Main", 0,
                               HhQx::CQxData());
        EXPECT_TRUE(Shown(kBroken));
        EXPECT_NEAR(StartStake(startLine), 1000, 1e-3);
        EXPECT_NEAR(EndStake(Piece(road[2], 0)), endBefore, 1e-3);
        // The middle piece is checked as well, since a failed attempt must not strip the
        // definition from part of the road.
        EXPECT_TRUE(CRoadStake::isDefineStake(Piece(road[1], 1), false));
    }
}

} // namespace
