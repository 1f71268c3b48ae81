// Junction channelisation: the dialog as it first opens, its refusals, the
// taper fit and norm checks at their tolerances, the start by length on a
// short edge, the three forms on a small junction (a widened road edge with
// its kerb return rebuilt, a compressed and a shifted green belt) and the
// changed stake ranges handed to the section refresh.
#include "plantest.h"

#include "facilitytest.h"

#include "planworks/plandesigns/channelisation.h"
#include "planworks/junctiontools/taperfit.h"

#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using plantest::At;
using plantest::P;
namespace step = suitetest::step;
using Lkqh = planworks::CLkqhDlg;

// Tests the channelisation dialog and the geometry it draws, on small drawings with known
// coordinates. Picks are answered by queueing points with Script before the call that asks for
// them, in the order they are asked, while the window is driven by steps from a callback during
// DoModal. Other tests set the members directly and call the dialog's stages, where a form such as
// WidenEdge follows a successful PickStart. Results are read back from the drawing as line ends,
// radii and entity counts. The second fixture adds a staked road and records the stake ranges
// handed on.
constexpr double kChannelTestTol = 1e-6;

// Builds the drawings the tests share. The entities of a junction or a belt meet exactly at their
// ends, and the ids of the kerb return and the nose are kept so that a test can see later whether
// they were erased.
class ChannelisationTest : public plantest::PlanTest {
protected:
    // The corner fillet asks the drafting module for the largest radius.
    std::vector<std::wstring> Modules() const override { return {L"drafting"}; }
    // The base set-up runs first, and the layers are made before any entity names them.
    void SetUp() override {
        PlanTest::SetUp();
        for (const wchar_t* layer : {L"Road", L"XRoad", L"Road-1", L"PP-COM"})
            AddLayer(layer);
    }
    // Runs the dialog modally and gives back how it ended; onOpen carries the steps that end it.
    // The driver is a local, so it is taken out again before the function returns. A fatal
    // assertion inside onOpen leaves only that callback, not the test.
    int RunDialog(Lkqh& dialog, const std::function<void(Lkqh&)>& onOpen) {
        suitetest::OnOpenDriver<Lkqh> driver;
        driver.onOpen = onOpen;
        ui::SetDriver(&driver);
        const int result = static_cast<int>(dialog.DoModal());
        ui::SetDriver(nullptr);
        return result;
    }
    // The angles are in radians and the arc runs counter-clockwise from start to end.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double start, double end, const wchar_t* layer) {
        auto* arc = new AcDbArc(centre, radius, start, end);
        arc->setLayer(layer);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    // An approach edge along y = 7.5 from x = -150 to -10, its kerb return
    // (a line or a polyline) to the crossing road's edge x = 0 from y = 17.5.
    AcDbObjectId Junction(bool polylineKerb = false) {
        // The edge, the kerb return and the crossing edge share the end points (-10, 7.5) and (0,
        // 17.5). Only the line form sets m_kerb; with the polyline the member keeps what it held.
        const AcDbObjectId edge = Line(P(-150, 7.5), P(-10, 7.5), L"Road");
        if (polylineKerb) {
            auto* kerb = new AcDbPolyline();
            kerb->addVertexAt(0, AcGePoint2d(P(-10, 7.5).x, P(-10, 7.5).y));
            kerb->addVertexAt(1, AcGePoint2d(P(-5, 10).x, P(-5, 10).y));
            kerb->addVertexAt(2, AcGePoint2d(P(0, 17.5).x, P(0, 17.5).y));
            kerb->setLayer(L"Road");
            AcDbObjectId id;
            EXPECT_EQ(DL::postToDatabase(kerb, true, id), Acad::eOk);
        } else {
            m_kerb = Line(P(-10, 7.5), P(0, 17.5), L"Road");
        }
        Line(P(0, 17.5), P(0, 100), L"Road");
        return edge;
    }
    // A green belt 3 wide between y = 2 and y = -1 up to its nose at x = -10.
    AcDbObjectId Belt() {
        const AcDbObjectId edge = Line(P(-150, 2), P(-10, 2), L"Road-1");
        m_nose = Line(P(-10, 2), P(-10, -1), L"Road-1");
        Line(P(-10, -1), P(-150, -1), L"Road-1");
        return edge;
    }
    // Whether a line on the layer joins the two points (either way).
    bool LineBetween(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"Road") {
        // Both ends have to match to within 0.001, so a line that merely covers the stretch does
        // not count. That makes it a test of trimming as well as of position.
        bool found = false;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                const auto near = [](const AcGePoint3d& p, const AcGePoint3d& q) {
                    return p.distanceTo(q) < 1e-3;
                };
                if ((near(line.startPoint(), a) && near(line.endPoint(), b)) ||
                    (near(line.startPoint(), b) && near(line.endPoint(), a)))
                    found = true;
            },
            suitetest::EntityFilter().Layer(layer));
        return found;
    }
    // Every entity of the drawing erased (the layers stay).
    void EraseAll() {
        // The fixture's stored ids still name the erased entities afterwards, so a test has to
        // draw again before it relies on them.
        for (const AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
    }
    AcDbObjectId m_kerb, m_nose;
};

