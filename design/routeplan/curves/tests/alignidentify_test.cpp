// Spiral identification: polylines sampled from known clothoids beside lines
// and arcs are measured, fitted and tagged; the others are exploded or left
// to the spiral parameter dialog.
#include "routeplan/curves/alignidentify.h"
#include "routeplan/curves/alignidentifydlg.h"
#include "testkit/dialogsteps.h"

#include "curvedesigntest.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numbertext.h"

#include "drafting/rbutil.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <functional>

namespace {

namespace step = suitetest::step;

using namespace curvedesigntest;

// The dialog opens on the test's case when one is set; every opening is
// counted.
class IdentifyDriver : public ui::ScriptedDriver {
public:
    // Counts and names each opening of the spiral dialog, then either runs onOpen in it or leaves
    // it to the script. Other windows, such as message boxes raised by a step, go to the base
    // driver and take their answers from the script.
    void RunModal(ui::ModalSession& session) override {
        auto* dialog = dynamic_cast<CAlignIdentifyDlg*>(session.window);
        if (dialog != nullptr) {
            ++opened;
            caption.clear();
            wchar_t text[128] = {};
            ::GetWindowText(dialog->m_hWnd, text, 128);
            caption = text;
        }
        if (dialog != nullptr && onOpen) {
            // Taken out and cleared before it runs, so one body serves one opening. The explicit
            // null matters because a moved-from std::function may still hold something.
            auto body = std::move(onOpen);
            onOpen = nullptr;
            body(*dialog);
            // A step may have ended the dialog already. Otherwise it is escaped here, so that
            // DoModal returns to the test.
            if (!session.ended()) session.escape();
            return;
        }
        ScriptedDriver::RunModal(session);
    }
    // Used up by the next opening, so a test that opens a second dialog has to set it again.
    std::function<void(CAlignIdentifyDlg&)> onOpen;
    // Never set back within a test, so a later check compares it with a value kept from before.
    int opened = 0;
    std::wstring caption;
};

// A drawn piece and where the route goes on from its end.
struct Piece {
    AcDbObjectId id;
    AcGePoint3d end;
    // Heading at the end in radians, counter-clockwise from +x. Passing it with `end` to the next
    // piece makes the two join tangentially.
    double direction = 0;
};

class AlignIdentifyTest : public CurveDesignTest {
protected:
    void SetUp() override {
        CurveDesignTest::SetUp();
        // The driver is a member of the fixture, so TearDown has to detach it before the fixture
        // is destroyed.
        ui::SetDriver(&driver);
    }
    void TearDown() override {
        ui::SetDriver(nullptr);
        CurveDesignTest::TearDown();
    }

    // A polyline of `vertices` points sampled at equal steps along the
    // spiral element from the start.
    Piece Spiral(const AcGePoint3d& start, double direction, int turn, double r1, double r2, double length,
                 int vertices = 40, const wchar_t* layer = L"0") {
        // Here turn -1 bends to the left, matching LeftArc. Type 2 is the spiral element, the type
        // the tests read back from the records.
        HhQx::CQxdy element(-1, 2, r1, r2, length, HhQx::Length, start, direction, turn);
        auto* polyline = new AcDbPolyline(vertices);
        for (int i = 0; i < vertices; ++i) {
            AcGePoint3d p;
            // Dividing by vertices - 1 puts the first point at 0 and the last exactly at the
            // length: 40 points over 80 are 80/39 = 2.05 apart. At least two vertices are needed,
            // or the division is 0/0.
            element.CalcAnyPtOnCurve(start, direction, turn, length * i / (vertices - 1), p);
            polyline->addVertexAt(i, AcGePoint2d(p.x, p.y));
        }
        Piece piece;
        // CalcEndPt returns the heading at the end and stores the end point in element.ept, so it
        // comes before the next line.
        piece.direction = element.CalcEndPt(start, direction, turn);
        piece.end = element.ept;
        piece.id = Post(polyline, layer);
        return piece;
    }
    // An arc turning left (counter-clockwise) from the point in the direction.
    Piece LeftArc(const AcGePoint3d& start, double direction, double radius, double sweep,
                  const wchar_t* layer = L"0") {
        // The centre lies one radius along the left normal of the heading.
        const AcGePoint3d centre =
            start + AcGeVector3d(-std::sin(direction), std::cos(direction), 0) * radius;
        // Seen from the centre, the start lies a quarter turn behind the heading. Heading 0 puts
        // the centre due north and the start at -π/2, the bottom of the circle.
        const double from = direction - kPi / 2;
        Piece piece;
        piece.id = Post(new AcDbArc(centre, radius, from, from + sweep), layer);
        piece.end = centre + AcGeVector3d(std::cos(from + sweep), std::sin(from + sweep), 0) * radius;
        piece.direction = direction + sweep;
        return piece;
    }
    Piece Straight(const AcGePoint3d& start, double direction, double length, const wchar_t* layer = L"0") {
        Piece piece;
        piece.end = start + AcGeVector3d(std::cos(direction), std::sin(direction), 0) * length;
        piece.id = Line(start, piece.end, layer);
        piece.direction = direction;
        return piece;
    }

