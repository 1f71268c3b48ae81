// The earthwork calculation table: its rows (volumes, kilometre subtotals,
// deducted stretches, statistics types) and its sheets (grid blocks by the
// number of stations, the kilometre tables, OSMODE around the prompt).
#include "reporttest.h"

#include "reporttables/earthwork/tfjsbdlg.h"
#include "reporttables/earthwork/tfjsbtable.h"

#include "drafting/cadvar.h"
#include "roadstore/roadtol.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "testing/oracle.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

// A station with one fill and one cut area in the fast lanes and the
// clearing areas of both parts.
HDM::CEwkData TfjsbStation(double stake, double fill, double cut, bool counted = true) {
    HDM::CEwkData record;
    record.m_dStake = stake;
    record.m_bValid = counted;
    record.m_dFillArea[0] = fill;
    record.m_dCutArea[0] = cut;
    record.m_dClearFill = 1;
    record.m_dClearCut = 2;
    return record;
}

class TfjsbTableTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads();
    }
    // The rows of the stations within the range (the whole range by default).
    CTfjsbTable& Build(const std::vector<HDM::CEwkData>& stations, double start, double end, int type = 0,
                       bool split = false) {
        m_table = std::make_unique<CTfjsbTable>();
        for (const HDM::CEwkData& station : stations)
            m_table->m_records.Add(station);
        m_table->m_dRangeStart = start;
        m_table->m_dRangeEnd = end;
        m_table->m_nTableType = type;
        m_table->m_bSplit = split;
        m_table->m_nOutputType = 3; // no output: the rows only
        EXPECT_TRUE(m_table->Run());
        return *m_table;
    }
    // The grid blocks drawn, by file name.
    std::vector<std::wstring> Grids() {
        std::vector<std::wstring> grids;
        for (const reporttest::ReferenceSeen& r : References())
            if (r.block.find(L"bl_tfjsb") != std::wstring::npos) grids.push_back(r.block);
        return grids;
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
        return texts;
    }
    // Stations every 20 m from 500 on, two of them in one sheet size's run.
    bool Draw(int stations, int paper, bool km, int type = 0, bool split = false) {
        m_table = std::make_unique<CTfjsbTable>();
        for (int i = 0; i < stations; ++i)
            m_table->m_records.Add(TfjsbStation(500 + 20.0 * i, 1, 2));
        m_table->m_dRangeStart = 500;
        m_table->m_dRangeEnd = 500 + 20.0 * (stations - 1);
        m_table->m_bKmSubtotals = km;
        m_table->m_nTableType = type;
        m_table->m_bSplit = split;
        m_table->SetSheetSize(paper);
        return m_table->Run();
    }
    std::unique_ptr<CTfjsbTable> m_table;
};

