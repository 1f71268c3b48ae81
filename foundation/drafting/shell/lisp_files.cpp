// LISP functions: files, folders and settings files.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/arxutil.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"

#include "commonkit/cadmenu.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "commonkit/strtools.h"
#include "commonkit/version.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"
#include "win/msgbox.h"
#include "win/profile.h"

namespace drafting::shell {

namespace {

void RetFolder(bool ok, const CString& folder) {
    acedRetStr(ok ? folder.GetString() : L"");
}

void RetBool(bool ok) {
    if (ok)
        acedRetT();
    else
        acedRetNil();
}

// The file pattern's matches, as the C library's find-first/find-next
// yields them.
resbuf* FindFiles(const wchar_t* pattern) {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    WIN32_FIND_DATA data;
    HANDLE find = FindFirstFile(pattern, &data);
    if (find == INVALID_HANDLE_VALUE) return nullptr;
    do {
        resbuf* rb = KV::NewRbText(data.cFileName);
        if (tail)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
    } while (FindNextFile(find, &data));
    FindClose(find);
    return head;
}

// T or nil as an optional flag after a string: false when refused.
bool OptionalFlag(const resbuf* rb, bool& flag) {
    flag = false;
    if (rb == nullptr) return true;
    if (rb->rbnext != nullptr) return false;
    if (rb->restype == RTT) flag = true;
    return rb->restype == RTT || rb->restype == RTNIL;
}

} // namespace

int lsp_kv_findfile() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR) {
        acutPrintf(L"\n(kv_findfile)文件查找参数错!");
        acedRetNil();
        return RTNORM;
    }
    CString pattern(a->resval.rstring);
    if (pattern.GetLength() > 199) pattern.Truncate(199);
    RetList(RbChain(FindFiles(pattern)));
    return RTNORM;
}

int lsp_kv_delfile() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR) {
        acutPrintf(L"\n(kv_delfile)必须跟字符串!");
        return RTNORM;
    }
    if (a->resval.rstring == nullptr || *a->resval.rstring == 0 || !DeleteFile(a->resval.rstring)) acedRetT();
    return RTNORM;
}

int lsp_kv_deletefiles() {
    const resbuf* a = acedGetArgs();
    bool flag = false;
    if (a == nullptr || a->restype != RTSTR || !OptionalFlag(a->rbnext, flag)) {
        if (a) acutPrintf(L"%s", L"\n KV_DeleteFiles 参数错");
        PrintLines({L"\n KV_DeleteFiles", L"\n 功能:删除文件,支持通配符",
                    L"\n 用法:KV_DeleteFiles 路径文件名 [t(送到回收站)|nil(不送到回收站,默认值)]",
                    L"\n      当最后一个参数为 T 是表明否送到回收站", L"\n 返回: T 成功 nil 失败"});
        return RTNORM;
    }
    RetBool(KV::DeleteFiles(a->resval.rstring, flag));
    return RTNORM;
}

int lsp_kv_deletetree() {
    const resbuf* a = acedGetArgs();
    bool flag = false;
    if (a == nullptr || a->restype != RTSTR || !OptionalFlag(a->rbnext, flag)) {
        if (a) acutPrintf(L"%s", L"\n KV_DeleteTree 参数错");
        PrintLines({L"\n KV_DeleteTree", L"\n 功能:删除目录树",
                    L"\n 用法:KV_DeleteTree 目录名 [t(送到回收站)|nil(不送到回收站,默认值)]",
                    L"\n      当最后一个参数为 T 是表明否送到回收站",
                    L"\n 返回: T 成功(也可能本来就不存该目录) nil 失败"});
        return RTNORM;
    }
    // Empty paths and roots are refused by the tree helper itself.
    RetBool(KV::DeleteTree(a->resval.rstring, flag));
    return RTNORM;
}

int lsp_kv_mkmdir() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR) {
        if (a) acutPrintf(L"%s", L"\n KV_MkMDir参数错");
        PrintLines({L"\n KV_MkMDir", L"\n 功能：创建多级目录", L"\n 用法：KV_MkMDir 目录名",
                    L"\n 返回：T 成功 NIL 失败", L"\n 注意：该函数所创建的目录可以是多级的"});
        return RTNORM;
    }
    KV::MkMDir(a->resval.rstring);
    RetBool(KV::IsExist(a->resval.rstring));
    return RTNORM;
}

int lsp_kv_getsoftpath() {
    CString folder;
    bool ok = KV::GetInstallDir(folder);
    RetFolder(ok, folder);
    return RTNORM;
}

int lsp_kv_getlocaldir() {
    CString folder;
    bool ok = KV::GetLocalDir(folder);
    RetFolder(ok, folder);
    return RTNORM;
}

int lsp_kv_getsoftuserpath() {
    AfxMessageBox(L"函数名：KV_GetSoftUserPath\n当前返回的本地目录", MB_OK);
    return lsp_kv_getlocaldir();
}

int lsp_kv_getworkdir() {
    CString folder;
    bool ok = KV::GetWorkDir(folder, false);
    RetFolder(ok, folder);
    return RTNORM;
}

