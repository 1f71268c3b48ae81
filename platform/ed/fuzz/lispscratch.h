// The scratch folder of a LISP fuzz run and the confinement of the programs'
// files to it. The generated programs call the file functions (open,
// write-line, findfile, load, vl-directory-files, commands that save) with
// whatever paths the fuzzer makes: every path the path mapper gives them is
// moved into the scratch folder or refused, so a run creates, overwrites and
// deletes nothing outside it. The interpreter itself opens the files users'
// programs name; only the fuzz target installs the confinement.
//
// The folder is <temp>/lisp-fuzz-<pid>; it goes at exit, and each run
// sweeps the folders of earlier runs whose process is gone (a run that
// crashed or timed out ends without its exit handlers).
#pragma once

#include "base/pathmap.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace lispscratch {

inline constexpr std::string_view kPrefix = "lisp-fuzz-";

// The folder the programs' paths are kept in (absolute, no trailing "/").
inline std::string& Folder() {
    static std::string folder;
    return folder;
}

// A native path with "." and ".." resolved by name (".." above the root
// stays at the root) and runs of "/" made one; relative paths are taken
// from `base`.
inline std::string Normalized(const std::string& path, const std::string& base) {
    std::string whole = !path.empty() && path[0] == '/' ? path : base + "/" + path;
    std::vector<std::string_view> parts;
    std::string_view rest(whole);
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto part : parts) {
        out += '/';
        out += part;
    }
    return out.empty() ? "/" : out;
}

// The confinement (platform::PathConfinement): a path inside the folder
// stays; any other is moved under its "outside" folder, where it names
// nothing that exists unless a program made it there. A path that would be
// too long there is refused.
inline bool Confine(std::string& native) {
    const std::string& folder = Folder();
    if (folder.empty()) return false;
    bool trailing = !native.empty() && native.back() == '/';
    std::string path = Normalized(native, folder);
    if (path != folder && path.compare(0, folder.size() + 1, folder + "/") != 0) path = folder + "/outside" + path;
    if (trailing && path.back() != '/') path += '/';
    if (path.size() > platform::kMaxNativePath) return false;
    native = std::move(path);
    return true;
}

// The environment's own folders (drives, network paths, settings, home)
// inside the scratch folder, so that what maps there lands inside without
// being moved.
inline void PointFoldersInside(const std::string& folder) {
    ::setenv("SUITE_DRIVES", (folder + "/drives").c_str(), 1);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        ::unsetenv((std::string("SUITE_DRIVE_") + letter).c_str());
    ::setenv("SUITE_REGISTRY_DIR", (folder + "/registry").c_str(), 1);
    ::setenv("HOME", (folder + "/home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (folder + "/home/.config").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", (folder + "/home/Documents").c_str(), 1);
    ::unsetenv("ACAD");
}

// Removes the scratch folders in `temp` of processes that are gone.
inline void Sweep(const std::filesystem::path& temp) {
    std::error_code ec;
    std::vector<std::filesystem::path> gone;
    for (std::filesystem::directory_iterator it(temp, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, kPrefix.size(), kPrefix) != 0) continue;
        std::string digits = name.substr(kPrefix.size());
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
            continue;
        pid_t pid = static_cast<pid_t>(std::stol(digits));
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue; // still running (or not ours to ask)
        gone.push_back(it->path());
    }
    for (const auto& g : gone)
        std::filesystem::remove_all(g, ec);
}

// Makes this run's folder in `temp`, sweeps the gone ones, points the
// environment's folders inside, moves into it and installs the confinement.
// The folder goes at exit. Empty when it could not be made.
inline std::string Start(const std::filesystem::path& temp) {
    std::error_code ec;
    Sweep(temp);
    std::filesystem::path dir = temp / (std::string(kPrefix) + std::to_string(::getpid()));
    std::filesystem::remove_all(dir, ec);
    if (!std::filesystem::create_directories(dir, ec)) return {};
    dir = std::filesystem::canonical(dir, ec);
    if (ec) return {};
    Folder() = dir.string();
    PointFoldersInside(Folder());
    std::filesystem::current_path(dir, ec);
    platform::SetPathConfinement(Confine);
    std::atexit([] {
        platform::SetPathConfinement(nullptr);
        std::error_code ignored;
        std::filesystem::path done = Folder();
        std::filesystem::current_path(done.parent_path(), ignored);
        std::filesystem::remove_all(done, ignored);
        Sweep(done.parent_path());
    });
    return Folder();
}

} // namespace lispscratch
