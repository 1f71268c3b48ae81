// The kerb radius settings file: reading with its error log, writing, the
// project copy of the template, and the radius lookups.
#include "frame_test.h"

#include "roadcore/kerbs/kerbradius.h"

#include "base/interaction.h"
#include "testkit/sandbox.h"

#include <string>
#include <vector>

namespace {

using JckPub::BData;
using JckPub::BDataArray;

constexpr const wchar_t* kSetFile = L"T:\\Prj\\lysbj.set";
constexpr const wchar_t* kLog = L"T:\\Prj\\vrbghlog.txt";

BDataArray Table(std::initializer_list<BData> rows) {
    BDataArray out;
    for (BData row : rows)
        out.Add(row);
    return out;
}

// Puts a table into one string, with key1,key2,radius; for each row in table order, so that one
// comparison covers both content and order. A speed row has no second key and shows as 20,,10;.
std::wstring Rows(const BDataArray& table) {
    std::wstring out;
    for (INT_PTR i = 0; i < table.GetSize(); ++i)
        out += std::wstring(table[i].m_key1.GetString()) + L"," + table[i].m_key2.GetString() + L"," +
               table[i].m_radius.GetString() + L";";
    return out;
}

class KerbRadiusTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

TEST(KerbRadiusLookup, WidthRowsMatchEitherWayAndNothingNear) {
    const BDataArray table = Table({{L"10", L"20", L"8"}, {L"12", L"16", L"15"}});
    // Both widths have to match, within a tolerance: 12 + 5e-7 still counts as 12, while 16.00001,
    // off by 1e-5, does not count as 16. The pair 12, 12 fails because the row's 16 is left
    // without a match.
    const struct {
        double a, b;
        bool found;
        double radius;
    } rows[] = {
        {12, 16, true, 15},       {16, 12, true, 15}, {12 + 5e-7, 16, true, 15},
        {12, 16.00001, false, 0}, {12, 12, false, 0}, {20, 10, true, 8},
    };
    for (const auto& row : rows) {
        double radius = -1;
        EXPECT_EQ(JckPub::QueryValueOfR(row.a, row.b, table, false, radius), row.found)
            << row.a << " " << row.b;
        EXPECT_DOUBLE_EQ(radius, row.found ? row.radius : -1) << "untouched when nothing matches";
    }
}

TEST(KerbRadiusLookup, SpeedsTakeTheNextLargerRowAndClampAtTheEnds) {
    const BDataArray table = Table({{L"20", L"", L"10"}, {L"30", L"", L"15"}, {L"40", L"", L"20"}});
    // The speed is multiplied by the modulus first, then the smallest row not below the product is
    // taken: 21 takes the 30 row, an exact 30 takes the same one, and 50 * 0.5 = 25 takes it too.
    // Below the first row (10) the first applies, above the last (55) the last.
    const struct {
        double speed, modulus, radius;
    } rows[] = {{21, 1, 15}, {30, 1, 15}, {10, 1, 10}, {55, 1, 20}, {20, 1, 10}, {40, 1, 20}, {50, 0.5, 15}};
    for (const auto& row : rows) {
        double radius = -1;
        EXPECT_TRUE(JckPub::QueryValueOfR(row.speed, row.modulus, table, true, radius)) << row.speed;
        EXPECT_DOUBLE_EQ(radius, row.radius) << row.speed << " x " << row.modulus;
    }
    double radius = -1;
    EXPECT_TRUE(JckPub::QueryValueOfR(80, 1, Table({{L"40", L"", L"12"}}), true, radius));
    EXPECT_DOUBLE_EQ(radius, 12) << "one row serves every speed";
    radius = -1;
    // Clamping needs at least one row. With an empty table a speed finds nothing, and radius keeps
    // its -1 through both calls.
    EXPECT_FALSE(JckPub::QueryValueOfR(80, 1, BDataArray(), true, radius));
    EXPECT_FALSE(JckPub::QueryValueOfR(80, 1, BDataArray(), false, radius));
    EXPECT_DOUBLE_EQ(radius, -1);
}

TEST(KerbRadiusLookup, TheCornerRadiusIsAlwaysTheDefaultAndRefused) {
    // Starting at 3 shows that the default is written even though the call returns false. Unlike
    // QueryValueOfR, a refusal here does change the argument.
    double radius = 3;
    EXPECT_FALSE(JckPub::GetFilletRadius(AcDbObjectId(), AcDbObjectId(), radius));
    EXPECT_DOUBLE_EQ(radius, JckPub::kDefaultFilletRadius);
}

TEST_F(KerbRadiusTest, RowsAreReadSortedAndWrittenBackSortedWithTheirComments) {
    suitetest::WriteText(kSetFile, L"8 8 6\r\n"
                                   L"路宽表\r\n"
                                   L"// a comment\r\n\r\n"
                                   L"16 12 15 extra\r\n"
                                   L"7.5   7.5 9\r\n"
                                   L"车速表\r\n"
                                   L"40 20\r\n"
                                   L"20 10\r\n"
                                   L"30 15\r\n");
    // The row already in widths must be gone afterwards: a successful read replaces the tables
    // instead of adding to them.
    BDataArray widths = Table({{L"1", L"1", L"1"}}), speeds;
    ASSERT_TRUE(JckPub::ReadSetFile(kSetFile, widths, speeds));
    // The sorting is by number, since as text 16 would come before 7.5. The row 16 12 keeps its
    // two widths in the order written, and its fourth value is ignored.
    EXPECT_EQ(Rows(widths), L"7.5,7.5,9;16,12,15;") << "the row before any heading is dropped";
    EXPECT_EQ(Rows(speeds), L"20,,10;30,,15;40,,20;");
    EXPECT_FALSE(suitetest::NativeExists(kLog)) << "no invalid rows, no log";

    const std::wstring out = L"T:\\Prj\\out.set";
    // One table with rows is enough for the file to be written. The speed table is empty here, yet
    // its heading and comment lines are written as well.
    BDataArray w = Table({{L"16", L"12", L"15"}, {L"7.5", L"7.5", L"9"}}), s;
    ASSERT_TRUE(JckPub::WriteSetFile(out.c_str(), w, s));
    EXPECT_EQ(Rows(w), L"7.5,7.5,9;16,12,15;") << "sorted in place";
    EXPECT_EQ(suitetest::ReadText(out), L"路宽表\r\n"
                                        L"//格式如下(用//注释)\r\n"
                                        L"//每行各个值只间用空格隔开，忽略空行，且忽略数据不完全的行\r\n"
                                        L"//路宽一\u3000\u3000路宽二\u3000\u3000缘石半径\r\n"
                                        L"7.5 7.5 9\r\n16 12 15\r\n"
                                        L"车速表\r\n"
                                        L"//格式如下(用//注释)\r\n"
                                        L"//每行各个值只间用空格隔开，忽略空行，且忽略数据不完全\r\n"
                                        L"//右转设计速度\u3000\u3000路缘石半径\r\n");
    // The ideographic spaces are written as GBK's A1 A1.
    EXPECT_NE(suitetest::ReadBytes(out).find("\xC2\xB7\xBF\xED\xD2\xBB\xA1\xA1\xA1\xA1"), std::string::npos);
    BDataArray w2, s2;
    ASSERT_TRUE(JckPub::ReadSetFile(out.c_str(), w2, s2));
    // Reading the file back gives the same rows, so the headings and explanatory lines the writer
    // adds do not turn into rows.
    EXPECT_EQ(Rows(w2), Rows(w));
    EXPECT_EQ(s2.GetSize(), 0);

    BDataArray none1, none2;
    EXPECT_FALSE(JckPub::WriteSetFile(L"T:\\Prj\\empty.set", none1, none2));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\empty.set"));
}

TEST_F(KerbRadiusTest, InvalidRowsAreLoggedNewestFirstAndTheValidOnesKept) {
    // Kept lines: 1 heading, 2 valid, 3 two values, 4 valid, 5 heading,
    // 6 valid, 7 a zero; blank and comment lines are not counted.
    suitetest::WriteText(kSetFile, L"路宽表\r\n"
                                   L"10 10 8\r\n"
                                   L"\r\n// note\r\n"
                                   L"12 16\r\n"
                                   L"; other note\r\n"
                                   L"14 14 10\r\n"
                                   L"车速表\r\n"
                                   L"30 15\r\n"
                                   L"40 +0\r\n");
    Script(L"OK");
    BDataArray widths, speeds;
    ASSERT_TRUE(JckPub::ReadSetFile(kSetFile, widths, speeds));
    EXPECT_EQ(Rows(widths), L"10,10,8;14,14,10;");
    EXPECT_EQ(Rows(speeds), L"30,,15;");
    // The logged number is not the line an editor shows: 12 16 is the fifth line of the file and
    // is logged as 3, and 40 +0 is the tenth and is logged as 7. The count runs on across both
    // tables.
    EXPECT_EQ(suitetest::ReadText(kLog), L"\n缘石半径设置文件错误信息\r\n"
                                         L"\n源文件名：T:\\Prj\\lysbj.set\r\n"
                                         L"\n本次转换共有 2 行数据无效！\r\n"
                                         L"以下为程序忽略的无效行：\r\n"
                                         L"\r\n"
                                         L"行号：7，原始数据：40 +0\r\n"
                                         L"行号：3，原始数据：12 16\r\n");
    EXPECT_TRUE(Shown(L"路缘石半径设置文件中有无效数据,错误日志文件为:T:\\Prj\\vrbghlog.txt"));
}

TEST_F(KerbRadiusTest, AnUnreadableOrEmptyFileLeavesTheTablesAsTheyWere) {
    BDataArray widths = Table({{L"1", L"2", L"3"}}), speeds = Table({{L"4", L"", L"5"}});
    EXPECT_FALSE(JckPub::ReadSetFile(L"T:\\Prj\\missing.set", widths, speeds));
    suitetest::WriteText(kSetFile, L"// only comments\r\n\r\n; and this\r\n");
    // A file with nothing but comments and blank lines is a failure just like a missing one, and
    // both calls leave the rows filled in above.
    EXPECT_FALSE(JckPub::ReadSetFile(kSetFile, widths, speeds));
    EXPECT_EQ(Rows(widths), L"1,2,3;");
    EXPECT_EQ(Rows(speeds), L"4,,5;");
}

TEST_F(KerbRadiusTest, TheProjectGetsTheTemplateOnceAndKeepsItsOwn) {
    suitetest::WriteText(L"T:\\Road\\User\\lysbj.set", L"路宽表\r\n12 16 15\r\n车速表\r\n30 15\r\n");
    BDataArray widths = Table({{L"1", L"2", L"3"}}), speeds;
    // The project has no settings file yet, so this call puts a copy of the template there, and
    // the template's rows replace the one in widths.
    JckPub::LoadProjectSetFile(widths, speeds);
    EXPECT_EQ(Rows(widths), L"12,16,15;");
    EXPECT_EQ(Rows(speeds), L"30,,15;");
    ASSERT_TRUE(suitetest::NativeExists(kSetFile));

    suitetest::WriteText(kSetFile, L"路宽表\r\n7 7 5\r\n");
    JckPub::LoadProjectSetFile(widths, speeds);
    EXPECT_EQ(Rows(widths), L"7,7,5;") << "the project's own file is not replaced";
    // The project's file has no speed heading, and the speeds come back empty: neither the 30 row
    // loaded before nor the template's is used to fill them.
    EXPECT_EQ(speeds.GetSize(), 0);
}

} // namespace
