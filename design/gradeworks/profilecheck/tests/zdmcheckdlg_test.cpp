// The profile standards check dialog through the UI driver: the check items
// and ramp kind by grade, the road's grade and speed from its centre line,
// a check without items, the design files and the missing criteria that
// stop the check, the report with its indicators, its saving over an
// existing report and its opener.
#include "gradetest.h"
#include "zdmcriteria.h"

#include "gradeworks/profilecheck/indicators.h"
#include "gradeworks/profilecheck/zdmcheckdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadinfo.h"
#include "roadcore/model/stakedef.h"
#include "roadcore/sectiondata/profiledata.h"

#include "testkit/dialogsteps.h"
#include "testkit/install.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "win/process.h"

#include <cwchar>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;
using ZdmDlg = CZDMGuiFanJianChaDlg;

constexpr const wchar_t* kZdmDlgReport = L"T:\\Prj\\纵断面参数检查结果.txt";
constexpr const wchar_t* kZdmDlgDesign = L"T:\\Prj\\R1.bgs";
// A crest of 5000 m between 2 % and −1 %: nothing to find on the main road
// at 60 km/h.
constexpr const wchar_t* kZdmDlgCleanLine = L"1000 100 0\r\n1300 106 5000\r\n1600 103 0\r\n";

// What the dialog showed when it closed.
class ZdmDlgProbe : public CZDMGuiFanJianChaDlg {
public:
    std::map<UINT, bool> enabled, checked;
    std::wstring grade, speed, result;

protected:
    void OnCancel() override {
        for (UINT id : {IDC_LENGTH_ITEM, IDC_RAMP, IDC_VIEW, IDC_GRADE_ITEM, IDC_CURVE_ITEM}) {
            enabled[id] = GetDlgItem(id)->IsWindowEnabled() != FALSE;
            checked[id] = IsDlgButtonChecked(id) == BST_CHECKED;
        }
        CString text;
        m_gradeBox.GetWindowText(text);
        grade = text.GetString();
        m_speedBox.GetWindowText(text);
        speed = text.GetString();
        GetDlgItemText(IDC_RESULT, text);
        result = text.GetString();
        CZDMGuiFanJianChaDlg::OnCancel();
    }
};

class ZdmCheckDlgTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        if (HasFatalFailure()) return;
        StakeSettings(50);
        MakeRoads();
        zdmtest::MakeCriteria();
        platform::ClearShellRequests();
    }
    // The dialog run with the steps, then closed.
    void Run(ZdmDlgProbe& dialog, const std::wstring& steps) {
        Script(steps.empty() ? L"cancel" : steps + L"\ncancel");
        dialog.DoModal();
    }
    // A centre line piece of the road on "Axis" with its road information.
    void AddCentreLine(const wchar_t* code, int grade, double speed) {
        AddLayer(L"Axis");
        zdmtest::AddCentreLine(code, grade, speed);
    }
    static std::vector<std::wstring> FileLines(const wchar_t* path) {
        std::vector<std::wstring> lines;
        const std::wstring text = suitetest::ReadText(path);
        std::size_t start = 0;
        for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", start)) {
            lines.push_back(text.substr(start, at - start));
            start = at + 2;
        }
        return lines;
    }
};

TEST_F(ZdmCheckDlgTest, TheLengthItemAndTheRampKindFollowTheGradesKind) {
    const struct {
        std::wstring steps;
        bool length, ramp;
    } rows[] = {
        {L"", true, false},
        {step::Choose(ZdmDlg::IDC_GRADE, L"城市立交匝道"), false, false},
        {step::Choose(ZdmDlg::IDC_GRADE, L"公路立交匝道"), false, true},
        {step::Lines({step::Choose(ZdmDlg::IDC_GRADE, L"公路立交匝道"), step::Choose(ZdmDlg::IDC_GRADE, L"二级公路")}),
         true, false},
        {step::Lines({step::Choose(ZdmDlg::IDC_GRADE, L"城市立交匝道"), step::Choose(ZdmDlg::IDC_GRADE, L"支路")}), true,
         false},
    };
    for (const auto& row : rows) {
        ZdmDlgProbe dialog;
        Run(dialog, row.steps);
        EXPECT_EQ(dialog.checked[ZdmDlg::IDC_LENGTH_ITEM], row.length) << row.steps;
        EXPECT_EQ(dialog.enabled[ZdmDlg::IDC_LENGTH_ITEM], row.length) << row.steps;
        EXPECT_EQ(dialog.enabled[ZdmDlg::IDC_RAMP], row.ramp) << row.steps;
    }
    // A change of grade shows the grade's default speed.
    ZdmDlgProbe dialog;
    Run(dialog, step::Choose(ZdmDlg::IDC_GRADE, L"三级公路"));
    EXPECT_EQ(dialog.speed, L"40");
}

