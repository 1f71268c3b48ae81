// The subgrade design table: rows that must match the stake list, numbering
// per table, stake ranges, file paths, old page records, further pages, the
// data object with its strip data, and the three strips drawn at their
// stakes.
#include "kindtest.h"

#include "schedules/kinds/subgradetable.h"
#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "roadstore/projmanager.h"

#include "dbframe/wrapperstore.h"
#include "testkit/sandbox.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Each text names its row and its index, such as r24t6, so a failed comparison shows at once which
// cell was taken instead.
LJSJBArray DesignRows(int count) {
    LJSJBArray rows;
    for (int i = 0; i < count; ++i) {
        LJSJB_STRUCT row;
        for (int k = 0; k < LJSJB_STRUCT::kTexts; ++k) row.m_text[k].Format(L"r%dt%d", i, k);
        rows.Add(row);
    }
    return rows;
}

// Stakes start at 0; five of them at the default step run from 0 to 80.
AcGeDoubleArray DesignStakes(int count, double step = 20.0) {
    AcGeDoubleArray stakes;
    for (int i = 0; i < count; ++i) stakes.append(step * i);
    return stakes;
}

// Holds the set-up shared by the subgrade tests and two helpers that express expected strip
// geometry relative to the table's corner.
class SubgradeTableTest : public schedulestest::KindTest {
protected:
    // The strips' stake texts and decimals follow the product's settings.
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }

    // The numbers of rows and stakes are separate arguments so that a test can make them disagree.
    // The text height of 2.5 set here is the one the strip texts are checked against.
    static void Prepare(CSubgradeTblEnt& page, int perTable, int rows, int stakes) {
        auto* style = new CSubgradeTableStyle;
        style->SetNumRows(perTable);
        style->SetRowsByData(0);
        style->SetDataTextH(2.5);
        style->SetDataPrec(2);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(DesignRows(rows));
        page.SetStakeArr(DesignStakes(stakes));
    }
    // Returns the first column of the given item type, or -1. The result is valid only until the
    // style's columns change, as an inserted column moves the ones after it.
    static int ColumnOf(CSubgradeTblEnt& page, int type) {
        for (int c = 0; c < page.GetStyle()->GetColumns(); ++c)
            if (page.GetStyle()->GetColumnData(c)->m_type == type) return c;
        return -1;
    }
    // Offsets are from the table's base point. Rows run downwards, so expected y values are zero
    // or negative.
    static AcGePoint3d At(double x, double y) { return AcGePoint3d(kX + x, kY + y, 0); }
    // Start and end must match in that order; a line drawn the other way round does not count.
    // Points are compared with the library's tolerance and not bit by bit.
    static bool HasLine(const schedulestest::TableCatcher& stream, const AcGePoint3d& from, const AcGePoint3d& to) {
        for (const auto& [start, end] : stream.lines)
            if (start.isEqualTo(from) && end.isEqualTo(to)) return true;
        return false;
    }
};

