// The new-project dialog, the options page of the pane and the prompt for a
// missing project, driven through the UI driver.
#include "apptest.h"
#include "testkit/dialogsteps.h"

#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/newproject.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "roadstore/curprj.h"
#include "ui/driver.h"

namespace {

namespace step = suitetest::step;

using projecttest::InstalledProjectTest;

class NewProjectTest : public InstalledProjectTest {
protected:
    // The steps are queued before DoModal, which returns only once the dialog has ended. They are
    // separated by line breaks and carried out in order.
    INT_PTR Run(CNewProjDlg& dialog, const std::wstring& steps) {
        Script(steps);
        return dialog.DoModal();
    }
};

TEST_F(NewProjectTest, TheNameIsTrimmedAndItsFolderMadeBelowTheChosenOne) {
    CNewProjDlg dialog(nullptr, nullptr);
    // Read before the run, because ok replaces the chosen folder with the project's own folder
    // below it.
    EXPECT_EQ(dialog.m_projectPath, L"T:\\Roads");
    // The closing backslash must not be doubled when the name is joined on, and only the outer
    // spaces of the name go: the result is T:\Work\A\道路 一, with the inner space kept.
    EXPECT_EQ(Run(dialog, step::Lines({step::Set(CNewProjDlg::IDC_FOLDER, L"T:\\Work\\A\\"),
                                       step::Set(CNewProjDlg::IDC_NAME, L"  道路 一  "), L"ok"})),
              IDOK);
    EXPECT_EQ(dialog.m_projectName, L"道路 一");
    EXPECT_EQ(dialog.m_projectPath, L"T:\\Work\\A\\道路 一");
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Work\\A\\道路 一"));
    // The drawing name was not typed; it follows the project name in its trimmed form.
    EXPECT_EQ(dialog.m_drawingName, L"道路 一");
    EXPECT_EQ(dialog.m_scale, L"1000");
    EXPECT_EQ(dialog.m_textHeight, 2.5);
    EXPECT_EQ(dialog.m_precision, 3);
}

TEST_F(NewProjectTest, TheBrowseButtonChoosesTheFolder) {
    std::filesystem::create_directories(Native(L"T:\\Work\\C"));
    CNewProjDlg dialog(nullptr, nullptr);
    // The folder step answers the picker that the browse click opens, so it has to come directly
    // after that click.
    EXPECT_EQ(Run(dialog, step::Lines({step::Click(CNewProjDlg::IDC_BROWSE), L"folder T:\\Work\\C",
                                       step::Set(CNewProjDlg::IDC_NAME, L"P"), L"ok"})),
              IDOK);
    EXPECT_EQ(dialog.m_projectPath, L"T:\\Work\\C\\P");
    EXPECT_TRUE(Said(L"请选择工程路径:"));
}

TEST_F(NewProjectTest, TypingANameOverwritesTheDrawingNameAndAnEmptyOneTakesTheName) {
    CNewProjDlg typed(nullptr, nullptr);
    // The drawing name is typed first on purpose: entering the project name afterwards replaces
    // plan with P1.
    EXPECT_EQ(Run(typed, step::Lines({step::Set(CNewProjDlg::IDC_DRAWING_NAME, L"plan"),
                                      step::Set(CNewProjDlg::IDC_NAME, L"P1"),
                                      step::Choose(CNewProjDlg::IDC_SCALE, 4),
                                      step::Set(CNewProjDlg::IDC_TEXT_HEIGHT, L"3.5"),
                                      step::Set(CNewProjDlg::IDC_PRECISION, L"2"), L"ok"})),
              IDOK);
    EXPECT_EQ(typed.m_drawingName, L"P1");
    // The fifth entry of the scale list, index 4.
    EXPECT_EQ(typed.m_scale, L"2000");
    EXPECT_EQ(typed.m_textHeight, 3.5);
    EXPECT_EQ(typed.m_precision, 2);

    CNewProjDlg emptied(nullptr, nullptr);
    // Here the drawing name comes last, so typing the project name cannot refill it. The lone
    // blank is trimmed to nothing, and ok falls back to P2.
    EXPECT_EQ(Run(emptied, step::Lines({step::Set(CNewProjDlg::IDC_NAME, L"P2"),
                                        step::Set(CNewProjDlg::IDC_DRAWING_NAME, L" "), L"ok"})),
              IDOK);
    EXPECT_EQ(emptied.m_drawingName, L"P2");
}

TEST_F(NewProjectTest, BadInputKeepsTheDialogOpenAndMakesNoFolder) {
    // Covers blank names and folders, separators, characters that file names may not hold, a
    // control character, and two dots alone or within a name. Two dots would lead out of the
    // chosen folder: T:\Work\B joined with .. is T:\Work. The last row shows that the drawing name
    // is checked in the same way.
    const struct {
        std::wstring steps;
        const wchar_t* message;
    } rows[] = {
        {step::Set(CNewProjDlg::IDC_NAME, L"   "), L"工程名不能为空!"},
        {step::Lines({step::Set(CNewProjDlg::IDC_NAME, L"P"), step::Set(CNewProjDlg::IDC_FOLDER, L"  ")}),
         L"工程路径不能为空!"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a/b"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a\\b"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L".."), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"x..y"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a:b"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a|b"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a*b"), L"工程名不能含有"},
        {step::Set(CNewProjDlg::IDC_NAME, L"a\tb"), L"工程名不能含有"},
        {step::Lines(
             {step::Set(CNewProjDlg::IDC_NAME, L"P"), step::Set(CNewProjDlg::IDC_DRAWING_NAME, L"..\\x")}),
         L"文件名称不能含有"},
    };
    for (const auto& row : rows) {
        // Many rows expect the same message, so one left over from an earlier row would satisfy
        // the check.
        platform::Interaction::Instance().Reset();
        CNewProjDlg dialog(nullptr, nullptr);
        // This folder does not exist yet, which lets the check at the end of the loop tell whether
        // anything was created. The row that blanks the folder overrides it through its own step.
        dialog.m_projectPath = L"T:\\Work\\B";
        // The dialog's ok is refused, OK closes the message, and cancel ends the dialog that
        // stayed open.
        EXPECT_EQ(Run(dialog, std::wstring(row.steps) + L"\nok\nOK\ncancel"), IDCANCEL) << row.steps;
        EXPECT_TRUE(Said(row.message)) << row.steps;
        // The input has to be checked before any folder is made; even the parent of the project
        // folder must still be missing.
        EXPECT_FALSE(suitetest::NativeExists(L"T:\\Work\\B")) << row.steps;
    }
}

TEST_F(NewProjectTest, AFolderThatCannotBeMadeIsReported) {
    // A plain file stands where the parent folder should be, so T:\Work\file\P cannot be created.
    Write(L"T:\\Work\\file", "x");
    CNewProjDlg dialog(nullptr, nullptr);
    EXPECT_EQ(Run(dialog, step::Lines({step::Set(CNewProjDlg::IDC_FOLDER, L"T:\\Work\\file"),
                                       step::Set(CNewProjDlg::IDC_NAME, L"P"), L"ok", L"OK", L"cancel"})),
              IDCANCEL);
    EXPECT_TRUE(Said(L"路径设置错误!"));
}

TEST_F(NewProjectTest, WithoutTheDrawingPresetTheDrawingControlsStayDisabled) {
    // One dialog per control, so that each of them is shown to be disabled on its own.
    for (const std::wstring& choice :
         {step::Check(CNewProjDlg::IDC_NEW_DRAWING), step::Set(CNewProjDlg::IDC_DRAWING_NAME, L"x"),
          step::Choose(CNewProjDlg::IDC_SCALE, 1), step::Set(CNewProjDlg::IDC_TEXT_HEIGHT, L"1"),
          step::Set(CNewProjDlg::IDC_PRECISION, L"1")}) {
        CNewProjDlg dialog(nullptr, nullptr);
        // Set before DoModal, because the dialog takes the state of its controls from this value
        // when it opens.
        dialog.m_newDrawing = 0;
        ui::ClearScriptErrors();
        EXPECT_EQ(Run(dialog, step::Set(CNewProjDlg::IDC_NAME, L"P") + L"\n" + choice), IDCANCEL) << choice;
        // Exactly one error: the name step works, and the step on the disabled control fails. The
        // script has no closing step, and such a run is expected to end as cancelled.
        EXPECT_EQ(ui::ScriptErrors().size(), 1u) << choice;
        // Cleared so that the errors provoked here are not counted in the next run.
        ui::ClearScriptErrors();
    }
    // With the preset the box flips the four controls.
    CNewProjDlg dialog(nullptr, nullptr);
    EXPECT_EQ(Run(dialog, step::Lines({step::Uncheck(CNewProjDlg::IDC_NEW_DRAWING),
                                       step::Set(CNewProjDlg::IDC_DRAWING_NAME, L"x")})),
              IDCANCEL);
    // After the box is unchecked, the step on the drawing name is the one that fails.
    EXPECT_EQ(ui::ScriptErrors().size(), 1u);
    ui::ClearScriptErrors();
    CNewProjDlg twice(nullptr, nullptr);
    // Checking the box again enables the controls. The drawing name is typed after the project
    // name, which would otherwise overwrite it.
    EXPECT_EQ(Run(twice, step::Lines({step::Uncheck(CNewProjDlg::IDC_NEW_DRAWING),
                                      step::Check(CNewProjDlg::IDC_NEW_DRAWING),
                                      step::Set(CNewProjDlg::IDC_NAME, L"P"),
                                      step::Set(CNewProjDlg::IDC_DRAWING_NAME, L"x"), L"ok"})),
              IDOK);
    EXPECT_EQ(twice.m_drawingName, L"x");
    EXPECT_EQ(twice.m_newDrawing, 1);
}

// The host's options dialog with the module's tab.
class OptionsTest : public InstalledProjectTest {
protected:
    // ID of the stand-alone options frame that SetUp registers for the host.
    static constexpr UINT kMainId = 9701;
    void SetUp() override {
        InstalledProjectTest::SetUp();
        platform::ResourceTable table;
        // The frame needs only its two closing buttons; the page with the boxes is added as a tab
        // in Run.
        table.dialogs.push_back(
            {.id = kMainId,
             .caption = L"选项",
             .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION,
             .rect = {0, 0, 320, 240},
             .controls = {{IDOK, L"Button", L"确定", WS_CHILD | WS_VISIBLE, {200, 220, 50, 14}},
                          {IDCANCEL, L"Button", L"取消", WS_CHILD | WS_VISIBLE, {260, 220, 50, 14}}}});
        ASSERT_TRUE(platform::RegisterResources(m_host, std::move(table)));
    }
    // The host's resources go before the base teardown, in the reverse order of SetUp.
    void TearDown() override {
        platform::UnregisterResources(m_host);
        InstalledProjectTest::TearDown();
    }
    // Runs the options dialog with the module's tab; the two values after.
    INT_PTR Run(const std::wstring& steps) {
        // Declared before the options dialog, which is given a pointer to it. Locals are destroyed
        // in reverse order, so the tab outlives its user.
        COptionTabDlg tab;
        CAcUiTabMainDialog options(kMainId, nullptr, m_host);
        options.AddTab(0, L"Tarvel市政道路", COptionTabDlg::IDD, &tab);
        options.SetActiveTab(0);
        Script(steps);
        const INT_PTR result = options.DoModal();
        // Copied out because the tab ends with this function. The values are taken after cancel as
        // well.
        m_openLast = tab.ProjectPage().m_openLast;
        m_showPane = tab.ProjectPage().m_showPane;
        return result;
    }
    // The text (none) remains if the value does not exist, which sets a missing value apart from
    // an empty one.
    CString Value(const wchar_t* name) {
        CString text = L"(none)";
        KV::GetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), name, text);
        return text;
    }
    // The path need not exist. It only yields a handle of its own, under which the host's dialog
    // is registered.
    HINSTANCE m_host = platform::ModuleForFile("/nonexistent/hostoptions.so");
    // Neither TRUE nor FALSE, so a run that did not set it cannot pass by chance.
    BOOL m_openLast = -1;
    BOOL m_showPane = -1;
};

