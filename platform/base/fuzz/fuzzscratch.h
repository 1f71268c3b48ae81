// A fuzz target's scratch folder: made under /tmp when the target first
// needs it (named after the target), and removed with all it holds when the
// target's process ends, so that corpus runs leave nothing behind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace fuzzscratch {

class Folder {
public:
    // "/tmp/<name>_XXXXXX"; a target that cannot make its folder cannot run
    explicit Folder(const char* name) : path_(std::string("/tmp/") + name + "_XXXXXX") {
        if (!::mkdtemp(path_.data())) std::abort();
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

} // namespace fuzzscratch
