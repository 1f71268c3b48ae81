// The project pane: creation, the two trees, opening and listing projects,
// and the membership of data files in the current project.
#include "setupdesk/project/dockpane.h"

#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/mainfiles.h"
#include "setupdesk/project/opener.h"
#include "setupdesk/project/registry.h"

#include "base/pathmap.h"
#include "base/winconst.h"
#include "commonkit/fileutil.h"
#include "commonkit/regkey.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/acui.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/resource.h"
#include "win/window.h"

#include <algorithm>
#include <vector>

// Runs the project pane: a tree of the open project's file and a tree of the projects found below
// a root folder. Item data in both trees points to heap records that hold the XML element and its
// attributes, so records must be freed before their items are deleted. Opening a project checks
// the file, rebuilds the current tree, makes the project current and then looks for a drawing to
// open; the relative paths in the tree resolve against that current project's folder. Adding or
// removing a file changes the tree first, saves the project from it, and then renews the project's
// entry in the other tree. Two maps tie project paths to their items there and must change
// together.
CDockPane* g_pDockPane = nullptr;

namespace {

constexpr UINT kTabsId = 7713;
constexpr UINT kCurrentTreeId = 7714;
constexpr UINT kAllTreeId = 7715;
constexpr UINT kPaneBarId = 0xE805;
constexpr UINT kOpenDelayMs = 500;
constexpr UINT kNewProjectId = 32778;
constexpr UINT kOpenProjectId = 32779;
constexpr UINT kSaveProjectId = 32782;
// The layout of the bar's client area.
constexpr int kMargin = 5;
constexpr int kToolBarTop = 2;
constexpr int kTabsFromBottom = 28;
constexpr int kTabsHeight = 26;
constexpr int kTabItemWidth = 8;
constexpr int kTabItemHeight = 20;
constexpr int kPagesBelowBar = 7;
constexpr int kPagesAboveBottom = 25;
// Wider than 16 bits, while WM_COMMAND carries only the low word: 222222 = 3 * 65536 + 25614, so
// clicks arrive as 25614. The message map masks the identifier for that reason.
constexpr UINT kCheckBoxId = 222222;
constexpr int kCheckBoxWidth = 70;

// Null for no item and also for an item whose data is 0, such as the root of the all-projects
// tree, so callers must test the result.
ProjectNodeData* DataOf(const CTreeCtrl& tree, HTREEITEM item) {
    return item ? reinterpret_cast<ProjectNodeData*>(tree.GetItemData(item)) : nullptr;
}

// The separator is dropped: "D:\Roads\p.dlproj" gives "D:\Roads", "D:\p.dlproj" gives "D:", and a
// bare file name gives an empty text. Join puts the separator back.
CString FolderOf(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Left(slash) : CString();
}

// An empty folder yields the bare name, and a folder that already ends in a separator gets no
// second one: "D:\" and "a.dwg" make "D:\a.dwg".
CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return name;
    const wchar_t last = folder[folder.GetLength() - 1];
    return last == L'\\' || last == L'/' ? folder + name : folder + L"\\" + name;
}

// Map key with the text's exact letters: two spellings of a path that differ in case are two keys.
// Callers that want case ignored must lower the text first, as the icon cache does.
std::wstring Key(const CString& text) {
    return std::wstring(text.GetString(), text.GetLength());
}

// Whether a folder's pattern takes a file of that extension: "*.bgh" and
// "*.bghn" take both, as "*.hth" and "*.hthn" do; any other pattern takes
// the extension after its last dot (none: files without extension).
bool PatternTakes(const CString& pattern, const CString& ext) {
    // A folder of one of these families answers here and never reaches the general rule, so
    // "*.bgh" takes "bgh" and "bghn" but nothing else.
    const struct {
        const wchar_t* patterns[2];
        const wchar_t* extensions[2];
    } families[] = {{{L"*.bgh", L"*.bghn"}, {L"bgh", L"bghn"}}, {{L"*.hth", L"*.hthn"}, {L"hth", L"hthn"}}};
    for (const auto& family : families)
        if (pattern.CompareNoCase(family.patterns[0]) == 0 || pattern.CompareNoCase(family.patterns[1]) == 0)
            return ext.CompareNoCase(family.extensions[0]) == 0 ||
                   ext.CompareNoCase(family.extensions[1]) == 0;
    // "*.ZdData" takes "zddata", since case is ignored. A pattern without a dot gives an empty
    // extension and so matches only files that have none.
    const int dot = pattern.ReverseFind(L'.');
    const CString own = dot >= 0 ? pattern.Mid(dot + 1) : CString();
    return own.CompareNoCase(ext) == 0;
}

