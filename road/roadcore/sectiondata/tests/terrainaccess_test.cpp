// Terrain from the drawing: elevations from the elevation points around a
// location, the terrain points and lines, and the list of terrains with its
// LISP functions, in a drawing with drafting and the road library loaded.
#include "frame_test.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/sectiondata/terrainaccess.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "trimesh/tin.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Test points are small offsets from this pair. At 3,000,000 neighbouring doubles lie about
// 4.7e-10 apart, so elevations computed from absolute coordinates can lose digits that small
// coordinates would keep.
constexpr double kTerrainAccessE = 500000.0, kTerrainAccessN = 3000000.0;
constexpr double kElevationTol = 1e-9;
// What an output that was not written still holds.
constexpr double kUntouched = 99.0;
// Both the default layer for drawn points and the layer Ask() searches, so the two stay in step.
const wchar_t* const kLayer = L"PP-TF-PT";

// One application name with one real, as it goes into an entity's extended data. The name is only
// pointed to and must outlive the call.
struct Tag {
    const wchar_t* app;
    double value;
};

class TerrainTest : public frametest::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting", L"roadcore"});
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        (void)Printed();
    }
    void TearDown() override {
        // The list closes up when a terrain goes, so index 0 reaches them one after another until
        // the call fails. Terrains are addressed by index alone, and leftovers would shift the 0
        // and 1 that the next test expects.
        while (DL::Destory_Triangle(0)) {
        }
        // The drawing goes before the base fixture is torn down, the reverse of the order in
        // SetUp().
        m_drawing.reset();
        RoadTest::TearDown();
    }

    // Chains the data of several applications into one list and sets it in a single call. Two tags
    // give 1001, 1040, 1001, 1040.
    static void Tagged(AcDbEntity* e, std::initializer_list<Tag> tags) {
        resbuf* head = nullptr;
        resbuf** tail = &head;
        for (const Tag& t : tags) {
            acdbRegApp(t.app);
            *tail = acutBuildList(1001, t.app, 1040, t.value, 0);
            // Moves on to the null link at the end of the chain, where the next tag's list is
            // hooked in.
            while (*tail != nullptr)
                tail = &(*tail)->rbnext;
        }
        // Without tags there is no list, and the entity stays without extended data.
        if (head != nullptr) {
            EXPECT_EQ(e->setXData(head), Acad::eOk);
        }
        // The entity keeps its own copy, so the chain is freed here.
        acutRelRb(head);
    }
    static AcDbObjectId Add(AcDbEntity* e, const wchar_t* layer) {
        // The layer must exist before setLayer, which fails for an unknown name.
        KV::CreateLayer(layer, L"CONTINUOUS", 3, false);
        EXPECT_EQ(e->setLayer(layer), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(e, id), Acad::eOk);
        // After appending, the database owns the entity. Closing ends the write access, and from
        // here on only the id may be used, not the pointer.
        e->close();
        return id;
    }
    // An elevation point at survey offsets from (kTerrainAccessE, kTerrainAccessN).
    static AcDbObjectId Point(double dx, double dy, double z, std::initializer_list<Tag> tags,
                              const wchar_t* layer = kLayer) {
        // The entity's own z is given apart from the tags, so a test can tell which of the two an
        // elevation came from.
        auto* p = new AcDbPoint(AcGePoint3d(kTerrainAccessE + dx, kTerrainAccessN + dy, z));
        Tagged(p, tags);
        return Add(p, layer);
    }
    // Puts the same elevation in z and in the ZRBG real, for tests where the source does not
    // matter.
    static AcDbObjectId Natural(double dx, double dy, double z, const wchar_t* layer = kLayer) {
        return Point(dx, dy, z, {{L"ZRBG", z}}, layer);
    }

    std::unique_ptr<suitetest::Drawing> m_drawing;
};

struct Outputs {
    bool ok;
    double design, natural, z;
};

Outputs Ask(double dx, double dy, const wchar_t* app) {
    // The z of 7 makes it visible whether the query resets it.
    double point[3] = {kTerrainAccessE + dx, kTerrainAccessN + dy, 7};
    // Both elevations start at kUntouched, so an output the query skips can be told from one it
    // writes.
    Outputs out{false, kUntouched, kUntouched, 0};
    out.ok = Dtm::p_ptbg(point, app, kLayer, out.design, out.natural);
    out.z = point[2];
    return out;
}

