// The interchange curve table: data object, column items, default style,
// the merged tangent cells of its tables and its further pages.
#include "schedules/kinds/intercurvetable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"

// Draws and stores a table of interchange curves, one row of texts per curve. The style holds a
// tree of column items, each with a type number; drawing walks the leaves of that tree and
// CellText turns type and record into the cell's text. A hook joins the two tangent cells of a row
// before their text is written. The same type numbers tie together the column table, the default
// style, the text lookup and the hook, so they have to change together. The page's rows and
// settings are written and read back in one fixed order.
ACRX_DXF_DEFINE_MEMBERS(CInterCurveTblData, CTblDataObject, 23, 3, 0, INTERCURVETBLDATA,
                        "\"schedules\"\nThe rows of an interchange curve table.")

// --- column items ---------------------------------------------------------

namespace {

// The two tangent halves have numbers far from the run 0 to 11, which is why this table is
// searched by type instead of indexed.
constexpr int kInterCurveRamp = 2, kInterCurveRemarks = 11, kInterCurveT1 = 101, kInterCurveT2 = 102;

// Carries its type number explicitly, so the order of the entries has no effect on the lookup.
struct InterCurveColumnKind {
    int type;
    const wchar_t* header;
    const wchar_t* shortName;
};

const InterCurveColumnKind kInterCurveColumnKinds[] = {
    {0, L"表头名称", L"空数据"},
    {1, L"序号", L"行序号"},
    {2, L"匝道名称", L"匝道名称"},
    {3, L"交点编号", L"交点编号"},
    {4, L"交点桩号", L"交点桩号"},
    {5, L"曲线转角\nα(β)", L"曲线转角"},
    {6, L"半  径\n(R)", L"半径"},
    {7, L"切 线 长(T)", L"切线长T"},
    {8, L"外  距\n(E)", L"外距E"},
    {9, L"曲 线 长\n(Ly/Ls)", L"曲线长Ly/Ls"},
    {10, L"曲线参数\n(A)", L"曲线参数A"},
    {11, L"备注", L"备注"},
    {kInterCurveT1, L"(T1)", L"(T1)"},
    {kInterCurveT2, L"(T2)", L"(T2)"},
};

// Returns the first entry with the type, or null if there is none.
const InterCurveColumnKind* InterCurveColumnKindOf(int type) {
    for (const InterCurveColumnKind& kind : kInterCurveColumnKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CInterCurveItem, CTableItem)

CInterCurveItem::CInterCurveItem(int dataType) {
    m_type = dataType;
    // The heading comes from the lookup with its fallback, so an item of unknown type still gets a
    // name.
    m_name = GetStringByDataType(dataType, true);
    // The tangent column is as wide as its two halves together: 40 against 20 for (T1) and 20 for
    // (T2).
    m_width = dataType == 5 ? 25.0 : dataType == 7 ? 40.0 : 20.0;
}

void CInterCurveItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CInterCurveItem::GetStringByDataType(int type, bool header) const {
    const InterCurveColumnKind* kind = InterCurveColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

// The ramp column gets 1 and other data columns 0. Headings of type 0 and the remarks keep their
// value.
void CInterCurveItem::AdjustMergeCol() {
    if (m_type == kInterCurveRamp) m_mergeCol = 1;
    else if (m_type != 0 && m_type != kInterCurveRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

CInterCurveTableStyle::CInterCurveTableStyle() {
    SetTitle(L"立 交 曲 线 表");
    auto* root = new CTableItem;
    for (int type : {2, 3, 4, 5, 6}) root->AddChild(new CInterCurveItem(type));
    auto* tangent = new CInterCurveItem(7);
    tangent->AddChild(new CInterCurveItem(kInterCurveT1));
    tangent->AddChild(new CInterCurveItem(kInterCurveT2));
    root->AddChild(tangent);
    for (int type : {8, 9, 10}) root->AddChild(new CInterCurveItem(type));
    SetData(root);
}




CInterCurveTableStyle::~CInterCurveTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDInterCurveTblEnt, CBaseTableEntity)

CRDInterCurveTblEnt::CRDInterCurveTblEnt() {
    SetTableType(kInterCurveTable);
}

CRDInterCurveTblEnt::~CRDInterCurveTblEnt() = default;

CString CRDInterCurveTblEnt::AppName() const {
    return GetAppName();
}

CString CRDInterCurveTblEnt::SubEntityAppName() const {
    return L"classCRDInterCurveTblEntSubEntity";
}

CString CRDInterCurveTblEnt::GetAppName() {
    return L"classCRDInterCurveTblEnt";
}

// Has to match GetAppName and SubEntityAppName, since it spells both out again.
CString CRDInterCurveTblEnt::GetFullAppName() {
    return L"classCRDInterCurveTblEnt,classCRDInterCurveTblEntSubEntity";
}

Acad::ErrorStatus CRDInterCurveTblEnt::SetDataGetType(int type) {
    m_dataGetType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CRDInterCurveTblEnt::SetFilePath(const wchar_t* path) {
    m_kindFilePath = path;
    return Acad::eOk;
}

Acad::ErrorStatus CRDInterCurveTblEnt::SetData(const InterCurveArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDInterCurveTblEnt::GetData(InterCurveArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDInterCurveTblEnt::SetUpdateAllRoad(int all) {
    m_updateAllRoad = all;
    return Acad::eOk;
}

// Here the path comes before the get type, unlike in the horizontal curve table, so the two
// formats can't share reading code as they stand. DwgInFields follows this order.
Acad::ErrorStatus CRDInterCurveTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeString(static_cast<const wchar_t*>(m_kindFilePath));
    filer->writeInt32(m_dataGetType);
    filer->writeInt32(m_updateAllRoad);
    // Stops before the rows if one of the plain fields failed to be written.
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    CInterCurveTblData rows;
    rows.SetDataArr(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDInterCurveTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A version above the known one makes the object a proxy, and nothing after the version is
    // read.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    Adesk::Int32 getType = 0, all = 0;
    ReadString(filer, m_kindFilePath);
    filer->readInt32(&getType);
    // Tested before the members are set, so a failed read leaves the two numbers unchanged.
    if (Acad::ErrorStatus es = filer->readInt32(&all); es != Acad::eOk) return es;
    m_dataGetType = getType;
    m_updateAllRoad = all;
    CInterCurveTblData rows;
    // The rows are replaced only if LoadRows reports success.
    if (LoadRows(rows, filer)) {
        InterCurveArray read;
        rows.GetDataArr(read);
        SetData(read);
    }
    return filer->filerStatus();
}

// The slots of m_text follow the drawn columns, not the type numbers. Types 2 to 6 use slots 0 to
// 4, the tangent halves 5 and 6, and types 8 to 10 use 7 to 9. So type 8 is one slot lower, while
// type 6 is two lower.
CString CRDInterCurveTblEnt::CellText(const INTERCURVE_STRUCT& row, int dataType, int place) {
    switch (dataType) {
    case 1:
        return TablePub::FormatString(static_cast<double>(place), 0, false);
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
        return row.m_text[dataType - 2];
    case 8:
    case 9:
    case 10:
        return row.m_text[dataType - 1];
    case kInterCurveT1:
        return row.m_text[5];
    case kInterCurveT2:
        return row.m_text[6];
    default:
        // Type 7 ends here as well: its values are shown by the two halves.
        return CString();
    }
}

bool CRDInterCurveTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    // (T1) directly followed by (T2): one tangent cell for blank rows and
    // for equal lengths.
    auto mergeTangents = [this](CTableEntity& entity, int row, int column, const CTableItem& leaf, int record) {
        const CTableItem* next = leaf.GetNextItem();
        if (leaf.m_type != kInterCurveT1 || next == nullptr || next->m_type != kInterCurveT2) return;
        // A negative record marks a blank row and must be tested first, because it can't index
        // m_rows. The lengths are compared as text: "52.30" and "52.30" merge, "52.3" and "52.30"
        // stay apart.
        if (record < 0 || m_rows[record].m_text[5].CompareNoCase(m_rows[record].m_text[6]) == 0)
            entity.mergeCells(row, row, column, column + 1);
    };
    return schedules::kinds::DrawRecordTable(
        *this, stream, table, perTable, at,
        [this](int record, int type, int place) { return CellText(m_rows[record], type, place); }, mergeTangents);
}

// Slot 2 is the stake shown in column type 4. Indexes outside the rows give an empty string.
CString CRDInterCurveTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[2], m_rows[last].m_text[2]);
}

AcDbObjectId CRDInterCurveTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    // Without a style there is nothing to copy for the new page, so none is made and the returned
    // id is null.
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDInterCurveTblEnt;
    added->SetDefStyle(new CInterCurveTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // Hands over the full row array; the page number went in with the page settings.
    added->SetData(m_rows);
    added->SetFilePath(m_kindFilePath);
    added->SetDataGetType(m_dataGetType);
    added->SetUpdateAllRoad(m_updateAllRoad);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
