// Break-line symbols: across a road from the dialog's A and B (kept as
// typed for the next time), and along a line cut open where the symbol sits.
#include "planworks/marks/breaklines.h"

#include "plantest.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using plantest::At;

using plantest::kE;
using plantest::kN;
using plantest::P;
namespace step = suitetest::step;

// Vertices are placed by exact arithmetic on survey coordinates: a few
// units in the last place of 3,000,000.
constexpr double kVertexTol = 1e-6;

std::vector<AcGePoint2d> Vertices(AcDbObjectId id) {
    std::vector<AcGePoint2d> points;
    AcDbObjectPointer<AcDbPolyline> line(id, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk) return points;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        AcGePoint2d p;
        line->getPointAt(i, p);
        points.push_back(p);
    }
    return points;
}

class BreakLineTest : public plantest::PlanTest {
protected:
    // A centre line from x 0 to 100 on "Axis" with edges on "Road": the
    // left ones at the offsets, the right ones below.
    void RoadWithEdges(std::vector<double> left, std::vector<double> right) {
        AddLayer(L"Road");
        StakedAxis(P(0, 0), P(100, 0), 0, 100);
        for (double offset : left)
            Line(P(0, offset), P(100, offset), L"Road");
        for (double offset : right)
            Line(P(0, -offset), P(100, -offset), L"Road");
    }
    std::vector<AcDbObjectId> Symbols() {
        return suitetest::EntitiesOf<AcDbPolyline>(Db(), L"Road-BreakLine");
    }
};

TEST_F(BreakLineTest, AcrossTheRoadTheStrokeRunsBPastTheOuterEdgesWithTheZigzagA) {
    RoadWithEdges({3.0, 7.5}, {6.0});
    Script(step::Lines({L"", step::Set(planworks::CBreakLineDlg::IDC_A, L"6"),
                        step::Set(planworks::CBreakLineDlg::IDC_B, L"2.5"), L"ok", At(40, 0.5)}) +
           L"\n\n"); // a pick, then Enter ends
    planworks::BreakLineFn();
    const auto symbols = Symbols();
    ASSERT_EQ(symbols.size(), 1u);
    const auto v = Vertices(symbols[0]);
    ASSERT_EQ(v.size(), 6u);
    for (const AcGePoint2d& p : {v[0], v[1], v[4], v[5]})
        EXPECT_NEAR(p.x, kE + 40, kVertexTol);
    // From the first side's outer edge + B to the other side's + B.
    const double ends[2] = {v[0].y - kN, v[5].y - kN};
    EXPECT_NEAR(std::max(ends[0], ends[1]), 7.5 + 2.5, kVertexTol);
    EXPECT_NEAR(std::min(ends[0], ends[1]), -(6.0 + 2.5), kVertexTol);
    EXPECT_NEAR(std::fabs(v[1].y - kN), 3.0, kVertexTol) << "the zigzag is A = 6 long about the centre";
    EXPECT_NEAR(std::fabs(v[2].x - v[1].x), 2.0, kVertexTol) << "its corners A/3 aside";
    EXPECT_NEAR(v[3].x - kE, 40 - (v[2].x - kE - 40), kVertexTol);

    // The next time the dialog shows the values as they were taken.
    planworks::CBreakLineDlg dialog;
    Script(L"cancel");
    dialog.DoModal();
    EXPECT_DOUBLE_EQ(dialog.m_dA, 6.0);
    EXPECT_DOUBLE_EQ(dialog.m_dB, 2.5) << "kept as a real, not cut to 2";
}

TEST_F(BreakLineTest, ARoadWithEdgesOnOneSideOnlyDrawsNothingAndAsksAgain) {
    RoadWithEdges({3.0, 7.5}, {});
    Script(step::Lines({L"", L"ok", At(40, 0.5)}) + L"\n\n"); // a pick, then Enter ends
    planworks::BreakLineFn();
    EXPECT_TRUE(Symbols().empty());
    const std::wstring shown = suitetest::CommandLineText();
    const size_t first = shown.find(L"点取道路中心线");
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_NE(shown.find(L"点取道路中心线", first + 1), std::wstring::npos)
        << "asked for the next centre line";
}

TEST_F(BreakLineTest, AlongALineTheMiddlePieceGoesAndTheSymbolSpansIt) {
    AddLayer(L"EDGE");
    const AcDbObjectId line = Line(P(0, 0), P(100, 0), L"EDGE");
    wchar_t handle[32] = {};
    line.handle().getIntoAsciiBuffer(handle, 32);
    Script(step::Lines({L"X", L"", std::wstring(L"handle ") + handle, L"10"}));
    planworks::BreakLineFn();
    std::vector<std::pair<double, double>> pieces;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& piece) {
            pieces.emplace_back(std::min(piece.startPoint().x, piece.endPoint().x) - kE,
                                std::max(piece.startPoint().x, piece.endPoint().x) - kE);
        },
        suitetest::EntityFilter().Layer(L"EDGE"));
    std::sort(pieces.begin(), pieces.end());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].first, 0, kVertexTol);
    EXPECT_NEAR(pieces[0].second, 45, kVertexTol);
    EXPECT_NEAR(pieces[1].first, 55, kVertexTol);
    EXPECT_NEAR(pieces[1].second, 100, kVertexTol);
    const auto symbols = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"EDGE");
    ASSERT_EQ(symbols.size(), 1u);
    const auto v = Vertices(symbols[0]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x - kE, 55, kVertexTol);
    EXPECT_NEAR(v[3].x - kE, 45, kVertexTol);
    EXPECT_NEAR(std::fabs(v[1].y - kN), 10.0 / 3, kVertexTol);
    EXPECT_NEAR(v[2].y - kN, -(v[1].y - kN), kVertexTol) << "the corners to either side";
}

TEST_F(BreakLineTest, ACancelledLengthChangesNothing) {
    const AcDbObjectId line = Line(P(0, 0), P(100, 0));
    wchar_t handle[32] = {};
    line.handle().getIntoAsciiBuffer(handle, 32);
    Script(step::Lines({L"X", L"", std::wstring(L"handle ") + handle, L"<esc>"}));
    planworks::BreakLineFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n用户取消!"), std::wstring::npos);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 1u);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(Db()).empty());
}

} // namespace
