// Marks along roads: the direction arrow's outline, direction and text, the
// road name's circle and group with the road information editor in front,
// the section line's order, ticks and marks, each at the drawing's scale.
#include "routetest.h"

#include "rampmarks/labels/roadmarks.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadcore/model/roadinfo.h"

#include "drafting/cadvar.h"
#include "editorkit/edutil.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "ge/planegeom.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using routetest::At;
using routetest::P;
namespace step = suitetest::step;
using DirDlg = rampmarks::CDimRoadDirectionDlg;
using SectionDlg = rampmarks::CDimSectionLineDlg;

// Used for distances in drawing units and for angles in radians alike.
constexpr double kMarkTol = 1e-6;

// A plain copy of what the tests compare, so nothing refers to an entity after the walk through
// the drawing. The point is the alignment point, from which a text with a justification other than
// left on the baseline is placed.
struct TextSeen {
    std::wstring text;
    AcGePoint3d at;
    double rotation = 0, height = 0;
    AcDb::TextHorzMode horizontal = AcDb::kTextLeft;
    AcDb::TextVertMode vertical = AcDb::kTextBase;
};

class RoadMarkTest : public routetest::RouteTest {
protected:
    // The texts come in the order in which the walk meets them; the section line test relies on
    // this, taking the first for the mark at the line's start.
    std::vector<TextSeen> TextsOn(const wchar_t* layer) const {
        std::vector<TextSeen> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(),
            [&](const AcDbText& t) {
                texts.push_back({t.textStringConst(), t.alignmentPoint(), t.rotation(), t.height(),
                                 t.horizontalMode(), t.verticalMode()});
            },
            suitetest::EntityFilter().Layer(layer));
        return texts;
    }
    // The vertices of the layer's polylines, one list a polyline.
    std::vector<std::vector<AcGePoint3d>> Outlines(const wchar_t* layer, bool* closed = nullptr) const {
        // Vertices alone are collected, so an arc segment would look like a straight one here.
        std::vector<std::vector<AcGePoint3d>> outlines;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& pl) {
                std::vector<AcGePoint3d> points;
                for (unsigned int i = 0; i < pl.numVerts(); ++i) {
                    AcGePoint3d p;
                    pl.getPointAt(i, p);
                    points.push_back(p);
                }
                outlines.push_back(points);
                // With several polylines the flag of the last one remains, and with none the
                // caller's value is untouched. A caller should therefore also check that there is
                // exactly one outline.
                if (closed != nullptr) *closed = pl.isClosed();
            },
            suitetest::EntityFilter().Layer(layer));
        return outlines;
    }
    // A dictionary that can't be opened counts as no groups. Once opened it must be closed again
    // before returning, or later code could not open it for writing.
    int Groups() const {
        AcDbDictionary* groups = nullptr;
        if (Db()->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return 0;
        const int count = static_cast<int>(groups->numEntries());
        groups->close();
        return count;
    }
    // The direction dialog for the staked road, its curves read.
    void ReadCurves(DirDlg& dialog, AcDbObjectId road) {
        // ASSERT_TRUE returns without a value, so the helper has to be void; it hands the curves
        // over in the dialog itself.
        ASSERT_TRUE(HhQx::GetQxDataArr_DefineZh(road, dialog.m_curves, L"DOZI_K"));
    }
};

// --- direction arrows ---------------------------------------------------------

