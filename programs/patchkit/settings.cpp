/*
 * Loads the updater's settings from XML and the registry, and decides which files and folders they
 * lead to. Load fills the one process-wide settings object element by element, using the registry,
 * path expansion and folder-making helpers below. ProgramFolder and DataRootFolder supply the two
 * places FindSettingsFile looks in. The remaining checks judge ownership, write permission and
 * containment on native paths, after MapPath has translated the Windows form. Expansion works
 * through process environment variables, so these must be set before a path is expanded.
 */
#include "patchkit/settings.h"

#include "base/pathmap.h"
#include "base/wholenumber.h"
#include "base/winconst.h"
#include "win/env.h"
#include "win/files.h"
#include "win/registry.h"
#include "xml/tinyxmlfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

// The first child element of that name, or null.
const TiXmlElement* Child(const TiXmlElement* root, const char* name) {
    return root ? root->FirstChildElement(name) : nullptr;
}

CString ElementText(const TiXmlElement* element) {
    // An absent element and one without text both give an empty string.
    const char* text = element ? element->GetText() : nullptr;
    return CString(text ? text : "");
}

// A decimal whole number of a setting (platform::ReadDecimalWhole): 0 for a
// text that is none.
long long DecimalOf(const CString& text) {
    long long value = 0;
    return platform::ReadDecimalWhole(text, value) ? value : 0;
}

// The year, month and day of a date written "2024/3/5"; false for any other
// text.
bool DateOf(const CString& text, long long& year, long long& month, long long& day) {
    // For "2024/3/5" the slashes are at 4 and 6, so the parts are Left(4), Mid(5, 1) and Mid(7).
    // On false, some outputs may already be set.
    const int first = text.Find(L'/');
    const int second = first < 0 ? -1 : text.Find(L'/', first + 1);
    return second > 0 && platform::ReadDecimalWhole(text.Left(first), year) &&
           platform::ReadDecimalWhole(text.Mid(first + 1, second - first - 1), month) &&
           platform::ReadDecimalWhole(text.Mid(second + 1), day);
}

bool ReadRegistryLocation(const TiXmlElement* element, CString& field) {
    const char* value = element->Attribute("Value");
    const CString location(value ? value : "");
    // The last backslash separates key from value name: "Software\X\Version" reads value "Version"
    // of key "Software\X". Without a backslash the key is empty and the value is read from the
    // root itself.
    const int split = location.ReverseFind(L'\\');
    const CString key = split < 0 ? CString() : location.Left(split);
    const CString name = split < 0 ? location : location.Mid(split + 1);
    return ReadRegistryString(HKEY_LOCAL_MACHINE, key, name, field);
}

