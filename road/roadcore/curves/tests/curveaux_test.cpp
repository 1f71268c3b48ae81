// External distances, the shifted middle line of a double IP, completion to
// three elements and the five-element form.
#include "curvetest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/curves/fiveelement.h"

#include "testkit/drawing.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using namespace curvetest;
using HhQx::CQxData;
using HhQx::CQxdy;

// Checks the helpers around the curve calculation: external distances, the completion of a curve
// to three or five elements and back, and the shifted middle line of a double IP. Element and
// Curve put together records in memory without a traverse, and the completions change the record
// they are given. The shifted middle line is the exception, as it needs traverse points and an arc
// that has really been drawn. Here 1e8 is the radius of a spiral's straight end.
constexpr double kInf = 1e8;
// The two spirals together turn 80/300, which leaves 300·40° − 80 = 209.4395 − 80 for the arc.
constexpr double kArcLength = 129.4395102393195; // R 300 between spirals of 80 at 40°

CQxdy Element(int index, int type, double r1, double r2, double length) {
    CQxdy element;
    element.nIndex = index;
    element.nType = type;
    element.R1 = r1;
    element.R2 = r2;
    element.L = length;
    // The parameter follows from A² = R·L with the radius at the curved end, so the infinite side
    // has to be passed over: 80 long at R 300 gives √24000 = 154.92.
    if (type == 2) element.A = std::sqrt(length * (HhQx::IsInfinite(r1) ? r2 : r1));
    return element;
}

// The IP kind is 1 for a single IP, 2 for a double one and 0 for none. No traverse points are set,
// so what is called on the result must get along with the elements and the deflections.
CQxData Curve(std::initializer_list<CQxdy> elements, int ipKind = 1) {
    CQxData curve;
    curve.nJdType = ipKind;
    for (const CQxdy& element : elements)
        curve.m_qxdyArr.Add(element);
    return curve;
}

TEST(ExternalDistance, ArcsOfASingleAndADoubleIp) {
    // Starting at −1 shows that an expected 0 was written by the call and not just left over.
    double E1 = -1, E2 = -1;
    // An arc alone at a right angle.
    EXPECT_TRUE(Curve({Element(-1, 1, 100, 100, 50 * kPi)}).CalcCurveE(E1, E2));
    // R·(1/cos(α/2) − 1) with α = 50π/100 = 90° gives 41.42.
    EXPECT_NEAR(E1, 100 * (std::sqrt(2.0) - 1), 1e-9);
    EXPECT_EQ(E2, 0);
    // The basic curve R 300 with spirals of 80 at 40°, with the truncated p.
    const double p = 80.0 * 80 / (24 * 300) - std::pow(80.0, 4) / (2688 * std::pow(300.0, 3)) +
                     std::pow(80.0, 6) / (506880 * std::pow(300.0, 5));
    EXPECT_TRUE(Curve({Element(1, 2, kInf, 300, 80), Element(2, 1, 300, 300, kArcLength),
                       Element(-2, 2, 300, kInf, 80)})
                    .CalcCurveE(E1, E2));
    // The arc is moved inwards by p ≈ 0.8883, so the distance is 300.8883/cos 20° − 300 ≈ 20.20.
    // Leaving p out would give about 19.25.
    EXPECT_NEAR(E1, (300 + p) / std::cos(20 * kPi / 180) - 300, 1e-9);
    EXPECT_EQ(E2, 0);
    // Two arcs at a double IP take its deflections.
    CQxData two = Curve({Element(1, 1, 100, 100, 10), Element(-2, 1, 200, 200, 10)}, 2);
    // The arcs are 10 long and turn just 0.1 and 0.05 by themselves. The expected 41.42 and 30.94
    // therefore come from these deflections of 90° and 60° and not from the arc lengths.
    two.dTurnAng1 = kPi / 2;
    two.dTurnAng2 = kPi / 3;
    EXPECT_TRUE(two.CalcCurveE(E1, E2));
    EXPECT_NEAR(E1, 100 * (std::sqrt(2.0) - 1), 1e-9);
    EXPECT_NEAR(E2, 200 / std::cos(kPi / 6) - 200, 1e-9);
}

