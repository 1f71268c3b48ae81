// The module in the host: loaded and unloaded (everything it did to the
// host taken back), its LISP table, the two LISP functions and the title
// filter on the host's queued messages.
#include "tabstrip/shell/shell.h"

#include "tabfixture.h"

#include "base/codepage.h"
#include "ui/driver.h"
#include "win/windowprop.h"

#include <gtest/gtest.h>

#include <map>

namespace tabtest {
namespace {

constexpr const wchar_t* kNames[] = {L"kv_setcadtitle", L"kv_showdoctab"};

CString TextOf(HWND hwnd) {
    CString text;
    CWnd::FromHandle(hwnd)->GetWindowText(text);
    return text;
}

class ShellTest : public TabstripTest {
protected:
    void SetUp() override {
        TabstripTest::SetUp();
        m_frameTitle = TextOf(adsw_acadMainWnd());
    }
    void TearDown() override {
        TabstripTest::TearDown();
        CWnd::FromHandle(adsw_acadMainWnd())->SetWindowText(m_frameTitle);
    }
    static std::wstring Eval(const std::wstring& text) {
        std::wstring printed, error;
        EXPECT_TRUE(suitetest::EvalLisp(text, &printed, &error)) << error;
        return printed;
    }
    CString m_frameTitle;
};

TEST_F(ShellTest, LoadingAndUnloadingLeavesTheHostAsItWas) {
    const auto docs = Open(2);
    std::map<HWND, LONG_PTR> procedures;
    for (AcApDocument* doc : docs) {
        const HWND frame = FrameOf(doc)->GetSafeHwnd();
        procedures[frame] = ::GetWindowLongPtr(frame, GWL_WNDPROC);
    }
    CMDIFrameWnd* frame = acedGetAcadFrame();
    CWnd* client = CWnd::FromHandle(frame->m_hWndMDIClient);
    CRect area, clientRect;
    frame->GetClientRect(&area);

    Load();
    for (const wchar_t* name : kNames)
        EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << name;
    ASSERT_NE(Bar(), nullptr);
    const HWND bar = Bar()->GetSafeHwnd();
    client->GetWindowRect(&clientRect);
    frame->ScreenToClient(&clientRect);
    EXPECT_EQ(clientRect.bottom, area.bottom - 24);
    Eval(L"(kv_setcadtitle \"道路设计\")");

    EXPECT_EQ(acedArxUnload(L"tabstrip"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"tabstrip"));
    for (const wchar_t* name : kNames)
        EXPECT_FALSE(ed::IsLispFunctionDefined(name)) << name;
    EXPECT_EQ(TheCadMsgMag(), nullptr);
    EXPECT_FALSE(::IsWindow(bar));
    EXPECT_EQ(HookedFrameCount(), 0);
    for (const auto& [hwnd, procedure] : procedures) {
        EXPECT_EQ(::GetWindowLongPtr(hwnd, GWL_WNDPROC), procedure);
        EXPECT_EQ(::GetProp(hwnd, kOldProcProperty), nullptr);
    }
    client->GetWindowRect(&clientRect);
    frame->ScreenToClient(&clientRect);
    EXPECT_EQ(clientRect, area);
    // The filter is gone with the module: the host's titles pass again.
    static const wchar_t kPlain[] = L"Plan.dwg";
    frame->PostMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kPlain));
    ui::PumpMessages();
    EXPECT_EQ(TextOf(frame->GetSafeHwnd()), kPlain);
    EXPECT_TRUE(tabstrip::CustomTitle().IsEmpty());
}

TEST_F(ShellTest, TheTableHoldsItsRowsInCodeOrderAndNothingOutside) {
    const modulekit::LispTable& table = tabstrip::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(3), nullptr);
    for (int code = 1; code <= 2; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]);
        EXPECT_FALSE(table[code].registerForInvoke);
    }
}

TEST_F(ShellTest, ShowDocTabShowsForCapitalYOrNoStringAndKeepsTheTabs) {
    Open(2);
    Load();
    struct Case {
        const wchar_t* call;
        bool shown;
    };
    const Case cases[] = {
        {L"(kv_showdoctab \"y\")", false}, {L"(kv_showdoctab \"Y\")", true}, {L"(kv_showdoctab \"N\")", false},
        {L"(kv_showdoctab)", true},        {L"(kv_showdoctab \"\")", false}, {L"(kv_showdoctab 1)", true},
    };
    CMDIFrameWnd* frame = acedGetAcadFrame();
    CRect area;
    frame->GetClientRect(&area);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(Eval(c.call), L"nil");
        EXPECT_EQ(Bar()->IsWindowVisible() != FALSE, c.shown);
        CRect client;
        CWnd::FromHandle(frame->m_hWndMDIClient)->GetWindowRect(&client);
        frame->ScreenToClient(&client);
        EXPECT_EQ(client.bottom, c.shown ? area.bottom - 24 : area.bottom);
        EXPECT_EQ(Names(Strip()), (std::vector<std::wstring>{L"Drawing1", L"Drawing2"}));
    }
}

TEST_F(ShellTest, TheCustomTitleReplacesTheFramesAndFiltersOnlyItsMessages) {
    const auto docs = Open(2);
    Load();
    const HWND main = adsw_acadMainWnd();
    const CString before = TextOf(main);
    EXPECT_EQ(Eval(L"(kv_setcadtitle 5)"), L"nil");
    EXPECT_EQ(TextOf(main), before);
    EXPECT_TRUE(tabstrip::CustomTitle().IsEmpty());

    Eval(L"(kv_setcadtitle \"道路设计\")");
    EXPECT_EQ(TextOf(main), L"道路设计");
    const HWND drawing = FrameOf(docs[0])->GetSafeHwnd();
    static const wchar_t kPlain[] = L"Plan.dwg";
    static const wchar_t kTitled[] = L"道路设计 - [Plan.dwg]";
    struct Case {
        HWND to;
        const wchar_t* text;
        bool passes;
    };
    const Case cases[] = {
        {main, kPlain, false},
        {main, kTitled, true},
        {drawing, kPlain, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CWnd::FromHandle(c.to)->SetWindowText(L"before");
        ::PostMessage(c.to, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
        ui::PumpMessages();
        EXPECT_EQ(TextOf(c.to), c.passes ? c.text : L"before");
    }
    // A tab made current applies the title again.
    CWnd::FromHandle(main)->SetWindowText(L"Drawing1.dwg");
    Click(MiddleOf(0));
    EXPECT_EQ(TextOf(main), L"道路设计");

    // An empty title ends it: everything passes.
    Eval(L"(kv_setcadtitle \"\")");
    ::PostMessage(main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kPlain));
    ui::PumpMessages();
    EXPECT_EQ(TextOf(main), kPlain);
}

TEST_F(ShellTest, TheConsoleHostLoadsTheModuleIntoItsDrawing) {
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"NEW\n.\n(kv_showdoctab \"y\")\n(kv_showdoctab)\n(kv_setcadtitle \"道路设计\")\nQUIT\n", {L"tabstrip"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    const std::wstring printed = suitetest::CommandLineText();
    // The host opened its drawing first: the bar was built.
    EXPECT_EQ(printed.find(L"当前没有活动的视"), std::wstring::npos);
    EXPECT_EQ(TextOf(adsw_acadMainWnd()), L"道路设计");
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"tabstrip"));
}

} // namespace
} // namespace tabtest
