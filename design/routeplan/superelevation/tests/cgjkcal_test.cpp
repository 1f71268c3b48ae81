// The superelevation and widening of one curve: run-out rates and lengths,
// control stakes, slopes by turn and axis, central green belts, widening
// sections, the intersection-point stake and the design-line heights.
#include "routeplan/superelevation/cgjkcal.h"

#include "testkit/drawing.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"
#include "roadcore/model/stakedef.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;

HDM::CBlkData Board(int type, double width, double slope, int widen = 1) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nWiden = widen;
    return board;
}

// Each side: carriageway 7.5 m at −2 %, shoulder 0.75 m at −3 %.
HDM::CSesData PlainSection() {
    HDM::CSesData ses;
    for (HDM::CBlkDataArray* side : {&ses.m_LeftBlkArr, &ses.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, 7.5, -2));
        side->Add(Board(HDM::kShoulder, 0.75, -3));
    }
    return ses;
}

// A central green belt 2 m at −1 % before the plain section's boards.
HDM::CSesData BeltSection() {
    HDM::CSesData ses = PlainSection();
    ses.m_LeftBlkArr.InsertAt(0, Board(HDM::kGreenBelt, 2, -1));
    ses.m_RightBlkArr.InsertAt(0, Board(HDM::kGreenBelt, 2, -1));
    return ses;
}

int CountTranscript(const std::wstring& text) {
    int n = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) ++n;
    return n;
}

class CgJkCalTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        for (const wchar_t* name : {L"Axis", L"Road", L"XRoad"}) {
            AcDbLayerTable* layers = nullptr;
            ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
            layers->close();
        }
        AcDbArc* arc = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 300, 0.2, 0.9);
        ASSERT_EQ(KV::Append(arc, m_arc), Acad::eOk);
        arc->close();
        const double range[3] = {1000, 1200, 0};
        ASSERT_TRUE(OxData(m_arc).SetxData(L"DOZI_K", 1010, range));
    }

    // Run-in and run-out by length, 60 m each, ib 0.04.
    CCgJkCal Calc(int axis, bool left, const HDM::CSesData& ses = PlainSection()) const {
        CCgJkCal cal;
        cal.m_cgBase.m_superSlope = 0.04;
        cal.m_cgBase.m_controlMode = 1;
        cal.m_cgBase.m_superLength1 = 60;
        cal.m_cgBase.m_superLength2 = 60;
        cal.m_jkBase.m_widenMode = 0;
        cal.m_jkBase.m_widenWidth = 1;
        cal.m_jkBase.m_widenLength1 = 40;
        cal.m_jkBase.m_widenLength2 = 40;
        cal.m_arcId = m_arc;
        cal.m_ses = ses;
        cal.m_nAxis = axis;
        cal.m_bTurnLeft = left ? 1 : 0;
        cal.m_dAlpha = 0.7;
        cal.m_dRadius = 300;
        cal.m_dArcLength = 200;
        return cal;
    }

    AcDbObjectId m_arc;
};

