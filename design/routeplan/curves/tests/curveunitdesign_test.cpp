// The first design of a curve on a picked traverse: equal-segment curves on
// lines, units on a picked arc, and the refusals of unsuitable picks.
#include "routeplan/curves/curveunitdesign.h"

#include "curvedesigntest.h"

#include "roadcore/curves/curvedata.h"

#include "base/interaction.h"
#include "mfc/collections.h"

#include <algorithm>

namespace {

using namespace curvedesigntest;

class CurveUnitDesignTest : public CurveDesignTest {
protected:
    bool Prepare(int type, AcDbObjectId given = AcDbObjectId(), bool useGiven = false) {
        curve = HhQx::CQxData();
        names.RemoveAll();
        E = T1 = T2 = R = arcLength = 0;
        return PrepareCurveUnitDesign(type, L"\n选择导线或曲线:", pick, names, curve, E, T1, T2, R, arcLength,
                                      line1, arcName, line2, given, useGiven);
    }
    HhQx::CQxData curve;
    CStringArray names;
    SELTYPE pick = SEL_NONE;
    double E = 0, T1 = 0, T2 = 0, R = 0, arcLength = 0;
    ads_name line1 = {0, 0}, arcName = {0, 0}, line2 = {0, 0};
};

TEST_F(CurveUnitDesignTest, EqualSegmentCurvesOnLinesReachTheNearerPick) {
    const AcGePoint3d ip = At(300, 0);
    const AcDbObjectId first = Line(At(0, 0), ip), second = Line(ip, ge::polar(ip, 40 * kDeg, 300));
    const struct {
        int type;
        int kind;
        int units;
    } rows[] = {{0, 1, 3}, {1, 2, 2}};
    for (const auto& row : rows) {
        Script(Pick(first, At(150, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)));
        ASSERT_TRUE(Prepare(row.type)) << row.type;
        EXPECT_EQ(pick, SEL_LINE);
        EXPECT_EQ(curve.nQxType, row.kind);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), row.units) << row.type;
        const double c = CurrentTraversePickState().shortestFootToIp;
        EXPECT_NEAR(c, 150, 1e-9);
        EXPECT_NEAR(std::max(T1, T2), c, 1e-6) << row.type;
        const double L = curve.m_qxdyArr[0].L;
        for (int i = 0; i < row.units; ++i)
            EXPECT_NEAR(curve.m_qxdyArr[i].L, L, 1e-12) << row.type << " unit " << i;
        EXPECT_EQ(curve.m_qxdyArr[0].nIndex, 1);
        EXPECT_EQ(curve.m_qxdyArr[row.units - 1].nIndex, -2);
    }
    // The basic curve: spiral, arc, spiral with R = L / (α/2) and its external distance.
    Script(Pick(first, At(150, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)));
    ASSERT_TRUE(Prepare(0));
    const HhQx::CQxdy& arc = curve.m_qxdyArr[1];
    EXPECT_EQ(arc.nType, 1);
    EXPECT_NEAR(arc.R1, arc.L / (40 * kDeg / 2), 1e-6);
    EXPECT_GT(E, 0);
}

TEST_F(CurveUnitDesignTest, AnAutomaticCurveWithoutRoomLeavesNoUnits) {
    // Line 2 is 30 long, but its pick lies far beyond its end.
    const AcGePoint3d ip = At(100, 0);
    const AcDbObjectId first = Line(At(0, 0), ip), second = Line(ip, ge::polar(ip, 40 * kDeg, 30));
    Script(Pick(first, At(10, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)));
    EXPECT_TRUE(Prepare(0));
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 0);
    const std::wstring printed = Printed();
    EXPECT_TRUE(printed.find(L"\n不能配置各段相等的线形!") != std::wstring::npos ||
                printed.find(L"\n迭代法不能求出L!") != std::wstring::npos)
        << printed;
}

