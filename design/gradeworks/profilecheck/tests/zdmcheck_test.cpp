// The profile standards check on the shipped criteria database (with the
// interchange ramps' rows added): the all-clear report, the grade rules of each road kind with
// their allowances, the plateau reduction by altitude band, the grade
// length rules, the vertical curve rules and hints, the standard per road
// kind, the missing rows and failing queries, and keys bound as parameters.
#include "gradetest.h"
#include "zdmcriteria.h"

#include "gradeworks/profilecheck/zdmcheck.h"

#include "roadcore/model/roadgrade.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/stkcd.h"

#include "base/codepage.h"

#include <cwchar>
#include <cwctype>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

struct ZdmPoint {
    double stake, elevation, radius;
};

ZDM::CZdmSjgFile ZdmLine(std::initializer_list<ZdmPoint> points) {
    ZDM::CZdmSjgFile line;
    for (const auto& p : points) line.gradePoints.Add(ZDM::CBgsData(p.stake, p.elevation, p.radius));
    return line;
}

// One segment of 300 m at the grade (%).
ZDM::CZdmSjgFile ZdmSegment(double grade, double length = 300) {
    return ZdmLine({{1000, 100, 0}, {1000 + length, 100 + grade * length / 100, 0}});
}

// Keeps every statement and its bound values.
class ZdmCheckSpy : public CZDMGuiFanJianCha {
public:
    std::vector<std::wstring> statements;

protected:
    int Query(const wchar_t* sql, const DbParams& parameters, CStringArray& values) override {
        statements.emplace_back(sql);
        return CZDMGuiFanJianCha::Query(sql, parameters, values);
    }
};

using ZdmLines = std::vector<std::wstring>;

class ZdmCheckTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        UseLayerStandardAndUserSettings();
        StakeSettings(50);
    }
    static void MakeCriteria(const std::vector<const wchar_t*>& extra = {}) { zdmtest::MakeCriteria(extra); }
    struct Run {
        bool ok = false;
        ZdmLines lines;
        std::wstring joined;
        ZdmLines errors;
    };
    // The check of the line with the road and items.
    static Run CheckLine(ZDM::CZdmSjgFile line, int grade, int speed, std::initializer_list<bool> items = {true, true, true},
                         bool cold = false, bool plateau = false, double altitude = 0, int rampKind = 0) {
        CZDMGuiFanJianCha checker;
        checker.SetRoadInfo(grade, speed, plateau, cold, altitude, rampKind);
        const bool* item = items.begin();
        checker.SetCheckItem(item[0], item[1], item[2]);
        checker.SetCheckData(&line);
        Run run;
        run.ok = checker.Check();
        CStringArray lines;
        checker.GetResultStrArr(lines);
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            run.lines.emplace_back(lines[i].GetString());
            run.joined += lines[i].GetString();
        }
        CStringArray errors;
        checker.GetErrorStrArr(errors);
        for (INT_PTR i = 0; i < errors.GetSize(); ++i) run.errors.emplace_back(errors[i].GetString());
        return run;
    }
    static bool Has(const Run& run, const std::wstring& text) { return run.joined.find(text) != std::wstring::npos; }
};

// A crest of 5000 m (150 m long) between 2 % and −1 %, 300 m segments:
// nothing to find on the city main road at 60 km/h.
ZDM::CZdmSjgFile ZdmCleanLine() { return ZdmLine({{1000, 100, 0}, {1300, 106, 5000}, {1600, 103, 0}}); }

TEST_F(ZdmCheckTest, ALineWithoutFindingsGivesTheSevenLinesCheckProfileJoins) {
    MakeCriteria();
    const Run run = CheckLine(ZdmCleanLine(), 0, 60);
    ASSERT_TRUE(run.ok);
    const ZdmLines expected = {L"设计规范：《城市道路设计规范》 CJJ 37-2012", L"\r\n纵坡坡度部分：", L"纵坡坡度完全满足规范要求。",
                               L"\r\n纵坡坡长部分：",                         L"纵坡坡长完全满足规范要求。", L"\r\n竖曲线部分：",
                               L"竖曲线各项指标均完全满足规范要求。"};
    EXPECT_EQ(run.lines, expected);
    auto line = ZdmCleanLine();
    int grade = 0, speed = 60, ramp = 0;
    CZDMGuiFanJianCha checker;
    EXPECT_EQ(std::wstring(checker.CheckProfile(&line, grade, speed, ramp, false, false, 0, nullptr).GetString()),
              run.joined);
}