TEST_F(CgJkCalTest, ControlStakesFollowTheAxis) {
    const struct {
        int axis;
        double stakes[6];
        int mode;
    } rows[] = {
        {0, {940, 980, 1000, 1200, 1220, 1260}, 0}, // 2·0.02·60/0.06 = 40 m to the critical section
        {1, {940, 970, 1000, 1200, 1230, 1260}, 1}, // 0.02·60/0.04 = 30 m
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(row.axis, true);
        CgJk::RoadSuper super;
        ASSERT_TRUE(cal.GetRoadSuper(super)) << row.axis;
        ASSERT_EQ(super.m_rows.GetSize(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(super.m_rows[i].m_stake, row.stakes[i], 1e-9) << row.axis << " " << i;
        EXPECT_DOUBLE_EQ(super.m_startStake, 940);
        EXPECT_DOUBLE_EQ(super.m_endStake, 1260);
        EXPECT_EQ(super.m_axisPos, row.mode);
    }
    CCgJkCal right = Calc(1, false);
    CgJk::RoadSuper super;
    ASSERT_TRUE(right.GetRoadSuper(super));
    EXPECT_EQ(super.m_axisPos, 2) << "axis 1 turning right rotates about the right edge";
}

TEST_F(CgJkCalTest, SlopesTurnTheCarriagewaysOnly) {
    // Per section: left carriageway, right carriageway for a left turn.
    const double leftTurn[6][2] = {{-2, -2}, {-2, 2}, {-4, 4}, {-4, 4}, {-2, 2}, {-2, -2}};
    for (bool left : {true, false}) {
        CCgJkCal cal = Calc(0, left);
        CgJk::RoadSuper super;
        ASSERT_TRUE(cal.GetRoadSuper(super));
        for (int s = 0; s < 6; ++s) {
            const CgJk::Superelevation& row = super.m_rows[s];
            const double l = left ? leftTurn[s][0] : leftTurn[s][1];
            const double r = left ? leftTurn[s][1] : leftTurn[s][0];
            EXPECT_DOUBLE_EQ(row.m_leftSlopes[0], l) << left << " " << s;
            EXPECT_DOUBLE_EQ(row.m_rightSlopes[0], r) << left << " " << s;
            EXPECT_DOUBLE_EQ(row.m_leftSlopes[1], -3) << "shoulders never change";
            EXPECT_DOUBLE_EQ(row.m_rightSlopes[1], -3);
        }
    }
}

TEST_F(CgJkCalTest, RatesAndLengths) {
    struct Row {
        int mode;
        double x1, x2, lc1, lc2; // rates as X of 1/X
        bool ok;
        double outLc1, outX1;
    } rows[] = {
        {0, 330, 330, 0, 0, true, 0.45 * 330, 330}, // exactly 1/330 passes
        {0, 331, 200, 0, 0, false, 0, 331},         // 1/331 is too flat
        {0, 200, 331, 0, 0, false, 0, 200},         // on either side
        {1, 0, 0, 200, 60, true, 148.5, 330},       // cut to 330·B·Δi
        {1, 0, 0, 60, 60, true, 60, 60 / 0.45},     // kept, the rate follows
    };
    for (const Row& row : rows) {
        CCgJkCal cal = Calc(0, true);
        cal.m_cgBase.m_controlMode = row.mode;
        cal.m_cgBase.m_gradient1 = row.x1;
        cal.m_cgBase.m_gradient2 = row.x2;
        cal.m_cgBase.m_superLength1 = row.lc1;
        cal.m_cgBase.m_superLength2 = row.lc2;
        const int before = CountTranscript(L"输入的超高渐变率<1.0 / 330");
        if (!row.ok) Script(L"OK");
        CgJk::RoadSuper super;
        EXPECT_EQ(cal.GetRoadSuper(super), row.ok) << row.x1 << " " << row.lc1;
        EXPECT_EQ(CountTranscript(L"输入的超高渐变率<1.0 / 330") - before, row.ok ? 0 : 1);
        if (!row.ok) {
            EXPECT_EQ(super.m_rows.GetSize(), 0);
            continue;
        }
        EXPECT_NEAR(cal.m_cgBase.m_superLength1, row.outLc1, 1e-9);
        EXPECT_NEAR(cal.m_cgBase.m_gradient1, row.outX1, 1e-9);
    }
}

// A two-lane road: one 3.75 m lane a side at −2 %, shoulder 0.75 m.
HDM::CSesData TwoLaneSection(double crown = -2) {
    HDM::CSesData ses;
    for (HDM::CBlkDataArray* side : {&ses.m_LeftBlkArr, &ses.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, 3.75, crown));
        side->Add(Board(HDM::kShoulder, 0.75, -3));
    }
    return ses;
}

bool Logged(const wchar_t* text) {
    for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
        if (CgJkRunLog()[i].Find(text) >= 0) return true;
    return false;
}

// A run-out steeper than the steepest rate the standards give for the speed
// and axis (80 km/h: 1/200 about the centre line, 1/150 about an edge) is
// lengthened to that rate into the tangent, and the run log names the
// curve, the rate and the length; one within the rate stays. Lengths are
// B·Δi·X: a 3.75 m lane at 8 % from a 2 % crown rises 0.375 m about the
// centre line, the 7.5 m road 0.6 m about its inner edge.
TEST_F(CgJkCalTest, ARunoutSteeperThanTheStandardsAllowIsLengthenedAndTold) {
    const struct {
        const char* what;
        int axis, mode;
        double x1, lc1, lc2; // a typed rate (mode 0) or the spiral lengths (mode 1)
        double maxRate;
        double outLc1, outLc2;
        const wchar_t* line; // nullptr: nothing logged
    } rows[] = {
        {"spiral 70 m about the centre line: 1/186.7", 0, 1, 0, 70, 70, 200, 75, 75,
         L"弯道3起点侧超高渐变率1/186.7陡于规范的1/200,超高缓和段由70.000m加长到75.000m"},
        {"spiral 70 m about the inner edge: 1/116.7", 1, 1, 0, 70, 70, 150, 90, 90,
         L"弯道3终点侧超高渐变率1/116.7陡于规范的1/150,超高缓和段由70.000m加长到90.000m"},
        {"spiral 100 m about the centre line: 1/266.7 stays", 0, 1, 0, 100, 100, 200, 100, 100, nullptr},
        {"exactly the steepest rate stays", 1, 1, 0, 90, 90, 150, 90, 90, nullptr},
        {"a typed 1/50 about the inner edge", 1, 0, 50, 0, 0, 150, 90, 90,
         L"弯道3起点侧超高渐变率1/50.0陡于规范的1/150,超高缓和段由30.000m加长到90.000m"},
        {"a curve with one spiral: the other side gets a run-out", 0, 1, 0, 80, 0, 200, 80, 75,
         L"弯道3终点侧没有超高缓和段,按规范的超高渐变率1/200设为75.000m"},
        {"no rate in the database: nothing lengthened", 0, 1, 0, 70, 70, 0, 70, 70, nullptr},
    };
    for (const auto& row : rows) {
        CgJkRunLog().RemoveAll();
        CCgJkCal cal = Calc(row.axis, true, TwoLaneSection());
        cal.m_cgBase.m_superSlope = 0.08;
        cal.m_cgBase.m_controlMode = row.mode;
        cal.m_cgBase.m_gradient1 = cal.m_cgBase.m_gradient2 = row.x1;
        cal.m_cgBase.m_superLength1 = row.lc1;
        cal.m_cgBase.m_superLength2 = row.lc2;
        cal.m_dMaxRate = row.maxRate;
        CgJk::RoadSuper super;
        super.m_jdNo = 3;
        ASSERT_TRUE(cal.GetRoadSuper(super)) << row.what;
        EXPECT_NEAR(cal.m_cgBase.m_superLength1, row.outLc1, 1e-9) << row.what;
        EXPECT_NEAR(cal.m_cgBase.m_superLength2, row.outLc2, 1e-9) << row.what;
        EXPECT_NEAR(super.m_rows[0].m_stake, 1000 - row.outLc1, 1e-9) << "the run-out starts earlier: " << row.what;
        EXPECT_NEAR(super.m_rows[5].m_stake, 1200 + row.outLc2, 1e-9) << row.what;
        if (row.line) {
            EXPECT_TRUE(Logged(row.line)) << row.what << ": " << (CgJkRunLog().IsEmpty() ? "" : "a line");
        } else {
            EXPECT_EQ(CgJkRunLog().GetSize(), 0) << row.what;
        }
    }
    CgJkRunLog().RemoveAll();
}

// About the median edge the carriageway turns from that edge outward: a
// 1.5 m half median does not rise with it. A 7.5 m carriageway at 5 % from
// a 2 % crown rises 7.5·0.07 = 0.525 m, a 100 m run-out 1/190.5 (the half
// median counted: 1/158.7); at 2 % it rises 0.3 m, 1/333.3, cut to 1/330
// over 99 m.
TEST_F(CgJkCalTest, TheMedianEdgeTurnsTheCarriagewayAlone) {
    HDM::CSesData median = PlainSection();
    median.m_LeftBlkArr.InsertAt(0, Board(HDM::kGreenBelt, 1.5, -1));
    median.m_RightBlkArr.InsertAt(0, Board(HDM::kGreenBelt, 1.5, -1));
    const struct {
        double ib, outLc, outX;
    } rows[] = {{0.05, 100, 100 / 0.525}, {0.02, 99, 330}};
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(2, true, median);
        cal.m_cgBase.m_superSlope = row.ib;
        cal.m_cgBase.m_superLength1 = cal.m_cgBase.m_superLength2 = 100;
        CgJk::RoadSuper super;
        ASSERT_TRUE(cal.GetRoadSuper(super)) << row.ib;
        EXPECT_NEAR(cal.m_cgBase.m_superLength1, row.outLc, 1e-9) << row.ib;
        EXPECT_NEAR(cal.m_cgBase.m_gradient1, row.outX, 1e-9) << row.ib;
    }
}

