/*
 * Shows a three-page property sheet whose lists edit type sections of a settings file, one section
 * a page. A page fills its list when its window is created and keeps the file identifiers in a
 * vector that runs parallel to the rows, so each insertion or deletion must touch both. The list
 * reports cell edits as label-edit notifications; the column tables decide which editor opens, and
 * either the editor's dialog or the end-of-edit handler puts the new text in the cell. Edits stay
 * in the lists until OK or Apply, when the first page with a window saves for all of them and the
 * later pages return its stored result.
 */
#include "refitwork/typesheet/typesettingdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/curveunits/curvedef.h"
#include "refitwork/markdialogs/selectmarkdlg.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/strtools.h"
#include "roadstore/superedit.h"

#include "base/codepage.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "hostui/hatchpalette.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using Page = CRRTypeSettingPage;
constexpr DWORD kSheetListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
constexpr DWORD kSheetInPlaceStyle = 5;
// The colour column has this index in all three column tables below, so a single constant serves
// each page.
constexpr int kColourColumn = 3;
constexpr double kLeastPatternScale = 0.001;
constexpr double kMostPatternScale = 999999999.9;
constexpr double kMostInsertScale = 999999.9;
constexpr int kMostAngle = 360;

// Column order is also field order in the file: loading puts field f in column f and saving pairs
// them again. Only column 0 differs, since it shows the row number while field 0 is the
// identifier. Moving a column therefore means moving the field, the new-row defaults and the index
// constants too.
constexpr Page::Column kAreaColumns[] = {{L"序号", 38, Page::kNumber},     {L"名称", 120, Page::kText},
                                         {L"图层", 120, Page::kLayer},     {L"颜色", 40, Page::kColour},
                                         {L"填充图案", 65, Page::kPattern}, {L"填充比例", 65, Page::kScale},
                                         {L"填充角度", 65, Page::kAngle},   {L"单位", 50, Page::kText}};
constexpr Page::Column kCurveColumns[] = {{L"序号", 40, Page::kNumber}, {L"名称", 110, Page::kText},
                                          {L"图层", 110, Page::kLayer}, {L"颜色", 70, Page::kColour},
                                          {L"线型", 95, Page::kLinetype}, {L"线宽", 75, Page::kWeight},
                                          {L"单位", 60, Page::kText}};
constexpr Page::Column kUnitColumns[] = {{L"序号", 40, Page::kNumber},      {L"名称", 125, Page::kText},
                                         {L"图层", 125, Page::kLayer},      {L"颜色", 40, Page::kColour},
                                         {L"标记", 110, Page::kMark},       {L"比例", 60, Page::kInsertScale},
                                         {L"单位", 60, Page::kText}};
// Defaults for a new row, indexed by page kind. Entry f goes to column f + 1, because column 0
// gets its number from Renumber. A nullptr ends the shorter rows; the area row uses all seven
// entries and is ended by the loop bound. Values are in shown form, so the line weight is a word
// here and not its number.
const wchar_t* const kNewRows[3][7] = {
    {L"新面积类别", L"0", L"256", L"SOLID", L"1.0", L"0", L"平方米"},
    {L"新长度类别", L"0", L"256", L"CONTINUOUS", L"默认", L"米", nullptr},
    {L"新个体类别", L"0", L"256", L"默认标记", L"1.0", L"个", nullptr},
};
const wchar_t* const kDuplicateMessages[] = {L"面积类名称有重复!", L"长度类名称有重复!", L"个体类名称有重复!"};
const wchar_t* const kTypeSections[] = {kAreaTypes, kCurveTypes, kUnitTypes};
// Holds the line weight on the length page only. Column 5 is a scale on the other two pages, which
// is why each use also tests for kind 1.
constexpr int kWeightColumn = 5;

platform::DialogTemplate PageTemplate(UINT id, const wchar_t* caption, UINT list, UINT add, UINT erase) {
    platform::DialogTemplate t{.id = id, .caption = caption, .style = WS_CHILD, .rect = {0, 0, 400, 200},
                               .fontName = L"宋体", .fontSize = 9};
    t.controls = {{list, L"SysListView32", L"", kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                   {5, 5, 390, 170}},
                  {add, L"Button", L"添加", kChild | WS_TABSTOP | BS_PUSHBUTTON, {285, 180, 50, 14}},
                  {erase, L"Button", L"删除", kChild | WS_TABSTOP | BS_PUSHBUTTON, {345, 180, 50, 14}}};
    return t;
}

