// The design grade file: reading, writing, sorting and comparing grade lines.
#include "sectiontest.h"

#include "roadcore/sectiondata/profiledata.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"

#include <filesystem>

namespace {

using sectiontest::SectionDataTest;

class GradeFileTest : public SectionDataTest {};

struct Point {
    double stake, elevation, radius;
};

void Expect(const ZDM::CZdmSjgFile& line, const std::vector<Point>& want) {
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
    // (skipped), two fields (radius 0), a field that is no number (0), a
    // fourth field (ignored).
    PutBytes(L"T:\\P\\r.bgs", "(K1100) 12.5 2000\n; note\n500\n1200\t13.25\n1300 (14) 0 extra\n1400 abc "
                              "5\r\n(K1+100) 1\nK1+100 2\n");
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    ASSERT_TRUE(line.Read(L"T:\\P\\r.bgs", nullptr));
    Expect(line, {{1100, 12.5, 2000},
                  {1200, 13.25, 0},
                  {1300, 14, 0},
                  {1400, 0, 5},
                  {line.gradePoints[4].stake, 1, 0},
                  {line.gradePoints[4].stake, 2, 0}});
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
        PutBytes(row.path, "\xEF\xBB\xBF"
                           "1000 \xEF\xBC\x88"
                           "5\n1010 6\n"); // a full-width bracket: no number, 0
        ZDM::CZdmSjgFile line;
        line.gradePoints.Add(ZDM::CBgsData());
        EXPECT_TRUE(line.Read(row.path, nullptr)) << row.path;
        if (row.reads)
            Expect(line, {{1000, 0, 0}, {1010, 6, 0}});
        else
            EXPECT_EQ(line.gradePoints.GetSize(), 0) << row.path;
    }
}

TEST_F(GradeFileTest, MissingFileIsEmptyButAFolderFails) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1, 2, 3));
    EXPECT_TRUE(line.Read(L"T:\\P\\none.bgs", nullptr));
    EXPECT_EQ(line.gradePoints.GetSize(), 0);
    std::filesystem::create_directories(Native(L"T:\\P\\dir.bgs"));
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
    EXPECT_EQ(Text(L"T:\\P\\r.bgs"), L"a950.3 10 0\nb1150.1 11 3000\n");
    ZDM::CZdmSjgFile back;
    ASSERT_TRUE(back.Read(L"T:\\P\\r.bgs", &chain));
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
    std::filesystem::permissions(Native(L"T:\\P"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = line.Save(L"T:\\P\\old.bgs", nullptr);
    std::filesystem::permissions(Native(L"T:\\P"), std::filesystem::perms::owner_all);
    if (!writable) {
        EXPECT_EQ(Bytes(L"T:\\P\\old.bgs"), "1 2 3\r\n") << "a failed write keeps the old file";
    }
}

TEST_F(GradeFileTest, WorkbookRoundTrip) {
    ZDM::CZdmSjgFile line;
    line.gradePoints.Add(ZDM::CBgsData(1000, 10.5, 0));
    line.gradePoints.Add(ZDM::CBgsData(1100.25, 11, 2000));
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
    EXPECT_TRUE(a.IsEqual(b));
    Expect(a, {{1000, 1, 0}, {1200, 3, 0}, {1200, 4, 0}});
    Expect(b, {{1000, 1.000005, 0}, {1200, 3, 0}, {1200, 4, 0}}); // the other is compared as a copy
    b.gradePoints[0].radius = 0.0001;
    EXPECT_FALSE(a.IsEqual(b));
    b.gradePoints.RemoveAt(0);
    EXPECT_FALSE(a.IsEqual(b));
}

} // namespace
