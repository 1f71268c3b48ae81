#include "testkit/shipped.h"

#include "testkit/sandbox.h"

#include "commonkit/adoforvc.h"
#include "install/install.h"

#include "base/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace suitetest {

bool CopyShippedDatabase(const std::wstring& shipped, const std::wstring& path,
                         const std::vector<std::wstring>& statements) {
    std::wstring relative = shipped;
    std::replace(relative.begin(), relative.end(), L'\\', L'/');
    const fs::path from = suite::ShippedDataFolder() / fs::path(relative);
    const fs::path to = Native(path);
    std::error_code error;
    fs::create_directories(to.parent_path(), error);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, error)) {
        ADD_FAILURE() << "cannot copy the shipped " << from << " to " << to << ": " << error.message();
        return false;
    }
    CAdoForVc db;
    if (db.OpenAccess(path.c_str()) == 0) {
        ADD_FAILURE() << "cannot open the copy " << to;
        return false;
    }
    for (const std::wstring& sql : statements) {
        if (db.ExecuteSQL(sql.c_str()) == 0) {
            ADD_FAILURE() << "the statement failed on the copy of " << from << ": " << platform::WideToUtf8(sql);
            return false;
        }
    }
    return true;
}

} // namespace suitetest
