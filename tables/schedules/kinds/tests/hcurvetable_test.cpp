// The horizontal curve table: its tables' cells, its default style, filing
// of the page and its rows, and the further pages.
#include "kindtest.h"

#include "schedules/kinds/hcurvetable.h"
#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"
#include "dbframe/wrapperstore.h"

#include "db/dbdict.h"
#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;
using schedulestest::ScheduleEntries;

namespace {

PQXArray HCurveRows(int count) {
    PQXArray rows;
    for (int i = 0; i < count; ++i) {
        PQX_STRUCT row;
        for (int k = 0; k < PQX_STRUCT::kTexts; ++k) row.m_text[k].Format(L"r%dc%d", i, k);
        row.m_text[1].Format(L"K0+%03d.000", 100 * i);
        rows.Add(row);
    }
    return rows;
}

class HCurveTableTest : public schedulestest::KindTest {
protected:
    // A page of `count` rows, 10 a table, without a frame.
    static void Fill(CRDHCurveTblEnt& page, int count, CHCurveTableStyle* style = new CHCurveTableStyle) {
        style->SetNumRows(10);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(HCurveRows(count));
        page.SetPosPt(AcGePoint3d(kX, kY, 0));
    }
};

TEST_F(HCurveTableTest, TheDefaultStyleHasTwentyFiveColumnsUnderTheirGroups) {
    CHCurveTableStyle style;
    EXPECT_EQ(style.Title(), CString(L"平 曲 线 表"));
    EXPECT_EQ(style.GetTableType(), kHCurveTable);
    EXPECT_EQ(style.ShowColumIndex(), 1);
    ASSERT_EQ(style.GetColumns(), 25);
    EXPECT_EQ(style.GetHeaderRows(), 2 + 1); // groups over leaves, then the column numbers
    const int expectedTypes[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    for (int column = 0; column < 25; ++column) EXPECT_EQ(style.GetColumnData(column)->m_type, expectedTypes[column]);
    EXPECT_EQ(style.GetColumnData(2)->GetParent()->Name(), CString(L"交点坐标（米）"));
    EXPECT_DOUBLE_EQ(style.GetTotalWidth(), 8 + 18 + 22 * 15 + 18);
    CHCurveItem item(9);
    EXPECT_EQ(item.GetStringByDataType(9, false), CString(L"缓和曲线参数"));
    EXPECT_EQ(item.GetStringByDataType(27, true), CString(L"表头名称"));
    struct Merge {
        int type;
        int kept;
    };
    for (const Merge m : {Merge{0, 1}, Merge{26, 1}, Merge{3, 0}, Merge{25, 0}}) {
        CHCurveItem merged(m.type);
        merged.m_mergeCol = 1;
        merged.AdjustMergeCol();
        EXPECT_EQ(merged.m_mergeCol, m.kept) << m.type;
    }
}

TEST_F(HCurveTableTest, TheLastTableNumbersItsRowsFromOneAndLeavesTheRestBlank) {
    auto* style = new CHCurveTableStyle;
    style->SetRowsByData(0);
    style->GetData()->AddChild(new CHCurveItem(1), 0);
    style->GetData()->AddChild(new CHCurveItem(0), 1); // a leaf of no data
    CRDHCurveTblEnt page;
    Fill(page, 25, style);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 2, 10, AcGePoint3d(kX, kY, 0)));
    ASSERT_EQ(stream.tables.size(), 1u);
    const CTableEntity& table = *stream.tables[0];
    const int header = style->GetHeaderRows();
    ASSERT_EQ(table.numRows(), header + 10);
    ASSERT_EQ(table.numColumns(), 27);
    EXPECT_EQ(table.position(), AcGePoint3d(kX, kY, 0));
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        if (k < 5) {
            EXPECT_EQ(table.textString(header + k, 0), TablePub::FormatString(k + 1.0, 0, false));
            EXPECT_EQ(table.textString(header + k, 2), HCurveRows(25)[20 + k].m_text[0]);
            EXPECT_EQ(table.textString(header + k, 3), HCurveRows(25)[20 + k].m_text[1]);
        } else {
            EXPECT_EQ(table.textString(header + k, 0), CString());
            EXPECT_EQ(table.textString(header + k, 3), CString());
        }
        EXPECT_EQ(table.textString(header + k, 1), CString());
    }
    EXPECT_EQ(page.GetStkRange(20, 24), CString(L"(K0+2000.000 ~ K0+2400.000)"));
}

TEST_F(HCurveTableTest, DegreeSignsTurnIntoTheDrawingCodeInTheAngleColumnsOnly) {
    CRDHCurveTblEnt page;
    Fill(page, 1);
    PQXArray rows;
    PQX_STRUCT row;
    for (int k = 0; k < PQX_STRUCT::kTexts; ++k) row.m_text[k] = L"12°30'";
    rows.Add(row);
    page.SetData(rows);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 10, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    for (int column = 0; column < 25; ++column) {
        const int type = page.GetStyle()->GetColumnData(column)->m_type;
        const bool angle = type == 6 || type == 7 || type == 25;
        EXPECT_EQ(table.textString(header, column), CString(angle ? L"12%%d30'" : L"12°30'")) << type;
    }
}

