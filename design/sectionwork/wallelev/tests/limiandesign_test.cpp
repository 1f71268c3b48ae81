// The wall elevation design window on a road the cases write: ground at 15
// under a level grade at 20 from 0 to 100 (one ground stake beyond the
// sections), a wall after a 2 m berm on the left, and slope results with a
// 3 m fill wall at the stakes 10, 20 and 40 but none at 30.
#include "sectionwork/wallelev/limiandesign.h"
#include "sectionwork/wallelev/gripwatch.h"
#include "sectionwork/wallelev/segmentjig.h"

#include "roadcore/frame/blinker.h"
#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadobjects/dtqentity.h"
#include "roadobjects/dtqsketchentity.h"
#include "roadstore/hdrfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"
#include "roadstore/stkcd.h"
#include "roadstore/superedit.h"

#include "calctest.h"
#include "walldbtest.h"

#include "drafting/entcreate.h"
#include "testkit/entities.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "ui/wnd.h"
#include "win/window.h"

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


// A designed left side: fill walls of 3 m at 10-20 and 30-60.
Dtq::CLiMianResult LmDesignedLeft() {
    Dtq::CLiMianResult saved;
    saved.m_bDesigned = 1;
    for (const auto& [from, to] : {std::pair{10.0, 20.0}, {30.0, 60.0}}) {
        Dtq::CLiMianData segment;
        segment.m_dSZh = from;
        segment.m_dEZh = to;
        for (Dtq::CDtq* wall : {&segment.m_StartDtq, &segment.m_EndDtq}) {
            wall->m_size.h = 3000;
            wall->m_strName = L"YXS";
        }
        saved.m_arrLiMian.Add(segment);
    }
    return saved;
}

AcGePoint3d LmCorner(AcDbObjectId id, KvYxsDtqLiMianEntity::PtType kind) {
    KvYxsDtqLiMianEntity* segment = nullptr;
    EXPECT_EQ(acdbOpenObject(segment, id, AcDb::kForRead), Acad::eOk);
    if (segment == nullptr) return AcGePoint3d();
    const AcGePoint3d corner = segment->GetVertex(kind);
    segment->close();
    return corner;
}

// The handle a pick names the entity by.
CString LmHandle(AcDbObjectId id) {
    AcDbHandle handle = id.handle();
    wchar_t text[32] = {};
    handle.getIntoAsciiBuffer(text);
    return CString(text);
}

TEST_F(LiMianDesignTest, SavingThisSideOnlyEmptiesTheOtherSideAndMergingKeepsIt) {
    for (const bool oneSide : {true, false}) {
        Dtq::CLiMianResult right = LmDesignedLeft();
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, right, false, false));
        CDtqLiMianSheJiDlg& window = Drawn();
        ASSERT_TRUE(window.SaveResult(oneSide, kLmResult));
        Dtq::CLiMianResult left, other;
        ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kLmResult, left, true, false));
        ASSERT_TRUE(Dtq::ReadDtqLiMianFile(kLmResult, other, false, false));
        EXPECT_EQ(left.m_arrLiMian.GetSize(), 1) << oneSide;
        EXPECT_EQ(other.m_arrLiMian.GetSize(), oneSide ? 0 : 2) << oneSide;
        CloseDtqElevationDesign();
    }
}

// The erasing command as the module shell registers it.
void LmDelLmct() {
    AcApDocument* document = acDocManager->curDocument();
    if (document == nullptr || acDocManager->lockDocument(document) != Acad::eOk) return;
    EraseDtqSketchEntities();
    acDocManager->unlockDocument(document);
}

TEST_F(LiMianDesignTest, NoAtTheCloseQuestionErasesTheSketchAndItsSegments) {
    CDtqLiMianSheJiDlg& window = Drawn();
    window.SetModified(true);
    acedRegCmds->addCommand(L"LMTEST", L"DLHDM_DELLMCT", L"DLHDM_DELLMCT", ACRX_CMD_MODAL | ACRX_CMD_NOINTERNALLOCK,
                            LmDelLmct);
    Script(L"No");
    window.OnExit();
    ASSERT_EQ(g_pDtqLiMianSheJiDlg, nullptr);
    acDocManager->runQueued();
    acedRegCmds->removeGroup(L"LMTEST");
    EXPECT_EQ(Sketches(), 0u);
    EXPECT_EQ(Segments(), 0u);
    EXPECT_TRUE(g_idDtqSketch.isNull());
}

