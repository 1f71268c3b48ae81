#include "tinimp.h"

#include "parallel.h"
#include "predicates.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <sys/mman.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace trimesh {

namespace {

// Hilbert index of (x, y) in a 2^16 x 2^16 grid, four bits of x and y a
// step. Bit by bit, the curve reads the next bits (rx, ry) of x and y as
// they stand, adds the digit (3 rx) ^ ry, and where ry is 0 swaps x and y,
// complementing both first where rx is 1; the swaps and complements so far
// (a state of two bits) and the next four bits of each give the next eight
// bits of the index and the next state, looked up in a table built by that
// rule.
struct HilbertSteps {
    std::uint16_t step[4][256]; // digits in the low byte, the next state above
    HilbertSteps() {
        for (unsigned state = 0; state < 4; ++state)
            for (unsigned xy = 0; xy < 256; ++xy) {
                unsigned flip = state & 1u, swap = state >> 1, digits = 0;
                for (int b = 3; b >= 0; --b) {
                    unsigned rx = ((xy >> (4 + b)) & 1u) ^ flip, ry = ((xy >> b) & 1u) ^ flip;
                    if (swap) std::swap(rx, ry);
                    digits = digits << 2 | ((3u * rx) ^ ry);
                    if (ry == 0) {
                        flip ^= rx;
                        swap ^= 1u;
                    }
                }
                step[state][xy] = std::uint16_t(digits | (flip | swap << 1) << 8);
            }
    }
};

std::uint32_t HilbertIndex(std::uint32_t x, std::uint32_t y) {
    static const HilbertSteps table;
    std::uint32_t d = 0, state = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const std::uint16_t e = table.step[state][((x >> shift) & 15u) << 4 | ((y >> shift) & 15u)];
        d = d << 8 | (e & 255u);
        state = e >> 8u;
    }
    return d;
}

} // namespace

namespace {

// Items a chunk of the build's passes over its points takes (see
// ParallelChunks): large enough that a chunk outweighs handing it out, small
// enough that every worker gets several.
constexpr std::size_t kPassChunk = std::size_t(1) << 13;

// A fresh array for the sort keys (huge pages where large, first written by
// the workers, never cleared).
struct LargeKeyArray {
    explicit LargeKeyArray(std::size_t n)
        : data(static_cast<std::uint64_t*>(AllocLarge(n * sizeof(std::uint64_t)))) {
        if (!data) throw std::bad_alloc();
    }
    ~LargeKeyArray() { FreeLarge(data); }
    LargeKeyArray(const LargeKeyArray&) = delete;
    LargeKeyArray& operator=(const LargeKeyArray&) = delete;
    std::uint64_t* data;
};

} // namespace

std::vector<int> SpatialOrder(const P3* points, int count) {
    std::vector<int> order(std::size_t(std::max(count, 0)));
    if (count <= 0) return order;
    const std::size_t n = std::size_t(count);
    const std::size_t chunks = (n + kPassChunk - 1) / kPassChunk;
    // The extent, chunk by chunk, put together in chunk order (the same
    // extremes as one pass: min and max keep the first of equal values).
    struct Extent {
        double x0, x1, y0, y1;
    };
    std::vector<Extent> extents(chunks);
    ParallelChunks(n, kPassChunk, [&](int, std::size_t b, std::size_t e) {
        Extent r{points[b].x, points[b].x, points[b].y, points[b].y};
        for (std::size_t i = b + 1; i < e; ++i) {
            r.x0 = std::min(r.x0, points[i].x);
            r.x1 = std::max(r.x1, points[i].x);
            r.y0 = std::min(r.y0, points[i].y);
            r.y1 = std::max(r.y1, points[i].y);
        }
        extents[b / kPassChunk] = r;
    });
    double x0 = extents[0].x0, x1 = extents[0].x1, y0 = extents[0].y0, y1 = extents[0].y1;
    for (std::size_t c = 1; c < chunks; ++c) {
        x0 = std::min(x0, extents[c].x0);
        x1 = std::max(x1, extents[c].x1);
        y0 = std::min(y0, extents[c].y0);
        y1 = std::max(y1, extents[c].y1);
    }
    double w = std::max(x1 - x0, y1 - y0);
    if (!(w > 0) || count < 64) {
        for (int i = 0; i < count; ++i)
            order[std::size_t(i)] = i;
        return order;
    }
    double scale = 65535.0 / w;
    // The keys (index above, input position below: no two alike, so any
    // sort of them orders by the index with ties in input order) go into
    // 2048 buckets by the index's top 11 bits, chunk by chunk in chunk order
    // (a counting pass over each chunk made with the keys, then one scatter);
    // then every bucket is sorted on its own. The order is the one of a
    // single sort whatever the threads.
    constexpr int kTop = 21;
    constexpr std::size_t kBuckets = std::size_t(1) << (32 - kTop);
    LargeKeyArray keyStore(n), sortedStore(n);
    std::uint64_t* keys = keyStore.data;
    std::uint64_t* sorted = sortedStore.data;
    std::vector<std::uint32_t> start(chunks * kBuckets);
    ParallelChunks(n, kPassChunk, [&](int, std::size_t b, std::size_t e) {
        std::uint32_t* count = &start[b / kPassChunk * kBuckets];
        for (std::size_t i = b; i < e; ++i) {
            auto qx = std::uint32_t(std::clamp((points[i].x - x0) * scale, 0.0, 65535.0));
            auto qy = std::uint32_t(std::clamp((points[i].y - y0) * scale, 0.0, 65535.0));
            const std::uint32_t h = HilbertIndex(qx, qy);
            keys[i] = (std::uint64_t(h) << 32) | std::uint32_t(i);
            ++count[h >> kTop];
        }
    });
    std::vector<std::uint32_t> bucket(kBuckets + 1);
    std::uint32_t sum = 0;
    for (std::size_t d = 0; d < kBuckets; ++d) {
        bucket[d] = sum;
        for (std::size_t c = 0; c < chunks; ++c)
            sum += std::exchange(start[c * kBuckets + d], sum);
    }
    bucket[kBuckets] = sum;
    ParallelChunks(n, kPassChunk, [&](int, std::size_t b, std::size_t e) {
        std::uint32_t* at = &start[b / kPassChunk * kBuckets];
        for (std::size_t i = b; i < e; ++i)
            sorted[at[keys[i] >> (32 + kTop)]++] = keys[i];
    });
    ParallelChunks(kBuckets, 16, [&](int, std::size_t b, std::size_t e) {
        for (std::size_t d = b; d < e; ++d) {
            std::uint64_t* from = sorted + bucket[d];
            std::uint64_t* to = sorted + bucket[d + 1];
            std::sort(from, to);
            for (std::uint64_t* k = from; k != to; ++k)
                order[std::size_t(k - sorted)] = int(*k & 0xffffffffu);
        }
    });
    return order;
}

CTinImp::CTinImp() : m_zMin(FLT_MAX), m_zMax(-FLT_MAX) {
    mesh.PlaceBoundingVertices();
}

CTinImp::~CTinImp() = default;

// ---------------------------------------------------------------- construction

void CTinImp::Reset() {
    Touch();
    mesh.Reset();
    broken = false;
}

