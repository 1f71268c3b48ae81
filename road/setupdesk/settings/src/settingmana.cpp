/*
 * Backs up setting files to a folder and brings them back, with a dialog to choose which.
 * SettingMana.xml names groups of files; type 1 groups lie under the software's folder, the others
 * under the chosen project's folder. For a copy, the entries of the checked groups are expanded to
 * existing files under the source root, and each file goes to the same relative place under the
 * target root. Export and Import first settle the backup folder, the project and the groups, then
 * the CAD version in the folder's name, and only then copy. One result object collects the counts
 * of a run, and Report turns them into a message.
 */
#include "setupdesk/settings/settingmana.h"
#include "commonkit/rowfile.h"

#include "setupdesk/project/xmldoc.h"

#include "commonkit/cadhost.h"
#include "commonkit/fileutil.h"
#include "roadcore/frame/appinfo.h"
#include "roadstore/progressbar.h"

#include "base/atomicfile.h"
#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "win/files.h"
#include "win/window.h"
#include "xml/markupio.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace setupdesk {
namespace {

// A group's "Sub" attribute: a whole number (no number: 0).
int SubOf(const CString& text) {
    int sub = 0;
    KV::ReadWholeInt(text, sub);
    return sub;
}

constexpr const wchar_t* kCaption = L"Tarvel提示";

// Resolves links and ".." in the part of the path that exists and normalises the rest, so it also
// works for a file yet to be written. An error gives an empty path, which IsInsideFolder rejects.
fs::path Resolved(const CString& path) {
    std::error_code ec;
    fs::path resolved = fs::weakly_canonical(fs::path(platform::MapPath(path.GetString())), ec);
    return ec ? fs::path() : resolved;
}

bool IsFolder(const CString& path) {
    std::error_code ec;
    return fs::is_directory(fs::path(platform::MapPath(path.GetString())), ec);
}

bool MakeFolders(const CString& path) {
    std::error_code ec;
    fs::create_directories(fs::path(platform::MapPath(path.GetString())), ec);
    // Judged by what is there afterwards, so a folder that already existed counts as success.
    return IsFolder(path);
}

// The names FindFirstFile gives for `pattern`, with whether each is a folder.
std::vector<std::pair<CString, bool>> List(const CString& pattern) {
    std::vector<std::pair<CString, bool>> names;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        const CString name = data.cFileName;
        // Without this, ExpandPattern would descend into the same folder again and again.
        if (name == L"." || name == L"..") continue;
        names.emplace_back(name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFile(find, &data));
    FindClose(find);
    return names;
}

void ExpandPattern(const CString& root, const CString& folder, const CString& pattern, bool sub,
                   std::vector<CString>& out) {
    // Folders are matched by the same pattern as files: with "*.*" every subfolder is entered,
    // with "*.ini" only one whose own name ends that way.
    for (const auto& [name, isFolder] : List(folder + L"\\" + pattern)) {
        const CString path = folder + L"\\" + name;
        // An entry that resolves outside the root, for instance through a link, is neither listed
        // nor entered.
        if (!IsInsideFolder(root, path)) continue;
        if (!isFolder) {
            out.push_back(path);
        } else if (sub) {
            ExpandPattern(root, path, pattern, sub, out);
        }
    }
}

// The completeness path of an entry: cut before its last backslash when it
// holds a wildcard.
CString EntryPath(const CString& folder, const FileUnit& unit) {
    CString path = folder + L"\\" + unit.File;
    // For a wildcard only the folder is tested: "Line\*.lin" counts as present once the folder
    // Line is there, even if it is empty.
    if (path.Find(L'*') >= 0) path = path.Left(path.ReverseFind(L'\\'));
    return path;
}

} // namespace

