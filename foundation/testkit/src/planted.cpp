#include "testkit/planted.h"

#include <cstdlib>
#include <system_error>

namespace suitetest {
namespace {

fs::path MarkFile() {
    const char* tmp = std::getenv("TMPDIR");
    return fs::path(tmp != nullptr && *tmp ? tmp : "/tmp") / "planted-mark.txt";
}

// Beside the test programs: $SUITE_BUILD_DIR/tests, else the program's folder.
fs::path BuiltLibrary() {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    std::error_code ec;
    const fs::path tests = build != nullptr && *build ? fs::path(build) / "tests"
                                                      : fs::read_symlink("/proc/self/exe", ec).parent_path();
    return tests / "planted" / "planted.so";
}

} // namespace

bool PlantLibrary(EnvGuard& env, const std::wstring& path) {
    const fs::path library = BuiltLibrary();
    const fs::path target = Native(path);
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!fs::copy_file(library, target, fs::copy_options::overwrite_existing, ec)) return false;
    const fs::path mark = MarkFile();
    fs::remove(mark, ec);
    env.Set("SUITE_PLANTED_MARK", mark.string());
    return true;
}

bool PlantedCodeRan() {
    std::error_code ec;
    return fs::exists(MarkFile(), ec);
}

} // namespace suitetest