// With 12 rows and 11 stakes the row for a stake is no longer certain, so the call returns false
// before any table reaches the stream.
TEST_F(SubgradeTableTest, RowsThatDoNotMatchTheStakeListDrawNoTable) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 12, 11);
    schedulestest::TableCatcher stream;
    EXPECT_FALSE(page.DrawTableEnt(&stream, 0, 10, AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(stream.tables.empty());
}

// The tables here share no record: 25 rows at 10 a table split into 10, 10 and 5, and index 2
// begins at row 20. The row mode from Prepare keeps all 10 rows, so the last five are blank.
TEST_F(SubgradeTableTest, TheThirdTableNumbersItsFiveRowsFromOneAndLeavesTheRestEmpty) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 25, 25);
    // The columns are changed on the style the page already holds, after SetDefStyle. The drawing
    // has to use these changes.
    CTableStyle* style = page.GetStyle();
    auto* number = new CSubgradeItem(CSubgradeItem::kNumber);
    auto* ground = new CSubgradeItem(6);
    number->m_dataAlign = CTableCell::kRight;
    style->GetData()->AddChild(number, 0);
    style->GetData()->AddChild(ground);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 2, 10, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = style->GetHeaderRows();
    ASSERT_EQ(table.numRows(), header + 10);
    // The columns are looked up after both insertions, since the number column at position 0 moves
    // the others one to the right.
    const int numbers = ColumnOf(page, 1), stake = ColumnOf(page, 2), groundColumn = ColumnOf(page, 6);
    const int fill = ColumnOf(page, 11), remarks = ColumnOf(page, 34);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(table.textString(header + k, numbers), TablePub::FormatString(k + 1.0, 0, false));
        // Table row k shows record 20 + k but is numbered k + 1, so the numbering starts anew in
        // each table.
        EXPECT_EQ(table.textString(header + k, stake), DesignRows(25)[20 + k].m_text[0]);
    }
    EXPECT_EQ(table.textString(header + 4, groundColumn), CString(L"r24t1")); // field 3
    EXPECT_EQ(table.textString(header + 4, fill), CString(L"r24t6"));         // field 8
    EXPECT_EQ(table.textString(header, remarks), CString(L"r20t29"));
    EXPECT_EQ(table.textString(header + 5, stake), CString());
    // Starts as centre, so the check cannot pass unless the call changes it to right.
    CTableCell::TextAlign align = CTableCell::kCenter;
    ASSERT_EQ(table.getTextAlign(header + 9, numbers, align), Acad::eOk); // aligned past the last record too
    EXPECT_EQ(align, CTableCell::kRight);
    // The plan curve's two sub-columns are one cell a row.
    const int curve = ColumnOf(page, 101);
    // Both bounds start at -1, which no merged cell can return, so the result must come from the
    // call.
    int firstColumn = -1, lastColumn = -1;
    ASSERT_TRUE(table.isMergedCell(header + 3, curve, nullptr, nullptr, &firstColumn, &lastColumn));
    EXPECT_EQ(lastColumn, curve + 1);
}

TEST_F(SubgradeTableTest, StakeRangesFilePathsAndColumnTexts) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 4, 4);
    // The page has rows 0 to 3. An index of 4 or -1 makes the whole range empty, whereas equal
    // ends are allowed and give the same stake twice.
    EXPECT_EQ(page.GetStkRange(0, 4), CString());
    EXPECT_EQ(page.GetStkRange(-1, 0), CString());
    EXPECT_EQ(page.GetStkRange(0, 0), CString(L"(r0t0 ~ r0t0)"));
    page.SetFile(CSubgradeTblEnt::kGroundFile, L".\\R1.bgz");
    // The value 3 names no file of the page. Setting it is ignored and asking for it gives an
    // empty path, just as a known file that was never set does.
    page.SetFile(static_cast<CSubgradeTblEnt::FileType>(3), L".\\other.txt");
    EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kGroundFile), CString(L".\\R1.bgz"));
    EXPECT_EQ(page.GetFile(static_cast<CSubgradeTblEnt::FileType>(3)), CString());
    EXPECT_EQ(page.GetFile(CSubgradeTblEnt::kDesignFile), CString());
    CStringArray paths;
    paths.Add(L"kept");
    page.GetAllFilePath(paths);
    EXPECT_EQ(paths.GetSize(), 1); // the ground line does not exist yet
    // The file has to exist in the project folder before the second call. The paths are appended,
    // so the caller's entry stays first and the ground line follows as an absolute path.
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\R1.bgz", L"0 1\r\n");
    page.GetAllFilePath(paths);
    ASSERT_EQ(paths.GetSize(), 2);
    EXPECT_EQ(paths[1], CProjManager::ConvertToAbsolutePath(L".\\R1.bgz", true));
    // Without this the comparison above would also pass if both conversions failed and gave empty
    // texts.
    EXPECT_FALSE(paths[1].IsEmpty());
    const LJSJB_STRUCT row = DesignRows(1)[0];
    EXPECT_EQ(row.GetColumnText(0), CString(L"r0t0"));
    EXPECT_EQ(row.GetColumnText(1), CString(L"r0t1")); // the ground elevation, not the number
    EXPECT_EQ(row.GetColumnText(29), CString(L"r0t29"));
    // The texts run from 0 to 29; index 30 is one past the last and gives an empty text.
    EXPECT_EQ(row.GetColumnText(30), CString());
    LJSJBArray more = DesignRows(3);
    page.GetData(more);
    // The caller's three rows are kept and the page's four are added behind them.
    EXPECT_EQ(more.GetSize(), 7);
}

