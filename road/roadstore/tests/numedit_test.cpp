// The numeric edit: what typing, pasting and deleting leave in it, the
// states of a text, the display decimals and the moves to the neighbouring
// fields, and the variant that selects on the first click.
#include "roadstore/numedit.h"

#include "base/codepage.h"
#include "ui/driver.h"
#include "win/clipboard.h"
#include "win/memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace {

class NumEditHost : public CWnd {
public:
    NumEditHost() {
        CreateEx(0, L"NumEditHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
    }
};

class NumEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = std::make_unique<NumEditHost>();
        ASSERT_TRUE(
            m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 10, 110, 30}, m_host.get(), 1001));
    }
    void TearDown() override {
        // The edit goes before its parent. The handle is tested because TearDown also runs when
        // SetUp failed to create the edit.
        if (m_edit.m_hWnd) m_edit.DestroyWindow();
        m_host.reset();
    }
    // The text with the caret at its end.
    void Start(const wchar_t* text) {
        m_edit.SetWindowText(text);
        const int end = m_edit.GetWindowTextLength();
        // An empty selection at the end makes typed or pasted text append; without it the result
        // would depend on where the caret was left.
        m_edit.SetSel(end, end);
    }
    std::wstring Text() const {
        CString text;
        m_edit.GetWindowText(text);
        return text.GetString();
    }
    // Starting from -1 keeps a GetSel that set nothing from passing. In an empty field 0 to 0
    // counts as all selected.
    bool AllSelected() const {
        int start = -1, end = -1;
        m_edit.GetSel(start, end);
        return start == 0 && end == m_edit.GetWindowTextLength();
    }
    static void PutOnClipboard(const wchar_t* text) {
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        // The size includes the terminating null, which CF_UNICODETEXT requires.
        const size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
        // SetClipboardData wants movable memory and takes the block over, so it is not freed here.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(::GlobalLock(block), text, bytes);
        ::GlobalUnlock(block);
        ::SetClipboardData(CF_UNICODETEXT, block);
        ::CloseClipboard();
    }

    std::unique_ptr<NumEditHost> m_host;
    CKvNumEdit m_edit;
};

TEST_F(NumEditTest, TypingThatLeavesNoNumberIsUndone) {
    const struct {
        const wchar_t* before;
        const wchar_t* typed;
        const wchar_t* after;
        // True means that the whole text must be selected afterwards, so the next key replaces it.
        // False is not checked.
        bool selected;
        const char* label;
    } rows[] = {
        {L"12", L"a", L"12", true, "a letter after a number"},
        {L"5", L"\b", L"5", true, "the field cannot be emptied"},
        {L"", L"-", L"-", false, "a sign starts a number"},
        {L"", L".", L".", false, "a point starts a number"},
        {L"-", L"5", L"-5", false, "the number completed"},
        {L"", L" ", L"", false, "a space changes nothing"},
        {L"1.2", L".", L"1.2", true, "a second point"},
        {L"", L"a", L"", true, "an empty field stays empty"},
        {L"-", L"x", L"-", true, "a sign being typed stays"},
        {L"12", L" 3", L"123", false, "the space swallowed, the digit taken"},
    };
    for (const auto& row : rows) {
        Start(row.before);
        // The characters go in one by one and each is judged on the text it would leave: " 3"
        // after "12" loses the blank and then gives "123".
        ui::TypeText(m_edit.m_hWnd, row.typed);
        EXPECT_EQ(Text(), row.after) << row.label;
        if (row.selected) {
            EXPECT_TRUE(AllSelected()) << row.label;
        }
    }
}

TEST_F(NumEditTest, AValueOutsideTheLimitsIsUndone) {
    m_edit.SetRange(0, 10);
    Start(L"5");
    // The digit is fine, but the text would become 50, above the limit of 10.
    ui::TypeText(m_edit.m_hWnd, L"0");
    EXPECT_EQ(Text(), L"5");
    // A refused value leaves the old text standing and is reported by the result, not clipped to
    // the limit.
    EXPECT_FALSE(m_edit.SetValue(11));
    EXPECT_EQ(Text(), L"5");
    // A step is clipped instead: 5 plus 20 would be 25, so the field stops at 10 and the call
    // succeeds.
    EXPECT_TRUE(m_edit.StepValue(20));
    EXPECT_EQ(Text(), L"10");
}

TEST_F(NumEditTest, TheStatesOfATextAsANumber) {
    const struct {
        const wchar_t* text;
        // In the table 0 is a usable number, 1 one outside the range, 2 no number, 3 a lone sign
        // and 4 a point still without digits.
        int state;
        // The form that takes a text differs only for "." and "-.", where it gives 2 and not 4.
        int stateOfArgument;
    } rows[] = {
        {L"", 2, 2},     {L"+", 3, 3},   {L"-", 3, 3},   {L".", 4, 2},    {L"-.", 4, 2},   {L"5 ", 0, 0},
        {L"1.2.", 2, 2}, {L"abc", 2, 2}, {L"nan", 2, 2}, {L"1e40", 1, 1}, {L"-2.5", 0, 0}, {L"12a", 2, 2},
    };
    for (const auto& row : rows) {
        // Text set from code is not undone as typing is, so the field can hold the invalid texts
        // asked about. 1e40 is more than a float can hold and counts as out of range.
        m_edit.SetWindowText(row.text);
        EXPECT_EQ(m_edit.IsValid(), row.state) << platform::WideToUtf8(row.text);
        EXPECT_EQ(m_edit.IsValid(CString(row.text)), row.stateOfArgument) << platform::WideToUtf8(row.text);
    }
    m_edit.SetWindowText(L"x");
    // The value alone does not tell a bad text from a real minimum; IsValid does.
    EXPECT_EQ(m_edit.GetValue(), -FLT_MAX) << "the minimum for a text that is no number";
}

