// Registry access and the product key.
#include "commonkit/regkey.h"

#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "internal.h"

#include "base/crt.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/registry.h"

#include <cwchar>
#include <vector>

namespace {

bool IsTextType(DWORD type) {
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

// A string value of the open key, whole; false when missing or not text.
bool QueryString(HKEY key, const wchar_t* valueName, CString& text) {
    DWORD type = 0, size = 0;
    if (RegQueryValueEx(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (!IsTextType(type)) return false;
    for (;;) {
        std::vector<wchar_t> buffer(size / 2 + 2, L'\0');
        DWORD bytes = RegStringBytes(buffer.size() - 1);
        LONG rc =
            RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &bytes);
        if (rc == ERROR_MORE_DATA) {
            size = bytes; // the value grew in between
            continue;
        }
        if (rc != ERROR_SUCCESS) return false;
        text = buffer.data();
        return true;
    }
}

struct RegistryCache {
    bool productRead = false;
    CString product;
    CString version;
    bool onUseUnread = true;
    int onUse = 0;
    bool typeRead = false;
    CString typeText;
};
RegistryCache& Cache() {
    static RegistryCache cache;
    return cache;
}

void ReadProduct() {
    RegistryCache& c = Cache();
    if (c.productRead) return;
    c.product = KV::CInitSetting().GetSetting(L"SoftName", L"", L"System");
    c.version = KV::CInitSetting().GetSetting(L"Version", L"", L"System");
    c.productRead = true;
}

CString GetMakerKeyName() {
    return KV::CInitSetting().GetSetting(L"CompanyName", L"", L"System").IsEmpty() ? L"Tar Vel" : L"Tarvel";
}

CString GetCommaField(const CStringArray& fields, int n) {
    return n < fields.GetSize() ? fields[n] : CString();
}

// Turns an INIT.ini value reference ("name,HKCU") into its root, and the
// text into the value name.
HKEY SplitRegSetting(CString& reference) {
    CStringArray fields;
    KVOLD::DisCommaString(reference, fields, false);
    CString root = GetCommaField(fields, 1);
    reference = GetCommaField(fields, 0);
    return root.CompareNoCase(L"HKCU") == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
}

bool ReadReferenced(const wchar_t* iniKey, CString& text) {
    CString name = KV::CInitSetting().GetSetting(iniKey, L"", L"Software");
    HKEY root = SplitRegSetting(name);
    return KV::GetRegStr(root, KV::GetSoftRegItem(), name, text);
}

bool WriteReferenced(const wchar_t* iniKey, const wchar_t* text) {
    CString name = KV::CInitSetting().GetSetting(iniKey, L"", L"Software");
    HKEY root = SplitRegSetting(name);
    return KV::SetRegStr(root, KV::GetSoftRegItem(), name, text);
}

bool CopyTree(const CString& source, const CString& target) {
    HKEY from = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, source, 0, KEY_READ, &from) != ERROR_SUCCESS) return false;
    HKEY to = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, target, &to) != ERROR_SUCCESS) {
        RegCloseKey(from);
        return false;
    }
    bool ok = true;
    for (DWORD i = 0;; ++i) {
        std::vector<wchar_t> name(262, L'\0');
        std::vector<BYTE> data(8192);
        DWORD nameSize = static_cast<DWORD>(name.size()), type = 0, dataSize = 4096;
        LONG rc = RegEnumValue(from, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
        if (rc == ERROR_MORE_DATA) {
            // Values of any size are copied whole: ask again with room for them.
            name.assign(nameSize + 2, L'\0');
            nameSize = static_cast<DWORD>(name.size());
            data.assign(static_cast<std::size_t>(dataSize) * 2 + 16, 0);
            rc = RegEnumValue(from, i, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize);
        }
        if (rc == ERROR_NO_MORE_ITEMS) break;
        if (rc != ERROR_SUCCESS) {
            ok = false;
            break;
        }
        if (RegSetValueEx(to, name.data(), 0, type, data.data(), dataSize) != ERROR_SUCCESS) ok = false;
    }
    for (DWORD i = 0;; ++i) {
        wchar_t sub[262] = {};
        DWORD size = 262;
        LONG rc = RegEnumKeyEx(from, i, sub, &size, nullptr, nullptr, nullptr, nullptr);
        if (rc != ERROR_SUCCESS) break;
        if (!CopyTree(source + L"\\" + sub, target + L"\\" + sub)) ok = false;
    }
    RegCloseKey(to);
    RegCloseKey(from);
    return ok;
}

bool DeleteTree(HKEY parent, const CString& keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(parent, keyPath, 0, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS)
        return false;
    bool ok = true;
    for (;;) {
        wchar_t sub[257] = {};
        if (RegEnumKey(key, 0, sub, 257) != ERROR_SUCCESS) break;
        if (!DeleteTree(key, sub)) {
            ok = false;
            break;
        }
    }
    RegCloseKey(key);
    return RegDeleteKey(parent, keyPath) == ERROR_SUCCESS && ok;
}

} // namespace

