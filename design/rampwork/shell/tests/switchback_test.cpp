// The switchback design on guide lines drawn by the test, its dialog a
// double that records what it is handed: the first curve against the
// hand-computed spiral (R = 2·Ls/α, A² = R·Ls, the start at the pick), the
// road information of the guide line after OK, Cancel leaving nothing,
// parallel guide lines (their elevations kept when flattening does not
// help), lines meeting only in plan, and a curve of another kind refused.
#include "ramptest.h"

#include "rampwork/curvemethod/combinationsolve.h"
#include "rampwork/ramptools/switchback.h"

#include "drafting/oxdata.h"
#include "roadcore/frame/layers.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using ramptest::At;
using rampwork::ramptools::CSwitchBackCurvecraft;
using rampwork::ramptools::SwitchbackHandOver;

// Stays empty until the dialog is reached, so has_value() tells a test whether the flow got as far
// as a design.
std::optional<SwitchbackHandOver> g_switchback;
int g_switchbackAnswer = IDCANCEL;

// Copies the hand-over before answering and changes nothing in it. The entity ids in the copy are
// therefore those of the curve as it was drawn when the dialog opened.
int SwitchbackDouble(SwitchbackHandOver& handOver) {
    g_switchback = handOver;
    return g_switchbackAnswer;
}

class SwitchbackTest : public ramptest::RampTest {
protected:
    // The base loads the module first, then the dialog runner is replaced; TearDown goes the other
    // way and puts the old runner back before the module is unloaded. The two globals outlive a
    // test, so they are reset here.
    void SetUp() override {
        RampTest::SetUp();
        m_before = rampwork::ramptools::SetSwitchbackDialogRunner(SwitchbackDouble);
        g_switchback.reset();
        g_switchbackAnswer = IDCANCEL;
    }
    void TearDown() override {
        rampwork::ramptools::SetSwitchbackDialogRunner(m_before);
        RampTest::TearDown();
    }
    // Line 1 from the corner along +x, line 2 from the corner at 30°.
    void GuideLines(double z1 = 0, double z2 = 0) {
        I = At(0, 0);
        line1 = Line(At(0, 0, z1), At(200, 0, z1));
        out = ge::directionAt(ge::kPi / 6);
        line2 = Line(At(0, 0, z2), At(0, 0, z2) + out * 200);
    }
    // A null id and false make the flow ask for its picks, which the test has scripted beforehand.
    int Run() {
        CSwitchBackCurvecraft flow;
        return flow.Run(AcDbObjectId(), false);
    }
    // Gives −1 when the line cannot be opened, which matches neither of the elevations compared, 0
    // and 3.
    static double Z(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return -1;
        const double z = line->startPoint().z;
        line->close();
        return z;
    }
    rampwork::ramptools::SwitchbackDialogRunner m_before = nullptr;
    AcGePoint3d I;
    AcGeVector3d out;
    AcDbObjectId line1, line2;
};

TEST_F(SwitchbackTest, TheFirstCurveStartsAtThePickWithThreeEqualElements) {
    GuideLines();
    Script(Pick(line1, At(50, 0)) + Pick(line2, I + out * 100));
    EXPECT_EQ(Run(), RTNORM);
    ASSERT_TRUE(g_switchback.has_value());
    const HhQx::CQxData& c = g_switchback->curve;
    EXPECT_EQ(c.nQxType, 12);
    EXPECT_EQ(c.k, -1);
    ASSERT_EQ(c.m_qxdyArr.GetSize(), 3);
    // 210°, about 3.6652 rad. Three elements of equal length Ls turn Ls/2R, Ls/R and Ls/2R,
    // together 2·Ls/R, and this must equal alpha: 2 · 27.3712 / 3.6652 = 14.9358.
    const double alpha = ge::kPi + ge::kPi / 6;
    const double Ls = c.m_qxdyArr[1].L, R = c.m_qxdyArr[1].R1;
    EXPECT_NEAR(Ls, 27.3712, 1e-4);
    EXPECT_NEAR(R, 14.9358, 1e-4);
    EXPECT_NEAR(R, 2 * Ls / alpha, 1e-9);
    // A is the root of R·Ls: 14.9358 · 27.3712 is about 408.81, whose root is 20.2191.
    EXPECT_NEAR(c.m_qxdyArr[0].A, 20.2191, 1e-4);
    EXPECT_NEAR(c.m_qxdyArr[0].A * c.m_qxdyArr[0].A, R * Ls, 1e-6) << "A² = R·L";
    for (INT_PTR i = 0; i < 3; ++i)
        EXPECT_NEAR(c.m_qxdyArr[i].L, Ls, 1e-6) << i;
    EXPECT_TRUE(c.m_spt.isEqualTo(At(50, 0), AcGeTol(1e-5, 1e-5)));
    EXPECT_NEAR(g_switchback->T1, 50, 1e-9);
    EXPECT_NEAR(g_switchback->T2, 50, 1e-9);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS").empty() &&
                suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").empty())
        << "Cancel: the preview goes";
}

TEST_F(SwitchbackTest, OkKeepsTheCurveWithTheGuideLinesRoadInformation) {
    GuideLines();
    OxData info(line1);
    ASSERT_TRUE(info.SetxData(L"VORLZYXX", 1000, L"匝道B"));
    ASSERT_TRUE(info.SetxData(L"VORLZYXX", 1040, 40.0));
    ASSERT_TRUE(info.SetxData(L"VORLZYXX", 1070, 2));
    g_switchbackAnswer = IDOK;
    Script(Pick(line1, At(50, 0)) + Pick(line2, I + out * 100));
    EXPECT_EQ(Run(), RTNORM);
    ASSERT_TRUE(g_switchback.has_value());
    for (INT_PTR i = 0; i < g_switchback->curve.m_qxdyArr.GetSize(); ++i) {
        // The ids were recorded while the dialog ran, so this also shows that OK keeps the very
        // pieces drawn for the preview. LayerOf gives an empty string for a piece that cannot be
        // opened.
        const AcDbObjectId id = g_switchback->curve.m_qxdyArr[i].entId;
        EXPECT_EQ(LayerOf(id), L"AXIS");
        CString name;
        EXPECT_TRUE(KV::EntGetData(id, 1000, name, L"VORLZYXX"));
        EXPECT_EQ(name, L"匝道B");
    }
}

