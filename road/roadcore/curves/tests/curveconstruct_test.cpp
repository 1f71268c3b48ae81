// Curves built between a line and a circle or between two circles, their
// refits, the turn-back spiral length and the fit check. A built curve is
// checked by its geometry: where it starts and ends, and that its tangents
// there follow the line and the circles in its turn.
#include "curvetest.h"

#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "ge/planegeom.h"
#include "mfc/cstring.h"
#include "testkit/drawing.h"

#include <cmath>
#include <string>

namespace {

using namespace curvetest;
using HhQx::CQxData;
using HhQx::CQxdy;

class CurveConstruct : public suitetest::DrawingTest {};

const std::wstring kBadInput = L"输入的参数不合适，不能配置缓和曲线。";
const std::wstring kEggDistance = L"圆心距离不合适，不能配置缓和曲线!";

std::wstring Text(const CString& s) {
    return std::wstring(static_cast<const wchar_t*>(s));
}

// The curve's direction at its start and end, from its traverse stubs.
AcGeVector3d StartDirection(const CQxData& c) {
    return (c.m_traversePts[1] - c.m_traversePts[0]).normal();
}
AcGeVector3d CurveConstructEndDirection(const CQxData& c) {
    const int n = c.m_traversePts.length();
    return (c.m_traversePts[n - 1] - c.m_traversePts[n - 2]).normal();
}

// The direction of travel around the circle at p when turning `turn`
// (1 clockwise).
AcGeVector3d AroundCircle(const AcGePoint3d& p, const AcGePoint3d& centre, int turn) {
    const AcGeVector3d r = (p - centre).normal();
    return turn == 1 ? AcGeVector3d(r.y, -r.x, 0) : AcGeVector3d(-r.y, r.x, 0);
}

double Off(const AcGePoint3d& p, const AcGePoint3d& centre, double R) {
    return std::hypot(p.x - centre.x, p.y - centre.y) - R;
}

// The elements lie end to end from the curve's start to its end, each where
// placing it again from its start puts it (a reversed egg spiral is placed
// again from its other end: within 1e-5).
void ExpectChained(const CQxData& curve) {
    ASSERT_GT(curve.m_qxdyArr.GetSize(), 0);
    AcGePoint3d at = curve.m_spt;
    double direction = curve.dAng0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        CQxdy element = curve.m_qxdyArr[i];
        // The first starts exactly at the curve's start.
        EXPECT_LT(element.spt.distanceTo(at), i == 0 ? 1e-9 : 1e-5) << "element " << i;
        const int side = (curve.nQxType == 7 && i == 1) ? -curve.k : curve.k;
        direction = element.CalcEndPt(at, direction, side);
        EXPECT_LT(element.ept.distanceTo(curve.m_qxdyArr[i].ept), 1e-5) << "element " << i;
        at = element.ept;
    }
    EXPECT_LT(at.distanceTo(curve.m_ept), 1e-5);
}

// --- a spiral from a line to a circle ---------------------------------------