// A file the open project does not take, named with why.
void NotAdded(const wchar_t* path, const CString& why) {
    // Only prints to the command line; the caller still has to return the matching ProjectAddition
    // value.
    acutPrintf(L"\n文件“%s”没有添加到当前工程：%s。", path, why.GetString());
}

bool IsRealFile(const WIN32_FIND_DATA& found) {
    return !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

// Both trees share their click handlers, so a handler has to tell from the notification's header
// which tree was clicked.
BEGIN_MESSAGE_MAP(CDockPane, CAcUiDockControlBar)
ON_WM_CREATE()
ON_NOTIFY(TCN_SELCHANGE, kTabsId, &CDockPane::OnTabSelChange)
ON_NOTIFY(NM_RCLICK, kCurrentTreeId, &CDockPane::OnTreeRClick)
ON_NOTIFY(NM_RCLICK, kAllTreeId, &CDockPane::OnTreeRClick)
ON_NOTIFY(NM_DBLCLK, kCurrentTreeId, &CDockPane::OnTreeDblClick)
ON_NOTIFY(NM_DBLCLK, kAllTreeId, &CDockPane::OnTreeDblClick)
ON_WM_TIMER()
ON_COMMAND(32769, &CDockPane::OnOpenProject)
ON_COMMAND(32770, &CDockPane::OnAddFile)
ON_COMMAND(kNewProjectId, &CDockPane::OnNewProjectButton)
ON_COMMAND(kOpenProjectId, &CDockPane::OnOpenProjectButton)
ON_COMMAND(kSaveProjectId, &CDockPane::OnSaveProjectButton)
ON_UPDATE_COMMAND_UI(kSaveProjectId, &CDockPane::OnUpdateSaveProject)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CDockPane::OnAcadKeepFocus)
ON_COMMAND(32814, &CDockPane::CheckInvalidFiles)
ON_COMMAND(32776, &CDockPane::NewFolder)
ON_COMMAND(32772, &CDockPane::RemoveSelectedFile)
ON_COMMAND(32773, &CDockPane::OpenSelectedFile)
ON_COMMAND(32787, &CDockPane::OpenProjectFolder)
ON_COMMAND(57664, &CDockPane::OpenSelectedProjectFolder)
ON_COMMAND(32812, &CDockPane::OnSetCurrent)
ON_COMMAND(32816, &CDockPane::OnSetCurrentDataFile)
// The check box's command carries the low word of its identifier.
ON_BN_CLICKED(kCheckBoxId & 0xFFFF, &CDockPane::ToggleDynamicQuery)
END_MESSAGE_MAP()

CDockPane::CDockPane() {
    // Asks the function "ATTRIsOn" for the state of the dynamic query. Only a short result of 1
    // switches the flag on; a failed call or a result of another type leaves the member at its
    // initial value. OnCreate later shows the flag in the check box.
    resbuf* args = acutBuildList(RTSTR, L"ATTRIsOn", 0);
    resbuf* result = nullptr;
    if (acedInvoke(args, &result) == RTNORM && result && result->restype == RTSHORT)
        m_dynamicQueryOn = result->resval.rint == 1;
    acutRelRb(args);
    acutRelRb(result);
}

BOOL CDockPane::PreTranslateMessage(MSG* msg) {
    // Stopped for the pane and for child windows whose messages pass through here: the default
    // handling of a right-button release would raise a context menu message.
    if (msg && msg->message == WM_RBUTTONUP) return TRUE;
    // The Delete key in the current-project tree removes a file entry.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE &&
        msg->hwnd == m_currentTree.GetSafeHwnd() && SelectedTab() == 0) {
        // The key is consumed even when nothing is removed, so the tree control does not see it.
        // Requiring tab 0 keeps it from acting while the current tree is hidden.
        RemoveSelectedFile();
        return TRUE;
    }
    return CAcUiDockControlBar::PreTranslateMessage(msg);
}

// The records can be reached only through the items, so a tree is emptied only while its window
// exists. The global pointer is cleared only if it still names this pane, so that a newer pane is
// not forgotten.
CDockPane::~CDockPane() {
    for (CTreeCtrl* page : m_pages)
        if (page->GetSafeHwnd()) DeleteTree(*page);
    if (g_pDockPane == this) g_pDockPane = nullptr;
}

