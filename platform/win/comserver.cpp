// Server modules through HKEY_CLASSES_ROOT and the module loader.
#include "win/comserver.h"

#include "base/guid.h"
#include "base/winconst.h"
#include "win/module.h"
#include "win/registry.h"

#include <cwctype>
#include <mutex>
#include <string>
#include <vector>

namespace {

// One entry a loaded module, holding the reference LoadLibrary gave. canUnloadNow is null when the
// module lacks that export, which keeps the entry in the list.
struct Server {
    std::wstring path; // as registered, lower case
    HMODULE module;
    LPFNGETCLASSOBJECT getClassObject;
    LPFNCANUNLOADNOW canUnloadNow;
};

std::mutex& ServerMutex() {
    static std::mutex m;
    return m;
}
std::vector<Server>& Servers() {
    static std::vector<Server> s;
    return s;
}

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The default value of a key under HKEY_CLASSES_ROOT, or empty.
std::wstring ClassesValue(const std::wstring& subKey) {
    wchar_t buffer[1024];
    LONG size = RegStringBytes(buffer);
    // A failed query and an empty value look the same to the callers, which treat both as not
    // registered.
    if (RegQueryValue(HKEY_CLASSES_ROOT, subKey.c_str(), buffer, &size) != ERROR_SUCCESS) return {};
    return buffer;
}

// The output is written only on success; a missing key and a malformed class id give the same
// error.
HRESULT ClassFromProgId(const wchar_t* progId, CLSID* clsid) {
    if (!progId || !clsid || !*progId) return CO_E_CLASSSTRING;
    std::wstring text = ClassesValue(std::wstring(progId) + L"\\CLSID");
    GUID guid{};
    if (text.empty() || !platform::ParseGuid(text, guid)) return CO_E_CLASSSTRING;
    *clsid = guid;
    return S_OK;
}

// The class object from a server; loads the server on first use.
HRESULT ServerClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    std::wstring path = ClassesValue(L"CLSID\\" + platform::GuidToString(clsid) + L"\\InprocServer32");
    if (path.empty()) return REGDB_E_CLASSNOTREG;
    // Lower case makes two spellings of one path share an entry, while LoadLibrary still receives
    // the path as registered.
    std::wstring key = Lower(path);
    LPFNGETCLASSOBJECT get = nullptr;
    {
        // The lock covers both the search and the load, so two threads asking at once cannot load
        // and record the same server twice.
        std::lock_guard<std::mutex> lock(ServerMutex());
        for (const Server& s : Servers())
            if (s.path == key) get = s.getClassObject;
        if (!get) {
            HMODULE module = LoadLibrary(path.c_str());
            if (!module) return CO_E_DLLNOTFOUND;
            get = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, "DllGetClassObject"));
            if (!get) {
                // The module is not recorded on this path, so its reference is given back here and
                // a later request tries the load again.
                FreeLibrary(module);
                return CO_E_ERRORINDLL;
            }
            auto canUnload = reinterpret_cast<LPFNCANUNLOADNOW>(GetProcAddress(module, "DllCanUnloadNow"));
            Servers().push_back({key, module, get, canUnload});
        }
    }
    // Called after the lock is released, so a server that asks for another class from inside this
    // call does not block on the mutex.
    return get(clsid, iid, out);
}

const platform::ComServerLookup kLookup{&ClassFromProgId, &ServerClassObject};
// The variable exists for its initialiser, which installs the lookup during static initialisation.
// kLookup must come first and has static storage, as its address is handed over.
[[maybe_unused]] const platform::ComServerLookup* const kPrevious = platform::SetComServerLookup(&kLookup);

} // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID iid, void** out) {
    return ServerClassObject(clsid, iid, out);
}

void CoFreeUnusedLibraries() {
    std::vector<HMODULE> free;
    {
        std::lock_guard<std::mutex> lock(ServerMutex());
        auto& servers = Servers();
        for (auto it = servers.begin(); it != servers.end();) {
            // This call runs with the server lock held, so the server must not request a class
            // object from inside it.
            if (it->canUnloadNow && it->canUnloadNow() == S_OK) {
                free.push_back(it->module);
                it = servers.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The modules are freed once the lock is gone, so code that runs during an unload can use this
    // library's functions.
    for (HMODULE m : free) FreeLibrary(m);
}

std::size_t platform::LoadedComServerCount() {
    std::lock_guard<std::mutex> lock(ServerMutex());
    return Servers().size();
}