TEST_F(ZdmCheckTest, RampsNeverGetALengthSection) {
    MakeCriteria();
    for (const int grade : {9, 10}) {
        auto line = ZdmSegment(2, 10);
        int g = grade, speed = 40, ramp = 0;
        CZDMGuiFanJianCha checker;
        const std::wstring text = checker.CheckProfile(&line, g, speed, ramp, false, false, 0, nullptr).GetString();
        EXPECT_NE(text.find(L"纵坡坡度部分"), std::wstring::npos) << grade;
        EXPECT_EQ(text.find(L"纵坡坡长部分"), std::wstring::npos) << grade;
        const Run run = CheckLine(ZdmSegment(2, 10), grade, 40);
        EXPECT_FALSE(Has(run, L"纵坡坡长部分")) << grade;
    }
}

TEST_F(ZdmCheckTest, OnlyAnInteriorPointWithoutCurveGetsTheMissingCurveHint) {
    MakeCriteria();
    const Run run = CheckLine(ZdmLine({{1000, 100, 0}, {1300, 106, 0}, {1600, 103, 0}}), 0, 60, {false, false, true});
    ASSERT_TRUE(run.ok);
    const ZdmLines expected = {L"设计规范：《城市道路设计规范》 CJJ 37-2012", L"\r\n竖曲线部分：",
                               L"\r\n1.提示：第1个变坡点处(+300)没有设计竖曲线。"};
    EXPECT_EQ(run.lines, expected);
}

TEST_F(ZdmCheckTest, TheGradeRulesOfHighwaysWithTheirAllowances) {
    MakeCriteria();
    const struct {
        const char* label;
        int grade, speed;
        bool cold, plateau;
        double altitude, segment;
        const wchar_t* finding; // null: the all-clear line
    } rows[] = {
        {"first class, 80 km/h, m 5", 2, 80, false, false, 0, 5.5,
         L"\r\n1.警告：第1个坡段(K1+000~+300)的坡度（=5.500%）大于规范规定的最大纵坡（=5%）。(规范36页 8.2.1)"},
        {"third class, 30 km/h, m 8, within the allowance", 4, 30, false, false, 0, 8.5,
         L"小于或等于最大纵坡（=9%），满足规范。(规范37页 8.2.1 (2))"},
        {"third class, 30 km/h, beyond the allowance", 4, 30, false, false, 0, 9.5,
         L"\r\n1.警告：设计速度为40km/h、30km/h、20km/h的公路，改建工程利用原有公路的路段，经技术经济论证，最大纵坡可增加1%。"
         L"在最大纵坡增加1%以后,第1个坡段(K1+000~+300)的坡度（=9.500%）大于最大纵坡（=9%）。(规范37页 8.2.1 (2))"},
        {"fourth class, 20 km/h, in a cold area, table 9", 5, 20, true, false, 0, 8.5,
         L"大于规范规定的最大纵坡（=8%）。四级公路"},
        {"fourth class on a plateau above 2000 m", 5, 20, false, true, 2500, 8.5, L"（=8%）。四级公路"},
        {"fourth class elsewhere keeps 9", 5, 20, false, false, 0, 8.5, nullptr},
        // Third class at 40 km/h, m 7, reduced and then allowed 1 % more.
        {"band 1 at 3500 m", 4, 40, false, true, 3500, 9.5, L"大于最大纵坡（=7%）"},
        {"band 2 at 4500 m", 4, 40, false, true, 4500, 9.5, L"大于最大纵坡（=6%）"},
        {"band 3 at 5200 m", 4, 40, false, true, 5200, 9.5, L"大于最大纵坡（=5%）"},
        {"second class, 60 km/h, m 6: a reduction to 3 keeps 4", 3, 60, false, true, 5200, 9.5,
         L"大于规范规定的最大纵坡（=4%）"},
        {"below the minimum", 2, 80, false, false, 0, 0.2, L"小于0.3%。规范规定，公路的纵坡不宜小于0.3%。(规范44页 9.3.2)"},
    };
    for (const auto& row : rows) {
        const Run run = CheckLine(ZdmSegment(row.segment), row.grade, row.speed, {true, false, false}, row.cold,
                                  row.plateau, row.altitude);
        ASSERT_TRUE(run.ok) << row.label;
        if (row.finding == nullptr)
            EXPECT_TRUE(Has(run, L"纵坡坡度完全满足规范要求。")) << row.label;
        else
            EXPECT_TRUE(Has(run, row.finding)) << row.label << "\n" << std::string(run.joined.begin(), run.joined.end());
    }
}