    // Line, spiral A 200 to R 500, arc R 500, spiral back, line; all on "0".
    struct Route {
        Piece line1, spiral1, arc, spiral2, line2;
    };
    // Each piece starts at the end and heading of the one before, so the whole route is tangent.
    // Each spiral turns by 80/(2·500) = 0.08 and the arc by 0.2, so the last line heads 0.36
    // radians left of the first.
    Route MakeRoute(const AcGePoint3d& at) {
        Route r;
        r.line1 = Straight(at, 0, 100);
        // The length follows from A² = R·L: 200² / 500 = 80.
        r.spiral1 = Spiral(r.line1.end, 0, -1, HhQx::kInfiniteRadius, 500, 80);
        r.arc = LeftArc(r.spiral1.end, r.spiral1.direction, 500, 0.2);
        r.spiral2 = Spiral(r.arc.end, r.arc.direction, -1, 500, HhQx::kInfiniteRadius, 80);
        r.line2 = Straight(r.spiral2.end, r.spiral2.direction, 100);
        return r;
    }

    // Gives an empty name when the entity cannot be opened, which makes a comparison with a layer
    // name fail instead of reading a null object.
    static std::wstring LayerOf(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk ? std::wstring(entity->layer().GetString()) : L"";
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    static void SetLayer(AcDbObjectId id, const wchar_t* layer) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
        ASSERT_EQ(entity.openStatus(), Acad::eOk);
        entity->setLayer(layer);
    }
    // The pattern accepts whatever follows the prefix in the application name.
    static bool Tagged(AcDbObjectId id) { return DL::IsHaveApp(id, L"KVVRHHQX*"); }
    // The record on a tagged spiral and its one element.
    static bool Record(AcDbObjectId id, HhQx::CQxData& curve, HhQx::CQxdy& element) {
        // A record with more or fewer than one element is refused, so callers can rely on
        // m_qxdyArr[0] being the whole spiral.
        if (!curve.GetQxData(id, false) || curve.m_qxdyArr.GetSize() != 1) return false;
        element = curve.m_qxdyArr[0];
        return true;
    }
    // Searches the transcript from line `from` on. With a value from Mark() it sees only what came
    // after that moment, so an earlier message with the same text cannot satisfy the check.
    static bool Shown(const std::wstring& text, std::size_t from = 0) {
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        for (std::size_t i = from; i < lines.size(); ++i)
            if (lines[i].find(text) != std::wstring::npos) return true;
        return false;
    }
    static std::size_t Mark() { return platform::Interaction::Instance().Transcript().size(); }
    static std::wstring Text(CAlignIdentifyDlg& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    static bool Enabled(CAlignIdentifyDlg& dialog, int id) {
        return dialog.GetDlgItem(id)->IsWindowEnabled();
    }
    static bool Visible(CAlignIdentifyDlg& dialog, int id) {
        return ::IsWindowVisible(dialog.GetDlgItem(id)->m_hWnd) != FALSE;
    }
    // A step that cannot be applied fails the test with its own text and error, but the rest of
    // the body still runs.
    static void Step(CAlignIdentifyDlg& dialog, const std::wstring& step) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, step, &error)) << platform::WideToUtf8(step + L": " + error);
    }

    IdentifyDriver driver;
};

TEST_F(AlignIdentifyTest, ARouteSearchedFromOnePickGetsItsSpiralsTaggedAndItsPiecesOnTheAxisLayer) {
    const Route route = MakeRoute(At(0, 0));
    // Reading the command line text also empties it, so the next read holds only what the command
    // prints.
    suitetest::CommandLineText();
    // One pick in the middle of the first line is all the input; the other four pieces have to be
    // found from it.
    Script(L"Z\n" + Pick(route.line1.id, ge::polar(At(0, 0), 0, 50)));
    EXPECT_TRUE(SelectRouteToIdentify());
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"\n已自动识别2段缓和曲线!"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"\n曲线识别完毕!"), std::wstring::npos);
    EXPECT_EQ(driver.opened, 0);
    for (const Piece* spiral : {&route.spiral1, &route.spiral2}) {
        HhQx::CQxData curve;
        HhQx::CQxdy element;
        ASSERT_TRUE(Record(spiral->id, curve, element));
        EXPECT_EQ(curve.nQxType, 10);
        EXPECT_EQ(element.nType, 2);
        // The second spiral is drawn from arc to line, so its infinite radius is at R2 and its 500
        // at R1.
        const bool entry = spiral == &route.spiral1;
        EXPECT_DOUBLE_EQ(entry ? element.R1 : element.R2, HhQx::kInfiniteRadius) << "confirmed by the line";
        EXPECT_DOUBLE_EQ(entry ? element.R2 : element.R1, 500) << "confirmed by the arc";
        // The radii are compared exactly because they come from the neighbours, while the length
        // is fitted to sampled points and needs a tolerance.
        EXPECT_NEAR(element.L, 80, 0.005);
        EXPECT_EQ(LayerOf(spiral->id), L"AXIS");
    }
    for (const Piece* piece : {&route.line1, &route.arc, &route.line2})
        EXPECT_EQ(LayerOf(piece->id), L"AXIS");

    // Again: the tagged pieces only go back onto "AXIS"; nothing is fitted.
    CString before;
    ads_name name;
    acdbGetAdsName(name, route.spiral1.id);
    before = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(name, before));
    // Moved off the axis layer so that the second run has something visible to put back.
    SetLayer(route.spiral1.id, L"0");
    // The whole drawing is selected this time, and the empty line ends the selection.
    Script(L"S\nALL\n\n");
    EXPECT_TRUE(SelectRouteToIdentify());
    const std::wstring again = suitetest::CommandLineText();
    EXPECT_EQ(again.find(L"已自动识别"), std::wstring::npos);
    EXPECT_NE(again.find(L"\n曲线识别完毕!"), std::wstring::npos);
    EXPECT_EQ(LayerOf(route.spiral1.id), L"AXIS");
    CString after = L"KVVRHHQX*";
    ASSERT_TRUE(KV::GetEntAppName(name, after));
    EXPECT_EQ(after, before) << "the record is not written again";
}

