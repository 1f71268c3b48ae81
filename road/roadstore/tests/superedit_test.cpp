// The validating edit: verdicts by character set, values and ranges, the
// parent's messages, typing and leaving the field.
#include "roadstore/superedit.h"

#include "base/interaction.h"
#include "testkit/printers.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kEditId = 1001;

// The edit's parent: records the validity messages and answers the custom query.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    std::vector<LPARAM> validity;
    std::vector<std::wstring> queried;
    LRESULT answer = 0;
    LRESULT OnQuery(WPARAM w, LPARAM l) {
        const auto* header = reinterpret_cast<const NMHDR*>(w);
        EXPECT_EQ(header->idFrom, static_cast<UINT_PTR>(kEditId));
        queried.push_back(reinterpret_cast<const wchar_t*>(l));
        return answer;
    }
    LRESULT OnValidity(WPARAM w, LPARAM l) {
        EXPECT_EQ(reinterpret_cast<const NMHDR*>(w)->idFrom, static_cast<UINT_PTR>(kEditId));
        validity.push_back(l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(kSuperEditQuery, &Host::OnQuery)
ON_MESSAGE(kSuperEditValidity, &Host::OnValidity)
END_MESSAGE_MAP()

class SuperEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{0, 0, 100, 20}, &host, kEditId));
    }
    void TearDown() override { edit.DestroyWindow(); }
    // The colour the edit asks to be painted with now.
    COLORREF Painted() {
        HBRUSH brush = ui::ControlColor(edit.m_hWnd);
        LOGBRUSH lb{};
        if (!brush || !CBrush::FromHandle(brush)->GetLogBrush(&lb)) return CLR_INVALID;
        return lb.lbColor;
    }
    CString Text() {
        CString t;
        edit.GetWindowText(t);
        return t;
    }
    Host host;
    CSuperEdit edit;
};

COLORREF ColourOfState(int state) {
    switch (state) {
    case 0:
    case 3:
    case 8:
    case 9:
        return 0x000000FF;
    case 4:
    case 5:
    case 6:
    case 7:
        return 0x0080FFFF;
    default:
        return ::GetSysColor(COLOR_WINDOW);
    }
}

TEST_F(SuperEditTest, TextsAreJudgedByTheCharacterSet) {
    using Setup = std::function<void(CSuperEdit&)>;
    const Setup real = [](CSuperEdit& e) { e.SetValidCharSet(VVEfloat); };
    const Setup realNoTypeRange = [](CSuperEdit& e) {
        e.SetValidCharSet(VVEfloat);
        e.SetEnableRangeCheck(0);
    };
    const Setup sint = [](CSuperEdit& e) { e.SetValidCharSet(VVEsigned); };
    const Setup uint = [](CSuperEdit& e) { e.SetValidCharSet(VVEdecimal); };
    const Setup hex = [](CSuperEdit& e) { e.SetValidCharSet(VVEhexadecimal); };
    const Setup bin = [](CSuperEdit& e) { e.SetValidCharSet(VVEbinary); };
    const Setup range = [](CSuperEdit& e) { e.SetInputFloat(5, 0, 10, 0, 0, nullptr); };
    const Setup rangeEmptyOk = [](CSuperEdit& e) { e.SetInputFloat(5, 0, 10, 1, 0, nullptr); };
    const Setup wideListed = [](CSuperEdit& e) { e.SetValidCharSet(VVEuser, L"0123456789\u4e35"); };
    struct Case {
        const wchar_t* name;
        const Setup& setup;
        const wchar_t* text;
        int state;
    } cases[] = {
        {L"real", real, L"1.5", 2},
        {L"real with exponent", real, L"-2e3", 2},
        {L"leading point", real, L".5", 2},
        {L"trailing point", real, L"1.", 2},
        {L"exponent without digits", real, L"1e", 4},
        {L"lone plus", real, L"+", 4},
        {L"lone minus", real, L"-", 4},
        {L"lone point", real, L".", 4},
        {L"two points", real, L"1.2.3", 3},
        {L"blank between digits", real, L"1 2", 3},
        {L"trailing blank", real, L"1 ", 3},
        {L"exponent alone", realNoTypeRange, L"E5", 2},
        {L"signed lone minus", sint, L"-", 4},
        {L"signed minus after a digit", sint, L"1-", 3},
        {L"signed", sint, L"-7", 2},
        {L"unsigned past 32 bits", uint, L"4294967296", 7},
        {L"unsigned 12 digits", uint, L"123456789012", 7},
        {L"signed 12 digits", sint, L"123456789012", 7},
        {L"hexadecimal 12 digits", hex, L"123456789012", 7},
        {L"binary 32 digits", bin, L"11111111111111111111111111111111", 2},
        {L"binary 33 digits", bin, L"111111111111111111111111111111111", 7},
        {L"within the range by the precision", range, L"10.00005", 2},
        {L"above the range", range, L"10.001", 9},
        {L"empty where a value is required", range, L"", 8},
        {L"empty and allowed", rangeEmptyOk, L"", 1},
        {L"Chinese character whose low byte is a digit", uint, L"1\u4e35", 3},
        {L"Chinese character of the user's own list", wideListed, L"1\u4e35", 2},
    };
    for (const Case& c : cases) {
        CSuperEdit e;
        ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 100, 50}, &host, kEditId));
        c.setup(e);
        e.SetWindowText(c.text);
        EXPECT_EQ(e.GetState(), c.state) << c.name;
        HBRUSH brush = ui::ControlColor(e.m_hWnd);
        LOGBRUSH lb{};
        ASSERT_TRUE(brush && CBrush::FromHandle(brush)->GetLogBrush(&lb)) << c.name;
        EXPECT_EQ(lb.lbColor, ColourOfState(c.state)) << c.name;
        EXPECT_EQ(e.IsValid(), c.state == 1 || c.state == 2) << c.name;
        e.DestroyWindow();
    }
}

