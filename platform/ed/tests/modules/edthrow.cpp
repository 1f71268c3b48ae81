// Test module that throws where it is told to, to show that the host
// survives each call into a module that throws.
//
// (edthrow_arm "where" "kind"): where is "command" (ZZTHROW), "function"
// (edthrow_fn through the entry point, edthrow_reg through acedRegFunc),
// "reactor" (its editor and database reactors), "entry" (kLoadDwgMsg);
// kind is "cexception" (a CException*), "std" (a std::exception), "int", or
// "" to throw nothing. EDTHROW_INIT=kind in the environment makes
// kInitAppMsg throw after the module has registered its command.
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/aceditor.h"
#include "mfc/exceptions.h"
#include "rx/dynlinker.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace {

std::map<std::wstring, std::wstring> gArmed; // where -> kind

void throwKind(const std::wstring& kind) {
    if (kind == L"cexception") AfxThrowInvalidArgException();
    if (kind == L"std") throw std::runtime_error("edthrow failed");
    if (kind == L"int") throw 42;
}
void throwIfArmed(const wchar_t* where) {
    auto it = gArmed.find(where);
    if (it != gArmed.end()) throwKind(it->second);
}

// ZZTHROW: opens an undo group, draws a circle, then throws before the
// group is ended.
void throwingCommand() {
    acedCommand(RTSTR, L"UNDO", RTSTR, L"BEgin", RTNONE);
    acedCommand(RTSTR, L"CIRCLE", RTSTR, L"500000,3000000", RTSTR, L"1", RTNONE);
    throwIfArmed(L"command");
    acedCommand(RTSTR, L"UNDO", RTSTR, L"End", RTNONE);
}

// ZZDEFUN: defines a LISP function while a command of the module runs.
void defunCommand() {
    acedDefun(L"edthrow_late", 3);
}

int regFunction() {
    acedRetInt(2);
    throwIfArmed(L"function");
    return RSRSLT;
}

struct Reactor : AcEditorReactor {
    void commandWillStart(const wchar_t*) override { throwIfArmed(L"reactor"); }
};
struct DbReactor : AcDbDatabaseReactor {
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { throwIfArmed(L"reactor"); }
};
Reactor gReactor;
DbReactor gDbReactor;

int arm() {
    const resbuf* where = acedGetArgs();
    const resbuf* kind = where ? where->rbnext : nullptr;
    if (!where || where->restype != RTSTR || !kind || kind->restype != RTSTR) return RSERR;
    gArmed[where->resval.rstring] = kind->resval.rstring;
    if (!*kind->resval.rstring) gArmed.erase(where->resval.rstring);
    acedRetT();
    return RSRSLT;
}

void loadDrawing() {
    acedDefun(L"edthrow_arm", 0);
    acedDefun(L"edthrow_fn", 1);
    acedDefun(L"edthrow_reg", 2);
    acedRegFunc(regFunction, 2);
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->addReactor(&gDbReactor);
    throwIfArmed(L"entry");
}

void unloadDrawing() {
    if (AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase()) db->removeReactor(&gDbReactor);
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg: {
        acrxUnlockApplication(appId);
        acrxRegisterAppMDIAware(appId);
        gArmed.clear();
        acedRegCmds->addCommand(L"EDTHROW", L"ZZTHROW", L"ZZTHROW", 0, throwingCommand);
        acedRegCmds->addCommand(L"EDTHROW", L"ZZDEFUN", L"ZZDEFUN", 0, defunCommand);
        if (const char* init = std::getenv("EDTHROW_INIT"))
            throwKind(std::wstring(init, init + std::strlen(init)));
        acedEditor->addReactor(&gReactor);
        break;
    }
    case AcRx::kUnloadAppMsg:
        acedEditor->removeReactor(&gReactor);
        acedRegCmds->removeGroup(L"EDTHROW");
        break;
    case AcRx::kLoadDwgMsg:
        loadDrawing();
        break;
    case AcRx::kUnloadDwgMsg:
        unloadDrawing();
        break;
    case AcRx::kInvkSubrMsg:
        switch (acedGetFunCode()) {
        case 0:
            return arm() == RSERR ? AcRx::kRetError : AcRx::kRetOK;
        case 1:
            acedRetInt(1); // an answer given before the throw is not kept
            throwIfArmed(L"function");
            return AcRx::kRetOK;
        case 3:
            acedRetInt(3);
            return AcRx::kRetOK;
        default:
            return AcRx::kRetError;
        }
    default:
        break;
    }
    return AcRx::kRetOK;
}
