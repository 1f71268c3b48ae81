// Starting the CAD host: from the command line of INIT.ini section
// "CADCmdLine", with the suite's own profile, and through the host's
// automation server. The host program itself is started through one small
// launcher interface: on this platform it starts the console CAD host
// program ("cadhost" beside the running program, or the program named by the
// environment variable SUITE_CADHOST) when there is one, and otherwise
// reports that no host is available.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV {

// Starts the host program. `program` is the host's program file as the
// suite found it ("C:\CAD\Acad.exe"), `arguments` the command line after the
// program name. The handles, when asked for, belong to the caller.
class CadHostLauncher {
public:
    virtual ~CadHostLauncher() = default;
    virtual bool Launch(const CString& program, const CString& arguments, HANDLE* process,
                        HANDLE* thread) = 0;
};
// The launcher in use; SetCadHostLauncher(nullptr) restores the platform's.
// Returns the previous one.
CadHostLauncher& CurrentCadHostLauncher();
CadHostLauncher* SetCadHostLauncher(CadHostLauncher* launcher);

// The host's automation object model as the start-up uses it.
class CadAutomationApp {
public:
    virtual ~CadAutomationApp() = default;
    // True when this connection started the host (false: it attached to a
    // host that was already running).
    virtual bool StartedHere() const = 0;
    virtual bool SetVisible(bool visible) = 0;
    virtual bool GetPath(CString& folder) = 0;
    virtual bool HasActiveDocument() = 0;
    virtual bool SaveActiveDocumentAs(const CString& file) = 0;
    virtual bool GetActiveProfile(CString& name) = 0;
    virtual bool SetActiveProfile(const CString& name) = 0;
    virtual bool ImportProfile(const CString& name, const CString& file, bool includePaths) = 0;
    virtual bool Quit() = 0;
};
// Connects to the automation class ("AutoCAD.Application.17", or a class
// identifier in braces); null when no such server is available.
class CadAutomationConnector {
public:
    virtual ~CadAutomationConnector() = default;
    virtual CadAutomationApp* Connect(const CString& className) = 0;
};
CadAutomationConnector& CurrentCadAutomationConnector();
CadAutomationConnector* SetCadAutomationConnector(CadAutomationConnector* connector);

// Starts the configured release's Acad.exe with " /nologo " and `arguments`.
bool StartupAcad(const wchar_t* arguments, HANDLE* process);
// Starts the host program of INIT.ini with the suite's and the profile's
// search paths, after saving the profile's menus.
bool StartupACAD(HANDLE* process, HANDLE* thread);
// The program and the command line that StartupACAD uses; always true.
bool GetCADCmdLineString(CString& program, CString& commandLine);

// Starts the host with the suite's profile, made from the argument file (the
// host's profile export text in terms of folder variables). `reserved` has
// no effect. Shows a message and gives false when no supported release starts.
bool StartupACAD(const wchar_t* argumentFile, const wchar_t* profileName, const wchar_t* arguments,
                 HANDLE* process, void* reserved);
bool StartupACAD(const wchar_t* argumentFile, const wchar_t* profileName, HANDLE* process, void* reserved);

// Through the automation server: starts (or attaches to) the host, makes it
// visible, imports the suite's profile from the argument file and makes it
// current; notes the host's folder in INIT.ini.
bool StartupACAD_I(const wchar_t* argumentFile, const wchar_t* profileName);
// The host's folder (with a backslash) and program path: from INIT.ini when
// the program is there, else asked of a host that this call starts and ends.
bool GetCADPath_I(CString& folder, CString& program);

} // namespace KV

#pragma GCC visibility pop
