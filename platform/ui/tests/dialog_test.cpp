/*
 * Runs dialogs built from a template declared in code, with scripted steps standing in for a user,
 * and compares the resulting members, control texts, focus and transcript with expected values.
 * Most tests use ParamsDlg or a class derived from it: creation loads its members into the
 * controls, steps act on those controls, and OK copies the data back. Steps, transcript and
 * dry-run records live in the shared platform::Interaction instance, so a test has to set up its
 * steps before DoModal and leave none behind for the next test. Tests that need no modal loop call
 * Create, work on the window directly and destroy it themselves.
 */
#include "base/interaction.h"
#include "base/resources.h"
#include "testing/scriptguard.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/driver.h"
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Scripts spell these ids as decimal text, such as "set 1001 x", so renumbering one means changing
// the strings too. IDD_MISSING has no entry in kResources, which NoTemplateDlg relies on.
enum : UINT {
    IDD_PARAMS = 3001,
    IDD_MISSING = 3999,
    IDC_NAME = 1001,
    IDC_COUNT = 1002,
    IDC_FLAG = 1003,
    IDC_DOUBLE = 1004,
    IDC_HEIGHT = 1005,
    IDC_MODE_A = 1010,
    IDC_MODE_B = 1011,
    IDC_MODE_C = 1012,
    IDC_KIND = 1020,
};

constexpr DWORD kVisible = WS_VISIBLE | WS_TABSTOP;

// Defined at namespace scope so that the template is registered before a test asks for IDD_PARAMS.
// Control order matters: WS_GROUP on IDC_MODE_A starts the radio group and WS_GROUP on the combo
// box ends it, which lets DDX_Radio number the three buttons 0 to 2.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = IDD_PARAMS,
          .caption = L"参数设置",
          .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
          .rect = {0, 0, 200, 120},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls =
              {
                  {IDC_NAME, L"Edit", L"", kVisible | ES_AUTOHSCROLL, {60, 10, 80, 14}},
                  {IDC_COUNT, L"Edit", L"", kVisible | ES_AUTOHSCROLL, {60, 28, 80, 14}},
                  {IDC_HEIGHT, L"Edit", L"", kVisible | ES_AUTOHSCROLL, {60, 46, 80, 14}},
                  {IDC_FLAG, L"Button", L"加宽", kVisible | BS_AUTOCHECKBOX, {10, 64, 60, 10}},
                  {IDC_MODE_A, L"Button", L"左", kVisible | WS_GROUP | BS_AUTORADIOBUTTON, {10, 78, 30, 10}},
                  {IDC_MODE_B, L"Button", L"中", WS_VISIBLE | BS_AUTORADIOBUTTON, {45, 78, 30, 10}},
                  {IDC_MODE_C, L"Button", L"右", WS_VISIBLE | BS_AUTORADIOBUTTON, {80, 78, 30, 10}},
                  {IDC_KIND, L"ComboBox", L"", kVisible | WS_GROUP | CBS_DROPDOWNLIST, {10, 92, 100, 60}},
                  {IDC_DOUBLE, L"Button", L"加倍", kVisible | BS_PUSHBUTTON, {150, 46, 40, 14}},
                  {IDOK, L"Button", L"确定", kVisible | BS_DEFPUSHBUTTON, {90, 100, 50, 14}},
                  {IDCANCEL, L"Button", L"取消", kVisible | BS_PUSHBUTTON, {145, 100, 50, 14}},
              }}},
});

// The initial member values double as expected results: tests that cancel or fail an exchange look
// for 1.5 and 0 again, so a changed default breaks them.
class ParamsDlg : public CDialog {
public:
    ParamsDlg() : CDialog(IDD_PARAMS) {}
    CString m_name = L"K0";
    int m_count = 3;
    double m_height = 1.5;
    int m_flag = 0;
    // Position within the radio group, not a control id: 1 stands for IDC_MODE_B.
    int m_mode = 1;
    int m_kind = 0;
    CComboBox m_kindCombo;
    // Handlers append here as they run, so a test can check their order as well as their number.
    std::vector<std::wstring> events;
    int nameChanges = 0;

