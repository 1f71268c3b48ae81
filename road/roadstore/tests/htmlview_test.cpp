// The reference window with its pages and "app:" links; the balloon tooltip.
#include "roadstore/htmlview.h"

#include "base/interaction.h"
#include "store_test.h"
#include "ui/driver.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The popup sits at the screen origin and measures 400 by 300, so its middle is (200, 150) in
// screen coordinates as well; the balloon test counts on that.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
};

// The reference window, counting the OK commands it gets.
class ReferenceWindow : public CHtmlViewDlg {
public:
    using CHtmlViewDlg::CHtmlViewDlg;
    int oks = 0;
    // The base is not called, so an OK command is only counted and the window stays up for the
    // checks that follow.
    void OnOK() override { ++oks; }
};

// Find gives -1 when the part is missing and 0 when the text begins with it, hence the comparison
// with 0.
bool Holds(const CString& text, const wchar_t* part) {
    return text.Find(part) >= 0;
}

TEST(ReferenceTest, AppLinksAreCommandsAndThePageStays) {
    Host host;
    ReferenceWindow window(&host);
    ASSERT_TRUE(window.ShowDialog(L"A.HTM", &host));
    CHtmlCtrl& view = window.View();
    EXPECT_EQ(view.GetLocationURL(), CString(L"res://roadstore/A.HTM"));
    ASSERT_TRUE(Holds(view.GetPageText(), L"JTG D20-2006"));
    const CString page = view.GetPageText();

    view.Navigate2(L"app:OK");
    EXPECT_EQ(window.oks, 1);
    EXPECT_EQ(view.GetLocationURL(), CString(L"res://roadstore/A.HTM"));
    EXPECT_EQ(view.GetPageText(), page);
    // The scheme is matched without regard to case: the page stays. The command is not OK, so the
    // count stays at 1.
    view.Navigate2(L"APP:help");
    EXPECT_EQ(window.oks, 1);
    EXPECT_EQ(view.GetPageText(), page);
    // An ordinary address does change the location, which shows that the page stayed above because
    // of the "app:" scheme.
    view.Navigate2(L"https://example.invalid/");
    EXPECT_EQ(view.GetLocationURL(), CString(L"https://example.invalid/"));
}

TEST(ReferenceTest, ShowingAgainReusesTheWindow) {
    Host host;
    CHtmlViewDlg window;
    ASSERT_TRUE(window.ShowDialog(L"R.HTML", &host));
    HWND first = window.m_hWnd;
    EXPECT_NE(window.GetIcon(TRUE), nullptr);
    ASSERT_TRUE(window.ShowDialog(L"TCSJ.HTML", &host));
    EXPECT_EQ(window.m_hWnd, first);
    EXPECT_TRUE(Holds(window.View().GetPageText(), L"CJJ 152-2010"));
    EXPECT_TRUE(window.IsWindowVisible());
    // The view fills the window as it is sized.
    window.SendMessage(WM_SIZE, 0, MAKELPARAM(500, 320));
    CRect r;
    // GetWindowRect answers in screen coordinates, so the rectangle is turned into the window's
    // own before it is compared with the 500 by 320 sent in WM_SIZE.
    window.View().GetWindowRect(&r);
    window.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(0, 0, 500, 320));
    window.SendMessage(WM_PAINT);
    EXPECT_EQ(window.View().GetRefreshCount(), 1);
}

