// Table styles: defaults, copies, the header layout from the item tree and
// the style record.
#include "schedules/styles/tablestyle.h"

#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/drawsettings.h"

#include "db/dbfiler.h"

#include <algorithm>
#include <array>

// Holds all settings of one table style together with the header tree it owns, and derives the
// header's layout from that tree. Rows, columns and cell ranges are not stored but computed on
// each call by walking the items with GetNextItem, where leaves make columns and depths make rows.
// Copies run through SetBaseData, which clones the tree so that no two styles own the same one.
// DwgOutFields and DwgInFields handle the binary record and must keep exactly the same field
// order. Style classes for the table types come from a factory table filled through
// SetStyleFactory.
IMPLEMENT_DYNAMIC(CTableStyle, CObject)

namespace {

// Separate from the table for item classes, so a type may have a style class and no item class.
// Slots start as null, meaning not registered.
std::array<CTableStyle::StyleFactory, 18>& TableStyleFactories() {
    static std::array<CTableStyle::StyleFactory, 18> factories{};
    return factories;
}

CCurveDisplay StyleLine(const wchar_t* name, int colorIndex) {
    CCurveDisplay line(name);
    line.m_color.setColorIndex(static_cast<Adesk::UInt16>(colorIndex));
    return line;
}

// The loop over the four lines in DwgInFields reads these fields in this order; change both
// together.
void WriteStyleLine(AcDbDwgFiler* filer, const CCurveDisplay& line) {
    filer->writeString(static_cast<const wchar_t*>(line.m_name));
    filer->writeInt32(line.m_flag);
    filer->writeString(static_cast<const wchar_t*>(line.m_lineType));
    filer->writeInt32(line.m_lineWeight);
    filer->writeUInt32(line.m_color.color());
    filer->writeDouble(line.m_lineTypeScale);
}

// A failed read does not keep the former color but sets index 256, unlike ReadStyleInt, which
// keeps the value it was given.
void ReadStyleColor(AcDbDwgFiler* filer, AcCmColor& color) {
    Adesk::UInt32 value = 0;
    if (filer->readUInt32(&value) == Acad::eOk) color.setColor(value);
    else color.setColorIndex(256);
}

void ReadStyleInt(AcDbDwgFiler* filer, int& value) {
    Adesk::Int32 read = value;
    filer->readInt32(&read);
    value = read;
}

} // namespace

CTableStyle::CTableStyle()
    : m_layer(L"0", true), m_root(new CTableItem), m_borderLn(StyleLine(L"外边界", 6)),
      m_headerLn(StyleLine(L"表头线", 4)), m_dataHorzLn(StyleLine(L"数据横向分割线", 4)),
      m_dataVertLn(StyleLine(L"数据竖向分割线", 4)) {
    m_layer.SetLayer(L"道路_表格", true);
    m_titleColor.setColorIndex(256);
    m_underLineColor.setColorIndex(256);
}

// Delegating to the default constructor gives m_root a valid tree first, which SetBaseData then
// deletes and replaces.
CTableStyle::CTableStyle(const CTableStyle& other) : CTableStyle() {
    SetBaseData(&other);
}

CTableStyle& CTableStyle::operator=(const CTableStyle& other) {
    if (this != &other) SetBaseData(&other);
    return *this;
}

CTableStyle::~CTableStyle() {
    delete m_root;
}

