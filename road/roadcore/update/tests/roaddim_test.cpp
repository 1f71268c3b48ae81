// The road's structure labels redrawn by the dynamic update (kind 14) over
// the update's stake ranges, on a road drawn at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/planformation.h"
#include "roadcore/update/dynupdate.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "mfc/collections.h"
#include "roadstore/projmanager.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// P adds this offset to each point it makes, so the axis runs from (500000, 3000000) to (500200,
// 3000000).
constexpr double kRoadDimE = 500000.0, kRoadDimN = 3000000.0;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kRoadDimE + x, kRoadDimN + y, 0);
}

// Kept at namespace scope because the sink's lambda captures nothing. It outlives a single test,
// so SetUp empties it, and each row empties it again before its update.
std::vector<std::wstring> g_roadDimLog;

// The using-declaration makes UpdateRoadDim callable from the test, which runs this one step by
// itself instead of a whole update.
class RoadDimProbe : public CDynUpdate {
public:
    using CDynUpdate::UpdateRoadDim;
};

class RoadDimStepTest : public frametest::RoadTest {
protected:
    // The order matters: the layers must exist before an entity is put on them by name, and the
    // axis must be in the database before the stake definition can be written to its object id.
    // The axis is 200 long, so the structures at 60 and 180 both lie on it.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[其他]\r\n");
        AddLayer(L"Axis");
        AddLayer(ZDM::kFormationLayer);
        auto* axis = new AcDbLine(P(0, 0), P(200, 0));
        axis->setLayer(L"Axis");
        AcDbObjectId road;
        ASSERT_EQ(DL::postToDatabase(axis, true, road), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(road, L"R1", L"主线", 0, 200, 1, false));
        g_roadDimLog.clear();
        CDynUpdateLogSink sink;
        sink.addMsg = [](int, const wchar_t*, const wchar_t* text, bool, const AcArray<AcDbObjectId>*,
                         const AcArray<AcDbExtents>*, CStringArray*) {
            g_roadDimLog.push_back(text);
            return true;
        };
        SetDynUpdateLogSink(sink);
    }
    // The empty sink goes in before the base class tears down, so that no later update in the
    // process writes to this test's log.
    void TearDown() override {
        SetDynUpdateLogSink({});
        RoadTest::TearDown();
    }
    // The table takes over the new record when add succeeds. Record and table are both closed
    // again, since an object left open for write would block later opens.
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(name);
        EXPECT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
        layers->close();
    }
    // The three span arrays are read side by side, so each gets exactly one entry: one span, 20
    // long, 1.5 high.
    static ZDM::FormationData Bridge(double stake) {
        ZDM::FormationData data;
        data.m_type = static_cast<ZDM::FormationData::FormationType>(1);
        data.m_spanCounts.Add(1);
        data.m_spanLengths.Add(20);
        data.m_spanHeights.Add(1.5);
        data.m_centerStake = stake;
        data.m_label = L"桥";
        return data;
    }
    // Draws the structures as the plan drawing does.
    static void Draw(const std::vector<double>& stakes) {
        CRoadStake road;
        ASSERT_TRUE(road.Set(CString(L"R1"), false));
        for (double stake : stakes) {
            ZDM::CDrawFormation::DrawFactor f;
            ASSERT_TRUE(ZDM::GetConstDrawFac(f));
            // The factor is filled in two steps, first the constant part and then the part that
            // depends on this structure and road. A new one is made for each stake, so nothing
            // carries over from the structure before.
            ASSERT_TRUE(ZDM::GetCurrentDrawFac(Bridge(stake), road, f));
            ZDM::CDrawFormation drawer;
            ASSERT_TRUE(drawer.DrawPMFormation(Bridge(stake), f, false, 0));
        }
    }
    // The axis lies on its own layer and is not counted. Two structures give a count of 2, so each
    // adds one line here.
    size_t CentreLines() const { return suitetest::EntitiesOf<AcDbLine>(Db(), ZDM::kFormationLayer).size(); }
};

TEST_F(RoadDimStepTest, TheStructuresOfTheUpdatesRangesAreRedrawn) {
    // The composite data now hold only the structure at 60; the one drawn at
    // 180 goes where the update reaches it.
    ZDM::CXMLReadDZGZ file;
    file.m_stakeCode = L"R1";
    file.m_formations.Add(Bridge(60));
    const CString path = L"T:\\Prj\\R1.ZdData";
    ASSERT_TRUE(file.WriteFile(path, nullptr));
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eZdData, L"R1", path));

    // With no range both structures are erased and only 60 is drawn again, which leaves 1. The
    // range 0 to 100 does not reach 180, so the old one stays beside the redrawn 60 and leaves 2.
    // The ranges 0 to 50 and 150 to 200 act as 0 to 200, which takes in both and leaves 1 again.
    struct Row {
        const char* name;
        std::vector<std::pair<double, double>> ranges; // none: the whole road
        size_t after;
    } rows[] = {
        {"whole road", {}, 1},
        {"one range", {{0, 100}}, 2},
        {"two ranges: their span", {{0, 50}, {150, 200}}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Start from both drawn: erase what a previous row left, draw again.
        ZDM::CDrawFormation().DeleteOldEntitys(L"R1", nullptr);
        Draw({60, 180});
        ASSERT_EQ(CentreLines(), 2u);

        g_roadDimLog.clear();
        RoadDimProbe update;
        update.GetDynUpdateContent(CDynUpdate::eZongDuanZongHe, L"R1");
        update.Content().BackUpDwg = FALSE;
        if (!row.ranges.empty()) {
            // The flag and the ranges are set together. A row without ranges keeps the content as
            // GetDynUpdateContent left it.
            update.Content().StakeRange.m_restricted = TRUE;
            for (const auto& r : row.ranges)
                update.Content().StakeRange.m_ranges.append(CStakeRange(r.first, r.second));
        }
        EXPECT_TRUE(update.UpdateRoadDim());
        EXPECT_EQ(CentreLines(), row.after);
        // Comparing the whole vector also fails on a second message, not only on a wrong text.
        EXPECT_EQ(g_roadDimLog, std::vector<std::wstring>{L"更新平面构筑物标注"});
    }
    const auto transcript = platform::Interaction::Instance().Transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), L"[wait] 动态更新：\n正在更新 平面构筑物标注"),
              transcript.end())
        << "the step's progress shows in the wait window";
}

} // namespace
