// The vertical curve and widening tables: half rows and between-point
// cells, shared boundary points, old data records; total rows, their sums
// and the columns the widening record keeps.
#include "kindtest.h"

#include "schedules/kinds/vcurvetable.h"
#include "schedules/kinds/widentable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Each text names its own origin, so a wrong cell shows where its text came from: "p2c9" is text 9
// of the third point, counting both from 0.
VCurveArray GradePoints(int count) {
    VCurveArray rows;
    for (int i = 0; i < count; ++i) {
        VCURVE_STRUCT row;
        for (int k = 0; k < VCURVE_STRUCT::kTexts; ++k) row.m_text[k].Format(L"p%dc%d", i, k);
        rows.Add(row);
    }
    return rows;
}

class ProfileTablesTest : public schedulestest::KindTest {
protected:
    // The row count goes into the style before the page receives it, so the result does not depend
    // on whether the page copies the style or keeps the pointer.
    template <class Page, class Style> static void Prepare(Page& page, Style* style, int perTable) {
        style->SetNumRows(perTable);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
    }
    // An unmerged cell is reported as a range of one row, its own, so callers compare first and
    // last row the same way for single and merged cells.
    static int MergedFrom(const CTableEntity& table, int row, int column, int* lastRow = nullptr) {
        int firstRow = -1, last = -1;
        if (!table.isMergedCell(row, column, &firstRow, &last)) {
            firstRow = row;
            last = row;
        }
        if (lastRow != nullptr) *lastRow = last;
        return firstRow;
    }
};

TEST_F(ProfileTablesTest, GradesStandBetweenTheirTwoPointsOnHalfRows) {
    CRDVCurveTblEnt page;
    Prepare(page, new CVCurveTableStyle, 5);
    page.SetData(GradePoints(5));
    schedulestest::TableCatcher stream;
    // The assertion leaves the test on failure, before tables[0] is indexed in a catcher that may
    // hold nothing.
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 5, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    // Five points at two half rows each make the 10 data rows.
    ASSERT_EQ(table.numRows(), header + 10);
    EXPECT_LT(table.rowHeight(header), page.GetStyle()->RowHeight()); // half rows (grown to fit their text)
    const int plus = 9; // number, stake, seven curve columns, then "＋"
    // Pins table column 9 to data type 14, so a changed column order fails here and not as a row
    // of puzzling text mismatches below.
    ASSERT_EQ(page.GetStyle()->GetColumnData(plus)->m_type, 14);
    struct Cell {
        int row, first, last;
        const wchar_t* text;
    };
    // Rows count from the end of the header. Point i owns half rows 2i and 2i + 1, and a
    // between-point cell sits one half row higher, over 2i - 1 and 2i, with the text of the later
    // point: point 2 gives rows 3 and 4 and "p2c9". That leaves two single half rows: the first
    // carries point 0's text, the last is empty because no point follows.
    const Cell cells[] = {{0, 0, 0, L"p0c9"}, {1, 1, 2, L"p1c9"}, {3, 3, 4, L"p2c9"}, {5, 5, 6, L"p3c9"},
                          {7, 7, 8, L"p4c9"}, {9, 9, 9, L""}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.row);
        int last = -1;
        EXPECT_EQ(MergedFrom(table, header + c.row, plus, &last), header + c.first);
        EXPECT_EQ(last, header + c.last);
        EXPECT_EQ(table.textString(header + c.row, plus), CString(c.text));
    }
    // A point column: each point's two half rows; the stake column shows column 1.
    int last = -1;
    EXPECT_EQ(MergedFrom(table, header + 2, 1, &last), header + 2);
    EXPECT_EQ(last, header + 3);
    EXPECT_EQ(table.textString(header + 2, 1), CString(L"p1c1"));
    // The remarks: one cell over all data rows.
    EXPECT_EQ(MergedFrom(table, header + 5, 13, &last), header);
    EXPECT_EQ(last, header + 9);
}

