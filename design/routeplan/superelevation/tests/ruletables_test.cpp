// The rule tables of the design standards database: codes, lookups at the
// range bounds, missing and failed lookups, the editor's writes by all
// values, and statements that carry no value in their text.
#include "routeplan/superelevation/ruletables.h"

#include "roadcore/model/roadgrade.h"
#include "roadstore/stkcd.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/crt.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using CgJkRule::Found;

constexpr const wchar_t* kDb = L"T:\\rules\\criterion.mdb";

// A copy of the shipped criterion database. Its speed codes the tests use:
// 主干路 60 km/h 13, 40 km/h 15; 高速公路 80 km/h 3; 次干路 50 km/h 14. Added
// to the copy, in place of the shipped interchange ramps' speeds: the ramps
// at 40 km/h (城市立交匝道 21, 公路立交匝道 31), with
// distinct values in every radius column so that a lookup reading a wrong
// column shows; a 主干路 45 km/h speed (19) whose radii without
// superelevation differ by crown slope (the shipped city rows give one
// radius for both); and a second Road_Min_Rad row of code 14.
class RuleTablesTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(
            L"Sys\\criterion.mdb", kDb,
            {
                L"DELETE FROM Road_Min_Rad WHERE Speed_Code IN (SELECT Speed_Code FROM Speed WHERE Road_Grade IN (9, 10))",
                L"DELETE FROM Speed WHERE Road_Grade IN (9, 10)",
                L"INSERT INTO Speed (Road_Grade, Speed, Speed_Code) VALUES (9, 40, 21), (10, 40, 31), (0, 45, 19)",
                L"INSERT INTO Road_Min_Rad VALUES (21, 60, 90, 501, 502, 503, 700, 505, 506, 507)",
                L"INSERT INTO Road_Min_Rad VALUES (31, 61, 91, 801, 802, 803, 804, 805, 806, 807)",
                L"INSERT INTO Road_Min_Rad VALUES (19, 85, 170, 350, 351, 352, 353, 354, 355, 356)",
                L"INSERT INTO Road_Min_Rad VALUES (14, 1, 2, 3, 4, 5, 6, 7, 8, 9)",
            }));
        db.AllowShowCntErr(false);
        ASSERT_EQ(db.OpenAccess(kDb), 1);
    }
    void TearDown() override {
        CgJkRule::SetStatementObserver({});
        KitTest::TearDown();
    }
    int Count(const wchar_t* sql) {
        CStringArray values;
        return db.GetRecordFromDB(sql, values);
    }
    CAdoForDL db;
};

// The installation's own criteria database (built from its Jet SQL text):
// the rule tables answer with the standards' values, and the rule editor's
// writes of the minimum radii find their columns.
class ShippedRuleTablesTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\criterion.mdb", kDb));
        db.AllowShowCntErr(false);
        ASSERT_EQ(db.OpenAccess(kDb), 1);
    }
    CAdoForDL db;
};

TEST_F(ShippedRuleTablesTest, TheInstalledCriteriaAnswerTheLookups) {
    int code = 0;
    ASSERT_EQ(CgJkRule::FindSpeedCode(db, 0, 60, code), Found::kFound); // 主干路 60 km/h
    EXPECT_EQ(code, 13);
    double value = 0;
    ASSERT_EQ(CgJkRule::ReadMaxSuper(db, 0, code, 0, value), Found::kFound);
    EXPECT_EQ(value, 4.0);
    ASSERT_EQ(CgJkRule::ReadMaxSuper(db, 1, 1, 1, value), Found::kFound); // 高速公路, snowy and icy
    EXPECT_EQ(value, 6.0);
    // R at or below the limit radius takes the maximum superelevation.
    ASSERT_EQ(CgJkRule::CurveSuperelevation(db, 0, code, 0, 2, 150.0, value), Found::kFound);
    EXPECT_EQ(value, 4.0);
    // Widening: city ranges hold their maximum radius, highway ranges their
    // minimum.
    const struct {
        int grade, widenCode;
        double radius, value;
    } widenings[] = {{0, 2, 150.0, 0.6}, {0, 2, 150.5, 0.45}, {0, 3, 18.0, 3.5},  {9, 5, 120.0, 0.6},
                     {1, 1, 150.0, 0.6}, {1, 1, 149.9, 0.8},  {3, 3, 60.0, 2.5}, {10, 5, 90.0, 1.2}};
    for (const auto& w : widenings) {
        value = -1;
        ASSERT_EQ(CgJkRule::ReadWidenValue(db, w.grade, w.widenCode, w.radius, value), Found::kFound)
            << w.grade << " " << w.widenCode << " " << w.radius;
        EXPECT_DOUBLE_EQ(value, w.value) << w.grade << " " << w.widenCode << " " << w.radius;
    }
}

