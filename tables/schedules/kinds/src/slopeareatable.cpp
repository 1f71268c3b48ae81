// The slope area table: data object, column items, default style, the
// half-row tables with the stretches between stakes, the sum rows and the
// further pages.
#include "schedules/kinds/slopeareatable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

// Draws the pages of a slope area table for one side of the road and stores them in the drawing.
// One list of column kinds says for a data type which heading it has, which row text it shows and
// whether its value belongs to a record or to the stretch before it. DrawTableEnt hands that
// knowledge to the shared half-row drawing as two small functions, then adds the page sum and, on
// the last table, the grand total itself. The rows are texts set through SetData or read by
// DwgInFields, and the sums turn them back into numbers.
ACRX_DXF_DEFINE_MEMBERS(CSlopeAreaTblData, CTblDataObject, 23, 3, 0, SLOPEAREATBLDATA,
                        "\"schedules\"\nThe rows of a slope area table.")

Acad::ErrorStatus CSlopeAreaTblData::SetData(const SlopeAreaArray& rows) {
    SetDataArr(rows);
    return Acad::eOk;
}

void CSlopeAreaTblData::GetData(SlopeAreaArray& rows) const {
    GetDataArr(rows);
}

// --- column items ---------------------------------------------------------

namespace {

// Positions in kSlopeAreaColumnKinds; the list and these numbers must be changed together.
constexpr int kSlopeAreaNumber = 1, kSlopeAreaStake = 2, kSlopeFillArea = 8, kSlopeCutArea = 9, kSlopeAreaRemarks = 10;

// The heading stands before the short name, and the entries are filled by position, so swapping
// the two members would swap the texts without an error from the compiler.
struct SlopeAreaColumnKind {
    const wchar_t* header;
    const wchar_t* shortName;
    int field; // the row field shown; -1 for none
    // True when the value describes the stretch between a record and the one before, and so is
    // drawn across their border.
    bool between;
};

// The same heading can occur more than once: types 4 and 6 both print as fill, told apart by their
// group heading and by the short name.
const SlopeAreaColumnKind kSlopeAreaColumnKinds[] = {
    {L"表头名称", L"空数据", -1, false},
    {L"序号", L"行序号", -1, false},
    {L"桩号", L"桩号", 0, false},
    {L"间距", L"与前桩间距", 1, true},
    {L"填方", L"填方断面坡长", 2, false},
    {L"挖方", L"挖方断面坡长", 3, false},
    {L"填方", L"填方平均断面坡长", 4, true},
    {L"挖方", L"挖方平均断面坡长", 5, true},
    {L"填方(平方米)", L"填方面积", 6, true},
    {L"挖方(平方米)", L"挖方面积", 7, true},
    {L"备注", L"备注", -1, false},
};

const SlopeAreaColumnKind* SlopeAreaColumnKindOf(int type) {
    // The list's own size is the limit, so an added entry is covered without a change here.
    return type >= 0 && type < static_cast<int>(std::size(kSlopeAreaColumnKinds)) ? &kSlopeAreaColumnKinds[type]
                                                                                   : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CSlopeAreaItem, CTableItem)

CSlopeAreaItem::CSlopeAreaItem(int dataType) {
    m_type = dataType;
    // Within the constructor this is this class's own lookup; an unknown type gets the placeholder
    // heading, never an empty one.
    m_name = GetStringByDataType(dataType, true);
    m_width = 18.0;
}

void CSlopeAreaItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CSlopeAreaItem::GetStringByDataType(int type, bool header) const {
    const SlopeAreaColumnKind* kind = SlopeAreaColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CSlopeAreaItem::AdjustMergeCol() {
    // The merge setting survives only on group headings and on the remarks column.
    if (m_type != 0 && m_type != kSlopeAreaRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

// Two leaves under a common heading. The group has type 0 and so shows no row field; its name
// replaces the placeholder from the constructor.
CSlopeAreaItem* SlopeAreaGroup(const wchar_t* name, int left, int right) {
    auto* group = new CSlopeAreaItem(0);
    group->m_name = name;
    group->AddChild(new CSlopeAreaItem(left));
    group->AddChild(new CSlopeAreaItem(right));
    return group;
}

} // namespace

// The default has eight leaf columns, types 2 to 9. The headings of 4 to 7 say just fill or cut,
// so they need their groups to be understood.
CSlopeAreaTableStyle::CSlopeAreaTableStyle() {
    SetTitle(L"边坡工程量统计表");
    auto* root = new CTableItem;
    root->AddChild(new CSlopeAreaItem(kSlopeAreaStake));
    root->AddChild(new CSlopeAreaItem(3));
    root->AddChild(SlopeAreaGroup(L"断面坡长(米)", 4, 5));
    root->AddChild(SlopeAreaGroup(L"平均断面坡长(米)", 6, 7));
    root->AddChild(new CSlopeAreaItem(kSlopeFillArea));
    root->AddChild(new CSlopeAreaItem(kSlopeCutArea));
    SetData(root);
}

CSlopeAreaTableStyle::~CSlopeAreaTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSlopeAreaTblEnt, CBaseTableEntity)

CSlopeAreaTblEnt::CSlopeAreaTblEnt() {
    SetTableType(kSlopeAreaTable);
}

CSlopeAreaTblEnt::~CSlopeAreaTblEnt() = default;

CString CSlopeAreaTblEnt::AppName() const {
    return GetAppName();
}

CString CSlopeAreaTblEnt::SubEntityAppName() const {
    return L"classCSlopeAreaTblEntSubEntity";
}

CString CSlopeAreaTblEnt::GetAppName() {
    return L"classCSlopeAreaTblEnt";
}

CString CSlopeAreaTblEnt::GetFullAppName() {
    return L"classCSlopeAreaTblEnt,classCSlopeAreaTblEntSubEntity";
}

Acad::ErrorStatus CSlopeAreaTblEnt::SetData(const SlopeAreaArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CSlopeAreaTblEnt::GetData(SlopeAreaArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CSlopeAreaTblEnt::SetIsLeft(bool left) {
    m_isLeft = left;
    return Acad::eOk;
}

Acad::ErrorStatus CSlopeAreaTblEnt::SetIsProjection(bool projected) {
    m_isProjection = projected;
    return Acad::eOk;
}

CString CSlopeAreaTblEnt::GetTitle() {
    if (GetStyle() == nullptr) return CString();
    // The side is put in front at the time of asking and the style's title stays without it, so a
    // copied style does not carry the side along.
    return CString(m_isLeft ? L"左侧" : L"右侧") + GetStyle()->Title();
}

// Totals the distance and the two areas over the stretches inside the range. Each value reaches
// back to the record before, so the one of `first` is left out: records 0 to 3 have three
// stretches, in rows 1, 2 and 3. On a bad range it returns false and leaves `sum` untouched.
bool CSlopeAreaTblEnt::SumIntervals(const SlopeAreaArray& rows, int first, int last, int decimals,
                                    SLOPEAREA_STRUCT& sum) {
    if (first < 0 || first > last || last >= rows.GetSize()) return false;
    double distance = 0.0, fill = 0.0, cut = 0.0;
    for (int i = first + 1; i <= last; ++i) {
        distance += schedules::kinds::NumberOf(rows[i].m_text[1]);
        fill += schedules::kinds::NumberOf(rows[i].m_text[6]);
        cut += schedules::kinds::NumberOf(rows[i].m_text[7]);
    }
    // Clears the other texts: the section lengths and their averages have no meaningful total, so
    // their fields stay blank.
    sum = SLOPEAREA_STRUCT();
    sum.m_text[1] = TablePub::FormatString(distance, decimals, true);
    sum.m_text[6] = TablePub::FormatString(fill, decimals, true);
    sum.m_text[7] = TablePub::FormatString(cut, decimals, true);
    return true;
}

void CSlopeAreaTblEnt::WriteSumData(const wchar_t* label, CTableEntity* table, int row, const SLOPEAREA_STRUCT& sum) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || table == nullptr) return;
    for (int column = 0; column < table->numColumns(); ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        // The label goes below the stakes; a style without a stake column gets its sums without a
        // label.
        if (leaf->m_type == kSlopeAreaStake) table->setTextString(row, column, label);
        else if (leaf->m_type == kSlopeFillArea) table->setTextString(row, column, sum.m_text[6]);
        else if (leaf->m_type == kSlopeCutArea) table->setTextString(row, column, sum.m_text[7]);
    }
}

bool CSlopeAreaTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    AcGeDoubleArray stakes;
    GetStakeArr(stakes);
    // Each row must have its stake: when the two counts differ nothing is drawn. Rows are tested
    // for emptiness first, as two empty lists would count as equal.
    if (style == nullptr || m_rows.IsEmpty() || m_rows.GetSize() != stakes.length() || style->GetColumns() < 1)
        return false;
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) return false;
    int tables = 0;
    // `table` is counted from 0 while `tables` is a number of tables, hence the + 1.
    const bool lastTable = CalcTblCount(tables) && tables == table + 1;
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    // One row below the data for the page sum, and a second on the last table for the total. With
    // 12 rows these are rows 12 and 13, and the table is created with 14.
    const int allRows = rows + 1 + (lastTable ? 1 : 0);
    CTableEntity entity(allRows, columns);
    // Comes before the records are filled in, and covers the sum rows too, which keep the full row
    // height.
    schedules::kinds::FormatHalfRowTable(*this, entity, header, rows, at);
    // The text function below indexes the rows without a check of its own, so the last record must
    // not pass the end of the data.
    last = std::min(last, GetDataCount() - 1);
    // The values between records belong to the later one, hence kBefore: the first record of a
    // table shows none, just as SumIntervals leaves it out.
    schedules::kinds::RecordColumns shown{
        kSlopeAreaNumber, schedules::kinds::RecordColumns::kBefore,
        [](int type) {
            const SlopeAreaColumnKind* kind = SlopeAreaColumnKindOf(type);
            return kind != nullptr && kind->between;
        },
        [this](int type, int record) -> const CString* {
            const SlopeAreaColumnKind* kind = SlopeAreaColumnKindOf(type);
            // The pointer leads into the page's own rows, which do not change while the table is
            // drawn. Null leaves the cell empty, as for the remarks.
            return kind != nullptr && kind->field >= 0 ? &m_rows[record].m_text[kind->field] : nullptr;
        }};
    schedules::kinds::FillRecordRows(*style, entity, header, rows, first, last, shown);
    SLOPEAREA_STRUCT sum;
    SumIntervals(m_rows, first, last, style->GetDataPrec(), sum);
    WriteSumData(L"本页小计", &entity, rows, sum);
    if (lastTable) {
        SLOPEAREA_STRUCT total;
        // Starts from record 0, so the stretches of the earlier tables count as well.
        SumIntervals(m_rows, 0, GetDataCount() - 1, style->GetDataPrec(), total);
        WriteSumData(L"合     计", &entity, rows + 1, total);
    }
    stream->Entity(&entity, true);
    return true;
}

