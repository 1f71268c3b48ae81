// The grade-pulling reference point file: text, workbook and the older
// binary form.
#include "sectiontest.h"

#include "roadcore/sectiondata/rfdfile.h"

#include "roadstore/brokenchain.h"

#include "base/codepage.h"
#include "mfc/archive.h"
#include "mfc/file.h"
#include "testing/oracle.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sectiontest::SectionDataTest;

// Checks the reference point file in both directions: ZdmSaveRfd writes text or a workbook and
// ZdmGetRfd reads them back, while files the writer would not produce are put down byte by byte.
// Reading replaces the points of the caller when the file is accepted and leaves them alone when
// it is refused, so many tests start from an array that already holds a point.
class RfdFileTest : public SectionDataTest {
protected:
    // The older binary form of the points, as its archive stores them.
    static std::string Archive(const std::vector<ZDM::CRfdData>& points, int count) {
        // The count is written as given and need not match the points, which lets a test claim
        // more records than follow, or a negative number.
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar << count << 0;
            // Each point is copied because the archive needs an object it may change, while the
            // list is constant.
            for (ZDM::CRfdData p : points)
                p.Serialize(ar);
            // The archive buffers its output. Closing it moves the last bytes into the memory
            // file, whose length is taken next.
            ar.Close();
        }
        const ULONGLONG size = file.GetLength();
        // Detach gives the buffer to the caller and leaves the file empty, so the size has to be
        // read before it. The memory comes from malloc, hence free and not delete.
        BYTE* bytes = file.Detach();
        std::string out(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
        free(bytes);
        return out;
    }
};

ZDM::CRfdDataArray Points(std::initializer_list<ZDM::CRfdData> points) {
    ZDM::CRfdDataArray out;
    for (const ZDM::CRfdData& p : points)
        out.Add(p);
    return out;
}

// Stakes and elevations are written with three decimals, so 1000.12345 comes back as 1000.123. The
// remark is the rest of the line and may hold blanks; an empty one leaves no trailing blank.
TEST_F(RfdFileTest, RoundTripKeepsRemarksWithBlanks) {
    const ZDM::CRfdDataArray points =
        Points({{1000.12345, 10.5, L"桥 台"}, {1100, 11, L""}, {1200, 12.25, L"涵洞"}});
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\r.rfd", points, nullptr));
    // Text shows line ends as a bare \n. The file itself has \r\n, as the byte comparison for the
    // empty array shows.
    EXPECT_EQ(Text(L"T:\\P\\r.rfd"),
              L"VORL80&LBL\n1000.123 10.500 桥 台\n1100.000 11.000\n1200.000 12.250 涵洞\n");
    // Starts with a point in the array: a size of 3 after reading proves that the points are
    // replaced, not appended to.
    ZDM::CRfdDataArray back = Points({{1, 2, L"x"}});
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\r.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 3);
    EXPECT_DOUBLE_EQ(back[0].stake, 1000.123);
    EXPECT_EQ(back[0].remark, L"桥 台");
    EXPECT_EQ(back[1].remark, L"");
    EXPECT_EQ(back[2].elevation, 12.25);
}

TEST_F(RfdFileTest, ChainStakesAndTheTagInAnyCase) {
    CBrokenChain chain;
    // At the stake 1000 the road's numbering jumps to 1100. Beyond it the continuous stake 1050.5
    // is written 100 higher with the letter of the second section, b1150.5, and reading with the
    // same chain takes the 100 off again.
    chain.AddOneBC(1000, 1100);
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\c.RFD", Points({{1050.5, 9, L"a"}}), &chain));
    EXPECT_EQ(Text(L"T:\\P\\c.RFD"), L"VORL80&LBL\nb1150.5 9.000 a\n");
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\c.RFD", back, &chain));
    EXPECT_DOUBLE_EQ(back[0].stake, 1050.5);

    PutBytes(L"T:\\P\\l.rfd", "vorl80&lbl\n1000 5 one\n7\n");
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\l.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 1) << "a line of one field is left out";
    EXPECT_EQ(back[0].remark, L"one");
}

