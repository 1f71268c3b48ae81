// Break lines, clipping, point deletion, interpolated points, paths,
// sections, draping, rays, measures and polygon selection on small terrains,
// with the mesh check after every change.
#include "check.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using trimesh::CheckMesh;

namespace {

// A side x side grid (spacing 10) from (kX0, kY0) with z = f(local x, local y).
void Grid(CTin& tin, int side, const std::function<double(double, double)>& f) {
    tin.SetTolerance(1e-7);
    AcGePoint3dArray a;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            a.append(AcGePoint3d(kX0 + i * 10.0, kY0 + j * 10.0, f(i * 10.0, j * 10.0)));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(a, last, status, nullptr), 1);
}

double Flat(double, double) {
    return 5.0;
}
// A plane, so whatever way the points are triangulated, linear interpolation gives this same
// value: at (20, 20) it is 3 + 2 + 1 = 6. That lets the tests check elevations without knowing
// which triangle a place falls in.
double Incline(double x, double y) {
    return 3.0 + 0.1 * x + 0.05 * y;
}

struct Q {
    double x, y, z = 0;
};

// Points given relative to (kX0, kY0).
AcGePoint3dArray Pts(std::initializer_list<Q> l) {
    AcGePoint3dArray a;
    for (Q p : l)
        a.append(AcGePoint3d(kX0 + p.x, kY0 + p.y, p.z));
    return a;
}

AcGePoint3d L(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

void Check(CTin& tin, bool delaunay = true) {
    EXPECT_EQ(CheckMesh(tin.Imp()->mesh, delaunay), "");
}

std::vector<std::vector<AcGePoint3d>> Lines(CSetOfPolylinesIterator& set) {
    std::vector<std::vector<AcGePoint3d>> out;
    for (int i = 0; i < set.NumPolylines(); ++i) {
        out.emplace_back();
        for (int k = 0; k < set.Polyline(i).length(); ++k)
            out.back().push_back(set.Polyline(i)[k]);
    }
    return out;
}

bool Has(CTin& tin, double x, double y) {
    double z;
    return tin.Interpolate(kX0 + x, kY0 + y, z) == 1;
}

// The cutting plane lies at -1e9, far below the elevations used here, and the empty boundary
// stands for the whole terrain, so total is the plan area of the triangles not removed. Area
// reports success with 0, unlike the editing calls, which return 1.
double LiveArea(CTin& tin) {
    double below, above, total;
    EXPECT_EQ(tin.Area(-1e9, AcGePoint3dArray(), below, above, total), 0);
    return total;
}

// Mesh vertices (records of merged duplicates not counted).
int Vertices(CTin& tin) {
    int n = 0;
    trimesh::Pool<trimesh::Vertex>::Cursor c(tin.Imp()->mesh.vertices);
    while (trimesh::Vertex* v = c.Next())
        if (v->type >= 0) ++n;
    return n;
}

int Subsegments(CTin& tin) {
    int n = 0;
    trimesh::Pool<trimesh::Subseg>::Cursor c(tin.Imp()->mesh.subsegs);
    while (trimesh::Subseg* s = c.Next())
        if (!trimesh::Mesh::IsDead(s)) ++n;
    return n;
}

std::vector<std::uint8_t> SurfaceBytes(CTin& tin) {
    AcArray<BYTE> data;
    tin.Save(data);
    return std::vector<std::uint8_t>(data.asArrayPtr(), data.asArrayPtr() + data.length());
}

} // namespace

TEST(Breakline, CrossingLinesMeetAtAVertexOnTheNewLinesElevation) {
    CTin tin;
    Grid(tin, 6, Flat);
    CTerrainPoint v;
    ASSERT_EQ(tin.InsertBreakline(Pts({{5, 25, 10}, {45, 25, 10}}), v, nullptr), 1);
    Check(tin);
    int before = Subsegments(tin);
    // At y = 25 the new line is halfway from z 0 to 40, so it passes at 20, ten above the older
    // line. The older line has to give way.
    ASSERT_EQ(tin.InsertBreakline(Pts({{25, 5, 0}, {25, 45, 40}}), v, nullptr), 1);
    Check(tin);
    CTerrainPoint at;
    EXPECT_EQ(tin.FindPoint(kX0 + 25, kY0 + 25, 20, at), 1)
        << "a vertex at the crossing, z along the new line";
    // One more from the old line cut in two, and at least two from the halves of the new one.
    EXPECT_GE(Subsegments(tin), before + 3) << "the old line is split there";
    double z;
    ASSERT_EQ(tin.Interpolate(kX0 + 25, kY0 + 15, z), 1);
    EXPECT_NEAR(z, 10, 1e-9);
    ASSERT_EQ(tin.Interpolate(kX0 + 15, kY0 + 25, z), 1);
    EXPECT_NEAR(z, 15, 1e-9) << "the old line bends to the meeting vertex";
}

TEST(Breakline, ThroughAVertexOverwritesItsElevation) {
    CTin tin;
    Grid(tin, 5, Flat);
    CTerrainPoint v;
    // The cases run one after another on the same terrain. First: (20, 20) is halfway between 5
    // and 15, hence 10. Second: of the two points at (20, 30) the later one counts, hence 9. Last:
    // at x = 20 the line is at y = 10 + 5e-8, inside the tolerance of 1e-7, and halfway from 1 to
    // 31, hence 16.
    struct Case {
        AcGePoint3dArray line;
        double x, y, z;
    } cases[] = {
        {Pts({{10, 20, 5}, {30, 20, 15}}), 20, 20, 10},            // passes a grid vertex
        {Pts({{20, 30, 7}, {20, 30, 9}, {30, 30, 9}}), 20, 30, 9}, // end on a vertex, repeated point
        {Pts({{0, 0, 1}, {40, 40, 41}}), 10, 10, 11},              // along grid diagonals or across them
        // passes 5e-8 from the vertex (20,10): within the tolerance, so it is on the line
        {Pts({{5, 9.5, 1}, {35, 10.5 + 1e-7, 31}}), 20, 10, 16},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(tin.InsertBreakline(c.line, v, nullptr), 1);
        Check(tin);
        CTerrainPoint at;
        EXPECT_EQ(tin.FindPoint(kX0 + c.x, kY0 + c.y, c.z, at), 1) << c.x << "," << c.y;
    }
    EXPECT_EQ(tin.InsertBreakline(Pts({{1, 1, 1}}), v, nullptr), 0);
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    EXPECT_EQ(hi.z, 41);
}

