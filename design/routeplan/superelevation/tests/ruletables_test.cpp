// The rule tables of the design standards database: codes, lookups at the
// range bounds, missing and failed lookups, the editor's writes by all
// values, and statements that carry no value in their text.
#include "routeplan/superelevation/ruletables.h"

#include "roadstore/stkcd.h"

#include "testkit/kittest.h"
#include "testkit/sandbox.h"
#include "testkit/shipped.h"

#include "base/crt.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <string>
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
        {1, 3, true, 250, 400, 3350}, {9, 21, false, 60, 90, 700}, {10, 31, true, 61, 91, 801},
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
        {1, 3, 0, 1000, Found::kFound, 2},  // the minimum of a range belongs to it
        {1, 3, 0, 999.5, Found::kFound, 3}, // below it the next range down
        {1, 3, 1, 900, Found::kFound, 2},   // the snowy area's own row (3 in the general area)
        {1, 3, 0, 900, Found::kFound, 3},
        {1, 3, 0, 2500, Found::kNone, 0}, // at the no-superelevation radius: none
        {1, 3, 0, 250, Found::kFound, 8}, // at the limit radius: the maximum by area
        {1, 3, 1, 200, Found::kFound, 6},
        {0, 13, 1, 150, Found::kFound, 4}, // city kinds: City_Max_Super, area ignored
        {0, 13, 1, 300, Found::kFound, 2}, // city kinds read area 0 rows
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
        {0, 2, 0, 150, Found::kFound, 0.6}, // City_Widen: the maximum belongs to the range
        {0, 2, 0, 200, Found::kFound, 0.45}, {0, 2, 0, 15, Found::kNone, 0}, {0, 2, 0, 250.5, Found::kNone, 0},
        {1, 2, 0, 150, Found::kFound, 0.7}, // Road_Widen: the maximum does not
        {1, 2, 0, 250, Found::kNone, 0},     {1, 2, 0, 30, Found::kFound, 2},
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
