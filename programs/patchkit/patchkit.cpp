/*
 * Runs the updater from start to end: the command line names a settings file, which is found and
 * loaded before the modal wizard is built from it.
 */
#include "patchkit/patchkit.h"

#include "patchkit/settings.h"
#include "patchkit/wizard.h"

#include "win/msgbox.h"

CPatchkitApp::CPatchkitApp() : CWinApp(L"patchkit") {}

BOOL CPatchkitApp::InitInstance() {
    CWinApp::InitInstance();
    CCmdLine cmdLine;
    ParseCommandLine(cmdLine);
    if (cmdLine.m_settingsFile.IsEmpty()) return FALSE;
    SetRegistryKey(L"Tarvel\\patchkit");

    CString second;
    const CString found = FindSettingsFile(cmdLine.m_settingsFile, ProgramFolder(), DataRootFolder(), second);
    if (found.IsEmpty()) {
        CString message;
        message.Format(L"错误：配置文件\"%s\"不存在！", second.GetString());
        AfxMessageBox(message.GetString(), MB_OK);
        return FALSE;
    }
    // A settings file that does not load leaves the settings as they are.
    GetPatchkitSettings().Load(found);
    // The server comes from the settings, so Load has to run first.
    CPatchkitSheet wizard(InstalledListTrust(GetPatchkitSettings().GetServer(), found));
    m_pMainWnd = &wizard;
    wizard.DoModal();
    // The wizard lives on this stack frame, so the pointer is cleared before it is destroyed.
    m_pMainWnd = nullptr;
    return FALSE;
}
