// Labels across a road: the legend's texts from a side's boards, the text
// direction, a label point on the centre line, the dialog's dot radius, and
// the board names with their undo.
#include "planworks/marks/roadlabels.h"

#include "plantest.h"

#include "roadcore/frame/settingsfile.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;


// Turns the array into a vector, which gtest can compare and print as a whole.
std::vector<std::wstring> Strings(const CStringArray& texts) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        out.emplace_back(texts[i].GetString());
    return out;
}

// The codes run outward from the centre, and each board's outer edge is named by what follows it.
// K before L gives the belt outside the fast lane, L before M the belt inside the slow lane, and M
// before R the slow lane's own edge. A belt with nothing after it adds no text, so K, L gives two
// texts and L alone just the centre line.
TEST(BorderLineTexts, FollowTheBoardsAndTheirGreenBelts) {
    CString settings[10];
    // Each key doubles as its own text, so an expected string also tells which setting was read.
    // Entry 0 is the centre line's.
    for (int i = 0; i < 10; ++i)
        settings[i] = i == 0 ? L"设计道路中心线" : planworks::kBorderLineKeys[i];
    const struct {
        const char* name;
        std::vector<const wchar_t*> codes;
        std::vector<std::wstring> texts;
    } rows[] = {
        {"motor lane, belt, non-motor lane, sidewalk",
         {L"K", L"L", L"M", L"R"},
         {L"设计道路中心线", L"快车道外侧绿化带", L"慢车道内侧绿化带", L"慢车道边线", L"人行道边线"}},
        {"a side ending with a belt outside a lane", {L"K", L"L"}, {L"设计道路中心线", L"快车道外侧绿化带"}},
        {"a belt with no lane inside it", {L"L"}, {L"设计道路中心线"}},
        {"a sidewalk between belts",
         {L"L", L"R", L"L"},
         {L"设计道路中心线", L"人行道内侧绿化带", L"人行道外侧绿化带"}},
    };
    for (const auto& row : rows) {
        CStringArray codes, texts;
        for (const wchar_t* code : row.codes)
            codes.Add(code);
        planworks::BorderLineTexts(codes, settings, texts);
        EXPECT_EQ(Strings(texts), row.texts) << row.name;
    }
    // An entry left blank gives no text, and with all ten blank even the centre line's heading is
    // missing.
    CString empty[10];
    CStringArray codes, texts;
    codes.Add(L"K");
    planworks::BorderLineTexts(codes, empty, texts);
    EXPECT_TRUE(texts.IsEmpty());
}

// A direction pointing left is turned by half a turn: 180 degrees becomes 0, and just under 270
// becomes just under 90. At 90.05 degrees the angle comes back unchanged, so a nearly vertical
// text does not flip over for a tiny deviation; that is why this check is exact.
TEST(LabelTextDirection, TextsReadFromLeftToRight) {
    EXPECT_NEAR(planworks::LabelTextDirection(std::numbers::pi), 0, 1e-12);
    const double justPast = 90.05 * std::numbers::pi / 180;
    EXPECT_EQ(planworks::LabelTextDirection(justPast), justPast);
    EXPECT_NEAR(planworks::LabelTextDirection(1.5 * std::numbers::pi - 0.01), 0.5 * std::numbers::pi - 0.01, 1e-12);
}

