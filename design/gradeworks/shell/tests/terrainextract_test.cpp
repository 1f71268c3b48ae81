// (zdm_dxttiquzrg): ground elevations at the main road's stakes from the
// terrain points of the drawing.
#include "gradetest.h"

#include "shell.h"

#include "gradeworks/elevations/elevationpane.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/brokenchain.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace {

constexpr double kX0 = 500000, kY0 = 3000000;

class TerrainExtractTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        MakeRoads();
        StakeSettings(100);
        AddLayer(L"AXIS");
        AddLayer(L"PP-DX-PT");
        // The main road, 0 to 1000 along x.
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + 1000, kY0, 0));
        line->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"R1", L"主路", 0, 1000, 1, false));
        KV::SetCADVar(L"CMDECHO", 1);
    }
    void TearDown() override {
        if (ElevationPane().GetSafeHwnd()) ElevationPane().DestroyWindow();
        GradeTest::TearDown();
    }
    // A natural elevation point.
    static void TerrainPoint(double x, double y, double z) {
        auto* point = new AcDbPoint(AcGePoint3d(x, y, z));
        point->setLayer(L"PP-DX-PT");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(point, id), Acad::eOk);
        point->close();
        ASSERT_TRUE(OxData(id).SetxData(L"ZRBG", 1040, z));
    }
    // Four points around the road's first 100 m, all at 100.
    static void FourPoints() {
        TerrainPoint(kX0 - 10, kY0 - 10, 100);
        TerrainPoint(kX0 + 110, kY0 - 10, 100);
        TerrainPoint(kX0 + 110, kY0 + 10, 100);
        TerrainPoint(kX0 - 10, kY0 + 10, 100);
    }
    // The pane's rows by continuous stake (the texts read with R1's chains).
    static std::map<double, double> PaneRows() {
        const CBrokenChain chain(L"R1");
        std::map<double, double> rows;
        CKVListCtrl& list = ElevationPane().List();
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows[chain.GetRealStake(list.GetItemText(i, 0), false)] = std::wcstod(list.GetItemText(i, 1), nullptr);
        return rows;
    }
};

TEST_F(TerrainExtractTest, TheMainRoadsStakesWithItsStakeListFromTheNetworkAndThePoints) {
    FourPoints();
    // R1 goes back 10 at 50: continuous 57 is written 47 on the second chain.
    suitetest::WriteText(L"T:\\Prj\\R1.dl", L"VORL80\r\n50 40\r\n");
    const std::wstring lettered(CBrokenChain(L"R1").GetBCStake(57.0, false));
    ASSERT_NE(lettered, L"47");
    suitetest::WriteText(L"T:\\Prj\\R1.sl", L"33.3\r\n" + lettered + L"\r\nnot a stake\r\n");
    Printed();
    Script(L"\nok\n"); // Enter: the main road; the dialog's stakes taken as proposed
    EXPECT_EQ(ZdmDxttiquzrgFn(), RTNORM);
    const std::map<double, double> rows = PaneRows();
    ASSERT_TRUE(rows.count(33.3)) << "the stake list's stake";
    ASSERT_TRUE(rows.count(57.0)) << "the chain letter's continuous stake";
    EXPECT_DOUBLE_EQ(rows.at(33.3), 100.0);
    EXPECT_DOUBLE_EQ(rows.at(0.0), 100.0);
    EXPECT_FALSE(rows.count(1000.0)) << "neither the network nor the points reach the end";
    for (const auto& [stake, elevation] : rows)
        EXPECT_NE(elevation, 0.0) << stake;
    const std::wstring printed = Printed();
    const size_t listed = printed.find(L"\n以下桩号取不到自然标高,未列入: ");
    ASSERT_NE(listed, std::wstring::npos);
    EXPECT_NE(printed.find(CBrokenChain(L"R1").GetBCStake(1000.0, false).GetString(), listed), std::wstring::npos);
    EXPECT_FALSE(ElevationPane().IsStakeList());
    EXPECT_EQ(ElevationPane().StakeCode(), CString(L"R1"));
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(TerrainExtractTest, TwoPointsMakeNoNetwork) {
    TerrainPoint(kX0 - 10, kY0 - 10, 100);
    TerrainPoint(kX0 + 110, kY0 - 10, 100);
    Printed();
    Script(L"\nok\n");
    EXPECT_EQ(ZdmDxttiquzrgFn(), RTERROR);
    EXPECT_NE(Printed().find(L"标高离散点少于三个,不能构造三角网"), std::wstring::npos);
    EXPECT_FALSE(ElevationPane().GetSafeHwnd() && ElevationPane().List().GetItemCount() > 0);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

TEST_F(TerrainExtractTest, CancelAtThePromptOrInTheDialog) {
    FourPoints();
    Script(L"<esc>\n");
    EXPECT_EQ(ZdmDxttiquzrgFn(), RTCAN);
    Script(L"\ncancel\n");
    EXPECT_EQ(ZdmDxttiquzrgFn(), RTNORM);
    EXPECT_FALSE(ElevationPane().GetSafeHwnd() && ElevationPane().List().GetItemCount() > 0);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

} // namespace
