// Terrain kernel figures: build rates for uniform random and survey-like
// point sets, interpolation, contours, the terrain file, and composite,
// paste and volumes between two surfaces along a 10 km corridor.
// Prints one figure a line as "name: value unit".
#include "tinimp.h"
#include "trimesh/tin.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#ifdef TIN_BENCH_CGAL
// bench/cgal/cgal_build.cpp
double CgalBuildPointsPerSecond(const double* xy, int count, std::size_t& faces);
// bench/cgal/cgal_surface.cpp: CGAL's Delaunay triangulation of points (x, y,
// z each), its triangles as counter-clockwise corner numbers, the linear
// interpolation over them (false outside their hull).
struct CgalSurface;
CgalSurface* CgalTriangulate(const double* xyz, int count);
void CgalFree(CgalSurface* s);
void CgalTriangles(const CgalSurface* s, std::vector<int>& corners);
bool CgalInterpolate(const CgalSurface* s, double x, double y, double& z);
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

void Figure(const char* name, double value, const char* unit) {
    std::printf("%s: %.0f %s\n", name, value, unit);
}

constexpr double kX0 = 500000.0, kY0 = 3000000.0, kSize = 10000.0;

AcGePoint3dArray RandomPoints(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, kSize);
    AcGePoint3dArray a(n);
    for (int i = 0; i < n; ++i) {
        double x = u(rng), y = u(rng);
        a.append(AcGePoint3d(kX0 + x, kY0 + y, 100.0 + 0.01 * x + 0.02 * y));
    }
    return a;
}

AcGePoint3dArray SurveyPoints(int n, unsigned seed) {
    std::mt19937_64 rng(seed);
    int side = 1;
    while (side * side < n)
        ++side;
    double step = kSize / side;
    std::uniform_real_distribution<double> j(-0.3 * step, 0.3 * step);
    AcGePoint3dArray a(side * side);
    for (int i = 0; i < side; ++i)
        for (int k = 0; k < side && a.length() < n; ++k) {
            double x = i * step + j(rng), y = k * step + j(rng);
            a.append(AcGePoint3d(kX0 + x, kY0 + y, 100.0 + 0.01 * x + 0.02 * y));
        }
    return a;
}

// Break lines: short straight polylines scattered over the area.
std::vector<AcGePoint3dArray> BreakLines(int count, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(500.0, kSize - 500.0), a(0.0, 6.283), l(50.0, 300.0);
    std::vector<AcGePoint3dArray> lines;
    for (int i = 0; i < count; ++i) {
        double x = u(rng), y = u(rng), ang = a(rng), len = l(rng);
        AcGePoint3dArray line;
        for (int k = 0; k <= 4; ++k) {
            double t = len * k / 4;
            double px = x + t * std::cos(ang), py = y + t * std::sin(ang);
            line.append(AcGePoint3d(kX0 + px, kY0 + py, 100.0 + 0.01 * px + 0.02 * py + 0.5));
        }
        lines.push_back(line);
    }
    return lines;
}

// The live triangles as corner numbers into a point array, for the plain
// contour reference below.
struct Corners {
    std::vector<double> xyz;
    std::vector<int> tri;
};

