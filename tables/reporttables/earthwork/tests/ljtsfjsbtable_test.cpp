// The subgrade earth and rock table: its rows from the earthwork results
// (the split into soil and rock classes) and from an allocation file, its
// pages and its table file.
#include "reporttest.h"

#include "reporttables/earthwork/ljtsfjsbtable.h"

#include "reporttables/office/officeexport.h"
#include "reporttables/office/wordfile.h"
#include "reporttables/sheets/reportsheet.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/dltools.h"
#include "roadtest/ewhjob.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"

#include "db/dbents.h"
#include "office/excel.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// A station whose first cut and fill areas are given, with both clearing
// areas.
HDM::CEwkData EarthRockStation(double stake, double cut, double fill, bool counted = true) {
    HDM::CEwkData record;
    record.m_dStake = stake;
    record.m_bValid = counted;
    record.m_dCutArea[0] = cut;
    record.m_dFillArea[0] = fill;
    record.m_dClearCut = 2;
    record.m_dClearFill = 1;
    return record;
}

// A row of the table at the stake, with the given cut and fill volumes.
CTsfjsDrawData EarthRockRow(double stake, double length, double cut = 0, double fill = 0) {
    CTsfjsDrawData row;
    row.m_stake = stake;
    row.m_length = length;
    row.m_cutVolume = cut;
    row.m_fillVolume = fill;
    return row;
}

// An allocation record of its two ranges, kind and amounts.
OneAllocationData EarthRockAllocation(double cutStart, double cutEnd, double fillStart, double fillEnd,
                                   int kind = CAllocationEwkFile::kHaul, double soil = 0, double rock = 0) {
    OneAllocationData record;
    record.m_cutStart = cutStart;
    record.m_cutEnd = cutEnd;
    record.m_fillStart = fillStart;
    record.m_fillEnd = fillEnd;
    record.m_kind = kind;
    record.m_soil = soil;
    record.m_rock = rock;
    return record;
}

// An allocation file of two stretches, the first's cut moved to the
// second's fill.
constexpr const wchar_t* kEarthRockHaulEwh = L"土方数据\n"
                                             L"0 20 1000 0\n"
                                             L"20 40 0 300\n"
                                             L"土石比例\n"
                                             L"0 40 (100,100) (0,100) (0,100) (0,100) (0,100) (0,100)\n"
                                             L"操作\n"
                                             L"(0~20) (20~40) 0\n"
                                             L"构造物\n";

class LjtsfjsbTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
        m_table = std::make_unique<CLuJiTuShiFangJSB>();
    }
    // Rows every `step` metres from `start`.
    void Rows(int count, double start = 0, double step = 20) {
        for (int i = 0; i < count; ++i)
            m_table->m_rows.Add(EarthRockRow(start + step * i, i + 1 < count ? step : 0));
    }
    CStringArray Lines() {
        CStringArray lines;
        m_table->TableLines(lines);
        return lines;
    }
    // A text file of the lines (CR LF, the ANSI code page) in the run's own file.
    CString WriteFile(const std::wstring& text, const wchar_t* extension) {
        m_files.push_back(std::make_unique<reporttables::CTableTempFile>(L"earthrock", extension));
        CStringArray lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
            lines.Add(text.substr(start, end - start).c_str());
        EXPECT_TRUE(m_files.back()->WriteLines(lines));
        return m_files.back()->Path();
    }
    // The dialog's choice of the haul allocation file for road 主路, the
    // output type given.
    LjtsfjsbInput HaulInput(int outputType) {
        LjtsfjsbInput input;
        input.outputType = outputType;
        input.roadName = L"主路";
        input.allocationPath = WriteFile(kEarthRockHaulEwh, L".ewh");
        return input;
    }

    // Three rows across a kilometre with an allocation record each side of it.
    void SheetRowsForExport() {
        m_table->m_rows.Add(EarthRockRow(980, 20, 5, 0));
        m_table->m_rows.Add(EarthRockRow(1000, 20, 7, 0));
        m_table->m_rows.Add(EarthRockRow(1020, 0));
        m_table->m_allocations.Add(EarthRockAllocation(980, 1000, 1000, 1020));
        m_table->m_allocations.Add(EarthRockAllocation(1000, 1020, 100, 100, CAllocationEwkFile::kSpoil, 3));
    }

    std::unique_ptr<CLuJiTuShiFangJSB> m_table;
    std::vector<std::unique_ptr<reporttables::CTableTempFile>> m_files;
};

