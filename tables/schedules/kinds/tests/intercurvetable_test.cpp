// The interchange curve table: merged tangent and ramp name cells, its
// default style, the order of its filed settings and its further pages.
#include "kindtest.h"

#include "schedules/kinds/intercurvetable.h"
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

// An arc (T1 = T2, in another letter case) and a spiral.
InterCurveArray RampRows() {
    InterCurveArray rows;
    INTERCURVE_STRUCT arc, spiral;
    // Each text gets its row's letter and its own field number, so a checked cell gives away which
    // row and field it came from. Field 2 becomes "a2" and "s2", which the stake range "(a2 ~ s2)"
    // in the filing test is built from.
    for (int k = 0; k < INTERCURVE_STRUCT::kTexts; ++k) {
        arc.m_text[k].Format(L"a%d", k);
        spiral.m_text[k].Format(L"s%d", k);
    }
    // Texts 5 and 6 are the tangents T1 and T2. The arc's pair differs in the case of the exponent
    // letter alone, so a case-sensitive text comparison would leave the two cells apart and fail
    // the merge test. The spiral's 30 and 45 differ in value and must stay apart.
    arc.m_text[5] = L"12.5e0";
    arc.m_text[6] = L"12.5E0";
    spiral.m_text[5] = L"30.000";
    spiral.m_text[6] = L"45.000";
    rows.Add(arc);
    rows.Add(spiral);
    return rows;
}

class InterCurveTableTest : public schedulestest::KindTest {
protected:
    // The style is created by the caller with new and handed to the page here; the tests don't
    // delete it. Any change to its items, such as the swapped tangents, is made before this call.
    static void Fill(CRDInterCurveTblEnt& page, CInterCurveTableStyle* style) {
        // Four table rows for two data rows leave rows 2 and 3 blank, which the blank-row checks
        // need. The drawn table still has all four, so the 0 below does not shrink it to the data.
        style->SetNumRows(4);
        style->SetRowsByData(0);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(RampRows());
    }
    // Gives the columns and the last row of the merged range around a cell; the range's first row
    // is dropped because no caller needs it. Callers preset their outputs to -1, so a range that
    // was not filled in cannot pass for column 0.
    static bool Merged(const CTableEntity& table, int row, int column, int& firstColumn, int& lastColumn,
                       int& lastRow) {
        int firstRow = 0;
        return table.isMergedCell(row, column, &firstRow, &lastRow, &firstColumn, &lastColumn);
    }
};

TEST_F(InterCurveTableTest, EqualTangentsAndBlankRowsShowOneTangentCell) {
    CRDInterCurveTblEnt page;
    Fill(page, new CInterCurveTableStyle);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 4, AcGePoint3d(kX, kY, 0)));
    // The reference points into the catcher's own copy of the table, so it holds as long as the
    // stream does.
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    ASSERT_EQ(header, 2);
    ASSERT_EQ(table.numRows(), header + 4);
    ASSERT_EQ(table.numColumns(), 10);
    const int t1 = 5; // ramp, number, stake, angle, R, then (T1)
    struct Row {
        int row;
        bool merged;
    };
    // Row 0 has equal tangents and merges, row 1 has 30 against 45 and does not, and the blank
    // rows 2 and 3 count as equal and merge too.
    for (const Row r : {Row{0, true}, Row{1, false}, Row{2, true}, Row{3, true}}) {
        SCOPED_TRACE(r.row);
        int firstColumn = -1, lastColumn = -1, lastRow = -1;
        const bool merged = Merged(table, header + r.row, t1, firstColumn, lastColumn, lastRow);
        // A merge counts here when it reaches column 6, the T2 column. A cell merged with itself
        // or downwards alone would not satisfy it.
        EXPECT_EQ(merged && lastColumn == t1 + 1, r.merged);
    }
    // The merged cell shows T1's spelling with the small "e", while the unmerged spiral row keeps
    // T2 in its own column.
    EXPECT_EQ(table.textString(header, t1), CString(L"12.5e0"));
    EXPECT_EQ(table.textString(header + 1, t1 + 1), CString(L"45.000"));
    // The ramp name: one cell over all data rows.
    int firstColumn = -1, lastColumn = -1, lastRow = -1;
    ASSERT_TRUE(Merged(table, header, 0, firstColumn, lastColumn, lastRow));
    // The range runs to the fourth row, so the ramp name covers the two blank rows as well; column
    // 0 as its last column shows that it grows downwards and not sideways.
    EXPECT_EQ(lastRow, header + 3);
    EXPECT_EQ(lastColumn, 0);
}

