// Snapshot of a mesh, its stream form, and the rebuild of a mesh from it.
#include "tinimp.h"

#include "parallel.h"
#include "predicates.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <new>

namespace trimesh {

namespace {

void PutU32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}
void PutI32(std::vector<std::uint8_t>& b, int v) {
    PutU32(b, std::uint32_t(v));
}
void PutF64(std::vector<std::uint8_t>& b, double d) {
    std::uint64_t v;
    std::memcpy(&v, &d, 8);
    for (int i = 0; i < 8; ++i)
        b.push_back(std::uint8_t(v >> (8 * i)));
}

class Reader {
public:
    // The caller checks the size before reading.
    explicit Reader(const std::uint8_t* d) : d_(d) {}
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(d_[at_ + std::size_t(i)]) << (8 * i);
        at_ += 4;
        return v;
    }
    int I32() { return int(U32()); }
    double F64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(d_[at_ + std::size_t(i)]) << (8 * i);
        at_ += 8;
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }

private:
    const std::uint8_t* d_;
    std::size_t at_ = 0;
};

// Items a chunk of a pass over the machine's threads takes: enough that
// handing a chunk out costs nothing beside its work, few enough that the
// threads share a pass's tail.
constexpr std::size_t kChunk = std::size_t(1) << 14;

// True when ok(begin, end) holds for every chunk of [0, n), the chunks
// checked on the machine's threads (once a fault is found the chunks not
// yet started are left: the answer is the same).
template <class F> bool AllChunks(std::size_t n, F ok) {
    std::atomic<bool> fault{false};
    ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
        if (fault.load(std::memory_order_relaxed)) return;
        if (!ok(b, e)) fault.store(true, std::memory_order_relaxed);
    });
    return !fault.load();
}

// The number of items before each chunk of kChunk in [0, n) for which
// live(i) holds (the last entry: all of them), counted in chunks.
template <class F> std::vector<std::size_t> LiveBefore(std::size_t n, F live) {
    std::vector<std::size_t> before((n + kChunk - 1) / kChunk + 1, 0);
    ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
        std::size_t count = 0;
        for (std::size_t i = b; i < e; ++i)
            count += live(i) ? 1 : 0;
        before[b / kChunk + 1] = count;
    });
    for (std::size_t c = 1; c < before.size(); ++c)
        before[c] += before[c - 1];
    return before;
}

// Room for n items in v, its fresh pages faulted in by chunks on the
// machine's threads.
template <class T> void ReserveFaulted(std::vector<T>& v, std::size_t n) {
    v.reserve(n);
    PopulateReservedInChunks(v);
}

// The extremes of a run of points as the one-by-one update of a growing
// terrain takes them: a later equal value replaces an earlier one (so that
// -0 and 0 end as they would), elevations the same way.
struct Extremes {
    double x0, x1, y0, y1, z0, z1;
    void Start(const double* p) {
        x0 = x1 = p[0];
        y0 = y1 = p[1];
        z0 = z1 = p[2];
    }
    void Take(double x, double y, double z) {
        if (x <= x0) x0 = x;
        if (x >= x1) x1 = x;
        if (y <= y0) y0 = y;
        if (y >= y1) y1 = y;
        if (z <= z0) z0 = z;
        if (z >= z1) z1 = z;
    }
    void Take(const Extremes& e) {
        // the first extreme of a later run counts after the earlier runs
        if (e.x0 <= x0) x0 = e.x0;
        if (e.x1 >= x1) x1 = e.x1;
        if (e.y0 <= y0) y0 = e.y0;
        if (e.y1 >= y1) y1 = e.y1;
        if (e.z0 <= z0) z0 = e.z0;
        if (e.z1 >= z1) z1 = e.z1;
    }
};

