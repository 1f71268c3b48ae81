// The shared earthwork allocation: a source that runs out with a class that
// yields nothing, the words of the allocation file (pairs, ranges, numbers),
// its sections as read, and the factor texts of the dialogs.
#include "roadstore/earthalloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using earthalloc::Record;

// A stretch with 1000 of cut split by the default composition.
Record ThousandCut() {
    Record r;
    r.totalCut = r.availableCut = 1000;
    r.SplitTotalCut();
    return r;
}

// Traced for the two cases: without the 100 of class I, soil gives 350 - 100 = 250 and rock its
// full 650; without the 300 of class VI, soil gives 350 and rock 650 - 300 = 350.
TEST(EarthAllocRecord, ASourceThatRunsOutKeepsInItsCutOnlyAClassYieldingNothing) {
    struct Case {
        const char* name;
        int silentClass;         // made to yield nothing
        bool byFactor;           // by a factor of 0, else by a utilisation of 0
        double soil, rock;       // natural volumes taken
    };
    const Case cases[] = {
        {"factor 0 on class I", 1, true, 250, 650},
        {"utilisation 0 on class VI", 6, false, 350, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        earthalloc::Factors factors;
        Record source = ThousandCut();
        // Classes are numbered from 1 in the method calls but stored from 0 in the arrays, hence
        // the - 1. A zero factor must count as no yield, as a division by it would have no usable
        // result.
        if (c.byFactor)
            factors.m_value[c.silentClass - 1] = 0;
        else
            source.utilisation[c.silentClass - 1] = 0;
        // Read before the transfer, which lowers the volumes of the source; the same goes for the
        // yield below.
        const double kept = source.GetClassVolume(c.silentClass);
        Record target;
        // More than the source can yield, so the cut runs out and not the need.
        target.fillNeeded = 5000;
        const double yield = source.TotalUsableFill(factors);
        double soil = 0, rock = 0;
        source.TransferTo(target, factors, soil, rock);
        EXPECT_DOUBLE_EQ(soil, c.soil);
        EXPECT_DOUBLE_EQ(rock, c.rock);
        EXPECT_DOUBLE_EQ(source.GetClassVolume(c.silentClass), kept);
        // The class no fill can use stays in the cut, for a spoil pit.
        EXPECT_DOUBLE_EQ(source.availableCut, kept);
        // The need falls by the usable fill, not by the natural volume taken: soil and rock are
        // measured before the factors.
        EXPECT_DOUBLE_EQ(target.fillNeeded, 5000 - yield);
    }
}

TEST(EarthAllocRecord, TheDefaultsAreTheSameEverywhere) {
    const earthalloc::Factors factors;
    // The loop indexes this list without a check, so a larger kFactorValues needs more texts here.
    const std::vector<std::wstring> texts = {L"1.23", L"1.16", L"1.09", L"0.92", L"0.92", L"0.92", L"0", L"0"};
    for (int i = 0; i < earthalloc::kFactorValues; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(factors.m_value[i], earthalloc::kDefaultFactors[i]);
        EXPECT_EQ(earthalloc::DefaultFactorText(i), texts[std::size_t(i)]);
    }
    const Record record;
    for (int k = 0; k < earthalloc::kClasses; ++k) {
        EXPECT_EQ(record.composition[k], earthalloc::kDefaultComposition[k]);
        EXPECT_EQ(record.utilisation[k], earthalloc::kFullUse);
    }
    // With the defaults 100 of class I gives 100 / 1.23 of fill, 100 of
    // class IV 100 / 0.92.
    Record hundred;
    // The factor divides: above 1 it shrinks the volume, to about 81.3 for class I, and below 1 it
    // swells it, to about 108.7 for class IV.
    hundred.classVolume[0] = hundred.classVolume[3] = 100;
    EXPECT_DOUBLE_EQ(hundred.UsableFill(1, factors), 100 / 1.23);
    EXPECT_DOUBLE_EQ(hundred.UsableFill(4, factors), 100 / 0.92);
}

TEST(EwhWords, AWordWithoutACommaIsAShareOfZeroAndAnEmptyPartReadsAsZero) {
    struct Case {
        const wchar_t* word;
        double share, utilisation;
    };
    const Case cases[] = {
        {L"(10.000,100.000)", 10, 100},
        {L"((5,60))", 5, 60},
        {L"(30)", 0, 30},
        {L"30", 0, 30},
        {L"(,80)", 0, 80},
        {L"(20,)", 20, 0},
        {L"()", 0, 0},
        {L"(abc,2x)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.word)));
        // Starting at 7 shows that both outputs are written in every case, even for an empty or
        // unreadable part.
        double share = 7, utilisation = 7;
        earthalloc::ReadEwhPair(c.word, share, utilisation);
        EXPECT_EQ(share, c.share);
        EXPECT_EQ(utilisation, c.utilisation);
    }
    // In a composition row such a word gives its class that pair.
    const CompositionRange range = earthalloc::EwhCompositionRow(
        {L"0", L"100", L"(30)", L"(10,100)", L"(15,100)", L"(15,100)", L"(20,)", L"(10,100)"});
    // The first two words of the row are its start and end, so the third, (30), belongs to class
    // index 0 and the seventh, (20,), to index 4.
    EXPECT_EQ(range.pair[0][0], 0.0);
    EXPECT_EQ(range.pair[0][1], 30.0);
    EXPECT_EQ(range.pair[4][0], 20.0);
    EXPECT_EQ(range.pair[4][1], 0.0);
    EXPECT_EQ(range.end, 100.0);
}

TEST(EwhWords, RangesAndNumbers) {
    struct Case {
        const wchar_t* text;
        bool read;
        double start, end;
    };
    const Case cases[] = {
        {L"(0.000~20.000)", true, 0, 20},
        {L" ((500000.5~500020.25)) ", true, 500000.5, 500020.25},
        {L"(1~2~3)", true, 1, 2},
        {L"(1e2~20)", false, -1, -1},
        {L"(abc~20)", false, -1, -1},
        {L"(20.000)", false, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        // Unlike the pairs, a range that can't be read leaves both outputs untouched, here at -1.
        // Of three parts the first two count, and an exponent makes the text unreadable.
        double start = -1, end = -1;
        EXPECT_EQ(earthalloc::ReadEwhRange(c.text, start, end), c.read);
        EXPECT_EQ(start, c.start);
        EXPECT_EQ(end, c.end);
    }
    EXPECT_EQ(earthalloc::EwhNumber(L"12.5"), 12.5);
    // The whole text has to be a number: a trailing unit gives 0, not 12.5. In the same way the
    // integer reader gives 0 for 2.5 instead of cutting it to 2.
    EXPECT_EQ(earthalloc::EwhNumber(L"12.5m"), 0.0);
    EXPECT_EQ(earthalloc::EwhNumber(L"1e2"), 0.0);
    EXPECT_EQ(earthalloc::EwhInteger(L"2.5"), 0);
    EXPECT_EQ(earthalloc::EwhNumber(L"m12"), 0.0);
    // Too large a number is held at the greatest 32-bit int and does not wrap.
    EXPECT_EQ(earthalloc::EwhInteger(L"99999999999"), 2147483647);
    EXPECT_EQ(earthalloc::EwhRangeText(500000, 500020.5), L"(500000.000~500020.500)");
}

TEST(EwhBlocks, SectionsInFileOrderEachEndingAtALineOfAnotherCount) {
    const std::vector<std::wstring> lines = {
        L"; 注释",    L"断面数据",   L"0 10 0",      L"// 注释", L"20 30 4", L"土石比例",
        L"0 20 (10,100) (10,100) (15,100) (15,100) (20,100) (30,100)",           L"构造物",
        L"5 6 0 1 0", L"弃土坑 新",  L"1 2 3",       L"操作",    L"(0~20) (20~50) 1",
    };
    // The comment line between the two section rows neither counts as a row nor ends the block, so
    // that block has two rows. The row 1 2 3 has as many words as a section row, yet joins no
    // block, since the structures before it have ended.
    const std::vector<earthalloc::EwhBlock> blocks = earthalloc::EwhBlocks(lines);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0].section, earthalloc::EwhSection::kSections);
    EXPECT_EQ(blocks[0].rows.size(), 2u);
    EXPECT_EQ(blocks[1].section, earthalloc::EwhSection::kCompositions);
    EXPECT_EQ(blocks[2].section, earthalloc::EwhSection::kStructures);
    ASSERT_EQ(blocks[2].rows.size(), 1u);
    EXPECT_EQ(blocks[2].rows[0][3], L"1");
    // "弃土坑 新" is no keyword: it ends the structures, and its row goes
    // nowhere.
    EXPECT_EQ(blocks[3].section, earthalloc::EwhSection::kOperations);
    EXPECT_EQ(blocks[3].rows.size(), 1u);
}

// Trailing blanks are allowed and the upper bound itself is accepted, so 10 is read while 10.5 is
// refused. On a refusal the value stays at 9, which lets a dialog keep its old factor.
TEST(EarthAllocFactorText, ANumberWithinItsBoundsIsTakenAnythingElseKeepsTheOldValue) {
    struct Case {
        const wchar_t* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {L"1.25", true, 1.25}, {L"1.25  ", true, 1.25}, {L"0.0005", false, 9}, {L"10.5", false, 9},
        {L"", false, 9},       {L"1.2x", false, 9},     {L"abc", false, 9},    {L"10", true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        double value = 9;
        EXPECT_EQ(earthalloc::ReadFactorText(c.text, earthalloc::kLeastFactor, 10, value), c.read);
        EXPECT_EQ(value, c.value);
    }
}

} // namespace
