// The registry: HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT,
// each kept in a human-readable text file.
//
// Storage: the folder named by $SUITE_REGISTRY_DIR, else
// <config>/roadsuite/registry (config: $XDG_CONFIG_HOME or ~/.config), holds
// HKCU.reg, HKLM.reg and HKCR.reg. A hive is read on first use and again when
// its file changed (another process wrote it), and written after every change
// through a temporary file and a rename. A file that cannot be parsed is
// reported once on stderr (file, line and what is wrong) and kept as it is:
// the hive then answers ERROR_REGISTRY_CORRUPT to every call and is never
// written. HKEY_USERS and HKEY_CURRENT_CONFIG are not provided.
//
// File form (UTF-8):
//     [Software\Maker\Common]
//     @=sz:"default value"
//     "Path"=expand_sz:"%ProgramFiles%\\Road"
//     "Count"=dword:0000002a
//     "Items"=multi_sz:"one","two"
//     "Blob"=hex:01,02,ff
//     "Other"=hex(b):…          (any other type, raw bytes)
// Strings escape \\, \" and control characters as \n, \r, \t or \uXXXX.
//
// Semantics: key and value names match without regard to case (ASCII letters
// fold) and keep the case they were created with; sub keys enumerate in
// name order, values in creation order. Results are ERROR_SUCCESS,
// ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA (data or name does not fit; the needed
// size is stored), ERROR_NO_MORE_ITEMS (end of an enumeration),
// ERROR_INVALID_HANDLE, ERROR_ACCESS_DENIED (RegDeleteKey of a key with sub
// keys), ERROR_KEY_DELETED (a handle whose key was deleted).
//
// Sizes of string data (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) count UTF-16
// bytes, two per character, terminators included, as the platform's sizes do:
// a value of n characters has size (n + 1) * 2, and a wchar_t buffer of N
// characters is described to RegQueryValueEx by N * 2 bytes (not sizeof, which
// is four per character here). Use RegStringBytes(buffer) for that. Other types
// count real bytes. All functions are thread-safe.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <cstdint>
#include <string>

typedef DWORD REGSAM;
typedef LONG LSTATUS;
struct SECURITY_ATTRIBUTES;

// The size to give for a wchar_t buffer of `chars` characters.
constexpr DWORD RegStringBytes(std::size_t chars) {
    return static_cast<DWORD>(chars * 2);
}
template <std::size_t N> constexpr DWORD RegStringBytes(const wchar_t (&)[N]) {
    return static_cast<DWORD>(N * 2);
}

LSTATUS RegOpenKeyEx(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegOpenKey(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS RegCreateKeyEx(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                       REGSAM access, SECURITY_ATTRIBUTES* security, PHKEY result, LPDWORD disposition);
LSTATUS RegCreateKey(HKEY key, LPCWSTR subKey, PHKEY result);
LSTATUS RegCloseKey(HKEY key);

LSTATUS RegQueryValueEx(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                        LPDWORD dataSize);
LSTATUS RegSetValueEx(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data,
                      DWORD dataSize);
LSTATUS RegDeleteValue(HKEY key, LPCWSTR valueName);
// Deletes a key that has no sub keys.
LSTATUS RegDeleteKey(HKEY key, LPCWSTR subKey);
// Deletes a key with everything below it (subKey NULL: everything below key).
LSTATUS RegDeleteTree(HKEY key, LPCWSTR subKey);

// The default (unnamed) value of a sub key, as REG_SZ; `dataSize` in bytes.
LSTATUS RegSetValue(HKEY key, LPCWSTR subKey, DWORD type, LPCWSTR data, DWORD dataSize);
LSTATUS RegQueryValue(HKEY key, LPCWSTR subKey, LPWSTR data, PLONG dataSize);

// `nameSize` in characters: in, the buffer's size; out, the name's length.
LSTATUS RegEnumKeyEx(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPWSTR keyClass,
                     LPDWORD classSize, FILETIME* lastWriteTime);
LSTATUS RegEnumKey(HKEY key, DWORD index, LPWSTR name, DWORD nameSize);
LSTATUS RegEnumValue(HKEY key, DWORD index, LPWSTR name, LPDWORD nameSize, LPDWORD reserved, LPDWORD type,
                     LPBYTE data, LPDWORD dataSize);
LSTATUS RegQueryInfoKey(HKEY key, LPWSTR keyClass, LPDWORD classSize, LPDWORD reserved, LPDWORD subKeys,
                        LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values,
                        LPDWORD maxValueNameLength, LPDWORD maxValueLength, LPDWORD securityDescriptor,
                        FILETIME* lastWriteTime);
LSTATUS RegFlushKey(HKEY key);

#define RegOpenKeyExW RegOpenKeyEx
#define RegOpenKeyW RegOpenKey
#define RegCreateKeyExW RegCreateKeyEx
#define RegCreateKeyW RegCreateKey
#define RegQueryValueExW RegQueryValueEx
#define RegSetValueExW RegSetValueEx
#define RegDeleteValueW RegDeleteValue
#define RegDeleteKeyW RegDeleteKey
#define RegDeleteTreeW RegDeleteTree
#define RegSetValueW RegSetValue
#define RegQueryValueW RegQueryValue
#define RegEnumKeyExW RegEnumKeyEx
#define RegEnumKeyW RegEnumKey
#define RegEnumValueW RegEnumValue
#define RegQueryInfoKeyW RegQueryInfoKey

namespace platform {
// Forgets every hive read so far and closes every open key, so that the next
// call reads the files again (tests use it after changing SUITE_REGISTRY_DIR).
void ResetRegistry();
// Counts the resets: state kept beside the registry in memory (the host's
// current profile) belongs to the registry of one count.
std::uint64_t RegistryGeneration();
// The text of the last load error of any hive ("" when none).
std::wstring RegistryLoadError();
} // namespace platform

#pragma GCC visibility pop