// Writes the fresh vertex records of a rebuild from the snapshot's points
// and sets the terrain's extents as adding them one by one would.
void FillRebuiltVertices(CTinImp& tin, const double* points, Vertex* const* verts, std::size_t n) {
    Mesh& mesh = tin.mesh;
    if (n == 0) return;
    std::vector<Extremes> found((n + kChunk - 1) / kChunk);
    ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
        Extremes x; // (stored once: the chunks' extremes share cache lines)
        x.Start(&points[3 * b]);
        for (std::size_t i = b; i < e; ++i) {
            const double* p = &points[3 * i];
            *verts[i] = Vertex{p[0], p[1], p[2], 0, kInputVertex, 0, -1, -1};
            x.Take(p[0], p[1], p[2]);
        }
        found[b / kChunk] = x;
    });
    Extremes all = found[0];
    for (std::size_t c = 1; c < found.size(); ++c)
        all.Take(found[c]);
    mesh.invertices += int(n);
    mesh.xmin = all.x0;
    mesh.xmax = all.x1;
    mesh.ymin = all.y0;
    mesh.ymax = all.y1;
    tin.m_zMin = all.z0;
    tin.m_zMax = all.z1;
    mesh.xminextreme = 10 * mesh.xmin - 9 * mesh.xmax;
}

// A large temporary array from AllocLarge whose items start unset (the
// passes that use it write every item before reading it).
template <class T> class LargeArray {
public:
    explicit LargeArray(std::size_t n)
        : p_(static_cast<T*>(AllocLarge(std::max<std::size_t>(n, 1) * sizeof(T)))) {
        if (!p_) throw std::bad_alloc();
    }
    ~LargeArray() { FreeLarge(p_); }
    LargeArray(const LargeArray&) = delete;
    LargeArray& operator=(const LargeArray&) = delete;
    T& operator[](std::size_t i) { return p_[i]; }
    const T& operator[](std::size_t i) const { return p_[i]; }
    T* data() { return p_; }
    const T* data() const { return p_; }

private:
    T* p_;
};

// An edge of a rebuild's table: it leaves its origin for `dest` and is
// orientation `k` of triangle `tri`.
struct Directed {
    int dest, tri, k;
};

// Origins a bucket of the edge table holds (2^12: a bucket's edges, about 300
// KB, stay in the cache while they are laid out and sorted).
constexpr int kBucketBits = 12;
constexpr std::size_t kBucketMask = (std::size_t(1) << kBucketBits) - 1;