TEST_F(RoadMarkTest, TheArrowPointsToTheChosenEndWithItsTextAlongOrAcross) {
    // m_nFaceStart 1 turns the arrow towards the road's end, here east with angle 0, and 0 turns
    // it back to the start, with angle pi. The text's position across the road is varied
    // independently, giving four combinations.
    const struct {
        int faceStart, across;
        double angle; // of the arrow on the first straight, running east
    } cases[] = {{1, 0, 0}, {0, 0, ge::kPi}, {1, 1, 0}, {0, 1, ge::kPi}};
    for (const auto& c : cases) {
        const AcDbObjectId road = Road();
        DirDlg dialog;
        ReadCurves(dialog, road);
        dialog.m_strDimText = L"往机场";
        dialog.m_nFaceStart = c.faceStart;
        dialog.m_nParalleRoad = c.across;
        // The pick lies 3 beside the axis, yet the arrow starts at the foot of the perpendicular
        // on the road, P(100, 0).
        ASSERT_TRUE(dialog.DrawAt(P(100, 3)));
        const AcGePoint3d foot = P(100, 0);
        bool closed = false;
        const auto outlines = Outlines(rampmarks::kDirectionLayer, &closed);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_TRUE(closed);
        // In the arrow's own axes, x ahead and y to its left: a shaft 2.5 long and 2.5 wide, then
        // a head 5 wide with its tip at x = 5. The first vertex is repeated as the ninth although
        // the polyline is closed as well.
        const double outline[][2] = {{0, 0},      {0, 1.25},    {2.5, 1.25}, {2.5, 2.5}, {5, 0},
                                     {2.5, -2.5}, {2.5, -1.25}, {0, -1.25},  {0, 0}};
        ASSERT_EQ(outlines[0].size(), 9u);
        // These axes turn the one table of offsets into drawing positions for either direction. At
        // angle pi x points west, so the tip (5, 0) comes to P(95, 0).
        const AcGeVector3d x = ge::directionAt(c.angle), y = ge::directionAt(c.angle + ge::kPi / 2);
        for (size_t i = 0; i < 9; ++i)
            EXPECT_LT(outlines[0][i].distanceTo(foot + x * outline[i][0] + y * outline[i][1]), kMarkTol) << i;
        const auto texts = TextsOn(rampmarks::kDirectionLayer);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, L"往机场");
        // 6.25 is the arrow's length of 5 plus a gap of 1.25. Facing west the text therefore
        // starts at P(93.75, 0).
        EXPECT_LT(texts[0].at.distanceTo(foot + x * 6.25), kMarkTol);
        EXPECT_DOUBLE_EQ(texts[0].height, 2.5) << "the drawing has no text height: 2.5 at 1:1000";
        // Along the road the text turns with the arrow, even to upside down at angle pi, and
        // begins at its point, centred on the axis.
        if (c.across == 0) {
            EXPECT_NEAR(texts[0].rotation, c.angle, kMarkTol);
            EXPECT_EQ(texts[0].horizontal, AcDb::kTextLeft);
            EXPECT_EQ(texts[0].vertical, AcDb::kTextVertMid);
        } else {
            // Angle 0 gives -pi/2 here, which is the same direction as 3 pi/2; both sides are
            // normalized so that either form passes.
            EXPECT_NEAR(ge::normalizeAngle(texts[0].rotation), ge::normalizeAngle(c.angle - ge::kPi / 2), kMarkTol);
            EXPECT_EQ(texts[0].horizontal, AcDb::kTextCenter);
            EXPECT_EQ(texts[0].vertical, AcDb::kTextBottom);
        }
        // The drawing is emptied, the road included, so that the next row again finds exactly one
        // outline and one text.
        Clear();
    }
}

TEST_F(RoadMarkTest, AtOneToTwoThousandTheArrowKeepsItsSizeAndTheTextDoublesAnEmptyTextIncluded) {
    ASSERT_TRUE(DL::SetDrawingScale(2000));
    // The height is given as on paper at 1:1000; at 1:2000 the text becomes 2.5 * 2000 / 1000 = 5.
    ASSERT_TRUE(DL::SetTextHeight(2.5));
    const AcDbObjectId road = Road();
    DirDlg dialog;
    ReadCurves(dialog, road);
    dialog.m_nFaceStart = 1;
    ASSERT_TRUE(dialog.DrawAt(P(100, -2)));
    const auto outlines = Outlines(rampmarks::kDirectionLayer);
    ASSERT_EQ(outlines.size(), 1u);
    // Vertex 0 is the foot on the axis and vertex 4 the tip, so their distance is the arrow's full
    // length, unchanged by the scale.
    EXPECT_NEAR(outlines[0][4].distanceTo(outlines[0][0]), 5.0, kMarkTol) << "the tip 5 ahead of the foot";
    const auto texts = TextsOn(rampmarks::kDirectionLayer);
    ASSERT_EQ(texts.size(), 1u) << "an empty text is still a text";
    EXPECT_EQ(texts[0].text, L"");
    EXPECT_DOUBLE_EQ(texts[0].height, 5.0);
}

