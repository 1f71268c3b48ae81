// The earthwork calculation table, the subgrade earthwork table, the land-use
// table and the side slope area table of the fixture road, built through the entry points of
// both table modules: every cell the report tables show is the table
// module's cell, except where the two tables read the results by rules of
// their own.
#include "tableroad.h"

#include "reporttables/earthwork/ljtsfjsbtable.h"
#include "reporttables/earthwork/tfjsbtable.h"
#include "reporttables/designtables/landoccupation.h"
#include "reporttables/sideslope/ssattable.h"

#include "schedules/generators/ewkgen.h"
#include "schedules/generators/landstkgen.h"
#include "schedules/generators/slopeareagen.h"
#include "schedules/generators/subgradeewkgen.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/zdmjfile.h"

#include "schedules/generators/subgradeewkrows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <string>

namespace {

// The road's earthwork stations: (stake, fill area, cut area, counted),
// with a deducted stretch around the curve's middle.
struct Station {
    // The areas are base values: RoadStations derives the six parts, the clearing and the slope
    // lengths of a record from these two numbers.
    double stake, fill, cut;
    bool counted;
};
// The stations at 400 and 573.205 are the only neighbours that are both not counted, and the
// subgrade earthwork test relies on that one pair. Several areas are 0, so stretches that begin or
// end without fill or cut are covered too.
constexpr Station kStations[] = {
    {tablestest::kRoadStart, 0, 12.5, true}, {226.795, 3.25, 4.5, true}, {400, 8.125, 0, false},
    {573.205, 6, 1.75, false},              {800, 0, 9.375, true},       {tablestest::kRoadEnd, 2.5, 2.5, true},
};

// A slope element of the earthwork record: its kind, slope lengths along
// the face and projected.
HDM::CEwkDMData SlopeElement(int kind, double fill, double cut) {
    // The projected widths use different factors, 0.8 for fill and 0.6 for cut, so a table that
    // takes the wrong measure shows other numbers: lengths of 10 and 10 give widths of 8 and 6.
    HDM::CEwkDMData element;
    element.m_nType = kind;
    element.m_dFillLength = fill;
    element.m_dCutLength = cut;
    element.m_dFillWidth = fill * 0.8;
    element.m_dCutWidth = cut * 0.6;
    return element;
}

// Each call builds a new array, so the two tables under comparison never share records and neither
// can change the other's input.
HDM::CEwkDataArray RoadStations() {
    HDM::CEwkDataArray records;
    for (const Station& s : kStations) {
        HDM::CEwkData record;
        record.m_dStake = s.stake;
        record.m_bValid = s.counted;
        // Each part gets its own multiple of the base area, so reading the wrong part shows up. At
        // 226.795 the fill of 3.25 becomes 3.25, 6.5, 9.75 and so on up to 19.5.
        for (int part = 0; part < 6; ++part) {
            record.m_dFillArea[part] = s.fill * (part + 1);
            record.m_dCutArea[part] = s.cut * (part + 1);
        }
        // The clearing is a different fraction for fill and for cut, which keeps it apart from the
        // six parts. At 800 the cut of 9.375 gives a clearing of 1.171875.
        record.m_dClearFill = s.fill / 4;
        record.m_dClearCut = s.cut / 8;
        // A side slope of the section's areas, a ditch that is no slope.
        record.m_leftDM.Add(SlopeElement(5, s.fill / 2, s.cut / 4));
        // Its lengths are 7 at every station, so counting it as a slope would change the left
        // side's sums even where the section has no area.
        record.m_leftDM.Add(SlopeElement(1, 7, 7));
        // The right side takes its fill length from the cut area and its cut length from the fill
        // area, so swapped sides cannot pass. At the road's start the left has fill 0 and cut
        // 3.125, the right fill 6.25 and cut 0.
        record.m_rightDM.Add(SlopeElement(7, s.cut / 2, s.fill / 4));
        records.Add(record);
    }
    return records;
}

// Adds to the fixture road only the field by field comparison of two subgrade earthwork rows.
class EarthAndSlopeKindsTest : public tablestest::TableRoadTest {
protected:
    // Both rows hold the same numbers, field by field.
    static void ExpectSameDrawRow(const CTsfjsDrawData& a, const CTsfjsDrawData& b, const std::string& where) {
        // The pairs are kept in one list so that a failure can name the field by its position; a
        // field added to the row type has to be added here as well to be compared.
        const double fields[][2] = {{a.m_stake, b.m_stake},           {a.m_length, b.m_length},
                                    {a.m_cutArea, b.m_cutArea},       {a.m_fillArea, b.m_fillArea},
                                    {a.m_cutVolume, b.m_cutVolume},   {a.m_fillVolume, b.m_fillVolume},
                                    {a.m_soilInPlace, b.m_soilInPlace}, {a.m_rockInPlace, b.m_rockInPlace},
                                    {a.m_soilSurplus, b.m_soilSurplus}, {a.m_rockSurplus, b.m_rockSurplus},
                                    {a.m_deficitSoil, b.m_deficitSoil}};
        for (size_t k = 0; k < std::size(fields); ++k)
            EXPECT_DOUBLE_EQ(fields[k][0], fields[k][1]) << where << " field " << k;
        EXPECT_EQ(a.m_rockPercentZero, b.m_rockPercentZero) << where;
        // The class arrays are compared by index below, so their sizes must agree first. A failed
        // ASSERT ends this helper only; the calling test goes on with its next row.
        ASSERT_EQ(a.m_classVolume.GetSize(), b.m_classVolume.GetSize()) << where;
        ASSERT_EQ(a.m_classPercent.GetSize(), b.m_classPercent.GetSize()) << where;
        for (INT_PTR k = 0; k < a.m_classVolume.GetSize(); ++k) {
            EXPECT_DOUBLE_EQ(a.m_classVolume[k], b.m_classVolume[k]) << where << " class " << k;
            EXPECT_DOUBLE_EQ(a.m_classPercent[k], b.m_classPercent[k]) << where << " class " << k;
        }
    }
};

TEST_F(EarthAndSlopeKindsTest, EarthworkRowsAreTheTableModulesCellForCell) {
    const struct {
        const char* label;
        int countType;
        bool split;
        double start, end;
    } cases[] = {
        {"whole section, whole road", 0, false, tablestest::kRoadStart, tablestest::kRoadEnd},
        {"green belts within a range", 3, false, 226.795, 800},
        {"clearing as cut", 7, false, tablestest::kRoadStart, tablestest::kRoadEnd},
        {"clearing split by fill and cut", 7, true, 400, tablestest::kRoadEnd},
    };
    // Both tables get the same stations, count type, split flag and range under their own member
    // names; a setting added to one side needs its partner on the other.
    for (const auto& c : cases) {
        CDrawEwkTable schedule(tablestest::kRoadCode);
        schedule.m_ewkArr.Copy(RoadStations());
        schedule.m_nCountType = c.countType;
        schedule.m_bIsQB = c.split;
        schedule.m_dStartStake = c.start;
        schedule.m_dEndStake = c.end;
        ASSERT_EQ(schedule.GetTableDataByEwk(), CDrawTable::Success) << c.label;

        CTfjsbTable report;
        report.m_brokenChain.SetStakeCode(tablestest::kRoadCode);
        report.m_strStakeCode = tablestest::kRoadCode;
        report.m_records.Copy(RoadStations());
        report.m_nTableType = c.countType;
        report.m_bSplit = c.split;
        report.m_dRangeStart = c.start;
        report.m_dRangeEnd = c.end;
        report.m_nOutputType = 3; // the rows only
        ASSERT_TRUE(report.Run()) << c.label;

        // The row counts must agree before the loop, which uses one index for both arrays.
        ASSERT_EQ(report.m_rows.GetSize(), schedule.m_rowArr.GetSize()) << c.label;
        for (INT_PTR i = 0; i < report.m_rows.GetSize(); ++i) {
            // The two row types share a name but are different types: the report table's lives in
            // the reporttables namespace, the table module's in the global one.
            const reporttables::TFJSB_STRUCT& shown = report.m_rows[i];
            const TFJSB_STRUCT& row = schedule.m_rowArr[i];
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ(shown.m_text[k], row.m_text[k]) << c.label << " row " << i << " cell " << k;
            EXPECT_EQ(shown.m_nFlag, row.m_kmFlag) << c.label << " row " << i;
            // The kilometre sums stand in texts 5 and 6 of the report tables'
            // row, 6 and 7 of the table module's.
            if (row.m_kmFlag == 0) continue;
            // Here k = 5 is held against text 6 and k = 6 against text 7; text 5 of the table
            // module's row has no partner and is not compared.
            for (int k = 5; k < 7; ++k)
                EXPECT_EQ(shown.m_text[k], row.m_text[k + 1]) << c.label << " row " << i << " cell " << k;
        }
        // Two tables of blank cells would also be equal, so the first cell has to hold some text.
        EXPECT_FALSE(report.m_rows[0].m_text[0].IsEmpty()) << c.label;
    }
}

TEST_F(EarthAndSlopeKindsTest, SubgradeEarthworkRowsAreOneComputationWithEachTablesOwnRules) {
    // The ranges meet at 500, between the stations at 400 and 573.205, so no station lies on the
    // border. The six shares of each range add up to 100.
    EarthProArray ranges;
    ranges.Add(reporttest::EarthRockRange(tablestest::kRoadStart, 500, {40, 30, 10, 20, 0, 0}));
    ranges.Add(reporttest::EarthRockRange(500, 1000, {0, 0, 50, 25, 25, 0}));
    SoilFactor factors; // no loss

    CDrawSubgradeEwkTable schedule(tablestest::kRoadCode, CDrawSubgradeEwkTable::EarthworkFile);
    // The file holds just an x; the stations come from the array copied into m_ewkArr below.
    schedule.m_strFilePath = WriteProjectFile(L"K1.ewk", L"x");
    schedule.m_dStartStake = tablestest::kRoadStart;
    schedule.m_dEndStake = tablestest::kRoadEnd;
    schedule.m_ewkArr.Copy(RoadStations());
    schedule.m_proArr.Copy(ranges);
    schedule.m_soilFactor = factors;
    // This flag is the partner of m_bTopsoil = 1 on the report table; the rows agree only when
    // both sides treat the clearing alike.
    schedule.m_bIsQB = true;
    ASSERT_EQ(schedule.GetDataArr(), CDrawTable::Success);

    CLuJiTuShiFangJSB report;
    report.m_records.Copy(RoadStations());
    report.m_factors = factors;
    report.m_bTopsoil = 1;
    report.CalcFromEwk(ranges);

    const TsfjsDrawArray& a = schedule.m_drawDataArr;
    const TsfjsDrawArray& b = report.m_rows;
    // One row for each station, which is what lets the loop use i for kStations as well.
    ASSERT_EQ(a.GetSize(), static_cast<INT_PTR>(std::size(kStations)));
    ASSERT_EQ(b.GetSize(), a.GetSize());
    for (INT_PTR i = 0; i < a.GetSize(); ++i) {
        // True for i = 2 only, the station at 400 followed by 573.205. The next one, 573.205, is
        // followed by the counted station at 800 and is compared in full. The size test comes
        // before kStations[i + 1] is read, since the last station has no successor.
        if (!kStations[i].counted && i + 1 < a.GetSize() && !kStations[i + 1].counted) {
            // Between two stations without section the report tables show
            // the first one's areas as 0, the table module keeps them; the
            // volumes are 0 in both.
            EXPECT_EQ(b[i].m_cutArea, 0.0);
            EXPECT_EQ(b[i].m_fillArea, 0.0);
            // Makes sure the exception is still real: if the table module also showed 0 here, the
            // special case would no longer be needed.
            EXPECT_GT(a[i].m_cutArea + a[i].m_fillArea, 0.0);
            EXPECT_EQ(a[i].m_cutVolume, b[i].m_cutVolume);
            EXPECT_EQ(a[i].m_cutVolume, 0.0);
            continue;
        }
        ExpectSameDrawRow(a[i], b[i], "row " + std::to_string(i));
    }

    // Where the rules part: a station at a range's end, the clearing in the
    // cut area without the clearing flag, a loss in the factors.
    const struct {
        // The first row is the baseline; each later row changes one setting from it and expects
        // the two tables to differ.
        const char* label;
        double rangeEnd;
        bool clearing;
        double soilLoss;
        bool same;
    } rules[] = {
        {"the rules agree", 1000, true, 0, true},
        {"a station at a range's end", 801, true, 0, false},
        {"the clearing without the flag", 1000, false, 0, false},
        {"a soil loss", 1000, true, 90, false},
    };
    for (const auto& r : rules) {
        // Whole metres: the range from 0 to 801 ends at 800 exactly.
        ASSERT_TRUE(DL::SetDimPrec(0));
        EarthProArray split;
        // The sixth share is 0 up to the range's end and 100 after it, so the sixth class
        // percentage tells which range a station was given.
        split.Add(reporttest::EarthRockRange(tablestest::kRoadStart, r.rangeEnd, {40, 30, 10, 20, 0, 0}));
        split.Add(reporttest::EarthRockRange(r.rangeEnd, 2000, {0, 0, 0, 0, 0, 100}));
        SoilFactor withLoss;
        // Only this one factor is changed; the others keep the values a new SoilFactor has.
        withLoss.m_value[6] = r.soilLoss;
        // Every station is made counted here, so the different display of uncounted stations,
        // tested above, stays out of this comparison.
        HDM::CEwkDataArray counted = RoadStations();
        for (INT_PTR i = 0; i < counted.GetSize(); ++i)
            counted[i].m_bValid = true;
        TsfjsDrawArray mine, theirs;
        // The table module's rows come straight from its row function with its own rule, without a
        // table object around it.
        schedules::SubgradeEwkDrawRows(counted, split, withLoss, r.clearing, schedules::kScheduleSubgradeEwkRule, mine);
        // The report object is the one used above and in earlier rounds, so its old rows are
        // removed before it calculates again.
        report.m_rows.RemoveAll();
        report.m_records.Copy(counted);
        report.m_factors = withLoss;
        report.m_bTopsoil = r.clearing ? 1 : 0;
        report.CalcFromEwk(split);
        ASSERT_EQ(mine.GetSize(), report.m_rows.GetSize()) << r.label;
        // One differing row is enough to turn this false, and it stays false for the rest of the
        // loop.
        bool same = true;
        for (INT_PTR i = 0; i < mine.GetSize(); ++i) {
            const CTsfjsDrawData& x = mine[i];
            const CTsfjsDrawData& y = report.m_rows[i];
            // The values are compared exactly, without a tolerance. The sizes are compared before
            // the sixth percentage is read, and an empty array on one side then means an empty one
            // on the other, so the index is not used on it.
            same = same && x.m_cutArea == y.m_cutArea && x.m_soilInPlace == y.m_soilInPlace &&
                   x.m_soilSurplus == y.m_soilSurplus && x.m_classPercent.GetSize() == y.m_classPercent.GetSize() &&
                   (x.m_classPercent.IsEmpty() || x.m_classPercent[5] == y.m_classPercent[5]);
        }
        // Checks both ways: the test also fails when two rules that should differ start to give
        // the same rows.
        EXPECT_EQ(same, r.same) << r.label;
        ASSERT_TRUE(DL::SetDimPrec(3));
    }
}

TEST_F(EarthAndSlopeKindsTest, LandUseRowsAreTheTableModulesCellForCell) {
    // The land acquisition of the road: (stake, left, right, area), the
    // boundary points beside the centre line's first straight.
    const double land[][4] = {{tablestest::kRoadStart, 12.5, 13.25, 0},
                              {200, 12.75, 14, 2712.5},
                              {400, 15.125, 13.5, 2737.5},
                              {tablestest::kRoadEnd, 12.5, 12.5, 14528.375}};
    // The same four stations are kept in two forms, records for the land-line file and stakes as
    // measured in the drawing, so both sources must lead to equal rows.
    HDM::CZdmjStakeArray records;
    ZdmjStakeArray measured;
    for (const auto& l : land) {
        HDM::CZdmjStake record;
        record[HDM::CZdmjStake::kStake] = l[0];
        record[HDM::CZdmjStake::kLeftOffset] = l[1];
        record[HDM::CZdmjStake::kRightOffset] = l[2];
        record[HDM::CZdmjStake::kArea] = l[3];
        // The centre line runs along y = 3000000 from x = 500000, with the left side above it.
        // Stake 200 gets its left point at (500200, 3000012.75) and its right point at (500200,
        // 2999986).
        record[HDM::CZdmjStake::kLeftX] = 500000 + l[0];
        record[HDM::CZdmjStake::kLeftY] = 3000000 + l[1];
        record[HDM::CZdmjStake::kRightX] = 500000 + l[0];
        record[HDM::CZdmjStake::kRightY] = 3000000 - l[2];
        records.Add(record);
        ZdmjStake stake;
        stake.m_dStake = l[0];
        stake.m_dLeftWidth = l[1];
        stake.m_dRightWidth = l[2];
        stake.m_dArea = l[3];
        stake.m_leftPt = AcGePoint3d(500000 + l[0], 3000000 + l[1], 0);
        stake.m_rightPt = AcGePoint3d(500000 + l[0], 3000000 - l[2], 0);
        measured.Add(stake);
    }
    // The file has to be written before either table runs: the schedule reads it, and so does the
    // report table's second pass.
    ASSERT_TRUE(HDM::WriteZdmjData(CString((std::wstring(roadtest::kProject) + L"\\K1.zdmj").c_str()), records, nullptr));

    CDrawLandStkTable schedule(tablestest::kRoadCode);
    // The schedule gets a path relative to the project folder and the report table the full path;
    // both lead to the same file.
    schedule.m_strFilePath = L".\\K1.zdmj";
    schedule.m_dStartStake = tablestest::kRoadStart;
    schedule.m_dEndStake = tablestest::kRoadEnd;
    ASSERT_EQ(schedule.GetTableDataLandStkTable(), CDrawTable::Success);
    const ZDMJBArray& shown = schedule.m_arrShown;
    ASSERT_EQ(shown.GetSize(), static_cast<INT_PTR>(std::size(land)));

    // The report tables' two sources: the land lines measured in the drawing
    // and the road's land-line file.
    for (int dataKind : {1, 0}) {
        // A new table for each source, so no rows of the first pass can be taken for those of the
        // second.
        CZdmjbTable report;
        report.m_brokenChain.SetStakeCode(tablestest::kRoadCode);
        report.m_strStakeCode = tablestest::kRoadCode;
        report.m_strFilePath = (std::wstring(roadtest::kProject) + L"\\K1.zdmj").c_str();
        report.m_dStartStake = tablestest::kRoadStart;
        report.m_dEndStake = tablestest::kRoadEnd;
        // The measured stakes are handed over in both passes; the data kind given to MakeRows
        // decides the source, 1 for these stakes and 0 for the file.
        report.SetStakes(measured, false);
        ASSERT_TRUE(report.MakeRows(dataKind, false)) << dataKind;
        ASSERT_EQ(report.m_rows.GetSize(), shown.GetSize()) << dataKind;
        for (INT_PTR i = 0; i < shown.GetSize(); ++i)
            for (int k = 0; k < 4; ++k) {
                // The report tables show no area on the first row, the
                // table module its 0.
                if (i == 0 && k == 3) {
                    // The report table's cell is a single blank, not an empty text, and the
                    // comparison tells the two apart.
                    EXPECT_EQ(report.m_rows[i].m_text[k], L" ") << dataKind;
                    EXPECT_EQ(shown[i].m_text[k], L"0") << dataKind;
                    // Skips this one cell; the stake and the two widths of the first row are still
                    // compared.
                    continue;
                }
                EXPECT_EQ(report.m_rows[i].m_text[k], shown[i].m_text[k])
                    << "source " << dataKind << " row " << i << " cell " << k;
            }
    }
}

TEST_F(EarthAndSlopeKindsTest, SideSlopeRowsAreTheTableModulesCellForCell) {
    // The second case starts at 100 and ends at 700, where no station stands, so both tables must
    // find the values at the range's ends from the neighbouring stations.
    const struct {
        const char* label;
        bool projected;
        double start, end;
    } cases[] = {
        {"along the face, whole road", false, tablestest::kRoadStart, tablestest::kRoadEnd},
        {"projected, range ends between stations", true, 100, 700},
    };
    for (const auto& c : cases) {
        CDrawSlopeAreaTable schedule(tablestest::kRoadCode);
        schedule.m_strFilePath = WriteProjectFile(L"K1.ewk", L"x");
        schedule.m_arrEwk.Copy(RoadStations());
        // Projected takes the element's widths in place of its lengths: at 226.795 the left fill
        // is 1.625 along the face and 1.3 projected.
        schedule.SetIsProject(c.projected);
        schedule.m_dStartStake = c.start;
        schedule.m_dEndStake = c.end;
        ASSERT_EQ(schedule.GetDataArr(), CDrawTable::Success) << c.label;

        CSideSlopeAreaTable report;
        report.SetEwkData(RoadStations());
        report.SetRange(c.start, c.end);
        report.SetKindAndOutput(c.projected ? 1 : 0, 0);
        // Index 0 is the left side and 1 the right, the same order as in the rows array below.
        CArray<BPUnit, const BPUnit&> units[2];
        report.GetBPUnitArr(units[0], units[1]);
        const SlopeAreaArray* rows[2] = {&schedule.m_arrLeftRow, &schedule.m_arrRightRow};
        for (int side = 0; side < 2; ++side) {
            CArray<SSATData, const SSATData&> pages;
            ASSERT_TRUE(CSideSlopeAreaTable::BuildPages(units[side], 100, pages)) << c.label;
            // Only the first page is compared, so all rows of a side have to fit on it.
            ASSERT_EQ(pages.GetSize(), 1) << c.label;
            const SSATData& page = pages[0];
            ASSERT_EQ(CSideSlopeAreaTable::UsedRows(page), rows[side]->GetSize()) << c.label << " side " << side;
            // The report table keeps numbers while the table module's rows are already text, so
            // the numbers go through the table module's own formatter before they are compared.
            const auto number = [](double value) { return TablePub::FormatString(value, 3, false); };
            for (int i = 0; i < page.m_nUsed; ++i) {
                const SLOPEAREA_STRUCT& row = (*rows[side])[i];
                // The stake is written by the schedule's function for the same reason, which
                // leaves the stake's value as the thing compared.
                EXPECT_EQ(schedule.WrittenStakeText(page.m_stakes[i]), row.m_text[0]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_fillLengths[i]), row.m_text[2]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_cutLengths[i]), row.m_text[3]) << c.label << " row " << i;
                // The first row has no stretch before it, and index i - 1 would lie in front of
                // the arrays.
                if (i == 0) continue;
                // The report tables' interval i − 1 is the table module's
                // stretch ending at row i.
                EXPECT_EQ(number(page.m_spacings[i - 1]), row.m_text[1]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_averageFill[i - 1]), row.m_text[4]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_averageCut[i - 1]), row.m_text[5]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_fillAreas[i - 1]), row.m_text[6]) << c.label << " row " << i;
                EXPECT_EQ(number(page.m_cutAreas[i - 1]), row.m_text[7]) << c.label << " row " << i;
            }
        }
    }
}

} // namespace
