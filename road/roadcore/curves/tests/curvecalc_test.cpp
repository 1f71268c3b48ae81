// What a curve means on its traverse: IP data, tangent lengths, the longest
// tangents, the end direction and point, and reversal.
#include "curvetest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"

#include "ge/planpoint.h"
#include "testkit/drawing.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using namespace curvetest;
using HhQx::CQxData;
using HhQx::CQxdy;

// Checks what a curve record works out from its traverse and elements. CalcJd finds the IPs,
// deflections and turn side, CalcCurveT and CalMaxT give the tangents and the longest possible
// ones, CalcEndAngle and CalcEndPt the end direction and point, and Reverse turns the record
// round. Expected values come from closed formulas or from walking the elements with CalcEndPt,
// which must end on the exit line. Many cases run at several offsets, because coordinates far from
// the origin cost digits.
constexpr double kCurveCalcInf = 1e8;
constexpr double kCurveCalcArcLength = 129.4395102393195; // R 300 between spirals of 80 at 40°
constexpr double kForty = 40 * kPi / 180;

// The command line is compared as a whole, so the line breaks and the full-width punctuation are
// part of the expected text.
const wchar_t* const kNoIp = L"\n 不能计算交点。";
const wchar_t* const kCopied = L"\nTarvel错误提示：原曲线图形有拷贝或者曲线被打断，请检查图形！";

// The command line is read back through the test kit: the fixture gives the
// cases a drawing and a clean command line.
class CurveCalc : public suitetest::DrawingTest {};

CQxdy CurveCalcElement(int index, int type, double r1, double r2, double length) {
    // Elements are made at the origin heading along +X. Tests that depend on positions walk them
    // with CalcEndPt first or construct them in place.
    return CQxdy(index, type, r1, r2, length, HhQx::Length, AcGePoint3d::kOrigin, 0, -1);
}

// A single IP at `ip` deflecting by `deflection` (left when positive) with
// its neighbours `before` and `after` away.
CQxData CurveCalcSingleIp(const AcGePoint3d& ip, double deflection, double before, double after, int kind,
                 std::initializer_list<CQxdy> elements) {
    CQxData curve;
    curve.nQxType = kind;
    // The point before lies at angle π from the IP, so the entry line runs along +X and the entry
    // direction is 0.
    curve.m_traversePts.append(ge::polar(ip, kPi, before));
    curve.m_traversePts.append(ip);
    // The IP is stored twice because points 0 and 1 are the entry line and points 2 and 3 the exit
    // line. The two inner points coincide just when the lines are given right up to the IP.
    curve.m_traversePts.append(ip);
    curve.m_traversePts.append(ge::polar(ip, deflection, after));
    for (const CQxdy& element : elements)
        curve.m_qxdyArr.Add(element);
    return curve;
}

// The default 200 before the IP leaves room for the tangent of 149.49; a smaller value makes the
// curve too long for its traverse.
CQxData BasicCurve(const AcGePoint3d& ip, double before = 200) {
    return CurveCalcSingleIp(
        ip, kForty, before, 200, 1,
        {CurveCalcElement(1, 2, kCurveCalcInf, 300, 80), CurveCalcElement(2, 1, 300, 300, kCurveCalcArcLength), CurveCalcElement(-2, 2, 300, kCurveCalcInf, 80)});
}

// Walked from T1 before the IP along the entry line, a left-turning curve's
// elements end T2 beyond it on the exit line, deflected by D.
void ExpectClosure(const CQxData& curve, double T1, double T2, double D) {
    // The IP and the entry direction must have been filled in by an earlier CalcCurveT on the same
    // record.
    AcGePoint3d at = ge::polar(curve.m_jd, curve.dAng0 + kPi, T1);
    double direction = curve.dAng0;
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        // A copy is walked because CalcEndPt writes the end point into the element, and the curve
        // is const here.
        CQxdy element = curve.m_qxdyArr[i];
        direction = element.CalcEndPt(at, direction, curve.k);
        at = element.ept;
    }
    EXPECT_LT(at.distanceTo(ge::polar(curve.m_jd, curve.dAng0 + D, T2)), 1e-7);
    // The remainder brings the difference into −π to π, so directions that are a full turn apart
    // count as equal.
    EXPECT_NEAR(std::remainder(direction - curve.dAng0 - D, 2 * kPi), 0, 1e-12);
}

