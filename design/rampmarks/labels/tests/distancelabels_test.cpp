// Station distance labels on a straight road: the dimension line's
// vertices, the length, the station texts, the end marks, the refused
// stations and the dialog's enabling, and the command by the UI driver.
#include "routetest.h"

#include "rampmarks/labels/distancelabels.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadstore/htmlview.h"

#include "editorkit/edutil.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ge/planpoint.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::P;
namespace step = suitetest::step;
using DistDlg = rampmarks::CDimStakeDistDlg;

// In drawing units, for comparing drawn points with computed ones.
constexpr double kDistTol = 1e-6;

// Fixture with one straight road along the x axis, where a station is simply an x and an offset to
// the left is a positive y. Some tests call the drawing function directly with a style, others go
// through the dialog or the command; the helpers then read the polylines, lines and texts of the
// distance layer, and the checks index them in the order they were drawn.
class StakeDistanceTest : public routetest::RouteTest {
protected:
    void SetUp() override {
        RouteTest::SetUp();
        auto* line = new AcDbLine(P(0, 0), P(1500, 0));
        line->setLayer(L"Axis");
        ASSERT_EQ(DL::postToDatabase(line, true, m_road), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(m_road, L"K", routetest::kRoadName, 0, 1500, 1, false));
        AcDbObjectIdArray ids;
        ids.append(m_road);
        // The model built from the line is used twice, as the road to draw along and as the road
        // that sets the dialog's station limits.
        ASSERT_TRUE(m_model.Set(ids, false));
        double height = 0;
        int precision = 0;
        CString style;
        // The gaps are read from the label settings so that the expected points follow them;
        // height, precision and style are not used further.
        YUXDimPub::GetDimParam(height, precision, m_g6, m_g7, m_g8, style, 1000);
    }
    // The widths are those of the first segment only, which is enough for an arrow head of two
    // vertices.
    struct Pline {
        std::vector<AcGePoint3d> points;
        double startWidth = 0, endWidth = 0;
    };
    std::vector<Pline> Plines() const {
        std::vector<Pline> out;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& pl) {
                Pline p;
                for (unsigned int i = 0; i < pl.numVerts(); ++i) {
                    AcGePoint3d v;
                    pl.getPointAt(i, v);
                    p.points.push_back(v);
                }
                pl.getWidthsAt(0, p.startWidth, p.endWidth);
                out.push_back(p);
            },
            suitetest::EntityFilter().Layer(rampmarks::kDistanceLayer));
        return out;
    }
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Lines() const {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
            suitetest::EntityFilter().Layer(rampmarks::kDistanceLayer));
        return lines;
    }
    struct Text {
        std::wstring text;
        AcGePoint3d at;
        AcDb::TextHorzMode h;
        AcDb::TextVertMode v;
    };
    std::vector<Text> TextsOn() const {
        std::vector<Text> out;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                out.push_back({t.textStringConst(), t.alignmentPoint(), t.horizontalMode(), t.verticalMode()});
            },
            suitetest::EntityFilter().Layer(rampmarks::kDistanceLayer));
        return out;
    }
    // From 0 to 35 the length is no multiple of ten, so the last step of the dimension line is a
    // short one. Fields not set here keep their defaults, and the expected points depend on them.
    static DimStakeDistStyle Style(bool arrows, bool stakes) {
        DimStakeDistStyle style;
        style.start = 0;
        style.end = 35;
        style.arrows = arrows;
        style.stakes = stakes;
        style.prefixOn = false;
        return style;
    }

    AcDbObjectId m_road;
    CRoadStake m_model;
    double m_g6 = 0, m_g7 = 0, m_g8 = 0;
};

