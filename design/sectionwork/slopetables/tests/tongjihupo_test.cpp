// Slope protection by slope height: band lengths through the components'
// cumulative heights, the segments and bands the dialog builds and checks,
// and the tables: pages of N − 1 rows, merged material columns, the seventh
// column in whole units, partial first and last rows.
#include "slopetablestest.h"

#include "sectionwork/slopetables/tongjihupodlg.h"

#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"
#include "testkit/sandbox.h"

namespace {

namespace step = suitetest::step;
using TjhpDlg = CTongJiHuPoDlg;
using sectionwork::CTongJiHuPoTable;
using sectionwork::FHType;
using sectionwork::HuPoCaiLiao;
using slopetablestest::kSlopeTablesX0;
using slopetablestest::kSlopeTablesY0;

// A component: its kind, height difference and slope length (fill).
struct TjhpPiece {
    int kind;
    double rise, length;
};

HDM::CEwkDMDataArray TjhpSide(std::initializer_list<TjhpPiece> pieces) {
    HDM::CEwkDMDataArray side;
    for (const TjhpPiece& piece : pieces) {
        HDM::CEwkDMData component;
        component.m_nVersion = 500;
        component.m_nType = piece.kind;
        component.m_dRise = piece.rise;
        component.m_dFillLength = piece.length;
        side.Add(component);
    }
    return side;
}

HDM::CEwkData TjhpRecord(double stake, const HDM::CEwkDMDataArray& left, const HDM::CEwkDMDataArray& right) {
    HDM::CEwkData record;
    record.m_nVersion = 500;
    record.m_dStake = stake;
    record.m_leftDM.Copy(left);
    record.m_rightDM.Copy(right);
    return record;
}

// Stations every 10 m from 100, each side one free slope `rise` high and
// `length` long.
HDM::CEwkDataArray TjhpStations(int count, double rise = 4, double length = 10) {
    HDM::CEwkDataArray stations;
    const HDM::CEwkDMDataArray side = TjhpSide({{HDM::CSlpData::kFree, rise, length}});
    for (int i = 0; i < count; ++i)
        stations.Add(TjhpRecord(100.0 + 10 * i, side, side));
    return stations;
}

sectionwork::fhDlgData TjhpSegment(double start, double end, std::initializer_list<FHType> bands) {
    sectionwork::fhDlgData segment;
    segment.start = start;
    segment.end = end;
    for (const FHType& band : bands)
        segment.bands.Add(band);
    return segment;
}

FHType TjhpBand(const wchar_t* type, double lower, double upper, std::initializer_list<HuPoCaiLiao> materials) {
    FHType band(type, lower, upper);
    for (const HuPoCaiLiao& material : materials)
        band.materials.Add(material);
    return band;
}

class TongJiHuPoTest : public slopetablestest::SlopeTablesTest<TjhpDlg> {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }

    static void WriteRecords(HDM::CEwkDataArray records) {
        ASSERT_TRUE(HDM::WriteEwkFile(slopetablestest::kSlopeTablesEwk, records));
    }
    void WriteTypes(const std::wstring& body) {
        suitetest::WriteBytes(L"T:\\Road\\User\\bpfhlx.xml",
                              platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<边坡防护类型 ver=\"1\">" +
                                                   body + L"</边坡防护类型>"));
    }
    // The tree's items, a segment's text followed by its bands' texts.
    static std::vector<std::wstring> TreeTexts(const TjhpDlg& dialog) {
        std::vector<std::wstring> texts;
        for (HTREEITEM s = dialog.m_tree.GetRootItem(); s != nullptr; s = dialog.m_tree.GetNextSiblingItem(s)) {
            texts.push_back(dialog.m_tree.GetItemText(s).GetString());
            for (HTREEITEM b = dialog.m_tree.GetChildItem(s); b != nullptr; b = dialog.m_tree.GetNextSiblingItem(b)) {
                const FHType* band = dialog.BandOf(b);
                texts.push_back(L"  " + std::wstring(dialog.m_tree.GetItemText(b).GetString()) + L" " +
                                (band != nullptr ? band->type.GetString() : L"?"));
            }
        }
        return texts;
    }
    static HTREEITEM Band(const TjhpDlg& dialog, int segment, int band) {
        HTREEITEM s = dialog.m_tree.GetRootItem();
        for (int i = 0; i < segment; ++i)
            s = dialog.m_tree.GetNextSiblingItem(s);
        HTREEITEM b = dialog.m_tree.GetChildItem(s);
        for (int i = 0; i < band; ++i)
            b = dialog.m_tree.GetNextSiblingItem(b);
        return b;
    }
    // Selects the band and types its heights.
    static void TypeBand(TjhpDlg& dialog, int segment, int band, const wchar_t* lower, const wchar_t* upper) {
        dialog.m_tree.SelectItem(Band(dialog, segment, band));
        Apply(dialog, step::Set(TjhpDlg::IDC_TJHP_LOWER, lower));
        Apply(dialog, step::Set(TjhpDlg::IDC_TJHP_UPPER, upper));
    }
    static void Command(TjhpDlg& dialog, int id) { dialog.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
};

TEST_F(TongJiHuPoTest, ABandTakesTheSlopeLengthOfItsCumulativeHeights) {
    using HDM::CSlpData;
    const struct {
        const char* name;
        HDM::CEwkDMDataArray side;
        double lower, upper, length;
    } rows[] = {
        {"4 m from 2 to 6 halves into 0-4", TjhpSide({{CSlpData::kFree, 2, 3}, {CSlpData::kFree, 4, 10}}), 0, 4, 3 + 5},
        {"and 4-8", TjhpSide({{CSlpData::kFree, 2, 3}, {CSlpData::kFree, -4, 10}}), 4, 8, 5},
        {"8 m from 2 to 10 gives half to 4-8", TjhpSide({{CSlpData::kFree, 2, 3}, {CSlpData::kFree, 8, 16}}), 4, 8, 8},
        {"heights in either order", TjhpSide({{CSlpData::kFree, 2, 3}, {CSlpData::kFree, 8, 16}}), 8, 4, 8},
        {"shoulders, ditches and walls add nothing",
         TjhpSide({{CSlpData::kShoulder, 1, 7}, {CSlpData::kTrapDitch, 1, 7}, {CSlpData::kFree, 4, 10},
                   {CSlpData::kWall, 3, 7}}),
         0, 8, 10},
        {"a component of no height counts whole in the band of its height",
         TjhpSide({{CSlpData::kFree, 4, 10}, {CSlpData::kFree, 0, 2}}), 4, 8, 2},
        {"and not in the band below", TjhpSide({{CSlpData::kFree, 4, 10}, {CSlpData::kFree, 0, 2}}), 0, 4, 10},
    };
    for (const auto& row : rows) {
        double length = 0;
        ASSERT_TRUE(sectionwork::BandLength(row.side, row.lower, row.upper, length)) << row.name;
        EXPECT_NEAR(length, row.length, 1e-9) << row.name;
    }
    double length = 0;
    EXPECT_FALSE(sectionwork::BandLength(HDM::CEwkDMDataArray(), 0, 4, length));
    double area = 0;
    ASSERT_TRUE(sectionwork::BandArea(TjhpSide({{CSlpData::kFree, 4, 8}}), TjhpSide({{CSlpData::kFree, 4, 12}}), 0,
                                      4, 20, area));
    EXPECT_DOUBLE_EQ(area, 200);
}

