/*
 * Builds the project the tests start from: T:\P as the current project, with a copy of the
 * stake-code database in which the roads R1 and 主线 are entered.
 */
#include "stakelisttest.h"

#include "mfc/collections.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "testkit/sandbox.h"

#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace stakelisttest {

void ProjectTest::SetUp() {
    DrawingTest::SetUp();
    std::filesystem::create_directories(suitetest::Native(L"T:\\P"));
    const char* build = std::getenv("SUITE_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    std::filesystem::copy_file(std::filesystem::path(build) / "data" / "roadstore" / "kv_stkcd.mdb",
                               suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
    ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
    DL::ConnectTokv_stkcd();
    CStringArray roads;
    roads.Add(L"R1");
    roads.Add(L"主线");
    ASSERT_TRUE(DL::WriteStake_Mdb(roads));
    DL::DisConnectkv_stkcd();
    // Drops what the setup printed, so a test reads its own output.
    acedClearCommandLineText();
}

void ProjectTest::AddBreak() {
    // Stake 1000 goes on as 900, so stakes past it read 100 less.
    suitetest::WriteText(L"T:\\P\\R1.dl", L"VORL80\r\n1000 900\r\n");
}

} // namespace stakelisttest