BOOL CDockPane::Create(CWnd* parent) {
    if (!CAcUiDockControlBar::Create(parent, L"", kPaneBarId, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     RECT{0, 0, 155, 200}))
        return FALSE;
    // The pane may dock left or right only; the layout in SizeChanged is that of a tall, narrow
    // bar.
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    SetDockedSide(CBRS_ALIGN_LEFT);
    return TRUE;
}

void CDockPane::SizeChanged(CRect* rect, BOOL, int) {
    // The bar can be sized before OnCreate has made the toolbar; there is nothing to lay out then.
    if (!rect || !m_toolBar.GetSafeHwnd()) return;
    const CRect r = *rect;
    CRect bar;
    m_toolBar.GetClientRect(&bar);
    m_toolBar.SetWindowPos(nullptr, r.left + kMargin, r.top + kToolBarTop, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // For a client area of 155 by 600 at the origin, the tabs span x 5 to 150 and y 572 to 598.
    // The trees end at y 575, so they overlap the top 3 pixels of the tab strip. Changing one of
    // the bottom distances means checking the other.
    m_tabs.MoveWindow(r.left + kMargin, r.bottom - kTabsFromBottom, r.Width() - 2 * kMargin, kTabsHeight);
    m_tabs.SetItemSize(CSize(kTabItemWidth, kTabItemHeight));
    for (CTreeCtrl* page : m_pages)
        page->MoveWindow(CRect(r.left + kMargin, r.top + bar.Height() + kPagesBelowBar, r.right - kMargin,
                               r.bottom - kPagesAboveBottom));
}

void CDockPane::OnBarStyleChange(DWORD, DWORD) {
    // Posted, not sent, so it is handled from the message loop after the present call has
    // returned.
    if (GetSafeHwnd()) PostMessage(kBarStyleChangedMessage, 0, 0);
}

LRESULT CDockPane::OnAcadKeepFocus(WPARAM, LPARAM) {
    // Zero lets AutoCAD take the keyboard focus back from the pane.
    return 0;
}

void CDockPane::OnUpdateSaveProject(CCmdUI* state) {
    if (!state) return;
    // Saving is offered only while a project is shown, that is, while the current tree has a root
    // item.
    state->Enable(m_currentTree.GetSafeHwnd() && m_currentTree.GetRootItem() != nullptr);
}

int CDockPane::OnCreate(LPCREATESTRUCT create) {
    if (CAcUiDockControlBar::OnCreate(create) == -1) return -1;
    SetWindowText(L"工程管理");
    // The toolbar: "新建工程", "打开工程", "保存工程", then the check box
    // "动态查询" in a separator slot of width 70.
    const UINT buttons[] = {kNewProjectId, kOpenProjectId, kSaveProjectId};
    if (m_toolBar.Create(this, this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR)) {
        m_toolBar.SetButtons(buttons, 3);
        m_toolBar.SetButtonInfo(3, kCheckBoxId, TBBS_SEPARATOR, kCheckBoxWidth);
        m_checkBox.Create(L"动态查询", WS_CHILD | WS_VISIBLE | BS_CHECKBOX,
                          CRect(72, 2, 72 + kCheckBoxWidth, 22), &m_toolBar, kCheckBoxId);
        m_checkBox.SetCheck(m_dynamicQueryOn ? BST_CHECKED : BST_UNCHECKED);
    }
    m_tabs.Create(WS_CHILD | WS_VISIBLE | TCS_BOTTOM, CRect(0, 0, 10, 10), this, kTabsId);
    const DWORD treeStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_FULLROWSELECT |
                            TVS_DISABLEDRAGDROP | TVS_LINESATROOT | TVS_HASLINES | TVS_HASBUTTONS;
    m_currentTree.Create(treeStyle, CRect(0, 0, 10, 10), this, kCurrentTreeId);
    m_allTree.Create(treeStyle, CRect(0, 0, 10, 10), this, kAllTreeId);
    m_tabs.InsertItem(0, L"当前工程");
    m_tabs.InsertItem(1, L"所有工程");
    m_imageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 16, 8);
    m_currentTree.SetImageList(&m_imageList, TVSIL_NORMAL);
    m_allTree.SetImageList(&m_imageList, TVSIL_NORMAL);
    // The four icons of the resource library, found through the resource
    // chain; an icon it lacks is a blank of the list's size.
    int* const indexes[] = {&m_iconProject, &m_iconFolder, &m_iconCurrent, &m_iconStake};
    const wchar_t* const names[] = {L"IDI_PROJECT", L"IDI_FOLDER", L"IDI_CURRENT", L"IDI_STAKE"};
    // The position in the image list is what tree items refer to, so a missing icon is replaced
    // and not skipped: skipping it would shift the ones after it. The stock icon is shared by the
    // system, hence the copy, which can be destroyed. The image list keeps its own copy of the
    // picture.
    for (int i = 0; i < 4; ++i) {
        HICON icon = LoadIcon(AfxFindResourceHandle(names[i], RT_GROUP_ICON), names[i]);
        if (!icon) icon = CopyIcon(LoadIcon(nullptr, IDI_APPLICATION));
        *indexes[i] = m_imageList.Add(icon);
        DestroyIcon(icon);
    }
    // The all-projects page is the start state; opening the last project further down switches to
    // page 0.
    SelectTab(1);
    if (g_pVorlAppInfo && *g_pVorlAppInfo->ProjRootDir()) LoadAllProjects(g_pVorlAppInfo->ProjRootDir());
    CString openLast;
    // The last project is opened unless the setting reads exactly "False". A missing value, or
    // another spelling such as "false", counts as yes.
    const bool read =
        KV::GetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath(), L"OpenLastProject", openLast);
    CString last;
    CString why;
    // A refusal is printed and the pane is created all the same, since returning -1 from here
    // would destroy the window.
    if ((!read || openLast != L"False") && CKVProject::GetLastProject(last) && !last.IsEmpty() &&
        !OpenProject(last, &why))
        acutPrintf(L"\n上次的工程没有打开：%s。", why.GetString());
    return 0;
}