Corners LiveCorners(CTin& tin) {
    Corners c;
    std::unordered_map<void*, int> ids;
    CTinTriangleIterator it;
    tin.GetTriangles(it, 1);
    CTinTriangle t;
    while (it.GetNext(t)) {
        CTerrainPoint v[3];
        t.GetVertices(v[0], v[1], v[2]);
        for (const CTerrainPoint& p : v) {
            auto [at, fresh] = ids.emplace(p.GetRecord(), int(c.xyz.size() / 3));
            if (fresh) c.xyz.insert(c.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
            c.tri.push_back(at->second);
        }
    }
    return c;
}

// The plain contour: one pass over the triangles emitting a segment for
// every level a triangle's elevation range spans (a corner above the level
// when its elevation is greater), then each level's segments chained into
// polylines through a hash map keyed by edge. Levels lo + k * step, k < n.
// Returns the number of points of all polylines.
long ReferenceContours(const Corners& m, double lo, double step, int n, int& polylines) {
    struct Segment {
        std::uint64_t edge[2];
        double p[2][2];
    };
    std::vector<std::vector<Segment>> levels(static_cast<std::size_t>(n));
    const std::size_t count = m.tri.size() / 3;
    for (std::size_t t = 0; t < count; ++t) {
        const int* c = &m.tri[3 * t];
        double z[3] = {m.xyz[3 * c[0] + 2], m.xyz[3 * c[1] + 2], m.xyz[3 * c[2] + 2]};
        double zlo = std::min({z[0], z[1], z[2]}), zhi = std::max({z[0], z[1], z[2]});
        int k0 = std::max(0, int(std::ceil((zlo - lo) / step)));
        int k1 = std::min(n - 1, int(std::floor((zhi - lo) / step)));
        for (int k = k0; k <= k1; ++k) {
            double level = lo + k * step;
            if (!(zlo <= level && level < zhi)) continue;
            Segment s;
            int found = 0;
            for (int e = 0; e < 3 && found < 2; ++e) {
                int a = c[e], b = c[(e + 1) % 3];
                double za = m.xyz[3 * a + 2], zb = m.xyz[3 * b + 2];
                if ((za > level) == (zb > level)) continue;
                double f = (level - za) / (zb - za);
                s.p[found][0] = m.xyz[3 * a] + f * (m.xyz[3 * b] - m.xyz[3 * a]);
                s.p[found][1] = m.xyz[3 * a + 1] + f * (m.xyz[3 * b + 1] - m.xyz[3 * a + 1]);
                s.edge[found] =
                    (std::uint64_t(std::uint32_t(std::min(a, b))) << 32) | std::uint32_t(std::max(a, b));
                ++found;
            }
            if (found == 2) levels[std::size_t(k)].push_back(s);
        }
    }
    long points = 0;
    polylines = 0;
    std::unordered_map<std::uint64_t, std::pair<int, int>> byEdge;
    std::vector<char> used;
    for (const std::vector<Segment>& segs : levels) {
        byEdge.clear();
        byEdge.reserve(2 * segs.size());
        for (int i = 0; i < int(segs.size()); ++i)
            for (std::uint64_t e : segs[std::size_t(i)].edge) {
                auto [at, fresh] = byEdge.emplace(e, std::make_pair(i, -1));
                if (!fresh) at->second.second = i;
            }
        used.assign(segs.size(), 0);
        for (int i = 0; i < int(segs.size()); ++i) {
            if (used[std::size_t(i)]) continue;
            used[std::size_t(i)] = 1;
            ++polylines;
            points += 2;
            // follow each end of the first segment as far as it goes
            for (int side = 0; side < 2; ++side) {
                int cur = i;
                std::uint64_t edge = segs[std::size_t(i)].edge[side];
                for (;;) {
                    const auto& pair = byEdge[edge];
                    int next = pair.first == cur ? pair.second : pair.first;
                    if (next < 0 || used[std::size_t(next)]) break;
                    used[std::size_t(next)] = 1;
                    ++points;
                    const Segment& s = segs[std::size_t(next)];
                    edge = s.edge[0] == edge ? s.edge[1] : s.edge[0];
                    cur = next;
                }
            }
        }
    }
    return points;
}

// CGAL's build rate for the same plan points (the figure is left out where
// the benchmark was built without CGAL).
void CgalBuild(const char* name, const AcGePoint3dArray& pts) {
#ifdef TIN_BENCH_CGAL
    std::vector<double> xy;
    xy.reserve(2 * std::size_t(pts.length()));
    for (int i = 0; i < pts.length(); ++i)
        xy.insert(xy.end(), {pts[i].x, pts[i].y});
    std::size_t faces = 0;
    Figure(name, CgalBuildPointsPerSecond(xy.data(), pts.length(), faces), "points/s");
    std::fprintf(stderr, "bench_tin: CGAL %zu faces\n", faces);
#else
    (void)name;
    (void)pts;
#endif
}

#ifdef TIN_BENCH_CGAL
// Cut and fill of the triangle (plan area `area`, corner heights h above the
// level): the volumes where it lies above and below the level.
void CutAndFill(double area, const double h[3], double& above, double& below) {
    const double signedVolume = area * (h[0] + h[1] + h[2]) / 3;
    const int pos = (h[0] > 0) + (h[1] > 0) + (h[2] > 0), neg = (h[0] < 0) + (h[1] < 0) + (h[2] < 0);
    if (neg == 0) {
        above += signedVolume;
        return;
    }
    if (pos == 0) {
        below -= signedVolume;
        return;
    }
    // the corner alone on its side: a small triangle of that side cut off
    const bool lonePositive = pos == 1;
    const int l = lonePositive ? (h[0] > 0 ? 0 : h[1] > 0 ? 1 : 2) : (h[0] < 0 ? 0 : h[1] < 0 ? 1 : 2);
    const double hl = h[l], hm = h[(l + 1) % 3], hn = h[(l + 2) % 3];
    const double lone = area * hl * hl * hl / (3 * (hl - hm) * (hl - hn)); // signed like hl
    if (lonePositive) {
        above += lone;
        below += lone - signedVolume;
    } else {
        below -= lone;
        above += signedVolume - lone;
    }
}

// The kernel against CGAL's Delaunay triangulation of the vertices the kernel
// kept, on 20,000 survey points over a hilly square kilometre with 5 % of
// them given again (another elevation) and 1 % copies 1e-7 m away in any
// direction (tolerance 1e-7, one InsertPoints): the same triangles, the hull
// area, elevations at 10,000 points (within 1e-6 m) and the volumes to a
// plane (within 1e-9 of their size). 1 where anything differs.
int CgalCheck() {
    constexpr double kSide = 1000.0, kLevel = 110.0;
    std::mt19937_64 rng(21);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    AcGePoint3dArray pts;
    for (int i = 0; i < 20000; ++i) {
        const double x = kSide * u(rng), y = kSide * u(rng);
        pts.append(
            AcGePoint3d(kX0 + x, kY0 + y, 100.0 + 20.0 * std::sin(x / 90.0) * std::cos(y / 70.0) + 0.01 * x));
    }
    for (int i = 0; i < 1000; ++i) {
        const AcGePoint3d p = pts[int(rng() % 20000)];
        pts.append(AcGePoint3d(p.x, p.y, p.z + 0.5));
    }
    for (int i = 0; i < 200; ++i) {
        const AcGePoint3d p = pts[int(rng() % 20000)];
        const double a = 6.283185307179586 * u(rng);
        pts.append(AcGePoint3d(p.x + 1e-7 * std::cos(a), p.y + 1e-7 * std::sin(a), p.z - 0.25));
    }
    CTin tin;
    tin.SetTolerance(1e-7);
    CTerrainPoint last;
    AcArray<int> status;
    tin.InsertPoints(pts, last, status, nullptr);
    // the kernel's live triangles over its kept vertices, and CGAL's over them
    const Corners kernel = LiveCorners(tin);
    int kept = 0;
    {
        trimesh::Pool<trimesh::Vertex>::Cursor c(tin.Imp()->mesh.vertices);
        while (const trimesh::Vertex* v = c.Next())
            kept += v->type != trimesh::kDeadVertex && v->type != trimesh::kUndeadVertex;
    }
    const int n = int(kernel.xyz.size() / 3);
    CgalSurface* cgal = CgalTriangulate(kernel.xyz.data(), n);
    std::vector<int> reference;
    CgalTriangles(cgal, reference);
    // triangles as sorted corner triples
    const auto triples = [](const std::vector<int>& corners) {
        std::vector<std::array<int, 3>> t(corners.size() / 3);
        for (std::size_t i = 0; i < t.size(); ++i) {
            t[i] = {corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]};
            std::sort(t[i].begin(), t[i].end());
        }
        std::sort(t.begin(), t.end());
        return t;
    };
    const std::vector<std::array<int, 3>> ours = triples(kernel.tri), theirs = triples(reference);
    std::vector<std::array<int, 3>> differ;
    std::set_symmetric_difference(ours.begin(), ours.end(), theirs.begin(), theirs.end(),
                                  std::back_inserter(differ));
    // plan areas (from the square's corner) and the volumes over CGAL's triangles
    double ourArea = 0, theirArea = 0, theirAbove = 0, theirBelow = 0;
    const auto area = [&](const int* c) {
        const double* a = &kernel.xyz[3 * std::size_t(c[0])];
        const double* b = &kernel.xyz[3 * std::size_t(c[1])];
        const double* d = &kernel.xyz[3 * std::size_t(c[2])];
        const double ax = a[0] - kX0, ay = a[1] - kY0;
        return ((b[0] - kX0 - ax) * (d[1] - kY0 - ay) - (b[1] - kY0 - ay) * (d[0] - kX0 - ax)) / 2;
    };
    for (std::size_t i = 0; i < kernel.tri.size(); i += 3)
        ourArea += area(&kernel.tri[i]);
    for (std::size_t i = 0; i < reference.size(); i += 3) {
        const double a = area(&reference[i]);
        theirArea += a;
        double h[3];
        for (int k = 0; k < 3; ++k)
            h[k] = kernel.xyz[3 * std::size_t(reference[i + std::size_t(k)]) + 2] - kLevel;
        CutAndFill(a, h, theirAbove, theirBelow);
    }
    double below = 0, above = 0, total = 0;
    tin.Volume(kLevel, AcGePoint3dArray(), below, above, total);
    // elevations inside CGAL's hull
    double worst = 0;
    int asked = 0, refused = 0;
    for (int i = 0; i < 10000; ++i) {
        const double x = kX0 + kSide * u(rng), y = kY0 + kSide * u(rng);
        double want = 0, got = 0;
        if (!CgalInterpolate(cgal, x, y, want)) continue;
        ++asked;
        if (!tin.Interpolate(x, y, got)) {
            ++refused;
            continue;
        }
        worst = std::max(worst, std::fabs(got - want));
    }
    CgalFree(cgal);
    const double areaDiff = std::fabs(ourArea - theirArea) / theirArea;
    const double aboveDiff = std::fabs(above - theirAbove) / theirAbove;
    const double belowDiff = std::fabs(below - theirBelow) / theirBelow;
    std::printf("tin_cgal_check_kept_vertices: %d of %d points (%d in live triangles)\n", kept, pts.length(),
                n);
    std::printf("tin_cgal_check_triangles: %zu against CGAL's %zu, %zu differ\n", ours.size(), theirs.size(),
                differ.size());
    std::printf("tin_cgal_check_hull_area: %.6f against CGAL's %.6f m2 (%.2g of it)\n", ourArea, theirArea,
                areaDiff);
    std::printf("tin_cgal_check_elevations: %d inside the hull, %d refused, largest difference %.3g m\n",
                asked, refused, worst);
    std::printf(
        "tin_cgal_check_volumes: above %.6f, below %.6f against CGAL's %.6f, %.6f m3 (%.2g, %.2g of them)\n",
        above, below, theirAbove, theirBelow, aboveDiff, belowDiff);
    const bool same = kept == n && differ.empty() && areaDiff <= 1e-9 && refused == 0 && worst <= 1e-6 &&
                      aboveDiff <= 1e-9 && belowDiff <= 1e-9;
    std::printf("tin_cgal_check: %s\n", same ? "same" : "DIFFERENT");
    return same ? 0 : 1;
}
#endif