    // The base call comes last because it runs the first exchange. DDX_CBIndex then selects entry
    // m_kind, and in a list still empty there would be nothing to select.
    BOOL OnInitDialog() override {
        // The list is filled before the data goes in, through a typed pointer
        // to the control as dialog code writes it.
        auto* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_KIND));
        for (const wchar_t* k : {L"城市快速路", L"主干路", L"次干路", L"支路"})
            kinds->AddString(k);
        return CDialog::OnInitDialog();
    }
    // Runs in both directions, from members to controls and back. A refused field stops the
    // exchange at that line, so members handled by earlier lines may already hold new values.
    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, IDC_KIND, m_kindCombo);
        DDX_Text(dx, IDC_NAME, m_name);
        DDX_Text(dx, IDC_COUNT, m_count);
        // Has to follow the DDX_Text of the same field directly: it tests the value just read, and
        // a failure is reported against the control exchanged last.
        DDV_MinMaxInt(dx, m_count, 1, 99);
        DDX_Text(dx, IDC_HEIGHT, m_height);
        DDX_Check(dx, IDC_FLAG, m_flag);
        DDX_Radio(dx, IDC_MODE_A, m_mode);
        DDX_CBIndex(dx, IDC_KIND, m_kind);
    }
    // Reads the controls first, since the member may be older than what was typed. Without that,
    // typing 12.5 would double the old 1.5 and the write-back would replace the typed text with 3.
    // A refused field ends the handler with nothing doubled and no event logged.
    void OnDouble() {
        if (!UpdateData(TRUE)) return;
        m_height *= 2;
        UpdateData(FALSE);
        events.push_back(L"double");
    }
    // Asks the control rather than m_kind, which keeps its old index until the next exchange.
    void OnKindChange() { events.push_back(L"kind " + std::to_wstring(m_kindCombo.GetCurSel())); }
    void OnNameChange() { ++nameChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ParamsDlg, CDialog)
ON_BN_CLICKED(IDC_DOUBLE, &ParamsDlg::OnDouble)
ON_CBN_SELCHANGE(IDC_KIND, &ParamsDlg::OnKindChange)
ON_EN_CHANGE(IDC_NAME, &ParamsDlg::OnNameChange)
END_MESSAGE_MAP()

bool TranscriptHas(const std::wstring& line) {
    // Matches a part of a line, so callers can leave out whatever surrounds the text they look
    // for. Tests with a guard call this before the guard's scope closes.
    for (const auto& l : platform::Interaction::Instance().Transcript())
        if (l.find(line) != std::wstring::npos) return true;
    return false;
}

// Follows one value the whole way: 12.5 is typed, click 1004 reads it, doubles it and writes 25
// back, and ok reads 25 from the control into m_height.
TEST(Dialog, DrivenThroughDataExchangeHandlerAndOk) {
    ParamsDlg dlg;
    {
        // The choice precedes the click, which fixes the event order checked below. The text after
        // the equals sign names the entry, here the one at index 2.
        ui::ScriptGuard guard({L"set 1001 K1+200", L"set 1002 12", L"set 1005 12.5", L"check 1003",
                               L"check 1012", L"choose 1020 =次干路", L"click 1004", L"ok"});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(TranscriptHas(L"[dialog 3001] 参数设置"));
        EXPECT_TRUE(TranscriptHas(L"  -> IDOK"));
    }
    EXPECT_EQ(dlg.m_name, L"K1+200");
    EXPECT_EQ(dlg.m_count, 12);
    EXPECT_DOUBLE_EQ(dlg.m_height, 25.0); // the handler doubled 12.5
    EXPECT_EQ(dlg.m_flag, 1);
    EXPECT_EQ(dlg.m_mode, 2);
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.events, (std::vector<std::wstring>{L"kind 2", L"double"}));
    EXPECT_GE(dlg.nameChanges, 2); // loading the text and typing both change it
    // The object outlives its window. Both handles must be cleared, including that of the combo
    // box attached by DDX_Control, while the data members stay readable.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(dlg.m_kindCombo.m_hWnd, nullptr);
}

