// The switchback dialog through ic_htqx on guide lines drawn by the test,
// answered by the UI driver: the dependent values (the lengths locked or
// not, a finite Rs), the symmetric side 2, the checks of a switchback, the
// tangent length against the hand-computed one, OK numbering the pieces and
// dropping an arc of no length, a drag in steps, a locked layer keeping the
// dialog open, and the filling of the controls running no handler.
#include "ramptest.h"
#include "shell.h"

#include "rampwork/ramptools/htqxdlg.h"
#include "rampwork/ramptools/switchback.h"

#include "drafting/oxdata.h"
#include "drafting/rbutil.h"
#include "ed/grdraw.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/layers.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::ramptools::CHtqxDlg;
using rampwork::ramptools::SwitchbackHandOver;

// What the dialog showed when it closed.
struct HtqxSeen {
    // Stays false when the dialog never opened, which is why many tests assert it before they read
    // the other fields.
    bool seen = false;
    int result = 0;
    CString R, Rs, Re, A1, A2, Ls1, Ls2;
    double T1 = 0;
    // Both start true, so the EXPECT_FALSE on them can pass only after a real dialog has reported
    // its side 2 controls disabled.
    bool a2Enabled = true, ls2Enabled = true;
    int dependentRuns = 0;
    HhQx::CQxData curve;
    std::wstring helpPage, lockTip;
};
// The probe dialog is gone once its runner returns, so its values are kept here for the test to
// read. SetUp clears them; a test that opens the dialog more than once clears them itself between
// runs, or values of the run before could pass as new ones.
HtqxSeen g_htqx;
// What the test changes in the hand-over before the dialog opens.
std::function<void(SwitchbackHandOver&)> g_htqxPrepare;

// Stands in for the dialog that ic_htqx opens. Deriving from it lets the probe read the dialog's
// own members and hook both ways of closing without changing how the dialog works.
class HtqxProbe : public CHtqxDlg {
public:
    using CHtqxDlg::CHtqxDlg;
    void Record(int result) {
        // Brings the member strings up to the text in the controls before they are copied.
        CHtqxDlg::ReadControls();
        g_htqx.seen = true;
        g_htqx.result = result;
        g_htqx.R = m_strR;
        g_htqx.Rs = m_strRs;
        g_htqx.Re = m_strRe;
        g_htqx.A1 = m_strA1;
        g_htqx.A2 = m_strA2;
        g_htqx.Ls1 = m_strLs1;
        g_htqx.Ls2 = m_strLs2;
        g_htqx.T1 = m_dT1;
        g_htqx.a2Enabled = GetDlgItem(IDC_A2)->IsWindowEnabled() != FALSE;
        g_htqx.ls2Enabled = GetDlgItem(IDC_LS2)->IsWindowEnabled() != FALSE;
        g_htqx.dependentRuns = m_dependentRuns;
        g_htqx.curve = Curve();
        g_htqx.helpPage = m_help.LastPage().GetString();
        g_htqx.lockTip = m_tips.TextOf(this, IDC_LOCK_LS).GetString();
    }
    void OnOK() override {
        // The base runs first, so the recorded curve is the one OK leaves behind, with its pieces
        // numbered and an empty arc dropped. The record is made even when the base refuses to
        // close; a cancel after that overwrites it, so a refused OK ends up as IDCANCEL.
        CHtqxDlg::OnOK();
        Record(IDOK);
    }
    void OnCancel() override {
        // Recorded before the base cancels, so the curve and the controls are seen as the user
        // left them.
        Record(IDCANCEL);
        CHtqxDlg::OnCancel();
    }
};

int RunHtqxProbe(SwitchbackHandOver& handOver) {
    handOver.liveCheck = 0; // the plan standards check asks for its own dialog
    // Runs after liveCheck is cleared and before SetInput, so whatever the test changes in the
    // hand-over reaches the dialog as its input.
    if (g_htqxPrepare) g_htqxPrepare(handOver);
    HtqxProbe dialog(nullptr, rampwork::shell::ModuleInstance());
    dialog.SetInput(handOver);
    const int result = static_cast<int>(dialog.DoModal());
    // Only an OK hands the curve back; after a cancel the hand-over keeps the curve it came with.
    if (result == IDOK) handOver.curve = dialog.Curve();
    return result;
}

