// Internal to commonkit: process-wide state shared between its sources, and
// the hooks the library's own tests use to start it over.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV::detail {

// The library start-up: finds INIT.ini in `moduleFolder` (ending with a
// backslash) or its Sys subfolder, reads it and fixes the settings paths.
void StartUp(const CString& moduleFolder);
// The folder of commonkit's own file, with a trailing backslash.
CString ModuleFolder();

void SetSettingsPaths(const CString& sysPath, const CString& userPath);
void SetGCINIFilePath(const CString& path);
// Empties the settings objects and paths (the state before start-up).
void ResetSettings();

// Forget every value cached on first use (tolerances, switches, registry
// values, folders), so that the next call reads its source again.
void ResetCaches();
void ResetTraceSwitches();
void ResetNumberCaches();
void ResetRegistryCaches();
void ResetFolderCaches();

} // namespace KV::detail

#pragma GCC visibility pop
