/*
 * Keeps one process-wide registry, guarded by one mutex, that ties module files to 32-bit handles
 * and handles to resource tables. A ResourceRegistration derives its module's handle from its own
 * address and merges its tables in under that handle. Lookups with a null module then walk the
 * current module followed by the rest, and hand out pointers into the stored tables rather than
 * copies. Binary resources that name a file are read on first load and cached beside the table
 * that declared them.
 */
#include "base/resources.h"

#include "base/pathmap.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

namespace platform {
namespace {

constexpr DWORD kExecutableHandle = 0x00400000;
// Library handles count up from here in steps, so the first library gets 0x10000000 and the second
// 0x10010000, well above the program's fixed value.
constexpr DWORD kFirstLibraryHandle = 0x10000000;
constexpr DWORD kLibraryHandleStep = 0x00010000;

// Folds a to z only; accented and other letters stay as they are, so names differing in the case
// of such letters remain different.
std::wstring UpperAscii(std::wstring s) {
    for (auto& c : s)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return s;
}

// Resolves links and relative parts so that one file reached by two spellings gives one key. When
// the path can't be resolved, it is used as given.
std::string RealPath(const std::string& path) {
    char buffer[PATH_MAX];
    if (::realpath(path.c_str(), buffer)) return buffer;
    return path;
}

struct ModuleResources {
    HINSTANCE module = nullptr;
    std::map<UINT, std::wstring> strings;
    std::map<UINT, DialogTemplate> dialogs;
    std::map<UINT, MenuTemplate> menus;
    // Stable addresses: lookups hand out pointers.
    std::deque<BinaryResource> binaries;
    // Keyed by the address of an entry in `binaries`, which is why those addresses must not move.
    std::map<const BinaryResource*, std::shared_ptr<std::vector<BYTE>>> loadedFiles;
};

struct Registry {
    // Recursive because locked functions call each other: LoadStringResource calls
    // FindStringResource, and LoadBinaryResource calls ModuleFile.
    std::recursive_mutex mutex;
    // Module identity.
    std::map<std::string, DWORD> handleByFile;
    // The reverse of handleByFile. Both are filled together and never shrink, so a module that
    // unregisters keeps its handle for a later registration.
    std::map<DWORD, std::string> fileByHandle;
    DWORD nextHandle = kFirstLibraryHandle;
    std::string executable;
    // Resources, in registration order.
    std::vector<std::unique_ptr<ModuleResources>> modules;
    DWORD current = 0; // 0: the program
};

// Never destroyed, so that modules unregistering at exit find it alive.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Filled on first use; the caller must hold the registry mutex.
const std::string& ExecutablePath(Registry& r) {
    if (r.executable.empty()) r.executable = RealPath("/proc/self/exe");
    return r.executable;
}

ModuleResources* Find(Registry& r, HINSTANCE module) {
    for (auto& m : r.modules)
        if (m->module == module) return m.get();
    return nullptr;
}

// The modules to search: `module` alone, or the current one then the others.
std::vector<ModuleResources*> SearchOrder(Registry& r, HINSTANCE module) {
    std::vector<ModuleResources*> order;
    // A named module without tables gives an empty order, so the lookup finds nothing and doesn't
    // fall back to others.
    if (module) {
        if (auto* m = Find(r, module)) order.push_back(m);
        return order;
    }
    // Zero is turned into the program's real handle, since tables are stored under that. With A, B
    // and C registered and B current, the order is B, A, C; a current module that has no tables
    // just leaves A, B, C.
    HINSTANCE current = ValueToHandle<HINSTANCE>(r.current ? r.current : kExecutableHandle);
    if (auto* m = Find(r, current)) order.push_back(m);
    for (auto& m : r.modules)
        if (m->module != current) order.push_back(m.get());
    return order;
}

void Merge(ModuleResources& into, ResourceTable&& table) {
    for (auto& s : table.strings)
        into.strings[s.id] = std::move(s.text);
    for (auto& d : table.dialogs)
        into.dialogs[d.id] = std::move(d);
    for (auto& m : table.menus)
        into.menus[m.id] = std::move(m);
    for (auto& b : table.binaries) {
        auto same = std::find_if(into.binaries.begin(), into.binaries.end(), [&](const BinaryResource& x) {
            return x.type == b.type && x.name == b.name;
        });
        if (same != into.binaries.end()) {
            // The new entry takes over the old one's address, so file bytes cached under that
            // address must go, or a later load would return the old file's content.
            into.loadedFiles.erase(&*same);
            *same = std::move(b);
        } else {
            into.binaries.push_back(std::move(b));
        }
    }
}

} // namespace

ResourceId::ResourceId(const wchar_t* nameOrIntResource) {
    // Holds for pointer values below 0x10000, null included, which becomes number 0.
    if (IS_INTRESOURCE(nameOrIntResource)) {
        number = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(nameOrIntResource));
        return;
    }
    // "#123" names the number 123, as the resource compiler reads it.
    if (nameOrIntResource[0] == L'#') {
        wchar_t* end = nullptr;
        unsigned long n = std::wcstoul(nameOrIntResource + 1, &end, 10);
        // Digits must fill the whole rest of the text: "#12" is the number 12, while "#12a" falls
        // through and becomes the name "#12A".
        if (end && *end == 0 && end != nameOrIntResource + 1) {
            number = static_cast<UINT>(n);
            return;
        }
    }
    name = UpperAscii(nameOrIntResource);
    if (name.empty()) name = L"#"; // keep text names distinguishable from numbers
}

