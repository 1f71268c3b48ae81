// The land-use table: data object, column items, default style, the
// half-row tables with their areas between stakes, the sum rows and the
// further pages.
#include "schedules/kinds/landstktable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

// Draws the pages of a land-use table and stores them in the drawing. The default style builds a
// tree of columns whose leaves carry a data type; that number picks a column's heading, its width
// and the row text it shows, so DrawTableEnt can walk the style's columns in whatever order they
// stand. A record takes two half-height rows, which lets an area stand across the line between two
// stakes. Rows arrive through SetData, from a caller or from DwgInFields, and are held as texts,
// so the sums are taken from the texts as well.
ACRX_DXF_DEFINE_MEMBERS(CRDLandStkTblData, CTblDataObject, 23, 3, 0, RDLANDSTKTBLDATA,
                        "\"schedules\"\nThe rows and stakes of a land-use table.")

// --- column items ---------------------------------------------------------

namespace {

// These numbers are positions in kLandColumnKinds and in the field list of LandFieldOf; a type
// that is inserted or moved must change in all three places.
constexpr int kLandStake = 2, kLandArea = 9, kLandRemarks = 10;

// The entries are filled by position: the short name first, then the heading that the table
// prints.
struct LandColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
    double width;
};

// Indexed by data type, so the order is fixed. Entry 0 serves the group headings, which show no
// data of their own.
const LandColumnKind kLandColumnKinds[] = {
    {L"空数据", L"表头名称", 22},
    {L"行序号", L"序号", 8},
    {L"桩号", L"桩号", 22},
    {L"左侧用地界至中桩距离", L"左侧用地界\n至中桩距离", 16},
    {L"左侧边桩X坐标", L"X", 16},
    {L"左侧边桩Y坐标", L"Y", 16},
    {L"右侧用地界至中桩距离", L"右侧用地界\n至中桩距离", 16},
    {L"右侧边桩X坐标", L"X", 16},
    {L"右侧边桩Y坐标", L"Y", 16},
    {L"占地面积", L"占地面积\n（平方米）", 16},
    {L"备注", L"备注", 22},
};

const LandColumnKind* LandColumnKindOf(int type) {
    // The type can come from a stored style, so it is checked against both ends; callers must
    // expect null.
    return type >= 0 && type < static_cast<int>(std::size(kLandColumnKinds)) ? &kLandColumnKinds[type] : nullptr;
}

// The row field a data type shows (the area aside); -1 for none.
int LandFieldOf(int type) {
    // The fields do not follow the column order: type 6, the right-hand distance, shows field 2,
    // while types 4 and 5 show fields 4 and 5.
    static const int kFields[] = {-1, -1, 0, 1, 4, 5, 2, 6, 7, 3, -1};
    return type >= 0 && type < static_cast<int>(std::size(kFields)) ? kFields[type] : -1;
}

} // namespace

IMPLEMENT_DYNCREATE(CLandStkItem, CTableItem)

CLandStkItem::CLandStkItem(int dataType) {
    m_type = dataType;
    // A type outside the list leaves the name and width as the base class set them.
    if (const LandColumnKind* kind = LandColumnKindOf(dataType)) {
        m_name = kind->header;
        m_width = kind->width;
    }
}

void CLandStkItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CLandStkItem::GetStringByDataType(int type, bool header) const {
    const LandColumnKind* kind = LandColumnKindOf(type);
    // An unknown type gets the heading of type 0, whichever of the two names was asked for.
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CLandStkItem::AdjustMergeCol() {
    // Group headings and the remarks column may keep a merge setting; for the other types it is
    // reset to 0.
    if (m_type != 0 && m_type != kLandRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

CLandStkItem* LandGroup(const wchar_t* name, int left, int right) {
    auto* group = new CLandStkItem(0);
    // The constructor has just given the group the placeholder heading of type 0, so the real name
    // must be set after it.
    group->m_name = name;
    group->AddChild(new CLandStkItem(left));
    group->AddChild(new CLandStkItem(right));
    return group;
}

} // namespace

// Gives eight leaf columns, types 2 to 9 in order, with the coordinate pairs 4, 5 and 7, 8 each
// under a group. The running number (1) and the remarks (10) are known types but not part of the
// default.
CLandStkTableStyle::CLandStkTableStyle() {
    SetTitle(L"占 地 面 积 表");
    auto* root = new CTableItem;
    root->AddChild(new CLandStkItem(kLandStake));
    root->AddChild(new CLandStkItem(3));
    root->AddChild(LandGroup(L"左侧边桩坐标", 4, 5));
    root->AddChild(new CLandStkItem(6));
    root->AddChild(LandGroup(L"右侧边桩坐标", 7, 8));
    root->AddChild(new CLandStkItem(kLandArea));
    SetData(root);
}




CLandStkTableStyle::~CLandStkTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDLandStkTblEnt, CBaseTableEntity)

CRDLandStkTblEnt::CRDLandStkTblEnt() {
    SetTableType(kLandStkTable);
}

CRDLandStkTblEnt::~CRDLandStkTblEnt() = default;

CString CRDLandStkTblEnt::AppName() const {
    return GetAppName();
}

CString CRDLandStkTblEnt::SubEntityAppName() const {
    return L"classCRDLandStkTblEntSubEntity";
}

CString CRDLandStkTblEnt::GetAppName() {
    return L"classCRDLandStkTblEnt";
}

CString CRDLandStkTblEnt::GetFullAppName() {
    // Must stay the two names returned by GetAppName and SubEntityAppName, joined by a comma.
    return L"classCRDLandStkTblEnt,classCRDLandStkTblEntSubEntity";
}

Acad::ErrorStatus CRDLandStkTblEnt::SetStartStake(double stake) {
    m_start = stake;
    return Acad::eOk;
}

Acad::ErrorStatus CRDLandStkTblEnt::SetEndStake(double stake) {
    m_end = stake;
    return Acad::eOk;
}

Acad::ErrorStatus CRDLandStkTblEnt::SetStakeArr(const AcGeDoubleArray& stakes) {
    // The class name in front is needed: without it the method would call itself without end.
    CBaseTableEntity::SetStakeArr(stakes);
    return Acad::eOk;
}

Acad::ErrorStatus CRDLandStkTblEnt::SetData(const ZDMJBArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDLandStkTblEnt::GetData(ZDMJBArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDLandStkTblEnt::SetDataGetType(int type) {
    m_dataGetType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CRDLandStkTblEnt::SetUpdateAllRoad(int all) {
    m_updateAllRoad = all;
    return Acad::eOk;
}

// The order of the writes is the format, and DwgInFields reads in the same order. A new field
// needs a higher version and a matching test on reading.
Acad::ErrorStatus CRDLandStkTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeDouble(m_start);
    filer->writeDouble(m_end);
    filer->writeInt32(m_dataGetType);
    filer->writeInt32(m_updateAllRoad);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    CRDLandStkTblData record;
    record.SetDataArr(m_rows);
    // The stakes travel in the same record as the rows, so that reading restores both or neither.
    AcGeDoubleArray stakes;
    GetStakeArr(stakes);
    record.SetStkArr(stakes);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDLandStkTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Data of a newer version is refused before its fields are read, and the object is then kept
    // as a proxy.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    Adesk::Int32 getType = 0, all = 0;
    filer->readDouble(&m_start);
    filer->readDouble(&m_end);
    filer->readInt32(&getType);
    if (Acad::ErrorStatus es = filer->readInt32(&all); es != Acad::eOk) return es;
    // The two numbers go through locals and reach the members only once the reads before them have
    // succeeded.
    m_dataGetType = getType;
    m_updateAllRoad = all;
    CRDLandStkTblData record;
    if (LoadRows(record, filer)) {
        AcGeDoubleArray stakes;
        record.GetStkArr(stakes);
        SetStakeArr(stakes);
        ZDMJBArray rows;
        record.GetDataArr(rows);
        SetData(rows);
    }
    return filer->filerStatus();
}

// Adds the areas of the records after `first` up to `last`. An area belongs to the stretch between
// its record and the one before, so that of `first` lies outside: for records 3 to 6 the rows 4, 5
// and 6 count. A single record gives a sum of zero. On a bad range `sum` is left as the caller
// made it.
bool CRDLandStkTblEnt::SumShownAreas(const ZDMJBArray& rows, int first, int last, int decimals,
                                     ZDMJB_STRUCT& sum) {
    if (first < 0 || first > last || last >= rows.GetSize()) return false;
    double total = 0.0;
    for (int i = first + 1; i <= last; ++i) total += TablePub::ShownNumber(rows[i].m_text[3]);
    sum = ZDMJB_STRUCT();
    sum.m_text[3] = TablePub::FormatString(total, decimals, false);
    return true;
}

void CRDLandStkTblEnt::WriteSumData(const wchar_t* label, CTableEntity* table, int row, const ZDMJB_STRUCT& sum) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || table == nullptr) return;
    for (int column = 0; column < table->numColumns(); ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        // A column without an item is passed over; the cells of types other than stake and area
        // are left alone.
        if (leaf == nullptr) continue;
        if (leaf->m_type == kLandStake) table->setTextString(row, column, label);
        else if (leaf->m_type == kLandArea) table->setTextString(row, column, sum.m_text[3]);
    }
}

bool CRDLandStkTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || style->GetColumns() < 1) return false;
    const int columns = style->GetColumns();
    int tables = 0;
    // `table` counts from 0, so with three tables it is table 2 that gets the extra row for the
    // grand total.
    const bool lastTable = CalcTblCount(tables) && tables == table + 1;
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    // `rows` ends the data rows and is also the index of the page sum. With 9 rows the sum stands
    // in row 9, the total in row 10, and the last table has 11 rows.
    const int allRows = rows + 1 + (lastTable ? 1 : 0);
    CTableEntity entity(allRows, columns);
    ModifyTblEntByStyle(&entity, allRows, columns);
    entity.setPosition(at);
    int first = 0, last = -1;
    // Without a range no record passes the test against `last`, so the table is drawn with empty
    // data cells and empty sums.
    if (!GetTableItemRange(table, first, last)) last = -1;
    last = std::min(last, GetDataCount() - 1);
    for (int row = header; row < rows; ++row) entity.setRowHeight(row, style->RowHeight() * GetDrawScale() * 0.5);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        // With 3 header rows and 9 rows in all, the records start at rows 3, 5 and 7. Other
        // columns merge 3–4, 5–6 and 7–8; the area column merges 4–5 and 6–7, leaving rows 3 and 8
        // single.
        for (int j = header; j < rows; j += 2) {
            if (leaf->m_type != kLandArea) entity.mergeCells(j, std::min(j + 1, rows - 1), column, column);
            else if (j < rows - 2) entity.mergeCells(j + 1, j + 2, column, column);
        }
        for (int j = header; j < rows; j += 2) {
            const int d = (j - header) / 2, m = first + d;
            entity.setTextAlign(j, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            // Tested after the alignment, so that rows below the last record are aligned too.
            if (m > last) continue;
            if (leaf->m_type == 1) {
                entity.setTextString(j, column, TablePub::FormatString(d + 1.0, 0, false));
            } else if (leaf->m_type == kLandArea) {
                // Row j − 1 is the upper cell of the merged pair between this record and the one
                // before. The first record has no such pair in this table, so its area is not
                // shown here.
                if (d > 0) entity.setTextString(j - 1, column, m_rows[m].m_text[3]);
            } else if (const int field = LandFieldOf(leaf->m_type); field >= 0) {
                entity.setTextString(j, column, m_rows[m].m_text[field]);
            }
        }
    }
    ZDMJB_STRUCT sum;
    SumShownAreas(m_rows, first, last, style->GetDataPrec(), sum);
    WriteSumData(L"本页小计", &entity, rows, sum);
    if (lastTable) {
        ZDMJB_STRUCT total;
        // The grand total runs over the whole list, not just this table's records.
        SumShownAreas(m_rows, 0, GetDataCount() - 1, style->GetDataPrec(), total);
        WriteSumData(L"合     计", &entity, rows + 1, total);
    }
    stream->Entity(&entity, true);
    return true;
}

CString CRDLandStkTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    // Both ends are checked, as either one indexes the rows; a bad one gives an empty text.
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CRDLandStkTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDLandStkTblEnt;
    added->SetDefStyle(new CLandStkTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The new page gets the whole list and not just its own share, since its grand total runs over
    // all rows.
    added->SetData(m_rows);
    added->SetStartStake(m_start);
    added->SetEndStake(m_end);
    added->SetUpdateAllRoad(m_updateAllRoad);
    added->SetDataGetType(m_dataGetType);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
