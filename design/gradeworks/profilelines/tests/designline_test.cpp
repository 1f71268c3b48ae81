// The segment's design line: its vertices through ends, grade points and
// the curves' 2 m stakes, the vertical step and refusal at a segment end,
// the grade change marks with their underline, the lowest point on both
// segments it bounds, the layer standard's width and the additional lines.
#include "gradeworks/profilelines/designline.h"

#include "gradeworks/profilelines/gradenotes.h"
#include "gradeworks/profilelines/vcurvelabels.h"

#include "linejobtest.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"

#include "db/dbents.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kLineX = linejobtest::kJobX;
constexpr double kLineY = linejobtest::kJobY;

class DesignLineTest : public linejobtest::LineJobTest {
protected:
    void SetUp() override {
        LineJobTest::SetUp();
        m_job.m_dLowestStake = -1000;
    }
    // The road's grade points with the plain stakes as loading finds them.
    void Design(std::initializer_list<ZDM::CBgsData> points) {
        LineJobTest::Design(points);
        const double lowest = m_job.m_dLowestStake;
        m_job.FindLowestPoint();
        m_job.m_dLowestStake = lowest;
    }
    // A sag of radius `radius` at the grade point (100, 100) between grades
    // of -1 % and to `ahead` 100 m on, drawn alone on the segment [0, 200]
    // over the base 95, design line and curve labels: its lowest point where
    // the parabola's slope is 0, worked out here.
    void DrawSag(double ahead, double radius) {
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        m_job.m_arrGradePoints.clear();
        LineJobTest::Design({{0, 101, 0}, {100, 100, radius}, {200, ahead, 0}});
        m_job.FindLowestPoint();
        const double t = radius * (0.01 + (ahead - 100) / 100) / 2;
        const double x = radius * 0.01;
        ASSERT_NEAR(m_job.m_dLowestStake, 100 - t + x, 1e-6);
        ASSERT_NEAR(m_job.m_dLowestElev, 100 + 0.01 * t - 0.01 * x + x * x / (2 * radius), 1e-6);
        AcDbObjectId line;
        ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 200}, m_origin, 95, line));
        ASSERT_EQ(gradeworks::DrawVerticalCurveLabels(m_job, {0, 200}, m_origin, 95), 1);
    }
    // x - kLineX of the design line's vertices.
    std::vector<double> Vertices(AcDbObjectId id) {
        std::vector<double> xs;
        AcDbPolyline* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return xs;
        for (unsigned int i = 0; i < line->numVerts(); ++i) {
            AcGePoint2d p;
            line->getPointAt(i, p);
            xs.push_back(std::round((p.x - kLineX) * 1000) / 1000);
        }
        line->close();
        return xs;
    }
};

TEST_F(DesignLineTest, CurveGetsAVertexEveryTwoMetres) {
    Design({{0, 100, 0}, {120, 104, 480}, {200, 100, 0}});
    ASSERT_NEAR(m_job.m_arrGradePoints[1].dCurveStart, 100, 0.05);
    ASSERT_NEAR(m_job.m_arrGradePoints[1].dCurveEnd, 140, 0.05);
    std::vector<double> expected{0, std::round(m_job.m_arrGradePoints[1].dCurveStart * 1000) / 1000};
    for (double s = 102; s <= 138; s += 2)
        expected.push_back(s);
    expected.push_back(std::round(m_job.m_arrGradePoints[1].dCurveEnd * 1000) / 1000);
    expected.push_back(200);
    AcDbObjectId line;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 100, 200}, m_origin, 95, line));
    EXPECT_EQ(Vertices(line), expected);
    // Inside the curve the line follows it.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db()).size(), 0u);
    EXPECT_EQ(Untagged(), 0u);
    // A segment starting inside the curve: its first 2 m stake inside.
    AcDbObjectId second;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {111, 200}, m_origin, 95, second));
    const std::vector<double> xs = Vertices(second);
    ASSERT_GE(xs.size(), 2u);
    EXPECT_EQ(xs[0], 0);
    EXPECT_EQ(xs[1], 1); // stake 112
}

TEST_F(DesignLineTest, TwoGradePointsAtTheStartStepThreeRefuse) {
    Design({{0, 100, 0}, {100, 102, 0}, {100, 103, 0}, {200, 103, 0}});
    AcDbObjectId line;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {100, 200}, m_origin, 95, line));
    AcDbPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, line, AcDb::kForRead), Acad::eOk);
    AcGePoint2d a;
    AcGePoint2d b;
    polyline->getPointAt(0, a);
    polyline->getPointAt(1, b);
    polyline->close();
    EXPECT_EQ(a.x, b.x);
    EXPECT_NEAR(a.y - kLineY, 70, 1e-9);
    EXPECT_NEAR(b.y - kLineY, 80, 1e-9);
    Design({{0, 100, 0}, {100, 102, 0}, {100, 103, 0}, {100, 104, 0}, {200, 103, 0}});
    const size_t before = suitetest::Entities(Db()).size();
    EXPECT_FALSE(gradeworks::DrawDesignLine(m_job, {100, 200}, m_origin, 95, line));
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
}

