// The junction sketch: arms found from the centre lines through the point,
// their normalisation, the drawn centre lines, corners and closing edges,
// the junction label, and the view kept.
#include "gradetest.h"

#include "gradeworks/crosssketch/crosssketch.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadcore/sectiondata/profiledata.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "testkit/entities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kJunctionX = 500000;
constexpr double kJunctionY = 3000000;
constexpr double kSketchBasis = 6;
constexpr const wchar_t* kSketchLayer = L"纵断_交叉口";

class CrossSketchTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        AddLayer(L"AXIS");
        AddLayer(kSketchLayer);
    }
    static AcGePoint3d At(double dx, double dy) { return {kJunctionX + dx, kJunctionY + dy, 0}; }
    static void CentreLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = L"AXIS") {
        auto* line = new AcDbLine(from, to);
        line->setLayer(layer);
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToCurrentSpaceAndClose(line, id), Acad::eOk);
    }
    // A centre line through the junction at the angle, `before` and `after`
    // units either side of it (0: the line ends there).
    static void Road(double angle, double before, double after) {
        const AcGePoint3d p = At(0, 0);
        CentreLine(ge::polar(p, angle + ge::kPi, before), ge::polar(p, angle, after));
    }
    // The sketch of the junction, drawn at the profile origin (0, 0) with
    // the junction at stake 0.
    AcDbObjectIdArray Sketch(CCrossSketch& sketch) {
        sketch.m_dArmLength = kSketchBasis;
        sketch.m_strLayer = kSketchLayer;
        EXPECT_TRUE(sketch.CollectArms(At(0, 0), 0));
        AcDbObjectIdArray ids;
        sketch.DrawAtStake(AcGePoint3d(0, 0, 0), 0, ids);
        return ids;
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> SketchLines() const {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& line) { lines.emplace_back(line.startPoint(), line.endPoint()); },
            suitetest::EntityFilter().Layer(kSketchLayer));
        return lines;
    }
    // Lines from the junction point: the arms' centre lines.
    std::vector<double> CentreLineLengths() const {
        std::vector<double> lengths;
        for (const auto& [from, to] : SketchLines())
            if (from.isEqualTo(AcGePoint3d(0, 0, 0))) lengths.push_back(from.distanceTo(to));
        return lengths;
    }
    size_t Arcs() const { return suitetest::EntitiesOf<AcDbArc>(Db(), kSketchLayer).size(); }
};

TEST_F(CrossSketchTest, ThroughRoadAtRightAnglesGivesFourArmsAndFourFillets) {
    Road(0, 50, 50);
    Road(ge::kPi / 2, 40, 40);
    CCrossSketch sketch;
    const AcDbObjectIdArray ids = Sketch(sketch);
    ASSERT_EQ(sketch.m_arrArms.size(), 5u);
    const double wanted[] = {0, ge::kPi / 2, ge::kPi, 3 * ge::kPi / 2, ge::kTwoPi};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(sketch.m_arrArms[i].angle, wanted[i], 1e-9) << i;
        EXPECT_TRUE(sketch.m_arrArms[i].bLong) << i;
        EXPECT_FALSE(sketch.m_arrArms[i].bContinuation) << i;
    }
    const std::vector<double> centre = CentreLineLengths();
    ASSERT_EQ(centre.size(), 4u);
    for (double length : centre)
        EXPECT_NEAR(length, kSketchBasis, 1e-9);
    EXPECT_EQ(Arcs(), 4u);
    // Four centre lines and two edges a corner: no closing edge.
    EXPECT_EQ(SketchLines().size(), 12u);
    EXPECT_EQ(ids.length(), 16);
    // A corner's arc touches both edges and bulges towards the junction.
    suitetest::ForEachEntity<AcDbArc>(Db(), [](const AcDbArc& arc) {
        EXPECT_NEAR(arc.radius(), 4 * kSketchBasis / 9, 1e-9);
        EXPECT_NEAR(arc.endAngle() - arc.startAngle() + (arc.endAngle() < arc.startAngle() ? ge::kTwoPi : 0),
                    ge::kPi / 2, 1e-9);
    });
}

TEST_F(CrossSketchTest, SideRoadEndingOnTheMainRoadClosesTheFarSideStraight) {
    Road(0, 50, 50);
    Road(ge::kPi / 2, 0, 40);
    CCrossSketch sketch;
    Sketch(sketch);
    ASSERT_EQ(sketch.m_arrArms.size(), 5u);
    EXPECT_TRUE(sketch.m_arrArms[3].bContinuation);
    EXPECT_NEAR(sketch.m_arrArms[3].angle, 3 * ge::kPi / 2, 1e-9);
    EXPECT_EQ(CentreLineLengths().size(), 3u);
    EXPECT_EQ(Arcs(), 2u);
    // The closing edge: one line across the far side, d/9 below the axis.
    const double d = kSketchBasis;
    int closing = 0;
    for (const auto& [from, to] : SketchLines()) {
        if (std::fabs(from.y + d / 9) < 1e-9 && std::fabs(to.y + d / 9) < 1e-9) {
            ++closing;
            EXPECT_NEAR(std::fabs(from.x - to.x), 16 * d / 9, 1e-9);
        }
    }
    EXPECT_EQ(closing, 1);
}

