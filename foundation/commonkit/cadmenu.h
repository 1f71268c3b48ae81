// Saving the CAD host profile's menus before the suite puts its own menus in,
// and writing them back afterwards (the save file ACADMenu.INI, one section
// per host profile).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV {

// INIT.ini "CADMenu": "EnableSaveCadMenu" / "EnableRestoreCadMenu" (read on
// first use, then kept).
bool EnableSaveCadMenu();
bool EnableRestoreCadMenu();

// Saves (true) or restores (false) the current profile's main menu file and
// menu entries. False when the switch, the profile's flag or an unknown host
// folder forbids it; true otherwise (also when no current profile is found,
// in which case nothing changes). `profileName` receives the profile's name.
// A profile that was never saved is not restored: nothing is written.
bool SRCADMenu(bool save, CString& profileName);

// The current profile's "*InKVSoftWare" flag: the suite's menus are in it.
bool SetIsInSoftware(bool inSoftware);
bool IsInSoftware();

} // namespace KV

#pragma GCC visibility pop
