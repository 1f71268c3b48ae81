// Commands on demand and command aliases.
//
// An unknown command that an application of the product configuration lists
// (global names first, then local names, case ignored; the first
// application in file order) has that application's module proposed to the
// host, which loads it and runs the command. Each alias of the configuration is a host command
// of the group "KvCommandAliases"; running it resolves its target through
// the alias map (an alias of an alias is followed; a cycle ends with a
// message), runs the registered command of that name, else loads the first
// module that lists it and runs it, else sends the target to the command
// line (an alias of a built-in command).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"

class AcEdAppLoadList;
class CXTPPropExchange;

namespace Tarvel {

inline constexpr const wchar_t* kCommandAliasesGroup = L"KvCommandAliases";

// Reads the Alias elements of a CommandAliases section into the map.
void readCommandAliases(CMapStringToString& aliases, CXTPPropExchange* section);
void registerCommandAliases(const CMapStringToString& aliases);
void removeCommandAliases();
// The function of every alias command.
void runCommandAlias();
// The unknown-command step: appends the module of the first application
// that lists the command to the host's load list, unless the list holds a
// module already; true when one was appended.
bool proposeModuleForCommand(const wchar_t* command, AcEdAppLoadList* list);

} // namespace Tarvel

#pragma GCC visibility pop