// Runs the command in the console host on a saved copy of the route and counts the results with
// selection sets, since the host's entities are not reachable through the ids here.
TEST_F(AlignIdentifyTest, TheConsoleHostIdentifiesARouteReadFromADxfFile) {
    MakeRoute(At(0, 0));
    const std::wstring file = (m_root / "route.dxf").wstring();
    ASSERT_EQ(acedCommand(RTSTR, L"SAVEAS", RTSTR, file.c_str(), RTNONE), RTNORM);
    wchar_t pick[64];
    const AcGePoint3d on = ge::polar(At(0, 0), 0, 50);
    std::swprintf(pick, 64, L"%.4f,%.4f", on.x, on.y);
    // Opens the file by its bare name, which works because the host is run in m_root. The two
    // sslength lines print how many entities lie on the axis layer and how many carry a spiral
    // record.
    const std::wstring script = std::wstring(L"OPEN route.dxf\n(AlignmentIdentify)\nZ\n") + pick +
                                L"\n(sslength (ssget \"X\" '((8 . \"AXIS\"))))\n"
                                L"(sslength (ssget \"X\" '((-3 (\"KVVRHHQX*\")))))\nQUIT\n";
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(script, {L"routeplan"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_NE(printed.find(L"\n已自动识别2段缓和曲线!"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"\n曲线识别完毕!"), std::wstring::npos);
    // Matches the tail of the echoed expression together with the result on the next line. The
    // five are two lines, two spirals and the arc.
    EXPECT_NE(printed.find(L"\"AXIS\"))))\n5\n"), std::wstring::npos) << "every piece on AXIS";
    EXPECT_NE(printed.find(L"\"KVVRHHQX*\")))))\n2\n"), std::wstring::npos) << "two tagged spirals";
}

// Pins the limit from both sides with the same spiral, so only the number of vertices differs
// between the refused and the accepted polyline.
TEST_F(AlignIdentifyTest, OnlyPolylinesOfThirtyVerticesOrMoreAreSpiralsTheOthersAreExploded) {
    const Piece short29 = Spiral(At(0, 0), 0, -1, HhQx::kInfiniteRadius, 500, 80, 29);
    const Piece long30 = Spiral(At(0, 500), 0, -1, HhQx::kInfiniteRadius, 500, 80, 30);
    EXPECT_FALSE(alignident::IsSpiralPolyline(short29.id));
    EXPECT_TRUE(alignident::IsSpiralPolyline(long30.id));
    // A polyline that turns to both sides is no spiral either.
    auto* wave = new AcDbPolyline(40);
    // A zigzag with y alternating between 0 and 1. It has 40 vertices, so its shape and not its
    // vertex count is what rules it out.
    for (int i = 0; i < 40; ++i) {
        const AcGePoint3d p = At(i * 2.0, 1000 + (i % 2));
        wave->addVertexAt(i, AcGePoint2d(p.x, p.y));
    }
    EXPECT_FALSE(alignident::IsSpiralPolyline(Post(wave, L"0")));

    const std::size_t linesBefore = Lines().size();
    AcDbObjectIdArray ids;
    ids.append(short29.id);
    EXPECT_TRUE(alignident::IdentifyEntities(ids));
    AcDbObjectPointer<AcDbPolyline> gone(short29.id, AcDb::kForRead);
    EXPECT_NE(gone.openStatus(), Acad::eOk) << "the exploded polyline is erased";
    const std::vector<AcDbObjectId> lines = Lines();
    // 29 vertices span 28 segments, and each becomes a line.
    ASSERT_EQ(lines.size(), linesBefore + 28);
    // Goes through all lines of the drawing, so a line put on another layer earlier in this test
    // would fail here.
    for (AcDbObjectId line : lines)
        EXPECT_EQ(LayerOf(line), L"AXIS");
}

TEST_F(AlignIdentifyTest, AnEndRadiusIsTakenFromTheArcItMeetsOnlyWithinTwenty) {
    // A 200 sampled by 40 vertices measures about 513 at R 500 and about 526
    // at R 512: beside an arc of 500 the first takes 500, the second keeps
    // what it measured.
    const struct {
        double endRadius;
        bool taken;
    } rows[] = {{500, true}, {512, false}};
    double north = 0;
    for (const auto& row : rows) {
        // Keeps A at 200 for both rows: 40000/500 = 80 and 40000/512 = 78.125.
        const double length = 40000 / row.endRadius;
        // Three vertices at the end see the curvature about one step inside it. For R 500 that is
        // 80 - 2.05 = 77.95 along, where the radius is 40000/77.95 = 513. For R 512 it is about
        // 526.
        const Piece spiral = Spiral(At(0, north), 0, -1, HhQx::kInfiniteRadius, row.endRadius, length);
        alignident::SpiralEnd alone;
        // Measured before the arc is drawn, to have the value the spiral gives without a
        // neighbour. The flag picks the end: true for the start, false for the far end.
        ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, false, alone));
        EXPECT_FALSE(alone.radiusConfirmed);
        LeftArc(spiral.end, spiral.direction, 500, 0.2);
        alignident::SpiralEnd end;
        ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, false, end));
        // 513 differs from the arc's 500 by 13 and is replaced; 526 differs by 26 and stays. The
        // tangent is taken in both rows, so the direction does not depend on the radius being
        // confirmed.
        EXPECT_EQ(end.radiusConfirmed, row.taken) << row.endRadius;
        EXPECT_DOUBLE_EQ(end.radius, row.taken ? 500 : alone.radius) << alone.radius;
        EXPECT_TRUE(end.directionTaken);
        EXPECT_NEAR(end.direction, spiral.direction, 1e-9) << "the arc's tangent";
        alignident::SpiralEnd start;
        ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, true, start));
        EXPECT_DOUBLE_EQ(start.radius, HhQx::kInfiniteRadius) << "measured 9999 or more";
        EXPECT_FALSE(start.radiusConfirmed) << "no neighbour at the start";
        // Moves the next row well away, so that its spiral cannot meet the arc of this one.
        north += 1000;
    }
}

