/*
 * Checks the GDI layer through text records and fixed measurements instead of pixels. Drawing on a
 * CDC is read back in call order with Calls(), while drawing in a window's paint or owner-draw
 * handler is read from that window's paint log. The log grows from one draw to the next until it
 * is cleared, so the order of draws and checks matters. Text sizes follow from the font height
 * alone, which lets the tests state exact widths. Font enumeration, system metrics and system
 * colours are compared with fixed values too.
 */
#include "ui/controls.h"
#include "ui/gdi.h"
#include "ui/wnd.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

TEST(DC, FontFamiliesByCharacterSetAndName) {
    struct Seen {
        std::vector<std::wstring> names;
        // More than the number of fonts expected, so an enumeration runs to its end unless a test
        // lowers it.
        size_t stopAfter = 100;
    };
    // Captures nothing, as it must convert to a plain function pointer; the results travel through
    // the LPARAM instead.
    auto collect = [](const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM param) -> int {
        auto* seen = reinterpret_cast<Seen*>(param);
        EXPECT_EQ(type, TRUETYPE_FONTTYPE);
        seen->names.emplace_back(font->lfFaceName);
        // Zero ends the enumeration and becomes the result of EnumFontFamiliesEx. With stopAfter
        // at 2, the first name gives 1 < 2 and goes on, the second gives 2 < 2 and stops.
        return seen->names.size() < seen->stopAfter ? 1 : 0;
    };
    LOGFONTW font{};
    font.lfCharSet = GB2312_CHARSET;
    Seen chinese;
    EXPECT_EQ(EnumFontFamiliesEx(GetDC(nullptr), &font, collect, reinterpret_cast<LPARAM>(&chinese), 0), 1);
    EXPECT_EQ(chinese.names,
              (std::vector<std::wstring>{L"宋体", L"@宋体", L"黑体", L"@黑体", L"仿宋", L"@仿宋"}));
    // The face name now narrows the search, with the character set still in force. One character
    // finds 黑体 by its beginning, but not @黑体, which begins with the at sign.
    wcscpy(font.lfFaceName, L"黑");
    Seen named;
    EnumFontFamiliesEx(GetDC(nullptr), &font, collect, reinterpret_cast<LPARAM>(&named), 0);
    EXPECT_EQ(named.names, (std::vector<std::wstring>{L"黑体"}));
    // Clears the face name as well; otherwise the search would still be limited to 黑 and could not
    // reach two names.
    font = LOGFONTW{};
    font.lfCharSet = DEFAULT_CHARSET;
    Seen stopped;
    stopped.stopAfter = 2;
    EXPECT_EQ(EnumFontFamiliesEx(GetDC(nullptr), &font, collect, reinterpret_cast<LPARAM>(&stopped), 0), 0);
    EXPECT_EQ(stopped.names.size(), 2u);
}

TEST(DC, RecordsDrawingCalls) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    ASSERT_NE(old, nullptr);
    LOGPEN lp{};
    old->GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0)); // the stock black pen was selected before
    dc.MoveTo(10, 20);
    dc.LineTo(30, 40);
    RECT r{0, 0, 50, 20};
    dc.FillSolidRect(&r, RGB(240, 240, 240));
    dc.Draw3dRect(&r, RGB(255, 255, 255), RGB(128, 128, 128));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    dc.TextOut(5, 5, CString(L"K0+100"));
    POINT tri[3] = {{0, 0}, {10, 0}, {5, 8}};
    dc.Polygon(tri, 3);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&dc, 64, 32);
    mem.SelectObject(&bmp);
    dc.BitBlt(0, 0, 64, 32, &mem, 0, 0, SRCCOPY);
    // Puts the first pen back before the local pen is destroyed, so the context is not left
    // holding a dead object. This is the second SelectObject(pen) in the record.
    dc.SelectObject(old);
    // Selecting the bitmap is missing here because it was done on mem: each context keeps its own
    // record. Creating compatible objects from dc leaves no entry either.
    EXPECT_EQ(dc.Calls(), (std::vector<std::wstring>{
                              L"SelectObject(pen)",
                              L"MoveTo(10,20)",
                              L"LineTo(30,40)",
                              L"FillSolidRect(0,0,50,20,#F0F0F0)",
                              L"Draw3dRect(0,0,50,20,#FFFFFF,#808080)",
                              L"SetBkMode(TRANSPARENT)",
                              L"SetTextColor(#0000FF)",
                              L"TextOut(5,5,\"K0+100\")",
                              L"Polygon(0,0;10,0;5,8)",
                              L"BitBlt(0,0,64,32,0,0)",
                              L"SelectObject(pen)",
                          }));
    // The text starts at x = 5 and its six characters are 6 pixels wide each, so the position ends
    // at 41 rather than at the 30 left by LineTo.
    EXPECT_EQ(dc.GetCurrentPosition().x, 5 + 6 * 6);
    BITMAP info{};
    bmp.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 64);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 96);
}

