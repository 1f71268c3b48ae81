// The older profile drawing dialog by the UI driver: its default sheet
// length, the road's settings file at start, the ruler height check, the
// checks of OK, the drawing request list as arx_zdmdraw returns it, the
// stake kinds it builds differently and the older .zdm form.
#include "gradetest.h"

#include "gradeworks/olddrawdlg/zdmdrawdlg.h"
#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"

#include "testkit/dialoghooks.h"

#include "base/crt.h"
#include "base/interaction.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using OldDlg = CZdmDrawDlg;

constexpr const wchar_t* kOldDlgBands = L"T:\\Road\\sys\\kvvrzdbt.dat";

// What the ruler height question was asked, and its answer.
struct OldDlgRulerQuestion {
    std::vector<double> minimums;
    bool answer = true;
};
OldDlgRulerQuestion& OldDlgAsked() {
    static OldDlgRulerQuestion asked;
    return asked;
}
bool OldDlgAskRuler(double minimum, double& span) {
    OldDlgAsked().minimums.push_back(minimum);
    span = minimum;
    if (!OldDlgAsked().answer) return false;
    resbuf height{};
    height.restype = RTREAL;
    height.resval.rreal = minimum + 0.5;
    acedPutSym(L"L_NewRuleHigh", &height);
    return true;
}

// arx_zdmdraw as the shell runs it.
int OldDlgDrawFn() {
    resbuf* request = nullptr;
    if (gradeworks::ShowProfileDrawingDialog(request) && request != nullptr) {
        acedRetList(request);
        acutRelRb(request);
    } else {
        acedRetNil();
    }
    return RTNORM;
}

class ZdmDrawDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        StakeSettings(50);
        platform::Interaction::Instance().Reset();
        WriteBands(L"12");
        OldDlgAsked() = {};
        m_question = gradeworks::SetRulerSpanQuestion(OldDlgAskRuler);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        gradeworks::SetRulerSpanQuestion(m_question);
        if (m_fnCode != 0) acedRegFunc(nullptr, m_fnCode);
        GradeTest::TearDown();
    }
    // The band table: header 40 mm, 1 m kept above and below, densification
    // every 20 m, the ruler's total height.
    static void WriteBands(const std::wstring& rulerTotal) {
        suitetest::WriteText(kOldDlgBands, L"40 3 0 1 1 0 20 1 " + rulerTotal + L" 0\r\n6 10 3 桩号 桩号 1\r\n");
    }
    // Road R1 with its ground and design files.
    void RoadWithFiles(const std::wstring& ground, const std::wstring& design) {
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", ground);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz"));
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", design);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
    }
    void FlatRoad() { RoadWithFiles(L"0 100\r\n250 101\r\n", L"0 100\r\n250 101\r\n"); }
    bool Run(const std::function<void(OldDlg&)>& onOpen, const std::wstring& script = L"") {
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.PushLines(script);
        steps.Push(L"cancel");
        OldDlg dialog;
        bool opened = false;
        m_driver.onOpen = [&](OldDlg& open) {
            opened = true;
            onOpen(open);
        };
        dialog.DoModal();
        if (steps.Pending() == 1 && steps.Peek() == std::wstring(L"cancel")) steps.Next(L"dialog");
        return opened;
    }
    // (arx_zdmdraw) with the dialog's action and the steps after it.
    std::wstring Draw(const std::function<void(OldDlg&)>& onOpen, const std::wstring& script) {
        if (m_fnCode == 0) {
            m_fnCode = 7301;
            EXPECT_EQ(acedDefun(L"arx_zdmdraw", m_fnCode), RTNORM);
            EXPECT_EQ(acedRegFunc(OldDlgDrawFn, m_fnCode), RTNORM);
        }
        platform::Interaction& steps = platform::Interaction::Instance();
        steps.PushLines(script);
        m_driver.onOpen = onOpen;
        return Eval(L"(arx_zdmdraw)");
    }
    static void Rows(OldDlg& dialog, const std::vector<gradeworks::ZdmStakeRow>& rows) {
        dialog.m_Rows = rows;
        dialog.ShowRows();
    }
    suitetest::OnOpenDriver<OldDlg> m_driver;
    gradeworks::RulerSpanQuestion m_question = nullptr;
    int m_fnCode = 0;
};

TEST_F(ZdmDrawDlgTest, DefaultSheetLengthIsPaperMillimetresAtEveryDrawingScale) {
    for (int scale : {1000, 500}) {
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        EXPECT_EQ(OldDlg::CalcDefaultSheetLength(3, 5, 0), 283) << scale;
    }
}

