// Survey points that come close together: shot twice, merged from two files,
// a tolerance or a few apart. Whatever the kernel keeps must be the Delaunay
// triangulation of the vertices it keeps (no vertex strictly inside a live
// triangle's circumcircle, by the exact test) over their whole convex hull;
// points within the tolerance of others merge or are refused (status 2), and
// no input ends in an internal error.
#include "check.h"
#include "predicates.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace trimesh;

namespace {

const double* NearXY(const Vertex* v) {
    return &v->x;
}

// Twice the plan area of (a, b, c), from the survey origin (the differences
// of nearby survey coordinates are exact).
double NearTwiceArea(const double* a, const double* b, const double* c) {
    const double ax = a[0] - kX0, ay = a[1] - kY0;
    return (b[0] - kX0 - ax) * (c[1] - kY0 - ay) - (b[1] - kY0 - ay) * (c[0] - kX0 - ax);
}

std::string NearFault(const char* what, const Vertex* a, const Vertex* b) {
    char text[200];
    std::snprintf(text, sizeof text, "%s at (%.17g, %.17g)-(%.17g, %.17g)", what, a->x, a->y, b->x, b->y);
    return text;
}

// The live surface against the Delaunay triangulation of the kept vertices.
struct NearSurface {
    std::string fault; // empty when it is that triangulation
    std::size_t triangles = 0, vertices = 0;
    double area = 0, hullArea = 0; // of the live triangles, of the vertices' convex hull
};

NearSurface ExamineNear(CTinImp& tin) {
    Mesh& m = tin.mesh;
    NearSurface s;
    s.fault = CheckMesh(m, false);
    std::vector<const Vertex*> kept;
    Pool<Vertex>::Cursor vc(m.vertices);
    while (const Vertex* v = vc.Next())
        if (v->type != kDeadVertex && v->type != kUndeadVertex) kept.push_back(v);
    s.vertices = kept.size();
    const auto live = [&](const Triangle* t) {
        return t != m.dummytri() && !Mesh::IsDead(t) && t->attr == 0.0;
    };
    std::vector<std::pair<const Vertex*, const Vertex*>> border;
    Pool<Triangle>::Cursor tc(m.triangles);
    while (Triangle* t = tc.Next()) {
        if (!live(t)) continue;
        ++s.triangles;
        s.area += NearTwiceArea(NearXY(t->v[0]), NearXY(t->v[1]), NearXY(t->v[2])) / 2;
        for (int o = 0; o < 3; ++o) {
            const OTri e{t, o};
            const Vertex *a = Mesh::Org(e), *b = Mesh::Dest(e);
            if (m.IsBounding(a) && s.fault.empty())
                s.fault = NearFault("live triangle at a bounding corner", a, b);
            const OTri n = Mesh::Sym(e);
            if (!live(n.t)) {
                border.push_back({a, b});
            } else if (s.fault.empty() && !m.HasSubseg(e) &&
                       InCircle(NearXY(a), NearXY(b), NearXY(Mesh::Apex(e)), NearXY(Mesh::Apex(n))) > 0) {
                s.fault = NearFault("a vertex strictly inside the circumcircle across", a, b);
            }
        }
    }
    // The live region is the kept vertices' convex hull when no vertex lies
    // beyond any edge of its border (a hole or a dent has some).
    for (const auto& [a, b] : border)
        for (const Vertex* v : kept)
            if (s.fault.empty() && Orient2d(NearXY(a), NearXY(b), NearXY(v)) < 0)
                s.fault = NearFault("a kept vertex beyond the border edge", a, b);
    std::vector<const Vertex*> sorted(kept);
    std::sort(sorted.begin(), sorted.end(),
              [](const Vertex* a, const Vertex* b) { return a->x < b->x || (a->x == b->x && a->y < b->y); });
    std::vector<const Vertex*> hull(2 * sorted.size() + 1);
    std::size_t k = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) { // lower chain, then upper (monotone chain)
        while (k >= 2 && Orient2d(NearXY(hull[k - 2]), NearXY(hull[k - 1]), NearXY(sorted[i])) <= 0)
            --k;
        hull[k++] = sorted[i];
    }
    for (std::size_t i = sorted.size() - 1, low = k + 1; i-- > 0;) {
        while (k >= low && Orient2d(NearXY(hull[k - 2]), NearXY(hull[k - 1]), NearXY(sorted[i])) <= 0)
            --k;
        hull[k++] = sorted[i];
    }
    for (std::size_t i = 1; i + 2 < k; ++i)
        s.hullArea += NearTwiceArea(NearXY(hull[0]), NearXY(hull[i]), NearXY(hull[i + 1])) / 2;
    return s;
}