// The page and control numbers must agree with those the sheet's constructor hands to its pages,
// otherwise a page finds no template, list or button.
const platform::ResourceRegistration kSheetResources({
    .dialogs = {PageTemplate(130, L"面积类", 204, 1004, 1005), PageTemplate(131, L"长度类", 201, 1007, 1008),
                PageTemplate(132, L"个体类", 1000, 1001, 1002)},
});

void SheetMessage(const wchar_t* text) {
    MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

// Turns the three special stored numbers into words for the list. Other values pass unchanged, so
// "-1" is shown as 随层 and "25" stays "25".
CString WeightShown(const CString& stored) {
    if (stored == L"-3") return L"默认";
    if (stored == L"-1") return L"随层";
    if (stored == L"-2") return L"随块";
    return stored;
}

// The inverse of WeightShown, used before a cell's weight goes to the file or to the weight
// dialog. A plain number passes through both functions unchanged, so a load followed by a save
// keeps it.
CString WeightStored(const CString& shown) {
    if (shown.CompareNoCase(L"默认") == 0) return L"-3";
    if (shown.CompareNoCase(L"随层") == 0) return L"-1";
    if (shown.CompareNoCase(L"随块") == 0) return L"-2";
    return shown;
}

// Converts the text to the narrow code page only to learn whether some character had to be
// replaced; the converted string is thrown away.
bool Holdable(const CString& text) {
    bool replaced = false;
    platform::FromWide(text.GetString(), 0, &replaced);
    return !replaced;
}

} // namespace

// The kind must be 0, 1 or 2, because it indexes the new-row, message and section tables directly.
CRRTypeSettingPage::CRRTypeSettingPage(UINT templateId, int kind, UINT listId, UINT addId, UINT deleteId)
    : CPropertyPage(templateId), m_kind(kind), m_listId(listId), m_addId(addId), m_deleteId(deleteId) {}

std::span<const Page::Column> CRRTypeSettingPage::Columns() const {
    if (m_kind == 0) return kAreaColumns;
    if (m_kind == 1) return kCurveColumns;
    return kUnitColumns;
}

void CRRTypeSettingPage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, static_cast<int>(m_listId), m_list);
}

BOOL CRRTypeSettingPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    CString database;
    // A return from here or from the failed database open below leaves m_loaded false. The page
    // then appears without columns or rows, its two buttons do nothing and WriteSection leaves the
    // section as it was.
    if (!LocateSettingsFile(L"setupdesk.mdb", database) || !LocateSettingsFile(kSettingsFileName, m_settingsPath)) {
        ShowBrokenInstallMessage();
        return TRUE;
    }
    if (m_db.OpenAccess(database) == 0) return TRUE;
    const std::span<const Column> columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i)
        m_list.InsertColumn(static_cast<int>(i), columns[i].heading, LVCFMT_LEFT, columns[i].width);
    m_list.SetKVListCtrlStyle(kSheetInPlaceStyle);
    m_list.SetExtendedStyle(kSheetListStyle);
    m_list.SetIsColorColumn(kColourColumn, 1);
    // Identifiers are matched to rows by position alone. Sorting the list would move the rows but
    // not m_ids, and types would be saved under each other's identifiers.
    m_list.EnableSort(0);
    // From here the page counts as loaded even if its section holds no items, so rows can be added
    // to an empty section and saved.
    m_loaded = true;
    CStringArray texts;
    // The texts come back as one flat list and the result is the number of fields per item. With 8
    // fields, the second item starts at index 8 and its name is at index 9.
    const int fields = CTinyXmlFile(m_settingsPath).GetSectionItems(texts, kTypeSections[m_kind]);
    if (fields > 0)
        for (INT_PTR at = 0; at + fields <= texts.GetSize(); at += fields) {
            const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
            m_ids.push_back(texts[at]);
            // Bounded by the file's field count as well as by the columns, so an item with fewer
            // fields leaves its last cells empty.
            for (int f = 1; f < fields && f < static_cast<int>(columns.size()); ++f)
                m_list.SetItemText(row, f, m_kind == 1 && f == kWeightColumn ? WeightShown(texts[at + f]) : texts[at + f]);
        }
    Renumber();
    // Nothing is selected yet; a click in the list enables the button once a row is selected.
    if (CWnd* erase = GetDlgItem(static_cast<int>(m_deleteId))) erase->EnableWindow(FALSE);
    return TRUE;
}

// Rewrites the numbers of all rows from 1, after loading, adding and deleting. They are for
// display only: Items puts the identifier in their place.
void CRRTypeSettingPage::Renumber() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.SetItemText(i, 0, number);
    }
}

