// The plan standards check dialog through the UI driver: the check items,
// cross slopes and switchback speeds by grade, the alignment read from a file
// by its extension, a check without items, the report's lines and its saving
// over an existing report, the report's opener, and the alignment taken from
// the drawing.
#include "routeplan/plancheck/planchecklisp.h"
#include "routeplan/plancheck/pmguifanjianchadlg.h"
#include "routeplan/tables/table.h"

#include "roadcore/model/roadgrade.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/standards/plancheck.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "win/process.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kEast = 500000.0;
constexpr double kNorth = 3000000.0;

// The dialog with what the user sees when it closes; its OK may be replaced.
class Probe : public CPMGuiFanJianChaDlg {
public:
    std::function<void(Probe&)> onOk;
    std::map<UINT, bool> enabled, checked;
    std::vector<std::wstring> slopes, switchSpeeds;
    std::wstring label, status, roadInfo, speed, grade, switchSpeed;

protected:
    void OnOK() override {
        if (onOk)
            onOk(*this);
        else
            CPMGuiFanJianChaDlg::OnOK();
    }
    void OnCancel() override {
        for (UINT id : {IDC_LINE, IDC_CIRCLE, IDC_SPIRAL, IDC_CURVELEN, IDC_SWITCHBACK, IDC_COMBINE,
                        IDC_SLOPE, IDC_SWITCHSPEED, IDC_VIEW, IDC_PATH}) {
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
            checked[id] = IsDlgButtonChecked(id) == BST_CHECKED;
        }
        CString text;
        for (int i = 0; i < m_slopeBox.GetCount(); ++i) {
            m_slopeBox.GetLBText(i, text);
            slopes.emplace_back(text.GetString());
        }
        for (int i = 0; i < m_switchSpeedBox.GetCount(); ++i) {
            m_switchSpeedBox.GetLBText(i, text);
            switchSpeeds.emplace_back(text.GetString());
        }
        GetDlgItemText(IDC_SLOPELABEL, text);
        label = text.GetString();
        GetDlgItemText(IDC_STATUS, text);
        status = text.GetString();
        GetDlgItemText(IDC_ROADINFO, text);
        roadInfo = text.GetString();
        m_speedBox.GetWindowText(text);
        speed = text.GetString();
        m_gradeBox.GetWindowText(text);
        grade = text.GetString();
        m_switchSpeedBox.GetWindowText(text);
        switchSpeed = text.GetString();
        CPMGuiFanJianChaDlg::OnCancel();
    }
};

class PlanCheckDlgTest : public suitetest::DrawingTest {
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
        acedClearCommandLineText();
        platform::ClearShellRequests();
    }
    static void MainRoad(const wchar_t* code) {
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(code);
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
    }
    void Run(Probe& dialog, const std::wstring& steps) {
        Script(steps.empty() ? L"click 2" : steps + L"\nclick 2");
        dialog.DoModal();
    }
    static void WriteAlignment(const wchar_t* path) {
        suitetest::WriteText(path,
                             L"VORL71&R1\r\n-1 3000000 500000 0\r\n"
                             L"1 3000600 500000 100000000 150 300 150 100000000\r\n-2 3000600 501000\r\n");
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST_F(PlanCheckDlgTest, ItemsSlopesAndSwitchbackSpeedsFollowTheGrade) {
    MainRoad(L"R1");
    const struct {
        std::wstring steps;
        int cold;
        std::wstring label;
        std::vector<std::wstring> slopes;
        bool slopeEnabled;
        bool switchbackEnabled;
        std::vector<std::wstring> switchSpeeds;
    } rows[] = {
        {step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"城市立交匝道"),
         0,
         L"超高横坡",
         {L"坡度=2%", L"坡度=4%", L"坡度=6%"},
         true,
         false,
         {}},
        {step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"城市立交匝道"),
         1,
         L"超高横坡",
         {L"坡度=2%", L"坡度=4%", L"坡度=6%"},
         false,
         false,
         {}},
        {step::Lines({step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"三级公路"),
                      step::Set(CPMGuiFanJianChaDlg::IDC_SPEED, L"30")}),
         0,
         L"路拱坡度",
         {L"坡度≤2%", L"坡度＞2%"},
         true,
         true,
         {L"25", L"30"}},
        {step::Lines({step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"三级公路"),
                      step::Set(CPMGuiFanJianChaDlg::IDC_SPEED, L"40")}),
         0,
         L"路拱坡度",
         {L"坡度≤2%", L"坡度＞2%"},
         true,
         true,
         {L"30", L"35"}},
        {step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"二级公路"),
         0,
         L"路拱坡度",
         {L"坡度≤2%", L"坡度＞2%"},
         true,
         false,
         {}},
    };
    for (const auto& r : rows) {
        suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", r.cold ? L"[项目地区]\r\n地区情况=1\r\n" : L"");
        Probe dialog;
        Run(dialog, r.steps);
        EXPECT_EQ(dialog.label, r.label) << r.steps;
        EXPECT_EQ(dialog.slopes, r.slopes) << r.steps;
        EXPECT_EQ(dialog.enabled[CPMGuiFanJianChaDlg::IDC_SLOPE], r.slopeEnabled) << r.steps;
        EXPECT_EQ(dialog.enabled[CPMGuiFanJianChaDlg::IDC_SWITCHBACK], r.switchbackEnabled) << r.steps;
        EXPECT_EQ(dialog.checked[CPMGuiFanJianChaDlg::IDC_SWITCHBACK], r.switchbackEnabled) << r.steps;
        if (!r.switchSpeeds.empty()) {
            EXPECT_EQ(dialog.switchSpeeds, r.switchSpeeds) << r.steps;
        }
    }
}

