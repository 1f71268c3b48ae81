// The wall elevation design window on a road the cases write: ground at 15
// under a level grade at 20 from 0 to 100 (one ground stake beyond the
// sections), a wall after a 2 m berm on the left, and slope results with a
// 3 m fill wall at the stakes 10, 20 and 40 but none at 30.
#include "sectionwork/wallelev/limiandesign.h"

#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"
#include "roadstore/stkcd.h"

#include "calctest.h"
#include "walldbtest.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double kLmBaseX = 500000, kLmBaseY = 3000000;
constexpr const wchar_t* kLmBasePoint = L"500000,3000000\n";
constexpr const wchar_t* kLmResult = L"T:\\Prj\\K.dtqLM";

HDM::CNewSpdData LmBermThenWall() {
    HDM::CSlpData berm;
    berm.m_nComType = HDM::CSlpData::kBerm;
    slp::BermWidth(berm) = 2;
    HDM::CSlpData wall;
    wall.m_nComType = HDM::CSlpData::kWall;
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = 0;
    band.m_dHighHeight = 100;
    band.m_fillSlopes.Add(berm);
    band.m_fillSlopes.Add(wall);
    band.m_cutSlopes.Copy(band.m_fillSlopes);
    HDM::CNewSpdData record;
    record.m_dStartStake = 0;
    record.m_dEndStake = 100;
    record.m_bands.Add(band);
    return record;
}

HDM::CHdrData LmHdrRecord(double stake, bool wall) {
    HDM::CHdrData record;
    record.m_dStake = stake;
    HDM::CHdrUnit unit;
    if (wall) {
        unit.m_nDtqFlag = 1;
        unit.m_dtq.m_bFill = true;
        unit.m_dtq.m_size.h = 3000;
        unit.m_dtq.m_strName = L"YXS";
    }
    record.m_leftUnits.Add(unit);
    return record;
}

class LiMianDesignTest : public walldesigntest::WallDbTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[示坡线]\r\n"); }
    void SetUp() override {
        WallDbTest::SetUp();
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"路");
        WriteRoads(roads);
        if (!acrxDynamicLinker->isModuleLoaded(L"roadobjects") &&
            !acrxDynamicLinker->isModuleLoaded(L"roadobjects.dbx")) {
            ASSERT_EQ(acedArxLoad(L"roadobjects"), RTNORM) << acrxDynamicLinker->lastError();
            m_loadedObjects = true;
        }
        suitetest::WriteText(L"T:\\Prj\\K.bghn", L"0 15 -60 15 60 15\r\n10 15 -60 15 60 15\r\n"
                                                 L"20 15 -60 15 60 15\r\n100 15 -60 15 60 15\r\n"
                                                 L"150 15 -60 15 60 15\r\n");
        suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 20\r\n150 20\r\n");
        HDM::CHdmDataFile sections;
        sections.m_SesArr.Add(calctest::LaneSection(0));
        sections.m_SesArr.Add(calctest::LaneSection(100));
        ASSERT_TRUE(sections.WriteSesFile(L"T:\\Prj\\K.hdm", nullptr));
        HDM::CNewRoadSpd slopes(0, 100);
        slopes.m_left.RemoveAll();
        slopes.m_left.Add(LmBermThenWall());
        ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\K.spd", slopes, 0));
        HDM::CHdrDataArray results;
        for (const auto& [stake, wall] : {std::pair{10.0, true}, {20.0, true}, {30.0, false}, {40.0, true}})
            results.Add(LmHdrRecord(stake, wall));
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K.hdr", results));
        const struct {
            CProjManager::EFileType type;
            const wchar_t* path;
        } index[] = {{CProjManager::eBghn, L"T:\\Prj\\K.bghn"}, {CProjManager::eBgs, L"T:\\Prj\\K.bgs"},
                     {CProjManager::eHdm, L"T:\\Prj\\K.hdm"},   {CProjManager::eSpd, L"T:\\Prj\\K.spd"},
                     {CProjManager::eHdr, L"T:\\Prj\\K.hdr"},   {CProjManager::eDtqLM, kLmResult}};
        for (const auto& file : index)
            ASSERT_TRUE(CProjManager::SetFilePath(file.type, L"K", file.path));
    }
    void TearDown() override {
        CloseDtqElevationDesign();
        g_idDtqSketch = AcDbObjectId();
        if (m_loadedObjects) acedArxUnload(L"roadobjects");
        DL::DisConnectkv_stkcd();
        WallDbTest::TearDown();
    }
    // The window open on the left with its sketch drawn at the base point.
    CDtqLiMianSheJiDlg& Drawn() {
        ShowDtqElevationDesign(true);
        EXPECT_NE(g_pDtqLiMianSheJiDlg, nullptr);
        Script(kLmBasePoint);
        g_pDtqLiMianSheJiDlg->DrawSketch();
        return *g_pDtqLiMianSheJiDlg;
    }
    size_t Sketches() { return suitetest::EntitiesOf<KvDtqLiMianCaoTuEntity>(Db()).size(); }
    size_t Segments() { return suitetest::EntitiesOf<KvYxsDtqLiMianEntity>(Db()).size(); }
    bool m_loadedObjects = false;
};

