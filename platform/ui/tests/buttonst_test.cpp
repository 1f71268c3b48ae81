// The image and colour button: its check state under the UI driver's
// clicks, its colours, icon and tool tip.
#include "base/codepage.h"
#include "ui/buttonst.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "win/cursor.h"

#include <gtest/gtest.h>

namespace {

// The window parent for the button under test. Each test declares it before its CButtonST, so the
// button's destructor runs first and this destructor then takes the parent window down. The 3 in
// its message map must match the control id given to every Create call, or clicks would stay at 0.
class ButtonHost : public CWnd {
public:
    ButtonHost() {
        CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0);
    }
    ~ButtonHost() override { DestroyWindow(); }
    int clicks = 0;
    void OnButton() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ButtonHost, CWnd)
ON_BN_CLICKED(3, &ButtonHost::OnButton)
END_MESSAGE_MAP()

TEST(ButtonSTTest, ClicksFlipTheCheckStateOfACheckBoxOnly) {
    struct Case {
        const char* what;
        DWORD style;
        // A row with fewer than three steps leaves the remaining pointers null, and the loop skips
        // those.
        const wchar_t* steps[3];
        int check;
        // The number of BN_CLICKED notifications, not of steps. The third row runs three steps but
        // counts 2, because its second "check 3" finds the box already checked.
        int clicks;
    } cases[] = {
        {"a click checks a check box", BS_AUTOCHECKBOX, {L"click 3"}, BST_CHECKED, 1},
        {"a second click clears it", BS_AUTOCHECKBOX, {L"click 3", L"click 3"}, BST_UNCHECKED, 2},
        {"the driver's check and uncheck",
         BS_CHECKBOX,
         {L"check 3", L"check 3", L"uncheck 3"},
         BST_UNCHECKED,
         2},
        {"a push button keeps no check", BS_PUSHBUTTON, {L"click 3"}, BST_UNCHECKED, 1},
    };
    for (const Case& c : cases) {
        // A new host and button for every row, so that neither the click count nor the check state
        // carries over.
        ButtonHost host;
        CButtonST button;
        ASSERT_TRUE(button.Create(L"锁定", WS_CHILD | WS_VISIBLE | c.style, RECT{0, 0, 40, 20}, &host, 3));
        for (const wchar_t* step : c.steps) {
            if (!step) continue;
            std::wstring error;
            ASSERT_TRUE(ui::ApplyStep(host, step, &error)) << c.what << ": " << platform::WideToUtf8(error);
        }
        EXPECT_EQ(button.GetCheck(), c.check) << c.what;
        // The state is read through the member and through the message, so a value kept in only
        // one of the two places would show up here.
        EXPECT_EQ(button.SendMessage(BM_GETCHECK), c.check) << c.what;
        EXPECT_EQ(host.clicks, c.clicks) << c.what;
    }
}

TEST(ButtonSTTest, SetCheckIsTheCheckTheDriverSees) {
    ButtonHost host;
    CButtonST button;
    ASSERT_TRUE(
        button.Create(L"锁定", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 0, 40, 20}, &host, 3));
    // Setting the state from code sends no BN_CLICKED; the count is still 0 at the end.
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    // Checked already: the driver's check changes nothing and sends no click.
    ASSERT_TRUE(ui::ApplyStep(host, L"check 3"));
    EXPECT_EQ(host.clicks, 0);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
}

TEST(ButtonSTTest, ColoursIconAndToolTip) {
    ButtonHost host;
    CButtonST button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, &host, 3));
    EXPECT_EQ(button.SetColor(CButtonST::BTNST_COLOR_BK_IN, RGB(10, 20, 30)), DWORD(CButtonST::BTNST_OK));
    COLORREF colour = 0;
    EXPECT_EQ(button.GetColor(CButtonST::BTNST_COLOR_BK_IN, &colour), DWORD(CButtonST::BTNST_OK));
    EXPECT_EQ(colour, RGB(10, 20, 30));
    // The offset is added to each channel and the sum is held at 255: 10 + 240 gives 250, while 20
    // + 240 and 30 + 240 both end at 255.
    EXPECT_EQ(button.OffsetColor(CButtonST::BTNST_COLOR_BK_IN, 240), DWORD(CButtonST::BTNST_OK));
    button.GetColor(CButtonST::BTNST_COLOR_BK_IN, &colour);
    EXPECT_EQ(colour, RGB(250, 255, 255));
    EXPECT_EQ(button.SetColor(CButtonST::BTNST_MAX_COLORS, 0), DWORD(CButtonST::BTNST_INVALIDINDEX));

    HICON icon = ::LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    // A single icon serves both the pointer-in and the pointer-out state.
    EXPECT_EQ(button.SetIcon(icon), DWORD(CButtonST::BTNST_OK));
    EXPECT_EQ(button.GetIconIn(), icon);
    EXPECT_EQ(button.GetIconOut(), icon);
    EXPECT_EQ(button.SetIcon(4242), DWORD(CButtonST::BTNST_INVALIDRESOURCE)); // no such icon resource
    // The failed load by resource number must leave the icon set before it in place.
    EXPECT_EQ(button.GetIconIn(), icon);
    button.SetFlat(FALSE);
    EXPECT_FALSE(button.GetFlat());

    EXPECT_TRUE(button.GetTooltipText().IsEmpty());
    button.SetTooltipText(L"锁定位置");
    EXPECT_EQ(button.GetTooltipText(), CString(L"锁定位置"));
    // A second text replaces the first and is not added to it.
    button.SetTooltipText(L"关闭窗口");
    EXPECT_EQ(button.GetTooltipText(), CString(L"关闭窗口"));
}

// The recorded painting: the face in the outside colour, the icon, the
// text; checked, sunken.
TEST(ButtonSTTest, PaintsInItsColoursAndState) {
    ButtonHost host;
    CButtonST button;
    ASSERT_TRUE(
        button.Create(L"锁定", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{0, 0, 40, 20}, &host, 3));
    button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(0x12, 0x34, 0x56));
    button.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(0xAB, 0xCD, 0xEF));
    button.SetIcon(::LoadIcon(nullptr, IDI_APPLICATION));
    // True when some recorded call begins with the given text. rfind with position 0 compares only
    // the start, so later arguments such as an icon handle need not be known.
    auto has = [](const std::vector<std::wstring>& calls, const std::wstring& start) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::wstring& c) { return c.rfind(start, 0) == 0; });
    };
    std::vector<std::wstring> calls = ui::DrawOwnerDrawn(button.m_hWnd);
    // The recording writes colours as red, green, blue, although a COLORREF holds red in its
    // lowest byte.
    EXPECT_TRUE(has(calls, L"FillSolidRect(0,0,40,20,#123456)"));
    EXPECT_TRUE(has(calls, L"DrawState(2,2,"));
    EXPECT_TRUE(has(calls, L"SetTextColor(#ABCDEF)"));
    EXPECT_TRUE(has(calls, L"DrawText(\"锁定\""));
    EXPECT_FALSE(has(calls, L"Draw3dRect")); // flat, not pressed
    button.SetCheck(BST_CHECKED);
    // The assignment drops the first recording, so the checks below see only the painting of the
    // checked button.
    calls = ui::DrawOwnerDrawn(button.m_hWnd);
    EXPECT_TRUE(has(calls, L"Draw3dRect"));
    EXPECT_TRUE(has(calls, L"DrawState(3,3,")); // pressed in by a pixel
}

} // namespace
