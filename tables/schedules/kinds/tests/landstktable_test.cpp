// The land-use table: areas between their stakes, the page subtotals and
// the total, its own stake range and the further pages.
#include "kindtest.h"

#include "schedules/kinds/landstktable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"
#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Nine stakes; the stretch ending at stake i has the area i + 1.
ZDMJBArray LandRows(int count) {
    ZDMJBArray rows;
    for (int i = 0; i < count; ++i) {
        ZDMJB_STRUCT row;
        // Markers such as "l4c0" name row 4, field 0. Field 3 is then overwritten with a real
        // number, because the sums need something to add: row 4 carries the area 5.
        for (int k = 0; k < ZDMJB_STRUCT::kTexts; ++k) row.m_text[k].Format(L"l%dc%d", i, k);
        row.m_text[3].Format(L"%d", i + 1);
        rows.Add(row);
    }
    return rows;
}

class LandStkTableTest : public schedulestest::KindTest {
protected:
    // The row count per table counts stakes, not table rows; with nine stakes and five per table
    // the schedule takes two tables.
    static void Fill(CRDLandStkTblEnt& page, int count, int perTable) {
        auto* style = new CLandStkTableStyle;
        style->SetNumRows(perTable);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(LandRows(count));
    }
};

TEST_F(LandStkTableTest, AreasStandBetweenTheirStakesAndThePagesAddUpToTheTotal) {
    CRDLandStkTblEnt page;
    Fill(page, 9, 5);
    int tables = 0;
    ASSERT_TRUE(page.CalcTblCount(tables));
    // Neighbouring tables share a stake: table 0 shows rows 0 to 4 and table 1 rows 4 to 8.
    // Without the shared stake the stretch from row 4 to row 5 would stand on neither.
    ASSERT_EQ(tables, 2);
    const int header = page.GetStyle()->GetHeaderRows();
    ASSERT_EQ(header, 2);
    const int area = 7, stake = 0;
    struct Expected {
        // Index of the data row that the table's first record shows, 0 or 4.
        int first;
        const wchar_t* subtotal;
        bool total;
    };
    // Table 0 shows the areas of rows 1 to 4 (2 + 3 + 4 + 5), table 1 those
    // of rows 5 to 8 (6 + 7 + 8 + 9); the total is rows 1 to 8.
    const Expected expected[] = {{0, L"14", false}, {4, L"30", true}};
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, t, 5, AcGePoint3d(kX, kY, 0)));
        EXPECT_TRUE(stream.keptOwn);
        const CTableEntity& table = *stream.tables[0];
        // Each of the five stakes takes two table rows, which makes ten. The subtotal follows at
        // this index, and the last table adds the total one row further down.
        const int rows = header + 10;
        ASSERT_EQ(table.numRows(), rows + 1 + (expected[t].total ? 1 : 0));
        // Table 1 must open with "l4c0", the stake that already closed table 0.
        EXPECT_EQ(table.textString(header, stake), LandRows(9)[expected[t].first].m_text[0]);
        EXPECT_EQ(table.textString(header, area), CString()); // the first stake's area is not this table's
        // Row first + 4's area between stakes 3 and 4 of the table.
        int firstRow = -1, lastRow = -1;
        // Areas sit half a record lower than stakes. Record k fills rows 2k and 2k + 1 below the
        // header, so the area between records 3 and 4 covers rows 7 and 8. It reads "5" on table 0
        // and "9" on table 1.
        ASSERT_TRUE(table.isMergedCell(header + 7, area, &firstRow, &lastRow));
        EXPECT_EQ(firstRow, header + 7);
        EXPECT_EQ(lastRow, header + 8);
        EXPECT_EQ(table.textString(header + 7, area), LandRows(9)[expected[t].first + 4].m_text[3]);
        EXPECT_EQ(table.textString(rows, stake), CString(L"本页小计"));
        EXPECT_EQ(table.textString(rows, area), CString(expected[t].subtotal));
        if (expected[t].total) {
            EXPECT_EQ(table.textString(rows + 1, stake), CString(L"合     计"));
            // 44 is 14 + 30. The nine areas add up to 45, but the first stake's area of 1 ends no
            // shown stretch and stays out.
            EXPECT_EQ(table.textString(rows + 1, area), CString(L"44"));
        }
    }
}

