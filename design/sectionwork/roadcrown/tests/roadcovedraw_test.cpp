// The crown shapes' heights and crown heights at B 30 and i 2, the factors
// from the drawing scale, the curve's vertices, and the detail drawn around
// the curve at survey coordinates: dimension texts by shape, the extra label
// of a half width that is no whole metre and DIMEXO kept.
#include "sectionwork/roadcrown/roadcovedraw.h"

#include "roadcore/frame/drawsettings.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "drafting/cadvar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr double kCoveX = 500000, kCoveY = 3000000;
// The shapes' heights are checked to the decimals the Parts' tables give.
constexpr double kCoveHeightTol = 5e-5;
// Drawing points at survey coordinates agree to this.
constexpr double kCoveDrawTol = 1e-6;
constexpr AcGeTol kCovePointTol{kCoveDrawTol, kCoveDrawTol};

class RoadCoveDrawTest : public suitetest::DrawingTest {
protected:
    static CRoadCoveDraw Shape(int coveType, double curveWidth = 5, double power = 1.5) {
        CRoadCoveDraw draw;
        draw.SetParam(coveType, 30, curveWidth, 2, power, 100, 10);
        return draw;
    }
    static CArray<PLPtData, PLPtData&> Segments(std::initializer_list<std::pair<double, double>> innermostFirst) {
        CArray<PLPtData, PLPtData&> segments;
        for (const auto& [width, slope] : innermostFirst) {
            PLPtData segment{width, slope};
            segments.Add(segment);
        }
        return segments;
    }
    // Draws the curve and its detail of the shape from the apex at survey
    // coordinates.
    static AcGePoint3dArray DrawCove(CRoadCoveDraw& draw) {
        const AcGePoint3d base(kCoveX, kCoveY, 0);
        const double s = draw.m_dRoadSlope / 100;
        const AcGePoint3d edge = base + AcGeVector3d(draw.m_dRoadWidth / 2, -s * draw.m_dRoadWidth / 2, 0);
        AcGePoint3dArray points;
        draw.CalcCurvePoints(edge, base, 0.5, draw.m_nCoveType, points, 0);
        draw.DrawCurve(points, 0.6);
        draw.DrawDetail(points);
        return points;
    }
    void ClearDrawing() {
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    std::vector<std::wstring> DimensionTexts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbDimension>(
            Db(), [&](const AcDbDimension& dim) { texts.push_back(dim.dimensionText().kwszPtr()); });
        return texts;
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
        return texts;
    }
    static bool Has(const std::vector<std::wstring>& texts, const wchar_t* text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(RoadCoveDrawTest, TheShapesGiveTheirHeightsAndCrownHeights) {
    CRoadCoveDraw nineNoSegments = Shape(CRoadCoveDraw::kPolyline);
    CRoadCoveDraw nine = Shape(CRoadCoveDraw::kPolyline);
    nine.SetPLPtData(Segments({{4, 1.5}, {3, 2.5}}));
    const struct {
        const char* name;
        CRoadCoveDraw draw;
        double x;
        double y;
        double crown;
    } rows[] = {
        {"straight", Shape(CRoadCoveDraw::kStraight), 5, -0.1, 0.3},
        {"parabola of 2", Shape(CRoadCoveDraw::kParabola2), 5, -0.0333, 0.3},
        {"parabola of 2 at the edge", Shape(CRoadCoveDraw::kParabola2), 15, -0.3, 0.3},
        {"parabola of 3", Shape(CRoadCoveDraw::kParabola3), 5, -0.0556, 0.3},
        {"arc at the centre", Shape(CRoadCoveDraw::kStraightArc), 0, -0.05, 0.3},
        {"arc at XT", Shape(CRoadCoveDraw::kStraightArc), 5, -0.1, 0.3},
        {"arc at the edge", Shape(CRoadCoveDraw::kStraightArc), 15, -0.3, 0.3},
        {"parabola of n", Shape(CRoadCoveDraw::kParabolaN), 1, -0.00516, 0.3},
        {"parabola of n at the edge", Shape(CRoadCoveDraw::kParabolaN), 15, -0.3, 0.3},
        {"straight after a parabola of n", Shape(CRoadCoveDraw::kStraightParabolaN), 5, -0.0577, 0.2577},
        {"no segments is straight", nineNoSegments, 5, -0.1, 0.3},
        // Inner part 8 m wide drops 0.3 - 0.06 - 0.075 = 0.165.
        {"inner part", nine, 4, -0.0825, 0.3},
        {"innermost segment", nine, 10, -(0.165 + 2 * 0.015), 0.3},
        {"outer segment at the edge", nine, 15, -0.3, 0.3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(row.draw.GetHeight(row.x), row.y, kCoveHeightTol);
        EXPECT_NEAR(row.draw.GetCrownHeight(), row.crown, kCoveHeightTol);
    }
}

TEST_F(RoadCoveDrawTest, SegmentsAsWideAsTheHalfRoadPutTheCentreLineBelowTheApex) {
    CRoadCoveDraw draw = Shape(CRoadCoveDraw::kPolyline);
    draw.SetPLPtData(Segments({{10, 1}, {5, 2}}));
    // The drop left for the centre line: 0.3 - 0.1 - 0.1.
    EXPECT_NEAR(draw.GetHeight(0), -0.1, kCoveHeightTol);
    EXPECT_NEAR(draw.GetHeight(5), -0.15, kCoveHeightTol);
    EXPECT_NEAR(draw.GetHeight(15), -0.3, kCoveHeightTol);
}

TEST_F(RoadCoveDrawTest, TheFactorsComeFromTheDrawingScaleOrFallBack) {
    const struct {
        const char* name;
        int drawingScale; // 0: none
        int horz, vert;
        int xFactor, yFactor;
    } rows[] = {
        {"no drawing scale", 0, 100, 10, 10, 100},
        {"1:1000 with 1:100 and 1:10", 1000, 100, 10, 10, 100},
        {"1:500 with 1:100 and 1:10", 500, 100, 10, 5, 50},
        {"a scale below the denominators", 50, 100, 100, 10, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.drawingScale > 0) {
            ASSERT_TRUE(DL::SetDrawingScale(row.drawingScale));
        }
        CRoadCoveDraw draw;
        draw.SetParam(CRoadCoveDraw::kStraight, 30, 5, 2, 1.5, row.horz, row.vert);
        EXPECT_EQ(draw.m_nXFactor, row.xFactor);
        EXPECT_EQ(draw.m_nYFactor, row.yFactor);
    }
}

TEST_F(RoadCoveDrawTest, TheSampledCurveHoldsItsStartOnceAndEndsAtTheApex) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    CRoadCoveDraw draw = Shape(CRoadCoveDraw::kParabola2);
    const AcGePoint3d base(kCoveX, kCoveY, 0);
    AcGePoint3dArray points;
    draw.CalcCurvePoints(base + AcGeVector3d(15, -0.3, 0), base, 0.5, CRoadCoveDraw::kParabola2, points, 0);
    ASSERT_EQ(points.length(), 31);
    EXPECT_TRUE(points[0].isEqualTo(base + AcGeVector3d(150, -30, 0), kCovePointTol));
    EXPECT_NEAR(points[1].x - base.x, 145, kCoveDrawTol);
    EXPECT_NEAR(points[29].x - base.x, 5, kCoveDrawTol);
    EXPECT_TRUE(points[30].isEqualTo(base, kCovePointTol));
}

TEST_F(RoadCoveDrawTest, TheCurvesVerticesRunFromTheEdgeToTheCentre) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    const AcGePoint3d base(kCoveX, kCoveY, 0);
    CRoadCoveDraw arc = Shape(CRoadCoveDraw::kStraightArc);
    CRoadCoveDraw nine = Shape(CRoadCoveDraw::kPolyline);
    nine.SetPLPtData(Segments({{4, 1.5}, {3, 2.5}}));
    const struct {
        const char* name;
        CRoadCoveDraw* draw;
        std::vector<std::pair<double, double>> first; // the first vertices, drawing units from the apex
        std::pair<double, double> last;
        int count;
    } rows[] = {
        // The straight part is one segment, then XT 5 m sampled in 10 steps.
        {"arc", &arc, {{150, -30}, {50, -10}}, {0, -5}, 12},
        // Edge, after 3 m at 2.5 %, after 4 m more at 1.5 %, the apex.
        {"segments", &nine, {{150, -30}, {120, -22.5}, {80, -16.5}}, {0, 0}, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AcGePoint3dArray points;
        const double s = row.draw->m_dRoadSlope / 100;
        row.draw->CalcCurvePoints(base + AcGeVector3d(15, -15 * s, 0), base, 0.5, row.draw->m_nCoveType, points, 0);
        ASSERT_EQ(points.length(), row.count);
        for (std::size_t k = 0; k < row.first.size(); ++k)
            EXPECT_TRUE(points[static_cast<int>(k)].isEqualTo(
                base + AcGeVector3d(row.first[k].first, row.first[k].second, 0), kCovePointTol))
                << k;
        EXPECT_TRUE(points[points.length() - 1].isEqualTo(base + AcGeVector3d(row.last.first, row.last.second, 0),
                                                          kCovePointTol));
    }
}

TEST_F(RoadCoveDrawTest, TheDetailDimensionsFollowTheShape) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    CRoadCoveDraw arc = Shape(CRoadCoveDraw::kStraightArc);
    CRoadCoveDraw arcToEdge = Shape(CRoadCoveDraw::kStraightArc, 15);
    CRoadCoveDraw straight = Shape(CRoadCoveDraw::kStraight);
    CRoadCoveDraw nine = Shape(CRoadCoveDraw::kPolyline);
    nine.SetPLPtData(Segments({{4, 1}, {3, 1}, {2, 1}}));
    const struct {
        const char* name;
        CRoadCoveDraw* draw;
        std::vector<std::wstring> dims;
    } rows[] = {
        {"arc", &arc, {L"E=0.050", L"XT=5.0", L" ", L"B/2=15.0m", L"h=0.250m"}},
        {"arc to the edge", &arcToEdge, {L"E=0.150", L"XT=15.0", L"h=0.150m"}},
        {"straight", &straight, {L"B/2=15.0m", L"h=0.300m"}},
        {"segments from the edge", &nine, {L"XT1=2.0", L"XT2=3.0", L"XT3=4.0", L"B/2=15.0m", L"h=0.300m"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearDrawing();
        ASSERT_EQ(KV::SetCADVar(L"DIMEXO", 0.625), RTNORM);
        DrawCove(*row.draw);
        EXPECT_EQ(DimensionTexts(), row.dims);
        double dimexo = 0;
        KV::GetCADVar(L"DIMEXO", dimexo);
        EXPECT_EQ(dimexo, 0.625);
        const std::vector<std::wstring> texts = Texts();
        EXPECT_TRUE(Has(texts, L"机动车道路拱大样图"));
        EXPECT_TRUE(Has(texts, L"横 1:100"));
        EXPECT_TRUE(Has(texts, L"竖 1:10"));
        EXPECT_EQ(Has(texts, L"直线段"), row.draw == &arc);
    }
}

TEST_F(RoadCoveDrawTest, AHalfWidthOfNoWholeMetreGetsItsOwnLabelAndOrdinate) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    const struct {
        const char* name;
        double width;
        int ordinates;
        bool extraLabel;
    } rows[] = {{"30", 30, 15, false}, {"25", 25, 13, true}, {"1.5", 1.5, 1, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ClearDrawing();
        CRoadCoveDraw draw;
        draw.SetParam(CRoadCoveDraw::kParabola2, row.width, 0, 2, 0, 100, 10);
        DrawCove(draw);
        const std::vector<std::wstring> texts = Texts();
        const auto ordinates = std::count_if(texts.begin(), texts.end(),
                                             [](const std::wstring& t) { return t.rfind(L"y=", 0) == 0; });
        EXPECT_EQ(ordinates, row.ordinates);
        CString half;
        half.Format(L"%.1f", row.width / 2);
        EXPECT_EQ(Has(texts, half.GetString()), row.extraLabel);
        EXPECT_TRUE(Has(texts, L"0"));
    }
}

} // namespace