TEST_F(ZdmCheckTest, ThePlateauLineOnlyBesideAFindingAndFirst) {
    MakeCriteria();
    const Run clear = CheckLine(ZdmSegment(2), 3, 60, {true, false, false}, false, true, 3500);
    EXPECT_TRUE(Has(clear, L"纵坡坡度完全满足规范要求。"));
    EXPECT_FALSE(Has(clear, L"高原"));
    const Run found = CheckLine(ZdmSegment(9.5), 3, 60, {true, false, false}, false, true, 3500);
    ASSERT_GE(found.lines.size(), 4u);
    EXPECT_EQ(found.lines[2],
              L"\r\n1.提示：设计速度小于或等于80km/h位于海拔3000m以上高原地区的公路，最大纵坡应按规定予以折减。"
              L"最大纵坡折减后若小于4%，则仍采用4%。(规范37页 表8.2.2)");
    EXPECT_EQ(found.lines[3].rfind(L"\r\n2.警告：", 0), 0u);
}

TEST_F(ZdmCheckTest, TheGradeRulesOfCityRoadsAndRamps) {
    MakeCriteria();
    const struct {
        const char* label;
        int grade, speed, ramp;
        bool cold;
        double segment;
        const wchar_t* finding;
    } rows[] = {
        {"city, above the general value", 0, 60, 0, false, 5.5, L"大于规范规定的最大纵坡度一般值（=5.000%）。（规范17页 表6.3.1）"},
        {"city, within the raised limit", 0, 60, 0, false, 6.8, L"小于或等于最大纵坡（=7.000%），满足规范。"},
        {"expressway, above the limit", 6, 60, 0, false, 6.5, L"大于规范规定的最大纵坡度极限值（=6.000%）。"},
        {"expressway, cold area", 6, 60, 0, true, 3.8, L"大于3.5%。规范规定，积雪冰冻地区的快速路"},
        {"city ramp, general area", 9, 40, 0, false, 4, L"大于规范规定的一般地区最大纵坡度值（=3.500%）。"},
        {"city ramp, cold area", 9, 40, 0, true, 4.8, L"大于规范规定的积雪冰冻地区最大纵坡值（=4.500%）。"},
        {"exit ramp falling", 10, 40, 0, false, -3.5,
         L"的坡度（=-3.500%）大于规范规定的最大纵坡（=3.200%），因地形困难或用地紧张时可增大1%，增大后的最大纵坡为4.200%，"
         L"其中非冰冻积雪地区的出口上坡和入口下坡匝道，在特殊困难情况下可增加2%，增加后的最大纵坡为5.200%。"},
    };
    for (const auto& row : rows) {
        const Run run = CheckLine(ZdmSegment(row.segment), row.grade, row.speed, {true, false, false}, row.cold, false,
                                  0, row.ramp);
        ASSERT_TRUE(run.ok) << row.label;
        EXPECT_TRUE(Has(run, row.finding)) << row.label << "\n" << std::string(run.joined.begin(), run.joined.end());
    }
    // The entrance ramp's falling maximum is 4.6.
    EXPECT_TRUE(Has(CheckLine(ZdmSegment(-3.5), 10, 40, {true, false, false}, false, false, 0, 1), L"纵坡坡度完全满足规范要求。"));
}

