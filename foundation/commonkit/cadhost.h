// The CAD host's installation and current profile, as the host's own registry
// layout and its automation server's class entries tell them. Nothing here
// writes anything.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

namespace KV {

// The configured release (INIT.ini "CADCmdLine"/"ACADVer") without blanks and
// without trailing zeros after its point and a trailing point ("17.0" -> "17").
CString GetStartupAcadVer();
// True when the configured release, trimmed of blanks, is exactly "14" / "15".
bool IsStartupWithCadR14();
bool IsStartupWithCadR15();

// The release key "Software\Autodesk\AutoCAD\R17.0" of the configured
// release; false when no release is configured.
bool GetCADRegPos(CString& key);
// Resolves a product-dependent path: `subPath` becomes base\<value>\subPath
// when `valueName` can be read under root\base, else base\<product>\subPath
// for the first product key where that key exists. An empty base means the
// configured release key.
bool GetRegPos(HKEY root, const wchar_t* valueName, CString& subPath, const wchar_t* baseKey);
// The current profile's key (relative to HKEY_CURRENT_USER, ending with a
// backslash) and its name.
bool GetCADCurConfigName(CString& profileKey, CString& profileName);

// Installation folders, each ending with a backslash; false when not found.
bool GetAcadPath(CString& folder);
bool GetAcadR14Path(CString& folder);
bool GetAcadR15Path(CString& folder);
// Release 15's folder of the current product only.
bool GetAcadMapPath(CString& folder);

} // namespace KV

#pragma GCC visibility pop