int lsp_kv_softinfo() {
    CString install, local, work;
    KV::GetInstallDir(install);
    KV::GetLocalDir(local);
    KV::GetWorkDir(work, false);
    CString menu = KV::CADMenuSetting().GetFilePath();
    CString project = KV::CGCSetting().GetFilePath();
    acutPrintf(L"\n");
    acutPrintf(L"\n          ******** 当前软件信息 ********");
    acutPrintf(L"\n             软件名称：   %s",
               KV::CInitSetting().GetSetting(L"SoftName", L"软件名错误", L"System"));
    acutPrintf(L"\n           软件版本号：   %s",
               KV::CInitSetting().GetSetting(L"Version", L"版本号错误", L"System"));
    acutPrintf(L"\n         软件安装目录：   %s", install);
    acutPrintf(L"\n         本地数据目录：   %s", local);
    acutPrintf(L"\n         软件工作目录：   %s", work);
    acutPrintf(L"\n       系统初始化文件：   %s", KV::CInitSetting().GetFilePath());
    acutPrintf(L"\n         用户设置文件：   %s", KV::UserINIFilePath());
    acutPrintf(L"\n         系统设置文件：   %s", KV::SysINIFilePath());
    acutPrintf(L"\n      CAD菜单保存路径：   %s", menu.IsEmpty() ? CString(L"没有！") : menu);
    acutPrintf(L"\n     当前工程设置文件：   %s",
               project.IsEmpty() ? CString(L"还没有设置当前工程路径") : project);
    acutPrintf(L"\n     系统文字宽度比例：   %f", KV::GetTextWidthFactor());
    acutPrintf(L"\n         函数库版本号：   %s", KV::GetLibVersionNumber());
    acutPrintf(L"\n      CAD函数库版本号：   %s", KV::GetCADLibVersionNumber());
    acutPrintf(L"\n");
    acutPrintf(L"\n     ***** 请使用 KV_ErrLogInfo 查看错误记录相关内容");
    return RTNORM;
}

namespace {

int SetIniFile(INISetting& setting, const wchar_t* usage, bool project) {
    const resbuf* a = acedGetArgs();
    if (a && a->restype == RTSTR && KV::IsExist(a->resval.rstring)) {
        RetBool(setting.SetFilePath(a->resval.rstring));
        return RTNORM;
    }
    acutPrintf(L"%s", project ? L"功能： 设置工程设置文件名！\n" : L"功能： 设置系统设置文件名！\n");
    acutPrintf(L"%s", usage);
    acutPrintf(project ? L"注意： 当前工程设置文件为： %s\n" : L"注意： 在系统初始化时已为： %s\n",
               setting.GetFilePath());
    acedRetNil();
    return RTNORM;
}

struct ItemTexts {
    const wchar_t* name; // KV_GetUserINIItem
    const wchar_t* purpose;
};

void ItemUsage(const ItemTexts& t, bool withError, bool setter) {
    if (withError) acutPrintf(L"\n %s 参数错！", t.name);
    acutPrintf(L"\n %s ", t.name);
    acutPrintf(L"%s", t.purpose);
    if (setter)
        acutPrintf(L"\n 用法： %s 要设置的串名 要设置的串值  [应用程序名]", t.name);
    else
        acutPrintf(L"\n 用法： %s 要取的串  [应用程序名]", t.name);
    PrintLines(
        {L"\n 注意： 当 [应用程序名] 省去时为 [Setting] ", L"\n        如果没有这个值则返回为空字符串"});
}

// The optional section argument: "Setting" when missing or empty; false
// when it is not a string.
bool Section(const resbuf* rb, CString& section) {
    section = L"Setting";
    if (rb == nullptr) return true;
    if (rb->restype != RTSTR) return false;
    if (rb->resval.rstring && *rb->resval.rstring) section = rb->resval.rstring;
    return true;
}

int GetItem(INISetting& setting, const ItemTexts& t) {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || a->restype != RTSTR) {
        ItemUsage(t, false, false);
        return RTNORM;
    }
    CString section;
    if (!Section(a->rbnext, section)) {
        ItemUsage(t, true, false);
        return RTNORM;
    }
    acedRetStr(setting.GetSetting(a->resval.rstring, L"", section));
    return RTNORM;
}

int SetItem(INISetting& setting, const ItemTexts& t) {
    const resbuf* a = acedGetArgs();
    const resbuf* v = a ? a->rbnext : nullptr;
    if (a == nullptr || a->restype != RTSTR || a->resval.rstring == nullptr || *a->resval.rstring == 0 ||
        v == nullptr || v->restype != RTSTR) {
        ItemUsage(t, false, true);
        return RTNORM;
    }
    CString section;
    if (!Section(v->rbnext, section)) {
        ItemUsage(t, true, true);
        return RTNORM;
    }
    RetBool(setting.SetSetting(a->resval.rstring, v->resval.rstring, section));
    return RTNORM;
}

void RetPath(const CString& path) {
    if (path.IsEmpty())
        acedRetNil();
    else
        acedRetStr(path);
}

} // namespace