TEST_F(LjtsfjsbTableTest, CutSplitsIntoClassesAndCoversTheFillInPlace) {
    const struct {
        double fillArea;
        const wchar_t* inPlaceSoil; // the cut it takes (natural)
        const wchar_t* filledSoil;  // the fill it makes (compacted)
        const wchar_t* deficit;
        const wchar_t* soilSurplus;
    } cases[] = {
        {30, L"707.038", L"600", L"0", L"292.962"},
        {45, L"1000", L"848.611", L"51.389", L"0"},
    };
    for (const auto& c : cases) {
        m_table = std::make_unique<CLuJiTuShiFangJSB>();
        m_table->m_records.Add(EarthRockStation(0, 50, c.fillArea));
        m_table->m_records.Add(EarthRockStation(20, 50, c.fillArea));
        EarthProArray ranges;
        ranges.Add(reporttest::EarthRockRange(0, 100, {50, 30, 20, 0, 0, 0}));
        m_table->CalcFromEwk(ranges);
        ASSERT_EQ(m_table->m_rows.GetSize(), 2);
        const CTsfjsDrawData& row = m_table->m_rows[0];
        EXPECT_EQ(m_table->V(row.m_cutVolume), L"1000");
        ASSERT_EQ(row.m_classVolume.GetSize(), 6);
        EXPECT_EQ(m_table->V(row.m_classVolume[1]), L"300");
        EXPECT_EQ(m_table->V(row.m_soilInPlace), c.inPlaceSoil) << c.fillArea;
        EXPECT_EQ(m_table->V(row.m_soilFilledInPlace), c.filledSoil) << c.fillArea;
        EXPECT_EQ(m_table->V(row.m_rockInPlace), L"0");
        EXPECT_EQ(m_table->V(row.m_deficitSoil), c.deficit) << c.fillArea;
        EXPECT_EQ(m_table->V(row.m_soilSurplus), c.soilSurplus) << c.fillArea;
        EXPECT_EQ(m_table->V(row.m_rockSurplus), L"0");
        EXPECT_TRUE(row.m_rockPercentZero);
        EXPECT_EQ(m_table->m_rows[1].m_classVolume[0], 0.0); // the last row has no volume
    }
}

TEST_F(LjtsfjsbTableTest, SectionFlagsClearingAndProportionRangeEnds) {
    m_table->m_records.Add(EarthRockStation(0, 10, 10, false));
    m_table->m_records.Add(EarthRockStation(20, 10, 10, false));
    m_table->m_records.Add(EarthRockStation(40, 10, 0));
    m_table->m_records.Add(EarthRockStation(60, 10, 0));
    EarthProArray ranges;
    ranges.Add(reporttest::EarthRockRange(0, 40, {100, 0, 0, 0, 0, 0}));
    ranges.Add(reporttest::EarthRockRange(40, 100, {0, 0, 0, 100, 0, 0}));
    m_table->CalcFromEwk(ranges);
    ASSERT_EQ(m_table->m_rows.GetSize(), 4);
    const auto& rows = m_table->m_rows;
    // Two stations without sections: no areas, no volumes, the length kept.
    EXPECT_EQ(rows[0].m_cutArea, 0.0);
    EXPECT_EQ(rows[0].m_fillArea, 0.0);
    EXPECT_EQ(rows[0].m_cutVolume, 0.0);
    EXPECT_EQ(rows[0].m_length, 20.0);
    // Topsoil off: the cut area shows the clearing, the volume does not.
    EXPECT_EQ(rows[1].m_cutArea, 13.0);
    EXPECT_EQ(rows[1].m_cutVolume, 200.0);
    EXPECT_EQ(rows[1].m_fillVolume, 100.0);
    EXPECT_EQ(rows[3].m_cutArea, 10.0); // the last row's plain sum
    // Stake 40 ends the first range: it belongs to the next.
    ASSERT_EQ(rows[2].m_classPercent.GetSize(), 6);
    EXPECT_EQ(rows[2].m_classPercent[0], 0.0);
    EXPECT_EQ(rows[2].m_classPercent[3], 100.0);
    EXPECT_FALSE(rows[2].m_rockPercentZero);
    EXPECT_EQ(rows[1].m_classPercent[0], 100.0);

    // With the topsoil flag the clearing counts where both ends have it.
    m_table = std::make_unique<CLuJiTuShiFangJSB>();
    m_table->m_bTopsoil = 1;
    m_table->m_records.Add(EarthRockStation(0, 10, 0));
    m_table->m_records.Add(EarthRockStation(20, 10, 0));
    m_table->m_records[1].m_dClearFill = 0;
    m_table->CalcFromEwk(EarthProArray());
    EXPECT_EQ(m_table->m_rows[0].m_cutVolume, 200.0 + 40.0);
    EXPECT_EQ(m_table->m_rows[0].m_classPercent.GetSize(), 0);
}