// The switchback design speed checked with is kept for the road's design
// speed: the dialog offers it first the next time, and the curve editors'
// real-time check judges by it.
TEST_F(PlanCheckDlgTest, TheSwitchbackSpeedCheckedWithIsKeptForTheDesignSpeed) {
    MainRoad(L"R1");
    WriteAlignment(L"T:\\P\\R1.tjd");
    suitetest::WriteText(L"T:\\P\\KvVrCfg.ini", L"");
    const std::wstring road = step::Lines({step::Set(CPMGuiFanJianChaDlg::IDC_PATH, L"T:\\P\\R1.tjd"),
                                           step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, L"三级公路"),
                                           step::Set(CPMGuiFanJianChaDlg::IDC_SPEED, L"30")});
    {
        Probe dialog;
        Run(dialog, road);
        EXPECT_EQ(dialog.switchSpeed, L"25") << "the usual one until another is chosen";
    }
    {
        Probe dialog;
        Run(dialog, step::Lines({road, step::Choose(CPMGuiFanJianChaDlg::IDC_SWITCHSPEED, L"30"), L"click 1"}));
    }
    EXPECT_EQ(CPMGuiFanJianCha::ChosenSwitchbackSpeed(30), 30);
    EXPECT_EQ(CPMGuiFanJianCha::ChosenSwitchbackSpeed(40), 30) << "another design speed keeps its own";
    Probe dialog;
    Run(dialog, road);
    EXPECT_EQ(dialog.switchSpeeds, (std::vector<std::wstring>{L"25", L"30"}));
    EXPECT_EQ(dialog.switchSpeed, L"30");
}

TEST_F(PlanCheckDlgTest, TheAlignmentFileIsReadByItsExtensionInAnyCase) {
    WriteAlignment(L"T:\\P\\a.Tjd");
    suitetest::WriteText(L"T:\\P\\b.Icd", L"0\r\n500000,3000000,0\r\n1,100\r\n2,300,100,1\r\n0,0,0\r\n");
    WriteAlignment(L"T:\\P\\c.txt");
    const struct {
        const wchar_t* path;
        bool read;
    } rows[] = {{L"T:\\P\\a.Tjd", true},  {L" T:\\P\\a.TJD ", true},      {L"T:\\P\\b.Icd", true},
                {L"T:\\P\\c.txt", false}, {L"T:\\P\\missing.tjd", false}, {L"T:\\P\\noext", false}};
    for (const auto& r : rows) {
        CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
        EXPECT_EQ(CPMGuiFanJianChaDlg::ReadAlignmentFile(r.path, curves), r.read) << r.path;
        EXPECT_EQ(curves.GetSize() > 0, r.read) << r.path;
    }
    // The elements are laid one after another from the curve's start.
    CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
    ASSERT_TRUE(CPMGuiFanJianChaDlg::ReadAlignmentFile(L"T:\\P\\a.Tjd", curves));
    INT_PTR most = 0;
    for (INT_PTR i = 1; i < curves.GetSize(); ++i)
        if (curves[i].m_qxdyArr.GetSize() > curves[most].m_qxdyArr.GetSize()) most = i;
    const auto& elements = curves[most].m_qxdyArr;
    ASSERT_GE(elements.GetSize(), 2);
    EXPECT_NEAR(elements[0].spt.distanceTo(curves[most].m_spt), 0, 1e-6);
    EXPECT_NEAR(elements[1].spt.distanceTo(elements[0].ept), 0, 1e-6);

    Probe dialog;
    Run(dialog, step::Lines({step::Set(CPMGuiFanJianChaDlg::IDC_PATH, L"T:\\P\\c.txt"), L"click 1"}));
    EXPECT_EQ(dialog.status, L"提示：读取指定的交点文件T:\\P\\c.txt失败，请重新选择文件。");
}

