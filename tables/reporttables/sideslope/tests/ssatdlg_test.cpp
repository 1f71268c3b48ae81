// The side slope area table dialog and (bl_drawssat): the main road's result
// file at opening, the OK checks and the hand-over to the table.
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablerows.h"
#include "reporttables/sideslope/ssatdlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"

#include <string>

namespace {

namespace step = suitetest::step;

class SsatDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    void TearDown() override {
        reporttables::SetExportWriter({});
        ReportTest::TearDown();
    }
    // The main road's result file with a slope on each side of every station.
    static void WriteResults(const wchar_t* path = L"T:\\Prj\\K1.ewk") {
        HDM::CEwkDataArray records;
        for (double stake : {100.0, 150.0, 200.0}) {
            HDM::CEwkData record;
            record.m_dStake = stake;
            HDM::CEwkDMData slope;
            slope.m_dFillLength = 4;
            record.m_leftDM.Add(slope);
            record.m_rightDM.Add(slope);
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(path, records));
    }
    static std::wstring Tipped() { return DL::BalloonToolTip().ShownText().GetString(); }
};

TEST_F(SsatDlgTest, WithoutAResultFileThePathIsEmptyAndOkSaysSo) {
    Script(step::Lines({L"ok", L"ok", L"cancel"}));
    CSideSlopeAreaTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_strFile.IsEmpty());
    EXPECT_EQ(dialog.m_dRangeStart, 0);
    EXPECT_EQ(dialog.m_dRangeEnd, 0);
    EXPECT_TRUE(Shown(L"土方结果文件不存在。"));
}

TEST_F(SsatDlgTest, TheEndsAreCheckedAgainstTheFileWithinTheDrawingsStep) {
    WriteResults();
    const struct {
        const char* label;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip; // null: accepted
    } rows[] = {
        {"the file's ends within the step", L"99.9996", L"200.0009", nullptr},
        {"a start a step before the first station", L"99.998", L"200", L"起始桩号99.998小于最小桩号100"},
        {"an end a step after the last station", L"100", L"200.002", L"结束桩号200.002大于最大桩号200"},
        {"ends closer than the step", L"150", L"150.0005", L"结束桩号必须大于起始桩号"},
    };
    for (const auto& row : rows) {
        DL::HideToolTip();
        const std::wstring start = step::Set(CSideSlopeAreaTableDlg::IDC_START, row.start);
        const std::wstring end = step::Set(CSideSlopeAreaTableDlg::IDC_END, row.end);
        Script(row.tip == nullptr ? step::Lines({start, end, L"ok"}) : step::Lines({start, end, L"ok", L"cancel"}));
        CSideSlopeAreaTableDlg dialog;
        const INT_PTR answer = dialog.DoModal();
        EXPECT_EQ(dialog.m_strFile, L"T:\\Prj\\K1.ewk") << row.label;
        if (row.tip == nullptr) {
            EXPECT_EQ(answer, IDOK) << row.label;
            EXPECT_NEAR(dialog.m_dRangeStart, 99.9996, 1e-9) << row.label;
        } else {
            EXPECT_EQ(answer, IDCANCEL) << row.label;
            EXPECT_NE(Tipped().find(row.tip), std::wstring::npos) << row.label;
        }
    }
}

TEST_F(SsatDlgTest, AResultFileThatDoesNotReadClearsTheRangeAndBlocksOk) {
    WriteResults();
    suitetest::WriteText(L"T:\\Prj\\bad.ewk", L"not an earthwork file");
    Script(step::Lines({step::Click(CSideSlopeAreaTableDlg::IDC_BROWSE), L"file T:\\Prj\\bad.ewk", L"ok", L"ok",
                        L"ok", L"cancel"}));
    CSideSlopeAreaTableDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.m_records.IsEmpty());
    EXPECT_EQ(dialog.m_dRangeEnd, 0);
    EXPECT_EQ(dialog.m_strRange, L"0 ~ 0");
    EXPECT_TRUE(Shown(L"土方结果文件没有可统计的数据。"));
}

TEST_F(SsatDlgTest, OkHandsTheRangeAndOutputToTheTable) {
    WriteResults();
    int table = -1;
    INT_PTR leftPages = 0;
    int firstPageRows = 0;
    reporttables::SetExportWriter([&](int kind, bool, HWND) {
        table = kind;
        leftPages = reporttables::g_ssatRows.GetSize();
        if (leftPages > 0) firstPageRows = reporttables::g_ssatRows[0].m_nUsed;
        return reporttables::ExportOutcome{};
    });
    Script(step::Lines({step::Set(CSideSlopeAreaTableDlg::IDC_START, L"150"),
                        step::Check(CSideSlopeAreaTableDlg::IDC_EXCEL), L"ok"}));
    EXPECT_EQ(Eval(L"(bl_drawssat)"), L"nil");
    EXPECT_EQ(table, reporttables::kExportSideSlopes);
    EXPECT_EQ(leftPages, 1);
    EXPECT_EQ(firstPageRows, 2); // stakes 150 and 200
    // The output is kept for the next opening.
    Script(L"cancel\n");
    CSideSlopeAreaTableDlg again;
    again.DoModal();
    EXPECT_EQ(again.m_nTableType, 2);
}

} // namespace
