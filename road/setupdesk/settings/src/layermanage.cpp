// "图层管理" with its four group pages, and the line type chooser.
#include "setupdesk/settings/layermanage.h"
#include "commonkit/strtools.h"
#include "commonkit/rowfile.h"

#include "commonkit/fileutil.h"
#include "roadstore/stkcd.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/acedpickers.h"
#include "hostui/hostwnd.h"
#include "ui/commctrl.h"
#include "ui/controls.h"
#include "ui/menu.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/window.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

using namespace platform::dialogstyle;
// Lets the user edit the layer standard in four lists and then applies it to the drawing. The
// dialog opens the working layer database, gives every page the same connection plus a callback
// for finding its siblings, and forces each page window into existence so that it loads its group.
// Cell edits, moves between groups and restored defaults change only the list controls, which hold
// the sole copy of pending edits. Confirming gathers the four lists, saves them to the database
// and updates the drawing; cancelling drops them.
constexpr DWORD kList = kChild | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
constexpr const wchar_t* kContinuous = L"continuous";
constexpr const wchar_t* kContinuousText = L"Continuous __________________________________________";

// Values double as list sub-item indexes, so their order must match the title array in
// OnInitDialog. kColumnCount has to stay last because it sizes that array and bounds its loop.
enum Column { kName, kMeaning, kColour, kLinetype, kWeight, kColumnCount };

// Dialog and menu templates are registered during static initialisation. The manager's confirm
// button has its own id instead of IDOK, which keeps it apart from the Enter key; the chooser uses
// the ordinary IDOK default button.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CLayerManageDlg::IDD,
          .caption = L"图层管理",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 330, 230},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CLayerManageDlg::IDC_SHEET_FRAME, L"Static", L"", kChild, {5, 5, 320, 195}},
                       {CLayerManageDlg::IDC_DEFAULTS, L"Button", L"默认", kButton, {100, 208, 50, 14}},
                       {CLayerManageDlg::IDC_CONFIRM, L"Button", L"确定", kButton, {170, 208, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kButton, {240, 208, 50, 14}}}},
         {.id = CLayerManagePage::IDD,
          .caption = L"",
          .style = WS_CHILD | WS_VISIBLE,
          .rect = {0, 0, 310, 175},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CLayerManagePage::IDC_LIST, L"SysListView32", L"", kList, {3, 3, 304, 169}}}},
         {.id = CLinetypeDlg::IDD,
          .caption = L"选择线型",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 330, 180},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CLinetypeDlg::IDC_LIST, L"SysListView32", L"", kList, {5, 5, 320, 148}},
                       {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {200, 160, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kButton, {265, 160, 50, 14}}}}},
    .menus = {{CLayerManagePage::IDR_MENU,
               {{L"图层",
                 0,
                 MF_POPUP,
                 {{L"移动到平面图层", CLayerManagePage::ID_MOVE_PLAN},
                  {L"移动到纵断面图层", CLayerManagePage::ID_MOVE_PROFILE},
                  {L"移动到横断面图层", CLayerManagePage::ID_MOVE_SECTION},
                  {L"移动到其他图层", CLayerManagePage::ID_MOVE_OTHER}}}}}},
});

// Ties a page's tab text to the menu command that moves layers onto that page.
struct PageInfo {
    const wchar_t* caption;
    UINT command;
};
// Indexed by page number, so entries must keep the order of setupdesk::kLayerGroups and of the
// dialog's m_pages. Reordering one alone would send moved layers to the wrong group.
constexpr PageInfo kPageInfo[4] = {{L"平面图层", CLayerManagePage::ID_MOVE_PLAN},
                                   {L"纵断面图层", CLayerManagePage::ID_MOVE_PROFILE},
                                   {L"横断面图层", CLayerManagePage::ID_MOVE_SECTION},
                                   {L"其他图层", CLayerManagePage::ID_MOVE_OTHER}};

// Maps a stored group number to its page index by searching kLayerGroups. The result is always 0
// to 3, so callers index kPageInfo without a check.
int PageOfGroup(int group) {
    for (int page = 0; page < 4; ++page)
        if (setupdesk::kLayerGroups[page] == group) return page;
    // An unknown group counts as the last page.
    return 3;
}

} // namespace

// --- CLayerManagePage ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CLayerManagePage, CPropertyPage)
ON_WM_CONTEXTMENU()
ON_NOTIFY(LVN_BEGINLABELEDIT, CLayerManagePage::IDC_LIST, &CLayerManagePage::OnBeginEdit)
END_MESSAGE_MAP()

CLayerManagePage::CLayerManagePage() : CPropertyPage(IDD) {}

