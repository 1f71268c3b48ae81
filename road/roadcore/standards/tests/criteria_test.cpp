// The limits read from the criteria database for each grade and switch, what
// a missing row or a failed query reports, and the real-time check that
// strings it all together.
#include "standardstest.h"

#include "roadstore/stkcd.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "testkit/shipped.h"

#include <filesystem>
#include <string>
#include <utility>

namespace {

using namespace standardstest;
using RoadPub::RoadGrade;

class CriteriaLoadTest : public CriteriaTest {
protected:
    // Loads the checker for the grade and speed with every switch on.
    static bool Load(CPMGuiFanJianCha& checker, int grade, int speed, int slopeChoice, CString& message) {
        checker.SetRoadInfo(static_cast<RoadGrade>(grade), speed, slopeChoice, 30);
        checker.SetCheckItem(true, true, true, true, true, true);
        return checker.GetAllGuiFanData(message);
    }
};

TEST_F(CriteriaLoadTest, EachGradeTakesItsOwnColumnsAndTables) {
    MakeCriteria();
    struct Row {
        int grade, speed, choice;
        int code;
        double limit, general, noSuper, snow, cg2, cg4, cg6;
        double spiral, critical, a, generalLen, limitLen, small7, arcLen, htRad, htSpiral;
    };
    // The shipped rows of the roads (codes 3 高速公路 80, 5 三级公路 40,
    // 6 四级公路 30, 13 主干路 60; switchbacks of 30 km/h), the ramps' added.
    const Row rows[] = {
        // grade speed choice code | radii | spiral critical A | lengths | arc | switchback
        {1, 80, 0, 3, 250, 400, 2500, -1, -1, -1, -1, 70, 900, -1, 400, 140, 1000, -1, -1, -1},
        {1, 80, 1, 3, 250, 400, 3350, -1, -1, -1, -1, 70, 900, -1, 400, 140, 1000, -1, -1, -1},
        {4, 40, 1, 5, 60, 100, 800, -1, -1, -1, -1, 35, 250, -1, 200, 70, 500, -1, 30, 30},
        {5, 30, 0, 6, 30, 65, 350, -1, -1, -1, -1, 25, -1, -1, 150, 50, 350, -1, 30, 30},
        {0, 60, 1, 13, 150, 300, 600, -1, -1, -1, -1, 50, -1, -1, 150, 100, -1, 50, -1, -1},
        {9, 70, 2, 21, 175, 260, 900, 330, 340, 290, 250, 65, -1, 140, 175, 95, -1, 40, -1, -1},
        {10, 60, 1, 31, 115, 135, 1250, -1, -1, -1, -1, 55, -1, 120, 260, 120, -1, -1, -1, -1},
    };
    for (const Row& row : rows) {
        CString message;
        CPMGuiFanJianCha c;
        ASSERT_TRUE(Load(c, row.grade, row.speed, row.choice, message))
            << row.grade << " " << message.GetString();
        EXPECT_EQ(message, L"");
        EXPECT_EQ(c.m_nSpeedCode, row.code);
        const double got[] = {
            c.m_dMinRadLimit,  c.m_dMinRadGeneral, c.m_dMinRadNoCG,       c.m_dMinRadSnow,
            c.m_dMinRadCG[0],  c.m_dMinRadCG[1],   c.m_dMinRadCG[2],      c.m_dHHQXMinLen,
            c.m_dFQXMinRad,    c.m_dHXQXMinA,      c.m_dPQXMinLenGeneral, c.m_dPQXMinLenLimit,
            c.m_dPQXAngle7Len, c.m_dCircleMinLen,  c.m_dHTQXMinRad,       c.m_dHTQXMinHHLen};
        const double want[] = {row.limit,    row.general, row.noSuper,    row.snow,
                               row.cg2,      row.cg4,     row.cg6,        row.spiral,
                               row.critical, row.a,       row.generalLen, row.limitLen,
                               row.small7,   row.arcLen,  row.htRad,      row.htSpiral};
        for (std::size_t k = 0; k < std::size(want); ++k)
            EXPECT_EQ(got[k], want[k]) << "grade " << row.grade << " choice " << row.choice << " value " << k;
        EXPECT_EQ(c.m_dCityNoHHMinRad, row.grade == 0 ? 1000 : -1) << row.grade;
    }
    EXPECT_TRUE(Boxes().empty());
}

// The installation's own database: the switchback limits of each road and
// switchback design speed.
TEST_F(CriteriaLoadTest, TheShippedCriteriaGiveTheSwitchbackLimits) {
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kWorking));
    const struct {
        int grade, speed, switchback;
        double radius, spiral;
    } rows[] = {
        {4, 40, 35, 40, 35}, {4, 40, 30, 30, 30}, {5, 30, 30, 30, 30}, {5, 30, 25, 20, 25}, {5, 20, 20, 15, 20},
    };
    for (const auto& row : rows) {
        CPMGuiFanJianCha checker;
        checker.SetRoadInfo(static_cast<RoadGrade>(row.grade), row.speed, 0, row.switchback);
        checker.SetCheckItem(true, true, true, true, true, true);
        CString message;
        ASSERT_TRUE(checker.GetAllGuiFanData(message)) << row.grade << " " << message.GetString();
        EXPECT_EQ(message, L"") << row.grade << " " << row.speed;
        EXPECT_EQ(checker.m_dHTQXMinRad, row.radius) << row.speed << " " << row.switchback;
        EXPECT_EQ(checker.m_dHTQXMinHHLen, row.spiral) << row.speed << " " << row.switchback;
    }
    EXPECT_TRUE(Boxes().empty());
}