TEST_F(TerrainTest, FourQuadrantsGiveTheLowerPlaneAndTheViewStaysThrough_p_ptbg) {
    // Around (5, 5): the planes ABC and BCD give 20 and 16 there.
    Point(10, 10, 10, {{L"ZRBG", 10}, {L"SJBG", 1}});
    Point(0, 10, 20, {{L"ZRBG", 20}, {L"SJBG", 2}});
    Point(0, 0, 30, {{L"ZRBG", 30}, {L"SJBG", 3}});
    Point(10, 0, 12, {{L"ZRBG", 12}, {L"SJBG", 4}});
    Natural(300, 300, 500); // farther in Q1: not the nearest
    ads_point lo, hi, lo2, hi2;
    // The view is moved thousands of units away, so none of the points is on screen when the query
    // has to find them.
    ASSERT_TRUE(CadView::CCadView::SetCurrentView(AcGePoint2d(kTerrainAccessE - 5000, kTerrainAccessN - 5000),
                                                  AcGePoint2d(kTerrainAccessE - 4000, kTerrainAccessN - 4000), 1));
    CadView::screenpt(lo, hi);

    wchar_t expr[160];
    std::swprintf(expr, 160, L"(p_ptbg '(%.3f %.3f 0) \"ZRBG\")", kTerrainAccessE + 5, kTerrainAccessN + 5);
    EXPECT_EQ(Eval(expr), L"16.0");
    CadView::screenpt(lo2, hi2);
    // Compared exactly: the view must be the same after the query, not just close to it.
    EXPECT_EQ(lo2[0], lo[0]);
    EXPECT_EQ(hi2[1], hi[1]);

    std::swprintf(expr, 160, L"(p_ptbg '(%.3f %.3f) \"all\")", kTerrainAccessE + 5, kTerrainAccessN + 5);
    // Design: ABC gives 2 at (5, 5), BCD 3; the lower.
    EXPECT_EQ(Eval(expr), L"(16.0 2.0)");
    std::swprintf(expr, 160, L"(p_ptbg '(%.3f %.3f) \"YHBG\")", kTerrainAccessE + 5, kTerrainAccessN + 5);
    EXPECT_EQ(Eval(expr), L"nil");

    // Asking for the design real alone writes only that output.
    const Outputs other = Ask(5, 5, L"SJBG");
    EXPECT_EQ(other.natural, kUntouched);
    EXPECT_NEAR(other.design, 2, kElevationTol);
    EXPECT_EQ(other.z, 0) << "the query point's z is set to 0";
}

TEST_F(TerrainTest, FewerQuadrantsNoPointsAndAPointOnTheLocation) {
    struct Case {
        const char* name;
        std::vector<std::pair<AcGePoint2d, double>> points; // (offset, natural)
        double natural;                                     // kUntouched: not written
    };
    // Distances 30 and 200 from the location, split into equal x and y so that the points lie on
    // one line through it.
    const double d45 = 30 / std::sqrt(2.0), f45 = 200 / std::sqrt(2.0);
    const Case cases[] = {
        {"none within 450", {{AcGePoint2d(600, 0), 5}, {AcGePoint2d(0, -700), 6}}, kUntouched},
        {"one point only", {{AcGePoint2d(20, 20), 8}}, 8},
        // Q1 in the first pass, Q3 by its sector at 450: two points on a
        // line through the location.
        {"second pass", {{AcGePoint2d(d45, d45), 10}, {AcGePoint2d(-f45, -f45), 33}}, 10 + 23 * 30.0 / 230},
        // Three quadrants: the plane through them.
        {"three", {{AcGePoint2d(10, 0), 10}, {AcGePoint2d(-10, 10), 20}, {AcGePoint2d(-10, -10), 30}}, 17.5},
        // Within 0.01 of the location: that point alone decides (the sector
        // of its own quadrant would find it again).
        {"on the point",
         {{AcGePoint2d(10, 10), 50}, {AcGePoint2d(0.005, -0.004), 7}, {AcGePoint2d(-20, -5), 60}},
         7},
    };
    for (const Case& c : cases) {
        // Removes the previous case's points, which would otherwise fill empty quadrants.
        Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
        for (const auto& [at, z] : c.points)
            Natural(at.x, at.y, z);
        const Outputs out = Ask(0, 0, L"ZRBG");
        // Success does not mean that an elevation was found: with no point in reach the call still
        // returns true and leaves the outputs alone.
        EXPECT_TRUE(out.ok) << c.name;
        // For two points the elevation is interpolated by distance: 30 of 230 units along a rise
        // of 23 gives 13. For three, the plane is 25 at x = -10 and 10 at x = 10, hence 17.5
        // between them.
        EXPECT_NEAR(out.natural, c.natural, 1e-6) << c.name;
        EXPECT_EQ(out.design, kUntouched) << c.name;
    }
}