double ClassicalTangent() {
    // The textbook form (R + p)·tan(α/2) + q: 300.8883·tan 20° + 39.9763 = 149.4907.
    return (300 + HhQx::Cal_HHQX_P(300, 80)) * std::tan(kForty / 2) + HhQx::Cal_HHQX_Q(300, 80);
}

TEST_F(CurveCalc, SingleIpData) {
    for (const Offset& o : kOffsets) {
        for (int side : {1, -1}) {
            CQxData curve;
            // The turn side and the IP kind start at 0, which is not an expected result, so CalcJd
            // has to set both.
            curve.k = 0;
            for (const AcGePoint3d& p : {At(o, 0, 0), At(o, 100, 0), At(o, 100, 0), At(o, 100, side * 100.0)})
                curve.m_traversePts.append(p);
            curve.nJdType = 0;
            ASSERT_TRUE(curve.CalcJd()) << o.name;
            EXPECT_EQ(curve.nJdType, 1);
            EXPECT_LT(curve.m_jd.distanceTo(At(o, 100, 0)), 1e-8) << o.name;
            EXPECT_EQ(curve.dAng0, 0);
            // The deflection is a positive angle for either side; the side is told by k alone.
            EXPECT_NEAR(curve.dTurnAng1, kPi / 2, 1e-12);
            EXPECT_EQ(curve.k, -side) << o.name; // turning left is −1
        }
    }
}

// Straight-circular and arc-arc egg curves keep their turn side, and an IP
// behind the entry line's start makes them turn the long way round.
TEST_F(CurveCalc, StraightCircularCurvesKeepTheirTurnSide) {
    for (const Offset& o : kOffsets) {
        const struct {
            const char* what;
            double exitX, deflection;
        } rows[] = {{"IP ahead", 100, kPi / 2}, {"IP behind", -100, 1.5 * kPi}};
        for (const auto& row : rows) {
            CQxData curve;
            curve.nQxType = 6;
            // The exit line heads north, a left turn, for which an ordinary curve would get −1.
            // Finding 1 afterwards shows that this kind keeps the side it was given.
            curve.k = 1;
            for (const AcGePoint3d& p :
                 {At(o, 0, 0), At(o, 50, 0), At(o, row.exitX, 50), At(o, row.exitX, 100)})
                curve.m_traversePts.append(p);
            ASSERT_TRUE(curve.CalcJd()) << row.what;
            EXPECT_LT(curve.m_jd.distanceTo(At(o, row.exitX, 0)), 1e-8) << row.what << " " << o.name;
            // With the exit line at x = −100 the IP lies behind the entry line's start at 0, and
            // the deflection becomes 2π − π/2 = 1.5π.
            EXPECT_NEAR(curve.dTurnAng1, row.deflection, 1e-12) << row.what;
            EXPECT_EQ(curve.k, 1) << row.what;
        }
    }
}