std::vector<P3> FivePointsKeepingThreeTriangles() {
    return {{500058.43735443195, 3000039.6572964774, 107.8066694442772},
            {500028.7038071903, 3000095.2833311413, 109.02452491213022},
            {500058.4373544913, 3000039.6572965956, 107.8066694442772},
            {500062.6018021586, 3000005.547765489, 109.14298084546084},
            {500092.68841441633, 3000083.1658017766, 104.77040744582919}};
}

std::vector<P3> FivePointsWithOneInsideALiveCircle() {
    return {{500052.45455205825, 3000078.9640364065, 102.06314228041887},
            {500037.03085266385, 3000066.769578177, 106.1107840036006},
            {500060.15477564523, 3000090.4921259303, 101.58772484469701},
            {500051.8800765541, 3000089.461380536, 107.97588665384866},
            {500060.154775722, 3000090.492125866, 101.58772484469701}};
}

// Three pairs about 2e-7 apart among 64 points: the split of an edge by a
// point moved onto it turned a triangle clockwise, and the batch ended in an
// internal error.
std::vector<P3> SixtyFourPointsWithThreeClosePairs() {
    return {
        {501744.43058460037, 3001296.3889414966, 117.10261657802103},
        {500941.9682583344, 3001689.6274563465, 131.28984089593143},
        {500002.88856768544, 3000808.5748585504, 102.66501101082089},
        {501635.5708996584, 3001624.18196694, 75.76119225055821},
        {500647.60223862797, 3000893.125960572, 76.42208076404563},
        {500870.71007685707, 3000517.031950406, 89.76784328438558},
        {501684.2589348126, 3000723.6043837876, 103.6806521794848},
        {501819.62745052483, 3000576.8085800475, 85.24415811939984},
        {500721.26382386225, 3000236.0994047015, 132.1044677669509},
        {500735.1667431932, 3000697.8576652706, 74.8795240366238},
        {500815.4969367136, 3001270.056128599, 141.4788301884201},
        {501524.79087192996, 3000076.1749394415, 61.98115627851526},
        {501106.96815287624, 3001445.012977348, 123.1829640668719},
        {500718.29099718505, 3000926.4022962614, 85.19002241867054},
        {501910.40646984, 3001413.6893203836, 107.23859477865707},
        {500595.2508226055, 3001254.129780543, 131.1462588519366},
        {501392.3221007208, 3001555.285707095, 87.98791438833723},
        {500852.37417707604, 3000929.778075637, 95.15348806919606},
        {501375.08752169926, 3000116.939565322, 65.94918277271483},
        {500012.0603318234, 3001644.9492840166, 101.35625546557458},
        {501415.47889266355, 3000202.4178522644, 57.72934877975949},
        {500253.7308723894, 3000390.914008559, 122.07664247632486},
        {500184.84835596225, 3000914.638502501, 75.24861482660758},
        {500660.4415421292, 3000919.046315818, 80.12389235558129},
        {500719.1786629019, 3001019.5918616517, 99.21050390502036},
        {500409.6873832783, 3001968.1749759195, 138.02078439353974},
        {501365.50953549595, 3001966.274392464, 71.28559434837597},
        {500130.7285376133, 3001084.4627174665, 79.09869755544223},
        {501819.6274506916, 3000576.808580158, 85.24515811939985},
        {500595.83010535146, 3001405.385600247, 151.93910053591577},
        {501497.84834682924, 3001042.8181371843, 135.02475549000945},
        {500735.16674299317, 3000697.857665271, 74.8785240366238},
        {501697.43815054465, 3000484.9800781254, 66.67311559242538},
        {500263.63055268035, 3001249.6176385176, 95.65356283095792},
        {500822.6879846227, 3000166.8553251284, 129.77616827694382},
        {501344.68785463774, 3001365.9871880803, 112.49256052067831},
        {501163.37820251373, 3000453.271034913, 79.84811051687952},
        {500493.43627205084, 3000015.4160966184, 151.66142091733886},
        {500283.13309098274, 3001148.6667475835, 84.88075329872811},
        {500870.84842305677, 3001871.4914770643, 125.40951709579063},
        {501136.3469953496, 3001897.5157137, 90.56896196814489},
        {500359.74268236634, 3001347.7990273773, 119.89253830915035},
        {500032.70303515514, 3000593.526884862, 113.2227869527395},
        {501801.4384002305, 3001727.019842691, 74.76288482087469},
        {501072.4024833661, 3001610.2291801097, 117.19283909239137},
        {500203.6286243127, 3000532.7220111187, 106.18832246755568},
        {501483.436356384, 3001115.816395326, 133.24026357579152},
        {500431.1455193526, 3001514.0808373047, 149.11114108004753},
        {500279.3613412719, 3001316.289748629, 105.87527502261185},
        {500839.2023513758, 3000740.4038594533, 79.85399201601082},
        {501899.5935600904, 3000984.3564986945, 121.24098734155211},
        {501481.70165863755, 3000474.7887811097, 57.05229183710901},
        {501984.59521397186, 3000194.684192507, 82.64318889014872},
        {501868.65214788594, 3000599.5868705125, 89.2021710683857},
        {500257.50013694377, 3000292.624733797, 132.24656815916495},
        {500103.7575839778, 3000043.381291009, 118.3882823694653},
        {501209.1742143206, 3000826.206192475, 109.27407364643508},
        {501207.84606254357, 3000028.457934237, 88.62153962090655},
        {501130.50720144744, 3000660.977424461, 90.69598507366415},
        {500038.35259798274, 3001687.857641562, 108.52641071675467},
        {501310.81117643596, 3000681.850796343, 92.9319294106159},
        {500398.90015612333, 3001124.1539763384, 89.60202582160385},
        {501868.65214774944, 3000599.5868706587, 89.2031710683857},
        {501418.79878350865, 3000100.474013434, 64.0176218155449},
    };
}

