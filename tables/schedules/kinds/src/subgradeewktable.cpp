// The subgrade earthwork table: rows and their export columns, data
// object, column items, default style, kilometre paging, the half-row
// tables with the intervals between stakes, the page, kilometre and total
// rows, the haul diagram's records of a page, and the further pages.
#include "schedules/kinds/subgradeewktable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

namespace {

// Fields 1 to 30 are m_text[0..29], fields 32 to 52 m_text[30..50].
int SubEwkIndexOf(int field) {
    // Field 31 falls between the two ranges and has no text, so it gives -1 like 0 or 53. After
    // the gap the offset is two: field 32 is m_text[30].
    if (field >= 1 && field <= 30) return field - 1;
    if (field >= 32 && field <= 52) return field - 2;
    return -1;
}

// The field of each export column; 0 for none.
constexpr int kSubEwkExportFields[] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
    22, 23, 24, 25, 26, 0,  27, 28, 29, 30, 0,  0,  0,  32, 33, 0,  34, 0,  35, 0,  36,
    0,  37, 0,  38, 0,  39, 40, 51, 52, 45, 46, 47, 48, 49, 50, 0,  41, 42, 43, 44,
};

// The row field each sum holds (index of SUBGRADEEWK_SUM_STRUCT); 0 for the
// empty places before the class volumes.
constexpr int kSubEwkSumFields[SUBGRADEEWK_SUM_STRUCT::kTexts] = {4,  5,  0,  7,  0,  9,  0,  11, 0,  13, 0,  15, 0, 17,
                                                                  18, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 19, 20};

// The fields a version 1 row files, in order (the flag after field 24).
constexpr int kSubEwkFiledBeforeFlag[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                          14, 15, 16, 17, 18, 19, 20, 21, 22, 25, 26, 23, 24};
// These lists are the file layout itself. Changing their order or adding to them would misread
// existing drawings; a further field needs a new list and a higher version.
constexpr int kSubEwkFiledAfterFlag[] = {32, 33, 34, 35, 36, 37, 38, 39, 40};
// What version 2 adds: borrow and spoil, the rest of the kilometre subtotals.
constexpr int kSubEwkFiledSince2[] = {27, 28, 29, 30, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
// What version 3 adds: the kilometre's fill made in place, soil and rock.
constexpr int kSubEwkFiledSince3[] = {51, 52};

// Field returns a reference, so the empty text has to outlive the call; hence the static.
const CString& SubEwkNoText() {
    static const CString empty;
    return empty;
}

} // namespace

namespace schedules {

// Reading an unknown field gives an empty text, which lets tables use field 0 for "nothing to
// show".
const CString& SUBGRADEEWK_STRUCT::Field(int field) const {
    const int index = SubEwkIndexOf(field);
    return index >= 0 ? m_text[index] : SubEwkNoText();
}

CString& SUBGRADEEWK_STRUCT::Field(int field) {
    const int index = SubEwkIndexOf(field);
    // A writable reference cannot fall back on the shared empty text, because a write would then
    // change it for every reader. The call throws and does not return.
    if (index < 0) AfxThrowInvalidArgException();
    return m_text[index];
}

// Columns count from 0. Column 34, for example, holds field 32, while column 26 has field 0 and so
// comes out empty.
CString SUBGRADEEWK_STRUCT::GetString(int column) const {
    if (column < 0 || column >= static_cast<int>(std::size(kSubEwkExportFields))) return CString();
    return Field(kSubEwkExportFields[column]);
}

void SUBGRADEEWK_STRUCT::SetAt(int n, const wchar_t* text) {
    // The places 1 to 12 are the share and volume pairs of the six classes, fields 6 to 17: n = 1
    // writes m_text[5], the share of class Ⅰ, and n = 12 writes m_text[16], the volume of class Ⅵ.
    // Other values of n do nothing.
    if (n >= 1 && n <= 12) m_text[4 + n] = text;
}

int SUBGRADEEWK_SUM_STRUCT::ExportColumn(int text) {
    // An empty place is turned away before the search, since its 0 would otherwise match the first
    // export column without a field. Text 3, by contrast, holds field 7 and gives column 6.
    if (text < 0 || text >= kTexts || kSubEwkSumFields[text] == 0) return -1;
    for (int column = 0; column < static_cast<int>(std::size(kSubEwkExportFields)); ++column)
        if (kSubEwkExportFields[column] == kSubEwkSumFields[text]) return column;
    return -1;
}

} // namespace schedules

// --- data object ------------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(CSubEwkTblData, CTblDataObject, 23, 3, 0, SUBEWKTBLDATA,
                        "\"schedules\"\nThe rows, allocation records, class proportions and soil factors of a "
                        "subgrade earthwork table.")

