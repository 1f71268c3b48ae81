// The land-use table dialog: the land measured in the drawing from the
// picked centre line and the land lines on both sides (widths, strip areas,
// the stakes measured, a centre line drawn against its stakes, the land
// lines that do not join), the land file refused on browsing, the frame size
// passed on, the range checked in both sources; the command
// "CreateLandStkTable" drawing the measured or the file's rows under one
// undo step, and writing the file's rows into its document.
#include "scheduleuitest.h"

#include "scheduleui/creation/zdmjbdlg.h"

#include "schedules/generators/landlines.h"

#include "roadcore/model/stakedef.h"
#include "roadstore/zdmjfile.h"

#include "testkit/dialogsteps.h"
#include "testkit/officeprint.h"
#include "testkit/sandbox.h"
#include "testkit/worddocs.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace scheduleuitest {
namespace {

namespace step = suitetest::step;
using scheduleui::CZdmjbDlg;

// A test lays out its drawing and files, builds a script of dialog steps and passes it to Run,
// which leaves the outcome in m_records, m_frame and m_file for the checks. A second Run in the
// same test overwrites all three, so each case is checked before the next one runs.
class ZdmjbDlgTest : public ScheduleUiTest {
protected:
    void SetUp() override {
        ScheduleUiTest::SetUp();
        MakeRoads();
        // OnLandLayer puts entities on this layer by name, so the layer has to exist before the
        // first land line is drawn.
        AddLayerOnce(L"VR-HD-ZDX");
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of the fixture; it is detached here so that no pointer to it
        // stays behind once the fixture is gone.
        ui::SetDriver(nullptr);
        ScheduleUiTest::TearDown();
    }
    // Test coordinates count from the road's start at (kX, kY) along the x axis, so x is also the
    // stake: At(30, 0) lies on the centre line at stake 30, At(0, 10) ten to its left.
    static AcGePoint3d At(double x, double y) { return AcGePoint3d(kX + x, kY + y, 0); }
    void OnLandLayer(AcDbEntity* entity) {
        entity->setLayer(L"VR-HD-ZDX");
        AddToModelSpace(entity);
    }
    void LandPolyline(std::initializer_list<std::pair<double, double>> points) {
        auto* polyline = new AcDbPolyline();
        unsigned int k = 0;
        for (const auto& [x, y] : points)
            polyline->addVertexAt(k++, AcGePoint2d(kX + x, kY + y));
        OnLandLayer(polyline);
    }
    void LandLine(double x1, double y1, double x2, double y2) { OnLandLayer(new AcDbLine(At(x1, y1), At(x2, y2))); }
    // Land lines y = +10 (a polyline) and y = −15 from 0 to 50, and the
    // road's stake list 0, 20, 50.
    void LandFromZeroToFifty() {
        LandPolyline({{0, 10}, {50, 10}});
        LandLine(0, -15, 50, -15);
        // No vertex of these two land lines lies at 20, so a record at 20 shows that the stake
        // list was read as well as the ends of the land.
        suitetest::WriteText(L"T:\\Prj\\K1.sl", L"0\r\n20\r\n50\r\n");
    }
    // Road K1 of 100 m with the land lines and stake list of
    // LandFromZeroToFifty and its land file of records at 0, 20 and 50.
    AcDbObjectId RoadWithLandLinesAndFile() {
        const AcDbObjectId road = DrawRoad(L"K1", L"主路", 0, 100);
        LandFromZeroToFifty();
        WriteLandFile(L"T:\\Prj\\K1.zdmj", {0, 20, 50});
        return road;
    }
    // The steps that measure with the centre line picked at x = 30.
    static std::wstring Measure(AcDbObjectId road) {
        // "ALL" answers the selection of the land lines and the empty line ends it. The dialog is
        // still open afterwards: a caller appends the range, "ok" or "cancel" itself.
        return step::Lines({step::Check(CZdmjbDlg::IDC_FROM_DRAWING), step::Click(CZdmjbDlg::IDC_EXTRACT),
                            Pick(road, At(30, 0)), L"ALL", L""});
    }
    // The dialog run on the steps; its records and range afterwards.
    INT_PTR Run(const std::wstring& steps) {
        // The script has to be in place before DoModal, which plays it; the added line end closes
        // the last step.
        Script(steps + L"\n");
        CZdmjbDlg dialog;
        const INT_PTR result = dialog.DoModal();
        int source = 0;
        int reCreate = 0;
        dialog.GetResult(source, reCreate, m_records);
        m_frame = dialog.m_nBorderType;
        m_file = dialog.m_strFile.GetString();
        return result;
    }
    // Every entity of model space erased (a case's drawing gone).
    void EraseAll() {
        // The ids are gathered once before the loop, so erasing does not disturb the walk. An
        // entity that does not open for writing is passed over.
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(ACDB_MODEL_SPACE)))
            if (AcDbEntity* entity = nullptr; acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
                entity->erase();
                // An entity left open could not be opened for writing again, so the close follows
                // each erase.
                entity->close();
            }
    }
    // The transcript grows over all the cases of a test. A case takes this mark before its run and
    // hands it to Boxes, which then leaves out the boxes of earlier cases.
    std::size_t TranscriptSize() const { return platform::Interaction::Instance().Transcript().size(); }
    // Message boxes with the text shown since the transcript's line `from`.
    static int Boxes(const wchar_t* text, std::size_t from) {
        int boxes = 0;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        // The box marker and the text must stand in the same line; the same words printed at the
        // command line do not count.
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(L"[msgbox") != std::wstring::npos && lines[i].find(text) != std::wstring::npos) ++boxes;
        return boxes;
    }
    // One slot of each record in record order, such as the left widths of all stakes; empty when
    // there are no records.
    std::vector<double> Column(int slot) const {
        std::vector<double> values;
        for (INT_PTR i = 0; i < m_records.GetSize(); ++i)
            values.push_back(m_records[i][slot]);
        return values;
    }
    static void ExpectNear(const std::vector<double>& seen, const std::vector<double>& wanted) {
        // Stops before the loop when the lengths differ, since the loop indexes both vectors by
        // the length of the first. Like any fatal assertion in a helper it leaves only this
        // function; the test itself goes on.
        ASSERT_EQ(seen.size(), wanted.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], wanted[i], 1e-6) << i;
    }
    // A land file of road K1 with records at the stakes.
    static void WriteLandFile(const wchar_t* path, std::initializer_list<double> stakes) {
        HDM::CZdmjStakeArray records;
        for (double stake : stakes) {
            HDM::CZdmjStake record;
            record[HDM::CZdmjStake::kStake] = stake;
            // The widths 10 and 15 are those of the land lines drawn by LandFromZeroToFifty, so
            // the file and the drawing describe the same strip.
            record[HDM::CZdmjStake::kLeftOffset] = 10;
            record[HDM::CZdmjStake::kRightOffset] = 15;
            records.Add(record);
        }
        CBrokenChain chain;
        ASSERT_TRUE(HDM::WriteZdmjData(path, records, &chain));
    }

    DialogDriver<CZdmjbDlg> m_driver;
    HDM::CZdmjStakeArray m_records;
    // No list index, so a check of the frame cannot pass unless Run has set it.
    int m_frame = -1;
    std::wstring m_file;
};

