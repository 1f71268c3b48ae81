// The S/C curve dialog on a first design drawn at survey coordinates: the
// segment methods, the recalculation of the pair, the controls by mode and
// method, edits that change nothing or fail, and how OK and Cancel leave the
// drawing.
#include "routeplan/traverse/traverscdlg.h"
#include "routeplan/traverse/traverscpicker.h"

#include "traversctest.h"

#include "roadstore/htmlview.h"

#include "base/interaction.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

using namespace traversctest;
using HhQx::CQxData;

// Runs the case on the open dialog, then closes it as Esc does.
class SCDriver : public ui::ScriptedDriver {
public:
    // The case runs only when the session's window is this dialog and a body is waiting. Any other
    // modal window, and a second opening of the dialog, goes to the scripted base driver.
    void RunModal(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<CTraverSCDlg*>(session.window); dialog != nullptr && onOpen) {
            // The body is moved out and the member cleared before the call, so a modal window
            // opened from inside the body cannot start it again. A moved-from std::function has an
            // unspecified state, hence the explicit nullptr.
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            // A body that pressed OK has already ended the session, and that answer must stand.
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    std::function<void(CTraverSCDlg&)> onOpen;
};

// Scales, rounds half away from zero and scales back: 12.345678 becomes 1234567.8, then 1234568,
// then 12.34568.
double Decimals5(double v) {
    return std::round(v * 1e5) / 1e5;
}

// The lines form a Z: 300 east, 300 at 40° along the common tangent, 300 east again. Both corners
// therefore turn by 40°, in opposite directions. SetUp only calculates the two curves; a case
// draws them with DrawPair before it calls Run.
class TraverSCDlgTest : public SCDrawingTest {
protected:
    void SetUp() override {
        SCDrawingTest::SetUp();
        ui::SetDriver(&driver);
        jd1 = At(300, 0);
        jd2 = ge::polar(jd1, 40 * kDeg, 300);
        line1 = Line(At(0, 0), jd1);
        tangent = Line(jd1, jd2);
        line2 = Line(jd2, ge::polar(jd2, 0, 300));
        picker.m_firstLine = line1;
        picker.m_secondLine = line2;
        picker.m_tangentLine = tangent;
        picker.m_jd1 = jd1;
        picker.m_jd2 = jd2;
        // Halfway along the 300 long common tangent. Both first designs end there, so each has a
        // tangent of 150 on it and the pair meets.
        picker.m_middle = ge::polar(jd1, 40 * kDeg, 150);
        ASSERT_TRUE(picker.CalcInitCurve(line1, tangent, At(100, 0), picker.m_middle, jd1, first));
        ASSERT_TRUE(
            picker.CalcInitCurve(tangent, line2, picker.m_middle, ge::polar(jd2, 0, 100), jd2, second));
    }
    void TearDown() override {
        // The driver is a member of the fixture, so the global pointer to it must be cleared
        // before the fixture goes away.
        ui::SetDriver(nullptr);
        SCDrawingTest::TearDown();
    }
    void DrawPair() {
        for (CQxData* c : {&first, &second}) {
            c->Draw(L"AXIS", true);
            ASSERT_TRUE(c->WriteExtendData(true, L""));
        }
    }
    // Runs the dialog on the drawn pair with the case.
    INT_PTR Run(std::function<void(CTraverSCDlg&)> body) {
        // The dialog lives only inside this call. Its segments are copied to `result` after either
        // answer, so a case can compare the lines with the final curves once the dialog is gone.
        CTraverSCDlg dialog;
        dialog.m_firstLine = line1;
        dialog.m_secondLine = line2;
        dialog.m_tangentLine = tangent;
        dialog.m_segment[0] = first;
        dialog.m_segment[1] = second;
        driver.onOpen = std::move(body);
        const INT_PTR answer = dialog.DoModal();
        result[0] = dialog.m_segment[0];
        result[1] = dialog.m_segment[1];
        return answer;
    }
    // Types the value into the edit and leaves it.
    static void Type(CTraverSCDlg& d, int segment, int value, double number) {
        CString text;
        // Ten significant digits keep all 5 decimals of a value below 100000, so the text does not
        // add a change of its own.
        text.Format(L"%.10g", number);
        d.SetDlgItemText(CTraverSCDlg::EditOf(segment, value), text);
        // Setting the text does not move the focus, so the handler that takes over the value is
        // called by hand.
        d.OnKillFocusParam(CTraverSCDlg::EditOf(segment, value));
    }
    // The mode has to come first, because OnControlModeChanged resets the methods of both segments
    // and would overwrite a method set earlier. For the same reason a case that sets both segments
    // must finish the modes before relying on a method. A null method keeps the default of the
    // mode.
    static void SetMethod(CTraverSCDlg& d, int segment, int mode, const wchar_t* method) {
        d.m_mode[segment] = mode;
        d.UpdateData(FALSE);
        d.OnControlModeChanged();
        if (method == nullptr) return;
        d.m_method[segment] = method;
        d.UpdateData(FALSE);
        d.OnMethodChanged();
    }
    static bool Enabled(CTraverSCDlg& d, int id) { return d.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // The pair meets, its tangents on the common tangent add up to JD1–JD2
    // and every value has at most 5 decimals.
    void ExpectJoined(CTraverSCDlg& d) {
        AcGePoint3d e = d.m_segment[0].m_ept, s = d.m_segment[1].m_spt;
        EXPECT_LT(e.distanceTo(s), 0.001);
        // (The solvers refine a tangent only when it misses by more than 0.0001.)
        EXPECT_NEAR(d.m_values[0][SCV_T2] + d.m_values[1][SCV_T1], 300, 1e-4);
        for (const auto& segment : d.m_values)
            for (double v : segment)
                EXPECT_EQ(v, Decimals5(v));
    }
    void StartWithUnequalSpirals(int unequal);
    static std::wstring TipText() { return DL::BalloonToolTip().ShownText().GetString(); }

    SCDriver driver;
    CTraverSCPicker picker;
    AcGePoint3d jd1, jd2;
    AcDbObjectId line1, tangent, line2;
    CQxData first, second, result[2];
};

TEST_F(TraverSCDlgTest, TangentAndExternalMethodsReproduceTheirValue) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        const double R = d.m_values[0][SCV_R], Ls = d.m_values[0][SCV_LS1], T = d.m_values[0][SCV_T1];
        // The symmetric tangent methods give back the design they came from.
        d.m_mode[0] = 1;
        d.m_method[0] = L"T+Ls";
        // A wrong radius goes in first, so the check passes only if the solver really replaces it.
        // The spiral length below is treated the same way.
        d.m_values[0][SCV_R] = 1;
        ASSERT_TRUE(d.SolveSegment1(0, false));
        EXPECT_NEAR(d.m_values[0][SCV_R], R, 1e-3);
        d.m_method[0] = L"T+R";
        d.m_values[0][SCV_LS1] = 1;
        ASSERT_TRUE(d.SolveSegment1(0, false));
        EXPECT_NEAR(d.m_values[0][SCV_LS1], Ls, 1e-3);
        EXPECT_NEAR(d.m_values[0][SCV_LS2], Ls, 1e-3);