int lsp_kv_setuserini() {
    return SetIniFile(KV::UserINI(), L"用法： KV_SetUserINI  INI文件 \n", false);
}
int lsp_kv_setsysini() {
    return SetIniFile(KV::SysINI(), L"用法： KV_SetSysINI  INI文件 \n", false);
}
int lsp_kv_setgcini() {
    return SetIniFile(KV::CGCSetting(), L"用法： KV_SetGCINI  INI文件 \n", true);
}

int lsp_kv_getuseriniitem() {
    return GetItem(KV::UserINI(), {L"KV_GetUserINIItem", L"\n 功能： 取用户配置数据"});
}
int lsp_kv_getsysiniitem() {
    return GetItem(KV::SysINI(), {L"KV_GetSysINIItem", L"\n 功能： 取系统配置数据"});
}
int lsp_kv_getgciniitem() {
    return GetItem(KV::CGCSetting(), {L"KV_GetGCINIItem", L"\n 功能： 取当前工程配置数据"});
}
int lsp_kv_setuseriniitem() {
    return SetItem(KV::UserINI(), {L"KV_SetUserINIItem", L"\n 功能： 设用户配置数据"});
}
int lsp_kv_setsysiniitem() {
    return SetItem(KV::SysINI(), {L"KV_SetSysINIItem", L"\n 功能： 取系统配置数据"});
}
int lsp_kv_setgciniitem() {
    return SetItem(KV::CGCSetting(), {L"KV_SetGCINIItem", L"\n 功能： 设置工程配置数据"});
}

int lsp_kv_userinifilepath() {
    RetPath(KV::UserINIFilePath());
    return RTNORM;
}
int lsp_kv_sysinifilepath() {
    RetPath(KV::SysINIFilePath());
    return RTNORM;
}
int lsp_kv_gcinifilepath() {
    RetPath(KV::GCINIFilePath());
    return RTNORM;
}

int lsp_kv_setgcinipath() {
    const resbuf* a = acedGetArgs();
    auto usage = [] {
        PrintLines({L"\n KV_SetGCIniPath", L"\n 功能：设工程INI中可能会用到的字段对照文件路径名",
                    L"\n 用法：KV_SetGCIniPath 文件名相对路径",
                    L"\n   如：KV_SetGCIniPath \"Is\\SetGetDa.dat\""});
    };
    if (a == nullptr || a->restype != RTSTR) {
        usage();
        acedRetNil();
        return RTNORM;
    }
    CString install;
    if (!KV::GetInstallDir(install)) install.Empty();
    CString path = install + a->resval.rstring;
    if (!KV::IsExist(path)) {
        acutPrintf(L"\n 您提供的工程INI字段对照文件路径 [%s] 错误!", path);
        usage();
        acedRetNil();
        return RTNORM;
    }
    CString debug;
    GetPrivateProfileString(L"Option", L"Debug", L"False", debug.GetBuffer(40960), 40960, path);
    debug.ReleaseBuffer();
    debug.Trim();
    KV::SetIniEcho(debug.CompareNoCase(L"true") == 0);
    CString name;
    GetPrivateProfileString(L"Option", L"PrjIniFileName", L"Project.dat", name.GetBuffer(1024), 1024, path);
    name.ReleaseBuffer();
    KV::SetGCSettingFileName(name);
    CStringArray keys, values;
    KV::ReadIni(L"SimpleName--FullName", keys, values, path);
    for (INT_PTR i = 0; i < keys.GetSize() && i < values.GetSize(); ++i)
        KV::SetProjectFieldMapEntry(keys[i], values[i]);
    acedRetT();
    return RTNORM;
}

int lsp_kv_writeini() {
    RetBool(KV::WriteIni(acedGetArgs(), nullptr));
    return RTNORM;
}

int lsp_kv_readini() {
    static CStringArray keys, values;
    if (!KV::ReadIni(acedGetArgs(), keys, values, nullptr) || keys.GetSize() == 0) {
        acedRetNil();
        return RTNORM;
    }
    RbList list;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        list.Add(acutNewRb(RTLB));
        list.Add(KV::NewRbText(keys[i]));
        list.Add(KV::NewRbText(i < values.GetSize() ? values[i].GetString() : L""));
        list.Add(acutNewRb(RTLE));
    }
    RetList(list.Take());
    return RTNORM;
}

int lsp_kv_deliniitem() {
    RetBool(KV::DelIniItem(acedGetArgs(), nullptr));
    return RTNORM;
}

int lsp_kv_restorecadmenu() {
    CString profile;
    RetBool(KV::SRCADMenu(false, profile));
    return RTNORM;
}

int lsp_kv_setonuse() {
    const resbuf* a = acedGetArgs();
    if (a == nullptr || (a->restype != RTSHORT && a->restype != RTLONG)) {
        acedRetNil();
        return RTNORM;
    }
    int code = static_cast<int>(NumberOf(a));
    if (KV::SetOnUse(code))
        acedRetInt(code);
    else
        acedRetNil();
    return RTNORM;
}

int lsp_kv_getzulpart() {
    acedRetInt(static_cast<int>(KV::GetZULPart()));
    return RTNORM;
}

} // namespace drafting::shell