TEST_F(ZdmjbDlgTest, TheMeasurementGivesTheWidthsAndTheStripAreasAtTheStakes) {
    // The centre line drawn in its stake direction, and drawn against it
    // (from x = 100 to 0, stake 0 at x = 0 all the same): one measurement.
    const struct {
        const char* what;
        bool reversed;
    } cases[] = {{"drawn with its stakes", false}, {"drawn against its stakes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The selection in Measure takes "ALL", so a road or land lines left from the previous
        // case would be measured along with the new ones.
        EraseAll();
        AcDbObjectId road;
        if (c.reversed) {
            AddLayerOnce(L"Axis");
            // The line starts at x = 100 while the stakes written below still begin at x = 0.
            // Sides taken from the line's own direction would come out swapped, 15 on the left and
            // 10 on the right.
            auto* line = new AcDbLine(At(100, 0), At(0, 0));
            line->setLayer(L"Axis");
            road = AddToModelSpace(line);
            ASSERT_TRUE(DL::WriteStakeDef(road, L"K1", L"主路", 0.0, 100.0, 1, false));
        } else {
            road = DrawRoad(L"K1", L"主路", 0, 100);
        }
        LandFromZeroToFifty();
        ASSERT_EQ(Run(Measure(road) + L"\nok"), IDOK);
        ExpectNear(Column(HDM::CZdmjStake::kStake), {0, 20, 50});
        ExpectNear(Column(HDM::CZdmjStake::kLeftOffset), {10, 10, 10});
        ExpectNear(Column(HDM::CZdmjStake::kRightOffset), {15, 15, 15});
        // Each area is that of the strip since the stake before: nothing at 0, then 20 × (10 + 15)
        // = 500 and 30 × (10 + 15) = 750. It is not a running total, which would give 1250 at the
        // last stake.
        ExpectNear(Column(HDM::CZdmjStake::kArea), {0, 500, 750});
        // The road runs along x, so the land points lie square to it at the stake's own x, and y
        // is the signed width.
        ExpectNear(Column(HDM::CZdmjStake::kLeftX), {kX, kX + 20, kX + 50});
        ExpectNear(Column(HDM::CZdmjStake::kLeftY), {kY + 10, kY + 10, kY + 10});
        ExpectNear(Column(HDM::CZdmjStake::kRightY), {kY - 15, kY - 15, kY - 15});
    }
}

TEST_F(ZdmjbDlgTest, LandLinePiecesMustJoinWithinTheTolerance) {
    const struct {
        const char* what;
        double gap;
        bool joined;
    } cases[] = {{"touching pieces", 0.0, true}, {"a gap of 0.02", 0.02, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EraseAll();
        const AcDbObjectId road = DrawRoad(L"K1", L"主路", 0, 100);
        LandLine(0, 10, 20, 10);
        // Only the left side is in two pieces; the right one is whole, so the gap alone decides
        // the case. With a gap of 0.02 the second piece starts at 20.02 and counts as not joined.
        LandLine(20 + c.gap, 10, 50, 10);
        LandLine(0, -15, 50, -15);
        suitetest::WriteText(L"T:\\Prj\\K1.sl", L"0\r\n20\r\n50\r\n");
        const std::size_t from = TranscriptSize();
        // After the refusal the dialog is still open and holds no records, so the script needs a
        // "cancel" to end it.
        const INT_PTR result = Run(Measure(road) + (c.joined ? L"\nok" : L"\nok\ncancel"));
        EXPECT_EQ(result, c.joined ? IDOK : IDCANCEL);
        EXPECT_EQ(Boxes(L"征地线实体必须首尾相连,请重新定义征地线!", from), c.joined ? 0 : 1);
        EXPECT_EQ(m_records.GetSize(), c.joined ? 3 : 0);
    }
}

TEST_F(ZdmjbDlgTest, StakesFromTwoSourcesWithinATenthAreOne) {
    // Of two stakes closer than the gap the one given first stays, not the smaller: in the third
    // case 100.05 comes before 100.0 and is kept. In the second, 100.0 and 100.2 are 0.2 apart and
    // both stay.
    const struct {
        std::vector<double> in;
        std::vector<double> out;
    } cases[] = {
        {{100.00, 100.05}, {100.00}},
        {{100.2, 100.0}, {100.0, 100.2}},
        {{50, 100.05, 0, 100.0}, {0, 50, 100.05}},
    };
    for (const auto& c : cases) {
        CArray<double, double> stakes;
        for (double stake : c.in)
            stakes.Add(stake);
        schedules::landlines::SortUniqueStakes(stakes, schedules::landlines::kLandStakeGap);
        // Compared exactly, since a kept stake is one of the values given, neither averaged nor
        // rounded.
        EXPECT_EQ(std::vector<double>(stakes.GetData(), stakes.GetData() + stakes.GetSize()), c.out);
    }
}

TEST_F(ZdmjbDlgTest, ALandFileOfOneStakeLineIsRefusedOnBrowsing) {
    // A header and a single stake line: an area needs the strip between two stakes, so this file
    // offers none.
    suitetest::WriteText(L"T:\\Prj\\one.zdmj", L"VORL9\r\n0.000 10 15 0 0 0 0 0\r\n");
    const std::size_t from = TranscriptSize();
    EXPECT_EQ(Run(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), step::Click(CZdmjbDlg::IDC_BROWSE),
                               L"file T:\\Prj\\one.zdmj", L"ok", L"cancel"})),
              IDCANCEL);
    EXPECT_EQ(Boxes(L"所选择的文件内容错误，无法计算有效面积，请重新选择", from), 1);
    // The refused path must not become the dialog's file either, or a later "绘制" would work from
    // it.
    EXPECT_EQ(m_file.find(L"one.zdmj"), std::wstring::npos);
}

