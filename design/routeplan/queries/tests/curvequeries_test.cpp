// The curve queries for LISP: a curve's parameters, its intersection points
// and the feature stakes of a staked road.
#include "querytest.h"

#include "routeplan/tables/curvecalc.h"

#include "roadcore/curves/curveformulas.h"

#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace querytest;

using ge::kPi;

// A curve at the IP (500, 0) between the start (0, 0) and the end (1000, endY).
std::wstring CurveRow(const wchar_t* parameters) {
    return L"1 " + YX(500, 0) + L" " + parameters;
}

class CurveQueries : public QueryTest {};

TEST_F(CurveQueries, ParametersOfABasicCurve) {
    const struct {
        const char* what;
        const wchar_t* parameters;
        double endY;
        bool spirals;
    } rows[] = {
        {"plain arc, right turn", L"100000000 0 300 0 100000000", -400, false},
        {"plain arc, left turn", L"100000000 0 300 0 100000000", 400, false},
        {"spirals, right turn", L"100000000 150 300 150 100000000", -400, true},
    };
    for (const auto& row : rows) {
        Curves road = Road({CurveRow(row.parameters)}, 1000, row.endY);
        ASSERT_EQ(road.GetSize(), 3) << row.what;
        Draw(road);
        const HhQx::CQxData& curve = road[1];
        const INT_PTR arcAt = row.spirals ? 1 : 0;
        SetEntity(curve.m_qxdyArr[arcAt].entId);
        const Value v = Call(L"(getqxcs e)");
        ASSERT_EQ(v.items.size(), 10u) << row.what;
        // One IP, the deflection signed by the turn.
        ASSERT_EQ(v[0].items.size(), 1u);
        EXPECT_NEAR(v[0][0].point.x, kEast + 500, 1e-6) << row.what;
        EXPECT_NEAR(v[0][0].point.y, kNorth, 1e-6) << row.what;
        const double alpha = std::atan2(400, 500);
        EXPECT_NEAR(v[1][0].number, row.endY > 0 ? alpha : -alpha, 1e-9) << row.what;
        // The picked arc's ends along the chain.
        EXPECT_LT(v[3][0].point.distanceTo(curve.m_qxdyArr[arcAt].spt), 1e-6) << row.what;
        EXPECT_LT(v[3][1].point.distanceTo(curve.m_qxdyArr[arcAt].ept), 1e-6) << row.what;
        EXPECT_EQ(v[4].number, 1);
        // ((T1 T2) (R Ly 0.0)), spirals or nil, items 9 and 10 nil.
        const double Ls = row.spirals ? 150.0 * 150 / 300 : 0;
        EXPECT_NEAR(v[6][0][0].number, CalUnsymHhqxT(300, Ls, Ls, alpha), 1e-6) << row.what;
        EXPECT_NEAR(v[6][1][0].number, 300, 1e-9) << row.what;
        EXPECT_NEAR(v[6][1][1].number, curve.m_qxdyArr[arcAt].L, 1e-6) << row.what;
        EXPECT_EQ(v[6][1][2].number, 0) << row.what;
        EXPECT_EQ(v[5].IsNil(), !row.spirals) << row.what;
        EXPECT_EQ(v[7].IsNil(), !row.spirals) << row.what;
        if (row.spirals) {
            EXPECT_NEAR(v[5][0].number, 150, 1e-6);
            EXPECT_NEAR(v[5][1].number, Ls, 1e-6);
        }
        EXPECT_TRUE(v[8].IsNil()) << row.what;
        EXPECT_TRUE(v[9].IsNil()) << row.what;
        // Clean up for the next row.
        for (INT_PTR i = 0; i < road.GetSize(); ++i)
            for (INT_PTR j = 0; j < road[i].m_qxdyArr.GetSize(); ++j) {
                AcDbObjectPointer<AcDbEntity> element(road[i].m_qxdyArr[j].entId, AcDb::kForWrite);
                if (element.openStatus() == Acad::eOk) element->erase();
            }
    }
}

