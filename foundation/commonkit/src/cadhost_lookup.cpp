// The CAD host installation lookup: the release configured in INIT.ini, the
// host's release and product keys, its current profile and its folders.
#include "commonkit/cadhost.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "hostinternal.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/registry.h"

namespace {

const wchar_t kCadKey[] = L"Software\\Autodesk\\AutoCAD";

CString ConfiguredRelease() {
    CString release = KV::CInitSetting().GetSetting(L"ACADVer", L"", L"CADCmdLine");
    release.Trim();
    return release;
}

// The host's own string values are read with a buffer of 2,048 bytes.
bool ReadCadRegStr(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, CString& text) {
    CString value;
    if (!KV::GetRegStr(root, keyPath, valueName, value)) return false;
    if (value.GetLength() > 1023) value.Truncate(1023);
    text = value;
    return true;
}

bool KeyExists(HKEY root, const CString& path) {
    CKey key;
    return key.Open(root, path, KEY_READ) != 0;
}

// Searches the product keys under root\base for the first one that holds
// `subPath`; `subPath` becomes the full key path.
bool FindRegPosBySubKey(HKEY root, const CString& base, CString& subPath) {
    CKey key;
    DWORD count = 0;
    if (!key.Open(root, base, KEY_READ) || !key.GetSubKeyCount(count)) return false;
    subPath.TrimLeft(L'\\');
    for (DWORD i = 0; i < count; ++i) {
        CString name;
        if (!key.EnumKey(i, name)) continue;
        CString candidate = base + L"\\" + name + L"\\" + subPath;
        if (KeyExists(root, candidate)) {
            subPath = candidate;
            return true;
        }
    }
    return false;
}

CString LastComponent(CString path) {
    path.TrimRight(L'\\');
    int slash = path.ReverseFind(L'\\');
    return slash < 0 ? path : path.Mid(slash + 1);
}

// The folder of one product key when it holds the host's program.
bool CheckCadProductFolder(const CString& release, const CString& product, CString& folder) {
    CString key;
    key.Format(L"%s\\R%s\\%s", kCadKey, release.GetString(), product.GetString());
    CString location;
    if (!ReadCadRegStr(HKEY_LOCAL_MACHINE, key, L"AcadLocation", location)) return false;
    location.TrimRight(L'\\');
    if (location.IsEmpty() || !KV::IsExist(location + L"\\Acad.exe")) return false;
    folder = location + L"\\";
    return true;
}

// The folder of the program that the automation server's class entries name.
bool FolderFromClassEntries(const CString& release, CString& folder) {
    CString shortRelease = KV::detail::ShortenRelease(release);
    CString clsid, server;
    CString classKey = L"AutoCAD.Application." + shortRelease + L"\\CLSID";
    if (!ReadCadRegStr(HKEY_CLASSES_ROOT, classKey, L"", clsid) || clsid.IsEmpty()) return false;
    if (!ReadCadRegStr(HKEY_CLASSES_ROOT, L"CLSID\\" + clsid + L"\\LocalServer32", L"", server)) return false;
    server.TrimRight();
    const CString automation = L" /Automation";
    if (server.GetLength() >= automation.GetLength() &&
        server.Right(automation.GetLength()).CompareNoCase(automation) == 0)
        server.Truncate(server.GetLength() - automation.GetLength());
    server.TrimRight();
    server.Trim(L'"');
    if (server.IsEmpty() || !KV::IsExist(server)) return false;
    int slash = server.ReverseFind(L'\\');
    if (slash < 0) return false;
    folder = server.Left(slash + 1);
    return true;
}

bool ProductFolder(const wchar_t* releaseKey, CString& folder) {
    CString product;
    if (!KV::GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", product, releaseKey)) return false;
    CString location;
    if (!KV::GetRegStr(HKEY_LOCAL_MACHINE, product, L"AcadLocation", location)) return false;
    location.TrimRight(L'\\');
    folder = location + L"\\";
    return true;
}

} // namespace

namespace KV {

CString detail::ShortenRelease(CString release) {
    release.Trim();
    if (release.Find(L'.') >= 0) {
        release.TrimRight(L'0');
        release.TrimRight(L'.');
    }
    return release;
}

bool detail::FormatCadRegKey(const CString& release, CString& key) {
    if (release.IsEmpty()) return false;
    if (release.Find(L'.') > 0)
        key.Format(L"%s\\R%s", kCadKey, release.GetString());
    else
        key.Format(L"%s\\R%s.0", kCadKey, release.GetString());
    return true;
}

bool detail::FindCadFolder(const CString& release, CString& folder) {
    if (release.IsEmpty()) return false;
    CString releaseKey;
    releaseKey.Format(L"%s\\R%s", kCadKey, release.GetString());
    CStringArray candidates;
    CString current;
    if (ReadCadRegStr(HKEY_CURRENT_USER, releaseKey, L"CurVer", current)) candidates.Add(current);
    if (ReadCadRegStr(HKEY_LOCAL_MACHINE, releaseKey, L"CurVer", current)) candidates.Add(current);
    CKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, releaseKey, KEY_READ)) {
        CString name;
        for (DWORD i = 0; key.EnumKey(i, name); ++i)
            candidates.Add(name);
    }
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i)
        if (CheckCadProductFolder(release, candidates[i], folder)) return true;
    return FolderFromClassEntries(release, folder);
}

