// The loader's entry point, its commands and its reactors.
#include "launchpad/shell/shell.h"

#include "launchpad/cleanup/supportclean.h"
#include "launchpad/products/products.h"
#include "launchpad/starts/starts.h"
#include "launchpad/toolbar/apptoolbar.h"
#include "launchpad/toolbar/settingdlg.h"
#include "launchpad/support/support.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "hostui/appinfo.h"
#include "hostui/profile.h"
#include "rx/dynlinker.h"
#include "win/env.h"

namespace launchpad::shell {
namespace {

constexpr const wchar_t* kGroup = L"KVAPP";
constexpr const wchar_t* kAppName = L"launchpad";
constexpr int kCommandFlags = 3; // transparent, uses the pick set
constexpr DWORD kExecCommandChars = 1024;

ConfiguredStart g_configuredStart = ExecProductConfig;
LegacyStart g_legacyStart = StartLegacyProduct;
CString g_lastCommand;

class KVCommandReactor : public AcEditorReactor {
public:
    KVCommandReactor() {
        acedEditor->addReactor(this);
        m_attached = true;
    }
    ~KVCommandReactor() override {
        if (m_attached) acedEditor->removeReactor(this);
    }
    KVCommandReactor(const KVCommandReactor&) = delete;
    KVCommandReactor& operator=(const KVCommandReactor&) = delete;
    void commandWillStart(const wchar_t* cmdStr) override {
        g_lastCommand = cmdStr ? cmdStr : L"";
        if (g_lastCommand.CompareNoCase(L"menu") == 0) SaveToolbarState(kToolbarName);
    }
    void commandEnded(const wchar_t* cmdStr) override {
        if (cmdStr && CString(cmdStr).CompareNoCase(L"menu") == 0) CreateAppToolbar();
    }
    void quitWillStart() override {
        if (acDocManager->documentCount() > 0) SaveToolbarState(kToolbarName);
    }

private:
    bool m_attached = false;
};

class KVProfileManagerReactor : public AcApProfileManagerReactor {
public:
    KVProfileManagerReactor() {
        if (AcApProfileManager* manager = acProfileManager) {
            manager->addReactor(this);
            m_attached = true;
        }
    }
    ~KVProfileManagerReactor() override {
        if (m_attached)
            if (AcApProfileManager* manager = acProfileManager) manager->removeReactor(this);
    }
    KVProfileManagerReactor(const KVProfileManagerReactor&) = delete;
    KVProfileManagerReactor& operator=(const KVProfileManagerReactor&) = delete;
    void currentProfileWillChange(const wchar_t*) override { SaveToolbarState(kToolbarName); }
    void currentProfileChanged(const wchar_t*) override { CreateAppToolbar(); }
    void currentProfileWillBeReset(const wchar_t*) override { SaveToolbarState(kToolbarName); }
    void currentProfileReset(const wchar_t*) override { CreateAppToolbar(); }

private:
    bool m_attached = false;
};

KVCommandReactor* g_commandReactor = nullptr;
KVProfileManagerReactor* g_profileReactor = nullptr;

const SOFTWARE* FindProduct(const wchar_t* command) {
    const ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i].Command.CompareNoCase(command) == 0) return &list[i];
    return nullptr;
}

void StartProduct(const SOFTWARE& product) {
    if (product.bLegacy) {
        if (g_legacyStart) g_legacyStart(product);
    } else if (g_configuredStart) {
        g_configuredStart(product.InstallDir, product.ProductId);
    }
}

void OnAppCommand() {
    if (g_lastCommand.CompareNoCase(L"KVAPP") == 0) {
        acutPrintf(L"\n\t\t\t\t\t\t\t\t\t\t\t\t\tTarvel科技有限公司\n");
        const ProductList& list = Products();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            acutPrintf(L"\n\t\t\t\t\t\t%d.\t%-12s： %s", static_cast<int>(i + 1), list[i].Command.GetString(),
                       list[i].ProductName.GetString());
        acutPrintf(L"\n");
        return;
    }
    if (const SOFTWARE* product = FindProduct(g_lastCommand)) StartProduct(*product);
}

