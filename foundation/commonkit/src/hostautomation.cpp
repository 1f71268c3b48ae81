// CAD host start-up and folder lookup through the host's automation server.
// The automation work runs on a worker thread while the calling thread keeps
// dispatching its window messages.
#include "commonkit/hoststart.h"

#include "commonkit/cadhost.h"
#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "hostinternal.h"

#include "base/comutil.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/files.h"
#include "win/window.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// On this platform no automation server of the host is registered.
class NoAutomation : public KV::CadAutomationConnector {
public:
    KV::CadAutomationApp* Connect(const CString&) override { return nullptr; }
};

KV::CadAutomationConnector*& ConnectorSlot() {
    static KV::CadAutomationConnector* slot = nullptr;
    return slot;
}

// The record handed to a worker.
struct CadThreadParams {
    CString argumentFile;
    CString profileName;
    CString className;
    CString resultFolder;
};

std::unique_ptr<KV::CadAutomationApp> CreateApplication(const CString& className) {
    HRESULT hr = CoInitialize(nullptr);
    std::unique_ptr<KV::CadAutomationApp> app(KV::CurrentCadAutomationConnector().Connect(className));
    if (SUCCEEDED(hr)) CoUninitialize();
    return app;
}

CString WithOneBackslash(CString folder) {
    folder.TrimRight(L'\\');
    return folder + L"\\";
}

DWORD CadStartupThread(CadThreadParams& params) {
    if (!KV::IsExist(params.argumentFile)) return 1;
    std::unique_ptr<KV::CadAutomationApp> app = CreateApplication(params.className);
    if (!app) return 1;
    app->SetVisible(true);
    CString folder;
    if (app->GetPath(folder)) params.resultFolder = WithOneBackslash(folder).Left(260);

    CStringArray lines, names, values;
    KV::ReadTextFileToStringArray(params.argumentFile, lines, false, nullptr, nullptr);
    names.Add(L"ACADDir");
    values.Add(params.resultFolder);
    names.Add(L"ProfileName");
    values.Add(params.profileName);
    KV::FixSystemDir(lines, names, values);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        if (!lines[i].IsEmpty() && lines[i][0] == L'"') lines[i].Replace(L"\\", L"\\\\");

    CString active;
    if (!app->GetActiveProfile(active) || active.CompareNoCase(params.profileName) != 0) {
        CString copy = KV::detail::WritePrivateTempFile(L"KvCadArg", L".arg", lines);
        if (copy.IsEmpty()) return 1;
        bool imported = app->ImportProfile(params.profileName, copy, true);
        DeleteFile(copy); // read by the import; nothing else needs it
        if (!imported) {
            DebugPrintf(L"\nUnexpect: 导入CAD配置 %s 失败", params.profileName.GetString());
            return 1;
        }
        if (!app->SetActiveProfile(params.profileName)) return 1;
    }
    return 0;
}

DWORD CadPathThread(CadThreadParams& params) {
    std::unique_ptr<KV::CadAutomationApp> app = CreateApplication(params.className);
    if (!app) return 1;
    CString folder;
    bool known = app->GetPath(folder);
    // A host that the user runs is asked only; it is never saved or ended here.
    if (app->StartedHere()) {
        if (app->HasActiveDocument()) {
            CStringArray none;
            CString saved = KV::detail::WritePrivateTempFile(L"KvSaved", L".dwg", none);
            if (!saved.IsEmpty()) {
                app->SaveActiveDocumentAs(saved);
                DeleteFile(saved);
            }
        }
        app->Quit();
    }
    if (!known) return 1;
    params.resultFolder = folder.Left(260);
    return 0;
}

// Runs a worker on its own thread; the calling thread dispatches its messages
// until the worker has ended. False when no release is configured.
bool RunWorker(DWORD (*worker)(CadThreadParams&), CadThreadParams& params, DWORD& exitCode) {
    CString release = KV::GetStartupAcadVer();
    if (release.IsEmpty()) return false;
    params.className = L"AutoCAD.Application." + release;
    std::atomic<bool> done{false};
    std::thread thread([&] {
        exitCode = worker(params);
        done = true;
    });
    while (!done) {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    thread.join();
    return true;
}

} // namespace

namespace KV {

CadAutomationConnector& CurrentCadAutomationConnector() {
    static NoAutomation none;
    return ConnectorSlot() ? *ConnectorSlot() : none;
}

CadAutomationConnector* SetCadAutomationConnector(CadAutomationConnector* connector) {
    CadAutomationConnector* previous = ConnectorSlot();
    ConnectorSlot() = connector;
    return previous;
}

bool StartupACAD_I(const wchar_t* argumentFile, const wchar_t* profileName) {
    CadThreadParams params;
    params.argumentFile = argumentFile ? argumentFile : L"";
    params.profileName = profileName ? profileName : L"";
    DWORD exitCode = 1;
    if (!RunWorker(CadStartupThread, params, exitCode)) return false;
    CInitSetting().SetSetting(L"CADPathNameCOM", params.resultFolder, L"CADCmdLine");
    return exitCode != 1;
}

bool GetCADPath_I(CString& folder, CString& program) {
    CString exe = CInitSetting().GetSetting(L"ACADExePath", L"Acad.exe", L"CADCmdLine");
    int cut = std::max(exe.ReverseFind(L'\\'), exe.ReverseFind(L'%'));
    CString name = cut >= 0 ? exe.Mid(cut + 1) : exe;
    CString found = CInitSetting().GetSetting(L"CADPathNameCOM", L"", L"CADCmdLine");
    CString path;
    found.TrimRight(L'\\');
    path.Format(L"%s\\%s", found.GetString(), name.GetString());
    if (found.IsEmpty() || !IsExist(path)) {
        CadThreadParams params;
        DWORD exitCode = 1;
        if (!RunWorker(CadPathThread, params, exitCode) || exitCode == 1) return false;
        found = params.resultFolder;
        found.TrimRight(L'\\');
        CInitSetting().SetSetting(L"CADPathNameCOM", found, L"CADCmdLine");
        path.Format(L"%s\\%s", found.GetString(), name.GetString());
    }
    program = path;
    folder = found + L"\\";
    return true;
}

} // namespace KV
