// The earthwork allocation file: items from earthwork lines and from
// cross-sections, class proportions, the replay of operations source by
// source and class by class, borrow and spoil steps, and the drawing rows
// and steps handed to the subgrade earthwork table.
#include "gentest.h"

#include "schedules/generators/ewkallocfile.h"

#include "base/codepage.h"
#include "roadstore/roadtol.h"
#include "roadtest/ewhjob.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

constexpr double kAllocFileHundredth = 0.005; // the cases give two decimals

class EwkAllocFileTest : public schedulestest::GeneratorTest {
protected:
    // The allocation file of that text in the project folder; its full path.
    static std::wstring Ewh(const std::wstring& text, const wchar_t* name = L"R1.ewh") {
        WriteProjectFile(name, text);
        return std::wstring(roadtest::kProject) + L"\\" + name;
    }
};

TEST_F(EwkAllocFileTest, CrossSectionsMakeOneItemAStretchAndASecondListOnlyItsOwn) {
    struct Case {
        const char* name;
        std::wstring text;
        int items;
    };
    const Case cases[] = {
        {"three sections", L"断面数据\r\n0 10 0\r\n20 30 4\r\n50 0 2\r\n构造物\r\n", 2},
        {"one section", L"断面数据\r\n0 10 0\r\n构造物\r\n", 0},
        {"header last", L"土方数据\r\n0 20 100 0\r\n断面数据\r\n构造物\r\n", 1},
        {"two lists", L"断面数据\r\n0 10 0\r\n20 30 4\r\n断面数据\r\n100 0 0\r\n120 0 2\r\n构造物\r\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAllocationEwkFile file;
        ASSERT_TRUE(file.ReadFile(Ewh(c.text).c_str()));
        EXPECT_EQ(file.EarthWorks().GetSize(), c.items);
    }
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(cases[0].text).c_str()));
    const EwkAllocData& second = file.EarthWorks()[1].m_data;
    EXPECT_DOUBLE_EQ(second.start, 20);
    EXPECT_DOUBLE_EQ(second.end, 50);
    EXPECT_DOUBLE_EQ(second.GetCutVolume(), 30 * (30 + 0) * 0.5);
    EXPECT_DOUBLE_EQ(second.GetFillVolume(), 30 * (4 + 2) * 0.5);
    EXPECT_DOUBLE_EQ(second.GetRemainFill(), second.GetFillVolume());
    CAllocationEwkFile missing;
    EXPECT_FALSE(missing.ReadFile(L"T:\\Prj\\none.ewh"));
}

TEST_F(EwkAllocFileTest, ProportionsApplyStrictlyInsideTheirStretch) {
    const std::wstring text = L"土方数据\r\n0 20 1000 0\r\n20 40 1000 0\r\n40 60 1000 0\r\n"
                              L"土石比例\r\n0 30 (50,80) (50,80) (0,100) (0,100) (0,100) (0,)\r\n"
                              L"30 60 (0,100) (0,100) (0,100) (100,100) (0,100) (0,100)\r\n"
                              L"操作\r\n构造物\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(text).c_str()));
    const auto& works = file.EarthWorks();
    EXPECT_DOUBLE_EQ(works[0].m_data.composition[0], 50);
    EXPECT_DOUBLE_EQ(works[0].m_data.utilisation[0], 80);
    EXPECT_DOUBLE_EQ(works[0].m_data.GetClassVolume(1), 500);
    // Mid-station 30 lies on the boundary: the default proportions stay.
    EXPECT_DOUBLE_EQ(works[1].m_data.composition[0], 10);
    EXPECT_DOUBLE_EQ(works[1].m_data.GetClassVolume(6), 300);
    EXPECT_DOUBLE_EQ(works[2].m_data.GetClassVolume(4), 1000);
    EarthProArray proportions;
    file.GetEarthProArr(proportions);
    ASSERT_EQ(proportions.GetSize(), 2);
    // A pair without its second number has a usable percent of 0.
    EXPECT_EQ(proportions[0].Proportion(6), 0.0);
    EXPECT_EQ(proportions[0].Usable(6), 0.0);
    // A pair without a comma is a percent of 0 and the usable percent of
    // the whole word, as the allocation program reads it.
    double first = 7, second = 7;
    EXPECT_TRUE(CAllocationEwkFile::GetScaleUse(L"(5)", first, second));
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(second, 5.0);
    EXPECT_TRUE(CAllocationEwkFile::GetScaleUse(L"(5,60)", first, second));
    EXPECT_DOUBLE_EQ(first, 5);
    EXPECT_DOUBLE_EQ(second, 60);
}