// The sketch's design line lies at 20 (y 60 above the base), the rule at 14.
constexpr double kLmLineY = kLmBaseY + 60;

TEST_F(LiMianDesignTest, CellEditsMoveTheSegmentsAndTheirNeighbours) {
    const struct {
        const char* what;
        int row, column;
        double typed; // a stake or a number
        bool accepted;
        double start0, end0, start1, end1;
        const wchar_t* lengthCell; // row `row`'s length afterwards
    } rows[] = {
        {"a start before the previous end moves that end", 1, 0, 15, true, 10, 15, 15, 60, L"45.000"},
        {"a start at the previous start is refused", 1, 0, 10, false, 10, 20, 30, 60, L"30.000"},
        {"an end beyond the sketch's end is its end", 1, 1, 140, true, 10, 20, 30, 100, L"70.000"},
        {"a length of 25 ends 25 after the start", 1, 6, 25, true, 10, 20, 30, 55, L"25.000"},
        {"an end into the next segment moves its start", 0, 1, 35, true, 10, 35, 35, 60, L"25.000"},
    };
    for (const auto& row : rows) {
        Dtq::CLiMianResult saved = LmDesignedLeft();
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, saved, true, false));
        CDtqLiMianSheJiDlg& window = Drawn();
        ASSERT_EQ(window.Result().m_arrLiMian.GetSize(), 2);
        CString text;
        if (row.column == 6)
            text.Format(L"%g", row.typed);
        else
            text = window.StakeText(row.typed);
        EXPECT_EQ(window.EndListEdit(row.row, row.column, text), row.accepted) << row.what;
        const Dtq::CLiMianDataArray& s = window.Result().m_arrLiMian;
        ASSERT_EQ(s.GetSize(), 2) << row.what;
        EXPECT_NEAR(s[0].m_dSZh, row.start0, 1e-6) << row.what;
        EXPECT_NEAR(s[0].m_dEZh, row.end0, 1e-6) << row.what;
        EXPECT_NEAR(s[1].m_dSZh, row.start1, 1e-6) << row.what;
        EXPECT_NEAR(s[1].m_dEZh, row.end1, 1e-6) << row.what;
        EXPECT_EQ(window.WallList().GetItemText(row.row, 6), CString(row.lengthCell)) << row.what;
        EXPECT_EQ(window.IsModified(), row.accepted) << row.what;
        // The entity stands where the segment says.
        EXPECT_NEAR(LmCorner(s[1].m_idLiMian, KvYxsDtqLiMianEntity::kEndBottom).x, kLmBaseX + row.end1, 1e-6)
            << row.what;
        EXPECT_NEAR(LmCorner(s[1].m_idLiMian, KvYxsDtqLiMianEntity::kStartTop).y, kLmLineY, 1e-6) << row.what;
        CloseDtqElevationDesign();
    }
}

TEST_F(LiMianDesignTest, AnEditedEndStandsByTheCornerRuleOfTheSketch) {
    // fill: top on the line; cut h > m: bottom m below it; cut h <= m: top on it.
    const struct {
        const char* what;
        bool fill;
        double height, burial, typedHeight;
        double top, bottom; // sketch y above the base after the height edit
    } rows[] = {
        {"fill wall", true, 3, 0, 2, 60, 40},
        {"cut wall deeper than buried", false, 3, 1, 2, 70, 50},
        {"cut wall no higher than buried", false, 3, 2.5, 2, 60, 40},
        {"a height below the smallest size is snapped up to it", true, 3, 0, 1.5, 60, 40},
    };
    for (const auto& row : rows) {
        Dtq::CLiMianResult saved = LmDesignedLeft();
        for (Dtq::CDtq* wall : {&saved.m_arrLiMian[0].m_StartDtq, &saved.m_arrLiMian[0].m_EndDtq}) {
            wall->m_bFill = row.fill;
            wall->m_size.h = row.height * 1000;
            wall->SetMaiShen(row.burial);
        }
        ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, saved, true, false));
        CDtqLiMianSheJiDlg& window = Drawn();
        CString typed;
        typed.Format(L"%g", row.typedHeight);
        ASSERT_TRUE(window.EndListEdit(0, 4, typed)) << row.what;
        const Dtq::CLiMianData& g = window.Result().m_arrLiMian[0];
        EXPECT_NEAR(LmCorner(g.m_idLiMian, KvYxsDtqLiMianEntity::kStartTop).y, kLmBaseY + row.top, 1e-6) << row.what;
        EXPECT_NEAR(LmCorner(g.m_idLiMian, KvYxsDtqLiMianEntity::kStartBottom).y, kLmBaseY + row.bottom, 1e-6)
            << row.what;
        EXPECT_NEAR(g.m_StartDtq.m_size.h, 2000, 1e-6) << row.what;
        // Moving the start keeps the rule; a redraw places the entity the same.
        ASSERT_TRUE(window.EndListEdit(0, 0, window.StakeText(12))) << row.what;
        AcGePoint3d rule[4];
        g.GetVertex(CDtqLiMianSheJiDlg::kExaggeration, rule[0], rule[1], rule[2], rule[3]);
        for (int corner = 0; corner < 4; ++corner)
            EXPECT_TRUE(LmCorner(g.m_idLiMian, static_cast<KvYxsDtqLiMianEntity::PtType>(corner)).isEqualTo(rule[corner]))
                << row.what << " corner " << corner;
        EXPECT_NEAR(LmCorner(g.m_idLiMian, KvYxsDtqLiMianEntity::kStartTop).y, kLmBaseY + row.top, 1e-6) << row.what;
        CloseDtqElevationDesign();
    }
}