TEST_F(LjtsfjsbTableTest, PagesOfTheTableFile) {
    const struct {
        const char* label;
        int rows;
        double start;
        double step;
        int perKm;
        std::vector<std::pair<int, int>> pages;
    } cases[] = {
        {"28 rows", 28, 0, 20, 0, {{0, 26}, {26, 27}}},
        {"a kilometre ends a page", 6, 960, 20, 1, {{0, 2}, {2, 5}}},
        {"the kilometre ignored without the flag", 6, 960, 20, 0, {{0, 5}}},
        {"one row", 1, 0, 20, 1, {}},
    };
    for (const auto& c : cases) {
        m_table = std::make_unique<CLuJiTuShiFangJSB>();
        m_table->m_bPerKm = c.perKm;
        Rows(c.rows, c.start, c.step);
        EXPECT_EQ(m_table->Pages(CLuJiTuShiFangJSB::kFileRowsPerPage), c.pages) << c.label;
    }
    m_table = std::make_unique<CLuJiTuShiFangJSB>();
    m_table->m_strRoadName = L"主路";
    Rows(1);
    const CStringArray lines = Lines();
    ASSERT_EQ(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], L"\"主路\"");
}

TEST_F(LjtsfjsbTableTest, TheTableFileByteForByte) {
    m_table->m_strRoadName = L"主路";
    m_table->m_bPerKm = 1;
    m_table->m_rows.Add(EarthRockRow(980, 20, 100.25, 50));
    m_table->m_rows[0].m_cutArea = 5;
    m_table->m_rows[0].m_classPercent.Add(100);
    m_table->m_rows[0].m_classVolume.Add(100.25);
    for (int k = 1; k < 6; ++k) {
        m_table->m_rows[0].m_classPercent.Add(0);
        m_table->m_rows[0].m_classVolume.Add(0);
    }
    m_table->m_rows[0].m_spoilSoil = 7;
    // Nothing used in place: the cut is the surplus, the fill the deficit.
    m_table->m_rows[0].m_soilSurplus = 100.25;
    m_table->m_rows[0].m_deficitSoil = 50;
    m_table->m_rows.Add(EarthRockRow(1000, 20, 10, 0));
    m_table->m_rows[1].m_soilSurplus = 10;
    m_table->m_rows.Add(EarthRockRow(1020, 0));
    m_table->m_allocations.Add(EarthRockAllocation(980, 1000, 1000, 1020, CAllocationEwkFile::kHaul, 12.5));
    reporttables::CTableTempFile file(L"Ljtsfjsb", L".dat");
    ASSERT_TRUE(m_table->WriteTempFile(file));
    std::ifstream in(platform::MapPath(file.Path().GetString()), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::wstring expected =
        L"\"主路\"\r\n"
        L"\"K0+980\" \"5\" \"0\" \"20\" \"100.25\" \"100\" \"100.25\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" "
        L"\"\" \"\" \"50\" \"0\" \"\" \"0\" \"\" \"50\" \"\" \"100.25\" \"0\" \"\" \"\" \"7\" \"\" \"\" \"\" \"\" "
        L"\"0\"\r\n"
        L"\"K1+000\" \"0\" \"0\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" "
        L"\"1\"\r\n"
        L"\"本页小计\" \"20\" \"100.25\" \"\" \"100.25\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" "
        L"\"50\" \"0\" \"0\" \"50\" \"0\" \"100.25\" \"0\" \"\" \"\" \"7\" \"\" \"\" \"\" \"\" \"0\" \"0\"\r\n"
        L"\"本公里小计\" \"20\" \"100.25\" \"\" \"100.25\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" "
        L"\"50\" \"0\" \"0\" \"50\" \"0\" \"100.25\" \"0\" \"\" \"\" \"7\" \"\" \"\" \"\" \"\" \"0\" \"0\"\r\n"
        L"\"纵向调配示意\" \"远运利用K0+980～K1+000调运到K1+000～K1+020，运土12.500\"\r\n"
        L"\"K1+000\" \"0\" \"0\" \"20\" \"10\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" "
        L"\"0\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"10\" \"0\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"0\"\r\n"
        L"\"K1+020\" \"0\" \"0\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" "
        L"\"0\"\r\n"
        L"\"本页小计\" \"20\" \"10\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"0\" \"0\" "
        L"\"0\" \"0\" \"0\" \"10\" \"0\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"0\" \"0\"\r\n"
        L"\"本公里小计\" \"20\" \"10\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"\" \"0\" \"0\" "
        L"\"0\" \"0\" \"0\" \"0\" \"10\" \"0\" \"\" \"\" \"\" \"\" \"\" \"\" \"\" \"0\" \"0\"\r\n"
        L"\"纵向调配示意\" \"远运利用K0+980～K1+000调运到K1+000～K1+020，运土12.500\"\r\n";
    EXPECT_EQ(bytes, platform::WideToAnsi(expected));
}

TEST_F(LjtsfjsbTableTest, KilometreSubtotalsRunOverPagesAndWholeVolumesSumRounded) {
    m_table->m_bPerKm = 0;
    m_table->m_bInteger = 1;
    for (int i = 0; i < 28; ++i)
        m_table->m_rows.Add(EarthRockRow(20.0 * i, i < 27 ? 20 : 0, 0.4, 2.6));
    m_table->m_rows[0].m_classPercent.Add(12.5);
    m_table->m_rows[0].m_classVolume.Add(0.4);
    for (int k = 1; k < 6; ++k) {
        m_table->m_rows[0].m_classPercent.Add(0);
        m_table->m_rows[0].m_classVolume.Add(0);
    }
    const CStringArray lines = Lines();
    // The name, 26 rows, the closing row, two subtotals, the allocation; then
    // one row, the closing row, two subtotals, the allocation.
    ASSERT_EQ(lines.GetSize(), 1 + 30 + 5);
    EXPECT_NE(lines[1].Find(L"\"12.5\" \"0\""), -1); // the percent keeps its decimals
    const auto starts = [](const CString& line, const wchar_t* prefix) { return line.Find(prefix) == 0; };
    EXPECT_TRUE(starts(lines[28], L"\"本页小计\" \"520\" \"0\" \"\" \"0\"")) << lines[28].GetString();
    EXPECT_NE(lines[28].Find(L"\"78\""), -1); // 26 × 3, not the rounded 67.6
    EXPECT_EQ(lines[29], L"\"本公里小计\"" + CString(L' ') + [] {
        CString empty;
        for (int k = 0; k < 30; ++k)
            empty += k ? L" \"\"" : L"\"\"";
        return empty;
    }());
    // The last page's kilometre subtotal covers both pages.
    EXPECT_TRUE(starts(lines[34], L"\"本公里小计\" \"540\" \"0\"")) << lines[34].GetString();
    EXPECT_NE(lines[34].Find(L"\"81\""), -1);
}

TEST_F(LjtsfjsbTableTest, AllocationItemsOnEveryPageTheirStretchMeets) {
    Rows(30);
    for (const OneAllocationData& record :
         {EarthRockAllocation(0, 20, 560, 580, CAllocationEwkFile::kHaul, 1, 0),
          EarthRockAllocation(0, 0, 40, 60, CAllocationEwkFile::kBorrow, 0, 2),
          EarthRockAllocation(60, 80, 100, 100, CAllocationEwkFile::kSpoil, 3, 0),
          EarthRockAllocation(2000, 2020, 2040, 2060, CAllocationEwkFile::kHaul, 4, 0)})
        m_table->m_allocations.Add(record);
    EXPECT_EQ(m_table->GetAllocationText(0, 520),
              L"远运利用K0+000～K0+020调运到K0+560～K0+580，运土1.000|从借土坑K0+000借土运到K0+040～K0+060，运石2.000|"
              L"将K0+060～K0+080弃方运到弃土坑K0+100，运土3.000");
    EXPECT_EQ(m_table->GetAllocationText(520, 580), L"远运利用K0+000～K0+020调运到K0+560～K0+580，运土1.000");
    EXPECT_EQ(m_table->GetAllocationText(600, 700), L"");
}

TEST_F(LjtsfjsbTableTest, RowsOfAnAllocationFileWithTheirSpoil) {
    const CString volumes = WriteFile(kEarthRockHaulEwh, L".ewh");
    ASSERT_TRUE(m_table->ReadAllocation(volumes));
    ASSERT_EQ(m_table->m_rows.GetSize(), 3);
    const CTsfjsDrawData& source = m_table->m_rows[0];
    EXPECT_FALSE(source.m_hasSection);
    EXPECT_EQ(m_table->V(source.m_soilSurplus), L"1000");
    EXPECT_EQ(m_table->V(source.m_spoilSoil), L"631"); // 1000 less the 300 × 1.23 moved away
    EXPECT_EQ(m_table->V(source.m_spoilRock), L"0");
    EXPECT_EQ(m_table->V(m_table->m_rows[1].m_borrowSoil), L"0");
    EXPECT_EQ(m_table->m_rows[2].m_stake, 40.0);
    ASSERT_EQ(m_table->m_allocations.GetSize(), 1);
    EXPECT_EQ(m_table->GetAllocationText(0, 40), L"远运利用K0+000～K0+020调运到K0+020～K0+040，运土369.000");

    const CString areas = WriteFile(L"断面数据\n"
                                    L"0 10 0\n"
                                    L"20 10 0\n"
                                    L"40 0 5\n"
                                    L"构造物\n",
                                    L".ewh");
    ASSERT_TRUE(m_table->ReadAllocation(areas));
    ASSERT_EQ(m_table->m_rows.GetSize(), 3); // three stations: two sections and the closing row
    EXPECT_TRUE(m_table->m_rows[2].m_hasSection);
    EXPECT_EQ(m_table->m_rows[2].m_fillArea, 5.0);
    EXPECT_EQ(m_table->m_rows[1].m_cutVolume, 100.0);

    EXPECT_FALSE(m_table->ReadAllocation(L"T:\\Prj\\missing.ewh"));
    EXPECT_EQ(m_table->m_rows.GetSize(), 0);
}

class LjtsfjsbSheetsTest : public LjtsfjsbTableTest {
protected:
    // Rows every 20 m from `start`, each with a cut volume of `cut`.
    void SheetRows(int count, double start, double cut = 1) {
        for (int i = 0; i < count; ++i)
            m_table->m_rows.Add(EarthRockRow(start + 20.0 * i, i + 1 < count ? 20 : 0, cut, 0));
    }
    bool Draw(int sheetSize = reporttables::kPaperA3) {
        Script(L"500000,3000000\n");
        m_table->m_nSheetSize = sheetSize;
        return m_table->DrawTable();
    }
    std::vector<reporttest::ReferenceSeen> Tables() {
        std::vector<reporttest::ReferenceSeen> tables;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.block.find(L"bl_ljtsfjsb") != std::wstring::npos) tables.push_back(r);
        return tables;
    }
    long Count(const wchar_t* text) {
        long n = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) { n += std::wstring(t.textStringConst()) == text; });
        return n;
    }
};

