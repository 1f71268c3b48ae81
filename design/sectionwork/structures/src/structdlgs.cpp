// The structure dialogs' shared pieces.
#include "structdlgs.h"

#include "sectionwork/structures/structfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ui/commdlg.h"
#include "win/files.h"

namespace structdlg {

const DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
const DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
const wchar_t kFileFilter[] = L"横断面绘制数据文件(*.xml)|*.xml|所有文件 (*.*)|*.*|";

bool PrepareLibrary(CString& userPath, CString& systemPath) {
    const CString install = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->Location()) : CString();
    const CString user = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->UserSettingsDir()) : CString();
    systemPath = install + L"\\Sys\\hdmDraw.xml";
    userPath = user + L"\\hdmDraw.xml";
    if (KV::IsExist(userPath)) return true;
    if (!KV::IsExist(systemPath)) return false;
    CopyFile(systemPath, userPath, TRUE);
    return KV::IsExist(userPath);
}

CString SaveFileTitle() {
    CString code;
    if (!DL::GetMainStake(code) || code.IsEmpty()) return L"Temp";
    return code;
}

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
    const wchar_t first[2] = {name[0], 0};
    if (KV::IsNum(name) || KV::IsNum(first)) return L"名称命名规则:\n\n1.名称不能以数字开头.\n2.名称不能全为数字组成.";
    // The name is the record's element name in the file.
    if (!CHdmStructFile::IsRecordName(name))
        return L"名称命名规则:\n\n名称只能由文字、数字和\"_\"、\"-\"、\".\"组成.";
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (i != row && list.GetItemText(i, 1).CompareNoCase(name) == 0) return L"名称不能重复,请重命名!";
    return CString();
}

CString NewName(const CListCtrl& list) {
    CString name;
    for (int n = 1;; ++n) {
        name.Format(L"新建%d", n);
        bool taken = false;
        for (int i = 0; i < list.GetItemCount() && !taken; ++i)
            taken = list.GetItemText(i, 1).CompareNoCase(name) == 0;
        if (!taken) return name;
    }
}

CString CellNumber(double value) {
    CString text;
    text.Format(L"%.4f", value);
    // Trailing zeros go down to two decimals.
    const int point = text.Find(L'.');
    while (point >= 0 && text.GetLength() > point + 3 && text[text.GetLength() - 1] == L'0')
        text.Delete(text.GetLength() - 1);
    return text;
}

void SetUpList(CKVListCtrl& list) {
    list.SetKVListCtrlStyle(5);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.EnableSort(0);
}

void MarkRow(CKVListCtrl& list, int row) {
    for (int i = 0; i < list.GetItemCount(); ++i)
        list.SetItemText(i, 0, i == row ? L"*" : L"");
}

bool NewlySelected(const NMLISTVIEW& change) {
    return (change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && (change.uOldState & LVIS_SELECTED) == 0 &&
           (change.uNewState & (LVIS_SELECTED | LVIS_FOCUSED)) == (LVIS_SELECTED | LVIS_FOCUSED);
}

bool Deselected(const NMLISTVIEW& change) {
    return (change.uChanged & LVIF_STATE) != 0 && change.iItem >= 0 && (change.uOldState & LVIS_SELECTED) != 0 &&
           (change.uNewState & LVIS_SELECTED) == 0;
}

} // namespace structdlg