TEST(Breakline, DrapedVariantsFollowTheSurface) {
    CTin tin;
    Grid(tin, 5, Incline);
    ASSERT_EQ(tin.InsertBreakline(L(3, 7), L(33, 29), 0, 0), 1);
    Check(tin);
    // The points carry z 0, which the draped form must ignore: (17, 3) has to come out at 3 + 1.7
    // + 0.15 = 4.85.
    AcGePoint3dArray plan = Pts({{2, 38}, {17, 3}, {38, 21}});
    ASSERT_EQ(tin.InsertBreakline(plan, 0, 0), 1);
    Check(tin);
    for (auto [x, y] : {std::pair{3.0, 7.0}, {33.0, 29.0}, {17.0, 3.0}, {12.0, 14.0}}) {
        double z;
        ASSERT_EQ(tin.Interpolate(kX0 + x, kY0 + y, z), 1);
        EXPECT_NEAR(z, Incline(x, y), 1e-9);
    }
    EXPECT_GT(Subsegments(tin), 4);
}

TEST(Clip, SwitchCombinations) {
    // The 36 grid vertices split into 4 inside the square, with x and y at 20 or 30, and 32
    // outside, which gives the deleted counts. The square covers 20 * 20 = 400 of 2500, so the
    // hole leaves 2100.
    AcGePoint3dArray square = Pts({{15, 15}, {35, 15}, {35, 35}, {15, 35}});
    struct Case {
        const char* name;
        int show, insert, inside, del;
        std::vector<std::pair<double, double>> live, gone;
        double area; // < 0: not checked
        int deleted; // vertices deleted, against the same clip without deleting
    } cases[] = {
        {"keep inside, no insert", 0, 0, 0, 0, {{25, 25}, {16, 16}}, {{5, 5}, {45, 25}}, 400, 0},
        {"keep inside, inserted", 0, 1, 0, 0, {{25, 25}, {15.5, 25}}, {{14.5, 25}}, 400, 0},
        {"keep inside, inserted, delete", 0, 1, 0, 1, {{25, 25}}, {{14.5, 25}}, 400, 32},
        {"hole, inserted", 0, 1, 1, 0, {{14.5, 25}, {45, 45}}, {{25, 25}, {15.5, 25}}, 2100, 0},
        {"hole, inserted, delete", 0, 1, 1, 1, {{14.5, 25}}, {{25, 25}}, 2100, 4},
        {"hole, no insert", 0, 0, 1, 0, {{5, 5}, {12, 25}}, {{25, 25}}, -1, 0},
        {"show inside keeps the vertices", 1, 0, 1, 1, {{25, 25}, {5, 5}}, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTin tin;
        Grid(tin, 6, Flat);
        if (c.show) {
            // Showing needs something hidden to bring back, so a hole is cut first with the same
            // square.
            ASSERT_EQ(tin.SetInnerBoundary(square, 0, 0, 1, 0, 0), 1);
            Check(tin);
        }
        ASSERT_EQ(tin.SetInnerBoundary(square, c.show, c.insert, c.inside, c.del, 0), 1);
        Check(tin);
        // the sides are looked up through the vertices' scratch numbers,
        // which the next batch's duplicate pass reads: all reset
        trimesh::Pool<trimesh::Vertex>::Cursor vc(tin.Imp()->mesh.vertices);
        while (const trimesh::Vertex* v = vc.Next())
            ASSERT_EQ(v->seq, -1);
        for (auto [x, y] : c.live)
            EXPECT_TRUE(Has(tin, x, y)) << x << "," << y;
        for (auto [x, y] : c.gone)
            EXPECT_FALSE(Has(tin, x, y)) << x << "," << y;
        // The area is exact only with the polygon inserted. Otherwise the cut follows existing
        // triangles, so the 400 in the first case is not compared.
        if (c.area >= 0 && c.insert) {
            EXPECT_NEAR(LiveArea(tin), c.area, 1e-6);
        }
        // The same steps without deleting. Vertices added for the polygon's corners and crossings
        // occur in both terrains and cancel out, leaving the number deleted.
        CTin twin;
        Grid(twin, 6, Flat);
        if (c.show) twin.SetInnerBoundary(square, 0, 0, 1, 0, 0);
        ASSERT_EQ(twin.SetInnerBoundary(square, c.show, c.insert, c.inside, 0, 0), 1);
        EXPECT_EQ(Vertices(twin) - Vertices(tin), c.deleted);
    }
}

TEST(Clip, UnusablePolygonsLeaveTheTerrainUnchanged) {
    CTin tin;
    Grid(tin, 5, Flat);
    std::vector<std::uint8_t> before = SurfaceBytes(tin);
    // Each is unusable for its own reason: sides that cross, too few distinct points once the
    // closing point is dropped, and no extent at all.
    AcGePoint3dArray polys[] = {
        Pts({{5, 5}, {35, 35}, {35, 5}, {5, 35}}), // bow tie
        Pts({{5, 5}, {35, 35}, {5, 5}}),           // two points once cleaned
        Pts({{5, 5}, {5, 5}, {5, 5}, {5, 5}}),
    };
    for (const AcGePoint3dArray& p : polys) {
        EXPECT_EQ(tin.SetInnerBoundary(p, 0, 1, 0, 1, 0), 0);
        EXPECT_EQ(SurfaceBytes(tin), before);
    }
    // closed and open forms behave alike
    CTin a, b;
    Grid(a, 5, Flat);
    Grid(b, 5, Flat);
    ASSERT_EQ(a.SetInnerBoundary(Pts({{5, 5}, {32, 8}, {25, 33}}), 0, 1, 0, 0, 0), 1);
    ASSERT_EQ(b.SetInnerBoundary(Pts({{5, 5}, {32, 8}, {25, 33}, {5, 5}}), 0, 1, 0, 0, 0), 1);
    Check(a);
    EXPECT_NEAR(LiveArea(a), LiveArea(b), 1e-9);
}

TEST(Clip, EmptyTerrainBecomesThePolygon) {
    CTin tin;
    tin.SetTolerance(1e-7);
    ASSERT_EQ(tin.SetInnerBoundary(Pts({{0, 0, 1}, {40, 0, 2}, {40, 30, 3}, {20, 10, 4}, {0, 30, 5}}), 0, 1,
                                   0, 0, 0),
              1);
    Check(tin);
    EXPECT_EQ(Vertices(tin), 5);
    // The 40 by 30 rectangle less the notch from (0, 30) and (40, 30) down to (20, 10), a triangle
    // 40 wide and 20 high: 1200 - 400 = 800.
    EXPECT_NEAR(LiveArea(tin), 40 * 30 - 40 * 20 / 2.0, 1e-9);
    EXPECT_FALSE(Has(tin, 20, 20)) << "the notch stays outside";
    double z;
    ASSERT_EQ(tin.Interpolate(kX0 + 40, kY0 + 30, z), 1);
    EXPECT_EQ(z, 3);
    CTin empty;
    // Two sides cross at (20, 15). A refused polygon must not leave its corners behind as
    // vertices.
    EXPECT_EQ(empty.SetInnerBoundary(Pts({{0, 0}, {40, 30}, {40, 0}, {0, 30}}), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(Vertices(empty), 0);
}

TEST(Delete, HighestVertexLowersTheMaximum) {
    CTin tin;
    // One peak of 100 at the centre; elsewhere x + y / 100, whose largest value is 40 + 0.4 at
    // (40, 40). Deleting the peak has to bring the maximum down to that.
    Grid(tin, 5, [](double x, double y) { return x == 20 && y == 20 ? 100.0 : x + y / 100; });
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    ASSERT_EQ(hi.z, 100);
    EXPECT_EQ(tin.DeletePoint(L(20, 20)), 1);
    Check(tin);
    tin.GetExtents(lo, hi);
    EXPECT_EQ(hi.z, 40.4);
    EXPECT_EQ(tin.GetPointCount(), 24);
    // In turn: a vertex on the border, the one already deleted, a place with no vertex, and a
    // place outside the terrain.
    struct Refused {
        double x, y;
    } refused[] = {{0, 20}, {20, 20}, {21, 20}, {-5, -5}};
    for (const Refused& r : refused)
        EXPECT_EQ(tin.DeletePoint(L(r.x, r.y)), 0) << r.x << "," << r.y;
    Check(tin);
}

TEST(Delete, BreaklineSegmentsAtTheVertexGo) {
    CTin tin;
    Grid(tin, 5, Flat);
    CTerrainPoint v;
    // The line runs along grid vertices and so consists of two segments, 10 to 20 and 20 to 30,
    // that meet at the vertex deleted below.
    ASSERT_EQ(tin.InsertBreakline(Pts({{10, 20, 5}, {20, 20, 5}, {30, 20, 5}}), v, nullptr), 1);
    Check(tin);
    int before = Subsegments(tin);
    ASSERT_EQ(tin.DeletePoint(L(20, 20)), 1);
    Check(tin);
    EXPECT_EQ(Subsegments(tin), before - 2);
    tin.RemoveConstraints();
    Check(tin);
    EXPECT_EQ(Subsegments(tin), 0);
}

TEST(InterpolatedPoint, Cases) {
    CTin tin;
    Grid(tin, 5, Flat);
    double z = -1;
    EXPECT_EQ(tin.InsertInterpolatedPoint(kX0 + 13, kY0 + 17, z), 1);
    Check(tin);
    EXPECT_NEAR(z, 5, 1e-12) << "a flat surface gives its height";
    z = -1;
    EXPECT_EQ(tin.InsertInterpolatedPoint(kX0 + 20, kY0 + 20, z), 1);
    EXPECT_EQ(z, 5);
    z = -1;
    EXPECT_EQ(tin.InsertInterpolatedPoint(kX0 - 20, kY0 + 20, z), 0);
    EXPECT_EQ(z, -1);
    // 25 grid points and one new: the call on the existing vertex (20, 20) returned its elevation
    // without adding a point.
    EXPECT_EQ(tin.GetPointCount(), 26);
    CTin slope;
    Grid(slope, 5, Incline);
    z = -1000;
    ASSERT_EQ(slope.InsertInterpolatedPoint(kX0 + 21, kY0 + 18, z), 1);
    Check(slope);
    EXPECT_NEAR(z, Incline(21, 18), 1e-6) << "a plane is reproduced";
    double back;
    ASSERT_EQ(slope.Interpolate(kX0 + 21, kY0 + 18, back), 1);
    EXPECT_EQ(back, z);
    AcGePoint3d lo, hi;
    slope.GetExtents(lo, hi);
    EXPECT_LE(lo.z, z);
    EXPECT_GE(hi.z, z);
    // a point next to the border still never keeps a placeholder elevation
    z = -1000;
    // Half a unit from the border, where the neighbours lie mostly to one side. The return value
    // is left open; what counts is that the place ends up on the plane, at 3 + 0.05 + 0.85 = 3.9.
    slope.InsertInterpolatedPoint(kX0 + 0.5, kY0 + 17, z);
    Check(slope);
    ASSERT_EQ(slope.Interpolate(kX0 + 0.5, kY0 + 17, back), 1);
    EXPECT_NEAR(back, Incline(0.5, 17), 1e-6);
}

namespace {

// A 6 x 6 grid on the incline with the square (15..35) cut out as a hole.
void HoledTerrain(CTin& tin) {
    Grid(tin, 6, Incline);
    // The hole keeps its four inner vertices, as deleting is off. The square's own z of 0 does not
    // reach the surface: sections up to its sides are expected at the incline's height.
    ASSERT_EQ(tin.SetInnerBoundary(Pts({{15, 15}, {35, 15}, {35, 35}, {15, 35}}), 0, 1, 1, 0, 0), 1);
}

} // namespace

TEST(Section, AcrossAHoleAndAlongGridEdges) {
    CTin tin;
    HoledTerrain(tin);
    CSetOfPolylinesIterator out;
    ASSERT_EQ(tin.Section(L(2, 25), L(48, 25), out), 1);
    auto lines = Lines(out);
    // At y = 25 the hole spans x 15 to 35, so the cut falls into 2 to 15 and 35 to 48.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].front().x - kX0, 2, 1e-9);
    EXPECT_NEAR(lines[0].back().x - kX0, 15, 1e-9);
    EXPECT_NEAR(lines[1].front().x - kX0, 35, 1e-9);
    EXPECT_NEAR(lines[1].back().x - kX0, 48, 1e-9);
    for (const auto& l : lines)
        for (const AcGePoint3d& p : l)
            EXPECT_NEAR(p.z, Incline(p.x - kX0, p.y - kY0), 1e-9);
    // These run along grid lines, where a cut could follow the triangles on either side. The third
    // goes backwards and the fourth starts and ends outside, so the ends are expected clamped to 0
    // and 50 and in the direction asked for.
    struct Along {
        double x1, y1, x2, y2;
    } along[] = {{0, 10, 50, 10}, {10, 0, 10, 50}, {50, 40, 0, 40}, {-5, 10, 55, 10}};
    for (const Along& a : along) {
        ASSERT_EQ(tin.Section(L(a.x1, a.y1), L(a.x2, a.y2), out), 1);
        lines = Lines(out);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0].front().x - kX0, std::clamp(a.x1, 0.0, 50.0), 1e-9);
        EXPECT_NEAR(lines[0].back().x - kX0, std::clamp(a.x2, 0.0, 50.0), 1e-9);
        EXPECT_NEAR(lines[0].back().y - kY0, std::clamp(a.y2, 0.0, 50.0), 1e-9);
        for (std::size_t k = 1; k < lines[0].size(); ++k)
            EXPECT_FALSE(lines[0][k].x == lines[0][k - 1].x && lines[0][k].y == lines[0][k - 1].y);
    }
    // inside one triangle: two points on the plane
    ASSERT_EQ(tin.Section(L(1, 2), L(2, 3), out), 1);
    lines = Lines(out);
    ASSERT_EQ(lines.size(), 1u);
    // Whichever diagonal the first cell has, (1, 2) and (2, 3) lie on the same side of it, so no
    // edge is crossed and only the two ends remain.
    EXPECT_EQ(lines[0].size(), 2u);
    // the polyline form cuts every segment on its own
    ASSERT_EQ(tin.Section(Pts({{2, 5}, {12, 5}, {12, 45}}), out), 1);
    lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[1].front().x - kX0, 12, 1e-9);
    EXPECT_NEAR(lines[1].front().y - kY0, 5, 1e-9);
    CSetOfPolylinesIterator keep;
    ASSERT_EQ(tin.Section(L(2, 25), L(48, 25), keep), 1);
    EXPECT_EQ(tin.Section(L(-20, -20), L(-10, -30), keep), 0);
    EXPECT_EQ(keep.NumPolylines(), 2) << "left as it was";
}