TEST_F(LiMianDesignTest, DrawingTheSketchLeavesOneSketchAndOneEntityPerSegmentFromTheSlopeResults) {
    CDtqLiMianSheJiDlg& window = Drawn();
    EXPECT_EQ(Sketches(), 1u);
    ASSERT_EQ(Segments(), 1u);
    const Dtq::CLiMianResult& result = window.Result();
    ASSERT_EQ(result.m_arrLiMian.GetSize(), 1) << "no wall at 30: only 10-20";
    EXPECT_DOUBLE_EQ(result.m_arrLiMian[0].m_dSZh, 10);
    EXPECT_DOUBLE_EQ(result.m_arrLiMian[0].m_dEZh, 20);
    EXPECT_DOUBLE_EQ(result.GetSZh(), 0) << "the first section's stake stays";
    EXPECT_DOUBLE_EQ(result.GetEZh(), 100) << "the last section's stake stays, 150 is removed";
    EXPECT_EQ(result.GetBottomRuleH(), 14);
    EXPECT_EQ(result.GetTopRuleH(), 21);
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.IsIdle());

    // A 3 m fill wall hangs from the design line: y 120 → 60 above the base, 30 below.
    const AcDbObjectId id = result.m_arrLiMian[0].m_idLiMian;
    KvYxsDtqLiMianEntity* segment = nullptr;
    ASSERT_EQ(acdbOpenObject(segment, id, AcDb::kForRead), Acad::eOk);
    const AcGePoint3d top = segment->GetVertex(KvYxsDtqLiMianEntity::kStartTop);
    const AcGePoint3d bottom = segment->GetVertex(KvYxsDtqLiMianEntity::kStartBottom);
    segment->close();
    EXPECT_NEAR(top.x, kLmBaseX + 10, 1e-9);
    EXPECT_NEAR(top.y, kLmBaseY + 60, 1e-9);
    EXPECT_NEAR(bottom.y, kLmBaseY + 30, 1e-9);

    CListCtrl& list = window.WallList();
    ASSERT_NE(list.GetSafeHwnd(), nullptr);
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(list.GetItemText(0, 3), CString(L"填"));
    EXPECT_EQ(list.GetItemText(0, 4), CString(L"3.000"));
    EXPECT_EQ(list.GetItemText(0, 6), CString(L"10.000"));

    Script(kLmBasePoint);
    window.DrawSketch();
    EXPECT_EQ(Sketches(), 1u) << "drawn twice";
    EXPECT_EQ(Segments(), 1u) << "drawn twice";
    EXPECT_EQ(window.Result().m_arrLiMian.GetSize(), 1);
}

TEST(LiMianSketchRules, TheRulesLieAMetreBeyondTheLinesTruncatedTowardZero) {
    const struct {
        double lowest, highest;
        long bottom, top;
    } rows[] = {{12.3, 25.7, 11, 26}, {-2.5, 4, -3, 5}, {15, 20, 14, 21}};
    for (const auto& row : rows) {
        long bottom = 0, top = 0;
        CDtqLiMianSheJiDlg::SketchRules(row.lowest, row.highest, bottom, top);
        EXPECT_EQ(bottom, row.bottom) << row.lowest;
        EXPECT_EQ(top, row.top) << row.highest;
    }
}

TEST_F(LiMianDesignTest, ErasingASegmentEntityRemovesItsRowAndMarksTheDesignModified) {
    CDtqLiMianSheJiDlg& window = Drawn();
    ASSERT_EQ(window.Result().m_arrLiMian.GetSize(), 1);
    ASSERT_TRUE(KV::Erase(window.Result().m_arrLiMian[0].m_idLiMian));
    EXPECT_EQ(window.Result().m_arrLiMian.GetSize(), 0);
    EXPECT_EQ(window.WallList().GetItemCount(), 0);
    EXPECT_TRUE(window.IsModified());
}