TEST(DC, TextExtentMetrics) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont big;
    // The size is given in tenths of a point: 180 is 18 points, and 18 * 96 / 72 = 24 pixels at 96
    // pixels an inch.
    ASSERT_TRUE(big.CreatePointFont(180, L"宋体")); // 18 points = 24 pixels
    struct Case {
        CFont* font;
        const wchar_t* text;
        LONG cx;
        LONG cy;
    };
    const Case cases[] = {
        {nullptr, L"abc", 18, 12},      // default font: 12 pixels high, ASCII half as wide
        {nullptr, L"道路", 24, 12},     // Chinese characters as wide as high
        {nullptr, L"K0+100米", 48, 12}, // mixed
        {nullptr, L"", 0, 12},          {&big, L"ab", 24, 24}, {&big, L"桩", 24, 24},
    };
    for (const auto& c : cases) {
        // A null font selects nothing, so the font of the row before stays in use. Rows for the
        // default font therefore have to come before the first row with the big one.
        if (c.font) dc.SelectObject(c.font);
        SIZE s = dc.GetTextExtent(CString(c.text));
        EXPECT_EQ(s.cx, c.cx) << c.text;
        EXPECT_EQ(s.cy, c.cy) << c.text;
    }
    LOGFONT lf{};
    big.GetLogFont(&lf);
    // A negative height is the height of the characters themselves, without the internal leading.
    EXPECT_EQ(lf.lfHeight, -24);

    // A new context, since the big font is still selected in dc.
    CDC plain;
    plain.CreateCompatibleDC(nullptr);
    RECT r{0, 0, 60, 0};
    // "aaaa bbbb cccc" at 6 pixels a letter: 60 pixels hold "aaaa bbbb " (10 letters).
    int h = plain.DrawText(L"aaaa bbbb cccc", -1, &r, DT_CALCRECT | DT_WORDBREAK);
    // Two lines of 12 pixels. The rectangle's width of 60 is the limit for wrapping, and its
    // bottom grows from 0 to the same 24.
    EXPECT_EQ(h, 24);
    EXPECT_EQ(r.bottom, 24);
    RECT one{0, 0, 0, 0};
    // Without DT_WORDBREAK the zero width does not wrap anything; the line break alone makes two
    // lines, each two characters of 12 pixels wide.
    EXPECT_EQ(plain.DrawText(CString(L"两行\n文字"), &one, DT_CALCRECT), 24);
    EXPECT_EQ(one.right, 24);
    EXPECT_TRUE(plain.Calls().empty()); // measuring draws nothing
}

class Painted : public CWnd {
public:
    void OnPaint() override {
        CPaintDC dc(this);
        RECT r;
        GetClientRect(&r);
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        // The two flags are 1 and 32, which gives the 33 at the end of the recorded call.
        dc.DrawText(L"标题", -1, &r, DT_CENTER | DT_SINGLELINE);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Painted, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(DC, PaintDCCallsGoToTheWindowsPaintLog) {
    Painted w;
    ASSERT_TRUE(w.CreateEx(0, L"Painted", L"", WS_POPUP, RECT{0, 0, 100, 20}, nullptr, 0));
    w.SendMessage(WM_PAINT);
    EXPECT_EQ(ui::PaintLog(w.m_hWnd), (std::vector<std::wstring>{L"FillSolidRect(0,0,100,20,#F0F0F0)",
                                                                 L"DrawText(\"标题\",0,0,100,20,33)"}));
    ui::ClearPaintLog(w.m_hWnd);
    EXPECT_TRUE(ui::PaintLog(w.m_hWnd).empty());
    // Creating and painting the window may already have counted, so the test compares the
    // difference: one for Invalidate and one for RedrawWindow.
    int before = ui::RedrawCount(w.m_hWnd);
    w.Invalidate();
    w.RedrawWindow();
    EXPECT_EQ(ui::RedrawCount(w.m_hWnd), before + 2);
    w.DestroyWindow();
}

// COLOR_BTNFACE is not among these; the paint test above pins it as #F0F0F0 through its recorded
// fill.
TEST(SystemMetrics, DocumentedValues) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CYMENUCHECK), 13);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), RGB(0, 0, 0));
    EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), RGB(109, 109, 109));
}

} // namespace

namespace {

// Its fill colour tells the test which item state reached DrawItem. The state is tested as a bit
// because other flags can be set beside ODS_DISABLED.
class ColourButton : public CButton {
public:
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // A wrapper around a handle that belongs to the sender of the message, so it must not be
        // kept or deleted here.
        CDC* dc = CDC::FromHandle(dis->hDC);
        dc->FillSolidRect(&dis->rcItem,
                          (dis->itemState & ODS_DISABLED) ? RGB(128, 128, 128) : RGB(255, 0, 0));
    }
};

TEST(DC, OwnerDrawnControlsDrawThroughTheirParent) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, L"Parent", L"", WS_POPUP, RECT{0, 0, 100, 100}, nullptr, 0));
    ColourButton button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{0, 0, 40, 20}, &parent, 77));
    EXPECT_EQ(ui::DrawOwnerDrawn(button.m_hWnd),
              (std::vector<std::wstring>{L"FillSolidRect(0,0,40,20,#FF0000)"}));
    button.EnableWindow(FALSE);
    EXPECT_EQ(ui::DrawOwnerDrawn(button.m_hWnd),
              (std::vector<std::wstring>{L"FillSolidRect(0,0,40,20,#808080)"}));
    // DrawOwnerDrawn returned just the calls of its own draw, one each time, while the log keeps
    // both. Disabling the button added nothing by itself.
    EXPECT_EQ(ui::PaintLog(button.m_hWnd).size(), 2u);
    parent.DestroyWindow();
}

} // namespace
