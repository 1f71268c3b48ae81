// The combinations in road mode on a staked road drawn by the test: line,
// a line–arc transition, the arc, an S-type transition and the last arc,
// each piece on "AXIS" with the stakes of "DOZI_K". A first curve drawn from
// its arc to its line is turned round, a second curve that does not start
// on the first one's arc is refused, the same curve twice is refused;
// Cancel shows the road again, OK rebuilds its stakes over the final curves
// and gives them the road information of the third element.
#include "combinations.h"
#include "ramptest.h"

#include "rampwork/curvemethod/arcarcdlg.h"

#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/frame/layers.h"
#include "testkit/dialogsteps.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::shell::Combination;
using rampwork::shell::CombinationHandOver;

std::optional<CombinationHandOver> g_roadHandOver;
int g_roadAnswer = IDCANCEL;
std::vector<AcDbObjectId> g_hiddenSeen; // the road pieces hidden while the dialog ran
std::vector<AcDbObjectId> g_watch;

// Records what it was handed and, on OK, what it hands back.
int RoadDialogDouble(Combination, CombinationHandOver& handOver) {
    g_roadHandOver = handOver;
    g_hiddenSeen.clear();
    for (const AcDbObjectId& id : g_watch) {
        bool visible = true;
        if (KV::IsVisible(id, visible) && !visible) g_hiddenSeen.push_back(id);
    }
    if (g_roadAnswer == IDOK) {
        for (HhQx::CQxData* curve : {&handOver.curve1, &handOver.curve2}) {
            HhQx::CQxData final = *curve;
            final.Draw(L"AXIS", true);
            *curve = final;
        }
        g_roadHandOver = handOver;
    }
    return g_roadAnswer;
}

double AngleAt(const AcGePoint3d& centre, const AcGePoint3d& p) {
    return ge::angleOf(p.x - centre.x, p.y - centre.y);
}

class RoadModeTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        m_before = rampwork::shell::SetCombinationDialogRunner(RoadDialogDouble);
        g_roadHandOver.reset();
        g_roadAnswer = IDCANCEL;
        g_watch.clear();
        EnsureTestLayer(L"AXIS");
    }
    void TearDown() override {
        rampwork::shell::SetCombinationDialogRunner(m_before);
        RampTest::TearDown();
    }

    // The stake range of a piece under "DOZI_K".
    static void Stake(AcDbObjectId id, double& at, double length) {
        const double range[3] = {at, at + length, 0};
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"DOZI_K", 1010, range));
        at += length;
    }
    static bool StakeOf(AcDbObjectId id, double range[3]) {
        double (&out)[3] = *reinterpret_cast<double(*)[3]>(range);
        return KV::EntGetData(id, 1010, out, L"DOZI_K");
    }
    // The curve drawn as road pieces, tagged as one curve, staked on.
    void DrawCurve(HhQx::CQxData& curve, double& stake) {
        curve.Draw(L"AXIS", true);
        ASSERT_TRUE(curve.WriteExtendData(true, L""));
        for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
            Stake(curve.m_qxdyArr[i].entId, stake, curve.m_qxdyArr[i].L);
            g_watch.push_back(curve.m_qxdyArr[i].entId);
        }
    }
    // An arc piece about the centre from one point to the other, travelled
    // to the turn side.
    AcDbObjectId ArcPiece(const AcGePoint3d& centre, double radius, const AcGePoint3d& from, const AcGePoint3d& to,
                          int turn, double& stake) {
        const double a = AngleAt(centre, from), b = AngleAt(centre, to);
        const AcDbObjectId id = turn == -1 ? Arc(centre, radius, a, b, L"AXIS") : Arc(centre, radius, b, a, L"AXIS");
        double sweep = turn == -1 ? b - a : a - b;
        if (sweep < 0) sweep += ge::kTwoPi;
        Stake(id, stake, sweep * radius);
        return id;
    }

    // The road: line, curve 1 (line to circle 2, drawn from its arc to its
    // line when asked), the arc of circle 2, curve 2 (S-type to circle 3),
    // the arc of circle 3. Circle 3's arc alone carries road information.
    void DrawRoad(bool firstReversed) {
        const AcGePoint3d c2 = At(0, 100.5), c3 = At(0, 252.5);
        CString message;
        // Turns that travel circle 2 one way.
        for (int t1 : {1, -1}) {
            for (int t2 : {1, -1}) {
                double length = 0;
                curve1 = HhQx::CQxData();
                curve2 = HhQx::CQxData();
                if (!HhqxGlobe::CalcZHQxData(c2, At(-300, 0), At(300, 0), length, 100, t1, curve1, message)) continue;
                if (!HhqxGlobe::CalcYYSQxData(c2, c3, 100, 50, 1.0, 0, t2, curve2, message, false)) continue;
                if (curve1.k == curve2.k) goto found;
            }
        }
        FAIL() << "no road of one travel: " << platform::WideToUtf8(message.GetString());
    found:
        double stake = 0;
        const AcGeVector3d in = ge::directionAt(curve1.dAng0);
        line = Line(curve1.m_spt - in * 200, curve1.m_spt, L"AXIS");
        Stake(line, stake, 200);
        g_watch.push_back(line);
        HhQx::CQxData drawn1 = curve1;
        if (firstReversed) drawn1.Reverse();
        DrawCurve(drawn1, stake);
        piece1 = drawn1.m_qxdyArr[0].entId;
        arc2 = ArcPiece(c2, 100, curve1.m_ept, curve2.m_spt, curve1.k, stake);
        HhQx::CQxData drawn2 = curve2;
        DrawCurve(drawn2, stake);
        piece2 = drawn2.m_qxdyArr[0].entId;
        const AcGePoint3d beyond =
            c3 + (curve2.m_ept - c3).rotateBy(curve2.k * 1.0, AcGeVector3d::kZAxis); // the S turns back
        arc3 = ArcPiece(c3, 50, curve2.m_ept, beyond, -curve2.k, stake);
        OxData info(arc3);
        EXPECT_TRUE(info.SetxData(L"VORLZYXX", 1000, L"匝道A"));
        EXPECT_TRUE(info.SetxData(L"VORLZYXX", 1040, 40.0));
        EXPECT_TRUE(info.SetxData(L"VORLZYXX", 1070, 2));
    }
    std::wstring PickFirst() const { return Pick(piece1, PointOn(piece1)); }
    std::wstring PickSecond() const { return Pick(piece2, PointOn(piece2)); }
    static AcGePoint3d PointOn(AcDbObjectId id) {
        AcDbCurve* curve = nullptr;
        AcGePoint3d p;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return p;
        double a = 0, b = 0;
        curve->getStartParam(a);
        curve->getEndParam(b);
        curve->getPointAtParam((a + b) / 2, p);
        curve->close();
        return p;
    }

    rampwork::shell::CombinationDialogRunner m_before = nullptr;
    HhQx::CQxData curve1, curve2;
    AcDbObjectId line, piece1, arc2, piece2, arc3;
};

