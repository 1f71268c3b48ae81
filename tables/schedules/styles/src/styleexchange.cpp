// A table style to and from its Style element of the style library file:
// the style's keys as attributes of the element and its sections, the plain
// settings as child elements, the header items as nested TableItem
// elements. Loading sets only what the element holds.
#include "schedules/styles/tablestyle.h"

#include "schedules/tablepub/tablepub.h"

#include "xml/propexchange.h"

namespace {

// Moves a table style between memory and XML, with the same calls serving both directions: the
// exchange object knows whether it loads or stores. DoPropExchange handles the style's own keys,
// then opens a section for each group of settings and hands layer, lines, margins and data to
// their own methods. Header items go through DoDataExchange and from there recursively through
// DoItemExchange. The table type must be exchanged before the items, because it decides which item
// class loading creates. Compact mode, switched on the XML node, chooses between attribute and
// child element and holds until it is switched again.
void SetExchangeCompact(CXTPPropExchange* px, bool compact) {
    if (auto* node = dynamic_cast<CXTPPropExchangeXMLNode*>(px)) node->SetCompactMode(compact ? TRUE : FALSE);
}

// An exchange that is not an XML node counts as having no section.
bool SectionExists(CXTPPropExchange* px) {
    auto* node = dynamic_cast<CXTPPropExchangeXMLNode*>(px);
    return node != nullptr && node->IsValid();
}

// The color travels as one packed DWORD. It is set only after a successful read while loading, so
// a failed read leaves the earlier color in place.
void ExchangeColor(CXTPPropExchange* px, const wchar_t* key, AcCmColor& color) {
    DWORD word = color.color();
    if (PX_DWord(px, key, word) && px->IsLoading()) color.setColor(word);
}

// Flags are int in the style but Boolean in the file, so a local carries the value across. A flag
// of 5 is stored as true and comes back as 1.
void ExchangeFlag(CXTPPropExchange* px, const wchar_t* key, int& flag) {
    BOOL value = flag != 0;
    if (PX_Bool(px, key, value) && px->IsLoading()) flag = value ? 1 : 0;
}

void ExchangeText(CXTPPropExchange* px, const wchar_t* key, CString& text) {
    PX_String(px, key, text);
}

} // namespace

