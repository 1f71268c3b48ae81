// The host's window model: one MDI child frame per open drawing, the host
// application's document template, the frame's docked bottom bars, File >
// Save, and the module hooks on posted messages.
#include "base/interaction.h"
#include "base/resources.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "hostui/hostwnd.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace hostmdi {

constexpr UINT IDD_TABBAR = 7301;
constexpr int IDC_TABSTRIP = 1301;

// The docking test makes kResources.Module() the resource source before it creates a bar from this
// template, so the bar's id and the control id here must match the ones it passes.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = IDD_TABBAR,
                 .caption = L"",
                 .style = 0x40000000,
                 .rect = {0, 0, 300, 14},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{IDC_TABSTRIP, L"Static", L"", 0x50000000, {0, 0, 300, 14}}}}},
});

// What a module's window procedure saw: the window, the message and its
// text (WM_SETTEXT) or lParam.
struct Seen {
    HWND hwnd;
    UINT message;
    LPARAM lParam;
    std::wstring text;
};
// Messages from all hooked windows, in order of arrival. Tests clear it between steps, so that a
// search finds only what the current step caused.
std::vector<Seen> gSeen;
// The procedure each window had before hook(). An entry lasts until the window's WM_NCDESTROY, so
// an empty map means that every hooked frame is gone.
std::map<HWND, WNDPROC> gPrevious;

LRESULT CALLBACK ModuleFrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Taken into a local because the entry may be erased below, before the message is passed on.
    // The window must have been through hook(), since operator[] would insert a null procedure for
    // an unknown one.
    WNDPROC previous = gPrevious[hwnd];
    // The text is copied now: lParam points to the sender's buffer, which need not outlive the
    // message.
    if (message == WM_SETTEXT || message == WM_MDIACTIVATE || message == WM_NCDESTROY)
        gSeen.push_back({hwnd, message, lParam,
                         message == WM_SETTEXT && lParam ? reinterpret_cast<const wchar_t*>(lParam) : L""});
    if (message == WM_NCDESTROY) {
        // A module puts the previous procedure back as its window goes.
        ::SetWindowLongPtr(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        gPrevious.erase(hwnd);
    }
    return ::CallWindowProc(previous, hwnd, message, wParam, lParam);
}

// Saves the old procedure before replacing it. Call it once per window: a second call would store
// ModuleFrameProc as its own predecessor, and the forwarding would never end.
void hook(HWND frame) {
    gPrevious[frame] = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(frame, GWL_WNDPROC));
    ::SetWindowLongPtr(frame, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&ModuleFrameProc));
}

bool saw(HWND hwnd, UINT message) {
    return std::any_of(gSeen.begin(), gSeen.end(), [&](const Seen& s) { return s.hwnd == hwnd && s.message == message; });
}

class CurrentWatch : public AcApDocManagerReactor {
public:
    void documentBecameCurrent(AcApDocument* doc) override { current.push_back(doc); }
    std::vector<AcApDocument*> current;
};

std::vector<CDocument*> templateDocuments() {
    std::vector<CDocument*> docs;
    CWinApp* app = acedGetAcadWinApp();
    // GetNextDocTemplate moves pos on to the following template, so a null pos after one call
    // shows that there is no second.
    POSITION pos = app->GetFirstDocTemplatePosition();
    CDocTemplate* docTemplate = app->GetNextDocTemplate(pos);
    EXPECT_EQ(pos, nullptr); // one template
    if (!docTemplate) return docs;
    // GetNextDoc advances d and leaves it null after the last document, which ends the loop. With
    // no documents d starts null and the result is empty.
    for (POSITION d = docTemplate->GetFirstDocPosition(); d;)
        docs.push_back(docTemplate->GetNextDoc(d));
    return docs;
}

CView* firstView(CDocument* doc) {
    POSITION pos = doc->GetFirstViewPosition();
    return doc->GetNextView(pos);
}

// Climbs from the document's first view to the frame around it. The result is null if there is no
// view or the frame is not an MDI child, so callers check before hooking it.
CMDIChildWnd* childFrame(AcApDocument* doc) {
    CView* view = firstView(doc->cDoc());
    return view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
}

CString title(HWND hwnd) {
    CString text;
    CWnd::FromHandle(hwnd)->GetWindowText(text);
    return text;
}

class HostMdiTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        // Cleared after closeAll, because closing a frame that is still hooked adds entries of its
        // own.
        gSeen.clear();
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        m_dir = std::filesystem::temp_directory_path() / ("hostui_mdi_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
        std::filesystem::remove_all(m_dir);
    }
    // Relies on each new document becoming current, so docs is in creation order and docs[2] is
    // current on return. It uses EXPECT because gtest's ASSERT macros need a function returning
    // void.
    static std::vector<AcApDocument*> openThree() {
        std::vector<AcApDocument*> docs;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
            docs.push_back(acDocManager->curDocument());
        }
        return docs;
    }
    std::filesystem::path m_dir;
};

TEST_F(HostMdiTest, EveryDrawingHasAChildFrameInTheTemplatesOrder) {
    const auto docs = openThree();
    const auto listed = templateDocuments();
    ASSERT_EQ(listed.size(), 3u);
    CMDIFrameWnd* host = acedGetAcadFrame();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i], docs[i]->cDoc());
        EXPECT_EQ(listed[i]->GetTitle(), docs[i]->docTitle());
        EXPECT_TRUE(listed[i]->GetPathName().IsEmpty());
        CView* view = firstView(listed[i]);
        ASSERT_NE(view, nullptr);
        // GetParent rather than GetParentFrame: the view has to sit directly in the child frame,
        // with no window between them.
        auto* frame = dynamic_cast<CMDIChildWnd*>(view->GetParent());
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetActiveView(), view);
        EXPECT_EQ(frame->GetParent()->GetSafeHwnd(), host->m_hWndMDIClient);
        EXPECT_EQ(title(frame->GetSafeHwnd()), listed[i]->GetTitle());
    }
    // The current drawing's view; the application's main window is the frame.
    EXPECT_EQ(acedGetAcadDwgView(), firstView(docs[2]->cDoc()));
    EXPECT_EQ(adsw_acadDocWnd(), acedGetAcadDwgView()->GetSafeHwnd());
    EXPECT_EQ(AfxGetThread()->GetMainWnd(), host);
}

TEST_F(HostMdiTest, FramesFollowRenamingActivationAndClosing) {
    const auto docs = openThree();
    CMDIChildWnd* frames[3] = {childFrame(docs[0]), childFrame(docs[1]), childFrame(docs[2])};
    for (auto* f : frames) {
        ASSERT_NE(f, nullptr);
        // Hooked only once the frames exist, so nothing from their creation is recorded.
        hook(f->GetSafeHwnd());
    }
    // Kept as handles because the second frame is still asked about after its document has closed.
    HWND second = frames[1]->GetSafeHwnd(), third = frames[2]->GetSafeHwnd();

    // Saving the second under a new name retitles its frame.
    ASSERT_EQ(acDocManager->setCurDocument(docs[1], AcAp::kNone, true), Acad::eOk);
    const std::wstring path = (m_dir / "second.dxf").wstring();
    // SAVEAS works on the current drawing, hence the switch to the second one first. The arguments
    // are type and value pairs, ended by RTNONE.
    ASSERT_EQ(acedCommand(RTSTR, L"_.SAVEAS", RTSTR, path.c_str(), RTNONE), RTNORM);
    // Looks for the message itself as well as the resulting title: a module that hooks the frame
    // must be able to see the renaming.
    auto setText = std::find_if(gSeen.begin(), gSeen.end(), [&](const Seen& s) { return s.hwnd == second && s.message == WM_SETTEXT; });
    ASSERT_NE(setText, gSeen.end());
    EXPECT_EQ(setText->text, L"second.dxf");
    EXPECT_EQ(title(second), L"second.dxf");
    EXPECT_EQ(docs[1]->cDoc()->GetTitle(), L"second.dxf");
    // Its path name is the drawing's file (in the host's Windows form).
    const std::wstring pathName = docs[1]->cDoc()->GetPathName().GetString();
    EXPECT_EQ(pathName, docs[1]->fileName());
    EXPECT_TRUE(pathName.ends_with(L"\\second.dxf")) << pathName;

    // WM_MDIACTIVATE to the MDI client makes the first drawing current.
    CurrentWatch watch;
    // Registered after the earlier switch to the second drawing, so the list holds exactly the one
    // change made by the activation below.
    acedEditor->addDocManagerReactor(&watch);
    ::SendMessage(acedGetAcadFrame()->m_hWndMDIClient, WM_MDIACTIVATE,
                  reinterpret_cast<WPARAM>(frames[0]->GetSafeHwnd()), 0);
    EXPECT_EQ(acDocManager->curDocument(), docs[0]);
    EXPECT_EQ(watch.current, std::vector<AcApDocument*>{docs[0]});
    EXPECT_EQ(acedGetAcadDwgView(), frames[0]->GetActiveView());
    // The reactor is a local object, so it must be taken off the list before it goes out of scope.
    acedEditor->removeDocManagerReactor(&watch);

    // Making the third current activates its frame.
    gSeen.clear();
    ASSERT_EQ(acDocManager->setCurDocument(docs[2], AcAp::kNone, true), Acad::eOk);
    auto activated = std::find_if(gSeen.begin(), gSeen.end(), [&](const Seen& s) { return s.hwnd == third && s.message == WM_MDIACTIVATE; });
    ASSERT_NE(activated, gSeen.end());
    // A child frame's WM_MDIACTIVATE carries the window being activated in lParam, and the one
    // losing activation receives the message too.
    EXPECT_EQ(activated->lParam, reinterpret_cast<LPARAM>(third));
    EXPECT_TRUE(saw(frames[0]->GetSafeHwnd(), WM_MDIACTIVATE)); // the one deactivated
    EXPECT_TRUE(::IsWindowVisible(third));
    EXPECT_FALSE(::IsWindowVisible(frames[0]->GetSafeHwnd()));

    // Closing the second destroys its frame.
    gSeen.clear();
    ASSERT_EQ(acDocManager->closeDocument(docs[1]), Acad::eOk);
    EXPECT_TRUE(saw(second, WM_NCDESTROY));
    EXPECT_FALSE(::IsWindow(second));
    EXPECT_EQ(templateDocuments(), (std::vector<CDocument*>{docs[0]->cDoc(), docs[2]->cDoc()}));

    acDocManager->closeAll();
    EXPECT_TRUE(templateDocuments().empty());
    EXPECT_EQ(acedGetAcadDwgView(), nullptr);
    EXPECT_EQ(adsw_acadDocWnd(), nullptr);
    // Three frames were hooked: closing the second document removed one entry, and closeAll the
    // other two.
    EXPECT_TRUE(gPrevious.empty());
}