        struct Row {
            const wchar_t* method;
            int mode, value;
            double given;
        };
        // The given tangents lie 3 away from the current one, so returning the old design does not
        // pass. The 0 in the E rows is not used: their value is E + 0.5, set in the loop.
        const Row rows[] = {
            {L"T1+Ls1+Ls2", 1, SCV_T1, T + 3},
            {L"T1+Ls1+R", 1, SCV_T1, T + 3},
            {L"T1+Ls2+R", 1, SCV_T1, T - 3},
            {L"T2+Ls1+Ls2", 1, SCV_T2, T + 3},
            {L"T2+Ls1+R", 1, SCV_T2, T + 3},
            {L"T2+Ls2+R", 1, SCV_T2, T + 3},
            {L"E+Ls", 2, SCV_E, 0},
            {L"E+R", 2, SCV_E, 0},
            {L"E+Ls1+Ls2", 2, SCV_E, 0},
            {L"E+Ls1+R", 2, SCV_E, 0},
            {L"E+Ls2+R", 2, SCV_E, 0},
        };
        const double E = d.m_values[0][SCV_E];
        for (const Row& r : rows) {
            SCOPED_TRACE(r.method);
            // The previous row's solution has overwritten these values, so each row starts again
            // from the same design.
            d.m_values[0][SCV_R] = R;
            d.m_values[0][SCV_LS1] = d.m_values[0][SCV_LS2] = Ls;
            d.m_mode[0] = r.mode;
            d.m_method[0] = r.method;
            const double given = r.mode == 2 ? E + 0.5 : r.given;
            d.m_values[0][r.value] = given;
            ASSERT_TRUE(d.SolveSegment1(0, false));
            // The curve is built on a copy, which leaves the segment held by the dialog as it was
            // for the next row.
            CQxData copy = d.m_segment[0];
            ASSERT_TRUE(d.BuildSegmentCurve(0, copy, true));
            EXPECT_NEAR(d.m_values[0][r.value], given, 1e-3);
        }
    });
}

