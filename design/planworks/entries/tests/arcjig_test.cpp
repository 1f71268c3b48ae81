// The free arc jig through scripted answers: three points, an end point and
// a radius, a centre with an end point or a chord, an end point with an
// included angle, and the answers that add nothing.
#include "plantest.h"

#include "planworks/entries/arcjig.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "ge/getol.h"

#include <numbers>
#include <optional>
#include <string>

namespace {

using plantest::At;
using plantest::kE;
using plantest::kN;
using plantest::P;

constexpr double kPi = std::numbers::pi;

struct DrawnArc {
    AcGePoint3d centre;
    double radius, start, end;
};

class ArcJigTest : public plantest::PlanTest {
protected:
    std::optional<DrawnArc> LastArc() {
        const auto arcs = suitetest::EntitiesOf<AcDbArc>(Db());
        if (arcs.empty()) return std::nullopt;
        AcDbArc* arc = nullptr;
        if (acdbOpenObject(arc, arcs.back(), AcDb::kForRead) != Acad::eOk) return std::nullopt;
        DrawnArc drawn{arc->center(), arc->radius(), arc->startAngle(), arc->endAngle()};
        arc->close();
        return drawn;
    }
    const double m_tol = ge::pointTol(AcGeContext::gTol, kN);
};

TEST_F(ArcJigTest, ArcsByEachWayOfGivingThem) {
    const struct {
        const char* what;
        std::wstring steps;
        AcGePoint3d centre;
        double radius, start, end;
    } rows[] = {
        // S (0,0), M (1,1), E (2,0): the path turns right, so the arc runs
        // from E to S.
        {"three points", At(1, 1) + L"\n" + At(2, 0) + L"\n", P(1, 0), 1, 0, kPi},
        {"three points, the end point dragged first", At(1, 1) + L"\ndrag " + At(1.5, 0.5) + L"\n" + At(2, 0) + L"\n",
         P(1, 0), 1, 0, kPi},
        // Leaving S upwards towards E (2,0): the upper half circle.
        {"an end point and a start direction", L"E\n" + At(2, 0) + L"\nD\n90\n", P(1, 0), 1, 0, kPi},
        {"an end point and a radius too short for it", L"E\n" + At(4, 0) + L"\nR\n1\n", P(2, 0), 2, kPi, 0},
        {"a centre and an end point", L"C\n" + At(1, 0) + L"\n" + At(1, 1) + L"\n", P(1, 0), 1, kPi, kPi / 2},
        // A chord of 1 on a radius of 1: an included angle of 60 degrees.
        {"a centre and a chord", L"C\n" + At(1, 0) + L"\nL\n1\n", P(1, 0), 1, kPi, 4 * kPi / 3},
        {"an end point and an included angle (0 refused by the prompt)", L"E\n" + At(2, 0) + L"\nA\n0\n90\n",
         P(1, 1), std::numbers::sqrt2, 1.25 * kPi, 1.75 * kPi},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Script(row.steps);
        ArxArcJig jig;
        const bool dragged = jig.DragArc(P(0, 0));
        ASSERT_TRUE(dragged);
        const std::optional<DrawnArc> arc = LastArc();
        ASSERT_TRUE(arc);
        EXPECT_NEAR(arc->centre.x, row.centre.x, m_tol) << arc->centre.x - kE;
        EXPECT_NEAR(arc->centre.y, row.centre.y, m_tol) << arc->centre.y - kN;
        EXPECT_NEAR(arc->radius, row.radius, m_tol);
        EXPECT_NEAR(arc->start, row.start, ge::kParamTol);
        EXPECT_NEAR(arc->end, row.end, ge::kParamTol);
    }
    EXPECT_NE(suitetest::CommandLineText().find(L"输入的圆心:500001.000000,3000000.000000"), std::wstring::npos);
}

TEST_F(ArcJigTest, ACancelOrAChordBeyondTheDiameterAddsNothing) {
    const struct {
        const char* what;
        std::wstring steps;
    } rows[] = {
        {"Escape at the first prompt", L"<esc>\n"},
        {"Escape while the end point is dragged", At(1, 1) + L"\n<esc>\n"},
        {"a chord longer than the diameter", L"C\n" + At(1, 0) + L"\nL\n3\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Script(row.steps);
        ArxArcJig jig;
        EXPECT_FALSE(jig.DragArc(P(0, 0)));
        EXPECT_TRUE(suitetest::Entities(Db()).empty());
    }
}

} // namespace
