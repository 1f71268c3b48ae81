// The module's entry: the start-up clean-up, dbframe, the user-interface and
// editor services, the commands and the LISP functions.
#include "commands.h"
#include "shell.h"
#include "startupclean.h"

#include "editorkit/blinker.h"
#include "editorkit/edservices.h"
#include "editorkit/productconfig.h"
#include "editorkit/reactors.h"

#include "dbframe/civilvars.h"
#include "dbframe/services.h"

#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "hostui/acui.h"
#include "makerlibs/corelib.h"
#include "modulekit/entry.h"
#include "modulekit/lisptable.h"
#include "rx/dynlinker.h"
#include "win/env.h"

#include <iterator>
#include <stdexcept>

namespace editorkit::shell {

namespace {

// Loads the module into the host and takes it out again, and holds the tables of commands, LISP
// functions and runtime classes that this registers. The host's messages enter at the bottom
// through one static module record, whose hooks lead to InitApplication, UnloadApplication and
// LoadDrawing. InitApplication needs dbframe before anything else can be registered, and
// UnloadApplication detaches the services and timers before it removes classes and dbframe. Two
// globals link these steps: the blinker, which the LISP functions also use, and the flag that says
// who loaded dbframe.
constexpr DWORD kProfileNameLength = 1024;
constexpr const wchar_t* kDbframeModule = L"dbframe.dbx";

// Null before InitApplication reaches it and again after unloading, so every user has to test it.
Tarvel::CEntityBlinker* g_blinker = nullptr;
bool g_loadedDbframe = false; // dbframe was loaded by this module

// ---------------------------------------------------------------------------
// Commands

struct CommandRow {
    const wchar_t* group;
    const wchar_t* global;
    const wchar_t* local;
    int flags;
    AcRxFunctionPtr handler;
};

// Without the pickfirst flag the host drops the user's prior selection when the command starts,
// and the implied selection in SelectWrappers would find nothing.
constexpr int kPickfirstRedraw = 2 | 4; // uses the pickfirst set, redraws

// The rows use two groups, and UnloadApplication removes exactly these two by name. A row in a new
// group needs its own removeGroup there, or its handler stays registered after the code is gone.
const CommandRow kCommands[] = {
    {kCommandGroup, L"KvList", L"KvList", kPickfirstRedraw, CmdList},
    {kXmlCommandGroup, L"KvXmlOut", L"XmlOut", kPickfirstRedraw, CmdXmlOut},
    {kCommandGroup, L"KvObjRelShow", L"ObjRelShow", 0, CmdObjRelShow},
    {kCommandGroup, L"KvSetDebugMode", L"SetDebugMode", 0, CmdSetDebugMode},
    {kCommandGroup, L"KvSetDrawingScale", L"SetDrawingScale", 0, CmdSetDrawingScale},
    {kCommandGroup, L"KvSetTextHeight", L"SetTextHeight", 0, CmdSetTextHeight},
    {kCommandGroup, L"KvSetPrecision", L"SetPrecision", 0, CmdSetPrecision},
    {kCommandGroup, L"KvDwgSetup", L"DwgSetup", 0, CmdDwgSetup},
    {kCommandGroup, L"KvEnableDynUpdate", L"EnableDynUpdate", 0, CmdEnableDynUpdate},
};

// ---------------------------------------------------------------------------
// LISP functions

const resbuf* FirstArg() {
    // Null when the LISP call has no arguments, so callers test the pointer before they read the
    // type.
    return acedGetArgs();
}

int LispGetInstallDir() {
    CString folder;
    if (Tarvel::CApplicationServices* services = Tarvel::getApplicationServices())
        folder = services->GetInstallFolder();
    // Lets a LISP caller append a file name directly: "D:\Suite" becomes "D:\Suite\". An empty
    // folder stays empty, as a lone backslash would mean the root of the drive.
    if (!folder.IsEmpty() && folder.Right(1) != L"\\") folder += L"\\";
    acedRetStr(folder);
    return RTNORM;
}

int LispGetDrawingScale() {
    Tarvel::CCivilDbVarsDwgSetup* vars = Tarvel::CCivilDbVarsDwgSetup::GetVars(AcDb::kForRead);
    if (!vars) {
        // The missing object is reported as nil with RTNORM, so the LISP expression goes on with a
        // value instead of ending in an error.
        acedRetNil();
        return RTNORM;
    }
    acedRetReal(vars->GetDrawingScale());
    vars->close();
    return RTNORM;
}

int LispSetDrawingScale() {
    const resbuf* arg = FirstArg();
    // Stays 0 when the argument is missing or of another type, and the test for a positive scale
    // then refuses it.
    double scale = 0;
    // The type code decides which member of the result union is valid. LISP integers and reals
    // arrive under different codes, so both 500 and 500.0 end up as 500.0.
    if (arg && arg->restype == RTSHORT)
        scale = arg->resval.rint;
    else if (arg && arg->restype == RTLONG)
        scale = arg->resval.rlong;
    else if (arg && arg->restype == RTREAL)
        scale = arg->resval.rreal;
    // Not a number, or no scale (0 or less) as the command refuses it.
    Tarvel::CCivilDbVarsDwgSetup* vars = scale > 0 ? ExistingSetup(AcDb::kForWrite) : nullptr;
    // Reached for a refused scale as well as for a set-up object that is missing or does not open;
    // nothing is open in either case.
    if (!vars) {
        acedRetNil();
        return RTNORM;
    }
    // The status is kept so that the object can be closed before the result, T or nil, is
    // returned.
    const Acad::ErrorStatus es = vars->SetDrawingScale(scale);
    vars->close();
    if (es == Acad::eOk)
        acedRetT();
    else
        acedRetNil();
    return RTNORM;
}

int LispGetTextHeight() {
    Tarvel::CCivilDbVarsDwgSetup* vars = ExistingSetup(AcDb::kForRead);
    if (!vars) {
        acedRetNil();
        return RTNORM;
    }
    acedRetReal(vars->GetTextHeight());
    vars->close();
    return RTNORM;
}

// The entity of the first argument, or the null id.
AcDbObjectId FirstEntity() {
    const resbuf* arg = FirstArg();
    AcDbObjectId id;
    // Any other argument leaves the id null, which both callers take as "nothing to do".
    if (arg && arg->restype == RTENAME) acdbGetObjectId(id, arg->resval.rlname);
    return id;
}

int LispHighlight() {
    const AcDbObjectId id = FirstEntity();
    // All LISP calls share one blinker, which holds an entity at most once. Highlighting it twice
    // is therefore undone by a single KvUnhighlight.
    if (g_blinker && !id.isNull()) g_blinker->Add(id, 0);
    acedRetVoid();
    return RTNORM;
}

int LispUnhighlight() {
    const AcDbObjectId id = FirstEntity();
    // Ends only this blinker's hold; an entity that another blinker holds too goes on blinking.
    if (g_blinker && !id.isNull()) g_blinker->Remove(id);
    acedRetVoid();
    return RTNORM;
}

constexpr modulekit::LispFunction kLispRows[] = {
    {L"KvGetInstallDir", LispGetInstallDir},
    {L"KV_GetDrawingScale", LispGetDrawingScale},
    {L"KV_SetDrawingScale", LispSetDrawingScale},
    {L"KV_GetTextHeight", LispGetTextHeight},
    {L"KvHighlight", LispHighlight},
    {L"KvUnhighlight", LispUnhighlight},
};
const modulekit::LispTable kLisp(L"editorkit", kLispRows);

// ---------------------------------------------------------------------------
// Classes

struct ClassRow {
    const wchar_t* name;
    // The address of the descriptor pointer, not its value, because rxInit fills the pointer only
    // later.
    AcRxClass** desc;
    void (*init)();
};

const ClassRow kClasses[] = {
    {L"CApplicationUiServices", &Tarvel::CApplicationUiServices::gpDesc,
     [] { Tarvel::CApplicationUiServices::rxInit(); }},
    {L"CAppEditorServicesAcad", &Tarvel::CAppEditorServicesAcad::gpDesc,
     [] { Tarvel::CAppEditorServicesAcad::rxInit(); }},
    {L"CBaseEditorReactor", &Tarvel::CBaseEditorReactor::gpDesc,
     [] { Tarvel::CBaseEditorReactor::rxInit(); }},
    {L"CBaseDocumentReactor", &Tarvel::CBaseDocumentReactor::gpDesc,
     [] { Tarvel::CBaseDocumentReactor::rxInit(); }},
    {L"CBaseInputPointMonitor", &Tarvel::CBaseInputPointMonitor::gpDesc,
     [] { Tarvel::CBaseInputPointMonitor::rxInit(); }},
};

// A name another class holds already ends the host.
void RegisterClasses() {
    for (const ClassRow& row : kClasses) {
        const AcRxClass* existing = acrxFindAcRxClass(row.name);
        // A name that already belongs to this very descriptor is accepted; only a foreign holder
        // is fatal.
        if (existing && existing != *row.desc) acrx_abort(L"Class mismatch");
        row.init();
    }
    // Has to follow the last rxInit, since it links the new classes into the runtime class tree
    // that type checks rely on.
    acrxBuildClassHierarchy();
}

// Children before parents.
void RemoveClasses() {
    for (auto row = std::rbegin(kClasses); row != std::rend(kClasses); ++row) {
        // Deletes a descriptor only while the host still finds it under its name. The pointer is
        // cleared in any case, so a second pass does nothing.
        if (*row->desc && acrxFindAcRxClass(row->name) == *row->desc) deleteAcRxClass(*row->desc);
        *row->desc = nullptr;
    }
}

// ---------------------------------------------------------------------------
// Load and unload

void InitApplication(void*) {
    CleanStartupFiles();
    // The UI toolkit's resource texts: nothing to set in this host.
    g_loadedDbframe =
        !acrxDynamicLinker->isModuleLoaded(kDbframeModule) && !acrxDynamicLinker->isModuleLoaded(L"dbframe");
    // The flag is worked out before this call, because afterwards dbframe would count as loaded in
    // either case. On failure it is reset, so that unloading leaves dbframe alone, and the
    // exception ends the start before any class or command is registered.
    if (!acrxLoadModule(kDbframeModule, false, false)) {
        g_loadedDbframe = false;
        throw std::runtime_error("dbframe.dbx could not be loaded");
    }
    TakeProfileSwitch();
    RegisterClasses();
    for (const CommandRow& row : kCommands)
        acedRegCmds->addCommand(row.group, row.global, row.local, row.flags, row.handler);
    g_blinker = new Tarvel::CEntityBlinker;
    Tarvel::createApplicationUiServices();
    Tarvel::getApplicationServices()->SetEditorServices(Tarvel::getEditorServicesAcad());
}

// Bears a partial load: each step undoes only what was done.
void UnloadApplication() {
    // A dbframe that was loaded before this module stays in memory, so its services must not keep
    // a pointer to editor services that are about to go.
    if (Tarvel::CApplicationServices* services = Tarvel::getApplicationServices())
        services->SetEditorServices(nullptr);
    // No timer may fire into an unloaded module; the entities are shown.
    Tarvel::CEntityBlinker::StopAll();
    // StopAll has emptied the blinker, so its destructor has nothing left to release; after a
    // partial load the pointer is null and delete does nothing.
    delete g_blinker;
    g_blinker = nullptr;
    Tarvel::destroyApplicationUiServices();
    acedRegCmds->removeGroup(kCommandGroup);
    acedRegCmds->removeGroup(kXmlCommandGroup);
    RemoveClasses();
    // Comes after the services and classes are down, and only for a dbframe that InitApplication
    // loaded, as others may be using one that was there before.
    if (g_loadedDbframe) acrxUnloadModule(kDbframeModule);
    g_loadedDbframe = false;
}

void LoadDrawing() {
    CleanStartupFiles();
}

} // namespace

// The module keeps ownership: callers must not delete the blinker or keep the pointer past
// unloading.
Tarvel::CEntityBlinker* ModuleBlinker() {
    return g_blinker;
}

void TakeProfileSwitch() {
    wchar_t name[kProfileNameLength] = {};
    const DWORD length = GetEnvironmentVariable(kProfileVariable, name, kProfileNameLength);
    // 0 means unset or empty. When the buffer is too small, the call returns the size it needs,
    // terminator included: a name of 1023 characters returns 1023 and is taken, one of 1024
    // returns 1025 and is refused. A refused name leaves both registry and variable untouched.
    if (length == 0 || length >= kProfileNameLength) return;
    corelib::RegWriteString(HKEY_CURRENT_USER, CString(hostui::HostRegistryKey()) + L"\\Profiles", L"", name);
    // A null value deletes the variable from this process, so loading the module again in the same
    // session does not repeat the switch.
    SetEnvironmentVariable(kProfileVariable, nullptr);
}

} // namespace editorkit::shell

ACRX_ENTRY_POINT(msg, appId) {
    using namespace editorkit::shell;
    // Static, so that one record serves every message from load to unload.
    static const modulekit::Module module{.name = L"editorkit",
                                          .lisp = &kLisp,
                                          .init = InitApplication,
                                          .unload = UnloadApplication,
                                          .loadDrawing = LoadDrawing};
    return modulekit::EntryPoint(module, msg, appId);
}
