// The curve parameter label style editor: the style list, the grid of a
// style, the code catalogue and its settings dialog, import, export and the
// writing of the user copy.
#include "rampmarks/labels/styleeditor.h"

#include "labelframe.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/files.h"

#include <algorithm>

namespace rampmarks {
namespace {

using StyleIds = CDimPCCParamStyleDlg;
using SettingIds = CDimPCCParamSettingDlg;
using platform::dialogstyle::kButton;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kReportList;

// Edits a list of named label styles, each a square table of cells holding a category and a code
// joined by a semicolon. LoadStyles fills m_styles and the shared code catalogue, ShowStyle puts
// one style's categories into the grid, and StoreGrid turns the grid back into cells, looking the
// codes up again. Edits live only in the grid until StoreGrid runs, so it must come before another
// style is shown or the styles are written. List and vector are matched by name and not by index,
// because the style named here stays out of the list. OnOK writes the user file, and a second
// dialog edits the catalogue.
constexpr const wchar_t* kCodesStyleName = L"代号设置";
// Shown as the first choice in a cell's combo box; OnGridEndEdit turns it into an empty cell, so
// this text does not reach a style.
constexpr const wchar_t* kNoCategory = L"<无>";
constexpr int kGridColumnWidth = 60;
constexpr UINT kGridComboMessage = WM_USER + 0x141;
// The limit for rows and columns alike; the grid can grow beyond it, but StoreGrid keeps no more
// than this.
constexpr int kCells = PCCParamStyle::kSize;

// Both dialogs and the grid's menu share one table, so a single registration serves them all. The
// menu commands have ids of their own, and the message map leads them to the same handlers as the
// buttons.
platform::ResourceTable EditorTemplates() {
    platform::DialogTemplate style{.id = StyleIds::IDD,
                                   .caption = L"平曲线参数标注样式定制",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 380, 230},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
    style.controls = {
        {0xFFFF, L"Button", L"标注样式", kGroup, {6, 4, 100, 200}},
        {StyleIds::IDC_STYLES, L"SysListView32", L"", kReportList, {12, 16, 88, 150}},
        {StyleIds::IDC_ADD, L"Button", L"增加", kButton, {12, 170, 26, 14}},
        {StyleIds::IDC_COPY, L"Button", L"复制", kButton, {42, 170, 26, 14}},
        {StyleIds::IDC_DELETE, L"Button", L"删除", kButton, {72, 170, 26, 14}},
        {0xFFFF, L"Button", L"样式定制", kGroup, {110, 4, 264, 200}},
        {StyleIds::IDC_GRID, L"SysListView32", L"", kReportList, {116, 16, 200, 180}},
        {StyleIds::IDC_ADD_ROW, L"Button", L"增加行", kButton, {322, 16, 46, 14}},
        {StyleIds::IDC_ADD_COLUMN, L"Button", L"增加列", kButton, {322, 34, 46, 14}},
        {StyleIds::IDC_DELETE_ROW, L"Button", L"删除行", kButton, {322, 52, 46, 14}},
        {StyleIds::IDC_DELETE_COLUMN, L"Button", L"删除列", kButton, {322, 70, 46, 14}},
        {StyleIds::IDC_UP, L"Button", L"上移", kButton, {322, 88, 46, 14}},
        {StyleIds::IDC_DOWN, L"Button", L"下移", kButton, {322, 106, 46, 14}},
        {StyleIds::IDC_DELETE_CELL, L"Button", L"删除单元格", kButton, {322, 124, 46, 14}},
        {StyleIds::IDC_CODE_SETTINGS, L"Button", L"标注代号设置...", kButton, {6, 210, 70, 14}},
        {StyleIds::IDC_IMPORT, L"Button", L"导入", kButton, {80, 210, 40, 14}},
        {StyleIds::IDC_EXPORT, L"Button", L"导出", kButton, {124, 210, 40, 14}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {260, 210, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {320, 210, 50, 14}},
    };
    platform::DialogTemplate setting{.id = SettingIds::IDD,
                                     .caption = L"平曲线标注代号设置",
                                     .style = platform::dialogstyle::kModal,
                                     .rect = {0, 0, 180, 180},
                                     .fontName = L"宋体",
                                     .fontSize = 9};
    setting.controls = {
        {SettingIds::IDC_CODES, L"SysListView32", L"", kReportList, {6, 6, 168, 146}},
        {IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {64, 160, 50, 14}},
        {IDCANCEL, L"Button", L"取消", kButton, {124, 160, 50, 14}},
    };
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(style));
    table.dialogs.push_back(std::move(setting));
    table.menus.push_back({StyleIds::IDR_GRID_MENU,
                           {{L"表格",
                             0,
                             MF_POPUP,
                             {{L"增加行", StyleIds::ID_MENU_ADD_ROW},
                              {L"增加列", StyleIds::ID_MENU_ADD_COLUMN},
                              {L"删除行", StyleIds::ID_MENU_DELETE_ROW},
                              {L"删除列", StyleIds::ID_MENU_DELETE_COLUMN},
                              {L"上移", StyleIds::ID_MENU_UP},
                              {L"下移", StyleIds::ID_MENU_DOWN},
                              {L"删除单元格", StyleIds::ID_MENU_DELETE_CELL}}}}});
    return table;
}

const platform::ResourceRegistration kEditorResources(EditorTemplates());

// The styles written to the file; a read-only file is not written over.
bool SaveStyles(const CString& path, const std::vector<PCCParamStyle>& styles) {
    const DWORD attributes = GetFileAttributesW(path.GetString());
    // A file that does not exist yet reports invalid attributes and goes on to be written; only an
    // existing read-only file is refused.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) return false;
    return YUXDimPub::SaveToXmlFile(path.GetString(), styles);
}

// Styles with these two names can be viewed and copied, but UpdateButtons, OnStyleBeginEdit and
// OnGridBeginEdit keep them from being changed. The whole name is compared, so a numbered copy
// such as 三单元-1 is editable.
bool Reserved(const CString& name) {
    CString n = name;
    n.Trim();
    return n.CompareNoCase(L"三单元") == 0 || n.CompareNoCase(L"五单元") == 0;
}

// Marks the entry that LoadStyles keeps out of the list. Its cells still feed the catalogue, and
// it is still written back with the other styles.
bool IsCodeStyle(const CString& name) {
    CString n = name;
    n.Trim();
    return n.CompareNoCase(kCodesStyleName) == 0;
}

// The category and code of a cell; false for fewer than two parts.
bool SplitCell(const CString& cell, CString& category, CString& code) {
    CStringArray parts;
    // For example "A; R=" gives category A and code R=, both trimmed. The parts are copied only
    // after the check, so on false the caller's strings are unchanged.
    if (KV::SeparateString(cell.GetString(), L';', parts, false) < 2 || parts.GetSize() < 2) return false;
    category = parts[0];
    code = parts[1];
    category.Trim();
    code.Trim();
    return true;
}

// Compares without regard to case and returns the first match, or null. The pointer leads into the
// catalogue itself, so it must not be kept across a change to the catalogue.
const CString* CodeOf(const CodeCatalogue& codes, const CString& category) {
    for (const auto& [c, code] : codes)
        if (c.CompareNoCase(category) == 0) return &code;
    return nullptr;
}

int Selected(const CListCtrl& list) {
    // Gives -1 when nothing is selected, and the callers test for that.
    return list.GetNextItem(-1, LVNI_SELECTED);
}

} // namespace

// --- CDimPCCParamSettingDlg ------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimPCCParamSettingDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDimPCCParamSettingDlg::IDC_CODES, &CDimPCCParamSettingDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDimPCCParamSettingDlg::IDC_CODES, &CDimPCCParamSettingDlg::OnEndEdit)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimPCCParamSettingDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimPCCParamSettingDlg::CDimPCCParamSettingDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kEditorResources.Module()) {}

CDimPCCParamSettingDlg::~CDimPCCParamSettingDlg() = default;

void CDimPCCParamSettingDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CODES, m_list);
}