TEST(Dialog, LoadsValuesIntoControlsWithThePlatformFormats) {
    struct Case {
        double value;
        const wchar_t* text;
    };
    // Numbers are shown with up to 15 significant digits and no trailing zeros. One third gives
    // fifteen 3s, the 17-digit value is rounded and moves to exponent form, and -2.0 loses its
    // decimal point.
    const Case cases[] = {{1.5, L"1.5"},
                          {0.1, L"0.1"},
                          {1.0 / 3.0, L"0.333333333333333"},
                          {1e-7, L"1e-07"},
                          {12345678901234567.0, L"1.23456789012346e+16"},
                          {-2.0, L"-2"}};
    for (const auto& c : cases) {
        ParamsDlg dlg;
        dlg.m_height = c.value;
        ASSERT_TRUE(dlg.Create(IDD_PARAMS));
        CString text;
        dlg.GetDlgItemText(IDC_HEIGHT, text);
        EXPECT_EQ(text, c.text) << c.value;
        // The remaining defaults are checked too: flag 0 leaves the box clear, mode 1 checks the
        // middle button and kind 0 selects the first entry.
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FLAG), 0u);
        EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_MODE_A, IDC_MODE_C), static_cast<int>(IDC_MODE_B));
        EXPECT_EQ(dlg.m_kindCombo.GetCurSel(), 0);
        dlg.DestroyWindow();
    }
}

TEST(Dialog, BadNumberKeepsTheDialogOpenOnTheControl) {
    struct Case {
        const wchar_t* control;
        const wchar_t* text;
        const wchar_t* message;
    };
    // The cases fail for different reasons: trailing characters, an empty text, 1e999 beyond the
    // range of a double, and 99999999999 beyond a 32-bit int. The last one, 0, parses as an
    // integer and is refused by the range check instead.
    const Case cases[] = {
        {L"1005", L"abc", L"Please enter a number."},
        {L"1005", L"1.5x", L"Please enter a number."},
        {L"1005", L"", L"Please enter a number."},
        {L"1005", L"1e999", L"Please enter a number."},
        {L"1002", L"12.5", L"Please enter an integer."},
        {L"1002", L"99999999999", L"Please enter an integer."},
        {L"1002", L"0", L"Please enter an integer between 1 and 99."},
    };
    for (const auto& c : cases) {
        ParamsDlg dlg;
        std::wstring control = c.control;
        {
            // The first ok triggers the refusal and OK answers its message box. The dialog must
            // still be open to take the remaining steps, which give both number fields good values
            // whichever one the case spoiled.
            ui::ScriptGuard guard(
                {L"set " + control + L" " + c.text, L"ok", L"OK", L"set 1005 3.25", L"set 1002 7", L"ok"});
            EXPECT_EQ(dlg.DoModal(), IDOK) << c.text;
            EXPECT_TRUE(TranscriptHas(c.message)) << c.text;
        }
        EXPECT_DOUBLE_EQ(dlg.m_height, 3.25);
        EXPECT_EQ(dlg.m_count, 7);
    }
}

// A dialog that reads a field itself when OK is pressed, by the number
// rule of DDX_Text: a text that is no number is refused with DDX_Text's
// message and the dialog stays open until a number is typed.
class ReadsItselfDlg : public ParamsDlg {
public:
    double typed = 0;
    // Does not call the base OnOK, so no exchange runs and the other fields are neither checked
    // nor stored. A refusal returns before EndDialog, leaving both the dialog open and typed
    // unchanged.
    void OnOK() override {
        double value = 0;
        if (!ui::FieldNumber(this, IDC_NAME, value)) return;
        typed = value;
        EndDialog(IDOK);
    }
};

