// Widening by hand at a curve: the widened edge along the arc on the inside
// of the turn and the transitions before and after it.
#include "facilitytest.h"
#include "plantest.h"

#include "planworks/facilities/widening.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::P;
namespace step = suitetest::step;
using WideningDlg = planworks::CDLJKManualDlg;

constexpr double kWideningTestTol = 1e-3;
constexpr double kTurn = 0.25; // the arc's angle: 50 of arc at radius 200

// Road must run before Widen, since Widen picks the centre line and the arc by the handles of the
// ids Road stores. The results are then read back from the drawing by layer, so each edge the
// tests count has to lie on "XRoad".
class ManualWideningTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"}) // "Axis" is there
            AddLayer(layer);
    }
    // A road from stake 0 to 250: a line of 100 east, an arc of 50 turning
    // left (or right) at radius 200, and a line of 100.
    void Road(bool leftTurn) {
        m_axis = StakedAxis(P(0, 0), P(100, 0), 0, 100);
        const double side = leftTurn ? 1 : -1;
        // The centre lies on the inside of the turn, 200 above the road for a left turn and 200
        // below it for a right one.
        const AcGePoint3d centre = P(0, 0) + AcGeVector3d(100, 200 * side, 0);
        // An AcDbArc runs counterclockwise from its start angle to its end angle. A left turn
        // therefore starts at the bottom of the circle, where the first line ends; a right turn
        // has its end angle there, at the top, so the entity runs against the stakes.
        const double from = leftTurn ? -std::numbers::pi / 2 : std::numbers::pi / 2 - kTurn;
        auto* arc = new AcDbArc(centre, 200, from, from + kTurn);
        arc->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(arc, true, m_arc), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(m_arc, L"K", L"主线", 100, 150, leftTurn ? 1 : -1, false));
        const double heading = side * kTurn;
        // For a left turn this is about (149.48, 6.22), for a right turn (149.48, -6.22); the last
        // line leaves from here along the arc's tangent.
        const AcGePoint3d arcEnd =
            centre + AcGeVector3d(200 * std::sin(kTurn), -200 * side * std::cos(kTurn), 0);
        StakedAxis(arcEnd, arcEnd + AcGeVector3d(100 * std::cos(heading), 100 * std::sin(heading), 0), 150,
                   250);
    }
    // dl_manualdljk on the road: the values typed, the arc chosen, the
    // edges on "XRoad", then the dialog shown again cancelled.
    void Widen(std::vector<std::wstring> values) {
        std::wstring script = facilitytest::PickByHandle(m_axis) + L"\n";
        for (const std::wstring& value : values)
            script += value + L"\n";
        // The whole input is queued before the command starts, so the order must match the
        // prompts: the arc's handle answers the pick opened by the button, and the last "cancel"
        // ends the loop that shows the dialog again.
        script += step::Lines({step::Choose(WideningDlg::IDC_LAYER, L"XRoad"),
                               step::Click(WideningDlg::IDC_SELECT_ARC), facilitytest::PickByHandle(m_arc),
                               L"ok", L"cancel"});
        Script(script);
        planworks::ManualWideningFn();
    }
    std::vector<std::vector<AcGePoint2d>> Transitions() {
        std::vector<std::vector<AcGePoint2d>> edges;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            if (std::wstring(line.layer()) != L"XRoad") return;
            std::vector<AcGePoint2d> points;
            for (unsigned int i = 0; i < line.numVerts(); ++i) {
                AcGePoint2d p;
                line.getPointAt(i, p);
                points.push_back(p);
            }
            edges.push_back(points);
        });
        return edges;
    }
    std::vector<double> WidenedRadii() {
        std::vector<double> radii;
        suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) {
            // The centre line's own arc of radius 200 is in the same drawing; without the layer
            // test it would be counted too.
            if (std::wstring(arc.layer()) == L"XRoad") radii.push_back(arc.radius());
        });
        return radii;
    }
    static void ExpectAt(const AcGePoint2d& got, double x, double y) {
        EXPECT_NEAR(got.x - plantest::kE, x, kWideningTestTol);
        EXPECT_NEAR(got.y - plantest::kN, y, kWideningTestTol);
    }
    // The arc offset 13 inside and the start transition from 10 at stake 90
    // to 13 at the arc in 100 parts, on the side (1 left, -1 right).
    void ExpectInsideOfTurn(double side) {
        // 200 - 13 = 187 for either turn, as the inside is towards the centre; an offset to the
        // outside would give 213.
        EXPECT_EQ(WidenedRadii(), std::vector<double>{187});
        const auto edges = Transitions();
        ASSERT_EQ(edges.size(), 2u);
        // The order in which the drawing yields the two edges is not relied on: the start
        // transition is the one further west.
        const auto& before = edges[0].front().x < edges[1].front().x ? edges[0] : edges[1];
        ASSERT_EQ(before.size(), 101u) << "100 parts";
        // The first line runs along y = 0 from stake 0, so here x is the stake and y the signed
        // width.
        ExpectAt(before.front(), 90, 10 * side);
        ExpectAt(before.back(), 100, 13 * side);
    }
    AcDbObjectId m_axis, m_arc;
};

