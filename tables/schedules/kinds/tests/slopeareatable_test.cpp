// The slope area table: stretches between stakes written once, page and
// schedule sums, the side in the title, old page records and further pages.
#include "kindtest.h"

#include "schedules/kinds/slopeareatable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Rows whose stretch ending at row i is i metres long with area 10 i fill
// and 100 i cut; the first row has no stretch.
SlopeAreaArray SlopeRows(int count) {
    SlopeAreaArray rows;
    for (int i = 0; i < count; ++i) {
        SLOPEAREA_STRUCT row;
        for (int k = 0; k < SLOPEAREA_STRUCT::kTexts; ++k) row.m_text[k].Format(L"r%dc%d", i, k);
        // Text 1 is the stretch's length and texts 6 and 7 its fill and cut areas. Row 3 carries
        // "3", "30" and "300", so a wrong sum shows which rows went into it.
        if (i > 0) {
            row.m_text[1].Format(L"%d", i);
            row.m_text[6].Format(L"%d", 10 * i);
            row.m_text[7].Format(L"%d", 100 * i);
        } else {
            // These are the texts of a stretch, which the first row cannot have. The other texts
            // keep their markers, among them the stake "r0c0".
            for (int k : {1, 4, 5, 6, 7}) row.m_text[k].Empty();
        }
        rows.Add(row);
    }
    return rows;
}

class SlopeAreaTableTest : public schedulestest::KindTest {
protected:
    static void Prepare(CSlopeAreaTblEnt& page, int perTable, int rows) {
        auto* style = new CSlopeAreaTableStyle;
        style->SetNumRows(perTable);
        style->SetRowsByData(0);
        // Two decimals apply to the sums, such as "30.00"; a single stretch is shown with the text
        // its row carries, such as "2".
        style->SetDataPrec(2);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(SlopeRows(rows));
        AcGeDoubleArray stakes;
        // One stake per row: the page draws nothing when the two counts differ, so each test that
        // draws relies on this loop.
        for (int i = 0; i < rows; ++i) stakes.append(100.0 * i);
        page.SetStakeArr(stakes);
    }
};

TEST_F(SlopeAreaTableTest, AStretchShowsOnceOnTheTableWhereItEndsAndThePagesSumTheirOwn) {
    CSlopeAreaTblEnt page;
    // Five rows at three per table give rows 0 to 2 on table 0 and rows 2 to 4 on table 1, with
    // row 2 on both.
    Prepare(page, 3, 5);
    const int header = page.GetStyle()->GetHeaderRows();
    const int stake = 0, distance = 1, fillArea = 6, cutArea = 7;
    // Ties the column index used below to the item type, so a changed default layout stops the
    // test here and not at a puzzling sum.
    ASSERT_EQ(page.GetStyle()->GetColumnData(fillArea)->m_type, 8);
    struct Case {
        int table;
        const wchar_t* lastStake;     // the table's third record
        const wchar_t* lastStretch;   // between its second and third record
        const wchar_t* firstStretch;  // above its first record: none
        const wchar_t* pageFill;
        const wchar_t* pageCut;
        bool total;
    };
    // Table 0 sums the stretches ending at rows 1 and 2, 10 + 20 = 30 of fill; table 1 those
    // ending at rows 3 and 4, 30 + 40 = 70. The cut areas are ten times as large.
    const Case cases[] = {{0, L"r2c0", L"2", L"", L"30.00", L"300.00", false},
                          {1, L"r4c0", L"4", L"", L"70.00", L"700.00", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, c.table, 3, AcGePoint3d(kX, kY, 0)));
        const CTableEntity& table = *stream.tables[0];
        // Three records of two table rows each make six, followed by the page subtotal and, on the
        // last table, the total.
        ASSERT_EQ(table.numRows(), header + 6 + 1 + (c.total ? 1 : 0));
        // Record k starts at row 2k below the header, so the third one stands at row 4. The
        // stretch leading to it starts one row higher, at row 3.
        EXPECT_EQ(table.textString(header + 4, stake), CString(c.lastStake));
        EXPECT_EQ(table.textString(header + 3, distance), CString(c.lastStretch));
        // On table 1 the first record is row 2, whose stretch of length 2 was already shown on
        // table 0. Showing it again would count it twice for a reader adding up the pages.
        EXPECT_EQ(table.textString(header, distance), CString(c.firstStretch));
        EXPECT_EQ(table.textString(header + 6, stake), CString(L"本页小计"));
        EXPECT_EQ(table.textString(header + 6, fillArea), CString(c.pageFill));
        EXPECT_EQ(table.textString(header + 6, cutArea), CString(c.pageCut));
        EXPECT_EQ(table.textString(header + 6, distance), CString()); // the summed distance is not shown
        if (!c.total) continue;
        EXPECT_EQ(table.textString(header + 7, stake), CString(L"合     计"));
        EXPECT_EQ(table.textString(header + 7, fillArea), CString(L"100.00"));
        EXPECT_EQ(table.textString(header + 7, cutArea), CString(L"1000.00"));
    }
    SLOPEAREA_STRUCT sum;
    sum.m_text[0] = L"kept";
    const SlopeAreaArray rows = SlopeRows(5);
    // A start below 0, a start after the end and an end equal to the row count are each refused,
    // and the preset text shows that a refusal leaves the sum alone.
    EXPECT_FALSE(CSlopeAreaTblEnt::SumIntervals(rows, -1, 2, 2, sum));
    EXPECT_FALSE(CSlopeAreaTblEnt::SumIntervals(rows, 3, 2, 2, sum));
    EXPECT_FALSE(CSlopeAreaTblEnt::SumIntervals(rows, 2, 5, 2, sum));
    EXPECT_EQ(sum.m_text[0], CString(L"kept"));
    // The stretch ending at the first row lies outside the range, so rows 1 to 4 give 2 + 3 + 4 =
    // 9. The length is summed here even though the table leaves its cell empty.
    ASSERT_TRUE(CSlopeAreaTblEnt::SumIntervals(rows, 1, 4, 2, sum));
    EXPECT_EQ(sum.m_text[1], CString(L"9.00"));
    EXPECT_EQ(sum.m_text[0], CString());
}

