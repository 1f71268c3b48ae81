// The road geometry queries through LISP in the host: arc division forms and
// counts, the kerb radius from the project's settings, the polygon offset,
// the nearest curve point, the road direction, the board layout and the
// joining of two centre lines, with the messages of their argument errors.
#include "planworks/queries/roadqueries.h"

#include "plantest.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

namespace {

using plantest::kE;
using plantest::kN;
using plantest::P;
namespace fs = std::filesystem;

// Checks the road queries mostly as a LISP user reaches them: a test draws entities, binds their
// names to symbols, builds an expression as text and compares both the printed value and the
// messages on the command line. The fixture loads the planworks module before each of its tests
// and unloads it afterwards. Coordinates are offset by kE and kN, so expected values are taken
// relative to that base or rounded to whole numbers. A few checks call DivideArc and
// RelativeBranchAngles directly, where LISP text would lose precision.
constexpr double kQueryPi = std::numbers::pi;
// Angles are brought into one turn of the stored 2π (6.283185307): within
// this of the exact value.
constexpr double kTurnAsStored = 1e-9;

class RoadQueryTest : public plantest::PlanTest {
protected:
    // The base fixture is set up before the module is loaded. A failed load is fatal here, so the
    // test body is skipped rather than run against undefined LISP functions.
    void SetUp() override {
        PlanTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError();
    }
    // Undoes SetUp in reverse order. The loaded check is needed because TearDown also runs after a
    // failed load.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"planworks")) acedArxUnload(L"planworks");
        PlanTest::TearDown();
    }
    // A LISP symbol bound to the entity's name, for a call.
    static std::wstring Ent(AcDbObjectId id) {
        // The counter lives as long as the process, so each call binds a fresh symbol. An
        // expression can therefore name several entities without one binding replacing another.
        static int next = 0;
        const std::wstring symbol = L"ent" + std::to_wstring(++next);
        resbuf name{};
        // The type code tells the reader of the buffer which member of the resval union is filled,
        // here rlname.
        name.restype = RTENAME;
        EXPECT_EQ(acdbGetAdsName(name.resval.rlname, id), Acad::eOk);
        EXPECT_EQ(acedPutSym(symbol.c_str(), &name), RTNORM);
        return symbol;
    }
    // Angles are in radians and the sweep is anticlockwise. The entity sets no layer of its own; a
    // test that needs one changes it afterwards.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double start, double end) {
        auto* arc = new AcDbArc(centre, radius, start, end);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius) {
        auto* circle = new AcDbCircle(centre, AcGeVector3d::kZAxis, radius);
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(circle, true, id), Acad::eOk);
        return id;
    }
    // Evaluates and gives the printed value with what the call printed.
    std::wstring Call(const std::wstring& expression, std::wstring* shown = nullptr) {
        // This first read drops what earlier calls printed, so the second read returns only the
        // text of this expression.
        suitetest::CommandLineText();
        const std::wstring value = Eval(expression);
        const std::wstring printed = suitetest::CommandLineText();
        // The text is replaced, not appended, so one string can serve several calls in a row.
        if (shown != nullptr) *shown = printed;
        return value;
    }
    // Gives an expression, not a quoted list, so it can be placed as an argument inside any call.
    // The numbers are written with six decimals, which LISP reads as reals.
    static std::wstring Xy(double x, double y) {
        return L"(list " + std::to_wstring(kE + x) + L" " + std::to_wstring(kN + y) + L" 0.0)";
    }
};

