// The slope-protection works table: protection settings, data object,
// column items, default style, the caption of protection types, the
// half-row tables with the segments between stakes, the sum rows and the
// further pages.
#include "schedules/kinds/slopeworkstable.h"

#include "kindtables.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/stream.h"

#include "db/dbents.h"
#include "db/dbfiler.h"

#include <algorithm>
#include <iterator>

// --- protection settings ----------------------------------------------------

IMPLEMENT_DYNCREATE(FHType, CObject)

FHType::FHType(const FHType& other) : CObject() {
    // The base is default-constructed because a CObject cannot be copied, so the fields have to be
    // copied by hand. A new field must be added to ForOne, or copies will lack it.
    ForOne(other);
}

FHType& FHType::operator=(const FHType& other) {
    if (this != &other) ForOne(other);
    return *this;
}

// Serves both the copy constructor and the assignment. The array has no assignment of its own,
// hence the emptying and appending.
void FHType::ForOne(const FHType& other) {
    m_name = other.m_name;
    m_lower = other.m_lower;
    m_upper = other.m_upper;
    // Emptying the array first would lose the materials if source and target were the same object.
    if (&m_materials != &other.m_materials) {
        m_materials.RemoveAll();
        m_materials.Append(other.m_materials);
    }
}

IMPLEMENT_DYNCREATE(fhDlgData, CObject)

fhDlgData::fhDlgData(const fhDlgData& other) : CObject() {
    ForOne(other);
}

fhDlgData& fhDlgData::operator=(const fhDlgData& other) {
    if (this != &other) ForOne(other);
    return *this;
}

void fhDlgData::ForOne(const fhDlgData& other) {
    m_startStake = other.m_startStake;
    m_endStake = other.m_endStake;
    if (&m_types == &other.m_types) return;
    // Sets the final size first, so types left from an earlier, longer list drop out.
    m_types.SetSize(other.m_types.GetSize());
    // Each element goes through the assignment of FHType, which gives every copied type its own
    // list of materials.
    for (INT_PTR i = 0; i < other.m_types.GetSize(); ++i) m_types[i] = other.m_types[i];
}

// --- data object ------------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(CSlopeWorkTblData, CTblDataObject, 23, 3, 0, SLOPEWORKTBLDATA,
                        "\"schedules\"\nThe rows, protection settings and material names of a slope-protection works "
                        "table.")

CSlopeWorkTblData::CSlopeWorkTblData(const CSlopeWorkTblData& other)
    : CTblDataObject(), m_settings(other.m_settings), m_names(other.m_names) {
    // The settings and names are copied by their own copy constructors, but the row array has none
    // and is filled by appending to the empty one.
    m_rows.Append(other.m_rows);
}

CSlopeWorkTblData& CSlopeWorkTblData::operator=(const CSlopeWorkTblData& other) {
    if (this != &other) {
        SetData(other.m_rows);
        m_settings = other.m_settings;
        m_names = other.m_names;
    }
    return *this;
}

