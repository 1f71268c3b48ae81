#include "store_messages.h"
#include "store_test.h"

#include "roadstore/brokenchain.h"

#include "mfc/archive.h"
#include "mfc/file.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using storetest::StoreTest;
namespace fs = std::filesystem;

CBrokenChain Chain(std::initializer_list<std::pair<double, double>> breaks) {
    CBrokenChain chain;
    for (auto [before, after] : breaks)
        chain.AddOneBC(before, after);
    return chain;
}

TEST(BrokenChainStakes, ContinuousStationsToWrittenTexts) {
    const CBrokenChain none;
    const CBrokenChain gap = Chain({{1000, 1100}});    // a jump ahead: 1000..1100 is written nowhere
    const CBrokenChain overlap = Chain({{1000, 900}}); // a jump back: 900..1000 is written twice
    struct Row {
        const CBrokenChain* chain;
        double station;
        bool withK;
        const wchar_t* text;
    } rows[] = {
        {&none, 1250.5, false, L"1250.5"},     {&none, 1250.5, true, L"K1250.5"},
        {&gap, 999, false, L"a999"},           {&gap, 1000, false, L"b1100"},
        {&gap, 1000.0000005, false, L"b1100"}, {&gap, 1050, false, L"b1150"},
        {&gap, 1050, true, L"bK1150"},         {&overlap, 1050, false, L"b950"},
        {&overlap, 950, false, L"a950"},       {&gap, 0.0000004, false, L"a0"},
        {&none, 0.0000004, false, L"0"},       {&none, -12.5, false, L"-12.5"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.chain->GetBCStake(r.station, r.withK), CString(r.text)) << r.station;

    EXPECT_EQ(gap.GetBCStake(CString(L"K1050"), false, true), CString(L"b1150"));
    EXPECT_EQ(gap.GetBCStake(CString(L"0.0000004"), false, false), CString(L"a0"));
    CString letter = L"x";
    EXPECT_DOUBLE_EQ(none.AdjustStake(1250.5, letter), 1250.5);
    EXPECT_TRUE(letter.IsEmpty());
}

TEST(BrokenChainStakes, WrittenTextsToContinuousStations) {
    const CBrokenChain none;
    const CBrokenChain gap = Chain({{1000, 1100}});
    const CBrokenChain overlap = Chain({{1000, 900}});
    struct Row {
        const CBrokenChain* chain;
        const wchar_t* text;
        bool allowK;
        bool ok;
        double station;
    } rows[] = {
        {&none, L"1250.5", false, true, 1250.5},
        {&gap, L"a999", false, true, 999},
        {&gap, L"b1100", false, true, 1000},
        {&gap, L"b1150", false, true, 1050},
        {&gap, L"b1050", false, false, 1050}, // in the gap: no chain writes it
        {&overlap, L"b950", false, true, 1050},
        {&overlap, L"a950", false, true, 950},
        {&overlap, L"950", false, true, 950}, // the lowest chain that writes it
        {&gap, L"c950", false, true, 950},    // no candidate of that chain: the written value
        {&gap, L"K950", true, true, 950},     // a "K" without a letter: the lowest chain that writes it
        {&none, L"K40", true, true, 40},
        {&none, L"K40", false, false, 40},    // without allowK the "K" is taken as the letter
        {&none, L"K0+040", true, false, 0},   // a stake label, no stake text
        {&gap, L"bK1150", true, true, 1050},
        {&gap, L"bl150", true, false, 0}, // a letter for a one is no "K": no stake text
        {&gap, L"-a12.5", false, true, -12.5},
        {&gap, L"a-12.5", false, true, -12.5},
        {&gap, L"-K12.5", true, true, -12.5},
        {&gap, L"-aK12.5", true, true, -12.5},
        {&gap, L" b1150 ", false, true, 1050},
        {&gap, L"a0.0000004", false, true, 0},
        {&gap, L"B1150", false, false, 1150}, // letters are lower case
        {&gap, L"bx", false, false, 0},
        {&gap, L"", false, false, 0},
        {&gap, L"-", true, false, 0},
        // A number past the stakes a road has is no stake, and gives no
        // number that is not finite: "5e550" read as infinity and was
        // written back as "i0".
        {&none, L"5e550", false, false, 0},
        {&gap, L"b5e550", false, false, 0},
        {&gap, L"-aK1e400", true, false, 0},
        {&none, L"10000000.5", false, false, 0},
        {&none, L"-1e7", false, true, -1e7},
        // No stake text whose leading number is past a double's range: 0,
        // not infinity, and no text past a road.
        {&gap, L"200100e1200IIIII.1", false, false, 0},
    };
    for (const Row& r : rows) {
        double station = -1;
        EXPECT_EQ(r.chain->GetRealStake(CString(r.text), station, r.allowK), r.ok)
            << CString(r.text).GetString();
        EXPECT_DOUBLE_EQ(station, r.station) << CString(r.text).GetString();
        // Past a road only where the number is: a text that is no stake for
        // other reasons (a gap, a letter) is not.
        const bool past = !r.ok && (CString(r.text).Find(L'e') >= 0 || std::wstring(r.text) == L"10000000.5") &&
                          CString(r.text).Find(L'I') < 0;
        EXPECT_EQ(r.chain->IsPastRoad(CString(r.text), r.allowK), past) << CString(r.text).GetString();
    }
    EXPECT_DOUBLE_EQ(gap.GetRealStake(CString(L"K950"), true), 950);
    EXPECT_DOUBLE_EQ(gap.GetRealStake(CString(L"b5e550"), false), 0);
    EXPECT_TRUE(gap.IsHaveStake(CString(L"b1150")));
    EXPECT_FALSE(gap.IsHaveStake(CString(L"b1050")));
    EXPECT_FALSE(gap.IsHaveStake(1050.0));
    EXPECT_TRUE(none.IsHaveStake(1e9));
}

// A stake word of a row file: a plain number or a stake text whose number
// is plain; the exponent form the stake texts take ("1e2", "a1e2") and
// every word that is no stake are none.
TEST(BrokenChainStakes, ARowFilesStakeWordIsPlain) {
    const CBrokenChain gap = Chain({{1000, 1100}});
    const struct {
        const wchar_t* text;
        bool allowK;
        bool ok;
        double station;
    } rows[] = {
        {L"1150", false, true, 1050},   {L"b1150", false, true, 1050}, {L"-a12.5", false, true, -12.5},
        {L"a-12.5", false, true, -12.5}, {L"bK1150", true, true, 1050}, {L"K950", true, true, 950},
        {L"1e2", false, false, 0},      {L"a1e2", false, false, 0},    {L"abc", true, false, 0},
        {L"nan", false, false, 0},      {L"1O0", false, false, 0},     {L"100000000", false, false, 0},
        {L"K950", false, false, 0},
    };
    for (const auto& r : rows) {
        double station = 0;
        EXPECT_EQ(gap.ReadRowStake(CString(r.text), station, r.allowK), r.ok) << CString(r.text).GetString();
        if (r.ok) EXPECT_DOUBLE_EQ(station, r.station) << CString(r.text).GetString();
    }
}

TEST(BrokenChainStakes, WrittenValueListsEveryChainThatCarriesIt) {
    CArray<double, double> stations;
    CStringArray letters;
    Chain({{1000, 900}}).GetRealStake(950.0, stations, letters);
    ASSERT_EQ(stations.GetSize(), 2);
    EXPECT_DOUBLE_EQ(stations[0], 950);
    EXPECT_DOUBLE_EQ(stations[1], 1050);
    ASSERT_EQ(letters.GetSize(), 2);
    EXPECT_EQ(letters[0], CString(L"a"));
    EXPECT_EQ(letters[1], CString(L"b"));

    letters.RemoveAll();
    CBrokenChain().GetRealStake(12.5, stations, letters);
    ASSERT_EQ(stations.GetSize(), 1);
    EXPECT_EQ(letters[0], CString(L"a"));
}

// Every text GetBCStake writes reads back to its station: "K40" of a road
// without breaks was refused with the "K" taken as a chain letter.
TEST(BrokenChainStakes, WrittenTextsReadBackToTheirStations) {
    const CBrokenChain none;
    const CBrokenChain gap = Chain({{1000, 1100}});
    const CBrokenChain overlap = Chain({{1000, 900}});
    struct Row {
        const CBrokenChain* chain;
        double station;
        const wchar_t* plain; // GetBCStake without the "K"
        const wchar_t* withK; // with it
    } rows[] = {
        {&none, 40, L"40", L"K40"},
        {&none, 0, L"0", L"K0"},
        {&none, -12.5, L"-12.5", L"K-12.5"},
        {&none, 1250.5, L"1250.5", L"K1250.5"},
        {&gap, 40, L"a40", L"aK40"},
        {&gap, 1000, L"b1100", L"bK1100"},
        {&gap, 1050, L"b1150", L"bK1150"},
        {&gap, -12.5, L"a-12.5", L"aK-12.5"},
        {&overlap, 950, L"a950", L"aK950"},
        {&overlap, 1050, L"b950", L"bK950"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.chain->GetBCStake(r.station, false), CString(r.plain));
        EXPECT_EQ(r.chain->GetBCStake(r.station, true), CString(r.withK));
        for (const auto& [text, allowK] : {std::pair{r.plain, false}, std::pair{r.plain, true}, std::pair{r.withK, true}}) {
            double station = -1;
            EXPECT_TRUE(r.chain->GetRealStake(CString(text), station, allowK))
                << CString(text).GetString() << " allowK " << allowK;
            EXPECT_DOUBLE_EQ(station, r.station) << CString(text).GetString() << " allowK " << allowK;
        }
    }
}

TEST(BrokenChainStakes, ChainLettersRunOnPastZ) {
    CString first, last;
    CBrokenChain().GetPrefixRange(first, last);
    EXPECT_TRUE(first.IsEmpty());
    EXPECT_TRUE(last.IsEmpty());

    CBrokenChain many;
    for (int i = 1; i <= 26; ++i)
        many.AddOneBC(i * 1000.0, i * 1000.0 + 100);
    many.GetPrefixRange(first, last);
    EXPECT_EQ(first, CString(L"a"));
    EXPECT_EQ(last, CString(L"{")); // the character after "z"
    const CString text = many.GetBCStake(26500.0, false);
    EXPECT_EQ(text, CString(L"{29100"));
    double station = 0;
    EXPECT_FALSE(many.GetRealStake(text, station, false));
    EXPECT_TRUE(many.GetRealStake(CString(L"z25200"), station, false));
    EXPECT_DOUBLE_EQ(station, 22700);
}

TEST(BrokenChainData, ArchiveHoldsBeforeThenAfter) {
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        CBCData(1000.5, 1100.25).Serialize(ar);
        ar.Close();
    }
    ASSERT_EQ(mem.GetLength(), 16u);
    double first = 0;
    std::memcpy(&first, mem.GetData(), sizeof first);
    EXPECT_DOUBLE_EQ(first, 1000.5);
    mem.SeekToBegin();
    CArchive ar(&mem, CArchive::load);
    CBCData back;
    back.Serialize(ar);
    EXPECT_DOUBLE_EQ(back.m_before, 1000.5);
    EXPECT_DOUBLE_EQ(back.m_after, 1100.25);
    EXPECT_TRUE(CBCData(1, 9) < CBCData(2, 0));
    EXPECT_FALSE(CBCData(2, 0) < CBCData(2, 9));
}

class BrokenChainFileTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        UseProjectFolder(L"T:\\P");
    }
};

TEST_F(BrokenChainFileTest, TagOnlyFileReadsFalseButTakesTheStakeCode) {
    suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n");
    suitetest::WriteText(L"T:\\P\\R2.dl", L"VORL80\r\n1000 1100\r\n");
    CBrokenChain chain(CString(L"R2"));
    ASSERT_FALSE(chain.IsEmpty());
    EXPECT_FALSE(chain.SetStakeCode(L"R1"));
    EXPECT_TRUE(chain.IsEmpty());
    EXPECT_EQ(chain.GetStakeCode(), CString(L"R1"));
    EXPECT_FALSE(chain.ReadBCFile(L"T:\\P\\R1.dl"));
    EXPECT_FALSE(chain.SetStakeCode(L"R9")); // no file: the code is kept
    EXPECT_EQ(chain.GetStakeCode(), CString(L"R1"));
    EXPECT_FALSE(chain.ReadBCFile(L"T:\\P\\R9.dl"));
}

TEST_F(BrokenChainFileTest, CommentsAndBlankLinesArePassedOverAndTheBreaksSorted) {
    suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n"
                                          L"3000 3050\r\n"
                                          L"; 500 600\r\n"
                                          L"\r\n"
                                          L"2000\t1900\r\n"
                                          L"1500 1600\r\n");
    CBrokenChain chain;
    ASSERT_TRUE(chain.SetStakeCode(L"R1"));
    CBCDataArray breaks;
    chain.GetBCData(breaks);
    ASSERT_EQ(breaks.GetSize(), 3);
    EXPECT_DOUBLE_EQ(breaks[0].m_before, 1500);
    EXPECT_DOUBLE_EQ(breaks[1].m_before, 2000);
    EXPECT_DOUBLE_EQ(breaks[1].m_after, 1900);
    EXPECT_DOUBLE_EQ(breaks[2].m_before, 3000);
    EXPECT_EQ(chain.GetBCStake(3000.0, false), CString(L"d3050"));
}

