/*
 * Tests the importers that turn other programs' ground files into sections of HDMDataArray. Each
 * test writes a small file, runs one importer on it and compares the sections, the messages and
 * the log. Lines that cannot be read are left out and reported, either in a log under T:\Work with
 * a question whether to open it, or in a list of problems handed back to the caller. The answer to
 * a message box has to be given through Script before the import that shows it. One test also
 * saves what was imported and opens it again, to show what the ground file keeps.
 */
#include "store_messages.h"
#include "store_test.h"

#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "roadstore/hdxchange.h"
#include "roadstore/roadtol.h"

#include "win/process.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bghn::OneHDMData;
using Bghn::PingJu_GaoChen;
using PairList = std::vector<std::pair<double, double>>;

// Makes a side comparable in one check, including the order and the number of its points.
PairList Pairs(const Bghn::PingJuArray& pairs) {
    PairList out;
    for (const PingJu_GaoChen& p : pairs)
        out.emplace_back(p.PingJu, p.GaoCheng);
    return out;
}

class GroundImportTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        storetest::StoreTest::SetUp();
        // Clears the recorded requests to open a file, so that the exact counts checked in the
        // tests cover their own imports alone.
        platform::ClearShellRequests();
        storetest::fs::create_directories(Native(L"T:\\imp"));
    }
    // Shared by most tests; each write replaces the text from the step before.
    const CString path = L"T:\\imp\\ground.txt";
};

TEST_F(GroundImportTest, SurveyTextForm) {
    // A stake line opens a section, and the lines after it hold an offset and one or two
    // elevations. The point line before the first stake belongs to no section and is passed over
    // without being logged, so only the last line counts as invalid.
    suitetest::WriteText(path.GetString(), L"-1 1\r\nK100\r\n-5 10.2\r\n0 10.5\r\n5 10.8\r\n"
                                           L"k50\r\n-3 20\r\n3 22 23\r\nK300\r\nK40\r\nbad\r\n");
    Bghn::HDMDataArray arr;
    // Yes answers the question whether to open the log, which leads to the shell request checked
    // further down.
    Script(L"yes");
    arr.InitFromTxtFile(path);
    ASSERT_EQ(arr.GetSize(), 4);
    // The file gives the stakes as 100, 50, 300, 40, and the import sorts them.
    EXPECT_EQ(arr[0].Zh, 40);
    EXPECT_EQ(arr[1].Zh, 50);
    EXPECT_EQ(arr[2].Zh, 100);
    EXPECT_EQ(arr[3].Zh, 300);

    const OneHDMData& given = arr[2];
    EXPECT_TRUE(given.bHasMidElev);
    EXPECT_EQ(given.MidElev1, 10.5);
    EXPECT_EQ(Pairs(given.LeftArr), (PairList{{-5, 10.2}}));
    EXPECT_EQ(Pairs(given.RightArr), (PairList{{5, 10.8}}));
    // Without a zero line the centre lies between the nearest points.
    EXPECT_FALSE(arr[1].bHasMidElev);
    // The nearest points are 20 at -3 and 22 at 3, so halfway between them the centre is 21. The
    // flag stays false because the file did not state it.
    EXPECT_DOUBLE_EQ(arr[1].MidElev1, 21);
    // Two elevations on one line are a vertical step and become two pairs at the same offset.
    EXPECT_EQ(Pairs(arr[1].RightArr), (PairList{{3, 22}, {3, 23}}));
    // Two stake lines in a row: no points, centre 0.
    EXPECT_EQ(arr[3].MidElev1, 0);
    EXPECT_EQ(Pairs(arr[3].LeftArr), (PairList{{0, 0}}));

    const std::wstring log = suitetest::ReadText(L"T:\\Work\\vrbghlog.txt");
    EXPECT_NE(log.find(L"源文件名：T:\\imp\\ground.txt"), std::wstring::npos);
    EXPECT_NE(log.find(L"本次转换共有 1 行数据无效！"), std::wstring::npos);
    // The number is the line in the file, with the stake lines and the skipped first line counted.
    EXPECT_NE(log.find(L"行号：11，原始数据：bad"), std::wstring::npos);
    EXPECT_NE(storetest::LastMessage().find(L"其中有 1 行数据无效"), std::wstring::npos);
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, L"T:\\Work\\vrbghlog.txt");

    Script(L"ok");
    // A missing file gives a message and leaves the earlier sections in place.
    arr.InitFromTxtFile(L"T:\\imp\\none.txt");
    EXPECT_EQ(arr.GetSize(), 4); // kept
    EXPECT_NE(storetest::LastMessage().find(L"读文件时发生错误!"), std::wstring::npos);
}