TEST_F(RoadQueryTest, ArcDivisionCountsAndForms) {
    const std::wstring arc = Ent(Arc(P(0, 0), 10, 0, kQueryPi / 2));
    const std::wstring circle = Ent(Circle(P(50, 0), 5));
    const struct {
        const char* name;
        std::wstring expression;
        const wchar_t* value;
    } rows[] = {
        {"a count of 0 is one part: the two ends", L"(length (kv_dividearc " + arc + L" 0))", L"2"},
        {"a real count is cut towards zero", L"(length (kv_dividearc " + arc + L" 2.7))", L"3"},
        {"a circle of four parts: five points", L"(length (kv_dividearc " + circle + L" 4))", L"5"},
        {"a negative count: |n| parts", L"(length (kv_dividearc " + arc + L" -3))", L"4"},
        {"the list form",
         L"(length (kv_dividearc (list " + Xy(0, 0) + L" 10 " + Xy(10, 0) + L" " + Xy(0, 10) + L" 2)))",
         L"3"},
    };
    // The number of points is the number of parts plus one: 2.7 is cut to 2 parts and gives 3
    // points, and -3 gives 3 parts and 4 points.
    for (const auto& row : rows)
        EXPECT_EQ(Call(row.expression), row.value) << row.name;

    // A negative count starts at the end and runs back to the start.
    EXPECT_EQ(Call(L"(mapcar '(lambda (p) (list (fix (+ 0.5 (- (car p) " + std::to_wstring(kE) +
                   L"))) (fix (+ 0.5 (- (cadr p) " + std::to_wstring(kN) + L"))))) (kv_dividearc " + arc +
                   L" -2))"),
              L"((0 10) (7 7) (10 0))");
    // An arc whose start angle is past its end runs anticlockwise through 2π.
    const AcGePoint3dArray through = planworks::DivideArc(P(0, 0), 10, 1.5 * kQueryPi, 0.5 * kQueryPi, 2);
    // Fatal on purpose, since the next lines index the array.
    ASSERT_EQ(through.length(), 3);
    // From 270° to 90° the sweep is 180° through 360°, so half of it ends at 360°, the point (10,
    // 0). A plain subtraction of the angles would run backwards and put the middle at (-10, 0).
    EXPECT_NEAR(through[1].x - kE, 10, 1e-6) << "the middle point at angle 2π";
    EXPECT_NEAR(through[1].y - kN, 0, 1e-6);
    // A circle's last point lies where its first does.
    const AcGePoint3dArray round = planworks::DivideArc(P(0, 0), 5, 0, 2 * kQueryPi, 4);
    EXPECT_NEAR(round[0].distanceTo(round[4]), 0, 1e-6);
}

TEST_F(RoadQueryTest, ArcDivisionOfSomethingElsePrintsItsUsage) {
    // A line is a valid entity of the wrong kind and gets the entity message with the usage; the
    // string further down is no entity name at all and gets the general argument error.
    const AcDbObjectId line = Line(P(0, 0), P(10, 0));
    std::wstring shown;
    EXPECT_EQ(Call(L"(kv_dividearc " + Ent(line) + L" 2)", &shown), L"nil");
    EXPECT_NE(shown.find(L" 可能所给的实体不是弧或者圆！"), std::wstring::npos);
    EXPECT_NE(shown.find(L" 用法：DivideArc 实体名 份数n"), std::wstring::npos);
    EXPECT_EQ(Call(L"(kv_dividearc \"x\")", &shown), L"nil");
    EXPECT_NE(shown.find(L"[DivideArc] 参数错!"), std::wstring::npos);
}

// Only the empty call reports the number of arguments. With one argument the missing second is
// reported exactly like a negative one. The flag must be an integer: 1.0 is refused although it
// equals 1.
TEST_F(RoadQueryTest, KerbRadiusArgumentsAreCheckedInOrder) {
    const struct {
        const wchar_t* call;
        const wchar_t* message;
    } rows[] = {
        {L"(getr)", L"\n getR　函数需要三个参数"},
        {L"(getr -1 0.5 0)", L"车速一(路宽一) 必须为正数"},
        {L"(getr 40)", L"右转车速系数(路宽二) 必须为正数"},
        {L"(getr 40 -1 0)", L"右转车速系数(路宽二) 必须为正数"},
        {L"(getr 40 0.5 2)", L"查询标志必须是0(车速)或1(路宽)"},
        {L"(getr 40 0.5 1.0)", L"查询标志必须是0(车速)或1(路宽)"},
    };
    for (const auto& row : rows) {
        std::wstring shown;
        EXPECT_EQ(Call(row.call, &shown), L"nil") << std::wstring(row.call);
        EXPECT_NE(shown.find(row.message), std::wstring::npos) << std::wstring(row.call) << L": " << shown;
    }
}

