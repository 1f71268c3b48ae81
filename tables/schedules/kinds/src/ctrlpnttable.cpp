// The control point coordinate table: column items, default style, the
// half-row tables, its own filing of the rows and the further pages.
#include "schedules/kinds/ctrlpnttable.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

// --- column items ---------------------------------------------------------

namespace {

constexpr int kCtrlPntRemarks = 8;

struct CtrlPntColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
    double width;
};

const CtrlPntColumnKind kCtrlPntColumnKinds[] = {
    {L"空数据", L"表头名称", 22},      {L"行序号", L"序号", 8},           {L"编号", L"编号", 15},
    {L"测量坐标横向Y", L"横向Y", 22}, {L"测量坐标竖向X", L"纵向X", 22}, {L"施工坐标横向B", L"横向B", 22},
    {L"施工坐标竖向A", L"纵向A", 22}, {L"设计标高", L"设计标高", 22},   {L"备注", L"备注", 22},
};

const CtrlPntColumnKind* CtrlPntColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kCtrlPntColumnKinds)) ? &kCtrlPntColumnKinds[type]
                                                                                 : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CCtrlPntItem, CTableItem)

CCtrlPntItem::CCtrlPntItem(int dataType) {
    m_type = dataType;
    if (const CtrlPntColumnKind* kind = CtrlPntColumnKindOf(dataType)) {
        m_name = kind->header;
        m_width = kind->width;
    }
}

void CCtrlPntItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CCtrlPntItem::GetStringByDataType(int type, bool header) const {
    const CtrlPntColumnKind* kind = CtrlPntColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CCtrlPntItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kCtrlPntRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

CCtrlPntItem* CtrlPntGroup(const wchar_t* name, int first, int second) {
    auto* group = new CCtrlPntItem(0);
    group->m_name = name;
    group->AddChild(new CCtrlPntItem(first));
    group->AddChild(new CCtrlPntItem(second));
    return group;
}

} // namespace

CCtrlPntTableStyle::CCtrlPntTableStyle() {
    SetTitle(L"控 制 点 坐 标 表");
    auto* root = new CTableItem;
    root->AddChild(new CCtrlPntItem(2));
    root->AddChild(CtrlPntGroup(L"测量坐标系", 3, 4));
    root->AddChild(CtrlPntGroup(L"施工坐标系", 5, 6));
    root->AddChild(new CCtrlPntItem(7));
    root->AddChild(new CCtrlPntItem(kCtrlPntRemarks));
    SetData(root);
}




CCtrlPntTableStyle::~CCtrlPntTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CRDCtrlPntTblEnt, CBaseTableEntity)

CRDCtrlPntTblEnt::CRDCtrlPntTblEnt() {
    SetTableType(kCtrlPntTable);
}

CRDCtrlPntTblEnt::~CRDCtrlPntTblEnt() = default;

CString CRDCtrlPntTblEnt::AppName() const {
    return GetAppName();
}

CString CRDCtrlPntTblEnt::SubEntityAppName() const {
    return L"classCRDCtrlPntTblEntSubEntity";
}

CString CRDCtrlPntTblEnt::GetAppName() {
    return L"classCRDCtrlPntTblEnt";
}

CString CRDCtrlPntTblEnt::GetFullAppName() {
    return L"classCRDCtrlPntTblEnt,classCRDCtrlPntTblEntSubEntity";
}

Acad::ErrorStatus CRDCtrlPntTblEnt::SetData(const CtrlPntArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CRDCtrlPntTblEnt::GetData(CtrlPntArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CRDCtrlPntTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeDouble(GetStartStake());
    filer->writeDouble(GetEndStake());
    if (Acad::ErrorStatus es = schedules::kinds::WriteTextRows(filer, m_rows); es != Acad::eOk) return es;
    AcGeDoubleArray stakes;
    GetStakeArr(stakes);
    filer->writeInt32(stakes.length());
    for (int i = 0; i < stakes.length(); ++i) filer->writeDouble(stakes[i]);
    return filer->filerStatus();
}

Acad::ErrorStatus CRDCtrlPntTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    double start = 0.0, end = 0.0;
    filer->readDouble(&start);
    if (Acad::ErrorStatus es = filer->readDouble(&end); es != Acad::eOk) return es;
    SetStartStake(start);
    SetEndStake(end);
    if (Acad::ErrorStatus es = schedules::kinds::ReadTextRows(filer, m_rows); es != Acad::eOk) return es;
    AcGeDoubleArray stakes;
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        double stake = 0.0;
        if (Acad::ErrorStatus es = filer->readDouble(&stake); es != Acad::eOk) return es;
        stakes.append(stake);
    }
    SetStakeArr(stakes);
    return filer->filerStatus();
}

bool CRDCtrlPntTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || style->GetColumns() < 1) return false;
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    CTableEntity entity(rows, columns);
    ModifyTblEntByStyle(&entity, rows, columns);
    entity.setPosition(at);
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) last = -1;
    last = std::min(last, GetDataCount() - 1);
    for (int row = header; row < rows; ++row) entity.setRowHeight(row, style->RowHeight() * GetDrawScale() * 0.5);
    for (int column = 0; column < columns; ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        for (int j = header; j < rows; j += 2) {
            entity.mergeCells(j, std::min(j + 1, rows - 1), column, column);
            const int d = (j - header) / 2;
            entity.setTextAlign(j, column, static_cast<CTableCell::TextAlign>(leaf->m_dataAlign));
            if (first + d > last) continue;
            if (leaf->m_type == 1)
                entity.setTextString(j, column, TablePub::FormatString(d + 1.0, 0, false));
            else if (leaf->m_type >= 2 && leaf->m_type <= 7)
                entity.setTextString(j, column, m_rows[first + d].m_text[leaf->m_type - 2]);
        }
    }
    stream->Entity(&entity, true);
    return true;
}

AcDbObjectId CRDCtrlPntTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CRDCtrlPntTblEnt;
    added->SetDefStyle(new CCtrlPntTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    added->SetData(m_rows);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