TEST_F(LjtsfjsbSheetsTest, SheetSizesChooseTheBlockAndTheRowsAndPagesStandApart) {
    const struct {
        int size;
        const wchar_t* block;
        int rows;
    } cases[] = {{reporttables::kPaperA4, L"bl_ljtsfjsb_a3", 23}, {reporttables::kPaperA0, L"bl_ljtsfjsb_a0", 92}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        SheetRows(c.rows + 1, 0);
        ASSERT_TRUE(Draw(c.size));
        EXPECT_EQ(m_table->m_nRowsPerPage, c.rows);
        EXPECT_EQ(m_table->GetPageCount(), 2);
        const std::vector<reporttest::ReferenceSeen> tables = Tables();
        ASSERT_EQ(tables.size(), 2u);
        EXPECT_NE(tables[0].block.find(c.block), std::wstring::npos);
        CBorderManager border;
        border.SetBorderType(static_cast<BorderType>(c.size), true, L"");
        EXPECT_NEAR(tables[1].position.x - tables[0].position.x, border.GetWidth() + 100, 1e-9);
    }
}

TEST_F(LjtsfjsbSheetsTest, APagesLastRowShowsItsStakeAndOpensTheNextPageWithItsQuantities) {
    for (int i = 0; i < 24; ++i)
        m_table->m_rows.Add(EarthRockRow(20.0 * i, i < 23 ? 20 : 0, 100 + i, 0));
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Count(L"K0+440"), 2); // row 22 closes the first page and opens the second
    EXPECT_EQ(Count(L"122"), 2);   // its quantities and the sum of the second page only
    EXPECT_EQ(Count(L"100"), 1);
}