// Covers texts that C number parsing would accept in whole or in part, such as nan, inf and the
// start of 1.2.3, next to accepted forms such as a leading plus, a bare decimal point and
// surrounding spaces.
TEST(Dialog, AFieldADialogReadsItselfTakesTheExchangesNumbers) {
    const struct {
        const wchar_t* text;
        bool reads;
        double value;
    } cases[] = {
        {L"abc", false, 0},   {L"nan", false, 0},    {L"inf", false, 0},    {L"--1", false, 0},
        {L"1.2.3", false, 0}, {L"", false, 0},       {L"3.5O0", false, 0},  {L"1e999", false, 0},
        {L"1e2", true, 100},  {L"-2.5", true, -2.5}, {L"+.5", true, 0.5},   {L" 7 ", true, 7},
        {L"3.", true, 3},     {L"0", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ReadsItselfDlg dlg;
        const std::wstring typed = L"set 1001 " + std::wstring(c.text);
        {
            ui::ScriptGuard guard({typed, L"ok"});
            // Just the refused texts bring up a message box and need a second try, so their extra
            // steps are queued behind the first two. An accepted text closes the dialog at the
            // first ok.
            if (!c.reads)
                for (const wchar_t* step : {L"OK", L"set 1001 12.25", L"ok"})
                    platform::Interaction::Instance().Push(step);
            EXPECT_EQ(dlg.DoModal(), IDOK);
            EXPECT_EQ(TranscriptHas(L"Please enter a number."), !c.reads);
        }
        EXPECT_DOUBLE_EQ(dlg.typed, c.reads ? c.value : 12.25);
    }
    // The integer reader is stricter: 1e2 counts as 100 in the table above but is refused here. A
    // refusal must leave the output at its earlier value, 9.
    for (const wchar_t* text : {L"2.5", L"1e2", L"abc", L""}) {
        int whole = 9;
        EXPECT_FALSE(ui::ReadTypedInteger(text, whole)) << text;
        EXPECT_EQ(whole, 9);
    }
    int whole = 0;
    EXPECT_TRUE(ui::ReadTypedInteger(L" -12 ", whole));
    EXPECT_EQ(whole, -12);
}

TEST(Dialog, ARefusedFieldOrCellIsFocusedAndItsRowShown) {
    ParamsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PARAMS));
    dlg.SetDlgItemText(IDC_NAME, L"1.2.3");
    {
        ui::ScriptGuard guard({L"OK"});
        double value = 4;
        EXPECT_FALSE(ui::FieldNumber(&dlg, IDC_NAME, value));
        EXPECT_EQ(value, 4);
    }
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_NAME)->m_hWnd);
    // Starting from -1 shows that GetSel really filled these in. The refused text is fully
    // selected, 0 to 5 for the five characters of 1.2.3, so typing replaces it.
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_NAME))->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, RECT{0, 0, 200, 150}, &dlg, 1200));
    list.InsertColumn(0, L"桩号", LVCFMT_LEFT, 100);
    list.InsertColumn(1, L"宽度", LVCFMT_LEFT, 100);
    for (int i = 0; i < 3; ++i)
        list.InsertItem(i, L"K0");
    list.SetItemText(0, 1, L"3.5");
    list.SetItemText(1, 1, L"4");
    // Row 2 holds no number at all, while 3.5 in row 0 is a number but no integer, so each reader
    // has a cell to refuse.
    list.SetItemText(2, 1, L"4..5");
    double width = 0;
    EXPECT_TRUE(ui::CellNumber(list, 0, 1, width));
    EXPECT_EQ(width, 3.5);
    int count = 0;
    EXPECT_TRUE(ui::CellInteger(list, 1, 1, count));
    EXPECT_EQ(count, 4);
    {
        // One answer for each of the two refusals below, as each shows its own message.
        ui::ScriptGuard guard({L"OK", L"OK"});
        EXPECT_FALSE(ui::CellNumber(list, 2, 1, width));
        EXPECT_FALSE(ui::CellInteger(list, 0, 1, count));
        EXPECT_TRUE(TranscriptHas(L"Please enter a number."));
        EXPECT_TRUE(TranscriptHas(L"Please enter an integer."));
    }
    // Still the value read from row 0; the refused cell did not overwrite it.
    EXPECT_EQ(width, 3.5);
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
    // The list was created without LVS_SINGLESEL, so the second refusal selects row 0 while row 2
    // stays selected.
    EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    dlg.DestroyWindow();
}

