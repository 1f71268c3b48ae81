// The soil and rock proportions: proportion files, the library of sets and
// the check of the rows in stake order.
#include "schedulestest.h"

#include "schedules/generators/proportions.h"

#include "testkit/sandbox.h"

#include "base/pathmap.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

schedules::ProportionRow ProportionCells(std::initializer_list<const wchar_t*> cells) {
    schedules::ProportionRow row;
    int c = 0;
    for (const wchar_t* cell : cells)
        row[c++] = cell;
    return row;
}

class ProportionsTest : public schedulestest::SchedulesTest {
protected:
    static std::string NativeText(const CString& path) {
        std::ifstream in(platform::MapPath(path.GetString()), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void WriteNative(const CString& path, const std::string& text) {
        std::ofstream out(platform::MapPath(path.GetString()), std::ios::binary);
        out << text;
    }
};

TEST_F(ProportionsTest, AProportionFileKeepsItsEmptyCellsAndReadsTheOlderForm) {
    const CString path = L"T:\\Prj\\K1.ljtsf";
    std::vector<schedules::ProportionRow> rows{
        ProportionCells({L"K0", L"K100", L"50", L"", L"50", L"", L"", L"", L"100", L"", L"90", L"", L"", L"80"})};
    ASSERT_TRUE(schedules::WriteProportionFile(path, rows));
    EXPECT_EQ(NativeText(path), "K0,K100,50,,50,,,,100,,90,,,80\r\n");
    std::vector<schedules::ProportionRow> read;
    ASSERT_TRUE(schedules::ReadProportionFile(path, read));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], rows[0]);

    WriteNative(path, "K0,K100,30,30,40,0,0,0,95,85\r\nK100,K200,100\r\n");
    ASSERT_TRUE(schedules::ReadProportionFile(path, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0][7], L"0");
    for (int c = 8; c < 11; ++c)
        EXPECT_EQ(read[0][c], L"95") << c;
    for (int c = 11; c < 14; ++c)
        EXPECT_EQ(read[0][c], L"85") << c;
    EXPECT_EQ(read[1][2], L"100");
    EXPECT_EQ(read[1][3], L""); // a short line fills from the left
    EXPECT_FALSE(schedules::ReadProportionFile(L"T:\\Prj\\none.ljtsf", read));
}

TEST_F(ProportionsTest, TheLibraryTakesASetOnceAndOnlyWhenItMakesAHundred) {
    const CString path = L"T:\\Prj\\ljtsfjsb.dat";
    schedules::CProportionLibrary library;
    ASSERT_TRUE(library.Read(path)); // none yet: an empty library
    using Add = schedules::CProportionLibrary::AddResult;
    const struct {
        const char* label;
        schedules::ProportionRow row;
        Add result;
    } cases[] = {
        {"a new set", ProportionCells({L"", L"", L"30", L"30", L"40", L"", L"", L""}), Add::kAdded},
        {"the same within 0.001", ProportionCells({L"", L"", L"30.0004", L"30", L"39.9996", L"0", L"0", L"0"}),
         Add::kKnown},
        {"not a hundred", ProportionCells({L"", L"", L"30", L"30", L"30", L"0", L"0", L"0"}), Add::kNotHundred},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.Add(c.row), c.result) << c.label;
    ASSERT_EQ(library.Lines().GetSize(), 2);
    EXPECT_EQ(library.Lines()[0], L"vorl60");
    EXPECT_EQ(library.Lines()[1], L"30  30  40  0  0  0");
    ASSERT_TRUE(library.Write(path));
    EXPECT_EQ(NativeText(path), "vorl60\r\n30  30  40  0  0  0\r\n");

    schedules::CProportionLibrary again;
    ASSERT_TRUE(again.Read(path));
    ASSERT_EQ(again.Sets().size(), 1u);
    EXPECT_EQ(again.Sets()[0][2], 40.0);

    schedules::CProportionLibrary empty;
    ASSERT_TRUE(empty.Read(L"T:\\Prj\\fresh.dat"));
    ASSERT_TRUE(empty.Write(L"T:\\Prj\\fresh.dat"));
    EXPECT_EQ(NativeText(L"T:\\Prj\\fresh.dat"), "vorl60\r\n");
}

TEST_F(ProportionsTest, AnUnreadableLibraryIsLeftUntouched) {
    // A folder where the library should be: there, and it does not read.
    const CString path = L"T:\\Prj\\ljtsfjsb.dat";
    const std::string native = platform::MapPath(path.GetString());
    ASSERT_TRUE(std::filesystem::create_directory(native));
    WriteNative(path + L"\\kept.txt", "kept");
    schedules::CProportionLibrary library;
    EXPECT_FALSE(library.Read(path));
    library.Add(ProportionCells({L"", L"", L"100", L"0", L"0", L"0", L"0", L"0"}));
    EXPECT_FALSE(library.Write(path));
    EXPECT_TRUE(std::filesystem::is_directory(native));
    EXPECT_EQ(NativeText(path + L"\\kept.txt"), "kept");
}

TEST_F(ProportionsTest, RowsAreCheckedInStakeOrder) {
    CBrokenChain chain;
    const CString k2 = chain.GetBCStake(2000, false);
    const CString k10 = chain.GetBCStake(10000, false);
    const CString k12 = chain.GetBCStake(12000, false);
    const CString k3 = chain.GetBCStake(3000, false);
    const auto row = [](const CString& from, const CString& to, const wchar_t* first = L"100") {
        return ProportionCells({from, to, first, L"0", L"0", L"0", L"0", L"0"});
    };
    const struct {
        const char* label;
        std::vector<schedules::ProportionRow> rows;
        const wchar_t* message;
    } cases[] = {
        {"K10 after K2: in order", {row(k10, k12), row(k2, k3)}, L""},
        {"the smallest start entered last is row 1", {row(k10, k12), row(k3, k2)},
         L"第行1起始桩号大于或等于结束桩号，请重新输入。"},
        {"overlapping ranges", {row(k2, k12), row(k10, k12)}, L"第1行与第2行桩号范围重叠，请重新输入。"},
        {"no end", {row(k2, L"")}, L"第行1第2列没有输入结束桩号，请重新输入。"},
        {"no shares", {ProportionCells({k2, k3})}, L"第1行没有输入土石方分类比例数据，请重新输入。"},
        {"shares not a hundred", {row(k2, k3, L"99")}, L"第1行土石方分类比例数据总和不等于100，请重新输入。"},
    };
    for (auto c : cases)
        EXPECT_EQ(schedules::CheckProportionRows(c.rows, chain), CString(c.message)) << c.label;
    std::vector<schedules::ProportionRow> rows{row(k10, k12), row(k2, k3)};
    ASSERT_TRUE(schedules::CheckProportionRows(rows, chain).IsEmpty());
    EXPECT_EQ(rows[0][0], k2);
    const EarthPro record = schedules::ProportionRecord(rows[1], chain);
    EXPECT_EQ(record.StartStake(), 10000.0);
    EXPECT_EQ(record.EndStake(), 12000.0);
    EXPECT_EQ(record.Proportion(1), 100.0);
}

} // namespace
