// The earthwork calculation table: data object, column items, default
// style, kilometre paging, the half-row tables with their volumes between
// stakes, the subtotal and total rows, and the further pages.
#include "schedules/kinds/ewktable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

ACRX_DXF_DEFINE_MEMBERS(CEwkTblData, CTblDataObject, 23, 3, 0, EWKTBLDATA,
                        "\"schedules\"\nThe rows of an earthwork calculation table.")

// --- column items ---------------------------------------------------------

namespace {

constexpr int kEwkNumber = 1, kEwkStake = 2, kEwkDistance = 3, kEwkFillArea = 4, kEwkCutArea = 5,
              kEwkFillVolume = 6, kEwkCutVolume = 7, kEwkRemarks = 8;

struct EwkColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
};

const EwkColumnKind kEwkColumnKinds[] = {
    {L"空数据", L"表头名称"},
    {L"行序号", L"序号"},
    {L"桩号", L"桩号"},
    {L"与前桩间距", L"间距"},
    {L"填方面积", L"填方面积\n(平方米)"},
    {L"挖方面积", L"挖方面积\n(平方米)"},
    {L"填方量", L"填方量\n(立方米)"},
    {L"挖方量", L"挖方量\n(立方米)"},
    {L"备注", L"备注"},
};

const EwkColumnKind* EwkColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kEwkColumnKinds)) ? &kEwkColumnKinds[type] : nullptr;
}

bool IsEwkBetweenStakes(int type) {
    return type == kEwkDistance || type == kEwkFillVolume || type == kEwkCutVolume;
}

// The row field a data type shows; -1 for none.
int EwkFieldOf(int type) {
    switch (type) {
    case kEwkStake: return 0;
    case kEwkFillArea: return 1;
    case kEwkCutArea: return 2;
    case kEwkFillVolume: return 3;
    case kEwkCutVolume: return 4;
    case kEwkDistance: return 5;
    default: return -1;
    }
}

} // namespace

IMPLEMENT_DYNCREATE(CEWKItem, CTableItem)

CEWKItem::CEWKItem(int dataType) {
    m_type = dataType;
    m_name = GetStringByDataType(dataType, true);
    m_width = 30.0;
}

void CEWKItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CEWKItem::GetStringByDataType(int type, bool header) const {
    const EwkColumnKind* kind = EwkColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CEWKItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kEwkRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

CEWKTableStyle::CEWKTableStyle() {
    SetTitle(L"土 方 计 算 表");
    auto* root = new CTableItem;
    for (int type : {kEwkStake, kEwkFillArea, kEwkCutArea, kEwkFillVolume, kEwkCutVolume})
        root->AddChild(new CEWKItem(type));
    SetData(root);
}

CEWKTableStyle::~CEWKTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CEwkTblEnt, CBaseTableEntity)

CEwkTblEnt::CEwkTblEnt() {
    SetTableType(kEwkTable);
}

CEwkTblEnt::~CEwkTblEnt() = default;

CString CEwkTblEnt::AppName() const {
    return GetAppName();
}

CString CEwkTblEnt::SubEntityAppName() const {
    return L"classCEwkTblEntSubEntity";
}

CString CEwkTblEnt::GetAppName() {
    return L"classCEwkTblEnt";
}

CString CEwkTblEnt::GetFullAppName() {
    return L"classCEwkTblEnt,classCEwkTblEntSubEntity";
}