class RoadLabelTest : public plantest::PlanTest {
protected:
    // A road along x from 0 to 100 with, on its left, a lane to 7.5, a
    // green belt to 9.5 and a sidewalk to 12.5; on its right a lane to 7.5.
    AcDbObjectId Road() {
        RoadLayers();
        return RoadLines();
    }
    // Kept apart from the lines so that a test can draw the road again without adding the layers
    // twice.
    void RoadLayers() {
        for (const wchar_t* layer : {L"Road", L"Road-1", L"XRoad"})
            AddLayer(layer);
    }
    // Draws the centre line and its edges, and returns the centre line, the only one the tests
    // pick or hand to the legend.
    AcDbObjectId RoadLines() {
        const AcDbObjectId axis = Line(P(0, 0), P(100, 0), L"Axis");
        Line(P(0, 7.5), P(100, 7.5), L"Road");
        Line(P(0, 9.5), P(100, 9.5), L"Road-1");
        Line(P(0, 12.5), P(100, 12.5), L"XRoad");
        Line(P(0, -7.5), P(100, -7.5), L"Road");
        return axis;
    }
    size_t Dots() { return suitetest::EntitiesOf<AcDbPolyline>(Db(), L"pp-dl-bz").size(); }
    std::vector<std::wstring> Texts() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); },
            suitetest::EntityFilter().Layer(L"pp-dl-bz"));
        return texts;
    }
    // Answers an entity pick with the handle and the place it was picked at, in full survey
    // coordinates. The place matters because the labels start at its foot on the centre line.
    static std::wstring PickAt(AcDbObjectId id, double x, double y) {
        wchar_t handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle, 32);
        return std::wstring(L"handle ") + handle + L"@" + std::to_wstring(kE + x) + L"," +
               std::to_wstring(kN + y);
    }
    static std::wstring At(double x, double y) {
        return std::to_wstring(kE + x) + L"," + std::to_wstring(kN + y);
    }
};

TEST_F(RoadLabelTest, TheLegendPutsADotOnEveryEdgeOfTheSideAndNamesItsLines) {
    const AcDbObjectId axis = Road();
    planworks::CRoadBorderLineDim legend;
    legend.SetRoad(axis);
    // The second point lies at y = 20, which selects the left side. Its edges at 7.5, 9.5 and 12.5
    // plus the centre give the four dots, and its boards read lane, belt, sidewalk.
    Script(At(50, 0) + L"\n" + At(55, 20));
    ASSERT_TRUE(legend.LabelOnce());
    EXPECT_EQ(Dots(), 4u) << "the centre and three edges";
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"设计道路中心线", L"快车道外侧绿化带", L"人行道内侧绿化带",
                                                  L"人行道边线"}));
}

TEST_F(RoadLabelTest, ALabelPointOnTheCentreLineDrawsNothing) {
    const AcDbObjectId axis = Road();
    planworks::CRoadBorderLineDim legend;
    legend.SetRoad(axis);
    // With y = 0 the second point is on neither side, so there are no boards to choose. The call
    // has to fail before it has drawn even the centre's dot.
    Script(At(50, 0) + L"\n" + At(70, 0));
    EXPECT_FALSE(legend.LabelOnce());
    EXPECT_EQ(Dots(), 0u);
    EXPECT_TRUE(Texts().empty());
}

// A scripted driver that first lets a test work on the open dialog itself, which is how the grid's
// rows are read and edited.
class GridDriver : public ui::ScriptedDriver {
public:
    void RunModal(ui::ModalSession& session) override {
        // The cast gives null for other windows, which then just get their scripted answers.
        if (auto* dialog = dynamic_cast<planworks::CDimRoadBorderLineDlg*>(session.window);
            dialog != nullptr && onOpen)
            onOpen(*dialog);
        // A callback may have closed the dialog already; the script must then keep its answers for
        // later.
        if (!session.ended()) ScriptedDriver::RunModal(session);
    }
    std::function<void(planworks::CDimRoadBorderLineDlg&)> onOpen;
};

TEST_F(RoadLabelTest, TheDialogShowsTheDotRadiusTheLegendUsesAndStoresEdits) {
    GridDriver driver;
    ui::SetDriver(&driver);
    std::wstring shownRadius;
    driver.onOpen = [&](planworks::CDimRoadBorderLineDlg& dialog) {
        // An ASSERT inside the lambda leaves only the lambda. The test goes on, and the radius
        // still being empty then fails the check further down.
        ASSERT_EQ(dialog.m_grid.GetCategoryCount(), 2);
        shownRadius = dialog.m_grid.GetCategory(1)->GetChild(0)->GetValue().GetString();
        // The blanks around the new name are there on purpose: the stored value below is expected
        // without them.
        EXPECT_TRUE(dialog.m_grid.GetCategory(0)->GetChild(7)->Edit(L" 机动车道边线 "));
    };
    Script(L"ok");
    planworks::CDimRoadBorderLineDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The driver is a local object, so it has to be taken out again before the test ends, or the
    // user interface would keep a pointer to a destroyed driver.
    ui::SetDriver(nullptr);
    EXPECT_EQ(shownRadius, L"0.25") << "no key: the radius the legend draws";
    // The radius was not edited, so pressing OK writes the shown default into the settings as
    // well.
    EXPECT_EQ(std::wstring(DL::GetIniVal(L"圆点半径", L"", L"道路边线标注").GetString()), L"0.25");
    EXPECT_EQ(std::wstring(DL::GetIniVal(L"快车道边线", L"", L"道路边线标注").GetString()), L"机动车道边线");
}