TEST_F(LjtsfjsbSheetsTest, AWholeKilometreDrawsItsSubtotalEvenWithoutThePerKmFlag) {
    m_table->m_bPerKm = 0;
    SheetRows(24, 1000 - 22 * 20.0); // row 22, the first page's last, at K1+000
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Count(L"22"), 2);      // the first page's sums and its kilometre's
    EXPECT_EQ(Count(L"23"), 0);      // the second kilometre subtotal starts afresh
}

TEST_F(LjtsfjsbSheetsTest, WithoutDecimalsTheDrawnSubtotalsAreTheFilesSubtotals) {
    ASSERT_TRUE(DL::SetDimPrec(0));
    m_table = std::make_unique<CLuJiTuShiFangJSB>();
    SheetRows(3, 0, 0.6);
    CLuJiTuShiFangJSB file(*m_table);
    CStringArray lines;
    file.TableLines(lines);
    ASSERT_EQ(lines.GetSize(), 7);
    EXPECT_EQ(lines[4].Find(L"\"本页小计\" \"40\" \"1\""), 0);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Count(L"1"), 4); // two rows, the page's and the kilometre's sums of 1.2
    EXPECT_EQ(Count(L"2"), 0);
}

TEST_F(LjtsfjsbSheetsTest, ThePagesAllocationRecordsDrawTheirSchematic) {
    SheetRows(5, 0);
    m_table->m_allocations.Add(EarthRockAllocation(0, 20, 40, 60, CAllocationEwkFile::kHaul, 12));
    ASSERT_TRUE(Draw());
    EXPECT_GE(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 3u); // two brackets and the arrow
    EXPECT_EQ(Count(L"土12"), 1);

    TearDown();
    SetUp();
    SheetRows(5, 0);
    m_table->m_allocations.Add(EarthRockAllocation(2000, 2020, 2040, 2060, CAllocationEwkFile::kHaul, 12));
    ASSERT_TRUE(Draw());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db()).empty()); // off the page
}