TEST_F(AlignIdentifyTest, AFitFromAnUnconfirmedStartIsRetriedFromAStraight) {
    // A 100 to R 100 in 61 vertices: the first three measure about 6,000, so
    // the line at the start gives its tangent but not its radius.
    const Piece line = Straight(At(0, 0), 0, 50);
    // 60 steps over 100 put the second vertex 1.67 along, where the radius is 100²/1.67 = 6000.
    // That is below 9999, so the start does not count as infinite by measurement.
    const Piece spiral = Spiral(line.end, 0, -1, HhQx::kInfiniteRadius, 100, 100, 61);
    LeftArc(spiral.end, spiral.direction, 100, 0.5);
    alignident::SpiralEnd start;
    ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, true, start));
    EXPECT_LT(start.radius, 9999);
    EXPECT_FALSE(start.radiusConfirmed);
    EXPECT_TRUE(start.directionTaken);
    ASSERT_TRUE(alignident::FitSpiral(spiral.id));
    HhQx::CQxData curve;
    HhQx::CQxdy element;
    ASSERT_TRUE(Record(spiral.id, curve, element));
    // Only a retry with a straight start can give this value, since the start itself measured
    // finite and unconfirmed.
    EXPECT_DOUBLE_EQ(element.R1, HhQx::kInfiniteRadius);
    EXPECT_DOUBLE_EQ(element.R2, 100);
    EXPECT_NEAR(element.L, 100, 0.005);
}

TEST_F(AlignIdentifyTest, EqualMeasuredRadiiAreLeftToTheDialog) {
    // An egg spiral from R 510 to R 490 between two arcs of R 500: both ends
    // take 500, so no spiral can be fitted.
    const Piece spiral = Spiral(At(0, 0), 0, -1, 510, 490, 40, 40);
    LeftArc(spiral.end, spiral.direction, 500, 0.2);
    // The centre is 500 north of the spiral's start and the arc ends at -π/2, so it arrives at
    // that start heading east, tangent to the spiral.
    Post(new AcDbArc(At(0, 500), 500, -kPi / 2 - 0.2, -kPi / 2), L"0");
    alignident::SpiralEnd start, end;
    ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, true, start));
    ASSERT_TRUE(alignident::MeasureSpiralEnd(spiral.id, false, end));
    EXPECT_DOUBLE_EQ(start.radius, 500);
    EXPECT_DOUBLE_EQ(end.radius, 500);
    EXPECT_FALSE(alignident::FitSpiral(spiral.id));
    AcDbObjectIdArray ids;
    ids.append(spiral.id);
    // onOpen is not set here, so the driver takes this answer from the script when the dialog
    // opens.
    Script(L"cancel\n");
    EXPECT_FALSE(alignident::IdentifyEntities(ids)) << "the dialog ended without identifying it";
    EXPECT_EQ(driver.opened, 1);
    EXPECT_FALSE(Tagged(spiral.id));
}

