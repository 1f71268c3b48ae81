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

#include <string>

namespace {

namespace step = suitetest::step;

class TfjsbDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        HDM::CEwkDataArray records;
        for (double stake : {100.0, 150.0, 200.0}) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    }
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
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
        const bool box = row.file != std::wstring(L"T:\\Prj\\K1.ewk");
        const std::wstring start = step::Set(CTfjsbDlg::IDC_START, row.start);
        const std::wstring end = step::Set(CTfjsbDlg::IDC_END, row.end);
        const std::wstring script = box ? step::Lines({start, end, L"ok", L"ok", L"cancel"})
                                        : step::Lines({start, end, L"ok", L"cancel"});
        EXPECT_EQ(Run(script, row.file), IDCANCEL) << row.label;
        if (box)
            EXPECT_TRUE(Shown(row.said)) << row.label;
        else
            EXPECT_NE(std::wstring(DL::BalloonToolTip().ShownText().GetString()).find(row.said), std::wstring::npos)
                << row.label;
    }
}

TEST_F(TfjsbDlgTest, TheSheetSizeIsStoredEvenWhenOkRefuses) {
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

} // namespace
