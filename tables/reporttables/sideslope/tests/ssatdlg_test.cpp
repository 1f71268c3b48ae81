// The side slope area table dialog and (bl_drawssat): the main road's result
// file at opening, the OK checks and the hand-over to the table; the table's
// document and workbook through the command, read back by python-docx and
// openpyxl and printed by LibreOffice.
#include "reporttest.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/records/tablerows.h"
#include "reporttables/sideslope/ssatdlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/workbooks.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "office/excel.h"
#include "testing/oracle.h"

#include <cmath>
#include <cwchar>
#include <string>
#include <vector>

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

// The road of the office outputs: stations every 20 m from 0 to 480, each
// side's two records of 22 stakes and of the last four (sharing stake 420).
// On the left a fill slope of 1 + i/8 m along its face at station i, none at
// stations 5 and 6; on the right a cut slope of 2 + i/16 m, and a fill slope
// at the road's last station alone (0.75 m).
constexpr int kOfficeStations = 25;

double OfficeStation(int i) {
    return 20.0 * i;
}

struct OfficeSlopes {
    double fill, cut;
};

OfficeSlopes OfficeLengths(bool left, int i) {
    if (left) return {i == 5 || i == 6 ? 0 : 1 + i / 8.0, 0};
    return {i == kOfficeStations - 1 ? 0.75 : 0, 2 + i / 16.0};
}

void WriteOfficeRoad() {
    HDM::CEwkDataArray records;
    for (int i = 0; i < kOfficeStations; ++i) {
        HDM::CEwkData record;
        record.m_dStake = OfficeStation(i);
        for (bool left : {true, false}) {
            HDM::CEwkDMData slope;
            slope.m_nType = 5;
            slope.m_dFillLength = OfficeLengths(left, i).fill;
            slope.m_dCutLength = OfficeLengths(left, i).cut;
            slope.m_dFillWidth = slope.m_dFillLength / 2;
            slope.m_dCutWidth = slope.m_dCutLength / 2;
            (left ? record.m_leftDM : record.m_rightDM).Add(slope);
        }
        records.Add(record);
    }
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
}

// The stations of record r of a side: 0 to 21, then 21 to 24.
int OfficeRecordFirst(int r) {
    return 21 * r;
}
int OfficeRecordCount(int r) {
    return r == 0 ? 22 : kOfficeStations - 21;
}

// A cell's number against the expected value; an empty cell shows a zero
// (no slope, no stake).
void ExpectOfficeNumber(const std::wstring& text, double expected, const std::string& where) {
    if (text.empty()) {
        EXPECT_EQ(expected, 0) << where << ": empty";
        return;
    }
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    EXPECT_EQ(*end, L'\0') << where << ": " << platform::WideToUtf8(text);
    EXPECT_NEAR(value, expected, 0.0005 + 1e-9) << where;
}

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

