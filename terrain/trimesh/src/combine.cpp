// Builds over a triangle network: filling a network into a terrain, the
// build from a triangle list, the composite of two terrains, pasting one
// terrain into another, and the volumes between surfaces.
#include "check.h"
#include "network.h"
#include "parallel.h"
#include "predicates.h"
#include "stageline.h"
#include "tinimp.h"
#include "tracelines.h"
#include "trimesh/tinerror.h"
#include "trimesh/trace.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

namespace trimesh {

namespace {

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// A copy of the terrain (through its snapshot), its thin triangles removed.
std::unique_ptr<CTinImp> CleanCopy(CTinImp& src) {
    auto copy = std::make_unique<CTinImp>();
    copy->SetTolerance(src.Tolerance());
    Snapshot s;
    src.TakeSnapshot(s);
    if (!copy->RebuildFrom(s)) return nullptr;
    copy->RemoveThinTriangles(1, 0.0);
    return copy;
}

// The terrain itself, or a cleaned copy held in `keep` when it has degenerate triangles.
CTinImp& Prepared(CTinImp& t, std::unique_ptr<CTinImp>& keep) {
    if (t.HasDegenerateTriangle()) keep = CleanCopy(t);
    return keep ? *keep : t;
}

// Replaces `dest` by `built`; false (a mesh that does not rebuild) leaves
// both as they were: the rebuild checks the whole snapshot before it changes
// anything, so `dest` needs no copy of its own to fall back on. On success
// `built` is left empty (its storage went into `dest`).
bool Replace(CTinImp& dest, CTinImp& built) {
    Snapshot s;
    built.TakeSnapshot(s);
    s.property = dest.property;
    return dest.RebuildFrom(s, &built.mesh);
}

// Frees what `v` holds on a helper thread (or here, where none starts); the
// destructor waits for it. `v` is left empty and must not be read meanwhile.
class FreeBeside {
public:
    template <class T> explicit FreeBeside(T& v) {
        try {
            thread_ = std::thread([&v] { T gone = std::move(v); });
        } catch (...) {
            T gone = std::move(v);
        }
    }
    ~FreeBeside() {
        if (thread_.joinable()) thread_.join();
    }
    FreeBeside(const FreeBeside&) = delete;
    FreeBeside& operator=(const FreeBeside&) = delete;

private:
    std::thread thread_;
};

// True when the rings of one outline meet in a cycle (a hole that touches
// the outline at two nodes, or holes touching each other and the outline
// round a piece): its inside then falls into pieces that meet at nodes only,
// and a seed carves just the piece it lies in.
bool PiecesMeetAtNodes(const std::vector<CKvCGALPolygonWithHoles>& regions) {
    struct Hash {
        std::size_t operator()(const std::pair<double, double>& p) const {
            return std::hash<double>()(p.first) * 31 + std::hash<double>()(p.second);
        }
    };
    for (const CKvCGALPolygonWithHoles& region : regions) {
        if (region.NumberOfHoles() == 0) continue;
        std::vector<CKvCGALPolygon> rings;
        region.GetHoles(rings);
        rings.push_back(region.OuterBoundary());
        std::vector<int> parent(rings.size());
        std::iota(parent.begin(), parent.end(), 0);
        auto find = [&](int r) {
            while (parent[std::size_t(r)] != r)
                r = parent[std::size_t(r)] = parent[std::size_t(parent[std::size_t(r)])];
            return r;
        };
        // (ring points are node positions: equal points are one node)
        std::unordered_map<std::pair<double, double>, int, Hash> holder;
        for (std::size_t r = 0; r < rings.size(); ++r)
            for (const KvPoint2d& p : rings[r].Points()) {
                auto [it, added] = holder.emplace(std::make_pair(p.x, p.y), int(r));
                if (added || it->second == int(r)) continue;
                const int a = find(it->second), b = find(int(r));
                if (a == b) return true;
                parent[std::size_t(a)] = b;
            }
    }
    return false;
}

// One seed in every piece of the network: the incentre of the fattest
// triangle (largest inscribed circle) of each set of triangles joined
// through shared edges.
void PieceSeeds(const TriangleNetwork& net, std::vector<double>& seeds) {
    const int count = net.TriangleCount();
    std::vector<int> parent(static_cast<std::size_t>(count));
    std::iota(parent.begin(), parent.end(), 0);
    auto find = [&](int t) {
        while (parent[std::size_t(t)] != t)
            t = parent[std::size_t(t)] = parent[std::size_t(parent[std::size_t(t)])];
        return t;
    };
    for (const auto& list : net.edges)
        for (const TriangleNetwork::EdgeRecord& r : list)
            if (r.tri[0] >= 0 && r.tri[1] >= 0) parent[std::size_t(find(r.tri[0]))] = find(r.tri[1]);
    std::vector<double> best(std::size_t(count), 0), where(2 * std::size_t(count), 0);
    for (int t = 0; t < count; ++t) {
        if (net.IsRemoved(t)) continue;
        const P3* c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = &net.nodes[std::size_t(net.tris[3 * std::size_t(t) + std::size_t(k)])];
        const double a = std::hypot(c[1]->x - c[2]->x, c[1]->y - c[2]->y);
        const double b = std::hypot(c[2]->x - c[0]->x, c[2]->y - c[0]->y);
        const double d = std::hypot(c[0]->x - c[1]->x, c[0]->y - c[1]->y);
        const double area2 = std::fabs(Orient2d(&c[0]->x, &c[1]->x, &c[2]->x));
        const double perimeter = a + b + d;
        if (!(perimeter > 0)) continue;
        const double radius = area2 / perimeter;
        const std::size_t root = std::size_t(find(t));
        if (radius <= best[root]) continue;
        best[root] = radius;
        where[2 * root] = (a * c[0]->x + b * c[1]->x + d * c[2]->x) / perimeter;
        where[2 * root + 1] = (a * c[0]->y + b * c[1]->y + d * c[2]->y) / perimeter;
    }
    for (std::size_t t = 0; t < std::size_t(count); ++t)
        if (best[t] > 0) seeds.insert(seeds.end(), {where[2 * t], where[2 * t + 1]});
}
// The edge lines of a plan triangle, for a quick test of the candidates of
// the overlay: a box that lies beyond one of them by more than the tolerance
// and a margin far above any rounding of the test shares no area with the
// triangle, and the exact overlay would drop the pair anyway. An edge whose
// opposite corner lies within the margin of its line takes no part.
class EdgeLines {
public:
    EdgeLines(const P3 (&c)[3], double tol) : reach_(tol + kMargin) {
        for (int k = 0; k < 3; ++k) {
            const P3& p = c[k];
            const P3& q = c[(k + 1) % 3];
            const P3& r = c[(k + 2) % 3];
            double nx = p.y - q.y, ny = q.x - p.x;
            // (no std::hypot: a plan edge's squares neither overflow nor
            // vanish, and the margin is far above the rounding)
            const double len = std::sqrt(nx * nx + ny * ny);
            if (!(len > 0)) continue;
            nx /= len;
            ny /= len;
            const double side = nx * (r.x - p.x) + ny * (r.y - p.y);
            if (!(std::fabs(side) > kMargin)) continue;
            if (side > 0) { // the outward normal
                nx = -nx;
                ny = -ny;
            }
            // the box corner least far out: its coordinates' places in a box
            lines_[n_++] = {nx, ny, p.x, p.y, nx > 0 ? 0 : 2, ny > 0 ? 1 : 3};
        }
    }
    // True when the box (xmin, ymin, xmax, ymax) lies beyond an edge line.
    // (All lines are tested: which one separates follows no pattern.)
    bool Separates(const double* box) const {
        bool beyond = false;
        for (int k = 0; k < n_; ++k) {
            const Line& l = lines_[k];
            beyond |= l.nx * (box[l.ix] - l.x) + l.ny * (box[l.iy] - l.y) > reach_;
        }
        return beyond;
    }
    // True when the three corners lie beyond one edge line (where the box
    // test could not tell: the corners lie in their box).
    bool Separates(const P3 (&c)[3]) const {
        bool beyond = false;
        for (int k = 0; k < n_; ++k) {
            const Line& l = lines_[k];
            bool all = true;
            for (const P3& p : c)
                all &= l.nx * (p.x - l.x) + l.ny * (p.y - l.y) > reach_;
            beyond |= all;
        }
        return beyond;
    }

private:
    // Added to the caller's reach: the rounding of the edge lines' side tests.
    static constexpr double kMargin = 1e-6;
    struct Line {
        double nx, ny, x, y;
        int ix, iy;
    };
    Line lines_[3];
    int n_ = 0;
    double reach_;
};

// The overlay passes take the walked terrain's triangles a window at a time:
// the pairs of a window are overlaid in chunks over the machine's threads,
// each chunk keeping what it found, and the findings are then taken chunk by
// chunk, in the walk's order, on one thread. The window bounds the memory
// of the findings.
constexpr std::size_t kOverlayWindow = std::size_t(1) << 12;
constexpr std::size_t kOverlayChunk = 128;
// The composite's window (SetCompositeWindow: the tests take small ones to
// run many windows through the rings on a small terrain).
std::atomic<std::size_t> g_compositeWindow{kOverlayWindow};
// The volumes keep only two numbers a small triangle, so their windows grow
// with the surfaces, from the overlay's 4,096 triangles to 65,536 (a
// thirty-second of the triangles listed): fewer waits for the slowest chunk
// of a window. 10^6 points per surface: 10.7 to 14.3 s with windows of
// 4,096, 7.4 to 8.7 s with 65,536, paired runs at load 1 to 4.2, the same
// peak memory.
std::size_t VolumesWindow(std::size_t listed) {
    return std::clamp(std::bit_ceil(std::max<std::size_t>(listed / 32, 1)), kOverlayWindow,
                      std::size_t(1) << 16);
}

struct Walked {
    TriangleList::Corners c;
    double box[4];
};

// What one thread of an overlay pass works with; a cache line of its own,
// as what the neighbouring threads write.
struct alignas(64) OverlayScratch {
    TriangleList::QueryScratch query;
    std::vector<int> found, triples;
    std::vector<P3> poly;
};

// The storage the threads of a pass write into is reserved by the calling
// thread: memory a worker thread allocates comes from the allocator's arena
// of that thread, and once freed there it cannot serve the caller's later
// allocations (the fill after the composite's overlay), which raised the
// peak. A vector that outgrows its reserve grows in the worker as usual.
void Reserve(std::vector<OverlayScratch>& scratch) {
    const std::size_t workers = std::size_t(WorkerCount());
    if (scratch.size() >= workers) return;
    scratch.resize(workers);
    for (OverlayScratch& s : scratch) {
        s.query.pending.reserve(std::size_t(1) << 15); // the hull slivers met by a query
        s.found.reserve(std::size_t(1) << 14);
        s.triples.reserve(256);
        s.poly.reserve(64);
    }
}
template <class T> void Reserve(std::vector<T>& v, std::size_t n) {
    if (v.capacity() < n) v.reserve(n);
}

} // namespace

bool CTinImp::HasDegenerateTriangle() {
    const double t2 = Tolerance() * Tolerance();
    // The records are tested in chunks of the pool on the machine's threads
    // (any order gives the same answer); every chunk stops at the first
    // degenerate triangle any of them found.
    constexpr std::size_t kChunk = std::size_t(1) << 14;
    Pool<Triangle>& pool = mesh.triangles;
    std::atomic<bool> found{false};
    ParallelChunks(pool.Handed(), kChunk, [&](int, std::size_t begin, std::size_t end) {
        for (std::size_t k = begin; k < end && !found.load(std::memory_order_relaxed); ++k) {
            const Triangle* t = pool.ItemAt(k);
            if (Mesh::IsDead(t) || t->attr != 0.0) continue;
            if (HasCornerOnOppositeSide(*t->v[0], *t->v[1], *t->v[2], t2))
                found.store(true, std::memory_order_relaxed);
        }
    });
    return found.load();
}

int CTinImp::TriangulateBoundaries(TriangleNetwork& net, CTinImp& target, double corners[6]) {
    std::vector<P3> points(3, P3{0, 0, 0});
    std::vector<int> segments;
    std::vector<double> seeds;
    bool any = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const double tol2 = net.tolerance * net.tolerance;
    auto addRing = [&](const std::vector<KvPoint2d>& ring) {
        const int first = int(points.size()), n = int(ring.size());
        for (int k = 0; k < n; ++k) {
            segments.push_back(first + k);
            segments.push_back(first + (k + 1) % n);
            points.push_back({ring[std::size_t(k)].x, ring[std::size_t(k)].y, 0});
            if (!any) {
                x0 = x1 = ring[std::size_t(k)].x;
                y0 = y1 = ring[std::size_t(k)].y;
                any = true;
            }
            x0 = std::min(x0, ring[std::size_t(k)].x);
            x1 = std::max(x1, ring[std::size_t(k)].x);
            y0 = std::min(y0, ring[std::size_t(k)].y);
            y1 = std::max(y1, ring[std::size_t(k)].y);
        }
    };
    for (const CKvCGALPolygonWithHoles& region : net.boundaries) {
        CKvCGALPolygon outer = region.OuterBoundary();
        std::vector<CKvCGALPolygon> holes;
        region.GetHoles(holes);
        const std::vector<KvPoint2d>& o = outer.Points();
        addRing(o);
        for (const CKvCGALPolygon& h : holes)
            addRing(h.Points());
        // A seed inside the outline and outside its holes: from a corner,
        // along its bisector, halved towards the corner until it fits.
        const int n = int(o.size());
        const double sign = outer.IsClockwise() ? -1.0 : 1.0;
        for (int k = 0; k < n; ++k) {
            const KvPoint2d& a = o[std::size_t(k)];
            const KvPoint2d& v = o[std::size_t((k + 1) % n)];
            const KvPoint2d& b = o[std::size_t((k + 2) % n)];
            double ax = a.x - v.x, ay = a.y - v.y, bx = b.x - v.x, by = b.y - v.y;
            double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
            if (la == 0 || lb == 0) continue;
            double dx = ax / la + bx / lb, dy = ay / la + by / lb;
            double turn = sign * (bx * ay - by * ax); // > 0: a convex corner
            // Unit directions summing to less than this are opposite: no bisector.
            constexpr double kNoBisector = 1e-12;
            if (std::hypot(dx, dy) < kNoBisector) {
                dx = -ay / la;
                dy = ax / la;
            }
            if (turn < 0) {
                dx = -dx;
                dy = -dy;
            }
            double len = std::hypot(dx, dy), step = std::min(la, lb) / 2;
            KvPoint2d c(v.x + dx / len * step, v.y + dy / len * step);
            bool ok = false;
            while ((c.x - v.x) * (c.x - v.x) + (c.y - v.y) * (c.y - v.y) > tol2) {
                bool inHole = false;
                for (std::size_t h = holes.size(); h-- > 0 && !inHole;)
                    if (holes[h].BoundedSide(c) >= 0) inHole = true;
                if (outer.HasOnBoundedSide(c) && !inHole) {
                    ok = true;
                    break;
                }
                c = KvPoint2d((c.x + v.x) / 2, (c.y + v.y) / 2);
            }
            if (ok) {
                seeds.push_back(c.x);
                seeds.push_back(c.y);
                break;
            }
        }
    }
    if (PiecesMeetAtNodes(net.boundaries)) {
        seeds.clear();
        PieceSeeds(net, seeds);
    }
    double w = std::max(x1 - x0, y1 - y0);
    if (!(w > 0)) w = 1;
    points[0] = {x0 - 50 * w, y0 - 40 * w, 0};
    points[1] = {x1 + 50 * w, y0 - 40 * w, 0};
    points[2] = {(x0 + x1) / 2, y1 + 60 * w, 0};
    for (int i = 0; i < 3; ++i) {
        corners[2 * i] = points[std::size_t(i)].x;
        corners[2 * i + 1] = points[std::size_t(i)].y;
    }
    segments.insert(segments.end(), {0, 1, 1, 2, 2, 0});
    return target.BuildConstrained(points, segments, seeds);
}

int CTinImp::FillFromNetwork(CTinImp& target, TriangleNetwork& net, Snapshot* filled) {
    const double M =
        std::max({std::fabs(net.xmin), std::fabs(net.ymin), std::fabs(net.xmax), std::fabs(net.ymax)});
    // (never coarser than a hundredth of the network's merge tolerance: the
    // surround must not snap outline nodes together that the network keeps apart)
    const double build = std::min(M < 1e6   ? 1e-8
                                  : M < 1e7 ? 1e-7
                                  : M < 1e8 ? 1e-6
                                            : target.Tolerance(),
                                  net.tolerance / 100);
    const double keep = target.Tolerance();
    const double keepNet = net.tolerance;
    CTinImp L;
    L.SetTolerance(build);
    L.mesh.settles = false;
    double corners[6];
    int ok = 0;
    try {
        ok = TriangulateBoundaries(net, L, corners);
    } catch (CException* e) {
        // outlines the constrained build cannot take: the fill fails, the target is untouched
        e->Delete();
        KernelTrace(L"KV::补三角形失败!");
        ok = 0;
    }
    if (!ok) {
        net.tolerance = keepNet;
        return 0;
    }
    Snapshot s;
    for (int i = 0; i < 6; ++i)
        s.bounding[i] = corners[i];
    // The nodes and the network's live triangles in order, in chunks on the
    // machine's threads (the arrays faulted in at once beforehand); each
    // chunk of triangles writes from the count of live triangles before it.
    constexpr std::size_t kChunk = std::size_t(1) << 14;
    s.points.reserve(3 * net.nodes.size());
    PopulateReservedInChunks(s.points);
    s.points.resize(3 * net.nodes.size());
    ParallelChunks(net.nodes.size(), kChunk, [&](int, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) {
            const P3& p = net.nodes[i];
            s.points[3 * i] = p.x;
            s.points[3 * i + 1] = p.y;
            s.points[3 * i + 2] = p.z;
        }
    });
    const std::size_t triangles = std::size_t(net.LiveTriangleCount()) + L.mesh.triangles.Live();
    s.corners.reserve(3 * triangles);
    s.states.reserve(triangles);
    PopulateReservedInChunks(s.corners);
    PopulateReservedInChunks(s.states);
    {
        const std::size_t n = std::size_t(net.TriangleCount());
        std::vector<std::size_t> before((n + kChunk - 1) / kChunk + 1, 0);
        ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
            std::size_t live = 0;
            for (std::size_t t = b; t < e; ++t)
                live += net.IsRemoved(int(t)) ? 0 : 1;
            before[b / kChunk + 1] = live;
        });
        for (std::size_t j = 1; j < before.size(); ++j)
            before[j] += before[j - 1];
        s.corners.resize(3 * before.back());
        s.states.resize(before.back(), 0);
        ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
            int* out = &s.corners[3 * before[b / kChunk]];
            for (std::size_t t = b; t < e; ++t) {
                // (the corners' nodes are scattered: asked for 8 triangles ahead)
                if (t + 8 < e)
                    for (std::size_t k = 0; k < 3; ++k)
                        if (const std::size_t m = std::size_t(net.tris[3 * (t + 8) + k]);
                            m < net.nodes.size())
                            __builtin_prefetch(&net.nodes[m]);
                if (net.IsRemoved(int(t))) continue;
                int c[3] = {net.tris[3 * t] + 3, net.tris[3 * t + 1] + 3, net.tris[3 * t + 2] + 3};
                // the exact orientation decides; only a triangle without area asks its neighbours
                const double o =
                    Orient2d(&net.nodes[std::size_t(c[0] - 3)].x, &net.nodes[std::size_t(c[1] - 3)].x,
                             &net.nodes[std::size_t(c[2] - 3)].x);
                if (o < 0 || (o == 0 && net.IsClockwise(int(t)))) std::swap(c[0], c[2]);
                out = std::copy(c, c + 3, out);
            }
        });
    }
    const double tol2 = net.tolerance * net.tolerance;
    bool unknown = false;
    L.ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0 || unknown) return;
        int c[3];
        const Vertex* v[3] = {t->v[1], t->v[2], t->v[0]};
        for (int k = 0; k < 3; ++k) {
            c[k] = net.FindNode(v[k]->x, v[k]->y);
            if (c[k] >= 0) {
                c[k] += 3;
                continue;
            }
            for (int j = 0; j < 3 && c[k] < 0; ++j) {
                double dx = v[k]->x - corners[2 * j], dy = v[k]->y - corners[2 * j + 1];
                if (dx * dx + dy * dy <= tol2) c[k] = j;
            }
            if (c[k] < 0) {
                KernelTrace(L"KV::致命错误! 补三角形时发现未知顶点%f,%f", v[k]->x, v[k]->y);
                unknown = true;
                return;
            }
        }
        int index = s.TriangleCount();
        s.corners.insert(s.corners.end(), c, c + 3);
        s.states.push_back(-1);
        if (s.hullTriangle < 0) {
            bool has0 = false, has1 = false;
            for (int k : c) {
                has0 |= k == 0;
                has1 |= k == 1;
            }
            if (has0 && has1) {
                s.hullTriangle = index;
                int pos[2], m = 0;
                for (int k = 0; k < 3; ++k)
                    if (c[k] <= 1) pos[m++] = k;
                s.hullOrientation = (pos[0] == 0 && pos[1] == 1) ? 0 : (pos[0] == 1 && pos[1] == 2) ? 1 : 2;
            }
        }
    });
    net.tolerance = keepNet;
    if (unknown) return 0;
    // Built straight into the target: the rebuild checks the snapshot before
    // it touches the target, so a network that does not make a consistent
    // mesh leaves the target as it was.
    s.property = target.property;
    if (!target.RebuildFrom(s)) {
        KernelTrace(L"KV::补三角形失败! 网络与外围三角形不一致");
        return 0;
    }
    if (filled) *filled = std::move(s);
    target.SetTolerance(keep); // (the rebuild set the elevation range)
    target.Touch();
    return 1;
}