TEST_F(CrossSketchTest, ArmLengthGrowsWithTheSmallestAngle) {
    const struct {
        double side;  // the crossing road's angle
        double ratio; // arm length over the basis
    } rows[] = {{ge::kPi / 6, 2.0}, {ge::kPi / 2, 1.0}, {ge::kPi / 4, std::sqrt(2.0)}};
    for (const auto& row : rows) {
        CCrossSketch sketch;
        sketch.m_dArmLength = kSketchBasis;
        sketch.m_arrArms = {{true, false, 0}, {true, false, row.side}, {true, false, ge::kPi},
                            {true, false, row.side + ge::kPi}, {true, false, ge::kTwoPi}};
        EXPECT_NEAR(sketch.GetArmLength(), row.ratio * kSketchBasis, 1e-9) << row.side;
    }
    // Drawn from the drawing: a road at 30° gives centre lines twice the basis.
    Road(0, 50, 50);
    Road(ge::kPi / 6, 40, 40);
    CCrossSketch sketch;
    Sketch(sketch);
    for (double length : CentreLineLengths())
        EXPECT_NEAR(length, 2 * kSketchBasis, 1e-9);
}

TEST_F(CrossSketchTest, LinesWithinATenthOfADegreeAreOneArm) {
    Road(0, 50, 50);
    Road(0.05 * ge::kPi / 180, 50, 50);
    CCrossSketch sketch;
    Sketch(sketch);
    ASSERT_EQ(sketch.m_arrArms.size(), 3u);
    EXPECT_NEAR(sketch.m_arrArms[1].angle, ge::kPi, 1e-3);
}

TEST_F(CrossSketchTest, ShortPieceGetsNoCentreLineAndItsSidesAreClosed) {
    Road(0, 50, 50);
    Road(ge::kPi / 2, 0, 5);
    CCrossSketch sketch;
    Sketch(sketch);
    ASSERT_EQ(sketch.m_arrArms.size(), 5u);
    EXPECT_FALSE(sketch.m_arrArms[1].bLong);
    EXPECT_EQ(CentreLineLengths().size(), 2u);
    EXPECT_EQ(Arcs(), 0u);
    // Two closing edges along the main road, one each side.
    std::vector<double> sides;
    for (const auto& [from, to] : SketchLines())
        if (!from.isEqualTo(AcGePoint3d(0, 0, 0))) sides.push_back(from.y);
    std::sort(sides.begin(), sides.end());
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_NEAR(sides[0], -kSketchBasis / 9, 1e-9);
    EXPECT_NEAR(sides[1], kSketchBasis / 9, 1e-9);
}

TEST_F(CrossSketchTest, NoCentreLineOnAxisDrawsNothing) {
    CentreLine(At(-50, 0), At(50, 0), kSketchLayer);
    CCrossSketch sketch;
    const AcDbObjectIdArray ids = Sketch(sketch);
    EXPECT_TRUE(sketch.m_arrArms.empty());
    AcDbObjectIdArray more;
    EXPECT_FALSE(sketch.DrawAtStake(AcGePoint3d(0, 0, 0), 0, more));
    EXPECT_EQ(ids.length() + more.length(), 0);
}

TEST_F(CrossSketchTest, ReferenceArmIsTakenByTheWrappedDifference) {
    // 6.27 rad lies 0.013 from the main direction 0, the arm at 1.5 much
    // further: the first is the reference.
    CCrossSketch sketch;
    sketch.m_arrArms = {{true, false, 1.5}, {true, false, 6.27}};
    sketch.NormalizeArms(0);
    ASSERT_EQ(sketch.m_arrArms.size(), 3u);
    EXPECT_NEAR(sketch.m_arrArms[0].angle, 0, 1e-12);
    EXPECT_NEAR(sketch.m_arrArms[1].angle, 1.5 - 6.27 + ge::kTwoPi, 1e-12);
    EXPECT_NEAR(sketch.m_arrArms[2].angle, ge::kTwoPi, 1e-12);
}

TEST_F(CrossSketchTest, ContinuationNearARealArmIsDropped) {
    const struct {
        double continuation;
        size_t arms; // with the closing copy
    } rows[] = {{0.5, 3}, {ge::kPi / 2, 4}, {ge::kTwoPi - 0.5, 3}};
    for (const auto& row : rows) {
        CCrossSketch sketch;
        sketch.m_arrArms = {{true, false, 0}, {true, false, ge::kPi}, {false, true, row.continuation}};
        sketch.NormalizeArms(0);
        EXPECT_EQ(sketch.m_arrArms.size(), row.arms) << row.continuation;
    }
}

