// The elements of a drawn section as tables: lines and polylines, the
// design lines with the element option and the dividers, repeated points,
// the slopes with their measuring modes and ratio labels, the ground line
// cut or extended, the thinned ground and the vertex elevations.
#include "drawtest.h"

#include "drafting/cadvar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using drawtest::kSurveyBase;

class ElementsTest : public drawtest::SectionDrawTest {};

TEST_F(ElementsTest, LineOfPointsWithinThePointToleranceMakesNothingAndKeepsTheId) {
    auto draw = Road({});
    AcDbObjectId id;
    id.setFromOldId(7);
    const AcDbObjectId before = id;
    draw->DrawLine(kSurveyBase, AcGePoint2d(kSurveyBase.x + 1e-12, kSurveyBase.y), hdmlayer::kStructure, id);
    EXPECT_EQ(id, before);
    EXPECT_TRUE(All().empty());
    draw->DrawLine(kSurveyBase, AcGePoint2d(kSurveyBase.x + 1, kSurveyBase.y), hdmlayer::kStructure, id);
    EXPECT_NE(id, before);
    EXPECT_EQ(On(hdmlayer::kStructure).size(), 1u);
    // A polyline needs two points.
    AcDbObjectId none;
    AcArray<AcGePoint2d> one;
    one.append(kSurveyBase);
    draw->DrawPolyline(none, one, hdmlayer::kSlope, 256);
    EXPECT_TRUE(none.isNull());
}

TEST_F(ElementsTest, RepeatedPointsRemovedAlsoWhenNotAdjacent) {
    AcArray<AcGePoint2d> points;
    for (double x : {0.0, 1.0, 0.0, 2.0, 1.0, 1.0})
        points.append(AcGePoint2d(kSurveyBase.x + x, kSurveyBase.y));
    CHdmDraw::RemoveDuplicatePoints(points);
    ASSERT_EQ(points.length(), 3);
    EXPECT_EQ(points[0].x - kSurveyBase.x, 0);
    EXPECT_EQ(points[1].x - kSurveyBase.x, 1);
    EXPECT_EQ(points[2].x - kSurveyBase.x, 2);
}

TEST_F(ElementsTest, ElementOptionHidesFormationEdgeAndDividersButKeepsTheSurface) {
    HDM::CSesData section = drawtest::LaneSection(20);
    HDM::CBlkData walk;
    walk.m_nType = HDM::kSidewalk;
    walk.m_dWidth = 3;
    walk.m_dThick = 0.3;
    section.m_LeftBlkArr.Add(walk);
    section.m_RightBlkArr.Add(walk);
    struct Row {
        bool option;
        size_t formation, structure;
    };
    for (const Row& row : {Row{false, 2, 5}, Row{true, 0, 0}}) {
        EraseAll();
        auto draw = Road({});
        draw->elementOption = row.option;
        AcDbObjectId left, right;
        draw->DrawDesignLines(section, kSurveyBase, 0, 100, left, right);
        EXPECT_EQ(On(hdmlayer::kSurface).size(), 2u) << row.option;
        EXPECT_EQ(On(hdmlayer::kFormation).size(), row.formation) << row.option;
        EXPECT_EQ(left.isNull(), row.option);
        EXPECT_EQ(right.isNull(), row.option);
        // Two edge lines, the dividers at the two board joints and the one at
        // the centre (the right pass's).
        EXPECT_EQ(On(hdmlayer::kStructure).size(), row.structure) << row.option;
    }
}

