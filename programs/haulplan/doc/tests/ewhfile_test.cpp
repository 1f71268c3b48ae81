// The earthwork allocation file: what is written, how it reads back, and
// the reading rules on small files.
#include "haulplan/doc/ewhfile.h"

#include "haulplan/model/allocdrawables.h"

#include "haultest.h"

#include "roadstore/roadtol.h"
#include "roadtest/ewhjob.h"

#include "base/codepage.h"

#include <filesystem>

using haultest::ModelTest;
using haultest::Segment;

namespace {

// The sections in the order in which an empty job is written. A job with stake records but no
// sections begins with 土方数据 in place of the first keyword.
const std::vector<std::wstring> kKeywords = {L"断面数据", L"土石比例", L"弃土坑", L"借土坑", L"操作", L"构造物"};

// Fixture for the round trip: EwhLines or WriteEwhFile turns a manager into text, ReadEwhLines and
// ApplyEwhLines bring it back into another. A second manager gets a CDbDatabase of its own,
// declared before it so that it outlives the manager.
class EwhFileTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
    }
    // The file's lines as the reader takes them from `text` (GBK, CR LF).
    static std::vector<std::wstring> Split(const std::wstring& text) {
        // Goes through a real file so that the small texts are decoded and split by the same
        // reader as a job. The path is reused, so a call replaces the text of the one before.
        const std::wstring path = L"T:\\Prj\\split.ewh";
        suitetest::WriteText(path, text);
        std::vector<std::wstring> lines;
        // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
        // value.
        EXPECT_TRUE(earthalloc::ReadEwhLines(path.c_str(), lines));
        return lines;
    }
};

TEST_F(EwhFileTest, TheStakeDataAreSectionsWhenThereAreAny) {
    model.LoadSections({{0, 10, 0}, {20, 20, 5}});
    auto lines = haulplan::EwhLines(model);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"断面数据");
    EXPECT_EQ(lines[1], L"0.000 10.000 0.000");
    EXPECT_EQ(lines[2], L"20.000 20.000 5.000");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), L"土方数据"), 0);

    // A fresh manager has no sections loaded, so its records have to be written themselves, as
    // start, end, cut and fill.
    CDbDatabase otherScene;
    CAllocationManager records(&otherScene);
    records.BuildScene({Segment(500000, 500020.5, 300, 0), Segment(500020.5, 500050, 0, 12.25)});
    lines = haulplan::EwhLines(records);
    EXPECT_EQ(lines[0], L"土方数据");
    EXPECT_EQ(lines[1], L"500000.000 500020.500 300.000 0.000");
    EXPECT_EQ(lines[2], L"500020.500 500050.000 0.000 12.250");
    EXPECT_EQ(lines[3], L"土石比例");
    // One stretch covers the records from the first start to the last end. The six pairs are a
    // class's share and its utilisation in percent, and the shares add up to 100: 10 + 10 + 15 +
    // 15 + 20 + 30.
    EXPECT_EQ(lines[4], L"500000.000 500050.000 (10.000,100.000) (10.000,100.000) (15.000,100.000) "
                        L"(15.000,100.000) (20.000,100.000) (30.000,100.000)");
}

TEST_F(EwhFileTest, AnEmptyJobIsTheSixKeywordsInGbkWithCrLf) {
    EXPECT_EQ(haulplan::EwhLines(model), kKeywords);
    const std::wstring path = L"T:\\Prj\\empty.ewh";
    ASSERT_TRUE(haulplan::WriteEwhFile(path.c_str(), model));
    std::wstring expected;
    for (const std::wstring& k : kKeywords) expected += k + L"\r\n";
    // Compares bytes, so the encoding, the CR LF after the last keyword too and the absence of a
    // byte order mark are all fixed by this line.
    EXPECT_EQ(suitetest::ReadBytes(path), platform::WideToAnsi(expected));
    // Read and written again it is still the empty job.
    std::vector<std::wstring> lines;
    ASSERT_TRUE(earthalloc::ReadEwhLines(path.c_str(), lines));
    CDbDatabase scene2;
    CAllocationManager read(&scene2);
    haulplan::ApplyEwhLines(lines, read);
    EXPECT_EQ(haulplan::EwhLines(read), kKeywords);
}

