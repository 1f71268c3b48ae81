// The superelevation and widening design: its settings, the checks of the
// fixed values, which curves need superelevation, the sections at a curve,
// a failed query that stops the run, and the result files kept, deleted or
// refused.
#include "routeplan/superelevation/cgjkdlg.h"

#include "routeplan/superelevation/cgjkcal.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"
#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"
#include "ui/controls.h"
#include "ui/wnd.h"
#include "win/process.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kDb = L"T:\\rules\\criterion.mdb";
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
// The shipped criteria of 高速公路 80 km/h (speed code 3): the radius without
// superelevation, and the limit radius, at and below which the maximum
// superelevation (8 %) applies; class 1 widening starts at 250 m.
constexpr double kNoSuper = 2500;
constexpr double kLimit = 250;

HDM::CBlkData Board(int type, double width, double slope) {
    HDM::CBlkData board;
    board.m_nType = type;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_nWiden = 1;
    return board;
}

HDM::CSesData Section(double stake, double width = 7.5, double slope = -2) {
    HDM::CSesData ses;
    ses.m_dStake = stake;
    for (HDM::CBlkDataArray* side : {&ses.m_LeftBlkArr, &ses.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, width, slope));
        side->Add(Board(HDM::kShoulder, 0.75, -3));
    }
    return ses;
}

CgJk::CWanDaoData Arc(double radius, bool cg, bool jk) {
    CgJk::CWanDaoData c;
    c.m_dRadius = radius;
    c.m_bNeedCG = cg;
    c.m_bNeedJK = jk;
    c.m_cgBaseData = {0.04, 1, 0, 0, 60, 60};
    c.m_jkBaseData = {0, 0, 0.8, 50, 50};
    return c;
}

class CgjkDlgTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        m_checkMessageBoxes = false;
        std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                                   suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", L"[设计高程线位置]\r\n设计高程线=0\r\n");
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kDb));
        dlg = std::make_unique<CCgjkDlg>(AcDbObjectIdArray(), 0, 1000);
        ASSERT_EQ(dlg->m_ado.OpenAccess(kDb), 1);
        dlg->m_nGrade = 1;
        dlg->m_dSpeed = 80;
        dlg->m_strStakeCode = L"K";
        dlg->m_strPrjDir = L"T:\\P\\";
    }
    void TearDown() override {
        dlg.reset();
        DrawingTest::TearDown();
    }
    static bool Shown(const std::wstring& text) {
        const auto lines = platform::Interaction::Instance().Transcript();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::wstring& l) { return l.find(text) != std::wstring::npos; });
    }
    static std::string ReadNative(const wchar_t* path) {
        std::string text;
        if (FILE* f = std::fopen(suitetest::Native(path).string().c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                text.append(buffer, n);
            std::fclose(f);
        }
        return text;
    }
    std::unique_ptr<CCgjkDlg> dlg;
};

TEST_F(CgjkDlgTest, SettingsWrittenAsIntegersReadBackAndTheWideningCurveIsItsOwnKey) {
    const struct {
        int mode, cls;
        int widenType;
    } cases[] = {{0, 1, 0}, {1, 0, 1}, {1, 2, 1}};
    for (const auto& c : cases) {
        dlg->m_nDesignLine = 2;
        dlg->m_bFixSlope = TRUE;
        dlg->m_bFixRate = FALSE;
        dlg->m_bFixWidenLen = TRUE;
        dlg->m_bFixWiden = FALSE;
        dlg->m_strSlope = L"3.5";
        dlg->m_strRate = L"200";
        dlg->m_nWidenMode = c.mode;
        dlg->m_nWidenClass = c.cls;
        dlg->m_bDynUpdate = FALSE;
        dlg->SaveSettings();
        const std::string ini = ReadNative(L"T:\\P\\kvvrcfg.ini");
        EXPECT_NE(ini.find("=" + std::to_string(c.cls)), std::string::npos);

        CCgjkDlg fresh(AcDbObjectIdArray(), 0, 0);
        fresh.ReadSettings();
        EXPECT_EQ(fresh.m_nDesignLine, 2);
        EXPECT_TRUE(fresh.m_bFixSlope);
        EXPECT_FALSE(fresh.m_bFixRate);
        EXPECT_TRUE(fresh.m_bFixWidenLen);
        EXPECT_EQ(fresh.m_strSlope, CString(L"3.5"));
        EXPECT_EQ(fresh.m_strRate, CString(L"200"));
        EXPECT_EQ(fresh.m_nWidenMode, c.mode);
        EXPECT_EQ(fresh.m_nWidenClass, c.cls);
        EXPECT_FALSE(fresh.m_bDynUpdate);
        int type = -1;
        ASSERT_TRUE(DL::GetWidenType(type));
        EXPECT_EQ(type, c.widenType) << c.mode << "/" << c.cls;
    }
}

