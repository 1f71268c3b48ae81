// The traverse-method arc dialog through ic_traversemethodarc on lines drawn
// by the test, answered by the UI driver: R, T and L typed, a refused R,
// Enter in T, the switchback arc and back, OK fitting both lines to the
// arc's tangent points, Cancel taking the arc away; and the line fitting of
// OK for each case, normal and switchback.
#include "designers.h"
#include "ramptest.h"
#include "shell.h"

#include "rampwork/ramptools/angles.h"
#include "rampwork/ramptools/traversearcdlg.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::ramptools::CTraverseMethodArcDlg;

constexpr double kArcDeg = ge::kPi / 180;



// What the dialog showed when it closed.
struct ArcSeen {
    double R = 0, L = 0, T = 0, alpha = 0;
    int type = 0, turn = 0;
    UINT picture = 0;
    std::wstring helpPage;
    AcGePoint3d start;
    double azimuth = 0;
    bool seen = false;
    AcGePoint3d end;
};
ArcSeen g_arc;

class ArcProbe : public CTraverseMethodArcDlg {
public:
    using CTraverseMethodArcDlg::CTraverseMethodArcDlg;
    void Record() {
        g_arc = ArcSeen{m_R, m_L, m_T, TurnAngle(), Curve().nQxType, Curve().k, PictureShown(),
                        m_help.LastPage().GetString(), Curve().m_spt, Curve().dAng0, true, Curve().m_ept};
    }
    void OnOK() override {
        Record();
        CTraverseMethodArcDlg::OnOK();
    }
    void OnCancel() override {
        Record();
        CTraverseMethodArcDlg::OnCancel();
    }
};

class TraverseArcDialogTest : public ramptest::RampTest {
protected:
    // Line 1 along +x into the corner at the origin offset, line 2 leaving it
    // at the angle (degrees); picked 100 before and 100 after the corner.
    void Lines(double outAngle) {
        J = At(0, 0);
        line1 = Line(At(-200, 0), J);
        out = ge::directionAt(outAngle * kArcDeg);
        line2 = Line(J, J + out * 200);
    }
    std::wstring Picks() const { return Pick(line1, At(-100, 0)) + Pick(line2, J + out * 100); }
    static void Ends(AcDbObjectId id, AcGePoint3d& s, AcGePoint3d& e) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        s = line->startPoint();
        e = line->endPoint();
        line->close();
    }
    // The dialog runs as the probe: the module's runner is the real dialog;
    // the test records through a dialog of its own run the same way.
    static int RunProbe(rampwork::shell::TraverseArcHandOver& h) {
        ArcProbe dialog(nullptr, rampwork::shell::ModuleInstance());
        dialog.m_L = h.L;
        dialog.m_R = h.R;
        dialog.m_T = h.T;
        dialog.SetDesignData(h.line1, h.line2, h.startDirection, h.beta, h.intersection, h.curve);
        return static_cast<int>(dialog.DoModal());
    }
    void SetUp() override {
        RampTest::SetUp();
        m_before = rampwork::shell::SetTraverseArcDialogRunner(RunProbe);
        g_arc = ArcSeen{};
    }
    void TearDown() override {
        rampwork::shell::SetTraverseArcDialogRunner(m_before);
        RampTest::TearDown();
    }
    rampwork::shell::TraverseArcDialogRunner m_before = nullptr;
    AcGePoint3d J;
    AcGeVector3d out;
    AcDbObjectId line1, line2;
};

TEST_F(TraverseArcDialogTest, RTypedAtARightAngleAndOkFitsBothLines) {
    Lines(90);
    Script(Picks() + step::Set(CTraverseMethodArcDlg::IDC_R, L"100") + L"\n" +
           step::Click(CTraverseMethodArcDlg::IDC_REFRESH) + L"\nok");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_arc.seen);
    EXPECT_NEAR(g_arc.T, 100, 1e-9);
    EXPECT_NEAR(g_arc.L, 157.07963, 1e-9);
    AcGePoint3d s, e;
    Ends(line1, s, e);
    EXPECT_TRUE(e.isEqualTo(At(-100, 0), AcGeTol(1e-6, 1e-6))) << "line 1 ends where the arc starts";
    Ends(line2, s, e);
    EXPECT_TRUE(s.isEqualTo(At(0, 100), AcGeTol(1e-6, 1e-6))) << "line 2 starts where the arc ends";
    EXPECT_EQ(LayerOf(line1), L"AXIS");
    EXPECT_EQ(LayerOf(line2), L"AXIS");
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 1u);
}