TEST_F(EwhFileTest, APitRowIsReadOverTheStakesItGives) {
    model.BuildScene({Segment(0, 20, 100, 0)});
    model.DefineSpoilPit(1200, 5000);
    const auto lines = haulplan::EwhLines(model);
    const auto at = std::find(lines.begin(), lines.end(), L"弃土坑");
    ASSERT_NE(at, lines.end());
    // The pit was defined by its middle, 1200, but is written by its ends, 1170 and 1230, followed
    // by the capacity.
    EXPECT_EQ(*(at + 1), L"1170.000 1230.000 5000.000");

    CDbDatabase scene2;
    CAllocationManager read(&scene2);
    haulplan::ApplyEwhLines(lines, read);
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    read.GetSpoilPits(pits, capacities);
    ASSERT_EQ(pits.size(), 1u);
    // The middle is found again from the ends read: (1170 + 1230) / 2 = 1200.
    EXPECT_DOUBLE_EQ(pits[0].Middle(), 1200);
    EXPECT_DOUBLE_EQ(capacities[0], 5000);

    // Pits of other lengths written by hand (as the road's tables read
    // them): over their own stakes, written again as read, the spoil pit
    // found by its middle.
    CDbDatabase scene3;
    CAllocationManager hand(&scene3);
    // These pits are 100 m long, not the 60 m that DefineSpoilPit gives, so reading them by their
    // middle alone would change their ends. The rows also mix whole numbers with decimals and use
    // negative stakes.
    haulplan::ApplyEwhLines({L"弃土坑", L"2400 2500 800", L"借土坑", L"-300.000 -200.000 900"}, hand);
    std::vector<std::wstring> once = haulplan::EwhLines(hand);
    const auto spoil = std::find(once.begin(), once.end(), L"弃土坑");
    const auto borrow = std::find(once.begin(), once.end(), L"借土坑");
    ASSERT_TRUE(spoil != once.end() && borrow != once.end());
    EXPECT_EQ(*(spoil + 1), L"2400.000 2500.000 800.000");
    EXPECT_EQ(*(borrow + 1), L"-300.000 -200.000 900.000");
    // The middle of 2400 to 2500 is 2450. The change comes after `once` was taken, so the
    // comparison at the end still works with the capacity of 800.
    EXPECT_TRUE(hand.ChangeSpoilPitCapacity(2450, 700));
    CDbDatabase scene4;
    CAllocationManager again(&scene4);
    haulplan::ApplyEwhLines(once, again);
    EXPECT_EQ(haulplan::EwhLines(again), once);
}

TEST_F(EwhFileTest, AJobWrittenAndReadIsTheSameJob) {
    // Sections, a composition of two stretches, pits, a crossable bridge and
    // three allocations of every kind but one.
    model.LoadSections({{0, 10, 0}, {20, 20, 5}, {50, 0, 15}, {80, 12, 2}});
    // The two stretches differ in the share and utilisation of the first class and in the share of
    // the last, so a mix-up of stretches or of the two values in a pair would show in the written
    // file.
    std::vector<CompositionRange> ranges(2);
    ranges[0].start = 0;
    ranges[0].end = 30;
    ranges[1].start = 30;
    ranges[1].end = 80;
    ranges[1].pair[0][0] = 40;
    ranges[1].pair[0][1] = 80;
    ranges[1].pair[5][0] = 0;
    // This is a copy. The changes made in the loop reach the model through the BuildScene call
    // after it.
    auto records = model.GetStakeRecords();
    for (auto& r : records) {
        // The middle decides the stretch. The record 20~50 lies across the limit at 30, but its
        // middle is 35, so it takes the second composition.
        const CompositionRange& range = r.Middle() < 30 ? ranges[0] : ranges[1];
        for (int k = 0; k < 6; ++k) {
            r.composition[k] = range.pair[k][0];
            r.utilisation[k] = range.pair[k][1];
        }
        // Has to come after the inner loop, since the total cut is to be divided by the new
        // shares.
        r.SplitTotalCut();
    }
    model.BuildScene(records);
    model.SetCompositionRanges(ranges);
    model.DefineSpoilPit(1200, 50);
    model.DefineBorrowPit(-500, 800);
    // The second structure has the type 1 and the spare flag set, unlike the first, so that both
    // values can be checked after reading.
    model.SetBuildings({{30, 40, true, 0, false}, {60, 61, true, 1, true}});
    // The replays name their ends exactly as the segments and pits have them: 1170 to 1230 is the
    // spoil pit around 1200, -530 to -470 the borrow pit around -500.
    ASSERT_TRUE(model.ReplayAllocation(0, 20, 20, 50, 0));
    ASSERT_TRUE(model.ReplayAllocation(50, 80, 1170, 1230, 1));
    ASSERT_TRUE(model.ReplayAllocation(-530, -470, 50, 80, 0));
    const auto original = model.GetHaulRecords();
    ASSERT_EQ(original.size(), 3u);
    EXPECT_EQ(original[0].kind, kHaulCarried);
    EXPECT_EQ(original[1].kind, kHaulWasted);
    EXPECT_EQ(original[2].kind, kHaulBorrowed);

    const std::wstring first = L"T:\\Prj\\job.ewh", second = L"T:\\Prj\\again.ewh";
    ASSERT_TRUE(haulplan::WriteEwhFile(first.c_str(), model));
    std::vector<std::wstring> lines;
    ASSERT_TRUE(earthalloc::ReadEwhLines(first.c_str(), lines));
    CDbDatabase scene2;
    CAllocationManager read(&scene2);
    // No skipped operation means that both ends of all three were found again in the scene rebuilt
    // from the file.
    EXPECT_EQ(haulplan::ApplyEwhLines(lines, read).skippedOperations, 0);
    ASSERT_TRUE(haulplan::WriteEwhFile(second.c_str(), read));
    EXPECT_EQ(suitetest::ReadBytes(second), suitetest::ReadBytes(first));

    // An operation row names a source, a target and a number, but no volumes. Equal hauls
    // therefore show that replaying the rows on the scene read gives the same volumes again.
    haultest::ExpectSameHauls(read.GetHaulRecords(), original);
    EXPECT_EQ(read.GetBuildings().size(), 2u);
    EXPECT_TRUE(read.GetBuildings()[1].spare);
    EXPECT_EQ(read.GetBuildings()[1].type, 1);
}

