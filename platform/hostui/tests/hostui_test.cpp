// Tests of the host's dialog classes, windows, pickers, palettes and profiles.
#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "hostui/hostwnd.h"
#include "hostui/palette.h"
#include "hostui/profile.h"
#include "rx/rxregsvc.h"
#include "testing/scriptguard.h"
#include "win/registry.h"
#include "win/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The scripts below name the controls by these numbers, as in `click 1001`, so the two have to be
// changed together.
constexpr UINT IDD_PICK = 7101;
constexpr int IDC_PICK = 1001;
constexpr int IDC_NAME = 1002;
constexpr int IDC_CANCELPICK = 1003;

// Registers the dialog template for this test program. Dialogs find it through
// kResources.Module(), which each of them passes to its base class. The style leaves out
// WS_VISIBLE, so a modeless dialog stays hidden until ShowWindow.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = IDD_PICK,
                 .caption = L"拾取点",
                 .style = 0x80C800C4,
                 .rect = {0, 0, 200, 100},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{IDC_PICK, L"Button", L"拾取<", 0x50010000, {10, 10, 50, 14}},
                              {IDC_CANCELPICK, L"Button", L"取消拾取", 0x50010000, {70, 10, 50, 14}},
                              {IDC_NAME, L"Edit", L"", 0x50810080, {10, 30, 100, 14}},
                              {IDOK, L"Button", L"确定", 0x50010001, {140, 80, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", 0x50010000, {140, 60, 50, 14}}}}},
});

// True when any line recorded so far contains the text. It searches for a part of a line, so a
// short text can also match a longer line.
bool transcriptHas(const std::wstring& part) {
    auto t = platform::Interaction::Instance().Transcript();
    return std::any_of(t.begin(), t.end(),
                       [&](const std::wstring& l) { return l.find(part) != std::wstring::npos; });
}

// Gives each test a registry directory of its own, an empty script and transcript, and exactly one
// open document. Profiles, dialog data and documents are shared by the process, so both ends of a
// test reset them.
class HostUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hostui_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        // Comes after the variable is set and before anything reads a profile, so that the current
        // profile is taken from the new directory.
        platform::ResetRegistry();
        platform::Interaction::Instance().Reset();
        acDocManager->closeAll();
        acDocManager->appContextNewDocument(nullptr);
    }
    void TearDown() override {
        acDocManager->closeAll();
        platform::Interaction::Instance().Reset();
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        std::filesystem::remove_all(m_dir);
    }
    std::string m_dir;
};

