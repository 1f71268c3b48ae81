// Width transitions between two edge lines: the curve with both edges broken
// back to it, the straight line filleted into each edge, and a fillet that
// does not fit taking everything back.
#include "plantest.h"

#include "planworks/facilities/transitions.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using CurveDlg = planworks::CDLLFBKQXDlg;
using StraightDlg = planworks::CDLLFBKZXDlg;

constexpr double kTransitionTestTol = 1e-6;

class WidthTransitionTest : public plantest::PlanTest {
protected:
    // The narrow edge at 5 from x 0 to 60, the wide one at 8 from 40 to 200.
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
        MakeEdges();
    }
    void MakeEdges() {
        m_narrow = Line(P(0, 5), P(60, 5), L"Road");
        m_wide = Line(P(40, 8), P(200, 8), L"Road");
    }
    // The picks after the dialog: both edges away from their overlap, then
    // the transition from x 30 to x 70 (the points given off the edges).
    static std::wstring Picks() { return step::Lines({At(20, 5), At(150, 8), At(30, 9), At(70, 12)}); }
    struct Span {
        double from, to;
    };
    Span XSpan(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        const Span span{line->startPoint().x - plantest::kE, line->endPoint().x - plantest::kE};
        line->close();
        return span;
    }
    std::vector<AcDbObjectId> Curves() { return suitetest::EntitiesOf<AcDbPolyline>(Db()); }
    std::vector<AcDbObjectId> Dims() { return suitetest::EntitiesOf<AcDbAlignedDimension>(Db()); }
    AcDbObjectId m_narrow, m_wide;
};