// Finds the text anywhere within a transcript line, so a message also counts when it is printed
// with other words around it.
bool HtqxShown(const wchar_t* text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

std::string HtqxTranscript() {
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        all += line + L"\n";
    // Failure messages of gtest are narrow streams, so the wide transcript is converted before it
    // is streamed into them.
    return platform::WideToUtf8(all);
}

// Swaps the runner that opens the switchback dialog for RunHtqxProbe during each test. A test
// draws guide lines, scripts the picks and the dialog steps in one go, runs the command and then
// checks g_htqx and the drawing.
class HtqxDialogTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        // The setter answers the runner it replaces; TearDown puts that one back so that tests
        // outside this fixture are not run through the probe.
        m_before = rampwork::ramptools::SetSwitchbackDialogRunner(RunHtqxProbe);
        g_htqx = HtqxSeen{};
        g_htqxPrepare = nullptr;
    }
    void TearDown() override {
        rampwork::ramptools::SetSwitchbackDialogRunner(m_before);
        g_htqxPrepare = nullptr;
        RampTest::TearDown();
    }
    // Line 1 from the corner I along +x, line 2 from I at 30°, line 1
    // picked 50 from I: α = 210°.
    void GuideLines() {
        I = At(0, 0);
        line1 = Line(I, At(200, 0));
        out = ge::directionAt(ge::kPi / 6);
        line2 = Line(I, I + out * 200);
    }
    std::wstring Picks() const { return Pick(line1, At(50, 0)) + Pick(line2, I + out * 100); }
    // (ic_htqx) with the dialog's steps; true when LISP saw no error.
    bool RunHtqx(const std::wstring& steps) {
        // The picks lead the script because the design asks for the guide lines before it opens
        // the dialog.
        Script(Picks() + steps);
        std::wstring printed, error;
        // An OK on guide lines without road information still ends in RTERROR, so only StakedRoad
        // tests this answer; the other callers look at g_htqx and the drawing.
        return suitetest::EvalLisp(L"(ic_htqx)", &printed, &error);
    }
    // Returns void because the ASSERT macros of gtest need that.
    static void Ends(AcDbObjectId id, AcGePoint3d& s, AcGePoint3d& e) {
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        s = line->startPoint();
        e = line->endPoint();
        // Must be closed again: an entity left open for read cannot be opened for write by the
        // next design.
        line->close();
    }
    rampwork::ramptools::SwitchbackDialogRunner m_before = nullptr;
    AcGePoint3d I;
    AcGeVector3d out;
    AcDbObjectId line1, line2;
};