TEST_F(AlignIdentifyTest, ACancelledWaitWindowKeepsWhatWasIdentifiedAndOpensNoDialog) {
    const Route route = MakeRoute(At(0, 0));
    // Fitted by nothing: no neighbour confirms its end radius.
    const Piece loose = Spiral(At(0, 2000), 0, -1, HhQx::kInfiniteRadius, 500, 80);
    AcDbObjectIdArray ids;
    // The last line of the route is drawn but not listed. The loose spiral is fifth, so it has
    // been reached when the wait window is cancelled at 5.
    for (const Piece* piece : {&route.line1, &route.spiral1, &route.arc, &route.spiral2, &loose})
        ids.append(piece->id);
    std::vector<AcDbObjectId> rest;
    // Nineteen lines bring the list to 24, the total in the wait window's text.
    for (int i = 0; i < 19; ++i) {
        rest.push_back(Straight(At(0, 3000 + 10 * i), 0, 10).id);
        ids.append(rest.back());
    }
    suitetest::CommandLineText();
    Script(L"wait cancel at 正在识别路线实体：5 / 24\n");
    // False although two spirals were fitted: a cancelled run does not count as finished, yet what
    // it has tagged stays tagged and is still reported.
    EXPECT_FALSE(alignident::IdentifyEntities(ids));
    EXPECT_TRUE(Shown(L"[wait] 正在识别路线实体：1 / 24"));
    EXPECT_FALSE(Shown(L"[wait] 正在识别路线实体：6 / 24"));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n已自动识别2段缓和曲线!"), std::wstring::npos);
    EXPECT_TRUE(Tagged(route.spiral1.id));
    EXPECT_TRUE(Tagged(route.spiral2.id));
    EXPECT_EQ(LayerOf(route.arc.id), L"AXIS");
    EXPECT_EQ(LayerOf(rest.front()), L"0") << "the run stopped";
    EXPECT_EQ(driver.opened, 0) << "the loose spiral is dropped";
    EXPECT_FALSE(Tagged(loose.id));
}

TEST_F(AlignIdentifyTest, AzimuthsRunClockwiseFromNorth) {
    // Azimuth is 90 minus the direction in degrees, brought into 0 to 360. For 3π/2 this is 90 -
    // 270 = -180, which becomes 180.
    const struct {
        double direction, azimuth;
    } rows[] = {{0, 90}, {kPi / 2, 0}, {kPi, 270}, {3 * kPi / 2, 180}, {kPi / 4, 45}};
    for (const auto& row : rows) {
        EXPECT_NEAR(alignident::AzimuthOfDirection(row.direction), row.azimuth, 1e-9) << row.direction;
        EXPECT_NEAR(alignident::DirectionOfAzimuth(row.azimuth), row.direction, 1e-12) << row.azimuth;
    }
    // The axis layer comes first, followed by the entity's own layer. An entity already on the
    // axis layer does not list it twice.
    EXPECT_EQ(alignident::AxisLayerList(Straight(At(0, 0), 0, 10, L"AXIS").id), CString(L"AXIS"));
    EXPECT_EQ(alignident::AxisLayerList(Straight(At(0, 0), 0, 10, L"0").id), CString(L"AXIS,0"));
}

// ---------------------------------------------------------------------------
// The spiral parameter dialog.