TEST_F(TraverSCDlgTest, TheArcLengthLeftAndTheTangentLimits) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        const double alpha = d.m_segment[0].dTurnAng1;
        struct Row {
            double arcLeft;
            bool built;
        };
        const Row rows[] = {{0.001 - 1e-9, false}, {0.0011, true}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.arcLeft);
            // Each spiral uses up Ls / (2R) of the turn, so the arc between equal spirals is alpha
            // * R - Ls long. With alpha = 40° and R = 5, alpha * R is about 3.4907; a spiral of
            // about 3.4896 leaves the 0.0011 of the second row.
            const double R = 5, Ls = alpha * R - r.arcLeft;
            d.m_values[0][SCV_R] = R;
            d.m_values[0][SCV_LS1] = d.m_values[0][SCV_LS2] = Ls;
            // A is tied to R and Ls by A² = R * Ls, so it is set along with them to keep the
            // values consistent.
            d.m_values[0][SCV_A1] = d.m_values[0][SCV_A2] = std::sqrt(R * Ls);
            CQxData copy = d.m_segment[0];
            EXPECT_EQ(d.BuildSegmentCurve(0, copy, true), r.built);
        }

        // A design whose tangents are T1 and T2, the lines shortened.
        d.m_values[0][SCV_R] = 300;
        d.m_values[0][SCV_LS1] = d.m_values[0][SCV_LS2] = 60;
        d.m_values[0][SCV_A1] = d.m_values[0][SCV_A2] = std::sqrt(300.0 * 60);
        CQxData copy = d.m_segment[0];
        ASSERT_TRUE(d.BuildSegmentCurve(0, copy, true));
        // The tangents of this design are the yardstick: below, each line is made shorter than its
        // tangent by a chosen amount.
        double T1 = 0, T2 = 0;
        ASSERT_TRUE(copy.CalcCurveT(T1, T2));
        struct Limit {
            const char* name;
            double over1, over2;
            bool built;
            const wchar_t* tip;
        };
        // A tangent may exceed its line by just under 0.001. At 0.0011 the build fails, and when
        // both are too long the tip names T1.
        const Limit limits[] = {
            {"both at the bound", 0.001 - 1e-7, 0.001 - 1e-7, true, nullptr},
            {"both past it: T1 first", 0.0011, 0.0011, false, L"T1="},
            {"T2 past it", 0, 0.0011, false, L"T2="},
        };
        for (const Limit& l : limits) {
            SCOPED_TRACE(l.name);
            CQxData c = d.m_segment[0];
            // Point 0 is the far end of the first line, west of JD1, and point 3 the far end on
            // the common tangent. Pulling one in by `over` leaves the tangent that much longer
            // than the line.
            c.m_traversePts[0] = ge::polar(jd1, 180 * kDeg, T1 - l.over1);
            c.m_traversePts[3] = ge::polar(jd1, 40 * kDeg, T2 - l.over2);
            // One balloon serves all rows, so the one from the row before is hidden first.
            DL::HideToolTip();
            EXPECT_EQ(d.BuildSegmentCurve(CTraverSCDlg::EditOf(0, SCV_R), c, true), l.built);
            if (l.tip) {
                EXPECT_NE(TipText().find(l.tip), std::wstring::npos);
                EXPECT_NE(TipText().find(L"长度超出允许的最大长度,请减小R或L1!"), std::wstring::npos);
            }
        }
    });
}