// Copies of some of the points in v: at one to four tolerances in any
// direction, of copies again (chains of points just beyond the tolerance of
// each other), exact repeats and copies within the tolerance (which merge).
// With `section` > 0, half the chains start at an end of a section of that
// many points.
void AddNearCopies(std::vector<P3>& v, double tol, int section, std::mt19937_64& g,
                   std::uniform_real_distribution<double>& u) {
    const int n = int(v.size());
    const auto copy = [&](const P3& p, double d) {
        const double a = 6.283185307179586 * u(g);
        return P3{p.x + d * std::cos(a), p.y + d * std::sin(a), p.z + u(g) - 0.5};
    };
    for (int i = 0; i < n / 3; ++i) {
        std::size_t at = std::size_t(g() % std::uint64_t(n));
        if (section > 0 && (g() & 1))
            at = at / std::size_t(section) * std::size_t(section) + (g() & 1) * std::size_t(section - 1);
        P3 p = v[at];
        const int chain = 1 + int(g() % 3);
        for (int c = 0; c < chain; ++c) {
            p = copy(p, tol * (1.0 + 3.0 * u(g)));
            v.push_back(p);
        }
    }
    for (int i = 0; i < n / 20; ++i) {
        const P3 p = v[std::size_t(g() % std::uint64_t(n))];
        v.push_back({p.x, p.y, p.z + 1.0});
        v.push_back(copy(p, 0.5 * tol * u(g)));
    }
}

// Points over a square of `size` metres, and copies of some of them (see
// AddNearCopies).
std::vector<P3> NearCopies(int n, double size, double tol, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<P3> v;
    for (int i = 0; i < n; ++i) {
        const double x = kX0 + size * u(g), y = kY0 + size * u(g);
        v.push_back({x, y, 100.0 + 0.01 * (x - kX0) + 5.0 * std::sin((y - kY0) / 40.0)});
    }
    AddNearCopies(v, tol, 0, g, u);
    std::shuffle(v.begin() + n, v.end(), g);
    return v;
}