TEST_F(TfjsbTableTest, RowsOfTheStations) {
    // The closing row of one station: its areas and zero totals.
    {
        const CTfjsbTable& t = Build({TfjsbStation(100, 3, 4)}, 100, 100);
        ASSERT_EQ(t.m_rows.GetSize(), 1);
        EXPECT_EQ(t.m_rows[0].m_text[1], L"3");
        EXPECT_EQ(t.m_rows[0].m_text[3], L"0");
        EXPECT_EQ(t.m_rows[0].m_text[4], L"0");
        EXPECT_EQ(t.m_rows[0].m_nFlag, 1);
    }
    // A kilometre at the range start is no kilometre row; the next one's
    // subtotal leaves out its own row's volume, which starts the next.
    {
        const CTfjsbTable& t =
            Build({TfjsbStation(1000, 1, 0), TfjsbStation(1500, 1, 0), TfjsbStation(2000, 2, 0),
                   TfjsbStation(2100, 2, 0)},
                  1000, 2100);
        ASSERT_EQ(t.m_rows.GetSize(), 4);
        EXPECT_EQ(t.m_rows[0].m_nFlag, 0);
        EXPECT_EQ(t.m_rows[2].m_nFlag, 1);
        EXPECT_EQ(t.m_rows[2].m_text[5], L"1250"); // 500 + 750, not the 200 from 2000 on
        EXPECT_EQ(t.m_rows[3].m_text[5], L"200");  // the stretch after the last kilometre
        EXPECT_EQ(t.m_rows[3].m_text[3], L"1450");
    }
    // Two deducted neighbours give nothing between them; one counted end is enough.
    {
        const CTfjsbTable& t = Build({TfjsbStation(0, 1, 1, false), TfjsbStation(10, 1, 1, false),
                                      TfjsbStation(20, 1, 1, true)},
                                     0, 20);
        EXPECT_EQ(t.m_rows[0].m_text[3], L"0");
        EXPECT_EQ(t.m_rows[1].m_text[3], L"10");
    }
    // Clearing without the split: no fill, the whole clearing as cut; with
    // it, each part in its column and 35 mm columns.
    {
        const CTfjsbTable& t = Build({TfjsbStation(0, 5, 5), TfjsbStation(10, 5, 5)}, 0, 10, 7);
        EXPECT_EQ(t.m_rows[0].m_text[1], L"0");
        EXPECT_EQ(t.m_rows[0].m_text[2], L"3");
        EXPECT_EQ(t.m_columnWidths[0], 30);
        const CTfjsbTable& s = Build({TfjsbStation(0, 5, 5), TfjsbStation(10, 5, 5)}, 0, 10, 7, true);
        EXPECT_EQ(s.m_rows[0].m_text[1], L"1");
        EXPECT_EQ(s.m_rows[0].m_text[2], L"2");
        EXPECT_EQ(s.m_columnWidths[0], 35);
    }
    // A stake a hair below a whole kilometre is at the kilometre.
    {
        const CTfjsbTable& t =
            Build({TfjsbStation(900, 1, 0), TfjsbStation(999.9999999, 1, 0), TfjsbStation(1100, 1, 0)}, 900, 1100);
        EXPECT_EQ(t.m_rows[1].m_nFlag, 1);
    }
}

TEST_F(TfjsbTableTest, StationsOutsideTheRangeAreLeftOutAndNoneLeftFails) {
    CTfjsbTable table;
    for (double stake : {0.0, 10.0, 20.0, 30.0})
        table.m_records.Add(TfjsbStation(stake, 1, 1));
    table.m_dRangeStart = 10;
    table.m_dRangeEnd = 20.0004; // within the drawing's step
    table.m_nOutputType = 3;
    EXPECT_TRUE(table.Run());
    EXPECT_EQ(table.m_rows.GetSize(), 2);
    table.m_dRangeStart = 40;
    table.m_dRangeEnd = 50;
    EXPECT_FALSE(table.Run());
}

TEST_F(TfjsbTableTest, AStatisticsTypeOutsideTheTypesCountsNothing) {
    CTfjsbTable table;
    table.m_nTableType = 8;
    double fill = 7;
    double cut = 7;
    EXPECT_TRUE(table.GetStationAreas(TfjsbStation(0, 5, 5), fill, cut));
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(cut, 0);
}

TEST_F(TfjsbTableTest, TheSpreadsheetOutputHandsOverTheRowsAndOptions) {
    CTfjsbTable table;
    for (double stake : {0.0, 10.0, 20.0})
        table.m_records.Add(TfjsbStation(stake, 1, 1));
    table.m_dRangeEnd = 20;
    table.m_nOutputType = 2;
    table.m_nTableType = 7;
    table.m_bSplit = true;
    table.m_bKmSubtotals = true;
    CommandLine();
    EXPECT_TRUE(table.Run());
    EXPECT_EQ(CommandLine(), L"\n表格已保存到：T:\\Prj\\土方计算表.xlsx");
    EXPECT_EQ(reporttables::EarthworkTableRows().GetSize(), 3);
    EXPECT_EQ(reporttables::EarthworkExcelOptions().m_nTableType, 7);
    EXPECT_TRUE(reporttables::EarthworkExcelOptions().m_bSplit);
    EXPECT_TRUE(reporttables::EarthworkExcelOptions().m_bKmSubtotals);
    EXPECT_TRUE(References().empty()); // nothing drawn
}