TEST_F(CurveConstruct, LineToCircleStartsOnTheLineAndEndsOnTheCircle) {
    struct Row {
        int turn;
        double side; // the circle above (1) or below (−1) the line
        double R, gap, heading;
    };
    const Row rows[] = {
        {1, 1, 200, 2, 0}, {-1, 1, 200, 2, 0}, {1, -1, 500, 0.8, 0.7}, {-1, -1, 60, 1.5, 2.5}};
    for (const Offset& o : kOffsets) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(o.name) + " turn " + std::to_string(r.turn) + " R " +
                         std::to_string(r.R));
            const AcGePoint3d P1 = At(o, 10, -20);
            const AcGeVector3d along = ge::directionAt(r.heading),
                               normal = ge::directionAt(r.heading + kPi / 2) * r.side;
            const AcGePoint3d P2 = P1 + along * 150;
            const AcGePoint3d C = P1 + along * 60 + normal * (r.R + r.gap);
            double Ls = 0;
            CQxData curve;
            curve.dStartStk = 123.0;
            CString message = L"untouched";
            ASSERT_TRUE(HhqxGlobe::CalcZHQxData(C, P1, P2, Ls, r.R, r.turn, curve, message));
            EXPECT_EQ(Text(message), L"untouched");
            EXPECT_EQ(curve.nQxType, 6);
            EXPECT_EQ(curve.nJdType, 1);
            EXPECT_EQ(curve.k, r.turn);
            EXPECT_EQ(curve.dStartStk, 123.0);
            ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
            EXPECT_NEAR(curve.m_qxdyArr[0].L, Ls, 1e-9);
            EXPECT_TRUE(HhQx::IsInfinite(curve.m_qxdyArr[0].R1));
            EXPECT_EQ(curve.m_qxdyArr[0].R2, r.R);
            ASSERT_EQ(curve.m_traversePts.length(), 4);
            // On the line, along it, towards the circle's turn.
            EXPECT_NEAR((curve.m_spt - P1).dotProduct(normal), 0, 1e-3);
            EXPECT_NEAR(std::fabs(StartDirection(curve).dotProduct(along)), 1, 1e-9);
            // On the circle, travelling round it in the turn.
            EXPECT_NEAR(Off(curve.m_ept, C, r.R), 0, 1e-6);
            EXPECT_LT((CurveConstructEndDirection(curve) - AroundCircle(curve.m_ept, C, r.turn)).length(), 1e-6);
            ExpectChained(curve);
        }
    }
}

TEST_F(CurveConstruct, LineToCircleRefusals) {
    struct Row {
        double R, gap;
        const wchar_t* message;
    };
    const Row rows[] = {
        {200, 0.000005, L"\n提示：直线与圆相交，不能配置缓和曲线。"},
        {200, -3, L"\n提示：直线与圆相交，不能配置缓和曲线。"},
        // No spiral reaches that far out, or only one turning past a circle.
        {10, 200, L"\n提示：直线与圆之间的距离太远,无法配置缓和曲线,请调整直线与圆之间的距离。"},
        {10, 50, L"\n提示：直线与圆之间的距离太远，无法配置缓和曲线,请调整直线与圆之间的距离。"},
        {0, 5, kBadInput.c_str()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gap);
        const AcGePoint3d P1 = At(kOffsets[1], 0, 0), P2 = At(kOffsets[1], 100, 0);
        double Ls = 0;
        CQxData curve;
        CString message;
        EXPECT_FALSE(
            HhqxGlobe::CalcZHQxData(At(kOffsets[1], 50, r.R + r.gap), P1, P2, Ls, r.R, 1, curve, message));
        EXPECT_EQ(Text(message), r.message);
        EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
    }
    // A line without length.
    double Ls = 0;
    CQxData curve;
    CString message;
    const AcGePoint3d P = At(kOffsets[1], 0, 0);
    EXPECT_FALSE(HhqxGlobe::CalcZHQxData(At(kOffsets[1], 0, 300), P, P, Ls, 200, 1, curve, message));
    EXPECT_EQ(Text(message), kBadInput);
}

// --- the egg between two circles -------------------------------------------

struct Circles {
    AcGePoint3d c1, c2;
    double R1, R2;
};

// Circle 2 inside circle 1 (or the other way round), D apart.
Circles Nested(const Offset& o, double big, double small, double D, double angle, bool smallFirst) {
    const AcGePoint3d a = At(o, 30, 40), b = a + ge::directionAt(angle) * D;
    return smallFirst ? Circles{b, a, small, big} : Circles{a, b, big, small};
}