// A dialog bar that remembers its client rectangle at WM_CREATE.
class TabBar : public CDialogBar {
public:
    CRect createdWith;
    int OnCreate(LPCREATESTRUCT cs) override {
        // The base class goes first, and its -1 is passed on so that a failed creation stays
        // failed. The rectangle is read only after success.
        if (CDialogBar::OnCreate(cs) == -1) return -1;
        GetClientRect(&createdWith);
        return 0;
    }

protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(TabBar, CDialogBar)
ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(HostMdiTest, ADialogBarDockedAtTheBottomTakesItsHeightFromTheClient) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    CMDIFrameWnd* frame = acedGetAcadFrame();
    CWnd* client = CWnd::FromHandle(frame->m_hWndMDIClient);
    CRect clientBefore;
    client->GetWindowRect(&clientBefore);
    // Converted to the frame's client coordinates because MoveWindow, which puts the rectangle
    // back at the end, takes coordinates relative to the parent.
    frame->ScreenToClient(&clientBefore);

    TabBar bar;
    {
        CAcModuleResourceOverride scope(kResources.Module());
        ASSERT_TRUE(bar.Create(frame, IDD_TABBAR, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_SIZE_DYNAMIC,
                               AFX_IDW_DIALOGBAR));
    }
    EXPECT_GT(bar.createdWith.Width(), 0);
    EXPECT_NE(bar.GetDlgItem(IDC_TABSTRIP), nullptr);
    // The height of 24 is what the layout checks below subtract. The width is only an upper bound:
    // the docked bar ends up as wide as the frame.
    bar.m_sizeDefault = CSize(32767, 24);
    bar.EnableDocking(CBRS_ALIGN_BOTTOM);
    // Bar and frame must both accept the bottom edge before DockControlBar is called.
    frame->EnableDocking(CBRS_ALIGN_BOTTOM);
    frame->DockControlBar(&bar);
    EXPECT_EQ(bar.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    frame->RecalcLayout();

    CRect area, barRect, clientRect, viewRect;
    frame->GetClientRect(&area);
    // Window rectangles come in screen coordinates; converting them lets them be compared with the
    // frame's client area.
    auto inFrame = [&](CWnd* w, CRect& r) {
        w->GetWindowRect(&r);
        frame->ScreenToClient(&r);
    };
    inFrame(&bar, barRect);
    inFrame(client, clientRect);
    // For a client area of 800 by 600, the bar covers (0, 576, 800, 600) and the MDI client (0, 0,
    // 800, 576).
    EXPECT_EQ(barRect, CRect(area.left, area.bottom - 24, area.right, area.bottom));
    EXPECT_EQ(clientRect, CRect(area.left, area.top, area.right, area.bottom - 24));
    inFrame(acedGetAcadDwgView(), viewRect);
    EXPECT_EQ(viewRect, clientRect); // the active drawing fills the client

    // The last FALSE means no delay, so the bar is already hidden when the layout runs and its 24
    // units return to the client.
    frame->ShowControlBar(&bar, FALSE, FALSE);
    frame->RecalcLayout();
    inFrame(client, clientRect);
    EXPECT_EQ(clientRect, area);

    // The bar is a local, so its window goes first. The frame outlives the test, so the client
    // gets its old rectangle back.
    bar.DestroyWindow();
    client->MoveWindow(&clientBefore);
}

TEST_F(HostMdiTest, FileSaveOnTheFrameRunsTheHostsSave) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* doc = acDocManager->curDocument();
    const std::wstring path = (m_dir / "named.dxf").wstring();
    // Queued beforehand because SendMessage returns only when the command has been handled, and
    // the unnamed drawing makes the save ask for a file name.
    platform::Interaction::Instance().Push(path);
    acedGetAcadFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::wstring(doc->fileName()).ends_with(L"\\named.dxf")) << doc->fileName();
    EXPECT_EQ(std::wstring(doc->cDoc()->GetPathName().GetString()), doc->fileName());
    EXPECT_NE(std::wstring(acedCommandLineText()).find(L"Save drawing as"), std::wstring::npos);

    // Named now: the next save writes the same file without asking.
    std::filesystem::remove(path);
    // With the old file deleted and the old prompt cleared, the checks below can only be met by
    // this second save. No answer is queued for it.
    acedClearCommandLineText();
    acedGetAcadFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(std::wstring(acedCommandLineText()).find(L"Save drawing as"), std::wstring::npos);
}

