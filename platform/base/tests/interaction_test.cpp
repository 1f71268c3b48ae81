/*
 * Feeds scripted answers to the shared Interaction instance and takes them out in order; each test
 * resets it first, because state outlives a test.
 */
#include "base/interaction.h"

#include <gtest/gtest.h>

using platform::Interaction;

TEST(Interaction, StepsComeOutInOrderAndDryRunIsRecordedAsEsc) {
    auto& io = Interaction::Instance();
    io.Reset();
    // CR LF counts as one line end and the blank line is dropped, leaving three steps.
    io.PushLines(L"first\r\nsecond\n\nthird");
    EXPECT_EQ(io.Pending(), 3u);
    EXPECT_EQ(io.Next(L"prompt").value(), L"first");
    EXPECT_EQ(io.Next(L"msgbox").value(), L"second");
    EXPECT_EQ(io.Next(L"prompt").value(), L"third");
    EXPECT_FALSE(io.RanDry());
    EXPECT_FALSE(io.Next(L"msgbox", L"是否保存?").has_value());
    ASSERT_TRUE(io.RanDry());
    EXPECT_EQ(io.DryRuns().front(), L"msgbox: 是否保存?");
    io.Reset();
    EXPECT_FALSE(io.RanDry());
}

TEST(Interaction, LiveSourceAnswersOnlyWhenTheScriptIsEmpty) {
    auto& io = Interaction::Instance();
    io.Reset();
    io.SetLiveSource([](std::wstring_view consumer, std::wstring_view) { return std::wstring(L"live:") + std::wstring(consumer); });
    io.Push(L"scripted");
    EXPECT_EQ(io.Next(L"prompt").value(), L"scripted");
    EXPECT_EQ(io.Next(L"prompt").value(), L"live:prompt");
    EXPECT_FALSE(io.RanDry());
    // Removed so that later users of the instance get no live answers.
    io.SetLiveSource(nullptr);
}