TEST_F(SuperEditTest, ValuesAreReadBySet) {
    edit.SetValidCharSet(VVEsigned);
    edit.SetWindowText(L"-7");
    long value = 0;
    EXPECT_TRUE(edit.GetWindowValue(value));
    EXPECT_EQ(value, -7);

    edit.SetValidCharSet(VVEhexadecimal);
    EXPECT_TRUE(edit.SetWindowValue(255.0));
    EXPECT_EQ(Text(), CString(L"ff"));
    unsigned long u = 0;
    EXPECT_TRUE(edit.GetWindowValue(u));
    EXPECT_EQ(u, 255u);

    edit.SetValidCharSet(VVEbinary);
    EXPECT_TRUE(edit.SetWindowValue(5L));
    EXPECT_EQ(Text(), CString(L"101"));

    edit.SetValidCharSet(VVEfloat);
    EXPECT_TRUE(edit.SetWindowValue(2.5));
    EXPECT_DOUBLE_EQ(edit.GetWindowValue(), 2.5);
    edit.SetWindowText(L"1.2.3");
    EXPECT_DOUBLE_EQ(edit.GetWindowValue(), 0); // invalid syntax reads as nothing
}

TEST_F(SuperEditTest, RangesAndLimitsAreNormalised) {
    edit.SetEableValueCheck(1);
    struct Case {
        double def, min, max;
        double wantDef, wantMin, wantMax;
    } cases[] = {
        {5, 10, 0, 5, 0, 10},  // minimum and maximum exchanged
        {20, 0, 10, 0, 0, 10}, // a default outside becomes the minimum
        {-3, 0, 10, 0, 0, 10},
    };
    for (const Case& c : cases) {
        edit.SetAllValue(c.def, c.min, c.max);
        double def = -1, min = -1, max = -1;
        ASSERT_TRUE(edit.GetAllValue(def, min, max));
        EXPECT_EQ(def, c.wantDef);
        EXPECT_EQ(min, c.wantMin);
        EXPECT_EQ(max, c.wantMax);
    }
    edit.SetEableValueCheck(0);
    double d, mn, mx;
    EXPECT_FALSE(edit.GetAllValue(d, mn, mx));

    edit.SetTextLenMinMax(-1, 70000);
    EXPECT_EQ(edit.GetTextMinLen(), 0);
    EXPECT_EQ(edit.GetTextMaxLen(), 65535);
    EXPECT_EQ(edit.GetLimitText(), 65535u);
    edit.SetTextLenMinMax(10, 5);
    EXPECT_EQ(edit.GetTextMinLen(), 5);
    EXPECT_EQ(edit.GetTextMaxLen(), 10);
}

TEST_F(SuperEditTest, SetAllValueWritesTheDefaultOverAnOutOfRangeText) {
    edit.SetValidCharSet(VVEdecimal);
    edit.SetWindowText(L"50");
    edit.SetAllValue(5, 0, 10);
    EXPECT_EQ(Text(), CString(L"5"));
    edit.SetWindowText(L"7");
    edit.SetAllValue(5, 0, 10);
    EXPECT_EQ(Text(), CString(L"7"));
}