TEST_F(TfjsbTableTest, GridBlocksByTheNumberOfStations) {
    const struct {
        const char* label;
        int stations;
        int paper;
        bool km;
        std::vector<std::wstring> grids;
    } rows[] = {
        {"A3 23 stations: one full table with its total", 23, 3, false, {L"bl_tfjsb_1_2_a3"}},
        {"A3 24 stations: a full table and a short last one", 24, 3, false, {L"bl_tfjsb_a3", L"bl_tfjsb_1_1_a3"}},
        {"A4 draws the A3 grids", 24, 4, false, {L"bl_tfjsb_a3", L"bl_tfjsb_1_1_a3"}},
        {"A0 75 stations", 75, 0, false, {L"bl_tfjsb_1_2_a0"}},
        {"A1 46 stations", 46, 1, false, {L"bl_tfjsb_1_2_a1"}},
        {"A2 33 stations", 33, 2, false, {L"bl_tfjsb_1_2_a2"}},
        {"one station with kilometre subtotals", 1, 3, true, {L"bl_tfjsb_2_1_a3"}},
        {"22 stations fill a kilometre table", 22, 3, true, {L"bl_tfjsb_2_2_a3"}},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        Script(L"500000,3000000\n");
        EXPECT_TRUE(Draw(row.stations, row.paper, row.km)) << row.label;
        EXPECT_EQ(Grids(), row.grids) << row.label;
    }
}

// Every text of the tables stands in a cell of its grid, no rule through
// it, as a CAD font draws it (a CJK character as wide as the text is high,
// any other two thirds of the height): the stakes and areas on their
// station's line, the volumes half a line lower in the volume columns'
// cells ruled about the boundary of the two stations' lines, the subtotal
// and total labels over the stake and area columns, their values on their
// line. One case a grid.
TEST_F(TfjsbTableTest, EveryTextStandsInItsCellClearOfTheRules) {
    struct Rule {
        double x0, y0, x1, y1;
    };
    const struct {
        const char* label;
        int stations;
        bool km;
    } rows[] = {
        {"a full table and a short last one (plain, one total line)", 24, false},
        {"one full table with its total", 23, false},
        {"one station with kilometre subtotals (two summary lines)", 1, true},
        {"22 stations fill a kilometre table and its two summary lines", 22, true},
    };
    for (const auto& row : rows) {
        TearDown();
        SetUp();
        Script(L"500000,3000000\n");
        m_table = std::make_unique<CTfjsbTable>();
        for (int i = 0; i < row.stations; ++i)
            m_table->m_records.Add(TfjsbStation(500 + 20.0 * i, 12.345 + i, 123.456 + i));
        m_table->m_dRangeStart = 500;
        m_table->m_dRangeEnd = 500 + 20.0 * (row.stations - 1);
        m_table->m_bKmSubtotals = row.km;
        m_table->SetSheetSize(3);
        ASSERT_TRUE(m_table->Run()) << row.label;

        // The rules of the grids as drawn, and each grid's outline.
        std::vector<Rule> rules;
        std::vector<Rule> outlines;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbBlockTableRecord* block = nullptr;
            if (acdbOpenObject(block, ref.blockTableRecord(), AcDb::kForRead) != Acad::eOk) return;
            const wchar_t* named = nullptr;
            block->getName(named);
            const std::wstring name = named != nullptr ? named : L"";
            block->close();
            const bool grid = name.rfind(L"bl_tfjsb", 0) == 0;
            if (!grid) return;
            Rule outline{1e300, 1e300, -1e300, -1e300};
            suitetest::ForEachEntity<AcDbLine>(
                Db(),
                [&](const AcDbLine& line) {
                    const AcGePoint3d a = ref.blockTransform() * line.startPoint();
                    const AcGePoint3d b = ref.blockTransform() * line.endPoint();
                    rules.push_back({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
                    outline = {std::min(outline.x0, rules.back().x0), std::min(outline.y0, rules.back().y0),
                               std::max(outline.x1, rules.back().x1), std::max(outline.y1, rules.back().y1)};
                },
                suitetest::EntityFilter().Block(name.c_str()));
            outlines.push_back(outline);
        });
        ASSERT_FALSE(outlines.empty()) << row.label;

        int checked = 0;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            const AcGePoint3d at = text.alignmentPoint();
            const bool inTable = std::any_of(outlines.begin(), outlines.end(), [&](const Rule& o) {
                return o.x0 < at.x && at.x < o.x1 && o.y0 < at.y && at.y < o.y1;
            });
            if (!inTable) return;
            const std::wstring shown = text.textStringConst();
            double cells = 0;
            for (wchar_t c : shown)
                cells += c >= 0x2E80 ? 1.0 : 2.0 / 3.0;
            const double h = text.height(), width = cells * h * text.widthFactor();
            const double share = text.horizontalMode() == AcDb::kTextCenter ? 0.5 : 0.0;
            ASSERT_EQ(text.verticalMode(), AcDb::kTextVertMid) << shown;
            // The box, a hundredth of the height in from its edges.
            const double m = h / 100;
            const Rule box{at.x - share * width + m, at.y - h / 2 + m, at.x + (1 - share) * width - m, at.y + h / 2 - m};
            for (const Rule& r : rules) {
                const bool across = r.x0 < box.x1 && box.x0 < r.x1 && r.y0 < box.y1 && box.y0 < r.y1;
                EXPECT_FALSE(across) << row.label << ": " << shown << " at (" << at.x << ", " << at.y
                                     << ") under the rule (" << r.x0 << ", " << r.y0 << ")-(" << r.x1 << ", " << r.y1
                                     << ")";
            }
            ++checked;
        });
        // Stakes and areas of every station, the volumes between them, the
        // summary labels and their values.
        EXPECT_GE(checked, 3 * row.stations + 2 * (row.stations - 1) + 1) << row.label;
    }
}