TEST_F(CurveCalc, DoubleIpData) {
    for (const Offset& o : kOffsets) {
        CQxData curve;
        const AcGePoint3d J1 = At(o, 100, 0), J2 = At(o, 200, 100);
        // Six points make a double IP: entry line, exit line, then the middle line again.
        for (const AcGePoint3d& p : {At(o, 0, 0), J1, J2, At(o, 200, 200), J1, J2})
            curve.m_traversePts.append(p);
        ASSERT_TRUE(curve.CalcJd());
        EXPECT_EQ(curve.nJdType, 2);
        // The main IP is where the outer lines meet, y = 0 with x = 200. J1 and J2 are kept
        // separately with 45° of deflection each.
        EXPECT_LT(curve.m_jd.distanceTo(At(o, 200, 0)), 1e-8) << o.name;
        EXPECT_LT(curve.m_jd1.distanceTo(J1), 1e-8);
        EXPECT_LT(curve.m_jd2.distanceTo(J2), 1e-8);
        EXPECT_NEAR(curve.dTurnAng1, kPi / 4, 1e-12);
        EXPECT_NEAR(curve.dTurnAng2, kPi / 4, 1e-12);
        EXPECT_EQ(curve.k, -1);
    }
    // Five points make no IP.
    CQxData five;
    for (int i = 0; i < 5; ++i)
        five.m_traversePts.append(AcGePoint3d(i, i * i, 0));
    EXPECT_FALSE(five.CalcJd());
    EXPECT_EQ(five.nJdType, 0);
}

TEST_F(CurveCalc, ParallelLinesHaveNoIp) {
    CQxData curve = CurveCalcSingleIp(At(kOffsets[1], 100, 0), 0, 100, 100, 1, {CurveCalcElement(-1, 1, 100, 100, 50 * kPi)});
    curve.m_traversePts[2] = ge::polar(curve.m_traversePts[2], kPi / 2, 10); // beside the entry line
    curve.m_traversePts[3] = ge::polar(curve.m_traversePts[2], 0, 100);
    curve.dAng0 = 0.75;
    // Reading the command line also empties it, so a call whose result is dropped clears what was
    // printed before.
    Printed();
    EXPECT_FALSE(curve.CalcJd());
    EXPECT_EQ(Printed(), kNoIp);
    double T1 = -1, T2 = -1;
    EXPECT_FALSE(curve.CalcCurveT(T1, T2));
    EXPECT_EQ(T1, -1);
    EXPECT_FALSE(curve.CalMaxT(T1, T2));
    // Without an IP the stored entry direction is handed back, and 0.75 shows that it was not
    // reset to the traverse's 0.
    EXPECT_EQ(curve.CalcEndAngle(), 0.75);
    curve.m_ept.set(1, 2, 3);
    // The call returns the direction and writes the point into the record, so after a failure the
    // old point has to survive.
    EXPECT_EQ(curve.CalcEndPt(), 0.75);
    EXPECT_EQ(curve.m_ept, AcGePoint3d(1, 2, 3));
}

TEST_F(CurveCalc, OneArcIsNotHeldToTheTraverse) {
    for (const Offset& o : kOffsets) {
        // The tangent is 100·tan 45° = 100. With the previous point just 50 away it does not fit,
        // yet a lone arc is still accepted.
        for (double before : {200.0, 50.0}) {
            CQxData curve =
                CurveCalcSingleIp(At(o, 0, 0), kPi / 2, before, 200, 1, {CurveCalcElement(-1, 1, 100, 100, 50 * kPi)});
            double T1 = 0, T2 = 0;
            EXPECT_TRUE(curve.CalcCurveT(T1, T2)) << o.name << " " << before;
            EXPECT_NEAR(T1, 100, 1e-9);
            EXPECT_NEAR(T2, 100, 1e-9);
        }
    }
}

TEST_F(CurveCalc, BasicCurveTangentsAndTheRoomTheTraverseLeaves) {
    for (const Offset& o : kOffsets) {
        CQxData curve = BasicCurve(At(o, 0, 0));
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(curve.CalcCurveT(T1, T2)) << o.name;
        EXPECT_NEAR(T1, 149.4907, 1e-4);
        EXPECT_NEAR(T1, ClassicalTangent(), 1e-6);
        EXPECT_NEAR(T2, T1, 1e-9);
        double max1 = 0, max2 = 0;
        ASSERT_TRUE(curve.CalMaxT(max1, max2));
        // The longest tangent is the full distance from the IP to the neighbouring point, whatever
        // the curve uses of it.
        EXPECT_NEAR(max1, 200, 1e-8);
        EXPECT_NEAR(max2, 200, 1e-8);

        // The previous IP 140 away leaves no room: false, the tangent kept.
        CQxData tight = BasicCurve(At(o, 0, 0), 140);
        // Cleared first, so that the value below must have been written by the call that returns
        // false. A caller can thus still learn the length that was needed.
        T1 = T2 = 0;
        EXPECT_FALSE(tight.CalcCurveT(T1, T2)) << o.name;
        EXPECT_NEAR(T1, 149.4907, 1e-4);
    }
}

