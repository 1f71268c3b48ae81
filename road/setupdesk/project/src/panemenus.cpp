// The project pane's context menus and the commands it handles itself.
#include "setupdesk/project/dockpane.h"
#include "setupdesk/project/mainfiles.h"

#include "base/resources.h"
#include "hostui/hostwnd.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"
#include "ui/commdlg.h"
#include "ui/menu.h"
#include "win/msgbox.h"
#include "win/resource.h"

#include <vector>

namespace {

constexpr UINT kGroupMenu = 200;
constexpr UINT kFileMenu = 201;
constexpr UINT kProjectMenu = 202;
constexpr UINT kSetMainStake = 50000;
constexpr UINT kSetCurrentDataFiles = 50001;

enum : UINT {
    ID_OPEN_PROJECT = 32769,
    ID_ADD_FILE = 32770,
    ID_PROJECT_PROPERTIES = 32771,
    ID_REMOVE_FROM_PROJECT = 32772,
    ID_OPEN_FILE = 32773,
    ID_FILE_PROPERTIES = 32774,
    ID_NEW_FOLDER = 32776,
    ID_GROUP_PROPERTIES = 32768,
    ID_OPEN_PROJECT_FOLDER = 32787,
    ID_SET_CURRENT = 32812,
    ID_CHECK_FILES = 32814,
    ID_SET_CURRENT_DATA_FILE = 32816,
    ID_OPEN_FOLDER_OF_PROJECT = 57664,
};

using platform::MenuItemTemplate;

MenuItemTemplate Item(const wchar_t* text, UINT id, UINT flags = 0) {
    return MenuItemTemplate{text, id, flags, {}};
}
MenuItemTemplate Separator() {
    return MenuItemTemplate{L"", 0, MF_SEPARATOR, {}};
}
MenuItemTemplate Popup(std::vector<MenuItemTemplate> items) {
    return MenuItemTemplate{L"弹出", 0, MF_POPUP, std::move(items)};
}

const platform::ResourceRegistration kResources({
    .menus =
        {
            {kGroupMenu,
             {Popup({Item(L"添加文件", ID_ADD_FILE), Item(L"新建文件夹", ID_NEW_FOLDER, MF_GRAYED),
                     Separator(), Item(L"属性", ID_GROUP_PROPERTIES, MF_GRAYED),
                     Item(L"打开工程目录", ID_OPEN_PROJECT_FOLDER)})}},
            {kFileMenu,
             {Popup({Item(L"打开文件", ID_OPEN_FILE), Separator(),
                     Item(L"从工程中移除", ID_REMOVE_FROM_PROJECT), Separator(),
                     Item(L"属性", ID_FILE_PROPERTIES, MF_GRAYED), Item(L"置为当前", ID_SET_CURRENT)})}},
            {kProjectMenu,
             {Popup({Item(L"打开工程", ID_OPEN_PROJECT), Item(L"添加文件", ID_ADD_FILE),
                     Item(L"设置当前数据文件", ID_SET_CURRENT_DATA_FILE), Separator(),
                     Item(L"属性", ID_PROJECT_PROPERTIES, MF_GRAYED), Item(L"核查", ID_CHECK_FILES),
                     Item(L"打开工程目录", ID_OPEN_FOLDER_OF_PROJECT)})}},
        },
});

CString PatternExtOf(const CString& pattern) {
    const int dot = pattern.ReverseFind(L'.');
    return dot >= 0 ? pattern.Mid(dot + 1) : pattern;
}

} // namespace