// A side × side grid of points 1 m apart (cocircular fours, collinear hull
// sides), a third of them copied half a tolerance to four tolerances away in
// any direction; in shuffled order.
std::vector<P3> GridWithNearCopies(int side, double tol, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<P3> v;
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j)
            v.push_back({kX0 + i, kY0 + j, 100.0 + 0.1 * i});
    const int n = int(v.size());
    for (int k = 0; k < n / 3; ++k) {
        const P3 p = v[std::size_t(g() % std::uint64_t(n))];
        const double a = 6.283185307179586 * u(g), d = tol * (0.5 + 3.5 * u(g));
        v.push_back({p.x + d * std::cos(a), p.y + d * std::sin(a), p.z + 0.3});
    }
    std::shuffle(v.begin(), v.end(), g);
    return v;
}

// Cross-sections of 21 points `across` metres apart, `spacing` metres apart
// along a straight line at a random bearing, their ends on two lines (a hull
// of many nearly collinear points), and copies as in NearCopies, half of
// them of the sections' ends; in shuffled order.
std::vector<P3> SectionsWithNearCopies(int sections, double spacing, double across, double tol, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<P3> v;
    const double bearing = 6.283185307179586 * u(g), ca = std::cos(bearing), sa = std::sin(bearing);
    for (int i = 0; i < sections; ++i)
        for (int j = 0; j <= 20; ++j) {
            const double s = spacing * i + (j == 0 || j == 20 ? 0.0 : 0.3 * (u(g) - 0.5)), o = across * (j - 10);
            v.push_back({kX0 + 100 + s * ca - o * sa, kY0 + 100 + s * sa + o * ca,
                         100.0 + 0.02 * i - 0.02 * std::fabs(j - 10.0) + 0.01 * u(g)});
        }
    AddNearCopies(v, tol, 21, g, u);
    std::shuffle(v.begin(), v.end(), g);
    return v;
}

// Survey points over a hilly square of `size` metres, one in twenty of them
// given again (another elevation) and one in a hundred copied 1e-7 m away in
// any direction (at the tolerance: some merge, some stay).
std::vector<P3> RepeatsAndCopies(int n, double size, unsigned seed) {
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<P3> v;
    for (int i = 0; i < n; ++i) {
        const double x = size * u(g), y = size * u(g);
        v.push_back({kX0 + x, kY0 + y, 100.0 + 20.0 * std::sin(x / 90.0) * std::cos(y / 70.0) + 0.01 * x});
    }
    for (int i = 0; i < n / 20; ++i) {
        const P3 p = v[std::size_t(g() % std::uint64_t(n))];
        v.push_back({p.x, p.y, p.z + 0.5});
    }
    for (int i = 0; i < n / 100; ++i) {
        const P3 p = v[std::size_t(g() % std::uint64_t(n))];
        const double a = 6.283185307179586 * u(g);
        v.push_back({p.x + 1e-7 * std::cos(a), p.y + 1e-7 * std::sin(a), p.z - 0.25});
    }
    return v;
}

// The elevation at the centroids of some of the live triangles: answered,
// the mean of the corners. (Not of slivers: a query within the tolerance of
// an edge may take the triangle across, and near copies with elevations
// apart make a cliff of the sliver.)
std::string CentroidFault(CTin& tin) {
    Mesh& m = tin.Imp()->mesh;
    const std::size_t step = std::max<std::size_t>(1, m.triangles.Live() / 300);
    std::size_t k = 0;
    Pool<Triangle>::Cursor c(m.triangles);
    while (const Triangle* t = c.Next()) {
        if (Mesh::IsDead(t) || t->attr != 0.0 || k++ % step) continue;
        double longest = 0;
        for (int i = 0; i < 3; ++i)
            longest = std::max(
                longest, std::hypot(t->v[i]->x - t->v[(i + 1) % 3]->x, t->v[i]->y - t->v[(i + 1) % 3]->y));
        if (NearTwiceArea(NearXY(t->v[0]), NearXY(t->v[1]), NearXY(t->v[2])) < 100 * m.tolerance * longest)
            continue;
        const double x = (t->v[0]->x + t->v[1]->x + t->v[2]->x) / 3,
                     y = (t->v[0]->y + t->v[1]->y + t->v[2]->y) / 3;
        double z = 0;
        if (!tin.Interpolate(x, y, z)) return NearFault("no elevation at the centroid of", t->v[0], t->v[1]);
        if (std::fabs(z - (t->v[0]->z + t->v[1]->z + t->v[2]->z) / 3) > 1e-6)
            return NearFault("another elevation at the centroid of", t->v[0], t->v[1]);
    }
    return {};
}