TEST_F(ChannelisationTest, TheRadiiFailAtTheTaperLimitLessAThousandthAndPassBelowIt) {
    Lkqh dialog;
    dialog.m_dSpiralLen = 30;
    dialog.m_dQHWidth = 3.5;
    // The two fillets share the taper, which is sqrt(30 x 30 + 3.5 x 3.5) = 30.2035 long, and each
    // takes its radius times the tangent of half the deflection, 0.058136 here. Dividing the two
    // gives about 519.53 for the sum of the radii.
    const double limit = planworks::FitTaper(30, 3.5).SumLimit();
    EXPECT_NEAR(limit, 519.530, 0.0005);
    const struct {
        double sum;
        bool passes;
    } rows[] = {{limit - 0.0005, false}, {limit - 0.002, true}, {limit, false}, {0, true}};
    for (const auto& row : rows) {
        // Only the sum matters to this check, so it is split evenly. The rows place the switch
        // between 0.0005 and 0.002 below the limit.
        dialog.m_dR1 = row.sum / 2;
        dialog.m_dR2 = row.sum / 2;
        // The text starts as "kept" to show that a passing check leaves the caller's message
        // alone.
        CString message = L"kept";
        EXPECT_EQ(dialog.CheckChannelRadii(message), row.passes) << row.sum;
        if (row.passes) {
            EXPECT_EQ(message, CString(L"kept"));
        } else {
            EXPECT_NE(message.Find(L"当缓和段长=30.000，渠化段宽=3.500时，必须满足：R1+R2 < 519.530。"), -1)
                << platform::WideToUtf8(message.GetString());
        }
    }
}

TEST_F(ChannelisationTest, AValueAThousandthBelowANormMinimumPassesAndTwoThousandthsAsk) {
    Lkqh dialog;
    // The entry lane asks for a width of 3.00 and the exit lane for 3.25, so the rows probe the
    // stricter one. 3.248 is well above the entry minimum and still brings up both lines, since
    // the message lists the two together.
    dialog.m_entryNorms = {50, 3.0, 20, 1.5};
    dialog.m_exitNorms = {40, 3.25, 15, 1.5};
    const struct {
        double width;
        bool asks;
    } rows[] = {{3.249, false}, {3.248, true}, {3.25, false}};
    for (const auto& row : rows) {
        dialog.m_dQHWidth = row.width;
        const CString lines = dialog.NormLines();
        EXPECT_EQ(lines.Find(L"进口车道渠化宽度最小应为3.00m\r\n出口车道渠化宽度最小应为3.25m\r\n") != -1, row.asks)
            << row.width;
    }
    // A length of 1 is far below both widening minimums, yet start type 1 keeps that line out. The
    // width of 1 falls short as well, which gives the last check something to suppress once the
    // norm check is off.
    dialog.m_dQHWidth = 1;
    dialog.m_dQHLen = 1;
    dialog.m_nStartType = 1;
    EXPECT_EQ(dialog.NormLines().Find(L"展宽段长"), -1) << "the widening length only when started by length";
    dialog.m_bCheckCrt = FALSE;
    EXPECT_TRUE(dialog.NormLines().IsEmpty()) << "no norm check";
}