// Rows of 10 m; two bands of different types sharing a material give one
// column holding both; the seventh column in whole units.
TEST_F(TongJiHuPoTest, SharedMaterialsMergeIntoOneColumnAndTheSeventhCountsWholeUnits) {
    CTongJiHuPoTable table;
    table.m_stations.Copy(TjhpStations(3, 8, 20)); // 10 m of slope per band of 4 m
    FHType low = TjhpBand(L"草皮", 0, 4, {{L"草皮", L"m2", 1}, {L"水", L"t", 0.1}});
    FHType high = TjhpBand(L"框格", 4, 8, {{L"砼", L"m3", 0.2}, {L"水", L"t", 0.5}});
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"})
        high.materials.Add(HuPoCaiLiao{name, L"kg", 1});
    high.materials.Add(HuPoCaiLiao{L"锚杆", L"根", 0.03}); // 100 m² → 3.0
    table.m_segments.Add(TjhpSegment(100, 120, {low, high}));
    int dropped = 0;
    table.m_columns.Copy(CTongJiHuPoTable::SegmentColumns(table.m_segments[0], dropped));
    EXPECT_EQ(dropped, 0);
    ASSERT_EQ(table.m_columns.GetSize(), 8);
    EXPECT_EQ(table.m_columns[1].name, L"水");
    EXPECT_EQ(table.m_columns[6].name, L"d");
    EXPECT_EQ(table.m_columns[7].name, L"锚杆");
    sectionwork::TableUnitArray left, right;
    ASSERT_TRUE(table.BuildSegmentRows(table.m_segments[0], 100, 120, left, right));
    ASSERT_EQ(left.GetSize(), 2);
    EXPECT_DOUBLE_EQ(left[0].quantities[1].usage, 100 * 0.1 + 100 * 0.5) << "both bands' water";
    EXPECT_EQ(left[0].description, L"防护类型: 0~4 草皮 4~8 框格 ");

    // A seventh column of 3.0 is 3 and one of 2.3 is 3, summed as written.
    table.m_columns.RemoveAll();
    FHType seven = TjhpBand(L"框格", 0, 8, {});
    for (int m = 0; m < 6; ++m)
        seven.materials.Add(HuPoCaiLiao{CString(L"料") + static_cast<wchar_t>(L'0' + m), L"t", 0});
    seven.materials.Add(HuPoCaiLiao{L"锚杆", L"根", 0.015}); // 200 m² → 3.0
    table.m_segments.RemoveAll();
    table.m_segments.Add(TjhpSegment(100, 120, {seven}));
    table.m_columns.Copy(CTongJiHuPoTable::SegmentColumns(table.m_segments[0], dropped));
    left.RemoveAll();
    right.RemoveAll();
    ASSERT_TRUE(table.BuildSegmentRows(table.m_segments[0], 100, 120, left, right));
    left[1].quantities[6].usage = 2.3;
    table.DrawSideTablesAt(left, 100, 120, true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(TextAt(8.5, 3), L"3");
    EXPECT_EQ(TextAt(8.5, 4), L"3");
    EXPECT_EQ(TextAt(8.5, 24.5), L"6");
    EXPECT_EQ(TextAt(0, 0), L"防护类型: 0~8 框格 ") << "bottom-left on the corner";
}

TEST_F(TongJiHuPoTest, TwentyTwoRowsPerPageMakeASecondPageAtTheTwentySecondRowAndASegmentTotal) {
    for (const int count : {21, 22}) {
        CTongJiHuPoTable table;
        table.m_stations.Copy(TjhpStations(count + 1));
        table.m_segments.Add(TjhpSegment(100, 100 + 10 * count, {TjhpBand(L"草皮", 0, 4, {{L"草皮", L"m2", 1}})}));
        int dropped = 0;
        table.m_columns.Copy(CTongJiHuPoTable::SegmentColumns(table.m_segments[0], dropped));
        sectionwork::TableUnitArray left, right;
        ASSERT_TRUE(table.BuildSegmentRows(table.m_segments[0], 100, 100 + 10 * count, left, right));
        ASSERT_EQ(left.GetSize(), count);
        const double y = 10000.0 * count; // each run below the last
        table.DrawSideTablesAt(left, 100, 100 + 10 * count, true,
                               AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0 - y * slopetablestest::kSlopeTablesG, 0));
        EXPECT_EQ(TextAt(6, y - 2), L"桩号段(100~" + std::to_wstring(100 + 10 * count) + L") 左侧边坡防护工程量表 ( 1 )");
        EXPECT_EQ(TextAt(0.5, y + 2.5), L"K0+100");
        EXPECT_EQ(TextAt(0.5, y + 23.5), L"K0+310");
        EXPECT_EQ(TextAt(1.5, y + 24.5), L"210") << "the page's protected length";
        if (count == 21) {
            EXPECT_EQ(Count(L"本段合计"), 0);
            EXPECT_EQ(TextAt(14 + 6, y - 2), L"");
            continue;
        }
        EXPECT_EQ(TextAt(14 + 6, y - 2), L"桩号段(100~320) 左侧边坡防护工程量表 ( 2 )");
        EXPECT_EQ(TextAt(14 + 0.5, y + 2.5), L"K0+310");
        EXPECT_EQ(TextAt(14 + 0.5, y + 3.5), L"K0+320");
        EXPECT_EQ(TextAt(14 + 0.5, y + 25.5), L"本段合计");
        EXPECT_EQ(TextAt(14 + 1.5, y + 25.5), L"220");
        EXPECT_EQ(TextAt(14 + 2.5, y + 25.5), L"2200");
    }
}