TEST_F(ShippedRuleTablesTest, TheSuperelevationOfARadiusBetweenTheLimitAndTheRadiusWithoutIt) {
    const struct {
        const char* what;
        int grade, code, area;
        double radius;
        Found found;
        double slope;
    } rows[] = {
        {"主干路 60 km/h, next to the radius without superelevation: the crown", 0, 13, 0, 599.9, Found::kFound, 2},
        {"主干路 60 km/h, above the limit radius: the maximum", 0, 13, 0, 150.1, Found::kFound, 4},
        {"主干路 60 km/h, the radius without superelevation", 0, 13, 0, 600.0, Found::kNone, 0},
        {"快速路 80 km/h, next to the radius without superelevation: the crown", 6, 12, 0, 999.0, Found::kFound, 2},
        {"快速路 80 km/h, the radius without superelevation", 6, 12, 0, 1000.0, Found::kNone, 0},
        {"支路 20 km/h, its one range", 8, 17, 0, 50.0, Found::kFound, 2},
        {"高速公路 80 km/h, the code's 2 % from 1,410 m", 1, 3, 0, 1410.0, Found::kFound, 2},
        {"高速公路 80 km/h, below it 3 %", 1, 3, 0, 1409.9, Found::kFound, 3},
        {"高速公路 80 km/h, the code's 7 % from 320 m", 1, 3, 0, 380.0, Found::kFound, 7},
        {"高速公路 120 km/h, general area", 1, 1, 0, 1000.0, Found::kFound, 6},
        {"高速公路 120 km/h, snowy and icy", 1, 1, 1, 1000.0, Found::kFound, 5},
        {"高速公路 120 km/h, snowy and icy, below its limit radius 710 m", 1, 1, 1, 651.0, Found::kFound, 6},
        {"四级公路 20 km/h, general area", 5, 7, 0, 16.0, Found::kFound, 8},
    };
    for (const auto& row : rows) {
        double slope = 0;
        EXPECT_EQ(CgJkRule::CurveSuperelevation(db, row.grade, row.code, row.area, 2, row.radius, slope), row.found)
            << row.what;
        if (row.found == Found::kFound) EXPECT_EQ(slope, row.slope) << row.what;
    }
}

// Every speed's ranges, area by area, join from its radius without
// superelevation down to the limit radius of the area, rising by whole
// percents from 2 % (the crown) up to the maximum superelevation.
TEST_F(ShippedRuleTablesTest, TheSuperelevationRangesOfEachSpeedJoinFromTheRadiusWithoutItToTheLimit) {
    CStringArray values;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Speed_Code, Area_Code, Max_Radius, Min_Radius, Super_Grade FROM Road_Super "
                                 L"ORDER BY Speed_Code, Area_Code, Max_Radius DESC",
                                 values),
              0);
    CStringArray grades;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Speed_Code, Road_Grade FROM Speed", grades), 0);
    std::map<int, int> gradeOf;
    for (INT_PTR i = 0; i + 1 < grades.GetSize(); i += 2)
        gradeOf[_wtoi(grades[i])] = _wtoi(grades[i + 1]);
    int speeds = 0;
    for (INT_PTR i = 0; i < values.GetSize();) {
        const int code = _wtoi(values[i]), area = _wtoi(values[i + 1]);
        SCOPED_TRACE(testing::Message() << "speed code " << code << ", area " << area);
        ASSERT_EQ(gradeOf.count(code), 1u);
        const int grade = gradeOf[code];
        CgJkRule::MinRadii radii;
        ASSERT_EQ(CgJkRule::ReadMinRadii(db, grade, code, false, radii), Found::kFound);
        CStringArray record;
        ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, code, record), Found::kFound);
        const bool snowLimit = area == 1 && !record[5].IsEmpty();
        EXPECT_EQ(_wtof(values[i + 2]), radii.noSuper) << "the first range starts at the radius without it";
        double below = radii.noSuper, slope = 0;
        for (; i < values.GetSize() && _wtoi(values[i]) == code && _wtoi(values[i + 1]) == area; i += 5) {
            EXPECT_EQ(_wtof(values[i + 2]), below);
            below = _wtof(values[i + 3]);
            EXPECT_LT(below, _wtof(values[i + 2]));
            EXPECT_EQ(_wtof(values[i + 4]), slope == 0 ? 2 : slope + 1);
            slope = _wtof(values[i + 4]);
        }
        EXPECT_EQ(below, snowLimit ? _wtof(record[5]) : radii.limit) << "the last range ends at the limit radius";
        double maximum = 0;
        ASSERT_EQ(CgJkRule::ReadMaxSuper(db, grade, code, area, maximum), Found::kFound);
        EXPECT_EQ(slope, maximum);
        ++speeds;
    }
    EXPECT_EQ(speeds, 7 + 7 + 7 + 9 + 7 + 7)
        << "highways in both areas, city roads, city interchange ramps, highway interchange ramps in both areas";
}

// AASHTO's method 5 (A Policy on Geometric Design of Highways and Streets)
// with the curvature counted from the radius without superelevation r0,
// worked here from its formulas: the superelevation (fraction) of radius R
// for design speed v, maximum eMax at the limit radius and none at r0.
double Method5(double v, double eMax, double limit, double r0, double radius) {
    // Average running speeds by design speed, km/h.
    const double speeds[][2] = {{20, 20}, {30, 30}, {40, 40},  {50, 47},  {60, 55},  {70, 63},
                                {80, 70}, {90, 77}, {100, 85}, {110, 91}, {120, 98}};
    double vr = v;
    for (std::size_t i = 0; i + 1 < std::size(speeds); ++i)
        if (v >= speeds[i][0] && v <= speeds[i + 1][0])
            vr = speeds[i][1] + (speeds[i + 1][1] - speeds[i][1]) * (v - speeds[i][0]) /
                                    (speeds[i + 1][0] - speeds[i][0]);
    const double d = 1 / radius - 1 / r0, dMax = 1 / limit - 1 / r0, dPi = 127 * eMax / (vr * vr);
    const double s1 = (v * v - vr * vr) / 127, s2 = v * v / 127;
    const double m0 = dPi * (dMax - dPi) * (s2 - s1) / (2 * dMax);
    const double f = d <= dPi ? m0 * (d / dPi) * (d / dPi) + s1 * d
                              : m0 * std::pow((dMax - d) / (dMax - dPi), 2) + s1 * dPi + s2 * (d - dPi);
    return s2 * d - f;
}

