// The module's entry: application load and unload (the LISP function table
// is defined, removed and dispatched by modulekit), the published LISP
// symbols and the command KVZZ.
#include "lisptable.h"

#include "modulekit/entry.h"
#include "modulekit/rbchain.h"

#include "drafting/cadvar.h"
#include "drafting/editorreactor.h"
#include "drafting/settings.h"

#include "commonkit/cadhost.h"
#include "commonkit/cadmenu.h"
#include "commonkit/debugtrace.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "commonkit/strtools.h"

#include "base/winconst.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "win/env.h"

#include <cstdlib>

namespace drafting::shell {

namespace {

bool g_restoreMenusOnUnload = true;
constexpr const wchar_t* kCommandGroup = L"drafting";

void ZoomExtents() {
    KV::ZoomE();
}

// Publishes one symbol.
void Publish(const wchar_t* name, const modulekit::RbChain& value) {
    if (value) acedPutSym(name, value.get());
}

modulekit::RbChain Text(const wchar_t* text) {
    return modulekit::RbChain(acutBuildList(RTSTR, text ? text : L"", 0));
}

modulekit::RbChain Real(double value) {
    return modulekit::RbChain(acutBuildList(RTREAL, value, 0));
}

// Section GC of the initial settings: "value,Double", "value,Int" or
// "text,anything" becomes the LISP symbol GC::<key>.
void PublishProjectSymbols() {
    CStringArray keys, values;
    KV::CInitSetting().GetAllKeysAndValues(L"GC", keys, values);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        CStringArray fields;
        KVOLD::DisCommaString(values[i], fields, false);
        if (fields.GetSize() != 2) continue;
        CString symbol = L"GC::" + keys[i];
        if (fields[1].CompareNoCase(L"Double") == 0) {
            Publish(symbol, Real(KV::SettingNumber(fields[0], 0.0, KV::SettingPlace(KV::CInitSetting().GetFilePath(), L"GC", keys[i]))));
        } else if (fields[1].CompareNoCase(L"Int") == 0) {
            modulekit::RbChain rb(acutNewRb(RTSHORT));
            rb->resval.rint = static_cast<short>(
                KV::SettingInteger(fields[0], 0, KV::SettingPlace(KV::CInitSetting().GetFilePath(), L"GC", keys[i])));
            Publish(symbol, rb);
        } else {
            Publish(symbol, Text(fields[0]));
        }
    }
}

void PublishFolderSymbols() {
    CString folder;
    KV::GetAcadR14Path(folder);
    Publish(L"%ACAD14Dir%", Text(folder));
    KV::GetAcadR15Path(folder);
    Publish(L"%ACAD15Dir%", Text(folder));
    CString dir;
    Publish(L"%InstallDir%", Text(KV::GetInstallDir(dir) ? dir.GetString() : L""));
    dir.Empty();
    Publish(L"%LocalDir%", Text(KV::GetLocalDir(dir) ? dir.GetString() : L""));
    dir.Empty();
    Publish(L"%WorkDir%", Text(KV::GetWorkDir(dir, true) ? dir.GetString() : L""));
    Publish(L"%ZERO%", Real(KV::ZERO()));
    Publish(L"%DoubleEQ%", Real(KV::GetDoubleEQ()));
    Publish(L"%PointEQ%", Real(KV::GetPointEQ()));
    Publish(L"%VectorEQ%", Real(KV::GetVectorEQ()));
}

void ApplyLauncherProfile() {
    wchar_t buffer[1024] = L"";
    DWORD n = GetEnvironmentVariable(L"ACADCurrentProfiles", buffer, 1024);
    if (n > 0 && n < 1024) {
        g_restoreMenusOnUnload = false;
        CString productKey;
        KV::GetCADRegPos(productKey);
        CString profiles;
        profiles.Format(L"%s\\Profiles", productKey);
        KV::SetRegStr(HKEY_CURRENT_USER, profiles, L"", buffer);
        SetEnvironmentVariable(L"ACADCurrentProfiles", nullptr);
    }
    n = GetEnvironmentVariable(L"SoftwareProfileKey", buffer, 1024);
    if (n > 0) SetEnvironmentVariable(L"SoftwareProfileKey", nullptr);
}

void InitApplication(void*) {
    CString common;
    if (KV::GetKVCommonFilesDir(common)) KV::AddPathEnvironmentVariable(common);

    g_restoreMenusOnUnload = true;
    Acad::ErrorStatus es = acedRegCmds->addCommand(kCommandGroup, L"KVZZ", L"KVZZ",
                                                   ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET, &ZoomExtents);
    if (es != Acad::eOk)
        DebugPrintf(L"\nUnexpect: drafting could not register KVZZ (%s)", acadErrorStatusText(es));
    ApplyLauncherProfile();
    KV::SysINI().SetFilePath(KV::SysINIFilePath());
    KV::UserINI().SetFilePath(KV::UserINIFilePath());
    PublishProjectSymbols();
    PublishFolderSymbols();
    KV::CreateCadVarKeeper();
    KV::CreateEditorReactor();
}

void UnloadApplication() {
    acedRegCmds->removeGroup(kCommandGroup);
    KV::DestroyCadVarKeeper();
    if (g_restoreMenusOnUnload) {
        KV::SetIsInSoftware(false);
        CString profile;
        KV::SRCADMenu(false, profile);
    }
    KV::DestroyEditorReactor();
}

} // namespace

} // namespace drafting::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace drafting::shell;
    static const modulekit::Module module{
        .name = L"drafting", .lisp = &g_lispTable, .init = InitApplication, .unload = UnloadApplication};
    return modulekit::EntryPoint(module, msg, appId);
}