// A row is read alone: its stakes keep their kilometre in the road's broken
// chain numbering (after continuous 105 it goes on at 1095).
TEST_F(TongJiHuPoTest, RowStakesKeepTheirKilometreInTheChainsNumbering) {
    CTongJiHuPoTable table;
    table.m_brokenChain.AddOneBC(105, 1095);
    table.m_stations.Copy(TjhpStations(3));
    table.m_segments.Add(TjhpSegment(100, 120, {TjhpBand(L"草皮", 0, 4, {{L"草皮", L"m2", 1}})}));
    int dropped = 0;
    table.m_columns.Copy(CTongJiHuPoTable::SegmentColumns(table.m_segments[0], dropped));
    sectionwork::TableUnitArray left, right;
    ASSERT_TRUE(table.BuildSegmentRows(table.m_segments[0], 100, 120, left, right));
    ASSERT_EQ(left.GetSize(), 2);
    table.DrawSideTablesAt(left, 100, 120, true, AcGePoint3d(kSlopeTablesX0, kSlopeTablesY0, 0));
    EXPECT_EQ(TextAt(0.5, 2.5), L"K0+100");
    EXPECT_EQ(TextAt(0.5, 3.5), L"K1+100");
    EXPECT_EQ(TextAt(0.5, 4.5), L"K1+110");
}

// Stakes in a 10 m interval: a start 0.0005 above a station keeps the whole
// interval; a start between stations opens with a partial row; a start and
// an end inside one interval give one row between them.
TEST_F(TongJiHuPoTest, PartialRowsKeepTheirIntervalsAndOneIntervalGivesOneRow) {
    const struct {
        const char* name;
        double start, end;
        std::vector<std::pair<double, double>> rows;
        double firstArea;
    } cases[] = {
        {"a start just above a station", 100.0005, 120, {{100, 110}, {110, 120}}, 100},
        {"a start between stations", 105, 120, {{105, 110}, {110, 120}}, 50},
        {"an end between stations", 100, 115, {{100, 110}, {110, 115}}, 100},
        {"both in one interval", 102, 108, {{102, 108}}, 60},
    };
    for (const auto& c : cases) {
        CTongJiHuPoTable table;
        table.m_stations.Copy(TjhpStations(3));
        table.m_segments.Add(TjhpSegment(100, 120, {TjhpBand(L"草皮", 0, 4, {{L"草皮", L"m2", 1}})}));
        // The snapped start (as DrawSegments snaps it).
        const bool snapped = c.start == 100.0005;
        if (snapped) {
            Script(L"500000,3000000\n\n");
            table.DrawSegments(c.start, c.end);
        }
        int dropped = 0;
        table.m_columns.Copy(CTongJiHuPoTable::SegmentColumns(table.m_segments[0], dropped));
        sectionwork::TableUnitArray left, right;
        ASSERT_TRUE(table.BuildSegmentRows(table.m_segments[0], snapped ? 100 : c.start, c.end, left, right)) << c.name;
        ASSERT_EQ(static_cast<std::size_t>(left.GetSize()), c.rows.size()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            EXPECT_DOUBLE_EQ(left[i].start, c.rows[i].first) << c.name;
            EXPECT_DOUBLE_EQ(left[i].end, c.rows[i].second) << c.name;
        }
        EXPECT_NEAR(left[0].quantities[0].usage, c.firstArea, 1e-9) << c.name;
    }
    // The snapped start drew its whole first interval.
    EXPECT_EQ(TextAt(0.5, 2.5), L"K0+100");
    EXPECT_EQ(TextAt(1.5, 3), L"10");
}

