#include "mesh.h"

#include "parallel.h"
#include "predicates.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>
#include <new>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <utility>

namespace trimesh {

namespace {

inline double Dist2(const double* a, const double* b) {
    double dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}

} // namespace

void PopulateForWriting(void* p, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
    // the whole pages inside the range (the call takes page-aligned ranges)
    constexpr std::uintptr_t kPage = 4096;
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(p) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t to = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(kPage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)p;
    (void)bytes;
#endif
}

void PopulateInChunks(void* p, std::size_t bytes) {
    constexpr std::size_t kStep = std::size_t(2) << 20;
    if (bytes < 4 * kStep) { // a few faults: not worth a pass
        PopulateForWriting(p, bytes);
        return;
    }
    auto* at = static_cast<char*>(p);
    ParallelChunks(bytes, kStep,
                   [&](int, std::size_t b, std::size_t e) { PopulateForWriting(at + b, e - b); });
}

struct BlockFiller {
    std::thread thread;
};

void BlockFillerJoin::operator()(BlockFiller* f) const {
    if (f->thread.joinable()) f->thread.join();
    delete f;
}

BlockFillerHandle FillInBackground(void* p, std::size_t bytes) {
    try {
        BlockFillerHandle f(new BlockFiller);
        // In 2 MB steps: a call holds the address space's lock for reading while
        // it faults, and a thread that maps memory meanwhile (a large
        // allocation, a new thread's stack) waits for the call to end.
        f->thread = std::thread([p, bytes] {
            constexpr std::size_t kStep = std::size_t(2) << 20;
            auto* at = static_cast<char*>(p);
            for (std::size_t done = 0; done < bytes; done += kStep)
                PopulateForWriting(at + done, std::min(kStep, bytes - done));
        });
        return f;
    } catch (...) { // no thread (or no memory for its record): fill it here
        PopulateForWriting(p, bytes);
        return nullptr;
    }
}

void* AllocLarge(std::size_t bytes) {
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    if (bytes < kHuge) return std::malloc(std::max<std::size_t>(bytes, 1));
    bytes = (bytes + kHuge - 1) / kHuge * kHuge;
    void* p = std::aligned_alloc(kHuge, bytes);
    if (p) ::madvise(p, bytes, MADV_HUGEPAGE);
    return p;
}

void FreeLarge(void* p) {
    std::free(p);
}

template <class T> void Pool<T>::Release::operator()(T* p) const {
    std::free(p);
}

template <class T> void Pool<T>::AddBlock(std::size_t n) {
    auto outOfMemory = [] {
        KernelTrace(L"Error:  Out of memory.\n");
        ThrowKernelError(L"三角网库内存不足!");
    };
    try {
        blocks_.reserve(blocks_.size() + 1);
        starts_.reserve(starts_.size() + 1);
    } catch (const std::bad_alloc&) {
        outOfMemory();
    }
    // Large blocks are aligned to 2 MB and offered to the kernel as huge
    // pages: a million-point terrain then takes a few hundred page faults
    // instead of tens of thousands. They are also filled in at once (a
    // kernel without MADV_POPULATE_WRITE faults them in page by page): a
    // large block is a batch about to be filled, and a fault taken one at a
    // time costs a trap into the kernel each.
    // The filling runs on a helper thread while the caller goes on (a
    // build writes its vertex records and starts inserting meanwhile, and
    // writes the block from its start while the helper works through it):
    // the pages are zeroed by the kernel either way, and whichever thread
    // reaches a page first faults it in.
    constexpr std::size_t kHuge = std::size_t(2) << 20;
    std::size_t bytes = n * sizeof(T);
    void* p = nullptr;
    BlockFillerHandle filler;
    if (bytes >= kHuge) {
        bytes = (bytes + kHuge - 1) / kHuge * kHuge;
        p = std::aligned_alloc(kHuge, bytes);
        if (p) {
            ::madvise(p, bytes, MADV_HUGEPAGE);
            filler = FillInBackground(p, bytes);
        }
    } else {
        p = std::malloc(bytes);
    }
    if (!p) outOfMemory();
    std::size_t start = blocks_.empty() ? 0 : starts_.back() + blocks_.back().count;
    blocks_.push_back({std::unique_ptr<T[], Release>(static_cast<T*>(p)), n, {}, std::move(filler)});
    starts_.push_back(start);
}

template <class T> T* Pool<T>::AllocInOrder(std::size_t n, const int* order) {
    return PlaceRun(n, [&](std::uint32_t* where, std::uint32_t base) {
        ParallelChunks(n, std::size_t(1) << 13, [=](int, std::size_t b, std::size_t e) {
            for (std::size_t k = b; k < e; ++k)
                where[order[k]] = base + std::uint32_t(k);
        });
    });
}

template <class T> void Pool<T>::AllocMany(std::size_t n, T** out) {
    if (!dead_.empty()) { // (freed items come first, from the top of the stack)
        for (std::size_t i = 0; i < n; ++i)
            out[i] = Alloc();
        return;
    }
    struct Run {
        T* first;
        std::size_t at; // the run's first place in out
    };
    std::vector<Run> runs;
    std::vector<std::size_t> ends; // where each run ends in out
    for (std::size_t at = 0; at < n;) {
        if (blocks_.empty()) AddBlock(kPerBlock);
        while (next_ >= blocks_[cur_].count) {
            ++cur_;
            next_ = 0;
            if (cur_ == blocks_.size()) AddBlock(kPerBlock);
        }
        const std::size_t take = std::min(n - at, blocks_[cur_].count - next_);
        runs.push_back({&blocks_[cur_].items[next_], at});
        next_ += take;
        at += take;
        ends.push_back(at);
    }
    handed_ += n;
    live_ += n;
    ParallelChunks(n, std::size_t(1) << 14, [&](int, std::size_t b, std::size_t e) {
        std::size_t r = std::size_t(std::upper_bound(ends.begin(), ends.end(), b) - ends.begin());
        for (std::size_t i = b; i < e; ++i) {
            if (i == ends[r]) ++r;
            out[i] = runs[r].first + (i - runs[r].at);
        }
    });
}

template class Pool<Triangle>;
template class Pool<Subseg>;
template class Pool<Vertex>;

void ClosestOnSegment(const double* p, const double* a, const double* b, double* out) {
    double dx = b[0] - a[0], dy = b[1] - a[1];
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / len2 : 0.0;
    if (t <= 0) {
        out[0] = a[0];
        out[1] = a[1];
    } else if (t >= 1) {
        out[0] = b[0];
        out[1] = b[1];
    } else {
        out[0] = a[0] + t * dx;
        out[1] = a[1] + t * dy;
    }
}

// ---------------------------------------------------------------- set-up

Mesh::Mesh() {
    InitPredicates();
    for (int i = 0; i < 3; ++i) {
        dummytri_.nb[i] = Enc({&dummytri_, 0});
        dummytri_.v[i] = nullptr;
        dummytri_.ss[i] = SEnc({&dummysub_, 0});
    }
    dummytri_.attr = -1.0;
    dummysub_.adj[0] = dummysub_.adj[1] = SEnc({&dummysub_, 0});
    dummysub_.tri[0] = dummysub_.tri[1] = Enc({&dummytri_, 0});
    for (int i = 0; i < 3; ++i) {
        bounding[i] = Vertex{0, 0, 0, 0, kInputVertex, 0, i, -1};
    }
    Reset();
}

Mesh::~Mesh() = default;

std::uint32_t Mesh::NewStamp() {
    if (++stampCounter == 0) {
        // wrapped: clear every stamp so that no old one can match
        Pool<Triangle>::Cursor c(triangles);
        while (Triangle* t = c.Next())
            t->stamp = 0;
        dummytri_.stamp = 0;
        stampCounter = 1;
    }
    return stampCounter;
}

OTri Mesh::NewTriangle() {
    Triangle* t = triangles.Alloc();
    for (int i = 0; i < 3; ++i) {
        t->nb[i] = Enc({&dummytri_, 0});
        t->v[i] = nullptr;
        t->ss[i] = SEnc({&dummysub_, 0});
    }
    t->attr = 0.0;
    t->stamp = 0;
    t->infected = 0;
    return {t, 0};
}

OSub Mesh::NewSubseg() {
    Subseg* s = subsegs.Alloc();
    s->adj[0] = s->adj[1] = SEnc({&dummysub_, 0});
    s->v[0] = s->v[1] = s->seg[0] = s->seg[1] = nullptr;
    s->tri[0] = s->tri[1] = Enc({&dummytri_, 0});
    s->mark = 0;
    return {s, 0};
}

Vertex* Mesh::NewVertex() {
    Vertex* v = vertices.Alloc();
    *v = Vertex{0, 0, 0, 0, kInputVertex, 0, -1, -1};
    return v;
}

Vertex* Mesh::NewVertexRun(std::size_t n, const int* order) {
    return vertices.AllocInOrder(n, order);
}

void Mesh::FreeTriangle(Triangle* t) {
    t->nb[1] = 0;
    t->v[0] = nullptr;
    triangles.Free(t);
}

void Mesh::FreeSubseg(Subseg* s) {
    s->adj[1] = 0;
    subsegs.Free(s);
}

void Mesh::FreeVertex(Vertex* v) {
    v->type = kDeadVertex;
    vertices.Free(v);
}

void Mesh::Reset() {
    unsettled = false;
    changed_.clear();
    changedAll_ = false;
    invertices = 0;
    undeads = 0;
    edges = 0;
    hullsize = 0;
    samples = 1;
    recent = {};
    triangles.Restart();
    subsegs.Restart();
    vertices.Restart();
    OTri t = NewTriangle();
    t.t->v[1] = &bounding[0]; // origin of orientation 0
    t.t->v[2] = &bounding[1];
    t.t->v[0] = &bounding[2];
    t.t->attr = -1.0;
    dummytri_.nb[0] = Enc(t);
    PlaceBoundingVertices();
}

void Mesh::TradeStorage(Mesh& other) {
    std::swap(triangles, other.triangles);
    std::swap(subsegs, other.subsegs);
    std::swap(vertices, other.vertices);
    other.Reset();
    Reset();
}

void Mesh::PlaceBoundingVertices() {
    double w = std::max(xmax - xmin, ymax - ymin);
    if (w == 0.0) w = 1.0;
    bounding[0].x = xmin - 50.0 * w;
    bounding[0].y = ymin - 40.0 * w;
    bounding[1].x = xmax + 50.0 * w;
    bounding[1].y = ymin - 40.0 * w;
    bounding[2].x = (xmin + xmax) * 0.5;
    bounding[2].y = ymax + 60.0 * w;
}

void Mesh::RepairHullLink() {
    OTri h = HullStart();
    if (h.t != &dummytri_ && !IsDead(h.t) && Sym(h).t == &dummytri_) return;
    Pool<Triangle>::Cursor c(triangles);
    while (Triangle* t = c.Next()) {
        if (IsDead(t)) continue;
        for (int o = 0; o < 3; ++o) {
            if (Dec(t->nb[o]).t == &dummytri_) {
                dummytri_.nb[0] = Enc({t, o});
                return;
            }
        }
    }
    dummytri_.nb[0] = Enc({&dummytri_, 0});
}

std::uint32_t Mesh::Random(std::uint32_t n) {
    randomSeed = (randomSeed * 1366u + 150889u) % 714025u;
    return randomSeed / (714025u / n + 1u);
}

bool Mesh::OnSegment(const double* p, const Vertex* a, const Vertex* b, double tol) const {
    // A point clearly more than twice the tolerance from the segment's line
    // is not on it: the side product, less its rounding bound, decides that
    // without the closest point (every walk asks this of the edge it ends
    // at). Only where the tolerance is far above the rounding of the
    // coordinates, so that the closest point's own rounding cannot bring a
    // point that far within the tolerance: the answers are the same.
    constexpr double kRound = std::numeric_limits<double>::epsilon();
    const double dx = b->x - a->x, dy = b->y - a->y;
    const double t1 = dx * (p[1] - a->y), t2 = dy * (p[0] - a->x);
    const double reach = std::max({std::fabs(a->x), std::fabs(a->y), std::fabs(b->x), std::fabs(b->y),
                                   std::fabs(p[0]), std::fabs(p[1])});
    if (tol > 64 * kRound * reach) {
        const double side = std::fabs(t1 - t2) - 4 * kRound * (std::fabs(t1) + std::fabs(t2));
        if (side > 0 && side * side > 4.5 * tol * tol * (dx * dx + dy * dy)) return false;
    }
    double c[2];
    ClosestOnSegment(p, P(a), P(b), c);
    return Dist2(p, c) <= tol * tol;
}

// ---------------------------------------------------------------- location

LocateResult Mesh::SnapToCorner(const double* p, OTri& t) {
    double tol2 = tolerance * tolerance;
    if (Dist2(P(Org(t)), p) <= tol2) return kOnVertex;
    if (Dist2(P(Dest(t)), p) <= tol2) {
        t = Lnext(t);
        return kOnVertex;
    }
    if (Apex(t) && Dist2(P(Apex(t)), p) <= tol2) {
        t = Lprev(t);
        return kOnVertex;
    }
    return kOnEdge;
}

LocateResult Mesh::NearestEdge(const double* p, OTri& t) {
    const OTri t0 = t;
    double best = 9999.0;
    OTri chosen = t0;
    auto consider = [&](OTri h) {
        double c[2];
        ClosestOnSegment(p, P(Org(h)), P(Dest(h)), c);
        double d = std::sqrt(Dist2(p, c));
        if (d < best) {
            best = d;
            chosen = h;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        OTri h0 = pass == 0 ? t0 : Lnext(t0);
        OTri h = h0;
        bool hitOuter = false;
        do {
            consider(h);
            h = Onext(h);
            if (h.t == &dummytri_) {
                hitOuter = true;
                break;
            }
        } while (h.t != h0.t);
        if (hitOuter) {
            h = Oprev(h0);
            while (h.t != &dummytri_ && h.t != h0.t) {
                consider(h);
                h = Oprev(h);
            }
        }
    }
    double c[2];
    ClosestOnSegment(p, P(Org(chosen)), P(Dest(chosen)), c);
    if (p[0] == c[0] && p[1] == c[1]) {
        t = chosen;
        return SnapToCorner(p, t);
    }
    double ex = Dest(chosen)->x - Org(chosen)->x, ey = Dest(chosen)->y - Org(chosen)->y;
    double cross = (p[0] - c[0]) * ey - (p[1] - c[1]) * ex;
    if (cross > 0 && Sym(chosen).t != &dummytri_) chosen = Sym(chosen);
    t = chosen;
    return SnapToCorner(p, t);
}

LocateResult Mesh::BruteLocate(const double* p, OTri& t) {
    Pool<Triangle>::Cursor c(triangles);
    while (Triangle* tri = c.Next()) {
        if (IsDead(tri) || !tri->v[0] || !tri->v[1] || !tri->v[2]) continue;
        OTri h{tri, 0};
        if (Orient2d(P(Org(h)), P(Dest(h)), p) >= 0 && Orient2d(P(Dest(h)), P(Apex(h)), p) >= 0 &&
            Orient2d(P(Apex(h)), P(Org(h)), p) >= 0) {
            t = h;
            return kInTriangle;
        }
    }
    return kOutside;
}

LocateResult Mesh::WalkLocate(const double* p, OTri& t, bool stopAtSubseg) {
    const double tol = tolerance, tol2 = tol * tol;
    Vertex* forg = Org(t);
    Vertex* fdest = Dest(t);
    std::size_t limit = 4 * triangles.Live() + 64;
    for (std::size_t steps = 0;; ++steps) {
        if (steps > limit) {
            // A walk that does not end (a mesh that is not Delaunay can make
            // the visibility walk cycle): find the triangle by brute force.
            OTri found;
            if (BruteLocate(p, found) == kOutside) return kOutside;
            t = found;
            return WalkLocate(p, t, false);
        }
        Vertex* fapex = Apex(t);
        if ((fapex->x == p[0] && fapex->y == p[1]) || Dist2(P(fapex), p) < tol2) {
            t = Lprev(t);
            return kOnVertex;
        }
        double D = Orient2d(P(forg), P(fapex), p);
        double O = Orient2d(P(fapex), P(fdest), p);
        bool onLeft = false, onRight = false;
        if (O != 0 && D != 0 && std::fabs(D) < 0.1 && OnSegment(p, forg, fapex, tol)) {
            D = 0;
            onLeft = true;
        }
        if (D != 0 && O != 0 && std::fabs(O) < 0.1 && OnSegment(p, fapex, fdest, tol)) {
            O = 0;
            onRight = true;
        }
        bool moveleft;
        if (D > 0) {
            if (O > 0) {
                moveleft =
                    (fapex->x - p[0]) * (fdest->x - forg->x) + (fapex->y - p[1]) * (fdest->y - forg->y) > 0;
            } else {
                moveleft = true;
            }
        } else if (O > 0) {
            moveleft = false;
        } else {
            if (onLeft) {
                t = Lprev(t);
                return NearestEdge(p, t);
            }
            if (onRight) {
                t = Lnext(t);
                return NearestEdge(p, t);
            }
            if (D == 0) {
                t = Lprev(t);
                return SnapToCorner(p, t);
            }
            if (O == 0) {
                t = Lnext(t);
                return SnapToCorner(p, t);
            }
            if (OnSegment(p, forg, fdest, tol)) return SnapToCorner(p, t);
            return kInTriangle;
        }
        OTri backtrack;
        if (moveleft) {
            backtrack = Lprev(t);
            fdest = fapex;
        } else {
            backtrack = Lnext(t);
            forg = fapex;
        }
        t = Sym(backtrack);
        if ((stopAtSubseg && HasSubseg(backtrack)) || t.t == &dummytri_) {
            t = backtrack;
            return kOutside;
        }
    }
}

LocateResult Mesh::SampleLocate(const double* p, OTri& t) {
    const double tol2 = tolerance * tolerance;
    double searchdist = Dist2(P(Org(t)), p);
    if (recent.t && !IsDead(recent.t) && Org(recent)) {
        Vertex* ro = Org(recent);
        if ((ro->x == p[0] && ro->y == p[1]) || Dist2(P(ro), p) < tol2) {
            t = recent;
            return kOnVertex;
        }
        double d = Dist2(P(ro), p);
        if (d < searchdist) {
            t = recent;
            searchdist = d;
        }
    }
    std::size_t live = triangles.Live();
    while (std::size_t(11) * std::size_t(samples) * samples * samples < live)
        ++samples;
    std::size_t handed = triangles.Handed();
    if (handed > 0) {
        for (int i = 0; i < samples; ++i) {
            std::size_t index = std::size_t(std::uint64_t(Random(714024u)) * handed / 714024u);
            Triangle* s = triangles.ItemAt(std::min(index, handed - 1));
            if (!s || IsDead(s) || !s->v[1]) continue;
            OTri h{s, 0};
            double d = Dist2(P(Org(h)), p);
            if (d < searchdist) {
                t = h;
                searchdist = d;
            }
        }
    }
    Vertex* torg = Org(t);
    Vertex* tdest = Dest(t);
    if (torg->x == p[0] && torg->y == p[1]) return kOnVertex;
    if (tdest->x == p[0] && tdest->y == p[1]) {
        t = Lnext(t);
        return kOnVertex;
    }
    if (Dist2(P(torg), p) < tol2) return kOnVertex;
    if (Dist2(P(tdest), p) < tol2) {
        t = Lnext(t);
        return kOnVertex;
    }
    double ahead = Orient2d(P(torg), P(tdest), p);
    if (ahead < 0) {
        t = Sym(t);
        if (t.t == &dummytri_) return kOutside;
    } else if (ahead == 0 && ((torg->x < p[0]) == (p[0] < tdest->x)) &&
               ((torg->y < p[1]) == (p[1] < tdest->y))) {
        return kOnEdge;
    }
    return WalkLocate(p, t, false);
}

LocateResult Mesh::Locate(const double* p, OTri& t, OTri hint) {
    if (hint.t && hint.t != &dummytri_ && !IsDead(hint.t) && hint.t->v[0] && hint.t->v[1] && hint.t->v[2]) {
        if (Orient2d(P(Org(hint)), P(Dest(hint)), p) < 0) {
            OTri s = Sym(hint);
            if (s.t != &dummytri_)
                hint = s;
            else
                hint = {};
        }
        if (hint.t) {
            t = hint;
            return WalkLocate(p, t, false);
        }
    }
    t = HullStart();
    return SampleLocate(p, t);
}

void Mesh::BuildVertexMap() {
    Pool<Triangle>::Cursor c(triangles);
    while (Triangle* t = c.Next()) {
        if (IsDead(t)) continue;
        for (int o = 0; o < 3; ++o) {
            OTri h{t, o};
            if (Vertex* v = Org(h)) v->tri = Enc(h);
        }
    }
}

// ---------------------------------------------------------------- insertion

void Mesh::InsertError(const char* trace, const char* tag, const Vertex* a, const Vertex* b,
                       const Vertex* c) {
    auto widen = [](const char* text) { return std::wstring(text, text + std::strlen(text)); };
    KernelTrace(L"Internal error in insertvertex():\n");
    KernelTrace(L"%ls", widen(trace).c_str());
    wchar_t msg[512];
    std::swprintf(msg, 512,
                  L"insertvertex()时发生内部错误，出现顺时针三角形(%ls) %.7f,%.7f %.7f,%.7f %.7f,%.7f",
                  widen(tag).c_str(), a->x, a->y, b->x, b->y, c->x, c->y);
    ThrowKernelError(msg);
}

void Mesh::ShowBesideSurface(Triangle* t) {
    bool shown = true;
    for (int o = 0; o < 3; ++o) {
        const Triangle* n = Dec(t->nb[o]).t;
        if (n != &dummytri_ && !HasBoundingCorner(n) && n->attr != 0.0) shown = false;
    }
    t->attr = shown ? 0.0 : -1.0;
}

void Mesh::FlipCore(OTri& flipedge, OTri top) {
    Vertex* rightvertex = Org(flipedge);
    Vertex* leftvertex = Dest(flipedge);
    Vertex* botvertex = Apex(flipedge);
    Vertex* farvertex = Apex(top);
    OTri topleft = Lprev(top), toplcasing = Sym(topleft);
    OTri topright = Lnext(top), toprcasing = Sym(topright);
    OTri botleft = Lnext(flipedge), botlcasing = Sym(botleft);
    OTri botright = Lprev(flipedge), botrcasing = Sym(botright);
    Bond(topleft, botlcasing);
    Bond(botleft, botrcasing);
    Bond(botright, toprcasing);
    Bond(topright, toplcasing);
    // The constraints on the four outer edges move with them; where none of
    // the four carries one (nearly every flip of a build), every slot already
    // holds the outer-space link and stays as it is.
    const std::uintptr_t none = SEnc({&dummysub_, 0});
    if (topleft.t->ss[topleft.o] == none && botleft.t->ss[botleft.o] == none &&
        botright.t->ss[botright.o] == none && topright.t->ss[topright.o] == none) {
        SetOrg(flipedge, farvertex);
        SetDest(flipedge, botvertex);
        SetApex(flipedge, rightvertex);
        SetOrg(top, botvertex);
        SetDest(top, farvertex);
        SetApex(top, leftvertex);
        return;
    }
    OSub toplsub = Tspivot(topleft), botlsub = Tspivot(botleft);
    OSub botrsub = Tspivot(botright), toprsub = Tspivot(topright);
    if (toplsub.s == &dummysub_)
        Tsdissolve(topright);
    else
        Tsbond(topright, toplsub);
    if (botlsub.s == &dummysub_)
        Tsdissolve(topleft);
    else
        Tsbond(topleft, botlsub);
    if (botrsub.s == &dummysub_)
        Tsdissolve(botleft);
    else
        Tsbond(botleft, botrsub);
    if (toprsub.s == &dummysub_)
        Tsdissolve(botright);
    else
        Tsbond(botright, toprsub);
    SetOrg(flipedge, farvertex);
    SetDest(flipedge, botvertex);
    SetApex(flipedge, rightvertex);
    SetOrg(top, botvertex);
    SetDest(top, farvertex);
    SetApex(top, leftvertex);
}

bool Mesh::Flip(OTri& flipedge) {
    OTri top = Sym(flipedge);
    if (top.t == &dummytri_) {
        KernelTrace(L"Internal error in flip():  Attempt to flip on boundary.\n");
        flipedge = Lnext(flipedge);
        return false;
    }
    if (HasSubseg(flipedge)) {
        KernelTrace(L"Internal error in flip():  Attempt to flip a segment.\n");
        flipedge = Lnext(flipedge);
        return false;
    }
    NoteChanged(flipedge.t);
    NoteChanged(top.t);
    FlipCore(flipedge, top);
    return true;
}

void Mesh::AttachSubseg(OTri t, int mark) {
    Vertex* torg = Org(t);
    Vertex* tdest = Dest(t);
    torg->mark = mark;
    tdest->mark = mark;
    OSub s = Tspivot(t);
    if (s.s != &dummysub_) {
        s.s->mark = mark;
        return;
    }
    s = NewSubseg();
    SetSorg(s, tdest);
    SetSdest(s, torg);
    SetSegOrg(s, tdest);
    SetSegDest(s, torg);
    Tsbond(t, s);
    OTri opp = Sym(t);
    if (opp.t != &dummytri_) Tsbond(opp, Ssym(s));
    s.s->mark = mark;
}

// (inline: every flip test of a build asks it)
[[gnu::always_inline]] inline double Mesh::FlipSign(const double* np, const Vertex* leftvertex,
                                                    const Vertex* rightvertex, const Vertex* farvertex) const {
    // A bounding corner stands for a point far beyond the hull: an edge to it
    // goes when the one real triangle the flip makes is counter-clockwise, and
    // an edge across from it stays.
    if (IsBounding(leftvertex)) return Orient2d(np, P(rightvertex), P(farvertex));
    if (IsBounding(rightvertex)) return Orient2d(P(farvertex), P(leftvertex), np);
    if (IsBounding(farvertex)) return -1;
    return InCircle(P(leftvertex), np, P(rightvertex), P(farvertex));
}

[[gnu::noinline, gnu::cold]] Mesh::EdgeSplit Mesh::ChooseEdgeSplit(OTri& horiz, const double* np, bool constrained) {
    const Vertex* rightvertex = Org(horiz);
    const Vertex* leftvertex = Dest(horiz);
    const Vertex* botvertex = Apex(horiz);
    const OTri across = Sym(horiz);
    const Vertex* topvertex = across.t != &dummytri_ ? Apex(across) : nullptr;
    // the new vertex's triangles on either side of the edge, counter-clockwise
    const bool below =
        Orient2d(P(leftvertex), P(botvertex), np) > 0 && Orient2d(P(botvertex), P(rightvertex), np) > 0;
    const bool above = topvertex && Orient2d(P(rightvertex), P(topvertex), np) > 0 &&
                       Orient2d(P(topvertex), P(leftvertex), np) > 0;
    if (below && (above || !topvertex)) {
        // A point put onto the edge by rounding may lie a little off its
        // line, inside one of the two triangles: the split is then that
        // triangle's split and the flip of the edge, Delaunay only where the
        // flip test asks for the flip (else the edge to the far corner is not,
        // and where the far corner is a bounding one the point dents the
        // hull). The split is kept as it was made, and the batch settled.
        // A constraint keeps its line through the point: the spokes to the
        // corners beside it are then not all Delaunay.
        const double side = topvertex ? Orient2d(P(rightvertex), P(leftvertex), np) : 0.0;
        if ((constrained && side != 0) || (side > 0 && FlipSign(np, leftvertex, rightvertex, topvertex) < 0) ||
            (side < 0 && FlipSign(np, rightvertex, leftvertex, botvertex) < 0))
            Unsettle(horiz.t, across.t);
        return kSplitEdge;
    }
    if (constrained) return kRefuseSplit;
    // Inside one of the two triangles (the other one's split turns over):
    // that triangle's split. In neither (both slivers, thinner than the
    // point's distance from the edge's line there): located again by the
    // exact tests alone.
    const double side = Orient2d(P(rightvertex), P(leftvertex), np);
    if (side > 0 && below) return kSplitTriangle;
    if (side < 0 && above) {
        horiz = across;
        return kSplitTriangle;
    }
    const LocateResult at = ExactLocate(np, horiz);
    if (at == kOutside) return kRefuseSplit;
    if (at == kOnVertex) return kTakenByVertex;
    // a corner within the tolerance takes the point, as in the walk
    for (int k = 0; k < 3; ++k, horiz = Lnext(horiz))
        if (Dist2(P(Org(horiz)), np) <= tolerance * tolerance) return kTakenByVertex;
    if (at != kOnEdge) return kSplitTriangle;
    return HasSubseg(horiz) ? kOnConstraint : kSplitEdge;
}

[[gnu::cold]] LocateResult Mesh::ExactLocate(const double* p, OTri& t) {
    const std::size_t limit = 4 * triangles.Live() + 64;
    for (std::size_t steps = 0; steps <= limit; ++steps) {
        int on = -1;
        bool moved = false;
        for (int k = 0; k < 3 && !moved; ++k) {
            const OTri e{t.t, k};
            const double o = Orient2d(P(Org(e)), P(Dest(e)), p);
            if (o < 0) {
                const OTri n = Sym(e);
                if (n.t == &dummytri_) {
                    t = e;
                    return kOutside;
                }
                t = n;
                moved = true;
            } else if (o == 0) {
                on = k;
            }
        }
        if (moved) continue;
        for (int k = 0; k < 3; ++k)
            if (t.t->v[k]->x == p[0] && t.t->v[k]->y == p[1]) {
                t = {t.t, kMinus1[k]}; // its origin
                return kOnVertex;
            }
        if (on >= 0) {
            t = {t.t, on};
            return kOnEdge;
        }
        return kInTriangle;
    }
    // (a walk that does not end: the bounding corners stand in for points
    // far away, so the mesh is not quite Delaunay by their coordinates)
    OTri found;
    if (BruteLocate(p, found) == kOutside) return kOutside;
    t = found;
    return ExactLocate(p, t);
}

InsertResult Mesh::InsertVertex(Vertex* newvertex, OTri& searchtri, OSub* splitseg,
                                const LocateResult* located) {
    const double* np = P(newvertex);
    OTri horiz;
    LocateResult intersect;
    if (located && splitseg == nullptr) {
        horiz = searchtri;
        intersect = *located;
    } else if (splitseg == nullptr) {
        if (searchtri.t == &dummytri_ || searchtri.t == nullptr) {
            horiz = HullStart();
            intersect = SampleLocate(np, horiz);
        } else {
            horiz = searchtri;
            intersect = WalkLocate(np, horiz, true);
        }
    } else {
        horiz = searchtri;
        intersect = kOnEdge;
    }
    const auto stop = [&](InsertResult r) {
        searchtri = horiz;
        recent = horiz;
        return r;
    };
    if (intersect == kOnVertex) return stop(kDuplicate);
    bool onEdge = intersect == kOnEdge || intersect == kOutside;
    // a bounding triangle beside the located one that takes the point instead
    bool intoGhost = false;
    if (onEdge) {
        if (splitseg == nullptr && HasSubseg(horiz)) return stop(kOnSegment);
        // Decided before anything changes (a constraint whose split would
        // turn a triangle over refuses the point, the mesh as it was).
        switch (ChooseEdgeSplit(horiz, np, splitseg != nullptr)) {
        case kRefuseSplit:
            return kRefused;
        case kTakenByVertex:
            return stop(kDuplicate);
        case kOnConstraint:
            return stop(kOnSegment);
        case kSplitTriangle:
            onEdge = false;
            intoGhost = HasBoundingCorner(horiz.t);
            break;
        case kSplitEdge:
            break;
        }
    }
    if (onEdge) {
        OTri botright = Lprev(horiz), botrcasing = Sym(botright);
        OTri topright = Sym(horiz), toprcasing;
        bool mirror = topright.t != &dummytri_;
        Vertex* rightvertex = Org(horiz);
        Vertex* leftvertex = Dest(horiz);
        Vertex* botvertex = Apex(horiz);
        Vertex* topvertex = nullptr;
        if (mirror) {
            topright = Lnext(topright);
            toprcasing = Sym(topright);
            topvertex = Dest(topright);
        } else {
            ++hullsize;
        }
        OTri newbotright = NewTriangle(), newtopright;
        SetOrg(newbotright, botvertex);
        SetDest(newbotright, rightvertex);
        SetApex(newbotright, newvertex);
        SetOrg(horiz, newvertex);
        newbotright.t->attr = horiz.t->attr;
        if (mirror) {
            newtopright = NewTriangle();
            SetOrg(newtopright, rightvertex);
            SetDest(newtopright, topvertex);
            SetApex(newtopright, newvertex);
            SetOrg(topright, newvertex);
            newtopright.t->attr = topright.t->attr;
        }
        OSub botrsub = Tspivot(botright);
        if (botrsub.s != &dummysub_) {
            Tsdissolve(botright);
            Tsbond(newbotright, botrsub);
        }
        if (mirror) {
            OSub toprsub = Tspivot(topright);
            if (toprsub.s != &dummysub_) {
                Tsdissolve(topright);
                Tsbond(newtopright, toprsub);
            }
        }
        Bond(newbotright, botrcasing);
        newbotright = Lprev(newbotright);
        Bond(newbotright, botright);
        newbotright = Lprev(newbotright);
        if (mirror) {
            Bond(newtopright, toprcasing);
            newtopright = Lnext(newtopright);
            Bond(newtopright, topright);
            newtopright = Lnext(newtopright);
            Bond(newtopright, newbotright);
        }
        if (splitseg != nullptr) {
            SetSdest(*splitseg, newvertex);
            Vertex* segorg = SegOrg(*splitseg);
            Vertex* segdest = SegDest(*splitseg);
            OSub back = Ssym(*splitseg);
            OSub rightsub = Spivot(back);
            if (rightsub.s != &dummysub_ && IsDead(rightsub.s)) rightsub = {&dummysub_, 0};
            int mark = splitseg->s->mark;
            // the piece from newvertex to the old right end, on newbotright's edge
            OSub newsub = NewSubseg();
            SetSorg(newsub, newvertex);
            SetSdest(newsub, rightvertex);
            Tsbond(newbotright, newsub);
            OTri across = Sym(newbotright);
            if (across.t != &dummytri_) Tsbond(across, Ssym(newsub));
            newsub.s->mark = mark;
            SetSegOrg(newsub, segorg);
            SetSegDest(newsub, segdest);
            Sbond(back, newsub);
            OSub newback = Ssym(newsub);
            if (rightsub.s != &dummysub_)
                Sbond(newback, rightsub);
            else
                Sdissolve(newback);
            if (newvertex->mark == 0) newvertex->mark = mark;
        }
        // guards: every triangle around the new vertex must be counter-clockwise
        if (Orient2d(P(rightvertex), P(leftvertex), P(botvertex)) < 0)
            InsertError("  Clockwise triangle prior to edge vertex insertion (bottom).\n", "prior bottom",
                        rightvertex, leftvertex, botvertex);
        if (mirror) {
            if (Orient2d(P(leftvertex), P(rightvertex), P(topvertex)) < 0)
                InsertError("  Clockwise triangle prior to edge vertex insertion (top).\n", "prior top",
                            leftvertex, rightvertex, topvertex);
            if (Orient2d(P(rightvertex), P(topvertex), np) < 0)
                InsertError("  Clockwise triangle after edge vertex insertion (top right).\n",
                            "after top right", rightvertex, topvertex, newvertex);
            if (Orient2d(P(topvertex), P(leftvertex), np) < 0)
                InsertError("  Clockwise triangle after edge vertex insertion (top left).\n",
                            "after top left", topvertex, leftvertex, newvertex);
        }
        if (Orient2d(P(leftvertex), P(botvertex), np) < 0)
            InsertError("  Clockwise triangle after edge vertex insertion (bottom left).\n",
                        "after bottom left", leftvertex, botvertex, newvertex);
        if (Orient2d(P(botvertex), P(rightvertex), np) < 0)
            InsertError("  Clockwise triangle after edge vertex insertion (bottom right).\n",
                        "after bottom right", botvertex, rightvertex, newvertex);
        horiz = Lnext(horiz);
    } else {
        OTri botleft = Lnext(horiz), botright = Lprev(horiz);
        OTri botlcasing = Sym(botleft), botrcasing = Sym(botright);
        OTri newbotleft = NewTriangle(), newbotright = NewTriangle();
        Vertex* rightvertex = Org(horiz);
        Vertex* leftvertex = Dest(horiz);
        Vertex* botvertex = Apex(horiz);
        SetOrg(newbotleft, leftvertex);
        SetDest(newbotleft, botvertex);
        SetApex(newbotleft, newvertex);
        SetOrg(newbotright, botvertex);
        SetDest(newbotright, rightvertex);
        SetApex(newbotright, newvertex);
        SetApex(horiz, newvertex);
        newbotleft.t->attr = horiz.t->attr;
        newbotright.t->attr = horiz.t->attr;
        OSub botlsub = Tspivot(botleft);
        if (botlsub.s != &dummysub_) {
            Tsdissolve(botleft);
            Tsbond(newbotleft, botlsub);
        }
        OSub botrsub = Tspivot(botright);
        if (botrsub.s != &dummysub_) {
            Tsdissolve(botright);
            Tsbond(newbotright, botrsub);
        }
        Bond(newbotleft, botlcasing);
        Bond(newbotright, botrcasing);
        newbotleft = Lnext(newbotleft);
        newbotright = Lprev(newbotright);
        Bond(newbotleft, newbotright);
        newbotleft = Lnext(newbotleft);
        Bond(botleft, newbotleft);
        newbotright = Lprev(newbotright);
        Bond(botright, newbotright);
        if (Orient2d(P(rightvertex), P(leftvertex), P(botvertex)) < 0)
            InsertError("  Clockwise triangle prior to vertex insertion.\n", "prior", rightvertex, leftvertex,
                        botvertex);
        if (Orient2d(P(rightvertex), P(leftvertex), np) < 0)
            InsertError("  Clockwise triangle after vertex insertion (top).\n", "after top", rightvertex,
                        leftvertex, newvertex);
        if (Orient2d(P(leftvertex), P(botvertex), np) < 0)
            InsertError("  Clockwise triangle after vertex insertion (left).\n", "after left", leftvertex,
                        botvertex, newvertex);
        if (Orient2d(P(botvertex), P(rightvertex), np) < 0)
            InsertError("  Clockwise triangle after vertex insertion (right).\n", "after right", botvertex,
                        rightvertex, newvertex);
        // (a point a rounding beyond the hull: its real piece is a sliver of
        // the surface)
        if (intoGhost)
            for (Triangle* t : {horiz.t, newbotleft.t, newbotright.t})
                if (!HasBoundingCorner(t)) ShowBesideSurface(t);
    }

    // Restore the Delaunay property around the new vertex by flips.
    Vertex* first = Org(horiz);
    Vertex* rightvertex = first;
    Vertex* leftvertex = Dest(horiz);
    const double tol = tolerance;
    // where unsettled, the triangles at the new vertex are noted (in a
    // register: the build's loop asks for every edge it looks at)
    bool noting = unsettled;
    for (;;) {
        if (noting) NoteChanged(horiz.t);
        bool doflip = !HasSubseg(horiz);
        if (doflip) {
            OTri top = Sym(horiz);
            if (top.t == &dummytri_) {
                doflip = false;
            } else {
                Vertex* farvertex = Apex(top);
                doflip = FlipSign(np, leftvertex, rightvertex, farvertex) > 0;
                if (doflip) {
                    // No flip here when a side vertex lies within the tolerance
                    // of the would-be diagonal. The test above is exact and the
                    // flip would be sound, but the insertion's order of flips
                    // decides the records of every terrain built so far; the
                    // edge left is flipped when the batch is settled (see
                    // SettleDelaunay), unless a later flip took it away.
                    // A side vertex farther than twice the reach from the
                    // diagonal's line (compared squared, so that nearly every
                    // flip of a build skips the root) is not on it; the others
                    // take the test with the root as it stands.
                    double dx = farvertex->x - np[0], dy = farvertex->y - np[1];
                    const double len2 = dx * dx + dy * dy, far2 = 4 * tol * tol * len2;
                    auto onDiagonal = [&](const Vertex* side) {
                        double c = (side->x - np[0]) * dy - (side->y - np[1]) * dx;
                        if (c * c > far2) return false;
                        return std::fabs(c) <= tol * std::sqrt(len2) &&
                               OnSegment(P(side), newvertex, farvertex, tol);
                    };
                    if (onDiagonal(rightvertex) || onDiagonal(leftvertex)) {
                        doflip = false;
                        Unsettle(horiz.t, top.t);
                        noting = unsettled;
                    }
                }
                if (doflip && top.t->attr + horiz.t->attr == -1.0) doflip = false;
                if (doflip) {
                    if (noting) NoteChanged(top.t);
                    FlipCore(horiz, top);
                    horiz = Lprev(horiz);
                    leftvertex = farvertex;
                }
            }
        }
        if (!doflip) {
            horiz = Lnext(horiz);
            OTri testtri = Sym(horiz);
            if (leftvertex == first || testtri.t == &dummytri_) {
                searchtri = Lnext(horiz);
                recent = searchtri;
                return kInserted;
            }
            horiz = Lnext(testtri);
            rightvertex = leftvertex;
            leftvertex = Dest(horiz);
        }
    }
}

[[gnu::cold]] std::size_t Mesh::SettleDelaunay() {
    if (!unsettled) return 0;
    unsettled = false;
    const auto ghost = [this](const Triangle* t) { return HasBoundingCorner(t); };
    // Whether the real vertex at the origin of `start` lies strictly inside
    // the hull of its real neighbours: turning from `start`'s destination
    // (ccw: counter-clockwise) past the bounding corners, the outer wedge
    // between it and the next real neighbour is less than a half-turn.
    const auto dented = [this](OTri start, bool ccw) {
        const Vertex* v = Org(start);
        const Vertex* first = Dest(start);
        OTri w = start;
        for (int guard = 0; guard < 4; ++guard) {
            w = ccw ? Onext(w) : Oprev(w);
            if (w.t == &dummytri_ || w.t == start.t) return false;
            const Vertex* next = Dest(w);
            if (!IsBounding(next))
                return ccw ? Orient2d(P(v), P(first), P(next)) > 0 : Orient2d(P(v), P(next), P(first)) > 0;
        }
        return false;
    };
    // Above zero where the edge of e (origin to destination, e's apex on its
    // left), with `top` across, is to be flipped: by the insertion's test
    // (the bounding corners stand for points far beyond the hull); a
    // triangle with two bounding corners is moved off its real corner only
    // where that corner dents the hull (which corner holds it decides
    // nothing of the surface).
    const auto wants = [&](OTri e, OTri top) {
        Vertex *a = Org(e), *b = Dest(e), *c = Apex(e), *d = Apex(top);
        if (IsBounding(c)) return -1.0; // (asked from the other side)
        if (!IsBounding(d) || (!IsBounding(a) && !IsBounding(b))) return FlipSign(P(c), b, a, d);
        return (IsBounding(a) ? dented(Lnext(e), true) : dented(Onext(e), false)) ? 1.0 : -1.0;
    };
    std::vector<OTri> edges;
    const auto from = [&edges](Triangle* t) {
        for (int o = 0; o < 3; ++o)
            edges.push_back({t, o});
    };
    if (changedAll_) {
        edges.reserve(3 * triangles.Live());
        Pool<Triangle>::Cursor c(triangles);
        while (Triangle* t = c.Next())
            if (!IsDead(t)) from(t);
    } else {
        for (Triangle* t : changed_)
            if (!IsDead(t)) from(t);
    }
    std::vector<Triangle*>().swap(changed_);
    changedAll_ = false;
    // (flips of one triangulation's exact tests, or ones that take a vertex
    // off the hull, end; the budget only guards the loop)
    std::size_t budget = 64 * (edges.size() + triangles.Live()) + 64, flips = 0;
    std::size_t moves = 4 * edges.size() + 64; // of a triangle of two bounding corners
    // Whether e's edge, with `top` across, is to be flipped now: the test
    // wants it, and the triangles of a flip at a bounding corner stay
    // counter-clockwise by the corners' coordinates too (the walks go
    // through them).
    const auto takes = [&](OTri e, OTri top) {
        if (top.t == &dummytri_ || HasSubseg(e) || top.t->attr != e.t->attr || wants(e, top) <= 0) return false;
        return !(ghost(e.t) && ghost(top.t)) || (Orient2d(P(Apex(top)), P(Apex(e)), P(Org(e))) > 0 &&
                                                 Orient2d(P(Apex(e)), P(Apex(top)), P(Dest(e))) > 0);
    };
    while (!edges.empty() && budget-- > 0) {
        OTri e = edges.back();
        edges.pop_back();
        OTri top = Sym(e);
        if (!takes(e, top)) continue;
        const bool ghosts = ghost(e.t) && ghost(top.t);
        const bool leavesOrg = !IsBounding(Org(e)); // (of a move: the real corner it leaves)
        FlipCore(e, top);
        const bool move = ghosts && ghost(e.t) && ghost(top.t);
        if (move) {
            // A triangle of two bounding corners moves off a real corner that
            // dents the hull; that corner now has one bounding corner beside
            // it, and its spoke there goes at once (the dent out). Tested
            // later, the move's way back came first where the next hull
            // vertex dents the hull too (points a rounding off a straight
            // side), and the two handed the triangle back and forth.
            OTri spoke = leavesOrg ? Lprev(e) : Lnext(top);
            OTri across = Sym(spoke);
            if (takes(spoke, across)) {
                FlipCore(spoke, across);
                flips += 2;
                for (Triangle* t : {e.t, top.t, spoke.t, across.t}) {
                    if (!ghost(t)) ShowBesideSurface(t);
                    from(t);
                }
                continue;
            }
        }
        if (move && (moves == 0 || --moves == 0)) {
            // Two hull vertices that each dent the hull by their own fans
            // (nearly collinear hull points) can hand a triangle of two
            // bounding corners back and forth: past a budget of such moves,
            // a move the test wants taken back at once is taken back, and
            // the real edges beside them settle the dents.
            const OTri back = Sym(e);
            if (wants(e, back) > 0 || wants(back, e) > 0) {
                FlipCore(e, back);
                continue;
            }
        }
        ++flips;
        for (Triangle* t : {e.t, top.t}) {
            // (a real triangle made of two hidden bounding ones fills a dent
            // of the hull)
            if (ghosts && !ghost(t)) ShowBesideSurface(t);
            from(t);
        }
    }
    return flips;
}

// ---------------------------------------------------------------- deletion

int Mesh::ReduceDegree(OTri& deltri, int degree, double tol) {
    bool changed = true;
    while (degree > 3 && changed) {
        changed = false;
        OTri t = Onext(deltri);
        OTri start = t;
        OTri p = deltri;
        do {
            Vertex* V = Org(t);
            Vertex* W = Dest(t);
            Vertex* X = Apex(t);
            Vertex* Y = Dest(p);
            bool flip = false;
            if (!OnSegment(P(W), X, Y, tol)) {
                // V-W and X-Y cross properly, or V lies exactly on X-Y (the flip
                // leaves a triangle without area at V, which goes with V). A V
                // merely within the tolerance of X-Y may lie beyond it: the flip
                // would turn (V, Y, X) over, by an area that grows with the length
                // of X-Y (a far corner of the bounding triangle), and later flips
                // carry the inversion into a triangle that stays.
                double o1 = Orient2d(P(V), P(W), P(X)), o2 = Orient2d(P(V), P(W), P(Y));
                double o3 = Orient2d(P(X), P(Y), P(V)), o4 = Orient2d(P(X), P(Y), P(W));
                flip = ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) &&
                       ((o3 == 0 && o4 > 0) || (o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0));
            }
            if (flip && !HasSubseg(t) && Sym(t).t != &dummytri_) {
                OTri f = t;
                Flip(f);
                --degree;
                changed = true;
                deltri = Lprev(f);
                // after the flip f = (far, bot, right): its lprev starts at the vertex
                if (Org(deltri) != V) deltri = Lnext(f);
                if (Org(deltri) != V) deltri = f;
                start = deltri;
                if (degree <= 3) break;
            } else {
                deltri = t;
            }
            p = deltri;
            t = Onext(deltri);
        } while (!(t == start));
    }
    return degree;
}

int Mesh::DeleteVertex(OTri& deltri) {
    Vertex* delvertex = Org(deltri);
    int degree = 1;
    OTri c = Onext(deltri);
    while (!(c.t == deltri.t)) {
        if (c.t == &dummytri_) {
            KernelTrace(L"Internal error in deletevertex():\n");
            KernelTrace(L"  Attempt to delete boundary vertex.\n");
            ThrowKernelError();
        }
        ++degree;
        c = Onext(c);
    }
    if (degree < 3) {
        KernelTrace(L"Internal error in deletevertex():\n  Vertex has degree %d.\n", degree);
        ThrowKernelError();
    }
    if (degree > 3) {
        int d = ReduceDegree(deltri, degree, tolerance);
        if (d != 3) d = ReduceDegree(deltri, d, tolerance * 0.01);
        if (d != 3) {
            KernelTrace(L"KV::删除顶点%.15g,%.15g失败, 不能使该顶点只连接三个三角形!(%d,%d) ", delvertex->x,
                        delvertex->y, degree, d);
            OTri w = deltri;
            do {
                KernelTrace(L"KV::pl %.9f,%.9f %.9f,%.9f %.9f,%.9f c", Org(w)->x, Org(w)->y, Dest(w)->x,
                            Dest(w)->y, Apex(w)->x, Apex(w)->y);
                w = Onext(w);
            } while (!(w.t == deltri.t) && w.t != &dummytri_);
            return 0;
        }
    }
    // the three neighbours left must make a counter-clockwise triangle
    if (Orient2d(P(Dest(deltri)), P(Apex(deltri)), P(Org(Lprev(Sym(deltri))))) <= 0) {
        KernelTrace(L"KV::删除顶点%.15g,%.15g失败, 剩下的三角形不是逆时针!", delvertex->x, delvertex->y);
        return 0;
    }
    OTri deltriright = Lprev(deltri);
    OTri lefttri = Lprev(Sym(deltri));
    OTri righttri = Oprev(deltriright);
    OTri leftcasing = Sym(lefttri), rightcasing = Sym(righttri);
    Bond(deltri, leftcasing);
    Bond(deltriright, rightcasing);
    OSub ls = Tspivot(lefttri);
    if (ls.s != &dummysub_)
        Tsbond(deltri, ls);
    else
        Tsdissolve(deltri);
    OSub rs = Tspivot(righttri);
    if (rs.s != &dummysub_)
        Tsbond(deltriright, rs);
    else
        Tsdissolve(deltriright);
    SetOrg(deltri, Org(lefttri));
    NoteChanged(deltri.t); // (the three triangles left, merged)
    FreeTriangle(lefttri.t);
    FreeTriangle(righttri.t);
    FreeVertex(delvertex);
    OTri h = HullStart();
    if (IsDead(h.t)) RepairHullLink();
    if (recent.t && IsDead(recent.t)) recent = {};
    return 1;
}

// ---------------------------------------------------------------- constraints

DirectionResult Mesh::FindDirection(OTri& t, const Vertex* target) {
    Vertex* start = Org(t);
    Vertex* right = Dest(t);
    Vertex* left = Apex(t);
    const double* tp = P(target);
    double leftccw = Orient2d(tp, P(start), P(left));
    double rightccw = Orient2d(P(start), tp, P(right));
    bool leftflag = leftccw > 0, rightflag = rightccw > 0;
    auto fail = [&]() {
        KernelTrace(L"Internal error in finddirection():  Unable to find a\n");
        KernelTrace(L"  triangle leading from (%.12g,%.12g) to", start->x, start->y);
        KernelTrace(L"  (%.12g,%.12g).\n", target->x, target->y);
        ThrowKernelError();
    };
    if (leftflag && rightflag) {
        if (Onext(t).t == &dummytri_)
            leftflag = false;
        else
            rightflag = false;
    }
    int guard = 0;
    while (leftflag) {
        t = Onext(t);
        if (t.t == &dummytri_ || ++guard > 100000) fail();
        left = Apex(t);
        rightccw = leftccw;
        leftccw = Orient2d(tp, P(start), P(left));
        leftflag = leftccw > 0;
    }
    while (rightflag) {
        t = Oprev(t);
        if (t.t == &dummytri_ || ++guard > 100000) fail();
        right = Dest(t);
        leftccw = rightccw;
        rightccw = Orient2d(P(start), tp, P(right));
        rightflag = rightccw > 0;
    }
    if (leftccw == 0) return kLeftCollinear;
    if (rightccw == 0) return kRightCollinear;
    return kWithin;
}

int Mesh::SegmentIntersection(OTri& splittri, OSub splitsub, Vertex* e2) {
    Vertex* e1 = Apex(splittri);
    Vertex* torg = Org(splittri);
    Vertex* tdest = Dest(splittri);
    double tx = tdest->x - torg->x, ty = tdest->y - torg->y;
    double ex = e2->x - e1->x, ey = e2->y - e1->y;
    double etx = torg->x - e2->x, ety = torg->y - e2->y;
    // Nearly parallel lines cross at a badly defined point: refuse angles
    // below about a thousandth of a radian.
    double tl = std::hypot(tx, ty), el = std::hypot(ex, ey);
    constexpr double kLeastCrossingSine = 0.001;
    if (tl == 0 || el == 0 || std::fabs(tx * ey - ty * ex) < kLeastCrossingSine * tl * el)
        return kCrossingRefused;
    double denom = ty * ex - tx * ey;
    if (denom == 0) {
        KernelTrace(L"Internal error in segmentintersection():");
        KernelTrace(L"  Attempt to find intersection of parallel segments.\n");
        ThrowKernelError();
    }
    double split = (ey * etx - ex * ety) / denom;
    Vertex* nv = NewVertex();
    nv->x = torg->x + split * (tdest->x - torg->x);
    nv->y = torg->y + split * (tdest->y - torg->y);
    nv->z = torg->z + split * (tdest->z - torg->z);
    if (Dist2(P(nv), P(torg)) < tolerance || Dist2(P(nv), P(tdest)) < tolerance) {
        FreeVertex(nv);
        return kCrossingRefused;
    }
    // A crossing within the tolerance of an end of the new segment is that
    // end (a vertex there would be a tolerance or less from it, and the
    // channel's flips between the two could turn a triangle over): at the
    // start the crossed constraint is bent through it, at the far end it is
    // left to the insertion from that end.
    const double tol2 = tolerance * tolerance;
    if (Dist2(P(nv), P(e1)) < tol2) {
        FreeVertex(nv);
        return BendConstraintThroughApex(splittri) ? kCrossingAtStart : kCrossingRefused;
    }
    if (Dist2(P(nv), P(e2)) < tol2) {
        FreeVertex(nv);
        return kCrossingAtEnd;
    }
    nv->mark = splitsub.s->mark;
    nv->type = kInputVertex;
    ++invertices;
    InsertResult r = InsertVertex(nv, splittri, &splitsub);
    if (r == kRefused) {
        // the crossing point, rounded, lies where a triangle of the split
        // would turn over (the lines meet at a sliver): given up, as a
        // crossing at too small an angle is
        --invertices;
        FreeVertex(nv);
        return kCrossingRefused;
    }
    if (r != kInserted) {
        KernelTrace(L"Internal error in segmentintersection():\n");
        KernelTrace(L"  Failure to split a segment.\n");
        ThrowKernelError();
    }
    nv->tri = Enc(splittri);
    // cut the input segment in two at the new vertex
    OSub a = Ssym(splitsub);
    OSub b = Spivot(a);
    Sdissolve(a);
    if (b.s != &dummysub_) Sdissolve(b);
    for (OSub s = a; s.s != &dummysub_; s = Snext(s))
        SetSegOrg(s, nv);
    for (OSub s = b; s.s != &dummysub_; s = Snext(s))
        SetSegOrg(s, nv);
    FindDirection(splittri, e1);
    Vertex* right = Dest(splittri);
    Vertex* left = Apex(splittri);
    if (left->x == e1->x && left->y == e1->y) {
        splittri = Onext(splittri);
    } else if (right->x != e1->x || right->y != e1->y) {
        KernelTrace(L"Internal error in segmentintersection():\n");
        KernelTrace(L"  Topological inconsistency after splitting a segment.\n");
        ThrowKernelError();
    }
    return kCrossingSplit;
}

bool Mesh::BendConstraintThroughApex(OTri& splittri) {
    const OTri toEnd = Lnext(splittri), fromStart = Lprev(splittri);
    if (HasSubseg(toEnd) || HasSubseg(fromStart)) return false; // another constraint there
    // A triangle the channel turned over across either edge (a point a
    // rounding off the new edge's line, stacked for the fix-up to mend once
    // a later vertex sees past it) would be sealed in by the constraint:
    // the flip that made it is taken back, and the crossing refused.
    for (OTri e : {toEnd, fromStart}) {
        const OTri top = Sym(e);
        if (top.t == &dummytri_ || top.t->attr != e.t->attr ||
            Orient2d(P(Org(top)), P(Dest(top)), P(Apex(top))) >= 0)
            continue;
        const Vertex *r = Org(e), *l = Dest(e), *bot = Apex(e), *far = Apex(top);
        if (Orient2d(P(far), P(bot), P(r)) <= 0 || Orient2d(P(bot), P(far), P(l)) <= 0) continue;
        OTri flip = e;
        FlipCore(flip, top);
        Unsettle(flip.t, top.t);
        return false;
    }
    Vertex* apex = Apex(splittri);
    Vertex* torg = Org(splittri);
    Vertex* tdest = Dest(splittri);
    OSub s = Tspivot(splittri); // from tdest to torg
    if (Sorg(s) != tdest) s = Ssym(s);
    OSub beyond = Snext(s); // the piece after torg
    if (beyond.s != &dummysub_ && IsDead(beyond.s)) beyond = {&dummysub_, 0};
    const OTri across = Sym(splittri);
    Tsdissolve(splittri);
    if (across.t != &dummytri_) Tsdissolve(across);
    // the edge's piece now runs from tdest to the apex, a new one on from
    // the apex to torg; glued as AttachSubseg glues (the piece on a
    // triangle's edge runs from its destination to its origin)
    const auto glue = [&](OTri t, OSub piece) {
        Tsbond(t, piece);
        const OTri n = Sym(t);
        if (n.t != &dummytri_)
            Tsbond(n, Ssym(piece));
        else
            Stdissolve(Ssym(piece));
    };
    SetSdest(s, apex);
    glue(toEnd, Ssym(s));
    OSub next = NewSubseg();
    SetSorg(next, apex);
    SetSdest(next, torg);
    next.s->mark = s.s->mark;
    SetSegDest(next, SegDest(s));
    glue(fromStart, Ssym(next));
    if (beyond.s != &dummysub_)
        Sbond(Ssym(next), beyond);
    // the crossed input segment ends in two at the apex, as at a crossing
    // vertex
    Sdissolve(Ssym(s));
    for (OSub p = Ssym(s); p.s != &dummysub_; p = Snext(p))
        SetSegOrg(p, apex);
    for (OSub p = next; p.s != &dummysub_; p = Snext(p))
        SetSegOrg(p, apex);
    // the old edge, free now, is settled with the rest of the edit
    Unsettle(splittri.t, across.t == &dummytri_ ? splittri.t : across.t);
    splittri = fromStart; // from the apex
    return true;
}

int Mesh::FollowSegment(OTri& t, Vertex* e2, int mark) {
    for (;;) {
        DirectionResult d = FindDirection(t, e2);
        Vertex* right = Dest(t);
        Vertex* left = Apex(t);
        if ((left->x == e2->x && left->y == e2->y) || (right->x == e2->x && right->y == e2->y)) {
            if (left->x == e2->x && left->y == e2->y) t = Lprev(t);
            AttachSubseg(t, mark);
            return 1;
        }
        if (d == kLeftCollinear) {
            t = Lprev(t);
            AttachSubseg(t, mark);
        } else if (d == kRightCollinear) {
            AttachSubseg(t, mark);
            t = Lnext(t);
        } else {
            OTri crosstri = Lnext(t);
            OSub cross = Tspivot(crosstri);
            if (cross.s == &dummysub_) return 0;
            const int r = SegmentIntersection(crosstri, cross, e2);
            if (r == kCrossingRefused) return 1;
            if (r == kCrossingAtEnd) return 0;
            t = crosstri;
            if (r == kCrossingSplit) AttachSubseg(t, mark);
        }
    }
}

// Flips the polygon on one side of a dug channel back to Delaunay. The
// caller's handle follows the flips, as the digging relies on it.
void Mesh::RestoreDelaunay(OTri& fixuptri, bool leftside) {
    std::vector<OTri> pending;
    for (;;) {
        OTri neartri = Lnext(fixuptri);
        OTri fartri = Sym(neartri);
        if (fartri.t == &dummytri_ || HasSubseg(neartri)) break;
        Vertex* nearv = Apex(neartri);
        Vertex* leftv = Org(neartri);
        Vertex* rightv = Dest(neartri);
        Vertex* farv = Apex(fartri);
        if (leftside) {
            if (Orient2d(P(nearv), P(leftv), P(farv)) <= 0) break;
        } else {
            if (Orient2d(P(farv), P(rightv), P(nearv)) <= 0) break;
        }
        if (Orient2d(P(rightv), P(leftv), P(farv)) > 0 &&
            (fartri.t->attr != neartri.t->attr || InCircle(P(leftv), P(farv), P(rightv), P(nearv)) <= 0))
            break; // (nor across the border of the surface, unless to set a triangle upright)
        Flip(neartri);
        fixuptri = Lprev(fixuptri);
        pending.push_back(fartri);
    }
    while (!pending.empty()) {
        OTri g = pending.back();
        pending.pop_back();
        RestoreDelaunay(g, leftside);
    }
}

bool Mesh::DigFlipCanBeMended(OTri e) const {
    const OTri top = Sym(e);
    if (top.t == &dummytri_) return true;
    const Vertex *a = Org(e), *b = Dest(e), *c = Apex(e), *f = Apex(top);
    // the triangles (a, f, c) and (f, b, c) the flip makes; one turned over
    // is mended by the fix-up flipping its edge at c
    if (Orient2d(P(a), P(f), P(c)) <= 0 && HasSubseg(Lprev(e))) return false;
    if (Orient2d(P(f), P(b), P(c)) <= 0 && HasSubseg(Lnext(e))) return false;
    return true;
}

void Mesh::DigSegment(OTri starttri, Vertex* e2, int mark) {
    for (;;) {
        Vertex* e1 = Org(starttri);
        OTri fixuptri = Lnext(starttri);
        // A flip that would turn a triangle over beside a constraint from
        // e1 (points nearly in line with it, a rounding apart) is not made:
        // the segment is given up as a refused crossing is, every triangle
        // left counter-clockwise.
        if (!DigFlipCanBeMended(fixuptri)) return;
        Flip(fixuptri);
        bool collision = false, bent = false;
        for (;;) {
            Vertex* farv = Org(fixuptri);
            if (farv->x == e2->x && farv->y == e2->y) {
                OTri f2 = Oprev(fixuptri);
                RestoreDelaunay(fixuptri, false);
                RestoreDelaunay(f2, true);
                break;
            }
            double area = Orient2d(P(e1), P(e2), P(farv));
            if (area == 0) {
                collision = true;
                OTri f2 = Oprev(fixuptri);
                RestoreDelaunay(fixuptri, false);
                RestoreDelaunay(f2, true);
                break;
            }
            if (area > 0) {
                OTri f2 = Oprev(fixuptri);
                RestoreDelaunay(f2, true);
                fixuptri = Lprev(fixuptri);
            } else {
                RestoreDelaunay(fixuptri, false);
                fixuptri = Oprev(fixuptri);
            }
            OSub cross = Tspivot(fixuptri);
            if (cross.s == &dummysub_) {
                if (!DigFlipCanBeMended(fixuptri)) return;
                Flip(fixuptri);
            } else {
                collision = true;
                const int r = SegmentIntersection(fixuptri, cross, e2);
                if (r == kCrossingRefused || r == kCrossingAtEnd) return;
                if (r == kCrossingAtStart) bent = true;
                break;
            }
        }
        if (!bent) AttachSubseg(fixuptri, mark);
        if (!collision) return;
        if (FollowSegment(fixuptri, e2, mark)) return;
        starttri = fixuptri;
    }
}

void Mesh::InsertSegment(Vertex* e1, Vertex* e2, int mark) {
    auto find = [&](Vertex* e) {
        OTri t{};
        if (e->tri) {
            t = Dec(e->tri);
            if (IsDead(t.t) || Org(t) != e) t = {};
        }
        if (!t.t) {
            t = HullStart();
            LocateResult where = SampleLocate(P(e), t);
            // a vertex within the tolerance of an edge is reported on that
            // edge: it is still a corner of the triangle found or its neighbour
            if (where != kOnVertex && t.t) {
                for (OTri c : {t, Sym(t)}) {
                    if (!c.t || c.t == dummytri()) continue;
                    for (int k = 0; k < 3 && where != kOnVertex; ++k, c = Lnext(c))
                        if (Org(c) == e) {
                            t = c;
                            where = kOnVertex;
                        }
                    if (where == kOnVertex) break;
                }
            }
            // another vertex within the tolerance of this one (points a few
            // tolerances apart may come that close once moved onto edges) is
            // found instead: the exact tests find this one at its place
            if ((where != kOnVertex || Org(t) != e) && t.t) where = ExactLocate(P(e), t);
            if (where != kOnVertex || Org(t) != e) {
                KernelTrace(L"Internal error in insertsegment():  Unable to locate PSLG vertex\n");
                KernelTrace(L"  (%.12g,%.12g) in triangulation.\n", e->x, e->y);
                ThrowKernelError();
            }
        }
        recent = t;
        return t;
    };
    if (e1 == e2 || (e1->x == e2->x && e1->y == e2->y)) return;
    OTri t1 = find(e1);
    if (FollowSegment(t1, e2, mark)) return;
    e1 = Org(t1);
    OTri t2 = find(e2);
    if (FollowSegment(t2, e1, mark)) return;
    e2 = Org(t2);
    DigSegment(t1, e2, mark);
}

// ---------------------------------------------------------------- regions

void Mesh::RemoveRegions(const double* seeds, int count) {
    if (count <= 0) return;
    std::vector<Triangle*> infected;
    for (int i = 0; i < count; ++i) {
        const double* s = seeds + 2 * i;
        if (s[0] < xmin || s[0] > xmax || s[1] < ymin || s[1] > ymax) continue;
        OTri h = HullStart();
        if (Orient2d(P(Org(h)), P(Dest(h)), s) <= 0) continue;
        if (SampleLocate(s, h) == kOutside) continue;
        if (h.t->infected) continue;
        h.t->infected = 1;
        infected.push_back(h.t);
    }
    if (!infected.empty()) SpreadRemoval(infected);
    RepairHullLink();
    recent = {};
}

void Mesh::SpreadRemoval(std::vector<Triangle*>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Triangle* t = list[i];
        t->infected = 0;
        for (int o = 0; o < 3; ++o) {
            OTri tt{t, o};
            OTri n = Sym(tt);
            OSub s = Tspivot(tt);
            if (n.t == &dummytri_ || n.t->infected) {
                if (s.s != &dummysub_) {
                    FreeSubseg(s.s);
                    if (n.t != &dummytri_) Tsdissolve(n);
                    Tsdissolve(tt);
                }
            } else if (s.s == &dummysub_) {
                n.t->infected = 1;
                list.push_back(n.t);
            } else {
                Stdissolve(s);
                if (s.s->mark == 0) s.s->mark = 1;
                if (Org(n)->mark == 0) Org(n)->mark = 1;
                if (Dest(n)->mark == 0) Dest(n)->mark = 1;
            }
        }
        t->infected = 1;
    }
    for (Triangle* t : list) {
        for (int o = 0; o < 3; ++o) {
            OTri tt{t, o};
            Vertex* v = Org(tt);
            if (!v) continue;
            bool kill = true;
            SetOrg(tt, nullptr);
            OTri n = Onext(tt);
            while (n.t != &dummytri_ && !(n == tt)) {
                if (n.t->infected)
                    SetOrg(n, nullptr);
                else
                    kill = false;
                n = Onext(n);
            }
            if (n.t == &dummytri_) {
                n = Oprev(tt);
                while (n.t != &dummytri_) {
                    if (n.t->infected)
                        SetOrg(n, nullptr);
                    else
                        kill = false;
                    n = Oprev(n);
                }
            }
            if (kill && !IsBounding(v)) {
                v->type = kUndeadVertex;
                ++undeads;
            }
        }
        for (int o = 0; o < 3; ++o) {
            OTri tt{t, o};
            OTri n = Sym(tt);
            if (n.t == &dummytri_) {
                --hullsize;
            } else {
                Dissolve(n);
                ++hullsize;
            }
        }
    }
    for (Triangle* t : list) {
        t->infected = 0;
        FreeTriangle(t);
    }
}

