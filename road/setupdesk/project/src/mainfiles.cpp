// The main data files dialog, the stake-code group of the pane and its main
// marks.
#include "setupdesk/project/mainfiles.h"

#include "setupdesk/project/dockpane.h"
#include "setupdesk/project/registry.h"

#include "commonkit/fileutil.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/stkcd.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "mfc/rect.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <vector>

namespace {

constexpr const wchar_t* kStakeGroup = L"桩号代号";
constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kNoStakes = L"没有定义桩号, 不能设置当前数据文件";
// Kinds 0 to 21 are shown; the standard cross-sections are not.
constexpr int kShownKinds = 22;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CMainFileSetDlg::IDD,
          .caption = L"设置当前数据文件",
          .style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
          .rect = {0, 0, 300, 260},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{CMainFileSetDlg::IDC_GRID, L"Static", L"", WS_CHILD | WS_VISIBLE, {7, 7, 286, 224}},
                       {IDOK,
                        L"Button",
                        L"确定",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                        {180, 238, 50, 14}},
                       {IDCANCEL,
                        L"Button",
                        L"取消",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                        {240, 238, 50, 14}}}}},
});

HINSTANCE ThisModule() {
    return platform::ModuleFromAddress(reinterpret_cast<const void*>(&setupdesk::DataKindFilter));
}

// A file item of the dialog: its browse button asks for a file of its kind.
class CDataFileItem : public CXTPPropertyGridItem {
public:
    CDataFileItem(int kind, const CString& caption, const CString& path)
        : CXTPPropertyGridItem(caption, path) {
        SetID(static_cast<UINT>(kind));
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override {
        const int kind = static_cast<int>(GetID());
        const CString filter = setupdesk::DataKindFilter(kind);
        if (filter.IsEmpty()) return;
        const CString extension = CProjManager::GetFileExt(static_cast<CProjManager::EFileType>(kind));
        CFileDialog dialog(TRUE, extension, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter + L"|");
        if (dialog.DoModal() != IDOK) return;
        SetValue(dialog.GetPathName());
    }
};

// A road item: caption "桩号代号", no browse filter.
class CRoadItem : public CXTPPropertyGridItem {
public:
    CRoadItem(const CString& code, const CString& road) : CXTPPropertyGridItem(L"桩号代号", code) {
        SetID(CMainFileSetDlg::kRoadItemId);
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
        CString description;
        description.Format(L"桩号: %s", code.GetString());
        CString trimmed = road;
        if (!trimmed.Trim().IsEmpty()) {
            CString withRoad;
            withRoad.Format(L"%s, 对应道路: %s", description.GetString(), road.GetString());
            description = withRoad;
        }
        SetDescription(description);
    }
};

void ReadStakeCodes(CStringArray& pairs) {
    DL::ConnectTokv_stkcd();
    DL::ReadStake_Mdb(pairs);
    DL::DisConnectkv_stkcd();
}

CString ProjectFolder() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder;
}

// The absolute path of a file item of the pane; false for other items.
bool FileItemPath(CDockPane& pane, HTREEITEM item, CString& path) {
    CString element, stored;
    if (!pane.GetItemElement(pane.CurrentTree(), item, element) || element != L"File") return false;
    if (!pane.GetItemAttribute(pane.CurrentTree(), item, L"File", L"RelativePath", stored)) return false;
    stored.Replace(L'/', L'\\');
    return MakeAbsolutePath(ProjectFolder(), stored, path);
}

HTREEITEM StakeGroup(CTreeCtrl& tree) {
    HTREEITEM root = tree.GetRootItem();
    HTREEITEM group = root ? tree.GetChildItem(root) : nullptr;
    return group && tree.GetItemText(group).CompareNoCase(kStakeGroup) == 0 ? group : nullptr;
}

} // namespace

// ---- CMainFileSetDlg ---------------------------------------------------------------

CMainFileSetDlg::CMainFileSetDlg(const CStringArray& stakeCodes, CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources ? resources : ThisModule()) {
    m_stakeCodes.Copy(stakeCodes);
}

