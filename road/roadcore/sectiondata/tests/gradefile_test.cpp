// The design grade file: reading, writing, sorting and comparing grade lines.
#include "sectiontest.h"

#include "roadcore/sectiondata/profiledata.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"
#include "roadstore/sheetarray.h"

#include "base/codepage.h"
#include "testkit/drawing.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using sectiontest::SectionDataTest;

// Each test puts a file under T:\P, or lets Save write one, and checks the points in memory and
// often the content on disk as well. A line is usually given a dummy point before Read, so that a
// Read which appended to the old points or left them standing would show.
class GradeFileTest : public SectionDataTest {};

// The fields stand in the order of the CBgsData constructor and of the words on a grade line, so
// expected points can be written like the lines themselves.
struct Point {
    double stake, elevation, radius;
};

// The match is case-sensitive: "r.xlsx" counts as a workbook here, "r.XLSX" does not. Paths in the
// table of refused files that are meant as workbooks must therefore be in lower case.
bool IsWorkbookPath(const std::wstring& path) {
    return path.ends_with(L".xls") || path.ends_with(L".xlsx");
}

// The rows, one a line, as the grade sheet of a new workbook.
bool WriteGradeSheet(const std::wstring& path, const std::string& rows) {
    CStringArray lines;
    std::size_t start = 0;
    // A row is taken only up to a line feed, so text behind the last one is dropped: "1000
    // 100\n1200 101" would give a single row. End every row with a line feed. An empty line
    // becomes an empty row and keeps the row numbers in step.
    for (std::size_t end = rows.find('\n'); end != std::string::npos; start = end + 1, end = rows.find('\n', start))
        lines.Add(CString(platform::Utf8ToWide(rows.substr(start, end - start)).c_str()));
    return DL::WriteStringArrayToExcel(L"纵断面设计标高", path.c_str(), lines);
}