// Returns the groups keyed by their Function text. The map is cleared at the start and again on an
// XML error, so a false result never leaves half a list.
bool ReadSettingManaFile(const wchar_t* path, FunctionSetMap& groups) {
    groups.clear();
    try {
        XmlReader reader(path);
        // The open elements: for each, the index of its group in `open`
        // (-1 outside any group) and whether it starts one.
        std::vector<FunctionSet> open;
        std::vector<bool> starts;
        while (reader.Read()) {
            if (reader.NodeType() == XmlNodeType_Element) {
                const bool isGroup = reader.Name().CompareNoCase(L"KVSetting") == 0;
                if (isGroup) {
                    FunctionSet group;
                    group.Function = reader.GetAttribute(L"Function");
                    group.Prompt = reader.GetAttribute(L"Prompt");
                    // Only the text "1" gives type 1; a missing or different value gives 2.
                    group.Type = reader.GetAttribute(L"Type") == L"1" ? 1 : 2;
                    open.push_back(group);
                } else if (!open.empty()) {
                    // Any other element is an entry of the innermost open group, and outside a
                    // group it is ignored.
                    open.back().Files.push_back(
                        {reader.GetAttribute(L"File"), SubOf(reader.GetAttribute(L"Sub"))});
                }
                starts.push_back(isGroup);
            } else if (reader.NodeType() == XmlNodeType_EndElement && !starts.empty()) {
                if (starts.back() && !open.empty()) {
                    // A group is stored when its element ends, with all its entries collected. A
                    // later group with the same Function replaces the earlier one.
                    groups[open.back().Function] = open.back();
                    open.pop_back();
                }
                starts.pop_back();
            }
        }
    } catch (CXmlException* error) {
        // MFC exceptions are caught by pointer and must be released with Delete.
        error->Delete();
        groups.clear();
        return false;
    }
    return true;
}

// Keeps the part before the first dot: "24.1" gives "R24". This tag ends the backup folder's name
// and is compared with it later.
CString GetCadVersionTag() {
    CString version = KV::GetStartupAcadVer();
    const int dot = version.Find(L'.');
    if (dot >= 0) version = version.Left(dot);
    return L"R" + version;
}

// Takes the text after the last underscore of the last folder name: "D:\b\set_R24" gives "R24". No
// underscore, or nothing after it, gives an empty version, and the callers then look for or add a
// versioned subfolder.
CString GetBackupFolderVersion(const CString& folder) {
    const int slash = folder.ReverseFind(L'\\');
    if (slash < 0) return CString();
    const CString last = folder.Mid(slash + 1);
    const int bar = last.ReverseFind(L'_');
    return bar < 0 ? CString() : last.Mid(bar + 1);
}