Acad::ErrorStatus CSlopeWorkTblData::SetData(const SlopeWorksArray& rows) {
    // Being handed its own array leaves the rows as they are, so they are not replaced from
    // themselves.
    if (&rows != &m_rows) schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CSlopeWorkTblData::GetData(SlopeWorksArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CSlopeWorkTblData::SetFhData(const fhDlgData& settings) {
    m_settings = settings;
    return Acad::eOk;
}

Acad::ErrorStatus CSlopeWorkTblData::SetMaterialName(const CMaterialName& names) {
    m_names = names;
    return Acad::eOk;
}

bool CSlopeWorkTblData::CopyData(const CTblDataObject* source) {
    // Yields null when the source is of another class; the record then stays as it was and the
    // caller gets false.
    const CSlopeWorkTblData* record = cast(source);
    if (record == nullptr) return false;
    *this = *record;
    return true;
}

CTblDataObject* CSlopeWorkTblData::CreateNew() const {
    // The new object is a full copy with rows, settings and names, not an empty record.
    return new CSlopeWorkTblData(*this);
}

Acad::ErrorStatus CSlopeWorkTblData::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    // No count is written for the names, so the length of the array is part of the format: a
    // longer or shorter one needs a new version.
    for (const CString& name : m_names.m_name) filer->writeString(static_cast<const wchar_t*>(name));
    filer->writeDouble(m_settings.m_startStake);
    filer->writeDouble(m_settings.m_endStake);
    // The types and, inside each, the materials are written with their count in front, which is
    // how dwgInFields knows when to stop.
    filer->writeInt32(static_cast<Adesk::Int32>(m_settings.m_types.GetSize()));
    for (INT_PTR t = 0; t < m_settings.m_types.GetSize(); ++t) {
        const FHType& type = m_settings.m_types[t];
        filer->writeDouble(type.m_lower);
        filer->writeDouble(type.m_upper);
        filer->writeString(static_cast<const wchar_t*>(type.m_name));
        filer->writeInt32(static_cast<Adesk::Int32>(type.m_materials.GetSize()));
        for (INT_PTR m = 0; m < type.m_materials.GetSize(); ++m) {
            filer->writeString(static_cast<const wchar_t*>(type.m_materials[m].m_name));
            filer->writeString(static_cast<const wchar_t*>(type.m_materials[m].m_note));
            filer->writeDouble(type.m_materials[m].m_quantity);
        }
    }
    return schedules::kinds::WriteTextRows(filer, m_rows);
}

// Reads what dwgOutFields wrote, value for value in the same order. An error ends the reading at
// once and leaves the part read so far in the record, so its contents count only when the result
// is eOk.
Acad::ErrorStatus CSlopeWorkTblData::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CTblDataObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A layout newer than this code knows is not read; the object stays a proxy.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    for (CString& name : m_names.m_name)
        if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, name); es != Acad::eOk) return es;
    // The types are added one by one below, so those already in the record have to go first.
    m_settings.m_types.RemoveAll();
    filer->readDouble(&m_settings.m_startStake);
    filer->readDouble(&m_settings.m_endStake);
    Adesk::Int32 types = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&types); es != Acad::eOk) return es;
    for (Adesk::Int32 t = 0; t < types; ++t) {
        FHType type;
        filer->readDouble(&type.m_lower);
        filer->readDouble(&type.m_upper);
        if (Acad::ErrorStatus es = schedules::kinds::ReadRowText(filer, type.m_name); es != Acad::eOk) return es;
        Adesk::Int32 materials = 0;
        if (Acad::ErrorStatus es = filer->readInt32(&materials); es != Acad::eOk) return es;
        for (Adesk::Int32 m = 0; m < materials; ++m) {
            HuPoCaiLiao material;
            // Version 1 data holds just the quantity of each material. Its name and note then stay
            // empty, and reading them would shift everything behind.
            if (version >= 2) {
                schedules::kinds::ReadRowText(filer, material.m_name);
                schedules::kinds::ReadRowText(filer, material.m_note);
            }
            if (Acad::ErrorStatus es = filer->readDouble(&material.m_quantity); es != Acad::eOk) return es;
            type.m_materials.Add(material);
        }
        // Added once complete, as the array takes a copy: materials put into `type` afterwards
        // would not reach the settings.
        m_settings.m_types.Add(type);
    }
    return schedules::kinds::ReadTextRows(filer, m_rows);
}

// --- column items ---------------------------------------------------------

namespace {

// The material columns form one unbroken run, 4 to 11, on which the lookups by subtraction below
// depend.
constexpr int kWorksNumber = 1, kWorksStake = 2, kWorksLength = 3, kWorksFirstMaterial = 4, kWorksLastMaterial = 11,
              kWorksRemarks = 12;

struct WorksColumnKind {
    const wchar_t* header;
    const wchar_t* shortName;
};

// Indexed by data type, 0 to 12. The numbered material headings are placeholders; on a page,
// GetItemName puts the material names in their place.
const WorksColumnKind kWorksColumnKinds[] = {
    {L"表头名称", L"空数据"}, {L"序号", L"行序号"},   {L"桩号", L"桩号"},       {L"护坡长度\n(米)", L"护坡长度"},
    {L"* 材料1", L"材料1"},   {L"* 材料2", L"材料2"}, {L"* 材料3", L"材料3"},   {L"* 材料4", L"材料4"},
    {L"* 材料5", L"材料5"},   {L"* 材料6", L"材料6"}, {L"* 材料7", L"材料7"},   {L"* 材料8", L"材料8"},
    {L"备注", L"备注"},
};

const WorksColumnKind* WorksColumnKindOf(int type) {
    return type >= 0 && type < static_cast<int>(std::size(kWorksColumnKinds)) ? &kWorksColumnKinds[type] : nullptr;
}

// The length and material columns: between two records, row field type − 2.
bool IsWorksSegmentColumn(int type) {
    // Covers types 3 to 11, which show the fields 1 to 9; a row therefore needs at least ten
    // texts, with the stake in field 0.
    return type >= kWorksLength && type <= kWorksLastMaterial;
}

} // namespace