BOOL CRRTypeSettingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && m_loaded) {
        if (id == m_addId) {
            AddRow();
            return TRUE;
        }
        if (id == m_deleteId) {
            DeleteRows();
            return TRUE;
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// The result 0 lets a label edit begin and, at its end, tells the control not to take the text by
// itself. EndEdit has by then set the cell if the text was acceptable.
BOOL CRRTypeSettingPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == m_listId) {
        if (header->code == NM_CLICK) {
            if (CWnd* erase = GetDlgItem(static_cast<int>(m_deleteId))) erase->EnableWindow(m_list.GetSelectedCount() > 0);
        } else if (header->code == LVN_BEGINLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
            BeginEdit(info->item.iItem, info->item.iSubItem);
            if (result != nullptr) *result = 0;
            return TRUE;
        } else if (header->code == LVN_ENDLABELEDIT) {
            const auto* info = reinterpret_cast<const NMLVDISPINFO*>(header);
            EndEdit(info->item.iItem, info->item.iSubItem, info->item.pszText);
            if (result != nullptr) *result = 0;
            return TRUE;
        }
    }
    return CPropertyPage::OnNotify(wParam, lParam, result);
}

void CRRTypeSettingPage::AddRow() {
    SetModified(TRUE);
    // The identifier is fetched before the row is inserted, so that without one no row appears and
    // m_ids stays in step with the list.
    const CString id = NewTypeId();
    if (id.IsEmpty()) return;
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    for (int f = 0; f < 7 && kNewRows[m_kind][f] != nullptr; ++f)
        m_list.SetItemText(row, f + 1, kNewRows[m_kind][f]);
    // The row went in at the end of the list, so its identifier goes to the end of the vector:
    // with two rows present, the new one is row 2 and m_ids[2].
    m_ids.push_back(id);
    Renumber();
}

void CRRTypeSettingPage::DeleteRows() {
    SetModified(TRUE);
    if (CWnd* erase = GetDlgItem(static_cast<int>(m_deleteId))) erase->EnableWindow(FALSE);
    // The search restarts after each deletion because the rows below move up. With rows 1 and 3
    // selected, deleting row 1 turns row 3 into row 2, and the next pass finds it there. The
    // identifier is erased at the same index before the next search.
    for (;;) {
        POSITION position = m_list.GetFirstSelectedItemPosition();
        if (position == nullptr) break;
        const int row = m_list.GetNextSelectedItem(position);
        m_list.DeleteItem(row);
        if (row < static_cast<int>(m_ids.size())) m_ids.erase(m_ids.begin() + row);
    }
    Renumber();
}

