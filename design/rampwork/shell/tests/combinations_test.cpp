// The curve combinations in element mode on lines and circles drawn by the
// test: the kind of the arc–arc transition by the circles' position, the
// refused picks, the values the dialog is handed (in the order of its own
// slots), and what stays after Cancel and after OK.
#include "combinations.h"
#include "handlers.h"
#include "ramptest.h"

#include "testkit/blockdata.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ramptest::At;
using rampwork::shell::Combination;
using rampwork::shell::CombinationHandOver;

// One dialog call as the double saw it on entry. The hand-over is held by value, so what the
// double later changes in its argument, the final curves included, does not show here: the tests
// read the starting state from it, even after OK.
struct DialogRun {
    Combination combination;
    CombinationHandOver handOver;
    int previewPieces = 0; // on "AXIS" while the dialog ran
};
// Empty until the double is called, so has_value() tells whether a command got as far as its
// dialog. A test that runs several commands resets it before each run whose outcome it checks this
// way, or an earlier call would pass for the new one.
std::optional<DialogRun> g_comboRun;
int g_comboAnswer = IDCANCEL;
// Geometry the double changes while it runs (a dialog edits the elements).
AcDbObjectId g_moveCircle, g_moveLine;

// The drawing of the running test, for AxisPieces: the double is a plain function and cannot reach
// the fixture's Db(). SetUp sets it anew for each test.
AcDbDatabase* g_db = nullptr;

// Counts everything on the layer, whoever drew it. The tests therefore take the count before a
// command and compare differences.
int AxisPieces() {
    return static_cast<int>(suitetest::Entities(g_db, suitetest::EntityFilter().Layer(L"AXIS")).size());
}

// Draws a copy and only then writes it back, so the hand-over leaves the double with the entity
// ids of the new pieces in place of the preview's. The handler needs those to find the curves that
// are to stay.
void DrawFinal(HhQx::CQxData& curve) {
    HhQx::CQxData final = curve;
    final.Draw(L"AXIS", true);
    curve = final;
}

// The dialog double: records what it is handed, edits the elements, and on
// OK draws the final curves as the dialog does.
int CombinationDouble(Combination combination, CombinationHandOver& handOver) {
    // Recorded before anything else: the piece count has to be the preview alone, without the
    // final curves drawn below on OK, and the hand-over has to be the one received.
    g_comboRun = DialogRun{combination, handOver, AxisPieces()};
    // The null test comes first and short-circuits, so a test that sets no circle to move never
    // gets as far as opening one. The line below is treated the same way.
    if (AcDbCircle* circle = nullptr; !g_moveCircle.isNull() &&
                                      acdbOpenObject(circle, g_moveCircle, AcDb::kForWrite) == Acad::eOk) {
        // With the test's circle this gives R 103 about (4, 100.5) in place of R 100 about (0,
        // 100.5). Radius and centre both change, so putting back just one of them would be
        // noticed.
        circle->setRadius(circle->radius() + 3);
        circle->setCenter(circle->center() + AcGeVector3d(4, 0, 0));
        circle->close();
    }
    // Tilts the line a little: an end at (300, 0) goes to (300, 1), while the start point stays.
    if (AcDbLine* line = nullptr;
        !g_moveLine.isNull() && acdbOpenObject(line, g_moveLine, AcDb::kForWrite) == Acad::eOk) {
        line->setEndPoint(line->endPoint() + AcGeVector3d(0, 1, 0));
        line->close();
    }
    if (g_comboAnswer == IDOK) {
        DrawFinal(handOver.curve1);
        DrawFinal(handOver.curve2);
    }
    return g_comboAnswer;
}

