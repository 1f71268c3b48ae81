// Survey coordinate labels: the horizontal label's side, the fixed angle
// kept by the dialog, undo within a run, elevations without a terrain, and
// the dragged preview (no redraw for a still cursor, "Reverse" twice, a
// cancelled drag drawing nothing).
#include "planworks/marks/coordlabels.h"
#include "planworks/marks/labeljig.h"

#include "plantest.h"

#include "roadcore/frame/settingsfile.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::At;

using plantest::kE;
using plantest::kN;
using plantest::P;
namespace step = suitetest::step;

// Used for drawing distances and for the sines and cosines of the drag test alike.
constexpr double kPlaceTol = 1e-6;

// Every helper here filters on the layer "pp-bz-zb", which SetUp adds, so a label drawn on another
// layer would count as not drawn at all.
class CoordinateLabelTest : public plantest::PlanTest {
protected:
    void SetUp() override {
        PlanTest::SetUp();
        AddLayer(L"pp-bz-zb");
    }
    // Gives the texts in the order the drawing is walked, and the horizontal label's test compares
    // them in that order, the northing before the easting.
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); },
            suitetest::EntityFilter().Layer(L"pp-bz-zb"));
        return texts;
    }
    size_t Lines() { return suitetest::EntitiesOf<AcDbLine>(Db(), L"pp-bz-zb").size(); }
};

TEST_F(CoordinateLabelTest, AHorizontalLabelLeftOfItsPointRunsLeftWithItsTextsFromTheLeftEnd) {
    // The prefixes are emptied so that the expected strings hold the bare numbers. The labelled
    // point is the survey origin of the tests, P(0, 0), hence the round values.
    planworks::CMeasureCoordinateDim labels;
    labels.m_strStyle = L"X";
    labels.m_strXPrefix = L"";
    labels.m_strYPrefix = L"";
    Script(At(-20, 5));
    labels.LabelPoint(P(0, 0));
    // Without a coordinate relation X is the northing, Y the easting: bare numbers.
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"3000000.000", L"500000.000"}));
    // Stays 0 when no line ends at the picked place, and the check for a value below -20 then
    // fails as well.
    double lineEnd = 0;
    suitetest::ForEachEntity<AcDbLine>(
        Db(),
        [&](const AcDbLine& line) {
            // The label line is recognised by ending at the picked place (-20, 5), so its start
            // point is the far end, from which the texts are measured.
            if (line.endPoint().isEqualTo(P(-20, 5))) lineEnd = line.startPoint().x - kE;
        },
        suitetest::EntityFilter().Layer(L"pp-bz-zb"));
    EXPECT_LT(lineEnd, -20) << "the label line runs left of its start";
    suitetest::ForEachEntity<AcDbText>(
        Db(),
        [&](const AcDbText& text) {
            // The alignment point is compared, not the position: each text has to start the text
            // offset to the right of the line's left end.
            EXPECT_NEAR(text.alignmentPoint().x - kE, lineEnd + labels.m_dTextOffset, kPlaceTol);
        },
        suitetest::EntityFilter().Layer(L"pp-bz-zb"));
}

TEST_F(CoordinateLabelTest, AFixedAngleOfThirtyDegreesIsKeptInRadians) {
    using Dlg = planworks::CZBDimDlg;
    Script(step::Lines({step::Check(Dlg::IDC_FIXED_ANGLE), step::Set(Dlg::IDC_ANGLE, L"30"), L"ok"}));
    Dlg dialog(false);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // 30 degrees times pi / 180 is 0.5235988, which is stored with six decimals.
    EXPECT_EQ(std::wstring(DL::GetIniVal(L"自定义角度", L"", L"测量坐标标注").GetString()), L"0.523599");
    EXPECT_EQ(std::wstring(DL::GetIniVal(L"标注样式", L"", L"测量坐标标注").GetString()), L"A");
    planworks::CMeasureCoordinateDim labels;
    // A separate object loads what the dialog stored, so this covers the way back too: 0.523599
    // radians is 30.00001 degrees, shown as 30.0.
    labels.LoadSettings();
    EXPECT_NE(std::wstring(labels.GetStyleText().GetString()).find(L"标注角度为 30.0度"), std::wstring::npos);
}

TEST_F(CoordinateLabelTest, UndoAtTheStartSaysSoAndAfterTwoLabelsTakesTheLastBack) {
    planworks::CMeasureCoordinateDim labels;
    // The first U comes before any label exists and must not end the run. Two labels follow, each
    // a point and a place, then the second U takes back the one at (50, 0).
    Script(step::Lines({L"U", At(0, 0), At(10, 5), At(50, 0), At(60, 5), L"U"}) + L"\n\n");
    EXPECT_EQ(labels.Run(), 1);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n本次所有标注已被Undo!"), std::wstring::npos);
    EXPECT_EQ(Lines(), 2u) << "one label left: its leader and label line";
    EXPECT_EQ(Texts().size(), 2u);
}