TEST_F(RoadLabelTest, BoardNamesUndoAtTheStartSaysSoAndAfterTwoLabelsTakesTheLastBack) {
    const AcDbObjectId axis = Road();
    // The U at the start finds nothing to take back and the run must go on. Labels at x 30 and 60
    // follow, both placed at y = -15 on the right side, and the second U removes the one at 60.
    // The escape ends the run, hence RTCAN.
    Script(L"U\n" + PickAt(axis, 30, 0) + L"\n" + At(30, -15) + L"\n" + PickAt(axis, 60, 0) + L"\n" +
           At(60, -15) + L"\nU\n<esc>");
    planworks::CRoadwayDim names;
    EXPECT_EQ(names.Run(), RTCAN);
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 已全部回退!"), std::wstring::npos);
    EXPECT_EQ(Texts(), std::vector<std::wstring>{L"机动车道"}) << "the right side's one lane, once";
}

TEST_F(RoadLabelTest, BoardNamesWithoutARoadSaySo) {
    // No answers are scripted, as the message has to come before any pick is asked for.
    planworks::DimRoadwayFn();
    EXPECT_NE(suitetest::CommandLineText().find(L"\n图中没有道路!"), std::wstring::npos);
}

// The board names picked 0.5 m from the road's first straight while another
// centre line runs 1.5 m away beside it, inside the pick box, drawn before
// the road or after it. The pick takes the centre line nearest
// the point, so the labels start on the road (the first dot at the foot of
// the pick), never on the other line.
TEST_F(RoadLabelTest, BoardNamesStartOnTheCentreLineNearestThePickInEitherDrawingOrder) {
    AcDbViewTableRecord view;
    view.setCenterPoint(AcGePoint2d(kE + 30, kN));
    view.setHeight(500); // the pick box reaches 1.95 m
    view.setViewDirection(AcGeVector3d::kZAxis);
    ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    // The layers are added once, outside the loop, because the clearing below erases entities
    // only.
    RoadLayers();
    for (const bool otherFirst : {true, false}) {
        SCOPED_TRACE(otherFirst ? "the other line first" : "the road first");
        // Empties the drawing so that the second round differs from the first in the drawing order
        // alone. Leftovers would put both orders into one drawing.
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        // At y = 2 this line is 1.5 from the pick at y = 0.5, while the road's centre line is 0.5
        // away, so both are candidates.
        if (otherFirst) Line(P(0, 2), P(100, 2), L"Axis");
        RoadLines();
        if (!otherFirst) Line(P(0, 2), P(100, 2), L"Axis");
        Script(At(30, 0.5) + L"\n" + At(30, -15) + L"\n<esc>");
        planworks::CRoadwayDim names;
        EXPECT_EQ(names.Run(), RTCAN);
        std::vector<AcGePoint3d> dots;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& dot) {
                // The first two vertices lie opposite each other on the dot, so halfway between
                // them is its centre.
                AcGePoint2d a, b;
                dot.getPointAt(0, a);
                dot.getPointAt(1, b);
                dots.push_back(P((a.x + b.x) / 2 - kE, (a.y + b.y) / 2 - kN));
            },
            suitetest::EntityFilter().Layer(L"pp-dl-bz"));
        ASSERT_FALSE(dots.empty());
        // The first dot drawn marks the foot of the pick on the chosen line: (30, 0) for the road,
        // where the other line would give y = 2.
        EXPECT_NEAR(dots.front().x, kE + 30, 1e-6);
        EXPECT_NEAR(dots.front().y, kN, 1e-6) << "the first dot on the road";
        for (const AcGePoint3d& dot : dots)
            EXPECT_NEAR(dot.x, kE + 30, 1e-6) << "every dot across the road at the pick";
    }
}

} // namespace
