// Station and coordinate labels: the texts, lines and frame of a label
// against the drawing's label values, the dialog by the UI driver with
// scripted prompts (picks, refused stations, OK after picking on the road,
// Cancel undoing every label).
#include "routetest.h"

#include "rampmarks/labels/coordlabels.h"

#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/texts.h"
#include "roadstore/htmlview.h"

#include "testkit/dialogsteps.h"

#include "db/dbents.h"
#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::kE;
using routetest::kN;
using routetest::P;
namespace step = suitetest::step;
using CoordDlg = rampmarks::CDimOneStakeAndCoordDlg;

// Expected points are computed from offsets, widths and angles, so they are compared by distance
// rather than exactly.
constexpr double kCoordTol = 1e-6;

// A copy of what the tests need from a text entity. The point is the alignment point, which is
// what places a text whose vertical mode is not the baseline.
struct Label {
    std::wstring text;
    AcGePoint3d at;
    AcDb::TextVertMode vertical = AcDb::kTextBase;
};

// Labels are made in two ways: DrawLabel on a dialog that is never shown, with its fields set by
// hand, or the whole command run on scripted answers. Both are judged by the texts and lines found
// on the coordinate layer, so a test that draws several times calls Clear between rounds.
class CoordLabelTest : public routetest::RouteTest {
protected:
    // Road K east from (0, 0), stations 0 to 1500, the project's main road.
    void MainRoad() {
        auto* line = new AcDbLine(P(0, 0), P(1500, 0));
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
        // The line starts at x = 0 and is as long as the station range, so a point's station
        // equals its x: x = 250 is K0+250. The road name here and in the rows below has to be the
        // same.
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", routetest::kRoadName, 0, 1500, 1, false));
        ASSERT_TRUE(OxData(id).SetxData(L"VORLZYXX", 1000, routetest::kRoadName));
        CStringArray rows;
        rows.Add(L"K");
        rows.Add(routetest::kRoadName);
        WriteRoads(rows);
    }
    // Texts come in the order the drawing is walked, and the tests index them by it: station first
    // if there is one, then X, then Y.
    std::vector<Label> Texts() const {
        std::vector<Label> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.push_back({t.textStringConst(), t.alignmentPoint(), t.verticalMode()}); },
            suitetest::EntityFilter().Layer(rampmarks::kCoordLayer));
        return texts;
    }
    // The layer filter keeps the road's own axis, on layer "Axis", out of the line counts.
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> Lines() const {
        std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(), [&](const AcDbLine& l) { lines.emplace_back(l.startPoint(), l.endPoint()); },
            suitetest::EntityFilter().Layer(rampmarks::kCoordLayer));
        return lines;
    }
    // Either direction counts, so the tests do not depend on which end a line was drawn from.
    bool HasLine(const AcGePoint3d& a, const AcGePoint3d& b) const {
        for (const auto& [s, e] : Lines())
            if ((s.distanceTo(a) < kCoordTol && e.distanceTo(b) < kCoordTol) ||
                (s.distanceTo(b) < kCoordTol && e.distanceTo(a) < kCoordTol))
                return true;
        return false;
    }
    // Measured with the dialog's own height and text style, so expected lengths follow the label
    // values in force instead of fixed numbers.
    static double Width(const CoordDlg& d, const std::wstring& text) {
        double w = 0;
        DL::GetTextWidth(text.c_str(), d.m_dHeight, w, nullptr, d.m_strTextStyle.GetString());
        return w;
    }
};

TEST_F(CoordLabelTest, AnyPointGetsItsSurveyCoordinatesBesideTheDirectionLine) {
    // Without a coordinate relation X is the drawing's y and Y its x.
    const AcGePoint3d a = P(10, 20), at = P(30, 40);
    for (int style : {0, 1}) {
        CoordDlg dialog;
        // Fills the label values first; the mode and style set afterwards are the test's own.
        dialog.ReadDimParam();
        EXPECT_GT(dialog.m_dHeight, 0) << "never an invisible text";
        dialog.m_nDimMode = 0;
        dialog.m_nDimStyle = style;
        dialog.DrawLabel(a, at, 0);
        // For a = (10, 20), X is 3000000 + 20 and Y is 500000 + 10.
        const std::wstring sx = L"X- 3000020.000", sy = L"Y- 500010.000";
        const auto texts = Texts();
        ASSERT_EQ(texts.size(), 2u) << style;
        const AcGePoint3d t1 = at + AcGeVector3d::kXAxis * dialog.m_dG6;
        EXPECT_EQ(texts[0].text, sx);
        EXPECT_LT(texts[0].at.distanceTo(t1 + AcGeVector3d::kYAxis * dialog.m_dG8), kCoordTol) << "X above";
        EXPECT_EQ(texts[0].vertical, AcDb::kTextBottom);
        EXPECT_EQ(texts[1].text, sy);
        EXPECT_LT(texts[1].at.distanceTo(t1 - AcGeVector3d::kYAxis * dialog.m_dG8), kCoordTol) << "Y below";
        EXPECT_EQ(texts[1].vertical, AcDb::kTextTop);
        EXPECT_TRUE(HasLine(a, at)) << "the lead-out line";
        const double length = std::max(Width(dialog, sx), Width(dialog, sy)) + dialog.m_dG6 + 2 * dialog.m_dG7;
        // Checks presence and absence at once: style 1 must have the line under the text, style 0
        // must not.
        EXPECT_EQ(HasLine(at, ge::polar(at, 0, length)), style == 1) << style;
        EXPECT_EQ(Lines().size(), style == 1 ? 2u : 1u);
        Clear();
    }
}