// The limits of one design speed in the code of a road kind (metres), −1
// where the check loads none for that kind.
struct CodeLimits {
    int speed;
    double limit, general, noSuper, noSuperSteep; // radii; noSuperSteep: crown slope above 2 %
    double spiral, critical, a;                   // spiral length, compound curves' small circle, ramps' A
    double generalLen, limitLen, small7, arc;     // curve lengths, small-deflection numerator, arc
    double noSpiral;                              // city roads' radius without spiral (0: none given)
    double snow, cg2, cg4, cg6;                   // city ramps
};

// The tables of the codes, written out here apart from the shipped data.
// Highways, JTG D20-2006: 表7.3.2 radii (limit, general, no superelevation
// at crown slopes up to and above 2 %), 表7.4.3 spiral, 7.4.2 the small
// circle of compound curves, 表7.8.1 curve length, 表7.8.2 small deflection.
const CodeLimits kHighwayLimits[] = {
    {120, 650, 1000, 5500, 7500, 100, 2100, -1, 600, 200, 1400, -1, -1, -1, -1, -1, -1},
    {100, 400, 700, 4000, 5250, 85, 1500, -1, 500, 170, 1200, -1, -1, -1, -1, -1, -1},
    {80, 250, 400, 2500, 3350, 70, 900, -1, 400, 140, 1000, -1, -1, -1, -1, -1, -1},
    {60, 125, 200, 1500, 1900, 50, 500, -1, 300, 100, 700, -1, -1, -1, -1, -1, -1},
    {40, 60, 100, 600, 800, 35, 250, -1, 200, 70, 500, -1, -1, -1, -1, -1, -1},
    {30, 30, 65, 350, 450, 25, 130, -1, 150, 50, 350, -1, -1, -1, -1, -1, -1},
    {20, 15, 30, 150, 200, 20, 60, -1, 100, 40, 280, -1, -1, -1, -1, -1, -1},
};
// City roads, CJJ 37-2012: 表6.2.2 radii, 表6.2.4-1 spiral, 表6.2.3 curve
// and arc lengths, 表6.2.4-2 radius without spiral (none below 40 km/h).
const CodeLimits kCityLimits[] = {
    {100, 400, 650, 1600, 1600, 85, -1, -1, 260, 170, -1, 85, 3000, -1, -1, -1, -1},
    {80, 250, 400, 1000, 1000, 70, -1, -1, 210, 140, -1, 70, 2000, -1, -1, -1, -1},
    {60, 150, 300, 600, 600, 50, -1, -1, 150, 100, -1, 50, 1000, -1, -1, -1, -1},
    {50, 100, 200, 400, 400, 45, -1, -1, 130, 85, -1, 40, 700, -1, -1, -1, -1},
    {40, 70, 150, 300, 300, 35, -1, -1, 110, 70, -1, 35, 500, -1, -1, -1, -1},
    {30, 40, 85, 150, 150, 25, -1, -1, 80, 50, -1, 25, 0, -1, -1, -1, -1},
    {20, 20, 40, 70, 70, 20, -1, -1, 60, 40, -1, 20, 0, -1, -1, -1, -1},
};
// Highway interchange ramps, JTG D20-2006: 表11.3.3-1 radii, 表11.3.3-2
// spiral length and parameter A.
const CodeLimits kHighwayRampLimits[] = {
    {80, 230, 280, 2500, 2500, 70, -1, 140, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {70, 175, 210, 2500, 2500, 60, -1, 100, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {60, 120, 150, 1500, 1500, 50, -1, 70, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {50, 80, 100, 1500, 1500, 45, -1, 50, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {40, 50, 60, 600, 600, 35, -1, 35, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {35, 35, 40, 600, 600, 30, -1, 30, -1, -1, -1, -1, -1, -1, -1, -1, -1},
    {30, 25, 30, 350, 350, 25, -1, 20, -1, -1, -1, -1, -1, -1, -1, -1, -1},
};
// City interchange ramps, CJJ 152-2010 as the shipped data gives it: 表5.3.2-1
// radii by superelevation 2 %, 4 %, 6 % (the limit the one at 6 %, the
// general at 4 %; no snowy area radius), the limit radius without spiral;
// 表5.3.2-2 spiral, 表5.3.2-3 A, 表5.3.2-4 curve and arc lengths.
const CodeLimits kCityRampLimits[] = {
    {80, 280, 315, 2000, 2000, 70, -1, 140, 210, 140, -1, 70, -1, -1, 360, 315, 280},
    {70, 205, 230, 2000, 2000, 60, -1, 100, 210, 140, -1, 70, -1, -1, 260, 230, 205},
    {60, 145, 160, 1000, 1000, 50, -1, 70, 150, 100, -1, 50, -1, -1, 180, 160, 145},
    {50, 95, 105, 700, 700, 45, -1, 50, 130, 85, -1, 40, -1, -1, 120, 105, 95},
    {40, 60, 65, 500, 500, 35, -1, 35, 110, 70, -1, 35, -1, -1, 70, 65, 60},
    {35, 45, 50, 300, 300, 30, -1, 30, 110, 70, -1, 35, -1, -1, 55, 50, 45},
    {30, 35, 35, 150, 150, 25, -1, 20, 80, 50, -1, 25, -1, -1, 40, 35, 35},
    {25, 25, 25, 150, 150, 25, -1, 20, 80, 50, -1, 25, -1, -1, 30, 25, 25},
    {20, 15, 15, 70, 70, 25, -1, 20, 60, 40, -1, 20, -1, -1, 20, 15, 15},
};
// JTG D20-2006 表7.10.3: a switchback's least radius and spiral by its design
// speed.
const struct {
    int speed;
    double radius, spiral;
} kSwitchbackLimits[] = {{35, 40, 35}, {30, 30, 30}, {25, 20, 25}, {20, 15, 20}};

const CodeLimits* FindLimits(int grade, int speed) {
    auto find = [speed](const auto& table) -> const CodeLimits* {
        for (const CodeLimits& row : table)
            if (row.speed == speed) return &row;
        return nullptr;
    };
    if (RoadPub::IsHighRoad(grade)) return find(kHighwayLimits);
    if (RoadPub::IsCityRoad(grade)) return find(kCityLimits);
    if (RoadPub::IsRoadRamp(grade)) return find(kHighwayRampLimits);
    if (RoadPub::IsCityRamp(grade)) return find(kCityRampLimits);
    return nullptr;
}

// The installation's own database: every grade and design speed the road
// information offers (its table Road), with every cross slope the check
// dialog offers for the grade and the items it checks, loads the code's
// limits without a message box, and a curve that meets them all passes
// every section (none of them says a limit was missing).
TEST_F(CriteriaLoadTest, EveryGradeSpeedAndSlopeTheShippedCriteriaOfferAreTheCodes) {
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kWorking));
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kSystem));
    RoadPub::RdGradeList grades;
    {
        CAdoForDL db;
        ASSERT_TRUE(RoadPub::GetRoadGradeList(grades, db));
    }
    ASSERT_EQ(grades.GetSize(), 11);
    // A basic curve of 8000 m between spirals of 120 m (A 980), turning 30°.
    const auto clean = Curves({Entry(1, 1, {Spiral(120, 980), Arc(8000, 600), Spiral(120, 980)})});
    for (INT_PTR g = 0; g < grades.GetSize(); ++g) {
        RoadGrade grade = RoadPub::kMainRoad;
        ASSERT_TRUE(RoadPub::GetRoadGradeFromText(grades[g].name, grade)) << grades[g].name.GetString();
        const bool highway = RoadPub::IsHighRoad(grade), cityRamp = RoadPub::IsCityRamp(grade);
        const bool switchbacks = grade == RoadPub::kThirdClassHighway || grade == RoadPub::kFourthClassHighway;
        const int choices = highway ? 2 : cityRamp ? 3 : 1;
        ASSERT_GT(grades[g].speeds.GetSize(), 0) << grades[g].name.GetString();
        for (INT_PTR v = 0; v < grades[g].speeds.GetSize(); ++v) {
            const int speed = static_cast<int>(grades[g].speeds[v]);
            const CodeLimits* want = FindLimits(grade, speed);
            ASSERT_NE(want, nullptr) << grades[g].name.GetString() << " " << speed << " km/h is in no code table";
            for (int choice = 0; choice < choices; ++choice) {
                const std::string what = platform::WideToUtf8(grades[g].name.GetString()) + " " +
                                         std::to_string(speed) + " km/h, slope " + std::to_string(choice);
                platform::Interaction::Instance().Reset();
                const std::vector<int> switchbackSpeeds = CPMGuiFanJianCha::SwitchbackSpeeds(speed);
                const int switchbackSpeed = switchbackSpeeds.empty() ? 0 : switchbackSpeeds[0];
                CPMGuiFanJianCha c;
                c.SetRoadInfo(grade, speed, choice, switchbackSpeed);
                // The items the check dialog leaves on for the grade.
                if (RoadPub::IsCityRoad(grade) || cityRamp)
                    c.SetCheckItem(false, true, true, true, false, false);
                else if (RoadPub::IsRoadRamp(grade))
                    c.SetCheckItem(false, false, true, true, false, false);
                else
                    c.SetCheckItem(true, true, true, true, switchbacks, true);
                CString message;
                ASSERT_TRUE(c.GetAllGuiFanData(message)) << what << " " << platform::WideToUtf8(message.GetString());
                EXPECT_EQ(message.IsEmpty(), want->noSpiral != 0) << what << " " << platform::WideToUtf8(message.GetString());
                EXPECT_TRUE(Boxes().empty()) << what;
                const double noSuper = highway && choice == 1 ? want->noSuperSteep : want->noSuper;
                const bool criticalGrade = grade >= RoadPub::kExpressHighway && grade <= RoadPub::kThirdClassHighway;
                const std::pair<double, double> values[] = {
                    {c.m_dMinRadLimit, want->limit},
                    {c.m_dMinRadGeneral, want->general},
                    {c.m_dMinRadNoCG, noSuper},
                    {c.m_dHHQXMinLen, want->spiral},
                    {c.m_dFQXMinRad, criticalGrade ? want->critical : -1},
                    {c.m_dHXQXMinA, want->a},
                    {c.m_dPQXMinLenGeneral, want->generalLen},
                    {c.m_dPQXMinLenLimit, want->limitLen},
                    {c.m_dPQXAngle7Len, want->small7},
                    {c.m_dCircleMinLen, want->arc},
                    {c.m_dCityNoHHMinRad, want->noSpiral},
                    {c.m_dMinRadSnow, want->snow},
                    {c.m_dMinRadCG[0], want->cg2},
                    {c.m_dMinRadCG[1], want->cg4},
                    {c.m_dMinRadCG[2], want->cg6},
                };
                for (std::size_t k = 0; k < std::size(values); ++k)
                    EXPECT_EQ(values[k].first, values[k].second) << what << ", value " << k;
                if (switchbacks) {
                    double radius = -1, spiral = -1;
                    for (const auto& row : kSwitchbackLimits)
                        if (row.speed == switchbackSpeed) radius = row.radius, spiral = row.spiral;
                    EXPECT_EQ(c.m_dHTQXMinRad, radius) << what;
                    EXPECT_EQ(c.m_dHTQXMinHHLen, spiral) << what;
                }
                const Lines lines = CheckLines(c, clean);
                EXPECT_EQ(Count(lines, L"缺少规范数据"), 0) << what;
                EXPECT_EQ(Count(lines, L"完全满足规范要求"), static_cast<int>(lines.size()) / 2) << what;
            }
        }
    }
}

TEST_F(CriteriaLoadTest, SwitchesOffLoadOnlyTheRadii) {
    MakeCriteria();
    CPMGuiFanJianCha checker;
    checker.SetRoadInfo(RoadPub::kExpressHighway, 80, 0, 20);
    CString message = L"kept";
    ASSERT_TRUE(checker.GetAllGuiFanData(message));
    EXPECT_EQ(message, L"kept") << "success leaves the message";
    EXPECT_EQ(checker.m_dMinRadLimit, 250);
    EXPECT_EQ(checker.m_dHHQXMinLen, -1);
    EXPECT_EQ(checker.m_dPQXMinLenGeneral, -1);
    EXPECT_EQ(checker.m_dFQXMinRad, -1);
}

TEST_F(CriteriaLoadTest, MissingRowsStopTheLoadingWithTheirMessages) {
    struct Row {
        std::vector<const wchar_t*> change;
        int grade, speed;
        const wchar_t* box;
        const wchar_t* message;
    };
    const Row rows[] = {
        {{},
         1,
         70,
         L"指定的车速在《各级公路计算行车速度》规范中不存在！",
         L"提示：从数据库中查询车速时失败."},
        {{L"ALTER TABLE [Road_Min_Rad] ADD COLUMN [Extra_Rad] DOUBLE"},
         1,
         80,
         L"指定的车速在《各级公路圆曲线最小半径》规范中不存在！",
         L"提示：从数据库中查询圆曲线半径时失败."},
        {{L"INSERT INTO [Road_Min_Rad] VALUES (3, 251, 401, 2501, 3351, 271, 2501, NULL, NULL, NULL)"},
         1,
         80,
         L"指定的车速在《各级公路圆曲线最小半径》规范中不存在！",
         L"提示：从数据库中查询圆曲线半径时失败."},
        {{L"DELETE FROM [Road_Circle_MinLen] WHERE [Speed_Code] = 21"},
         9,
         70,
         L"指定的车速在《圆曲线最小长度》规范中不存在!",
         L"提示：从数据库中查询圆曲线最小长度时失败."},
        {{L"DELETE FROM [Road_HHQX_MinLen] WHERE [Speed_Code] = 4"},
         2,
         60,
         L"指定的车速在《各级公路缓和曲线最小长度》规范中不存在！",
         L"提示：从数据库中查询缓和曲线最小长度时失败."},
        {{L"DELETE FROM [FQX_MinRad] WHERE [Speed_Code] = 4"},
         3,
         60,
         L"指定的车速在《复曲线中的小圆临界曲线半径》规范中不存在！",
         L"提示：从数据库中查询复曲线中的小圆临界曲线半径时失败."},
        {{L"DELETE FROM [Road_HXQX_A] WHERE [Speed_Code] = 31"},
         10,
         60,
         L"指定的车速在《匝道回旋曲线参数》规范中不存在!",
         L"提示：从数据库查询回旋曲线参数时失败."},
        {{L"DELETE FROM [Road_PQX_MinLen] WHERE [Speed_Code] = 13"},
         0,
         60,
         L"指定的车速在《各级公路平曲线最小长度》规范中不存在！",
         L"提示：从数据库中查询平曲线最小长度时失败."},
        {{L"DELETE FROM [Road_PQX_SA_MinLen] WHERE [Speed_Code] = 3"},
         1,
         80,
         L"指定的车速在《公路转角小于等于7度时的平曲线长度》规范中不存在！",
         L"提示：从数据库中查询公路转角小于或等于7度时的平曲线长度时失败."},
        {{L"DROP TABLE [Road_HHQX_MinLen]"},
         1,
         80,
         L"查询数据库失败，请重试。",
         L"提示：从数据库中查询缓和曲线最小长度时失败."},
        {{L"DROP TABLE [Road_HTQX_ZhiBiao]"},
         4,
         40,
         L"查询数据库失败，请重试。",
         L"提示：从数据库中查询回头曲线极限指标时失败."},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        MakeCriteria(kWorking, row.change);
        platform::Interaction::Instance().Reset();
        // A failed statement is first reported by the database layer itself.
        const bool failedQuery = std::wstring(row.box) == L"查询数据库失败，请重试。";
        Script(failedQuery ? L"ok\nok" : L"ok");
        CString message;
        CPMGuiFanJianCha checker;
        EXPECT_FALSE(Load(checker, row.grade, row.speed, 0, message)) << "row " << r;
        EXPECT_EQ(message, row.message) << "row " << r;
        const Lines boxes = Boxes();
        ASSERT_EQ(boxes.size(), failedQuery ? 2u : 1u) << "row " << r;
        EXPECT_EQ(boxes.back(), row.box) << "row " << r;
    }
}

TEST_F(CriteriaLoadTest, RowsTheLoadingCanDoWithout) {
    MakeCriteria();
    // A city speed without a no-spiral radius (the shipped data gives none
    // below 40 km/h): loaded all the same, the straight-connection finding
    // switched off.
    CString message;
    CPMGuiFanJianCha city;
    EXPECT_TRUE(Load(city, RoadPub::kSecondaryRoad, 30, 0, message));
    EXPECT_EQ(message, L"提示：从数据库中查询城市道路不设缓和曲线最小半径时失败,将不检查是否应设置缓和曲线.");
    EXPECT_EQ(city.m_dCityNoHHMinRad, 0);
    EXPECT_EQ(city.m_dPQXMinLenGeneral, 80) << "the rest is loaded";
    double radius = 9;
    EXPECT_FALSE(city.GetCity_NoHHQX_MinRad(16, radius));
    EXPECT_EQ(radius, 9);
    EXPECT_TRUE(city.GetCity_NoHHQX_MinRad(15, radius));
    EXPECT_EQ(radius, 500);

    // A switchback design speed without a row (30 km/h on a 20 km/h road):
    // the limits stay, and the check says it could not look at the
    // switchbacks.
    message.Empty();
    CPMGuiFanJianCha highway;
    EXPECT_TRUE(Load(highway, 5, 20, 0, message));
    EXPECT_EQ(message, L"");
    EXPECT_EQ(highway.m_dHTQXMinRad, -1);
    EXPECT_EQ(highway.m_dHTQXMinHHLen, -1);
    double r = 5, l = 6;
    EXPECT_TRUE(highway.GetHTQXData(60, 45, r, l));
    EXPECT_EQ(r, 5);
    EXPECT_EQ(l, 6);
    ASSERT_TRUE(highway.GetHTQXData(30, 25, r, l));
    EXPECT_EQ(r, 20);
    EXPECT_EQ(l, 25);
    highway.SetCheckData(Curves({Entry(12, 1, {Spiral(60, 60), Arc(20, 40), Spiral(60, 60)})}));
    highway.Check();
    EXPECT_EQ(Section(Results(highway), L"回头曲线部分"), Lines{L"（缺少规范数据，该项未检查）"});
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CriteriaLoadTest, TheWorkingCopyComesFromTheSystemCopy) {
    CString message;
    CPMGuiFanJianCha unconnected;
    EXPECT_FALSE(Load(unconnected, 1, 60, 0, message));
    EXPECT_EQ(message, L"提示：连接数据库失败.");
    EXPECT_FALSE(std::filesystem::exists(Native(kWorking)));

    MakeCriteria(kSystem);
    message.Empty();
    CPMGuiFanJianCha checker;
    EXPECT_TRUE(Load(checker, 1, 80, 0, message)) << message.GetString();
    EXPECT_TRUE(std::filesystem::exists(Native(kWorking)));
    EXPECT_EQ(checker.m_dMinRadLimit, 250);
}

class RealTimeCheckTest : public CriteriaTest {};

TEST_F(RealTimeCheckTest, TheWholeCheckAsOneText) {
    MakeCriteria();
    const auto curves =
        Curves({Entry(1, 1, {Spiral(60, 150), Arc(300, 200), Spiral(60, 150)}), StraightEntry(100),
                Entry(1, 1, {Spiral(60, 150), Arc(2000, 200), Spiral(60, 150)})});
    RoadGrade grade = RoadPub::kSecondClassHighway;
    int speed = 60, choice = 0;
    const CString text = CPMGuiFanJianCha().RealTimeCheck(curves, L"一号路", grade, speed, choice);
    const std::wstring expected = std::wstring(L"设计规范：《公路路线设计规范》 JTG D20-2006") +
                                  L"\r\n直线部分：" +
                                  L"1 . 提示：第1段与第3段平曲线为同向曲线，两曲线间的直线长度为100.000 "
                                  L"m，规范规定，同向曲线间最短直线长度不宜小于6*V=360 m "
                                  L"。（规范28页 7.2.2）" +
                                  L"\r\n圆曲线部分：" +
                                  L"1 . 提示：第1段平曲线中圆曲线半径为300.000 "
                                  L"m，小于规范中的不设超高最小半径1500.000 m 。（规范29页 表7.4.1）" +
                                  L"\r\n缓和曲线部分：所有缓和曲线单元完全满足规范要求。\r\n平曲线长度部分："
                                  L"所有平曲线曲线单元长度完全满足规范要求。"
                                  L"\r\n线型组合部分：线型组合完全满足规范要求。";
    EXPECT_EQ(std::wstring(text.GetString()), expected) << "grades 1 to 3 leave the switchbacks out";
}

TEST_F(RealTimeCheckTest, SwitchesFollowTheGrade) {
    MakeCriteria();
    const auto curves = Curves({Entry(1, 1, {Spiral(60, 150), Arc(3000, 200), Spiral(60, 150)})});
    struct Row {
        RoadGrade grade;
        int speed;
        const wchar_t* sections; // l n c s b m as in the pass
    };
    const Row rows[] = {
        {RoadPub::kMainRoad, 60, L"ncs"},         {RoadPub::kThirdClassHighway, 40, L"lncsmb"},
        {RoadPub::kExpressHighway, 80, L"lncsm"}, {RoadPub::kCityRamp, 70, L"ncs"},
        {RoadPub::kHighwayRamp, 60, L"cs"},
    };
    for (const Row& row : rows) {
        RoadGrade grade = row.grade;
        int speed = row.speed, choice = 0;
        const std::wstring text =
            CPMGuiFanJianCha().RealTimeCheck(curves, L"路", grade, speed, choice).GetString();
        const std::wstring on = row.sections;
        const std::pair<wchar_t, const wchar_t*> names[] = {
            {L'l', L"直线部分"},     {L'n', L"平曲线长度部分"}, {L'c', L"圆曲线部分"},
            {L's', L"缓和曲线部分"}, {L'b', L"回头曲线部分"},   {L'm', L"线型组合部分"}};
        for (const auto& [letter, name] : names)
            EXPECT_EQ(text.find(std::wstring(L"\r\n") + name) != std::wstring::npos,
                      on.find(letter) != std::wstring::npos)
                << row.grade << " " << name;
    }
}

// The switchback design speed chosen in the check dialog, kept in the
// project's settings, is the one the real-time check judges switchbacks by;
// until one is chosen it is the usual one of the road's design speed.
TEST_F(RealTimeCheckTest, SwitchbacksAreJudgedAtTheChosenSwitchbackSpeed) {
    ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kWorking));
    OpenProject();
    suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"");
    // A switchback of 25 m with spirals of 28 m on a 30 km/h fourth class
    // highway: enough at 25 km/h (20 m, 25 m; JTG D20-2006 表7.10.3), short
    // of both limits at 30 km/h (30 m, 30 m).
    const auto curves = Curves({Entry(12, 1, {Spiral(28, 27), Arc(25, 40), Spiral(28, 27)})});
    const struct {
        int kept; // 0: none chosen yet
        bool keptAllowed;
        int findings;
    } rows[] = {{0, false, 0}, {30, true, 2}, {25, true, 0}, {35, false, 0}};
    for (const auto& row : rows) {
        if (row.kept != 0) EXPECT_EQ(CPMGuiFanJianCha::KeepSwitchbackSpeed(30, row.kept), row.keptAllowed) << row.kept;
        RoadGrade grade = RoadPub::kFourthClassHighway;
        int speed = 30, choice = 0;
        const std::wstring text = CPMGuiFanJianCha().RealTimeCheck(curves, L"路", grade, speed, choice).GetString();
        const std::size_t at = text.find(L"\r\n回头曲线部分：");
        ASSERT_NE(at, std::wstring::npos) << text;
        const std::wstring section = text.substr(at);
        EXPECT_EQ(Count({section}, L"小于规范规定的圆曲线最小半径（30.000 m）") +
                      Count({section}, L"小于规范规定的缓和曲线最小长度（30.000 m）"),
                  row.findings)
            << row.kept;
        EXPECT_EQ(section.find(L"所有回头曲线指标完全满足规范要求。") != std::wstring::npos, row.findings == 0)
            << row.kept;
    }
    EXPECT_EQ(CPMGuiFanJianCha::ChosenSwitchbackSpeed(40), 30) << "the usual one";
    EXPECT_EQ(CPMGuiFanJianCha::ChosenSwitchbackSpeed(60), 0) << "no switchbacks at 60 km/h";
}