void CLayerManagePage::DoDataExchange(CDataExchange* dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CLayerManagePage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list to its window; nothing may touch
    // the list before it.
    CPropertyPage::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    const struct {
        const wchar_t* title;
        int width;
    } columns[kColumnCount] = {
        {L"图层名", 80}, {L"图层含义", 150}, {L"颜色", 80}, {L"线型", 90}, {L"线宽", 60}};
    for (int i = 0; i < kColumnCount; ++i)
        m_list.InsertColumn(i, columns[i].title, LVCFMT_LEFT, columns[i].width);
    m_list.SetIsColorColumn(kColour, 1);
    m_list.EnableSort(1);
    m_list.SetKVListCtrlStyle(5);
    // Without a database the page stays empty and m_loaded is not set.
    if (m_db) Load(*m_db);
    return TRUE;
}

// Replaces the list with this page's group read from db, which may be the working database or the
// installed defaults. If the read fails, the current rows and m_loaded stay as they were.
bool CLayerManagePage::Load(CAdoForDL& db) {
    setupdesk::LayerGroupRows rows;
    if (!setupdesk::LoadLayerGroup(db, m_group, rows)) return false;
    SetRows(rows);
    m_loaded = true;
    return true;
}

// Rebuilds the whole list from rows. It does nothing while the page has no window, which is why
// the dialog activates every page during start-up.
void CLayerManagePage::SetRows(const setupdesk::LayerGroupRows& rows) {
    if (!m_list.GetSafeHwnd()) return;
    m_list.DeleteAllItems();
    for (const setupdesk::LayerStandardRow& row : rows) {
        // Later cells use the index the control returns, not an assumed one.
        const int at = m_list.InsertItem(m_list.GetItemCount(), row.name);
        m_list.SetItemText(at, kMeaning, row.meaning);
        m_list.SetItemText(at, kColour, row.colour);
        m_list.SetItemText(at, kLinetype, row.linetype);
        m_list.SetItemText(at, kWeight, row.weight);
    }
}

// Reads the rows back in their displayed order, as text. A page without a window yields an empty
// result, the same as an empty list.
setupdesk::LayerGroupRows CLayerManagePage::Rows() const {
    setupdesk::LayerGroupRows rows;
    if (!m_list.GetSafeHwnd()) return rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back({m_list.GetItemText(i, kName), m_list.GetItemText(i, kMeaning),
                        m_list.GetItemText(i, kColour), m_list.GetItemText(i, kLinetype),
                        m_list.GetItemText(i, kWeight)});
    return rows;
}

// Opens the picker that suits the column and writes the choice back as text. Name and meaning have
// no branch here, so they stay unchanged, as does the cell when a picker is cancelled.
void CLayerManagePage::EditCell(int row, int column) {
    if (row < 0 || row >= m_list.GetItemCount()) return;
    const CString cell = m_list.GetItemText(row, column);
    if (column == kColour) {
        int colour = 0; // the cell the page wrote
        KV::ReadWholeInt(cell, colour);
        // The false argument leaves ByLayer and ByBlock out of the picker, since a layer needs a
        // colour of its own.
        if (!acedSetColorDialog(colour, false, colour)) return;
        CString text;
        text.Format(L"%d", colour);
        m_list.SetItemText(row, column, text);
    } else if (column == kLinetype) {
        CLinetypeDlg chooser(this, nullptr);
        // m_linetype carries the value both ways: the current name goes in to be preselected, and
        // the chosen one comes out after IDOK.
        chooser.m_linetype = cell;
        if (chooser.DoModal() == IDOK) m_list.SetItemText(row, column, chooser.m_linetype);
    } else if (column == kWeight) {
        const CString stored = setupdesk::StoredLineWeight(cell);
        double weight = 0;
        KV::ReadPlainNumber(stored, weight);
        // A stored "-3" is passed on as it is and skips LineWeightValue; other weights are
        // converted from the parsed number to the enum's integer.
        const int value = stored == L"-3" ? -3 : setupdesk::LineWeightValue(weight);
        AcDb::LineWeight chosen = static_cast<AcDb::LineWeight>(value);
        if (!acedLineWeightDialog(static_cast<AcDb::LineWeight>(value), false, chosen)) return;
        m_list.SetItemText(row, column, setupdesk::LineWeightText(static_cast<int>(chosen)));
    }
}

// Uses the list's label-edit request as the trigger for the pickers. The row and column come from
// the notification, and EditCell checks the row range.
void CLayerManagePage::OnBeginEdit(NMHDR* header, LRESULT* result) {
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    *result = TRUE; // the list edits nothing itself
    EditCell(info->item.iItem, info->item.iSubItem);
}

