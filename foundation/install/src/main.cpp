// suiteinstall SOURCE_ROOT FOLDER: installs the suite into FOLDER and
// registers it in the registry ($SUITE_REGISTRY_DIR); see install/install.h.
#include "install/install.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 || !*argv[1] || !*argv[2]) {
        std::fprintf(stderr, "usage: suiteinstall SOURCE_ROOT FOLDER\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::path source = std::filesystem::absolute(argv[1], ec);
    std::filesystem::path folder = ec ? std::filesystem::path() : std::filesystem::absolute(argv[2], ec);
    if (ec) {
        std::fprintf(stderr, "suiteinstall: %s\n", ec.message().c_str());
        return 2;
    }
    std::vector<std::string> errors;
    suite::LayOutResult laid;
    bool ok = suite::InstallSuite(source, folder.lexically_normal(), errors, &laid);
    for (const std::string& e : errors)
        std::fprintf(stderr, "suiteinstall: %s\n", e.c_str());
    if (!ok) return 1;
    std::printf("installed into %s (%d files written, %d kept)\n", folder.lexically_normal().string().c_str(),
                laid.copied, laid.kept);
    return 0;
}
