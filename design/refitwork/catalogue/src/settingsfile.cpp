/*
 * Finds a per-user settings file and, when it is missing, seeds it from the first shipped copy
 * that exists. Success is judged by the user file being there at the end, not by the result of the
 * copy.
 */
#include "refitwork/catalogue/settingsfile.h"

#include "roadcore/frame/appinfo.h"

#include "commonkit/debugtrace.h"

#include "base/resources.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/msgbox.h"

namespace refitwork {
namespace {

bool Exists(const CString& path) {
    return !path.IsEmpty() && PathFileExists(path) && !PathIsDirectory(path);
}

} // namespace

bool LocateSettingsFile(const wchar_t* fileName, CString& path) {
    const CVorlAppInfo* info = g_pVorlAppInfo;
    if (info == nullptr || fileName == nullptr || *fileName == L'\0') return false;
    CString user;
    user.Format(L"%s\\%s", info->UserSettingsDir(), fileName);
    // Without a user folder the format above would give "\name", a path at the drive root;
    // emptied, it skips the copy and fails the last test.
    if (*info->UserSettingsDir() == L'\0') user.Empty();
    if (!user.IsEmpty() && !Exists(user)) {
        CString sources[3];
        if (*info->SysSettingsDir() != L'\0') sources[0].Format(L"%s\\%s", info->SysSettingsDir(), fileName);
        if (*info->Location() != L'\0') {
            sources[1].Format(L"%s\\sys\\%s", info->Location(), fileName);
            sources[2].Format(L"%s\\VedUdedIzaduzo\\sys\\%s", info->Location(), fileName);
        }
        // The first hit wins, so the order of the sources is their priority.
        const CString* found = nullptr;
        for (const CString& source : sources)
            if (found == nullptr && Exists(source)) found = &source;
        if (found == nullptr) return false;
        // Never over a copy that appeared meanwhile.
        CopyFile(*found, user, TRUE);
    }
    // Set even when the result is false; the earlier returns leave it untouched.
    path = user;
    if (Exists(user)) return true;
    DebugPrintf(L"\n%s不存在", fileName);
    return false;
}

void ShowBrokenInstallMessage() {
    MessageBox(nullptr, kBrokenInstallMessage, kMessageCaption, MB_OK | MB_ICONINFORMATION);
}

HINSTANCE ModuleResources() {
    return platform::ThisModule();
}

bool LocateRebuildSettings(CString& path) {
    if (LocateSettingsFile(kSettingsFileName, path)) return true;
    ShowBrokenInstallMessage();
    return false;
}

} // namespace refitwork
