// The tab strip on its own: geometry and painting as recorded, the look
// from the settings file, hit tests and clicks, sorting, removing and the
// tooltips. The strip lies in a plain window as the bar lays it out: 24
// pixels high with tabs of height 16.
#include "tabfixture.h"

#include <gtest/gtest.h>

namespace tabtest {
namespace {

constexpr int kBarHeight = 24;
// 16, which fixes the numbers written out below: the slope is (16 - 1) / 2 = 7, a name's y is (24
// - 16) * 5 / 6 = 6 and the lower edge lies at 24 - 2 = 22.
constexpr int kTabHeight = kBarHeight - 8;

class Host : public CWnd {
public:
    // Created in the constructor, so the parent window exists by the time SetUp puts the strip
    // into it.
    Host() { CreateEx(0, L"TabHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 800, 60}, nullptr, 0); }
};

// Derives from KitTest directly, so no module is loaded and no drawing opened: the cases put in
// the tabs themselves.
class StripTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // A leftover settings file would replace the default colours and face the cases expect, so
        // it must go before the first paint.
        RemoveSettings();
        m_strip.SetTabHeight(kTabHeight);
        // The top lies at -4, yet the height stays 20 - (-4) = 24.
        ASSERT_TRUE(m_strip.Create(&m_host, RECT{0, -4, 32767, kBarHeight - 4}, CCustomDialogBar::kStripId));
    }
    void TearDown() override {
        m_strip.DestroyWindow();
        RemoveSettings();
        KitTest::TearDown();
    }
    // The null view leaves the tabs without a drawing, so clicks act on the strip alone. The tip
    // of "A" becomes D:\work\A.dwg, which the tooltip case compares.
    void Add(std::initializer_list<const wchar_t*> names) {
        for (const wchar_t* name : names)
            m_strip.AddItem(name, nullptr, (std::wstring(L"D:\\work\\") + name + L".dwg").c_str());
    }
    // The expected left ends Lᵢ and widths wᵢ from the headless text measure.
    std::vector<std::pair<int, int>> Expected() const {
        // Computed from the names alone, not from TabLeft or TabWidth, so a wrong layout cannot
        // confirm itself. Widths of 20 and 30 put the first three tabs at 2, 29 and 66.
        std::vector<std::pair<int, int>> tabs;
        int left = 2;
        for (int i = 0; i < m_strip.GetItemCount(); ++i) {
            const int w = ui::TextExtent(m_strip.GetItem(i)->name.GetString(), kTabHeight).cx + 6;
            tabs.emplace_back(left, w);
            left += 7 + w;
        }
        return tabs;
    }