TEST_F(CurveConstruct, EggRunsFromCircleOneToCircleTwo) {
    struct Row {
        double big, small, D, angle;
        bool smallFirst;
        int turn;
    };
    const Row rows[] = {
        {300, 200, 99, 0.5, false, 1},
        {300, 200, 99, 0.5, false, -1},
        {300, 200, 99, 2.0, true, 1},
        {800, 450, 348, 4.0, true, -1},
    };
    for (const Offset& o : kOffsets) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(o.name) + " small first " + std::to_string(r.smallFirst) + " turn " +
                         std::to_string(r.turn));
            const Circles c = Nested(o, r.big, r.small, r.D, r.angle, r.smallFirst);
            double A = 0;
            CQxData curve;
            CString message;
            ASSERT_TRUE(HhqxGlobe::CalcYYLQxData(c.c1, c.c2, c.R1, c.R2, A, r.turn, curve, message, false))
                << Text(message);
            EXPECT_GT(A, 0);
            EXPECT_EQ(curve.nQxType, 9);
            EXPECT_EQ(curve.nJdType, 1);
            EXPECT_EQ(curve.k, r.turn);
            ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
            EXPECT_NEAR(curve.m_qxdyArr[0].A, A, 1e-9);
            EXPECT_EQ(curve.m_qxdyArr[0].R1, c.R1);
            EXPECT_EQ(curve.m_qxdyArr[0].R2, c.R2);
            EXPECT_NEAR(Off(curve.m_spt, c.c1, c.R1), 0, 1e-5);
            EXPECT_NEAR(Off(curve.m_ept, c.c2, c.R2), 0, 1e-5);
            EXPECT_LT((StartDirection(curve) - AroundCircle(curve.m_spt, c.c1, r.turn)).length(), 1e-3);
            EXPECT_LT((CurveConstructEndDirection(curve) - AroundCircle(curve.m_ept, c.c2, r.turn)).length(), 1e-3);
            ExpectChained(curve);
        }
    }
}

TEST_F(CurveConstruct, EggRefusals) {
    const Offset& o = kOffsets[1];
    double A = 0;
    CQxData curve;
    // Radii within 0.0001: false, the message left alone.
    CString message = L"kept";
    EXPECT_FALSE(
        HhqxGlobe::CalcYYLQxData(At(o, 0, 0), At(o, 1, 0), 300, 300.0001, A, 1, curve, message, false));
    EXPECT_EQ(Text(message), L"kept");
    // The small circle reaching out of the big one, or touching it.
    for (double D : {100.0, 101.0, 400.0}) {
        message = L"";
        EXPECT_FALSE(
            HhqxGlobe::CalcYYLQxData(At(o, 0, 0), At(o, D, 0), 300, 200, A, 1, curve, message, false));
        EXPECT_EQ(Text(message), kEggDistance) << D;
    }
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
}

// --- C and S pairs ----------------------------------------------------------

// Circle 2 placed where spirals of L1 and L2 from the circles meet at a point
// of infinite radius: the centres of the frame of that point, turned to the
// heading.
Circles Pair(const Offset& o, double R1, double L1, double R2, double L2, bool sShape, double heading) {
    double p1 = 0, q1 = 0, p2 = 0, q2 = 0;
    HhqxGlobe::CalHhqxPQ(L1, R1, p1, q1);
    HhqxGlobe::CalHhqxPQ(L2, R2, p2, q2);
    const double dx = -q2 - q1, dy = (sShape ? -(R2 + p2) : R2 + p2) - (R1 + p1);
    const AcGePoint3d c1 = At(o, -70, 25);
    return {c1, c1 + ge::directionAt(heading) * std::hypot(dx, dy), R1, R2};
}

struct PairRow {
    bool sShape;
    int mode;
    double value;
    int turn;
    double L1, L2, heading; // the lengths the circles were placed for
};

