// Linking two spirals: ic_linktwoclothoids on two spirals drawn by the test
// that end on one circle (an arc of that circle from end to end, tangent to
// both), the same spiral picked twice, unequal radii; and the link itself
// on ends made by the test: straight ends in line or with a kink, radii
// equal within 0.0001, a radius below half the chord, ends on one circle
// that the circle does not continue.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/ramptools/clothoidlink.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ramptest::At;
using rampwork::ramptools::CLinkTwoClothoidByArc;

class ClothoidLinkTest : public ramptest::RampTest {
protected:
    // A spiral from the line to the circle, drawn and tagged as a curve.
    HhQx::CQxData Spiral(const AcGePoint3d& centre, double radius, const AcGePoint3d& a, const AcGePoint3d& b,
                         int turn) {
        HhQx::CQxData curve;
        CString error;
        EXPECT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(centre, a, b, radius, turn, curve, error))
            << platform::WideToUtf8(error.GetString());
        EnsureTestLayer(L"AXIS");
        curve.Draw(L"AXIS", true);
        EXPECT_TRUE(curve.WriteExtendData(true, L""));
        return curve;
    }
    // The circle centred at (0, 200.5), R 200: spiral 1 from the line y = 0,
    // spiral 2 from the line through the circle's top-right, 0.5 clear.
    void TwoSpiralsOnOneCircle(double radius2 = 200) {
        centre = At(0, 200.5);
        first = Spiral(centre, 200, At(-400, 0), At(400, 0), 1);
        const AcGeVector3d n = ge::directionAt(ge::kPi / 3); // the second line's normal, away from the centre
        const AcGePoint3d foot = centre + n * (radius2 + 0.5);
        const AcGeVector3d along = n.perpVector();
        second = Spiral(centre, radius2, foot - along * 400, foot + along * 400, -1);
    }
    // A pick at the circle end of a spiral's piece.
    std::wstring PickEnd(const HhQx::CQxData& curve) const {
        return Pick(curve.m_qxdyArr[0].entId, curve.m_ept);
    }
    int Arcs() { return static_cast<int>(suitetest::EntitiesOf<AcDbArc>(Db()).size()); }
    bool Told(const wchar_t* text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return Printed().find(text) != std::wstring::npos;
    }
    AcGePoint3d centre;
    HhQx::CQxData first, second;
};

TEST_F(ClothoidLinkTest, SpiralsEndingOnOneCircleAreJoinedByThatCircle) {
    TwoSpiralsOnOneCircle();
    Script(PickEnd(first) + PickEnd(second));
    EXPECT_EQ(Eval(L"(ic_linktwoclothoids)"), L"nil");
    const auto arcs = suitetest::EntitiesOf<AcDbArc>(Db());
    ASSERT_EQ(arcs.size(), 1u);
    AcDbArc* arc = nullptr;
    ASSERT_EQ(acdbOpenObject(arc, arcs[0], AcDb::kForRead), Acad::eOk);
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    const AcGePoint3d c = arc->center();
    const double r = arc->radius();
    arc->close();
    EXPECT_NEAR(r, 200, 1e-6);
    EXPECT_NEAR(c.distanceTo(centre), 0, 1e-4) << "the circle the spirals end on";
    const bool ends = (s.distanceTo(first.m_ept) < 1e-4 && e.distanceTo(second.m_ept) < 1e-4) ||
                      (s.distanceTo(second.m_ept) < 1e-4 && e.distanceTo(first.m_ept) < 1e-4);
    EXPECT_TRUE(ends) << "from end to end";
    // Tangent to both: the spirals' end directions are the circle's there.
    for (const HhQx::CQxData* curve : {&first, &second}) {
        HhQx::CQxData copy(*curve);
        const AcGeVector3d radial = curve->m_ept - c;
        const double angle = ge::directionAt(copy.CalcEndAngle()).angleTo(AcGeVector3d(-radial.y, radial.x, 0));
        EXPECT_LT(std::min(angle, ge::kPi - angle), 0.001);
    }
}

TEST_F(ClothoidLinkTest, TheSameSpiralTwiceAsksForTheSecondAgainAndUnequalRadiiForBoth) {
    TwoSpiralsOnOneCircle();
    Script(PickEnd(first) + PickEnd(first) + L"\n");
    EXPECT_EQ(Eval(L"(ic_linktwoclothoids)"), L"nil");
    EXPECT_TRUE(Told(L"\n提示：两次选择的是同一根曲线，请重新选择"));
    EXPECT_EQ(Arcs(), 0);
    // Second prompt repeated only: the script had no third first pick.
    const HhQx::CQxData other = Spiral(At(1000, 150.5), 150, At(600, 0), At(1400, 0), 1);
    Script(PickEnd(first) + PickEnd(other) + L"OK\n\n");
    EXPECT_EQ(Eval(L"(ic_linktwoclothoids)"), L"nil");
    EXPECT_TRUE(Told(L"两缓和曲线上，距离选择点最近的端点处的半径不相等，不能连接，请重新选择。"));
    EXPECT_EQ(Arcs(), 0) << "Esc at the new first pick: nothing added";
}