TEST_F(HtqxDialogTest, TheDependentValuesOfSide1) {
    // By hand: row 1 gives 30²/30 = 30; row 2 √(40·40) = 40; row 3 √(40·200·100/100) = √8000 =
    // 89.443. In the locked rows R comes last, after Ls1 is set and the lock checked, because the
    // lock acts on a change of R.
    const struct {
        const char* what;
        double Rs; // 0: infinite, as the design makes it
        std::wstring steps;
        const wchar_t *A1, *Ls1;
    } kRows[] = {
        {"A mode: R 30, A1 30 gives Ls1 = A²/R", 0,
         step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"), L"cancel", L""}),
         L"30", L"30"},
        {"Ls locked, Ls1 40, R to 40: A1 = √(R·Ls1)", 0,
         step::Lines({step::Choose(CHtqxDlg::IDC_CONTROL, 1), step::Set(CHtqxDlg::IDC_LS1, L"40"),
                      step::Check(CHtqxDlg::IDC_LOCK_LS), step::Set(CHtqxDlg::IDC_R, L"40"), L"cancel", L""}),
         L"40", L"40"},
        {"Ls locked, Rs 200, Ls1 40, R to 100: A1 = √(Ls1·Rs·R/|Rs − R|)", 200,
         step::Lines({step::Choose(CHtqxDlg::IDC_CONTROL, 1), step::Set(CHtqxDlg::IDC_LS1, L"40"),
                      step::Check(CHtqxDlg::IDC_LOCK_LS), step::Set(CHtqxDlg::IDC_R, L"100"), L"cancel",
                      L""}),
         L"89.443", L"40"},
    };
    for (const auto& row : kRows) {
        // Each row starts from an empty drawing, so the picks cannot hit lines or curves left by
        // the row before.
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_htqx = HtqxSeen{};
        const double Rs = row.Rs;
        g_htqxPrepare = [Rs](SwitchbackHandOver& h) {
            // R1 of the first piece is the radius at which spiral 1 starts, the Rs of the dialog.
            if (Rs > 0) h.curve.m_qxdyArr[0].R1 = Rs;
        };
        GuideLines();
        RunHtqx(row.steps);
        ASSERT_TRUE(g_htqx.seen);
        EXPECT_EQ(g_htqx.A1, row.A1) << HtqxTranscript();
        EXPECT_EQ(g_htqx.Ls1, row.Ls1);
        EXPECT_EQ(g_htqx.A2, g_htqx.A1) << "symmetric: side 2 follows";
        EXPECT_EQ(g_htqx.Ls2, g_htqx.Ls1);
        EXPECT_FALSE(g_htqx.a2Enabled);
        EXPECT_FALSE(g_htqx.ls2Enabled);
    }
}

TEST_F(HtqxDialogTest, FillingTheControlsRunsNoSecondHandler) {
    GuideLines();
    // One scripted edit makes the dialog write Ls1, A2 and Ls2 itself. If those writes set off
    // their own handlers, the count would rise above 1.
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_A1, L"30"), L"cancel", L""}));
    ASSERT_TRUE(g_htqx.seen);
    EXPECT_EQ(g_htqx.dependentRuns, 1) << "the A1 edit's own handler only, not Ls1's nor side 2's";
    // An infinite start radius is shown as this word and not as a large number.
    EXPECT_EQ(g_htqx.Rs, L"无穷大");
}

TEST_F(HtqxDialogTest, ASymmetricCurveHasTheHandComputedTangentLength) {
    GuideLines();
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"),
                         step::Click(CHtqxDlg::IDC_REFRESH), L"cancel", L""}));
    ASSERT_TRUE(g_htqx.seen);
    // θ = 2π − α = 150°; both spirals 30 long at R 30: T = tan(θ/2)(R + p) − q.
    const double theta = ge::kPi - ge::kPi / 6, R = 30;
    const HhQx::CQxdy& spiral = g_htqx.curve.m_qxdyArr[0];
    double a = 0, chord = 0, t1 = 0, t2 = 0, q = 0, p = 0;
    // The results come back by reference, with q before p. At R 30 and length 30, p is about 1.24
    // and q about 14.88, so T is about 3.732·31.24 − 14.88 = 101.7, which fits on the 200 long
    // guide lines.
    spiral.CalcCurve(a, chord, t1, t2, q, p);
    EXPECT_NEAR(p, HhQx::Cal_HHQX_P(R, 30), 1e-6);
    EXPECT_NEAR(q, HhQx::Cal_HHQX_Q(R, 30), 1e-6);
    const double T = std::tan(theta / 2) * (R + p) - q;
    EXPECT_NEAR(g_htqx.curve.m_spt.distanceTo(I), T, 1e-9);
    // Half a unit in the third decimal: a T1 rounded to three decimals still passes.
    EXPECT_NEAR(g_htqx.T1, T, 0.0005);
    EXPECT_NEAR(g_htqx.curve.m_qxdyArr[0].A * g_htqx.curve.m_qxdyArr[0].A, R * g_htqx.curve.m_qxdyArr[0].L, 1e-6)
        << "A² = R·L";
}