// No word is read by its leading digits ("1O2.5" is no 1, "12OO" no 12). A
// reference point stands alone: a line whose stake or elevation is no
// number, or that has no elevation, is left out and named by its line in
// the file (comments and blank lines counted, a workbook's rows from the
// first); the other points are read and the file still reads. Without a
// chain a stake is the plain number the writer writes then; with one, a
// stake text of the road.
TEST_F(RfdFileTest, ALineWithAWordThatIsNoNumberIsLeftOutAndNamed) {
    using sectiontest::Refused;
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    const struct {
        const char* name;
        const wchar_t* path;
        bool withChain;
        const char* file;
        std::vector<ZDM::CRfdData> points;
        std::vector<Refused> refused;
    } rows[] = {
        {"a letter for a zero in an elevation", L"T:\\P\\r.rfd", false,
         "VORL80&LBL\n; note\n\n1000.000 1O2.5 桥台\n1100.000 11.000 涵洞\n",
         {{1100, 11, L"涵洞"}},
         {{L"文件第4行有错:  高程 1O2.5 表示有问题", true, 1000}}},
        {"letters for zeros in a stake", L"T:\\P\\r.rfd", false, "VORL80&LBL\n12OO 10\n1300 -1.5\n",
         {{1300, -1.5, L""}},
         {{L"文件第2行有错:  桩号 12OO 表示有问题", false, 0}}},
        {"a stake text where the plain stake is written", L"T:\\P\\r.rfd", false, "VORL80&LBL\nK0+100 10 起点\n",
         {},
         {{L"文件第2行有错:  桩号 K0+100 表示有问题", false, 0}}},
        {"a stake text for an elevation, on the road's chain", L"T:\\P\\r.rfd", true,
         "VORL80&LBL\nb1150.5 K0+100\nb1150.5 9 a\n",
         {{1050.5, 9, L"a"}},
         {{L"文件第2行有错:  高程 K0+100 表示有问题", true, 1050.5}}},
        // Changed: read as the stakes 1150 on either chain by their exponents.
        {"stakes in exponent form, on the road's chain", L"T:\\P\\r.rfd", true,
         "VORL80&LBL\n1.15e3 9\nb1.15e3 10\nbK1150 11\n",
         {{1050, 11, L""}},
         {{L"文件第2行有错:  桩号 1.15e3 表示有问题", false, 0},
          {L"文件第3行有错:  桩号 b1.15e3 表示有问题", false, 0}}},
        {"an empty elevation, numbers past a double, words for numbers", L"T:\\P\\r.rfd", false,
         "VORL80&LBL\n1000\n1100 1e400\n1200 nan\ninf 5\n1300 13\n",
         {{1300, 13, L""}},
         {{L"文件第2行有错:  缺少高程", true, 1000},
          {L"文件第3行有错:  高程 1e400 表示有问题", true, 1100},
          {L"文件第4行有错:  高程 nan 表示有问题", true, 1200},
          {L"文件第5行有错:  桩号 inf 表示有问题", false, 0}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::wstring path = row.path;
        // The rows are UTF-8 in the source, but the file is stored in the ANSI code page, so the
        // Chinese remarks have to be converted first.
        PutBytes(path, platform::WideToAnsi(platform::Utf8ToWide(row.file)));
        const std::string before = Bytes(path);
        // The row with the stake text K0+100 leaves no points and still succeeds. This old point
        // must be gone then, too.
        ZDM::CRfdDataArray points = Points({{1, 2, L"x"}});
        std::vector<ZDM::CBgzRefusal> refused;
        // With a list for the refusals the caller receives them. The form without it, called
        // below, prints them on the command line.
        ASSERT_TRUE(ZDM::ZdmGetRfd(row.path, points, row.withChain ? &chain : nullptr, refused));
        ASSERT_EQ(points.GetSize(), static_cast<INT_PTR>(row.points.size()));
        for (size_t i = 0; i < row.points.size(); ++i) {
            const ZDM::CRfdData& p = points[static_cast<INT_PTR>(i)];
            EXPECT_DOUBLE_EQ(p.stake, row.points[i].stake) << i;
            EXPECT_DOUBLE_EQ(p.elevation, row.points[i].elevation) << i;
            EXPECT_EQ(p.remark, row.points[i].remark) << i;
        }
        ASSERT_NO_FATAL_FAILURE(sectiontest::ExpectRefused(refused, row.refused));
        // The printed line puts its own prefix and the path first, so the two characters 文件 at the
        // head of the refusal are cut off: "文件第4行有错" becomes "参考点文件T:\P\r.rfd第4行有错". Several
        // refusals are joined by line breaks, with none at the end.
        std::wstring named;
        for (const Refused& r : row.refused)
            named += (named.empty() ? L"" : L"\n") + (L"参考点文件" + path + r.text.substr(2) + L"，该行未读入。");
        EXPECT_EQ(std::wstring(ZDM::RefusedRfdLinesText(row.path, refused)), named);

        // Empties the command line, so the comparison below can demand the exact text, including
        // the line break before the first message.
        suitetest::CommandLineText();
        ZDM::CRfdDataArray told;
        ASSERT_TRUE(ZDM::ZdmGetRfd(row.path, told, row.withChain ? &chain : nullptr));
        EXPECT_EQ(told.GetSize(), points.GetSize());
        EXPECT_EQ(suitetest::CommandLineText(), L"\n" + named);
        EXPECT_EQ(Bytes(path), before) << "reading changes nothing";
    }
}

// A workbook as the spreadsheet program keeps it after the user's edits
// (written by openpyxl): numbers in number cells, a cell left empty, a
// number typed with a letter O. A row with an empty stake or elevation
// cell, or an elevation that is no number, is left out and named by its
// row; a row whose stake cell is empty is not read as stake 0.
TEST_F(RfdFileTest, AWorkbookRowWithAnEmptyOrNoNumberCellIsLeftOutAndNamed) {
    using sectiontest::Refused;
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    const std::filesystem::path script = suitetest::Native(L"T:\\P") / "book.py";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before Python runs it. Cells given as None are never created, and rows
    // count from 1 with the tag in row 1.
    std::ofstream(script) << "import sys, openpyxl\n"
                             "wb = openpyxl.Workbook()\nws = wb.active\nws.title = '拉坡参考点'\n"
                             "rows = [('VORL80&LBL',), (None, 10, '无桩号'), (1100, None, '无高程'),\n"
                             "        (1150, '1O2.5', '桥台'), (1200.5, 12.25, '涵洞'), (1300, -1)]\n"
                             "for r, row in enumerate(rows, 1):\n"
                             "    for c, v in enumerate(row, 1):\n"
                             "        if v is not None: ws.cell(r, c, v)\n"
                             "wb.save(sys.argv[1])\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, script, "'" + suitetest::Native(L"T:\\P\\r.xlsx").string() + "'",
                                        out),
              0)
        << out;
    ZDM::CRfdDataArray points;
    std::vector<ZDM::CBgzRefusal> refused;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\r.xlsx", points, nullptr, refused));
    // Of the five data rows, 2 to 4 are refused; 5 and 6 remain and move up to the indexes 0 and
    // 1. Row 6 has no remark cell and is still a full point.
    ASSERT_EQ(points.GetSize(), 2);
    EXPECT_DOUBLE_EQ(points[0].stake, 1200.5);
    EXPECT_DOUBLE_EQ(points[0].elevation, 12.25);
    EXPECT_EQ(points[0].remark, L"涵洞");
    EXPECT_DOUBLE_EQ(points[1].stake, 1300);
    EXPECT_DOUBLE_EQ(points[1].elevation, -1);
    // An empty stake cell appears as _ in the message, while an empty elevation cell is reported
    // as missing. In the second case the stake, 1100, is still known.
    sectiontest::ExpectRefused(refused, {{L"文件第2行有错:  桩号 _ 表示有问题", false, 0},
                                         {L"文件第3行有错:  缺少高程", true, 1100},
                                         {L"文件第4行有错:  高程 1O2.5 表示有问题", true, 1150}});
}

