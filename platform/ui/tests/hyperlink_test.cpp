// The hyperlink label clicked by the UI driver opens its link through the
// shell, or hands the click to its parent when it has none.
#include "base/codepage.h"
#include "ui/driver.h"
#include "ui/gdi.h"
#include "ui/hyperlink.h"
#include "win/process.h"

#include <gtest/gtest.h>

namespace {

// Ties the window's life to the object and counts the clicks that reach the parent from control 2.
// Declare it before the link, so that the link is destroyed first.
class LinkHost : public CWnd {
public:
    LinkHost() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~LinkHost() override { DestroyWindow(); }
    int clicks = 0;
    void OnLink() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(LinkHost, CWnd)
ON_STN_CLICKED(2, &LinkHost::OnLink)
END_MESSAGE_MAP()

TEST(HyperLinkTest, AClickOpensTheLinkOrReachesTheParent) {
    struct Case {
        const wchar_t* url;
        const wchar_t* action; // what the shell did, null when it was not asked
        int parentClicks;
    } cases[] = {
        {L"http://www.example.com/", L"open", 0},
        {L"mailto:support@example.com", L"open", 0},
        {L"Z:\\missing\\R.HTML", L"refused", 0},
        {L"", nullptr, 1},
    };
    for (const Case& c : cases) {
        // A new host and link for each row, so neither the click count nor the visited state
        // carries over from the row before.
        LinkHost host;
        CHyperLink link;
        ASSERT_TRUE(link.Create(L"网址", WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 16}, &host, 2));
        link.SetURL(c.url);
        link.SetUnderline(FALSE);
        // Cleared just before the click, so the count below belongs to this click alone.
        platform::ClearShellRequests();
        std::wstring error;
        ASSERT_TRUE(ui::ApplyStep(host, L"click 2", &error)) << platform::WideToUtf8(error);
        const auto requests = platform::ShellRequests();
        // A refused link is still one request, recorded with the verb "open" and the action
        // "refused", and the link stays unvisited. An empty link makes no request, and the click
        // goes to the parent instead.
        ASSERT_EQ(requests.size(), c.action ? 1u : 0u) << c.url;
        if (c.action) {
            EXPECT_EQ(requests[0].verb, L"open");
            EXPECT_EQ(requests[0].file, c.url);
            EXPECT_EQ(requests[0].action, c.action);
        }
        // Visited once the shell opened it.
        EXPECT_EQ(link.GetVisited(), c.action && std::wstring(c.action) == L"open" ? TRUE : FALSE) << c.url;
        EXPECT_EQ(host.clicks, c.parentClicks) << c.url;
        // FALSE given to SetUnderline reads back as the style ulNone.
        EXPECT_EQ(link.GetUnderline(), CHyperLink::ulNone);
    }
}

TEST(HyperLinkTest, PaintingAsksForTheColourOfItsState) {
    LinkHost host;
    CHyperLink link;
    ASSERT_TRUE(link.Create(L"网址", WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 16}, &host, 2));
    link.SetColours(RGB(0, 0, 255), RGB(128, 0, 128), RGB(255, 0, 0));
    EXPECT_EQ(link.GetLinkColour(), RGB(0, 0, 255));
    EXPECT_EQ(link.GetVisitedColour(), RGB(128, 0, 128));
    EXPECT_EQ(link.GetHoverColour(), RGB(255, 0, 0));
    // The null brush paints nothing, so the parent's background stays visible behind the text.
    EXPECT_EQ(ui::ControlColor(link.m_hWnd), static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)));
}

} // namespace
