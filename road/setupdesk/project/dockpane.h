// The project pane "工程管理": two project trees on two tabs, "当前工程"
// (the current project, its stake codes and data files in groups) and
// "所有工程" (every project file below the project root folder). The pane
// reads and writes the project file (projectfile.h), keeps the project's
// stake-code database and makes an opened project the road library's
// current project. The module has one pane, g_pDockPane.
//
// Items of the trees carry a ProjectNodeData (projectfile.h) owned by the
// item; items without data (the stake-code group "桩号代号", its stake
// items, the root of the all-projects tree) are never written back.
#pragma once
#pragma GCC visibility push(default)

#include "setupdesk/project/icontree.h"
#include "setupdesk/project/kvproject.h"
#include "setupdesk/project/projectfile.h"

#include "hostui/palette.h"
#include "mfc/collections.h"
#include "ui/controls.h"

#include <map>
#include <string>

class CDockPane : public CAcUiDockControlBar {
public:
    // Asks the property-palette module whether its dynamic property display
    // is on (its LISP function "ATTRIsOn" answering 1).
    CDockPane();
    ~CDockPane() override;

    // Creates the bar on `parent` (the host's main frame when null), its
    // toolbar, tabs, trees and icons; false when the bar cannot be made.
    BOOL Create(CWnd* parent);
    using CAcUiDockControlBar::Create;

    // --- The project file and the stake-code database -------------------
    // A new project file from the template with `name` put in (escaped for
    // XML), saved through a temporary file in its folder; then the folder's
    // stake-code database and OpenProject. A
    // file that is there is never written over unless `replace` (the user
    // agreed). False, nothing written, when the target is refused
    // (setupdesk::WhyNotProjectTarget), the template is missing, the name
    // or path cannot be held by the ANSI code page, or the file cannot be
    // written: why in `why` when given, else in a message box (none for a
    // missing template).
    bool CreateProjectFile(const wchar_t* path, const wchar_t* name, CString* why = nullptr,
                           bool replace = false);
    // Makes sure a stake-code database exists at the path: writes the empty
    // template and moves the codes of an old "kv_stkcd.kcd" of the same
    // folder into it; the old list goes to the recycle bin only once the
    // codes are stored.
    void CreateStakeCodeDatabase(const wchar_t* databasePath);
    // Adds the groups that older project files lack (kUpgradeGroups); the
    // file is saved when one of them was missing.
    void UpgradeProjectFile(const wchar_t* path);
    // The project item of a project file with its groups and files under
    // `parent` after `after`; null when the file cannot be read or its root
    // has no "Name".
    HTREEITEM InsertProjectNode(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* path, HTREEITEM after);
    // The item of one "Filter" or "File" element at the end of `parent`;
    // false (nothing inserted) for other elements and required attributes
    // missing.
    bool InsertXmlNode(CTreeCtrl& tree, const setupdesk::XmlNode& element, HTREEITEM parent);
    // Writes a project tree to a project file (empty path: the current
    // project); the result of the save.
    bool WriteProjectFile(CTreeCtrl& tree, HTREEITEM nameItem, const wchar_t* path);
    bool WriteTreeItem(CTreeCtrl& tree, HTREEITEM item, const setupdesk::XmlNode& document,
                       const setupdesk::XmlNode& parent);
    // WriteProjectFile of the current-project tree (empty path: the current
    // project).
    bool SaveProject(const wchar_t* path = nullptr);

    // --- Projects ---------------------------------------------------------
    // Opens a project file: upgrades it, makes sure of its stake-code
    // database, rebuilds the current-project tree, makes it the road
    // library's current project and the last project, and opens its newest
    // drawing (at once in application context, else on a 500 ms timer).
    // False, with why in `why` (when given) and nothing changed, for a file
    // that is no project (setupdesk::WhyNotProjectFile).
    bool OpenProject(const wchar_t* path, CString* why = nullptr);
    // As OpenProject without the upgrade, the last project and the drawing.
    bool ReloadProject(const wchar_t* path, CString* why = nullptr);
    // Fills the all-projects tree with the project files below `folder`.
    bool LoadAllProjects(const wchar_t* folder);
    // Adds the project files of a folder and its subfolders (no symbolic
    // link to a folder is followed).
    bool ScanProjectFolder(const wchar_t* folder);
    // The project's entry in the all-projects tree, once per path (empty:
    // the current project).
    bool AddProjectEntry(const wchar_t* path = nullptr);
    // Builds a listed project's entry again; false when it is not listed.
    bool RefreshProjectEntry(const wchar_t* path);
    // The stake-code group of the current project, filled from its database.
    void RefreshStakeCodeNode();
    // Moves the stake code to the head of the project's stake-code list (the
    // main stake); nothing when it is first already or not listed.
    void SetMainStake(const wchar_t* stakeCode);
    // The current-file marks of the main stake's data files and stake item.
    void MarkCurrentItems();
    void RedrawTrees();
    // Appends the absolute paths of the current project's drawings (".dwg",
    // any case; the whole tree is expanded).
    void ListProjectDrawings(CStringArray& paths);
    // Of the paths that exist, the one modified last (the first of equal
    // times); false when none exists.
    static bool PickNewestFile(const CStringArray& paths, CString& path);

