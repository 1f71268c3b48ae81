// Stake list files: the lines written for a road with and without breaks at
// the drawing's precision, the files read back (CR LF or LF, a byte-order
// mark, comments), and lines that are no stake of the road.
#include "routeplan/stakelists/slfile.h"

#include "stakelisttest.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"

#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using routeplan::StakeArray;
using stakelisttest::ProjectTest;

StakeArray Stakes(const std::vector<double>& values) {
    StakeArray stakes;
    for (double v : values)
        stakes.Add(v);
    return stakes;
}

// An empty array comes back as an empty vector, which the row without lines relies on.
std::vector<double> Values(const StakeArray& stakes) {
    return std::vector<double>(stakes.GetData(), stakes.GetData() + stakes.GetSize());
}

class StakeListFileTest : public ProjectTest {};

TEST_F(StakeListFileTest, StakesAreWrittenInChainNotationAtTheDrawingsPrecision) {
    // The rows share one drawing, and a precision set for one row stays in force for the rows
    // after it, so the rows with -1 have to come first.
    const struct {
        std::vector<double> stakes;
        int precision; // -1: no setting in the drawing yet
        bool withBreak;
        // With no setting, three decimals are kept and trailing zeros dropped: 1234.5678 gives
        // 1234.568, and 100.0001 and 100.0002 both give 100, neither line being left out. Past the
        // break at 1000 the count goes on from 900 under the letter b, so 1200.25 is written as
        // 900 + 200.25 = b1100.25.
        std::string bytes;
    } rows[] = {
        {{0, 20, 40.5, 1234.5678}, -1, false, "0\r\n20\r\n40.5\r\n1234.568\r\n"},
        {{100.0001, 100.0002}, -1, false, "100\r\n100\r\n"},
        {{500, 999.5, 1000.5, 1200.25}, -1, true, "a500\r\na999.5\r\nb900.5\r\nb1100.25\r\n"},
        {{12.34, 40.6, 1234.5678}, 0, false, "12\r\n41\r\n1235\r\n"},
        {{12.34, 40.5}, 2, false, "12.34\r\n40.5\r\n"},
    };
    for (const auto& r : rows) {
        if (r.precision >= 0) {
            ASSERT_TRUE(DL::SetDimPrec(r.precision));
        }
        if (r.withBreak) {
            AddBreak();
        } else {
            // An earlier row may have left its break file behind; remove() accepts a missing one.
            std::filesystem::remove(suitetest::Native(L"T:\\P\\R1.dl"));
        }
        CBrokenChain chain;
        chain.SetStakeCode(L"R1");
        CStringArray lines;
        routeplan::StakeListLines(Stakes(r.stakes), chain, lines);
        ASSERT_TRUE(routeplan::WriteStakeListFile(L"T:\\P\\R1.sl", lines));
        EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\R1.sl"), r.bytes);
        if (!r.withBreak) continue;
        StakeArray back;
        // Starts at -1 so that a reader that leaves it unset cannot pass the check for 0.
        int skipped = -1;
        ASSERT_TRUE(routeplan::ReadStakeListFile(L"T:\\P\\R1.sl", chain, back, skipped));
        EXPECT_EQ(skipped, 0);
        ASSERT_EQ(back.GetSize(), static_cast<INT_PTR>(r.stakes.size()));
        // Rounding to three decimals moves a stake by 0.0005 at most.
        for (size_t i = 0; i < r.stakes.size(); ++i)
            EXPECT_NEAR(back[static_cast<INT_PTR>(i)], r.stakes[i], 0.0005);
    }
}

TEST_F(StakeListFileTest, ReadersTakeLineFeedsAMarkAndCommentsAndSkipWhatIsNoStake) {
    AddBreak();
    CBrokenChain chain;
    chain.SetStakeCode(L"R1");
    const struct {
        std::string bytes;
        std::vector<double> stakes;
        // Blank lines and lines starting with a semicolon are not counted here, whereas abc and
        // K12 are. b950 lies 50 past the break, so it reads back as 1000 + 50 = 1050.
        int skipped;
    } rows[] = {
        {"a10\r\nb950\r\n", {10, 1050}, 0},
        {"a10\nb950\n", {10, 1050}, 0},
        {"\xEF\xBB\xBF"
         "a10\r\nb950",
         {10, 1050},
         0},
        {"; made by hand\r\n\r\na10\r\n  a20  \r\n", {10, 20}, 0},
        {"a10\r\nabc\r\nb950\r\nK12\r\n", {10, 1050}, 2},
        {"a10\r\n5e550\r\nb1e300\r\n", {10}, 2}, // past the stakes a road has
        {"", {}, 0},
    };
    for (const auto& r : rows) {
        StakeArray stakes;
        EXPECT_EQ(routeplan::ParseStakeList(r.bytes.data(), r.bytes.size(), chain, stakes), r.skipped)
            << r.bytes;
        EXPECT_EQ(Values(stakes), r.stakes) << r.bytes;
    }
    StakeArray none;
    int skipped = -1;
    EXPECT_FALSE(routeplan::ReadStakeListFile(L"T:\\P\\missing.sl", chain, none, skipped));
    EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(StakeListFileTest, AFailedWriteKeepsTheOldFile) {
    CStringArray lines;
    lines.Add(L"10");
    suitetest::WriteText(L"T:\\P\\old.sl", L"5\r\n");
    // Neither target can be written: the first lies in a folder that does not exist, the second is
    // a folder itself.
    EXPECT_FALSE(routeplan::WriteStakeListFile(L"T:\\P\\no such folder\\R1.sl", lines));
    EXPECT_FALSE(routeplan::WriteStakeListFile(L"T:\\P", lines)); // a folder
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\old.sl"), "5\r\n");
    // A successful write replaces the content instead of appending to it: the 5 is gone.
    ASSERT_TRUE(routeplan::WriteStakeListFile(L"T:\\P\\old.sl", lines));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\P\\old.sl"), "10\r\n");
}

// The code becomes a file name below the project folder, so separators, the wildcard and the dot
// names give an empty path; ..\x would otherwise point out of T:\P. Letters outside ASCII are
// accepted.
TEST_F(StakeListFileTest, OnlyAPlainStakeCodeNamesTheDefaultFile) {
    const struct {
        const wchar_t* code;
        const wchar_t* path;
    } rows[] = {
        {L"R1", L"T:\\P\\R1.sl"},
        {L"主线A", L"T:\\P\\主线A.sl"},
        {L"..\\x", L""},
        {L"a/b", L""},
        {L"K*", L""},
        {L"..", L""},
        {L".", L""},
        {L"", L""},
    };
    for (const auto& r : rows)
        EXPECT_EQ(routeplan::DefaultStakeListPath(L"T:\\P\\", r.code), CString(r.path)) << r.code;
    EXPECT_EQ(routeplan::DefaultStakeListPath(L"", L"R1"), CString());
}

} // namespace