TEST_F(TraverseArcDialogTest, TAtSixtyDegreesAndARefusedR) {
    // β 60°: line 2 turns back at 120° from line 1's direction.
    Lines(120);
    Script(Picks() + step::Set(CTraverseMethodArcDlg::IDC_T, L"50") + L"\nkey enter\nok");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_arc.seen) << "Enter in T recomputes and keeps the dialog open";
    EXPECT_NEAR(g_arc.R, 28.86751, 1e-9);
    EXPECT_NEAR(g_arc.L, 60.45998, 1e-9);

    Lines(90);
    g_arc = ArcSeen{};
    Script(Picks() + step::Set(CTraverseMethodArcDlg::IDC_R, L"0") + L"\n" +
           step::Click(CTraverseMethodArcDlg::IDC_REFRESH) + L"\ncancel");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    EXPECT_NEAR(g_arc.R, 100, 1e-9) << "R 0 refused: the previous R (T 100 at the pick) used";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 1u) << "Cancel took this run's arc away";
}

TEST_F(TraverseArcDialogTest, TheSwitchbackArcAndBack) {
    Lines(90);
    Script(Picks() + step::Click(CTraverseMethodArcDlg::IDC_SWITCHBACK) + L"\ncancel");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_arc.seen);
    EXPECT_EQ(g_arc.type, 12);
    EXPECT_NEAR(g_arc.alpha, ge::kPi + ge::kPi / 2, 1e-12);
    EXPECT_EQ(g_arc.turn, 1) << "the left turn negated";
    EXPECT_NEAR(rampwork::ramptools::NormalizeAngle(g_arc.azimuth - ge::kPi), 0, 1e-12) << "start azimuth + π";
    EXPECT_EQ(g_arc.picture, static_cast<UINT>(CTraverseMethodArcDlg::IDB_SWITCHBACK));
    EXPECT_NEAR(g_arc.L, 100 * 3 * ge::kPi / 2, 1e-4);

    g_arc = ArcSeen{};
    Script(Picks() + step::Click(CTraverseMethodArcDlg::IDC_SWITCHBACK) + L"\n" +
           step::Click(CTraverseMethodArcDlg::IDC_SWITCHBACK) + L"\ncancel");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    EXPECT_EQ(g_arc.type, 1);
    EXPECT_EQ(g_arc.turn, -1);
    EXPECT_NEAR(g_arc.L, 157.07963, 1e-4);
    EXPECT_EQ(g_arc.picture, static_cast<UINT>(CTraverseMethodArcDlg::IDB_NORMAL));
}

TEST_F(TraverseArcDialogTest, TheLDragOfASwitchbackArcStartsFromItsOwnRadius) {
    // A right angle: the switchback arc turns 3π/2 at R 100, L = 150π. The
    // drag of L is one of R from L/α = 100 (not L/(π − β) = 300), measured
    // from the middle of the arc's ends: 10 to the right is R 110.
    Lines(90);
    Script(Picks() + step::Click(CTraverseMethodArcDlg::IDC_SWITCHBACK) + L"\ncancel");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_arc.seen);
    const AcGePoint3d middle = g_arc.start + (g_arc.end - g_arc.start) / 2;
    for (const AcDbObjectId& id : suitetest::Entities(Db()))
        KV::Erase(id);
    Lines(90);
    g_arc = ArcSeen{};
    wchar_t point[96];
    std::swprintf(point, 96, L"%.6f,%.6f\n", middle.x + 10, middle.y);
    Script(Picks() + step::Click(CTraverseMethodArcDlg::IDC_SWITCHBACK) + L"\n" +
           step::Click(CTraverseMethodArcDlg::IDC_L_DRAG) + L"\ndrag " + std::wstring(point) + point +
           L"cancel");
    EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
    ASSERT_TRUE(g_arc.seen);
    EXPECT_NEAR(g_arc.R, 110, 1e-6);
    EXPECT_NEAR(g_arc.L, 110 * 3 * ge::kPi / 2, 1e-4);
}