// Writes the layouts of versions 1 and 2 by hand behind the base class part. Both end with two
// flags, the tick and seven paths; version 2 has one more flag in front of them.
TEST_F(SubgradeTableTest, OlderPagesReadWithoutTheirLaterSettings) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 2, 2);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    for (Adesk::UInt32 version : {1u, 2u}) {
        SCOPED_TRACE(version);
        AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
        ASSERT_EQ(page.CBaseTableEntity::DwgOutFields(&out), Acad::eOk);
        out.writeUInt32(version);
        // This flag is what sets the versions apart. Reading it in version 1 would take the next
        // flag for it and shift everything after it.
        if (version == 2) out.writeBool(true);
        out.writeBool(false); // IsByPqxFile
        out.writeBool(true);  // CheckFileGet
        out.writeDouble(0.7);
        // Only the fourth path is filled, so the section file below is right only if the seven are
        // read in their filed order.
        for (int k = 0; k < 7; ++k) out.writeString(k == 3 ? L".\\R1.hdm" : L"");
        AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
        in.setBuffer(out.buffer(), out.size());
        CSubgradeTblEnt read;
        ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
        EXPECT_EQ(read.IsTotalAxis(), version == 2);
        // Neither old layout holds the two skip settings, so both must come back as 0.
        EXPECT_EQ(read.SkipSupFile(), 0);
        EXPECT_EQ(read.SkipWidenFile(), 0);
        EXPECT_FALSE(read.IsByPqxFile());
        EXPECT_TRUE(read.CheckFileGet());
        EXPECT_DOUBLE_EQ(read.Tick(), 0.7);
        EXPECT_EQ(read.GetFile(CSubgradeTblEnt::kSectionFile), CString(L".\\R1.hdm"));
    }
    AcDbMemoryDwgFiler newer(Db(), AcDb::kFileFiler);
    page.CBaseTableEntity::DwgOutFields(&newer);
    // Nothing is written after the version number, so the reader must turn away on that number
    // alone. With eMakeMeProxy, ObjectARX keeps the unknown object as a proxy instead of losing
    // its data.
    newer.writeUInt32(CSubgradeTblEnt::kCurrentVersion + 1);
    AcDbMemoryDwgFiler newerIn(Db(), AcDb::kFileFiler);
    newerIn.setBuffer(newer.buffer(), newer.size());
    CSubgradeTblEnt proxy;
    EXPECT_EQ(proxy.DwgInFields(&newerIn), Acad::eMakeMeProxy);
}