void CDockPane::OnTreeRClick(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
    CTreeCtrl* tree = m_shownTree;
    if (!tree) return;
    CPoint cursor;
    GetCursorPos(&cursor);
    CPoint point = cursor;
    tree->ScreenToClient(&point);
    HTREEITEM item = tree->HitTest(point);
    if (!item) return;
    tree->SelectItem(item);
    const bool current = tree == &m_currentTree;

    CString element;
    if (!GetItemElement(*tree, item, element)) {
        // A stake code: an item without data under the stake-code group.
        HTREEITEM parent = tree->GetParentItem(item);
        if (!current || !parent || tree->GetItemText(parent).CompareNoCase(L"桩号代号") != 0) return;
        CMenu menu;
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kSetMainStake, L"设为主桩号");
        menu.AppendMenu(MF_STRING, kSetCurrentDataFiles, L"设置当前数据文件");
        const UINT chosen =
            menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, cursor.x, cursor.y, this);
        const CString stake = tree->GetItemText(item);
        if (chosen == kSetMainStake) {
            CString mainStake;
            if (!DL::GetMainStake(mainStake) || stake.CompareNoCase(mainStake) != 0) {
                SetMainStake(stake);
                RedrawTrees();
            }
        } else if (chosen == kSetCurrentDataFiles) {
            OnSetCurrentDataFile();
        }
        return;
    }

    UINT menuId = 0;
    if (element == L"Files")
        menuId = kProjectMenu;
    else if (element == L"Filter" && current)
        menuId = kGroupMenu;
    else if (element == L"File" && current)
        menuId = kFileMenu;
    if (!menuId) return;

    CResourceHandleOverride resources(platform::ThisModule());
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return;
    if (menuId == kProjectMenu) {
        if (current) {
            popup->RemoveMenu(ID_OPEN_PROJECT, MF_BYCOMMAND);
        } else {
            popup->RemoveMenu(ID_SET_CURRENT_DATA_FILE, MF_BYCOMMAND);
            popup->RemoveMenu(ID_CHECK_FILES, MF_BYCOMMAND);
            popup->EnableMenuItem(ID_ADD_FILE, MF_BYCOMMAND | MF_GRAYED);
        }
    } else if (menuId == kFileMenu) {
        // Line files and drawings have no current one.
        CString pattern;
        if (GetItemAttribute(*tree, tree->GetParentItem(item), L"Filter", L"Filter", pattern)) {
            const CString ext = PatternExtOf(pattern);
            if (ext.CompareNoCase(L"dl") == 0 || ext.CompareNoCase(L"dwg") == 0)
                popup->RemoveMenu(ID_SET_CURRENT, MF_BYCOMMAND);
        }
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CDockPane::OnSetCurrent() {
    if (SelectedTab() == 0) setupdesk::SetSelectedAsMainFile(*this);
}

void CDockPane::OnSetCurrentDataFile() {
    CAcModuleResourceOverride resources;
    setupdesk::LispManageMainFile(this);
}

void CDockPane::OnOpenProject() {
    const CString path = ProjectPathOf(m_allTree.GetSelectedItem());
    CString why;
    if (!path.IsEmpty() && !OpenProject(path, &why))
        ::MessageBox(GetSafeHwnd(), L"工程没有打开：" + why + L"。", L"Tarvel提示", MB_OK | MB_ICONERROR);
}

void CDockPane::OnAddFile() {
    CTreeCtrl* tree = m_shownTree;
    if (!tree) return;
    HTREEITEM item = tree->GetSelectedItem();
    CString element;
    if (!item || !GetItemElement(*tree, item, element)) return;
    CString filter;
    if (element == L"Files") {
        filter = L"所有文件(*.*)|*.*||";
    } else if (element == L"Filter") {
        CString name, pattern;
        if (!GetItemAttribute(*tree, item, L"Filter", L"Name", name) ||
            !GetItemAttribute(*tree, item, L"Filter", L"Filter", pattern))
            return;
        if (pattern.CompareNoCase(L"*.bgh") == 0 || pattern.CompareNoCase(L"*.bghn") == 0)
            filter.Format(L"%s(*.bghn)|*.bghn|%s(*.bgh)|*.bgh|", name.GetString(), name.GetString());
        else if (pattern.CompareNoCase(L"*.hth") == 0 || pattern.CompareNoCase(L"*.hthn") == 0)
            filter.Format(L"%s(*.hthn)|*.hthn|%s(*.hth)|*.hth|", name.GetString(), name.GetString());
        else
            filter.Format(L"%s(%s)|%s||", name.GetString(), pattern.GetString(), pattern.GetString());
    } else {
        return;
    }
    CFileDialog dialog(TRUE, L"", L"", OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, filter,
                       this);
    CString folder;
    DL::GetCurPrjDir(folder);
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return;
    CString refused;
    for (POSITION pos = dialog.GetStartPosition(); pos;) {
        const CString path = dialog.GetNextPathName(pos);
        if (!AddFileToProject(path, true)) refused += path + L"\n";
    }
    RedrawTrees();
    if (!refused.IsEmpty()) {
        CString text;
        text.Format(L"下列文件已经包含在工程中或者不支持的类型，所以没有被添加\n%s", refused.GetString());
        AfxMessageBox(text, MB_OK);
    }
}

void CDockPane::SetMainStake(const wchar_t* stakeCode) {
    setupdesk::SetMainStake(*this, stakeCode);
}