// A city road in a snowy and icy area: the snow cap (3.5 % on
// expressways, 6.0 % on the others) is a limit besides the table's, so a
// grade gets both the cap's warning and the general or limit value's
// message it gets anywhere.
TEST_F(ZdmCheckTest, ASnowyAreaGivesTheSnowCapBesideTheTablesLimits) {
    MakeCriteria();
    const std::wstring cityCap = L"大于6.0%。规范规定，积雪冰冻地区";
    const std::wstring expresswayCap = L"大于3.5%。规范规定，积雪冰冻地区";
    const struct {
        const char* label;
        int grade, speed;
        bool cold;
        double segment;
        std::vector<std::wstring> findings; // in order
    } rows[] = {
        {"main road 60, above the general value", 0, 60, true, 5.5, {L"最大纵坡度一般值（=5.000%）"}},
        {"main road 60, outside snowy areas", 0, 60, false, 5.5, {L"最大纵坡度一般值（=5.000%）"}},
        {"main road 60, above the cap", 0, 60, true, 6.5, {cityCap, L"小于或等于最大纵坡（=7.000%），满足规范。"}},
        {"expressway 100, under the cap", 6, 100, true, 3.2, {L"最大纵坡度一般值（=3.000%）"}},
        {"expressway 100, above the cap", 6, 100, true, 3.8, {expresswayCap, L"最大纵坡度一般值（=3.000%）"}},
        {"expressway 100, above the limit", 6, 100, true, 4.5, {expresswayCap, L"最大纵坡度极限值（=4.000%）"}},
        {"branch road 20, only the cap", 8, 20, true, 7, {cityCap}},
        {"branch road 20, within the cap", 8, 20, true, 5.9, {}},
    };
    for (const auto& row : rows) {
        const Run run = CheckLine(ZdmSegment(row.segment), row.grade, row.speed, {true, false, false}, row.cold);
        ASSERT_TRUE(run.ok) << row.label;
        const std::wstring& text = run.joined;
        // Item k + 1 holds finding k.
        for (std::size_t k = 0; k < row.findings.size(); ++k) {
            const std::size_t item = text.find(L"\r\n" + std::to_wstring(k + 1) + L".");
            ASSERT_NE(item, std::wstring::npos) << row.label << " " << k << "\n" << platform::WideToUtf8(text);
            const std::size_t next = text.find(L"\r\n", item + 2);
            EXPECT_NE(text.substr(item, next - item).find(row.findings[k]), std::wstring::npos)
                << row.label << " " << k << "\n" << platform::WideToUtf8(text);
        }
        EXPECT_EQ(text.find(L"\r\n" + std::to_wstring(row.findings.size() + 1) + L"."), std::wstring::npos)
            << row.label << "\n" << platform::WideToUtf8(text);
        if (row.findings.empty()) EXPECT_TRUE(Has(run, L"纵坡坡度完全满足规范要求。")) << row.label;
    }
}

// The profile limits of one design speed in the code of a road kind: the
// maximum grade (%; highways: the table's integer), the general maximum of
// city roads (general areas of city ramps) and its limit (snowy and icy
// areas of city ramps), the ramp grades (exit rising, exit falling,
// entrance rising, entrance falling), the least grade length (m; −1 where
// the kind has no length rule) and the vertical curves (m).
struct ZdmCodeLimits {
    int speed;
    double general, limit;
    double exitUp, exitDown, entryUp, entryDown;
    double minLength;
    double crestGeneral, crestLimit, sagGeneral, sagLimit, lengthGeneral, lengthMin;
};