TEST_F(CgjkDlgTest, FixedValuesAreCheckedBeforeARun) {
    const struct {
        int grade, area;
        int which; // 0 slope, 1 rate, 2 widening length, 3 widening
        const wchar_t* value;
        const wchar_t* message; // nullptr: passes
    } cases[] = {
        {9, 1, 0, L"4", L"城市立交匝道积雪冰冻地区最大超高横坡不应超过3.5%"},
        {9, 1, 0, L"3.5", nullptr},
        {9, 0, 0, L"6.5", L"城市立交匝道一般地区最大超高横坡不应超过6%"},
        {1, 0, 0, L"20", nullptr},
        {1, 0, 0, L"20.001", L"超高横坡输入有误"},
        {1, 0, 1, L"330", nullptr},
        {1, 0, 1, L"331", L"超高渐变率输入有误"},
        {1, 0, 3, L"50", nullptr},
        {1, 0, 3, L"50.001", L"加宽值输入有误"},
        {1, 0, 2, L"0", L"加宽缓和段长输入有误"},
    };
    dlg->m_setDlg.m_arrWanDao.Add(Arc(300, true, true));
    for (const auto& c : cases) {
        platform::Interaction::Instance().Reset();
        dlg->m_nGrade = c.grade;
        dlg->m_nArea = c.area;
        dlg->m_bFixSlope = c.which == 0;
        dlg->m_bFixRate = c.which == 1;
        dlg->m_bFixWidenLen = c.which == 2;
        dlg->m_bFixWiden = c.which == 3;
        CString* edits[4] = {&dlg->m_strSlope, &dlg->m_strRate, &dlg->m_strWidenLen, &dlg->m_strWiden};
        *edits[c.which] = c.value;
        if (c.message) Script(L"OK");
        EXPECT_EQ(dlg->CheckFixedInput(), c.message == nullptr) << c.grade << " " << std::wstring(c.value);
        if (c.message) {
            EXPECT_TRUE(Shown(c.message)) << std::wstring(c.message);
        }
    }
    dlg->m_setDlg.m_arrWanDao[0].m_bNeedCG = dlg->m_setDlg.m_arrWanDao[0].m_bNeedJK = false;
    Script(L"OK");
    EXPECT_FALSE(dlg->CheckFixedInput());
    EXPECT_TRUE(Shown(L"没有弯道满足超高加宽,请检查车速和弯道半径."));
}

TEST_F(CgjkDlgTest, NeedsFollowTheRadiiOfTheRules) {
    const struct {
        double radius;
        bool cg, jk;
    } cases[] = {
        {kNoSuper - 0.00005, false, false},
        {kNoSuper - 0.001, true, false},
        {400, true, false},
        {kLimit - 50, true, true},
        {3000, false, false},
    };
    for (const auto& c : cases)
        dlg->m_setDlg.m_arrWanDao.Add(Arc(c.radius, false, false));
    ASSERT_TRUE(dlg->MarkCurves());
    for (int i = 0; i < dlg->m_setDlg.m_arrWanDao.GetSize(); ++i) {
        EXPECT_EQ(dlg->m_setDlg.m_arrWanDao[i].m_bNeedCG, cases[i].cg) << cases[i].radius;
        EXPECT_EQ(dlg->m_setDlg.m_arrWanDao[i].m_bNeedJK, cases[i].jk) << cases[i].radius;
    }
    ASSERT_TRUE(dlg->FillCurveValues(false));
    EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[2].m_cgBaseData.m_superSlope, 0.07) << "the code's 7 %, 420 to 320 m";
    EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[3].m_cgBaseData.m_superSlope, 0.08) << "the maximum";
    EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[3].m_jkBaseData.m_widenWidth, 0.4)
        << "200 m is in the code's range 250 to 200 m, of a two-lane road";
}

// A highway of 80 km/h with the crown "坡度＞2%": between its two radii
// without superelevation (2500 and 3350 m) a curve gets the crown of its
// section, never the maximum; a row of 2 % is raised to the crown; without
// sections the least crown of the class. A radius the database has no row
// for keeps its slope and the dialog names the grade, speed and radius.
TEST_F(CgjkDlgTest, ANearFlatCurveGetsTheCrownAndAMissingRowIsTold) {
    dlg->m_nCrown = 1;
    for (double radius : {3000.0, 2000.0, 400.0, 200.0})
        dlg->m_setDlg.m_arrWanDao.Add(Arc(radius, false, false));
    dlg->m_sesArr.Add(Section(0, 7.5, -2.5));
    dlg->m_sesArr.Add(Section(3000, 7.5, -2.5));
    ASSERT_TRUE(dlg->MarkCurves());
    ASSERT_TRUE(dlg->FillCurveValues(false));
    const double slopes[] = {0.025, 0.025, 0.07, 0.08};
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[i].m_cgBaseData.m_superSlope, slopes[i]) << i;

    dlg->m_sesArr.RemoveAll();
    ASSERT_TRUE(dlg->FillCurveValues(false));
    EXPECT_NEAR(dlg->m_setDlg.m_arrWanDao[0].m_cgBaseData.m_superSlope, 0.02, 1e-12)
        << "the least crown above 2 %, not the maximum";

    dlg->m_nCrown = 0;
    dlg->m_setDlg.m_arrWanDao.RemoveAll();
    dlg->m_setDlg.m_arrWanDao.Add(Arc(1000, false, false));
    ASSERT_NE(dlg->m_ado.ExecuteSQL(L"DELETE FROM Road_Super WHERE Speed_Code = 3"), 0);
    ASSERT_TRUE(dlg->MarkCurves());
    Script(L"OK");
    ASSERT_TRUE(dlg->FillCurveValues(false));
    EXPECT_TRUE(Shown(L"规范数据库中没有高速公路设计车速80km/h半径1000.000m的超高横坡"));
    EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[0].m_cgBaseData.m_superSlope, 0.04) << "not the maximum";
}