bool ResourceId::operator==(const ResourceId& other) const {
    // A text name leaves `number` at 0, so comparing numbers alone would make every name equal to
    // id 0.
    if (IsNumber() != other.IsNumber()) return false;
    return IsNumber() ? number == other.number : name == other.name;
}

// ---------------------------------------------------------------------------
// Module identity.

HINSTANCE ExecutableModule() {
    return ValueToHandle<HINSTANCE>(kExecutableHandle);
}

HINSTANCE ModuleForFile(const std::string& nativeFile) {
    auto& r = registry();
    std::string file = RealPath(nativeFile);
    std::lock_guard lock(r.mutex);
    // The program must be caught before the library table, or it would be given a second,
    // library-style handle.
    if (file == ExecutablePath(r)) return ExecutableModule();
    auto it = r.handleByFile.find(file);
    if (it != r.handleByFile.end()) return ValueToHandle<HINSTANCE>(it->second);
    DWORD value = r.nextHandle;
    r.nextHandle += kLibraryHandleStep;
    r.handleByFile[file] = value;
    r.fileByHandle[value] = file;
    return ValueToHandle<HINSTANCE>(value);
}

HINSTANCE ModuleFromAddress(const void* address) {
    Dl_info info{};
    struct link_map* map = nullptr;
    // Fails for addresses outside every loaded object, such as heap or stack memory; those count
    // as the program's.
    if (!::dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) {
        return ExecutableModule();
    }
    // The program's own link map has an empty name.
    if (!map->l_name || !map->l_name[0]) return ExecutableModule();
    return ModuleForFile(map->l_name);
}

std::string ModuleFile(HINSTANCE module) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    DWORD value = HandleToValue(module);
    if (value == 0 || value == kExecutableHandle) return ExecutablePath(r);
    auto it = r.fileByHandle.find(value);
    return it == r.fileByHandle.end() ? std::string() : it->second;
}

// ---------------------------------------------------------------------------
// Registration.

bool RegisterResources(HINSTANCE module, ResourceTable table) {
    // Null means "search the current module" in lookups, so it can't own tables.
    if (!module) return false;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    ModuleResources* m = Find(r, module);
    // The first registration fixes a module's place in the search order; later ones merge into the
    // same entry and keep that place.
    if (!m) {
        r.modules.push_back(std::make_unique<ModuleResources>());
        m = r.modules.back().get();
        m->module = module;
    }
    Merge(*m, std::move(table));
    return true;
}

// Drops everything held under the handle, whichever call added it, along with cached file bytes.
// Pointers from earlier lookups in this module end here.
void UnregisterResources(HINSTANCE module) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.modules, [&](const std::unique_ptr<ModuleResources>& m) { return m->module == module; });
    // Falls back to the program when the current module goes away.
    if (r.current == HandleToValue(module)) r.current = 0;
}

// Only the address of `this` is used, so the object should be a static of the module; one on the
// heap or stack would register for the program.
ResourceRegistration::ResourceRegistration(ResourceTable table) : m_module(ModuleFromAddress(this)) {
    RegisterResources(m_module, std::move(table));
}

ResourceRegistration::~ResourceRegistration() {
    UnregisterResources(m_module);
}

std::vector<HINSTANCE> ResourceModules() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    std::vector<HINSTANCE> out;
    for (auto& m : r.modules)
        out.push_back(m->module);
    return out;
}

// ---------------------------------------------------------------------------
// The resource-handle stack.

HINSTANCE CurrentResourceModule() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return ValueToHandle<HINSTANCE>(r.current ? r.current : kExecutableHandle);
}

