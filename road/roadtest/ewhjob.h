// One earthwork allocation job that both readers of the allocation file
// replay: the allocation program's model (its diagram's records) and the
// subgrade earthwork table's allocation file. Each reader's tests compare
// what it made of the file with the records and steps below, record by
// record, so that the program's diagram and the drawn table show one
// remaining cut.
//
// Stakes 0, 20, 50 and 80 with cut areas 10, 20, 0, 5 and fill areas 0, 5,
// 15, 0 give three stretches by average end areas: A (0, 20) cut 300 fill
// 50, B (20, 50) cut 300 fill 300, C (50, 80) cut 75 fill 225. The
// composition word of class I has no comma ("(30)"): the class gets share
// 0 and utilisation 30. Class V is not usable (utilisation 0), so it yields no
// fill. Shares I to VI: 0, 10, 15, 15, 30, 30; default factors.
//
// 1. A to B, haul distance first: A yields less than B lacks, so its
//    yielding classes go whole (soil 30 + 45, rock 45 + 90), A's cut left
//    is the 90 of class V, which only a spoil pit takes, and B still lacks
//    300 − A's yield.
// 2. C to B, fill material first: classes II, III, IV and VI of C go whole
//    (soil 7.5 + 11.25, rock 11.25 + 22.5); C's remaining cut is the 22.5
//    of class V it keeps.
// 3. B's cut to its own fill, haul distance first: class II whole, class
//    III in part.
#pragma once

#include "roadstore/earthalloc.h"

#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace ewhjob {

inline const std::wstring kText = L"断面数据\r\n"
                                  L"0.000 10.000 0.000\r\n"
                                  L"20.000 20.000 5.000\r\n"
                                  L"50.000 0.000 15.000\r\n"
                                  L"80.000 5.000 0.000\r\n"
                                  L"土石比例\r\n"
                                  L"0.000 100.000 (30) (10.000,100.000) (15.000,100.000) (15.000,100.000) "
                                  L"(30.000,0.000) (30.000,100.000)\r\n"
                                  L"弃土坑\r\n"
                                  L"借土坑\r\n"
                                  L"操作\r\n"
                                  L"(0.000~20.000) (20.000~50.000) 0\r\n"
                                  L"(50.000~80.000) (20.000~50.000) 1\r\n"
                                  L"(20.000~50.000) (20.000~50.000) 0\r\n"
                                  L"构造物\r\n";

// A stretch after the replay: its cut side (class volumes, remaining cut)
// and its fill side (fill still needed).
struct Stretch {
    double start, end;
    double composition[6];
    double utilisation[6];
    double classVolume[6];
    double availableCut;
    double fillNeeded;
};

// One step of the replay.
struct Step {
    const wchar_t* source;
    const wchar_t* target;
    double soil, rock, distance;
    int principle, kind;
};

namespace detail {
inline constexpr double kF2 = 1.16, kF3 = 1.09, kF4 = 0.92, kF6 = 0.92;
// The fill A's classes II, III, IV and VI yield (30, 45, 45 and 90 of cut).
inline constexpr double kYieldA = 30 / kF2 + 45 / kF3 + 45 / kF4 + 90 / kF6;
// C's classes (7.5, 11.25, 11.25, 22.5).
inline constexpr double kYieldC = 7.5 / kF2 + 11.25 / kF3 + 11.25 / kF4 + 22.5 / kF6;
// What B's fill lacks before its own cut serves it.
inline constexpr double kLackingB = 300 - kYieldA - kYieldC;
// Class II of B (30 of cut) goes whole; class III gives the rest.
inline constexpr double kClassThreeTaken = (kLackingB - 30 / kF2) * kF3;
} // namespace detail

inline std::vector<Stretch> Stretches() {
    using namespace detail;
    return {
        {0, 20, {0, 10, 15, 15, 30, 30}, {30, 100, 100, 100, 0, 100}, {0, 0, 0, 0, 90, 0}, 90, 50},
        {20,
         50,
         {0, 10, 15, 15, 30, 30},
         {30, 100, 100, 100, 0, 100},
         {0, 0, 45 - kClassThreeTaken, 45, 90, 90},
         300 - 30 - kClassThreeTaken,
         0},
        {50, 80, {0, 10, 15, 15, 30, 30}, {30, 100, 100, 100, 0, 100}, {0, 0, 0, 0, 22.5, 0}, 22.5, 225},
    };
}

inline std::vector<Step> Steps() {
    using namespace detail;
    return {
        {L"(0.000~20.000)", L"(20.000~50.000)", 30 + 45, 45 + 90, 25, 0, 1},
        {L"(50.000~80.000)", L"(20.000~50.000)", 7.5 + 11.25, 11.25 + 22.5, 30, 1, 1},
        {L"(20.000~50.000)", L"(20.000~50.000)", 30 + kClassThreeTaken, 0, 0, 0, 0},
    };
}

