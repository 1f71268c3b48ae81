#include "makerlibs/corelib.h"

#include "base/winconst.h"
#include "mfc/object.h"
#include "win/files.h"
#include "win/registry.h"

#include <algorithm>
#include <map>
#include <string>

namespace corelib {
namespace {

CString ProgramFolder() {
    wchar_t path[1024] = {};
    const DWORD n = GetModuleFileName(nullptr, path, 1024);
    if (n == 0 || n >= 1024) return CString();
    CString s(path);
    const int cut = std::max(s.ReverseFind(L'\\'), s.ReverseFind(L'/'));
    return cut < 0 ? CString() : s.Left(cut);
}

class CStoreServices : public CBaseServices {
public:
    int GetValue(const wchar_t* name, int fallback) const override {
        const auto it = m_values.find(name ? name : L"");
        return it == m_values.end() ? fallback : it->second;
    }
    void SetValue(const wchar_t* name, int value) override { m_values[name ? name : L""] = value; }

private:
    std::map<std::wstring, int> m_values;
};

CStoreServices& Services() {
    static CStoreServices services;
    return services;
}

} // namespace

CCoreApplication::~CCoreApplication() = default;
CString CCoreApplication::GetProductName() const {
    return m_productName;
}
CString CCoreApplication::GetProductVersion() const {
    return m_productVersion;
}
int CCoreApplication::GetLanguageId() const {
    return m_languageId;
}
int CCoreApplication::GetBuildNumber() const {
    return m_buildNumber;
}
CString CCoreApplication::GetInstallFolder() const {
    return m_installFolder.IsEmpty() ? ProgramFolder() : m_installFolder;
}
CString CCoreApplication::GetUserFolder() const {
    return m_userFolder;
}
CString CCoreApplication::GetProductKey() const {
    return m_productKey;
}
int CCoreApplication::GetProductId() const {
    return m_productId;
}
int CCoreApplication::GetFeatureFlags() const {
    return m_featureFlags;
}

void CCoreApplication::Reset() {
    *this = CCoreApplication();
}

CBaseServices::~CBaseServices() = default;
int CBaseServices::GetValue(const wchar_t*, int fallback) const {
    return fallback;
}
void CBaseServices::SetValue(const wchar_t*, int) {}

CCoreApplication* GetCoreApplication() {
    static CCoreApplication app;
    return &app;
}

CBaseServices* GetBaseServices(CCoreApplication* app) {
    return app ? &Services() : nullptr;
}

int CallIntOperation(CCoreApplication* app, int value) {
    if (!app) return 0;
    return Services().GetValue((L"int." + std::to_wstring(value)).c_str(), 0);
}

bool RegReadDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(hive, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD type = 0;
    DWORD data = 0;
    DWORD size = sizeof(data);
    const LSTATUS rc =
        RegQueryValueEx(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(&data), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(data)) return false;
    value = data;
    return true;
}

bool RegWriteDword(HKEY hive, const wchar_t* keyPath, const wchar_t* valueName, unsigned int value) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(hive, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD data = value;
    const LSTATUS rc =
        RegSetValueEx(key, valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

CRuntimeClass* FindRuntimeClass(const wchar_t* className) {
    if (!className || !*className) return nullptr;
    return CRuntimeClass::FromName(className);
}

bool FileExists(const wchar_t* path) {
    if (!path || !*path) return false;
    return PathFileExists(path) && !PathIsDirectory(path);
}

} // namespace corelib