TEST_F(ElementsTest, DividerSkippedWhereTheFormationPartnerIsOffByMoreThanACentimetre) {
    // A right side of two boards: the first surface point's partner is
    // moved off by the row's offset; the joint's divider always stands.
    struct Row {
        double offset;
        size_t dividers;
    };
    for (const Row& row : {Row{0.005, 2}, Row{0.02, 1}}) {
        EraseAll();
        auto draw = Road({});
        AcArray<AcGePoint2d> surface, formation;
        for (double x : {0.0, 5.0, 10.0}) {
            surface.append(AcGePoint2d(kSurveyBase.x + x, kSurveyBase.y));
            formation.append(AcGePoint2d(kSurveyBase.x + x + (x == 0 ? row.offset : 0), kSurveyBase.y - 0.5));
        }
        draw->DrawStructureDividers(surface, formation, false);
        const std::vector<AcDbObjectId> dividers = On(hdmlayer::kStructure);
        ASSERT_EQ(dividers.size(), row.dividers) << row.offset;
        AcDbLine* joint = nullptr;
        ASSERT_EQ(acdbOpenObject(joint, dividers.back(), AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(joint->startPoint().x, kSurveyBase.x + 5, drawtest::kDrawTol) << row.offset;
        EXPECT_NEAR(joint->endPoint().y, kSurveyBase.y - 0.5, drawtest::kDrawTol) << row.offset;
        joint->close();
    }
}

TEST_F(ElementsTest, ExtensionLineOnlyForALaneBehindAGreenBelt) {
    HDM::CSesData section = drawtest::LaneSection(20);
    HDM::CBlkData belt;
    belt.m_nType = HDM::kGreenBelt;
    belt.m_dWidth = 2;
    belt.m_dCrossSlope = 2;
    HDM::CBlkData lane = section.m_LeftBlkArr[0];
    lane.m_dCrossSlope = -2;
    section.m_LeftBlkArr.RemoveAll();
    section.m_LeftBlkArr.Add(belt);
    section.m_LeftBlkArr.Add(lane);
    auto draw = Road({});
    AcDbObjectId left, right;
    draw->DrawDesignLines(section, kSurveyBase, 0, 100, left, right);
    EXPECT_EQ(On(hdmlayer::kExtension).size(), 1u);
    // Not for a design line on the divider's edge.
    auto other = Road({});
    other->DrawDesignLines(section, kSurveyBase, 2, 100, left, right);
    EXPECT_EQ(On(hdmlayer::kExtension).size(), 1u);
}

TEST_F(ElementsTest, SlopesOfBothSidesFromTheEdgeWithTheirRatioLabel) {
    Settings(L"[横断面绘制参数]\r\n标边坡坡度=1\r\n");
    auto draw = Road({});
    AcGePoint3d leftEnd, rightEnd, first;
    AcDbObjectId left, right;
    draw->DrawSlopes(drawtest::LaneSection(20), drawtest::FillResult(20), kSurveyBase.x, kSurveyBase.y, 100,
                     leftEnd, rightEnd, left, right, 0, first);
    ASSERT_FALSE(left.isNull());
    ASSERT_FALSE(right.isNull());
    // 1:500 across and 1:100 up at 1:1000: factors 2 and 10.
    const std::vector<AcGePoint2d> pts = Vertices(left);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].x, kSurveyBase.x - 20, drawtest::kDrawTol);
    EXPECT_NEAR(pts[1].x, kSurveyBase.x - 35, drawtest::kDrawTol);
    EXPECT_NEAR(pts[1].y, kSurveyBase.y - 50, drawtest::kDrawTol);
    EXPECT_NEAR(rightEnd.x, kSurveyBase.x + 35, drawtest::kDrawTol);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"1:1.5", L"1:1.5"}));
}

TEST_F(ElementsTest, LabelStyle1MarksTheSlopesOuterEndOnceWhereItIsTheLowestPoint) {
    Settings(L"[横断面标注设置]\r\n断面标注样式=1\r\n");
    auto draw = Road({});
    AcGePoint3d leftEnd, rightEnd, first;
    AcDbObjectId left, right;
    HDM::CHdrData result = drawtest::FillResult(20);
    // The right slope climbs back 1 m after its fall: its lowest point is
    // not its end.
    result.m_rightUnits[0].m_outline.Add(HDM::CDist_High(2, 1));
    draw->DrawSlopes(drawtest::LaneSection(20), result, kSurveyBase.x, kSurveyBase.y, 100, leftEnd, rightEnd,
                     left, right, 0, first);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"高程：95.000", L"距离：17.500", L"高程：96.000",
                                                  L"距离：19.500", L"高程：95.000", L"距离：17.500"}));
}

