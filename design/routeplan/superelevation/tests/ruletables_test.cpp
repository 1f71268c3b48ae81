// The rule tables of the design standards database: codes, lookups at the
// range bounds, missing and failed lookups, the editor's writes by all
// values, and statements that carry no value in their text.
#include "routeplan/superelevation/ruletables.h"

#include "roadstore/stkcd.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/crt.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using CgJkRule::Found;

constexpr const wchar_t* kDb = L"T:\\rules\\criterion.mdb";

// A small criterion database with distinct values in every column, so that
// a lookup reading a wrong column shows. Speed codes: 1 主干路 60, 2 高速公路
// 80, 3 城市立交匝道 40, 4 公路立交匝道 40, 5 次干路 50 (two Road_Min_Rad rows).
class RuleTablesTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        suitetest::WriteText(kDb, L"");
        db.AllowShowCntErr(false);
        ASSERT_EQ(db.OpenAccess(kDb), 1);
        for (const wchar_t* sql : {
                 L"CREATE TABLE Speed (Speed_Code COUNTER PRIMARY KEY, Road_Grade LONG, Speed LONG)",
                 L"CREATE TABLE City_Max_Super (Speed_Code LONG, Max_Super DOUBLE)",
                 L"CREATE TABLE Road_Max_Super (Road_Grade LONG, Area_Code LONG, Max_Super DOUBLE)",
                 L"CREATE TABLE Road_Min_Rad (Speed_Code LONG, LM_Radius DOUBLE, NM_Radius DOUBLE, "
                 L"NSM_Radius_LessOrEqual2 DOUBLE, NSM_Radius_GreaterThan2 DOUBLE, Snow_Radius DOUBLE, "
                 L"NA_Radius DOUBLE, Radius_2 DOUBLE, Radius_4 DOUBLE, Radius_6 DOUBLE)",
                 L"CREATE TABLE Road_Super (Speed_Code LONG, Max_Radius DOUBLE, Min_Radius DOUBLE, "
                 L"Super_Grade DOUBLE, Area_Code LONG)",
                 L"CREATE TABLE City_Widen (Widen_Type LONG, Max_Radius DOUBLE, Min_Radius DOUBLE, "
                 L"Widen_Value DOUBLE)",
                 L"CREATE TABLE Road_Widen (Widen_Type LONG, Max_Radius DOUBLE, Min_Radius DOUBLE, "
                 L"Widen_Value DOUBLE)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (0, 60)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (1, 80)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (9, 40)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (10, 40)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (7, 50)",
                 L"INSERT INTO Speed (Road_Grade, Speed) VALUES (0, 40)",
                 L"INSERT INTO Road_Min_Rad VALUES (1, 150, 300, 600, 601, 602, 603, 604, 605, 606)",
                 L"INSERT INTO Road_Min_Rad VALUES (2, 250, 400, 2500, 3350, 1, 1200, 2, 3, 4)",
                 L"INSERT INTO Road_Min_Rad VALUES (3, 60, 90, 501, 502, 503, 700, 505, 506, 507)",
                 L"INSERT INTO Road_Min_Rad VALUES (4, 61, 91, 801, 802, 803, 804, 805, 806, 807)",
                 L"INSERT INTO Road_Min_Rad VALUES (5, 1, 2, 3, 4, 5, 6, 7, 8, 9)",
                 L"INSERT INTO Road_Min_Rad VALUES (5, 1, 2, 3, 4, 5, 6, 7, 8, 9)",
                 L"INSERT INTO City_Max_Super VALUES (1, 4)",
                 L"INSERT INTO Road_Max_Super VALUES (1, 0, 8)",
                 L"INSERT INTO Road_Max_Super VALUES (1, 1, 6)",
                 L"INSERT INTO Road_Super VALUES (2, 2500, 1500, 2, 0)",
                 L"INSERT INTO Road_Super VALUES (2, 1500, 250, 3, 0)",
                 L"INSERT INTO Road_Super VALUES (2, 2500, 1500, 2.5, 1)",
                 L"INSERT INTO Road_Super VALUES (1, 600, 150, 1.5, 0)",
                 L"INSERT INTO City_Widen VALUES (2, 200, 150, 0.5)",
                 L"INSERT INTO City_Widen VALUES (2, 150, 100, 0.7)",
                 L"INSERT INTO City_Widen VALUES (5, 200, 150, 0.9)",
                 L"INSERT INTO Road_Widen VALUES (2, 200, 150, 0.4)",
                 L"INSERT INTO Road_Widen VALUES (2, 150, 100, 0.6)",
                 L"INSERT INTO Road_Widen VALUES (5, 200, 150, 0.8)",
             })
            ASSERT_NE(db.ExecuteSQL(sql), 0) << std::wstring(sql);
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
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        std::filesystem::create_directories(suitetest::Native(L"T:\\rules"));
        std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "Sys" / "criterion.mdb",
                                   suitetest::Native(kDb));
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
    ASSERT_EQ(CgJkRule::ReadSuperGrade(db, 0, code, 0, false, 150.0, value), Found::kFound);
    EXPECT_EQ(value, 4.0);
    // Widening: a city range holds its maximum radius, a highway range its minimum.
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
        {"主干路 60 km/h, next to the radius without superelevation", 0, 13, 0, 599.9, Found::kFound, 2},
        {"主干路 60 km/h, a range's minimum is in it", 0, 13, 0, 300.0, Found::kFound, 2},
        {"主干路 60 km/h, just below", 0, 13, 0, 299.9, Found::kFound, 3},
        {"主干路 60 km/h, above the limit radius", 0, 13, 0, 150.1, Found::kFound, 4},
        {"主干路 60 km/h, the radius without superelevation", 0, 13, 0, 600.0, Found::kNone, 0},
        {"支路 20 km/h, its one range", 8, 17, 0, 50.0, Found::kFound, 2},
        {"高速公路 120 km/h, general area", 1, 1, 0, 1000.0, Found::kFound, 6},
        {"高速公路 120 km/h, snowy and icy", 1, 1, 1, 1000.0, Found::kFound, 5},
        {"高速公路 120 km/h, snowy and icy, above the limit radius", 1, 1, 1, 651.0, Found::kFound, 6},
        {"四级公路 20 km/h, general area", 5, 7, 0, 16.0, Found::kFound, 8},
    };
    for (const auto& row : rows) {
        double slope = 0;
        EXPECT_EQ(CgJkRule::ReadSuperGrade(db, row.grade, row.code, row.area, false, row.radius, slope), row.found)
            << row.what;
        if (row.found == Found::kFound) EXPECT_EQ(slope, row.slope) << row.what;
    }
}