TEST_F(CrossSketchTest, GivenAnglesAreWrappedAndSorted) {
    CCrossSketch sketch;
    sketch.m_arrGivenAngles = {7.0, -0.5, 1.0, 0.0};
    sketch.NormalizeGivenAngles();
    ASSERT_EQ(sketch.m_arrGivenAngles.size(), 4u);
    EXPECT_NEAR(sketch.m_arrGivenAngles[0], 7.0 - ge::kTwoPi, 1e-12);
    EXPECT_NEAR(sketch.m_arrGivenAngles[1], 1.0, 1e-12);
    EXPECT_NEAR(sketch.m_arrGivenAngles[2], ge::kTwoPi - 0.5, 1e-12);
    EXPECT_NEAR(sketch.m_arrGivenAngles[3], ge::kTwoPi, 1e-12);
}

TEST_F(CrossSketchTest, ViewIsPutBackAfterTheSearch) {
    AcDbViewTableRecord before;
    CadView::CCadView::GetCurrentView(before);
    Road(0, 50, 50);
    CCrossSketch sketch;
    ASSERT_TRUE(sketch.CollectArms(At(0, 0), 0));
    EXPECT_EQ(sketch.m_arrArms.size(), 3u);
    AcDbViewTableRecord after;
    CadView::CCadView::GetCurrentView(after);
    EXPECT_TRUE(after.centerPoint().isEqualTo(before.centerPoint()));
    EXPECT_DOUBLE_EQ(after.height(), before.height());
}

TEST_F(CrossSketchTest, JunctionLabelRisesFromTheDesignLine) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    ASSERT_TRUE(DL::SetTextHeight(3));
    ZDM::CBgsDataArray points;
    points.Add(ZDM::CBgsData(1000, 20, 0));
    points.Add(ZDM::CBgsData(1500, 25, 0));
    const ZDM::CZdmSjgFile grade(points);
    CStakeDimBaseSet texts;
    texts.m_bTailOnly = 0;
    texts.m_sPrefix = L"K";
    AcDbObjectIdArray ids;
    const AcGePoint3d origin(kJunctionX, kJunctionY, 0);
    ASSERT_TRUE(CCrossSketch::DrawJunctionLabel(grade, texts, origin, 10, 3, 1000, 1250, 1, 10, ids));
    EXPECT_EQ(ids.length(), 4);
    // The design line at 1250: elevation 22.5, 12.5 above the base at 10 a metre.
    const AcGePoint3d Q(kJunctionX + 250, kJunctionY + 125, 0);
    const AcGePoint3d Q2 = Q + AcGeVector3d(0, 15, 0);
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
                                       suitetest::EntityFilter().Layer(kSketchLayer));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].first.isEqualTo(Q, AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(lines[0].second.isEqualTo(Q2, AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(lines[1].second.isEqualTo(Q2 + AcGeVector3d(10, 0, 0), AcGeTol(1e-6, 1e-6)));
    int seen = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        ++seen;
        EXPECT_NEAR(text.height(), 3, 1e-9);
        EXPECT_NEAR(text.widthFactor(), 0.7, 1e-9);
        const std::wstring value = text.textStringConst();
        if (value == L"交叉口编号:3") {
            const AcGePoint3d at = text.isDefaultAlignment() ? text.position() : text.alignmentPoint();
            EXPECT_TRUE(at.isEqualTo(Q2 + AcGeVector3d(0.2, 0.2, 0), AcGeTol(1e-6, 1e-6)));
            EXPECT_DOUBLE_EQ(text.rotation(), 0);
        } else {
            EXPECT_EQ(value, L"K1+250");
            EXPECT_EQ(text.horizontalMode(), AcDb::kTextRight);
            EXPECT_TRUE(text.alignmentPoint().isEqualTo(Q2 + AcGeVector3d(-0.2, -0.2, 0), AcGeTol(1e-6, 1e-6)));
            EXPECT_NEAR(text.rotation(), ge::kPi / 2, 1e-12);
        }
    }, suitetest::EntityFilter().Layer(kSketchLayer));
    EXPECT_EQ(seen, 2);
}

TEST_F(CrossSketchTest, JunctionLabelWithoutDesignElevationDrawsNothing) {
    const ZDM::CZdmSjgFile grade;
    CStakeDimBaseSet texts;
    AcDbObjectIdArray ids;
    EXPECT_FALSE(CCrossSketch::DrawJunctionLabel(grade, texts, AcGePoint3d(0, 0, 0), 0, 1, 0, 50, 1, 1, ids));
    EXPECT_EQ(ids.length(), 0);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