TEST(Drape, PiecesStopOverRemovedAreas) {
    CTin tin;
    HoledTerrain(tin);
    CSetOfPolylinesIterator out;
    AcGePoint2dArray plan;
    // Both ends lie outside the terrain and the bend at (25, 25) lies in the hole, so none of the
    // three is on the surface: the pieces run from 0 to 15 and from 35 to 50.
    for (auto [x, y] : {std::pair{-10.0, 20.0}, {25.0, 25.0}, {60.0, 30.0}})
        plan.append(AcGePoint2d(kX0 + x, kY0 + y));
    EXPECT_EQ(tin.DrapePolyline(plan, out), 1);
    auto lines = Lines(out);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].front().x - kX0, 0, 1e-9);
    EXPECT_NEAR(lines[0].back().x - kX0, 15, 1e-9);
    EXPECT_NEAR(lines[1].front().x - kX0, 35, 1e-9);
    EXPECT_NEAR(lines[1].back().x - kX0, 50, 1e-9);
    for (const auto& l : lines)
        for (const AcGePoint3d& p : l)
            EXPECT_NEAR(p.z, Incline(p.x - kX0, p.y - kY0), 1e-9);
    // a diagonal through grid vertices lists each vertex once
    AcGePoint2dArray diagonal;
    diagonal.append(AcGePoint2d(kX0 + 0, kY0 + 0));
    diagonal.append(AcGePoint2d(kX0 + 12, kY0 + 12));
    EXPECT_EQ(tin.DrapePolyline(diagonal, out), 1);
    lines = Lines(out);
    ASSERT_EQ(lines.size(), 1u);
    int atVertex = 0;
    for (std::size_t k = 0; k < lines[0].size(); ++k) {
        // The comparison adds 1 or 0. Exact equality is meant: a line through a grid vertex is
        // expected to take over that vertex's coordinates.
        atVertex += lines[0][k].x == kX0 + 10 && lines[0][k].y == kY0 + 10;
        if (k > 0) {
            EXPECT_FALSE(lines[0][k].x == lines[0][k - 1].x && lines[0][k].y == lines[0][k - 1].y);
        }
    }
    EXPECT_EQ(atVertex, 1);
    EXPECT_NEAR(lines[0].back().z, Incline(12, 12), 1e-12);
    AcGePoint2dArray one;
    one.append(AcGePoint2d(kX0 + 5, kY0 + 5));
    EXPECT_EQ(tin.DrapePolyline(one, out), 0);
    EXPECT_EQ(out.NumPolylines(), 1) << "left as it was";
}