int CTinImp::BuildFromTriangles(const std::vector<P3>& points, const std::vector<int>& triangles) {
    if (points.empty() || triangles.size() < 3) return 0;
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const P3& p : points) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    TriangleNetwork net(int(points.size()), x0, y0, x1, y1, Tolerance());
    const int n = int(points.size());
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int k[3];
        bool ok = true;
        for (int j = 0; j < 3; ++j) {
            int idx = triangles[i + std::size_t(j)];
            if (idx < 0 || idx >= n) {
                ok = false;
                break;
            }
            k[j] = net.AddPoint(points[std::size_t(idx)], false);
        }
        if (ok && Orient2d(&net.nodes[std::size_t(k[0])].x, &net.nodes[std::size_t(k[1])].x,
                           &net.nodes[std::size_t(k[2])].x) != 0)
            net.AddTri(k[0], k[1], k[2]);
    }
    if (net.TriangleCount() == 0 || !net.TraceBoundaries()) return 0;
    return FillFromNetwork(*this, net);
}

void SetCompositeWindow(std::size_t triangles) {
    const std::size_t chunks = (triangles + kOverlayChunk - 1) / kOverlayChunk;
    g_compositeWindow.store(triangles == 0 ? kOverlayWindow
                                           : std::max<std::size_t>(chunks, 1) * kOverlayChunk,
                            std::memory_order_relaxed);
}

