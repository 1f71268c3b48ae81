// The slope-protection works table generator: the slope length in each
// height band, the quantities of the bands' areas, the segments cut at the
// range's ends, the seventh material's whole numbers, the sums and the
// placement from a given point.
#include "gentest.h"
#include "pagetest.h"

#include "schedules/generators/slopeworksgen.h"

#include "ge/getol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SlopeWorksGenTest : public schedulestest::GeneratorTest {
protected:
    static HDM::CEwkDMData Element(int kind, double length, double rise) {
        HDM::CEwkDMData element;
        element.m_nType = kind;
        element.m_dFillLength = length;
        element.m_dRise = rise;
        return element;
    }
    // A station whose sides are one slope 30 long and 30 high (fallen).
    static HDM::CEwkData Station(double stake) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        record.m_leftDM.Add(Element(5, 30, -30));
        record.m_rightDM.Add(Element(5, 30, -30));
        return record;
    }
    // A type for the band with one quantity per material (the materials'
    // names "M1", "M2" ...).
    static FHType Type(double lower, double upper, const std::vector<double>& quantities) {
        FHType type;
        type.m_lower = lower;
        type.m_upper = upper;
        for (size_t k = 0; k < quantities.size(); ++k) {
            HuPoCaiLiao material;
            material.m_name = CString(L"M") + std::to_wstring(k + 1).c_str();
            material.m_note = L"m3";
            material.m_quantity = quantities[k];
            type.m_materials.Add(material);
        }
        return type;
    }
    static void Prepare(CDrawSlopeWorksTable& table, double start, double end) {
        table.m_strFilePath = WriteProjectFile(L"R1.tf", L"x");
        table.m_dStartStake = 0;
        table.m_dEndStake = 1000;
        table.m_FhData.m_startStake = start;
        table.m_FhData.m_endStake = end;
    }
};

TEST_F(SlopeWorksGenTest, AnElementCrossingBandsGivesEachItsShareOfTheLength) {
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 0, 10);
    table.m_FhData.m_types.Add(Type(0, 8, {1, 0}));
    table.m_FhData.m_types.Add(Type(-8, -20, {0, 1})); // heights count by their size
    table.m_arrEwk.Add(Station(0));
    table.m_arrEwk.Add(Station(10));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    // 8/30 and 12/30 of 30 m over 10 m.
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"", L"80"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 3), (std::vector<std::wstring>{L"", L"120"}));
    EXPECT_EQ(TextColumn(table.m_arrRightRow, 3), (std::vector<std::wstring>{L"", L"120"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 1), (std::vector<std::wstring>{L"0", L"10"}));
    EXPECT_EQ(table.m_strMaterialTitle.m_name[1], CString(L"M2\n(m3)"));
    EXPECT_EQ(table.m_strMaterialTitle.m_name[2], CString());
}

// Each material of every type has its column, in the order the types first
// name it; a material of the same name and unit in two types is one. The
// table has eight: those past them are named on the command line and added
// into no other column.
TEST_F(SlopeWorksGenTest, EveryTypesMaterialsHaveTheirOwnColumnsAndThosePastTheEighthAreNamed) {
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 0, 10);
    // Below 8 m "M1" to "M5" (1 to 5 a m²); above, "M1" (10) and "N2" to
    // "N5" (20 to 50).
    FHType turf = Type(0, 8, {1, 2, 3, 4, 5});
    FHType frame = Type(8, 20, {10, 20, 30, 40, 50});
    for (INT_PTR k = 1; k < 5; ++k)
        frame.m_materials[k].m_name.SetAt(0, L'N');
    table.m_FhData.m_types.Add(turf);
    table.m_FhData.m_types.Add(frame);
    table.m_arrEwk.Add(Station(0));
    table.m_arrEwk.Add(Station(10));
    Printed();
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    // 80 m² below 8 m and 120 m² above, per side.
    const struct {
        const wchar_t* title;
        const wchar_t* quantity;
    } columns[] = {{L"M1\n(m3)", L"1280"}, {L"M2\n(m3)", L"160"}, {L"M3\n(m3)", L"240"},
                   {L"M4\n(m3)", L"320"},  {L"M5\n(m3)", L"400"}, {L"N2\n(m3)", L"2400"},
                   {L"N3\n(m3)", L"3600"}, {L"N4\n(m3)", L"4800"}};
    for (int k = 0; k < CMaterialName::kNames; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(table.m_strMaterialTitle.m_name[k], CString(columns[k].title));
        // The seventh column shows whole numbers.
        EXPECT_EQ(table.m_arrLeftRow[1].m_text[2 + k], CString(columns[k].quantity));
        EXPECT_EQ(table.m_arrRightRow[1].m_text[2 + k], CString(columns[k].quantity));
    }
    EXPECT_NE(Printed().find(L"护坡材料超过8种, 未列入表中: N5(m3)"), std::wstring::npos);
}

TEST_F(SlopeWorksGenTest, ShouldersDitchesAndWallsCarryNoProtection) {
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 0, 10);
    table.m_FhData.m_types.Add(Type(0, 100, {1}));
    for (double stake : {0.0, 10.0}) {
        HDM::CEwkData record;
        record.m_dStake = stake;
        for (int kind : {0, 1, 2, 12}) {
            record.m_leftDM.Add(Element(kind, 5, -2));
            record.m_rightDM.Add(Element(kind, 5, -2));
        }
        table.m_arrEwk.Add(record);
    }
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"", L""}));
}