// A dialog whose button steps aside for a point prompt.
class PickDialog : public CAcUiDialog {
public:
    // The host frame is the parent, so the modal run disables it. That gives the frame check in
    // OnPick something to show.
    PickDialog() : CAcUiDialog(IDD_PICK, acedGetAcadFrame(), kResources.Module()) {}
    CString m_name;
    ads_point m_point = {0, 0, 0};
    int m_status = 0;
    // This and the next flag start with the opposite of what the test expects, so a handler that
    // never ran would fail it. In the same way m_status stays 0 until a prompt has answered.
    bool m_visibleDuringPrompt = true;
    bool m_frameEnabledDuringPrompt = false;

protected:
    void DoDataExchange(CDataExchange* dx) override {
        CAcUiDialog::DoDataExchange(dx);
        // Carries the edit's text into m_name when the dialog closes with OK.
        DDX_Text(dx, IDC_NAME, m_name);
    }
    // Steps aside, asks for a point and comes back. Each BeginEditorCommand must be matched by one
    // Complete or Cancel; without it the dialog would stay in the editor command.
    void OnPick() {
        BeginEditorCommand();
        // Both states are read between Begin and the prompt: by then the dialog must be hidden and
        // the frame enabled, or the user could not click in the drawing.
        m_visibleDuringPrompt = IsWindowVisible() != FALSE;
        m_frameEnabledDuringPrompt = acedGetAcadFrame()->IsWindowEnabled() != FALSE;
        m_status = acedGetPoint(nullptr, L"\n拾取点:", m_point);
        if (m_status == RTNORM)
            CompleteEditorCommand();
        else
            CancelEditorCommand();
    }
    // Begins and cancels without a prompt in between, so m_status keeps its 0.
    void OnCancelPick() {
        BeginEditorCommand();
        CancelEditorCommand();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(PickDialog, CAcUiDialog)
ON_BN_CLICKED(IDC_PICK, &PickDialog::OnPick)
ON_BN_CLICKED(IDC_CANCELPICK, &PickDialog::OnCancelPick)
END_MESSAGE_MAP()

TEST_F(HostUiTest, EditorCommandHandsControlToThePromptAndBack) {
    PickDialog dlg;
    {
        // Dialog and prompt take their steps from the same script in turn: the click opens the
        // prompt, the prompt takes `10,20`, and the last two steps go to the dialog again.
        ui::ScriptGuard guard({L"click 1001", L"10,20", L"set 1002 桩号", L"ok"});
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_EQ(dlg.m_status, RTNORM);
    EXPECT_DOUBLE_EQ(dlg.m_point[0], 10);
    EXPECT_DOUBLE_EQ(dlg.m_point[1], 20);
    EXPECT_FALSE(dlg.m_visibleDuringPrompt);
    EXPECT_TRUE(dlg.m_frameEnabledDuringPrompt);
    EXPECT_EQ(dlg.m_name, L"桩号");
    EXPECT_FALSE(dlg.InEditorCommand());
    // The frame is enabled again after the modal run.
    EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
}

// A cancelled editor command returns to the dialog, which stays open for
// the next steps: after Esc at the prompt, and after a cancel at once.
TEST_F(HostUiTest, CancelEditorCommandReturnsToTheOpenDialog) {
    // The first row is cancelled by the user at the prompt, the second by the dialog itself. Both
    // scripts then still fill in the name and press OK, which only an open dialog can take.
    const struct {
        const char* what;
        std::vector<std::wstring> script;
        int status; // the prompt's
    } rows[] = {
        {"Esc at the prompt", {L"click 1001", L"<esc>", L"set 1002 桩号", L"ok"}, RTCAN},
        {"cancelled at once", {L"click 1003", L"set 1002 桩号", L"ok"}, 0},
    };
    for (const auto& row : rows) {
        // A new dialog for each row, so that status and name cannot come from the row before.
        PickDialog dlg;
        ui::ScriptGuard guard;
        for (const std::wstring& step : row.script)
            platform::Interaction::Instance().Push(step);
        EXPECT_EQ(dlg.DoModal(), IDOK) << row.what;
        EXPECT_EQ(dlg.m_status, row.status) << row.what;
        EXPECT_EQ(dlg.m_name, L"桩号") << row.what;
        EXPECT_FALSE(dlg.InEditorCommand()) << row.what;
        EXPECT_TRUE(transcriptHas(L"[editor command] begin 拾取点")) << row.what;
        EXPECT_TRUE(transcriptHas(L"[editor command] cancel 拾取点")) << row.what;
    }
}

TEST_F(HostUiTest, PlacementIsKeptUnderTheDialogName) {
    {
        struct Mover : PickDialog {
            // Moves the window once the base class has finished its own setup. The new place is
            // then what the dialog leaves behind when OK closes it.
            BOOL OnInitDialog() override {
                BOOL r = PickDialog::OnInitDialog();
                MoveWindow(120, 80, 300, 200);
                return r;
            }
        } moved;
        moved.SetDialogName(L"roadcore:PickDialog");
        ui::ScriptGuard guard({L"ok"});
        EXPECT_EQ(moved.DoModal(), IDOK);
    }
    // Reads the rectangle after the base class's OnInitDialog, by which time a kept placement has
    // been applied.
    struct Reader : PickDialog {
        RECT seen{};
        BOOL OnInitDialog() override {
            BOOL r = PickDialog::OnInitDialog();
            GetWindowRect(&seen);
            return r;
        }
    } again;
    again.SetDialogName(L"roadcore:PickDialog");
    ui::ScriptGuard guard({L"cancel"});
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(again.seen.left, 120);
    EXPECT_EQ(again.seen.top, 80);
    // The kept values are a position and a size, while the rectangle holds edges: a left of 120
    // and a width of 300 give a right of 420.
    EXPECT_EQ(again.seen.right - again.seen.left, 300);
    EXPECT_EQ(again.seen.bottom - again.seen.top, 200);

    // Another name (and no name) starts where the template says.
    Reader other;
    other.SetDialogName(L"roadcore:Other");
    ui::ScriptGuard guard2({L"cancel"});
    other.DoModal();
    EXPECT_NE(other.seen.left, 120);
}

TEST_F(HostUiTest, DialogDataIsKeptBetweenUsesWithoutAWindow) {
    CAcUiDialog a;
    CString text;
    DWORD number = 0;
    EXPECT_FALSE(a.SetDialogData(L"m_nType", 1)) << "no name, nothing kept";
    // The name is the key under which the data is kept, so it has to be set before the first call
    // that stores something.
    a.SetDialogName(L"roadcore:CSysData");
    EXPECT_FALSE(a.GetDialogData(L"ZhiBeiZhenPath", text));
    EXPECT_TRUE(a.SetDialogData(L"ZhiBeiZhenPath", L"D:\\路线\\north.dwg"));
    EXPECT_TRUE(a.SetDialogData(L"m_nType", 3));

    // Another object of another class but with the same name: data belongs to the name, not to the
    // dialog that wrote it.
    CAdUiDialog b;
    b.SetDialogName(L"roadcore:CSysData");
    EXPECT_TRUE(b.GetDialogData(L"ZhiBeiZhenPath", text));
    EXPECT_EQ(text, L"D:\\路线\\north.dwg");
    EXPECT_TRUE(b.GetDialogData(L"m_nType", number));
    EXPECT_EQ(number, 3u);
    // A value stored as a number can be read as text as well; 3 comes back as the text 3.
    EXPECT_TRUE(b.GetDialogData(L"m_nType", text));
    EXPECT_EQ(text, L"3");

    // Data belongs to the current profile.
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Road"), Acad::eOk);
    // Road has just been created and has no data yet. The value written under Default is not lost,
    // only out of reach until that profile is current again.
    EXPECT_FALSE(b.GetDialogData(L"m_nType", number));
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Default"), Acad::eOk);
    EXPECT_TRUE(b.GetDialogData(L"m_nType", number));
}

class FocusDialog : public CAcUiDialog {
public:
    FocusDialog() : CAcUiDialog(IDD_PICK, nullptr, kResources.Module()) {}
    // Replaces the base class's answer, so the dialog keeps the focus whatever state its window is
    // in.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
};

TEST_F(HostUiTest, KeepFocusMessage) {
    CAcUiDialog plain(IDD_PICK, nullptr, kResources.Module());
    ASSERT_TRUE(plain.Create(IDD_PICK));
    plain.ShowWindow(SW_SHOW);
    // By default a dialog keeps the focus while it is shown. The checks below take that away,
    // first by an editor command and then by leaving the window hidden.
    EXPECT_TRUE(hostui::KeepsFocus(plain.m_hWnd));
    plain.BeginEditorCommand();
    EXPECT_FALSE(hostui::KeepsFocus(plain.m_hWnd)) << "aside for the editor";
    // With FALSE the command ends but the dialog is not shown again, so it still does not keep the
    // focus.
    plain.CompleteEditorCommand(FALSE);
    EXPECT_FALSE(plain.IsWindowVisible()) << "not restored";
    EXPECT_FALSE(hostui::KeepsFocus(plain.m_hWnd));
    plain.DestroyWindow();
    EXPECT_FALSE(hostui::KeepsFocus(nullptr));

    FocusDialog always;
    ASSERT_TRUE(always.Create(IDD_PICK));
    // This window was never shown, so a dialog with the default answer would say no here.
    EXPECT_TRUE(hostui::KeepsFocus(always.m_hWnd));
    always.DestroyWindow();
}

// A dialog that answers the keep-focus message through its message map.
class MappedFocusDialog : public CAcUiDialog {
public:
    MappedFocusDialog() : CAcUiDialog(IDD_PICK, nullptr, kResources.Module()) {}
    int asked = 0;

protected:
    // Answers no although the window is shown, so the result can only come from this handler. The
    // counter shows that the message arrived once.
    LRESULT OnKeepFocus(WPARAM, LPARAM) {
        ++asked;
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(MappedFocusDialog, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &MappedFocusDialog::OnKeepFocus)
END_MESSAGE_MAP()

TEST_F(HostUiTest, KeepFocusThroughTheMessageMap) {
    MappedFocusDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_PICK));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_FALSE(hostui::KeepsFocus(dlg.m_hWnd));
    EXPECT_EQ(dlg.asked, 1);
    dlg.DestroyWindow();
}

// Tabbed dialogs: children made with the main dialog, one shown at a time.
class TabChild : public CAcUiTabChildDialog {
public:
    // Counts what the tab control tells the page. `refuse` makes OnTabChanging answer FALSE, which
    // holds back both a change of page and the main dialog's OK.
    int activations = 0;
    int oks = 0;
    bool refuse = false;
    // Counts activations only; being deactivated leaves the number as it is.
    void OnTabActivation(BOOL activate) override { activations += activate ? 1 : 0; }
    BOOL OnTabChanging() override { return refuse ? FALSE : TRUE; }
    void OnMainDialogOK() override { ++oks; }
};

class TabMain : public CAcUiTabMainDialog {
public:
    TabMain() : CAcUiTabMainDialog(IDD_PICK, nullptr, kResources.Module()) {}
    TabChild first, second;
    bool visibleAtInit[2] = {};
    // The tabs are added before the base class runs, because its OnInitDialog makes the pages and
    // shows the first one. Afterwards both pages have windows whose style can be read.
    BOOL OnInitDialog() override {
        AddTab(0, L"基本", IDD_PICK, &first);
        AddTab(1, L"高级", IDD_PICK, &second);
        BOOL r = CAcUiTabMainDialog::OnInitDialog();
        // Looks at the page's own style bit. IsWindowVisible would also need the main dialog to be
        // visible, which is not certain during OnInitDialog.
        visibleAtInit[0] = (first.GetStyle() & WS_VISIBLE) != 0;
        visibleAtInit[1] = (second.GetStyle() & WS_VISIBLE) != 0;
        return r;
    }
};

TEST_F(HostUiTest, TabDialogs) {
    // The script presses OK twice: the first is refused by the active child.
    struct Refuser : TabMain {
        // The base class handles the first OK while the page still refuses, so the dialog stays
        // open. Only then is the refusal lifted, and the script's second OK closes it.
        void OnOK() override {
            CAcUiTabMainDialog::OnOK();
            first.refuse = false;
        }
    } main;
    main.first.refuse = true;
    ui::ScriptGuard guard({L"ok", L"ok"});
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_TRUE(main.visibleAtInit[0]);
    EXPECT_FALSE(main.visibleAtInit[1]);
    // One activation, from the opening of the dialog; the refused OK does not activate the page
    // again.
    EXPECT_EQ(main.first.activations, 1);
    // Only the OK that went through is passed on, and it reaches both pages, not just the active
    // one.
    EXPECT_EQ(main.first.oks, 1);
    EXPECT_EQ(main.second.oks, 1);
    EXPECT_EQ(main.first.GetMainDialog(), &main);
    EXPECT_EQ(main.GetActiveTab(), 0);
}

TEST_F(HostUiTest, TabModelSwitchesPages) {
    // Works without a window and without page templates (the id is 0), so this covers only the
    // order of the pages and the choice between them.
    CAdUiTab tab;
    TabChild a, b;
    EXPECT_EQ(tab.GetCurSel(), -1);
    tab.AddTab(0, L"甲", 0, &a);
    tab.AddTab(1, L"乙", 0, &b);
    EXPECT_EQ(tab.GetTabCount(), 2);
    EXPECT_EQ(tab.GetTabName(1), L"乙");
    // The first page added becomes the current one; adding the second does not change that.
    EXPECT_EQ(tab.GetCurSel(), 0);
    a.refuse = true;
    // The active page is asked first, and its refusal leaves the selection where it was.
    EXPECT_FALSE(tab.SetActiveTab(1));
    a.refuse = false;
    EXPECT_TRUE(tab.SetActiveTab(1));
    EXPECT_EQ(b.activations, 1);
    EXPECT_EQ(tab.GetDialogPtr(tab.GetCurSel()), &b);
    // There are two pages, so 1 is the last valid index.
    EXPECT_FALSE(tab.SetActiveTab(2));
}

TEST_F(HostUiTest, LayoutCallsAreRecorded) {
    CAcUiDialog dlg;
    dlg.StretchControlXY(1001, 100, 50);
    dlg.MoveControlY(IDOK, 100);
    // Recorded as `1002 3 100`: the control, the value of ELASTICX and the percentage.
    DLGCTLINFO info[] = {{1002, ELASTICX, 100}};
    EXPECT_TRUE(dlg.SetControlProperty(info, 1));
    // The calls are kept as text in the order they were made, each with its control id first; IDOK
    // shows up as 1.
    EXPECT_EQ(dlg.LayoutCalls(),
              (std::vector<std::wstring>{L"StretchControlXY 1001 100 50", L"MoveControlY 1 100",
                                         L"SetControlProperty 1002 3 100"}));
}

TEST_F(HostUiTest, ResourceOverridePushesAndPops) {
    HINSTANCE before = AfxGetResourceHandle();
    HINSTANCE mine = kResources.Module();
    {
        CAcModuleResourceOverride outer(mine);
        EXPECT_EQ(AfxGetResourceHandle(), mine);
        {
            // Sets the very handle that was current at the start. When this block ends the handle
            // must go back to `mine`, which shows that each override restores its direct
            // predecessor and not the first handle.
            CAcModuleResourceOverride inner(before);
            EXPECT_EQ(AfxGetResourceHandle(), before);
        }
        EXPECT_EQ(AfxGetResourceHandle(), mine);
        CString s;
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);
    {
        // Without an argument the override uses the module this code is part of.
        CAcModuleResourceOverride self;
        EXPECT_EQ(AfxGetResourceHandle(), platform::ThisModule());
    }
    EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(HostUiTest, HostWindowsAreStable) {
    CMDIFrameWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    // Asking twice must give the same object, since callers may keep the pointer.
    EXPECT_EQ(frame, acedGetAcadFrame());
    EXPECT_EQ(adsw_acadMainWnd(), frame->GetSafeHwnd());
    EXPECT_TRUE(::IsWindow(adsw_acadMainWnd()));
    // The handle has to fit into 32 bits even where pointers have 64, so that it survives being
    // stored in a 32-bit value.
    EXPECT_LE(reinterpret_cast<std::uintptr_t>(adsw_acadMainWnd()), 0xFFFFFFFFu);
    ASSERT_NE(acedGetAcadDwgView(), nullptr);
    EXPECT_EQ(acedGetAcadDwgView()->GetTopLevelParent(), frame);
    CWnd* cmd = acedGetAcadDockCmdLine();
    ASSERT_NE(cmd, nullptr);
    ui::ScriptGuard guard;
    // Character 27 is Esc.
    cmd->SendMessage(WM_CHAR, 27, 0);
    EXPECT_TRUE(transcriptHas(L"[command line] esc"));
    EXPECT_NE(acedGetAcadWinApp(), nullptr);
}

TEST_F(HostUiTest, KeysTypedIntoTheDrawingViewReachTheCommandLine) {
    ui::ScriptGuard guard;
    HWND view = adsw_acadDocWnd();
    // SendMessage returns only after the window has handled the character, so no message loop is
    // needed between the keys.
    for (wchar_t c : std::wstring(L"ZOOMx"))
        ::SendMessage(view, WM_CHAR, c, 0);
    ::SendMessage(view, WM_CHAR, 8, 0); // backspace takes the x away
    ::SendMessage(view, WM_CHAR, 13, 0);
    // The keys are ZOOMx, backspace and Enter, so ZOOM is what remains. The check after this one
    // shows that the text was not recorded before the backspace had been applied.
    EXPECT_TRUE(transcriptHas(L"[command line] typed ZOOM"));
    EXPECT_FALSE(transcriptHas(L"typed ZOOMx"));
    EXPECT_TRUE(transcriptHas(L"[command line] enter"));
}

// ---------------------------------------------------------------------------
// Pickers.

struct ColorCase {
    // Null stands for an empty script: the dialog then finds no step at all, and the guard is told
    // to expect that.
    const wchar_t* step;
    bool allowMeta;
    bool chosen;
    int index;
    bool expectDry = false;
};

TEST_F(HostUiTest, ColorPickerAnswers) {
    // By layer is 256 and by block is 0, and pure red as 255,0,0 comes back as index 1. The
    // refused rows cover a by-layer answer that is not allowed, an index out of range, a step for
    // another dialog and a colour with only two parts.
    const ColorCase cases[] = {
        {L"color 1", true, true, 1},         {L"color 256", true, true, 256},
        {L"color bylayer", true, true, 256}, {L"color byblock", true, true, 0},
        {L"color 255,0,0", true, true, 1},   {L"cancel", true, false, 7},
        {L"color 256", false, false, 7},     {L"color 300", true, false, 7},
        {L"linetype X", true, false, 7},     {L"color 1,2", true, false, 7},
        {nullptr, true, false, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step ? ui::ScriptGuard::Narrow(c.step) : "dry");
        ui::ScriptGuard guard({}, c.expectDry);
        if (c.step) platform::Interaction::Instance().Push(c.step);
        // Also the index in every refused row, so a picker that wrote to `color` without a choice
        // would be caught.
        int color = 7;
        EXPECT_EQ(acedSetColorDialog(color, c.allowMeta, 7), c.chosen);
        EXPECT_EQ(color, c.index);
    }
}

TEST_F(HostUiTest, TrueColorPickerKeepsRgb) {
    // Three steps for three dialogs, opened one after the other on the same `color`.
    ui::ScriptGuard guard({L"color 12,34,56", L"color 3", L"cancel"});
    AcCmColor color, layer;
    ASSERT_TRUE(acedSetColorDialogTrueColor(color, true, layer));
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.red(), 12);
    EXPECT_EQ(color.green(), 34);
    EXPECT_EQ(color.blue(), 56);
    ASSERT_TRUE(acedSetColorDialogTrueColor(color, true, layer));
    // Choosing an index replaces the RGB colour from the first dialog and does not just add to it.
    EXPECT_TRUE(color.isByACI());
    EXPECT_EQ(color.colorIndex(), 3);
    EXPECT_FALSE(acedSetColorDialogTrueColor(color, true, layer));
    EXPECT_EQ(color.colorIndex(), 3) << "unchanged when cancelled";
}

TEST_F(HostUiTest, LinetypePickerAnswers) {
    struct Case {
        const wchar_t* step;
        bool meta;
        bool chosen;
        const wchar_t* name;
        bool hasId;
    };
    // BYLAYER is offered only with the meta names allowed, and then it has an object id like an
    // ordinary linetype.
    const Case cases[] = {
        {L"linetype Continuous", false, true, L"Continuous", true},
        {L"linetype BYLAYER", true, true, L"BYLAYER", true},
        {L"linetype BYLAYER", false, false, nullptr, false},
        {L"linetype NOSUCH", true, false, nullptr, false},
        {L"lineweight 30", true, false, nullptr, false},
        {L"cancel", true, false, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::ScriptGuard::Narrow(c.step));
        ui::ScriptGuard guard({c.step});
        wchar_t* name = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acedLinetypeDialog(AcDbObjectId(), c.meta, name, id), c.chosen);
        if (c.chosen) {
            ASSERT_NE(name, nullptr);
            // Compared without regard to case, because the name may come back in the linetype
            // table's spelling.
            EXPECT_STRCASEEQ(ui::ScriptGuard::Narrow(name).c_str(), ui::ScriptGuard::Narrow(c.name).c_str());
            EXPECT_EQ(!id.isNull(), c.hasId);
            // The picker hands over the name as an array, and the caller has to free it. When
            // refused, the pointer stays null.
            delete[] name;
        } else {
            EXPECT_EQ(name, nullptr);
        }
    }
}

TEST_F(HostUiTest, LineweightPickerAnswers) {
    struct Case {
        const wchar_t* step;
        bool meta;
        bool chosen;
        int weight;
        int opened = 25; // the weight the dialog opens on
    };
    // Plain weights are hundredths of a millimetre, so 30 is 0.30 mm; only the standard ones are
    // accepted, and 31 is not one of them. The values -1, -2 and -3 are by layer, by block and
    // default.
    const Case cases[] = {
        {L"lineweight 30", false, true, 30},
        {L"lineweight 0", false, true, 0},
        {L"lineweight bylayer", true, true, -1},
        {L"lineweight byblock", true, true, -2},
        {L"lineweight default", false, true, -3},
        {L"lineweight bylayer", false, false, 25},
        {L"lineweight byblock", false, false, -1, -1},
        // Without the meta answers the weight the dialog opened on can still
        // be chosen again.
        {L"lineweight bylayer", false, true, -1, -1},
        {L"lineweight byblock", false, true, -2, -2},
        {L"lineweight 31", true, false, 25},
        {L"lineweight -5", true, false, 25},
        {L"color 1", true, false, 25},
        {L"cancel", true, false, 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ui::ScriptGuard::Narrow(c.step));
        ui::ScriptGuard guard({c.step});
        const auto opened = static_cast<AcDb::LineWeight>(c.opened);
        // Starts at the opening weight, so a refused row shows that the value was left alone. By
        // block, refused in a dialog opened on by layer, leaves -1.
        AcDb::LineWeight w = opened;
        EXPECT_EQ(acedLineWeightDialog(opened, c.meta, w), c.chosen);
        EXPECT_EQ(static_cast<int>(w), c.weight);
    }
}

TEST_F(HostUiTest, PickerErrorsAreRecorded) {
    ui::ScriptGuard guard({L"color red"});
    int color = 7;
    EXPECT_FALSE(acedSetColorDialog(color, true, 7));
    // The recorded line holds the dialog, the colour it opened on (7) and the step it could not
    // use.
    EXPECT_TRUE(transcriptHas(L"[dialog error] [color dialog] 7: color red"));
}

// ---------------------------------------------------------------------------
// Palettes and dock bars.

class CountingPalette : public CAdUiPalette {
public:
    int activations = 0;
    bool refuseLeave = false;
    void OnSetActive() override { ++activations; }
    // Answering FALSE keeps this palette active; the set asks before it changes to another one.
    BOOL OnKillActive() override { return refuseLeave ? FALSE : TRUE; }
};

TEST_F(HostUiTest, PaletteSetModel) {
    CAdUiPaletteSet set;
    ASSERT_TRUE(set.Create(L"消息", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 400}, nullptr));
    // Created without a parent, the set goes to the host's frame.
    EXPECT_EQ(set.GetParent(), acedGetAcadFrame());
    EXPECT_EQ(set.GetActivePalette(), nullptr);
    EXPECT_EQ(set.GetActivePaletteIndex(), -1);

    CountingPalette a, b, c;
    a.SetName(L"消息");
    b.SetName(L"边框");
    c.SetName(L"项目");
    EXPECT_EQ(set.AddPalette(&a), 0);
    EXPECT_EQ(set.AddPalette(&b), 1);
    EXPECT_EQ(set.AddPalette(&c), 2);
    // A palette can be in one set only, and only once. The refused calls return -1 and leave the
    // count at 3.
    EXPECT_EQ(set.AddPalette(&b), -1) << "already in a set";
    EXPECT_EQ(set.AddPalette(nullptr), -1);
    EXPECT_EQ(set.GetPaletteCount(), 3);
    EXPECT_EQ(set.GetActivePalette(), &a);
    // The first palette becomes active as soon as it is added; the two added after it stay hidden.
    EXPECT_EQ(a.activations, 1);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(b.IsWindowVisible());
    EXPECT_EQ(b.GetPaletteSet(), &set);
    EXPECT_EQ(b.GetName(), L"边框");

    EXPECT_TRUE(set.SetActivePalette(2));
    EXPECT_EQ(set.GetActivePalette(), &c);
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_TRUE(c.IsWindowVisible());
    c.refuseLeave = true;
    // The change can be asked for by pointer as well as by index. Here `c` refuses to leave, so it
    // stays active.
    EXPECT_FALSE(set.SetActivePalette(&b));
    EXPECT_EQ(set.GetActivePalette(), &c);
    c.refuseLeave = false;
    EXPECT_FALSE(set.SetActivePalette(5));

    // Removing the active palette activates the first one left.
    EXPECT_TRUE(set.RemovePalette(&c));
    EXPECT_EQ(set.GetActivePalette(), &a);
    // A removed palette no longer points to the set, so it could be added again.
    EXPECT_EQ(c.GetPaletteSet(), nullptr);
    EXPECT_TRUE(set.SetActivePalette(&b));
    // Takes out `a` at index 0 while `b` at index 1 is active. `b` stays active and moves to index
    // 0.
    EXPECT_TRUE(set.RemovePalette(0));
    EXPECT_EQ(set.GetActivePaletteIndex(), 0) << "indexes follow the removal";
    EXPECT_EQ(set.GetActivePalette(), &b);
    EXPECT_TRUE(set.RemovePalette(&b));
    // With no palette left there is no active one, and the index is -1 again as it was at the
    // start.
    EXPECT_EQ(set.GetActivePaletteIndex(), -1);
    EXPECT_FALSE(set.RemovePalette(&b));

    // Shown and hidden through the frame.
    acedGetAcadFrame()->ShowControlBar(&set, FALSE, FALSE);
    EXPECT_FALSE(set.IsVisible());
    acedGetAcadFrame()->ShowControlBar(&set, TRUE, FALSE);
    EXPECT_TRUE(set.IsVisible());
    set.DestroyWindow();
}

class Pane : public CAcUiDockControlBar {
public:
    bool fail = false;
    // Stands for a client area that could not be made: FALSE makes the whole Create fail.
    BOOL CreateControlBarClient() override { return fail ? FALSE : TRUE; }
};

TEST_F(HostUiTest, DockControlBar) {
    Pane pane;
    ASSERT_TRUE(pane.Create(acedGetAcadFrame(), L"曲线", 1234));
    // A new bar floats until it is docked.
    EXPECT_TRUE(pane.IsFloating());
    pane.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    DockControlBar(acedGetAcadFrame(), &pane);
    // No side was named, and of the two allowed ones the bar went to the left.
    EXPECT_EQ(pane.GetDockedSide(), CBRS_ALIGN_LEFT);
    DockControlBar(acedGetAcadFrame(), &pane, AFX_IDW_DOCKBAR_RIGHT);
    EXPECT_EQ(pane.GetDockedSide(), CBRS_ALIGN_RIGHT);
    acedGetAcadFrame()->ShowControlBar(&pane, FALSE, FALSE);
    EXPECT_FALSE(pane.IsWindowVisible());
    pane.DestroyWindow();

    Pane broken;
    broken.fail = true;
    EXPECT_FALSE(broken.Create(nullptr, L"坏", 1235));
    // A Create that failed must not leave a half-made window behind.
    EXPECT_FALSE(broken.IsWindow());
}

class SizedPane : public CAcUiDockControlBar {
public:
    std::vector<CRect> sizes;
    // Keeps a copy, since the rectangle is passed only as a pointer for the length of the call.
    void SizeChanged(CRect* rect, BOOL, int) override { sizes.push_back(*rect); }
};

TEST_F(HostUiTest, DockBarsGetTheirSavedSideBackAndHearTheirSize) {
    // Saved sides outlive the bars and the test, so they are cleared here and again at the end.
    hostui::ClearSavedDockStates();
    SizedPane first;
    ASSERT_TRUE(first.Create(nullptr, L"保存", 1236));
    first.EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    EXPECT_FALSE(first.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT)) << "nothing saved yet";
    // With nothing saved the answer is FALSE, but the bar is docked all the same, on the side
    // passed as the default.
    EXPECT_EQ(first.GetDockedSide(), CBRS_ALIGN_LEFT);
    DockControlBar(acedGetAcadFrame(), &first, AFX_IDW_DOCKBAR_RIGHT);
    first.MoveWindow(0, 0, 175, 400);
    // One size from one MoveWindow: docking before it has reported none.
    ASSERT_EQ(first.sizes.size(), 1u);
    EXPECT_EQ(first.sizes[0], CRect(0, 0, 175, 400));
    // The side must have been saved by the time the window is gone, as the next bar with this
    // title asks for it.
    first.DestroyWindow();