TEST_F(TerrainTest, DesignNeedsTheDesignRealOfEveryPointUsed) {
    Point(10, 10, 10, {{L"ZRBG", 10}, {L"SJBG", 1}});
    // This point lies in both planes, ABC and BCD, and has no design real, so no design elevation
    // can be formed.
    Point(0, 10, 20, {{L"ZRBG", 20}});
    // Without a ZRBG real the point's z counts as natural. With 30 the plane ABC stays at 20,
    // above the 16 of BCD.
    Point(0, 0, 30, {{L"SJBG", 3}});
    Point(10, 0, 12, {{L"ZRBG", 12}, {L"SJBG", 4}});
    const Outputs all = Ask(5, 5, L"ALL");
    EXPECT_NEAR(all.natural, 16, kElevationTol);
    EXPECT_EQ(all.design, kUntouched);
    // One point alone with its design real: both outputs.
    Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
    // The natural elevation below is this point's z, 9, since it has no ZRBG real.
    Point(3, 4, 9, {{L"SJBG", 2.5}});
    const Outputs one = Ask(0, 0, L"ALL");
    EXPECT_EQ(one.natural, 9);
    EXPECT_EQ(one.design, 2.5);
}

TEST_F(TerrainTest, ListedTerrainsShiftWhenAnEarlierOneGoes) {
    // Two level terrains on the same square, told apart by layer and by elevation 10 or 20.
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {0.0, 100.0}, {100.0, 100.0}}) {
        Natural(dx, dy, 10, L"T1");
        Natural(dx, dy, 20, L"T2");
    }
    EXPECT_EQ(DL::Init_Triangle(L"ZRBG", L"T1"), 0);
    EXPECT_EQ(DL::Init_Triangle(L"ZRBG", L"T2"), 1);
    AcGePoint3d at(kTerrainAccessE + 50, kTerrainAccessN + 40, 3);
    ASSERT_TRUE(DL::GetPtElev_Triangle(0, at));
    EXPECT_NEAR(at.z, 10, kElevationTol);
    ASSERT_TRUE(DL::Destory_Triangle(0));
    // The second terrain has moved from index 1 to 0, so the same index now gives 20. An index
    // held across a removal points to another terrain.
    ASSERT_TRUE(DL::GetPtElev_Triangle(0, at));
    EXPECT_NEAR(at.z, 20, kElevationTol);
    EXPECT_FALSE(DL::GetPtElev_Triangle(1, at));
    EXPECT_FALSE(DL::Destory_Triangle(1));
    EXPECT_FALSE(DL::Destory_Triangle(-1));

    // 50 units beyond the square's edge: the call fails and leaves the caller's z as it was.
    AcGePoint3d outside(kTerrainAccessE + 150, kTerrainAccessN + 40, 3);
    EXPECT_FALSE(DL::GetPtElev_Triangle(0, outside));
    EXPECT_EQ(outside.z, 3);
    // The cast selects the overload that takes a terrain pointer, and null is answered with false.
    EXPECT_FALSE(DL::GetPtElev_Triangle(static_cast<CTin*>(nullptr), outside));

    CTin* listed = nullptr;
    // No point lies on this layer, so the call reports false, leaves the pointer null and prints
    // the message checked below.
    EXPECT_FALSE(DL::Init_Triangle(L"ZRBG", L"NONE", listed));
    EXPECT_EQ(listed, nullptr);
    EXPECT_NE(Printed().find(L"\n 标高离散点少于三个,不能构造三角网"), std::wstring::npos);
    EXPECT_TRUE(DL::Init_Triangle(L"ZRBG", L"T1", listed));
    EXPECT_NE(listed, nullptr);
}