TEST_F(TongJiHuPoTest, ASegmentOutsideTheRangeOrWithoutBandsAsksNothing) {
    CTongJiHuPoTable table;
    table.m_stations.Copy(TjhpStations(5));
    table.m_segments.Add(TjhpSegment(100, 120, {TjhpBand(L"草皮", 0, 4, {{L"草皮", L"m2", 1}})}));
    table.m_segments.Add(TjhpSegment(120, 140, {}));
    table.DrawSegments(130, 140);
    EXPECT_TRUE(Texts().empty());
}

// Minimum 5 with larger side heights 3, 6, 7, 2, 8, 4: segments from the
// second to the fourth station and from the fifth to the sixth, each with
// turf to 5 and lattice frame to its own largest height.
TEST_F(TongJiHuPoTest, TheMinimumHeightCutsSegmentsWithTheirLargestHeights) {
    WriteTypes(L"");
    HDM::CEwkDataArray records;
    const double heights[] = {3, 6, 7, 2, 8, 4};
    for (int i = 0; i < 6; ++i)
        records.Add(TjhpRecord(100.0 + 10 * i, TjhpSide({{HDM::CSlpData::kFree, -heights[i], 10}}),
                               TjhpSide({{HDM::CSlpData::kFree, 1, 2}})));
    // A station with one side without components counts for nothing.
    records.InsertAt(3, TjhpRecord(125, TjhpSide({{HDM::CSlpData::kFree, 9, 10}}), HDM::CEwkDMDataArray()));
    WriteRecords(records);
    for (const double minimum : {5.0, 0.0}) {
        TjhpDlg dialog;
        dialog.m_dMinHeight = minimum;
        std::vector<std::wstring> tree;
        m_driver.onOpen = [&](TjhpDlg& open) {
            tree = TreeTexts(open);
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (minimum == 5) {
            EXPECT_EQ(tree, (std::vector<std::wstring>{L"桩号(110~130)最大坡高:(7)", L"  坡高(0~5) 草皮",
                                                       L"  坡高(5~7) 框格", L"桩号(140~150)最大坡高:(8)",
                                                       L"  坡高(0~5) 草皮", L"  坡高(5~8) 框格"}));
        } else {
            EXPECT_EQ(tree, (std::vector<std::wstring>{L"桩号(100~150)最大坡高:(8)", L"  坡高(0~8) 框格"}))
                << "the station with a side without components does not count";
        }
    }
}

TEST_F(TongJiHuPoTest, TheLargestHeightIsWrittenWithoutTrailingZeros) {
    WriteTypes(L"");
    HDM::CEwkDataArray records;
    for (int i = 0; i < 2; ++i)
        records.Add(TjhpRecord(100.0 + 10 * i, TjhpSide({{HDM::CSlpData::kFree, 6.5, 10}}),
                               TjhpSide({{HDM::CSlpData::kFree, 1, 2}})));
    WriteRecords(records);
    TjhpDlg dialog;
    std::vector<std::wstring> tree;
    m_driver.onOpen = [&](TjhpDlg& open) {
        tree = TreeTexts(open);
        Apply(open, step::Click(IDCANCEL));
    };
    dialog.DoModal();
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree[0], L"桩号(100~110)最大坡高:(6.5)");
}