TEST_F(CurveConstruct, PairsRunFromCircleOneToCircleTwo) {
    const PairRow rows[] = {
        {false, 1, 80, 1, 80, 100, 0.3},  {false, 2, 100, -1, 80, 100, 2.2}, {false, 0, 0.8, 1, 80, 100, 4.0},
        {false, 0, 2, -1, 120, 60, 1.0},  {true, 1, 80, 1, 80, 100, 0.3},    {true, 2, 100, -1, 80, 100, 5.5},
        {true, 0, 0.8, -1, 80, 100, 3.1}, {true, 0, 2, 1, 120, 60, 1.0},
    };
    for (const Offset& o : kOffsets) {
        for (const PairRow& r : rows) {
            SCOPED_TRACE(std::string(o.name) + (r.sShape ? " S" : " C") + " mode " + std::to_string(r.mode) +
                         " turn " + std::to_string(r.turn));
            const Circles c = Pair(o, 200, r.L1, 300, r.L2, r.sShape, r.heading);
            CQxData curve;
            CString message;
            const bool built = r.sShape ? HhqxGlobe::CalcYYSQxData(c.c1, c.c2, c.R1, c.R2, r.value, r.mode,
                                                                   r.turn, curve, message, false)
                                        : HhqxGlobe::CalcYYCQxData(c.c1, c.c2, c.R1, c.R2, r.value, r.mode,
                                                                   r.turn, curve, message, false);
            ASSERT_TRUE(built) << Text(message);
            EXPECT_EQ(curve.nQxType, r.sShape ? 7 : 8);
            EXPECT_EQ(curve.nJdType, 1);
            EXPECT_EQ(curve.k, r.turn);
            ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
            const CQxdy& first = curve.m_qxdyArr[0];
            const CQxdy& second = curve.m_qxdyArr[1];
            EXPECT_EQ(first.nIndex, 1);
            EXPECT_EQ(second.nIndex, -2);
            EXPECT_EQ(first.R1, 200);
            EXPECT_TRUE(HhQx::IsInfinite(first.R2));
            EXPECT_TRUE(HhQx::IsInfinite(second.R1));
            EXPECT_EQ(second.R2, 300);
            EXPECT_NEAR(first.L, r.L1, 0.05);
            EXPECT_NEAR(second.L, r.L2, 0.05);
            // The given value held exactly: L1, L2 or their ratio.
            const double given = r.mode == 1 ? first.L : r.mode == 2 ? second.L : first.L / second.L;
            EXPECT_NEAR(given, r.value, 1e-9);
            ASSERT_EQ(curve.m_traversePts.length(), 8);
            EXPECT_NEAR(Off(curve.m_spt, c.c1, c.R1), 0, 1e-6);
            EXPECT_NEAR(Off(curve.m_ept, c.c2, c.R2), 0, 0.002);
            EXPECT_LT((StartDirection(curve) - AroundCircle(curve.m_spt, c.c1, r.turn)).length(), 1e-6);
            const int side2 = r.sShape ? -r.turn : r.turn;
            EXPECT_LT((CurveConstructEndDirection(curve) - AroundCircle(curve.m_ept, c.c2, side2)).length(), 1e-3);
            // The spirals meet at the stubs' middle point.
            EXPECT_LT(first.ept.distanceTo(second.spt), 1e-9);
            EXPECT_LT(curve.m_traversePts[3].distanceTo(first.ept), 1e-9);
            ExpectChained(curve);
        }
    }
}

TEST_F(CurveConstruct, AnSEndsInsideCircleTwoACDoesNot) {
    // Circles too close for spirals of 100 from circle 1: the solver settles
    // on a pair that ends inside circle 2. The S shape takes it.
    const Offset& o = kOffsets[1];
    double p = 0, q = 0;
    HhqxGlobe::CalHhqxPQ(100, 5000, p, q);
    const AcGePoint3d c1 = At(o, 0, 0), c2 = c1 + ge::directionAt(0.9) * (2 * (5000 + p) - 0.01);
    CQxData s;
    CString message;
    ASSERT_TRUE(HhqxGlobe::CalcYYSQxData(c1, c2, 5000, 5000, 100, 1, 1, s, message, false)) << Text(message);
    EXPECT_LT(Off(s.m_ept, c2, 5000), -0.002);
    EXPECT_NEAR(Off(s.m_spt, c1, 5000), 0, 1e-6);
    // The C shape refuses a pair the solver found whose end misses circle 2.
    const AcGePoint3d c3 = c1 + ge::directionAt(0.9) * 1999;
    double L2 = 0, L1 = 100, D = 1999;
    const double solved = HhqxGlobe::aitjin(HhqxGlobe::eFUN8_1, 0.001, 1000, L2, L1, D, 5000, 3000, 1, 0.001);
    ASSERT_GT(solved, 0.001);
    CQxData c;
    EXPECT_FALSE(HhqxGlobe::CalcYYCQxData(c1, c3, 5000, 3000, 100, 1, 1, c, message, false));
    EXPECT_EQ(Text(message), kBadInput);
}

