// Windows' minimised and restored states as the frames and MDI children see
// them, and the non-client edge a window asks for.
#include "ui/docview.h"
#include "ui/gdi.h"

#include "edgedwindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A named namespace: the test programs are built in unity batches.
namespace minimised_test {

// Records each WM_SIZE the window gets as "type:cx,cy".
template <class Base> class SizeLog : public Base {
public:
    std::vector<std::string> sizes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZE)
            sizes.push_back(std::to_string(wParam) + ":" + std::to_string(LOWORD(lParam)) + "," +
                            std::to_string(HIWORD(lParam)));
        return Base::WindowProc(message, wParam, lParam);
    }
};

// A top-level frame and an MDI child frame are minimised, maximised and
// restored by ShowWindow and by the system menu's commands; each change
// comes with WM_SIZE carrying the client size the window keeps.
TEST(MinimisedTest, FramesAndChildFramesAreMinimisedAndRestored) {
    auto* mdi = new CMDIFrameWnd;
    ASSERT_TRUE(mdi->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    CWnd* client = CWnd::FromHandle(mdi->m_hWndMDIClient);
    client->MoveWindow(0, 0, 800, 600);
    auto* child = new SizeLog<CMDIChildWnd>;
    ASSERT_TRUE(child->Create(nullptr, L"子窗口", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                              client));
    auto* frame = new SizeLog<CFrameWnd>;
    ASSERT_TRUE(frame->Create(nullptr, L"主窗口", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(10, 10, 410, 310)));

    struct Case {
        const char* name;
        std::function<void(CWnd*)> minimise, restore;
    } cases[] = {
        {"ShowWindow", [](CWnd* w) { w->ShowWindow(SW_MINIMIZE); }, [](CWnd* w) { w->ShowWindow(SW_RESTORE); }},
        {"system menu", [](CWnd* w) { w->SendMessage(WM_SYSCOMMAND, SC_MINIMIZE); },
         [](CWnd* w) { w->SendMessage(WM_SYSCOMMAND, SC_RESTORE); }},
    };
    struct Window {
        CWnd* window;
        std::vector<std::string>* sizes;
        std::string client;
    } windows[] = {{frame, &frame->sizes, "400,300"}, {child, &child->sizes, "300,200"}};
    for (const Case& c : cases) {
        for (const Window& w : windows) {
            SCOPED_TRACE(std::string(c.name) + " " + w.client);
            w.sizes->clear();
            c.minimise(w.window);
            EXPECT_TRUE(w.window->IsIconic());
            EXPECT_TRUE(::IsIconic(w.window->GetSafeHwnd()));
            c.restore(w.window);
            EXPECT_FALSE(w.window->IsIconic());
            w.window->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
            EXPECT_TRUE(w.window->IsZoomed());
            w.window->ShowWindow(SW_RESTORE);
            EXPECT_EQ(*w.sizes,
                      (std::vector<std::string>{"1:0,0", "0:" + w.client, "2:" + w.client, "0:" + w.client}));
        }
    }
    frame->DestroyWindow();
    mdi->DestroyWindow();
}

// A window that keeps an edge of three pixels on every side.
using Framed = ui::test::EdgedWindow<3>;

// The edge a window's WM_NCCALCSIZE leaves is outside its client area: the
// client rectangle, the screen points of client points and the children's
// places are inside it, and WM_SIZE gives the client's size.
TEST(NonClientTest, TheEdgeAWindowAsksForIsOutsideItsClientArea) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 50, 700, 450)));
    SizeLog<Framed> framed;
    ASSERT_TRUE(framed.CreateEx(0, L"Framed", L"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 70), frame, 5));
    CRect client;
    framed.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 94, 44));
    CRect window;
    framed.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(110, 70, 210, 120));
    CPoint origin(0, 0);
    framed.ClientToScreen(&origin);
    EXPECT_EQ(origin, CPoint(113, 73));

    CWnd inner;
    ASSERT_TRUE(inner.CreateEx(0, L"Static", L"", WS_CHILD | WS_VISIBLE, CRect(1, 1, 11, 11), &framed, 6));
    inner.GetWindowRect(&window);
    EXPECT_EQ(window, CRect(114, 74, 124, 84));

    framed.MoveWindow(10, 20, 200, 100);
    EXPECT_EQ(framed.sizes, (std::vector<std::string>{"0:194,94"}));
    framed.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 194, 94));
    frame->DestroyWindow();
}

} // namespace minimised_test