TEST_F(OptionsTest, TheBoxesShowTheValuesAndOkWritesBoth) {
    // Only the exact text False turns a box off; a missing value, an empty one and false in small
    // letters count as on. The missing case has to come first, since ok writes both values and
    // they stay for the rows after it.
    const struct {
        const wchar_t* stored; // nullptr: missing
        BOOL shown;
    } rows[] = {{nullptr, TRUE}, // missing: the first row, before any value is written
                {L"True", TRUE},
                {L"false", TRUE},
                {L"", TRUE},
                {L"False", FALSE}};
    for (const auto& row : rows) {
        for (const wchar_t* name : {L"OpenLastProject", L"OpenProjectManage"})
            if (row.stored) KV::SetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), name, row.stored);
        EXPECT_EQ(Run(L"ok"), IDOK);
        EXPECT_EQ(m_openLast, row.shown) << (row.stored ? row.stored : L"(none)");
        EXPECT_EQ(m_showPane, row.shown) << (row.stored ? row.stored : L"(none)");
        // Ok writes what the box shows and so replaces odd texts: an empty value or false is
        // stored as True.
        EXPECT_EQ(Value(L"OpenLastProject"), row.shown ? L"True" : L"False");
    }
}

TEST_F(OptionsTest, BothBoxesOffWriteFalseAndCancelWritesNothing) {
    EXPECT_EQ(Run(step::Lines({step::Uncheck(CProjSetTabDlg::IDC_OPEN_LAST),
                               step::Uncheck(CProjSetTabDlg::IDC_SHOW_PANE), L"ok"})),
              IDOK);
    EXPECT_EQ(Value(L"OpenLastProject"), L"False");
    EXPECT_EQ(Value(L"OpenProjectManage"), L"False");

    // The box starts off, as saved by the first run. Checking it and cancelling must leave False
    // in place.
    EXPECT_EQ(Run(step::Lines({step::Check(CProjSetTabDlg::IDC_SHOW_PANE), L"cancel"})), IDCANCEL);
    EXPECT_EQ(Value(L"OpenProjectManage"), L"False");
    EXPECT_EQ(Run(step::Lines({step::Check(CProjSetTabDlg::IDC_SHOW_PANE), L"ok"})), IDOK);
    // The two boxes are independent: turning on the pane does not touch the other value, still
    // False from the first run.
    EXPECT_EQ(Value(L"OpenLastProject"), L"False");
    EXPECT_EQ(Value(L"OpenProjectManage"), L"True");
}