TEST_F(LandStkTableTest, SumsOfShownAreasRefuseRangesOutsideTheRows) {
    const ZDMJBArray rows = LandRows(4);
    struct Case {
        int first, last;
        bool ok;
        const wchar_t* area;
    };
    // The areas are 1, 2, 3 and 4. Range 0 to 3 gives 2 + 3 + 4 = 9, because the area of the first
    // row belongs to the stretch before the range; a single stake has no stretch and gives "0". A
    // negative start, an end equal to the row count and a start after the end are refused.
    const Case cases[] = {{0, 3, true, L"9"}, {2, 2, true, L"0"}, {-1, 2, false, L"kept"}, {1, 4, false, L"kept"},
                          {3, 1, false, L"kept"}};
    for (const Case& c : cases) {
        ZDMJB_STRUCT sum;
        sum.m_text[3] = L"kept";
        sum.m_text[0] = L"x";
        EXPECT_EQ(CRDLandStkTblEnt::SumShownAreas(rows, c.first, c.last, 3, sum), c.ok) << c.first << " " << c.last;
        // A refused range must leave the caller's sum as it was, hence the preset "kept" and "x".
        // A successful one writes the area and also empties the stake text.
        EXPECT_EQ(sum.m_text[3], CString(c.area));
        EXPECT_EQ(sum.m_text[0], CString(c.ok ? L"" : L"x"));
    }
}

TEST_F(LandStkTableTest, TheItemsNameTheirColumns) {
    CLandStkTableStyle style;
    EXPECT_EQ(style.Title(), CString(L"占 地 面 积 表"));
    ASSERT_EQ(style.GetColumns(), 8);
    const int types[] = {2, 3, 4, 5, 6, 7, 8, 9};
    // The eight bottom columns carry the types 2 to 9 in that order, so column 0 is type 2 and
    // column 7 is type 9.
    for (int column = 0; column < 8; ++column) EXPECT_EQ(style.GetColumnData(column)->m_type, types[column]);
    CLandStkItem item(6);
    // The flag chooses between two forms of the same name: one line, or broken with a newline.
    EXPECT_EQ(item.GetStringByDataType(6, false), CString(L"右侧用地界至中桩距离"));
    EXPECT_EQ(item.GetStringByDataType(6, true), CString(L"右侧用地界\n至中桩距离"));
    EXPECT_DOUBLE_EQ(CLandStkItem(1).m_width, 8.0);
    EXPECT_DOUBLE_EQ(CLandStkItem(10).m_width, 22.0);
}

TEST_F(LandStkTableTest, ItsStakeRangeAndSettingsSurviveFilingAndFurtherPages) {
    CRDLandStkTblEnt page;
    Fill(page, 9, 5);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetStartStake(120.0);
    page.SetEndStake(980.5);
    page.SetDataGetType(1);
    page.SetUpdateAllRoad(1);
    page.SetStakeCode(L"R3");
    AcGeDoubleArray stakes;
    stakes.append(120.0);
    page.SetStakeArr(stakes);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    // A fresh page reads the same bytes back, so the values checked below cannot be left over from
    // the page that was written.
    CRDLandStkTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.GetStartStake(), 120.0);
    EXPECT_EQ(read.GetEndStake(), 980.5);
    EXPECT_EQ(read.GetDataGetType(), 1);
    // The rows were never set on this page; it has to reach all nine by way of what it read.
    EXPECT_EQ(read.GetDataCount(), 9);
    EXPECT_EQ(read.GetStkRange(0, 8), CString(L"(l0c0 ~ l8c0)"));
    // Row 8 is the last one, so a range ending at 9 gives an empty text.
    EXPECT_EQ(read.GetStkRange(0, 9), CString());

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 300, kY, 0), 1);
    Tarvel::CCivilEntityPointerBase<CRDLandStkTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_EQ(opened->GetStartStake(), 120.0);
    EXPECT_EQ(opened->GetEndStake(), 980.5);
    EXPECT_EQ(opened->GetUpdateAllRoad(), 1);
    EXPECT_EQ(opened->StakeCode(), CString(L"R3"));
    AcGeDoubleArray nextStakes;
    opened->GetStakeArr(nextStakes);
    // One stake was stored on the first page, and the further page must hand back a list of the
    // same length.
    EXPECT_EQ(nextStakes.length(), 1);
}

} // namespace
