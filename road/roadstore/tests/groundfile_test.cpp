/*
 * Checks how cross-section ground data is parsed, saved and loaded. The first tests hand word
 * lists straight to OneHDMData; the fixture tests put a file on the T: drive, load it through
 * HDMDataArray or ReadBghnFile and compare the stored pairs. Several tests save with
 * SaveDataToFile and read the same path back, so writer and reader are held to one format. In
 * memory a side holds elevations with the point nearest the centre first, whichever mode the words
 * were in. A load that fails must leave the sections and the elevation mode as they were.
 */
#include "store_messages.h"
#include "store_test.h"
#include "streamwriter.h"

#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/sheetarray.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Bghn::OneHDMData;
using Bghn::PingJu_GaoChen;
using PairList = std::vector<std::pair<double, double>>;
using storetest::Stream;

// Copies one side into a plain vector so that a single EXPECT_EQ covers the number of points,
// their order and both values. The doubles are compared with ==, so an expected value must be
// exactly what the parser's arithmetic yields.
PairList Pairs(const Bghn::PingJuArray& pairs) {
    PairList out;
    for (const PingJu_GaoChen& p : pairs)
        out.emplace_back(p.PingJu, p.GaoCheng);
    return out;
}

// Builds the word array the parsers take, one entry for each literal. An empty list gives an empty
// array, which stands for a side without words.
CStringArray Words(std::initializer_list<const wchar_t*> words) {
    CStringArray out;
    for (const wchar_t* w : words)
        out.Add(w);
    return out;
}