TEST_F(NumEditTest, TheDisplayedDecimalsOnlyGrow) {
    const struct {
        double value;
        const wchar_t* shown;
    } steps[] = {{0.00001, L"0"}, // "%G" form without a point: no decimals
                 {1.25, L"1.25"},
                 {3, L"3.00"},
                 {0.00001, L"0.00"}};
    // The steps share one field and depend on their order: 1.25 raises the decimals to two, after
    // which 3 shows as 3.00 and the value that first showed as 0 shows as 0.00.
    for (const auto& step : steps) {
        EXPECT_TRUE(m_edit.SetValue(step.value));
        EXPECT_EQ(Text(), step.shown) << step.value;
    }
}

TEST_F(NumEditTest, AStakeKeepsItsMillimetre) {
    // Nine significant digits are more than the six of a plain "%G" and more than a float holds,
    // so neither may be used on the way in or out.
    EXPECT_TRUE(m_edit.SetValue(123456.789));
    EXPECT_EQ(Text(), L"123456.789");
    EXPECT_DOUBLE_EQ(m_edit.GetValue(), 123456.789);
}

TEST_F(NumEditTest, PastingAndDeletingAreCheckedAsTyping) {
    Start(L"12");
    PutOnClipboard(L"abc");
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ(Text(), L"12") << "pasted text that is no number is undone";
    // An undone entry may leave the text selected, so the starting state is set up anew.
    Start(L"12");
    m_edit.SetSel(0, 0);
    // With the caret in front, Delete removes the "1" and leaves a valid "2".
    m_edit.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(), L"2");
    m_edit.SetSel(0, -1);
    m_edit.SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Text(), L"2") << "the field cannot be emptied by Delete";
    // Clear, called from code, is held to the same rule as the key.
    m_edit.Clear();
    EXPECT_EQ(Text(), L"2");
    PutOnClipboard(L"3.5");
    // The caret at the end makes the paste append, and the whole result, 123.5, is what gets
    // checked.
    Start(L"12");
    m_edit.SendMessage(WM_PASTE);
    EXPECT_EQ(Text(), L"123.5");
}

TEST_F(NumEditTest, UpAndDownMoveToTheNeighbouringTabStops) {
    CKvNumEdit second, hidden, disabled, last;
    ASSERT_TRUE(second.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 40, 110, 60}, m_host.get(), 1002));
    // The children are made in tab order. This one lacks WS_VISIBLE and the next is disabled, so
    // the walk has to go from the second field straight to the last.
    ASSERT_TRUE(hidden.Create(WS_CHILD | WS_TABSTOP, RECT{10, 70, 110, 90}, m_host.get(), 1003));
    ASSERT_TRUE(disabled.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, RECT{10, 100, 110, 120},
                                m_host.get(), 1004));
    ASSERT_TRUE(last.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 130, 110, 150}, m_host.get(), 1005));
    m_edit.SetFocus();
    // No message loop runs here, so the key is handed to PreTranslateMessage directly. TRUE means
    // that it was used up and must not be dispatched.
    MSG up{m_edit.m_hWnd, WM_KEYDOWN, VK_UP, 0, 0, {}};
    EXPECT_TRUE(m_edit.PreTranslateMessage(&up));
    EXPECT_EQ(::GetFocus(), last.m_hWnd) << "Up in the first field wraps to the last tab stop";
    MSG down{last.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(last.PreTranslateMessage(&down));
    EXPECT_EQ(::GetFocus(), m_edit.m_hWnd) << "Down in the last field wraps to the first";
    // Enter moves forward just as Down does.
    MSG enter{m_edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(m_edit.PreTranslateMessage(&enter));
    EXPECT_EQ(::GetFocus(), second.m_hWnd);
    MSG enterAgain{second.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(second.PreTranslateMessage(&enterAgain));
    EXPECT_EQ(::GetFocus(), last.m_hWnd) << "hidden and disabled fields are passed over";
    // Getting the focus selects the whole text.
    m_edit.SetWindowText(L"42");
    m_edit.SetSel(1, 1);
    // The focus is on the last field at this point, so this is a real change of focus and not a
    // call without effect.
    m_edit.SetFocus();
    EXPECT_TRUE(AllSelected());
}

TEST_F(NumEditTest, TheFirstClickVariantSelectsOnTheClickNotOnTheFocus) {
    // The argument picks the variant that waits for the click; the default edit selects when it
    // gets the focus, as the test before shows.
    CKvNumEdit clicked(true);
    ASSERT_TRUE(clicked.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{10, 40, 110, 60}, m_host.get(), 1002));
    const auto selection = [&clicked] {
        int start = -1, end = -1;
        clicked.GetSel(start, end);
        return std::pair{start, end};
    };
    clicked.SetWindowText(L"12.5");
    // The caret is put in the middle so that a selection made by the focus would show.
    clicked.SetSel(2, 2);
    clicked.SetFocus();
    EXPECT_EQ(selection(), (std::pair{2, 2})) << "the focus alone selects nothing";
    clicked.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(selection(), (std::pair{0, 4})) << "the first click selects the whole text";
    clicked.SetSel(1, 1);
    clicked.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(selection(), (std::pair{1, 1})) << "a second click leaves the caret";
    // Moving the focus away and back is what arms the selection again; time or further clicks in
    // the field do not.
    m_edit.SetFocus();
    clicked.SetFocus();
    clicked.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(selection(), (std::pair{0, 4})) << "the focus back makes the next click a first one";
}

} // namespace
