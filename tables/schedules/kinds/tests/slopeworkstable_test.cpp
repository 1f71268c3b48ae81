// The slope-protection works table: the caption of protection types, the
// material headers, segments between stakes and their sums, and the
// settings and names through filing and further pages.
#include "kindtest.h"

#include "schedules/kinds/slopeworkstable.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"

#include "db/dbfiler.h"

#include <gtest/gtest.h>

using schedulestest::kX;
using schedulestest::kY;

namespace {

// Builds one protection type for the height range lower to upper, holding a single material with
// its note and quantity.
FHType Protection(const wchar_t* name, double lower, double upper, const wchar_t* material, const wchar_t* note,
                  double quantity) {
    FHType type;
    type.m_name = name;
    type.m_lower = lower;
    type.m_upper = upper;
    HuPoCaiLiao item;
    item.m_name = material;
    item.m_note = note;
    item.m_quantity = quantity;
    type.m_materials.Add(item);
    return type;
}

fhDlgData TwoProtections() {
    fhDlgData settings;
    settings.m_startStake = 100;
    settings.m_endStake = 900;
    settings.m_types.Add(Protection(L"草皮", 0, 8, L"草籽", L"kg", 0.05));
    // The second range starts where the first one ends, and its upper bound of 12.5 makes the
    // caption show a fraction next to whole numbers.
    settings.m_types.Add(Protection(L"框格", 8, 12.5, L"C20混凝土", L"m3", 0.12));
    return settings;
}

// Segment i (ending at row i) is i metres long with i × 0.1 of material 1
// and 0.0001 of material 2; the first row has none.
SlopeWorksArray WorksRows(int count) {
    SlopeWorksArray rows;
    for (int i = 0; i < count; ++i) {
        SLOPEWORKS_STRUCT row;
        // Stakes lie 20 m apart, so row 2 is "K0+040".
        row.m_text[0].Format(L"K0+%03d", 20 * i);
        if (i > 0) {
            row.m_text[1].Format(L"%d", i);
            row.m_text[2].Format(L"%.1f", 0.1 * i);
            // Even all four segments of a five-row schedule add up to 0.0004 of this material,
            // which keeps its sums under the 0.001 below which a sum cell stays empty.
            row.m_text[3] = L"0.0001";
        }
        rows.Add(row);
    }
    return rows;
}

class SlopeWorksTableTest : public schedulestest::KindTest {
protected:
    // No stake list is set here. Unlike the slope area page, this one must draw without it.
    static void Prepare(CSlopeWorksTblEnt& page, int perTable, int rows) {
        auto* style = new CSlopeWorksTableStyle;
        style->SetNumRows(perTable);
        style->SetRowsByData(0);
        style->SetDataPrec(2);
        page.SetDefStyle(style, false);
        page.SetDrawBorder(false);
        page.SetData(WorksRows(rows));
    }
};

TEST_F(SlopeWorksTableTest, TheCaptionNamesEveryProtectionTypeByItsHeights) {
    // Each type adds its bounds and its name after the prefix, separated by single blanks, with
    // 12.5 written without a padding zero. With no types the prefix stands alone and has no blank
    // at its end.
    EXPECT_EQ(CSlopeWorksTblEnt::ProtectionCaption(TwoProtections(), 2), CString(L"防护类型: 0-8 草皮 8-12.5 框格"));
    EXPECT_EQ(CSlopeWorksTblEnt::ProtectionCaption(fhDlgData(), 2), CString(L"防护类型:"));
    CSlopeWorksTblEnt page;
    Prepare(page, 3, 5);
    page.SetFhData(TwoProtections());
    // A scale other than 1 lets the height check below tell a scaled text from an unscaled one.
    page.SetDrawScale(2.0);
    // No stake list at all: the table still draws.
    schedulestest::TableCatcher stream;
    ASSERT_TRUE(page.DrawTableEnt(&stream, 0, 3, AcGePoint3d(kX, kY, 0)));
    ASSERT_EQ(stream.texts.size(), 1u);
    const auto& caption = stream.texts[0];
    EXPECT_EQ(caption.text, L"防护类型: 0-8 草皮 8-12.5 框格");
    // The caption stands above the table's insertion point, 0.4 higher at this scale, and starts
    // at the same x.
    EXPECT_TRUE(caption.point.isEqualTo(AcGePoint3d(kX, kY + 0.4, 0)));
    EXPECT_DOUBLE_EQ(caption.height, page.GetStyle()->DataTextH() * 2.0);
    EXPECT_DOUBLE_EQ(caption.widthFactor, 0.8);
    // The two flags differ on purpose: the caption is handed over without the request to keep its
    // own traits, the table with it.
    EXPECT_FALSE(caption.keptOwn);
    EXPECT_TRUE(stream.keptOwn); // the table keeps its own traits
}

TEST_F(SlopeWorksTableTest, SegmentsStandOnTheTableWhereTheyEndAndTinySumsStayEmpty) {
    CSlopeWorksTblEnt page;
    Prepare(page, 3, 5);
    const int header = page.GetStyle()->GetHeaderRows();
    const int stake = 0, length = 1, first = 2, second = 3;
    schedulestest::TableCatcher stream;
    // Table 1 shows rows 2 to 4, so it holds the segments ending at rows 3 and 4 and repeats the
    // stake of row 2.
    ASSERT_TRUE(page.DrawTableEnt(&stream, 1, 3, AcGePoint3d(kX, kY, 0)));
    const CTableEntity& table = *stream.tables[0];
    // Three records of two table rows make six, and the last table adds two rows for the sums.
    ASSERT_EQ(table.numRows(), header + 8); // the last table: subtotal and total
    EXPECT_EQ(table.textString(header, stake), CString(L"K0+040"));
    EXPECT_EQ(table.textString(header, length), CString()); // segment 2 is on table 0
    // Segments stand one row below the stake they start from: segment 3 at row 1 and segment 4 at
    // row 3.
    EXPECT_EQ(table.textString(header + 1, length), CString(L"3"));
    EXPECT_EQ(table.textString(header + 3, first), CString(L"0.4"));
    EXPECT_EQ(table.textString(header + 6, stake), CString(L"本页小计"));
    // The subtotal takes this table's segments, 3 + 4 = 7 in length and 0.3 + 0.4 = 0.7 of the
    // first material.
    EXPECT_EQ(table.textString(header + 6, length), CString(L"7"));
    EXPECT_EQ(table.textString(header + 6, first), CString(L"0.7"));
    EXPECT_EQ(table.textString(header + 6, second), CString()); // 0.0002 is below 0.001
    EXPECT_EQ(table.textString(header + 7, stake), CString(L"合      计"));
    // The total covers the whole schedule: 1 + 2 + 3 + 4 = 10 in length and 0.1 + 0.2 + 0.3 + 0.4
    // = 1 of the first material. It is written as "1" although the style asks for two decimals, so
    // these sums drop their trailing zeros.
    EXPECT_EQ(table.textString(header + 7, length), CString(L"10"));
    EXPECT_EQ(table.textString(header + 7, first), CString(L"1"));
    SLOPEWORKS_STRUCT sum;
    // Five rows end at index 4, so an end of 5 is refused.
    EXPECT_FALSE(CSlopeWorksTblEnt::SumSegments(WorksRows(5), 0, 5, 2, sum));
}

TEST_F(SlopeWorksTableTest, MaterialColumnsAreHeadedByTheSchedulesNames) {
    CSlopeWorksTblEnt page;
    Prepare(page, 3, 2);
    CMaterialName names;
    // One name is set and the others stay empty, which separates a column that has a name from one
    // that has none.
    names.m_name[0] = L"草籽\n(kg)";
    page.SetMaterialName(names);
    CTableStyle* style = page.GetStyle();
    EXPECT_EQ(page.GetItemName(style->GetColumnData(2), 0), CString(L"草籽\n(kg)"));
    // A material without a name gives an empty header, not the item's own placeholder. The length
    // column before it takes its fixed name from the item.
    EXPECT_EQ(page.GetItemName(style->GetColumnData(3), 0), CString());
    EXPECT_EQ(page.GetItemName(style->GetColumnData(1), 0), CString(L"护坡长度\n(米)"));
    EXPECT_EQ(page.GetTitle(), CString(L"左侧边坡防护工程量表"));
    // Asked without a page, the item knows no schedule and answers with a generic material name.
    EXPECT_EQ(CSlopeWorksItem(5).Name(), CString(L"* 材料2"));
}

TEST_F(SlopeWorksTableTest, SettingsAndMaterialNamesSurviveSavingAndReopening) {
    CSlopeWorksTblEnt page;
    Prepare(page, 3, 4);
    GUID id{};
    CoCreateGuid(&id);
    page.SetId(id);
    // Right is not the default side, so a side lost on the way would come back as left and fail
    // the check.
    page.SetIsLeft(false);
    page.SetFhData(TwoProtections());
    page.SetOwnerName(L"布局3");
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    ASSERT_EQ(page.DwgOutFields(&out), Acad::eOk);
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSlopeWorksTblEnt read;
    ASSERT_EQ(read.DwgInFields(&in), Acad::eOk);
    EXPECT_FALSE(read.GetIsLeft());
    EXPECT_EQ(read.GetDataCount(), 4);
    const fhDlgData& settings = read.GetFhData();
    // The size is asserted before the elements are indexed, as a short array would otherwise be
    // read past its end. The same holds for the materials below.
    ASSERT_EQ(settings.m_types.GetSize(), 2);
    EXPECT_DOUBLE_EQ(settings.m_endStake, 900);
    EXPECT_EQ(settings.m_types[1].m_name, CString(L"框格"));
    // The settings are nested, types holding materials, and the second type is checked because it
    // comes back intact only if the first was read to its exact end.
    ASSERT_EQ(settings.m_types[1].m_materials.GetSize(), 1);
    EXPECT_EQ(settings.m_types[1].m_materials[0].m_name, CString(L"C20混凝土"));
    EXPECT_EQ(settings.m_types[1].m_materials[0].m_note, CString(L"m3"));
    EXPECT_DOUBLE_EQ(settings.m_types[1].m_materials[0].m_quantity, 0.12);

    const AcDbObjectId added = page.CreateAddedTable(AcGePoint3d(kX + 500, kY, 0), 1);
    ASSERT_FALSE(added.isNull());
    Tarvel::CCivilEntityPointerBase<CSlopeWorksTblEnt> opened(added, AcDb::kForRead);
    ASSERT_EQ(opened.openStatus(), Acad::eOk);
    // The owner name was set on the first page and is checked on the further one, not on the page
    // read from the buffer.
    EXPECT_EQ(opened.object()->GetOwnerName(), CString(L"布局3"));
    EXPECT_EQ(opened.object()->GetFhData().m_types.GetSize(), 2);
    EXPECT_FALSE(opened.object()->GetIsLeft());
}

TEST_F(SlopeWorksTableTest, AVersionOneRecordReadsItsMaterialsWithEmptyNames) {
    AcDbMemoryDwgFiler out(Db(), AcDb::kFileFiler);
    CTblDataObject root;
    // The qualified call writes the base record's fields alone. Everything after it is laid out by
    // hand, and one value too many or too few would shift all later reads.
    root.CTblDataObject::dwgOutFields(&out);
    out.writeUInt32(1);
    // Eight material header names come first, of which just the first is filled.
    for (int k = 0; k < 8; ++k) out.writeString(k == 0 ? L"草籽\n(kg)" : L"");
    // Start and end stake, then the number of protection types and the one type's bounds, name and
    // material count.
    out.writeDouble(0);
    out.writeDouble(500);
    out.writeInt32(1);
    out.writeDouble(0);
    out.writeDouble(8);
    out.writeString(L"草皮");
    out.writeInt32(1);
    // A material of this version is a quantity and nothing else, so name and note have no bytes to
    // be read from.
    out.writeDouble(0.05);
    // One row follows, with ten texts of which the first is the stake.
    out.writeInt32(1);
    for (int k = 0; k < 10; ++k) out.writeString(k == 0 ? L"K0+000" : L"");
    AcDbMemoryDwgFiler in(Db(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    CSlopeWorkTblData record;
    ASSERT_EQ(record.dwgInFields(&in), Acad::eOk);
    ASSERT_EQ(record.GetFhData().m_types.GetSize(), 1);
    const HuPoCaiLiao& material = record.GetFhData().m_types[0].m_materials[0];
    EXPECT_EQ(material.m_name, CString());
    EXPECT_DOUBLE_EQ(material.m_quantity, 0.05);
    // The header names are filed apart from the materials' own names, so this one is present while
    // the material's name is empty.
    EXPECT_EQ(record.GetMaterialName().m_name[0], CString(L"草籽\n(kg)"));
    SlopeWorksArray rows;
    record.GetData(rows);
    ASSERT_EQ(rows.GetSize(), 1);
    EXPECT_EQ(rows[0].m_text[0], CString(L"K0+000"));

    AcDbMemoryDwgFiler newer(Db(), AcDb::kFileFiler);
    root.CTblDataObject::dwgOutFields(&newer);
    // The buffer stops right after a version one above the highest known. The record must
    // therefore decide on the number alone and answer eMakeMeProxy, which lets the drawing keep
    // the data as a proxy instead of misreading it.
    newer.writeUInt32(CSlopeWorkTblData::kCurrentVersion + 1);
    AcDbMemoryDwgFiler newerIn(Db(), AcDb::kFileFiler);
    newerIn.setBuffer(newer.buffer(), newer.size());
    CSlopeWorkTblData proxy;
    EXPECT_EQ(proxy.dwgInFields(&newerIn), Acad::eMakeMeProxy);
}

} // namespace