// Bands 0-4 and 4-8 pass, 0-4 and 3.9-8 overlap; an eleventh band is still
// checked; a band typed from the top down is put in order; a band whose type
// has no materials stays in its segment without materials.
TEST_F(TongJiHuPoTest, OkChecksEveryBandAndKeepsBandsWithoutMaterials) {
    WriteTypes(L"<草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1\"/></草皮>");
    WriteRecords(TjhpStations(3, 8, 20));
    m_checkMessageBoxes = false;
    const struct {
        const char* name;
        std::vector<std::pair<const wchar_t*, const wchar_t*>> bands; // after the two of the tree
        bool ok;
        const wchar_t* message;
    } cases[] = {
        {"0-4 and 4-8", {{L"0", L"4"}, {L"4", L"8"}}, true, nullptr},
        {"0-4 and 8-4", {{L"0", L"4"}, {L"8", L"4"}}, true, nullptr},
        {"0-4 and 3.9-8", {{L"0", L"4"}, {L"3.9", L"8"}}, false, L"对话框中高亮显示的桩号段内有重复的坡高定义"},
        {"an empty band", {{L"0", L"4"}, {L"4", L"4"}}, false, L"对话框中高亮显示为无效的坡高定义"},
        {"the eleventh overlaps",
         {{L"0", L"1"}, {L"1", L"2"}, {L"2", L"3"}, {L"3", L"4"}, {L"4", L"5"}, {L"5", L"6"}, {L"6", L"7"},
          {L"7", L"8"}, {L"8", L"9"}, {L"9", L"10"}, {L"0.5", L"0.7"}},
         false,
         L"对话框中高亮显示的桩号段内有重复的坡高定义"},
    };
    for (const auto& c : cases) {
        TjhpDlg dialog;
        dialog.m_dMinHeight = 4;
        const int shown = Shown(L"对话框中高亮显示");
        const int before = c.message != nullptr ? Shown(c.message) : 0;
        m_driver.onOpen = [&](TjhpDlg& open) {
            for (std::size_t i = 2; i < c.bands.size(); ++i) {
                open.m_tree.SelectItem(Band(open, 0, 1));
                Command(open, TjhpDlg::IDC_TJHP_ADD);
            }
            for (std::size_t i = 0; i < c.bands.size(); ++i)
                TypeBand(open, 0, static_cast<int>(i), c.bands[i].first, c.bands[i].second);
            if (c.ok) {
                Apply(open, step::Click(IDOK));
                return;
            }
            ClickAnswered(open, IDOK);
            Apply(open, step::Click(IDCANCEL));
        };
        EXPECT_EQ(dialog.DoModal(), c.ok ? IDOK : IDCANCEL) << c.name;
        if (!c.ok) {
            EXPECT_EQ(Shown(c.message), before + 1) << c.name;
            continue;
        }
        EXPECT_EQ(Shown(L"对话框中高亮显示"), shown) << c.name;
        ASSERT_EQ(dialog.m_segments.GetSize(), 1) << c.name;
        const sectionwork::FHTypeArray& bands = dialog.m_segments[0].bands;
        ASSERT_EQ(bands.GetSize(), 2) << c.name;
        EXPECT_EQ(bands[0].type, L"草皮");
        EXPECT_EQ(bands[0].materials.GetSize(), 1);
        EXPECT_EQ(bands[1].type, L"框格");
        EXPECT_EQ(bands[1].materials.GetSize(), 0) << "kept without materials";
        EXPECT_DOUBLE_EQ(bands[1].lower, 4);
        EXPECT_DOUBLE_EQ(bands[1].upper, 8);
        EXPECT_DOUBLE_EQ(dialog.m_dStart, 100);
        EXPECT_DOUBLE_EQ(dialog.m_dEnd, 120);
    }
}