TEST_F(HtqxDialogTest, ValuesThatGiveNoSwitchbackAreRefused) {
    // Row 2: a spiral turns A²/(2R²) = 40000/1800 = 22.2 rad, far above α = 3.67 rad. Row 3: each
    // spiral turns 150/60 = 2.5 rad, which alone is below α, but the two together make 5 rad. No
    // message is part of another, so a line from an earlier row cannot answer for a later one.
    const struct {
        const char* what;
        double alpha; // 0: as designed (210°)
        std::wstring steps;
        const wchar_t* message;
    } kRows[] = {
        {"a total turn of 180°", ge::kPi,
         step::Lines({step::Click(CHtqxDlg::IDC_REFRESH), L"OK", L"cancel", L""}),
         L"圆曲线半径R或者缓和曲线参数A1、A2不合适，无法设计回头曲线。"},
        {"spiral 1 turning past the curve", 0,
         step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"200"),
                      step::Click(CHtqxDlg::IDC_REFRESH), L"OK", L"cancel", L""}),
         L"圆曲线半径R或者缓和曲线参数A1不合适，无法设计回头曲线。"},
        {"both spirals together past it (Ls mode)", 0,
         step::Lines({step::Choose(CHtqxDlg::IDC_CONTROL, 1), step::Set(CHtqxDlg::IDC_R, L"30"),
                      step::Set(CHtqxDlg::IDC_LS1, L"150"), step::Click(CHtqxDlg::IDC_REFRESH), L"OK",
                      L"cancel", L""}),
         L"圆曲线半径R或者缓和曲线长度Ls1、Ls2不合适，无法设计回头曲线。"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_htqx = HtqxSeen{};
        const double alpha = row.alpha;
        g_htqxPrepare = [alpha](SwitchbackHandOver& h) {
            // Replaces the turn the design worked out from the picks, so the 180° case needs no
            // guide lines of its own.
            if (alpha > 0) h.curve.dTurnAng1 = alpha;
        };
        GuideLines();
        RunHtqx(row.steps);
        ASSERT_TRUE(g_htqx.seen);
        EXPECT_TRUE(HtqxShown(row.message)) << HtqxTranscript();
        EXPECT_EQ(g_htqx.result, IDCANCEL);
    }
}

TEST_F(HtqxDialogTest, OkDropsAnArcOfNoLengthAndNumbersThePieces) {
    GuideLines();
    // Each spiral turns α/2 at R 30: A² = α·R², the arc 0 long.
    const double alpha = ge::kPi + ge::kPi / 6;
    // A is about 57.434, and the added share of 1e-8 is only about 6e-7. The nine decimals of the
    // format below are needed to keep it; with six it could be rounded away.
    wchar_t A[64];
    // A hair more than α in all (within the check's slack): the arc's length
    // is not above 0.
    std::swprintf(A, 64, L"%.9f", 30 * std::sqrt(alpha) * (1 + 1e-8));
    // The Set step ends with its value, so an empty value lets the computed number be appended.
    RunHtqx(step::Set(CHtqxDlg::IDC_R, L"30") + L"\n" + step::Set(CHtqxDlg::IDC_A1, L"") + std::wstring(A) +
            L"\nok\n");
    ASSERT_TRUE(g_htqx.seen);
    ASSERT_EQ(g_htqx.result, IDOK) << platform::WideToUtf8(Printed());
    ASSERT_EQ(g_htqx.curve.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[0].nIndex, 1);
    // The last piece carries −2 whether two or three pieces remain; the middle arc, where there is
    // one, has 2.
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[1].nIndex, -2);
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[0].nType, 2);
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[1].nType, 2);
    // Line 1 ends at S, line 2 starts at E, both on "AXIS".
    AcGePoint3d s, e;
    Ends(line1, s, e);
    EXPECT_TRUE(s.isEqualTo(I));
    EXPECT_TRUE(e.isEqualTo(g_htqx.curve.m_spt, AcGeTol(1e-6, 1e-6)));
    Ends(line2, s, e);
    EXPECT_TRUE(s.isEqualTo(g_htqx.curve.m_ept, AcGeTol(1e-3, 1e-3)) || e.isEqualTo(g_htqx.curve.m_ept, AcGeTol(1e-3, 1e-3)));
    EXPECT_EQ(LayerOf(line1), L"AXIS");
    EXPECT_EQ(LayerOf(line2), L"AXIS");
    // Spirals are drawn as polylines and arcs as arc entities, so counting both types shows which
    // pieces were drawn.
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS").size(), 2u) << "two spirals, no arc";
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").empty());
}