IMPLEMENT_DYNCREATE(CSlopeWorksItem, CTableItem)

CSlopeWorksItem::CSlopeWorksItem(int dataType) {
    m_type = dataType;
    // The name comes from the list above, or is the placeholder heading when the type is not in
    // it.
    m_name = GetStringByDataType(dataType, true);
    m_width = 17.5;
}

void CSlopeWorksItem::CopyFrom(const CTableItem* source) {
    CTableItem::CopyFrom(source);
}

CString CSlopeWorksItem::GetStringByDataType(int type, bool header) const {
    const WorksColumnKind* kind = WorksColumnKindOf(type);
    if (kind == nullptr) return L"表头名称";
    return header ? kind->header : kind->shortName;
}

void CSlopeWorksItem::AdjustMergeCol() {
    // Only a group heading or the remarks column keeps its merge setting.
    if (m_type != 0 && m_type != kWorksRemarks) m_mergeCol = 0;
}

// --- default style --------------------------------------------------------

CSlopeWorksTableStyle::CSlopeWorksTableStyle() {
    SetTitle(L"边坡防护工程量表");
    SetShowColumIndex(1);
    auto* root = new CTableItem;
    // Relies on the types being consecutive: 2 to 12 gives eleven columns side by side, from the
    // stake to the remarks, without groups and without the running number.
    for (int type = kWorksStake; type <= kWorksRemarks; ++type) root->AddChild(new CSlopeWorksItem(type));
    SetData(root);
}

CSlopeWorksTableStyle::~CSlopeWorksTableStyle() = default;

// --- the page -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSlopeWorksTblEnt, CBaseTableEntity)

CSlopeWorksTblEnt::CSlopeWorksTblEnt() {
    SetTableType(kSlopeWorksTable);
}

CSlopeWorksTblEnt::~CSlopeWorksTblEnt() = default;

CString CSlopeWorksTblEnt::AppName() const {
    return GetAppName();
}

CString CSlopeWorksTblEnt::SubEntityAppName() const {
    return L"classCSlopeWorksTblEntSubEntity";
}

CString CSlopeWorksTblEnt::GetAppName() {
    return L"classCSlopeWorksTblEnt";
}

CString CSlopeWorksTblEnt::GetFullAppName() {
    return L"classCSlopeWorksTblEnt,classCSlopeWorksTblEntSubEntity";
}

Acad::ErrorStatus CSlopeWorksTblEnt::SetData(const SlopeWorksArray& rows) {
    schedules::kinds::ReplaceRows(m_rows, rows);
    return Acad::eOk;
}

void CSlopeWorksTblEnt::GetData(SlopeWorksArray& rows) const {
    schedules::kinds::AppendRows(m_rows, rows);
}

Acad::ErrorStatus CSlopeWorksTblEnt::SetIsLeft(bool left) {
    m_isLeft = left;
    return Acad::eOk;
}

Acad::ErrorStatus CSlopeWorksTblEnt::SetFhData(const fhDlgData& settings) {
    m_settings = settings;
    return Acad::eOk;
}

Acad::ErrorStatus CSlopeWorksTblEnt::SetMaterialName(const CMaterialName& names) {
    m_names = names;
    return Acad::eOk;
}

CString CSlopeWorksTblEnt::GetTitle() {
    if (GetStyle() == nullptr) return CString();
    // The side is added to the result only; the style's own title is not changed.
    return CString(m_isLeft ? L"左侧" : L"右侧") + GetStyle()->Title();
}