TEST_F(EwkAllocFileTest, ABorrowPitServesAFillSourceBySource) {
    const std::wstring text = L"土方数据\r\n100 120 0 500\r\n借土坑\r\n900 1000 1000\r\n操作\r\n(900~1000) (100~120) 0\r\n构造物\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(text).c_str()));
    ASSERT_EQ(file.Steps().GetSize(), 1);
    const OneAllocationData& step = file.Steps()[0];
    EXPECT_EQ(step.m_kind, CAllocationEwkFile::kBorrow);
    EXPECT_NEAR(step.m_soil, 350, kAllocFileHundredth);
    EXPECT_NEAR(step.m_rock, 179.29, kAllocFileHundredth);
    EXPECT_DOUBLE_EQ(step.m_value, 840);
    EXPECT_NEAR(file.BorrowPits()[0].m_data.GetRemainCut(), 470.71, kAllocFileHundredth);
    EXPECT_NEAR(file.BorrowPits()[0].m_data.GetClassVolume(5), 170.71, kAllocFileHundredth);
    EXPECT_EQ(file.EarthWorks()[0].m_data.GetRemainFill(), 0.0);
}

TEST_F(EwkAllocFileTest, OperationsFindTheirRecordsOrChangeNothing) {
    struct Case {
        const char* name;
        std::wstring text;
        int steps;
        int kind;
    };
    const Case cases[] = {
        {"before any source", L"操作\r\n(0~20) (20~40) 0\r\n土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n构造物\r\n", 0, -1},
        {"principle 2", L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0~20) (20~40) 2\r\n构造物\r\n", 0, -1},
        {"a haul", L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0~20) (20~40) 0\r\n构造物\r\n", 1, 1},
        {"into a spoil pit", L"土方数据\r\n0 20 100 0\r\n弃土坑\r\n500 600 80\r\n操作\r\n(0~20) (500~600) 1\r\n构造物\r\n", 1, 3},
        {"near station 40 000", L"土方数据\r\n40000.003 40020.004 100 0\r\n40020.004 40040 0 50\r\n"
                                L"操作\r\n(40000.003~40020.004) (40020.004~40040) 0\r\n构造物\r\n",
         1, 1},
        {"a range without its end", L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0~) (20~40) 0\r\n构造物\r\n", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAllocationEwkFile file;
        ASSERT_TRUE(file.ReadFile(Ewh(c.text).c_str()));
        ASSERT_EQ(file.Steps().GetSize(), c.steps);
        if (c.steps > 0) {
            EXPECT_EQ(file.Steps()[0].m_kind, c.kind);
        }
    }
}

TEST_F(EwkAllocFileTest, ClassByClassTakesClassOneOfEverySourceFirst) {
    // Two sources of the same interval, each 100 of cut; a target lacking 40.
    const std::wstring text = L"土方数据\r\n0 20 100 0\r\n0 20 100 0\r\n100 120 0 40\r\n操作\r\n(0~20) (100~120) 1\r\n构造物\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(text).c_str()));
    ASSERT_EQ(file.Steps().GetSize(), 2);
    // Class Ⅰ yields 10 / 1.23 a source and class Ⅱ 10 / 1.16: both
    // sources give both whole (16.26 + 17.24 of fill); the 6.50 still
    // lacking comes from class Ⅲ of the first source (7.08 of its 15).
    const auto& works = file.EarthWorks();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(works[i].m_data.GetClassVolume(1), 0.0) << i;
        EXPECT_EQ(works[i].m_data.GetClassVolume(2), 0.0) << i;
        EXPECT_EQ(file.Steps()[i].m_number, CAllocationEwkFile::PrincipleByClass);
        EXPECT_EQ(file.Steps()[i].m_kind, CAllocationEwkFile::kHaul);
        EXPECT_EQ(file.Steps()[i].m_rock, 0.0);
    }
    EXPECT_NEAR(works[0].m_data.GetClassVolume(3), 7.92, kAllocFileHundredth);
    EXPECT_DOUBLE_EQ(works[1].m_data.GetClassVolume(3), 15);
    EXPECT_NEAR(works[0].m_data.GetRemainCut(), 72.92, kAllocFileHundredth);
    EXPECT_DOUBLE_EQ(works[1].m_data.GetRemainCut(), 80);
    EXPECT_NEAR(file.Steps()[0].m_soil, 27.08, kAllocFileHundredth);
    EXPECT_DOUBLE_EQ(file.Steps()[1].m_soil, 20);
    EXPECT_EQ(works[2].m_data.GetRemainFill(), 0.0);

    // Any number of sources.
    std::wstring many = L"土方数据\r\n";
    for (int i = 0; i < 150; ++i) many += L"0 20 10 0\r\n";
    many += L"100 120 0 5000\r\n操作\r\n(0~20) (100~120) 1\r\n构造物\r\n";
    CAllocationEwkFile wide;
    ASSERT_TRUE(wide.ReadFile(Ewh(many, L"R2.ewh").c_str()));
    EXPECT_EQ(wide.Steps().GetSize(), 150);
    EXPECT_EQ(wide.EarthWorks()[149].m_data.GetRemainCut(), 0.0);
}

