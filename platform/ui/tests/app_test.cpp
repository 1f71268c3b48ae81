#include "ui/app.h"
#include "ui/gdi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class TestView : public CView {
public:
    int updates = 0;
    void OnDraw(CDC* dc) override { dc->TextOut(0, 0, CString(L"视图")); }
    void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
};

class TestApp : public CWinApp {
public:
    explicit TestApp(const std::wstring& ini) : CWinApp(L"测试程序"), m_ini(ini) {
        m_pszProfileName = m_ini.c_str();
    }
    BOOL InitInstance() override {
        auto* frame = new CFrameWnd;
        if (!frame->Create(nullptr, L"主窗口")) return FALSE;
        m_pMainWnd = frame;
        view.CreateEx(0, L"View", L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 50}, frame, 1);
        document.AddView(&view);
        frame->SetActiveView(&view);
        frame->PostMessage(WM_PAINT);
        frame->PostMessage(WM_CLOSE);
        view.PostMessage(WM_PAINT);
        return TRUE;
    }
    int ExitInstance() override { return 7; }
    std::wstring m_ini;
    CDocument document;
    TestView view;
};

TEST(Application, RunsInitInstanceTheLoopAndExitInstance) {
    auto dir = std::filesystem::temp_directory_path() / ("ui_app_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::wstring ini = (dir / "app.ini").wstring();
    {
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
        app.document.UpdateAllViews(nullptr);
        EXPECT_EQ(app.view.updates, 1);
        POSITION pos = app.document.GetFirstViewPosition();
        EXPECT_EQ(app.document.GetNextView(pos), &app.view);
        EXPECT_EQ(pos, nullptr);
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    std::filesystem::remove_all(dir);
}

} // namespace