// Moves the selected rows to the end of the target's list. Only the two controls change; the
// database sees the move when the dialog is confirmed. The target needs its window, because both
// Rows and SetRows depend on it.
void CLayerManagePage::MoveSelectedTo(CLayerManagePage& target) {
    if (&target == this) return;
    std::vector<setupdesk::LayerStandardRow> moved;
    int first = -1;
    // Going from the bottom up keeps the indexes still to be visited valid after each deletion. It
    // also collects rows in reverse: with rows 2 and 4 selected, the target receives 4 and then 2.
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i) {
        if ((m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) == 0) continue;
        moved.push_back({m_list.GetItemText(i, kName), m_list.GetItemText(i, kMeaning),
                         m_list.GetItemText(i, kColour), m_list.GetItemText(i, kLinetype),
                         m_list.GetItemText(i, kWeight)});
        m_list.DeleteItem(i);
        // Ends as the topmost removed index, which after the deletions is where the next remaining
        // row sits.
        first = i;
    }
    if (moved.empty()) return;
    const int count = m_list.GetItemCount();
    if (count > 0) {
        // With six rows and 2 and 4 removed, first is 2 and count is 4, so the former row 3 is
        // selected. With 4 and 5 removed, first is 4, past the end, so row 3 is taken.
        const int focus = first < count ? first : count - 1;
        m_list.SetItemState(focus, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(focus, FALSE);
    }
    setupdesk::LayerGroupRows rows = target.Rows();
    rows.insert(rows.end(), moved.begin(), moved.end());
    target.SetRows(rows);
}

// Lists the move commands this page offers, leaving out its own by the same lookup OnContextMenu
// uses. The two must stay in step.
std::vector<UINT> CLayerManagePage::MenuCommands() const {
    std::vector<UINT> commands;
    for (const PageInfo& info : kPageInfo)
        if (info.command != kPageInfo[PageOfGroup(m_group)].command) commands.push_back(info.command);
    return commands;
}

// Shows the move menu at the cursor without the entry for this page's own group. The chosen
// command comes back to this window and is handled in OnCommand.
void CLayerManagePage::OnContextMenu(CWnd*, CPoint) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    popup->DeleteMenu(kPageInfo[PageOfGroup(m_group)].command, MF_BYCOMMAND);
    CPoint cursor;
    GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Handles the move commands before the base class sees them. The range test relies on the four ids
// being consecutive, from ID_MOVE_PLAN to ID_MOVE_OTHER. The owner's callback turns the id into a
// page, so pages need no knowledge of one another.
BOOL CLayerManagePage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command >= ID_MOVE_PLAN && command <= ID_MOVE_OTHER && m_pageOfCommand) {
        if (CLayerManagePage* target = m_pageOfCommand(m_owner, command)) MoveSelectedTo(*target);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// --- CLinetypeDlg --------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLinetypeDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CLinetypeDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CLinetypeDlg::CLinetypeDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// Returning TRUE tells AutoCAD to leave the keyboard focus in this dialog.
LRESULT CLinetypeDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

BOOL CLinetypeDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, L"线型名", LVCFMT_LEFT, 100);
    m_list.InsertColumn(1, L"线型描述", LVCFMT_LEFT, 400);
    // Added before the file is read, so this entry can be chosen even when the file is missing or
    // unreadable.
    m_list.InsertItem(0, kContinuous);
    m_list.SetItemText(0, 1, kContinuousText);
    const CString path = setupdesk::LinetypeFilePath();
    CString message;
    std::vector<setupdesk::LinetypeDefinition> definitions;
    if (!KV::IsExist(path)) {
        message.Format(L"文件%s不存在！", path.GetString());
    } else if (!setupdesk::ReadLinetypeFile(path, definitions)) {
        message.Format(L"打开文件%s错误！", path.GetString());
    }
    if (!message.IsEmpty()) {
        ::MessageBox(GetSafeHwnd(), message, L"图层管理", MB_OK | MB_ICONERROR);
        // The dialog stays open with the built-in entry alone and nothing preselected.
        return TRUE;
    }
    for (const setupdesk::LinetypeDefinition& one : definitions) {
        const int at = m_list.InsertItem(m_list.GetItemCount(), one.name);
        m_list.SetItemText(at, 1, one.description);
    }
    // Preselects the caller's line type, ignoring case and surrounding blanks. The first match
    // wins, and an unknown name leaves nothing selected.
    CString wanted = m_linetype;
    wanted.Trim();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        if (m_list.GetItemText(i, 0).CompareNoCase(wanted) != 0) continue;
        m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(i, FALSE);
        break;
    }
    return TRUE;
}

// Returns the selected name in lower case, so "CENTER" becomes "center". With no selection
// m_linetype keeps the caller's value, and the cell is rewritten unchanged.
void CLinetypeDlg::OnOK() {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        m_linetype = m_list.GetItemText(row, 0);
        m_linetype.MakeLower();
    }
    CAcUiDialog::OnOK();
}

// --- CLayerManageDlg -------------------------------------------------------------