TEST_F(LiMianDesignTest, ASelectedRowBlinksItsSegmentAndAnotherRowStopsIt) {
    Dtq::CLiMianResult saved = LmDesignedLeft();
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, saved, true, false));
    CDtqLiMianSheJiDlg& window = Drawn();
    window.WallList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    const int first = window.SelectedBlink();
    EXPECT_NE(first, 0);
    EXPECT_EQ(KVHasTwinkle(first), 1);
    window.WallList().SetItemState(0, 0, LVIS_SELECTED);
    window.WallList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(KVHasTwinkle(first), 0);
    EXPECT_EQ(KVHasTwinkle(window.SelectedBlink()), 1);
    KVStopAllTwinkle(nullptr);
}

// The watch the module installs, for the cases.
class LiMianGripTest : public LiMianDesignTest {
protected:
    void SetUp() override {
        LiMianDesignTest::SetUp();
        m_previous = KvYxsDtqLiMianEntity::m_pWahch;
        KvYxsDtqLiMianEntity::installWatch(&m_watch);
    }
    void TearDown() override {
        KvYxsDtqLiMianEntity::installWatch(m_previous);
        LiMianDesignTest::TearDown();
    }
    // A grip of the segment taken and dragged by the user, then Esc.
    void DragGrip(AcDbObjectId id, const AcGePoint3d& grip, const AcGePoint3d& to) {
        platform::Interaction::Instance().Reset();
        CString steps;
        steps.Format(L"handle %s\n%.6f,%.6f\ndrag %.6f,%.6f\n<esc>", LmHandle(id).GetString(), grip.x, grip.y, to.x,
                     to.y);
        Script(steps.GetString());
        acDocManager->sendStringToExecute(acDocManager->curDocument(), L"GRIP_STRETCH\n", true, false, false);
        acDocManager->runQueued();
    }
    WatchDtqEdit m_watch;
    WatchDtqEditBase* m_previous = nullptr;
};

TEST_F(LiMianGripTest, DraggingAGripShowsTheWallAtTheDraggedEdge) {
    CDtqLiMianSheJiDlg& window = Drawn();
    const AcDbObjectId id = window.Result().m_arrLiMian[0].m_idLiMian;
    const AcGePoint3d bottom = LmCorner(id, KvYxsDtqLiMianEntity::kStartBottom);
    // The bottom grip of a 3 m fill wall under the line at 20.
    DragGrip(id, bottom, bottom);
    EXPECT_EQ(window.GetStatusText(),
              CString(L"YXS墙高:3.000 墙底高17.000(墙顶高:20.000 自然高:15.000 设计高:20.000)"));
    EXPECT_TRUE(LmCorner(id, KvYxsDtqLiMianEntity::kStartBottom).isEqualTo(bottom)) << "Esc keeps it";
    // The start edge's grip shows its stake; the centre grip shows nothing.
    const AcGePoint3d top = LmCorner(id, KvYxsDtqLiMianEntity::kStartTop);
    const AcGePoint3d edge = bottom + 0.5 * (top - bottom);
    DragGrip(id, edge, edge);
    EXPECT_EQ(window.GetStatusText(), CString(L"YXS起始桩号:") + window.StakeText(10));
    window.SetStatusText(L"before");
    const AcGePoint3d end = LmCorner(id, KvYxsDtqLiMianEntity::kEndTop);
    const AcGePoint3d centre = bottom + 0.5 * (end - bottom);
    DragGrip(id, centre, centre);
    EXPECT_EQ(window.GetStatusText(), CString(L"before"));
}