TEST_F(CurveCalc, TooManyOrNoElements) {
    CQxData six = BasicCurve(At(kOffsets[1], 0, 0));
    for (int i = 0; i < 3; ++i)
        six.m_qxdyArr.Add(CurveCalcElement(0, 0, 0, 0, 10));
    double T1 = -1, T2 = -1;
    Printed();
    EXPECT_FALSE(six.CalcCurveT(T1, T2));
    EXPECT_EQ(Printed(), kCopied);
    EXPECT_FALSE(six.CalMaxT(T1, T2));
    EXPECT_EQ(Printed(), kCopied);
    EXPECT_EQ(T1, -1);

    CQxData none = BasicCurve(At(kOffsets[1], 0, 0));
    none.m_qxdyArr.RemoveAll();
    EXPECT_FALSE(none.CalcCurveT(T1, T2));
    EXPECT_FALSE(none.CalMaxT(T1, T2));
    // An empty curve is refused without a message, unlike one with too many elements.
    EXPECT_EQ(Printed(), L"");
}

TEST_F(CurveCalc, LayoutsOfTheCurveKinds) {
    const AcGePoint3d ip = At(kOffsets[1], 0, 0);
    const double R1 = 300, R2 = 500, t1 = 0.3, t2 = 0.25;
    const CQxdy entry = CurveCalcElement(1, 2, kCurveCalcInf, R1, 80), arc1 = CurveCalcElement(2, 1, R1, R1, R1 * t1),
                arc2 = CurveCalcElement(3, 1, R2, R2, R2 * t2), exit = CurveCalcElement(-2, 2, R2, kCurveCalcInf, 80);
    // A spiral turns L/(2R) and an arc its own angle: 0.1333 + 0.3 + 0.25 + 0.08 = 0.7633. The
    // traverse must deflect by this sum or the walk cannot end on the exit line.
    const double D = 80 / (2 * R1) + t1 + t2 + 80 / (2 * R2);
    // A compound curve with transitions at its ends; as a five-element curve
    // with no spiral between the arcs it has the same tangents.
    CQxData compound = CurveCalcSingleIp(ip, D, 1000, 1000, 3, {entry, arc1, arc2, exit});
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(compound.CalcCurveT(T1, T2));
    // The radii differ, so T1 and T2 differ too; walking the elements checks both without needing
    // a second formula.
    ExpectClosure(compound, T1, T2, D);
    CQxData five = CurveCalcSingleIp(ip, D, 1000, 1000, 13, {entry, arc1, CurveCalcElement(3, 2, R1, R2, 0), arc2, exit});
    five.m_qxdyArr[2].A = 0; // a missing spiral
    double F1 = 0, F2 = 0;
    ASSERT_TRUE(five.CalcCurveT(F1, F2));
    EXPECT_NEAR(F1, T1, 1e-9);
    EXPECT_NEAR(F2, T2, 1e-9);
    // The five-element curve is left in its simplified form.
    ASSERT_EQ(five.m_qxdyArr.GetSize(), 4);
    EXPECT_EQ(five.m_qxdyArr[3].nIndex, -2);
    // The same arcs without transitions: kinds 4, and 13 completed from two arcs.
    const double D2 = t1 + t2;
    CQxData plain = CurveCalcSingleIp(ip, D2, 1000, 1000, 4, {arc1, arc2});
    // Two arcs are a valid five-element curve because the missing spirals are filled in for the
    // calculation.
    CQxData twoArcs = CurveCalcSingleIp(ip, D2, 1000, 1000, 13, {arc1, arc2});
    ASSERT_TRUE(plain.CalcCurveT(T1, T2));
    ExpectClosure(plain, T1, T2, D2);
    ASSERT_TRUE(twoArcs.CalcCurveT(F1, F2));
    EXPECT_NEAR(F1, T1, 1e-9);
    EXPECT_NEAR(F2, T2, 1e-9);
    // The filled-in spirals are removed again, so the caller finds the two arcs it passed.
    EXPECT_EQ(twoArcs.m_qxdyArr.GetSize(), 2);
    // An arc and a spiral as a basic curve: the arc takes the first arc's slot.
    CQxData arcSpiral = CurveCalcSingleIp(ip, 0.3 + 80.0 / 600, 1000, 1000, 1,
                                 {CurveCalcElement(1, 1, 300, 300, 90), CurveCalcElement(-2, 2, 300, kCurveCalcInf, 80)});
    ASSERT_TRUE(arcSpiral.CalcCurveT(T1, T2));
    ExpectClosure(arcSpiral, T1, T2, 0.3 + 80.0 / 600);
    // The copy gets a spiral of no length in front. What is accepted as arc and spiral is refused
    // once the missing spiral is written out as an element.
    CQxData withStraight = arcSpiral;
    withStraight.m_qxdyArr.InsertAt(0, CurveCalcElement(1, 2, kCurveCalcInf, 300, 0)); // a spiral of no length

    // Layouts that do not fit give false.
    const struct {
        const char* what;
        CQxData curve;
    } misfits[] = {
        {"basic curve with a spiral of no length", withStraight},
        {"compound curve with five elements",
         CurveCalcSingleIp(ip, D, 1000, 1000, 3, {entry, arc1, entry, arc2, exit})},
        {"straight-circular with two elements", CurveCalcSingleIp(ip, D2, 1000, 1000, 6, {arc1, arc2})},
        {"five-element curve of three arcs", CurveCalcSingleIp(ip, D, 1000, 1000, 13, {arc1, arc2, arc1})},
        {"egg curve with a spiral of no length",
         CurveCalcSingleIp(ip, D2, 1000, 1000, 5, {arc1, CurveCalcElement(2, 2, R1, R2, 0), arc2})},
    };
    for (const auto& misfit : misfits) {
        // CalcCurveT may rewrite the element list, so it is given a copy of the row.
        CQxData curve = misfit.curve;
        EXPECT_FALSE(curve.CalcCurveT(T1, T2)) << misfit.what;
    }
}