TEST_F(RealTimeCheckTest, EmptyCancelledAndFailedChecks) {
    RoadGrade grade = RoadPub::kExpressHighway;
    int speed = -1, choice = 0;
    EXPECT_EQ(CPMGuiFanJianCha().RealTimeCheck(Curves({}), L"路", grade, speed, choice), L"")
        << "and no dialog";
    EXPECT_EQ(speed, -1);

    const auto curves = Curves({Entry(1, 1, {Arc(3000, 200)})});
    Script(L"cancel");
    EXPECT_EQ(CPMGuiFanJianCha().RealTimeCheck(curves, L"路", grade, speed, choice), L"");

    speed = 60;
    EXPECT_EQ(CPMGuiFanJianCha().RealTimeCheck(curves, L"路", grade, speed, choice),
              L"提示：连接数据库失败.");

    MakeCriteria();
    grade = RoadPub::kSecondaryRoad;
    speed = 30;
    const CString city = CPMGuiFanJianCha().RealTimeCheck(curves, L"路", grade, speed, choice);
    EXPECT_EQ(city.Find(L"提示：从数据库中查询城市道路不设缓和曲线最小半径时失败,将不检查是否应设置缓和曲线."
                        L"设计规范：《城市道路设计规范》"),
              0);
}

} // namespace
