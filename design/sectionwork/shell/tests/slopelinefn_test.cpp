// "dlhdm_drawshipoxian": the slope indication line dialog over neutral
// drafting, and on OK the road's lines drawn; cancel draws nothing.
#include "sectiontest.h"

#include "sectionwork/slopelines/drawshipoxiandlg.h"

#include "roadstore/hdrfile.h"

#include "drafting/cadvar.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"
#include "ui/driver.h"

#include <string>

namespace {

namespace step = suitetest::step;

// Puts road K on disk and in the drawing, then runs the dialog's Lisp function with m_driver
// standing in for the user. A test sets m_driver.onOpen before it calls EvalLisp; the hook
// receives the open dialog and clicks the button that ends it. What was drawn is then counted by
// layer and road tag.
class SlopeLineFnTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        Roads({L"K"});
        AddLayer(L"AXIS");
        StakedLine(L"K", 500000, 0, 10, 3000000);
        std::wstring sections = L"VORL90&K\r\n";
        for (const wchar_t* stake : {L"K0", L"K100"})
            sections += std::wstring(stake) + L"\r\nLeft\r\n1 7.5 -2 0 0.3 0 0 1\r\nRight\r\n1 7.5 -2 0 0.3 0 0 1\r\n";
        suitetest::WriteText(L"T:\\Prj\\K.hdm", sections);
        HDM::CHdrDataArray results;
        // The results at 0 and 20 lie at and beyond the ends of the line staked from 0 to 10, so
        // each station drawn falls within their range. Each side gets one free slope with a single
        // point, 6 outward and 2 up.
        for (double stake : {0.0, 20.0}) {
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = stake;
            for (bool left : {true, false}) {
                HDM::CHdrUnit unit;
                unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
                unit.m_outline.Add(HDM::CDist_High(left ? -6 : 6, 2));
                (left ? result.m_leftUnits : result.m_rightUnits).Add(unit);
            }
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K.hdr", results));
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        ui::SetDriver(&m_driver);
    }
    void TearDown() override {
        // The driver is a member of this fixture, so the pointer given to ui must be cleared
        // before the fixture is destroyed.
        ui::SetDriver(nullptr);
        // SetUp can stop at a failed ASSERT before the module is loaded, hence the check.
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    size_t Drawn(const wchar_t* layer) const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer).Tag(L"K")).size();
    }
    suitetest::OnOpenDriver<CHDMDrawShiPoXianDlg> m_driver;
};

TEST_F(SlopeLineFnTest, OkDrawsTheRoadsLinesOverNeutralDrafting) {
    KV::SetCADVar(L"BLIPMODE", 1);
    // Starting from -1 makes the check for 0 below fail as well when the dialog never opens.
    int blipMode = -1;
    m_driver.onOpen = [&blipMode](CHDMDrawShiPoXianDlg& open) {
        blipMode = KV::GetCADIntVar(L"BLIPMODE");
        EXPECT_EQ(open.m_strStakeCode, L"K");
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDOK), &error));
    };
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_drawshipoxian)", nullptr));
    EXPECT_EQ(blipMode, 0);
    EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1);
    // Stations 0, 4, 8 and 9.999: a long tick at each a side.
    EXPECT_EQ(Drawn(CDrawShiPoXian::kToothLayer), 8u + 6u);
    EXPECT_EQ(Drawn(CDrawShiPoXian::kToeLayer), 6u);
    EXPECT_EQ(Drawn(CDrawShiPoXian::kLineLayer), 6u);
}

TEST_F(SlopeLineFnTest, CancelDrawsNothing) {
    m_driver.onOpen = [](CHDMDrawShiPoXianDlg& open) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, step::Click(IDCANCEL), &error));
    };
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_drawshipoxian)", nullptr));
    // No layer is given, so an entity tagged K on a layer the OK test does not count would fail
    // here too.
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Tag(L"K")).empty());
}

} // namespace