LRESULT CDimPCCParamSettingDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE tells AutoCAD to leave the keyboard focus with the dialog; otherwise typing in the
    // in-place editor could lose it to the drawing window.
    return TRUE;
}

BOOL CDimPCCParamSettingDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetKVListCtrlStyle(5);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L"类别", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, L"名称", LVCFMT_LEFT, 80);
    // The caller must fill m_codes before DoModal, as the rows are made from it only here.
    for (const auto& [category, code] : m_codes) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), category);
        m_list.SetItemText(row, 1, code);
    }
    m_list.SortColumn(0, 0, 1);
    return TRUE;
}

void CDimPCCParamSettingDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Only the code column can be edited. The category is the key by which cells find their code,
    // so changing it here would cut them off.
    if (info->item.iSubItem != 1) return;
    if (CSuperEdit* edit = m_list.ShowInPlaceEdit(info->item.iItem, 1, m_list.GetItemText(info->item.iItem, 1)))
        edit->SetSel(0, -1);
}

void CDimPCCParamSettingDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Null text means that the edit was cancelled, and the old text then stays.
    if (info->item.iItem < 0 || info->item.iItem >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    m_list.SetItemText(info->item.iItem, info->item.iSubItem, info->item.pszText);
}

void CDimPCCParamSettingDlg::OnOK() {
    // Rebuilds the catalogue from the rows, so it takes on the sorted order of the list. On Cancel
    // m_codes stays as the caller set it.
    m_codes.clear();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString category = m_list.GetItemText(i, 0), code = m_list.GetItemText(i, 1);
        category.Trim();
        code.Trim();
        m_codes.emplace_back(category, code);
    }
    CAcUiDialog::OnOK();
}