// A row by the row rule: two plain numbers a road's stakes can be. A row
// that is none (faults14/dl-chain-row-abc.dl, dropped without a word; `1e2`
// read as 100; three numbers, one, past a double's or a road's, all dropped
// without a word) refuses the file, every such line named by its line in
// the file: the road then has no breaks, where a break left out put every
// stake past it on the wrong chain. Good files of every line end read whole.
TEST_F(BrokenChainFileTest, ARowThatIsNoBreakRefusesTheFileNamedByItsLine) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::wstring> named;
    } cases[] = {
        {"faults14/dl-chain-row-abc.dl", "VORL\r\n200 abc\r\n",
         {L"断链文件T:\\P\\R1.dl第2行有错:  断后桩号 abc 表示有问题"}},
        {"an exponent after a good row and a comment", "VORL80\r\n100 110\r\n; note\r\n1e2 120\r\n",
         {L"第4行有错:  断前桩号 1e2 表示有问题"}},
        {"three numbers and one", "VORL80\r\n1000 1100 1200\r\n1500\r\n",
         {L"第2行有错:  数据个数不对(有3个,\"断链\"每行应有2个)", L"第3行有错:  数据个数不对(有1个,\"断链\"每行应有2个)"}},
        {"past a double's and past a road's", "VORL80\r\n1e999 5\r\n5 20000000\r\n",
         {L"第2行有错:  断前桩号 1e999 表示有问题", L"第3行有错:  断后桩号 20000000 表示有问题"}},
        // No tag line: the first break was taken for it and lost.
        {"faults15/bc-no-tag-line.dl", storetest::CaseBytes("bc-no-tag-line.dl"),
         {L"断链文件T:\\P\\R1.dl第1行有错:  无版本行(首行应以VORL80开头)"}},
        {"two breaks and no tag line", "; breaks\r\n100 120\r\n200 230\r\n",
         {L"断链文件T:\\P\\R1.dl第2行有错:  无版本行(首行应以VORL80开头)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        suitetest::WriteBytes(L"T:\\P\\R1.dl", c.bytes);
        CBrokenChain chain = Chain({{5, 6}});
        Script(L"ok");
        EXPECT_FALSE(chain.ReadBCFile(L"T:\\P\\R1.dl"));
        EXPECT_TRUE(chain.IsEmpty());
        storetest::ExpectFileRefusedNaming(c.named);
    }
    // Through the road's stake code, as every reader of the road takes it.
    suitetest::WriteBytes(L"T:\\P\\R1.dl", "VORL\r\n200 abc\r\n");
    Script(L"ok");
    CBrokenChain road;
    EXPECT_FALSE(road.SetStakeCode(L"R1"));
    EXPECT_NE(storetest::LastMessage().find(L"断后桩号 abc 表示有问题"), std::wstring::npos);

    const struct {
        const char* name;
        std::string bytes;
    } forms[] = {
        {"CR LF", "VORL80\r\n22.345 22.062\r\n62.345 62.862\r\n"},
        {"LF", "VORL80\n22.345 22.062\n62.345 62.862\n"},
        {"a lone CR", "VORL80\r22.345 22.062\r62.345 62.862\r"},
        {"tabs", "VORL80\r\n22.345\t22.062\r\n62.345\t62.862\r\n"},
        {"no final line end", "VORL80\r\n22.345 22.062\r\n62.345 62.862"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.name);
        suitetest::WriteBytes(L"T:\\P\\R1.dl", f.bytes);
        const std::size_t before = storetest::MessageCount();
        CBrokenChain chain;
        ASSERT_TRUE(chain.SetStakeCode(L"R1"));
        EXPECT_EQ(storetest::MessageCount(), before);
        CBCDataArray breaks;
        chain.GetBCData(breaks);
        ASSERT_EQ(breaks.GetSize(), 2);
        EXPECT_EQ(breaks[0].m_before, 22.345);
        EXPECT_EQ(breaks[0].m_after, 22.062);
        EXPECT_EQ(breaks[1].m_before, 62.345);
        EXPECT_EQ(breaks[1].m_after, 62.862);
    }
}

TEST_F(BrokenChainFileTest, SavedFileReadsBackSorted) {
    CBrokenChain chain = Chain({{2000.25, 2100}, {1000, 999.12345}});
    ASSERT_TRUE(chain.SaveBCFile(L"T:\\P\\R1.dl"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\R1.dl"), "VORL80\r\n1000 999.1235\r\n2000.25 2100\r\n");
    CBrokenChain back;
    ASSERT_TRUE(back.SetStakeCode(L"R1"));
    CBCDataArray a, b;
    chain.GetBCData(a);
    back.GetBCData(b);
    ASSERT_EQ(b.GetSize(), 2);
    EXPECT_DOUBLE_EQ(b[0].m_before, a[0].m_before);
    EXPECT_DOUBLE_EQ(b[1].m_after, a[1].m_after);

    CBrokenChain copy;
    copy = back;
    EXPECT_EQ(copy.GetBCStake(1500.0, false), back.GetBCStake(1500.0, false));
}

TEST_F(BrokenChainFileTest, FailedSaveKeepsTheOldFile) {
    suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n1000 1100\r\n");
    fs::create_directories(Native(L"T:\\P\\R2.dl")); // a folder in the way
    CBrokenChain chain = Chain({{5, 6}});
    EXPECT_FALSE(chain.SaveBCFile(L"T:\\P\\R2.dl"));
    EXPECT_FALSE(chain.SaveBCFile(L"T:\\Missing\\R1.dl"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\R1.dl"), "VORL80\r\n1000 1100\r\n");
}

} // namespace
