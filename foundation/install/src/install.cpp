#include "install/install.h"

#include "commonkit/cadhost.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/regkey.h"
#include "commonkit/startup.h"
#include "commonkit/strtools.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "mfc/collections.h"
#include "win/env.h"
#include "win/files.h"
#include "win/registry.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>

namespace fs = std::filesystem;

namespace suite {

namespace {

bool IsBuiltFolder(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder, ec) && fs::is_regular_file(folder / "CMakeLists.txt", ec);
}

std::vector<fs::path> SubFolders(const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (IsBuiltFolder(it->path())) out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

// A registry value reference of INIT.ini ("name,HKCU"): the value name and
// its root, as commonkit reads it; false when section Software lacks the key.
bool Reference(const wchar_t* iniKey, HKEY& root, CString& name) {
    CString text = KV::CInitSetting().GetSetting(iniKey, L"", L"Software");
    if (text.IsEmpty()) return false;
    CStringArray fields;
    KVOLD::DisCommaString(text, fields, false);
    name = fields.GetSize() > 0 ? fields[0] : CString();
    CString rootName = fields.GetSize() > 1 ? fields[1] : CString();
    root = rootName.CompareNoCase(L"HKCU") == 0 ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    return true;
}

std::string Utf8(const CString& text) {
    return platform::WideToUtf8(std::wstring(text.GetString()));
}

// Two Windows folder names for one folder: case and trailing "\" aside.
bool SameFolder(CString a, CString b) {
    a.Trim();
    b.Trim();
    a.TrimRight(L'\\');
    b.TrimRight(L'\\');
    return a.CompareNoCase(b) == 0;
}

// Writes a folder to the value `name` under root\key; `onlyWhenGone` keeps
// a value that names a folder that exists, unless it is `earlierDefault`
// (what an earlier installation, in another folder, wrote there itself: the
// registry is shared by every installation of the user, and only a folder
// the user chose stays); `make` makes the folder written. `written` (when
// given) receives the folder the value names afterwards.
bool WriteFolderValue(HKEY root, const CString& key, const CString& name, const CString& folder,
                      bool onlyWhenGone, bool make, std::string& error, CString* written = nullptr,
                      const CString& earlierDefault = CString()) {
    if (onlyWhenGone) {
        CString current;
        if (KV::GetRegStr(root, key, name, current)) {
            current.Trim();
            const bool earlier = !earlierDefault.IsEmpty() && SameFolder(current, earlierDefault);
            if (!current.IsEmpty() && !earlier && KV::IsExist(current)) {
                if (written) *written = current;
                return true;
            }
        }
    }
    if (make && !KV::IsExist(folder) && !KV::MkMDir(folder)) {
        error = "cannot make the folder " + Utf8(folder);
        return false;
    }
    if (KV::SetRegStr(root, key, name, folder)) {
        if (written) *written = folder;
        return true;
    }
    error = "cannot write the registry value " + Utf8(key) + "\\" + Utf8(name);
    return false;
}

// The folder value INIT.ini names (empty when it names none or the value is
// missing).
CString ReadFolder(const wchar_t* iniKey) {
    HKEY root = nullptr;
    CString name, value;
    if (!Reference(iniKey, root, name) || !KV::GetRegStr(root, KV::GetSoftRegItem(), name, value)) return CString();
    return value;
}

// Writes a folder value when INIT.ini names it (`written` then the folder it
// names); else `written` stays as given.
bool WriteFolder(const wchar_t* iniKey, const CString& folder, bool onlyWhenGone, bool make,
                 std::string& error, CString* written = nullptr, const CString& earlierDefault = CString()) {
    HKEY root = nullptr;
    CString name;
    if (!Reference(iniKey, root, name)) return true;
    return WriteFolderValue(root, KV::GetSoftRegItem(), name, folder, onlyWhenGone, make, error, written,
                            earlierDefault);
}

bool WriteText(HKEY root, const CString& key, const wchar_t* name, const CString& text, std::string& error) {
    if (KV::SetRegStr(root, key, name, text)) return true;
    error = "cannot write the registry value " + Utf8(key) + "\\" + Utf8(CString(name));
    return false;
}

// The road library's application information and the product's entry
// among the installed applications. `earlierInstall` and `earlierWork` are
// the folders of the installation registered before (empty: none).
bool WriteApplicationInfo(const CString& install, const CString& work, const CString& earlierInstall,
                          const CString& earlierWork, std::string& error) {
    const CString key = KV::GetSoftRegItem();
    for (const ApplicationValue& v : kApplicationInfo)
        if (!WriteText(HKEY_LOCAL_MACHINE, key, v.name, v.text, error)) return false;
    const CString earlierUsing = earlierInstall.IsEmpty() ? CString() : earlierInstall + L"\\Using";
    const CString earlierProjects = earlierWork.IsEmpty() ? CString() : earlierWork + L"\\Projects";
    if (!WriteText(HKEY_LOCAL_MACHINE, key, L"Release", KV::RegVer(), error) ||
        !WriteFolderValue(HKEY_LOCAL_MACHINE, key, L"UserSettingsDir", install + L"\\Using", true, true, error,
                          nullptr, earlierUsing) ||
        !WriteFolderValue(HKEY_LOCAL_MACHINE, key, L"ProjRootDir", work + L"\\Projects", true, true, error,
                          nullptr, earlierProjects))
        return false;
    const CString entry(ApplicationEntryKey().c_str());
    CString productId;
    for (const ApplicationValue& v : kApplicationInfo)
        if (std::wstring_view(v.name) == L"ProductId") productId = v.text;
    return WriteText(HKEY_LOCAL_MACHINE, entry, L"InstallDir", install, error) &&
           WriteText(HKEY_LOCAL_MACHINE, entry, L"ProductId", productId, error) &&
           WriteText(HKEY_LOCAL_MACHINE, entry, L"RegPath", L"HKEY_LOCAL_MACHINE\\" + key, error);
}

// Earlier installations registered C:\Users\<login>\Documents as the user's
// documents folder ("Personal" of the shell folders key) when the session's
// was on no drive, which hid the session's own from then on: that value,
// and only that one, is taken away again.
void ForgetMadeUpDocumentsFolder() {
    wchar_t user[128] = {};
    DWORD size = static_cast<DWORD>(std::size(user));
    CString name = GetUserName(user, &size) && user[0] != L'\0' ? CString(user) : CString(L"User");
    if (name == L"." || name == L".." || name.FindOneOf(L"\\/:") >= 0) name = L"User";
    const CString madeUp = L"C:\\Users\\" + name + L"\\Documents";
    CString registered;
    if (!KV::GetRegStr(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", registered) ||
        registered.CompareNoCase(madeUp) != 0)
        return;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    RegDeleteValue(key, L"Personal");
    RegCloseKey(key);
}

// Windows names differ only in case as one: every place (folder or file) of
// a relative path is spelled as it was first met, so "User\\lysbj.set" of one
// module and "user\\tkset.cfg" of another land in one folder, and the same
// file in two cases counts as shipped twice.
fs::path OneSpelling(const fs::path& relative, std::map<std::string, std::string>& spellings) {
    fs::path out;
    std::string key;
    for (const fs::path& part : relative) {
        std::string lower = part.string();
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        key += "/" + lower;
        out /= spellings.emplace(key, part.string()).first->second;
    }
    return out;
}

// A path of a table line ("\\" or "/" separated) as a relative path; empty
// when it is absolute or climbs out of its folder.
fs::path TablePath(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    const fs::path path = fs::path(text).lexically_normal();
    if (text.empty() || path.is_absolute() || path.has_root_name() || path.empty() || *path.begin() == "..")
        return fs::path();
    return path;
}

// The copies table beside a module's data folder: (place in the
// installation, file of the data folder) a line.
std::vector<std::pair<std::string, std::string>> CopyLines(const fs::path& table) {
    std::vector<std::pair<std::string, std::string>> out;
    std::ifstream in(table);
    for (std::string line; std::getline(in, line);) {
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const std::size_t end = line.find_first_of(" \t\r", first);
        const std::size_t second = end == std::string::npos ? end : line.find_first_not_of(" \t\r", end);
        const std::size_t stop = second == std::string::npos ? second : line.find_first_of(" \t\r", second);
        out.emplace_back(line.substr(first, end == std::string::npos ? end : end - first),
                         second == std::string::npos ? std::string() : line.substr(second, stop - second));
    }
    return out;
}

} // namespace

std::vector<fs::path> ModuleDataFolders(const fs::path& sourceRoot) {
    std::vector<fs::path> out;
    for (const fs::path& family : SubFolders(sourceRoot))
        for (const fs::path& module : SubFolders(family)) {
            std::error_code ec;
            if (fs::is_directory(module / "data", ec)) out.push_back(module / "data");
        }
    return out;
}

fs::path ShippedDataFolder() {
    return fs::path(SUITE_SHIPPED_DATA);
}

std::wstring ApplicationEntryKey() {
    // The maker's name is the product key's second part ("SOFTWARE\\<maker>\\...").
    const CString product = KV::GetSoftRegItem();
    const int first = product.Find(L'\\');
    const int second = first < 0 ? -1 : product.Find(L'\\', first + 1);
    const CString maker = second < 0 ? CString() : product.Mid(first + 1, second - first - 1);
    CString key;
    key.Format(L"SOFTWARE\\%s\\Common\\R17.0\\launchpad\\Applications\\%s", maker.GetString(),
               KV::RegItem().GetString());
    return key.GetString();
}

std::vector<SystemFile> ListedSystemFiles(const fs::path& sourceRoot) {
    std::vector<SystemFile> out;
    for (const fs::path& family : SubFolders(sourceRoot))
        for (const fs::path& module : SubFolders(family)) {
            std::ifstream table(module / "systemfiles.txt");
            for (std::string line; std::getline(table, line);) {
                const std::size_t first = line.find_first_not_of(" \t\r");
                if (first == std::string::npos || line[first] == '#') continue;
                const std::size_t end = line.find_first_of(" \t\r", first);
                out.push_back({module / "systemfiles.txt",
                               platform::Utf8ToWide(line.substr(first, end == std::string::npos ? end : end - first))});
            }
        }
    return out;
}

LayOutResult LayOutInstallFolder(const fs::path& sourceRoot, const fs::path& folder, const fs::path& shipped) {
    LayOutResult result;
    // Every shipped file by its place in the installation, checked whole
    // before anything is copied.
    std::map<fs::path, fs::path> files;
    std::map<std::string, std::string> spellings;
    for (const fs::path& data : ModuleDataFolders(sourceRoot)) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            fs::path relative = it->path().lexically_relative(data);
            fs::path source = it->path();
            const bool document = relative.extension() == ".xml" && relative.stem().extension() == ".docx";
            if (relative.extension() == ".sql" || document) {
                // The database or document built from the text takes its place.
                if (document)
                    relative.replace_extension();
                else
                    relative.replace_extension(".mdb");
                source = shipped / relative;
                std::error_code built;
                if (!fs::is_regular_file(source, built)) {
                    result.errors.push_back(source.string() + " is not built from " + it->path().string() +
                                            " (build the target suitedata)");
                    continue;
                }
            }
            relative = OneSpelling(relative, spellings);
            auto [place, added] = files.emplace(relative, source);
            if (!added)
                result.errors.push_back(relative.string() + " is shipped twice: " + place->second.string() +
                                        " and " + it->path().string());
        }
        if (ec) result.errors.push_back("cannot read " + data.string() + ": " + ec.message());
        // The files the modules look for in more than one place: one copy in
        // the tree, laid out in each.
        const fs::path table = data.parent_path() / kCopiesTable;
        for (const auto& [placeText, fileText] : CopyLines(table)) {
            const fs::path place = TablePath(placeText), file = TablePath(fileText);
            const std::string line = table.string() + ": " + placeText + " " + fileText;
            std::error_code found;
            if (place.empty() || file.empty() || !fs::is_regular_file(data / file, found)) {
                result.errors.push_back(line + ": names no file of " + data.string());
                continue;
            }
            const bool document = file.extension() == ".xml" && file.stem().extension() == ".docx";
            if (file.extension() == ".sql" || document) {
                result.errors.push_back(line + ": a file built from its text is not copied");
                continue;
            }
            auto [at, added] = files.emplace(OneSpelling(place, spellings), data / file);
            if (!added)
                result.errors.push_back(at->first.string() + " is shipped twice: " + at->second.string() +
                                        " and the copy of " + (data / file).string() + " (" + table.string() + ")");
        }
    }
    if (files.empty() && result.errors.empty())
        result.errors.push_back("no module data found under " + sourceRoot.string());
    if (!result.Ok()) return result;