// A superelevation flatter than the crown (2 % on a 2.5 % crown) is raised
// to the crown with a run-log line: the crown is removed before the arc
// (2·0.025·60/0.05 = 60 m after the run-out's start about the centre line,
// 0.025·60/0.025 = 60 m about the inner edge), and the arc carries the
// slope it is said to.
TEST_F(CgJkCalTest, ASuperelevationFlatterThanTheCrownIsRaisedToIt) {
    for (int axis : {0, 1}) {
        CgJkRunLog().RemoveAll();
        CCgJkCal cal = Calc(axis, true, TwoLaneSection(-2.5));
        cal.m_cgBase.m_superSlope = 0.02;
        CgJk::RoadSuper super;
        super.m_jdNo = 4;
        ASSERT_TRUE(cal.GetRoadSuper(super)) << axis;
        EXPECT_DOUBLE_EQ(cal.m_cgBase.m_superSlope, 0.025) << axis;
        EXPECT_TRUE(Logged(L"弯道4超高横坡2.00%小于路拱横坡2.50%,按路拱横坡2.50%计算")) << axis;
        const double stakes[6] = {940, 1000, 1000, 1200, 1200, 1260};
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(super.m_rows[i].m_stake, stakes[i], 1e-9) << axis << " " << i;
        for (int i : {2, 3}) {
            EXPECT_DOUBLE_EQ(super.m_rows[i].m_leftSlopes[0], -2.5) << axis;
            EXPECT_DOUBLE_EQ(super.m_rows[i].m_rightSlopes[0], 2.5) << axis;
        }
    }
    // At the crown or above nothing is raised or said.
    CgJkRunLog().RemoveAll();
    CCgJkCal cal = Calc(0, true, TwoLaneSection(-2.5));
    cal.m_cgBase.m_superSlope = 0.025;
    CgJk::RoadSuper super;
    ASSERT_TRUE(cal.GetRoadSuper(super));
    EXPECT_EQ(CgJkRunLog().GetSize(), 0);
}

