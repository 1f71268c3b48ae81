// The corners of KERBFILLET rounded: the largest radius, the drag and its
// rounding, typed radii and their errors, the last radius of the pass, the
// four cases, the pieces filleted once a pass, the fillet arcs without the
// road data, and a second run and an undo on the finished junction.
#include "junctiontest.h"

#include "kerbfillet/fillets/kerbcorners.h"

#include "testkit/entities.h"

#include "modulekit/rbchain.h"

#include "base/codepage.h"
#include "base/hostconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {

using kerbtest::Answer;
using kerbtest::Piece;

using kerbtest::kNoCorner;
using kerbtest::kTol;
using kerbtest::Shows;

int Occurrences(const std::wstring& text, const std::wstring& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + what.size()))
        ++n;
    return n;
}

std::vector<Piece> ArcsOf(const std::vector<Piece>& pieces) {
    std::vector<Piece> arcs;
    for (const Piece& p : pieces)
        if (p.arc) arcs.push_back(p);
    return arcs;
}

class CornerFilletTest : public kerbtest::JunctionTest {
protected:
    void SetUp() override {
        JunctionTest::SetUp();
        kerbfillet::SetCornerFilleter(kerbfillet::FilletCorners);
    }

public:
    // One opened corner at (8, 10): kerbs along y = 10 and x = 8 out to 100.
    void DrawCornerA() {
        Line(8, 10, 100, 10);
        Line(8, 10, 8, 100);
    }
    // A second corner at (-8, -10) whose kerbs reach 22 and 30 from it.
    void DrawCornerB() {
        Line(-8, -10, -30, -10);
        Line(-8, -10, -8, -40);
    }
    // A kerb line ending where a kerb arc begins, at right angles at (10, 0).
    void DrawLineArc() {
        Line(10, 0, 40, 0);
        Arc(0, 0, 10, 0, 90);
    }
    void DrawArcLine() {
        Arc(0, 0, 10, 0, 90);
        Line(10, 0, 40, 0);
    }
    // A kerb line of 0.05 ending where a kerb arc begins: drafting keeps a
    // margin of 0.1 below the largest fillet, so it finds none for them.
    void DrawShortLineArc() {
        Line(10, 0, 10.05, 0);
        Arc(0, 0, 10, 0, 90);
    }
    void DrawArcShortLine() {
        Arc(0, 0, 10, 0, 90);
        Line(10, 0, 10.05, 0);
    }
    // Two kerb arcs meeting at right angles at (0, 0).
    void DrawArcArc() {
        Arc(0, -100, 100, 90, 100);
        Arc(100, 0, 100, 170, 180);
    }
    // KERBFILLET about the survey point with the range 30, then the answers
    // at the corners.
    std::wstring Run(const std::wstring& answers) {
        Printed();
        RunKerbFillet(Answer(0, 0) + L"\ndrag " + Answer(30, 0) + L"\n" + Answer(30, 0) + L"\n" + answers);
        return Printed();
    }
    static bool ArcAt(const std::vector<Piece>& arcs, double cx, double cy, double r) {
        for (const Piece& a : arcs)
            if (std::fabs(a.from.x - cx) < kTol && std::fabs(a.from.y - cy) < kTol &&
                std::fabs(a.radius - r) < kTol)
                return true;
        return false;
    }
};

TEST_F(CornerFilletTest, ADragStepShowsTheRoundedFilletAndEnterMakesIt) {
    DrawCornerA();
    const std::wstring printed = Run(L"drag " + Answer(11, 13) + L"\n\n");
    EXPECT_TRUE(Shows(printed, L"倒角半径(最大半径为89.99)<>:")) << platform::WideToUtf8(printed);
    EXPECT_TRUE(Shows(printed, L"\r倒角半径(最大半径为89.99)<10.00米>: ")) << platform::WideToUtf8(printed);

    const std::vector<Piece> road = Pieces(L"ROAD");
    const std::vector<Piece> arcs = ArcsOf(road);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_TRUE(ArcAt(arcs, 18, 20, 10))
        << arcs[0].from.x << "," << arcs[0].from.y << " r " << arcs[0].radius;
    EXPECT_FALSE(arcs[0].tagged) << "the fillet arc carries no road data";
    EXPECT_TRUE(kerbtest::HasLine(road, AcGePoint3d(18, 10, 0), AcGePoint3d(100, 10, 0)));
    EXPECT_TRUE(kerbtest::HasLine(road, AcGePoint3d(8, 20, 0), AcGePoint3d(8, 100, 0)));
    EXPECT_FALSE(kerbtest::UndoGroupOpen());
}