CString CSlopeAreaTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    // Guards both indexes; an empty table fails here too, since 0 is not below a count of 0.
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CSlopeAreaTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CSlopeAreaTblEnt;
    added->SetDefStyle(new CSlopeAreaTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // All rows are passed on, as the further page picks its own range from them and totals the
    // full list.
    added->SetData(m_rows);
    added->SetIsLeft(m_isLeft);
    added->SetIsProjection(m_isProjection);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}

// Version, side, projection, then the rows: DwgInFields depends on this order. The status is
// tested before the rows are stored, so a failed write ends there.
Acad::ErrorStatus CSlopeAreaTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeBool(m_isLeft);
    filer->writeBool(m_isProjection);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    CSlopeAreaTblData record;
    record.SetData(m_rows);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CSlopeAreaTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // Defaults for what an older drawing does not hold: data before version 2 has no projection
    // flag and reads as not projected.
    bool left = true, projected = false;
    if (Acad::ErrorStatus es = filer->readBool(&left); es != Acad::eOk) return es;
    // Reading the flag from version 1 data would take a value that belongs to the rows and shift
    // all that follows.
    if (version >= 2) {
        if (Acad::ErrorStatus es = filer->readBool(&projected); es != Acad::eOk) return es;
    }
    m_isLeft = left;
    m_isProjection = projected;
    CSlopeAreaTblData record;
    // When the rows cannot be loaded the page keeps the ones it has; the side and projection are
    // already set by then.
    if (LoadRows(record, filer)) {
        SlopeAreaArray rows;
        record.GetData(rows);
        SetData(rows);
    }
    return filer->filerStatus();
}
