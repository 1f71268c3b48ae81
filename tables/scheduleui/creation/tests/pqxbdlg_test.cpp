// The curve table dialog: its title by table kind, the main road's
// intersection point file and its range in file mode, a project file that is
// not on disk left out, the range checks of OK with the settings stored
// before them, and the settings read under the report module's dialog name.
#include "scheduleuitest.h"

#include "scheduleui/creation/pqxbdlg.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CPqxbDlg;

// Each test scripts one modal run of the dialog and looks at it from inside through the driver's
// onStep callback. Stored settings are planted and read back under another dialog's name, so a
// test passes only if both dialogs share one set of values.
class PqxbDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        // The base fixture comes first, then the roads, then the file the main road refers to. The
        // driver goes in last, once there is something for a dialog to open on.
        ScheduleUiTest::SetUp();
        MakeRoads();
        suitetest::WriteText(L"T:\\Prj\\K1.tjd", kCurveTableRoad);
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The global driver pointer refers to a member of this fixture, so it is cleared before
        // the fixture goes away; otherwise a later dialog would call into a destroyed object.
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // The settings as the report module's dialog of the same name keeps them.
    static void StoreAsReportDialog(const wchar_t* name, DWORD value) {
        CAcUiDialog other;
        other.SetDialogName(L"reporttables::CPqxbDlg");
        // ASSERT_TRUE leaves only this helper, so after a failed store the calling test still runs
        // on.
        ASSERT_TRUE(other.SetDialogData(name, value));
    }
    static DWORD StoredAsReportDialog(const wchar_t* name) {
        CAcUiDialog other;
        other.SetDialogName(L"reporttables::CPqxbDlg");
        // 99 is a value no test expects, so a setting that was never written cannot pass for a
        // stored 0 or 2.
        DWORD value = 99;
        other.GetDialogData(name, value);
        return value;
    }
    INT_PTR Run(int kind, const std::wstring& steps) {
        // The steps are queued before DoModal, which does not return until one of them closes the
        // dialog. The kind is likewise set beforehand, since the title is checked at the first
        // step.
        Script(steps + L"\n");
        CPqxbDlg dialog;
        dialog.m_nTableKind = kind;
        return dialog.DoModal();
    }

    DialogDriver<CPqxbDlg> m_driver;
};

TEST_F(PqxbDlgTest, TheTitleFollowsTheTableKind) {
    const struct {
        int kind;
        const wchar_t* title;
    } cases[] = {{CPqxbDlg::kHorizontalCurves, L"平曲线表"}, {CPqxbDlg::kInterchangeCurves, L"立交曲线表"}};
    for (const auto& c : cases) {
        // The expectations sit inside the callback, so without this flag a dialog that never took
        // a step would pass unchecked.
        bool seen = false;
        m_driver.onStep = [&](CPqxbDlg& dialog) {
            seen = true;
            CString title;
            dialog.GetWindowText(title);
            EXPECT_EQ(title, c.title);
        };
        EXPECT_EQ(Run(c.kind, L"cancel"), IDCANCEL);
        EXPECT_TRUE(seen);
    }
}

TEST_F(PqxbDlgTest, FileModeShowsTheMainRoadsFileAndItsRangeAtOnce) {
    // A stored 0 opens the dialog in file mode, so file and range must be filled without a click.
    StoreAsReportDialog(L"m_nGetDataType", 0);
    StoreAsReportDialog(L"m_nBorderType", 1);
    bool seen = false;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_FILE), L"T:\\Prj\\K1.tjd");
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_START), L"0");
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_END), L"389.25");
        EXPECT_TRUE(dialog.GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_FALSE(dialog.GetDlgItem(CPqxbDlg::IDC_PICK)->IsWindowEnabled());
        EXPECT_EQ(dialog.m_cbFrame.GetCurSel(), 1) << "the report module's frame size";
    };
    EXPECT_EQ(Run(CPqxbDlg::kHorizontalCurves, L"cancel"), IDCANCEL);
    EXPECT_TRUE(seen);
}

TEST_F(PqxbDlgTest, AProjectFileThatIsNotOnDiskIsLeftOut) {
    // SetUp wrote this file, so the project still names it while the disk no longer has it.
    suitetest::fs::remove(suitetest::Native(L"T:\\Prj\\K1.tjd"));
    bool seen = false;
    m_driver.onStep = [&](CPqxbDlg& dialog) {
        seen = true;
        EXPECT_EQ(ControlText(dialog, CPqxbDlg::IDC_FILE), L"");
    };
    EXPECT_EQ(Run(CPqxbDlg::kHorizontalCurves, L"cancel"), IDCANCEL);
    EXPECT_TRUE(seen);
}