TEST_F(ZdmDrawDlgTest, TheRoadsSettingsFileAtStartSkipsTheKeptSettings) {
    FlatRoad();
    EXPECT_TRUE(Run([](OldDlg& dialog) { dialog.SaveDialogSettings(); }));
    suitetest::WriteText(L"T:\\Prj\\R1.zdm", L"[绘图参数开始]\r\n横向比例(1:n)=2000\r\n[绘图参数结束]\r\n");
    EXPECT_TRUE(Run(
        [](OldDlg& dialog) {
            EXPECT_EQ(dialog.m_XScale_Edit, 2000);
            // The keys the file lacks keep the initial values, not the kept ones.
            EXPECT_EQ(dialog.m_YScale_Edit, 1);
            EXPECT_EQ(dialog.m_nBZTF_Cmb, -1);
            EXPECT_EQ(dialog.m_nBTDist, 0);
        },
        L"yes"));
    EXPECT_TRUE(Shown(L"找到纵断面绘制对话框设置文件：T:\\Prj\\R1.zdm"));
    EXPECT_TRUE(Run([](OldDlg& dialog) { EXPECT_EQ(dialog.m_YScale_Edit, 100); }, L"no"));
    EXPECT_FALSE(Run([](OldDlg&) {}, L"cancel"));
}