TEST_F(ChannelisationTest, TheNormMinimumsAreThoseOfTheRoadGradeAndLane) {
    PMEditParam::CPMEditParamArray rows;
    const auto add = [&](const wchar_t* item, int inOut, int grade, double minimum) {
        PMEditParam::CPMEditParamUnit row;
        row.PM_Type = 1;
        row.Param = item;
        row.InOut_Type = inOut;
        row.Road_Grade = grade;
        row.Min_Value = minimum;
        rows.Add(row);
    };
    // Entry rows carry 0 and exit rows 1, as the two loads below ask. The belt row has -1 for both
    // direction and grade and serves either lane, so both results get 1.5. The row for grade 7
    // must not disturb the 50 found for grade 0.
    add(L"展宽段长度", 0, 0, 50);
    add(L"展宽段长度", 1, 0, 30);
    add(L"渠化段宽度", 0, 0, 3);
    add(L"绿化带宽度", -1, -1, 1.5);
    add(L"展宽段长度", 0, 7, 70); // another grade
    planworks::ChannelNorms entry, exit;
    planworks::LoadChannelNorms(rows, 0, 0, entry);
    planworks::LoadChannelNorms(rows, 0, 1, exit);
    EXPECT_DOUBLE_EQ(entry.widening, 50);
    EXPECT_DOUBLE_EQ(exit.widening, 30);
    EXPECT_DOUBLE_EQ(entry.width, 3);
    EXPECT_DOUBLE_EQ(exit.width, 0) << "no row: 0, which never asks";
    EXPECT_DOUBLE_EQ(entry.transition, 0);
    EXPECT_DOUBLE_EQ(entry.belt, 1.5);
    EXPECT_DOUBLE_EQ(exit.belt, 1.5);
}

TEST_F(ChannelisationTest, TheFirstOpeningShowsTheDefaultsAndARoadWithoutStakesCannotSave) {
    Lkqh dialog;
    CString form, length, width, spiral, r1, r2;
    std::vector<UINT> checks;
    std::vector<BOOL> enabled;
    // The controls can be read only while the window exists, so the callback copies their values
    // out and most checks follow after it has closed.
    RunDialog(dialog, [&](Lkqh& d) {
        d.GetDlgItemText(Lkqh::IDC_FORM, form);
        d.GetDlgItemText(Lkqh::IDC_QHLEN, length);
        d.GetDlgItemText(Lkqh::IDC_QHWIDTH, width);
        d.GetDlgItemText(Lkqh::IDC_SPIRAL, spiral);
        d.GetDlgItemText(Lkqh::IDC_R1, r1);
        d.GetDlgItemText(Lkqh::IDC_R2, r2);
        for (const int id : {Lkqh::IDC_BY_LENGTH, Lkqh::IDC_OFFSET, Lkqh::IDC_SIZE_DIM, Lkqh::IDC_CHECK_NORM,
                             Lkqh::IDC_STK_DIM, Lkqh::IDC_SAVE_HDM, Lkqh::IDC_UPDATE})
            checks.push_back(d.IsDlgButtonChecked(id));
        for (const int id : {Lkqh::IDC_STK_DIM, Lkqh::IDC_SAVE_HDM, Lkqh::IDC_UPDATE})
            enabled.push_back(d.GetDlgItem(id)->IsWindowEnabled());
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << error;
    });
    EXPECT_EQ(form, CString(L"边线加宽"));
    // The values are compared as numbers, so the test does not depend on how many decimals the
    // boxes show.
    EXPECT_DOUBLE_EQ(std::wcstod(length.GetString(), nullptr), 70);
    EXPECT_DOUBLE_EQ(std::wcstod(width.GetString(), nullptr), 3.25);
    EXPECT_DOUBLE_EQ(std::wcstod(spiral.GetString(), nullptr), 20);
    EXPECT_DOUBLE_EQ(std::wcstod(r1.GetString(), nullptr), 0);
    EXPECT_DOUBLE_EQ(std::wcstod(r2.GetString(), nullptr), 0);
    // In the order of the loop above: the start by length, the outer boards, the size dimensions
    // and the norm check are on, and the three stake boxes are off.
    const std::vector<UINT> expected = {BST_CHECKED,   BST_CHECKED,   BST_CHECKED,  BST_CHECKED,
                                        BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED};
    EXPECT_EQ(checks, expected) << "the stake boxes off for a road without defined stakes";
    EXPECT_EQ(enabled, std::vector<BOOL>({FALSE, FALSE, FALSE}));
}