// --- CDimPCCParamStyleDlg ---------------------------------------------------------

BEGIN_MESSAGE_MAP(CDimPCCParamStyleDlg, CAcUiDialog)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_ADD, &CDimPCCParamStyleDlg::OnAdd)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_COPY, &CDimPCCParamStyleDlg::OnCopy)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_DELETE, &CDimPCCParamStyleDlg::OnDelete)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_ADD_ROW, &CDimPCCParamStyleDlg::OnAddRow)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_ADD_COLUMN, &CDimPCCParamStyleDlg::OnAddColumn)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_DELETE_ROW, &CDimPCCParamStyleDlg::OnDeleteRow)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_DELETE_COLUMN, &CDimPCCParamStyleDlg::OnDeleteColumn)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_UP, &CDimPCCParamStyleDlg::OnUp)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_DOWN, &CDimPCCParamStyleDlg::OnDown)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_DELETE_CELL, &CDimPCCParamStyleDlg::OnDeleteCell)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_CODE_SETTINGS, &CDimPCCParamStyleDlg::OnCodeSettings)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_IMPORT, &CDimPCCParamStyleDlg::OnImport)
ON_BN_CLICKED(CDimPCCParamStyleDlg::IDC_EXPORT, &CDimPCCParamStyleDlg::OnExport)
ON_NOTIFY(NM_CLICK, CDimPCCParamStyleDlg::IDC_STYLES, &CDimPCCParamStyleDlg::OnStyleClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDimPCCParamStyleDlg::IDC_STYLES, &CDimPCCParamStyleDlg::OnStyleBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDimPCCParamStyleDlg::IDC_STYLES, &CDimPCCParamStyleDlg::OnStyleEndEdit)
ON_NOTIFY(NM_CLICK, CDimPCCParamStyleDlg::IDC_GRID, &CDimPCCParamStyleDlg::OnGridClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CDimPCCParamStyleDlg::IDC_GRID, &CDimPCCParamStyleDlg::OnGridBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CDimPCCParamStyleDlg::IDC_GRID, &CDimPCCParamStyleDlg::OnGridEndEdit)
ON_NOTIFY(NM_RCLICK, CDimPCCParamStyleDlg::IDC_GRID, &CDimPCCParamStyleDlg::OnGridRightClick)
ON_WM_CONTEXTMENU()
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_ADD_ROW, &CDimPCCParamStyleDlg::OnAddRow)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_ADD_COLUMN, &CDimPCCParamStyleDlg::OnAddColumn)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_DELETE_ROW, &CDimPCCParamStyleDlg::OnDeleteRow)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_DELETE_COLUMN, &CDimPCCParamStyleDlg::OnDeleteColumn)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_UP, &CDimPCCParamStyleDlg::OnUp)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_DOWN, &CDimPCCParamStyleDlg::OnDown)
ON_COMMAND(CDimPCCParamStyleDlg::ID_MENU_DELETE_CELL, &CDimPCCParamStyleDlg::OnDeleteCell)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDimPCCParamStyleDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CDimPCCParamStyleDlg::CDimPCCParamStyleDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kEditorResources.Module()) {}

CDimPCCParamStyleDlg::~CDimPCCParamStyleDlg() = default;

void CDimPCCParamStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STYLES, m_styleList);
    DDX_Control(dx, IDC_GRID, m_grid);
}