int CDockPane::SelectedTab() const {
    return m_tabs.GetCurSel();
}

// Also needed after SetCurSel from code, which sends no TCN_SELCHANGE: the pages would not follow
// the tab. Index 0 is the current project, 1 all projects; any other index, such as -1 for no
// selection, hides both pages and leaves no shown tree.
void CDockPane::SelectTab(int index) {
    m_tabs.SetCurSel(index);
    for (int i = 0; i < 2; ++i)
        m_pages[i]->ShowWindow(i == index ? SW_SHOW : SW_HIDE);
    m_shownTree = index >= 0 && index < 2 ? m_pages[index] : nullptr;
}

void CDockPane::OnTabSelChange(NMHDR*, LRESULT* result) {
    // When this notification arrives the control has already changed its selection, so GetCurSel
    // gives the new tab.
    SelectTab(m_tabs.GetCurSel());
    if (result) *result = 0;
}

// --- Items ------------------------------------------------------------------

void CDockPane::DeleteItemData(CTreeCtrl& tree, HTREEITEM item) {
    if (!item) return;
    // Frees the records of the whole subtree, children first, but leaves the items in place. It
    // must run before DeleteItem, which would drop the pointers without freeing them.
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        DeleteItemData(tree, child);
    delete DataOf(tree, item);
    // With the data at 0, a second pass over the same item deletes a null pointer, which does
    // nothing.
    tree.SetItemData(item, 0);
}

// Walks the top-level items too, so that trees with several roots lose no records. Handles kept
// elsewhere, as in the path maps and the added icons, are stale afterwards and must be dropped by
// the caller.
void CDockPane::DeleteTree(CTreeCtrl& tree) {
    for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
        DeleteItemData(tree, root);
    tree.DeleteAllItems();
}

bool CDockPane::InsertFileItem(HTREEITEM parent, const wchar_t* relativePath, ProjectNodeData* record) {
    return InsertFileItemIn(m_currentTree, parent, relativePath, record);
}

bool CDockPane::InsertFileItemIn(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* relativePath,
                                 ProjectNodeData* record) {
    const CString path = relativePath ? relativePath : L"";
    // Takes over the record: it ends up in the new item or is deleted here when the insertion
    // fails, so the caller must not use it after a false result. Without a record, a "File"
    // element with just its "RelativePath" is made.
    if (!record) {
        record = new ProjectNodeData;
        record->element = L"File";
        record->attributes.Add(L"RelativePath");
        record->attributes.Add(path);
    }
    // The item shows the file name alone: ".\Dwg\a.dwg" appears as "a.dwg". Without a separator
    // the index is -1, and Mid(0) keeps the whole text.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    const CString name = path.Mid(slash + 1);
    const int image = GetFileTypeIconIndex(path);
    HTREEITEM item = tree.InsertItem(name, image, image, parent, TVI_SORT);
    if (!item) {
        delete record;
        return false;
    }
    tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record));
    return true;
}

