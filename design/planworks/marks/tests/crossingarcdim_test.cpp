// Kerb-arc labels: the curve elements of an arc, which rows a label shows,
// the automatic run over the arcs on "ROAD" and the dialog's refusals and
// kept settings.
#include "planworks/marks/crossingarcdim.h"

#include "plantest.h"

#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "drafting/oxdata.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;
namespace step = suitetest::step;

constexpr double kArcPi = std::numbers::pi;
// Elements are computed from survey coordinates: a few units in the last
// place of 3,000,000, scaled by the arc's size.
constexpr double kElementTol = 1e-7;

// The expected values follow from the radius 10 and the half angle of 45 degrees: tangent 10 * tan
// 45 = 10, length 10 * pi / 2 = 15.708, external 10 * (1 / cos 45 - 1) = 4.142. The tangents at
// (10, 0) and (0, 10) meet at (10, 10).
TEST(KerbArcElements, AQuarterArcOfRadiusTen) {
    const planworks::KerbArcElements arc = planworks::ComputeKerbArc(P(0, 0), 10, 0, kArcPi / 2, 1.0);
    ASSERT_TRUE(arc.tangentsMeet);
    EXPECT_NEAR(arc.tangent, 10, kElementTol);
    EXPECT_NEAR(arc.length, 5 * kArcPi, kElementTol);
    EXPECT_NEAR(arc.external, 10 * (std::sqrt(2.0) - 1), kElementTol);
    EXPECT_NEAR(arc.deflection, kArcPi / 2, kElementTol);
    EXPECT_NEAR(arc.intersection.x - kE, 10, kElementTol);
    EXPECT_NEAR(arc.intersection.y - kN, 10, kElementTol);
}

TEST(KerbArcElements, TheArrowAnchorByRadius) {
    // The distances are those at factor 1, measured from the middle of the arc. With the factor
    // 0.5 used below, radius 15 gives 15 and radius 5 gives 7.5, which is more than the radius
    // itself.
    const struct {
        double radius;
        double fromMiddle; // 0: the anchor is the centre
    } rows[] = {{15, 30}, {5, 15}, {10, 0}};
    for (const auto& row : rows) {
        // At 1:500 the distances are half.
        const planworks::KerbArcElements arc =
            planworks::ComputeKerbArc(P(0, 0), row.radius, 0, kArcPi / 2, 0.5);
        // The 0 is a marker copied straight from the table, so the exact comparison is sound.
        if (row.fromMiddle == 0) {
            EXPECT_NEAR(arc.anchor.distanceTo(P(0, 0)), 0, kElementTol) << row.radius;
        } else {
            EXPECT_NEAR(arc.anchor.distanceTo(arc.middle), row.fromMiddle * 0.5, kElementTol) << row.radius;
            // Towards the centre.
            EXPECT_LT(arc.anchor.distanceTo(P(0, 0)), arc.middle.distanceTo(P(0, 0)) + row.fromMiddle * 0.5)
                << row.radius;
        }
    }
}

class KerbArcLabelTest : public plantest::PlanTest {
protected:
    // Posts an arc to the drawing and returns its id; angles are in radians. The check is an
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double start, double end,
                     const wchar_t* layer) {
        auto* arc = new AcDbArc(centre, radius, start, end);
        arc->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    // Collects the label texts on "PP-DL-DHBZ" in the order the drawing is walked; the tests rely
    // on that order for the rows and for the newest label.
    std::vector<std::wstring> Labels() {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& text) { texts.emplace_back(text.textStringConst()); },
            suitetest::EntityFilter().Layer(L"PP-DL-DHBZ"));
        return texts;
    }
};