TEST_F(TfjsbTableTest, TotalsStandOnTheirLines) {
    Script(L"500000,3000000\n");
    ASSERT_TRUE(Draw(1, 3, true));
    const std::vector<std::wstring> texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"本  公  里  小  计"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"合        计"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"土 方 总 量 计 算 表"), texts.end());
}

TEST_F(TfjsbTableTest, AKilometreRowEndsItsTable) {
    Script(L"500000,3000000\n");
    // 500 to 1500 by 20: the kilometre at 1000 is station 25, so the first
    // table (21 stretches) ends at 920, the second at 1000.
    ASSERT_TRUE(Draw(51, 3, true));
    const std::vector<std::wstring> grids = Grids();
    ASSERT_GE(grids.size(), 3u);
    EXPECT_EQ(grids[0], L"bl_tfjsb_1_1_a3");
    EXPECT_EQ(grids[1], L"bl_tfjsb_1_1_a3");
    EXPECT_EQ(m_table->m_rows[25].m_nFlag, 1);
}

TEST_F(TfjsbTableTest, TheSplitClearingUsesItsOwnGrids) {
    Script(L"500000,3000000\n");
    ASSERT_TRUE(Draw(5, 3, false, 7, true));
    EXPECT_EQ(Grids(), std::vector<std::wstring>{L"bl_tfjsbqb_1_1_a3"});
}

TEST_F(TfjsbTableTest, EscAtThePointLeavesOsmodeAsItWas) {
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    Script(L"<esc>\n");
    EXPECT_FALSE(Draw(5, 3, false));
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    EXPECT_TRUE(Grids().empty());
}

TEST_F(TfjsbTableTest, AMissingGridIsToldAndNothingIsDrawn) {
    std::error_code error;
    ASSERT_TRUE(std::filesystem::remove(suitetest::Native(L"T:\\Suite\\Commres\\Block\\土方计算表\\bl_tfjsb_2_1_a3.dwg"),
                                        error));
    CommandLine();
    EXPECT_FALSE(Draw(5, 3, true)); // no point asked: the script is empty
    EXPECT_NE(CommandLine().find(L"不存在，请重新安装软件。"), std::wstring::npos);
    EXPECT_TRUE(Grids().empty());
}

