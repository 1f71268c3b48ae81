// The subgrade earthwork table: intervals between stakes and their page
// sums, kilometre rows with their decimals, the export columns, the record
// with every field and its older form, further pages and the haul diagram
// over its column.
#include "kindtest.h"

#include "schedules/kinds/subgradeewktable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Rows whose interval from row i has distance i + 1 and cut 10 (i + 1);
// every other field its own text.
SubgradeEwkArray EarthRows(int count, std::initializer_list<int> kmRows = {}) {
    SubgradeEwkArray rows;
    for (int i = 0; i < count; ++i) {
        SUBGRADEEWK_STRUCT row;
        for (int k = 0; k < SUBGRADEEWK_STRUCT::kTexts; ++k) row.m_text[k].Format(L"r%dt%d", i, k);
        // Field numbers start at 1 where m_text starts at 0. These two fields replace the general
        // texts with numbers because the page sums have to parse them: row 4 gets distance 5 and
        // cut 50.
        row.Field(4).Format(L"%d", i + 1);
        row.Field(5).Format(L"%d", 10 * (i + 1));
        rows.Add(row);
    }
    // The flag marks a row at which a kilometre closes. The indexes must be below count, and the
    // rows must already be there, hence the second loop.
    for (int km : kmRows) rows[km].m_kmFlag = 1;
    return rows;
}

class SubgradeEwkTableTest : public schedulestest::KindTest {
protected:
    // The haul diagram's stake texts read the product's settings file.
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }
    // Sets up a page with a fixed number of records a table and two decimals. Row mode 0 keeps the
    // table size independent of how many records are left.
    static void Prepare(CSubgradeEwkTblEnt& page, int perTable, const SubgradeEwkArray& rows) {
        auto* style = new CSubgradeEWKTableStyle;
        style->SetNumRows(perTable);
        style->SetRowsByData(0);
        style->SetDataPrec(2);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(rows);
        AcGeDoubleArray stakes;
        // One stake for each row, at 0, 20, 40 and so on, so the stake list and the rows have
        // equal length. The haul diagram places its records by these stakes.
        for (int i = 0; i < rows.GetSize(); ++i) stakes.append(20.0 * i);
        page.SetStakeArr(stakes);
    }
    // Finds a column by its item type, taking the first match, or -1 if the style has none. Tests
    // go through this instead of fixed positions because the nested headers make the positions
    // hard to read off.
    static int ColumnOf(CSubgradeEwkTblEnt& page, int type) {
        for (int c = 0; c < page.GetStyle()->GetColumns(); ++c)
            if (page.GetStyle()->GetColumnData(c)->m_type == type) return c;
        return -1;
    }
};

// Neighbouring tables share a record, since an interval needs the stakes at both of its ends. With
// 13 records at 5 a table the ranges are 0 to 4, 4 to 8 and 8 to 12, hence three tables and a
// range of 4 to 8 for index 1.
TEST_F(SubgradeEwkTableTest, APageSumsTheIntervalsItShowsAndItsLastRecordShowsNone) {
    CSubgradeEwkTblEnt page;
    Prepare(page, 5, EarthRows(13));
    int tables = 0;
    ASSERT_TRUE(page.CalcTblCount(tables));
    EXPECT_EQ(tables, 3);
    int first = -1, last = -1;
    ASSERT_TRUE(page.GetTableItemRange(1, first, last));
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 8);
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 1, 5, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    const int header = page.GetStyle()->GetHeaderRows();
    // Five records take two rows each, which makes 10, and the page subtotal is the eleventh.
    ASSERT_EQ(table.numRows(), header + 11); // the subtotal only
    const int stake = ColumnOf(page, 2), distance = ColumnOf(page, 5), cut = ColumnOf(page, 6);
    const int borrow = ColumnOf(page, 29), surplus = ColumnOf(page, 24);
    EXPECT_EQ(table.textString(header, stake), CString(L"r4t0"));
    // A record's stake stands in the first of its two rows and the values of the interval that
    // starts there in the second. Row 4 has distance 4 + 1 = 5.
    EXPECT_EQ(table.textString(header + 1, distance), CString(L"5"));
    EXPECT_EQ(table.textString(header + 1, borrow), CString(L"r4t26"));  // field 27
    EXPECT_EQ(table.textString(header + 1, surplus), CString(L"r4t24")); // field 25
    EXPECT_EQ(table.textString(header + 9, distance), CString());        // row 8 closes the table
    EXPECT_EQ(table.textString(header + 10, stake), CString(L"本页小计"));
    // The table shows four intervals, starting at rows 4 to 7. Row 8 has distance 9, but its
    // interval belongs to the next table, so it is neither shown nor summed here.
    EXPECT_EQ(table.textString(header + 10, distance), CString(L"26")); // 5 + 6 + 7 + 8
    EXPECT_EQ(table.textString(header + 10, cut), CString(L"260"));
    int firstColumn = -1, lastColumn = -1;
    ASSERT_TRUE(table.isMergedCell(header + 10, stake, nullptr, nullptr, &firstColumn, &lastColumn));
    // The subtotal label is one cell over three columns, from the stake column to two beyond it.
    EXPECT_EQ(lastColumn, stake + 2);

    SUBGRADEEWK_SUM_STRUCT sum;
    sum.m_text[0] = L"kept";
    // Equal ends enclose no interval, and index 13 lies past the last of 13 rows. Both calls
    // return false and must leave the caller's sums untouched, which the text set beforehand
    // shows.
    EXPECT_FALSE(CSubgradeEwkTblEnt::SumIntervals(EarthRows(13), 4, 4, 2, sum));
    EXPECT_FALSE(CSubgradeEwkTblEnt::SumIntervals(EarthRows(13), 4, 13, 2, sum));
    EXPECT_EQ(sum.m_text[0], CString(L"kept"));
}

