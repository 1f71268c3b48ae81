// A module's entry point through modulekit. The module describes itself once
// and its ACRX_ENTRY_POINT forwards every message:
//
//     const modulekit::Module kModule{
//         .name = L"example", .lisp = &kLisp, .init = Init, .unload = Unload};
//     ACRX_ENTRY_POINT(msg, appId) { return modulekit::EntryPoint(kModule, msg, appId); }
//
// kInitAppMsg     unlocks the module (it may be unloaded), registers it as
//                 MDI aware, then runs init(appId). When init throws, the
//                 exception is reported, unload() runs to take back what init
//                 did, and the answer is kRetError (the module is not kept).
// kUnloadAppMsg   runs unload(); kRetError when it threw (the module stays
//                 loaded rather than leave registrations pointing into it).
// kLoadDwgMsg     defines the LISP table in the drawing, then loadDrawing().
// kUnloadDwgMsg   unloadDrawing(), then removes the LISP table.
// kInvkSubrMsg    runs the called function's handler; when it throws, the
//                 result is nil and the answer is kRetError, so the LISP call
//                 fails.
// Nothing a hook throws leaves EntryPoint (see modulekit/guard.h).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

namespace modulekit {

class LispTable;

struct Module {
    const wchar_t* name = L"";           // in messages ("\n<name>: ...")
    const LispTable* lisp = nullptr;     // may be null
    void (*init)(void* appId) = nullptr; // commands, classes, reactors
    void (*unload)() = nullptr;          // takes back what init did; must bear a partial init
    void (*loadDrawing)() = nullptr;     // each drawing, current while it runs
    void (*unloadDrawing)() = nullptr;
    // The host builds a tabbed dialog the module extends (acedRegisterExtendedTab):
    // the message's argument, a CAdUiTabExtensionManager*.
    void (*initDialog)(void* tabManager) = nullptr;
};

AcRx::AppRetCode EntryPoint(const Module& module, AcRx::AppMsgCode msg, void* appId) noexcept;

// Keeps a module from unloading while it lives: objects of the module's
// database classes hold it (a member `modulekit::ModuleHold m_hold{kModule};`),
// because they run the module's code until the drawing holding them closes.
// While any hold lives the module is locked (acedArxUnload refuses it and
// changes nothing); the last one going unlocks it.
class ModuleHold {
public:
    explicit ModuleHold(const Module& module);
    ModuleHold(const ModuleHold& other) : ModuleHold(*other.m_module) {}
    ModuleHold& operator=(const ModuleHold&) { return *this; }
    ~ModuleHold();

private:
    const Module* m_module;
};

} // namespace modulekit

#pragma GCC visibility pop