CSubEwkTblData::CSubEwkTblData(const CSubEwkTblData& other) : CTblDataObject(), m_factors(other.m_factors) {
    // The base is default constructed, so a copy takes over the data but none of the source's
    // state as a database object.
    m_rows.Append(other.m_rows);
    m_allocations.Append(other.m_allocations);
    m_proportions.Append(other.m_proportions);
}

CSubEwkTblData& CSubEwkTblData::operator=(const CSubEwkTblData& other) {
    // Only the data is assigned; the base class part of this object is left alone.
    if (this != &other) {
        SetDataArr(other.m_rows);
        SetAlloData(other.m_allocations);
        SetProArr(other.m_proportions);
        m_factors = other.m_factors;
    }
    return *this;
}

void CSubEwkTblData::SetDataArr(const SubgradeEwkArray& rows) {
    if (&rows != &m_rows) schedules::kinds::ReplaceRows(m_rows, rows);
}

void CSubEwkTblData::GetDataArr(SubgradeEwkArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

void CSubEwkTblData::SetAlloData(const OneAllocationArray& records) {
    // Without this test, passing the object's own array would empty it before it could be
    // appended.
    if (&records == &m_allocations) return;
    m_allocations.RemoveAll();
    m_allocations.Append(records);
}

void CSubEwkTblData::GetAlloData(OneAllocationArray& records) const {
    // The records are added behind whatever the caller's array already holds; it is not emptied
    // first.
    if (&records != &m_allocations) records.Append(m_allocations);
}

void CSubEwkTblData::SetProArr(const EarthProArray& proportions) {
    if (&proportions == &m_proportions) return;
    m_proportions.RemoveAll();
    m_proportions.Append(proportions);
}

bool CSubEwkTblData::CopyData(const CTblDataObject* source) {
    const CSubEwkTblData* record = cast(source);
    // A source of another class is refused, and this object keeps its data.
    if (record == nullptr) return false;
    *this = *record;
    return true;
}

CTblDataObject* CSubEwkTblData::CreateNew() const {
    // The result is a full copy of the data on the heap, not an empty object, and it belongs to
    // the caller.
    return new CSubEwkTblData(*this);
}

// Writes the version, the factors, and then proportions, rows and allocation records, each list
// led by its count. The number of factors and of values in a proportion is not written, so the
// sizes of those arrays are part of the format.
Acad::ErrorStatus CSubEwkTblData::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    for (double value : m_factors.m_value) filer->writeDouble(value);
    filer->writeInt32(static_cast<Adesk::Int32>(m_proportions.GetSize()));
    for (INT_PTR i = 0; i < m_proportions.GetSize(); ++i)
        for (double value : m_proportions[i].m_value) filer->writeDouble(value);
    filer->writeInt32(static_cast<Adesk::Int32>(m_rows.GetSize()));
    for (INT_PTR i = 0; i < m_rows.GetSize(); ++i) {
        const SUBGRADEEWK_STRUCT& row = m_rows[i];
        // Fields are written by number through the lists, not in the order of m_text: 25 and 26
        // come before 23 and 24.
        for (int field : kSubEwkFiledBeforeFlag) filer->writeString(static_cast<const wchar_t*>(row.Field(field)));
        filer->writeInt32(row.m_kmFlag);
        for (int field : kSubEwkFiledAfterFlag) filer->writeString(static_cast<const wchar_t*>(row.Field(field)));
        // The writer always files the current version, so these later fields are written
        // unconditionally; only the reader has to ask for the version.
        for (int field : kSubEwkFiledSince2) filer->writeString(static_cast<const wchar_t*>(row.Field(field)));
        for (int field : kSubEwkFiledSince3) filer->writeString(static_cast<const wchar_t*>(row.Field(field)));
    }
    filer->writeInt32(static_cast<Adesk::Int32>(m_allocations.GetSize()));
    for (INT_PTR i = 0; i < m_allocations.GetSize(); ++i) {
        const OneAllocationData& record = m_allocations[i];
        // Seven numbers, then two integers. The list of pointers in dwgInFields must name the same
        // members in the same order.
        for (double value : {record.m_cutStart, record.m_cutEnd, record.m_fillStart, record.m_fillEnd, record.m_soil,
                             record.m_rock, record.m_value})
            filer->writeDouble(value);
        filer->writeInt32(record.m_number);
        filer->writeInt32(record.m_kind);
    }
    return filer->filerStatus();
}