TEST_F(RoadQueryTest, KerbRadiusTakesTheUsersSettingsIntoAProjectWithoutThem) {
    const fs::path user = Native(std::wstring(roadtest::kUserDir) + L"\\lysbj.set");
    fs::create_directories(user.parent_path());
    // Without the overwrite option the copy would throw when an earlier run had left a settings
    // file there.
    fs::copy_file(suitetest::SourceRoot() / "road/roadcore/data/User/lysbj.set", user,
                  fs::copy_options::overwrite_existing);
    const fs::path project = Native(std::wstring(roadtest::kProject) + L"\\lysbj.set");
    // Removing a file that is not there is no error, so the project may or may not have had one.
    // After this, the file found at the end can only come from the call.
    fs::remove(project);
    // Speed 40 x 0.5 = 20 km/h: radius 15.
    EXPECT_EQ(Call(L"(getr 40 0.5 0)"), L"15.0");
    EXPECT_TRUE(fs::exists(project));
}

TEST_F(RoadQueryTest, PolygonOffsetGoesOutwardsWhicheverWayTheOutlineRuns) {
    const std::wstring anticlockwise =
        L"(kv_outoff_ptb (list " + Xy(0, 0) + L" " + Xy(10, 0) + L" " + Xy(10, 10) + L") 1)";
    const std::wstring clockwise =
        L"(kv_outoff_ptb (list " + Xy(10, 10) + L" " + Xy(10, 0) + L" " + Xy(0, 0) + L") 1)";
    for (const std::wstring& call : {anticlockwise, clockwise}) {
        // Outwards the triangle grows: its x span passes 0 and 10.
        const std::wstring span =
            L"(list (apply 'min (mapcar 'car " + call + L")) (apply 'max (mapcar 'car " + call + L")))";
        // Maps each end of the x span to -1 below 0, 1 above 10 and 0 between. Offset by 1, the
        // bottom edge lies at y = -1, the right edge at x = 11 and the diagonal at y = x + 1.41,
        // so x runs from about -2.41 to 11 and the result is (-1 1). An inward offset would give
        // (0 0).
        const std::wstring value =
            Call(L"(mapcar '(lambda (x) (if (< (- x " + std::to_wstring(kE) + L") 0) -1 (if (> (- x " +
                 std::to_wstring(kE) + L") 10) 1 0))) " + span + L")");
        EXPECT_EQ(value, L"(-1 1)") << call;
        // The first corner is not repeated at the end of the list, although the outline is closed.
        EXPECT_EQ(Call(L"(length " + call + L")"), L"3") << "the offset triangle, its corners joined";
    }
    // A negative distance goes inwards.
    const std::wstring inwards =
        L"(kv_outoff_ptb (list " + Xy(0, 0) + L" " + Xy(10, 0) + L" " + Xy(10, 10) + L") -1)";
    // Inwards by 1 the leftmost corner moves from x = 0 to about 2.41. The strict comparison also
    // fails an outline that was left unchanged.
    EXPECT_EQ(Call(L"(< " + std::to_wstring(kE) + L" (apply 'min (mapcar 'car " + inwards + L")))"), L"T");
    std::wstring shown;
    EXPECT_EQ(Call(L"(kv_outoff_ptb (list " + Xy(0, 0) + L" " + Xy(10, 0) + L") 1)"), L"nil") << "two points";
    EXPECT_EQ(
        Call(L"(kv_outoff_ptb (list " + Xy(0, 0) + L" " + Xy(10, 0) + L" " + Xy(10, 10) + L"))", &shown),
        L"nil");
    EXPECT_NE(shown.find(L"需要偏移距离作为第二个参数"), std::wstring::npos);
}