// JTG D20-2006 表7.3.2 (limit radius at 8 % and at 6 %, the radius without
// superelevation at crown slopes up to and above 2 %) and 圆曲线半径与超高值
// (general crown up to 2 %): for each superelevation from 2 % up the
// smallest radius that takes it, at 8 % (general areas) and 6 % (snowy and
// icy areas). At 40, 30 and 20 km/h the transcription gives 2 % and 3 %
// only; the rest of those columns is the rule's.
struct HighwayColumns {
    double speed, limit8, limit6, none2, noneAbove2;
    std::vector<double> from8, from6;
};
const HighwayColumns kHighways[] = {
    {120, 650, 710, 5500, 7500, {2860, 1990, 1500, 1190, 980, 790, 650}, {2730, 1840, 1340, 970, 710}},
    {100, 400, 440, 4000, 5250, {2150, 1480, 1100, 860, 690, 530, 400}, {2000, 1320, 920, 630, 440}},
    {80, 250, 270, 2500, 3350, {1410, 960, 710, 550, 420, 320, 250}, {1360, 890, 600, 400, 270}},
    {60, 125, 135, 1500, 1900, {870, 590, 430, 320, 240, 170, 125}, {800, 500, 320, 200, 135}},
    {40, 60, 60, 600, 800, {470, 310}, {410, 250}},
    {30, 30, 35, 350, 450, {250, 170}, {230, 140}},
    {20, 15, 15, 150, 200, {140, 90}, {110, 70}},
};

