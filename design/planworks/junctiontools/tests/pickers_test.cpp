// The junction designs' pickers and the nested-pick transformation.
#include "plantest.h"

#include "planworks/junctiontools/pickers.h"
#include "planworks/junctiontools/toolbox.h"

#include "modulekit/rbchain.h"

#include "db/dbents.h"

#include <numbers>

namespace {

using plantest::At;
using plantest::P;
constexpr double kPickerTestPi = std::numbers::pi;

class JunctionPickerTest : public plantest::PlanTest {
protected:
    // A light polyline (0,0) → (20,0), then a half circle to (20,20), then
    // a straight segment to (0,20).
    AcDbObjectId Polyline() {
        auto* polyline = new AcDbPolyline();
        polyline->addVertexAt(0, to2d(P(0, 0)), 0);
        polyline->addVertexAt(1, to2d(P(20, 0)), 1);
        polyline->addVertexAt(2, to2d(P(20, 20)), 0);
        polyline->addVertexAt(3, to2d(P(0, 20)), 0);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(polyline, true, id), Acad::eOk);
        return id;
    }
    static AcGePoint2d to2d(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }
    static AcGePoint3d PointAt(resbuf* chain, short index) {
        const resbuf* rb = planworks::GetRbAt(chain, index);
        return rb != nullptr ? AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2])
                             : AcGePoint3d::kOrigin;
    }
};

TEST_F(JunctionPickerTest, AnArcSegmentIsRefusedUntilAStraightOneIsPicked) {
    Polyline();
    const AcDbObjectId slanted = Line(P(100, 0), P(100 + 10 * std::cos(2 * kPickerTestPi / 3), 10 * std::sin(2 * kPickerTestPi / 3)));
    Printed();
    Script(At(30, 10) + L"\n" + At(100 + 5 * std::cos(2 * kPickerTestPi / 3), 5 * std::sin(2 * kPickerTestPi / 3)) + L"\n");
    modulekit::RbChain chain(planworks::SelectLineSegment(L"\n选择直线:", nullptr, false, false));
    ASSERT_TRUE(chain);
    EXPECT_NE(Printed().find(L"\n选择直线段!"), std::wstring::npos);
    EXPECT_TRUE(PointAt(chain.get(), 0).isEqualTo(P(100, 0)));
    EXPECT_NEAR(planworks::GetRbAt(chain.get(), 3)->resval.rreal, 2 * kPickerTestPi / 3, 1e-9);
    EXPECT_NEAR(planworks::GetRbAt(chain.get(), 4)->resval.rreal, kPickerTestPi / 6, 1e-9);
    EXPECT_NEAR(planworks::GetRbAt(chain.get(), 5)->resval.rreal, 5 * kPickerTestPi / 3, 1e-9);
    AcDbObjectId picked;
    ASSERT_EQ(acdbGetObjectId(picked, planworks::GetRbAt(chain.get(), 6)->resval.rlname), Acad::eOk);
    EXPECT_EQ(picked, slanted);
    EXPECT_EQ(planworks::GetRbAt(chain.get(), 7), nullptr);
}

TEST_F(JunctionPickerTest, AStraightPolylineSegmentAndAKeyword) {
    Polyline();
    Script(At(10, 20) + L"\nA\n");
    modulekit::RbChain chain(planworks::SelectLineSegment(L"\n选择直线:", L"A", false, false));
    ASSERT_TRUE(chain);
    EXPECT_TRUE(PointAt(chain.get(), 0).isEqualTo(P(20, 20)));
    EXPECT_TRUE(PointAt(chain.get(), 1).isEqualTo(P(0, 20)));
    EXPECT_NEAR(planworks::GetRbAt(chain.get(), 3)->resval.rreal, 0, 1e-12) << "the smaller of both senses";
    modulekit::RbChain keyword(planworks::SelectLineSegment(L"\n选择直线:", L"A", false, false));
    ASSERT_TRUE(keyword);
    EXPECT_EQ(keyword->restype, RTSTR);
    EXPECT_EQ(std::wstring(keyword->resval.rstring), L"A");
    EXPECT_EQ(keyword->rbnext, nullptr);
}

TEST_F(JunctionPickerTest, EscIsAskedAgainButTheEndOfTheInputEndsThePick) {
    m_expectDry = true;
    Line(P(0, 0), P(10, 0));
    Printed();
    // A miss and an Esc are asked again; when the answers run out the pick
    // ends instead of asking for ever.
    Script(At(50, 50) + L"\n<esc>\n");
    EXPECT_EQ(planworks::SelectLineSegment(L"\n选择直线:", nullptr, false, false), nullptr);
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n没选中实体!重选!"), std::wstring::npos);
    std::size_t asked = 0;
    for (std::size_t at = printed.find(L"选择直线:"); at != std::wstring::npos; at = printed.find(L"选择直线:", at + 1))
        ++asked;
    EXPECT_EQ(asked, 3u) << "the miss, the Esc and the dry prompt";
}