// Copies the ID as well, so the target becomes the same style and not a new one. Import uses this
// to refresh a style in place while pointers to it stay valid. A null source changes nothing.
void CTableStyle::SetBaseData(const CTableStyle* source) {
    if (source == nullptr) return;
    if (source != this) {
        m_name = source->m_name;
        m_description = source->m_description;
        m_id = source->m_id;
        m_layer = source->m_layer;
        m_rowHeight = source->m_rowHeight;
        m_rows = source->m_rows;
        m_tableDist = source->m_tableDist;
        m_rowsByData = source->m_rowsByData;
        m_titleTextStyle = source->m_titleTextStyle;
        m_titleTextHeight = source->m_titleTextHeight;
        m_titleColor = source->m_titleColor;
        m_titleOneRow = source->m_titleOneRow;
        m_titleUpDist = source->m_titleUpDist;
        m_drawOneTitle = source->m_drawOneTitle;
        m_drawUnderLine = source->m_drawUnderLine;
        m_underLineWidth = source->m_underLineWidth;
        m_underLineColor = source->m_underLineColor;
        m_underLineHorOver = source->m_underLineHorOver;
        m_underLineVertOver = source->m_underLineVertOver;
        m_headerTextStyle = source->m_headerTextStyle;
        m_headerTextHeight = source->m_headerTextHeight;
        m_dataTextStyle = source->m_dataTextStyle;
        m_dataTextHeight = source->m_dataTextHeight;
        m_dataPrec = source->m_dataPrec;
        m_title = source->m_title;
        m_showColumnIndex = source->m_showColumnIndex;
        m_borderLn = source->m_borderLn;
        m_headerLn = source->m_headerLn;
        m_dataHorzLn = source->m_dataHorzLn;
        m_dataVertLn = source->m_dataVertLn;
        std::copy(std::begin(source->m_margins), std::end(source->m_margins), std::begin(m_margins));
        m_drawBorder = source->m_drawBorder;
        m_tableType = source->m_tableType;
        // Two styles may point to one tree after SetData. Deleting it here would destroy the very
        // source of the copy, so a shared tree is left as it is.
        if (source->m_root != m_root) {
            delete m_root;
            m_root = new CTableItem;
            m_root->CopyFrom(source->m_root);
        }
    }
    // Runs after all fields are in place, and also when the source is this style.
    SetThisData();
}

// Takes ownership of the tree. Handing in the current tree must do nothing, as the delete would
// free what is about to be stored. Null is accepted, and the layout methods check for it.
void CTableStyle::SetData(CTableItem* root) {
    if (root == m_root) return;
    delete m_root;
    m_root = root;
}

const CBorderSet& CTableStyle::BorderSet(int sheetSize) const {
    // The method answers a reference, so the default margins for other sizes must outlive the
    // call.
    static const CBorderSet kOtherSheets;
    return sheetSize >= 0 && sheetSize <= 4 ? m_margins[sheetSize] : kOtherSheets;
}

double CTableStyle::GetTotalWidth() const {
    return m_root != nullptr ? m_root->GetWidth() : 0.0;
}

// With the root at depth 0, the deepest item's depth is the number of header rows. A group with
// leaves at depth 2 gives 2 rows, and the column index row makes it 3. An empty tree gives 0, or 1
// with the index row.
int CTableStyle::GetHeaderRows() const {
    int deepest = 0;
    if (m_root != nullptr)
        for (const CTableItem* item = m_root->GetNextItem(); item != nullptr; item = item->GetNextItem())
            deepest = std::max(deepest, item->GetDepth());
    return deepest + (m_showColumnIndex ? 1 : 0);
}

// Only leaves count, and one leaf may cover several columns: leaves of 1, 3 and 1 columns give 5.
int CTableStyle::GetColumns() const {
    int columns = 0;
    if (m_root != nullptr)
        for (const CTableItem* item = m_root->GetNextItem(); item != nullptr; item = item->GetNextItem())
            if (item->ChildrenCount() == 0) columns += item->Columns();
    return columns;
}

// Finds the leaf that covers a column counted from 0, and through offset the column's place within
// that leaf. With leaves of 1, 3 and 1 columns, column 3 falls in the second leaf, which starts at
// 1, so the offset is 2. When null is returned, offset is not written.
CTableItem* CTableStyle::GetColumnData(int column, int* offset) const {
    if (column > GetColumns() - 1 || column < 0 || m_root == nullptr) return nullptr;
    int before = 0;
    for (CTableItem* item = m_root->GetNextItem(); item != nullptr; item = item->GetNextItem()) {
        if (item->ChildrenCount() != 0 || item->Columns() < 1) continue;
        const int width = item->Columns();
        if (column >= before && column < before + width) {
            if (offset != nullptr) *offset = column - before;
            return item;
        }
        // before holds the first column of the next leaf, so the ranges tested join without gaps.
        before += width;
    }
    return nullptr;
}