// One image per extension, whatever its case, so a hundred drawings add a single icon to the list.
// A failure gives -1 and is not cached, so the next file of that kind tries again.
int CDockPane::GetFileTypeIconIndex(const wchar_t* path) {
    CString ext = KV::GetFileExt(path ? path : L"");
    ext.MakeLower();
    auto found = m_iconByExtension.find(Key(ext));
    if (found != m_iconByExtension.end()) return found->second;
    HICON small = nullptr;
    GetFileTypeIcons(path, nullptr, &small);
    if (!small) return -1;
    const int index = m_imageList.GetSafeHandle() ? m_imageList.Add(small) : -1;
    DestroyIcon(small);
    if (index >= 0) m_iconByExtension[Key(ext)] = index;
    return index;
}

bool CDockPane::GetItemAttribute(CTreeCtrl& tree, HTREEITEM item, const wchar_t* element,
                                 const wchar_t* attribute, CString& value) {
    const ProjectNodeData* data = DataOf(tree, item);
    // Element and attribute names must match exactly. On false, the value is left as it was.
    if (!data || !element || !attribute || data->element != element) return false;
    // Names stand at even places and values behind them, hence the step of 2; the bound i + 1
    // keeps a name without a value from being read past the end.
    for (INT_PTR i = 0; i + 1 < data->attributes.GetSize(); i += 2)
        if (data->attributes[i] == attribute) {
            value = data->attributes[i + 1];
            return true;
        }
    return false;
}

bool CDockPane::GetItemElement(CTreeCtrl& tree, HTREEITEM item, CString& element) {
    const ProjectNodeData* data = DataOf(tree, item);
    if (!data) return false;
    element = data->element;
    return true;
}

// --- Projects -----------------------------------------------------------------

void CDockPane::RebuildCurrentTree(const wchar_t* path) {
    // The database of stake codes lies beside the project file: "D:\Roads\p.dlproj" leads to
    // "D:\Roads\kv_stkcd.mdb". Both callers have checked the project file before coming here.
    CreateStakeCodeDatabase(Join(FolderOf(path), L"kv_stkcd.mdb"));
    DeleteTree(m_currentTree);
    // Added icons are stored by item handle. The old handles died with the tree, and a new item
    // could get the same value and show a stranger's icon.
    m_currentTree.RemoveAllItemImages();
    HTREEITEM project = InsertProjectNode(m_currentTree, TVI_ROOT, path, TVI_LAST);
    if (project) m_currentTree.Expand(project, TVE_EXPAND);
    SelectTab(0);
}

bool CDockPane::OpenProject(const wchar_t* path, CString* why) {
    // Nothing is touched for a file that is no project: the project open
    // stays open, no database is made, the last project stays.
    const CString refused = setupdesk::WhyNotProjectFile(path);
    if (!refused.IsEmpty()) {
        if (why) *why = refused;
        return false;
    }
    // The upgrade comes before the tree is built from the file, so that groups it adds appear at
    // once.
    UpgradeProjectFile(path);
    RebuildCurrentTree(path);
    // Must precede the listing of drawings, which resolves relative paths against the current
    // project's folder; otherwise they would be sought in the folder of the project open before.
    DL::SetCurPrj(path);
    CKVProject::SetLastProject(path);

    CStringArray drawings;
    ListProjectDrawings(drawings);
    if (PickNewestFile(drawings, g_strDrawingToOpen)) {
        acDocManager->enableDocumentActivation();
        // A document can be opened directly only from the application context. From a command's
        // context the opening waits for a timer that fires 500 ms later through the message loop;
        // the path is kept in a global because the timer procedure has no parameter for it.
        if (acDocManager->isApplicationContext())
            OpenDrawing(g_strDrawingToOpen);
        else
            ::SetTimer(nullptr, 0, kOpenDelayMs, OpenDrawingTimerProc);
    }
    RefreshStakeCodeNode();
    MarkCurrentItems();
    RedrawTrees();
    return true;
}

// Shows the file again without the other effects of OpenProject: no upgrade, no change to the
// remembered last project, and no drawing opened.
bool CDockPane::ReloadProject(const wchar_t* path, CString* why) {
    const CString refused = setupdesk::WhyNotProjectFile(path);
    if (!refused.IsEmpty()) {
        if (why) *why = refused;
        return false;
    }
    RebuildCurrentTree(path);
    DL::SetCurPrj(path);
    RefreshStakeCodeNode();
    MarkCurrentItems();
    RedrawTrees();
    return true;
}