TEST_F(TerrainTest, TerrainLinesByTheirLayerAndTag) {
    Natural(0, 0, 10);
    // Has no ZRBG real and is left out of the points, although it lies on the same layer.
    Point(5, 5, 0, {{L"SJBG", 4}});
    // A tagged bank line: a straight piece, then a half circle of radius 2
    // (length 2π) from vertex 1 to vertex 2.
    auto* bank = new AcDbPolyline(3);
    bank->addVertexAt(0, AcGePoint2d(kTerrainAccessE, kTerrainAccessN + 10));
    // Bulge 1 is the tangent of a quarter of the arc's angle, thus a half circle, here from x = 10
    // to x = 14.
    bank->addVertexAt(1, AcGePoint2d(kTerrainAccessE + 10, kTerrainAccessN + 10), 1.0);
    bank->addVertexAt(2, AcGePoint2d(kTerrainAccessE + 14, kTerrainAccessN + 10));
    acdbRegApp(L"ZRDK");
    // One real per vertex, in vertex order: these are the elevations along the line.
    resbuf* reals = acutBuildList(1001, L"ZRDK", 1040, 1.0, 1040, 2.0, 1040, 4.0, 0);
    EXPECT_EQ(bank->setXData(reals), Acad::eOk);
    acutRelRb(reals);
    Add(bank, L"PP-DX-DKXZ");
    auto* contour = new AcDbPolyline(2);
    contour->addVertexAt(0, AcGePoint2d(kTerrainAccessE, kTerrainAccessN + 50));
    contour->addVertexAt(1, AcGePoint2d(kTerrainAccessE + 25, kTerrainAccessN + 50));
    // Carries no extended data, so its points can take their elevation only from here.
    contour->setElevation(6);
    Add(contour, L"PP-DX-DGXZ");
    AcGePoint3dArray corners;
    corners.append(AcGePoint3d(kTerrainAccessE, kTerrainAccessN + 60, 1));
    corners.append(AcGePoint3d(kTerrainAccessE + 20, kTerrainAccessN + 60, 2));
    // A 3D polyline on the contour layer is not taken over, so only two lines come back.
    auto* skipped = new AcDb3dPolyline(AcDb::k3dSimplePoly, corners);
    Add(skipped, L"PP-DX-DGXZ");

    AcGePoint3dArray points;
    AcArray<AcGePoint3dArray> lines;
    const int total = DL::GetTinTerrainPoints(L"zrbg", kLayer, points, lines, 1e-6);
    ASSERT_EQ(points.length(), 1);
    EXPECT_EQ(points[0].z, 10);
    ASSERT_EQ(lines.length(), 2);
    EXPECT_EQ(total, 1 + lines[0].length() + lines[1].length());
    // Vertex 0, vertex 1, the arc from vertex 1 every 1.0 (7 samples of 2π,
    // the first on vertex 1 and merged with it), vertex 2.
    const AcGePoint3dArray& b = lines[0];
    ASSERT_EQ(b.length(), 2 + 6 + 1);
    EXPECT_EQ(b[1].z, 2);
    // Elevation rises evenly with arc length between the vertex reals 2 and 4. The first sample
    // lies 1.0 of 2π along, which gives about 2.318.
    EXPECT_NEAR(b[2].z, 2 + 2 * 1.0 / (2 * ge::kPi), 1e-9);
    // The sample lies on the circle itself, 2 from its centre at (12, 10), not on the chord.
    EXPECT_NEAR(AcGePoint2d(b[2].x, b[2].y).distanceTo(AcGePoint2d(kTerrainAccessE + 12, kTerrainAccessN + 10)), 2, 1e-9);
    EXPECT_EQ(b[8].z, 4);
    for (const AcGePoint3d& p : lines[1])
        EXPECT_EQ(p.z, 6);

    // Another application: its points, no lines.
    points.setLogicalLength(0);
    lines.setLogicalLength(0);
    // The bank line and the contour are still in the drawing, but only ZRBG brings in lines.
    EXPECT_EQ(DL::GetTinTerrainPoints(L"YHBG", kLayer, points, lines, 1e-6), 0);
    Point(1, 1, 0, {{L"YHBG", 3}});
    EXPECT_EQ(DL::GetTinTerrainPoints(L"YHBG", kLayer, points, lines, 1e-6), 1);
    EXPECT_EQ(lines.length(), 0);
}

