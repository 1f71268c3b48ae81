// The decisions of a slope parameter save: the checks of both sides in their
// order with the list each error belongs to, and the dynamic update rule.
#include "sectionwork/slopeparams/spdsave.h"

#include "roadstore/spdfile.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cstdint>
#include <string>
#include <utility>

namespace {

using SpdSaveSpan = std::pair<double, double>;
constexpr double kSpdSaveStep = 0.001;

// Neither the stakes nor the heights are ordered or checked here, so a row can build an invalid
// segment on purpose: {2, 1} becomes a band with low height 2 and high height 1.
HDM::CNewSpdData SpdSaveSegment(SpdSaveSpan stakes, std::initializer_list<SpdSaveSpan> heights) {
    HDM::CNewSpdData d;
    d.m_dStartStake = stakes.first;
    d.m_dEndStake = stakes.second;
    // Clears whatever bands a new segment starts with, so that it holds exactly those of the list.
    d.m_bands.RemoveAll();
    for (const SpdSaveSpan& h : heights) {
        HDM::CFillDigSpdData band;
        band.m_dLowHeight = h.first;
        band.m_dHighHeight = h.second;
        d.m_bands.Add(band);
    }
    return d;
}

class SpdSaveTest : public ::testing::Test {
protected:
    // Interaction is one instance for the whole process; resetting it before and after each test
    // keeps a pushed answer from reaching the next one.
    void SetUp() override { platform::Interaction::Instance().Reset(); }
    void TearDown() override { platform::Interaction::Instance().Reset(); }
};

TEST_F(SpdSaveTest, ChecksRunLeftThenRightAndNameTheirList) {
    using sectionwork::SpdSaveFault;
    // The initializer_list members only point to their elements. Aggregate initialization of the
    // array below keeps those elements alive as long as the array; giving Row a constructor would
    // end that.
    struct Row {
        std::initializer_list<HDM::CNewSpdData> left, right;
        SpdSaveFault fault;
        const wchar_t* error;
    };
    // Each faulty row pins one rule. Segments 0-100 and 100-200 may touch, but 0-100 and 99-200
    // overlap. A segment 100-100 is an error, while 0-0 is dropped, so a road with nothing else
    // has no data to save.
    const Row rows[] = {
        {{SpdSaveSegment({100, 200}, {{0, 1}}), SpdSaveSegment({0, 100}, {{0, 1}})}, {}, SpdSaveFault::kNone, L""},
        {{SpdSaveSegment({0, 100}, {{0, 0}})}, {SpdSaveSegment({0, 100}, {{0, 1}})}, SpdSaveFault::kRanges,
         L"左侧数据:填挖高范围设置错误。"},
        {{SpdSaveSegment({0, 100}, {{0, 1}})}, {SpdSaveSegment({0, 100}, {{0, 1}}), SpdSaveSegment({99, 200}, {{0, 1}})},
         SpdSaveFault::kSegments, L"右侧数据:第1段桩号和第2段桩号重复,请修改。"},
        // The left segments are checked before the right ranges.
        {{SpdSaveSegment({100, 100}, {{0, 1}})}, {SpdSaveSegment({0, 100}, {{2, 1}})}, SpdSaveFault::kSegments,
         L"左侧数据:起始桩号必须小于结束桩号。"},
        {{SpdSaveSegment({0, 0}, {{0, 1}})}, {SpdSaveSegment({0, 0}, {{0, 1}})}, SpdSaveFault::kNoData,
         L"没有数据需要保存。"},
    };
    for (const Row& row : rows) {
        // The check sorts and removes segments in the road it is given, so each row needs a fresh
        // one.
        HDM::CNewRoadSpd road;
        for (const HDM::CNewSpdData& d : row.left) road.m_left.Add(d);
        for (const HDM::CNewSpdData& d : row.right) road.m_right.Add(d);
        // The limits are the same pair that SpdListedStakeRange gives for an empty list.
        const sectionwork::SpdSaveCheck check = sectionwork::CheckSpdForSave(road, -1e30, 1e30, kSpdSaveStep);
        SCOPED_TRACE(platform::WideToUtf8(row.error));
        EXPECT_EQ(check.fault, row.fault);
        // The wstring makes this a comparison of text; two plain wchar_t pointers would be
        // compared by address.
        EXPECT_EQ(std::wstring(check.error), row.error);
        if (row.fault == SpdSaveFault::kNone) {
            // ASSERT, since the next line indexes the list. A failure here ends the whole test,
            // not just this row.
            ASSERT_EQ(road.m_left.GetSize(), 2);
            EXPECT_EQ(road.m_left[0].m_dStartStake, 0) << "the left segments are saved sorted";
        }
        if (row.fault == SpdSaveFault::kNoData) {
            // Both sides held a 0-0 segment before the call, so empty lists show that the check
            // removed them.
            EXPECT_TRUE(road.m_left.IsEmpty() && road.m_right.IsEmpty());
        }
    }
}

class SpdUpdateTest : public SpdSaveTest {
protected:
    void SetUp() override {
        SpdSaveTest::SetUp();
        // Seed and fixture address together name the directory, so fixtures alive at once in one
        // process do not share it.
        m_dir = std::filesystem::temp_directory_path() /
                ("spdupdate_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // "sub" has to exist for the path through "sub/.." to lead back to m_dir. K.spd itself is
        // not created, only named.
        std::filesystem::create_directories(m_dir / "sub");
        m_path = Wide(m_dir / "K.spd");
    }
    void TearDown() override {
        std::error_code error;
        // The error_code overload reports a failed removal without throwing, so the base teardown
        // still runs.
        std::filesystem::remove_all(m_dir, error);
        SpdSaveTest::TearDown();
    }
    // The narrow form of the path is taken to be UTF-8.
    static CString Wide(const std::filesystem::path& p) { return CString(platform::Utf8ToWide(p.string()).c_str()); }

    std::filesystem::path m_dir;
    CString m_path;
};

TEST_F(SpdUpdateTest, TheUpdateFollowsTheProjectFileAndTheChange) {
    HDM::CNewRoadSpd empty;
    HDM::CNewRoadSpd changed;
    changed.m_left.Add(SpdSaveSegment({0, 100}, {{0, 1}}));
    struct Row {
        const char* what;
        bool updateOn;
        bool registeredHere; // the project's file is the dialog's path
        bool spelledOtherwise;
        // Handed over as a fact; no row creates K.spd on the disk.
        bool exists;
        const HDM::CNewRoadSpd* working;
        int mode;
        bool update;
    };
    // The first two rows stop the update although the parameters changed. A new file needs one
    // even with nothing changed; an existing file needs changed parameters or a mode other than
    // the reference mode 0.
    const Row rows[] = {
        {"check off", false, true, false, false, &changed, 0, false},
        {"another file of the stake code", true, false, false, false, &changed, 0, false},
        {"a new file", true, true, false, false, &empty, 0, true},
        {"the same file spelled with ./sub/..", true, true, true, false, &empty, 0, true},
        {"unchanged", true, true, false, true, &empty, 0, false},
        {"changed parameters", true, true, false, true, &changed, 0, true},
        {"no slope data, the mode changed", true, true, false, true, &empty, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        sectionwork::SpdUpdateFacts facts;
        facts.updateOn = row.updateOn;
        facts.path = m_path;
        // spelledOtherwise counts only when the file is registered here. Its path differs from
        // m_path as text but names the same file, so a plain string comparison would fail that
        // row.
        facts.registered = !row.registeredHere      ? Wide(m_dir / "L.spd")
                           : row.spelledOtherwise ? Wide(m_dir / "." / "sub" / ".." / "K.spd")
                                                  : m_path;
        facts.fileExists = row.exists;
        facts.mode = row.mode;
        facts.referenceMode = 0;
        EXPECT_EQ(sectionwork::SpdNeedDynUpdate(facts, *row.working, empty), row.update);
    }
}

TEST_F(SpdUpdateTest, OpenTakesTheChosenPathOnlyAfterTheFileReads) {
    HDM::CNewRoadSpd stored;
    stored.m_left.Add(SpdSaveSegment({100, 300}, {{0, 1}}));
    const CString good = Wide(m_dir / "good.spd");
    ASSERT_TRUE(HDM::WriteSpdFile(good, stored, 1));
    const CString newer = Wide(m_dir / "newer.spd");
    {
        // The block closes the stream, so the eight bytes are on the disk before OpenSpdFile reads
        // them.
        std::ofstream out(m_dir / "newer.spd", std::ios::binary);
        const std::int32_t head[] = {905, 0};
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }

    // Path, working data and mode go in and come out of OpenSpdFile. The refused file must leave
    // all three alone, the good one replaces all three; mode 1 is the one written with the file
    // above.
    CString path = m_path;
    HDM::CNewRoadSpd working;
    int mode = 0;
    platform::Interaction::Instance().Push(L"ok");
    EXPECT_FALSE(sectionwork::OpenSpdFile(newer, path, working, mode));
    EXPECT_EQ(path, m_path) << "a file that does not read keeps the old path, so 确定 cannot write over it";
    EXPECT_TRUE(working.m_left.IsEmpty());
    EXPECT_EQ(mode, 0);

    EXPECT_TRUE(sectionwork::OpenSpdFile(good, path, working, mode));
    EXPECT_EQ(path, good);
    EXPECT_TRUE(working.IsEqualWith(stored));
    EXPECT_EQ(mode, 1);

    double from = 0, to = 0;
    EXPECT_TRUE(sectionwork::SpdListedStakeRange(working.m_left, from, to));
    EXPECT_EQ(from, 100);
    EXPECT_EQ(to, 300);
    // An empty list returns false but still sets both ends, overwriting the 100 and 300 of the
    // call before.
    EXPECT_FALSE(sectionwork::SpdListedStakeRange(working.m_right, from, to));
    EXPECT_EQ(from, -1e30);
    EXPECT_EQ(to, 1e30);
}

} // namespace