TEST_F(ZdmCheckDlgTest, TheRoadsGradeAndSpeedComeFromTheMainRoadsCentreLine) {
    {
        ZdmDlgProbe dialog;
        Run(dialog, L"");
        EXPECT_EQ(dialog.grade, L"主干路");
        EXPECT_EQ(dialog.speed, L"60");
    }
    AddCentreLine(L"R1", 4, 30);
    {
        ZdmDlgProbe dialog;
        Run(dialog, L"");
        EXPECT_EQ(dialog.grade, L"三级公路");
        EXPECT_EQ(dialog.speed, L"30");
    }
    // A main road code with a wildcard matches no other road's pieces.
    MakeRoads({L"R*", L"主路"});
    ZdmDlgProbe dialog;
    Run(dialog, L"");
    EXPECT_EQ(dialog.grade, L"主干路");
    EXPECT_EQ(dialog.speed, L"60");
}

TEST_F(ZdmCheckDlgTest, OnlyTheIndicatorsTickedAsksForAnItemAndWritesNothing) {
    suitetest::WriteText(kZdmDlgDesign, kZdmDlgCleanLine);
    ZdmDlgProbe dialog;
    Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Uncheck(ZdmDlg::IDC_GRADE_ITEM),
                             step::Uncheck(ZdmDlg::IDC_LENGTH_ITEM), step::Uncheck(ZdmDlg::IDC_CURVE_ITEM),
                             step::Check(ZdmDlg::IDC_INDICATORS), step::Click(IDOK), L"ok"}));
    EXPECT_TRUE(Shown(L"请选择要检查的项目。"));
    EXPECT_FALSE(suitetest::NativeExists(kZdmDlgReport));
}

TEST_F(ZdmCheckDlgTest, ADesignFileThatCannotBeCheckedStopsWithItsMessage) {
    std::filesystem::create_directories(suitetest::Native(L"T:\\Prj\\folder.bgs"));
    suitetest::WriteText(L"T:\\Prj\\one.bgs", L"1000 100 0\r\n");
    const struct {
        const wchar_t* path;
        const wchar_t* message;
    } rows[] = {
        {L"", L"没有指定设计标高文件，检查无法继续。"},
        {L"T:\\Prj\\missing.bgs", L"指定的设计标高文件：T:\\Prj\\missing.bgs 不存在，检查无法继续。"},
        {L"T:\\Prj\\folder.bgs", L"读取设计标高文件：T:\\Prj\\folder.bgs失败，检查无法继续。"},
        {L"T:\\Prj\\one.bgs", L"指定的设计标高文件：T:\\Prj\\one.bgs 当中，记录的变坡点个数少于2个，检查无法继续。"},
    };
    for (const auto& row : rows) {
        ZdmDlgProbe dialog;
        Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, row.path), step::Click(IDOK), L"ok"}));
        EXPECT_TRUE(Shown(row.message)) << row.message;
        EXPECT_FALSE(suitetest::NativeExists(kZdmDlgReport)) << row.message;
    }
}

// The check returns what it could not read; the dialog shows it and
// writes no report.
TEST_F(ZdmCheckDlgTest, ACriterionMissingFromTheDatabaseIsShownByTheDialog) {
    m_checkMessageBoxes = false;
    zdmtest::MakeCriteria({L"DELETE FROM [Speed]"});
    suitetest::WriteText(kZdmDlgDesign, kZdmDlgCleanLine);
    ZdmDlgProbe dialog;
    Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Click(IDOK), L"ok"}));
    EXPECT_TRUE(Shown(L"指定的车速在《各级公路计算行车速度》规范中不存在！"));
    EXPECT_FALSE(suitetest::NativeExists(kZdmDlgReport));
}

