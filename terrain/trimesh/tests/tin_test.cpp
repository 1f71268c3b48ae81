// The terrain object: state, edit counting, queries on analytic planes,
// contours, boundaries, local topology, handles and iterators.
#include "check.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

// Because the surface is linear, any triangulation of its samples has the same elevation
// everywhere, so tests can compare against this formula. At 10 east and 10 north of the origin it
// gives 12.5 + 0.3 - 0.2 = 12.6.
double Plane(double x, double y) {
    return 12.5 + 0.03 * (x - kX0) - 0.02 * (y - kY0);
}

// A side x side grid (spacing 10) on the plane, slightly jittered inside.
AcGePoint3dArray PlaneGrid(int side, bool jitter = true) {
    // A fixed seed gives repeated calls the same points, so a failure can be reproduced.
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    AcGePoint3dArray a;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            // Border points stay unjittered, which keeps the hull an exact square: tests can
            // sample right up to its sides and count its border vertices. Point (i, j) is stored
            // at index i * side + j.
            bool inner = i > 0 && j > 0 && i < side - 1 && j < side - 1;
            double x = kX0 + i * 10.0 + (jitter && inner ? u(rng) : 0.0);
            double y = kY0 + j * 10.0 + (jitter && inner ? u(rng) : 0.0);
            // The elevation is taken at the jittered position, so moved points still lie on the
            // plane.
            a.append(AcGePoint3d(x, y, Plane(x, y)));
        }
    return a;
}

// Needs at least one point, since an empty array makes InsertPoints return 0. A failed ASSERT here
// leaves just this helper; the calling test runs on.
void Fill(CTin& tin, const AcGePoint3dArray& pts) {
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(pts, last, status, nullptr), 1);
}

std::vector<std::wstring> g_tinNotes;
void CollectTinNote(const wchar_t* text) {
    g_tinNotes.push_back(text);
}

// Rewinds the set first, so the result does not depend on earlier reading. The set is left at its
// end, and an empty set gives an empty vector.
std::vector<std::vector<AcGePoint3d>> TinLines(CSetOfPolylinesIterator& set) {
    std::vector<std::vector<AcGePoint3d>> out;
    set.Reset();
    while (set.NextPolyline()) {
        out.emplace_back();
        AcGePoint3d p;
        while (set.NextPoint(p))
            out.back().push_back(p);
    }
    return out;
}

} // namespace

TEST(Tin, FreshTerrain) {
    CTin tin;
    EXPECT_EQ(tin.GetEditCount(), 0);
    EXPECT_EQ(tin.IsModified(), 0);
    EXPECT_EQ(tin.GetProperty(), 1);
    EXPECT_EQ(tin.GetTolerance(), 1e-5);
    EXPECT_EQ(tin.GetDrapeTolerance(), 1e-5);
    EXPECT_STREQ(tin.GetFolder(), L"");
    EXPECT_STREQ(tin.GetFileName(), L"");
    EXPECT_EQ(tin.GetPointCount(), 0);
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    EXPECT_EQ(lo.x, -500.0);
    EXPECT_EQ(hi.y, 500.0);
    // With no points the elevation range is inverted, low above high, so it must not be read as a
    // real range.
    EXPECT_EQ(lo.z, double(FLT_MAX));
    EXPECT_EQ(hi.z, -double(FLT_MAX));
    double z = 7;
    EXPECT_EQ(tin.Interpolate(0, 0, z), 0);
    // A refused query leaves the caller's z as it was.
    EXPECT_EQ(z, 7);
}