TEST_F(SubgradeEwkTableTest, KilometreCutSubtotalsFollowIsIntegerAndTheOthersKeepThreeDecimals) {
    // Kilometres close at rows 2 and 4. The first table, with 3 records, ends exactly at row 2 and
    // so shows the subtotals filed in that row.
    SubgradeEwkArray rows = EarthRows(5, {2, 4});
    // These fields hold the finished kilometre subtotals of distance, cut, fill and borrow. They
    // are shown as filed apart from rounding; unlike the page subtotal they are not added up from
    // the intervals.
    rows[2].Field(32) = L"40.5";
    rows[2].Field(33) = L"123.4567";
    rows[2].Field(40) = L"1.23456";
    rows[2].Field(41) = L"7.1";
    for (bool integer : {true, false}) {
        SCOPED_TRACE(integer);
        CSubgradeEwkTblEnt page;
        Prepare(page, 3, rows);
        page.SetIsKm(true);
        page.SetIsInteger(integer);
        const int header = page.GetStyle()->GetHeaderRows();
        const int stake = ColumnOf(page, 2), distance = ColumnOf(page, 5), cut = ColumnOf(page, 6);
        const int fill = ColumnOf(page, 19), borrow = ColumnOf(page, 29);
        schedulestest::TableCatcher stream;
        ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 3, AcGePoint3d(kX, kY, 0)));
        const CTableEntity& table = *stream.tables[0];
        // Three records fill rows 0 to 5 below the header and the page subtotal is row 6, which
        // puts the kilometre row at 7.
        const int kmRow = header + 7;
        ASSERT_EQ(table.numRows(), kmRow + 1);
        EXPECT_EQ(table.textString(kmRow, stake), CString(L"本公里小计"));
        EXPECT_EQ(table.textString(kmRow, distance), CString(L"40.5"));
        // Only the cut follows the integer setting: 123.4567 becomes 123, or 123.46 with the
        // style's two decimals. Fill 1.23456 gives 1.235 both times, and 40.5 and 7.1 gain no
        // trailing zeros.
        EXPECT_EQ(table.textString(kmRow, cut), CString(integer ? L"123" : L"123.46"));
        EXPECT_EQ(table.textString(kmRow, fill), CString(L"1.235"));
        EXPECT_EQ(table.textString(kmRow, borrow), CString(L"7.1"));
    }
    // A table that closes no kilometre shows the label alone; the last gets
    // the total below the kilometre row.
    CSubgradeEwkTblEnt page;
    // At 2 records a table the five records make four tables, 0-1, 1-2, 2-3 and 3-4. Row 4 carries
    // the only flag, so just the last table closes a kilometre.
    Prepare(page, 2, EarthRows(5, {4}));
    page.SetIsKm(true);
    const int header = page.GetStyle()->GetHeaderRows();
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 2, AcGePoint3d(kX, kY, 0)));
    // Two records take rows 0 to 3 and the page subtotal row 4; row 5 is the kilometre row, whose
    // cut cell stays empty.
    EXPECT_EQ(stream.tables[0]->textString(header + 5, ColumnOf(page, 6)), CString());
    schedulestest::TableCatcher lastStream;
    ASSERT_TRUE(page.DrawTableEnt(&lastStream, 3, 2, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& lastTable = *lastStream.tables[0];
    // Four record rows, the page subtotal, the kilometre row and the grand total make seven.
    ASSERT_EQ(lastTable.numRows(), header + 7);
    EXPECT_EQ(lastTable.textString(header + 6, ColumnOf(page, 2)), CString(L"合      计"));
    // The total runs over the whole list and not just this table. The last record's distance of 5
    // is left out because no interval follows it.
    EXPECT_EQ(lastTable.textString(header + 6, ColumnOf(page, 5)), CString(L"10")); // 1 + 2 + 3 + 4
}

TEST_F(SubgradeEwkTableTest, TheExportColumnsSkipTheDiagramAndTheUnfiledPlaces) {
    const SUBGRADEEWK_STRUCT row = EarthRows(1)[0];
    struct Case {
        int column;
        const wchar_t* text;
    };
    // The column number is the item type less 2, so 26 is the haul diagram, type 28, and has no
    // text. Each gap shifts the texts after it: 25 gives t25 but 27 gives t26. The order also
    // breaks near the end, where 56 gives t48 and 58 goes back to t39. A number outside the
    // columns gives an empty text.
    const Case cases[] = {{0, L"r0t0"},   {25, L"r0t25"}, {26, L""},      {27, L"r0t26"}, {30, L"r0t29"},
                          {31, L""},      {34, L"r0t30"}, {36, L""},      {48, L"r0t38"}, {51, L"r0t43"},
                          {56, L"r0t48"}, {57, L""},      {58, L"r0t39"}, {61, L"r0t42"}, {62, L""},
                          {-1, L""}};
    for (const Case& c : cases) EXPECT_EQ(row.GetString(c.column), CString(c.text)) << c.column;
    SUBGRADEEWK_STRUCT edited;
    // SetAt counts places of its own, five below the field number: place 1 is field 6 and place 12
    // is field 17. Place 13 is past the end and is ignored, so field 18 stays empty.
    edited.SetAt(1, L"12");
    edited.SetAt(12, L"34");
    edited.SetAt(13, L"no");
    EXPECT_EQ(edited.Field(6), CString(L"12"));
    EXPECT_EQ(edited.Field(17), CString(L"34"));
    EXPECT_EQ(edited.Field(18), CString());
    // The header text carries its own line break, which has to be kept when the name is compared
    // or changed.
    EXPECT_EQ(CSubgradeEWKItem(28).Name(), CString(L"远 运 利 用\n纵向调配示意"));
    EXPECT_DOUBLE_EQ(CSubgradeEWKItem(28).m_width, 22);
    EXPECT_DOUBLE_EQ(CSubgradeEWKItem(17).m_width, 8);
    EXPECT_DOUBLE_EQ(CSubgradeEWKItem(33).m_width, 12);
}

// Fills the page with settings, factors, proportions, haul records and a note, then checks them
// along two paths: a save and read through a filer, and a further page created from this one.
TEST_F(SubgradeEwkTableTest, EveryFieldTheRecordsAndTheSettingsSurviveSavingAndAFurtherPage) {
    CSubgradeEwkTblEnt page;
    Prepare(page, 5, EarthRows(3, {2}));
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    page.SetIsKm(true);
    page.SetIsQB(true);
    page.SetIsInteger(true);
    page.SetFileType(0);
    SoilFactor factors;
    // Only the last factor is changed. Reading 1.23 back at index 0 below shows that the others
    // keep their defaults.
    factors.m_value[7] = 5;
    page.SetSoilFactor(factors);
    EarthProArray proportions;
    EarthPro range;
    // The second value is the range's end, which EndStake returns after reading.
    range.m_value[1] = 1000;
    proportions.Add(range);
    page.SetEarthProArray(proportions);
    OneAllocationArray records;
    OneAllocationData haul;
    // The small fraction on a large stake would be lost in single precision, whose steps near
    // 100000 are about 0.008. It has to come back as the same double.
    haul.m_cutEnd = 100000.004;
    haul.m_rock = 12.5;
    haul.m_kind = 3;
    records.Add(haul);
    page.SetAlloData(records);
    const CString note(L"土石方分类比例缺少K0+020～K0+040：其挖方全部计为挖余，填方全部计为填缺。");
    page.SetNote(note);
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSubgradeEwkTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_TRUE(read.GetIsKm());
    EXPECT_TRUE(read.GetIsQB());
    EXPECT_TRUE(read.GetIsInteger());
    EXPECT_EQ(read.GetFileType(), 0);
    EXPECT_EQ(read.GetNote(), note);
    EXPECT_DOUBLE_EQ(read.GetSoilFactor().m_value[7], 5);
    EXPECT_DOUBLE_EQ(read.GetSoilFactor().m_value[0], 1.23);
    ASSERT_EQ(read.GetEarthProArray().GetSize(), 1);
    EXPECT_DOUBLE_EQ(read.GetEarthProArray()[0].EndStake(), 1000);
    OneAllocationArray readRecords;
    read.GetAlloData(readRecords);
    ASSERT_EQ(readRecords.GetSize(), 1);
    EXPECT_DOUBLE_EQ(readRecords[0].m_cutEnd, 100000.004);
    EXPECT_EQ(readRecords[0].m_kind, 3);
    SubgradeEwkArray rows;
    read.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 3);
    // The rows are compared with a freshly built set, field by field, so a text filed in the wrong
    // place shows up under its own field number. Field 31 is left out of the comparison.
    for (int field = 1; field <= 50; ++field) {
        if (field == 31) continue;
        EXPECT_EQ(rows[2].Field(field), EarthRows(3)[2].Field(field)) << field;
    }
    EXPECT_EQ(rows[2].m_kmFlag, 1);

    // The further page has to bring along the settings and the note as well as the haul records.
    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CSubgradeEwkTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    EXPECT_TRUE(opened.object()->GetIsInteger());
    EXPECT_TRUE(opened.object()->GetIsQB());
    EXPECT_EQ(opened.object()->GetFileType(), 0);
    EXPECT_EQ(opened.object()->GetNote(), note);
    OneAllocationArray addedRecords;
    opened.object()->GetAlloData(addedRecords);
    EXPECT_EQ(addedRecords.GetSize(), 1);
}