// Every speed's ranges, area by area, join from its radius without
// superelevation down to its limit radius, rising by whole percents up to
// at most the maximum superelevation.
TEST_F(ShippedRuleTablesTest, TheSuperelevationRangesOfEachSpeedJoinFromTheRadiusWithoutItToTheLimit) {
    CStringArray values;
    ASSERT_GT(db.GetRecordFromDB(L"SELECT Speed_Code, Area_Code, Max_Radius, Min_Radius, Super_Grade FROM Road_Super "
                                 L"ORDER BY Speed_Code, Area_Code, Max_Radius DESC",
                                 values),
              0);
    int speeds = 0;
    for (INT_PTR i = 0; i < values.GetSize();) {
        const int code = _wtoi(values[i]), area = _wtoi(values[i + 1]);
        SCOPED_TRACE(testing::Message() << "speed code " << code << ", area " << area);
        CgJkRule::MinRadii radii;
        ASSERT_EQ(CgJkRule::ReadMinRadii(db, code < 11 ? 1 : 0, code, false, radii), Found::kFound);
        EXPECT_EQ(_wtof(values[i + 2]), radii.noSuper) << "the first range starts at the radius without it";
        double below = radii.noSuper, slope = 0;
        for (; i < values.GetSize() && _wtoi(values[i]) == code && _wtoi(values[i + 1]) == area; i += 5) {
            EXPECT_EQ(_wtof(values[i + 2]), below);
            below = _wtof(values[i + 3]);
            EXPECT_LT(below, _wtof(values[i + 2]));
            EXPECT_EQ(_wtof(values[i + 4]), slope == 0 ? 2 : slope + 1);
            slope = _wtof(values[i + 4]);
        }
        EXPECT_EQ(below, radii.limit) << "the last range ends at the limit radius";
        double maximum = 0;
        ASSERT_EQ(CgJkRule::ReadMaxSuper(db, code < 11 ? 1 : 0, code, area, maximum), Found::kFound);
        EXPECT_EQ(slope, maximum);
        ++speeds;
    }
    EXPECT_EQ(speeds, 7 + 7 + 7) << "highways in both areas, city roads";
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
    EXPECT_EQ(speeds, (std::vector<int>{60, 40}));
    int code = -7;
    EXPECT_EQ(CgJkRule::FindSpeedCode(db, 0, 80, code), Found::kNone);
    EXPECT_EQ(code, -7) << "no row leaves the value";
    ASSERT_EQ(CgJkRule::FindSpeedCode(db, 10, 40, code), Found::kFound);
    EXPECT_EQ(code, 4);

    struct Row {
        int grade, code;
        bool crownAbove2;
        double lm, nm, nsm;
    };
    const Row rows[] = {
        {0, 1, true, 150, 300, 600}, {1, 2, false, 250, 400, 2500}, {1, 2, true, 250, 400, 3350},
        {9, 3, false, 60, 90, 700},  {10, 4, true, 61, 91, 801},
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
    EXPECT_EQ(CgJkRule::ReadMinRadii(db, 7, 5, false, radii), Found::kNone) << "two records are no record";
    EXPECT_EQ(CgJkRule::ReadMinRadii(db, 0, 6, false, radii), Found::kNone);
}

TEST_F(RuleTablesTest, SuperelevationAndWideningAtTheRangeBounds) {
    struct Row {
        int grade, code, area;
        double radius;
        Found found;
        double value;
    };
    const Row super[] = {
        {1, 2, 0, 1500, Found::kFound, 2},   // the minimum of a range belongs to it
        {1, 2, 0, 1499.5, Found::kFound, 3}, // below it the next range down
        {1, 2, 1, 2000, Found::kFound, 2.5}, // the snowy area's own row
        {1, 2, 0, 2500, Found::kNone, 0},    // at the no-superelevation radius: none
        {1, 2, 0, 250, Found::kFound, 8},    // at the limit radius: the maximum by area
        {1, 2, 1, 200, Found::kFound, 6},
        {0, 1, 1, 150, Found::kFound, 4},   // city kinds: City_Max_Super, area ignored
        {0, 1, 1, 300, Found::kFound, 1.5}, // city kinds read area 0 rows
    };
    for (const Row& row : super) {
        double slope = -1;
        EXPECT_EQ(CgJkRule::ReadSuperGrade(db, row.grade, row.code, row.area, false, row.radius, slope),
                  row.found)
            << row.radius;
        if (row.found == Found::kFound) {
            EXPECT_EQ(slope, row.value) << row.radius;
        }
    }
    const Row widen[] = {
        {0, 2, 0, 150, Found::kFound, 0.7}, // City_Widen: the maximum belongs to the range
        {0, 2, 0, 200, Found::kFound, 0.5},  {0, 2, 0, 100, Found::kNone, 0},
        {1, 2, 0, 150, Found::kFound, 0.4}, // Road_Widen: the maximum does not
        {1, 2, 0, 200, Found::kNone, 0},     {9, 5, 0, 160, Found::kFound, 0.9},
        {10, 5, 0, 160, Found::kFound, 0.8},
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
    ASSERT_EQ(widen.size(), 1u);
    EXPECT_EQ(widen[0].widenType, L"5");
    EXPECT_EQ(widen[0].widenValue, L"0.9");
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 3, widen), Found::kFound);
    EXPECT_EQ(widen.size(), 2u);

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
    ASSERT_EQ(rows.size(), 4u);
    const _Road_Super_ loaded = rows[3];
    EXPECT_EQ(loaded.minRadius, L"0.30000000000000004");
    ASSERT_TRUE(CgJkRule::UpdateSuperRow(db, 2, loaded, 700, sum, 5, 0));
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Super_Grade = 5"), 1) << "the update found the row";
    ASSERT_EQ(CgJkRule::ReadSuperRows(db, 2, rows), Found::kFound);
    ASSERT_TRUE(CgJkRule::DeleteSuperRow(db, 2, rows[3]));
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 2"), 3);

    ASSERT_TRUE(CgJkRule::InsertWidenRow(db, 9, 6, sum, 0.1, 1));
    std::vector<_Widen_> widen;
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 9, widen), Found::kFound);
    ASSERT_EQ(widen.size(), 2u);
    ASSERT_TRUE(CgJkRule::UpdateWidenRow(db, 9, widen[1], 4, sum, 0.1, 2));
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen WHERE Widen_Type = 4 AND Widen_Value = 2"), 1);
    ASSERT_EQ(CgJkRule::ReadWidenRows(db, 9, widen), Found::kFound);
    ASSERT_TRUE(CgJkRule::DeleteWidenRow(db, 9, widen[1]));
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 3);
}