TEST_F(ProfileTablesTest, ConsecutiveVerticalCurveTablesShareTheirBoundaryPoint) {
    CRDVCurveTblEnt page;
    Prepare(page, new CVCurveTableStyle, 4);
    page.SetData(GradePoints(10));
    int tables = 0;
    ASSERT_TRUE(page.CalcTblCount(tables));
    ASSERT_EQ(tables, 3);
    // With the shared point each table advances by 4 - 1 = 3 points. The count alone would not
    // prove sharing, since 10 points split as 4, 4 and 2 also fill three tables; the ranges do.
    const std::pair<int, int> ranges[] = {{0, 3}, {3, 6}, {6, 9}};
    for (int t = 0; t < 3; ++t) {
        int first = -1, lastPoint = -1;
        ASSERT_TRUE(page.GetTableItemRange(t, first, lastPoint));
        EXPECT_EQ(first, ranges[t].first);
        EXPECT_EQ(lastPoint, ranges[t].second);
    }
    EXPECT_EQ(page.GetStkRange(3, 6), CString(L"(p3c1 ~ p6c1)"));
}

TEST_F(ProfileTablesTest, AVersionOneGradeRecordReadsWithAnEmptyCurveLengthAndSavesAsVersionTwo) {
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    CTblDataObject root;
    // The base part comes first because dwgInFields reads it before the version. The rest of the
    // old record is written by hand, as dwgOutFields files the current version only.
    root.CTblDataObject::dwgOutFields(&out);
    out.writeUInt32(1);
    out.writeInt32(3);
    // Three rows of 17 strings make 51. A reader taking 18 a row would run into the next row's
    // strings and find the stream too short.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 17; ++k) out.writeString(L"v");
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDVCurveTblData record;
    ASSERT_EQ(record.dwgInFields(&in), Acad::eOk);
    VCurveArray rows;
    record.GetDataArr(rows);
    ASSERT_EQ(rows.GetSize(), 3);
    EXPECT_EQ(rows[2].m_text[16], CString(L"v"));
    EXPECT_EQ(rows[2].m_text[17], CString());
    AcDbMemoryDwgFiler again(Db(), AcDb::kFileFiler);
    ASSERT_EQ(record.dwgOutFields(&again), Acad::eOk);
    AcDbMemoryDwgFiler back(Db(), AcDb::kFileFiler);
    back.setBuffer(again.buffer(), again.size());
    // Reading the base fields into a plain base object moves the filer to the version number.
    CTblDataObject skipped;
    ASSERT_EQ(skipped.dwgInFields(&back), Acad::eOk);
    Adesk::UInt32 version = 0;
    back.readUInt32(&version);
    EXPECT_EQ(version, 2u);
}

// Text 8 holds the area to be summed; the other texts keep their row and column as "w0c4". Row
// numbers restart at 0 with each call.
RoadWidenArray WideningRows(std::initializer_list<const wchar_t*> areas) {
    RoadWidenArray rows;
    int i = 0;
    for (const wchar_t* area : areas) {
        ROADWIDEN_STRUCT row;
        for (int k = 0; k < ROADWIDEN_STRUCT::kTexts; ++k) row.m_text[k].Format(L"w%dc%d", i, k);
        row.m_text[8] = area;
        rows.Add(row);
        ++i;
    }
    return rows;
}