TEST_F(GroundImportTest, FieldSurveyRoundTrip) {
    Bghn::HDMDataArray arr;
    OneHDMData a;
    a.Init(100, 10.5);
    a.LeftArr.Add(PingJu_GaoChen(-5, 10.2));
    a.LeftArr.Add(PingJu_GaoChen(-9, 9.75));
    a.RightArr.Add(PingJu_GaoChen(5, 10.8));
    arr.Add(a);
    OneHDMData b;
    // The third argument is a second centre elevation, which has to come back as one after the
    // round trip.
    b.Init(200, 20, 21);
    b.RightArr.Add(PingJu_GaoChen(4, 22));
    arr.Add(b);
    ASSERT_TRUE(arr.SaveWhsjyFile(path));
    // The writer puts an empty line after each line and writes the left points in stored order,
    // then a line at offset 0, then the right points.
    const std::wstring first =
        L"z=100,10.5\r\n\r\n-5,10.2\r\n\r\n-9,9.75\r\n\r\n0,10.5\r\n\r\n5,10.8\r\n\r\nz=200,20\r\n";
    EXPECT_EQ(suitetest::ReadText(path.GetString()).substr(0, first.size()), first);

    Bghn::HDMDataArray back;
    back.InitFromWhsjyFile(path);
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0].Zh, 100);
    EXPECT_FALSE(back[0].bHasMidElev2); // "0,10.5" is the centre again
    // The round trip is not exact: this importer stores left offsets without their sign, so -5 and
    // -9 come back as 5 and 9.
    EXPECT_EQ(Pairs(back[0].LeftArr), (PairList{{5, 10.2}, {9, 9.75}}));
    EXPECT_EQ(Pairs(back[0].RightArr), (PairList{{5, 10.8}}));
    EXPECT_TRUE(back[1].bHasMidElev2);
    EXPECT_EQ(back[1].MidElev2, 21);
    EXPECT_EQ(Pairs(back[1].LeftArr), (PairList{{0, 0}}));
    EXPECT_EQ(Pairs(back[1].RightArr), (PairList{{4, 22}}));

    // A stake line without a centre, and the points after it, are logged.
    suitetest::WriteText(path.GetString(), L"z=300\r\n-5,1\r\nz=400,7\r\n5,8\r\n9\r\n");
    // With no as the answer the log is still written, but nothing is asked of the shell. The
    // second line is a well-formed point, yet it is logged too, because its stake line was
    // refused.
    Script(L"no");
    back.InitFromWhsjyFile(path);
    ASSERT_EQ(back.GetSize(), 1);
    EXPECT_EQ(back[0].Zh, 400);
    const std::wstring log = suitetest::ReadText(L"T:\\Work\\vrbghlog.txt");
    for (const wchar_t* line :
         {L"行号：1，原始数据：z=300", L"行号：2，原始数据：-5,1", L"行号：5，原始数据：9"})
        EXPECT_NE(log.find(line), std::wstring::npos) << CStringA(line).GetString();
    EXPECT_TRUE(platform::ShellRequests().empty());
}

