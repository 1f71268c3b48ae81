// The ruler's bars and labels, the scale symbol's arms and texts, the
// grid's lines, and the ground line's vertices and vertical lines, each
// tagged for its sheet.
#include "gradeworks/profilesheet/zdmdraw.h"

#include "gradetest.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using gradeworks::CZdmDraw;

constexpr double kSurveyX = 500000;
constexpr double kSurveyY = 3000000;

class SheetDrawTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        m_job.m_dScale = 1;
        m_job.m_dHFactor = 1;
        m_job.m_dVFactor = 10;
        m_job.m_strSheetHandle = L"1A2B";
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
        return texts;
    }
    // The ruler's bars: x of each, bottom first.
    std::vector<std::pair<double, double>> Bars(double width) {
        std::vector<std::pair<double, double>> bars;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            double w = 0;
            if (line.numVerts() != 2 || line.getConstantWidth(w) != Acad::eOk || w != width) return;
            AcGePoint2d a;
            AcGePoint2d b;
            line.getPointAt(0, a);
            line.getPointAt(1, b);
            bars.emplace_back(a.x - kSurveyX, b.y - a.y);
        });
        return bars;
    }
    size_t Untagged() {
        return suitetest::Entities(Db()).size() - suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"1A2B")).size();
    }
    CZdmDraw m_job;
};

TEST_F(SheetDrawTest, TheRulerAlternatesItsBarsAndLabelsEveryDivision) {
    m_job.m_Set.m_dRulerSpan = 8;
    m_job.m_Table.m_dTopMargin = 1;
    m_job.m_Table.m_dBottomMargin = 1;
    AcGePoint3d top;
    m_job.DrawRuler(AcGePoint3d(kSurveyX, kSurveyY, 0), 95, top);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"95", L"96", L"97", L"98", L"99", L"100", L"101", L"102", L"103",
                                                  L"104", L"105"}));
    const std::vector<std::pair<double, double>> bars = Bars(0.5);
    ASSERT_EQ(bars.size(), 10u);
    for (size_t i = 0; i < bars.size(); ++i)
        EXPECT_DOUBLE_EQ(bars[i].first, i % 2 == 0 ? -0.25 : -0.75) << i; // right, left, ... ; the top bar left
    EXPECT_DOUBLE_EQ(top.x, kSurveyX - 0.25);
    EXPECT_DOUBLE_EQ(top.y, kSurveyY + 100);
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SheetDrawTest, APartDivisionEndsTheRulerWithAShortBar) {
    m_job.m_Set.m_dRulerSpan = 6;
    m_job.m_Set.m_bRulerGrad = 1;
    m_job.m_Set.m_dRulerGrad = 2.5;
    AcGePoint3d top;
    m_job.DrawRuler(AcGePoint3d(kSurveyX, kSurveyY, 0), 95.25, top);
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"95.25", L"97.75", L"100.25", L"101.25"}));
    const std::vector<std::pair<double, double>> bars = Bars(0.5);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_DOUBLE_EQ(bars[2].second, 10); // 1 m at 1:100
}

TEST_F(SheetDrawTest, ADivisionOfZeroCountsAsOne) {
    m_job.m_Set.m_dRulerSpan = 3;
    m_job.m_Set.m_bRulerGrad = 1;
    m_job.m_Set.m_dRulerGrad = 0;
    m_job.m_Set.m_bGridGrad = 1;
    m_job.m_Set.m_dGridGrad = -2;
    AcGePoint3d top;
    m_job.DrawRuler(AcGePoint3d(kSurveyX, kSurveyY, 0), 10, top);
    EXPECT_EQ(Texts().size(), 4u);
    EXPECT_DOUBLE_EQ(m_job.GridDivision(), 1);
}