TEST_F(LiMianGripTest, WithoutTheWindowTheWatchKnowsNothingAndANullSketchIdDoesNotSnap) {
    double lo = 0, hi = 0, h = 3, w1 = 0, w2 = 0, w3 = 0;
    EXPECT_FALSE(m_watch.IsHaveDlg());
    EXPECT_EQ(m_watch.GetSjg(AcGePoint3d(kLmBaseX, kLmBaseY, 0), 10), 9999.0);
    EXPECT_FALSE(m_watch.getXRange(kLmBaseX, lo, hi, true));
    EXPECT_FALSE(m_watch.searchDtqH(L"YXS", h, w1, w2, w3));
    CDtqLiMianSheJiDlg& window = Drawn();
    EXPECT_TRUE(m_watch.IsHaveDlg());
    EXPECT_TRUE(m_watch.searchDtqH(L"yxs", h, w1, w2, w3)) << "type names compare without case";
    KvYxsDtqLiMianEntity* segment = nullptr;
    ASSERT_EQ(acdbOpenObject(segment, window.Result().m_arrLiMian[0].m_idLiMian, AcDb::kForRead), Acad::eOk);
    AcGePoint3d a, b;
    EXPECT_TRUE(m_watch.getpoint(segment, a, b));
    EXPECT_NEAR(a.y, kLmLineY, 1e-9);
    g_idDtqSketch = AcDbObjectId();
    EXPECT_FALSE(m_watch.getpoint(segment, a, b)) << "the sketch is in the drawing, but not remembered";
    segment->close();
}

