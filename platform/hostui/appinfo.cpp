// The host's demand-load entries in the registry.
#include "hostui/appinfo.h"

#include "hostui/acui.h"
#include "win/registry.h"

namespace {

bool setValue(HKEY root, const std::wstring& subKey, const wchar_t* name, DWORD type, const BYTE* data,
              DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(root, subKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LSTATUS rc = RegSetValueEx(key, name, 0, type, data, size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool setText(HKEY root, const std::wstring& subKey, const wchar_t* name, const std::wstring& text) {
    return setValue(root, subKey, name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    RegStringBytes(text.size() + 1));
}

std::wstring readText(HKEY key, const wchar_t* name) {
    wchar_t buffer[1024] = {};
    DWORD size = RegStringBytes(buffer), type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return L"";
    buffer[1023] = L'\0';
    return buffer;
}

} // namespace

std::wstring AcadAppInfo::EntryKey(const wchar_t* appName) {
    return std::wstring(hostui::HostRegistryKey()) + L"\\Applications\\" + (appName ? appName : L"");
}

Acad::ErrorStatus AcadAppInfo::readFromRegistry() {
    if (m_appName.empty()) return Acad::eNotApplicable;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, EntryKey(m_appName.c_str()).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        DWORD reason = 0, size = sizeof(reason), type = 0;
        const bool found = RegQueryValueEx(key, L"LOADCTRLS", nullptr, &type, reinterpret_cast<LPBYTE>(&reason),
                                           &size) == ERROR_SUCCESS &&
                           type == REG_DWORD;
        if (found) {
            m_loadReason = static_cast<AcadApp::LoadReasons>(reason);
            m_moduleName = readText(key, L"LOADER");
            m_appDesc = readText(key, L"DESCRIPTION");
            m_forAllUsers = root == HKEY_LOCAL_MACHINE;
        }
        RegCloseKey(key);
        if (found) return Acad::eOk;
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcadAppInfo::writeToRegistry(bool forAllUsers, bool) {
    if (m_appName.empty()) return Acad::eNotApplicable;
    m_forAllUsers = forAllUsers;
    const HKEY root = forAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    const std::wstring key = EntryKey(m_appName.c_str());
    const DWORD reason = static_cast<DWORD>(m_loadReason);
    const bool ok = setText(root, key, L"DESCRIPTION", m_appDesc) && setText(root, key, L"LOADER", m_moduleName) &&
                    setValue(root, key, L"LOADCTRLS", REG_DWORD, reinterpret_cast<const BYTE*>(&reason),
                             sizeof(reason));
    return ok ? Acad::eOk : Acad::eFileAccessErr;
}

Acad::ErrorStatus AcadAppInfo::writeGroupNameToRegistry(const wchar_t* groupName) {
    if (m_appName.empty() || !groupName || !*groupName) return Acad::eNotApplicable;
    const HKEY root = m_forAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    return setText(root, EntryKey(m_appName.c_str()) + L"\\Groups", groupName, groupName) ? Acad::eOk
                                                                                          : Acad::eFileAccessErr;
}

Acad::ErrorStatus AcadAppInfo::writeCommandNameToRegistry(const wchar_t* globalName, const wchar_t* localName) {
    if (m_appName.empty() || !globalName || !*globalName) return Acad::eNotApplicable;
    const HKEY root = m_forAllUsers ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    return setText(root, EntryKey(m_appName.c_str()) + L"\\Commands", globalName, localName ? localName : globalName)
               ? Acad::eOk
               : Acad::eFileAccessErr;
}
