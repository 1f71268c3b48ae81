// The control point coordinate and broken-chain stake tables: repeated
// boundary points, rows filed with the page, start and end rows and the
// stake range of a page that ends on a break.
#include "kindtest.h"

#include "schedules/kinds/bcstaketable.h"
#include "schedules/kinds/ctrlpnttable.h"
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

namespace {

CtrlPntArray ControlPoints(int count) {
    CtrlPntArray rows;
    for (int i = 0; i < count; ++i) {
        CTRLPTB_STRUCT row;
        row.m_text[0].Format(L"K%d", i + 1);
        row.m_text[1] = TablePub::FormatString(500000.0 + i, 3, true);
        row.m_text[2] = TablePub::FormatString(3000000.0 + i, 3, true);
        for (int k = 3; k < CTRLPTB_STRUCT::kTexts; ++k) row.m_text[k].Format(L"c%d.%d", i, k);
        rows.Add(row);
    }
    return rows;
}

// The road's start, one long chain, the road's end.
BCStakeArray OneBreak() {
    BCStakeArray rows;
    BCSTAKE_STRUCT start, chain, end;
    start.m_text[0] = L"K0+000";
    start.m_text[7] = L"K0+000";
    start.m_text[8] = L"起点";
    chain.m_text[1] = L"K1+250";
    chain.m_text[2] = L"K1+200";
    chain.m_text[3] = L"50";
    chain.m_text[5] = L"50";
    chain.m_text[7] = L"K1+250";
    end.m_text[0] = L"K2+000";
    end.m_text[7] = L"K2+050";
    end.m_text[8] = L"终点";
    rows.Add(start);
    rows.Add(chain);
    rows.Add(end);
    return rows;
}

class PointTablesTest : public schedulestest::KindTest {};

TEST_F(PointTablesTest, TheBoundaryControlPointHeadsTheNextTableWithItsOwnNumber) {
    CRDCtrlPntTblEnt page;
    auto* style = new CCtrlPntTableStyle;
    style->SetNumRows(10);
    style->GetData()->AddChild(new CCtrlPntItem(1), 0);
    page.SetDefStyle(style, false);
    page.SetDrawBorder(false);
    page.SetData(ControlPoints(19));
    int tables = 0;
    ASSERT_TRUE(page.CalcTblCount(tables));
    ASSERT_EQ(tables, 2);
    const int header = style->GetHeaderRows();
    ASSERT_EQ(header, 2);
    std::vector<std::unique_ptr<CTableEntity>> drawn;
    for (int t = 0; t < 2; ++t) {
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, t, 10, AcGePoint3d(kX, kY, 0)));
        EXPECT_TRUE(stream.keptOwn);
        drawn.push_back(std::move(stream.tables[0]));
    }
    // Point 9 (K10): tenth of the first table, first of the second.
    EXPECT_EQ(drawn[0]->textString(header + 18, 1), CString(L"K10"));
    EXPECT_EQ(drawn[0]->textString(header + 18, 0), CString(L"10"));
    EXPECT_EQ(drawn[1]->textString(header, 1), CString(L"K10"));
    EXPECT_EQ(drawn[1]->textString(header, 0), CString(L"1"));
    EXPECT_EQ(drawn[1]->textString(header + 18, 1), CString(L"K19"));
    int firstRow = -1, lastRow = -1;
    ASSERT_TRUE(drawn[1]->isMergedCell(header + 1, 3, &firstRow, &lastRow));
    EXPECT_EQ(firstRow, header);
    EXPECT_EQ(lastRow, header + 1);
    EXPECT_EQ(page.GetStkRange(0, 1), CString());

    CRDCtrlPntTblEnt single;
    single.SetDefStyle(new CCtrlPntTableStyle(*style), false);
    single.SetDrawBorder(false);
    single.SetData(ControlPoints(10));
    ASSERT_TRUE(single.CalcTblCount(tables));
    EXPECT_EQ(tables, 1);
}