TEST_F(RoadMarkTest, TheCommandStoresTheDialogsValuesAndShowsThemAgain) {
    Road();
    // The first point picks the road before the dialog opens; the last one, after "ok", places the
    // arrow.
    Script(step::Lines({At(100, 0), step::Set(DirDlg::IDC_TEXT, L"往机场"), step::Check(DirDlg::IDC_TO_END),
                        step::Check(DirDlg::IDC_ACROSS), L"ok", At(300, 4)}));
    // Set to 1 so that a command which switched the echo off and left it off would be caught; echo
    // itself starts at 0 for the same reason.
    ASSERT_EQ(Tarvel::setSysVar(L"cmdecho", static_cast<short>(1)), Tarvel::kSysVarOk);
    rampmarks::RoadDirectionFn();
    short echo = 0;
    Tarvel::getSysVar(L"cmdecho", echo);
    EXPECT_EQ(echo, 1) << "cmdecho as before";
    const auto texts = TextsOn(rampmarks::kDirectionLayer);
    ASSERT_EQ(texts.size(), 1u);
    // The second pick (300, 4) has its foot at 300, and 300 + 5 + 1.25 = 306.25.
    EXPECT_LT(texts[0].at.distanceTo(P(306.25, 0)), kMarkTol);
    Script(L"cancel");
    // A new dialog object closed with Cancel: its values can come just from what the command
    // stored.
    DirDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_EQ(std::wstring(again.m_strDimText.GetString()), L"往机场");
    EXPECT_EQ(again.m_nFaceStart, 1);
    EXPECT_EQ(again.m_nParalleRoad, 1);
}

TEST_F(RoadMarkTest, APickAsNearToTwoElementsTakesTheEarlier) {
    // Two lines meeting at a right angle at (100, 0): east, then north.
    const auto line = [&](const AcGePoint3d& a, const AcGePoint3d& b) {
        auto* l = new AcDbLine(a, b);
        l->setLayer(L"Axis");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(l, true, id), Acad::eOk);
        return id;
    };
    DirDlg dialog;
    // Each line becomes a curve of its own with a single element, so the order of adding them is
    // what decides between two equal distances.
    for (const auto& [a, b] : {std::pair{P(0, 0), P(100, 0)}, std::pair{P(100, 0), P(100, 100)}}) {
        HhQx::CQxData curve;
        HhQx::CQxdy element;
        element.spt = a;
        element.ept = b;
        element.entId = line(a, b);
        curve.m_qxdyArr.Add(element);
        dialog.m_curves.Add(curve);
    }
    dialog.m_nFaceStart = 1;
    // The pick is the shared corner, at distance 0 from both lines. Replacing the nearest element
    // on an equal distance would choose the second line and put the tip at P(100, 5).
    ASSERT_TRUE(dialog.DrawAt(P(100, 0)));
    const auto outlines = Outlines(rampmarks::kDirectionLayer);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_LT(outlines[0][4].distanceTo(P(105, 0)), kMarkTol) << "along the first line, east";
}

TEST_F(RoadMarkTest, WithoutAnElementThatOpensNothingIsDrawn) {
    DirDlg dialog; // no curves at all
    // Emptied first, so the message found below was printed by DrawAt.
    acedClearCommandLineText();
    EXPECT_FALSE(dialog.DrawAt(P(0, 0)));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 提示：无法提取道路信息,请重试。"), std::wstring::npos);
    EXPECT_TRUE(Outlines(rampmarks::kDirectionLayer).empty());
    EXPECT_TRUE(TextsOn(rampmarks::kDirectionLayer).empty());
}

// --- road names -----------------------------------------------------------------