TEST_F(TraverSCDlgTest, RadiiNearZeroAndTheRatioOfTheDerivedSegment) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        // "E+Ls1+Ls2" on no spirals and a tiny external distance: a radius
        // within 0.001 of 0 is no solution, in either segment.
        for (int s : {0, 1}) {
            SCOPED_TRACE(s);
            const double alpha = d.m_segment[s].dTurnAng1;
            d.m_mode[s] = 2;
            d.m_method[s] = L"E+Ls1+Ls2";
            d.m_values[s][SCV_LS1] = d.m_values[s][SCV_LS2] = 0;
            // Without spirals E = R * (1 / cos(alpha / 2) - 1), so this value asks for R = 0.0005.
            // For a turn of 40° the factor is about 0.0642 and E about 0.00003.
            d.m_values[s][SCV_E] = 0.0005 * (1 / std::cos(alpha / 2) - 1);
            EXPECT_FALSE(s == 0 ? d.SolveSegment1(0, false) : d.SolveSegment2(0, false));
        }
        // A ratio of 0.001 leaves the derived radius alone; above it the
        // radius follows.
        const double R1 = 400;
        d.m_values[0][SCV_R] = R1;
        d.m_ratioSwitch = 1;
        struct Row {
            double ratio, R2;
        };
        // The ratio is R1 / R2: 400 / 0.8 gives 500. The start value 350 matches neither quotient,
        // so it shows whether the radius was derived or left alone.
        const Row rows[] = {{0.001, 350}, {0.8, R1 / 0.8}};
        for (const Row& r : rows) {
            SCOPED_TRACE(r.ratio);
            d.m_ratio = r.ratio;
            d.m_values[1][SCV_R] = 350;
            d.m_values[1][SCV_T1] = 200;
            ASSERT_TRUE(d.SolveSegment2(0, true));
            EXPECT_DOUBLE_EQ(d.m_values[1][SCV_R], r.R2);
            EXPECT_EQ(d.m_values[1][SCV_LS1], d.m_values[1][SCV_LS2]);
        }
    });
}

// The segment whose spirals differ keeps them at start; the other one
// follows as a symmetric curve.
void TraverSCDlgTest::StartWithUnequalSpirals(int unequal) {
    CQxData& c = unequal == 0 ? first : second;
    const double R = c.m_qxdyArr[1].R1;
    // The closing spiral is cut to 0.8 of its length before drawing, so the dialog already opens
    // on unequal spirals. With R unchanged, A2 becomes about 0.894 of A1.
    c.m_qxdyArr[2].SetValue(-2, 2, R, 1e8, 0.8 * c.m_qxdyArr[2].L, HhQx::Length);
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        const double* kept = d.m_values[unequal];
        const double* derived = d.m_values[1 - unequal];
        EXPECT_GT(std::fabs(kept[SCV_A1] - kept[SCV_A2]), 1);
        EXPECT_EQ(derived[SCV_A1], derived[SCV_A2]);
        ExpectJoined(d);
    });
}

TEST_F(TraverSCDlgTest, Segment2WithUnequalSpiralsDrivesAtStart) {
    StartWithUnequalSpirals(1);
}

TEST_F(TraverSCDlgTest, Segment1WithUnequalSpiralsDrivesAtStart) {
    StartWithUnequalSpirals(0);
}

TEST_F(TraverSCDlgTest, EditsThatChangeTooLittleRedrawNothing) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        const double R = d.m_values[0][SCV_R];
        // The id of the arc tells whether the curve was redrawn: a redraw erases the old entity
        // and makes a new one, while an ignored edit keeps the id.
        const AcDbObjectId before = d.m_segment[0].m_qxdyArr[1].entId;
        Type(d, 0, SCV_R, R + 0.00001);
        EXPECT_EQ(d.m_segment[0].m_qxdyArr[1].entId, before);
        Type(d, 0, SCV_R, R + 0.5);
        EXPECT_NE(d.m_segment[0].m_qxdyArr[1].entId, before);
        EXPECT_TRUE(before.isErased());
        EXPECT_DOUBLE_EQ(d.m_values[0][SCV_R], Decimals5(R + 0.5));
        ExpectJoined(d);
    });
}

TEST_F(TraverSCDlgTest, ASymmetricSegmentCopiesItsFirstSpiral) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        d.m_spiralKind[0] = L"Ls";
        d.m_symmetric[0] = 1;
        d.UpdateData(FALSE);
        // The handler is what brings the enabled state of the edits in line with the flag; setting
        // the member alone does not do that.
        d.OnMethodChanged();
        EXPECT_FALSE(Enabled(d, CTraverSCDlg::EditOf(0, SCV_LS2)));
        Type(d, 0, SCV_LS1, 30);
        EXPECT_DOUBLE_EQ(d.m_values[0][SCV_LS1], 30);
        EXPECT_DOUBLE_EQ(d.m_values[0][SCV_LS2], 30);
        ExpectJoined(d);
    });
}