TEST_F(CornerFilletTest, TypedRadiiAreCheckedAgainstTheMaximumAndZero) {
    const struct {
        const char* name;
        std::wstring answers;
        std::vector<const wchar_t*> messages;
        std::optional<double> radius; // of the fillet made
        double cx, cy;
    } rows[] = {
        {"a typed radius", L"5", {}, 5.0, 13, 15},
        {"the maximum itself", L"89.99", {}, 89.99, 8 + 89.99, 10 + 89.99},
        {"above the maximum", L"90\n<esc>", {L"\n倒角半径不能大于最大半径!"}, std::nullopt, 0, 0},
        {"a negative radius", L"-1\n<esc>", {L"\n倒角半径不能为负!"}, std::nullopt, 0, 0},
        {"no number", L"abc\n<esc>", {L"\n非法输入!"}, std::nullopt, 0, 0},
        {"an error and then a radius", L"abc\n5", {L"\n非法输入!"}, 5.0, 13, 15},
        {"zero", L"0", {}, std::nullopt, 0, 0},
        {"Esc", L"<esc>", {}, std::nullopt, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        DrawCornerA();
        const std::wstring printed = Run(row.answers);
        for (const wchar_t* message : row.messages)
            EXPECT_TRUE(Shows(printed, message)) << platform::WideToUtf8(printed);
        const std::vector<Piece> road = Pieces(L"ROAD");
        const std::vector<Piece> arcs = ArcsOf(road);
        if (!row.radius) {
            EXPECT_TRUE(arcs.empty());
            EXPECT_TRUE(kerbtest::HasLine(road, AcGePoint3d(8, 10, 0), AcGePoint3d(100, 10, 0)))
                << "left as it is";
            continue;
        }
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_TRUE(ArcAt(arcs, row.cx, row.cy, *row.radius))
            << arcs[0].from.x << "," << arcs[0].from.y << " r " << arcs[0].radius;
        EXPECT_FALSE(arcs[0].tagged);
    }
}

TEST_F(CornerFilletTest, ACursorOutsideTheCornerOffersTheLastRadiusOfThePass) {
    const struct {
        const char* name;
        std::wstring first; // the answer at corner A
        std::wstring shown; // at corner B after a cursor outside it
        std::optional<double> radiusB;
        size_t arcs;
    } rows[] = {
        {"the last radius fits", L"5", L"<5.00米>", 5.0, 2},
        {"the last radius is too large", L"50", L"<0.00米>", std::nullopt, 1},
        {"Esc at the first corner: the next comes, no last radius", L"<esc>", L"<0.00米>", std::nullopt, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        DrawCornerA();
        DrawCornerB();
        const std::wstring printed = Run(row.first + L"\ndrag " + Answer(0, 0) + L"\n\n");
        EXPECT_TRUE(Shows(printed, L"倒角半径(最大半径为21.99)<>:")) << platform::WideToUtf8(printed);
        EXPECT_TRUE(Shows(printed, L"\r倒角半径(最大半径为21.99)" + row.shown))
            << platform::WideToUtf8(printed);
        const std::vector<Piece> arcs = ArcsOf(Pieces(L"ROAD"));
        EXPECT_EQ(arcs.size(), row.arcs);
        if (row.radiusB) {
            EXPECT_TRUE(ArcAt(arcs, -8 - *row.radiusB, -10 - *row.radiusB, *row.radiusB));
        }
    }
}

TEST_F(CornerFilletTest, CornersWithArcsTakeTheirMaximumFromDraftingAndTheTypedRadius) {
    const double x = std::sqrt(100.0 + 20 * 3); // LINE-ARC: the fillet centre's x
    // ARC-ARC: the centre (-u, u) lies 103 from both arcs' centres.
    const double u = (-100 + std::sqrt(100.0 * 100 + 4 * 304.5)) / 2;
    const double pi = std::numbers::pi, step = pi / 100;
    const struct {
        const char* name;
        void (CornerFilletTest::*draw)();
        double cx, cy, range; // the junction centre and the range radius
        double fx, fy;        // the fillet's centre
        double p1[2], p2[2];  // the points drafting is asked with: a line's middle, an arc's next point
    } rows[] = {
        {"LINE-ARC",
         &CornerFilletTest::DrawLineArc,
         10,
         0,
         5,
         x,
         3,
         {25, 0},
         {10 * std::cos(step), 10 * std::sin(step)}},
        {"ARC-LINE",
         &CornerFilletTest::DrawArcLine,
         10,
         0,
         5,
         x,
         3,
         {10 * std::cos(step), 10 * std::sin(step)},
         {25, 0}},
        {"ARC-ARC",
         &CornerFilletTest::DrawArcArc,
         0,
         0,
         5,
         -u,
         u,
         {100 * std::cos(pi / 2 + step), -100 + 100 * std::sin(pi / 2 + step)},
         {100 + 100 * std::cos(pi - step), 100 * std::sin(pi - step)}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        (this->*row.draw)();
        const size_t before = Pieces(L"ROAD").size();
        // The maximum the prompt must offer: drafting's answer for the pieces.
        const std::vector<AcDbObjectId> ids =
            suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"ROAD"));
        ASSERT_EQ(ids.size(), 2u);
        ads_name one, two;
        ASSERT_EQ(acdbGetAdsName(one, ids[0]), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(two, ids[1]), Acad::eOk);
        const AcGePoint3d q1 = kerbtest::At(row.p1[0], row.p1[1]), q2 = kerbtest::At(row.p2[0], row.p2[1]);
        const double p1[3] = {q1.x, q1.y, 0}, p2[3] = {q2.x, q2.y, 0};
        bool isReal = false;
        double largest = 0;
        ASSERT_TRUE(kerbfillet::LargestFilletRadius(one, p1, two, p2, isReal, largest));
        const CString max = kerbfillet::MaxRadiusText(isReal ? largest : kerbfillet::kFallbackMaxRadius);
        Printed();
        RunKerbFillet(Answer(row.cx, row.cy) + L"\ndrag " + Answer(row.cx + row.range, row.cy) + L"\n" +
                      Answer(row.cx + row.range, row.cy) + L"\n3");
        const std::wstring printed = Printed();
        EXPECT_EQ(Occurrences(printed, L"\n倒角半径(最大半径为"), 1) << platform::WideToUtf8(printed);
        EXPECT_TRUE(Shows(printed, L"\n倒角半径(最大半径为" + std::wstring(max.GetString()) + L")<>:"))
            << platform::WideToUtf8(printed);
        const std::vector<Piece> road = Pieces(L"ROAD");
        ASSERT_EQ(road.size(), before + 1) << platform::WideToUtf8(printed);
        const Piece& made = road.back();
        ASSERT_TRUE(made.arc);
        EXPECT_NEAR(made.radius, 3, kTol);
        EXPECT_FALSE(made.tagged);
        EXPECT_NEAR(made.from.x, row.fx, kTol);
        EXPECT_NEAR(made.from.y, row.fy, kTol);
    }
}

// A corner with an arc whose pieces drafting finds no largest radius for
// (none above its safety margin): the prompt offers the fallback maximum
// 150, which bounds the typed radius, and a radius within it is filleted.
TEST_F(CornerFilletTest, ACornerWithoutALargestRadiusGivesTheFallbackMaximum) {
    const double step = std::numbers::pi / 100;
    const struct {
        const char* name;
        void (CornerFilletTest::*draw)();
        // The junction centre and a range that crosses both pieces near the
        // corner, so that neither lies inside it and is erased.
        double cx, cy, range;
        const wchar_t* typed; // a radius the short line takes before its quarter pick
        double p1[2], p2[2];  // the points drafting is asked with: a line's middle, an arc's next point
    } rows[] = {
        {"LINE-ARC",
         &CornerFilletTest::DrawShortLineArc,
         10.03,
         0.03,
         0.04,
         L"0.01",
         {10.025, 0},
         {10 * std::cos(step), 10 * std::sin(step)}},
        {"ARC-LINE",
         &CornerFilletTest::DrawArcShortLine,
         10.03,
         0.03,
         0.04,
         L"0.01",
         {10 * std::cos(step), 10 * std::sin(step)},
         {10.025, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        (this->*row.draw)();
        // The case itself: drafting has no radius for these pieces.
        const std::vector<AcDbObjectId> ids =
            suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"ROAD"));
        ASSERT_EQ(ids.size(), 2u);
        ads_name one, two;
        ASSERT_EQ(acdbGetAdsName(one, ids[0]), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(two, ids[1]), Acad::eOk);
        const AcGePoint3d q1 = kerbtest::At(row.p1[0], row.p1[1]), q2 = kerbtest::At(row.p2[0], row.p2[1]);
        const double p1[3] = {q1.x, q1.y, 0}, p2[3] = {q2.x, q2.y, 0};
        bool isReal = true;
        double largest = 0;
        ASSERT_TRUE(kerbfillet::LargestFilletRadius(one, p1, two, p2, isReal, largest));
        EXPECT_FALSE(isReal);

        Printed();
        RunKerbFillet(Answer(row.cx, row.cy) + L"\ndrag " + Answer(row.cx + row.range, row.cy) + L"\n" +
                      Answer(row.cx + row.range, row.cy) + L"\n150.01\n" + row.typed);
        const std::wstring printed = Printed();
        EXPECT_TRUE(Shows(printed, L"\n倒角半径(最大半径为150.00)<>:")) << platform::WideToUtf8(printed);
        EXPECT_TRUE(Shows(printed, L"\n倒角半径不能大于最大半径!")) << platform::WideToUtf8(printed);
        const std::vector<Piece> road = Pieces(L"ROAD");
        ASSERT_FALSE(road.empty());
        EXPECT_TRUE(road.back().arc);
        EXPECT_NEAR(road.back().radius, std::stod(row.typed), kTol) << platform::WideToUtf8(printed);
        EXPECT_FALSE(kerbtest::UndoGroupOpen());
    }
}

// A LINE-LINE cursor lying on a kerb line of a corner that is no right
// angle: the tangent circle through it has no real solution once rounded at
// survey coordinates, so the drag offers the pass's last radius (none yet:
// 0) instead of a radius that is no number.
TEST_F(CornerFilletTest, ALineLineCursorWithoutASolutionOffersTheFallbackRadius) {
    for (const double x : {9.3, 20.4, 30.4}) {
        SCOPED_TRACE(x);
        for (const AcDbObjectId& id : suitetest::Entities(Db())) {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->erase();
        }
        Line(8, 10, 100, 10);
        Line(8, 10, 60, 100);
        const std::wstring printed = Run(L"drag " + Answer(x, 10) + L"\n\n");
        EXPECT_TRUE(Shows(printed, L")<0.00米>: ")) << platform::WideToUtf8(printed);
        EXPECT_FALSE(Shows(printed, L"nan")) << platform::WideToUtf8(printed);
        EXPECT_TRUE(ArcsOf(Pieces(L"ROAD")).empty()) << "a radius of 0 makes no fillet";
        EXPECT_FALSE(kerbtest::UndoGroupOpen());
    }
}

// The largest radius comes from the drafting library the module links, not
// from its LISP function: with the LISP functions unloaded the prompt still
// offers it (Esc then ends the command without an arc).
TEST_F(CornerFilletTest, TheLargestRadiusNeedsNoLispFunctionOfTheLibrary) {
    DrawLineArc();
    const int slots = kerbtest::FreeSetSlots();
    ASSERT_EQ(acedArxUnload(L"drafting"), RTNORM); // its LISP functions go with it
    Printed();
    RunKerbFillet(Answer(10, 0) + L"\ndrag " + Answer(15, 0) + L"\n" + Answer(15, 0) + L"\n<esc>");
    const std::wstring printed = Printed();
    ASSERT_EQ(acedArxLoad(L"drafting"), RTNORM);
    EXPECT_EQ(Occurrences(printed, L"\n倒角半径(最大半径为74.98)<>:"), 1) << platform::WideToUtf8(printed);
    EXPECT_TRUE(ArcsOf(Pieces(L"ROAD")).size() == 1u) << "only the kerb arc";
    EXPECT_FALSE(kerbtest::UndoGroupOpen());
    EXPECT_EQ(kerbtest::FreeSetSlots(), slots);
}

TEST_F(CornerFilletTest, TwoPiecesAreFilletedAtOneCornerOfAPassOnly) {
    DrawCornerA();
    const modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,ARC", 8, L"ROAD", -3, 1001, kerbfillet::kRoadApp, RTNONE));
    kerbfillet::JunctionPass pass;
    pass.filter = filter.get();
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, pass.processed), RTNORM);
    AcGePoint3dArray corners;
    corners.append(kerbtest::At(8, 10));
    corners.append(kerbtest::At(8, 10.05)); // a second corner of the same two pieces

    Script(L"5");
    Printed();
    EXPECT_TRUE(kerbfillet::FilletCorners(corners, pass));
    const std::wstring printed = Printed();
    EXPECT_EQ(Occurrences(printed, L"\n倒角半径(最大半径为"), 1) << platform::WideToUtf8(printed);
    EXPECT_EQ(ArcsOf(Pieces(L"ROAD")).size(), 1u);
    std::int32_t n = 0;
    acedSSLength(pass.processed, &n);
    EXPECT_EQ(n, 2) << "both pieces are the pass's";
    acedSSFree(pass.processed);
}