TEST_F(LjtsfjsbSheetsTest, NoCornerOrNoBlockDrawsNothing) {
    SheetRows(3, 0);
    Script(L"<esc>\n");
    EXPECT_FALSE(m_table->DrawTable());
    EXPECT_TRUE(Tables().empty());
    std::error_code error;
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(L"T:\\Suite\\Commres\\Block\\bl_ljtsfjsb_a3.dwg"), error));
    CommandLine();
    Script(L"500000,3000000\n");
    EXPECT_FALSE(m_table->DrawTable());
    EXPECT_NE(CommandLine().find(L"不存在，请重新安装软件。"), std::wstring::npos);
    EXPECT_TRUE(Tables().empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbText>(Db()).empty());
}

TEST_F(LjtsfjsbTableTest, TheTableFileReachesTheSpreadsheetPageByPage) {
    m_table->m_strRoadName = L"主路";
    m_table->m_bPerKm = 1;
    SheetRowsForExport();
    reporttables::CTableTempFile file(L"Ljtsfjsb", L".dat");
    ASSERT_TRUE(m_table->WriteTempFile(file));
    ASSERT_TRUE(reporttables::RunOfficeExport(file.Path(), reporttables::kExportEarthAndRock, false));
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    Excel::_WorkbookPtr book = app->Workbooks->Open(_bstr_t(L"T:\\Prj\\路基土石方计算表.xlsx"));
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    const auto text = [&](long row, long col) {
        const _variant_t value = sheet->Cells->Item(row, col)->Value;
        return value.vt == VT_EMPTY ? std::wstring() : std::wstring(_bstr_t(value));
    };
    EXPECT_EQ(text(3, 1), L"道路名称:主路");
    EXPECT_EQ(text(9, 1), L"K0+980");
    EXPECT_EQ(text(11, 1), L"K1+000"); // the kilometre ends the first page
    EXPECT_EQ(text(10, 5), L"5");      // the first row's cut volume between its stations
    EXPECT_EQ(text(13, 1), L"本页小计");
    EXPECT_EQ(text(13, 5), L"5");
    EXPECT_EQ(text(74, 1), L"K1+000"); // the second page opens with it again
    EXPECT_EQ(text(75, 5), L"7");
    // The page's allocation text in the remarks beside its bands.
    EXPECT_EQ(text(74, 34), L"远运利用K0+980～K1+000调运到K1+000～K1+020\n将K1+000～K1+020弃方运到弃土坑K0+100，运土3.000");
    book->Close(VARIANT_FALSE);
    app->Quit();
}