TEST_F(InterCurveTableTest, TangentCellsStaySeparateUnlessT2FollowsT1) {
    auto* style = new CInterCurveTableStyle;
    // Child 5 is the group item over the two tangent columns, and the type check guards against a
    // changed default layout before its two children trade places.
    CTableItem* tangent = style->GetData()->GetChild(5);
    ASSERT_EQ(tangent->m_type, 7);
    tangent->Swap(0, 1); // (T2) before (T1)
    CRDInterCurveTblEnt page;
    Fill(page, style);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 4, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = style->GetHeaderRows();
    // With T2 standing first, even the arc's equal tangents and the blank rows must not join
    // across. A cell may still report a merged range, provided that range is one column wide.
    for (int row = 0; row < 4; ++row)
        for (int column : {5, 6}) {
            int firstColumn = -1, lastColumn = -1, lastRow = -1;
            if (Merged(table, header + row, column, firstColumn, lastColumn, lastRow)) {
                EXPECT_EQ(firstColumn, lastColumn) << row << " " << column;
            }
        }
}

TEST_F(InterCurveTableTest, TheItemsNameTheirColumnsAndOnlyTheRampNameMerges) {
    struct Case {
        int type;
        const wchar_t* shortName;
        double width;
        int mergeAfter; // MergeCol set before AdjustMergeCol
    };
    const Case cases[] = {{2, L"匝道名称", 20, 1}, {5, L"曲线转角", 25, 0}, {7, L"切线长T", 40, 0},
                          {11, L"备注", 20, 1},     {101, L"(T1)", 20, 0}, {55, L"表头名称", 20, 0}};
    for (const Case& c : cases) {
        CInterCurveItem item(c.type);
        EXPECT_EQ(item.GetStringByDataType(c.type, false), CString(c.shortName)) << c.type;
        EXPECT_DOUBLE_EQ(item.m_width, c.width) << c.type;
        // The start value is chosen so that a change shows: type 2 starts at 0 and must come out
        // as 1, while types 5, 7, 101 and 55 start at 1 and must be reset to 0. Type 11 starts at
        // 1 and keeps it.
        item.m_mergeCol = c.type == 2 ? 0 : 1;
        item.AdjustMergeCol();
        EXPECT_EQ(item.m_mergeCol, c.mergeAfter) << c.type;
    }
}

TEST_F(InterCurveTableTest, SettingsAreFiledPathFirstAndAFurtherPageCarriesThem) {
    CRDInterCurveTblEnt page;
    Fill(page, new CInterCurveTableStyle);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetFilePath(L".\\A.ic");
    page.SetDataGetType(0);
    page.SetUpdateAllRoad(1);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler base(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.CBaseTableEntity::DwgOutFields(&base), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    // A plain base entity reads the base class's share of the buffer, which leaves the filer at
    // the first field the interchange page files itself: the version, then the path.
    CBaseTableEntity skipped;
    ASSERT_EQ(skipped.DwgInFields(&in), Acad::eOk);
    Adesk::UInt32 version = 0;
    in.readUInt32(&version);
    EXPECT_EQ(version, 1u);
    wchar_t* path = nullptr;
    ASSERT_EQ(in.readString(&path), Acad::eOk);
    EXPECT_EQ(CString(path), CString(L".\\A.ic"));
    // readString allocates the text it returns, and the caller has to release it.
    acutDelString(path);

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 300, kY, 0), 1);
    Tarvel::CCivilEntityPointerBase<CRDInterCurveTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_TRUE(opened->GetId() == id);
    EXPECT_EQ(opened->GetFilePath(), CString(L".\\A.ic"));
    EXPECT_EQ(opened->GetDataGetType(), 0);
    EXPECT_EQ(opened->GetUpdateAllRoad(), 1);
    // No rows were given to the further page directly, yet it must report both of the schedule's
    // rows.
    EXPECT_EQ(opened->GetDataCount(), 2);
    EXPECT_EQ(opened->GetStkRange(0, 1), CString(L"(a2 ~ s2)"));
}

} // namespace