double Build(const char* name, const AcGePoint3dArray& pts, CTin& tin) {
    tin.SetTolerance(1e-7);
    CTerrainPoint last;
    AcArray<int> status;
    auto t0 = Clock::now();
    tin.InsertPoints(pts, last, status, nullptr);
    auto t1 = Clock::now();
    double rate = pts.length() / Seconds(t0, t1);
    Figure(name, rate, "points/s");
    return rate;
}

// Memory of this process from /proc/self/status ("VmRSS" now, "VmHWM" the
// peak since the last ResetPeakMemory), in MB; 0 where it cannot be read.
double MemoryMB(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    const std::size_t len = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, len) == 0 && line[len] == ':') kb = std::atof(line + len + 1);
    std::fclose(f);
    return kb / 1024.0;
}

// Starts a new peak: the peak resident size falls to the present one.
void ResetPeakMemory() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// Points of a corridor along the diagonal of the area: `length` long,
// `width` wide, jittered rows across it; z = f(along, across).
AcGePoint3dArray CorridorPoints(int n, double length, double width, unsigned seed,
                                double (*f)(double, double)) {
    std::mt19937_64 rng(seed);
    int across = std::max(2, int(std::sqrt(double(n) * width / length)));
    int along = std::max(2, n / across);
    double su = length / along, sv = width / across;
    std::uniform_real_distribution<double> j(-0.3, 0.3);
    const double c = std::sqrt(0.5);
    AcGePoint3dArray a(along * across);
    for (int i = 0; i < along; ++i)
        for (int k = 0; k < across; ++k) {
            double u = (i + 0.5 + j(rng)) * su, v = (k + 0.5 + j(rng)) * sv - width / 2;
            a.append(AcGePoint3d(kX0 + c * u - c * v, kY0 + c * u + c * v, f(u, v)));
        }
    return a;
}

