// The horizontal curve table: rows, data object, column items, default
// style and the drawing of its tables.
#include "schedules/kinds/hcurvetable.h"

#include "kindtables.h"

#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"

#include <iterator>

using schedules::kinds::AppendRows;
using schedules::kinds::ReplaceRows;

// --- data object ----------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(CRDHCurveTblData, CTblDataObject, 23, 3, 0, RDHCURVETBLDATA,
                        "\"schedules\"\nThe rows of a horizontal curve table.")

// --- column items ---------------------------------------------------------

namespace {

// One column type of this table. Both texts are literals with static lifetime, so the pointers
// never need freeing.
struct HCurveColumnKind {
    const wchar_t* header;
    const wchar_t* shortName;
    double width;
};

// The position in this array is the type number: entry 3 is the stake of the intersection point,
// entry 26 the remarks. CellText, the default style and AdjustMergeCol use the same numbers, so an
// entry put in the middle would shift the meaning of those after it.
const HCurveColumnKind kHCurveColumnKinds[] = {
    {L"表头名称", L"空数据", 18},
    {L"序号", L"行序号", 8},
    {L"交\n点\n号", L"交点编号", 8},
    {L"交点桩号", L"交点桩号", 18},
    {L"X", L"交点坐标X", 15},
    {L"Y", L"交点坐标Y", 15},
    {L"左转角\nα1\nα\nα2", L"左转角", 15},
    {L"右转角\nα1\nα\nα2", L"右转角", 15},
    {L"半径\nR1\nR\nR2", L"半径", 15},
    {L"缓和曲线参数\nA1\nA（或Af）\nA2", L"缓和曲线参数", 15},
    {L"缓和曲线长度\nL1\nL（或Lf）\nL2", L"缓和曲线长度", 15},
    {L"切线长度\nT1\nT（或Tg）\nT2", L"切线长度", 15},
    {L"曲线\n长度\nL", L"曲线长度", 15},
    {L"外距", L"外距", 15},
    {L"校正值", L"校正值", 15},
    {L"第一缓和曲线\n起点", L"第一缓和曲线起点桩号", 15},
    {L"第一缓和曲线\n终点\n或第一圆曲线\n起点", L"第一缓和曲线终点或第一圆曲线起点桩号", 15},
    {L"第一圆曲线中点", L"第一圆曲线中点", 15},
    {L"复曲线中间\n缓和段起点\n或第一圆曲线\n终点", L"复曲线中间缓和段起点或第一圆曲线终点桩号", 15},
    {L"复曲线中间\n缓和段终点\n或第二圆曲线\n起点", L"复曲线中间缓和段终点或第二圆曲线起点", 15},
    {L"第二圆曲线中点", L"第二圆曲线中点", 15},
    {L"第二圆曲线\n终点\n或第二缓和段\n起点", L"第二圆曲线终点或第二缓和段起点", 15},
    {L"第二缓和段终点", L"第二缓和段终点", 15},
    {L"直线\n长度\n（米）", L"直线长度", 15},
    {L"交点\n间距\n（米）", L"交点间距", 15},
    {L"计算方位\n角或计算\n方向角", L"计算方位角或计算方向角", 15},
    {L"备注", L"备注", 18},
};
// Has to stay equal to the index of the last entry above.
constexpr int kHCurveRemarks = 26;

// Gives null for a negative type or one past the end, so callers test the pointer instead of the
// range.
const HCurveColumnKind* HCurveColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kHCurveColumnKinds)) ? &kHCurveColumnKinds[type] : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CHCurveItem, CTableItem)

CHCurveItem::CHCurveItem(int dataType) {
    // The type is kept even when the table has no entry for it. Name and width then stay as the
    // base class set them.
    m_type = dataType;
    if (const HCurveColumnKind* kind = HCurveColumnKindOf(dataType)) {
        m_name = kind->header;
        m_width = kind->width;
    }
}

void CHCurveItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

// An unknown type gets the same text as the heading of entry 0, so a caller can't tell the two
// apart by the result.
CString CHCurveItem::GetStringByDataType(int type, bool header) const {
    const HCurveColumnKind* kind = HCurveColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

// Data columns are forced to 0. Group headings (type 0) and the remarks keep the value they have.
void CHCurveItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kHCurveRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

// Builds a heading with columns below it. The group is an item of type 0 whose table name is
// replaced by the given one; its children follow the order of the list, which becomes their order
// in the tree.
CHCurveItem* HCurveGroup(const wchar_t* name, std::initializer_list<int> types) {
    auto* group = new CHCurveItem(0);
    group->m_name = name;
    for (int type : types) group->AddChild(new CHCurveItem(type));
    return group;
}

} // namespace

// Builds a tree whose leaves are the types 2 to 26 in rising order, 25 columns in all. Type 1, the
// running number, has a text in CellText but is not part of the default.
CHCurveTableStyle::CHCurveTableStyle() {
    SetTitle(L"平 曲 线 表");
    SetShowColumIndex(1);
    auto* root = new CTableItem;
    root->AddChild(new CHCurveItem(2));
    root->AddChild(new CHCurveItem(3));
    root->AddChild(HCurveGroup(L"交点坐标（米）", {4, 5}));
    root->AddChild(HCurveGroup(L"转角值", {6, 7}));
    root->AddChild(HCurveGroup(L"曲 线 要 素 值 (米)", {8, 9, 10, 11, 12, 13, 14}));
    root->AddChild(HCurveGroup(L"曲  线  位  置", {15, 16, 17, 18, 19, 20, 21, 22}));
    root->AddChild(HCurveGroup(L"直线长度及方向", {23, 24, 25}));
    root->AddChild(new CHCurveItem(kHCurveRemarks));
    SetData(root);
}