TEST_F(AlignIdentifyTest, ListModeStepsThroughTheLeftOversAndAsksBeforeDroppingChanges) {
    const Piece first = Spiral(At(0, 0), 0, -1, HhQx::kInfiniteRadius, 500, 80);
    const Piece second = Spiral(At(0, 1000), 0, -1, HhQx::kInfiniteRadius, 500, 80);
    AcDbObjectIdArray ids;
    ids.append(first.id);
    ids.append(second.id);
    // Shows that the body really ran; without it, a dialog that never opened would skip all the
    // checks inside and still pass.
    bool ran = false;
    driver.onOpen = [&](CAlignIdentifyDlg& dialog) {
        ran = true;
        EXPECT_EQ(Text(dialog, CAlignIdentifyDlg::IDC_COUNTER), L"缓和曲线: 1/2");
        EXPECT_FALSE(Enabled(dialog, CAlignIdentifyDlg::IDC_PREVIOUS));
        EXPECT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_NEXT));
        EXPECT_FALSE(Visible(dialog, IDOK));
        EXPECT_DOUBLE_EQ(dialog.m_R1, HhQx::kInfiniteRadius);
        // Kept as measured, about 513 and not 500, because no arc joins the end. The expected A
        // values below have to use this number.
        const double R2 = dialog.m_R2;
        EXPECT_NEAR(R2, 513, 1);
        EXPECT_NEAR(dialog.m_L, 80, 0.001);
        EXPECT_NEAR(dialog.m_azimuth, 90, 0.01);
        EXPECT_TRUE(Tarvel::CEntityBlinker::IsBlinking(first.id));

        // Typing L derives A with four decimals; the echo of that text stops.
        Step(dialog, step::Set(CAlignIdentifyDlg::IDC_L, L"90"));
        // Worked out as A = √(L·R2), here √(90·513) or about 215, then rounded to four decimals
        // like the text in the edit.
        const double A = DL::SetDblPrec(HhQx::GetSpiralPara(90, HhQx::kInfiniteRadius, R2, HhQx::Length), 4);
        EXPECT_EQ(Text(dialog, CAlignIdentifyDlg::IDC_A), DL::FormatString(A, 4).GetString());
        EXPECT_DOUBLE_EQ(dialog.m_A, A);
        EXPECT_DOUBLE_EQ(dialog.m_L, 90);

        // "+∞" at R1 keeps L and derives A from R2 alone.
        Step(dialog, step::Set(CAlignIdentifyDlg::IDC_R1, L"2000"));
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_R1_INFINITE));
        EXPECT_DOUBLE_EQ(dialog.m_R1, HhQx::kInfiniteRadius);
        EXPECT_DOUBLE_EQ(dialog.m_L, 90);
        EXPECT_DOUBLE_EQ(dialog.m_A, DL::SetDblPrec(std::sqrt(90 * R2), 4));

        // Two infinite radii are no spiral.
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_R2_INFINITE));
        // Queued before the click, because the message box is modal and needs its answer before
        // Step returns.
        Script(L"ok\n");
        std::size_t mark = Mark();
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_SAVE));
        EXPECT_TRUE(Shown(L"缓和曲线起终点半径不能一样", mark));
        EXPECT_FALSE(Tagged(first.id));

        // Leaving with changes asks; "No" drops them.
        Script(L"no\n");
        mark = Mark();
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_NEXT));
        EXPECT_TRUE(Shown(L"当前缓和曲线数据未保存，是否保存？", mark));
        // Index() counts from 0 and the counter in the window from 1.
        EXPECT_EQ(dialog.Index(), 1);
        EXPECT_EQ(Text(dialog, CAlignIdentifyDlg::IDC_COUNTER), L"缓和曲线: 2/2");
        EXPECT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_PREVIOUS));
        EXPECT_FALSE(Enabled(dialog, CAlignIdentifyDlg::IDC_NEXT));
        // Only the spiral being edited blinks, so stepping on moves the blinking along with it.
        EXPECT_FALSE(Tarvel::CEntityBlinker::IsBlinking(first.id));
        EXPECT_TRUE(Tarvel::CEntityBlinker::IsBlinking(second.id));

        // An azimuth changed by less than 0.0001 is no change.
        wchar_t azimuth[64];
        // Five decimals let the change reach the edit. Rounding adds at most 0.000005, which keeps
        // the difference under the limit of 0.0001.
        std::swprintf(azimuth, 64, L"%.5f", dialog.m_azimuth + 0.00005);
        Step(dialog, step::Set(CAlignIdentifyDlg::IDC_AZIMUTH, azimuth));
        mark = Mark();
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_PREVIOUS));
        EXPECT_FALSE(Shown(L"是否保存", mark));
        EXPECT_EQ(dialog.Index(), 0);
    };
    CAlignIdentifyDlg dialog(ids, nullptr);
    // The body set above runs inside this call, so `ran` and the caption are read after it.
    dialog.DoModal();
    EXPECT_TRUE(ran);
    EXPECT_EQ(driver.caption, L"缓和曲线识别");
    EXPECT_FALSE(Tarvel::CEntityBlinker::IsBlinking(first.id)) << "the window stopped it";
    EXPECT_FALSE(Tagged(first.id));
    EXPECT_FALSE(Tagged(second.id));
}

