// The earthwork calculation table dialog: the file's range at opening, the
// OK checks and the sheet size stored before them.
#include "reporttest.h"

#include "reporttables/earthwork/tfjsbdlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ui/driver.h"

#include <functional>
#include <string>

namespace {

namespace step = suitetest::step;

// Hands the earthwork dialog to a test's callback before a scripted step runs, so a test can look
// at the controls while DoModal is still inside its loop.
class TfjsbDriver : public ui::ScriptedDriver {
public:
    std::function<void(CTfjsbDlg&)> onStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        // The cast lets only the earthwork dialog through: a step aimed at another window, such as
        // a message box, gives null and skips the callback. An empty onStep is skipped too, as
        // calling it would throw.
        if (auto* dialog = dynamic_cast<CTfjsbDlg*>(session.window); dialog != nullptr && onStep) onStep(*dialog);
    }
};

class TfjsbDlgTest : public reporttest::ReportTest {
protected:
    TfjsbDriver m_driver;
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        HDM::CEwkDataArray records;
        // The tests count on these stakes: the file's range is 100 to 200, so 90 lies before it
        // and 150 inside it.
        for (double stake : {100.0, 150.0, 200.0}) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    }
    void TearDown() override {
        // The driver is a member of the fixture, so it must be unset here, or the ui layer would
        // keep a pointer to a destroyed object in the next test.
        ui::SetDriver(nullptr);
        ReportTest::TearDown();
    }
    // Runs one dialog through the script and returns its answer. The dialog is local, so its range
    // is copied to m_start and m_end before it goes.
    INT_PTR Run(const std::wstring& script, const wchar_t* file = L"T:\\Prj\\K1.ewk") {
        Script(script);
        CTfjsbDlg dialog;
        dialog.m_strFile = file;
        const INT_PTR answer = dialog.DoModal();
        m_start = dialog.m_dRangeStart;
        m_end = dialog.m_dRangeEnd;
        return answer;
    }
    double m_start = 0;
    double m_end = 0;
};

TEST_F(TfjsbDlgTest, OkTakesTheRangeOfTheFile) {
    // Only the start is typed. The end of 200 therefore comes from the file's last station.
    EXPECT_EQ(Run(step::Lines({step::Set(CTfjsbDlg::IDC_START, L"120"), L"ok"})), IDOK);
    EXPECT_EQ(m_start, 120);
    EXPECT_EQ(m_end, 200);
}

TEST_F(TfjsbDlgTest, OkRefusesWhatItCannotUse) {
    const struct {
        const char* label;
        const wchar_t* file;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* said; // box or tip
    } rows[] = {
        {"a missing file", L"T:\\Prj\\none.ewk", L"100", L"200", L"文件 T:\\Prj\\none.ewk 不存在,请检查"},
        {"equal ends", L"T:\\Prj\\K1.ewk", L"150", L"150", L"结束桩号必须大于起始桩号"},
        {"a start before the first station", L"T:\\Prj\\K1.ewk", L"90", L"200", L"起始桩号90小于最小桩号100"},
    };
    for (const auto& row : rows) {
        // Only the missing file is reported in a message box, which takes one more "ok" to close;
        // the range errors show as a balloon tip.
        const bool box = row.file != std::wstring(L"T:\\Prj\\K1.ewk");
        const std::wstring start = step::Set(CTfjsbDlg::IDC_START, row.start);
        const std::wstring end = step::Set(CTfjsbDlg::IDC_END, row.end);
        const std::wstring script = box ? step::Lines({start, end, L"ok", L"ok", L"cancel"})
                                        : step::Lines({start, end, L"ok", L"cancel"});
        // IDCANCEL proves the refusal: had OK been accepted, the dialog would have closed with
        // IDOK before reaching "cancel".
        EXPECT_EQ(Run(script, row.file), IDCANCEL) << row.label;
        if (box)
            EXPECT_TRUE(Shown(row.said)) << row.label;
        else
            EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(row.said), std::wstring::npos)
                << row.label;
    }
}

TEST_F(TfjsbDlgTest, TheSheetSizeIsStoredEvenWhenOkRefuses) {
    // An end of 100 equals the file's first stake, so the range is empty and OK refuses it.
    EXPECT_EQ(Run(step::Lines({step::Choose(CTfjsbDlg::IDC_SHEET_SIZE, 1), step::Set(CTfjsbDlg::IDC_END, L"100"),
                               L"ok", L"cancel"})),
              IDCANCEL);
    // The next opening shows it.
    CTfjsbDlg dialog;
    dialog.m_strFile = L"T:\\Prj\\K1.ewk";
    Script(L"cancel\n");
    dialog.DoModal();
    EXPECT_EQ(dialog.m_nSheetSize, 1);
}

TEST_F(TfjsbDlgTest, TheSplitBoxOpensWithTheClearingType) {
    bool checked = false;
    m_driver.onStep = [&](CTfjsbDlg& dialog) {
        // Looks once, at the first step where the controls exist. Later steps choose type 7, after
        // which the split box is no longer disabled.
        if (checked || !dialog.GetDlgItem(CTfjsbDlg::IDC_SPLIT)) return;
        checked = true;
        EXPECT_FALSE(dialog.GetDlgItem(CTfjsbDlg::IDC_SPLIT)->IsWindowEnabled());
        EXPECT_TRUE(dialog.GetDlgItem(CTfjsbDlg::IDC_SHEET_SIZE)->IsWindowEnabled());
    };
    ui::SetDriver(&m_driver);
    const std::wstring script = step::Lines({step::Choose(CTfjsbDlg::IDC_TABLE_TYPE, 7), step::Check(CTfjsbDlg::IDC_SPLIT),
                                             step::Check(CTfjsbDlg::IDC_EXCEL), L"ok"});
    Script(script);
    CTfjsbDlg dialog;
    dialog.m_strFile = L"T:\\Prj\\K1.ewk";
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this the test would pass even if the callback had never reached its expectations.
    EXPECT_TRUE(checked);
    EXPECT_EQ(dialog.m_nTableType, 7);
    EXPECT_TRUE(dialog.m_bSplit);
    EXPECT_EQ(dialog.m_nOutputType, 2);
}

TEST_F(TfjsbDlgTest, AFileThatDoesNotReadLeavesNoRangeToAccept) {
    suitetest::WriteText(L"T:\\Prj\\bad.ewk", L"not an earthwork file");
    // Browsing to the broken file: its reading error, then OK stops quietly.
    Script(step::Lines({step::Click(CTfjsbDlg::IDC_BROWSE), L"file T:\\Prj\\bad.ewk", L"ok", L"ok", L"ok",
                        L"cancel"}));
    CTfjsbDlg dialog;
    // Opening on a good file first gives the dialog a range up to 200, so the zero end below shows
    // that the failed read dropped it.
    dialog.m_strFile = L"T:\\Prj\\K1.ewk";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_records.IsEmpty());
    EXPECT_EQ(dialog.m_dRangeEnd, 0);
}

} // namespace