TEST_F(StakeDistanceTest, TheDimensionLineFollowsTheRoadWithAVertexEveryTenMetres) {
    // The chains are empty, so stations are written as they are measured.
    rampmarks::DrawStakeDistance(Style(false, true), m_model, CBrokenChain());
    const auto plines = Plines();
    ASSERT_EQ(plines.size(), 1u) << "slashes are lines";
    // A vertex every ten from the start, then the end itself, 5 after the last.
    const std::vector<double> at = {0, 10, 20, 30, 35};
    ASSERT_EQ(plines[0].points.size(), at.size());
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_LT(plines[0].points[i].distanceTo(P(at[i], 40)), kDistTol) << at[i] << ": L0 to the left";
    const auto texts = TextsOn();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, L"K0+000");
    // 42 is the height where the extension line ends, 2 beyond the dimension line at 40.
    EXPECT_LT(texts[0].at.distanceTo(P(-m_g8, 42)), kDistTol) << "outside the start's extension line";
    EXPECT_EQ(texts[0].h, AcDb::kTextRight);
    EXPECT_EQ(texts[0].v, AcDb::kTextBottom);
    EXPECT_EQ(texts[1].text, L"35.000");
    // The length stands over the middle, (0 + 35) / 2, one gap above the line.
    EXPECT_LT(texts[1].at.distanceTo(P(17.5, 40 + m_g8)), kDistTol);
    EXPECT_EQ(texts[2].text, L"K0+035");
    EXPECT_LT(texts[2].at.distanceTo(P(35 + m_g8, 42)), kDistTol);
    EXPECT_EQ(texts[2].v, AcDb::kTextTop);
    // Extension lines from 2 beyond the dimension line to L1 and L2; a
    // slash at 45° through each end.
    const auto lines = Lines();
    // Drawn by ends: slash and extension line at the start, then the same at the end.
    ASSERT_EQ(lines.size(), 4u);
    const AcGePoint3d s = P(0, 40), e = P(35, 40);
    const double half = 1.0; // the slash is 2 long
    // Both slashes have the same slope but are drawn from opposite ends. This one begins at about
    // (-0.707, 39.293), below left of its end point; the other begins at (35.707, 40.707), above
    // right.
    EXPECT_LT(lines[0].first.distanceTo(ge::polar(s, ge::kPi + ge::kPi / 4, half)), kDistTol);
    EXPECT_LT(lines[0].second.distanceTo(ge::polar(s, ge::kPi + ge::kPi / 4, -half)), kDistTol);
    EXPECT_LT(lines[1].first.distanceTo(P(0, 42)), kDistTol);
    EXPECT_LT(lines[1].second.distanceTo(P(0, 10)), kDistTol);
    EXPECT_LT(lines[2].first.distanceTo(ge::polar(e, ge::kPi / 4, half)), kDistTol);
    EXPECT_LT(lines[3].second.distanceTo(P(35, 10)), kDistTol);
}

TEST_F(StakeDistanceTest, ArrowsPointOutwardsWithTheirBasesInsideAndNoStationTextsWhenOff) {
    rampmarks::DrawStakeDistance(Style(true, false), m_model, CBrokenChain());
    const auto plines = Plines();
    ASSERT_EQ(plines.size(), 3u);
    const struct {
        // The base lies 2 inside the dimension line and the tip on its end, so the heads point
        // away from each other.
        AcGePoint3d base, tip;
    } heads[] = {{P(2, 40), P(0, 40)}, {P(33, 40), P(35, 40)}};
    for (size_t i = 0; i < 2; ++i) {
        // Index 0 is the dimension line; the heads follow it, start first.
        const Pline& head = plines[i + 1];
        ASSERT_EQ(head.points.size(), 2u);
        EXPECT_LT(head.points[0].distanceTo(heads[i].base), kDistTol) << i;
        EXPECT_LT(head.points[1].distanceTo(heads[i].tip), kDistTol) << i;
        // The width of 2 at the base runs down to 0 at the tip, which is what makes the segment a
        // filled triangle.
        EXPECT_DOUBLE_EQ(head.startWidth, 2.0);
        EXPECT_DOUBLE_EQ(head.endWidth, 0.0);
    }
    const auto texts = TextsOn();
    ASSERT_EQ(texts.size(), 1u) << "the length only";
    EXPECT_EQ(texts[0].text, L"35.000");
}