TEST_F(EwhFileTest, ReadingRules) {
    const std::wstring prop = L"土石比例\r\n0 1000 (10,100) (10,100) (15,100) (15,100) (20,100) (30,100)\r\n";
    // The expected counts after a text is applied: section rows, stake records, hauls, and
    // operations that were passed over.
    struct Case {
        const char* name;
        std::wstring text;
        std::size_t sections, records, hauls;
        int skipped;
    };
    // Sections pair up into records, so three give two. A keyword with anything after it isn't
    // recognised and its rows are ignored. A row with too few values ends its section, so the
    // valid row after it isn't read either. A bad operation is counted and the following ones
    // still run.
    const Case cases[] = {
        {"three sections", L"断面数据\r\n0 10 0\r\n20 30 4\r\n50 0 2\r\n", 3, 2, 0, 0},
        {"a keyword with a second word", L"断面数据 新\r\n0 10 0\r\n20 30 4\r\n", 0, 0, 0, 0},
        {"an extra blank", L"断面数据\r\n0  10 \t 0\r\n20 30 4\r\n", 2, 1, 0, 0},
        {"a missing value ends the section", L"断面数据\r\n0 10 0\r\n20 30\r\n50 0 2\r\n", 1, 0, 0, 0},
        {"comments inside a section", L"断面数据\r\n0 10 0\r\n// 注释\r\n; 注释\r\n20 30 4\r\n", 2, 1, 0, 0},
        {"earthworks alone", L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n", 0, 2, 0, 0},
        {"earthworks and an operation", L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0~20) (20~40) 0\r\n", 0, 2,
         1, 0},
        {"an operation without ~ is skipped",
         L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n40 60 100 0\r\n" + prop +
             L"操作\r\n(0,20) (20~40) 0\r\n(40~60) (20~40) 0\r\n",
         0, 3, 1, 1},
        {"an operation on no drawable is skipped",
         L"土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n" + prop + L"操作\r\n(0~20) (500~520) 0\r\n", 0, 2, 0, 1},
        {"the composition comes after", L"土方数据\r\n0 20 100 0\r\n" + prop, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so the counts start from nothing.
        CDbDatabase scene2;
        CAllocationManager read(&scene2);
        const haulplan::EwhLoad load = haulplan::ApplyEwhLines(Split(c.text), read);
        EXPECT_EQ(read.GetSectionRows().size(), c.sections);
        EXPECT_EQ(read.GetStakeRecords().size(), c.records);
        EXPECT_EQ(read.GetHaulRecords().size(), c.hauls);
        EXPECT_EQ(load.skippedOperations, c.skipped);
        if (c.hauls) EXPECT_EQ(read.GetHaulRecords()[0].kind, kHaulCarried);
    }
}

TEST_F(EwhFileTest, LineFeedsAndAByteOrderMarkReadAlike) {
    const std::string text = "土方数据\r\n0 20 100 0\r\n20 40 0 50\r\n操作\r\n(0~20) (20~40) 0\r\n";
    const std::string gbk = platform::WideToAnsi(platform::Utf8ToWide(text));
    std::string lf = gbk;
    std::erase(lf, '\r');
    // Behind the mark the bytes are UTF-8, while the other two forms are GBK without a mark, so
    // the reader has to choose the decoding by the mark and must not leave it in the first line.
    const std::string bom = "\xEF\xBB\xBF" + text;
    std::vector<std::vector<std::wstring>> read;
    for (const std::string& bytes : {gbk, lf, bom}) {
        suitetest::WriteBytes(L"T:\\Prj\\form.ewh", bytes);
        std::vector<std::wstring> lines;
        ASSERT_TRUE(earthalloc::ReadEwhLines(L"T:\\Prj\\form.ewh", lines));
        read.push_back(lines);
    }
    // Two keywords, two records and one operation. The count also keeps the comparisons below from
    // passing on three empty results.
    EXPECT_EQ(read[0].size(), 5u);
    EXPECT_EQ(read[1], read[0]);
    EXPECT_EQ(read[2], read[0]);
}

TEST_F(EwhFileTest, AFileThatCannotBeWrittenOrReadIsRefused) {
    model.BuildScene({Segment(0, 20, 100, 0)});
    // SetUp creates just T:\Prj, so the directory in this path doesn't exist and the file can't be
    // opened for writing.
    EXPECT_FALSE(haulplan::WriteEwhFile(L"T:\\无此目录\\job.ewh", model));
    // Filled beforehand to show that a failed read leaves the caller's lines as they were.
    std::vector<std::wstring> lines{L"kept"};
    EXPECT_FALSE(earthalloc::ReadEwhLines(L"T:\\Prj\\none.ewh", lines));
    EXPECT_EQ(lines, std::vector<std::wstring>{L"kept"});
}

} // namespace