TEST_F(CgJkCalTest, SectionsThatCannotBeSuperelevated) {
    HDM::CSesData crowned = PlainSection();
    crowned.m_RightBlkArr[0].m_bTwoWay = true;
    HDM::CSesData oneSided = PlainSection();
    oneSided.m_LeftBlkArr[0].m_nType = HDM::kSidewalk;
    const struct {
        const char* what;
        HDM::CSesData ses;
        int axis;
    } rows[] = {
        {"crowned carriageway", crowned, 0},
        {"no carriageway on the left", oneSided, 0},
        {"axis 2 without central green belts", PlainSection(), 2},
        {"unknown axis", PlainSection(), 3},
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(row.axis, true, row.ses);
        CgJk::RoadSuper super;
        EXPECT_FALSE(cal.GetRoadSuper(super)) << row.what;
        EXPECT_EQ(super.m_rows.GetSize(), 0) << row.what;
    }
    // An arc without its stake range.
    CCgJkCal cal = Calc(0, true);
    AcDbArc* bare = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 300, 0.2, 0.9);
    ASSERT_EQ(KV::Append(bare, cal.m_arcId), Acad::eOk);
    bare->close();
    CgJk::RoadSuper super;
    EXPECT_FALSE(cal.GetRoadSuper(super));
}

