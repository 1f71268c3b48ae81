// (arx_sqxtable): the table of the file the dialog names, page by page
// from the picked corner, the host's snap and layer put back.
#include "gradetest.h"

#include "shell.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "editorkit/edutil.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class CurveTableFnTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(50);
        // The installation's settings file, which the layer and drafting
        // settings read.
        suitetest::WriteText(L"T:\\Road\\Sys\\KvVrCfg.ini", L"[其他]\r\n");
        // 45 grade points: two pages of 42 rows.
        std::wstring points;
        for (int i = 0; i < 45; ++i)
            points += std::to_wstring(1000 + 100 * i) + L" " + std::to_wstring(100 + (i % 2)) + L" 0\r\n";
        suitetest::WriteText(L"T:\\Prj\\R1.bgs", points);
        ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBgs, L"R1", L"T:\\Prj\\R1.bgs"));
        AddLayer(L"表层");
        ASSERT_EQ(Tarvel::setSysVar(L"CLAYER", L"表层"), Tarvel::kSysVarOk);
        ASSERT_EQ(Tarvel::setSysVar(L"OSMODE", static_cast<short>(33)), Tarvel::kSysVarOk);
    }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); });
        return texts;
    }
};

TEST_F(CurveTableFnTest, TwoPagesSideBySideAndTheHostsSettingsBack) {
    Script(L"ok\n500000,3000000\n");
    EXPECT_EQ(ArxSqxtableFn(), RTNORM);
    const std::vector<std::wstring> texts = Texts();
    for (const wchar_t* text : {L"第 1 张", L"第 2 张"})
        EXPECT_EQ(std::count(texts.begin(), texts.end(), text), 1) << text;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::wstring(L"共 2 张")), 2);
    // The first page runs from the start row to row 41, the second to the
    // end, each stake with its kilometre.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::wstring(L"K1+000~K5+100")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::wstring(L"K5+200~K5+400")), 1);
    // The second page's frame starts 1.5 table widths to the right.
    std::vector<double> frames;
    suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
        if (!line.isClosed()) return;
        AcGePoint3d first;
        line.getPointAt(0, first);
        frames.push_back(first.x);
    });
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_NEAR(frames[2] - frames[0], 525, 1e-6);
    short osmode = -1;
    CString layer;
    ASSERT_EQ(Tarvel::getSysVar(L"OSMODE", osmode), Tarvel::kSysVarOk);
    ASSERT_EQ(Tarvel::getSysVar(L"CLAYER", layer), Tarvel::kSysVarOk);
    EXPECT_EQ(osmode, 33);
    // The drafting variables' bracket is closed: the next one restores.
    ASSERT_EQ(KV::SetCADVar(L"THICKNESS", 2.5), RTNORM);
    KV::Set0();
    KV::Set1();
    EXPECT_DOUBLE_EQ(KV::GetCADDblVar(L"THICKNESS"), 2.5);
    EXPECT_EQ(std::wstring(layer.GetString()), L"表层");
}

TEST_F(CurveTableFnTest, ACancelledDialogOrPickDrawsNothing) {
    Script(L"cancel\n");
    EXPECT_EQ(ArxSqxtableFn(), RTCAN);
    Script(L"ok\n<esc>\n");
    EXPECT_EQ(ArxSqxtableFn(), RTERROR);
    EXPECT_TRUE(suitetest::Entities(Db()).empty());
}

} // namespace
