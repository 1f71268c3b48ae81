// The suite's installation step.
//
// The installation folder holds one copy of every file of the modules'
// data/ folders in the source tree ("<family>/<module>/data/...", where both
// folders are built, that is hold a CMakeLists.txt), merged: drafting's
// data/user/vrtq/vrtq_0.dwg becomes <install>/user/vrtq/vrtq_0.dwg, and
// commonkit's data/Sys/INIT.ini the INIT.ini that commonkit reads from its
// folder's Sys subfolder. Two modules shipping the same file is an error.
//
// The modules find the folder through the registry: INIT.ini names the
// product key (section System) and, in section Software, the values that
// hold the installation, local data and work folders ("InstallDir=InstallDir,HKCU").
#pragma once
#pragma GCC visibility push(default)

#include <filesystem>
#include <string>
#include <vector>

namespace suite {

// The data folders of the source tree's modules, in name order.
std::vector<std::filesystem::path> ModuleDataFolders(const std::filesystem::path& sourceRoot);

struct LayOutResult {
    int copied = 0;                  // files written
    int kept = 0;                    // installed files as new as the shipped ones (or changed since)
    std::vector<std::string> errors; // nothing is copied when a file is shipped twice
    bool Ok() const { return errors.empty(); }
};

// Lays the installation folder (a native path, made when missing) out from
// the modules' data folders. A file is copied when it is missing there or
// the shipped one is newer, so files changed in the installation since are
// kept.
LayOutResult LayOutInstallFolder(const std::filesystem::path& sourceRoot,
                                 const std::filesystem::path& folder);

// Writes the installation's values under the product key of the INIT.ini in
// effect (KV::CInitSetting), each only when section Software names it: the
// installation folder (a Windows path) always; the local data folder
// (<folder>\Local, made) and the work folder (<folder>\Work) only when their
// value is missing or names a folder that is gone, so a user's choice stays.
// False with `error` when INIT.ini names no product or a value could not be
// written.
bool RegisterInstallation(const std::wstring& folder, std::string& error);

// The whole step, as scripts/install runs it: lays the folder out, starts
// commonkit over as if it had been loaded from there (so the installed
// Sys\INIT.ini is in effect) and registers it. False with the messages in
// `errors`; `laid` (when given) receives what was copied.
bool InstallSuite(const std::filesystem::path& sourceRoot, const std::filesystem::path& folder,
                  std::vector<std::string>& errors, LayOutResult* laid = nullptr);

} // namespace suite

#pragma GCC visibility pop