TEST_F(CurveUnitDesignTest, CurvesOnAPickedArcTakeItsRadiusAndLength) {
    const AcGePoint3d centre = At(0, 200);
    const AcDbObjectId arc = Arc(centre, 200, 270, 360);
    const double length = 200 * kPi / 2;

    // A basic curve keeps the arc as its one unit.
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_TRUE(Prepare(0));
    EXPECT_EQ(pick, SEL_ARC);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
    EXPECT_EQ(curve.m_qxdyArr[0].nIndex, -1);
    EXPECT_EQ(curve.m_qxdyArr[0].entId, arc);
    EXPECT_NEAR(curve.m_qxdyArr[0].R1, 200, 1e-9);
    EXPECT_NEAR(curve.m_qxdyArr[0].L, length, 1e-9);
    EXPECT_NEAR(R, 200, 1e-9);
    EXPECT_NEAR(arcLength, length, 1e-9);
    AcDbObjectId named;
    ASSERT_EQ(acdbGetObjectId(named, arcName), Acad::eOk);
    EXPECT_EQ(named, arc);

    // A convex curve: two spirals of θ·R (θ the traverse's 90°).
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_TRUE(Prepare(1));
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(curve.m_qxdyArr[i].nType, 2);
        EXPECT_NEAR(curve.m_qxdyArr[i].L, kPi / 2 * 200, 1e-6);
    }
    EXPECT_EQ(curve.m_qxdyArr[1].nIndex, -2);

    // Two IPs: kind 4 with two half arcs of the arc's radius.
    Script(Pick(arc, ge::polar(centre, 315 * kDeg, 200)));
    ASSERT_TRUE(Prepare(2));
    EXPECT_EQ(curve.nQxType, 4);
    ASSERT_EQ(curve.m_qxdyArr.GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(curve.m_qxdyArr[i].nType, 1);
        EXPECT_NEAR(curve.m_qxdyArr[i].R1, 200, 1e-9);
        EXPECT_NEAR(curve.m_qxdyArr[i].L, length / 2, 1e-9);
    }
    EXPECT_FALSE(CurrentTraversePickState().tempTangentLine.isNull());
}

TEST_F(CurveUnitDesignTest, ADesignedCurveOfAnotherKindIsRefused) {
    const AcGePoint3d ip = At(300, 0);
    const AcDbObjectId first = Line(At(0, 0), ip), second = Line(ip, ge::polar(ip, 40 * kDeg, 300));
    Script(Pick(first, At(150, 0)) + Pick(second, ge::polar(ip, 40 * kDeg, 200)));
    ASSERT_TRUE(Prepare(0));
    curve.m_spt = ge::polar(ip, 180 * kDeg, T1);
    curve.Draw(L"AXIS", false);
    ASSERT_TRUE(curve.WriteExtendData(true, L""));
    const AcDbObjectId element = curve.m_qxdyArr[1].entId;

    // Picked again for a basic curve it comes back as it is.
    Script(Pick(element, curve.m_qxdyArr[1].spt));
    ASSERT_TRUE(Prepare(0));
    EXPECT_EQ(pick, SEL_CURVE);
    EXPECT_EQ(curve.m_qxdyArr.GetSize(), 3);

    // A convex curve cannot be designed on it.
    Script(Pick(element, curve.m_qxdyArr[1].spt) + L"OK\n");
    EXPECT_FALSE(Prepare(1));
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"选择的曲线类型不符合要设计的曲线,退出!") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(CurveUnitDesignTest, TheSolverStopsWithoutProgress) {
    // A record without a deflection never turns: no tangent is reached.
    HhQx::CQxData flat;
    flat.nJdType = 1;
    flat.nQxType = 1;
    double L = 10;
    EXPECT_EQ(SolveEqualSegmentLength(flat, L, 50), -1);
    EXPECT_EQ(flat.m_qxdyArr.GetSize(), 0);
    // Two IPs are the egg's alone.
    flat.nJdType = 2;
    EXPECT_EQ(SolveEqualSegmentLength(flat, L, 50), -1);
}

} // namespace