// The words are a stake, a centre elevation with an optional second one in brackets, then offset
// and elevation in turn. The sign of the offset picks the side, and the left side comes out
// nearest first: -10 then -5 is stored as -5, -10. A side that gets no pair holds the single pair
// (0, 0).
TEST(GroundLines, OneLineForm) {
    struct Case {
        const char* name;
        std::initializer_list<const wchar_t*> words;
        double stake, mid1, mid2;
        bool has2;
        PairList left, right;
    } cases[] = {
        {"pairs on both sides",
         {L"1200.5", L"105.3", L"-10", L"104.1", L"-5", L"104.8", L"5", L"105.0", L"10", L"104.6"},
         1200.5,
         105.3,
         0,
         false,
         {{-5, 104.8}, {-10, 104.1}},
         {{5, 105.0}, {10, 104.6}}},
        {"second centre elevation",
         {L"1200", L"105.3(105.9)", L"4", L"105.7"},
         1200,
         105.3,
         105.9,
         true,
         {{0, 0}},
         {{4, 105.7}}},
        // "(105.9)" is a word of its own: an offset of 0, dropped with its
        // partner, and the last word has none.
        {"a blank before the bracket",
         {L"1200", L"105.3", L"(105.9)", L"4", L"105.7"},
         1200,
         105.3,
         0,
         false,
         {{0, 0}},
         {{0, 0}}},
        {"words padded, an offset of 0 dropped",
         {L" 10 ", L" 7 ", L" 0 ", L"9", L" -3", L"6 "},
         10,
         7,
         0,
         false,
         {{-3, 6}},
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        CStringArray words = Words(c.words);
        OneHDMData s;
        // The mode says how heights are to be taken, here as elevations. The null last argument
        // means no broken chain, so the stake is stored as written.
        s.InitBghnOneLine(words, Bghn::JueDuiGaoCheng, nullptr);
        EXPECT_EQ(s.Zh, c.stake) << c.name;
        EXPECT_TRUE(s.bHasMidElev) << c.name;
        EXPECT_EQ(s.MidElev1, c.mid1) << c.name;
        EXPECT_EQ(s.MidElev2, c.mid2) << c.name;
        EXPECT_EQ(s.bHasMidElev2, c.has2) << c.name;
        EXPECT_EQ(Pairs(s.LeftArr), c.left) << c.name;
        EXPECT_EQ(Pairs(s.RightArr), c.right) << c.name;
    }
}

TEST(GroundLines, RelativeModesOfTheLineForms) {
    // Heights above the centre (the right side on its second centre).
    CStringArray words = Words({L"100", L"10(12)", L"-5", L"-1", L"5", L"0.5"});
    OneHDMData one;
    // The left height is added to the first centre, 10 - 1 = 9, and the right one to the second,
    // 12 + 0.5 = 12.5. With the first centre on both sides the right would be 10.5.
    one.InitBghnOneLine(words, Bghn::XiangDuiMidZh, nullptr);
    EXPECT_EQ(Pairs(one.LeftArr), (PairList{{-5, 9}}));
    EXPECT_EQ(Pairs(one.RightArr), (PairList{{5, 12.5}}));

    // Steps from the previous point, nearest first.
    CStringArray steps = Words({L"100", L"10", L"-2", L"-1", L"-3", L"-1", L"4", L"1"});
    OneHDMData stepped;
    // Offsets and heights both add up along a side. The left goes from the centre (0, 10) to (-2,
    // 9), and the next step of -3 and -1 leads to (-5, 8).
    stepped.InitBghnOneLine(steps, Bghn::XiangDuiQianDian, nullptr);
    EXPECT_EQ(Pairs(stepped.LeftArr), (PairList{{-2, 9}, {-5, 8}}));
    EXPECT_EQ(Pairs(stepped.RightArr), (PairList{{4, 11}}));

    OneHDMData three;
    // This form takes the stake, the left side and the right side as separate word lists, so the
    // left offsets need no sign and stay positive: 2, then 2 + 3 = 5. The third word on the right
    // has no partner and is dropped.
    three.InitBghn3Line(Words({L"100", L"10"}), Words({L"2", L"-1", L"3", L"-1"}), Words({L"4", L"1", L"1"}),
                        Bghn::XiangDuiQianDian, nullptr);
    EXPECT_EQ(Pairs(three.LeftArr), (PairList{{2, 9}, {5, 8}}));
    EXPECT_EQ(Pairs(three.RightArr), (PairList{{4, 11}}));

    // Mode 0 without a centre word: the centre from the nearest pairs; the
    // flag is left as it was.
    OneHDMData derived;
    // The centre is interpolated by distance between the nearest points, 2 to the left at 10 and 6
    // to the right at 14: 10 + 4 * 2 / 8 = 11. A plain mean would give 12, so the uneven offsets
    // matter to this check.
    derived.InitBghn3Line(Words({L"100"}), Words({L"2", L"10"}), Words({L"6", L"14"}), Bghn::JueDuiGaoCheng,
                          nullptr);
    EXPECT_DOUBLE_EQ(derived.MidElev1, 11);
    EXPECT_FALSE(derived.bHasMidElev);
    OneHDMData none;
    // With one side empty there is nothing to interpolate from, so the centre stays 0 and the
    // empty side gets its (0, 0) pair.
    none.InitBghn3Line(Words({L"100"}), Words({}), Words({L"6", L"14"}), Bghn::JueDuiGaoCheng, nullptr);
    EXPECT_EQ(none.MidElev1, 0);
    EXPECT_EQ(Pairs(none.LeftArr), (PairList{{0, 0}}));
}

class GroundFileTest : public storetest::StoreTest {
protected:
    // The right point at 106 lies 0.7 above the first centre and 0.1 above the second, so a
    // written height shows which centre it was taken from. The expected texts of the tests that
    // use this section depend on these numbers.
    static OneHDMData Sample() {
        OneHDMData s;
        CStringArray words =
            Words({L"1200", L"105.3(105.9)", L"-10", L"104.1", L"-5", L"104.8", L"5", L"106.0"});
        s.InitBghnOneLine(words, Bghn::JueDuiGaoCheng, nullptr);
        return s;
    }
    // The base class prepares the test's surroundings first, as this override replaces its SetUp.
    // The folders have to exist before a test writes into them.
    void SetUp() override {
        storetest::StoreTest::SetUp();
        for (const wchar_t* folder : {L"T:\\P", L"T:\\txtbghn"})
            storetest::fs::create_directories(Native(folder));
    }
    // The extension matters: this name selects the text form, while the workbook tests use their
    // own names.
    const CString path = L"T:\\P\\road.bghn";
};

TEST_F(GroundFileTest, WriterModes) {
    Bghn::HDMDataArray arr;
    arr.Add(Sample());
    struct Case {
        Bghn::ElevMode mode;
        const char* text;
    } cases[] = {
        {Bghn::JueDuiGaoCheng, "1200 105.3(105.9) -10 104.1 -5 104.8 5 106\r\n"},
        {Bghn::XiangDuiMidZh, "1200 105.3(105.9) -10 -1.2 -5 -0.5 5 0.1\r\n"},
        {Bghn::XiangDuiQianDian, "1200 105.3(105.9)\r\n5 -0.5 5 -0.7\r\n5 0.1\r\n"},
    };
    for (const Case& c : cases) {
        // The mode passed here decides the text, not the mode set on the array. Each pass writes
        // to the same path, and the comparison below covers the whole file, so text left over from
        // the pass before would show.
        arr.SaveDataToFile(c.mode, path, nullptr);
        const std::string text = suitetest::ReadBytes(path.GetString());
        // The file is compared as bytes, so the wide header is first converted to the narrow
        // encoding that CStringA uses.
        const std::string header =
            CStringA(CString(L"//桩号|中高1(中高2)|平距|高差|平距|高差|平距|高差")).GetString();
        ASSERT_EQ(text.substr(0, header.size()), header) << c.mode;
        // The 2 skips the CR LF after the header. The ASSERT above has to come first, because
        // substr throws when its start lies beyond the end of the text.
        EXPECT_EQ(text.substr(header.size() + 2), c.text) << c.mode;
    }
    // A mode outside the enumeration gives an empty text.
    EXPECT_EQ(arr[0].GetLeftStr(static_cast<Bghn::ElevMode>(3)), L"");

    // The right side of a second centre below 0.001 hangs on the first.
    OneHDMData small = Sample();
    // The flag for a second centre is still set from Sample, so it is the small value that sends
    // the right side back to the first centre: 106 - 105.3 = 0.7. The text of a side ends in a
    // blank, which the expected string includes.
    small.MidElev2 = 0.0005;
    EXPECT_EQ(small.GetRightStr(Bghn::XiangDuiMidZh), L"5 0.7 ");

    // Mode 0 reads back as written.
    arr.SaveDataToFile(Bghn::JueDuiGaoCheng, path, nullptr);
    Bghn::HDMDataArray back;
    ASSERT_TRUE(back.InitFromBghnFile(path, nullptr));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(Pairs(back[0].LeftArr), Pairs(arr[0].LeftArr));
    EXPECT_EQ(Pairs(back[0].RightArr), Pairs(arr[0].RightArr));
    EXPECT_EQ(back[0].MidElev2, 105.9);

    // A txt export in mode 1 reads back as elevations: the readers read mode 0.
    arr.SaveDataToFile(Bghn::XiangDuiMidZh, L"T:\\P\\road.txt", nullptr);
    ASSERT_TRUE(back.InitFromBghnFile(L"T:\\P\\road.txt", nullptr));
    EXPECT_EQ(Pairs(back[0].LeftArr), (PairList{{-5, -0.5}, {-10, -1.2}}));
}

TEST_F(GroundFileTest, LooseLinesAndZeroSides) {
    Bghn::HDMDataArray arr;
    OneHDMData bare;
    // Init sets the stake and the centre and adds no points, so this section tests what a side
    // without points becomes after a save and a load.
    bare.Init(300, 99);
    arr.Add(bare);
    arr.SaveDataToFile(Bghn::JueDuiGaoCheng, path, nullptr);
    Bghn::HDMDataArray back;
    ASSERT_TRUE(back.InitFromBghnFile(path, nullptr));
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(Pairs(back[0].LeftArr), (PairList{{0, 0}}));
    EXPECT_EQ(Pairs(back[0].RightArr), (PairList{{0, 0}}));

    suitetest::WriteText(path.GetString(), L"//桩号|中高1\r\n; note\r\n\r\nk1200 7 -1 6\r\nKk1300 8\r\n"
                                           L"  K1100   9  \r\n");
    // The array is put in another mode on purpose: only then does the check after the load show
    // that reading a ground file sets mode 0.
    back.SetElevMode(Bghn::XiangDuiMidZh);
    ASSERT_TRUE(back.InitFromBghnFile(path, nullptr));
    EXPECT_EQ(back.GetElevMode(), Bghn::JueDuiGaoCheng);
    ASSERT_EQ(back.GetSize(), 3);
    // The header, the line starting with a semicolon and the empty line give no section. One or
    // two leading letters K in either case are passed over, as are blanks around the words.
    EXPECT_EQ(back[0].Zh, 1200);
    EXPECT_EQ(back[1].Zh, 1300);
    EXPECT_EQ(back[2].Zh, 1100); // file order
    EXPECT_EQ(Pairs(back[0].LeftArr), (PairList{{-1, 6}}));

    suitetest::WriteText(path.GetString(), L"");
    // An empty file counts as read, so the call succeeds and the three sections from before are
    // gone. A missing file is treated differently below.
    ASSERT_TRUE(back.InitFromBghnFile(path, nullptr));
    EXPECT_EQ(back.GetSize(), 0);
    back.Add(bare);
    back.SetElevMode(Bghn::XiangDuiMidZh);
    EXPECT_FALSE(back.InitFromBghnFile(L"T:\\P\\none.bghn", nullptr));
    EXPECT_EQ(back.GetSize(), 1); // kept
    EXPECT_EQ(back.GetElevMode(), Bghn::XiangDuiMidZh);
}

// The extension alone does not decide the form: text under a workbook name is read line by line.
// The file has no header either, so its first line must count as data.
TEST_F(GroundFileTest, TextUnderAWorkbookNameStillReads) {
    // Older versions wrote text under an ".xlsx" name.
    suitetest::WriteText(L"T:\\P\\old.xlsx", L"100 7 -2 6 2 8\r\n");
    Bghn::HDMDataArray arr;
    ASSERT_TRUE(arr.InitFromBghnFile(L"T:\\P\\old.xlsx", nullptr));
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(Pairs(arr[0].RightArr), (PairList{{2, 8}}));
}

TEST_F(GroundFileTest, CompanionChainBesideTheFile) {
    // The folder's name holds "txt" and "bghn": only the extension changes.
    CBrokenChain chain;
    // From continuous stake 1000 on, the written stake runs from 1100, so 1050 becomes 1100 + 50 =
    // 1150.
    chain.AddOneBC(1000, 1100);
    // The chain is saved under the ground file's name with the extension dl. The calls below pass
    // a null chain, so the stakes can be converted only through this file.
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\txtbghn\\road.dl"));
    Bghn::HDMDataArray arr;
    OneHDMData s;
    s.Init(1050, 10); // continuous 1050 is written 1150 on the second chain
    arr.Add(s);
    for (const wchar_t* file : {L"T:\\txtbghn\\road.bghn", L"T:\\txtbghn\\road.txt"}) {
        arr.SaveDataToFile(Bghn::JueDuiGaoCheng, file, nullptr);
        // The line ends on both sides of the search text make it match a whole line, so a stake
        // that merely ends in the same digits does not pass.
        EXPECT_NE(
            suitetest::ReadText(file).find(L"\r\n" + std::wstring(chain.GetBCStake(1050, false)) + L" 10\r\n"),
            std::wstring::npos)
            << CStringA(file).GetString();
        Bghn::HDMDataArray back;
        ASSERT_TRUE(back.InitFromBghnFile(file, nullptr));
        ASSERT_EQ(back.GetSize(), 1);
        EXPECT_DOUBLE_EQ(back[0].Zh, 1050);
    }
    // Guards the test itself: if the chain left 1050 unchanged, the checks above would hold
    // without any conversion.
    EXPECT_NE(std::wstring(chain.GetBCStake(1050, false)), L"1050");
}

TEST_F(GroundFileTest, ReadBghnFileAppendsAndSorts) {
    suitetest::WriteText(path.GetString(), L"300 10 -5 9 -2 9.5 4 11\r\n100 8\r\n");
    Bghn::BghArray sections;
    // A section already in the array shows that ReadBghnFile adds to what is there and then orders
    // by stake: 200 joined by 300 and 100 becomes 100, 200, 300.
    sections.Add(Bghn::CBghData(200));
    ASSERT_TRUE(Bghn::ReadBghnFile(path, sections, nullptr));
    ASSERT_EQ(sections.GetSize(), 3);
    EXPECT_EQ(sections[0].m_dZh, 100);
    EXPECT_EQ(sections[1].m_dZh, 200);
    EXPECT_EQ(sections[2].m_dZh, 300);
    ASSERT_EQ(sections[2].m_LeftArr.GetSize(), 2);
    // The file lists -5 before -2, and the nearest point comes first here as well.
    EXPECT_EQ(sections[2].m_LeftArr[0].m_dPingJu, -2);
    EXPECT_EQ(sections[0].m_LeftArr.GetSize(), 0); // the (0, 0) pairs are dropped
    // A missing file returns false and leaves the three sections alone.
    EXPECT_FALSE(Bghn::ReadBghnFile(L"T:\\P\\none.bghn", sections, nullptr));
    EXPECT_EQ(sections.GetSize(), 3);
}

// A line that does not read in full is named with what was done with it, and
// no word that is no number is read as 0: the point it belongs to, or the
// line, is left out. The calculation form reads the same sections.
TEST_F(GroundFileTest, DamagedLinesAreNamedNeverReadAsZero) {
    // Reported line numbers start at 1 and include comment lines. At the very end of the file, 11.
    // with its bare decimal point counts as cut off, while 100.9 without a line end and 11
    // followed by a blank are whole. The cut number leaves offset 10 without a partner, so that
    // case reports two problems.
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<double> stakes;
        PairList right; // of the last section
        std::vector<std::wstring> named;
    } cases[] = {
        {"intact", "100 8 -5 7 5 9\r\n200 9 5 10 10 11\r\n", {100, 200}, {{5, 10}, {10, 11}}, {}},
        {"an elevation that is no number",
         "100 8 -5 7 5 9\r\n200 9 5 abc 10 11\r\n", {100, 200}, {{10, 11}},
         {L"第2行: \"5 abc\"不是数字, 这一点未读入"}},
        {"a stake that is no number, after a comment",
         "// head\r\n100 8 -5 7 5 9\r\njunk 3 4\r\n200 9 5 10 10 11\r\n", {100, 200}, {{5, 10}, {10, 11}},
         {L"第3行: \"junk\"不是桩号, 该行未读入"}},
        {"a centre elevation that is no number; a stake alone is a section without one",
         "100 8 -5 7 5 9\r\n150 x(9) 5 1\r\n170\r\n200 9 5 10 10 11\r\n", {100, 170, 200},
         {{5, 10}, {10, 11}}, {L"第2行: 中桩高程\"x(9)\"不是数字, 该行未读入"}},
        {"an offset without its elevation", "100 8 -5 7 5 9\r\n200 9 5 10 10\r\n", {100, 200}, {{5, 10}},
         {L"第2行: 平距\"10\"后没有高程, 未读入"}},
        {"the file cut at the point of its last number", "100 8 -5 7 5 9\r\n200 9 5 10 10 11.", {100, 200},
         {{5, 10}}, {L"第2行: 文件在\"11.\"处中断, 这个值未读入", L"第2行: 平距\"10\"后没有高程, 未读入"}},
        {"the last line without its line end, as an editor leaves it",
         "0 100.5 -3 100.2 3 100.7\r\n20 100.6 -3 100.3 3 100.9", {0, 20}, {{3, 100.9}}, {}},
        {"the file ending after a whole word", "100 8 -5 7 5 9\r\n200 9 5 10 10 11 ", {100, 200},
         {{5, 10}, {10, 11}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(path.GetString(), c.bytes);
        Bghn::HDMDataArray arr;
        CStringArray problems;
        // Damaged lines do not make the load fail; they are reported through the optional last
        // argument.
        ASSERT_TRUE(arr.InitFromBghnFile(path, nullptr, &problems));
        std::vector<std::wstring> named;
        for (const CString& p : problems) named.emplace_back(p.GetString());
        // The lists are compared whole, so an extra message, a missing one or another order fails
        // the case.
        EXPECT_EQ(named, c.named);
        std::vector<double> stakes;
        for (const OneHDMData& s : arr) stakes.push_back(s.Zh);
        EXPECT_EQ(stakes, c.stakes);
        // Stops here if nothing was read, as the next line would otherwise index position -1.
        ASSERT_FALSE(arr.IsEmpty());
        EXPECT_EQ(Pairs(arr[arr.GetSize() - 1].RightArr), c.right);
        Bghn::BghArray sections;
        ASSERT_TRUE(Bghn::ReadBghnFile(path, sections, nullptr));
        ASSERT_EQ(sections.GetSize(), static_cast<INT_PTR>(c.stakes.size()));
        // This reader drops (0, 0) pairs instead of keeping them, so the counts agree only because
        // each case has a real point on the right of its last section.
        EXPECT_EQ(sections[sections.GetSize() - 1].m_RightArr.GetSize(), static_cast<INT_PTR>(c.right.size()));
    }
}

// A side without points is written as none, in the modes of the one-line
// form: no "0 0" that another reader takes for a point at the centre.
TEST_F(GroundFileTest, SideWithoutPointsIsWrittenAsNone) {
    Bghn::HDMDataArray arr;
    OneHDMData s;
    CStringArray words = Words({L"240", L"21.231", L"5", L"21.3"});
    s.InitBghnOneLine(words, Bghn::JueDuiGaoCheng, nullptr);
    // In memory the empty side does hold (0, 0); the test is about the writer leaving that pair
    // out.
    ASSERT_EQ(Pairs(s.LeftArr), (PairList{{0, 0}}));
    arr.Add(s);
    const std::string header =
        CStringA(CString(L"//桩号|中高1(中高2)|平距|高差|平距|高差|平距|高差")).GetString() + std::string("\r\n");
    // Mode 1 writes 21.3 - 21.231 = 0.069. Mode 2 is not listed because it does not use the
    // one-line form.
    for (const auto& [mode, line] : {std::pair{Bghn::JueDuiGaoCheng, "240 21.231 5 21.3\r\n"},
                                     std::pair{Bghn::XiangDuiMidZh, "240 21.231 5 0.069\r\n"}}) {
        SCOPED_TRACE(mode);
        arr.SaveDataToFile(mode, path, nullptr);
        EXPECT_EQ(suitetest::ReadBytes(path.GetString()), header + line);
    }
}

// One point of the archive: three doubles and an integer. When the integer is 1, the second
// elevation counts and the point is read as two pairs at the same offset.
Stream Point(double off, double e1, double e2, int flag) {
    Stream s;
    s.F64(off).F64(e1).F64(e2).I32(flag);
    return s;
}

// One section of the archive, its points stacked by side with the count in front of each. The
// order and width of the fields have to match what the reader takes, since the stream holds no
// names. With a centre of 10 the left gives 9 at -2 and both 8 and 7 at -4, so two stored points
// become three pairs.
Stream BghRecord(double stake, double mid) {
    Stream s;
    s.F64(stake).F64(mid).F64(0).I32(1).I32(0);
    s.I32(2).Append(Point(-2, mid - 1, 0, 0)).Append(Point(-4, mid - 2, mid - 3, 1));
    s.I32(1).Append(Point(3, mid + 1, 0, 0));
    return s;
}

TEST_F(GroundFileTest, OldArchiveForm) {
    Stream file;
    // The stakes are stored as 200, 100 to show that loading sorts them; arr[1] below is therefore
    // the first record, with its centre of 10.
    file.I32(12345).I32(2).Append(BghRecord(200, 10)).Append(BghRecord(100, 20));
    file.Save(L"T:\\P\\road.bgh");
    Bghn::HDMDataArray arr;
    arr.SetElevMode(Bghn::XiangDuiMidZh);
    ASSERT_TRUE(arr.InitFromBghFile(L"T:\\P\\road.bgh"));
    EXPECT_EQ(arr.GetElevMode(), Bghn::JueDuiGaoCheng);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[0].Zh, 100);
    EXPECT_EQ(arr[0].MidElev1, 20);
    EXPECT_EQ(Pairs(arr[1].LeftArr), (PairList{{-2, 9}, {-4, 8}, {-4, 7}}));
    EXPECT_EQ(Pairs(arr[1].RightArr), (PairList{{3, 11}}));

    Stream good;
    // A complete one-section file, used to cut off its last byte for the truncated case.
    good.I32(1).I32(1).Append(BghRecord(100, 20));
    struct Case {
        const char* name;
        Stream stream;
    } cases[] = {
        {"empty", Stream()},
        {"truncated", good.Cut(good.size() - 1)},
        {"huge section count", Stream().I32(1).I32(2000000000)},
        {"negative section count", Stream().I32(1).I32(-1)},
        {"huge point count", Stream().I32(1).I32(1).F64(1).F64(1).F64(0).I32(1).I32(0).I32(2000000000)},
    };
    // Each stream ends before the data its counts call for, or carries a negative count. The array
    // starts with a section and a mode that differ from the defaults, so a load that clears or
    // resets before it fails would be noticed.
    for (const Case& c : cases) {
        c.stream.Save(L"T:\\P\\bad.bgh");
        Bghn::HDMDataArray kept;
        kept.SetElevMode(Bghn::XiangDuiQianDian);
        OneHDMData s;
        s.Init(77);
        kept.Add(s);
        // The answer to the message box is set before the call that shows it.
        Script(L"ok");
        EXPECT_FALSE(kept.InitFromBghFile(L"T:\\P\\bad.bgh")) << c.name;
        EXPECT_NE(storetest::LastMessage().find(L"不能打开标高文件!"), std::wstring::npos) << c.name;
        ASSERT_EQ(kept.GetSize(), 1) << c.name;
        EXPECT_EQ(kept[0].Zh, 77) << c.name;
        EXPECT_EQ(kept.GetElevMode(), Bghn::XiangDuiQianDian) << c.name;
    }
    Bghn::HDMDataArray none;
    Script(L"ok");
    EXPECT_FALSE(none.InitFromBghFile(L"T:\\P\\none.bgh"));
    EXPECT_NE(storetest::LastMessage().find(L"不能打开标高文件!"), std::wstring::npos);
}

} // namespace