TEST_F(PlanCheckDlgTest, ACheckWithoutItemsRunsNoChecker) {
    MainRoad(L"R1");
    WriteAlignment(L"T:\\P\\R1.tjd");
    Probe dialog;
    Run(dialog, step::Lines({step::Set(CPMGuiFanJianChaDlg::IDC_PATH, L"T:\\P\\R1.tjd"),
                             step::Uncheck(CPMGuiFanJianChaDlg::IDC_CIRCLE),
                             step::Uncheck(CPMGuiFanJianChaDlg::IDC_SPIRAL),
                             step::Uncheck(CPMGuiFanJianChaDlg::IDC_CURVELEN), L"click 1"}));
    EXPECT_EQ(dialog.status, L"提示：请选择要检查的项目。");
    EXPECT_FALSE(std::filesystem::exists(suitetest::Native(L"T:\\P\\平面规范检查结果.txt")));
}

TEST_F(PlanCheckDlgTest, TheReportIsWrittenWithItsHeadingAndOpenedAsOneFile) {
    MainRoad(L"R1");
    CStringArray findings, lines;
    findings.Add(L"一、直线长度：满足要求");
    CPMGuiFanJianChaDlg::BuildReport(L"", L"主干路", 60, findings, lines);
    Probe dialog;
    dialog.onOk = [&](Probe& d) { d.WriteReport(lines); };
    Run(dialog, step::Lines({L"click 1", step::Click(CPMGuiFanJianChaDlg::IDC_VIEW)}));
    const std::string bytes = suitetest::ReadBytes(L"T:\\P\\平面规范检查结果.txt");
    const std::wstring text = suitetest::ReadText(L"T:\\P\\平面规范检查结果.txt");
    EXPECT_EQ(text.rfind(L"检查时间：", 0), 0u);
    const std::wstring rest = text.substr(text.find(L"\r\n") + 2);
    EXPECT_EQ(rest,
              L"1、道路参数：\r\n道路等级：主干路\r\n设计车速： 60  km/h\r\n\r\n2、平面线型参数检查结果：\r\n"
              L"一、直线长度：满足要求\r\n");
    EXPECT_EQ(dialog.m_strResult, CString(L"T:\\P\\平面规范检查结果.txt"));
    EXPECT_TRUE(dialog.enabled[CPMGuiFanJianChaDlg::IDC_VIEW]);
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_NE(requests[0].file.find(L"平面规范检查结果.txt"), std::wstring::npos);
    EXPECT_TRUE(requests[0].parameters.empty());
}