TEST(Dialog, FailedExchangeFocusesTheBadControl) {
    ParamsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PARAMS));
    dlg.SetDlgItemText(IDC_HEIGHT, L"高");
    // Answers the message raised by UpdateData, which is called directly here with no modal loop
    // running.
    ui::ScriptGuard guard({L"OK"});
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(IDC_HEIGHT)->m_hWnd);
    int start = -1, end = -1;
    static_cast<CEdit*>(dlg.GetDlgItem(IDC_HEIGHT))->GetSel(start, end);
    EXPECT_EQ(start, 0);
    // The refused text is a single character, so a full selection ends at 1.
    EXPECT_EQ(end, 1);
    EXPECT_DOUBLE_EQ(dlg.m_height, 1.5);
    dlg.DestroyWindow();
}

// The steps do change the controls, but cancelling runs no exchange back, so the members keep
// their initial values.
TEST(Dialog, CancelLeavesTheDataUntouched) {
    ParamsDlg dlg;
    {
        ui::ScriptGuard guard({L"set 1005 99", L"check 1003", L"cancel"});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_DOUBLE_EQ(dlg.m_height, 1.5);
    EXPECT_EQ(dlg.m_flag, 0);
}

TEST(Dialog, DryScriptCancelsAndIsRecorded) {
    ParamsDlg dlg;
    {
        // One step and no closing one: the queue empties while the dialog is still open. The guard
        // is told to expect that.
        ui::ScriptGuard guard({L"set 1005 2"}, /*expectDryRun=*/true);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        auto dry = platform::Interaction::Instance().DryRuns();
        // An ASSERT, because reading dry[0] from an empty list would be undefined.
        ASSERT_EQ(dry.size(), 1u);
        EXPECT_EQ(dry[0], L"dialog: 参数设置");
        EXPECT_TRUE(TranscriptHas(L"  -> IDCANCEL"));
    }
    EXPECT_DOUBLE_EQ(dlg.m_height, 1.5);
}

TEST(Dialog, StepsTheDialogCannotTakeAreErrors) {
    // In order: an id the template does not contain, an unknown verb, unchecking a radio button,
    // an entry beyond the four in the list, and setting text on a check box.
    const wchar_t* bad[] = {L"click 4242", L"frobnicate 1001", L"uncheck 1010", L"choose 1020 9",
                            L"set 1003 x"};
    for (const wchar_t* step : bad) {
        // No guard is used, so the queue and the error list are cleared by hand before each case.
        // An error left from one step would make the count of 1 wrong for the next.
        platform::Interaction::Instance().Reset();
        ui::ClearScriptErrors();
        platform::Interaction::Instance().Push(step);
        ParamsDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << step;
        EXPECT_EQ(ui::ScriptErrors().size(), 1u) << step;
        EXPECT_TRUE(TranscriptHas(L"[dialog error]")) << step;
    }
    ui::ClearScriptErrors();
    platform::Interaction::Instance().Reset();
}

TEST(Dialog, DisabledAndHiddenControlsCannotBeUsed) {
    ParamsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PARAMS));
    dlg.ShowWindow(SW_SHOW);
    dlg.GetDlgItem(IDC_NAME)->EnableWindow(FALSE);
    dlg.GetDlgItem(IDC_FLAG)->ShowWindow(SW_HIDE);
    std::wstring error;
    // ApplyStep runs a single step outside the script queue and reports a refusal through its
    // result and the error text. The last call shows that other controls still accept steps.
    EXPECT_FALSE(ui::ApplyStep(dlg, L"set 1001 x", &error));
    EXPECT_NE(error.find(L"disabled"), std::wstring::npos);
    EXPECT_FALSE(ui::ApplyStep(dlg, L"check 1003", &error));
    EXPECT_NE(error.find(L"hidden"), std::wstring::npos);
    EXPECT_TRUE(ui::ApplyStep(dlg, L"set 1002 8", &error));
    dlg.DestroyWindow();
}