TEST_F(CurveCalc, TurnBackCurves) {
    // Kind 12, one arc of 270°: R·tan((2π − α)/2), without a traverse.
    CQxData three;
    three.nQxType = 12;
    // A length of 150π at R 100 is 270°, which leaves (360° − 270°)/2 = 45° and a tangent of
    // 100·tan 45° = 100.
    three.m_qxdyArr.Add(CurveCalcElement(-1, 1, 100, 100, 150 * kPi));
    double T1 = 0, T2 = 0;
    ASSERT_TRUE(three.CalcCurveT(T1, T2));
    EXPECT_NEAR(T1, 100, 1e-9);
    EXPECT_NEAR(T2, 100, 1e-9);
    for (int i = 0; i < 3; ++i)
        three.m_qxdyArr.Add(CurveCalcElement(0, 1, 100, 100, 10));
    EXPECT_FALSE(three.CalcCurveT(T1, T2));

    // Kind 14: the elements walked from the origin; its IP lies behind the
    // start and ahead of the end, both tangents positive.
    CQxData five;
    five.nQxType = 14;
    for (const AcGePoint3d& p :
         {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(-100, 100, 0), AcGePoint3d(-100, 0, 0)})
        five.m_traversePts.append(p);
    // From the origin heading along +X the arc turns left about (0, 100) and ends at (−100, 100)
    // heading south. The exit line x = −100 meets the entry line at (−100, 0), 100 behind the
    // start and 100 ahead of the end.
    five.m_qxdyArr.Add(CurveCalcElement(-1, 1, 100, 100, 150 * kPi));
    ASSERT_TRUE(five.CalcCurveT(T1, T2));
    EXPECT_EQ(five.k, -1);
    EXPECT_NEAR(T1, 100, 1e-9);
    EXPECT_NEAR(T2, 100, 1e-9);
}

