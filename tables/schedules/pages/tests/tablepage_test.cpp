// Schedule pages: paging of records into tables and frames, the layout of a
// page's tables, angle texts, filing of the page record and the schedule's
// rows in "VORL_TBL".
#include "pagetest.h"
#include "schedulestest.h"

#include "schedules/pages/tablepage.h"
#include "schedules/pages/testentity.h"
#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/explodestream.h"

#include "roadstore/projmanager.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using schedulestest::kX;
using schedulestest::kY;
using schedulestest::ScheduleEntries;

// A kind of page for the tests: its record count is set, its tables are
// only noted, and its rows are a list of texts kept in "VORL_TBL".
class PagingTestPage : public CBaseTableEntity {
    // The page under test and its rows object work as a pair: the page files its own record
    // through the base and hands its texts to a PagingTestRows, which travels through the
    // dictionary. The record count is set apart from the texts, so paging can be tested with no
    // rows at all.
    DECLARE_DYNCREATE(PagingTestPage)

public:
    CString AppName() const override { return L"classPagingTestPage"; }
    CString SubEntityAppName() const override { return L"classPagingTestPageSubEntity"; }
    int GetDataCount() override { return m_count; }
    bool DrawTableEnt(Tarvel::CStreamAcad*, int table, int, const AcGePoint3d& at) override {
        // Noting the slot and insertion point instead of drawing lets a test check the layout
        // alone. The list grows with each Draw, so a test that counts tables uses a fresh page.
        m_drawn.push_back({table, at});
        return true;
    }
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;

    struct Drawn {
        int table;
        AcGePoint3d at;
    };
    int m_count = 0;
    std::vector<Drawn> m_drawn;
    CStringArray m_rows;
};
IMPLEMENT_DYNCREATE(PagingTestPage, CBaseTableEntity)

// The rows of a PagingTestPage schedule.
class PagingTestRows : public CTblDataObject {
public:
    ACRX_DECLARE_MEMBERS(PagingTestRows);
    // The cast fails for a source of another class, and the rows then stay as they were. The false
    // answer is what UpdateRcd and GetFormRcd turn into eWrongObjectType.
    bool CopyData(const CTblDataObject* source) override {
        const PagingTestRows* rows = PagingTestRows::cast(source);
        if (rows == nullptr) return false;
        m_rows.Copy(rows->m_rows);
        return true;
    }
    // Gives a filled copy that belongs to the caller. UpdateRcd either hands it to the dictionary
    // or deletes it when setAt fails.
    CTblDataObject* CreateNew() const override {
        auto* made = new PagingTestRows;
        made->m_rows.Copy(m_rows);
        return made;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
        if (Acad::ErrorStatus es = CTblDataObject::dwgOutFields(filer); es != Acad::eOk) return es;
        return CBaseTableEntity::WriteStringArray(filer, m_rows);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
        if (Acad::ErrorStatus es = CTblDataObject::dwgInFields(filer); es != Acad::eOk) return es;
        // ReadStringArray empties the list first, so reading into a used object replaces its
        // texts.
        return CBaseTableEntity::ReadStringArray(filer, m_rows);
    }
    CStringArray m_rows;
};
ACRX_DXF_DEFINE_MEMBERS(PagingTestRows, CTblDataObject, 23, 3, 0, PAGINGTESTROWS, "\"schedules tests\"")

Acad::ErrorStatus PagingTestPage::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    PagingTestRows rows;
    rows.m_rows.Copy(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus PagingTestPage::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    PagingTestRows rows;
    // When no rows can be loaded the page keeps the texts it had. That alone is no error, and the
    // result is the filer's status.
    if (LoadRows(rows, filer)) m_rows.Copy(rows.m_rows);
    return filer->filerStatus();
}

namespace {

// Each test registers the rows class after the base's SetUp and removes it after the base's
// TearDown. The two calls must stay paired, since the next test registers the class again.
class TablePageTest : public schedulestest::SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
    void SetUp() override {
        SchedulesTest::SetUp();
        PagingTestRows::rxInit();
        // A class added by rxInit takes its place in the run-time class tree only after this call,
        // and casts to and from its base depend on that.
        acrxBuildClassHierarchy();
    }
    void TearDown() override {
        SchedulesTest::TearDown();
        deleteAcRxClass(PagingTestRows::desc());
    }