Acad::ErrorStatus CEwkTblEnt::SetData(const TFJSBArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CEwkTblEnt::GetData(TFJSBArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CEwkTblEnt::SetCountType(int type) {
    m_countType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CEwkTblEnt::SetIsKm(bool km) {
    m_isKm = km;
    return Acad::eOk;
}

Acad::ErrorStatus CEwkTblEnt::SetIsQB(bool clearing) {
    m_isQB = clearing;
    return Acad::eOk;
}

CString CEwkTblEnt::GetTitle() {
    static const wchar_t* const kTitles[] = {
        L"土 方 总 量 计 算 表", L"快 车 道 土 方 计 算 表", L"慢 车 道 土 方 计 算 表", L"绿 化 带 土 方 计 算 表",
        L"人 行 道 土 方 计 算 表", L"路 肩 土 方 计 算 表",   L"边 坡 土 方 计 算 表",   L"清 表 土 方 计 算 表",
    };
    return m_countType >= 0 && m_countType < static_cast<int>(std::size(kTitles)) ? CString(kTitles[m_countType])
                                                                                    : CString();
}

bool CEwkTblEnt::CalcSeperateArr(CUIntArray& starts, CUIntArray& ends) {
    return schedules::kinds::KmRuns(m_rows, m_isKm, starts, ends);
}

bool CEwkTblEnt::CalcUnitDataCount(int& perTable) {
    return schedules::kinds::KmPerTable(*this, m_isKm, perTable);
}

bool CEwkTblEnt::CalcTblCount(int& tables) {
    return schedules::kinds::KmPagedCount(*this, tables);
}

bool CEwkTblEnt::GetTableItemRange(int table, int& first, int& last) {
    return schedules::kinds::KmPagedRange(*this, table, first, last);
}

bool CEwkTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || style->GetColumns() < 1 || m_rows.IsEmpty()) return false;
    int tables = 0, first = 0, last = -1;
    if (!CalcTblCount(tables) || !GetTableItemRange(table, first, last)) return false;
    const bool lastTable = tables == table + 1;
    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    const int kmRow = rows, totalRow = rows + (m_isKm ? 1 : 0);
    const int allRows = totalRow + (lastTable ? 1 : 0);
    CTableEntity entity(allRows, columns);
    schedules::kinds::FormatHalfRowTable(*this, entity, header, rows, at);
    last = std::min(last, GetDataCount() - 1);
    schedules::kinds::RecordColumns shown{kEwkNumber, schedules::kinds::RecordColumns::kAfter, IsEwkBetweenStakes,
                                          [this](int type, int record) -> const CString* {
                                              const int field = EwkFieldOf(type);
                                              return field >= 0 ? &m_rows[record].m_text[field] : nullptr;
                                          }};
    schedules::kinds::FillRecordRows(*style, entity, header, rows, first, last, shown);
    // The subtotal and total rows: the label, and the volumes of the row
    // that closes the kilometre or of the last row (the table's totals).
    auto writeSums = [&](int row, const wchar_t* label, const TFJSB_STRUCT* sums, int fillField, int cutField) {
        for (int column = 0; column < columns; ++column) {
            const CTableItem* leaf = style->GetColumnData(column);
            if (leaf == nullptr) continue;
            if (leaf->m_type == kEwkStake)
                schedules::kinds::WriteSumLabel(entity, *style, row, column, label, kEwkFillArea, kEwkCutArea);
            else if (sums != nullptr && leaf->m_type == kEwkFillVolume)
                entity.setTextString(row, column, sums->m_text[fillField]);
            else if (sums != nullptr && leaf->m_type == kEwkCutVolume)
                entity.setTextString(row, column, sums->m_text[cutField]);
        }
    };
    if (m_isKm) writeSums(kmRow, L"本公里小计", m_rows[last].m_kmFlag != 0 ? &m_rows[last] : nullptr, 6, 7);
    if (lastTable) writeSums(totalRow, L"合      计", &m_rows[m_rows.GetSize() - 1], 3, 4);
    stream->Entity(&entity);
    return true;
}

CString CEwkTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CEwkTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CEwkTblEnt;
    added->SetDefStyle(new CEWKTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    added->SetData(m_rows);
    added->SetCountType(m_countType);
    added->SetIsKm(m_isKm);
    added->SetIsQB(m_isQB);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}

Acad::ErrorStatus CEwkTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeInt32(m_countType);
    filer->writeBool(m_isKm);
    filer->writeBool(m_isQB);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    CEwkTblData record;
    record.SetDataArr(m_rows);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CEwkTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    Adesk::Int32 countType = 0;
    bool km = false, clearing = false;
    filer->readInt32(&countType);
    filer->readBool(&km);
    if (Acad::ErrorStatus es = filer->readBool(&clearing); es != Acad::eOk) return es;
    m_countType = countType;
    m_isKm = km;
    m_isQB = clearing;
    CEwkTblData record;
    if (LoadRows(record, filer)) {
        TFJSBArray rows;
        record.GetDataArr(rows);
        SetData(rows);
    }
    return filer->filerStatus();
}