int CTinImp::CountVertices() {
    int n = 0;
    Pool<Vertex>::Cursor c(mesh.vertices);
    while (Vertex* v = c.Next())
        if (v->type != kDeadVertex) ++n;
    return n;
}

bool CTinImp::AddVertices(int count, const P3* points, Vertex** out, bool placed, Vertex* run,
                          const int* order) {
    if (run) return AddVertexRun(count, points, out, run, order);
    int old = mesh.invertices;
    mesh.invertices += count;
    bool outside = false;
    for (int i = 0; i < count; ++i) {
        Vertex* v = placed ? out[i] : mesh.NewVertex();
        if (out) out[i] = v;
        v->x = points[i].x;
        v->y = points[i].y;
        v->z = points[i].z;
        if (i == 0 && old == 0) {
            mesh.xmin = mesh.xmax = v->x;
            mesh.ymin = mesh.ymax = v->y;
            m_zMin = m_zMax = v->z;
        } else {
            if (v->x <= mesh.xmin) mesh.xmin = v->x;
            if (v->x >= mesh.xmax) mesh.xmax = v->x;
            if (v->y <= mesh.ymin) mesh.ymin = v->y;
            if (v->y >= mesh.ymax) mesh.ymax = v->y;
            if (v->z <= m_zMin) m_zMin = v->z;
            if (v->z >= m_zMax) m_zMax = v->z;
        }
        if (!outside) {
            const Vertex* b = mesh.bounding;
            outside = !(Orient2d(P(&b[0]), P(&b[1]), P(v)) > 0 && Orient2d(P(&b[1]), P(&b[2]), P(v)) > 0 &&
                        Orient2d(P(&b[2]), P(&b[0]), P(v)) > 0);
        }
    }
    mesh.xminextreme = 10 * mesh.xmin - 9 * mesh.xmax;
    return outside;
}

// A placed run is filled in memory order (its records follow `order`), in
// chunks over the workers: each chunk writes its records whole and notes its
// extent and whether a point lies outside the bounding triangle; the extents
// are then taken in chunk order by the rule of the one-by-one pass (the last
// of equal extremes wins), so the terrain's extent is the same to the bit.
bool CTinImp::AddVertexRun(int count, const P3* points, Vertex** out, Vertex* run, const int* order) {
    if (count <= 0) return false;
    const bool first = mesh.invertices == 0;
    mesh.invertices += count;
    struct Found {
        double x0, x1, y0, y1, z0, z1;
        bool outside;
    };
    const std::size_t n = std::size_t(count);
    std::vector<Found> found((n + kPassChunk - 1) / kPassChunk);
    const Vertex* b = mesh.bounding;
    ParallelChunks(n, kPassChunk, [&](int, std::size_t begin, std::size_t end) {
        Found f{};
        for (std::size_t k = begin; k < end; ++k) {
            const P3& p = points[order[k]];
            Vertex* v = run + k;
            *v = Vertex{p.x, p.y, p.z, 0, kInputVertex, 0, -1, -1};
            out[order[k]] = v;
            if (k == begin) {
                f = {v->x, v->x, v->y, v->y, v->z, v->z, false};
            } else {
                if (v->x <= f.x0) f.x0 = v->x;
                if (v->x >= f.x1) f.x1 = v->x;
                if (v->y <= f.y0) f.y0 = v->y;
                if (v->y >= f.y1) f.y1 = v->y;
                if (v->z <= f.z0) f.z0 = v->z;
                if (v->z >= f.z1) f.z1 = v->z;
            }
            if (!f.outside)
                f.outside =
                    !(Orient2d(P(&b[0]), P(&b[1]), P(v)) > 0 && Orient2d(P(&b[1]), P(&b[2]), P(v)) > 0 &&
                      Orient2d(P(&b[2]), P(&b[0]), P(v)) > 0);
        }
        found[begin / kPassChunk] = f;
    });
    bool outside = false;
    for (std::size_t c = 0; c < found.size(); ++c) {
        const Found& f = found[c];
        if (c == 0 && first) {
            mesh.xmin = f.x0;
            mesh.xmax = f.x1;
            mesh.ymin = f.y0;
            mesh.ymax = f.y1;
            m_zMin = f.z0;
            m_zMax = f.z1;
        } else {
            if (f.x0 <= mesh.xmin) mesh.xmin = f.x0;
            if (f.x1 >= mesh.xmax) mesh.xmax = f.x1;
            if (f.y0 <= mesh.ymin) mesh.ymin = f.y0;
            if (f.y1 >= mesh.ymax) mesh.ymax = f.y1;
            if (f.z0 <= m_zMin) m_zMin = f.z0;
            if (f.z1 >= m_zMax) m_zMax = f.z1;
        }
        outside |= f.outside;
    }
    mesh.xminextreme = 10 * mesh.xmin - 9 * mesh.xmax;
    return outside;
}

void CTinImp::CollectRemovedRegion(OTri start, std::vector<Triangle*>& out, bool& reachedOuter) {
    std::uint32_t stamp = mesh.NewStamp();
    std::vector<Triangle*> stack{start.t};
    start.t->stamp = stamp;
    while (!stack.empty()) {
        Triangle* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        for (int o = 0; o < 3; ++o) {
            Triangle* n = Mesh::Dec(t->nb[o]).t;
            if (n == mesh.dummytri()) {
                reachedOuter = true;
            } else if (n->attr == -1.0 && n->stamp != stamp) {
                n->stamp = stamp;
                stack.push_back(n);
            }
        }
    }
}