// The widening of a curve counts the lanes of its section: each 3.5 m of a
// motor carriageway board one lane. A city road widens each lane by the
// table's value (普通汽车 at 150 m: 0.6 m), a highway's table is that of
// two lanes (class 1 at 199 m: 0.6 m). The settings table counts the same.
TEST_F(CgjkDlgTest, TheWideningCountsTheLanesOfTheCurvesSection) {
    const struct {
        int grade, speed, widenClass;
        double radius, laneBoard;
        int lanes;
        double width;
    } rows[] = {
        {0, 60, 1, 150, 3.5, 2, 1.2}, // 主干路, one lane a side
        {0, 60, 1, 150, 7.0, 4, 2.4}, // two lanes a side
        {2, 60, 0, 199, 3.75, 2, 0.6}, // 一级公路, two lanes
        {2, 60, 0, 199, 7.5, 4, 1.2},
    };
    for (const auto& row : rows) {
        dlg->m_nGrade = row.grade;
        dlg->m_dSpeed = row.speed;
        dlg->m_nWidenClass = row.widenClass;
        dlg->m_sesArr.RemoveAll();
        dlg->m_sesArr.Add(Section(0, row.laneBoard));
        dlg->m_sesArr.Add(Section(3000, row.laneBoard));
        dlg->m_setDlg.m_arrWanDao.RemoveAll();
        dlg->m_setDlg.m_arrWanDao.Add(Arc(row.radius, false, false));
        ASSERT_TRUE(dlg->MarkCurves()) << row.grade;
        ASSERT_TRUE(dlg->m_setDlg.m_arrWanDao[0].m_bNeedJK) << row.grade;
        ASSERT_TRUE(dlg->FillCurveValues(false));
        const CgJk::CWanDaoData& curve = dlg->m_setDlg.m_arrWanDao[0];
        EXPECT_EQ(dlg->CurveLanes(curve), row.lanes) << row.grade << " " << row.laneBoard;
        EXPECT_NEAR(curve.m_jkBaseData.m_widenWidth, row.width, 1e-12) << row.grade << " " << row.laneBoard;
        ASSERT_TRUE(dlg->m_setDlg.m_curveLanes);
        EXPECT_EQ(dlg->m_setDlg.m_curveLanes(curve), row.lanes);
    }
}

// A curve without a spiral (or one run out by its rate) gets a widening
// transition: the superelevation run-out's length, B·Δi·X with X at least
// the steepest rate of the speed (80 km/h about the centre line: 1/200),
// when its rate is given; else 1:15 of the widening, at least 10 m.
TEST_F(CgjkDlgTest, ACurveWithoutASpiralGetsAWideningLength) {
    const struct {
        const wchar_t* rate;
        double laneBoard;
        double length;
    } rows[] = {
        {L"150", 3.75, 0.375 * 200}, // 3.75 m at 8 % from 2 %: 0.375 m, steeper than 1/200
        {L"250", 3.75, 0.375 * 250},
        {L"0", 3.75, 10},            // 0.4 m of widening: 6 m, at least 10 m
        {L"0", 7.5, 15 * 0.8},       // four lanes: 0.8 m
    };
    for (const auto& row : rows) {
        dlg->m_strRate = row.rate;
        dlg->m_sesArr.RemoveAll();
        dlg->m_sesArr.Add(Section(0, row.laneBoard));
        dlg->m_sesArr.Add(Section(3000, row.laneBoard));
        dlg->m_setDlg.m_arrWanDao.RemoveAll();
        dlg->m_setDlg.m_arrWanDao.Add(Arc(200, false, false));
        ASSERT_TRUE(dlg->MarkCurves());
        ASSERT_TRUE(dlg->FillCurveValues(false));
        const CgJk::JKBaseData& jk = dlg->m_setDlg.m_arrWanDao[0].m_jkBaseData;
        EXPECT_NEAR(jk.m_widenLength1, row.length, 1e-9) << std::wstring(row.rate) << " " << row.laneBoard;
        EXPECT_NEAR(jk.m_widenLength2, row.length, 1e-9) << std::wstring(row.rate) << " " << row.laneBoard;
        if (std::wstring(row.rate) != L"0")
            EXPECT_TRUE(dlg->m_setDlg.CheckCurveData()) << "the run is not stopped for a length";
    }
}