double Ground(double u, double v) {
    return 100.0 + 0.002 * u + 0.01 * v + 0.5 * std::sin(u / 97.0);
}
double Design(double u, double v) {
    return 100.0 + 0.002 * u + 0.02 * std::fabs(v);
}

// Paste, composite and volumes between a design and a ground surface of n
// points each along a 10 km diagonal corridor.
std::uint64_t Fnv(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void Digest(const char* name, CTin& tin) {
    AcArray<BYTE> data;
    tin.Save(data);
    std::fprintf(stderr, "bench_tin: %s stream %d bytes, digest %016llx\n", name, data.length(),
                 static_cast<unsigned long long>(Fnv(data.asArrayPtr(), std::size_t(data.length()))));
}

int Corridor(int n) {
    const double length = 10000.0;
    CTin ground, design;
    ground.SetTolerance(1e-7);
    design.SetTolerance(1e-7);
    CTerrainPoint last;
    AcArray<int> status;
    ground.InsertPoints(CorridorPoints(n, length, 100.0, 7, Ground), last, status, nullptr);
    design.InsertPoints(CorridorPoints(n, length, 60.0, 8, Design), last, status, nullptr);
    std::string tag = n >= 1000000 ? "1e6" : std::to_string(n);
    // TIN_CORRIDOR_ONLY=paste, =composite or =volumes runs that operation alone
    const char* only = std::getenv("TIN_CORRIDOR_ONLY");
    const bool all = only == nullptr || *only == 0;
    const bool doComposite = all || std::string(only) == "composite";
    const bool doPaste = all || std::string(only) == "paste";
    const bool doVolumes = all || std::string(only) == "volumes";
    // TIN_CORRIDOR_DIGEST writes a digest of each result to stderr (the
    // terrain stream, the volumes' bits), to compare two builds of the kernel
    const bool digest = std::getenv("TIN_CORRIDOR_DIGEST") != nullptr;
    auto t0 = Clock::now();
    auto t1 = t0;
    int c = 1;
    // Peak memory of each operation: the process's peak resident size while
    // it ran (the two surfaces included), and the surfaces alone before.
    Figure(("tin_corridor_surfaces_" + tag + "_memory").c_str(), MemoryMB("VmRSS"), "MB");
    CTin composite;
    if (doComposite) {
        ResetPeakMemory();
        t0 = Clock::now();
        composite.SetTolerance(1e-7);
        c = composite.Composite(&design, &ground);
        t1 = Clock::now();
        Figure(("tin_composite_corridor_" + tag + "_ms").c_str(), Seconds(t0, t1) * 1000.0, "ms");
        Figure(("tin_composite_corridor_" + tag + "_peak_memory").c_str(), MemoryMB("VmHWM"), "MB");
        if (digest) Digest("composite", composite);
    }
    AcArray<CTin*> others;
    others.append(&design);
    AcGeDoubleArray below, above;
    bool volumes = true;
    if (doVolumes) {
        ResetPeakMemory();
        t0 = Clock::now();
        ground.VolumesBetween(others, below, above);
        t1 = Clock::now();
        Figure(("tin_volumes_between_corridor_" + tag + "_ms").c_str(), Seconds(t0, t1) * 1000.0, "ms");
        Figure(("tin_volumes_between_corridor_" + tag + "_peak_memory").c_str(), MemoryMB("VmHWM"), "MB");
        volumes = below.length() == 1 && below[0] + above[0] > 0;
        if (digest && below.length() == 1) {
            const double v[2] = {below[0], above[0]};
            std::fprintf(
                stderr, "bench_tin: volumes digest %016llx\n",
                static_cast<unsigned long long>(Fnv(reinterpret_cast<const unsigned char*>(v), sizeof v)));
        }
    }
    int p = 1;
    if (doPaste) {
        CTin copy(ground);
        ResetPeakMemory();
        t0 = Clock::now();
        p = copy.PasteFrom(design, false);
        t1 = Clock::now();
        Figure(("tin_paste_corridor_" + tag + "_ms").c_str(), Seconds(t0, t1) * 1000.0, "ms");
        Figure(("tin_paste_corridor_" + tag + "_peak_memory").c_str(), MemoryMB("VmHWM"), "MB");
        if (digest) Digest("paste", copy);
    }
    if (c != 1 || p != 1 || !volumes) {
        std::fprintf(stderr,
                     "bench_tin: unexpected result of the corridor composite (%d), paste (%d) or volumes\n",
                     c, p);
        return 1;
    }
    return 0;
}

} // namespace

