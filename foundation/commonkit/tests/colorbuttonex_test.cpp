/*
 * Drives a colour button through window messages and checks what it draws and reports. The fixture
 * puts a 100 by 30 pixel button on a popup parent; the tests send it mouse messages or set its
 * style, picture and text, then read the drawing calls that ui::DrawOwnerDrawn returns as strings.
 * Expected values are cut out of those strings at fixed offsets, so a change in the recorded text
 * format breaks the parsing as well as the comparisons. In the mouse tests the order of messages
 * matters, because hover, press and capture carry over from one message to the next.
 */
#include "commonkit/colorbuttonex.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

// Gives seven characters in red, green, blue order, although a COLORREF keeps red in its lowest
// byte: RGB(1, 2, 3) becomes "#010203". The drawing calls are compared against this form.
std::wstring Hex(COLORREF c) {
    wchar_t buf[16];
    swprintf(buf, 16, L"#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

class ColorButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(button.Create(L"确定", WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 40}, &host, 1));
    }
    // The edges drawn: "topLeft/bottomRight" of each Draw3dRect.
    std::vector<std::wstring> Edges(UINT state = 0) {
        std::vector<std::wstring> edges;
        for (const std::wstring& call : ui::DrawOwnerDrawn(button.m_hWnd, 0, state)) {
            if (call.rfind(L"Draw3dRect(", 0) != 0) continue;
            // Takes the first colour from the first '#', then skips one separator: seven
            // characters from hash, and seven more from hash + 8. This holds while the two colours
            // stand side by side in the call with a single character between them.
            std::size_t hash = call.find(L'#');
            edges.push_back(call.substr(hash, 7) + L"/" + call.substr(hash + 8, 7));
        }
        return edges;
    }
    // A light top and left edge with a dark bottom and right edge reads as raised; sunken is the
    // same pair swapped.
    const std::wstring raised =
        Hex(::GetSysColor(COLOR_BTNHIGHLIGHT)) + L"/" + Hex(::GetSysColor(COLOR_3DDKSHADOW));
    const std::wstring sunken =
        Hex(::GetSysColor(COLOR_3DDKSHADOW)) + L"/" + Hex(::GetSysColor(COLOR_BTNHIGHLIGHT));
    // Must stay declared before the button: members are destroyed in reverse order, so the button
    // goes first, while its parent window still exists.
    Host host;
    CColorButtonEx button;
};

TEST_F(ColorButtonTest, AFlatButtonShowsItsBorderOnlyWhenTheMouseIsOverIt) {
    EXPECT_TRUE(Edges().empty());
    // The coordinates are relative to the button's own corner. (5, 5) is inside its 100 by 30
    // pixels, and x = 500, used further down, is outside.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsHot());
    EXPECT_TRUE(button.HasCapture());
    EXPECT_EQ(Edges(), std::vector<std::wstring>{raised});
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(Edges(), std::vector<std::wstring>{sunken});
    // Leaving with the button held: raised, not pressed.
    button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 5));
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(Edges(), std::vector<std::wstring>{raised});
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(500, 5));
    EXPECT_FALSE(button.HasCapture());
    // The release happened outside, so hover and capture are both gone and the flat button is back
    // to drawing no edge.
    EXPECT_TRUE(Edges().empty());
}

