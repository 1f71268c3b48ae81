// The allocation tables, written through the workbook model, saved, and
// read back (by our layer and by openpyxl).
#include "haulplan/doc/alloctables.h"

#include "haultest.h"

#include "testing/oracle.h"
#include "base/codepage.h"
#include "testkit/officeprint.h"
#include "testkit/workbooks.h"

#include <cmath>
#include <cwchar>
#include <filesystem>

using haultest::ModelTest;
using haultest::Segment;

namespace {

// Fixture that checks the tables as they stand in a saved file. A test builds its scene in the
// inherited model, Table writes it through one CExcelBase and saves it, and the assertions read
// the cells through the second one, `reader`, which has opened that file afresh.
class AllocTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        std::filesystem::create_directories(suitetest::Native(L"T:\\Prj"));
    }
    // Runs after tests that never opened the reader too, so ExitExcel has to bear being called on
    // an instance that RunExcel did not start.
    void TearDown() override { reader.ExitExcel(); }

    // Writes the table into a new workbook, saves it and opens it again.
    void Table(void (*write)(CExcelBase&, const CAllocationManager&), const std::wstring& name) {
        // The workbook is saved as T:\Prj\<name>.xlsx, in the directory SetUp made. A test that
        // opens the file again by path has to spell the same name.
        const std::wstring path = L"T:\\Prj\\" + name + L".xlsx";
        CExcelBase excel;
        ASSERT_TRUE(excel.RunExcel(false));
        excel.AddNewWorkbook(name.c_str(), L"");
        write(excel, model);
        excel.Save(CString(path.c_str()), true);
        // The writing instance is closed before openpyxl and `reader` open the file, so both see
        // what was saved and not a workbook still being edited.
        excel.ExitExcel();
        // Static, so the search for an interpreter with openpyxl runs once per process. Without
        // one the comparison is left out, or counts as a non-fatal failure when oracles are
        // required. Either way our own layer still reads the file below.
        static const std::string python = platform::test::PythonWithModule("openpyxl");
        if (!python.empty())
            suitetest::ExpectXlsxReadersAgree(python, path);
        else if (platform::test::OraclesRequired())
            ADD_FAILURE() << "python3-openpyxl is not installed, and SUITE_REQUIRE_ORACLES is set";
        ASSERT_TRUE(reader.RunExcel(false));
        reader.OpenWorkbook(path.c_str(), false);
    }
    // A blank cell reads as an empty string, which is how the tests check that a value was left
    // out or that a table has ended.
    std::wstring Text(long row, long col) { return reader.GetText(row, col).GetString(); }
    // Gives the absolute address of the merged block that holds the cell, such as $A$1:$AA$1 for
    // the title, so one cell is enough to check the extent of a merge.
    std::wstring Merged(long row, long col) {
        return std::wstring(_bstr_t(reader.m_sheet->Cells->Item(row, col)->GetMergeArea()->GetAddress()));
    }

    CExcelBase reader;
};

// The negative cases tell floor from truncation: -0.5 m lies in kilometre -1, where cutting off
// the fraction would give 0, and -1000.5 goes to -2 while -1000 stays at -1.
TEST(KmIndexTest, FloorOfTheKilometre) {
    const std::pair<double, int> cases[] = {{-0.5, -1}, {999.9, 0}, {1000, 1}, {-1000, -1}, {-1000.5, -2}, {0, 0},
                                            {500123.4, 500}};
    for (auto [x, k] : cases) EXPECT_EQ(haulplan::KmIndex(x), k) << x;
}

