// ic_traversemethodarc on traverse lines drawn by the test: the values the
// dialog is handed against hand-computed corners, the arc drawn tangent to
// both lines on "AXIS", an arc picked first, lines moved into the XY plane
// (and back with one UNDO), and the refusals.
#include "designers.h"
#include "ramptest.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "win/msgbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using ramptest::At;
using rampwork::shell::TraverseArcHandOver;

// SetUp empties this, and the tests that loop over rows empty it again before each run, so
// has_value() tells whether that run got as far as the dialog.
std::optional<TraverseArcHandOver> g_handOver;

// Takes the place of the dialog: it copies what it is handed, since the reference is only sure to
// hold during the call, changes nothing and answers IDOK, so the command carries on as after an
// accepted dialog with its own values.
int RecordArcDialog(TraverseArcHandOver& handOver) {
    g_handOver = handOver;
    return IDOK;
}

constexpr double kDeg = ge::kPi / 180;

class TraverseArcTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        // The previous runner is kept so that TearDown can put it back; the setting outlives the
        // fixture and would otherwise reach later tests.
        m_before = rampwork::shell::SetTraverseArcDialogRunner(RecordArcDialog);
        g_handOver.reset();
    }
    void TearDown() override {
        rampwork::shell::SetTraverseArcDialogRunner(m_before);
        RampTest::TearDown();
    }
    // The line is closed before returning, so that a following command can open it for write. An
    // id that does not open as a line gives the default point.
    static AcGePoint3d EndOf(AcDbObjectId id, bool start) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
        const AcGePoint3d p = start ? line->startPoint() : line->endPoint();
        line->close();
        return p;
    }
    // Counts the whole layer, so a test that draws one arc expects 1, and a refused or undone run
    // expects 0.
    int ArcsOnAxis() { return static_cast<int>(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size()); }

    rampwork::shell::TraverseArcDialogRunner m_before = nullptr;
};

// With T the distance from the first pick to the corner and β the angle between the lines, R =
// T·tan(β/2) and L = R·(π − β). For 60° out, β is 120°: R = 10·1.73205 = 17.32051 and L =
// 17.32051·1.04720 = 18.13799. The turn is -1 to the left and 1 to the right, hence 1 for the -45°
// row.
TEST_F(TraverseArcTest, TheArcFitsTheCornerAndTheDialogGetsItsValues) {
    // Line 1 along +x into the corner at the origin offset, line 2 leaving
    // it at the angle; the first pick 10 before the corner.
    const struct {
        double outAngle; // of line 2, degrees
        double beta, R, L;
        int turn;
    } kCorners[] = {
        {90, ge::kPi / 2, 10, 15.70796, -1},                    // R = 10·tan 45°, L = 10·π/2
        {60, 120 * kDeg, 17.32051, 18.13799, -1},               // R = 10·tan 60°, L = R·π/3
        {-45, 135 * kDeg, 24.14214, 18.96119, 1},               // R = 10·tan 67.5°, L = R·π/4
    };
    for (const auto& corner : kCorners) {
        SCOPED_TRACE(corner.outAngle);
        // The pointer difference is the row index, so the corners lie 1000 apart and the 100 long
        // lines of one row stay clear of the picks of the next.
        const AcGePoint3d J = At(1000 * (&corner - kCorners), 0);
        const AcDbObjectId line1 = Line(J - AcGeVector3d(100, 0, 0), J);
        const AcGeVector3d out = ge::directionAt(corner.outAngle * kDeg);
        const AcDbObjectId line2 = Line(J, J + out * 100);
        // Only the first pick sets T. The second lies 50 from the corner, so a T measured there
        // would come out as 50 instead of 10.
        Script(Pick(line1, J - AcGeVector3d(10, 0, 0)) + Pick(line2, J + out * 50));
        g_handOver.reset();
        EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
        ASSERT_TRUE(g_handOver.has_value());
        EXPECT_NEAR(g_handOver->T, 10, 1e-9);
        EXPECT_NEAR(g_handOver->R, corner.R, 1e-9) << "cut to 5 decimals";
        EXPECT_NEAR(g_handOver->L, corner.L, 1e-9);
        EXPECT_NEAR(g_handOver->beta, corner.beta, 1e-9);
        EXPECT_EQ(g_handOver->line1, line1);
        EXPECT_EQ(g_handOver->line2, line2);
        EXPECT_NEAR(g_handOver->startDirection, 0, 1e-12);
        EXPECT_TRUE(g_handOver->intersection.isEqualTo(J, AcGeTol(1e-6, 1e-6)));
        const HhQx::CQxData& curve = g_handOver->curve;
        EXPECT_EQ(curve.nQxType, 1);
        EXPECT_EQ(curve.k, corner.turn);
        ASSERT_EQ(curve.m_qxdyArr.GetSize(), 1);
        const HhQx::CQxdy& element = curve.m_qxdyArr[0];
        EXPECT_EQ(element.nType, 1);
        // The drawn arc: its centre R off both lines, its ends on them.
        AcDbArc* arc = nullptr;
        ASSERT_EQ(acdbOpenObject(arc, element.entId, AcDb::kForRead), Acad::eOk);
        // Everything needed is copied out before close(), as the pointer must not be used
        // afterwards, and no ASSERT stands in between that could return with the arc still open.
        const AcGePoint3d centre = arc->center();
        const double radius = arc->radius();
        const std::wstring layer = arc->layer().kwszPtr();
        arc->close();
        EXPECT_EQ(layer, L"AXIS");
        EXPECT_NEAR(radius, corner.R, 1e-5);
        const AcGePoint3d S = J - AcGeVector3d(10, 0, 0);
        const AcGePoint3d E = J + out * 10;
        EXPECT_NEAR(centre.distanceTo(S), radius, 1e-6);
        EXPECT_NEAR(centre.distanceTo(E), radius, 1e-6);
        // A radius is square to its tangent. In the 90° row the centre is J + (-10, 10) and S is J
        // + (-10, 0), so centre - S is (0, 10) and its product with the x axis is 0.
        EXPECT_NEAR((centre - S).dotProduct(AcGeVector3d::kXAxis), 0, 1e-6) << "tangent to line 1 at S";
        EXPECT_NEAR((centre - E).dotProduct(out), 0, 1e-6) << "tangent to line 2 at E";
        EXPECT_TRUE(curve.m_ept.isEqualTo(E, AcGeTol(1e-6, 1e-6)));
        EXPECT_FALSE(Highlighted(line1));
        EXPECT_FALSE(Highlighted(line2));
    }
}

