// The report tables' workbooks and documents of a road two kilometres long,
// several table pages of each, through the LISP functions a designer runs,
// printed by LibreOffice as a designer prints them: a table page a sheet
// under its title and headings, every column beside its stakes, every value
// whole on one line.
#include "reporttest.h"

#include "reporttables/curvetable/pqxbdlg.h"
#include "reporttables/designtables/stakecoorddlg.h"
#include "reporttables/earthwork/tfjsbdlg.h"
#include "reporttables/earthwork/tsfbdlg.h"
#include "reporttables/sideslope/ssatdlg.h"
#include "reporttables/subgradedesign/ljsjbdlg.h"

#include "roadstore/hdrfile.h"
#include "roadtest/printroad.h"
#include "schedules/generators/proportions.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"
#include "testkit/workbooks.h"

#include "base/codepage.h"
#include "testing/oracle.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

constexpr double kRoadLength = printroad::kLength;

// A driver that lists a stake 3.217 m after every 10 m of the road in the
// stake coordinate dialog when it opens.
class StakeListDriver : public ui::ScriptedDriver {
protected:
    void BeforeStep(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CZzzbbDrawDlg*>(session.window);
        if (dialog == nullptr || dialog->m_stakeList.Count() > 250) return;
        for (int k = 0; 10.0 * k + 3.217 < kRoadLength; ++k)
            dialog->m_stakeList.Add(10.0 * k + 3.217);
        dialog->m_stakeList.ShowData();
    }
};

class PrintedPagesTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        // The road (roadtest/printroad.h) drawn from its intersection points.
        const std::vector<std::wstring> ips = printroad::IpRows();
        std::vector<const wchar_t*> rows;
        for (const std::wstring& row : ips)
            rows.push_back(row.c_str());
        DrawIpRoad(rows);
        suitetest::WriteText(L"T:\\Prj\\K1.tjd", printroad::IpFile());
        // Level ground; one lane a side; a free slope.
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", printroad::Profile());
        suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99\r\n2100 99\r\n");
        suitetest::WriteText(L"T:\\Prj\\K1.hdm", L"VORL90&K1\r\nK0\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\nRight\r\n"
                                                 L"1 3 -2 0 0 0 0 0\r\nK2000\r\nLeft\r\n1 3 -2 0 0 0 0 0\r\n"
                                                 L"Right\r\n1 3 -2 0 0 0 0 0\r\n");
        HDM::CHdrDataArray results;
        for (double stake : {0.0, kRoadLength}) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
            unit.m_outline.Add(HDM::CDist_High(3.125, 1.25));
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = stake;
            result.m_leftUnits.Add(unit);
            result.m_rightUnits.Add(unit);
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K1.hdr", results));
        ASSERT_TRUE(printroad::WriteEarthwork(L"T:\\Prj\\K1.ewk"));
        ASSERT_TRUE(printroad::WriteEarthwork(L"T:\\Prj\\K1-600.ewk", 600));
        schedules::ProportionRow share;
        const wchar_t* cells[] = {L"0", L"2000", L"100", L"",    L"",    L"",    L"",
                                  L"",  L"100",  L"100", L"100", L"100", L"100", L"100"};
        for (int c = 0; c < 14; ++c)
            share[c] = cells[c];
        ASSERT_TRUE(schedules::WriteProportionFile(L"T:\\Prj\\K1.ljtsf", {share}));
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        ReportTest::TearDown();
    }
    // The LISP function run on the script; the file it saved.
    std::wstring Export(const wchar_t* function, const std::wstring& script) {
        CommandLine();
        Script(script);
        Eval(std::wstring(L"(") + function + L")");
        const std::wstring said = CommandLine();
        const std::wstring saved = suitetest::SavedTableNamed(said);
        EXPECT_FALSE(saved.empty()) << platform::WideToUtf8(function)
                                    << " saved nothing: " << platform::WideToUtf8(said);
        return saved;
    }

    StakeListDriver m_driver;
};

