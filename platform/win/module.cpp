/*
 * Windows module calls carried out with dlopen, dlsym and dlclose. A name is cut to its stem,
 * FindModuleFile turns the stem into a native file, and LoadLibraryEx opens that file and counts
 * the load under its module handle. GetProcAddress goes from the handle back to the file and asks
 * dlsym, first turning an ordinal into a name through tables that OrdinalExports objects fill.
 * Load counts and ordinal tables share one State and its mutex; loading or unloading a module can
 * run OrdinalExports code that takes the same mutex.
 */
#include "win/module.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "services_internal.h"
#include "win/handle.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

using namespace platform::svc;

namespace {

// One module as LoadLibraryEx opened it. refs is the number of loads not yet freed; each of those
// loads took a dlopen reference of its own, so each free owes one dlclose.
struct Loaded {
    void* dl = nullptr;
    int refs = 0;
};

struct State {
    std::mutex mutex;
    std::map<DWORD, Loaded> loaded;
    // Module handle, then ordinal, to exported name. The entry is made by an OrdinalExports
    // constructor and dropped by the destructor.
    std::map<DWORD, std::map<WORD, std::string>> ordinals;
};

// Never deleted: OrdinalExports objects are static and can be destroyed at process exit, when
// their destructor still needs the mutex and the tables.
State& state() {
    static State* s = new State;
    return *s;
}

thread_local std::wstring t_lastError;

// "C:\x\RoadCore.arx" -> "RoadCore".
std::wstring Stem(std::wstring_view name) {
    std::size_t sep = name.find_last_of(L"\\/");
    std::wstring file(sep == std::wstring_view::npos ? name : name.substr(sep + 1));
    std::size_t dot = file.find_last_of(L'.');
    // Only the last extension goes ("a.b.arx" gives "a.b"), and a leading dot does not start one,
    // so ".arx" stays whole.
    if (dot != std::wstring::npos && dot > 0) file.resize(dot);
    return file;
}

// "/b/lib/libroadcore.so.1" -> "libroadcore".
std::wstring NativeStem(const std::string& path) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // string.
    std::string file = path.substr(path.find_last_of('/') + 1);
    auto so = file.find(".so");
    if (so != std::string::npos) file.resize(so);
    return platform::Utf8ToWide(file);
}

bool IsFile(const std::string& native) {
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> LoadedObjects() {
    std::vector<std::string> files;
    ::dl_iterate_phdr(
        [](struct dl_phdr_info* info, std::size_t, void* data) {
            // glibc reports the main program with an empty name. It is skipped here, so
            // GetModuleHandle has to compare the program's name itself.
            if (info->dlpi_name && info->dlpi_name[0])
                static_cast<std::vector<std::string>*>(data)->push_back(info->dlpi_name);
            return 0;
        },
        &files);
    return files;
}

// A loaded object whose name is <stem>, lib<stem> (any case, any ".so…").
std::string FindLoaded(const std::wstring& stem) {
    std::wstring folded = Fold(stem);
    for (auto& file : LoadedObjects()) {
        std::wstring s = Fold(NativeStem(file));
        // The literal is upper case to match what Fold gives: "RoadCore" becomes ROADCORE and
        // finds libroadcore.so.1 as LIBROADCORE.
        if (s == folded || s == L"LIB" + folded) return file;
    }
    return {};
}

} // namespace