BEGIN_MESSAGE_MAP(CLayerManageDlg, CAcUiDialog)
ON_BN_CLICKED(CLayerManageDlg::IDC_CONFIRM, &CLayerManageDlg::OnConfirm)
ON_BN_CLICKED(CLayerManageDlg::IDC_DEFAULTS, &CLayerManageDlg::OnDefaults)
END_MESSAGE_MAP()

CLayerManageDlg::CLayerManageDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

// The dialog owns the connection; the pages only borrow the pointer.
CLayerManageDlg::~CLayerManageDlg() {
    delete m_db;
}

// Prepares the database first, then the pages, then the sheet. Each early return leaves m_ready
// unset, and OnConfirm then closes without saving or applying anything.
BOOL CLayerManageDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    const CString working = setupdesk::LayerDatabasePath();
    const CString installed = setupdesk::InstalledLayerDatabasePath();
    // A missing working database is recreated by copying the installed one.
    if (working.IsEmpty() || !KV::IsExist(working)) {
        if (installed.IsEmpty() || !KV::IsExist(installed) || !CopyFile(installed, working, FALSE)) {
            ::MessageBox(GetSafeHwnd(), L"图层数据库被破坏,请重新安装软件.", L"", MB_OK);
            EndDialog(IDCANCEL);
            return TRUE;
        }
    }
    m_db = new CAdoForDL;
    if (!m_db->OpenAccess(working)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (!setupdesk::UpgradeLayerTable(*m_db)) return TRUE;
    for (int page = 0; page < 4; ++page) {
        // Group and connection must be set before the page window exists, because the page loads
        // its rows in its own OnInitDialog.
        m_pages[page].m_group = setupdesk::kLayerGroups[page];
        m_pages[page].m_db = m_db;
        m_pages[page].m_owner = this;
        // Captures nothing and receives the dialog through owner. An id that matches no page gives
        // null, and OnCommand then moves nothing.
        m_pages[page].m_pageOfCommand = [](void* owner, UINT command) -> CLayerManagePage* {
            auto* dialog = static_cast<CLayerManageDlg*>(owner);
            for (int i = 0; i < 4; ++i)
                if (kPageInfo[i].command == command) return &dialog->m_pages[i];
            return nullptr;
        };
        m_sheet.AddPage(&m_pages[page]);
    }
    if (!m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT)) return TRUE;
    if (CWnd* frame = GetDlgItem(IDC_SHEET_FRAME)) {
        CRect area;
        frame->GetWindowRect(&area);
        // MoveWindow expects coordinates relative to the dialog's client area, while GetWindowRect
        // returns screen ones.
        ScreenToClient(&area);
        m_sheet.MoveWindow(&area);
    }
    // Property pages get their windows on first activation, so each is activated once to load its
    // list. Counting down leaves page 0 in front.
    for (int page = 3; page >= 0; --page)
        m_sheet.SetActivePage(page);
    m_ready = true;
    // The page templates have empty captions, so the tab texts are set here, once the tabs exist.
    if (CTabCtrl* tabs = m_sheet.GetTabControl())
        for (int page = 0; page < 4; ++page) {
            TCITEM item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<LPTSTR>(kPageInfo[page].caption);
            tabs->SetItem(page, &item);
        }
    return TRUE;
}

// Left empty so that Enter does not close the dialog; confirming goes through OnConfirm.
void CLayerManageDlg::OnOK() {}

// Refills the pages from the installed database through a temporary connection. The working
// database keeps its contents until the user confirms, so cancelling still discards the defaults.
void CLayerManageDlg::OnDefaults() {
    const CString installed = setupdesk::InstalledLayerDatabasePath();
    CAdoForDL defaults;
    if (installed.IsEmpty() || !KV::IsExist(installed) || !defaults.OpenAccess(installed)) {
        ::MessageBox(GetSafeHwnd(), L"取默认值失败.", L"", MB_OK);
        return;
    }
    for (CLayerManagePage& page : m_pages)
        page.Load(defaults);
}

void CLayerManageDlg::OnConfirm() {
    // Without its groups the dialog would save an empty standard.
    if (!m_ready) {
        EndDialog(IDCANCEL);
        return;
    }
    // Indexed by page, which is also the kLayerGroups order.
    setupdesk::LayerGroupRows groups[4];
    for (int page = 0; page < 4; ++page)
        groups[page] = m_pages[page].Rows();
    // A failed save keeps the old table (one transaction); the drawing
    // still follows the lists.
    const bool allRead = std::all_of(std::begin(m_pages), std::end(m_pages),
                                     [](const CLayerManagePage& page) { return page.m_loaded; });
    // One page that never loaded is enough to skip the save, since its empty list would otherwise
    // be stored as that group's contents.
    if (m_db && allRead) setupdesk::SaveLayerStandard(*m_db, groups);
    setupdesk::ApplyLayerStandard(groups, setupdesk::LinetypeFilePath());
    EndDialog(IDOK);
}