// City roads, CJJ 37-2012: 表6.3.1, 表6.3.3, 表6.3.6.
const ZdmCodeLimits kZdmCity[] = {
    {100, 3, 4, 0, 0, 0, 0, 250, 10000, 6500, 4500, 3000, 210, 85},
    {80, 4, 5, 0, 0, 0, 0, 200, 4500, 3000, 2700, 1800, 170, 70},
    {60, 5, 6, 0, 0, 0, 0, 150, 1800, 1200, 1500, 1000, 120, 50},
    {50, 5.5, 6, 0, 0, 0, 0, 130, 1350, 900, 1050, 700, 100, 40},
    {40, 6, 7, 0, 0, 0, 0, 110, 600, 400, 700, 450, 90, 35},
    {30, 7, 8, 0, 0, 0, 0, 85, 400, 250, 400, 250, 60, 25},
    {20, 8, 8, 0, 0, 0, 0, 60, 150, 100, 150, 100, 50, 20},
};
// Highways, JTG D20-2006: 表8.2.1, 表8.3.1, 表8.6.1.
const ZdmCodeLimits kZdmHighway[] = {
    {120, 3, 0, 0, 0, 0, 0, 300, 17000, 11000, 6000, 4000, 250, 100},
    {100, 4, 0, 0, 0, 0, 0, 250, 10000, 6500, 4500, 3000, 210, 85},
    {80, 5, 0, 0, 0, 0, 0, 200, 4500, 3000, 3000, 2000, 170, 70},
    {60, 6, 0, 0, 0, 0, 0, 150, 2000, 1400, 1500, 1000, 120, 50},
    {40, 7, 0, 0, 0, 0, 0, 120, 700, 450, 700, 450, 90, 35},
    {30, 8, 0, 0, 0, 0, 0, 100, 400, 250, 400, 250, 60, 25},
    {20, 9, 0, 0, 0, 0, 0, 60, 200, 100, 200, 100, 50, 20},
};
// Highway interchange ramps, JTG D20-2006: 表11.3.4-1, 表11.3.4-2.
const ZdmCodeLimits kZdmHighwayRamp[] = {
    {80, 0, 0, 3, 3, 3, 3, -1, 4500, 3000, 3000, 2000, 100, 70},
    {70, 0, 0, 3, 3, 3, 3, -1, 3500, 2000, 2000, 1500, 90, 60},
    {60, 0, 0, 4, 3, 3, 4, -1, 2000, 1400, 1500, 1000, 70, 50},
    {50, 0, 0, 4, 3, 3, 4, -1, 1600, 800, 1400, 700, 60, 40},
    {40, 0, 0, 5, 4, 4, 5, -1, 900, 450, 900, 450, 50, 35},
    {35, 0, 0, 5, 4, 4, 5, -1, 700, 350, 700, 350, 40, 30},
    {30, 0, 0, 5, 4, 4, 5, -1, 500, 250, 400, 300, 35, 25},
};
// City interchange ramps, CJJ 152-2010 表5.3.3-1 and 表5.3.3-2 as the
// shipped data gives them.
const ZdmCodeLimits kZdmCityRamp[] = {
    {80, 4, 3.5, 0, 0, 0, 0, -1, 4500, 3000, 3000, 2000, 100, 70},
    {70, 4, 3.5, 0, 0, 0, 0, -1, 3500, 2000, 2000, 1500, 90, 60},
    {60, 5, 3.5, 0, 0, 0, 0, -1, 2000, 1400, 1500, 1000, 70, 50},
    {50, 5.5, 5.5, 0, 0, 0, 0, -1, 1600, 800, 1400, 700, 60, 40},
    {40, 6, 6, 0, 0, 0, 0, -1, 900, 450, 900, 450, 50, 35},
    {35, 6, 6, 0, 0, 0, 0, -1, 700, 350, 700, 350, 40, 30},
    {30, 7, 6, 0, 0, 0, 0, -1, 500, 250, 400, 300, 35, 25},
    {25, 7, 6, 0, 0, 0, 0, -1, 500, 250, 400, 300, 35, 25},
    {20, 8, 6, 0, 0, 0, 0, -1, 500, 250, 400, 300, 35, 25},
};

const ZdmCodeLimits* ZdmFindLimits(int grade, int speed) {
    auto find = [speed](const auto& table) -> const ZdmCodeLimits* {
        for (const ZdmCodeLimits& row : table)
            if (row.speed == speed) return &row;
        return nullptr;
    };
    if (RoadPub::IsCityRoad(grade)) return find(kZdmCity);
    if (RoadPub::IsHighRoad(grade)) return find(kZdmHighway);
    if (RoadPub::IsRoadRamp(grade)) return find(kZdmHighwayRamp);
    if (RoadPub::IsCityRamp(grade)) return find(kZdmCityRamp);
    return nullptr;
}

std::wstring ZdmFixed(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.3f", value);
    return text;
}