TEST_F(CgjkDlgTest, AFailedQueryStopsTheRunWithNoFileTouched) {
    suitetest::WriteText(L"T:\\P\\K.cg", L"old");
    dlg->m_strCgPath = L"T:\\P\\K.cg";
    dlg->m_setDlg.m_arrWanDao.Add(Arc(400, true, false));
    ASSERT_NE(dlg->m_ado.ExecuteSQL(L"DROP TABLE Road_Super"), 0);
    CgJkRunLog().Add(L"an earlier run's line");
    Script(L"OK\nOK"); // the database layer's box, then the run's
    EXPECT_FALSE(dlg->Calculate());
    EXPECT_TRUE(Shown(L"查询规范数据库失败,计算停止"));
    EXPECT_EQ(ReadNative(L"T:\\P\\K.cg"), "old");
    EXPECT_EQ(CgJkRunLog().GetSize(), 0) << "every run starts with an empty log";
}

TEST_F(CgjkDlgTest, TheSectionOfACurveMustNotChangeInsideIt) {
    const struct {
        const char* name;
        std::vector<HDM::CSesData> sections;
        bool forWiden;
        bool found;
    } cases[] = {
        {"one layout", {Section(0), Section(2000)}, false, true},
        {"a change inside", {Section(0), Section(1150, 7.5, -1.5), Section(2000, 7.5, -1.5)}, false, false},
        {"a change beyond", {Section(0), Section(1500), Section(2000, 8)}, false, true},
        {"slope within 0.001", {Section(0), Section(1100, 7.5, -2.0005), Section(2000)}, false, true},
        {"width changes for widening", {Section(0), Section(1100, 8), Section(2000, 8)}, true, false},
        {"a single section", {Section(0)}, false, false},
    };
    for (const auto& c : cases) {
        dlg->m_sesArr.RemoveAll();
        for (const HDM::CSesData& s : c.sections)
            dlg->m_sesArr.Add(s);
        HDM::CSesData found;
        EXPECT_EQ(dlg->FindCurveSection(1000, 1200, c.forWiden, found), c.found) << c.name;
    }
}

TEST_F(CgjkDlgTest, ResultFilesAreKeptDeletedOrRefused) {
    // Files the run wrote: its tag line first.
    for (const wchar_t* name : {L"T:\\P\\K.cg", L"T:\\P\\K.cgt", L"T:\\P\\K.jk"})
        suitetest::WriteText(name, L"VORL40&K\r\nold\r\n");
    auto arm = [this]() {
        dlg->m_strCgPath = L"T:\\P\\K.cg";
        dlg->m_strCgtPath = L"T:\\P\\K.cgt";
        dlg->m_strJkPath = L"T:\\P\\K.jk";
        dlg->m_bReCg = dlg->m_bReJk = true;
        dlg->m_SuperArr.RemoveAll();
        dlg->m_widenArr.RemoveAll();
    };
    arm();
    EXPECT_TRUE(dlg->WriteResultFiles(false));
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\P\\K.cg")) << "failed curves keep the old files";
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\P\\K.jk"));

    arm();
    EXPECT_TRUE(dlg->WriteResultFiles(true));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.cg"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.cgt"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\P\\K.jk"));
    EXPECT_TRUE(dlg->m_strCgPath.IsEmpty());

    // A file of that name that the run did not write stays, named in the log.
    suitetest::WriteText(L"T:\\P\\K.jk", L"notes\r\n");
    arm();
    CgJkRunLog().RemoveAll();
    EXPECT_TRUE(dlg->WriteResultFiles(true));
    EXPECT_EQ(ReadNative(L"T:\\P\\K.jk"), "notes\r\n");
    ASSERT_EQ(CgJkRunLog().GetSize(), 1);
    EXPECT_EQ(CgJkRunLog()[0], CString(L"文件T:\\P\\K.jk不是本次计算写出的文件,未删除"));

    arm();
    CgJk::RoadSuper super;
    super.m_jdNo = 1;
    dlg->m_SuperArr.Add(super);
    dlg->m_strCgPath = L"T:\\P\\missing\\K.cg";
    dlg->m_strCgtPath = L"T:\\P\\missing\\K.cgt";
    Script(L"OK\nOK");
    EXPECT_FALSE(dlg->WriteResultFiles(true));
    EXPECT_TRUE(Shown(L"写超高文件T:\\P\\missing\\K.cg失败"));
    EXPECT_TRUE(Shown(L"写超高图文件T:\\P\\missing\\K.cgt失败"));
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eCg, L"K"));
    dlg->m_bDynUpdate = TRUE;
    dlg->Finish();
    EXPECT_FALSE(dlg->m_dynUpdate.Started()) << "no dynamic update after a failed write";
}

