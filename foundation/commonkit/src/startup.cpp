// Library start-up: commonkit's resources, INIT.ini, the settings paths, the
// CAD menu save file and the run-mode switches, set up when the library is
// loaded; and the library's version text.
#include "commonkit/startup.h"
#include "commonkit/cadhost.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/startup.h"
#include "commonkit/version.h"
#include "hostinternal.h"
#include "internal.h"
#include "resource_ids.h"

#include "base/resources.h"
#include "win/files.h"

#include <cwchar>
#include <string>

namespace {

// commonkit's string table, registered for the library's own module while it
// is loaded (and found next to the host's resources).
const platform::ResourceRegistration kResources({
    .strings = {{IDS_KV_MSGBOX_CAPTION, L"Tarvel提示！"}},
});

CString g_moduleFolder;

// The text of a source-control keyword after its label, without the closing "$".
std::wstring KeywordText(const wchar_t* keyword, const wchar_t* label) {
    std::wstring s = keyword;
    std::size_t start = s.find(label);
    start = start == std::wstring::npos ? 0 : start + wcslen(label);
    std::size_t end = s.rfind(L'$');
    if (end == std::wstring::npos || end < start) end = s.size();
    return s.substr(start, end - start);
}

struct LibraryStartUp {
    LibraryStartUp() {
        wchar_t file[MAX_PATH] = {};
        GetModuleFileName(kResources.Module(), file, MAX_PATH);
        g_moduleFolder = KV::GetFilePath(file);
        KV::detail::StartUp(g_moduleFolder);
    }
};
const LibraryStartUp kStartUp;

} // namespace

namespace KV {

CString detail::ModuleFolder() {
    return g_moduleFolder;
}

void detail::ResetCaches() {
    ResetSettings();
    ResetTraceSwitches();
    ResetNumberCaches();
    ResetRegistryCaches();
    ResetFolderCaches();
}

void detail::StartUp(const CString& moduleFolder) {
    CString initPath;
    initPath.Format(L"%sSys\\INIT.ini", moduleFolder);
    if (!IsExist(initPath)) initPath.Format(L"%sINIT.ini", moduleFolder);
    CInitSetting().SetFilePath(initPath);

    const wchar_t* missing = L"INIT.INI文件中没有设置";
    SetSettingsPaths(FixSystemDir(CInitSetting().GetSetting(L"SYS", missing, L"IniFilePath")),
                     FixSystemDir(CInitSetting().GetSetting(L"User", missing, L"IniFilePath")));

    CString work;
    if (GetWorkDir(work, true))
        CADMenuSetting().SetFilePath(work +
                                     CInitSetting().GetSetting(L"SaveFileName", L"ACADMenu.INI", L"CADMenu"));

    SetDSCommandLineToEXE(GetDSCommandLineToEXE());
    SetDSCommandLineToCAD(GetDSCommandLineToCAD());
    SetDSDialogToEXE(GetDSDialogToEXE());
    SetDSDialogToCAD(GetDSDialogToCAD());
    SetDSMacroToEXE(GetDSMacroToEXE());
    SetDSMacroToCAD(GetDSMacroToCAD());
    SetDSFormatLspList(GetDSFormatLspList());
}

void ResetKitState() {
    detail::ResetCaches();
    detail::ResetHostCaches();
}

void RestartKit(const wchar_t* moduleFolder) {
    ResetKitState();
    detail::StartUp(moduleFolder ? moduleFolder : L"");
}

const wchar_t* GetLibVersionNumber() {
    static const std::wstring version =
        platform::Format(L"[%s]-[%s]-[%s]", KeywordText(L"$Revision: 1.41 $", L"$Revision:").c_str(),
                         KeywordText(L"$Date: 2010/12/01 06:33:09 $", L"$Date:").c_str(),
                         KeywordText(L"$Author: tarvel $", L"$Author:").c_str());
    return version.c_str();
}

} // namespace KV