TEST_F(ChannelisationTest, AZeroLengthIsRefusedOnlyWhenTheWideningStartsByItsLength) {
    const struct {
        int startType;
        const wchar_t* length;
        const wchar_t* hint;
    } rows[] = {{0, L"0", L"展宽段长不能为0"}, {1, L"0", L""}};
    for (const auto& row : rows) {
        Lkqh dialog;
        // A start value that differs from both expected texts, so that an unread hint cannot pass
        // for an empty one.
        CString hint = L"unset";
        // Start type 1 goes on to ask for the start point: Enter cancels it.
        if (row.startType == 1) Script(L"");
        const int result = RunDialog(dialog, [&](Lkqh& d) {
            std::wstring error;
            ASSERT_TRUE(ui::ApplyStep(d, step::Set(Lkqh::IDC_QHLEN, row.length), &error)) << error;
            ASSERT_TRUE(ui::ApplyStep(d, step::Click(row.startType == 0 ? Lkqh::IDC_BY_LENGTH : Lkqh::IDC_BY_POINT),
                                      &error))
                << error;
            // In both rows the dialog survives the confirm, once through the refusal and once
            // through the cancelled pick, and it is the cancel step that ends it.
            ASSERT_TRUE(ui::ApplyStep(d, step::Click(Lkqh::IDC_CONFIRM), &error)) << error;
            d.GetDlgItemText(Lkqh::IDC_HINT, hint);
            EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << "still open: " << error;
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(hint, CString(row.hint)) << row.startType;
    }
}

TEST_F(ChannelisationTest, CompressingTheBeltGreysTheOuterBoardsAndAnotherFormShowsTheSwitchAgain) {
    Lkqh dialog;
    std::vector<std::pair<UINT, BOOL>> states;
    RunDialog(dialog, [&](Lkqh& d) {
        std::wstring error;
        // Records the checked and enabled state together after each change of form. The first
        // change has to clear and grey the box, the second has to bring both back.
        const auto note = [&] {
            states.emplace_back(d.IsDlgButtonChecked(Lkqh::IDC_OFFSET), d.GetDlgItem(Lkqh::IDC_OFFSET)->IsWindowEnabled());
        };
        ASSERT_TRUE(ui::ApplyStep(d, step::Choose(Lkqh::IDC_FORM, L"压缩绿化带"), &error)) << error;
        note();
        ASSERT_TRUE(ui::ApplyStep(d, step::Choose(Lkqh::IDC_FORM, L"偏移绿化带"), &error)) << error;
        note();
        EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << error;
    });
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0], std::make_pair(static_cast<UINT>(BST_UNCHECKED), FALSE));
    EXPECT_EQ(states[1], std::make_pair(static_cast<UINT>(BST_CHECKED), TRUE));
    EXPECT_EQ(dialog.m_nForm, Lkqh::kShiftBelt);
}

TEST_F(ChannelisationTest, TheWideningAndTransitionMustBeShorterThanThePickedEdge) {
    Line(P(-70, 7.5), P(-10, 7.5), L"Road"); // 60 long
    const struct {
        double spiral;
        bool picked;
    } rows[] = {{20, true}, {20.002, false}};
    for (const auto& row : rows) {
        Lkqh dialog;
        // 40 + 20 equals the 60 of the edge and is accepted, while 40 + 20.002 is refused.
        dialog.m_dQHLen = 40;
        dialog.m_dSpiralLen = row.spiral;
        Script(At(-40, 7.5));
        // A refused edge is not asked for a direction, so the second point is queued only where it
        // will be used.
        if (row.picked) Script(At(-20, 9)); // toward the end: the widening there
        EXPECT_EQ(dialog.PickStartByLength(), row.picked) << row.spiral;
        if (row.picked) {
            EXPECT_TRUE(dialog.m_strHint.IsEmpty());
            EXPECT_TRUE(dialog.m_ptS0.isEqualTo(P(-70, 7.5))) << "S0 at 60 - 40 - 20 from the start";
            // This point lies 20 along the edge from m_ptS0 and 1 off it, on the side that was
            // pointed to.
            EXPECT_TRUE(dialog.m_ptW.isEqualTo(P(-50, 8.5)));
        } else {
            EXPECT_EQ(dialog.m_strHint, CString(L"曲线长度小于渠化长度和缓和段长之和!\r\n请减小展宽段长或缓和段长."));
        }
    }
    // Pointing toward the start puts the widening there.
    Lkqh dialog;
    // 30 + 10 puts m_ptS0 40 from the start, at -70 + 40 = -30, and the taper then runs back 10 to
    // x = -40.
    dialog.m_dQHLen = 30;
    dialog.m_dSpiralLen = 10;
    Script(At(-40, 7.5));
    Script(At(-65, 9));
    ASSERT_TRUE(dialog.PickStartByLength());
    EXPECT_TRUE(dialog.m_ptS0.isEqualTo(P(-30, 7.5))) << "QHLen + SpiralLen from the start";
    EXPECT_TRUE(dialog.m_ptW.isEqualTo(P(-40, 8.5)));
}