TEST_F(CgJkCalTest, CentralGreenBeltsTurnByAxis) {
    // Left turn: per section the left belt, right belt.
    const struct {
        int axis;
        double belts[6][2];
    } rows[] = {
        // Axis 0: each belt turns with its own carriageway.
        {0, {{-1, -1}, {-1, 3}, {-3, 5}, {-3, 5}, {-1, 3}, {-1, -1}}},
        // Axis 1: only at full superelevation, the outer belt opposite the inner.
        {1, {{-1, -1}, {-1, -1}, {-3, 3}, {-3, 3}, {-1, -1}, {-1, -1}}},
        // Axis 2: belts stay.
        {2, {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}}},
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(row.axis, true, BeltSection());
        CgJk::RoadSuper super;
        ASSERT_TRUE(cal.GetRoadSuper(super)) << row.axis;
        EXPECT_EQ(cal.m_idxL, 1);
        for (int s = 0; s < 6; ++s) {
            EXPECT_DOUBLE_EQ(super.m_rows[s].m_leftSlopes[0], row.belts[s][0]) << row.axis << " " << s;
            EXPECT_DOUBLE_EQ(super.m_rows[s].m_rightSlopes[0], row.belts[s][1]) << row.axis << " " << s;
        }
    }
}

TEST_F(CgJkCalTest, WideningSectionsAndTableValues) {
    CCgJkCal cal = Calc(0, true);
    CgJk::RoadWiden widen;
    ASSERT_TRUE(cal.GetRoadWiden(0, widen));
    ASSERT_EQ(widen.m_rows.GetSize(), 4);
    const double stakes[4] = {960, 1000, 1200, 1240};
    const double inner[4] = {7.5, 8.5, 8.5, 7.5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(widen.m_rows[i].m_stake, stakes[i]);
        EXPECT_DOUBLE_EQ(widen.m_rows[i].m_leftWidths[0], inner[i]) << i;
        EXPECT_DOUBLE_EQ(widen.m_rows[i].m_rightWidths[0], 7.5) << "the outer side keeps its width";
        EXPECT_DOUBLE_EQ(widen.m_rows[i].m_leftWidths[1], 0.75);
    }
    EXPECT_DOUBLE_EQ(widen.m_startStake, 960);
    EXPECT_DOUBLE_EQ(widen.m_endStake, 1240);
    // A single arc: the IP lies R·tan(α/2) after the arc's start.
    EXPECT_NEAR(widen.m_table.m_jdStake, 1000 + 300 * std::tan(0.35), 1e-9);
    EXPECT_DOUBLE_EQ(widen.m_table.m_radius, 300);
    EXPECT_DOUBLE_EQ(widen.m_table.m_widenWidth, 1);
    EXPECT_DOUBLE_EQ(widen.m_table.m_circleLength, 200);
    EXPECT_DOUBLE_EQ(widen.m_table.m_widenLength1, 40);

    // With spirals: T / sin α + q1 + (S1 − Ls1).
    cal.m_dLs1 = 50;
    cal.m_dLs2 = 70;
    CgJk::RoadWiden spiral;
    ASSERT_TRUE(cal.GetRoadWiden(0, spiral));
    const double p1 = 2500.0 / 7200, p2 = 4900.0 / 7200, q1 = 25 - 125000.0 / (240 * 90000);
    EXPECT_NEAR(spiral.m_table.m_jdStake,
                ((300 + p2) - (300 + p1) * std::cos(0.7)) / std::sin(0.7) + q1 + 950, 1e-9);
}