TEST_F(CurveCalc, ArcArcCurves) {
    CQxData c;
    c.nQxType = 8;
    c.k = -1;
    c.dAng0 = 0;
    CQxdy first(1, 1, 100, 100, 100 * 0.3, HhQx::Length, At(kOffsets[1], 0, 0), 0, -1);
    // The second arc starts at the end of the first, in its end direction 0.3. No traverse is
    // given, so the IPs must come from these positions.
    CQxdy second(-2, 1, 200, 200, 200 * 0.2, HhQx::Length, first.ept, 0.3, -1);
    c.m_qxdyArr.Add(first);
    c.m_qxdyArr.Add(second);
    double T1 = 0, T2 = 0, Tmid = 0;
    ASSERT_TRUE(c.CalcCCCurveT(T1, T2, Tmid));
    EXPECT_NEAR(T1, 100 * std::tan(0.15), 1e-9);
    EXPECT_NEAR(T2, 200 * std::tan(0.1), 1e-9);
    // Each arc has its own IP with tangents R·tan(θ/2), and the stretch between the IPs is one
    // tangent of each: 15.11 + 20.07 = 35.18.
    EXPECT_NEAR(Tmid, 100 * std::tan(0.15) + 200 * std::tan(0.1), 1e-9);
    EXPECT_EQ(c.nJdType, 2);
    EXPECT_NEAR(c.dTurnAng1, 0.3, 1e-12);
    EXPECT_NEAR(c.dTurnAng2, 0.2, 1e-12);
    // The two IPs lie on the tangents, Tmid apart.
    EXPECT_LT(c.m_jd1.distanceTo(ge::polar(first.spt, 0, T1)), 1e-8);
    EXPECT_NEAR(c.m_jd1.distanceTo(c.m_jd2), Tmid, 1e-8);
    // The second IP is found by going back from the end, against the final direction 0.3 + 0.2 =
    // 0.5.
    EXPECT_LT(c.m_jd2.distanceTo(ge::polar(second.ept, 0.5 + kPi, T2)), 1e-8);
    // CalcCurveT and CalcJd take the same way.
    ASSERT_TRUE(c.CalcCurveT(T1, T2));
    // CalcJd normally reads the traverse; for this kind it succeeds with no traverse points at
    // all.
    EXPECT_TRUE(c.CalcJd());

    // One element is no arc-arc curve; other kinds are not arc-arc curves.
    CQxData lone = c;
    lone.m_qxdyArr.RemoveAt(1);
    EXPECT_FALSE(lone.CalcCCCurveT(T1, T2, Tmid));
    CQxData basic = c;
    basic.nQxType = 1;
    EXPECT_FALSE(basic.CalcCCCurveT(T1, T2, Tmid));
}

TEST_F(CurveCalc, EndDirections) {
    const struct {
        const char* what;
        int kind, ipKind;
        double expected; // added to dAng0, k = −1, deflections 0.3 and 0.2
    } rows[] = {
        {"arc-arc C", 8, 1, 0.5}, {"arc-arc S", 7, 1, 0.1}, {"single IP", 1, 1, 0.3},
        {"double IP", 1, 2, 0.5}, {"no curve", 0, 0, 0},
    };
    for (const auto& row : rows) {
        CQxData curve;
        curve.nQxType = row.kind;
        curve.nJdType = row.ipKind;
        curve.k = -1;
        curve.dAng0 = 1.0;
        curve.dTurnAng1 = 0.3;
        curve.dTurnAng2 = 0.2;
        // This form uses the stored deflections and needs no traverse. A C curve adds both (0.5),
        // an S curve turns back by the second (0.3 − 0.2 = 0.1), and a single IP ignores the
        // second.
        EXPECT_NEAR(curve.For_CalcEndAngle(), 1.0 + row.expected, 1e-12) << row.what;
    }
}