void CTinImp::InsertVertices(const P3* points, int count, std::vector<Vertex*>& vertices,
                             std::vector<int>& results, bool revive) {
    Touch();
    vertices.assign(std::size_t(std::max(count, 0)), nullptr);
    results.assign(std::size_t(std::max(count, 0)), 0);
    if (count > 0) {
        // The order first, while no helper faults a block in beside its
        // passes; the blocks are faulted in while the records are written
        // and the points go in.
        std::vector<int> order = SpatialOrder(points, count);
        mesh.vertices.Reserve(std::size_t(count));
        mesh.triangles.Reserve(2 * std::size_t(count) + 8);
        // The records are laid out in the order the points go in (the pool
        // keeps the caller's order for the points, their numbers and the
        // stream): the walks and the flips of the insertion, and later passes
        // over the triangles, then find a triangle's corners near each other
        // in memory instead of one cache miss apart each.
        Vertex* run = nullptr;
        if (count >= 2) {
            run = mesh.NewVertexRun(std::size_t(count), order.data());
        }
        if (AddVertices(count, points, vertices.data(), run != nullptr, run, order.data()))
            UpdateBoundingTriangle();
        // Each record gets its input position (`seq`, read by the duplicate
        // pass below) as it goes in, while it is at hand anyway.
        OTri hint = mesh.recent;
        bool anyDuplicate = false;
        // Where the records could not be laid out in insertion order (a
        // batch that does not fit the pool's current block, or freed records
        // waiting for reuse), they lie in the caller's order: the slot of the
        // point 8 ahead and the record of the point 4 ahead are asked for
        // early, so that their cache misses overlap.
        constexpr std::size_t kSlotAhead = 8, kRecordAhead = 4;
        // The statuses are kept in insertion order and put in the caller's
        // order afterwards over the workers (a store to a scattered slot at
        // every point kept the loop waiting).
        std::vector<std::uint8_t> inOrder(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const int i = order[k];
            if (!run) {
                if (k + kSlotAhead < order.size())
                    __builtin_prefetch(&vertices[std::size_t(order[k + kSlotAhead])]);
                if (k + kRecordAhead < order.size())
                    __builtin_prefetch(vertices[std::size_t(order[k + kRecordAhead])]);
            }
            Vertex* v = run ? run + k : vertices[std::size_t(i)];
            v->seq = i;
            OTri where;
            LocateResult loc = mesh.Locate(P(v), where, hint);
            if (loc == kOnEdge) {
                double c[2];
                ClosestOnSegment(P(v), P(Mesh::Org(where)), P(Mesh::Dest(where)), c);
                v->x = c[0];
                v->y = c[1];
            }
            if (revive && loc != kOutside && where.t->attr == -1.0) {
                std::vector<Triangle*> region;
                bool outer = false;
                CollectRemovedRegion(where, region, outer);
                for (Triangle* t : region)
                    t->attr = 0.0;
            }
            OTri start = loc == kOutside ? OTri{mesh.dummytri(), 0} : where;
            InsertResult r = loc == kOutside ? mesh.InsertVertex(v, start, nullptr)
                                             : mesh.InsertVertex(v, start, nullptr, &loc);
            if (r == kOnSegment) {
                OSub s = Mesh::Tspivot(start);
                r = mesh.InsertVertex(v, start, &s);
            }
            inOrder[k] = std::uint8_t(r);
            if (r == kDuplicate) {
                Vertex* w = Mesh::Org(start);
                v->type = kUndeadVertex;
                ++mesh.undeads;
                v->seq = -1; // the record leaves `vertices`: its scratch is reset here
                vertices[std::size_t(i)] = w;
                anyDuplicate = true;
            } else if (r == kRefused || r == kOnSegment) {
                // not part of the mesh: keep the record out of the surface
                v->type = kUndeadVertex;
                ++mesh.undeads;
            }
            hint = start;
        }
        ParallelChunks(order.size(), kPassChunk, [&](int, std::size_t b, std::size_t e) {
            for (std::size_t k = b; k < e; ++k)
                results[std::size_t(order[k])] = inOrder[k];
        });
        if (anyDuplicate) {
            // The points went in in spatial order; give the statuses and the
            // elevations the meaning of input order: the first point of a
            // group of coinciding points is the inserted one, the last one's
            // elevation wins.
            auto counts = [&](int r) { return r == kInserted || r == kEncroaching || r == kDuplicate; };
            std::unordered_map<Vertex*, int> first;
            for (int i = 0; i < count; ++i)
                if (counts(results[std::size_t(i)])) first.try_emplace(vertices[std::size_t(i)], i);
            for (auto& [w, i] : first) {
                int own = w->seq;
                if (own >= 0 && own != i && results[std::size_t(i)] == kDuplicate) {
                    results[std::size_t(i)] = results[std::size_t(own)];
                    results[std::size_t(own)] = kDuplicate;
                }
            }
            for (int i = 0; i < count; ++i)
                if (counts(results[std::size_t(i)])) vertices[std::size_t(i)]->z = points[i].z;
        }
        if (run) { // the run's records in memory order, then the ones duplicates merged into
            ParallelChunks(order.size(), kPassChunk, [run](int, std::size_t b, std::size_t e) {
                for (std::size_t k = b; k < e; ++k)
                    run[k].seq = -1;
            });
            if (anyDuplicate)
                for (Vertex* v : vertices)
                    v->seq = -1;
        } else {
            for (Vertex* v : vertices) // every record of this run, and the ones they merged into
                v->seq = -1;
        }
    }
    mesh.SettleDelaunay();
    mesh.hullsize = HideBoundingTriangles();
    mesh.RepairHullLink();
}

