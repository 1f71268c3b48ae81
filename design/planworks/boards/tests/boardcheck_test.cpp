// The board layout check: every rule with the board it names, symmetric
// layouts checked on their left side, and the message only when asked.
#include "plantest.h"

#include "planworks/boards/boardcheck.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <initializer_list>
#include <string>

namespace {

using K = CBkData::BkType;

// Lists the boards of one side from the road's middle outwards, the order in which the layout
// rules compare neighbours.
CBkDataArray CheckSide(std::initializer_list<std::pair<K, double>> boards) {
    CBkDataArray side;
    for (const auto& [kind, width] : boards) {
        CBkData board;
        board.m_nType = kind;
        board.m_dWidth = width;
        side.Add(board);
    }
    return side;
}

// The symmetry field is left at its default, because the tests pass symmetry to CheckBoards as an
// argument of its own.
CRdSesData Layout(const CBkDataArray& left, const CBkDataArray& right) {
    CRdSesData layout;
    layout.m_leftBks.Copy(left);
    layout.m_rightBks.Copy(right);
    return layout;
}

using BoardCheckTest = plantest::PlanBoxTest;

// Each row breaks one rule and states the board the check must point to. For two neighbours at
// odds that is the inner one: lane then slow lane gives 0, and the belts at 1 and 2 give 1. A rule
// about a whole side gives -1. When only one side starts with a belt, the side without it is
// named. The last row has touching lanes on the right and still passes, as it is symmetric.
TEST_F(BoardCheckTest, EachRuleNamesItsBoardAndSide) {
    const CBkDataArray standard = CheckSide(
        {{K::kGreen, 1}, {K::kFast, 7.5}, {K::kGreen, 2}, {K::kWalk, 3}}); // belt, lane, belt, sidewalk
    const CBkDataArray laneFirst = CheckSide({{K::kFast, 7.5}, {K::kWalk, 3}});
    const struct {
        const char* what;
        CBkDataArray left;
        CBkDataArray right;
        bool symmetric;
        const wchar_t* message; // null: passes
        int row;
        bool leftSide;
    } rows[] = {
        {"belt, lane, belt, sidewalk", standard, standard, true, nullptr, 0, true},
        {"an empty side", standard, CBkDataArray(), false, L"左、右侧板块都不能为空!", -1, true},
        {"a side without a lane", standard, CheckSide({{K::kWalk, 3}}), false,
         L"错误:左侧或者右侧没有车道!!!(每侧都至少有一个车道)", -1, true},
        {"a board of no width", CheckSide({{K::kFast, 7.5}, {K::kWalk, 0}}), laneFirst, true,
         L"错误:板块宽度必须 > 0 !", 1, true},
        {"a right board of no width", laneFirst, CheckSide({{K::kFast, -1}}), false,
         L"错误:板块宽度必须 > 0 !", 0, false},
        {"lane then slow lane", CheckSide({{K::kFast, 7.5}, {K::kSlow, 3.5}}), laneFirst, false,
         L"车道之间必须有分隔带!!!", 0, true},
        {"a lane outside a sidewalk", CheckSide({{K::kFast, 7.5}, {K::kWalk, 3}, {K::kFast, 3}}), laneFirst,
         false, L"人行道外侧如果有板块.则只能是绿化带!!!", 1, true},
        {"two belts", laneFirst, CheckSide({{K::kFast, 7.5}, {K::kGreen, 1}, {K::kGreen, 1}}), false,
         L"绿化带不能连续出现!!!", 1, false},
        {"belt first on the left only", standard, laneFirst, false,
         L"左边的第一条线是绿化带线而右边的第一条不是!!!", 0, false},
        {"belt first on the right only", laneFirst, standard, false,
         L"右边的第一条线是绿化带线而左边的第一条不是!!!", 0, true},
        {"a symmetric layout is checked on its left", laneFirst, CheckSide({{K::kFast, 7.5}, {K::kSlow, 3}}),
         true, nullptr, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // No table row expects 99, so a check that fails without setting the row is noticed.
        int row = 99;
        bool left = true;
        suitetest::CommandLineText();
        // The transcript grows over the test, so its length before the call is the index of the
        // first message the call adds.
        const size_t before = platform::Interaction::Instance().Transcript().size();
        EXPECT_EQ(CheckBoards(Layout(r.left, r.right), r.symmetric, row, left, true), r.message == nullptr);
        const auto transcript = platform::Interaction::Instance().Transcript();
        if (r.message == nullptr) {
            // A passing layout must add no message; the row and side given in the table for it are
            // not compared.
            EXPECT_EQ(transcript.size(), before);
            continue;
        }
        EXPECT_EQ(row, r.row);
        EXPECT_EQ(left, r.leftSide);
        // This has to stop the test, since the next statement reads the element at that index.
        ASSERT_GT(transcript.size(), before);
        EXPECT_NE(transcript[before].find(r.message), std::wstring::npos)
            << platform::WideToUtf8(transcript[before]);
    }
}

TEST_F(BoardCheckTest, ASilentCheckShowsNothing) {
    int row = 0;
    bool left = true;
    const size_t before = platform::Interaction::Instance().Transcript().size();
    // Two empty sides break a rule for certain, so the silence comes from the last argument and
    // not from a layout that passes.
    EXPECT_FALSE(CheckBoards(Layout(CBkDataArray(), CBkDataArray()), false, row, left, false));
    EXPECT_EQ(platform::Interaction::Instance().Transcript().size(), before);
}

} // namespace