// A small job by volumes: stretches (0, 20) cut 100, (20, 40) cut 50 and
// (40, 60) fill 300; the first with the default shares and class I's
// utilisation `useOfClassI` (the other classes 100 %), the second all soft
// rock when `rockOnly` (else the defaults); a spoil pit at 120 and a borrow
// pit at −150, 500 m³ each; the operation rows given, after the lines
// `before` (sections the operations need first).
inline std::wstring ThreeStretches(double useOfClassI, bool rockOnly, const std::wstring& operations,
                                   const std::wstring& before = L"") {
    const std::wstring classI = L"(10.000," + std::to_wstring(useOfClassI).substr(0, 6) + L")";
    return L"土方数据\r\n"
           L"0.000 20.000 100.000 0.000\r\n"
           L"20.000 40.000 50.000 0.000\r\n"
           L"40.000 60.000 0.000 300.000\r\n"
           L"土石比例\r\n"
           L"0.000 20.000 " +
           classI + L" (10.000,100.000) (15.000,100.000) (15.000,100.000) (20.000,100.000) (30.000,100.000)\r\n" +
           (rockOnly ? L"20.000 40.000 (0.000,100.000) (0.000,100.000) (0.000,100.000) (100.000,100.000) "
                       L"(0.000,100.000) (0.000,100.000)\r\n"
                     : L"") +
           L"弃土坑\r\n90.000 150.000 500.000\r\n"
           L"借土坑\r\n-180.000 -120.000 500.000\r\n" +
           before + L"操作\r\n" + operations + L"构造物\r\n";
}

// A small whole job (sections 1000 to 1040, one composition, a pit of
// each kind, one structure) and the same job with one word that is no
// number where a row needs one: each file a reader must refuse, naming
// the line (from 1) and the word.
inline const std::wstring kWordsJob = L"断面数据\r\n"
                                      L"1000.000 10.000 0.000\r\n"
                                      L"1020.000 20.000 5.000\r\n"
                                      L"1040.000 0.000 30.000\r\n"
                                      L"土石比例\r\n"
                                      L"1000.000 1040.000 (0.500,1.000) (0.500,1.000) (0.000,1.000) (0.000,1.000) "
                                      L"(0.000,1.000) (0.000,1.000)\r\n"
                                      L"弃土坑\r\n1025.000 1085.000 500.000\r\n"
                                      L"借土坑\r\n925.000 985.000 800.000\r\n"
                                      L"操作\r\n"
                                      L"构造物\r\n1010.000 1012.000 1 2 0\r\n";
struct NoNumber {
    const wchar_t* from; // in kWordsJob
    const wchar_t* to;
    int line;
    const wchar_t* word;
};
inline const NoNumber kNoNumbers[] = {
    {L"1000.000 10.000 0.000", L"1000.000 abc 0.000", 2, L"abc"},
    {L"1000.000 10.000 0.000", L"1000.000 10,5 0.000", 2, L"10,5"},
    {L"1000.000 10.000 0.000", L"1000.000 nan 0.000", 2, L"nan"},
    {L"1020.000 20.000 5.000", L"K1+020 20.000 5.000", 3, L"K1+020"},
    {L"1040.000 0.000 30.000", L"1040.000 0x10 30.000", 4, L"0x10"},
    {L"1040.000 0.000 30.000", L"1040.000 0.000 1e400", 4, L"1e400"},
    {L"1040.000 (0.500,1.000)", L"1040.000 (0.500,abc)", 6, L"(0.500,abc)"},
    {L"1025.000 1085.000 500.000", L"1025.000 abc 500.000", 8, L"abc"},
    {L"1010.000 1012.000 1 2 0", L"1010.000 1012.000 1 2.5 0", 13, L"2.5"},
};
inline std::wstring WithNoNumber(const NoNumber& n) {
    std::wstring text = kWordsJob;
    text.replace(text.find(n.from), std::wcslen(n.from), n.to);
    return text;
}

// Files from outside with a row of one word too few or too many inside a
// section, and the job of kWordsJob cut short in its cross-sections (in a
// row, in a number, at a line end): each file a reader must refuse, naming
// the line (from 1) of the row, or the line where the file stops. `told` is
// what the reader's message holds.
struct Damaged {
    const char* name;
    std::wstring text;
    std::wstring told;
};
inline const std::wstring kSectionRowOneWordShort = L"断面数据\r\n"
                                                    L"1000.000 10.000 0.000\r\n"
                                                    L"1020.000 20.000\r\n"
                                                    L"1040.000 0.000 30.000\r\n"
                                                    L"1060.000 5.000 5.000\r\n"
                                                    L"土石比例\r\n"
                                                    L"1000.000 1060.000 (0.500,1.000) (0.500,1.000) (0.000,1.000) "
                                                    L"(0.000,1.000) (0.000,1.000) (0.000,1.000)\r\n"
                                                    L"弃土坑\r\n1025.000 1085.000 500.000\r\n"
                                                    L"借土坑\r\n925.000 985.000 800.000\r\n"
                                                    L"操作\r\n"
                                                    L"构造物\r\n1010.000 1012.000 1 2 0\r\n";