namespace {

bool Finite(const P3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Whether f(i) holds for every i < n, every i asked (f may write its own
// slot), over the workers in chunks.
template <class F> bool AllOf(std::size_t n, F f) {
    std::vector<char> holds((n + kPassChunk - 1) / kPassChunk);
    ParallelChunks(n, kPassChunk, [&](int, std::size_t b, std::size_t e) {
        bool all = true;
        for (std::size_t i = b; i < e; ++i)
            all &= f(i);
        holds[b / kPassChunk] = all;
    });
    return std::all_of(holds.begin(), holds.end(), [](char h) { return h != 0; });
}

} // namespace

int CTinImp::InsertPoints(const std::vector<P3>& points, Vertex*& last, std::vector<int>& status) {
    if (points.empty()) return 0;
    // Points with a coordinate that is not a finite number are refused
    // (status 2) instead of being let loose on the geometry.
    // (The usual input is all finite: it goes in as it is, without a copy.)
    const bool allFinite = AllOf(points.size(), [&](std::size_t i) { return Finite(points[i]); });
    std::vector<P3> usable;
    std::vector<std::size_t> from;
    if (!allFinite) {
        usable.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
            if (Finite(points[i])) {
                usable.push_back(points[i]);
                from.push_back(i);
            }
    }
    const std::vector<P3>& in = allFinite ? points : usable;
    auto origin = [&](std::size_t k) { return allFinite ? k : from[k]; };
    std::vector<Vertex*> vertices;
    std::vector<int> results;
    InsertVertices(in.data(), int(in.size()), vertices, results);
    status.assign(points.size(), 2);
    const bool merged = !AllOf(in.size(), [&](std::size_t k) {
        const int r = results[k];
        status[origin(k)] = r == kDuplicate                                           ? 1
                            : (r == kEncroaching || r == kOnSegment || r == kRefused) ? 2
                                                                                      : 0;
        return r != kDuplicate;
    });
    if (!in.empty() && origin(in.size() - 1) == points.size() - 1) last = vertices.back();
    if (merged) UpdateElevationRange(); // a merged point may have lowered a peak
    return 1;
}

bool CTinImp::BuildFromPointsAndBreaklines(const std::vector<P3>& points,
                                           const std::vector<Polyline>& lines) {
    Reset();
    std::vector<P3> all(points);
    for (const Polyline& l : lines)
        all.insert(all.end(), l.begin(), l.end());
    std::vector<Vertex*> vertices;
    std::vector<int> results;
    InsertVertices(all.data(), int(all.size()), vertices, results);
    mesh.BuildVertexMap();
    std::size_t at = points.size();
    mesh.SettleLater(); // (the segments' changes, as for a break line)
    for (std::size_t p = 0; p < lines.size(); ++p) {
        for (std::size_t k = 0; k + 1 < lines[p].size(); ++k) {
            Vertex* a = vertices[at + k];
            Vertex* b = vertices[at + k + 1];
            if (a->type == kUndeadVertex || b->type == kUndeadVertex) continue;
            mesh.InsertSegment(a, b, int(p) + 2);
        }
        at += lines[p].size();
    }
    if (mesh.SettleDelaunay()) mesh.hullsize = HideBoundingTriangles();
    mesh.edges = int((3 * mesh.triangles.Live() + std::size_t(mesh.hullsize)) / 2);
    mesh.NumberVertices();
    UpdateElevationRange();
    return true;
}

int CTinImp::BuildConstrained(const std::vector<P3>& points, const std::vector<int>& segments,
                              const std::vector<double>& seeds) {
    Reset();
    std::vector<Vertex*> vertices;
    std::vector<int> results;
    InsertVertices(points.data(), int(points.size()), vertices, results);
    for (int r : results)
        if (r != kInserted && r != kDuplicate) return 0;
    Pool<Triangle>::Cursor c(mesh.triangles);
    while (Triangle* t = c.Next())
        if (!Mesh::IsDead(t)) t->attr = 0.0;
    mesh.hullsize = HideBoundingTriangles();
    mesh.BuildVertexMap();
    int mark = nextConstraintMark++;
    mesh.SettleLater(); // (the segments' changes, as for a break line)
    for (std::size_t k = 0; k + 1 < segments.size(); k += 2) {
        int a = segments[k], b = segments[k + 1];
        if (a < 0 || b < 0 || std::size_t(a) >= vertices.size() || std::size_t(b) >= vertices.size())
            continue;
        mesh.InsertSegment(vertices[std::size_t(a)], vertices[std::size_t(b)], mark);
    }
    if (mesh.SettleDelaunay()) mesh.hullsize = HideBoundingTriangles();
    if (!seeds.empty()) mesh.RemoveRegions(seeds.data(), int(seeds.size() / 2));
    mesh.edges = int((3 * mesh.triangles.Live() + std::size_t(mesh.hullsize)) / 2);
    mesh.NumberVertices();
    UpdateElevationRange();
    Touch();
    return 1;
}

// ---------------------------------------------------------------- live triangles

OTri CTinImp::StartNear(double x, double y) {
    if (gridVersion_ != version_) {
        if (++queries_ < 32) return hint_;
        std::size_t n = mesh.vertices.Live();
        grid_.clear();
        gridSide_ = 0;
        gridVersion_ = version_;
        if (n < 64) return hint_;
        gridSide_ = std::max(1, int(std::sqrt(double(n) / 2.0)));
        gridX0_ = mesh.xmin;
        gridY0_ = mesh.ymin;
        double w = std::max(mesh.xmax - mesh.xmin, mesh.ymax - mesh.ymin);
        gridCell_ = w > 0 ? w / gridSide_ : 1.0;
        grid_.assign(std::size_t(gridSide_) * std::size_t(gridSide_), nullptr);
        mesh.BuildVertexMap();
        Pool<Vertex>::Cursor c(mesh.vertices);
        while (Vertex* v = c.Next()) {
            if (v->type == kDeadVertex || v->type == kUndeadVertex) continue;
            int i = std::clamp(int((v->x - gridX0_) / gridCell_), 0, gridSide_ - 1);
            int j = std::clamp(int((v->y - gridY0_) / gridCell_), 0, gridSide_ - 1);
            grid_[std::size_t(j) * std::size_t(gridSide_) + std::size_t(i)] = v;
        }
        // empty cells borrow a vertex from a neighbouring cell
        const std::size_t g = std::size_t(gridSide_);
        for (std::size_t j = 0; j < g; ++j) {
            Vertex** row = &grid_[j * g];
            for (std::size_t i = 1; i < g; ++i)
                if (!row[i]) row[i] = row[i - 1];
            for (std::size_t i = g - 1; i-- > 0;)
                if (!row[i]) row[i] = row[i + 1];
        }
        for (std::size_t i = 0; i < g; ++i) {
            for (std::size_t j = 1; j < g; ++j)
                if (!grid_[j * g + i]) grid_[j * g + i] = grid_[(j - 1) * g + i];
            for (std::size_t j = g - 1; j-- > 0;)
                if (!grid_[j * g + i]) grid_[j * g + i] = grid_[(j + 1) * g + i];
        }
    }
    if (gridSide_ == 0) return hint_;
    double fi = (x - gridX0_) / gridCell_, fj = (y - gridY0_) / gridCell_;
    if (!(fi >= 0 && fj >= 0 && fi < gridSide_ && fj < gridSide_)) return hint_;
    Vertex* v = grid_[std::size_t(int(fj)) * std::size_t(gridSide_) + std::size_t(int(fi))];
    if (!v || !v->tri) return hint_;
    OTri t = Mesh::Dec(v->tri);
    if (Mesh::IsDead(t.t) || Mesh::Org(t) != v) return hint_;
    return t;
}

LocateResult CTinImp::LocateLive(double x, double y, OTri& where) {
    double p[2] = {x, y};
    OTri t;
    LocateResult r = mesh.Locate(p, t, StartNear(x, y));
    if (t.t && t.t != mesh.dummytri()) hint_ = t;
    if (r == kOutside) return kOutside;
    if (t.t->attr != -1.0) {
        where = t;
        return r;
    }
    if (r == kInTriangle) return kOutside;
    if (r == kOnEdge) {
        OTri n = Mesh::Sym(t);
        if (n.t != mesh.dummytri() && n.t->attr == 0.0) {
            where = n;
            return kOnEdge;
        }
        return kOutside;
    }
    // on a vertex: look for a live triangle around it, both ways
    OTri w = Mesh::Onext(t);
    while (w.t != mesh.dummytri() && w.t != t.t) {
        if (w.t->attr == 0.0) {
            where = w;
            return kOnVertex;
        }
        w = Mesh::Onext(w);
    }
    if (w.t == mesh.dummytri()) {
        w = Mesh::Oprev(t);
        while (w.t != mesh.dummytri() && w.t != t.t) {
            if (w.t->attr == 0.0) {
                where = w;
                return kOnVertex;
            }
            w = Mesh::Oprev(w);
        }
    }
    return kOutside;
}

bool CTinImp::PointInTriangle(double x, double y, OTri t) {
    const Vertex* O = Mesh::Org(t);
    const Vertex* D = Mesh::Dest(t);
    const Vertex* A = Mesh::Apex(t);
    if ((D->x - O->x) * (y - O->y) - (x - O->x) * (D->y - O->y) < 0) return false;
    if ((A->x - D->x) * (y - D->y) - (x - D->x) * (A->y - D->y) < 0) return false;
    if ((O->x - A->x) * (y - A->y) - (x - A->x) * (O->y - A->y) < 0) return false;
    return true;
}

bool CTinImp::FindContainingNearby(double x, double y, OTri& where) {
    Triangle* dummy = mesh.dummytri();
    for (OTri corner : {where, Mesh::Lnext(where)}) {
        // one way round the corner, then the other way when the first stopped
        // at a triangle that is not live
        OTri t = corner;
        bool blocked = false;
        do {
            if (PointInTriangle(x, y, t)) {
                where = t;
                return true;
            }
            if (t.t->attr != 0.0) {
                blocked = true;
                break;
            }
            t = Mesh::Onext(t);
        } while (t.t != dummy && t.t != corner.t);
        if (t.t == dummy) blocked = true;
        if (!blocked) continue;
        t = Mesh::Oprev(corner);
        while (t.t != dummy && t.t != corner.t) {
            if (PointInTriangle(x, y, t)) {
                where = t;
                return true;
            }
            if (t.t->attr != 0.0) break;
            t = Mesh::Oprev(t);
        }
    }
    return false;
}

void CTinImp::UpdateElevationRange() {
    // In chunks of the pool over the machine's threads; each chunk keeps the
    // first of its lowest and highest elevations, and the chunks are taken
    // in pool order with the same strict comparisons, so the range is the
    // one a single walk finds (of 0 and -0, the first met).
    constexpr std::size_t kChunk = std::size_t(1) << 14;
    const std::size_t n = mesh.vertices.Handed();
    std::vector<std::pair<double, double>> found((n + kChunk - 1) / kChunk, {FLT_MAX, -FLT_MAX});
    ParallelChunks(n, kChunk, [&](int, std::size_t b, std::size_t e) {
        double lo = FLT_MAX, hi = -FLT_MAX;
        for (std::size_t i = b; i < e; ++i) {
            const Vertex* v = mesh.vertices.ItemAt(i);
            if (v->type == kDeadVertex) continue;
            if (v->z < lo) lo = v->z;
            if (v->z > hi) hi = v->z;
        }
        found[b / kChunk] = {lo, hi};
    });
    m_zMin = FLT_MAX;
    m_zMax = -FLT_MAX;
    for (const auto& [lo, hi] : found) {
        if (lo < m_zMin) m_zMin = lo;
        if (hi > m_zMax) m_zMax = hi;
    }
}

// ---------------------------------------------------------------- queries

int CTinImp::Interpolate(double x, double y, double& z) {
    OTri w;
    LocateResult r = LocateLive(x, y, w);
    if (r == kOutside) return 0;
    const Vertex* o = Mesh::Org(w);
    if (r == kOnVertex) {
        z = o->z;
        return 1;
    }
    const Vertex* d = Mesh::Dest(w);
    if (r == kOnEdge) {
        double len = std::hypot(d->x - o->x, d->y - o->y);
        double t = len > 0 ? std::hypot(x - o->x, y - o->y) / len : 0.0;
        z = o->z + (d->z - o->z) * t;
        return 1;
    }
    const Vertex* a = Mesh::Apex(w);
    // plane through the corners, evaluated relative to the origin corner
    double ux = d->x - o->x, uy = d->y - o->y, uz = d->z - o->z;
    double vx = a->x - o->x, vy = a->y - o->y, vz = a->z - o->z;
    double det = ux * vy - uy * vx;
    if (det == 0) {
        z = o->z;
        return 1;
    }
    double px = x - o->x, py = y - o->y;
    double s = (px * vy - py * vx) / det;
    double t = (ux * py - uy * px) / det;
    z = o->z + s * uz + t * vz;
    return 1;
}

int CTinImp::SetElevation(double x, double y, double z) {
    OTri w;
    if (LocateLive(x, y, w) != kOnVertex) return 0;
    Vertex* v = Mesh::Org(w);
    double old = v->z;
    v->z = z;
    if (old == m_zMin) {
        if (z <= old)
            m_zMin = z;
        else
            UpdateElevationRange();
    } else if (old == m_zMax) {
        if (z >= old)
            m_zMax = z;
        else
            UpdateElevationRange();
    } else {
        UpdateElevationRange();
    }
    return 1;
}

int CTinImp::FindPoint(double x, double y, double z, Vertex*& out) {
    OTri w;
    if (LocateLive(x, y, w) != kOnVertex) return 0;
    out = Mesh::Org(w);
    return std::fabs(z - out->z) <= Tolerance() ? 1 : 0;
}

int CTinImp::FindTriangle(double x, double y, OTri& out) {
    OTri w;
    LocateResult r = LocateLive(x, y, w);
    if (r == kOutside) return 0;
    out = w;
    return 1;
}

void CTinImp::GetEdges(std::vector<OTri>& out) {
    out.clear();
    ForEachLive([&](Triangle* t) {
        for (int o = 0; o < 3; ++o) {
            OTri h{t, o};
            OTri n = Mesh::Sym(h);
            bool otherLive = n.t != mesh.dummytri() && n.t->attr != -1.0;
            if (!otherLive || t < n.t) out.push_back(h);
        }
    });
}

int CTinImp::FindEdge(double x, double y, OTri& out) {
    std::vector<OTri> edges;
    GetEdges(edges);
    double p[2] = {x, y};
    for (OTri e : edges) {
        if (mesh.OnSegment(p, Mesh::Org(e), Mesh::Dest(e), Tolerance())) {
            out = e;
            return 1;
        }
    }
    return 0;
}

int CTinImp::GetAdjacentTriangle(OTri edge, OTri& out, int& visible) {
    if (!edge.t || Mesh::IsDead(edge.t)) return 0;
    OTri n = Mesh::Sym(edge);
    if (n.t == mesh.dummytri() || !n.t) return 0;
    out = n;
    visible = n.t->attr == -1.0 ? 0 : 1;
    return 1;
}

int CTinImp::GetOppositeEdge(OTri edge, OTri& out) {
    if (!edge.t || Mesh::IsDead(edge.t)) return 0;
    OTri n = Mesh::Sym(edge);
    if (n.t == mesh.dummytri() || n.t->attr == -1.0) return 0;
    out = n;
    return 1;
}

bool CTinImp::GetNeighbourPoints(double x, double y, std::vector<Vertex*>& out) {
    OTri start;
    if (LocateLive(x, y, start) != kOnVertex) return false;
    std::vector<Vertex*> list{Mesh::Dest(start), Mesh::Apex(start)};
    auto live = [&](OTri t) { return t.t != mesh.dummytri() && t.t->attr == 0.0; };
    OTri t = Mesh::Onext(start);
    bool closed = false;
    while (live(t)) {
        if (t.t == start.t) {
            closed = true;
            break;
        }
        list.push_back(Mesh::Apex(t));
        t = Mesh::Onext(t);
    }
    if (!closed) {
        t = Mesh::Oprev(start);
        while (live(t) && t.t != start.t) {
            list.push_back(Mesh::Dest(t));
            t = Mesh::Oprev(t);
        }
    }
    out = std::move(list);
    return true;
}

bool CTinImp::FlipEdge(double ax, double ay, double bx, double by, Vertex*& c, Vertex*& d) {
    OTri ta, tb;
    if (LocateLive(ax, ay, ta) != kOnVertex || LocateLive(bx, by, tb) != kOnVertex) return false;
    Vertex* va = Mesh::Org(ta);
    Vertex* vb = Mesh::Org(tb);
    if (va == vb) return false;
    auto usable = [&](OTri t) { return t.t != mesh.dummytri() && t.t->attr != -1.0; };
    OTri found{};
    OTri t = ta;
    do {
        if (Mesh::Dest(t) == vb) {
            found = t;
            break;
        }
        t = Mesh::Oprev(t);
    } while (usable(t) && t.t != ta.t);
    if (!found.t) {
        t = Mesh::Onext(ta);
        while (usable(t) && t.t != ta.t) {
            if (Mesh::Dest(t) == vb) {
                found = t;
                break;
            }
            t = Mesh::Onext(t);
        }
    }
    if (!found.t || mesh.HasSubseg(found)) return false;
    OTri other = Mesh::Sym(found);
    if (other.t == mesh.dummytri() || other.t->attr == -1.0) return false;
    Vertex* vc = Mesh::Apex(found);
    Vertex* vd = Mesh::Apex(other);
    double tol = Tolerance();
    if (mesh.OnSegment(P(va), vc, vd, tol) || mesh.OnSegment(P(vb), vc, vd, tol)) return false;
    double o1 = Orient2d(P(vc), P(vd), P(va)), o2 = Orient2d(P(vc), P(vd), P(vb));
    double o3 = Orient2d(P(va), P(vb), P(vc)), o4 = Orient2d(P(va), P(vb), P(vd));
    if (!((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) || !((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return false;
    if (!mesh.Flip(found)) return false;
    Touch();
    c = Mesh::Org(found);
    d = Mesh::Dest(found);
    return true;
}

// ---------------------------------------------------------------- boundaries

void CTinImp::GetBoundaries(std::vector<Polyline>& out, bool outer) {
    out.clear();
    auto removedSide = [&](OTri t) {
        OTri n = Mesh::Sym(t);
        return n.t == mesh.dummytri() || n.t->attr == -1.0;
    };
    auto pt = [](const Vertex* v) { return P3{v->x, v->y, v->z}; };
    std::unordered_set<std::uintptr_t> done;
    // single triangles first: an isolated live one, or a one-triangle hole
    if (outer) {
        ForEachLive([&](Triangle* t) {
            if (removedSide({t, 0}) && removedSide({t, 1}) && removedSide({t, 2})) {
                out.push_back({pt(t->v[1]), pt(t->v[2]), pt(t->v[0])});
                for (int o = 0; o < 3; ++o)
                    done.insert(Mesh::Enc({t, o}));
            }
        });
    } else {
        Pool<Triangle>::Cursor c(mesh.triangles);
        while (Triangle* t = c.Next()) {
            if (Mesh::IsDead(t) || t->attr != -1.0) continue;
            bool hole = true;
            for (int o = 0; o < 3 && hole; ++o) {
                OTri n = Mesh::Sym({t, o});
                hole = n.t != mesh.dummytri() && n.t->attr != -1.0;
            }
            if (!hole) continue;
            out.push_back({pt(t->v[1]), pt(t->v[2]), pt(t->v[0])});
            for (int o = 0; o < 3; ++o)
                done.insert(Mesh::Enc(Mesh::Sym({t, o})));
        }
    }
    ForEachLive([&](Triangle* t) {
        for (int o = 0; o < 3; ++o) {
            OTri e{t, o};
            if (!removedSide(e) || done.count(Mesh::Enc(e))) continue;
            Polyline ring{pt(Mesh::Org(e))};
            OTri cur = e;
            std::size_t guard = 0;
            while (!done.count(Mesh::Enc(cur)) && ++guard < 4 * mesh.triangles.Live() + 16) {
                done.insert(Mesh::Enc(cur));
                ring.push_back(pt(Mesh::Dest(cur)));
                // next boundary edge out of the destination, turning clockwise
                // through live triangles
                OTri h = Mesh::Lnext(cur);
                while (!removedSide(h))
                    h = Mesh::Lnext(Mesh::Sym(h));
                cur = h;
            }
            if (ring.size() <= 2) continue;
            double area = 0;
            for (std::size_t i = 1; i + 1 < ring.size(); ++i)
                area += (ring[i].x - ring[0].x) * (ring[i + 1].y - ring[0].y) -
                        (ring[i].y - ring[0].y) * (ring[i + 1].x - ring[0].x);
            if ((outer && area > 0) || (!outer && area < 0)) out.push_back(std::move(ring));
        }
    });
}

// ---------------------------------------------------------------- contours

namespace {

enum class Cross { None, Point, Flat };

// Crossing of edge o-d (third corner a) with the level z.
Cross EdgeCrossing(const Vertex* o, const Vertex* d, const Vertex* a, double z, P3& out) {
    double fo = o->z - z, fd = d->z - z, fa = a->z - z;
    if ((fo < 0 && fd < 0) || (fo > 0 && fd > 0)) return Cross::None;
    if (fo == fd && fa == fo) return Cross::Flat;
    if (z == d->z) {
        out = {d->x, d->y, z};
        return Cross::Point;
    }
    if (z == o->z) return Cross::None;
    double t = (z - d->z) / (o->z - d->z);
    out = {d->x + (o->x - d->x) * t, d->y + (o->y - d->y) * t, z};
    return Cross::Point;
}

void AppendPoint(Polyline& piece, const P3& p) {
    if (!piece.empty() && piece.back().x == p.x && piece.back().y == p.y) return;
    piece.push_back(p);
}

// Contour pieces whose ends lie this close (in 3-D) are joined.
constexpr double kJoinDistance = 1e-10;

bool Same3d(const P3& a, const P3& b) {
    double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz) <= kJoinDistance;
}

// A piece of contour being joined: a point sequence with a direction flag, so
// that turning it round and adding at either end cost nothing per point
// already in it.
class JoinedPiece {
public:
    explicit JoinedPiece(Polyline& first) : points_(first.begin(), first.end()) {}
    const P3& Front() const { return reversed_ ? points_.back() : points_.front(); }
    const P3& Back() const { return reversed_ ? points_.front() : points_.back(); }
    void Reverse() { reversed_ = !reversed_; }
    void PopBack() { reversed_ ? points_.pop_front() : points_.pop_back(); }
    template <class It> void Append(It from, It to) {
        for (; from != to; ++from)
            reversed_ ? points_.push_front(*from) : points_.push_back(*from);
    }
    void MoveTo(Polyline& out) {
        out.assign(points_.begin(), points_.end());
        if (reversed_) std::reverse(out.begin(), out.end());
    }

private:
    std::deque<P3> points_;
    bool reversed_ = false;
};

// Joins pieces whose ends meet (within 1e-10 in 3-D), as the pairwise pass
// does: each piece in turn takes, scanning the later pieces once in order,
// every piece one of whose ends meets one of its current ends (front to
// front, front to back, back to front, back to back, in that order of
// preference); pieces taken go, the rest keep their order. The ends are
// found through a hash of plan cells instead of comparing every pair.
void JoinPieces(std::vector<Polyline>& pieces) {
    const std::size_t m = pieces.size();
    if (m < 2) return;
    double reach = 0;
    for (const Polyline& p : pieces)
        for (const P3* q : {&p.front(), &p.back()})
            reach = std::max({reach, std::fabs(q->x), std::fabs(q->y)});
    // Cells twice the join distance (ends that meet then lie in the same or
    // neighbouring cells, whatever the rounding of the division), with cell
    // numbers that fit.
    const double cell = 2 * std::max(kJoinDistance, reach * 0x1.0p-50);
    auto cellOf = [&](double v) { return std::int64_t(std::floor(v / cell)); };
    auto key = [](std::int64_t cx, std::int64_t cy) {
        return std::uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(cy);
    };
    // piece number * 2 + end (0 front, 1 back) per cell
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> ends;
    ends.reserve(2 * m);
    for (std::size_t k = 0; k < m; ++k) {
        const P3& f = pieces[k].front();
        const P3& b = pieces[k].back();
        ends[key(cellOf(f.x), cellOf(f.y))].push_back(std::uint32_t(2 * k));
        ends[key(cellOf(b.x), cellOf(b.y))].push_back(std::uint32_t(2 * k + 1));
    }
    std::vector<char> gone(m, 0);
    auto endPoint = [&](std::uint32_t e) -> const P3& {
        const Polyline& p = pieces[e / 2];
        return e % 2 ? p.back() : p.front();
    };
    // The first remaining piece from `from` on with an end meeting p (m if none).
    auto firstMeeting = [&](const P3& p, std::size_t from, std::size_t best) {
        const std::int64_t cx = cellOf(p.x), cy = cellOf(p.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = ends.find(key(cx + dx, cy + dy));
                if (it == ends.end()) continue;
                for (std::uint32_t e : it->second) {
                    std::size_t k = e / 2;
                    if (k < from || k >= best || gone[k]) continue;
                    if (Same3d(p, endPoint(e))) best = k;
                }
            }
        return best;
    };
    std::vector<Polyline> out;
    out.reserve(m);
    for (std::size_t i = 0; i < m; ++i) {
        if (gone[i]) continue;
        gone[i] = 1;
        std::optional<JoinedPiece> a;
        P3 front = pieces[i].front(), back = pieces[i].back();
        std::size_t from = i + 1;
        for (;;) {
            std::size_t j = firstMeeting(back, from, firstMeeting(front, from, m));
            if (j == m) break;
            if (!a) a.emplace(pieces[i]);
            Polyline& b = pieces[j];
            if (Same3d(a->Front(), b.front())) {
                a->Reverse();
                a->PopBack();
                a->Append(b.begin(), b.end());
            } else if (Same3d(a->Front(), b.back())) {
                a->Reverse();
                a->PopBack();
                a->Append(b.rbegin(), b.rend());
            } else if (Same3d(a->Back(), b.front())) {
                a->PopBack();
                a->Append(b.begin(), b.end());
            } else {
                a->PopBack();
                a->Append(b.rbegin(), b.rend());
            }
            gone[j] = 1;
            from = j + 1;
            front = a->Front();
            back = a->Back();
        }
        out.emplace_back();
        if (a)
            a->MoveTo(out.back());
        else
            out.back() = std::move(pieces[i]);
    }
    pieces = std::move(out);
}

} // namespace

void CTinImp::FreeBlock::operator()(void* p) const {
    std::free(p);
}

namespace {

// Room for `count` items of T; large blocks are aligned to 2 MB, offered to
// the kernel as huge pages and faulted in at once, as the record pools are
// (fresh memory faults in page by page otherwise). Null when out of memory.
template <class T> T* AllocBlock(std::size_t count) {
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    std::size_t bytes = std::max<std::size_t>(count, 1) * sizeof(T);
    if (bytes < kHuge) return static_cast<T*>(std::malloc(bytes));
    bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, bytes);
    if (p) {
        ::madvise(p, bytes, MADV_HUGEPAGE);
        PopulateForWriting(p, bytes);
    }
    return static_cast<T*>(p);
}

} // namespace

void CTinImp::BuildContourIndex() {
    ContourIndex& ix = contours_;
    ix = {};
    ix.built = true;
    Pool<Triangle>& pool = mesh.triangles;
    const std::size_t handed = pool.Handed();
    constexpr std::uint32_t G = ContourIndex::kGroup;
    auto live = [](const Triangle* t) { return !Mesh::IsDead(t) && t->attr == 0.0; };
    auto range = [](const Triangle* t, double& lo, double& hi) {
        double a = t->v[0]->z, b = t->v[1]->z, c = t->v[2]->z;
        lo = std::min({a, b, c});
        hi = std::max({a, b, c});
    };
    if (pool.Live() == 0 || !(m_zMin <= m_zMax)) return;
    // The buckets span the terrain's elevations, each twice the mean height
    // of a sample of triangles: a triangle falls in one or two buckets, a
    // group of neighbours in the pool in a few, and a level's bucket holds a
    // few times the triangles that span it. (A triangle beyond the range goes
    // to the first or the last bucket.)
    double heights = 0;
    std::size_t sampled = 0;
    const std::size_t stride = std::max<std::size_t>(1, handed / 4096);
    for (std::size_t k = 0; k < handed; k += stride) {
        const Triangle* t = pool.ItemAt(k);
        if (!t || !live(t)) continue;
        double lo, hi;
        range(t, lo, hi);
        heights += hi - lo;
        ++sampled;
    }
    const double span = m_zMax - m_zMin;
    const double most = std::max(1.0, double(pool.Live()) / 8.0);
    double buckets = 1;
    if (span > 0 && std::isfinite(span))
        buckets = std::clamp(sampled > 0 && heights > 0 ? std::ceil(span * double(sampled) / (2.0 * heights))
                                                        : most,
                             1.0, most);
    for (;;) {
        const std::size_t n = std::size_t(buckets);
        ix.base = m_zMin;
        ix.scale = n > 1 ? double(n) / span : 0.0;
        // Chunks of about a quarter of a bucket's expected entries (about
        // three for four triangles in all), blocks of a quarter of them, 256
        // KB to 4 MB: a bucket wastes less than a chunk.
        const double expected = 0.75 * double(pool.Live());
        ix.chunkShift = 4;
        while (ix.chunkShift < 10 && double(1u << ix.chunkShift) < expected / double(n) / 4)
            ++ix.chunkShift;
        unsigned blockBits = 16;
        while (blockBits < 20 && double(std::size_t(1) << blockBits) < expected / 4)
            ++blockBits;
        ix.blockShift = blockBits - ix.chunkShift;
        const std::uint32_t slots = 1u << ix.chunkShift;
        ix.first.assign(n, ContourIndex::kEnd);
        ix.last.assign(n, ContourIndex::kEnd);
        ix.used.assign(n, 0);
        ix.blocks.clear();
        // The chunk each bucket fills and its entries so far, kept apart from
        // the index while it is filled (`used` is set at the end).
        struct Tail {
            std::uint32_t* chunk;
            std::uint32_t used;
        };
        std::vector<Tail> tails(n, Tail{nullptr, 0});
        std::uint32_t chunks = 0;
        auto newChunk = [&] {
            if ((chunks >> ix.blockShift) == ix.blocks.size()) {
                ix.blocks.emplace_back(AllocBlock<std::uint32_t>(std::size_t(1) << blockBits));
                if (!ix.blocks.back()) {
                    ix = {};
                    ThrowKernelError(L"三角网库内存不足!");
                }
            }
            std::uint32_t id = chunks++;
            ix.Chunk(id)[0] = ContourIndex::kEnd;
            return id;
        };
        const double base = ix.base, scale = ix.scale, top = double(n - 1);
        const std::uint32_t lastBucket = std::uint32_t(n - 1);
        auto bucket = [base, scale, top, lastBucket](double z) {
            double b = (z - base) * scale;
            return b >= top ? lastBucket : b > 0 ? std::uint32_t(b) : std::uint32_t(0);
        };
        std::size_t units = 0, entries = 0;
        // Entry e in buckets from..end.
        auto add = [&](std::uint32_t e, std::uint32_t from, std::uint32_t end) {
            for (std::uint32_t k = from;; ++k) {
                Tail& tail = tails[k];
                if (tail.used == slots - 1 || !tail.chunk) {
                    const std::uint32_t id = newChunk();
                    if (tail.chunk)
                        tail.chunk[0] = id;
                    else
                        ix.first[k] = id;
                    ix.last[k] = id;
                    tail.chunk = ix.Chunk(id);
                    tail.used = 0;
                }
                tail.chunk[1 + tail.used++] = e;
                if (k == end) break;
            }
            entries += end - from + 1;
            ++units;
        };
        double lowest = HUGE_VAL, highest = -HUGE_VAL;
        // pool positions fit in 31 bits: the pool never hands out 2^31
        // records (vertex and triangle numbers are ints)
        std::uint32_t at = 0;
        pool.ForEachRun([&](const Triangle* run, std::size_t count) {
            // Groups start at the run's start (the last may be short; it
            // reaches into the next run when read back, where a triangle met
            // twice is passed over by its stamp). Ask for the records 64
            // ahead and the corners' elevations 32 ahead, so that the loads
            // overlap.
            constexpr std::size_t kCorners = 32, kRecords = 64;
            for (std::size_t g = 0; g < count; g += G) {
                const std::size_t end = std::min(count, g + G);
                double glo = HUGE_VAL, ghi = -HUGE_VAL;
                bool any = false, odd = false;
                for (std::size_t i = g; i < end; ++i) {
                    if (i + kRecords < count) __builtin_prefetch(run + i + kRecords);
                    if (i + kCorners < count)
                        for (const Vertex* v : run[i + kCorners].v)
                            if (v) __builtin_prefetch(&v->z); // (a dead record may have none)
                    const Triangle* t = run + i;
                    if (!live(t)) continue;
                    double lo, hi;
                    range(t, lo, hi);
                    lowest = std::min(lowest, lo);
                    highest = std::max(highest, hi);
                    odd |= !(lo <= hi);
                    glo = std::min(glo, lo);
                    ghi = std::max(ghi, hi);
                    any = true;
                }
                if (!any) continue;
                // A group whose range lies in a few buckets goes in as one
                // entry, the triangles of a taller one (or of one with an
                // elevation that is no number) each on its own.
                const std::uint32_t from = bucket(glo), last = bucket(ghi);
                if (!odd && last - from < ContourIndex::kTallGroup) {
                    add(ContourIndex::kGroupEntry | std::uint32_t(at + g), from, last);
                    continue;
                }
                for (std::size_t i = g; i < end; ++i) {
                    const Triangle* t = run + i;
                    if (!live(t)) continue;
                    double lo, hi;
                    range(t, lo, hi);
                    const std::uint32_t a = bucket(lo), b = bucket(hi);
                    if (a <= b) add(std::uint32_t(at + i), a, b);
                }
            }
            at += std::uint32_t(count);
        });
        ix.lo = lowest;
        ix.hi = highest;
        for (std::size_t k = 0; k < n; ++k)
            ix.used[k] = tails[k].used;
        // A sample that missed the tall groups: coarser buckets.
        if (entries > 4 * units && n > 1) {
            buckets = std::max(1.0, std::floor(buckets * double(2 * units) / double(entries)));
            continue;
        }
        return;
    }
}

void CTinImp::Contour(double z, std::vector<Polyline>& out) {
    out.clear();
    if (!contours_.built) BuildContourIndex();
    const ContourIndex& ix = contours_;
    // Only triangles whose range holds the level can cross it.
    if (ix.first.empty() || !(z >= ix.lo && z <= ix.hi)) return;
    const std::uint32_t stamp = mesh.NewStamp();
    Triangle* dummy = mesh.dummytri();
    auto trace = [&](Polyline& piece, OTri cur) {
        for (;;) {
            if (cur.t == dummy || cur.t->attr != 0.0 || cur.t->stamp == stamp) return;
            cur.t->stamp = stamp;
            bool moved = false;
            for (int k = 1; k <= 2; ++k) {
                OTri e{cur.t, (cur.o + k) % 3};
                P3 p;
                Cross c = EdgeCrossing(Mesh::Org(e), Mesh::Dest(e), Mesh::Apex(e), z, p);
                if (c == Cross::Flat) return;
                if (c == Cross::None) continue;
                const Vertex* d = Mesh::Dest(e);
                if (p.x == d->x && p.y == d->y && Mesh::Apex(e)->z == z) {
                    OTri n = Mesh::Sym(e);
                    if (n.t != dummy && n.t->attr == 0.0) n.t->stamp = stamp;
                }
                AppendPoint(piece, p);
                cur = Mesh::Sym(e);
                moved = true;
                break;
            }
            if (!moved) return;
        }
    };
    // The triangles of the level's bucket, in pool order: each unvisited one
    // that the level crosses starts a piece traced both ways through its
    // neighbours (the others give nothing, and no trace enters them).
    std::vector<Polyline> pieces;
    double b = (z - ix.base) * ix.scale;
    const std::size_t last = ix.first.size() - 1;
    const std::size_t k = b >= double(last) ? last : b > 0 ? std::size_t(b) : std::size_t(0);
    const std::uint32_t slots = 1u << ix.chunkShift;
    std::vector<Triangle*> candidates;
    const std::size_t handed = mesh.triangles.Handed();
    for (std::uint32_t id = ix.first[k]; id != ContourIndex::kEnd;) {
        const std::uint32_t* chunk = ix.Chunk(id);
        const std::uint32_t count = id == ix.last[k] ? ix.used[k] : slots - 1;
        for (std::uint32_t q = 1; q <= count; ++q) {
            const std::uint32_t e = chunk[q];
            if (!(e & ContourIndex::kGroupEntry)) {
                candidates.push_back(mesh.triangles.ItemAt(e));
                continue;
            }
            const std::size_t from = e & ~ContourIndex::kGroupEntry;
            for (std::size_t at = from, end = std::min(handed, from + ContourIndex::kGroup); at < end; ++at)
                candidates.push_back(mesh.triangles.ItemAt(at));
        }
        id = chunk[0];
    }
    // The candidates lie scattered over the pools: records are asked for 16
    // ahead, their corners' elevations 8 ahead.
    constexpr std::size_t kCorners = 8, kRecords = 16;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i + kRecords < candidates.size()) {
            __builtin_prefetch(&candidates[i + kRecords]->v);
            __builtin_prefetch(&candidates[i + kRecords]->stamp);
        }
        if (i + kCorners < candidates.size())
            for (const Vertex* v : candidates[i + kCorners]->v)
                if (v) __builtin_prefetch(&v->z);
        Triangle* t = candidates[i];
        // (a group's triangles that are not live are read here, ahead of use)
        if (Mesh::IsDead(t) || t->attr != 0.0 || t->stamp == stamp) continue;
        // A triangle wholly above or below the level gives nothing.
        const double za = t->v[0]->z, zb = t->v[1]->z, zc = t->v[2]->z;
        if ((za > z && zb > z && zc > z) || (za < z && zb < z && zc < z)) continue;
        t->stamp = stamp;
        Polyline piece;
        int found = 0;
        for (int o = 0; o < 3 && found < 2; ++o) {
            OTri e{t, o};
            P3 p;
            if (EdgeCrossing(Mesh::Org(e), Mesh::Dest(e), Mesh::Apex(e), z, p) != Cross::Point) continue;
            if (found == 0) {
                piece.push_back(p);
                trace(piece, Mesh::Sym(e));
                std::reverse(piece.begin(), piece.end());
            } else {
                AppendPoint(piece, p);
                trace(piece, Mesh::Sym(e));
            }
            ++found;
        }
        if (piece.size() >= 2) pieces.push_back(std::move(piece));
    }
    JoinPieces(pieces);
    out = std::move(pieces);
}

} // namespace trimesh
