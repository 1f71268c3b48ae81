// The limits of a type d island: two kerb return arc offsets above a
// crossing road's centre line offset.
#include "plantest.h"

#include "planworks/islands/islandchecks.h"

#include "db/dbents.h"

#include <numbers>

namespace {

using plantest::P;

class IslandDCheckTest : public plantest::PlanTest {
protected:
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius) {
        auto* arc = new AcDbArc(centre, radius, std::numbers::pi, 2 * std::numbers::pi);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    static bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }
};

// Entry arc offset centre (-20, 30) radius 12, exit (20, 30) radius 12, the
// centre line offset along y = 0: R1min = R2min = 9, Rmin = 8.
TEST_F(IslandDCheckTest, RadiiAtTheirLimitsAreRefusedWithTheLimit) {
    const AcDbObjectId entry = Arc(P(-20, 30), 12), exit = Arc(P(20, 30), 12);
    const AcDbObjectId line = Line(P(-100, 0), P(100, 0));
    struct Row {
        double R1, R2, R;
        const wchar_t* message; // empty: it fits
    } const rows[] = {
        {10, 10, 10, L""},
        {9, 10, 10, L"进口道半径R1(9.000)太小，R1必须大于9.000,请修改R1以后重试。"},
        // The fillet centre's turn θ = acos((t - R1) / (r + R1)) reaching
        // π/2 (t = 30 = R1), and π/2 - 0.0000476 (within 0.0001 of it).
        {30, 10, 10, L"进口道半径R1(30.000)太大，请减小R1。(提示：R1最小值为9.000。)"},
        {29.998, 10, 10, L"进口道半径R1(29.998)太大，请减小R1。(提示：R1最小值为9.000。)"},
        {10, 9, 10, L"出口道半径R2(9.000)太小，R2必须大于9.000,请修改R2以后重试。"},
        {10, 29.998, 10, L"出口道半径R2(29.998)太大，请减小R2。(提示：R2最小值为9.000。)"},
        {10, 10, 8, L"交会角半径R(8.000)太小，R必须大于8.000,请修改R以后重试。"},
        {10, 10, 60, L"进口道半径R1(10.000)或者交会角半径R(60.000)太大，请修改其中之一以后重试。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.R1);
        SCOPED_TRACE(row.R);
        planworks::IslandCornerValues values;
        values.R1 = row.R1;
        values.R2 = row.R2;
        values.R = row.R;
        planworks::IslandTangentPoints points;
        CString message;
        EXPECT_EQ(planworks::CheckIslandD(values, entry, exit, line, points, message), *row.message == L'\0');
        EXPECT_EQ(std::wstring(message), row.message);
    }
}

// With arcs of different radii the corner's centre lies R + r1 from C1 and
// R + r2 from C2: the R fillet touches both offset arcs.
TEST_F(IslandDCheckTest, TheCornerTouchesBothArcsOfDifferentRadii) {
    struct Row {
        AcGePoint3d c1;
        double r1;
        AcGePoint3d c2;
        double r2;
        double R1, R2;
    } const rows[] = {
        {P(-20, 30), 12, P(20, 30), 12, 11, 11},
        {P(-20, 30), 12, P(22, 34), 8, 11, 15},
        {P(-25, 36), 16, P(20, 30), 10, 12, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.r2);
        const AcDbObjectId entry = Arc(row.c1, row.r1), exit = Arc(row.c2, row.r2);
        const AcDbObjectId line = Line(P(-100, 0), P(100, 0));
        planworks::IslandCornerValues values;
        values.R1 = row.R1;
        values.R2 = row.R2;
        values.R = 15;
        planworks::IslandTangentPoints points;
        CString message;
        ASSERT_TRUE(planworks::CheckIslandD(values, entry, exit, line, points, message)) << std::wstring(message);
        // Every tangent point on its offset.
        EXPECT_TRUE(Near(points.T1A.distanceTo(row.c1), row.r1));
        EXPECT_TRUE(Near(points.TRA1.distanceTo(row.c1), row.r1));
        EXPECT_TRUE(Near(points.T2A.distanceTo(row.c2), row.r2));
        EXPECT_TRUE(Near(points.TRA2.distanceTo(row.c2), row.r2));
        EXPECT_TRUE(Near(points.T1L.y, plantest::kN));
        EXPECT_TRUE(Near(points.T2L.y, plantest::kN));
        // The corner centre, out along C1-TRA1 by R, is R + r2 from C2 and
        // R from TRA2.
        const AcGePoint3d corner = row.c1 + (points.TRA1 - row.c1).normal() * (row.r1 + values.R);
        EXPECT_TRUE(Near(corner.distanceTo(row.c2), row.r2 + values.R)) << corner.distanceTo(row.c2);
        EXPECT_TRUE(Near(corner.distanceTo(points.TRA2), values.R));
        // The R1 fillet's centre is R1 from the centre line and R1 + r1 from C1.
        const AcGePoint3d entryCentre = row.c1 + (points.T1A - row.c1).normal() * (row.r1 + values.R1);
        EXPECT_TRUE(Near(entryCentre.distanceTo(points.T1L), values.R1));
        EXPECT_TRUE(Near(entryCentre.y - plantest::kN, values.R1));
    }
}

TEST_F(IslandDCheckTest, LineEdgesAreRefusedAndAPolylineCentreLineIsNotChecked) {
    const AcDbObjectId arc = Arc(P(20, 30), 12);
    const AcDbObjectId edge = Line(P(-40, 40), P(-10, 10));
    const AcDbObjectId line = Line(P(-100, 0), P(100, 0));
    planworks::IslandCornerValues values;
    planworks::IslandTangentPoints points;
    CString message;
    EXPECT_FALSE(planworks::CheckIslandD(values, edge, arc, line, points, message));
    EXPECT_EQ(std::wstring(message), L"选中的进口道边线不是圆弧，不能进行设计，请重新选择。");
    EXPECT_FALSE(planworks::CheckIslandD(values, arc, edge, line, points, message));
    EXPECT_EQ(std::wstring(message), L"选中的出口道边线不是圆弧，不能进行设计，请重新选择。");

    auto* polyline = new AcDbPolyline();
    polyline->addVertexAt(0, AcGePoint2d(P(-100, 0).x, P(-100, 0).y));
    polyline->addVertexAt(1, AcGePoint2d(P(100, 0).x, P(100, 0).y));
    AcDbObjectId centre;
    ASSERT_EQ(DL::postToDatabase(polyline, true, centre), Acad::eOk);
    Printed();
    message.Empty();
    values.R1 = 1; // far too small, but not checked
    EXPECT_TRUE(planworks::CheckIslandD(values, Arc(P(-20, 30), 12), arc, centre, points, message));
    EXPECT_TRUE(message.IsEmpty());
    EXPECT_NE(Printed().find(L"\n提示：选中的道路中心线为多段线，不进行参数检查。"), std::wstring::npos);
}

} // namespace