// A title filter as a module installs it: a WM_SETTEXT without the custom
// title is discarded.
bool TitleOnly(MSG* msg) {
    // True means discard: "Drawing1.dwg" gives true, while the titled text, other messages and a
    // null lParam give false.
    return msg->message == WM_SETTEXT && msg->lParam &&
           std::wstring(reinterpret_cast<const wchar_t*>(msg->lParam)).find(L"道路设计") == std::wstring::npos;
}
std::vector<UINT> gWatched;
void Watch(const MSG* msg) {
    gWatched.push_back(msg->message);
}

TEST_F(HostMdiTest, PostedMessagesPassTheFiltersBeforeDispatch) {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    const CString before = title(frame->GetSafeHwnd());
    ASSERT_TRUE(acedRegisterFilterWinMsg(TitleOnly));
    ASSERT_TRUE(acedRegisterWatchWinMsg(Watch));
    gWatched.clear();
    // Static, because a posted message carries just the pointer, which is read later when
    // PumpMessages dispatches it.
    static const wchar_t kDrawing[] = L"Drawing1.dwg";
    static const wchar_t kTitled[] = L"道路设计 - [Drawing1.dwg]";
    frame->PostMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kDrawing));
    ui::PumpMessages();
    EXPECT_EQ(title(frame->GetSafeHwnd()), before);
    frame->PostMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(kTitled));
    ui::PumpMessages();
    EXPECT_EQ(title(frame->GetSafeHwnd()), kTitled);
    // Two entries, although the first title never reached the window: the watcher also sees a
    // message that the filter discards.
    EXPECT_EQ(gWatched, (std::vector<UINT>{WM_SETTEXT, WM_SETTEXT}));
    // Filter and watcher are removed before the title is restored, so neither stays registered for
    // later tests on the same frame.
    EXPECT_TRUE(acedRemoveFilterWinMsg(TitleOnly));
    EXPECT_TRUE(acedRemoveWatchWinMsg(Watch));
    frame->SetWindowText(before);
}

} // namespace hostmdi
