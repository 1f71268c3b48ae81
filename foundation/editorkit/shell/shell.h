// The module shell's tables and steps, for the module's own tests.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace Tarvel {
class CEntityBlinker;
}

namespace editorkit::shell {

// The commands' groups.
inline constexpr const wchar_t* kCommandGroup = L"editorkit";
inline constexpr const wchar_t* kXmlCommandGroup = L"KVZEBAcadUi";
// The environment variable of a profile switch at the next start.
inline constexpr const wchar_t* kProfileVariable = L"KvCurrentProfileName";

// The module's blinker ("KvHighlight"); null while the module is not loaded.
Tarvel::CEntityBlinker* ModuleBlinker();
// The pending profile switch: the variable's value written as the default
// value of HKEY_CURRENT_USER\<host key>\Profiles, then the variable cleared.
void TakeProfileSwitch();

} // namespace editorkit::shell

#pragma GCC visibility pop