LRESULT CDimPCCParamStyleDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CDimPCCParamStyleDlg::OnInitDialog() {
    // The name must be set before the stored index is read, as the value is kept under it.
    SetDialogName(L"rampmarks:CDimPCCParamStyleDlg");
    CAcUiDialog::OnInitDialog();
    DWORD stored = 0;
    // With nothing selected OnOK stores -1 as 4294967295; the cast brings it back to -1, and
    // LoadStyles then turns it into 0.
    m_nCurDimStyle = GetDialogData(L"m_nCurDimStyle", stored) ? static_cast<int>(stored) : 0;
    m_styleList.SetKVListCtrlStyle(5);
    m_styleList.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // Sorting is off because m_nCurDimStyle is a position in this list and would point to another
    // style after a reorder.
    m_styleList.EnableSort(0);
    m_styleList.InsertColumn(0, L"", LVCFMT_LEFT, 120);
    m_grid.SetKVListCtrlStyle(5);
    m_grid.SetExtendedStyle(LVS_EX_GRIDLINES);
    // Here the row order is part of the style, so a sort would change the label.
    m_grid.EnableSort(0);
    if (g_pVorlAppInfo != nullptr) {
        CString user, source;
        user.Format(L"%s\\PCCParamDimStyle.xml", g_pVorlAppInfo->UserSettingsDir());
        source.Format(L"%s\\Interchange\\sys\\PCCParamDimStyle.xml", g_pVorlAppInfo->Location());
        // The installed file only seeds the user's copy and is not written by this dialog.
        if (!KV::IsExist(user) && KV::IsExist(source)) CopyFile(source, user, FALSE);
        if (KV::IsExist(user)) m_sStylePath = user;
    }
    // Remembers whether the user file was read. OnOK writes it only in that case, so a file that
    // could not be read is not replaced.
    if (!m_sStylePath.IsEmpty()) m_bUserRead = LoadStyles(m_sStylePath);
    UpdateButtons();
    return TRUE;
}

// Adds the categories of one style that the catalogue does not have yet. The first code seen wins:
// after A;R= a later A;r= changes nothing.
void CDimPCCParamStyleDlg::AddCodes(const PCCParamStyle& style) {
    // Filled cells are packed to the top left, so an empty first cell ends the style and, below,
    // an empty cell ends its row.
    for (int r = 0; r < kCells && !style.cells[r][0].IsEmpty(); ++r)
        for (int c = 0; c < kCells; ++c) {
            CString cell = style.cells[r][c];
            cell.Trim();
            if (cell.IsEmpty()) break;
            CString category, code;
            if (!SplitCell(cell, category, code)) continue;
            if (CodeOf(m_codes, category) == nullptr) m_codes.emplace_back(category, code);
        }
}

