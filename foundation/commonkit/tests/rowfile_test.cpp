// The plain row rule: a row's words and count, the faults it names, and
// what a file gives under each choice of its caller.
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "mfc/collections.h"
#include "testkit/printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A stake, an elevation and a second elevation that may be left out.
KV::RowLayout GroundLike() {
    KV::RowLayout layout;
    layout.words = {{L"桩号", {}}, {L"高程", {}}, {L"第二高程", {}}};
    layout.least = 2;
    return layout;
}

TEST(RowFileTest, EachWordIsAPlainFiniteNumberAndTheCountIsTheLayouts) {
    const struct {
        const char* name;
        const wchar_t* line;
        std::vector<double> values; // empty: no row
        const wchar_t* fault;
    } cases[] = {
        {"two words", L"20.000 19.912", {20, 19.912}, L""},
        {"three words, tabs", L"20\t19.9\t18", {20, 19.9, 18}, L""},
        {"signs and a bare point", L"-20 +19. .5", {-20, 19, 0.5}, L""},
        {"one word", L"20.000", {}, L"  数据个数不对(有1个,每行应有2至3个)"},
        {"four words: two rows joined", L"20.000 19.912 60.000 19.012", {},
         L"  数据个数不对(有4个,每行应有2至3个)"},
        {"a word", L"abc 19.9", {}, L"  桩号 abc 表示有问题"},
        {"a letter O for a zero", L"20 8.O00", {}, L"  高程 8.O00 表示有问题"},
        {"past a double", L"20 1e400", {}, L"  高程 1e400 表示有问题"},
        {"exponent form", L"20 1e2", {}, L"  高程 1e2 表示有问题"},
        {"nan and inf, each named", L"20 nan inf", {}, L"  高程 nan 表示有问题  第二高程 inf 表示有问题"},
        {"a sign alone", L"20 -", {}, L"  高程 - 表示有问题"},
        {"a decimal comma", L"20 19,9", {}, L"  高程 19,9 表示有问题"},
        {"two signs", L"20 --1", {}, L"  高程 --1 表示有问题"},
        {"two points", L"20 1.2.3", {}, L"  高程 1.2.3 表示有问题"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KV::RowRead row;
        EXPECT_EQ(KV::ReadRow(c.line, GroundLike(), row), !c.values.empty());
        EXPECT_EQ(row.fault, c.fault);
        EXPECT_EQ(row.values, c.values);
    }
}

TEST(RowFileTest, OwnWordReadersRepeatedWordsAndTheCountFaultsWording) {
    KV::RowLayout stake = GroundLike();
    stake.words[0].read = [](const CString& word, double& value) {
        if (word != L"K1") return false;
        value = 1000;
        return true;
    };
    KV::RowRead row;
    ASSERT_TRUE(KV::ReadRow(L"K1 5", stake, row));
    EXPECT_EQ(row.values, (std::vector<double>{1000, 5}));
    EXPECT_FALSE(KV::ReadRow(L"1000 5", stake, row));
    EXPECT_EQ(row.fault, L"  桩号 1000 表示有问题");

    KV::RowLayout pairs;
    pairs.words = {{L"距离", {}}, {L"高差", {}}};
    pairs.repeat = true;
    EXPECT_TRUE(KV::ReadRow(L"", pairs, row));
    EXPECT_TRUE(KV::ReadRow(L"2 0.5 3 x", pairs, row) == false);
    EXPECT_EQ(row.fault, L"  高差 x 表示有问题");
    EXPECT_FALSE(KV::ReadRow(L"2 0.5 3", pairs, row));
    EXPECT_EQ(row.fault, L"  数据个数不对(有3个,每行应为2的倍数)");
    EXPECT_TRUE(row.countWrong);

    EXPECT_FALSE(KV::ReadRow(L"1 2 3 4 5 6 7", KV::PlainRowLayout(6, L"超高图"), row));
    EXPECT_EQ(row.fault, L"  数据个数不对(有7个,超高图每行应有6个)");
    EXPECT_EQ(KV::RowFaultText(L"T:\\a.cgt", 4, row.fault), L"文件T:\\a.cgt第4行有错:  数据个数不对(有7个,超高图每行应有6个)");
    EXPECT_EQ(KV::RowFaultText(L"", 4, L"  高程 x 表示有问题"), L"文件第4行有错:  高程 x 表示有问题");
}

// A kind or a count: a plain number without a point that an int holds.
TEST(RowFileTest, AWholeNumberWordIsPlainWithoutAPoint) {
    const struct {
        const wchar_t* word;
        bool reads;
        double value;
    } cases[] = {
        {L"2", true, 2},           {L"-3", true, -3},          {L"+0", true, 0},
        {L"2147483647", true, 2147483647.0},                    {L"2.5", false, 0},
        {L"2.000", false, 0},      {L"1e2", false, 0},         {L"abc", false, 0},
        {L"1O", false, 0},         {L"2147483648", false, 0},  {L"-2147483649", false, 0},
        {L"2abc", false, 0},       {L"", false, 0},
    };
    for (const auto& c : cases) {
        double value = 0;
        EXPECT_EQ(KV::ReadWholeNumber(c.word, value), c.reads) << c.word;
        EXPECT_EQ(value, c.value) << c.word;
        int whole = 0;
        EXPECT_EQ(KV::ReadWholeInt(c.word, whole), c.reads) << c.word;
        EXPECT_EQ(whole, static_cast<int>(c.value)) << c.word;
    }
}

// An empty field (two separators side by side in a key line or a form) is
// no number, nor blanks alone.
TEST(RowFileTest, AnEmptyFieldIsNoNumber) {
    for (const wchar_t* text : {L"", L"  ", L"\t"}) {
        double value = 7;
        EXPECT_FALSE(KV::ReadPlainNumber(text, value));
        EXPECT_EQ(value, 7);
    }
    double value = 0;
    EXPECT_TRUE(KV::ReadPlainNumber(L" 3.500 ", value));
    EXPECT_EQ(value, 3.5);
}

// Lines 1 to 5 of a file with a bad line 3: refused whole, read to line
// 2, or read without line 3; empty lines are passed over and the numbers
// given are the lines'.
TEST(RowFileTest, TheCallerChoosesWhatAFileWithABadLineGives) {
    CStringArray lines;
    for (const wchar_t* line : {L"0 10", L"20 11", L"40 abc", L"", L"60 12 11.5"})
        lines.Add(line);
    const std::vector<int> numbers{2, 3, 4, 5, 7};
    const struct {
        KV::RowFailure failure;
        bool whole;
        std::vector<int> rows;
    } cases[] = {
        {KV::RowFailure::kRefuseFile, false, {}},
        {KV::RowFailure::kEndAtLastWholeRow, true, {2, 3}},
        {KV::RowFailure::kLeaveOutLine, true, {2, 3, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.failure));
        KV::RowFile file;
        EXPECT_EQ(KV::ReadRowLines(lines, &numbers, GroundLike(), c.failure, file), c.whole);
        std::vector<int> read;
        for (const KV::RowLine& row : file.rows) read.push_back(row.line);
        EXPECT_EQ(read, c.rows);
        ASSERT_EQ(file.failed.size(), 1u);
        EXPECT_EQ(file.failed[0].line, 4);
        EXPECT_EQ(file.failed[0].row.fault, L"  高程 abc 表示有问题");
    }
    KV::RowFile file;
    EXPECT_TRUE(KV::ReadRowLines(lines, nullptr, GroundLike(), KV::RowFailure::kLeaveOutLine, file));
    ASSERT_EQ(file.failed.size(), 1u);
    EXPECT_EQ(file.failed[0].line, 3);
}

} // namespace