TEST_F(ElementsTest, MeasuringModesCreateNothingAndGiveTheEndsAndTheSidesFirstPoint) {
    auto draw = Road({});
    for (int mode : {-1, 1}) {
        AcGePoint3d leftEnd, rightEnd, first;
        AcDbObjectId left, right;
        draw->DrawSlopes(drawtest::LaneSection(20), drawtest::FillResult(20), kSurveyBase.x, kSurveyBase.y,
                         100, leftEnd, rightEnd, left, right, mode, first);
        EXPECT_TRUE(All().empty()) << mode;
        EXPECT_TRUE(left.isNull() && right.isNull());
        EXPECT_NEAR(leftEnd.x, kSurveyBase.x - 35, drawtest::kDrawTol);
        EXPECT_NEAR(rightEnd.x, kSurveyBase.x + 35, drawtest::kDrawTol);
        EXPECT_NEAR(first.x, kSurveyBase.x + mode * 20, drawtest::kDrawTol) << mode;
    }
    // No left board: no slope on either side.
    HDM::CSesData rightOnly = drawtest::LaneSection(20);
    rightOnly.m_LeftBlkArr.RemoveAll();
    AcGePoint3d leftEnd, rightEnd, first;
    AcDbObjectId left, right;
    draw->DrawSlopes(rightOnly, drawtest::FillResult(20), kSurveyBase.x, kSurveyBase.y, 100, leftEnd,
                     rightEnd, left, right, 0, first);
    EXPECT_TRUE(All().empty());
}

TEST_F(ElementsTest, RatioLabelsByComponentKind) {
    struct Row {
        HDM::CSlpData::ComType kind;
        double value; // the stored grade of the kind
        double fall;  // drawing units from the first to the second point
        const wchar_t* label;
        double y = kSurveyBase.y; // of the second point
    };
    const Row rows[] = {
        {HDM::CSlpData::kShoulder, 2, 1, L"2%"},
        {HDM::CSlpData::kBerm, 1.5, 1, L"1.5%"},
        {HDM::CSlpData::kFixedHeight, 1.5, 10, L"1:1.5"},
        {HDM::CSlpData::kFixedHeight, 0, 10, nullptr}, // a stored ratio 0
        {HDM::CSlpData::kFree, 1.75, 10, L"1:1.75"},
        // Falls exactly the level tolerance (from 0, so that the fall is exact).
        {HDM::CSlpData::kFree, 1.75, 0.0001, nullptr, 0},
        // Computed: 20 m across, 1 m down at the factors 2 and 10.
        {HDM::CSlpData::kFixedWidth, 0, 10, L"1:20"},
        {HDM::CSlpData::kRectDitch, 1, 10, nullptr},
    };
    for (const Row& row : rows) {
        EraseAll();
        auto draw = Road({});
        CHdmDraw::SlopeComponent component;
        component.slope.m_nComType = row.kind;
        component.slope.m_dValue2 = row.value;
        component.slope.m_dValue15 = row.value;
        component.slope.m_dValue12 = row.value;
        component.slope.m_dValue16 = row.value;
        component.points.append(AcGePoint2d(kSurveyBase.x, row.y + row.fall));
        component.points.append(AcGePoint2d(kSurveyBase.x + 40, row.y));
        CHdmDraw::SlopeComponentArray components;
        components.Add(component);
        draw->DrawSlopeRatioLabels(components, false);
        const std::vector<std::wstring> texts = Texts();
        if (row.label == nullptr)
            EXPECT_TRUE(texts.empty()) << row.kind << " " << row.fall;
        else
            EXPECT_EQ(texts, std::vector<std::wstring>{row.label}) << row.kind;
    }
}