TEST_F(SlopeAreaTableTest, RowsThatDoNotMatchTheStakeListDrawNothing) {
    CSlopeAreaTblEnt page;
    Prepare(page, 3, 5);
    AcGeDoubleArray four;
    for (int i = 0; i < 4; ++i) four.append(i);
    // Four stakes against five rows. The mismatch must be noticed before anything reaches the
    // stream, so the call reports failure and no table was caught.
    page.SetStakeArr(four);
    schedulestest::TableCatcher stream;
    EXPECT_FALSE(page.DrawTableEnt(&stream, 0, 3, AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(stream.tables.empty());
}

TEST_F(SlopeAreaTableTest, TheSideLeadsTheTitle) {
    CSlopeAreaTblEnt page;
    // Without a style the title is empty, and the side alone is not shown either.
    EXPECT_EQ(page.GetTitle(), CString());
    Prepare(page, 3, 2);
    // The side was not set before this, so a new page counts as left.
    EXPECT_EQ(page.GetTitle(), CString(L"左侧边坡工程量统计表"));
    page.SetIsLeft(false);
    EXPECT_EQ(page.GetTitle(), CString(L"右侧边坡工程量统计表"));
    EXPECT_EQ(CSlopeAreaItem(9).Name(), CString(L"挖方(平方米)"));
    EXPECT_EQ(CSlopeAreaItem(6).GetStringByDataType(6, false), CString(L"填方平均断面坡长"));
}

TEST_F(SlopeAreaTableTest, AVersionOnePageReadsItsSideOnlyAndAFurtherPageKeepsTheOwner) {
    CSlopeAreaTblEnt page;
    Prepare(page, 3, 5);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    // Both flags are moved away from what a new page has, so a field that was skipped in filing
    // would show up as the default.
    page.SetIsLeft(false);
    page.SetIsProjection(true);
    page.SetOwnerName(L"布局2");
    // Now and as version 1 (no projection flag).
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSlopeAreaTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_FALSE(read.GetIsLeft());
    EXPECT_TRUE(read.GetIsProjection());
    EXPECT_EQ(read.GetDataCount(), 5);

    AcDbMemoryDwgFiler old(Db(), AcDb::kFileFiler);
    // The qualified call bypasses the override and writes just the base class's share; the version
    // and the side are then added by hand in the order the page reads them.
    ASSERT_EQ(page.CBaseTableEntity::DwgOutFields(&old), Acad::eOk);
    old.writeUInt32(1);
    old.writeBool(false);
    AcDbMemoryDwgFiler oldIn(Db(), AcDb::kFileFiler);
    oldIn.setBuffer(old.buffer(), old.size());
    CSlopeAreaTblEnt oldPage;
    // The buffer ends after the side, so the reader has to go by the version number and must not
    // look for a projection flag, which then stays false.
    ASSERT_EQ(oldPage.DwgInFields(&oldIn), Acad::eOk);
    EXPECT_FALSE(oldPage.GetIsLeft());
    EXPECT_FALSE(oldPage.GetIsProjection());
    EXPECT_EQ(oldPage.GetDataCount(), 5); // the schedule's record

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CSlopeAreaTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    // The owner name is checked on the further page, along with the side, the projection flag and
    // the schedule's id.
    EXPECT_EQ(opened.object()->GetOwnerName(), CString(L"布局2"));
    EXPECT_FALSE(opened.object()->GetIsLeft());
    EXPECT_TRUE(opened.object()->GetIsProjection());
    EXPECT_EQ(opened.object()->GetId(), id);
}

} // namespace