// The whole file the faults12 files were made from.
inline const std::wstring kFirstKeywordWhole = L"断面数据\r\n"
                                               L"1000.000 10.000 0.000\r\n"
                                               L"1020.000 20.000 5.000\r\n"
                                               L"1040.000 0.000 30.000\r\n"
                                               L"土石比例\r\n"
                                               L"1000.000 1040.000 (0.500,1.000) (0.500,1.000) (0.000,1.000) "
                                               L"(0.000,1.000) (0.000,1.000) (0.000,1.000)\r\n"
                                               L"弃土坑\r\n1025.000 1085.000 500.000\r\n"
                                               L"借土坑\r\n925.000 985.000 800.000\r\n"
                                               L"操作\r\n"
                                               L"构造物\r\n1010.000 1012.000 1 2 0\r\n";
inline std::wstring Replaced(std::wstring text, const wchar_t* from, const wchar_t* to) {
    text.replace(text.find(from), std::wcslen(from), to);
    return text;
}
// kWordsJob up to the end of `through`'s first occurrence, less `less`
// characters.
inline std::wstring CutAfter(const wchar_t* through, std::size_t less) {
    return kWordsJob.substr(0, kWordsJob.find(through) + std::wcslen(through) - less);
}
inline std::vector<Damaged> DamagedFiles() {
    return {
        // faults11/ewh-section-row-one-word-short.ewh
        {"a cross-section one word short", kSectionRowOneWordShort,
         L"第3行的数据个数不对(有2个,\"断面数据\"的每行应有3个):\n1020.000 20.000"},
        // faults11/ewh-section-row-one-word-long.ewh
        {"a cross-section one word long",
         Replaced(kSectionRowOneWordShort, L"1020.000 20.000\r\n", L"1020.000 20.000 0.000 7.000\r\n"),
         L"第3行的数据个数不对(有4个,\"断面数据\"的每行应有3个):\n1020.000 20.000 0.000 7.000"},
        // faults11/ewh-spoil-pit-row-one-word-short.ewh
        {"a spoil pit one word short",
         L"断面数据\r\n1000.000 10.000 0.000\r\n1020.000 20.000 5.000\r\n"
         L"土石比例\r\n1000.000 1020.000 (0.500,1.000) (0.500,1.000) (0.000,1.000) (0.000,1.000) "
         L"(0.000,1.000) (0.000,1.000)\r\n"
         L"弃土坑\r\n1025.000 500.000\r\n1100.000 1150.000 300.000\r\n"
         L"借土坑\r\n925.000 985.000 800.000\r\n操作\r\n构造物\r\n1010.000 1012.000 1 2 0\r\n",
         L"第7行的数据个数不对(有2个,\"弃土坑\"的每行应有3个):\n1025.000 500.000"},
        // faults12/ewh-first-keyword-misspelt.ewh: its first section
        // would be lost at the next save.
        {"the first keyword misspelt", Replaced(kFirstKeywordWhole, L"断面数据", L"断面数椐"),
         L"第1、2、3、4行在第一个关键字之前,不是关键字:\n断面数椐"},
        // faults12/ewh-keyword-with-trailing-word.ewh
        {"the first keyword with a word after it", Replaced(kFirstKeywordWhole, L"断面数据", L"断面数据 x"),
         L"第1、2、3、4行在第一个关键字之前,不是关键字:\n断面数据 x"},
        // faults12/ewh-row-before-first-keyword.ewh
        {"a row before the first keyword", L"990.000 1.000 1.000\r\n" + kFirstKeywordWhole,
         L"第1行在第一个关键字之前,不是关键字:\n990.000 1.000 1.000"},
        {"cut in a row", CutAfter(L"1020.000 20.000 5.000", 6), L"不完整,在第3行中断"},
        {"cut in a number", CutAfter(L"1020.000 20.000 5.000", 2), L"不完整,在第3行中断"},
        {"cut at a line end", CutAfter(L"1020.000 20.000 5.000\r\n", 0), L"不完整,在第3行中断"},
    };
}

// The default shares of classes I to VI (as fractions) and factors.
inline constexpr double kShare[6] = {0.10, 0.10, 0.15, 0.15, 0.20, 0.30};
inline constexpr double kFactor[6] = {1.23, 1.16, 1.09, 0.92, 0.92, 0.92};

