// Typing character by character, and the colour request of a control's painting.
#include "testing/scriptguard.h"
#include "ui/controls.h"
#include "ui/driver.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sends characters to edit controls one at a time and asks controls for their background brush,
// checking who gets to decide in each case. Typing goes through the edit's own character handling,
// which may refuse a character, and the host counts the change notices that result. A colour
// request goes to the control first and to its parent only if the control returns no brush. The
// notice count works only for a control with id 1, the id in the host's message map.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    int changes = 0;
    void OnChange() { ++changes; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_EN_CHANGE(1, &Host::OnChange)
END_MESSAGE_MAP()

// An edit whose own character handling refuses digits.
class NoDigitEdit : public CEdit {
public:
    void OnChar(UINT ch, UINT repeat, UINT flags) override {
        // Returning without calling the base class drops the character, because the insertion
        // happens there.
        if (ch >= L'0' && ch <= L'9') return;
        CEdit::OnChar(ch, repeat, flags);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(NoDigitEdit, CEdit)
ON_WM_CHAR()
END_MESSAGE_MAP()

TEST(TypingTest, CharactersGoInAtTheCaretThroughTheEditsHandling) {
    // The expected changes count one notice for each character that alters the text: "1a2" in a
    // number-only edit gives 2, and a backspace at the start gives 0.
    struct Case {
        const wchar_t* name;
        DWORD style;
        const wchar_t* before;
        // Equal values place a bare caret; different ones select the text that the first typed
        // character replaces.
        int selStart, selEnd;
        const wchar_t* typed;
        const wchar_t* after;
        int changes;
    } cases[] = {
        {L"appends at the caret", 0, L"ab", 2, 2, L"cd", L"abcd", 2},
        {L"replaces the selection", 0, L"abc", 0, 3, L"x", L"x", 1},
        {L"backspace takes the character before", 0, L"abc", 3, 3, L"\b\b", L"a", 2},
        {L"backspace at the start does nothing", 0, L"abc", 0, 0, L"\b", L"abc", 0},
        {L"control characters do nothing", 0, L"a", 1, 1, L"\t\r", L"a", 0},
        {L"number style drops non-digits", ES_NUMBER, L"", 0, 0, L"1a2", L"12", 2},
        {L"read-only takes nothing", ES_READONLY, L"a", 1, 1, L"b\b", L"a", 0},
        {L"Chinese characters are typed", 0, L"", 0, 0, L"桩号", L"桩号", 2},
    };
    for (const Case& c : cases) {
        Host host;
        CEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | c.style, RECT{0, 0, 100, 20}, &host, 1));
        edit.SetWindowText(c.before);
        edit.SetSel(c.selStart, c.selEnd);
        // Reset after the text is set up, so that only notices caused by typing are counted.
        host.changes = 0;
        ui::TypeText(edit.m_hWnd, c.typed);
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(std::wstring(text.GetString()), c.after) << c.name;
        EXPECT_EQ(host.changes, c.changes) << c.name;
    }
}

TEST(TypingTest, TheLimitStopsTyping) {
    Host host;
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
    // Of the five characters typed next, the first three fit and the rest are dropped.
    edit.SetLimitText(3);
    ui::TypeText(edit.m_hWnd, L"12345");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"123"));
}

TEST(TypingTest, TheTypeStepLetsTheControlRefuseCharacters) {
    ui::ScriptGuard guard;
    Host host;
    NoDigitEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 100, 20}, &host, 1));
    // What follows the id is typed in full, including the space. The edit refuses 1 and 2, which
    // leaves "ab c".
    EXPECT_TRUE(ui::ApplyStep(host, L"type 1 a1b2 c"));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"ab c"));
    // The step also leaves the keyboard focus in the edit it typed into.
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // "set" still replaces the text as a whole.
    EXPECT_TRUE(ui::ApplyStep(host, L"set 1 42"));
    // This edit refuses typed digits, so 42 can arrive only because "set" does not go through
    // OnChar.
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(L"42"));

    CButton button;
    ASSERT_TRUE(button.Create(L"b", WS_CHILD | WS_VISIBLE, RECT{0, 30, 50, 50}, &host, 2));
    std::wstring error;
    // Control 2 exists but is a button, so the step fails on the kind of control and not on the
    // id.
    EXPECT_FALSE(ui::ApplyStep(host, L"type 2 x", &error));
    EXPECT_NE(error.find(L"not an edit"), std::wstring::npos);
    ui::ClearScriptErrors();
}

// An edit that chooses its own background while it holds text.
class ColourEdit : public CEdit {
public:
    // A member, so that the handle returned from CtlColor stays valid after the call.
    CBrush brush{RGB(255, 0, 0)};
    int requests = 0;
    // Matches none of the CTLCOLOR_ values, so a request that never arrived would show.
    UINT lastKind = 99;
    HBRUSH CtlColor(CDC*, UINT kind) {
        ++requests;
        lastKind = kind;
        // Null while the edit is empty means it has no answer and leaves the colour to its parent.
        return GetWindowTextLength() > 0 ? static_cast<HBRUSH>(brush) : nullptr;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ColourEdit, CEdit)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent that colours its edits itself after offering them the request.
class ColourHost : public CWnd {
public:
    ColourHost() {
        CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    }
    ~ColourHost() override { DestroyWindow(); }
    CBrush own{RGB(0, 0, 255)};
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override {
        // The base class is asked first because it offers the request to the control. Returning
        // the host's own brush straight away would override the edit's choice.
        HBRUSH b = CWnd::OnCtlColor(dc, wnd, kind);
        return b ? b : static_cast<HBRUSH>(own);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ColourHost, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(ControlColourTest, TheControlAnswersItsOwnColourRequestFirst) {
    {
        Host plain; // no colour handler of its own
        ColourEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &plain, 1));
        EXPECT_EQ(ui::ControlColor(edit.m_hWnd), nullptr);
        EXPECT_EQ(edit.requests, 1);
        EXPECT_EQ(edit.lastKind, static_cast<UINT>(CTLCOLOR_EDIT));
        edit.SetWindowText(L"x");
        edit.UpdateWindow(); // painting asks too
        // One request from the direct call above and one from painting.
        EXPECT_EQ(edit.requests, 2);
        EXPECT_EQ(ui::ControlColor(edit.m_hWnd), static_cast<HBRUSH>(edit.brush));
        // A read-only edit asks for its colour as a static control does, so the kind changes with
        // the style.
        edit.SetReadOnly(TRUE);
        ui::ControlColor(edit.m_hWnd);
        EXPECT_EQ(edit.lastKind, static_cast<UINT>(CTLCOLOR_STATIC));
    }
    ColourHost host;
    ColourEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
    EXPECT_EQ(ui::ControlColor(edit.m_hWnd), static_cast<HBRUSH>(host.own)); // the edit left it to the parent
    edit.SetWindowText(L"x");
    // The host has a brush ready as well, but the edit now holds text and its answer wins.
    EXPECT_EQ(ui::ControlColor(edit.m_hWnd), static_cast<HBRUSH>(edit.brush));
    CWnd frame;
    frame.CreateEx(0, L"TestHost", L"top", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
    EXPECT_EQ(ui::ControlColor(frame.m_hWnd), nullptr); // no parent to ask
    frame.DestroyWindow();
}

} // namespace