TEST_F(RoadQueryTest, NearestPointAndDirectionOfACurve) {
    const AcDbObjectId line = Line(P(0, 0), P(10, 10));
    // The foot of the perpendicular from (0, 10) on the diagonal is (5, 5). Since fix cuts towards
    // zero, 0.5 is added first to round these non-negative values.
    EXPECT_EQ(Call(L"(mapcar '(lambda (a b) (fix (+ 0.5 (- a b)))) (pt_on_e " + Ent(line) + L" " + Xy(0, 10) +
                   L") (list " + std::to_wstring(kE) + L" " + std::to_wstring(kN) + L" 0))"),
              L"(5 5 0)");
    // The direction is in radians: 45° is 0.7854, which becomes 785 in rounded thousandths.
    EXPECT_EQ(Call(L"(fix (+ 0.5 (* 1000 (planworks_getroadang " + Ent(line) + L" " + Xy(3, 3) + L"))))"),
              L"785");
    const struct {
        std::wstring call;
        const wchar_t* message;
        const wchar_t* value;
    } errors[] = {
        {L"(pt_on_e " + Ent(line) + L")", L"\n 第二个参数类型错误，函数调用格式为：(pt_on_e ent pt)", L""},
        {L"(pt_on_e " + Ent(line) + L" " + Xy(0, 0) + L" 1)",
         L"\n 参数太多，函数调用格式为：(pt_on_e ent pt)", L""},
        {L"(planworks_getroadang " + Ent(line) + L")",
         L"\n第二个参数错误! 函数调用形式为：(planworks_GetRoadAng", L"nil"},
    };
    for (const auto& row : errors) {
        std::wstring shown;
        const std::wstring value = Call(row.call, &shown);
        // A row with no expected value has just its message checked.
        if (*row.value != 0) {
            EXPECT_EQ(value, row.value) << row.call;
        }
        EXPECT_NE(shown.find(row.message), std::wstring::npos) << row.call << L": " << shown;
    }
}

TEST_F(RoadQueryTest, BoardsOfARoadWithNoEdgeOnOneSide) {
    AddLayer(L"Road");
    const AcDbObjectId axis = StakedAxis(P(0, 0), P(100, 0), 0, 100);
    // The single edge runs 7.5 to the left of an axis drawn towards increasing x. In the answer
    // the kinds of both sides share the first item, while the widths follow as two separate items.
    Line(P(0, 7.5), P(100, 7.5), L"Road");
    const std::wstring value = Call(L"(arx_dllk " + Ent(axis) + L" " + Xy(50, 0) + L")");
    // One side's kinds and widths stand as nil.
    EXPECT_EQ(value, L"(((\"K\") nil) (7.5) nil)");
    // A plain line, not made by StakedAxis, is no centre line for this query.
    const AcDbObjectId other = Line(P(0, 50), P(100, 50));
    std::wstring shown;
    EXPECT_EQ(Call(L"(arx_dllk " + Ent(other) + L" " + Xy(50, 50) + L")", &shown), L"nil");
    EXPECT_NE(shown.find(L"\n参数错误! 给定的实体不是中心线实体!"), std::wstring::npos);
}

TEST(RelativeBranchAngles, FollowTheRoadsDirectionRoundTheTurn) {
    const double quarter = kQueryPi / 2;
    const struct {
        double rho;
        std::vector<double> expected;
    } rows[] = {
        {0.0, {quarter, 3 * quarter}},
        {1.0, {quarter, 3 * quarter}},
        // Both branches sort before rho: after the wrap they are negative.
        {5.0, {-3 * quarter, -quarter}},
    };
    for (const auto& row : rows) {
        // For rho = 5 the branches stand at 6.571 and 9.712; one turn less gives 0.288 and 3.429,
        // and subtracting rho leaves -4.712 and -1.571. The difference is not wrapped again, so
        // callers must expect negative angles.
        const std::vector<double> relative =
            planworks::RelativeBranchAngles(row.rho, {row.rho + quarter, row.rho + 3 * quarter});
        // The sizes must agree before the loop indexes the expected values.
        ASSERT_EQ(relative.size(), row.expected.size()) << row.rho;
        for (size_t i = 0; i < relative.size(); ++i)
            EXPECT_NEAR(relative[i], row.expected[i], kTurnAsStored) << row.rho;
    }
    // The branch 0.00001 from rho is dropped as the road itself, which leaves only the one at π.
    EXPECT_EQ(planworks::RelativeBranchAngles(0.0, {0.00001, kQueryPi}).size(), 1u) << "a branch along rho is rho";
}