// The directed edges of the nT triangles `corners` (three numbers below nv
// each, triangle t's edge k from corner k to corner k + 1) grouped by
// origin: origin a's edges are edges[first[a], first[a + 1]), sorted by
// destination. False when a directed edge appears twice.
bool BuildEdgeTable(const int* corners, std::size_t nT, std::size_t nv, std::size_t* first, Directed* edges) {
    const std::size_t buckets = ((nv - 1) >> kBucketBits) + 1;
    // (at most 256 chunks of triangles, so that their counts by bucket stay small)
    const std::size_t per = std::max(kChunk, (nT + 255) / 256);
    const std::size_t chunks = (nT + per - 1) / per;
    std::vector<std::size_t> at(chunks * buckets, 0); // chunk c's for bucket b at c * buckets + b
    ParallelChunks(nT, per, [&](int, std::size_t b, std::size_t e) {
        std::size_t* count = &at[b / per * buckets];
        for (std::size_t i = 3 * b; i < 3 * e; ++i)
            ++count[std::size_t(corners[i]) >> kBucketBits];
    });
    // each chunk's place in each bucket: the buckets in order, a bucket's chunks in order
    std::vector<std::size_t> start(buckets + 1);
    std::size_t sum = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        start[b] = sum;
        for (std::size_t c = 0; c < chunks; ++c) {
            const std::size_t n = at[c * buckets + b];
            at[c * buckets + b] = sum;
            sum += n;
        }
    }
    start[buckets] = sum;
    ParallelChunks(nT, per, [&](int, std::size_t b, std::size_t e) {
        std::size_t* place = &at[b / per * buckets];
        for (std::size_t t = b; t < e; ++t) {
            const int* c = &corners[3 * t];
            for (int k = 0; k < 3; ++k) {
                const std::size_t a = std::size_t(c[k]);
                // (the origin's place in its bucket rides with the orientation until the bucket's pass)
                edges[place[a >> kBucketBits]++] = {c[kPlus1[k]], int(t), k | int((a & kBucketMask) << 2)};
            }
        }
    });
    // (each worker's scratch, with room for the largest bucket reserved by
    // this thread: the workers allocate nothing, so nothing stays in their
    // allocator arenas)
    const std::size_t workers = std::size_t(WorkerCount());
    std::size_t widest = 0;
    for (std::size_t b = 0; b < buckets; ++b)
        widest = std::max(widest, start[b + 1] - start[b]);
    std::vector<std::vector<Directed>> copies(workers);
    std::vector<std::vector<std::size_t>> counts(workers);
    for (std::size_t w = 0; w < workers; ++w) {
        copies[w].reserve(widest);
        counts[w].reserve(std::min(nv, kBucketMask + 1) + 1);
    }
    std::atomic<bool> twice{false};
    auto byDest = [](const Directed& x, const Directed& y) { return x.dest < y.dest; };
    ParallelChunks(buckets, 1, [&](int w, std::size_t bucket, std::size_t) {
        if (twice.load(std::memory_order_relaxed)) return;
        const std::size_t lo = bucket << kBucketBits, span = std::min(nv - lo, kBucketMask + 1);
        Directed* from = edges + start[bucket];
        std::vector<Directed>& copy = copies[std::size_t(w)];
        std::vector<std::size_t>& count = counts[std::size_t(w)];
        copy.assign(from, edges + start[bucket + 1]);
        count.assign(span + 1, 0);
        for (const Directed& d : copy)
            ++count[std::size_t(d.k >> 2) + 1];
        for (std::size_t j = 0; j < span; ++j) {
            count[j + 1] += count[j];
            first[lo + j] = start[bucket] + count[j];
        }
        for (const Directed& d : copy)
            from[count[std::size_t(d.k >> 2)]++] = {d.dest, d.tri, d.k & 3};
        // (count[j] is now where origin j's edges end)
        for (std::size_t j = 0; j < span; ++j) {
            Directed* a = edges + first[lo + j];
            Directed* z = from + count[j];
            if (z - a > 1) std::sort(a, z, byDest);
            for (Directed* it = a; it + 1 < z; ++it)
                if (it->dest == (it + 1)->dest) {
                    twice.store(true, std::memory_order_relaxed);
                    return;
                }
        }
    });
    first[nv] = 3 * nT;
    return !twice.load();
}

} // namespace

std::vector<std::uint8_t> WriteSnapshot(const Snapshot& s) {
    std::vector<std::uint8_t> b;
    std::size_t P = std::size_t(s.PointCount()), T = std::size_t(s.TriangleCount()),
                S = std::size_t(s.SegmentCount());
    b.reserve(76 + 24 * P + 16 * T + 12 * S);
    PutU32(b, 3);
    PutI32(b, s.property);
    for (double v : s.bounding)
        PutF64(b, v);
    PutI32(b, int(P));
    PutI32(b, int(T));
    PutI32(b, int(S));
    PutI32(b, s.hullTriangle);
    PutI32(b, s.hullOrientation);
    for (double v : s.points)
        PutF64(b, v);
    for (int v : s.corners)
        PutI32(b, v);
    for (int v : s.states)
        PutI32(b, v);
    for (int v : s.segments)
        PutI32(b, v);
    for (int v : s.marks)
        PutI32(b, v);
    return b;
}