// Every workbook and document of the road, each through its LISP function:
// the curve table (24 curves), the stake coordinates of the road's stakes
// and 200 more, the earthwork table (the whole road and its first 300 m,
// half a page), the subgrade design table (its elevations of three
// decimals), the subgrade earth and rock document (stations every 20 m and
// 7.123 m after each, stretches of 7.123 m and 12.877 m in turn; the
// documents of the first 600 m) and the side slope works workbook
// (ten items a side). Printed in one LibreOffice run, each gives a sheet a
// table page under its title and headings, its last column beside its
// stakes, every value whole on one line and no empty sheet.
TEST_F(PrintedPagesTest, EveryTablePagePrintsOnASheetUnderItsTitleWithEveryValueWhole) {
    for (const char* module : {"openpyxl", "docx"})
        if (platform::test::PythonWithModule(module).empty()) SUITE_ORACLE_MISSING(module);
    // A table's command and script, and what it must print.
    struct Case {
        const wchar_t* function;
        std::wstring script;
        suitetest::PrintedTable printed;
    };
    const Case cases[] = {
        {L"pqxb",
         step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Check(CPqxbDlg::IDC_EXCEL), L"ok"}),
         {"curve workbook", L"", L"平曲线表", {L"JD", L"备注"}, 0}},
        {L"pqxb",
         step::Lines({step::Check(CPqxbDlg::IDC_FROM_FILE), step::Check(CPqxbDlg::IDC_WORD), L"ok"}),
         {"curve document", L"", L"平曲线表", {L"JD", L"备注"}, 2}},
        {L"bl_drawzzzbb",
         step::Lines({step::Check(CZzzbbDrawDlg::IDC_EXCEL), step::Click(CZzzbbDrawDlg::IDC_DRAW)}),
         {"stake coordinate workbook", L"", L"逐桩坐标表", {L"桩号", L"方向角"}, 0}},
        {L"bl_drawzzzbb",
         step::Lines({step::Check(CZzzbbDrawDlg::IDC_WORD), step::Click(CZzzbbDrawDlg::IDC_DRAW)}),
         {"stake coordinate document", L"", L"逐桩坐标表", {L"桩号", L"方位角"}, 2}},
        {L"tfjsb",
         step::Lines({step::Check(CTfjsbDlg::IDC_EXCEL), L"ok"}),
         {"earthwork workbook", L"", L"土方计算表", {L"桩号", L"挖方量"}, 0}},
        // The first 300 m: one half of a page.
        {L"tfjsb",
         step::Lines({step::Set(CTfjsbDlg::IDC_START, L"0"), step::Set(CTfjsbDlg::IDC_END, L"300"),
                      step::Check(CTfjsbDlg::IDC_EXCEL), L"ok"}),
         {"earthwork workbook of half a page", L"", L"土方计算表", {L"桩号", L"挖方量"}, 0, 5}},
        {L"ljsjb",
         step::Lines({step::Check(CLjsjbDlg::IDC_EXCEL), L"ok"}),
         {"subgrade design workbook", L"", L"路基设计表", {L"桩", L"备注"}, 0}},
        // The documents of the first 600 m: their pages of 20 and 27 rows.
        {L"ljsjb",
         step::Lines({step::Set(CLjsjbDlg::IDC_START, L"0"), step::Set(CLjsjbDlg::IDC_END, L"600"),
                      step::Check(CLjsjbDlg::IDC_WORD), L"ok"}),
         {"subgrade design document", L"", L"路基设计表", {L"桩号", L"备注"}, 1}},
        {L"bl_lujitushifangjsb",
         step::Lines({step::Check(CBl_tsfbDlg::IDC_RESULTS),
                      step::Set(CBl_tsfbDlg::IDC_RESULT_FILE, L"T:\\Prj\\K1-600.ewk"),
                      step::Check(CBl_tsfbDlg::IDC_WORD), L"ok"}),
         {"subgrade earth and rock document", L"", L"路基土石方数量计算表", {L"桩号", L"总运量石"}, 1}},
    };
    std::vector<suitetest::PrintedTable> tables;
    for (const Case& c : cases) {
        tables.push_back(c.printed);
        tables.back().path = Export(c.function, c.script);
        ASSERT_FALSE(tables.back().path.empty());
    }
    // The side slope works workbook: its items side by side, the left
    // side's from row 1, the right side's below; a break left of every
    // item and above the right side's, so that each item prints on a page
    // of its own, whole (down, then over: an item's left side, then its
    // right side).
    const std::string openpyxl = platform::test::PythonWithModule("openpyxl");
    suitetest::PrintedTable slopes;
    slopes.what = "side slope works workbook";
    slopes.path =
        Export(L"bl_drawssat", step::Lines({step::Check(CSideSlopeAreaTableDlg::IDC_FACE),
                                            step::Check(CSideSlopeAreaTableDlg::IDC_EXCEL), L"ok"}));
    ASSERT_FALSE(slopes.path.empty());
    slopes.check = [&](const suitetest::PrintedFile& printed) {
        const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(openpyxl, slopes.path);
        std::vector<long> items;
        for (const auto& [at, value] : sheet.cells)
            if (at.first == 1 && value.rfind(L"左侧边坡工程量统计表", 0) == 0) items.push_back(at.second);
        ASSERT_GE(items.size(), 5u) << "several items a side";
        std::vector<long> columnBreaks;
        for (std::size_t k = 1; k < items.size(); ++k)
            columnBreaks.push_back(items[k] - 1);
        EXPECT_EQ(sheet.colBreaks, columnBreaks);
        ASSERT_EQ(sheet.rowBreaks.size(), 1u);
        const long right = sheet.rowBreaks[0] + 1;
        EXPECT_EQ(sheet.At(right, 1), L"右侧边坡工程量统计表1");
        EXPECT_FALSE(sheet.fitToPageWidth) << "printed at its own size, an item a page";
        const std::vector<std::wstring> pages = printed.Pages();
        ASSERT_EQ(pages.size(), 2 * items.size()) << "an item a printed page";
        for (std::size_t k = 0; k < items.size(); ++k)
            for (const bool left : {true, false}) {
                const std::wstring& page = pages[2 * k + (left ? 0 : 1)];
                const std::string where = "page " + std::to_string(2 * k + (left ? 1 : 2));
                const long top = left ? 1 : right;
                EXPECT_NE(page.find(sheet.At(top, items[k])), std::wstring::npos) << where << ": its title";
                for (const wchar_t* heading : {L"桩号", L"挖方(m^2)", L"小计"})
                    EXPECT_NE(page.find(heading), std::wstring::npos)
                        << where << ": " << platform::WideToUtf8(heading);
                // Its first and last stakes.
                for (const long row : {top + 4, top + 46})
                    if (const std::wstring stake = sheet.At(row, items[k]); !stake.empty())
                        EXPECT_NE(page.find(stake), std::wstring::npos)
                            << where << ": " << platform::WideToUtf8(stake);
            }
    };
    tables.push_back(slopes);
    std::vector<suitetest::PrintedFile> printed;
    if (!suitetest::ExpectTablesPrinted(openpyxl, platform::test::PythonWithModule("docx"), tables, printed))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
}

} // namespace
