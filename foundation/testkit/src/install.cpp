#include "testkit/install.h"

#include "testkit/sandbox.h"

#include "install/install.h"

#include "base/pathmap.h"

#include <gtest/gtest.h>

#include <string>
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

} // namespace suitetest
