// The add-delete-move strip: its cells at any width, clicks to the owner or
// the parent, the highlight, the tooltip texts and the recorded picture.
#include "routeplan/controls/adddelmumdwnd.h"

#include "stripimage.h"

#include "ui/commctrl.h"
#include "ui/gdi.h"
#include "win/input.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Drives a strip control through window messages and checks what comes out: cell rectangles, click
// messages, hover state, tooltip texts and recorded drawing calls. The host window is the strip's
// parent and logs each click message as "wParam,lParam", so a click on the second cell reads
// "1,0". The fixture builds both windows anew for each of its tests at a strip size of 200 by 24,
// and the hard-coded x positions in the mouse messages rest on that width. Within a test the
// messages build on each other, since hover and press state carry over from one to the next.
class Host : public CWnd {
public:
    Host() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0); }
    ~Host() override { DestroyWindow(); }
    std::vector<std::wstring> log;
    LRESULT OnClick(WPARAM w, LPARAM l) {
        log.push_back(std::to_wstring(w) + L"," + std::to_wstring(l));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Host, CWnd)
ON_MESSAGE(kAddDelMuMdClick, &Host::OnClick)
END_MESSAGE_MAP()

LPARAM At(int x, int y) {
    return MAKELPARAM(x, y);
}

class StripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(strip.Create(nullptr, L"交点数据编辑", WS_CHILD | WS_VISIBLE, RECT{10, 10, 210, 34},
                                 &host, 1052));
        // At width 200 the cells start at x = 112, 134, 156 and 178; anything left of 112 is the
        // caption.
        strip.SendMessage(WM_SIZE, 0, MAKELPARAM(200, 24));
    }
    // y = 10 lies inside the cell rows 2 to 21, so x alone decides which cell is hit.
    void Click(int downX, int upX) {
        strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(downX, 10));
        strip.SendMessage(WM_LBUTTONUP, 0, At(upX, 10));
    }
    // Declared before the strip so that it is destroyed after it; the parent outlives its child.
    Host host;
    CAddDelMuMdWnd strip;
};

// The 14-byte file header, 40-byte info header and 64-byte palette put the pixels at 118; 20 rows
// of 44 bytes bring the total to 998.
TEST(StripImage, IsA16ColourBitmapOfFourCells) {
    using routeplan::controls::kStripImage;
    // Header fields are little-endian, so for values below 256 the low byte checked here holds the
    // number.
    EXPECT_EQ(kStripImage[0], 'B');
    EXPECT_EQ(kStripImage[1], 'M');
    EXPECT_EQ(kStripImage[18], 88); // width
    EXPECT_EQ(kStripImage[22], 20); // height
    EXPECT_EQ(kStripImage[28], 4);  // bits per pixel
    EXPECT_EQ(kStripImage[54 + 7 * 4], 192) << "light grey in the palette";
}

// The four 22-pixel cells end at the right edge: left = width - 88 + 22 * i, so 200 gives 112. A
// strip narrower than 88 pushes cells to negative x instead of shrinking them. The top is (height
// - 20) / 2 rounded down, 5 for a height of 31.
TEST_F(StripTest, CellsSitAtTheRightEndAtAnyWidth) {
    struct Case {
        int width, height;
        std::vector<LONG> lefts;
        LONG top;
    } cases[] = {
        {200, 24, {112, 134, 156, 178}, 2},
        {60, 24, {-28, -6, 16, 38}, 2},
        {120, 31, {32, 54, 76, 98}, 5},
    };
    for (const Case& c : cases) {
        strip.MoveWindow(10, 10, c.width, c.height);
        for (int i = 0; i < 4; ++i) {
            const LONG left = c.lefts[static_cast<std::size_t>(i)];
            EXPECT_EQ(strip.ButtonRect(i), CRect(left, c.top, left + 22, c.top + 20)) << c.width << " " << i;
        }
    }
}

TEST_F(StripTest, ACompletedClickGoesToTheOwnerOrElseTheParent) {
    Host owner;
    struct Case {
        const wchar_t* name;
        CWnd* owner;
        bool ownerGone;
        int down, up;
        std::vector<std::wstring> hostLog, ownerLog;
        int hotAfter;
    } cases[] = {
        {L"no owner: the parent", nullptr, false, 145, 145, {L"1,0"}, {}, 1},
        {L"the owner", &owner, false, 120, 120, {}, {L"0,0"}, 0},
        {L"released over another button", &owner, false, 145, 190, {}, {}, 3},
        {L"pressed on the caption", &owner, false, 50, 50, {}, {}, CAddDelMuMdWnd::kNone},
        {L"released on the caption", nullptr, false, 160, 50, {}, {}, CAddDelMuMdWnd::kNone},
    };
    for (const Case& c : cases) {
        host.log.clear();
        owner.log.clear();
        // The cases share one strip, so the owner is set each time; null in the last case takes
        // back the one before it.
        strip.SetOwner(c.owner);
        Click(c.down, c.up);
        EXPECT_EQ(host.log, c.hostLog) << c.name;
        EXPECT_EQ(owner.log, c.ownerLog) << c.name;
        EXPECT_EQ(strip.HotIndex(), c.hotAfter) << c.name;
        EXPECT_FALSE(strip.IsPressed()) << c.name;
        EXPECT_EQ(::GetCapture(), nullptr) << c.name;
    }
    CWnd gone;
    gone.CreateEx(0, L"TestHost", L"gone", WS_POPUP, RECT{0, 0, 10, 10}, nullptr, 0);
    strip.SetOwner(&gone);
    // The CWnd object still exists here but its window does not, so a non-null owner pointer alone
    // must not attract the click.
    gone.DestroyWindow();
    host.log.clear();
    Click(190, 190);
    EXPECT_EQ(host.log, std::vector<std::wstring>{L"3,0"}) << "an owner that is gone: the parent";
}

