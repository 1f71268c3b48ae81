// The dynamic linker and the module entry protocol.
//
// A module is a shared library exporting
//     extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);
// (ACRX_ENTRY_POINT declares it). loadModule finds the library by name the way
// LoadLibrary does ("roadcore.arx", "C:\Road\bin\roadcore.arx": file name
// without folder and extension, "<name>.so" or "lib<name>.so", case ignored,
// in the given folder, $SUITE_MODULE_PATH and the program's folder and
// ../lib), calls its entry point with kInitAppMsg and keeps it loaded when the
// answer is kRetOK. Loading a module that is loaded already, or still
// initialising (a module that loads itself, or modules that load each other,
// while they start), succeeds without running anything. unloadModule refuses a module that has not called
// acrxUnlockApplication, then sends kUnloadAppMsg and frees the library when
// the module answers kRetOK. An entry point that throws fails its message:
// at kInitAppMsg the module is not loaded (lastError says what it threw), at
// kUnloadAppMsg it stays loaded; the linker goes on either way.
#pragma once
#pragma GCC visibility push(default)

#include "rx/rxobject.h"

class AcRxDynamicLinker : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

public:
    AcRxDynamicLinker();
    ~AcRxDynamicLinker() override;

    bool loadModule(const wchar_t* fileName, bool printit, bool asCmd = false);
    bool unloadModule(const wchar_t* fileName, bool asCmd = false);
    bool loadApp(const wchar_t* appName, int reason, bool printit, bool asCmd = false) {
        return loadModule(appName, printit, asCmd);
    }
    bool unloadApp(const wchar_t* appName, bool asCmd = false) { return unloadModule(appName, asCmd); }
    // The module as the caller named it, when loaded (case ignored).
    bool isModuleLoaded(const wchar_t* fileName) const;
    // Sends a message to every loaded module (kLoadDwgMsg, kUnloadDwgMsg...).
    void sendMessage(AcRx::AppMsgCode msg, void* data = nullptr);
    // The loaded modules' names in load order.
    int loadedCount() const;
    const wchar_t* loadedName(int index) const;
    // Why the last load failed ("" after a success).
    const wchar_t* lastError() const;

    // What acrxUnlockApplication / acrxRegisterAppMDIAware record.
    bool unlockApplication(void* appId);
    bool lockApplication(void* appId);
    bool isApplicationLocked(const wchar_t* name) const;
    bool registerAppMDIAware(void* appId);
    bool registerAppNotMDIAware(void* appId);

    // The module (appId) of a loaded name, or null.
    void* appIdOf(const wchar_t* fileName) const;
    // The name of the module with that appId, or null.
    const wchar_t* nameOf(void* appId) const;

private:
    struct Impl;
    Impl* mImpl;
};

AcRxDynamicLinker* acrxDynamicLinkerPtr();
#define acrxDynamicLinker (acrxDynamicLinkerPtr())

bool acrxLoadModule(const wchar_t* moduleName, bool printit, bool asCmd = false);
bool acrxUnloadModule(const wchar_t* moduleName, bool asCmd = false);
bool acrxUnlockApplication(void* appId);
bool acrxLockApplication(void* appId);
bool acrxApplicationIsLocked(const wchar_t* modulename);
bool acrxRegisterAppMDIAware(void* appId);
bool acrxRegisterAppNotMDIAware(void* appId);

// Told after a module's kInitAppMsg succeeded, with the classes that came
// into the class dictionary while it ran (the database resurrects the
// proxies they stand for). One hook; null removes it.
using AcRxModuleClassesHook = void (*)(const wchar_t* moduleName, AcRxClass* const* classes, int count);
void acrxSetModuleClassesHook(AcRxModuleClassesHook hook);

// Told around every module's kInitAppMsg (nested when a module loads
// another while it initialises): before it, and after it with whether the
// module stays loaded. The editor files what a module registers while it
// initialises under the module, and drops it when the load fails. One hook;
// null removes it.
enum AcRxModuleInitStage { kAcRxModuleInitBegins, kAcRxModuleInitSucceeded, kAcRxModuleInitFailed };
using AcRxModuleInitHook = void (*)(void* appId, AcRxModuleInitStage stage);
void acrxSetModuleInitHook(AcRxModuleInitHook hook);

typedef AcRx::AppRetCode (*AcRxEntryPointFunc)(AcRx::AppMsgCode msg, void* appId);

#define ACRX_ENTRY_POINT_DECL extern "C" __attribute__((visibility("default"))) AcRx::AppRetCode
// Declares the module's entry point: ACRX_ENTRY_POINT(msg, appId) { ... }
#define ACRX_ENTRY_POINT(MSG, APPID) ACRX_ENTRY_POINT_DECL acrxEntryPoint(AcRx::AppMsgCode MSG, void* APPID)

// A module's application object: override the handlers it needs. The
// ACRX_IMPLEMENT_ARX_ENTRYPOINT(Class) macro makes an entry point that
// creates one object and routes the messages to it.
class AcRxArxApp {
public:
    virtual ~AcRxArxApp() = default;
    virtual AcRx::AppRetCode On_kInitAppMsg(void* pkt) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadAppMsg(void* pkt) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kLoadDwgMsg(void* pkt) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kUnloadDwgMsg(void* pkt) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kInvkSubrMsg(void* pkt) { return AcRx::kRetOK; }
    virtual AcRx::AppRetCode On_kOtherMsg(AcRx::AppMsgCode msg, void* pkt) { return AcRx::kRetOK; }
    virtual void RegisterServerComponents() {}
    // Routes one message; after kUnloadAppMsg answered kRetOK the object may
    // be deleted by the caller.
    AcRx::AppRetCode dispatch(AcRx::AppMsgCode msg, void* pkt);
};

#define ACRX_IMPLEMENT_ARX_ENTRYPOINT(CLASSNAME)                                                             \
    ACRX_ENTRY_POINT(msg_, appId_) {                                                                         \
        static CLASSNAME* app_ = nullptr;                                                                    \
        if (msg_ == AcRx::kInitAppMsg && app_ == nullptr) app_ = new CLASSNAME();                            \
        if (app_ == nullptr) return AcRx::kRetError;                                                         \
        AcRx::AppRetCode rc_ = app_->dispatch(msg_, appId_);                                                 \
        if ((msg_ == AcRx::kUnloadAppMsg && rc_ == AcRx::kRetOK) ||                                          \
            (msg_ == AcRx::kInitAppMsg && rc_ != AcRx::kRetOK)) {                                            \
            delete app_;                                                                                     \
            app_ = nullptr;                                                                                  \
        }                                                                                                    \
        return rc_;                                                                                          \
    }

#pragma GCC visibility pop