// Accepts a folder that exists or could be created, and removes trailing separators from the
// caller's string. Nothing is created here.
bool CheckBackupFolder(CString& folder) {
    // The path's root, which must be there: a drive ("D:\"), a share
    // ("\\server\share") or the root of the file system ("\", as the
    // session's documents folder may be given). A relative path would depend
    // on the current folder.
    const std::wstring text = folder.GetString();
    std::size_t root = 0;
    if (text.size() >= 3 && text[1] == L':' && platform::IsPathSeparator(text[2])) {
        root = 3;
    } else if (text.size() >= 2 && platform::IsPathSeparator(text[0]) && platform::IsPathSeparator(text[1])) {
        // In "\\srv\share\a" the server name ends at index 5 and the share at 11, so the root is
        // the first 11 characters. An empty server name is refused.
        const std::size_t server = text.find_first_of(platform::kPathSeparators, 2);
        if (server == std::wstring::npos || server == 2) return false;
        root = text.find_first_of(platform::kPathSeparators, server + 1);
        if (root == server + 1) return false;
        if (root == std::wstring::npos) root = text.size();
    } else if (!text.empty() && platform::IsPathSeparator(text[0])) {
        root = 1;
    } else {
        return false;
    }
    // Stops at the root, because "D:" without its separator would mean the current folder of that
    // drive.
    while (folder.GetLength() > static_cast<int>(root) && platform::IsPathSeparator(folder[folder.GetLength() - 1]))
        folder = folder.Left(folder.GetLength() - 1);
    if (!IsFolder(folder.Left(static_cast<int>(root)))) return false;
    // The folder, or the nearest of its parents that is there (the export
    // makes the rest): a folder, not read-only.
    std::wstring there = folder.GetString();
    DWORD attributes = GetFileAttributes(there.c_str());
    // Climbs one step at a time and never above the root. If only the drive exists, "D:\a\b"
    // becomes "D:\a" and then "D:\", where the maximum keeps all three characters.
    while (attributes == INVALID_FILE_ATTRIBUTES) {
        if (there.size() <= root) return false;
        const std::size_t slash = there.find_last_of(platform::kPathSeparators);
        there.resize(slash == std::wstring::npos ? root : std::max(slash, root));
        attributes = GetFileAttributes(there.c_str());
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// Accepts only relative entries: no leading separator, no colon anywhere and no step that is
// exactly "..". A name such as "a..b" passes because whole steps are compared.
bool IsSafeSettingEntry(const CString& file) {
    if (file.IsEmpty() || file[0] == L'\\' || file[0] == L'/' || file.Find(L':') >= 0) return false;
    CString steps = file;
    steps.Replace(L'/', L'\\');
    int start = 0;
    // The last pass handles the step after the final separator; start then exceeds the length and
    // the loop ends.
    while (start <= steps.GetLength()) {
        int end = steps.Find(L'\\', start);
        if (end < 0) end = steps.GetLength();
        if (steps.Mid(start, end - start) == L"..") return false;
        start = end + 1;
    }
    return true;
}

// Compares the resolved paths step by step and not as text, so "D:\ab" does not count as inside
// "D:\a". The root itself is not inside either.
bool IsInsideFolder(const CString& root, const CString& path) {
    const fs::path base = Resolved(root), target = Resolved(path);
    if (base.empty() || target.empty()) return false;
    auto b = base.begin(), t = target.begin();
    for (; b != base.end(); ++b, ++t) {
        if (b->empty()) continue; // a trailing separator
        if (t == target.end() || *b != *t) return false;
    }
    return t != target.end();
}

// Turns one entry into full paths of what exists under root. An empty root or a refused entry
// gives an empty list, which the callers treat as nothing to copy.
std::vector<CString> ExpandSettingSources(const CString& root, const FileUnit& unit) {
    std::vector<CString> sources;
    if (root.IsEmpty() || !IsSafeSettingEntry(unit.File)) return sources;
    CString file = unit.File;
    file.Replace(L'/', L'\\');
    const CString path = root + L"\\" + file;
    if (file.Find(L'*') < 0) {
        if (KV::IsExist(path) && IsInsideFolder(root, path)) sources.push_back(path);
        return sources;
    }
    const int slash = path.ReverseFind(L'\\');
    ExpandPattern(root, path.Left(slash), path.Mid(slash + 1), unit.Sub != 0, sources);
    return sources;
}

// One missing or refused entry makes the group incomplete. A group without entries counts as
// complete.
bool IsSettingGroupComplete(const CString& folder, const FunctionSet& group) {
    for (const FileUnit& unit : group.Files)
        if (!IsSafeSettingEntry(unit.File) || !KV::IsExist(EntryPath(folder, unit))) return false;
    return true;
}

// Maps each project's name, taken from its .dlproj file, to the folder that holds the file.
std::map<CString, CString> FindSettingProjects(const CString& rootDir) {
    std::map<CString, CString> projects;
    const fs::path root(platform::MapPath(rootDir.GetString()));
    std::error_code ec;
    std::vector<fs::path> files;
    // The error code keeps the walk from throwing. A missing root or a failed step ends it, and
    // the files found so far are still used.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        CString extension = CString(it->path().extension().wstring().c_str());
        if (extension.CompareNoCase(L".dlproj") == 0) files.push_back(it->path());
    }
    // Sorted so that the outcome does not depend on the order of the walk: of two projects with
    // the same name, the one later in path order stays in the map.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const CString path = platform::UnmapPath(file.string()).c_str();
        MSXML2::IXMLDOMDocumentPtr document = CreateXmlDocument();
        // A project file that cannot be loaded, or that has no Name, is left out without a
        // message.
        if (document == nullptr || document->load(path.GetString()) != VARIANT_TRUE) continue;
        MSXML2::IXMLDOMElementPtr element = document->GetdocumentElement();
        CString name;
        if (element == nullptr || !GetXmlAttribute(MSXML2::IXMLDOMNodePtr(element), L"Name", name) ||
            name.IsEmpty())
            continue;
        projects[name] = path.Left(path.ReverseFind(L'\\'));
    }
    return projects;
}

// Adds to the counts already in result, so a caller can pass the files one by one and report once.
// Every source must begin with fromRoot.
void CopySettingFiles(const std::vector<CString>& sources, const CString& fromRoot, const CString& toRoot,
                      bool overwrite, SettingCopyResult& result) {
    for (const CString& source : sources) {
        // A source that is gone by now is passed over and not counted.
        if (!KV::IsExist(source)) continue;
        // An empty target root means that no project was found to receive the file.
        if (toRoot.IsEmpty()) {
            ++result.unplaceable;
            continue;
        }
        // The rest of the source keeps its leading backslash: "D:\s\cfg\a.ini" from "D:\s" to
        // "E:\b" gives "E:\b\cfg\a.ini".
        const CString destination = toRoot + source.Mid(fromRoot.GetLength());
        const CString folder = destination.Left(destination.ReverseFind(L'\\'));
        // A source or destination that resolves outside its own root counts as failed, and so does
        // a folder that cannot be made.
        if (!IsInsideFolder(fromRoot, source) || !MakeFolders(folder) ||
            !IsInsideFolder(toRoot, destination)) {
            ++result.failed;
            continue;
        }
        if (!overwrite && KV::IsExist(destination)) {
            ++result.kept;
            continue;
        }
        // The source is read completely before the destination is touched, so a file that cannot
        // be opened does not replace an existing one with nothing.
        std::ifstream in(platform::MapPath(source.GetString()), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            ++result.failed;
            continue;
        }
        if (platform::ReplaceFileContents(platform::MapPath(destination.GetString()), bytes))
            ++result.copied;
        else
            ++result.failed;
    }
}

} // namespace setupdesk

