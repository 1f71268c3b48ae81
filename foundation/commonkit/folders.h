// The suite's folders: installation, local data and work folders, folder
// variables in setting texts, the current project folder, the folder
// browser and the process search path.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

class CStringArray;

// The base folder of KV::FixSystemDir.
enum FSD_DirType : int {
    FSD_ACADR14 = 1,
    FSD_ACADR15 = 2,
    FSD_INSTALL = 4,
    FSD_LOCAL = 8,
    FSD_WORK = 16,
    FSD_ACAD = 32,
};

namespace KV {

// Folders end with one backslash.
bool GetInstallDir(CString& folder);
bool GetLocalDir(CString& folder);
// Creates the work folder when it is missing; `flag` has no effect.
bool GetWorkDir(CString& folder, bool flag = true);

// The base folder joined with `subPath` and a backslash; "" when unknown.
CString FixSystemDir(FSD_DirType type, const wchar_t* subPath);
// Expands %INSTALLDIR%, %LOCALDIR%, %WORKDIR%, %ACADDIR%, %ACAD14DIR%,
// %ACAD15DIR% and the caller's variables in every text, in place.
void FixSystemDir(CStringArray& texts, const CStringArray& names, const CStringArray& values);
CString FixSystemDir(const wchar_t* text);

// The maker's shared CAD folder under the common files folder (no trailing backslash).
bool GetKVCommonFilesDir(CString& folder);

bool SetSoftwareProjectDir(const wchar_t* folder);
bool GetSoftwareProjectDir(CString& folder);
bool GetSoftwareProjectName(CString& name);

// The shell's folder browser; true when a file-system folder was chosen.
bool GetDirFormShell(HWND owner, const wchar_t* title, CString& folder);

// Adds folders (separated by ";") to the end of the process's Path, each
// once, as whole entries compared without regard to case.
bool AddPathEnvironmentVariable(const wchar_t* folders);
// Removes those folders from the process's Path as whole entries.
bool RemovePathEnvironmentVariable(const wchar_t* folders);

} // namespace KV

#pragma GCC visibility pop
