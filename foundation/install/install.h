// The suite's installation step.
//
// The installation folder holds one copy of every file of the modules'
// data/ folders in the source tree ("<family>/<module>/data/...", where both
// folders are built, that is hold a CMakeLists.txt), merged: drafting's
// data/user/vrtq/vrtq_0.dwg becomes <install>/user/vrtq/vrtq_0.dwg, and
// commonkit's data/Sys/INIT.ini the INIT.ini that commonkit reads from its
// folder's Sys subfolder. Two modules shipping the same file is an error.
// A file the modules look for in more than one place is kept once in the
// tree: the copies table beside the module's data/ folder (kCopiesTable)
// names each further place, and the installation lays the one file out
// there too.
// A desktop database ships as the Jet SQL text that builds it: the build
// makes data/Sys/criterion.sql into <shipped>/Sys/criterion.mdb (target
// suitedata), and the installation lays out the built file in its place;
// a document template ships as its document XML, NAME.docx.xml built into
// <shipped>/.../NAME.docx the same way.
//
// The modules find the folder through the registry: INIT.ini names the
// product key (section System) and, in section Software, the values that
// hold the installation, local data and work folders ("InstallDir=InstallDir,HKCU").
// The road library reads its application information from the product key
// under HKEY_LOCAL_MACHINE, and the maker's base library (corelib) finds the
// product, its key and its folder, through the product's entry among the
// installed applications of the suite's common key.
#pragma once
#pragma GCC visibility push(default)

#include <filesystem>
#include <string>
#include <vector>

namespace suite {

// The data folders of the source tree's modules, in name order.
std::vector<std::filesystem::path> ModuleDataFolders(const std::filesystem::path& sourceRoot);

// A system file a module's code reads from the installation, as its table
// lists it: "systemfiles.txt" beside the module's data/ folder, one file a
// line, its path in the installation first (as the code writes it, "\"
// separated, any case) and then the code that names it; lines starting
// with "#" are comments (a file named but not shipped, and why).
struct SystemFile {
    std::filesystem::path table; // the table that lists it
    std::wstring path;           // relative to the installation folder
};
// Every system file the tables of the source tree's built modules list.
std::vector<SystemFile> ListedSystemFiles(const std::filesystem::path& sourceRoot);

// The copies table: "installcopies.txt" beside a module's data/ folder, one
// copy a line: its place in the installation, then the file of data/ it
// copies (both relative, "\" or "/" separated); lines starting with "#"
// are comments. A place shipped already, or a file that is not in data/ (or
// is built from its text), is an error.
inline constexpr const char* kCopiesTable = "installcopies.txt";

struct LayOutResult {
    int copied = 0;                  // files written
    int kept = 0;                    // installed files as new as the shipped ones (or changed since)
    std::vector<std::string> errors; // nothing is copied when a file is shipped twice
    bool Ok() const { return errors.empty(); }
};

// Where the build puts the databases it makes from the modules' SQL text.
std::filesystem::path ShippedDataFolder();

// Lays the installation folder (a native path, made when missing) out from
// the modules' data folders, each NAME.sql as the NAME.mdb built from it
// under `shipped` (an error when it is not built). A file is copied when it
// is missing there or the shipped one is newer, so files changed in the
// installation since are kept.
LayOutResult LayOutInstallFolder(const std::filesystem::path& sourceRoot,
                                 const std::filesystem::path& folder,
                                 const std::filesystem::path& shipped = ShippedDataFolder());

// Writes the installation's values under the product key of the INIT.ini in
// effect (KV::CInitSetting), each only when section Software names it: the
// installation folder (a Windows path) always; the local data folder
// (<folder>\Local, made) and the work folder (<folder>\Work) only when their
// value is missing, names a folder that is gone, or names the folder an
// earlier installation elsewhere chose for itself (its <earlier>\Local,
// <earlier>\Work: the registry is shared by every installation of the
// user), so a user's choice stays. Then the application information under
// the product key of HKEY_LOCAL_MACHINE (kApplicationInfo, "Release" the
// version of INIT.ini, the user settings folder <folder>\Using, where the
// modules keep the user's working copies of the system files, and the
// project root folder <work>\Projects, both made, again only when missing,
// gone or the earlier installation's own) and the product's entry among the
// installed applications (ApplicationEntryKey: "InstallDir", "ProductId" and
// "RegPath", the product key with its root).
// Last, the settings manager's default backup folder (MakeSettingsBackupFolder).
// False with `error` when INIT.ini names no product or a value could not be
// written.
bool RegisterInstallation(const std::wstring& folder, std::string& error);

// The settings manager's default backup folder: the user's documents folder,
// "\", the product's name, "\设置文件_R" and the CAD host's release cut at
// its point (documents\Tarvel市政道路\设置文件_R17); in `documents`, or in the
// shell's documents folder.
std::wstring SettingsBackupFolderIn(const std::wstring& documents);
std::wstring SettingsBackupFolder();
// Makes that folder in the documents folder the session gives (the shell's
// CSIDL_PERSONAL). The user's shell folders are left as they are, except a
// documents folder C:\Users\<login>\Documents that earlier installations
// registered there, which is taken away. Nothing is made when the session
// gives no documents folder. False with `error` when the folder cannot be
// made.
bool MakeSettingsBackupFolder(std::string& error);

// The whole step, as scripts/install runs it: lays the folder out, starts
// commonkit over as if it had been loaded from there (so the installed
// Sys\INIT.ini is in effect) and registers it. False with the messages in
// `errors`; `laid` (when given) receives what was copied.
bool InstallSuite(const std::filesystem::path& sourceRoot, const std::filesystem::path& folder,
                  std::vector<std::string>& errors, LayOutResult* laid = nullptr,
                  const std::filesystem::path& shipped = ShippedDataFolder());

// The fixed texts of the application information: registry value name and text.
struct ApplicationValue {
    const wchar_t* name;
    const wchar_t* text;
};
inline constexpr ApplicationValue kApplicationInfo[] = {
    {L"ProductName", L"Tarvel市政道路"},
    {L"ProductId", L"152"}, // the municipal road edition
};
// The product's entry among the installed applications, under
// HKEY_LOCAL_MACHINE: "SOFTWARE\<maker>\Common\R17.0\launchpad\Applications\<product>".
std::wstring ApplicationEntryKey();

} // namespace suite

#pragma GCC visibility pop