TEST(Tin, EveryChangeCountsOneEditWhateverItsResult) {
    CTin tin;
    Fill(tin, PlaneGrid(4));
    // Taken after Fill, so the insertion's own edit is already included. FindTriangle below is a
    // query and must not raise the count, or the first case would fail.
    int before = tin.GetEditCount();
    CTerrainPoint p, q;
    AcArray<int> status;
    CTinTriangle tri;
    ASSERT_EQ(tin.FindTriangle(kX0 + 15, kY0 + 15, tri), 1);
    // The cases share one terrain and run in order: the triangle is hidden before it is shown, and
    // Reset comes last because it discards the mesh that tri refers to.
    struct Case {
        const char* name;
        std::function<void()> op;
    } cases[] = {
        {"empty InsertPoints",
         [&] { EXPECT_EQ(tin.InsertPoints(AcGePoint3dArray(), p, status, nullptr), 0); }},
        {"SetElevation off a vertex",
         [&] { EXPECT_EQ(tin.SetElevation(AcGePoint3d(kX0 + 5.5, kY0 + 4.5, 0), 1), 0); }},
        {"SetElevation with flag", [&] { EXPECT_EQ(tin.SetElevation(AcGePoint3d(kX0, kY0, 0), 3.0, 0), 1); }},
        {"Constrain", [&] { EXPECT_EQ(tin.Constrain(0, 0, 0), 0); }},
        {"InsertBreakline placeholder", [&] { EXPECT_EQ(tin.InsertBreakline(0, 0, 0, 0, 0), 0); }},
        {"HideTriangle", [&] { EXPECT_EQ(tin.HideTriangle(tri), 1); }},
        {"ShowTriangle", [&] { EXPECT_EQ(tin.ShowTriangle(tri), 1); }},
        {"FlipEdge of non-vertices",
         [&] {
             EXPECT_EQ(tin.FlipEdge({1, 1, 0}, {2, 2, 0}, p, q), 0);
         }},
        {"InsertPoint", [&] { EXPECT_EQ(tin.InsertPoint(AcGePoint3d(kX0 + 3, kY0 + 3, 1), p, nullptr), 0); }},
        {"Reset", [&] { tin.Reset(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.op();
        // Expects exactly one more edit, even for calls that return 0. An operation built on
        // another counting operation would fail here by counting twice.
        EXPECT_EQ(tin.GetEditCount(), ++before);
        EXPECT_EQ(tin.IsModified(), 1);
    }
}

TEST(Tin, InterpolationIsExactOnAPlane) {
    CTin tin;
    tin.SetTolerance(1e-7);
    AcGePoint3dArray pts = PlaneGrid(12);
    Fill(tin, pts);
    ASSERT_EQ(trimesh::CheckMesh(tin.Imp()->mesh), "");
    std::mt19937 rng(4);
    // Twelve points at spacing 10 span 0 to 110, so each sample falls on the surface.
    std::uniform_real_distribution<double> u(0.0, 110.0);
    for (int i = 0; i < 500; ++i) {
        double x = kX0 + u(rng), y = kY0 + u(rng), z = 0;
        ASSERT_EQ(tin.Interpolate(x, y, z), 1);
        EXPECT_NEAR(z, Plane(x, y), 1e-7);
    }
    double z = 0;
    // Index 5 is i = 0, j = 5, the border vertex 50 north of the origin. The comparison is exact
    // because a vertex must answer its stored elevation, not a weighted one.
    ASSERT_EQ(tin.Interpolate(pts[5].x, pts[5].y, z), 1); // on a vertex: its own elevation
    EXPECT_EQ(z, pts[5].z);
    // Lies midway between the border vertices at 30 and 40 on the south side, so a position on the
    // hull itself counts as inside.
    ASSERT_EQ(tin.Interpolate(kX0 + 35.0, kY0, z), 1); // on a hull edge
    EXPECT_NEAR(z, Plane(kX0 + 35.0, kY0), 1e-9);
    // A marker value: both queries below lie one unit outside the hull and must leave it
    // untouched.
    z = -1;
    EXPECT_EQ(tin.Interpolate(kX0 - 1.0, kY0 + 5.0, z), 0);
    EXPECT_EQ(tin.Interpolate(kX0 + 5.0, kY0 + 111.0, z), 0);
    EXPECT_EQ(z, -1);
}

TEST(Tin, ContoursOfAPlaneAreStraightLinesAtTheLevel) {
    CTin tin;
    Fill(tin, PlaneGrid(10));
    CSetOfPolylinesIterator set;
    // The grid spans 90 units each way, so its elevations run from 12.5 - 1.8 = 10.7 to 12.5 + 2.7
    // = 15.2 and all three levels cross it.
    for (double level : {12.0, 13.7, 14.9}) {
        ASSERT_EQ(tin.Contour(level, set), 1);
        auto lines = TinLines(set);
        // A level cuts a plane in one straight line, so a second polyline would mean that the
        // pieces from neighbouring triangles were not joined.
        ASSERT_EQ(lines.size(), 1u) << level;
        ASSERT_GE(lines[0].size(), 2u);
        for (std::size_t k = 0; k < lines[0].size(); ++k) {
            const AcGePoint3d& p = lines[0][k];
            // Exact, because contour points must carry the requested level itself and not an
            // interpolated value that is nearly equal.
            EXPECT_EQ(p.z, level);
            EXPECT_NEAR(Plane(p.x, p.y), level, 1e-9);
            if (k > 0) {
                EXPECT_FALSE(p.x == lines[0][k - 1].x && p.y == lines[0][k - 1].y);
            }
        }
    }
    // The set still holds the previous contour, so this also checks that a level off the surface
    // empties it.
    tin.Contour(-100.0, set);
    EXPECT_EQ(set.IsValid(), 0);
    tin.Contour(1000.0, set);
    EXPECT_EQ(set.IsValid(), 0);
}

TEST(Tin, ContourAroundAHillIsClosedAndLeavesNoMarks) {
    AcGePoint3dArray pts;
    for (int ring = 1; ring <= 4; ++ring)
        for (int k = 0; k < 12 * ring; ++k) {
            double a = 2 * M_PI * k / (12 * ring), r = 10.0 * ring;
            // A cone dropping one unit per unit of radius: the rings lie at 90, 80, 70 and 60
            // around a peak of 100. Level 75 therefore runs between the second and third rings,
            // clear of all vertices.
            pts.append(AcGePoint3d(kX0 + r * std::cos(a), kY0 + r * std::sin(a), 100.0 - r));
        }
    pts.append(AcGePoint3d(kX0, kY0, 100.0));
    CTin tin;
    Fill(tin, pts);
    CSetOfPolylinesIterator set;
    tin.Contour(75.0, set);
    auto lines = TinLines(set);
    ASSERT_EQ(lines.size(), 1u);
    // A closed contour repeats its first point at the end.
    EXPECT_TRUE(lines[0].front().isEqualTo(lines[0].back()));
    // a level through vertices: each vertex once, never twice in a row
    tin.Contour(80.0, set);
    lines = TinLines(set);
    ASSERT_FALSE(lines.empty());
    for (auto& line : lines)
        for (std::size_t k = 1; k < line.size(); ++k) {
            EXPECT_FALSE(line[k].isEqualTo(line[k - 1]));
            // Level 80 is exactly the second ring, so its points must be the ring's vertices. The
            // middle of an edge between two neighbours, 15 degrees apart, would be at radius 20 *
            // cos(7.5°), about 19.83, and fail.
            EXPECT_NEAR(std::hypot(line[k].x - kX0, line[k].y - kY0), 20.0, 1e-9);
        }
    // no visit marks remain: every live triangle is still live
    CTinTriangleIterator it;
    // Flag 0 walks hidden triangles too, so a mark left on one of those is also found.
    tin.GetTriangles(it, 0);
    CTinTriangle t;
    while (it.GetNext(t)) {
        double attr = static_cast<trimesh::Triangle*>(t.GetRecord())->attr;
        EXPECT_TRUE(attr == 0.0 || attr == -1.0);
    }
}

TEST(Tin, BoundariesOfAGridAndItsHoles) {
    CTin tin;
    Fill(tin, PlaneGrid(5, false));
    CSetOfPolylinesIterator set;
    tin.GetOuterBoundary(set);
    auto outer = TinLines(set);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].size(), 17u); // 16 border vertices, the first repeated
    EXPECT_TRUE(outer[0].front().isEqualTo(outer[0].back()));
    for (auto& p : outer[0]) {
        // Exact comparison works because the grid is built without jitter from the same sums, such
        // as kX0 + 4 * 10.
        bool onBorder = p.x == kX0 || p.y == kY0 || p.x == kX0 + 40 || p.y == kY0 + 40;
        EXPECT_TRUE(onBorder);
    }
    tin.GetInnerBoundary(set);
    EXPECT_EQ(set.IsValid(), 0);
    // one hidden triangle inside: a three-point hole
    CTinTriangle t;
    // The offset inside its 10 x 10 cell is (1, 2), off both diagonals, so the point is strictly
    // inside one triangle whichever way the cell is split.
    ASSERT_EQ(tin.FindTriangle(kX0 + 21, kY0 + 22, t), 1);
    tin.HideTriangle(t);
    tin.GetInnerBoundary(set);
    auto holes = TinLines(set);
    ASSERT_EQ(holes.size(), 1u);
    // A single-triangle ring is returned without repeating its first point, unlike longer rings;
    // callers cannot rely on front equalling back here.
    EXPECT_EQ(holes[0].size(), 3u);
    // its neighbour too: a clockwise ring
    CTinTriangle n1, n2, n3;
    // The triangle lies in an inner cell, so all its neighbours are live and hiding any one of
    // them joins two triangles into a four-cornered hole.
    t.GetNeighbours(n1, n2, n3);
    tin.HideTriangle(n2);
    tin.GetInnerBoundary(set);
    holes = TinLines(set);
    ASSERT_EQ(holes.size(), 1u);
    // Four corners plus the repeated first point.
    EXPECT_EQ(holes[0].size(), 5u);
    // Shoelace sum, twice the signed area and negative for a clockwise ring. Two triangles of 50
    // each give about -200. The loop needs the repeated first point to close the ring.
    double area = 0;
    for (std::size_t i = 0; i + 1 < holes[0].size(); ++i)
        area += holes[0][i].x * holes[0][i + 1].y - holes[0][i + 1].x * holes[0][i].y;
    EXPECT_LT(area, 0.0);
    // a point in the hole is outside; on its rim it is on the surface
    double z;
    EXPECT_EQ(tin.Interpolate(kX0 + 21, kY0 + 22, z), 0);
}

TEST(Tin, OneTriangleTerrain) {
    CTin tin;
    AcGePoint3dArray pts;
    pts.append({kX0, kY0, 1});
    pts.append({kX0 + 10, kY0, 2});
    pts.append({kX0, kY0 + 10, 3});
    Fill(tin, pts);
    CSetOfPolylinesIterator set;
    tin.GetOuterBoundary(set);
    auto outer = TinLines(set);
    ASSERT_EQ(outer.size(), 1u);
    // As with a one-triangle hole, three points and no repeated first one.
    EXPECT_EQ(outer[0].size(), 3u);
    CTinEdgeIterator edges;
    tin.GetEdges(edges);
    EXPECT_EQ(edges.Count(), 3);
    pts.removeAll();
    // The new point lies beyond the slanted side, so the second triangle shares that edge and adds
    // two: 3 + 2 = 5.
    pts.append({kX0 + 10, kY0 + 10, 4});
    Fill(tin, pts);
    tin.GetEdges(edges);
    EXPECT_EQ(edges.Count(), 5);
}

TEST(Tin, PointsElevationsAndTheirRange) {
    CTin tin;
    AcGePoint3dArray pts = PlaneGrid(4, false);
    Fill(tin, pts);
    CTerrainPoint v;
    EXPECT_EQ(tin.FindPoint(pts[5].x, pts[5].y, pts[5].z, v), 1);
    EXPECT_EQ(v.GetZ(), pts[5].z);
    // FindPoint matches elevation as well as plan position; either one being off is a miss.
    EXPECT_EQ(tin.FindPoint(pts[5].x, pts[5].y, pts[5].z + 1, v), 0);
    EXPECT_EQ(tin.FindPoint(pts[5].x + 3, pts[5].y, pts[5].z, v), 0);
    AcGePoint3d lo, hi;
    tin.GetExtents(lo, hi);
    double top = hi.z;
    // the highest vertex lowered: the range is recomputed
    int highest = 0;
    // Finds the corner 30 east, at 12.5 + 0.9 = 13.4. Lowering it leaves 13.2 as the highest, and
    // the old low of 11.9 gives way to 6.9.
    for (int i = 0; i < pts.length(); ++i)
        if (pts[i].z > pts[highest].z) highest = i;
    double low = lo.z;
    ASSERT_EQ(tin.SetElevation(pts[highest], low - 5), 1);
    tin.GetExtents(lo, hi);
    EXPECT_LT(hi.z, top); // recomputed: the next highest
    EXPECT_EQ(lo.z, low - 5);
    // a point on an existing vertex: status 1, the handle is that vertex, the new elevation wins
    CTerrainPoint last;
    AcArray<int> status;
    AcGePoint3dArray again;
    again.append(AcGePoint3d(pts[6].x, pts[6].y, 99.0));
    CTinFileErrorReporter reporter(0, 0, 0, 0);
    ASSERT_EQ(tin.InsertPoints(again, last, status, &reporter), 1);
    EXPECT_EQ(status[0], 1);
    EXPECT_EQ(last.GetX(), pts[6].x);
    EXPECT_EQ(last.GetZ(), 99.0);
    EXPECT_EQ(tin.GetPointCount(), pts.length() + 1); // the merged record is still counted
    EXPECT_EQ(reporter.Query(), 0);
    // coordinates that are not numbers are refused, the others go in
    AcGePoint3dArray bad;
    bad.append(AcGePoint3d(kX0 + 12, kY0 + 13, 1));
    bad.append(AcGePoint3d(std::nan(""), kY0, 1));
    bad.append(AcGePoint3d(kX0, HUGE_VAL, 1));
    // Returns 1 although two of the three points are refused: the result does not report refusals,
    // so callers must read the status array.
    ASSERT_EQ(tin.InsertPoints(bad, last, status, nullptr), 1);
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(status[1], 2);
    EXPECT_EQ(status[2], 2);
    // One more than before: the accepted point is counted and the refused ones leave no record.
    EXPECT_EQ(tin.GetPointCount(), pts.length() + 2);
    EXPECT_EQ(trimesh::CheckMesh(tin.Imp()->mesh), "");
}

TEST(Tin, NeighboursAndEdgeFlip) {
    CTin tin;
    Fill(tin, PlaneGrid(5, false));
    CTerrainPoint centre;
    ASSERT_EQ(tin.FindPoint(kX0 + 20, kY0 + 20, Plane(kX0 + 20, kY0 + 20), centre), 1);
    CTerrainPointIterator ring;
    ASSERT_EQ(tin.GetNeighbourPoints(centre, ring), 1);
    std::vector<CTerrainPoint> around;
    CTerrainPoint p;
    while (ring.NextPoint(p))
        around.push_back(p);
    // An inner grid vertex has at least its four axis neighbours, and the closing repeat makes
    // five entries.
    ASSERT_GE(around.size(), 5u);
    EXPECT_TRUE(around.front() == around.back()); // a closed ring around an inner vertex
    // Neighbours are 10 away along the axes or 14.14 across a cell; the next vertices on the axes
    // are 20 away, so 15 separates them.
    for (std::size_t i = 0; i + 1 < around.size(); ++i)
        EXPECT_LE(std::hypot(around[i].GetX() - centre.GetX(), around[i].GetY() - centre.GetY()), 15.0);

    // a square of two triangles: flip its diagonal and back
    CTin square;
    // The uneven heights 9 and 11 keep the four corners off a common circle, so the Delaunay
    // diagonal is unique, while the shape stays convex and can be flipped.
    AcGePoint3dArray q;
    q.append({kX0, kY0, 0});
    q.append({kX0 + 10, kY0, 0});
    q.append({kX0 + 10, kY0 + 9, 0});
    q.append({kX0, kY0 + 11, 0});
    Fill(square, q);
    CTinEdgeIterator edges;
    square.GetEdges(edges);
    ASSERT_EQ(edges.Count(), 5);
    CTerrainPoint c, d;
    int flipped = 0;
    // Tries the corner pairs until one flips, so the test need not know the diagonal. Sides are
    // refused; here q[0]-q[1] fails and q[0]-q[2] succeeds.
    for (int i = 0; i < 4 && !flipped; ++i)
        for (int j = i + 1; j < 4 && !flipped; ++j)
            if (square.FlipEdge(q[i], q[j], c, d)) flipped = 1;
    ASSERT_EQ(flipped, 1);
    // c and d come back as the ends of the new diagonal, so flipping that restores the first one.
    // The points are passed by value, which lets the same handles serve as outputs.
    EXPECT_EQ(square.FlipEdge(c.GetPoint(), d.GetPoint(), c, d), 1);
    EXPECT_EQ(trimesh::CheckMesh(square.Imp()->mesh, false), "");
    // hull edges have a removed triangle across: refused
    EXPECT_EQ(square.FlipEdge(q[0], q[1], c, d), 0);
}

TEST(Tin, BreakLineEdgesAreNotFlipped) {
    AcGePoint3dArray pts = PlaneGrid(6);
    AcGePoint3dArray line;
    line.append({kX0 + 5, kY0 + 5, 1});
    line.append({kX0 + 45, kY0 + 40, 1});
    AcGeVoidPointerArray lines;
    // The list holds an untyped pointer to the array itself, so line must stay alive until the
    // constructor has read it.
    lines.append(&line);
    CTin tin(pts, lines, 0, 0, 0);
    EXPECT_EQ(trimesh::CheckMesh(tin.Imp()->mesh), "");
    // Without this the loop below could pass by finding no constraint at all.
    EXPECT_GT(tin.Imp()->mesh.subsegs.Live(), 0u);
    // every constraint piece refuses a flip
    trimesh::Pool<trimesh::Subseg>::Cursor cur(tin.Imp()->mesh.subsegs);
    while (trimesh::Subseg* s = cur.Next()) {
        // The pool walk also yields dead records, whose contents must not be tested.
        if (trimesh::Mesh::IsDead(s)) continue;
        CTerrainPoint c, d;
        AcGePoint3d a(s->v[0]->x, s->v[0]->y, 0), b(s->v[1]->x, s->v[1]->y, 0);
        EXPECT_EQ(tin.FlipEdge(a, b, c, d), 0);
        EXPECT_EQ(s->mark, 2);
    }
}

TEST(Tin, IteratorsWalkThePools) {
    CTin tin;
    AcGePoint3dArray pts = PlaneGrid(4, false);
    // Makes 17 records for 16 positions.
    pts.append(pts[3]); // a duplicate: its record is walked too
    Fill(tin, pts);
    CTerrainPointIterator a, b;
    tin.GetPoints(a);
    tin.GetPoints(b);
    CTerrainPoint p;
    int n = 0;
    // There is no current point until the first NextPoint.
    EXPECT_EQ(a.Current(p), 0);
    while (a.NextPoint(p)) {
        ++n;
        CTerrainPoint q;
        // Each iterator keeps its own position, so advancing one does not move the other.
        ASSERT_EQ(b.NextPoint(q), 1); // two walks side by side
        EXPECT_TRUE(p == q);
    }
    EXPECT_EQ(n, pts.length());
    CTinTriangle t;
    ASSERT_EQ(tin.FindTriangle(kX0 + 11, kY0 + 12, t), 1);
    tin.HideTriangle(t);
    CTinTriangleIterator live, all;
    tin.GetTriangles(live, 1);
    tin.GetTriangles(all, 0);
    int nLive = 0, nAll = 0, hidden = 0;
    CTinTriangle x;
    while (live.GetNext(x)) {
        ++nLive;
        EXPECT_FALSE(x == t);
    }
    while (all.GetNext(x)) {
        ++nAll;
        hidden += x.IsVisible() ? 0 : 1;
    }
    // Nine cells of two triangles make 18, less the hidden one.
    EXPECT_EQ(nLive, 17);
    // The full walk also meets the removed triangles that lie outside the hull.
    EXPECT_GT(nAll, nLive);
    EXPECT_GT(hidden, 1);
    // Rewinds an iterator that has already run to its end.
    live.Reset();
    EXPECT_EQ(live.GetNext(x), 1);
}

TEST(Tin, HandlesAndSets) {
    CTin tin;
    Fill(tin, PlaneGrid(3, false));
    CTinTriangle t, u;
    ASSERT_EQ(tin.FindTriangle(kX0 + 3, kY0 + 4, t), 1);
    CTinEdge e0, e1, e2;
    t.GetEdges(e0, e1, e2);
    EXPECT_FALSE(e0 == e1);
    EXPECT_TRUE(e0 == e0);
    u.Set(t.GetRecord(), (t.GetOrientation() + 1) % 3, 0);
    EXPECT_TRUE(t == u); // orientation ignored
    CTinLocation fresh;
    // A new location has the same kind as one off the surface, as the failed Locate below shows.
    EXPECT_EQ(fresh.GetKind(), 3);
    CTinLocation in;
    ASSERT_EQ(tin.Locate(kX0 + 3, kY0 + 4, in), 1);
    EXPECT_EQ(in.GetKind(), 0);
    CTinEdge e;
    CTerrainPoint v;
    // Kind 0 is strictly inside a triangle, so there is no edge or vertex to hand out.
    EXPECT_EQ(in.GetEdge(e), 0);
    EXPECT_EQ(in.GetVertex(v), 0);
    ASSERT_EQ(tin.Locate(kX0 + 10, kY0 + 10, in), 1);
    EXPECT_EQ(in.GetKind(), 2);
    EXPECT_EQ(in.GetVertex(v), 1);
    EXPECT_EQ(v.GetX(), kX0 + 10);
    EXPECT_EQ(tin.Locate(kX0 - 10, kY0, in), 0);
    EXPECT_EQ(in.GetKind(), 3);
    ASSERT_EQ(tin.FindEdge(kX0 + 5, kY0, e), 1);
    CTinEdge opposite;
    EXPECT_EQ(tin.GetOppositeEdge(e, opposite), 0); // a hull edge: removed on the other side
    CTinTriangle across;
    // Unlike GetOppositeEdge, this succeeds across a hull edge and hands out the hidden triangle
    // there, so callers must check IsVisible.
    EXPECT_EQ(tin.GetAdjacentTriangle(e, across), 1);
    EXPECT_EQ(across.IsVisible(), 0);

    CSetOfPolylinesIterator set;
    AcGePoint3d p;
    EXPECT_EQ(set.NextPoint(p), 0);
    EXPECT_EQ(set.Current(p), 0);
    // AddPoint opens the first polyline by itself. The next point is 0.0001 away in plan, under
    // the tolerance of 0.001, and replaces this one despite the different elevation, leaving one
    // point.
    set.AddPoint({0, 0, 1}, 1e-3);
    set.AddPoint({0, 0.0001, 5}, 1e-3); // same plan position within the tolerance: replaces
    set.StartPolyline();                // a one-point polyline is dropped
    set.AddPoint({1, 1, 1}, 1e-3);
    set.AddPoint({2, 2, 2}, 1e-3);
    EXPECT_EQ(set.NumPolylines(), 1);
    set.Reset();
    ASSERT_EQ(set.NextPolyline(), 1);
    EXPECT_EQ(set.NextPoint(p), 1);
    // Running out of polylines does not disturb the reading position in the last one.
    EXPECT_EQ(set.NextPolyline(), 0);
    EXPECT_EQ(set.NextPoint(p), 1); // still reads the last polyline where it stopped
    EXPECT_EQ(p.x, 2);
}

TEST(Tin, PlaceholdersNotifyTheirSignature) {
    g_tinNotes.clear();
    // The notifier is shared by the whole process, so the old one is put back below. The checks in
    // between are EXPECTs, which do not return early and skip that.
    trimesh::Notifier old = trimesh::SetNotifier(&CollectTinNote);
    {
        CTin tin;
        WatershedInfo info;
        // Sends two notes, the signature and then the argument values.
        EXPECT_EQ(tin.GetOneWatershed(2.5, 3.0, info), 1);
        EXPECT_EQ(tin.HasAHydrologyModel(), 1);
        EXPECT_EQ(tin.BuildHydrologyModel(1.5, 2), 1);
        // The four-argument form returns 0 and sends no note, which is why five notes are
        // expected: two, one, one and one from the other calls.
        EXPECT_EQ(tin.BuildHydrologyModel(1.5, 2, 3, 4), 0);
        CTin placeholder(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        EXPECT_EQ(placeholder.GetPointCount(), 0);
        // These placeholders do not count as edits, unlike Constrain and the five-integer
        // InsertBreakline.
        EXPECT_EQ(tin.GetEditCount(), 0);
    }
    trimesh::SetNotifier(old);
    ASSERT_EQ(g_tinNotes.size(), 5u);
    EXPECT_EQ(g_tinNotes[0], L"DEM:int CTin::GetOneWatershed(double, double, WatershedInfo&)");
    EXPECT_EQ(g_tinNotes[1], L"2.500000,3.000000");
    EXPECT_EQ(g_tinNotes[2], L"DEM:int CTin::HasAHydrologyModel()");
    EXPECT_EQ(g_tinNotes[3], L"DEM:int CTin::BuildHydrologyModel(1.500000,2)");
    EXPECT_EQ(g_tinNotes[4], L"DEM:CTin::CTin(AcGePoint3d, AcGePoint3d)");
}

namespace {
std::wstring g_trace;
void Sink(const wchar_t* text) {
    g_trace = text;
}
} // namespace

TEST(Tin, TraceAndKernelException) {
    g_trace = L"untouched";
    // With no sink installed the call must do nothing, not even fail.
    trimesh::KernelTrace(L"%ls", L"nothing installed");
    EXPECT_EQ(g_trace, L"untouched");
    trimesh::SetKernelTraceSink(&Sink);
    std::wstring longText(3000, L'x');
    trimesh::KernelTrace(L"%ls", longText.c_str());
    trimesh::SetKernelTraceSink(nullptr);
    // Long messages are cut to 2047 characters instead of being dropped or overrunning.
    EXPECT_EQ(g_trace.size(), 2047u);

    try {
        trimesh::ThrowKernelError();
        // Reached when nothing was thrown; FAIL then leaves the test.
        FAIL();
    } catch (CException* e) {
        wchar_t buf[64] = L"keep";
        // A buffer size of zero must be refused without writing even a terminator.
        EXPECT_EQ(e->GetErrorMessage(buf, 0), FALSE);
        EXPECT_STREQ(buf, L"keep");
        UINT help = 5;
        EXPECT_EQ(e->GetErrorMessage(buf, 64, &help), TRUE);
        EXPECT_STREQ(buf, L"三角网库内部错误!");
        EXPECT_EQ(help, 0u);
        // CException objects are caught by pointer and the catcher has to release them through
        // Delete.
        e->Delete();
    }
}

TEST(Tin, CopiesCarryTheSurfaceAndTheFileState) {
    CTin a;
    Fill(a, PlaneGrid(6));
    // The trailing separator is dropped when stored, so GetFolder below returns the path without
    // it.
    a.SetFilePath(L"C:\\terrain\\", L"ground");
    a.SetProperty(7);
    CTin b(a);
    AcArray<BYTE> sa, sb;
    a.Save(sa);
    b.Save(sb);
    // Equal streams show that the copied surface matches without comparing meshes piece by piece.
    EXPECT_TRUE(sa == sb);
    EXPECT_STREQ(b.GetFileName(), L""); // the copy constructor copies the surface only
    CTin c;
    c.CopyFrom(b);
    // Assigns over a terrain that already has a surface. Unlike copy construction, assignment also
    // takes over folder, name, property and edit count.
    c = a;
    EXPECT_STREQ(c.GetFolder(), L"C:\\terrain");
    EXPECT_STREQ(c.GetFileName(), L"ground");
    EXPECT_EQ(c.GetEditCount(), a.GetEditCount());
    EXPECT_EQ(c.GetProperty(), 7);
}

TEST(Tin, ABrokenTerrainRefusesUntilReset) {
    // what a change that failed half-way leaves behind
    CTin tin;
    Fill(tin, PlaneGrid(4));
    // Sets the flag directly, so no kernel failure has to be provoked.
    tin.Imp()->broken = true;
    double z = 0;
    CTerrainPoint p;
    AcArray<int> status;
    AcArray<BYTE> data;
    CSetOfPolylinesIterator set;
    EXPECT_EQ(tin.Interpolate(kX0 + 5, kY0 + 5, z), 0);
    // Four points, so the 0 comes from the broken state and not from an empty array.
    EXPECT_EQ(tin.InsertPoints(PlaneGrid(2), p, status, nullptr), 0);
    EXPECT_EQ(tin.Save(data), 0);
    // This grid runs from 11.9 to 13.4, so level 13 would give a line on a working terrain.
    tin.Contour(13.0, set);
    EXPECT_EQ(set.IsValid(), 0);
    CTin copy(tin);
    // Copying a broken terrain gives an empty one instead of carrying over the damaged mesh.
    EXPECT_EQ(copy.GetPointCount(), 0);
    tin.Reset();
    Fill(tin, PlaneGrid(4));
    // The same position that was refused above now answers, so Reset has cleared the broken state.
    EXPECT_EQ(tin.Interpolate(kX0 + 5, kY0 + 5, z), 1);
}
