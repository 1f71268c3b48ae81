// The stake coordinate table: rows and stakes, data object, column items,
// default style and the drawing of its tables.
#include "schedules/kinds/stkcoordtable.h"

#include "kindtables.h"

#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"

#include <iterator>

// --- data object ----------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(CRDStkCoordTblData, CTblDataObject, 23, 3, 0, RDSTKCOORDTBLDATA,
                        "\"schedules\"\nThe rows and stakes of a stake coordinate table.")

// --- column items ---------------------------------------------------------

namespace {

// One kind of column. Its place in the array below is the type number that items carry in m_type.
struct StkPtColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
    double width;
};

// The order is the numbering: CellText, the default style and kStkPtRemarks all rely on these
// positions, so a new kind belongs at the end. Entry 0 serves group headings, which replace its
// header with a name of their own.
const StkPtColumnKind kStkPtColumnKinds[] = {
    {L"空数据", L"表头名称", 25}, {L"行序号", L"序号", 10}, {L"桩号", L"桩号", 25},    {L"X坐标", L"X", 25},
    {L"Y坐标", L"Y", 25},         {L"方位角", L"方位角", 25}, {L"备注", L"备注", 25},
};
constexpr int kStkPtRemarks = 6;

// Gives null for a type outside 0 to 6, so callers test the pointer instead of the range.
const StkPtColumnKind* StkPtColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kStkPtColumnKinds)) ? &kStkPtColumnKinds[type] : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CStkPtItem, CTableItem)

CStkPtItem::CStkPtItem(int dataType) {
    // The type is kept even when it is unknown; name and width then stay as the base class set
    // them.
    m_type = dataType;
    if (const StkPtColumnKind* kind = StkPtColumnKindOf(dataType)) {
        m_name = kind->header;
        m_width = kind->width;
    }
}

void CStkPtItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CStkPtItem::GetStringByDataType(int type, bool header) const {
    const StkPtColumnKind* kind = StkPtColumnKindOf(type);
    // An unknown type gets the same wording as the header of kind 0, whichever of the two names
    // was asked for.
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CStkPtItem::AdjustMergeCol() {
    // Data columns lose any merge setting. Group headings (type 0) and the remarks column keep the
    // one they have.
    if (m_type != 0 && m_type != kStkPtRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

CStkPtTableStyle::CStkPtTableStyle() {
    SetTitle(L"逐 桩 坐 标 表");
    // The tree gives four leaf columns from left to right: stake, X and Y under one shared
    // heading, then the azimuth. Row number and remarks are known kinds but are not part of the
    // default.
    auto* root = new CTableItem;
    root->AddChild(new CStkPtItem(2));
    auto* coordinates = new CStkPtItem(0);
    coordinates->m_name = L"坐标（米）";
    coordinates->AddChild(new CStkPtItem(3));
    coordinates->AddChild(new CStkPtItem(4));
    root->AddChild(coordinates);
    root->AddChild(new CStkPtItem(5));
    SetData(root);
}




CStkPtTableStyle::~CStkPtTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDStkCoordTblEnt, CBaseTableEntity)

CRDStkCoordTblEnt::CRDStkCoordTblEnt() {
    SetTableType(kStkCoordTable);
}

CRDStkCoordTblEnt::~CRDStkCoordTblEnt() = default;

CString CRDStkCoordTblEnt::AppName() const {
    return GetAppName();
}

CString CRDStkCoordTblEnt::SubEntityAppName() const {
    return L"classCRDStkCoordTblEntSubEntity";
}

CString CRDStkCoordTblEnt::GetAppName() {
    return L"classCRDStkCoordTblEnt";
}

// Both names joined by a comma; they must stay equal to what GetAppName and SubEntityAppName
// return.
CString CRDStkCoordTblEnt::GetFullAppName() {
    return L"classCRDStkCoordTblEnt,classCRDStkCoordTblEntSubEntity";
}

Acad::ErrorStatus CRDStkCoordTblEnt::SetOffsetDist(double offset) {
    m_offset = offset;
    return Acad::eOk;
}

Acad::ErrorStatus CRDStkCoordTblEnt::SetStakeArr(const AcGeDoubleArray& stakes) {
    CBaseTableEntity::SetStakeArr(stakes);
    return Acad::eOk;
}

Acad::ErrorStatus CRDStkCoordTblEnt::SetData(const ZZZBBArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDStkCoordTblEnt::GetData(ZZZBBArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDStkCoordTblEnt::SetDataGetType(int type) {
    m_dataGetType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CRDStkCoordTblEnt::SetUpdateAllRoad(int all) {
    m_updateAllRoad = all;
    return Acad::eOk;
}

// Writes the base fields, the version, three settings and then the rows. DwgInFields reads in
// exactly this order, so a change here needs the same change there and a higher kCurrentVersion.
Acad::ErrorStatus CRDStkCoordTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeDouble(m_offset);
    filer->writeInt32(m_dataGetType);
    filer->writeInt32(m_updateAllRoad);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    // Rows and stakes are not written field by field here; a temporary data object carries them to
    // StoreRows.
    CRDStkCoordTblData record;
    record.SetDataArr(m_rows);
    AcGeDoubleArray stakes;
    GetStakeArr(stakes);
    record.SetStkArr(stakes);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDStkCoordTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A record from a newer version is refused before its fields are read, and ObjectARX then
    // keeps the object as a proxy.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    // The two integers go through locals, so their members change only after the last of the three
    // reads has succeeded.
    Adesk::Int32 getType = 0, all = 0;
    filer->readDouble(&m_offset);
    filer->readInt32(&getType);
    if (Acad::ErrorStatus es = filer->readInt32(&all); es != Acad::eOk) return es;
    m_dataGetType = getType;
    m_updateAllRoad = all;
    CRDStkCoordTblData record;
    // When no record can be loaded, the rows and stakes already held stay as they are.
    if (LoadRows(record, filer)) {
        ZZZBBArray rows;
        record.GetDataArr(rows);
        SetData(rows);
        AcGeDoubleArray stakes;
        record.GetStkArr(stakes);
        SetStakeArr(stakes);
    }
    return filer->filerStatus();
}

// Types 2 to 4 map straight onto the first three texts, so Y (type 4) shows m_text[2]. The azimuth
// is m_text[3] passed through CADAngleStr, and the row number comes from place, not from the row.
// Remarks and group types give an empty cell.
CString CRDStkCoordTblEnt::CellText(const ZZZBB_STRUCT& row, int dataType, int place) {
    switch (dataType) {
    case 1:
        return TablePub::FormatString(static_cast<double>(place), 0, false);
    case 2:
    case 3:
    case 4:
        return row.m_text[dataType - 2];
    case 5:
        return CADAngleStr(row.m_text[3]);
    default:
        return CString();
    }
}

bool CRDStkCoordTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    return schedules::kinds::DrawRecordTable(*this, stream, table, perTable, at, [this](int record, int type, int place) {
        return CellText(m_rows[record], type, place);
    });
}

CString CRDStkCoordTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    // Both ends must be existing rows; with an empty table the count is 0 and the answer is always
    // an empty text.
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CRDStkCoordTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDStkCoordTblEnt;
    added->SetDefStyle(new CStkPtTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The new page receives all the rows, not just its own share; the page number passed to
    // CopyPageSettings tells it apart.
    added->SetData(m_rows);
    added->SetUpdateAllRoad(m_updateAllRoad);
    added->SetDataGetType(m_dataGetType);
    added->SetOffsetDist(m_offset);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