void Expect(const ZDM::CZdmSjgFile& line, const std::vector<Point>& want) {
    // The count is asserted first so that the loop cannot index past the points read. A failure
    // here leaves only this helper; the calling test goes on.
    ASSERT_EQ(line.gradePoints.GetSize(), static_cast<INT_PTR>(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        const ZDM::CBgsData& p = line.gradePoints[static_cast<INT_PTR>(i)];
        EXPECT_DOUBLE_EQ(p.stake, want[i].stake) << "point " << i;
        EXPECT_DOUBLE_EQ(p.elevation, want[i].elevation) << "point " << i;
        EXPECT_DOUBLE_EQ(p.radius, want[i].radius) << "point " << i;
    }
}

TEST_F(GradeFileTest, LinesReadWithBracketsSkippedFieldsAndDefaults) {
    // LF ends, a comment, brackets around a stake or an elevation, one field
    // (skipped), two fields (radius 0), a fourth field (ignored), a signed
    // and a pointed number.
    PutBytes(L"T:\\P\\r.bgs", "(K1100) 12.5 2000\n; note\n500\n1200\t13.25\n1300 (14) 0 extra\n1400 -.5 "
                              "+5.\r\n(1500) 1\n1500 2\n");
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    std::vector<ZDM::CBgzRefusal> refused;
    ASSERT_TRUE(line.Read(L"T:\\P\\r.bgs", nullptr, refused));
    EXPECT_TRUE(refused.empty());
    // Eight lines give six points: the note and the lone 500 drop out without being reported as
    // refused. "(K1100)" reads as 1100, "-.5" as -0.5 and "+5." as 5. The two points at 1500 both
    // stay, in file order, so a repeated stake is neither merged nor an error.
    Expect(line, {{1100, 12.5, 2000},
                  {1200, 13.25, 0},
                  {1300, 14, 0},
                  {1400, -0.5, 5},
                  {1500, 1, 0},
                  {1500, 2, 0}});
}

// A word of a grade line that is no number is not read by its leading
// digits ("1O2.5" is no 1, "12OO" no 12): the grade line without that point
// would be another design, so the file is refused whole, every such line
// named by its number in the file (comments and blank lines counted, a
// workbook's rows from the first), on the command line or to the caller.
TEST_F(GradeFileTest, AFileWithAWordThatIsNoNumberIsRefusedAndItsLinesNamed) {
    using sectiontest::Refused;
    const struct {
        const char* name;
        const wchar_t* path;
        const char* file; // text; for a workbook its rows, one a line
        // In each expected refusal the flag is true where the stake itself could be read, and the
        // number is that stake; otherwise they are false and 0. A line with two bad words, such as
        // "abc 1e3", gives one refusal naming both.
        std::vector<Refused> refused;
    } rows[] = {
        {"a letter for a zero in an elevation", L"T:\\P\\r.bgs", "; note\n\n1000 100 0\n1200 1O2.5 3000\n1400 101 0\n",
         {{L"文件第4行有错:  高程 1O2.5 表示有问题", true, 1200}}},
        {"letters for zeros in a radius", L"T:\\P\\left.ZBG", "1000 100\n1200 102.5 12OO\n1400 101\n",
         {{L"文件第2行有错:  半径 12OO 表示有问题", true, 1200}}},
        {"a stake that is no stake, words for numbers", L"T:\\P\\right.ybg",
         "1O00 100\n1200 nan 3000\n1300 101 1,5\nabc 1e3\n1400 101\n",
         {{L"文件第1行有错:  桩号 1O00 表示有问题", false, 0},
          {L"文件第2行有错:  高程 nan 表示有问题", true, 1200},
          {L"文件第3行有错:  半径 1,5 表示有问题", true, 1300},
          {L"文件第4行有错:  桩号 abc 表示有问题  高程 1e3 表示有问题", false, 0}}},
        {"a stake beyond the road, a kilometre and metres", L"T:\\P\\r.bgs", "1000 100\n100000000 101\n(K1+100) 102\n",
         {{L"文件第2行有错:  桩号 100000000 表示有问题", false, 0},
          {L"文件第3行有错:  桩号 K1+100 表示有问题", false, 0}}},
        // Changed: read as grade points at 1100 and 1200 by their exponents.
        {"stakes in exponent form", L"T:\\P\\r.bgs", "1000 100\n1.1e3 101\nK1.2E3 102\n1400 101\n",
         {{L"文件第2行有错:  桩号 1.1e3 表示有问题", false, 0},
          {L"文件第3行有错:  桩号 K1.2E3 表示有问题", false, 0}}},
        {"a workbook row", L"T:\\P\\r.xlsx", "1000 100 0\n1200 102.5x 0\n",
         {{L"文件第2行有错:  高程 102.5x 表示有问题", true, 1200}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (IsWorkbookPath(row.path)) {
            ASSERT_TRUE(WriteGradeSheet(row.path, row.file));
        } else {
            PutBytes(row.path, row.file);
        }
        // Taken once the file is in place and before the first Read, so the comparison at the end
        // of the loop covers both reads.
        const std::string before = Bytes(row.path);
        ZDM::CZdmSjgFile line;
        // A refusal must empty the list, of this old point as well as of the good lines around the
        // bad one, such as 1000 and 1400 in the first row.
        line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
        std::vector<ZDM::CBgzRefusal> refused;
        EXPECT_FALSE(line.Read(row.path, nullptr, refused));
        EXPECT_EQ(line.gradePoints.GetSize(), 0) << "no point of a refused file is read";
        ASSERT_NO_FATAL_FAILURE(sectiontest::ExpectRefused(refused, row.refused));
        // Builds the whole message from the expected refusals. substr(2) cuts the leading "文件",
        // and "设计标高文件" with the path takes its place, so every expected text must begin with those
        // two characters. The refusals are joined by line breaks, and the closing words come once,
        // after the last.
        std::wstring named;
        for (size_t i = 0; i < row.refused.size(); ++i)
            named += (i == 0 ? L"" : L"\n") + (L"设计标高文件" + std::wstring(row.path) + row.refused[i].text.substr(2));
        named += L"，该文件未读入。";
        EXPECT_EQ(std::wstring(ZDM::RefusedGradeFileText(row.path, refused)), named);

        // The comparison below wants exactly one message, so whatever was gathered earlier is
        // fetched here and dropped.
        suitetest::CommandLineText();
        ZDM::CZdmSjgFile told;
        // Given no list for the refusals, Read reports them itself, in the same text with a line
        // break in front.
        EXPECT_FALSE(told.Read(row.path, nullptr));
        EXPECT_EQ(told.gradePoints.GetSize(), 0);
        EXPECT_EQ(suitetest::CommandLineText(), L"\n" + named);
        EXPECT_EQ(Bytes(row.path), before) << "reading changes nothing";
    }
}

TEST_F(GradeFileTest, ExtensionsAnyCaseAndUtf8BehindAByteOrderMark) {
    struct Row {
        const wchar_t* path;
        bool reads;
    } rows[] = {
        {L"T:\\P\\UP.BGS", true},
        {L"T:\\P\\left.Zbg", true},
        {L"T:\\P\\right.ybg", true},
        {L"T:\\P\\r.txt", false},
    };
    for (const Row& row : rows) {
        // The literals are split because a hex escape takes in every hex digit that follows:
        // "\x88" joined to "7" would be one escape, too large for a byte. The wide literal with
        // \xFF08 below is split for the same reason.
        PutBytes(row.path, "\xEF\xBB\xBF"
                           "1000 5\n1010 6 \xEF\xBC\x88"
                           "7\n"); // a full-width bracket: no number
        ZDM::CZdmSjgFile line;
        line.gradePoints.Add(ZDM::CBgsData());
        std::vector<ZDM::CBgzRefusal> refused;
        // The expectation is inverted: a known extension is read and refused for its bad word,
        // giving false, while the .txt path gives true with no points and no refusal. A true
        // result alone does not mean that points were read.
        EXPECT_EQ(line.Read(row.path, nullptr, refused), !row.reads) << row.path;
        EXPECT_EQ(line.gradePoints.GetSize(), 0) << row.path;
        if (row.reads) {
            // The word named as it was written: the file decoded as UTF-8.
            ASSERT_EQ(refused.size(), 1u) << row.path;
            EXPECT_EQ(std::wstring(refused[0].Text()), L"文件第2行有错:  半径 \xFF08" L"7 表示有问题") << row.path;
            PutBytes(row.path, "\xEF\xBB\xBF"
                               "1000 5\n1010 6 7\n");
            // With the bad word mended, the first stake must come out as 1000, which shows that
            // the byte order mark does not stick to the first word.
            EXPECT_TRUE(line.Read(row.path, nullptr)) << row.path;
            Expect(line, {{1000, 5, 0}, {1010, 6, 7}});
        } else {
            EXPECT_TRUE(refused.empty()) << row.path;
        }
    }
}

TEST_F(GradeFileTest, MissingFileIsEmptyButAFolderFails) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    // A missing file counts as success and still clears the old points, so a caller cannot tell it
    // from an empty one by the result.
    EXPECT_TRUE(line.Read(L"T:\\P\\none.bgs", nullptr));
    EXPECT_EQ(line.gradePoints.GetSize(), 0);
    std::filesystem::create_directories(Native(L"T:\\P\\dir.bgs"));
    // The list is empty by now, so a point is put back to show that the failing read clears it
    // too.
    line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    EXPECT_FALSE(line.Read(L"T:\\P\\dir.bgs", nullptr)) << "a path naming a folder does not read";
    EXPECT_EQ(line.gradePoints.GetSize(), 0);
}

TEST_F(GradeFileTest, SavedNumbersHaveAtMostThreeDecimals) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1234.5678, 12.30049, 0));
    line.gradePoints.Add(ZDM::CBgsData(1300, -0.0004, 2500.5));
    line.gradePoints.Add(ZDM::CBgsData(1400, 7, 12000));
    ASSERT_TRUE(line.Save(L"T:\\P\\r.bgs", nullptr));
    // 1234.5678 rounds to 1234.568, and 12.30049 to 12.300, whose trailing zeros are dropped.
    // -0.0004 rounds to zero but keeps its sign, and 12000 is written out without an exponent.
    EXPECT_EQ(Text(L"T:\\P\\r.bgs"), L"1234.568 12.3 0\n1300 -0 2500.5\n1400 7 12000\n");
}

