/*
 * Holds the path of the current project for the whole process and reads and writes the user type
 * in an ini file under the install folder. SetCurPrj also moves the process's current directory,
 * while the getters work from the stored path alone.
 */
#include "roadstore/curprj.h"

#include "base/crt.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "win/files.h"

namespace DL {
namespace {

const wchar_t* const kUserTypeName = L"设计院类型"; // section and key

CString& CurrentProject() {
    // Allocated once and not deleted, so it can still be used while other statics are destroyed at
    // exit.
    static CString* project = new CString;
    return *project;
}

CString WithoutTrailingSeparators(CString folder) {
    folder.TrimRight(L"\\/");
    return folder;
}

CString UserTypeFile() {
    CString install;
    if (!KV::GetInstallDir(install)) return CString();
    return install + L"Sys\\kvvrcfg.ini";
}

} // namespace

bool SetCurPrj(const wchar_t* path) {
    if (!path || !KV::IsExist(path)) return false;
    CurrentProject() = path;
    // Trimming turns "C:\" into "C:", which Windows takes as the current folder of that drive, not
    // its root.
    const CString folder = WithoutTrailingSeparators(KV::GetFilePath(path));
    // A project at the top of a drive or of the native root keeps its root.
    const CString target = folder.IsEmpty() || folder.Right(1) == L":" ? KV::GetFilePath(path) : folder;
    return SetCurrentDirectory(target) != FALSE;
}

bool GetCurPrj(CString& path) {
    path = CurrentProject();
    return true;
}

bool GetCurPrjDir(CString& folder) {
    if (!CurrentProject().IsEmpty()) {
        folder = WithoutTrailingSeparators(KV::GetFilePath(CurrentProject()));
        return true;
    }
    CString work;
    // With no project the work folder stands in; if that fails too, the folder is empty and the
    // result still true.
    folder = KV::GetWorkDir(work, true) ? WithoutTrailingSeparators(work) : CString();
    return true;
}

bool GetCurPrjName(CString& name) {
    name.Empty();
    if (CurrentProject().IsEmpty()) return false;
    name = KV::GetFileTitle(CurrentProject());
    return true;
}

void SetUserType(int type) {
    const CString file = UserTypeFile();
    if (file.IsEmpty()) return;
    INISetting settings;
    settings.SetFilePath(file); // a missing file is made by the write below
    CString value;
    value.Format(L"%d", type);
    settings.SetSetting(kUserTypeName, value, kUserTypeName);
}

// Gives -1 when the file or the setting is missing.
int GetUserType() {
    const CString file = UserTypeFile();
    if (file.IsEmpty() || !KV::IsExist(file)) return -1;
    INISetting settings;
    settings.SetFilePath(file);
    return KV::GetSettingInteger(settings, kUserTypeName, -1, kUserTypeName);
}

void ResetCurPrj() {
    CurrentProject().Empty();
}

} // namespace DL