TEST_F(PqxbDlgTest, ARangeOutsideTheRoadIsRefusedAfterTheSettingsWereStored) {
    // The road runs from 0 to 389.25 and both ends are accepted. Equal stakes are refused: 100 to
    // 100 lies inside the road but is empty.
    const struct {
        const char* what;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip; // null: accepted
    } cases[] = {
        {"the road's range", L"0", L"389.25", nullptr},
        {"a start before the road's first stake", L"-5", L"389.25", L"起始桩号-5小于最小桩号0"},
        {"an end after its last", L"0", L"400", L"结束桩号400大于最大桩号389.25"},
        {"an end not above the start", L"100", L"100", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reset for each case, because the one before leaves 2 behind and would hide a run that
        // stored nothing.
        StoreAsReportDialog(L"m_nDrawtype", 0);
        int steps = 0;
        std::wstring tip;
        m_driver.onStep = [&](CPqxbDlg&) {
            // Five lines lead up to and include "ok", so the sixth step exists only when the
            // dialog stayed open, and that is when the tip can be read.
            if (++steps == 6) tip = ShownTip();
        };
        const std::wstring steps1 =
            step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Check(CPqxbDlg::IDC_LAYOUTS),
                         step::Set(CPqxbDlg::IDC_START, c.start), step::Set(CPqxbDlg::IDC_END, c.end), L"ok"});
        const INT_PTR result = Run(CPqxbDlg::kInterchangeCurves, c.tip == nullptr ? steps1 : steps1 + L"\ncancel");
        EXPECT_EQ(result, c.tip == nullptr ? IDOK : IDCANCEL);
        if (c.tip != nullptr) {
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        }
        EXPECT_EQ(StoredAsReportDialog(L"m_nDrawtype"), 2u) << "stored before the range was checked";
        EXPECT_EQ(StoredAsReportDialog(L"m_nGetDataType"), 0u);
    }
}

TEST_F(PqxbDlgTest, AMissingFileStoresNothingAndKeepsTheDialogOpen) {
    m_checkMessageBoxes = false;
    StoreAsReportDialog(L"m_nDrawtype", 0);
    int steps = 0;
    m_driver.onStep = [&](CPqxbDlg&) { ++steps; };
    EXPECT_EQ(Run(CPqxbDlg::kHorizontalCurves,
                  step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Set(CPqxbDlg::IDC_FILE, L"T:\\Prj\\none.tjd"),
                               step::Check(CPqxbDlg::IDC_WORD), L"ok", L"ok", L"cancel"})),
              IDCANCEL);
    // Six lines but five dialog steps: the second "ok" answers the message box.
    EXPECT_EQ(steps, 5);
    // The planted 0 survives although the Word output was ticked before "ok".
    EXPECT_EQ(StoredAsReportDialog(L"m_nDrawtype"), 0u);
}

TEST_F(PqxbDlgTest, TheCommandsDrawTheirKindFromTheFileOfTheWholeRoad) {
    const struct {
        const wchar_t* command;
        int type, rows;
    } cases[] = {{L"CreateHCurveTable", kHCurveTable, 3}, {L"CreateInterCurveTable", kInterCurveTable, 1}};
    for (const auto& c : cases) {
        // The script only presses "ok", so the stored settings alone choose file mode, the output
        // and no frame.
        StoreAsReportDialog(L"m_nGetDataType", 0);
        StoreAsReportDialog(L"m_nDrawtype", 0);
        StoreAsReportDialog(L"m_bDrawBorder", 0);
        // The second line answers the command's point prompt after the dialog has closed.
        Script(L"ok\n500000,3000000\n");
        Eval(std::wstring(L"(command \"") + c.command + L"\")");
        const std::vector<PageSeen> pages = Pages();
        // An assertion, since the lines below index the first page.
        ASSERT_EQ(pages.size(), 1u) << platform::WideToUtf8(c.command);
        EXPECT_EQ(pages[0].type, c.type);
        EXPECT_EQ(pages[0].rows, c.rows);
        EXPECT_EQ(pages[0].file, L".\\K1.tjd");
        EXPECT_EQ(pages[0].stakeCode, L"K1");
        EXPECT_EQ(pages[0].project, L"Prj");
        // One undo must remove the whole table; it also empties the drawing, so the next command
        // again finds exactly one page.
        Eval(L"(command \"_.UNDO\" \"1\")");
        EXPECT_TRUE(Pages().empty());
    }
}

} // namespace
} // namespace scheduleuitest