TEST_F(DesignLineTest, InnerPlainPointsAreMarkedWithTheUnderlineAtTheTextsWidth) {
    Design({{0, 100, 0}, {100, 102, 0.000001}, {200, 100, 0}});
    AcDbObjectId line;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 100, 200}, m_origin, 95, line));
    ASSERT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), gradeworks::kGradeChangeLayer).size(), 1u);
    double width = 0;
    ASSERT_TRUE(DL::GetTextWidth(L"102.000", m_job.m_dTextHeight, width));
    double rightmost = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& l) {
        rightmost = std::max(rightmost, l.endPoint().x - kLineX);
    });
    EXPECT_NEAR(rightmost, 100 + 6 + width, 1e-9);
    EXPECT_EQ(Untagged(), 0u);
}

TEST_F(DesignLineTest, LowestPointOnTheBoundaryIsMarkedOnBothSegments) {
    m_job.m_dLowestStake = 100;
    m_job.m_dLowestElev = 98;
    Design({{0, 100, 0}, {100, 98, 0}, {200, 100, 0}});
    AcDbObjectId line;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 100}, m_origin, 95, line));
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {100, 200}, m_origin, 95, line));
    size_t lowest = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { lowest += std::wstring(text.textStringConst()) == L"最低点"; });
    EXPECT_EQ(lowest, 2u);
}

// A sag's lowest point a fraction of a metre from its grade point, 0.1 m
// over it (1 mm on the sheet): the lowest point's elevation stands clear of
// the grade point's; a lowest point far from the grade point leans right as
// every mark does.
TEST_F(DesignLineTest, TheLowestPointsElevationKeepsClearOfTheSagsGradePoint) {
    const struct {
        double ahead; // the elevation 100 m after the grade point
        double radius;
        bool leftward; // the lowest point's mark
    } rows[] = {
        // g1 = -1 %, g2 = 1.05 %, R = 2000: T = 20.5, the lowest point 20 m
        // into the curve (0.5 m before the grade point), E = 0.105 above it.
        {101.05, 2000, true},
        // g2 = 3 %, R = 4000: T = 80, the lowest point 40 m into the curve,
        // 40 m before the grade point.
        {103, 4000, false},
    };
    for (const auto& r : rows) {
        ASSERT_NO_FATAL_FAILURE(DrawSag(r.ahead, r.radius));
        // The two elevations over their marks, level texts: the lowest
        // point's among the design line's, the grade point's on
        // "纵断_变坡点"; each box (left, bottom, right, top) from its bottom
        // centre.
        std::vector<std::vector<double>> lowest, grade;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const std::wstring s = text.textStringConst();
            const CString layer(text.layer());
            if (text.rotation() != 0 || s == L"最低点") return;
            double width = 0;
            DL::GetTextWidth(s.c_str(), text.height(), width);
            const AcGePoint3d at = text.alignmentPoint();
            const std::vector<double> box{at.x - width / 2, at.y, at.x + width / 2, at.y + text.height()};
            if (layer == L"纵断_设计线") lowest.push_back(box);
            if (layer == L"纵断_变坡点" && s == L"100.000") grade.push_back(box);
        });
        ASSERT_EQ(lowest.size(), 1u) << r.radius;
        ASSERT_EQ(grade.size(), 1u) << r.radius;
        const auto& a = lowest[0];
        const auto& b = grade[0];
        EXPECT_TRUE(a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1]) << r.radius;
        // Leaning left, its text stands left of its point.
        const double low = m_origin.x + m_job.m_dLowestStake * m_job.m_dHFactor;
        EXPECT_EQ((a[0] + a[2]) / 2 < low, r.leftward) << r.radius;
    }
}