TEST_F(PointTablesTest, ControlPointsReadBackFromThePageWithoutADictionaryRecord) {
    CRDCtrlPntTblEnt page;
    page.SetDefStyle(new CCtrlPntTableStyle, false);
    page.SetData(ControlPoints(3));
    AcGeDoubleArray stakes;
    stakes.append(7.0);
    page.SetStakeArr(stakes);
    page.SetStartStake(1.5);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CRDCtrlPntTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    CtrlPntArray rows = ControlPoints(1);
    read.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 4);
    EXPECT_EQ(rows[3].GetColumnText(5), CString(L"c2.5"));
    EXPECT_EQ(rows[3].GetColumnText(6), CString());
    EXPECT_EQ(read.GetStartStake(), 1.5);
    AcGeDoubleArray readStakes;
    read.GetStakeArr(readStakes);
    ASSERT_EQ(readStakes.length(), 1);
    AcDbDictionary* named = nullptr;
    ASSERT_EQ(Db()->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(named->has(L"VORL_TBL"));
    named->close();
}

TEST_F(PointTablesTest, OneBreakGivesStartBreakAndEndRows) {
    CBCStakeTblEnt page;
    auto* style = new CBCStkTableStyle;
    page.SetDefStyle(style, false);
    page.SetDrawBorder(false);
    page.SetData(OneBreak());
    EXPECT_EQ(style->Title(), CString(L"总里程及断链桩号表"));
    ASSERT_EQ(style->GetColumns(), 9);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 20, AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(stream.keptOwn);
    const CTableEntity& table = *stream.tables[0];
    const int header = style->GetHeaderRows();
    ASSERT_EQ(table.numRows(), header + 3);
    const CString mileage[] = {L"K0+000", L"", L"K2+000"};
    const CString remarks[] = {L"起点", L"", L"终点"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(table.textString(header + k, 0), mileage[k]) << k;
        EXPECT_EQ(table.textString(header + k, 8), remarks[k]) << k;
    }
    EXPECT_EQ(table.textString(header + 1, 1), CString(L"K1+250"));
    EXPECT_FALSE(page.DrawTableEnt(&stream, 1, 20, AcGePoint3d(kX, kY, 0)));
    CBCStakeTblEnt empty;
    empty.SetDefStyle(new CBCStkTableStyle, false);
    EXPECT_FALSE(empty.DrawTableEnt(&stream, 0, 20, AcGePoint3d(kX, kY, 0)));
}

TEST_F(PointTablesTest, APageEndingOnABreakShowsTheBreaksStake) {
    CBCStakeTblEnt page;
    page.SetDefStyle(new CBCStkTableStyle, false);
    page.SetData(OneBreak());
    EXPECT_EQ(page.GetStkRange(0, 1), CString(L"(K0+000 ~ K1+250)"));
    EXPECT_EQ(page.GetStkRange(1, 2), CString(L"(K1+250 ~ K2+000)"));
    EXPECT_EQ(page.GetStkRange(0, 3), CString());
}

TEST_F(PointTablesTest, BrokenChainRowsLiveInTheScheduleRecord) {
    CBCStakeTblEnt page;
    page.SetDefStyle(new CBCStkTableStyle, false);
    page.SetData(OneBreak());
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetStakeCode(L"R4");
    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    Tarvel::CCivilEntityPointerBase<CBCStakeTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_TRUE(opened->GetId() == id);
    EXPECT_EQ(opened->StakeCode(), CString(L"R4"));
    BCStakeArray rows = OneBreak();
    opened->GetData(rows);
    ASSERT_EQ(rows.GetSize(), 6);
    EXPECT_EQ(rows[5].GetColumnText(8), CString(L"终点"));
    CBCStakeTblData record;
    BCStakeArray stored;
    ASSERT_EQ(CBaseTableEntity::GetFormRcd(TablePub::GUIDToStr(id), &record), Acad::eOk);
    record.GetData(stored);
    EXPECT_EQ(stored.GetSize(), 3);
}

} // namespace
