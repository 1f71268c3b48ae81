// The project pane's project commands: new, open (with the upgrade of old
// ".psz" projects), save and check a project; folders and entries of the
// current-project tree; the project folder in the shell; the dynamic query;
// whether a drawing belongs to the project; the new project's drawing.
#include "setupdesk/project/projectcmds.h"
#include "setupdesk/project/mainfiles.h"

#include "setupdesk/project/dockpane.h"
#include "setupdesk/project/registry.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "db/adsdef.h"
#include "drafting/cadvar.h"
#include "ed/aced.h"
#include "hostui/automation.h"
#include "hostui/hostwnd.h"
#include "office/automation.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadstore/curprj.h"
#include "ui/commdlg.h"
#include "ui/controls.h"
#include "ui/dialog.h"
#include "win/cursor.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/process.h"

#include <algorithm>
#include <vector>

namespace {

constexpr UINT_PTR kNewDrawingTimer = 1;
constexpr UINT kNewDrawingDelayMs = 500;
constexpr UINT kInvalidFileDialog = 335;
constexpr UINT kInvalidFileList = 307;
// The host's metric template and the drawing format of the projects' files.
constexpr const wchar_t* kDrawingTemplate = L"acadiso.dwt";
constexpr int kProjectDrawingFormat = 24;
constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kNewFolder = L"新文件夹";

setupdesk::NewProjectDialogFn g_newProjectDialog = nullptr;
setupdesk::DataFileOpenerFn g_dataFileOpener = nullptr;

ProjectNodeData* DataOf(const CTreeCtrl& tree, HTREEITEM item) {
    return item ? reinterpret_cast<ProjectNodeData*>(tree.GetItemData(item)) : nullptr;
}

int LastSeparator(const CString& path) {
    return std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
}

// `folder` and `name` joined by the folder's own separator.
CString Join(const CString& folder, const CString& name) {
    if (folder.IsEmpty()) return name;
    const wchar_t last = folder[folder.GetLength() - 1];
    if (last == L'\\' || last == L'/') return folder + name;
    return folder + (folder[0] == L'/' ? L"/" : L"\\") + name;
}

CString ProjectRoot() {
    return g_pVorlAppInfo ? CString(g_pVorlAppInfo->ProjRootDir()) : CString();
}

HWND HostFrame() {
    CWnd* frame = acedGetAcadFrame();
    return frame ? frame->GetSafeHwnd() : nullptr;
}

// The entries of the project whose files are missing, listed one a line.
class CInvalidFileDlg : public CDialog {
public:
    CInvalidFileDlg(const CString& list, CWnd* parent) : CDialog(kInvalidFileDialog, parent), m_list(list) {}

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetDlgItemText(kInvalidFileList, m_list);
        return TRUE;
    }

private:
    CString m_list;
};

using platform::dialogstyle::kChild;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = kInvalidFileDialog,
          .caption = L"清除当前工程中无效文件",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
          .rect = {0, 0, 260, 150},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{static_cast<UINT>(-1),
                L"Static",
                L"当前工程中无效数据文件列表:",
                kChild | SS_LEFT,
                {7, 7, 200, 8}},
               {kInvalidFileList,
                L"Edit",
                L"",
                kChild | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                    ES_AUTOHSCROLL,
                {7, 18, 246, 104}},
               {IDOK, L"Button", L"确定", kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {140, 129, 50, 14}},
               {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP | BS_PUSHBUTTON, {203, 129, 50, 14}}}}},
});

} // namespace

namespace setupdesk {

NewProjectDialogFn SetNewProjectDialog(NewProjectDialogFn dialog) {
    const NewProjectDialogFn previous = g_newProjectDialog;
    g_newProjectDialog = dialog;
    return previous;
}

DataFileOpenerFn SetDataFileOpener(DataFileOpenerFn opener) {
    const DataFileOpenerFn previous = g_dataFileOpener;
    g_dataFileOpener = opener;
    return previous;
}

} // namespace setupdesk

