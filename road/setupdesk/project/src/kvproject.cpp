// The last project, the membership services and the project-relative paths.
#include "setupdesk/project/kvproject.h"

#include "setupdesk/project/dockpane.h"

#include "commonkit/regkey.h"
#include "roadcore/frame/appinfo.h"

#include <vector>

namespace {

const wchar_t* const kRecentKey = L"Recent Project List";

std::vector<CString> Components(const CString& path) {
    std::vector<CString> parts;
    CString part;
    for (int i = 0; i < path.GetLength(); ++i) {
        const wchar_t c = path[i];
        if (c == L'\\' || c == L'/') {
            if (!part.IsEmpty()) parts.push_back(part);
            part.Empty();
        } else {
            part += c;
        }
    }
    if (!part.IsEmpty()) parts.push_back(part);
    return parts;
}

bool HasDrive(const CString& path) {
    return path.GetLength() >= 2 && path[1] == L':';
}

} // namespace

namespace setupdesk {

CString ProductRegPath() {
    if (g_pVorlAppInfo && *g_pVorlAppInfo->RegPath()) return g_pVorlAppInfo->RegPath();
    return KV::GetSoftRegItem();
}

bool ToRelativePath(const wchar_t* folder, const wchar_t* absolutePath, CString& out) {
    const std::vector<CString> base = Components(folder ? folder : L"");
    const std::vector<CString> target = Components(absolutePath ? absolutePath : L"");
    if (base.empty() || target.empty() || base[0].CompareNoCase(target[0]) != 0) return false;
    std::size_t common = 0;
    while (common < base.size() && common < target.size() && base[common].CompareNoCase(target[common]) == 0)
        ++common;
    if (common == target.size()) return false; // the folder itself or one above it
    CString relative;
    if (common == base.size()) relative = L".\\";
    for (std::size_t i = common; i < base.size(); ++i)
        relative += L"..\\";
    for (std::size_t i = common; i < target.size(); ++i) {
        relative += target[i];
        if (i + 1 < target.size()) relative += L"\\";
    }
    out = relative;
    return true;
}

bool ToAbsolutePath(const wchar_t* folder, const wchar_t* storedPath, CString& out) {
    const CString stored = storedPath ? storedPath : L"";
    if (HasDrive(stored)) {
        out = stored;
        return true;
    }
    std::vector<CString> parts = Components(folder ? folder : L"");
    const bool unc = folder && folder[0] == L'\\' && folder[1] == L'\\';
    const std::size_t keep = parts.empty() ? 0 : 1; // the drive stays
    for (const CString& part : Components(stored)) {
        if (part == L".") continue;
        if (part == L"..") {
            if (parts.size() > keep) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    CString path = unc ? L"\\\\" : L"";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) path += L"\\";
        path += parts[i];
    }
    out = path;
    return true;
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
} // namespace DL
