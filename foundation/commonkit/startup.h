// commonkit's process-wide state: what the library start-up read and what
// its functions cached on first use, and the start-up run again over it (the
// installer reads the installed INIT.ini this way; tests give each case its
// own INIT.ini).
#pragma once
#pragma GCC visibility push(default)

namespace KV {

// Forgets every value commonkit cached on first use: the settings objects and
// their paths, the tolerances, the run-mode switches, the product key and
// registry values, the folders and the CAD host lookup.
void ResetKitState();
// ResetKitState, then the library start-up as if commonkit had been loaded
// from `moduleFolder` (ending with a backslash): INIT.ini is read from its
// Sys subfolder, else from the folder itself.
void RestartKit(const wchar_t* moduleFolder);

} // namespace KV

#pragma GCC visibility pop
