// A new sketch drawn whole: nothing without ground to draw, and otherwise
// every part of it, with its records on the ruler so that the sketch
// prepares again from the drawing.
#include "sketchtest.h"

#include "commonkit/debugtrace.h"
#include "testkit/entities.h"
#include "testkit/tracelines.h"

#include "db/dbents.h"

#include <string>

namespace {

using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

class DrawSketchTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        StakeSettings(50);
        m_sketch.m_param.m_wcStakeCode = L"R1";
        for (auto [stake, elevation] : {std::pair{1000.0, 100.5}, {1240.0, 101.0}, {1480.0, 102.5}})
            m_sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        for (auto [stake, elevation, radius] :
             {std::tuple{1000.0, 101.0, 0.0}, {1200.0, 103.0, 2000.0}, {1480.0, 101.6, 0.0}})
            m_sketch.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, elevation, radius));
    }
    std::size_t Count(const wchar_t* layer) {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).size();
    }
};

TEST_F(DrawSketchTest, WithoutGroundToDrawNothingIsDrawn) {
    m_sketch.m_zrgFile.groundPoints.RemoveAll();
    suitetest::TraceLines trace;
    SetDSCommandLineToEXE(true);
    EXPECT_FALSE(m_sketch.DrawSketch());
    SetDSCommandLineToEXE(false);
    EXPECT_TRUE(trace.Has(L"\n初始化草图数据失败!"));
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
    EXPECT_TRUE(m_sketch.GetSketchId().isNull());
}

TEST_F(DrawSketchTest, TheWholeSketchIsDrawnAndPreparesAgainFromItsRecords) {
    m_sketch.m_dlgData.m_bDrawGrid = true;
    ZDM::CZdmSjgFile other;
    other.gradePoints.Add(ZDM::CBgsData(900, 100.8, 0));
    other.gradePoints.Add(ZDM::CBgsData(1600, 102, 0));
    m_sketch.m_arrOtherSjg.Add(other);
    ASSERT_TRUE(m_sketch.DrawSketch());
    const AcDbObjectId ruler = m_sketch.GetSketchId();
    ASSERT_FALSE(ruler.isNull());
    for (const wchar_t* layer : {L"纵草图-表头", L"纵草图-自然线", L"纵草图-设计线", L"纵草图-网格线"})
        EXPECT_GT(Count(layer), 0u) << layer;
    // The ruler names the sketch; everything else carries its handle.
    EXPECT_EQ(suitetest::Entities(Db()).size() - suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kSketchTagApp)).size(),
              1u);

    SketchProbe again;
    again.SetSketchId(ruler);
    ASSERT_TRUE(again.Prepare());
    EXPECT_EQ(again.m_param.m_wcStakeCode, CString(L"R1"));
    EXPECT_EQ(again.m_sjgFile.gradePoints.GetSize(), 3);
    EXPECT_EQ(again.m_zrgFile.groundPoints.GetSize(), 3);
    EXPECT_EQ(again.m_arrStakeLabel.GetSize(), m_sketch.m_arrStakeLabel.GetSize());
    EXPECT_EQ(again.m_arrMainGridId.length(), m_sketch.m_arrMainGridId.length());
}

} // namespace
