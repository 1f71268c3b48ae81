// Commands on demand and command aliases.
#include "editorkit/cmdloader.h"

#include "editorkit/edutil.h"

#include "editorkit/productconfig.h"
#include "editorkit/reactors.h"

#include "dbframe/sysvars.h"

#include "db/adsdef.h"
#include "db/dbfiler.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "xml/propexchange.h"

#include <set>

namespace Tarvel {

namespace {

// The application that lists the command (global names first, then local
// names), in file order; null when none does.
CApplicationInfo* ApplicationOf(const wchar_t* command) {
    CApplicationUiServices* services = getApplicationUiServices();
    if (!services || !command) return nullptr;
    for (CApplicationInfo* app : services->GetApplications())
        if (app->HasGlobalCommand(command) || app->HasLocalCommand(command)) return app;
    return nullptr;
}

// The registered command of the target, called directly; alias commands
// are never run this way (the target is resolved through the alias map).
bool RunRegistered(const wchar_t* command) {
    AcEdCommand* cmd = acedRegCmds->lookupGlobalCmd(command);
    if (!cmd) cmd = acedRegCmds->lookupLocalCmd(command);
    if (cmd && cmd->functionAddr() == runCommandAlias) return false;
    return runRegisteredCommand(command);
}

// The alias that runs: the last name of CMDNAMES (nested commands are
// joined by "'").
CString RunningAlias() {
    CString names;
    resbuf rb;
    if (acedGetVar(SYSVAR_CMDNAMES, &rb) == RTNORM && rb.restype == RTSTR) {
        names = rb.resval.rstring ? rb.resval.rstring : L"";
        acutDelString(rb.resval.rstring);
    }
    const int quote = names.ReverseFind(L'\'');
    if (quote >= 0) names = names.Mid(quote + 1);
    names.MakeUpper();
    return names;
}

} // namespace

void readCommandAliases(CMapStringToString& aliases, CXTPPropExchange* section) {
    if (!section) return;
    CXTPPropExchangeEnumeratorPtr items(section->GetEnumerator(L"Alias"));
    POSITION pos = items ? items->GetPosition() : nullptr;
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        CString name, command;
        PX_String(&item, L"Name", name, L"");
        PX_String(&item, L"AcadCmd", command, L"");
        name.Trim();
        command.Trim();
        name.MakeUpper();
        if (!name.IsEmpty() && !command.IsEmpty()) aliases.SetAt(name, command);
    }
}

void registerCommandAliases(const CMapStringToString& aliases) {
    POSITION pos = aliases.GetStartPosition();
    while (pos) {
        CString name, command;
        aliases.GetNextAssoc(pos, name, command);
        // A name another command has taken already is simply not added.
        acedRegCmds->addCommand(kCommandAliasesGroup, name, name, 0, runCommandAlias, nullptr, -1, nullptr);
    }
}

void removeCommandAliases() {
    acedRegCmds->removeGroup(kCommandAliasesGroup);
}

void runCommandAlias() {
    CApplicationUiServices* services = getApplicationUiServices();
    if (!services) return;
    const CMapStringToString& aliases = *services->GetCommandAliases();
    const CString alias = RunningAlias();
    CString target;
    if (!aliases.Lookup(alias, target)) return;

    // An alias of an alias is followed to its end; a cycle stops here.
    std::set<CString> visited{alias};
    for (CString upper = CString(target).MakeUpper(), next; aliases.Lookup(upper, next);
         upper = CString(target).MakeUpper()) {
        if (!visited.insert(upper).second) {
            acutPrintf(L"\n命令别名 \"%s\" 循环引用自身.", alias.GetString());
            return;
        }
        target = next;
    }

    if (RunRegistered(target)) return;
    for (CApplicationInfo* app : services->GetApplications()) {
        if (!app->HasGlobalCommand(target) && !app->HasLocalCommand(target)) continue;
        if (acedArxLoad(app->GetModuleFileName()) == RTNORM && RunRegistered(target)) return;
    }
    // A built-in command of the host.
    sendCommandString(target, false, false);
}

bool proposeModuleForCommand(const wchar_t* command, AcEdAppLoadList* list) {
    if (!list) return false;
    CApplicationInfo* app = ApplicationOf(command);
    // Another reactor's proposal stands.
    if (!app || list->length() > 0) return false;
    list->append(app->GetModuleFileName(), AcEdAppLoadList::kOnCommandInvocation);
    return true;
}

// The host asks for the module of a command nobody defines: the first
// application that lists it is proposed; the host loads it and looks the
// command up again.
void CBaseEditorReactor::unknownCommand(const wchar_t* cmdStr, void* al) {
    proposeModuleForCommand(cmdStr, static_cast<AcEdAppLoadList*>(al));
}

} // namespace Tarvel