TEST_F(JunctionPickerTest, PolylineSegmentsAtAPoint) {
    const AcDbObjectId id = Polyline();
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    modulekit::RbChain straight(planworks::GetPolylineSegmentAtPoint(name, P(10, 0.5), nullptr));
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->restype, RTNIL);
    EXPECT_TRUE(PointAt(straight.get(), 1).isEqualTo(P(0, 0)));
    EXPECT_TRUE(PointAt(straight.get(), 2).isEqualTo(P(20, 0)));
    EXPECT_EQ(planworks::GetRbAt(straight.get(), 3)->resval.rreal, 0);
    modulekit::RbChain arc(planworks::GetPolylineSegmentAtPoint(name, P(31, 10), nullptr));
    ASSERT_TRUE(arc);
    EXPECT_TRUE(PointAt(arc.get(), 0).isEqualTo(P(20, 10)));
    EXPECT_EQ(planworks::GetRbAt(arc.get(), 3)->resval.rreal, 1);
    EXPECT_EQ(planworks::GetRbAt(arc.get(), 5), nullptr) << "past the end";
    ads_name lineName;
    ASSERT_EQ(acdbGetAdsName(lineName, Line(P(0, 50), P(10, 50))), Acad::eOk);
    EXPECT_EQ(planworks::GetPolylineSegmentAtPoint(lineName, P(5, 50), nullptr), nullptr);
}

TEST_F(JunctionPickerTest, NestedPickMatricesRoundTrip) {
    // A quarter turn and a move to the survey point.
    ads_matrix xform = {{0, -1, 0, plantest::kE}, {1, 0, 0, plantest::kN}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    const AcGePoint3d local(3, 4, 0);
    EXPECT_TRUE(planworks::TransformPointByXform(local, xform, true).isEqualTo(P(-4, 3)));
    EXPECT_TRUE(planworks::TransformPointByXform(local, xform, false).isEqualTo(AcGePoint3d(-4, 3, 0)));
    EXPECT_TRUE(planworks::TransformPointByXform(local, nullptr, true).isEqualTo(local));
    EXPECT_TRUE(planworks::InverseTransformPointByXform(P(-4, 3), xform).isEqualTo(local));
    AcGeMatrix3d matrix;
    planworks::ConvertXformMatrix(xform, matrix);
    ads_matrix back;
    planworks::ConvertXformMatrix(matrix, back);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(back[row][column], xform[row][column]) << row << " " << column;
}

// A polyline picked inside a block reference of a zero x scale: the
// nested-pick matrix has no inverse, so no point of the polyline is the one
// picked and no segment is answered (the picker says so and asks again); a
// world point maps to no point of the entity and comes back as given.
TEST_F(JunctionPickerTest, AFlattenedNestedPickGivesNoSegment) {
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, Polyline()), Acad::eOk);
    // The reference's x scale 0: every x of the block shows at its insertion
    // point's.
    ads_matrix flat = {{0, 0, 0, plantest::kE + 10}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    EXPECT_EQ(planworks::GetPolylineSegmentAtPoint(name, P(10, 0), flat), nullptr);
    EXPECT_TRUE(planworks::InverseTransformPointByXform(P(12, 3), flat).isEqualTo(P(12, 3)));
    // The same polyline through an invertible matrix answers its segment.
    ads_matrix same = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    modulekit::RbChain straight(planworks::GetPolylineSegmentAtPoint(name, P(10, 0), same));
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->restype, RTNIL);
}

TEST_F(JunctionPickerTest, EnterWithoutAMainRoadAsksForAPickWithoutEnter) {
    m_expectDry = true;
    const AcDbObjectId piece = Line(P(0, 0), P(100, 0), L"Axis");
    Printed();
    Script(L"\n" + At(50, 0) + L"\n");
    AcDbObjectIdArray ids;
    ASSERT_TRUE(planworks::SelectRoadAxis(ids, false));
    EXPECT_NE(Printed().find(L"\n当前并未定义主道路,请重新选择."), std::wstring::npos);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], piece);

    // A piece without stakes where stakes are needed, then the staked road.
    const AcDbObjectId staked = StakedAxis(P(0, 100), P(100, 100), 0, 100);
    Script(At(50, 0) + L"\n" + At(50, 100) + L"\n");
    ids.setLogicalLength(0);
    ASSERT_TRUE(planworks::SelectRoadAxis(ids, true));
    EXPECT_NE(Printed().find(L"\n所选道路并未定义桩号,请重新选择."), std::wstring::npos);
    ASSERT_EQ(ids.length(), 1);
    EXPECT_EQ(ids[0], staked);
}

} // namespace