TEST_F(PlanCheckDlgTest, AnExistingReportIsReplacedOnlyWhenTheUserAgrees) {
    MainRoad(L"R1");
    CStringArray lines;
    lines.Add(L"新的结果");
    const struct {
        std::wstring answers;
        std::string report;    // the report file afterwards
        const wchar_t* result; // the result box afterwards
    } rows[] = {
        {L"no\ncancel", "old\r\n", L"T:\\P\\平面规范检查结果.txt"},
        {L"cancel", "old\r\n", L"T:\\P\\平面规范检查结果.txt"},
        {L"yes", "\xE6\x96\xB0\xE7\x9A\x84\xE7\xBB\x93\xE6\x9E\x9C\r\n", L"T:\\P\\平面规范检查结果.txt"},
        {L"no\nfile T:\\P\\other.txt", "old\r\n", L"T:\\P\\other.txt"},
    };
    for (const auto& r : rows) {
        suitetest::WriteText(L"T:\\P\\平面规范检查结果.txt", L"old\r\n");
        Probe dialog;
        dialog.onOk = [&](Probe& d) { d.WriteReport(lines); };
        Run(dialog, L"click 1\n" + r.answers);
        EXPECT_EQ(dialog.m_strResult, CString(r.result)) << r.answers;
        EXPECT_EQ(suitetest::ReadText(L"T:\\P\\平面规范检查结果.txt"),
                  r.report == "old\r\n" ? L"old\r\n" : L"新的结果\r\n")
            << r.answers;
    }
    EXPECT_EQ(suitetest::ReadText(L"T:\\P\\other.txt"), L"新的结果\r\n");
}

TEST_F(PlanCheckDlgTest, TheDrawingGivesTheAlignmentAndTheRoadsInformation) {
    // Enter without a main road.
    {
        DL::ConnectTokv_stkcd();
        ASSERT_TRUE(DL::WriteStake_Mdb(CStringArray()));
        DL::DisConnectkv_stkcd();
        Probe dialog;
        Run(dialog, step::Lines({L"ok", step::Check(CPMGuiFanJianChaDlg::IDC_FROMDRAWING)}) + L"\n");
        EXPECT_NE(Printed().find(L"\n提示：当前工程中没有定义主桩代号。"), std::wstring::npos);
        EXPECT_EQ(dialog.status, L"提示：无法从当前打开的图形中提取线型信息，请重试。");
        EXPECT_TRUE(Shown(L"提示：无法取得主桩代号."));
    }
    MainRoad(L"R1");
    auto* line = new AcDbLine(AcGePoint3d(kEast, kNorth, 0), AcGePoint3d(kEast, kNorth + 200, 0));
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    if (!layers->has(L"Axis")) {
        auto* axis = new AcDbLayerTableRecord;
        axis->setName(L"Axis");
        layers->add(axis);
        axis->close();
    }
    layers->close();
    line->setLayer(L"Axis");
    ASSERT_EQ(AppendToModelSpace(line), Acad::eOk);
    const AcDbObjectId id = line->objectId();
    line->close();
    ASSERT_TRUE(DL::WriteStakeDef(id, L"R1", L"主线", 0, 200, 1, false));
    HhqxGlobe::SetRoadInfo(id, L"主线", 40, 4);
    Probe dialog;
    AcDbHandle handle = id.handle();
    wchar_t text[32] = {};
    handle.getIntoAsciiBuffer(text);
    Run(dialog,
        std::wstring(step::Lines({step::Check(CPMGuiFanJianChaDlg::IDC_FROMDRAWING), L"handle "})) + text);
    EXPECT_EQ(dialog.status, L"提示：使用从图形中提取到的线型信息进行检查。");
    EXPECT_EQ(dialog.roadInfo, L"桩号代号：R1\n道路名称：主线");
    EXPECT_EQ(dialog.grade, L"三级公路");
    EXPECT_EQ(dialog.speed, L"40");
    EXPECT_EQ(dialog.m_curves.GetSize(), 1);
}

