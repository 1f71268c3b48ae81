#include "testkit/install.h"

#include "testkit/sandbox.h"

#include "install/install.h"

#include "base/codepage.h"
#include "base/pathmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <strings.h>
#include <vector>

namespace suitetest {

bool Install(const std::wstring& folder) {
    suite::LayOutResult laid = suite::LayOutInstallFolder(SourceRoot(), platform::MapPath(folder));
    for (const std::string& e : laid.errors)
        ADD_FAILURE() << e;
    if (!laid.Ok()) return false;
    std::string error;
    if (!suite::RegisterInstallation(folder, error)) {
        ADD_FAILURE() << error;
        return false;
    }
    return true;
}

bool InstallSuite(const std::wstring& folder) {
    std::vector<std::string> errors;
    bool ok = suite::InstallSuite(SourceRoot(), platform::MapPath(folder), errors);
    for (const std::string& e : errors)
        ADD_FAILURE() << e;
    return ok;
}

bool InstallPart(const std::wstring& folder, const std::wstring& part) {
    namespace fs = std::filesystem;
    const fs::path target = platform::MapPath(folder);
    const fs::path scratch = target.parent_path() / (target.filename().string() + ".layout");
    fs::remove_all(scratch);
    suite::LayOutResult laid = suite::LayOutInstallFolder(SourceRoot(), scratch);
    for (const std::string& e : laid.errors)
        ADD_FAILURE() << e;
    // The part's folders, whatever their case in the installation.
    fs::path from = scratch;
    std::wstring rest = part;
    for (std::size_t cut; !rest.empty() && laid.Ok(); rest = cut == std::wstring::npos ? L"" : rest.substr(cut + 1)) {
        cut = rest.find(L'\\');
        const std::string name = platform::WideToUtf8(rest.substr(0, cut));
        fs::path found;
        std::error_code ec;
        for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
            if (strcasecmp(e.path().filename().string().c_str(), name.c_str()) == 0) found = e.path();
        if (found.empty()) {
            ADD_FAILURE() << "the installation has no " << platform::WideToUtf8(part);
            fs::remove_all(scratch);
            return false;
        }
        from = found;
    }
    bool ok = laid.Ok();
    if (ok) {
        const fs::path to = platform::MapPath(folder + L"\\" + part);
        std::error_code ec;
        fs::create_directories(to, ec);
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) ADD_FAILURE() << "cannot copy " << from.string() << " to " << to.string() << ": " << ec.message();
        ok = !ec;
    }
    fs::remove_all(scratch);
    return ok;
}

} // namespace suitetest