// Road K: line 800–1000, an arc R 200 turning left 1000–1140, line
// 1140–1340 on "Axis", carriageway edges on "Road" and "XRoad"; plain
// sections along it. The curve needs superelevation and widening.
class CgjkRunTest : public CgjkDlgTest {
protected:
    static AcGePoint3d P(double x, double y) { return AcGePoint3d(kEast + x, kNorth + y, 0); }
    void SetUp() override {
        CgjkDlgTest::SetUp();
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"K");
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
        for (const wchar_t* name : {L"Axis", L"Road", L"XRoad"}) {
            AcDbLayerTable* layers = nullptr;
            ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
            layers->close();
        }
        const double radius = Radius(), alpha = 0.7;
        const AcGePoint3d centre = P(0, radius);
        const double a0 = -ge::kPi / 2, a1 = a0 + alpha;
        const AcGeVector3d dir2(std::cos(alpha), std::sin(alpha), 0);
        const AcGeVector3d left2(-dir2.y, dir2.x, 0);
        const AcGePoint3d b = centre + AcGeVector3d(std::cos(a1), std::sin(a1), 0) * radius;
        auto line = [&](AcGePoint3d s, AcGePoint3d e, const wchar_t* layer) {
            AcDbLine* l = new AcDbLine(s, e);
            l->setLayer(layer);
            AcDbObjectId id;
            EXPECT_EQ(KV::Append(l, id), Acad::eOk);
            l->close();
            return id;
        };
        auto arc = [&](double r, const wchar_t* layer) {
            AcDbArc* a = new AcDbArc(centre, r, a0, a1);
            a->setLayer(layer);
            AcDbObjectId id;
            EXPECT_EQ(KV::Append(a, id), Acad::eOk);
            a->close();
            return id;
        };
        AcDbObjectIdArray pieces;
        pieces.append(line(P(-200, 0), P(0, 0), L"Axis"));
        m_arc = arc(radius, L"Axis");
        pieces.append(m_arc);
        pieces.append(line(b, b + dir2 * 200, L"Axis"));
        ASSERT_TRUE(DL::WriteStakeDef(pieces[0], L"K", L"主线", 800, 1000, 0, false));
        ASSERT_TRUE(DL::WriteStakeDef(pieces[1], L"K", L"主线", 1000, 1000 + radius * alpha, 0, false));
        ASSERT_TRUE(DL::WriteStakeDef(pieces[2], L"K", L"主线", 1000 + radius * alpha, 1200 + radius * alpha, 0,
                                      false));
        for (auto [offset, layer] : {std::pair{7.5, L"Road"}, std::pair{8.25, L"XRoad"}}) {
            for (double side : {1.0, -1.0}) {
                const double d = side * offset;
                line(P(-200, d), P(0, d), layer);
                arc(radius - d, layer);
                const AcGePoint3d bb = b + left2 * d;
                line(bb, bb + dir2 * 200, layer);
            }
        }
        HDM::CHdmDataFile hdm;
        hdm.m_SesArr.Add(Section(0));
        hdm.m_SesArr.Add(Section(3000));
        ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\K.hdm", nullptr));
        dlg->m_pieces = pieces;
        CgJk::CWanDaoData curve(m_arc);
        curve.m_dRadius = radius;
        curve.m_dArcLength = radius * alpha;
        curve.m_bNeedCG = curve.m_bNeedJK = true;
        // Run-outs by the steepest rate 80 km/h allows about the centre line.
        curve.m_cgBaseData = {0.04, 0, 200, 200, 0, 0};
        curve.m_jkBaseData = {0, 0, 0.4, 40, 40};
        dlg->m_setDlg.m_arrWanDao.Add(curve);
        dlg->m_nDesignLine = 0;
        dlg->m_dynUpdate.GetDynUpdateContent(CDynUpdate::eChaoGaoJiaKuan, L"K");
    }
    void TearDown() override {
        CgJkAxisPieces().setLogicalLength(0);
        CgjkDlgTest::TearDown();
    }
    // Below the limit radius and in the shipped class 1 widening range
    // 250 to 200 m.
    virtual double Radius() const { return kLimit - 50; }
    AcDbObjectId m_arc;
};

// Road K with a curve of R 3000 m on a fresh installation, opened as a
// designer opens the dialog on it: the grade and speed from the road's
// information, the crown from its sections.
class CgjkOpenTest : public CgjkRunTest {
protected:
    void SetUp() override {
        CgjkRunTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
    }
    void TearDown() override {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        CgjkRunTest::TearDown();
    }
    double Radius() const override { return 3000; }
};

// A highway interchange ramp (公路立交匝道) reads its crown as highways do:
// at 80 km/h the radius without superelevation is 2500 m at a crown up to
// 2 % and 3350 m above it (JTG D20-2006 表7.3.2, the ramps' rows), so a
// curve of 3000 m on a 2.5 % or 3 % crown takes the crown, as on a
// highway, and none on a 2 % crown.
TEST_F(CgjkOpenTest, AHighwayRampReadsItsCrownAsItsRoadDoes) {
    const struct {
        int grade;
        double crown;
        bool needs;
        double slope;
    } cases[] = {
        {10, 2.5, true, 0.025},
        {10, 3.0, true, 0.03},
        {10, 2.0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << ", crown " << c.crown);
        HDM::CHdmDataFile hdm;
        hdm.m_SesArr.Add(Section(0, 7.5, -c.crown));
        hdm.m_SesArr.Add(Section(3000, 7.5, -c.crown));
        ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\K.hdm", nullptr));
        ASSERT_TRUE(OxData(dlg->m_pieces[0]).SetxData(L"VORLZYXX", 1070, c.grade));
        ASSERT_TRUE(OxData(dlg->m_pieces[0]).SetxData(L"VORLZYXX", 1040, 80.0));
        CCgjkDlg road(dlg->m_pieces, 800, 1200 + 3000 * 0.7);
        ASSERT_TRUE(road.InitData());
        EXPECT_EQ(road.m_nGrade, c.grade);
        EXPECT_EQ(road.m_dSpeed, 80);
        EXPECT_EQ(road.m_nCrown, c.crown > 2 ? 1 : 0) << "the crown class of the sections";
        ASSERT_EQ(road.m_setDlg.m_arrWanDao.GetSize(), 1);
        const CgJk::CWanDaoData& curve = road.m_setDlg.m_arrWanDao[0];
        EXPECT_EQ(curve.m_bNeedCG, c.needs);
        if (c.needs) EXPECT_DOUBLE_EQ(curve.m_cgBaseData.m_superSlope, c.slope);
    }
}