TEST_F(ZdmCheckDlgTest, TheReportStartsWithTheTimeAndTheIndicatorsAndOpensAsOneFile) {
    suitetest::WriteText(kZdmDlgDesign, kZdmDlgCleanLine);
    ZdmDlgProbe dialog;
    Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Check(ZdmDlg::IDC_INDICATORS),
                             step::Click(IDOK), step::Click(ZdmDlg::IDC_VIEW)}));
    EXPECT_EQ(dialog.result, kZdmDlgReport);
    EXPECT_TRUE(dialog.enabled[ZdmDlg::IDC_VIEW]);

    ZDM::CZdmSjgFile line;
    ASSERT_TRUE(line.Read(kZdmDlgDesign, nullptr));
    CString indicators;
    FormatProfileIndicators(line, indicators, true, nullptr);
    std::vector<std::wstring> expected;
    std::wstring block(indicators.GetString());
    for (std::size_t at = 0; (at = block.find(L"\r\n", at)) != std::wstring::npos;) block.replace(at, 2, L"\n");
    std::size_t start = 0;
    for (std::size_t at = block.find(L'\n'); at != std::wstring::npos; at = block.find(L'\n', start)) {
        expected.push_back(block.substr(start, at - start));
        start = at + 1;
    }
    expected.push_back(block.substr(start));
    for (const wchar_t* text :
         {L"", L"1、道路参数：", L"道路等级：主干路", L"设计车速：60  km/h", L"", L"2、纵断面参数规范检查结果：",
          L"设计规范：《城市道路设计规范》 CJJ 37-2012", L"", L"纵坡坡度部分：", L"纵坡坡度完全满足规范要求。", L"",
          L"纵坡坡长部分：", L"纵坡坡长完全满足规范要求。", L"", L"竖曲线部分：", L"竖曲线各项指标均完全满足规范要求。"})
        expected.emplace_back(text);
    // The writer trims the ends of the lines.
    for (std::wstring& text : expected) text.erase(text.find_last_not_of(L" \t") + 1);

    const std::vector<std::wstring> lines = FileLines(kZdmDlgReport);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(L"检查时间：", 0), 0u);
    EXPECT_EQ(std::vector<std::wstring>(lines.begin() + 1, lines.end()), expected);
    // CR LF ends only, in GBK: "纵" is D7 DD.
    const std::string bytes = suitetest::ReadBytes(kZdmDlgReport);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
    }
    EXPECT_NE(bytes.find("\xD7\xDD"), std::string::npos);

    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, kZdmDlgReport);
    EXPECT_TRUE(requests[0].parameters.empty());
}

// A fresh installation: the check copies the shipped criteria database
// into the user folder on its first use and writes its report for the city
// main road at 60 km/h.
TEST_F(ZdmCheckDlgTest, OnAFreshInstallationTheCheckWritesItsReport) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    ASSERT_FALSE(suitetest::NativeExists(L"T:\\Suite\\Using\\criterion.mdb"));
    suitetest::WriteText(kZdmDlgDesign, L"1000 100 0\r\n1300 106 3000\r\n1600 103 0\r\n");
    ZdmDlgProbe dialog;
    Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Click(IDOK)}));
    EXPECT_EQ(dialog.grade, L"主干路");
    EXPECT_EQ(dialog.speed, L"60");
    EXPECT_EQ(dialog.result, kZdmDlgReport);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Suite\\Using\\criterion.mdb"));
    const std::wstring report = suitetest::ReadText(kZdmDlgReport);
    EXPECT_NE(report.find(L"纵坡坡度完全满足规范要求。"), std::wstring::npos) << platform::WideToUtf8(report);
    // The crest of 3000 m is 90 m long: under the general 120 m of CJJ 37-2012.
    EXPECT_NE(report.find(L"长度（=90.000 m）小于规范规定的竖曲线长度一般值（=120.000 m）。（规范18页 表6.3.6）"),
              std::wstring::npos)
        << platform::WideToUtf8(report);
    EXPECT_FALSE(Shown(L"查询数据库失败，请重试。"));
}

TEST_F(ZdmCheckDlgTest, AnExistingReportIsReplacedOnlyWhenTheUserAgrees) {
    suitetest::WriteText(kZdmDlgDesign, kZdmDlgCleanLine);
    const struct {
        std::wstring answers;
        bool replaced;
        const wchar_t* result; // the result box afterwards
    } rows[] = {
        {L"no\ncancel", false, kZdmDlgReport},
        {L"cancel", false, kZdmDlgReport},
        {L"yes", true, kZdmDlgReport},
        {L"no\nfile T:\\Prj\\other.txt", false, L"T:\\Prj\\other.txt"},
    };
    for (const auto& row : rows) {
        suitetest::WriteText(kZdmDlgReport, L"old\r\n");
        ZdmDlgProbe dialog;
        Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Click(IDOK)}) + L"\n" + row.answers);
        EXPECT_EQ(dialog.result, row.result) << row.answers;
        const std::wstring report = suitetest::ReadText(kZdmDlgReport);
        EXPECT_EQ(report == L"old\r\n", !row.replaced) << row.answers;
    }
    EXPECT_NE(suitetest::ReadText(L"T:\\Prj\\other.txt").find(L"纵坡坡度完全满足规范要求。"), std::wstring::npos);
}