// Every grade and design speed of the shipped database, in each area and
// with each crown: no superelevation from the radius without it (of the
// crown's class) up; just below it the crown; the maximum at and below the
// limit radius of the area and in the range above it; in between at least
// the crown, never more on a larger radius, no step of more than 1 %
// between neighbouring radii. Highways take the code's table where it
// gives a value; the city roads, the interchange ramps and the highway
// columns below the table's last row the rule: method 5 from the radius
// without superelevation, each range at its smallest radius raised to a
// whole percent (at least the crown, below the table one more than its
// last), and on city roads and ramps never more than the speed needs
// (V²/(127R) - e >= 0) above the crown.
TEST_F(ShippedRuleTablesTest, EverySpeedAreaAndCrownGetsTheSuperelevationTheRulesGive) {
    CStringArray speeds;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Road_Grade, Speed, Speed_Code FROM Speed", speeds), 0);
    int checked = 0;
    std::set<std::tuple<int, int, double, int>> seen;
    for (INT_PTR i = 0; i + 2 < speeds.GetSize(); i += 3) {
        const int grade = _wtoi(speeds[i]), code = _wtoi(speeds[i + 2]);
        const double v = _wtof(speeds[i + 1]);
        const bool high = RoadPub::IsHighRoad(grade), city = CgJkRule::IsCityKind(grade);
        const HighwayColumns* table = nullptr;
        for (const HighwayColumns& columns : kHighways)
            if (high && columns.speed == v) table = &columns;
        if (high) ASSERT_NE(table, nullptr) << "a speed of the code, " << v << " km/h";
        for (int area : {0, 1}) {
            if (city && area == 1) continue;
            double maximum = 0;
            const Found hasMax = CgJkRule::ReadMaxSuper(db, grade, code, area, maximum);
            if (area == 1 && hasMax == Found::kNone) continue;
            ASSERT_EQ(hasMax, Found::kFound) << grade << " " << v;
            CStringArray record;
            ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, code, record), Found::kFound);
            // The code's radii for highways, the database's for the others.
            const double lesserNone = table ? table->none2 : _wtof(record[RoadPub::IsCityRamp(grade) ? 6 : 3]);
            const double limit = table ? (area == 1 ? table->limit6 : table->limit8) : _wtof(record[1]);
            const std::vector<double> given = table ? (area == 1 ? table->from6 : table->from8)
                                                    : std::vector<double>{};
            if (table && given.size() == static_cast<std::size_t>(maximum - 1))
                EXPECT_EQ(given.back(), limit) << "the code's column ends at its limit radius, " << v << " km/h";
            CStringArray rowEnds;
            ASSERT_GE(db.GetRecordFromDB(L"SELECT Max_Radius, Min_Radius FROM Road_Super WHERE Speed_Code = ? AND "
                                         L"Area_Code = ?",
                                         {DbParam::Integer(code), DbParam::Integer(area)}, rowEnds),
                      0);
            for (double crown : {1.5, 2.0, 2.5, 3.0}) {
                // Grades of one kind, speed code and area read the same.
                const int kind = city ? (RoadPub::IsCityRamp(grade) ? 2 : 1) : (high ? 3 : 4);
                if (!seen.insert(std::make_tuple(code, area, crown, kind)).second) continue;
                SCOPED_TRACE(testing::Message() << "grade " << grade << ", " << v << " km/h, area " << area
                                                << ", crown " << crown << " %");
                const bool above = crown > 2 && !city;
                const double none = above ? (table ? table->noneAbove2 : _wtof(record[4])) : lesserNone;
                const double least = std::max(2.0, crown);
                std::vector<double> radiusList = {limit, limit + 0.001, none - 0.001, none, lesserNone - 0.001,
                                                  lesserNone};
                for (double from : given) {
                    radiusList.push_back(from);
                    radiusList.push_back(from - 0.001);
                }
                for (INT_PTR k = 0; k < rowEnds.GetSize(); ++k) {
                    radiusList.push_back(_wtof(rowEnds[k]));
                    radiusList.push_back(_wtof(rowEnds[k]) - 0.001);
                }
                for (double r = limit * 0.8; r < none * 1.1; r *= 1.03)
                    radiusList.push_back(r);
                std::sort(radiusList.begin(), radiusList.end());
                double before = -1;
                for (auto r = radiusList.rbegin(); r != radiusList.rend(); ++r) {
                    const double radius = *r;
                    double e = -1;
                    const Found found = CgJkRule::CurveSuperelevation(db, grade, code, area, crown, radius, e);
                    if (radius >= none) {
                        EXPECT_EQ(found, Found::kNone) << radius;
                        continue;
                    }
                    ASSERT_EQ(found, Found::kFound) << radius;
                    if (before < 0)
                        EXPECT_EQ(e, least) << "just below the radius without superelevation the crown";
                    else
                        EXPECT_LE(e - before, 1) << "no step of more than 1 %, R " << radius;
                    EXPECT_GE(e, before) << "a larger radius never gets more, R " << radius;
                    before = e;
                    if (radius <= limit) {
                        EXPECT_EQ(e, std::max(maximum, crown)) << radius;
                        continue;
                    }
                    if (radius >= lesserNone) {
                        EXPECT_EQ(e, crown) << "the steeper crown's own class, R " << radius;
                        continue;
                    }
                    // The code's table: the value whose radius is the
                    // largest not above R.
                    std::size_t at = 0;
                    while (at < given.size() && radius < given[at])
                        ++at;
                    if (at < given.size()) {
                        EXPECT_EQ(e, std::max(at + 2.0, crown)) << "the code's value, R " << radius;
                        continue;
                    }
                    // The rule, below the table's last row.
                    const double first = given.empty() ? 2 : given.size() + 2.0;
                    const double step = radius >= 1000 ? 10 : radius >= 100 ? 5 : 1;
                    auto ruled = [&](double at) {
                        const double e5 = Method5(v, maximum / 100, limit, lesserNone, at) * 100;
                        return std::min(maximum, std::max(first, std::ceil(e5 - 1e-9)));
                    };
                    EXPECT_GE(e, std::max(ruled(radius), crown)) << "never less than the distribution, R " << radius;
                    EXPECT_LE(e, std::max(ruled(radius - step), crown)) << "R " << radius;
                    if (!high)
                        EXPECT_LE(e, std::max(least, 100 * v * v / (127 * radius)))
                            << "more than " << v << " km/h needs, R " << radius;
                }
                EXPECT_EQ(before, std::max(maximum, crown)) << "the maximum at the limit radius";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// The superelevation of a highway or highway ramp between its two radii
// without superelevation: the crown slope of a crown above 2 %, never the
// maximum; the rows of crowns up to 2 % raised to a steeper crown.
TEST_F(ShippedRuleTablesTest, ANearFlatCurveOnASteepCrownGetsTheCrown) {
    const struct {
        int grade, code;
        double radius, crown;
        Found found;
        double percent;
    } rows[] = {
        {1, 3, 3000, 2.5, Found::kFound, 2.5}, // 80 km/h: 2500 to 3350 m
        {1, 3, 3000, 2.0, Found::kNone, 0},
        {1, 3, 3350, 2.5, Found::kNone, 0},
        {2, 2, 4500, 3.0, Found::kFound, 3.0}, // 100 km/h: 4000 to 5250 m
        {1, 1, 7000, 2.5, Found::kFound, 2.5}, // 120 km/h: 5500 to 7500 m
        {3, 4, 1600, 2.5, Found::kFound, 2.5}, // 60 km/h: 1500 to 1900 m
        {1, 3, 2000, 2.5, Found::kFound, 2.5}, // a 2 % row raised to the crown
        {1, 3, 1000, 2.5, Found::kFound, 3.0}, // a row above the crown stays
        // Highway ramps read the crown as their roads: 80 km/h, 2500 to 3350 m.
        {10, 51, 3000, 2.5, Found::kFound, 2.5},
        {10, 51, 2600, 3.0, Found::kFound, 3.0},
        {10, 51, 3000, 2.0, Found::kNone, 0},
        {10, 51, 3350, 2.5, Found::kNone, 0},
    };
    for (const auto& row : rows) {
        double percent = -1;
        EXPECT_EQ(CgJkRule::CurveSuperelevation(db, row.grade, row.code, 0, row.crown, row.radius, percent),
                  row.found)
            << row.radius;
        if (row.found == Found::kFound) EXPECT_EQ(percent, row.percent) << row.radius;
    }
}

// Each row of the three range tables at both its ends: Road_Super holds
// Min_Radius <= R < Max_Radius; the widening tables read as the codes'
// columns, written out here: CJJ 37-2012 圆曲线每条车道的加宽值 (a lane of a
// city road; 200<R≤250, 150<R≤200, ...: each column holds its larger
// radius), JTG D20-2006 表7.6.1 双车道路面加宽值 (a two-lane highway;
// 250～200, <200～150, ... <20～15: each column holds its smaller radius, the
// first also 250 m, so that the limit radius of each class is widened).
TEST_F(ShippedRuleTablesTest, EachRangeRowHoldsTheBoundsOfItsCode) {
    CStringArray rows;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Speed_Code, Max_Radius, Min_Radius, Super_Grade, Area_Code FROM Road_Super",
                                 rows),
              0);
    for (INT_PTR i = 0; i + 4 < rows.GetSize(); i += 5) {
        const int code = _wtoi(rows[i]), area = _wtoi(rows[i + 4]);
        const double top = _wtof(rows[i + 1]), bottom = _wtof(rows[i + 2]), value = _wtof(rows[i + 3]);
        CStringArray grade;
        ASSERT_GT(db.GetRecordFromDB(L"SELECT Road_Grade FROM Speed WHERE Speed_Code = ?", {DbParam::Integer(code)},
                                     grade),
                  0);
        SCOPED_TRACE(testing::Message() << "Road_Super " << code << " " << top << "-" << bottom);
        double e = -1;
        ASSERT_EQ(CgJkRule::CurveSuperelevation(db, _wtoi(grade[0]), code, area, 2, bottom, e), Found::kFound);
        EXPECT_EQ(e, value) << "its smaller radius belongs to it";
        ASSERT_EQ(CgJkRule::CurveSuperelevation(db, _wtoi(grade[0]), code, area, 2, top - 0.001, e), Found::kFound);
        EXPECT_EQ(e, value);
        e = -1;
        const Found above = CgJkRule::CurveSuperelevation(db, _wtoi(grade[0]), code, area, 2, top, e);
        EXPECT_TRUE(above == Found::kNone || e < value) << "its larger radius belongs to the range above";
    }
    struct Column {
        double larger, smaller;
        double value[3]; // by vehicle type or class; 0 where the code gives none
    };
    const Column city[] = {
        {250, 200, {0.28, 0.40, 0.45}}, {200, 150, {0.30, 0.45, 0.55}}, {150, 100, {0.32, 0.60, 0.75}},
        {100, 60, {0.35, 0.70, 0.95}},  {60, 50, {0.39, 0.90, 1.25}},   {50, 40, {0.40, 1.00, 1.50}},
        {40, 30, {0.45, 1.30, 1.90}},   {30, 20, {0.60, 1.80, 2.80}},   {20, 15, {0.70, 2.40, 3.50}},
    };
    const Column highway[] = {
        {250, 200, {0.4, 0.6, 0.8}}, {200, 150, {0.6, 0.7, 1.0}}, {150, 100, {0.8, 0.9, 1.5}},
        {100, 70, {1.0, 1.2, 2.0}},  {70, 50, {1.2, 1.5, 2.5}},   {50, 30, {1.4, 2.0, 0}},
        {30, 25, {1.8, 0, 0}},       {25, 20, {2.2, 0, 0}},       {20, 15, {2.5, 0, 0}},
    };
    const struct {
        const wchar_t* table;
        int grade, ramp, classes;
        const Column* columns;
        bool holdsLarger;
    } kinds[] = {{L"City_Widen", 0, 9, 3, city, true}, {L"Road_Widen", 1, 10, 3, highway, false}};
    for (const auto& kind : kinds) {
        CString sql;
        sql.Format(L"SELECT Widen_Type, Max_Radius, Min_Radius, Widen_Value FROM %s", kind.table);
        ASSERT_GT(db.GetRecordFromDB(sql, rows), 0);
        std::set<std::tuple<int, double, double, double>> shipped, expected;
        for (INT_PTR i = 0; i + 3 < rows.GetSize(); i += 4)
            shipped.emplace(_wtoi(rows[i]), _wtof(rows[i + 1]), _wtof(rows[i + 2]), _wtof(rows[i + 3]));
        // Roads take codes 1 to 3, ramps 4 to 6 (highway ramps the first two
        // classes), every one the code's values.
        for (int type = 1; type <= 6; ++type) {
            const int cls = (type - 1) % 3;
            if (!kind.holdsLarger && type == 6) continue;
            const int grade = type > 3 ? kind.ramp : kind.grade;
            for (int c = 0; c < 9; ++c) {
                const Column& column = kind.columns[c];
                if (column.value[cls] == 0) continue;
                expected.emplace(type, column.larger, column.smaller, column.value[cls]);
                SCOPED_TRACE(testing::Message() << std::wstring(kind.table) << " " << type << " " << column.larger
                                                << "-" << column.smaller);
                const bool last = c == 8 || kind.columns[c + 1].value[cls] == 0;
                // The radius each end belongs to, and beyond the table none.
                const double atLarger = kind.holdsLarger || c == 0 ? column.value[cls]
                                                                   : kind.columns[c - 1].value[cls];
                const double atSmaller = !kind.holdsLarger ? column.value[cls]
                                         : last            ? 0
                                                           : kind.columns[c + 1].value[cls];
                const struct {
                    double radius, value;
                } reads[] = {{column.larger, atLarger},
                             {column.smaller, atSmaller},
                             {(column.larger + column.smaller) / 2, column.value[cls]},
                             {column.smaller - 0.001, last ? 0 : kind.columns[c + 1].value[cls]},
                             {column.larger + 0.001, c == 0 ? 0 : kind.columns[c - 1].value[cls]}};
                for (const auto& read : reads) {
                    double w = -1;
                    const Found found = CgJkRule::ReadWidenValue(db, grade, type, read.radius, w);
                    if (read.value == 0) {
                        EXPECT_EQ(found, Found::kNone) << "R " << read.radius;
                    } else {
                        ASSERT_EQ(found, Found::kFound) << "R " << read.radius;
                        EXPECT_DOUBLE_EQ(w, read.value) << "R " << read.radius;
                    }
                }
            }
        }
        EXPECT_EQ(shipped, expected) << std::wstring(kind.table) << " holds the code's table";
    }
}

