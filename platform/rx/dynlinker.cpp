#include "rx/dynlinker.h"
#include "base/codepage.h"
#include "rx/rxdict.h"
#include "win/module.h"

#include "base/guard.h"
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::wstring foldAscii(std::wstring s) {
    for (auto& c : s)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return s;
}

// "C:\Road\bin\RoadCore.arx" -> "roadcore": the key a module is known by.
std::wstring moduleKey(const wchar_t* fileName) {
    std::wstring s = fileName ? fileName : L"";
    size_t slash = s.find_last_of(L"\\/");
    if (slash != std::wstring::npos) s = s.substr(slash + 1);
    size_t dot = s.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0) s = s.substr(0, dot);
    return foldAscii(s);
}

void* openModule(const wchar_t* fileName, std::wstring& error) {
    HMODULE h = LoadLibrary(fileName);
    if (h == nullptr) error = platform::LastModuleError();
    return h;
}
void* findSymbol(void* h, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(h), name));
}
void closeModule(void* h) {
    FreeLibrary(static_cast<HMODULE>(h));
}

AcRxModuleClassesHook gModuleClasses = nullptr;
AcRxModuleInitHook gModuleInit = nullptr;

std::vector<AcRxClass*> registeredClasses() {
    std::vector<AcRxClass*> all;
    for (AcRxDictionaryIterator it(acrxClassDictionary); !it.done(); it.next())
        if (AcRxClass* c = AcRxClass::cast(it.object())) all.push_back(c);
    return all;
}

struct Module {
    std::wstring name; // as the caller gave it
    std::wstring key;
    void* handle = nullptr;
    AcRxEntryPointFunc entry = nullptr;
    bool unlocked = false;
    bool mdiAware = false;
};

} // namespace

struct AcRxDynamicLinker::Impl {
    std::recursive_mutex lock;
    std::vector<Module> modules;
    std::wstring lastError;
    // The modules whose kInitAppMsg runs, outermost first (a module may load
    // another while it initialises), so that each can unlock itself before
    // it is in the list; with the classes registered before it began.
    struct Initialising {
        Module* module;
        std::vector<AcRxClass*> before;
    };
    std::vector<Initialising> initialising;

    Module* byKey(const std::wstring& key) {
        for (auto& m : modules)
            if (m.key == key) return &m;
        return nullptr;
    }
    bool isInitialising(const std::wstring& key) const {
        return std::any_of(initialising.begin(), initialising.end(),
                           [&](const Initialising& i) { return i.module->key == key; });
    }
    Module* byApp(void* appId) {
        for (auto& i : initialising)
            if (i.module->handle == appId) return i.module;
        for (auto& m : modules)
            if (m.handle == appId) return &m;
        return nullptr;
    }
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDynamicLinker, AcRxObject)

AcRxDynamicLinker::AcRxDynamicLinker() : mImpl(new Impl) {}
AcRxDynamicLinker::~AcRxDynamicLinker() {
    delete mImpl;
}

bool AcRxDynamicLinker::loadModule(const wchar_t* fileName, bool printit, bool asCmd) {
    if (fileName == nullptr || *fileName == 0) return false;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    std::wstring key = moduleKey(fileName);
    if (mImpl->byKey(key)) return true; // already loaded
    // A module that loads itself while it initialises, directly or through
    // modules it loads, is being loaded already: its start-up runs once.
    if (mImpl->isInitialising(key)) return true;
    Module m;
    m.name = fileName;
    m.key = key;
    std::wstring error;
    m.handle = openModule(fileName, error);
    if (m.handle == nullptr) {
        mImpl->lastError = error.empty() ? L"module not found" : error;
        return false;
    }
    m.entry = reinterpret_cast<AcRxEntryPointFunc>(findSymbol(m.handle, "acrxEntryPoint"));
    if (m.entry == nullptr) {
        closeModule(m.handle);
        mImpl->lastError = L"module has no acrxEntryPoint: " + m.name;
        return false;
    }
    // A module that throws while it initialises is not loaded; the caller
    // reports lastError. Loads nest: what a module loads while it
    // initialises is that module's own.
    mImpl->initialising.push_back({&m, registeredClasses()});
    if (gModuleInit != nullptr) gModuleInit(m.handle, kAcRxModuleInitBegins);
    AcRx::AppRetCode rc = AcRx::kRetError;
    std::wstring thrown;
    bool returned = platform::CallCaught([&] { rc = m.entry(AcRx::kInitAppMsg, m.handle); }, thrown);
    const std::vector<AcRxClass*> before = std::move(mImpl->initialising.back().before);
    mImpl->initialising.pop_back();
    if (!returned || rc != AcRx::kRetOK) {
        if (gModuleInit != nullptr) gModuleInit(m.handle, kAcRxModuleInitFailed);
        closeModule(m.handle);
        mImpl->lastError = returned ? L"module refused to initialise: " + m.name
                                    : L"module failed to initialise: " + m.name + L": " + thrown;
        return false;
    }
    if (gModuleInit != nullptr) gModuleInit(m.handle, kAcRxModuleInitSucceeded);
    mImpl->modules.push_back(m);
    mImpl->lastError.clear();
    std::vector<AcRxClass*> added;
    for (AcRxClass* c : registeredClasses())
        if (std::find(before.begin(), before.end(), c) == before.end()) added.push_back(c);
    // The modules still initialising around this one did not register these.
    for (auto& outer : mImpl->initialising)
        outer.before.insert(outer.before.end(), added.begin(), added.end());
    if (gModuleClasses != nullptr) {
        if (!added.empty()) {
            std::wstring where = L"module " + m.name + L" classes";
            const std::wstring name = m.name;
            platform::GuardedCall(where.c_str(), [&] {
                gModuleClasses(name.c_str(), added.data(), static_cast<int>(added.size()));
            });
        }
    }
    return true;
}