TEST_F(ZdmCheckDlgTest, AFailedWriteIsRetriedUntilGivenUp) {
    suitetest::WriteText(kZdmDlgDesign, kZdmDlgCleanLine);
    // A folder in the report's place cannot be written over.
    std::filesystem::create_directories(suitetest::Native(kZdmDlgReport));
    ZdmDlgProbe dialog;
    Run(dialog, step::Lines({step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign), step::Click(IDOK), L"yes", L"retry",
                             L"cancel"}));
    int asked = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"提示：写入文件：T:\\Prj\\纵断面参数检查结果.txt时发生错误。") != std::wstring::npos) ++asked;
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(std::filesystem::is_directory(suitetest::Native(kZdmDlgReport)));
}

// The maximum grades of the interchange ramps at each design speed (%).
// Highway ramps, JTG D20-2006 表11.3.4-1 匝道最大纵坡: exit ramp rising and
// falling, entrance ramp rising and falling; above it 1 % more is allowed
// where the ground or the land is tight, and 2 % on exit ramps rising and
// entrance ramps falling outside snowy and icy areas.
const struct {
    int speed;
    double exitUp, exitDown, entryUp, entryDown;
} kZdmRampGrades[] = {
    {80, 3, 3, 3, 3}, {70, 3, 3, 3, 3}, {60, 4, 3, 3, 4}, {50, 4, 3, 3, 4},
    {40, 5, 4, 4, 5}, {35, 5, 4, 4, 5}, {30, 5, 4, 4, 5},
};
// City ramps, CJJ 152-2010 表5.3.3-1: general areas and snowy and icy areas,
// without an allowance.
const struct {
    int speed;
    double general, snowy;
} kZdmCityRampGrades[] = {
    {80, 4, 3.5}, {70, 4, 3.5}, {60, 5, 3.5}, {50, 5.5, 5.5}, {40, 6, 6},
    {35, 6, 6},   {30, 7, 6},   {25, 7, 6},   {20, 8, 6},
};

// A design file of 100 m segments at the grades (%), from stake 1000.
void WriteGrades(const wchar_t* path, const std::vector<double>& grades) {
    std::wstring text;
    double elevation = 100;
    wchar_t row[80];
    for (std::size_t k = 0; k <= grades.size(); ++k) {
        std::swprintf(row, std::size(row), L"%zu %.4f 0\r\n", 1000 + 100 * k, elevation);
        text += row;
        if (k < grades.size()) elevation += grades[k];
    }
    suitetest::WriteText(path, text);
}

// The report's grade findings from their "提示：" or "警告：", the segment's
// stake range left out.
std::vector<std::wstring> GradeFindings(const std::vector<std::wstring>& lines) {
    std::vector<std::wstring> out;
    for (const std::wstring& line : lines) {
        const std::size_t at = line.find(L"个坡段(");
        if (at == std::wstring::npos) continue;
        const std::size_t close = line.find(L')', at);
        const std::size_t hint = line.find(L"提示："), warning = line.find(L"警告：");
        const std::size_t from = std::min(hint, warning);
        out.push_back(line.substr(from, at + 3 - from) + line.substr(close + 1));
    }
    return out;
}

