// Views of two jobs in the main frame: the operation list and the overview
// map follow the view made active, and a click refills the list; the
// status bar's boxes show the view's cursor and principle.
#include "haulplan/view/haulplanview.h"

#include "frametest.h"
#include "haultest.h"

#include "ui/driver.h"

using frametest::CMainFrame;
using haultest::Segment;

namespace {

class ViewInFrameTest : public frametest::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_template = new CMultiDocTemplate(frametest::IDR_TEST_TEMPLATE, RUNTIME_CLASS(CHaulplanDoc),
                                           RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CHaulplanView));
        app.AddDocTemplate(m_template);
        frame = app.NewFrame();
        ASSERT_NE(frame, nullptr);
    }
    // A job linked to the frame's operation list as the program links each
    // document it makes.
    CHaulplanDoc* NewJob() {
        auto* doc = dynamic_cast<CHaulplanDoc*>(m_template->OpenDocumentFile(nullptr));
        if (!doc) return nullptr;
        HaulplanFrameLinks links;
        links.showHaulRecords = [this](const std::vector<HaulRecord>& records) { frame->RefreshOperationList(records); };
        doc->SetFrameLinks(std::move(links));
        return doc;
    }
    static CHaulplanView* ViewOf(CHaulplanDoc* doc) {
        POSITION pos = doc->GetFirstViewPosition();
        return dynamic_cast<CHaulplanView*>(doc->GetNextView(pos));
    }
    std::vector<std::wstring> Sources() const {
        std::vector<OperationListRow> rows;
        frame->ReadOperationList(rows);
        std::vector<std::wstring> sources;
        for (const OperationListRow& row : rows) sources.push_back(row.source);
        return sources;
    }

    CMainFrame* frame = nullptr;

private:
    CMultiDocTemplate* m_template = nullptr;
};

TEST_F(ViewInFrameTest, TheOperationListAndTheMapFollowTheActiveView) {
    CHaulplanDoc* first = NewJob();
    CHaulplanDoc* second = NewJob();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CHaulplanView* firstView = ViewOf(first);
    CHaulplanView* secondView = ViewOf(second);
    ASSERT_NE(firstView, nullptr);
    ASSERT_NE(secondView, nullptr);
    first->GetAllocationManager()->BuildScene({Segment(100, 120, 300, 0), Segment(120, 140, 0, 100)});
    second->GetAllocationManager()->BuildScene({Segment(500, 520, 50, 0), Segment(520, 540, 0, 40)});
    ASSERT_TRUE(first->GetAllocationManager()->ReplayAllocation(100, 120, 120, 140, 0));

    // The second job's view is active: a click on nothing refills the list
    // with its (empty) haul list.
    secondView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(Sources().empty());
    ASSERT_TRUE(ui::ApplyHostStep(L"pane show 4001"));
    ASSERT_NE(frame->GetMiniMap(), nullptr);

    frame->MDIActivate(firstView->GetParentFrame());
    EXPECT_EQ(Sources(), std::vector<std::wstring>{L"(100.000~120.000)"});
    EXPECT_EQ(frame->GetMiniMap()->GetDatabase(), first->GetScene());

    ASSERT_TRUE(second->GetAllocationManager()->ReplayAllocation(500, 520, 520, 540, 0));
    frame->MDIActivate(secondView->GetParentFrame());
    EXPECT_EQ(Sources(), std::vector<std::wstring>{L"(500.000~520.000)"});
    EXPECT_EQ(frame->GetMiniMap()->GetDatabase(), second->GetScene());

    // An undo in the active view goes to the list as well.
    secondView->SendMessage(WM_COMMAND, CHaulplanView::ID_EDIT_UNDO);
    EXPECT_TRUE(Sources().empty());
}

TEST_F(ViewInFrameTest, TheStatusBarShowsTheViewsCursorAndPrinciple) {
    CHaulplanDoc* job = NewJob();
    ASSERT_NE(job, nullptr);
    CHaulplanView* view = ViewOf(job);
    ASSERT_NE(view, nullptr);
    auto text = [](CWnd* box) {
        CString shown;
        box->GetWindowText(shown);
        return std::wstring(shown.GetString());
    };
    ASSERT_NE(TheStatusBar().GetCursorBox(), nullptr);
    // The top-left pixel is x = -half span whatever the window's height.
    view->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, 0));
    const std::wstring cursor = text(TheStatusBar().GetCursorBox());
    EXPECT_EQ(cursor.rfind(L"-400.00000, ", 0), 0u) << cursor;
    EXPECT_TRUE(cursor.ends_with(L", 400.00000")) << cursor;

    Push({L"ok"});
    view->SendMessage(WM_COMMAND, CHaulplanView::ID_FILL_FIRST);
    EXPECT_EQ(text(TheStatusBar().GetPrincipleBox()), L"  填料优先");
    Push({L"ok"});
    view->SendMessage(WM_COMMAND, CHaulplanView::ID_DISTANCE_FIRST);
    EXPECT_EQ(text(TheStatusBar().GetPrincipleBox()), L"  运距优先");
}

} // namespace