AcGePoint3dArray NearBatch(const std::vector<P3>& points, std::size_t from, std::size_t to) {
    AcGePoint3dArray a;
    for (std::size_t i = from; i < to; ++i)
        a.append(AcGePoint3d(points[i].x, points[i].y, points[i].z));
    return a;
}

// InsertPoints without an internal error; the statuses.
std::vector<int> InsertNear(CTin& tin, const AcGePoint3dArray& points) {
    CTerrainPoint last;
    AcArray<int> status;
    try {
        EXPECT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
    } catch (CException* e) {
        e->Delete();
        ADD_FAILURE() << "internal error";
    }
    return std::vector<int>(status.asArrayPtr(), status.asArrayPtr() + status.length());
}

struct NearCase {
    const char* name;
    std::vector<P3> points;
    int batches;           // the points go in in this many calls
    std::size_t triangles; // 0: not pinned
    double area;           // 0: not pinned
    double tolerance = 1e-7;
};

// The points in `batches` calls of InsertPoints, each without an internal
// error and with statuses 0 to 2.
void InsertNearBatches(CTin& tin, const std::vector<P3>& points, int batches) {
    const std::size_t n = points.size(), per = (n + std::size_t(batches) - 1) / std::size_t(batches);
    for (std::size_t at = 0; at < n; at += per) {
        SCOPED_TRACE(at);
        for (int status : InsertNear(tin, NearBatch(points, at, std::min(n, at + per))))
            EXPECT_TRUE(status == 0 || status == 1 || status == 2) << status;
    }
}

// The live surface is the Delaunay triangulation of the kept vertices over
// their hull (constrained edges exempt).
void ExpectDelaunayOverTheHull(CTin& tin) {
    const NearSurface s = ExamineNear(*tin.Imp());
    EXPECT_EQ(s.fault, "");
    EXPECT_NEAR(s.area, s.hullArea, 1e-9 * s.hullArea);
}

// `lines` break lines, each through `corners` of the points from `from` on
// (drawn by g; from point to near copy and on to other points), each
// without an internal error and leaving the Delaunay surface over the hull.
void BreakLinesAmong(CTin& tin, const std::vector<P3>& points, std::size_t from, int lines, int corners,
                     std::mt19937_64& g) {
    for (int k = 0; k < lines; ++k) {
        SCOPED_TRACE(k);
        AcGePoint3dArray line;
        for (int i = 0; i < corners; ++i) {
            const P3& p = points[from + std::size_t(g() % (points.size() - from))];
            line.append(AcGePoint3d(p.x, p.y, p.z + 0.5));
        }
        CTerrainPoint vertex;
        try {
            EXPECT_EQ(tin.InsertBreakline(line, vertex, nullptr), 1);
        } catch (CException* e) {
            e->Delete();
            ADD_FAILURE() << "internal error";
        }
        ExpectDelaunayOverTheHull(tin);
    }
}

} // namespace

