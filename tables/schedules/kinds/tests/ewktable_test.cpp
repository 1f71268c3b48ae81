// The earthwork calculation table: paging with and without kilometre
// subtotals, volumes between stakes, the subtotal and total rows, titles by
// count type, filing and further pages.
#include "kindtest.h"

#include "schedules/kinds/ewktable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using schedulestest::kX;
using schedulestest::kY;

namespace {

TFJSBArray EarthworkRows(int count, std::initializer_list<int> kmRows = {}) {
    TFJSBArray rows;
    for (int i = 0; i < count; ++i) {
        TFJSB_STRUCT row;
        for (int k = 0; k < TFJSB_STRUCT::kTexts; ++k) row.m_text[k].Format(L"r%dc%d", i, k);
        rows.Add(row);
    }
    for (int km : kmRows) rows[km].m_kmFlag = 1;
    return rows;
}

class EwkTableTest : public schedulestest::KindTest {
protected:
    static void Prepare(CEwkTblEnt& page, int perTable, const TFJSBArray& rows, bool km = false) {
        auto* style = new CEWKTableStyle;
        style->SetNumRows(perTable);
        style->SetRowsByData(0);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetIsKm(km);
        page.SetData(rows);
    }
    static std::vector<std::pair<int, int>> Ranges(CEwkTblEnt& page) {
        std::vector<std::pair<int, int>> ranges;
        int tables = 0;
        if (!page.CalcTblCount(tables)) return ranges;
        for (int t = 0; t < tables; ++t) {
            int first = -1, last = -1;
            if (page.GetTableItemRange(t, first, last)) ranges.emplace_back(first, last);
        }
        return ranges;
    }
    // The column of a data type in the page's style; -1 without one.
    static int ColumnOf(CEwkTblEnt& page, int type) {
        for (int c = 0; c < page.GetStyle()->GetColumns(); ++c)
            if (page.GetStyle()->GetColumnData(c)->m_type == type) return c;
        return -1;
    }
};

TEST_F(EwkTableTest, RecordsArePagedPerKilometreWithTheBoundaryRowInBothTables) {
    struct Case {
        int rows, perTable;
        bool km;
        std::vector<int> kmRows;
        std::vector<std::pair<int, int>> ranges;
    };
    const Case cases[] = {
        {13, 5, false, {}, {{0, 4}, {4, 8}, {8, 12}}},
        {13, 5, true, {6, 12}, {{0, 4}, {4, 6}, {6, 10}, {10, 12}}},
        {13, 7, true, {6, 12}, {{0, 6}, {6, 12}}},
        // Kilometre subtotals need the flag on the last row.
        {13, 7, true, {6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows * 100 + c.perTable * 10 + (c.km ? 1 : 0));
        CEwkTblEnt page;
        TFJSBArray rows = EarthworkRows(c.rows);
        for (int km : c.kmRows) rows[km].m_kmFlag = 1;
        Prepare(page, c.perTable, rows, c.km);
        EXPECT_EQ(Ranges(page), c.ranges);
    }
    CEwkTblEnt page;
    Prepare(page, 7, EarthworkRows(13, {6, 12}), true);
    CUIntArray starts, ends;
    ASSERT_TRUE(page.CalcSeperateArr(starts, ends));
    ASSERT_EQ(starts.GetSize(), 2);
    EXPECT_EQ(starts[1], 6u);
    EXPECT_EQ(ends[0], 6u);
    EXPECT_EQ(ends[1], 12u);
}

TEST_F(EwkTableTest, VolumesStandBetweenStakesAndTheLastRecordOfATableShowsNone) {
    CEwkTblEnt page;
    Prepare(page, 5, EarthworkRows(13));
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 1, 5, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    ASSERT_EQ(table.numRows(), header + 10); // not the last table: no total row
    const int stake = ColumnOf(page, 2), fill = ColumnOf(page, 6), cut = ColumnOf(page, 7);
    EXPECT_EQ(table.textString(header, stake), CString(L"r4c0"));
    EXPECT_EQ(table.textString(header + 8, stake), CString(L"r8c0"));
    EXPECT_EQ(table.textString(header + 1, fill), CString(L"r4c3"));
    EXPECT_EQ(table.textString(header + 7, cut), CString(L"r7c4"));
    EXPECT_EQ(table.textString(header + 9, fill), CString()); // row 8 is the table's last
    int first = -1, lastRow = -1;
    ASSERT_TRUE(table.isMergedCell(header + 1, fill, &first, &lastRow));
    EXPECT_EQ(first, header + 1);
    EXPECT_EQ(lastRow, header + 2);
}

TEST_F(EwkTableTest, TheSubtotalShowsVolumesOnlyWhereAKilometreClosesAndTheTotalComesFromTheLastRow) {
    CEwkTblEnt page;
    Prepare(page, 5, EarthworkRows(13, {6, 12}), true);
    const int header = page.GetStyle()->GetHeaderRows();
    const int stake = ColumnOf(page, 2), fill = ColumnOf(page, 6), cut = ColumnOf(page, 7);
    struct Case {
        int table;
        const wchar_t* kmFill; // the subtotal's fill volume
        bool total;
    };
    const Case cases[] = {{0, L"", false}, {1, L"r6c6", false}, {2, L"", false}, {3, L"r12c6", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, c.table, 5, AcGePoint3d(kX, kY, 0)));
        const CTableEntity& table = *stream.tables[0];
        const int kmRow = header + 10;
        ASSERT_EQ(table.numRows(), kmRow + 1 + (c.total ? 1 : 0));
        EXPECT_EQ(table.textString(kmRow, stake), CString(L"本公里小计"));
        EXPECT_EQ(table.textString(kmRow, fill), CString(c.kmFill));
        int firstColumn = -1, lastColumn = -1;
        ASSERT_TRUE(table.isMergedCell(kmRow, stake, nullptr, nullptr, &firstColumn, &lastColumn));
        EXPECT_EQ(lastColumn, stake + 2);
        if (!c.total) continue;
        EXPECT_EQ(table.textString(kmRow + 1, stake), CString(L"合      计"));
        EXPECT_EQ(table.textString(kmRow + 1, fill), CString(L"r12c3"));
        EXPECT_EQ(table.textString(kmRow + 1, cut), CString(L"r12c4"));
    }
    schedulestest::TableCatcher none;
    EXPECT_FALSE(page.DrawTableEnt(&none, 4, 5, AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(none.tables.empty());
}

TEST_F(EwkTableTest, TheTitleFollowsTheCountTypeAndIsEmptyOutsideIt) {
    const std::pair<int, const wchar_t*> titles[] = {
        {0, L"土 方 总 量 计 算 表"}, {4, L"人 行 道 土 方 计 算 表"}, {7, L"清 表 土 方 计 算 表"}, {8, L""}, {-1, L""}};
    for (const auto& [type, title] : titles) {
        CEwkTblEnt page;
        page.SetCountType(type);
        EXPECT_EQ(page.GetTitle(), CString(title)) << type;
    }
    CEWKItem item(6);
    EXPECT_EQ(item.Name(), CString(L"填方量\n(立方米)"));
    EXPECT_EQ(item.GetStringByDataType(3, false), CString(L"与前桩间距"));
    EXPECT_EQ(item.GetStringByDataType(9, true), CString(L"表头名称"));
    EXPECT_EQ(CEwkTblEnt::GetFullAppName(), CString(L"classCEwkTblEnt,classCEwkTblEntSubEntity"));
    EXPECT_EQ(EarthworkRows(1)[0].GetColumnText(5), CString(L"r0c5"));
    EXPECT_EQ(EarthworkRows(1)[0].GetColumnText(6), CString());
}

TEST_F(EwkTableTest, SettingsAndRowsWithTheirFlagsSurviveFilingAndFurtherPagesCarryThem) {
    CEwkTblEnt page;
    Prepare(page, 5, EarthworkRows(4, {3}), true);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetCountType(7);
    page.SetIsQB(true);
    page.SetOwnerName(L"布局1");
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CEwkTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.GetCountType(), 7);
    EXPECT_TRUE(read.GetIsKm());
    EXPECT_TRUE(read.GetIsQB());
    TFJSBArray rows;
    read.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 4);
    EXPECT_EQ(rows[3].m_kmFlag, 1);
    EXPECT_EQ(rows[2].m_kmFlag, 0);
    EXPECT_EQ(rows[3].m_text[7], CString(L"r3c7"));

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CEwkTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_TRUE(opened.object()->GetIsQB());
    EXPECT_TRUE(opened.object()->GetIsKm());
    EXPECT_EQ(opened.object()->GetCountType(), 7);
    EXPECT_EQ(opened.object()->GetOwnerName(), CString(L"布局1"));
    EXPECT_EQ(opened.object()->GetDataCount(), 4);

    AcDbMemoryDwgFiler newer(Db(), AcDb::kFileFiler);
    page.CBaseTableEntity::DwgOutFields(&newer);
    newer.writeUInt32(CEwkTblEnt::kCurrentVersion + 1);
    AcDbMemoryDwgFiler newerIn(Db(), AcDb::kFileFiler);
    newerIn.setBuffer(newer.buffer(), newer.size());
    CEwkTblEnt proxy;
    EXPECT_EQ(proxy.DwgInFields(&newerIn), Acad::eMakeMeProxy);
}

} // namespace