TEST_F(TraverseArcDialogTest, TheLabelsOpenTheirHelpPages) {
    for (const auto& [label, page] : {std::pair{246, L"R.HTML"}, std::pair{247, L"LEN.HTML"}}) {
        Lines(90);
        g_arc = ArcSeen{};
        Script(Picks() + L"click " + std::to_wstring(label) + L"\ncancel");
        EXPECT_EQ(Eval(L"(ic_traversemethodarc)"), L"nil");
        EXPECT_EQ(g_arc.helpPage, page) << label;
    }
}

TEST(FitLineTest, EachLineMeetsItsTangentPoint) {
    // The corner I at the origin offset; the tangent point P 10 from it along
    // -x (line 1, u = +x) or along +y (line 2, v = −y, towards I).
    const AcGePoint3d I = At(0, 0);
    const struct {
        const char* what;
        bool second, switchback;
        AcGePoint3d start, end;       // the line as drawn
        AcGePoint3d newStart, newEnd; // after the fit
    } kCases[] = {
        // Line 1, P = (−10, 0), u = +x.
        {"1 normal, both ends inside", false, false, At(-5, 0), At(-2, 0), At(-10, 0), At(-13, 0)},
        {"1 normal, start beyond", false, false, At(-50, 0), At(0, 0), At(-50, 0), At(-10, 0)},
        {"1 normal, end beyond", false, false, At(0, 0), At(-50, 0), At(-10, 0), At(-50, 0)},
        {"1 normal, both beyond, start nearer", false, false, At(-20, 0), At(-30, 0), At(-10, 0), At(-30, 0)},
        {"1 switchback, both inside", false, true, At(-5, 0), At(-2, 0), At(-10, 0), At(-2, 0)},
        {"1 switchback, start beyond", false, true, At(-50, 0), At(0, 0), At(-10, 0), At(0, 0)},
        {"1 switchback, end beyond", false, true, At(0, 0), At(-50, 0), At(0, 0), At(-10, 0)},
        {"1 switchback, both beyond", false, true, At(-20, 0), At(-30, 0), At(-10, 0), At(-20, 0)},
        // Line 2, P = (0, 10), v = −y.
        {"2 normal, both ends inside", true, false, At(0, 5), At(0, 2), At(0, 10), At(0, 13)},
        {"2 normal, start beyond", true, false, At(0, 50), At(0, 0), At(0, 50), At(0, 10)},
        {"2 normal, end beyond", true, false, At(0, 0), At(0, 50), At(0, 10), At(0, 50)},
        {"2 normal, both beyond, end nearer", true, false, At(0, 30), At(0, 20), At(0, 30), At(0, 10)},
        {"2 switchback, both inside, start nearer", true, true, At(0, 2), At(0, 5), At(0, 2), At(0, 10)},
        {"2 switchback, start beyond", true, true, At(0, 50), At(0, 0), At(0, 10), At(0, 0)},
        {"2 switchback, end beyond", true, true, At(0, 0), At(0, 50), At(0, 0), At(0, 10)},
        {"2 switchback, both beyond", true, true, At(0, 20), At(0, 30), At(0, 10), At(0, 0)},
    };
    for (const auto& c : kCases) {
        AcGePoint3d start = c.start, end = c.end;
        const AcGePoint3d P = c.second ? At(0, 10) : At(-10, 0);
        const AcGeVector3d along = c.second ? AcGeVector3d(0, -1, 0) : AcGeVector3d(1, 0, 0);
        CTraverseMethodArcDlg::FitLine(start, end, I, P, along, c.switchback, c.second);
        EXPECT_TRUE(start.isEqualTo(c.newStart, AcGeTol(1e-9, 1e-9))) << c.what;
        EXPECT_TRUE(end.isEqualTo(c.newEnd, AcGeTol(1e-9, 1e-9))) << c.what;
    }
}

TEST(NormalizeAngleTest, WithinTwoTurnsUnchangedElseIntoOneTurn) {
    const struct {
        double in, out;
    } kRows[] = {{1.0, 1.0}, {-1.0, -1.0}, {2 * ge::kPi, 2 * ge::kPi}, {-2 * ge::kPi, -2 * ge::kPi},
                 {2 * ge::kPi + 1, 1.0}, {-2 * ge::kPi - 1, 2 * ge::kPi - 1}, {6 * ge::kPi + 0.5, 0.5}};
    for (const auto& row : kRows)
        EXPECT_NEAR(rampwork::ramptools::NormalizeAngle(row.in), row.out, 1e-12) << row.in;
}

} // namespace