TEST(Path, TrianglesInWalkingOrder) {
    CTin tin;
    HoledTerrain(tin);
    CTinLocationIterator out;
    // Starts and ends outside the terrain and passes the hole on the way, so the walk has to go on
    // beyond the gap.
    ASSERT_EQ(tin.FindPath(kX0 - 5, kY0 + 24, kX0 + 55, kY0 + 26, out), 1);
    CTinLocation loc;
    CTinTriangle tri;
    std::vector<double> xs;
    out.Reset();
    while (out.Next(loc)) {
        loc.GetTriangle(tri);
        CTerrainPoint a, b, c;
        tri.GetVertices(a, b, c);
        // Centroids stand for the triangles: none may lie in the square, and their x must not
        // decrease, which shows that the order is that of the walk from left to right.
        double cx = (a.GetX() + b.GetX() + c.GetX()) / 3 - kX0;
        double cy = (a.GetY() + b.GetY() + c.GetY()) / 3 - kY0;
        EXPECT_FALSE(cx > 15 && cx < 35 && cy > 15 && cy < 35) << "no triangle of the hole";
        xs.push_back(cx);
    }
    EXPECT_GE(xs.size(), 6u);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    // along grid edges the walk goes on from vertex to vertex to the end
    struct Along {
        double x1, y1, x2, y2, lastX;
    } along[] = {{0, 10, 50, 10, 50}, {0, 0, 50, 50, 50}, {45, 40, 5, 40, 0}};
    for (const Along& a : along) {
        ASSERT_EQ(tin.FindPath(kX0 + a.x1, kY0 + a.y1, kX0 + a.x2, kY0 + a.y2, out), 1);
        int n = 0;
        // reach is the farthest vertex x seen in the direction of the walk. The third path stops
        // at x = 5, but the edge it stops on goes from 10 to 0, so its triangles reach 0.
        double reach = a.x1;
        out.Reset();
        while (out.Next(loc)) {
            ++n;
            loc.GetTriangle(tri);
            CTerrainPoint p[3];
            tri.GetVertices(p[0], p[1], p[2]);
            for (const CTerrainPoint& q : p)
                if (a.x2 > a.x1 ? q.GetX() - kX0 > reach : q.GetX() - kX0 < reach) reach = q.GetX() - kX0;
        }
        EXPECT_GE(n, 4) << a.x1 << "," << a.y1;
        EXPECT_EQ(reach, a.lastX) << "the last edge is walked to its far vertex";
    }
    EXPECT_EQ(tin.FindPath(kX0 + 1, kY0 + 2, kX0 + 1.5, kY0 + 2.5, out), 1);
    EXPECT_EQ(tin.FindPath(kX0 + 20, kY0 + 20, kX0 + 30, kY0 + 30, out), 0);
}