TEST_F(WidthTransitionTest, ACurveTransitionOfOneOrTenThousandPartsBreaksBothEdgesBackToIt) {
    struct Row {
        const wchar_t* parts;
        unsigned int vertices;
    };
    for (const Row row : {Row{L"1", 2}, Row{L"10000", 10001}}) {
        Script(step::Lines({step::Set(CurveDlg::IDC_PARTS, row.parts), L"ok"}) + L"\n" + Picks());
        planworks::CurveTransitionFn();
        const auto curves = Curves();
        ASSERT_EQ(curves.size(), 1u) << row.parts;
        AcDbPolyline* curve = nullptr;
        ASSERT_EQ(acdbOpenObject(curve, curves[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(curve->numVerts(), row.vertices);
        AcGePoint2d first, last;
        curve->getPointAt(0, first);
        curve->getPointAt(curve->numVerts() - 1, last);
        curve->close();
        EXPECT_NEAR(first.y - plantest::kN, 5, kTransitionTestTol) << "the start moved onto the narrow edge";
        EXPECT_NEAR(last.y - plantest::kN, 8, kTransitionTestTol);
        EXPECT_NEAR(XSpan(m_narrow).to, 30, kTransitionTestTol);
        EXPECT_NEAR(XSpan(m_wide).from, 70, kTransitionTestTol);
        ASSERT_EQ(Dims().size(), 1u);
        AcDbAlignedDimension* dim = nullptr;
        ASSERT_EQ(acdbOpenObject(dim, Dims()[0], AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(dim->xLine1Point().distanceTo(dim->xLine2Point()), 40, kTransitionTestTol);
        dim->close();
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbEntity>(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        MakeEdges();
    }
}

TEST_F(WidthTransitionTest, WithoutTheDimensionNoneIsDrawn) {
    Script(step::Lines({step::Uncheck(CurveDlg::IDC_DIM), L"ok"}) + L"\n" + Picks());
    planworks::CurveTransitionFn();
    EXPECT_EQ(Curves().size(), 1u);
    EXPECT_TRUE(Dims().empty());
    Script(step::Lines({step::Uncheck(StraightDlg::IDC_DIM), step::Set(StraightDlg::IDC_START_RADIUS, L"5"),
                        step::Set(StraightDlg::IDC_END_RADIUS, L"5"), L"ok"}) +
           L"\n" + step::Lines({At(10, 5), At(150, 8), At(20, 9), At(90, 12)}));
    planworks::StraightTransitionFn();
    EXPECT_TRUE(Dims().empty());
}

TEST_F(WidthTransitionTest, AStraightTransitionIsFilletedIntoBothEdges) {
    Script(step::Lines({step::Set(StraightDlg::IDC_START_RADIUS, L"5"),
                        step::Set(StraightDlg::IDC_END_RADIUS, L"5"), L"ok"}) +
           L"\n" + Picks());
    planworks::StraightTransitionFn();
    const auto arcs = suitetest::EntitiesOf<AcDbArc>(Db());
    ASSERT_EQ(arcs.size(), 2u) << platform::WideToUtf8(suitetest::CommandLineText());
    for (const AcDbObjectId arc : arcs) {
        AcDbArc* opened = nullptr;
        ASSERT_EQ(acdbOpenObject(opened, arc, AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(opened->radius(), 5, kTransitionTestTol);
        opened->close();
    }
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 3u) << "both edges and the transition";
    EXPECT_EQ(Dims().size(), 1u);
}

TEST_F(WidthTransitionTest, AStraightTransitionLabelsEachFilletRadiusFromTheArcTowardsItsCentre) {
    Script(step::Lines({step::Set(StraightDlg::IDC_START_RADIUS, L"5"),
                        step::Set(StraightDlg::IDC_END_RADIUS, L"6.5"), L"ok"}) +
           L"\n" + Picks());
    planworks::StraightTransitionFn();
    std::vector<std::pair<AcGePoint3d, double>> arcs;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) { arcs.emplace_back(arc.center(), arc.radius()); });
    ASSERT_EQ(arcs.size(), 2u) << platform::WideToUtf8(suitetest::CommandLineText());
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbRadialDimension>(Db(), [&](const AcDbRadialDimension& dim) {
        texts.push_back(dim.dimensionText().kwszPtr());
        const auto& arc = texts.back() == L"R5" ? arcs[0].second == 5 ? arcs[0] : arcs[1]
                                                : arcs[0].second == 5 ? arcs[1] : arcs[0];
        // Measured from the arc's centre to the arc, the text 10 from the
        // arc towards the centre.
        double measured = 0;
        EXPECT_EQ(dim.measurement(measured), Acad::eOk);
        EXPECT_NEAR(measured, arc.second, kTransitionTestTol);
        EXPECT_NEAR(dim.center().distanceTo(arc.first), 0, kTransitionTestTol) << "at the centre";
        EXPECT_NEAR(dim.chordPoint().distanceTo(arc.first), arc.second, kTransitionTestTol) << "on the arc";
        EXPECT_NEAR(dim.leaderLength(), -10, kTransitionTestTol) << "towards its centre";
    });
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"R5", L"R6.5"}));
}

TEST_F(WidthTransitionTest, WithoutTheDimensionTheStraightTransitionLabelsNoRadius) {
    Script(step::Lines({step::Uncheck(StraightDlg::IDC_DIM), step::Set(StraightDlg::IDC_START_RADIUS, L"5"),
                        step::Set(StraightDlg::IDC_END_RADIUS, L"5"), L"ok"}) +
           L"\n" + Picks());
    planworks::StraightTransitionFn();
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db()).size(), 2u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbRadialDimension>(Db()).empty());
}

TEST_F(WidthTransitionTest, AFilletThatDoesNotFitTakesTheWholeTransitionBack) {
    for (const wchar_t* radii : {L"R1", L"R2"}) {
        const bool first = std::wstring(radii) == L"R1";
        Script(step::Lines({step::Set(StraightDlg::IDC_START_RADIUS, first ? L"100000" : L"5"),
                            step::Set(StraightDlg::IDC_END_RADIUS, first ? L"5" : L"100000"), L"ok"}) +
               L"\n" + Picks());
        planworks::StraightTransitionFn();
        EXPECT_TRUE(suitetest::EntitiesOf<AcDbArc>(Db()).empty()) << radii;
        EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 2u) << "only the edges";
        EXPECT_NEAR(XSpan(m_narrow).to, 60, kTransitionTestTol) << radii;
        EXPECT_NEAR(XSpan(m_wide).from, 40, kTransitionTestTol) << radii;
        EXPECT_NE(suitetest::CommandLineText().find(std::wstring(L"倒圆角失败，请减小") + radii),
                  std::wstring::npos);
    }
}

TEST_F(WidthTransitionTest, ACancelledPointDrawsNothing) {
    Script(step::Lines({L"ok", At(20, 5), At(150, 8), L"<esc>"}));
    planworks::CurveTransitionFn();
    EXPECT_TRUE(Curves().empty());
    EXPECT_NEAR(XSpan(m_narrow).to, 60, kTransitionTestTol);
}

} // namespace