TEST_F(ColorButtonTest, ThreeDimensionalAndBorderlessStyles) {
    button.m_borderStyle = CColorButtonEx::BORDER_3D;
    std::wstring inner = Hex(::GetSysColor(COLOR_3DLIGHT)) + L"/" + Hex(::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(Edges(), (std::vector<std::wstring>{raised, inner}));
    // Compares just the outer edge, the first one drawn; the inner edge of the pressed state is
    // left unchecked.
    EXPECT_EQ(Edges(ODS_SELECTED).front(), sunken);
    button.m_borderStyle = CColorButtonEx::BORDER_NONE;
    EXPECT_TRUE(Edges(ODS_SELECTED).empty());
}

TEST_F(ColorButtonTest, SizeToContentAddsPictureTextAndRoom) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    // Detach takes the handle away from the CBitmap, whose destructor would otherwise delete a
    // bitmap the button is still using.
    button.SetImage(static_cast<HBITMAP>(bitmap.Detach()), TRUE);
    button.SetWindowText(L"abcd"); // 24 by 12 pixels in the default font
    // Picture and text stand side by side, so the widths add up: 16 + 24 + 20 = 60. The height
    // follows the taller of the two, the 16-pixel picture against 12 for the text, plus 10.
    EXPECT_EQ(button.SizeToContent(TRUE), CSize(16 + 24 + 20, 16 + 10));
    button.m_content = CColorButtonEx::CONTENT_TEXT;
    EXPECT_EQ(button.SizeToContent(), CSize(24 + 10, 12 + 10));
    CRect r;
    button.GetWindowRect(&r);
    // The call without an argument must also have resized the window to the size it returned: 24 +
    // 10 = 34 by 12 + 10 = 22.
    EXPECT_EQ(r.Width(), 34);
    EXPECT_EQ(r.Height(), 22);

    // The cast picks the overload, as a bare nullptr would fit both the bitmap and the icon
    // handle. Removing the picture must drop the disabled picture made from it too.
    button.SetImage(static_cast<HBITMAP>(nullptr));
    EXPECT_EQ(button.GetPictureSize(), CSize(0, 0));
    EXPECT_EQ(button.GetDisabledBitmap(), nullptr);
}

TEST_F(ColorButtonTest, ADisabledButtonDrawsItsDisabledPictureAndGreyText) {
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    button.SetImage(static_cast<HBITMAP>(bitmap.Detach()), TRUE);
    ASSERT_NE(button.GetDisabledBitmap(), nullptr);
    std::vector<std::wstring> colors, pictures;
    for (const std::wstring& call : ui::DrawOwnerDrawn(button.m_hWnd, 0, ODS_DISABLED)) {
        // 13 is the length of "SetTextColor(", so the seven characters after it are the colour.
        if (call.rfind(L"SetTextColor(", 0) == 0) colors.push_back(call.substr(13, 7));
        if (call.rfind(L"DrawState(", 0) == 0) pictures.push_back(call);
    }
    // Disabled text is drawn twice, and the order counts: the highlight colour first, then the
    // grey text over it.
    EXPECT_EQ(colors, (std::vector<std::wstring>{Hex(::GetSysColor(COLOR_BTNHIGHLIGHT)),
                                                 Hex(::GetSysColor(COLOR_GRAYTEXT))}));
    // The disabled picture, embossed by the system's state drawing, at the
    // picture's place: 5 pixels in from the content's left (2 in for the
    // flat style), centred in the 30-pixel height.
    EXPECT_EQ(pictures, std::vector<std::wstring>{L"DrawState(7,7,16,16,bitmap,disabled)"});
    pictures.clear();
    for (const std::wstring& call : ui::DrawOwnerDrawn(button.m_hWnd))
        if (call.rfind(L"DrawState(", 0) == 0) pictures.push_back(call);
    EXPECT_EQ(pictures, std::vector<std::wstring>{L"DrawState(7,7,16,16,bitmap,normal)"});

    button.SetTextColor(RGB(1, 2, 3));
    button.SetTextHotColor(RGB(4, 5, 6));
    colors.clear();
    for (const std::wstring& call : ui::DrawOwnerDrawn(button.m_hWnd))
        if (call.rfind(L"SetTextColor(", 0) == 0) colors.push_back(call.substr(13, 7));
    // The button is not hovered, so its normal colour is used and the hot colour must not appear.
    EXPECT_EQ(colors, std::vector<std::wstring>{L"#010203"});
}

TEST_F(ColorButtonTest, TheMouseCaptureIsTakenAndGivenBack) {
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    // Leaving with Shift held keeps the capture; without, it is given back.
    button.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(500, 5));
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    EXPECT_FALSE(button.IsHot());
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 5));
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(button.HasCapture());

    // A press takes the capture even though no mouse move came before it.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(::GetCapture(), button.m_hWnd);
    button.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(::GetCapture(), nullptr);

    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    // Disabling a button in mid-press must end the press and give the capture back, as a disabled
    // window gets no further mouse input to do it with.
    button.EnableWindow(FALSE);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(button.IsPressed());

    // Another window taking the capture: the button no longer holds it.
    button.EnableWindow(TRUE);
    // Takes the capture afresh; without it the host's SetCapture below would have nothing to take
    // away and the check would prove nothing.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SetCapture(host.m_hWnd);
    EXPECT_FALSE(button.HasCapture());
    ::ReleaseCapture();
}