TEST_F(CornerFilletTest, ACornerInTheMiddleOfAnArcIsSkipped) {
    Line(0, 10, 0, 30);
    Arc(0, 0, 10, 0, 180);
    Printed();
    RunKerbFillet(Answer(0, 10) + L"\ndrag " + Answer(5, 10) + L"\n" + Answer(5, 10));
    const std::wstring printed = Printed();
    EXPECT_EQ(Occurrences(printed, L"倒角半径"), 0) << platform::WideToUtf8(printed);
    EXPECT_EQ(Pieces(L"ROAD").size(), 2u);
    EXPECT_FALSE(kerbtest::UndoGroupOpen());
}

TEST_F(CornerFilletTest, AFinishedJunctionHasNoCornerLeftAndOneUndoTakesTheRunBack) {
    Line(-100, 10, 100, 10);
    Line(-100, -10, 100, -10);
    Line(8, -100, 8, 100);
    Line(-8, -100, -8, 100);
    Line(-100, 0, 100, 0, L"AXIS");
    Line(0, -100, 0, 100, L"AXIS");
    Run(L"5\n5\n5\n5");
    std::vector<Piece> road = Pieces(L"ROAD");
    const std::vector<Piece> arcs = ArcsOf(road);
    ASSERT_EQ(arcs.size(), 4u);
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0})
            EXPECT_TRUE(ArcAt(arcs, sx * 13, sy * 15, 5)) << sx << "," << sy;
    for (const Piece& arc : arcs)
        EXPECT_FALSE(arc.tagged);
    const int count = ModelSpaceCount();

    const std::wstring again = Run(L"");
    EXPECT_TRUE(Shows(again, kNoCorner)) << platform::WideToUtf8(again);
    EXPECT_EQ(ModelSpaceCount(), count) << "nothing added";
    EXPECT_FALSE(kerbtest::UndoGroupOpen());

    ASSERT_EQ(acedCommand(RTSTR, L"_.U", RTNONE), RTNORM); // the second run
    ASSERT_EQ(acedCommand(RTSTR, L"_.U", RTNONE), RTNORM); // the first
    road = Pieces(L"ROAD");
    EXPECT_EQ(road.size(), 4u);
    EXPECT_TRUE(ArcsOf(road).empty());
    EXPECT_TRUE(kerbtest::HasLine(road, AcGePoint3d(-100, 10, 0), AcGePoint3d(100, 10, 0)));
}

} // namespace
