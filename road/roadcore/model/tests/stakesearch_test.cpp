// What the stake model's searches must answer, against the plain walks they
// replace: the piece nearest a point (every curve of the road measured, the
// earliest of equally near ones) and the piece of a station (the first piece
// in stake order whose record holds it), at the pieces' ends, on joints,
// beyond the road's ends, on a road broken in two and with broken chains.
#include "modelfixture.h"

#include "roadcore/curvepub/curvemeasure.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace modeltest;

const AcGeTol kTol(kPointTol, kPointTol);

// The station where a piece's record starts and ends.
struct Span {
    double start = 0, end = 0;
};

class StakeSearchTest : public ModelTest {
protected:
    // A road eastwards of 40 pieces staked from 0, given to the model out of
    // order: lines of 10 (every third drawn backwards), quarter arcs of
    // radius 8 turning alternately left and right, and polylines of a
    // straight 6 and a bulged segment; the joints in `joints`.
    void SetUp() override {
        ModelTest::SetUp();
        AcGePoint3d at = P(0, 0);
        double heading = 0, stake = 0;
        for (int i = 0; i < 40; ++i) {
            const AcGeVector3d along(std::cos(heading), std::sin(heading), 0);
            AcDbObjectId id;
            AcGePoint3d next;
            double length = 0;
            if (i % 3 == 0) {
                next = at + along * 10;
                id = i % 2 == 0 ? AxisLine(at, next) : AxisLine(next, at);
                length = 10;
            } else if (i % 3 == 1) {
                const double turn = i % 2 == 0 ? ge::kPi / 2 : -ge::kPi / 2, r = 8;
                const AcGeVector3d toCentre = AcGeVector3d(-along.y, along.x, 0) * (turn > 0 ? r : -r);
                const AcGePoint3d centre = at + toCentre;
                const double from = ge::angleOf(-toCentre.x, -toCentre.y);
                next = ge::polar(centre, from + turn, r);
                const double a0 = turn > 0 ? from : from + turn, a1 = turn > 0 ? from + turn : from;
                id = Arc(centre, r, a0 * 180 / ge::kPi, a1 * 180 / ge::kPi, L"Axis");
                heading += turn;
                length = r * ge::kPi / 2;
            } else {
                const AcGePoint3d bend = at + along * 6;
                next = bend + along * 4;
                id = Polyline({{at, 0.0}, {bend, 0.2}, {next, 0.0}}, false, L"Axis");
                double param = 0;
                AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
                ASSERT_EQ(curve->getEndParam(param), Acad::eOk);
                ASSERT_EQ(curve->getDistAtParam(param, length), Acad::eOk);
            }
            Stake(id, stake, stake + length);
            spans.push_back({stake, stake + length});
            joints.push_back(at);
            stake += length;
            at = next;
            pieces.push_back(id);
        }
        joints.push_back(at);
        AcDbObjectIdArray shuffled;
        for (int i = 0; i < 40; ++i)
            shuffled.append(pieces[(i * 17) % 40]);
        ASSERT_TRUE(model.Set(shuffled, false));
    }

