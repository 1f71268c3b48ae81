/*
 * Edits the layer rows of the database in four list pages and saves them together. The sheet opens
 * the database first and adds the pages only if that worked; each page then reads its own group
 * through a connection of its own. Edits change just the list cells, either through in-place
 * editing that ends in OnEndEdit or through AutoCAD's colour, linetype and line weight dialogs. At
 * OK the sheet gathers the rows from the lists, checks them against the system layer names and
 * saves through its own connection. The last page, the general layers, has a fixed set of rows
 * whose names cannot be changed.
 */
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/layers/layersettingsdlg.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "hostui/hostwnd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "win/msgbox.h"

#include <cwchar>

namespace refitwork {
namespace {

using platform::dialogstyle::kChild;
using LayerPage = CRRLayerSettingPage;
using LayerSheet = CRRLayerSettingSheet;
constexpr const wchar_t* kLayerDatabase = L"setupdesk.mdb";
constexpr const wchar_t* kLayerPageNames[] = {L"面积类", L"长度类", L"个体类", L"综合图层"};
// Three names for four pages: the general page has none, and OnAdd returns before it would index
// past the end.
constexpr const wchar_t* kNewLayerNames[] = {L"新面积类图层", L"新长度类图层", L"新个体类图层"};
constexpr DWORD kLayerListStyle = LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES;
constexpr DWORD kLayerInPlaceStyle = 5;

// LVS_SHOWSELALWAYS keeps the selected rows marked when the focus moves to the delete button, so
// the user still sees what will go.
const platform::ResourceRegistration kLayerResources({
    .dialogs = {{.id = LayerSheet::IDD,
                 .caption = L"旧路改造图层设置",
                 .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                 .rect = {0, 0, 330, 200},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{LayerSheet::IDC_TAB, L"SysTabControl32", L"", kChild | WS_TABSTOP, {7, 7, 316, 166}},
                              {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {215, 180, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {273, 180, 50, 14}}}},
                {.id = LayerPage::IDD,
                 .caption = L"",
                 .style = WS_CHILD,
                 .rect = {0, 0, 310, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{LayerPage::IDC_LIST, L"SysListView32", L"",
                               kChild | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS, {5, 5, 300, 120}},
                              {LayerPage::IDC_ADD, L"Button", L"添加", kChild | WS_TABSTOP | BS_PUSHBUTTON,
                               {195, 131, 50, 14}},
                              {LayerPage::IDC_DELETE, L"Button", L"删除", kChild | WS_TABSTOP | BS_PUSHBUTTON,
                               {255, 131, 50, 14}}}}},
});

void LayerMessage(const wchar_t* text) {
    MessageBox(nullptr, text, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

} // namespace

// ---------------------------------------------------------------------------
// A page

BEGIN_MESSAGE_MAP(CRRLayerSettingPage, CAcUiTabChildDialog)
ON_BN_CLICKED(CRRLayerSettingPage::IDC_ADD, &CRRLayerSettingPage::OnAdd)
ON_BN_CLICKED(CRRLayerSettingPage::IDC_DELETE, &CRRLayerSettingPage::OnDelete)
ON_NOTIFY(NM_CLICK, CRRLayerSettingPage::IDC_LIST, &CRRLayerSettingPage::OnListClick)
ON_NOTIFY(LVN_BEGINLABELEDIT, CRRLayerSettingPage::IDC_LIST, &CRRLayerSettingPage::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, CRRLayerSettingPage::IDC_LIST, &CRRLayerSettingPage::OnEndEdit)
END_MESSAGE_MAP()

CRRLayerSettingPage::CRRLayerSettingPage() = default;

void CRRLayerSettingPage::DoDataExchange(CDataExchange* dx) {
    CAcUiTabChildDialog::DoDataExchange(dx);
    // The base OnInitDialog runs this exchange, so m_list can be used only after that call.
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CRRLayerSettingPage::OnInitDialog() {
    CAcUiTabChildDialog::OnInitDialog();
    // The captions follow the order of the column enum, whose values serve as column indexes
    // wherever cells are read or written.
    const struct {
        const wchar_t* caption;
        int width;
    } kColumns[] = {{L"图层名", 145}, {L"图层含义", 145}, {L"颜色", 40}, {L"线型", 95}, {L"线宽", 40}};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].caption, LVCFMT_LEFT, kColumns[i].width);
    m_list.SetExtendedStyle(kLayerListStyle);
    m_list.SetKVListCtrlStyle(kLayerInPlaceStyle);
    m_list.SetIsColorColumn(kColourColumn, 1);
    // Nothing is selected yet; OnListClick enables the button once a row is.
    if (CWnd* erase = GetDlgItem(IDC_DELETE)) erase->EnableWindow(FALSE);
    if (General())
        if (CWnd* add = GetDlgItem(IDC_ADD)) add->EnableWindow(FALSE);
    CString path;
    // Returns without a message: the sheet has already located and opened the same database before
    // it adds a page.
    if (!LocateSettingsFile(kLayerDatabase, path)) return TRUE;
    m_db.AllowShowCntErr(false);
    if (m_db.OpenAccess(path) == 0) return TRUE;
    std::vector<LAYER_INFO> rows;
    if (!ReadLayerGroup(m_db, kFirstLayerGroup + m_page, rows)) {
        LayerMessage(L"取图层失败!");
        return TRUE;
    }
    for (const LAYER_INFO& row : rows) {
        // Inserting at the current count appends, which keeps the order of the table. The returned
        // index addresses the row's other cells.
        const int at = m_list.InsertItem(m_list.GetItemCount(), row.name);
        m_list.SetItemText(at, kMeaningColumn, row.meaning);
        m_list.SetItemText(at, kColourColumn, row.colour);
        m_list.SetItemText(at, kLinetypeColumn, row.linetype);
        // The cell holds the shown form, so a stored -1 appears as 随层. Rows turns it back; code
        // that reads this column needs the same conversion.
        m_list.SetItemText(at, kWeightColumn, LineWeightText(row.weight));
    }
    return TRUE;
}

// Builds the rows from the cells alone, so whatever a row must keep has to be in a column. The
// group is not shown; it comes from the page index, so page 0 gives "3" and page 3 gives "6".
std::vector<LAYER_INFO> CRRLayerSettingPage::Rows() const {
    std::vector<LAYER_INFO> rows;
    CString group;
    group.Format(L"%d", kFirstLayerGroup + m_page);
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back({m_list.GetItemText(i, kNameColumn), m_list.GetItemText(i, kMeaningColumn),
                        m_list.GetItemText(i, kColourColumn), m_list.GetItemText(i, kLinetypeColumn),
                        LineWeightValue(m_list.GetItemText(i, kWeightColumn)), group});
    return rows;
}

// The new row exists only in the list until OK. Its texts are in shown form, like those of the
// rows read from the table.
void CRRLayerSettingPage::OnAdd() {
    if (General()) return;
    const int at = m_list.InsertItem(m_list.GetItemCount(), kNewLayerNames[m_page]);
    m_list.SetItemText(at, kMeaningColumn, L"描述信息");
    m_list.SetItemText(at, kColourColumn, L"255");
    m_list.SetItemText(at, kLinetypeColumn, L"CONTINUOUS");
    m_list.SetItemText(at, kWeightColumn, L"0");
}

void CRRLayerSettingPage::OnDelete() {
    if (General()) return;
    // Runs from the bottom up because a deletion moves the later rows. With rows 1 and 2 selected,
    // deleting 1 first would turn 2 into 1, and the loop would step past it.
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        if (m_list.GetItemState(i, LVIS_SELECTED) != 0) m_list.DeleteItem(i);
    // The selected rows are gone, so the button goes back to its disabled state.
    if (CWnd* erase = GetDlgItem(IDC_DELETE)) erase->EnableWindow(FALSE);
}

void CRRLayerSettingPage::OnListClick(NMHDR*, LRESULT* result) {
    *result = 0;
    if (General()) return;
    if (CWnd* erase = GetDlgItem(IDC_DELETE)) erase->EnableWindow(m_list.GetSelectedCount() > 0);
}

// Chooses the editor by column. Name and meaning open an in-place edit, whose text arrives later
// in OnEndEdit; the other three columns run a modal dialog and write the cell at once, if the user
// confirms.
void CRRLayerSettingPage::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A click beside the rows arrives with index -1, which must not reach the cell access.
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString text = m_list.GetItemText(row, column);
    switch (column) {
    case kNameColumn:
        // The names of the general layers are fixed; their meaning, colour, linetype and weight
        // can still be edited.
        if (!General()) m_list.ShowInPlaceEdit(row, column, text);
        break;
    case kMeaningColumn:
        m_list.ShowInPlaceEdit(row, column, text);
        break;
    case kColourColumn: {
        // The cell's colour number starts the colour dialog (none: 0).
        int colour = refitwork::CatalogueInteger(text);
        // The number serves as input and output. The false leaves out ByLayer and ByBlock, which
        // mean nothing for the colour of a layer itself.
        if (acedSetColorDialog(colour, false, 0)) {
            CString chosen;
            chosen.Format(L"%d", colour);
            m_list.SetItemText(row, column, chosen);
        }
        break;
    }
    case kLinetypeColumn: {
        wchar_t* name = nullptr;
        AcDbObjectId chosen;
        // The dialog starts at the linetype named in the cell and, because of the false, does not
        // offer ByLayer and ByBlock.
        if (acedLinetypeDialog(LoadLinetype(text), false, name, chosen) && name != nullptr)
            m_list.SetItemText(row, column, name);
        // The dialog allocates the name and the caller has to free it, after a cancel too; on a
        // null pointer delete[] does nothing.
        delete[] name;
        break;
    }
    case kWeightColumn: {
        // A name such as 默认 starts the dialog at the weight it stands for.
        const auto weight = static_cast<AcDb::LineWeight>(refitwork::CatalogueInteger(LineWeightValue(text)));
        AcDb::LineWeight chosen = weight;
        if (acedLineWeightDialog(weight, false, chosen)) {
            CString value;
            value.Format(L"%d", static_cast<int>(chosen));
            // Converted to the shown form, as when the list was filled, so that Rows can convert
            // it back.
            m_list.SetItemText(row, column, LineWeightText(value));
        }
        break;
    }
    default:
        break;
    }
}

// Takes over the text of an in-place edit. The list control passes a null text when the edit was
// cancelled, and the cell then keeps its old content.
void CRRLayerSettingPage::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_list.GetItemCount() || info->item.pszText == nullptr) return;
    CString text = info->item.pszText;
    // Trimmed before the tests, so a name of blanks counts as empty and added blanks alone are no
    // change. An empty name is refused, while an empty meaning is accepted.
    text.Trim();
    if (column == kNameColumn && text.IsEmpty()) return;
    // A change of letter case alone is not taken.
    if (text.CompareNoCase(m_list.GetItemText(row, column)) == 0) return;
    m_list.SetItemText(row, column, text);
}