TEST_F(AlignIdentifyTest, SavingWritesTheSpiralAndAsksWhenItMissesThePolylinesEnd) {
    // The polyline is 80 long. Typing 80 meets its end and raises no question; 85 ends about 5
    // beyond it, and the answer decides whether the record is written.
    const struct {
        const wchar_t* length;
        const wchar_t* answer; // to the question; null when none is asked
        bool saved;
    } rows[] = {{L"80", nullptr, true}, {L"85", L"no", false}, {L"85", L"yes", true}};
    double north = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(std::wstring(row.length) + (row.answer ? row.answer : L"")));
        const Piece spiral = Spiral(At(0, north), 0, -1, HhQx::kInfiniteRadius, 500, 80);
        north += 1000;
        driver.onOpen = [&](CAlignIdentifyDlg& dialog) {
            // Without an arc the end measures about 513, so the true radius is typed to make the
            // computed end fall on the polyline's.
            Step(dialog, step::Set(CAlignIdentifyDlg::IDC_R2, L"500"));
            Step(dialog, std::wstring(step::Set(CAlignIdentifyDlg::IDC_L, L"")) + row.length);
            Step(dialog, step::Set(CAlignIdentifyDlg::IDC_AZIMUTH, L"90"));
            // Queued only for rows that expect the question, since an unused answer would stay in
            // the script.
            if (row.answer) Script(std::wstring(row.answer) + L"\n");
            const std::size_t mark = Mark();
            Step(dialog, step::Click(CAlignIdentifyDlg::IDC_SAVE));
            EXPECT_EQ(Shown(L"由缓和曲线参数得到的路线线位与原曲线线位不一致，是否继续？", mark),
                      row.answer != nullptr);
        };
        AcDbObjectIdArray ids;
        ids.append(spiral.id);
        CAlignIdentifyDlg dialog(ids, nullptr);
        dialog.DoModal();
        ASSERT_EQ(Tagged(spiral.id), row.saved);
        // A refused save leaves no record to read back.
        if (!row.saved) continue;
        HhQx::CQxData curve;
        HhQx::CQxdy element;
        ASSERT_TRUE(Record(spiral.id, curve, element));
        EXPECT_EQ(curve.nQxType, 10);
        EXPECT_DOUBLE_EQ(element.R1, HhQx::kInfiniteRadius);
        EXPECT_DOUBLE_EQ(element.R2, 500);
        // The length is the typed number itself and not a fitted one, hence the much tighter
        // tolerance than after a fit.
        EXPECT_NEAR(element.L, std::wcstod(row.length, nullptr), 1e-9);
        EXPECT_EQ(LayerOf(spiral.id), L"AXIS");
    }
}

TEST_F(AlignIdentifyTest, TheConnectedRadiusOfALineIsInfiniteAndLocksTheEdit) {
    const Piece line = Straight(At(0, 0), 0, 50);
    // The line joins the start and nothing joins the far end, so one connected box can be used and
    // the other cannot.
    const Piece spiral = Spiral(line.end, 0, -1, HhQx::kInfiniteRadius, 500, 80);
    bool ran = false;
    driver.onOpen = [&](CAlignIdentifyDlg& dialog) {
        ran = true;
        EXPECT_FALSE(Enabled(dialog, CAlignIdentifyDlg::IDC_END_CONNECTED)) << "nothing joins the end";
        EXPECT_EQ(dialog.m_startConnected, 1) << "the line confirmed the measured start";
        // The box opens ticked, so it is cleared first to unlock R1. The 3000 typed then proves
        // that ticking it again overwrites the radius.
        Step(dialog, step::Uncheck(CAlignIdentifyDlg::IDC_START_CONNECTED));
        EXPECT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_R1));
        Step(dialog, step::Set(CAlignIdentifyDlg::IDC_R1, L"3000"));
        Step(dialog, step::Check(CAlignIdentifyDlg::IDC_START_CONNECTED));
        // The edit shows the number that stands for an infinite radius.
        EXPECT_EQ(Text(dialog, CAlignIdentifyDlg::IDC_R1), L"100000000");
        EXPECT_FALSE(Enabled(dialog, CAlignIdentifyDlg::IDC_R1));
        EXPECT_FALSE(Enabled(dialog, CAlignIdentifyDlg::IDC_R1_INFINITE));
        EXPECT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_R2_INFINITE));

        // The start azimuth picked as the direction from one point to another.
        Script(L"500000,3000000\n499990,3000000\n");
        Step(dialog, step::Click(CAlignIdentifyDlg::IDC_PICK_AZIMUTH));
        EXPECT_DOUBLE_EQ(dialog.m_azimuth, 270);
        EXPECT_EQ(Text(dialog, CAlignIdentifyDlg::IDC_AZIMUTH), L"270");
    };
    CAlignIdentifyDlg dialog(spiral.id, nullptr);
    dialog.DoModal();
    EXPECT_TRUE(ran);

    // A plain polyline of three vertices joins but gives no radius.
    const Piece other = Spiral(At(0, 1000), 0, -1, HhQx::kInfiniteRadius, 500, 80);
    auto* bent = new AcDbPolyline(3);
    const AcGePoint3d a = At(-20, 1010), b = At(-10, 1005);
    bent->addVertexAt(0, AcGePoint2d(a.x, a.y));
    bent->addVertexAt(1, AcGePoint2d(b.x, b.y));
    // The last vertex is the spiral's start point, so the polyline counts as joined there.
    bent->addVertexAt(2, AcGePoint2d(At(0, 1000).x, At(0, 1000).y));
    Post(bent, L"0");
    // The first dialog left this true, so it is cleared to prove the second one opened too.
    ran = false;
    driver.onOpen = [&](CAlignIdentifyDlg& dialog) {
        ran = true;
        // A failed ASSERT leaves only the lambda; the driver then escapes the dialog and the test
        // goes on.
        ASSERT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_START_CONNECTED));
        EXPECT_EQ(dialog.m_startConnected, 0);
        Script(L"ok\n");
        const std::size_t mark = Mark();
        Step(dialog, step::Check(CAlignIdentifyDlg::IDC_START_CONNECTED));
        EXPECT_TRUE(Shown(L"不能得到相连曲线半径", mark));
        // The refused tick is taken back and R1 stays editable, so the user can still type a
        // radius.
        EXPECT_EQ(dialog.m_startConnected, 0);
        EXPECT_TRUE(Enabled(dialog, CAlignIdentifyDlg::IDC_R1));
    };
    CAlignIdentifyDlg second(other.id, nullptr);
    second.DoModal();
    EXPECT_TRUE(ran);
}