TEST_F(EwkAllocFileTest, DrawingRowsKeepSurplusAndDeficitBothAndAdjacentHaulsMerge) {
    // A cut of 60 against a fill of 70, then of 50, nothing used in place:
    // the whole cut is surplus and the whole fill deficit, neither netted
    // against the other.
    const std::wstring proportions = L"土石比例\r\n0 1000 (100,100) (0,100) (0,100) (0,100) (0,100) (0,100)\r\n";
    struct Case {
        double fill;
        double surplus, deficit;
    };
    for (const Case& c : {Case{70, 60, 70}, Case{50, 60, 50}}) {
        SCOPED_TRACE(c.fill);
        std::wstring text = L"土方数据\r\n0 20 60 " + std::to_wstring(static_cast<int>(c.fill)) + L"\r\n" + proportions + L"构造物\r\n";
        CAllocationEwkFile file;
        ASSERT_TRUE(file.ReadFile(Ewh(text).c_str()));
        TsfjsDrawArray rows;
        OneAllocationArray steps;
        file.GetDrawData(rows, steps);
        ASSERT_EQ(rows.GetSize(), 2);
        EXPECT_DOUBLE_EQ(rows[0].m_soilSurplus, c.surplus);
        EXPECT_DOUBLE_EQ(rows[0].m_deficitSoil, c.deficit);
        EXPECT_DOUBLE_EQ(rows[1].m_stake, 20);
        EXPECT_DOUBLE_EQ(rows[1].m_length, 0);
        EXPECT_FALSE(rows[1].m_hasSection);
    }
    // Two hauls from adjacent stretches to adjacent stretches are one step;
    // the borrow into the first target stays apart.
    const std::wstring text = L"土方数据\r\n0 20 100 0\r\n20 40 100 0\r\n100 120 0 200\r\n120 140 0 30\r\n"
                              L"借土坑\r\n900 1000 1000\r\n"
                              L"操作\r\n(0~20) (100~120) 0\r\n(20~40) (120~140) 0\r\n(900~1000) (100~120) 0\r\n构造物\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(text).c_str()));
    const OneAllocationArray& raw = file.Steps();
    ASSERT_EQ(raw.GetSize(), 3);
    TsfjsDrawArray rows;
    OneAllocationArray steps;
    file.GetDrawData(rows, steps);
    EXPECT_EQ(rows.GetSize(), 5);
    ASSERT_EQ(steps.GetSize(), 2);
    EXPECT_EQ(steps[0].m_kind, CAllocationEwkFile::kHaul);
    EXPECT_DOUBLE_EQ(steps[0].m_cutStart, 0);
    EXPECT_DOUBLE_EQ(steps[0].m_cutEnd, 40);
    EXPECT_DOUBLE_EQ(steps[0].m_fillStart, 100);
    EXPECT_DOUBLE_EQ(steps[0].m_fillEnd, 140);
    EXPECT_DOUBLE_EQ(steps[0].m_soil, raw[0].m_soil + raw[1].m_soil);
    EXPECT_DOUBLE_EQ(steps[0].m_rock, raw[0].m_rock + raw[1].m_rock);
    EXPECT_EQ(steps[1].m_kind, CAllocationEwkFile::kBorrow);
    // The first item's cut went whole to its target: nothing left to spoil.
    EXPECT_EQ(rows[0].m_spoilSoil, 0.0);
}