CHCurveTableStyle::~CHCurveTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDHCurveTblEnt, CBaseTableEntity)

CRDHCurveTblEnt::CRDHCurveTblEnt() {
    SetTableType(kHCurveTable);
}

CRDHCurveTblEnt::~CRDHCurveTblEnt() = default;

CString CRDHCurveTblEnt::AppName() const {
    return GetAppName();
}

CString CRDHCurveTblEnt::SubEntityAppName() const {
    return L"classCRDHCurveTblEntSubEntity";
}

CString CRDHCurveTblEnt::GetAppName() {
    return L"classCRDHCurveTblEnt";
}

// Repeats the names from GetAppName and SubEntityAppName, joined by a comma. A change to one of
// those has to be made here too.
CString CRDHCurveTblEnt::GetFullAppName() {
    return L"classCRDHCurveTblEnt,classCRDHCurveTblEntSubEntity";
}

Acad::ErrorStatus CRDHCurveTblEnt::SetFilePath(const wchar_t* path) {
    m_kindFilePath = path;
    return Acad::eOk;
}

Acad::ErrorStatus CRDHCurveTblEnt::SetData(const PQXArray& rows) {
    ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDHCurveTblEnt::GetData(PQXArray& rows) const {
    AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDHCurveTblEnt::SetDataGetType(int type) {
    m_dataGetType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CRDHCurveTblEnt::SetUpdateAllRoad(int all) {
    m_updateAllRoad = all;
    return Acad::eOk;
}

// The order of the writes is the stored format: base fields, version, get type, path, road flag,
// rows. DwgInFields reads in the same order, so a field can't be moved or added on one side alone.
Acad::ErrorStatus CRDHCurveTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk) return es;
    filer->writeInt32(m_dataGetType);
    filer->writeString(static_cast<const wchar_t*>(m_kindFilePath));
    filer->writeInt32(m_updateAllRoad);
    // The rows go through a temporary data object, which LoadRows fills again on reading.
    CRDHCurveTblData rows;
    rows.SetDataArr(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDHCurveTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Data of a higher version may have a layout this code doesn't know. With eMakeMeProxy the
    // database keeps the object as a proxy instead of reading it wrongly.
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    // Read into locals first, so the two number members change only once the reads have succeeded.
    // The path is read straight into its member.
    Adesk::Int32 getType = 0, all = 0;
    filer->readInt32(&getType);
    ReadString(filer, m_kindFilePath);
    if (Acad::ErrorStatus es = filer->readInt32(&all); es != Acad::eOk) return es;
    m_dataGetType = getType;
    m_updateAllRoad = all;
    CRDHCurveTblData rows;
    // When no rows can be loaded, m_rows stays as it was and the filer's status decides the
    // result.
    if (LoadRows(rows, filer)) {
        PQXArray read;
        rows.GetDataArr(read);
        SetData(read);
    }
    return filer->filerStatus();
}

// Turns a column type into a text of the row. Types 2 to 25 sit two slots lower in m_text, so type
// 8, the radius, reads slot 6. Type 0 and unknown types give an empty string.
CString CRDHCurveTblEnt::CellText(const PQX_STRUCT& row, int dataType, int place) {
    switch (dataType) {
    case 1:
        // The running number comes from the place within the table, not from the row.
        return TablePub::FormatString(static_cast<double>(place), 0, false);
    case 2:
    case 3:
    case 4:
    case 5:
        return row.m_text[dataType - 2];
    case 6:
    case 7:
        // The two turning angles and the direction in slot 23 are stored as text too, but pass
        // through CADAngleStr before they are shown.
        return CADAngleStr(row.m_text[dataType - 2]);
    case 25:
        return CADAngleStr(row.m_text[23]);
    case kHCurveRemarks:
        // The remarks break the offset of two: type 26 reads slot 27, not 24.
        return row.m_text[27];
    default:
        return dataType >= 8 && dataType <= 24 ? row.m_text[dataType - 2] : CString();
    }
}

bool CRDHCurveTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    // The record index needs no check here, because DrawRecordTable asks for text only for records
    // from 0 to the data count less one.
    return schedules::kinds::DrawRecordTable(*this, stream, table, perTable, at, [this](int record, int type, int place) {
        return CellText(m_rows[record], type, place);
    });
}

// Both indexes are inclusive rows. If either is outside the data, which is so for any index when
// there are no rows, the result is empty. Slot 1 is the text shown in column type 3.
CString CRDHCurveTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[1], m_rows[last].m_text[1]);
}

AcDbObjectId CRDHCurveTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDHCurveTblEnt;
    // The new page gets its own copy of the style, so the two pages don't share one style object.
    added->SetDefStyle(new CHCurveTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The whole row array is handed over, not just the part for one page.
    added->SetData(m_rows);
    added->SetUpdateAllRoad(m_updateAllRoad);
    added->SetDataGetType(m_dataGetType);
    added->SetFilePath(m_kindFilePath);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