// --- The dialog ---------------------------------------------------------------

namespace {

using platform::dialogstyle::kChild;
constexpr UINT_PTR kCheckTimer = 1;

// The export button carries IDOK, so a click on it and the Enter key both arrive in OnOK. The
// project list sorts itself, so entries are found by text and not by the order of insertion.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CSettingManaDlg::IDD,
          .caption = L"导入和导出设置",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
          .rect = {0, 0, 320, 250},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{CSettingManaDlg::IDC_TREE,
                L"SysTreeView32",
                L"",
                kChild | WS_TABSTOP | WS_BORDER | TVS_CHECKBOXES | TVS_HASBUTTONS | TVS_LINESATROOT,
                {7, 7, 150, 200}},
               {CSettingManaDlg::IDC_PROJECT_LABEL, L"Static", L"工程:", kChild, {165, 9, 40, 10}},
               {CSettingManaDlg::IDC_PROJECT,
                L"ComboBox",
                L"",
                kChild | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT,
                {205, 7, 108, 80}},
               {CSettingManaDlg::IDC_PROMPT, L"Static", L"", kChild | SS_LEFT, {165, 27, 148, 100}},
               {CSettingManaDlg::IDC_FOLDER,
                L"Edit",
                L"",
                kChild | WS_TABSTOP | WS_BORDER,
                {7, 212, 250, 14}},
               {CSettingManaDlg::IDC_BROWSE, L"Button", L"浏览...", kChild | WS_TABSTOP, {263, 212, 50, 14}},
               {CSettingManaDlg::IDC_IMPORT, L"Button", L"导入", kChild | WS_TABSTOP, {143, 230, 50, 14}},
               {IDOK, L"Button", L"导出", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {203, 230, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {263, 230, 50, 14}}}}},
});

constexpr const wchar_t* kSoftwareText = L"包含在市政道路软件范围内均有效的设置,展开此类别可查看更多详细信息";
constexpr const wchar_t* kProjectText = L"包含在指定工程范围内有效的设置,展开此类别可查看更多详细信息";

} // namespace

using setupdesk::FunctionSet;

BEGIN_MESSAGE_MAP(CSettingManaDlg, CAcUiDialog)
ON_NOTIFY(NM_CLICK, CSettingManaDlg::IDC_TREE, &CSettingManaDlg::OnTreeClick)
ON_NOTIFY(TVN_SELCHANGED, CSettingManaDlg::IDC_TREE, &CSettingManaDlg::OnTreeSelChanged)
ON_BN_CLICKED(CSettingManaDlg::IDC_IMPORT, &CSettingManaDlg::OnImport)
ON_BN_CLICKED(CSettingManaDlg::IDC_BROWSE, &CSettingManaDlg::OnBrowse)
ON_WM_TIMER()
END_MESSAGE_MAP()

CSettingManaDlg::CSettingManaDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CSettingManaDlg::~CSettingManaDlg() = default;

CTreeCtrl& CSettingManaDlg::Tree() {
    return *static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
}

int CSettingManaDlg::Say(const CString& text, UINT style) {
    return MessageBox(text, setupdesk::kCaption, style);
}

// Works on a copy in the user's settings folder, made from the installed file when it is missing.
// Deleting the copy therefore brings back the installed one the next time the dialog opens, as the
// message suggests.
bool CSettingManaDlg::ReadGroups() {
    const CString location = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"";
    const CString user = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->UserSettingsDir() : L"";
    const CString working = user + L"\\SettingMana.xml";
    // TRUE makes CopyFile fail if the target exists, so an existing user copy is never
    // overwritten.
    if (!user.IsEmpty() && !KV::IsExist(working))
        CopyFile(location + L"\\sys\\SettingMana.xml", working, TRUE);
    if (!user.IsEmpty() && setupdesk::ReadSettingManaFile(working, m_groups)) return true;
    CString text;
    text.Format(L"读取配置文件\"%s\"失败,原因可能是此文件被损坏,您可以手工删除此文件重新尝试.\n"
                L"如果仍然失败请确认正确安装本软件或者与Tarvel客服人员联系.",
                working.GetString());
    Say(text, MB_OK | MB_ICONERROR);
    return false;
}