TEST_F(HCurveTableTest, APageAndItsRowsSurviveSavingAndReopening) {
    CRDHCurveTblEnt page;
    Fill(page, 3);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetDataGetType(0);
    page.SetFilePath(L".\\R1.jd");
    page.SetUpdateAllRoad(1);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    EXPECT_EQ(ScheduleEntries(Db()), 1);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDHCurveTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.GetDataGetType(), 0);
    EXPECT_EQ(read.GetFilePath(), CString(L".\\R1.jd"));
    EXPECT_EQ(read.GetUpdateAllRoad(), 1);
    PQXArray rows;
    read.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 3);
    for (int k = 0; k < PQX_STRUCT::kTexts; ++k) EXPECT_EQ(rows[2].GetString(k), HCurveRows(3)[2].m_text[k]) << k;
    EXPECT_EQ(rows[0].GetString(28), CString());
    EXPECT_EQ(rows[0].GetString(-1), CString());
}

TEST_F(HCurveTableTest, NewerRecordsOfThePageAndTheRowsAreProxies) {
    CRDHCurveTblEnt page;
    Fill(page, 1);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.CBaseTableEntity::DwgOutFields(&out), Acad::eOk);
    out.writeUInt32(CRDHCurveTblEnt::kCurrentVersionNumber + 1);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDHCurveTblEnt read;
    EXPECT_EQ(read.DwgInFields(&in), Acad::eMakeMeProxy);

    CRDHCurveTblData rows;
    AcDbMemoryDwgFiler rowsOut(Db(), AcDb::kFileFiler);
    rows.CTblDataObject::dwgOutFields(&rowsOut);
    rowsOut.writeUInt32(CRDHCurveTblData::kCurrentVersion + 1);
    AcDbMemoryDwgFiler rowsIn(Db(), AcDb::kFileFiler);
    rowsIn.setBuffer(rowsOut.buffer(), rowsOut.size());
    CRDHCurveTblData readRows;
    EXPECT_EQ(readRows.dwgInFields(&rowsIn), Acad::eMakeMeProxy);
    EXPECT_FALSE(readRows.CopyData(nullptr));
    CTblDataObject plain;
    EXPECT_FALSE(readRows.CopyData(&plain));
}

TEST_F(HCurveTableTest, AFurtherPageCarriesEverySettingOfThePageItContinues) {
    CRDHCurveTblEnt page;
    Fill(page, 4);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetStakeCode(L"R1");
    page.SetPrjName(L"工程");
    page.SetOwnerName(L"布局1");
    page.SetStartStake(100);
    page.SetEndStake(500);
    AcGeDoubleArray stakes;
    stakes.append(100);
    page.SetStakeArr(stakes);
    page.SetDataGetType(0);
    page.SetFilePath(L".\\R1.jd");
    page.SetUpdateAllRoad(1);
    page.SetTotalPage(2);
    page.GetStyle()->SetTitle(L"平曲线表二");
    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    EXPECT_EQ(ScheduleEntries(Db()), 1);
    Tarvel::CCivilEntityPointerBase<CRDHCurveTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    CRDHCurveTblEnt& next = *opened.object();
    EXPECT_EQ(next.StakeCode(), CString(L"R1"));
    EXPECT_EQ(next.PrjName(), CString(L"工程"));
    EXPECT_EQ(next.GetOwnerName(), CString(L"布局1"));
    EXPECT_EQ(next.GetStartStake(), 100);
    EXPECT_EQ(next.GetEndStake(), 500);
    AcGeDoubleArray nextStakes;
    next.GetStakeArr(nextStakes);
    EXPECT_EQ(nextStakes.length(), 1);
    EXPECT_EQ(next.GetCurPage(), 1);
    EXPECT_EQ(next.GetTotalPage(), 2);
    EXPECT_TRUE(next.GetId() == id);
    EXPECT_EQ(next.GetDataGetType(), 0);
    EXPECT_EQ(next.GetFilePath(), CString(L".\\R1.jd"));
    EXPECT_EQ(next.GetUpdateAllRoad(), 1);
    EXPECT_EQ(next.GetDataCount(), 4);
    EXPECT_EQ(next.GetPosPt(), AcGePoint3d(kX + 500, kY, 0));
    ASSERT_NE(next.GetStyle(), nullptr);
    EXPECT_EQ(next.GetStyle()->Title(), CString(L"平曲线表二"));

    CRDHCurveTblEnt bare;
    EXPECT_TRUE(bare.CreateAddedTable(AcGePoint3d(kX, kY, 0), 1).isNull());
}

} // namespace