TEST_F(CurveQueries, ConvexCurveWithInfiniteEndsHasFiniteTangents) {
    // Two spirals meeting at R 300 turn through 90°.
    CString convex;
    convex.Format(L"2 %s 100000000 %.6f 300 %.6f 100000000", YX(500, 0).c_str(), 300 * std::sqrt(kPi / 4),
                  300 * std::sqrt(kPi / 4));
    Curves road = Road({convex.GetString()}, 500, 500);
    ASSERT_EQ(road.GetSize(), 3);
    ASSERT_EQ(road[1].nQxType, 2);
    Draw(road);
    SetEntity(road[1].m_qxdyArr[0].entId);
    const Value v = Call(L"(getqxcs e)");
    ASSERT_EQ(v.items.size(), 10u);
    EXPECT_EQ(v[4].number, 2);
    const double T1 = v[6][0][0].number, T2 = v[6][0][1].number;
    EXPECT_TRUE(std::isfinite(T1) && std::isfinite(T2));
    // Symmetric: the spirals meet on the bisector, which leaves the IP at
    // 45° to the tangents, so T = x + y of a spiral's end in its own frame.
    double x = 0, y = 0;
    HhqxGlobe::CalHhqxPt(300 * kPi / 4, 300 * kPi / 4, 300, 20, x, y);
    EXPECT_NEAR(T1, x + y, 1e-6);
    EXPECT_NEAR(T2, x + y, 1e-6);
    EXPECT_NEAR(v[6][1][0].number, 300, 1e-6);
}

TEST_F(CurveQueries, CompoundCurveWithTwoIntersectionPoints) {
    // Left turns of 30° at (400, 0) and about 21.9° at (573.2, 100); arcs
    // 400 and 500 with end spirals of parameter 150 and no middle spiral.
    Curves road = Road(
        {L"3 " + YX(400, 0) + L" " + YX(573.2, 100) + L" 100000000 150 400 0 500 150 100000000"}, 1200, 900);
    ASSERT_EQ(road.GetSize(), 3);
    ASSERT_EQ(road[1].nQxType, 3);
    Draw(road);
    INT_PTR firstArc = -1;
    for (INT_PTR i = 0; i < road[1].m_qxdyArr.GetSize() && firstArc < 0; ++i)
        if (road[1].m_qxdyArr[i].nType == 1) firstArc = i;
    ASSERT_GE(firstArc, 0);
    SetEntity(road[1].m_qxdyArr[firstArc].entId);
    const Value v = Call(L"(getqxcs e)");
    ASSERT_EQ(v.items.size(), 10u);
    ASSERT_EQ(v[0].items.size(), 2u);
    EXPECT_LT(v[0][0].point.distanceTo(At(400, 0)), 1e-3);
    EXPECT_LT(v[0][1].point.distanceTo(At(573.2, 100)), 1e-3);
    ASSERT_EQ(v[1].items.size(), 2u);
    const double a1 = std::atan2(100, 173.2);
    EXPECT_NEAR(v[1][0].number, a1, 1e-4);
    EXPECT_NEAR(v[1][1].number, std::atan2(800, 626.8) - a1, 1e-4);
    EXPECT_EQ(v[4].number, 3);
    // First spiral, the first arc's tangents and (R Ly E), no middle
    // spiral, the second arc, the last spiral.
    EXPECT_NEAR(v[5][0].number, 150, 1e-6);
    EXPECT_NEAR(v[6][1][0].number, 400, 1e-6);
    EXPECT_NEAR(v[6][0][0].number, CalUnsymHhqxT(400, 150.0 * 150 / 400, 150.0 * 150 / 400, a1), 1e-4);
    EXPECT_TRUE(v[7].IsNil());
    EXPECT_NEAR(v[8][1][0].number, 500, 1e-6);
    EXPECT_NEAR(v[9][0].number, 150, 1e-6);

    // Its intersection points as survey texts, the lower stake first.
    const Value ips = Call(L"(routeplan_getqxjd e)");
    ASSERT_EQ(ips.items.size(), 2u);
    ASSERT_EQ(ips[0].items.size(), 2u);
    CString x1, y2;
    x1.Format(L"%.3f", kNorth);
    y2.Format(L"%.3f", kEast + 573.2);
    EXPECT_EQ(ips[0][0].text, x1.GetString());
    EXPECT_EQ(ips[1][1].text, y2.GetString());
}

