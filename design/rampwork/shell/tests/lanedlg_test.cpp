// The direct-type speed-change lane through ic_directspeedchangelane on a
// main line and a ramp circle drawn by the test, the dialog answered by the
// UI driver: the first element by the kind of main line, the radii the
// dialog starts from, the deflection in its formats, the width checks, the
// cross lines on a circle main line, the side and kind radios, Cancel and
// OK with the stored settings; and the lane's drag jig by scripted samples.
#include "ramptest.h"

#include "rampwork/ramptools/dsclpage.h"

#include "roadcore/curves/curveformulas.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/planegeom.h"
#include "testkit/dialogsteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

namespace {

namespace step = suitetest::step;

using ramptest::At;
using rampwork::ramptools::CDsclPage;
using rampwork::ramptools::LaneInput;

constexpr double kLaneDeg = ge::kPi / 180;

// What the dialog held when it closed. The dialog is a local of RunLaneProbe and is gone before
// the assertions run, so the probe copies its state here. While seen is false, no dialog has been
// closed with OK or Cancel and the other results mean nothing.
struct LaneSeen {
    bool seen = false;
    int result = 0;
    LaneInput input;
    HhQx::CQxData lane;
    double angle = 0, endRadius = 0, startRadius = 0, L = 0, A = 0;
    AcGePoint3d P1, P2, P3;
    int crossLines = 0;
    // The text of the start radius control rather than its number, so that a test can check how an
    // infinite radius is written.
    CString startText;
    std::vector<AcDbObjectId> pieces;
};
// Shared by the runner, the probe and the tests. A test that runs the command several times has to
// reset it before each run, or seen would still be true from the run before.
LaneSeen g_lane;

// The real page with both ways of closing it overridden, so that the tests work on the production
// handlers and read the result afterwards.
class LaneProbe : public CDsclPage {
public:
    using CDsclPage::CDsclPage;
    // Reads a control as well as members, so it has to run while the dialog's window still exists.
    void Record(int result) {
        g_lane.seen = true;
        g_lane.result = result;
        g_lane.lane = Lane();
        g_lane.angle = Angle();
        g_lane.endRadius = m_dEndRad;
        g_lane.startRadius = m_dStartRad;
        g_lane.L = m_dConnectLength;
        g_lane.A = m_dA;
        g_lane.P1 = MainPoint();
        g_lane.P2 = RampPoint();
        g_lane.P3 = RampFoot();
        g_lane.crossLines = CrossLines().length();
        GetDlgItemText(IDC_START_R, g_lane.startText);
        // One dialog can be recorded twice, by a refused OK and then by Cancel. Without the clear
        // the second record would add its ids to those of the first.
        g_lane.pieces.clear();
        for (INT_PTR i = 0; i < Lane().m_qxdyArr.GetSize(); ++i)
            g_lane.pieces.push_back(Lane().m_qxdyArr[i].entId);
    }
    // The page's own handler goes first because it makes the cross lines and the final values that
    // are to be recorded. It may also refuse; IDOK is recorded even then, and the Cancel that
    // follows overwrites it.
    void OnOK() override {
        CDsclPage::OnOK();
        Record(IDOK);
    }
    // The opposite order from OnOK: the state is taken before the page's handler undoes the
    // drawing, so the tests see the lane as it was when Cancel was pressed.
    void OnCancel() override {
        Record(IDCANCEL);
        CDsclPage::OnCancel();
    }
};

// Takes the place of the command's dialog runner. It keeps the input the command worked out from
// the picks, passes it to the probe and returns the code of DoModal, so the command goes on as it
// would after its usual dialog.
int RunLaneProbe(LaneInput& input) {
    g_lane.input = input;
    LaneProbe dialog(nullptr, platform::ThisModule());
    dialog.SetInput(input.mainLine, input.P1, input.P2, input.P3, input.startRadius, input.endRadius, input.mainIsLine);
    return static_cast<int>(dialog.DoModal());
}

// The whole transcript as one UTF-8 text, for the failure messages of the assertions, which take
// narrow strings.
std::string LaneTranscript() {
    std::wstring all;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        all += line + L"\n";
    return platform::WideToUtf8(all);
}

// Looks for the text inside single transcript entries; a text spread over two entries is not
// found.
bool LaneShown(const wchar_t* text) {
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// A point as typed at a prompt, with the newline as its Enter. Six decimals put it within
// 0.0000005 of the computed point in x and in y, which is why results that depend on a typed point
// are compared with a tolerance of 1e-6. z is dropped.
std::wstring PointStep(const AcGePoint3d& p) {
    wchar_t text[96];
    std::swprintf(text, 96, L"%.6f,%.6f\n", p.x, p.y);
    return text;
}

class LaneDialogTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        // The setter returns the runner that was in place, which TearDown needs.
        m_before = rampwork::ramptools::SetLaneDialogRunner(RunLaneProbe);
        g_lane = LaneSeen{};
    }
    void TearDown() override {
        // Without this, later tests in the same program would still open the probe.
        rampwork::ramptools::SetLaneDialogRunner(m_before);
        RampTest::TearDown();
    }
    // A main line along +x and a ramp circle R 100 on its left above x 400.
    void LineAndCircle() {
        // The circle's lowest point is (400, 50), since 150 - 100 = 50, and its foot on the main
        // line is (400, 0). These are the default ramp pick of RunLane and the P3 the tests
        // expect.
        main = Line(At(0, 0), At(1000, 0));
        ramp = Circle(At(400, 150), 100);
    }
    // The lane command: the main line picked at x 300, the ramp circle at
    // its lowest point (or the point given), then the dialog's steps.
    void RunLane(const std::wstring& steps, const AcGePoint3d& mainPick = At(300, 0),
                 const AcGePoint3d& rampPick = At(400, 50)) {
        // The order is that of the prompts: main line, ramp point, then whatever the dialog is to
        // be given. The pick on the main line also gives P1, so moving it moves the start of the
        // lane.
        Script(Pick(main, mainPick) + PointStep(rampPick) + steps);
        // RTNORM is expected after Cancel as well as after OK. A failure here doesn't stop the
        // calling test, so the callers check seen before they use the record.
        EXPECT_EQ(rampwork::ramptools::DirectSpeedChangeLaneFn(), RTNORM) << LaneTranscript();
    }
    // Counts what the lane draws under AXIS. The main line drawn by the test isn't among it, so
    // zero means that no piece of a lane is left. Circles are counted apart, by Circles.
    size_t AxisEntities() const {
        return suitetest::EntitiesOf<AcDbLine>(Db(), L"AXIS").size() +
               suitetest::EntitiesOf<AcDbPolyline>(Db(), L"AXIS").size() +
               suitetest::EntitiesOf<AcDbArc>(Db(), L"AXIS").size();
    }
    size_t Circles() const { return suitetest::EntitiesOf<AcDbCircle>(Db()).size(); }
    rampwork::ramptools::LaneDialogRunner m_before = nullptr;
    AcDbObjectId main, ramp;
};