// The installation's own database: every grade and design speed the road
// information offers is checked with the items its dialog leaves on, and
// the limits the findings name are the code's. A line of 50 m grades of
// +15 %, −15 % and +15 % with curves of 1 m names the limits; one whose
// curves lie between the limit and the general value of their radius and
// length names the general values.
TEST_F(ZdmCheckTest, EveryGradeAndSpeedOfTheShippedCriteriaIsCheckedAgainstItsCode) {
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", zdmtest::kZdmCriteria));
    RoadPub::RdGradeList grades;
    {
        CAdoForDL db;
        ASSERT_TRUE(RoadPub::GetRoadGradeList(grades, db));
    }
    ASSERT_EQ(grades.GetSize(), 11);
    const ZDM::CZdmSjgFile steep =
        ZdmLine({{1000, 100, 0}, {1050, 107.5, 1}, {1100, 100, 1}, {1150, 107.5, 0}});
    for (INT_PTR g = 0; g < grades.GetSize(); ++g) {
        RoadPub::RoadGrade grade = RoadPub::kMainRoad;
        ASSERT_TRUE(RoadPub::GetRoadGradeFromText(grades[g].name, grade));
        const bool city = RoadPub::IsCityRoad(grade), highway = RoadPub::IsHighRoad(grade);
        const bool cityRamp = RoadPub::IsCityRamp(grade), highwayRamp = RoadPub::IsRoadRamp(grade);
        for (INT_PTR v = 0; v < grades[g].speeds.GetSize(); ++v) {
            const int speed = static_cast<int>(grades[g].speeds[v]);
            const std::string what = platform::WideToUtf8(grades[g].name.GetString()) + " " + std::to_string(speed);
            const ZdmCodeLimits* want = ZdmFindLimits(grade, speed);
            ASSERT_NE(want, nullptr) << what << " km/h is in no code table";
            const bool length = city || highway;
            // Snowy and icy areas matter to the city ramps' maximum; the
            // highway ramps are checked as exit and as entrance ramps.
            const int runs = cityRamp || highwayRamp ? 2 : 1;
            for (int r = 0; r < runs; ++r) {
                const Run run = CheckLine(steep, grade, speed, {true, length, true}, cityRamp && r == 1, false, 0,
                                          highwayRamp ? r : 0);
                ASSERT_TRUE(run.ok) << what;
                EXPECT_TRUE(run.errors.empty()) << what << " " << platform::WideToUtf8(run.errors.front());
                EXPECT_FALSE(Has(run, L"缺少规范数据")) << what;
                std::vector<std::wstring> named = {
                    L"凸形竖曲线极限最小半径（=" + ZdmFixed(want->crestLimit) + L" m）",
                    L"凹形竖曲线极限最小半径（=" + ZdmFixed(want->sagLimit) + L" m）",
                    L"竖曲线长度最小值（=" + ZdmFixed(want->lengthMin) + L" m）",
                };
                if (length) named.push_back(L"小于规范规定的最小坡长(=" + ZdmFixed(want->minLength) + L" m)");
                if (grade == RoadPub::kExpressway)
                    named.push_back(L"最大纵坡度极限值（=" + ZdmFixed(want->limit) + L"%）");
                else if (city)
                    named.push_back(L"大于最大纵坡（=" + ZdmFixed(want->limit + 1) + L"%）");
                else if (highway && (speed == 40 || speed == 30 || speed == 20))
                    named.push_back(L"大于最大纵坡（=" + std::to_wstring(static_cast<int>(want->general) + 1) + L"%）");
                else if (highway)
                    named.push_back(L"大于规范规定的最大纵坡（=" + std::to_wstring(static_cast<int>(want->general)) + L"%）");
                else if (cityRamp && r == 0)
                    named.push_back(L"一般地区最大纵坡度值（=" + ZdmFixed(want->general) + L"%）");
                else if (cityRamp)
                    named.push_back(L"积雪冰冻地区最大纵坡值（=" + ZdmFixed(want->limit) + L"%）");
                else {
                    named.push_back(L"大于规范规定的最大纵坡（=" + ZdmFixed(r == 0 ? want->exitUp : want->entryUp) + L"%）");
                    named.push_back(L"大于规范规定的最大纵坡（=" + ZdmFixed(r == 0 ? want->exitDown : want->entryDown) +
                                    L"%）");
                }
                for (const std::wstring& text : named)
                    EXPECT_TRUE(Has(run, text)) << what << " run " << r << ": " << platform::WideToUtf8(text) << "\n"
                                                << platform::WideToUtf8(run.joined);
            }
            // Curves between the limit and the general value: crest and sag
            // radii halfway between, lengths halfway between the minimum
            // and the general value (grades in %, segments of 600 m).
            const double crest = (want->crestLimit + want->crestGeneral) / 2;
            const double sag = (want->sagLimit + want->sagGeneral) / 2;
            const double curve = (want->lengthMin + want->lengthGeneral) / 2;
            const double g1 = 50 * curve / crest, g2 = -g1, g3 = g2 + 100 * curve / sag;
            const ZDM::CZdmSjgFile gentle = ZdmLine({{1000, 100, 0},
                                                     {1600, 100 + 6 * g1, crest},
                                                     {2200, 100 + 6 * (g1 + g2), sag},
                                                     {2800, 100 + 6 * (g1 + g2 + g3), 0}});
            const Run run = CheckLine(gentle, grade, speed, {false, false, true});
            ASSERT_TRUE(run.ok) << what;
            for (const std::wstring& text : {L"凸形竖曲线一般最小半径（=" + ZdmFixed(want->crestGeneral) + L" m）",
                                             L"凹形竖曲线一般最小半径（=" + ZdmFixed(want->sagGeneral) + L" m）",
                                             L"竖曲线长度一般值（=" + ZdmFixed(want->lengthGeneral) + L" m）"})
                EXPECT_TRUE(Has(run, text)) << what << ": " << platform::WideToUtf8(text) << "\n"
                                            << platform::WideToUtf8(run.joined);
            // A city road's grade between its general and limit value.
            if (city && want->limit > want->general) {
                const Run between = CheckLine(ZdmSegment((want->general + want->limit) / 2), grade, speed,
                                              {true, false, false});
                EXPECT_TRUE(Has(between, L"最大纵坡度一般值（=" + ZdmFixed(want->general) + L"%）")) << what;
            }
        }
    }
}