TEST_F(GroundImportTest, StakeListAndUserDescribedForms) {
    suitetest::WriteText(path.GetString(), L"100\r\n120.5 junk\r\n");
    Bghn::HDMDataArray arr;
    arr.InitFromInpFile(path);
    // Only the first word of a line is used, so the text after 120.5 does no harm. The list holds
    // no points, hence the (0, 0) sides.
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[1].Zh, 120.5);
    EXPECT_EQ(Pairs(arr[1].RightArr), (PairList{{0, 0}}));
    // Both importers share one signature, so a pointer to member runs the same missing-file check
    // on each.
    for (auto read : {&Bghn::HDMDataArray::InitFromInpFile, &Bghn::HDMDataArray::InitFromWhsjyFile}) {
        Script(L"ok");
        (arr.*read)(L"T:\\imp\\none.txt");
        EXPECT_EQ(arr.GetSize(), 2); // kept
        EXPECT_NE(storetest::LastMessage().find(L"读文件时发生错误!"), std::wstring::npos);
    }

    suitetest::WriteText(path.GetString(), L"K10,100,-5,1,5,2\r\n20,100,-5,1\r\nk30,\"100\",-2,1\r\n");
    // The last two arguments are the number of characters to drop before the stake and the layout,
    // 0 for one line a section. Dropping one turns K10 into 10 and k30 into 30, while the line
    // starting with 20 gives no section.
    arr.InitFromCustomFile(path, L',', Bghn::JueDuiGaoCheng, 1, 0);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[0].Zh, 10);
    EXPECT_EQ(arr[0].MidElev1, 100);
    EXPECT_EQ(Pairs(arr[0].LeftArr), (PairList{{-5, 1}}));
    EXPECT_EQ(Pairs(arr[0].RightArr), (PairList{{5, 2}}));
    EXPECT_EQ(arr[1].Zh, 30);
    // Without the prefix "K10" is no stake (not stake 0): its line is named.
    // "k30" is a stake text the ground file reads too.
    CStringArray problems;
    arr.InitFromCustomFile(path, L',', Bghn::JueDuiGaoCheng, 0, 0, &problems);
    ASSERT_EQ(arr.GetSize(), 2);
    EXPECT_EQ(arr[0].Zh, 20);
    EXPECT_EQ(arr[1].Zh, 30);
    ASSERT_EQ(problems.GetSize(), 1);
    EXPECT_EQ(problems[0], CString(L"第1行: \"K10\"不是桩号, 该行未读入"));

    // Three lines a section, heights from the previous point, stakes through
    // the chain beside the file; a trailing part of a section is not read.
    CBrokenChain chain;
    chain.AddOneBC(1000, 1100);
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\imp\\ground.dl"));
    // The stake b1150 goes back through the chain to 1000 + (1150 - 1100) = 1050. The left steps
    // lead from the centre at 10 to (2, 9) and (5, 8), the right one to (4, 11). The fourth line
    // opens a section that is never completed.
    suitetest::WriteText(path.GetString(), L"b1150;10\r\n2;-1;3;-1\r\n4;1\r\n70;5\r\n");
    arr.InitFromCustomFile(path, L';', Bghn::XiangDuiQianDian, 0, 1);
    // This importer leaves the array in the mode it was given, although the pairs are stored as
    // elevations.
    EXPECT_EQ(arr.GetElevMode(), Bghn::XiangDuiQianDian);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_DOUBLE_EQ(arr[0].Zh, 1050);
    EXPECT_EQ(Pairs(arr[0].LeftArr), (PairList{{2, 9}, {5, 8}}));
    EXPECT_EQ(Pairs(arr[0].RightArr), (PairList{{4, 11}}));
    arr.InitFromCustomFile(L"T:\\imp\\none.txt", L';', Bghn::JueDuiGaoCheng, 0, 0);
    EXPECT_EQ(arr.GetSize(), 1); // kept, silently
    EXPECT_EQ(arr.GetElevMode(), Bghn::XiangDuiQianDian);
    // An unknown layout, unlike a missing file, empties the array.
    arr.InitFromCustomFile(path, L';', Bghn::JueDuiGaoCheng, 0, 7);
    EXPECT_EQ(arr.GetSize(), 0);
}

// The sections as text: "stake centre(second) | left pairs | right pairs",
// the second centre only where the section has one.
std::wstring Sections(const Bghn::HDMDataArray& arr) {
    // Ten significant digits keep a value such as 10.220011 apart from 10.22 and hide the rounding
    // noise of sums in doubles.
    auto number = [](double v) {
        wchar_t text[40];
        std::swprintf(text, 40, L"%.10g", v);
        return std::wstring(text);
    };
    std::wstring out;
    for (const OneHDMData& s : arr) {
        out += number(s.Zh) + L" " + number(s.MidElev1);
        if (s.bHasMidElev2) out += L"(" + number(s.MidElev2) + L")";
        // Goes over pointers to the two sides, so neither array is copied. A side without points
        // shows up as 0 0.
        for (const Bghn::PingJuArray* side : {&s.LeftArr, &s.RightArr}) {
            out += L" |";
            for (const PingJu_GaoChen& p : *side)
                out += L" " + number(p.PingJu) + L" " + number(p.GaoCheng);
        }
        out += L"\n";
    }
    return out;
}