// A page filed before the note (version 1: the settings end with the file
// type) reads with its settings and no note, whatever the page held before.
TEST_F(SubgradeEwkTableTest, AVersionOnePageReadsWithoutANote) {
    CSubgradeEwkTblEnt page;
    Prepare(page, 5, EarthRows(3, {2}));
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    // The qualified call writes only the base class part. The page's own part follows by hand in
    // the old layout: version, three flags and the file type, with nothing after it.
    ASSERT_EQ(page.CBaseTableEntity::DwgOutFields(&out), Acad::eOk);
    out.writeUInt32(1);
    // The flags are filed in the order kilometre, integer, QB. The middle one differs from its
    // neighbours, so a reader that mixes it up with either fails below.
    out.writeBool(true);
    out.writeBool(false);
    out.writeBool(true);
    out.writeInt32(0);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSubgradeEwkTblEnt read;
    // The note is set before reading so that the test can tell a cleared note from one that was
    // never touched. Without the reset this text would survive the read.
    read.SetNote(L"土石方分类比例缺少K0+000～K0+040：其挖方全部计为挖余，填方全部计为填缺。");
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_TRUE(read.GetIsKm());
    EXPECT_FALSE(read.GetIsInteger());
    EXPECT_TRUE(read.GetIsQB());
    EXPECT_EQ(read.GetFileType(), 0);
    EXPECT_EQ(read.GetNote(), CString());
}

