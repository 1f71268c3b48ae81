/*
 * Answers the Win32 resource calls from the platform's resource tables. A find call checks that
 * the resource exists and records which module holds it; the address of that record is the HRSRC.
 * LoadResource and SizeofResource turn the handle back into its record through Lookup and ask
 * DataOf for the present data, so neither uses its module argument. The record list is shared by
 * all threads under one lock. LoadString and the Afx calls go straight to the tables and make no
 * record.
 */
#include "win/resource.h"

#include "base/winconst.h"
#include "win/handle.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace {

// What an HRSRC stands for: which resource of which module, looked up again
// on every use so that a handle never points into an unloaded module. The
// records are kept for the life of the process (one per resource looked up).
struct Found {
    // Picks the table that DataOf asks; the two template kinds are looked up by number alone,
    // without the type.
    enum Kind { Binary, Dialog, Menu } kind;
    // The module the lookup reported as the holder, which is what later lookups are made with.
    HINSTANCE module;
    platform::ResourceId type;
    platform::ResourceId name;
};

std::mutex& FoundLock() {
    static std::mutex m;
    return m;
}
// A deque, because push_back leaves the existing elements where they are; with a vector, growth
// would move the records and break every HRSRC already handed out.
std::deque<Found>& FoundList() {
    static auto* list = new std::deque<Found>;
    return *list;
}

// Looking up the same resource again gives the same handle, so the list grows only with distinct
// resources. Search and insertion share one lock, or two threads could add the same record twice.
HRSRC Remember(Found f) {
    std::lock_guard lock(FoundLock());
    for (auto& old : FoundList())
        if (old.kind == f.kind && old.module == f.module && old.type == f.type && old.name == f.name)
            return reinterpret_cast<HRSRC>(&old);
    FoundList().push_back(std::move(f));
    return reinterpret_cast<HRSRC>(&FoundList().back());
}

// Compares addresses and never dereferences the caller's handle, so a null or made-up HRSRC simply
// gives null. The result may be used after the lock is released because records are neither
// changed nor removed.
const Found* Lookup(HRSRC resource) {
    std::lock_guard lock(FoundLock());
    for (auto& f : FoundList())
        if (reinterpret_cast<HRSRC>(&f) == resource) return &f;
    return nullptr;
}

HMODULE OrProgram(HMODULE module) {
    return module ? module : platform::ExecutableModule();
}

HRSRC FindIn(HMODULE module, LPCWSTR name, LPCWSTR type) {
    if (!name || !type) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    platform::ResourceId typeId(type), nameId(name);
    HINSTANCE in = nullptr;
    // Types 5 (dialog) and 4 (menu) have template tables of their own, keyed by number. With a
    // text name, such a type is looked up among the binary resources instead.
    if (typeId.IsNumber() && nameId.IsNumber() && (typeId.number == 5 || typeId.number == 4)) {
        if (typeId.number == 5 ? platform::FindDialogResource(module, nameId.number, &in) != nullptr
                               : platform::FindMenuResource(module, nameId.number, &in) != nullptr)
            return Remember({typeId.number == 5 ? Found::Dialog : Found::Menu, in, typeId, nameId});
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    if (!platform::FindBinaryResource(module, typeId, nameId, &in)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return Remember({Found::Binary, in, typeId, nameId});
}

// The resource's data and size now; null data when it is gone or unreadable.
const void* DataOf(const Found& f, std::size_t& size) {
    size = 0;
    if (f.kind == Found::Dialog) {
        // The size of the template structure itself, set before the lookup and so also when the
        // lookup gives null.
        size = sizeof(platform::DialogTemplate);
        return platform::FindDialogResource(f.module, f.name.number);
    }
    if (f.kind == Found::Menu) {
        size = sizeof(platform::MenuTemplate);
        return platform::FindMenuResource(f.module, f.name.number);
    }
    const platform::BinaryResource* b = platform::FindBinaryResource(f.module, f.type, f.name);
    if (!b) return nullptr;
    platform::BinaryResourceData data = platform::LoadBinaryResource(*b, f.module);
    if (!data.loaded) return nullptr;
    size = data.size;
    // An empty resource still gives a non-null handle.
    static const BYTE empty = 0;
    return data.size ? data.data : &empty;
}

} // namespace

HRSRC FindResource(HMODULE module, LPCWSTR name, LPCWSTR type) {
    // Null becomes the program here, before the tables see it; AfxFindResourceHandle passes null
    // on purpose, to search without naming a module.
    return FindIn(OrProgram(module), name, type);
}

// Type and name come in the opposite order to FindResource, and the language is ignored.
HRSRC FindResourceEx(HMODULE module, LPCWSTR type, LPCWSTR name, WORD) {
    return FindResource(module, name, type);
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    const Found* f = Lookup(resource);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::size_t size;
    const void* data = DataOf(*f, size);
    if (!data) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return const_cast<void*>(data);
}

// LoadResource already returned the data's address, so there is nothing left to lock.
LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    const Found* f = Lookup(resource);
    if (!f) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    std::size_t size;
    DataOf(*f, size);
    return static_cast<DWORD>(size);
}

// In Win32, FALSE is this call's success value.
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

int LoadString(HINSTANCE module, UINT id, LPWSTR buffer, int size) {
    if (!buffer) return 0;
    const std::wstring* text = platform::FindStringResource(OrProgram(module), id);
    if (!text) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        if (size > 0) buffer[0] = 0;
        return 0;
    }
    // With size 0, buffer is really the address of a pointer variable. The pointer stored there
    // leads into the table's own string, so the caller must neither write to it nor free it.
    if (size == 0) {
        *reinterpret_cast<const wchar_t**>(buffer) = text->c_str();
        return static_cast<int>(text->size());
    }
    if (size < 0) return 0;
    // One place is kept for the terminator: "Hello" with size 4 copies 3 characters and gives
    // "Hel", and size 1 gives an empty string and 0. A size of 0 must be dealt with earlier, since
    // size - 1 would turn into a huge unsigned limit.
    std::size_t n = std::min<std::size_t>(text->size(), static_cast<std::size_t>(size - 1));
    text->copy(buffer, n);
    buffer[n] = 0;
    return static_cast<int>(n);
}

HINSTANCE AfxGetResourceHandle() {
    return platform::CurrentResourceModule();
}

void AfxSetResourceHandle(HINSTANCE module) {
    platform::SetCurrentResourceModule(module);
}

HINSTANCE AfxGetInstanceHandle() {
    return platform::ExecutableModule();
}

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    HINSTANCE in = nullptr;
    if (name && type) {
        platform::ResourceId typeId(type), nameId(name);
        if (typeId.IsNumber() && typeId.number == 5 &&
            platform::FindDialogResource(nullptr, nameId.number, &in))
            return in;
        if (typeId.IsNumber() && typeId.number == 4 &&
            platform::FindMenuResource(nullptr, nameId.number, &in))
            return in;
        if (platform::FindBinaryResource(nullptr, typeId, nameId, &in)) return in;
    }
    // Also the answer for a null name or type and for a resource found nowhere, so getting a
    // module back does not prove that it has the resource.
    return AfxGetResourceHandle();
}