// The document through the command: one table a page of a side, a stake's
// stake and slope lengths side by side in its rows, an interval's distance,
// average lengths and areas in the rows between its stakes, each record of
// the side in its half of the page and its subtotals under its areas, the
// values the slopes of the file give (the areas their distance times their
// mean length); LibreOffice prints a page a side.
TEST_F(SsatDlgTest, TheDocumentHoldsAStakesAndAnIntervalsValuesInARow) {
    WriteOfficeRoad();
    static const std::string python = platform::test::PythonWithModule("docx");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-docx");
    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_FACE), step::Check(CSideSlopeAreaTableDlg::IDC_WORD),
                        L"ok"}));
    EXPECT_EQ(Eval(L"(bl_drawssat)"), L"nil");
    const std::wstring path = L"T:\\Prj\\边坡面积表.docx";
    ASSERT_TRUE(suitetest::NativeExists(path));
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(python, path);
    ASSERT_EQ(tables.size(), 2u) << "a page a side, a table a page";
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const auto& rows = tables[static_cast<std::size_t>(side)];
        ASSERT_EQ(rows.size(), 47u) << "two heading rows, 44 rows of 22 stakes, the subtotals";
        EXPECT_EQ(rows[0][0], L"桩号");
        EXPECT_EQ(rows[1][10], L"填方");
        for (int r = 0; r < 2; ++r) {
            const std::size_t o = 8 * static_cast<std::size_t>(r);
            const int first = OfficeRecordFirst(r), count = OfficeRecordCount(r);
            double fillSum = 0, cutSum = 0;
            for (int k = 0; k < 22; ++k) {
                const std::string where = (left ? "left" : "right") + std::string(" record ") + std::to_string(r) +
                                          " stake " + std::to_string(k);
                const std::vector<std::wstring>& stakeRow = rows[2 + 2 * static_cast<std::size_t>(k)];
                ASSERT_EQ(stakeRow.size(), 16u) << where;
                if (k >= count) {
                    for (std::size_t c = 0; c < 8; ++c) EXPECT_EQ(stakeRow[o + c], L"") << where << " cell " << c;
                    continue;
                }
                const OfficeSlopes at = OfficeLengths(left, first + k);
                ExpectOfficeNumber(stakeRow[o], OfficeStation(first + k), where);
                ExpectOfficeNumber(stakeRow[o + 2], at.fill, where + " fill length");
                ExpectOfficeNumber(stakeRow[o + 3], at.cut, where + " cut length");
                if (k + 1 >= count) continue;
                // The interval to the next stake, on the row between them.
                const OfficeSlopes next = OfficeLengths(left, first + k + 1);
                const std::vector<std::wstring>& row = rows[3 + 2 * static_cast<std::size_t>(k)];
                const double fill = (at.fill + next.fill) / 2, cut = (at.cut + next.cut) / 2;
                EXPECT_EQ(row[o], stakeRow[o]) << where << ": the interval's row begins on its stake";
                ExpectOfficeNumber(row[o + 1],
                             std::wcstod(rows[4 + 2 * static_cast<std::size_t>(k)][o].c_str(), nullptr) -
                                 std::wcstod(stakeRow[o].c_str(), nullptr),
                             where + " distance between its stakes");
                ExpectOfficeNumber(row[o + 1], 20, where + " distance");
                ExpectOfficeNumber(row[o + 4], fill, where + " mean fill length");
                ExpectOfficeNumber(row[o + 5], cut, where + " mean cut length");
                ExpectOfficeNumber(row[o + 6], 20 * fill, where + " fill area");
                ExpectOfficeNumber(row[o + 7], 20 * cut, where + " cut area");
                fillSum += 20 * fill;
                cutSum += 20 * cut;
            }
            EXPECT_EQ(rows[46][o], L"小计");
            ExpectOfficeNumber(rows[46][o + 6], fillSum, "subtotal of the fill areas");
            ExpectOfficeNumber(rows[46][o + 7], cutSum, "subtotal of the cut areas");
        }
    }
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    EXPECT_EQ(printed.pages, 2);
}

// The workbook through the command: every stake's fill and cut slope length
// that the file gives, the road's last stake's too, which no interval
// follows.
TEST_F(SsatDlgTest, TheWorkbookShowsEveryStakesSlopeLengthsTheLastStakesToo) {
    WriteOfficeRoad();
    Script(step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_FACE), step::Check(CSideSlopeAreaTableDlg::IDC_EXCEL),
                        L"ok"}));
    EXPECT_EQ(Eval(L"(bl_drawssat)"), L"nil");
    const std::wstring path = L"T:\\Prj\\边坡面积表.xlsx";
    ASSERT_TRUE(suitetest::NativeExists(path));
    static const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    suitetest::ExpectXlsxReadersAgree(python, path);
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    Excel::_WorkbookPtr book = app->Workbooks->Open(_bstr_t(path.c_str()));
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    const auto text = [&](long row, long col) {
        const _variant_t value = sheet->Cells->Item(row, col)->Value;
        return value.vt == VT_EMPTY ? std::wstring() : std::wstring(_bstr_t(value));
    };
    // A side's item r at column 1 + 9r, the left side's from row 1, the
    // right side's from row 52; stake k's band from row 4 + 2k below it.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        for (int r = 0; r < 2; ++r) {
            const long top = left ? 1 : 52, c = 1 + 9 * r;
            for (int k = 0; k < OfficeRecordCount(r); ++k) {
                const std::string where = (left ? "left" : "right") + std::string(" record ") + std::to_string(r) +
                                          " stake " + std::to_string(k);
                const OfficeSlopes at = OfficeLengths(left, OfficeRecordFirst(r) + k);
                const long band = top + 4 + 2 * k;
                ExpectOfficeNumber(text(band, c), OfficeStation(OfficeRecordFirst(r) + k), where);
                ExpectOfficeNumber(text(band, c + 2), at.fill, where + " fill length");
                ExpectOfficeNumber(text(band, c + 3), at.cut, where + " cut length");
            }
        }
    }
    book->Close(VARIANT_FALSE);
    app->Quit();
}

} // namespace