TEST_F(CgjkRunTest, ARunWritesAndRecordsTheThreeFilesAndASecondAsksFirst) {
    const bool ran = dlg->Calculate();
    EXPECT_EQ(CgJkRunLog().GetSize(), 0) << "no curve failed";
    ASSERT_TRUE(ran);
    for (const wchar_t* path : {L"T:\\P\\K.cg", L"T:\\P\\K.cgt", L"T:\\P\\K.jk"})
        EXPECT_TRUE(suitetest::NativeExists(path)) << std::wstring(path);
    EXPECT_EQ(dlg->m_SuperArr.GetSize(), 1);
    EXPECT_EQ(dlg->m_widenArr.GetSize(), 1);
    for (auto type : {CProjManager::eCg, CProjManager::eCgt, CProjManager::eJk})
        EXPECT_TRUE(CProjManager::FileExist(type, L"K")) << type;
    const std::string cg = ReadNative(L"T:\\P\\K.cg");
    EXPECT_NE(cg.find("\r\n"), std::string::npos);
    dlg->m_bDynUpdate = TRUE;
    dlg->Finish();
    EXPECT_TRUE(dlg->m_dynUpdate.Started());
    EXPECT_EQ(dlg->m_dynUpdate.GetDataType(), CDynUpdate::eChaoGaoJiaKuan);
    EXPECT_EQ(dlg->m_dynUpdate.Description(), CString(L"超高加宽设计"));
    CDynUpdate::RunPending();

    suitetest::WriteText(L"T:\\P\\K.cg", L"kept");
    Script(L"No\nNo");
    ASSERT_TRUE(dlg->Calculate());
    EXPECT_EQ(ReadNative(L"T:\\P\\K.cg"), "kept") << "No to both questions writes nothing";
}

// Road K with a curve of R 1000 m: superelevation, no widening (class 1
// widening starts at 250 m).
class CgjkNoWideningTest : public CgjkRunTest {
protected:
    double Radius() const override { return 1000; }
};

// A project received from elsewhere: its index may name any file. A run of
// a road without widening deleted the designer's workbook the index named
// as the widening file; now a file outside the project (links resolved) is
// written or deleted only when the designer says so to a question naming
// it, and a delete takes only the run's own text file. Each file left is
// named in the run log.
TEST_F(CgjkNoWideningTest, AFileOutsideTheProjectThatTheIndexNamesIsChangedOnlyWhenTheDesignerSaysSo) {
    const std::string workbook = "PK\x03\x04 the designer's budget";
    const std::string tagged = "VORL40&K\r\n";
    suitetest::WriteBytes(L"T:\\Documents\\budget.xlsx", workbook);
    suitetest::WriteBytes(L"T:\\Documents\\old.jk", tagged);
    suitetest::WriteBytes(L"T:\\Documents\\linked.cg", tagged);
    std::filesystem::create_symlink(suitetest::Native(L"T:\\Documents\\linked.cg"),
                                    suitetest::Native(L"T:\\P\\link.cg"));
    const struct {
        const char* entry; // the index's attribute
        const wchar_t* answers;
        const wchar_t* file; // the file outside, untouched
        const std::string& bytes;
        const wchar_t* asked; // nullptr: no question
        const wchar_t* logged;
    } rows[] = {
        {"jk=\"..\\..\\Documents\\budget.xlsx\"", L"Yes\nNo", L"T:\\Documents\\budget.xlsx", workbook, nullptr,
         L"文件T:\\Documents\\budget.xlsx不是本次计算写出的文件,未删除"},
        {"jk=\"T:\\Documents\\old.jk\"", L"Yes\nNo\nNo", L"T:\\Documents\\old.jk", tagged,
         L"文件T:\\Documents\\old.jk不在工程文件夹T:\\P中,是否删除该文件?", L"工程文件夹之外的文件T:\\Documents\\old.jk未删除"},
        {"cg=\".\\link.cg\"", L"Yes\nNo\nNo", L"T:\\Documents\\linked.cg", tagged,
         L"文件T:\\P\\link.cg (T:\\Documents\\linked.cg)不在工程文件夹T:\\P中,是否写入该文件?",
         L"工程文件夹之外的文件T:\\P\\link.cg未写入"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.entry);
        suitetest::WriteBytes(L"T:\\P\\AutoUpdate_stk.xml",
                              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProjectSet><RoadSet StakeCode=\"K\" ") +
                                  row.entry + "/></ProjectSet>\n");
        std::error_code ec;
        for (const wchar_t* written : {L"T:\\P\\K.cg", L"T:\\P\\K.cgt"})
            std::filesystem::remove(suitetest::Native(written), ec);
        // As the dialog opens: the road's existing files.
        CProjManager::GetFilePath(CProjManager::eJk, L"K", dlg->m_strJkPath, true);
        CProjManager::GetFilePath(CProjManager::eCg, L"K", dlg->m_strCgPath, true);
        CProjManager::GetFilePath(CProjManager::eCgt, L"K", dlg->m_strCgtPath, true);
        Script(row.answers);
        dlg->Calculate();
        EXPECT_EQ(ReadNative(row.file), row.bytes);
        if (row.asked) EXPECT_TRUE(Shown(row.asked));
        bool logged = false;
        for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
            logged = logged || CgJkRunLog()[i] == row.logged;
        EXPECT_TRUE(logged) << platform::WideToUtf8(row.logged);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(suitetest::Native(L"T:\\P\\link.cg")));
}