TEST_F(ZdmCheckTest, GradeLengthsAgainstTheMinimumAndTheTabulatedMaximum) {
    MakeCriteria();
    // First class at 80 km/h: tabulated up to 6 % (500 m).
    const Run steep = CheckLine(ZdmSegment(12, 600), 2, 80, {false, true, false});
    EXPECT_TRUE(Has(steep, L"\r\n1.警告：第1段纵坡(K1+000~+600)，坡度=12.000%，坡长(=600.000 m)大于规范规定的最大坡长"
                           L"(=500.000 m)。(规范38页 8.3.2)"));
    // A grade gentler than the least tabulated one (3 %) has no maximum length.
    const Run gentle = CheckLine(ZdmSegment(2.5, 1500), 1, 120, {false, true, false});
    EXPECT_TRUE(Has(gentle, L"纵坡坡长完全满足规范要求。")) << platform::WideToUtf8(gentle.joined);
    const Run atTheLeast = CheckLine(ZdmSegment(3, 1000), 1, 120, {false, true, false});
    EXPECT_TRUE(Has(atTheLeast, L"坡长(=1000.000 m)大于规范规定的最大坡长(=900.000 m)。"))
        << platform::WideToUtf8(atTheLeast.joined);
    const Run shortOne = CheckLine(ZdmSegment(2, 150), 2, 80, {false, true, false});
    EXPECT_TRUE(Has(shortOne, L"坡长(=150.000 m)小于规范规定的最小坡长(=200.000 m)。(规范38页 表8.3.1)"));
    // The city main road at 60 km/h: 5.6 % takes the length of 6 %.
    const Run city = CheckLine(ZdmSegment(5.6, 450), 0, 60, {false, true, false});
    EXPECT_TRUE(Has(city, L"坡度(=5.600%)大于最大纵坡一般值(=5.000%)时，坡长(=450.000 m)应小于规范规定的纵坡最大坡长"
                          L"(=400.000 m)。（规范18页 表6.3.4）"));
}

TEST_F(ZdmCheckTest, CurvesByRadiusAndLengthAndEqualGradesAreACrest) {
    MakeCriteria();
    const Run level = CheckLine(ZdmLine({{1000, 100, 0}, {1300, 106, 1100}, {1600, 112, 0}}), 0, 60, {false, false, true});
    EXPECT_TRUE(Has(level, L"凸形竖曲线极限最小半径（=1200.000 m）。（规范18页 表6.3.6）"));
    const Run sag = CheckLine(ZdmLine({{1000, 100, 0}, {1300, 97, 1200}, {1600, 103, 0}}), 2, 80, {false, false, true});
    EXPECT_TRUE(Has(sag, L"半径（=1200.000 m）小于规范规定的凹形竖曲线极限最小半径（=2000.000 m）。(规范40页 表8.6.1)"));
    EXPECT_TRUE(Has(sag, L"长度（=36.000 m）小于规范规定的竖曲线长度最小值（=70.000 m）。(规范40页 表8.6.1)"));
}