TEST_F(GradeFileTest, ChainRoundTripRoundsStakesToTheDimensionDecimals) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100); // chain "b" writes the continuous stake + 100
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(950.26, 10, 0));
    line.gradePoints.Add(ZDM::CBgsData(1050.1234, 11, 3000));
    ASSERT_TRUE(DL::SetDimPrec(1));
    ASSERT_TRUE(line.Save(L"T:\\P\\r.bgs", &chain));
    // 950.26 lies before the break at 1000 and becomes a950.3; 1050.1234 lies behind it, so 100 is
    // added and one decimal kept: b1150.1.
    EXPECT_EQ(Text(L"T:\\P\\r.bgs"), L"a950.3 10 0\nb1150.1 11 3000\n");
    ZDM::CZdmSjgFile back;
    ASSERT_TRUE(back.Read(L"T:\\P\\r.bgs", &chain));
    // Reading with the same chain takes the 100 off again, so the points hold continuous stakes.
    // The rounding stays: 950.3 comes back, not 950.26.
    Expect(back, {{950.3, 10, 0}, {1050.1, 11, 3000}});
}

TEST_F(GradeFileTest, WritesThatCannotHappenAreFailures) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1000, 10, 0));
    EXPECT_FALSE(line.Save(L"T:\\P\\r.txt", nullptr)) << "no form for the extension";
    EXPECT_FALSE(line.Save(L"T:\\P\\r.dmx", nullptr));
    EXPECT_FALSE(std::filesystem::exists(Native(L"T:\\P\\r.txt")));
    std::filesystem::create_directories(Native(L"T:\\P\\dir.bgs"));
    EXPECT_FALSE(line.Save(L"T:\\P\\dir.bgs", nullptr)) << "a folder is no file";
    EXPECT_TRUE(std::filesystem::is_directory(Native(L"T:\\P\\dir.bgs")));
    PutBytes(L"T:\\P\\old.bgs", "1 2 3\r\n");
    // The folder can still be listed and entered, but no file in it can be created, renamed or
    // removed. The old file keeps its own permissions.
    std::filesystem::permissions(Native(L"T:\\P"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = line.Save(L"T:\\P\\old.bgs", nullptr);
    // Restored before anything is checked, so that a failing check cannot leave the folder locked.
    std::filesystem::permissions(Native(L"T:\\P"), std::filesystem::perms::owner_all);
    // Save may still succeed, for instance under an account that permissions do not bind, so its
    // result is not asserted; the old content is checked only when it failed.
    if (!writable) {
        EXPECT_EQ(Bytes(L"T:\\P\\old.bgs"), "1 2 3\r\n") << "a failed write keeps the old file";
    }
}

TEST_F(GradeFileTest, WorkbookRoundTrip) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1000, 10.5, 0));
    line.gradePoints.Add(ZDM::CBgsData(1100.25, 11, 2000));
    // The upper-case extension also shows that the workbook form is chosen whatever the case.
    ASSERT_TRUE(line.Save(L"T:\\P\\r.XLSX", nullptr));
    ZDM::CZdmSjgFile back;
    ASSERT_TRUE(back.Read(L"T:\\P\\r.XLSX", nullptr));
    Expect(back, {{1000, 10.5, 0}, {1100.25, 11, 2000}});
}