// A city road widens each lane by the table's value, a highway's two lanes
// by its table's value and other numbers of lanes in proportion.
TEST_F(ShippedRuleTablesTest, TheWideningOfACurveCountsItsLanes) {
    const struct {
        const char* what;
        int grade, code;
        double radius;
        int lanes;
        Found found;
        double width;
    } rows[] = {
        {"主干路, 普通汽车 0.6 m a lane at 150 m, two lanes", 0, 2, 150, 2, Found::kFound, 1.2},
        {"主干路, four lanes", 0, 2, 150, 4, Found::kFound, 2.4},
        {"快速路, 小型车 0.40 m a lane at 45 m, six lanes", 6, 1, 45, 6, Found::kFound, 2.4},
        {"城市立交匝道, one lane", 9, 4, 45, 1, Found::kFound, 0.4},
        {"二级公路, class 1 at 200 m (250 to 200 m), two lanes", 3, 1, 200, 2, Found::kFound, 0.4},
        {"二级公路, one lane: half", 3, 1, 200, 1, Found::kFound, 0.2},
        {"一级公路, four lanes: twice", 2, 1, 199, 4, Found::kFound, 1.2},
        {"公路立交匝道, class 2 at 160 m, one lane", 10, 5, 160, 1, Found::kFound, 0.35},
        {"no lane", 3, 1, 200, 0, Found::kNone, 0},
        {"no widening above 250 m", 3, 1, 260, 2, Found::kNone, 0},
    };
    for (const auto& row : rows) {
        double width = -1;
        EXPECT_EQ(CgJkRule::CurveWidening(db, row.grade, row.code, row.radius, row.lanes, width), row.found)
            << row.what;
        if (row.found == Found::kFound)
            EXPECT_NEAR(width, row.width, 1e-12) << row.what;
        else
            EXPECT_EQ(width, -1) << row.what;
    }
}