    SizedPane again, other;
    ASSERT_TRUE(again.Create(nullptr, L"保存", 1236));
    ASSERT_TRUE(other.Create(nullptr, L"别的", 1237));
    // Left is only the default here; the side saved for this title wins, and TRUE tells the caller
    // so.
    EXPECT_TRUE(again.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(again.GetDockedSide(), CBRS_ALIGN_RIGHT) << "the side saved under its title";
    EXPECT_FALSE(other.RestoreControlBar(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(other.GetDockedSide(), CBRS_ALIGN_LEFT);
    again.DestroyWindow();
    other.DestroyWindow();
    hostui::ClearSavedDockStates();
}

// ---------------------------------------------------------------------------
// Profiles.

TEST_F(HostUiTest, ProfileManager) {
    CString current;
    EXPECT_EQ(acProfileManager->ProfileGetCurrent(current), Acad::eOk);
    EXPECT_EQ(current, L"Default");
    CStringArray names;
    acProfileManager->ProfileListNames(names);
    // Asking for the current profile was enough to create Default; nothing else has made one yet.
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], L"Default");

    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"RoadSuite"), Acad::eOk);
    acProfileManager->ProfileGetCurrent(current);
    EXPECT_EQ(current, L"RoadSuite");
    // Finds the existing RoadSuite and makes no second profile. The name keeps the spelling it was
    // created with, as the next check shows.
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"roadsuite"), Acad::eOk);
    acProfileManager->ProfileGetCurrent(current);
    EXPECT_EQ(current, L"RoadSuite") << "names match without regard to case";
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L""), Acad::eInvalidInput);

    CAcUiDialog d;
    d.SetDialogName(L"gradeworks:CZdmDrawNewDlg");
    // Written under RoadSuite, so that the copy made next has a value to take along.
    d.SetDialogData(L"Scale", 1000);
    EXPECT_EQ(acProfileManager->ProfileCopy(L"Copy", L"RoadSuite"), Acad::eOk);
    EXPECT_EQ(acProfileManager->ProfileCopy(L"Copy", L"RoadSuite"), Acad::eInvalidInput);
    EXPECT_EQ(acProfileManager->ProfileCopy(L"X", L"Missing"), Acad::eInvalidInput);
    acProfileManager->ProfileSetCurrent(L"Copy");
    DWORD scale = 0;
    // The same dialog now reads from Copy, and the 1000 can only have come there with the copied
    // values.
    EXPECT_TRUE(d.GetDialogData(L"Scale", scale));
    EXPECT_EQ(scale, 1000u);

    EXPECT_EQ(acProfileManager->ProfileDelete(L"Copy"), Acad::eInvalidInput) << "the current profile stays";
    // The current profile cannot be deleted, but it can be renamed, and it stays current under its
    // new name.
    EXPECT_EQ(acProfileManager->ProfileRename(L"Renamed", L"Copy"), Acad::eOk);
    acProfileManager->ProfileGetCurrent(current);
    EXPECT_EQ(current, L"Renamed");
    EXPECT_FALSE(acProfileManager->ProfileExists(L"Copy"));
    // Allowed now, because Renamed is current and no longer RoadSuite.
    EXPECT_EQ(acProfileManager->ProfileDelete(L"RoadSuite"), Acad::eOk);
    acProfileManager->ProfileListNames(names);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], L"Default");
    EXPECT_EQ(names[1], L"Renamed");

    // Kept in the registry: the current profile is there for the next run.
    platform::ResetRegistry();
    // ResetRegistry has dropped what the run held, so this name is read from the stored value.
    acProfileManager->ProfileGetCurrent(current);
    EXPECT_EQ(current, L"Renamed");
}

