// The head table's bands: the interval labels over the stake range, the
// broken chains' marks and texts at their continuous stakes, a curve
// element starting on a grade point labelled once, the element ticks, and
// every entity of the bands tagged with the sketch.
#include "sketchtest.h"

#include "commonkit/debugtrace.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"
#include "testkit/tracelines.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::kSketchTagApp;

struct BandText {
    std::wstring text;
    double x;
};

class BandsTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(50);
        m_sketch.m_param.m_dStartStake = 1020;
        m_sketch.m_param.m_dEndStake = 1230;
        m_sketch.m_param.m_nMaxElev = 103;
        for (auto [stake, elevation] : {std::pair{1020.0, 101.0}, {1120.0, 102.0}, {1230.0, 101.0}})
            m_sketch.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, elevation, 0));
    }
    double X(double stake) const { return kBaseX + 10 + (stake - m_sketch.m_param.m_dStartStake); }
    std::vector<BandText> Texts() {
        std::vector<BandText> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const bool aligned = text.horizontalMode() != AcDb::kTextLeft || text.verticalMode() != AcDb::kTextBase;
            texts.push_back({text.textStringConst(), (aligned ? text.alignmentPoint() : text.position()).x});
        });
        return texts;
    }
    static int Count(const std::vector<BandText>& texts, const std::wstring& text, double x) {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const BandText& t) {
            return t.text == text && std::fabs(t.x - x) < 0.01;
        }));
    }
};

TEST_F(BandsTest, TheIntervalLabelsStandAtTheWholeMultiplesWithinTheRange) {
    m_sketch.DrawBands();
    const std::vector<BandText> texts = Texts();
    for (int stake : {1050, 1100, 1150, 1200})
        EXPECT_EQ(Count(texts, std::to_wstring(stake), X(stake)), 1) << stake;
    EXPECT_EQ(Count(texts, L"1000", X(1000)), 0);
    EXPECT_EQ(Count(texts, L"1250", X(1250)), 0);
    // Every label once, the grade points' among them, in stake order.
    std::vector<double> stakes;
    for (int i = 0; i < m_sketch.m_arrStakeLabel.GetSize(); ++i) stakes.push_back(m_sketch.m_arrStakeLabel[i].m_dStake);
    EXPECT_EQ(stakes, (std::vector<double>{1020, 1050, 1100, 1120, 1150, 1200, 1230}));
}

TEST_F(BandsTest, BrokenChainsAreMarkedAtTheirContinuousStakes) {
    m_sketch.m_param.m_dEndStake = 1400;
    m_sketch.m_sjgFile.gradePoints[2].stake = 1400;
    // A long chain of 20 m at 1250, then a short one of 20 m at 1250 of
    // the second chain, which is continuous 1270.
    m_sketch.m_brokenChain.AddOneBC(1250, 1230);
    m_sketch.m_brokenChain.AddOneBC(1250, 1270);
    m_sketch.DrawBands();
    const std::vector<BandText> texts = Texts();
    EXPECT_EQ(Count(texts, L"1250=1230(长链 20m)", X(1250)), 1);
    EXPECT_EQ(Count(texts, L"1250=1270(短链 20m)", X(1270)), 1);
    // The marks rise from the head table's top, 50 × the horizontal scale.
    int marks = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
        if (std::fabs(line.startPoint().x - X(1270)) < 1e-6 && std::fabs(line.startPoint().y - (kBaseY - 10)) < 1e-6 &&
            std::fabs(line.endPoint().y - line.startPoint().y - 50) < 1e-6)
            ++marks;
    });
    EXPECT_EQ(marks, 1);
}

TEST_F(BandsTest, AnElementStartingOnAGradePointIsLabelledOnceAndTicked) {
    ZDM::EntStake arc;
    arc.m_dStartStake = 1120;
    arc.m_dEndStake = 1180.5;
    arc.m_bArc = true;
    m_sketch.m_arrEntStake.Add(arc);
    suitetest::TraceLines trace;
    SetDSCommandLineToEXE(true);
    m_sketch.DrawBands();
    SetDSCommandLineToEXE(false);
    EXPECT_TRUE(trace.Has(L"\n 平曲线起始桩已经存在:[1120.000,102.000]"));
    int at1120 = 0;
    for (int i = 0; i < m_sketch.m_arrStakeLabel.GetSize(); ++i)
        if (std::fabs(m_sketch.m_arrStakeLabel[i].m_dStake - 1120) < 1e-9) ++at1120;
    EXPECT_EQ(at1120, 1);
    EXPECT_EQ(Count(Texts(), L"1180.5", X(1180.5)), 1);
    // Only the end got a tick, on the head table's layer in colour 90.
    std::vector<double> ticks;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& line) {
            if (line.colorIndex() == 90) ticks.push_back(line.startPoint().x);
        },
        suitetest::EntityFilter().Layer(L"纵草图-表头"));
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_NEAR(ticks[0], X(1180.5), 1e-6);
    // Everything the bands drew is the sketch's.
    EXPECT_EQ(suitetest::Entities(Db()).size(), suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size());
}

TEST_F(BandsTest, ThePlanCurveBandIsTheSketchsToo) {
    suitetest::WriteText(L"T:\\Prj\\R1.tjd", L"VORL71&R1\r\n-1 3000000 500000 0\r\n"
                                            L"1 3000600 500000 100000000 150 300 150 100000000\r\n"
                                            L"-2 3000600 501000\r\n");
    m_sketch.m_strJdPath = L"T:\\Prj\\R1.tjd";
    m_sketch.m_param.m_dStartStake = 0;
    m_sketch.m_param.m_dEndStake = 1000;
    m_sketch.m_sjgFile.gradePoints[0].stake = 0;
    m_sketch.m_sjgFile.gradePoints[2].stake = 1000;
    ASSERT_TRUE(m_sketch.LoadPlanCurves());
    m_sketch.DrawBands();
    EXPECT_GT(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"纵草图-平曲线栏")).size(), 0u);
    EXPECT_EQ(suitetest::Entities(Db()).size(), suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size());
}

} // namespace