// Text, layer, scale and angle cells open an editor inside the list, and EndEdit judges typed text
// afterwards. The other editors are modal dialogs that write the cell and set the modified flag
// here, without passing through EndEdit.
void CRRTypeSettingPage::BeginEdit(int row, int column) {
    const std::span<const Column> columns = Columns();
    if (row < 0 || row >= m_list.GetItemCount() || column < 0 || column >= static_cast<int>(columns.size())) return;
    const CString text = m_list.GetItemText(row, column);
    switch (columns[static_cast<size_t>(column)].editor) {
    case kNumber:
        break;
    case kText:
        m_list.ShowInPlaceEdit(row, column, text);
        break;
    case kLayer: {
        CStringArray values;
        // The module number follows from the kind: 3 for areas, 4 for lengths, 5 for units. A
        // negative result is a failed query; a query that finds nothing still opens an empty
        // drop-down.
        if (m_db.GetRecordFromDB(L"SELECT * FROM [PELVALayer] WHERE [所属模块] = ?",
                                 {DbParam::Integer(m_kind + 3)}, values) < 0) {
            SheetMessage(m_kind == 0 ? L"取图层失败!" : L"读取数据库失败!");
            break;
        }
        CComboBox* combo = m_list.ShowInPlaceComboBox(row, column, CBS_DROPDOWNLIST, 0);
        if (combo == nullptr) break;
        // The records arrive as a flat list of six fields each, of which the first is offered as
        // the layer name. The entry is selected by the index AddString returns; if none matches
        // the cell, nothing is selected.
        for (INT_PTR i = 0; i + 6 <= values.GetSize(); i += 6) {
            const int at = combo->AddString(values[i]);
            if (values[i].CompareNoCase(text) == 0) combo->SetCurSel(at);
        }
        break;
    }
    case kColour: {
        // The cell's colour number starts the colour dialog (none: 0).
        int colour = refitwork::CatalogueInteger(text);
        // The variable carries the starting colour in and the chosen one out. Cancelling leaves
        // both the cell and the modified flag alone.
        if (acedSetColorDialog(colour, true, 256)) {
            CString chosen;
            chosen.Format(L"%d", colour);
            m_list.SetItemText(row, column, chosen);
            SetModified(TRUE);
        }
        break;
    }
    case kPattern: {
        wchar_t* chosen = nullptr;
        if (acedHatchPalletteDialog(text, false, chosen) && chosen != nullptr) {
            m_list.SetItemText(row, column, chosen);
            SetModified(TRUE);
        }
        // The dialog allocates the name, so it is released here after a choice and after a cancel
        // alike.
        if (chosen != nullptr) acutDelString(chosen);
        break;
    }
    case kScale:
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text))
            edit->SetInputFloat(1.0, kLeastPatternScale, kMostPatternScale, 0, 1, L"填充比例");
        break;
    case kAngle:
        // The limits passed here are 0 to 360, and EndEdit additionally refuses an angle that is
        // not a whole number.
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text)) edit->SetInputFloat(0, 0, kMostAngle, 0, 1, L"填充角度");
        break;
    case kInsertScale:
        if (CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text))
            edit->SetInputFloat(1.0, 0, kMostInsertScale, 0, 1, L"比例");
        break;
    case kLinetype: {
        wchar_t* name = nullptr;
        AcDbObjectId chosen;
        // LoadLinetype runs first because the dialog needs an object id, not a name, for its
        // starting choice.
        if (acedLinetypeDialog(LoadLinetype(text), false, name, chosen) && name != nullptr) {
            m_list.SetItemText(row, column, name);
            SetModified(TRUE);
        }
        delete[] name;
        break;
    }
    case kWeight: {
        // The cell may hold a word, so it goes back to its number before the cast: 随层 becomes -1.
        // The choice takes the opposite way, and a chosen -1 is shown as 随层 again.
        const auto weight = static_cast<AcDb::LineWeight>(refitwork::CatalogueInteger(WeightStored(text)));
        AcDb::LineWeight chosen = weight;
        if (acedLineWeightDialog(weight, true, chosen)) {
            CString value;
            value.Format(L"%d", static_cast<int>(chosen));
            m_list.SetItemText(row, column, WeightShown(value));
            SetModified(TRUE);
        }
        break;
    }
    case kMark: {
        CRRSelectUnitMarkDlg dialog(this);
        dialog.m_strCurName = text;
        // OK can come back without a name, for instance from an empty mark list; the cell then
        // keeps its mark.
        if (dialog.DoModal() == IDOK && !dialog.m_strSelName.IsEmpty()) {
            m_list.SetItemText(row, column, dialog.m_strSelName);
            SetModified(TRUE);
        }
        break;
    }
    }
}

void CRRTypeSettingPage::EndEdit(int row, int column, const wchar_t* text) {
    // A null text is how the list-view protocol reports a cancelled edit, so the cell is left
    // alone.
    if (row < 0 || row >= m_list.GetItemCount() || text == nullptr) return;
    CString value = text;
    value.Trim();
    if (value.IsEmpty()) return; // the old text stays
    const std::span<const Column> columns = Columns();
    if (column < static_cast<int>(columns.size()) && columns[static_cast<size_t>(column)].editor == kAngle &&
        !KV::IsInt(value))
        return;
    if (!Holdable(value)) return; // the file could not hold it
    // The comparison ignores case, and text that matches the cell neither rewrites it nor marks
    // the page as modified.
    if (value.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    m_list.SetItemText(row, column, value);
    SetModified(TRUE);
}

std::vector<std::vector<CString>> CRRTypeSettingPage::Items() const {
    std::vector<std::vector<CString>> items;
    const int fields = static_cast<int>(Columns().size());
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // The identifier takes the place of column 0, so the displayed row number never reaches
        // the file.
        std::vector<CString> item{row < static_cast<int>(m_ids.size()) ? m_ids[static_cast<size_t>(row)] : CString()};
        for (int f = 1; f < fields; ++f) {
            const CString text = m_list.GetItemText(row, f);
            item.push_back(m_kind == 1 && f == kWeightColumn ? WeightStored(text) : text);
        }
        items.push_back(item);
    }
    return items;
}