TEST_F(ChannelisationTest, WideningTheEdgeRebuildsTheKerbReturnAndFilletsTheTaper) {
    const struct {
        double radius;
        size_t arcs;
    } rows[] = {{50, 2}, {0, 0}};
    for (const auto& row : rows) {
        // Each row draws afresh, because the counts below cover everything in the drawing.
        EraseAll();
        const AcDbObjectId edge = Junction();
        Lkqh dialog;
        // 50 + 50 stays well below the limit for this taper, which is about 251 for a length of 20
        // and a width of 3.25.
        dialog.m_dR1 = row.radius;
        dialog.m_dR2 = row.radius;
        dialog.m_bOffset = FALSE;
        Script(At(-100, 7.5));
        Script(At(-20, 9));
        ASSERT_TRUE(dialog.PickStart());
        ASSERT_TRUE(dialog.WidenEdge(true)) << platform::WideToUtf8(dialog.m_strHint.GetString()) << " R "
                                            << row.radius << platform::WideToUtf8(Printed());
        // The taper rises from (-100, 7.5) over 20 to (-80, 7.5 + 3.25), and the new edge keeps y
        // = 10.75 up to x = -10. The kerb return keeps its other end on the crossing edge.
        EXPECT_TRUE(LineBetween(P(-10, 10.75), P(0, 17.5))) << "the kerb return from the widened edge's end";
        EXPECT_EQ(suitetest::EntitiesOf<AcDbArc>(Db(), L"Road").size(), row.arcs);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbRadialDimension>(Db()).size(), row.arcs) << "a label a fillet";
        EXPECT_EQ(suitetest::EntitiesOf<AcDbAlignedDimension>(Db()).size(), 3u);
        // With radii the fillets shorten the taper and the edges beside it, so these end points
        // hold only for the sharp corners of radius 0.
        if (row.radius == 0) {
            EXPECT_TRUE(LineBetween(P(-100, 7.5), P(-80, 10.75))) << "the taper trimmed at both corners";
            EXPECT_TRUE(LineBetween(P(-150, 7.5), P(-100, 7.5)));
            EXPECT_TRUE(LineBetween(P(-80, 10.75), P(-10, 10.75)));
        }
        // Opening an erased entity by its id fails, which is how the test sees that it is gone.
        AcDbObjectPointer<AcDbEntity> kerb(m_kerb, AcDb::kForRead);
        EXPECT_NE(kerb.openStatus(), Acad::eOk) << "the old kerb return is erased";
        // The points run from the kerb return back to the start of the taper.
        ASSERT_EQ(dialog.m_featurePoints.length(), 3);
        EXPECT_TRUE(dialog.m_featurePoints[0].isEqualTo(P(-10, 10.75)));
        EXPECT_TRUE(dialog.m_featurePoints[1].isEqualTo(P(-80, 10.75)));
        EXPECT_TRUE(dialog.m_featurePoints[2].isEqualTo(P(-100, 7.5)));
        (void)edge;
    }
}

TEST_F(ChannelisationTest, TheWideningCarriesOverToTheNearestSidewalkEdgeOnTheWidenedSide) {
    Junction();
    // The sidewalk edge 4.5 further out with its own kerb return, and one
    // beyond it that the carry-over leaves alone.
    Line(P(-150, 12), P(-10, 12), L"XRoad");
    // The sidewalk edge is to move by the same 3.25 as the road's, from 12 to 15.25, while this
    // return keeps its far end at (-3, 19).
    Line(P(-10, 12), P(-3, 19), L"XRoad");
    Line(P(-3, 19), P(-3, 100), L"XRoad");
    Line(P(-150, 30), P(-60, 30), L"XRoad");
    Lkqh dialog;
    dialog.m_bSizeDim = FALSE;
    dialog.m_bStkDim = FALSE;
    Script(At(-100, 7.5));
    Script(At(-20, 9));
    // One call covers the picks, the form and the carry-over, so both points are queued before it.
    ASSERT_TRUE(dialog.RunChannelisation()) << platform::WideToUtf8(dialog.m_strHint.GetString());
    EXPECT_TRUE(LineBetween(P(-10, 15.25), P(-3, 19), L"XRoad")) << "the sidewalk's kerb return rebuilt";
    EXPECT_TRUE(LineBetween(P(-80, 15.25), P(-10, 15.25), L"XRoad")) << "the sidewalk edge widened as the road's";
    EXPECT_TRUE(LineBetween(P(-150, 30), P(-60, 30), L"XRoad")) << "the farther edge as it was";
    EXPECT_TRUE(LineBetween(P(-80, 10.75), P(-10, 10.75)));
}