// Contours at 30 levels over a terrain, and the plain reference over the
// same triangles; the number of contour polylines.
int ContourFigures(CTin& random) {
    auto t0 = Clock::now();
    int polylines = 0;
    for (int k = 0; k < 30; ++k) {
        CSetOfPolylinesIterator set;
        random.Contour(100.0 + (k + 0.5) * 300.0 / 30.0, set);
        polylines += set.NumPolylines();
    }
    auto t1 = Clock::now();
    Figure("tin_contour_30_levels_ms", Seconds(t0, t1) * 1000.0, "ms");
    {
        Corners corners = LiveCorners(random);
        int referenceLines = 0;
        t0 = Clock::now();
        long referencePoints =
            ReferenceContours(corners, 100.0 + 0.5 * 300.0 / 30.0, 300.0 / 30.0, 30, referenceLines);
        t1 = Clock::now();
        Figure("reference_contour_30_levels_ms", Seconds(t0, t1) * 1000.0, "ms");
        std::fprintf(stderr, "bench_tin: contours %d polylines, reference %d polylines of %ld points\n",
                     polylines, referenceLines, referencePoints);
    }

    return polylines;
}

int Run();

// TIN_CGAL_CHECK compares the kernel's surface of survey points with repeats
// and near copies with CGAL's Delaunay triangulation (see CgalCheck) and ends
// with 1 where they differ.
// TIN_CORRIDOR_POINTS=n runs only the corridor figures, with n points per
// surface (TIN_CORRIDOR_ONLY=paste, =composite or =volumes: that one alone); TIN_BENCH_TRACE writes the
// kernel trace (phase times) to stderr; TIN_CONTOUR_ONLY builds the random 10^6 terrain and runs the contour
// figures alone; TIN_BUILD_ONLY builds the random 10^6 terrain, with CGAL's figure for the same points where
// it was built in.
int main() {
    std::setlocale(LC_ALL, "C.UTF-8");
    try {
        if (std::getenv("TIN_BENCH_TRACE"))
            trimesh::SetKernelTraceSink([](const wchar_t* text) { std::fprintf(stderr, "%ls\n", text); });
        if (const char* n = std::getenv("TIN_CORRIDOR_POINTS")) return Corridor(std::atoi(n));
        if (std::getenv("TIN_CGAL_CHECK")) {
#ifdef TIN_BENCH_CGAL
            return CgalCheck();
#else
            std::fprintf(stderr, "bench_tin: built without CGAL, no check\n");
            return 1;
#endif
        }
        if (std::getenv("TIN_BUILD_ONLY")) {
            AcGePoint3dArray points = RandomPoints(1000000, 1);
            {
                CTin tin;
                Build("tin_build_random_1e6_points_per_s", points, tin);
            }
            // TIN_BUILD_ONLY=tin leaves CGAL's build out (for counting the
            // kernel's build alone, as under perf stat).
            if (std::string_view(std::getenv("TIN_BUILD_ONLY")) != "tin")
                CgalBuild("cgal_build_random_1e6_points_per_s", points);
            return 0;
        }
        if (std::getenv("TIN_CONTOUR_ONLY")) {
            CTin random;
            Build("tin_build_random_1e6_points_per_s", RandomPoints(1000000, 5), random);
            ContourFigures(random);
            return 0;
        }
        int r = Run();
        // the corridor at 10^6 points per surface (TIN_CORRIDOR_POINTS runs other
        // sizes); a composite or paste that fails is reported and ends with 1
        return r != 0 ? r : Corridor(1000000);
    } catch (CException* e) {
        wchar_t text[512];
        e->GetErrorMessage(text, 512);
        std::fprintf(stderr, "bench_tin: %ls\n", text);
        e->Delete();
        return 1;
    }
}