TEST(Dialog, EnterPressesTheDefaultButtonAndEscCancels) {
    {
        ParamsDlg dlg;
        // Enter acts as the default button, IDOK, so the typed 4 reaches m_height. In the second
        // block Esc discards the same input.
        ui::ScriptGuard guard({L"set 1005 4", L"key enter"});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(dlg.m_height, 4.0);
    }
    {
        ParamsDlg dlg;
        ui::ScriptGuard guard({L"set 1005 4", L"key esc"});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_DOUBLE_EQ(dlg.m_height, 1.5);
    }
}

// A dialog that swallows Enter in PreTranslateMessage, as many dialogs do.
class NoEnterDlg : public ParamsDlg {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        // TRUE marks the key as handled, so it never reaches the default button. If it did,
        // DoModal in the test below would return IDOK before the cancel step was taken.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) return TRUE;
        return ParamsDlg::PreTranslateMessage(msg);
    }
};

TEST(Dialog, PreTranslateMessageSeesKeys) {
    NoEnterDlg dlg;
    ui::ScriptGuard guard({L"key enter", L"cancel"});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// A dialog whose OnCancel refuses to close still ends when the script runs dry.
class StubbornDlg : public ParamsDlg {
public:
    // Leaves out the base call, so EndDialog is not reached and the window stays open.
    void OnCancel() override { ++refusals; }
    int refusals = 0;
};

TEST(Dialog, DryRunEndsEvenADialogThatRefusesToClose) {
    StubbornDlg dlg;
    ui::ScriptGuard guard({L"cancel"}, /*expectDryRun=*/true);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // One refusal comes from the scripted cancel, the other from the attempt to cancel once the
    // script is empty. The dialog is then ended although OnCancel refused both times.
    EXPECT_EQ(dlg.refusals, 2);
}

class NoTemplateDlg : public CDialog {
public:
    NoTemplateDlg() : CDialog(IDD_MISSING) {}
    CString m_text;
    int m_check = 0;
    int m_index = -1;
    double m_value = 0;
    // These ids occur in no template, so the exchange and the script steps have to agree on them
    // by number alone.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, 2001, m_text);
        DDX_Check(dx, 2002, m_check);
        DDX_Text(dx, 2003, m_value);
    }
};

TEST(Dialog, WithoutATemplateControlsAreMadeOnDemand) {
    NoTemplateDlg dlg;
    {
        ui::ScriptGuard guard({L"set 2001 hello", L"check 2002", L"set 2003 0.25", L"ok"});
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(TranscriptHas(L"[dialog 3999]"));
    }
    EXPECT_EQ(dlg.m_text, L"hello");
    EXPECT_EQ(dlg.m_check, 1);
    EXPECT_DOUBLE_EQ(dlg.m_value, 0.25);
}

// Horizontal units scale by 6/4 and vertical ones by 12/8, so the edit at {60, 10, 80, 14} lands
// at 90, 15 and measures 120 by 21. The factors come from the template's font, so another face or
// size changes these figures.
TEST(Dialog, TemplateGeometryUsesDialogUnits) {
    ParamsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PARAMS));
    RECT client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.right, 300);  // 200 units x 6/4
    EXPECT_EQ(client.bottom, 180); // 120 units x 12/8
    RECT edit;
    dlg.GetDlgItem(IDC_NAME)->GetWindowRect(&edit);
    // GetWindowRect answers in screen coordinates, while the template positions are relative to
    // the client area.
    dlg.ScreenToClient(&edit);
    EXPECT_EQ(edit.left, 90);
    EXPECT_EQ(edit.top, 15);
    EXPECT_EQ(edit.right - edit.left, 120);
    EXPECT_EQ(edit.bottom - edit.top, 21);
    RECT units{0, 0, 4, 8};
    dlg.MapDialogRect(&units);
    EXPECT_EQ(units.right, 6);
    EXPECT_EQ(units.bottom, 12);
    // The low word carries the id of the default button; the high word is a flag.
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDOK);
    dlg.DestroyWindow();
}