CString CSlopeWorksTblEnt::GetItemName(CTableItem* item, int columnOffset) {
    // Material columns take their heading from the page's names: type 4 shows name 0 and type 11
    // name 7, so eight names are needed. The style's heading is not used for them, even where the
    // name is empty.
    if (item != nullptr && item->m_type >= kWorksFirstMaterial && item->m_type <= kWorksLastMaterial)
        return m_names.m_name[item->m_type - kWorksFirstMaterial];
    return CBaseTableEntity::GetItemName(item, columnOffset);
}

// Builds one line from the settings: the label, then for each type a space, its lower and upper
// limit joined by a dash, and its name. Without types only the label remains.
CString CSlopeWorksTblEnt::ProtectionCaption(const fhDlgData& settings, int decimals) {
    CString caption = L"防护类型:";
    for (INT_PTR t = 0; t < settings.m_types.GetSize(); ++t) {
        const FHType& type = settings.m_types[t];
        CString part;
        // The GetString calls are needed because Format takes plain character pointers for %s; the
        // temporary strings live until the statement ends.
        part.Format(L" %s-%s %s", TablePub::FormatString(type.m_lower, decimals, false).GetString(),
                    TablePub::FormatString(type.m_upper, decimals, false).GetString(), type.m_name.GetString());
        caption += part;
    }
    return caption;
}

// Sums the length and the materials over the segments inside the range. A segment's values stand
// in its later record, so the row of `first` is skipped: for records 2 to 4 the rows 3 and 4 are
// added. False on a bad range, with `sum` not yet touched.
bool CSlopeWorksTblEnt::SumSegments(const SlopeWorksArray& rows, int first, int last, int decimals,
                                    SLOPEWORKS_STRUCT& sum) {
    if (first < 0 || first > last || last >= rows.GetSize()) return false;
    sum = SLOPEWORKS_STRUCT();
    for (int field = 1; field < SLOPEWORKS_STRUCT::kTexts; ++field) {
        double total = 0.0;
        for (int i = first + 1; i <= last; ++i) total += schedules::kinds::NumberOf(rows[i].m_text[field]);
        // A sum below 0.001 is no quantity: its cell stays empty.
        constexpr double kLeastSum = 0.001;
        // The test is made on the unrounded total; a negative total leaves the cell empty as well.
        if (total >= kLeastSum) sum.m_text[field] = TablePub::FormatString(total, decimals, false);
    }
    return true;
}

void CSlopeWorksTblEnt::WriteSumData(const wchar_t* label, CTableEntity* table, int row, const SLOPEWORKS_STRUCT& sum) {
    CTableStyle* style = GetStyle();
    if (style == nullptr || table == nullptr) return;
    for (int column = 0; column < table->numColumns(); ++column) {
        const CTableItem* leaf = style->GetColumnData(column);
        if (leaf == nullptr) continue;
        // The label stands in the stake column. The offset of 2 is the same as for the records, so
        // each sum falls below the values it adds.
        if (leaf->m_type == kWorksStake) table->setTextString(row, column, label);
        else if (IsWorksSegmentColumn(leaf->m_type)) table->setTextString(row, column, sum.m_text[leaf->m_type - 2]);
    }
}