TEST_F(CurveConstruct, PairRefusals) {
    const Circles c = Pair(kOffsets[1], 200, 80, 300, 100, false, 0.3);
    struct Row {
        int mode;
        double value;
        const wchar_t* message;
    };
    const Row rows[] = {
        {1, 0, kBadInput.c_str()},  {2, -5, kBadInput.c_str()}, {0, 0, kBadInput.c_str()},
        {0, -1, kBadInput.c_str()}, {3, 80, kBadInput.c_str()}, {-1, 80, kBadInput.c_str()},
    };
    for (bool sShape : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::to_string(sShape) + " mode " + std::to_string(r.mode));
            CQxData curve;
            CString message;
            const bool built = sShape ? HhqxGlobe::CalcYYSQxData(c.c1, c.c2, c.R1, c.R2, r.value, r.mode, 1,
                                                                 curve, message, false)
                                      : HhqxGlobe::CalcYYCQxData(c.c1, c.c2, c.R1, c.R2, r.value, r.mode, 1,
                                                                 curve, message, false);
            EXPECT_FALSE(built);
            EXPECT_EQ(Text(message), r.message);
            EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
        }
    }
}

// --- refits -----------------------------------------------------------------

TEST_F(CurveConstruct, LineCircleRefitMovesTheCircleOrTheCurve) {
    const Offset& o = kOffsets[1];
    const AcGePoint3d P1 = At(o, 0, 0), P2 = At(o, 200, 0), C = At(o, 100, 202);
    double Ls = 0;
    CQxData built;
    CString message;
    ASSERT_TRUE(HhqxGlobe::CalcZHQxData(C, P1, P2, Ls, 200, -1, built, message));
    const double A = built.m_qxdyArr[0].A * 1.1;

    // The circle follows the curve: the start stays.
    CQxData curve = built;
    AcGePoint3d centre = C, a = P1, b = P2;
    ASSERT_TRUE(HhqxGlobe::CalcCurveCircLineForZH(A, true, false, centre, a, b, curve));
    EXPECT_EQ(a, P1);
    EXPECT_EQ(b, P2);
    EXPECT_EQ(curve.m_spt, built.m_spt);
    EXPECT_NEAR(curve.m_qxdyArr[0].A, A, 1e-9);
    EXPECT_NEAR(Off(curve.m_ept, centre, 200), 0, 1e-9);
    EXPECT_GT(centre.distanceTo(C), 0.1);
    ExpectChained(curve);

    // The curve and its line follow the circle: everything moves together.
    curve = built;
    centre = C;
    ASSERT_TRUE(HhqxGlobe::CalcCurveCircLineForZH(A, false, false, centre, a, b, curve));
    EXPECT_EQ(centre, C);
    const AcGeVector3d moved = a - P1;
    EXPECT_GT(moved.length(), 0.1);
    EXPECT_LT((b - P2 - moved).length(), 1e-9);
    EXPECT_LT((curve.m_spt - built.m_spt - moved).length(), 1e-9);
    EXPECT_NEAR(Off(curve.m_ept, C, 200), 0, 1e-6);
    EXPECT_NEAR((curve.m_spt - a).crossProduct(b - a).length() / (b - a).length(), 0, 1e-6);
    ExpectChained(curve);

    // A spiral turning past a full circle, or a curve without elements.
    curve = built;
    EXPECT_FALSE(
        HhqxGlobe::CalcCurveCircLineForZH(std::sqrt(4 * kPi + 0.1) * 200, true, false, centre, a, b, curve));
    CQxData empty;
    EXPECT_FALSE(HhqxGlobe::CalcCurveCircLineForZH(A, true, false, centre, a, b, empty));
}