TEST_F(RoadQueryTest, CrossingRoadsGiveTheirBranchesAtTheirStakes) {
    const AcDbObjectId axis = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1");
    StakedAxis(P(50, -20), P(50, 20), 0, 40, L"K2"); // straight through at stake 50
    StakedAxis(P(80, 0), P(80, 30), 0, 30, L"K3");   // ending at stake 80
    const std::wstring value =
        Call(L"(mapcar '(lambda (e) (list (fix (+ 0.5 (car e))) (mapcar '(lambda (a) (fix "
             L"(+ 0.5 (* 1000 a)))) (cadr e)))) (kv_getcrossaxis " +
             Ent(axis) + L"))");
    // Each item is a stake with the branch angles there, in rounded thousandths of a radian: 1571
    // is a quarter turn and 4712 three quarters. K2 passes through and has both branches; K3 ends
    // on the axis and has only the one leading away from it.
    EXPECT_EQ(value, L"((50 (1571 4712)) (80 (1571)))");
    std::wstring shown;
    EXPECT_EQ(Call(L"(kv_getcrossaxis)", &shown), L"nil");
    EXPECT_NE(shown.find(L"\n KV_GetCrossAxis 用法: (KV_GetCrossAxis ENT)"), std::wstring::npos);
}

TEST_F(RoadQueryTest, OneCrossingIsStillAListOfOne) {
    const AcDbObjectId axis = StakedAxis(P(0, 0), P(100, 0), 0, 100, L"K1");
    StakedAxis(P(50, -20), P(50, 20), 0, 40, L"K2");
    // If a single crossing came back as the bare pair of stake and angles, the length would be 2.
    EXPECT_EQ(Call(L"(length (kv_getcrossaxis " + Ent(axis) + L"))"), L"1");
    EXPECT_EQ(Call(L"(fix (+ 0.5 (car (car (kv_getcrossaxis " + Ent(axis) + L")))))"), L"50");
}

TEST_F(RoadQueryTest, AReferenceAngleIsTypedOrTakenFromALineTowardsIncreasingX) {
    const AcDbObjectId line = Line(P(10, 10), P(0, 0)); // drawn westward, read eastward: 45°
    wchar_t handle[32] = {};
    // The handle is turned into text so that the script can pick this very line by typing it.
    line.handle().getIntoAsciiBuffer(handle, 32);
    const struct {
        std::wstring steps;
        const wchar_t* value;
    } rows[] = {
        {L"30", L"30.0"},
        {L"", L"0.0"},
        {L"<esc>", L"0.0"},
        {L"X\nhandle " + std::wstring(handle), L"45.0"},
    };
    for (const auto& row : rows) {
        // The answers are queued before the call, because the function asks for its input while it
        // is being evaluated.
        Script(row.steps + L"\n");
        EXPECT_EQ(Call(L"(planworks_ckxdw)"), row.value) << row.steps;
    }
}

