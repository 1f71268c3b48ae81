// The plan standards check of the example road on a fresh installation: the
// design criteria come from the shipped criteria database, so a curve below
// the minimum radius for the design speed is reported with the shipped
// value.
#include "routeplan/plancheck/pmguifanjianchadlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadstore/curprj.h"
#include "roadstore/stkcd.h"

#include "commonkit/regkey.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class ShippedCriteriaTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_EQ(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo = new CVorlAppInfo();
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        // A project whose main road is the example's.
        fs::create_directories(suitetest::Native(L"T:\\P"));
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        fs::copy_file(fs::path(build) / "data" / "roadstore" / "kv_stkcd.mdb", suitetest::Native(L"T:\\P\\kv_stkcd.mdb"));
        fs::copy_file(suitetest::SourceRoot() / "examples" / "road.tjd", suitetest::Native(L"T:\\P\\road.tjd"));
        ASSERT_TRUE(DL::SetCurPrj(L"T:\\P\\"));
        DL::ConnectTokv_stkcd();
        CStringArray roads;
        roads.Add(L"R1");
        roads.Add(L"主线");
        ASSERT_TRUE(DL::WriteStake_Mdb(roads));
        DL::DisConnectkv_stkcd();
    }
    void TearDown() override {
        delete g_pVorlAppInfo;
        g_pVorlAppInfo = nullptr;
        DrawingTest::TearDown();
    }
};

TEST_F(ShippedCriteriaTest, TheExampleRoadsCurvesAreBelowTheShippedMinimumRadius) {
    // The dialog's default grade, 主干路, at its default 60 km/h: limit
    // minimum radius with superelevation 150 m (CJJ 37-2012), which both
    // curves of the example (100 m and 80 m) are below; and the shipped
    // minimum spiral length 50 m.
    Script(L"set 1069 T:\\P\\road.tjd\nclick 1\nclick 2");
    CPMGuiFanJianChaDlg dialog(nullptr, nullptr);
    dialog.DoModal();
    const std::wstring report = suitetest::ReadText(L"T:\\P\\平面规范检查结果.txt");
    EXPECT_NE(report.find(L"道路等级：主干路"), std::wstring::npos) << platform::WideToUtf8(report);
    EXPECT_NE(report.find(L"设计车速： 60"), std::wstring::npos) << platform::WideToUtf8(report);
    for (const wchar_t* finding : {L"第2段平曲线中圆曲线半径为100.000 m，小于规范中的设超高最小半径极限值150.000 m",
                                   L"第4段平曲线中圆曲线半径为80.000 m，小于规范中的设超高最小半径极限值150.000 m",
                                   L"小于规范中规定的缓和曲线最小长度50.000 m"})
        EXPECT_NE(report.find(finding), std::wstring::npos) << platform::WideToUtf8(report);
}

} // namespace