TEST_F(AllocTablesTest, TheQuantityTableHeadAndTheRowsOfAnAllocation) {
    // The table starts its data at row 7 in the order of these five segments, so they stand in
    // rows 7 to 11. The third and fourth arguments of Segment are cut and fill.
    model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 0, 100), Segment(120, 140, 0, 100),
                      Segment(200, 220, 300, 0), Segment(400, 420, 0, 10)});
    // A pit is given by its middle and capacity and reaches 30 m to both sides. This one spans 970
    // to 1030, and those are the ends the replay below names it by.
    model.DefineSpoilPit(1000, 500);
    // Distances run between middles: 0~20 has its middle at 10 and 20~50 at 35, hence 25 m. The
    // next haul goes back from 210 to 130, hence 80 m.
    ASSERT_TRUE(model.ReplayAllocation(0, 20, 20, 50, 0));     // 25 m, kind 1
    ASSERT_TRUE(model.ReplayAllocation(200, 220, 120, 140, 0)); // 80 m, kind 1
    ASSERT_TRUE(model.ReplayAllocation(200, 220, 400, 420, 0)); // a second haul into another row
    ASSERT_TRUE(model.ReplayAllocation(200, 220, 970, 1030, 0)); // kind 3 from (200, 220)
    Table(haulplan::WriteQuantityTable, L"土石方数量计算表");
    EXPECT_EQ(Text(1, 1), L"土 石 方 数 量 计 算 表");
    EXPECT_EQ(Merged(1, 1), L"$A$1:$AA$1");
    EXPECT_EQ(Text(3, 1), L"   工程");
    EXPECT_EQ(Merged(3, 1), L"$A$3:$V$3");
    EXPECT_EQ(Merged(4, 1), L"$A$4:$A$6");
    EXPECT_EQ(Text(4, 3), L"挖           方 (m^3)");
    EXPECT_EQ(Merged(4, 3), L"$C$4:$I$4");
    EXPECT_EQ(Text(6, 9), L"坚石");
    EXPECT_EQ(Text(5, 17), L"平均运距(Km)");
    EXPECT_EQ(Merged(5, 17), L"$Q$5:$R$5");
    EXPECT_EQ(Text(6, 22), L"(Km)");
    EXPECT_EQ(Merged(4, 27), L"$AA$4:$AA$6");

    // Row 7: the source (0, 20), its cut as loaded; row 8 the target.
    EXPECT_EQ(Text(7, 1), L"0~20");
    EXPECT_EQ(reader.GetNum(7, 2), 20);
    EXPECT_EQ(reader.GetNum(7, 3), 300);
    // The last class takes 30 percent of the cut: 0.30 * 300 = 90.
    EXPECT_EQ(reader.GetNum(7, 9), 90);
    EXPECT_EQ(Text(7, 10), L""); // no fill: 0 stays empty
    EXPECT_EQ(Text(8, 1), L"20~50");
    EXPECT_EQ(reader.GetNum(8, 10), 100);
    // The soil classes hold 10, 10 and 15 percent of the 300 cut, together 105, and all of it goes
    // into this haul. The next column has the 7.79 of rock that covers the rest of the need.
    EXPECT_NEAR(reader.GetNum(8, 15), 105, 1e-3);
    EXPECT_NEAR(reader.GetNum(8, 16), 7.79, 0.005);
    // Metres become kilometres: 25 / 1000. Soil and rock travelled in the same haul, so both mean
    // distances are equal.
    EXPECT_NEAR(reader.GetNum(8, 17), 0.025, 1e-9);
    EXPECT_NEAR(reader.GetNum(8, 18), 0.025, 1e-9);
    EXPECT_EQ(Text(8, 13), L"");
    // (120, 140) gets 80 m: 0.08 km.
    EXPECT_NEAR(reader.GetNum(9, 17), 0.08, 1e-9);
    // The waste lands in the source's row.
    const HaulRecord wasted = model.GetHaulRecords().back();
    ASSERT_EQ(wasted.kind, kHaulWasted);
    EXPECT_NEAR(reader.GetNum(10, 23) + reader.GetNum(10, 24), wasted.soil + wasted.rock, 1e-3);
    // What is left to waste is rock: its mean haul, and none for soil.
    EXPECT_EQ(wasted.soil, 0);
    EXPECT_EQ(Text(10, 25), L"");
    EXPECT_NEAR(reader.GetNum(10, 26), wasted.distance / 1000, 1e-9);
    // Row 11 is the fill segment 400~420, which wasted nothing, so its waste column stays blank.
    EXPECT_EQ(Text(11, 23), L"");
}