CString GetStartupAcadVer() {
    return detail::ShortenRelease(ConfiguredRelease());
}

bool IsStartupWithCadR14() {
    return ConfiguredRelease() == L"14";
}

bool IsStartupWithCadR15() {
    return ConfiguredRelease() == L"15";
}

bool GetCADRegPos(CString& key) {
    return detail::FormatCadRegKey(GetStartupAcadVer(), key);
}

bool GetRegPos(HKEY root, const wchar_t* valueName, CString& subPath, const wchar_t* baseKey) {
    CString base(baseKey ? baseKey : L"");
    if (base.IsEmpty() && (!GetCADRegPos(base) || base.IsEmpty())) return false;
    CString value;
    if (GetRegStr(root, base, valueName ? valueName : L"", value)) {
        subPath = base + L"\\" + value + L"\\" + subPath;
        return true;
    }
    return FindRegPosBySubKey(root, base, subPath);
}

bool GetCADCurConfigName(CString& profileKey, CString& profileName) {
    CString releaseKey;
    if (!GetCADRegPos(releaseKey)) return false;
    CString product; // the product key itself, whatever name the caller passed
    if (!GetRegPos(HKEY_CURRENT_USER, L"CurVer", product, releaseKey)) {
        product.Empty();
        if (!GetRegPos(HKEY_LOCAL_MACHINE, L"CurVer", product, releaseKey)) return false;
    }
    product.Trim();
    product.TrimRight(L'\\');
    CString profiles = releaseKey + L"\\" + LastComponent(product) + L"\\Profiles";
    CString found = L"General Configuration";
    if (!GetRegPos(HKEY_CURRENT_USER, L"", found, profiles)) return false;
    const CString tail = L"General Configuration";
    if (found.Right(tail.GetLength()).CompareNoCase(tail) == 0)
        found.Truncate(found.GetLength() - tail.GetLength());
    if (found.Right(1) != L"\\") found += L"\\";
    profileKey = found;
    profileName = LastComponent(found);
    return true;
}

bool GetAcadPath(CString& folder) {
    return detail::FindCadFolder(GetStartupAcadVer(), folder);
}

bool GetAcadR14Path(CString& folder) {
    return ProductFolder(L"Software\\Autodesk\\AutoCAD\\R14.0", folder);
}

bool GetAcadR15Path(CString& folder) {
    return ProductFolder(L"Software\\Autodesk\\AutoCAD\\R15.0", folder);
}

bool GetAcadMapPath(CString& folder) {
    CString product, location;
    if (!GetRegStr(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\R15.0", L"CurVer", product))
        return false;
    if (!GetRegStr(HKEY_LOCAL_MACHINE, L"Software\\Autodesk\\AutoCAD\\R15.0\\" + product, L"AcadLocation",
                   location))
        return false;
    location.TrimRight(L'\\');
    folder = location + L"\\";
    return true;
}

} // namespace KV
