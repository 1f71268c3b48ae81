// The ramp end: ic_drawendmostarc on two edge lines drawn by the test, the
// dialog answered by the UI driver: the end arc tangent to both edges (and
// the long way round when reversed), a taper past the edge's end, Refresh
// and Cancel or Esc leaving nothing, Refresh and OK leaving one end,
// parallel edges refused with the dialog kept open, running object snaps
// changing nothing, the settings' defaults, and quitting at the second edge.
#include "ramptest.h"

#include "rampwork/ramptools/rampend.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/line3d.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::ramptools::CEndOfRampDesignDlg;

// Draws the two edges and builds the script for the picks and the dialog. The edges are kept as
// members because the tests have to tell them from the tapers, which are lines too.
class RampEndTest : public ramptest::RampTest {
protected:
    // Edge 1 along +x from the corner, edge 2 at the angle (degrees).
    void Edges(double angle, double y2 = 0) {
        corner = At(0, 0);
        edge1 = Line(corner, At(100, 0));
        dir2 = ge::directionAt(angle * ge::kPi / 180);
        // With y2 = 0 both edges start at the corner; another y2 lifts edge 2, so that parallel
        // edges don't lie on each other.
        start2 = At(0, y2);
        edge2 = Line(start2, start2 + dir2 * 100);
    }
    // Both picks are at the middle of their edge, away from the corner, where either line could be
    // found.
    std::wstring Picks() const { return Pick(edge1, At(50, 0)) + Pick(edge2, start2 + dir2 * 50); }
    // The steps that fill in the dialog, in the order c1, c2, l1, l2, r. The caller adds the
    // button to press.
    static std::wstring Values(double c1, double c2, double l1, double l2, double r, bool reverse = false) {
        wchar_t text[200];
        // The joined steps are themselves the format string, so they may hold no percent sign but
        // the five %g, and these have to stay in the order of the arguments. %g writes 20 as 20,
        // without decimals.
        std::swprintf(text, 200,
                      step::Lines({step::Set(CEndOfRampDesignDlg::IDC_C1, L"%g"),
                                   step::Set(CEndOfRampDesignDlg::IDC_C2, L"%g"),
                                   step::Set(CEndOfRampDesignDlg::IDC_L1, L"%g"),
                                   step::Set(CEndOfRampDesignDlg::IDC_L2, L"%g"),
                                   step::Set(CEndOfRampDesignDlg::IDC_R, L"%g"), L""})
                          .c_str(),
                      c1, c2, l1, l2, r);
        return std::wstring(text) + (reverse ? (step::Check(CEndOfRampDesignDlg::IDC_REVERSE) + L"\n") : L"");
    }
    std::vector<AcDbObjectId> Arcs() { return suitetest::EntitiesOf<AcDbArc>(Db()); }
    std::vector<AcDbObjectId> Lines() { return suitetest::EntitiesOf<AcDbLine>(Db()); }
    // Returns through references because ASSERT_EQ needs a void function. If the arc can't be
    // opened the caller goes on with the values it passed in.
    static void ArcOf(AcDbObjectId id, AcGePoint3d& centre, double& radius, double& sweep) {
        AcDbArc* arc = nullptr;
        ASSERT_EQ(acdbOpenObject(arc, id, AcDb::kForRead), Acad::eOk);
        centre = arc->center();
        radius = arc->radius();
        sweep = arc->endAngle() - arc->startAngle();
        // An arc that passes angle 0 has its end angle below its start: from 5.5 to 1.0 the
        // difference is -4.5, and the sweep is 1.78.
        if (sweep < 0) sweep += 2 * ge::kPi;
        // An object left open for reading could not be opened for writing when the test erases it.
        arc->close();
    }
    AcGePoint3d corner, start2;
    AcGeVector3d dir2;
    AcDbObjectId edge1, edge2;
};

TEST_F(RampEndTest, TheEndArcIsTangentToBothEdgesAndReversedTakesTheLongWay) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        Edges(60);
        Script(Picks() + Values(0, 0, 20, 20, 5, reverse) + step::Click(CEndOfRampDesignDlg::IDC_OK));
        EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
        const auto arcs = Arcs();
        ASSERT_EQ(arcs.size(), 1u);
        AcGePoint3d centre;
        double radius = 0, sweep = 0;
        ArcOf(arcs[0], centre, radius, sweep);
        EXPECT_NEAR(radius, 5, 1e-12);
        // Measured to the unbounded line through the edge, so it doesn't matter where along the
        // edge the arc touches. A centre between edges 60° apart is 5 / sin 30° = 10 from the
        // corner, with an arc of 120°, or 240° when reversed.
        EXPECT_NEAR(AcGeLine3d(corner, At(100, 0)).distanceTo(centre), 5, 1e-9);
        EXPECT_NEAR(AcGeLine3d(start2, start2 + dir2).distanceTo(centre), 5, 1e-9);
        EXPECT_EQ(sweep > ge::kPi, reverse) << "the minor arc, or reversed the major one";
        EXPECT_EQ(Lines().size(), 4u) << "the two edges and the two tapers";
        // The second pass draws new edges and counts from nothing again, so the edges go as well
        // as the end.
        KV::Erase(arcs[0]);
        for (const AcDbObjectId& id : Lines())
            KV::Erase(id);
    }
}