TEST_F(ZdmjbDlgTest, TheFrameSizeIsTheListIndexAndTheFileGivesTheRange) {
    WriteLandFile(L"T:\\Prj\\K1.zdmj", {0, 20, 50});
    int steps = 0;
    m_driver.onStep = [&](CZdmjbDlg& dialog) {
        // The handler runs before its step is carried out, so the second call is the first to see
        // what choosing the file source did: the start and end filled from the first and last
        // records.
        if (++steps != 2) return;
        EXPECT_EQ(ControlText(dialog, CZdmjbDlg::IDC_START), L"0");
        EXPECT_EQ(ControlText(dialog, CZdmjbDlg::IDC_END), L"50");
    };
    EXPECT_EQ(Run(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), step::Check(CZdmjbDlg::IDC_DRAW_BORDER),
                               step::Choose(CZdmjbDlg::IDC_FRAME, L"A1"), L"ok"})),
              IDOK);
    // The member starts at 3, so 1 comes from choosing "A1" in the list.
    EXPECT_EQ(m_frame, 1);
    // The steps name no file; the dialog came to this path by itself.
    EXPECT_NE(m_file.find(L"K1.zdmj"), std::wstring::npos);
}

TEST_F(ZdmjbDlgTest, TheTypedRangeIsCheckedInBothSources) {
    // Drawn once for all the cases: each run is cancelled and opens a dialog of its own.
    const AcDbObjectId road = RoadWithLandLinesAndFile();
    const struct {
        const char* what;
        std::wstring source;
        const wchar_t* start;
        const wchar_t* end;
        const wchar_t* tip;
    } cases[] = {
        {"drawing: a start above the end", Measure(road), L"50", L"20", L"结束桩号必须大于起始桩号"},
        {"drawing: an end beyond the measured stakes", Measure(road), L"0", L"60", L"结束桩号60大于最大桩号50"},
        {"file: a start above the end", step::Check(CZdmjbDlg::IDC_FROM_FILE), L"50", L"20",
         L"结束桩号必须大于起始桩号"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The handler refers to this turn's string, so it is set anew in each turn before the
        // dialog runs.
        std::wstring tip;
        // The last step, "cancel", sees the tip of "ok".
        m_driver.onStep = [&](CZdmjbDlg&) { tip = ShownTip(); };
        // The source comes first because it fills the start and end itself; a range typed before
        // it would be overwritten.
        EXPECT_EQ(Run(c.source + L"\n" +
                      step::Lines({step::Set(CZdmjbDlg::IDC_START, c.start), step::Set(CZdmjbDlg::IDC_END, c.end),
                                   L"ok", L"cancel"})),
                  IDCANCEL);
        EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
    }
}

TEST_F(ZdmjbDlgTest, TheCommandDrawsTheMeasuredOrTheFilesRowsUnderOneUndo) {
    const AcDbObjectId road = RoadWithLandLinesAndFile();
    const struct {
        const char* what;
        std::wstring source;
    } cases[] = {
        {"from the drawing", Measure(road)},
        {"from the land file", step::Check(CZdmjbDlg::IDC_FROM_FILE)},
    };
    std::wstring before;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The three records, measured or read, are the rows.
        before =
            RunCreationOnce(L"CreateLandStkTable", c.source + L"\nok\n500000,3000200\n", kLandStkTable, before, 3);
    }
}