// The command's word-processor output on stations of uneven spacing: each
// half of a page gives a stake row its stake's areas and the interval to the
// next stake, its volumes and its 距离(m), the interval's length; the last
// stake of the road has no interval.
TEST_F(TfjsbTableTest, TheDocumentGivesEveryIntervalItsLength) {
    const std::string docx = platform::test::PythonWithModule("docx");
    if (docx.empty()) SUITE_ORACLE_MISSING("python3-docx");
    const double stakes[] = {0, 20, 40, 42.877, 60, 100};
    HDM::CEwkDataArray records;
    for (double stake : stakes) records.Add(TfjsbStation(stake, 1, 2));
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    Script(step::Lines({step::Check(CTfjsbDlg::IDC_WORD), L"ok"}));
    EXPECT_EQ(Eval(L"(tfjsb)"), L"nil");
    const std::wstring document = L"T:\\Prj\\土方计算表.docx";
    ASSERT_TRUE(suitetest::NativeExists(document)) << platform::WideToUtf8(CommandLine());
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(docx, document);
    ASSERT_EQ(tables.size(), 1u) << "one page";
    const std::vector<std::vector<std::wstring>>& rows = tables[0];
    ASSERT_GT(rows.size(), std::size(stakes));
    // The left half: the stake, its areas, the interval's fill, cut and
    // length.
    ASSERT_GE(rows[0].size(), 6u);
    EXPECT_NE(rows[0][5].find(L"距离"), std::wstring::npos) << platform::WideToUtf8(rows[0][5]);
    std::size_t first = 0;
    while (first < rows.size() && rows[first][0] != L"K0+000") ++first;
    ASSERT_LT(first + std::size(stakes), rows.size() + 1) << "the stakes' rows";
    for (std::size_t i = 0; i < std::size(stakes); ++i) {
        const std::vector<std::wstring>& row = rows[first + i];
        SCOPED_TRACE(platform::WideToUtf8(row[0]));
        ASSERT_GE(row.size(), 6u);
        if (i + 1 == std::size(stakes)) {
            EXPECT_EQ(row[5], L"");
            continue;
        }
        const double length = stakes[i + 1] - stakes[i];
        EXPECT_NEAR(std::wcstod(row[5].c_str(), nullptr), length, road::kSamePoint);
        EXPECT_NEAR(std::wcstod(row[3].c_str(), nullptr), length, road::kSamePoint) << "fill (1 + 1) / 2 × length";
    }
}

// The whole run in the console host, which loads the module itself: the
// main road's file, the dialog's OK, the frame point, and the drawing saved
// as DXF.
class TfjsbHostTest : public TfjsbTableTest {
protected:
    std::vector<std::wstring> Modules() const override { return {}; }
};

TEST_F(TfjsbHostTest, TheHostDrawsTheMainRoadsTableIntoTheDrawing) {
    HDM::CEwkDataArray records;
    for (int i = 0; i < 23; ++i)
        records.Add(TfjsbStation(500 + 20.0 * i, 1, 2));
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(tfjsb)\nok\n500000,3000000\n(command \"saveas\" \"tfjsb.dxf\")\nQUIT\n", {L"reporttables"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    std::ifstream in(m_root / "tfjsb.dxf", std::ios::binary);
    const std::string dxf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(dxf.find("bl_tfjsb_1_2_a3"), std::string::npos);
    EXPECT_NE(dxf.find(platform::WideToUtf8(L"合        计")), std::string::npos);
    EXPECT_EQ(dxf.find("bl_tfjsb_1_1_a3"), std::string::npos);
}

// U after the table, typed in the host, takes the table back with the
// layer it made current: the layer current before it is current again in
// the save (read by ezdxf), not "0", and the table's layer is gone.
TEST_F(TfjsbHostTest, UAfterTheTableLeavesTheCurrentLayerAsBefore) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    HDM::CEwkDataArray records;
    for (int i = 0; i < 23; ++i)
        records.Add(TfjsbStation(500 + 20.0 * i, 1, 2));
    ASSERT_TRUE(HDM::WriteEwkFile(L"T:\\Prj\\K1.ewk", records));
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"-LAYER M KERB\n\n(tfjsb)\nok\n500000,3000000\nU\n(command \"saveas\" \"undone.dxf\")\nQUIT\n",
        {L"reporttables"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    std::ofstream(m_root / "undone.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "layers = sorted(l.dxf.name for l in doc.layers if l.dxf.name != 'Defpoints')\n"
           "print(doc.header['$CLAYER'], ' '.join(layers), len(doc.modelspace()))\n";
    std::string out;
    ASSERT_EQ(platform::test::RunPython(python, m_root / "undone.py", (m_root / "undone.dxf").string(), out),
              0)
        << out;
    EXPECT_EQ(out, "KERB 0 KERB 0\n");
}

} // namespace