// Mirrors dwgOutFields step by step and stops at a failed status. What was read up to then stays
// in the object, so a caller has to look at the result before using the data.
Acad::ErrorStatus CSubEwkTblData::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // The loops below add to the lists, so rows from an earlier read into the same object would
    // otherwise remain in front. Emptying waits until the version is accepted, so a refused record
    // leaves the data untouched.
    m_rows.RemoveAll();
    m_allocations.RemoveAll();
    m_proportions.RemoveAll();
    for (double& value : m_factors.m_value)
        if (Acad::ErrorStatus es = filer->readDouble(&value); es != Acad::eOk) return es;
    // One counter serves all three lists in turn. A count of zero or less reads no elements.
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        EarthPro proportion;
        for (double& value : proportion.m_value)
            if (Acad::ErrorStatus es = filer->readDouble(&value); es != Acad::eOk) return es;
        m_proportions.Add(proportion);
    }
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        // A new row for each pass keeps fields that an older version lacks from inheriting the
        // previous row's text.
        SUBGRADEEWK_STRUCT row;
        for (int field : kSubEwkFiledBeforeFlag)
            if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, row.Field(field)); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = filer->readInt32(&row.m_kmFlag); es != Acad::eOk) return es;
        for (int field : kSubEwkFiledAfterFlag)
            if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, row.Field(field)); es != Acad::eOk) return es;
        // Version 1 rows carry 35 texts, version 2 adds 14 and version 3 two more, 51 in all.
        // Asking for a text the record does not have would shift every later read.
        if (version >= 2) {
            for (int field : kSubEwkFiledSince2)
                if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, row.Field(field)); es != Acad::eOk)
                    return es;
        }
        if (version >= 3) {
            for (int field : kSubEwkFiledSince3)
                if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, row.Field(field)); es != Acad::eOk)
                    return es;
        }
        m_rows.Add(row);
    }
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        OneAllocationData record;
        for (double* value : {&record.m_cutStart, &record.m_cutEnd, &record.m_fillStart, &record.m_fillEnd,
                              &record.m_soil, &record.m_rock, &record.m_value})
            filer->readDouble(value);
        filer->readInt32(&record.m_number);
        if (Acad::ErrorStatus es = filer->readInt32(&record.m_kind); es != Acad::eOk) return es;
        m_allocations.Add(record);
    }
    return filer->filerStatus();
}

// --- column items ---------------------------------------------------------

namespace {

// Positions in kSubEwkColumnKinds that the code refers to by name; they have to move along with
// the entries of that array.
constexpr int kSubEwkNumber = 1, kSubEwkStake = 2, kSubEwkCutArea = 3, kSubEwkFillArea = 4, kSubEwkHaul = 28,
              kSubEwkRemarks = 35;

// Links a column type, which is the position in the array below, to its two names and to the row
// field it shows.
struct SubEwkColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
    int field; // the row field shown; 0 for none
};

// Type and field numbers run apart, so neither can be computed from the other: type 8 shows field
// 7, but type 24 shows field 25 and type 26 field 23. Types are stored in column items, so
// inserting an entry would give existing styles other columns.
const SubEwkColumnKind kSubEwkColumnKinds[] = {
    {L"空数据", L"表头名称", 0},
    {L"行序号", L"序号", 0},
    {L"桩号", L"桩号", 1},
    {L"挖方面积", L"挖", 2},
    {L"填方面积", L"填", 3},
    {L"与前桩间距", L"距\n离\n(米)", 4},
    {L"总挖方", L"总\n数\n量", 5},
    {L"Ⅰ类土--比例", L"%", 6},
    {L"Ⅰ类土--挖方", L"数量", 7},
    {L"Ⅱ类土--比例", L"%", 8},
    {L"Ⅱ类土--挖方", L"数量", 9},
    {L"Ⅲ类土--比例", L"%", 10},
    {L"Ⅲ类土--挖方", L"数量", 11},
    {L"Ⅳ类土--比例", L"%", 12},
    {L"Ⅳ类土--挖方", L"数量", 13},
    {L"Ⅴ类土--比例", L"%", 14},
    {L"Ⅴ类土--挖方", L"数量", 15},
    {L"Ⅵ类土--比例", L"%", 16},
    {L"Ⅵ类土--挖方", L"数量", 17},
    {L"总填方", L"总数量", 18},
    {L"填方本桩利用--土方", L"土", 19},
    {L"填方本桩利用--石方", L"石", 20},
    {L"本桩利用--土方", L"土", 21},
    {L"本桩利用--石方", L"石", 22},
    {L"挖余--土方", L"土", 25},
    {L"挖余--石方", L"石", 26},
    {L"填缺--土方", L"土", 23},
    {L"填缺--石方", L"石", 24},
    {L"远运利用纵向调配示意", L"远 运 利 用\n纵向调配示意", 0},
    {L"借方--土方", L"土", 27},
    {L"借方--石方", L"石", 28},
    {L"弃方--土方", L"土", 29},
    {L"弃方--石方", L"石", 30},
    {L"总运量--土方", L"土", 0},
    {L"总运量--石方", L"石", 0},
    {L"备注", L"备  注", 0},
};

