// How neighbouring curves combine: S curves, radially joined circles of one
// direction, egg curves, convex and C-shaped curves; and the arc centres
// they rest on, at survey coordinates.
#include "standardstest.h"

#include <cmath>
#include <utility>

// The tests' way to the checker's arc centre.
class PlanCheckProbe {
public:
    static bool Centre(const AcGePoint3d& start, const AcGePoint3d& end, double radius, double length,
                       int turn, AcGePoint3d& centre) {
        return CPMGuiFanJianCha::GetCircleCenter(start, end, radius, length, turn, centre);
    }
};

namespace {

using namespace standardstest;
using RoadPub::RoadGrade;

CPMGuiFanJianCha Checker(int grade, int speed, bool spiral, bool combination) {
    CPMGuiFanJianCha checker;
    checker.SetRoadInfo(static_cast<RoadGrade>(grade), speed, 0, 20);
    checker.SetCheckItem(false, false, false, spiral, false, combination);
    checker.m_dMinRadNoCG = 1500;
    checker.m_dFQXMinRad = 250.5;
    checker.m_dHHQXMinLen = 50;
    return checker;
}

Lines Combinations(int grade, const CPMGuiFanJianCha::QxDataArray& curves, int speed = 60) {
    CPMGuiFanJianCha checker = Checker(grade, speed, false, true);
    return Section(CheckLines(checker, curves), L"线型组合部分");
}

Lines Spirals(CPMGuiFanJianCha checker, const CPMGuiFanJianCha::QxDataArray& curves) {
    return Section(CheckLines(checker, curves), L"缓和曲线部分");
}

// Two arcs of one turn joined at a point: the second's centre lies on the
// first's radius there, `gap` nearer than for circles touching inside
// (gap = big − |C1C2| − small).
std::pair<HhQx::CQxdy, HhQx::CQxdy> JoinedArcs(double r1, double l1, double r2, double l2, double gap,
                                               int turn) {
    const double start = -90;
    const HhQx::CQxdy first = PlacedArc(kE, kN, r1, start, l1, turn);
    const double theta = start * kDeg + (turn == -1 ? 1 : -1) * l1 / r1;
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double distance = std::abs(r2 - r1) - gap;
    const double sign = r2 > r1 ? -1 : 1; // the bigger circle's centre lies farther from the joint
    const double cx = kE + sign * distance * ux, cy = kN + sign * distance * uy;
    const double at = std::atan2(first.ept.y - cy, first.ept.x - cx) / kDeg;
    return {first, PlacedArc(cx, cy, r2, at, l2, turn)};
}

TEST(ArcCentre, BothTurnsAtSurveyCoordinates) {
    for (const int turn : {-1, 1}) {
        const HhQx::CQxdy arc = PlacedArc(kE + 12.5, kN - 40, 350, 200, 420, turn);
        AcGePoint3d centre(0, 0, 7.5);
        ASSERT_TRUE(PlanCheckProbe::Centre(arc.spt, arc.ept, 350, 420, turn, centre)) << turn;
        EXPECT_NEAR(centre.x, kE + 12.5, 1e-6) << turn;
        EXPECT_NEAR(centre.y, kN - 40, 1e-6) << turn;
        EXPECT_EQ(centre.z, 7.5) << "z stays";
    }
    // Seen the wrong way round, the centre lies mirrored across the chord.
    const HhQx::CQxdy arc = PlacedArc(kE, kN, 100, 0, 50, -1);
    AcGePoint3d wrong;
    ASSERT_TRUE(PlanCheckProbe::Centre(arc.spt, arc.ept, 100, 50, 1, wrong));
    EXPECT_GT(std::hypot(wrong.x - kE, wrong.y - kN), 50);
    AcGePoint3d untouched(1, 2, 3);
    EXPECT_FALSE(PlanCheckProbe::Centre(arc.spt, arc.ept, 0, 50, -1, untouched));
    EXPECT_FALSE(PlanCheckProbe::Centre(arc.spt, arc.spt, 100, 50, -1, untouched)) << "no chord";
    EXPECT_TRUE(untouched.x == 1 && untouched.y == 2 && untouched.z == 3);
}

class CombinationTest : public CriteriaTest {};

TEST_F(CombinationTest, SCurvesCompareTheSpiralParametersAndTheRadii) {
    const std::wstring clause = L"（规范43页 9.2.4 (3)）";
    auto pair = [](double a1, double a2, double r1 = 800, double r2 = 700) {
        return Curves({Entry(1, 1, {Spiral(100, 300), Arc(r1, 200), Spiral(100, a1)}),
                       Entry(1, -1, {Spiral(100, a2), Arc(r2, 200), Spiral(100, 300)})});
    };
    struct Row {
        int grade;
        CPMGuiFanJianCha::QxDataArray curves;
        Lines expected;
    };
    const std::wstring head = L"1 . "
                              L"提示：第1个平曲线为S型曲线，相邻两个回旋线的参数宜相等。当采用不同的参数时，A"
                              L"1与A2之比应小于2.0，有条件时以小"
                              L"于1.5为宜";
    const Row rows[] = {
        {1, pair(600, 250), {head + L"，当前A1/A2=600.000/250.000=2.400 。" + clause}},
        {1, pair(450, 250), {L"线型组合完全满足规范要求。"}},
        {2,
         pair(280, 180),
         {head + L"。当A2≤200时，A1与A2之比应小于1.5。当前A1/A2=280.000/180.000=1.556 。" + clause}},
        {1, pair(250, 600), {L"线型组合完全满足规范要求。"}},
        {1, pair(100, 250), {L"线型组合完全满足规范要求。"}},
        {1,
         pair(300, 300, 1500, 500),
         {L"1 . 提示：第1个平曲线为S型曲线，两圆半径之比不宜过大，以R1/R2 ≤ 2（R2<R1）为宜，当前R1/"
          L"R2=1500.000/500.000=3.000。" +
          clause}},
        {1,
         pair(300, 300, 500, 1500),
         {L"1 . 提示：第1个平曲线为S型曲线，两圆半径之比不宜过大，以R1/R2 ≤ 2（R2<R1）为宜，当前R1/"
          L"R2=1500.000/500.000=3.000。" +
          clause}},
        {0, pair(600, 250), {L"线型组合完全满足规范要求。"}},
        // Curves turning the same way are no S curve.
        {1,
         Curves({Entry(1, 1, {Spiral(100, 300), Arc(800, 200), Spiral(100, 600)}),
                 Entry(1, 1, {Spiral(100, 250), Arc(700, 200), Spiral(100, 300)})}),
         {L"线型组合完全满足规范要求。"}},
        // A circle missing before the spiral ends the check.
        {1,
         Curves({Entry(1, 1, {Straight(50), Spiral(100, 600)}),
                 Entry(1, -1, {Spiral(100, 250), Arc(700, 200), Spiral(100, 300)})}),
         {L"线型组合完全满足规范要求。"}},
        // Lone spirals: the circles come from the entries around them.
        {1,
         Curves({Entry(1, 1, {Arc(900, 100)}), Entry(1, 1, {Spiral(100, 600)}),
                 Entry(1, -1, {Spiral(100, 250)}), Entry(1, -1, {Arc(300, 100)})}),
         {L"1 . "
          L"提示：第2个平曲线为S型曲线，相邻两个回旋线的参数宜相等。当采用不同的参数时，A1与A2之比应小于2."
          L"0，有条件时以小于1."
          L"5为宜，当前A1/A2=600.000/250.000=2.400 。" +
              clause,
          L"2 . 提示：第2个平曲线为S型曲线，两圆半径之比不宜过大，以R1/R2 ≤ "
          L"2（R2<R1）为宜，当前R1/R2=900.000/300.000=3.000。" +
              clause}},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r)
        EXPECT_EQ(Combinations(rows[r].grade, rows[r].curves), rows[r].expected) << "row " << r;

    // City ramps: the parameters' ratio, filed with the spirals.
    CPMGuiFanJianCha ramp = Checker(9, 40, true, false);
    ramp.m_dHXQXMinA = 10;
    EXPECT_EQ(
        Spirals(ramp, pair(300, 180)),
        Lines{L"1 . "
              L"提示：第1个平曲线为S型曲线，规范中规定其参数宜相等，不相等时其比值应小于1.5，当前A1=300.000 "
              L"A2=180.000。（规范34页 5.3.2 2）"});
}

TEST_F(CombinationTest, CompoundCirclesWithoutASpiralBetween) {
    const auto [small, big] = JoinedArcs(400, 200, 900, 300, 0, -1);
    const auto compound = Curves({Entry(4, -1, {small, big})});
    const std::wstring under80 = L"1 . "
                                 L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，设计速度(60km/h)<80km/"
                                 L"h时,大圆与小圆半径之比（=2."
                                 L"250）大于2,其中的两个圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）";
    EXPECT_EQ(Spirals(Checker(1, 60, true, false), compound), Lines{under80});

    CPMGuiFanJianCha critical = Checker(1, 60, true, false);
    critical.m_dFQXMinRad = 400;
    EXPECT_EQ(Spirals(critical, compound),
              Lines{L"1 . "
                    L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，其中小圆半径(=400.000)"
                    L"小于或等于规范中规定的复曲线中小"
                    L"圆临界曲线半径(=400.000),因此两圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）"});

    const auto [a, b] = JoinedArcs(600, 200, 960, 300, 0, 1);
    EXPECT_EQ(Spirals(Checker(1, 80, true, false), Curves({Entry(4, 1, {a, b})})),
              Lines{L"1 . "
                    L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，设计速度(80km/h)>=80km/"
                    L"h时,大圆与小圆半径之比（=1.600）"
                    L"大于1.5,其中的两个圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）"});
    EXPECT_EQ(Spirals(Checker(1, 60, true, false), Curves({Entry(4, 1, {a, b})})),
              Lines{L"所有缓和曲线单元完全满足规范要求。"})
        << "1.6 is below 2 under 80 km/h";

    const auto [same1, same2] = JoinedArcs(400, 200, 400, 300, 0, -1);
    EXPECT_EQ(Spirals(Checker(1, 60, true, false), Curves({Entry(4, -1, {same1, same2})})),
              Lines{L"所有缓和曲线单元完全满足规范要求。"});
    CPMGuiFanJianCha wide = Checker(1, 60, true, false);
    wide.m_dMinRadNoCG = 399;
    EXPECT_EQ(Spirals(wide, compound), Lines{L"所有缓和曲线单元完全满足规范要求。"})
        << "a small circle not below the limit without superelevation";

    // Across two entries of one turn; highway ramps compare the radii only.
    const auto across =
        Curves({Entry(1, -1, {Spiral(60, 200), big}), Entry(1, -1, {small, Spiral(60, 200)})});
    EXPECT_EQ(Spirals(Checker(1, 60, true, false), across),
              Lines{L"1 . "
                    L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，设计速度(60km/h)<80km/"
                    L"h时,大圆与小圆半径之比（=2."
                    L"250）大于2,其中的两个圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）"});
    EXPECT_EQ(Spirals(Checker(10, 60, true, false), across),
              Lines{L"1 . 提示：第1段平曲线处有同向圆曲线径相连接，其中小圆曲线半径为400.000 "
                    L"m，大圆曲线半径为900.000 "
                    L"m，规范中规定大小半径之比不应大于1."
                    L"5，因此两圆曲线径相连接时应该设置缓和曲线。（规范63页 11.3.3 (5)）"});
    EXPECT_EQ(Spirals(Checker(0, 60, true, false), across), Lines{L"所有缓和曲线单元完全满足规范要求。"});
}

TEST_F(CombinationTest, TheShiftRuleMeasuresTheSmallCirclesSpiral) {
    // A five-element curve whose circles leave 0.5 m between them; the arc
    // beside the spiral is shorter than the least spiral, the spiral not.
    const std::wstring shift =
        L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，小圆按最小回旋线长度设置回旋线时，大圆与小圆的内"
        L"移值之差"
        L"大于或等于0.10m，其中的两个圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）";
    const std::wstring ratio = L"提示：第1段平曲线处有半径不同的同向圆曲线径向连接，设计速度(60km/h)<80km/"
                               L"h时,大圆与小圆半径之比（=2."
                               L"250）大于2,其中的两个圆曲线径向连接时应该设置缓和曲线。（规范29页 7.4.2）";
    struct Row {
        double spiralLength, gap;
        std::wstring expected;
    };
    const Row rows[] = {{60, 0.5, shift}, {40, 0.5, ratio}, {60, 0.05, ratio}, {50, 0.1, shift}};
    for (const Row& row : rows) {
        const auto [small, big] = JoinedArcs(400, 30, 900, 300, row.gap, 1);
        const Lines spirals =
            Spirals(Checker(1, 60, true, false),
                    Curves({Entry(13, 1, {Spiral(row.spiralLength, 150), small, big, Spiral(80, 270)})}));
        EXPECT_EQ(Count(spirals, L"径向连接"), 1) << row.spiralLength << " " << row.gap;
        EXPECT_TRUE(Has(spirals, row.expected)) << row.spiralLength << " " << row.gap;
    }
    // A spiral beside the small circle's curve's first element does not count.
    const auto [small, big] = JoinedArcs(400, 30, 900, 300, 0.5, 1);
    const Lines spirals =
        Spirals(Checker(1, 60, true, false),
                Curves({Entry(1, 1, {Spiral(80, 270), big}), Entry(1, 1, {small, Spiral(60, 150)})}));
    EXPECT_EQ(spirals, Lines{L"1 . " + ratio});
}

TEST_F(CombinationTest, EggCurvesBetweenTwoCircles) {
    const std::wstring clause = L"（规范43页 9.2.4 (4)）";
    // Circles of the radii whose centres lie `apart`; the spiral in between.
    auto egg = [](double big, double small, double a, double apart) {
        return Curves({Entry(1, 1, {PlacedArc(kE, kN, big, 10, 100, 1)}), Entry(9, 1, {Spiral(80, a)}),
                       Entry(1, 1, {PlacedArc(kE + apart, kN, small, 0, 80, 1)})});
    };
    struct Row {
        int grade;
        CPMGuiFanJianCha::QxDataArray curves;
        Lines expected;
    };
    const Row rows[] = {
        {1, egg(500, 200, 150, 298), {L"线型组合完全满足规范要求。"}}, // 0.400 and D/R2 0.010
        {1,
         egg(1500, 200, 150, 1298),
         {L"1 . 提示：第2个平曲线为卵型曲线，两圆曲线半径之比宜在一定的界限之内：0.2<= R2/R1<= "
          L"0.8,R2为小圆半径,当前R2/"
          L"R1=200.000/1500.000=0.133。" +
          clause}},
        {2,
         egg(500, 200, 90, 298),
         {L"1 . 提示：第2个平曲线为卵型曲线，回旋线参数A宜在一定的界限之内：（R2/2 = 100.000）<= A <= （R2 = "
          L"200.000）,"
          L"R2为小圆半径,当前A=90.000。" +
          clause}},
        {1,
         egg(500, 200, 150, 280),
         {L"1 . 提示：第2个平曲线为卵型曲线，两圆曲线间距宜在一定的界限之内：0.003<= D/R2<= "
          L"0.03,R2为小圆半径，当前D/"
          L"R2=20.000/200.000=0.100。" +
          clause}},
        {0, egg(1500, 200, 90, 1000), {L"线型组合完全满足规范要求。"}},
        {10, egg(1500, 200, 90, 1000), {L"线型组合完全满足规范要求。"}},
        // At the road's start there is no circle before it.
        {1,
         Curves({Entry(9, 1, {Spiral(80, 90)}), Entry(1, 1, {PlacedArc(kE, kN, 200, 0, 80, 1)}),
                 Entry(1, 1, {PlacedArc(kE, kN, 200, 0, 80, 1)})}),
         {L"线型组合完全满足规范要求。"}},
        // An egg inside one entry: the first spiral from the third element
        // on between two arcs.
        {1,
         Curves({Entry(5, 1,
                       {Spiral(50, 300), PlacedArc(kE, kN, 1500, 10, 100, 1), Spiral(80, 150),
                        PlacedArc(kE + 1298, kN, 200, 0, 80, 1), Spiral(50, 150)}),
                 StraightEntry(100)}),
         {L"1 . 提示：第1个平曲线为卵型曲线，两圆曲线半径之比宜在一定的界限之内：0.2<= R2/R1<= "
          L"0.8,R2为小圆半径,当前R2/"
          L"R1=200.000/1500.000=0.133。" +
          clause}},
        {1,
         Curves({Entry(5, 1, {Spiral(50, 300), PlacedArc(kE, kN, 1500, 10, 100, 1), Spiral(80, 150)}),
                 StraightEntry(100)}),
         {L"线型组合完全满足规范要求。"}},
    };
    for (std::size_t r = 0; r < std::size(rows); ++r)
        EXPECT_EQ(Combinations(rows[r].grade, rows[r].curves), rows[r].expected) << "row " << r;
}

TEST_F(CombinationTest, ConvexAndCShapedCurvesAreNotedOnHighways) {
    const auto curves = Curves({Entry(2, 1, {Spiral(100, 300), Spiral(100, 300)}), StraightEntry(200),
                                Entry(8, 1, {Arc(600, 100), Arc(300, 100)})});
    EXPECT_EQ(Combinations(3, curves), (Lines{L"1 . "
                                              L"提示：第1段平曲线为凸形曲线，凸形曲线只有在路线严格受地形限制"
                                              L",且对接点的曲率半径相当大时方可采用。（规范43页 "
                                              L"9.2.4 (5)）",
                                              L"2 . "
                                              L"提示：第3段平曲线为C形曲线，C形曲线仅限于地形条件特殊困难，路"
                                              L"线严格受限制时方可使用。（规范43页 9.2.4 "
                                              L"(7)）"}));
    EXPECT_EQ(Combinations(7, curves), Lines{L"线型组合完全满足规范要求。"});
}

} // namespace