TEST(Ray, Cases) {
    CTin tin;
    Grid(tin, 6, Incline);
    AcGePoint3d hit;
    // from above the inclined plane pointing down: the hit lies on the ray and the plane
    ASSERT_EQ(tin.IntersectRay(L(10, 10, 50), AcGeVector3d(1, 0.5, -2), hit), 1);
    // Along the ray z is 50 - 2t and the plane under it 4.5 + 0.125t, so they meet near t = 21.4,
    // at about (31.4, 20.7, 7.2). The three checks place the hit on the plane, on the ray's plan
    // line and at the ray's drop of 2 per plan length of hypot(1, 0.5).
    EXPECT_NEAR(hit.z, Incline(hit.x - kX0, hit.y - kY0), 1e-6);
    EXPECT_NEAR((hit.y - kY0 - 10) * 2, hit.x - kX0 - 10, 1e-6);
    EXPECT_NEAR(50 - hit.z, 2 * std::hypot(hit.x - kX0 - 10, hit.y - kY0 - 10) / std::hypot(1, 0.5), 1e-6);
    // from outside the terrain in plan, entering it
    ASSERT_EQ(tin.IntersectRay(L(-20, 25, 20), AcGeVector3d(1, 0, -0.5), hit), 1);
    EXPECT_NEAR(hit.z, Incline(hit.x - kX0, hit.y - kY0), 1e-6);
    EXPECT_GT(hit.x, kX0);
    // from below pointing up
    ASSERT_EQ(tin.IntersectRay(L(20, 20, 0), AcGeVector3d(0, 1, 1), hit), 1);
    EXPECT_NEAR(hit.z, Incline(hit.x - kX0, hit.y - kY0), 1e-6);
    // In turn: level at 50, above the highest point 10.5; moving away while climbing; and leaving
    // the terrain in plan from outside it.
    struct Miss {
        AcGePoint3d o;
        AcGeVector3d d;
    } misses[] = {{L(10, 10, 50), AcGeVector3d(1, 0, 0)},
                  {L(10, 10, 50), AcGeVector3d(-1, 0, 0.1)},
                  {L(-20, -20, 10), AcGeVector3d(-1, -1, -1)}};
    for (const Miss& m : misses)
        EXPECT_EQ(tin.IntersectRay(m.o, m.d, hit), 0);
    // A vertical ray has no direction in plan, so it cannot be followed across triangles; the hit
    // is the surface at its start.
    ASSERT_EQ(tin.IntersectRay(L(20, 20, 50), AcGeVector3d(0, 0, -1), hit), 1);
    EXPECT_NEAR(hit.z, Incline(20, 20), 1e-9);
    CTin flat;
    Grid(flat, 4, Flat);
    ASSERT_EQ(flat.IntersectRay(L(5, 5, 5), AcGeVector3d(1, 1, 0), hit), 1);
    EXPECT_NEAR(hit.x, kX0 + 5, 1e-9);
}