namespace {

// The job the earthwork table's tests replay too: the diagram's records
// and the haul list after the replay.
TEST_F(EwhFileTest, TheSharedJobGivesTheRecordsTheEarthworkTableGives) {
    const std::wstring path = L"T:\\Prj\\job.ewh";
    suitetest::WriteText(path, ewhjob::kText);
    std::vector<std::wstring> lines;
    ASSERT_TRUE(earthalloc::ReadEwhLines(path.c_str(), lines));
    EXPECT_EQ(haulplan::ApplyEwhLines(lines, model).skippedOperations, 0);

    // A segment keeps its cut side in its cut column, its fill side in its
    // fill band.
    const std::vector<CDbAllocationOneStake*> items = model.GetOneStakeItems();
    const std::vector<ewhjob::Stretch> expected = ewhjob::Stretches();
    // Asserted before the loop because `expected` is indexed by the position of the items, which
    // also ties the two lists to the same order.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        const StakeAllocationRecord cut = items[i]->GetCutItem()->GetRecord();
        const StakeAllocationRecord fill = items[i]->GetFillItem()->GetRecord();
        const ewhjob::Stretch& e = expected[i];
        EXPECT_DOUBLE_EQ(cut.start, e.start);
        EXPECT_DOUBLE_EQ(cut.end, e.end);
        for (int k = 0; k < earthalloc::kClasses; ++k) {
            SCOPED_TRACE(k + 1);
            // Shares and utilisations are taken over as read and have to match as doubles. The
            // volumes are computed from them, so they get the tolerance road::kSameLength.
            EXPECT_DOUBLE_EQ(cut.composition[k], e.composition[k]);
            EXPECT_DOUBLE_EQ(cut.utilisation[k], e.utilisation[k]);
            EXPECT_NEAR(cut.classVolume[k], e.classVolume[k], road::kSameLength);
        }
        EXPECT_NEAR(cut.availableCut, e.availableCut, road::kSameLength);
        EXPECT_NEAR(fill.fillNeeded, e.fillNeeded, road::kSameLength);
    }
    const std::vector<HaulRecord> hauls = model.GetHaulRecords();
    const std::vector<ewhjob::Step> steps = ewhjob::Steps();
    // One haul for each step, in the order of the operations. With the sizes equal, the loop can
    // compare them pair by pair.
    ASSERT_EQ(hauls.size(), steps.size());
    for (std::size_t i = 0; i < hauls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hauls[i].source, steps[i].source);
        EXPECT_EQ(hauls[i].target, steps[i].target);
        EXPECT_NEAR(hauls[i].soil, steps[i].soil, road::kSameLength);
        EXPECT_NEAR(hauls[i].rock, steps[i].rock, road::kSameLength);
        EXPECT_NEAR(hauls[i].distance, steps[i].distance, road::kSameLength);
        EXPECT_EQ(hauls[i].principle, steps[i].principle);
        EXPECT_EQ(hauls[i].kind, steps[i].kind);
    }
}

} // namespace