TEST_F(KerbArcLabelTest, ASemicircleShowsNoRowThatNeedsItsTangentsToMeet) {
    planworks::CCrossingArcDim dim;
    // The flags stand in the order coordinates, angle, radius, tangent, length, external.
    const int all[6] = {1, 1, 1, 1, 1, 1};
    dim.SetContents(all);
    // From 0 to pi the end tangents are parallel and have no intersection. Of the six contents
    // only the radius and the length, 10 * pi = 31.416, remain defined.
    const planworks::KerbArcElements half = planworks::ComputeKerbArc(P(0, 0), 10, 0, kArcPi, dim.Factor());
    EXPECT_FALSE(half.tangentsMeet);
    ASSERT_TRUE(dim.FillRows(P(0, 0), 10, half));
    CStringArray rows;
    dim.Rows(rows);
    ASSERT_EQ(rows.GetSize(), 2);
    EXPECT_EQ(std::wstring(rows[0].GetString()), L"R=10.000");
    EXPECT_EQ(std::wstring(rows[1].GetString()), L"L=31.416");

    const planworks::KerbArcElements quarter =
        planworks::ComputeKerbArc(P(0, 0), 10, 0, kArcPi / 2, dim.Factor());
    ASSERT_TRUE(dim.FillRows(P(0, 0), 10, quarter));
    // The same array is filled again. It must be emptied first, as appending to the two rows of
    // the semicircle would give nine instead of seven.
    dim.Rows(rows);
    std::vector<std::wstring> texts;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
        texts.emplace_back(rows[i].GetString());
    // Six contents make seven rows because the coordinates take the first two. The angle follows
    // at index 2, then the four lengths.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[3], L"R=10.000");
    EXPECT_EQ(texts[4], L"T=10.000");
    EXPECT_EQ(texts[5], L"L=15.708");
    EXPECT_EQ(texts[6], L"E=4.142");
    // "%%d" is the AutoCAD control code for the degree sign, so this row is the angle.
    EXPECT_NE(texts[2].find(L"%%d"), std::wstring::npos) << texts[2];
}

TEST_F(KerbArcLabelTest, TheAutomaticRunSkipsTaggedArcsAndAPickedOneIsLabelledAnyway) {
    AddLayer(L"ROAD");
    Arc(P(0, 0), 10, 0, kArcPi / 2, L"ROAD");
    const AcDbObjectId tagged = Arc(P(100, 0), 12, 0, kArcPi / 2, L"ROAD");
    OxData data(tagged);
    // Attaches a string, group code 1000, to the second arc under the application name "RAVOV".
    // The automatic run takes that as a reason to leave the arc out.
    ASSERT_TRUE(data.SetxData(L"RAVOV", 1000, L"1"));
    {
        planworks::CCrossingArcDim dim;
        dim.SetMode(planworks::CCrossingArcDim::kAutomatic);
        dim.SetMethod(planworks::CCrossingArcDim::kStandard);
        EXPECT_TRUE(dim.Run());
    }
    // Radius 12 is missing because its arc carries the tag, though it lies on the same layer as
    // the first.
    EXPECT_EQ(Labels(), std::vector<std::wstring>{L"R10.000"});

    // Radius only, picked: the tagged arc too.
    wchar_t handle[32] = {};
    tagged.handle().getIntoAsciiBuffer(handle, 32);
    // The handle answers the pick and the empty lines after it end the picking.
    Script(std::wstring(L"handle ") + handle + L"\n\n");
    planworks::CCrossingArcDim dim;
    dim.SetMode(planworks::CCrossingArcDim::kRadiusOnly);
    dim.SetMethod(planworks::CCrossingArcDim::kStandard);
    EXPECT_TRUE(dim.Run());
    EXPECT_EQ(Labels().size(), 2u);
    // The label of the automatic run is still in the drawing, so the new one is the last of two.
    EXPECT_EQ(Labels().back(), L"R12.000");
}

// The drawing is empty here, and finding nothing to label has to be reported as a failure, not as
// a run with no results.
TEST_F(KerbArcLabelTest, TheAutomaticRunWithoutArcsFails) {
    planworks::CCrossingArcDim dim;
    dim.SetMode(planworks::CCrossingArcDim::kAutomatic);
    EXPECT_FALSE(dim.Run());
}

