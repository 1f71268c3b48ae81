// Road grades: names both ways, families, and the grade list from the
// criteria database or built in.
#include "modeltest.h"

#include "roadcore/model/roadgrade.h"

#include "commonkit/debugtrace.h"
#include "roadstore/stkcd.h"

#include <filesystem>
#include <vector>

namespace {

using namespace RoadPub;

std::vector<double> Speeds(const RdGradeData& item) {
    return std::vector<double>(item.speeds.GetData(), item.speeds.GetData() + item.speeds.GetSize());
}

TEST(RoadGradeNames, TextToGradeAndBack) {
    struct Row {
        const wchar_t* text;
        bool found;
        RoadGrade grade;
    };
    const Row rows[] = {
        {L"快速路", true, kExpressway},      {L"城市道路", true, kMainRoad},
        {L"主干路", true, kMainRoad},        {L"公路立交匝道", true, kHighwayRamp},
        {L"Expressway", false, kBranchRoad}, {L"", false, kBranchRoad},
        {nullptr, false, kBranchRoad},
    };
    for (const Row& row : rows) {
        RoadGrade grade = kBranchRoad;
        EXPECT_EQ(GetRoadGradeFromText(row.text, grade), row.found) << (row.text ? row.text : L"(null)");
        EXPECT_EQ(grade, row.grade) << "an unknown name leaves the grade";
    }
    for (int value = 0; value <= 10; ++value) {
        RoadGrade back = kBranchRoad;
        const auto grade = static_cast<RoadGrade>(value);
        ASSERT_TRUE(GetRoadGradeFromText(ConvertToGradeName(grade), back)) << value;
        EXPECT_EQ(back, grade);
    }
    EXPECT_EQ(ConvertToGradeName(static_cast<RoadGrade>(11)), L"");
    EXPECT_EQ(ConvertToGradeName(static_cast<RoadGrade>(-1)), L"");
}

TEST(RoadGradeNames, FamiliesAndOldNumbering) {
    struct Row {
        int grade;
        int old;
        bool city, high, cityRamp, roadRamp;
    };
    const Row rows[] = {
        {0, 0, true, false, false, false},    {1, 1, false, true, false, false},
        {3, 3, false, true, false, false},    {5, 5, false, true, false, false},
        {6, 0, true, false, false, false},    {7, 0, true, false, false, false},
        {8, 0, true, false, false, false},    {9, 9, false, false, true, false},
        {10, 10, false, false, false, true},  {11, 11, false, false, false, false},
        {-1, -1, false, false, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OldRoadGrade(static_cast<RoadGrade>(row.grade)), row.old) << row.grade;
        EXPECT_EQ(IsCityRoad(row.grade), row.city) << row.grade;
        EXPECT_EQ(IsHighRoad(row.grade), row.high) << row.grade;
        EXPECT_EQ(IsCityRamp(row.grade), row.cityRamp) << row.grade;
        EXPECT_EQ(IsRoadRamp(row.grade), row.roadRamp) << row.grade;
    }
}

TEST(RoadGradeNames, FindItemIgnoresCaseAndLeavesTheItemWhenMissing) {
    RdGradeList list;
    RdGradeData ramp;
    ramp.name = L"Ramp-A";
    ramp.defaultSpeed = 40;
    ramp.speeds.Add(30);
    list.Add(ramp);
    RdGradeData item;
    item.name = L"kept";
    item.defaultSpeed = 1;
    EXPECT_FALSE(FindRoadGradeItem(list, L"Ramp-B", item));
    EXPECT_EQ(item.name, L"kept");
    EXPECT_EQ(item.defaultSpeed, 1);
    ASSERT_TRUE(FindRoadGradeItem(list, L"RAMP-a", item));
    EXPECT_EQ(item.name, L"Ramp-A");
    EXPECT_EQ(Speeds(item), std::vector<double>{30});
}

// The first entry whose name reads as the grade: "城市道路" and "主干路" both
// read as the main road, an unknown name reads as none.
TEST(RoadGradeNames, FindIndexTakesTheFirstEntryOfTheGrade) {
    RdGradeList list;
    for (const wchar_t* name : {L"快速路", L"Ramp-A", L"主干路", L"城市道路", L"支路"}) {
        RdGradeData item;
        item.name = name;
        list.Add(item);
    }
    const struct {
        int grade, index;
    } rows[] = {{kExpressway, 0}, {kMainRoad, 2}, {kBranchRoad, 4}, {kCityRamp, -1}, {11, -1}, {-1, -1}};
    for (const auto& row : rows)
        EXPECT_EQ(FindRoadGradeIndex(list, row.grade), row.index) << row.grade;
    EXPECT_EQ(FindRoadGradeIndex(RdGradeList(), kMainRoad), -1);
}

class RoadGradeListTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        StartAppInfo();
    }
    static void MakeCriterion(const std::wstring& path) {
        modeltest::MakeDatabase(path, {L"CREATE TABLE [Road] ([Road_Name] TEXT(50), [Road_DsnSpeed] "
                                       L"TEXT(100), [Road_DftSpeed] TEXT(20))",
                                       L"INSERT INTO [Road] VALUES ('快速路', '60,80,60', '80')",
                                       L"INSERT INTO [Road] VALUES ('支路', ' 40 , ,20,', 'x')"});
    }
};

