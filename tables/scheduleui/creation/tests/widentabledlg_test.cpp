// The widening and vertical curve tables through their shared dialog: the
// road's file offered by kind, the labels, the output settings group, the
// settings the two commands share, the refusal of a missing file, and the
// table drawn into model space with one identifier a run, taken back by one
// undo.
#include "scheduleuitest.h"

#include "scheduleui/creation/widentabledlg.h"

#include "schedules/pages/tablepage.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;


constexpr const wchar_t* kWidenLines = L"JD1 1200 300 0.8 120 40 40\r\nJD2 1600 250 0.8 120 40 40\r\n";
constexpr const wchar_t* kGradeLines = L"1000 100 0\r\n1200 100 0\r\n1400 102 0\r\n";

class WidenTableDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.jk", kWidenLines);
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", kGradeLines);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The identifiers of the drawing's pages.
    std::set<std::wstring> PageIds() {
        std::set<std::wstring> ids;
        for (const PageSeen& page : Pages())
            ids.insert(page.id);
        return ids;
    }
    struct Enabling {
        bool check = false, list = false, style = false;
    };
    Enabling m_last;
    DialogDriver<CWidenTableDlg> m_driver;
};

TEST_F(WidenTableDlgTest, EachKindOffersTheMainRoadsFileUnderItsOwnCaptionAndLabel) {
    const struct {
        const wchar_t* command;
        const wchar_t* caption;
        const wchar_t* label;
        const wchar_t* path;
    } cases[] = {
        {L"CreateWidenTable", L"路面加宽表", L"加宽文件", L"T:\\Prj\\K1.jk"},
        {L"CreateVCurveTable", L"竖曲线表", L"竖曲线文件", L"T:\\Prj\\K1.bgs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::WideToUtf8(c.command));
        bool seen = false;
        m_driver.onStep = [&](CWidenTableDlg& dialog) {
            seen = true;
            CString caption;
            dialog.GetWindowText(caption);
            EXPECT_EQ(caption, c.caption);
            EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE_LABEL), c.label);
            EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE), c.path);
            EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 3);
        };
        Script(L"cancel\n");
        Eval(std::wstring(L"(command \"") + c.command + L"\")");
        EXPECT_TRUE(seen);
    }
    EXPECT_TRUE(Pages().empty());
}

TEST_F(WidenTableDlgTest, AMainRoadWithoutTheFileOpensWithAnEmptyPath) {
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.jk"));
    bool seen = false;
    m_driver.onStep = [&](CWidenTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CWidenTableDlg::IDC_FILE), L"");
    };
    Script(L"cancel\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_TRUE(seen);
}

TEST_F(WidenTableDlgTest, TheOfficeFormatsDisableTheFrameControlsAndModelSpaceGivesThemBack) {
    const struct {
        const char* what;
        std::wstring steps;
        bool check, list, style;
    } cases[] = {
        {"opening: no frame", L"", true, false, true},
        {"frame ticked", step::Check(CWidenTableDlg::IDC_DRAW_BORDER), true, true, true},
        {"Word", step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_WORD)}),
         false, false, false},
        {"Excel", step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_EXCEL)}),
         false, false, false},
        {"Word then model space, frame ticked",
         step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Check(CWidenTableDlg::IDC_WORD),
                      step::Check(CWidenTableDlg::IDC_MODEL)}),
         true, true, true},
        {"Excel then single layout, frame not ticked",
         step::Lines({step::Check(CWidenTableDlg::IDC_EXCEL), step::Check(CWidenTableDlg::IDC_SINGLE_LAYOUT)}), true,
         false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        m_driver.onStep = [&](CWidenTableDlg& dialog) {
            seen = true;
            // Before each step; the last one is the cancel.
            EXPECT_TRUE(Enabled(dialog, IDOK));
            m_last = {Enabled(dialog, CWidenTableDlg::IDC_DRAW_BORDER), Enabled(dialog, CWidenTableDlg::IDC_FRAME),
                      Enabled(dialog, CWidenTableDlg::IDC_STYLE)};
        };
        Script(c.steps.empty() ? L"cancel\n" : c.steps + L"\ncancel\n");
        Eval(L"(command \"CreateWidenTable\")");
        ASSERT_TRUE(seen);
        EXPECT_EQ(m_last.check, c.check);
        EXPECT_EQ(m_last.list, c.list);
        EXPECT_EQ(m_last.style, c.style);
    }
}

TEST_F(WidenTableDlgTest, TheSettingsOfOneKindComeBackInTheOther) {
    // Excel with an A1 frame for the widening table: nothing drawn.
    Script(step::Lines({step::Check(CWidenTableDlg::IDC_DRAW_BORDER), step::Choose(CWidenTableDlg::IDC_FRAME, 1),
                        step::Check(CWidenTableDlg::IDC_EXCEL), L"ok"}) +
           L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_TRUE(Pages().empty());
    bool seen = false;
    m_driver.onStep = [&](CWidenTableDlg& dialog) {
        seen = true;
        EXPECT_EQ(dialog.m_nDrawtype, 4);
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 1);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CWidenTableDlg::IDC_EXCEL), BST_CHECKED);
        EXPECT_EQ(dialog.IsDlgButtonChecked(CWidenTableDlg::IDC_DRAW_BORDER), BST_CHECKED);
        EXPECT_FALSE(Enabled(dialog, CWidenTableDlg::IDC_FRAME));
    };
    Script(L"cancel\n");
    Eval(L"(command \"CreateVCurveTable\")");
    EXPECT_TRUE(seen);
}

TEST_F(WidenTableDlgTest, AMissingFileKeepsTheDialogOpenWithTheMessage) {
    m_checkMessageBoxes = false;
    int steps = 0;
    m_driver.onStep = [&](CWidenTableDlg&) { ++steps; };
    Script(step::Lines({step::Set(CWidenTableDlg::IDC_FILE, L"T:\\Prj\\none.jk"), L"ok", L"ok", L"cancel"}) + L"\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_EQ(steps, 3) << "the dialog took the cancel after the message";
    EXPECT_TRUE(Pages().empty());
}

TEST_F(WidenTableDlgTest, ARunDrawsIntoModelSpaceUnderOneIdentifierThatOneUndoTakesBack) {
    SetEcho(1);
    int echoInDialog = -1;
    m_driver.onStep = [&](CWidenTableDlg&) { echoInDialog = Echo(); };
    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateWidenTable\")");
    EXPECT_EQ(echoInDialog, 0);
    EXPECT_EQ(Echo(), 1);
    ASSERT_FALSE(Pages().empty());
    const std::set<std::wstring> first = PageIds();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NE(*first.begin(), platform::GuidToString(GUID{}));
    for (const PageSeen& page : Pages()) {
        EXPECT_EQ(page.file, L".\\K1.jk");
        EXPECT_EQ(page.project, L"Prj");
        EXPECT_EQ(page.type, kWidenTable);
    }

    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Pages().empty());
    EXPECT_EQ(TableEntities(), 0);

    Script(L"ok\n500000,3000000\n");
    Eval(L"(command \"CreateWidenTable\")");
    const std::set<std::wstring> second = PageIds();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(*second.begin(), *first.begin());
}

} // namespace
} // namespace scheduleuitest