// What the writer writes, with a chain or without, reads back as written,
// nothing left out; a point that is no finite number is not written.
TEST_F(RfdFileTest, WhatTheWriterWritesReadsBackWhole) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    // No value has more than three decimals, so rounding on writing loses nothing. The stakes lie
    // on both sides of the break at 1000, and zero and negative elevations are among them.
    const ZDM::CRfdDataArray points =
        Points({{0, -3.25, L"起 点"}, {999.5, 0, L""}, {1050.25, 1e6, L"涵洞"}, {123456.789, 12.345, L"x"}});
    for (const wchar_t* path : {L"T:\\P\\w.rfd", L"T:\\P\\w.xlsx"}) {
        // The cast gives both entries of the list the same pointer type; a bare nullptr beside
        // &chain would leave the loop's list without one.
        for (CBrokenChain* used : {static_cast<CBrokenChain*>(nullptr), &chain}) {
            SCOPED_TRACE(platform::WideToUtf8(path) + (used ? " on the chain" : " without a chain"));
            ASSERT_TRUE(ZDM::ZdmSaveRfd(path, points, used));
            ZDM::CRfdDataArray back;
            std::vector<ZDM::CBgzRefusal> refused;
            ASSERT_TRUE(ZDM::ZdmGetRfd(path, back, used, refused));
            EXPECT_TRUE(refused.empty());
            ASSERT_EQ(back.GetSize(), points.GetSize());
            for (INT_PTR i = 0; i < points.GetSize(); ++i) {
                EXPECT_DOUBLE_EQ(back[i].stake, points[i].stake) << i;
                EXPECT_DOUBLE_EQ(back[i].elevation, points[i].elevation) << i;
                EXPECT_EQ(back[i].remark, points[i].remark) << i;
            }
        }
    }
    // Known content for the refused saves: the file must keep these bytes after each of them.
    PutBytes(L"T:\\P\\w.rfd", "VORL80&LBL\r\n1.000 2.000 kept\r\n");
    for (const ZDM::CRfdData& bad : {ZDM::CRfdData(std::nan(""), 1, L""), ZDM::CRfdData(1, HUGE_VAL, L"")}) {
        // A good point comes before the bad one, so a writer that stopped halfway would already
        // have replaced the old content. The whole list has to be checked before the file is
        // touched.
        EXPECT_FALSE(ZDM::ZdmSaveRfd(L"T:\\P\\w.rfd", Points({{5, 5, L""}, bad}), nullptr));
        EXPECT_EQ(Bytes(L"T:\\P\\w.rfd"), "VORL80&LBL\r\n1.000 2.000 kept\r\n");
    }
}