TEST_F(HtqxDialogTest, OkFitsTheGuideLinesAndCancelLeavesNothing) {
    GuideLines();
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"), L"ok", L""}));
    ASSERT_EQ(g_htqx.result, IDOK);
    ASSERT_EQ(g_htqx.curve.m_qxdyArr.GetSize(), 3);
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[1].nIndex, 2);
    EXPECT_EQ(g_htqx.curve.m_qxdyArr[2].nIndex, -2);
    AcGePoint3d s, e;
    Ends(line2, s, e);
    EXPECT_TRUE(s.isEqualTo(I));
    EXPECT_TRUE(e.isEqualTo(g_htqx.curve.m_ept, AcGeTol(1e-3, 1e-3))) << "line 2 ends where the curve ends";
    EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size(), 1u);

    for (const AcDbObjectId& id : suitetest::Entities(Db()))
        KV::Erase(id);
    g_htqx = HtqxSeen{};
    GuideLines();
    // Refresh comes before the cancel so that a curve has been worked out by then; none of it may
    // stay on the layer.
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"),
                         step::Click(CHtqxDlg::IDC_REFRESH), L"cancel", L""}));
    ASSERT_EQ(g_htqx.result, IDCANCEL);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").empty());
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS").empty());
}

TEST_F(HtqxDialogTest, APieceOnALockedLayerKeepsTheDialogOpen) {
    GuideLines();
    // Locking from the hook puts the lock after the picks and before the dialog opens, so it is
    // the OK that meets it and not the selection of the lines.
    g_htqxPrepare = [](SwitchbackHandOver&) {
        AcDbLayerTable* table = nullptr;
        acdbHostApplicationServices()->workingDatabase()->getLayerTable(table, AcDb::kForRead);
        AcDbLayerTableRecord* axis = nullptr;
        if (table->getAt(L"AXIS", axis, AcDb::kForWrite) == Acad::eOk) {
            axis->setIsLocked(true);
            axis->close();
        }
        table->close();
    };
    AcGePoint3d s0, e0;
    Ends(line1, s0, e0);
    // The small "ok" presses the dialog's button, the capital "OK" answers the message that
    // follows, and "cancel" ends the dialog that stayed open.
    RunHtqx(L"ok\nOK\ncancel\n");
    ASSERT_TRUE(g_htqx.seen);
    EXPECT_EQ(g_htqx.result, IDCANCEL) << "OK refused, the dialog ended by the cancel after it";
    EXPECT_TRUE(HtqxShown(L"曲线或导线不能修改"));
    AcGePoint3d s, e;
    Ends(line1, s, e);
    EXPECT_TRUE(s.isEqualTo(s0) && e.isEqualTo(e0)) << "line 1 untouched";
}

TEST_F(HtqxDialogTest, IcHtqxAnswersAnErrorExactlyWhenTheDesignDoes) {
    GuideLines();
    // Enter at the first prompt: the design reports an error.
    Script(L"\n");
    // Called directly rather than through LISP, so the exact return code can be compared.
    EXPECT_EQ(rampwork::shell::HtqxFn(), RTERROR);
    // A design cancelled in its dialog is none.
    Script(Picks() + L"cancel\n");
    EXPECT_EQ(rampwork::shell::HtqxFn(), RTNORM);
    EXPECT_EQ(g_htqx.result, IDCANCEL);
}

