// The command stack: commands modules register by group, with a global
// (language-independent) and a local name, and the lookup the command line
// uses.
//
// Typed names may carry prefixes: "." (the built-in command even when a
// module redefined it), "_" (the global name), "'" (transparent use) and "-"
// (the command-line form; kept as part of the name, as "-pan"). Names compare
// case-insensitively. A later registration of the same name in another group
// is found first (the stack's top).
//
// A command that throws (a CException*, a std::exception, anything) has
// failed: the host prints "; error: exception in command NAME: <message>",
// reactors hear commandFailed, the UNDO groups it left open are ended, and
// the host goes on. Commands a module registers belong to it: they go when
// it unloads or fails to load.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <string>
#include <vector>

typedef void (*AcRxFunctionPtr)();

class AcEdCommand {
public:
    const wchar_t* globalName() const;
    const wchar_t* localName() const;
    const wchar_t* groupName() const;
    int commandFlags() const;
    AcRxFunctionPtr functionAddr() const;
    int functionCode() const;
    void* commandApp() const;

    struct Data;
    explicit AcEdCommand(Data* d) : mData(d) {}

private:
    Data* mData;
};

class AcEdCommandStack {
public:
    // eOk; eDuplicateKey when the group already has that global name;
    // eInvalidInput for an empty name or a null function.
    Acad::ErrorStatus addCommand(const wchar_t* cmdGroupName, const wchar_t* cmdGlobalName,
                                 const wchar_t* cmdLocalName, int commandFlags, AcRxFunctionPtr functionAddr,
                                 void* UIContext = nullptr, int fcode = -1, void* hResourceHandle = nullptr,
                                 AcEdCommand** cmdPtrRet = nullptr);
    // eOk, or eKeyNotFound.
    Acad::ErrorStatus removeCmd(const wchar_t* cmdGroupName, const wchar_t* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const wchar_t* groupName);
    // By global name (globalFlag) or local name; in one group, or any group
    // when groupName is null. Null when none.
    AcEdCommand* lookupGlobalCmd(const wchar_t* cmdName);
    AcEdCommand* lookupLocalCmd(const wchar_t* cmdName);
    AcEdCommand* lookupCmd(const wchar_t* cmdName, bool globalFlag, bool allGroupsFlag = true,
                           bool skipUndefed = false);
    AcEdCommand* lookupCmd2(const wchar_t* cmdName, bool globalFlag, bool allGroupsFlag, int skipFlags,
                            bool match = false);
    // Number of commands in a group (0 for an unknown group).
    int groupCount(const wchar_t* groupName) const;
};

AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds (acedRegCmdsPtr())

// The built-in and module commands run from the command line: true when a
// command of that name (prefixes allowed) exists.
bool acedIsCommand(const wchar_t* name);
// Runs a typed command line word as the command line does: a registered
// command (module) or a built-in one, reading its answers from the prompt
// script. RTNORM, RTCAN when cancelled, RTERROR when unknown or failed.
int acedRunCommand(const wchar_t* name);

namespace ed {
// Runs a line typed at the command prompt: "(...)" is LISP, anything else a
// command whose further words answer its first prompts (as queued text).
// RTNORM when it ran; RTERROR for an unknown or failed command or a LISP
// error; RTCAN when cancelled.
int RunCommandLine(const wchar_t* line);

// What the command line knows, for a help listing: the host's built-in
// commands, and each loaded module's commands and the LISP functions it
// defined in the current drawing, in name order.
struct ModuleCommands {
    std::wstring module; // the name it was loaded by
    std::vector<std::wstring> commands;
    std::vector<std::wstring> functions;
};
struct CommandListing {
    std::vector<std::wstring> host; // built-in and host-registered commands
    std::vector<ModuleCommands> modules;
};
CommandListing ListCommands();
} // namespace ed

#pragma GCC visibility pop