void RegisterDemandLoad() {
    const CString path = LoaderModulePath();
    if (path.IsEmpty()) return;
    AcadAppInfo info;
    info.setLoadReason(AcadApp::kOnAutoCADStartup);
    info.setAppName(kAppName);
    info.setAppDesc(kAppName);
    info.setModuleName(path);
    info.writeToRegistry(false, false);
    info.writeGroupNameToRegistry(kGroup);
    info.writeCommandNameToRegistry(L"KVAPP", L"KVAPP");
    info.writeCommandNameToRegistry(L"KVAPPCFG", L"KVAPPCFG");
}

void RegisterProductCommandNames() {
    AcadAppInfo info;
    info.setAppName(kAppName);
    info.readFromRegistry();
    const ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        info.writeCommandNameToRegistry(list[i].Command, list[i].Command);
}

void HandleExecCommand() {
    wchar_t value[kExecCommandChars] = {};
    const DWORD length = ::GetEnvironmentVariable(L"KV_ExecCommand", value, kExecCommandChars);
    if (length > 0 && length < kExecCommandChars)
        if (const SOFTWARE* product = FindProduct(value)) StartProduct(*product);
    ::SetEnvironmentVariable(L"KV_ExecCommand", nullptr);
}

void InitLoader(void*) {
    CleanMaliciousSupportFiles();
    AcadAppInfo stored;
    stored.setLoadReason(AcadApp::kOnAutoCADStartup);
    stored.setAppName(kAppName);
    const AcadApp::LoadReasons keep =
        stored.readFromRegistry() == Acad::eOk ? stored.loadReason() : AcadApp::kOnAutoCADStartup;
    acedRegCmds->addCommand(kGroup, L"KVAPP", L"KVAPP", kCommandFlags, OnAppCommand);
    acedRegCmds->addCommand(kGroup, L"KVAPPCFG", L"KVAPPCFG", kCommandFlags, OnSettingsCommand);
    RegisterDemandLoad();
    stored.setLoadReason(keep);
    if (stored.moduleName()[0] == L'\0') stored.setModuleName(LoaderModulePath());
    if (stored.appDesc()[0] == L'\0') stored.setAppDesc(kAppName);
    stored.writeToRegistry(false, false);

    BuildApplicationList();
    const ProductList& list = Products();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        acedRegCmds->addCommand(kGroup, list[i].Command, list[i].Command, kCommandFlags, OnAppCommand);
    RegisterProductCommandNames();

    g_commandReactor = new KVCommandReactor;
    g_profileReactor = new KVProfileManagerReactor;
    CreateAppToolbar();
    HandleExecCommand();
}

void UnloadLoader() {
    acedRegCmds->removeGroup(kGroup);
    delete g_commandReactor;
    g_commandReactor = nullptr;
    delete g_profileReactor;
    g_profileReactor = nullptr;
    DeleteTempFiles();
    ForgetLegacyStartupLisp();
    g_lastCommand.Empty();
}

// Every drawing opened after a legacy start gets its start-up LISP again.
void OnDrawingLoad() {
    CleanMaliciousSupportFiles();
    if (!LegacyStartupLisp().IsEmpty()) QueueBootLisp(LegacyStartupLisp());
}

const modulekit::Module kModule{
    .name = L"launchpad", .init = InitLoader, .unload = UnloadLoader, .loadDrawing = OnDrawingLoad};

} // namespace

void SetProductStarts(ConfiguredStart configured, LegacyStart legacy) {
    g_configuredStart = configured ? configured : ExecProductConfig;
    g_legacyStart = legacy ? legacy : StartLegacyProduct;
}

const CString& LastCommandName() {
    return g_lastCommand;
}

const modulekit::Module& ModuleDescription() {
    return kModule;
}

} // namespace launchpad::shell

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(launchpad::shell::ModuleDescription(), msg, appId);
}