TEST_F(LiMianGripTest, TheWindowRollsUpOnlyFromTheTopEdgeAndTheDragStepGoesToTheWatch) {
    CDtqLiMianSheJiDlg& window = Drawn();
    window.PreData().m_strStep = L"0.5";
    CRect rect;
    window.GetWindowRect(&rect);
    ASSERT_EQ(rect.top, 0);
    const struct {
        int top;
        bool rolls;
    } rows[] = {{2, true}, {3, false}, {0, true}};
    for (const auto& row : rows) {
        window.SetWindowPos(nullptr, 0, row.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        SetCursorPos(ui::kScreenWidth - 1, ui::kScreenHeight - 1);
        EXPECT_EQ(hostui::KeepsFocus(window.GetSafeHwnd()), FALSE);
        CRect now;
        window.GetWindowRect(&now);
        EXPECT_EQ(now.top < 0, row.rolls) << row.top;
        EXPECT_EQ(now.Height(), rect.Height());
        if (row.rolls) {
            // The pointer on the strip brings it down again.
            ui::MoveMouse(POINT{10, 1});
            window.GetWindowRect(&now);
            EXPECT_EQ(now.top, 0);
        }
    }
    EXPECT_DOUBLE_EQ(m_watch.GetStep(), 0.5);
}

TEST_F(LiMianDesignTest, PlacedSegmentsSnapToTheLineAndChainFromEndToEnd) {
    const struct {
        const char* what;
        int kind;
        std::wstring steps;
        std::vector<std::pair<double, double>> added; // new segments' stakes
    } rows[] = {
        {"a start left of the line is its first point; an end at the gap's end is taken", 0,
         L"499990,3000040\n500010,3000030\n\n", {{0, 10}}},
        {"an end at the start is refused, the next one taken", 0,
         L"500030,3000060\n500030,3000030\n500040,3000030\n\n", {{30, 40}}},
        {"segments of one run share their ends", 1, L"500030,3000060\n500040,3000090\n500055,3000090\n\n",
         {{30, 40}, {40, 55}}},
    };
    for (const auto& row : rows) {
        CDtqLiMianSheJiDlg& window = Drawn();
        AcDbObjectId sketch;
        ASSERT_TRUE(FindDtqSketchEntity(sketch));
        platform::Interaction::Instance().Reset();
        Script(row.steps);
        EXPECT_TRUE(PlaceDtqLiMianSegments(L"YXS", row.kind, sketch)) << row.what;
        const Dtq::CLiMianDataArray& s = window.Result().m_arrLiMian;
        ASSERT_EQ(s.GetSize(), 1 + static_cast<int>(row.added.size())) << row.what;
        for (const auto& [from, to] : row.added) {
            int found = -1;
            for (int i = 0; i < s.GetSize(); ++i)
                if (std::abs(s[i].m_dSZh - from) < 1e-6 && std::abs(s[i].m_dEZh - to) < 1e-6) found = i;
            ASSERT_GE(found, 0) << row.what << " " << from;
            const Dtq::CLiMianData& g = s[found];
            EXPECT_NEAR(g.m_StartDtq.m_size.h, 3000, 1e-6) << row.what;
            const AcGePoint3d top = LmCorner(g.m_idLiMian, KvYxsDtqLiMianEntity::kStartTop);
            const AcGePoint3d bottom = LmCorner(g.m_idLiMian, KvYxsDtqLiMianEntity::kStartBottom);
            if (row.kind == 0) {
                EXPECT_NEAR(top.y, kLmLineY, 1e-6) << row.what;
                EXPECT_NEAR(bottom.y, kLmLineY - 30, 1e-6) << row.what;
            } else {
                // A quarter of the wall buried, three quarters above the line.
                EXPECT_NEAR(top.y, kLmLineY + 22.5, 1e-6) << row.what;
                EXPECT_NEAR(bottom.y, kLmLineY - 7.5, 1e-6) << row.what;
                EXPECT_NEAR(g.m_StartDtq.GetMaiShen(), 0.75, 1e-3) << row.what;
                EXPECT_NEAR(g.m_EndDtq.GetMaiShen(), 0.75, 1e-3) << row.what;
            }
        }
        EXPECT_EQ(Segments(), static_cast<size_t>(s.GetSize())) << row.what;
        CloseDtqElevationDesign();
    }
}


TEST_F(LiMianDesignTest, TheModifyCommandFillsTheDialogFromThePickedSegmentAndItsStretch) {
    Dtq::CLiMianResult saved = LmDesignedLeft();
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(kLmResult, saved, true, false));
    CDtqLiMianSheJiDlg& window = Drawn();
    const Dtq::CLiMianDataArray& s = window.Result().m_arrLiMian;
    CDtqLiMianModiDlg dialog(&window);
    dialog.m_idLiMian = s[1].m_idLiMian;
    ASSERT_TRUE(window.GetSegmentForModify(dialog));
    const LiMianModiData& d = dialog.m_data;
    EXPECT_EQ(d.eType, CString(L"YXS"));
    EXPECT_EQ(d.bFill, 1);
    EXPECT_DOUBLE_EQ(d.start.dZh, 30);
    EXPECT_DOUBLE_EQ(d.end.dZh, 60);
    for (const LiMianEndData* end : {&d.start, &d.end}) {
        EXPECT_DOUBLE_EQ(end->dMinZh, 20) << "the previous segment's end";
        EXPECT_DOUBLE_EQ(end->dMaxZh, 100) << "the sketch's end";
        EXPECT_NEAR(end->dTopH, 20, 1e-9);
        EXPECT_NEAR(end->dBottomH, 17, 1e-9);
        EXPECT_NEAR(end->dH, 3, 1e-9);
    }
    AcDbObjectId sketch;
    ASSERT_TRUE(FindDtqSketchEntity(sketch));
    dialog.m_idLiMian = sketch;
    EXPECT_FALSE(window.GetSegmentForModify(dialog));

    // "HDM_DTQMODI": a pick that is no segment is told on the command line;
    // a segment opens the dialog, whose OK writes the entity back.
    platform::Interaction::Instance().Reset();
    Script(std::wstring(L"handle ") + LmHandle(sketch).GetString());
    window.ModifyWall();
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"没有选中挡墙,请重新选择!"), std::wstring::npos);
    window.SetModified(false);
    platform::Interaction::Instance().Reset();
    Script(std::wstring(L"handle ") + LmHandle(s[1].m_idLiMian).GetString() + L"\nok");
    window.ModifyWall();
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    EXPECT_TRUE(window.IsModified()) << "the entity was written";
    ASSERT_EQ(s.GetSize(), 2);
    EXPECT_DOUBLE_EQ(s[1].m_dSZh, 30);
    EXPECT_NEAR(s[1].m_StartDtq.m_size.h, 3000, 1e-6);
}