bool ReadSnapshot(const std::uint8_t* data, std::size_t size, Snapshot& out) {
    if (!data || size < 4) return false;
    Reader r(data);
    Snapshot s;
    std::uint32_t version = r.U32();
    if (version < 1 || version > 3) return false;
    std::size_t head = 4 + (version >= 3 ? 4 : 0) + (version >= 2 ? 48 : 0) + 20;
    if (size < head) return false;
    s.version = int(version);
    if (version >= 3) s.property = r.I32();
    if (version >= 2)
        for (double& v : s.bounding)
            v = r.F64();
    int P = r.I32(), T = r.I32(), S = r.I32();
    s.hullTriangle = r.I32();
    s.hullOrientation = r.I32();
    if (P < 0 || T < 0 || S < 0) return false;
    std::uint64_t need =
        head + 24ull * std::uint64_t(P) + 16ull * std::uint64_t(T) + 12ull * std::uint64_t(S);
    if (need > size) return false;
    s.points.resize(3 * std::size_t(P));
    for (double& v : s.points)
        v = r.F64();
    s.corners.resize(3 * std::size_t(T));
    for (int& v : s.corners)
        v = r.I32();
    s.states.resize(std::size_t(T));
    for (int& v : s.states)
        v = r.I32();
    s.segments.resize(2 * std::size_t(S));
    for (int& v : s.segments)
        v = r.I32();
    s.marks.resize(std::size_t(S));
    for (int& v : s.marks)
        v = r.I32();
    out = std::move(s);
    return true;
}

void CTinImp::TakeSnapshot(Snapshot& out) {
    Snapshot s;
    s.property = property;
    for (int i = 0; i < 3; ++i) {
        s.bounding[2 * i] = mesh.bounding[i].x;
        s.bounding[2 * i + 1] = mesh.bounding[i].y;
        mesh.bounding[i].number = i;
    }
    // The records are numbered in pool order, in chunks of the pool on the
    // machine's threads: each chunk's live records are counted first, so a
    // chunk knows the numbers and the places it writes (the same as one walk
    // through the pool gives them). The arrays are faulted in by chunks too.
    const auto isDead = [](const Vertex* v) { return v->type == kDeadVertex || v->type == kUndeadVertex; };
    const std::size_t nv = mesh.vertices.Handed(), nt = mesh.triangles.Handed();
    std::vector<std::size_t> vBefore =
        LiveBefore(nv, [&](std::size_t i) { return !isDead(mesh.vertices.ItemAt(i)); });
    ReserveFaulted(s.points, 3 * vBefore.back());
    s.points.resize(3 * vBefore.back());
    ParallelChunks(nv, kChunk, [&](int, std::size_t b, std::size_t e) {
        double* out = s.points.data() + 3 * vBefore[b / kChunk];
        int n = 3 + int(vBefore[b / kChunk]);
        for (std::size_t i = b; i < e; ++i) {
            Vertex* v = mesh.vertices.ItemAt(i);
            if (isDead(v)) {
                v->number = -1;
                continue;
            }
            v->number = n++;
            *out++ = v->x;
            *out++ = v->y;
            *out++ = v->z;
        }
    });
    const OTri hull = mesh.HullStart();
    std::vector<std::size_t> tBefore =
        LiveBefore(nt, [&](std::size_t i) { return !Mesh::IsDead(mesh.triangles.ItemAt(i)); });
    const std::size_t live = tBefore.back();
    ReserveFaulted(s.corners, 3 * live);
    ReserveFaulted(s.states, live);
    s.corners.resize(3 * live);
    s.states.resize(live);
    std::atomic<bool> broken{false};
    std::atomic<std::size_t> hullAt{SIZE_MAX};
    ParallelChunks(nt, kChunk, [&](int, std::size_t b, std::size_t e) {
        std::size_t index = tBefore[b / kChunk];
        for (std::size_t i = b; i < e; ++i) {
            // (the corners' records are scattered: asked for 8 triangles ahead)
            if (i + 8 < e) {
                const Triangle* a = mesh.triangles.ItemAt(i + 8);
                for (const Vertex* v : a->v)
                    __builtin_prefetch(v);
            }
            const Triangle* t = mesh.triangles.ItemAt(i);
            if (Mesh::IsDead(t)) continue;
            int* c = &s.corners[3 * index];
            for (int k : {1, 2, 0}) {
                if (!t->v[k] || t->v[k]->number < 0) {
                    broken.store(true, std::memory_order_relaxed);
                    return;
                }
                *c++ = t->v[k]->number;
            }
            s.states[index] = int(t->attr);
            if (t == hull.t) hullAt.store(index, std::memory_order_relaxed);
            ++index;
        }
    });
    if (broken.load()) ThrowKernelError();
    if (hullAt.load() != SIZE_MAX) {
        s.hullTriangle = int(hullAt.load());
        s.hullOrientation = hull.o;
    }
    {
        Pool<Subseg>::Cursor c(mesh.subsegs);
        while (Subseg* g = c.Next()) {
            if (Mesh::IsDead(g)) continue;
            if (!g->v[0] || !g->v[1] || g->v[0]->number < 0 || g->v[1]->number < 0) ThrowKernelError();
            s.segments.push_back(g->v[0]->number);
            s.segments.push_back(g->v[1]->number);
            s.marks.push_back(g->mark);
        }
    }
    out = std::move(s);
}

