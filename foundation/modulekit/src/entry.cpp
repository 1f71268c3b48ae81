#include "modulekit/entry.h"

#include "modulekit/guard.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <map>
#include <string>

namespace modulekit {

namespace {

// "<module>" or "<module> <what>" for the guard's messages.
std::wstring Where(const Module& module, const wchar_t* what) {
    std::wstring where = module.name ? module.name : L"";
    if (what && *what) {
        where += L' ';
        where += what;
    }
    return where;
}

// The loaded modules' ids and the holds on them.
struct Holds {
    void* appId = nullptr;
    long count = 0;
};
// Made on first use and never destroyed (objects holding a module may go
// while the process ends); an entry goes when its module is unloaded and
// nothing holds it, and the map with its last entry: this library is
// unloaded with the last module using it, and whatever it still pointed to
// would be lost.
std::map<const Module*, Holds>*& HoldsMap() {
    static std::map<const Module*, Holds>* holds = nullptr;
    return holds;
}
std::map<const Module*, Holds>& AllHolds() {
    auto*& holds = HoldsMap();
    if (holds == nullptr) holds = new std::map<const Module*, Holds>;
    return *holds;
}
// The entry of a module neither loaded nor held is dropped.
void DropIfUnused(const Module& module) {
    auto*& holds = HoldsMap();
    if (holds == nullptr) return;
    auto it = holds->find(&module);
    if (it != holds->end() && it->second.appId == nullptr && it->second.count == 0) holds->erase(it);
    if (holds->empty()) {
        delete holds;
        holds = nullptr;
    }
}

AcRx::AppRetCode Init(const Module& module, void* appId) {
    bool ok = Guard(Where(module, L"init").c_str(), [&] {
        Holds& holds = AllHolds()[&module];
        holds.appId = appId;
        if (holds.count == 0) acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        if (module.init) module.init(appId);
    });
    if (ok) return AcRx::kRetOK;
    if (module.unload) Guard(Where(module, L"unload").c_str(), module.unload);
    AllHolds()[&module].appId = nullptr;
    DropIfUnused(module);
    return AcRx::kRetError;
}

AcRx::AppRetCode Unload(const Module& module) {
    if (module.unload && !Guard(Where(module, L"unload").c_str(), module.unload)) return AcRx::kRetError;
    AllHolds()[&module].appId = nullptr;
    DropIfUnused(module);
    return AcRx::kRetOK;
}

// The running call fails (FailCall) or gives its result; a handler's status
// is its own business (told, nil).
bool g_callFailed = false;

AcRx::AppRetCode Invoke(const Module& module) {
    if (module.lisp == nullptr) return AcRx::kRetOK;
    const LispTable& table = *module.lisp;
    g_callFailed = false;
    if (Guard(Where(module, table.CurrentName()).c_str(), [&] { table.Dispatch(); })) {
        const bool failed = g_callFailed;
        g_callFailed = false;
        return failed ? AcRx::kRetError : AcRx::kRetOK;
    }
    acedRetNil();
    return AcRx::kRetError;
}

} // namespace

AcRx::AppRetCode EntryPoint(const Module& module, AcRx::AppMsgCode msg, void* appId) noexcept {
    try {
        switch (msg) {
        case AcRx::kInitAppMsg:
            return Init(module, appId);
        case AcRx::kUnloadAppMsg:
            return Unload(module);
        case AcRx::kLoadDwgMsg: {
            bool ok = Guard(Where(module, nullptr).c_str(), [&] {
                if (module.lisp) module.lisp->Define();
                if (module.loadDrawing) module.loadDrawing();
            });
            return ok ? AcRx::kRetOK : AcRx::kRetError;
        }
        case AcRx::kUnloadDwgMsg: {
            bool ok = Guard(Where(module, nullptr).c_str(), [&] {
                if (module.unloadDrawing) module.unloadDrawing();
            });
            Guard(Where(module, nullptr).c_str(), [&] {
                if (module.lisp) module.lisp->Undefine();
            });
            return ok ? AcRx::kRetOK : AcRx::kRetError;
        }
        case AcRx::kInvkSubrMsg:
            return Invoke(module);
        case AcRx::kInitDialogMsg: {
            if (module.initDialog == nullptr) return AcRx::kRetOK;
            const bool ok = Guard(Where(module, nullptr).c_str(), [&] { module.initDialog(appId); });
            return ok ? AcRx::kRetOK : AcRx::kRetError;
        }
        default:
            return AcRx::kRetOK;
        }
    } catch (...) {
        // Only the building of a message can get here (out of memory).
        ReportCurrentException(module.name);
        return AcRx::kRetError;
    }
}

void FailCall() {
    g_callFailed = true;
}

ModuleHold::ModuleHold(const Module& module) : m_module(&module) {
    Holds& holds = AllHolds()[&module];
    if (++holds.count == 1 && holds.appId) acrxLockApplication(holds.appId);
}

ModuleHold::~ModuleHold() {
    Holds& holds = AllHolds()[m_module];
    if (--holds.count == 0 && holds.appId) acrxUnlockApplication(holds.appId);
    DropIfUnused(*m_module);
}

} // namespace modulekit