TEST_F(CurveConstruct, CircleCircleRefitKinds) {
    const Offset& o = kOffsets[1];
    const Circles c = Pair(o, 200, 80, 300, 100, false, 0.3);
    CQxData built;
    CString message;
    ASSERT_TRUE(HhqxGlobe::CalcYYCQxData(c.c1, c.c2, 200, 300, 80, 1, 1, built, message, false));
    const double A1 = std::sqrt(90 * 200.0), A2 = built.m_qxdyArr[1].A;

    // Kind 0: circle 2 stays, circle 1 and the curve follow.
    CQxData curve = built;
    AcGePoint3d c1 = c.c1, c2 = c.c2;
    ASSERT_TRUE(HhqxGlobe::CalcCurveAndCircForYY(A1, A2, 200, 300, 0, c1, c2, curve, true, false));
    EXPECT_EQ(c2, c.c2);
    EXPECT_NEAR(Off(curve.m_spt, c1, 200), 0, 1e-6);
    EXPECT_NEAR(Off(curve.m_ept, c2, 300), 0, 1e-6);
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 90, 1e-6);
    ExpectChained(curve);

    // Kind 1: circle 2 moves to the curve.
    curve = built;
    c1 = c.c1;
    c2 = c.c2;
    ASSERT_TRUE(HhqxGlobe::CalcCurveAndCircForYY(A1, A2, 200, 300, 1, c1, c2, curve, true, false));
    EXPECT_EQ(c1, c.c1);
    EXPECT_GT(c2.distanceTo(c.c2), 0.1);
    EXPECT_NEAR(Off(curve.m_ept, c2, 300), 0, 1e-6);
    EXPECT_EQ(curve.m_spt, built.m_spt);

    // Kind 2: rebuilt from the first spiral's length between the circles as
    // they are.
    curve = built;
    c1 = c.c1;
    c2 = c.c2;
    ASSERT_TRUE(
        HhqxGlobe::CalcCurveAndCircForYY(std::sqrt(80 * 200.0), 0, 200, 300, 2, c1, c2, curve, true, false));
    EXPECT_NEAR(curve.m_qxdyArr[0].L, 80, 1e-9);
    EXPECT_NEAR(curve.m_qxdyArr[1].L, built.m_qxdyArr[1].L, 1e-9);
    EXPECT_FALSE(
        HhqxGlobe::CalcCurveAndCircForYY(std::sqrt(80 * 200.0), 0, 200, 300, 2, c1, c2, curve, false, false));

    // One egg spiral: kind 0 keeps circle 2.
    const Circles e = Nested(o, 300, 200, 99, 0.5, false);
    double A = 0;
    CQxData egg;
    ASSERT_TRUE(HhqxGlobe::CalcYYLQxData(e.c1, e.c2, 300, 200, A, 1, egg, message, false));
    c1 = e.c1;
    c2 = e.c2;
    ASSERT_TRUE(HhqxGlobe::CalcCurveAndCircForYY(A * 1.05, 0, 300, 200, 0, c1, c2, egg, false, false));
    EXPECT_EQ(c2, e.c2);
    EXPECT_NEAR(Off(egg.m_spt, c1, 300), 0, 1e-5);
    EXPECT_NEAR(Off(egg.m_ept, c2, 200), 0, 1e-6);
    ExpectChained(egg);
}

// --- turn-back spiral length ------------------------------------------------

TEST_F(CurveConstruct, TurnBackSpiralLength) {
    const double alpha = 200 * kPi / 180;
    // The tangent of a spiral of 40 at this deflection.
    double R0 = 0, p = 0, q = 0;
    R0 = 2 * 40 / alpha;
    p = HhQx::Cal_HHQX_P(R0, 40);
    q = HhQx::Cal_HHQX_Q(R0, 40);
    const double T = std::tan(kPi - 40 / R0) * (R0 + p) - q;

    // Found from other start values.
    for (double start : {30.0, 55.0}) {
        double R = 0, Ls = start;
        ASSERT_TRUE(HhqxGlobe::CalcHTQXLs(T, alpha, R, Ls)) << start;
        EXPECT_NEAR(Ls, 40, 0.01);
        EXPECT_NEAR(R, 2 * Ls / alpha, 1e-9);
    }
    // A start value that already fits: no step.
    double R = 0, Ls = 40;
    ASSERT_TRUE(HhqxGlobe::CalcHTQXLs(T, alpha, R, Ls));
    EXPECT_EQ(Ls, 40);
    EXPECT_EQ(Printed(), L"");
    // No deflection: no length, with the message.
    Ls = 40;
    EXPECT_FALSE(HhqxGlobe::CalcHTQXLs(T, 0, R, Ls));
    EXPECT_EQ(Printed(), L"\n提示：无法求出缓和段长度，不能设计回头曲线。");
}