TEST_F(ElementsTest, RatioAndPercentTextsLoseTrailingZeros) {
    EXPECT_EQ(CHdmDraw::RatioText(1.5), L"1:1.5");
    EXPECT_EQ(CHdmDraw::RatioText(2), L"1:2");
    EXPECT_EQ(CHdmDraw::PercentText(2), L"2%");
    EXPECT_EQ(CHdmDraw::PercentText(0), L"0%");
}

TEST_F(ElementsTest, GroundLineCutAtTheSlopeEndsOrExtendedByVariant) {
    struct Row {
        const wchar_t* ini;
        int variant;
        double leftEndX;     // drawing units left of the centre
        double lastX, lastY; // of the drawn left ground, relative to the base
        int colour;
    };
    const Row rows[] = {
        // Untrimmed: a slope end beyond the ground extends it, level for the
        // surveyed ground, to the slope end for the thinned one.
        {L"", 0, 80, -80, -50, 256},
        {L"", 1, 80, -80, -40, 9},
        // Trimmed at the slope end 35 out (17.5 m).
        {L"[横断面绘制参数]\r\n截自然地面线到坡脚=1\r\n", 0, 35, -35, -50, 256},
    };
    for (const Row& row : rows) {
        EraseAll();
        Settings(row.ini);
        auto draw = Road({});
        const AcGePoint3d leftEnd(kSurveyBase.x - row.leftEndX, kSurveyBase.y - 40, 0);
        const AcGePoint3d rightEnd(kSurveyBase.x + 35, kSurveyBase.y - 50, 0);
        AcDbObjectId left, right;
        draw->DrawGroundLine(drawtest::LevelGround(20, 95), kSurveyBase, 100, leftEnd, rightEnd, row.variant,
                             left, right, row.variant == 1);
        ASSERT_FALSE(left.isNull()) << row.variant;
        const std::vector<AcGePoint2d> pts = Vertices(left);
        EXPECT_NEAR(pts.back().x - kSurveyBase.x, row.lastX, drawtest::kDrawTol)
            << row.variant << row.leftEndX;
        EXPECT_NEAR(pts.back().y - kSurveyBase.y, row.lastY, drawtest::kDrawTol)
            << row.variant << row.leftEndX;
        EXPECT_EQ(Colour(left), row.colour);
        EXPECT_EQ(On(hdmlayer::kGround).size(), 2u);
    }
}

TEST_F(ElementsTest, VertexElevationsTwoForATwoElevationPointOnTheCentreLayerWithCLayerKept) {
    Settings(L"[横断面绘制参数]\r\n标注地面线所有变坡点高=1\r\n");
    KV::SetCADVar(L"CLAYER", hdmlayer::kSlope);
    auto draw = Road({});
    Bghn::CBghData ground(20);
    ground.m_dMidElev1 = 95;
    ground.m_bHasMidElev = true;
    ground.m_LeftArr.Add(Bghn::CDhhData(-10, 95.5, 94.25));
    ground.m_LeftArr.Add(Bghn::CDhhData(-30, 94));
    ground.m_RightArr.Add(Bghn::CDhhData(30, 95));
    AcDbObjectId left, right;
    const AcGePoint3d end(kSurveyBase.x, kSurveyBase.y, 0);
    draw->DrawGroundLine(ground, kSurveyBase, 100, end, end, 0, left, right, false);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"95.5", L"94.25", L"94", L"95"}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db(), hdmlayer::kCentre).size(), 4u);
    CString layer;
    KV::GetCADVar(L"CLAYER", layer);
    EXPECT_EQ(layer, hdmlayer::kSlope);

    // The thinned ground never gets texts.
    auto thinned = Road({});
    thinned->DrawGroundLine(ground, kSurveyBase, 100, end, end, 1, left, right, false);
    EXPECT_EQ(Texts().size(), 4u);
}

} // namespace