TEST_F(RoadModeTest, AFirstCurveDrawnFromItsArcIsTurnedAndCancelShowsTheRoadAgain) {
    DrawRoad(true);
    Script(PickFirst() + PickSecond());
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    ASSERT_TRUE(g_roadHandOver.has_value()) << platform::WideToUtf8(Printed());
    const CombinationHandOver& h = *g_roadHandOver;
    EXPECT_TRUE(h.curve1.m_spt.isEqualTo(curve1.m_spt, AcGeTol(1e-6, 1e-6))) << "from the line to the arc";
    EXPECT_EQ(h.curve1.k, curve1.k);
    EXPECT_GT(h.curve1.m_qxdyArr[0].R1, h.curve1.m_qxdyArr[0].R2);
    EXPECT_EQ(h.ids[0], line);
    EXPECT_EQ(h.ids[1], arc2);
    EXPECT_EQ(h.ids[2], arc3);
    EXPECT_EQ(h.start1.m_qxdyArr[0].entId, piece1) << "the starting state: the curves as picked";
    EXPECT_NE(std::find(g_hiddenSeen.begin(), g_hiddenSeen.end(), piece1), g_hiddenSeen.end());
    EXPECT_NE(std::find(g_hiddenSeen.begin(), g_hiddenSeen.end(), piece2), g_hiddenSeen.end());
    for (AcDbObjectId id : {piece1, piece2}) {
        bool visible = false;
        EXPECT_TRUE(KV::IsVisible(id, visible));
        EXPECT_TRUE(visible) << "shown again after Cancel";
    }
}

TEST_F(RoadModeTest, ASecondCurveOffTheFirstCurvesArcOrTheSameCurveIsPickedAgain) {
    DrawRoad(false);
    // A curve from circle 3 to circle 2: it ends on the first curve's arc
    // but starts on circle 3.
    HhQx::CQxData back;
    CString message;
    ASSERT_TRUE(HhqxGlobe::CalcYYSQxData(At(0, 252.5), At(0, 100.5), 50, 100, 1.0, 0, curve2.k, back, message, false))
        << platform::WideToUtf8(message.GetString());
    back.Draw(L"AXIS", true);
    ASSERT_TRUE(back.WriteExtendData(true, L""));
    const AcDbObjectId wrong = back.m_qxdyArr[0].entId;
    Script(PickFirst() + Pick(wrong, PointOn(wrong)) + PickSecond());
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    EXPECT_NE(Printed().find(L"\n提示：所选的两段曲线没有和同一个圆弧相连，请重新选择。"), std::wstring::npos);
    ASSERT_TRUE(g_roadHandOver.has_value());
    EXPECT_EQ(g_roadHandOver->start2.m_qxdyArr[0].entId, piece2) << "the starting state: the curve picked";

    g_roadHandOver.reset();
    Script(PickFirst() + PickFirst() + L"\n");
    EXPECT_EQ(Eval(L"(ic_zyz)"), L"nil");
    EXPECT_NE(Printed().find(L"\n提示：选中的是同一根曲线，请重新选择。"), std::wstring::npos);
    EXPECT_FALSE(g_roadHandOver.has_value());
}