bool CreateDrawingFile(const wchar_t* path) {
    const CString target = path ? path : L"";
    IDispatch* app = hostui::AcadApplicationObject();
    if (!app) return false;
    bool made = true;
    try {
        _variant_t documents = platform::office::Invoke(app, L"Documents", DISPATCH_PROPERTYGET);
        platform::office::AutomationObject* list = platform::office::ObjectOf(documents);
        if (!list) throw _com_error(E_FAIL);
        // The template from the installation or a support folder, never
        // beside a drawing; without it the host's own new drawing.
        wchar_t found[MAX_PATH] = {};
        _variant_t added = acedFindTrustedFile(kDrawingTemplate, found, MAX_PATH) == RTNORM
                               ? list->Call(L"Add", {_variant_t(found)})
                               : list->Call(L"Add");
        platform::office::AutomationObject* document = platform::office::ObjectOf(added);
        if (!document) throw _com_error(E_FAIL);
        if (target.GetLength() > 3 && !KV::IsExist(target))
            document->Call(L"SaveAs", {_variant_t(target.GetString()), _variant_t(kProjectDrawingFormat)});
    } catch (const _com_error&) {
        made = false;
    }
    app->Release();
    return made;
}

// --- New, open, save ----------------------------------------------------------

bool CDockPane::NewProject(bool newDrawing, CString* why) {
    setupdesk::NewProjectChoice choice;
    choice.newDrawing = newDrawing;
    if (!g_newProjectDialog) {
        DebugPrintf(L"\nsetupdesk: no new-project dialog");
        if (why) *why = L"没有新建工程的对话框";
        return false;
    }
    {
        CAcModuleResourceOverride resources;
        if (!g_newProjectDialog(CWnd::FromHandle(HostFrame()), newDrawing, choice)) {
            if (why) *why = L"新建工程对话框已取消";
            return false;
        }
    }
    const CString folder = Join(choice.folder, choice.name);
    const CString project = Join(folder, choice.name + L".dlproj");
    // A file that is there (a project with its files, or any other) is
    // replaced only when the user says so.
    bool replace = false;
    if (GetFileAttributes(project) != INVALID_FILE_ATTRIBUTES &&
        !(GetFileAttributes(project) & FILE_ATTRIBUTE_DIRECTORY)) {
        CString question;
        question.Format(L"文件“%s”已存在，要用新工程替换它吗？", project.GetString());
        if (::MessageBox(HostFrame(), question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            if (why) why->Format(L"文件“%s”已存在，没有替换", project.GetString());
            return false;
        }
        replace = true;
    }
    if (!CreateProjectFile(project, choice.name, nullptr, replace)) return false;
    if (choice.newDrawing) {
        m_newDrawingPath = Join(folder, choice.drawingName + L".dwg");
        m_newTextHeight = choice.textHeight;
        m_newScale = choice.scale;
        m_newDimPrecision = choice.dimPrecision;
        AddFileToProject(m_newDrawingPath, true);
        SetTimer(kNewDrawingTimer, kNewDrawingDelayMs);
    }
    SaveProject();
    AddProjectEntry();
    return true;
}

bool CDockPane::OpenProject() {
    return OpenProject(static_cast<CString*>(nullptr));
}

bool CDockPane::OpenProject(CString* why) {
    // Told in `why`, or else in a message box.
    const auto refuse = [&](const CString& reason) {
        if (why)
            *why = reason;
        else
            ::MessageBox(HostFrame(), L"工程没有打开：" + reason + L"。", kCaption, MB_OK | MB_ICONERROR);
        return false;
    };
    CFileDialog dialog(TRUE, L"dlproj", nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"Tarvel市政道路工程文件(*.dlproj)|*.dlproj|Tarvel市政道路工程文件(*.psz)|*.psz||",
                       CWnd::FromHandle(HostFrame()));
    const CString root = ProjectRoot();
    dialog.m_ofn.lpstrTitle = L"打开工程";
    dialog.m_ofn.lpstrInitialDir = root.GetString();
    if (dialog.DoModal() != IDOK) {
        if (why) *why = L"打开工程对话框已取消";
        return false;
    }
    const CString chosen = dialog.GetPathName();
    const CString title = KV::GetFileTitle(chosen);
    if (chosen.Right(3).CompareNoCase(L"psz") == 0) {
        // The old project stays as it is; only a project file made from its
        // folder becomes current.
        if (::MessageBox(HostFrame(), L"需要升级为新的工程文件吗？", kCaption, MB_YESNO | MB_ICONQUESTION) !=
            IDYES) {
            if (why) *why = L"没有升级“" + chosen + L"”";
            return false;
        }
        const CString folder = chosen.Left(LastSeparator(chosen) + 1);
        const CString project = folder + title + L".dlproj";
        if (!CreateProjectFile(project, title, why)) return false;
        WIN32_FIND_DATA found{};
        HANDLE search = FindFirstFile(folder + L"*.*", &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                AddFileToProject(folder + found.cFileName, false);
            } while (FindNextFile(search, &found));
            FindClose(search);
        }
        SaveProject();
        AddProjectEntry();
    } else if (CString unread; !OpenProject(chosen, &unread)) {
        return refuse(unread);
    }
    if (HTREEITEM root = m_currentTree.GetRootItem()) m_currentTree.SetItemText(root, title);
    SaveProject();
    return true;
}

