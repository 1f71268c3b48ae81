// The widening table: data object, column items, default style, the tables
// with their total rows and the further pages.
#include "schedules/kinds/widentable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "commonkit/debugtrace.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <iterator>

ACRX_DXF_DEFINE_MEMBERS(CRDWidenTblData, CTblDataObject, 23, 3, 0, RDWIDENTBDATA,
                        "\"schedules\"\nThe rows of a widening table.")

// --- column items ---------------------------------------------------------

namespace {

constexpr int kWidenPoint = 2, kWidenStake = 3, kWidenArea = 10, kWidenRemarks = 11;

struct WidenColumnKind {
    const wchar_t* header;
    const wchar_t* shortName;
};

const WidenColumnKind kWidenColumnKinds[] = {
    {L"表头名称", L"空数据"},
    {L"序号", L"行序号"},
    {L"交点号", L"交点编号"},
    {L"桩号", L"交点桩号"},
    {L"平曲线\n半 径\n(米)", L"平曲线半径"},
    {L"加宽\n宽度\n(米)", L"加宽宽度"},
    {L"圆曲线\n长 度\n(米)", L"圆曲线长度"},
    {L"缓和段1\n长 度\n(米)", L"缓和段1长度"},
    {L"缓和段2\n长 度\n(米)", L"缓和段2长度"},
    {L"总加宽\n长 度\n(米)", L"总加宽长度"},
    {L"加 宽\n总面积\n(平方米)", L"加宽面积"},
    {L"备注", L"备注"},
};

const WidenColumnKind* WidenColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kWidenColumnKinds)) ? &kWidenColumnKinds[type] : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CWidenItem, CTableItem)

CWidenItem::CWidenItem(int dataType) {
    m_type = dataType;
    m_name = GetStringByDataType(dataType, true);
    m_width = 20.0;
}

void CWidenItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CWidenItem::GetStringByDataType(int type, bool header) const {
    const WidenColumnKind* kind = WidenColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CWidenItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kWidenRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

CWidenTableStyle::CWidenTableStyle() {
    SetTitle(L"路面加宽表");
    auto* root = new CTableItem;
    auto* point = new CWidenItem(0);
    point->m_name = L"交    点";
    point->AddChild(new CWidenItem(kWidenPoint));
    point->AddChild(new CWidenItem(kWidenStake));
    root->AddChild(point);
    for (int type = 4; type <= kWidenRemarks; ++type) root->AddChild(new CWidenItem(type));
    SetData(root);
}




CWidenTableStyle::~CWidenTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDWidenTblEnt, CBaseTableEntity)

CRDWidenTblEnt::CRDWidenTblEnt() {
    SetTableType(kWidenTable);
}

CRDWidenTblEnt::~CRDWidenTblEnt() = default;

CString CRDWidenTblEnt::AppName() const {
    return GetAppName();
}

CString CRDWidenTblEnt::SubEntityAppName() const {
    return L"classCRDWidenTblEntSubEntity";
}

CString CRDWidenTblEnt::GetAppName() {
    return L"classCRDWidenTblEnt";
}

CString CRDWidenTblEnt::GetFullAppName() {
    return L"classCRDWidenTblEnt,classCRDWidenTblEntSubEntity";
}

Acad::ErrorStatus CRDWidenTblEnt::SetData(const RoadWidenArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDWidenTblEnt::GetData(RoadWidenArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDWidenTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersion); es != Acad::eOk) return es;
    CRDWidenTblData rows;
    rows.SetDataArr(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDWidenTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    CRDWidenTblData rows;
    if (LoadRows(rows, filer)) {
        RoadWidenArray read;
        rows.GetDataArr(read);
        SetData(read);
    }
    return filer->filerStatus();
}

CString CRDWidenTblEnt::AreaTotal(int first, int last) {
    double total = 0.0;
    for (int i = std::max(first, 0); i <= last && i < GetDataCount(); ++i) {
        const double area = TablePub::ShownNumber(m_rows[i].m_text[8]);
        if (!std::isfinite(area)) {
            DebugPrintf(L"\n加宽面积不是有限数值, 未计入合计: %s", static_cast<const wchar_t*>(m_rows[i].m_text[8]));
            continue;
        }
        total += area;
    }
    const int decimals = GetStyle() != nullptr ? GetStyle()->GetDataPrec() : 3;
    return TablePub::FormatString(total, decimals, false);
}

bool CRDWidenTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || style->GetColumns() < 1) return false;
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    CTableEntity entity(rows + 1, columns);
    ModifyTblEntByStyle(&entity, rows + 1, columns);
    entity.setPosition(at);
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) last = -1;
    last = std::min(last, GetDataCount() - 1);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        for (int k = 0; header + k < rows; ++k) {
            entity.setTextAlign(header + k, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            if (first + k > last) continue;
            const int type = leaf->m_type;
            if (type == 1)
                entity.setTextString(header + k, column, TablePub::FormatString(k + 1.0, 0, false));
            else if (type >= kWidenPoint && type <= kWidenArea)
                entity.setTextString(header + k, column, m_rows[first + k].m_text[type - 2]);
        }
        if (leaf->m_type == kWidenPoint) {
            entity.setTextString(rows, column, L"合  计");
            const CTableItem* next = style->GetColumnData(column + 1);
            if (next != nullptr && next->m_type == kWidenStake) entity.mergeCells(rows, rows, column, column + 1);
        } else if (leaf->m_type == kWidenArea) {
            entity.setTextString(rows, column, AreaTotal(first, last));
        }
    }
    stream->Entity(&entity);
    return true;
}

CString CRDWidenTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[1], m_rows[last].m_text[1]);
}

AcDbObjectId CRDWidenTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDWidenTblEnt;
    added->SetDefStyle(new CWidenTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    added->SetData(m_rows);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
