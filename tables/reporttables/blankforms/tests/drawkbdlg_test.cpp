// The blank table forms through (bl_drawkb): the chosen form's template at
// the centre of an A3 frame, at the drawing's scale (flat in z), nothing
// after a cancel, without a corner or without an installation.
#include "reporttest.h"

#include "reporttables/blankforms/drawkbdlg.h"

#include "roadcore/frame/bordermanager.h"

#include "drafting/cadvar.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/install.h"
#include "testkit/printers.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

class DrawKbTest : public reporttest::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        InstallTheSuite();
    }
    // The A3 frame's centre for the corner at the drawing's scale.
    static AcGePoint3d FrameCentre(const AcGePoint3d& corner) {
        CBorderManager border;
        EXPECT_TRUE(border.SetBorderType(A3, false, L""));
        return border.GetCenterPt(corner);
    }
};

const AcGePoint3d kCorner(500000, 3000000, 0);

TEST_F(DrawKbTest, OkWithoutAChoiceDrawsTheFirstFormInAnA3Frame) {
    ASSERT_EQ(KV::SetCADVar(L"OSMODE", 37), RTNORM);
    Script(L"ok\n500000,3000000\n");
    EXPECT_EQ(Eval(L"(bl_drawkb)"), L"nil");
    const std::vector<reporttest::ReferenceSeen> refs = References();
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].layer, L"PP-PM-TK"); // the frame
    EXPECT_TRUE(refs[0].position.isEqualTo(kCorner));
    EXPECT_EQ(refs[1].block, L"bl_bldzldb");
    EXPECT_TRUE(refs[1].position.isEqualTo(FrameCentre(kCorner)));
    EXPECT_EQ(refs[1].scale.sx, 1.0);
    EXPECT_EQ(refs[1].scale.sz, 1.0);
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 37);
    // The form's grid came with its drawing.
    EXPECT_FALSE(suitetest::Entities(Db(), suitetest::EntityFilter().Block(L"bl_bldzldb")).empty());
}

TEST_F(DrawKbTest, TheChosenFormAtHalfSizeAtOneToFiveHundred) {
    SetScale(500, 2.5);
    Script(step::Lines({step::Choose(CDrawKBDlg::IDC_TABLE, 10), L"ok", L"500000,3000000"}));
    EXPECT_EQ(Eval(L"(bl_drawkb)"), L"nil");
    const std::vector<reporttest::ReferenceSeen> refs = References();
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].scale.sx, 0.5); // the frame at the drawing's scale
    EXPECT_EQ(refs[1].block, L"bl_szdb");
    EXPECT_EQ(refs[1].scale.sx, 0.5);
    EXPECT_EQ(refs[1].scale.sy, 0.5);
    EXPECT_EQ(refs[1].scale.sz, 1.0);
    EXPECT_TRUE(refs[1].position.isEqualTo(FrameCentre(kCorner)));
}

TEST_F(DrawKbTest, NothingIsDrawnAfterACancelOrWithoutACorner) {
    const struct {
        const char* label;
        const wchar_t* steps;
    } rows[] = {{"the dialog cancelled", L"cancel\n"}, {"Enter at the corner", L"ok\n\n"}};
    for (const auto& row : rows) {
        Script(row.steps);
        Printed();
        EXPECT_EQ(Eval(L"(bl_drawkb)"), L"nil") << row.label;
        EXPECT_TRUE(References().empty()) << row.label;
        EXPECT_EQ(Printed().find(L"\n文件"), std::wstring::npos) << row.label;
    }
}

TEST_F(DrawKbTest, WithoutAnInstallationNothingIsDrawnAndTheMessageSaysWhy) {
    ForgetInstallation();
    Script(L"ok\n"); // no corner is asked
    Printed();
    EXPECT_EQ(Eval(L"(bl_drawkb)"), L"nil");
    EXPECT_TRUE(References().empty());
    EXPECT_EQ(Printed(), L"\n找不到软件的安装目录，请重新安装软件。");
}

TEST_F(DrawKbTest, AMissingFormIsReportedAndNoFrameDrawn) {
    std::filesystem::remove(suitetest::Native(L"T:\\Suite\\commres\\block\\XMVRY\\bl_bldzldb.dwg"));
    Script(L"ok\n");
    Printed();
    EXPECT_EQ(Eval(L"(bl_drawkb)"), L"nil");
    EXPECT_TRUE(References().empty());
    EXPECT_EQ(Printed(), L"\n文件：T:\\Suite\\Commres\\Block\\XMVRY\\bl_bldzldb.dwg 不存在，请重新安装软件。");
}

} // namespace
