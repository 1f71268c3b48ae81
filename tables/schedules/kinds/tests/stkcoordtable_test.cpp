// The stake coordinate table: its tables' rows and cells, its default
// style, the rows and stakes in the schedule's record and the further pages.
#include "kindtest.h"

#include "schedules/kinds/stkcoordtable.h"
#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"
#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Each row sits 20 m after the one before, so row 3 reads K0+060 and row 44 reads K0+880. The
// format pads to three digits but carries nothing into the kilometre: row 50 would read K0+1000.
// Tests call this again with the same count to get the texts they expect.
ZZZBBArray StakeRows(int count) {
    ZZZBBArray rows;
    for (int i = 0; i < count; ++i) {
        ZZZBB_STRUCT row;
        row.m_text[0].Format(L"K0+%03d", 20 * i);
        row.m_text[1] = TablePub::FormatString(3000000.0 + 20 * i, 3, true);
        row.m_text[2] = TablePub::FormatString(500000.0 + 5 * i, 3, true);
        // Even rows spell the degree as the sign itself and odd rows as the %%d code, so any two
        // neighbouring rows cover both spellings.
        row.m_text[3] = i % 2 == 0 ? L"45°10'20\"" : L"45%%d10'20\"";
        rows.Add(row);
    }
    return rows;
}

class StkCoordTableTest : public schedulestest::KindTest {
protected:
    // Gives the page a style of 20 rows a table, the given row mode and one extra column, then its
    // rows. The border is switched off. No id is set here; tests that go through the record set
    // one afterwards.
    static void Fill(CRDStkCoordTblEnt& page, int count, int rowsByData) {
        auto* style = new CStkPtTableStyle;
        style->SetNumRows(20);
        style->SetRowsByData(rowsByData);
        style->GetData()->AddChild(new CStkPtItem(1), 0);
        // This has to follow AddChild. The number column inserted at 0 moves the four default
        // columns one place right, so index 4 is the azimuth column; before the insertion the last
        // index was 3.
        style->GetColumnData(4)->m_dataAlign = CTableCell::kRight;
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(StakeRows(count));
        page.SetPosPt(AcGePoint3d(kX, kY, 0));
    }
};

TEST_F(StkCoordTableTest, TheDefaultStyleHasStakeCoordinatesAndAzimuth) {
    CStkPtTableStyle style;
    EXPECT_EQ(style.Title(), CString(L"逐 桩 坐 标 表"));
    EXPECT_EQ(style.GetTableType(), kStkCoordTable);
    ASSERT_EQ(style.GetColumns(), 4);
    EXPECT_EQ(style.GetHeaderRows(), 2);
    for (int column = 0; column < 4; ++column) {
        // The four default columns carry types 2 to 5 in order; type 1, the row number, is not
        // among them and has to be added.
        EXPECT_EQ(style.GetColumnData(column)->m_type, column + 2);
        EXPECT_DOUBLE_EQ(style.GetColumnData(column)->m_width, 25.0);
    }
    EXPECT_EQ(style.GetColumnData(1)->GetParent()->Name(), CString(L"坐标（米）"));
    CStkPtItem number(1);
    EXPECT_DOUBLE_EQ(number.m_width, 10.0);
    // The text follows the type passed in, not the item's own type, which is 1 here. The flag
    // picks the short form, X, over the full one.
    EXPECT_EQ(number.GetStringByDataType(3, true), CString(L"X"));
    EXPECT_EQ(number.GetStringByDataType(3, false), CString(L"X坐标"));
    EXPECT_EQ(number.GetStringByDataType(7, false), CString(L"表头名称"));
    EXPECT_DOUBLE_EQ(CStkPtItem(7).m_width, 15.0);
}

// With 45 stakes at 20 a table the split is 20, 20 and 5, so table index 2 starts at row 40. Row
// mode 1 shrinks the table to its 5 stakes, while mode 0 keeps the style's 20 rows and leaves 15
// blank.
TEST_F(StkCoordTableTest, TheThirdTableHoldsItsFiveStakesOrTheStyleRowsWithAlignedBlanks) {
    struct Case {
        int rowsByData;
        int dataRows;
    };
    for (const Case c : {Case{1, 5}, Case{0, 20}}) {
        SCOPED_TRACE(c.rowsByData);
        CRDStkCoordTblEnt page;
        Fill(page, 45, c.rowsByData);
        int tables = 0;
        ASSERT_TRUE(page.CalcTblCount(tables));
        ASSERT_EQ(tables, 3);
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, 2, 20, AcGePoint3d(kX, kY, 0)));
        // The catcher holds just the one table asked for, so the third table is found at index 0.
        const CTableEntity& table = *stream.tables[0];
        const int header = page.GetStyle()->GetHeaderRows();
        ASSERT_EQ(table.numRows(), header + c.dataRows);
        for (int k = 0; k < c.dataRows; ++k) {
            SCOPED_TRACE(k);
            const bool filled = k < 5;
            // Numbering restarts in each table: the row of stake 40 + k shows k + 1, so K0+800 is
            // number 1 and not 41.
            EXPECT_EQ(table.textString(header + k, 0), filled ? TablePub::FormatString(k + 1.0, 0, false) : CString());
            EXPECT_EQ(table.textString(header + k, 1), filled ? StakeRows(45)[40 + k].m_text[0] : CString());
            // Starting from centre means the check below passes only if the call really reports
            // right alignment, which blank rows must have too.
            CTableCell::TextAlign align = CTableCell::kCenter;
            ASSERT_EQ(table.getTextAlign(header + k, 4, align), Acad::eOk);
            EXPECT_EQ(align, CTableCell::kRight);
        }
        // Both ends are row indexes and the last is included: 40 * 20 = 800 and 44 * 20 = 880.
        // Index 45 is one past the last row, and the whole range then comes back empty.
        EXPECT_EQ(page.GetStkRange(40, 44), CString(L"(K0+800 ~ K0+880)"));
        EXPECT_EQ(page.GetStkRange(40, 45), CString());
    }
}