    Host m_host;
    CWndTab m_strip;
};

TEST_F(StripTest, TabsArePaintedAtTheirPlacesTheCurrentOneFilled) {
    Add({L"A", L"道路", L"Plan"});
    m_strip.SetCurItem(m_strip.GetItem(1));
    // Painting comes first because it measures the tabs; TabLeft and TabWidth are valid only after
    // a layout.
    const auto calls = Paint(m_strip);
    const auto tabs = Expected();
    EXPECT_EQ(m_strip.Slope(), 7);
    const std::wstring names[] = {L"A", L"道路", L"Plan"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto [L, w] = tabs[static_cast<size_t>(i)];
        EXPECT_EQ(m_strip.TabLeft(i), L);
        EXPECT_EQ(m_strip.TabWidth(i), w);
        const std::wstring text = L"TextOut(" + Pt(L + 7 + 3, 6) + L",\"" + names[i] + L"\")";
        EXPECT_NE(std::find(calls.begin(), calls.end(), text), calls.end()) << text;
        // A middle tab's right slope stops where the next one's begins.
        const std::wstring end = i < 2 ? Pt(L + 7 + w + 3, 7) : Pt(L + 14 + w, 0);
        const std::wstring outline =
            L"Polyline(" + Pt(L, 0) + L";" + Pt(L + 7, 22) + L";" + Pt(L + 7 + w, 22) + L";" + end + L")";
        EXPECT_NE(std::find(calls.begin(), calls.end(), outline), calls.end()) << outline;
    }
    // The current tab: filled with the window colour, outlined again and
    // named in red over the blue of the others.
    const auto [L, w] = tabs[1];
    // The whole trapezoid, although tab 1 is a middle tab: the current tab is drawn over its
    // neighbours, so its right slope is not cut short this time.
    const std::wstring trapezoid = Pt(L, 0) + L";" + Pt(L + 7, 22) + L";" + Pt(L + 7 + w, 22) + L";" + Pt(L + 14 + w, 0);
    wchar_t window[16];
    const COLORREF face = ::GetSysColor(COLOR_WINDOW);
    // The paint log writes colours as #RRGGBB while a COLORREF keeps red in the lowest byte, so
    // the bytes are picked one by one.
    swprintf(window, 16, L"#%02X%02X%02X", GetRValue(face), GetGValue(face), GetBValue(face));
    EXPECT_EQ(CallsOf(calls, L"FillRgn("), std::vector<std::wstring>{L"FillRgn(" + trapezoid + L"," + window + L")"});
    EXPECT_EQ(CallsOf(calls, L"Polyline(").back(), L"Polyline(" + trapezoid + L")");
    const auto texts = CallsOf(calls, L"TextOut(");
    // Three names and then the current one again. The second and fourth calls are the same string
    // and ColorBefore reports the last drawing, so the blue is checked on texts[0], which is drawn
    // once.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(ColorBefore(calls, texts[0]), L"#0000FF");
    EXPECT_EQ(texts[3], L"TextOut(" + Pt(L + 10, 6) + L",\"道路\")");
    EXPECT_EQ(ColorBefore(calls, texts[3]), L"#FF0000");
    // The font: bold, the tab height high, the default face.
    LOGFONT font{};
    ASSERT_NE(m_strip.GetTabFont(), nullptr);
    m_strip.GetTabFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, kTabHeight);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(std::wstring(font.lfFaceName), L"宋体");
}

TEST_F(StripTest, ColoursAreReadAtEveryPaintTheFontFaceOnce) {
    Add({L"a", L"b"});
    m_strip.SetCurItem(m_strip.GetItem(0));
    struct Case {
        const wchar_t* settings;
        const wchar_t* otherText;
        const wchar_t* currentText;
        const wchar_t* currentFill;
        const wchar_t* face;
    };
    // The order matters: the first paint makes the font with 黑体, and the later rows show that a
    // new "FontName" no longer counts. The numbers are COLORREF values with red lowest: 65280 is
    // green, 255 red, 65535 yellow. A key absent from a row falls back to its default, not to the
    // previous row's colour.
    const Case cases[] = {
        {L"FontName=黑体\r\nCurTabTextColor=65280\r\n", L"#0000FF", L"#00FF00", nullptr, L"黑体"},
        {L"FontName=楷体\r\nTabTextColor=255\r\nCurTabBKColor=65535\r\n", L"#FF0000", L"#FF0000", L"#FFFF00", L"黑体"},
        {L"TabBKColor=0\r\n", L"#0000FF", L"#FF0000", nullptr, L"黑体"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteSettings(c.settings);
        const auto calls = Paint(m_strip);
        const auto texts = CallsOf(calls, L"TextOut(");
        // Both names, then the current one again: texts[1] is "b", texts[2] the second drawing of
        // "a".
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(ColorBefore(calls, texts[1]), c.otherText);
        EXPECT_EQ(ColorBefore(calls, texts[2]), c.currentText);
        const auto fill = CallsOf(calls, L"FillRgn(");
        ASSERT_EQ(fill.size(), 1u);
        // Null stands for the default fill, which the painting case above checks.
        if (c.currentFill) {
            EXPECT_TRUE(fill[0].ends_with(std::wstring(L",") + c.currentFill + L")")) << fill[0];
        }
        // The other tabs lie on the strip's background whatever "TabBKColor" says.
        EXPECT_TRUE(CallsOf(calls, L"FillRect(").empty());
        LOGFONT font{};
        m_strip.GetTabFont()->GetLogFont(&font);
        EXPECT_EQ(std::wstring(font.lfFaceName), c.face);
    }
}

TEST_F(StripTest, AClickHitsTheTextAreaWithAPixelEachSide) {
    Add({L"A", L"道路", L"Plan"});
    const auto tabs = Expected();
    struct Case {
        int x;
        int tab; // -1: none
    };
    std::vector<Case> cases;
    for (int i = 0; i < 3; ++i) {
        const auto [L, w] = tabs[static_cast<size_t>(i)];
        // The four probes are the outermost hits and the nearest misses. For the first tab, with L
        // = 2 and w = 20, x = 8 and 30 hit while 7 and 31 miss.
        cases.push_back({L + 7 - 1, i});
        cases.push_back({L + 7 + w + 1, i});
        cases.push_back({L + 7 - 2, -1});
        cases.push_back({L + 7 + w + 2, -1});
    }
    cases.push_back({0, -1});
    cases.push_back({30000, -1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // For tab -1 the expected value is GetItem(-1), which has to be null like a miss.
        EXPECT_EQ(m_strip.HitTest(c.x), m_strip.GetItem(c.tab));
    }
}

TEST_F(StripTest, ALeftClickMakesAnotherTabCurrentButChangesNothingOnTheCurrentOne) {
    Add({L"A", L"B"});
    m_strip.SetCurItem(m_strip.GetItem(0));
    const auto tabs = Expected();
    // Taken after SetCurItem, so only redraws caused by the clicks count.
    const int redraws = ui::RedrawCount(m_strip.GetSafeHwnd());
    m_strip.SendMessage(WM_LBUTTONDOWN, 0, At(tabs[0].first + 10));
    EXPECT_EQ(m_strip.GetCurItem(), m_strip.GetItem(0));
    EXPECT_EQ(ui::RedrawCount(m_strip.GetSafeHwnd()), redraws);
    m_strip.SendMessage(WM_LBUTTONDOWN, 0, At(tabs[1].first + 10));
    EXPECT_EQ(m_strip.GetCurItem(), m_strip.GetItem(1));
    EXPECT_GT(ui::RedrawCount(m_strip.GetSafeHwnd()), redraws);
    // Between the tabs: nothing.
    m_strip.SendMessage(WM_LBUTTONDOWN, 0, At(tabs[1].first + 2));
    // Tab 0 is hit up to one pixel past tab 1's left end and tab 1 only from six pixels past it,
    // so an offset of 2 falls in the gap.
    EXPECT_EQ(m_strip.GetCurItem(), m_strip.GetItem(1));
}

TEST_F(StripTest, AnEmptyStripPaintsOnlyItsBackgroundAndIgnoresClicks) {
    const auto calls = Paint(m_strip);
    EXPECT_TRUE(CallsOf(calls, L"TextOut(").empty());
    EXPECT_TRUE(CallsOf(calls, L"Polyline(").empty());
    EXPECT_TRUE(CallsOf(calls, L"FillRgn(").empty());
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN})
        m_strip.SendMessage(message, 0, At(10));
    EXPECT_EQ(m_strip.GetCurItem(), nullptr);
    EXPECT_FALSE(TranscriptHas(L"[menu]"));
}

TEST_F(StripTest, SortingIsOrdinalAndKeepsTheCurrentTab) {
    Add({L"b", L"A", L"a"});
    // Held by pointer, since the tab's index changes: "a" moves from 2 to 1.
    TabItem* current = m_strip.GetItem(2);
    m_strip.SetCurItem(current);
    m_strip.SortItems(true);
    // By character code "A" (65) comes before "a" (97) and "b" (98); a comparison ignoring case
    // would not tell the first two apart.
    EXPECT_EQ(Names(m_strip), (std::vector<std::wstring>{L"A", L"a", L"b"}));
    EXPECT_EQ(m_strip.GetCurItem(), current);
    m_strip.SortItems(false);
    EXPECT_EQ(Names(m_strip), (std::vector<std::wstring>{L"b", L"a", L"A"}));
    EXPECT_EQ(m_strip.GetCurItem(), current);
    // Widths follow the new order.
    Paint(m_strip);
    EXPECT_EQ(m_strip.TabLeft(1), Expected()[1].first);
}

TEST_F(StripTest, RemovingATabFreesItAndClearsTheCurrentOne) {
    Add({L"A", L"B"});
    TabItem* first = m_strip.GetItem(0);
    m_strip.SetCurItem(first);
    // Lives on the stack, so RemoveItem must refuse it by address and must not free it.
    TabItem stranger;
    stranger.name = L"x";
    EXPECT_FALSE(m_strip.RemoveItem(&stranger));
    EXPECT_EQ(m_strip.GetItemCount(), 2);
    EXPECT_TRUE(m_strip.RemoveItem(first));
    EXPECT_EQ(m_strip.GetCurItem(), nullptr);
    EXPECT_EQ(Names(m_strip), std::vector<std::wstring>{L"B"});
    // The tab is already freed here: the pointer may only be compared, not read through.
    EXPECT_FALSE(m_strip.RemoveItem(first));
}

TEST_F(StripTest, TooltipsFollowTheLayout) {
    CToolTipCtrl& tip = m_strip.GetToolTip();
    ASSERT_NE(tip.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(tip.IsActive());
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 500);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 500);
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 500);

    Add({L"A", L"B", L"C"});
    // An empty tip gives the tab no tool, hence three tools for four tabs after the paint.
    m_strip.AddItem(L"untipped", nullptr, L"");
    Paint(m_strip);
    EXPECT_EQ(tip.GetToolCount(), 3);
    CString text;
    tip.GetText(text, &m_strip, 1);
    EXPECT_EQ(text, L"D:\\work\\B.dwg");
    // A new layout replaces every tool of the earlier one.
    m_strip.RemoveItem(m_strip.GetItem(0));
    // Index 0 again, because the tabs move up: this takes out "B" and leaves "C" and "untipped".
    m_strip.RemoveItem(m_strip.GetItem(0));
    Paint(m_strip);
    EXPECT_EQ(tip.GetToolCount(), 1);
    // Tools are numbered by tab index, so "C" is now found under 0.
    tip.GetText(text, &m_strip, 0);
    EXPECT_EQ(text, L"D:\\work\\C.dwg");

    // Mouse moves reach the tooltip over a tab with a tip only; other
    // messages always.
    const auto tabs = Expected();
    struct Case {
        UINT message;
        int x;
        bool relayed;
    };
    const Case cases[] = {
        {WM_MOUSEMOVE, tabs[0].first + 10, true},
        {WM_MOUSEMOVE, tabs[1].first + 10, false}, // the tab without a tip
        {WM_MOUSEMOVE, 1, false},
        {WM_LBUTTONDOWN, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // The counter keeps growing over the rows, so each row compares the difference.
        const int before = tip.RelayedCount();
        MSG msg{};
        msg.hwnd = m_strip.GetSafeHwnd();
        msg.message = c.message;
        msg.lParam = At(c.x);
        // Called directly because a message sent with SendMessage does not pass through
        // PreTranslateMessage.
        m_strip.PreTranslateMessage(&msg);
        EXPECT_EQ(tip.RelayedCount() - before, c.relayed ? 1 : 0);
    }
}

// Only a lower-case ".dwg" at the very end is cut, and only when something stands before it:
// "Plan.DWG", "x.dwg.bak" and ".dwg" stay whole. A title ending in a backslash gives an empty
// name.
TEST(TabNameTest, TheNameIsTheTitleAfterItsFolderWithoutDwg) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"D:\\work\\Plan.dwg", L"Plan"}, {L"Plan.DWG", L"Plan.DWG"}, {L"Plan.dwg", L"Plan"},
        {L"a.dwg", L"a"},                 {L".dwg", L".dwg"},         {L"Plan", L"Plan"},
        {L"D:\\work\\", L""},             {L"x.dwg.bak", L"x.dwg.bak"}, {L"", L""},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(TabNameFromTitle(title), name) << title;
}

} // namespace
} // namespace tabtest