bool CDockPane::SaveCurrentProject() {
    return m_currentTree.GetRootItem() && SaveProject();
}

// --- The invalid-file check ---------------------------------------------------

void CDockPane::CheckInvalidFiles() {
    CString folder, project;
    DL::GetCurPrjDir(folder);
    DL::GetCurPrj(project);
    std::vector<HTREEITEM> missing;
    CString list;
    for (HTREEITEM item = m_currentTree.GetRootItem(); item; item = NextTreeItem(item)) {
        CString relative, absolute;
        if (!GetItemAttribute(m_currentTree, item, L"File", L"RelativePath", relative)) continue;
        relative.Replace(L'/', L'\\');
        const bool resolved = MakeAbsolutePath(folder, relative, absolute);
        if (resolved && KV::IsExist(absolute)) continue;
        missing.push_back(item);
        if (!list.IsEmpty()) list += L"\r\n";
        list += resolved ? absolute : relative;
    }
    if (missing.empty()) {
        ::MessageBox(GetSafeHwnd(), L"当前工程中所有文件均能找到!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    INT_PTR answer = IDCANCEL;
    {
        CAcModuleResourceOverride resources;
        CInvalidFileDlg dialog(list, this);
        answer = dialog.DoModal();
    }
    if (answer != IDOK) return;
    for (HTREEITEM item : missing) {
        DeleteItemData(m_currentTree, item);
        m_currentTree.DeleteItem(item);
    }
    SaveProject();
    RefreshProjectEntry(project);
    RedrawTrees();
}

// --- Folders and entries ------------------------------------------------------

void CDockPane::NewFolder() {
    HTREEITEM parent = m_currentTree.GetSelectedItem();
    CString element;
    // Folders go under the project or another folder only.
    if (!parent || !GetItemElement(m_currentTree, parent, element) || element == L"File") return;
    auto* record = new ProjectNodeData;
    record->element = L"Filter";
    for (const wchar_t* text : {L"Name", kNewFolder, L"Filter", L""})
        record->attributes.Add(text);
    HTREEITEM item = m_currentTree.InsertItem(kNewFolder, m_iconFolder, m_iconFolder, parent, TVI_SORT);
    if (!item) {
        delete record;
        return;
    }
    m_currentTree.SetItemData(item, reinterpret_cast<DWORD_PTR>(record));
    RedrawTrees();
}

void CDockPane::RemoveSelectedFile() {
    if (SelectedTab() != 0) return;
    HTREEITEM item = m_currentTree.GetSelectedItem();
    CString element;
    if (!item || !GetItemElement(m_currentTree, item, element) || element != L"File") return;
    if (RemoveEntry(item, true)) RedrawTrees();
}

void CDockPane::OpenSelectedFile() {
    if (SelectedTab() != 0) return;
    CString relative, folder, absolute;
    if (!GetItemAttribute(m_currentTree, m_currentTree.GetSelectedItem(), L"File", L"RelativePath", relative))
        return;
    relative.Replace(L'/', L'\\');
    DL::GetCurPrjDir(folder);
    if (!MakeAbsolutePath(folder, relative, absolute)) return;
    if (g_dataFileOpener)
        g_dataFileOpener(absolute);
    else
        DebugPrintf(L"\nsetupdesk: no opener for %s", absolute.GetString());
}

void CDockPane::OnTreeDblClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    if (SelectedTab() != 0) return;
    CPoint point;
    GetCursorPos(&point);
    m_currentTree.ScreenToClient(&point);
    HTREEITEM item = m_currentTree.HitTest(point);
    if (!item) return;
    // A stake code (an item without a record under the stake-code group)
    // may become the main stake.
    if (!DataOf(m_currentTree, item)) {
        HTREEITEM parent = m_currentTree.GetParentItem(item);
        if (parent && m_currentTree.GetItemText(parent).CompareNoCase(L"桩号代号") == 0)
            setupdesk::OnStakeDoubleClick(*this, m_currentTree.GetItemText(item));
        return;
    }
    m_currentTree.SelectItem(item);
    OpenSelectedFile();
}

// --- Folders in the shell, the dynamic query ----------------------------------

namespace {

void OpenFolderInShell(const CString& folder) {
    if (folder.IsEmpty()) return;
    ShellExecute(HostFrame(), L"open", folder, nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace

void CDockPane::OpenProjectFolder() {
    CString project, folder;
    DL::GetCurPrj(project);
    if (project.IsEmpty()) return;
    DL::GetCurPrjDir(folder);
    OpenFolderInShell(folder);
}

void CDockPane::OpenSelectedProjectFolder() {
    if (SelectedTab() != 1) {
        OpenProjectFolder();
        return;
    }
    const CString path = ProjectPathOf(m_allTree.GetSelectedItem());
    const int slash = LastSeparator(path);
    if (slash > 0) OpenFolderInShell(path.Left(slash));
}

void CDockPane::SetDynamicQuery(bool on) {
    m_dynamicQueryOn = on;
    if (m_checkBox.GetSafeHwnd()) m_checkBox.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
}

void CDockPane::ToggleDynamicQuery() {
    SetDynamicQuery(!m_dynamicQueryOn);
    resbuf* args = acutBuildList(RTSTR, m_dynamicQueryOn ? L"ATTROn" : L"ATTROff", 0);
    resbuf* result = nullptr;
    acedInvoke(args, &result);
    acutRelRb(args);
    acutRelRb(result);
}

// --- Drawings of the project --------------------------------------------------

bool CDockPane::IsDrawingInProject(const wchar_t* path) {
    const CString drawing = path ? path : L"";
    const CString name = drawing.Mid(LastSeparator(drawing) + 1);
    if (name.IsEmpty()) return false;
    CString folder;
    DL::GetCurPrjDir(folder);
    for (HTREEITEM item = m_currentTree.GetRootItem(); item; item = NextTreeItem(item))
        m_currentTree.Expand(item, TVE_EXPAND);
    for (HTREEITEM item = m_currentTree.GetRootItem(); item; item = NextTreeItem(item)) {
        const ProjectNodeData* data = DataOf(m_currentTree, item);
        if (!data || data->attributes.GetSize() < 2 ||
            m_currentTree.GetItemText(item).CompareNoCase(name) != 0)
            continue;
        // The entry hangs from the project through entries only.
        for (HTREEITEM up = m_currentTree.GetParentItem(item); up; up = m_currentTree.GetParentItem(up)) {
            const ProjectNodeData* above = DataOf(m_currentTree, up);
            if (!above) return false;
            if (above->element == L"Files") break;
        }
        CString value = data->attributes[1];
        if (data->attributes[0] == L"RelativePath") {
            value.Replace(L'/', L'\\');
            CString absolute;
            if (!MakeAbsolutePath(folder, value, absolute)) continue;
            value = absolute;
        }
        if (platform::SameWindowsPath(value.str(), drawing.str())) return true;
    }
    return false;
}

void CDockPane::OnTimer(UINT_PTR timerId) {
    OnPaneTimer(timerId);
}

void CDockPane::OnPaneTimer(UINT_PTR timerId) {
    if (timerId != kNewDrawingTimer) {
        CAcUiDockControlBar::OnTimer(timerId);
        return;
    }
    KillTimer(kNewDrawingTimer);
    if (!CreateDrawingFile(m_newDrawingPath)) {
        CString text;
        text.Format(L"创建文件：%s失败！", m_newDrawingPath.GetString());
        AfxMessageBox(text, MB_ICONERROR);
    }
    DL::SetTextHeight(m_newTextHeight);
    DL::SetDimPrec(m_newDimPrecision);
    DL::SetDrawingScale(m_newScale);
    CString status;
    status.Format(L"==比例 1:%d==", m_newScale);
    KV::SetCADVar(L"MODEMACRO", status.GetString());
}