// Every design speed of both kinds of interchange ramp over the shipped
// criteria, through the check dialog: a grade within the ramp's maximum is
// not told, one above it but within the allowance is a hint, one beyond the
// allowance a warning; for highway ramps rising and falling on exit and
// entrance ramps, for both kinds in general and in snowy and icy areas.
TEST_F(ZdmCheckDlgTest, RampGradesAboveTheMaximumWarnAndWithinTheAllowanceHint) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    const std::wstring tail = L"，因地形困难或用地紧张时可增大1%，增大后的最大纵坡为";
    auto fixed = [](double value) {
        wchar_t text[32];
        std::swprintf(text, std::size(text), L"%.3f", value);
        return std::wstring(text);
    };
    struct RampRun {
        std::string what;
        std::wstring grade, speed;
        int rampKind; // −1: a city ramp
        bool snowy;
        std::vector<double> grades;
        std::vector<std::wstring> findings;
    };
    std::vector<RampRun> runs;
    const double aboveHighway[] = {0, 0.5, 1, 1.5, 2, 2.5};
    for (const auto& want : kZdmRampGrades) {
        for (const int kind : {0, 1}) {
            for (const bool snowy : {false, true}) {
                RampRun run{std::to_string(want.speed) + (kind == 0 ? " exit" : " entrance") + (snowy ? " snowy" : ""),
                        L"公路立交匝道", std::to_wstring(want.speed), kind, snowy, {}, {}};
                for (const bool rising : {true, false}) {
                    const double most = kind == 0 ? (rising ? want.exitUp : want.exitDown)
                                                  : (rising ? want.entryUp : want.entryDown);
                    const double allowance = !snowy && (kind == 0) == rising ? 2 : 1;
                    for (const double above : aboveHighway) {
                        const double g = (rising ? 1 : -1) * (most + above);
                        run.grades.push_back(g);
                        if (above == 0) continue;
                        run.findings.push_back(std::wstring(above <= allowance ? L"提示：" : L"警告：") + L"第" +
                                               std::to_wstring(run.grades.size()) + L"个坡段的坡度（=" + fixed(g) +
                                               L"%）大于规范规定的最大纵坡（=" + fixed(most) + L"%）" + tail +
                                               fixed(most + 1) +
                                               L"%，其中非冰冻积雪地区的出口上坡和入口下坡匝道，在特殊困难情况下可增"
                                               L"加2%，增加后的最大纵坡为" +
                                               fixed(most + 2) + L"%。（规范63页 表11.3.4-1）");
                    }
                }
                runs.push_back(run);
            }
        }
    }
    for (const auto& want : kZdmCityRampGrades) {
        for (const bool snowy : {false, true}) {
            RampRun run{std::to_string(want.speed) + " city" + (snowy ? " snowy" : ""), L"城市立交匝道",
                    std::to_wstring(want.speed), -1, snowy, {}, {}};
            const double most = snowy ? want.snowy : want.general;
            for (const double sign : {1.0, -1.0}) {
                for (const double above : {0.0, 0.5, 1.5}) {
                    const double g = sign * (most + above);
                    run.grades.push_back(g);
                    if (above == 0) continue;
                    run.findings.push_back(L"警告：第" + std::to_wstring(run.grades.size()) + L"个坡段的坡度（=" +
                                           fixed(g) +
                                           (snowy ? L"%）大于规范规定的积雪冰冻地区最大纵坡值（="
                                                  : L"%）大于规范规定的一般地区最大纵坡度值（=") +
                                           fixed(most) + L"%）。（规范35页 表5.3.3-1）");
                }
            }
            runs.push_back(run);
        }
    }
    for (const RampRun& run : runs) {
        DL::SetColdArea(run.snowy ? 1 : 0);
        WriteGrades(kZdmDlgDesign, run.grades);
        std::filesystem::remove(suitetest::Native(kZdmDlgReport));
        platform::Interaction::Instance().Reset();
        std::vector<std::wstring> steps = {step::Set(ZdmDlg::IDC_FILE, kZdmDlgDesign),
                                           step::Choose(ZdmDlg::IDC_GRADE, run.grade),
                                           step::Choose(ZdmDlg::IDC_SPEED, run.speed),
                                           step::Uncheck(ZdmDlg::IDC_CURVE_ITEM)};
        if (run.rampKind >= 0) steps.push_back(step::Choose(ZdmDlg::IDC_RAMP, run.rampKind));
        steps.push_back(step::Click(IDOK));
        std::wstring script;
        for (const std::wstring& line : steps) script += line + L"\n";
        ZdmDlgProbe dialog;
        Run(dialog, script.substr(0, script.size() - 1));
        ASSERT_EQ(dialog.result, kZdmDlgReport) << run.what;
        const std::vector<std::wstring> lines = FileLines(kZdmDlgReport);
        EXPECT_EQ(GradeFindings(lines), run.findings) << run.what;
        EXPECT_FALSE(Shown(L"查询数据库失败，请重试。")) << run.what;
    }
}

} // namespace