// The steepest run-out of every grade and speed the database offers, about
// the centre line and about an edge: JTG D20-2006 超高渐变率 for highways,
// CJJ 37-2012 超高渐变率 for city roads (X of 1/X by design speed).
TEST_F(ShippedRuleTablesTest, EverySpeedHasTheSteepestRunoffOfItsCode) {
    const std::map<int, std::pair<double, double>> highway = {{120, {250, 200}}, {100, {225, 175}}, {80, {200, 150}},
                                                              {60, {175, 125}},  {40, {150, 100}},  {30, {125, 75}},
                                                              {20, {100, 50}}};
    const std::map<int, std::pair<double, double>> city = {{100, {225, 175}}, {80, {200, 150}}, {60, {175, 125}},
                                                           {50, {160, 115}},  {40, {150, 100}}, {30, {125, 75}},
                                                           {20, {100, 50}}};
    CStringArray speeds;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Road_Grade, Speed, Speed_Code FROM Speed", speeds), 0);
    for (INT_PTR i = 0; i + 2 < speeds.GetSize(); i += 3) {
        const int grade = _wtoi(speeds[i]), speed = _wtoi(speeds[i + 1]), code = _wtoi(speeds[i + 2]);
        if (RoadPub::IsCityRamp(grade) || RoadPub::IsRoadRamp(grade)) continue;
        const auto& table = CgJkRule::IsCityKind(grade) ? city : highway;
        ASSERT_EQ(table.count(speed), 1u) << grade << " " << speed;
        for (int axis : {0, 1, 2}) {
            double x = 0;
            ASSERT_EQ(CgJkRule::ReadMaxRunoffRate(db, code, axis, x), Found::kFound) << grade << " " << speed;
            EXPECT_EQ(x, axis == 0 ? table.at(speed).first : table.at(speed).second) << grade << " " << speed;
        }
    }
    double x = -1;
    EXPECT_EQ(CgJkRule::ReadMaxRunoffRate(db, 99, 0, x), Found::kNone);
    EXPECT_EQ(x, -1);
}

TEST_F(ShippedRuleTablesTest, TheEditorsWritesFindTheMinimumRadiusColumns) {
    CgJkRule::MinRadii radii;
    ASSERT_EQ(CgJkRule::ReadMinRadii(db, 0, 13, false, radii), Found::kFound);
    EXPECT_EQ(radii.limit, 150.0);
    EXPECT_EQ(radii.normal, 300.0);
    EXPECT_EQ(radii.noSuper, 600.0);
    ASSERT_TRUE(CgJkRule::WriteMinRadii(db, 0, 13, true, 160.0, 310.0, 610.0, 0.0));
    ASSERT_EQ(CgJkRule::ReadMinRadii(db, 0, 13, false, radii), Found::kFound);
    EXPECT_EQ(radii.limit, 160.0);
    EXPECT_EQ(radii.normal, 310.0);
    EXPECT_EQ(radii.noSuper, 610.0);
    EXPECT_TRUE(CgJkRule::WriteCityMaxSuper(db, 13, true, 3.0));
}

TEST(RuleCodes, AreasAndWideningCodesByRoadKind) {
    EXPECT_EQ(CgJkRule::AreaText(0), L"一般地区");
    EXPECT_EQ(CgJkRule::AreaText(3), L"积雪冰冻地区");
    EXPECT_EQ(CgJkRule::AreaCode(L"一般地区"), 0);
    EXPECT_EQ(CgJkRule::AreaCode(L"anything"), 1);
    struct Row {
        int grade;
        const wchar_t* text;
        int code;
        const wchar_t* back;
        const wchar_t* table;
    };
    const Row rows[] = {
        {0, L"普通车", 2, L"普通车", L"City_Widen"}, {9, L"普通车", 5, L"普通车", L"City_Widen"},
        {0, L"铰接车", 3, L"绞接车", L"City_Widen"}, {6, L"小型车", 1, L"小型车", L"City_Widen"},
        {10, L"二类", 5, L"二类", L"Road_Widen"},    {1, L"一类", 1, L"一类", L"Road_Widen"},
        {3, L"三类", 3, L"三类", L"Road_Widen"},     {10, L"一类", 4, L"一类", L"Road_Widen"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CgJkRule::WidenTypeCode(row.grade, row.text), row.code) << row.grade << " " << row.text;
        EXPECT_EQ(CgJkRule::WidenTypeText(row.grade, row.code), row.back) << row.grade;
        EXPECT_STREQ(CgJkRule::WidenTable(row.grade), row.table);
    }
    EXPECT_EQ(CgJkRule::WidenCode(9, 1), 5);
    EXPECT_EQ(CgJkRule::WidenCode(10, 1), 5);
    EXPECT_EQ(CgJkRule::WidenCode(0, 2), 3);
}