// The dialog's choice of the earthwork results: three stations with one
// proportion range over them.
LjtsfjsbInput EarthRockResultsInput(int outputType) {
    LjtsfjsbInput input;
    input.fileType = 1;
    input.outputType = outputType;
    input.roadName = L"主路";
    input.stakeCode = L"K1";
    for (double stake : {0.0, 20.0, 40.0})
        input.records.Add(EarthRockStation(stake, 50, 30));
    input.proportions.Add(reporttest::EarthRockRange(0, 100, {50, 30, 20, 0, 0, 0}));
    return input;
}

TEST_F(LjtsfjsbSheetsTest, TheRunDrawsTheEarthworkResultsOnTheScreen) {
    ASSERT_TRUE(m_table->TakeInput(EarthRockResultsInput(0)));
    EXPECT_EQ(m_table->DataFile(), nullptr); // no table file for the screen
    ASSERT_EQ(m_table->m_rows.GetSize(), 3);
    // The fill it made in place (compacted) and the cut that took (natural).
    EXPECT_EQ(m_table->V(m_table->m_rows[0].m_soilFilledInPlace), L"600");
    EXPECT_EQ(m_table->V(m_table->m_rows[0].m_soilInPlace), L"707.038");
    Script(L"500000,3000000\n");
    ASSERT_TRUE(m_table->Output());
    EXPECT_EQ(Tables().size(), 1u);
}

TEST_F(LjtsfjsbTableTest, OfficeOutputWritesTheRunsTableFileAndExportsIt) {
    ASSERT_TRUE(m_table->TakeInput(HaulInput(2)));
    ASSERT_NE(m_table->DataFile(), nullptr);
    CStringArray lines;
    ASSERT_TRUE(DL::ReadTextFileToStringArray(m_table->DataFile()->Path(), lines, false));
    ASSERT_GE(lines.GetSize(), 1);
    EXPECT_EQ(lines[0], L"\"主路\""); // the dialog's road, with the allocation file as source too
    ASSERT_TRUE(m_table->Output());
    Excel::_ApplicationPtr app;
    ASSERT_TRUE(SUCCEEDED(app.CreateInstance(L"Excel.Application")));
    Excel::_WorkbookPtr book = app->Workbooks->Open(_bstr_t(L"T:\\Prj\\路基土石方计算表.xlsx"));
    Excel::_WorksheetPtr sheet = book->Worksheets->Item(1L);
    const _variant_t name = sheet->Cells->Item(3L, 1L)->Value;
    EXPECT_EQ(std::wstring(_bstr_t(name)), L"道路名称:主路");
    book->Close(VARIANT_FALSE);
    app->Quit();
}

TEST_F(LjtsfjsbTableTest, AWordExportThatWritesNoDocumentFailsTheRun) {
    ASSERT_TRUE(m_table->TakeInput(HaulInput(1)));
    ASSERT_TRUE(m_table->Output());
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\路基土石方计算表.docx"));
    // A template without its page: one failure, no document, and the run
    // (and so bl_lujitushifangjsb) fails.
    std::error_code error;
    const std::wstring installed = std::wstring(L"T:\\Suite\\Commres\\DAT\\") + reporttables::kLjtsfjsbWordTemplate;
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(installed), error));
    suitetest::WriteWordPackage(installed, "<w:p><w:r><w:t>空</w:t></w:r></w:p>");
    CommandLine();
    EXPECT_FALSE(m_table->Output());
    EXPECT_EQ(CommandLine(), L"\n页的模板不存在");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Prj\\路基土石方计算表(2).docx"));
}