TEST_F(SuperEditTest, BrushColours) {
    EXPECT_EQ(edit.GetBrushColour(VVEcustom2), 0x00FFBEBEu);
    EXPECT_EQ(edit.SetBrushColour(VVEcustom2, RGB(1, 2, 3)), 0);
    EXPECT_EQ(edit.GetBrushColour(VVEcustom2), RGB(1, 2, 3));
    EXPECT_EQ(edit.GetBrushColour(VVEbelowMin), 0x000000FFu);
    EXPECT_EQ(edit.GetBrushColour(static_cast<VVEbrush>(12)), ::GetSysColor(COLOR_WINDOW));
    // The new colour is what the state paints.
    edit.SetBrushColour(VVEsyntax, RGB(9, 9, 9));
    edit.SetValidCharSet(VVEdecimal);
    edit.SetWindowText(L"x");
    EXPECT_EQ(Painted(), RGB(9, 9, 9));
}

TEST_F(SuperEditTest, TheParentHearsOnceForEachChangeOfValidity) {
    edit.SetInputInt(5, 0, 100, 1, 0, nullptr);
    edit.SetFocus();
    host.validity.clear();
    ui::TypeText(edit.m_hWnd, L"5");    // valid
    ui::TypeText(edit.m_hWnd, L"0");    // 50: still valid
    ui::TypeText(edit.m_hWnd, L"0");    // 500: above
    ui::TypeText(edit.m_hWnd, L"0");    // 5000: still above
    ui::TypeText(edit.m_hWnd, L"\b\b"); // 50: valid again
    EXPECT_EQ(Text(), CString(L"50"));
    EXPECT_EQ(host.validity, (std::vector<LPARAM>{1, 0, 1}));
}

TEST_F(SuperEditTest, TheParentsAnswersBecomeStates) {
    struct Case {
        int custom;
        LRESULT answer;
        int state;
        bool valid;
    } cases[] = {
        {2, 0, 0, false}, // not answered
        {1, 0, 2, true},  // mode 1 without an answer takes the syntax as valid
        {2, 1, 1, false}, // answered "empty" on a text
        {2, 2, 2, true},   {2, 3, 3, false},   {2, 5, 5, false},
        {2, 7, 7, false},  {2, 10, 10, false}, // custom state 10 does not count as valid here
        {2, 11, 11, true},                     // state 11 does
        {2, 42, 0, false},                     // an unknown answer
    };
    edit.SetCustomErrorIsValid(2, 1);
    for (const Case& c : cases) {
        edit.SetCustomValidation(c.custom);
        host.answer = c.answer;
        host.queried.clear();
        edit.SetWindowText(L"abc");
        EXPECT_EQ(edit.GetState(), c.state) << c.answer;
        EXPECT_EQ(edit.IsValid(), c.valid) << c.answer;
        ASSERT_FALSE(host.queried.empty());
        EXPECT_EQ(host.queried.back(), L"abc");
    }
    edit.SetCustomValidation(2);
    host.answer = 10;
    edit.SetWindowText(L"abd");
    EXPECT_EQ(Painted(), 0x00C4C4FFu);
}

// An empty edit given a range that takes no empty text shows its default,
// also when it is given the range before its window is made or attached;
// one that takes an empty text stays empty.
TEST_F(SuperEditTest, AnEmptyEditGivenARangeShowsItsDefault) {
    const struct {
        const wchar_t* name;
        std::function<void(CSuperEdit&)> setup;
        const wchar_t* shown;
    } cases[] = {
        {L"real", [](CSuperEdit& e) { e.SetInputFloat(2.5, 0, 10, FALSE, TRUE, nullptr); }, L"2.5"},
        {L"real, default outside", [](CSuperEdit& e) { e.SetInputFloat(20, 1, 10, FALSE, TRUE, nullptr); }, L"1"},
        {L"real, empty allowed", [](CSuperEdit& e) { e.SetInputFloat(2.5, 0, 10, TRUE, TRUE, nullptr); }, L""},
        {L"integer", [](CSuperEdit& e) { e.SetInputInt(7, 0, 100, FALSE, FALSE, nullptr); }, L"7"},
        {L"real of the simple range", [](CSuperEdit& e) { e.SetInputFloatSim(0.125, FALSE, FALSE, nullptr); }, L"0.125"},
    };
    enum When { kAfter, kBeforeCreate, kBeforeAttach };
    for (const auto& c : cases) {
        for (When when : {kAfter, kBeforeCreate, kBeforeAttach}) {
            // Given its range after its window exists, before it is made, or
            // before an existing window is attached (a dialog's control).
            CSuperEdit e;
            if (when != kAfter) c.setup(e);
            if (when == kBeforeAttach) {
                CEdit made;
                ASSERT_TRUE(made.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 100, 50}, &host, kEditId));
                ASSERT_TRUE(e.SubclassWindow(made.Detach()));
            } else {
                ASSERT_TRUE(e.Create(WS_CHILD | WS_VISIBLE, RECT{0, 30, 100, 50}, &host, kEditId));
            }
            if (when == kAfter) c.setup(e);
            CString shown;
            e.GetWindowText(shown);
            EXPECT_EQ(shown, CString(c.shown)) << c.name << L" " << static_cast<int>(when);
            e.DestroyWindow();
        }
    }
}