TEST(NearPoints, PointsAFewTolerancesApartGiveTheDelaunaySurfaceOverTheirHull) {
    const double tol = 1e-7;
    const NearCase cases[] = {
        {"five points, two 1.3e-7 apart", FivePointsKeepingThreeTriangles(), 1, 5, 2665.5},
        {"five points, one 1e-7 from another", FivePointsWithOneInsideALiveCircle(), 1, 0, 0},
        {"64 points, three pairs 2e-7 apart", SixtyFourPointsWithThreeClosePairs(), 1, 0, 0},
        {"64 points one at a time", SixtyFourPointsWithThreeClosePairs(), 64, 0, 0},
        {"near copies", NearCopies(3000, 300.0, tol, 5), 1, 0, 0},
        {"near copies in batches", NearCopies(3000, 300.0, tol, 6), 7, 0, 0},
        {"near copies on a 20 m patch", NearCopies(400, 20.0, tol, 7), 1, 0, 0},
        {"20,000 survey points, 5 % repeats, 1 % copies 1e-7 m away", RepeatsAndCopies(20000, 1000.0, 21), 1,
         0, 0},
        // a later batch's point a rounding beyond the hull, put into the
        // hidden bounding triangle there: its sliver of surface is shown
        {"near copies in ten batches", NearCopies(100, 200.0, tol, 639), 10, 0, 0},
        {"copies millimetres apart in ten batches", NearCopies(140, 200.0, 1e-3, 311), 10, 0, 0, 1e-3},
        // hull vertices among nearly collinear section ends that each dent
        // the hull by their own fans handed a triangle of two bounding
        // corners back and forth until the settling's budget ran out, the
        // edges still to settle left as they were
        {"30 cross-sections, copies at 1e-5, in ten batches", SectionsWithNearCopies(30, 20.0, 2.0, 1e-5, 199), 10,
         0, 0, 1e-5},
        // a copy a rounding beyond the grid's side: taking such a move
        // back whenever the test wants it back left the copy beyond the
        // border, so moves are taken back only past a budget
        {"a grid with copies millimetres apart", GridWithNearCopies(8, 1e-3, 38), 1, 0, 0, 1e-3},
        // copies a rounding below the grid's side (the side's points
        // between dent the hull, each next to the other): the move of the
        // triangle of two bounding corners off one went back before its
        // dent was taken out, until the budget ran out with a sliver of
        // the side left out
        {"a grid with copies a rounding below its side", GridWithNearCopies(8, 1e-7, 321), 1, 0, 0},
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTin tin;
        tin.SetTolerance(c.tolerance);
        InsertNearBatches(tin, c.points, c.batches);
        const NearSurface s = ExamineNear(*tin.Imp());
        EXPECT_EQ(s.fault, "");
        EXPECT_NEAR(s.area, s.hullArea, 1e-9 * s.hullArea);
        EXPECT_EQ(CentroidFault(tin), "");
        if (c.triangles) {
            EXPECT_EQ(s.triangles, c.triangles);
        }
        if (c.area > 0) {
            EXPECT_NEAR(s.area, c.area, 0.05);
        }
        EXPECT_GE(s.vertices, 3u);
    }
}

namespace {

struct NearEditCase {
    const char* name;
    int n;      // points before the copies (grid: its side)
    double tol; // the copies at one to four of it
    unsigned seed;
    int batches;
    int sections = 0; // > 0: that many cross-sections 10 m apart (n: their points)
};

// The edits keep it: break lines through clusters of near points (their
// vertices some of those points; on a small terrain each takes the flat
// triangles away, hull corners among them), deletions, points moved (deleted
// and put in again a few tolerances from another, one at a time),
// interpolated points beside others, and a later batch of near copies, which
// meets the break lines. Constrained edges are exempt from the in-circle
// test; nothing is removed, so the surface still covers the hull.
void EditAmongNearPoints(const NearEditCase& c) {
    SCOPED_TRACE(c.name);
    const std::vector<P3> points = c.sections ? SectionsWithNearCopies(c.sections, 10.0, 1.5, c.tol, c.seed)
                                              : NearCopies(c.n, 200.0, c.tol, c.seed);
    const std::size_t n = std::size_t(c.n);
    CTin tin;
    tin.SetTolerance(c.tol);
    InsertNearBatches(tin, points, c.batches);
    ASSERT_EQ(ExamineNear(*tin.Imp()).fault, "");
    std::mt19937_64 g(c.seed + 1);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    BreakLinesAmong(tin, points, n, 6, 5, g);
    int deleted = 0;
    for (std::size_t i = 0; i < points.size(); i += 9)
        deleted += tin.DeletePoint(AcGePoint3d(points[i].x, points[i].y, 0));
    EXPECT_GT(deleted, int(points.size() / 30));
    ExpectDelaunayOverTheHull(tin);
    int moved = 0;
    for (std::size_t i = 4; i + 1 < points.size(); i += 23) {
        const P3 &from = points[i], &to = points[i + 1];
        if (!tin.DeletePoint(AcGePoint3d(from.x, from.y, 0))) continue;
        ++moved;
        const double a = 6.283185307179586 * u(g), d = c.tol * (1.0 + 3.0 * u(g));
        CTerrainPoint vertex;
        try {
            tin.InsertPoint(AcGePoint3d(to.x + d * std::cos(a), to.y + d * std::sin(a), from.z), vertex,
                            nullptr);
        } catch (CException* e) {
            e->Delete();
            ADD_FAILURE() << "internal error";
        }
    }
    EXPECT_GT(moved, 0);
    ExpectDelaunayOverTheHull(tin);
    for (std::size_t i = 7; i < points.size(); i += 41) {
        const double a = 6.283185307179586 * u(g), d = c.tol * (1.0 + 3.0 * u(g));
        double z = 0;
        tin.InsertInterpolatedPoint(points[i].x + d * std::cos(a), points[i].y + d * std::sin(a), z);
    }
    ExpectDelaunayOverTheHull(tin);
    const std::vector<P3> later = NearCopies(c.n / 2, 200.0, c.tol, c.seed + 2);
    InsertNearBatches(tin, later, 1);
    ExpectDelaunayOverTheHull(tin);
}

} // namespace