TEST_F(LjtsfjsbTableTest, AnUnreadableAllocationFileStopsTheRun) {
    LjtsfjsbInput input;
    input.outputType = 1;
    input.allocationPath = L"T:\\Prj\\missing.ewh";
    CommandLine();
    EXPECT_FALSE(m_table->TakeInput(input));
    EXPECT_NE(CommandLine().find(L"读取土石方调配文件：T:\\Prj\\missing.ewh失败。"), std::wstring::npos);
    EXPECT_EQ(m_table->DataFile(), nullptr); // no export follows
    EXPECT_EQ(m_table->m_rows.GetSize(), 0);
}

// An allocation file with no line to read stops the run too, and the
// command line says that it is empty.
TEST_F(LjtsfjsbTableTest, AnEmptyAllocationFileIsNamedEmpty) {
    suitetest::WriteBytes(L"T:\\Prj\\empty.ewh", "\r\n");
    LjtsfjsbInput input;
    input.outputType = 1;
    input.allocationPath = L"T:\\Prj\\empty.ewh";
    CommandLine();
    EXPECT_FALSE(m_table->TakeInput(input));
    const std::wstring said = CommandLine();
    EXPECT_NE(said.find(L"读取土石方调配文件：T:\\Prj\\empty.ewh失败。\n文件T:\\Prj\\empty.ewh是空文件"),
              std::wstring::npos)
        << platform::WideToUtf8(said);
    EXPECT_EQ(m_table->DataFile(), nullptr);
}

} // namespace

namespace {

// The table's borrow is what the allocation brought from borrow pits into
// each row, soil and rock as taken, and the pits' classes are the
// allocation program's (the default shares, not the road's proportions).
TEST_F(LjtsfjsbTableTest, TheBorrowOfARowIsTheAllocationsOwnRecord) {
    // (0, 20) gives its 100 m³ to the fill (40, 60) of 300 m³, the borrow
    // pit at −150 the rest; a proportion range over the whole road (and
    // the pit) makes its cut soil.
    const std::wstring text = ewhjob::ThreeStretches(
        100, false, L"(0.000~20.000) (40.000~60.000) 0\r\n(-180.000~-120.000) (40.000~60.000) 0\r\n");
    const std::wstring soilRoad = L"-1000.000 1000.000 (100.000,100.000) (0.000,100.000) (0.000,100.000) "
                                  L"(0.000,100.000) (0.000,100.000) (0.000,100.000)\n";
    std::wstring withRange = text;
    withRange.insert(withRange.find(L"弃土坑"), soilRoad);
    for (const std::wstring& file : {text, withRange}) {
        ASSERT_TRUE(m_table->ReadAllocation(WriteFile(file, L".ewh")));
        ASSERT_EQ(m_table->m_rows.GetSize(), 4);
        // The pit's classes in order, default shares, until the need is met.
        double fill = 0;
        for (int k = 0; k < 6; ++k) fill += 100 * ewhjob::kShare[k] / ewhjob::kFactor[k];
        double left = 300 - fill, soil = 0, rock = 0;
        for (int k = 0; k < 6 && left > 0; ++k) {
            const double gives = 500 * ewhjob::kShare[k] / ewhjob::kFactor[k];
            (k < 3 ? soil : rock) += gives <= left ? 500 * ewhjob::kShare[k] : left * ewhjob::kFactor[k];
            left -= std::min(gives, left);
        }
        const CTsfjsDrawData& filled = m_table->m_rows[2];
        EXPECT_NEAR(filled.m_borrowSoil, soil, 1e-9);
        EXPECT_NEAR(filled.m_borrowRock, rock, 1e-9);
        for (int r : {0, 1}) {
            EXPECT_EQ(m_table->m_rows[r].m_borrowSoil, 0);
            EXPECT_EQ(m_table->m_rows[r].m_borrowRock, 0);
        }
        // The table file's row (40, 60) carries both: fields 26 and 27.
        const CStringArray lines = Lines();
        bool found = false;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
            std::vector<std::wstring> fields;
            std::wstring line = lines[i].GetString();
            for (std::size_t at = 0; (at = line.find(L'"', at)) != std::wstring::npos;) {
                const std::size_t close = line.find(L'"', at + 1);
                fields.push_back(line.substr(at + 1, close - at - 1));
                at = close + 1;
            }
            if (fields.size() != kLjtsfjsbRowFields || fields[0] != m_table->S(40).GetString()) continue;
            found = true;
            EXPECT_EQ(fields[26], m_table->V(soil).GetString());
            EXPECT_EQ(fields[27], m_table->V(rock).GetString());
        }
        EXPECT_TRUE(found);
    }
}

} // namespace
