// The limits read from the criteria database for each grade and switch, what
// a missing row or a failed query reports, and the real-time check that
// strings it all together.
#include "standardstest.h"

#include "base/interaction.h"
#include "testkit/shipped.h"

#include <filesystem>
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
        {0, 60, 1, 13, 150, 300, 600, -1, -1, -1, -1, 50, -1, -1, 150, 100, 700, 50, -1, -1},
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
