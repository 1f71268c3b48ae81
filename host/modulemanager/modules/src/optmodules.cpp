#include "modulemanager/modules/optmodules.h"

#include "commonkit/folders.h"
#include "drafting/arxutil.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "mfc/cstring.h"

namespace modulemanager::modules {

const OptionalModule kOldRoad{
    L"Tarvel旧路改造设计", L"refitwork", {L"VedUdedIzaduzo\\sup\\refitwork.arx", nullptr}, L"refitwork.arx"};
const OptionalModule kInterchange{L"Tarvel互通式立交设计",
                                  L"rampwork",
                                  {L"Interchange\\sup\\rampwork.arx", L"Interchange\\sup\\rampmarks.arx"},
                                  L"rampwork.arx"};
const OptionalModule kZigzagGutter{
    L"锯齿形街沟", L"sawgutter", {L"RuzidaRuruvar\\sup\\sawgutter.arx", nullptr}, L"sawgutter.arx"};
const OptionalModule kTraffic{
    L"Tarvel交通设施设计", L"wayfinder", {L"TrafficSigns\\sup\\wayfinder.arx", nullptr}, L"wayfinder.arx"};

bool IsLoaded(const OptionalModule& module) {
    return KV::IsLoadedArx(module.loadedName);
}

void LoadModule(const OptionalModule& module) {
    if (IsLoaded(module)) {
        acutPrintf(L"\n%s 已经加载了!", module.title);
        return;
    }
    // A relative path would load whatever lies below the current folder.
    CString install;
    if (!KV::GetInstallDir(install) || install.IsEmpty()) {
        acutPrintf(L"\n找不到软件的安装目录,没有加载%s!", module.title);
        return;
    }
    for (const wchar_t* file : module.files) {
        if (file == nullptr) continue;
        const CString path = install + file;
        if (acedArxLoad(path) != RTNORM) acutPrintf(L"\n加载“%s”失败", static_cast<const wchar_t*>(path));
    }
}

void UnloadModule(const OptionalModule& module) {
    if (!IsLoaded(module)) return;
    if (acedArxUnload(module.unloadFile) == RTNORM)
        acutPrintf(L"\n%s 成功卸载了!", module.title);
    else
        acutPrintf(L"\n%s 卸载失败!", module.title);
}

} // namespace modulemanager::modules