BOOL CMainFileSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    CRect area(0, 0, 400, 400);
    if (CWnd* placeholder = GetDlgItem(IDC_GRID)) {
        placeholder->GetWindowRect(&area);
        ScreenToClient(&area);
        placeholder->DestroyWindow();
    }
    m_grid.Create(area, this, IDC_GRID);
    CXTPPropertyGridItem* category = m_grid.AddCategory(L"项目信息");
    category->SetID(kRoadItemId);
    if (m_stakeCodes.GetSize() <= 1) {
        MessageBox(kNoStakes, kCaption, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    for (INT_PTR i = 0; i + 1 < m_stakeCodes.GetSize(); i += 2) {
        const CString code = m_stakeCodes[i];
        CXTPPropertyGridItem* road = category->AddChildItem(new CRoadItem(code, m_stakeCodes[i + 1]));
        AcArray<CProjManager::EFileType> kinds;
        CStringArray paths;
        // Only files that exist: a default name without its file would stop
        // every OK of the dialog.
        CProjManager::GetTypesAndFilePaths(code, kinds, paths, true);
        for (int k = 0; k < kinds.length() && k < paths.GetSize(); ++k) {
            const int kind = static_cast<int>(kinds[k]);
            if (kind < 0 || kind >= kShownKinds) continue;
            const CString name = CProjManager::GetFileTypeStr(kinds[k]);
            CXTPPropertyGridItem* item = road->AddChildItem(new CDataFileItem(kind, name, paths[k]));
            item->SetDescription(kind == CProjManager::eZdmj ? CString(L"指定征地线（道路红线）文件")
                                                             : L"指定" + name);
        }
    }
    return TRUE;
}

void CMainFileSetDlg::OnOK() {
    CXTPPropertyGridItem* category = m_grid.GetCategoryCount() > 0 ? m_grid.GetCategory(0) : nullptr;
    if (!category) return;
    m_selected = nullptr;
    for (int r = 0; r < category->GetChildCount(); ++r) {
        CXTPPropertyGridItem* road = category->GetChild(r);
        for (int f = 0; f < road->GetChildCount(); ++f) {
            CXTPPropertyGridItem* item = road->GetChild(f);
            const CString path = item->GetValue();
            if (path.IsEmpty() || KV::IsExist(path)) continue;
            m_selected = item;
            CString text;
            text.Format(L"%s文件不存在", item->GetCaption().GetString());
            MessageBox(text, kCaption, MB_OK | MB_ICONERROR);
            return;
        }
    }
    for (int r = 0; r < category->GetChildCount(); ++r) {
        CXTPPropertyGridItem* road = category->GetChild(r);
        AcArray<CProjManager::EFileType> kinds;
        CStringArray paths;
        for (int f = 0; f < road->GetChildCount(); ++f) {
            CXTPPropertyGridItem* item = road->GetChild(f);
            kinds.append(static_cast<CProjManager::EFileType>(item->GetID()));
            paths.Add(item->GetValue());
        }
        if (!CProjManager::SetFilePath(kinds, road->GetValue(), paths)) {
            // The index keeps what it held; the choices stay in the dialog.
            MessageBox(L"数据文件不能记入工程索引!", kCaption, MB_OK | MB_ICONERROR);
            return;
        }
    }
    if (g_pDockPane) {
        bool added = false;
        for (int r = 0; r < category->GetChildCount(); ++r) {
            CXTPPropertyGridItem* road = category->GetChild(r);
            for (int f = 0; f < road->GetChildCount(); ++f) {
                const CString path = road->GetChild(f)->GetValue();
                if (!path.IsEmpty() && KV::IsExist(path) && g_pDockPane->AddFileToProject(path, false))
                    added = true;
            }
        }
        if (added) {
            if (g_pDockPane->SaveProject()) {
                g_pDockPane->RefreshProjectEntry(nullptr);
            } else {
                MessageBox(L"工程文件不能保存!", kCaption, MB_OK | MB_ICONERROR);
            }
        }
    }
    CAcUiDialog::OnOK();
}

namespace setupdesk {

CString DataKindFilter(int kind) {
    if (kind < 0 || kind > CProjManager::eBdm) return CString();
    const auto type = static_cast<CProjManager::EFileType>(kind);
    CStringArray extensions;
    bool spreadsheet = false;
    CProjManager::GetFileExt(type, &extensions, &spreadsheet);
    if (extensions.IsEmpty()) return CString();
    const CString name = CProjManager::GetFileTypeStr(type);
    CString filter;
    for (INT_PTR i = 0; i < extensions.GetSize(); ++i) {
        CString entry;
        entry.Format(L"%s(*.%s)|*.%s|", name.GetString(), extensions[i].GetString(),
                     extensions[i].GetString());
        filter += entry;
    }
    if (spreadsheet) filter += L"Excel文件(*.xls)|*.xls|";
    return filter;
}

bool HasMainMark(const CAddedIconTreeCtrl& tree, HTREEITEM item, int icon) {
    const CTreeItemImages images = tree.GetItemImages(item);
    for (INT_PTR i = 0; i < images.images.GetSize(); ++i)
        if (images.kinds[i] == 1 && images.images[i] == icon) return true;
    return false;
}

void UnmarkItem(CAddedIconTreeCtrl& tree, HTREEITEM item) {
    if (item) tree.RemoveItemImages(item);
}

void MarkMainItem(CAddedIconTreeCtrl& tree, HTREEITEM item, int icon) {
    if (!item) return;
    HTREEITEM parent = tree.GetParentItem(item);
    HTREEITEM sibling = parent ? tree.GetChildItem(parent) : tree.GetRootItem();
    for (; sibling; sibling = tree.GetNextSiblingItem(sibling))
        if (sibling != item) UnmarkItem(tree, sibling);
    if (HasMainMark(tree, item, icon)) return;
    CTreeItemImages images;
    images.Add(icon, 1);
    tree.SetItemImages(item, images);
}

void RefreshStakeCodes(CDockPane& pane) {
    CString project;
    DL::GetCurPrj(project);
    CAddedIconTreeCtrl& tree = pane.CurrentTree();
    HTREEITEM root = tree.GetRootItem();
    if (project.IsEmpty() || !KV::IsExist(project) || !root) return;
    HTREEITEM group = StakeGroup(tree);
    const bool created = group == nullptr;
    if (created) {
        group = tree.InsertItem(kStakeGroup, pane.m_iconFolder, pane.m_iconFolder, root, TVI_FIRST);
    } else {
        while (HTREEITEM child = tree.GetChildItem(group)) {
            tree.RemoveItemImages(child);
            tree.DeleteItem(child);
        }
    }
    CStringArray pairs;
    ReadStakeCodes(pairs);
    if (pairs.GetSize() > 1)
        for (INT_PTR i = 0; i < pairs.GetSize() - 1; i += 2)
            tree.InsertItem(pairs[i], pane.m_iconStake, pane.m_iconStake, group, TVI_SORT);
    if (created) tree.Expand(group, TVE_EXPAND);
}

void RefreshMainFileMarks(CDockPane& pane) {
    CString mainStake;
    if (!DL::GetMainStake(mainStake) || mainStake.IsEmpty()) return;
    AcArray<CProjManager::EFileType> kinds;
    CStringArray mainFiles;
    CProjManager::GetTypesAndFilePaths(mainStake, kinds, mainFiles, false);
    CAddedIconTreeCtrl& tree = pane.CurrentTree();
    const int icon = pane.m_iconCurrent;
    std::vector<HTREEITEM> pending;
    for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
        pending.push_back(root);
    // Depth first in tree order: the children of an item before its next
    // sibling (pushed in reverse).
    std::vector<HTREEITEM> order;
    while (!pending.empty()) {
        HTREEITEM item = pending.front();
        pending.erase(pending.begin());
        order.push_back(item);
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
            children.push_back(child);
        pending.insert(pending.begin(), children.begin(), children.end());
    }
    for (HTREEITEM item : order) {
        CString path;
        if (FileItemPath(pane, item, path)) {
            bool recorded = false;
            if (KV::IsExist(path))
                for (INT_PTR i = 0; i < mainFiles.GetSize() && !recorded; ++i)
                    recorded = path.CompareNoCase(mainFiles[i]) == 0;
            if (recorded) {
                MarkMainItem(tree, item, icon);
            } else {
                UnmarkItem(tree, item);
            }
            continue;
        }
        HTREEITEM parent = tree.GetParentItem(item);
        if (parent && tree.GetItemText(parent).CompareNoCase(kStakeGroup) == 0) {
            if (tree.GetItemText(item).CompareNoCase(mainStake) == 0) {
                MarkMainItem(tree, item, icon);
            } else {
                UnmarkItem(tree, item);
            }
        }
    }
}

bool SetMainStake(CDockPane& pane, const wchar_t* code) {
    const CString wanted = code ? code : L"";
    CStringArray pairs;
    DL::ConnectTokv_stkcd();
    DL::ReadStake_Mdb(pairs);
    INT_PTR at = -1;
    for (INT_PTR i = 2; i + 1 < pairs.GetSize(); i += 2)
        if (pairs[i].CompareNoCase(wanted) == 0) {
            at = i;
            break;
        }
    if (at < 0) {
        DL::DisConnectkv_stkcd();
        return true;
    }
    CStringArray moved;
    moved.Add(pairs[at]);
    moved.Add(pairs[at + 1]);
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2)
        if (i != at) {
            moved.Add(pairs[i]);
            moved.Add(pairs[i + 1]);
        }
    const bool written = DL::WriteStake_Mdb(moved);
    DL::DisConnectkv_stkcd();
    if (!written) {
        AfxMessageBox(L"桩号代号不能写入工程的桩号数据库, 主桩号没有改变!", MB_ICONERROR);
        return false;
    }
    RefreshMainFileMarks(pane);
    return true;
}

void OnStakeDoubleClick(CDockPane& pane, const wchar_t* code) {
    const CString stake = code ? code : L"";
    CString mainStake;
    DL::GetMainStake(mainStake);
    if (stake.IsEmpty() || stake.CompareNoCase(mainStake) == 0) return;
    CString question;
    question.Format(L"是否将“%s”定义为主桩号？", stake.GetString());
    if (MessageBox(pane.GetSafeHwnd(), question, kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    SetMainStake(pane, stake);
    pane.RedrawTrees();
}

void SetSelectedAsMainFile(CDockPane& pane) {
    CAddedIconTreeCtrl& tree = pane.CurrentTree();
    if (pane.ShownTree() != &tree) return;
    HTREEITEM item = tree.GetSelectedItem();
    CString path;
    if (!item || !FileItemPath(pane, item, path)) return;
    if (!KV::IsExist(path)) {
        CString text;
        text.Format(L"文件 %s 不存在, 不能设为主数据文件", path.GetString());
        MessageBox(pane.GetSafeHwnd(), text, kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString mainStake;
    if (!DL::GetMainStake(mainStake) || mainStake.IsEmpty()) {
        MessageBox(pane.GetSafeHwnd(), L"没有定义桩号", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!CProjManager::SetFilePath(CProjManager::GetFileType(path), mainStake, path)) {
        AfxMessageBox(L"主数据文件不能记入工程索引!", MB_ICONERROR);
        return;
    }
    MarkMainItem(tree, item, pane.m_iconCurrent);
    pane.RedrawTrees();
}

int LispManageMainFile(CDockPane* pane) {
    CStringArray pairs;
    ReadStakeCodes(pairs);
    if (pairs.GetSize() <= 1) {
        HWND frame = adsw_acadMainWnd();
        MessageBox(frame, kNoStakes, kCaption, MB_OK | MB_ICONINFORMATION);
        return RTNORM;
    }
    INT_PTR answer = IDCANCEL;
    {
        platform::ResourceModuleScope scope(ThisModule());
        CMainFileSetDlg dialog(pairs, nullptr);
        answer = dialog.DoModal();
    }
    if (answer == IDOK && pane) {
        RefreshMainFileMarks(*pane);
        pane->RedrawTrees();
    }
    return RTNORM;
}

int LispSetStakeCodes(CDockPane* pane) {
    if (!pane) return RTNORM;
    RefreshStakeCodes(*pane);
    RefreshMainFileMarks(*pane);
    pane->RedrawTrees();
    return RTNORM;
}

} // namespace setupdesk