BOOL CSettingManaDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_location = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->Location() : L"";
    // The dialog still opens after a failure, with an empty tree and an empty project list.
    if (!ReadGroups()) return TRUE;

    // The application info needs no further test here: ReadGroups succeeds only with a user
    // folder, and that comes from the same object.
    m_projects = setupdesk::FindSettingProjects(g_pVorlAppInfo->ProjRootDir());
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
    CString last;
    for (const auto& [name, folder] : m_projects) {
        combo->AddString(name);
        last = name;
    }
    const CString current = g_pVorlAppInfo->CurPrjName();
    // Prefers the current project, or the last name in map order when none is open. If the text is
    // not found, the first entry is selected.
    const int found = combo->FindString(-1, current.IsEmpty() ? last : current);
    combo->SetCurSel(found >= 0 ? found : 0);

    // The tag after the underscore is what GetBackupFolderVersion reads back from the folder's
    // name.
    m_backupName = L"设置文件_" + setupdesk::GetCadVersionTag();
    wchar_t documents[MAX_PATH] = L"";
    // If the documents folder is unknown the field stays empty, and the user has to enter a folder
    // before copying.
    if (SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) == S_OK) {
        m_backupDir = CString(documents) + L"\\Tarvel市政道路\\" + m_backupName;
        setupdesk::MakeFolders(m_backupDir);
    }
    SetDlgItemText(IDC_FOLDER, m_backupDir);
    FillTree();
    return TRUE;
}

void CSettingManaDlg::FillTree() {
    CTreeCtrl& tree = Tree();
    SetDlgItemText(IDC_PROMPT, L"");
    tree.DeleteAllItems();
    m_software = tree.InsertItem(L"软件设置");
    m_project = tree.InsertItem(L"工程设置");
    tree.SetCheck(m_software, TRUE);
    tree.SetCheck(m_project, TRUE);
    // The item's text is the group's key in m_groups; OnTreeSelChanged and SelectedGroups find the
    // group again through it.
    for (const auto& [name, group] : m_groups) {
        HTREEITEM item = tree.InsertItem(name, group.Type == 1 ? m_software : m_project);
        tree.SetCheck(item, TRUE);
    }
    tree.Expand(m_software, TVE_EXPAND);
    tree.Expand(m_project, TVE_EXPAND);
    tree.SelectItem(tree.GetRootItem());
    // Must follow the checks, because the buttons are enabled from them.
    UpdateControls();
}

void CSettingManaDlg::OnTreeSelChanged(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CTreeCtrl& tree = Tree();
    tree.SetFocus();
    HTREEITEM item = tree.GetSelectedItem();
    CString text;
    if (item == m_software) {
        text = kSoftwareText;
    } else if (item == m_project) {
        text = kProjectText;
    } else if (item != nullptr) {
        const auto it = m_groups.find(tree.GetItemText(item));
        if (it != m_groups.end()) text = it->second.Prompt;
    }
    SetDlgItemText(IDC_PROMPT, text);
}

// The tree sends this notification before it switches a check box. The state is therefore
// remembered here and compared when the short timer fires.
void CSettingManaDlg::OnTreeClick(NMHDR*, LRESULT* result) {
    if (result != nullptr) *result = 0;
    CTreeCtrl& tree = Tree();
    CPoint point;
    GetCursorPos(&point);
    tree.ScreenToClient(&point);
    m_clicked = tree.HitTest(point);
    if (m_clicked == nullptr) return;
    m_clickedState = tree.GetCheck(m_clicked);
    SetTimer(kCheckTimer, 1);
}

void CSettingManaDlg::OnTimer(UINT_PTR id) {
    if (id != kCheckTimer) {
        CAcUiDialog::OnTimer(id);
        return;
    }
    // A window timer repeats until it is killed, and one comparison per click is enough.
    KillTimer(kCheckTimer);
    // An unchanged state means that the click did not land on the check box.
    if (m_clicked != nullptr && Tree().GetCheck(m_clicked) != m_clickedState) ApplyCheck(m_clicked);
    m_clicked = nullptr;
}

