// The structure dialogs' shared pieces.
#include "structdlgs.h"

#include "sectionwork/structures/structfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "drafting/cadvar.h"
#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/files.h"

namespace structdlg {
namespace {

// Holds the rules the structure dialogs share for their data files, record names, cell numbers and
// list controls. A typed name passes from BeginNameEdit to EndNameEdit, where NameFault decides
// whether the caller may take it over. SaveDataFile writes a file and then has KeepDataFolder
// store its folder, which StoredDataFolder reads back under the same item name. The functions keep
// no state between calls: it lives in the lists, the dialog's stored data and the application info
// object.
constexpr wchar_t kDataFolderItem[] = L"FilePath";

} // namespace

const DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
const wchar_t kFileFilter[] = L"横断面绘制数据文件(*.xml)|*.xml|所有文件 (*.*)|*.*|";

bool PrepareLibrary(CString& userPath, CString& systemPath) {
    const CString install = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    const CString user = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    systemPath = install + L"\\Sys\\hdmDraw.xml";
    userPath = user + L"\\hdmDraw.xml";
    // The user's own copy wins without a look at the installation, so a true result does not say
    // that `systemPath` exists.
    if (KV::IsExist(userPath)) return true;
    if (!KV::IsExist(systemPath)) return false;
    // TRUE makes CopyFile fail rather than replace a file that has appeared since the test above.
    // Its result can be ignored because the next line asks for the file itself.
    CopyFile(systemPath, userPath, TRUE);
    return KV::IsExist(userPath);
}

CString SaveFileTitle() {
    CString code;
    if (!DL::GetMainStake(code) || code.IsEmpty()) return L"Temp";
    return code;
}

// Load takes over its result only after a complete read, so without a project, a stake code or a
// readable file `file` keeps what it held.
void ReadProjectFile(CHdmStructFile& file) {
    CString code;
    if (g_pVorlAppInfo == nullptr || !DL::GetMainStake(code) || code.IsEmpty()) return;
    const CString path = CString(g_pVorlAppInfo->CurPrjDir()) + L"\\" + code + L".xml";
    if (KV::IsExist(path)) file.Load(path);
}

CString FileFolder(const CString& path) {
    CString folder = KV::GetFilePath(path);
    folder.TrimRight(L'\\');
    return folder;
}

CString NameFault(const CListCtrl& list, int row, const CString& name) {
    if (name.IsEmpty()) return L"名称不能为空!";
    // The empty test above has to come first, because the first character is read here. It is
    // wrapped as a string of its own so that IsNum can judge it.
    const wchar_t first[2] = {name[0], 0};
    if (KV::IsNum(name) || KV::IsNum(first)) return L"名称命名规则:\n\n1.名称不能以数字开头.\n2.名称不能全为数字组成.";
    // The name is the record's element name in the file.
    if (!CHdmStructFile::IsRecordName(name))
        return L"名称命名规则:\n\n名称只能由文字、数字和\"_\"、\"-\"、\".\"组成.";
    // The row itself is skipped, so a rename from "Abc" to "ABC" passes. Case is ignored because
    // the Find functions of CHdmStructFile ignore it too, and of two such names they would reach
    // only the first.
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (i != row && list.GetItemText(i, 1).CompareNoCase(name) == 0) return L"名称不能重复,请重命名!";
    return CString();
}

CString NewName(const CListCtrl& list) {
    CString name;
    // With rows "新建1" and "新建3" the result is "新建2". The loop ends, since a list of n rows can
    // block at most n numbers.
    for (int n = 1;; ++n) {
        name.Format(L"新建%d", n);
        bool taken = false;
        for (int i = 0; i < list.GetItemCount() && !taken; ++i)
            taken = list.GetItemText(i, 1).CompareNoCase(name) == 0;
        if (!taken) return name;
    }
}

double ShownNumber(const CString& text) {
    double value = 0;
    ui::ReadTypedNumber(text, value);
    return value;
}

CString CellNumber(double value) {
    CString text;
    text.Format(L"%.4f", value);
    // Trailing zeros go down to two decimals.
    const int point = text.Find(L'.');
    // The point plus two decimals is the shortest form: "0.0750" loses one zero and stops at the
    // 5, "2.0000" stops at "2.00".
    while (point >= 0 && text.GetLength() > point + 3 && text[text.GetLength() - 1] == L'0')
        text.Delete(text.GetLength() - 1);
    return text;
}

void SetUpList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
}