// Covers the three kinds of strip data and the rows through a save and read, then the settings
// through a further page. The id is set before saving because the rows and strip data are kept by
// it.
TEST_F(SubgradeTableTest, RowsAndStripDataSurviveSavingAndAFurtherPageCarriesTheSettings) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 3, 3);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetTick(0.7);
    page.SetByPqxFile(false);
    page.SetSkipWidenFile(1);
    page.SetFile(CSubgradeTblEnt::kJdFile, L".\\R1.tjd");
    HhQx::CQxData curve;
    curve.nQxType = 3;
    curve.dStartStk = 1234.5;
    curve.m_traversePts.append(AcGePoint3d(kX, kY, 0));
    // The curve holds its own points and a list of elements, each with points of its own. Every
    // level has to be filed, so one entry is placed at each.
    HhQx::CQxdy element;
    element.nType = 1;
    element.R1 = 500;
    element.arrowPts.append(AcGePoint3d(kX + 1, kY, 0));
    curve.m_qxdyArr.Add(element);
    HhQx::QxDataArray curves;
    curves.Add(curve);
    page.SetQxData(curves);
    SqxDataArray vertical;
    // The values are start stake, its text, radius, E, T, a signed value whose sign picks the
    // strip's side, and end stake. Only the start has a text of its own.
    vertical.Add({100, L"K0+100", 3000, 0.5, 40, 3000, 180});
    page.SetSqxData(vertical);
    BpdDataArray grades;
    // The fourth value is the grade, checked as 2.1 after reading.
    grades.Add({140, L"K0+140", 12.5, 2.1, 140});
    page.SetBpdData(grades);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSubgradeTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_EQ(read.SkipWidenFile(), 1);
    EXPECT_EQ(read.GetFile(CSubgradeTblEnt::kJdFile), CString(L".\\R1.tjd"));
    LJSJBArray rows;
    read.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 3);
    // The last text of the last row is the one most easily lost if fewer texts are read than were
    // written.
    EXPECT_EQ(rows[2].m_text[29], CString(L"r2t29"));
    EXPECT_EQ(rows[2].m_number, 0.0);
    ASSERT_EQ(read.GetQxData().GetSize(), 1);
    EXPECT_EQ(read.GetQxData()[0].nQxType, 3);
    EXPECT_DOUBLE_EQ(read.GetQxData()[0].dStartStk, 1234.5);
    ASSERT_EQ(read.GetQxData()[0].m_qxdyArr.GetSize(), 1);
    EXPECT_DOUBLE_EQ(read.GetQxData()[0].m_qxdyArr[0].R1, 500);
    EXPECT_EQ(read.GetQxData()[0].m_qxdyArr[0].arrowPts.length(), 1);
    SqxDataArray readVertical;
    read.GetSqxData(readVertical);
    ASSERT_EQ(readVertical.GetSize(), 1);
    EXPECT_EQ(readVertical[0].m_startText, CString(L"K0+100"));
    EXPECT_DOUBLE_EQ(readVertical[0].m_endStake, 180);
    BpdDataArray readGrades;
    read.GetBpdData(readGrades);
    ASSERT_EQ(readGrades.GetSize(), 1);
    EXPECT_DOUBLE_EQ(readGrades[0].m_grade, 2.1);

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CSubgradeTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_DOUBLE_EQ(opened.object()->Tick(), 0.7);
    EXPECT_FALSE(opened.object()->IsByPqxFile());
    // The further page has the same id as the first, and the plan curve is available from it as
    // well.
    EXPECT_EQ(opened.object()->GetId(), id);
    EXPECT_EQ(opened.object()->GetFile(CSubgradeTblEnt::kJdFile), CString(L".\\R1.tjd"));
    EXPECT_EQ(opened.object()->GetQxData().GetSize(), 1);
}