// The job the allocation program's tests replay too: the table's records
// and steps after the replay.
TEST_F(EwkAllocFileTest, TheSharedJobGivesTheRecordsTheAllocationProgramGives) {
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(ewhjob::kText).c_str()));
    const auto& works = file.EarthWorks();
    const std::vector<ewhjob::Stretch> expected = ewhjob::Stretches();
    ASSERT_EQ(works.GetSize(), static_cast<INT_PTR>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const EwkAllocData& r = works[static_cast<INT_PTR>(i)].m_data;
        const ewhjob::Stretch& e = expected[i];
        EXPECT_DOUBLE_EQ(r.start, e.start);
        EXPECT_DOUBLE_EQ(r.end, e.end);
        for (int k = 0; k < EwkAllocData::kClasses; ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_DOUBLE_EQ(r.composition[k], e.composition[k]);
            EXPECT_DOUBLE_EQ(r.utilisation[k], e.utilisation[k]);
            EXPECT_NEAR(r.classVolume[k], e.classVolume[k], road::kSameLength);
        }
        EXPECT_NEAR(r.GetRemainCut(), e.availableCut, road::kSameLength);
        EXPECT_NEAR(r.GetRemainFill(), e.fillNeeded, road::kSameLength);
    }
    const OneAllocationArray& steps = file.Steps();
    const std::vector<ewhjob::Step> expectedSteps = ewhjob::Steps();
    ASSERT_EQ(steps.GetSize(), static_cast<INT_PTR>(expectedSteps.size()));
    for (std::size_t i = 0; i < expectedSteps.size(); ++i) {
        SCOPED_TRACE(i);
        const OneAllocationData& step = steps[static_cast<INT_PTR>(i)];
        const ewhjob::Step& e = expectedSteps[i];
        EXPECT_EQ(earthalloc::EwhRangeText(step.m_cutStart, step.m_cutEnd), e.source);
        EXPECT_EQ(earthalloc::EwhRangeText(step.m_fillStart, step.m_fillEnd), e.target);
        EXPECT_NEAR(step.m_soil, e.soil, road::kSameLength);
        EXPECT_NEAR(step.m_rock, e.rock, road::kSameLength);
        EXPECT_NEAR(step.m_value, e.distance, road::kSameLength);
        EXPECT_EQ(step.m_number, e.principle);
        EXPECT_EQ(step.m_kind, e.kind);
    }
}

} // namespace

namespace {

// The allocation program's conversion factors ("转换系数") are replayed with;
// a file without them has the defaults, one out of range does not read.
TEST_F(EwkAllocFileTest, TheFilesConversionFactorsAreReplayedWith) {
    const std::wstring op = L"(0.000~20.000) (40.000~60.000) 0\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(ewhjob::ThreeStretches(100, false, op,
                                                         L"转换系数\r\n1 1 1 1 1 1 10 0\r\n")).c_str()));
    const double set[8] = {1, 1, 1, 1, 1, 1, 10, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(file.GetSoilFactor().m_value[k], set[k]) << k;
    // 100 m³ give 35 × 0.9 + 65 of fill, less than the 300 needed.
    ASSERT_EQ(file.Steps().GetSize(), 1);
    EXPECT_NEAR(file.Steps()[0].m_soil, 35, 1e-9);
    EXPECT_NEAR(file.Steps()[0].m_rock, 65, 1e-9);
    EXPECT_NEAR(file.EarthWorks()[2].m_data.fillNeeded, 300 - (35 * 0.9 + 65), 1e-9);

    ASSERT_TRUE(file.ReadFile(Ewh(ewhjob::ThreeStretches(100, false, op)).c_str()));
    for (int k = 0; k < 8; ++k) EXPECT_EQ(file.GetSoilFactor().m_value[k], earthalloc::kDefaultFactors[k]) << k;
    EXPECT_FALSE(file.ReadFile(Ewh(ewhjob::ThreeStretches(100, false, op, L"转换系数\r\n0 1 1 1 1 1 10 0\r\n")).c_str()));
}

// Cut that leaves a stretch is in a fill or at a spoil pit, in natural m³:
// what is unfit for fill stays in the cut until a spoil pit takes it.
TEST_F(EwkAllocFileTest, EveryCubicMetreOfCutIsFilledOrWastedInNaturalVolume) {
    struct Case {
        double useOfClassI;
        const wchar_t* operations;
        double soil, rock, wasted;
    } cases[] = {
        {50, L"(0.000~20.000) (40.000~60.000) 0\r\n(0.000~20.000) (90.000~150.000) 0\r\n", 35, 65, 5},
        {50, L"(0.000~20.000) (40.000~60.000) 1\r\n(0.000~20.000) (90.000~150.000) 1\r\n", 35, 65, 5},
        {0, L"(0.000~20.000) (90.000~150.000) 0\r\n", 35, 65, 100},
        {0, L"(0.000~20.000) (90.000~150.000) 1\r\n", 35, 65, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useOfClassI);
        CAllocationEwkFile file;
        ASSERT_TRUE(file.ReadFile(Ewh(ewhjob::ThreeStretches(c.useOfClassI, false, c.operations)).c_str()));
        double soil = 0, rock = 0, wasted = 0;
        for (INT_PTR i = 0; i < file.Steps().GetSize(); ++i) {
            const OneAllocationData& s = file.Steps()[i];
            soil += s.m_soil;
            rock += s.m_rock;
            if (s.m_kind == CAllocationEwkFile::kSpoil) wasted += s.m_soil + s.m_rock;
        }
        EXPECT_NEAR(soil, c.soil, 1e-9);
        EXPECT_NEAR(rock, c.rock, 1e-9);
        EXPECT_NEAR(wasted, c.wasted, 1e-9);
        EXPECT_NEAR(file.EarthWorks()[0].m_data.availableCut, 0, 1e-9);
        EXPECT_NEAR(file.SpoilPits()[0].m_data.fillNeeded, 500 - c.wasted, 1e-9);
    }
}