// Equal volumes: the volume-weighted mean is their distances' mean.
TEST_F(AllocTablesTest, LongHaulsOfEqualVolumesMeanTheirDistances) {
    // The middles are 10, 110 and 410. The need of 200 is larger than both cuts of 50 together, so
    // neither haul is cut short and their volumes are equal: (100 + 300) / 2 = 200 m, or 0.2 km.
    model.BuildScene({Segment(0, 20, 50, 0), Segment(100, 120, 0, 200), Segment(400, 420, 50, 0)});
    ASSERT_TRUE(model.ReplayAllocation(0, 20, 100, 120, 0));   // 100 m
    ASSERT_TRUE(model.ReplayAllocation(400, 420, 100, 120, 0)); // 300 m
    Table(haulplan::WriteQuantityTable, L"均距");
    EXPECT_NEAR(reader.GetNum(8, 17), 0.2, 1e-9);
    EXPECT_NEAR(reader.GetNum(8, 18), 0.2, 1e-9);
}

TEST_F(AllocTablesTest, KilometreRowsSplitAtEveryBoundary) {
    // The expected rows have fill before cut, as the table's columns do, while Segment takes cut
    // before fill: Segment(100, 140, 40, 8) gives the row 100, 140, 8, 40.
    struct Case {
        const char* name;
        std::vector<StakeAllocationRecord> records;
        std::vector<std::array<double, 4>> rows; // start, end, fill, cut
    };
    // Volumes are shared out by length. The record 980~1020 with a cut of 40 gives 20 to either
    // side of 1000, so the rows hold 20 + 20 = 40 and 20 + 40 = 60. A record that ends on a
    // boundary leaves no empty row behind it.
    const Case cases[] = {
        {"an inner record split 20 / 20",
         {Segment(960, 980, 20, 0), Segment(980, 1020, 40, 0), Segment(1020, 1060, 40, 0)},
         {{960, 1000, 0, 40}, {1000, 1060, 0, 60}}},
        {"a single record", {Segment(100, 140, 40, 8)}, {{100, 140, 8, 40}}},
        {"the first record crosses", {Segment(990, 1010, 20, 0), Segment(1010, 1030, 20, 0)},
         {{990, 1000, 0, 10}, {1000, 1030, 0, 30}}},
        {"a record across two boundaries", {Segment(900, 2100, 1200, 120)},
         {{900, 1000, 10, 100}, {1000, 2000, 100, 1000}, {2000, 2100, 10, 100}}},
        {"ending on a boundary", {Segment(980, 1000, 20, 0), Segment(1000, 1020, 20, 0)},
         {{980, 1000, 0, 20}, {1000, 1020, 0, 20}}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.BuildScene(c.records);
        // Table starts the reader again for each case, so the workbook of the case before has to
        // be closed first. On the first pass nothing is open yet.
        reader.ExitExcel();
        Table(haulplan::WriteKilometreTable, L"km" + std::to_wstring(n++));
        EXPECT_EQ(Text(1, 1), L"开始桩号");
        EXPECT_EQ(Text(1, 4), L"挖方");
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            for (long col = 1; col <= 4; ++col)
                EXPECT_NEAR(reader.GetNum(long(i) + 2, col), c.rows[i][std::size_t(col - 1)], 1e-9)
                    << "row " << i << " column " << col;
        // The row after the last expected one has to be blank, otherwise a surplus split would go
        // unnoticed.
        EXPECT_EQ(Text(long(c.rows.size()) + 2, 1), L"");
    }
}

// Each kilometre's haul in m³·km: every haul's volume times its distance,
// by the kilometre of its source.
TEST_F(AllocTablesTest, HaulsBySourceKilometre) {
    // The source of the first haul stands at -1000: kilometre -1.
    model.BuildScene({Segment(-1010, -990, 100, 0), Segment(-990, -970, 0, 10), Segment(100, 120, 100, 0),
                      Segment(120, 140, 0, 10), Segment(140, 160, 0, 10), Segment(1500, 1520, 100, 0),
                      Segment(1520, 1540, 0, 10)});
    // The kilometre comes from the middle of the source: -1000 gives K -1, 110 gives K 0 for the
    // next two hauls, and 1510 gives K 1.
    ASSERT_TRUE(model.ReplayAllocation(-1010, -990, -990, -970, 0));
    ASSERT_TRUE(model.ReplayAllocation(100, 120, 120, 140, 0));
    ASSERT_TRUE(model.ReplayAllocation(100, 120, 140, 160, 0));
    ASSERT_TRUE(model.ReplayAllocation(1500, 1520, 1520, 1540, 0));
    Table(haulplan::WriteKilometreHaulTable, L"运距");
    EXPECT_EQ(Text(1, 2), L"公里");
    EXPECT_EQ(Text(2, 2), L"K -1");
    EXPECT_EQ(Text(3, 2), L"K 0");
    EXPECT_EQ(Text(4, 2), L"K 1");
    EXPECT_EQ(Text(1, 3), L"运量(m³·km)");
    EXPECT_EQ(reader.GetNum(2, 1), 1);
    EXPECT_EQ(reader.GetNum(4, 1), 3);
    const std::vector<HaulRecord>& hauls = model.GetHaulRecords();
    ASSERT_EQ(hauls.size(), 4u);
    // Recomputes the expected figure from the model's own records, in m³ times km, so the test
    // checks how hauls are grouped and summed and not the volumes themselves.
    const auto haul = [&hauls](std::size_t i) { return (hauls[i].soil + hauls[i].rock) * hauls[i].distance / 1000; };
    EXPECT_NEAR(reader.GetNum(2, 3), haul(0), 1e-9);
    EXPECT_NEAR(reader.GetNum(3, 3), haul(1) + haul(2), 1e-9);
    EXPECT_NEAR(reader.GetNum(4, 3), haul(3), 1e-9);
    // The total follows directly after the last kilometre, here in row 5 after three of them.
    EXPECT_EQ(Text(5, 2), L"合计");
    EXPECT_NEAR(reader.GetNum(5, 3), haul(0) + haul(1) + haul(2) + haul(3), 1e-9);
    EXPECT_EQ(Text(6, 1), L"");
}

// The list as the operation pane shows it: every value to its three
// decimals, every from / to interval whole in its column, on the sheet and
// printed.
TEST_F(AllocTablesTest, HaulVolumesToThreeDecimalsAndIntervalsWhole) {
    model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 0, 100), Segment(140, 160, 70, 0),
                      Segment(1160, 1180, 0, 35)});
    ASSERT_TRUE(model.ReplayAllocation(0, 20, 20, 50, 0));
    ASSERT_TRUE(model.ReplayAllocation(140, 160, 1160, 1180, 0));
    Table(haulplan::WriteHaulVolumeTable, L"运量");
    EXPECT_EQ(Text(1, 6), L"运距");
    const std::vector<HaulRecord>& hauls = model.GetHaulRecords();
    ASSERT_EQ(hauls.size(), 2u);
    // Set once a value has more than three decimals. Without such a value the comparison below
    // would also pass for a table that did not round.
    bool unrounded = false;
    for (std::size_t i = 0; i < hauls.size(); ++i) {
        const long row = static_cast<long>(i) + 2;
        EXPECT_EQ(Text(row, 2), hauls[i].source);
        EXPECT_EQ(Text(row, 3), hauls[i].target);
        const double values[] = {hauls[i].soil, hauls[i].rock, hauls[i].distance};
        for (long col = 4; col <= 6; ++col) {
            const double value = values[col - 4];
            unrounded = unrounded || value * 1000 != std::round(value * 1000);
            // The pane's text of the value, read back as a number.
            wchar_t shown[64];
            // Formatting and parsing gives the very double that the three shown decimals stand
            // for, so the cell can be compared without a tolerance. A cell holding the full value
            // under a three-decimal display format would fail.
            std::swprintf(shown, 64, L"%.3f", value);
            EXPECT_DOUBLE_EQ(reader.m_sheet->Cells->Item(row, col)->GetValue().dblVal, std::wcstod(shown, nullptr))
                << "row " << row << " column " << col;
        }
    }
    EXPECT_TRUE(unrounded) << "the hauls carry more than three decimals";
    EXPECT_EQ(Text(3, 2), L"(140.000~160.000)");
    static const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    suitetest::ExpectXlsxColumnsHoldTheirTexts(python, L"T:\\Prj\\运量.xlsx");
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(L"T:\\Prj\\运量.xlsx", printed))
        SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    // An interval clipped by its column would not be found whole in the text of the printed pages.
    for (const HaulRecord& h : hauls)
        for (const std::wstring& range : {h.source, h.target})
            EXPECT_NE(printed.text.find(range), std::wstring::npos) << "printed whole: " << platform::WideToUtf8(range);
}