namespace {

// A section takes three rows on the sheet: stake and centres, left points, right points. A section
// without points takes three as well, so two sections give six rows.
TEST_F(GroundFileTest, WorkbookFormInGroupsOfThreeRows) {
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    Bghn::HDMDataArray arr;
    arr.Add(Sample());
    OneHDMData bare;
    bare.Init(1050, 99);
    arr.Add(bare);
    // The second name is in capitals, so the extension has to be recognised in either case.
    for (const wchar_t* file : {L"T:\\P\\road.xls", L"T:\\P\\road.XLSX"}) {
        arr.SaveDataToFile(Bghn::XiangDuiMidZh, file, &chain); // the mode does not matter here
        CStringArray rows;
        ASSERT_TRUE(DL::ReadStringArrayFromExcel(L"横断面自然标高", file, rows))
            << CStringA(file).GetString();
        ASSERT_EQ(rows.GetSize(), 6);
        // On the sheet the second centre is a word of its own, without brackets. The sides hold
        // elevations, nearest first, although mode 1 was asked for.
        EXPECT_EQ(rows[0], CString(chain.GetBCStake(1200, false)) + L" 105.3 105.9");
        EXPECT_EQ(rows[1], L"-5 104.8 -10 104.1");
        EXPECT_EQ(rows[3], CString(chain.GetBCStake(1050, false)) + L" 99");

        Bghn::HDMDataArray back;
        // No chain file lies beside these workbooks, so the same chain has to be passed again for
        // 1150 to come back as 1050.
        ASSERT_TRUE(back.InitFromBghnFile(file, &chain));
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back[0].MidElev2, 105.9);
        EXPECT_EQ(Pairs(back[0].LeftArr), Pairs(arr[0].LeftArr));
        EXPECT_EQ(Pairs(back[0].RightArr), Pairs(arr[0].RightArr));
        EXPECT_DOUBLE_EQ(back[1].Zh, 1050);
        EXPECT_EQ(Pairs(back[1].LeftArr), (PairList{{0, 0}}));
    }