bool CSlopeWorksTblEnt::DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) {
    CTableStyle* style = GetStyle();
    // This test and the one of the range come before anything is sent to the stream, so a refused
    // table leaves no caption behind.
    if (style == nullptr || style->GetColumns() < 1 || m_rows.IsEmpty()) return false;
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last)) return false;
    int tables = 0;
    const bool lastTable = CalcTblCount(tables) && tables == table + 1;
    // The caption above the table, in the stream's current traits.
    AcDbText caption;
    if (stream->GetDatabase() != nullptr) caption.setDatabaseDefaults(stream->GetDatabase());
    // Set after the database defaults, so that the page's text style is the one that holds; a null
    // id leaves the style as it was.
    if (!TextStyleId().isNull()) caption.setTextStyle(TextStyleId());
    caption.setTextString(ProtectionCaption(m_settings, style->GetDataPrec()));
    // The gap above the table grows with the drawing scale: at a scale of 2 the text stands 0.4
    // above the table's point.
    caption.setPosition(AcGePoint3d(at.x, at.y + 0.2 * GetDrawScale(), 0.0));
    caption.setHeight(style->DataTextH() * GetDrawScale());
    caption.setWidthFactor(0.8);
    stream->Entity(&caption, false);

    const int columns = style->GetColumns();
    const int header = style->GetHeaderRows();
    const int rows = GetTableRows(table, perTable);
    // The page sum takes row `rows`, and on the last table the grand total takes the row below it.
    const int allRows = rows + 1 + (lastTable ? 1 : 0);
    CTableEntity entity(allRows, columns);
    schedules::kinds::FormatHalfRowTable(*this, entity, header, rows, at);
    // Keeps the record numbers handed to the text function within the data, as that function
    // indexes the rows directly.
    last = std::min(last, GetDataCount() - 1);
    // Lengths and materials belong to the segment before their record, so they stand across the
    // border between the two and the table's first record shows none.
    schedules::kinds::RecordColumns shown{kWorksNumber, schedules::kinds::RecordColumns::kBefore, IsWorksSegmentColumn,
                                          [this](int type, int record) -> const CString* {
                                              if (type == kWorksStake) return &m_rows[record].m_text[0];
                                              // The number and remarks columns get null here: the
                                              // first is filled by the shared code and the second
                                              // stays blank.
                                              return IsWorksSegmentColumn(type) ? &m_rows[record].m_text[type - 2] : nullptr;
                                          }};
    schedules::kinds::FillRecordRows(*style, entity, header, rows, first, last, shown);
    SLOPEWORKS_STRUCT sum;
    // With only one record in the range there is no segment, and the sum row holds just its label.
    SumSegments(m_rows, first, last, style->GetDataPrec(), sum);
    WriteSumData(L"本页小计", &entity, rows, sum);
    if (lastTable) {
        SLOPEWORKS_STRUCT total;
        // Taken over all records rather than by adding page sums, so it does not depend on how the
        // pages are cut.
        SumSegments(m_rows, 0, GetDataCount() - 1, style->GetDataPrec(), total);
        WriteSumData(L"合      计", &entity, rows + 1, total);
    }
    stream->Entity(&entity, true);
    return true;
}

CString CSlopeWorksTblEnt::GetStkRange(int first, int last) {
    const int count = GetDataCount();
    // Checks the two indexes separately; their order is not tested.
    if (first < 0 || last < 0 || first >= count || last >= count) return CString();
    return schedules::kinds::StakeRangeText(m_rows[first].m_text[0], m_rows[last].m_text[0]);
}

AcDbObjectId CSlopeWorksTblEnt::CreateAddedTable(AcGePoint3d position, int page) {
    if (GetStyle() == nullptr) return AcDbObjectId();
    auto* added = new CSlopeWorksTblEnt;
    added->SetDefStyle(new CSlopeWorksTableStyle(*GetStyle()), false);
    CopyPageSettings(*added, position, page);
    // The further page receives everything this one draws from: all rows for its total, the side
    // for the title, the settings for the caption and the names for the headings. A new member
    // that affects the drawing has to be added here too.
    added->SetData(m_rows);
    added->SetIsLeft(m_isLeft);
    added->SetFhData(m_settings);
    added->SetMaterialName(m_names);
    const AcDbObjectId id = AddToThisSpaceAndClose(added);
    delete added;
    return id;
}

Acad::ErrorStatus CSlopeWorksTblEnt::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersion);
    filer->writeBool(m_isLeft);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    // Rows, settings and names go out together in one data record, which writes a version number
    // of its own behind the page's.
    CSlopeWorkTblData record;
    record.SetData(m_rows);
    record.SetFhData(m_settings);
    record.SetMaterialName(m_names);
    StoreRows(record, filer);
    return filer->filerStatus();
}

Acad::ErrorStatus CSlopeWorksTblEnt::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CBaseTableEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    bool left = true;
    // Read into a local, so a failed read leaves the page's side unchanged.
    if (Acad::ErrorStatus es = filer->readBool(&left); es != Acad::eOk) return es;
    m_isLeft = left;
    CSlopeWorkTblData record;
    // Rows, settings and names are taken over only when the record was loaded, so they always come
    // from the same data.
    if (LoadRows(record, filer)) {
        SlopeWorksArray rows;
        record.GetData(rows);
        SetData(rows);
        SetFhData(record.GetFhData());
        SetMaterialName(record.GetMaterialName());
    }
    return filer->filerStatus();
}