TEST_F(AllocTablesTest, PitsWithWhatWasBorrowedAndPlaced) {
    model.BuildScene({Segment(0, 20, 300, 0), Segment(20, 50, 0, 100)});
    model.DefineBorrowPit(1000, 500);
    model.DefineBorrowPit(2000, 80);
    model.DefineSpoilPit(3000, 40);
    // The pits are named by their ends, 30 m either side of the middle. The borrow pit is the
    // source of the first haul, the spoil pit the target of the second.
    ASSERT_TRUE(model.ReplayAllocation(970, 1030, 20, 50, 0));
    ASSERT_TRUE(model.ReplayAllocation(0, 20, 2970, 3030, 0));
    Table(haulplan::WritePitTable, L"取土弃土场表");
    EXPECT_EQ(Text(1, 1), L"取土场表");
    EXPECT_EQ(Text(2, 3), L"借方量");
    EXPECT_EQ(reader.GetNum(3, 1), 970);
    EXPECT_EQ(reader.GetNum(3, 2), 1030);
    const HaulRecord borrowed = model.GetHaulRecords()[0];
    EXPECT_NEAR(reader.GetNum(3, 3), borrowed.soil + borrowed.rock, 1e-6); // as shown
    EXPECT_EQ(reader.GetNum(3, 4), 500);
    EXPECT_EQ(reader.GetNum(4, 3), 0);
    EXPECT_EQ(Text(7, 1), L"弃土场表"); // n + 5 with two borrow pits
    EXPECT_EQ(Text(8, 3), L"弃方量");
    EXPECT_EQ(reader.GetNum(9, 1), 2970);
    // The cut of 300 is far more than the pit can hold, so the capacity of 40 limits what is
    // placed.
    EXPECT_NEAR(reader.GetNum(9, 3), 40, 1e-9);
    EXPECT_EQ(reader.GetNum(9, 4), 40);
}

} // namespace

namespace {

TEST_F(AllocTablesTest, TheCommandShowsTheTableOrStartsNothing) {
    EXPECT_FALSE(haulplan::ShowAllocationTable(153, model)); // no stake record
    EXPECT_FALSE(haulplan::ShowAllocationTable(999, model));
    // One segment and one borrow pit, with no haul replayed, are enough for all the commands below
    // to succeed.
    model.BuildScene({Segment(0, 20, 300, 0)});
    model.DefineBorrowPit(1000, 500);
    for (UINT command : {152u, 153u, 154u, 156u, 158u}) EXPECT_TRUE(haulplan::ShowAllocationTable(command, model)) << command;
}

} // namespace