TEST_F(NewProjectTest, TheProjectPromptOpensOrMakesAProject) {
    // The prompt's ok calls the first function, cancel the second. Success gives 1 for opening and
    // 0 for making, failure gives -1 for either. The called text also shows that a failed open
    // does not go on to making a project.
    const struct {
        const wchar_t* steps;
        bool opens, makes;
        int result;
        const wchar_t* called;
    } rows[] = {
        {L"ok", true, false, 1, L"open"},
        {L"ok", false, true, -1, L"open"},
        {L"cancel", false, true, 0, L"new"},
        {L"cancel", true, false, -1, L"new"},
    };
    for (const auto& row : rows) {
        std::wstring called;
        Script(row.steps);
        const int result = setupdesk::ProjectProDeal(
            [&] {
                called += L"open";
                return row.opens;
            },
            [&] {
                called += L"new";
                return row.makes;
            });
        EXPECT_EQ(result, row.result) << row.steps;
        EXPECT_EQ(called, row.called) << row.steps;
    }
    // With a current project: 3, no prompt, nothing called.
    Write(L"T:\\Roads\\P\\p.dlproj", "<x/>");
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\Roads\\P\\p.dlproj"));
    // The prompts of the rows above are forgotten here; otherwise the last check would find their
    // dialog entry.
    platform::Interaction::Instance().Reset();
    bool any = false;
    // Each function sets the flag and returns true, so calling either one would show.
    EXPECT_EQ(setupdesk::ProjectProDeal([&] { return any = true; }, [&] { return any = true; }), 3);
    EXPECT_FALSE(any);
    EXPECT_FALSE(Said(L"[dialog 224]"));
}

} // namespace