TEST_F(HtqxDialogTest, TheStepSnapsARadiusDrag) {
    // The curve at R 30, A 30 first: the drag of R is measured from the
    // middle of its start and end.
    GuideLines();
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"),
                         step::Click(CHtqxDlg::IDC_REFRESH), L"cancel", L""}));
    ASSERT_TRUE(g_htqx.seen);
    // This first run only serves to find the point the drag is measured from. The second run must
    // set the same R and A1, or its middle would lie elsewhere.
    const AcGePoint3d middle = g_htqx.curve.m_spt + (g_htqx.curve.m_ept - g_htqx.curve.m_spt) / 2;
    for (const AcDbObjectId& id : suitetest::Entities(Db()))
        KV::Erase(id);
    g_htqx = HtqxSeen{};
    GuideLines();
    // 23.7 to the right in steps of 10: R 20 more than shown.
    wchar_t point[96];
    // Keeping y at the middle makes the distance exactly 23.7. It gives 20 whether it is rounded
    // or cut to steps of 10, so R becomes 30 + 20 = 50; without the step it would be 53.7.
    std::swprintf(point, 96, L"%.6f,%.6f\n", middle.x + 23.7, middle.y);
    RunHtqx(step::Check(CHtqxDlg::IDC_STEP_ON) + L"\n" + step::Choose(CHtqxDlg::IDC_STEP, 4) + L"\n" +
            step::Set(CHtqxDlg::IDC_R, L"30") + L"\n" + step::Set(CHtqxDlg::IDC_A1, L"30") + L"\n" +
            step::Click(CHtqxDlg::IDC_REFRESH) + L"\n" + step::Click(CHtqxDlg::IDC_R_DRAG) + L"\ndrag " +
            std::wstring(point) + point + L"cancel\n");
    ASSERT_TRUE(g_htqx.seen);
    EXPECT_EQ(g_htqx.R, L"50") << HtqxTranscript();
}

TEST_F(HtqxDialogTest, ANegativeT1FitsLine1FromTheOtherSide) {
    // Guide lines 150° apart (α = 330°): at R 30 and spirals of 30 the
    // start point lies behind I, T1 = tan(15°)(R + p) − q < 0.
    I = At(0, 0);
    line1 = Line(I, At(200, 0));
    out = ge::directionAt(ge::kPi * 5 / 6);
    line2 = Line(I, I + out * 200);
    Script(Pick(line1, At(50, 0)) + Pick(line2, I + out * 100) + step::Set(CHtqxDlg::IDC_R, L"30") + L"\n" +
           step::Set(CHtqxDlg::IDC_A1, L"30") + L"\nok\n");
    ASSERT_EQ(rampwork::shell::HtqxFn(), RTERROR) << "no road information on the guide lines";
    ASSERT_EQ(g_htqx.result, IDOK) << HtqxTranscript();
    const HhQx::CQxData& c = g_htqx.curve;
    double a = 0, chord = 0, t1 = 0, t2 = 0, q = 0, p = 0;
    c.m_qxdyArr[0].CalcCurve(a, chord, t1, t2, q, p);
    // θ is 360° − 330° = 30°, so T1 is about 0.268·31.24 − 14.88 = −6.5.
    const double T1 = std::tan(ge::kPi / 12) * (30 + p) - q;
    ASSERT_LT(T1, 0);
    EXPECT_NEAR(c.m_spt.x - I.x, T1, 1e-9) << "S behind I on line 1";
    ASSERT_EQ(c.m_traversePts.length(), 4);
    EXPECT_TRUE(c.m_traversePts[0].isEqualTo(c.m_spt)) << "the pair (S, I)";
    EXPECT_TRUE(c.m_traversePts[1].isEqualTo(I));
    // Both ends of line 1 lay beyond S: the line moved, its far end at S.
    AcGePoint3d s, e;
    Ends(line1, s, e);
    EXPECT_TRUE(e.isEqualTo(c.m_spt, AcGeTol(1e-9, 1e-9)));
    EXPECT_NEAR(s.distanceTo(e), 200, 1e-9) << "moved without turning";
    EXPECT_LT(s.x, e.x);
}