// Draws the strip alone, 16 wide with rows of 8, so five stakes give a height of 40 and the middle
// line stands at x = 8.
TEST_F(SubgradeTableTest, TheGradeStripBreaksItsMiddleLineAroundEachGradePoint) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 5, 5);
    struct Case {
        const char* name;
        double stake; // of the one grade point; −1 for none
        bool drawn;
    };
    // The stakes are 0, 20, 40, 60 and 80. A point at 50 falls on none of them and must leave the
    // strip as if there were no grade point at all.
    const Case cases[] = {{"none", -1, false}, {"at 40", 40, true}, {"at 50", 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BpdDataArray grades;
        if (c.stake >= 0) grades.Add({c.stake, L"K0+040", 12.5, 2.1, 140});
        page.SetBpdData(grades);
        schedulestest::TableCatcher stream;
        page.DrawOneTablePdPc(&stream, DesignStakes(5), At(0, 0), 16, 8);
        if (!c.drawn) {
            // Without a usable point the middle line runs unbroken from top to bottom.
            ASSERT_EQ(stream.lines.size(), 1u);
            EXPECT_TRUE(HasLine(stream, At(8, 0), At(8, -40)));
            EXPECT_TRUE(stream.texts.empty());
            continue;
        }
        ASSERT_EQ(stream.lines.size(), 3u);
        // Stake 40 is the third row, whose centre is at -(2 * 8 + 4) = -20. The cross line goes
        // over the full width there.
        EXPECT_TRUE(HasLine(stream, At(0, -20), At(16, -20)));
        // The middle line stops 5 short of the cross line on either side, which is twice the text
        // height and leaves room for one text above and one below.
        EXPECT_TRUE(HasLine(stream, At(8, 0), At(8, -15)));
        EXPECT_TRUE(HasLine(stream, At(8, -25), At(8, -40)));
        ASSERT_EQ(stream.texts.size(), 4u);
        // The first two texts lie level in the gap, 2.5 above and below the cross line. The other
        // two are turned upright on both sides of the middle line, at x = 8 - 2.5 and 8 + 2.5,
        // halfway down its upper piece from 0 to -15.
        const std::pair<AcGePoint3d, double> texts[] = {
            {At(8, -17.5), 0.0}, {At(8, -22.5), 0.0}, {At(5.5, -7.5), std::numbers::pi / 2}, {At(10.5, -7.5), std::numbers::pi / 2}};
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_TRUE(stream.texts[k].point.isEqualTo(texts[k].first)) << k;
            EXPECT_DOUBLE_EQ(stream.texts[k].rotation, texts[k].second) << k;
            EXPECT_DOUBLE_EQ(stream.texts[k].height, 2.5);
        }
        EXPECT_EQ(stream.texts[0].text, L"K0+040");
        EXPECT_EQ(stream.texts[1].text, L"12.5");
    }
}