TEST_F(RuleTablesTest, WritesOfASpeedAndItsRadiiCarryNoValueInTheirText) {
    std::vector<std::wstring> statements;
    CgJkRule::SetStatementObserver([&](const wchar_t* sql) { statements.emplace_back(sql); });
    ASSERT_TRUE(CgJkRule::InsertSpeed(db, 1, 45));
    int code = 0;
    ASSERT_EQ(CgJkRule::FindSpeedCode(db, 1, 45, code), Found::kFound);
    EXPECT_EQ(code, 7);
    ASSERT_TRUE(CgJkRule::WriteMinRadii(db, 1, code, false, 111, 222, 333, 444));
    CStringArray record;
    ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, code, record), Found::kFound) << "NULL columns still count";
    EXPECT_EQ(record[4], L"444");
    EXPECT_EQ(record[5], L"");
    ASSERT_TRUE(CgJkRule::WriteMinRadii(db, 9, 3, true, 61.5, 92, 777, 0));
    ASSERT_EQ(CgJkRule::ReadMinRadRecord(db, 3, record), Found::kFound);
    EXPECT_EQ(record[1], L"61.5");
    EXPECT_EQ(record[3], L"501") << "ramps of cities write NA_Radius";
    EXPECT_EQ(record[6], L"777");
    ASSERT_TRUE(CgJkRule::WriteCityMaxSuper(db, 3, false, 3.5));
    double maxSuper = 0;
    ASSERT_EQ(CgJkRule::ReadMaxSuper(db, 9, 3, 1, maxSuper), Found::kFound);
    EXPECT_EQ(maxSuper, 3.5);

    ASSERT_TRUE(CgJkRule::DeleteSpeedRows(db, 0, 1));
    EXPECT_EQ(Count(L"SELECT * FROM City_Max_Super WHERE Speed_Code = 1"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Min_Rad WHERE Speed_Code = 1"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Road_Super WHERE Speed_Code = 1"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM Speed WHERE Speed_Code = 1"), 0);
    EXPECT_EQ(Count(L"SELECT * FROM City_Widen"), 3) << "widening rows do not hang on a speed";

    ASSERT_FALSE(statements.empty());
    for (const std::wstring& sql : statements)
        for (const wchar_t* value : {L"45", L"111", L"444", L"61.5", L"777", L"3.5", L"'"})
            EXPECT_EQ(sql.find(value), std::wstring::npos) << sql;
}

} // namespace