TEST_F(RoadModeTest, OkReplacesTheRoadPiecesAndRebuildsTheStakesOverTheFinalCurves) {
    DrawRoad(false);
    g_roadAnswer = IDOK;
    Script(PickFirst() + PickSecond());
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    ASSERT_TRUE(g_roadHandOver.has_value()) << platform::WideToUtf8(Printed());
    EXPECT_TRUE(piece1.isErased());
    EXPECT_TRUE(piece2.isErased());
    EXPECT_EQ(Printed().find(L"自动重新定义桩号失败"), std::wstring::npos) << platform::WideToUtf8(Printed());
    for (const HhQx::CQxData* curve : {&g_roadHandOver->curve1, &g_roadHandOver->curve2}) {
        for (INT_PTR i = 0; i < curve->m_qxdyArr.GetSize(); ++i) {
            const AcDbObjectId id = curve->m_qxdyArr[i].entId;
            double range[3] = {0, 0, 0};
            EXPECT_TRUE(StakeOf(id, range)) << "the final piece carries the road's stakes";
            EXPECT_NEAR(range[1] - range[0], curve->m_qxdyArr[i].L, 1e-3);
            CString name;
            EXPECT_TRUE(KV::EntGetData(id, 1000, name, L"VORLZYXX"));
            EXPECT_EQ(name, L"匝道A") << "from the third element";
        }
    }
    double range[3] = {0, 0, 0};
    ASSERT_TRUE(StakeOf(line, range));
    EXPECT_NEAR(range[0], 0, 1e-9);
}

TEST_F(RoadModeTest, AnEditedSCurveOfTheRoadRewritesItsStakesOverTheWorkingCircles) {
    DrawRoad(false);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, piece2), Acad::eOk);
    resbuf* value = acutBuildList(RTENAME, name, RTNONE);
    ASSERT_EQ(acedPutSym(L"e", value), RTNORM);
    acutRelRb(value);
    // R2 of the last circle typed (45: the circles stay apart; the
    // real-time check answered), both
    // circles trimmed to the curve so that the road stays one chain, OK.
    using rampwork::curvemethod::CYYSCDlg;
    Script(step::Lines({step::Set(CYYSCDlg::IDC_R2, L"45"), step::Click(CYYSCDlg::IDC_REFRESH), L"cancel",
                        step::Check(CYYSCDlg::IDC_TRIM1), step::Check(CYYSCDlg::IDC_TRIM2), L"ok", L""}));
    EXPECT_EQ(Eval(L"(ic_s e)"), L"nil");
    std::wstring all;
    for (const std::wstring& l : platform::Interaction::Instance().Transcript())
        all += l + L"\n";
    EXPECT_TRUE(piece2.isErased()) << "the old curve's pieces go" << platform::WideToUtf8(all);
    EXPECT_EQ(all.find(L"自动重新定义桩号失败"), std::wstring::npos) << platform::WideToUtf8(all);
    // The new S curve: tagged pieces on "AXIS" off circle 2, carrying stakes
    // that follow the first curve and circle 2's arc.
    HhQx::CurveArray road;
    ASSERT_TRUE(HhQx::GetQxDataArr_DefineZh(line, road, L"DOZI_K")) << "the road reads again from its stakes"
                                                                     << platform::WideToUtf8(all);
    bool found = false;
    for (INT_PTR c = 0; c < road.GetSize(); ++c) {
        if (road[c].nQxType != 7) continue;
        found = true;
        for (INT_PTR i = 0; i < road[c].m_qxdyArr.GetSize(); ++i) {
            double range[3] = {0, 0, 0};
            EXPECT_TRUE(StakeOf(road[c].m_qxdyArr[i].entId, range));
            EXPECT_NEAR(range[1] - range[0], road[c].m_qxdyArr[i].L, 1e-3);
        }
    }
    EXPECT_TRUE(found) << "the S curve is part of the road";
    bool circle3 = false;
    for (INT_PTR c = 0; c < road.GetSize(); ++c)
        for (INT_PTR i = 0; i < road[c].m_qxdyArr.GetSize(); ++i)
            circle3 = circle3 || (road[c].m_qxdyArr[i].nType == 1 && std::fabs(road[c].m_qxdyArr[i].R1 - 45) < 1e-6);
    EXPECT_TRUE(circle3) << "circle 3's working arc, at its new radius, in the road";
    EXPECT_TRUE(arc3.isErased()) << "the picked arc replaced by its working copy";
}

} // namespace