// Two crossing roads: road 1 along x from -200 to 150, road 2 along y at
// x = 100, each with its lane edges at 7.5 on "Road" and its sidewalk edges
// on "XRoad"; two arcs; two parallel centre lines.
TEST_F(RoadQueryTest, JoiningCentreLinesAnswersTAndTwoArcsAreLeftAsTheyAre) {
    AddLayer(L"Road");
    AddLayer(L"XRoad");
    const std::wstring one = Ent(Line(P(-200, 0), P(150, 0), L"Axis"));
    for (double y : {7.5, -7.5})
        Line(P(-200, y), P(150, y), L"Road");
    for (double y : {12.0, -12.0})
        Line(P(-200, y), P(150, y), L"XRoad");
    const std::wstring two = Ent(Line(P(100, -50), P(100, 300), L"Axis"));
    for (double dx : {7.5, -7.5})
        Line(P(100 + dx, -50), P(100 + dx, 300), L"Road");
    for (double dx : {10.5, -10.5})
        Line(P(100 + dx, -50), P(100 + dx, 300), L"XRoad");
    std::wstring shown;
    // Queued ahead of the call, which prompts while it runs.
    Script(L"\n"); // the corner radius offered
    EXPECT_EQ(Call(L"(road_jcdl " + one + L" " + Xy(20, 0) + L" " + two + L" " + Xy(100, 60) + L")", &shown), L"T");
    EXPECT_EQ(shown.find(L"不能倒角"), std::wstring::npos) << platform::WideToUtf8(shown);
    int centreArcs = 0;
    suitetest::ForEachEntity<AcDbArc>(Db(), [&](const AcDbArc& arc) {
        // Arcs on other layers are left out of the count, so only a fillet between the centre
        // lines themselves is counted.
        if (CString(arc.layer()).CompareNoCase(L"Axis") == 0) ++centreArcs;
    });
    EXPECT_EQ(centreArcs, 1) << "the centre lines filleted";

    const AcDbObjectId arcA = Arc(P(0, 400), 10, 0, kQueryPi / 2);
    const AcDbObjectId arcB = Arc(P(30, 400), 10, 0, kQueryPi / 2);
    const std::wstring a = Ent(arcA), b = Ent(arcB);
    // Arc gives no layer, so group 8, the layer name, is replaced by "Axis" in both entities.
    // Without this they would not stand for centre lines.
    Eval(L"(foreach e (list " + a + L" " + b +
         L") (entmod (subst (cons 8 \"Axis\") (assoc 8 (entget e)) (entget e))))");
    // Taken after the layer change and just before the call. The answer T is the same as for a
    // real join, so only the unchanged entity count shows that nothing was drawn.
    const size_t before = suitetest::Entities(Db()).size();
    EXPECT_EQ(Call(L"(road_jcdl " + a + L" " + Xy(10, 400) + L" " + b + L" " + Xy(40, 400) + L")", &shown), L"T");
    EXPECT_EQ(shown.find(L"不能倒角"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before) << "two arcs are not joined";

    const std::wstring p = Ent(Line(P(0, 500), P(100, 500), L"Axis"));
    const std::wstring q = Ent(Line(P(0, 520), P(100, 520), L"Axis"));
    EXPECT_EQ(Call(L"(road_jcdl " + p + L" " + Xy(10, 500) + L" " + q + L" " + Xy(10, 520) + L")", &shown), L"nil");
    EXPECT_NE(shown.find(L"\n 不能倒角!!!"), std::wstring::npos) << "parallel centre lines";

    // A number in place of the first point brings up the usage text.
    EXPECT_EQ(Call(L"(road_jcdl " + a + L" 1 " + b + L" " + Xy(40, 400) + L")", &shown), L"nil");
    EXPECT_NE(shown.find(L"\n road_jcdl 用法: 参数:ent1 PT1 ent2 pt2"), std::wstring::npos);
    const AcDbObjectId off = Line(P(0, 50), P(10, 50));
    // The second entity and both points are valid here, so the refusal can only concern the first,
    // a line that was not put on "Axis".
    EXPECT_EQ(Call(L"(road_jcdl " + Ent(off) + L" " + Xy(5, 50) + L" " + b + L" " + Xy(40, 400) + L")", &shown),
              L"nil");
    EXPECT_NE(shown.find(L"\n ent1必须是道路中心线!!!"), std::wstring::npos);
}

} // namespace
