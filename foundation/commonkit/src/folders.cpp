// Installation, local data, work and project folders; folder variables; the
// process search path.
#include "commonkit/folders.h"

#include "commonkit/cadhost.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "internal.h"

#include "base/winconst.h"
#include "mfc/collections.h"
#include "ui/commdlg.h"
#include "win/env.h"
#include "win/files.h"
#include "win/handle.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Only successful folder lookups set a known flag, so a failed one is tried again on the next
// call. An empty project means that none has been set.
struct FolderCache {
    bool installKnown = false;
    CString install;
    bool localKnown = false;
    CString local;
    bool localNameRead = false;
    CString localName;
    CString project;
};
FolderCache& Cache() {
    static FolderCache cache;
    return cache;
}

// "C:\a", "C:\a\" and "C:\a\\" all give "C:\a\"; an empty folder gives "\".
CString WithOneBackslash(CString folder) {
    folder.TrimRight(L'\\');
    return folder + L"\\";
}

// Tells an undefined variable (nullopt) from one defined as empty. FixSystemDir needs this to put
// the environment back, deleting the first kind and keeping the second.
std::optional<std::wstring> GetVariable(const wchar_t* name) {
    DWORD size = GetEnvironmentVariable(name, nullptr, 0);
    if (size == 0) {
        wchar_t probe[1] = {};
        if (GetEnvironmentVariable(name, probe, 1) == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        return std::wstring();
    }
    // The first call's size includes the closing zero, while a successful second call returns the
    // length without it; hence the string is built from got.
    std::vector<wchar_t> buffer(size + 1, L'\0');
    DWORD got = GetEnvironmentVariable(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    return std::wstring(buffer.data(), got);
}

CString Expand(const CString& text) {
    DWORD size = 1024;
    for (;;) {
        std::vector<wchar_t> buffer(size, L'\0');
        DWORD needed = ExpandEnvironmentStrings(text, buffer.data(), size);
        if (needed == 0) return text;
        // needed counts the closing zero, so a result that exactly fills the buffer is complete. A
        // failed call gives the text back unexpanded.
        if (needed <= size) return CString(buffer.data());
        size = needed; // no length cap: ask again with room for it
    }
}

// Keeps empty entries so that ChangePath can rebuild the rest of Path unchanged: "a;;b" gives "a",
// "" and "b", and an empty text gives one empty entry.
std::vector<std::wstring> SplitEntries(const std::wstring& text) {
    std::vector<std::wstring> entries;
    std::size_t start = 0;
    for (;;) {
        std::size_t semi = text.find(L';', start);
        entries.push_back(text.substr(start, semi == std::wstring::npos ? std::wstring::npos : semi - start));
        if (semi == std::wstring::npos) break;
        start = semi + 1;
    }
    return entries;
}

bool SameEntry(const std::wstring& a, const std::wstring& b) {
    CString x(a), y(b);
    x.Trim();
    y.Trim();
    x.TrimRight(L"\\/");
    y.TrimRight(L"\\/");
    return !x.IsEmpty() && x.CompareNoCase(y) == 0;
}

// Path without the given entries (compared as whole entries), and with them
// appended at its end when `append`.
bool ChangePath(const wchar_t* folders, bool append) {
    std::vector<std::wstring> given;
    for (const std::wstring& e : SplitEntries(folders ? folders : L""))
        if (!CString(e).Trim().IsEmpty()) given.push_back(e);
    std::wstring path = GetVariable(L"Path").value_or(L"");
    std::wstring result;
    // A flag rather than a test for an empty result, because the first entry may itself be empty:
    // ";a" must keep its leading semicolon.
    bool first = true;
    if (!path.empty()) {
        for (const std::wstring& entry : SplitEntries(path)) {
            bool drop = false;
            for (const std::wstring& g : given)
                if (SameEntry(entry, g)) drop = true;
            // Matches are dropped even when appending, so a folder already in Path moves to the
            // end instead of appearing twice: "a;b;c" with "b" added becomes "a;c;b".
            if (drop) continue;
            if (!first) result += L';';
            result += entry;
            first = false;
        }
    }
    if (append) {
        for (const std::wstring& g : given) {
            if (!first) result += L';';
            result += g;
            first = false;
        }
    }
    // Changes the environment of this process, not the system's or the user's stored Path.
    return SetEnvironmentVariable(L"Path", result.c_str()) != FALSE;
}

} // namespace

namespace KV {

// Also forgets the project folder, so GetSoftwareProjectDir fails until SetSoftwareProjectDir is
// called again.
void detail::ResetFolderCaches() {
    Cache() = FolderCache{};
}

bool GetInstallDir(CString& folder) {
    FolderCache& c = Cache();
    if (c.installKnown) {
        folder = c.install;
        return true;
    }
    CString raw;
    if (!GetRegInstallDir(raw)) return false;
    raw.Trim(L' ');
    raw.TrimRight(L'\\');
    // Existence is checked before caching and not again afterwards, so a folder removed later is
    // still returned until the caches are reset. On failure the caller's string is unchanged.
    if (raw.IsEmpty() || !IsExist(raw)) return false;
    c.install = raw + L"\\";
    c.installKnown = true;
    folder = c.install;
    return true;
}

bool GetLocalDir(CString& folder) {
    FolderCache& c = Cache();
    // The name is read once and kept even if the folder is then not found, so a changed setting
    // takes effect only after ResetFolderCaches.
    if (!c.localNameRead) {
        c.localName = CInitSetting().GetSetting(L"LocalDirName", L"", L"Software");
        c.localNameRead = true;
    }
    if (c.localKnown) {
        folder = c.local;
        return true;
    }
    CString raw;
    if (!GetRegLocalDir(raw)) return false;
    raw.Trim(L' ');
    raw.TrimRight(L'\\');
    CString name = c.localName;
    name.Trim(L" \\");
    // The name becomes a subfolder of the registry folder: "C:\Data" with "X" gives "C:\Data\X\".
    // An empty name leaves the registry folder itself.
    if (!name.IsEmpty()) raw += L"\\" + name;
    if (raw.IsEmpty() || !IsExist(raw)) return false;
    c.local = raw + L"\\";
    c.localKnown = true;
    folder = c.local;
    return true;
}

// Not cached: each call reads the registry and makes the folder if it is missing, so even a query
// can create folders.
bool GetWorkDir(CString& folder, bool) {
    CString raw;
    if (!GetRegWorkDir(raw)) return false;
    raw.TrimRight(L'\\');
    if (raw.IsEmpty()) return false;
    if (!IsExist(raw)) {
        MkMDir(raw);
        if (!IsExist(raw)) return false;
    }
    folder = raw + L"\\";
    return true;
}

CString FixSystemDir(FSD_DirType type, const wchar_t* subPath) {
    CString base;
    bool found = false;
    switch (type) {
    case FSD_ACADR14:
        found = GetAcadR14Path(base);
        break;
    case FSD_ACADR15:
        found = GetAcadR15Path(base);
        break;
    case FSD_INSTALL:
        found = GetInstallDir(base);
        break;
    case FSD_LOCAL:
        found = GetLocalDir(base);
        break;
    case FSD_WORK:
        found = GetWorkDir(base, true);
        break;
    case FSD_ACAD:
        found = GetAcadPath(base);
        break;
    default:
        break;
    }
    // An empty string is the one sign of failure; base is not used when its lookup fails.
    if (!found) return CString();
    CString sub(subPath ? subPath : L"");
    sub.Trim(L'\\');
    if (sub.IsEmpty()) return base;
    CString result = base + sub + L"\\";
    // The backslash goes together with its star first: "lib\*" gives "...\lib\*\" and then
    // "...\lib\". Removing the stars alone would leave a double backslash.
    result.Replace(L"\\*", L"");
    result.Remove(L'*');
    return result;
}

void FixSystemDir(CStringArray& texts, const CStringArray& names, const CStringArray& values) {
    struct Variable {
        CString name;
        CString value;
        std::optional<std::wstring> previous;
    };
    std::vector<Variable> variables;
    // A folder that cannot be found gives its variable an empty value for the expansion, hiding
    // any value from outside.
    auto folder = [](bool (*lookup)(CString&)) {
        CString f;
        return lookup(f) ? f : CString();
    };
    variables.push_back({L"ACADDIR", folder(GetAcadPath), {}});
    variables.push_back({L"ACAD14DIR", folder(GetAcadR14Path), {}});
    variables.push_back({L"ACAD15DIR", folder(GetAcadR15Path), {}});
    variables.push_back({L"INSTALLDIR", folder(GetInstallDir), {}});
    variables.push_back({L"LOCALDIR", folder(GetLocalDir), {}});
    CString work;
    variables.push_back({L"WORKDIR", GetWorkDir(work, true) ? work : CString(), {}});
    // Names and values pair by index, and the surplus of the longer array is ignored. These pairs
    // are set after the built-in ones, so a caller's "WORKDIR" replaces the one above.
    INT_PTR count = std::min(names.GetSize(), values.GetSize());
    for (INT_PTR i = 0; i < count; ++i)
        variables.push_back({names[i], values[i], {}});

    for (Variable& v : variables) {
        // Saved just before each set, so for a name given twice the second entry holds the first
        // one's value, and the first entry holds the original.
        v.previous = GetVariable(v.name);
        SetEnvironmentVariable(v.name, v.value);
    }
    for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
        CString text = Expand(texts[i]);
        text.Replace(L"\\*", L"");
        text.Remove(L'*');
        texts[i] = text;
    }
    // Put the environment back as it was (in reverse, so that a name set twice
    // ends with its first previous value).
    for (auto v = variables.rbegin(); v != variables.rend(); ++v)
        SetEnvironmentVariable(v->name, v->previous ? v->previous->c_str() : nullptr);
}

CString FixSystemDir(const wchar_t* text) {
    CStringArray texts, names, values;
    texts.Add(CString(text ? text : L""));
    FixSystemDir(texts, names, values);
    return texts[0];
}

bool GetKVCommonFilesDir(CString& folder) {
    CString common;
    if (!GetRegStr(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", L"CommonFilesDir",
                   common))
        return false;
    // Returned without a trailing backslash, unlike the other folders here, and without a check
    // that it exists.
    folder = WithOneBackslash(common) + L"Tarvel Shared\\CAD";
    return true;
}

bool SetSoftwareProjectDir(const wchar_t* folder) {
    if (!folder || !*folder || !IsExist(folder)) return false;
    FolderCache& c = Cache();
    // Stored before the file name is read, and both settings calls below get the same full path:
    // "D:\p" with the default name gives "D:\p\Project.INI".
    c.project = WithOneBackslash(folder);
    CString fileName = CInitSetting().GetSetting(L"ProjectINIFileName", L"Project.INI", L"Software");
    detail::SetGCINIFilePath(c.project + fileName);
    CGCSetting().SetFilePath(c.project + fileName);
    return true;
}

bool GetSoftwareProjectDir(CString& folder) {
    if (Cache().project.IsEmpty()) return false;
    folder = Cache().project;
    return true;
}

bool GetSoftwareProjectName(CString& name) {
    if (Cache().project.IsEmpty()) return false;
    CString folder = Cache().project;
    // GetFileName gives nothing for a path ending in a separator, so "D:\p\" is cut to "D:\p" to
    // yield "p". A drive root has no name and returns false.
    folder.TrimRight(L'\\');
    name = GetFileName(folder);
    return !name.IsEmpty();
}

bool GetDirFormShell(HWND owner, const wchar_t* title, CString& folder) {
    wchar_t display[MAX_PATH] = {};
    BROWSEINFO info{};
    info.hwndOwner = owner;
    info.pszDisplayName = display;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS;
    LPITEMIDLIST list = SHBrowseForFolder(&info);
    if (!list) return false;
    wchar_t path[MAX_PATH] = {};
    BOOL hasPath = SHGetPathFromIDList(list, path);
    ILFree(list);
    // Some shell items have no file system path. Then, as on cancel, the caller's folder stays
    // unchanged.
    if (!hasPath || !path[0]) return false;
    folder = WithOneBackslash(path);
    return true;
}

bool AddPathEnvironmentVariable(const wchar_t* folders) {
    return ChangePath(folders, true);
}

bool RemovePathEnvironmentVariable(const wchar_t* folders) {
    return ChangePath(folders, false);
}

} // namespace KV