TEST_F(TerrainTest, ACallersTerrainTakesTheNaturalReal) {
    Point(0, 0, 0, {{L"SJBG", 1}, {L"ZRBG", 10}});
    Point(100, 0, 0, {{L"SJBG", 1}, {L"ZRBG", 10}});
    // Has no ZRBG real, so its z of 5 is used.
    Point(0, 100, 5, {{L"SJBG", 1}});
    // SJBG only selects the points here. The elevations are the natural ones, and the caller owns
    // the terrain.
    std::unique_ptr<CTin> tin(Dtm::Init_Triangle(kLayer, L"SJBG"));
    ASSERT_NE(tin, nullptr);
    double z = 0;
    ASSERT_TRUE(tin->Interpolate(kTerrainAccessE, kTerrainAccessN + 50, z));
    // Midway between 10 and 5. Taken from the SJBG reals it would be 1.
    EXPECT_NEAR(z, 7.5, 1e-9);
    // Only two of the points carry ZRBG, and a terrain needs three.
    EXPECT_EQ(Dtm::Init_Triangle(kLayer, L"ZRBG"), nullptr) << "two points";
}

TEST_F(TerrainTest, LispFunctionsOfTheTerrainList) {
    // A sloping plane: 10, 20 and 15 at the corners, so (20, 20) gives 10 + 2 + 1 = 13.
    for (const auto& [dx, dy] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {0.0, 100.0}})
        Natural(dx, dy, 10 + dx / 10 + dy / 20);
    EXPECT_EQ(Eval(L"(dl_inittriangle \"zrbg\" \"PP-TF-PT\")"), L"0");
    wchar_t expr[160];
    std::swprintf(expr, 160, L"(getptbg_triangle 0 '(%.3f %.3f))", kTerrainAccessE + 20, kTerrainAccessN + 20);
    EXPECT_EQ(Eval(expr), L"13.0");
    std::swprintf(expr, 160, L"(getptbg_triangle 0 '(%.3f %.3f))", kTerrainAccessE - 20, kTerrainAccessN);
    EXPECT_EQ(Eval(expr), L"nil");
    // A terrain that cannot be built gives -1, which can be told from the first index, 0.
    EXPECT_EQ(Eval(L"(dl_inittriangle \"ZRBG\" \"EMPTY\")"), L"-1");
    // Takes any number of arguments and passes over the string and the index 7, which names no
    // terrain. The result is nil although terrain 0 goes, so the query below has to prove it.
    EXPECT_EQ(Eval(L"(dl_destory_triangle \"x\" 7 0)"), L"nil");
    std::swprintf(expr, 160, L"(getptbg_triangle 0 '(%.3f %.3f))", kTerrainAccessE + 20, kTerrainAccessN + 20);
    EXPECT_EQ(Eval(expr), L"nil") << "destroyed";

    // Too few arguments, arguments in swapped order, too many, and an application that is refused:
    // each case gives nil and a message.
    const struct {
        const wchar_t* expr;
        const wchar_t* message;
    } rows[] = {
        {L"(getptbg_triangle 0)", L"\n GetPtBg_TriAngle需要两个参数."},
        {L"(getptbg_triangle '(1 2) 0)", L"\n GetPtBg_TriAngle需要两个参数."},
        {L"(getptbg_triangle 0 '(1 2) 3)", L"\n GetPtBg_TriAngle需要两个参数."},
        {L"(dl_inittriangle \"ZRBG\")", L"\n 参数错误:DL_INITTRIANGLE需要两个参数."},
        {L"(dl_inittriangle \"YHBG\" \"PP-TF-PT\")",
         L"\n 参数错误:DL_INITTRIANGLE的第一个参数必须为ZRBG或SJBG."},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Eval(r.expr), L"nil") << platform::WideToUtf8(r.expr);
        EXPECT_NE(Printed().find(r.message), std::wstring::npos) << platform::WideToUtf8(r.expr);
    }
}

} // namespace