CKey::~CKey() {
    Close();
}

int CKey::Create(HKEY root, const wchar_t* keyPath, REGSAM access) {
    DWORD disposition = 0;
    return RegCreateKeyEx(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &m_key,
                          &disposition) == ERROR_SUCCESS;
}

int CKey::Open(HKEY root, const wchar_t* keyPath, REGSAM access) {
    return RegOpenKeyEx(root, keyPath, 0, access, &m_key) == ERROR_SUCCESS;
}

void CKey::Close() {
    if (m_key) RegCloseKey(m_key);
    m_key = nullptr;
}

int CKey::SetStringValue(const wchar_t* text, const wchar_t* valueName) {
    if (!m_key || !text) return 0;
    DWORD bytes = RegStringBytes(wcslen(text) + 1);
    return RegSetValueEx(m_key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), bytes) ==
           ERROR_SUCCESS;
}

int CKey::GetStringValue(CString& text, const wchar_t* valueName) {
    text.Empty();
    if (!m_key) return 0;
    if (!QueryString(m_key, valueName, text)) {
        text.Empty();
        return 0;
    }
    return 1;
}

int CKey::EnumKey(DWORD index, CString& name) {
    if (!m_key) return 0;
    wchar_t buffer[1024] = {};
    if (RegEnumKey(m_key, index, buffer, 1024) != ERROR_SUCCESS) return 0;
    name = buffer;
    return 1;
}

int CKey::GetSubKeyCount(DWORD& count) {
    if (!m_key) return 0;
    return RegQueryInfoKey(m_key, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

namespace KV {

void detail::ResetRegistryCaches() {
    Cache() = RegistryCache{};
}

bool GetRegStr(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, CString& text) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    CString value;
    bool ok = QueryString(key, valueName, value);
    RegCloseKey(key);
    if (ok) text = value;
    return ok;
}

bool SetRegStr(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, const wchar_t* text) {
    if (!text) return false;
    CKey key;
    if (!key.Create(root, keyPath, KEY_READ | KEY_CREATE_SUB_KEY | KEY_SET_VALUE)) return false;
    return key.SetStringValue(text, valueName) != 0;
}

CString GetSoftRegItem() {
    CString path;
    path.Format(L"SOFTWARE\\%s\\%s\\%s", GetMakerKeyName(), RegItem(), RegVer());
    return path;
}

CString RegItem() {
    ReadProduct();
    return Cache().product;
}

CString RegVer() {
    ReadProduct();
    return Cache().version;
}

bool GetRegInstallDir(CString& folder) {
    return ReadReferenced(L"InstallDir", folder);
}

bool GetRegLocalDir(CString& folder) {
    return ReadReferenced(L"LocalDir", folder);
}

bool GetRegWorkDir(CString& folder) {
    return ReadReferenced(L"WorkDir", folder);
}

bool SetRegWorkDir(CString folder) {
    return WriteReferenced(L"WorkDir", folder);
}

int GetOnUse() {
    RegistryCache& c = Cache();
    if (c.onUseUnread) {
        CString text;
        if (!ReadReferenced(L"OnUse", text)) text.Empty();
        c.onUse = SettingInteger(text, 0, GetSoftRegItem() + L"\\OnUse");
        c.onUseUnread = false;
    }
    return c.onUse;
}

bool SetOnUse(int code) {
    RegistryCache& c = Cache();
    bool written = WriteReferenced(L"OnUse", IntToStr(code));
    if (written && !c.onUseUnread) c.onUse = code;
    return written;
}

eZULPart GetZULPart() {
    switch (GetOnUse()) {
    case 1:
        return ZUL_PART2;
    case 2:
        return ZUL_PART3;
    case 3:
        return ZUL_PART5;
    case 4:
    case 5:
        return ZUL_PART4;
    case 6:
        return ZUL_PART6;
    case 7:
        return ZUL_PART7;
    case 8:
        return ZUL_PART8;
    default:
        return ZUL_NONE;
    }
}

eVerType GetVerType() {
    RegistryCache& c = Cache();
    if (!c.typeRead) {
        if (!ReadReferenced(L"Type", c.typeText)) c.typeText.Empty();
        c.typeRead = true;
    }
    const int type = SettingInteger(c.typeText, 0, GetSoftRegItem() + L"\\Type");
    return type >= 1 && type <= 3 ? static_cast<eVerType>(type) : VER_NONE;
}

bool CopyRegKeyTree(const wchar_t* source, const wchar_t* target) {
    if (!source || !target || !*source || !*target) return false;
    return CopyTree(source, target);
}

bool DeleteRegKeyTree(const wchar_t* keyPath) {
    if (!keyPath || !*keyPath) return false;
    return DeleteTree(HKEY_CURRENT_USER, keyPath);
}

} // namespace KV