TEST_F(RampEndTest, ATaperLongerThanTheEdgeEndsAtTheEdgesEnd) {
    Edges(60);
    // Taper 1 is asked to be 500 long on an edge of 100.
    Script(Picks() + Values(0, 0, 500, 20, 5) + step::Click(CEndOfRampDesignDlg::IDC_OK));
    EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
    bool found = false;
    for (const AcDbObjectId& id : Lines()) {
        // Edge 1 itself ends at (100, 0), so without this the test would pass with no taper there.
        if (id == edge1 || id == edge2) continue;
        AcDbLine* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        found = found || line->endPoint().isEqualTo(At(100, 0), AcGeTol(1e-6, 1e-6));
        line->close();
    }
    EXPECT_TRUE(found) << "taper 1 ends at edge 1's end";
}

TEST_F(RampEndTest, RefreshThenCancelOrEscLeavesNothingAndRefreshThenOkOneEnd) {
    const struct {
        const char* what;
        std::wstring steps;
        // The two edges count among the lines: 2 means that nothing else is left, 4 that one pair
        // of tapers is. An OK that kept the refreshed end beside its own would give 2 arcs and 6
        // lines.
        size_t arcs, lines;
    } kRuns[] = {
        {"refresh twice, Cancel",
         step::Lines({step::Click(CEndOfRampDesignDlg::IDC_REFRESH),
                      step::Click(CEndOfRampDesignDlg::IDC_REFRESH),
                      step::Click(CEndOfRampDesignDlg::IDC_CANCEL)}),
         0, 2},
        {"refresh, Esc", step::Lines({step::Click(CEndOfRampDesignDlg::IDC_REFRESH), L"cancel"}), 0, 2},
        {"refresh, OK",
         step::Lines(
             {step::Click(CEndOfRampDesignDlg::IDC_REFRESH), step::Click(CEndOfRampDesignDlg::IDC_OK)}),
         1, 4},
    };
    for (const auto& run : kRuns) {
        SCOPED_TRACE(run.what);
        for (const AcDbObjectId& id : Arcs())
            KV::Erase(id);
        for (const AcDbObjectId& id : Lines())
            KV::Erase(id);
        Edges(60);
        Script(Picks() + Values(0, 0, 20, 20, 5) + run.steps);
        EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
        EXPECT_EQ(Arcs().size(), run.arcs);
        EXPECT_EQ(Lines().size(), run.lines);
        // Checked after each way of closing, as the edges picked for the dialog must not stay
        // highlighted.
        EXPECT_FALSE(Highlighted(edge1));
        EXPECT_FALSE(Highlighted(edge2));
    }
}

TEST_F(RampEndTest, ParallelEdgesAreRefusedAndTheDialogStaysOpen) {
    Edges(0, 30); // edge 2 parallel to edge 1, 30 above
    // The Cancel after the refused OK is what closes the dialog. With c1 and c2 at 0 the edges
    // stay 30 apart and have no intersection to build the end from.
    Script(Picks() + Values(0, 0, 20, 20, 5) + step::Click(CEndOfRampDesignDlg::IDC_OK) + L"\n" +
           step::Click(CEndOfRampDesignDlg::IDC_CANCEL));
    EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
    EXPECT_NE(Printed().find(L"\n 选中两个实体偏移,c1,c2,后找不到交点!"), std::wstring::npos);
    EXPECT_TRUE(Arcs().empty());
    // The tapers must not be drawn before the intersection is found.
    EXPECT_EQ(Lines().size(), 2u);
}

TEST_F(RampEndTest, RunningObjectSnapsChangeNothing) {
    Edges(60);
    Script(Picks() + Values(0, 0, 20, 20, 5) + step::Click(CEndOfRampDesignDlg::IDC_OK));
    EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
    ASSERT_EQ(Arcs().size(), 1u);
    // The centre from a first run, before the test turns on any snaps, to compare the second run
    // with.
    AcGePoint3d plain;
    double radius = 0, sweep = 0;
    ArcOf(Arcs()[0], plain, radius, sweep);
    KV::Erase(Arcs()[0]);
    for (const AcDbObjectId& id : Lines())
        KV::Erase(id);

    KV::SetCADVar(L"OSMODE", 1 | 2 | 32); // end points, midpoints, intersections
    // The same edges as before, so the two centres can be compared directly. They share the
    // corner, an end point that a running snap could pull a nearby point to.
    Edges(60);
    Script(Picks() + Values(0, 0, 20, 20, 5) + step::Click(CEndOfRampDesignDlg::IDC_OK));
    EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
    ASSERT_EQ(Arcs().size(), 1u);
    AcGePoint3d snapped;
    ArcOf(Arcs()[0], snapped, radius, sweep);
    EXPECT_TRUE(snapped.isEqualTo(plain, AcGeTol(1e-9, 1e-9)));
    // The command may change OSMODE while it draws, but has to leave the user's value in place.
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 1 | 2 | 32) << "given back";
}

TEST_F(RampEndTest, MissingSettingsGiveFiveForAllAndQuittingTheSecondEdgeHighlightsNothing) {
    // Opened by itself and before the command, so that nothing in this test can have stored a
    // value first.
    CEndOfRampDesignDlg dialog;
    Script(L"cancel");
    dialog.DoModal();
    for (double value : {dialog.m_C1, dialog.m_C2, dialog.m_L1, dialog.m_L2, dialog.m_R})
        EXPECT_EQ(value, 5);

    Edges(60);
    // Edge 1 is already picked when Enter ends the second prompt, so it is the one that could be
    // left highlighted.
    Script(Pick(edge1, At(50, 0)) + L"\n");
    EXPECT_EQ(Eval(L"(ic_drawendmostarc)"), L"nil");
    EXPECT_FALSE(Highlighted(edge1));
    EXPECT_FALSE(Highlighted(edge2));
}

} // namespace