// Ends made by the test: the spiral of the first end a short polyline from
// its end into the spiral, for the arc's orientation.
class LinkEndsTest : public ramptest::RampTest {
protected:
    CLinkTwoClothoidByArc::PickedEnd End(const AcGePoint3d& point, double radius, double direction) {
        auto* pline = new AcDbPolyline;
        const AcGePoint3d inside = point + ge::directionAt(direction) * 20;
        pline->addVertexAt(0, AcGePoint2d(point.x, point.y));
        pline->addVertexAt(1, AcGePoint2d(inside.x, inside.y));
        return {Post(pline), point, radius, direction};
    }
    // The ends at angles φ1 < φ2 of a circle: into the first spiral
    // clockwise, into the second counter-clockwise.
    std::pair<CLinkTwoClothoidByArc::PickedEnd, CLinkTwoClothoidByArc::PickedEnd> OnCircle(
        const AcGePoint3d& c, double r1, double r2, double phi1, double phi2, double skew = 0) {
        return {End(c + ge::directionAt(phi1) * r1, r1, phi1 - ge::kPi / 2),
                End(c + ge::directionAt(phi2) * r2, r2, phi2 + ge::kPi / 2 + skew)};
    }
};

TEST_F(LinkEndsTest, OnlyALinkThatContinuesBothEndsIsAdded) {
    const AcGePoint3d c = At(0, 0);
    const struct {
        const char* what;
        double r1, r2, phi1, phi2, skew;
        bool linked;
    } kArcs[] = {
        {"tangent on one circle", 200, 200, 0.2, 1.2, 0, true},
        {"radii 200.00005 and 200", 200.00005, 200, 0.2, 1.2, 0, true},
        {"on one circle, not tangent to it", 200, 200, 0.2, 1.2, 0.05, false},
    };
    for (const auto& row : kArcs) {
        SCOPED_TRACE(row.what);
        const auto [first, second] = OnCircle(c, row.r1, row.r2, row.phi1, row.phi2, row.skew);
        const AcDbObjectId id = CLinkTwoClothoidByArc::Link(first, second);
        EXPECT_EQ(!id.isNull(), row.linked);
        if (id.isNull()) continue;
        AcDbArc* arc = nullptr;
        ASSERT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(arc->radius(), row.r1, 1e-9) << "the first radius";
        EXPECT_NEAR(arc->endAngle() - arc->startAngle(), row.phi2 - row.phi1, 1e-4) << "the short way round";
        arc->close();
    }
    // A radius below half the chord: no arc.
    const auto [near, far] = OnCircle(c, 100, 100, 0, 0);
    CLinkTwoClothoidByArc::PickedEnd apart = far;
    apart.point = near.point + AcGeVector3d(0, 300, 0);
    apart.direction = -ge::kPi / 2;
    EXPECT_TRUE(CLinkTwoClothoidByArc::Link(near, apart).isNull());
}

TEST_F(LinkEndsTest, StraightEndsAreJoinedOnlyInLine) {
    const struct {
        const char* what;
        double direction2; // into the second spiral
        double y2;
        bool linked;
    } kLines[] = {
        {"in line, facing", ge::kPi, 0, true},
        {"a kink", ge::kPi + 0.01, 0, false},
        {"parallel, offset", ge::kPi, 5, false},
    };
    for (const auto& row : kLines) {
        SCOPED_TRACE(row.what);
        // Into the first spiral along −x from (0, 0); the second 100 on.
        const auto first = End(At(0, 0), 1e8, ge::kPi);
        const auto second = End(At(100, row.y2), 1e8, row.direction2 - ge::kPi);
        const AcDbObjectId id = CLinkTwoClothoidByArc::Link(first, second);
        EXPECT_EQ(!id.isNull(), row.linked);
        if (!id.isNull()) {
            AcDbLine* line = nullptr;
            ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
            EXPECT_TRUE(line->startPoint().isEqualTo(At(0, 0)));
            EXPECT_TRUE(line->endPoint().isEqualTo(At(100, 0)));
            line->close();
        }
    }
}

} // namespace