TEST_F(PlanCheckDlgTest, TheLispFunctionRunsTheDialogAndReturnsNil) {
    MainRoad(L"R1");
    const HINSTANCE before = AfxGetResourceHandle();
    Script(L"click 2\n");
    EXPECT_EQ(routeplan::GuiFanJianChaFn(), RTNORM);
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

// The check of the example road on a fresh installation: the criteria come
// from the shipped criteria database.
class ShippedCriteriaTest : public PlanCheckDlgTest {
protected:
    void SetUp() override {
        PlanCheckDlgTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        std::filesystem::copy_file(suitetest::SourceRoot() / "examples" / "road.tjd",
                                   suitetest::Native(L"T:\\P\\road.tjd"));
        MainRoad(L"R1");
    }
    void TearDown() override {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        PlanCheckDlgTest::TearDown();
    }
};

TEST_F(ShippedCriteriaTest, TheExampleRoadsCurvesAreBelowTheShippedMinimumRadius) {
    // The default grade, 主干路, at its default 60 km/h: limit minimum radius
    // with superelevation 150 m (CJJ 37-2012), which both curves of the
    // example (100 m and 80 m) are below; and the minimum spiral length 50 m.
    Probe dialog;
    Run(dialog, L"set 1069 T:\\P\\road.tjd\nclick 1");
    EXPECT_EQ(dialog.grade, L"主干路");
    EXPECT_EQ(dialog.speed, L"60");
    const std::wstring report = suitetest::ReadText(L"T:\\P\\平面规范检查结果.txt");
    for (const wchar_t* finding : {L"第2段平曲线中圆曲线半径为100.000 m，小于规范中的设超高最小半径极限值150.000 m",
                                   L"第4段平曲线中圆曲线半径为80.000 m，小于规范中的设超高最小半径极限值150.000 m",
                                   L"小于规范中规定的缓和曲线最小长度50.000 m"})
        EXPECT_NE(report.find(finding), std::wstring::npos) << platform::WideToUtf8(report);
}

// Every grade and design speed the road information offers, at every
// cross slope the dialog offers for it, with the items the dialog leaves on:
// the check of the example road writes its report under the grade's
// standard on a fresh installation, and no message box is shown.
TEST_F(ShippedCriteriaTest, EveryGradeAndSpeedOfTheDatabaseWritesItsReport) {
    RoadPub::RdGradeList grades;
    {
        CAdoForDL db;
        ASSERT_TRUE(RoadPub::GetRoadGradeList(grades, db));
    }
    ASSERT_EQ(grades.GetSize(), 11);
    const std::wstring report = L"T:\\P\\平面规范检查结果.txt";
    for (INT_PTR g = 0; g < grades.GetSize(); ++g) {
        RoadPub::RoadGrade grade = RoadPub::kMainRoad;
        ASSERT_TRUE(RoadPub::GetRoadGradeFromText(grades[g].name, grade));
        const wchar_t* standard = RoadPub::IsCityRoad(grade)   ? L"设计规范：《城市道路设计规范》 CJJ 37-2012"
                                  : RoadPub::IsCityRamp(grade) ? L"设计规范：《城市道路交叉口设计规范》 CJJ 152-2010"
                                                               : L"设计规范：《公路路线设计规范》 JTG D20-2006";
        const int slopes = RoadPub::IsHighRoad(grade) ? 2 : RoadPub::IsCityRamp(grade) ? 3 : 1;
        for (INT_PTR v = 0; v < grades[g].speeds.GetSize(); ++v) {
            const std::wstring speed = std::to_wstring(static_cast<int>(grades[g].speeds[v]));
            for (int slope = 0; slope < slopes; ++slope) {
                const std::string what =
                    platform::WideToUtf8(grades[g].name.GetString()) + " " + platform::WideToUtf8(speed) + " " +
                    std::to_string(slope);
                std::filesystem::remove(suitetest::Native(report.c_str()));
                platform::Interaction::Instance().Reset();
                std::wstring steps = step::Lines({step::Set(CPMGuiFanJianChaDlg::IDC_PATH, L"T:\\P\\road.tjd"),
                                                  step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, grades[g].name.GetString()),
                                                  step::Choose(CPMGuiFanJianChaDlg::IDC_SPEED, speed)});
                if (slopes > 1) steps += L"\n" + step::Choose(CPMGuiFanJianChaDlg::IDC_SLOPE, slope);
                Probe dialog;
                Run(dialog, steps + L"\nclick 1");
                EXPECT_EQ(dialog.status, L"提示：使用从文件中提取的线型信息进行检查。") << what;
                EXPECT_EQ(dialog.speed, speed) << what;
                ASSERT_TRUE(std::filesystem::exists(suitetest::Native(report.c_str()))) << what;
                const std::wstring text = suitetest::ReadText(report.c_str());
                EXPECT_NE(text.find(L"设计车速： " + speed + L"  km/h"), std::wstring::npos) << what;
                EXPECT_NE(text.find(standard), std::wstring::npos) << what;
                EXPECT_EQ(text.find(L"缺少规范数据"), std::wstring::npos) << what;
                EXPECT_FALSE(Shown(L"[msgbox")) << what;
            }
        }
    }
}