// Puts the double in place of the dialog for each test. The double talks to the tests through
// globals, which outlive a test, so SetUp returns them all to a known state: no run recorded,
// Cancel as the answer, nothing to move.
class CombinationTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        m_before = rampwork::shell::SetCombinationDialogRunner(CombinationDouble);
        g_comboRun.reset();
        g_comboAnswer = IDCANCEL;
        g_moveCircle = g_moveLine = AcDbObjectId();
        g_db = Db();
    }
    void TearDown() override {
        rampwork::shell::SetCombinationDialogRunner(m_before);
        RampTest::TearDown();
    }
    // Gives 0 when the circle cannot be opened, which no expected radius equals, so a lost circle
    // fails the comparison. The circle is closed before returning, as one left open for read could
    // not be opened for write by the next command.
    static double RadiusOf(AcDbObjectId id) {
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) return 0;
        const double r = circle->radius();
        circle->close();
        return r;
    }
    static AcGePoint3d CentreOf(AcDbObjectId id) {
        AcDbCircle* circle = nullptr;
        if (acdbOpenObject(circle, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
        const AcGePoint3d c = circle->center();
        circle->close();
        return c;
    }
    static AcGePoint3d LineEnd(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return AcGePoint3d();
        const AcGePoint3d p = line->endPoint();
        line->close();
        return p;
    }

    // The runner that was set before the test; TearDown puts it back so that the double does not
    // stay installed for other tests.
    rampwork::shell::CombinationDialogRunner m_before = nullptr;
};

TEST(ArcArcKindTest, TheCirclesPositionChoosesTheTransition) {
    // Circle 2 at the origin offset with R 10, circle 3 as in the row.
    const struct {
        double x, y, r;
        char kind;
    } kCircles[] = {
        {30, 0, 5, 'S'},  // apart
        {3, 4, 5, 'C'},   // d + Rmin = Rmax exactly: touching inside
        {1, 0, 2, 'L'},   // inside: egg-shaped
        {15, 0, 5, 'C'},  // touching outside
        {12, 0, 5, 'C'},  // cutting
    };
    // The distance d is held against the sum and the difference of the radii. With R 10 and R 5
    // the limits are 15 and 5: d = 30 is S, while 15, 12 and 5 are C, both limits included. L
    // needs d below the difference: for R 2 at d = 1, 1 + 2 = 3 is under 10.
    for (const auto& row : kCircles)
        EXPECT_EQ(rampwork::shell::ArcArcKind(At(0, 0), 10, At(row.x, row.y), row.r), row.kind)
            << row.x << "," << row.y << " R" << row.r;
}

TEST(CutDecimalsTest, ValuesAreRoundedToTheirDecimals) {
    EXPECT_DOUBLE_EQ(rampwork::shell::CutDecimals(35.12345, 3), 35.123);
    // The row that tells rounding from truncation: cutting the digits would give 35.123. The other
    // two rows come out the same either way.
    EXPECT_DOUBLE_EQ(rampwork::shell::CutDecimals(35.1236, 3), 35.124);
    EXPECT_DOUBLE_EQ(rampwork::shell::CutDecimals(15.707963, 5), 15.70796);
}

// Line along x, circle 2 above it leaving room for a spiral, circle 3 as the
// case gives.
TEST_F(CombinationTest, ZyyHandsTheDialogItsElementsCurvesAndValues) {
    // Both cases leave small gaps for the spirals. Circle 2 clears the line by 100.5 - 100 = 0.5.
    // Circle 3 is 152 from it in the first case, 2 more than 100 + 50, and 48 in the second, where
    // 48 + 50 = 98 stays 2 inside R 100.
    const struct {
        const char* what;
        double x3, y3; // circle 3's centre
        double radius3;
        int secondType;
    } kCases[] = {
        {"apart: S-type", 0, 100.5 + 152, 50, 7},
        {"inside: egg-shaped", 48, 100.5, 50, 9},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.what);
        // Each case apart from the others.
        const double dx = 1000.0 * static_cast<double>(&row - kCases);
        auto P = [dx](double x, double y) { return At(dx + x, y); };
        const AcGePoint3d centre3 = P(row.x3, row.y3);
        const AcDbObjectId line = Line(P(-300, 0), P(300, 0));
        const AcDbObjectId circle2 = Circle(P(0, 100.5), 100);
        const AcDbObjectId circle3 = Circle(centre3, row.radius3);
        // Picks lie on their element and away from the others: the line at x = -200, since at x =
        // 0 circle 2 passes only 0.5 above it.
        Script(Pick(line, P(-200, 0)) + Pick(circle2, P(0, 0.5)) + Pick(circle3, centre3 + AcGeVector3d(row.radius3, 0, 0)));
        g_comboRun.reset();
        const int before = AxisPieces();
        EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
        ASSERT_TRUE(g_comboRun.has_value()) << platform::WideToUtf8(Printed());
        const CombinationHandOver& h = g_comboRun->handOver;
        EXPECT_EQ(g_comboRun->combination, Combination::kZyy);
        EXPECT_EQ(h.ids[0], line);
        EXPECT_EQ(h.ids[1], circle2);
        EXPECT_EQ(h.ids[2], circle3);
        EXPECT_EQ(h.curve1.nQxType, 6);
        EXPECT_EQ(h.curve2.nQxType, row.secondType);
        ASSERT_EQ(h.radii.size(), 2u);
        EXPECT_EQ(h.radii[0], 100);
        EXPECT_EQ(h.radii[1], row.radius3);
        // The line's two ends come first, then the centres of circles 2 and 3. The size is
        // asserted because the indexing below relies on it.
        ASSERT_EQ(h.points.size(), 4u);
        EXPECT_TRUE(h.points[0].isEqualTo(P(-300, 0)));
        EXPECT_TRUE(h.points[1].isEqualTo(P(300, 0)));
        EXPECT_TRUE(h.points[2].isEqualTo(P(0, 100.5)));
        EXPECT_TRUE(h.points[3].isEqualTo(centre3));
        // The flags follow the first curve's sign: k = -1 is a left turn, handed over as turn 1,
        // and otherwise turn is 0.
        EXPECT_EQ(h.turnLeft, h.curve1.k == -1);
        EXPECT_EQ(h.turn, h.turnLeft ? 1 : 0);
        // An egg-shaped second curve (type 9) comes without lengths and ratio, so these are
        // compared for the S-type alone, whose first two pieces are the two spirals.
        EXPECT_EQ(h.hasValues, row.secondType != 9);
        if (h.hasValues) {
            ASSERT_GE(h.curve2.m_qxdyArr.GetSize(), 2);
            // Exact comparison works here because both sides went through the same rounding; the
            // raw length would differ from the handed value beyond the third decimal.
            EXPECT_EQ(h.length1, rampwork::shell::CutDecimals(h.curve2.m_qxdyArr[0].L, 3));
            EXPECT_EQ(h.length2, rampwork::shell::CutDecimals(h.curve2.m_qxdyArr[1].L, 3));
            EXPECT_EQ(h.ratio, rampwork::shell::CutDecimals(h.curve2.m_qxdyArr[0].A / h.curve2.m_qxdyArr[1].A, 3));
        }
        // The preview: both curves drawn, their pieces the starting state's.
        const int pieces = static_cast<int>(h.curve1.m_qxdyArr.GetSize() + h.curve2.m_qxdyArr.GetSize());
        EXPECT_EQ(g_comboRun->previewPieces - before, pieces);
        // The starting state and the working curve name the same drawn entity, so the preview can
        // be found from either of them.
        EXPECT_EQ(h.start1.m_qxdyArr[0].entId, h.curve1.m_qxdyArr[0].entId);
        EXPECT_FALSE(h.curve1.m_qxdyArr[0].entId.isNull());
        EXPECT_EQ(AxisPieces(), before) << "Cancel: no preview piece left";
    }
}

