// A view hears when it becomes the active view: of its frame, and of the
// MDI frame when its child frame is activated.
#include "ui/docview.h"

#include "base/resources.h"

#include <gtest/gtest.h>

// A named namespace: the test programs are built in unity batches.
namespace activateview_test {

constexpr UINT IDR_FRAME = 411;
constexpr UINT IDR_CHILD = 412;

const platform::ResourceRegistration kResources({
    .strings = {{IDR_FRAME, L"激活测试"}, {IDR_CHILD, L"子窗口"}},
});

class CCountingView : public CView {
    DECLARE_DYNCREATE(CCountingView)
public:
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override {
        // Only the activating half of a change counts: a call that deactivates this view, or that
        // names another view as the active one, leaves the count alone.
        if (activate && activateView == this) ++activated;
        CView::OnActivateView(activate, activateView, deactiveView);
    }
    int activated = 0;
};
IMPLEMENT_DYNCREATE(CCountingView, CView)

TEST(ActivateViewTest, AViewIsToldOnceEachTimeItBecomesTheFramesActiveView) {
    // Nothing deletes the frame: it is on the heap and deletes itself once DestroyWindow at the
    // end has ended its window.
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    CCountingView a, b;
    ASSERT_TRUE(a.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, frame, 1));
    ASSERT_TRUE(b.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, frame, 2));
    frame->SetActiveView(&a);
    frame->SetActiveView(&a); // no change: no news
    EXPECT_EQ(a.activated, 1);
    frame->SetActiveView(&b);
    EXPECT_EQ(b.activated, 1);
    EXPECT_EQ(a.activated, 1);
    // Having no active view adds nothing to a's count; making a active again then takes it from 1
    // to 2.
    frame->SetActiveView(nullptr);
    frame->SetActiveView(&a);
    EXPECT_EQ(a.activated, 2);
    frame->DestroyWindow();
}

TEST(ActivateViewTest, TheViewOfTheChildFrameActivatedIsTold) {
    auto* main = new CMDIFrameWnd;
    ASSERT_TRUE(main->LoadFrame(IDR_FRAME));
    CCreateContext context;
    // LoadFrame makes the child's view from this runtime class, so the view class must be
    // dynamically creatable.
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingView);
    auto* first = new CMDIChildWnd;
    auto* second = new CMDIChildWnd;
    ASSERT_TRUE(first->LoadFrame(IDR_CHILD, WS_OVERLAPPEDWINDOW, main, &context));
    ASSERT_TRUE(second->LoadFrame(IDR_CHILD, WS_OVERLAPPEDWINDOW, main, &context));
    auto* one = dynamic_cast<CCountingView*>(first->GetActiveView());
    auto* two = dynamic_cast<CCountingView*>(second->GetActiveView());
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Creating the children may already have activated this view, so the test checks the rise from
    // here rather than a total.
    const int before = one->activated;
    // The second child was loaded last, so this is a real change of active child and not a repeat.
    main->MDIActivate(first);
    EXPECT_EQ(one->activated, before + 1);
    main->MDIActivate(first); // already active
    EXPECT_EQ(one->activated, before + 1);
    // A fresh baseline again, since the second view has its own history from its creation.
    const int twoBefore = two->activated;
    main->MDIActivate(second);
    EXPECT_EQ(two->activated, twoBefore + 1);
    main->DestroyWindow();
}

} // namespace activateview_test