TEST_F(TongJiHuPoTest, OkRefusesStakesOutsideTheFileAndAnEmptyTree) {
    WriteTypes(L"");
    WriteRecords(TjhpStations(3, 8, 20));
    m_checkMessageBoxes = false;
    TjhpDlg dialog;
    dialog.m_dMinHeight = 4;
    std::vector<std::wstring> tips;
    m_driver.onOpen = [&](TjhpDlg& open) {
        Apply(open, step::Set(TjhpDlg::IDC_TJHP_START, L"90"));
        Apply(open, step::Click(IDOK));
        tips.push_back(DL::BalloonToolTip().ShownText().GetString());
        Apply(open, step::Set(TjhpDlg::IDC_TJHP_START, L"110"));
        Apply(open, step::Set(TjhpDlg::IDC_TJHP_END, L"130"));
        Apply(open, step::Click(IDOK));
        tips.push_back(DL::BalloonToolTip().ShownText().GetString());
        Apply(open, step::Set(TjhpDlg::IDC_TJHP_END, L"110"));
        Apply(open, step::Click(IDOK));
        tips.push_back(DL::BalloonToolTip().ShownText().GetString());
        // Deleting both bands leaves the first segment empty.
        for (int i = 0; i < 2; ++i) {
            open.m_tree.SelectItem(Band(open, 0, 0));
            Command(open, TjhpDlg::IDC_TJHP_DELETE);
        }
        Apply(open, step::Set(TjhpDlg::IDC_TJHP_END, L"120"));
        platform::Interaction::Instance().Push(L"No");
        Apply(open, step::Click(IDOK));
        Apply(open, step::Click(IDCANCEL));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const wchar_t* said[] = {L"起始桩号90小于最小桩号100", L"结束桩号130大于最大桩号120", L"结束桩号必须大于起始桩号"};
    ASSERT_EQ(tips.size(), 3u);
    for (std::size_t i = 0; i < tips.size(); ++i) {
        EXPECT_NE(tips[i].find(said[i]), std::wstring::npos) << i;
        EXPECT_NE(tips[i].find(L"Tarvel提示"), std::wstring::npos) << i;
    }
    EXPECT_EQ(Shown(L"坡高范围段不能为空!重新根据放坡结果文件 <T:\\Prj\\K1.ewk> 计算吗(Y/N)?"), 1);
}

TEST_F(TongJiHuPoTest, TheFunctionDrawsBothSidesOfTheConfirmedSegments) {
    WriteTypes(L"<框格 type=\"HP\"><序号0 材料名称=\"砼\" 材料单位=\"m3\" 每平米用量=\"0.1\"/></框格>");
    WriteRecords(TjhpStations(3, 8, 20));
    LoadModule();
    m_driver.onOpen = [](TjhpDlg& open) {
        EXPECT_DOUBLE_EQ(open.m_dMinHeight, 0);
        Apply(open, step::Click(IDOK));
    };
    Script(L"\n500000,3000000\n\n");
    std::wstring result;
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawtongjihupo)", &result));
    EXPECT_EQ(result, L"nil");
    EXPECT_EQ(Count(L"桩号段(100~120) 左侧边坡防护工程量表 ( 1 )"), 1);
    EXPECT_EQ(Count(L"桩号段(100~120) 右侧边坡防护工程量表 ( 1 )"), 0) << "Enter leaves the right side out";
    EXPECT_EQ(TextAt(2.5, 3), L"20") << "20 m of slope × 10 m × 0.1 per m²";
    EXPECT_EQ(TextAt(2.5, 0.75), L"砼");
}

} // namespace