std::string platform::FindModuleFile(const std::wstring& name) {
    std::wstring stem = Stem(name);
    // A name such as "C:\x\" has no stem and would otherwise search for a file called ".so".
    if (stem.empty()) return {};
    if (std::string loaded = FindLoaded(stem); !loaded.empty()) return loaded;
    const std::wstring candidates[] = {stem + L".so", L"lib" + stem + L".so"};
    // Takes the folder in Windows form because MapPath makes the native path; a native folder must
    // pass through UnmapPath first.
    auto tryFolder = [&](const std::wstring& windowsFolder) -> std::string {
        std::wstring folder = windowsFolder;
        if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/') folder += L'\\';
        for (auto& c : candidates) {
            std::string native = platform::MapPath(folder + c);
            if (IsFile(native)) return native;
        }
        return {};
    };
    std::size_t sep = name.find_last_of(L"\\/");
    if (sep != std::wstring::npos) {
        // sep + 1 keeps the separator: "C:\a.arx" is sought in "C:\", not in "C:".
        if (auto f = tryFolder(name.substr(0, sep + 1)); !f.empty()) return f;
    }
    std::vector<std::string> folders;
    if (const char* path = std::getenv("SUITE_MODULE_PATH"); path && *path) {
        std::string list = path;
        std::size_t start = 0;
        // Empty entries are dropped: "/a::/b" gives "/a" and "/b". After the last entry start
        // becomes size + 1, which ends the loop.
        while (start <= list.size()) {
            std::size_t end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            if (end > start) folders.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    // SUITE_MODULE_PATH_ONLY=1 leaves the program's own folders out, so that a
    // module missing from the listed folders is missing (as a test needs it).
    const char* only = std::getenv("SUITE_MODULE_PATH_ONLY");
    if (!only || std::string(only) != "1") {
        std::string exe = platform::ModuleFile(platform::ExecutableModule());
        std::string exeFolder = exe.substr(0, exe.find_last_of('/'));
        folders.push_back(exeFolder);
        folders.push_back(exeFolder + "/../lib");
    }
    for (auto& folder : folders) {
        if (auto f = tryFolder(platform::UnmapPath(folder)); !f.empty()) return f;
    }
    return {};
}

HMODULE LoadLibraryEx(LPCWSTR name, HANDLE, DWORD) {
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string file = platform::FindModuleFile(name);
    if (file.empty()) {
        t_lastError = L"no module \"" + std::wstring(name) + L"\" (looked for " + Stem(name) +
                      L".so and lib" + Stem(name) + L".so)";
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Runs before the mutex is taken, because the module's static constructors run inside dlopen
    // and an OrdinalExports among them locks it. RTLD_NOW makes an unresolved function fail here
    // and not at its first call; RTLD_LOCAL keeps the module's symbols out of the lookup for
    // modules loaded later.
    void* dl = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        const char* why = ::dlerror();
        t_lastError = platform::Utf8ToWide(why ? why : "cannot load");
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    HMODULE module = platform::ModuleForFile(file);
    auto& s = state();
    std::lock_guard lock(s.mutex);
    Loaded& l = s.loaded[HandleToValue(module)];
    if (l.dl && l.dl != dl) ::dlclose(l.dl); // a reload after the last free; keep one count
    l.dl = dl;
    ++l.refs;
    t_lastError.clear();
    return module;
}

HMODULE LoadLibrary(LPCWSTR name) {
    return LoadLibraryEx(name, nullptr, 0);
}
HMODULE LoadLibraryA(LPCSTR name) {
    return name ? LoadLibrary(platform::AnsiToWide(name).c_str()) : nullptr;
}
HMODULE AfxLoadLibrary(LPCWSTR name) {
    return LoadLibrary(name);
}

BOOL FreeLibrary(HMODULE module) {
    // The program is never in the table of loads, so its handle is accepted without any count.
    if (module == platform::ExecutableModule()) return TRUE;
    auto& s = state();
    void* dl = nullptr;
    {
        std::lock_guard lock(s.mutex);
        auto it = s.loaded.find(HandleToValue(module));
        if (it == s.loaded.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        // Copied out first, since erase invalidates the iterator. After two loads, the first free
        // leaves refs at 1 and the second removes the entry; both call dlclose.
        dl = it->second.dl;
        if (--it->second.refs == 0) s.loaded.erase(it);
    }
    // Outside the lock: unloading runs the module's destructors.
    ::dlclose(dl);
    return TRUE;
}

BOOL AfxFreeLibrary(HMODULE module) {
    return FreeLibrary(module);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    // This also refuses ordinal 0, which as a pointer is the same as null.
    if (!name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HMODULE m = module ? module : platform::ExecutableModule();
    std::string symbol;
    auto& s = state();
    {
        std::lock_guard lock(s.mutex);
        if (IS_INTRESOURCE(name)) {
            auto table = s.ordinals.find(HandleToValue(m));
            WORD ordinal = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
            // Tested with count because operator[] would add an empty name for an unknown ordinal.
            if (table == s.ordinals.end() || !table->second.count(ordinal)) {
                SetLastError(ERROR_PROC_NOT_FOUND);
                return nullptr;
            }
            // Copied while the lock is held; the table can vanish once another thread unloads the
            // module.
            symbol = table->second[ordinal];
        } else {
            symbol = name;
        }
    }
    void* dl = nullptr;
    if (m == platform::ExecutableModule()) {
        // The handle for a null file searches the program and the libraries loaded with it, so
        // their symbols are found too.
        dl = ::dlopen(nullptr, RTLD_NOW);
    } else {
        std::string file = platform::ModuleFile(m);
        if (file.empty()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        // RTLD_NOLOAD gives a handle only if the file is still loaded. A module handle outlives
        // its module, and without this flag a stale one would load the file again.
        dl = ::dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    }
    if (!dl) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* address = ::dlsym(dl, symbol.c_str());
    ::dlclose(dl); // the module stays loaded by its own count
    if (!address) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(address);
}

HMODULE GetModuleHandle(LPCWSTR name) {
    if (!name) return platform::ExecutableModule();
    std::wstring stem = Stem(name);
    std::string exe = platform::ModuleFile(platform::ExecutableModule());
    if (EqualNoCase(NativeStem(exe), stem)) return platform::ExecutableModule();
    std::string file = FindLoaded(stem);
    if (file.empty()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return platform::ModuleForFile(file);
}

// *module is written on failure too, with null.
BOOL GetModuleHandleEx(DWORD flags, LPCWSTR name, HMODULE* module) {
    if (!module) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS) ? platform::ModuleFromAddress(name)
                                                               : GetModuleHandle(name);
    return *module ? TRUE : FALSE;
}

namespace platform {

// The object's own address identifies the module, so it has to be a static of that module; one on
// the heap or the stack lies outside the module's image. Several objects in one module fill the
// same table, a later name replacing an earlier one with the same ordinal.
OrdinalExports::OrdinalExports(std::initializer_list<OrdinalExport> exports)
    : m_module(ModuleFromAddress(this)) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    auto& table = s.ordinals[HandleToValue(m_module)];
    for (auto& e : exports)
        table[e.ordinal] = e.name;
}

OrdinalExports::~OrdinalExports() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.ordinals.erase(HandleToValue(m_module));
}

std::wstring LastModuleError() {
    return t_lastError;
}

} // namespace platform