// The curve's 7.5 m carriageway at 4 % from a 2 % crown rises 0.45 m: run
// out at 1/150 it would take 67.5 m where 80 km/h allows 1/200 about the
// centre line, 90 m. The run lengthens it and says so; without the rate in
// the database the run says that it could not check.
TEST_F(CgjkRunTest, ASteepRunoutIsLengthenedAndTheRunLogSaysSo) {
    dlg->m_setDlg.m_arrWanDao[0].m_cgBaseData = {0.04, 0, 150, 150, 0, 0};
    Script(L"No");
    ASSERT_TRUE(dlg->Calculate());
    ASSERT_EQ(dlg->m_SuperArr.GetSize(), 1);
    EXPECT_NEAR(dlg->m_SuperArr[0].m_rows[0].m_stake, 1000 - 90, 1e-9);
    bool told = false;
    for (int i = 0; i < CgJkRunLog().GetSize(); ++i)
        told = told || CgJkRunLog()[i] == L"弯道1起点侧超高渐变率1/150.0陡于规范的1/200,超高缓和段由67.500m加长到90.000m";
    EXPECT_TRUE(told);
    EXPECT_TRUE(Shown(L"是否立即查看日志文件?"));

    ASSERT_NE(dlg->m_ado.ExecuteSQL(L"DELETE FROM Road_Super_Rate"), 0);
    Script(L"Yes\nYes\nNo");
    ASSERT_TRUE(dlg->Calculate());
    EXPECT_NEAR(dlg->m_SuperArr[0].m_rows[0].m_stake, 1000 - 67.5, 1e-9);
    ASSERT_GE(CgJkRunLog().GetSize(), 1);
    EXPECT_EQ(CgJkRunLog()[0],
              CString(L"规范数据库中没有高速公路设计车速80km/h的超高渐变率,超高缓和段未按规范的最大渐变率检查"));
}

// On a 2.5 % crown a superelevation of 2 % is raised to 2.5 % with a run-log
// line, and the curve's settings show the slope used.
TEST_F(CgjkRunTest, ASlopeFlatterThanTheCrownIsRaisedInTheRun) {
    HDM::CHdmDataFile hdm;
    hdm.m_SesArr.Add(Section(0, 7.5, -2.5));
    hdm.m_SesArr.Add(Section(3000, 7.5, -2.5));
    ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\K.hdm", nullptr));
    dlg->m_setDlg.m_arrWanDao[0].m_cgBaseData = {0.02, 0, 200, 200, 0, 0};
    Script(L"No");
    ASSERT_TRUE(dlg->Calculate());
    ASSERT_EQ(dlg->m_SuperArr.GetSize(), 1);
    const CgJk::RoadSuper& super = dlg->m_SuperArr[0];
    EXPECT_LE(super.m_rows[1].m_stake, 1000 + 1e-9) << "the crown is removed before the arc";
    EXPECT_DOUBLE_EQ(super.m_rows[2].m_leftSlopes[0], -2.5);
    EXPECT_DOUBLE_EQ(super.m_rows[2].m_rightSlopes[0], 2.5);
    EXPECT_DOUBLE_EQ(dlg->m_setDlg.m_arrWanDao[0].m_cgBaseData.m_superSlope, 0.025);
    ASSERT_GE(CgJkRunLog().GetSize(), 1);
    EXPECT_EQ(CgJkRunLog()[0], CString(L"弯道1超高横坡2.00%小于路拱横坡2.50%,按路拱横坡2.50%计算"));
}

