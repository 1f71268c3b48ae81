// A new sketch drawn whole: nothing without ground to draw, and otherwise
// every part of it, with its records on the ruler so that the sketch
// prepares again from the drawing.
#include "sketchtest.h"

#include "commonkit/debugtrace.h"
#include "testkit/entities.h"
#include "testkit/tracelines.h"

#include "dbframe/messages.h"
#include "roadstore/brokenchain.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "ed/acdocman.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <string>

namespace {

using gradeworks::sketch::kSketchTagApp;
using sketchtest::SketchProbe;

class DrawSketchTest : public sketchtest::SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        UseRoadR1Ground();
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

// The whole sketch as the drawing stores it: ground with a doubled point, a
// design with a sag and a crest, an IP file of a spiral-arc-spiral curve and
// a lone arc, a chain file of a long and a short chain and two reference
// points, drawn, saved as DXF and opened again.
class SavedSketchTest : public DrawSketchTest {
protected:
    void SetUp() override {
        DrawSketchTest::SetUp();
        m_sketch.m_zrgFile.RemoveAll();
        for (auto [stake, elevation] : {std::pair{1000.0, 97.0}, {1240.0, 104.0}, {1480.0, 99.0}})
            m_sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
        m_sketch.m_zrgFile.groundPoints[1].hasElevation2 = 1;
        m_sketch.m_zrgFile.groundPoints[1].elevation2 = 104.5;
        m_sketch.m_sjgFile.RemoveAll();
        for (auto [stake, elevation, radius] : {std::tuple{1000.0, 101.0, 0.0},
                                                {1120.0, 98.0, 2000.0},
                                                {1240.0, 102.0, 3000.0},
                                                {1360.0, 100.0, 2000.0},
                                                {1480.0, 101.0, 0.0}})
            m_sketch.m_sjgFile.gradePoints.Add(ZDM::CBgsData(stake, elevation, radius));
        m_sketch.m_arrRfd.Add(ZDM::CRfdData(1100, 99.5, L""));
        m_sketch.m_arrRfd.Add(ZDM::CRfdData(1400, 100.2, L"桥"));
        // North 150 m, a right turn of 90° with spirals of A 60 round R 100,
        // east 300 m, a left turn on an arc of R 100, north again.
        suitetest::WriteText(L"T:\\Prj\\R1.tjd", L"VORL71&R1\r\n-1 3000000 500000 0\r\n"
                                                L"1 3000150 500000 100000000 60 100 60 100000000\r\n"
                                                L"1 3000150 500300 100000000 0 100 0 100000000\r\n"
                                                L"-2 3000300 500300\r\n");
        m_sketch.m_strJdPath = L"T:\\Prj\\R1.tjd";
        CBrokenChain chains;
        chains.AddOneBC(1250, 1230);
        chains.AddOneBC(1250, 1270);
        ASSERT_TRUE(chains.SaveBCFile(L"T:\\Prj\\R1.dl"));
        ASSERT_TRUE(m_sketch.m_brokenChain.ReadBCFile(L"T:\\Prj\\R1.dl"));
    }
    // The texts of the opened drawing with their insertion or alignment points.
    static std::vector<std::pair<std::wstring, AcGePoint3d>> Texts(AcDbDatabase* db) {
        std::vector<std::pair<std::wstring, AcGePoint3d>> texts;
        suitetest::ForEachEntity<AcDbText>(db, [&](const AcDbText& text) {
            const bool aligned = text.horizontalMode() != AcDb::kTextLeft || text.verticalMode() != AcDb::kTextBase;
            texts.emplace_back(text.textStringConst(), aligned ? text.alignmentPoint() : text.position());
        });
        return texts;
    }
    static int Count(const std::vector<std::pair<std::wstring, AcGePoint3d>>& texts, const std::wstring& text) {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const auto& t) { return t.first == text; }));
    }
};

TEST_F(SavedSketchTest, TheSavedSketchKeepsItsTextsLineBreaksAndTags) {
    ASSERT_TRUE(m_sketch.LoadPlanCurves());
    ASSERT_EQ(m_sketch.m_arrEntStake.GetSize(), 4);
    ASSERT_TRUE(m_sketch.DrawSketch());
    const std::wstring handle = m_sketch.m_strSketchHandle.GetString();
    const int lowest = m_sketch.m_param.m_nMinElev, highest = m_sketch.m_param.m_nMaxElev;
    ASSERT_LT(lowest, 97);
    ASSERT_GT(highest, 104);
    const AcGePoint3d middle(kBaseX + 10 + 60, kBaseY + (99.5 - lowest) * 10, 0);

    AcDbDatabase* drawn = Db();
    ASSERT_EQ(drawn->dxfOut(L"T:\\Prj\\R1草图.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\Prj\\R1草图.dxf"), Acad::eOk);
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(db, drawn);

    const auto texts = Texts(db);
    // The ruler names every elevation.
    for (int elevation = lowest; elevation <= highest; ++elevation)
        EXPECT_GE(Count(texts, std::to_wstring(elevation)), 1) << elevation;
    // The two-line grade label of the 120 m segment falling 3 m, at its middle.
    const auto label = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.first == L"-2.500%\n120.000m"; });
    ASSERT_NE(label, texts.end());
    EXPECT_NEAR(label->second.x, middle.x, 1e-6);
    EXPECT_NEAR(label->second.y, middle.y, 1e-6);
    EXPECT_EQ(Count(texts, L"无"), 1);
    EXPECT_EQ(Count(texts, L"桥"), 1);
    for (int stake : {1050, 1100, 1150, 1200, 1300, 1350, 1400, 1450})
        EXPECT_EQ(Count(texts, std::to_wstring(stake)), 1) << stake;
    EXPECT_EQ(Count(texts, L"1250=1230(长链 20m)"), 1);
    EXPECT_EQ(Count(texts, L"1250=1270(短链 20m)"), 1);
    // The feature stakes of both curves.
    std::vector<std::wstring> names;
    for (const auto& [text, at] : texts)
        for (const wchar_t* name : {L"ZH", L"HY", L"YH", L"HZ", L"ZY", L"YZ", L"QZ"})
            if (text.find(name) != std::wstring::npos) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"HY", L"HZ", L"QZ", L"QZ", L"YH", L"YZ", L"ZH", L"ZY"}));
    // A marker of radius 9 at each grade point.
    int markers = 0;
    suitetest::ForEachEntity<AcDbCircle>(db, [&](const AcDbCircle& circle) { markers += circle.radius() == 9; });
    EXPECT_EQ(markers, 5);

    // Every entity but the frame carries the frame's handle.
    AcDbObjectId frame;
    ASSERT_EQ(Tarvel::handleStrToObjId(db, handle.c_str(), frame, false), Acad::eOk);
    int untagged = 0, foreign = 0;
    for (const AcDbObjectId& id : suitetest::Entities(db)) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
        resbuf* tag = entity->xData(kSketchTagApp);
        entity->close();
        if (tag == nullptr) {
            untagged += id != frame;
            continue;
        }
        bool named = false;
        for (const resbuf* rb = tag; rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1000 && handle == rb->resval.rstring) named = true;
        foreign += !named;
        acutRelRb(tag);
    }
    EXPECT_EQ(untagged, 0);
    EXPECT_EQ(foreign, 0);
}

} // namespace
