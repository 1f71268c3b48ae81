#include "routeplan/curves/numedit.h"

#include "base/winconst.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

class CurveNumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 30}, &host, 1040));
    }
    CString Text() {
        CString t;
        edit.GetWindowText(t);
        return t;
    }
    // Types the characters one by one at the end of the box's text.
    void Type(const wchar_t* chars) {
        for (const wchar_t* p = chars; *p; ++p) {
            edit.SetSel(edit.GetWindowTextLength(), edit.GetWindowTextLength());
            edit.SendMessage(WM_CHAR, *p);
        }
    }
    Host host;
    CNumEdit edit;
};

TEST_F(CurveNumEditTest, TypingAndLeavingTheBox) {
    struct Case {
        bool ranged; // minimum 10, maximum 100, default 50; else the initial range
        const wchar_t* typed;
        const wchar_t* shown;      // after typing
        const wchar_t* afterLeave; // after the focus left
    } cases[] = {
        {false, L"-5", L"-", L"0"},      // a lone sign stays, minus five cannot be typed
        {false, L"abc", L"", L"0"},      // letters are refused; an empty box shows the default
        {false, L"1e3", L"1e3", L"1e3"}, // the exponent form is a number
        {false, L"12.", L"12.", L"12."}, {false, L"1 2", L"12", L"12"}, // a space is dropped
        {true, L"15", L"15", L"15"},  // 1 lies below the minimum on the way to 15
        {true, L"5", L"5", L"50"},    // left below the minimum
        {true, L"500", L"50", L"50"}, // too large: the last digit is refused
        {true, L"12ab", L"12", L"12"},
    };
    for (const Case& c : cases) {
        if (c.ranged)
            edit.SetAllValue(50, 10, 100);
        else
            edit.SetAllValue(0, 0, 1e50);
        edit.SetFocus();
        edit.SetWindowText(L"");
        Type(c.typed);
        EXPECT_EQ(Text(), c.shown) << testing::PrintToString(std::wstring(c.typed));
        host.SetFocus();
        EXPECT_EQ(Text(), c.afterLeave) << testing::PrintToString(std::wstring(c.typed));
    }
}

TEST_F(CurveNumEditTest, BackspaceIsAlwaysAcceptedAndAnEmptyBoxShowsTheDefault) {
    edit.SetAllValue(50, 10, 100);
    edit.SetFocus();
    edit.SetWindowText(L"5");
    Type(L"\b");
    EXPECT_EQ(Text(), L"");
    host.SetFocus();
    EXPECT_EQ(Text(), L"50");
}

TEST_F(CurveNumEditTest, IsValidJudgesTheText) {
    struct Case {
        double maximum;
        const wchar_t* text;
        int typing; // IsValid() on the box's text
        int given;  // IsValid(text)
    } cases[] = {
        {1e50, L"1e3", CNumEdit::kValid, CNumEdit::kValid},
        {1e50, L"12ab", CNumEdit::kNotANumber, CNumEdit::kNotANumber},
        {1e50, L"12.", CNumEdit::kValid, CNumEdit::kValid},
        {1e50, L"-", CNumEdit::kSignOnly, CNumEdit::kSignOnly},
        {1e50, L".", CNumEdit::kPointOnly, CNumEdit::kNotANumber},
        {1e50, L"-.", CNumEdit::kPointOnly, CNumEdit::kNotANumber},
        {1e50, L"-1", CNumEdit::kOutOfRange, CNumEdit::kOutOfRange},
        {1e50, L"nan", CNumEdit::kNotANumber, CNumEdit::kNotANumber},
        {1e50, L"inf", CNumEdit::kNotANumber, CNumEdit::kNotANumber},
        // read as a double: just above the maximum is out of range
        {100, L"100.000001", CNumEdit::kOutOfRange, CNumEdit::kOutOfRange},
        {100, L"100", CNumEdit::kValid, CNumEdit::kValid},
    };
    for (const Case& c : cases) {
        edit.SetAllValue(0, 0, c.maximum);
        edit.SetWindowText(c.text);
        EXPECT_EQ(edit.IsValid(), c.typing) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(edit.IsValid(CString(c.text)), c.given) << testing::PrintToString(std::wstring(c.text));
    }
    edit.SetWindowText(L"12.5x");
    EXPECT_EQ(edit.GetValue(), 12.5); // an unreadable text reads as far as it goes
    edit.SetWindowText(L"abc");
    EXPECT_EQ(edit.GetValue(), 0);
}

TEST_F(CurveNumEditTest, SetAllValueKeepsTheDefaultInTheRange) {
    struct Case {
        double def, minimum, maximum;
        double wantMin, wantDefault;
        const wchar_t* shown;
    } cases[] = {
        {20, 0, 12, 0, 12, L"12"},
        {5, 15, 12, 12, 12, L"12"},
        {0.25, 0, 1, 0, 0.25, L"0.25"},
        {-3, -10, 10, -10, -3, L"-3"},
    };
    for (const Case& c : cases) {
        edit.SetAllValue(c.def, c.minimum, c.maximum);
        EXPECT_EQ(edit.GetMinimum(), c.wantMin);
        EXPECT_EQ(edit.GetDefault(), c.wantDefault);
        EXPECT_EQ(edit.GetMaximum(), c.maximum);
        EXPECT_EQ(Text(), c.shown);
    }
}

TEST_F(CurveNumEditTest, TheFocusTipTellsTheRangeAndIsKept) {
    edit.SetAllValue(50, 10, 100);
    edit.SetFocus();
    EXPECT_EQ(edit.GetTipText(), L"最小值:10\n最大值:100\n默认值:50");
    CString tip;
    edit.GetToolTip().GetText(tip, &edit, 1);
    EXPECT_EQ(tip, L"最小值:10\n最大值:100\n默认值:50");
    host.SetFocus();
    edit.SetAllValue(5, 1, 9);
    edit.SetFocus();
    EXPECT_EQ(edit.GetTipText(), L"最小值:10\n最大值:100\n默认值:50");
}

} // namespace
