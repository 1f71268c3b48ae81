// The total length and broken chain stake table dialog and (bl_stakebc): the
// main road's file at opening, the road picks, the OK checks and the table.
#include "reporttest.h"

#include "reporttables/brokenchains/stakebcdlg.h"

#include "roadstore/brokenchain.h"
#include "roadstore/htmlview.h"

#include "drafting/oxdata.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

class StakeBcDlgTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
        MakeRoads({L"K1", L"主路", L"K2", L"辅路"});
    }
    static void WriteBreak(const wchar_t* path) {
        CBrokenChain chain;
        chain.AddOneBC(150, 140);
        ASSERT_TRUE(chain.SaveBCFile(path));
    }
    // The road K2: one straight piece of 300 along +x.
    void DrawSideRoad() {
        AddStakedLine(AcGePoint3d(500000, 3000100, 0), AcGePoint3d(500300, 3000100, 0), L"K2", 0);
    }
    static std::wstring Tipped() { return DL::BalloonToolTip().ShownText().GetString(); }
    INT_PTR Run(const std::wstring& script, CStakeAndBrokenChainDlg& dialog) {
        Script(script);
        return dialog.DoModal();
    }
};

TEST_F(StakeBcDlgTest, AMainRoadWithoutItsFileOpensEmptyOnA0AndOkAsksForTheFile) {
    CStakeAndBrokenChainDlg dialog;
    EXPECT_EQ(Run(step::Lines({L"ok", L"cancel"}), dialog), IDCANCEL);
    EXPECT_EQ(dialog.m_strStakeCode, L"K1");
    EXPECT_TRUE(dialog.m_strFile.IsEmpty());
    EXPECT_EQ(dialog.m_nBorder, 0);
    EXPECT_NE(Tipped().find(L"请选择断链文件"), std::wstring::npos);
}

TEST_F(StakeBcDlgTest, OkNeedsAnExistingFileAndABuiltRoad) {
    WriteBreak(L"T:\\Prj\\K1.dl");
    const struct {
        const char* label;
        const wchar_t* file;
        const wchar_t* tip;
    } rows[] = {
        {"a file that is not there", L"T:\\Prj\\none.dl", L"断链文件 T:\\Prj\\none.dl 不存在"},
        // The main road is in the project but not in the drawing.
        {"a road not drawn", L"T:\\Prj\\K1.dl", L"没有选择道路或桩号代号对应的道路不存在"},
    };
    for (const auto& row : rows) {
        DL::HideToolTip();
        CStakeAndBrokenChainDlg dialog;
        EXPECT_EQ(Run(step::Lines({step::Set(CStakeAndBrokenChainDlg::IDC_FILE, row.file), L"ok", L"cancel"}), dialog),
                  IDCANCEL)
            << row.label;
        EXPECT_FALSE(dialog.m_bRoadFound) << row.label;
        EXPECT_NE(Tipped().find(row.tip), std::wstring::npos) << row.label;
    }
}

TEST_F(StakeBcDlgTest, APickWithoutAStakeCodeChangesNothing) {
    // A centre-line piece whose record names no road.
    const AcDbObjectId piece = AddStakedLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500100, 3000000, 0), L"K9", 0);
    const double range[3] = {0, 100, 0};
    ASSERT_TRUE(OxData(piece).SetxData(L"DOZI_", 1010, range));
    CStringArray removed;
    ASSERT_TRUE(OxData(piece).DeleteXData(L"DOZI_K9", removed));
    CStakeAndBrokenChainDlg dialog;
    EXPECT_EQ(Run(step::Lines({step::Click(CStakeAndBrokenChainDlg::IDC_SELECT_ROAD), L"500050,3000000", L"cancel"}),
                  dialog),
              IDCANCEL);
    EXPECT_EQ(dialog.m_strStakeCode, L"K1");
    EXPECT_FALSE(dialog.m_bRoadFound);
}

TEST_F(StakeBcDlgTest, APickedRoadWhosePiecesDoNotJoinIsRefused) {
    AddStakedLine(AcGePoint3d(500000, 3000100, 0), AcGePoint3d(500100, 3000100, 0), L"K2", 0);
    AddStakedLine(AcGePoint3d(500200, 3000100, 0), AcGePoint3d(500300, 3000100, 0), L"K2", 100);
    WriteBreak(L"T:\\Prj\\K2.dl");
    CStakeAndBrokenChainDlg dialog;
    Printed();
    EXPECT_EQ(Run(step::Lines({step::Click(CStakeAndBrokenChainDlg::IDC_SELECT_ROAD), L"500050,3000100", L"",
                               L"cancel"}),
                  dialog),
              IDCANCEL);
    EXPECT_NE(Printed().find(L"所选道路不连续,请重选。"), std::wstring::npos);
    EXPECT_EQ(dialog.m_strStakeCode, L"K1");
    EXPECT_FALSE(dialog.m_bRoadFound);
}

TEST_F(StakeBcDlgTest, APickedRoadGivesItsFileAndTheTableIsDrawnAtThePickedCorner) {
    DrawSideRoad();
    WriteBreak(L"T:\\Prj\\K2.dl");
    Script(step::Lines({step::Choose(CStakeAndBrokenChainDlg::IDC_SHEET_SIZE, 3),
                        step::Click(CStakeAndBrokenChainDlg::IDC_SELECT_ROAD), L"500050,3000100", L"ok",
                        L"600000,3000000"}));
    EXPECT_EQ(Eval(L"(bl_stakebc)"), L"nil");
    std::vector<std::wstring> texts;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) { texts.push_back(text.textStringConst()); });
    // The end row: the road's 300 of continuous mileage.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::wstring& text) { return text.find(L"+300") != std::wstring::npos; }));
    bool a3 = false;
    for (const reporttest::ReferenceSeen& ref : References())
        a3 = a3 || ref.block.find(L"StakeAndBCTable_a3") != std::wstring::npos;
    EXPECT_TRUE(a3);
    // The sheet size is kept for the next opening.
    CStakeAndBrokenChainDlg again;
    Run(L"cancel", again);
    EXPECT_EQ(again.m_nBorder, 3);
}

} // namespace