TEST_F(AlignIdentifyTest, ModifyingOpensTheBlockMethodSpiralAloneAndRefusesOtherCurves) {
    const Route route = MakeRoute(At(0, 0));
    AcDbObjectIdArray ids;
    for (const Piece* piece : {&route.line1, &route.spiral1, &route.arc, &route.spiral2, &route.line2})
        ids.append(piece->id);
    // The spirals need their records first, because the dialog below is expected to show the
    // fitted values and not measured ones.
    ASSERT_TRUE(alignident::IdentifyEntities(ids));

    // A line is no polyline, a 29-vertex polyline no spiral: picked again.
    const Piece plain = Spiral(At(0, 3000), 0, -1, HhQx::kInfiniteRadius, 500, 80, 29);
    AcGePoint2d vertex;
    {
        // The block closes the polyline before the command has to open it. A true vertex is read
        // so that the pick lands on the entity.
        AcDbObjectPointer<AcDbPolyline> polyline(plain.id, AcDb::kForRead);
        polyline->getPointAt(10, vertex);
    }
    bool ran = false;
    driver.onOpen = [&](CAlignIdentifyDlg& dialog) {
        ran = true;
        EXPECT_TRUE(dialog.IsSingleMode());
        for (int id : {CAlignIdentifyDlg::IDC_PREVIOUS, CAlignIdentifyDlg::IDC_NEXT,
                       CAlignIdentifyDlg::IDC_COUNTER, CAlignIdentifyDlg::IDC_SAVE})
            EXPECT_FALSE(Visible(dialog, id)) << id;
        // A single spiral is confirmed with OK, while in list mode that button is hidden and Save
        // is used.
        EXPECT_TRUE(Visible(dialog, IDOK));
        EXPECT_DOUBLE_EQ(dialog.m_R1, HhQx::kInfiniteRadius);
        // Exactly 500 from the record; measuring the polyline alone would give about 513.
        EXPECT_DOUBLE_EQ(dialog.m_R2, 500);
        EXPECT_NEAR(dialog.m_L, 80, 0.005);
        EXPECT_NEAR(dialog.m_azimuth, 90, 1e-4);
        EXPECT_EQ(dialog.m_startConnected, 1);
        EXPECT_EQ(dialog.m_endConnected, 1);
    };
    suitetest::CommandLineText();
    // The first pick is refused with a message and the command asks again, so the second pick
    // answers the same prompt.
    Script(Pick(plain.id, AcGePoint3d(vertex.x, vertex.y, 0)) + Pick(route.spiral1.id, route.spiral1.end));
    // The body ends no dialog itself, so the driver's escape closes it, and the command reports
    // that nothing was changed.
    EXPECT_FALSE(ModifyBlockCurveParams()) << "closed with 退出";
    EXPECT_TRUE(ran);
    EXPECT_EQ(driver.caption, L"修改缓和曲线参数");
    EXPECT_NE(suitetest::CommandLineText().find(L"\n选择的多段线不是缓和曲线!"), std::wstring::npos);

    // The same spiral as part of a five-element curve.
    HhQx::CQxData curve;
    ASSERT_TRUE(curve.GetQxData(route.spiral2.id, false));
    // Identification wrote 10 here. Only the type is changed, so the refusal below cannot come
    // from the geometry.
    curve.nQxType = 13;
    CStringArray removed;
    // The old record is removed before the changed one is written, so that two do not stand side
    // by side on the spiral.
    OxData(route.spiral2.id).DeleteXData(L"KVVRHHQX-*", removed);
    ASSERT_TRUE(curve.WriteExtendData(true, L""));
    const int before = driver.opened;
    Script(Pick(route.spiral2.id, route.spiral2.end));
    EXPECT_FALSE(ModifyBlockCurveParams());
    EXPECT_NE(suitetest::CommandLineText().find(
                  L"\n缓和曲线不是积木法类型, 不能修改参数, 若要修改, 请执行[平面--曲线拆分]命令!"),
              std::wstring::npos);
    // Compared with the count before, as the driver has already opened one dialog in this test.
    // The refusal comes before a window is shown.
    EXPECT_EQ(driver.opened, before);
}

} // namespace