// Carries a changed check downwards to all descendants and then upwards. A parent is checked while
// at least one child is, so clearing the last checked group also clears its heading.
void CSettingManaDlg::ApplyCheck(HTREEITEM item) {
    CTreeCtrl& tree = Tree();
    const BOOL state = tree.GetCheck(item);
    struct Down {
        CTreeCtrl& tree;
        BOOL state;
        void Walk(HTREEITEM parent) {
            for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
                 child = tree.GetNextSiblingItem(child)) {
                tree.SetCheck(child, state);
                Walk(child);
            }
        }
    } down{tree, state};
    down.Walk(item);
    // Goes from the nearest parent outwards, so each level is computed from children that are
    // already up to date.
    for (HTREEITEM parent = tree.GetParentItem(item); parent != nullptr;
         parent = tree.GetParentItem(parent)) {
        BOOL any = FALSE;
        for (HTREEITEM child = tree.GetChildItem(parent); child != nullptr;
             child = tree.GetNextSiblingItem(child))
            any = any || tree.GetCheck(child);
        tree.SetCheck(parent, any);
    }
    UpdateControls();
}

// The project choice matters only while the project heading is checked. Export and import need at
// least one checked group; the two headings do not count.
void CSettingManaDlg::UpdateControls() {
    CTreeCtrl& tree = Tree();
    const BOOL project = m_project != nullptr && tree.GetCheck(m_project);
    GetDlgItem(IDC_PROJECT)->EnableWindow(project);
    GetDlgItem(IDC_PROJECT_LABEL)->EnableWindow(project);
    bool any = false;
    for (HTREEITEM root : {m_software, m_project})
        for (HTREEITEM child = root ? tree.GetChildItem(root) : nullptr; child != nullptr;
             child = tree.GetNextSiblingItem(child))
            any = any || tree.GetCheck(child);
    GetDlgItem(IDOK)->EnableWindow(any);
    GetDlgItem(IDC_IMPORT)->EnableWindow(any);
}

void CSettingManaDlg::OnBrowse() {
    wchar_t name[MAX_PATH] = L"";
    BROWSEINFO info{};
    info.hwndOwner = GetSafeHwnd();
    info.pszDisplayName = name;
    info.lpszTitle = L"请指定备份的目标文件夹:";
    info.ulFlags = BIF_EDITBOX | BIF_NEWDIALOGSTYLE;
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    if (list == nullptr) return;
    wchar_t path[MAX_PATH] = L"";
    // The lookup fails for a shell item without a file system path, and then the field keeps its
    // text.
    if (SHGetPathFromIDList(list, path)) SetDlgItemText(IDC_FOLDER, path);
    // The shell allocated the list, and the caller has to free it.
    ILFree(list);
}