bool CDockPane::LoadAllProjects(const wchar_t* folder) {
    DeleteTree(m_allTree);
    // Both maps hold handles of the items just deleted, so they are emptied with the tree and
    // filled again by the scan.
    m_itemByPath.clear();
    m_pathByItem.clear();
    const CString root = folder ? folder : L"";
    // Image 1 is the second icon added in OnCreate, the folder. This item gets no record, so
    // attribute queries on it answer false.
    m_allTree.InsertItem(root, 1, 1, TVI_ROOT, TVI_LAST);
    ScanProjectFolder(root);
    m_allTree.Expand(m_allTree.GetRootItem(), TVE_EXPAND);
    return true;
}

bool CDockPane::ScanProjectFolder(const wchar_t* folder) {
    const CString base = folder ? folder : L"";
    WIN32_FIND_DATA found{};
    HANDLE search = FindFirstFile(Join(base, L"*.*"), &found);
    // A folder that is missing or cannot be read just contributes no projects; the result is still
    // true.
    if (search == INVALID_HANDLE_VALUE) return true;
    std::vector<CString> subfolders;
    do {
        const CString name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const CString path = Join(base, name);
        if (!IsRealFile(found)) {
            // A link to a folder may lead back up the tree: never followed.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) subfolders.push_back(path);
            continue;
        }
        if (KV::GetFileExt(path).CompareNoCase(L"dlproj") == 0) AddProjectEntry(path);
    } while (FindNextFile(search, &found));
    // Subfolders are visited after the search is closed, so one search handle is open at a time
    // however deep the folders go. It also lists a folder's own projects before those below it.
    FindClose(search);
    for (const CString& sub : subfolders)
        ScanProjectFolder(sub);
    return true;
}

bool CDockPane::AddProjectEntry(const wchar_t* path) {
    CString project = path ? path : L"";
    // An empty path stands for the current project. A path already listed is left alone and also
    // answers true, so a repeated call adds no second item.
    if (project.IsEmpty()) DL::GetCurPrj(project);
    if (project.IsEmpty() || m_itemByPath.count(Key(project))) return true;
    HTREEITEM item = InsertProjectNode(m_allTree, m_allTree.GetRootItem(), project, TVI_LAST);
    m_itemByPath[Key(project)] = item;
    m_pathByItem[item] = Key(project);
    return true;
}

bool CDockPane::RefreshProjectEntry(const wchar_t* path) {
    // A copy of the path, because the map entry that holds it is erased before the project is
    // inserted again.
    const std::wstring key = path ? path : L"";
    auto found = m_itemByPath.find(key);
    if (found == m_itemByPath.end()) return false;
    if (found->second) {
        DeleteItemData(m_allTree, found->second);
        m_allTree.DeleteItem(found->second);
    }
    // Done before the other erase, since the handle is read through the iterator. It serves only
    // as a key here; the item itself is gone.
    m_pathByItem.erase(found->second);
    m_itemByPath.erase(found);
    // The entry is built anew from the file and goes to the end of the list, so a refreshed
    // project changes its place.
    HTREEITEM item = InsertProjectNode(m_allTree, m_allTree.GetRootItem(), key.c_str(), TVI_LAST);
    m_itemByPath[key] = item;
    m_pathByItem[item] = key;
    return true;
}

// Empty for anything but a project item: the root folder, groups and files are not in the map.
CString CDockPane::ProjectPathOf(HTREEITEM item) const {
    auto found = m_pathByItem.find(item);
    return found == m_pathByItem.end() || !item ? CString() : CString(found->second.c_str());
}

HTREEITEM CDockPane::ProjectItemOf(const wchar_t* path) const {
    auto found = m_itemByPath.find(path ? path : L"");
    return found == m_itemByPath.end() ? nullptr : found->second;
}

void CDockPane::RefreshStakeCodeNode() {
    setupdesk::RefreshStakeCodes(*this);
}

void CDockPane::MarkCurrentItems() {
    setupdesk::RefreshMainFileMarks(*this);
}

void CDockPane::RedrawTrees() {
    if (m_currentTree.GetSafeHwnd()) m_currentTree.Invalidate();
    if (m_allTree.GetSafeHwnd()) m_allTree.Invalidate();
}