    // The walk over every curve of the road, then the stake on the piece.
    bool WalkPointToStake(const AcGePoint3d& point, double& stake, AcDbObjectId& piece) const {
        AcGePoint3d on;
        if (CurvePub::GetClosestObj_Pt(model.m_arrAxisId, point, piece, on) < 0) return false;
        return model.Pt_GetZh(piece, on, stake);
    }
    void ExpectPointAsTheWalk(const AcGePoint3d& point, const std::string& what) const {
        double walkStake = -1, stake = -1;
        AcDbObjectId walkPiece, piece;
        const bool walked = WalkPointToStake(point, walkStake, walkPiece);
        ASSERT_EQ(model.Pt_GetZh(point, stake, piece), walked) << what;
        if (!walked) return;
        EXPECT_EQ(stake, walkStake) << what;
        EXPECT_EQ(piece, walkPiece) << what;
    }
    // The first piece in stake order whose record holds the station within
    // the stake tolerance, its records read from the drawing; -1 for none.
    int WalkStationToPiece(double station) const {
        for (INT_PTR i = 0; i < model.m_arrPiece.GetSize(); ++i) {
            double s = 0, e = 0;
            if (!CRoadStake::GetEntZh(model.m_arrPiece[i].id, s, e, false)) continue;
            if (std::fabs(station - s) < 0.001 || std::fabs(station - e) < 0.001 || (s <= station && station <= e))
                return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<AcDbObjectId> pieces; // in stake order
    std::vector<Span> spans;
    std::vector<AcGePoint3d> joints; // the road's start, its joints, its end
    CRoadStake model;
};

TEST_F(StakeSearchTest, PointsOnEndsJointsAndBeyondTheRoadFindThePieceTheWalkFinds) {
    ASSERT_EQ(model.m_arrPiece.GetSize(), 40);
    const AcGePoint3d beyondStart = P(-15, 0), beyondEnd = joints.back() + (joints.back() - joints[39]) * 3;
    std::vector<std::pair<AcGePoint3d, std::string>> rows = {{beyondStart, "before the start"},
                                                             {beyondEnd, "past the end"},
                                                             {P(0, 0.0004), "at the start, within the tolerance"},
                                                             {P(5000, 5000), "far off"}};
    for (std::size_t k = 0; k < joints.size(); ++k) {
        rows.emplace_back(joints[k], "joint " + std::to_string(k));
        rows.emplace_back(joints[k] + AcGeVector3d(0.0003, -0.0002, 0), "beside joint " + std::to_string(k));
        rows.emplace_back(joints[k] + AcGeVector3d(-2, 3, 0), "off joint " + std::to_string(k));
    }
    for (const auto& [point, what] : rows)
        ExpectPointAsTheWalk(point, what);
    // A joint's point goes to the earlier of the two pieces in the model's
    // curves, whichever that is.
    double stake = 0;
    AcDbObjectId piece;
    ASSERT_TRUE(model.Pt_GetZh(joints[10], stake, piece));
    EXPECT_NEAR(stake, spans[10].start, 1e-6);
    std::mt19937 random(40);
    std::uniform_real_distribution<double> x(-30, 330), y(-150, 150);
    for (int i = 0; i < 2000 && !HasFatalFailure(); ++i)
        ExpectPointAsTheWalk(P(x(random), y(random)), "random " + std::to_string(i));
}

TEST_F(StakeSearchTest, StationsOnJointsAndEndsTakeTheFirstPieceThatHoldsThem) {
    const double end = spans.back().end;
    std::vector<double> stations = {-5, -0.0004, 0, end, end + 0.0004, end + 7};
    for (const Span& s : spans)
        for (double d : {0.0, 0.0004, -0.0004, 0.002, -0.002, 0.5})
            stations.push_back(s.start + d);
    for (double station : stations) {
        const double z = station < 0 ? 0 : station > end ? end : station;
        const int expected = WalkStationToPiece(z);
        ASSERT_GE(expected, 0) << station;
        AcGePoint3d point;
        AcDbObjectId piece;
        ASSERT_TRUE(model.Zh_GetPt(station, point, piece)) << station;
        // A polyline hands a joint on to a neighbouring line or arc.
        const SptIdEpt& held = model.m_arrPiece[expected];
        const bool polyline = AcDbObjectPointer<AcDbPolyline>(held.id, AcDb::kForRead).openStatus() == Acad::eOk;
        const double from = spans[expected].start, to = spans[expected].end;
        if (std::fabs(z - from) < 0.001) {
            EXPECT_TRUE(point.isEqualTo(held.spt, kTol)) << station;
            EXPECT_EQ(piece, polyline && expected > 0 ? model.m_arrPiece[expected - 1].id : held.id) << station;
        } else if (std::fabs(z - to) < 0.001) {
            EXPECT_TRUE(point.isEqualTo(held.ept, kTol)) << station;
            EXPECT_EQ(piece, polyline && expected < 39 ? model.m_arrPiece[expected + 1].id : held.id) << station;
        } else {
            AcGePoint3d along;
            ASSERT_TRUE(CRoadStake::zhdistgetpt(held, z - from, along)) << station;
            EXPECT_TRUE(point.isEqualTo(along, kTol)) << station;
            EXPECT_EQ(piece, held.id) << station;
        }
        // The piece that holds the station, both ends included, none past them.
        AcDbObjectId holder;
        const bool inside = station >= 0 && station <= end;
        ASSERT_EQ(model.Zh_GetId(station, holder), inside) << station;
        if (!inside) continue;
        int first = -1;
        for (int i = 0; i < 40 && first < 0; ++i)
            if (spans[i].start <= station && station <= spans[i].end) first = i;
        EXPECT_EQ(holder, model.m_arrPiece[first].id) << station;
    }
}

// The model measures a line or an arc on the copy of its curve kept at the
// first conversion: the stake is what the entity in the drawing gives.
TEST_F(StakeSearchTest, PointsOnLinesAndArcsTakeTheStakeTheirEntityGives) {
    std::mt19937 random(255);
    std::uniform_real_distribution<double> off(-6, 6);
    int measured = 0;
    for (int i = 0; i < 1200; ++i) {
        const int k = i % 40;
        const SptIdEpt& held = model.m_arrPiece[k];
        const AcGePoint3d point = held.spt + (held.ept - held.spt) * 0.37 + AcGeVector3d(off(random), off(random), 0);
        double expected = 0;
        {
            AcDbObjectPointer<AcDbCurve> curve(held.id, AcDb::kForRead);
            ASSERT_EQ(curve.openStatus(), Acad::eOk);
            const bool line = curve->isKindOf(AcDbLine::desc()), arc = curve->isKindOf(AcDbArc::desc());
            if (!line && !arc) continue;
            AcGePoint3d on;
            ASSERT_EQ(curve->getClosestPointTo(point, on, false), Acad::eOk);
            double at = 0, from = 0;
            if (arc) {
                ASSERT_EQ(curve->getDistAtPoint(on, at), Acad::eOk);
                ASSERT_EQ(curve->getDistAtPoint(held.spt, from), Acad::eOk);
            }
            expected = spans[k].start + (line ? held.spt.distanceTo(on) : std::fabs(at - from));
        }
        double stake = -1;
        ASSERT_TRUE(model.Pt_GetZh(held.id, point, stake)) << i;
        EXPECT_NEAR(stake, expected, 1e-9) << i;
        ++measured;
    }
    EXPECT_GT(measured, 700);
}

TEST_F(StakeSearchTest, BrokenChainsLeaveTheContinuousStationsAsTheyAre) {
    CRoadStake chained(model);
    chained.m_brokenChain.AddOneBC(95, 80);   // a long chain
    chained.m_brokenChain.AddOneBC(200, 230); // a short one
    for (const Span& s : spans) {
        for (double station : {s.start, (s.start + s.end) / 2}) {
            AcGePoint3d a, b;
            AcDbObjectId pa, pb;
            ASSERT_TRUE(model.Zh_GetPt(station, a, pa));
            ASSERT_TRUE(chained.Zh_GetPt(station, b, pb));
            EXPECT_EQ(a, b);
            EXPECT_EQ(pa, pb);
            double stake = -1;
            AcDbObjectId piece;
            ASSERT_TRUE(chained.Pt_GetZh(b, stake, piece));
            EXPECT_NEAR(stake, station, 1e-6);
        }
    }
}

class BrokenRoadTest : public ModelTest {};

TEST_F(BrokenRoadTest, ARoadInTwoChainsAnswersAsTheWalkForThePiecesItChained) {
    // The third piece lies apart: the chain stops short of it and the model
    // does not build, but its conversions still answer for what it holds.
    const AcDbObjectId a = AxisLine(P(0, 0), P(50, 0)), b = AxisLine(P(50, 0), P(100, 0));
    const AcDbObjectId c = AxisLine(P(120, 0), P(170, 0));
    Stake(a, 0, 50);
    Stake(b, 50, 100);
    Stake(c, 100, 150);
    CRoadStake model;
    EXPECT_FALSE(model.Set(Ids({a, b, c}), false));
    const struct {
        AcGePoint3d point;
        bool found;
    } rows[] = {{P(20, 4), true}, {P(50, 0), true}, {P(100, 1), true}, {P(140, 1), false}, {P(108, 0), true}, {P(115, 0), false}};
    for (const auto& row : rows) {
        double stake = -1, walkStake = -2;
        AcDbObjectId piece, walkPiece;
        AcGePoint3d on;
        const bool walked = CurvePub::GetClosestObj_Pt(model.m_arrAxisId, row.point, walkPiece, on) >= 0 &&
                            model.Pt_GetZh(walkPiece, on, walkStake);
        EXPECT_EQ(walked, row.found) << row.point.x - kE;
        ASSERT_EQ(model.Pt_GetZh(row.point, stake, piece), walked) << row.point.x - kE;
        if (walked) {
            EXPECT_EQ(stake, walkStake);
            EXPECT_EQ(piece, walkPiece);
        }
    }
}

class RestakedRoadTest : public ModelTest {};

TEST_F(RestakedRoadTest, ASetAfterTheRecordsChangedSearchesTheNewRecords) {
    const AcDbObjectId a = AxisLine(P(0, 0), P(50, 0)), b = AxisLine(P(50, 0), P(100, 0));
    Stake(a, 0, 50);
    Stake(b, 50, 100);
    CRoadStake model(Ids({a, b}), false);
    AcGePoint3d point;
    AcDbObjectId piece;
    ASSERT_TRUE(model.Zh_GetPt(60, point, piece));
    EXPECT_EQ(piece, b);
    // The road staked from 1000 and built again.
    Stake(a, 1000, 1050);
    Stake(b, 1050, 1100);
    ASSERT_TRUE(model.Set(Ids({a, b}), false));
    ASSERT_TRUE(model.Zh_GetPt(1060, point, piece));
    EXPECT_EQ(piece, b);
    EXPECT_TRUE(point.isEqualTo(P(60, 0), kTol));
    double stake = 0;
    ASSERT_TRUE(model.Pt_GetZh(P(30, 2), stake));
    EXPECT_NEAR(stake, 1030, 1e-9);
    // A copy answers as the model.
    const CRoadStake copy(model);
    ASSERT_TRUE(copy.Zh_GetPt(1010, point, piece));
    EXPECT_EQ(piece, a);
}

} // namespace
