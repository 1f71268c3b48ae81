// (addcgjkrule): the editor on the installation's criteria database, whose
// working copy is made from the system copy; an error without it.
#include "routeplan/superelevation/rulelisp.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/stkcd.h"

#include "commonkit/regkey.h"
#include "testkit/kittest.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

class RuleLispTest : public suitetest::KitTest {
protected:
    std::optional<std::wstring> KitInitIni() const override {
        return std::wstring(L"[System]\r\nCompanyName=Tarvel\r\nSoftName=Road\r\nVersion=1.0\r\n"
                            L"[Software]\r\nInstallDir=InstallDir,HKLM\r\n");
    }
    void SetUp() override {
        KitTest::SetUp();
        m_expectDry = true;
        std::filesystem::create_directories(Native(L"T:\\Road\\Sys"));
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", L"T:\\Road"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        g_pVorlAppInfo->ReadAppInfo();
    }
    void TearDown() override {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        KitTest::TearDown();
    }
};

TEST_F(RuleLispTest, OpensTheEditorOnTheWorkingCopyOrFails) {
    EXPECT_EQ(AddCgJkRuleFn(), RTERROR) << "no criteria database";

    suitetest::WriteText(L"T:\\Road\\Sys\\criterion.mdb", L"");
    {
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(L"T:\\Road\\Sys\\criterion.mdb"), 1);
        ASSERT_NE(db.ExecuteSQL(
                      L"CREATE TABLE Speed (Speed_Code COUNTER PRIMARY KEY, Road_Grade LONG, Speed LONG)"),
                  0);
        ASSERT_NE(db.ExecuteSQL(L"INSERT INTO Speed (Road_Grade, Speed) VALUES (0, 60)"), 0);
    }
    m_checkMessageBoxes = false; // the other tables are missing: the database layer says so
    EXPECT_EQ(AddCgJkRuleFn(), RTNORM);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Road\\Using\\criterion.mdb"));
    const auto lines = platform::Interaction::Instance().Transcript();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::wstring& l) {
        return l.find(L"超高加宽规范扩充") != std::wstring::npos;
    }));
}

} // namespace