// On success the folder has no surrounding spaces and no trailing separators beyond its root. On
// failure the user has already been told.
bool CSettingManaDlg::TakeBackupFolder(CString& folder) {
    GetDlgItemText(IDC_FOLDER, folder);
    folder.Trim();
    if (folder.IsEmpty()) {
        Say(L"\n备份目录不能为空!", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Kept for the message, because CheckBackupFolder shortens its argument.
    const CString typed = folder;
    if (!setupdesk::CheckBackupFolder(folder)) {
        CString text;
        text.Format(L"\"%s\"不是一个有效的目录，请重新选择。", typed.GetString());
        Say(text, MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

// Sets m_projectDir for the run. Without any project it returns true with an empty folder: the
// export then skips project groups, and the import counts their files as unplaceable.
bool CSettingManaDlg::TakeProjectFolder(bool exporting) {
    m_projectDir.Empty();
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_PROJECT));
    if (combo->GetCount() == 0) {
        // The list is enabled only while project settings are checked; otherwise a missing project
        // is of no interest to the user.
        if (combo->IsWindowEnabled())
            Say(exporting ? L"没有找到需要导出设置的工程，软件将会继续并且忽略掉工程设置。"
                          : L"没有找到需要被导入设置的工程，软件将会继续并且忽略掉工程设置。",
                MB_OK | MB_ICONINFORMATION);
        return true;
    }
    CString name;
    const int selected = combo->GetCurSel();
    if (selected >= 0)
        combo->GetLBText(selected, name);
    else if (g_pVorlAppInfo != nullptr)
        name = g_pVorlAppInfo->CurPrjName();
    const auto it = m_projects.find(name);
    if (it == m_projects.end()) return false;
    m_projectDir = it->second;
    return true;
}

// The pointers refer to elements of m_groups and stay valid only while that map is not refilled.
// An empty result has already been reported to the user.
std::vector<const FunctionSet*> CSettingManaDlg::SelectedGroups() {
    std::vector<const FunctionSet*> groups;
    CTreeCtrl& tree = Tree();
    for (HTREEITEM root : {m_software, m_project})
        for (HTREEITEM child = root ? tree.GetChildItem(root) : nullptr; child != nullptr;
             child = tree.GetNextSiblingItem(child)) {
            if (!tree.GetCheck(child)) continue;
            const auto it = m_groups.find(tree.GetItemText(child));
            if (it != m_groups.end()) groups.push_back(&it->second);
        }
    if (groups.empty()) Say(L"至少需要选中一个需要备份的功能!", MB_OK | MB_ICONINFORMATION);
    return groups;
}

// A single copied file is enough for the success text; failed files are added as a count below it.
// The reasons for a failure are chosen only when nothing was copied.
void CSettingManaDlg::Report(const setupdesk::SettingCopyResult& result, bool exporting, bool keepExisting) {
    CString text;
    if (result.copied > 0) {
        text = exporting ? L"配置文件导出完成!" : L"配置文件导入完成!";
    } else if (exporting) {
        text = keepExisting ? L"要导出的文件未进行设置或者在备份目录中已经存在，配置导出失败!"
                            : L"要导出的文件未进行设置，配置导出失败!";
    } else {
        text = result.unplaceable > 0
                   ? L"要导入的文件在备份目录中不存在或者不存在对应的工程目录，配置导入失败!"
                   : L"要导入的文件在备份目录中不存在，配置导入失败!";
    }
    if (result.failed > 0) {
        CString failed;
        failed.Format(L"\n有%d个文件复制失败.", result.failed);
        text += failed;
    }
    Say(text, MB_OK | MB_ICONINFORMATION);
}

// The base class is not called, so the dialog stays open after an export.
void CSettingManaDlg::OnOK() {
    Export();
}

void CSettingManaDlg::OnImport() {
    Import();
}

bool CSettingManaDlg::Export() {
    CString folder;
    if (!TakeBackupFolder(folder) || !TakeProjectFolder(true)) return false;
    const std::vector<const FunctionSet*> groups = SelectedGroups();
    if (groups.empty()) return false;
    const CString tag = setupdesk::GetCadVersionTag();
    const CString version = setupdesk::GetBackupFolderVersion(folder);
    CString text;
    // An export into a folder marked for another version is refused, whereas the import only asks
    // for confirmation.
    if (!version.IsEmpty() && version.CompareNoCase(tag.GetString()) != 0) {
        text.Format(L"您选择的设置版本与软件版本(\"%s\")不对应，请重新设置备份目录!", tag.GetString());
        Say(text, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A folder without a version gets a versioned subfolder: "D:\b" becomes "D:\b\" plus
    // m_backupName. The field is updated too, so the next export finds the version and adds
    // nothing.
    if (version.IsEmpty()) {
        folder += L"\\" + m_backupName;
        SetDlgItemText(IDC_FOLDER, folder);
        setupdesk::MakeFolders(folder);
    }
    // Reached without a folder when a versioned one was typed that does not exist yet, or when the
    // creation above failed.
    if (!setupdesk::IsFolder(folder)) {
        text.Format(L"目录\"%s\"目前不存在,要创建此目录吗?", folder.GetString());
        if (Say(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
        if (!setupdesk::MakeFolders(folder)) return false;
    }
    // The question comes once, at the first selected group that is already complete in the folder,
    // and the answer holds for all files. If no group is complete, overwrite stays true.
    bool overwrite = true;
    for (const FunctionSet* group : groups) {
        if (!setupdesk::IsSettingGroupComplete(folder, *group)) continue;
        const int answer = Say(L"当前目录下已经存在备份文件,请问是否需要覆盖这些文件?\n"
                               L"(选择\"是\"以覆盖这些文件,\"否\"则保留已有文件)",
                               MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return false;
        overwrite = answer == IDYES;
        break;
    }
    // All sources are listed before copying starts, because the progress needs the total.
    std::vector<CString> software, project;
    for (const FunctionSet* group : groups)
        for (const setupdesk::FileUnit& unit : group->Files) {
            if (group->Type == 1) {
                for (const CString& source : setupdesk::ExpandSettingSources(m_location, unit))
                    software.push_back(source);
            } else if (!m_projectDir.IsEmpty()) {
                for (const CString& source : setupdesk::ExpandSettingSources(m_projectDir, unit))
                    project.push_back(source);
            }
        }
    setupdesk::SettingCopyResult result;
    CProgressBar::Init(GetSafeHwnd(), false);
    CProgressBar::SetInfomation(L"正在导出设置,请稍候……");
    const size_t total = software.size() + project.size();
    for (size_t i = 0; i < software.size(); ++i) {
        // With no files at all neither loop runs, so total is never zero in this division.
        CProgressBar::SetPos(static_cast<int>(i * 100 / total));
        setupdesk::CopySettingFiles({software[i]}, m_location, folder, overwrite, result);
    }
    for (size_t i = 0; i < project.size(); ++i) {
        // Project files continue where the software files stopped: after 3 software files, the
        // first of 1 project file shows 3 * 100 / 4 = 75.
        CProgressBar::SetPos(static_cast<int>((software.size() + i) * 100 / total));
        setupdesk::CopySettingFiles({project[i]}, m_projectDir, folder, overwrite, result);
    }
    CProgressBar::Release();
    Report(result, true, !overwrite);
    return result.copied > 0;
}

bool CSettingManaDlg::Import() {
    CString folder;
    if (!TakeBackupFolder(folder) || !TakeProjectFolder(false)) return false;
    const std::vector<const FunctionSet*> groups = SelectedGroups();
    if (groups.empty()) return false;
    CString text;
    // Unlike the export, the import needs the folder to exist and does not offer to create it.
    if (!setupdesk::IsFolder(folder)) {
        text.Format(L"目录\"%s\"不存在,请重新选择备份目录.", folder.GetString());
        Say(text, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    const CString tag = setupdesk::GetCadVersionTag();
    const CString version = setupdesk::GetBackupFolderVersion(folder);
    if (!version.IsEmpty() && version.CompareNoCase(tag.GetString()) != 0) {
        text.Format(L"您选择的设置版本与软件版本\"%s\"不匹配，请确认一定要导入此版本的设置吗？\n"
                    L"提醒：如果设置版本不匹配，可能会导致软件部分功能不可用！",
                    tag.GetString());
        if (Say(text, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
    } else if (version.IsEmpty()) {
        // When the user picked the parent of a backup, the subfolder for the running version is
        // used. Without one, the user must confirm that the unmarked folder suits this version.
        if (setupdesk::IsFolder(folder + L"\\" + m_backupName)) {
            folder += L"\\" + m_backupName;
            SetDlgItemText(IDC_FOLDER, folder);
        } else {
            text.Format(L"您选择的备份目录没有版本号，请确认此设置为\"%s\"版。\n"
                        L"提醒：如果版本号不匹配，可能会导致软件部分功能不可用！",
                        tag.GetString());
            if (Say(text, MB_YESNO | MB_ICONWARNING) != IDYES) return false;
        }
    }
    // Counted to tell three cases apart: no complete group stops the import, some give a notice,
    // and all go on without a message.
    size_t complete = 0;
    for (const FunctionSet* group : groups)
        if (setupdesk::IsSettingGroupComplete(folder, *group)) ++complete;
    if (complete == 0) {
        Say(L"目录下不存在备份设置,请重新选择目录", MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (complete < groups.size())
        Say(L"部分所选功能需要的设置在备份目录下不存在,软件将会继续并且会忽略掉这些设置。",
            MB_OK | MB_ICONINFORMATION);
    // Every selected group is expanded, complete or not, so files present for an incomplete group
    // are copied as well. The group's type decides which root they return to.
    std::vector<CString> software, project;
    for (const FunctionSet* group : groups)
        for (const setupdesk::FileUnit& unit : group->Files)
            for (const CString& source : setupdesk::ExpandSettingSources(folder, unit))
                (group->Type == 1 ? software : project).push_back(source);
    setupdesk::SettingCopyResult result;
    CProgressBar::Init(GetSafeHwnd(), false);
    CProgressBar::SetInfomation(L"正在导入设置,请稍候……");
    const size_t total = software.size() + project.size();
    for (size_t i = 0; i < software.size(); ++i) {
        CProgressBar::SetPos(static_cast<int>(i * 100 / total));
        // The roots are exchanged compared with the export, and existing settings are always
        // overwritten.
        setupdesk::CopySettingFiles({software[i]}, folder, m_location, true, result);
    }
    for (size_t i = 0; i < project.size(); ++i) {
        CProgressBar::SetPos(static_cast<int>((software.size() + i) * 100 / total));
        // With an empty m_projectDir each of these files is only counted as unplaceable, which
        // Report mentions if nothing else was copied.
        setupdesk::CopySettingFiles({project[i]}, folder, m_projectDir, true, result);
    }
    CProgressBar::Release();
    Report(result, false, false);
    return result.copied > 0;
}