TEST_F(CombinationTest, CancelPutsEveryPickedElementBackAndOkKeepsTheFinalCurvesWithTheRoadInformation) {
    const AcDbObjectId line = Line(At(-300, 0), At(300, 0));
    const AcDbObjectId circle2 = Circle(At(0, 100.5), 100);
    const AcDbObjectId circle3 = Circle(At(0, 100.5 + 152), 50);
    const std::wstring picks =
        Pick(line, At(-200, 0)) + Pick(circle2, At(0, 0.5)) + Pick(circle3, At(50, 100.5 + 152));
    // Two of the three elements are changed under the handler; circle 3 is left alone. The same
    // picks are used again for the OK run, which also relies on the elements being back: the moved
    // circle would pass almost 3 units from the pick at (0, 0.5).
    g_moveCircle = circle2;
    g_moveLine = line;
    Script(picks);
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    ASSERT_TRUE(g_comboRun.has_value());
    EXPECT_EQ(RadiusOf(circle2), 100) << "the picked radius back";
    EXPECT_TRUE(CentreOf(circle2).isEqualTo(At(0, 100.5)));
    EXPECT_TRUE(LineEnd(line).isEqualTo(At(300, 0)));
    EXPECT_FALSE(Highlighted(line));
    EXPECT_FALSE(Highlighted(circle2));
    EXPECT_FALSE(Highlighted(circle3));

    // OK: the preview goes, the final curves stay with the road information
    // of the one element that carries it.
    g_moveCircle = g_moveLine = AcDbObjectId();
    // Only circle 3 gets the road information. The line and circle 2 have none, so the handler has
    // to look through all the picked elements to find it.
    ASSERT_TRUE(suitetest::SetXData(circle3, acutBuildList(1001, L"VORLZYXX", 1000, L"RAMP-A", 1040, 40.0, 1070,
                                                           static_cast<short>(2), RTNONE)));
    g_comboAnswer = IDOK;
    g_comboRun.reset();
    const int before = AxisPieces();
    Script(picks);
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    ASSERT_TRUE(g_comboRun.has_value());
    const int finalPieces =
        static_cast<int>(g_comboRun->handOver.curve1.m_qxdyArr.GetSize() + g_comboRun->handOver.curve2.m_qxdyArr.GetSize());
    // A preview left behind would show as twice the pieces. The recorded curves are the starting
    // ones, but the double draws them unchanged, so their piece count is also the final one.
    EXPECT_EQ(AxisPieces(), before + finalPieces) << "only the dialog's final curves";
    // The double drew copies: the final pieces are the ones now on AXIS.
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"AXIS"))) {
        CString name;
        EXPECT_TRUE(KV::EntGetData(id, 1000, name, L"VORLZYXX"));
        EXPECT_EQ(name, L"RAMP-A");
        int grade = 0;
        EXPECT_TRUE(KV::EntGetData(id, 1070, grade, L"VORLZYXX"));
        EXPECT_EQ(grade, 2);
    }
}

