// The last project and the membership services.
#include "setupdesk/project/kvproject.h"

#include "setupdesk/project/dockpane.h"

#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"

namespace {

const wchar_t* const kRecentKey = L"Recent Project List";

} // namespace

namespace setupdesk {

CString ProductRegPath() {
    if (g_pVorlAppInfo && *g_pVorlAppInfo->RegPath()) return g_pVorlAppInfo->RegPath();
    return KV::GetSoftRegItem();
}

} // namespace setupdesk

bool CKVProject::GetLastProject(CString& path) {
    return KV::GetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath() + L"\\" + kRecentKey, L"Project1",
                         path);
}

void CKVProject::SetLastProject(const wchar_t* path) {
    KV::SetRegStr(HKEY_CURRENT_USER, setupdesk::ProductRegPath() + L"\\" + kRecentKey, L"Project1",
                  path ? path : L"");
}

bool CKVProject::AddToProject(const wchar_t* path) {
    return g_pDockPane && g_pDockPane->AddFileToProject(path, true);
}

ProjectAddition CKVProject::PutInProject(const wchar_t* path) {
    return g_pDockPane ? g_pDockPane->PutFileInProject(path, true) : ProjectAddition::kNoProject;
}

bool CKVProject::RemoveFromProject(const wchar_t* path) {
    return g_pDockPane && g_pDockPane->RemoveFileFromProject(path, true);
}

namespace DL {
bool AddToProject(const wchar_t* path) {
    return CKVProject::AddToProject(path);
}
bool RemoveFromProject(const wchar_t* path) {
    return CKVProject::RemoveFromProject(path);
}
ProjectAddition PutInProject(const wchar_t* path) {
    return CKVProject::PutInProject(path);
}
} // namespace DL