TEST_F(CgJkCalTest, CurvesThatGetNoWidening) {
    HDM::CSesData forbidden = PlainSection();
    forbidden.m_LeftBlkArr[0].m_nWiden = 0;
    HDM::CSesData noLane = PlainSection();
    noLane.m_RightBlkArr[0].m_nType = HDM::kGreenBelt;
    const struct {
        const char* what;
        HDM::CSesData ses;
        bool left;
        double alpha;
    } rows[] = {
        {"inner carriageway forbids widening", forbidden, true, 0.7},
        {"no carriageway on the inner side", noLane, false, 0.7},
        {"no deflection to speak of", PlainSection(), true, 1e-12},
        {"a half turn", PlainSection(), true, ge::kPi},
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(0, row.left, row.ses);
        cal.m_dAlpha = row.alpha;
        CgJk::RoadWiden widen;
        EXPECT_FALSE(cal.GetRoadWiden(0, widen)) << row.what;
        EXPECT_EQ(widen.m_rows.GetSize(), 0) << row.what;
        EXPECT_TRUE(std::isfinite(widen.m_table.m_jdStake)) << row.what;
    }
    // The widened board is the outermost carriageway of the inner side.
    HDM::CSesData twoLanes = PlainSection();
    twoLanes.m_RightBlkArr.InsertAt(1, Board(HDM::kSlowLane, 3.5, -2));
    CCgJkCal cal = Calc(0, false, twoLanes);
    CgJk::RoadWiden widen;
    ASSERT_TRUE(cal.GetRoadWiden(0, widen));
    EXPECT_EQ(cal.m_idxW, 1);
    EXPECT_DOUBLE_EQ(widen.m_rows[1].m_rightWidths[1], 4.5);
    EXPECT_DOUBLE_EQ(widen.m_rows[1].m_rightWidths[0], 7.5);
}

TEST_F(CgJkCalTest, WideningAlongTheTransitions) {
    const struct {
        int mode;
        double stake;
        bool start;
        double value;
    } rows[] = {
        {1, 980, true, 0.3125}, {0, 980, true, 0.5},      {1, 1000, true, 1},
        {0, 1210, false, 0.75}, {1, 1220, false, 0.3125}, {0, 960, true, 0},
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(0, true);
        cal.m_jkBase.m_widenMode = row.mode;
        CgJk::RoadWiden widen;
        ASSERT_TRUE(cal.GetRoadWiden(0, widen));
        EXPECT_NEAR(cal.CalWidenAtStake(row.stake, row.start), row.value, 1e-12)
            << row.mode << " " << row.stake;
    }
}