TEST_F(HtqxDialogTest, TheLabelsOpenTheirHelpPagesAndTheLockHasItsTip) {
    const struct {
        int label;
        const wchar_t* page;
    } kRows[] = {{251, L"A.HTM"}, {248, L"A.HTM"}, {250, L"LS.HTML"}, {249, L"LS.HTML"}, {246, L"R.HTML"}};
    for (const auto& row : kRows) {
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_htqx = HtqxSeen{};
        GuideLines();
        // The help page is recorded when the dialog closes, so each label needs a run of its own.
        RunHtqx(L"click " + std::to_wstring(row.label) + L"\ncancel\n");
        EXPECT_EQ(g_htqx.helpPage, row.page) << row.label;
    }
    // The tip says that the lock holds the spiral lengths only while R is dragged or edited
    // directly.
    EXPECT_EQ(g_htqx.lockTip,
              L"该选项仅用于拖动或直接修改圆曲线半径R时锁定缓和曲线长度，拖动或修改其他参数时该选项不起作用。");
}

TEST_F(HtqxDialogTest, AnEditedCurveWithoutGuideLinesIsKeptOnOk) {
    GuideLines();
    RunHtqx(step::Lines({step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"), L"ok", L""}));
    ASSERT_EQ(g_htqx.result, IDOK);
    const AcDbObjectId first = g_htqx.curve.m_qxdyArr[0].entId;
    KV::Erase(line1);
    KV::Erase(line2);
    g_htqx = HtqxSeen{};
    // No picks lead this script: the flow is given a piece of the curve and does not ask for guide
    // lines.
    Script(step::Lines({step::Set(CHtqxDlg::IDC_R, L"35"), L"ok", L""}));
    rampwork::ramptools::CSwitchBackCurvecraft flow;
    EXPECT_EQ(flow.Run(first, true), RTNORM);
    EXPECT_EQ(g_htqx.result, IDOK) << "nothing to fit: the curve is kept" << HtqxTranscript();
    EXPECT_TRUE(first.isErased()) << "the old piece replaced";
}

// An edited switchback curve of a road staked under "DOZI_K": line 1, the
// three pieces, line 2 in travel order.
class HtqxStakedTest : public HtqxDialogTest {
protected:
    // Moves the running station on by the length, so the calls must follow the travel order: a
    // piece 30 long staked at 200 gets 200 to 230, and the next one starts at 230.
    static void Stake(AcDbObjectId id, double& at, double length) {
        const double range[3] = {at, at + length, 0};
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"DOZI_K", 1010, range));
        at += length;
    }
    static bool StakeOf(AcDbObjectId id, double range[3]) {
        // EntGetData is given a reference to an array of three, but the parameter has decayed to a
        // pointer, so it is cast back. The caller must pass room for three doubles.
        double (&out)[3] = *reinterpret_cast<double(*)[3]>(range);
        return KV::EntGetData(id, 1010, out, L"DOZI_K");
    }
    static double LengthOf(AcDbObjectId id) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return 0;
        double end = 0, length = 0;
        curve->getEndParam(end);
        // The distance at the end parameter is the whole length, which works for lines, arcs and
        // polylines alike.
        curve->getDistAtParam(end, length);
        curve->close();
        return length;
    }
    // The LISP symbol e names the entity.
    static void NameAsE(AcDbObjectId id) {
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        resbuf* value = acutBuildList(RTENAME, name, RTNONE);
        ASSERT_EQ(acedPutSym(L"e", value), RTNORM);
        // The list from acutBuildList belongs to the caller and has to be released here.
        acutRelRb(value);
    }
    static std::wstring Handle(AcDbObjectId id) {
        wchar_t handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle, 32);
        return handle;
    }
    // The first design kept, then staked. The guide lines reach back past I,
    // as a road's do: the road is open, not a loop through I.
    void StakedRoad() {
        I = At(0, 0);
        line1 = Line(At(-100, 0), At(200, 0));
        out = ge::directionAt(ge::kPi / 6);
        line2 = Line(I - out * 100, I + out * 200);
        OxData info(line1);
        ASSERT_TRUE(info.SetxData(L"VORLZYXX", 1000, L"匝道B"));
        ASSERT_TRUE(RunHtqx(step::Lines(
            {step::Set(CHtqxDlg::IDC_R, L"30"), step::Set(CHtqxDlg::IDC_A1, L"30"), L"ok", L""})));
        ASSERT_EQ(g_htqx.result, IDOK);
        road = g_htqx.curve;
        double at = 0;
        // Measured only after the OK, because the design changes the ends of the guide lines to
        // meet the curve.
        Stake(line1, at, LengthOf(line1));
        for (INT_PTR i = 0; i < road.m_qxdyArr.GetSize(); ++i)
            Stake(road.m_qxdyArr[i].entId, at, road.m_qxdyArr[i].L);
        Stake(line2, at, LengthOf(line2));
        g_htqx = HtqxSeen{};
    }
    HhQx::CQxData road;
};

