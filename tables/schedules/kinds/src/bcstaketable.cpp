// The broken-chain stake table: data object, column items, default style,
// the tables and the further pages.
#include "schedules/kinds/bcstaketable.h"

#include "kindtables.h"

#include "schedules/tablepub/tablepub.h"

#include "db/dbfiler.h"

#include <iterator>

// Builds, stores and draws a table whose rows are finished texts. The page keeps the rows in
// memory; writing passes them through a temporary data object to StoreRows, and reading brings
// them back through LoadRows. A column type number ties the parts together: it picks the header
// texts and width of a column item, and the drawing callback turns it into the index of a row's
// text. The default style arranges these types into the header tree, which each further page
// receives as a copy.
ACRX_DXF_DEFINE_MEMBERS(CBCStakeTblData, CTblDataObject, 23, 3, 0, BCSTAKETBLDATA,
                        "\"schedules\"\nThe rows of a broken-chain stake table.")

// --- column items ---------------------------------------------------------

namespace {

struct BCStkColumnKind {
    const wchar_t* shortName;
    const wchar_t* header;
};

// The position in this list is the column type, so entries can't be reordered or inserted without
// changing the widths, the default style and the saved texts' columns, which rely on the same
// numbers.
const BCStkColumnKind kBCStkColumnKinds[] = {
    {L"空数据", L"表头名称"},     {L"行序号", L"序号"},         {L"总里程", L"总里程\n（公里号）"},
    {L"测量桩号", L"测量桩号"},   {L"断链桩号", L"断链桩号"},   {L"断链增长", L"增长（米）"},
    {L"断链减短", L"减短（米）"}, {L"累积长链", L"长链（米）"}, {L"累积短链", L"短链（米）"},
    {L"换算连续里程", L"换算连续里程"}, {L"备注", L"备注"},
};
constexpr int kBCStkRemarks = 10;

// Null for a type outside 0 to 10; both callers test for it.
const BCStkColumnKind* BCStkColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kBCStkColumnKinds)) ? &kBCStkColumnKinds[type] : nullptr;
}

} // namespace

IMPLEMENT_DYNCREATE(CBCStkItem, CTableItem)

CBCStkItem::CBCStkItem(int dataType) {
    m_type = dataType;
    if (const BCStkColumnKind* kind = BCStkColumnKindOf(dataType)) {
        m_name = kind->header;
        // Type 1 is 8 wide, types 0 and 10 are 22, the rest 40. An unknown type keeps the name and
        // width set by the base class.
        m_width = dataType == 1 ? 8.0 : dataType == 0 || dataType == kBCStkRemarks ? 22.0 : 40.0;
    }
}

void CBCStkItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CBCStkItem::GetStringByDataType(int type, bool header) const {
    const BCStkColumnKind* kind = BCStkColumnKindOf(type);
    // An unknown type gets the header text of type 0 even when the short name is asked for.
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CBCStkItem::AdjustMergeCol() {
    if (m_type != 0 && m_type != kBCStkRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

namespace {

CBCStkItem* BCStkGroup(const wchar_t* name, int first, int second) {
    auto* group = new CBCStkItem(0);
    // Replaces the header that the constructor took from type 0, so the item serves as a heading
    // over its two children.
    group->m_name = name;
    group->AddChild(new CBCStkItem(first));
    group->AddChild(new CBCStkItem(second));
    return group;
}

} // namespace

CBCStkTableStyle::CBCStkTableStyle() {
    SetTitle(L"总里程及断链桩号表");
    auto* root = new CTableItem;
    // Type 1, the row number, is left out of the default columns, though the drawing callback can
    // fill it.
    for (int type : {2, 3, 4}) root->AddChild(new CBCStkItem(type));
    root->AddChild(BCStkGroup(L"断    链", 5, 6));
    root->AddChild(BCStkGroup(L"断链累积", 7, 8));
    root->AddChild(new CBCStkItem(9));
    root->AddChild(new CBCStkItem(kBCStkRemarks));
    SetData(root);
}




CBCStkTableStyle::~CBCStkTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CBCStakeTblEnt, CBaseTableEntity)

CBCStakeTblEnt::CBCStakeTblEnt() {
    SetTableType(kBCStakeTable);
}

CBCStakeTblEnt::~CBCStakeTblEnt() = default;

CString CBCStakeTblEnt::AppName() const {
    return GetAppName();
}

CString CBCStakeTblEnt::SubEntityAppName() const {
    return L"classCBCStakeTblEntSubEntity";
}

CString CBCStakeTblEnt::GetAppName() {
    return L"classCBCStakeTblEnt";
}

// Repeats the two names returned above, joined by a comma; a change to either must be made here
// too.
CString CBCStakeTblEnt::GetFullAppName() {
    return L"classCBCStakeTblEnt,classCBCStakeTblEntSubEntity";
}

Acad::ErrorStatus CBCStakeTblEnt::SetData(const BCStakeArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

// Adds to what the caller's array already holds, whereas SetData replaces the page's rows.
void CBCStakeTblEnt::GetData(BCStakeArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CBCStakeTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    // The version stands between the base fields and the rows, and DwgInFields must read in this
    // same order.
    if (Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersion); es != Acad::eOk) return es;
    CBCStakeTblData rows;
    rows.SetData(m_rows);
    StoreRows(rows, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CBCStakeTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A newer record is refused before its rows are touched, since their layout may differ.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    CBCStakeTblData rows;
    // If no rows are loaded, the page keeps those it had and the filer's status decides the
    // result.
    if (LoadRows(rows, filer)) {
        BCStakeArray read;
        rows.GetData(read);
        SetData(read);
    }
    return filer->filerStatus();
}

bool CBCStakeTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    int first = 0, last = -1;
    if (GetDataCount() < 1 || !GetTableItemRange(table, first, last)) return false;
    return schedules::kinds::DrawRecordTable(
        *this, stream, table, perTable, at,
        [this](int record, int type, int place) -> CString {
            if (type == 1) return TablePub::FormatString(static_cast<double>(place), 0, false);
            // Types 2 to 10 map to texts 0 to 8: type 5, for instance, shows text 3. Other types
            // leave the cell empty.
            return type >= 2 && type <= kBCStkRemarks ? m_rows[record].m_text[type - 2] : CString();
        },
        nullptr, true);
}

CString CBCStakeTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    // A break row has no total mileage: its measured stake stands in.
    auto stakeOf = [this](int row) {
        return m_rows[row].m_text[0].IsEmpty() ? m_rows[row].m_text[1] : m_rows[row].m_text[0];
    };
    return schedules::kinds::StakeRangeText(stakeOf(first), stakeOf(last));
}

AcDbObjectId CBCStakeTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    // The new page copies this page's style, so without one no page is made and a null id is
    // returned.
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CBCStakeTblEnt;
    added->SetDefStyle(new CBCStkTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The further page gets the full set of rows, not just the ones it shows.
    added->SetData(m_rows);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}