void Mesh::NumberVertices() {
    int n = 0;
    Pool<Vertex>::Cursor c(vertices);
    while (Vertex* v = c.Next())
        if (v->type != kDeadVertex) v->number = n++;
}

int Mesh::HullSizeAfterHide() {
    // Every triangle with a bounding vertex as a corner is removed; the hull
    // of the real vertices is the set of edges such triangles share with
    // triangles without one.
    if (triangles.Live() == 0) return 0;
    int hull = 0;
    std::uint32_t stamp = NewStamp();
    std::vector<OTri> todo;
    for (int b = 0; b < 3; ++b) {
        // find a triangle at bounding vertex b: start from a boundary triangle
        OTri start{};
        OTri h = HullStart();
        if (h.t != &dummytri_ && !IsDead(h.t)) {
            for (int k = 0; k < 3 && !start.t; ++k) {
                OTri c{h.t, k};
                if (Org(c) == &bounding[b]) start = c;
            }
            // turn around the neighbouring bounding corners to reach b
            if (!start.t) {
                for (int k = 0; k < 3 && !start.t; ++k) {
                    OTri c{h.t, k};
                    if (!IsBounding(Org(c))) continue;
                    OTri w = c;
                    int guard = 0;
                    do {
                        for (int m = 0; m < 3; ++m) {
                            OTri q{w.t, m};
                            if (Org(q) == &bounding[b]) start = q;
                        }
                        w = Onext(w);
                    } while (!start.t && w.t != &dummytri_ && !(w.t == c.t) && ++guard < 1 << 30);
                    if (!start.t) {
                        w = Oprev(c);
                        while (!start.t && w.t != &dummytri_ && !(w.t == c.t)) {
                            for (int m = 0; m < 3; ++m) {
                                OTri q{w.t, m};
                                if (Org(q) == &bounding[b]) start = q;
                            }
                            w = Oprev(w);
                        }
                    }
                }
            }
        }
        if (!start.t) {
            Pool<Triangle>::Cursor c(triangles);
            while (Triangle* t = c.Next()) {
                if (IsDead(t)) continue;
                for (int m = 0; m < 3 && !start.t; ++m)
                    if (Org(OTri{t, m}) == &bounding[b]) start = {t, m};
                if (start.t) break;
            }
        }
        if (!start.t) continue;
        auto visit = [&](OTri w) {
            if (w.t->stamp == stamp) return;
            w.t->stamp = stamp;
            w.t->attr = -1.0;
            int nb = IsBounding(w.t->v[0]) + IsBounding(w.t->v[1]) + IsBounding(w.t->v[2]);
            if (nb == 1) ++hull;
        };
        OTri w = start;
        bool outer = false;
        do {
            visit(w);
            w = Onext(w);
            if (w.t == &dummytri_) {
                outer = true;
                break;
            }
        } while (!(w.t == start.t));
        if (outer) {
            w = Oprev(start);
            while (w.t != &dummytri_ && !(w.t == start.t)) {
                visit(w);
                w = Oprev(w);
            }
        }
    }
    return hull;
}

} // namespace trimesh