int Run() {
    for (int n : {100000, 1000000}) {
        std::string tag = n == 100000 ? "1e5" : "1e6";
        {
            CTin tin;
            AcGePoint3dArray points = RandomPoints(n, 1);
            Build(("tin_build_random_" + tag + "_points_per_s").c_str(), points, tin);
            if (n == 1000000) CgalBuild("cgal_build_random_1e6_points_per_s", points);
        }
        {
            CTin tin;
            Build(("tin_build_survey_" + tag + "_points_per_s").c_str(), SurveyPoints(n, 2), tin);
        }
    }
    // survey-like terrain with 1,000 break lines, built by the constructor
    AcGePoint3dArray survey = SurveyPoints(1000000, 3);
    std::vector<AcGePoint3dArray> lines = BreakLines(1000, 4);
    AcGeVoidPointerArray linePtrs;
    for (auto& l : lines)
        linePtrs.append(&l);
    auto t0 = Clock::now();
    CTin tin(survey, linePtrs, 0, 0, 0);
    auto t1 = Clock::now();
    Figure("tin_build_survey_breaklines_1e6_points_per_s", (survey.length() + 5000) / Seconds(t0, t1),
           "points/s");

    // a million interpolations over the random terrain
    CTin random;
    random.SetTolerance(1e-7);
    {
        CTerrainPoint last;
        AcArray<int> status;
        random.InsertPoints(RandomPoints(1000000, 5), last, status, nullptr);
    }
    std::mt19937_64 rng(6);
    std::uniform_real_distribution<double> u(0.0, kSize);
    double sum = 0;
    t0 = Clock::now();
    for (int i = 0; i < 1000000; ++i) {
        double z = 0;
        random.Interpolate(kX0 + u(rng), kY0 + u(rng), z);
        sum += z;
    }
    t1 = Clock::now();
    Figure("tin_interpolate_points_per_s", 1000000 / Seconds(t0, t1), "points/s");

    int polylines = ContourFigures(random);

    // terrain file
    std::string dir = std::filesystem::temp_directory_path() / ("bench_tin_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::wstring wdir(dir.begin(), dir.end());
    t0 = Clock::now();
    random.Save(wdir.c_str(), L"bench");
    t1 = Clock::now();
    Figure("tin_save_1e6_points_per_s", random.GetPointCount() / Seconds(t0, t1), "points/s");
    CTin loaded;
    t0 = Clock::now();
    int ok = loaded.Load(wdir.c_str(), L"bench");
    t1 = Clock::now();
    Figure("tin_load_1e6_points_per_s", loaded.GetPointCount() / Seconds(t0, t1), "points/s");
    std::filesystem::remove_all(dir);

    // a 1,000-point break line across the 10^6-point terrain
    AcGePoint3dArray line;
    for (int i = 0; i < 1000; ++i) {
        double x = 500.0 + 9000.0 * i / 999.0, y = 5000.0 + 2000.0 * std::sin(x / 700.0);
        line.append(AcGePoint3d(kX0 + x, kY0 + y, 100.0 + 0.01 * x + 0.02 * y + 1.0));
    }
    CTerrainPoint vertex;
    t0 = Clock::now();
    int inserted = random.InsertBreakline(line, vertex, nullptr);
    t1 = Clock::now();
    Figure("tin_breakline_1000_points_in_1e6_ms", Seconds(t0, t1) * 1000.0, "ms");

    // 1,000 sections across it
    int pieces = 0;
    t0 = Clock::now();
    for (int i = 0; i < 1000; ++i) {
        double x = 500.0 + 9000.0 * i / 999.0;
        CSetOfPolylinesIterator set;
        if (random.Section(AcGePoint3d(kX0 + x, kY0 + 2000.0, 0),
                           AcGePoint3d(kX0 + x + 300.0, kY0 + 8000.0, 0), set))
            pieces += set.NumPolylines();
    }
    t1 = Clock::now();
    Figure("tin_sections_1000_ms", Seconds(t0, t1) * 1000.0, "ms");

    // a 10 km polyline draped
    AcGePoint2dArray plan;
    for (int i = 0; i <= 20; ++i)
        plan.append(AcGePoint2d(kX0 + 1000.0 + 8000.0 * i / 20.0, kY0 + (i % 2 ? 3000.0 : 3000.0 + 1.0)));
    {
        double length = 0;
        for (int i = 1; i < plan.length(); ++i)
            length += std::hypot(plan[i].x - plan[i - 1].x, plan[i].y - plan[i - 1].y);
        double stretch = 10000.0 / length; // scale the zigzag to 10 km of plan length
        for (int i = 1; i < plan.length(); ++i)
            plan[i].x = plan[0].x + (plan[i].x - plan[0].x) * stretch;
    }
    CSetOfPolylinesIterator draped;
    t0 = Clock::now();
    int drapedOk = random.DrapePolyline(plan, draped);
    t1 = Clock::now();
    Figure("tin_drape_10km_ms", Seconds(t0, t1) * 1000.0, "ms");

    // volume against a level inside a 1,000-vertex boundary
    AcGePoint3dArray boundary;
    for (int i = 0; i < 1000; ++i) {
        double a = 6.283185307179586 * i / 1000.0, r = 4000.0 + 300.0 * std::sin(7 * a);
        boundary.append(AcGePoint3d(kX0 + 5000.0 + r * std::cos(a), kY0 + 5000.0 + r * std::sin(a), 0));
    }
    double below = 0, above = 0, total = 0;
    t0 = Clock::now();
    int vol = random.Volume(250.0, boundary, below, above, total);
    t1 = Clock::now();
    Figure("tin_volume_1000_vertex_boundary_ms", Seconds(t0, t1) * 1000.0, "ms");
    if (inserted != 1 || pieces < 1000 || drapedOk != 1 || vol != 0 || total <= 0) {
        std::fprintf(stderr, "bench_tin: unexpected result of the break line, sections, drape or volume\n");
        return 1;
    }
    if (!ok || polylines == 0 || sum == 0) {
        std::fprintf(stderr, "bench_tin: unexpected result\n");
        return 1;
    }
    return 0;
}