TEST_F(CurveCalc, EndPointOnTheExitTangent) {
    for (const Offset& o : kOffsets) {
        CQxData curve = BasicCurve(At(o, 0, 0));
        EXPECT_NEAR(curve.CalcEndAngle(), kForty, 1e-12);
        EXPECT_NEAR(curve.CalcEndPt(), kForty, 1e-12);
        // The end point lies one tangent beyond the IP on the exit line. Neither CalcJd nor
        // CalcCurveT was called before, so the end functions work these out themselves.
        EXPECT_LT(curve.m_ept.distanceTo(ge::polar(At(o, 0, 0), kForty, ClassicalTangent())), 1e-6) << o.name;
    }
}

TEST_F(CurveCalc, ReversingABasicCurveTwiceRestoresIt) {
    for (const Offset& o : kOffsets) {
        CQxData curve = BasicCurve(At(o, 0, 0));
        ASSERT_TRUE(curve.CalcJd());
        AcGePoint3d at = curve.m_traversePts[0];
        double direction = curve.dAng0;
        // The elements were all made at the origin, so they are strung together here. Starting at
        // the first traverse point and not at the tangent point is enough, since the reversal is
        // judged by its exchange of ends.
        for (int i = 0; i < 3; ++i) {
            direction = curve.m_qxdyArr[i].CalcEndPt(at, direction, curve.k);
            at = curve.m_qxdyArr[i].ept;
        }
        curve.m_spt = curve.m_qxdyArr[0].spt;
        curve.m_ept = at;
        const CQxData original = curve;

        curve.Reverse();
        EXPECT_EQ(curve.k, 1) << o.name;
        const int indices[] = {1, 2, -2};
        for (int i = 0; i < 3; ++i) {
            const CQxdy& now = curve.m_qxdyArr[i];
            // Element i comes from element 2 − i and is travelled backwards, so its radii and end
            // points change places. The numbers are given afresh, otherwise −2 would stand first.
            const CQxdy& was = original.m_qxdyArr[2 - i];
            EXPECT_EQ(now.nIndex, indices[i]);
            EXPECT_EQ(now.R1, was.R2);
            EXPECT_EQ(now.R2, was.R1);
            EXPECT_EQ(now.spt, was.ept);
            EXPECT_EQ(now.ept, was.spt);
            EXPECT_EQ(curve.m_traversePts[i], original.m_traversePts[3 - i]);
        }
        EXPECT_EQ(curve.m_spt, original.m_ept);
        // The reversed curve enters against the old end direction, 40° + 180° = 220°.
        EXPECT_NEAR(curve.dAng0, kForty + kPi, 1e-12);
        double T1 = 0, T2 = 0;
        EXPECT_TRUE(curve.CalcCurveT(T1, T2));
        EXPECT_NEAR(T1, ClassicalTangent(), 1e-6);

        curve.Reverse();
        EXPECT_EQ(curve.k, original.k);
        // Compared exactly: going round twice has to give 0 again, and a direction left at 2π
        // would fail.
        EXPECT_EQ(curve.dAng0, original.dAng0);
        EXPECT_EQ(curve.m_spt, original.m_spt);
        EXPECT_EQ(curve.m_ept, original.m_ept);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(curve.m_qxdyArr[i].nIndex, original.m_qxdyArr[i].nIndex);
            EXPECT_EQ(curve.m_qxdyArr[i].R1, original.m_qxdyArr[i].R1);
            EXPECT_EQ(curve.m_qxdyArr[i].R2, original.m_qxdyArr[i].R2);
            EXPECT_EQ(curve.m_qxdyArr[i].spt, original.m_qxdyArr[i].spt);
        }
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(curve.m_traversePts[i], original.m_traversePts[i]);
    }
}