    static CTableStyle* ColumnStyle(double width, int rows) { return schedulestest::ColumnStyle(width, rows); }
    // A frame whose drawing area is `width` × `height` from the survey point.
    static CBorderData Frame(double width, double height) {
        // The block id is left at its default, so frames made here have an area and a centre but
        // no block to insert.
        CBorderData frame;
        frame.drawArea = AcDbExtents(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + width, kY + height, 0));
        frame.centerPt = AcGePoint3d(kX + width / 2, kY + height / 2, 0);
        return frame;
    }
    static void Fill(PagingTestPage& page, TableType type, int count, CTableStyle* style) {
        page.SetTableType(type);
        page.m_count = count;
        // The page takes ownership of the style. A style meant for several pages has to be copied
        // for each, as the centring test does.
        page.SetDefStyle(style, false);
    }
    // The page filed into a memory filer of the drawing.
    static void File(const CBaseTableEntity& page, AcDbMemoryDwgFiler& filer) {
        // The virtual call reaches the kind's own writer, so rows are stored too. A failed ASSERT
        // here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(page.DwgOutFields(&filer), Acad::eOk);
    }
};

// With n records a table, a two-row kind starts table t at record t × (n − 1), the others at t ×
// n. For 25 records and n = 10 that gives starts 0, 9, 18 against 0, 10, 20, with the last table
// cut at record 24. Ten records of a two-row kind fill exactly one table, and no second one
// appears just to repeat record 9.
TEST_F(TablePageTest, RecordsSplitIntoTablesTwoRowKindsRepeatingTheLastRecord) {
    struct Case {
        TableType type;
        int records, perTable;
        std::vector<std::pair<int, int>> tables;
    };
    const Case cases[] = {
        {kEwkTable, 25, 10, {{0, 9}, {9, 18}, {18, 24}}},
        {kHCurveTable, 25, 10, {{0, 9}, {10, 19}, {20, 24}}},
        {kVCurveTable, 10, 10, {{0, 9}}},
        {kStkCoordTable, 45, 20, {{0, 19}, {20, 39}, {40, 44}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PagingTestPage page;
        Fill(page, c.type, c.records, ColumnStyle(120, c.perTable));
        // Without a frame the records per table are the style's row count, so each case sets n
        // directly.
        page.SetDrawBorder(false);
        int tables = 0;
        ASSERT_TRUE(page.CalcTblCount(tables));
        ASSERT_EQ(tables, static_cast<int>(c.tables.size()));
        for (int t = 0; t < tables; ++t) {
            int first = -1, last = -1;
            ASSERT_TRUE(page.GetTableItemRange(t, first, last));
            EXPECT_EQ(first, c.tables[t].first);
            EXPECT_EQ(last, c.tables[t].second);
        }
        int first = -1, last = -1;
        // The index just past the last table must be refused, not answered with an empty range.
        EXPECT_FALSE(page.GetTableItemRange(tables, first, last));
    }
}

TEST_F(TablePageTest, RecordsPerTableComeFromTheDrawingAreaOrTheStyleWhenNoRowFits) {
    CTableStyle* style = ColumnStyle(120, 12);
    const double header = style->GetHeaderRowHeight(), row = style->RowHeight();
    const double margins = style->BorderSet(3).UpDist + style->BorderSet(3).DownDist;
    struct Case {
        const char* what;
        double height;
        int styleRows;
        bool ok;
        int perTable;
        bool fellBack;
    };
    const Case cases[] = {
        {"room for seven rows", header + margins + 7.5 * row, 12, true, 7, false},
        {"too low for the header", header / 2, 12, true, 12, true},
        {"room for half a row", header + margins + row / 2, 12, true, 12, true},
        {"room for one row only", header + margins + row, 12, false, 1, false},
        {"no room and a style of one row", header / 2, 1, false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same style serves all the cases, so its row count is set anew each time.
        style->SetNumRows(c.styleRows);
        const CBorderData frame = Frame(400, c.height);
        int perTable = -1;
        bool fellBack = false;
        EXPECT_EQ(CBaseTableEntity::UnitDataCount(*style, &frame, 1.0, perTable, &fellBack), c.ok);
        EXPECT_EQ(perTable, c.perTable);
        EXPECT_EQ(fellBack, c.fellBack);
    }
    // From here the style belongs to the page. One row a table makes both the table count and the
    // record range fail, while GetTableRows still answers from the count it is given: one header
    // row plus one data row.
    style->SetNumRows(1);
    PagingTestPage page;
    Fill(page, kHCurveTable, 25, style);
    page.SetDrawBorder(false);
    int tables = -1, first = -1, last = -1;
    EXPECT_FALSE(page.CalcTblCount(tables));
    EXPECT_FALSE(page.GetTableItemRange(0, first, last));
    EXPECT_EQ(page.GetTableRows(0, 1), 1 + 1);
}

// The widths include a gap of 20 between tables at scale 1. Three tables of 120 need 3 × 120 + 2 ×
// 20 = 400 and just fit, and two need 260, again an exact fit. At scale 2 a width of 60 becomes
// 120 and the gap 40, so three would need 440 and only two go in. An area narrower than one table
// still counts one.
TEST_F(TablePageTest, AFrameHoldsTheTablesThatFitSideBySide) {
    struct Case {
        double areaWidth, tableWidth, scale;
        int perFrame;
    };
    const Case cases[] = {{400, 120, 1, 3}, {100, 120, 1, 1}, {400, 60, 2, 2}, {260, 120, 1, 2}};
    for (const Case& c : cases) {
        PagingTestPage page;
        Fill(page, kHCurveTable, 5, ColumnStyle(c.tableWidth, 10));
        page.SetDrawScale(c.scale);
        page.SetBorderData(Frame(c.areaWidth, 250));
        EXPECT_EQ(page.GetTblCountInBorder(), c.perFrame) << c.areaWidth << " " << c.tableWidth;
    }
    PagingTestPage page;
    Fill(page, kHCurveTable, 5, ColumnStyle(120, 10));
    // The frame record is set but switched off, so its width must not matter.
    page.SetDrawBorder(false);
    page.SetBorderData(Frame(400, 250));
    EXPECT_EQ(page.GetTblCountInBorder(), 1);
}

// The row of tables is centred on the area's middle, kX + 200. Three tables span 400 and start at
// kX, while the single table of the last page spans 120 and starts at kX + 140. Centring by the
// full frame's count would put that last one at kX.
TEST_F(TablePageTest, ThePartlyFilledLastPageCentresItsOwnTables) {
    // 7 tables of 10 records, three a frame: pages of 3, 3 and 1 tables.
    CTableStyle* style = ColumnStyle(120, 10);
    // The 40 covers the upper and lower margins of 20 each. The extra half row keeps the count at
    // 10 without resting on an exact fit in floating point.
    const double height = style->GetHeaderRowHeight() + 40 + 10.5 * style->RowHeight();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        PagingTestPage sheet;
        // Each page deletes the style it was given, so it gets a copy and the original is freed at
        // the end.
        Fill(sheet, kHCurveTable, 70, new CTableStyle(*style));
        sheet.SetBorderData(Frame(400, height));
        sheet.SetCurPage(page);
        AcDbVoidPtrArray entities;
        AcDbIntArray markers;
        Tarvel::CStreamExplode stream(Db(), entities, markers);
        ASSERT_EQ(sheet.Draw(&stream), Acad::eOk);
        // The stream leaves its entities to the test as untyped pointers. They are freed before
        // the next assertion, which could leave the test early.
        for (int i = 0; i < entities.length(); ++i) delete static_cast<AcRxObject*>(entities[i]);
        const int expected = page < 2 ? 3 : 1;
        ASSERT_EQ(static_cast<int>(sheet.m_drawn.size()), expected);
        const double span = expected * 120 + (expected - 1) * 20;
        for (int i = 0; i < expected; ++i) {
            // Pages count from 0 and tables run on through the schedule, so page 2 begins with
            // table 6.
            EXPECT_EQ(sheet.m_drawn[i].table, 3 * page + i);
            EXPECT_NEAR(sheet.m_drawn[i].at.x, kX + 200 - span / 2 + i * 140, 1e-9);
            EXPECT_NEAR(sheet.m_drawn[i].at.y, kY + height - 20, 1e-9);
        }
    }
    delete style;
}

// Table 2 is the short last one. A one-row kind has records 20 to 24 left, five rows, and the
// two-row kind has 18 to 24, seven records on fourteen rows. When rows do not follow the data, the
// table is filled up to the style's ten records, which makes twenty rows for the two-row kind.
TEST_F(TablePageTest, TableRowsFollowTheDataOrTheStyle) {
    struct Case {
        TableType type;
        int rowsByData;
        bool frame;
        int table, expected;
    };
    // 25 records, 10 a table; the style's count is 10, one header row.
    const Case cases[] = {
        {kHCurveTable, 1, false, 2, 1 + 5},
        {kHCurveTable, 0, false, 2, 1 + 10},
        {kEwkTable, 1, false, 2, 1 + 2 * 7},
        {kEwkTable, 0, false, 2, 1 + 2 * 10},
    };
    for (const Case& c : cases) {
        PagingTestPage page;
        CTableStyle* style = ColumnStyle(120, 10);
        style->SetRowsByData(c.rowsByData);
        Fill(page, c.type, 25, style);
        page.SetDrawBorder(c.frame);
        EXPECT_EQ(page.GetTableRows(c.table, 10), c.expected) << c.type << " " << c.rowsByData;
    }
}

// A merged column joins its data cells from the first data row to the last. The row with the
// column numbers lies directly above them, so the merge must start below it or the number would be
// swallowed.
TEST_F(TablePageTest, AMergedDataColumnLeavesTheColumnNumberRowItsOwn) {
    for (int numbers : {0, 1}) {
        SCOPED_TRACE(numbers);
        PagingTestPage page;
        CTableStyle* style = ColumnStyle(30, 4);
        style->SetShowColumIndex(numbers);
        style->GetColumnData(0)->m_mergeCol = 1;
        Fill(page, kHCurveTable, 4, style);
        // Asked only after the number row is switched on or off, because all the row indices below
        // build on it.
        const int header = style->GetHeaderRows();
        CTableEntity table(header + 4, 1);
        page.ModifyTblEntByStyle(&table, header + 4, 1);
        int first = -1, last = -1;
        // The cell asked about lies inside the merged block, so the answer has to give the whole
        // block's bounds and not just this row.
        ASSERT_TRUE(table.isMergedCell(header + 2, 0, &first, &last));
        EXPECT_EQ(first, header);
        EXPECT_EQ(last, header + 3);
        // Without a number row, row header − 1 is an ordinary header row and the last two checks
        // have no meaning.
        if (numbers == 0) continue;
        EXPECT_FALSE(table.isMergedCell(header - 1, 0));
        EXPECT_EQ(table.textString(header - 1, 0), CString(L"1"));
    }
}

// Both signs in the first text must change, not just the first one. A text that already has the
// drawing code passes through unaltered, so converting twice does no harm.
TEST_F(TablePageTest, AngleTextsTakeTheDrawingDegreeCodeForEveryDegreeSign) {
    CBaseTableEntity page;
    EXPECT_EQ(page.CADAngleStr(L"12°30'15\" / 3°"), CString(L"12%%d30'15\" / 3%%d"));
    EXPECT_EQ(page.CADAngleStr(L"45%%d 右"), CString(L"45%%d 右"));
    EXPECT_EQ(page.CADAngleStr(L""), CString());
}

// The grip move reaches both the position and the frame record. The centre starts at (200, 125)
// from the survey point and ends at (210, 130), and the area's lower corner moves by the same (10,
// 5).
TEST_F(TablePageTest, APageOffersNoTransformedCopyAndMovesItsFrameWithIt) {
    PagingTestPage page;
    page.SetPosPt(AcGePoint3d(kX, kY, 0));
    page.SetBorderData(Frame(400, 250));
    AcDbEntity* copy = nullptr;
    EXPECT_EQ(page.GetTransformedCopy(AcGeMatrix3d::kIdentity, copy), Acad::eNotApplicable);
    EXPECT_EQ(copy, nullptr);
    AcDbIntArray indices;
    indices.append(0);
    ASSERT_EQ(page.MoveGripPointsAt(indices, AcGeVector3d(10, 5, 0)), Acad::eOk);
    EXPECT_EQ(page.GetPosPt(), AcGePoint3d(kX + 10, kY + 5, 0));
    EXPECT_EQ(page.GetBorderData().centerPt, AcGePoint3d(kX + 210, kY + 130, 0));
    EXPECT_EQ(page.GetBorderData().drawArea.minPoint(), AcGePoint3d(kX + 10, kY + 5, 0));
}

TEST_F(TablePageTest, APageRecordReadsBackWithItsSettingsAndStyle) {
    PagingTestPage page;
    Fill(page, kHCurveTable, 3, ColumnStyle(120, 10));
    page.GetStyle()->SetTitle(L"平 曲 线 表");
    page.SetPosPt(AcGePoint3d(kX, kY, 0));
    page.SetBorderData(Frame(400, 250));
    page.SetCurPage(1);
    page.SetTotalPage(4);
    page.SetDrawScale(2.0);
    page.SetInOneSpace(false);
    GUID id{};
    // A fresh id gives the page its own key in the dictionary, so filing it cannot touch another
    // schedule's rows.
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetStakeCode(L"R1");
    page.SetPrjName(L"工程");
    page.SetOwnerName(L"布局1");
    page.SetFilePath(L".\\R1.jd");
    page.SetStartStake(100);
    page.SetEndStake(900.5);
    AcGeDoubleArray stakes;
    stakes.append(100);
    stakes.append(500);
    page.SetStakeArr(stakes);
    AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
    File(page, filer);
    PagingTestPage read;
    // Reading uses a second filer over the written bytes, because the first one stands at their
    // end.
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(filer.buffer(), filer.size());
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.GetTableType(), kHCurveTable);
    EXPECT_EQ(read.GetCurPage(), 1);
    EXPECT_EQ(read.GetTotalPage(), 4);
    EXPECT_EQ(read.GetDrawScale(), 2.0);
    EXPECT_FALSE(read.GetInOneSpace());
    EXPECT_TRUE(read.GetId() == id);
    EXPECT_EQ(read.StakeCode(), CString(L"R1"));
    EXPECT_EQ(read.PrjName(), CString(L"工程"));
    EXPECT_EQ(read.GetOwnerName(), CString(L"布局1"));
    EXPECT_EQ(read.GetFilePath(), CString(L".\\R1.jd"));
    EXPECT_EQ(read.GetEndStake(), 900.5);
    AcGeDoubleArray readStakes;
    read.GetStakeArr(readStakes);
    ASSERT_EQ(readStakes.length(), 2);
    EXPECT_EQ(readStakes[1], 500);
    ASSERT_NE(read.GetStyle(), nullptr);
    EXPECT_EQ(read.GetStyle()->Title(), CString(L"平 曲 线 表"));
    EXPECT_EQ(read.GetBorderData().centerPt, page.GetBorderData().centerPt);
}

// A page record of a given version written field by field (the owner name
// from version 2 on).
void WritePageRecordOfVersion(AcDbMemoryDwgFiler& filer, Adesk::UInt32 version) {
    Tarvel::CCivilEntity wrapper;
    wrapper.DwgOutFields(&filer);
    filer.writeUInt32(version);
    filer.writeInt32(kHCurveTable);
    filer.writeBool(false);
    filer.writePoint3d(AcGePoint3d(kX, kY, 0));
    filer.writeInt32(1);
    filer.writeInt32(0);
    CBorderData().DwgOutFields(&filer);
    filer.writeBool(true);
    filer.writeDouble(1.0);
    filer.writeString(static_cast<const wchar_t*>(TablePub::GUIDToStr(GUID{})));
    filer.writeString(static_cast<const wchar_t*>(TablePub::GUIDToStr(GUID{})));
    filer.writeHardPointerId(AcDbHardPointerId());
    filer.writeString(L"");
    filer.writeString(L"R1");
    filer.writeString(L"");
    if (version >= 2) filer.writeString(L"布局1");
    filer.writeDouble(0);
    filer.writeDouble(0);
    // The stake count. Zero means that no stakes follow and the style comes next.
    filer.writeInt32(0);
    CTableStyle().DwgOutFields(&filer);
}

// Version 1 has no owner name, so the member's default must survive the read. Version 4 is above
// the current 3 and is turned down before the owner is reached, which leaves the same default. The
// stake code is checked only for accepted versions, since a rejected record never gets that far.
TEST_F(TablePageTest, AVersionOnePageKeepsTheModelOwnerAndANewerVersionIsAProxy) {
    struct Case {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        const wchar_t* owner;
    };
    const Case cases[] = {{1, Acad::eOk, L"MODEL"}, {2, Acad::eOk, L"布局1"}, {4, Acad::eMakeMeProxy, L"MODEL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        AcDbMemoryDwgFiler filer(Db(), AcDb::kFileFiler);
        WritePageRecordOfVersion(filer, c.version);
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(filer.buffer(), filer.size());
        // The plain base page is read here, as the record ends with the style and no kind's rows
        // belong to it.
        CBaseTableEntity page;
        EXPECT_EQ(page.DwgInFields(&in), c.status);
        EXPECT_EQ(page.GetOwnerName(), CString(c.owner));
        if (c.status == Acad::eOk) {
            EXPECT_EQ(page.StakeCode(), CString(L"R1"));
        }
    }
}

// --- the schedule's rows in "VORL_TBL" --------------------------------------

TEST_F(TablePageTest, TwoPagesOfOneScheduleFileOneEntryAndReadTheSameRows) {
    GUID id{};
    CoCreateGuid(&id);
    PagingTestPage first, second;
    for (PagingTestPage* page : {&first, &second}) {
        Fill(*page, kHCurveTable, 2, ColumnStyle(120, 10));
        page->SetId(id);
    }
    first.m_rows.Add(L"JD1");
    second.m_rows.Add(L"JD1");
    second.m_rows.Add(L"JD2");
    AcDbMemoryDwgFiler out1(Db(), AcDb::kFileFiler), out2(Db(), AcDb::kFileFiler);
    File(first, out1);
    File(second, out2);
    EXPECT_EQ(ScheduleEntries(Db()), 1);
    for (AcDbMemoryDwgFiler* out : {&out1, &out2}) {
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(out->buffer(), out->size());
        PagingTestPage read;
        ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
        ASSERT_EQ(read.m_rows.GetSize(), 2);
        EXPECT_EQ(read.m_rows[1], CString(L"JD2"));
    }
}

TEST_F(TablePageTest, AMissingEntryReadsNoRowsAndErasingItIsNoFault) {
    PagingTestRows rows;
    // No schedule has been filed yet, so it is the dictionary that is not found. The same kind of
    // call near the end of this test answers eOk, because by then the dictionary exists and only
    // the key is absent.
    EXPECT_EQ(CBaseTableEntity::EraseRcd(L"{00000000-0000-0000-0000-000000000001}"), Acad::eKeyNotFound);
    EXPECT_EQ(CBaseTableEntity::GetFormRcd(L"{00000000-0000-0000-0000-000000000001}", &rows), Acad::eKeyNotFound);
    PagingTestPage page;
    Fill(page, kHCurveTable, 0, ColumnStyle(120, 10));
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    File(page, out);
    EXPECT_EQ(CBaseTableEntity::EraseRcd(TablePub::GUIDToStr(id)), Acad::eOk);
    // The dictionary outlives its last entry and counts 0, while a drawing without one counts −1,
    // as the test with two drawings expects.
    EXPECT_EQ(ScheduleEntries(Db()), 0);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    PagingTestPage read;
    // A text put in beforehand tells "nothing loaded" apart from "an empty list loaded".
    read.m_rows.Add(L"kept");
    EXPECT_EQ(read.DwgInFields(&in), Acad::eOk);
    ASSERT_EQ(read.m_rows.GetSize(), 1);
    EXPECT_EQ(read.m_rows[0], CString(L"kept"));
    EXPECT_EQ(CBaseTableEntity::EraseRcd(L"{00000000-0000-0000-0000-000000000002}"), Acad::eOk);
    EXPECT_EQ(CBaseTableEntity::UpdateRcd(L"key", nullptr), Acad::eNullObjectPointer);
}

// The first store makes the entry a PagingTestRows. A later store of the plain base object meets
// that entry, whose CopyData refuses it, and the old text must still be there afterwards.
TEST_F(TablePageTest, RowsOfAnotherClassAreRefusedNotReportedAsCopied) {
    PagingTestRows rows;
    rows.m_rows.Add(L"JD1");
    ASSERT_EQ(CBaseTableEntity::UpdateRcd(L"k", &rows), Acad::eOk);
    CTblDataObject plain;
    EXPECT_EQ(CBaseTableEntity::UpdateRcd(L"k", &plain), Acad::eWrongObjectType);
    PagingTestRows read;
    ASSERT_EQ(CBaseTableEntity::GetFormRcd(L"k", &read), Acad::eOk);
    ASSERT_EQ(read.m_rows.GetSize(), 1);
    EXPECT_EQ(read.m_rows[0], CString(L"JD1"));
    // On reading it is the receiver's CopyData that decides, so a receiver that always refuses
    // shows that its answer reaches the caller.
    class Refusing : public PagingTestRows {
    public:
        bool CopyData(const CTblDataObject*) override { return false; }
    } refusing;
    EXPECT_EQ(CBaseTableEntity::GetFormRcd(L"k", &refusing), Acad::eWrongObjectType);
}

// The page belongs to no drawing, so the filer's database decides where the rows go and where they
// are looked up. The drawing of the fixture must stay without a schedule dictionary.
TEST_F(TablePageTest, APageFiledIntoASecondDrawingKeepsItsRowsThere) {
    AcDbDatabase other(true, false);
    PagingTestPage page;
    Fill(page, kHCurveTable, 1, ColumnStyle(120, 10));
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.m_rows.Add(L"JD9");
    AcDbMemoryDwgFiler out(&other, AcDb::kFileFiler);
    File(page, out);
    EXPECT_EQ(ScheduleEntries(&other), 1);
    EXPECT_EQ(ScheduleEntries(Db()), -1);
    AcDbMemoryDwgFiler in(&other, AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    PagingTestPage read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    ASSERT_EQ(read.m_rows.GetSize(), 1);
    EXPECT_EQ(read.m_rows[0], CString(L"JD9"));
}

TEST_F(TablePageTest, ADataObjectOfANewerVersionIsAProxy) {
    // The host object's fields of a fresh object, then the version.
    CTblDataObject written;
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    // The qualified call skips the overrides and writes only the host object's fields, so the
    // version written next stands exactly where the data object's reader expects its own.
    written.AcDbObject::dwgOutFields(&out);
    out.writeUInt32(CTblDataObject::kCurrentVersion + 1);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CTblDataObject object;
    EXPECT_EQ(object.dwgInFields(&in), Acad::eMakeMeProxy);
}

// --- changed records of a dynamic update -----------------------------------

TEST_F(TablePageTest, ChangedRecordsAreRunsOfStakesInTheRangeClippedToEachTable) {
    PagingTestPage page;
    Fill(page, kHCurveTable, 12, ColumnStyle(120, 5));
    page.SetDrawBorder(false);
    page.SetPosPt(AcGePoint3d(kX, kY, 0));
    AcGeDoubleArray stakes;
    for (int i = 0; i < 12; ++i) stakes.append(100.0 * i);
    page.SetStakeArr(stakes);
    CDynUpdateStakeRange range;
    range.m_restricted = TRUE;
    CStakeRange changed;
    changed.m_start = 300;
    changed.m_end = 700;
    range.m_ranges.append(changed);
    CStakeRange lastOne;
    lastOne.m_start = 1050;
    lastOne.m_end = 1150;
    range.m_ranges.append(lastOne);
    CUIntArray pairs;
    ASSERT_TRUE(page.GetInternelArea(range, pairs));
    ASSERT_EQ(pairs.GetSize(), 4);
    EXPECT_EQ(pairs[0], 3u);
    EXPECT_EQ(pairs[1], 7u);
    EXPECT_EQ(pairs[2], 11u);
    EXPECT_EQ(pairs[3], 11u);
    // Tables of 5: records 0-4, 5-9, 10-11.
    struct Case {
        int table;
        std::vector<UINT> shown;
    };
    const Case cases[] = {{0, {3, 4}}, {1, {0, 2}}, {2, {1, 1}}};
    for (const Case& c : cases) {
        CUIntArray shown;
        ASSERT_TRUE(page.GetShowStake(pairs, c.table, 5, shown)) << c.table;
        ASSERT_EQ(shown.GetSize(), static_cast<INT_PTR>(c.shown.size()));
        for (size_t k = 0; k < c.shown.size(); ++k) EXPECT_EQ(shown[k], c.shown[k]);
    }
    CUIntArray none;
    EXPECT_FALSE(page.GetShowStake(pairs, 3, 5, none));
    // Without a frame a page shows one table, so page 1 is table 1. Its run of three records
    // starts right below the header and ends three rows further down, which gives the one pair of
    // corners.
    page.SetCurPage(1);
    AcGePoint3dArray corners;
    ASSERT_TRUE(page.GetHighLightArea(range, corners));
    ASSERT_EQ(corners.length(), 2);
    const double row = page.GetStyle()->RowHeight(), header = page.GetStyle()->GetHeaderRowHeight();
    EXPECT_NEAR(corners[0].y, kY - header, 1e-9);
    EXPECT_NEAR(corners[1].x, kX + 120, 1e-9);
    EXPECT_NEAR(corners[1].y, kY - header - 3 * row, 1e-9);
    CDynUpdateStakeRange whole;
    // An unrestricted range takes in every record, 0 to 11. The array still held the earlier
    // pairs, so finding 11 in second place also shows that it is refilled and not appended to.
    ASSERT_TRUE(page.GetInternelArea(whole, pairs));
    EXPECT_EQ(pairs[1], 11u);
    PagingTestPage empty;
    EXPECT_FALSE(empty.GetInternelArea(whole, pairs));
    EXPECT_FALSE(empty.GetHighLightArea(whole, corners));
}

// The two moves check a real translation and the zero offset that changes nothing. Unlike a
// schedule page, this wrapper leaves the frame record in place, so the centre is compared with
// that of an unmoved frame.
TEST_F(TablePageTest, TheFrameTestWrapperFilesAndMovesItsPosition) {
    CTestEntity frame;
    frame.SetPos(AcGePoint3d(kX, kY, 0));
    frame.SetBorderData(Frame(400, 250));
    AcDbIntArray indices;
    ASSERT_EQ(frame.MoveGripPointsAt(indices, AcGeVector3d(5, 0, 0)), Acad::eOk);
    ASSERT_EQ(frame.MoveGripPointsAt(indices, AcGeVector3d(0, 0, 0)), Acad::eOk);
    EXPECT_EQ(frame.GetPos(), AcGePoint3d(kX + 5, kY, 0));
    EXPECT_EQ(frame.GetBorderData().centerPt, Frame(400, 250).centerPt);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(frame.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CTestEntity read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.GetPos(), AcGePoint3d(kX + 5, kY, 0));
    AcDbVoidPtrArray entities;
    AcDbIntArray markers;
    {
        // The inner block ends the stream before its entities are counted and freed.
        Tarvel::CStreamExplode stream(Db(), entities, markers);
        ASSERT_EQ(read.Draw(&stream), Acad::eOk);
    }
    // The frame has no block, so the line across the drawing area is the only entity.
    ASSERT_EQ(entities.length(), 1);
    EXPECT_NE(AcDbLine::cast(static_cast<AcRxObject*>(entities[0])), nullptr);
    for (int i = 0; i < entities.length(); ++i) delete static_cast<AcRxObject*>(entities[i]);

    AcDbMemoryDwgFiler newer(Db(), AcDb::kFileFiler);
    Tarvel::CCivilEntity().DwgOutFields(&newer);
    // The record stops after the version, so the reader has to reject it on that number alone,
    // before it asks for a position.
    newer.writeUInt32(CTestEntity::kCurrentVersion + 1);
    AcDbMemoryDwgFiler newerIn(Db(), AcDb::kFileFiler);
    newerIn.setBuffer(newer.buffer(), newer.size());
    CTestEntity proxy;
    EXPECT_EQ(proxy.DwgInFields(&newerIn), Acad::eMakeMeProxy);
}

} // namespace