TEST_F(ZdmCheckTest, TheStandardFollowsTheRoadKind) {
    MakeCriteria();
    const struct {
        int grade, speed;
        const wchar_t* standard;
    } rows[] = {
        {0, 60, L"设计规范：《城市道路设计规范》 CJJ 37-2012"},
        {2, 80, L"设计规范：《公路路线设计规范》 JTG D20-2006"},
        {10, 40, L"设计规范：《公路路线设计规范》 JTG D20-2006"},
        {9, 40, L"设计规范：《城市道路交叉口设计规范》 CJJ 152-2010"},
    };
    for (const auto& row : rows) {
        const Run run = CheckLine(ZdmCleanLine(), row.grade, row.speed);
        ASSERT_FALSE(run.lines.empty()) << row.grade;
        EXPECT_EQ(run.lines.front(), row.standard);
    }
}

// The check shows nothing itself: it returns what it could not read and
// its command shows it.
TEST_F(ZdmCheckTest, MissingRowsAndFailingQueriesAreReturnedNotShown) {
    m_checkMessageBoxes = false;
    MakeCriteria({L"DROP TABLE [Road_MinVLen]"});
    size_t before = TranscriptSize();
    const Run noSpeed = CheckLine(ZdmCleanLine(), 3, 100);
    EXPECT_FALSE(noSpeed.ok);
    EXPECT_TRUE(noSpeed.lines.empty());
    EXPECT_EQ(noSpeed.errors, ZdmLines{L"指定的车速在《各级公路计算行车速度》规范中不存在！"});
    EXPECT_EQ(TranscriptSize(), before);

    before = TranscriptSize();
    const Run noMaximum = CheckLine(ZdmSegment(9), 8, 50, {true, false, false});
    ASSERT_TRUE(noMaximum.ok);
    EXPECT_EQ(noMaximum.errors, ZdmLines{L"指定的车速在《城市道路最大纵坡》规范中不存在！"});
    EXPECT_EQ(TranscriptSize(), before);
    const ZdmLines expected = {L"设计规范：《城市道路设计规范》 CJJ 37-2012", L"\r\n纵坡坡度部分：", L"（缺少规范数据，该项未检查）"};
    EXPECT_EQ(noMaximum.lines, expected);

    // Only the connection layer reports the failed statement.
    Script(L"OK");
    before = TranscriptSize();
    const Run failing = CheckLine(ZdmCleanLine(), 0, 60, {false, true, false});
    ASSERT_TRUE(failing.ok);
    EXPECT_EQ(failing.errors, ZdmLines{L"查询数据库失败，请重试。"});
    EXPECT_FALSE(Shown(L"查询数据库失败，请重试。", before));
    EXPECT_TRUE(Has(failing, L"\r\n纵坡坡长部分：（缺少规范数据，该项未检查）"));

    // A check that reads everything has no error left from the last.
    MakeCriteria();
    CZDMGuiFanJianCha again;
    auto line = ZdmCleanLine();
    again.SetRoadInfo(3, 100, false, false, 0, 0);
    again.SetCheckItem(true, true, true);
    again.SetCheckData(&line);
    EXPECT_FALSE(again.Check());
    again.SetRoadInfo(0, 60, false, false, 0, 0);
    EXPECT_TRUE(again.Check());
    CStringArray errors;
    again.GetErrorStrArr(errors);
    EXPECT_EQ(errors.GetSize(), 0);
}

TEST_F(ZdmCheckTest, NoNumberGoesIntoTheStatements) {
    MakeCriteria();
    auto line = ZdmLine({{1000, 100, 0}, {1300, 112, 1100}, {1600, 100, 0}});
    ZdmCheckSpy spy;
    spy.SetRoadInfo(3, 60, true, false, 4500, 0);
    spy.SetCheckItem(true, true, true);
    spy.SetCheckData(&line);
    ASSERT_TRUE(spy.Check());
    ASSERT_FALSE(spy.statements.empty());
    for (const std::wstring& sql : spy.statements)
        for (wchar_t c : sql) EXPECT_FALSE(std::iswdigit(c)) << std::string(sql.begin(), sql.end());
}

} // namespace