// Compares each pair of names without regard to case, so "Road" and "road" collide. The first pair
// found gives the only message.
bool CRRTypeSettingPage::CheckNames() const {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        for (int j = i + 1; j < m_list.GetItemCount(); ++j)
            if (m_list.GetItemText(i, 1).CompareNoCase(m_list.GetItemText(j, 1)) == 0) {
                SheetMessage(kDuplicateMessages[m_kind]);
                return false;
            }
    return true;
}

bool CRRTypeSettingPage::WriteSection(CTinyXmlFile& file) const {
    // A page that failed to load has an empty list, and writing it would wipe the section. It
    // reports success so that the other pages are still written.
    if (!m_loaded) return true;
    const wchar_t* section = kTypeSections[m_kind];
    // The section is emptied and rebuilt rather than patched, so deleted rows vanish and file
    // order becomes row order. Elements inside an item that are not among the known fields do not
    // survive this.
    if (file.ClearSection(section) == 0) return false;
    TiXmlElement* target = file.Section(section);
    const std::span<const wchar_t* const> fields = FieldsOf(section);
    const wchar_t* itemName = ItemNameOf(section);
    for (const std::vector<CString>& item : Items()) {
        TiXmlElement* element = file.AppendField(target, itemName, L"");
        for (size_t f = 0; f < fields.size() && f < item.size(); ++f)
            file.AppendField(element, fields[f], item[f]);
    }
    return true;
}

// A page never saves itself. It asks its sheet, which saves all shown pages in one go, and simply
// agrees when it sits in some other kind of sheet.
BOOL CRRTypeSettingPage::OnApply() {
    auto* sheet = dynamic_cast<CRRSettingSheet*>(GetSheet());
    return sheet != nullptr ? sheet->ApplyFrom(this) : TRUE;
}

// ---------------------------------------------------------------------------

CRRSettingSheet::CRRSettingSheet(CWnd* parent)
    : CPropertySheet(L"旧路改造工程量设置", parent), m_areaPage(130, 0, 204, 1004, 1005),
      m_curvePage(131, 1, 201, 1007, 1008), m_unitPage(132, 2, 1000, 1001, 1002) {
    (void)kSheetResources;
    // The order added here must match the page arrays in SaveShownPages and ApplyFrom. ApplyFrom
    // relies on the first shown page being asked first; a page asked before it would get the
    // result of an earlier save.
    AddPage(&m_areaPage);
    AddPage(&m_curvePage);
    AddPage(&m_unitPage);
}

CRRSettingSheet::~CRRSettingSheet() {
    // Removing page 0 moves the others down, so index 0 serves until none is left.
    while (GetPageCount() > 0)
        RemovePage(0);
}

BOOL CRRSettingSheet::OnInitDialog() {
    CPropertySheet::OnInitDialog();
    if (CWnd* apply = GetDlgItem(ID_APPLY_NOW)) apply->EnableWindow(FALSE);
    return TRUE;
}

bool CRRSettingSheet::SaveShownPages() {
    // Pages are windowless until first shown, and their lists are empty until then. The window
    // test keeps such a page from replacing its section with nothing.
    const CRRTypeSettingPage* pages[] = {&m_areaPage, &m_curvePage, &m_unitPage};
    for (const CRRTypeSettingPage* page : pages)
        if (page->GetSafeHwnd() != nullptr && !page->CheckNames()) return false;
    CString path;
    if (!LocateSettingsFile(kSettingsFileName, path)) {
        ShowBrokenInstallMessage();
        return false;
    }
    // Opened only after all names have passed, so a duplicate leaves the file alone. One file
    // object takes all sections, which lets a single Save write them together.
    CTinyXmlFile file(path);
    for (const CRRTypeSettingPage* page : pages)
        if (page->GetSafeHwnd() != nullptr && !page->WriteSection(file)) break;
    if (!file.Save()) {
        SheetMessage(file.LastError());
        return false;
    }
    return true;
}

// If the sheet was opened on the length page and no other was visited, that page is the first one
// here and does the saving. With all three shown, the area page saves and the other two return
// m_saved, so messages appear once and not three times.
BOOL CRRSettingSheet::ApplyFrom(const CRRTypeSettingPage* page) {
    const CRRTypeSettingPage* pages[] = {&m_areaPage, &m_curvePage, &m_unitPage};
    const CRRTypeSettingPage* first = nullptr;
    for (const CRRTypeSettingPage* p : pages)
        if (first == nullptr && p->GetSafeHwnd() != nullptr) first = p;
    // The first shown page saves them all; the others follow its result.
    if (page == first) m_saved = SaveShownPages();
    return m_saved ? TRUE : FALSE;
}

} // namespace refitwork