    for (const auto& [relative, source] : files) {
        fs::path target = folder / relative;
        std::error_code ec;
        fs::create_directories(target.parent_path(), ec);
        bool copied = !ec && fs::copy_file(source, target, fs::copy_options::update_existing, ec);
        if (ec) {
            result.errors.push_back("cannot install " + target.string() + ": " + ec.message());
            continue;
        }
        ++(copied ? result.copied : result.kept);
    }
    return result;
}

std::wstring SettingsBackupFolder() {
    CString documents;
    wchar_t path[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path) == S_OK) documents = path;
    documents.TrimRight(L'\\');
    return SettingsBackupFolderIn(documents.GetString());
}

std::wstring SettingsBackupFolderIn(const std::wstring& documents) {
    CString version = KV::GetStartupAcadVer();
    const int dot = version.Find(L'.');
    if (dot >= 0) version = version.Left(dot);
    CString product;
    for (const ApplicationValue& v : kApplicationInfo)
        if (std::wstring_view(v.name) == L"ProductName") product = v.text;
    return documents + L"\\" + product.GetString() + L"\\设置文件_R" + version.GetString();
}

bool MakeSettingsBackupFolder(std::string& error) {
    ForgetMadeUpDocumentsFolder();
    wchar_t documents[MAX_PATH] = {};
    // Without one there is nothing to make: the settings manager makes its
    // folder when it opens.
    if (SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, documents) != S_OK || documents[0] == L'\0')
        return true;
    const CString folder(SettingsBackupFolder().c_str());
    // The drive's own folder too, when the drive is new.
    std::error_code ec;
    fs::create_directories(platform::MapPath(folder.GetString()), ec);
    if (KV::IsExist(folder)) return true;
    error = "cannot make the settings backup folder " + Utf8(folder);
    return false;
}