    // --- Membership -----------------------------------------------------
    // Puts a file into the first folder (depth first) that accepts its
    // extension; with `save` the project is saved and its entry rebuilt.
    // False without a project, for a file already in it (the main-file
    // marks refreshed), for one no folder takes, and (the entry taken out
    // again) when the project cannot be saved.
    bool AddFileToProject(const wchar_t* path, bool save);
    // The same, with what became of the file. A file the open project
    // cannot take (no folder for it, no path to list it by, the project not
    // saved) is named on the command line with why, as is an empty name. A
    // relative path is taken from the current folder, and a detour through
    // "." and ".." walked, before the file is looked for and listed.
    ProjectAddition PutFileInProject(const wchar_t* path, bool save);
    // Removes the file's entry (the file stays on disk); false without a
    // project, when the file is not in it and (the entry kept) when the
    // project cannot be saved.
    bool RemoveFileFromProject(const wchar_t* path, bool save);
    // The file entry that resolves to the file `path` names, however either
    // is spelt ("\" or "/", a drive or its native folder, letter case).
    bool FindFileInProject(const wchar_t* path, HTREEITEM& item);
    // Depth first from `folder`, parent before children: the first folder
    // whose pattern's extension is the file's gets the entry. "*.bgh" and
    // "*.bghn" take both extensions, as "*.hth" and "*.hthn" do; an empty
    // pattern takes files without extension.
    bool AddToMatchingFolder(HTREEITEM folder, const wchar_t* relativePath);

    // --- Items ------------------------------------------------------------
    // Frees the data of the item and of every item below it.
    void DeleteItemData(CTreeCtrl& tree, HTREEITEM item);
    // A file entry of the current-project tree under `parent`, in sorted
    // place, with the file's name and the icon of its type, holding `record`
    // (taken over) or a new {"File"; RelativePath}.
    bool InsertFileItem(HTREEITEM parent, const wchar_t* relativePath, ProjectNodeData* record);
    // The image of the extension's shell icon, added once per extension; -1
    // when there is none.
    int GetFileTypeIconIndex(const wchar_t* path);
    bool GetItemAttribute(CTreeCtrl& tree, HTREEITEM item, const wchar_t* element, const wchar_t* attribute,
                          CString& value);
    bool GetItemElement(CTreeCtrl& tree, HTREEITEM item, CString& element);

    CAddedIconTreeCtrl& CurrentTree() { return m_currentTree; }
    // The project file path of an all-projects item; empty when unknown.
    CString ProjectPathOf(HTREEITEM item) const;
    HTREEITEM ProjectItemOf(const wchar_t* path) const;
    // The tree of the selected tab (0 current, 1 all projects).
    CTreeCtrl* ShownTree() const { return m_shownTree; }
    int SelectedTab() const;
    void SelectTab(int index);
    CTreeCtrl& AllTree() { return m_allTree; }

    // The state of the check box "动态查询".
    bool DynamicQueryOn() const { return m_dynamicQueryOn; }
    // A right-button release is discarded before dispatch (the trees show
    // their menus on the press notification).
    BOOL PreTranslateMessage(MSG* msg) override;
    // Lays the bar out in its new client rectangle: the toolbar at the top
    // left, the tab strip along the bottom, the trees between them.
    void SizeChanged(CRect* rect, BOOL floating, int flags) override;
    // A change of the bar's style (docking) posts WM_USER + 17 with both
    // parameters 0 to the pane itself; the base is not told.
    static constexpr UINT kBarStyleChangedMessage = WM_USER + 17;
    void OnBarStyleChange(DWORD oldStyle, DWORD newStyle) override;
    // The focus goes back to the drawing.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    // "保存工程" is enabled only while the current tree holds a project.
    void OnUpdateSaveProject(CCmdUI* state);
    CAcToolBar& ToolBar() { return m_toolBar; }
    CTabCtrl& Tabs() { return m_tabs; }

    int m_iconProject = 0;
    int m_iconFolder = 0;
    int m_iconCurrent = 0;
    int m_iconStake = 0;

