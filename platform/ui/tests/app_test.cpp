/*
 * Runs an application object through start, message loop and exit, then checks how frames lay out,
 * title and destroy the windows they hold. The application test posts its own close message while
 * starting, so the loop ends by itself, and the profile and document checks then use the same
 * object after its windows are gone. The frame tests need no loop: they call the frame directly
 * and read back rectangles, titles and list positions. Frames are made with new and delete
 * themselves with their window, while most views, bars and documents are locals or members that
 * outlive their windows.
 */
#include "ui/app.h"
#include "ui/gdi.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

class TestView : public CView {
public:
    int updates = 0;
    void OnDraw(CDC* dc) override { dc->TextOut(0, 0, CString(L"视图")); }
    void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
};

class TestApp : public CWinApp {
public:
    // The path is copied into a member because the profile name is a bare pointer into that
    // string's buffer; changing m_ini later would leave the pointer stale.
    explicit TestApp(const std::wstring& ini) : CWinApp(L"测试程序"), m_ini(ini) {
        m_pszProfileName = m_ini.c_str();
    }
    BOOL InitInstance() override {
        auto* frame = new CFrameWnd;
        // The frame is not deleted on failure, because a frame whose creation fails may already
        // have deleted itself, as RefusingFrame shows below.
        if (!frame->Create(nullptr, L"主窗口")) return FALSE;
        m_pMainWnd = frame;
        view.CreateEx(0, L"View", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 50}, frame, 1);
        // The view was created without a document, so it is joined by hand; UpdateAllViews reaches
        // it through this list.
        document.AddView(&view);
        frame->SetActiveView(&view);
        // Posted messages wait until InitInstance has returned and the loop runs. The close ends
        // the loop; the view's paint is posted behind it, so it may still be queued when the
        // view's window goes.
        frame->PostMessage(WM_PAINT);
        frame->PostMessage(WM_CLOSE);
        view.PostMessage(WM_PAINT);
        return TRUE;
    }
    // An exit code other than the usual 0 shows that RunApplication's answer comes from here.
    int ExitInstance() override { return 7; }
    std::wstring m_ini;
    // Members are destroyed in reverse order, so the view goes before the document that lists it.
    CDocument document;
    TestView view;
};

