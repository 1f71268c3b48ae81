// The line-to-circle and egg spiral dialogs on geometry built from known
// spirals: the solved values, the drawn and tagged spiral, the replacement
// of a design and the trim on "退出".
#include "routeplan/curves/yyldlg.h"
#include "routeplan/curves/zhdlg.h"

#include "spiraldlgtest.h"

#include "roadcore/curves/curveformulas.h"

#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "ge/planegeom.h"

#include <cmath>

namespace {

using namespace spiraldlgtest;

const wchar_t* const kBadDistance = L"直线与圆距离不合适,无法配置缓和曲线,请调整直线与圆之间的距离!";

// Builds the line and circle from a spiral that is already known, so the dialog's answer can be
// checked against it: Ls 100 and R 300 give A = sqrt(100 * 300) = 173.20508.
class ZHDlgTest : public SpiralDlgTest {
protected:
    // A line through TS in the direction and the circle that a spiral of
    // Ls 100 to R 300 from TS, turning `turn`, reaches.
    void Build(const AcGePoint3d& start, double directionDeg, int turn) {
        TS = start;
        const double u = directionDeg * kDeg;
        double v = 0;
        // The heading at the spiral's end comes back in v; the circle's centre lies square to it
        // on the side of the turn.
        const HhQx::CQxdy spiral = Spiral(TS, u, turn, 1e8, 300, 100, HhQx::Length, v);
        SC = spiral.ept;
        centre = CentreAt(SC, v, turn, 300);
        // The line runs 300 before TS and 600 beyond it, so the spiral starts inside the line and
        // the trim has a piece to cut off.
        lineStart = TS - ge::directionAt(u) * 300;
        lineEnd = TS + ge::directionAt(u) * 600;
        line = Line(lineStart, lineEnd);
        circle = Circle(centre, 300);
    }
    // Hands the dialog the entities and their geometry. The direction set here does not outlast
    // the opening, which puts the radio on "顺时针", so a test with a left turn must also call
    // OnAnticlockwise.
    void Fill(CZHDlg& d, int turn) {
        d.m_lineId = line;
        d.m_circle1Id = circle;
        d.m_lineStart = lineStart;
        d.m_lineEnd = lineEnd;
        d.m_centre1 = centre;
        d.m_R1 = 300;
        d.m_direction = turn == -1;
    }
    AcGePoint3d TS, SC, centre, lineStart, lineEnd;
    AcDbObjectId line, circle;
};

TEST_F(ZHDlgTest, SolvesTheKnownSpiralInEveryDirectionAndTrimsOnExit) {
    const struct {
        double directionDeg;
        int turn;
    } rows[] = {{0, -1}, {90, -1}, {90, 1}, {215, 1}};
    for (const auto& row : rows) {
        Build(At(120, -40), row.directionDeg, row.turn);
        CZHDlg dialog;
        Fill(dialog, row.turn);
        Run<CZHDlg>(dialog, [&](CZHDlg& d) {
            // The radio starts on "顺时针"; the row's direction is chosen.
            EXPECT_FALSE(d.m_direction);
            if (row.turn == -1) d.OnAnticlockwise();
            EXPECT_EQ(TextOf(d.GetDlgItem(CZHDlg::IDC_R)), CString(L"300.00000"));
            d.OnOK();
            EXPECT_NEAR(_wtof(d.m_Ls), 100, 0.001) << row.directionDeg;
            // A is compared as text, which fixes the five decimals as well as the value.
            EXPECT_EQ(d.m_A, CString(L"173.20508")) << row.directionDeg;
            EXPECT_EQ(TextOf(d.GetDlgItem(CZHDlg::IDC_A)), d.m_A);
            ASSERT_EQ(d.m_curve.m_qxdyArr.GetSize(), 1);
            EXPECT_EQ(d.m_curve.nQxType, 6);
            EXPECT_EQ(d.m_spiral1Id, d.m_curve.m_qxdyArr[0].entId);
            AcGePoint3d s, e;
            ASSERT_TRUE(CurveEnds(d.m_spiral1Id, s, e));
            EXPECT_TRUE(Near(s, TS, 0.001)) << row.directionDeg;
            EXPECT_NEAR(e.distanceTo(centre), 300, 0.001) << row.directionDeg;
            const HhQx::CQxData stored = Stored(d.m_spiral1Id);
            EXPECT_EQ(stored.nQxType, 6);
            EXPECT_EQ(stored.k, row.turn);
            ASSERT_EQ(stored.m_qxdyArr.GetSize(), 1);
            // The straight end comes first: the spiral is stored from the line to the circle,
            // whichever way it turns.
            EXPECT_EQ(stored.m_qxdyArr[0].R1, 1e8);
            EXPECT_EQ(stored.m_qxdyArr[0].R2, 300);
            // The host window is given back while the dialog stays open.
            EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
            EXPECT_TRUE(d.IsWindowVisible());
            EXPECT_FALSE(d.IsEnded());
        });
        // "退出": the circle ends where the spiral meets it, the line at the
        // spiral's start.
        ASSERT_TRUE(IsArc(dialog.m_circle1Id)) << row.directionDeg;
        AcGePoint3d s, e, a, b;
        ASSERT_TRUE(CurveEnds(dialog.m_spiral1Id, s, e));
        ASSERT_TRUE(CurveEnds(dialog.m_circle1Id, a, b));
        EXPECT_TRUE(Near(a, e, 0.001) || Near(b, e, 0.001)) << row.directionDeg;
        // The line keeps its id through the trim, while the circle's arc is found through the
        // dialog's id.
        ASSERT_TRUE(CurveEnds(line, a, b));
        EXPECT_TRUE(Near(a, s, 0.001) || Near(b, s, 0.001)) << row.directionDeg;
        // Clears the drawing for the next row, which builds its own line and circle from the same
        // start point.
        KV::Erase(dialog.m_spiral1Id);
        KV::Erase(dialog.m_circle1Id);
        KV::Erase(line);
    }
}

TEST_F(ZHDlgTest, ACircleTouchingTheLineIsRefusedAndExitChangesNothing) {
    const AcGePoint3d start = At(0, 0), end = At(400, 0);
    line = Line(start, end);
    // The centre is 300 from the line, exactly the radius, so there is no gap. A spiral needs one
    // of about Ls * Ls / (24 * R), for instance 1.39 for Ls 100 and R 300.
    circle = Circle(At(200, 300), 300);
    CZHDlg dialog;
    dialog.m_lineId = line;
    dialog.m_circle1Id = circle;
    dialog.m_lineStart = start;
    dialog.m_lineEnd = end;
    dialog.m_centre1 = At(200, 300);
    dialog.m_R1 = 300;
    Run<CZHDlg>(dialog, [&](CZHDlg& d) {
        const std::size_t mark = Mark();
        Script(L"OK\n");
        d.OnOK();
        EXPECT_TRUE(Shown(kBadDistance, mark));
        EXPECT_EQ(d.m_curve.m_qxdyArr.GetSize(), 0);
        EXPECT_TRUE(d.m_A.IsEmpty());
    });
    EXPECT_TRUE(Spirals().empty());
    EXPECT_TRUE(IsCircle(circle));
    AcGePoint3d a, b;
    ASSERT_TRUE(Ends(line, a, b));
    // Both ends are compared in their original order, as an untrimmed line must not have moved at
    // all.
    EXPECT_TRUE(Near(a, start) && Near(b, end));
}

TEST_F(ZHDlgTest, ASecondDesignReplacesTheFirstAndErasedPiecesAreSkipped) {
    Build(At(0, 0), 30, -1);
    CZHDlg dialog;
    Fill(dialog, -1);
    Run<CZHDlg>(dialog, [&](CZHDlg& d) {
        d.OnAnticlockwise();
        d.OnOK();
        const AcDbObjectId first = d.m_spiral1Id;
        // The same input again still draws a new spiral and removes the old one, so the id changes
        // while the count stays at one.
        d.OnOK();
        EXPECT_NE(d.m_spiral1Id, first);
        EXPECT_EQ(Spirals(), std::vector<AcDbObjectId>{d.m_spiral1Id});
        // The designer erases the spiral and the circle in the drawing.
        KV::Erase(d.m_spiral1Id);
        // The previous spiral is already gone, so the replacement has nothing to erase and must
        // still draw the new one.
        d.OnOK();
        EXPECT_EQ(Spirals().size(), 1u);
        KV::Erase(circle);
    });
    // The erased circle is left alone; the line is still trimmed.
    EXPECT_EQ(Spirals().size(), 1u);
    AcGePoint3d s, e, a, b;
    ASSERT_TRUE(CurveEnds(dialog.m_spiral1Id, s, e));
    ASSERT_TRUE(Ends(line, a, b));
    EXPECT_TRUE(Near(a, s, 0.001) || Near(b, s, 0.001));
}

// Starts from a known egg spiral and takes each circle from one of its ends: S lies on the big
// circle, E on the small one, and the small circle lies inside the big one.
class YYLDlgTest : public SpiralDlgTest {
protected:
    // Circles R 500 and R 200 that an egg spiral of A 250 joins, from S
    // turning left.
    void SetUp() override {
        SpiralDlgTest::SetUp();
        S = At(50, 20);
        double phi = 0;
        // HhQx::Parameter makes the 250 the spiral's A and not its length. Both radii are finite
        // here, so neither end is straight.
        const HhQx::CQxdy spiral = Spiral(S, 0.3, -1, 500, 200, 250, HhQx::Parameter, phi);
        E = spiral.ept;
        big = CentreAt(S, 0.3, -1, 500);
        small = CentreAt(E, phi, -1, 200);
        bigId = Circle(big, 500);
        smallId = Circle(small, 200);
    }
    AcGePoint3d S, E, big, small;
    AcDbObjectId bigId, smallId;
};

TEST_F(YYLDlgTest, EitherPickOrderGivesTheKnownSpiral) {
    // The direction goes with the pick order: turning left from the big circle to the small one is
    // the same curve as turning right from the small to the big. Both rows must therefore give one
    // and the same spiral.
    const struct { bool bigFirst, anticlockwise; } rows[] = {{true, true}, {false, false}};
    for (const auto& row : rows) {
        CYYLDlg dialog;
        dialog.m_circle1Id = row.bigFirst ? bigId : smallId;
        dialog.m_circle2Id = row.bigFirst ? smallId : bigId;
        dialog.m_R1 = row.bigFirst ? 500 : 200;
        dialog.m_R2 = row.bigFirst ? 200 : 500;
        dialog.m_centre1 = row.bigFirst ? big : small;
        dialog.m_centre2 = row.bigFirst ? small : big;
        Run<CYYLDlg>(dialog, [&](CYYLDlg& d) {
            if (row.anticlockwise) d.OnAnticlockwise();
            d.OnOK();
            EXPECT_NEAR(_wtof(d.m_A), 250, 0.001) << row.bigFirst;
            // The point and four decimals, one fewer than the line-to-circle dialog shows.
            EXPECT_EQ(d.m_A.Mid(d.m_A.Find(L'.')).GetLength(), 5) << platform::WideToUtf8(d.m_A.GetString());
            // The length follows from A and both radii: 250 * 250 * (1 / 200 - 1 / 500) = 62500 *
            // 0.003 = 187.5.
            EXPECT_EQ(d.m_Ls, CString(L"187.5000"));
            AcGePoint3d s, e;
            ASSERT_TRUE(CurveEnds(d.m_spiral1Id, s, e));
            EXPECT_TRUE(Near(s, S, 0.001)) << row.bigFirst;
            EXPECT_TRUE(Near(e, E, 0.001)) << row.bigFirst;
            const HhQx::CQxData stored = Stored(d.m_spiral1Id);
            EXPECT_EQ(stored.nQxType, 9);
            // The record runs from R 500 to R 200 with a left turn even when the small circle was
            // picked first.
            EXPECT_EQ(stored.k, -1);
            ASSERT_EQ(stored.m_qxdyArr.GetSize(), 1);
            EXPECT_EQ(stored.m_qxdyArr[0].R1, 500);
            EXPECT_EQ(stored.m_qxdyArr[0].R2, 200);
            EXPECT_TRUE(acedGetAcadFrame()->IsWindowEnabled());
        });
        // Both circles end on the spiral.
        ASSERT_TRUE(IsArc(dialog.m_circle1Id));
        ASSERT_TRUE(IsArc(dialog.m_circle2Id));
        AcGePoint3d a, b;
        // Circle 1 is the big one only in the first row, so the id is chosen by row before its end
        // is compared with S.
        ASSERT_TRUE(CurveEnds(row.bigFirst ? dialog.m_circle1Id : dialog.m_circle2Id, a, b));
        EXPECT_TRUE(Near(a, S, 0.001) || Near(b, S, 0.001));
        ASSERT_TRUE(CurveEnds(row.bigFirst ? dialog.m_circle2Id : dialog.m_circle1Id, a, b));
        EXPECT_TRUE(Near(a, E, 0.001) || Near(b, E, 0.001));
        KV::Erase(dialog.m_spiral1Id);
        // The next row picks the arcs this trim has left, so the fixture's ids must follow them.
        // That row thus also covers trimming an arc in place of a full circle.
        bigId = row.bigFirst ? dialog.m_circle1Id : dialog.m_circle2Id;
        smallId = row.bigFirst ? dialog.m_circle2Id : dialog.m_circle1Id;
    }
}

TEST_F(YYLDlgTest, CirclesThatCannotBeJoinedAreRefused) {
    CYYLDlg dialog;
    dialog.m_circle1Id = bigId;
    dialog.m_circle2Id = smallId;
    dialog.m_R1 = 500;
    dialog.m_R2 = 200;
    dialog.m_centre1 = big;
    // One circle lies inside the other only while the centres are less than 500 - 200 = 300 apart;
    // 300.5 is just past that. Only the dialog's centre is moved, the drawn circle stays where it
    // was.
    dialog.m_centre2 = big + AcGeVector3d(300.5, 0, 0); // not inside any more
    Run<CYYLDlg>(dialog, [&](CYYLDlg& d) {
        const std::size_t mark = Mark();
        Script(L"OK\n");
        d.OnOK();
        EXPECT_TRUE(Shown(L"圆心距离不合适，不能配置缓和曲线!", mark));
        EXPECT_TRUE(d.m_spiral1Id.isNull());
    });
    EXPECT_TRUE(Spirals().empty());
    // With no spiral designed, leaving the dialog must keep both circles whole.
    EXPECT_TRUE(IsCircle(bigId));
    EXPECT_TRUE(IsCircle(smallId));
}

} // namespace