    // --- Menus and commands ---------------------------------------------
    // The right click in either tree: selects the item under the cursor and
    // shows the menu of its kind (project, group, file, stake code).
    void OnTreeRClick(NMHDR* header, LRESULT* result);
    // 32769: opens the project of the selected all-projects item.
    void OnOpenProject();
    // "置为当前" and "设置当前数据文件" of the menus.
    void OnSetCurrent();
    void OnSetCurrentDataFile();
    // 32770: the file dialog for the selected project or group; the chosen
    // files go to the groups of their types, the refused ones are listed.
    void OnAddFile();

    // --- Project commands -------------------------------------------------
    // The new-project dialog (projectcmds.h) with its "新建DWG文件" box
    // preset; makes the project file and, with the box ticked, files the
    // project's drawing and starts timer 1 that makes it. False on cancel,
    // without a dialog and when the project file cannot be made; `why`, when
    // given, then holds the reason for a cancel or a missing dialog (a file
    // that cannot be made is named where it fails).
    bool NewProject(bool newDrawing, CString* why = nullptr);
    // The open dialog: a ".dlproj" is opened; a ".psz" becomes a new
    // ".dlproj" of its folder's files when the user agrees and only then
    // the current project. False on cancel and refusal, and for a chosen
    // file that is no project (nothing changed; the reason in a message
    // box, or with `why` given there and the cancel too).
    bool OpenProject();
    bool OpenProject(CString* why);
    // Saves the tree into the current project file.
    bool SaveCurrentProject();
    // Lists the file entries whose files are missing; on OK the entries
    // (never the files) are removed and the project saved.
    void CheckInvalidFiles();
    // A folder "新文件夹" (empty pattern) under the selected item.
    void NewFolder();
    // Removes the selected file entry and saves; other items stay.
    void RemoveSelectedFile();
    // Opens the selected file entry by its type (projectcmds.h).
    void OpenSelectedFile();
    void OpenProjectFolder();
    // The current project's folder, or on the all-projects tab that of the
    // selected project.
    void OpenSelectedProjectFolder();
    // Flips "动态查询" and tells the property module ("ATTROn"/"ATTROff").
    void ToggleDynamicQuery();
    // Sets the switch and its box (nothing is told).
    void SetDynamicQuery(bool on);
    // True when an entry of the project resolves to the drawing's path
    // (letter case ignored) below a chain of entries up to the root; the
    // tree is left expanded.
    bool IsDrawingInProject(const wchar_t* path);
    // The next item of a depth-first walk of the current-project tree in
    // display order; null at the end.
    HTREEITEM NextTreeItem(HTREEITEM item) const;
    // Timer 1: makes the new project's drawing and applies its settings.
    void OnPaneTimer(UINT_PTR timerId);
    void OnTimer(UINT_PTR timerId) override;

    // The drawing a new project makes on timer 1 and its settings.
    CString m_newDrawingPath;
    double m_newTextHeight = 0;
    int m_newScale = 0;
    int m_newDimPrecision = 0;

protected:
    int OnCreate(LPCREATESTRUCT create) override;
    DECLARE_MESSAGE_MAP()

private:
    bool InsertFileItemIn(CTreeCtrl& tree, HTREEITEM parent, const wchar_t* relativePath,
                          ProjectNodeData* record);
    void OnNewProjectButton() { NewProject(true); }
    void OnOpenProjectButton() { OpenProject(); }
    void OnSaveProjectButton() { SaveCurrentProject(); }
    void OnTreeDblClick(NMHDR* header, LRESULT* result);
    // Deletes a file entry; with `save` the project is saved without it
    // first (the entry kept when that fails) and its listing rebuilt.
    bool RemoveEntry(HTREEITEM item, bool save);
    void RebuildCurrentTree(const wchar_t* path);
    void DeleteTree(CTreeCtrl& tree);
    void OnTabSelChange(NMHDR* header, LRESULT* result);

    bool m_dynamicQueryOn = false;
    CAcToolBar m_toolBar;
    CButton m_checkBox;
    CTabCtrl m_tabs;
    CAddedIconTreeCtrl m_currentTree;
    CTreeCtrl m_allTree;
    CImageList m_imageList;
    CTreeCtrl* m_pages[2] = {&m_currentTree, &m_allTree};
    CTreeCtrl* m_shownTree = nullptr;
    std::map<std::wstring, int> m_iconByExtension;
    std::map<std::wstring, HTREEITEM> m_itemByPath;
    std::map<HTREEITEM, std::wstring> m_pathByItem;
};

// The module's one project pane (null while none exists).
extern CDockPane* g_pDockPane;

#pragma GCC visibility pop