TEST_F(ChannelisationTest, AConfirmedRunThatFailsIsUndoneAndTheDialogComesBack) {
    // Only 10 of the edge behind the taper: R1 130 fits the taper but not
    // the corner, after the kerb return was already rebuilt.
    Line(P(-110, 7.5), P(-10, 7.5), L"Road");
    // The widening of 70 and the taper of 20 put the start at x = -100. R1 130 with R2 0 is below
    // the taper's limit of about 251, but its tangent length, 130 x 0.0807 = 10.5, exceeds the 10
    // left on the edge.
    m_kerb = Line(P(-10, 7.5), P(0, 17.5), L"Road");
    Line(P(0, 17.5), P(0, 100), L"Road");
    // Counted once for both rows: the first has to leave the drawing as it found it, and the
    // second then builds on the same edge.
    const size_t before = suitetest::Entities(Db()).size();
    const struct {
        const wchar_t* r1;
        int result;
    } rows[] = {{L"130", IDCANCEL}, {L"0", IDOK}};
    for (const auto& row : rows) {
        Lkqh dialog;
        Script(At(-60, 7.5));
        Script(At(-20, 9));
        size_t during = 0;
        const int result = RunDialog(dialog, [&](Lkqh& d) {
            std::wstring error;
            // The confirm comes last, after the options are set, and the norm check is off so that
            // its question does not come up.
            for (const std::wstring& s : {step::Uncheck(Lkqh::IDC_CHECK_NORM), step::Uncheck(Lkqh::IDC_OFFSET),
                                          step::Uncheck(Lkqh::IDC_SIZE_DIM), step::Set(Lkqh::IDC_R1, row.r1),
                                          step::Click(Lkqh::IDC_CONFIRM)})
                ASSERT_TRUE(ui::ApplyStep(d, s, &error)) << error;
            if (row.result == IDCANCEL) {
                // Counted while the dialog is still open, so the undo has to have happened before
                // it came back, not on closing.
                during = suitetest::Entities(Db()).size();
                EXPECT_TRUE(ui::ApplyStep(d, L"cancel", &error)) << "still open: " << error;
            }
        });
        EXPECT_EQ(result, row.result) << platform::WideToUtf8(row.r1);
        if (row.result == IDCANCEL) {
            EXPECT_EQ(during, before) << "what the failed form drew is undone";
            AcDbObjectPointer<AcDbEntity> kerb(m_kerb, AcDb::kForRead);
            EXPECT_EQ(kerb.openStatus(), Acad::eOk) << "the kerb return is back";
        } else {
            EXPECT_TRUE(LineBetween(P(-10, 10.75), P(0, 17.5)));
        }
    }
}

TEST_F(ChannelisationTest, AnArcKerbReturnIsFilletedAgainWithItsRadiusFromTheWidenedEdge) {
    Line(P(-150, 7.5), P(-10, 7.5), L"Road");
    // A quarter circle from (-10, 7.5) to (0, 17.5), tangent to both edges.
    m_kerb = Arc(P(-10, 17.5), 10, 1.5 * std::numbers::pi, 0, L"Road");
    Line(P(0, 17.5), P(0, 100), L"Road");
    Lkqh dialog;
    dialog.m_bOffset = FALSE;
    dialog.m_bSizeDim = FALSE;
    Script(At(-100, 7.5));
    Script(At(-20, 9));
    ASSERT_TRUE(dialog.PickStart());
    ASSERT_TRUE(dialog.WidenEdge(true)) << platform::WideToUtf8(Printed());
    bool rebuilt = false;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) {
        // An arc of radius 10 tangent to y = 10.75 and to x = 0 has its centre at (-10, 20.75),
        // 3.25 above the old one.
        if (std::fabs(arc.radius() - 10) < kChannelTestTol && arc.center().distanceTo(P(-10, 20.75)) < 1e-3)
            rebuilt = true;
    });
    EXPECT_TRUE(rebuilt) << "radius 10 between the widened edge and the crossing road's edge";
    AcDbObjectPointer<AcDbEntity> kerb(m_kerb, AcDb::kForRead);
    EXPECT_NE(kerb.openStatus(), Acad::eOk);
    EXPECT_TRUE(dialog.m_featurePoints[0].isEqualTo(P(-10, 10.75))) << "A' at the new kerb's tangent point";
}