    // A stake row of four words skips its group; a last group cut short is
    // not read; the editor is told of both by their rows on the sheet, the
    // blank rows the sheet reader passes over counted.
    const struct {
        const char* name;
        std::vector<const wchar_t*> rows;
        const wchar_t* first;
        const wchar_t* last;
    } cases[] = {
        {"rows without a blank", {L"100 1 2 3", L"-1 1", L"1 1", L"200 7", L"-2 6", L"2 8", L"300 9"}, L"第1行",
         L"第7行"},
        {"a blank row first and one before the last group",
         {L"", L"100 1 2 3", L"-1 1", L"1 1", L"200 7", L"-2 6", L"2 8", L"", L"300 9"}, L"第2行", L"第9行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CStringArray rows;
        for (const wchar_t* row : c.rows)
            rows.Add(row);
        // The first group has four words in its stake row and is passed over with its two point
        // rows; the single row at the end starts a group that never gets its three. In the second
        // layout a blank row above each of them moves the reported rows from 1 and 7 to 2 and 9.
        ASSERT_TRUE(DL::WriteStringArrayToExcel(L"横断面自然标高", L"T:\\P\\hand.xls", rows));
        Bghn::BghArray sections;
        ASSERT_TRUE(Bghn::ReadBghnFile(L"T:\\P\\hand.xls", sections, nullptr));
        // An ASSERT, because the lines below index the section that has to be there.
        ASSERT_EQ(sections.GetSize(), 1);
        EXPECT_EQ(sections[0].m_dZh, 200);
        EXPECT_EQ(sections[0].m_RightArr[0].m_dGaoCheng1, 8);
        Bghn::HDMDataArray hand;
        CStringArray problems;
        ASSERT_TRUE(hand.InitFromBghnFile(L"T:\\P\\hand.xls", nullptr, &problems));
        EXPECT_EQ(hand.GetSize(), 1);
        ASSERT_EQ(problems.GetSize(), 2);
        EXPECT_EQ(problems[0], CString(c.first) + L": 不是\"桩号 中桩高程\"行, 这三行未读入");
        EXPECT_EQ(problems[1], CString(c.last) + L": 最后一组不满三行, 未读入");
    }
}

TEST_F(GroundFileTest, WorkbookWithoutTheSheet) {
    m_checkMessageBoxes = false; // the sheet reader's message has the error icon
    CStringArray rows;
    rows.Add(L"1 2");
    // A valid workbook whose sheet has another name: the file opens, but the ground sheet is not
    // found.
    ASSERT_TRUE(DL::WriteStringArrayToExcel(L"其他", L"T:\\P\\other.xls", rows));
    Bghn::HDMDataArray arr;
    OneHDMData s;
    s.Init(5);
    arr.Add(s);
    Script(L"ok");
    // As with a missing file, the section added before the call is kept.
    EXPECT_FALSE(arr.InitFromBghnFile(L"T:\\P\\other.xls", nullptr));
    EXPECT_NE(storetest::LastMessage().find(L"没有找到名称为 横断面自然标高 的表单"), std::wstring::npos);
    EXPECT_EQ(arr.GetSize(), 1);
}

} // namespace