TEST_F(StripTest, TheHighlightFollowsTheMouseButNotWhilePressed) {
    strip.SendMessage(WM_MOUSEMOVE, 0, At(120, 10));
    EXPECT_EQ(strip.HotIndex(), 0);
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(120, 10));
    EXPECT_EQ(::GetCapture(), strip.m_hWnd);
    EXPECT_TRUE(strip.IsPressed());
    strip.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(160, 10));
    EXPECT_EQ(strip.HotIndex(), 0) << "held: the pressed button stays hot";
    strip.SendMessage(WM_LBUTTONUP, 0, At(160, 10));
    EXPECT_EQ(strip.HotIndex(), 2);
    strip.SendMessage(WM_MOUSEMOVE, 0, At(20, 10));
    EXPECT_EQ(strip.HotIndex(), CAddDelMuMdWnd::kNone);
    CPoint screen(140, 10);
    strip.ClientToScreen(&screen);
    // Non-client mouse messages carry screen coordinates, hence the conversion of the client point
    // first.
    strip.SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(strip.HotIndex(), 1) << "a move over the border hit-tests its point";
}

TEST_F(StripTest, TooltipTextsComeOnRequest) {
    const wchar_t* expected[] = {L"增加", L"删除", L"上移", L"下移"};
    // Tool ids are the cell index plus one.
    for (UINT_PTR id = 1; id <= 4; ++id) {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = nullptr;
        info.hdr.idFrom = id;
        info.hdr.code = TTN_GETDISPINFOW;
        strip.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_STREQ(info.szText, expected[id - 1]) << id;
    }
    EXPECT_EQ(static_cast<int>(TTN_GETDISPINFOW), -530);
}

TEST_F(StripTest, ThePictureShowsTheImageAndTheHotFrame) {
    auto has = [](const std::vector<std::wstring>& calls, const std::wstring& prefix) {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::wstring& c) { return c.rfind(prefix, 0) == 0; });
    };
    // The picture lies 2 pixels left of client coordinates, so the first cell at 112 is drawn at
    // 110. The text stops after the edge style, leaving the remaining arguments unchecked.
    const std::wstring raised = L"DrawEdge(110,2,132,22," + std::to_wstring(BDR_RAISEDINNER);
    const std::wstring sunken = L"DrawEdge(110,2,132,22," + std::to_wstring(BDR_SUNKENOUTER);
    strip.SendMessage(WM_PAINT);
    EXPECT_TRUE(has(strip.PictureCalls(), L"BitBlt(110,2,88,20")) << "the image at W - 90";
    EXPECT_FALSE(has(strip.PictureCalls(), L"DrawEdge(")) << "nothing hot, no frame";

    strip.SendMessage(WM_MOUSEMOVE, 0, At(140, 10)); // delete: memory x 200 + 22 - 90
    strip.SendMessage(WM_PAINT);
    EXPECT_TRUE(has(strip.PictureCalls(), L"DrawEdge(132,2,154,22," + std::to_wstring(BDR_RAISEDINNER)));
    // No mouse move precedes this press, so the press itself must shift the hot cell from the
    // second to the first.
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(120, 10));
    strip.SendMessage(WM_PAINT);
    EXPECT_TRUE(has(strip.PictureCalls(), sunken)) << "pressed: sunken";
    strip.SendMessage(WM_LBUTTONUP, 0, At(120, 10));
    strip.SendMessage(WM_PAINT);
    EXPECT_TRUE(has(strip.PictureCalls(), raised));
    strip.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(30, 10)); // the caption
    strip.SendMessage(WM_PAINT);
    // Earlier paints did draw frames, so this holds only if the recorded calls are those of the
    // latest paint.
    EXPECT_FALSE(has(strip.PictureCalls(), L"DrawEdge(")) << "a press on the caption shows no frame";
    strip.SendMessage(WM_LBUTTONUP, 0, At(30, 10));
    auto log = ui::PaintLog(strip.m_hWnd);
    ASSERT_FALSE(log.empty());
    // The last call on the window copies the finished picture; the shift by 2 leaves 198 of the
    // 200 pixels and brings x = 110 back to 112.
    EXPECT_EQ(log.back().rfind(L"BitBlt(2,0,198,24", 0), 0u) << "shown 2 pixels to the right";
}

} // namespace