// The user-described form checks its words as the ground file does: an
// elevation that is no number (a word, "nan", 1e2, 1e400, which a save would
// write as "inf") is never read; its point, or its line, is left out and
// named by the file's line.
TEST_F(GroundImportTest, UserDescribedFormReadsNoWordAsANumber) {
    struct Case {
        const char* name;
        // Written byte for byte, so a case may end without a line end.
        std::string bytes;
        wchar_t separator;
        Bghn::ElevMode mode;
        int layout;
        // Empty when no section is left. A bad centre elevation costs the section, with its side
        // lines in the three-line layout, and is reported once. A bad word among the points costs
        // only its pair: in 2;99;abc;98;5;97 the reading goes on with 5 and 97.
        std::wstring sections;
        std::vector<std::wstring> named;
    } cases[] = {
        {"an infinite centre elevation, heights from the previous point", "1 1e400", L' ', Bghn::XiangDuiQianDian,
         0, L"", {L"第1行: 中桩高程\"1e400\"不是数字, 该行未读入"}},
        {"a centre elevation nan", "1 nan", L' ', Bghn::JueDuiGaoCheng, 0, L"",
         {L"第1行: 中桩高程\"nan\"不是数字, 该行未读入"}},
        {"an infinite point elevation after a comment and an empty line", "// head\r\n\r\n1 100 -3 1e400 4 101",
         L' ', Bghn::JueDuiGaoCheng, 0, L"1 100 | 0 0 | 4 101\n", {L"第3行: \"-3 1e400\"不是数字, 这一点未读入"}},
        {"three lines: a word among the left points", "10;100\r\n2;99;abc;98;5;97\r\n4;101\r\n", L';',
         Bghn::JueDuiGaoCheng, 1, L"10 100 | 2 99 5 97 | 4 101\n", {L"第2行: \"abc 98\"不是数字, 这一点未读入"}},
        {"three lines: a stake line whose centre elevation is a word", "10;1O0\r\n2;99\r\n4;101\r\n", L';',
         Bghn::JueDuiGaoCheng, 1, L"", {L"第1行: 中桩高程\"1O0\"不是数字, 该行未读入"}},
        {"a centre elevation in exponent form", "1 1e2", L' ', Bghn::JueDuiGaoCheng, 0, L"",
         {L"第1行: 中桩高程\"1e2\"不是数字, 该行未读入"}},
        {"a point elevation in exponent form", "1 100 -3 1E2 4 101", L' ', Bghn::JueDuiGaoCheng, 0,
         L"1 100 | 0 0 | 4 101\n", {L"第1行: \"-3 1E2\"不是数字, 这一点未读入"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(path.GetString(), c.bytes);
        Bghn::HDMDataArray arr;
        CStringArray problems;
        arr.InitFromCustomFile(path, c.separator, c.mode, 0, c.layout, &problems);
        EXPECT_EQ(Sections(arr), c.sections);
        std::vector<std::wstring> named;
        for (const CString& p : problems) named.emplace_back(p.GetString());
        EXPECT_EQ(named, c.named);
    }
}

// Files whose ground points a save lost or changed, each read by its
// importer, saved as the road's ground elevation file and opened again: a
// point at offset 0 on a side of the three-line form is that side's centre
// elevation (the file keeps none there); values are written with the four
// decimals of the file, so more are rounded; a side without a point holds
// (0, 0) in every mode; a stake no road has is refused with its line.
TEST_F(GroundImportTest, ImportedGroundReadsBackFromTheGroundFile) {
    using Read = std::function<void(Bghn::HDMDataArray&, const CString&)>;
    // The importers get one common signature here, so each row of the table can name its own. The
    // last argument, 1, selects three lines a section.
    const Read customThree = [](Bghn::HDMDataArray& a, const CString& p) {
        a.InitFromCustomFile(p, L' ', Bghn::JueDuiGaoCheng, 0, 1);
    };
    const Read customOne = [](Bghn::HDMDataArray& a, const CString& p) {
        a.InitFromCustomFile(p, L' ', Bghn::JueDuiGaoCheng, 0, 0);
    };
    // The same one-line layout, with heights taken against the centre.
    const Read customRelative = [](Bghn::HDMDataArray& a, const CString& p) {
        a.InitFromCustomFile(p, L' ', Bghn::XiangDuiMidZh, 0, 0);
    };
    const Read bghn = [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromBghnFile(p, nullptr); };
    const Read survey = [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromWhsjyFile(p); };
    const struct {
        const char* label;
        std::string bytes;
        Read read;
        // A left point at offset 0 replaces the first centre, and the one from the stake line
        // stays on for the right side: 100 10 with 0 11 gives 11(10). On the right it becomes the
        // second centre, 10(11). In the relative row only the real point is lifted, 9 - 1 = 8, and
        // the empty side stays (0, 0).
        std::wstring read1; // as read
        // Differs from the text before only where the file's four decimals round a value, as with
        // 10.00004, which is written as 10.
        std::wstring read2; // as opened after the save
        const wchar_t* logged;
    } rows[] = {
        {"ground-custom-offset-zero.txt", "100 10\r\n0 11 -5 9\r\n5 12\r\n", customThree,
         L"100 11(10) | -5 9 | 5 12\n", L"100 11(10) | -5 9 | 5 12\n", nullptr},
        {"a right point at offset 0 gives the second centre", "100 10\r\n-5 9\r\n0 11 5 12\r\n", customThree,
         L"100 10(11) | -5 9 | 5 12\n", L"100 10(11) | -5 9 | 5 12\n", nullptr},
        {"without a centre on the stake line the left point at 0 is the centre", "100\r\n-5 9 0 11\r\n5 12\r\n",
         customThree, L"100 11 | -5 9 | 5 12\n", L"100 11 | -5 9 | 5 12\n", nullptr},
        {"ground-custom-fourth-decimal.txt", "100 10.00004 -5 9 5 11\r\n", customOne,
         L"100 10.00004 | -5 9 | 5 11\n", L"100 10 | -5 9 | 5 11\n", nullptr},
        {"heights above the centre, a side without a point", "-0 9 -5 -1\r\n", customRelative,
         L"0 9 | -5 8 | 0 0\n", L"0 9 | -5 8 | 0 0\n", nullptr},
        {"ground-fifth-decimal.bghn", "0 10.220011\r\n", bghn, L"0 10.220011 | 0 0 | 0 0\n",
         L"0 10.22 | 0 0 | 0 0\n", nullptr},
        {"institute-stake-beyond-limit.txt", "z=20000000,1\r\n\r\n-5,4\r\n", survey, L"", L"",
         L"行号：1，原始数据：z=20000000,1"},
        {"a survey text stake beyond a road's", "K100\r\n0 10\r\nK20000000\r\n-5 9\r\n",
         [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromTxtFile(p); }, L"100 10 | 0 0 | 0 0\n",
         L"100 10 | 0 0 | 0 0\n", L"行号：3，原始数据：K20000000"},
    };
    const CString saved = L"T:\\imp\\road.bghn";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        suitetest::WriteBytes(path.GetString(), row.bytes);
        // The log of an earlier row must not satisfy the check of this one. Removing a file that
        // does not exist is no error for std::filesystem::remove.
        std::filesystem::remove(Native(L"T:\\Work\\vrbghlog.txt"));
        // Only the rows that log a line bring up the question, so only they get an answer.
        if (row.logged) Script(L"no");
        Bghn::HDMDataArray first;
        row.read(first, path);
        EXPECT_EQ(Sections(first), row.read1);
        if (row.logged) {
            EXPECT_NE(suitetest::ReadText(L"T:\\Work\\vrbghlog.txt").find(row.logged), std::wstring::npos);
        }
        // Saved as elevations even where the import was relative, because the ground file is read
        // back in mode 0.
        ASSERT_TRUE(first.SaveDataToFile(Bghn::JueDuiGaoCheng, saved, nullptr));
        Bghn::HDMDataArray back;
        ASSERT_TRUE(back.InitFromBghnFile(saved, nullptr));
        EXPECT_EQ(Sections(back), row.read2);
    }
}

// The other programs' ground files by the row rule: a word that is no
// plain number (an offset `abc` read as 0, which put the point on the centre
// line; `1e2` read as 100) leaves its line out (a stake line its section),
// logged with its line in the file and the word; good files of every line
// end read whole.
TEST_F(GroundImportTest, AWordThatIsNoNumberLeavesItsLineOutNamed) {
    using Read = std::function<void(Bghn::HDMDataArray&, const CString&)>;
    // One signature for the three importers lets the two tables below choose between them.
    const Read survey = [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromTxtFile(p); };
    const Read field = [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromWhsjyFile(p); };
    const Read stakes = [](Bghn::HDMDataArray& a, const CString& p) { a.InitFromInpFile(p); };
    const struct {
        const char* name;
        Read read;
        std::string bytes;
        // In the first case the lost line leaves -5 10.2 and 5 10.8, and the centre is halfway
        // between them, 10.5. A refused stake takes its points with it, so the -5 9 after Kabc
        // must not end up in section 100.
        std::wstring sections;
        // The survey text form logs just the refused stake, while the field survey form also logs
        // the points that follow it.
        std::vector<std::wstring> logged;
    } cases[] = {
        {"survey text: an offset abc", survey, "K100\r\n-5 10.2\r\nabc 10.5\r\n5 10.8\r\n",
         L"100 10.5 | -5 10.2 | 5 10.8\n", {L"行号：3，原始数据：abc 10.5  平距 abc 表示有问题"}},
        {"survey text: an elevation in exponent form after a blank line", survey,
         "K100\r\n\r\n-5 1e2\r\n0 10.5\r\n", L"100 10.5 | 0 0 | 0 0\n", {L"行号：3，原始数据：-5 1e2  高程 1e2 表示有问题"}},
        {"survey text: a stake abc leaves its section out", survey, "K100\r\n0 10\r\nKabc\r\n-5 9\r\n",
         L"100 10 | 0 0 | 0 0\n", {L"行号：3，原始数据：Kabc  桩号 abc 表示有问题"}},
        {"survey text: four words", survey, "K100\r\n-5 10 10.2 9\r\n", L"100 0 | 0 0 | 0 0\n",
         {L"行号：2，原始数据：-5 10 10.2 9  数据个数不对(有4个,每行应有2至3个)"}},
        {"field survey: an offset abc, the file's blank lines counted", field,
         "z=100,10.5\r\n\r\n-5,10.2\r\n\r\nabc,10.4\r\n\r\n5,10.8\r\n", L"100 10.5 | 5 10.2 | 5 10.8\n",
         {L"行号：5，原始数据：abc,10.4  平距 abc 表示有问题"}},
        {"field survey: a centre in exponent form", field, "z=100,1e2\r\n-5,10.2\r\nz=200,20\r\n",
         L"200 20 | 0 0 | 0 0\n", {L"行号：1，原始数据：z=100,1e2  中桩高程 1e2 表示有问题", L"行号：2，原始数据：-5,10.2"}},
        {"stake list: abc and 1e2", stakes, "100\r\nabc\r\n1e2\r\n120.5\r\n", L"100 0 | 0 0 | 0 0\n120.5 0 | 0 0 | 0 0\n",
         {L"行号：2，原始数据：abc  桩号 abc 表示有问题", L"行号：3，原始数据：1e2  桩号 1e2 表示有问题"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(path.GetString(), c.bytes);
        // A log from the case before would make the checks below meaningless.
        std::filesystem::remove(Native(L"T:\\Work\\vrbghlog.txt"));
        Script(L"no");
        Bghn::HDMDataArray arr;
        c.read(arr, path);
        EXPECT_EQ(Sections(arr), c.sections);
        const std::wstring log = suitetest::ReadText(L"T:\\Work\\vrbghlog.txt");
        CString count;
        count.Format(L"本次转换共有 %d 行数据无效！", static_cast<int>(c.logged.size()));
        // The total in the log has to equal the number of lines expected, so an extra entry is
        // noticed even though the entries are searched one by one.
        EXPECT_NE(log.find(count.GetString()), std::wstring::npos) << log;
        // With the line end added, the reason has to be the last thing on its log line.
        for (const std::wstring& line : c.logged)
            EXPECT_NE(log.find(line + L"\r\n"), std::wstring::npos) << log;
    }

    // Files in good order, alike but for line ends, tabs and a missing last line end. A lone CR
    // has to split lines as CR LF does.
    const struct {
        const char* name;
        Read read;
        std::string bytes;
        std::wstring sections;
    } forms[] = {
        {"survey text, CR LF", survey, "K100\r\n-5 10.2\r\n0 10.5\r\n5 10.8 10.9\r\n", L"100 10.5 | -5 10.2 | 5 10.8 5 10.9\n"},
        {"survey text, LF", survey, "K100\n-5 10.2\n0 10.5\n5 10.8 10.9\n", L"100 10.5 | -5 10.2 | 5 10.8 5 10.9\n"},
        {"survey text, a lone CR", survey, "K100\r-5 10.2\r0 10.5\r5 10.8 10.9\r", L"100 10.5 | -5 10.2 | 5 10.8 5 10.9\n"},
        {"survey text, tabs", survey, "K100\r\n-5\t10.2\r\n0\t10.5\r\n5\t10.8\t10.9\r\n", L"100 10.5 | -5 10.2 | 5 10.8 5 10.9\n"},
        {"survey text, no final line end", survey, "K100\r\n-5 10.2\r\n0 10.5\r\n5 10.8 10.9",
         L"100 10.5 | -5 10.2 | 5 10.8 5 10.9\n"},
        {"field survey, a lone CR", field, "z=100,10.5\r-5,10.2\r5,10.8", L"100 10.5 | 5 10.2 | 5 10.8\n"},
        {"field survey, LF", field, "z=100,10.5\n\n-5,10.2\n5,10.8\n", L"100 10.5 | 5 10.2 | 5 10.8\n"},
        {"stake list, a lone CR and no final line end", stakes, "100\r120.5", L"100 0 | 0 0 | 0 0\n120.5 0 | 0 0 | 0 0\n"},
        {"stake list, tabs", stakes, "100\tK0+100\r\n120.5\r\n", L"100 0 | 0 0 | 0 0\n120.5 0 | 0 0 | 0 0\n"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        suitetest::WriteBytes(path.GetString(), f.bytes);
        // No answer is scripted in this loop; the equal count afterwards shows that a good file is
        // read without a message.
        const std::size_t before = storetest::MessageCount();
        Bghn::HDMDataArray arr;
        f.read(arr, path);
        EXPECT_EQ(Sections(arr), f.sections);
        EXPECT_EQ(storetest::MessageCount(), before);
    }
}

// The lines are the number of sections, a stake, the number of left and right point lines, and
// then those lines. Each side starts with its centre at offset 0, and this line is included in the
// count: 2 2 means a centre and one point on either side.
const wchar_t* const kHdx = L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n";

TEST_F(GroundImportTest, OutsideCrossSectionFile) {
    const CString hdx = L"T:\\imp\\road.hdx";
    suitetest::WriteText(hdx.GetString(), kHdx);
    Bghn::HDMDataArray arr;
    arr.InitFromHdxFile(hdx);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr[0].Zh, 100);
    EXPECT_EQ(arr[0].MidElev1, 10);
    // The two sides give different centres, 10 and 10.2, so the second is kept. Further down both
    // are 20 and the flag stays false.
    EXPECT_TRUE(arr[0].bHasMidElev2);
    EXPECT_EQ(arr[0].MidElev2, 10.2);
    EXPECT_EQ(Pairs(arr[0].LeftArr), (PairList{{-5, 9}}));
    EXPECT_EQ(Pairs(arr[0].RightArr), (PairList{{5, 11}}));
    EXPECT_EQ(storetest::MessageCount(), 0u);

    // A faulty section is left out whole; the next one is read.
    suitetest::WriteText(hdx.GetString(), L"2\r\n100\r\n3 1\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n"
                                          L"200\r\n1 1\r\n0 20\r\n0 20\r\n");
    // Section 100 announces three left lines, but the third one starts the right side with its
    // offset of 0. The sum of 3 and 1 still fits the four lines, so only the offset gives it away.
    Script(L"yes");
    arr.InitFromHdxFile(hdx);
    ASSERT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(arr[0].Zh, 200);
    EXPECT_FALSE(arr[0].bHasMidElev2);
    EXPECT_NE(suitetest::ReadText(L"T:\\Work\\hdxErr.log").find(L"桩号100处，左侧平距高程数目不对"),
              std::wstring::npos);
    EXPECT_NE(storetest::LastMessage().find(L"T:\\Work\\hdxErr.log"), std::wstring::npos);
    const auto requests = platform::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, L"T:\\Work\\hdxErr.log");

    // Unreadable or without a line: the sections kept, silently.
    const std::size_t before = storetest::MessageCount();
    // Neither this call nor the one with a lone comment shows a message, so no answer is scripted,
    // and section 200 stays.
    arr.InitFromHdxFile(L"T:\\imp\\none.hdx");
    suitetest::WriteText(hdx.GetString(), L"; only a comment\r\n");
    arr.InitFromHdxFile(hdx);
    EXPECT_EQ(arr.GetSize(), 1);
    EXPECT_EQ(storetest::MessageCount(), before);
}

TEST_F(GroundImportTest, DamagedOutsideFiles) {
    // Each text is the good one-section file with a single thing changed, or cut short, together
    // with the log line it has to cause.
    struct Case {
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        {L"x\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n",
         L"文件第一非空行表示的桩号数x错误 ，应该为 >0 的整数"},
        {L"2\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n",
         L"文件规定的桩号数 2 与文件中实际记录的桩号数不符"},
        {L"1\r\n10a\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n", L"第2行：10a桩号表示错误，应为实数"},
        {L"1\r\n100\r\n0 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n",
         L"第3行：0左侧平距高程数目表示错误，应为正整数  "},
        {L"1\r\n100\r\n2 x\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n",
         L"第3行：x右侧平距高程数目表示错误，应为正整数"},
        {L"1\r\n100\r\n2 2\r\n1 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n",
         L"桩号100处，1 10左侧平距高程表示错误,此处平距应为0"},
        {L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9 1\r\n0 10.2\r\n5 11\r\n",
         L"桩号100处，-5 9 1左侧平距高程表示错误"},
        {L"1\r\n100\r\n2 2\r\n0 10\r\n-5x 9\r\n0 10.2\r\n5 11\r\n",
         L"桩号100处，-5x 9左侧平距高程表示错误,平距应为实数"},
        {L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9y\r\n0 10.2\r\n5 11\r\n",
         L"桩号100处，-5 9y左侧平距高程表示错误,高程应为实数"},
        {L"1\r\n100\r\n2 3\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n", L"桩号100处，右侧平距高程数目不对"},
        // Changed: a sign alone was a number, read as 0.
        {L"1\r\n100\r\n2 2\r\n0 10\r\n- 9\r\n0 10.2\r\n5 11\r\n",
         L"桩号100处，- 9左侧平距高程表示错误,平距应为实数"},
        {L"1\r\n+\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n", L"+桩号表示错误，应为实数"},
        {L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 1z\r\n",
         L"桩号100处，5 1z右侧平距高程表示错误,高程应为实数"},
        {L"1\r\n100\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11 1\r\n",
         L"桩号100处，5 11 1右侧平距高程表示错误"},
        // A section without point lines, and a stake line at the end.
        {L"1\r\n100\r\n2 2\r\n", L"桩号100处，左侧平距高程数目不对"},
        {L"1\r\n100\r\n", L"文件规定的桩号数 1 与文件中实际记录的桩号数不符"},
    };
    const CString hdx = L"T:\\imp\\bad.hdx";
    for (const Case& c : cases) {
        suitetest::WriteText(hdx.GetString(), c.text);
        Bghn::HDMDataArray arr;
        Script(L"no");
        arr.InitFromHdxFile(hdx);
        // Each import writes the log anew, which the whole-file comparison further down relies on.
        const std::wstring log = suitetest::ReadText(L"T:\\Work\\hdxErr.log");
        std::wstring line = c.message;
        while (line.back() == L' ') // the log's lines lose their trailing blanks
            line.pop_back();
        EXPECT_NE(log.find(line + L"\r\n"), std::wstring::npos) << CStringA(c.message).GetString();
        // Messages that begin with the word for file concern the number of sections on the first
        // line. The section itself is in order then and is still read.
        const bool goodSection = std::wstring(c.message).find(L"文件") == 0;
        // The length test sets apart the text that ends after its stake line: its message is about
        // the file too, but there is no section to read.
        EXPECT_EQ(arr.GetSize(), goodSection && std::wstring(c.text).size() > 20 ? 1 : 0)
            << CStringA(c.message).GetString();
    }

    // A point line missing its elevation is its own section's, told by its
    // line, and the next section is read whole.
    {
        suitetest::WriteText(hdx.GetString(), L"2\r\n100\r\n2 2\r\n0 10\r\n-5\r\n0 10.2\r\n5 11\r\n"
                                              L"200\r\n1 1\r\n0 12\r\n0 12\r\n");
        Bghn::HDMDataArray arr;
        Script(L"no");
        arr.InitFromHdxFile(hdx);
        EXPECT_EQ(suitetest::ReadText(L"T:\\Work\\hdxErr.log"), L"第5行：桩号100处，-5左侧平距高程表示错误,高程应为实数\r\n");
        ASSERT_EQ(arr.GetSize(), 1);
        EXPECT_NEAR(arr[0].Zh, 200, road::kSameStake);
    }

    // A stake line of control characters has no field: an empty stake text.
    const wchar_t nul[] = L"1\r\n\0\r\n2 2\r\n0 10\r\n-5 9\r\n0 10.2\r\n5 11\r\n";
    // The length is passed because the literal holds a NUL, at which a constructor from a plain
    // pointer would stop. The 1 taken off is the terminator that sizeof includes.
    suitetest::WriteText(hdx.GetString(), std::wstring(nul, sizeof nul / sizeof nul[0] - 1));
    Bghn::HDMDataArray arr;
    Script(L"no");
    arr.InitFromHdxFile(hdx);
    EXPECT_EQ(arr.GetSize(), 0);
    EXPECT_NE(suitetest::ReadText(L"T:\\Work\\hdxErr.log").find(L"第2行：桩号表示错误，应为实数"),
              std::wstring::npos);

    // Without a work folder the log cannot be written.
    suitetest::WriteText(hdx.GetString(), cases[1].text);
    // Runs the converter directly with an empty work folder, so there is no place for its log. The
    // text announces two sections and holds one, which gives it something to log.
    Bghn::CChangeHdx change(L"", hdx);
    Script(L"ok");
    change.go();
    EXPECT_NE(storetest::LastMessage().find(L"写错误文件日志错误!"), std::wstring::npos);
    // The section that was read is still in the result, although the log could not be written.
    EXPECT_EQ(change.m_result.GetSize(), 1);
}

} // namespace