// Cancels at once, so the record shows the lane the dialog opens with, before any value is typed.
TEST_F(LaneDialogTest, ALineMainLineGivesAStraightFirstElementAndTheRampRadius) {
    LineAndCircle();
    RunLane(L"cancel\n");
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    EXPECT_TRUE(g_lane.input.mainIsLine);
    EXPECT_TRUE(g_lane.input.P3.isEqualTo(At(400, 0)));
    // Stops the test on a wrong count, as the lines below index both elements.
    ASSERT_EQ(g_lane.lane.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(g_lane.lane.m_qxdyArr[0].nType, 0);
    EXPECT_EQ(g_lane.lane.m_qxdyArr[0].L, 50) << "the stored default L";
    EXPECT_EQ(g_lane.endRadius, 100) << "the ramp circle's radius";
    // For R 100 an A of 200 would go with a length of 400, since 200 · 200 = 100 · 400.
    EXPECT_NEAR(g_lane.lane.m_qxdyArr[1].A * g_lane.lane.m_qxdyArr[1].A, 100 * g_lane.lane.m_qxdyArr[1].L, 1e-6)
        << "A² = R·L from straight";
    EXPECT_TRUE(g_lane.lane.m_spt.isEqualTo(At(300, 10))) << "W1 10 towards the ramp circle";
}

TEST_F(LaneDialogTest, EnterAtEitherPickEndsWithNoDialog) {
    LineAndCircle();
    // Enter at the first prompt, and then a valid main line followed by Enter at the ramp point.
    const std::wstring kSteps[] = {L"\n", Pick(main, At(300, 0)) + L"\n"};
    for (const std::wstring& steps : kSteps) {
        g_lane = LaneSeen{};
        Script(steps);
        // Called directly and not through RunLane, which expects RTNORM; a command left at a pick
        // returns 0.
        EXPECT_EQ(rampwork::ramptools::DirectSpeedChangeLaneFn(), 0);
        EXPECT_FALSE(g_lane.seen);
    }
}

TEST_F(LaneDialogTest, AnArcMainLineGivesAnArcOfItsRadius) {
    // The main line an arc R 1000 whose lowest point is (500, 0), heading +x.
    main = Arc(At(500, 1000), 1000, ge::kPi * 1.3, ge::kPi * 1.7);
    ramp = Circle(At(400, 150), 100);
    // At 1.45π the pick is about (343.6, 12.3), a little before the arc's lowest point and behind
    // the ramp point at x 400, so the lane runs forward along the arc.
    const AcGePoint3d onArc = At(500, 1000) + ge::directionAt(ge::kPi * 1.45) * 1000;
    RunLane(L"cancel\n", onArc);
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    EXPECT_FALSE(g_lane.input.mainIsLine);
    ASSERT_EQ(g_lane.lane.m_qxdyArr.GetSize(), 2);
    EXPECT_EQ(g_lane.lane.m_qxdyArr[0].nType, 1);
    // The lane starts W1 = 10 inside the main line but keeps its radius of 1000, not 990. Its
    // circle is the main line's moved by 10, which the end circle test below relies on for C0.
    EXPECT_NEAR(g_lane.lane.m_qxdyArr[0].R1, 1000, 1e-9);
}

TEST_F(LaneDialogTest, TheRadiiTheDialogStartsFrom) {
    const struct {
        const char* what;
        // Compared with zero and nothing more: the arc drawn below has a fixed radius of 300, so a
        // row with another radius needs that arc changed too.
        double mainRadius; // 0: a line
        double rampRadius; // 0: no ramp circle at the pick
        // 100000000 is how the dialog writes an infinite radius, as the OK test shows. The last
        // row therefore has a straight main line and a straight end, which no spiral can join, and
        // expects 300 instead.
        const wchar_t* storedEnd;
        double endRadius;
    } kRows[] = {
        // Nothing stored in the first two rows.
        {"no ramp circle: 100", 0, 0, nullptr, 100},
        {"equal radii: twice", 300, 300, nullptr, 600},
        {"no ramp circle: the stored end radius", 0, 0, L"250", 250},
        {"both straight: 300", 0, 0, L"100000000", 300},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        // Clears the drawing of the row before, so that the picks can't find its entities. The
        // stored settings aren't cleared, so rows that expect nothing stored have to stand before
        // those that store a value.
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        if (row.storedEnd != nullptr) {
            // A page that is never shown, used for its access to the settings. The name has to be
            // the one the real dialog reads under, or the stored radius would have no effect.
            CDsclPage store;
            store.SetDialogName(L"VUZ:CDsclPage");
            store.SetDialogData(L"m_dEndRad", row.storedEnd);
        }
        g_lane = LaneSeen{};
        // (400, 60) lies on nothing the test draws, so the command finds no ramp circle there.
        AcGePoint3d mainPick = At(300, 0), rampPick = At(400, 60);
        if (row.mainRadius > 0) {
            main = Arc(At(500, 300), 300, ge::kPi * 1.2, ge::kPi * 1.8);
            mainPick = At(500, 300) + ge::directionAt(ge::kPi * 1.45) * 300;
        } else {
            main = Line(At(0, 0), At(1000, 0));
        }
        if (row.rampRadius > 0) {
            ramp = Circle(At(400, 400), row.rampRadius);
            // The lowest point of a circle of radius 300 about (400, 400), so here the pick does
            // find a ramp circle.
            rampPick = At(400, 100);
        }
        RunLane(L"cancel\n", mainPick, rampPick);
        ASSERT_TRUE(g_lane.seen) << LaneTranscript();
        EXPECT_NEAR(g_lane.endRadius, row.endRadius, 1e-9);
    }
}

// Degrees, minutes and seconds have a control of their own and need no choice of format; decimal
// degrees (1), radians (2) and the taper rate (3) share IDC_ANGLE.
TEST_F(LaneDialogTest, TheDeflectionInItsFormats) {
    const struct {
        const char* what;
        std::wstring steps;
        // In radians, whatever the format typed: 12°30’15” is 12 + 30/60 + 15/3600 = 12.50417
        // degrees, and 1:20 is atan(1/20), about 0.04996. Input that gives no usable angle leaves
        // 0.
        double angle;
        const wchar_t* message; // a message box, or null
        // Whether Refresh is expected to draw the lane again with the new angle. Where it's false,
        // the lane's own direction isn't checked.
        bool redrawn;
    } kRows[] = {
        {"degrees, minutes, seconds",
         step::Lines(
             {step::Set(CDsclPage::IDC_DMS, L"012°30’15”"), step::Click(CDsclPage::IDC_REFRESH), L""}),
         12.5041666666667 * kLaneDeg, nullptr, true},
        {"60 minutes",
         step::Lines(
             {step::Set(CDsclPage::IDC_DMS, L"000°60’00”"), step::Click(CDsclPage::IDC_REFRESH), L"OK", L""}),
         0, L"输入角度值的“分”必须小于60！", false},
        {"60 seconds",
         step::Lines(
             {step::Set(CDsclPage::IDC_DMS, L"000°10’60”"), step::Click(CDsclPage::IDC_REFRESH), L"OK", L""}),
         0, L"输入角度值的“秒”必须小于60！", false},
        {"a taper rate 1:20",
         step::Lines({step::Choose(CDsclPage::IDC_FORMAT, 3), step::Set(CDsclPage::IDC_ANGLE, L"20"),
                      step::Click(CDsclPage::IDC_REFRESH), L""}),
         std::atan(0.05), nullptr, true},
        {"a taper rate 1:0",
         step::Lines({step::Choose(CDsclPage::IDC_FORMAT, 3), step::Set(CDsclPage::IDC_ANGLE, L"0"),
                      step::Click(CDsclPage::IDC_REFRESH), L""}),
         0, nullptr, false},
        {"decimal degrees",
         step::Lines({step::Choose(CDsclPage::IDC_FORMAT, 1), step::Set(CDsclPage::IDC_ANGLE, L"2.5"),
                      step::Click(CDsclPage::IDC_REFRESH), L""}),
         2.5 * kLaneDeg, nullptr, true},
        {"radians",
         step::Lines({step::Choose(CDsclPage::IDC_FORMAT, 2), step::Set(CDsclPage::IDC_ANGLE, L"0.1"),
                      step::Click(CDsclPage::IDC_REFRESH), L""}),
         0.1, nullptr, true},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_lane = LaneSeen{};
        LineAndCircle();
        RunLane(std::wstring(row.steps) + L"cancel\n");
        ASSERT_TRUE(g_lane.seen) << LaneTranscript();
        EXPECT_NEAR(g_lane.angle, row.angle, 1e-9);
        if (row.message != nullptr) EXPECT_TRUE(LaneShown(row.message)) << LaneTranscript();
        // The main line runs along +x at angle 0, so the lane's start direction is the deflection
        // itself, positive because the ramp is on the left.
        if (row.redrawn) EXPECT_NEAR(g_lane.lane.dAng0, row.angle, 1e-9) << "turned towards the ramp (left)";
    }
}

TEST_F(LaneDialogTest, ABadAngleOrWidthsOutOfOrderKeepOkFromClosing) {
    const struct {
        const char* what;
        // The lower-case ok presses the dialog's OK, the upper-case one answers the message box,
        // and cancel closes the dialog that has stayed open.
        std::wstring steps;
        const wchar_t* message;
    } kRows[] = {
        {"60 minutes",
         step::Lines({step::Set(CDsclPage::IDC_DMS, L"000°60’00”"), L"ok", L"OK", L"cancel", L""}),
         L"输入角度值的“分”必须小于60！"},
        {"W2 below W1",
         step::Lines({step::Set(CDsclPage::IDC_W1, L"15"), step::Set(CDsclPage::IDC_W2, L"12"), L"ok", L"OK",
                      L"cancel", L""}),
         L"参数错误：W2小于W1。"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_lane = LaneSeen{};
        LineAndCircle();
        RunLane(row.steps);
        ASSERT_TRUE(g_lane.seen);
        // The refused OK had recorded IDOK, so IDCANCEL here shows that the dialog was still open
        // for the cancel step.
        EXPECT_EQ(g_lane.result, IDCANCEL) << "OK refused, then cancelled";
        EXPECT_TRUE(LaneShown(row.message)) << LaneTranscript();
        // The refusal has to come before the cross lines are made.
        EXPECT_EQ(g_lane.crossLines, 0);
        EXPECT_EQ(AxisEntities(), 0u) << "Cancel leaves nothing";
    }
}

TEST_F(LaneDialogTest, ACircleMainLineGetsItsCrossLines) {
    // A whole circle has no start or end point, unlike the arc above, so the command has to take
    // the main line's direction without them.
    main = Circle(At(500, 1000), 1000);
    ramp = Circle(At(400, 150), 100);
    const AcGePoint3d onCircle = At(500, 1000) + ge::directionAt(ge::kPi * 1.45) * 1000;
    RunLane(L"ok\n", onCircle);
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    EXPECT_EQ(g_lane.result, IDOK);
    EXPECT_EQ(g_lane.crossLines, 3) << "(P1, start), and W2 and W3 where the spiral leaves the circle";
}

TEST_F(LaneDialogTest, TheRadiosMirrorTheRampPoints) {
    const struct {
        const char* what;
        std::wstring steps;
        // The dialog opens with acceleration and left, so each row switches one radio. About P1
        // (300, 0) the foot (400, 0) goes to x = 2 · 300 - 400 = 200, and P2 keeps its 50 above
        // the line. Across the line P2 goes from y 50 to -50 and P3, lying on the line, stays.
        AcGePoint3d P2, P3;
    } kRows[] = {
        {"acceleration to deceleration: P3 mirrored about P1",
         step::Lines({step::Check(CDsclPage::IDC_DECELERATION), L""}), At(200, 50), At(200, 0)},
        {"left to right: P2 mirrored across the main line",
         step::Lines({step::Check(CDsclPage::IDC_RIGHT), L""}), At(400, -50), At(400, 0)},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_lane = LaneSeen{};
        LineAndCircle();
        RunLane(std::wstring(row.steps) + L"cancel\n");
        ASSERT_TRUE(g_lane.seen) << LaneTranscript();
        EXPECT_TRUE(g_lane.P3.isEqualTo(row.P3, AcGeTol(1e-6, 1e-6)));
        EXPECT_TRUE(g_lane.P2.isEqualTo(row.P2, AcGeTol(1e-6, 1e-6)));
    }
}

TEST_F(LaneDialogTest, ARadioThatWouldTakeTheLaneOffTheMainLineChangesNothing) {
    // P1 50 from the main line's start, P3 100 on: deceleration would put P3
    // 50 before the start.
    main = Line(At(0, 0), At(1000, 0));
    ramp = Circle(At(150, 150), 100);
    // The OK after the radio answers the message box; the dialog is then still open and takes the
    // cancel.
    RunLane(step::Lines({step::Check(CDsclPage::IDC_DECELERATION), L"OK", L"cancel", L""}), At(50, 0),
            At(150, 50));
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    EXPECT_TRUE(LaneShown(L"变速车道超出了主线的范围，不能改变。")) << LaneTranscript();
    // P2 and P3 are mirrored together, so both are checked: a refusal that came after one of them
    // had moved would show here.
    EXPECT_TRUE(g_lane.P3.isEqualTo(At(150, 0), AcGeTol(1e-6, 1e-6)));
    EXPECT_TRUE(g_lane.P2.isEqualTo(At(150, 50), AcGeTol(1e-6, 1e-6)));
}

TEST_F(LaneDialogTest, CancelAfterRefreshesLeavesNothing) {
    LineAndCircle();
    // Two refreshes with different lengths, so that there is an earlier lane to take away as well
    // as the last one.
    RunLane(step::Lines({step::Set(CDsclPage::IDC_L, L"60"), step::Click(CDsclPage::IDC_REFRESH),
                         step::Set(CDsclPage::IDC_L, L"70"), step::Click(CDsclPage::IDC_REFRESH), L"cancel",
                         L""}));
    ASSERT_TRUE(g_lane.seen);
    EXPECT_EQ(AxisEntities(), 0u);
    // The lane draws an end circle too, which AxisEntities doesn't count.
    EXPECT_EQ(Circles(), 1u) << "the ramp circle only";
}

TEST_F(LaneDialogTest, OkKeepsTheLaneWithItsCrossLinesAndStoresTheValues) {
    LineAndCircle();
    // A finite start radius first and then the infinite button, so that the button has something
    // to undo.
    RunLane(step::Lines(
        {step::Set(CDsclPage::IDC_START_R, L"500"), step::Click(CDsclPage::IDC_INFINITE), L"ok", L""}));
    ASSERT_TRUE(g_lane.seen);
    ASSERT_EQ(g_lane.result, IDOK);
    EXPECT_EQ(g_lane.startText, L"100000000") << "∞";
    EXPECT_EQ(g_lane.lane.m_qxdyArr[1].R1, HhQx::kInfiniteRadius) << "the spiral from straight again";
    EXPECT_EQ(g_lane.crossLines, 3) << "(P1, start), W2 and W3 on the spiral";
    // The ids were taken after the page's OnOK, and the dialog is closed by now, so this shows
    // that closing it didn't erase the lane.
    for (const AcDbObjectId& piece : g_lane.pieces)
        EXPECT_FALSE(piece.isErased());
    EXPECT_EQ(Circles(), 2u) << "the ramp circle and the lane's end circle";
    // Read through a second page, so the values must have reached the store and not just the
    // members of the closed dialog.
    CDsclPage store;
    store.SetDialogName(L"VUZ:CDsclPage");
    CString stored;
    ASSERT_TRUE(store.GetDialogData(L"m_dConnectLength", stored));
    // The length was not typed in this test: OK stores the default values along with the changed
    // ones.
    EXPECT_EQ(stored, L"50");
    ASSERT_TRUE(store.GetDialogData(L"m_dW3", stored));
    EXPECT_EQ(stored, L"30");
}

// --- the drag jig ------------------------------------------------------------

TEST_F(LaneDialogTest, TheLengthDragInStepsAndTypedValues) {
    // The lane starts at (300, 10): the drag is measured from its x.
    const AcGePoint3d base = At(300, 10);
    // With a step of 5, 23.7 is 4.74 steps and gives 20: whole steps are counted and the rest is
    // dropped, as rounding to the nearest would give 25.
    const std::wstring right = PointStep(base + AcGeVector3d(23.7, 0, 0));
    const std::wstring left = PointStep(base - AcGeVector3d(23.7, 0, 0));
    const struct {
        const char* what;
        // S sets the step and J takes a typed value. A drag line moves the jig to a point, and the
        // same point without the word accepts it. Enter after a drag drops the sample, hence 50,
        // the default length, in the last row.
        std::wstring steps;
        double L;
        const wchar_t* message;
    } kRows[] = {
        {"step 5, 23.7 to the right: 20", L"S\n5\ndrag " + right + right, 20, nullptr},
        {"23.7 to the left is refused and the drag goes on", L"S\n5\ndrag " + left + L"drag " + right + right, 20,
         nullptr},
        {"J 0: L 0", L"J\n0\n", 0, nullptr},
        {"a step of 0.0005", L"S\n0.0005\n\n", 50, L"\n提示: 控制步长不在范围之内!"},
        {"a step of 150", L"S\n150\n\n", 50, L"\n提示: 控制步长不在范围之内!"},
        {"Enter: the lane as before", L"drag " + right + L"\n", 50, nullptr},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.what);
        for (const AcDbObjectId& id : suitetest::Entities(Db()))
            KV::Erase(id);
        g_lane = LaneSeen{};
        LineAndCircle();
        // The button starts the jig and the dialog comes back after it, so the steps of each row
        // have to end the jig before the cancel.
        RunLane(step::Click(CDsclPage::IDC_L_DRAG) + L"\n" + row.steps + L"cancel\n");
        ASSERT_TRUE(g_lane.seen) << LaneTranscript();
        EXPECT_NEAR(g_lane.L, row.L, 1e-9) << LaneTranscript();
        // The refused steps print to the command line and open no message box, so the rows have no
        // OK to answer one.
        if (row.message != nullptr) EXPECT_NE(Printed().find(row.message), std::wstring::npos);
        for (const AcDbObjectId& piece : g_lane.pieces) {
            if (piece.isNull()) continue; // an element of no length is not drawn
            ads_name name;
            ASSERT_EQ(acdbGetAdsName(name, piece), Acad::eOk);
            EXPECT_FALSE(ed::IsHidden(name)) << "the lane's pieces shown again";
        }
    }
}

TEST_F(LaneDialogTest, AJTypedZeroIsRefusedForA) {
    LineAndCircle();
    // The empty line after the zero is the Enter that leaves the jig once the value has been
    // refused. A length of 0 is accepted in the test above, but A = 0 gives no spiral.
    RunLane(step::Lines({step::Click(CDsclPage::IDC_A_DRAG), L"J", L"0", L"", L"cancel", L""}));
    ASSERT_TRUE(g_lane.seen);
    EXPECT_NE(Printed().find(L"\n提示：输入的参数不合适，无法生成曲线，请重试。"), std::wstring::npos);
    EXPECT_NEAR(g_lane.A, 200, 1e-9) << "A as it was";
}

TEST_F(LaneDialogTest, TheShiftAlongAnArcMainLineKeepsP3OnIt) {
    const AcGePoint3d C = At(500, 1000);
    main = Arc(C, 1000, ge::kPi * 1.2, ge::kPi * 1.8);
    ramp = Circle(At(400, 150), 100);
    const AcGePoint3d P1 = C + ge::directionAt(ge::kPi * 1.42) * 1000;
    // The ramp point passed to RunLane lies 60 from this point towards the centre, so its foot on
    // the arc, the lane's P3, is this point.
    const AcGePoint3d P3 = C + ge::directionAt(ge::kPi * 1.47) * 1000; // 50π along
    // P3 has to follow to 1.57π, still short of the arc's end at 1.8π.
    const AcGePoint3d to = C + ge::directionAt(ge::kPi * 1.52) * 1000;
    RunLane(step::Click(CDsclPage::IDC_SHIFT_DRAG) + L"\ndrag " + PointStep(to) + PointStep(to) + L"cancel\n",
            P1, P3 + (C - P3).normal() * 60);
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    EXPECT_TRUE(g_lane.P1.isEqualTo(to, AcGeTol(1e-6, 1e-6)));
    EXPECT_NEAR(g_lane.P3.distanceTo(C), 1000, 1e-6) << "on the arc";
    // The angle between the two points about C times the radius. Both lie well away from angle 0,
    // so the difference needs no full turn added.
    const double along = (ge::angleOf(g_lane.P3.x - C.x, g_lane.P3.y - C.y) -
                          ge::angleOf(g_lane.P1.x - C.x, g_lane.P1.y - C.y)) *
                         1000;
    EXPECT_NEAR(along, 0.05 * ge::kPi * 1000, 1e-6) << "the distance along the main line kept";
}

TEST_F(LaneDialogTest, TheEndCircleDraggedPastTheStartArcsZeroAngle) {
    // The main line an arc R 1000 about C, counter-clockwise through angle
    // 0; the lane inside it from angle −0.1, so that its first element (an
    // arc of R 1000 about C0, 10 nearer C) runs through angle 0.
    const AcGePoint3d C = At(0, 0);
    // Runs from -0.5 to 0.5 rad, so it crosses the direction where an angle jumps between 0 and
    // 2π.
    main = Arc(C, 1000, -0.5, 0.5);
    const AcGePoint3d P1 = C + ge::directionAt(-0.1) * 1000;
    // The lane's start is 990 from C at angle -0.1, which is 1000 from this point in the same
    // direction.
    const AcGePoint3d C0 = C - ge::directionAt(-0.1) * 10;
    // The end circle R 100 moved to 0.3 rad, 890 from C0: an egg spiral
    // from the arc into it.
    const AcGePoint3d centre = C0 + ge::directionAt(0.3) * 890;
    RunLane(step::Click(CDsclPage::IDC_CENTRE_DRAG) + L"\ndrag " + PointStep(centre) + PointStep(centre) +
                L"cancel\n",
            P1, C + ge::directionAt(0.05) * 900);
    ASSERT_TRUE(g_lane.seen) << LaneTranscript();
    ASSERT_EQ(g_lane.lane.m_qxdyArr.GetSize(), 2);
    const HhQx::CQxdy& first = g_lane.lane.m_qxdyArr[0];
    EXPECT_EQ(first.nType, 1);
    // Element 1 is the arc from its start to the spiral's start, turning
    // left: less than a half turn here, not the difference of the two
    // angles from 0.
    EXPECT_LT(first.L, ge::kPi * 1000);
    const double a0 = ge::angleOf(g_lane.lane.m_spt.x - C0.x, g_lane.lane.m_spt.y - C0.y);
    const AcGePoint3d spiralStart = g_lane.lane.m_qxdyArr[1].spt;
    const double a1 = ge::angleOf(spiralStart.x - C0.x, spiralStart.y - C0.y);
    // The added 4π keeps the value positive for fmod, whichever range the angles come in. From
    // -0.1, given as 6.183, to 0.1 it is 0.1 - 6.183 + 12.566 = 6.483, which leaves 0.2.
    double sweep = std::fmod(a1 - a0 + 4 * ge::kPi, 2 * ge::kPi);
    EXPECT_NEAR(first.L, sweep * 1000, 1e-6);
    // The sweep compares directions alone, so the distance from C0 is checked apart.
    EXPECT_NEAR(spiralStart.distanceTo(C0), 1000, 1e-6) << "the spiral starts on the start arc";
}

} // namespace