bool RegisterInstallation(const std::wstring& folder, std::string& error) {
    if (KV::RegItem().IsEmpty()) {
        error = "INIT.ini names no product (section System, key SoftName)";
        return false;
    }
    CString install(folder.c_str());
    install.TrimRight(L'\\');
    if (install.IsEmpty()) {
        error = "no installation folder";
        return false;
    }
    // The installation registered before, whose own default folders give
    // way to this one's.
    CString earlier = ReadFolder(L"InstallDir");
    earlier.Trim();
    earlier.TrimRight(L'\\');
    if (earlier.IsEmpty()) {
        CString entry;
        if (KV::GetRegStr(HKEY_LOCAL_MACHINE, CString(ApplicationEntryKey().c_str()), L"InstallDir", entry))
            earlier = entry;
        earlier.TrimRight(L'\\');
    }
    if (SameFolder(earlier, install)) earlier.Empty();
    CString earlierWork = earlier.IsEmpty() ? CString() : ReadFolder(L"WorkDir");
    if (!earlier.IsEmpty() && earlierWork.IsEmpty()) earlierWork = earlier + L"\\Work";
    const CString earlierLocal = earlier.IsEmpty() ? CString() : earlier + L"\\Local";
    const CString earlierWorkDefault = earlier.IsEmpty() ? CString() : earlier + L"\\Work";
    CString local = install + L"\\Local", work = install + L"\\Work";
    return WriteFolder(L"InstallDir", install, false, false, error) &&
           WriteFolder(L"LocalDir", local, true, true, error, &local, earlierLocal) &&
           WriteFolder(L"WorkDir", work, true, false, error, &work, earlierWorkDefault) &&
           WriteApplicationInfo(install, work, earlier, earlierWork, error) && MakeSettingsBackupFolder(error);
}

bool InstallSuite(const fs::path& sourceRoot, const fs::path& folder, std::vector<std::string>& errors,
                  LayOutResult* laid, const fs::path& shipped) {
    LayOutResult result = LayOutInstallFolder(sourceRoot, folder, shipped);
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    if (laid) *laid = result;
    if (!result.Ok()) return false;
    std::wstring windows = platform::UnmapPath(folder.lexically_normal().string());
    while (!windows.empty() && windows.back() == L'\\')
        windows.pop_back();
    KV::RestartKit((windows + L"\\").c_str());
    std::string error;
    if (!RegisterInstallation(windows, error)) {
        errors.push_back(error);
        return false;
    }
    return true;
}

} // namespace suite
