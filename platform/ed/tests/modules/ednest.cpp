// Test module that loads another while it initialises, as a loader module
// loads its product's modules: it registers command ZZNEST and the LISP
// function ednest_fn, loads the module EDNEST_INNER names (through the
// editor's acedArxLoad, or the linker's acrxLoadModule when EDNEST_HOW is
// "linker"), and then registers command ZZNESTAFTER. Whether the inner load
// failed does not matter to it. A save it hears of it prints as
// "ednest: saved TITLE".
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void nothing() {}

std::wstring wide(const char* s) {
    return s ? std::wstring(s, s + std::strlen(s)) : std::wstring();
}

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    switch (msg) {
    case AcRx::kInitAppMsg: {
        acrxUnlockApplication(appId);
        acedRegCmds->addCommand(L"EDNEST", L"ZZNEST", L"ZZNEST", 0, nothing);
        acedDefun(L"ednest_fn", 0);
        const std::wstring inner = wide(std::getenv("EDNEST_INNER"));
        if (!inner.empty()) {
            if (wide(std::getenv("EDNEST_HOW")) == L"linker")
                acrxLoadModule(inner.c_str(), false);
            else
                acedArxLoad(inner.c_str());
        }
        acedRegCmds->addCommand(L"EDNEST", L"ZZNESTAFTER", L"ZZNESTAFTER", 0, nothing);
        break;
    }
    case AcRx::kUnloadAppMsg:
        acedRegCmds->removeGroup(L"EDNEST");
        break;
    case AcRx::kInvkSubrMsg:
        acedRetInt(7);
        break;
    case AcRx::kSaveMsg:
        if (AcApDocument* doc = acDocManager->curDocument()) acutPrintf(L"\nednest: saved %s", doc->docTitle());
        break;
    default:
        break;
    }
    return AcRx::kRetOK;
}