TEST_F(StakeDistanceTest, StationsOutsideTheRoadOrOutOfOrderAreRefusedOnTheirEdit) {
    // The limits have a small tolerance: 0.00005 below the first station passes, while 0.0002
    // outside either end does not. Equal stations are refused like reversed ones, since the
    // distance would be 0.
    const struct {
        const wchar_t *start, *end;
        const wchar_t* tip; // empty: accepted
    } cases[] = {
        {L"-0.00005", L"35", L""},
        {L"-0.0002", L"35", L"桩号 -0.0002 小于最小桩号 0"},
        {L"35", L"35", L"起始桩号应小于终止桩号!"},
        {L"40", L"35", L"起始桩号应小于终止桩号!"},
        {L"0", L"1500.0002", L"桩号 1500.0002 大于最大桩号 1500"},
    };
    for (const auto& c : cases) {
        // Clears the balloon of the round before, so the text read below belongs to this case.
        DL::HideToolTip();
        const bool accepted = *c.tip == L'\0';
        // A refused ok leaves the dialog open and needs the cancel to close it. For an accepted
        // one the dialog is gone after ok, and a cancel would be left over in the script.
        Script(step::Lines({step::Set(DistDlg::IDC_START, c.start), step::Set(DistDlg::IDC_END, c.end), L"ok"}) +
               (accepted ? L"" : L"\ncancel"));
        DistDlg dialog;
        dialog.m_road = m_model;
        EXPECT_EQ(dialog.DoModal(), accepted ? IDOK : IDCANCEL) << platform::WideToUtf8(c.start);
        if (!accepted) {
            const std::wstring tip = DL::BalloonToolTip().ShownText().GetString();
            EXPECT_NE(tip.find(c.tip), std::wstring::npos) << platform::WideToUtf8(tip);
        }
    }
}

TEST_F(StakeDistanceTest, AStoredStartBelowTheRoadShowsTheFirstStationAndStationsOffDisablesTheirChoices) {
    CAdUiBaseDialog stored;
    stored.SetDialogName(L"rampmarks:CDimStakeDistDlg");
    // -20 lies before the road's first station, 0, so the dialog must not show it as stored. These
    // values have to be written before the dialog opens.
    ASSERT_TRUE(stored.SetDialogData(L"m_strStartStk", L"-20"));
    ASSERT_TRUE(stored.SetDialogData(L"m_bDimStk", DWORD{0}));
    suitetest::OnOpenDriver<DistDlg> driver;
    CString start;
    // Both begin as true so that the checks fail if the callback never runs.
    bool facing = true, prefix = true;
    driver.onOpen = [&](DistDlg& d) {
        d.GetDlgItemText(DistDlg::IDC_START, start);
        facing = d.GetDlgItem(DistDlg::IDC_TO_START)->IsWindowEnabled() != FALSE;
        prefix = d.GetDlgItem(DistDlg::IDC_PREFIX)->IsWindowEnabled() != FALSE;
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    DistDlg dialog;
    dialog.m_road = m_model;
    dialog.DoModal();
    ui::SetDriver(nullptr);
    EXPECT_EQ(std::wstring(start.GetString()), L"0");
    EXPECT_FALSE(facing);
    EXPECT_FALSE(prefix);
}

TEST_F(StakeDistanceTest, TheCommandDrawsTheDialogsDimensionAndPutsCmdechoBack) {
    // Set to 1 so that a command which switches the echo off and leaves it off is found out.
    ASSERT_EQ(Tarvel::setSysVar(L"cmdecho", static_cast<short>(1)), Tarvel::kSysVarOk);
    // The point picks the road at the command's prompt; the steps after it belong to the dialog.
    Script(step::Lines({At(100, 0), step::Set(DistDlg::IDC_START, L"100"), step::Set(DistDlg::IDC_END, L"125"),
                        step::Check(DistDlg::IDC_RIGHT), L"ok"}));
    rampmarks::StakeDistFn();
    // Begins at 0, so a failed read does not pass for the restored 1.
    short echo = 0;
    Tarvel::getSysVar(L"cmdecho", echo);
    EXPECT_EQ(echo, 1);
    const auto plines = Plines();
    ASSERT_EQ(plines.size(), 1u);
    // Vertices at 100, 110, 120 and 125.
    ASSERT_EQ(plines[0].points.size(), 4u);
    // The same offset of 40 as on the left, with its sign turned.
    EXPECT_LT(plines[0].points.front().distanceTo(P(100, -40)), kDistTol) << "L0 to the right";
    EXPECT_LT(plines[0].points.back().distanceTo(P(125, -40)), kDistTol);
    // Looked for among all the texts, as its place depends on whether the dialog has station texts
    // switched on.
    bool length = false;
    for (const auto& t : TextsOn())
        length = length || t.text == L"25.000";
    EXPECT_TRUE(length);
}

} // namespace
