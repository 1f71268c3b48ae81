// The road product installed as scripts/install lays the suite out, and a
// console host session with the road modules: a project made and saved
// through the project functions, with the template and the stake-code
// database of the maker's resource library, and a stake list made for it.
#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/winconst.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class InstalledProjectTest : public suitetest::KitTest {};

TEST_F(InstalledProjectTest, AProjectIsMadeSavedAndGivenAStakeListInAHostSession) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    // The road product, with its projects below T:\Roads.
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProductId", L"152"));
    ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"ProjRootDir", L"T:\\Roads"));
    fs::create_directories(Native(L"T:\\Roads"));
    // The road library looks for its system settings file in the
    // installation when it loads; an empty one serves when none is shipped.
    if (!suitetest::NativeExists(L"T:\\Suite\\Sys\\KvVrCfg.ini"))
        suitetest::WriteText(L"T:\\Suite\\Sys\\KvVrCfg.ini", L"");
    suitetest::WriteText(L"T:\\in.sl", L"100\r\n150.5\r\n");

    // Each answer checked with the host's own idiom: a wrong one exits the line.
    const std::wstring script = L"(if (/= (dl_newproject \"T:/Roads/R/R.dlproj\") T) (exit))\n"
                                L"(if (/= (dl_saveproject) T) (exit))\n"
                                L"(if (= (dl_saveproject 1) T) (exit))\n"
                                L"(create_stake_list)\n"
                                L"click 1058\nfile T:\\in.sl\n"
                                L"click 1082\nfile T:\\Roads\\R\\R.sl\n"
                                L"click 2\n"
                                L"QUIT\n";
    suitetest::HostRun run =
        suitetest::RunHostScript(script, {L"roadcore", L"setupdesk", L"routeplan"}, m_root);

    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    const std::wstring project = platform::AnsiToWide(suitetest::ReadBytes(L"T:\\Roads\\R\\R.dlproj"));
    EXPECT_NE(project.find(L"<TarvelProject ProjectType=\"KvVorl\" Version=\"9.00\" Name=\"测试工程\">"),
              std::wstring::npos)
        << platform::WideToUtf8(project);
    EXPECT_NE(project.find(L"Filter=\"*.sl\""), std::wstring::npos);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Roads\\R\\kv_stkcd.mdb"));
    EXPECT_EQ(suitetest::ReadBytes(L"T:\\Roads\\R\\R.sl"), "100\r\n150.5\r\n");
}

} // namespace
