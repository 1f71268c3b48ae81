// Openings in green belts: the automatic break at an interval (one belt,
// every belt across the road, a belt too short), the break between two
// points, the cut along a line and the cuts that find no pair, and the
// green-belt edit dialog on the processor's own edits.
#include "planworks/beltcommands/beltcommands.h"
#include "planworks/facilities/greenbeltedit.h"
#include "planworks/greenbelts/greenbeltproc.h"

#include "facilitytest.h"
#include "plantest.h"

#include "drafting/entcreate.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/tracelines.h"

#include "db/dbents.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::kE;
using plantest::kN;
using plantest::P;
using Span = std::pair<double, double>;

class BeltBreakTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"ROAD-1");
        AddLayer(L"ROAD");
        acdbRegApp(L"RAVOV");
    }
    // A belt of the width (2 unless told) drawn along the centre from x
    // `from` to `to` at y.
    void Belt(double from, double to, double y, double width = 2) {
        const AcDbObjectId centre = Line(P(from, y), P(to, y));
        CLHDProc proc;
        AcDbObjectIdArray centres;
        centres.append(centre);
        proc.DrawBeltsAlong(centres, width, L"ROAD-1");
        KV::Erase(centre);
    }
    // The x spans (from kE, rounded to mm) of the edge lines at y, in order.
    std::vector<Span> EdgeSpans(double y) {
        std::vector<Span> spans;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                if (std::fabs(line.startPoint().y - kN - y) > 1e-6) return;
                const double a = line.startPoint().x - kE, b = line.endPoint().x - kE;
                spans.emplace_back(Mm(std::min(a, b)), Mm(std::max(a, b)));
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        std::sort(spans.begin(), spans.end());
        return spans;
    }
    // The x (from kE, rounded to mm) of the middles of the arcs on "ROAD-1"
    // centred strictly between low and high: the apexes of the arcs that
    // close the openings, sorted (the belt's own end arcs left out).
    std::vector<double> OpeningApexes(double low, double high) {
        std::vector<double> apexes;
        suitetest::ForEachEntity<AcDbArc>(
            Db(),
            [&](const AcDbArc& arc) {
                const double centre = arc.center().x - kE;
                if (centre <= low + 1e-6 || centre >= high - 1e-6) return;
                AcGePoint3d mid;
                double end = 0, length = 0;
                arc.getEndParam(end);
                arc.getDistAtParam(end, length);
                arc.getPointAtDist(length / 2, mid);
                apexes.push_back(Mm(mid.x - kE));
            },
            suitetest::EntityFilter().Layer(L"ROAD-1"));
        std::sort(apexes.begin(), apexes.end());
        return apexes;
    }
    static double Mm(double x) { return std::round(x * 1000) / 1000; }
};

TEST_F(BeltBreakTest, AnAutomaticBreakEveryTwentyLeavesTheClearWidthBetweenTheArcs) {
    Belt(0, 100, 0);
    // The upper edge picked, the picked belt only, counted from x 0,
    // interval 20 and clear width 5; Enter ends.
    Script(At(50, 1) + L"\n\n" + At(0, 0) + L"\n20\n5\n\n");
    CLHDProc proc;
    proc.AutoBreakGreenBelt();
    const std::vector<Span> open = {{0, 16.5}, {23.5, 36.5}, {43.5, 56.5}, {63.5, 100}};
    EXPECT_EQ(EdgeSpans(1), open) << "stations at 20, 40 and 60, none at 80";
    EXPECT_EQ(EdgeSpans(-1), open);
    EXPECT_EQ(OpeningApexes(0, 100), (std::vector<double>{17.5, 22.5, 37.5, 42.5, 57.5, 62.5}))
        << "the end arcs bulge 1 into each opening, 5 clear between their apexes";
    ASSERT_EQ(proc.openingCorners.length(), 12);
    EXPECT_NEAR(proc.openingCorners[2].x - proc.openingCorners[1].x, 5, 1e-6);

    AcDbObjectIdArray chain;
    bool closed = false;
    ASSERT_TRUE(proc.SearchChain(suitetest::EntitiesOf<AcDbLine>(Db(), L"ROAD-1").front(), L"ROAD-1", L"", chain,
                                 closed));
    EXPECT_TRUE(closed) << "every piece of the belt is closed by its arcs";
    EXPECT_EQ(chain.length(), 4);
}

