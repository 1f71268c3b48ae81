// The test kit itself: the sandbox puts the environment back and CStrings
// print as their text.
#include "testkit/kittest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using suitetest::KitTest;

TEST(SandboxTest, PutsTheEnvironmentBackAndLeavesNothingBehind) {
    auto before = suitetest::GetEnv("SUITE_REGISTRY_DIR");
    unsetenv("SUITE_TESTKIT_PROBE");
    fs::path root;
    {
        suitetest::Sandbox box;
        root = box.Root();
        box.Env().Set("SUITE_TESTKIT_PROBE", "1");
        box.Env().Set("SUITE_TESTKIT_PROBE", "2"); // saved once, at its first change
        EXPECT_EQ(suitetest::GetEnv("SUITE_REGISTRY_DIR"), (root / "registry").string());
        EXPECT_TRUE(fs::is_directory(suitetest::Native(L"T:\\kit")));
        EXPECT_EQ(suitetest::Native(L"T:\\kit"), root / "t" / "kit");
    }
    EXPECT_EQ(suitetest::GetEnv("SUITE_REGISTRY_DIR"), before);
    EXPECT_EQ(suitetest::GetEnv("SUITE_TESTKIT_PROBE"), std::nullopt);
    EXPECT_FALSE(fs::exists(root));
}

TEST(PrinterTest, CStringPrintsAsItsText) {
    EXPECT_EQ(testing::PrintToString(CString(L"K0+100 路")), "\"K0+100 路\"");
}

} // namespace
