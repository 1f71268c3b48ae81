// Tree pits along a road edge: the spacing carried across the pieces of a
// chain (one drawn against it keeping the side), the layout between two
// points in either order, the rectangle turned along the edge and the side
// asked only for an edge distance.
#include "plantest.h"

#include "planworks/facilities/treepits.h"

#include "drafting/entcreate.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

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
namespace step = suitetest::step;
using PitDlg = planworks::CDrawSCDlg;
using Spot = std::pair<double, double>;

class TreePitTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"Road");
    }
    // planworks_drawshukeng with the dialog's steps, then the answers.
    void Lay(std::initializer_list<std::wstring_view> steps, const std::wstring& answers) {
        Script(step::Lines(steps));
        Script(answers);
        planworks::TreePitsFn();
    }
    // The centres of the circular pits on "PP-PMTREE" (from the survey
    // origin, rounded to mm), sorted.
    std::vector<Spot> RoundPits() {
        std::vector<Spot> spots;
        suitetest::ForEachEntity<AcDbCircle>(
            Db(),
            [&](const AcDbCircle& pit) {
                EXPECT_DOUBLE_EQ(pit.radius(), 1) << "diameter 2";
                spots.emplace_back(Mm(pit.center().x - kE), Mm(pit.center().y - kN));
            },
            suitetest::EntityFilter().Layer(L"PP-PMTREE"));
        std::sort(spots.begin(), spots.end());
        return spots;
    }
    static double Mm(double x) { return std::round(x * 1000) / 1000 + 0.0; }
};

TEST_F(TreePitTest, TheSpacingGoesOnAcrossTheChainAndAPieceDrawnAgainstItKeepsTheSide) {
    const struct {
        bool lastReversed;
        const wchar_t* edgeDist;
        double y;
    } rows[] = {{false, L"0", 0}, {true, L"1", 1}};
    for (const auto& row : rows) {
        for (const AcDbObjectId id : suitetest::Entities(Db()))
            KV::Erase(id);
        Line(P(0, 0), P(12, 0), L"Road");
        Line(P(12, 0), P(20, 0), L"Road");
        if (row.lastReversed)
            Line(P(40, 0), P(20, 0), L"Road");
        else
            Line(P(20, 0), P(40, 0), L"Road");
        // The middle piece picked (the chain runs its way); the side above
        // the road when asked.
        const std::wstring side = *row.edgeDist == L'0' ? L"" : At(16, 10) + L"\n";
        Lay({step::Click(PitDlg::IDC_ROUND_PIT), step::Set(PitDlg::IDC_SPACING, L"5"),
             step::Set(PitDlg::IDC_EDGE_DIST, row.edgeDist), step::Click(PitDlg::IDC_CONFIRM)},
            At(16, 0) + L"\n" + side);
        std::vector<Spot> expected;
        for (const double x : {0, 5, 10, 15, 20, 25, 30, 35})
            expected.emplace_back(x, row.y);
        EXPECT_EQ(RoundPits(), expected) << "none at the chain's end, 40; last piece reversed " << row.lastReversed;
    }
}

TEST_F(TreePitTest, BetweenTwoPointsThePitsGoFromTheStartTowardsTheEnd) {
    Line(P(0, 0), P(20, 0), L"Road");
    const struct {
        double start, end;
        std::vector<Spot> pits;
    } rows[] = {
        {18, 3, {{8, 0}, {13, 0}, {18, 0}}}, // walked backwards, none at the end point
        {2, 14, {{2, 0}, {7, 0}, {12, 0}}},
        {9, 9, {}}, // start and end at one place
    };
    for (const auto& row : rows) {
        for (const AcDbObjectId id : suitetest::EntitiesOf<AcDbCircle>(Db()))
            KV::Erase(id);
        Lay({step::Click(PitDlg::IDC_ROUND_PIT), step::Click(PitDlg::IDC_SEGMENTED),
             step::Set(PitDlg::IDC_SPACING, L"5"), step::Set(PitDlg::IDC_EDGE_DIST, L"0"),
             step::Click(PitDlg::IDC_CONFIRM)},
            At(10, 0) + L"\n" + At(row.start, 1) + L"\n" + At(row.end, -1) + L"\n");
        EXPECT_EQ(RoundPits(), row.pits) << row.start << " to " << row.end;
    }
}

TEST_F(TreePitTest, ARectangularPitLiesAlongTheEdgeAndNoSideIsAskedOnTheEdge) {
    // An edge at 90°: the pits' length runs along y.
    Line(P(0, 0), P(0, 6), L"Road");
    suitetest::CommandLineText();
    Lay({step::Set(PitDlg::IDC_LENGTH, L"2"), step::Set(PitDlg::IDC_WIDTH, L"1"),
         step::Set(PitDlg::IDC_SPACING, L"5"), step::Set(PitDlg::IDC_EDGE_DIST, L"0"),
         step::Click(PitDlg::IDC_CONFIRM)},
        At(0, 3) + L"\n");
    EXPECT_EQ(suitetest::CommandLineText().find(L"点示布置方向"), std::wstring::npos);
    std::vector<std::vector<Spot>> pits;
    suitetest::ForEachEntity<AcDbPolyline>(
        Db(),
        [&](const AcDbPolyline& pit) {
            EXPECT_TRUE(pit.isClosed());
            std::vector<Spot> corners;
            for (unsigned i = 0; i < pit.numVerts(); ++i) {
                AcGePoint3d at;
                pit.getPointAt(i, at);
                corners.emplace_back(Mm(at.x - kE), Mm(at.y - kN));
            }
            pits.push_back(corners);
        },
        suitetest::EntityFilter().Layer(L"PP-PMTREE"));
    ASSERT_EQ(pits.size(), 2u) << "at 0 and 5 of 6";
    std::sort(pits.begin(), pits.end());
    EXPECT_EQ(pits[0], (std::vector<Spot>{{0.5, -1}, {0.5, 1}, {-0.5, 1}, {-0.5, -1}}));
}

TEST_F(TreePitTest, ACancelledSidePromptDrawsNothing) {
    Line(P(0, 0), P(20, 0), L"Road");
    Lay({step::Set(PitDlg::IDC_EDGE_DIST, L"1"), step::Click(PitDlg::IDC_CONFIRM)}, At(10, 0) + L"\n<esc>\n");
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-PMTREE").empty());
}

} // namespace