void CTableStyle::DoPropExchange(CXTPPropExchange* px) {
    if (px == nullptr) return;
    SetExchangeCompact(px, true);
    int type = m_tableType;
    // The type goes through a plain int because PX_Int cannot fill an enum. It has to be set
    // before DataSet is reached, since DoDataExchange passes it to CreateTableItem.
    if (PX_Int(px, L"TableType", type) && px->IsLoading()) m_tableType = static_cast<TableType>(type);
    ExchangeText(px, L"Name", m_name);
    CString id = TablePub::GUIDToStr(m_id);
    // The ID is text in the file, and m_id changes only when that text was read while loading.
    if (PX_String(px, L"ID", id) && px->IsLoading()) TablePub::StrToGUID(id, m_id);
    ExchangeText(px, L"Description", m_description);
    {
        CXTPPropExchangeSection layer(px, L"LayerInfo");
        SetExchangeCompact(layer, true);
        DoLayerExchange(layer, m_layer);
    }
    // Attribute mode is off just for the plain settings that follow and comes back on before the
    // sections. Each section sets a mode of its own, so none depends on the state left here.
    SetExchangeCompact(px, false);
    PX_Double(px, L"RowHeight", m_rowHeight);
    PX_Int(px, L"Rows", m_rows);
    PX_Double(px, L"TableDist", m_tableDist);
    ExchangeFlag(px, L"RowsByData", m_rowsByData);
    SetExchangeCompact(px, true);
    {
        CXTPPropExchangeSection text(px, L"TextSet");
        SetExchangeCompact(text, false);
        // The key strings are the file format. A key changed here no longer finds the values saved
        // under its former spelling.
        ExchangeText(text, L"TitleTS", m_titleTextStyle);
        PX_Double(text, L"TitleTH", m_titleTextHeight);
        ExchangeColor(text, L"TitleColor", m_titleColor);
        ExchangeFlag(text, L"TitleOneRowH", m_titleOneRow);
        PX_Double(text, L"TitleUpDist", m_titleUpDist);
        ExchangeFlag(text, L"DrawOneTitle", m_drawOneTitle);
        ExchangeFlag(text, L"DrawUnderLn", m_drawUnderLine);
        PX_Double(text, L"LWUnderLn", m_underLineWidth);
        ExchangeColor(text, L"UnderLnColor", m_underLineColor);
        PX_Double(text, L"UnderLnHorOver", m_underLineHorOver);
        PX_Double(text, L"UnderLnVertOver", m_underLineVertOver);
        ExchangeText(text, L"HeaderTS", m_headerTextStyle);
        PX_Double(text, L"HerderTH", m_headerTextHeight);
        ExchangeText(text, L"DataTS", m_dataTextStyle);
        PX_Double(text, L"DataTH", m_dataTextHeight);
    }
    {
        CXTPPropExchangeSection data(px, L"DataSet");
        DoDataExchange(data);
    }
    {
        CXTPPropExchangeSection display(px, L"DisplaySet");
        SetExchangeCompact(display, true);
        DoLnDispalyExchange(display, L"BoderLn", m_borderLn);
        DoLnDispalyExchange(display, L"HeaderLn", m_headerLn);
        DoLnDispalyExchange(display, L"DataHorzLn", m_dataHorzLn);
        DoLnDispalyExchange(display, L"DataVertLn", m_dataVertLn);
    }
    {
        CXTPPropExchangeSection border(px, L"BorderSet");
        SetExchangeCompact(border, true);
        const wchar_t* const sheets[] = {L"A0", L"A1", L"A2", L"A3", L"A4"};
        // A sheet name's position is its index in m_margins, the same index BorderSet takes:
        // sheets[2] is A2 and fills m_margins[2].
        for (int i = 0; i < 5; ++i) DoBoderExchange(border, sheets[i], m_margins[i]);
        SetExchangeCompact(border, false);
        PX_Int(border, L"DrawBorder", m_drawBorder);
    }
}

void CTableStyle::DoLayerExchange(CXTPPropExchange* px, CLayerInfo& layer) {
    if (px == nullptr) return;
    ExchangeText(px, L"Name", layer.Name);
    PX_Bool(px, L"Off", layer.Off);
    PX_Bool(px, L"Locked", layer.Locked);
    PX_Bool(px, L"Frozen", layer.Frozen);
    ExchangeColor(px, L"Color", layer.Color);
    int weight = static_cast<int>(layer.LW);
    // The line weight is an enum, so it passes through an int and is cast back only after a
    // successful load.
    if (PX_Int(px, L"LW", weight) && px->IsLoading()) layer.LW = static_cast<AcDb::LineWeight>(weight);
    ExchangeText(px, L"LineType", layer.LineType);
}

// The line's m_name and m_flag are not exchanged here, though the drawing record holds them, so
// loading from XML leaves both as they were.
void CTableStyle::DoLnDispalyExchange(CXTPPropExchange* px, const wchar_t* section, CCurveDisplay& line) {
    if (px == nullptr) return;
    CXTPPropExchangeSection node(px, section);
    SetExchangeCompact(node, true);
    ExchangeColor(node, L"Color", line.m_color);
    ExchangeText(node, L"LineType", line.m_lineType);
    PX_Double(node, L"LineTypeScale", line.m_lineTypeScale);
    PX_Int(node, L"LW", line.m_lineWeight);
}

// A section for each sheet size lets the same four keys repeat without overwriting each other.
void CTableStyle::DoBoderExchange(CXTPPropExchange* px, const wchar_t* section, CBorderSet& margins) {
    if (px == nullptr) return;
    CXTPPropExchangeSection node(px, section);
    SetExchangeCompact(node, true);
    PX_Double(node, L"UpDist", margins.UpDist);
    PX_Double(node, L"DownDist", margins.DownDist);
    PX_Double(node, L"TableDist", margins.TableDist);
    PX_Double(node, L"BoderDist", margins.BoderDist);
}