TEST_F(RuleTablesTest, SpeedsCodesAndMinimumRadiiByKindAndCrown) {
    std::vector<int> speeds;
    ASSERT_EQ(CgJkRule::ReadSpeeds(db, 0, speeds), Found::kFound);
    EXPECT_EQ(speeds, (std::vector<int>{60, 50, 40, 45}));
    int code = -7;
    EXPECT_EQ(CgJkRule::FindSpeedCode(db, 0, 80, code), Found::kNone);
    EXPECT_EQ(code, -7) << "no row leaves the value";
    ASSERT_EQ(CgJkRule::FindSpeedCode(db, 10, 40, code), Found::kFound);
    EXPECT_EQ(code, 31);

    struct Row {
        int grade, code;
        bool crownAbove2;
        double lm, nm, nsm;
    };
    const Row rows[] = {
        {0, 13, true, 150, 300, 600}, {0, 19, true, 85, 170, 350},   {1, 3, false, 250, 400, 2500},
        {1, 3, true, 250, 400, 3350}, {9, 21, false, 60, 90, 700}, {9, 21, true, 60, 90, 700},
        {10, 31, false, 61, 91, 801}, {10, 31, true, 61, 91, 802}, // highway ramps as highways
    };
    for (const Row& row : rows) {
        CgJkRule::MinRadii radii;
        ASSERT_EQ(CgJkRule::ReadMinRadii(db, row.grade, row.code, row.crownAbove2, radii), Found::kFound)
            << row.grade;
        EXPECT_EQ(radii.limit, row.lm) << row.grade;
        EXPECT_EQ(radii.normal, row.nm) << row.grade;
        EXPECT_EQ(radii.noSuper, row.nsm) << row.grade << " crown " << row.crownAbove2;
    }
    CgJkRule::MinRadii radii;
    EXPECT_EQ(CgJkRule::ReadMinRadii(db, 7, 14, false, radii), Found::kNone) << "two records are no record";
    EXPECT_EQ(CgJkRule::ReadMinRadii(db, 0, 8, false, radii), Found::kNone);
}

TEST_F(RuleTablesTest, SuperelevationAndWideningAtTheRangeBounds) {
    struct Row {
        int grade, code, area;
        double radius;
        Found found;
        double value;
    };
    const Row super[] = {
        {1, 3, 0, 960, Found::kFound, 3},   // the minimum of a range belongs to it
        {1, 3, 0, 959.5, Found::kFound, 4}, // below it the next range down
        {1, 3, 1, 900, Found::kFound, 3},   // the snowy area's own row (4 in the general area)
        {1, 3, 0, 900, Found::kFound, 4},
        {1, 3, 0, 2500, Found::kNone, 0}, // at the no-superelevation radius: none
        {1, 3, 0, 250, Found::kFound, 8}, // at the limit radius: the maximum by area
        {1, 3, 1, 200, Found::kFound, 6},
        {1, 3, 1, 260, Found::kFound, 6}, // below the snowy area's limit radius (270 m)
        {1, 3, 1, 270, Found::kFound, 6},
        {0, 13, 1, 150, Found::kFound, 4}, // city kinds: City_Max_Super, area ignored
        {0, 13, 1, 300, Found::kFound, 3}, // city kinds read area 0 rows
    };
    for (const Row& row : super) {
        double slope = -1;
        EXPECT_EQ(CgJkRule::CurveSuperelevation(db, row.grade, row.code, row.area, 2, row.radius, slope),
                  row.found)
            << row.radius;
        if (row.found == Found::kFound) {
            EXPECT_EQ(slope, row.value) << row.radius;
        }
    }
    const Row widen[] = {
        {0, 2, 0, 150, Found::kFound, 0.6}, // City_Widen: the maximum belongs to the range
        {0, 2, 0, 200, Found::kFound, 0.45}, {0, 2, 0, 15, Found::kNone, 0}, {0, 2, 0, 250.5, Found::kNone, 0},
        {1, 2, 0, 150, Found::kFound, 0.7}, // Road_Widen: the code's <200～150 holds 150, not 200
        {1, 2, 0, 200, Found::kFound, 0.6},  {1, 2, 0, 250, Found::kFound, 0.6}, {1, 2, 0, 250.001, Found::kNone, 0},
        {1, 2, 0, 30, Found::kFound, 2},     {1, 2, 0, 29.999, Found::kNone, 0}, {1, 2, 0, 30.5, Found::kFound, 2},
        {9, 5, 0, 160, Found::kFound, 0.45}, {10, 5, 0, 160, Found::kFound, 0.7},
    };
    for (const Row& row : widen) {
        double value = -1;
        EXPECT_EQ(CgJkRule::ReadWidenValue(db, row.grade, row.code, row.radius, value), row.found)
            << row.grade << " " << row.radius;
        if (row.found == Found::kFound) {
            EXPECT_EQ(value, row.value) << row.grade << " " << row.radius;
        }
    }
}