TEST_F(ColorButtonTest, IconsTakeTheirSizeFromTheirColourBitmap) {
    CBitmap color, mask;
    ASSERT_TRUE(color.CreateBitmap(16, 16, 1, 32, nullptr));
    ASSERT_TRUE(mask.CreateBitmap(16, 16, 1, 1, nullptr));
    // TRUE asks for an icon rather than a cursor. CreateIconIndirect copies both bitmaps, so color
    // and mask stay with their CBitmap objects.
    ICONINFO info{TRUE, 0, 0, static_cast<HBITMAP>(mask.m_hObject), static_cast<HBITMAP>(color.m_hObject)};
    HICON icon = ::CreateIconIndirect(&info);
    HICON hot = ::CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    // Counted after both icons are made, so that destroying the two shows up later as before - 2.
    std::size_t before = platform::LiveCursorCount();
    button.SetImage(icon, TRUE, hot);
    EXPECT_EQ(button.GetPictureSize(), CSize(16, 16));
    EXPECT_EQ(button.GetDisabledBitmap(), nullptr); // icons need none
    button.SetWindowText(L"abcd");
    EXPECT_EQ(button.SizeToContent(TRUE), CSize(16 + 24 + 20, 16 + 10));

    std::vector<std::wstring> pictures;
    for (const std::wstring& call : ui::DrawOwnerDrawn(button.m_hWnd, 0, ODS_DISABLED))
        if (call.rfind(L"DrawState(", 0) == 0) pictures.push_back(call);
    EXPECT_EQ(pictures, std::vector<std::wstring>{L"DrawState(7,7,16,16,icon,disabled)"});

    // Owned icons are destroyed with the picture; the system's are never.
    button.SetImage(::LoadIcon(nullptr, IDI_WARNING));
    EXPECT_EQ(platform::LiveCursorCount(), before - 2);
    EXPECT_EQ(button.GetPictureSize(), CSize(32, 32));
    button.SetImage(static_cast<HICON>(nullptr));
    EXPECT_EQ(button.GetPictureSize(), CSize(0, 0));
}

TEST_F(ColorButtonTest, BitmapResourcesAreLoadedWithTheirSizes) {
    // A bitmap resource: its info header says 20 by 10 pixels of 24 bits.
    std::vector<BYTE> header(40, 0);
    // Fills in a BITMAPINFOHEADER: its size at offset 0, width at 4, height at 8, planes at 12 and
    // bits per pixel at 14. The fields are little-endian and the values fit one byte, so setting
    // the low byte is enough.
    header[0] = 40;
    header[4] = 20;
    header[8] = 10;
    header[12] = 1;
    header[14] = 24;
    platform::ResourceRegistration resources(
        {.binaries = {{.type = RT_BITMAP, .name = 7001, .bytes = header},
                      {.type = RT_BITMAP, .name = 7002, .bytes = header}}});
    // Has to be in effect before SetImage, which is given bare resource numbers and looks them up
    // in this module.
    platform::ResourceModuleScope scope(resources.Module());
    button.SetImage(7001, 7002);
    EXPECT_EQ(button.GetPictureSize(), CSize(20, 10));
    EXPECT_NE(button.GetDisabledBitmap(), nullptr);
    EXPECT_EQ(ui::BitmapSize(button.GetDisabledBitmap()).cx, 20);
    button.SetImage(7999); // no such bitmap: no picture
    EXPECT_EQ(button.GetPictureSize(), CSize(0, 0));
}

TEST_F(ColorButtonTest, TheToolTipIsMadeOnceAndFollowsTheText) {
    EXPECT_EQ(button.GetToolTipCtrl(), nullptr);
    button.SetTooltip(L"保存");
    ASSERT_NE(button.GetToolTipCtrl(), nullptr);
    // The second call must change the text of the existing tool, not add another: the tool count
    // stays at 1.
    button.SetTooltip(L"另存");
    CString text;
    button.GetToolTipCtrl()->GetText(text, &button, 1);
    EXPECT_EQ(text, L"另存");
    EXPECT_EQ(button.GetToolTipCtrl()->GetToolCount(), 1);
    button.SetTooltip(nullptr);
    // A null text switches the tip off but leaves the control in place.
    EXPECT_FALSE(button.GetToolTipCtrl()->IsActive());
}

} // namespace