TEST(NearPoints, EditsAmongNearPointsKeepTheDelaunaySurface) {
    const NearEditCase cases[] = {
        {"1,500 points, copies at 1e-7", 1500, 1e-7, 11, 1},
        // a hull corner within the tolerance of its neighbours' chord goes
        // with its flat triangle: the hole's refill is surface, not hidden
        {"100 points, copies millimetres apart, in batches", 100, 1e-3, 443, 10},
        {"300 points, copies millimetres apart", 300, 1e-3, 17, 1},
        // a deletion whose degree reduction gave up left its flips
        {"10 cross-sections, copies at 1e-7, a deletion that fails", 210, 1e-7, 12, 10, 10},
        // a point moved onto a break line a rounding off its line: the
        // spokes of the constraint's split were not settled
        {"10 cross-sections, copies at 1e-7, a point on a break line", 210, 1e-7, 201, 10, 10},
        // a dent the edits left beside the bounding corners (as in the
        // build of the 30 sections)
        {"10 cross-sections, copies at 1e-7, a dent after the edits", 210, 1e-7, 135, 10, 10},
    };
    for (const NearEditCase& c : cases)
        EditAmongNearPoints(c);
}

// Break lines from grid points to near copies and on: where a line's
// segments are dug and split among copies a few tolerances apart, the edges
// they leave that the exact test wants flipped are settled (the third line
// of the first row left a copy inside a live triangle's circumcircle).
TEST(NearPoints, BreakLinesThroughAGridWithNearCopiesKeepTheDelaunaySurface) {
    struct GridLines {
        const char* name;
        int side;
        double tol;
        unsigned seed, lineSeed;
        int lines, corners;
    };
    const GridLines cases[] = {
        {"side 6, copies at 1e-6, four lines", 6, 1e-6, 1253, 1253, 4, 4},
        // two lines crossing among copies: a crossing a rounding from the
        // line's start was put in as a vertex within the tolerance of it,
        // and the next line's channel between the two left a triangle that
        // was not counter-clockwise
        {"side 8, copies at 1e-6, lines crossing", 8, 1e-6, 118, 119, 5, 5},
        // a line along the grid's side from a copy a rounding beyond it:
        // the channel's fix-up flipped the hull edge over to a bounding
        // corner, and the sliver of surface there went with the hidden
        // bounding triangles
        {"side 8, copies at 1e-7, a line along the side", 8, 1e-7, 103, 104, 5, 5},
        // a line from a point in line with a constraint from it and the
        // vertices beyond (a diagonal of the grid, a rounding apart): the
        // channel's first flip turned a triangle over that only a flip of
        // the constraint could set upright
        {"side 8, copies at 1e-7, a channel beside a constraint in line", 8, 1e-7, 83, 84, 5, 5},
        // a channel's first flip turned a triangle over among copies a
        // rounding off one grid column (stacked for the fix-up), and the
        // constraint crossed next within the tolerance of the line's start
        // was bent along the overturned triangle's edge, sealing it in
        {"side 8, copies at 1e-6, a bend beside an overturned triangle", 8, 1e-6, 108, 109, 10, 5},
    };
    for (const GridLines& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<P3> points = GridWithNearCopies(c.side, c.tol, c.seed);
        CTin tin;
        tin.SetTolerance(c.tol);
        InsertNearBatches(tin, points, 1);
        ExpectDelaunayOverTheHull(tin);
        std::mt19937_64 g(c.lineSeed);
        BreakLinesAmong(tin, points, 0, c.lines, c.corners, g);
    }
}