TEST_F(CgjkRunTest, ASectionChangeInsideTheCurveIsLoggedAndTheFilesStay) {
    HDM::CHdmDataFile hdm;
    hdm.m_SesArr.Add(Section(0));
    hdm.m_SesArr.Add(Section(1100, 7.5, -1.5));
    hdm.m_SesArr.Add(Section(3000, 7.5, -1.5));
    ASSERT_TRUE(hdm.WriteSesFile(L"T:\\P\\K.hdm", nullptr));
    suitetest::WriteText(L"T:\\P\\K.cg", L"old");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eCg, L"K", L"T:\\P\\K.cg"));
    dlg->m_strCgPath = L"T:\\P\\K.cg";
    platform::ClearShellRequests();
    Script(L"Yes\nYes");
    ASSERT_TRUE(dlg->Calculate());
    EXPECT_EQ(ReadNative(L"T:\\P\\K.cg"), "old") << "a run whose curves all failed keeps the files";
    const std::string log = ReadNative(L"T:\\P\\K.log");
    EXPECT_NE(log.find("\r\n"), std::string::npos);
    ASSERT_EQ(CgJkRunLog().GetSize(), 3);
    EXPECT_EQ(CgJkRunLog()[0], CString(L"弯道1处取超高弯道处的横断面失败"));
    EXPECT_EQ(CgJkRunLog()[2], CString(L"有弯道未完成,保留原文件T:\\P\\K.cg")) << "the kept file is named";
    EXPECT_TRUE(Shown(L"是否立即查看日志文件?"));
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].parameters, L"\"T:\\P\\K.log\"");

    Script(L"Yes\nNo");
    ASSERT_TRUE(dlg->Calculate());
    EXPECT_EQ(CgJkRunLog().GetSize(), 3) << "a second run writes only its own lines";
}

TEST_F(CgjkRunTest, TheLayoutFollowsTheGrade) {
    m_expectDry = true; // no criteria database is installed: its lookups answer Esc
    const struct {
        int grade;
        const wchar_t* label;
        std::vector<std::wstring> classes;
        bool crown, area;
        int kind;
    } cases[] = {
        {10, L"加宽类别", {L"一类", L"二类"}, false, true, 0},
        {1, L"加宽类别", {L"一类", L"二类", L"三类"}, true, true, 0},
        {0, L"车型", {L"小型汽车", L"普通汽车", L"铰接车"}, false, false, 1},
    };
    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 900, 700}, nullptr, 0));
    for (const auto& c : cases) {
        ASSERT_TRUE(OxData(dlg->m_pieces[0]).SetxData(L"VORLZYXX", 1070, c.grade));
        CCgjkDlg road(dlg->m_pieces, 800, 1480, &host);
        ASSERT_TRUE(road.Create(CCgjkDlg::IDD, &host));
        EXPECT_EQ(road.m_strStakeCode, CString(L"K"));
        EXPECT_EQ(road.m_nRoadKind, c.kind) << c.grade;
        CString label;
        road.GetDlgItemText(CCgjkDlg::IDC_CLASS_LABEL, label);
        EXPECT_EQ(label, CString(c.label)) << c.grade;
        CComboBox* classes = &road.m_classCombo;
        ASSERT_EQ(classes->GetCount(), static_cast<int>(c.classes.size())) << c.grade;
        for (int i = 0; i < classes->GetCount(); ++i) {
            CString text;
            classes->GetLBText(i, text);
            EXPECT_EQ(std::wstring(text.GetString()), c.classes[i]) << c.grade;
        }
        EXPECT_EQ(road.m_crownCombo.IsWindowEnabled() != FALSE, c.crown) << c.grade;
        EXPECT_EQ(road.m_areaCombo.IsWindowEnabled() != FALSE, c.area) << c.grade;
        road.DestroyWindow();
    }
    host.DestroyWindow();
}

TEST_F(CgjkDlgTest, APieceWithoutStakesClosesTheDialog) {
    AcDbObjectId arc;
    AcDbArc* entity = new AcDbArc(AcGePoint3d(kEast, kNorth, 0), 400, 0.2, 0.9);
    ASSERT_EQ(KV::Append(entity, arc), Acad::eOk);
    entity->close();
    AcDbObjectIdArray pieces;
    pieces.append(arc);
    CCgjkDlg road(pieces, 0, 100);
    Script(L"OK");
    EXPECT_FALSE(road.InitData());
    EXPECT_TRUE(Shown(L"找不到道路边线，不能进行超高加宽设计！"));
}

class UpdateSetProbe : public CCgjkDlg {
public:
    using CCgjkDlg::CCgjkDlg;
    using CCgjkDlg::OnUpdateSet;
};

TEST_F(CgjkDlgTest, TheUpdateSettingsButtonOpensTheUpdateOptions) {
    AcDbObjectIdArray pieces;
    UpdateSetProbe probe(pieces, 0, 100);
    probe.m_dynUpdate.GetDynUpdateContent(CDynUpdate::eChaoGaoJiaKuan, L"K");
    Script(L"cancel");
    probe.OnUpdateSet();
    EXPECT_TRUE(Shown(L"[dialog 233] 关联更新"));
}

TEST_F(CgjkDlgTest, TheViewerGetsThePathAsOneArgument) {
    platform::ClearShellRequests();
    EXPECT_TRUE(dlg->ViewFile(L"T:\\P\\My Road.log", L"打开日志文件失败!!!"));
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, L"wordpad");
    EXPECT_EQ(requests[0].parameters, L"\"T:\\P\\My Road.log\"");
}

} // namespace