TEST_F(CombinationTest, RefusedPicksAskAgainOrEndWithNothingChanged) {
    const AcDbObjectId line = Line(At(-300, 0), At(300, 0));
    const AcDbObjectId circle2 = Circle(At(0, 100.5), 100);
    const AcDbObjectId raised = Circle(At(0, 300, 1), 50);
    const AcDbObjectId circle3 = Circle(At(0, 100.5 + 152), 50);
    // The same circle twice: said, and the third asked again.
    Script(Pick(line, At(-200, 0)) + Pick(circle2, At(0, 0.5)) + Pick(circle2, At(100, 100.5)) +
           Pick(circle3, At(50, 100.5 + 152)));
    // The repeated pick costs only a message: the next pick in the script is taken as the third
    // element and the dialog opens.
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    EXPECT_NE(Printed().find(L"\n提示：两次选择的是同一个圆,请重新选取。"), std::wstring::npos);
    EXPECT_TRUE(g_comboRun.has_value());

    // A circle at elevation 1: the message box, no dialog.
    g_comboRun.reset();
    Script(Pick(line, At(-200, 0)) + Pick(circle2, At(0, 0.5)) + Pick(raised, At(50, 300)) + L"OK\n");
    // Read just before the command and compared after it: a refusal must also put back the drawing
    // variables the command changes.
    const ramptest::DrawingVars vars = ramptest::DrawingVars::Read();
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    EXPECT_FALSE(g_comboRun.has_value());
    bool told = false;
    // Message boxes are looked up in the interaction transcript, whereas command line prompts,
    // like the one above, are looked up in Printed().
    for (const std::wstring& text : platform::Interaction::Instance().Transcript())
        told = told || text.find(L"所选的三个实体不在同一个平面上，无法进行设计。") != std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_TRUE(ramptest::DrawingVars::Read() == vars);
    EXPECT_FALSE(Highlighted(line));
    EXPECT_FALSE(Highlighted(circle2));

    // Enter at the first prompt.
    const int pieces = static_cast<int>(suitetest::Entities(Db()).size());
    Script(L"\n");
    EXPECT_EQ(Eval(L"(ic_zyy)"), L"nil");
    EXPECT_FALSE(g_comboRun.has_value());
    EXPECT_EQ(static_cast<int>(suitetest::Entities(Db()).size()), pieces);
    EXPECT_TRUE(ramptest::DrawingVars::Read() == vars);
}

TEST_F(CombinationTest, TheOtherCombinationsHandTheirElementsInTheDialogsOrder) {
    // Two lines and a circle between them; a circle, a line, a circle; three
    // circles of one turn.
    const AcDbObjectId line1 = Line(At(-300, 0), At(300, 0));
    const AcDbObjectId circle = Circle(At(0, 100.5), 100);
    const AcDbObjectId line2 = Line(At(-300, 201), At(300, 201));
    Script(Pick(line1, At(-200, 0)) + Pick(circle, At(0, 0.5)) + Pick(line2, At(200, 201)));
    EXPECT_EQ(Eval(L"(ic_zyz)"), L"nil");
    ASSERT_TRUE(g_comboRun.has_value()) << platform::WideToUtf8(Printed());
    EXPECT_EQ(g_comboRun->handOver.ids[0], line1);
    EXPECT_EQ(g_comboRun->handOver.ids[1], line2);
    EXPECT_EQ(g_comboRun->handOver.ids[2], circle);
    ASSERT_EQ(g_comboRun->handOver.points.size(), 5u);
    EXPECT_TRUE(g_comboRun->handOver.points[2].isEqualTo(At(-300, 201)));
    EXPECT_TRUE(g_comboRun->handOver.points[4].isEqualTo(At(0, 100.5)));

    const AcDbObjectId left = Circle(At(-150, 100.5), 100);
    const AcDbObjectId right = Circle(At(150, 100.5), 100);
    g_comboRun.reset();
    Script(Pick(left, At(-150, 0.5)) + Pick(line1, At(0, 0)) + Pick(right, At(150, 0.5)));
    EXPECT_EQ(Eval(L"(ic_yzy)"), L"nil");
    ASSERT_TRUE(g_comboRun.has_value()) << platform::WideToUtf8(Printed());
    EXPECT_EQ(g_comboRun->handOver.ids[0], line1);
    EXPECT_EQ(g_comboRun->handOver.ids[1], left);
    EXPECT_EQ(g_comboRun->handOver.ids[2], right);
    EXPECT_EQ(g_comboRun->handOver.curve1.k, -g_comboRun->handOver.curve2.k)
        << "centres on one side: the second curve turns the other way";
}

} // namespace