TEST_F(CurveCalc, ReversingOtherRecords) {
    // A double IP: the middle line's points change places too.
    CQxData two;
    two.nJdType = 2;
    for (int i = 0; i < 6; ++i)
        two.m_traversePts.append(At(kOffsets[1], i, i * i));
    const AcGePoint3dArray before = two.m_traversePts;
    two.Reverse();
    // The outer four points are turned round as one block and the middle line's two as another.
    // Reversing all six in one go would put the middle line in front.
    const int order[] = {3, 2, 1, 0, 5, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(two.m_traversePts[i], before[order[i]]) << i;

    // A lone element without IP: its ends and the direction turn round.
    CQxData none;
    none.nJdType = 0;
    CQxdy line(-1, 0, 0, 0, 10, HhQx::Length, At(kOffsets[1], 0, 0), 0, -1);
    none.m_qxdyArr.Add(line);
    none.Reverse();
    EXPECT_EQ(none.m_qxdyArr[0].spt, line.ept);
    EXPECT_NEAR(none.dAng0, kPi, 1e-12);
    EXPECT_EQ(none.k, 1);

    // Without the elements a reversal needs, nothing changes.
    CQxData empty;
    empty.nJdType = 0;
    empty.Reverse();
    // A reversal would flip the turn side to 1, so −1 means that the record was left alone.
    EXPECT_EQ(empty.k, -1);
    CQxData lone;
    lone.nQxType = 8;
    lone.m_qxdyArr.Add(line);
    // An arc-arc curve needs both arcs, so one element is not enough to reverse it.
    lone.Reverse();
    EXPECT_EQ(lone.k, -1);
    EXPECT_EQ(lone.m_qxdyArr[0].spt, line.spt);
}

TEST_F(CurveCalc, ReversingArcArcCurvesKeepsTheTurnOfAnS) {
    // Run backwards, a left turn becomes a right turn. An S curve (kind 7) goes left then right,
    // so its reversed first arc is left again and k stays −1; a C curve (kind 8) goes left twice
    // and flips to 1.
    const struct { int kind, k; } rows[] = {{7, -1}, {8, 1}};
    for (const auto& row : rows) {
        CQxData curve;
        curve.nQxType = row.kind;
        curve.k = -1;
        curve.m_spt = At(kOffsets[1], 0, 0);
        CQxdy first(1, 1, 100, 100, 30, HhQx::Length, curve.m_spt, 0, -1);
        const int secondTurn = row.kind == 8 ? -1 : 1;
        CQxdy second(-2, 1, 200, 200, 40, HhQx::Length, first.ept, 0.3, secondTurn);
        curve.m_qxdyArr.Add(first);
        curve.m_qxdyArr.Add(second);
        // Eight points go in and four come out: the old traverse is replaced by one built from the
        // arcs, not turned round.
        for (int i = 0; i < 8; ++i)
            curve.m_traversePts.append(At(kOffsets[1], i, 0));
        curve.Reverse();
        EXPECT_EQ(curve.k, row.k) << row.kind;
        // The new traverse starts where the curve ended.
        ASSERT_EQ(curve.m_traversePts.length(), 4);
        EXPECT_LT(curve.m_traversePts[0].distanceTo(second.ept), 1e-8) << row.kind;
        EXPECT_LT(curve.m_traversePts[3].distanceTo(second.spt), 1e-8) << row.kind;
        // The first two points are a mere 0.001 apart, enough to carry the entry direction without
        // taking up any length worth mentioning.
        EXPECT_NEAR(curve.m_traversePts[0].distanceTo(curve.m_traversePts[1]), 0.001, 1e-9);
        EXPECT_EQ(curve.m_qxdyArr[0].spt, second.ept);
    }
}

} // namespace
