// The system dimension settings dialog: the line it reads and writes, and the
// limits of each item.
#include "setupdesk/settings/dimset.h"
#include "testkit/dialogsteps.h"

#include "settingstest.h"

#include "roadcore/frame/settingsfile.h"

#include <gtest/gtest.h>

namespace {

namespace step = suitetest::step;

class DimSetTest : public settingstest::InstalledTest {
protected:
    // "(none)" is the fallback for a missing key, so a test can tell that nothing was written.
    CString Line() { return DL::GetIniVal(L"标注设置", L"(none)", L"系统标注设置"); }
    // With a dialog passed in, the test can read its members after it has closed; otherwise a
    // local one is used and lost.
    INT_PTR Run(const std::wstring& steps, CDimSetDlg* keep = nullptr) {
        Script(steps);
        CDimSetDlg own(nullptr, Resources());
        CDimSetDlg& dialog = keep != nullptr ? *keep : own;
        return dialog.DoModal();
    }
};

TEST_F(DimSetTest, WithoutTheKeyOkWritesTheDefaultsWithThreeDecimals) {
    OpenProject();
    CDimSetDlg dialog(nullptr, Resources());
    EXPECT_EQ(Run(L"ok", &dialog), IDOK);
    EXPECT_EQ(dialog.m_editA, 1.5);
    EXPECT_EQ(dialog.m_editB, 0.25);
    EXPECT_EQ(dialog.m_picture, 9008u);
    // The eleven words are two each for items 0, 1 and 2, three for the text position, and one
    // each for items 4 and 5. Every number gets three decimals.
    EXPECT_EQ(Line(), CString(L"1.500 0.250 1.500 0.150 2.000 0.250 0.500 0.500 0.500 1.000 1.000"));
}

TEST_F(DimSetTest, TheTextPositionsBIsTheNinthWordAndItsCTheEighth) {
    OpenProject();
    ASSERT_TRUE(DL::SetIniVal(L"标注设置", L"1 0.2 1 0.1 1 0.2 0.3 0.4 0.6 2 0.3", L"系统标注设置"));
    CDimSetDlg dialog(nullptr, Resources());
    EXPECT_EQ(Run(step::Lines(
                      {step::Choose(CDimSetDlg::IDC_ITEMS, 3), step::Set(CDimSetDlg::IDC_B, L"0.8"), L"ok"}),
                  &dialog),
              IDOK);
    // The third size of the text position is C although it is stored ahead of B. Reading and
    // writing must use the same exchange, or B and C would trade places each time the settings are
    // saved.
    EXPECT_EQ(dialog.m_sizes[CDimSetDlg::kTextPosition][2], 0.4); // C, the eighth word, as read
    EXPECT_EQ(Line(), CString(L"1.000 0.200 1.000 0.100 1.000 0.200 0.300 0.400 0.800 2.000 0.300"));
}

TEST_F(DimSetTest, AValueOutsideItsLimitsKeepsTheItemAndTheMessage) {
    OpenProject();
    struct Case {
        // Leaving an item and pressing OK both run the check. Each case breaks a limit by a
        // little, such as 0.9 where 1 is the least.
        std::wstring steps; // ends with an attempt to leave the item or confirm
        const wchar_t* message;
        int shown;
    } cases[] = {
        {step::Lines({step::Set(CDimSetDlg::IDC_A, L"0.9"), step::Choose(CDimSetDlg::IDC_ITEMS, 2)}),
         L"箭头大小A: 1 ~ 100", CDimSetDlg::kArrow},
        {step::Lines({step::Set(CDimSetDlg::IDC_A, L"100.5"), step::Set(CDimSetDlg::IDC_B, L"0"),
                      step::Choose(CDimSetDlg::IDC_ITEMS, 1)}),
         L"箭头大小A: 1 ~ 100", CDimSetDlg::kArrow}, // A before B
        {step::Lines({step::Set(CDimSetDlg::IDC_B, L"0.09"), L"ok"}), L"箭头大小B: 0.1 ~ 100",
         CDimSetDlg::kArrow},
        {step::Lines({step::Choose(CDimSetDlg::IDC_ITEMS, 1), step::Set(CDimSetDlg::IDC_B, L"50.01"), L"ok"}),
         L"半箭头大小B: 0.05 ~ 50", CDimSetDlg::kHalfArrow},
        {step::Lines({step::Choose(CDimSetDlg::IDC_ITEMS, 3), step::Set(CDimSetDlg::IDC_C, L"-0.1"),
                      step::Choose(CDimSetDlg::IDC_ITEMS, 0)}),
         L"标注文字位置c: 0 ~ 50", CDimSetDlg::kTextPosition},
        {step::Lines({step::Choose(CDimSetDlg::IDC_ITEMS, 5), step::Set(CDimSetDlg::IDC_A, L"0.19"), L"ok"}),
         L"圆点大小A: 0.2 ~ 100", CDimSetDlg::kDot},
    };
    for (const Case& c : cases) {
        CDimSetDlg dialog(nullptr, Resources());
        // The refused step leaves the dialog open, so a "cancel" is added to end it.
        EXPECT_EQ(Run(std::wstring(c.steps) + L"\ncancel", &dialog), IDCANCEL);
        EXPECT_EQ(dialog.m_message, CString(c.message)) << c.steps;
        EXPECT_EQ(dialog.m_shown, c.shown) << c.steps;
        // The list has already moved when the check fails, so the selection must be put back to
        // the item whose values are still shown.
        EXPECT_EQ(dialog.m_selection, c.shown) << c.steps;
        EXPECT_EQ(Line(), CString(L"(none)")) << c.steps;
    }
}

TEST_F(DimSetTest, TheEndsOfTheLimitsAreAccepted) {
    OpenProject();
    // Three limits are met exactly: 0 and 0.2 from below, 100 from above. Choosing the next item
    // takes over the values typed for the last, so one OK writes all three, as words 6, 11 and 1.
    EXPECT_EQ(Run(step::Lines({step::Choose(CDimSetDlg::IDC_ITEMS, 2), step::Set(CDimSetDlg::IDC_B, L"0"),
                               step::Choose(CDimSetDlg::IDC_ITEMS, 5), step::Set(CDimSetDlg::IDC_A, L"0.2"),
                               step::Choose(CDimSetDlg::IDC_ITEMS, 0), step::Set(CDimSetDlg::IDC_A, L"100"),
                               L"ok"})),
              IDOK);
    EXPECT_EQ(Line(), CString(L"100.000 0.250 1.500 0.150 2.000 0.000 0.500 0.500 0.500 1.000 0.200"));
}

TEST_F(DimSetTest, ASettingsFileThatCannotBeWrittenIsShownAndTheDialogStays) {
    // No project: there is no copy of the settings file to write.
    CDimSetDlg dialog(nullptr, Resources());
    EXPECT_EQ(Run(step::Lines({step::Set(CDimSetDlg::IDC_A, L"2"), L"ok", L"OK", L"cancel"}), &dialog),
              IDCANCEL);
    EXPECT_TRUE(Said(L"标注设置无法保存"));
    // After the failed save the user can try again without typing the value a second time.
    EXPECT_EQ(dialog.m_sizes[CDimSetDlg::kArrow][0], 2); // the values entered are kept
}

} // namespace