TEST_F(ZdmDrawDlgTest, RulerHeightMinimumIsTheSpreadRoundedUp) {
    const struct {
        double spread;
        double minimum;
    } rows[] = {{12.3, 13}, {12.05, 13}, {12.0, 12}, {0.2, 1}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(OldDlg::RulerHeightMinimum(row.spread), row.minimum) << row.spread;
}

TEST_F(ZdmDrawDlgTest, RulerCheckAsksForTheSpreadOfNeighbouringStakes) {
    // A 12.3 m drop of the ground at 100 under a level design, usable ruler 10 m.
    RoadWithFiles(L"0 100\r\n100 87.7\r\n200 100\r\n", L"0 100\r\n200 100\r\n");
    EXPECT_TRUE(Run([](OldDlg& dialog) {
        Rows(dialog, {{L"0.000", L""}, {L"200.000", L""}});
        EXPECT_TRUE(dialog.CheckRulerHeight());
        ASSERT_EQ(OldDlgAsked().minimums.size(), 1u);
        EXPECT_DOUBLE_EQ(OldDlgAsked().minimums[0], 13);
        OldDlgAsked().answer = false;
        EXPECT_FALSE(dialog.CheckRulerHeight());
    }));
}

TEST_F(ZdmDrawDlgTest, ALongClimbingRoadWithAShortListAsksNothing) {
    // 50 m up over 1000 m; ground and design points every 100 m.
    std::wstring ground;
    for (int s = 0; s <= 1000; s += 100)
        ground += std::to_wstring(s) + L" " + std::to_wstring(100 + s / 20) + L"\r\n";
    RoadWithFiles(ground, L"0 100\r\n1000 150\r\n");
    EXPECT_TRUE(Run([](OldDlg& dialog) {
        Rows(dialog, {{L"0.000", L""}, {L"1000.000", L""}});
        resbuf old{};
        old.restype = RTREAL;
        old.resval.rreal = 3;
        acedPutSym(L"L_NewRuleHigh", &old);
        EXPECT_TRUE(dialog.CheckRulerHeight());
        EXPECT_TRUE(OldDlgAsked().minimums.empty());
        resbuf* value = nullptr;
        ASSERT_EQ(acedGetSym(L"L_NewRuleHigh", &value), RTNORM);
        EXPECT_EQ(value == nullptr ? RTNIL : value->restype, RTNIL);
        acutRelRb(value);
    }));
}

TEST_F(ZdmDrawDlgTest, StakeRangesMatchWithinTheRoundingStep) {
    RoadWithFiles(L"0 100\r\n250 101\r\n", L"0.0005 100\r\n250 101\r\n");
    EXPECT_TRUE(Run([](OldDlg& dialog) {
        double low = 0;
        double high = 0;
        EXPECT_TRUE(dialog.CheckFileStakeRanges(low, high));
        EXPECT_DOUBLE_EQ(high, 250);
        dialog.m_strDesignFile = L"T:\\Prj\\short.bgs";
        suitetest::WriteText(L"T:\\Prj\\short.bgs", L"0 100\r\n240 101\r\n");
        EXPECT_FALSE(dialog.CheckFileStakeRanges(low, high));
    }, L"ok"));
    EXPECT_TRUE(Shown(L"设计标高文件和自然标高文件对应的桩号范围不一致"));
}

TEST_F(ZdmDrawDlgTest, ANewGroundFileRebuildsKindTwoOnly) {
    FlatRoad();
    suitetest::WriteText(L"T:\\Prj\\other.bgz", L"0 100\r\n120 100\r\n250 101\r\n");
    EXPECT_TRUE(Run([](OldDlg& dialog) {
        const std::vector<gradeworks::ZdmStakeRow> rows = dialog.m_Rows;
        dialog.m_strGroundFile = L"T:\\Prj\\other.bgz";
        dialog.UpdateData(FALSE);
        EXPECT_TRUE(dialog.BuildStakeKind(gradeworks::kGroundPoints));
        EXPECT_EQ(dialog.KindStakes(gradeworks::kGroundPoints),
                  (std::vector<CString>{L"0.000", L"120.000", L"250.000"}));
        EXPECT_EQ(dialog.m_Rows.size(), rows.size());
    }));
}

TEST_F(ZdmDrawDlgTest, TheExtraOnlyViewAsksAboutTheExtraStakesAndCountsAllRows) {
    FlatRoad();
    EXPECT_TRUE(Run(
        [](OldDlg& dialog) {
            Rows(dialog, {{L"0", L""}, {L"100", L"中"}, {L"300", L""}});
            dialog.KindStakes(gradeworks::kExtraStakes) = {L"100.000"};
            dialog.m_bOnlyExtraStakes = 1;
            dialog.UpdateData(FALSE);
            dialog.OnOnlyExtraStakes();
            ASSERT_EQ(dialog.m_Rows.size(), 1u);
        },
        L"ok"));
    // Only 100 shows: no range question, and all three rows reach the list.
    EXPECT_FALSE(Shown(L"列表中桩号范围超出了设计标高文件的桩号范围"));
    EXPECT_FALSE(Shown(L"表中的桩号太少啦"));
}

TEST_F(ZdmDrawDlgTest, ArxZdmdrawReturnsTheRequestList) {
    FlatRoad();
    const std::wstring value = Draw(
        [](OldDlg& dialog) {
            dialog.m_nBZTF_Cmb = 3;
            // Empty paths travel as empty texts.
            dialog.m_strJdFile.Empty();
            dialog.m_strZdDataFile.Empty();
            dialog.UpdateData(FALSE);
            dialog.OnSheetSizeChanged();
            Rows(dialog, {{L"0.000", L""}, {L"250.000", L""}, {L"260.000", L"外"}});
        },
        L"ok\nyes");
    EXPECT_EQ(value, L"((\"R1\" \"主路\" \"T:\\\\Prj\\\\R1.bgz\" \"T:\\\\Prj\\\\R1.bgs\" \"\" \"\" 3 420 297) "
                     L"(0 0.0 0.46 283 1000 100 5 5 0 1 0 0) ((0.0 \"\") (250.0 \"\")))");
    resbuf* high = nullptr;
    ASSERT_EQ(acedGetSym(L"L_NewRuleHigh", &high), RTNORM);
    EXPECT_EQ(high == nullptr ? RTNIL : high->restype, RTNIL);
    acutRelRb(high);
}

TEST_F(ZdmDrawDlgTest, ACancelReturnsNilAndKeepsTheRulerHeight) {
    FlatRoad();
    resbuf old{};
    old.restype = RTREAL;
    old.resval.rreal = 7.5;
    acedPutSym(L"L_NewRuleHigh", &old);
    EXPECT_EQ(Draw([](OldDlg&) {}, L"cancel"), L"nil");
    EXPECT_EQ(Eval(L"L_NewRuleHigh"), L"7.5");
}

TEST_F(ZdmDrawDlgTest, ScalesBeyondSixteenBitsAreRefused) {
    FlatRoad();
    EXPECT_TRUE(Run(
        [](OldDlg& dialog) {
            dialog.SetDlgItemText(OldDlg::IDC_HSCALE, L"40000");
            EXPECT_FALSE(dialog.UpdateData(TRUE));
        },
        L"ok"));
}

TEST_F(ZdmDrawDlgTest, WholeStakesStartAtTheRangeAndTheFirstMultipleAfterIt) {
    FlatRoad();
    const struct {
        double low, high;
        std::vector<CString> expected;
    } rows[] = {
        {0, 95, {L"0.000", L"20.000", L"40.000", L"60.000", L"80.000", L"95.000"}},
        {5, 95, {L"5.000", L"20.000", L"40.000", L"60.000", L"80.000", L"95.000"}},
        {-13, 45, {L"-13.000", L"0.000", L"20.000", L"40.000", L"45.000"}},
    };
    EXPECT_TRUE(Run([&](OldDlg& dialog) {
        for (const auto& row : rows) {
            dialog.m_dRangeLow = row.low;
            dialog.m_dRangeHigh = row.high;
            dialog.m_dIntStep = 20;
            dialog.m_bIntStakes = 1;
            dialog.UpdateData(FALSE);
            dialog.OnIntStakesCheck();
            EXPECT_EQ(dialog.KindStakes(gradeworks::kIntStakes), row.expected) << row.low;
        }
    }));
}

TEST_F(ZdmDrawDlgTest, DensificationStakesLeaveTheCurvesEndOut) {
    // Grade change 0.0625 at 160: R 960 spans 130 to 190, neither end a
    // whole stake; R 640 spans 140 to 180 exactly, its start a densification
    // stake and its end not.
    const struct {
        const wchar_t* radius;
        std::vector<CString> expected;
    } rows[] = {{L"960", {L"140.000", L"160.000", L"180.000"}}, {L"640", {L"140.000", L"160.000"}}};
    for (const auto& row : rows) {
        RoadWithFiles(L"0 100\r\n400 100\r\n", L"0 100\r\n160 106 " + std::wstring(row.radius) + L"\r\n400 100\r\n");
        EXPECT_TRUE(Run([&](OldDlg& dialog) {
            EXPECT_EQ(dialog.KindStakes(gradeworks::kVCurveDense), row.expected) << row.radius;
        }));
    }
}

TEST_F(ZdmDrawDlgTest, TheSameExtraStakeTwiceIsOneRowAndTwoEntries) {
    FlatRoad();
    EXPECT_TRUE(Run([](OldDlg& dialog) {
        const size_t before = dialog.m_Rows.size();
        dialog.m_dExtraStake = 123.4;
        dialog.UpdateData(FALSE);
        dialog.OnAddStake();
        dialog.OnAddStake();
        EXPECT_EQ(dialog.m_Rows.size(), before + 1);
        EXPECT_EQ(dialog.KindStakes(gradeworks::kExtraStakes), (std::vector<CString>{L"123.400", L"123.400"}));
        // Outside the ground file's range nothing is added.
        dialog.m_dExtraStake = 300;
        dialog.UpdateData(FALSE);
        dialog.OnAddStake();
        EXPECT_EQ(dialog.KindStakes(gradeworks::kExtraStakes).size(), 2u);
    }));
}

// The older .zdm form: its lines, and the new dialog's reader on them.
TEST_F(ZdmDrawDlgTest, OlderFormLinesAndTheNewReaderOnThem) {
    gradeworks::ZdmSettings older;
    older.m_strMainStake = L"R1";
    older.m_nBZTF_Cmb = 3;
    older.m_nSheetLength = 420;
    older.m_nSheetWidth = 297;
    older.m_strFirstZh = L"123.400";
    older.m_Rows.assign(13, {L"0.000", L""});
    older.m_Rows[12] = {L"135.000", L""};
    CBrokenChain none;
    CStringArray lines;
    gradeworks::FormatZdmFile(older, none, lines, gradeworks::ZdmForm::kOlder);
    std::vector<CString> expected = {
        L"[基本参数开始]", L"主桩代号=R1", L"道路名称=", L"自然标高文件=", L"设计标高文件=", L"Tarvel交点文件=",
        L"纵断综合数据文件=", L"标准图幅=A3", L"图幅长(mm)=420", L"图幅宽(mm)=297", L"[基本参数结束]", L"",
        L"[绘图参数开始]", L"是否控制首幅图桩号=0", L"首幅图桩号=123.400", L"结构层厚度(m)=0.000", L"分图长度(mm)=0",
        L"横向比例(1:n)=1", L"竖向比例(1:n)=1", L"X偏移量(mm)=0", L"Y偏移量(mm)=0", L"标设计线自然线=0", L"绘网格=0",
        L"绘竖线=0", L"[绘图参数结束]", L"", L"[桩号列表开始]", L"复选框=00000000", L"平面标注桩号=",
        L"自然高变坡点=", L"平曲线特征点=", L"竖曲线特征点=", L"整桩间距数组=", L"加桩=", L"交叉口桩号=",
        L"竖曲线加密桩号=", L"整桩间距值=0", L"[表格开始]"};
    for (int i = 0; i < 12; ++i)
        expected.push_back(CString(std::to_wstring(i).c_str()) + L"=0.000,");
    for (const wchar_t* line : {L"12=135.000,", L"[表格结束]", L"[桩号列表结束]"})
        expected.emplace_back(line);
    EXPECT_EQ(std::vector<CString>(lines.GetData(), lines.GetData() + lines.GetSize()), expected);

    ASSERT_TRUE(gradeworks::WriteZdmFile(L"T:\\Prj\\old.zdm", older, none, gradeworks::ZdmForm::kOlder));
    gradeworks::ZdmSettings newer;
    newer.m_dRuleGrad = 2.5;
    ASSERT_TRUE(gradeworks::ReadZdmFile(L"T:\\Prj\\old.zdm", newer, none));
    EXPECT_EQ(newer.m_strFirstZh, L"123.400");
    EXPECT_EQ(newer.m_nSheetLength, 0);
    EXPECT_DOUBLE_EQ(newer.m_dRuleGrad, 2.5);
    ASSERT_EQ(newer.m_Rows.size(), 13u);
    EXPECT_EQ(newer.m_Rows.back().stake, L"135.000");
    gradeworks::ZdmSettings back;
    ASSERT_TRUE(gradeworks::ReadZdmFile(L"T:\\Prj\\old.zdm", back, none, nullptr, gradeworks::ZdmForm::kOlder));
    EXPECT_EQ(back.m_nSheetLength, 420);
    EXPECT_EQ(back.m_nSheetWidth, 297);
}

TEST_F(ZdmDrawDlgTest, ATallProfileLeavesTheEnteredRulerHeight) {
    FlatRoad();
    WriteBands(L"2"); // usable 0 m against a spread of 1 m
    const auto rows = [](OldDlg& dialog) { Rows(dialog, {{L"0.000", L""}, {L"250.000", L""}}); };
    // Leaving the box keeps the dialog open and the symbol as it was.
    Eval(L"(setq L_NewRuleHigh nil)");
    OldDlgAsked().answer = false;
    EXPECT_EQ(Draw(rows, L"ok\ncancel"), L"nil");
    EXPECT_EQ(Eval(L"L_NewRuleHigh"), L"nil");
    OldDlgAsked().answer = true;
    EXPECT_NE(Draw(rows, L"ok"), L"nil");
    EXPECT_EQ(OldDlgAsked().minimums, (std::vector<double>{1, 1}));
    EXPECT_EQ(Eval(L"L_NewRuleHigh"), L"1.5");
}

TEST_F(ZdmDrawDlgTest, OnARoadWithChainsEachFormReadsTheOthersStakes) {
    CBrokenChain chain;
    chain.AddOneBC(500, 520);
    gradeworks::ZdmSettings written;
    gradeworks::ZdmStakeList list(written, chain);
    written.KindStakes(gradeworks::kPlanDimStakes) = {L"600.000"};
    written.m_Rows = {{list.RowText(600), L""}};
    for (gradeworks::ZdmForm form : {gradeworks::ZdmForm::kOlder, gradeworks::ZdmForm::kNew}) {
        const gradeworks::ZdmForm other =
            form == gradeworks::ZdmForm::kOlder ? gradeworks::ZdmForm::kNew : gradeworks::ZdmForm::kOlder;
        ASSERT_TRUE(gradeworks::WriteZdmFile(L"T:\\Prj\\chain.zdm", written, chain, form));
        const std::wstring text = suitetest::ReadText(L"T:\\Prj\\chain.zdm");
        EXPECT_EQ(text.find(L"平面标注桩号=600.000"), std::wstring::npos) << "the chain's notation is written";
        gradeworks::ZdmSettings read;
        ASSERT_TRUE(gradeworks::ReadZdmFile(L"T:\\Prj\\chain.zdm", read, chain, nullptr, other));
        ASSERT_EQ(read.KindStakes(gradeworks::kPlanDimStakes).size(), 1u);
        EXPECT_NEAR(_wtof(read.KindStakes(gradeworks::kPlanDimStakes)[0]), 600, road::kSameStake);
        ASSERT_EQ(read.m_Rows.size(), 1u);
        EXPECT_NEAR(chain.GetRealStake(read.m_Rows[0].stake, false), 600, road::kSameStake);
    }
}

} // namespace