// A sag whose lowest point stands a few metres after its grade point and a
// few tenths of a metre over it, up to the right of the grade point's mark
// where its elevation stands: no part of the lowest point's mark (circle,
// leader, triangle, name, elevation) stands on the grade point's elevation,
// nor the grade point's mark on the lowest point's elevation, and the grade
// point's elevation still stands over the end of its leader, whichever way
// the leader runs to keep it clear of the lines.
TEST_F(DesignLineTest, TheLowestPointsMarkStandsOffTheSagsGradePointsElevation) {
    const struct {
        double ahead; // the elevation 100 m after the grade point
        double radius;
    } rows[] = {
        // g2 = 0.9 %, R = 8000: T = 76, the lowest point 80 m into the curve
        // (4 m after the grade point), 0.36 m over it: its triangle and
        // circle on the elevation.
        {100.9, 8000},
        // g2 = 0.95 %, R = 20000: T = 195, 200 m into the curve (5 m after),
        // 0.95 m over it: its name on the elevation.
        {100.95, 20000},
    };
    using Box = std::vector<double>; // left, bottom, right, top
    const auto boxOf = [](const AcDbEntity& entity) {
        AcDbExtents e;
        entity.getGeomExtents(e);
        return Box{e.minPoint().x, e.minPoint().y, e.maxPoint().x, e.maxPoint().y};
    };
    const auto meet = [](const Box& a, const Box& b) {
        return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.radius);
        ASSERT_NO_FATAL_FAILURE(DrawSag(r.ahead, r.radius));
        // The grade point on the sheet: 100 m along, 5 m over the base.
        const double pvx = kLineX + 100;
        const double pvy = kLineY + 50;
        std::vector<Box> lowest, gradeMark, gradeElevation, leaders;
        Box lowestElevation;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity& entity) {
            const CString layer(entity.layer());
            const auto* text = AcDbText::cast(&entity);
            if (layer == L"纵断_标注") lowest.push_back(boxOf(entity));
            if (text != nullptr && text->rotation() == 0 && layer == L"纵断_设计线") {
                lowestElevation = boxOf(entity);
                lowest.push_back(lowestElevation);
            }
            if (layer != L"纵断_变坡点") return;
            if (text != nullptr && std::wstring(text->textStringConst()) == L"100.000" && text->rotation() == 0)
                gradeElevation.push_back(boxOf(entity));
            if (const auto* circle = AcDbCircle::cast(&entity);
                circle != nullptr && std::fabs(circle->center().x - pvx) < 1e-9)
                gradeMark.push_back(boxOf(entity));
            if (const auto* l = AcDbLine::cast(&entity)) {
                const double knee = 3 / std::sqrt(2.0);
                if (std::fabs(l->startPoint().x - pvx) < 1e-9 && std::fabs(l->startPoint().y - pvy) < 1e-9)
                    gradeMark.push_back(boxOf(entity));
                if (std::fabs(std::fabs(l->startPoint().x - pvx) - knee) < 1e-9 &&
                    std::fabs(std::fabs(l->startPoint().y - pvy) - knee) < 1e-9) {
                    gradeMark.push_back(boxOf(entity));
                    leaders.push_back(boxOf(entity));
                }
            }
        });
        ASSERT_EQ(gradeElevation.size(), 1u);
        ASSERT_EQ(leaders.size(), 1u);
        ASSERT_EQ(gradeMark.size(), 3u);
        ASSERT_EQ(lowestElevation.size(), 4u);
        ASSERT_GE(lowest.size(), 6u); // circle, two leader lines, triangle, name, elevation
        const Box& number = gradeElevation[0];
        for (const Box& part : lowest)
            EXPECT_FALSE(meet(part, number)) << part[0] - pvx << " " << part[1] - pvy;
        for (const Box& part : gradeMark)
            EXPECT_FALSE(meet(part, lowestElevation)) << part[0] - pvx << " " << part[1] - pvy;
        // Over its leader (under one running down), within its length.
        const Box& leader = leaders[0];
        if (leader[1] > pvy) {
            EXPECT_GE(number[1], leader[1]);
            EXPECT_LE(number[1] - leader[1], 1.5);
        } else {
            EXPECT_LE(number[3], leader[3]);
            EXPECT_LE(leader[3] - number[3], 1.5);
        }
        EXPECT_GE(number[0], leader[0]);
        EXPECT_LE(number[2], leader[2]);
    }
}

TEST_F(DesignLineTest, WidthFromTheLayerStandardAndAdditionalLinesUnmarked) {
    DL::ClearLayerMap(); // found layers are remembered across drawings
    Design({{0, 100, 0}, {100, 102, 0}, {200, 100, 0}});
    AcDbObjectId line;
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 200}, m_origin, 95, line));
    double width = -1;
    AcDbPolyline* polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, line, AcDb::kForRead), Acad::eOk);
    polyline->getConstantWidth(width);
    polyline->close();
    EXPECT_EQ(width, 0); // the tests' drawing has no layer standard
    UseLayerStandardAndUserSettings();
    DL::ClearLayerMap();
    suitetest::WriteText(L"T:\\Prj\\R1-2.bgs", L"0 101\r\n100 103\r\n200 101\r\n");
    m_job.m_arrDesignFiles.Add(L"T:\\Prj\\R1.bgs");
    m_job.m_arrDesignFiles.Add(L"T:\\Prj\\R1-2.bgs");
    m_job.m_arrDesignFiles.Add(L"T:\\Prj\\none.bgs");
    const size_t circles = suitetest::EntitiesOf<AcDbCircle>(Db()).size();
    ASSERT_TRUE(gradeworks::DrawDesignLine(m_job, {0, 200}, m_origin, 95, line));
    polyline = nullptr;
    ASSERT_EQ(acdbOpenObject(polyline, line, AcDb::kForRead), Acad::eOk);
    polyline->getConstantWidth(width);
    polyline->close();
    EXPECT_NEAR(width, 0.18, 1e-9);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), gradeworks::kDesignLineLayer).size(), 3u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db()).size(), 2 * circles);
    DL::ClearLayerMap();
}

} // namespace
