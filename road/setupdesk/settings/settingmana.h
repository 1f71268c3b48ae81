// The settings manager "导入和导出设置": the user's settings files copied to a
// backup folder named after the host's version and back again. Which files
// make up a setting is the list file SettingMana.xml: "KVSetting" elements
// (a group: "Function", "Prompt", "Type" 1 for the whole software, else for
// one project) holding one element per file entry ("File" relative to the
// group's root, its last part perhaps a wildcard pattern; "Sub" non-zero
// also enters matching subfolders).
//
// A file entry that is absolute or holds ".." is refused, and every source
// and destination, its links resolved, stays inside its root (installation,
// project or backup folder). Copies go through a temporary file.
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"

#include <map>
#include <vector>

class CTreeCtrl;

namespace setupdesk {

struct FileUnit {
    CString File;
    int Sub = 0;
};

struct FunctionSet {
    CString Function;
    int Type = 2; // 1 the whole software, 2 one project
    CString Prompt;
    std::vector<FileUnit> Files;
};

using FunctionSetMap = std::map<CString, FunctionSet>;

// Reads the list file; false (the map emptied) when it cannot be read.
bool ReadSettingManaFile(const wchar_t* path, FunctionSetMap& groups);
// "R" and the host's version up to its first "." ("17.1" gives "R17").
CString GetCadVersionTag();
// The text after the last "_" of the folder's last part; empty when it has
// none or the folder holds no backslash.
CString GetBackupFolderVersion(const CString& folder);
// Trailing backslashes removed; true when what is left is an absolute path
// (from a drive, a share or the root, as the session's documents folder is
// given) whose root is there and that is a folder the session can write, or
// is not there yet under one (the export makes it). A relative path, a file
// and a share that is not there are refused.
bool CheckBackupFolder(CString& folder);
// A file entry relative to its root without a ".." step.
bool IsSafeSettingEntry(const CString& file);
// The existing files the entry names under `root` (Windows paths), each
// inside the root once its links are resolved.
std::vector<CString> ExpandSettingSources(const CString& root, const FileUnit& unit);
// Every file entry of the group names an existing path in `folder`.
bool IsSettingGroupComplete(const CString& folder, const FunctionSet& group);
// Project name -> project folder for every ".dlproj" file under `rootDir`
// (a later project of the same name replaces an earlier one).
std::map<CString, CString> FindSettingProjects(const CString& rootDir);
// `path` lies inside `root` once both are resolved.
bool IsInsideFolder(const CString& root, const CString& path);

// The copies of one export or import.
struct SettingCopyResult {
    int copied = 0;
    int failed = 0;      // could not be copied
    int kept = 0;        // an existing file left as the user asked
    int unplaceable = 0; // a project file without a project folder
};
// Copies every source under `fromRoot` to the same relative path under
// `toRoot` (an empty `toRoot`: each counts as unplaceable), through a
// temporary file; `overwrite` false keeps existing files.
void CopySettingFiles(const std::vector<CString>& sources, const CString& fromRoot, const CString& toRoot,
                      bool overwrite, SettingCopyResult& result);

} // namespace setupdesk

class CSettingManaDlg : public CAcUiDialog {
public:
    enum : UINT { IDD = 129 };
    enum : int {
        IDC_TREE = 304,
        IDC_IMPORT = 305,
        IDC_PROJECT = 307,
        IDC_FOLDER = 308,
        IDC_PROMPT = 309,
        IDC_BROWSE = 310,
        IDC_PROJECT_LABEL = 311
    };
    explicit CSettingManaDlg(CWnd* parent, HINSTANCE resources = nullptr);
    ~CSettingManaDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override; // export
    void OnImport();
    void OnBrowse();
    void OnTreeClick(NMHDR* header, LRESULT* result);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnTimer(UINT_PTR id) override;

    // After the tree toggled `item`'s box: its descendants follow it, its
    // ancestors are ticked when a child is, the controls are enabled.
    void ApplyCheck(HTREEITEM item);
    bool Export();
    bool Import();

    CTreeCtrl& Tree();
    const setupdesk::FunctionSetMap& Groups() const { return m_groups; }
    const std::map<CString, CString>& Projects() const { return m_projects; }
    CString BackupName() const { return m_backupName; }

private:
    bool ReadGroups();
    void FillTree();
    void UpdateControls();
    bool TakeBackupFolder(CString& folder);
    bool TakeProjectFolder(bool exporting);
    std::vector<const setupdesk::FunctionSet*> SelectedGroups();
    void Report(const setupdesk::SettingCopyResult& result, bool exporting, bool keepExisting);
    int Say(const CString& text, UINT style);

    setupdesk::FunctionSetMap m_groups;
    std::map<CString, CString> m_projects;
    CString m_projectDir, m_location, m_backupDir, m_backupName;
    HTREEITEM m_software = nullptr, m_project = nullptr, m_clicked = nullptr;
    BOOL m_clickedState = FALSE;

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