TEST_F(RuleTablesTest, RowsOfTheKindAndAFailedQueryIsNoEmptyAnswer) {
    std::vector<_Widen_> widen;
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 9, widen), Found::kFound);
    ASSERT_EQ(widen.size(), 27u) << "types 4 to 6";
    EXPECT_EQ(widen[0].widenType, L"4");
    EXPECT_EQ(widen[0].widenValue, L"0.28");
    EXPECT_EQ(widen[26].widenType, L"6");
    EXPECT_EQ(widen[26].widenValue, L"3.5");
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 3, widen), Found::kFound);
    EXPECT_EQ(widen.size(), 20u) << "Road_Widen types 1 to 3, the ramps' 4 and 5 left out";
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 10, widen), Found::kFound);
    EXPECT_EQ(widen.size(), 15u) << "Road_Widen types 4 and 5";

    CAdoForDL closed;
    int code = 0;
    double value = 0;
    std::vector<_Road_Super_> rows(1);
    EXPECT_EQ(CgJkRule::FindSpeedCode(closed, 0, 60, code), Found::kFailed);
    EXPECT_EQ(CgJkRule::ReadWidenValue(closed, 0, 2, 150, value), Found::kFailed);
    EXPECT_EQ(CgJkRule::ReadSuperRows(closed, 2, rows), Found::kFailed);
    EXPECT_EQ(rows.size(), 1u) << "a failed read leaves the rows";
}

TEST_F(RuleTablesTest, RowsAreFoundByAllTheirValuesAtFullPrecision) {
    const double sum = 0.1 + 0.2;
    ASSERT_TRUE(CgJkRule::InsertSuperRow(db, 2, 700, sum, 4, 0));
    std::vector<_Road_Super_> rows;
    ASSERT_EQ(CgJkRule::ReadSuperRows(db, 2, rows), Found::kFound);
    ASSERT_EQ(rows.size(), 13u) << "the 12 shipped rows of 高速公路 100 km/h and the new one";
    const _Road_Super_ loaded = rows[12];
    EXPECT_EQ(loaded.minRadius, L"0.30000000000000004");
    ASSERT_TRUE(CgJkRule::UpdateSuperRow(db, 2, loaded, 700, sum, 5, 0));
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 2 AND Super_Grade = 5"), 3)
        << "the update found the row, beside the two shipped ranges of 5 %";
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 2 AND Super_Grade = 4"), 2)
        << "and left the shipped ones of 4 %";
    ASSERT_EQ(CgJkRule::ReadSuperRows(db, 2, rows), Found::kFound);
    ASSERT_TRUE(CgJkRule::DeleteSuperRow(db, 2, rows[12]));
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 2"), 12);

    ASSERT_TRUE(CgJkRule::InsertWidenRow(db, 9, 6, sum, 0.1, 1));
    std::vector<_Widen_> widen;
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 9, widen), Found::kFound);
    ASSERT_EQ(widen.size(), 28u);
    ASSERT_TRUE(CgJkRule::UpdateWidenRow(db, 9, widen[27], 4, sum, 0.1, 2));
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen WHERE Widen_Type = 4 AND Widen_Value = 2"), 1);
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 9, widen), Found::kFound);
    ASSERT_TRUE(CgJkRule::DeleteWidenRow(db, 9, widen[27]));
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 54);
}

TEST_F(RuleTablesTest, WritesOfASpeedAndItsRadiiCarryNoValueInTheirText) {
    std::vector<std::wstring> statements;
    CgJkRule::SetStatementObserver([&](const wchar_t* sql) { statements.emplace_back(sql); });
    ASSERT_TRUE(CgJkRule::InsertSpeed(db, 1, 45));
    int code = 0;
    ASSERT_EQ(CgJkRule::FindSpeedCode(db, 1, 45, code), Found::kFound);
    EXPECT_EQ(code, 32) << "the code after the highest (31)";
    ASSERT_TRUE(CgJkRule::WriteMinRadii(db, 1, code, false, 111, 222, 333, 444));
    CStringArray record;
    ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, code, record), Found::kFound) << "NULL columns still count";
    EXPECT_EQ(record[4], L"444");
    EXPECT_EQ(record[5], L"");
    ASSERT_TRUE(CgJkRule::WriteMinRadii(db, 9, 21, true, 61.5, 92, 777, 0));
    ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, 21, record), Found::kFound);
    EXPECT_EQ(record[1], L"61.5");
    EXPECT_EQ(record[3], L"501") << "ramps of cities write NA_Radius";
    EXPECT_EQ(record[6], L"777");
    ASSERT_TRUE(CgJkRule::WriteCityMaxSuper(db, 21, false, 3.5));
    double maxSuper = 0;
    ASSERT_EQ(CgJkRule::ReadMaxSuper(db, 9, 21, 1, maxSuper), Found::kFound);
    EXPECT_EQ(maxSuper, 3.5);

    ASSERT_TRUE(CgJkRule::DeleteSpeedRows(db, 0, 13));
    EXPECT_EQ(Count(L"SELECT * FROM City_Max_Super WHERE Speed_Code = 13"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Min_Rad WHERE Speed_Code = 13"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 13"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Speed WHERE Speed_Code = 13"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 14"), 3) << "other speeds keep theirs";
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 54) << "widening rows do not hang on a speed";

    ASSERT_FALSE(statements.empty());
    for (const std::wstring& sql : statements)
        for (const wchar_t* value : {L"45", L"111", L"444", L"61.5", L"777", L"3.5", L"'"})
            EXPECT_EQ(sql.find(value), std::wstring::npos) << sql;
}

} // namespace