// A curve's ends are marked at the centres of their stakes' rows. Stake 20 is row 1, at -(8 + 4) =
// -12, and stake 60 is row 3, at -(3 * 8 + 4) = -28.
TEST_F(SubgradeTableTest, VerticalCurvesMarkTheirEndsInTheirSubColumn) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 5, 5);
    struct Case {
        const char* name;
        double start, end, k;
        std::vector<double> lines;
        bool text;
        double textX, textY;
    };
    // An end outside the table gets no mark, and a curve that covers the whole table draws
    // nothing. The text stands midway between the marks, at -20 for 20 to 60. For the curve that
    // starts before the table it is midway between the top edge and the mark at -20, thus at -10.
    const Case cases[] = {
        {"convex", 20, 60, 3000, {-12, -28}, true, 8, -20},
        {"concave", 20, 60, -3000, {-12, -28}, true, 24, -20},
        {"beyond the table", 60, 200, 3000, {-28}, false, 0, 0},
        {"before the table", -100, 40, 3000, {-20}, true, 8, -10},
        {"over the table", -100, 200, 3000, {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqxDataArray curves;
        curves.Add({c.start, L"", 3000, 0.5, 40, c.k, c.end});
        page.SetSqxData(curves);
        schedulestest::TableCatcher stream;
        page.DrawOneTableSqx(&stream, DesignStakes(5), At(0, 0), 16, 8);
        ASSERT_EQ(stream.lines.size(), c.lines.size());
        // The sign of k picks the side: positive values use the sub-column from 0 to 16, negative
        // ones that from 16 to 32. The texts move likewise, from x = 8 to x = 24.
        const double x1 = c.k < 0 ? 16 : 0;
        for (double y : c.lines) EXPECT_TRUE(HasLine(stream, At(x1, y), At(x1 + 16, y))) << y;
        ASSERT_EQ(stream.texts.size(), c.text ? 1u : 0u);
        if (!c.text) continue;
        EXPECT_TRUE(stream.texts[0].point.isEqualTo(At(c.textX, c.textY)));
        // The radius printed is the separate third value, so a negative k does not put a minus
        // sign into the text.
        EXPECT_EQ(stream.texts[0].text, L"R=3000 E=0.5 T=40");
        EXPECT_DOUBLE_EQ(stream.texts[0].rotation, std::numbers::pi / 2);
    }
}

TEST_F(SubgradeTableTest, TheStripsNeedTheirColumns) {
    CSubgradeTblEnt page;
    Prepare(page, 10, 5, 5);
    BpdDataArray grades;
    // The grade point stays on the page for both drawings, so a missing strip in the second can
    // only come from the style.
    grades.Add({40, L"K0+040", 12.5, 2.1, 140});
    page.SetBpdData(grades);
    // The default style: the grade strip and the plan curve band are drawn.
    schedulestest::TableCatcher full;
    ASSERT_TRUE(page.DrawTableEnt(&full, 0, 10, AcGePoint3d(kX, kY, 0)));
    // These are the cross line and the two pieces of the middle line around stake 40.
    EXPECT_EQ(full.lines.size(), 3u);
    EXPECT_EQ(full.polylines.size(), 1u); // the plan curve band (no curves: its base line)

    // No grade column, and a curve header over one sub-column and a remark.
    auto* style = new CSubgradeTableStyle;
    auto* root = new CTableItem;
    root->AddChild(new CSubgradeItem(CSubgradeItem::kStake));
    auto* curve = new CSubgradeItem(CSubgradeItem::kCurveStrip);
    // The curve header normally stands over two sub-columns. Here its second child is the remarks
    // column, which is not enough for the plan curve band.
    curve->AddChild(new CSubgradeItem(CSubgradeItem::kSubColumn));
    curve->AddChild(new CSubgradeItem(CSubgradeItem::kRemarks));
    root->AddChild(curve);
    style->SetData(root);
    style->SetNumRows(10);
    style->SetRowsByData(0);
    page.SetDefStyle(style, false);
    schedulestest::TableCatcher bare;
    // Missing strip columns are no failure: the table is drawn and the call still returns true.
    ASSERT_TRUE(page.DrawTableEnt(&bare, 0, 10, AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(bare.lines.empty());
    EXPECT_TRUE(bare.polylines.empty());
}

// Checks the fixed names and widths of the items, the merge setting by type and the column order
// of the default style.
TEST_F(SubgradeTableTest, TheItemsNameTheirColumnsAndTheStripsMergeTheirColumn) {
    EXPECT_EQ(CSubgradeItem(4).Name(), CString(L"纵坡\n(%)\n及坡长\n(米)"));
    EXPECT_EQ(CSubgradeItem(9).GetStringByDataType(9, false), CString(L"凸形竖曲线校正值"));
    // A sub-column has no heading of its own and answers with the general header text.
    EXPECT_EQ(CSubgradeItem(101).Name(), CString(L"表头名称"));
    EXPECT_DOUBLE_EQ(CSubgradeItem(101).m_width, 8);
    EXPECT_DOUBLE_EQ(CSubgradeItem(200).m_width, 10);
    EXPECT_EQ(CSubgradeItem(101).m_mergeCol, 1);
    struct Case {
        int type, before, after;
    };
    // The starting values are chosen so that a change shows: types 3, 5 and 101 must be raised
    // from 0 to 1 and type 6 lowered from 1 to 0. Types 0 and 34 start at 1 and must come out as
    // 1.
    const Case cases[] = {{0, 1, 1}, {34, 1, 1}, {3, 0, 1}, {5, 0, 1}, {101, 0, 1}, {6, 1, 0}};
    for (const Case& c : cases) {
        CSubgradeItem item(c.type);
        item.m_mergeCol = c.before;
        item.AdjustMergeCol();
        EXPECT_EQ(item.m_mergeCol, c.after) << c.type;
    }
    CSubgradeTableStyle style;
    EXPECT_EQ(style.Title(), CString(L"路 基 设 计 表"));
    EXPECT_EQ(style.GetColumnData(0)->m_type, 2);
    EXPECT_EQ(style.GetColumnData(1)->m_type, 101);
    // Type 4 is at index 3 because the plan curve's two sub-columns take up 1 and 2.
    EXPECT_EQ(style.GetColumnData(3)->m_type, 4);
    EXPECT_EQ(CSubgradeTblEnt::GetFullAppName(), CString(L"classCSubgradeTblEnt,classCSubgradeTblEntSubEntity"));
}

} // namespace
