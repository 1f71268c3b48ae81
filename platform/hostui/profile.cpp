// The host's profile manager over the registry.
#include "hostui/profile.h"

#include "hostui/acui.h"
#include "win/files.h"
#include "win/registry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Tells the profile reactors (below) of a change to come (false) or made (true).
void tellProfileReactors(const wchar_t* name, bool changed);

const wchar_t* kDefault = L"Default";

// The path is relative to HKEY_CURRENT_USER. Each profile is a sub key named after it, and the
// default value of the Profiles key itself holds the current profile's name.
std::wstring profilesKey() {
    return std::wstring(hostui::HostRegistryKey()) + L"\\Profiles";
}

// The caller closes the key; null means that it could not be opened. Without create, a missing
// Profiles key stays missing, so merely listing names writes nothing.
HKEY openProfiles(bool create) {
    HKEY key = nullptr;
    LSTATUS rc = create ? RegCreateKeyEx(HKEY_CURRENT_USER, profilesKey().c_str(), 0, nullptr, 0,
                                         KEY_ALL_ACCESS, nullptr, &key, nullptr)
                        : RegOpenKeyEx(HKEY_CURRENT_USER, profilesKey().c_str(), 0, KEY_ALL_ACCESS, &key);
    return rc == ERROR_SUCCESS ? key : nullptr;
}

// Returns a copy taken with the key closed again, so callers can create or delete profiles while
// they walk the list. No Profiles key gives an empty list.
std::vector<std::wstring> names() {
    std::vector<std::wstring> out;
    HKEY key = openProfiles(false);
    if (!key) return out;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        if (RegEnumKey(key, i, name, 256) != ERROR_SUCCESS) break;
        out.emplace_back(name);
    }
    RegCloseKey(key);
    return out;
}

// Registry key names ignore case, so profile names must too: "Work" and "WORK" would be the same
// key.
bool sameName(const std::wstring& a, const std::wstring& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (towlower(a[i]) != towlower(b[i])) return false;
    return true;
}

bool exists(const std::wstring& name) {
    for (const auto& n : names())
        if (sameName(n, name)) return true;
    return false;
}

bool createProfile(const std::wstring& name) {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, (profilesKey() + L"\\" + name).c_str(), 0, nullptr, 0,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The host's current profile while it runs, for the registry of one reset
// count (a test's fresh registry starts over from its own value).
struct HeldProfile {
    std::uint64_t generation = 0;
    std::wstring name;
};

// Shared by current and ProfileSetCurrent. The name counts only while its generation equals the
// registry's; after a reset it is stale and is read again.
HeldProfile& held() {
    static HeldProfile profile;
    return profile;
}

// Answers from the held name when that is still valid, otherwise from the Profiles key's default
// value, otherwise kDefault. It also writes: the profile it names is created if its key is gone,
// so even a query can add a key.
std::wstring current() {
    HeldProfile& h = held();
    std::wstring name;
    if (h.generation == platform::RegistryGeneration()) name = h.name;
    // Also catches the first call, when the generation could match by chance but no name is held
    // yet.
    if (name.empty()) {
        name = kDefault;
        if (HKEY key = openProfiles(true)) {
            wchar_t buf[256] = {};
            DWORD type = 0, bytes = RegStringBytes(buf);
            // A value of another type or an empty string is passed over, which leaves kDefault.
            if (RegQueryValueEx(key, L"", nullptr, &type, reinterpret_cast<LPBYTE>(buf), &bytes) == ERROR_SUCCESS &&
                type == REG_SZ && buf[0])
                name = buf;
            RegCloseKey(key);
        }
        h = HeldProfile{platform::RegistryGeneration(), name};
    }
    if (!exists(name)) createProfile(name);
    return name;
}

// Copies values and sub keys of `from` into `to` (both open).
void copyTree(HKEY from, HKEY to) {
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLen = 256, type = 0, size = 0;
        if (RegEnumValue(from, i, name, &nameLen, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        // String sizes count two bytes a character; here a character takes four.
        bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
        // For "ab" the reported size is 6 bytes (three characters with the terminator). The buffer
        // gets 6 * 2 + 16 = 28 bytes, room for seven four-byte characters, and is announced as 14
        // bytes in registry counting. The spare bytes also keep the buffer non-empty for a value
        // of size 0.
        std::vector<BYTE> data(text ? size * 2 + 16 : size + 4);
        DWORD bytes = static_cast<DWORD>(text ? data.size() / 2 : data.size());
        // The first call replaced this with the length of the name, so the full capacity must be
        // set again.
        nameLen = 256;
        if (RegEnumValue(from, i, name, &nameLen, nullptr, &type, data.data(), &bytes) != ERROR_SUCCESS)
            break;
        RegSetValueEx(to, name, 0, type, data.data(), bytes);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        if (RegEnumKey(from, i, name, 256) != ERROR_SUCCESS) break;
        HKEY a = nullptr, b = nullptr;
        if (RegOpenKeyEx(from, name, 0, KEY_READ, &a) == ERROR_SUCCESS &&
            RegCreateKeyEx(to, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &b, nullptr) == ERROR_SUCCESS)
            copyTree(a, b);
        // Either open may have failed while the other worked, so each handle is closed on its own.
        if (a) RegCloseKey(a);
        if (b) RegCloseKey(b);
    }
}

// Works from the leaves up, because RegDeleteKey refuses a key that still has sub keys.
void deleteTree(HKEY parent, const std::wstring& name) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(parent, name.c_str(), 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
        // Names are gathered before anything is deleted: deleting during the enumeration would
        // shift the indexes and skip children.
        std::vector<std::wstring> children;
        for (DWORD i = 0;; ++i) {
            wchar_t child[256];
            if (RegEnumKey(key, i, child, 256) != ERROR_SUCCESS) break;
            children.emplace_back(child);
        }
        for (const auto& c : children)
            deleteTree(key, c);
        RegCloseKey(key);
    }
    RegDeleteKey(parent, name.c_str());
}

} // namespace

