// The plan standards check's pass: straights, circles, spirals, curve
// lengths and switchbacks against limits held by the checker, and the
// sections the pass writes.
#include "standardstest.h"

#include "roadcore/frame/settingsfile.h"

namespace {

using namespace standardstest;
using RoadPub::RoadGrade;

constexpr const wchar_t* kHighwayStandard = L"设计规范：《公路路线设计规范》 JTG D20-2006";
constexpr const wchar_t* kCityStandard = L"设计规范：《城市道路设计规范》 CJJ 37-2012";

// A checker of the grade and speed with the switches named in `on` (letters
// l line, n curve length, c circle, s spiral, b switchback, m combination)
// and limits distinct from one another.
CPMGuiFanJianCha Checker(int grade, int speed, const char* on, int slopeChoice = 0) {
    CPMGuiFanJianCha checker;
    checker.SetRoadInfo(static_cast<RoadGrade>(grade), speed, slopeChoice, 20);
    const std::string s = on;
    auto has = [&s](char c) { return s.find(c) != std::string::npos; };
    checker.SetCheckItem(has('l'), has('n'), has('c'), has('s'), has('b'), has('m'));
    checker.m_dMinRadLimit = 125;
    checker.m_dMinRadGeneral = 200;
    checker.m_dMinRadNoCG = 1500;
    checker.m_dMinRadSnow = 240;
    checker.m_dMinRadCG[0] = 350;
    checker.m_dMinRadCG[1] = 270;
    checker.m_dMinRadCG[2] = 230;
    checker.m_dCityNoHHMinRad = 1000;
    checker.m_dHHQXMinLen = 50;
    checker.m_dFQXMinRad = 250.5;
    checker.m_dPQXMinLenGeneral = 300;
    checker.m_dPQXMinLenLimit = 100;
    checker.m_dPQXAngle7Len = 700;
    checker.m_dHXQXMinA = 140;
    checker.m_dCircleMinLen = 50;
    return checker;
}

Lines Numbered(std::initializer_list<std::wstring> texts) {
    Lines out;
    int n = 0;
    for (const std::wstring& text : texts)
        out.push_back(std::to_wstring(++n) + L" . " + text);
    return out;
}

class PlanCheckTest : public CriteriaTest {};

TEST_F(PlanCheckTest, StraightsBetweenTwoCurvesAgainstSixOrTwoTimesTheSpeed) {
    const std::wstring same = L"提示：第1段与第3段平曲线为同向曲线，两曲线间的直线长度为100.000 "
                              L"m，规范规定，同向曲线间最短直线长度不宜小于";
    const std::wstring opposite = L"提示：第1段与第3段平曲线为反向曲线，两曲线间的直线长度为100.000 "
                                  L"m，规范规定，反向曲线间最短直线长度不宜小于";
    const HhQx::CQxData right = Entry(1, 1, {Arc(2000, 300)}), left = Entry(1, -1, {Arc(2000, 300)});
    const HhQx::CQxData line = StraightEntry(100);
    struct Row {
        int grade, speed;
        CPMGuiFanJianCha::QxDataArray curves;
        Lines expected;
    };
    const Row rows[] = {
        {1, 60, Curves({right, line, right}), Numbered({same + L"6*V=360 m 。（规范28页 7.2.2）"})},
        {4, 40, Curves({right, line, right}),
         Numbered({same + L"6*V=240 m 。当前车速小于或等于40km/h，该规定参照执行即可。（规范28页 7.2.2）"})},
        {0, 60, Curves({right, line, right}), Numbered({same + L"6*V=360 m 。"})},
        {2, 60, Curves({right, line, left}), Numbered({opposite + L"2*V=120 m 。（规范28页 7.2.2）"})},
        {2, 50, Curves({right, line, left}), {L"所有直线部分完全满足规范要求。"}},
        // At either end, or beside another straight entry: nothing.
        {1, 60, Curves({line, right, line}), {L"所有直线部分完全满足规范要求。"}},
        {1, 60, Curves({right, line, line, right}), {L"所有直线部分完全满足规范要求。"}},
    };
    for (const Row& row : rows) {
        CPMGuiFanJianCha checker = Checker(row.grade, row.speed, "l");
        EXPECT_EQ(Section(CheckLines(checker, row.curves), L"直线部分"), row.expected)
            << row.grade << " " << row.speed;
    }
}

TEST_F(PlanCheckTest, TheLargestRadiusIsTenThousandMetresForEveryGrade) {
    for (int grade = 0; grade <= 10; ++grade) {
        for (const double radius : {10000.0005, 10000.5}) {
            CPMGuiFanJianCha checker = Checker(grade, 60, "c");
            const Lines circles = Section(
                CheckLines(checker,
                           Curves({Entry(1, 1, {Spiral(60, 300), Arc(radius, 500), Spiral(60, 300)})})),
                L"圆曲线部分");
            const bool warned = Has(circles, L"规范规定，圆曲线最大半径不宜超过10000 m 。");
            EXPECT_EQ(warned, radius > 10000.001) << grade << " " << radius;
            if (!warned) continue;
            EXPECT_EQ(Has(circles,
                          L"第1段平曲线中圆曲线半径为10000.500 m，规范规定，圆曲线最大半径不宜超过10000 m "
                          L"。（规范28页 7.3.3）"),
                      RoadPub::IsHighRoad(grade))
                << grade;
        }
    }
}

TEST_F(PlanCheckTest, RadiiBelowTheLimitsOfTheGradesStandard) {
    struct Row {
        int grade;
        double radius;
        std::wstring expected; // empty: the all-clear line
    };
    const Row rows[] = {
        {0, 100,
         L"警告：第1段平曲线中圆曲线半径为100.000 m，小于规范中的设超高最小半径极限值125.000 m 。（规范16页 "
         L"表6.2.2）"},
        {1, 150,
         L"提示：第1段平曲线中圆曲线半径为150.000 m，小于规范中的设超高最小半径一般值200.000 m 。（规范29页 "
         L"表7.3.2）"},
        {10, 150,
         L"提示：第1段平曲线中圆曲线半径为150.000 m，小于规范中的设超高最小半径一般值200.000 m 。（规范62页 "
         L"表11.3.3-1）"},
        {2, 1000,
         L"提示：第1段平曲线中圆曲线半径为1000.000 m，小于规范中的不设超高最小半径1500.000 m 。（规范29页 "
         L"表7.4.1）"},
        {7, 1000,
         L"提示：第1段平曲线中圆曲线半径为1000.000 m，小于规范中的不设超高最小半径1500.000 m 。（规范16页 "
         L"表6.2.2）"},
        {10, 1000, L""}, // ramps have no limit without superelevation here
        {1, 1499.9995, L""},
    };
    for (const Row& row : rows) {
        CPMGuiFanJianCha checker = Checker(row.grade, 60, "c");
        const Lines circles = Section(
            CheckLines(checker,
                       Curves({Entry(1, 1, {Spiral(60, 300), Arc(row.radius, 500), Spiral(60, 300)})})),
            L"圆曲线部分");
        EXPECT_EQ(circles, row.expected.empty() ? Lines{L"所有圆曲线单元完全满足规范要求。"}
                                                : Numbered({row.expected}))
            << row.grade << " " << row.radius;
    }
}

TEST_F(PlanCheckTest, AnArcJoinedToAStraightNeedsASpiralBelowTheNoSpiralRadius) {
    const std::wstring city =
        L"提示：第3段平曲线中圆曲线半径为800.000 "
        L"m，小于规范中规定的城市道路不设缓和曲线圆曲线最小半径1000.000 m,"
        L"由于与直线径向连接，因此应该设置缓和曲线。（规范16页 表6.2.4-1以及17页 表6.2.4-2）";
    const std::wstring spiral =
        L"提示：第3段平曲线中圆曲线半径为800.000 m，小于规范中规定的不设超高圆曲线最小半径1500.000 m,由于与直"
        L"线径向连接，因此应该设置缓和曲线。（规范29页 7.4.1以及 表7.4.1）";
    const std::wstring transition =
        L"提示：第3段平曲线中圆曲线半径为800.000 m，小于规范中规定的不设超高圆曲线最小半径1500.000 "
        L"m,由于与直线径向连接，因此应设置超高、加宽过渡段。（规范29页 7.4.1以及 表7.4.1）";
    const std::wstring ramp = L"提示：第3段平曲线中圆曲线半径为800.000 "
                              L"m，小于规范中规定的不设缓和曲线的圆曲线极限最小半径1500.000 m,"
                              L"由于与直线径向连接，因此应该设置缓和曲线。（规范33页 表5.3.2-1）";
    const HhQx::CQxData far = Entry(1, 1, {Arc(5000, 100)}), line = StraightEntry(300);
    const HhQx::CQxData lone = Entry(1, 1, {Arc(800, 200)});
    struct Row {
        int grade;
        double cityNoSpiral;
        CPMGuiFanJianCha::QxDataArray curves;
        std::wstring expected; // empty: no such finding
    };
    const Row rows[] = {
        {0, 1000, Curves({far, line, lone, far}), city},
        {0, 0, Curves({far, line, lone, far}), L""}, // the limit could not be read
        {1, 1000, Curves({far, line, lone, far}), spiral},
        {5, 1000, Curves({far, line, lone, far}), transition},
        {9, 1000, Curves({far, line, lone, far}), ramp},
        {10, 1000, Curves({far, line, lone, far}), L""},
        {1, 1000, Curves({far, far, lone, line}), spiral}, // the straight after it
        {1, 1000, Curves({far, far, lone, far}), L""},     // no straight beside it
        {1, 1000, Curves({line, lone, far}), L""},         // the second entry looks only ahead
        {1, 1000, Curves({far, line, Entry(1, 1, {Arc(800, 200), Spiral(60, 300)}), far}), spiral},
        {1, 1000, Curves({far, far, Entry(1, 1, {Arc(800, 200), Spiral(60, 300)}), line}), L""},
        {1, 1000, Curves({far, line, Entry(1, 1, {Spiral(60, 300), Arc(800, 200), Spiral(60, 300)}), line}),
         L""},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        CPMGuiFanJianCha checker = Checker(row.grade, 60, "c");
        checker.m_dMinRadNoCG = 1500;
        checker.m_dCityNoHHMinRad = row.cityNoSpiral;
        const Lines circles = Section(CheckLines(checker, row.curves), L"圆曲线部分");
        EXPECT_EQ(Count(circles, L"由于与直线径向连接"), row.expected.empty() ? 0 : 1) << "row " << r;
        if (!row.expected.empty()) {
            EXPECT_TRUE(Has(circles, row.expected)) << "row " << r;
        }
    }
}

TEST_F(PlanCheckTest, CityRampsTakeTheSnowyOrTheCrossSlopeMinimum) {
    OpenProject();
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[项目地区]\r\n地区情况=0\r\n");
    const auto curves =
        Curves({Entry(1, 1, {Spiral(60, 300), Arc(250, 300), Arc(200, 300), Spiral(60, 300)})});
    {
        CPMGuiFanJianCha checker = Checker(9, 60, "c", 1);
        EXPECT_EQ(
            Section(CheckLines(checker, curves), L"圆曲线部分"),
            Numbered({L"提示：第1段平曲线中圆曲线半径为250.000 m，小于规范中的超高横坡=4%的最小半径270.000 "
                      L"m。（规范33页 表5.3.2-1）",
                      L"提示：第1段平曲线中圆曲线半径为200.000 m，小于规范中的超高横坡=4%的最小半径270.000 "
                      L"m。（规范33页 表5.3.2-1）"}));
    }
    DL::SetColdArea(1);
    int cold = 0;
    DL::GetColdArea(cold);
    ASSERT_EQ(cold, 1) << "the project lies in a snowy area";
    {
        CPMGuiFanJianCha checker = Checker(9, 70, "c", 1);
        EXPECT_EQ(Section(CheckLines(checker, curves), L"圆曲线部分"),
                  Numbered({L"警告：第1段平曲线中圆曲线半径为250.000 m，规范规定在积雪冰冻地区车速大于60km/"
                            L"h时不应设计圆曲线。（规范33页 表5.3.2-1）",
                            L"警告：第1段平曲线中圆曲线半径为200.000 m，规范规定在积雪冰冻地区车速大于60km/"
                            L"h时不应设计圆曲线。（规范33页 表5.3.2-1）"}));
    }
    {
        CPMGuiFanJianCha checker = Checker(9, 60, "c", 1);
        EXPECT_EQ(
            Section(CheckLines(checker, curves), L"圆曲线部分"),
            Numbered({L"提示：第1段平曲线中圆曲线半径为200.000 m，小于规范中的积雪冰冻地区最小半径240.000 "
                      L"m。（规范33页 表5.3.2-1）"}));
    }
}

// A city ramp's radius below its limit radius is a warning and one below
// its general value a hint, in a snowy and icy area too; only a radius that
// meets both is held against the area's own minimum (the snowy area's, or
// the chosen superelevation's).
TEST_F(PlanCheckTest, CityRampsWarnBelowTheLimitRadiusInEveryArea) {
    OpenProject();
    suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[项目地区]\r\n地区情况=0\r\n");
    const std::wstring clause = L"（规范33页 表5.3.2-1）";
    const struct {
        int cold, speed;
        double radius;
        std::wstring expected; // empty: the all-clear line
    } rows[] = {
        {0, 60, 100, L"警告：第1段平曲线中圆曲线半径为100.000 m，小于规范中的设超高最小半径极限值125.000 m 。"},
        {0, 60, 125, L"提示：第1段平曲线中圆曲线半径为125.000 m，小于规范中的设超高最小半径一般值200.000 m 。"},
        {0, 60, 150, L"提示：第1段平曲线中圆曲线半径为150.000 m，小于规范中的设超高最小半径一般值200.000 m 。"},
        {0, 60, 220, L"提示：第1段平曲线中圆曲线半径为220.000 m，小于规范中的超高横坡=6%的最小半径230.000 m。"},
        {0, 60, 230, L""},
        {1, 60, 100, L"警告：第1段平曲线中圆曲线半径为100.000 m，小于规范中的设超高最小半径极限值125.000 m 。"},
        {1, 60, 150, L"提示：第1段平曲线中圆曲线半径为150.000 m，小于规范中的设超高最小半径一般值200.000 m 。"},
        {1, 60, 230, L"提示：第1段平曲线中圆曲线半径为230.000 m，小于规范中的积雪冰冻地区最小半径240.000 m。"},
        {1, 70, 100, L"警告：第1段平曲线中圆曲线半径为100.000 m，规范规定在积雪冰冻地区车速大于60km/h时不应设计圆曲线。"},
    };
    for (const auto& row : rows) {
        DL::SetColdArea(row.cold);
        int cold = -1;
        DL::GetColdArea(cold);
        ASSERT_EQ(cold, row.cold);
        CPMGuiFanJianCha checker = Checker(9, row.speed, "c", 2);
        const Lines circles = Section(
            CheckLines(checker, Curves({Entry(1, 1, {Spiral(60, 300), Arc(row.radius, 300), Spiral(60, 300)})})),
            L"圆曲线部分");
        EXPECT_EQ(circles, row.expected.empty() ? Lines{L"所有圆曲线单元完全满足规范要求。"}
                                                : Numbered({row.expected + clause}))
            << row.cold << " " << row.speed << " " << row.radius;
    }
}

TEST_F(PlanCheckTest, ShortArcsOnCityRoadsAndCityRamps) {
    for (const int grade : {0, 9, 1}) {
        CPMGuiFanJianCha checker = Checker(grade, 60, "c");
        const Lines circles = Section(
            CheckLines(checker, Curves({Entry(1, 1, {Spiral(60, 300), Arc(3000, 40), Spiral(60, 300)})})),
            L"圆曲线部分");
        const std::wstring text =
            L"警告：第1段平曲线中圆曲线长度为40.000m，小于规范规定的圆曲线最小长度50.000 m 。";
        if (grade == 1)
            EXPECT_EQ(circles, Lines{L"所有圆曲线单元完全满足规范要求。"});
        else
            EXPECT_EQ(circles,
                      Numbered({text + (grade == 0 ? L"（规范16页 表6.2.3）" : L"（规范34页 表5.3.2-4）")}));
    }
}

TEST_F(PlanCheckTest, SpiralsAgainstLengthAndParameterLimits) {
    const std::wstring below100 = L"规范规定，当R小于100m时应取A ≥ "
                                  L"R(80.000m)(R为与该缓和曲线相连接的圆曲线半径)。（规范43页 9.2.4 (2)）";
    {
        // A basic curve with R = 80 and both spirals at A = 70: one finding each.
        CPMGuiFanJianCha checker = Checker(1, 60, "s");
        EXPECT_EQ(
            Section(CheckLines(checker,
                               Curves({Entry(1, 1, {Spiral(61.25, 70), Arc(80, 60), Spiral(61.25, 70)})})),
                    L"缓和曲线部分"),
            Numbered({L"提示：第1段平曲线中的第1个缓和曲线单元的回旋线参数A=70.000，" + below100,
                      L"提示：第1段平曲线中的第2个缓和曲线单元的回旋线参数A=70.000，" + below100}));
    }
    struct Row {
        int grade;
        double length, a, radius;
        std::wstring expected; // empty: the all-clear line
    };
    const Row rows[] = {
        {1, 40, 300, 500,
         L"警告：第1段平曲线中的第1个缓和曲线单元长度为40.000 m，小于规范中规定的缓和曲线最小长度50.000 m "
         L"。（规范29页 表7.4.3）"},
        {0, 40, 300, 500,
         L"警告：第1段平曲线中的第1个缓和曲线单元长度为40.000 m，小于规范中规定的缓和曲线最小长度50.000 m "
         L"。（规范16页 表6.2.4-1以及17页 表6.2.4-2）"},
        {1, 80, 80, 80, L""}, // A equal to R
        {2, 100, 1100, 3200,
         L"提示：第1段平曲线中的第1个缓和曲线单元的回旋线参数A=1100.000，规范规定，当R大于3000m时应取A < "
         L"R/3(1066.667m)(R为与该缓和曲线相连接的圆曲线半径)。（规范43页 9.2.4 (2)）"},
        {9, 80, 160, 100,
         L"提示：第1段平曲线中的第1个缓和曲线单元的回旋线参数A=160.000，规范规定，回旋曲线中A ≤ "
         L"1.5R(150.000)，同时A应不小于"
         L"140.000。（规范33页 5.3.2 2及表5.3.2-3）"},
        {9, 80, 130, 300,
         L"提示：第1段平曲线中的第1个缓和曲线单元的回旋线参数A=130.000，规范规定，回旋曲线中A ≤ "
         L"1.5R(450.000)，同时A应不小于"
         L"140.000。（规范33页 5.3.2 2及表5.3.2-3）"},
        {10, 80, 130, 300,
         L"提示：第1段平曲线中的第1个缓和曲线单元的回旋线参数A=130.000，规范规定，回旋曲线中A应不小于140."
         L"000。（规范62页 "
         L"表11.3.3-2）"},
        {9, 80, 145, 300, L""},
    };
    for (const Row& row : rows) {
        CPMGuiFanJianCha checker = Checker(row.grade, 60, "s");
        const Lines spirals = Section(
            CheckLines(checker, Curves({Entry(1, 1, {Spiral(row.length, row.a), Arc(row.radius, 100)})})),
            L"缓和曲线部分");
        EXPECT_EQ(spirals, row.expected.empty() ? Lines{L"所有缓和曲线单元完全满足规范要求。"}
                                                : Numbered({row.expected}))
            << row.grade << " A " << row.a;
    }
    // A spiral alone in its entry is measured by its length only.
    CPMGuiFanJianCha checker = Checker(1, 60, "s");
    EXPECT_EQ(Section(CheckLines(checker, Curves({Entry(1, 1, {Spiral(60, 10)})})), L"缓和曲线部分"),
              Lines{L"所有缓和曲线单元完全满足规范要求。"});
}

TEST_F(PlanCheckTest, CurveLengthsAndSmallDeflections) {
    auto twoIp = [](double a1, double a2, double length) {
        HhQx::CQxData entry =
            Entry(1, 1, {Spiral(length / 4, 300), Arc(5000, length / 2), Spiral(length / 4, 300)});
        entry.nJdType = 2;
        entry.dTurnAng1 = a1 * kDeg;
        entry.dTurnAng2 = a2 * kDeg;
        return entry;
    };
    auto oneIp = [](double degrees, double length) {
        return Entry(1, 1, {Spiral(length / 4, 300), Arc(5000, length / 2), Spiral(length / 4, 300)},
                     degrees);
    };
    struct Row {
        int grade;
        HhQx::CQxData entry;
        double general, limit;
        Lines expected;
    };
    const Row rows[] = {
        {1, oneIp(1.5, 320), 300, 100,
         Numbered({L"提示：第1个平曲线单元转角（=1.500度）小于7度，且总长度（=320."
                   L"000m）小于规范规定的平曲线长度一般值350.000 m "
                   L"。（规范33页 表7.8.2）"})},
        {1, oneIp(1.5, 360), 300, 100, {L"所有平曲线曲线单元长度完全满足规范要求。"}},
        // Two IPs turning 3° each turn the road by 6°.
        {1, twoIp(3, 3, 110), 100, 50,
         Numbered({L"提示：第1个平曲线单元转角（=6.000度）小于7度，且总长度（=110."
                   L"000m）小于规范规定的平曲线长度一般值116.667 m "
                   L"。（规范33页 表7.8.2）"})},
        {1, oneIp(7.0004, 90), 80, 50,
         Numbered({L"提示：第1个平曲线单元转角（=7.000度）小于7度，且总长度（=90."
                   L"000m）小于规范规定的平曲线长度一般值99.994 m "
                   L"。（规范33页 表7.8.2）"})},
        {1, oneIp(7.01, 90), 80, 50, {L"所有平曲线曲线单元长度完全满足规范要求。"}},
        {0, oneIp(1.5, 320), 300, 100, {L"所有平曲线曲线单元长度完全满足规范要求。"}}, // highways only
        {0, oneIp(30, 90), 300, 100,
         Numbered({L"警告：第1个平曲线单元的总长度为90.000m，小于规范规定的平曲线最小长度极限值100.000 m "
                   L"。（规范16页 表6.2.3）"})},
        {3, oneIp(30, 200), 300, 100,
         Numbered({L"提示：第1个平曲线单元的总长度为200.000m，小于规范规定的平曲线最小长度一般值300.000 m "
                   L"。（规范33页 表7.8.1）"})},
        {9, oneIp(30, 200), 300, 100,
         Numbered({L"提示：第1个平曲线单元的总长度为200.000m，小于规范规定的平曲线最小长度一般值300.000 m "
                   L"。（规范34页 "
                   L"表5.3.2-4）"})},
        {10, oneIp(30, 90), 300, 100,
         Numbered(
             {L"警告：第1个平曲线单元的总长度为90.000m，小于规范规定的平曲线最小长度极限值100.000 m 。"})},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const Row& row = rows[r];
        CPMGuiFanJianCha checker = Checker(row.grade, 60, "n");
        checker.m_dPQXMinLenGeneral = row.general;
        checker.m_dPQXMinLenLimit = row.limit;
        EXPECT_EQ(Section(CheckLines(checker, Curves({row.entry, StraightEntry(10)})), L"平曲线长度部分"),
                  row.expected)
            << "row " << r;
    }
}

TEST_F(PlanCheckTest, SwitchbacksOnlyOnThirdAndFourthClassHighways) {
    const auto curves = Curves({Entry(12, 1, {Spiral(30, 40), Arc(25, 40), Spiral(40, 40)}),
                                Entry(14, 1, {Arc(35, 40), Arc(20, 40)})});
    CPMGuiFanJianCha second = Checker(3, 40, "b");
    EXPECT_EQ(
        Section(CheckLines(second, curves), L"回头曲线部分"),
        Numbered(
            {L"警告：第1个平曲线单元为回头曲线,只有在三、四级公路中才能采用回头曲线。（规范34页 7.10.1）",
             L"警告：第2个平曲线单元为回头曲线,只有在三、四级公路中才能采用回头曲线。（规范34页 7.10.1）"}));

    CPMGuiFanJianCha third = Checker(4, 40, "b");
    third.m_dHTQXMinRad = 30;
    third.m_dHTQXMinHHLen = 35;
    EXPECT_EQ(Section(CheckLines(third, curves), L"回头曲线部分"),
              Numbered({L"警告：第1个平曲线单元为回头曲线,其中的第1个缓和曲线单元长度（30.000 "
                        L"m）小于规范规定的缓和曲线最小长度（35."
                        L"000 m）。（规范35页 表7.10.3）",
                        L"警告：第1个平曲线单元为回头曲线,其中的第1个圆曲线单元半径（25.000 "
                        L"m）小于规范规定的圆曲线最小半径（30.000 "
                        L"m）。（规范35页 表7.10.3）",
                        L"警告：第2个平曲线单元为回头曲线,其中的第2个圆曲线单元半径（20.000 "
                        L"m）小于规范规定的圆曲线最小半径（30.000 "
                        L"m）。（规范35页 表7.10.3）"}));

    // Limits never loaded: the section says it could not check.
    CPMGuiFanJianCha unloaded = Checker(5, 60, "b");
    EXPECT_EQ(Section(CheckLines(unloaded, curves), L"回头曲线部分"), Lines{L"（缺少规范数据，该项未检查）"});
    CPMGuiFanJianCha city = Checker(0, 60, "b");
    EXPECT_EQ(Section(CheckLines(city, curves), L"回头曲线部分"),
              Lines{L"所有回头曲线指标完全满足规范要求。"});
}

TEST_F(PlanCheckTest, SectionsStandardLineAndRepeatedPasses) {
    const auto curves = Curves({Entry(1, 1, {Arc(100, 300)})});
    CPMGuiFanJianCha off = Checker(1, 60, "");
    EXPECT_EQ(CheckLines(off, curves), Lines{kHighwayStandard});

    CPMGuiFanJianCha all = Checker(0, 60, "lncsbm");
    const Lines empty = CheckLines(all, Curves({}));
    EXPECT_EQ(empty, (Lines{kCityStandard, L"\r\n直线部分：", L"所有直线部分完全满足规范要求。",
                            L"\r\n圆曲线部分：", L"所有圆曲线单元完全满足规范要求。", L"\r\n缓和曲线部分：",
                            L"所有缓和曲线单元完全满足规范要求。", L"\r\n平曲线长度部分：",
                            L"所有平曲线曲线单元长度完全满足规范要求。", L"\r\n线型组合部分：",
                            L"线型组合完全满足规范要求。", L"\r\n回头曲线部分：",
                            L"所有回头曲线指标完全满足规范要求。"}));

    CPMGuiFanJianCha twice = Checker(1, 60, "c");
    twice.SetCheckData(curves);
    twice.Check();
    const Lines first = Results(twice);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[2].rfind(L"1 . 警告：第1段平曲线中圆曲线半径为100.000 m", 0), 0u);
    twice.Check(); // the entries were dropped by the first pass
    EXPECT_EQ(Results(twice), (Lines{kHighwayStandard, kHighwayStandard, L"\r\n圆曲线部分：", first[2],
                                     L"\r\n圆曲线部分：", L"所有圆曲线单元完全满足规范要求。"}));
    CStringArray appended;
    appended.Add(L"kept");
    twice.GetResultStrArr(appended);
    EXPECT_EQ(appended.GetSize(), 7);
    EXPECT_EQ(appended[0], L"kept");
}

TEST_F(PlanCheckTest, ACopyTakesTheSetUpButNotTheResults) {
    CPMGuiFanJianCha original = Checker(4, 40, "cs", 1);
    original.m_dHTQXMinRad = 30;
    original.SetCheckData(Curves({Entry(1, 1, {Arc(100, 300)})}));
    CPMGuiFanJianCha done = Checker(1, 60, "c");
    done.SetCheckData(Curves({Entry(1, 1, {Arc(100, 300)})}));
    done.Check();
    done.m_nCurIndex = 7;

    CPMGuiFanJianCha copy(original);
    EXPECT_EQ(copy.m_nCount, 1);
    EXPECT_EQ(copy.m_nSlopeChoice, 1);
    EXPECT_EQ(copy.m_dHTQXMinRad, 30);
    done = original;
    EXPECT_EQ(done.m_resultArr.GetSize(), 3) << "results stay with their checker";
    EXPECT_EQ(done.m_nCurIndex, 7);
    EXPECT_EQ(done.m_nRoadGrade, RoadPub::kThirdClassHighway);
    EXPECT_TRUE(done.m_bHHQX);
    EXPECT_EQ(done.m_qxDataArr.GetSize(), 1);
}

} // namespace