TEST(ExternalDistance, NoArcOrNoTriangleLeavesZero) {
    double E1 = -1, E2 = -1;
    // Having no arc counts as success: the result is true and both distances are set to 0.
    EXPECT_TRUE(Curve({Element(-1, 0, 0, 0, 100)}).CalcCurveE(E1, E2));
    EXPECT_EQ(E1, 0);
    EXPECT_EQ(E2, 0);
    // A full turn: sin α is 0, there is no intersection triangle.
    EXPECT_TRUE(Curve({Element(-1, 1, 100, 100, 200 * kPi)}).CalcCurveE(E1, E2));
    EXPECT_EQ(E1, 0);
    // An arc of radius 0.
    EXPECT_TRUE(Curve({Element(-1, 1, 0, 0, 10)}).CalcCurveE(E1, E2));
    EXPECT_EQ(E1, 0);
    // No curve: no deflection.
    EXPECT_TRUE(Curve({Element(-1, 1, 100, 100, 50 * kPi)}, 0).CalcCurveE(E1, E2));
    EXPECT_EQ(E1, 0);
}

TEST(ThreeElements, OneOrTwoElementsGetZeroLengthSpirals) {
    // Index −1 marks an element that stands alone. Once completed, the arc becomes number 2
    // between spirals numbered 1 and −2, where −2 marks the last element.
    CQxData one = Curve({Element(-1, 1, 500, 500, 100)});
    EXPECT_TRUE(one.MakeToThreeCell());
    ASSERT_EQ(one.m_qxdyArr.GetSize(), 3);
    const struct {
        int index, type;
        double r1, r2, L;
    } expected[] = {{1, 2, kInf, 500, 0}, {2, 1, 500, 500, 100}, {-2, 2, 500, kInf, 0}};
    // The added spirals take the arc's radius at the side that touches it and the infinite radius
    // at the outer side, so the curvature stays continuous. With L and A at 0 they change no
    // geometry.
    for (int i = 0; i < 3; ++i) {
        const CQxdy& e = one.m_qxdyArr[i];
        EXPECT_EQ(e.nIndex, expected[i].index) << i;
        EXPECT_EQ(e.nType, expected[i].type) << i;
        EXPECT_EQ(e.R1, expected[i].r1) << i;
        EXPECT_EQ(e.R2, expected[i].r2) << i;
        EXPECT_EQ(e.L, expected[i].L) << i;
        if (e.nType == 2) {
            EXPECT_EQ(e.A, 0) << i;
        }
    }

    // The new spiral is appended behind an arc that is already marked as last, so −2 occurs twice
    // afterwards. Code that looks for the last element by its number would meet the arc first.
    CQxData spiralArc = Curve({Element(1, 2, kInf, 300, 80), Element(-2, 1, 300, 300, 100)});
    spiralArc.MakeToThreeCell();
    ASSERT_EQ(spiralArc.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(spiralArc.m_qxdyArr[1].nIndex, -2); // the existing ones keep their numbers
    EXPECT_EQ(spiralArc.m_qxdyArr[2].nIndex, -2);
    EXPECT_EQ(spiralArc.m_qxdyArr[2].R1, 300);
    EXPECT_EQ(spiralArc.m_qxdyArr[2].R2, kInf);

    // Here the spiral is put in front and the arc does get a new number, from 1 to 2, unlike the
    // arc in the case before.
    CQxData arcSpiral = Curve({Element(1, 1, 300, 300, 100), Element(-2, 2, 300, kInf, 80)});
    arcSpiral.MakeToThreeCell();
    ASSERT_EQ(arcSpiral.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(arcSpiral.m_qxdyArr[0].nIndex, 1);
    EXPECT_EQ(arcSpiral.m_qxdyArr[0].R2, 300);
    EXPECT_EQ(arcSpiral.m_qxdyArr[1].nIndex, 2);
    EXPECT_EQ(arcSpiral.m_qxdyArr[2].nIndex, -2);

    CQxData three =
        Curve({Element(1, 2, kInf, 300, 80), Element(2, 1, 300, 300, 100), Element(-2, 2, 300, kInf, 80)});
    // A curve of three elements is already complete: the call succeeds and leaves the spirals'
    // lengths of 80 in place.
    EXPECT_TRUE(three.MakeToThreeCell());
    EXPECT_EQ(three.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(three.m_qxdyArr[0].L, 80);
}

TEST(FiveElementForm, TwoArcsAndBack) {
    // Two bare arcs must grow to spiral, arc, spiral, arc, spiral. The spiral in the middle joins
    // the two radii, 300 to 500, while the outer ones run to the infinite radius.
    CQxData curve = Curve({Element(1, 1, 300, 300, 100), Element(-2, 1, 500, 500, 120)});
    ASSERT_TRUE(HhQx::Fill5UnitCurveSperialData(curve));
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 5);
    const struct {
        int index, type;
        double r1, r2;
    } expected[] = {
        {1, 2, kInf, 300}, {2, 1, 300, 300}, {3, 2, 300, 500}, {4, 1, 500, 500}, {-2, 2, 500, kInf}};
    for (int i = 0; i < 5; ++i) {
        const CQxdy& e = curve.m_qxdyArr[i];
        EXPECT_EQ(e.nIndex, expected[i].index) << i;
        EXPECT_EQ(e.nType, expected[i].type) << i;
        EXPECT_EQ(e.R1, expected[i].r1) << i;
        EXPECT_EQ(e.R2, expected[i].r2) << i;
        if (e.nType == 2) {
            EXPECT_EQ(e.L, 0) << i;
            EXPECT_EQ(e.A, 0) << i;
        }
    }
    // Simplifying takes out the spirals of no length and numbers the rest again from 1 to −2,
    // which undoes the completion.
    ASSERT_TRUE(HhQx::GetSimplify5UnitCurve(curve));
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(curve.m_qxdyArr[0].nIndex, 1);
    EXPECT_EQ(curve.m_qxdyArr[0].R1, 300);
    EXPECT_EQ(curve.m_qxdyArr[1].nIndex, -2);
    EXPECT_EQ(curve.m_qxdyArr[1].L, 120);
}

TEST(FiveElementForm, EachPatternIsCompleted) {
    // In the patterns S stands for a spiral and A for an arc. The index 0 on these elements shows
    // later whether a curve was numbered again.
    const CQxdy S = Element(0, 2, kInf, 300, 60), A1 = Element(0, 1, 300, 300, 100),
                A2 = Element(0, 1, 500, 500, 80);
    const struct {
        const char* pattern;
        CQxData curve;
    } rows[] = {
        {"SAA", Curve({S, A1, A2})},         {"ASA", Curve({A1, S, A2})},     {"AAS", Curve({A1, A2, S})},
        {"SASA", Curve({S, A1, S, A2})},     {"ASAS", Curve({A1, S, A2, S})}, {"SAAS", Curve({S, A1, A2, S})},
        {"SASAS", Curve({S, A1, S, A2, S})},
    };
    for (const auto& row : rows) {
        // The completion works in place, so the table row stays untouched.
        CQxData curve = row.curve;
        ASSERT_TRUE(HhQx::Fill5UnitCurveSperialData(curve)) << row.pattern;
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 5) << row.pattern;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(curve.m_qxdyArr[i].nType, i % 2 == 0 ? 2 : 1) << row.pattern << " " << i;
        // The arcs must land in slots 1 and 3 in their given order, wherever the spirals were
        // missing.
        EXPECT_EQ(curve.m_qxdyArr[1].R1, 300) << row.pattern;
        EXPECT_EQ(curve.m_qxdyArr[3].R1, 500) << row.pattern;
        // The given spirals kept their lengths; simplified, they stay.
        double given = 0;
        for (int i = 0; i < 5; i += 2)
            given += curve.m_qxdyArr[i].L;
        // Each pattern holds two arcs, so the letters less two count its spirals. SASA gives 60·2
        // = 120; an added spiral with a length would raise the sum.
        EXPECT_EQ(given, 60.0 * (std::string(row.pattern).size() - 2)) << row.pattern;
        // Completed curves are numbered again; a complete one is left as it is.
        EXPECT_EQ(curve.m_qxdyArr[4].nIndex, std::string(row.pattern) == "SASAS" ? 0 : -2) << row.pattern;
        ASSERT_TRUE(HhQx::GetSimplify5UnitCurve(curve)) << row.pattern;
        EXPECT_EQ(curve.m_qxdyArr.GetSize(), static_cast<INT_PTR>(std::string(row.pattern).size()))
            << row.pattern;
    }
}

TEST(FiveElementForm, OtherShapesAreLeftAsTheyAre) {
    const CQxdy S = Element(0, 2, kInf, 300, 60), A = Element(0, 1, 300, 300, 100),
                line = Element(0, 0, 0, 0, 50);
    // The five-element form needs exactly two arcs and at most one spiral in each gap. The rows
    // break this with one arc, three arcs, two spirals side by side, a straight element, and six
    // elements.
    for (const CQxData& given : {Curve({A}), Curve({S, A}), Curve({A, A, A}), Curve({S, S, A, A}),
                                 Curve({A, line}), Curve({S, A, S, A, S, A})}) {
        CQxData curve = given;
        EXPECT_FALSE(HhQx::Fill5UnitCurveSperialData(curve));
        EXPECT_EQ(curve.m_qxdyArr.GetSize(), given.m_qxdyArr.GetSize());
    }
    // One arc left after simplifying: unchanged.
    CQxData one = Curve({Element(-1, 1, 300, 300, 100)});
    EXPECT_FALSE(HhQx::GetSimplify5UnitCurve(one));
    ASSERT_EQ(one.m_qxdyArr.GetSize(), 1);
    EXPECT_EQ(one.m_qxdyArr[0].nIndex, -1);
    CQxData spirals =
        Curve({Element(1, 2, kInf, 300, 0), Element(2, 1, 300, 300, 100), Element(-2, 2, 300, kInf, 0)});
    // The spirals of no length are still there after the refusal, so nothing may be removed before
    // the number of arcs is known.
    EXPECT_FALSE(HhQx::GetSimplify5UnitCurve(spirals));
    EXPECT_EQ(spirals.m_qxdyArr.GetSize(), 3);
}

TEST(ShiftedMiddleLine, ASingleIpHasNone) {
    CQxData curve = Curve({Element(-1, 1, 100, 100, 50 * kPi)});
    for (double x : {0.0, 100.0, 100.0, 100.0})
        curve.m_traversePts.append(AcGePoint3d(x, x, 0));
    // Points that differ from each other and from the traverse show that a refused call leaves the
    // outputs alone.
    AcGePoint3d ip1(1, 1, 1), ip2(2, 2, 2);
    EXPECT_FALSE(curve.CalTXFQXTangent(ip1, ip2));
    EXPECT_EQ(ip1, AcGePoint3d(1, 1, 1));
}

// A double IP at survey coordinates: the entry line along +X to the first IP
// J1, the middle line at 45° to J2, the exit line north; one arc R tangent to
// the entry and exit lines, drawn. Shifting the middle line until it touches
// the arc moves it to the point at 315° on the arc.
class ShiftedMiddleLineDrawing : public suitetest::DrawingTest {};

TEST_F(ShiftedMiddleLineDrawing, TouchesTheDrawnArc) {
    const double R = 100, a = 100;
    const Offset o = kOffsets[1];
    const AcGePoint3d J1 = At(o, 100, 0), J2 = At(o, 100 + a, a);
    CQxData curve;
    curve.nJdType = 2;
    curve.k = -1;
    curve.dAng0 = 0;
    curve.dTurnAng1 = kPi / 4;
    curve.dTurnAng2 = kPi / 4;
    // A double IP has six points: the entry line, the exit line, then the middle line. J1 and J2
    // therefore appear twice.
    for (const AcGePoint3d& p : {At(o, 0, 0), J1, J2, At(o, 100 + a, a + 100), J1, J2})
        curve.m_traversePts.append(p);
    // With R equal to a, the arc starts at J1 itself. Its centre is R to the left of the entry
    // line, and after 90° it ends at J2 heading north, which makes it tangent to both outer lines.
    CQxdy arc(-1, 1, R, R, R * kPi / 2, HhQx::Length, At(o, 100 + a - R, 0), 0, -1);
    AcGePoint2d at(arc.spt.x, arc.spt.y);
    AcGePoint2dArray points;
    arc.GetCurvePointArray(at, 0, -1, points, false, nullptr);
    ASSERT_TRUE(arc.Draw(points, 1, L"0", arc.entId, nullptr));
    // The element is added after drawing so that the copy in the array carries the entity id,
    // which the calculation needs.
    curve.m_qxdyArr.Add(arc);

    AcGePoint3d ip1, ip2;
    ASSERT_TRUE(curve.CalTXFQXTangent(ip1, ip2));
    const double shift = 2 * R - std::sqrt(2.0) * R;
    EXPECT_NEAR(ip1.x, o.x + 100 + a - shift, 1e-7);
    EXPECT_NEAR(ip1.y, o.y, 1e-7);
    EXPECT_NEAR(ip2.x, o.x + 100 + a, 1e-7);
    EXPECT_NEAR(ip2.y, o.y + shift, 1e-7);

    // The arc does not turn past the first IP's deflection: no element.
    curve.dTurnAng1 = curve.dTurnAng2 = kPi;
    EXPECT_FALSE(curve.CalTXFQXTangent(ip1, ip2));
    // An element without its entity.
    curve.dTurnAng1 = curve.dTurnAng2 = kPi / 4;
    curve.m_qxdyArr[0].entId = AcDbObjectId::kNull;
    EXPECT_FALSE(curve.CalTXFQXTangent(ip1, ip2));
}

} // namespace