void CDockPane::ListProjectDrawings(CStringArray& paths) {
    CString folder;
    DL::GetCurPrjDir(folder);
    for (HTREEITEM item = m_currentTree.GetRootItem(); item; item = NextTreeItem(item)) {
        // A lasting side effect: the walk visits every item and leaves the whole tree expanded.
        m_currentTree.Expand(item, TVE_EXPAND);
        CString relative;
        if (!GetItemAttribute(m_currentTree, item, L"File", L"RelativePath", relative)) continue;
        relative.Replace(L'/', L'\\');
        if (KV::GetFileExt(relative).CompareNoCase(L"dwg") != 0) continue;
        CString absolute;
        // A path that cannot be resolved, for instance one whose ".." steps climb above the root,
        // is left out without a message.
        if (MakeAbsolutePath(folder, relative, absolute)) paths.Add(absolute);
    }
}

// Gives the item after this one in display order: first child, else next sibling, else the next
// sibling of the nearest ancestor that has one. With A holding B and C, C holding D, and E after
// A, the walk is A, B, C, D, E; from D it climbs past C to A and finds E.
HTREEITEM CDockPane::NextTreeItem(HTREEITEM item) const {
    if (!item) return nullptr;
    if (HTREEITEM child = m_currentTree.GetChildItem(item)) return child;
    for (; item; item = m_currentTree.GetParentItem(item))
        if (HTREEITEM next = m_currentTree.GetNextSiblingItem(item)) return next;
    return nullptr;
}

bool CDockPane::PickNewestFile(const CStringArray& paths, CString& path) {
    bool found = false;
    ULONGLONG latest = 0;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        WIN32_FIND_DATA data{};
        HANDLE search = FindFirstFile(paths[i], &data);
        if (search == INVALID_HANDLE_VALUE) continue;
        FindClose(search);
        if (!IsRealFile(data)) continue;
        // The two halves make one 64-bit number, so the high part decides first: high 1, low 0 is
        // later than high 0, low 0xFFFFFFFF.
        const ULONGLONG time = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                               data.ftLastWriteTime.dwLowDateTime;
        // The flag lets the first file win even with a time of 0. Equal times keep the earlier
        // entry of the list. When no file exists, the path stays unchanged.
        if (!found || time > latest) {
            latest = time;
            path = paths[i];
            found = true;
        }
    }
    return found;
}

// --- Membership ---------------------------------------------------------------

bool CDockPane::FindFileInProject(const wchar_t* path, HTREEITEM& item) {
    HTREEITEM root = m_currentTree.GetRootItem();
    if (!root || !path) return false;
    CString folder;
    DL::GetCurPrjDir(folder);
    // The root's children and, at any depth, the children of folders.
    std::vector<HTREEITEM> pending{root};
    while (!pending.empty()) {
        HTREEITEM parent = pending.back();
        pending.pop_back();
        std::vector<HTREEITEM> folders;
        for (HTREEITEM child = m_currentTree.GetChildItem(parent); child;
             child = m_currentTree.GetNextSiblingItem(child)) {
            CString element, relative, absolute;
            if (!GetItemElement(m_currentTree, child, element)) continue;
            if (element == L"Filter") folders.push_back(child);
            if (element != L"File" ||
                !GetItemAttribute(m_currentTree, child, L"File", L"RelativePath", relative))
                continue;
            // Entries are compared by the file they name, not by their text: ".\Dwg\a.dwg" in a
            // project in "D:\Roads\Proj1" matches "D:\Roads\Proj1\Dwg\a.dwg".
            relative.Replace(L'/', L'\\');
            if (MakeAbsolutePath(folder, relative, absolute) && platform::SameWindowsPath(absolute.str(), path)) {
                item = child;
                return true;
            }
        }
        // Pushed in reverse, so the first folder lies on top of the stack and is searched first.
        // With groups A and B, everything in A is searched before B, and of two entries for one
        // file the first in that order is found.
        pending.insert(pending.end(), folders.rbegin(), folders.rend());
    }
    return false;
}

bool CDockPane::AddToMatchingFolder(HTREEITEM folder, const wchar_t* relativePath) {
    if (!folder) return false;
    CString pattern;
    // The folder itself is tried before its subfolders, depth first, so the first folder in tree
    // order whose pattern fits gets the file. The project item has no "Filter" element and is only
    // passed through.
    if (GetItemAttribute(m_currentTree, folder, L"Filter", L"Filter", pattern) &&
        PatternTakes(pattern, KV::GetFileExt(relativePath)))
        return InsertFileItem(folder, relativePath, nullptr);
    for (HTREEITEM child = m_currentTree.GetChildItem(folder); child;
         child = m_currentTree.GetNextSiblingItem(child)) {
        CString element;
        if (GetItemElement(m_currentTree, child, element) && element == L"Filter" &&
            AddToMatchingFolder(child, relativePath))
            return true;
    }
    return false;
}