int CTinImp::Composite(CTinImp& a, CTinImp& b) {
    const double tol = 1e-7;
    auto t0 = std::chrono::steady_clock::now();
    // The first terrain's triangles are taken as the walk over its live
    // triangles reaches them (in the order a triangle list of it would hold
    // them), not copied into such a list: one pass for their extent, one for
    // the overlay.
    double window[4] = {0, 0, 0, 0};
    std::size_t counted = 0;
    // The extent in chunks of the pool on the machine's threads, put
    // together in pool order: an equal later bound leaves the earlier one,
    // as the walk's std::min and std::max do. The first walk also tests for
    // degenerate triangles (`HasDegenerateTriangle`) on the corners it
    // reads; where it finds one, the extent is that of the cleaned copy.
    const auto extent = [&](CTinImp& tin, bool test) {
        struct Span {
            std::size_t count = 0;
            double box[4];
        };
        constexpr std::size_t kChunk = std::size_t(1) << 14;
        Pool<Triangle>& pool = tin.mesh.triangles;
        const double t2 = tin.Tolerance() * tin.Tolerance();
        std::vector<Span> spans((pool.Handed() + kChunk - 1) / kChunk);
        std::atomic<bool> degenerate{false};
        ParallelChunks(pool.Handed(), kChunk, [&](int, std::size_t begin, std::size_t end) {
            Span& span = spans[begin / kChunk];
            TriangleList::Corners c;
            double bx[4];
            bool found = false;
            for (std::size_t i = begin; i < end; ++i) {
                const Triangle* tr = pool.ItemAt(i);
                if (Mesh::IsDead(tr) || tr->attr != 0.0) continue;
                TriangleList::Take(tr, c, bx);
                ExtendBox(span.count, span.box, bx);
                found = found || (test && HasCornerOnOppositeSide(c.c[0], c.c[1], c.c[2], t2));
            }
            if (found) degenerate.store(true, std::memory_order_relaxed);
        });
        counted = 0;
        for (const Span& span : spans) {
            if (span.count == 0) continue;
            std::size_t seen = counted;
            ExtendBox(seen, window, span.box);
            counted += span.count;
        }
        return degenerate.load();
    };
    std::unique_ptr<CTinImp> keepA;
    if (extent(a, true) && (keepA = CleanCopy(a))) extent(*keepA, false);
    CTinImp& pa = keepA ? *keepA : a;
    if (counted == 0) return 0;
    TriangleList lb;
    {
        std::unique_ptr<CTinImp> keep;
        lb.Build(Prepared(b, keep), window);
    }
    if (lb.Count() == 0) return 0;
    lb.BuildGrid();
    auto t1 = std::chrono::steady_clock::now();
    double cell = 0;
    for (std::size_t i = 0; i < std::size_t(lb.Count()); ++i)
        cell += (lb.boxes[4 * i + 2] - lb.boxes[4 * i]) + (lb.boxes[4 * i + 3] - lb.boxes[4 * i + 1]);
    cell /= double(lb.Count());
    TriangleNetwork net(lb.Count(), lb.xmin, lb.ymin, lb.xmax, lb.ymax, tol, cell);
    // Room for what the overlay makes (on the corridor about four triangles
    // and two nodes for each triangle of the two terrains): reserved only,
    // so the room takes memory as it is filled, but the arrays are not
    // copied into fresh memory again and again as they grow.
    const std::size_t expected = counted + std::size_t(lb.Count());
    net.nodes.reserve(3 * expected);
    net.edges.reserve(3 * expected);
    net.tris.reserve(3 * 5 * expected);
    // the network only grows in this loop; its look-ups go with it
    auto growing = std::make_unique<GrowingNodes>(lb.xmin, lb.ymin, cell / 4);
    // (on the corridor the overlay makes about two nodes for each triangle
    // of the two terrains, four to six in a fine cell, a quarter of the
    // network's): no rehash of the fine cells' table during the take, and
    // within the list's extent the fine cells in blocks
    growing->Reserve(2 * expected, expected / 2, lb.xmax, lb.ymax);
    // What a chunk finds: per overlapping pair its polygon's corner count and
    // its triangulation's index count (-1: none), the corners and the
    // indices. The nodes, the orientation test on them and the triangles are
    // then made in the walk's order, as one pass over the pairs would.
    struct alignas(64) Found { // a cache line of its own, like the scratch
        std::vector<int> counts;
        std::vector<P3> corners;
        std::vector<int> triples;
    };
    // The take in three stages, window by window: the overlay of a window of
    // the first terrain's walk against the second's list (a pass over the
    // machine's threads), the node look-ups and the orientation test that
    // make the window's triangles (`number`, one thread, in the walk's
    // order), and the booking of those triangles into the edge lists
    // (`book`, one thread, in the order they were made). The look-ups never
    // read the triangles or the edge lists, and each stage takes the windows
    // in order, so the network is the one a single pass makes.
    //
    // The stages run at once on threads that stay for the whole take and
    // hand the windows on through rings of kSlots findings and kSlots
    // triangle lists: a stage takes its next window as soon as the stage
    // before has handed it on, instead of every window waiting for the
    // longest of the three and starting threads afresh. The look-ups run on
    // the calling thread (the network's nodes belong with it). With one
    // worker, or where a thread cannot be started, the calling thread runs
    // the stages one after the other, window by window. Sixteen windows a
    // ring: the overlay's pace varies along the walk (a chunk with a hull
    // sliver of the first terrain, which crosses hundreds of the other's
    // triangles, takes up to a hundred times as long as the others), and
    // the other chunks go on into the next windows meanwhile instead of
    // waiting for it; four windows were too few for that at 10^6 points a
    // surface (the take about a second longer), thirty-two no faster and
    // 60 MB more at the peak.
    constexpr std::size_t kSlots = 16;
    using Made = std::vector<std::array<int, 3>>;
    Made made[kSlots];
    std::vector<Found> found[kSlots];
    std::size_t foundCount[kSlots] = {}; // chunks of the window in the slot
    std::vector<int> nodes;
    auto number = [&](const std::vector<Found>& chunks, std::size_t count, Made& out) {
        out.clear();
        for (std::size_t c = 0; c < count; ++c) {
            const Found& f = chunks[c];
            const P3* corner = f.corners.data();
            const int* triple = f.triples.data();
            for (std::size_t k = 0; k < f.counts.size(); k += 2) {
                nodes.resize(std::size_t(f.counts[k]));
                net.AddPointsGrowing(corner, nodes.size(), nodes.data(), *growing);
                corner += f.counts[k];
                const int n = f.counts[k + 1];
                if (n < 0) continue;
                for (int m = 0; m + 2 < n; m += 3) {
                    int p = nodes[std::size_t(triple[m])], q = nodes[std::size_t(triple[m + 1])],
                        r = nodes[std::size_t(triple[m + 2])];
                    if (p < 0 || q < 0 || r < 0 || p == q || q == r || p == r) continue;
                    if (Orient2d(&net.nodes[std::size_t(p)].x, &net.nodes[std::size_t(q)].x,
                                 &net.nodes[std::size_t(r)].x) == 0)
                        continue;
                    out.push_back({p, q, r});
                }
                triple += n;
            }
        }
    };
    auto book = [&](const Made& list) { net.BookTriangles(list.data(), list.size()); };
    // The node grid is filled in node order, as NewNode would fill it, by
    // the booking's thread after each window it books, a window or so
    // behind the look-ups, which answer from their own fine grid meanwhile.
    // The grid reads the nodes the look-ups have finished, and the look-ups
    // give the node array room (which moves it) only while the grid does
    // not read.
    std::mutex nodesMoving;
    std::atomic<int> madeNodes{0}; // nodes of the windows the look-ups finished
    int gridded = 0;               // nodes in the node grid
    const auto grid = [&] {
        std::lock_guard<std::mutex> hold(nodesMoving);
        const int to = madeNodes.load(std::memory_order_acquire);
        net.GridNodes(gridded, to);
        gridded = to;
    };
    auto numberWindow = [&](std::size_t slot) {
        const std::vector<Found>& chunks = found[slot];
        const std::size_t count = foundCount[slot];
        std::size_t corners = 0;
        for (std::size_t c = 0; c < count; ++c)
            corners += chunks[c].corners.size();
        if (net.nodes.capacity() - net.nodes.size() < corners) {
            std::lock_guard<std::mutex> hold(nodesMoving);
            net.nodes.reserve(std::max(2 * net.nodes.capacity(), net.nodes.size() + corners));
        }
        number(chunks, count, made[slot]);
        madeNodes.store(net.NodeCount(), std::memory_order_release);
    };
    std::vector<OverlayScratch> scratch;
    const std::size_t windowSize = g_compositeWindow.load(std::memory_order_relaxed);
    // The walk over the first terrain's live triangles (in the order
    // ForEachLive takes them), a window at a time.
    Pool<Triangle>::Cursor cursor(pa.mesh.triangles);
    std::vector<const Triangle*> reached;
    std::vector<Walked> walked[kSlots];
    const auto walkOn = [&](std::vector<Walked>& into) {
        NextLiveWindow(cursor, reached, windowSize);
        into.resize(reached.size());
        for (std::size_t i = 0; i < reached.size(); ++i)
            TriangleList::Take(reached[i], into[i].c, into[i].box);
    };
    // The pieces of walked triangles [b, e) of a window, into one chunk's findings.
    const auto overlayChunk = [&](const std::vector<Walked>& window, Found& out, int worker, std::size_t b,
                                  std::size_t e) {
        OverlayScratch& s = scratch[std::size_t(worker)];
        out.counts.clear();
        out.corners.clear();
        out.triples.clear();
        for (std::size_t t = b; t < e; ++t) {
            const Walked& w = window[t];
            lb.Query(w.box[0] - tol, w.box[1] - tol, w.box[2] + tol, w.box[3] + tol, s.found, s.query);
            const EdgeLines gate(w.c.c, tol);
            const OverlayFirst first(w.c.c, tol);
            for (int j : s.found) {
                if (gate.Separates(&lb.boxes[4 * std::size_t(j)])) continue;
                if (!OverlayTriangles(first, lb.tris[std::size_t(j)].c, s.poly)) continue;
                out.corners.insert(out.corners.end(), s.poly.begin(), s.poly.end());
                const bool tiled = TriangulateSmallPolygon(s.poly, s.triples);
                if (tiled) out.triples.insert(out.triples.end(), s.triples.begin(), s.triples.end());
                out.counts.push_back(int(s.poly.size()));
                out.counts.push_back(tiled ? int(s.triples.size()) : -1);
            }
        }
    };
    // The walk's windows: all but the last are full.
    const std::size_t windowCount = (counted + windowSize - 1) / windowSize;
    const auto sizeOf = [&](std::size_t w) { return std::min(counted - w * windowSize, windowSize); };
    const auto chunksOf = [&](std::size_t w) { return (sizeOf(w) + kOverlayChunk - 1) / kOverlayChunk; };
    // Window w walked into its slot, and the slot's findings given room.
    const auto walkWindow = [&](std::size_t w) {
        const std::size_t slot = w % kSlots;
        walkOn(walked[slot]);
        // (the extent's pass counted the same triangles)
        if (walked[slot].size() != sizeOf(w)) ThrowKernelError();
        foundCount[slot] = chunksOf(w);
        std::vector<Found>& into = found[slot];
        into.resize(std::max(into.size(), foundCount[slot]));
        for (Found& f : into) { // a few times what a chunk of the corridor finds
            Reserve(f.counts, 24 * kOverlayChunk);
            Reserve(f.corners, 48 * kOverlayChunk);
            Reserve(f.triples, 96 * kOverlayChunk);
        }
    };
    Reserve(scratch);
    TraceLines lines; // the booking's, handed on after the take (the other stages write none)
    StageLine line;
    std::size_t overlaid = 0, numbered = 0, booked = 0; // windows each stage has handed on
    std::size_t walkedTo = 0;                           // windows walked into their slots
    std::size_t chunksDone[kSlots] = {};                // of the windows in the slots
    const std::size_t windows = windowCount;
    bool go = false, abandoned = false; // whether the stage threads start
    const auto stage = [&](const std::function<void()>& body) {
        bool start = false;
        if (!line.Wait([&] {
                start = go;
                return go || abandoned;
            }) ||
            !start)
            return;
        try {
            body();
        } catch (...) {
            line.Fail(std::current_exception());
        }
    };
    // The overlay runs as one pass over the whole walk, its chunks taken in
    // the walk's order: a window's chunks start as soon as the walk has
    // reached the window, and a long chunk (a hull sliver that crosses
    // hundreds of the other terrain's triangles) holds up the hand-over of
    // its own window only, not the next windows' chunks, as a pass per
    // window would. The first chunk of a window not yet walked walks it
    // (and any before it), once the look-ups have freed its slot; a window
    // goes to the look-ups once its last chunk is done and the windows
    // before it have gone.
    std::mutex walking; // held by the chunk that walks
    const auto reach = [&](std::size_t w) {
        bool walkedIt = false;
        if (!line.Wait([&] {
                walkedIt = walkedTo > w;
                return true;
            }))
            return false;
        if (walkedIt) return true;
        std::lock_guard<std::mutex> hold(walking);
        std::size_t next = 0; // (only the walking chunk moves it)
        if (!line.Wait([&] {
                next = walkedTo;
                return true;
            }))
            return false;
        for (; next <= w; ++next) {
            if (!line.Wait([&] { return numbered + kSlots > next; })) return false; // its slot is free
            walkWindow(next);
            line.Move([&] { walkedTo = next + 1; });
        }
        return true;
    };
    const std::function<void()> overlayStage = [&] {
        const auto chunk = [&](int worker, std::size_t b, std::size_t e) {
            const std::size_t w = b / windowSize, slot = w % kSlots, at = b - w * windowSize;
            try {
                if (!reach(w)) return;
                overlayChunk(walked[slot], found[slot][at / kOverlayChunk], worker, at, at + (e - b));
            } catch (...) {
                line.Fail(std::current_exception());
                return;
            }
            line.Move([&] {
                ++chunksDone[slot];
                for (; overlaid < windows && chunksDone[overlaid % kSlots] == chunksOf(overlaid); ++overlaid)
                    chunksDone[overlaid % kSlots] = 0;
            });
        };
        // the look-ups and the booking keep a core each
        ParallelChunks(counted, kOverlayChunk, std::max(1, WorkerCount() - 2), chunk, nullptr);
    };
    // Waits until the stage before has handed window w on (`handed` its
    // count of windows); false after the last window, or when a stage
    // failed.
    const auto handedOn = [&](const std::size_t& handed, std::size_t w) {
        bool ready = false;
        return line.Wait([&] {
            ready = handed > w;
            return ready || windows <= w;
        }) && ready;
    };
    const std::function<void()> bookStage = [&] {
        TraceCapture capture(lines);
        for (std::size_t w = 0; handedOn(numbered, w); ++w) {
            book(made[w % kSlots]);
            line.Move([&] { booked = w + 1; });
            grid();
        }
    };
    net.DeferEdgeLists(true);
    net.DeferNodeGrid(true);
    std::thread overlayThread, bookThread;
    bool threaded = WorkerCount() > 1;
    if (threaded) {
        try {
            bookThread = std::thread(stage, std::cref(bookStage));
            overlayThread = std::thread(stage, std::cref(overlayStage));
        } catch (...) {
            threaded = false;
        }
        line.Move([&] { (threaded ? go : abandoned) = true; });
    }
    try {
        if (threaded) {
            for (std::size_t w = 0; handedOn(overlaid, w); ++w) {
                if (!line.Wait([&] { return booked + kSlots > w; })) break; // its list is free
                numberWindow(w % kSlots);
                line.Move([&] { numbered = w + 1; });
            }
        } else {
            for (std::size_t w = 0; w < windows; ++w) {
                walkWindow(w);
                const std::size_t slot = w % kSlots;
                ParallelChunks(walked[slot].size(), kOverlayChunk,
                               [&](int worker, std::size_t b, std::size_t e) {
                                   overlayChunk(walked[slot], found[slot][b / kOverlayChunk], worker, b, e);
                               });
                numberWindow(slot);
                TraceCapture capture(lines);
                book(made[slot]);
                grid();
            }
        }
    } catch (...) {
        line.Fail(std::current_exception());
    }
    if (overlayThread.joinable()) overlayThread.join();
    if (bookThread.joinable()) bookThread.join();
    EmitTraceLines(lines);
    if (line.Failure()) std::rethrow_exception(line.Failure());
    net.CatchUpEdgeLists(net.NodeCount());
    net.DeferEdgeLists(false);
    net.GridNodes(gridded, net.NodeCount());
    net.DeferNodeGrid(false);
    for (std::size_t k = 0; k < kSlots; ++k) {
        made[k] = {};
        found[k] = {};
    }
    keepA.reset();
    growing.reset();
    if (net.TriangleCount() == 0) return 0;
    // Overlay nodes just farther apart than the tolerance can leave a sliver
    // folded over its neighbour; such nodes are merged.
    const auto tTaken = std::chrono::steady_clock::now();
    const int folds = net.RepairFolds(100 * tol);
    if (folds > 0) KernelTrace(L"KV::Composite 折叠三角形 %d", folds);
    const auto tFolds = std::chrono::steady_clock::now();
    // Triangles with a corner on the opposite edge (within a millimetre) go.
    net.FixFlatTriangles(0.001);
    const auto tFlat = std::chrono::steady_clock::now();
    net.Compact();
    const auto tCompact = std::chrono::steady_clock::now();
    // Triangles overlapping round a node without being neighbours are no
    // fold the repair sees, and the fill would take them as they are.
    {
        std::vector<std::array<int, 3>> overlaps;
        net.FindOverlapsAtNodes(overlaps);
        if (!overlaps.empty()) {
            const P3& at = net.nodes[std::size_t(overlaps.front()[0])];
            KernelTrace(L"KV::Composite 重叠三角形 %d (%f,%f)", int(overlaps.size()), at.x, at.y);
            return 0;
        }
    }
    const auto tOverlaps = std::chrono::steady_clock::now();
    if (!net.TraceBoundaries()) {
        KernelTrace(L"KV::Composite CreateBoundary 失败!");
        return 0;
    }
    auto t2 = std::chrono::steady_clock::now();
    CTinImp built;
    built.SetTolerance(Tolerance());
    // The snapshot the fill was built from stays as the fallback: when the
    // thin-triangle removal leaves a mesh that does not rebuild (it did on
    // the 10^6-point corridor), the filled network, consistent as it is, is
    // taken without it.
    Snapshot filled;
    int ok = FillFromNetwork(built, net, &filled);
    const auto tFill = std::chrono::steady_clock::now();
    auto tThin = tFill, tReplaced = tFill;
    const int count = net.TriangleCount();
    {
        // The network is not read after the fill: its arrays and list
        // blocks (gigabytes at a million points a surface) are given back on
        // a helper thread while this one removes the thin triangles and
        // replaces the terrain.
        FreeBeside freeing(net);
        if (ok) {
            built.RemoveThinTriangles(1, 0.0);
            tThin = std::chrono::steady_clock::now();
            ok = Replace(*this, built) ? 1 : 0;
            if (!ok) {
                // what the removal broke, for the trace
                const std::string fault = CheckMesh(built.mesh, false);
                KernelTrace(L"KV::Composite 去除细长三角形后不一致, 保留填充结果: %s", fault.c_str());
                filled.property = property;
                ok = RebuildFrom(filled) ? 1 : 0;
            }
            if (ok) Touch(); // (the rebuild set the elevation range)
        }
        tReplaced = std::chrono::steady_clock::now();
    } // (waits for the helper: the release's share of this thread)
#ifdef __GLIBC__
    // What the take's and the tail's threads freed stays with their
    // allocator arenas unless given back: at 10^6 points a surface the
    // process would keep about 600 MB more after the composite than it
    // did with the take's passes window by window.
    malloc_trim(0);
#endif
    auto t3 = std::chrono::steady_clock::now();
    KernelTrace(
        L"KV::times 数据 %.2fs, 计算 %.2fs(%d), 转换 %.2fs (叠合 %.2fs, 折叠 %.2fs, 平三角形 %.2fs, 压缩 "
        L"%.2fs, 重叠 %.2fs, 边界 %.2fs; 填充 %.2fs, 细长 %.2fs, 替换 %.2fs, 释放 %.2fs)",
        Seconds(t0, t1), Seconds(t1, t2), count, Seconds(t2, t3), Seconds(t1, tTaken),
        Seconds(tTaken, tFolds), Seconds(tFolds, tFlat), Seconds(tFlat, tCompact),
        Seconds(tCompact, tOverlaps), Seconds(tOverlaps, t2), Seconds(t2, tFill), Seconds(tFill, tThin),
        Seconds(tThin, tReplaced), Seconds(tReplaced, t3));
    return ok;
}