TEST_F(BeltBreakTest, ABeltShorterThanIntervalAndClearWidthIsLeftAsItWas) {
    Belt(0, 24, 0);
    const size_t before = suitetest::Entities(Db()).size();
    Script(At(12, 1) + L"\n\n" + At(0, 0) + L"\n20\n5\n");
    suitetest::CommandLineText();
    planworks::AutoBreakBeltsFn();
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"绿化带断开间距或断开净距过小!"), std::wstring::npos);
    EXPECT_NE(shown.find(L"自动断绿化带失败!"), std::wstring::npos);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{0, 24}}));
}

TEST_F(BeltBreakTest, TheWholeRoadsOpeningsLineUpAcrossParallelBelts) {
    Belt(0, 100, 0);
    Belt(5, 105, 10); // would be broken at 25, 45 and 65 on its own
    Script(At(50, 1) + L"\nZ\n" + At(0, 0) + L"\n20\n5\n\n");
    planworks::AutoBreakBeltsFn();
    const std::vector<Span> first = {{0, 16.5}, {23.5, 36.5}, {43.5, 56.5}, {63.5, 100}};
    const std::vector<Span> second = {{5, 16.5}, {23.5, 36.5}, {43.5, 56.5}, {63.5, 105}};
    EXPECT_EQ(EdgeSpans(-1), first);
    EXPECT_EQ(EdgeSpans(11), second) << "the stations of the first belt";
    EXPECT_EQ(EdgeSpans(9), second);
}

TEST_F(BeltBreakTest, ACutOfClearWidthFiveAcrossABeltTwoWideRemovesSeven) {
    Belt(0, 100, 0);
    // From above to below across x 50, the clear width 5 as offered.
    Script(At(50, 10) + L"\n" + At(50, -10) + L"\n\n\n");
    CLHDProc proc;
    proc.CutGreenBelt();
    EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{0, 46.5}, {53.5, 100}}));
    EXPECT_EQ(EdgeSpans(-1), (std::vector<Span>{{0, 46.5}, {53.5, 100}}));
    EXPECT_EQ(OpeningApexes(0, 100), (std::vector<double>{47.5, 52.5}));
    ASSERT_EQ(proc.openingCorners.length(), 4);
    EXPECT_NEAR(proc.openingCorners[0].y - kN, 1, 1e-6) << "the first edge is the one nearer the first point";
}

TEST_F(BeltBreakTest, AFilledBeltCanStillBeCut) {
    Belt(0, 100, 0);
    planworks::FillBeltsFn();
    Script(At(50, 10) + L"\n" + At(50, -10) + L"\n\n\n");
    planworks::CutBeltsFn();
    EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{0, 46.5}, {53.5, 100}}));
}

TEST_F(BeltBreakTest, ACutThatFindsNoPairOfEdgesIsUndoneWithTheCount) {
    const struct {
        double fromY, toY;
        const wchar_t* trace;
    } rows[] = {
        {5, 0, L"搜索绿化带出错,搜到数目:1"},     // across the upper edge only
        {-10, 10.5, L"搜索绿化带出错,搜到数目:3"}, // one belt and one edge of the next
    };
    for (const auto& row : rows) {
        for (const AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
        Belt(0, 100, 0);
        Belt(0, 100, 10);
        const size_t before = suitetest::Entities(Db()).size();
        suitetest::TraceLines traces;
        Script(At(50, row.fromY) + L"\n" + At(50, row.toY) + L"\n\n\n");
        planworks::CutBeltsFn();
        EXPECT_TRUE(traces.Has(row.trace)) << row.fromY;
        EXPECT_TRUE(traces.Has(L"割绿化带失败!"));
        EXPECT_EQ(suitetest::Entities(Db()).size(), before) << "undone";
        EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{0, 100}}));
    }
}

