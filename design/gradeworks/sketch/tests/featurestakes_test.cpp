// The plan curves' feature stakes on the design line: the names by element
// kind, elements beyond the grade line, labels moved with the grade line.
#include "sketchtest.h"

#include "gradeworks/sketch/designline.h"

#include "db/dbents.h"
#include "testkit/entities.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using gradeworks::sketch::CVSDesignLine;
using gradeworks::sketch::kSketchTagApp;

// Makes the feature stake records public, so their number can be compared with the labels drawn.
class FeatureLineProbe : public CVSDesignLine {
public:
    using CVSDesignLine::m_arrFeatureStake;
};

// The grade line is a single 1 % grade from 1000 at 101 to 1480 at 105.8. Feature stakes outside
// these two points have no place on it.
class FeatureStakesTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(20);
        m_sketch.m_param.m_nMaxElev = 110;
        m_line.SetSketch(&m_sketch);
        m_line.SetBasePoint(AcGePoint3d(kBaseX + 10, kBaseY, 0));
        ZDM::CZdmSjgFile grades;
        grades.gradePoints.Add(ZDM::CBgsData(1000, 101, 0));
        grades.gradePoints.Add(ZDM::CBgsData(1480, 105.8, 0));
        m_line.SetGradeFile(grades);
    }
    void Label(std::initializer_list<ZDM::EntStake> elements) {
        gradeworks::sketch::EntStakeArray stakes;
        for (const ZDM::EntStake& element : elements)
            stakes.Add(element);
        m_line.SetEntStakes(stakes);
        m_line.DrawFeatureStakes();
    }
    // The feature names of the labels in drawing order.
    std::vector<std::wstring> Names() {
        // Looks for the name anywhere in the text, so whatever else a label shows does not matter.
        // Drawing order makes the result comparable with the expected order along the road.
        std::vector<std::wstring> names;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const std::wstring shown = text.textStringConst();
            for (const wchar_t* name : {L"ZH", L"HY", L"YH", L"HZ", L"ZY", L"YZ", L"QZ", L"GQ", L"HH"})
                if (shown.find(name) != std::wstring::npos) names.push_back(name);
        });
        return names;
    }
    FeatureLineProbe m_line;
};

TEST_F(FeatureStakesTest, CurvesAreNamedByTheirElements) {
    struct Row {
        const char* name;
        // An element is its start stake, its end stake, and true for an arc or false for a spiral.
        std::vector<ZDM::EntStake> elements;
        std::vector<std::wstring> names;
    };
    // The name of a joint follows from the elements on both sides: nothing then arc is ZY, spiral
    // then arc HY, arc then arc GQ, spiral then spiral HH. An arc adds QZ at its middle. A gap, as
    // from 1100 to 1200, closes one curve and starts another. The last arc has its middle at 1500,
    // beyond 1480, so just its start at 1400 is named.
    const Row rows[] = {
        {"a lone arc", {{1100, 1200, true}}, {L"ZY", L"QZ", L"YZ"}},
        {"spiral, arc, spiral",
         {{1100, 1140, false}, {1140, 1260, true}, {1260, 1300, false}},
         {L"ZH", L"HY", L"QZ", L"YH", L"HZ"}},
        {"two touching arcs", {{1100, 1200, true}, {1200, 1300, true}}, {L"ZY", L"QZ", L"GQ", L"QZ", L"YZ"}},
        {"spiral, spiral", {{1100, 1150, false}, {1150, 1200, false}}, {L"ZH", L"HH", L"HZ"}},
        {"two curves apart", {{1050, 1100, true}, {1200, 1250, false}}, {L"ZY", L"QZ", L"YZ", L"ZH", L"HZ"}},
        {"outside the grade points", {{900, 950, true}, {1500, 1600, false}}, {}},
        {"an arc whose middle lies beyond the last point", {{1400, 1600, true}}, {L"ZY"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gradeworks::sketch::EntStakeArray stakes;
        for (const ZDM::EntStake& element : row.elements)
            stakes.Add(element);
        m_line.SetEntStakes(stakes);
        m_line.DrawFeatureStakes();
        EXPECT_EQ(Names(), row.names);
        EXPECT_EQ(m_line.m_arrFeatureStake.GetSize(), static_cast<int>(row.names.size()));
        // Each label has one tick line, on the same layer and with the sketch's tag.
        EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"纵草图-平曲线标注", kSketchTagApp).size(), row.names.size());
        // Must take away labels and ticks alike; the next row counts from an empty drawing.
        m_line.EraseFeatureStakes();
        EXPECT_TRUE(suitetest::Entities(Db()).empty());
    }
}

TEST_F(FeatureStakesTest, LabelsFollowTheGradeLineFiveAboveWithTicksFromFiveBelowToFortyAbove) {
    Label({{1100, 1200, true}});
    ZDM::CZdmSjgFile pulled;
    pulled.gradePoints.Add(ZDM::CBgsData(1000, 101, 0));
    pulled.gradePoints.Add(ZDM::CBgsData(1300, 104, 0));
    pulled.gradePoints.Add(ZDM::CBgsData(1480, 101, 0));
    m_line.SetGradeFile(pulled);
    // Works on the labels and ticks that Label drew: the counts of 3 below show that none were
    // added or lost.
    m_line.UpdateFeatureStakes();
    const double stakes[] = {1100, 1150, 1200};
    int i = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        // Stake 1150 is at elevation 102.5, which is kBaseY + 25. Its text then stands at kBaseX +
        // 159, one unit left of the stake, and kBaseY + 30; its tick runs from kBaseY + 20 to
        // kBaseY + 65.
        const double grade = kBaseY + (101 + (stakes[i] - 1000) / 100 - 100) * 10;
        EXPECT_NEAR(text.position().x, kBaseX + 10 + stakes[i] - 1000 - 1, 1e-6);
        EXPECT_NEAR(text.position().y, grade + 5, 1e-6);
        EXPECT_EQ(text.colorIndex(), 6);
        ++i;
    });
    // Expectations inside the lambda say nothing if no text is visited, so the count is checked as
    // well. It starts again at 0 for the ticks.
    EXPECT_EQ(i, 3);
    i = 0;
    suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& tick) {
        const double grade = kBaseY + (101 + (stakes[i] - 1000) / 100 - 100) * 10;
        EXPECT_NEAR(tick.startPoint().y, grade - 5, 1e-6);
        EXPECT_NEAR(tick.endPoint().y, grade + 40, 1e-6);
        ++i;
    });
    EXPECT_EQ(i, 3);
}

} // namespace