TEST_F(ManualWideningTest, ALeftTurnWidensOnTheLeft) {
    Road(true);
    // With no values typed the dialog's defaults apply: a start length of 10 puts the first point
    // at stake 100 - 10 = 90.
    Widen({});
    ExpectInsideOfTurn(1);
}

TEST_F(ManualWideningTest, ARightTurnWidensOnTheRight) {
    Road(false);
    Widen({});
    ExpectInsideOfTurn(-1);
}

TEST_F(ManualWideningTest, AFullWidthAboveTheRadiusDrawsNothing) {
    Road(true);
    // 200 - 250 is negative, so no inside arc exists, and the transitions are left out with it.
    Widen({step::Set(WideningDlg::IDC_FULL_WIDTH, L"250")});
    EXPECT_TRUE(WidenedRadii().empty());
    EXPECT_TRUE(Transitions().empty());
}

TEST_F(ManualWideningTest, ATransitionWhoseStepRoundsToZeroIsReportedAndTheRestDrawn) {
    Road(true);
    // Over the default 100 parts this is 0.04 / 100 = 0.0004 a part.
    Widen({step::Set(WideningDlg::IDC_START_LENGTH, L"0.04")});
    EXPECT_EQ(WidenedRadii(), std::vector<double>{187});
    const auto edges = Transitions();
    ASSERT_EQ(edges.size(), 1u);
    // The end transition lies beyond x = 146 whichever way it is drawn, while the start one would
    // not pass 100.
    EXPECT_GT(edges[0].front().x - plantest::kE, 140) << "the end transition";
    EXPECT_NE(suitetest::CommandLineText().find(L"加宽起始渐变段未绘制"), std::wstring::npos);
}

TEST_F(ManualWideningTest, OkWithoutAnArcAsksForOneAndCancelKeepsTheValues) {
    Road(true);
    Script(step::Lines({facilitytest::PickByHandle(m_axis), step::Set(WideningDlg::IDC_FULL_WIDTH, L"12.5"),
                        L"ok", L"ok", L"cancel"}));
    planworks::ManualWideningFn();
    EXPECT_NE(plantest::LastMessageBox().find(L"请先选择中心线弯道弧!"), std::wstring::npos);
    EXPECT_TRUE(WidenedRadii().empty());
    // A new object starts with a full width of 13, so 12.5 can only come from the values kept by
    // the cancelled dialog.
    WideningDlg again;
    again.m_centreLine = m_axis;
    Script(L"cancel");
    again.DoModal();
    EXPECT_DOUBLE_EQ(again.m_dJKWidth, 12.5);
}

TEST_F(ManualWideningTest, AnUnstakedCentreLineIsAskedAgainAndEnterEnds) {
    Road(true);
    // The line has the right type and layer for the prompt, so only its lack of stakes can cause
    // the refusal.
    const AcDbObjectId bare = Line(P(0, 50), P(100, 50), L"Axis");
    Script(facilitytest::PickByHandle(bare) + L"\n\n"); // then Enter ends
    planworks::ManualWideningFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"没选中已定义桩号的道路中心线实体,请重选!"),
              std::wstring::npos);
    EXPECT_TRUE(Transitions().empty());
}

} // namespace
