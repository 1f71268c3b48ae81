// The road product in a test's sandbox for the junction module (the
// installation, the project and one drawing), with the module's registry key.
#pragma once

#include "junctionwork/model/crosswayattr.h"

#include "roadtest/projecttest.h"

#include "commonkit/regkey.h"

#include "base/winconst.h"
#include "win/registry.h"

#include <filesystem>
#include <string>

namespace junctiontest {

// Survey coordinates of the tests' junctions.
inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;

class JunctionTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The control point block where the installation lays it out.
        const auto to = suitetest::Native(std::wstring(roadtest::kInstall) + L"\\Commres\\BLOCK\\jckkzd.dwg");
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(suitetest::SourceRoot() / "design/junctionwork/data/commres/block/jckkzd.dwg", to,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // The module's registry value, "" when missing.
    static std::wstring ModuleValue(const wchar_t* name) {
        CKey key;
        CString text;
        if (key.Open(HKEY_CURRENT_USER, junctionwork::ModuleRegKey(), KEY_READ) != 0)
            key.GetStringValue(text, name);
        return static_cast<const wchar_t*>(text);
    }
    static void SetModuleValue(const wchar_t* name, const wchar_t* value) {
        CKey key;
        ASSERT_NE(key.Create(HKEY_CURRENT_USER, junctionwork::ModuleRegKey(), KEY_WRITE), 0);
        ASSERT_NE(key.SetStringValue(value, name), 0);
    }
};

} // namespace junctiontest
