// The green-belt commands' prompts: the width offered as it reads, Enter
// keeping it, an offset of 0 asking no side and a cancelled side stopping.
#include "planworks/entries/greenbeltprompts.h"

#include "plantest.h"

#include <string>

namespace {

using plantest::P;

class GreenBeltPromptTest : public plantest::PlanTest {};

TEST_F(GreenBeltPromptTest, TheWidthIsOfferedAsItReadsAndEnterKeepsIt) {
    const struct {
        double width;
        const wchar_t* shown;
    } rows[] = {{5, L"绿化带宽度<5>:"}, {2.25, L"绿化带宽度<2.25>:"}, {0.5, L"绿化带宽度<0.5>:"}};
    for (const auto& row : rows) {
        // An empty line is Enter at the prompt, so the width passed in has to come back unchanged.
        Script(L"\n");
        double width = row.width;
        suitetest::CommandLineText();
        EXPECT_TRUE(planworks::PromptGreenBeltWidth(width));
        // Compared without a tolerance: 5, 2.25 and 0.5 have exact binary forms, and Enter must
        // hand back the very same value.
        EXPECT_EQ(width, row.width);
        EXPECT_NE(suitetest::CommandLineText().find(row.shown), std::wstring::npos) << row.width;
    }
    double width = 3;
    Script(L"4.5");
    EXPECT_TRUE(planworks::PromptGreenBeltWidth(width));
    EXPECT_EQ(width, 4.5);
    // The width still holds the 4.5 typed just before, so a cancel has to return false and also
    // leave that value alone.
    Script(L"<esc>");
    EXPECT_FALSE(planworks::PromptGreenBeltWidth(width));
    EXPECT_EQ(width, 4.5);
}

TEST_F(GreenBeltPromptTest, AnOffsetOfZeroAsksNoSideAndACancelledSideStops) {
    // Both variables carry over from one call to the next, so the order of the three calls
    // matters: 0 is kept by Enter, 2 is typed, then 2 is kept by Enter.
    double offset = 0;
    AcGePoint3d side = P(1, 1);
    Script(L"\n");
    EXPECT_TRUE(planworks::PromptOffsetAndSide(P(0, 0), offset, side));
    EXPECT_EQ(side, P(1, 1)) << "untouched";

    // The side is typed in absolute coordinates, offset by kE and kN, which is why it comes back
    // equal to P(5, 3).
    Script(L"2\n" + std::to_wstring(plantest::kE + 5) + L"," + std::to_wstring(plantest::kN + 3));
    EXPECT_TRUE(planworks::PromptOffsetAndSide(P(0, 0), offset, side));
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(side, P(5, 3));

    Script(L"\n<esc>"); // the offset 2 kept, the side cancelled
    EXPECT_FALSE(planworks::PromptOffsetAndSide(P(0, 0), offset, side));
}

TEST_F(GreenBeltPromptTest, ARealWithADefaultIsSetOnlyOnANormalAnswer) {
    // Starts at 7, unlike the default of 1.5, so the first check shows that Enter writes the
    // default instead of leaving the variable as it was.
    double value = 7;
    Script(L"\n");
    planworks::PromptRealWithDefault(L"\n宽度", 1.5, value);
    EXPECT_EQ(value, 1.5);
    Script(L"<esc>");
    planworks::PromptRealWithDefault(L"\n宽度", 1.5, value);
    EXPECT_EQ(value, 1.5);
    Script(L"2.75");
    planworks::PromptRealWithDefault(L"\n宽度", 1.5, value);
    EXPECT_EQ(value, 2.75);
}

} // namespace