TEST_F(SheetDrawTest, TheGridStepsOneMetreOfElevationBothWays) {
    m_job.m_Set.m_dRulerSpan = 2;
    m_job.DrawElevationGrid(AcGePoint3d(kSurveyX, kSurveyY, 0), 35);
    std::vector<double> horizontal;
    std::vector<double> vertical;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (line.startPoint().y == line.endPoint().y) horizontal.push_back(line.startPoint().y - kSurveyY);
        else vertical.push_back(line.startPoint().x - kSurveyX);
    });
    EXPECT_EQ(horizontal, (std::vector<double>{0, 10, 20}));
    EXPECT_EQ(vertical, (std::vector<double>{0, 10, 20, 30, 35}));
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SheetDrawTest, TheScaleSymbolOfAHeaderColumn150Wide) {
    m_job.m_Table.m_dHeaderWidth = 150;
    m_job.m_Set.m_nHScale = 1000;
    m_job.m_Set.m_nVScale = 100;
    m_job.DrawScaleSymbol(AcGePoint3d(kSurveyX, kSurveyY, 0));
    std::vector<AcGePoint2d> vertices;
    std::vector<std::pair<double, double>> widths;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        for (unsigned int i = 0; i < line.numVerts(); ++i) {
            AcGePoint2d p;
            line.getPointAt(i, p);
            vertices.emplace_back(p.x - kSurveyX, p.y - kSurveyY);
            double start = 0;
            double end = 0;
            line.getWidthsAt(i, start, end);
            widths.emplace_back(start, end);
        }
    });
    ASSERT_EQ(vertices.size(), 5u);
    EXPECT_EQ(vertices[0], AcGePoint2d(-30, 4));  // the horizontal arrow's tip
    EXPECT_EQ(vertices[2], AcGePoint2d(-120, 4)); // the corner
    EXPECT_EQ(vertices[4], AcGePoint2d(-120, 94)); // the vertical arrow's tip
    EXPECT_DOUBLE_EQ(vertices[0].x - vertices[1].x, 25); // arrowheads 25 long
    EXPECT_DOUBLE_EQ(vertices[4].y - vertices[3].y, 25);
    EXPECT_EQ(widths[0], (std::pair<double, double>{0, 2}));
    EXPECT_EQ(widths[3], (std::pair<double, double>{2, 0}));
    std::vector<std::wstring> texts = Texts();
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"1 : 100", L"1 : 1000"}));
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SheetDrawTest, TheGroundLineRunsThroughTheFileBetweenTheSegmentsEnds) {
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    m_job.m_Set.m_bDrawVLines = 1;
    for (auto point : {ZDM::CBgzData(500000, 10), ZDM::CBgzData(500010, 11), ZDM::CBgzData(500020, 12, 13),
                       ZDM::CBgzData(500040, 14, 15)})
        m_job.m_GroundFile.groundPoints.Add(point);
    const std::vector<double> stakes{500000.0004, 500040};
    const std::vector<ZDM::CBgzData> ground{ZDM::CBgzData(500000.0004, 10), ZDM::CBgzData(500040, 14, 15)};
    AcDbObjectId id;
    const AcGePoint3d origin(kSurveyX, kSurveyY, 0);
    ASSERT_TRUE(m_job.DrawGroundLine(stakes, origin, AcGePoint3d(kSurveyX - 10, kSurveyY - 5, 0), 10, ground, id));
    AcDbPolyline* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    std::vector<AcGePoint2d> vertices;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        AcGePoint2d p;
        line->getPointAt(i, p);
        vertices.emplace_back(p.x - kSurveyX, p.y - kSurveyY);
    }
    line->close();
    // The file's point at the start is not taken twice; the step inside
    // first then second, at the end second then first.
    ASSERT_EQ(vertices.size(), 6u);
    EXPECT_NEAR(vertices[0].y, 0, 1e-9);
    EXPECT_NEAR(vertices[1].x, 10 - 0.0004, 1e-9);
    EXPECT_DOUBLE_EQ(vertices[2].y, 20);
    EXPECT_DOUBLE_EQ(vertices[3].y, 30);
    EXPECT_DOUBLE_EQ(vertices[4].y, 50);
    EXPECT_DOUBLE_EQ(vertices[5].y, 40);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 6u); // one vertical line a vertex
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(SheetDrawTest, AnAdditionalGroundFileInsideTheSegmentKeepsItsOwnEnds) {
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    m_job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(500000, 10));
    m_job.m_GroundFile.groundPoints.Add(ZDM::CBgzData(500100, 10));
    suitetest::WriteText(L"T:\\Prj\\other.bgz", L"500020 12\r\n500050 13\r\n500070 11\r\n");
    m_job.m_arrGroundFiles.Add(L"T:\\Prj\\R1.bgz");
    m_job.m_arrGroundFiles.Add(L"T:\\Prj\\other.bgz");
    m_job.m_arrGroundFiles.Add(L"T:\\Prj\\missing.bgz");
    AcDbObjectId id;
    ASSERT_TRUE(m_job.DrawGroundLine({500000, 500100}, AcGePoint3d(kSurveyX, kSurveyY, 0),
                                     AcGePoint3d(kSurveyX, kSurveyY - 5, 0), 10,
                                     {ZDM::CBgzData(500000, 10), ZDM::CBgzData(500100, 10)}, id));
    std::vector<double> firstX;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        AcGePoint2d p;
        line.getPointAt(0, p);
        if (line.objectId() == id) return;
        firstX.push_back(p.x - kSurveyX);
        EXPECT_EQ(line.numVerts(), 3u);
    });
    EXPECT_EQ(firstX, (std::vector<double>{20}));
}

TEST_F(SheetDrawTest, OneStakeOrNoGroundFileDrawsNothing) {
    AcDbObjectId id;
    EXPECT_FALSE(m_job.DrawGroundLine({500000, 500100}, AcGePoint3d(), AcGePoint3d(), 0,
                                      {ZDM::CBgzData(500000, 10), ZDM::CBgzData(500100, 10)}, id));
    m_job.m_strGroundPath = L"T:\\Prj\\R1.bgz";
    EXPECT_FALSE(m_job.DrawGroundLine({500000}, AcGePoint3d(), AcGePoint3d(), 0, {ZDM::CBgzData(500000, 10)}, id));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