TEST_F(ChannelisationTest, AKerbReturnThatIsNeitherLineNorArcCannotBeChannelised) {
    Junction(true);
    Lkqh dialog;
    dialog.m_bOffset = FALSE;
    Script(At(-100, 7.5));
    Script(At(-20, 9));
    // The pick succeeds even here, so the refusal comes from the form itself.
    ASSERT_TRUE(dialog.PickStart());
    EXPECT_FALSE(dialog.WidenEdge(true));
    EXPECT_EQ(dialog.m_strHint, CString(L"不能进行渠化!\r\n请检查此方向上是否有交叉口或交叉口是否完整."));
}

TEST_F(ChannelisationTest, TheChannelMustLeaveSomeOfTheBeltWhenItIsCompressed) {
    const struct {
        double width;
        bool built;
    } rows[] = {{3, false}, {2.998, true}};
    for (const auto& row : rows) {
        EraseAll();
        Belt();
        Lkqh dialog;
        dialog.m_nForm = Lkqh::kCompressBelt;
        // The belt is 3 wide. A channel of 3 would leave nothing and is refused; 2.998 leaves
        // 0.002 and is built.
        dialog.m_dQHWidth = row.width;
        dialog.m_bSizeDim = FALSE;
        Script(At(-100, 2));
        Script(At(-20, 1)); // into the belt
        ASSERT_TRUE(dialog.PickStart());
        EXPECT_EQ(dialog.CompressBelt(true), row.built) << row.width;
        if (!row.built) {
            EXPECT_EQ(dialog.m_strHint, CString(L"渠化宽度等于或超过了绿化带的宽度3.000,\r\n请减小渠化宽度重新进行设计!"));
        } else {
            EXPECT_TRUE(dialog.m_strHint.IsEmpty());
            AcDbObjectPointer<AcDbEntity> nose(m_nose, AcDb::kForRead);
            EXPECT_NE(nose.openStatus(), Acad::eOk) << "the old nose is erased";
        }
    }
}

TEST_F(ChannelisationTest, ShiftingTheBeltMovesBothEdgesAndRoundsItsNose) {
    Belt();
    Lkqh dialog;
    dialog.m_nForm = Lkqh::kShiftBelt;
    dialog.m_dQHWidth = 2;
    dialog.m_bSizeDim = FALSE;
    Script(At(-100, 2));
    Script(At(-20, 1)); // toward the opposite edge
    ASSERT_TRUE(dialog.PickStart());
    ASSERT_TRUE(dialog.ShiftBelt(true)) << platform::WideToUtf8(dialog.m_strHint.GetString());
    // The edges go from y = 2 and y = -1 to 0 and -3, so the belt stays 3 wide beyond the end of
    // the taper at x = -80.
    EXPECT_TRUE(LineBetween(P(-80, 0), P(-10, 0), L"Road-1")) << "the edge moved by 2";
    EXPECT_TRUE(LineBetween(P(-80, -3), P(-10, -3), L"Road-1")) << "the opposite edge by the same";
    bool halfCircle = false;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) {
        // Radius 1.5 is half the belt's width, and the centre lies midway between 0 and -3.
        if (std::fabs(arc.radius() - 1.5) < kChannelTestTol && arc.center().distanceTo(P(-10, -1.5)) < 1e-3)
            halfCircle = true;
    });
    EXPECT_TRUE(halfCircle) << "the nose a half circle between the two new ends";
    // The carry-over starts on the farther of the two moved edges, at the
    // foot of S0 on what is left of it.
    EXPECT_TRUE(dialog.m_ptS0.isEqualTo(P(-80, -3)));
}