TEST_F(KerbArcLabelTest, TheArrowMethodDrawsItsShaftHeadAndRowsAsOneGroup) {
    AddLayer(L"ROAD");
    const AcDbObjectId arc = Arc(P(0, 0), 10, 0, kArcPi / 2, L"ROAD");
    wchar_t handle[32] = {};
    arc.handle().getIntoAsciiBuffer(handle, 32);
    Script(std::wstring(L"handle ") + handle + L"\n\n");
    planworks::CCrossingArcDim dim;
    dim.SetMode(planworks::CCrossingArcDim::kSystemPlaced);
    dim.SetMethod(planworks::CCrossingArcDim::kArrow);
    // Coordinates and angle are off, which leaves exactly the rows for radius, tangent, length and
    // external, in that order.
    const int shown[6] = {0, 0, 1, 1, 1, 1};
    dim.SetContents(shown);
    EXPECT_TRUE(dim.Run());
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"R=10.000", L"T=10.000", L"L=15.708", L"E=4.142"}));
    EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-DL-DHBZ").size(), 3u)
        << "the shaft and the two head lines";
}

TEST_F(KerbArcLabelTest, TheDialogRefusesNoContentsAndKeepsItsSettings) {
    using Dlg = planworks::CCrossingArcDimDlg;
    // System-positioned with every content unticked: the box, then the
    // radius ticked.
    Script(step::Lines(
        {step::Choose(Dlg::IDC_MODE, 2), step::Uncheck(Dlg::IDC_COORDINATES), step::Uncheck(Dlg::IDC_ANGLE),
         step::Uncheck(Dlg::IDC_RADIUS), step::Uncheck(Dlg::IDC_TANGENT), step::Uncheck(Dlg::IDC_LENGTH),
         step::Uncheck(Dlg::IDC_EXTERNAL), L"ok", L"ok", step::Check(Dlg::IDC_RADIUS), L"ok"}));
    {
        // The block ends this dialog's life before the next one opens, so the second can only show
        // values that were stored.
        Dlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nMode, 2);
        // The script never touches the method, so this is the dialog's own preset.
        EXPECT_EQ(dialog.m_nMethod, 1);
    }
    EXPECT_NE(plantest::LastMessageBox().find(L"请选择标注参数!"), std::wstring::npos);
    Script(L"cancel");
    Dlg again;
    again.DoModal();
    // Cancelling still loads the stored state into the members, which is what is compared. Each
    // mode has its own settings string, so the choices made for mode 2 must not appear in entry 3.
    EXPECT_EQ(again.m_nMode, 2);
    EXPECT_EQ(std::wstring(again.m_settings[2].GetString()), L"1 0 0 1 0 0 0 0");
    EXPECT_EQ(std::wstring(again.m_settings[3].GetString()), L"0 0 0 1 0 0 0")
        << "the others at their defaults";
}

TEST_F(KerbArcLabelTest, TheFunctionShowsTheDialogAgainAfterEachRunUntilCancelled) {
    AddLayer(L"ROAD");
    Arc(P(0, 0), 10, 0, kArcPi / 2, L"ROAD");
    using Dlg = planworks::CCrossingArcDimDlg;
    // The "ok" starts one run, and the "cancel" can only be used up if the dialog comes back after
    // it.
    Script(step::Lines({step::Choose(Dlg::IDC_MODE, 0), step::Check(Dlg::IDC_STANDARD), L"ok", L"cancel"}));
    planworks::CrossingArcDimFn();
    int shown = 0;
    // Counts the transcript lines that begin with the dialog's mark; rfind with position 0 looks
    // at the start of the line only. One showing for the run plus one for the cancel makes 2.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[dialog 1051]", 0) == 0) ++shown;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Labels(), std::vector<std::wstring>{L"R10.000"});
}

} // namespace