// One operation row is one step from one source: the stretch of the range,
// or the borrow pit sharing it when "调配来源" says so.
TEST_F(EwkAllocFileTest, AnOperationRowReplaysFromItsOwnSourceOnly) {
    const std::wstring head = L"土方数据\r\n0.000 60.000 100.000 0.000\r\n60.000 100.000 0.000 300.000\r\n"
                              L"土石比例\r\n弃土坑\r\n借土坑\r\n0.000 60.000 500.000\r\n";
    const std::wstring ops = L"操作\r\n(0.000~60.000) (60.000~100.000) 0\r\n(0.000~60.000) (60.000~100.000) 0\r\n"
                             L"构造物\r\n";
    CAllocationEwkFile file;
    ASSERT_TRUE(file.ReadFile(Ewh(head + L"调配来源\r\n2 1\r\n" + ops).c_str()));
    ASSERT_EQ(file.Steps().GetSize(), 2);
    EXPECT_EQ(file.Steps()[0].m_kind, CAllocationEwkFile::kHaul);
    EXPECT_NEAR(file.Steps()[0].m_soil + file.Steps()[0].m_rock, 100, 1e-9);
    EXPECT_EQ(file.Steps()[1].m_kind, CAllocationEwkFile::kBorrow);
    // The pit serves what the stretch's 100 m³ left lacking, class by class.
    double fill = 0;
    for (int k = 0; k < 6; ++k) fill += 100 * ewhjob::kShare[k] / ewhjob::kFactor[k];
    double left = 300 - fill, taken = 0;
    for (int k = 0; k < 6 && left > 0; ++k) {
        const double gives = 500 * ewhjob::kShare[k] / ewhjob::kFactor[k];
        taken += gives <= left ? 500 * ewhjob::kShare[k] : left * ewhjob::kFactor[k];
        left -= std::min(gives, left);
    }
    EXPECT_NEAR(file.Steps()[1].m_soil + file.Steps()[1].m_rock, taken, 1e-9);
    // Without the section both rows name the stretch: the second finds no cut.
    ASSERT_TRUE(file.ReadFile(Ewh(head + ops).c_str()));
    ASSERT_EQ(file.Steps().GetSize(), 1);
    EXPECT_EQ(file.Steps()[0].m_kind, CAllocationEwkFile::kHaul);
}

// A word that is no number where a row needs one: no table from the file,
// which reads whole without it.
TEST_F(EwkAllocFileTest, WordsThatAreNoNumbersReadAsNothing) {
    CAllocationEwkFile whole;
    ASSERT_TRUE(whole.ReadFile(Ewh(ewhjob::kWordsJob).c_str()));
    EXPECT_EQ(whole.SpoilPits().GetSize(), 1);
    for (const ewhjob::NoNumber& n : ewhjob::kNoNumbers) {
        CAllocationEwkFile file;
        EXPECT_FALSE(file.ReadFile(Ewh(ewhjob::WithNoNumber(n)).c_str())) << platform::WideToUtf8(n.to);
        EXPECT_TRUE(file.EarthWorks().IsEmpty());
        EXPECT_TRUE(file.SpoilPits().IsEmpty());
    }
}

// A negative area, volume or capacity: no table from the file.
TEST_F(EwkAllocFileTest, NegativeQuantitiesReadAsNothing) {
    const wchar_t* texts[] = {
        L"断面数据\r\n0 10 0\r\n20 -30 4\r\n构造物\r\n",
        L"土方数据\r\n0 20 100 -5\r\n土石比例\r\n构造物\r\n",
        L"土方数据\r\n0 20 100 0\r\n土石比例\r\n借土坑\r\n-180 -120 -60\r\n构造物\r\n",
    };
    for (const wchar_t* text : texts) {
        CAllocationEwkFile file;
        EXPECT_FALSE(file.ReadFile(Ewh(text).c_str())) << platform::WideToUtf8(text);
        EXPECT_TRUE(file.EarthWorks().IsEmpty());
    }
}

} // namespace