// Gives the cells an item covers, counted from 0 with both ends included. Take a single leaf
// beside a group of two leaves, so that deepest is 2. The single leaf gets top 2+1-2-1 = 0 and
// bottom 2+1-1-1 = 1, spanning both rows. The group gets top 0 and bottom 2+1-2-1 = 0, and its
// leaves get row 1.
bool CTableStyle::GetHeaderPlace(const CTableItem* item, int& top, int& left, int& bottom, int& right) const {
    if (item == nullptr || m_root == nullptr) return false;
    // The column index row is taken off again because no item lies in it.
    const int deepest = GetHeaderRows() - (m_showColumnIndex ? 1 : 0);
    int columnsBefore = 0;
    const CTableItem* walk = m_root->GetNextItem();
    // The walk counts the columns to the left and also proves that the item belongs to this tree.
    // The root and foreign items are never met, so they answer false and leave the outputs
    // untouched.
    for (; walk != nullptr && walk != item; walk = walk->GetNextItem())
        if (walk->ChildrenCount() == 0) columnsBefore += walk->Columns();
    if (walk == nullptr) return false;
    // top uses the deepest branch among the siblings, so siblings start on the same row. bottom
    // uses only the item's own branch, so a shallow item is stretched down until its leaves reach
    // the last row.
    top = deepest + item->GetDepth() - item->GetSiblingTotalDepth() - 1;
    bottom = deepest + item->GetDepth() - item->GetTotalDepth() - 1;
    left = columnsBefore;
    int end = columnsBefore;
    bool first = true;
    for (const CTableItem* below = item->GetNextItem(); below != nullptr && below->GetDepth() > item->GetDepth();
         below = below->GetNextItem()) {
        if (below->ChildrenCount() != 0) continue;
        // left already stands on the first leaf's first column, so that leaf adds one less than it
        // covers. Leaves of 3 and 2 columns add 2 and then 2, making right = left + 4, five
        // columns in all.
        if (first) {
            if (below->Columns() >= 2) end += below->Columns() - 1;
            first = false;
        } else {
            end += below->Columns();
        }
    }
    right = end;
    return true;
}

// Measures the header by filling a temporary table with it and asking for its extents, so the
// height is that of the laid-out table and not rows times m_rowHeight. An empty header or a failed
// measurement gives 0.
double CTableStyle::GetHeaderRowHeight() const {
    const int rows = GetHeaderRows(), columns = GetColumns();
    if (rows < 1 || columns < 1 || m_root == nullptr) return 0.0;
    CTableEntity table(rows, columns);
    table.setRowHeight(m_rowHeight);
    table.SetTextStyleId(DL::GetTextStyleID());
    for (const CTableItem* item = m_root->GetNextItem(); item != nullptr; item = item->GetNextItem()) {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!GetHeaderPlace(item, top, left, bottom, right)) continue;
        // Cells are merged before the text goes in, and the text belongs to the top left cell of
        // the merged range.
        table.mergeCells(top, bottom, left, right);
        table.setTextString(top, left, item->Name());
    }
    AcDbExtents extents;
    if (table.getGeomExtents(extents) != Acad::eOk) return 0.0;
    return extents.maxPoint().y - extents.minPoint().y;
}

// Answers a new style that the caller owns, or null for a type out of range or not registered.
// There is no plain style to fall back on, so Import passes over such types.
CTableStyle* CTableStyle::CreateTableStyle(TableType type) {
    if (type < 0 || type >= static_cast<int>(TableStyleFactories().size())) return nullptr;
    const StyleFactory factory = TableStyleFactories()[static_cast<size_t>(type)];
    return factory != nullptr ? factory() : nullptr;
}

void CTableStyle::SetStyleFactory(TableType type, StyleFactory factory) {
    if (type >= 0 && type < static_cast<int>(TableStyleFactories().size()))
        TableStyleFactories()[static_cast<size_t>(type)] = factory;
}