AcApProfileManager* acProfileManagerPtr() {
    static AcApProfileManager manager;
    return &manager;
}

void AcApProfileManager::ProfileListNames(CStringArray& out) {
    current(); // the default profile exists from the first use on
    out.RemoveAll();
    for (const auto& n : names())
        out.Add(CString(n.c_str()));
}

bool AcApProfileManager::ProfileExists(LPCTSTR name) {
    return name && exists(name);
}

// A null or empty name stands for the current profile. A given name is used as it is, without a
// check that such a profile exists.
void AcApProfileManager::ProfileRegistryKey(CString& key, LPCTSTR name) {
    std::wstring n = name && *name ? std::wstring(name) : current();
    key = (profilesKey() + L"\\" + n).c_str();
}

// Makes the profile if it does not exist, then records it both in the registry and in held, so
// that current follows at once. Reactors hear the name as passed before the change, and the
// spelling in use after it.
Acad::ErrorStatus AcApProfileManager::ProfileSetCurrent(LPCTSTR name) {
    if (!name || !*name) return Acad::eInvalidInput;
    tellProfileReactors(name, false);
    std::wstring n = name;
    // Takes over the stored spelling: asking for "WORK" when "Work" exists selects and records
    // "Work".
    for (const auto& existing : names())
        if (sameName(existing, n)) n = existing;
    if (!exists(n) && !createProfile(n)) return Acad::eInvalidInput;
    HKEY key = openProfiles(true);
    if (!key) return Acad::eInvalidInput;
    RegSetValueEx(key, L"", 0, REG_SZ, reinterpret_cast<const BYTE*>(n.c_str()), RegStringBytes(n.size() + 1));
    RegCloseKey(key);
    // Without this, current would go on answering with the previously held name, since it does not
    // read the registry again within one generation.
    held() = HeldProfile{platform::RegistryGeneration(), n};
    tellProfileReactors(n.c_str(), true);
    return Acad::eOk;
}

Acad::ErrorStatus AcApProfileManager::ProfileGetCurrent(CString& name) {
    name = current().c_str();
    return Acad::eOk;
}

// The target must be new, so a copy never merges into an existing profile. The current profile
// stays as it was and no reactor is told.
Acad::ErrorStatus AcApProfileManager::ProfileCopy(LPCTSTR newName, LPCTSTR base) {
    if (!newName || !*newName || !base || !exists(base) || exists(newName)) return Acad::eInvalidInput;
    HKEY profiles = openProfiles(true);
    if (!profiles) return Acad::eInvalidInput;
    HKEY from = nullptr, to = nullptr;
    Acad::ErrorStatus es = Acad::eInvalidInput;
    if (RegOpenKeyEx(profiles, base, 0, KEY_READ, &from) == ERROR_SUCCESS &&
        RegCreateKeyEx(profiles, newName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &to, nullptr) ==
            ERROR_SUCCESS) {
        copyTree(from, to);
        es = Acad::eOk;
    }
    if (from) RegCloseKey(from);
    if (to) RegCloseKey(to);
    RegCloseKey(profiles);
    return es;
}

