// The masked edit, typed into by the UI driver: the places take only what
// the mask allows, and the text comes back with or without the literals.
#include "ui/driver.h"
#include "ui/maskedit.h"

#include "windowtext.h"
#include <gtest/gtest.h>

#include <string>

namespace {

class MaskHost : public CWnd {
public:
    MaskHost() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~MaskHost() override { DestroyWindow(); }
};

using ui::test::WindowText;

TEST(MaskEditTest, TheDriverTypesIntoTheAngleField) {
    struct Case {
        const char* what;
        const wchar_t* start; // the default text, or null for the empty field
        const wchar_t* steps[2];
        const wchar_t* text;
        const wchar_t* masked;
    } cases[] = {
        {"digits fill the places and pass over the literals",
         nullptr,
         {L"type 1 0453000", nullptr},
         L"045°30’00”",
         L"0453000"},
        {"a letter in a digit place is refused",
         nullptr,
         {L"type 1 04a5", nullptr},
         L"045°__’__”",
         L"045____"},
        {"digits pass over a literal; the literal typed in a digit place is refused",
         nullptr,
         {L"type 1 123°4", nullptr},
         L"123°4_’__”",
         L"1234___"},
        {"backspace clears the place before the caret",
         nullptr,
         {L"type 1 0453000\b", nullptr},
         L"045°30’0_”",
         L"045300_"},
        {"the default text is shown and overwritten from the caret",
         L"010°20’30”",
         {L"type 1 9", nullptr},
         L"910°20’30”",
         L"9102030"},
        {"a text set whole is kept as it is",
         nullptr,
         {L"set 1 120°05’06”", nullptr},
         L"120°05’06”",
         L"1200506"},
    };
    for (const Case& c : cases) {
        MaskHost host;
        CXTMaskEdit edit;
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
        ASSERT_TRUE(edit.SetEditMask(L"000°00’00”", L"___°__’__”", c.start));
        for (const wchar_t* step : c.steps) {
            if (!step) continue;
            std::wstring error;
            ASSERT_TRUE(ui::ApplyStep(host, step, &error)) << c.what;
        }
        EXPECT_EQ(WindowText(edit), c.text) << c.what;
        EXPECT_EQ(edit.GetMaskedText().str(), c.masked) << c.what;
    }
}

TEST(MaskEditTest, DeleteClearsThePlaceAtTheCaret) {
    MaskHost host;
    CXTMaskEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
    ASSERT_TRUE(edit.SetEditMask(L"000°00’00”", L"___°__’__”", L"010°20’30”"));
    edit.SetSel(4, 4);
    edit.SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(WindowText(edit), L"010°_0’30”");
}

TEST(MaskEditTest, MaskPlacesTakeTheirCharacters) {
    struct Case {
        wchar_t mask;
        const wchar_t* taken;
        const wchar_t* refused;
    } cases[] = {
        {L'0', L"09", L"a -"}, {L'9', L"5 ", L"a+"}, {L'#', L"5+- ", L"a"}, {L'L', L"aZ", L"1 "},
        {L'?', L"a ", L"1"},   {L'A', L"a1", L" -"}, {L'a', L"a1 ", L"-"},  {L'&', L"-a1 ", L"\t"},
        {L'H', L"0fA", L"g "}, {L'X', L"0f ", L"g"},
    };
    for (const Case& c : cases) {
        CXTMaskEdit edit;
        const wchar_t mask[2] = {c.mask, 0};
        ASSERT_TRUE(edit.SetEditMask(mask, L"_"));
        for (const wchar_t* ch = c.taken; *ch; ++ch) {
            TCHAR t = *ch;
            EXPECT_TRUE(edit.ProcessMask(t, 0)) << int(c.mask) << " takes " << int(*ch);
        }
        for (const wchar_t* ch = c.refused; *ch; ++ch) {
            TCHAR t = *ch;
            EXPECT_FALSE(edit.ProcessMask(t, 0)) << int(c.mask) << " refuses " << int(*ch);
        }
    }
}

TEST(MaskEditTest, AMaskAndLiteralOfDifferentLengthsAreRefused) {
    MaskHost host;
    CXTMaskEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 20}, &host, 1));
    ASSERT_TRUE(edit.SetEditMask(L"00", L"__"));
    EXPECT_FALSE(edit.SetEditMask(L"000", L"__"));
    EXPECT_EQ(edit.GetEditMask(), CString(L"00"));
    EXPECT_EQ(WindowText(edit), L"__");
}

} // namespace