TEST_F(StkCoordTableTest, AzimuthsTakeTheDegreeCodeAndKeepAnExistingOne) {
    CRDStkCoordTblEnt page;
    Fill(page, 2, 1);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 20, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    // Row 0 held the degree sign and is converted, while row 1 already held the code and must not
    // get a second one.
    EXPECT_EQ(table.textString(header, 4), CString(L"45%%d10'20\""));
    EXPECT_EQ(table.textString(header + 1, 4), CString(L"45%%d10'20\""));
    EXPECT_EQ(table.textString(header, 2), StakeRows(1)[0].m_text[1]);
}

TEST_F(StkCoordTableTest, GetDataAppendsToWhatTheCallerHolds) {
    CRDStkCoordTblEnt page;
    Fill(page, 3, 1);
    ZZZBBArray rows = StakeRows(2);
    rows[0].m_text[0] = L"mine";
    page.GetData(rows);
    // The caller's two rows stay in front and the page's three follow, so the page's first row
    // lands at index 2.
    ASSERT_EQ(rows.GetSize(), 5);
    EXPECT_EQ(rows[0].GetColumnText(0), CString(L"mine"));
    EXPECT_EQ(rows[2].GetColumnText(0), CString(L"K0+000"));
    // A row has four texts, 0 to 3. An index on either side of them gives an empty text.
    EXPECT_EQ(rows[2].GetColumnText(4), CString());
    EXPECT_EQ(rows[2].GetColumnText(-1), CString());
}

// The same saved bytes are read twice, first with the record present and then after it is erased,
// which shows what the page itself holds and what it fetches by its id.
TEST_F(StkCoordTableTest, RowsAndStakesLiveInTheRecordAndAMissingRecordKeepsThem) {
    CRDStkCoordTblEnt page;
    Fill(page, 3, 1);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetOffsetDist(-7.5);
    page.SetDataGetType(2);
    page.SetUpdateAllRoad(1);
    AcGeDoubleArray stakes;
    for (double stake : {0.0, 20.0, 40.0}) stakes.append(stake);
    page.SetStakeArr(stakes);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    {
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(out.buffer(), out.size());
        CRDStkCoordTblEnt read;
        ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
        EXPECT_EQ(read.GetOffset(), -7.5);
        EXPECT_EQ(read.GetDataGetType(), 2);
        EXPECT_EQ(read.GetUpdateAllRoad(), 1);
        EXPECT_EQ(read.GetDataCount(), 3);
        AcGeDoubleArray readStakes;
        read.GetStkArr(readStakes);
        ASSERT_EQ(readStakes.length(), 3);
        EXPECT_EQ(readStakes[2], 40.0);
    }
    // The erase succeeding also proves that a record was filed under this id.
    ASSERT_EQ(CBaseTableEntity::EraseRcd(TablePub::GUIDToStr(id)), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDStkCoordTblEnt kept;
    // The page starts with one row of its own. A read that finds no record must still succeed and
    // leave that row, giving neither 0 nor the 3 rows saved earlier.
    kept.SetData(StakeRows(1));
    ASSERT_EQ(kept.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(kept.GetDataCount(), 1);

    CRDStkCoordTblData record;
    CTblDataObject plain;
    // A base class object has no stake data to copy from, so it is refused in the same way as
    // null.
    EXPECT_FALSE(record.CopyData(&plain));
    EXPECT_FALSE(record.CopyData(nullptr));
}

TEST_F(StkCoordTableTest, AFurtherPageCarriesTheSettingsAndTheStakeList) {
    CRDStkCoordTblEnt page;
    Fill(page, 45, 1);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetOffsetDist(3.25);
    page.SetDataGetType(1);
    page.SetUpdateAllRoad(1);
    page.SetStakeCode(L"R2");
    page.SetPrjName(L"工程");
    page.SetFilePath(L".\\R2.dmx");
    AcGeDoubleArray stakes;
    stakes.append(20.0);
    stakes.append(40.0);
    page.SetStakeArr(stakes);
    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 300, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CRDStkCoordTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    const CRDStkCoordTblEnt& next = *opened.object();
    // The further page has the same id as the first, and reports all 45 rows and the stake list
    // rather than a share of them.
    EXPECT_TRUE(next.GetId() == id);
    EXPECT_EQ(next.GetOffset(), 3.25);
    EXPECT_EQ(next.GetDataGetType(), 1);
    EXPECT_EQ(next.GetUpdateAllRoad(), 1);
    EXPECT_EQ(next.StakeCode(), CString(L"R2"));
    EXPECT_EQ(next.GetFilePath(), CString(L".\\R2.dmx"));
    AcGeDoubleArray nextStakes;
    next.GetStakeArr(nextStakes);
    ASSERT_EQ(nextStakes.length(), 2);
    EXPECT_EQ(nextStakes[1], 40.0);
    ZZZBBArray rows;
    next.GetData(rows);
    EXPECT_EQ(rows.GetSize(), 45);
}

} // namespace