bool AcRxDynamicLinker::unloadModule(const wchar_t* fileName, bool asCmd) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    std::wstring key = moduleKey(fileName);
    for (size_t i = 0; i < mImpl->modules.size(); ++i) {
        Module& m = mImpl->modules[i];
        if (m.key != key) continue;
        if (!m.unlocked) return false;
        // A module that throws while it unloads stays loaded: what it
        // registered may still point into its code.
        AcRx::AppRetCode rc = AcRx::kRetError;
        std::wstring where = L"module " + m.name + L" kUnloadAppMsg";
        if (!platform::GuardedCall(where.c_str(), [&] { rc = m.entry(AcRx::kUnloadAppMsg, m.handle); }))
            return false;
        if (rc != AcRx::kRetOK) return false;
        void* h = m.handle;
        mImpl->modules.erase(mImpl->modules.begin() + static_cast<std::ptrdiff_t>(i));
        closeModule(h);
        return true;
    }
    return false;
}

bool AcRxDynamicLinker::isModuleLoaded(const wchar_t* fileName) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return mImpl->byKey(moduleKey(fileName)) != nullptr;
}

void AcRxDynamicLinker::sendMessage(AcRx::AppMsgCode msg, void* data) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    std::vector<Module> copy = mImpl->modules;
    for (auto& m : copy) {
        std::wstring where = L"module " + m.name + L" message " + std::to_wstring(static_cast<int>(msg));
        platform::GuardedCall(where.c_str(), [&] { m.entry(msg, data ? data : m.handle); });
    }
}

int AcRxDynamicLinker::loadedCount() const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return static_cast<int>(mImpl->modules.size());
}
const wchar_t* AcRxDynamicLinker::loadedName(int index) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    if (index < 0 || index >= static_cast<int>(mImpl->modules.size())) return nullptr;
    return mImpl->modules[static_cast<size_t>(index)].name.c_str();
}
const wchar_t* AcRxDynamicLinker::lastError() const {
    return mImpl->lastError.c_str();
}

bool AcRxDynamicLinker::unlockApplication(void* appId) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byApp(appId);
    if (m == nullptr) return false;
    m->unlocked = true;
    return true;
}
bool AcRxDynamicLinker::lockApplication(void* appId) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byApp(appId);
    if (m == nullptr) return false;
    m->unlocked = false;
    return true;
}
bool AcRxDynamicLinker::isApplicationLocked(const wchar_t* name) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byKey(moduleKey(name));
    return m != nullptr && !m->unlocked;
}
bool AcRxDynamicLinker::registerAppMDIAware(void* appId) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byApp(appId);
    if (m == nullptr) return false;
    m->mdiAware = true;
    return true;
}
bool AcRxDynamicLinker::registerAppNotMDIAware(void* appId) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byApp(appId);
    if (m == nullptr) return false;
    m->mdiAware = false;
    return true;
}
void* AcRxDynamicLinker::appIdOf(const wchar_t* fileName) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byKey(moduleKey(fileName));
    return m ? m->handle : nullptr;
}
const wchar_t* AcRxDynamicLinker::nameOf(void* appId) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    Module* m = mImpl->byApp(appId);
    return m ? m->name.c_str() : nullptr;
}

AcRxDynamicLinker* acrxDynamicLinkerPtr() {
    static AcRxDynamicLinker* linker = new AcRxDynamicLinker;
    return linker;
}

void acrxSetModuleClassesHook(AcRxModuleClassesHook hook) {
    gModuleClasses = hook;
}
void acrxSetModuleInitHook(AcRxModuleInitHook hook) {
    gModuleInit = hook;
}
bool acrxLoadModule(const wchar_t* moduleName, bool printit, bool asCmd) {
    return acrxDynamicLinker->loadModule(moduleName, printit, asCmd);
}
bool acrxUnloadModule(const wchar_t* moduleName, bool asCmd) {
    return acrxDynamicLinker->unloadModule(moduleName, asCmd);
}
bool acrxUnlockApplication(void* appId) {
    return acrxDynamicLinker->unlockApplication(appId);
}
bool acrxLockApplication(void* appId) {
    return acrxDynamicLinker->lockApplication(appId);
}
bool acrxApplicationIsLocked(const wchar_t* modulename) {
    return acrxDynamicLinker->isApplicationLocked(modulename);
}
bool acrxRegisterAppMDIAware(void* appId) {
    return acrxDynamicLinker->registerAppMDIAware(appId);
}
bool acrxRegisterAppNotMDIAware(void* appId) {
    return acrxDynamicLinker->registerAppNotMDIAware(appId);
}

AcRx::AppRetCode AcRxArxApp::dispatch(AcRx::AppMsgCode msg, void* pkt) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        return On_kInitAppMsg(pkt);
    case AcRx::kUnloadAppMsg:
        return On_kUnloadAppMsg(pkt);
    case AcRx::kLoadDwgMsg:
        return On_kLoadDwgMsg(pkt);
    case AcRx::kUnloadDwgMsg:
        return On_kUnloadDwgMsg(pkt);
    case AcRx::kInvkSubrMsg:
        return On_kInvkSubrMsg(pkt);
    default:
        return On_kOtherMsg(msg, pkt);
    }
}