// Adds a staked road to the junction and a recorder that notes the refresh calls the dialog makes.
class ChannelRangeTest : public ChannelisationTest {
protected:
    void SetUp() override {
        ChannelisationTest::SetUp();
        // The axis is 300 long from x = -200 with stakes from 0, so the stake of a point is its x
        // plus 200.
        m_axis = StakedAxis(P(-200, 0), P(100, 0), 0, 300, L"K1");
    }
    // The staked road K1 along y = 0 from stake 0 at x = -200, the crossing
    // road's centre line at x = 10 and the junction of the approach edge.
    void Road() {
        // Drawn again because EraseAll removes the axis made in SetUp along with everything else.
        m_axis = StakedAxis(P(-200, 0), P(100, 0), 0, 300, L"K1");
        Line(P(10, -100), P(10, 100), L"Axis");
        Junction();
    }
    // One run on a fresh approach edge with the switches; the ranges kept.
    void RunOnce(Lkqh& dialog, bool save, double pickX) {
        dialog.SetRoadEntity(m_axis);
        dialog.SetStakeInfo(true, L"K1");
        dialog.m_strHdmPath = (std::wstring(roadtest::kProject) + L"\\K1.hdm").c_str();
        dialog.m_bSaveHdm = save;
        // This stays on in every run, so the saving switch alone decides whether an update
        // follows.
        dialog.m_bUpdate = TRUE;
        dialog.m_bOffset = FALSE;
        dialog.m_bStkDim = FALSE;
        dialog.m_bSizeDim = FALSE;
        // The recorder belongs to the fixture and outlives the dialogs, so it can gather the calls
        // of several runs.
        dialog.m_refreshTarget = &m_recorder;
        Script(At(pickX, 7.5));
        Script(At(-20, 9));
        ASSERT_TRUE(dialog.RunChannelisation()) << platform::WideToUtf8(dialog.m_strHint.GetString());
    }
    AcDbObjectId m_axis;
    facilitytest::RefreshRecorder m_recorder;
};

TEST_F(ChannelRangeTest, RunsWithSavingOffKeepTheirRangesAndARunWithSavingOnRefreshesThemAll) {
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\K1.hdm", L"");
    EraseAll();
    Road();
    {
        Lkqh dialog;
        RunOnce(dialog, false, -100);
    }
    std::vector<int> kinds;
    auto ranges = facilitytest::PendingRanges(&kinds);
    ASSERT_EQ(ranges.size(), 1u);
    // x = -100 is stake 100, and the crossing road's line at x = 10 is stake 210.
    EXPECT_NEAR(ranges[0].first, 100, 1e-3) << "S0";
    EXPECT_NEAR(ranges[0].second, 210, 1e-3) << "the junction stake on the crossing edge's line";
    EXPECT_EQ(kinds, std::vector<int>({2}));
    {
        EraseAll();
        Road();
        Lkqh dialog;
        RunOnce(dialog, false, -120);
    }
    // The first range is still there although its dialog is gone, so pending ranges do not depend
    // on the dialog that made them.
    ASSERT_EQ(facilitytest::PendingRanges().size(), 2u);
    EXPECT_TRUE(m_recorder.refreshed.empty());
    EXPECT_TRUE(m_recorder.updates.empty()) << "no update while saving is off";
    {
        EraseAll();
        Road();
        Lkqh dialog;
        RunOnce(dialog, true, -110);
    }
    EXPECT_EQ(m_recorder.refreshed.size(), 3u) << "the two pending ranges and the new one";
    // One update is sent for the run, not one for each of the three ranges.
    EXPECT_EQ(m_recorder.updates, std::vector<CDynUpdate::EDataType>({CDynUpdate::eLaBaKou}));
    EXPECT_EQ(static_cast<int>(CDynUpdate::eLaBaKou), 3);
}

TEST_F(ChannelRangeTest, FeaturePointsAtOneStakeChangeNoRange) {
    Lkqh dialog;
    dialog.SetRoadEntity(m_axis);
    dialog.SetStakeInfo(true, L"K1");
    dialog.m_nForm = Lkqh::kCompressBelt; // no junction stake
    // Both points lie at x = -100, on either side of the axis, so both give stake 100. A range
    // from 100 to 100 has no length, and nothing is reported or kept as pending.
    dialog.m_featurePoints.append(P(-100, 5));
    dialog.m_featurePoints.append(P(-100, -5));
    AcArray<CStakeRange> ranges;
    EXPECT_FALSE(dialog.UpdateSectionFile(ranges));
    EXPECT_TRUE(ranges.isEmpty());
    EXPECT_TRUE(facilitytest::PendingRanges().empty());
}

} // namespace