CString CTableStyle::GetTableName(TableType type) {
    static const wchar_t* const kNames[] = {
        L"总里程及断链桩号表", L"土方计算表",   L"平曲线表",       L"立交曲线表", L"占地面积表",
        L"路面工程数量表",     L"主点坐标表",   L"边坡面积表",     L"护坡工程量表", L"逐桩坐标表",
        L"路基土石方计算表",   L"路基设计表",   L"道路超高表",     L"技术指标表", L"竖曲线表",
        L"路面加宽表",         L"道路控制点坐标表",
    };
    // The position in the list is the type's value, so the order must follow the enum. The list
    // has 17 names for types 0 to 16, and anything else gets the general name.
    return type >= 0 && type < static_cast<int>(std::size(kNames)) ? CString(kNames[type]) : CString(L"表格");
}

Acad::ErrorStatus CTableStyle::ReadString(AcDbDwgFiler* filer, CString& text) {
    return TablePub::ReadFilerString(filer, text);
}

// The old strings go first, and an error midway leaves those read so far. A count below 1 gives an
// empty list.
Acad::ErrorStatus CTableStyle::ReadStringArray(AcDbDwgFiler* filer, CStringArray& texts) {
    texts.RemoveAll();
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        CString text;
        if (Acad::ErrorStatus es = ReadString(filer, text); es != Acad::eOk) return es;
        texts.Add(text);
    }
    return Acad::eOk;
}

// Writes the count before the strings, as ReadStringArray expects, and stops at the first error.
Acad::ErrorStatus CTableStyle::WriteStringArray(AcDbDwgFiler* filer, const CStringArray& texts) {
    if (Acad::ErrorStatus es = filer->writeInt32(static_cast<Adesk::Int32>(texts.GetSize())); es != Acad::eOk)
        return es;
    for (int i = 0; i < static_cast<int>(texts.GetSize()); ++i)
        if (Acad::ErrorStatus es = filer->writeString(static_cast<const wchar_t*>(texts[i])); es != Acad::eOk)
            return es;
    return Acad::eOk;
}

Acad::ErrorStatus CTableStyle::DwgOutFields(AcDbDwgFiler* filer) const {
    // The version leads the record so that a reader can refuse it before touching anything else. A
    // field added below needs a matching read at the same place in DwgInFields.
    filer->writeUInt32(kCurVer);
    filer->writeInt32(m_tableType);
    filer->writeString(static_cast<const wchar_t*>(m_name));
    filer->writeString(static_cast<const wchar_t*>(TablePub::GUIDToStr(m_id)));
    m_layer.DwgOutFields(filer);
    filer->writeDouble(m_rowHeight);
    filer->writeInt32(m_rows);
    filer->writeDouble(m_tableDist);
    filer->writeInt32(m_rowsByData);
    filer->writeString(static_cast<const wchar_t*>(m_titleTextStyle));
    filer->writeDouble(m_titleTextHeight);
    filer->writeUInt32(m_titleColor.color());
    filer->writeInt32(m_titleOneRow);
    filer->writeDouble(m_titleUpDist);
    filer->writeInt32(m_drawOneTitle);
    filer->writeInt32(m_drawUnderLine);
    filer->writeDouble(m_underLineWidth);
    filer->writeUInt32(m_underLineColor.color());
    filer->writeDouble(m_underLineHorOver);
    filer->writeDouble(m_underLineVertOver);
    filer->writeString(static_cast<const wchar_t*>(m_headerTextStyle));
    filer->writeDouble(m_headerTextHeight);
    filer->writeString(static_cast<const wchar_t*>(m_dataTextStyle));
    filer->writeDouble(m_dataTextHeight);
    filer->writeString(static_cast<const wchar_t*>(m_title));
    filer->writeInt32(m_showColumnIndex);
    filer->writeInt32(m_dataPrec);
    // Only the root's children are written; the reader makes the root itself.
    const int items = m_root != nullptr ? m_root->ChildrenCount() : 0;
    filer->writeInt32(items);
    for (int i = 0; i < items; ++i) m_root->GetChild(i)->DwgOutFields(filer);
    for (const CCurveDisplay* line : {&m_borderLn, &m_headerLn, &m_dataHorzLn, &m_dataVertLn})
        WriteStyleLine(filer, *line);
    for (const CBorderSet& margins : m_margins) margins.DwgOutFields(filer);
    filer->writeInt32(m_drawBorder);
    return filer->filerStatus();
}