// The document through the command on the land file: one table a page,
// four groups of 25 rows side by side, a stake's stake, widths and area in
// one row of its group; LibreOffice prints a page a table.
TEST_F(ZdmjbDlgTest, TheDocumentHoldsAStakesWidthsAndAreaInARow) {
    static const std::string python = platform::test::PythonWithModule("docx");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-docx");
    InstallShippedTemplate(L"zdmjb.docx");
    // Long enough for all 110 stakes: the last is 20 × 109 = 2180.
    DrawRoad(L"K1", L"主路", 0, 2200);
    struct Land {
        double stake, left, right, area;
    };
    std::vector<Land> lands;
    HDM::CZdmjStakeArray records;
    for (int i = 0; i < 110; ++i) {
        // The left widths repeat every 7 rows, which does not divide the 25 rows of a group, and
        // the areas after the first rise steadily, so a row put into the wrong group or page
        // shows. All values are multiples of 0.125 and survive three decimals unrounded.
        const Land land{20.0 * i, 10 + 0.25 * (i % 7), 15 + 0.5 * (i % 5), i == 0 ? 0 : 400 + 1.125 * i};
        lands.push_back(land);
        HDM::CZdmjStake record;
        record[HDM::CZdmjStake::kStake] = land.stake;
        record[HDM::CZdmjStake::kLeftOffset] = land.left;
        record[HDM::CZdmjStake::kRightOffset] = land.right;
        record[HDM::CZdmjStake::kArea] = land.area;
        records.Add(record);
    }
    CBrokenChain chain;
    ASSERT_TRUE(HDM::WriteZdmjData(L"T:\\Prj\\K1.zdmj", records, &chain));
    Script(step::Lines({step::Check(CZdmjbDlg::IDC_FROM_FILE), step::Check(CZdmjbDlg::IDC_WORD), L"ok"}) + L"\n");
    Eval(L"(command \"CreateLandStkTable\")");
    const std::wstring path = L"T:\\Prj\\占地面积表.docx";
    ASSERT_TRUE(suitetest::NativeExists(path));
    const suitetest::DocxGrid tables = suitetest::PythonDocxGrid(python, path);
    // 110 records at 100 a page make one full table and one with 10 rows filled.
    ASSERT_EQ(tables.size(), 2u) << "two pages of 100 rows, a table each";
    const auto number = [](const std::wstring& cell, double expected, const std::string& where) {
        wchar_t* end = nullptr;
        const double value = std::wcstod(cell.c_str(), &end);
        // An empty cell also ends at its terminator and reads as 0, which would pass for the first
        // stake's area; hence the test for emptiness. Text after the number fails as well.
        EXPECT_TRUE(!cell.empty() && *end == L'\0') << where << ": " << platform::WideToUtf8(cell);
        // Half a unit of the third decimal, with a little room for floating-point error.
        EXPECT_NEAR(value, expected, 0.0005 + 1e-9) << where;
    };
    const std::vector<std::wstring> headings = {L"桩号", L"左侧宽度(m)", L"右侧宽度(m)", L"面积(㎡)"};
    for (std::size_t page = 0; page < tables.size(); ++page) {
        const auto& table = tables[page];
        ASSERT_EQ(table.size(), 26u) << "the headings and 25 rows";
        // The loops below index rows and cells unchecked, so the shape is settled first: four
        // groups of four columns.
        for (std::size_t j = 0; j < table.size(); ++j) ASSERT_EQ(table[j].size(), 16u) << "row " << j;
        for (std::size_t c = 0; c < 16; ++c) EXPECT_EQ(table[0][c], headings[c % 4]);
        for (std::size_t g = 0; g < 4; ++g)
            for (std::size_t j = 0; j < 25; ++j) {
                // Stakes run down a group, then on to the next group, then to the next page. Row 3
                // of the third group on the first page is 50 + 3 = 53, stake 1060, written K1+060;
                // on the second page the first group's row 9 is 109, the last record.
                const std::size_t k = 100 * page + 25 * g + j;
                const std::vector<std::wstring>& row = table[j + 1];
                const std::string where = "page " + std::to_string(page + 1) + " group " + std::to_string(g + 1) +
                                          " row " + std::to_string(j);
                // From record 110 on the cells exist but must be blank, not filled with zeros or
                // repeated rows.
                if (k >= lands.size()) {
                    for (std::size_t t = 0; t < 4; ++t) EXPECT_EQ(row[4 * g + t], L"") << where;
                    continue;
                }
                const Land& land = lands[k];
                wchar_t stake[32];
                std::swprintf(stake, 32, L"K%d+%03d", static_cast<int>(land.stake) / 1000,
                              static_cast<int>(land.stake) % 1000);
                EXPECT_EQ(row[4 * g], stake) << where;
                number(row[4 * g + 1], land.left, where + " left width");
                number(row[4 * g + 2], land.right, where + " right width");
                number(row[4 * g + 3], land.area, where + " area");
            }
    }
    suitetest::PrintedFile printed;
    if (!suitetest::PrintWithLibreOffice(path, printed)) SUITE_ORACLE_MISSING("LibreOffice (soffice) and pdfinfo");
    // A table slightly too tall for its page would spill over and print more than two.
    EXPECT_EQ(printed.pages, 2);
}

} // namespace
} // namespace scheduleuitest