TEST_F(RoadMarkTest, TheNameSitsInACircleAtLeastOneTextHeightWide) {
    // The label's height is the drawing's text height times scale / 1000, so the last row gives 3
    // * 500 / 1000 = 1.5.
    const struct {
        const wchar_t* name;
        int scale;
        double textHeight, height; // the drawing's, the label's
    } cases[] = {{L"A", 1000, 2.5, 2.5}, {L"匝道A线路名称", 1000, 2.5, 2.5}, {L"B", 500, 3, 1.5}};
    for (const auto& c : cases) {
        ASSERT_TRUE(DL::SetDrawingScale(c.scale));
        ASSERT_TRUE(DL::SetTextHeight(c.textHeight));
        // Counted before drawing, so the check is for one group more and doesn't depend on what
        // earlier rows left.
        const int groups = Groups();
        rampmarks::DrawRoadName(c.name, P(10, 10));
        const auto texts = TextsOn(rampmarks::kRoadNameLayer);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, c.name);
        EXPECT_DOUBLE_EQ(texts[0].height, c.height);
        EXPECT_EQ(texts[0].horizontal, AcDb::kTextCenter);
        double width = 0;
        // Measured at the label's height, not the drawing's, because the circle has to fit the
        // text as drawn.
        ASSERT_TRUE(DL::GetTextWidth(c.name, c.height, width));
        std::vector<double> radii;
        suitetest::ForEachEntity<AcDbCircle>(
            Db(), [&](const AcDbCircle& circle) { radii.push_back(circle.radius()); },
            suitetest::EntityFilter().Layer(rampmarks::kRoadNameLayer));
        ASSERT_EQ(radii.size(), 1u);
        // The larger value is the radius, not the diameter: a name narrower than its height still
        // gets a circle with the text height as radius.
        EXPECT_DOUBLE_EQ(radii[0], std::max(width, c.height)) << platform::WideToUtf8(c.name);
        EXPECT_EQ(Groups(), groups + 1) << "text and circle in one group";
        Clear();
    }
}

TEST_F(RoadMarkTest, ACentreLineWithoutANameOpensTheEditorAndACancelEndsTheCommand) {
    auto* line = new AcDbLine(P(0, 0), P(100, 0));
    line->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
    // An unusual value, so that a command which resets the angle base and doesn't restore it on
    // the cancelled path would be noticed.
    ASSERT_EQ(KV::SetCADVar(L"ANGBASE", 0.5), RTNORM);
    Script(step::Lines({At(50, 0), L"cancel"}));
    rampmarks::RoadNameFn();
    EXPECT_TRUE(TextsOn(rampmarks::kRoadNameLayer).empty());
    EXPECT_DOUBLE_EQ(KV::GetCADDblVar(L"ANGBASE"), 0.5) << "the drafting variables as before";
}

TEST_F(RoadMarkTest, TheKeywordEditsARoadsInformationAndThenLabelsIt) {
    auto* line = new AcDbLine(P(0, 0), P(100, 0));
    line->setLayer(L"Axis");
    AcDbObjectId id;
    ASSERT_EQ(DL::postToDatabase(line, true, id), Acad::eOk);
    // The keyword comes first, then the line to edit, the editor's fields and "ok"; the last point
    // places the label. A change in the order of the prompts would shift every answer after it.
    Script(step::Lines({L"E", At(50, 0), step::Set(CChangeRoadInfoDlg::IDC_NAME, L"B线"),
                        step::Set(CChangeRoadInfoDlg::IDC_SPEED, L"40"), L"ok", At(20, 20)}));
    rampmarks::RoadNameFn();
    const auto texts = TextsOn(rampmarks::kRoadNameLayer);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"B线");
    // The label stays at the picked point, 20 off the line, and isn't moved onto the axis as the
    // direction arrow is.
    EXPECT_LT(texts[0].at.distanceTo(P(20, 20)), kMarkTol);
}

// --- section lines ----------------------------------------------------------------