void CTableStyle::DoDataExchange(CXTPPropExchange* px) {
    if (px == nullptr) return;
    // A file without this section must not reach the loading branch below, which would clear the
    // header tree.
    if (px->IsLoading() && !SectionExists(px)) return;
    // The element may come from an earlier save and still hold its items, so it is emptied before
    // the current ones are written.
    if (px->IsStoring()) px->EmptySection();
    SetExchangeCompact(px, false);
    ExchangeText(px, L"Title", m_title);
    ExchangeFlag(px, L"ColumnIndex", m_showColumnIndex);
    PX_Int(px, L"DataPrec", m_dataPrec);
    SetExchangeCompact(px, true);
    if (m_root == nullptr) m_root = new CTableItem;
    CXTPPropExchangeEnumeratorPtr items(px->GetEnumerator(L"TableItem"));
    if (!items) return;
    if (px->IsLoading()) {
        m_root->DeleteAllChild();
        POSITION pos = items->GetPosition();
        while (pos) {
            CXTPPropExchangeSection node(items->GetNext(pos));
            // Top-level items get the class registered for the table type; a type without one
            // falls back to the plain item.
            CTableItem* item = CTableItem::CreateTableItem(m_tableType);
            if (item == nullptr) item = new CTableItem;
            // The item joins the tree before it is read, so its depth is known and the depths of
            // its children follow from it.
            m_root->AddChild(item);
            DoItemExchange(node, item);
        }
    } else {
        const int count = m_root->ChildrenCount();
        // When storing, the enumerator is told how many elements to provide, one for each child of
        // the root. The root itself is not written.
        POSITION pos = items->GetPosition(static_cast<DWORD>(count));
        for (int i = 0; i < count && pos; ++i) {
            CXTPPropExchangeSection node(items->GetNext(pos));
            DoItemExchange(node, m_root->GetChild(i));
        }
    }
}

// Children are loaded first, because the leaf keys are exchanged only for an item that has none.
// Storing takes the same test, so both directions agree on which keys an item carries.
void CTableStyle::DoItemExchange(CXTPPropExchange* px, CTableItem* item) {
    if (px == nullptr || item == nullptr) return;
    SetExchangeCompact(px, true);
    PX_Int(px, L"Type", item->m_type);
    ExchangeText(px, L"Name", item->m_name);
    ExchangeColor(px, L"TitleColor", item->m_titleColor);
    CXTPPropExchangeEnumeratorPtr children(px->GetEnumerator(L"TableItem"));
    if (px->IsLoading()) {
        item->DeleteAllChild();
        POSITION pos = children ? children->GetPosition() : nullptr;
        while (pos) {
            CXTPPropExchangeSection node(children->GetNext(pos));
            // Nested items take the class of their parent, not a fresh lookup by table type.
            auto* child = static_cast<CTableItem*>(item->GetRuntimeClass()->CreateObject());
            if (child == nullptr) child = new CTableItem;
            item->AddChild(child);
            DoItemExchange(node, child);
        }
    }
    if (item->ChildrenCount() == 0) {
        // Only leaves stand for columns. A group has no width of its own to save, as GetWidth adds
        // up its children.
        PX_Double(px, L"Width", item->m_width);
        PX_Int(px, L"DataAlign", item->m_dataAlign);
        ExchangeColor(px, L"DataColor", item->m_dataColor);
        ExchangeFlag(px, L"MergeCol", item->m_mergeCol);
        return;
    }
    if (px->IsStoring() && children) {
        const int count = item->ChildrenCount();
        POSITION pos = children->GetPosition(static_cast<DWORD>(count));
        for (int i = 0; i < count && pos; ++i) {
            CXTPPropExchangeSection node(children->GetNext(pos));
            DoItemExchange(node, item->GetChild(i));
        }
    }
}