// The host runs with the profile it made current; the registry's value is
// what its next run starts with, so a program that writes it back changes
// only the next run.
TEST_F(HostUiTest, TheCurrentProfileIsTheRunsAndTheRegistryValueTheNextRuns) {
    const std::wstring key = std::wstring(acrxProductKey()) + L"\\Profiles";
    EXPECT_EQ(acProfileManager->ProfileSetCurrent(L"Road"), Acad::eOk);
    HKEY profiles = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, key.c_str(), 0, KEY_ALL_ACCESS, &profiles), ERROR_SUCCESS);
    wchar_t stored[64] = {};
    // RegStringBytes gives the buffer's size in bytes, as the registry call expects, not in
    // characters.
    DWORD type = 0, bytes = RegStringBytes(stored);
    ASSERT_EQ(RegQueryValueEx(profiles, L"", nullptr, &type, reinterpret_cast<LPBYTE>(stored), &bytes), ERROR_SUCCESS);
    EXPECT_STREQ(stored, L"Road");
    const std::wstring before = L"Default";
    // The size includes the closing null: Default has 7 characters, so 8 are stored.
    RegSetValueEx(profiles, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(before.c_str()),
                  RegStringBytes(before.size() + 1));
    RegCloseKey(profiles);
    CString current;
    acProfileManager->ProfileGetCurrent(current);
    // The manager answers with the name it holds, not with the value just written behind its back.
    EXPECT_EQ(current, L"Road");
    platform::ResetRegistry(); // the next run
    acProfileManager->ProfileGetCurrent(current);
    EXPECT_EQ(current, L"Default");
}