std::vector<std::uint8_t> CTinImp::SaveToBuffer() {
    Snapshot s;
    TakeSnapshot(s);
    return WriteSnapshot(s);
}

bool CTinImp::RebuildFrom(const Snapshot& s, Mesh* recycle) {
    const int P = s.PointCount(), T = s.TriangleCount(), S = s.SegmentCount();
    const int nv = P + 3;
    const std::size_t nP = std::size_t(P), nT = std::size_t(T), nS = std::size_t(S);
    // ---- check everything before anything changes
    // (the checks of single items run in chunks over the machine's threads;
    // a fault anywhere refuses the snapshot, so the answer does not depend
    // on which chunk saw it first)
    if (s.hullTriangle < -1 || s.hullTriangle >= T) return false;
    if (s.hullTriangle >= 0 ? (s.hullOrientation < 0 || s.hullOrientation > 2) : s.hullOrientation != -1)
        return false;
    if (T == 0 && P > 0) return false;
    if (!AllChunks(nT, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) {
                const int* c = &s.corners[3 * i];
                for (int k = 0; k < 3; ++k)
                    if (c[k] < 0 || c[k] >= nv) return false;
                if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) return false;
                if (s.states[i] != 0 && s.states[i] != -1) return false;
            }
            return true;
        }))
        return false;
    // The directed edges grouped by origin (a counting sort): no directed
    // edge may appear twice, which also keeps every edge to at most two
    // triangles, and those in opposite directions. Corner slots v[0], v[1],
    // v[2] are apex, origin and destination of orientation 0, so edge k of
    // triangle i (orientation k) runs from corner k to corner k + 1 of the
    // snapshot's triple, and every corner is the origin of one edge.
    // (the edge table is large, 36 bytes a triangle, and written scattered.
    // It is built in three passes on the machine's threads: chunks of
    // triangles count their edges by bucket of origins (a bucket is a few
    // thousand consecutive origins), then place them in bucket order; each
    // bucket then lays its edges out by origin in the bucket's own stretch
    // of the table (small enough to stay in the cache) and sorts every
    // origin's edges by destination. The places an edge takes before that
    // sort depend on the chunks, its place after it does not: a table that
    // passes has one edge per destination at each origin.)
    if (T == 0 && S > 0) return false; // (no triangles, no edges a segment could lie on)
    const std::size_t nvs = std::size_t(nv);
    LargeArray<std::size_t> first(nvs + 1);
    LargeArray<Directed> edges(3 * nT);
    auto byDest = [](const Directed& x, const Directed& y) { return x.dest < y.dest; };
    if (!BuildEdgeTable(s.corners.data(), nT, nvs, first.data(), edges.data())) return false;
    auto findDirected = [&](int a, int b) -> const Directed* {
        const Directed* lo = edges.data() + first[std::size_t(a)];
        const Directed* hi = edges.data() + first[std::size_t(a) + 1];
        const Directed* it = std::lower_bound(lo, hi, Directed{b, 0, 0}, byDest);
        return it != hi && it->dest == b ? it : nullptr;
    };
    if (!AllChunks(nS, [&](std::size_t b, std::size_t e) {
            for (std::size_t j = b; j < e; ++j) {
                int a = s.segments[2 * j], c = s.segments[2 * j + 1];
                if (a < 0 || a >= nv || c < 0 || c >= nv || a == c) return false;
                if (!findDirected(a, c) && !findDirected(c, a)) return false;
            }
            return true;
        }))
        return false;
    // triangles must be counter-clockwise
    double bnd[6];
    std::copy(std::begin(s.bounding), std::end(s.bounding), bnd);
    if (s.version < 2 && P > 0) {
        double x0 = s.points[0], x1 = x0, y0 = s.points[1], y1 = y0;
        for (int i = 1; i < P; ++i) {
            x0 = std::min(x0, s.points[3 * std::size_t(i)]);
            x1 = std::max(x1, s.points[3 * std::size_t(i)]);
            y0 = std::min(y0, s.points[3 * std::size_t(i) + 1]);
            y1 = std::max(y1, s.points[3 * std::size_t(i) + 1]);
        }
        double w = std::max(x1 - x0, y1 - y0);
        if (w == 0) w = 1;
        double b[6] = {x0 - 50 * w, y0 - 40 * w, x1 + 50 * w, y0 - 40 * w, (x0 + x1) * 0.5, y1 + 60 * w};
        std::copy(b, b + 6, bnd);
    }
    // Every number finite, every point strictly inside a counter-clockwise
    // bounding triangle: the walks through the mesh rely on both (a step
    // from a non-finite point never arrives anywhere).
    for (double v : bnd)
        if (!std::isfinite(v)) return false;
    if (P > 0 && !(Orient2d(&bnd[0], &bnd[2], &bnd[4]) > 0)) return false;
    if (!AllChunks(nP, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) {
                const double* p = &s.points[3 * i];
                if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2])) return false;
                if (!(Orient2d(&bnd[0], &bnd[2], p) > 0 && Orient2d(&bnd[2], &bnd[4], p) > 0 &&
                      Orient2d(&bnd[4], &bnd[0], p) > 0))
                    return false;
            }
            return true;
        }))
        return false;
    // Triangles turn counter-clockwise and have an area: a flat triangle
    // fails the mesh's own check.
    auto xy = [&](int n) { return n < 3 ? &bnd[2 * n] : &s.points[3 * std::size_t(n - 3)]; };
    if (!AllChunks(nT, [&](std::size_t b, std::size_t e) {
            for (std::size_t i = b; i < e; ++i) {
                const int* c = &s.corners[3 * i];
                if (!(Orient2d(xy(c[0]), xy(c[1]), xy(c[2])) > 0)) return false;
            }
            return true;
        }))
        return false;

    // ---- build
    // The records are handed out in the snapshot's order (the pool order of
    // the rebuilt mesh) as one call after another would hand them out, their
    // addresses and contents written in chunks.
    Touch();
    if (recycle && recycle != &mesh) mesh.TradeStorage(*recycle);
    mesh.Reset();
    property = s.property;
    if (P == 0) {
        UpdateElevationRange();
        return true;
    }
    // (the record lists are written whole by the hand-out: left unset before)
    LargeArray<Vertex*> verts(nP);
    PopulateInChunks(verts.data(), nP * sizeof(Vertex*));
    mesh.vertices.Reserve(nP);
    mesh.vertices.AllocMany(nP, verts.data());
    FillRebuiltVertices(*this, s.points.data(), verts.data(), nP);
    for (int i = 0; i < 3; ++i) {
        mesh.bounding[i].x = bnd[2 * i];
        mesh.bounding[i].y = bnd[2 * i + 1];
    }
    auto vertexOf = [&](int n) { return n < 3 ? &mesh.bounding[n] : verts[std::size_t(n - 3)]; };
    mesh.triangles.Restart();
    mesh.triangles.Reserve(nT);
    mesh.subsegs.Reserve(nS);
    LargeArray<Triangle*> tris(nT);
    PopulateInChunks(tris.data(), nT * sizeof(Triangle*));
    mesh.triangles.AllocMany(nT, tris.data());
    const std::uintptr_t outer = Mesh::Enc({mesh.dummytri(), 0});
    const std::uintptr_t plain = Mesh::SEnc({mesh.dummysub(), 0});
    // Each triangle's record is written whole, its neighbours with it: the
    // neighbour across edge k (corner k to corner k + 1) holds the edge the
    // other way round, or there is none and the side faces the outside.
    // (the look-ups go to scattered origins: the places they read are asked
    // for ahead, an origin's start 16 triangles ahead, its edges 8 ahead)
    constexpr std::size_t kFar = 16, kNear = 8;
    ParallelChunks(nT, kChunk, [&](int, std::size_t b, std::size_t e) {
        for (std::size_t i = b; i < e; ++i) {
            if (i + kFar < e)
                for (int k = 0; k < 3; ++k)
                    __builtin_prefetch(&first[std::size_t(s.corners[3 * (i + kFar) + std::size_t(k)])]);
            if (i + kNear < e)
                for (int k = 0; k < 3; ++k) {
                    const std::size_t a = std::size_t(s.corners[3 * (i + kNear) + std::size_t(k)]);
                    __builtin_prefetch(edges.data() + first[a]);
                    if (a >= 3) __builtin_prefetch(&verts[a - 3]);
                }
            const int* c = &s.corners[3 * i];
            std::uintptr_t nb[3];
            for (int k = 0; k < 3; ++k) {
                const Directed* r = findDirected(c[kPlus1[k]], c[k]);
                nb[k] = r ? Mesh::Enc({tris[std::size_t(r->tri)], r->k}) : outer;
            }
            *tris[i] = Triangle{{nb[0], nb[1], nb[2]},
                                {vertexOf(c[2]), vertexOf(c[0]), vertexOf(c[1])},
                                {plain, plain, plain},
                                double(s.states[i]),
                                0,
                                0};
        }
    });
    for (int j = 0; j < S; ++j) {
        int a = s.segments[2 * std::size_t(j)], b = s.segments[2 * std::size_t(j) + 1];
        OSub g = mesh.NewSubseg();
        g.s->v[0] = g.s->seg[0] = vertexOf(a);
        g.s->v[1] = g.s->seg[1] = vertexOf(b);
        g.s->mark = s.marks[std::size_t(j)];
        // seen from a triangle, a piece runs from the triangle's destination
        // to its origin
        if (const Directed* e = findDirected(b, a)) Mesh::Tsbond({tris[std::size_t(e->tri)], e->k}, g);
        if (const Directed* e = findDirected(a, b))
            Mesh::Tsbond({tris[std::size_t(e->tri)], e->k}, Mesh::Ssym(g));
    }
    if (s.hullTriangle >= 0) {
        OTri h{tris[std::size_t(s.hullTriangle)], s.hullOrientation};
        mesh.dummytri()->nb[0] = Mesh::Enc(h);
    }
    mesh.RepairHullLink();
    mesh.hullsize = 0;
    mesh.edges = int((3 * T + mesh.hullsize) / 2);
    UpdateElevationRange();
    return true;
}

} // namespace trimesh