// A row outside the list, such as -1, clears the mark everywhere.
void MarkRow(CKVListCtrl& list, int row) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemText(i, 0, i == row ? L"*" : L"");
}

void SelectRow(CKVListCtrl& list, int row) {
    // Marked first: the selection's notice loads the record already current.
    MarkRow(list, row);
    // Both bits are set because NewlySelected wants selected and focused together in the new
    // state.
    list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetSelectionMark(row);
}

void BeginNameEdit(CKVListCtrl& names, const NMLVDISPINFO& info) {
    if (info.item.iSubItem != 1) return;
    names.ShowInPlaceEdit(info.item.iItem, 1, names.GetItemText(info.item.iItem, 1));
}

// The list is not changed here. `name` and `old` may be filled even when the result is false, so
// the caller must go by the result.
bool EndNameEdit(const CKVListCtrl& names, const NMLVDISPINFO& info, CString& name, CString& old) {
    const int row = info.item.iItem;
    if (row < 0 || row >= names.GetItemCount() || info.item.iSubItem != 1 || info.item.pszText == nullptr)
        return false;
    name = info.item.pszText;
    old = names.GetItemText(row, 1);
    if (name == old) return false;
    const CString fault = NameFault(names, row, name);
    if (fault.IsEmpty()) return true;
    KV::ShowMessage(fault, nullptr);
    return false;
}

bool ShowRowsMenu(CWnd& owner, const CKVListCtrl& rows, const CWnd* wnd, CPoint point, UINT addId,
                  UINT deleteId) {
    // Window handles are compared, not object addresses, since one window can be wrapped by more
    // than one CWnd object.
    if (wnd == nullptr || wnd->GetSafeHwnd() != rows.GetSafeHwnd()) return false;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, addId, L"添加");
    menu.AppendMenu(MF_STRING, deleteId, L"删除");
    if (rows.GetFirstSelectedItemPosition() == nullptr) menu.EnableMenuItem(deleteId, MF_GRAYED);
    // The point is in screen coordinates. The choice reaches `owner` as a command, so true means
    // that the menu was shown, not that something was chosen.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, &owner);
    return true;
}

bool ChooseSaveFile(CWnd& owner, const CString& folder, CString& path) {
    CFileDialog dialog(FALSE, L"xml", SaveFileTitle(), kSaveFlags, kFileFilter, &owner);
    // Only the pointer is stored, so `folder` must stay unchanged until DoModal returns.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    // kSaveFlags has no overwrite prompt, so the question is asked here. `path` is already set
    // when the user declines.
    return !KV::IsExist(path) || KV::MsgYesNo(owner.GetSafeHwnd(), L"文件已经存在,是否覆盖原文件?", true);
}

bool ChooseOpenFile(CWnd& owner, const CString& folder, CString& path) {
    CFileDialog dialog(TRUE, L"xml", nullptr, kOpenFlags, kFileFilter, &owner);
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;
    path = dialog.GetPathName();
    return true;
}

CString StoredDataFolder(const CAcUiDialog& dialog) {
    CString folder;
    if (dialog.GetDialogData(kDataFolderItem, folder) && !folder.IsEmpty()) return folder;
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

void KeepDataFolder(CAcUiDialog& dialog, const CString& path, CString& folder) {
    folder = FileFolder(path);
    dialog.SetDialogData(kDataFolderItem, folder);
}

bool SaveDataFile(CAcUiDialog& dialog, const CHdmStructFile& file, const CString& path, CString& folder) {
    if (!file.Save(path)) {
        // Save itself only writes a debug trace, so this is where the user learns of the failure.
        KV::ShowMessage(L"文件保存失败!", nullptr);
        return false;
    }
    KeepDataFolder(dialog, path, folder);
    return true;
}

bool NewlySelected(const NMLISTVIEW& change) {
    // An item of -1 stands for a change to all rows. A row that is already selected and only gains
    // the focus does not count.
    return (change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && (change.uOldState & LVIS_SELECTED) == 0 &&
           (change.uNewState & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
}

bool Deselected(const NMLISTVIEW& change) {
    return (change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && (change.uOldState & LVIS_SELECTED) != 0 &&
           (change.uNewState & LVIS_SELECTED) == 0;
}

} // namespace structdlg
