// CAD menu save and restore through the save file ACADMenu.INI.
#include "commonkit/cadmenu.h"

#include "commonkit/cadhost.h"
#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "commonkit/strtools.h"
#include "hostinternal.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/registry.h"

#include <optional>
#include <vector>

namespace {

const wchar_t kMenuPathKey[] = L"*MenuPathName";
const wchar_t kFlagKey[] = L"*InKVSoftWare";

struct MenuSwitches {
    std::optional<bool> save;
    std::optional<bool> restore;
};
MenuSwitches& Switches() {
    static MenuSwitches switches;
    return switches;
}

bool ReadSwitch(std::optional<bool>& cache, const wchar_t* key) {
    if (!cache) cache = KV::GetSettingInteger(KV::CInitSetting(), key, 0, L"CADMenu") != 0;
    return *cache;
}

bool CurrentProfile(CString& key, CString& name) {
    CString k, n;
    if (!KV::GetCADCurConfigName(k, n)) return false;
    key = k;
    name = n;
    return true;
}

// One value of an open key by index, its text read whole whatever its size
// (string data are counted as the registry counts them, two bytes a
// character). Returns ERROR_SUCCESS, ERROR_NO_MORE_ITEMS or another error.
LONG EnumStringValue(HKEY key, DWORD index, CString& name, DWORD& type, CString& text) {
    std::vector<wchar_t> nameBuf(521, L'\0');
    std::vector<wchar_t> data(131, L'\0');
    DWORD nameSize = static_cast<DWORD>(nameBuf.size()), dataSize = RegStringBytes(data.size() - 1);
    LONG rc = RegEnumValue(key, index, nameBuf.data(), &nameSize, nullptr, &type,
                           reinterpret_cast<LPBYTE>(data.data()), &dataSize);
    if (rc == ERROR_MORE_DATA) {
        nameBuf.assign(static_cast<std::size_t>(nameSize) + 522, L'\0');
        nameSize = static_cast<DWORD>(nameBuf.size());
        data.assign(static_cast<std::size_t>(dataSize) + 2, L'\0'); // room for any type's bytes
        dataSize = static_cast<DWORD>(data.size());
        rc = RegEnumValue(key, index, nameBuf.data(), &nameSize, nullptr, &type,
                          reinterpret_cast<LPBYTE>(data.data()), &dataSize);
    }
    if (rc != ERROR_SUCCESS) return rc;
    name = nameBuf.data();
    text = type == REG_SZ ? CString(data.data()) : CString();
    return ERROR_SUCCESS;
}

bool SetStringValue(HKEY key, const CString& name, const CString& text) {
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                         RegStringBytes(static_cast<std::size_t>(text.GetLength()) + 1)) == ERROR_SUCCESS;
}

} // namespace

namespace KV {

void detail::ResetHostCaches() {
    Switches() = MenuSwitches{};
}

bool EnableSaveCadMenu() {
    return ReadSwitch(Switches().save, L"EnableSaveCadMenu");
}

bool EnableRestoreCadMenu() {
    return ReadSwitch(Switches().restore, L"EnableRestoreCadMenu");
}

bool SRCADMenu(bool save, CString& profileName) {
    if (save ? (IsInSoftware() || !EnableSaveCadMenu()) : !EnableRestoreCadMenu()) return false;
    CString hostFolder;
    if (!GetAcadPath(hostFolder) || hostFolder.IsEmpty()) return false;

    CStringArray marks;
    KVOLD::DisCommaString(CInitSetting().GetSetting(L"OurMenuFlag", L"", L"CADMenu"), marks, false);
    for (INT_PTR i = 0; i < marks.GetSize(); ++i)
        marks[i].MakeUpper();

    CString profileKey, profile;
    if (!CurrentProfile(profileKey, profile)) return true;
    profileName = profile;
    INISetting& file = CADMenuSetting();

    // A profile whose state was never saved has nothing to restore.
    const wchar_t* unsaved = L"\x01unsaved";
    if (!save && file.GetSetting(kMenuPathKey, unsaved, profile) == unsaved) {
        DebugPrintf(L"\nCAD菜单: 配置 %s 没有保存过菜单，不恢复", profile.GetString());
        return true;
    }

    CString configKey = profileKey + L"General Configuration";
    CString menusKey = profileKey + L"Menus";
    if (save) {
        CString menuFile;
        if (!GetRegStr(HKEY_CURRENT_USER, configKey, L"MenuFile", menuFile)) menuFile.Empty();
        file.SetSetting(kMenuPathKey, menuFile, profile);
    } else {
        SetRegStr(HKEY_CURRENT_USER, configKey, L"MenuFile", file.GetSetting(kMenuPathKey, L"", profile));
    }

    HKEY menus = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, menusKey, 0, KEY_ALL_ACCESS, &menus) != ERROR_SUCCESS) return true;
    for (DWORD i = 0;; ++i) {
        CString name, text;
        DWORD type = 0;
        LONG rc = EnumStringValue(menus, i, name, type, text);
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS || type != REG_SZ) continue;
        if (save) {
            file.SetSetting(name, text, profile);
            continue;
        }
        CString saved = file.GetSetting(name, L"", profile);
        if (!saved.IsEmpty()) {
            SetStringValue(menus, name, saved);
            continue;
        }
        CString upper = text;
        upper.MakeUpper();
        for (INT_PTR m = 0; m < marks.GetSize(); ++m) {
            if (!marks[m].IsEmpty() && upper.Find(marks[m]) >= 0) {
                SetStringValue(menus, name, L"");
                break;
            }
        }
    }
    RegCloseKey(menus);
    return true;
}

bool SetIsInSoftware(bool inSoftware) {
    CString key, name;
    if (!CurrentProfile(key, name)) return false;
    return CADMenuSetting().SetSetting(kFlagKey, inSoftware ? L"1" : L"0", name);
}

bool IsInSoftware() {
    CString key, name;
    if (!CurrentProfile(key, name)) return false;
    return GetSettingInteger(CADMenuSetting(), kFlagKey, 0, name) != 0;
}

} // namespace KV
