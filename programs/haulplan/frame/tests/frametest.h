// What the frame's tests share: a sandbox with its own registry, the
// program's menus, keys and command strings where the program has not
// registered its own, a small document and view that record their commands,
// the main frame made as the program makes it, and the message boxes shown.
#pragma once

#include "haulplan/frame/eastatusbar.h"
#include "haulplan/frame/mainframe.h"

#include "haultest.h"

#include "base/interaction.h"
#include "base/resources.h"
#include "testkit/sandbox.h"
#include "ui/accel.h"
#include "ui/docview.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frametest {

using haulplan::CMainFrame;

inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT IDR_DOCUMENT = 129;
inline constexpr UINT IDR_TEST_TEMPLATE = 7129;
inline constexpr UINT ID_EDIT_UNDO = 57643;

// The program's own resources as its shell defines them; each is added
// only where the program has none of that id.
inline void AddShellResourcesWhereMissing() {
    platform::ResourceTable table;
    auto addString = [&](UINT id, const wchar_t* text) {
        if (!platform::FindStringResource(nullptr, id)) table.strings.push_back({id, text});
    };
    addString(IDR_MAINFRAME, L"Tarvel土石方调配1.0版");
    addString(IDR_TEST_TEMPLATE, L"\n调配\n调配\n\n\nhaulplan.Document\nhaulplan.Document");
    const std::pair<UINT, const wchar_t*> prompts[] = {
        {32810, L"绘制"},          {32778, L"逐桩数据录入"},   {32772, L"转换系数录入"},
        {32773, L"土石成分录入"},  {32774, L"构造物数据录入"}, {32776, L"土方结果文件(*.ewk)"},
        {32777, L"纵断综合文件(*.zddata)"}, {32785, L"定义弃土坑"}, {32786, L"定义借土坑"},
        {32787, L"改弃土坑容量"},  {32788, L"改借土坑容量"},   {32790, L"运距优先"},
        {32791, L"填料优先"},      {32814, L"本桩调配"},       {152, L"土石方数量计算表"},
        {158, L"取土弃土场表"},    {32803, L"土石成分颜色"},   {32804, L"土石分显"},
        {32808, L"总量显示"},      {57664, L"关于我们"},       {32800, L"用户手册"}};
    for (const auto& [id, text] : prompts) addString(id, text);
    using Item = platform::MenuItemTemplate;
    const std::vector<Item> file = {{L"新建(&N)\tCtrl+N", 57600},
                                    {L"打开(&O)...\tCtrl+O", 57601},
                                    {L"", 0, MF_SEPARATOR},
                                    {L"打印设置(&R)...", 57606},
                                    {L"", 0, MF_SEPARATOR},
                                    {L"退出(&X)", 57665}};
    if (!platform::FindMenuResource(nullptr, IDR_MAINFRAME))
        table.menus.push_back({IDR_MAINFRAME,
                               {{L"文件(&F)", 0, MF_POPUP, file},
                                {L"帮助(&H)", 0, MF_POPUP, {{L"关于 土石方调配", 57664}, {L"用户手册", 32800}}}}});
    if (!platform::FindMenuResource(nullptr, IDR_DOCUMENT))
        table.menus.push_back({IDR_DOCUMENT,
                               {{L"文件(&F)", 0, MF_POPUP, {{L"新建(&N)\tCtrl+N", 57600}, {L"保存(&S)\tCtrl+S", 57603}}},
                                {L"编辑(&E)", 0, MF_POPUP, {{L"撤消(&U)\tCtrl+Z", ID_EDIT_UNDO}}},
                                {L"出表", 0, MF_POPUP, {{L"土石方运量统计表", 156}}}}});
    if (!platform::FindMenuResource(nullptr, IDR_TEST_TEMPLATE))
        table.menus.push_back({IDR_TEST_TEMPLATE, {{L"文件(&F)", 0, MF_POPUP, file}}});
    if (!platform::FindBinaryResource(nullptr, RT_ACCELERATOR, IDR_MAINFRAME))
        table.binaries.push_back(ui::AcceleratorResource(
            IDR_MAINFRAME, {{FVIRTKEY | FCONTROL, 'N', 57600},
                            {FVIRTKEY | FCONTROL, 'O', 57601},
                            {FVIRTKEY | FCONTROL, 'S', 57603},
                            {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                            {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO}}));
    platform::RegisterResources(platform::ThisModule(), std::move(table));
}

// A document that records its saves and opens.
class FrameTestDoc : public CDocument {
    DECLARE_DYNCREATE(FrameTestDoc)
public:
    BOOL OnOpenDocument(LPCTSTR path) override {
        opened = path;
        return TRUE;
    }
    BOOL OnSaveDocument(LPCTSTR path) override {
        saved.push_back(path);
        SetModifiedFlag(FALSE);
        return TRUE;
    }
    std::wstring opened;
    std::vector<std::wstring> saved;
};

// A view that takes the undo command, as the allocation view does.
class FrameTestView : public CView {
    DECLARE_DYNCREATE(FrameTestView)
public:
    int undone = 0;
    void OnUndo() { ++undone; }
    DECLARE_MESSAGE_MAP()
};

// The program around the frame: the registry key, the template, the frame.
class FrameTestApp : public CWinApp {
public:
    FrameTestApp() : CWinApp(L"haulplan") {}
    BOOL InitInstance() override {
        SetRegistryKey(L"Local AppWizard-Generated Applications");
        m_template = new CMultiDocTemplate(IDR_TEST_TEMPLATE, RUNTIME_CLASS(FrameTestDoc), RUNTIME_CLASS(CChildFrame),
                                           RUNTIME_CLASS(FrameTestView));
        AddDocTemplate(m_template);
        return TRUE;
    }
    // A new main frame loaded from the program's resources; null when it fails.
    CMainFrame* NewFrame(bool show = true) {
        auto* frame = new CMainFrame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return nullptr;
        m_pMainWnd = frame;
        if (show) frame->ShowWindow(SW_SHOW);
        return frame;
    }
    CMultiDocTemplate* m_template = nullptr;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddShellResourcesWhereMissing();
        platform::ResetRegistry();
        platform::Interaction::Instance().Reset();
        ASSERT_TRUE(app.InitInstance());
    }
    void TearDown() override {
        app.CloseAllDocuments(TRUE);
        if (CWnd* main = app.m_pMainWnd; main && main->GetSafeHwnd()) main->DestroyWindow();
        app.m_pMainWnd = nullptr;
        platform::ResetRegistry();
    }

    // The message boxes shown since the last call, as "caption: text".
    std::vector<std::wstring> Boxes() { return haultest::BoxesSince(m_seen); }
    // The lines recorded since the last call.
    std::vector<std::wstring> Recorded() {
        const auto lines = platform::Interaction::Instance().Transcript();
        std::vector<std::wstring> out(lines.begin() + static_cast<std::ptrdiff_t>(m_seen), lines.end());
        m_seen = lines.size();
        return out;
    }
    static void Push(std::initializer_list<const wchar_t*> steps) {
        for (const wchar_t* s : steps) platform::Interaction::Instance().Push(s);
    }

    suitetest::Sandbox sandbox;
    FrameTestApp app;

private:
    std::size_t m_seen = 0;
};

} // namespace frametest
