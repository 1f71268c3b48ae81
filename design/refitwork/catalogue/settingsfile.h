// The module's per-user files (RoadRebuild.xml, the mark library
// UnitMark.dwg, the layer database setupdesk.mdb): the working copy in the
// user settings folder, restored from the shipped copies when it is missing.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"
#include "mfc/cstring.h"

namespace refitwork {

// The settings file of the type catalogue and the label settings.
inline constexpr const wchar_t* kSettingsFileName = L"RoadRebuild.xml";
// Caption of every message box of the module.
inline constexpr const wchar_t* kMessageCaption = L"Tarvel提示";
// What a caller shows when a file cannot be located.
inline constexpr const wchar_t* kBrokenInstallMessage = L"系统文件被破坏,请重新安装软件!";

// The user copy of `fileName` in the user settings folder. When it is
// missing, the first of the system settings folder, the install folder's
// "sys" and its "VedUdedIzaduzo\sys" that holds the file is copied there (an
// existing user copy is never replaced). True with `path` set to the user
// copy when it exists now; false when no copy exists anywhere (traced when
// the copy could not be made).
bool LocateSettingsFile(const wchar_t* fileName, CString& path);

// The message box the callers show when the settings file cannot be found
// (caption kMessageCaption, information icon).
void ShowBrokenInstallMessage();

// LocateSettingsFile for RoadRebuild.xml; the message box when it fails.
bool LocateRebuildSettings(CString& path);

// The module's own resources (its dialogs), for the resource scope a
// dialog is built in.
HINSTANCE ModuleResources();

} // namespace refitwork

#pragma GCC visibility pop