bool CDockPane::AddFileToProject(const wchar_t* path, bool save) {
    // False also covers a file that is already listed; callers that must tell the cases apart need
    // PutFileInProject.
    return PutFileInProject(path, save) == ProjectAddition::kAdded;
}

ProjectAddition CDockPane::PutFileInProject(const wchar_t* given, bool save) {
    if (!given || !*given) {
        NotAdded(L"", L"没有给出文件名");
        return ProjectAddition::kNoFileName;
    }
    HTREEITEM root = m_currentTree.GetRootItem();
    // Unlike the refusals below, this one prints nothing; the caller learns it from the result.
    if (!root) return ProjectAddition::kNoProject;
    // Compared and listed by the file it names.
    const CString full = setupdesk::FullFilePath(given);
    // Points into the text of `full`, which must therefore live to the end of the function.
    const wchar_t* path = full.GetString();
    HTREEITEM existing = nullptr;
    if (FindFileInProject(path, existing)) {
        MarkCurrentItems();
        RedrawTrees();
        return ProjectAddition::kAlreadyListed;
    }
    CString folder, project;
    DL::GetCurPrjDir(folder);
    DL::GetCurPrj(project);
    CString relative;
    if (!MakeRelativePath(folder, path, relative)) {
        NotAdded(given, L"工程文件夹“" + folder + L"”不是完整的路径");
        return ProjectAddition::kNoRelativePath;
    }
    // The item has to be in the tree before saving, because the project file is written from the
    // tree.
    if (!AddToMatchingFolder(root, relative)) {
        const CString ext = KV::GetFileExt(path);
        NotAdded(given, ext.IsEmpty() ? CString(L"工程中没有存放无扩展名文件的文件夹")
                                     : L"工程中没有存放*." + ext + L"文件的文件夹");
        return ProjectAddition::kNoFolder;
    }
    if (save && !SaveProject(project)) {
        // Not in the file: the tree shows what the file holds.
        HTREEITEM added = nullptr;
        // The insertion reports only success, not the new item, so the item is looked up again by
        // its path. Its record is freed before the item goes.
        if (FindFileInProject(path, added)) {
            DeleteItemData(m_currentTree, added);
            m_currentTree.DeleteItem(added);
        }
        RedrawTrees();
        // The general rules for a writable project file may name the cause; when they find none, a
        // plain message that the file cannot be saved is used.
        const CString why = setupdesk::WhyNotProjectTarget(project, setupdesk::ProjectTarget::kSave);
        NotAdded(given, why.IsEmpty() ? L"工程文件“" + project + L"”不能保存" : why);
        return ProjectAddition::kNotSaved;
    }
    // Without saving, the file on disk is unchanged, and the all-projects tree, which is built
    // from the files, needs no renewal.
    if (save) RefreshProjectEntry(project);
    MarkCurrentItems();
    RedrawTrees();
    return ProjectAddition::kAdded;
}

bool CDockPane::RemoveFileFromProject(const wchar_t* path, bool save) {
    HTREEITEM item = nullptr;
    CString element;
    // False means not listed, no plain file entry, or, from RemoveEntry, a project that could not
    // be saved. Only the entry is removed; the data file on disk is not deleted here.
    if (!FindFileInProject(path, item) || !GetItemElement(m_currentTree, item, element) || element != L"File")
        return false;
    return RemoveEntry(item, save);
}

bool CDockPane::RemoveEntry(HTREEITEM item, bool save) {
    CString project;
    DL::GetCurPrj(project);
    if (save) {
        // An item without data is not written: the file is saved without it
        // first, and the item stays when that fails.
        ProjectNodeData* data = DataOf(m_currentTree, item);
        m_currentTree.SetItemData(item, 0);
        const bool saved = SaveProject(project);
        // Put back whether or not the save worked: on failure the item stays as it was, and on
        // success DeleteItemData needs the pointer to free the record.
        m_currentTree.SetItemData(item, reinterpret_cast<DWORD_PTR>(data));
        if (!saved) return false;
    }
    // These three steps use the handle and so keep this order, with the item last. An icon entry
    // left behind could show up on a later item that gets the same handle.
    m_currentTree.RemoveItemImages(item);
    DeleteItemData(m_currentTree, item);
    m_currentTree.DeleteItem(item);
    if (save) RefreshProjectEntry(project);
    return true;
}