// Not the opposite of IsFile: for a path that does not exist, both are false.
bool IsFolder(const CString& path) {
    const DWORD attributes = GetFileAttributes(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFile(const CString& path) {
    const DWORD attributes = GetFileAttributes(path.GetString());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file or folder itself (a link is not followed): of this user or of
// the system, and no one else may write it.
bool NoOneElseWrites(const std::string& native, bool folder) {
    struct stat st {};
    if (native.empty() || ::lstat(native.c_str(), &st) != 0) return false;
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
    return (st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::filesystem::path Resolved(const CString& path) {
    std::error_code ec;
    // Components that do not exist yet are no error here; an empty result means that resolving
    // failed.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(platform::MapPath(path.GetString()), ec);
    return ec ? std::filesystem::path() : resolved;
}

// A folder of this user's that no one else may write (no link).
bool OwnFolder(const CString& folder) {
    // Stricter than NoOneElseWrites about the owner: a folder owned by the system account does not
    // pass unless that is the current user.
    const std::string native = platform::MapPath(folder.GetString());
    struct stat st {};
    return ::lstat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
           (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

CPatchkitSettings& GetPatchkitSettings() {
    // The object is never deleted, so the reference stays valid even while other statics are
    // destroyed at exit.
    static CPatchkitSettings* settings = new CPatchkitSettings;
    return *settings;
}

// Every element is optional, and one that is absent leaves its field as it was, so a second Load
// overlays the first.
bool CPatchkitSettings::Load(const CString& path) {
    TiXmlDocument doc;
    if (!platform::xml::LoadTiXml(doc, path.GetString(), TIXML_ENCODING_LEGACY)) return false;
    const TiXmlElement* root = doc.RootElement();
    if (!root) return false;

    if (const auto* e = Child(root, "ProductName")) ReadRegistryLocation(e, m_productName);
    if (const auto* e = Child(root, "ProductVersion")) ReadRegistryLocation(e, m_productVersion);
    if (const auto* e = Child(root, "ServicePack")) {
        ReadRegistryLocation(e, m_servicePack);
        m_servicePack.Trim();
        // A blank service pack counts as "0", but only when the element is present.
        if (m_servicePack.IsEmpty()) m_servicePack = L"0";
    }
    if (const auto* e = Child(root, "Server")) m_server = ElementText(e);
    if (const auto* e = Child(root, "UpdateURL")) m_updateUrl = ElementText(e);
    if (const auto* e = Child(root, "LocalFolder")) {
        m_localFolder = ElementText(e);
        // PatchkitFolder must be set before the expansion that may refer to it. Its trailing
        // backslash is dropped so that "%PatchkitFolder%\Packages" does not get two.
        CString own = ProgramFolder();
        own.TrimRight(L'\\');
        SetEnvironmentVariable(L"PatchkitFolder", own.GetString());
        m_localFolder = ExpandSettingsPath(m_localFolder);
        MakeFolderTree(m_localFolder);
    }
    // Text that is not a number reads as 0 and so switches the setting off.
    if (const auto* e = Child(root, "Enabled")) m_enabled = DecimalOf(ElementText(e)) > 0;
    if (const auto* e = Child(root, "LastCheckDate")) {
        long long year = 0, month = 0, day = 0;
        // Cleared first, so an unreadable date gives 0 and not the date of an earlier load.
        m_lastCheckDate = 0;
        if (DateOf(ElementText(e), year, month, day) && year >= 1970 && year <= 9999 && month >= 1 &&
            month <= 12 && day >= 1 && day <= 31) {
            std::tm tm{};
            // tm counts years from 1900 and months from 0, so 2024/3/5 becomes 124, 2, 5. The time
            // is local midnight, and tm_isdst = -1 lets mktime work out daylight saving.
            tm.tm_year = year - 1900;
            tm.tm_mon = month - 1;
            tm.tm_mday = day;
            tm.tm_isdst = -1;
            const std::time_t t = std::mktime(&tm);
            m_lastCheckDate = t == static_cast<std::time_t>(-1) ? 0 : t;
        }
    }
    if (const auto* e = Child(root, "CheckPeriod")) m_checkPeriod = DecimalOf(ElementText(e));
    if (const auto* e = Child(root, "CheckBeta")) m_checkBeta = DecimalOf(ElementText(e)) > 0;
    return true;
}

CString CPatchkitSettings::GetUpdateListUrl() const {
    CString rest = m_updateUrl;
    rest.TrimLeft(L'/');
    rest.TrimLeft(L'\\');
    return m_server + L"/" + rest;
}

bool ReadRegistryString(HKEY root, const CString& keyPath, const CString& valueName, CString& value) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, keyPath.GetString(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    // One element more than the query may fill: registry strings can be stored without a
    // terminator, and the last element is set to zero below.
    wchar_t data[1025] = {};
    DWORD size = RegStringBytes(1024);
    DWORD type = 0;
    const LSTATUS status =
        RegQueryValueEx(key, valueName.GetString(), nullptr, &type, reinterpret_cast<LPBYTE>(data), &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        // Here the output is emptied, unlike when the key cannot be opened.
        value.Empty();
        return false;
    }
    data[1024] = 0;
    value = data;
    return true;
}

CString DataRootFolder() {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariable(L"PATCHKIT_DATA_ROOT", buffer, MAX_PATH);
    // When the buffer is too small the call returns the size it needs, so a length of MAX_PATH or
    // more selects the default, as an unset variable does.
    CString root = length > 0 && length < MAX_PATH ? CString(buffer) : CString(L"C:\\ProgramData");
    root.TrimRight(L"\\/");
    if (!IsFolder(root)) SHCreateDirectoryEx(nullptr, root.GetString(), nullptr);
    return root;
}

CString ProgramFolder() {
    wchar_t buffer[MAX_PATH] = {};
    const DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
    CString path = length > 0 && length < MAX_PATH ? CString(buffer) : CString();
    const int split = path.ReverseFind(L'\\');
    // The backslash is kept, as FindSettingsFile joins the name directly: "C:\Prog\patchkit.exe"
    // gives "C:\Prog\".
    return split < 0 ? CString() : path.Left(split + 1);
}

CString ExpandSettingsPath(const CString& path) {
    SetEnvironmentVariable(L"Common AppData", DataRootFolder().GetString());
    std::vector<wchar_t> buffer(10240 + 1, 0);
    const DWORD stored = ExpandEnvironmentStrings(path.GetString(), buffer.data(), 10240);
    // Zero is a failure and a count above the buffer size means the text did not fit; either way
    // the path comes back unexpanded.
    if (stored == 0 || stored > 10240) return path;
    return CString(buffer.data());
}

bool MakeFolderTree(const CString& path) {
    CString full = path;
    full.Replace(L'/', L'\\');
    if (full.IsEmpty()) return false;
    // A closing backslash lets the loop below treat the last folder like the others.
    if (full.Right(1) != L"\\") full += L"\\";
    // The root: "X:\" or "\\server\share\".
    int start;
    if (full.GetLength() >= 3 && full[1] == L':' && full[2] == L'\\') {
        start = 3;
    } else if (full.Left(2) == L"\\\\") {
        // For "\\srv\pub\x\" the server ends at 5 and the share at 9, so start is 10. The
        // comparisons refuse an empty server or share name.
        const int server = full.Find(L'\\', 2);
        const int share = server < 0 ? -1 : full.Find(L'\\', server + 1);
        if (server <= 2 || share <= server + 1) return false;
        start = share + 1;
    } else {
        return false;
    }
    if (start >= full.GetLength()) return false;
    // "C:\a\b\" starts at 3 and visits "C:\a" (end 4), then "C:\a\b" (end 6).
    for (int end = full.Find(L'\\', start); end >= 0; end = full.Find(L'\\', end + 1)) {
        // Two backslashes in a row would make an empty level. Levels made before a failure stay.
        if (end == start) return false;
        const CString level = full.Left(end);
        if (IsFile(level)) return false;
        // The second IsFolder accepts a folder that something else created between the first test
        // and CreateDirectory.
        if (!IsFolder(level) && !CreateDirectory(level.GetString(), nullptr) && !IsFolder(level)) return false;
        start = end + 1;
    }
    return true;
}

CString FindSettingsFile(const CString& name, const CString& programFolder, const CString& dataRoot,
                         CString& second) {
    CString first;
    first.Format(L"%s%s", programFolder.GetString(), name.GetString());
    second.Format(L"%s\\Tarvel\\patchkit\\%s", dataRoot.GetString(), name.GetString());
    if (IsFile(first)) return first;
    if (IsFile(second)) return second;
    return CString();
}

void CCmdLine::ParseParam(const wchar_t* param, BOOL flag, BOOL last) {
    CString name(param ? param : L"");
    name.Trim();
    m_settingsFile = name;
    CCommandLineInfo::ParseParam(param, flag, last);
}

bool IsProtectedSettingsFile(const CString& path, const CString& programFolder) {
    if (path.IsEmpty() || programFolder.IsEmpty()) return false;
    const std::filesystem::path file = Resolved(path), folder = Resolved(programFolder);
    // The file must lie directly in the program folder, not deeper.
    if (file.empty() || file.parent_path() != folder) return false;
    const std::string native = platform::MapPath(path.GetString());
    // The file is tested by its unresolved path so that a link is noticed, the folder by its
    // resolved one.
    return NoOneElseWrites(native, false) && NoOneElseWrites(folder.string(), true);
}

CString UserPackageFolder(const CString& configured, const CString& dataRoot) {
    // The data root test comes before MakeFolderTree, so a configured folder found inside the data
    // root is not created here.
    if (!configured.IsEmpty() && !IsWithinFolder(Resolved(configured), Resolved(dataRoot)) &&
        MakeFolderTree(configured) && OwnFolder(configured))
        return configured;
    wchar_t local[MAX_PATH] = {};
    if (FAILED(SHGetFolderPath(nullptr, CSIDL_LOCAL_APPDATA, nullptr, 0, local)) || local[0] == L'\0')
        return CString();
    CString own(local);
    own.TrimRight(L"\\/");
    own += L"\\Tarvel\\patchkit\\Packages";
    const std::string native = platform::MapPath(own.GetString());
    std::error_code ec;
    std::filesystem::create_directories(native, ec);
    // chmod also narrows a folder that already existed with wider permissions; OwnFolder then
    // checks the owner, the mode and that it is no link.
    if (native.empty() || ec || ::chmod(native.c_str(), S_IRWXU) != 0) return CString();
    return OwnFolder(own) ? own : CString();
}

// Comparing components and not text keeps "/a/bc" from counting as inside "/a/b".
bool IsWithinFolder(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    if (inner.empty() || outer.empty()) return false;
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}