TEST_F(SuperEditTest, LeavingAnInvalidFieldRestoresTheDefault) {
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, RECT{0, 60, 100, 80}, &host, 1002));
    edit.SetInputFloat(2.5, 0, 10, 0, 1, nullptr);
    edit.SetFocus();
    edit.SetWindowText(L"12");
    EXPECT_FALSE(edit.IsValid());
    other.SetFocus();
    EXPECT_EQ(Text(), CString(L"2.5"));
    EXPECT_TRUE(edit.IsValid());
    // A valid text stays.
    edit.SetFocus();
    edit.SetWindowText(L"7");
    other.SetFocus();
    EXPECT_EQ(Text(), CString(L"7"));
    // The range became the tip.
    EXPECT_EQ(edit.GetTipText(), CString(L"最小值:0\n最大值:10\n默认值:2.5"));
}

std::size_t Beeps() {
    std::size_t n = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[beep", 0) == 0) ++n;
    return n;
}

TEST_F(SuperEditTest, TypedCharactersOutsideTheSetAreRefused) {
    struct Case {
        const wchar_t* name;
        std::function<void(CSuperEdit&)> setup;
        const wchar_t* typed;
        const wchar_t* kept;
        std::size_t beeps;
    } cases[] = {
        {L"letters in a number", [](CSuperEdit& e) { e.SetValidCharSet(VVEdecimal); }, L"1a2", L"12", 1},
        {L"Chinese character whose low byte is a digit", [](CSuperEdit& e) { e.SetValidCharSet(VVEdecimal); },
         L"1\u4e35", L"1", 1},
        {L"every character", [](CSuperEdit& e) { e.SetValidCharSet(VVEall); }, L"1\u4e35", L"1\u4e35", 0},
        {L"the user's own list holds it", [](CSuperEdit& e) { e.SetValidCharSet(VVEuser, L"1\u4e35"); },
         L"1\u4e352", L"1\u4e35", 1},
        {L"validation off",
         [](CSuperEdit& e) {
             e.SetValidCharSet(VVEdecimal);
             e.SetDisableValidation(1);
         },
         L"a", L"a", 0},
        {L"backspace always passes", [](CSuperEdit& e) { e.SetValidCharSet(VVEdecimal); }, L"12\b", L"1", 0},
    };
    for (const Case& c : cases) {
        edit.SetWindowText(L"");
        edit.SetDisableValidation(0);
        c.setup(edit);
        std::size_t before = Beeps();
        ui::TypeText(edit.m_hWnd, c.typed);
        EXPECT_EQ(std::wstring(Text().GetString()), c.kept) << c.name;
        EXPECT_EQ(Beeps() - before, c.beeps) << c.name;
    }
}

TEST_F(SuperEditTest, TypeRanges) {
    struct Case {
        VVEset set;
        const wchar_t* text;
        int range;
    } cases[] = {
        {VVEdecimal, L"-1", -1},
        {VVEdecimal, L"4294967295", 0},
        {VVEsigned, L"-2147483649", -1},
        {VVEsigned, L"2147483647", 0},
        {VVEoctal, L"37777777777", 0},
        {VVEoctal, L"40000000000", 1},
        {VVEhexadecimal, L"00ffffffff", 0},
        {VVEfloat, L"1e999", 1},
        {VVEfloat, L"1e-999", -1},
        {VVEfloat, L"0.000", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSuperEdit::CheckRange(c.set, c.text), c.range) << c.text;
    EXPECT_EQ(CSuperEdit::CheckRange(VVEdecimal, 4294967296.0), 1);
    EXPECT_EQ(CSuperEdit::CheckRange(VVEsigned, -1.0), 0);
    EXPECT_EQ(CSuperEdit::CheckRange(VVEfloat, 1e300), 0);
}

TEST_F(SuperEditTest, AReadOnlyOrSwitchedOffEditLeavesTheColoursToTheParent) {
    edit.SetValidCharSet(VVEdecimal);
    edit.SetWindowText(L"x");
    EXPECT_EQ(Painted(), 0x000000FFu);
    edit.SetReadOnly(TRUE);
    EXPECT_EQ(Painted(), CLR_INVALID);
    edit.SetReadOnly(FALSE);
    edit.SetDisableValidation(1);
    EXPECT_EQ(Painted(), CLR_INVALID);
    EXPECT_TRUE(edit.IsValid());
}

} // namespace