HINSTANCE SetCurrentResourceModule(HINSTANCE module) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Gives the program's handle instead of 0, so a caller can restore the result as is; both
    // values mean the program to the search.
    HINSTANCE previous = ValueToHandle<HINSTANCE>(r.current ? r.current : kExecutableHandle);
    r.current = HandleToValue(module);
    return previous;
}

// ---------------------------------------------------------------------------
// Lookups.

const std::wstring* FindStringResource(HINSTANCE module, UINT id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto* m : SearchOrder(r, module)) {
        auto it = m->strings.find(id);
        if (it != m->strings.end()) return &it->second;
    }
    return nullptr;
}

// Copies the text while still holding the lock, so it can't be unregistered between the find and
// the copy.
bool LoadStringResource(UINT id, std::wstring& out) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    if (const std::wstring* s = FindStringResource(nullptr, id)) {
        out = *s;
        return true;
    }
    out.clear();
    return false;
}

// `foundIn` is written only on a hit; on a miss it keeps the caller's value.
const DialogTemplate* FindDialogResource(HINSTANCE module, UINT id, HINSTANCE* foundIn) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto* m : SearchOrder(r, module)) {
        auto it = m->dialogs.find(id);
        if (it != m->dialogs.end()) {
            if (foundIn) *foundIn = m->module;
            return &it->second;
        }
    }
    return nullptr;
}

const MenuTemplate* FindMenuResource(HINSTANCE module, UINT id, HINSTANCE* foundIn) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto* m : SearchOrder(r, module)) {
        auto it = m->menus.find(id);
        if (it != m->menus.end()) {
            if (foundIn) *foundIn = m->module;
            return &it->second;
        }
    }
    return nullptr;
}

// Type and name must both match. Pass the module from `foundIn` on to LoadBinaryResource, which
// needs the actual owner.
const BinaryResource* FindBinaryResource(HINSTANCE module, const ResourceId& type, const ResourceId& name,
                                         HINSTANCE* foundIn) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto* m : SearchOrder(r, module)) {
        for (auto& b : m->binaries) {
            if (b.type == type && b.name == name) {
                if (foundIn) *foundIn = m->module;
                return &b;
            }
        }
    }
    return nullptr;
}

// A file name takes precedence over `data`, and `data` over `bytes`. For a file, pass the entry
// FindBinaryResource returned, not a copy, because the cache goes by its address.
BinaryResourceData LoadBinaryResource(const BinaryResource& resource, HINSTANCE module) {
    BinaryResourceData out;
    out.module = module;
    if (resource.file.empty()) {
        out.loaded = true;
        if (resource.data) {
            out.data = static_cast<const BYTE*>(resource.data);
            out.size = resource.size;
        } else {
            out.data = resource.bytes.data();
            out.size = resource.bytes.size();
        }
        return out;
    }
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    ModuleResources* m = Find(r, module);
    // A null or unregistered module has no cache to load into, so the result stays not loaded.
    if (!m) return out;
    auto cached = m->loadedFiles.find(&resource);
    if (cached == m->loadedFiles.end()) {
        // A relative file is found beside the module.
        std::wstring windowsPath = resource.file;
        // "res\project.xml" is relative; a colon in second place or a leading separator makes the
        // path absolute.
        bool relative = !(windowsPath.size() >= 2 && windowsPath[1] == L':') && windowsPath[0] != L'\\' &&
                        windowsPath[0] != L'/';
        if (relative) {
            std::string file = ModuleFile(module);
            // Keeps the final slash: "/opt/app/libx.so" gives "/opt/app/". Without any slash, npos
            // + 1 wraps to 0 and the folder is empty.
            std::string folder = file.substr(0, file.find_last_of('/') + 1);
            // Joined in Windows form so that MapPath handles the separators and letter case of the
            // whole path.
            windowsPath = UnmapPath(folder) + windowsPath;
        }
        std::ifstream in(MapPath(windowsPath), std::ios::binary);
        // A failed read is not cached, so the next call tries the file again.
        if (!in) return out;
        auto bytes = std::make_shared<std::vector<BYTE>>(std::istreambuf_iterator<char>(in),
                                                         std::istreambuf_iterator<char>());
        cached = m->loadedFiles.emplace(&resource, std::move(bytes)).first;
    }
    // An empty file still counts as loaded, with size 0; test `loaded`, not `data`.
    out.loaded = true;
    out.data = cached->second->data();
    out.size = cached->second->size();
    return out;
}

} // namespace platform
