/*
 * Writes superelevation, widening and map files as text and as workbook sheets, reads the first
 * two back, and compares values, line layout and messages. Good input must survive the round trip
 * with and without a broken chain. Bad input must be refused as a whole: the reader returns false,
 * and the header and curves passed in stay as they were, which the tests show by filling them with
 * markers first. Where a refusal should be reported, the test calls Script before the read and
 * then looks for the faulty line's number in the message.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/sheetarray.h"

#include "testkit/sandbox.h"
#include "testkit/textforms.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Values are given from the centre line outwards on both sides. The text file mirrors the left
// side, so {2, 1.5} on the left is written as "1.500 2.000 =", while the right side keeps its
// order.
CgJk::Superelevation SupRow(double stake, std::initializer_list<double> left,
                            std::initializer_list<double> right) {
    CgJk::Superelevation r;
    r.m_stake = stake;
    for (double v : left)
        r.m_leftSlopes.Add(v);
    for (double v : right)
        r.m_rightSlopes.Add(v);
    return r;
}

// Start and end are taken from the first and last row as given, without sorting, so the list needs
// at least one row. Rows given as 1150.25 then 1050 make a curve that starts at 1150.25 and ends
// at 1050.
CgJk::RoadSuper SupCurve(int jd, int axis, std::initializer_list<CgJk::Superelevation> rows) {
    CgJk::RoadSuper c;
    c.m_jdNo = jd;
    c.m_axisPos = axis;
    for (const CgJk::Superelevation& r : rows)
        c.m_rows.Add(r);
    c.m_startStake = c.m_rows[0].m_stake;
    c.m_endStake = c.m_rows[c.m_rows.GetSize() - 1].m_stake;
    return c;
}

CgJk::HdmWiden WidenRow(double stake, std::initializer_list<double> left,
                        std::initializer_list<double> right) {
    CgJk::HdmWiden r;
    r.m_stake = stake;
    for (double v : left)
        r.m_leftWidths.Add(v);
    for (double v : right)
        r.m_rightWidths.Add(v);
    return r;
}

// A final line end adds no empty last entry: "a\r\nb\r\n" gives two lines. Blank lines in the
// middle are kept as empty strings, so an index into the result matches the line's place in the
// file.
std::vector<std::wstring> Lines(const std::wstring& text) {
    std::vector<std::wstring> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(L"\r\n", at);
        // Without a further line end, `end` is npos and the length npos - at is still larger than
        // what remains, so substr takes the rest of the text.
        lines.push_back(text.substr(at, end - at));
        if (end == std::wstring::npos) break;
        at = end + 2;
    }
    return lines;
}

// The text files hold three decimals, so a value read back may differ by half of the last one,
// 0.0005. The sizes are compared first because the loop indexes both arrays; a size mismatch
// leaves only this helper, and the calling test goes on.
void ExpectSameValues(const CgJk::DoubleArray& a, const CgJk::DoubleArray& b) {
    ASSERT_EQ(a.GetSize(), b.GetSize());
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        EXPECT_NEAR(a[i], b[i], 0.0005);
}

// Adds one break to the store fixture, at 1000, where the written stakes jump to 1100. Stations
// before 1000 are written with "a" and unchanged, those from 1000 on with "b" and 100 more, so
// 1050 is written as b1150.
class CgJkFileTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        chain.AddOneBC(1000, 1100);
    }
    // Reads a .cg made of the lines; the curves and header keep a marker
    // when the read fails.
    bool ReadSup(const std::wstring& text, CgJk::RoadSuperArray& curves, CString& header) {
        // The file is written anew on each call, so one test can read several texts in turn. The
        // marker, curve 99 with one row, is put in place after the old curves are removed; a
        // successful read must replace it and a failed one must leave it.
        suitetest::WriteText(L"T:\\r.cg", text);
        curves.RemoveAll();
        curves.Add(SupCurve(99, 0, {SupRow(7, {}, {})}));
        header = L"kept";
        return CgJk::ReadSupFile(L"T:\\r.cg", header, curves, nullptr);
    }
    CBrokenChain chain;
};

// The curves are added with start stakes 500, 120.5 and 300 and must come out as JD1, JD2, JD3.
// The row of JD2 has no left slopes and still gets its "=", without which the value 4 could not be
// told to belong to the right side.
TEST_F(CgJkFileTest, SuperelevationRowsInColumnsAndCurvesByStartStake) {
    CgJk::RoadSuperArray curves;
    curves.Add(SupCurve(3, 1, {SupRow(500, {2}, {-2})}));
    curves.Add(SupCurve(1, 0, {SupRow(120.5, {2, 1.5}, {-2, -1.5})}));
    curves.Add(SupCurve(2, 2, {SupRow(300, {}, {4})}));
    ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\r.cg", L"R1", curves, nullptr));
    EXPECT_EQ(curves[0].m_jdNo, 3); // the caller's order stays
    const std::vector<std::wstring> lines = Lines(suitetest::ReadText(L"T:\\r.cg"));
    const std::vector<std::wstring> expected = {
        L"VORL40&R1",
        L"JD1 0",
        L"120.500      1.500    2.000    =  -2.000   -1.500",
        L"JD2 2",
        L"300.000      =  4.000",
        L"JD3 1",
        L"500.000      2.000    =  -2.000",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(CgJkFileTest, SuperelevationAndWideningReadBackThroughTheChains) {
    CgJk::RoadSuperArray curves;
    // The rows are given in falling order on purpose, 1150.25 before 1050, so that the sort on
    // reading shows.
    curves.Add(SupCurve(7, 2, {SupRow(1150.25, {3, 2, 1}, {-1}), SupRow(1050, {2}, {-2, -2.5})}));
    curves.Add(SupCurve(4, 1, {SupRow(120.5, {2, 1.5}, {-2, -1.5})}));
    curves[0].m_rows[0].m_drawing = {2, -2, 0.1, 0.25, -0.125};
    ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\r.cg", L"R1", curves, &chain));
    // Station 1150.25 lies past the break at 1000, so its written form is 100 higher and carries
    // the second chain's letter.
    EXPECT_NE(suitetest::ReadText(L"T:\\r.cg").find(L"b1250.25"), std::wstring::npos);
    CString header;
    CgJk::RoadSuperArray back;
    ASSERT_TRUE(CgJk::ReadSupFile(L"T:\\r.cg", header, back, &chain));
    EXPECT_EQ(header, CString(L"R1"));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].m_jdNo, 4);
    EXPECT_EQ(back[0].m_axisPos, 1);
    EXPECT_EQ(back[1].m_jdNo, 7);
    EXPECT_EQ(back[1].m_axisPos, 2);
    // Rows come back sorted, the curve's range from its first and last row.
    EXPECT_NEAR(back[1].m_startStake, 1050, 1e-9);
    EXPECT_NEAR(back[1].m_endStake, 1150.25, 1e-9);
    // Sorting swapped the two rows of this curve, so row 1 read back is compared with row 0 as
    // built, and row 0 below with row 1. The curves changed places too: back[1] is curves[0].
    ExpectSameValues(back[1].m_rows[1].m_leftSlopes, curves[0].m_rows[0].m_leftSlopes);
    ExpectSameValues(back[1].m_rows[0].m_rightSlopes, curves[0].m_rows[1].m_rightSlopes);
    ExpectSameValues(back[0].m_rows[0].m_leftSlopes, curves[1].m_rows[0].m_leftSlopes);

    ASSERT_TRUE(CgJk::WriteSupMapFile(L"T:\\r.CGT", L"R1", curves, nullptr));
    const std::vector<std::wstring> map = Lines(suitetest::ReadText(L"T:\\r.CGT"));
    ASSERT_EQ(map.size(), 4u);
    // After the stake come the five drawing values set above, not the slopes. No chain was passed
    // to this writer, so the stake is the plain station without a letter.
    EXPECT_EQ(map[2], L"1150.250     2.000    -2.000   0.100    0.250    -0.125");

    CgJk::RoadWidenArray widen;
    CgJk::RoadWiden w;
    // The table's name is left empty: the writer makes "JD3" from the curve number, and the reader
    // fills the name from the file. After it come stake, radius, widening, circle length and the
    // two transition lengths, seven fields in all.
    w.m_jdNo = 3;
    w.m_table = {L"", 1234.5, 300, 0.6, 85.2, 40, 40};
    w.m_rows.Add(WidenRow(1210, {3.5, 0.5}, {3.75}));
    w.m_rows.Add(WidenRow(1190, {3.5}, {3.5}));
    w.m_startStake = 1190;
    widen.Add(w);
    ASSERT_TRUE(CgJk::WriteWidenFile(L"T:\\r.JK", L"R1", widen, nullptr));
    EXPECT_EQ(Lines(suitetest::ReadText(L"T:\\r.JK"))[1], L"JD3 1234.500 300.000 0.600 85.200 40.000 40.000");
    CgJk::RoadWidenArray wback;
    ASSERT_TRUE(CgJk::ReadWidenFile(L"T:\\r.JK", header, wback, nullptr));
    ASSERT_EQ(wback.GetSize(), 1);
    EXPECT_EQ(wback[0].m_table.m_jdName, CString(L"JD3"));
    EXPECT_EQ(wback[0].m_jdNo, 3);
    EXPECT_EQ(wback[0].m_table.m_circleLength, 85.2);
    // Both ends of the range come from the sorted rows, 1190 and 1210, although the rows were
    // added as 1210, 1190 and the end stake was not set above.
    EXPECT_EQ(wback[0].m_startStake, 1190);
    EXPECT_EQ(wback[0].m_endStake, 1210);
    ExpectSameValues(wback[0].m_rows[1].m_leftWidths, w.m_rows[0].m_leftWidths);
    ExpectSameValues(wback[0].m_rows[1].m_rightWidths, w.m_rows[0].m_rightWidths);
}

TEST_F(CgJkFileTest, HeaderJdLinesAndSkippedLines) {
    CgJk::RoadSuperArray curves;
    CString header;
    // Both comment signs and blank lines are passed over, and a lower case "jd5" opens a curve
    // just as "JD5" does. The row at 10 comes before any JD line and so makes a curve of its own.
    ASSERT_TRUE(ReadSup(L"VORL40&K1\r\n// note\r\n\r\n10 1 = 2\r\n;x\r\njd5 2\r\n20 1 = -1\r\n"
                        L"30 JD 4\r\n",
                        curves, header));
    EXPECT_EQ(header, CString(L"K1"));
    ASSERT_EQ(curves.GetSize(), 2);
    EXPECT_EQ(curves[0].m_jdNo, 0); // rows before the first JD line
    EXPECT_EQ(curves[0].m_axisPos, 0);
    EXPECT_EQ(curves[1].m_jdNo, 5);
    EXPECT_EQ(curves[1].m_axisPos, 2);
    ASSERT_EQ(curves[1].m_rows.GetSize(), 2);
    EXPECT_EQ(curves[1].m_rows[1].m_rightSlopes[0], 4); // "JD" in a row starts the right side
    // The length is passed because a string built from the pointer alone would stop at the NUL.
    // The 23 characters are 11 up to and including the "x", 2 for the line end, 8 for the row and
    // 2 for its line end.
    ASSERT_TRUE(ReadSup(std::wstring(L"VORL40&K1\0x\r\n10 1 = 1\r\n", 23), curves, header));
    EXPECT_EQ(header, CString(L"K1")); // a header ends at a NUL

    // A message names the line in the file, comments and blank lines counted.
    Script(L"ok");
    EXPECT_FALSE(ReadSup(L"VORL40&K1\r\n// note\r\n\r\nJD1 0\r\n100.000 2.000 x = 1.500\r\n", curves, header));
    EXPECT_NE(storetest::LastMessage().find(L"超高文件T:\\r.cg第5行有错:  横坡 x 表示有问题，该文件未读入。"),
              std::wstring::npos)
        << storetest::LastMessage();
}

TEST_F(CgJkFileTest, DamagedSuperelevationFilesChangeNothing) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring message;
    } cases[] = {
        {"no lines", L"; only a comment\r\n", L"超高文件无内容!"},
        {"header after a NUL", std::wstring(L"VORL40&\0K1\r\n10 1 = 1\r\n", 22), L"超高文件无版本信息!"},
        {"tag of seven characters", L"VORL40&\r\n10 1 = 1\r\n", L"超高文件无版本信息!"},
        {"axis 3", L"VORL40&K1\r\nJD5 3\r\n10 1 = 1\r\n", L"无弯道高程线位置信息!"},
        {"no axis", L"VORL40&K1\r\nJD5\r\n", L"无弯道高程线位置信息!"},
        {"bad field", L"VORL40&K1\r\n100.000 2.000 x 1.500\r\n", L"第2行有错:  横坡 x 表示有问题"},
        {"too large a number", L"VORL40&K1\r\nJD1 0\r\n10 1 = 1\r\n" + std::wstring(400, L'9') + L" 1\r\n",
         L"第4行有错:  桩号 999"},
    };
    for (const Case& c : cases) {
        CgJk::RoadSuperArray curves;
        CString header;
        Script(L"ok");
        EXPECT_FALSE(ReadSup(c.text, curves, header)) << c.name;
        EXPECT_NE(storetest::LastMessage().find(c.message), std::wstring::npos) << c.name;
        // The size is asserted before the marker is indexed, so a reader that emptied the array
        // ends the test here instead of reading past its end.
        ASSERT_EQ(curves.GetSize(), 1) << c.name;
        EXPECT_EQ(curves[0].m_jdNo, 99) << c.name;
        EXPECT_EQ(header, CString(L"kept")) << c.name;
    }
    // A missing file: false, nothing changed.
    CgJk::RoadSuperArray curves;
    curves.Add(SupCurve(99, 0, {SupRow(7, {}, {})}));
    CString header = L"kept";
    EXPECT_FALSE(CgJk::ReadSupFile(L"T:\\none.cg", header, curves, nullptr));
    EXPECT_EQ(curves.GetSize(), 1);
}

TEST_F(CgJkFileTest, AWideningFileShortOfItsCurveLineOrEmptyChangesNothing) {
    CString header = L"kept";
    CgJk::RoadWidenArray curves;
    // A curve without rows serves as the marker. If a read took over any curve of these files, the
    // size or the row count checked below would change.
    curves.Add(CgJk::RoadWiden());
    // A JD line short of its seven fields, or one where the tag line should
    // be, fails the read, named by its line in the file (faults14/jk-short-curve-line.jk: it was named "第1行"
    // for the file's second line, "第4行" for its seventh after a blank and
    // a comment).
    const struct {
        // The second text has a whole curve and three good rows before the short line, and none of
        // them may reach the caller. The counts in the messages include the JD name: "JD2 500 300
        // 0.5" has 4 of the 7 fields.
        const wchar_t* text;
        const wchar_t* named;
    } shortLines[] = {
        {L"VORL40&K1\r\nJD2 500 300 0.5\r\n100 3.5 = 3.5\r\n", L"加宽文件T:\\r.jk第2行有错:  交点数据不全(有4个,交点行每行应有7个)，该文件未读入。"},
        {L"VORL40&K1\r\nJD1 400 300 0.5 60 30 30\r\n400 3.5 = 3.5\r\n\r\n// next\r\n410 3.5 = 3.5\r\nJD2 500 300 0.5\r\n",
         L"加宽文件T:\\r.jk第7行有错:  交点数据不全(有4个,交点行每行应有7个)，该文件未读入。"},
        // No tag line: the first curve line was taken for it, that curve lost.
        {L"// curves\r\nJD1 400 300 0.5 60 30 30\r\n400 3.5 = 3.5\r\nJD2 500 300 0.5 60 30 30\r\n500 3.5 = 3.5\r\n",
         L"加宽文件T:\\r.jk第2行有错:  无版本行(首行应以VORL40&开头)，该文件未读入。"},
    };
    for (const auto& c : shortLines) {
        suitetest::WriteText(L"T:\\r.jk", c.text);
        Script(L"ok");
        EXPECT_FALSE(CgJk::ReadWidenFile(L"T:\\r.jk", header, curves, nullptr));
        EXPECT_NE(storetest::LastMessage().find(c.named), std::wstring::npos) << storetest::LastMessage();
        EXPECT_EQ(curves.GetSize(), 1);
        EXPECT_EQ(curves[0].m_rows.GetSize(), 0);
        EXPECT_EQ(header, L"kept");
    }
    // A file of no bytes and one with only the bare tag are both refused. Only the result and the
    // untouched marker are checked here, not the wording of the message.
    for (const wchar_t* text : {L"", L"VORL40&\r\n"}) {
        suitetest::WriteText(L"T:\\r.jk", text);
        Script(L"ok");
        EXPECT_FALSE(CgJk::ReadWidenFile(L"T:\\r.jk", header, curves, nullptr));
        EXPECT_EQ(curves.GetSize(), 1);
    }
}

// The main job's road, the left carriageway widened to 8 m on its first
// curve (faults14/jk-row-width-abc.jk and cg-slope-abc.cg as good files).
std::wstring MainJobWidening(const wchar_t* width122, const wchar_t* radius = L"100.000") {
    return std::wstring(L"VORL40&road\r\nJD1 146.680 ") + radius +
           L" 1.000 20.000 20.000 20.000\r\n"
           L"82.877 3.000 7.000 = 7.000 3.000\r\n"
           L"122.877 3.000 " + width122 + L" = 7.000 3.000\r\n"
           L"170.483 3.000 8.000 = 7.000 3.000\r\n"
           L"210.483 3.000 7.000 = 7.000 3.000\r\n";
}
std::wstring MainJobSuper(const wchar_t* slope122) {
    return std::wstring(L"VORL40&road\r\nJD1 0\r\n"
                        L"82.877          1.500   -1.500 =    -1.500    1.500\r\n"
                        L"104.695         1.500   -1.500 =     1.500    1.500\r\n"
                        L"122.877         1.500   ") + slope122 + L" =     4.000    1.500\r\n"
                        L"170.483         1.500   -4.000 =     4.000    1.500\r\n"
                        L"188.665         1.500   -1.500 =     1.500    1.500\r\n"
                        L"210.483         1.500   -1.500 =    -1.500    1.500\r\n";
}

// A row word of either file that is no plain number (a width or slope
// `abc` or `1e2`, a stake that does not read, a width not above zero) is no
// value of the road: the file is refused, every such line named by file and
// line, with or without the chains. A width `abc` was passed over with the
// chains (the widening of the curve gone: 7.0 at K0+146.68 for 8) and a
// slope `abc` taken for the "=" (the sidewalk's slope read as the
// carriageway's). Good files of every line end read whole.
TEST_F(CgJkFileTest, ARowWordThatIsNoNumberRefusesTheFileNamedByItsLine) {
    // `widening` picks both the path and the reader, and `chained` decides whether the chain is
    // passed. `named` has one text for each faulty line. In the case with two, the second begins
    // with a line break, as one message lists all faulty lines. The width 0.000 in that case is
    // not named: zero is allowed, -1 is not.
    const struct {
        const char* name;
        bool widening;
        std::wstring text;
        bool chained;
        std::vector<std::wstring> named; // empty: read
    } cases[] = {
        {"faults14/jk-row-width-abc.jk, through the chains", true, MainJobWidening(L"abc"), true,
         {L"加宽文件T:\\r.jk第4行有错:  宽度 abc 表示有问题"}},
        {"a width abc without chains", true, MainJobWidening(L"abc"), false, {L"第4行有错:  宽度 abc 表示有问题"}},
        {"a width in exponent form", true, MainJobWidening(L"1e2"), true, {L"第4行有错:  宽度 1e2 表示有问题"}},
        {"a width below zero and one in exponent form, two lines", true,
         L"VORL40&K1\r\nJD2 500 300 0.5 60 30 30\r\n100.000 3.500 0.000 = 3.500 2e0\r\n// x\r\n110 3.5 = -1 4\r\n",
         false, {L"第3行有错:  宽度 2e0 表示有问题", L"\n加宽文件T:\\r.jk第5行有错:  宽度 -1 表示有问题"}},
        {"a row's stake abc through the chains", true,
         L"VORL40&K1\r\nJD2 b1150 300 0.5 60 30 30\r\nabc 3.5 = 3.5\r\n", true, {L"第3行有错:  桩号 abc 表示有问题"}},
        {"a row's stake in exponent form", true, L"VORL40&K1\r\nJD2 500 300 0.5 60 30 30\r\n1e2 3.5 = 3.5\r\n",
         false, {L"第3行有错:  桩号 1e2 表示有问题"}},
        {"faults14/cg-slope-abc.cg, through the chains", false, MainJobSuper(L"abc"), true,
         {L"超高文件T:\\r.cg第5行有错:  横坡 abc 表示有问题"}},
        {"a slope abc without chains", false, MainJobSuper(L"abc"), false, {L"第5行有错:  横坡 abc 表示有问题"}},
        {"a slope in exponent form", false, MainJobSuper(L"1e2"), true, {L"第5行有错:  横坡 1e2 表示有问题"}},
        {"a superelevation stake abc through the chains", false, L"VORL40&K1\r\nJD1 0\r\nabc 2 = 2\r\n", true,
         {L"第3行有错:  桩号 abc 表示有问题"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wchar_t* path = c.widening ? L"T:\\r.jk" : L"T:\\r.cg";
        suitetest::WriteText(path, c.text);
        CString header = L"kept";
        CgJk::RoadWidenArray widen;
        // Both arrays get a marker although only one reader runs, so the checks after the call can
        // be the same for both kinds of file.
        widen.Add(CgJk::RoadWiden());
        CgJk::RoadSuperArray sup;
        sup.Add(CgJk::RoadSuper());
        Script(L"ok");
        const CBrokenChain* chains = c.chained ? &chain : nullptr;
        EXPECT_FALSE(c.widening ? CgJk::ReadWidenFile(path, header, widen, chains)
                                : CgJk::ReadSupFile(path, header, sup, chains));
        storetest::ExpectFileRefusedNaming(c.named);
        EXPECT_EQ(header, L"kept");
        EXPECT_EQ(widen.GetSize(), 1);
        EXPECT_EQ(widen[0].m_rows.GetSize(), 0);
        EXPECT_EQ(sup.GetSize(), 1);
        EXPECT_EQ(sup[0].m_rows.GetSize(), 0);
    }

    // The sheet form names a row by its row on the sheet, the blank rows the
    // sheet reader passes over counted.
    for (const bool widening : {true, false}) {
        // The tag is row 1, the blank row 2, the curve row 3 and the bad row 4. A count of filled
        // rows only would name row 3.
        SCOPED_TRACE(widening ? "the widening sheet after a blank row" : "the superelevation sheet after a blank row");
        CStringArray rows;
        for (const wchar_t* row : {L"VORL40&K1", L"", widening ? L"JD2 500 300 0.5 60 30 30" : L"JD1 0",
                                   widening ? L"100 abc = 3.5" : L"100 abc = 2"})
            rows.Add(row);
        ASSERT_TRUE(DL::WriteStringArrayToExcel(widening ? L"加宽" : L"超高", L"T:\\r.xlsx", rows));
        CString header = L"kept";
        CgJk::RoadWidenArray widen;
        CgJk::RoadSuperArray sup;
        Script(L"ok");
        EXPECT_FALSE(widening ? CgJk::ReadWidenFile(L"T:\\r.xlsx", header, widen, nullptr)
                              : CgJk::ReadSupFile(L"T:\\r.xlsx", header, sup, nullptr));
        storetest::ExpectFileRefusedNaming({widening ? L"第4行有错:  宽度 abc 表示有问题" : L"第4行有错:  横坡 abc 表示有问题"});
        EXPECT_EQ(header, L"kept");
    }

    // The same two files are rewritten with other line ends, with tabs, and without the last line
    // end. The values checked below must not depend on any of these.
    const struct {
        const char* name;
        std::wstring end;
        bool tabs, lastEnd;
    } forms[] = {
        {"CR LF", L"\r\n", false, true}, {"LF", L"\n", false, true},    {"a lone CR", L"\r", false, true},
        {"tabs", L"\r\n", true, true},   {"no final line end", L"\n", false, false},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        // The casts give both list entries one type; nullptr and &chain alone would not let the
        // loop deduce it. All stakes of these files lie below the break at 1000, where written and
        // continuous values agree, so one set of expected numbers serves both passes.
        for (const CBrokenChain* chains : {static_cast<const CBrokenChain*>(nullptr), static_cast<const CBrokenChain*>(&chain)}) {
            suitetest::WriteText(L"T:\\r.jk", suitetest::InTextForm(MainJobWidening(L"8.000"), f.end, f.tabs, f.lastEnd));
            suitetest::WriteText(L"T:\\r.cg", suitetest::InTextForm(MainJobSuper(L"-4.000"), f.end, f.tabs, f.lastEnd));
            // Counted inside the loop and compared at its end, so a message shown for a good file
            // fails the pass that caused it.
            const std::size_t before = storetest::MessageCount();
            CString header;
            CgJk::RoadWidenArray widen;
            ASSERT_TRUE(CgJk::ReadWidenFile(L"T:\\r.jk", header, widen, chains));
            EXPECT_EQ(header, L"road");
            ASSERT_EQ(widen.GetSize(), 1);
            const CgJk::WideAreaTable& t = widen[0].m_table;
            EXPECT_EQ(t.m_jdName, L"JD1");
            EXPECT_EQ(t.m_jdStake, 146.68);
            EXPECT_EQ(t.m_radius, 100);
            EXPECT_EQ(t.m_widenWidth, 1);
            EXPECT_EQ(t.m_widenLength2, 20);
            // The values are compared exactly, so the reader must give the same double for
            // "82.877" as the compiler does for the literal. The 8 m width stands in the two
            // middle rows only.
            const double stakes[] = {82.877, 122.877, 170.483, 210.483};
            const double inner[] = {7, 8, 8, 7};
            ASSERT_EQ(widen[0].m_rows.GetSize(), 4);
            for (int r = 0; r < 4; ++r) {
                const CgJk::HdmWiden& row = widen[0].m_rows[r];
                EXPECT_EQ(row.m_stake, stakes[r]);
                ASSERT_EQ(row.m_leftWidths.GetSize(), 2);
                EXPECT_EQ(row.m_leftWidths[0], inner[r]); // from the centre line out
                EXPECT_EQ(row.m_leftWidths[1], 3);
                ASSERT_EQ(row.m_rightWidths.GetSize(), 2);
                EXPECT_EQ(row.m_rightWidths[0], 7);
                EXPECT_EQ(row.m_rightWidths[1], 3);
            }
            CgJk::RoadSuperArray sup;
            ASSERT_TRUE(CgJk::ReadSupFile(L"T:\\r.cg", header, sup, chains));
            ASSERT_EQ(sup.GetSize(), 1);
            ASSERT_EQ(sup[0].m_rows.GetSize(), 6);
            // The third row is the one the parameter of MainJobSuper goes into, here -4.000.
            const CgJk::Superelevation& row = sup[0].m_rows[2];
            EXPECT_EQ(row.m_stake, 122.877);
            ASSERT_EQ(row.m_leftSlopes.GetSize(), 2);
            EXPECT_EQ(row.m_leftSlopes[0], -4); // the carriageway's, then the sidewalk's
            EXPECT_EQ(row.m_leftSlopes[1], 1.5);
            ASSERT_EQ(row.m_rightSlopes.GetSize(), 2);
            EXPECT_EQ(row.m_rightSlopes[0], 4);
            EXPECT_EQ(row.m_rightSlopes[1], 1.5);
            EXPECT_EQ(storetest::MessageCount(), before);
        }
    }
}

// A curve's table row (its JD line) by the row rule: a word that is no plain
// number refuses the file, named by file and line, where it read as 0.
TEST_F(CgJkFileTest, ATableRowWordThatIsNoNumberRefusesTheWideningFile) {
    // Each line is put fourth in the file, after the tag, a comment and a blank line. With two bad
    // words the faults follow each other in one message about that line. The last good line shows
    // that a lower case "jd" is taken and that an eighth word is passed over.
    const struct {
        const char* name;
        const wchar_t* jdLine;
        bool chained;
        const wchar_t* fault; // empty: read
    } cases[] = {
        {"a radius abc", L"JD2 500 abc 0.5 60 30 30", false, L"  半径 abc 表示有问题"},
        {"a widening in exponent form", L"JD2 500 300 1e2 60 30 30", false, L"  加宽值 1e2 表示有问题"},
        {"a stake in exponent form", L"JD2 5.001e5 300 0.5 60 30 30", false, L"  交点桩号 5.001e5 表示有问题"},
        {"a stake of no chain", L"JD2 abc 300 0.5 60 30 30", true, L"  交点桩号 abc 表示有问题"},
        {"two words", L"JD2 500 300 0.5 abc 30 -", false, L"  圆曲线长 abc 表示有问题  加宽缓和段长2 - 表示有问题"},
        {"good, through the chain", L"JD2 b1150 300 0.5 60 30 30 ", true, L""},
        {"good", L"jd2 500 300 0.5 60 30 30 more", false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteText(L"T:\\r.jk", std::wstring(L"VORL40&K1\r\n// note\r\n\r\n") + c.jdLine +
                                                L"\r\n100 3.5 = 3.5\r\n");
        CString header = L"kept";
        CgJk::RoadWidenArray curves;
        curves.Add(CgJk::RoadWiden());
        const std::size_t before = storetest::MessageCount();
        // Script is called only for lines that should be refused; a good line must be read without
        // any message.
        if (*c.fault != 0) Script(L"ok");
        const bool read = CgJk::ReadWidenFile(L"T:\\r.jk", header, curves, c.chained ? &chain : nullptr);
        if (*c.fault != 0) {
            EXPECT_FALSE(read);
            // Exactly one message is allowed, also for the line with two bad words, so the faults
            // of a line may not be reported one by one.
            EXPECT_EQ(storetest::MessageCount(), before + 1);
            EXPECT_NE(storetest::LastMessage().find(L"加宽文件T:\\r.jk第4行有错:" + std::wstring(c.fault) +
                                                    L"，该文件未读入。"),
                      std::wstring::npos)
                << storetest::LastMessage();
            EXPECT_EQ(header, L"kept");
            EXPECT_EQ(curves.GetSize(), 1);
            // A refused line ends here: the marker curve left in the array has no table values to
            // compare.
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(storetest::MessageCount(), before);
        ASSERT_EQ(curves.GetSize(), 1);
        const CgJk::WideAreaTable& t = curves[0].m_table;
        // Through the chain, b1150 stands for station 1050, 100 less than written, as the break at
        // 1000 jumps to 1100. Without a chain the stake is taken as it stands.
        EXPECT_EQ(t.m_jdStake, c.chained ? 1050 : 500);
        EXPECT_EQ(t.m_radius, 300);
        EXPECT_EQ(t.m_widenWidth, 0.5);
        EXPECT_EQ(t.m_circleLength, 60);
        EXPECT_EQ(t.m_widenLength1, 30);
        EXPECT_EQ(t.m_widenLength2, 30);
    }
}

// The endings that merely begin like a known one, ".jkx" and ".cgtx", must be refused as well, so
// the whole ending has to be compared. Both arrays hold a curve, so the writers cannot refuse
// these paths for want of data.
TEST_F(CgJkFileTest, OtherEndingsAndNoCurvesAreRefusedWithoutAMessage) {
    CgJk::RoadSuperArray sup;
    sup.Add(SupCurve(1, 0, {SupRow(10, {1}, {1})}));
    CgJk::RoadWidenArray widen;
    widen.Add(CgJk::RoadWiden());
    CString header;
    for (const wchar_t* path : {L"T:\\r.txt", L"T:\\r.jkx", L"T:\\r.cgtx"}) {
        EXPECT_FALSE(CgJk::WriteSupFile(path, L"h", sup, nullptr)) << path;
        EXPECT_FALSE(CgJk::WriteSupMapFile(path, L"h", sup, nullptr)) << path;
        EXPECT_FALSE(CgJk::WriteWidenFile(path, L"h", widen, nullptr)) << path;
        EXPECT_FALSE(suitetest::NativeExists(path)) << path;
        EXPECT_FALSE(CgJk::ReadSupFile(path, header, sup, nullptr)) << path;
        EXPECT_FALSE(CgJk::ReadWidenFile(path, header, widen, nullptr)) << path;
    }
    // The superelevation file takes ".cg", the widening file ".jk".
    EXPECT_FALSE(CgJk::WriteSupFile(L"T:\\r.jk", L"h", sup, nullptr));
    // From here on the path is right and the content is not: no curves, a header of one blank, an
    // empty header. Neither file may exist afterwards, so a refusal must not leave an empty file
    // behind.
    EXPECT_FALSE(CgJk::WriteSupFile(L"T:\\r.cg", L"h", CgJk::RoadSuperArray(), nullptr));
    // An empty header would write a tag line the readers refuse.
    EXPECT_FALSE(CgJk::WriteSupFile(L"T:\\r.cg", L" ", sup, nullptr));
    EXPECT_FALSE(CgJk::WriteWidenFile(L"T:\\r.jk", L"", widen, nullptr));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\r.jk"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\r.cg"));
    // No Script was called in this test, and the count of zero covers every refused call above,
    // readers and writers alike.
    EXPECT_EQ(storetest::MessageCount(), 0u);
}

TEST_F(CgJkFileTest, SheetsOfOneWorkbookReadBack) {
    CgJk::RoadSuperArray curves;
    curves.Add(SupCurve(7, 2, {SupRow(1150.25, {3, 2}, {-1})}));
    curves.Add(SupCurve(4, 1, {SupRow(120.5, {2, 1.5}, {-2, -1.5}), SupRow(300, {}, {4})}));
    curves[1].m_rows[0].m_drawing = {2, -2, 0.1, 0.25, -0.125};
    CgJk::RoadWidenArray widen;
    CgJk::RoadWiden w;
    w.m_jdNo = 3;
    w.m_table = {L"", 1234.5, 300, 0.6, 85.2, 40, 40};
    w.m_rows.Add(WidenRow(1190, {3.5, 0.5}, {3.75}));
    widen.Add(w);
    // Three sheets of one workbook: the first writer makes it, the others
    // add their sheets; rewriting a sheet replaces its rows.
    ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\r.xlsx", L"R1", curves, &chain));
    ASSERT_TRUE(CgJk::WriteWidenFile(L"T:\\r.xlsx", L"R1", widen, &chain));
    ASSERT_TRUE(CgJk::WriteSupMapFile(L"T:\\r.xlsx", L"R1", curves, &chain));
    // The ending in capitals must reach the same workbook. The header R2 read below shows that
    // this call replaced the first sheet's rows, while the widening and map sheets written in
    // between must survive it.
    ASSERT_TRUE(CgJk::WriteSupFile(L"T:\\r.XLSX", L"R2", curves, &chain));

    CStringArray map;
    ASSERT_TRUE(DL::ReadStringArrayFromExcel(L"超高图", L"T:\\r.xlsx", map));
    // One tag row and three stake rows, again without JD rows. Curve 4 comes first because it
    // starts at 120.5, and its stake carries the "a" as the chain was passed. Unlike the text
    // file, the sheet has the numbers without trailing zeros.
    ASSERT_EQ(map.GetSize(), 4);
    EXPECT_EQ(map[1], CString(L"a120.5 2 -2 0.1 0.25 -0.125"));

    CString header;
    CgJk::RoadSuperArray back;
    ASSERT_TRUE(CgJk::ReadSupFile(L"T:\\r.xlsx", header, back, &chain));
    EXPECT_EQ(header, CString(L"R2"));
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].m_jdNo, 4);
    EXPECT_EQ(back[0].m_axisPos, 1);
    // The end comes from the curve's last row, at 300.
    EXPECT_EQ(back[0].m_endStake, 300);
    ExpectSameValues(back[0].m_rows[0].m_leftSlopes, curves[1].m_rows[0].m_leftSlopes);
    ExpectSameValues(back[0].m_rows[1].m_rightSlopes, curves[1].m_rows[1].m_rightSlopes);
    EXPECT_NEAR(back[1].m_startStake, 1150.25, 1e-9);

    CgJk::RoadWidenArray wback;
    ASSERT_TRUE(CgJk::ReadWidenFile(L"T:\\r.xlsx", header, wback, &chain));
    ASSERT_EQ(wback.GetSize(), 1);
    // This value tests the chain on the curve line too. Station 1234.5 has to be written as
    // b1334.5; a plain 1234.5 would be read as a written stake of the second chain and come back
    // as 1134.5.
    EXPECT_EQ(wback[0].m_table.m_jdStake, 1234.5);
    ExpectSameValues(wback[0].m_rows[0].m_leftWidths, w.m_rows[0].m_leftWidths);
    ExpectSameValues(wback[0].m_rows[0].m_rightWidths, w.m_rows[0].m_rightWidths);
}

TEST_F(CgJkFileTest, AWorkbookWithoutTheSheetChangesNothing) {
    m_checkMessageBoxes = false; // the sheet reader reports with the error icon
    CStringArray rows;
    rows.Add(L"x");
    // The workbook itself is good and can be opened; it only has no sheet of the name the reader
    // looks for, so the failure is about the sheet and not about the file.
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"other", L"T:\\r.xls", rows));
    CgJk::RoadSuperArray curves;
    curves.Add(SupCurve(99, 0, {SupRow(7, {}, {})}));
    CString header = L"kept";
    Script(L"ok");
    EXPECT_FALSE(CgJk::ReadSupFile(L"T:\\r.xls", header, curves, nullptr));
    EXPECT_NE(storetest::LastMessage().find(L"没有找到名称为 超高 的表单"), std::wstring::npos);
    EXPECT_EQ(curves.GetSize(), 1);
    EXPECT_EQ(header, CString(L"kept"));
}

// Every line of either file read by its form: the tag line, a row's two
// sides and the "=" between them, each cell of a sheet row. A line not of
// its form refuses the file, named by its line (or its sheet row and
// column), with or without the chains, where it was read as values the file
// does not hold: faults15's row that lost its "=" (its right side read onto
// the left), a file without its tag line or with another's (its first row
// lost, taken for the tag), a sheet row with an empty cell before filled
// ones (read short of it: the right width 4 lost).
TEST_F(CgJkFileTest, ALineNotOfItsFormRefusesTheFileNamedByItsLine) {
    // With `file` set, a stored case is copied to `path` and `text` stays empty; otherwise `text`
    // is written there. `named` is the expected message, and its first characters also tell which
    // reader to use.
    const struct {
        const char* file; // faults15's, else `text`
        const wchar_t* path;
        std::wstring text;
        std::wstring named;
    } cases[] = {
        {"jk-row-without-equals.jk", L"T:\\r.jk", L"", L"加宽文件T:\\r.jk第4行有错:  没有左右两侧之间的\"=\""},
        {"cg-row-without-equals.cg", L"T:\\r.cg", L"", L"超高文件T:\\r.cg第4行有错:  没有左右两侧之间的\"=\""},
        {"cg-no-tag-line.cg", L"T:\\r.cg", L"", L"超高文件T:\\r.cg第1行有错:  无版本行(首行应以VORL40&开头)"},
        {"cg-wrong-tag.cg", L"T:\\r.cg", L"", L"超高文件T:\\r.cg第1行有错:  无版本行(首行应以VORL40&开头)"},
        {"jk-empty-cell.xlsx", L"T:\\r.xlsx", L"", L"加宽文件T:\\r.xlsx第4行有错:  第2列为空"},
        {"cg-empty-cell.xlsx", L"T:\\r.xlsx", L"", L"超高文件T:\\r.xlsx第4行有错:  第3列为空"},
        {nullptr, L"T:\\r.jk", L"ABCDEFG&K1\r\nJD2 500 300 0.5 60 30 30\r\n100 3.5 = 3.5\r\n",
         L"加宽文件T:\\r.jk第1行有错:  无版本行(首行应以VORL40&开头)"},
        {nullptr, L"T:\\r.jk", L"// roads\r\n100 3.5 = 3.5\r\n", L"加宽文件T:\\r.jk第2行有错:  无版本行(首行应以VORL40&开头)"},
        {nullptr, L"T:\\r.jk", L"VORL40&K1\r\nJD2 500 300 0.5 60 30 30\r\n100 3.5 = 3.5 = 4\r\n",
         L"加宽文件T:\\r.jk第3行有错:  左右两侧之间的\"=\"不止一个"},
        {nullptr, L"T:\\r.cg", L"VORL40&K1\r\nJD1 0\r\n\r\n100\r\n", L"超高文件T:\\r.cg第4行有错:  没有左右两侧之间的\"=\""},
    };
    for (const auto& c : cases) {
        // Each case is refused with the same text in both passes, so the check of a line's form
        // may not depend on whether a chain is given.
        for (const CBrokenChain* chains : {static_cast<const CBrokenChain*>(nullptr), static_cast<const CBrokenChain*>(&chain)}) {
            SCOPED_TRACE(c.file != nullptr ? std::string(c.file) : testing::PrintToString(CString(c.text.c_str())));
            if (c.file != nullptr)
                storetest::CopyCase(c.file, c.path);
            else
                suitetest::WriteText(c.path, c.text);
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the widening file's name. The path could not decide it, since T:\r.xlsx
            // is used for both kinds of sheet.
            const bool widening = c.named.rfind(L"加宽", 0) == 0;
            CString header = L"kept";
            CgJk::RoadWidenArray widen;
            widen.Add(CgJk::RoadWiden());
            CgJk::RoadSuperArray sup;
            sup.Add(CgJk::RoadSuper());
            Script(L"ok");
            EXPECT_FALSE(widening ? CgJk::ReadWidenFile(c.path, header, widen, chains)
                                  : CgJk::ReadSupFile(c.path, header, sup, chains));
            storetest::ExpectFileRefusedNaming({c.named});
            EXPECT_EQ(header, L"kept");
            EXPECT_EQ(widen.GetSize(), 1);
            EXPECT_EQ(widen[0].m_rows.GetSize(), 0);
            EXPECT_EQ(sup.GetSize(), 1);
            EXPECT_EQ(sup[0].m_rows.GetSize(), 0);
        }
    }
    // The sheets whole: both sides of every row.
    CStringArray rows;
    // The last row has different widths left and right, 3.5 and 4. A reader that stopped early or
    // put the right side on the left would not give 4 as the only right width.
    for (const wchar_t* row : {L"VORL40&K1", L"JD2 500 300 0.5 60 30 30", L"100 3.5 = 3.5", L"110 3.5 = 4"})
        rows.Add(row);
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"加宽", L"T:\\w.xlsx", rows));
    CString header;
    CgJk::RoadWidenArray widen;
    ASSERT_TRUE(CgJk::ReadWidenFile(L"T:\\w.xlsx", header, widen, nullptr));
    ASSERT_EQ(widen.GetSize(), 1);
    ASSERT_EQ(widen[0].m_rows.GetSize(), 2);
    // The count is asserted before the value, so a lost right side stops the test here and element
    // 0 is not read from an empty array.
    ASSERT_EQ(widen[0].m_rows[1].m_rightWidths.GetSize(), 1);
    EXPECT_EQ(widen[0].m_rows[1].m_rightWidths[0], 4);
}

// A board of no width is a board in every file that holds boards: what the
// widening writer writes for it (faults15/jk-written-with-a-zero-width.jk,
// "0.000", refused as "宽度 0.000 表示有问题") its reader reads, and a
// written file reads back as written, text and sheet.
TEST_F(CgJkFileTest, AWideningFileWithABoardOfNoWidthReadsAsWritten) {
    storetest::CopyCase("jk-written-with-a-zero-width.jk", L"T:\\r.jk");
    CString header;
    CgJk::RoadWidenArray widen;
    ASSERT_TRUE(CgJk::ReadWidenFile(L"T:\\r.jk", header, widen, nullptr));
    ASSERT_EQ(widen.GetSize(), 1);
    ASSERT_EQ(widen[0].m_rows.GetSize(), 1);
    const CgJk::HdmWiden& row = widen[0].m_rows[0];
    ASSERT_EQ(row.m_leftWidths.GetSize(), 2);
    EXPECT_EQ(row.m_leftWidths[0], 0); // from the centre line out: written outermost first
    EXPECT_EQ(row.m_leftWidths[1], 3.5);
    ASSERT_EQ(row.m_rightWidths.GetSize(), 2);
    EXPECT_EQ(row.m_rightWidths[0], 3.5);
    EXPECT_EQ(row.m_rightWidths[1], 0);

    CgJk::RoadWidenArray curves;
    CgJk::RoadWiden w;
    w.m_jdNo = 2;
    w.m_table = {L"", 500, 300, 0.5, 60, 30, 30};
    // The zeros stand in the middle on the left and next to the centre line on the right. Dropping
    // one would move the boards outside it inwards: {3.5, 0, 2} would come back as {3.5, 2}, which
    // the size check in ExpectSameValues catches.
    w.m_rows.Add(WidenRow(100, {3.5, 0, 2}, {0, 3.5}));
    w.m_startStake = w.m_endStake = 100;
    curves.Add(w);
    // The ending alone chooses between text and sheet, so the same curve goes through both forms.
    // With the chain passed, row 100 and curve stake 500 are both on the first chain.
    for (const wchar_t* path : {L"T:\\w.jk", L"T:\\w.xlsx"}) {
        SCOPED_TRACE(testing::PrintToString(CString(path)));
        ASSERT_TRUE(CgJk::WriteWidenFile(path, L"K1", curves, &chain));
        CgJk::RoadWidenArray back;
        ASSERT_TRUE(CgJk::ReadWidenFile(path, header, back, &chain));
        ASSERT_EQ(back.GetSize(), 1);
        ASSERT_EQ(back[0].m_rows.GetSize(), 1);
        ExpectSameValues(back[0].m_rows[0].m_leftWidths, w.m_rows[0].m_leftWidths);
        ExpectSameValues(back[0].m_rows[0].m_rightWidths, w.m_rows[0].m_rightWidths);
    }
    // Zero widths must pass without a message in all three reads and both writes.
    EXPECT_EQ(storetest::MessageCount(), 0u);
}

} // namespace