const SubEwkColumnKind* SubEwkColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kSubEwkColumnKinds)) ? &kSubEwkColumnKinds[type] : nullptr;
}

// Widths are in table units before the drawing scale is applied. Share columns are narrower than
// the volumes beside them, and the haul column is the widest because it holds a diagram. Unknown
// types get 10.
double SubEwkWidthOf(int type) {
    switch (type) {
    case 0: case 1: case 7: case 9: case 11: case 13: case 15: case 17: return 8;
    case 2: case kSubEwkRemarks: return 18;
    case 3: case 4: case 19: case 33: case 34: return 12;
    case kSubEwkHaul: return 22;
    default: return 10;
    }
}

// The sum a column shows (index of SUBGRADEEWK_SUM_STRUCT); -1 for none.
int SubEwkSumOf(int type) {
    const SubEwkColumnKind* kind = SubEwkColumnKindOf(type);
    // Stake and areas (fields 1 to 3) are not summed. The test also keeps out field 0, which would
    // otherwise match an empty place in kSubEwkSumFields. Type 8 shows field 7 and gives sum 3; a
    // share column such as type 7 finds no match and gives -1.
    if (kind == nullptr || kind->field < 4) return -1;
    for (int k = 0; k < SUBGRADEEWK_SUM_STRUCT::kTexts; ++k)
        if (kSubEwkSumFields[k] == kind->field) return k;
    return -1;
}

} // namespace

IMPLEMENT_DYNCREATE(CSubgradeEWKItem, CTableItem)

CSubgradeEWKItem::CSubgradeEWKItem(int dataType) {
    m_type = dataType;
    // An unknown type still gets a name and a width here, through the fallbacks of the two
    // functions.
    m_name = GetStringByDataType(dataType, true);
    m_width = SubEwkWidthOf(dataType);
}

void CSubgradeEWKItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CSubgradeEWKItem::GetStringByDataType(int type, bool header) const {
    const SubEwkColumnKind* kind = SubEwkColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CSubgradeEWKItem::AdjustMergeCol() {
    // The haul column is always merged, as one diagram runs over all its data rows. Group headings
    // and remarks keep their setting; the other columns are reset.
    if (m_type == kSubEwkHaul) m_mergeCol = 1;
    else if (m_type != 0 && m_type != kSubEwkRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

// Builds a heading over the given items. Type 0 brings a placeholder name, which is replaced at
// once; the order of the children is the order of the columns.
CSubgradeEWKItem* SubEwkGroup(const wchar_t* name, std::initializer_list<CTableItem*> children) {
    auto* group = new CSubgradeEWKItem(0);
    group->m_name = name;
    for (CTableItem* child : children) group->AddChild(child);
    return group;
}

CSubgradeEWKItem* SubEwkLeaf(int type) {
    return new CSubgradeEWKItem(type);
}

} // namespace

CSubgradeEWKTableStyle::CSubgradeEWKTableStyle() {
    SetTitle(L"路 基 土 石 方 数 量 表");
    SetShowColumIndex(1);
    // Only leaves become columns, and their index from left to right is what GetColumnData is
    // asked for when rows are filled. The deepest branch has four levels: cut heading, soil or
    // rock, class, and the share or volume.
    auto* root = new CTableItem;
    root->AddChild(SubEwkLeaf(kSubEwkStake));
    root->AddChild(SubEwkGroup(L"横断面积\n(平方米)", {SubEwkLeaf(3), SubEwkLeaf(4)}));
    root->AddChild(SubEwkLeaf(5));
    root->AddChild(SubEwkGroup(
        L"挖方分类及数量(立方米，天然方)",
        {SubEwkLeaf(6),
         SubEwkGroup(L"土", {SubEwkGroup(L"Ⅰ", {SubEwkLeaf(7), SubEwkLeaf(8)}),
                             SubEwkGroup(L"Ⅱ", {SubEwkLeaf(9), SubEwkLeaf(10)}),
                             SubEwkGroup(L"Ⅲ", {SubEwkLeaf(11), SubEwkLeaf(12)})}),
         SubEwkGroup(L"石", {SubEwkGroup(L"Ⅳ", {SubEwkLeaf(13), SubEwkLeaf(14)}),
                             SubEwkGroup(L"Ⅴ", {SubEwkLeaf(15), SubEwkLeaf(16)}),
                             SubEwkGroup(L"Ⅵ", {SubEwkLeaf(17), SubEwkLeaf(18)})})}));
    // Each side in its own measure: the cut natural, the fill compacted,
    // the in-place use on both (the fill it makes, the cut it takes).
    root->AddChild(SubEwkGroup(L"填方数量\n(立方米，压实方)",
                               {SubEwkLeaf(19), SubEwkGroup(L"本桩利用", {SubEwkLeaf(20), SubEwkLeaf(21)})}));
    // The order on the sheet is not the order of the types: the shortfall of fill (26, 27) stands
    // before the surplus of cut (24, 25). Code that fills cells therefore looks at m_type and not
    // at the column index.
    root->AddChild(SubEwkGroup(L"利用方数量(立方米)及运距(米)",
                               {SubEwkGroup(L"本桩利用\n(天然方)", {SubEwkLeaf(22), SubEwkLeaf(23)}),
                                SubEwkGroup(L"填 缺\n(压实方)", {SubEwkLeaf(26), SubEwkLeaf(27)}),
                                SubEwkGroup(L"挖 余\n(天然方)", {SubEwkLeaf(24), SubEwkLeaf(25)}), SubEwkLeaf(kSubEwkHaul)}));
    root->AddChild(SubEwkGroup(L"借方数量(天然方)\n(立方米)及运距(米)", {SubEwkLeaf(29), SubEwkLeaf(30)}));
    root->AddChild(SubEwkGroup(L"弃方数量(天然方)\n(立方米)及运距(米)", {SubEwkLeaf(31), SubEwkLeaf(32)}));
    root->AddChild(SubEwkGroup(L"总 运 量\n(立方米公里)", {SubEwkLeaf(33), SubEwkLeaf(34)}));
    root->AddChild(SubEwkLeaf(kSubEwkRemarks));
    SetData(root);
}

CSubgradeEWKTableStyle::~CSubgradeEWKTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSubgradeEwkTblEnt, CBaseTableEntity)

CSubgradeEwkTblEnt::CSubgradeEwkTblEnt() {
    SetTableType(kSubgradeEwkTable);
}

CSubgradeEwkTblEnt::~CSubgradeEwkTblEnt() = default;

CString CSubgradeEwkTblEnt::AppName() const {
    return GetAppName();
}

CString CSubgradeEwkTblEnt::SubEntityAppName() const {
    return L"classCSubgradeEwkTblEntSubEntity";
}

CString CSubgradeEwkTblEnt::GetAppName() {
    return L"classCSubgradeEwkTblEnt";
}

// Joins the names returned by GetAppName and SubEntityAppName; all three have to change together.
CString CSubgradeEwkTblEnt::GetFullAppName() {
    return L"classCSubgradeEwkTblEnt,classCSubgradeEwkTblEntSubEntity";
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetData(const SubgradeEwkArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CSubgradeEwkTblEnt::GetData(SubgradeEwkArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetAlloData(const OneAllocationArray& records) {
    // Appending after RemoveAll would lose the records if the page were handed its own array.
    if (&records != &m_allocations) {
        m_allocations.RemoveAll();
        m_allocations.Append(records);
    }
    return Acad::eOk;
}

void CSubgradeEwkTblEnt::GetAlloData(OneAllocationArray& records) const {
    if (&records != &m_allocations) records.Append(m_allocations);
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetSoilFactor(const SoilFactor& factors) {
    m_factors = factors;
    return Acad::eOk;
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetEarthProArray(const EarthProArray& proportions) {
    if (&proportions != &m_proportions) {
        m_proportions.RemoveAll();
        m_proportions.Append(proportions);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetIsKm(bool km) {
    // The switch affects the paging and adds a subtotal row to each table, so it has to be set
    // before tables are counted or drawn.
    m_isKm = km;
    return Acad::eOk;
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetIsQB(bool clearing) {
    m_isQB = clearing;
    return Acad::eOk;
}

Acad::ErrorStatus CSubgradeEwkTblEnt::SetIsInteger(bool integer) {
    m_isInteger = integer;
    return Acad::eOk;
}

// Works on the rows and the kilometre switch as they stand, so both have to be in place first.
bool CSubgradeEwkTblEnt::CalcSeperateArr(CUIntArray& starts, CUIntArray& ends) {
    return schedules::kinds::KmRuns(m_rows, m_isKm, starts, ends);
}

bool CSubgradeEwkTblEnt::CalcUnitDataCount(int& perTable) {
    return schedules::kinds::KmPerTable(*this, m_isKm, perTable);
}

bool CSubgradeEwkTblEnt::CalcTblCount(int& tables) {
    return schedules::kinds::KmPagedCount(*this, tables);
}

// Has to agree with CalcTblCount, since DrawTableEnt takes the number of tables from one and the
// rows of a table from the other.
bool CSubgradeEwkTblEnt::GetTableItemRange(int table, int& first, int& last) {
    return schedules::kinds::KmPagedRange(*this, table, first, last);
}

bool CSubgradeEwkTblEnt::SumIntervals(const SubgradeEwkArray& rows, int first, int last, int decimals,
                                      SUBGRADEEWK_SUM_STRUCT& sum) {
    // An interval needs two stakes, so a single row has nothing to sum. In that case the sum is
    // left as it was passed in.
    if (first < 0 || first >= last || last >= rows.GetSize()) return false;
    for (int k = 0; k < SUBGRADEEWK_SUM_STRUCT::kTexts; ++k) {
        // Empty places are skipped, and their texts are left alone.
        if (kSubEwkSumFields[k] == 0) continue;
        double total = 0.0;
        // The row at last is left out, because each row carries the interval that follows its
        // stake. Rows 0 to 4 bound four intervals, so rows 0 to 3 are added; a table that starts
        // again at stake 4 then counts row 4 itself, and nothing is counted twice.
        for (int i = first; i < last; ++i) total += schedules::kinds::NumberOf(rows[i].Field(kSubEwkSumFields[k]));
        // Rounding happens once, on the finished total, not on each row's number.
        sum.m_text[k] = TablePub::FormatString(total, decimals, false);
    }
    return true;
}

// Fills one row of the table by asking the style for the type behind each column. The label goes
// to the stake column; columns that have no sum, such as the shares and the haul diagram, are not
// written.
void CSubgradeEwkTblEnt::WriteSumData(const wchar_t* label, CTableEntity* table, int row,
                                      const SUBGRADEEWK_SUM_STRUCT& sum) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || table == nullptr) return;
    for (int column = 0; column < table->numColumns(); ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        if (leaf->m_type == kSubEwkStake) {
            schedules::kinds::WriteSumLabel(*table, *style, row, column, label, kSubEwkCutArea, kSubEwkFillArea);
        } else if (const int k = SubEwkSumOf(leaf->m_type); k >= 0) {
            table->setTextString(row, column, sum.m_text[k]);
        }
    }
}

// Nothing is added up here: the subtotals are read from fields 32 to 52 of the row that closes the
// kilometre, so they have to be computed before the rows reach the page.
void CSubgradeEwkTblEnt::WriteKmData(CTableEntity* table, int row, int last) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || table == nullptr) return;
    const int decimals = m_isInteger ? 0 : style->GetDataPrec();
    // The closing row is the table's last row, and only if its flag is set. For a table that ends
    // inside a kilometre this is null, and the row gets its label but no figures.
    const SUBGRADEEWK_STRUCT* closing = last >= 0 && last < m_rows.GetSize() && m_rows[last].m_kmFlag != 0 ? &m_rows[last] : nullptr;
    // The subtotal field of each column type: the distance as it stands,
    // cut volumes with the volumes' decimals, the rest with at most three.
    struct KmColumn {
        int type, field;
        bool cut;
    };
    // The subtotal is a different field from the one the column shows in normal rows: the class Ⅰ
    // volume, type 8, shows field 7 in a row and field 34 here. A type missing from this list gets
    // no text.
    static const KmColumn kKmColumns[] = {
        {6, 33, true},  {8, 34, true},  {10, 35, true},  {12, 36, true},  {14, 37, true},  {16, 38, true},
        {18, 39, true}, {19, 40, false}, {20, 51, false}, {21, 52, false}, {29, 41, false}, {30, 42, false}, {31, 43, false}, {32, 44, false},
        {22, 45, false}, {23, 46, false}, {26, 47, false}, {27, 48, false}, {24, 49, false}, {25, 50, false},
    };
    for (int column = 0; column < table->numColumns(); ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        if (leaf->m_type == kSubEwkStake) {
            schedules::kinds::WriteSumLabel(*table, *style, row, column, L"本公里小计", kSubEwkCutArea, kSubEwkFillArea);
            continue;
        }
        if (closing == nullptr) continue;
        if (leaf->m_type == 5) {
            // The distance is copied as text, without passing through a number format.
            table->setTextString(row, column, closing->Field(32));
            continue;
        }
        for (const KmColumn& km : kKmColumns)
            if (km.type == leaf->m_type)
                table->setTextString(row, column, TablePub::FormatString(closing->Field(km.field), km.cut ? decimals : 3, false));
    }
}

bool CSubgradeEwkTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    // Returning false means nothing was sent to the stream.
    if (style == nullptr || style->GetColumns() < 1 || m_rows.IsEmpty()) return false;
    int tables = 0, first = 0, last = -1;
    if (!CalcTblCount(tables) || !GetTableItemRange(table, first, last)) return false;
    // Tables count from 0, so of three tables number 2 is the last one and carries the grand
    // total.
    const bool lastTable = tables == table + 1;
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    // Header and data rows take the indexes below rows, so rows itself is the page subtotal.
    const int rows = GetTableRows(table, perTable);
    // With rows = 20 and kilometres on, the page subtotal is row 20, the kilometre row 21 and the
    // total row 22, 23 rows on the last table and 22 on the others. Without kilometres the total
    // moves up to row 21.
    const int kmRow = rows + 1, totalRow = rows + 1 + (m_isKm ? 1 : 0);
    const int allRows = totalRow + (lastTable ? 1 : 0);
    // The table lives on the stack for this one drawing; it is never added to a database.
    CTableEntity entity(allRows, columns);
    schedules::kinds::FormatHalfRowTable(*this, entity, header, rows, at);
    // Keeps the range inside the rows, as the column functions and the sums below index m_rows
    // with it.
    last = std::min(last, GetDataCount() - 1);
    // The first function separates figures that belong to a stake (types 1 to 4: number, stake,
    // two areas) from those of the interval between two stakes, which sit half a row lower. The
    // second returns a pointer into m_rows, or null for a column without a field, so the rows must
    // not change while the table is filled.
    schedules::kinds::RecordColumns shown{
        kSubEwkNumber, schedules::kinds::RecordColumns::kAfter,
        [](int type) { return type < kSubEwkNumber || type > kSubEwkFillArea; },
        [this](int type, int record) -> const CString* {
            const SubEwkColumnKind* kind = SubEwkColumnKindOf(type);
            return kind != nullptr && kind->field > 0 ? &m_rows[record].Field(kind->field) : nullptr;
        }};
    schedules::kinds::FillRecordRows(*style, entity, header, rows, first, last, shown);
    SUBGRADEEWK_SUM_STRUCT sum;
    SumIntervals(m_rows, first, last, style->GetDataPrec(), sum);
    WriteSumData(L"本页小计", &entity, rows, sum);
    if (m_isKm) WriteKmData(&entity, kmRow, last);
    if (lastTable) {
        SUBGRADEEWK_SUM_STRUCT total;
        // Runs over all the rows of the road rather than this table's, again leaving out the last
        // one.
        SumIntervals(m_rows, 0, GetDataCount() - 1, style->GetDataPrec(), total);
        WriteSumData(L"合      计", &entity, totalRow, total);
    }
    // The cells have to be complete by now; what follows is drawn separately, beside or over the
    // table.
    stream->Entity(&entity);
    // The note on the line under the table, from its left edge.
    if (!m_note.IsEmpty()) {
        // The text sits one text height below the bottom border: with the top at 100, a table 60
        // high and text 3 high, its point is at 37.
        const double textHeight = style->DataTextH() * GetDrawScale();
        TablePub::DrawTextW(stream, m_note.GetString(),
                            AcGePoint3d(at.x, at.y - entity.height() - textHeight, at.z), textHeight, 0, 0.0);
    }
    // The haul diagram over the first haul column's data rows.
    double left = 0.0;
    // Adds up the scaled widths until the haul column is reached, so left is its distance from the
    // table's left edge. The diagram starts below the header rows, and a style without a haul
    // column draws none.
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        const double width = leaf != nullptr ? leaf->GetWidth() * GetDrawScale() : 0.0;
        if (leaf != nullptr && leaf->m_type == kSubEwkHaul) {
            const AcGePoint3d origin(at.x + left, at.y - style->GetHeaderRowHeight() * GetDrawScale(), at.z);
            DrawHaulAllocation(stream, table, origin, style->RowHeight() * GetDrawScale(), width);
            break;
        }
        left += width;
    }
    return true;
}

void CSubgradeEwkTblEnt::DrawHaulAllocation(Tarvel::CStreamAcad* stream, int table, const AcGePoint3d& origin,
                                            double rowHeight, double columnWidth) {
    int first = 0, last = -1;
    if (m_allocations.IsEmpty() || GetStyle() == nullptr || !GetTableItemRange(table, first, last)) return;
    AcGeDoubleArray all, stakes;
    GetStakeArr(all);
    // Stakes and rows are matched by index. If the stake list is shorter than the range of the
    // table, no diagram is drawn.
    if (first < 0 || last >= all.length()) return;
    for (int i = first; i <= last; ++i) stakes.append(all[i]);
    // The ends of the list are taken as the lowest and highest stake, which relies on ascending
    // stakes.
    const double lo = stakes[0], hi = stakes[stakes.length() - 1];
    std::vector<OneAllocationData> shown;
    for (INT_PTR i = 0; i < m_allocations.GetSize(); ++i) {
        const OneAllocationData& record = m_allocations[i];
        // A record spans from the earlier start to the later end of its cut and fill. On a table
        // from 1000 to 1500, cut at 800 to 900 with fill at 1600 to 1700 is kept, because the haul
        // passes across it; cut at 700 to 900 with fill at 600 to 650 ends at 900 and is dropped.
        const double from = std::min(record.m_cutStart, record.m_fillStart);
        const double to = std::max(record.m_cutEnd, record.m_fillEnd);
        if (from <= hi && to >= lo) shown.push_back(record);
    }
    CAllcotionMapDraw drawer(L"");
    // Sizes arrive already multiplied by the drawing scale, and all settings, stakes and records
    // have to be given before Draw.
    drawer.SetScale(GetDrawScale());
    drawer.SetIsInteger(m_isInteger);
    drawer.SetRowHeight(rowHeight);
    drawer.SetColumnWidth(columnWidth);
    drawer.SetTextHeight(GetStyle()->DataTextH() * GetDrawScale());
    drawer.SetDecimals(GetStyle()->GetDataPrec());
    drawer.SetStakes(stakes);
    drawer.SetRecords(shown);
    drawer.Draw(stream, origin);
}

CString CSubgradeEwkTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    // An index outside the rows gives an empty text, which also covers a page without rows.
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CSubgradeEwkTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CSubgradeEwkTblEnt;
    added->SetDefStyle(new CSubgradeEWKTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // Rows, factors, proportions and allocation records are handed over whole, so the new page can
    // work out its own range and its totals over all rows. A new setting of this class has to be
    // added to this list, or further pages would lose it.
    added->SetData(m_rows);
    added->SetIsKm(m_isKm);
    added->SetIsQB(m_isQB);
    added->SetIsInteger(m_isInteger);
    added->SetFileType(m_fileType);
    added->SetSoilFactor(m_factors);
    added->SetEarthProArray(m_proportions);
    added->SetAlloData(m_allocations);
    added->SetNote(m_note);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}

// The switches are written directly, the lists through a temporary data object with its own
// version number, and the note last. DwgInFields depends on this order.
Acad::ErrorStatus CSubgradeEwkTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeBool(m_isKm);
    filer->writeBool(m_isInteger);
    filer->writeBool(m_isQB);
    filer->writeInt32(m_fileType);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    CSubEwkTblData record;
    record.SetDataArr(m_rows);
    record.SetAlloData(m_allocations);
    record.SetFactor(m_factors);
    record.SetProArr(m_proportions);
    StoreRows(record, filer);
    // The note follows the record because it joined the layout in version 2; ahead of the record
    // it would shift what version 1 drawings hold.
    filer->writeString(m_note.GetString());
    return filer->filerStatus();
}

Acad::ErrorStatus CSubgradeEwkTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // The settings are read into locals and taken over together, once the last read has succeeded.
    bool km = false, integer = false, clearing = false;
    Adesk::Int32 fileType = 1;
    filer->readBool(&km);
    filer->readBool(&integer);
    filer->readBool(&clearing);
    if (Acad::ErrorStatus es = filer->readInt32(&fileType); es != Acad::eOk) return es;
    m_isKm = km;
    m_isInteger = integer;
    m_isQB = clearing;
    m_fileType = fileType;
    CSubEwkTblData record;
    // If no record is loaded, the lists and factors keep their present contents, and reading goes
    // on with the note.
    if (LoadRows(record, filer)) {
        OneAllocationArray allocations;
        record.GetAlloData(allocations);
        SetAlloData(allocations);
        SubgradeEwkArray rows;
        record.GetDataArr(rows);
        SetData(rows);
        SetEarthProArray(record.GetProArr());
        SetSoilFactor(record.GetFactor());
    }
    // A record before the note has none.
    m_note.Empty();
    if (version >= 2) {
        // LoadRows reports only true or false, so the filer is asked for its status before more is
        // read from it.
        if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
        if (Acad::ErrorStatus es = TablePub::ReadFilerString(filer, m_note); es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}
