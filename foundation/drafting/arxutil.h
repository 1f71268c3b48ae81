// Modules of the host, INI files edited from LISP-style lists, named records
// in the drawing's named-object dictionary.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

struct resbuf;
class CStringArray;
class CWnd;

namespace KV {

// The name completed with ".ARX" is one of the host's loaded modules.
bool IsLoadedArx(const wchar_t* name);
// Loads a module by its path (an empty text when it does not exist or does
// not load); a module already loaded is not loaded again.
CString LoadArx(const wchar_t* path);
CString LoadDirArx(const wchar_t* folder, const wchar_t* name);
// False while the conduit module ("conduitkitD.arx" or "conduitkit.arx") is
// loaded.
bool IsDL();
// Every file named in section "SystemFiles" of the system settings exists
// below the installation folder; the first missing one is traced.
bool CheckSystemFiles();

// Lists: file, section, then keys (and values for writing); with `file`
// given, the list starts at the section.
bool WriteIni(const resbuf* list, const wchar_t* file);
bool ReadIni(const resbuf* list, CStringArray& keys, CStringArray& values, const wchar_t* file);
bool DelIniItem(const resbuf* list, const wchar_t* file);
// Section names: upper case, then the full name of the project field map.
CString TranslateSection(const wchar_t* section);
void SetProjectFieldMapEntry(const wchar_t* simpleName, const wchar_t* fullName);
void SetIniEcho(bool on);

// Named records: 1 written, 2 removed (null data), -1 failure.
int SetXRecord(CString dictName, CString recordName, const resbuf* data);
bool GetXRecord(CString dictName, CString recordName, resbuf*& data);
bool RemoveXRecord(CString dictName, CString recordName);

// Handing the screen between the CAD main window and the suite's own
// windows. A null window leaves the own side alone.
void ShowCadWindows(CWnd* own);
void ShowMyWindowsAsModeless(CWnd* own);
void ShowMyWindowsAsModal(CWnd* own);

} // namespace KV

#pragma GCC visibility pop