namespace {

// Splits the border triangles of `net` at the given points where they lie on
// a border edge and are not nodes already; the new node takes the edge's
// interpolated elevation. A point is on an edge within `reach`, or within
// 1e-8 of the edge's length on a longer edge: the copy's seam nodes come
// from constrained insertion along the outline, and along a hull edge of a
// kilometre they stand micrometres off it. Left unsplit, the source's sliver
// along that edge overlaps the copy's triangles at the node. Such a point is
// put onto the edge (split from a far, nearly collinear apex, the point as it
// was could lie on the wrong side of the apex); `points` gets the place.
void SplitBorderAtSeam(TriangleNetwork& net, std::vector<P3>& points, double reach) {
    struct Border {
        int a, b, t;
        bool live;
    };
    std::vector<Border> border;
    CellIndex index;
    auto width = [&](int a, int b) {
        const P3& p = net.nodes[std::size_t(a)];
        const P3& q = net.nodes[std::size_t(b)];
        return std::max(reach, 1e-8 * std::hypot(q.x - p.x, q.y - p.y));
    };
    index.Reset(net.xmin, net.ymin, std::max((net.xmax - net.xmin + net.ymax - net.ymin) / 256.0, 4 * reach));
    auto addBorder = [&](int a, int b, int t) {
        const P3& p = net.nodes[std::size_t(a)];
        const P3& q = net.nodes[std::size_t(b)];
        const double w = width(a, b);
        index.Add(std::min(p.x, q.x) - w, std::min(p.y, q.y) - w, std::max(p.x, q.x) + w,
                  std::max(p.y, q.y) + w, int(border.size()));
        border.push_back({a, b, t, true});
    };
    for (int v = 0; v < net.NodeCount(); ++v)
        for (const TriangleNetwork::EdgeRecord& r : net.edges[std::size_t(v)])
            if ((r.tri[0] == -1) != (r.tri[1] == -1))
                addBorder(v, r.other, r.tri[0] != -1 ? r.tri[0] : r.tri[1]);
    for (P3& seamPoint : points) {
        if (net.FindNode(seamPoint.x, seamPoint.y) >= 0) continue;
        P3 p = seamPoint;
        int hit = -1;
        double best = 0;
        index.Visit(p.x, p.y, p.x, p.y, [&](int i) {
            const Border& e = border[std::size_t(i)];
            if (!e.live) return;
            const P3& a = net.nodes[std::size_t(e.a)];
            const P3& b = net.nodes[std::size_t(e.b)];
            const double w = width(e.a, e.b);
            double d2;
            if (PointNearSegment(p.x, p.y, MakeSegment(a.x, a.y, b.x, b.y), w * w, &d2) &&
                (hit < 0 || d2 < best)) {
                hit = i;
                best = d2;
            }
        });
        if (hit < 0) continue;
        Border e = border[std::size_t(hit)];
        // the edge's triangle now (an earlier split may have replaced it)
        const TriangleNetwork::EdgeRecord* rec = net.FindEdge(e.a, e.b);
        if (!rec || (rec->tri[0] == -1) == (rec->tri[1] == -1)) continue;
        e.t = rec->tri[0] != -1 ? rec->tri[0] : rec->tri[1];
        const int* c = &net.tris[3 * std::size_t(e.t)];
        const int apex = c[0] != e.a && c[0] != e.b ? c[0] : c[1] != e.a && c[1] != e.b ? c[1] : c[2];
        const P3 a = net.nodes[std::size_t(e.a)];
        const P3 b = net.nodes[std::size_t(e.b)];
        const P3 q = net.nodes[std::size_t(apex)];
        const double len2 = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
        double f = len2 > 0 ? ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2 : 0;
        f = std::clamp(f, 0.0, 1.0);
        p.x = a.x + f * (b.x - a.x);
        p.y = a.y + f * (b.y - a.y);
        // both halves must keep the triangle's side of the apex
        const double pp[2] = {p.x, p.y};
        const double whole = Orient2d(&a.x, &b.x, &q.x);
        const double h1 = Orient2d(&a.x, pp, &q.x), h2 = Orient2d(pp, &b.x, &q.x);
        if (!((whole > 0 && h1 > 0 && h2 > 0) || (whole < 0 && h1 < 0 && h2 < 0))) continue;
        if (net.FindNode(p.x, p.y) >= 0) continue;
        int n = net.AddPoint({p.x, p.y, a.z + f * (b.z - a.z)}, false);
        if (n < 0 || n == e.a || n == e.b || n == apex) continue;
        seamPoint.x = p.x;
        seamPoint.y = p.y;
        border[std::size_t(hit)].live = false;
        net.RemoveTri(e.t);
        int t1 = net.AddTri(e.a, n, apex), t2 = net.AddTri(n, e.b, apex);
        if (t1 >= 0) addBorder(e.a, n, t1);
        if (t2 >= 0) addBorder(n, e.b, t2);
    }
}

std::vector<P3> RingPoints(const CKvCGALPolygon& ring, bool close) {
    std::vector<P3> out;
    for (const KvPoint2d& p : ring.Points())
        out.push_back({p.x, p.y, 0});
    if (close && !out.empty()) out.push_back(out.front());
    return out;
}

} // namespace