Acad::ErrorStatus CTableStyle::DwgInFields(AcDbDwgFiler* filer) {
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A record newer than this code is refused before any member changes, and the status asks the
    // database to keep the object as a proxy.
    if (version > kCurVer) return Acad::eMakeMeProxy;
    int type = m_tableType;
    ReadStyleInt(filer, type);
    // The type must be known before the items are read, since it chooses their class.
    m_tableType = static_cast<TableType>(type);
    ReadString(filer, m_name);
    CString id;
    ReadString(filer, id);
    // The ID is stored as text, the same form the XML file uses.
    TablePub::StrToGUID(id, m_id);
    m_layer.DwgInFields(filer);
    filer->readDouble(&m_rowHeight);
    ReadStyleInt(filer, m_rows);
    filer->readDouble(&m_tableDist);
    ReadStyleInt(filer, m_rowsByData);
    ReadString(filer, m_titleTextStyle);
    filer->readDouble(&m_titleTextHeight);
    ReadStyleColor(filer, m_titleColor);
    ReadStyleInt(filer, m_titleOneRow);
    filer->readDouble(&m_titleUpDist);
    ReadStyleInt(filer, m_drawOneTitle);
    ReadStyleInt(filer, m_drawUnderLine);
    filer->readDouble(&m_underLineWidth);
    ReadStyleColor(filer, m_underLineColor);
    filer->readDouble(&m_underLineHorOver);
    filer->readDouble(&m_underLineVertOver);
    ReadString(filer, m_headerTextStyle);
    filer->readDouble(&m_headerTextHeight);
    ReadString(filer, m_dataTextStyle);
    filer->readDouble(&m_dataTextHeight);
    ReadString(filer, m_title);
    ReadStyleInt(filer, m_showColumnIndex);
    ReadStyleInt(filer, m_dataPrec);
    if (m_root == nullptr) m_root = new CTableItem;
    // Old items go before the count is read, so a failure from here on cannot leave them mixed
    // with new data.
    m_root->DeleteAllChild();
    Adesk::Int32 items = 0;
    if (filer->readInt32(&items) != Acad::eOk) return filer->filerStatus();
    // A count out of range ends the reading before items are created for it.
    if (items < 0 || items > CTableItem::kMaxChildren) return Acad::eInvalidInput;
    for (Adesk::Int32 i = 0; i < items; ++i) {
        // A kind without an item class reads its items as plain ones, so
        // the record stays in step.
        CTableItem* item = CTableItem::CreateTableItem(m_tableType);
        if (item == nullptr) item = new CTableItem;
        // Added before it is read, so the tree owns the item even when the next line returns an
        // error.
        m_root->AddChild(item);
        if (Acad::ErrorStatus es = item->DwgInFields(filer); es != Acad::eOk) return es;
    }
    // The four lines come in the order DwgOutFields writes them, which is the only thing that
    // tells them apart.
    for (CCurveDisplay* line : {&m_borderLn, &m_headerLn, &m_dataHorzLn, &m_dataVertLn}) {
        ReadString(filer, line->m_name);
        ReadStyleInt(filer, line->m_flag);
        ReadString(filer, line->m_lineType);
        ReadStyleInt(filer, line->m_lineWeight);
        ReadStyleColor(filer, line->m_color);
        filer->readDouble(&line->m_lineTypeScale);
    }
    for (CBorderSet& margins : m_margins) margins.DwgInFields(filer);
    ReadStyleInt(filer, m_drawBorder);
    return filer->filerStatus();
}