TEST_F(HostUiTest, MenuMacrosBecomeTheTextTheHostExecutes) {
    // A ^C in either case becomes the character 3. A lone ^ at the end and a ^ before anything
    // else stay as they are. The escapes here end correctly only because K and l are not
    // hexadecimal digits; a command starting with A to F would be read into the escape.
    const struct {
        const wchar_t* macro;
        const wchar_t* executed;
    } rows[] = {
        {L"^C^CKVAPPCFG ", L"\x03\x03KVAPPCFG "}, {L"^c^cline ", L"\x03\x03line "},
        {L"a^", L"a^"},                            {L"^1 x", L"^1 x"},
        {L"", L""},
    };
    for (const auto& r : rows) {
        // The conversion changes the string in place, so it works on a copy of the row's text.
        CString macro = r.macro;
        CAcUiString::ConvertMenuExecString(macro);
        EXPECT_EQ(std::wstring(macro.GetString()), r.executed) << r.macro;
    }
}

TEST_F(HostUiTest, AnImportedProfileRecordsItsFile) {
    const std::string arg = m_dir + "/road.arg";
    std::FILE* f = std::fopen(arg.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The content does not matter to the import, which needs only an existing file.
    std::fputs("(\"Profiles\")\n", f);
    std::fclose(f);
    const std::wstring file = platform::Utf8ToWide(arg);
    EXPECT_EQ(acProfileManager->ProfileImport(L"Demo", file.c_str(), L"Demo", true), Acad::eOk);
    // Created as Demo and found as demo: the case of a profile name makes no difference here
    // either.
    EXPECT_TRUE(acProfileManager->ProfileExists(L"demo"));
    CString key;
    acProfileManager->ProfileRegistryKey(key, L"Demo");
    HKEY demo = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &demo), ERROR_SUCCESS);
    wchar_t from[512] = {};
    DWORD type = 0, bytes = RegStringBytes(from);
    EXPECT_EQ(RegQueryValueEx(demo, L"ImportedFrom", nullptr, &type, reinterpret_cast<LPBYTE>(from), &bytes),
              ERROR_SUCCESS);
    // The path is stored as it was passed, which also covers the way from UTF-8 to wide
    // characters.
    EXPECT_EQ(std::wstring(from), file);
    RegCloseKey(demo);
    EXPECT_EQ(acProfileManager->ProfileImport(L"Other", (file + L".missing").c_str(), L"", true), Acad::eFileNotFound);
    // The file is looked for before the profile is made, so a failed import leaves no empty
    // profile behind.
    EXPECT_FALSE(acProfileManager->ProfileExists(L"Other"));
    EXPECT_EQ(acProfileManager->ProfileImport(L"", file.c_str(), L"", true), Acad::eInvalidInput);
}

} // namespace

