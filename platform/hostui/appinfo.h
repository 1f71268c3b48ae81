// The host's demand-load entries: what a module writes so that the host
// loads it at start-up or when one of its commands is typed. An entry is the
// key "<host key>\Applications\<application name>" under HKEY_CURRENT_USER
// (HKEY_LOCAL_MACHINE when written for all users) with the values
// "DESCRIPTION" and "LOADER" (the module's path) and the DWORD "LOADCTRLS",
// the load reason (AcadApp::LoadReasons: 2 at start-up, 4 on a command);
// its subkey "Groups" holds one value per command group (name = name),
// "Commands" one per command (global name = local name).
//
// readFromRegistry reads the entry of the application name (the current
// user's first, then all users'): eOk, or eKeyNotFound when neither exists
// or holds no load reason. writeToRegistry writes the three values; the load
// reason is always written (the second flag is taken for the host's
// signature). The write functions answer eOk, or eNotApplicable without an
// application name, or eFileAccessErr.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <string>

namespace AcadApp {
enum LoadReasons {
    kOnProxyDetection = 0x01,
    kOnAutoCADStartup = 0x02,
    kOnCommandInvocation = 0x04,
    kOnLoadRequest = 0x08,
    kLoadDisabled = 0x10,
    kTransparentlyLoadable = 0x20,
    kOnIdleLoad = 0x40,
};
} // namespace AcadApp

class AcadAppInfo {
public:
    AcadAppInfo() = default;

    const wchar_t* appName() const { return m_appName.c_str(); }
    void setAppName(const wchar_t* name) { m_appName = name ? name : L""; }
    const wchar_t* moduleName() const { return m_moduleName.c_str(); }
    void setModuleName(const wchar_t* name) { m_moduleName = name ? name : L""; }
    const wchar_t* appDesc() const { return m_appDesc.c_str(); }
    void setAppDesc(const wchar_t* desc) { m_appDesc = desc ? desc : L""; }
    AcadApp::LoadReasons loadReason() const { return m_loadReason; }
    void setLoadReason(AcadApp::LoadReasons reason) { m_loadReason = reason; }

    Acad::ErrorStatus readFromRegistry();
    Acad::ErrorStatus writeToRegistry(bool forAllUsers = true, bool writeLoadReason = true);
    Acad::ErrorStatus writeGroupNameToRegistry(const wchar_t* groupName);
    Acad::ErrorStatus writeCommandNameToRegistry(const wchar_t* globalName, const wchar_t* localName);

    // The entry's key (without its root) for an application name.
    static std::wstring EntryKey(const wchar_t* appName);

private:
    std::wstring m_appName, m_moduleName, m_appDesc;
    AcadApp::LoadReasons m_loadReason = AcadApp::kOnCommandInvocation;
    bool m_forAllUsers = false;
};

#pragma GCC visibility pop