int CTinImp::PasteFrom(CTinImp& source, bool offset) {
    const double tol = Tolerance();
    auto t0 = std::chrono::steady_clock::now();
    // The preparation's two halves, the source's network with its outlines
    // and the copy of this terrain to cut into (this terrain changes only
    // when everything succeeded), read one terrain each and run side by
    // side; each keeps its trace lines and its failure, which are handed on
    // in the order of the source first.
    std::unique_ptr<TriangleNetwork> source1;
    bool sourceTraced = false;
    auto temp = std::make_unique<CTinImp>();
    temp->SetTolerance(tol);
    temp->mesh.settles = false;
    bool copied = false;
    TraceLines lines[2];
    std::exception_ptr failed[2];
    // The source's test for degenerate triangles runs first, on the
    // machine's threads: inside a half, each of its windows would start
    // threads of its own.
    const bool cleanSource = source.HasDegenerateTriangle();
    auto half = [&](std::size_t which) {
        TraceCapture capture(lines[which]);
        try {
            if (which == 0) {
                std::unique_ptr<CTinImp> keepSource;
                if (cleanSource) keepSource = CleanCopy(source);
                CTinImp& src = keepSource ? *keepSource : source;
                source1 = std::make_unique<TriangleNetwork>(src, tol);
                keepSource.reset();
                source1->RemoveHullSlivers(std::max(2 * tol, 0.0001));
                sourceTraced = source1->LiveTriangleCount() != 0 && source1->TraceBoundaries();
                return;
            }
            Snapshot s;
            TakeSnapshot(s);
            if (!temp->RebuildFrom(s)) return;
            temp->RemoveThinTriangles(1, 0.0);
            copied = true;
        } catch (...) {
            failed[which] = std::current_exception();
        }
    };
    if (&source == this) { // one terrain: the halves one after the other
        half(0);
        if (!failed[0] && sourceTraced) half(1);
    } else {
        ParallelChunks(2, 1, [&](int, std::size_t which, std::size_t) { half(which); });
    }
    EmitTraceLines(lines[0]);
    if (failed[0]) {
        DropException(failed[1]);
        std::rethrow_exception(failed[0]);
    }
    if (!sourceTraced) {
        DropException(failed[1]);
        KernelTrace(L"KV::生成源曲面边界失败!");
        return 0;
    }
    EmitTraceLines(lines[1]);
    if (failed[1]) std::rethrow_exception(failed[1]);
    if (!copied) return 0;
    TriangleNetwork& n1 = *source1;
    auto t1 = std::chrono::steady_clock::now();
    if (offset) {
        const double d = std::max(2 * tol, 0.01);
        std::vector<CKvCGALPolygonWithHoles> simple;
        n1.GetBoundaries(simple, true);
        for (const CKvCGALPolygonWithHoles& region : simple) {
            std::vector<CKvCGALPolygonWithHoles> grown;
            if (!KvCGAL::Polygon_Offset1(region, d, grown)) continue;
            for (const CKvCGALPolygonWithHoles& g : grown) {
                CKvCGALPolygon outer = g.OuterBoundary();
                if (outer.IsClockwise()) outer.ReverseOrientation();
                temp->InsertDrapedPolyline(RingPoints(outer, true), temp->FindFreeMark());
            }
        }
    }
    auto t2 = std::chrono::steady_clock::now();
    // Cut the outlines into the copy: the inside of every outer ring goes,
    // the inside of its holes stays.
    for (const CKvCGALPolygonWithHoles& region : n1.boundaries) {
        std::vector<CKvCGALPolygon> holes;
        region.GetHoles(holes);
        // the hole rings go in while the surface inside them is still live
        for (const CKvCGALPolygon& h : holes)
            temp->InsertDrapedPolyline(RingPoints(h, true), temp->FindFreeMark());
        temp->SetInnerBoundary(RingPoints(region.OuterBoundary(), false), 0, 1, 1, 0);
        for (const CKvCGALPolygon& h : holes)
            temp->SetInnerBoundary(RingPoints(h, false), 1, 0, 1, 0);
    }
    TriangleNetwork n2(*temp, tol);
    temp.reset(); // the network holds what is left of the copy
    n2.xmin = std::min(n2.xmin, n1.xmin);
    n2.ymin = std::min(n2.ymin, n1.ymin);
    n2.xmax = std::max(n2.xmax, n1.xmax);
    n2.ymax = std::max(n2.ymax, n1.ymax);
    auto t3 = std::chrono::steady_clock::now();
    // The cut can leave border nodes of the copy a few hundredths of a
    // millimetre apart where the outline passed close to a vertex; they merge
    // first (the source could not take both into one edge).
    n2.RepairFolds(std::max(100 * tol, 0.0001));
    n2.Compact();
    // Seam: the copy's border nodes on the source's outline become source nodes.
    {
        std::vector<int> ids;
        for (int v = 0; v < n2.NodeCount(); ++v)
            for (const TriangleNetwork::EdgeRecord& r : n2.edges[std::size_t(v)])
                if ((r.tri[0] == -1) != (r.tri[1] == -1)) ids.insert(ids.end(), {v, r.other});
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        std::vector<P3> seam;
        for (int v : ids)
            seam.push_back(n2.nodes[std::size_t(v)]);
        SplitBorderAtSeam(n1, seam, 100 * tol);
        // the copy's seam nodes follow to where they went on the source's edges
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const P3& was = n2.nodes[std::size_t(ids[i])];
            if (seam[i].x != was.x || seam[i].y != was.y) n2.MoveNode(ids[i], {seam[i].x, seam[i].y, was.z});
        }
    }
    auto t4 = std::chrono::steady_clock::now();
    // A source node met again goes to the node it went to before without a
    // look-up where that node still stands exactly on it and was the only
    // one there: the look-up would answer it again (no other node can come
    // to stand there in the meantime). It is moved onto the point as before.
    // (With a tolerance above sqrt(DBL_MIN), nodes whose squared distance
    // rounds to 0 lie deep inside every look-up box that sees either.)
    const bool reuse = n2.tolerance > std::sqrt(DBL_MIN);
    std::vector<int> went(std::size_t(n1.NodeCount()), -1);
    auto place = [&](int u) {
        const P3& p = n1.nodes[std::size_t(u)];
        int k = went[std::size_t(u)];
        if (k >= 0 && n2.nodes[std::size_t(k)].x == p.x && n2.nodes[std::size_t(k)].y == p.y) {
            n2.MoveNode(k, p);
            return k;
        }
        k = n2.AddPoint(p, true);
        went[std::size_t(u)] = reuse && k >= 0 && n2.CountNodesAt(p.x, p.y) == 1 ? k : -1;
        return k;
    };
    for (int t = 0; t < n1.TriangleCount(); ++t) {
        if (n1.IsRemoved(t)) continue;
        int k[3];
        for (int i = 0; i < 3; ++i)
            k[i] = place(n1.tris[3 * std::size_t(t) + std::size_t(i)]);
        if (k[0] < 0 || k[1] < 0 || k[2] < 0 || k[0] == k[1] || k[1] == k[2] || k[0] == k[2]) {
            const P3* c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = &n1.nodes[std::size_t(n1.tris[3 * std::size_t(t) + std::size_t(i)])];
            KernelTrace(L"KV::err tri %f,%f %f,%f %f,%f", c[0]->x, c[0]->y, c[1]->x, c[1]->y, c[2]->x,
                        c[2]->y);
            continue;
        }
        n2.AddTri(k[0], k[1], k[2]);
    }
    source1.reset(); // every source triangle is in the merged network
    // seam nodes just farther apart than the tolerance can fold a sliver over its neighbour
    const int folds = n2.RepairFolds(std::max(100 * tol, 0.0001));
    if (folds > 0) KernelTrace(L"KV::Paste 折叠三角形 %d", folds);
    // Slivers along a long outline edge can overlap round a seam node without
    // being neighbours (the fold repair does not see them); the fill would take
    // them as they are, so the paste fails instead.
    std::vector<std::array<int, 3>> overlaps;
    const auto checkStart = std::chrono::steady_clock::now();
    n2.FindOverlapsAtNodes(overlaps);
    const double checkTime = Seconds(checkStart, std::chrono::steady_clock::now());
    if (!overlaps.empty()) {
        const P3& at = n2.nodes[std::size_t(overlaps.front()[0])];
        KernelTrace(L"KV::Paste 重叠三角形 %d (%f,%f)", int(overlaps.size()), at.x, at.y);
        return 0;
    }
    n2.Compact();
    if (!n2.TraceBoundaries()) {
        KernelTrace(L"KV::生成曲面边界失败!");
        return 0;
    }
    auto t5 = std::chrono::steady_clock::now();
    CTinImp built;
    built.SetTolerance(tol);
    if (!FillFromNetwork(built, n2)) return 0;
    built.RemoveThinTriangles(1, 0.0);
    if (!Replace(*this, built)) return 0;
    UpdateElevationRange();
    Touch();
    auto t6 = std::chrono::steady_clock::now();
    KernelTrace(L"KV::准备 %.2fs, 约束 %.2fs, 处理 %.2fs(%.2f,%.2f), 合并 %.2fs(重叠 %.2fs), 还原 %.2fs",
                Seconds(t0, t1), Seconds(t1, t2), Seconds(t2, t4), Seconds(t2, t3), Seconds(t3, t4),
                Seconds(t4, t5), checkTime, Seconds(t5, t6));
    return 1;
}