TEST_F(TraverSCDlgTest, MethodsSetTheSymmetricFlagAndTheEnabledValues) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        struct Row {
            const wchar_t* method;
            int mode;
            bool symmetric;
            // Rows with two edits are filled up with -1, which matches no value because the
            // indices start at 0.
            int editsOn[3];
        };
        const Row rows[] = {
            {L"T+R", 1, true, {SCV_T1, SCV_R, -1}},
            {L"T1+Ls1+R", 1, false, {SCV_T1, SCV_LS1, SCV_R}},
            {L"T2+Ls1+Ls2", 1, false, {SCV_T2, SCV_LS1, SCV_LS2}},
            {L"E+Ls", 2, true, {SCV_E, SCV_LS1, -1}},
            {L"E+Ls2+R", 2, false, {SCV_E, SCV_LS2, SCV_R}},
        };
        for (const Row& r : rows) {
            SCOPED_TRACE(r.method);
            SetMethod(d, 0, r.mode, r.method);
            EXPECT_EQ(d.m_symmetric[0] != 0, r.symmetric);
            EXPECT_FALSE(Enabled(d, CTraverSCDlg::IDC_SYM1));
            // The loop covers all values, so an edit that is enabled without being listed fails as
            // well.
            for (int v = 0; v < SCV_COUNT; ++v) {
                bool on = false;
                for (int e : r.editsOn)
                    on = on || e == v;
                EXPECT_EQ(Enabled(d, CTraverSCDlg::EditOf(0, v)), on) << v;
            }
        }
    });
}

TEST_F(TraverSCDlgTest, AnyRadioResetsTheMethodsOfBothSegments) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        // Neither method is the default of its mode, so the reset shows in both segments.
        SetMethod(d, 0, 1, L"T2+Ls2+R");
        SetMethod(d, 1, 2, L"E+Ls1+R");
        // A click on segment 1's own radio also resets segment 2.
        d.OnControlModeChanged();
        EXPECT_EQ(d.m_method[0], CString(L"T+Ls"));
        EXPECT_EQ(d.m_method[1], CString(L"E+Ls"));
        // The counts are those of the segments' own modes: five methods by external distance for
        // segment 2, eight by tangent for segment 1.
        EXPECT_EQ(d.m_methodCombo[1].GetCount(), 5);
        EXPECT_EQ(d.m_methodCombo[0].GetCount(), 8);
    });
}

TEST_F(TraverSCDlgTest, AFailingEditRestoresEveryValue) {
    DrawPair();
    Run([&](CTraverSCDlg& d) {
        SetMethod(d, 0, 1, L"T+Ls");
        double before[2][SCV_COUNT];
        // The snapshot is taken after SetMethod, so it holds the state just before the failing
        // edit.
        std::memcpy(before, d.m_values, sizeof(before));
        const AcDbObjectId drawn = d.m_segment[1].m_qxdyArr[1].entId;
        DL::HideToolTip();
        Type(d, 0, SCV_T1, 400); // the first line is 300 long
        for (int s = 0; s < 2; ++s)
            for (int v = 0; v < SCV_COUNT; ++v)
                EXPECT_EQ(d.m_values[s][v], before[s][v]) << s << " " << v;
        // Both corners turn by 40° with tangents of 150, so the radii are equal and the ratio
        // starts at 1.
        EXPECT_EQ(d.m_ratio, 1.0);
        EXPECT_EQ(d.m_segment[1].m_qxdyArr[1].entId, drawn);
        EXPECT_TRUE(DL::BalloonToolTip().IsShown());
    });
}

TEST_F(TraverSCDlgTest, CancelLeavesNoCurveOfTheDialog) {
    DrawPair();
    // The edit makes the dialog redraw the pair, so Cancel has new curves to remove. The count of
    // 0 also covers the pair that DrawPair put on the layer, while the three lines stay.
    const INT_PTR answer = Run([&](CTraverSCDlg& d) { Type(d, 0, SCV_R, d.m_values[0][SCV_R] - 5); });
    EXPECT_EQ(answer, IDCANCEL);
    int lines = 0, curves = 0;
    Count(lines, curves);
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(curves, 0);
}

TEST_F(TraverSCDlgTest, OkJoinsTheLinesAndErasesTheCommonTangent) {
    DrawPair();
    const INT_PTR answer = Run([&](CTraverSCDlg& d) { d.OnBtnOK(); });
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(tangent.isErased());
    AcGePoint3d s, e;
    ASSERT_TRUE(Ends(line1, s, e));
    // Either end of the line may be the trimmed one, so both are tried.
    EXPECT_TRUE(Near(e, result[0].m_spt, 1e-3) || Near(s, result[0].m_spt, 1e-3));
    ASSERT_TRUE(Ends(line2, s, e));
    EXPECT_TRUE(Near(s, result[1].m_ept, 1e-3) || Near(e, result[1].m_ept, 1e-3));
}

} // namespace