TEST_F(RfdFileTest, EmptyArrayWritesTheTagLineOnly) {
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\e.rfd", ZDM::CRfdDataArray(), nullptr));
    // The tag line alone makes a valid file: reading it succeeds with no points and clears the
    // array. A file of no bytes is refused instead, as a test below shows.
    EXPECT_EQ(Bytes(L"T:\\P\\e.rfd"), "VORL80&LBL\r\n");
    ZDM::CRfdDataArray back = Points({{1, 2, L"x"}});
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\e.rfd", back, nullptr));
    EXPECT_EQ(back.GetSize(), 0);
}

TEST_F(RfdFileTest, WorkbookRoundTrip) {
    // The extension .xlsx in the path is all that asks for a workbook here; the calls are those
    // used for text.
    ASSERT_TRUE(ZDM::ZdmSaveRfd(L"T:\\P\\r.xlsx", Points({{1000, 10, L"桥台"}}), nullptr));
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\r.xlsx", back, nullptr));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].remark, L"桥台");
}

TEST_F(RfdFileTest, OlderBinaryForm) {
    // The older form carries the same extension as the text file and no tag line, so the reader
    // has to recognise it by its content.
    PutBytes(L"T:\\P\\b.rfd", Archive({{1000, 10, L"桥台"}, {1100, 11, L""}}, 2));
    ZDM::CRfdDataArray back;
    ASSERT_TRUE(ZDM::ZdmGetRfd(L"T:\\P\\b.rfd", back, nullptr));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].remark, L"桥台");
    EXPECT_EQ(back[1].stake, 1100);
}

TEST_F(RfdFileTest, RefusedFilesLeaveThePointsAlone) {
    // Two bytes are missing from the end, so the record that the count promises is incomplete.
    std::string cut = Archive({{1000, 10, L"桥台"}}, 1);
    cut.resize(cut.size() - 2);
    std::string longRemark = Archive({{1000, 10, L"x"}}, 1);
    // Two integers of 4 bytes and two doubles of 8 come first, which makes the offset 4 + 4 + 16 =
    // 24. The value 0x7f announces 127, far more than the few bytes that follow.
    longRemark[4 + 4 + 16] = '\x7f'; // the remark's length byte beyond the bytes left
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"empty", ""},
        {"a count the bytes cannot hold", Archive({{1000, 10, L"x"}}, 1000000)},
        {"a negative count", Archive({}, -1)},
        {"a record cut short", cut},
        {"a remark longer than the bytes left", longRemark},
    };
    for (const auto& row : rows) {
        PutBytes(L"T:\\P\\bad.rfd", row.bytes);
        // The point "kept" must survive each refusal, so the reader may not clear or fill the
        // caller's array before the file has proved whole.
        ZDM::CRfdDataArray points = Points({{1, 2, L"kept"}});
        EXPECT_FALSE(ZDM::ZdmGetRfd(L"T:\\P\\bad.rfd", points, nullptr)) << row.what;
        ASSERT_EQ(points.GetSize(), 1) << row.what;
        EXPECT_EQ(points[0].remark, L"kept") << row.what;
    }
    ZDM::CRfdDataArray points;
    // A file that does not exist is reported as false, like a damaged one.
    EXPECT_FALSE(ZDM::ZdmGetRfd(L"T:\\P\\none.rfd", points, nullptr));
}

TEST_F(RfdFileTest, SortIsStable) {
    // Two points share the stake 1200. Sorting by stake moves b to the front, and a must stay
    // ahead of c as it was entered.
    ZDM::CRfdDataArray points = Points({{1200, 1, L"a"}, {1000, 2, L"b"}, {1200, 3, L"c"}});
    ZDM::SortRfdArray(points);
    EXPECT_EQ(points[0].remark, L"b");
    EXPECT_EQ(points[1].remark, L"a");
    EXPECT_EQ(points[2].remark, L"c");
}

} // namespace