// A job whose stretches all have cut and fill: stations every 20 m from 960
// to 1060 give by average end areas A (960, 980) cut 100 fill 60, B cut 80
// fill 100, C cut 70 fill 70, D cut 80 fill 60 and E (1040, 1060) cut 40
// fill 80; the cut half soil half rock (shares 20, 20, 10, 20, 10, 20, all
// usable); a borrow pit at 810 (500 m³, the default shares) and a spoil pit
// at 1120 (400 m³; a pit reaches 30 m either side of its stake, or as far
// as the job asks). Six operations, haul distance first: A's cut to B, the
// borrow pit into A, D serving itself, D's rest to E, E's cut to the spoil
// pit, the borrow pit into E; C keeps its cut and its fill. With every
// conversion factor 1 (`unitFactors`) a cubic metre of cut fills one, and
// the steps take, class by class from class I: A's whole cut to B (soil 50,
// rock 50); 60 of soil from the pit (its class I 50 and 10 of class II); D's
// soil 40 and rock 20 (classes I to IV and 4 of class V) in place; its rest,
// rock 20, to E; E's whole cut (soil 20, rock 20) to the pit; the pit's soil
// 60 (40 of class II, 20 of class III) into E. `shift` moves every stake
// of the job along the road.
struct BothSidesStation {
    double stake, cutArea, fillArea;
};
inline constexpr BothSidesStation kBothSidesStations[] = {{960, 4, 1},  {980, 6, 5},  {1000, 2, 5},
                                                          {1020, 5, 2}, {1040, 3, 4}, {1060, 1, 4}};
inline constexpr double kBothSidesShares[6] = {20, 20, 10, 20, 10, 20};
inline constexpr earthalloc::EwhPit kBothSidesBorrowPit = {780, 840, 500};
inline constexpr earthalloc::EwhPit kBothSidesSpoilPit = {1090, 1150, 400};
// A step: its source and target, its kind (0 in place, 1 long haul, 2
// borrow, 3 spoil) and the natural soil and rock it moves with unit factors.
struct BothSidesStep {
    double cutStart, cutEnd, fillStart, fillEnd;
    int kind;
    double soil, rock;
};
inline constexpr BothSidesStep kBothSidesSteps[] = {
    {960, 980, 980, 1000, 1, 50, 50},    {780, 840, 960, 980, 2, 60, 0},      {1020, 1040, 1020, 1040, 0, 40, 20},
    {1020, 1040, 1040, 1060, 1, 0, 20}, {1040, 1060, 1090, 1150, 3, 20, 20}, {780, 840, 1040, 1060, 2, 60, 0},
};
// The step with its pit over `pitReach` either side of the pit's middle
// (the fixture's pits reach 30 m): the same step of a job whose pits are of
// another length.
inline BothSidesStep BothSidesStepWithPits(BothSidesStep step, double pitReach) {
    const auto over = [pitReach](const earthalloc::EwhPit& pit, double& start, double& end) {
        const double middle = (pit.start + pit.end) / 2;
        start = middle - pitReach;
        end = middle + pitReach;
    };
    if (step.kind == 2) over(kBothSidesBorrowPit, step.cutStart, step.cutEnd);
    if (step.kind == 3) over(kBothSidesSpoilPit, step.fillStart, step.fillEnd);
    return step;
}
// `pitReach`: each pit stands that far either side of its middle.
inline earthalloc::EwhJob BothSidesJob(bool unitFactors, double shift = 0, double pitReach = 30) {
    earthalloc::EwhJob job;
    for (const BothSidesStation& s : kBothSidesStations)
        job.sections.push_back({s.stake + shift, s.cutArea, s.fillArea});
    CompositionRange range;
    range.start = kBothSidesStations[0].stake + shift;
    range.end = kBothSidesStations[std::size(kBothSidesStations) - 1].stake + shift;
    for (int k = 0; k < 6; ++k) {
        range.pair[k][0] = kBothSidesShares[k];
        range.pair[k][1] = 100;
    }
    job.compositions.push_back(range);
    const auto placed = [shift, pitReach](earthalloc::EwhPit pit) {
        const double middle = (pit.start + pit.end) / 2 + shift;
        pit.start = middle - pitReach;
        pit.end = middle + pitReach;
        return pit;
    };
    job.borrowPits.push_back(placed(kBothSidesBorrowPit));
    job.spoilPits.push_back(placed(kBothSidesSpoilPit));
    for (const BothSidesStep& fixed : kBothSidesSteps) {
        const BothSidesStep s = BothSidesStepWithPits(fixed, pitReach);
        job.operations.push_back({earthalloc::EwhRangeText(s.cutStart + shift, s.cutEnd + shift),
                                  earthalloc::EwhRangeText(s.fillStart + shift, s.fillEnd + shift), 0, false});
    }
    if (unitFactors)
        for (int k = 0; k < 6; ++k) job.factors.m_value[k] = 1;
    return job;
}

} // namespace ewhjob