TEST_F(CoordLabelTest, AlongTheRoadTheStationXAndYSitInsideAFrame) {
    MainRoad();
    CoordDlg dialog;
    dialog.ReadDimParam();
    dialog.m_nDimMode = 1;
    dialog.m_nDimStyle = 2;
    dialog.m_bDimOutGoingLine = FALSE;
    dialog.m_dStake = 100;
    // The label point lies 20 beyond the road point, and the direction is a quarter turn, so the
    // text runs along +y and "above" it is -x.
    const AcGePoint3d a = P(100, 0), at = P(100, 20);
    const double up = ge::kPi / 2;
    dialog.DrawLabel(a, at, up);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, L"K0+100");
    EXPECT_EQ(texts[1].text, L"X- 3000000.000");
    EXPECT_EQ(texts[2].text, L"Y- 500100.000");
    const double h = dialog.m_dHeight, g8 = dialog.m_dG8;
    const double length = std::max({Width(dialog, L"K0+100"), Width(dialog, L"X- 3000000.000"),
                                    Width(dialog, L"Y- 500100.000")}) +
                          dialog.m_dG6 + 2 * dialog.m_dG7;
    const AcGeVector3d u = AcGeVector3d::kYAxis, n = -AcGeVector3d::kXAxis;
    const AcGePoint3d end = at + u * length;
    // The frame reaches 4 * g8 + h to the station's side and 2 * h + 4 * g8 to the side of X and
    // Y, which holds two rows. With h = 3 and g8 = 1 that is 7 and 10, so ra is (93, 20) and rc is
    // (110, 20).
    const AcGePoint3d ra = at + n * (4 * g8 + h), rb = end + n * (4 * g8 + h);
    const AcGePoint3d rc = at - n * (2 * h + 4 * g8), rd = end - n * (2 * h + 4 * g8);
    EXPECT_TRUE(HasLine(at, end));
    EXPECT_TRUE(HasLine(ra, rb));
    EXPECT_TRUE(HasLine(ra, rc));
    EXPECT_TRUE(HasLine(rb, rd));
    EXPECT_TRUE(HasLine(rc, rd));
    // The base line and the frame's four sides; a lead-out line would be the sixth.
    EXPECT_EQ(Lines().size(), 5u) << "no lead-out line";
    const AcGePoint3d t1 = at + u * dialog.m_dG6;
    // Y is the second row on its side: 3 * g8 + h leaves room for the X row, and its own height
    // then ends g8 short of the frame.
    EXPECT_LT(texts[2].at.distanceTo(t1 - n * (3 * g8 + h)), kCoordTol);
}

TEST_F(CoordLabelTest, PickedLabelsStayOnOkAndGoOnCancel) {
    const struct {
        const wchar_t* end;
        // Three labels of two texts each give 6 on OK; Cancel has to take back all of them.
        size_t texts;
    } cases[] = {{L"ok", 6}, {L"cancel", 0}};
    for (const auto& c : cases) {
        // Each label takes three answers: the point, the label's place and the direction, which
        // the second label leaves empty. Escape ends the picking and returns to the dialog, where
        // the last step closes it.
        Script(step::Lines({step::Check(CoordDlg::IDC_ANY_POINT), step::Click(CoordDlg::IDC_PICK_ANY), At(10, 20),
                            At(30, 40), L"0", At(50, 20), At(70, 40), L"", At(90, 20), At(110, 40), L"0", L"<esc>",
                            c.end}));
        rampmarks::OneStakeAndCoordFn();
        EXPECT_EQ(Texts().size(), c.texts) << platform::WideToUtf8(c.end);
        Clear();
    }
}

TEST_F(CoordLabelTest, ATypedStationIsCheckedAgainstTheRoadsRange) {
    MainRoad();
    // -0.0002 lies just under the first station, so the first OK is refused and the dialog stays
    // open for the next steps. Station 0 then passes, and the two remaining answers place its
    // label.
    Script(step::Lines({step::Check(CoordDlg::IDC_ALONG_ROAD), step::Set(CoordDlg::IDC_STAKE, L"-0.0002"), L"ok",
                        step::Set(CoordDlg::IDC_STAKE, L"0"), L"ok", At(0, 20), L"0"}));
    rampmarks::OneStakeAndCoordFn();
    const std::wstring tip = DL::BalloonToolTip().ShownText().GetString();
    EXPECT_NE(tip.find(L"桩号 -0.0002 小于最小桩号 0"), std::wstring::npos) << platform::WideToUtf8(tip);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u) << "the first station itself is accepted and labelled";
    EXPECT_EQ(texts[0].text, L"K0+000");
}

TEST_F(CoordLabelTest, OkAfterPickingOnTheRoadClosesWithoutASecondLabel) {
    MainRoad();
    // The pick at (250, 3) is 3 off the axis, yet the label must read K0+250 and X 3000000.000,
    // the values of the point on the road. The empty answer ends the picking; a second label drawn
    // by OK would make six texts.
    Script(step::Lines({step::Check(CoordDlg::IDC_ALONG_ROAD), step::Click(CoordDlg::IDC_PICK_ON_ROAD), At(250, 3),
                        At(250, 30), L"0", L"", L"ok"}));
    rampmarks::OneStakeAndCoordFn();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u) << "one label";
    EXPECT_EQ(texts[0].text, L"K0+250");
    EXPECT_EQ(texts[1].text, L"X- 3000000.000");
}

} // namespace