TEST_F(RoadGradeListTest, WithoutTheCriteriaDatabaseTheBuiltInListIsGiven) {
    RdGradeList list;
    CAdoForDL db;
    db.AllowShowCntErr(false);
    EXPECT_FALSE(CntToCriterion(db));
    EXPECT_FALSE(GetRoadGradeList(list, db));
    ASSERT_EQ(list.GetSize(), 11);
    const wchar_t* order[] = {L"快速路",   L"主干路",       L"次干路",      L"支路",
                              L"高速公路", L"一级公路",     L"二级公路",    L"三级公路",
                              L"四级公路", L"城市立交匝道", L"公路立交匝道"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(list[i].name, order[i]) << i;
    EXPECT_EQ(list[0].defaultSpeed, 80);
    EXPECT_EQ(Speeds(list[0]), (std::vector<double>{60, 80, 100}));
    EXPECT_EQ(Speeds(list[9]), (std::vector<double>{20, 25, 30, 35, 40, 50, 60, 70, 80}));
    EXPECT_EQ(Speeds(list[8]), std::vector<double>{20});
}

TEST_F(RoadGradeListTest, OnlyTheSystemCopyIsCopiedToTheWorkingCopyAndRead) {
    MakeCriterion(L"T:\\Road\\Sys\\criterion.mdb");
    ASSERT_FALSE(std::filesystem::exists(Native(L"T:\\Road\\Using\\criterion.mdb")));
    RdGradeList list;
    list.Add(RdGradeData());
    CAdoForDL db;
    ASSERT_TRUE(GetRoadGradeList(list, db));
    EXPECT_TRUE(std::filesystem::exists(Native(L"T:\\Road\\Using\\criterion.mdb")));
    ASSERT_EQ(list.GetSize(), 2) << "the list is replaced";
    EXPECT_EQ(list[0].name, L"快速路");
    EXPECT_EQ(list[0].defaultSpeed, 80);
    EXPECT_EQ(Speeds(list[0]), (std::vector<double>{60, 80}));
    EXPECT_EQ(list[1].defaultSpeed, 0) << "a default that is no number reads as 0";
    EXPECT_EQ(Speeds(list[1]), (std::vector<double>{20, 40})) << "blanks trimmed, empty pieces dropped";
}

TEST_F(RoadGradeListTest, TheWorkingCopyWinsOverTheSystemCopy) {
    MakeCriterion(L"T:\\Road\\Using\\criterion.mdb");
    modeltest::MakeDatabase(L"T:\\Road\\Sys\\criterion.mdb", {L"CREATE TABLE [Other] ([a] TEXT(5))"});
    RdGradeList list;
    CAdoForDL db;
    ASSERT_TRUE(GetRoadGradeList(list, db));
    EXPECT_EQ(list.GetSize(), 2);
}

TEST_F(RoadGradeListTest, ADatabaseWithoutTheTableGivesTheBuiltInList) {
    modeltest::MakeDatabase(L"T:\\Road\\Using\\criterion.mdb", {L"CREATE TABLE [Other] ([a] TEXT(5))"});
    RdGradeList list;
    CAdoForDL db;
    EXPECT_FALSE(GetRoadGradeList(list, db));
    EXPECT_EQ(list.GetSize(), 11);
}

} // namespace
