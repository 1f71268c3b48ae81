// Dynamic libraries: LoadLibrary, GetProcAddress and friends over dlopen.
//
// The suite names its modules as on Windows ("roadcore.arx", "commonkit.dll",
// "C:\Road\bin\sectionwork.arx"). LoadLibrary takes the file name without its
// folder and extension and looks, without regard to case, for "<name>.so" and
// then "lib<name>.so" in
//   1. the folder of the given path, when it has one (through the path mapper),
//   2. each folder of $SUITE_MODULE_PATH (native, separated by ':'),
//   3. the program's folder and its ../lib.
// A module that is already loaded (also one linked to the program) is found
// first by that name. Failure gives NULL with ERROR_MOD_NOT_FOUND;
// platform::LastModuleError() tells why (the loader's message).
//
// Module handles are the 32-bit instance handles of base/resources.h: the
// program is 0x00400000, and a library keeps the same handle for the life of
// the process. Loads are counted; FreeLibrary unloads at zero.
//
// GetProcAddress finds exported (extern "C") names; a name given as
// MAKEINTRESOURCEA(n) is looked up in the ordinal table the module registered
// with a static platform::OrdinalExports object:
//     static const platform::OrdinalExports kOrdinals({{1, "DllMain"}, {2, "InitModule"}});
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

#include <initializer_list>
#include <string>

// A function found by GetProcAddress; cast it to the function type wanted
// (void (*)() is the type such casts do not warn about).
typedef void (*FARPROC)();

inline constexpr DWORD DONT_RESOLVE_DLL_REFERENCES = 0x00000001;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
inline constexpr DWORD LOAD_WITH_ALTERED_SEARCH_PATH = 0x00000008;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_PIN = 0x00000001;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x00000002;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x00000004;

HMODULE LoadLibrary(LPCWSTR name);
HMODULE LoadLibraryEx(LPCWSTR name, HANDLE reserved, DWORD flags);
HMODULE LoadLibraryA(LPCSTR name); // name in the ANSI code page
HMODULE AfxLoadLibrary(LPCWSTR name);
BOOL FreeLibrary(HMODULE module);
BOOL AfxFreeLibrary(HMODULE module);
// The name is in the ANSI code page, as exported names are.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// NULL: the program. Only modules already loaded are found.
HMODULE GetModuleHandle(LPCWSTR name);
// With GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, `name` is an address inside
// the module wanted (the way a module finds its own handle).
BOOL GetModuleHandleEx(DWORD flags, LPCWSTR name, HMODULE* module);

#define LoadLibraryW LoadLibrary
#define LoadLibraryExW LoadLibraryEx
#define GetModuleHandleW GetModuleHandle
#define GetModuleHandleExW GetModuleHandleEx

namespace platform {

struct OrdinalExport {
    WORD ordinal;
    const char* name;
};

// Registers the ordinal table of the module containing this object.
class OrdinalExports {
public:
    OrdinalExports(std::initializer_list<OrdinalExport> exports);
    ~OrdinalExports();
    OrdinalExports(const OrdinalExports&) = delete;
    OrdinalExports& operator=(const OrdinalExports&) = delete;

private:
    HMODULE m_module;
};

// Why the last LoadLibrary of this thread failed ("" after a success).
std::wstring LastModuleError();

// The native file LoadLibrary would load for the name, by the rules above;
// empty when there is none.
std::string FindModuleFile(const std::wstring& name);

} // namespace platform

#pragma GCC visibility pop
