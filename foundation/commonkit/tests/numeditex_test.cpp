#include "commonkit/inplacectrl.h"
#include "commonkit/numeditex.h"

#include "base/winconst.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &host, 1001));
    }
    CString Text() {
        CString t;
        edit.GetWindowText(t);
        return t;
    }
    // Types the characters one by one into an empty box.
    CString Type(const wchar_t* chars) {
        edit.SetWindowText(L"");
        for (const wchar_t* p = chars; *p; ++p) {
            edit.SetSel(edit.GetWindowTextLength(), edit.GetWindowTextLength());
            edit.SendMessage(WM_CHAR, *p);
        }
        return Text();
    }
    Host host;
    CNumEditEx edit;
};

TEST_F(NumEditTest, TypingKeepsOnlyTextsOnTheWayToAValidNumber) {
    struct Case {
        double minimum, maximum;
        BOOL integerOnly;
        const wchar_t* typed;
        const wchar_t* shown;
    } cases[] = {
        {10, 100, FALSE, L"5", L"5"},                                     // on the way to 50
        {10, 100, FALSE, L"50", L"50"},  {10, 100, FALSE, L"500", L"50"}, // too large: undone
        {10, 100, FALSE, L"-5", L"-"}, // a lone sign stays, minus 5 does not
        {-10, 100, FALSE, L"-5", L"-5"}, {10, 100, TRUE, L"12.", L"12"},
        {10, 100, TRUE, L".", L""},      {0, 100, FALSE, L"1 2", L"12"}, // a space is never inserted
        {0, 100, FALSE, L"1a", L"1"},
    };
    for (const Case& c : cases) {
        edit.SetAllValue(1.0, c.minimum, c.maximum);
        edit.m_bIntegerOnly = c.integerOnly;
        EXPECT_EQ(Type(c.typed), c.shown) << testing::PrintToString(std::wstring(c.typed));
    }
    edit.SetAllValue(1.0, 0, 100);
    EXPECT_EQ(Type(L"-."), L"-.");  // a minus sign and a point are left to be finished
    EXPECT_EQ(Type(L"-.5"), L"-."); // minus a half is below the range and not on the way up
}

TEST_F(NumEditTest, SetAllValueOrdersAndClampsAndShowsTheDefault) {
    edit.SetAllValue(5.0, 10.0, 1.0);
    EXPECT_EQ(edit.GetMinimum(), 1.0);
    EXPECT_EQ(edit.GetMaximum(), 1.0);
    EXPECT_EQ(edit.GetDefault(), 1.0);
    EXPECT_EQ(Text(), L"1");
    edit.SetAllValue(0.25, 0, 1);
    EXPECT_EQ(Text(), L"0.25");
    edit.SetDefaultValue(7);
    EXPECT_EQ(Text(), L"1");
    EXPECT_DOUBLE_EQ(edit.GetValue(), 1.0);

    edit.SetAllValue(CString(L"5"), CString(L""), CString(L"50"));
    EXPECT_EQ(edit.GetMaximum(), 1e30); // no minimum text: the maximum text does not count
    edit.SetAllValue(CString(L"5"), CString(L"2"), CString(L""));
    EXPECT_EQ(edit.GetMinimum(), 2.0);
    EXPECT_EQ(edit.GetMaximum(), 1e30);
}

TEST_F(NumEditTest, TheTipTellsTheRangeInTheCallersOwnTexts) {
    edit.SetAllValue(CString(L"1"), CString(L"0.10"), CString(L"100"));
    EXPECT_TRUE(edit.GetTip());
    EXPECT_EQ(edit.GetTipText(), L"最小值:0.10\n最大值:100\n默认值:1");
    edit.SetFocus();
    CString tip;
    edit.GetToolTip().GetText(tip, &edit, 1);
    EXPECT_EQ(tip, L"最小值:0.10\n最大值:100\n默认值:1");

    host.SetFocus();
    edit.SetAllValue(CString(L"abc"), CString(L"0.10"), CString(L"100"));
    EXPECT_EQ(edit.GetTipText(), L""); // the default was clamped: built from the numbers at the next focus
    edit.SetFocus();
    EXPECT_EQ(edit.GetTipText(), L"最小值:0.1\n最大值:100\n默认值:0.1");
    edit.GetToolTip().GetText(tip, &edit, 1);
    EXPECT_EQ(tip, edit.GetTipText());
}

TEST_F(NumEditTest, LeavingWithAnInvalidTextShowsTheDefault) {
    edit.SetAllValue(2.5, 0, 10);
    for (const wchar_t* text : {L"-", L"abc", L"11", L""}) {
        edit.SetFocus();
        edit.SetWindowText(text);
        host.SetFocus();
        EXPECT_EQ(Text(), L"2.5") << testing::PrintToString(std::wstring(text));
    }
    edit.SetFocus();
    edit.SetWindowText(L"7");
    host.SetFocus();
    EXPECT_EQ(Text(), L"7");
}

TEST_F(NumEditTest, IsValidTellsTheCases) {
    edit.SetAllValue(1, 0, 100);
    struct Case {
        const wchar_t* text;
        int window; // IsValid() on the box's text
        int given;  // IsValid(text)
    } cases[] = {
        {L"+", NUM_SIGNONLY, NUM_SIGNONLY},      {L".", NUM_POINTONLY, NUM_NOTANUMBER},
        {L"-.", NUM_POINTONLY, NUM_NOTANUMBER},  {L" 5 ", NUM_VALID, NUM_VALID},
        {L"5x", NUM_NOTANUMBER, NUM_NOTANUMBER}, {L"101", NUM_OUTOFRANGE, NUM_OUTOFRANGE},
    };
    for (const Case& c : cases) {
        edit.SetWindowText(c.text);
        EXPECT_EQ(edit.IsValid(), c.window) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(edit.IsValid(CString(c.text)), c.given) << testing::PrintToString(std::wstring(c.text));
    }
    edit.m_bIntegerOnly = TRUE;
    edit.SetWindowText(L"5.0");
    EXPECT_EQ(edit.IsValid(), NUM_NOTANUMBER);
    EXPECT_EQ(edit.IsValid(CString(L"5.0")), NUM_VALID);
}

} // namespace