TEST_F(BeltBreakTest, ABreakOpensTheStretchBetweenThePointsLessTheBeltWidth) {
    Belt(0, 100, 0);
    Script(At(30, 0.2) + L"\n" + At(45, -0.3) + L"\n\n");
    CLHDProc proc;
    proc.BreakGreenBelt();
    EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{0, 30}, {45, 100}}));
    EXPECT_EQ(EdgeSpans(-1), (std::vector<Span>{{0, 30}, {45, 100}}));
    EXPECT_EQ(OpeningApexes(0, 100), (std::vector<double>{31, 44})) << "13 clear";
}

TEST_F(BeltBreakTest, TheBeltPairRuleTakesTheOtherEdgeOnlyFromInsideTheBelt) {
    Belt(0, 100, 0, 4); // edges at y 2 and -2
    const struct {
        double y;
        bool paired;
    } rows[] = {{1, true}, {7, false}};
    for (const auto& row : rows) {
        CLHDProc proc;
        AcDbObjectIdArray ids;
        AcDbVoidPtrArray curves;
        suitetest::TraceLines traces;
        EXPECT_EQ(proc.FindBeltPair(P(40, row.y), P(60, row.y), proc.searchHalfWidth, ids, curves), row.paired)
            << row.y;
        EXPECT_EQ(curves.length(), row.paired ? 2 : 0);
        EXPECT_EQ(traces.Has(L"搜索绿化带出错!"), !row.paired);
        CLHDProc::DeleteCurves(curves);
    }
}

// The edit dialog on the edits the module registers.
class BeltEditDialogTest : public BeltBreakTest {
protected:
    void SetUp() override {
        BeltBreakTest::SetUp();
        m_axis = StakedAxis(P(0, 0), P(300, 0), 0, 300, L"K1");
        Belt(20, 280, 0);
        planworks::RegisterGreenBeltEdits();
    }
    void Run(const std::vector<std::wstring>& answers) {
        planworks::CEditLhdDlg dialog;
        dialog.m_centreLine.append(m_axis);
        for (const std::wstring& a : answers)
            Script(a);
        dialog.DoModal();
    }
    AcDbObjectId m_axis;
};

TEST_F(BeltEditDialogTest, TwoCutsRecordTwoRangesAndNothingSaysNotAvailable) {
    namespace step = suitetest::step;
    using Dlg = planworks::CEditLhdDlg;
    suitetest::CommandLineText();
    Run({step::Lines({step::Choose(Dlg::IDC_STYLE, Dlg::kCut), step::Set(Dlg::IDC_EDIT_GAP, L"5"),
                      step::Click(Dlg::IDC_DESIGN)}),
         At(50, 10), At(50, -10), At(150, 10), At(150, -10), L"<esc>", L"cancel"});
    EXPECT_EQ(suitetest::CommandLineText().find(L"此功能尚未提供"), std::wstring::npos);
    EXPECT_EQ(facilitytest::PendingRanges(), (std::vector<Span>{{46.5, 53.5}, {146.5, 153.5}}));
    EXPECT_EQ(EdgeSpans(1), (std::vector<Span>{{20, 46.5}, {53.5, 146.5}, {153.5, 280}}));
}

TEST_F(BeltEditDialogTest, ABreakOutsideTheBeltChangesNothingAndRecordsNothing) {
    namespace step = suitetest::step;
    using Dlg = planworks::CEditLhdDlg;
    const size_t before = suitetest::Entities(Db()).size();
    Run({step::Lines({step::Choose(Dlg::IDC_STYLE, Dlg::kBreakBetween), step::Click(Dlg::IDC_DESIGN)}), At(50, 20),
         At(60, 20), L"<esc>", L"cancel"});
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    EXPECT_TRUE(facilitytest::PendingRanges().empty());
}

} // namespace