bool CDimPCCParamStyleDlg::LoadStyles(const CString& path) {
    std::vector<PCCParamStyle> read;
    // Read into a local list first, so a file that fails to read leaves the present styles, list
    // and grid alone.
    if (!YUXDimPub::ReadFromXmlFile(path.GetString(), read)) return false;
    m_styles = std::move(read);
    m_styleList.DeleteAllItems();
    for (PCCParamStyle& style : m_styles) {
        // Trimmed because EntryName trims as well, and styles are then looked up by that name.
        style.name.Trim();
        if (!IsCodeStyle(style.name)) m_styleList.InsertItem(m_styleList.GetItemCount(), style.name);
        AddCodes(style);
    }
    // The stored index may come from a longer list. With 3 entries an index of 5 falls back to 0.
    if (m_nCurDimStyle < 0 || m_nCurDimStyle >= m_styleList.GetItemCount()) m_nCurDimStyle = 0;
    if (m_styleList.GetItemCount() > 0) {
        m_styleList.SetItemState(m_nCurDimStyle, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // Selecting a row in code sends no click, so the grid has to be filled explicitly.
        // ChooseStyle would not do here, as it would first store the old grid into a newly loaded
        // style.
        ShowStyle(EntryName(m_nCurDimStyle));
    } else {
        m_nCurDimStyle = -1;
        ShowStyle(CString());
    }
    UpdateButtons();
    return true;
}

CString CDimPCCParamStyleDlg::EntryName(int entry) const {
    // An index outside the list gives an empty name, which ShowStyle takes as an order to clear
    // the grid. OnDelete relies on this after the last entry has gone.
    if (entry < 0 || entry >= m_styleList.GetItemCount()) return CString();
    CString name = m_styleList.GetItemText(entry, 0);
    name.Trim();
    return name;
}

int CDimPCCParamStyleDlg::GridColumns() const {
    // Columns are counted on the header control; a grid without one counts as having none.
    const CHeaderCtrl* header = m_grid.GetHeaderCtrl();
    return header != nullptr ? header->GetItemCount() : 0;
}

bool CDimPCCParamStyleDlg::CurrentReserved() const {
    return Reserved(EntryName(m_nCurDimStyle));
}

// Rebuilds the grid from the stored style and drops whatever it held, so edits worth keeping must
// have gone through StoreGrid before.
void CDimPCCParamStyleDlg::ShowStyle(const CString& name) {
    m_grid.DeleteAllItems();
    while (GridColumns() > 0)
        m_grid.DeleteColumn(0);
    if (name.IsEmpty()) return;
    const auto style = YUXDimPub::GetStyle(m_styles, name.GetString());
    if (style == m_styles.end()) {
        DebugPrintf(L"\n 没有选种样式!");
        return;
    }
    int columns = 0;
    for (int r = 0; r < kCells; ++r) {
        int used = 0;
        while (used < kCells && !style->cells[r][used].IsEmpty())
            ++used;
        // The widest row sets the number of columns: rows with 2, 4 and 3 filled cells give 4.
        columns = std::max(columns, used);
    }
    for (int c = 0; c < columns; ++c)
        m_grid.InsertColumn(c, L"", LVCFMT_LEFT, kGridColumnWidth);
    for (int r = 0; r < kCells && !style->cells[r][0].IsEmpty(); ++r) {
        const int row = m_grid.InsertItem(m_grid.GetItemCount(), L"");
        for (int c = 0; c < kCells && !style->cells[r][c].IsEmpty(); ++c) {
            CString category = style->cells[r][c];
            const int semicolon = category.Find(L';');
            // Only the category is shown, so A;R= appears as A. The code is not lost: StoreGrid
            // fetches it from the catalogue.
            if (semicolon >= 0) category = category.Left(semicolon);
            m_grid.SetItemText(row, c, category);
        }
    }
}

// The reverse of ShowStyle. It closes gaps while writing, since readers of a style stop at the
// first empty cell.
void CDimPCCParamStyleDlg::StoreGrid(const CString& name) {
    const auto style = YUXDimPub::GetStyle(m_styles, name.GetString());
    if (style == m_styles.end()) {
        DebugPrintf(L"\n UpdateContent(),没有找到样式:%s", name.GetString());
        return;
    }
    // Cleared first; otherwise cells from a formerly larger table would remain beside the new
    // ones.
    style->Reset();
    int row = 0;
    const int columns = GridColumns();
    for (int r = 0; r < m_grid.GetItemCount() && row < kCells; ++r) {
        int column = 0;
        for (int c = 0; c < columns && column < kCells; ++c) {
            CString category = m_grid.GetItemText(r, c);
            category.Trim();
            // Blank cells are skipped without advancing the column: a row of A, blank, C is stored
            // as A and C in the first two places.
            if (category.IsEmpty()) continue;
            const CString* code = CodeOf(m_codes, category);
            // A category that the catalogue does not know is kept with an empty code, as in X
            // followed by a bare semicolon.
            style->cells[row][column++] = category + L";" + (code != nullptr ? *code : CString());
        }
        // A row without a category takes no place, so rows added but left blank vanish at this
        // point.
        if (column > 0) ++row;
    }
}

void CDimPCCParamStyleDlg::ChooseStyle(int entry) {
    // Must run while m_nCurDimStyle still names the style in the grid; after the change the edits
    // would land in the style just chosen.
    if (m_nCurDimStyle >= 0) StoreGrid(EntryName(m_nCurDimStyle));
    m_nCurDimStyle = entry;
    // The chosen cell belongs to the old grid and may not exist in the new one.
    m_nRow = m_nColumn = -1;
    ShowStyle(entry >= 0 ? EntryName(entry) : CString());
    UpdateButtons();
}

// Returns false with a message for an empty or repeated name, and without one when the style is
// not found. List and style are changed together, since later lookups go from one to the other by
// name.
bool CDimPCCParamStyleDlg::RenameStyle(int entry, const CString& typed) {
    CString name = typed;
    name.Trim();
    const auto refuse = [this](const wchar_t* message) {
        MessageBox(message, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (name.IsEmpty()) return refuse(L"样式名称不能为空!");
    // Case is ignored, but the entry itself is left out, so a change of case alone is allowed.
    for (int i = 0; i < m_styleList.GetItemCount(); ++i)
        if (i != entry && EntryName(i).CompareNoCase(name) == 0) return refuse(L"样式名称不能重复!");
    // Looks the style up under its old name, so this must come before the list text is replaced.
    const auto style = YUXDimPub::GetStyle(m_styles, EntryName(entry).GetString());
    if (style == m_styles.end()) return false;
    style->name = name;
    m_styleList.SetItemText(entry, 0, name);
    return true;
}

// Finds the number for a new name made of stem, hyphen and number. With 1 and 3 in use the result
// is 4, so gaps are not filled; with none it is 1.
int CDimPCCParamStyleDlg::NextNumber(const CString& stem) const {
    int largest = 0;
    for (const PCCParamStyle& style : m_styles) {
        CStringArray parts;
        // Only names with exactly one hyphen count. A-1-2 splits into three parts and is passed
        // over.
        if (KV::SeparateString(style.name.GetString(), L'-', parts, false) != 2 || parts.GetSize() != 2) continue;
        if (parts[0].CompareNoCase(stem) != 0) continue;
        int number = 0;
        if (KV::ReadWholeInt(parts[1], number)) largest = std::max(largest, number);
    }
    return largest + 1;
}

// Must be called after each change of style, chosen cell or grid size. The grid menu copies the
// state of these buttons, so the rule is kept in one place.
void CDimPCCParamStyleDlg::UpdateButtons() {
    const bool current = m_nCurDimStyle >= 0 && m_nCurDimStyle < m_styleList.GetItemCount();
    const bool reserved = current && CurrentReserved();
    const bool editable = current && !reserved;
    // The row buttons need a clicked cell; handlers that change the table's shape reset it to -1,
    // which greys them until the next click.
    const bool rowChosen = editable && m_nRow >= 0 && m_grid.GetItemCount() > 0 && GridColumns() > 0;
    EnableItem(*this, IDC_ADD, true);
    EnableItem(*this, IDC_COPY, current);
    EnableItem(*this, IDC_DELETE, editable);
    EnableItem(*this, IDC_ADD_ROW, editable);
    EnableItem(*this, IDC_ADD_COLUMN, editable);
    for (int id : {IDC_DELETE_ROW, IDC_DELETE_COLUMN, IDC_UP, IDC_DOWN, IDC_DELETE_CELL})
        EnableItem(*this, id, rowChosen);
}

// Appends an empty style without selecting it, so the grid and m_nCurDimStyle still belong to the
// style shown before.
void CDimPCCParamStyleDlg::OnAdd() {
    PCCParamStyle style;
    style.name.Format(L"%s-%d", L"新建样式", NextNumber(L"新建样式"));
    m_styles.push_back(style);
    m_styleList.InsertItem(m_styleList.GetItemCount(), style.name);
}

void CDimPCCParamStyleDlg::OnCopy() {
    const int entry = Selected(m_styleList);
    if (entry < 0) return;
    const CString name = EntryName(entry);
    const auto source = YUXDimPub::GetStyle(m_styles, name.GetString());
    if (source == m_styles.end()) {
        DebugPrintf(L"\n OnBnClickedButtonCopy(),样式:%s 不存在!", name.GetString());
        return;
    }
    const int dash = name.Find(L'-');
    // The stem ends at the first hyphen, so copying A-2 gives A-3 when 2 is the largest number,
    // and not A-2-1.
    const CString stem = dash >= 0 ? name.Left(dash) : name;
    // Copied by value before push_back, which may move the vector's elements and leave source
    // dangling.
    PCCParamStyle copy = *source;
    copy.name.Format(L"%s-%d", stem.GetString(), NextNumber(stem));
    m_styles.push_back(copy);
    m_styleList.InsertItem(m_styleList.GetItemCount(), copy.name);
}

void CDimPCCParamStyleDlg::OnDelete() {
    const int entry = Selected(m_styleList);
    if (entry < 0) return;
    const CString name = EntryName(entry);
    const auto style = YUXDimPub::GetStyle(m_styles, name.GetString());
    if (style == m_styles.end()) {
        DebugPrintf(L"\n OnBnClickedButtonDel(),样式:%s 不存在!", name.GetString());
        return;
    }
    m_styleList.DeleteItem(entry);
    m_styles.erase(style);
    // The entry above becomes current: after deleting entry 2 it is 1, and after deleting entry 0
    // it is the one that moved up into its place.
    m_nCurDimStyle = entry > 0 ? entry - 1 : 0;
    if (m_styleList.GetItemCount() == 0) m_nCurDimStyle = -1;
    if (m_nCurDimStyle >= 0)
        m_styleList.SetItemState(m_nCurDimStyle, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_nRow = m_nColumn = -1;
    // Shown directly and not through ChooseStyle, which would store the deleted style's grid into
    // its neighbour.
    ShowStyle(EntryName(m_nCurDimStyle));
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnAddRow() {
    const int rows = m_grid.GetItemCount();
    // Inserts above the clicked row, or appends when no cell or the bottom right cell was clicked.
    // With 3 rows and 4 columns, a click in row 2, column 3 appends, while one in row 2, column 1
    // inserts at 2.
    const bool atEnd = m_nRow < 0 || (m_nRow == rows - 1 && m_nColumn == GridColumns() - 1);
    m_grid.InsertItem(atEnd ? rows : m_nRow, L"");
    // Positions may have shifted, so the chosen cell is forgotten and has to be clicked again.
    m_nRow = m_nColumn = -1;
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnAddColumn() {
    const int columns = GridColumns();
    // Same rule as for rows: the new column goes to the left of the clicked one, or to the right
    // end when no cell or the bottom right cell was clicked.
    const bool atEnd = m_nColumn < 0 || (m_nRow == m_grid.GetItemCount() - 1 && m_nColumn == columns - 1);
    m_grid.InsertColumn(atEnd ? columns : m_nColumn, L"", LVCFMT_LEFT, kGridColumnWidth);
    m_nRow = m_nColumn = -1;
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnDeleteRow() {
    const int rows = m_grid.GetItemCount();
    // Without a valid chosen row the last one goes; an empty grid is left alone.
    if (rows > 0) m_grid.DeleteItem(m_nRow >= 0 && m_nRow < rows ? m_nRow : rows - 1);
    m_nRow = m_nColumn = -1;
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnDeleteColumn() {
    const int columns = GridColumns();
    if (columns > 0) m_grid.DeleteColumn(m_nColumn >= 0 && m_nColumn < columns ? m_nColumn : columns - 1);
    m_nRow = m_nColumn = -1;
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnUp() {
    // The chosen row moves along with its content, so repeated clicks carry the same row further.
    // The test also rules out -1 for no choice.
    if (m_nRow > 0 && m_grid.UpItem(m_nRow) >= 0) --m_nRow;
}

void CDimPCCParamStyleDlg::OnDown() {
    if (m_nRow >= 0 && m_nRow + 1 < m_grid.GetItemCount() && m_grid.DownItem(m_nRow) >= 0) ++m_nRow;
}

void CDimPCCParamStyleDlg::OnDeleteCell() {
    const int columns = GridColumns();
    if (m_nRow < 0 || m_nColumn < 0 || m_nColumn >= columns) return;
    // Closes the gap by moving the rest of the row left: deleting the second of A B C D leaves A C
    // D and a blank. Other rows keep their places.
    for (int c = m_nColumn; c + 1 < columns; ++c)
        m_grid.SetItemText(m_nRow, c, m_grid.GetItemText(m_nRow, c + 1));
    m_grid.SetItemText(m_nRow, columns - 1, L"");
    m_nRow = m_nColumn = -1;
    UpdateButtons();
}

// Makes the catalogue current and rewrites the code in each stored cell whose category it holds.
// Cells with a category not found there stay as they are.
void CDimPCCParamStyleDlg::ApplyCodes(const CodeCatalogue& codes) {
    m_codes = codes;
    for (PCCParamStyle& style : m_styles)
        for (auto& row : style.cells)
            for (CString& cell : row) {
                CString category, code;
                if (!SplitCell(cell, category, code)) continue;
                if (const CString* found = CodeOf(m_codes, category)) cell = category + L";" + *found;
            }
}

void CDimPCCParamStyleDlg::OnCodeSettings() {
    CDimPCCParamSettingDlg settings(this);
    settings.m_codes = m_codes;
    // The grid needs no refresh, as it shows categories only; the table on screen picks up the new
    // codes when StoreGrid next runs.
    if (settings.DoModal() == IDOK) ApplyCodes(settings.m_codes);
}

void CDimPCCParamStyleDlg::OnImport() {
    CFileDialog dialog(TRUE, L"xml", m_sStylePath, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"平曲线标注样式文件(*.xml)|*.xml|", this);
    if (dialog.DoModal() != IDOK) return;
    // Replaces the styles in memory, while m_sStylePath stays the same. The imported styles
    // therefore reach the user file only through OnOK, and Cancel drops them.
    LoadStyles(dialog.GetPathName());
}

void CDimPCCParamStyleDlg::OnExport() {
    CFileDialog dialog(FALSE, L"xml", m_sStylePath, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"平曲线标注样式文件(*.xml)|*.xml|", this);
    if (dialog.DoModal() != IDOK) return;
    const int entry = Selected(m_styleList);
    // Brings the edits on screen into m_styles, since the file is written from there.
    if (entry >= 0) {
        m_nCurDimStyle = entry;
        StoreGrid(EntryName(entry));
    }
    const CString path = dialog.GetPathName();
    if (!SaveStyles(path, m_styles))
        MessageBox(L"保存样式文件失败：" + path, L"Tarvel提示", MB_OK | MB_ICONERROR);
}

void CDimPCCParamStyleDlg::OnOK() {
    const int entry = Selected(m_styleList);
    if (entry >= 0) {
        m_nCurDimStyle = entry;
        StoreGrid(EntryName(entry));
    }
    if (m_bUserRead && !SaveStyles(m_sStylePath, m_styles)) {
        MessageBox(L"保存样式文件失败：" + m_sStylePath, L"Tarvel提示", MB_OK | MB_ICONERROR);
        // Keeps the dialog open when the file could not be written, so the edits are not lost.
        return;
    }
    SetDialogData(L"m_nCurDimStyle", static_cast<DWORD>(entry));
    CAcUiDialog::OnOK();
}

void CDimPCCParamStyleDlg::OnStyleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    // Reached by clicks only. A click beside the entries may leave none selected; the -1 then
    // clears the grid and greys the buttons.
    ChooseStyle(Selected(m_styleList));
}

void CDimPCCParamStyleDlg::OnStyleBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const CString name = EntryName(info->item.iItem);
    if (Reserved(name)) return;
    if (CSuperEdit* edit = m_styleList.ShowInPlaceEdit(info->item.iItem, 0, name)) edit->SetSel(0, -1);
}

void CDimPCCParamStyleDlg::OnStyleEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Null text is a cancelled edit. A name that RenameStyle refuses leaves the list entry as it
    // was.
    if (info->item.pszText == nullptr) return;
    RenameStyle(info->item.iItem, info->item.pszText);
}

void CDimPCCParamStyleDlg::OnGridClick(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(header);
    // A click outside the rows gives -1, which UpdateButtons treats as no chosen row.
    m_nRow = info->iItem;
    m_nColumn = info->iSubItem;
    UpdateButtons();
}

void CDimPCCParamStyleDlg::OnGridRightClick(NMHDR* header, LRESULT* result) {
    // Takes the cell under the cursor as chosen first, so that the menu acts on it and its items
    // are greyed to match.
    OnGridClick(header, result);
    POINT cursor{};
    GetCursorPos(&cursor);
    ShowGridMenu(CPoint(cursor.x, cursor.y));
    *result = 1; // shown here: no context-menu message follows
}

void CDimPCCParamStyleDlg::OnContextMenu(CWnd*, CPoint point) {
    ShowGridMenu(point);
}

void CDimPCCParamStyleDlg::ShowGridMenu(CPoint screen) {
    // Closes an open cell editor before a command can move or delete the row it belongs to.
    m_grid.EndEdit();
    CMenu menu;
    if (!menu.LoadMenu(IDR_GRID_MENU)) return;
    // The resource is a menu bar with one popup, and only the popup can be shown at the cursor.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    // Greyed as the buttons: the menu follows UpdateButtons' rule.
    const struct {
        UINT command;
        int button;
    } kItems[] = {{ID_MENU_ADD_ROW, IDC_ADD_ROW},       {ID_MENU_ADD_COLUMN, IDC_ADD_COLUMN},
                  {ID_MENU_DELETE_ROW, IDC_DELETE_ROW}, {ID_MENU_DELETE_COLUMN, IDC_DELETE_COLUMN},
                  {ID_MENU_UP, IDC_UP},                 {ID_MENU_DOWN, IDC_DOWN},
                  {ID_MENU_DELETE_CELL, IDC_DELETE_CELL}};
    for (const auto& item : kItems) {
        CWnd* button = GetDlgItem(item.button);
        if (button == nullptr || !button->IsWindowEnabled())
            popup->EnableMenuItem(item.command, MF_BYCOMMAND | MF_GRAYED);
    }
    // The chosen command comes back to this dialog, where the message map calls the same handler
    // as for the button.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CDimPCCParamStyleDlg::OnGridBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (CurrentReserved()) return;
    CComboBox* combo = m_grid.ShowInPlaceComboBox(info->item.iItem, info->item.iSubItem, CBS_DROPDOWNLIST,
                                                  kGridComboMessage);
    if (combo == nullptr) return;
    // Added before the categories, so that index 0 is the blank choice on which the search below
    // falls back.
    combo->AddString(kNoCategory);
    for (const auto& [category, code] : m_codes)
        combo->AddString(category);
    const CString text = m_grid.GetItemText(info->item.iItem, info->item.iSubItem);
    int chosen = 0;
    for (int i = 1; i < combo->GetCount() && !text.IsEmpty(); ++i) {
        CString entry;
        combo->GetLBText(i, entry);
        // Matches on the beginning of the entry, in catalogue order: a cell with AB selects ABC if
        // that comes before AB.
        if (entry.Left(text.GetLength()).CompareNoCase(text) == 0) {
            chosen = i;
            break;
        }
    }
    combo->SetCurSel(chosen);
}

void CDimPCCParamStyleDlg::OnGridEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Null text is a cancelled edit, and a negative row has no cell to write to; in both cases the
    // grid stays unchanged.
    if (info->item.iItem < 0 || info->item.pszText == nullptr) return;
    CString text = info->item.pszText;
    // An empty cell is what StoreGrid skips, so this choice removes the cell from the stored
    // style.
    if (text == kNoCategory) text.Empty();
    m_grid.SetItemText(info->item.iItem, info->item.iSubItem, text);
}

} // namespace rampmarks