TEST_F(SwitchbackTest, WithoutRoadInformationOkSaysSoAndFails) {
    GuideLines();
    g_switchbackAnswer = IDOK;
    Script(Pick(line1, At(50, 0)) + Pick(line2, I + out * 100));
    // RTERROR does not mean that nothing was drawn: the curve is not taken back when its road
    // information is missing.
    EXPECT_EQ(Run(), RTERROR);
    EXPECT_NE(Printed().find(L"\n提示：导线上没有道路信息，回头曲线没有写入道路信息。"), std::wstring::npos);
    EXPECT_FALSE(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").empty()) << "the curve stays drawn";
}

TEST_F(SwitchbackTest, GuideLinesThatDoNotMeet) {
    const struct {
        const char* what;
        double z1, z2;
        bool parallel;
        const wchar_t* message;
        bool designed;
    } kRows[] = {
        {"parallel at z 0", 0, 0, true, L"\n提示：所选的两根直线平行或重合，不能设置回头曲线，请重新选择。", false},
        {"parallel at z 3", 3, 3, true, L"\n提示：所选的两根直线平行或重合，不能设置回头曲线，请重新选择。", false},
        {"z 2, and 2 rising to 5: meeting in plan only", 2, 2, false,
         L"\n提示：所选的两根直线不在同一平面上，程序已自动将两根直线修正到XY平面上。", true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        // All rows share one drawing, so the lines and anything drawn by the row before are erased
        // first.
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_switchback.reset();
        I = At(0, 0);
        line1 = Line(At(0, 0, row.z1), At(200, 0, row.z1));
        if (row.parallel) {
            line2 = Line(At(0, 30, row.z2), At(200, 30, row.z2));
            Script(Pick(line1, At(50, 0, row.z1)) + Pick(line2, At(100, 30, row.z2)));
        } else {
            // Line 2 rises from z 2 to 5 away from the corner: extended, it
            // passes under line 1's corner at z −1.
            out = ge::directionAt(ge::kPi / 6);
            const AcGePoint3d from = At(0, 0, 2) + out * 100, to = At(0, 0, 5) + out * 200;
            line2 = Line(from, to);
            // Pick() writes only x and y into the answer, so the z of these points plays no part.
            Script(Pick(line1, At(50, 0, 2)) + Pick(line2, from + (to - from) * 0.5));
        }
        // The dialog double still answers Cancel here, so a design that is cancelled returns
        // RTNORM; RTERROR is left for lines that give no design.
        EXPECT_EQ(Run(), row.designed ? RTNORM : RTERROR);
        const std::wstring printed = Printed();
        EXPECT_NE(printed.find(row.message), std::wstring::npos) << platform::WideToUtf8(printed);
        EXPECT_EQ(g_switchback.has_value(), row.designed);
        if (row.parallel) {
            // Compared exactly, since the old values must be put back. The row at z 3 is the one
            // that can show it: at z 0 a flattened line looks the same.
            EXPECT_EQ(Z(line1), row.z1) << "the elevations back";
            EXPECT_EQ(Z(line2), row.z2);
        }
    }
}

TEST_F(SwitchbackTest, ACurveOfAnotherKindIsRefused) {
    GuideLines();
    HhQx::CQxData other;
    CString error;
    // The line at y 400 lies 100.5 from the centre at y 500.5, so a circle of radius 100 clears it
    // by 0.5, and a spiral can join the two.
    ASSERT_TRUE(rampwork::curvemethod::SolveLineCircleCurve(At(0, 500.5), At(-300, 400), At(300, 400), 100, 1, other,
                                                            error));
    EnsureTestLayer(L"AXIS");
    other.Draw(L"AXIS", true);
    // The pieces must be drawn before they are tagged as one curve. The tags let the flow read the
    // pick as a curve and refuse it for its kind.
    ASSERT_TRUE(other.WriteExtendData(true, L""));
    const AcDbObjectId piece = other.m_qxdyArr[0].entId;
    AcDbCurve* curve = nullptr;
    ASSERT_EQ(acdbOpenObject(curve, piece, AcDb::kForRead), Acad::eOk);
    double a = 0, b = 0;
    AcGePoint3d on;
    curve->getStartParam(a);
    curve->getEndParam(b);
    // The middle of the parameter range lies on the piece whatever its entity type, and away from
    // the ends where it joins its neighbours.
    curve->getPointAtParam((a + b) / 2, on);
    curve->close();
    // After the refusal the flow asks again; the empty line answers that second prompt and ends
    // the run.
    Script(Pick(piece, on) + L"\n");
    EXPECT_EQ(Run(), RTERROR);
    EXPECT_NE(Printed().find(L"\n提示：所选曲线不是回头曲线，请重新选择。"), std::wstring::npos);
    // Passed as the argument: the same check, no design.
    CSwitchBackCurvecraft flow;
    // The piece comes in as an id, so no pick is scripted for this run.
    EXPECT_EQ(flow.Run(piece, true), RTERROR);
    EXPECT_NE(Printed().find(L"\n提示：所选曲线不是回头曲线，请重新选择。"), std::wstring::npos);
    EXPECT_FALSE(g_switchback.has_value());
}

} // namespace