// The minimum radii of the interchange ramps at each design speed (m): the
// limit and the general value, and for city ramps the radius at a
// superelevation cross slope of 2 %, 4 % and 6 %.
struct RampRadii {
    int speed;
    double limit, general;
    double slope[3];
};
// Highway interchange ramps, JTG D20-2006 表11.3.3-1 匝道圆曲线最小半径.
const RampRadii kHighwayRampRadii[] = {
    {80, 230, 280, {}}, {70, 175, 210, {}}, {60, 120, 150, {}}, {50, 80, 100, {}},
    {40, 50, 60, {}},   {35, 35, 40, {}},   {30, 25, 30, {}},
};
// City interchange ramps, CJJ 152-2010 表5.3.2-1: R = V²/(127(μ + i)) with
// the side friction μ 0.12, 0.13, 0.14, 0.15, 0.16, 0.16, 0.17, 0.17, 0.18
// at 80 down to 20 km/h, rounded up to 5 m; the limit is the radius at 6 %,
// the general value the one at 4 %.
const RampRadii kCityRampRadii[] = {
    {80, 280, 315, {360, 315, 280}}, {70, 205, 230, {260, 230, 205}}, {60, 145, 160, {180, 160, 145}},
    {50, 95, 105, {120, 105, 95}},   {40, 60, 65, {70, 65, 60}},      {35, 45, 50, {55, 50, 45}},
    {30, 35, 35, {40, 35, 35}},      {25, 25, 25, {30, 25, 25}},      {20, 15, 15, {20, 15, 15}},
};

// An intersection-point file of three curves without spirals, each turning
// 30° (right, left, right) between legs of 400 m, at survey coordinates.
void WriteThreeCurves(const wchar_t* path, const double (&radii)[3]) {
    std::wstring text = L"VORL71&R1\r\n";
    double north = kNorth, east = kEast, heading = 0;
    auto point = [&](int kind, const std::wstring& rest) {
        wchar_t row[160];
        std::swprintf(row, std::size(row), L"%d %.6f %.6f%ls\r\n", kind, north, east, rest.c_str());
        text += row;
    };
    point(-1, L" 0");
    for (int k = 0; k < 3; ++k) {
        north += 400 * std::cos(heading);
        east += 400 * std::sin(heading);
        wchar_t rest[80];
        std::swprintf(rest, std::size(rest), L" 100000000 0 %.3f 0 100000000", radii[k]);
        point(1, rest);
        heading = k % 2 == 0 ? 30 * std::numbers::pi / 180 : 0;
    }
    north += 400 * std::cos(heading);
    east += 400 * std::sin(heading);
    point(-2, L"");
    suitetest::WriteText(path, text);
}

// The report's findings on circle radii (the curves' own limits, not the
// largest radius nor a straight beside them), each from its "提示：" or
// "警告：".
std::vector<std::wstring> RadiusFindings(const std::wstring& report) {
    std::vector<std::wstring> out;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find(L"\r\n", start);
        if (end == std::wstring::npos) end = report.size();
        const std::wstring line = report.substr(start, end - start);
        start = end + 2;
        if (line.find(L"段平曲线中圆曲线半径为") == std::wstring::npos ||
            line.find(L"由于与直线径向连接") != std::wstring::npos || line.find(L"最大半径") != std::wstring::npos)
            continue;
        const std::size_t hint = line.find(L"提示："), warning = line.find(L"警告：");
        out.push_back(line.substr(std::min(hint, warning)));
    }
    return out;
}

std::wstring RampRadiusText(const wchar_t* kind, int entry, double radius, const wchar_t* limitName, double limit,
                        const wchar_t* clause) {
    wchar_t text[200];
    std::swprintf(text, std::size(text), L"%ls：第%d段平曲线中圆曲线半径为%.3f m，小于规范中的%ls%.3f m%ls", kind, entry,
                  radius, limitName, limit, clause);
    return text;
}