TEST(Dialog, NestedModalDialogsTakeTheirStepsInOrder) {
    struct Inner : ParamsDlg {
        bool ownerEnabled = true;
        BOOL OnInitDialog() override {
            // Sampled during initialisation, when the modal loop has already disabled the owner.
            // It needs m_pParentWnd, so the opener sets that before DoModal.
            ownerEnabled = m_pParentWnd->IsWindowEnabled() != 0;
            return ParamsDlg::OnInitDialog();
        }
    };
    struct Outer : ParamsDlg {
        int inner = 0;
        double innerHeight = 0;
        bool ownerEnabledDuringInner = true;
        // Sees the button before the message map does, so IDC_DOUBLE opens the inner dialog
        // instead of doubling. Other commands must go on to the base, or OK would no longer close
        // the outer dialog.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            if (LOWORD(wParam) == IDC_DOUBLE) {
                Inner child;
                child.m_pParentWnd = this;
                inner = static_cast<int>(child.DoModal());
                innerHeight = child.m_height;
                ownerEnabledDuringInner = child.ownerEnabled;
                return TRUE;
            }
            return ParamsDlg::OnCommand(wParam, lParam);
        }
    } dlg;
    // Both dialogs draw from one queue. The click opens the inner one, which takes "set 1005 8"
    // and the first ok; the outer one resumes with the last two steps and ends with 2.
    ui::ScriptGuard guard({L"click 1004", L"set 1005 8", L"ok", L"set 1005 2", L"ok"});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.inner, IDOK);
    EXPECT_DOUBLE_EQ(dlg.innerHeight, 8.0);
    EXPECT_FALSE(dlg.ownerEnabledDuringInner); // the owner is disabled while the inner dialog is up
    EXPECT_DOUBLE_EQ(dlg.m_height, 2.0);       // and enabled again afterwards: the outer takes steps
}

TEST(ConsoleDriver, ListsTheControlsAndReadsTypedSteps) {
    std::istringstream in("set 1005 7\nok\n");
    std::ostringstream out;
    // Empties the shared queue, so the steps can come from the input stream alone.
    platform::Interaction::Instance().Reset();
    ui::ClearScriptErrors();
    {
        ui::ConsoleDriver console(in, out);
        ui::UiDriver* old = ui::SetDriver(&console);
        ParamsDlg dlg;
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_DOUBLE_EQ(dlg.m_height, 7.0);
        // The earlier driver goes back in before console leaves scope, as SetDriver was given a
        // pointer to that local object.
        ui::SetDriver(old == &console ? nullptr : old);
    }
    std::string text = out.str();
    EXPECT_NE(text.find("== 参数设置 (3001)"), std::string::npos) << text;
    // Shows 1.5 although the first step sets 7, so the listing is written before a step is
    // applied.
    EXPECT_NE(text.find("1005 Edit \"1.5\""), std::string::npos) << text;
    EXPECT_NE(text.find("1020 ComboBox = [城市快速路, 主干路, 次干路, 支路] selected 0"), std::string::npos)
        << text;
    EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    ui::SetDriver(nullptr);
}

} // namespace

namespace {

TEST(Dialog, MessageBoxOfAWindowUsesTheProgramTitle) {
    ParamsDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_PARAMS));
    // The title is shared by the whole program, so it is saved here and put back at the end. The
    // checks in between are EXPECTs, which let the test run on to that restore after a failure.
    std::wstring previous = platform::MessageBoxTitle();
    platform::SetMessageBoxTitle(L"道路设计");
    {
        ui::ScriptGuard guard({L"yes", L"no"});
        // A null caption falls back to the program title, while the second call's own caption
        // takes precedence. The transcript shows which one was used in front of the message.
        EXPECT_EQ(dlg.MessageBox(L"删除这条路线?", nullptr, MB_YESNO | MB_ICONQUESTION), IDYES);
        EXPECT_EQ(dlg.MessageBox(L"保存?", L"提示", MB_YESNO), IDNO);
        EXPECT_TRUE(TranscriptHas(L"道路设计: 删除这条路线?"));
        EXPECT_TRUE(TranscriptHas(L"提示: 保存?"));
    }
    platform::SetMessageBoxTitle(previous);
    dlg.DestroyWindow();
}

} // namespace