TEST_F(CurveQueries, ArgumentsAndEntitiesThatAreNoCurve) {
    Curves road = Road({CurveRow(L"100000000 0 300 0 100000000")}, 1000, -400);
    Draw(road);
    SetEntity(road[1].m_qxdyArr[0].entId, L"e");
    SetEntity(road[0].m_qxdyArr[0].entId, L"s");
    AcDbObjectId loose;
    ASSERT_TRUE(KV::CreateLine(At(0, 100), At(50, 100), loose));
    SetEntity(loose, L"loose");
    const struct {
        const wchar_t* call;
        const wchar_t* message; // on the command line; null: none
    } rows[] = {
        {L"(getqxcs)", L"无参数，函数调用的正确格式为：getqxcs(ent)"},
        {L"(getqxcs e e)", L"参数错误，函数调用的正确格式为：getqxcs(ent)"},
        {L"(getqxcs 1)", L"参数错误，函数调用的正确格式为：getqxcs(ent)"},
        {L"(getqxcs s)", nullptr}, // a straight: no curve of kinds 1 to 5
        {L"(getqxcs loose)", nullptr},
        {L"(routeplan_getqxjd)", L"无参数，函数调用的正确格式为：routeplan_GetQxJd(ent)"},
        {L"(routeplan_getqxjd \"x\")", L"参数错误，函数调用的正确格式为：routeplan_GetQxJd(ent)"},
        {L"(routeplan_getqxjd loose)", nullptr},
    };
    for (const auto& row : rows) {
        suitetest::CommandLineText();
        EXPECT_TRUE(Call(row.call).IsNil()) << (&row - rows);
        const std::wstring shown = suitetest::CommandLineText();
        if (row.message != nullptr) {
            EXPECT_NE(shown.find(row.message), std::wstring::npos) << shown.size();
        }
    }
}

TEST_F(CurveQueries, IntersectionPointTexts) {
    Curves road = Road({CurveRow(L"100000000 150 300 150 100000000")}, 1000, -400);
    Draw(road);
    SetEntity(road[1].m_qxdyArr[2].entId);
    // Survey X is the drawing's y, Y its x; three decimals.
    CString x, y;
    x.Format(L"%.3f", kNorth);
    y.Format(L"%.3f", kEast + 500);
    Value v = Call(L"(routeplan_getqxjd e)");
    ASSERT_EQ(v.items.size(), 2u);
    ASSERT_EQ(v[0].items.size(), 1u);
    EXPECT_EQ(v[0][0].text, x.GetString());
    EXPECT_EQ(v[1][0].text, y.GetString());

    // A lone arc: where its end tangents meet.
    const double centre[2] = {kEast + 2000, kNorth};
    AcDbArc* arc = new AcDbArc(AcGePoint3d(centre[0], centre[1], 0), 100, 0, kPi / 2);
    AcDbObjectId arcId;
    ASSERT_EQ(KV::Append(arc, arcId), Acad::eOk);
    arc->close();
    SetEntity(arcId);
    v = Call(L"(routeplan_getqxjd e)");
    ASSERT_EQ(v.items.size(), 2u);
    x.Format(L"%.3f", kNorth + 100);
    y.Format(L"%.3f", kEast + 2100);
    EXPECT_EQ(v[0][0].text, x.GetString());
    EXPECT_EQ(v[1][0].text, y.GetString());
    // A half circle: parallel end tangents, no point.
    AcDbArc* half = new AcDbArc(AcGePoint3d(centre[0], centre[1] + 500, 0), 100, 0, kPi);
    AcDbObjectId halfId;
    ASSERT_EQ(KV::Append(half, halfId), Acad::eOk);
    half->close();
    SetEntity(halfId);
    EXPECT_TRUE(Call(L"(routeplan_getqxjd e)").IsNil());
}

TEST_F(CurveQueries, FeatureStakesOfARoad) {
    Curves road = Road({CurveRow(L"100000000 150 300 150 100000000")}, 1000, -400);
    Draw(road);
    const HhQx::CQxData& c = road[1];
    const double s0 = c.dStartStk, l1 = c.m_qxdyArr[0].L, l2 = c.m_qxdyArr[1].L, l3 = c.m_qxdyArr[2].L;
    const double expected[] = {s0, s0 + l1, s0 + l1 + l2 / 2, s0 + l1 + l2, s0 + l1 + l2 + l3};
    const struct {
        const wchar_t* call;
        bool found;
    } rows[] = {
        {L"(get_pqxtzd \"K\")", true},
        {L"(get_pqxtzd 1 \"K\")", true}, // arguments before the code are skipped
        {L"(get_pqxtzd \"*\")", false},  // the code is no pattern
        {L"(get_pqxtzd \"K2\")", false},
        {L"(get_pqxtzd)", false},
    };
    for (const auto& row : rows) {
        const Value v = Call(row.call);
        if (!row.found) {
            EXPECT_TRUE(v.IsNil());
            continue;
        }
        ASSERT_EQ(v.items.size(), 5u);
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(v[i].number, expected[i], 1e-6) << i;
    }
}

} // namespace