TEST_F(CoordinateLabelTest, WithoutAUsableTerrainTheMessageComesOnceAndElevationsAreAsked) {
    planworks::CMeasureCoordinateDim labels;
    labels.m_nElevation = 1;
    labels.m_bTerrain = true;
    // The first point is given 12.5 and the second an empty answer. The failed terrain lookup must
    // lead to the elevation question at both points, otherwise the answers would slip by one and
    // 12.5 would be read as a place.
    Script(step::Lines({At(0, 0), L"12.5", At(10, 5), At(50, 0), L"", At(60, 5)}) + L"\n\n");
    labels.Run();
    const std::wstring shown = suitetest::CommandLineText();
    const std::wstring message = L"地形图提取标高失败";
    ASSERT_NE(shown.find(message), std::wstring::npos);
    // The search starts one character past the first hit, so finding nothing means the message was
    // not repeated for the second point.
    EXPECT_EQ(shown.find(message, shown.find(message) + 1), std::wstring::npos) << "once";
    const auto texts = Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"12.500"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), L"0.000"), texts.end()) << "Enter gives 0";
}

TEST_F(CoordinateLabelTest, ACancelledDragDrawsNothing) {
    planworks::CMeasureCoordinateDim labels;
    labels.m_strStyle = L"D";
    // The place (10, 5) is already given when the escape arrives during the drag, so what was
    // chosen up to then must leave neither text nor line behind.
    Script(step::Lines({At(10, 5), L"drag " + At(20, 5), L"<esc>"}));
    labels.LabelPoint(P(0, 0));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Lines(), 0u);
}

// The jig counting its updates.
class CountingJig : public planworks::ManyEntJig {
public:
    using ManyEntJig::ManyEntJig;
    // Counts and then hands on to the base class, so the jig under test behaves as it does without
    // the counter.
    bool update() override {
        ++updates;
        return ManyEntJig::update();
    }
    int updates = 0;
};

TEST_F(CoordinateLabelTest, AStillCursorDoesNotRedrawThePreview) {
    // Plays the steps on a new jig, so each count starts at 0. The check on m_nCancel makes sure
    // the drag ended with a point, since counts of cancelled drags would not be comparable.
    const auto updatesFor = [&](const std::vector<std::wstring>& steps) {
        std::wstring script;
        for (const std::wstring& s : steps)
            script += s + L"\n";
        Script(script);
        CountingJig jig(P(0, 0), P(10, 5));
        jig.m_strFirst = L"X";
        jig.DoIt();
        EXPECT_EQ(jig.m_nCancel, 0);
        return jig.updates;
    };
    // The second drag step moves the cursor by only 0.0005, so it must add nothing to the count of
    // the run without it. The counts are compared with each other because the base number of
    // updates is not what matters here.
    const int still = updatesFor({L"drag " + At(20, 5), L"drag " + At(20.0005, 5), At(30, 5)});
    const int once = updatesFor({L"drag " + At(20, 5), At(30, 5)});
    EXPECT_EQ(still, once);
    // The counterpart: a move of a whole unit is seen and costs exactly one more update.
    EXPECT_EQ(updatesFor({L"drag " + At(20, 5), L"drag " + At(21, 5), At(30, 5)}), once + 1);
}

TEST_F(CoordinateLabelTest, ReverseTwiceGivesTheFirstDirectionBack) {
    const AcDbObjectId axis = Line(P(0, 0), P(100, 0), L"Axis");
    // Runs one drag against a piece of the axis from x 0 to 100 and returns the final angle. A new
    // jig is built per call, so a reversal in one run cannot carry over into the next.
    const auto angleAfter = [&](const std::wstring& steps) {
        Script(steps);
        planworks::ManyEntJig jig(P(50, 10), P(50, 10));
        jig.m_strMode = L"V";
        jig.m_dLineLength = 20;
        SptIdEpt piece(P(0, 0), axis, P(100, 0));
        jig.m_pieces.Add(piece);
        jig.DoIt();
        EXPECT_EQ(jig.m_nCancel, 0);
        return jig.m_dAngle;
    };
    const double first = angleAfter(At(50, 10));
    const double twice = angleAfter(step::Lines({L"R", L"R", At(50, 10)}));
    const double once = angleAfter(step::Lines({L"R", At(50, 10)}));
    // Sine and cosine are compared instead of the angles, so two results a full turn apart still
    // count as the same direction.
    EXPECT_NEAR(std::cos(twice), std::cos(first), kPlaceTol);
    EXPECT_NEAR(std::sin(twice), std::sin(first), kPlaceTol);
    EXPECT_NEAR(std::cos(once), -std::cos(first), kPlaceTol);
    EXPECT_NEAR(std::sin(first), -1, kPlaceTol) << "square to the road, the direction less a quarter turn";
}

} // namespace