TEST(Measure, VolumesAreasAndShift) {
    CTin tin;
    Grid(tin, 6, Incline);
    double b0, a0, t0;
    ASSERT_EQ(tin.Volume(7, AcGePoint3dArray(), b0, a0, t0), 0);
    EXPECT_GT(b0, 0);
    EXPECT_GT(a0, 0);
    tin.AdjustElevations(-2);
    Check(tin);
    double b1, a1, t1;
    // Surface and cutting plane both went down by 2, the plane from 7 to 5, so the volumes on
    // either side stay the same.
    ASSERT_EQ(tin.Volume(5, AcGePoint3dArray(), b1, a1, t1), 0);
    EXPECT_NEAR(b1, b0, 1e-9);
    EXPECT_NEAR(a1, a0, 1e-9);
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    EXPECT_NEAR(lo.z, 1, 1e-12);
    // the signed prism volume is the integral of the plane
    double below, above, total;
    ASSERT_EQ(tin.Volume(0, AcGePoint3dArray(), below, above, total), 0);
    // After the shift the plane is 1 + 0.1x + 0.05y. Its mean over the square is its value at the
    // centre, 4.75, and 4.75 * 2500 = 11875.
    EXPECT_NEAR(above - below, 2500 * (1 + 0.1 * 25 + 0.05 * 25), 1e-6);
    ASSERT_EQ(tin.Area(0, AcGePoint3dArray(), below, above, total), 0);
    EXPECT_NEAR(total, 2500, 1e-9);
    double surface;
    ASSERT_EQ(tin.SurfaceArea(surface), 0);
    EXPECT_NEAR(surface, 2500 * std::sqrt(1 + 0.01 + 0.0025), 1e-6);
    // boundaries: a square inside, both orientations; bad ones are refused
    AcGePoint3dArray ccw = Pts({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    AcGePoint3dArray cw = Pts({{10, 10}, {10, 30}, {30, 30}, {30, 10}, {10, 10}});
    for (const AcGePoint3dArray& b : {ccw, cw}) {
        ASSERT_EQ(tin.Volume(0, b, below, above, total), 0);
        EXPECT_NEAR(above, 400 * (1 + 0.1 * 20 + 0.05 * 20), 1e-6);
        EXPECT_NEAR(below, 0, 1e-12);
        ASSERT_EQ(tin.Area(3, b, below, above, total), 0);
        EXPECT_NEAR(total, 400, 1e-9);
        EXPECT_NEAR(below, 25, 1e-6) << "x + y / 2 < 20 cuts the corner (10,10) (15,10) (10,20)";
    }
    AcGePoint3dArray skew = Pts({{5, 3}, {47, 11}, {29, 44}});
    ASSERT_EQ(tin.Area(-100, skew, below, above, total), 0);
    // Half the cross product of the sides (42, 8) and (24, 41) from the first corner: (1722 - 192)
    // / 2 = 765. With the plane at -100 the whole area is above.
    EXPECT_NEAR(above, std::fabs((42 * 41 - 8 * 24) / 2.0), 1e-6);
    // a many-sided outline: whole triangles inside, clipped ones along it
    AcGePoint3dArray ring;
    double ringArea = 0;
    for (int k = 0; k < 40; ++k) {
        double a = 6.283185307179586 * k / 40, b = 6.283185307179586 * (k + 1) / 40;
        // Radii 14 and 18 alternate, so the outline is a star with twenty points. Its area is the
        // sum of 40 triangles at the centre, each with half of 14 * 18 * sin(9 degrees).
        double r = k % 2 ? 18 : 14;
        ring.append(L(25 + r * std::cos(a), 25 + r * std::sin(a)));
        double r2 = k % 2 ? 14 : 18;
        ringArea += 0.5 * r * r2 * std::sin(b - a);
    }
    ASSERT_EQ(tin.Area(-100, ring, below, above, total), 0);
    EXPECT_NEAR(above, ringArea, 1e-6);
    ASSERT_EQ(tin.Volume(-100, ring, below, above, total), 0);
    // The star is symmetric about (25, 25), so the height there is the mean: 4.75 above 0, or
    // 104.75 above the plane at -100.
    EXPECT_NEAR(above, ringArea * (101 + 0.1 * 25 + 0.05 * 25), 1e-4) << "a plane over a symmetric outline";
    for (const AcGePoint3dArray& bad : {Pts({{0, 0}, {10, 10}}), Pts({{0, 0}, {10, 10}, {10, 0}, {0, 10}})}) {
        EXPECT_EQ(tin.Volume(0, bad, below, above, total), 2);
        EXPECT_EQ(tin.Area(0, bad, below, above, total), 2);
    }
    // every triangle removed: nothing counts
    ASSERT_EQ(tin.SetInnerBoundary(Pts({{-10, -10}, {60, -10}, {60, 60}, {-10, 60}}), 0, 0, 1, 0, 0), 1);
    Check(tin);
    ASSERT_EQ(tin.Volume(0, AcGePoint3dArray(), below, above, total), 0);
    EXPECT_EQ(total, 0);
}

TEST(Select, PolygonOrientationsAndRectangle) {
    CTin tin;
    Grid(tin, 6, Flat);
    // Mode 1 also takes triangles the polygon only cuts into, mode 0 just those within it: a
    // polygon inside one triangle counts 1 in mode 1 and 0 in mode 0.
    auto count = [&](const AcGePoint3dArray& p, int mode) {
        CTinTriangleIterator out;
        return tin.GetTrianglesInPolygon(p, 0, mode, out);
    };
    AcGePoint3dArray rect4 = Pts({{10, 10}, {30, 10}, {30, 30}, {10, 30}});
    AcGePoint3dArray rect5 = Pts({{10, 10}, {30, 10}, {30, 30}, {10, 30}, {10, 10}});
    AcGePoint3dArray rectCw = Pts({{10, 10}, {10, 30}, {30, 30}, {30, 10}});
    AcGePoint3dArray tri = Pts({{10, 10}, {40, 10}, {10, 40}});
    AcGePoint3dArray triCw = Pts({{10, 10}, {10, 40}, {40, 10}});
    AcGePoint3dArray skew = Pts({{12, 11}, {38, 13}, {14, 37}});
    AcGePoint3dArray skewCw = Pts({{12, 11}, {14, 37}, {38, 13}});
    // rect4 covers four cells of two triangles, hence 8. tri has an area of 450 at 50 per
    // triangle, hence 9; with mode 0 this depends on the cells' diagonals running along its long
    // side.
    struct Case {
        const AcGePoint3dArray* poly;
        int mode, count;
    } cases[] = {
        {&rect4, 1, 8},  {&rect5, 1, 8},
        {&rectCw, 1, 8}, {&rect4, 0, 0}, // corners on a rectangle's border never count
        {&tri, 0, 9},    {&triCw, 0, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(count(*c.poly, c.mode), c.count) << c.poly->length() << " mode " << c.mode;
    EXPECT_EQ(count(tri, 1), count(triCw, 1));
    EXPECT_EQ(count(skew, 1), count(skewCw, 1));
    EXPECT_EQ(count(skew, 0), count(skewCw, 0));
    EXPECT_GT(count(skew, 1), count(skew, 0));
    // a small polygon within one triangle
    AcGePoint3dArray small = Pts({{1, 2}, {2, 2}, {1.5, 3}});
    EXPECT_EQ(count(small, 1), 1);
    EXPECT_EQ(count(small, 0), 0);
    // a polygon that crosses itself: 0 and the iterator unchanged
    CTinTriangleIterator out;
    ASSERT_EQ(tin.GetTrianglesInPolygon(rect4, 0, 1, out), 8);
    EXPECT_EQ(tin.GetTrianglesInPolygon(Pts({{5, 5}, {35, 35}, {35, 5}, {5, 35}}), 0, 1, out), 0);
    int n = 0;
    CTinTriangle t;
    out.Reset();
    while (out.GetNext(t))
        ++n;
    EXPECT_EQ(n, 8);
}

TEST(Thin, CleanSurfaceIsLeftAlone) {
    CTin tin;
    Grid(tin, 5, Flat);
    std::vector<std::uint8_t> before = SurfaceBytes(tin);
    EXPECT_EQ(tin.RemoveThinTriangles(0, 0.0), 0);
    Check(tin);
    EXPECT_EQ(SurfaceBytes(tin), before);
}

TEST(Scenario, RandomBreaklinesClipsAndDeletionsKeepTheMeshSound) {
    // A fixed seed repeats the same run, so a failing step named in the message can be reached
    // again. Adding or removing a call of u or rng changes what follows.
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    CTin tin;
    tin.SetTolerance(1e-7);
    AcGePoint3dArray pts;
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 10; ++j) {
            // Inner points are moved by up to 1 each way. Points with i or j at 0 or 10 keep that
            // coordinate, so the border stays the exact square 0 to 100 and the random line points
            // fall inside it.
            double x = i * 10.0 + (i % 10 ? u(rng) / 50 - 1 : 0),
                   y = j * 10.0 + (j % 10 ? u(rng) / 50 - 1 : 0);
            pts.append(L(x, y, Incline(x, y)));
        }
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(pts, last, status, nullptr), 1);
    CTerrainPoint v;
    for (int k = 0; k < 12; ++k) {
        AcGePoint3dArray line;
        for (int n = 0; n < 3; ++n) {
            double x = u(rng), y = u(rng);
            line.append(L(x, y, Incline(x, y) + 1));
        }
        ASSERT_EQ(tin.InsertBreakline(line, v, nullptr), 1);
        ASSERT_EQ(CheckMesh(tin.Imp()->mesh), "") << "break line " << k;
        // every line point is on the surface at its own elevation
        for (int n = 0; n < line.length(); ++n) {
            double z;
            ASSERT_EQ(tin.Interpolate(line[n].x, line[n].y, z), 1);
            EXPECT_NEAR(z, line[n].z, 1e-6);
        }
    }
    for (int k = 0; k < 4; ++k) {
        double x = u(rng) * 0.8, y = u(rng) * 0.8;
        // With x and y below 80 the triangle ends before 95 and stays inside the square. The first
        // three clips cut holes; the last keeps only its inside, so the steps after it work on a
        // mesh that is mostly removed. Deleting is on for k = 1 and 3.
        ASSERT_EQ(tin.SetInnerBoundary(Pts({{x, y}, {x + 15, y + 3}, {x + 9, y + 14}}), 0, 1, k == 3 ? 0 : 1,
                                       k % 2, 0),
                  1);
        ASSERT_EQ(CheckMesh(tin.Imp()->mesh), "") << "clip " << k;
    }
    for (int k = 0; k < 20; ++k) {
        trimesh::Pool<trimesh::Vertex>::Cursor c(tin.Imp()->mesh.vertices);
        std::vector<trimesh::Vertex*> all;
        // The list is collected anew in each round, as the deletion before it can have released a
        // vertex and left its pointer stale.
        while (trimesh::Vertex* w = c.Next())
            if (w->type >= 0) all.push_back(w);
        ASSERT_FALSE(all.empty());
        trimesh::Vertex* w = all[std::size_t(rng() % all.size())];
        // The result is ignored: a vertex on the border is refused, and the mesh has to pass the
        // check either way.
        tin.DeletePoint(AcGePoint3d(w->x, w->y, 0));
        ASSERT_EQ(CheckMesh(tin.Imp()->mesh), "") << "delete " << k;
    }
    for (int k = 0; k < 20; ++k) {
        CSetOfPolylinesIterator out;
        // Ends range from -10 to 110, so sections can begin outside, cross removed parts or miss
        // altogether. A miss is skipped; a piece that is returned needs at least two points, all
        // of them on the surface.
        double x1 = u(rng) * 1.2 - 10, y1 = u(rng) * 1.2 - 10, x2 = u(rng) * 1.2 - 10, y2 = u(rng) * 1.2 - 10;
        if (!tin.Section(L(x1, y1), L(x2, y2), out)) continue;
        for (const auto& l : Lines(out)) {
            ASSERT_GE(l.size(), 2u);
            for (const AcGePoint3d& p : l) {
                double z;
                ASSERT_EQ(tin.Interpolate(p.x, p.y, z), 1);
                EXPECT_NEAR(z, p.z, 1e-6);
            }
        }
    }
}

TEST(Thin, BorderTrianglesBelowTheFactorAreCarved) {
    // The four triangles each have one border edge and the inner point as apex. For apexY 8 the
    // bottom is 8/30 = 0.27, below the factor 0.3, and the top 12/30 = 0.4; for 12 it is the other
    // way round. The sides, at 0.75, stay.
    struct Case {
        double apexY;
        bool bottomKept, topKept;
    } cases[] = {{8, false, true}, {12, true, false}};
    for (const Case& c : cases) {
        CTin tin;
        tin.SetTolerance(1e-7);
        CTerrainPoint last;
        AcArray<int> status;
        // heights over the border edges: bottom y/30, top (20-y)/30, sides 15/20
        ASSERT_EQ(tin.InsertPoints(Pts({{0, 0, 1}, {30, 0, 1}, {30, 20, 1}, {0, 20, 1}, {15, c.apexY, 1}}),
                                   last, status, nullptr),
                  1);
        EXPECT_EQ(tin.RemoveThinTriangles(0, 0.3), 1);
        Check(tin);
        EXPECT_EQ(Has(tin, 15, 1), c.bottomKept) << c.apexY;
        EXPECT_EQ(Has(tin, 15, 19), c.topKept) << c.apexY;
        EXPECT_TRUE(Has(tin, 1, 10));
        EXPECT_TRUE(Has(tin, 29, 10));
    }
}

TEST(Breakline, RevivesTheRemovedAreaItCrosses) {
    CTin tin;
    HoledTerrain(tin);
    ASSERT_FALSE(Has(tin, 25, 25));
    int mark = tin.Imp()->FindFreeMark();
    EXPECT_GE(mark, 8);
    CTerrainPoint v;
    ASSERT_EQ(tin.InsertBreakline(Pts({{5, 25, 6}, {45, 25, 10}}), v, nullptr), 1);
    Check(tin);
    EXPECT_TRUE(Has(tin, 25, 25));
    EXPECT_TRUE(Has(tin, 20, 30)) << "the whole hole comes back";
    // the draped forms do not revive
    CTin other;
    HoledTerrain(other);
    ASSERT_EQ(other.InsertBreakline(L(5, 25), L(45, 25), 0, 0), 1);
    Check(other);
    EXPECT_FALSE(Has(other, 25, 25));
}

TEST(Edits, ChangesCountOneEditQueriesNone) {
    CTin tin;
    Grid(tin, 4, Incline);
    CTerrainPoint v;
    double z = 0, below, above, total;
    AcGePoint3d hit;
    CSetOfPolylinesIterator set;
    CTinLocationIterator path;
    CTinTriangleIterator tris;
    AcGePoint2dArray plan;
    plan.append(AcGePoint2d(kX0 + 1, kY0 + 1));
    plan.append(AcGePoint2d(kX0 + 29, kY0 + 2));
    // The entries work on one terrain in table order, so each finds the edits of those before it,
    // and the operations capture the result variables above by reference. An attempt that is
    // refused counts as an edit too, as the two-point SetInnerBoundary shows.
    struct Case {
        const char* name;
        std::function<void()> op;
        int edits;
    } cases[] = {
        {"InsertBreakline",
         [&] {
             tin.InsertBreakline(Pts({{1, 1, 4}, {28, 27, 9}}), v, nullptr);
         },
         1},
        {"draped polyline",
         [&] {
             tin.InsertBreakline(Pts({{2, 28}, {28, 3}}), 0, 0);
         },
         1},
        {"draped segment", [&] { tin.InsertBreakline(L(3, 3), L(4, 28), 0, 0); }, 1},
        {"SetInnerBoundary refused",
         [&] {
             tin.SetInnerBoundary(Pts({{0, 0}, {1, 1}}), 0, 0, 0, 0, 0);
         },
         1},
        {"DeletePoint", [&] { tin.DeletePoint(L(10, 10)); }, 1},
        {"RemoveThinTriangles", [&] { tin.RemoveThinTriangles(0, 0.0); }, 1},
        {"RemoveConstraints", [&] { tin.RemoveConstraints(); }, 1},
        {"InsertInterpolatedPoint", [&] { tin.InsertInterpolatedPoint(kX0 + 14, kY0 + 13, z); }, 1},
        {"AdjustElevations", [&] { tin.AdjustElevations(1); }, 1},
        {"Volume", [&] { tin.Volume(0, AcGePoint3dArray(), below, above, total); }, 0},
        {"Area", [&] { tin.Area(0, AcGePoint3dArray(), below, above, total); }, 0},
        {"SurfaceArea", [&] { tin.SurfaceArea(total); }, 0},
        {"Section", [&] { tin.Section(L(1, 1), L(20, 25), set); }, 0},
        {"FindPath", [&] { tin.FindPath(kX0 + 1, kY0 + 1, kX0 + 20, kY0 + 25, path); }, 0},
        {"DrapePolyline", [&] { tin.DrapePolyline(plan, set); }, 0},
        {"IntersectRay", [&] { tin.IntersectRay(L(5, 5, 50), AcGeVector3d(1, 1, -1), hit); }, 0},
        {"GetTrianglesInPolygon",
         [&] {
             tin.GetTrianglesInPolygon(Pts({{1, 1}, {20, 1}, {5, 20}}), 0, 1, tris);
         },
         0},
    };
    // removing the constraints keeps the triangles, so the edges that were
    // constrained need not be Delaunay from then on
    bool delaunay = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = tin.GetEditCount();
        c.op();
        EXPECT_EQ(tin.GetEditCount(), before + c.edits);
        // Once false it stays false: the removal itself and the steps after it are checked without
        // the Delaunay part.
        delaunay = delaunay && std::string(c.name) != "RemoveConstraints";
        Check(tin, delaunay);
    }
}