TEST_F(HtqxStakedTest, OkRewritesTheStakesAndAnswersTheLastPiece) {
    StakedRoad();
    const AcDbObjectId first = road.m_qxdyArr[0].entId;
    NameAsE(first);
    // With R 35 and A 30 a spiral is 900/35 = 25.7 long instead of 30, so the old stakes cannot
    // fit the new pieces by chance.
    Script(step::Lines({step::Set(CHtqxDlg::IDC_R, L"35"), step::Set(CHtqxDlg::IDC_A1, L"30"), L"ok", L""}));
    Eval(L"(setq r (ic_htqx e))");
    ASSERT_EQ(g_htqx.result, IDOK) << HtqxTranscript();
    for (INT_PTR i = 0; i < road.m_qxdyArr.GetSize(); ++i)
        EXPECT_TRUE(road.m_qxdyArr[i].entId.isErased()) << "the old piece " << i;
    const HhQx::CQxData& now = g_htqx.curve;
    ASSERT_EQ(now.m_qxdyArr.GetSize(), 3);
    double line[3] = {0, 0, 0}, range[3] = {0, 0, 0};
    ASSERT_TRUE(StakeOf(line1, line));
    double expected = line[1];
    for (INT_PTR i = 0; i < now.m_qxdyArr.GetSize(); ++i) {
        ASSERT_TRUE(StakeOf(now.m_qxdyArr[i].entId, range)) << "piece " << i << " staked" << HtqxTranscript();
        EXPECT_NEAR(range[0], expected, 1e-3) << "piece " << i << " follows on";
        expected = range[1];
    }
    // Group 5 of entget is the handle. Eval gives a LISP string with its quotes, so the expected
    // handle is quoted too.
    const std::wstring last = Eval(L"(cdr (assoc 5 (entget r)))");
    EXPECT_EQ(last, L"\"" + Handle(now.m_qxdyArr[2].entId) + L"\"") << "the LISP result: the last piece";
}

TEST_F(HtqxStakedTest, CancelShowsTheOldCurveWithItsStakes) {
    StakedRoad();
    const AcDbObjectId first = road.m_qxdyArr[0].entId;
    double before[3] = {0, 0, 0};
    ASSERT_TRUE(StakeOf(first, before));
    NameAsE(first);
    // The values are changed and refreshed first, so the cancel has something to undo.
    Script(step::Lines({step::Set(CHtqxDlg::IDC_R, L"35"), step::Set(CHtqxDlg::IDC_A1, L"30"),
                        step::Click(CHtqxDlg::IDC_REFRESH), L"cancel", L""}));
    Eval(L"(ic_htqx e)");
    ASSERT_EQ(g_htqx.result, IDCANCEL);
    for (INT_PTR i = 0; i < road.m_qxdyArr.GetSize(); ++i) {
        const AcDbObjectId id = road.m_qxdyArr[i].entId;
        ASSERT_FALSE(id.isErased());
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        EXPECT_FALSE(ed::IsHidden(name)) << "piece " << i << " shown again";
    }
    double after[3] = {0, 0, 0};
    ASSERT_TRUE(StakeOf(first, after));
    // Compared exactly, since a cancel must leave the stakes untouched and not write them anew
    // with nearly the same values.
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[1], before[1]);
}

} // namespace