TEST(Application, RunsInitInstanceTheLoopAndExitInstance) {
    // The process id in the name keeps test programs running at the same time out of each other's
    // profile.
    auto dir = std::filesystem::temp_directory_path() / ("ui_app_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::wstring ini = (dir / "app.ini").wstring();
    {
        // The inner scope destroys the application before the final check that AfxGetApp answers
        // null.
        TestApp app(ini);
        ASSERT_EQ(AfxGetApp(), &app);
        HWND view = nullptr;
        EXPECT_EQ(ui::RunApplication(), 7);
        view = app.view.m_hWnd;
        EXPECT_EQ(view, nullptr); // destroyed with the frame
        EXPECT_EQ(app.m_pMainWnd, nullptr);
        EXPECT_TRUE(app.WriteProfileString(L"设置", L"路线", L"一号路"));
        EXPECT_TRUE(app.WriteProfileInt(L"设置", L"次数", 3));
        EXPECT_EQ(app.GetProfileString(L"设置", L"路线"), L"一号路");
        EXPECT_EQ(app.GetProfileInt(L"设置", L"次数", 0), 3u);
        EXPECT_EQ(app.GetProfileString(L"设置", L"缺少", L"默认"), L"默认");
        // Only the view's window is gone; the object is still in the document's list. A null
        // sender leaves no view out, and the count of 1 shows that nothing updated it earlier.
        app.document.UpdateAllViews(nullptr);
        EXPECT_EQ(app.view.updates, 1);
        // GetNextView returns the view at pos and moves pos on, to null after the last one.
        POSITION pos = app.document.GetFirstViewPosition();
        EXPECT_EQ(app.document.GetNextView(pos), &app.view);
        EXPECT_EQ(pos, nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    std::filesystem::remove_all(dir);
}

// A frame lays out its docked bottom bars from its bottom edge up (a top bar
// from its top edge down) and gives its pane the rest; hidden and gone bars
// take no room.
TEST(Frames, RecalcLayoutStacksTheVisibleBottomBars) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"框架", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    CWnd pane;
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 400, 300}, frame, AFX_IDW_PANE_FIRST));
    CControlBar low, high, top, refused;
    // The heights all differ, so bars stacked in the wrong order would give other rectangles.
    const int heights[] = {20, 30, 40, 50};
    CControlBar* bars[] = {&low, &high, &top, &refused};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(bars[i]->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, heights[i]}, frame,
                                    static_cast<UINT>(100 + i)));
    frame->EnableDocking(CBRS_ALIGN_BOTTOM | CBRS_ALIGN_TOP);
    // Two ways to dock: low is sent to a named dock bar, while high below is placed by its own
    // alignment style.
    frame->DockControlBar(&low, AFX_IDW_DOCKBAR_BOTTOM);
    high.SetBarStyle(CBRS_ALIGN_BOTTOM);
    high.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&high);
    frame->DockControlBar(&top, AFX_IDW_DOCKBAR_TOP);
    refused.SetBarStyle(CBRS_ALIGN_LEFT);
    refused.EnableDocking(CBRS_ALIGN_LEFT);
    frame->DockControlBar(&refused); // the frame does not take left bars
    EXPECT_EQ(high.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(refused.GetDockedSide(), 0u);

    auto rectOf = [](CWnd& w) {
        CRect r;
        w.GetWindowRect(&r);
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    // Worked from the bottom of 300: low takes 20 (280 to 300), high 30 (250 to 280); top takes 0
    // to 40, which leaves the pane 40 to 250. Widths stretch from 100 to the frame's 400.
    frame->RecalcLayout();
    EXPECT_EQ(rectOf(low), "0,280,400,300");
    EXPECT_EQ(rectOf(high), "0,250,400,280");
    EXPECT_EQ(rectOf(pane), "0,40,400,250");
    EXPECT_EQ(rectOf(top), "0,0,400,40");

    // Hiding low frees 20, so high slides down to 270 to 300 and the pane ends at 270.
    low.ShowWindow(SW_HIDE);
    frame->RecalcLayout();
    EXPECT_EQ(rectOf(high), "0,270,400,300");
    EXPECT_EQ(rectOf(pane), "0,40,400,270");

    // The C++ object lives on without its window, and the layout must pass over it; the pane then
    // reaches 300.
    high.DestroyWindow();
    frame->RecalcLayout();
    EXPECT_EQ(rectOf(pane), "0,40,400,300");
    frame->DestroyWindow();
}

// A document retitles the MDI child frames of its views; a template lists
// its documents in order until they go.
TEST(Frames, DocumentsTitleTheirChildFramesAndLeaveTheirTemplate) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"主框架", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 100}, frame));
    TestView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, child, AFX_IDW_PANE_FIRST));
    child->SetActiveView(&view);
    CDocTemplate docTemplate;
    // This one is on the heap so that it can be destroyed in the middle of the test while its view
    // and template remain.
    auto first = std::make_unique<CDocument>();
    CDocument second;
    docTemplate.AddDocument(first.get());
    docTemplate.AddDocument(&second);
    first->AddView(&view);
    first->SetTitle(L"一号路.dwg");
    CString text;
    child->GetWindowText(text);
    EXPECT_EQ(text, L"一号路.dwg");
    EXPECT_EQ(view.GetParentFrame(), child);
    frame->GetWindowText(text);
    EXPECT_EQ(text, L"主框架");
    // Resizing the child frame lays its view over it.
    child->MoveWindow(0, 0, 300, 120);
    CRect r;
    view.GetWindowRect(&r);
    child->ScreenToClient(&r);
    EXPECT_EQ(r, CRect(0, 0, 300, 120));

    POSITION pos = docTemplate.GetFirstDocPosition();
    EXPECT_EQ(docTemplate.GetNextDoc(pos), first.get());
    EXPECT_EQ(docTemplate.GetNextDoc(pos), &second);
    EXPECT_EQ(pos, nullptr);
    // A dying document clears its view's pointer to it and leaves the template's list, so neither
    // is left pointing at freed memory.
    first.reset();
    EXPECT_EQ(view.GetDocument(), nullptr);
    pos = docTemplate.GetFirstDocPosition();
    EXPECT_EQ(docTemplate.GetNextDoc(pos), &second);
    EXPECT_EQ(pos, nullptr);
    frame->DestroyWindow();
}

// A frame whose creation it refuses itself: its window goes at once and the
// frame with it (it deletes itself), and the creation answers FALSE without
// touching the deleted frame. Its child made before the refusal goes too.
class RefusingFrame : public CFrameWnd {
public:
    // The counter belongs to the test, since it has to be read after the frame is gone.
    explicit RefusingFrame(int* deleted) : m_deleted(deleted) {}
    ~RefusingFrame() override { ++*m_deleted; }
    int OnCreate(LPCREATESTRUCT cs) override {
        // The base class creates its part first, so the child below is made in a working frame
        // before the refusal.
        if (CFrameWnd::OnCreate(cs) == -1) return -1;
        m_child.CreateEx(0, L"Static", L"", WS_CHILD, RECT{0, 0, 10, 10}, this, 1);
        // Answering -1 to WM_CREATE makes the creation fail and the window be destroyed.
        return -1;
    }
    DECLARE_MESSAGE_MAP()

private:
    int* m_deleted;
    CWnd m_child;
};
BEGIN_MESSAGE_MAP(RefusingFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST(Frames, AFrameThatRefusesItsCreationIsGoneWhenCreateAnswers) {
    int deleted = 0;
    // Comparing the number of windows before and after catches a child left behind as well as the
    // frame itself.
    const std::size_t windows = platform::AllWindows().size();
    // The pointer is not kept, since the frame is already deleted when Create returns.
    EXPECT_FALSE((new RefusingFrame(&deleted))->Create(nullptr, L"拒绝"));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(platform::AllWindows().size(), windows);
}

} // namespace