TEST_F(GradeFileTest, SortIsStableAndIsEqualSortsTheCaller) {
    ZDM::CZdmSjgFile a;
    a.gradePoints.Add(ZDM::CBgsData(1200, 3, 0));
    a.gradePoints.Add(ZDM::CBgsData(1000, 1, 0));
    a.gradePoints.Add(ZDM::CBgsData(1200, 4, 0));
    ZDM::CZdmSjgFile b;
    b.gradePoints.Add(ZDM::CBgsData(1000, 1.000005, 0));
    b.gradePoints.Add(ZDM::CBgsData(1200, 3, 0));
    b.gradePoints.Add(ZDM::CBgsData(1200, 4, 0));
    // Sorting brings 1000 to the front of a and must leave elevation 3 before 4 at the shared
    // stake 1200, or the pairs would not match b. The elevations 1 and 1.000005 count as equal.
    EXPECT_TRUE(a.IsEqual(b));
    Expect(a, {{1000, 1, 0}, {1200, 3, 0}, {1200, 4, 0}});
    Expect(b, {{1000, 1.000005, 0}, {1200, 3, 0}, {1200, 4, 0}}); // the other is compared as a copy
    // A radius off by 0.0001 is already a difference, unlike the 0.000005 in elevation above.
    b.gradePoints[0].radius = 0.0001;
    EXPECT_FALSE(a.IsEqual(b));
    // The two points left in b match the last two of a, so it is the missing point that makes the
    // lines unequal.
    b.gradePoints.RemoveAt(0);
    EXPECT_FALSE(a.IsEqual(b));
}

} // namespace