TEST_F(TraverseArcTest, AnArcPickedFirstIsAskedAgain) {
    const AcDbObjectId arc = Arc(At(-50, 50), 20, 0, ge::kPi);
    const AcDbObjectId line1 = Line(At(-100, 0), At(0, 0));
    const AcDbObjectId line2 = Line(At(0, 0), At(0, 100));
    Script(Pick(arc, At(-50, 70)) + Pick(line1, At(-10, 0)) + Pick(line2, At(0, 50)));
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_handOver.has_value());
    EXPECT_EQ(g_handOver->line1, line1);
    EXPECT_EQ(suitetest::CommandLineText().find(L"提示"), std::wstring::npos) << "no message for the arc";
    EXPECT_FALSE(Highlighted(arc));
}

TEST_F(TraverseArcTest, LinesMeetingOnlyInPlanAreFlattenedAndOneUndoGivesThemBack) {
    // Line 1 at elevation 2; line 2 rising from 2 to 5 passes under the
    // corner at -1: they meet in plan only.
    const AcDbObjectId line1 = Line(At(-100, 0, 2), At(0, 0, 2));
    const AcDbObjectId line2 = Line(At(0, 100, 2), At(0, 200, 5));
    Script(Pick(line1, At(-10, 0, 2)) + Pick(line2, At(0, 150, 3.5)));
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    EXPECT_NE(suitetest::CommandLineText().find(
                  L"\n提示：所选的两根直线不在同一平面上，程序已自动将两根直线修正到XY平面上。"),
              std::wstring::npos);
    ASSERT_TRUE(g_handOver.has_value());
    EXPECT_NEAR(g_handOver->R, 10, 1e-9);
    EXPECT_EQ(EndOf(line1, true).z, 0);
    EXPECT_EQ(EndOf(line2, false).z, 0);
    EXPECT_EQ(ArcsOnAxis(), 1);
    // Back returns to the last undo mark, so the flattening and the arc must both come after the
    // one mark the command sets.
    Eval(L"(command \"UNDO\" \"Back\")");
    EXPECT_EQ(EndOf(line1, true).z, 2);
    EXPECT_EQ(EndOf(line2, true).z, 2);
    EXPECT_EQ(EndOf(line2, false).z, 5);
    EXPECT_EQ(ArcsOnAxis(), 0) << "the arc goes with the same UNDO";
}

TEST_F(TraverseArcTest, ParallelOrStraightLinesAreRefused) {
    const struct {
        const char* what;
        double outAngle; // of line 2 at its start (0, 10), radians
    } kLines[] = {
        {"parallel", 0},
        {"179.99999 degrees: β within 1e-6 of π", 1e-5 * kDeg},
    };
    for (const auto& row : kLines) {
        SCOPED_TRACE(row.what);
        const AcDbObjectId line1 = Line(At(-100, 0), At(0, 0));
        const AcGePoint3d start = row.outAngle == 0 ? At(0, 10) : At(0, 0);
        const AcDbObjectId line2 = Line(start, start + ge::directionAt(row.outAngle) * 100);
        Script(Pick(line1, At(-10, 0)) + Pick(line2, start + ge::directionAt(row.outAngle) * 50));
        g_handOver.reset();
        EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
        EXPECT_NE(suitetest::CommandLineText().find(L"\n提示：所选的两根直线平行或重合，不能设置圆弧，请重新选择。"),
                  std::wstring::npos);
        // The refusal has to come before the dialog runs and before an arc is drawn.
        EXPECT_FALSE(g_handOver.has_value());
        EXPECT_EQ(ArcsOnAxis(), 0);
        EXPECT_FALSE(Highlighted(line1));
        EXPECT_FALSE(Highlighted(line2));
    }
}

TEST_F(TraverseArcTest, EnterAtAPromptEndsWithNothingHighlighted) {
    const AcDbObjectId line1 = Line(At(-100, 0), At(0, 0));
    Script(L"\n");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    Script(Pick(line1, At(-10, 0)) + L"\n");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    EXPECT_FALSE(Highlighted(line1));
    EXPECT_FALSE(g_handOver.has_value());
}

} // namespace