// ---------------------------------------------------------------------------
// The sheet

BEGIN_MESSAGE_MAP(CRRLayerSettingSheet, CAcUiTabMainDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CRRLayerSettingSheet::OnAcadKeepFocus)
ON_NOTIFY(TCN_SELCHANGE, CRRLayerSettingSheet::IDC_TAB, &CRRLayerSettingSheet::OnTabChange)
END_MESSAGE_MAP()

CRRLayerSettingSheet::CRRLayerSettingSheet(CWnd* parent, HINSTANCE resources)
    : CAcUiTabMainDialog(IDD, parent, resources != nullptr ? resources : kLayerResources.Module()) {
    // The page index decides the group and the rights of a page, so it has to be set before
    // OnInitDialog of the page runs.
    for (int page = 0; page < kLayerGroups; ++page)
        m_pages[page].m_page = page;
}

void CRRLayerSettingSheet::DoDataExchange(CDataExchange* dx) {
    CAcUiTabMainDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB, m_tabCtrl);
}

BOOL CRRLayerSettingSheet::OnInitDialog() {
    CString path;
    if (!LocateSettingsFile(kLayerDatabase, path)) {
        ShowBrokenInstallMessage();
        // The sheet opens without tabs and m_open stays false, so OK only shows a message.
        return CAcUiTabMainDialog::OnInitDialog();
    }
    m_db.AllowShowCntErr(false);
    if (m_db.OpenAccess(path) == 0) {
        // The base initialisation still runs, so that the dialog is complete before EndDialog
        // closes it with the result of a cancel.
        CAcUiTabMainDialog::OnInitDialog();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_open = true;
    for (int page = 0; page < kLayerGroups; ++page)
        AddTab(page, kLayerPageNames[page], CRRLayerSettingPage::IDD, &m_pages[page]);
    SetActiveTab(0);
    CAcUiTabMainDialog::OnInitDialog();
    // The headers follow the base OnInitDialog because its data exchange binds m_tabCtrl.
    for (int page = 0; page < kLayerGroups; ++page)
        m_tabCtrl.InsertItem(page, kLayerPageNames[page]);
    m_tabCtrl.SetCurSel(0);
    return TRUE;
}

void CRRLayerSettingSheet::OnTabChange(NMHDR*, LRESULT* result) {
    SetActiveTab(m_tabCtrl.GetCurSel());
    if (result != nullptr) *result = 0;
}

void CRRLayerSettingSheet::OnOK() {
    if (!m_open) {
        LayerMessage(L"取图层失败!");
        return;
    }
    for (int page = 0; page < kLayerGroups; ++page)
        m_groups[page] = m_pages[page].Rows();
    std::vector<CString> system;
    // The system names are read at OK rather than at opening, so the check uses the table as it is
    // now.
    if (!SystemLayerNames(m_db, system)) {
        LayerMessage(L"取图层失败!");
        return;
    }
    const CString fault = CheckLayerGroups(m_groups, system);
    // One fault is reported at a time. The sheet stays open, and the next OK gathers the rows and
    // checks them again.
    if (!fault.IsEmpty()) {
        LayerMessage(fault);
        return;
    }
    // A failed save keeps the old rows in the table and the edits in the lists, so OK can be
    // repeated.
    if (!SaveLayerGroups(m_db, m_groups)) {
        LayerMessage(L"保存图层失败!");
        return;
    }
    CAcUiTabMainDialog::OnOK();
}

LRESULT CRRLayerSettingSheet::OnAcadKeepFocus(WPARAM, LPARAM) {
    // TRUE asks AutoCAD to leave the focus here, which in-place editing in the list depends on.
    return TRUE;
}

} // namespace refitwork
