// The vertical curve table: data object, column items, default style, the
// half-row tables with their between-point cells and the further pages.
#include "schedules/kinds/vcurvetable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

ACRX_DXF_DEFINE_MEMBERS(CRDVCurveTblData, CTblDataObject, 23, 3, 0, RDVCURVETBLDATA,
                        "\"schedules\"\nThe rows of a vertical curve table.")

// --- column items ---------------------------------------------------------

namespace {

constexpr int kVCurveRemarks = 18;

struct VCurveColumnKind {
    const wchar_t* header;
    const wchar_t* shortName;
};

const VCurveColumnKind kVCurveColumnKinds[] = {
    {L"表头名称", L"空数据"},
    {L"序号", L"行序号"},
    {L"变坡点桩号", L"变坡点桩号"},
    {L"高程（m）", L"变坡点高程"},
    {L"凸曲线半径R（m）", L"凸曲线半径"},
    {L"凹曲线半径R（m）", L"凹曲线半径"},
    {L"竖曲线半径R（m）", L"竖曲线半径"},
    {L"竖曲线长L（m）", L"竖曲线长"},
    {L"切线长T（m）", L"切线长T"},
    {L"外距E（m）", L"外距E"},
    {L"起点桩号", L"竖曲线起点桩号"},
    {L"终点桩号", L"竖曲线终点桩号"},
    {L"纵坡\n（%）", L"纵坡"},
    {L"坡差（%）", L"坡差"},
    {L"＋", L"上坡"},
    {L"－", L"下坡"},
    {L"变坡点间距（m）", L"变坡点间距"},
    {L"直线段长\n（m）", L"直线段长"},
    {L"备注", L"备注"},
};

const VCurveColumnKind* VCurveColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kVCurveColumnKinds)) ? &kVCurveColumnKinds[type] : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CVCurveItem, CTableItem)

CVCurveItem::CVCurveItem(int dataType) {
    m_type = dataType;
    if (const VCurveColumnKind* kind = VCurveColumnKindOf(dataType)) {
        m_name = kind->header;
        m_width = dataType == 1 ? 8.0 : 22.0;
        if (dataType == kVCurveRemarks) m_mergeCol = 1;
    }
}

void CVCurveItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CVCurveItem::GetStringByDataType(int type, bool header) const {
    const VCurveColumnKind* kind = VCurveColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CVCurveItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kVCurveRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

CVCurveItem* VCurveGroup(const wchar_t* name, std::initializer_list<int> types) {
    auto* group = new CVCurveItem(0);
    group->m_name = name;
    for (int type : types) group->AddChild(new CVCurveItem(type));
    return group;
}

} // namespace

CVCurveTableStyle::CVCurveTableStyle() {
    SetTitle(L"竖 曲 线 表");
    auto* root = new CTableItem;
    root->AddChild(new CVCurveItem(1));
    root->AddChild(new CVCurveItem(2));
    root->AddChild(VCurveGroup(L"竖    曲    线", {3, 4, 5, 8, 9, 10, 11}));
    root->AddChild(VCurveGroup(L"纵  坡（%）", {14, 15}));
    root->AddChild(new CVCurveItem(16));
    root->AddChild(new CVCurveItem(17));
    root->AddChild(new CVCurveItem(kVCurveRemarks));
    SetData(root);
}




CVCurveTableStyle::~CVCurveTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDVCurveTblEnt, CBaseTableEntity)

CRDVCurveTblEnt::CRDVCurveTblEnt() {
    SetTableType(kVCurveTable);
}

CRDVCurveTblEnt::~CRDVCurveTblEnt() = default;

CString CRDVCurveTblEnt::AppName() const {
    return GetAppName();
}

CString CRDVCurveTblEnt::SubEntityAppName() const {
    return L"classCRDVCurveTblEntSubEntity";
}

CString CRDVCurveTblEnt::GetAppName() {
    return L"classCRDVCurveTblEnt";
}

CString CRDVCurveTblEnt::GetFullAppName() {
    return L"classCRDVCurveTblEnt,classCRDVCurveTblEntSubEntity";
}

Acad::ErrorStatus CRDVCurveTblEnt::SetData(const VCurveArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDVCurveTblEnt::GetData(VCurveArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDVCurveTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersion); es != Acad::eOk) return es;
    CRDVCurveTblData rows;
    rows.SetDataArr(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDVCurveTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    CRDVCurveTblData rows;
    if (LoadRows(rows, filer)) {
        VCurveArray read;
        rows.GetDataArr(read);
        SetData(read);
    }
    return filer->filerStatus();
}

int CRDVCurveTblEnt::ColumnOf(int dataType) {
    static const int kColumns[] = {-1, 0, 1, 2, 3, 4, 14, 17, 5, 6, 7, 8, 15, 16, 9, 10, 11, 12, -1};
    return dataType >= 0 && dataType < static_cast<int>(std::size(kColumns)) ? kColumns[dataType] : -1;
}

bool CRDVCurveTblEnt::IsBetweenPoints(int dataType) {
    return dataType == 12 || (dataType >= 14 && dataType <= 17);
}

bool CRDVCurveTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    if (style == nullptr) return false;
    const int columns = style->GetColumns();
    if (columns < 1) return false;
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    CTableEntity entity(rows, columns);
    ModifyTblEntByStyle(&entity, rows, columns);
    entity.setPosition(at);
    for (int row = header; row < rows; ++row) entity.setRowHeight(row, style->RowHeight() * GetDrawScale() * 0.5);
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) last = -1;
    last = std::min(last, GetDataCount() - 1);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr || leaf->m_type < 0 || leaf->m_type > kVCurveRemarks) continue;
        const bool between = IsBetweenPoints(leaf->m_type);
        for (int j = header; j + 1 < rows; j += 2) {
            if (!between) entity.mergeCells(j, j + 1, column, column);
            else if (j < rows - 2) entity.mergeCells(j + 1, j + 2, column, column);
        }
        const int source = ColumnOf(leaf->m_type);
        for (int k = 0; header + 2 * k < rows && first + k <= last; ++k) {
            entity.setTextAlign(header + 2 * k, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            if (source >= 0) entity.setTextString(header + 2 * k, column, m_rows[first + k].m_text[source]);
        }
    }
    stream->Entity(&entity);
    return true;
}

CString CRDVCurveTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[1], m_rows[last].m_text[1]);
}

AcDbObjectId CRDVCurveTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDVCurveTblEnt;
    added->SetDefStyle(new CVCurveTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    added->SetData(m_rows);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