// --- the fit check ----------------------------------------------------------

CQxdy CurveConstructElement(int index, int type, double r1, double r2, double length) {
    CQxdy element;
    element.SetValue(index, type, r1, r2, length, HhQx::Length);
    return element;
}

// A basic curve R 300 with spirals of 80 at a 40° right turn, legs of
// `leg1` and `leg2` from its IP.
CQxData CurveConstructBasic(const Offset& o, double leg1, double leg2, int ipKind = 1) {
    CQxData curve;
    curve.nJdType = ipKind;
    curve.nQxType = 1;
    curve.k = 1;
    const double alpha = 40 * kPi / 180;
    const AcGePoint3d ip = At(o, 0, 0);
    curve.m_traversePts.append(ip - ge::directionAt(0) * leg1);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ip + ge::directionAt(-alpha) * leg2);
    curve.CalcJd();
    curve.m_qxdyArr.Add(CurveConstructElement(1, 2, 1e8, 300, 80));
    curve.m_qxdyArr.Add(CurveConstructElement(2, 1, 300, 300, 300 * alpha - 80));
    curve.m_qxdyArr.Add(CurveConstructElement(-2, 2, 300, 1e8, 80));
    return curve;
}

TEST_F(CurveConstruct, FitCheck) {
    const Offset& o = kOffsets[1];
    CQxData probe = CurveConstructBasic(o, 500, 500);
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(probe.CalcCurveT(T1, T2));
    EXPECT_NEAR(T1, T2, 1e-9);
    struct Row {
        double leg1, leg2;
        bool fits;
    };
    const Row rows[] = {{500, 500, true},
                        {T1 + 0.0005, T2 + 0.0005, true},
                        {T1 - 0.0015, 500, false},
                        {500, T2 - 0.0015, false}};
    for (const Row& r : rows) {
        EXPECT_EQ(HhqxGlobe::CheckQxData(CurveConstructBasic(o, r.leg1, r.leg2)), r.fits) << r.leg1 << " " << r.leg2;
    }
    // Elements turning past the deflection.
    CQxData turning = CurveConstructBasic(o, 500, 500);
    turning.m_qxdyArr[1].L += 300 * 0.002;
    EXPECT_FALSE(HhqxGlobe::CheckQxData(turning));
}

// A five-element turn-back curve: one arc of 270° R 100 turning left, so
// both tangents are 100; its IP at J with legs d1 behind the entry and d2
// along the exit.
CQxData TurnBack(const Offset& o, double d1, double d2) {
    CQxData curve;
    curve.nQxType = 14;
    const AcGePoint3d J = At(o, 0, 0);
    curve.m_traversePts.append(J - ge::directionAt(0) * d1);
    curve.m_traversePts.append(J + ge::directionAt(0) * 50);
    curve.m_traversePts.append(J + ge::directionAt(kPi / 2) * 50);
    curve.m_traversePts.append(J - ge::directionAt(kPi / 2) * d2);
    curve.m_qxdyArr.Add(CurveConstructElement(-1, 1, 100, 100, 150 * kPi));
    return curve;
}

TEST_F(CurveConstruct, FitCheckOfAFiveElementTurnBack) {
    struct Row {
        double d1, d2;
        bool fits;
    };
    const Row rows[] = {{100, 100, true},       {100.0005, 100.0005, true}, {100.0015, 100.0015, false},
                        {100.0015, 100, false}, {100, 100.0015, false},     {40, 30, true}};
    for (const Offset& o : kOffsets) {
        for (const Row& r : rows)
            EXPECT_EQ(HhqxGlobe::CheckQxData(TurnBack(o, r.d1, r.d2)), r.fits)
                << o.name << " " << r.d1 << " " << r.d2;
    }
}

} // namespace