TEST_F(SlopeWorksGenTest, ARangeStartingBetweenStationsBeginsThereWithItsPartialSegment) {
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 10, 40);
    table.m_FhData.m_types.Add(Type(0, 8, {1}));
    for (double stake : {0.0, 20.0, 40.0}) table.m_arrEwk.Add(Station(stake));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 0),
              (std::vector<std::wstring>{table.WrittenStakeText(10).GetString(), table.WrittenStakeText(20).GetString(),
                                         table.WrittenStakeText(40).GetString()}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 1), (std::vector<std::wstring>{L"0", L"10", L"20"}));
    EXPECT_EQ(TextColumn(table.m_arrLeftRow, 2), (std::vector<std::wstring>{L"", L"80", L"160"}));
    EXPECT_EQ(table.m_arrRightStake.length(), 3);
}

TEST_F(SlopeWorksGenTest, TheSeventhMaterialShowsWholeNumbersRoundedUp) {
    struct Case {
        double quantity, shown;
    } const cases[] = {{5, 5}, {5.0004, 5}, {4.9996, 5}, {5.2, 6}, {5.0011, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        EXPECT_EQ(CDrawSlopeWorksTable::WholeQuantity(c.quantity), c.shown);
    }
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 0, 10);
    // 80 m² of the band: 5.2 of the seventh material, 5.2 of the sixth.
    table.m_FhData.m_types.Add(Type(0, 8, {0, 0, 0, 0, 0, 0.065, 0.065}));
    table.m_arrEwk.Add(Station(0));
    table.m_arrEwk.Add(Station(10));
    ASSERT_EQ(table.GetDataArr(), CDrawTable::Success);
    EXPECT_EQ(table.m_arrLeftRow[1].m_text[7], CString(L"5.2"));
    EXPECT_EQ(table.m_arrLeftRow[1].m_text[8], CString(L"6"));
}

TEST_F(SlopeWorksGenTest, RangesThatDoNotMeetAndMissingSources) {
    CDrawSlopeWorksTable outside(L"R1");
    Prepare(outside, 2000, 3000); // beyond the table's 0 to 1000: no message either
    outside.m_FhData.m_types.Add(Type(0, 8, {1}));
    outside.m_arrEwk.Add(Station(0));
    outside.m_arrEwk.Add(Station(10));
    EXPECT_EQ(outside.GetDataArr(), CDrawTable::NoData);

    CDrawSlopeWorksTable none(L"R1");
    Prepare(none, 0, 10);
    EXPECT_EQ(none.GetDataArr(), CDrawTable::ReadError);

    CDrawSlopeWorksTable missing(L"R1");
    missing.m_strFilePath = L".\\none.tf";
    missing.m_arrEwk.Add(Station(0));
    EXPECT_EQ(missing.GetDataArr(), CDrawTable::FileMissing);

    CDrawSlopeWorksTable noTypes(L"R1");
    Prepare(noTypes, 0, 10);
    noTypes.m_bShowMsg = false;
    noTypes.m_arrEwk.Add(Station(0));
    noTypes.m_arrEwk.Add(Station(10));
    EXPECT_EQ(noTypes.GetDataArr(), CDrawTable::NoData); // no segment, so no row
}

TEST_F(SlopeWorksGenTest, PageSumsLeaveOutTheFirstRowAndTinySums) {
    SlopeWorksArray rows;
    SLOPEWORKS_STRUCT row;
    row.m_text[1] = L"10";
    row.m_text[2] = L"1.25";
    row.m_text[3] = L"0.0004";
    rows.Add(row);
    rows.Add(row);
    rows.Add(row);
    SLOPEWORKS_STRUCT total;
    ASSERT_TRUE(CDrawSlopeWorksTable::GetSumData(rows, 0, 2, 3, total));
    EXPECT_EQ(total.m_text[1], CString(L"20"));
    EXPECT_EQ(total.m_text[2], CString(L"2.5"));
    EXPECT_EQ(total.m_text[3], CString()); // 0.0008
    EXPECT_FALSE(CDrawSlopeWorksTable::GetSumData(rows, 2, 3, 3, total));
}

TEST_F(SlopeWorksGenTest, TablesStartAtTheGivenPointAndTellWhereTheNextOneGoes) {
    CDrawSlopeWorksTable table(L"R1");
    Prepare(table, 0, 10);
    table.m_FhData.m_types.Add(Type(0, 8, {1}));
    table.m_arrEwk.Add(Station(0));
    table.m_arrEwk.Add(Station(10));
    table.m_pDefStyle = schedulestest::ColumnStyle(60.0, 4);
    table.m_pDefStyle->SetTableDist(20.0);
    table.m_bPickPoint = false;
    table.SetBasePt(AcGePoint3d(schedulestest::kX, schedulestest::kY, 0));
    ASSERT_TRUE(table.DrawTable());
    const double tol = ge::pointTol(AcGeContext::gTol, schedulestest::kY);
    EXPECT_NEAR(table.GetNextPt().x, schedulestest::kX + table.GetTblEntWidth() + 20.0, tol);
    EXPECT_NEAR(table.GetNextPt().y, schedulestest::kY, tol);
}

} // namespace