// Writes the old record layout by hand after the base class part: version, eight factors, a zero
// count, one row with 26 texts, its flag and nine subtotals, and a closing zero. The order and
// number of writes must match what the reader consumes for version 1, or all later values shift.
TEST_F(SubgradeEwkTableTest, AVersionOneRecordReadsWithoutBorrowSpoilAndTheLaterSubtotals) {
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    CTblDataObject root;
    root.CTblDataObject::dwgOutFields(&out);
    out.writeUInt32(1);
    // The factors are filed as 1 to 8, so the one at index 7 must read as 8.
    for (int k = 0; k < 8; ++k) out.writeDouble(1.0 + k);
    out.writeInt32(0);
    out.writeInt32(1);
    // The text at index 22 is the first after fields 1 to 22 and belongs in field 25, not 23.
    // Marking it shows that the old order is mapped to the present fields.
    for (int k = 0; k < 26; ++k) out.writeString(k == 22 ? L"surplus" : L"v");
    out.writeInt32(1);
    // The last of the nine subtotals must arrive in field 40.
    for (int k = 0; k < 9; ++k) out.writeString(k == 8 ? L"fill km" : L"k");
    out.writeInt32(0);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSubEwkTblData record;
    ASSERT_EQ(record.dwgInFields(&in), Acad::eOk);
    SubgradeEwkArray rows;
    record.GetDataArr(rows);
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0].Field(25), CString(L"surplus")); // filed after field 22
    EXPECT_EQ(rows[0].Field(40), CString(L"fill km"));
    // The old layout has no place for these fields, so they stay empty instead of picking up a
    // neighbouring text.
    EXPECT_EQ(rows[0].Field(27), CString());
    EXPECT_EQ(rows[0].Field(50), CString());
    EXPECT_EQ(rows[0].m_kmFlag, 1);
    EXPECT_DOUBLE_EQ(record.GetFactor().m_value[7], 8.0);
}

