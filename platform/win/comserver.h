// In-process COM servers found through the registry.
//
// A class that is not registered in process is looked up under
// HKEY_CLASSES_ROOT: "<ProgID>\CLSID" gives the class id, and
// "CLSID\{class id}\InprocServer32" names the server module, which
// LoadLibrary loads by the module-name rules of win/module.h on first use.
// Its exported DllGetClassObject gives the class object (an IClassFactory);
// CoCreateInstance and _com_ptr_t::CreateInstance reach it through the
// server lookup of base/comserver.h, which this library installs when it is
// loaded. An unknown ProgID or class loads nothing.
//
// A loaded server stays loaded until CoFreeUnusedLibraries finds that its
// DllCanUnloadNow answers S_OK (a server without that export stays for the
// life of the process).
#pragma once
#pragma GCC visibility push(default)

#include "base/comserver.h"

#ifndef CO_E_ERRORINDLL
#define CO_E_ERRORINDLL (static_cast<HRESULT>(0x800401F9u))
#endif
#ifndef CO_E_DLLNOTFOUND
#define CO_E_DLLNOTFOUND (static_cast<HRESULT>(0x800401F8u))
#endif

// The class object of a class: in-process registered classes have none
// (REGDB_E_CLASSNOTREG); a server's comes from its DllGetClassObject.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out);
// Frees every loaded server whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

namespace platform {
// The server modules loaded so far and not yet freed.
std::size_t LoadedComServerCount();
} // namespace platform

#pragma GCC visibility pop