namespace {

// The hooks are plain functions without a context argument, so the count has to be global. Each
// test that uses it sets it to 0 first.
int gWatched = 0;
void watch(const MSG*) {
    ++gWatched;
}
bool swallowAltBackquote(MSG* msg) {
    // An Alt combination arrives as WM_SYSKEYDOWN, and 0xC0 is the backquote key on a US keyboard.
    // Returning true keeps the message from going any further.
    return msg->message == WM_SYSKEYDOWN && msg->wParam == 0xC0;
}

TEST_F(HostUiTest, MessageFiltersAndWatchers) {
    gWatched = 0;
    EXPECT_TRUE(acedRegisterFilterWinMsg(swallowAltBackquote));
    // The same function cannot be registered twice, so one removal below is enough, and a second
    // removal fails.
    EXPECT_FALSE(acedRegisterFilterWinMsg(swallowAltBackquote)) << "once";
    EXPECT_TRUE(acedRegisterWatchWinMsg(watch));
    MSG key{};
    key.hwnd = adsw_acadMainWnd();
    key.message = WM_SYSKEYDOWN;
    key.wParam = 0xC0;
    MSG other = key;
    other.wParam = 'A';
    EXPECT_TRUE(hostui::FilterHostMessage(&key));
    EXPECT_FALSE(hostui::FilterHostMessage(&other));
    // The watcher has seen both messages, also the one the filter swallowed.
    EXPECT_EQ(gWatched, 2);
    EXPECT_TRUE(acedRemoveFilterWinMsg(swallowAltBackquote));
    EXPECT_FALSE(acedRemoveFilterWinMsg(swallowAltBackquote));
    // Without the filter the same key passes, and the watcher counts it as the third message.
    EXPECT_FALSE(hostui::FilterHostMessage(&key));
    EXPECT_TRUE(acedRemoveWatchWinMsg(watch));
    hostui::FilterHostMessage(&key);
    // Still 3: the message sent after the watcher's removal is not counted.
    EXPECT_EQ(gWatched, 3);

    EXPECT_TRUE(acedRegisterExtendedTab(L"SETUPDESK.ARX", L"OptionsDialog"));
    auto tabs = hostui::ExtendedTabs();
    ASSERT_FALSE(tabs.empty());
    // Looks at the last entry only, as the list may hold tabs registered before this test.
    EXPECT_EQ(tabs.back().first, L"SETUPDESK.ARX");
}

// A module's hook that throws is reported and passes the message on.
void throwingWatch(const MSG*) {
    throw std::runtime_error("watch failed");
}
bool throwingFilter(MSG*) {
    // Throws an int on purpose: the host has to catch more than what derives from std::exception.
    throw 1;
}

TEST_F(HostUiTest, ThrowingMessageHooksPassTheMessageOn) {
    gWatched = 0;
    // Each throwing hook is registered before a working one. If an exception ended the round, the
    // count would stay 0 and the key would not be swallowed.
    acedRegisterWatchWinMsg(throwingWatch);
    acedRegisterWatchWinMsg(watch);
    acedRegisterFilterWinMsg(throwingFilter);
    acedRegisterFilterWinMsg(swallowAltBackquote);
    MSG key{};
    key.hwnd = adsw_acadMainWnd();
    key.message = WM_SYSKEYDOWN;
    key.wParam = 0xC0;
    EXPECT_TRUE(hostui::FilterHostMessage(&key));
    EXPECT_EQ(gWatched, 1);
    // Registrations last for the whole process, so all four are removed, or the throwing hooks
    // would run in later tests too.
    acedRemoveWatchWinMsg(throwingWatch);
    acedRemoveWatchWinMsg(watch);
    acedRemoveFilterWinMsg(throwingFilter);
    acedRemoveFilterWinMsg(swallowAltBackquote);
}

} // namespace