// Every design speed of both kinds of interchange ramp over the shipped
// criteria, through the check dialog: a radius below the ramp's limit radius
// is a warning and one at the limit but below the general value a hint, as
// on every road, at each cross slope of a city ramp and in snowy and icy
// areas too; only a radius that meets the general value is held against the
// chosen cross slope's minimum. Snowy areas forbid circles above 60 km/h.
TEST_F(ShippedCriteriaTest, RampRadiiBelowTheLimitWarnAndBelowTheGeneralValueHint) {
    const std::wstring report = L"T:\\P\\平面规范检查结果.txt";
    const std::wstring alignment = L"T:\\P\\ramp.tjd";
    const struct {
        const wchar_t* grade;
        bool city;
        const RampRadii* rows;
        std::size_t count;
    } kinds[] = {{L"公路立交匝道", false, kHighwayRampRadii, std::size(kHighwayRampRadii)},
                 {L"城市立交匝道", true, kCityRampRadii, std::size(kCityRampRadii)}};
    for (const auto& kind : kinds) {
        const wchar_t* clause = kind.city ? L"（规范33页 表5.3.2-1）" : L"（规范62页 表11.3.3-1）";
        for (std::size_t r = 0; r < kind.count; ++r) {
            const RampRadii& want = kind.rows[r];
            const double radii[3] = {want.limit - 1, want.limit, want.general};
            WriteThreeCurves(alignment.c_str(), radii);
            // Highway ramps: the one cross slope; city ramps: each of the three
            // in a general area, then a snowy and icy area (no choice).
            const int runs = kind.city ? 4 : 1;
            for (int run = 0; run < runs; ++run) {
                const bool snowy = run == 3;
                suitetest::WriteText(L"T:\\P\\kvvrcfg.ini", snowy ? L"[项目地区]\r\n地区情况=1\r\n" : L"");
                const std::wstring speed = std::to_wstring(want.speed);
                const std::string what = platform::WideToUtf8(kind.grade) + " " + std::to_string(want.speed) +
                                         " km/h, run " + std::to_string(run);
                std::vector<std::wstring> expected;
                for (int k = 0; k < 3; ++k) {
                    const int entry = 2 * k + 2;
                    const double radius = radii[k];
                    if (snowy && want.speed > 60) {
                        wchar_t text[200];
                        std::swprintf(text, std::size(text),
                                      L"警告：第%d段平曲线中圆曲线半径为%.3f m，规范规定在积雪冰冻地区车速大于60km/"
                                      L"h时不应设计圆曲线。%ls",
                                      entry, radius, clause);
                        expected.push_back(text);
                    } else if (radius < want.limit) {
                        expected.push_back(
                            RampRadiusText(L"警告", entry, radius, L"设超高最小半径极限值", want.limit, L" 。") + clause);
                    } else if (radius < want.general) {
                        expected.push_back(
                            RampRadiusText(L"提示", entry, radius, L"设超高最小半径一般值", want.general, L" 。") + clause);
                    } else if (kind.city && !snowy && radius < want.slope[run]) {
                        const std::wstring name = L"超高横坡=" + std::to_wstring(2 * (run + 1)) + L"%的最小半径";
                        expected.push_back(RampRadiusText(L"提示", entry, radius, name.c_str(), want.slope[run], L"。") +
                                           clause);
                    }
                }
                std::filesystem::remove(suitetest::Native(report.c_str()));
                platform::Interaction::Instance().Reset();
                std::wstring steps = step::Lines({step::Set(CPMGuiFanJianChaDlg::IDC_PATH, alignment),
                                                  step::Choose(CPMGuiFanJianChaDlg::IDC_GRADE, kind.grade),
                                                  step::Choose(CPMGuiFanJianChaDlg::IDC_SPEED, speed)});
                if (kind.city && !snowy) steps += L"\n" + step::Choose(CPMGuiFanJianChaDlg::IDC_SLOPE, run);
                Probe dialog;
                Run(dialog, steps + L"\nclick 1");
                EXPECT_EQ(dialog.status, L"提示：使用从文件中提取的线型信息进行检查。") << what;
                ASSERT_TRUE(std::filesystem::exists(suitetest::Native(report.c_str()))) << what;
                EXPECT_EQ(RadiusFindings(suitetest::ReadText(report.c_str())), expected) << what;
                EXPECT_FALSE(Shown(L"[msgbox")) << what;
            }
        }
    }
}

} // namespace