void CTinImp::VolumesBetween(const std::vector<CTinImp*>& others, std::vector<double>& below,
                             std::vector<double>& above) {
    below.assign(others.size(), 0.0);
    above.assign(others.size(), 0.0);
    if (others.empty()) return;
    const auto t0 = std::chrono::steady_clock::now();
    const double tol = 1e-7;
    double window[4] = {0, 0, 0, 0};
    bool any = false;
    for (CTinImp* o : others) {
        double box[4];
        if (!o || !LiveExtents(*o, box)) continue;
        if (!any) std::copy(box, box + 4, window);
        window[0] = std::min(window[0], box[0]);
        window[1] = std::min(window[1], box[1]);
        window[2] = std::max(window[2], box[2]);
        window[3] = std::max(window[3], box[3]);
        any = true;
    }
    if (!any) return;
    const auto t1 = std::chrono::steady_clock::now();
    TriangleList base;
    {
        std::unique_ptr<CTinImp> keep;
        base.Build(Prepared(*this, keep), window);
    }
    const auto t2 = std::chrono::steady_clock::now();
    base.BuildGrid();
    const auto t3 = std::chrono::steady_clock::now();
    // Each chunk keeps the cut and fill of its small triangles in order (below,
    // above); the sums take them in the walk's order, as one pass would.
    struct alignas(64) Terms { // a cache line of its own, like the scratch
        std::vector<double> t;
    };
    std::vector<Terms> terms;
    // Two windows of the other surface's live triangles: the calling thread
    // walks the surface into the next one while the other threads overlay
    // the current one (each takes its triangles' corners itself).
    const std::size_t walkWindow = VolumesWindow(std::size_t(base.Count()));
    std::vector<const Triangle*> win[2];
    for (std::vector<const Triangle*>& w : win)
        w.reserve(walkWindow);
    std::vector<OverlayScratch> scratch;
    Reserve(scratch);
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (!others[i]) continue;
        auto overlay = [&](const std::vector<const Triangle*>& walked, OverlayScratch& s, std::size_t b,
                           std::size_t e) {
            std::vector<double>& out = terms[b / kOverlayChunk].t;
            out.clear();
            for (std::size_t t = b; t < e; ++t) {
                Walked wt;
                TriangleList::Take(walked[t], wt.c, wt.box);
                base.Query(wt.box[0] - tol, wt.box[1] - tol, wt.box[2] + tol, wt.box[3] + tol, s.found,
                           s.query);
                // the exact overlay (no tolerance) shares no area with a
                // box beyond an edge line
                const EdgeLines gate(wt.c.c, 0.0);
                const OverlayFirst first(wt.c.c);
                for (int j : s.found) {
                    if (gate.Separates(&base.boxes[4 * std::size_t(j)])) continue;
                    const P3(&corners)[3] = base.tris[std::size_t(j)].c;
                    if (gate.Separates(corners) || !OverlayTriangles(first, corners, s.poly)) continue;
                    if (!TriangulateSmallPolygon(s.poly, s.triples)) continue;
                    for (std::size_t k = 0; k + 2 < s.triples.size(); k += 3) {
                        P3 p[3];
                        double h[3];
                        for (int m = 0; m < 3; ++m) {
                            p[m] = s.poly[std::size_t(s.triples[k + std::size_t(m)])];
                            h[m] = p[m].z;
                        }
                        const CutFill r = TriangleCutFill(p, h);
                        out.push_back(r.volumeBelow);
                        out.push_back(r.volumeAbove);
                    }
                }
            }
        };
        auto add = [&](std::size_t n) {
            for (std::size_t c = 0; c * kOverlayChunk < n; ++c) {
                const std::vector<double>& t = terms[c].t;
                for (std::size_t k = 0; k < t.size(); k += 2) {
                    below[i] += t[k];
                    above[i] += t[k + 1];
                }
            }
        };
        // The other surface's triangles are taken as the walk over its live
        // triangles reaches them, in the order a triangle list of it would
        // hold them, instead of being copied into such a list first (104
        // bytes a triangle, 200 MB at a million points, and its page faults).
        std::unique_ptr<CTinImp> keep;
        Pool<Triangle>::Cursor cursor(Prepared(*others[i], keep).mesh.triangles);
        auto walk = [&](std::vector<const Triangle*>& walked) { NextLiveWindow(cursor, walked, walkWindow); };
        walk(win[0]);
        for (int cur = 0; !win[cur].empty(); cur = 1 - cur) {
            const std::vector<const Triangle*>& now = win[cur];
            terms.resize(std::max(terms.size(), (now.size() + kOverlayChunk - 1) / kOverlayChunk));
            for (Terms& t : terms) // a few times what a chunk of the corridor finds
                Reserve(t.t, 64 * kOverlayChunk);
            ParallelChunks(
                now.size(), kOverlayChunk,
                [&](int worker, std::size_t b, std::size_t e) {
                    overlay(now, scratch[std::size_t(worker)], b, e);
                },
                [&] { walk(win[1 - cur]); });
            add(now.size());
        }
    }
    const auto t4 = std::chrono::steady_clock::now();
    KernelTrace(L"KV::体积 范围 %.2fs, 列表 %.2fs, 网格 %.2fs, 叠合 %.2fs", Seconds(t0, t1), Seconds(t1, t2),
                Seconds(t2, t3), Seconds(t3, t4));
}

} // namespace trimesh