TEST_F(LiMianDesignTest, ASegmentEntityNoSizeFitsIsErasedAndNotTakenOver) {
    CDtqLiMianSheJiDlg& window = Drawn();
    const struct {
        const wchar_t* type;
        bool taken;
    } rows[] = {{L"YXS", true}, {L"NOSUCH", false}};
    for (const auto& row : rows) {
        auto* entity = new KvYxsDtqLiMianEntity();
        entity->SetDtqType(row.type);
        entity->SetVertex(AcGePoint3d(kLmBaseX + 50, kLmLineY - 30, 0), AcGePoint3d(kLmBaseX + 50, kLmLineY, 0),
                          AcGePoint3d(kLmBaseX + 60, kLmLineY - 30, 0), AcGePoint3d(kLmBaseX + 60, kLmLineY, 0));
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(entity, id), Acad::eOk);
        entity->close();
        const int before = static_cast<int>(window.Result().m_arrLiMian.GetSize());
        EXPECT_EQ(window.AddSegmentFromEntity(id), row.taken);
        EXPECT_EQ(window.Result().m_arrLiMian.GetSize(), before + (row.taken ? 1 : 0));
        EXPECT_EQ(id.isErased(), !row.taken);
    }
    // Kept in stake order.
    EXPECT_DOUBLE_EQ(window.Result().m_arrLiMian[1].m_dSZh, 50);
}


TEST_F(LiMianDesignTest, LayingOutWallsFromTheMenuPlacesTheChosenTypeAndMarksTheDesign) {
    CDtqLiMianSheJiDlg& window = Drawn();
    platform::Interaction::Instance().Reset();
    // The new-wall dialog's first type and fill kind, then a segment 30-40.
    Script(L"ok\n500030,3000060\n500040,3000030\n\n");
    window.SendMessage(WM_COMMAND, MAKEWPARAM(CDtqLiMianSheJiDlg::IDM_LM_LAYOUT, 0), 0);
    ASSERT_EQ(window.Result().m_arrLiMian.GetSize(), 2);
    EXPECT_DOUBLE_EQ(window.Result().m_arrLiMian[1].m_dSZh, 30);
    EXPECT_EQ(window.Result().m_arrLiMian[1].m_StartDtq.m_strName, CString(L"YXS"));
    EXPECT_TRUE(window.IsModified());
    EXPECT_TRUE(window.IsIdle());
    EXPECT_TRUE(window.IsRollUpEnabled());
    EXPECT_EQ(window.WallList().GetItemCount(), 2);
    EXPECT_EQ(window.GetStatusText(), CString(L"")) << "the list refilled";
}


TEST_F(LiMianDesignTest, TheTypeAndKindCellsGetNoEditorAndHeightsAreEditedWithinTheTypesHeights) {
    CDtqLiMianSheJiDlg& window = Drawn();
    CKVListCtrl& list = window.WallList();
    const struct {
        int column;
        bool editor;
        double least, most;
    } rows[] = {{2, false, 0, 0}, {3, false, 0, 0}, {4, true, 2, 3}, {6, true, 0.001, 1e30}};
    for (const auto& row : rows) {
        NMLVDISPINFO info{};
        info.hdr.code = LVN_BEGINLABELEDIT;
        info.item.iItem = 0;
        info.item.iSubItem = row.column;
        ui::NotifyParent(list.GetSafeHwnd(), &info.hdr);
        auto* edit = dynamic_cast<CSuperEdit*>(list.GetEditWnd());
        EXPECT_EQ(edit != nullptr, row.editor) << row.column;
        if (edit == nullptr) continue;
        double value = 0, least = 0, most = 0;
        ASSERT_TRUE(edit->GetAllValue(value, least, most)) << row.column;
        EXPECT_DOUBLE_EQ(least, row.least) << row.column;
        EXPECT_DOUBLE_EQ(most, row.most) << row.column;
        list.EndEdit();
    }
    EXPECT_FALSE(window.IsModified()) << "the texts came back unchanged";
}


TEST_F(LiMianDesignTest, TwoSketchesWithoutTheLastOneKnownRefuseTheLayout) {
    CDtqLiMianSheJiDlg& window = Drawn();
    AcArray<AcDbEntity*> second;
    second.append(new KvDtqLiMianCaoTuEntity());
    AcDbObjectIdArray ids;
    ASSERT_EQ(DL::AddToModelSpace(second, ids), Acad::eOk);
    g_idDtqSketch = AcDbObjectId();
    platform::Interaction::Instance().Reset();
    Script(L"OK");
    window.OnLayOutWall();
    EXPECT_TRUE(Told(L"图面上没有立面草图!"));
    EXPECT_EQ(window.Result().m_arrLiMian.GetSize(), 1) << "nothing laid out";
    EXPECT_FALSE(window.IsModified());
}

} // namespace