TEST_F(LiMianDesignTest, SavingDropsEmptySegmentsAndAFailedSaveKeepsTheMarkAndTheWindow) {
    CDtqLiMianSheJiDlg& window = Drawn();
    Dtq::CLiMianData empty = window.Result().m_arrLiMian[0];
    empty.m_dSZh = empty.m_dEZh = 50;
    window.Result().m_arrLiMian.Add(empty);
    window.SetModified(true);
    ASSERT_TRUE(window.SaveResult(false, kLmResult));
    EXPECT_FALSE(window.IsModified());
    Dtq::CLiMianResult read;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kLmResult, read, true, false));
    EXPECT_EQ(read.m_bDesigned, 1);
    EXPECT_EQ(read.m_arrLiMian.GetSize(), 1) << "the zero-length segment is dropped";

    // A file that does not read is not written over: the save fails.
    suitetest::WriteText(L"T:\\Prj\\bad.dtqLM", L"x");
    window.SetModified(true);
    platform::Interaction::Instance().Reset();
    Script(L"OK");
    EXPECT_FALSE(window.SaveResult(false, L"T:\\Prj\\bad.dtqLM"));
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(Told(L"存储失败！"));
}

TEST_F(LiMianDesignTest, TwoSketchesWithoutTheLastOneKnownRefuseTheSave) {
    CDtqLiMianSheJiDlg& window = Drawn();
    AcDbObjectId found;
    ASSERT_TRUE(FindDtqSketchEntity(found));
    AcArray<AcDbEntity*> second;
    second.append(new KvDtqLiMianCaoTuEntity());
    AcDbObjectIdArray ids;
    ASSERT_EQ(DL::AddToModelSpace(second, ids), Acad::eOk);
    g_idDtqSketch = AcDbObjectId();
    EXPECT_FALSE(FindDtqSketchEntity(found));
    platform::Interaction::Instance().Reset();
    Script(L"OK");
    window.OnSaveResult();
    EXPECT_TRUE(Told(L"图面上没有立面草图!"));
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(kLmResult))) << "nothing saved";
}

TEST_F(LiMianDesignTest, TheCloseQuestionsCancelKeepsTheWindowAndNoClosesIt) {
    CDtqLiMianSheJiDlg& window = Drawn();
    window.SetModified(true);
    Script(L"Cancel");
    window.OnExit();
    ASSERT_EQ(g_pDtqLiMianSheJiDlg, &window);
    EXPECT_TRUE(window.IsModified());
    Script(L"No");
    window.OnExit();
    EXPECT_EQ(g_pDtqLiMianSheJiDlg, nullptr);
}

TEST_F(LiMianDesignTest, ADesignedSideInTheResultFileGivesItsSegmentsWithoutTheSlopeResults) {
    Dtq::CLiMianResult saved;
    saved.m_bDesigned = 1;
    Dtq::CLiMianData segment;
    segment.m_dSZh = 30;
    segment.m_dEZh = 60;
    saved.m_arrLiMian.Add(segment);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, saved, true, false));
    CDtqLiMianSheJiDlg& window = Drawn();
    ASSERT_EQ(window.Result().m_arrLiMian.GetSize(), 1);
    EXPECT_DOUBLE_EQ(window.Result().m_arrLiMian[0].m_dSZh, 30);
    EXPECT_EQ(Segments(), 1u);
}

// What the test command below checks while it runs.
std::vector<int> g_lmRefused;

void LmCheckWhileRunning() {
    for (int action = 1; action <= 5; ++action)
        if (g_pDtqLiMianSheJiDlg->IsCommandActive(action)) g_lmRefused.push_back(action);
}

TEST_F(LiMianDesignTest, EveryActionButTheInputFilesIsRefusedWhileACommandRuns) {
    CDtqLiMianSheJiDlg& window = Drawn();
    EXPECT_FALSE(window.IsCommandActive(2)) << "no command runs";
    g_lmRefused.clear();
    acedRegCmds->addCommand(L"LMTEST", L"LMCHECK", L"LMCHECK", ACRX_CMD_MODAL, LmCheckWhileRunning);
    platform::Interaction::Instance().Reset();
    Script(L"OK\nOK\nOK\nOK\nOK");
    acDocManager->sendStringToExecute(acDocManager->curDocument(), L"LMCHECK\n", true, false, false);
    acDocManager->runQueued();
    acedRegCmds->removeGroup(L"LMTEST");
    EXPECT_EQ(g_lmRefused, (std::vector<int>{1, 2, 3, 4, 5}));
    for (const wchar_t* message : {L"请结束当前命令再进行挡墙布设!", L"请结束当前命令再进行草图绘制!",
                                   L"请结束当前命令再进行修改挡墙!", L"请结束当前命令再进行保存!",
                                   L"请结束当前命令再退出!"})
        EXPECT_TRUE(Told(message)) << std::wstring(message).size();
}

} // namespace