TEST(CgJkIntPow, RepeatedSquaring) {
    const struct {
        double x;
        int n;
        double value;
    } rows[] = {{2, 10, 1024}, {0.5, 3, 0.125}, {-3, 3, -27},   {2, -2, 0.25},
                {7, 0, 1},     {0, 0, 1},       {1, INT_MIN, 1}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(IntPow(row.x, row.n), row.value) << row.x << "^" << row.n;
}

TEST_F(CgJkCalTest, DesignLineHeightsByAxisAndTurn) {
    // Rows at W1 = S1 = 1000 (section 2): inner −4 %, outer +4 %, inner lane 8.5 m.
    const struct {
        int axis;
        bool left;
        double centre, leftEdge, rightEdge;
    } rows[] = {
        {0, true, 0, -0.34, 0.3},
        {0, false, 0, 0.3, -0.34},
        {1, true, 0.34 - 0.04, -0.04, 0.3 + 0.34 - 0.04},
        {1, false, 0.34 - 0.04, 0.3 + 0.34 - 0.04, -0.04},
    };
    for (const auto& row : rows) {
        CCgJkCal cal = Calc(row.axis, row.left);
        CgJk::RoadSuper super;
        CgJk::RoadWiden widen;
        ASSERT_TRUE(cal.GetRoadSuper(super));
        ASSERT_TRUE(cal.GetRoadWiden(0, widen));
        ASSERT_TRUE(cal.CalDesignLineOffsets(super, widen, true));
        const CgJk::SuperDwaring& d = super.m_rows[2].m_drawing;
        EXPECT_DOUBLE_EQ(d.m_leftSlope, row.left ? -4 : 4);
        EXPECT_DOUBLE_EQ(d.m_rightSlope, row.left ? 4 : -4);
        EXPECT_NEAR(d.m_centerHeight, row.centre, 1e-12) << row.axis << row.left;
        EXPECT_NEAR(d.m_leftHeight, row.leftEdge, 1e-12) << row.axis << row.left;
        EXPECT_NEAR(d.m_rightHeight, row.rightEdge, 1e-12) << row.axis << row.left;
    }
    // Without widening the edge stays at 7.5 m and nothing drops.
    CCgJkCal cal = Calc(1, true);
    CgJk::RoadSuper super;
    ASSERT_TRUE(cal.GetRoadSuper(super));
    ASSERT_TRUE(cal.CalDesignLineOffsets(super, CgJk::RoadWiden(), false));
    EXPECT_NEAR(super.m_rows[2].m_drawing.m_centerHeight, 0.3, 1e-12);
    EXPECT_NEAR(super.m_rows[0].m_drawing.m_leftHeight, 0, 1e-12);
    EXPECT_NEAR(super.m_rows[0].m_drawing.m_rightHeight, 0, 1e-12);
    cal.m_nAxis = 5;
    EXPECT_FALSE(cal.CalDesignLineOffsets(super, CgJk::RoadWiden(), false));
}

TEST_F(CgJkCalTest, CentreLinePointAtAStake) {
    AcDbObjectId first, second;
    ASSERT_TRUE(KV::CreateLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast + 100, kNorth, 0), first));
    ASSERT_TRUE(
        KV::CreateLine(AcGePoint3d(kEast + 100, kNorth, 0), AcGePoint3d(kEast + 200, kNorth, 0), second));
    for (AcDbObjectId id : {first, second}) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        ASSERT_EQ(entity->setLayer(L"Axis"), Acad::eOk);
    }
    ASSERT_TRUE(DL::WriteStakeDef(first, L"K", L"主线", 0, 100, 0, false));
    ASSERT_TRUE(DL::WriteStakeDef(second, L"K", L"主线", 100, 200, 0, false));
    AcDbObjectIdArray pieces;
    pieces.append(first);
    pieces.append(second);
    const struct {
        double stake;
        bool found;
        double x;
        int piece;
    } rows[] = {{50, true, 50, 0},   {100, true, 100, 0}, {150, true, 150, 1},
                {200, true, 200, 1}, {250, false, 0, 0},  {-1, false, 0, 0}};
    for (const auto& row : rows) {
        AcGePoint3d point;
        ads_name name = {0, 0};
        EXPECT_EQ(GetCenterPtAtStake(row.stake, point, name, pieces), row.found) << row.stake;
        if (!row.found) continue;
        EXPECT_NEAR(point.x, kEast + row.x, 1e-6) << row.stake;
        EXPECT_NEAR(point.y, kNorth, 1e-6);
        AcDbObjectId id;
        ASSERT_EQ(acdbGetObjectId(id, name), Acad::eOk);
        EXPECT_EQ(id, row.piece ? second : first) << row.stake;
    }
}

} // namespace