TEST_F(ProfileTablesTest, EveryWideningTableSumsItsOwnAreasInItsTotalRow) {
    struct Case {
        const char* what;
        std::vector<const wchar_t*> areas;
        int perTable;
        std::vector<const wchar_t*> totals;
    };
    // There is one total per expected table. At two rows a table the sums are 12.5 + 7.25 = 19.75
    // and 1 + 2 = 3, so nothing carries over from the table before. In the last case "nan", "inf"
    // and "x" must add nothing: a single NaN or infinity taken into the sum would spoil it.
    const Case cases[] = {
        {"two areas", {L"12.5", L"7.25"}, 5, {L"19.75"}},
        {"a table each", {L"12.5", L"7.25", L"1", L"2"}, 2, {L"19.75", L"3"}},
        {"a nan and an inf area", {L"12.5", L"nan", L"inf", L"7.25", L"x"}, 5, {L"19.75"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRDWidenTblEnt page;
        Prepare(page, new CWidenTableStyle, c.perTable);
        RoadWidenArray rows;
        // An initializer list cannot be made from a vector, so rows are added one call at a time;
        // all of them are therefore numbered 0 and differ only in their area.
        for (const wchar_t* area : c.areas) rows.Append(WideningRows({area}));
        page.SetData(rows);
        for (int t = 0; t < static_cast<int>(c.totals.size()); ++t) {
            schedulestest::TableCatcher stream;
            ASSERT_TRUE(page.DrawTableEnt(&stream, t, c.perTable, AcGePoint3d(kX, kY, 0)));
            const CTableEntity& table = *stream.tables[0];
            const int total = table.numRows() - 1;
            EXPECT_EQ(table.textString(total, 0), CString(L"合  计"));
            int firstColumn = -1, lastColumn = -1;
            ASSERT_TRUE(table.isMergedCell(total, 0, nullptr, nullptr, &firstColumn, &lastColumn));
            // The label cell spans columns 0 and 1.
            EXPECT_EQ(lastColumn, 1);
            EXPECT_EQ(table.textString(total, 8), CString(c.totals[t]));
        }
    }
}

TEST_F(ProfileTablesTest, WithoutTheStakeColumnTheTotalCellStaysSingle) {
    auto* style = new CWidenTableStyle;
    CTableItem* point = style->GetData()->GetChild(0);
    // Removes the second column under the first header group, the one the total label otherwise
    // extends over, before the page gets the style.
    point->DeleteChild(point->GetChild(1));
    CRDWidenTblEnt page;
    Prepare(page, style, 5);
    page.SetData(WideningRows({L"1"}));
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 5, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    EXPECT_EQ(table.textString(table.numRows() - 1, 0), CString(L"合  计"));
    EXPECT_FALSE(table.isMergedCell(table.numRows() - 1, 0));
}

TEST_F(ProfileTablesTest, TheWideningRecordKeepsItsColumnsButNotTheRemarks) {
    CRDWidenTblData record;
    RoadWidenArray rows = WideningRows({L"5"});
    record.SetDataArr(rows);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(record.dwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDWidenTblData read;
    ASSERT_EQ(read.dwgInFields(&in), Acad::eOk);
    RoadWidenArray back;
    read.GetDataArr(back);
    ASSERT_EQ(back.GetSize(), 1);
    for (int k = 0; k < 9; ++k) EXPECT_EQ(back[0].m_text[k], rows[0].m_text[k]) << k;
    // The source text here was "w0c9", so an empty result shows that the column was not filed.
    EXPECT_EQ(back[0].m_text[9], CString());
    // Columns 3 and 4 are filed in each other's place.
    AcDbMemoryDwgFiler raw(Db(), AcDb::kFileFiler);
    raw.setBuffer(out.buffer(), out.size());
    // The round trip above cannot show the filing order, because a swap made in both writing and
    // reading cancels out. So the same bytes are read again by hand: base part, version, count,
    // then the strings.
    CTblDataObject skipped;
    ASSERT_EQ(skipped.dwgInFields(&raw), Acad::eOk);
    Adesk::UInt32 version = 0;
    Adesk::Int32 count = 0;
    raw.readUInt32(&version);
    raw.readInt32(&count);
    CString texts[4];
    for (CString& text : texts) {
        wchar_t* read3 = nullptr;
        raw.readString(&read3);
        text = read3;
        // readString hands over an allocated string, which the caller frees once the text is
        // copied.
        acutDelString(read3);
    }
    // The fourth filed string is column 4's text, "w0c4".
    EXPECT_EQ(texts[3], rows[0].m_text[4]);
}

} // namespace