// Names are compared without case, so another spelling of the current profile is refused too.
Acad::ErrorStatus AcApProfileManager::ProfileDelete(LPCTSTR name) {
    // The current profile cannot be deleted.
    if (!name || !exists(name) || sameName(name, current())) return Acad::eInvalidInput;
    HKEY profiles = openProfiles(true);
    if (!profiles) return Acad::eInvalidInput;
    deleteTree(profiles, name);
    RegCloseKey(profiles);
    return Acad::eOk;
}

Acad::ErrorStatus AcApProfileManager::ProfileImport(LPCTSTR name, LPCTSTR file, LPCTSTR description,
                                                    bool importPathInfo) {
    if (!name || !*name) return Acad::eInvalidInput;
    // Checked before any profile is created, so a missing file leaves no empty profile behind.
    if (!file || !*file || ::GetFileAttributes(file) == INVALID_FILE_ATTRIBUTES) return Acad::eFileNotFound;
    std::wstring n = name;
    for (const auto& existing : names())
        if (sameName(existing, n)) n = existing;
    // An existing profile is reused: the three values below are overwritten and its other contents
    // stay.
    if (!exists(n) && !createProfile(n)) return Acad::eInvalidInput;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, (profilesKey() + L"\\" + n).c_str(), 0, KEY_ALL_ACCESS, &key) !=
        ERROR_SUCCESS)
        return Acad::eInvalidInput;
    // The extra character is the terminator, which a REG_SZ value stores along with its text.
    const auto text = [key](const wchar_t* value, const std::wstring& data) {
        RegSetValueEx(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                      RegStringBytes(data.size() + 1));
    };
    text(L"ImportedFrom", file);
    text(L"Description", description ? description : L"");
    const DWORD paths = importPathInfo ? 1 : 0;
    RegSetValueEx(key, L"ImportedPaths", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&paths), sizeof paths);
    RegCloseKey(key);
    return Acad::eOk;
}

// A rename is a copy followed by deletion of the old key. Since exists ignores case, a new name
// that differs from the old one only in case is refused.
Acad::ErrorStatus AcApProfileManager::ProfileRename(LPCTSTR newName, LPCTSTR oldName) {
    if (!oldName || !newName || !*newName || !exists(oldName) || exists(newName)) return Acad::eInvalidInput;
    bool wasCurrent = sameName(oldName, current());
    Acad::ErrorStatus es = ProfileCopy(newName, oldName);
    if (es != Acad::eOk) return es;
    // Must come before the deletion: while the old name is still held as current, the next call of
    // current would create its key again. Reactors told here still find both profiles.
    if (wasCurrent) ProfileSetCurrent(newName);
    HKEY profiles = openProfiles(true);
    if (profiles) {
        deleteTree(profiles, oldName);
        RegCloseKey(profiles);
    }
    return Acad::eOk;
}

// The reactors of the profile manager.
namespace {
// The list does not own the reactors, so each must be removed before it is destroyed.
std::vector<AcApProfileManagerReactor*>& reactors() {
    static std::vector<AcApProfileManagerReactor*> list;
    return list;
}

void tellProfileReactors(const wchar_t* name, bool changed) {
    // A copy: a reactor may remove itself while it is told.
    const std::vector<AcApProfileManagerReactor*> told = reactors();
    for (AcApProfileManagerReactor* reactor : told) {
        if (changed)
            reactor->currentProfileChanged(name);
        else
            reactor->currentProfileWillChange(name);
    }
}
} // namespace

void AcApProfileManager::addReactor(AcApProfileManagerReactor* reactor) {
    // Null and repeated registrations are ignored, so each reactor is told once per change and one
    // removeReactor is enough.
    if (reactor && !hasReactor(reactor)) reactors().push_back(reactor);
}

void AcApProfileManager::removeReactor(AcApProfileManagerReactor* reactor) {
    auto& list = reactors();
    list.erase(std::remove(list.begin(), list.end(), reactor), list.end());
}

bool AcApProfileManager::hasReactor(const AcApProfileManagerReactor* reactor) const {
    const auto& list = reactors();
    return std::find(list.begin(), list.end(), reactor) != list.end();
}
