// The dialog steps named by their control's id read as the driver's grammar.
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

namespace {

namespace step = suitetest::step;

constexpr int kName = 1032, kList = 2010, kPage = 1058;

TEST(DialogSteps, EachStepIsTheGrammarsLine) {
    const struct {
        std::wstring made, text;
    } rows[] = {
        {step::Set(kName, L"  道路 一  "), L"set 1032   道路 一  "},
        {step::Set(kName, L""), L"set 1032 "},
        {step::Type(kName, L"x"), L"type 1032 x"},
        {step::Check(kName), L"check 1032"},
        {step::Uncheck(kName), L"uncheck 1032"},
        {step::Click(kName), L"click 1032"},
        {step::ClickCell(kList, 3, 1), L"click 2010 3 1"},
        {step::Choose(kList, 2), L"choose 2010 2"},
        {step::Choose(kList, L"主线"), L"choose 2010 =主线"},
        {step::DblClick(kList, 1), L"dblclick 2010 1"},
        {step::Drag(kList, 0, kName, 3), L"drag 2010 0 1032 3"},
        {step::Drag(kList, 2, kList), L"drag 2010 2 2010"},
        {step::Set(step::In(kPage, kName), L"5"), L"set 1058/1032 5"},
        {step::Check(step::In(step::In(kPage, kList), kName)), L"check 1058/2010/1032"},
        {step::Lines({step::Click(kName), L"ok"}), L"click 1032\nok"},
        {step::Lines({L"", step::Check(kName), L""}), L"\ncheck 1032\n"},
        {step::Lines({}), L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.made, row.text);
}

} // namespace