TEST_F(SubgradeEwkTableTest, TheHaulDiagramStandsOverItsColumnAndNeedsOne) {
    OneAllocationArray records;
    OneAllocationData haul;
    haul.m_cutStart = 20;
    haul.m_cutEnd = 40;
    haul.m_fillStart = 60;
    haul.m_fillEnd = 80;
    haul.m_soil = 300;
    haul.m_kind = 1;
    records.Add(haul);
    // The copy keeps the volume and the kind and differs only in its stakes, so its absence from
    // the drawing comes from its position alone.
    OneAllocationData elsewhere = haul;
    elsewhere.m_cutStart = 5000;
    elsewhere.m_cutEnd = 5100;
    elsewhere.m_fillStart = 5200;
    elsewhere.m_fillEnd = 5300;
    records.Add(elsewhere);

    CSubgradeEwkTblEnt page;
    Prepare(page, 5, EarthRows(5));
    page.SetAlloData(records);
    page.SetDrawScale(2.0);
    CTableStyle* style = page.GetStyle();
    double left = 0;
    // Adds up the widths of the columns before the haul column to get its left edge. The widths
    // are style units and must be multiplied by the drawing scale, 2 here.
    for (int c = 0; c < ColumnOf(page, 28); ++c) left += style->GetColumnData(c)->GetWidth() * 2.0;
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 5, AcGePoint3d(kX, kY, 0)));
    ASSERT_EQ(stream.polylines.size(), 3u); // the record off the page is not drawn
    // Header and row heights take the same scale. Each record has two rows, so those of the second
    // record, stake 20, begin 2 * row below the header.
    const double top = kY - style->GetHeaderRowHeight() * 2.0, row = style->RowHeight() * 2.0;
    EXPECT_TRUE(stream.polylines[0].points[1].isEqualTo(AcGePoint3d(kX + left + 6.0, top - 2 * row, 0)));
    ASSERT_EQ(stream.texts.size(), 1u);
    // The label joins the soil mark and the volume of 300. One text in all confirms again that the
    // second haul is left out.
    EXPECT_EQ(stream.texts[0].text, L"土300");

    // A style without the haul column draws no diagram.
    CSubgradeEwkTblEnt plain;
    Prepare(plain, 5, EarthRows(5));
    plain.SetAlloData(records);
    auto* bare = new CSubgradeEWKTableStyle;
    // Replaces the default columns by a tree with only stake and distance. The haul records are
    // still set on the page, so only the lack of type 28 can keep the diagram away.
    auto* root = new CTableItem;
    root->AddChild(new CSubgradeEWKItem(2));
    root->AddChild(new CSubgradeEWKItem(5));
    bare->SetData(root);
    bare->SetNumRows(5);
    bare->SetRowsByData(0);
    plain.SetDefStyle(bare, false);
    schedulestest::TableCatcher none;
    // Drawing without the diagram is a normal result: the call returns true and the table itself
    // is there.
    ASSERT_TRUE(plain.DrawTableEnt(&none, 0, 5, AcGePoint3d(kX, kY, 0)));
    EXPECT_EQ(none.tables.size(), 1u);
    EXPECT_TRUE(none.polylines.empty());
}

} // namespace