TEST(ReferenceTest, EveryPageCarriesItsClauses) {
    Host host;
    CHtmlViewDlg window;
    struct Case {
        const wchar_t* page;
        const wchar_t* holds;
    } cases[] = {
        {L"A.HTM", L"9.2.4"},     {L"LS.HTML", L"6.2.4-1"},    {L"LEN.HTML", L"7.8"},
        {L"R.HTML", L"11.3.3-1"}, {L"LINELEN.HTML", L"7.2.2"}, {L"DLD.HTML", L"4.7.6"},
        {L"TCSJ.HTML", L"4.3.3"},
    };
    // One window serves all the pages. The ASSERT stops at a page that fails to load, as the text
    // checks after it would otherwise read the wrong page.
    for (const Case& c : cases) {
        ASSERT_TRUE(window.ShowDialog(c.page, &host)) << c.page;
        EXPECT_TRUE(Holds(window.View().GetPageText(), c.holds)) << c.page;
        EXPECT_TRUE(Holds(window.View().GetPageText(), L"app:ok")) << c.page;
    }
    // An unknown page is refused even though the window is already open from the loop.
    EXPECT_FALSE(window.ShowDialog(L"NONE.HTML", &host));
}

class ReferenceModalTest : public storetest::StoreTest {};

TEST_F(ReferenceModalTest, TheModalWindowLoadsItsPage) {
    // The answer is queued first, because the modal call below does not return until the window is
    // closed.
    Script(L"ok");
    DL::ShowHtmlViewDlg(L"LEN.HTML");
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"规范参考") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

class BalloonTest : public ::testing::Test {
protected:
    // The tests reach the balloon through DL::BalloonToolTip(), so one left showing could leak
    // into the next test.
    void TearDown() override { DL::HideToolTip(); }
    // Moves the simulated clock first and pumps afterwards, so that timers which have become due
    // are delivered. No real time passes.
    static void Wait(UINT ms) {
        platform::AdvanceClock(ms);
        ui::PumpMessages();
    }
};

TEST_F(BalloonTest, TheIconChoosesTheImage) {
    EXPECT_EQ(DL::BalloonToolTip().ImageCount(), 3);
    struct Case {
        UINT icon;
        int image;
    } cases[] = {
        {MB_ICONHAND, 1}, {MB_ICONQUESTION, 2}, {MB_ICONEXCLAMATION, 0}, {MB_ICONASTERISK, 0}, {0, 0}};
    // Only the hand and the question mark have an image of their own here; the other icons, and no
    // icon, fall back to image 0.
    for (const Case& c : cases) {
        DL::ShowToolTip(CPoint(10, 20), L"t", L"x", c.icon, 1000);
        EXPECT_EQ(DL::BalloonToolTip().ShownImage(), c.image) << c.icon;
    }
}

TEST_F(BalloonTest, TitleAndTextAreShownAsWrittenAtThePoint) {
    Host host;
    DL::ShowToolTip(&host, L"半径<R", L"A & B > 0", MB_ICONHAND, 1000);
    const CPPToolTip& balloon = DL::BalloonToolTip();
    ASSERT_TRUE(balloon.IsShown());
    EXPECT_EQ(balloon.ShownPoint(), CPoint(200, 150)); // the window's middle, on the screen
    // Title and text are put into markup, so their special characters must arrive escaped or they
    // would be read as tags.
    EXPECT_TRUE(Holds(balloon.ShownText(), L"<h4>半径&lt;R</h4>"));
    EXPECT_TRUE(Holds(balloon.ShownText(), L"A &amp; B &gt; 0</td>"));
}

TEST_F(BalloonTest, TheSecondOfTwoQuickBalloonsStaysItsFullTime) {
    DL::ShowToolTip(CPoint(10, 10), L"first", L"1", 0, 1000);
    Wait(600);
    // Shown at 600 ms, this one is due at 1600. The checks fall at 1100, 1599 and 1600, so a timer
    // left from the first balloon, due at 1000, would be noticed.
    DL::ShowToolTip(CPoint(30, 30), L"second", L"2", 0, 1000);
    Wait(500); // the first one's time is up; the second stays
    ASSERT_TRUE(DL::BalloonToolTip().IsShown());
    EXPECT_TRUE(Holds(DL::BalloonToolTip().ShownText(), L"second"));
    Wait(499);
    EXPECT_TRUE(DL::BalloonToolTip().IsShown());
    Wait(1);
    EXPECT_FALSE(DL::BalloonToolTip().IsShown());
}

} // namespace