TEST_F(RoadMarkTest, TheSectionLineRunsLeftToRightWithItsTicksUp) {
    // p1 and p2 are the ends after ordering. The second row swaps the picks because x runs from
    // 100 down to 0; in the third both x are equal, so the picked order stays. h is 2.5 * scale /
    // 1000.
    const struct {
        const char* what;
        AcGePoint3d first, second, p1, p2;
        int scale;
        double h;
    } cases[] = {
        {"left to right", P(0, 0), P(100, 0), P(0, 0), P(100, 0), 1000, 2.5},
        {"right to left: swapped", P(100, 0), P(0, 0), P(0, 0), P(100, 0), 1000, 2.5},
        {"vertical: as picked", P(0, 100), P(0, 0), P(0, 100), P(0, 0), 1000, 2.5},
        {"at 1:2000", P(0, 0), P(100, 0), P(0, 0), P(100, 0), 2000, 5},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(DL::SetDrawingScale(c.scale));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
        SectionDlg dialog;
        dialog.m_strDim = L"Ⅻ";
        ASSERT_TRUE(dialog.DrawBetween(c.first, c.second)) << c.what;
        AcGeVector3d e = c.p2 - c.p1;
        e.normalize();
        // n is e turned a quarter to the left, which is up for a line running left to right. For
        // the vertical row e is (0, -1) and n is (1, 0), so the first tick ends at P(2.5, 100).
        const AcGeVector3d n(-e.y, e.x, 0);
        const auto outlines = Outlines(rampmarks::kSectionLayer);
        ASSERT_EQ(outlines.size(), 1u) << c.what;
        // One open run of four vertices: end of the first tick, both ends of the line, end of the
        // second tick.
        const std::vector<AcGePoint3d> expected = {c.p1 + n * c.h, c.p1, c.p2, c.p2 + n * c.h};
        ASSERT_EQ(outlines[0].size(), 4u) << c.what;
        for (size_t i = 0; i < 4; ++i)
            EXPECT_LT(outlines[0][i].distanceTo(expected[i]), kMarkTol) << c.what << " " << i;
        const auto texts = TextsOn(rampmarks::kSectionLayer);
        ASSERT_EQ(texts.size(), 2u) << c.what;
        // Each mark stands a quarter of its height in from the end and off the line: with h = 2.5,
        // at P(0.625, 0.625) and P(99.375, 0.625).
        EXPECT_LT(texts[0].at.distanceTo(c.p1 + e * (c.h / 4) + n * (c.h / 4)), kMarkTol) << c.what;
        EXPECT_LT(texts[1].at.distanceTo(c.p2 - e * (c.h / 4) + n * (c.h / 4)), kMarkTol) << c.what;
        // The first mark grows to the right and the second to the left, so both stay between the
        // ticks however long the text is.
        EXPECT_EQ(texts[0].horizontal, AcDb::kTextLeft);
        EXPECT_EQ(texts[1].horizontal, AcDb::kTextRight);
        for (const auto& t : texts) {
            EXPECT_EQ(t.text, L"Ⅻ");
            EXPECT_DOUBLE_EQ(t.height, c.h) << c.what;
            EXPECT_NEAR(t.rotation, ge::angleOf(e.x, e.y), kMarkTol) << c.what;
        }
        Clear();
    }
}

TEST_F(RoadMarkTest, CoincidingPointsAreRefused) {
    SectionDlg dialog;
    dialog.m_strDim = L"Ⅰ";
    acedClearCommandLineText();
    EXPECT_FALSE(dialog.DrawBetween(P(5, 5), P(5, 5)));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 指定的两点不能是同一点,请重新选择!"), std::wstring::npos);
    // The points are checked before anything is added, so a refusal leaves neither line nor marks
    // behind.
    EXPECT_EQ(All(), 0u);
}

TEST_F(RoadMarkTest, ATypedMarkIsDrawnStoredAndListedAtTheNextStart) {
    // The mark is typed and confirmed first; the two ends of the line are asked for after the
    // dialog has closed.
    Script(step::Lines({step::Set(SectionDlg::IDC_MARK, L"A-A"), L"ok", At(0, 0), At(50, 0)}));
    rampmarks::SectionLineFn();
    const auto texts = TextsOn(rampmarks::kSectionLayer);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, L"A-A");
    EXPECT_EQ(Groups(), 1);

    suitetest::OnOpenDriver<SectionDlg> driver;
    int rows = 0;
    CString shown;
    driver.onOpen = [&](SectionDlg& open) {
        auto* marks = static_cast<CComboBox*>(open.GetDlgItem(SectionDlg::IDC_MARK));
        rows = marks->GetCount();
        // Reads the selected entry, so the test also shows that the stored mark is chosen again
        // and not merely listed.
        marks->GetLBText(marks->GetCurSel(), shown);
    };
    ui::SetDriver(&driver);
    Script(L"cancel");
    SectionDlg again;
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    ui::SetDriver(nullptr);
    EXPECT_EQ(rows, 13) << "the twelve numerals and the typed mark";
    EXPECT_EQ(std::wstring(shown.GetString()), L"A-A");
}

} // namespace
