// The triangulation core: vertex, triangle and subsegment records in block
// pools, oriented handles, point location, incremental Delaunay insertion with
// edge flips, vertex deletion, constraint segments and region removal.
//
// Triangles are counter-clockwise. With orientation o a triangle's apex is
// corner o, its origin corner (o + 1) % 3 and its destination corner
// (o + 2) % 3; neighbour o lies across the edge from origin to destination.
// Links are encoded as pointer | orientation. Edges on the boundary of the
// mesh border the mesh's outer-space triangle; edges without a constraint
// carry the outer-space subsegment.
#pragma once
#pragma GCC visibility push(default)

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace trimesh {

enum VertexType : int { kInputVertex = 0, kSegmentVertex = 1, kUndeadVertex = -32767, kDeadVertex = -32768 };

struct Vertex {
    double x, y, z; // x and y first: &x is the plan point of the predicates
    int mark;
    int type;
    std::uintptr_t tri; // a triangle whose origin is this vertex (encoded), or 0
    int number;         // vertex number of the last snapshot
    int seq;            // scratch of the insertion runs
};

// The vertex's plan point as the predicates take it.
inline const double* P(const Vertex* v) {
    return &v->x;
}

struct Triangle {
    std::uintptr_t nb[3]; // neighbours (encoded triangle handles)
    Vertex* v[3];         // corners
    std::uintptr_t ss[3]; // constraints (encoded subsegment handles)
    double attr;          // state: 0 live, -1 removed
    std::uint32_t stamp;  // visit stamp of the running operation
    std::uint32_t infected;
};

struct Subseg {
    std::uintptr_t adj[2]; // adjoining pieces of the same input segment
    Vertex* v[2];          // this piece
    Vertex* seg[2];        // the whole input segment
    std::uintptr_t tri[2]; // triangles on either side (encoded)
    int mark;
};

struct OTri {
    Triangle* t = nullptr;
    int o = 0;
    bool operator==(const OTri& r) const { return t == r.t && o == r.o; }
};

struct OSub {
    Subseg* s = nullptr;
    int o = 0;
};

enum LocateResult { kInTriangle = 0, kOnEdge = 1, kOnVertex = 2, kOutside = 3 };
enum InsertResult { kInserted = 0, kEncroaching = 1, kOnSegment = 2, kDuplicate = 3, kRefused = 4 };
enum DirectionResult { kWithin = 0, kLeftCollinear = 1, kRightCollinear = 2 };

inline constexpr int kPlus1[3] = {1, 2, 0};
inline constexpr int kMinus1[3] = {2, 0, 1};

// A helper thread faulting in a large fresh block (see Pool::AddBlock); the
// handle waits for it before the block goes.
struct BlockFiller;
struct BlockFillerJoin {
    void operator()(BlockFiller* f) const;
};
using BlockFillerHandle = std::unique_ptr<BlockFiller, BlockFillerJoin>;
// Starts faulting in [p, p + bytes) on a helper thread; where no thread can
// be started the range is faulted in before the call returns (null handle).
BlockFillerHandle FillInBackground(void* p, std::size_t bytes);

// Block pool of plain records with a LIFO free stack and a pool-order traversal.
template <class T> class Pool {
public:
    static constexpr std::size_t kPerBlock = 4092;

    // Makes room for `items` more allocations in one block, so that a large
    // batch neither grows block by block nor faults page by page.
    void Reserve(std::size_t items) {
        std::size_t room = 0;
        if (!blocks_.empty()) {
            room = blocks_[cur_].count - next_;
            for (std::size_t b = cur_ + 1; b < blocks_.size(); ++b)
                room += blocks_[b].count;
        }
        room += dead_.size();
        if (room < items) AddBlock(std::max(items - room, kPerBlock));
    }
    T* Alloc() {
        if (!dead_.empty()) {
            T* item = dead_.back();
            dead_.pop_back();
            ++live_;
            return item;
        }
        if (blocks_.empty()) AddBlock(kPerBlock);
        while (next_ >= blocks_[cur_].count) {
            ++cur_;
            next_ = 0;
            if (cur_ == blocks_.size()) AddBlock(kPerBlock);
        }
        T* item = &blocks_[cur_].items[next_++];
        ++handed_;
        ++live_;
        return item;
    }
    // Hands out `n` items at once whose places in memory follow `place`
    // (a permutation of 0..n-1): item k of the run in pool order lies at
    // place[k] from the run's start, which is returned. A batch filled in
    // another order than the pool's (points inserted in spatial order, kept
    // in the caller's order) then lies in memory in the order it is used.
    // Null (and nothing handed out) when the run does not fit in the current
    // block or freed items wait for reuse.
    T* AllocPlaced(std::size_t n, const std::uint32_t* place) {
        return PlaceRun(n, [&](std::uint32_t* where, std::uint32_t base) {
            for (std::size_t k = 0; k < n; ++k)
                where[k] = base + place[k];
        });
    }
    // The same run given by the order it is used in: item order[k] (pool
    // order) lies at k from the run's start (place[order[k]] == k), so the
    // caller needs no inverse of its order. The places are written over the
    // machine's threads.
    T* AllocInOrder(std::size_t n, const int* order);
    // `n` items as n calls of Alloc() hand them out, into out[0, n): the
    // items are found block by block on this thread, their addresses
    // written over the machine's threads.
    void AllocMany(std::size_t n, T** out);
    void Free(T* item) {
        dead_.push_back(item);
        --live_;
    }
    // Forgets every item, keeps the memory of the items (the places of
    // placed runs go with them).
    void Restart() {
        for (Block& b : blocks_)
            std::vector<std::uint32_t>().swap(b.where);
        cur_ = 0;
        next_ = 0;
        handed_ = 0;
        live_ = 0;
        dead_.clear();
    }
    std::size_t Live() const { return live_; }
    std::size_t Handed() const { return handed_; }
    // Item number `index` in pool order (index < Handed()).
    T* ItemAt(std::size_t index) {
        auto it = std::upper_bound(starts_.begin(), starts_.end(), index);
        if (it == starts_.begin()) return nullptr;
        std::size_t b = std::size_t(it - starts_.begin()) - 1;
        index -= starts_[b];
        return index < blocks_[b].count ? blocks_[b].At(index) : nullptr;
    }
    // Pool-order walk over every item handed out (dead ones included), a
    // block at a time: f(items, count) for each run of contiguous items.
    template <class F> void ForEachRun(F f) {
        std::size_t left = handed_;
        for (std::size_t b = 0; left > 0 && b < blocks_.size(); ++b) {
            const std::size_t n = std::min(left, blocks_[b].count);
            if (blocks_[b].where.empty()) {
                f(blocks_[b].items.get(), n);
            } else {
                for (std::size_t i = 0; i < n; ++i)
                    f(blocks_[b].At(i), std::size_t(1));
            }
            left -= n;
        }
    }
    // Pool-order walk over every item handed out (dead ones included).
    class Cursor {
    public:
        explicit Cursor(Pool& p) : pool_(&p) {}
        T* Next() {
            if (seen_ >= pool_->handed_) return nullptr;
            while (index_ >= pool_->blocks_[block_].count) {
                ++block_;
                index_ = 0;
            }
            ++seen_;
            return pool_->blocks_[block_].At(index_++);
        }

    private:
        Pool* pool_;
        std::size_t block_ = 0, index_ = 0, seen_ = 0;
    };

private:
    // Hands out a run of `n` whose places fill(where of the run, run's start)
    // writes; see AllocPlaced.
    template <class F> T* PlaceRun(std::size_t n, F fill) {
        if (n == 0 || !dead_.empty()) return nullptr;
        if (blocks_.empty()) AddBlock(std::max(n, kPerBlock));
        if (next_ == blocks_[cur_].count && cur_ + 1 < blocks_.size()) {
            ++cur_;
            next_ = 0;
        }
        Block& b = blocks_[cur_];
        if (b.count - next_ < n) return nullptr;
        if (b.where.empty()) { // the items around the run stay where they are
            b.where.resize(b.count);
            for (std::size_t i = 0; i < next_; ++i)
                b.where[i] = std::uint32_t(i);
            for (std::size_t i = next_ + n; i < b.count; ++i)
                b.where[i] = std::uint32_t(i);
        }
        fill(b.where.data() + next_, std::uint32_t(next_));
        T* run = &b.items[next_];
        next_ += n;
        handed_ += n;
        live_ += n;
        return run;
    }
    struct Release {
        void operator()(T* p) const;
    };
    struct Block {
        std::unique_ptr<T[], Release> items;
        std::size_t count;
        // Place in memory of each item in pool order, where runs were
        // placed (empty: pool order is memory order).
        std::vector<std::uint32_t> where;
        // The thread faulting a large block in, if it still runs; declared
        // after `items`, so it is waited for before the block is freed.
        BlockFillerHandle filler;
        T* At(std::size_t i) const { return &items[where.empty() ? i : where[i]]; }
    };
    void AddBlock(std::size_t n);

    std::vector<Block> blocks_;
    std::vector<std::size_t> starts_; // pool index of each block's first item
    std::size_t cur_ = 0, next_ = 0, handed_ = 0, live_ = 0;
    std::vector<T*> dead_;
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // ---- state
    Pool<Triangle> triangles;
    Pool<Subseg> subsegs;
    Pool<Vertex> vertices;
    double xmin = -500, xmax = 500, ymin = -500, ymax = 500, xminextreme = 0;
    int invertices = 0, undeads = 0, edges = 0, hullsize = 0, samples = 1;
    Vertex bounding[3] = {};
    OTri recent;
    std::uint32_t randomSeed = 1;
    double tolerance = 1e-5;
    std::uint32_t stampCounter = 0;
    // Set where an insertion left an edge that the flip test wants flipped
    // (a flip refused for a side vertex within the tolerance of the new
    // diagonal, the split of an edge by a point a rounding off its line
    // where the split is not Delaunay); from then on the triangles changed
    // are noted for SettleDelaunay, which clears it.
    bool unsettled = false;
    // False for the working terrains of the surface-combining builds (the
    // surround of a fill, the copy a paste cuts into): their triangles go
    // into networks, built as the insertion makes them (a settled hull's
    // sliver below a network's tolerance would be a fold to it).
    bool settles = true;

    Triangle* dummytri() { return &dummytri_; }
    Subseg* dummysub() { return &dummysub_; }
    // One compare of the address's offset into `bounding` (the flips ask
    // this three times for every edge they look at).
    bool IsBounding(const Vertex* v) const {
        return reinterpret_cast<std::uintptr_t>(v) - reinterpret_cast<std::uintptr_t>(bounding) <
               sizeof(bounding);
    }
    bool HasBoundingCorner(const Triangle* t) const {
        return IsBounding(t->v[0]) || IsBounding(t->v[1]) || IsBounding(t->v[2]);
    }
    std::uint32_t NewStamp();

    // ---- encoding and navigation
    static std::uintptr_t Enc(OTri t) { return reinterpret_cast<std::uintptr_t>(t.t) | std::uintptr_t(t.o); }
    static OTri Dec(std::uintptr_t e) {
        return {reinterpret_cast<Triangle*>(e & ~std::uintptr_t(3)), int(e & 3)};
    }
    static std::uintptr_t SEnc(OSub s) { return reinterpret_cast<std::uintptr_t>(s.s) | std::uintptr_t(s.o); }
    static OSub SDec(std::uintptr_t e) {
        return {reinterpret_cast<Subseg*>(e & ~std::uintptr_t(3)), int(e & 1)};
    }

    static Vertex* Org(OTri t) { return t.t->v[kPlus1[t.o]]; }
    static Vertex* Dest(OTri t) { return t.t->v[kMinus1[t.o]]; }
    static Vertex* Apex(OTri t) { return t.t->v[t.o]; }
    static void SetOrg(OTri t, Vertex* v) { t.t->v[kPlus1[t.o]] = v; }
    static void SetDest(OTri t, Vertex* v) { t.t->v[kMinus1[t.o]] = v; }
    static void SetApex(OTri t, Vertex* v) { t.t->v[t.o] = v; }
    static OTri Lnext(OTri t) { return {t.t, kPlus1[t.o]}; }
    static OTri Lprev(OTri t) { return {t.t, kMinus1[t.o]}; }
    static OTri Sym(OTri t) { return Dec(t.t->nb[t.o]); }
    static OTri Onext(OTri t) { return Sym(Lprev(t)); }
    static OTri Oprev(OTri t) { return Lnext(Sym(t)); }
    static void Bond(OTri a, OTri b) {
        a.t->nb[a.o] = Enc(b);
        b.t->nb[b.o] = Enc(a);
    }
    void Dissolve(OTri a) { a.t->nb[a.o] = Enc({&dummytri_, 0}); }
    static bool IsDead(const Triangle* t) { return t->nb[1] == 0; }
    static bool IsDead(const Subseg* s) { return s->adj[1] == 0; }

    static OSub Tspivot(OTri t) { return SDec(t.t->ss[t.o]); }
    static void Tsbond(OTri t, OSub s) {
        t.t->ss[t.o] = SEnc(s);
        s.s->tri[s.o] = Enc(t);
    }
    void Tsdissolve(OTri t) { t.t->ss[t.o] = SEnc({&dummysub_, 0}); }
    void Stdissolve(OSub s) { s.s->tri[s.o] = Enc({&dummytri_, 0}); }
    static OSub Ssym(OSub s) { return {s.s, 1 - s.o}; }
    static Vertex* Sorg(OSub s) { return s.s->v[s.o]; }
    static Vertex* Sdest(OSub s) { return s.s->v[1 - s.o]; }
    static void SetSorg(OSub s, Vertex* v) { s.s->v[s.o] = v; }
    static void SetSdest(OSub s, Vertex* v) { s.s->v[1 - s.o] = v; }
    static void SetSegOrg(OSub s, Vertex* v) { s.s->seg[s.o] = v; }
    static void SetSegDest(OSub s, Vertex* v) { s.s->seg[1 - s.o] = v; }
    static Vertex* SegOrg(OSub s) { return s.s->seg[s.o]; }
    static Vertex* SegDest(OSub s) { return s.s->seg[1 - s.o]; }
    static OSub Spivot(OSub s) { return SDec(s.s->adj[s.o]); }
    static OSub Snext(OSub s) { return SDec(s.s->adj[1 - s.o]); }
    static void Sbond(OSub a, OSub b) {
        a.s->adj[a.o] = SEnc(b);
        b.s->adj[b.o] = SEnc(a);
    }
    void Sdissolve(OSub s) { s.s->adj[s.o] = SEnc({&dummysub_, 0}); }
    static OTri Stpivot(OSub s) { return Dec(s.s->tri[s.o]); }
    bool HasSubseg(OTri t) const { return Tspivot(t).s != &dummysub_; }

    // ---- records
    OTri NewTriangle();
    OSub NewSubseg();
    Vertex* NewVertex();
    // `n` fresh vertex records in one run, vertex order[k] (pool order) at
    // run[k]; null when the pool cannot place them so (see AllocInOrder).
    // The records are not set: the caller writes each one whole.
    Vertex* NewVertexRun(std::size_t n, const int* order);
    void FreeTriangle(Triangle* t);
    void FreeSubseg(Subseg* s);
    void FreeVertex(Vertex* v);

    // ---- set-up
    // Empties the mesh back to the bounding triangle (memory is kept).
    void Reset();
    // Trades record storage with `other` (a mesh about to go): this mesh
    // keeps `other`'s blocks, already faulted in, for its next build, and
    // both are reset.
    void TradeStorage(Mesh& other);
    // Places the bounding vertices around the plan extents.
    void PlaceBoundingVertices();
    // A triangle to start from: the one the outer-space triangle links to.
    OTri HullStart() { return Dec(dummytri_.nb[0]); }
    // Points the outer-space link at a triangle that has a boundary edge.
    void RepairHullLink();

    // ---- location
    LocateResult WalkLocate(const double* p, OTri& t, bool stopAtSubseg);
    LocateResult SampleLocate(const double* p, OTri& t);
    LocateResult SnapToCorner(const double* p, OTri& t);
    // Walks from a hint when it is usable, else samples.
    LocateResult Locate(const double* p, OTri& t, OTri hint);
    void BuildVertexMap();

    // ---- insertion and flips
    // With `located`, searchtri is the result of a location of v just made.
    InsertResult InsertVertex(Vertex* v, OTri& searchtri, OSub* splitseg,
                              const LocateResult* located = nullptr);
    bool Flip(OTri& flipedge);
    void AttachSubseg(OTri t, int mark);
    // Where `unsettled`: flips from the triangles changed since, by the
    // insertion's test (bounding corners standing for points far beyond the
    // hull), until no unconstrained edge between triangles of one state
    // wants one: the mesh is then again the (constrained) Delaunay
    // triangulation of its vertices over their convex hull (an edge no
    // change reached kept its test). A real triangle made of two hidden
    // bounding ones becomes part of the surface. Answers the number of
    // flips.
    std::size_t SettleDelaunay();
    // The flips from here on are noted for SettleDelaunay (an edit whose
    // flips are not all Delaunay flips).
    void SettleLater() { unsettled = settles; }

    // ---- deletion
    int DeleteVertex(OTri& deltri);
    int ReduceDegree(OTri& deltri, int degree, double tol);

    // ---- constraints
    DirectionResult FindDirection(OTri& t, const Vertex* target);
    int FollowSegment(OTri& t, Vertex* e2, int mark);
    // How a crossing of the new segment (from splittri's apex to e2) with
    // the constraint on splittri's edge went. Split: a vertex there, and
    // splittri from it towards the apex. At the start: the crossing is the
    // apex, the constraint bent through it, and splittri from the apex. At
    // the end: within the tolerance of e2, the mesh unchanged.
    enum CrossingResult { kCrossingRefused = 0, kCrossingSplit = 1, kCrossingAtStart = 2, kCrossingAtEnd = 3 };
    int SegmentIntersection(OTri& splittri, OSub splitsub, Vertex* e2);
    // The constraint on splittri's edge made to run through the triangle's
    // apex (its two other edges); false, the mesh unchanged, when either
    // already carries one, and false where a triangle the channel turned
    // over lies across either (the flip that made it taken back).
    bool BendConstraintThroughApex(OTri& splittri);
    // Whether a triangle that the dig's flip of e's edge would turn over
    // (e's apex the segment's start) can be set upright by the fix-up: not
    // where its edge at the apex is a constraint.
    bool DigFlipCanBeMended(OTri e) const;
    void DigSegment(OTri starttri, Vertex* e2, int mark);
    void RestoreDelaunay(OTri& fixuptri, bool leftside);
    void InsertSegment(Vertex* e1, Vertex* e2, int mark);

    // ---- regions and numbering
    void RemoveRegions(const double* seeds, int count);
    void NumberVertices();

    // ---- helpers
    std::uint32_t Random(std::uint32_t n);
    bool OnSegment(const double* p, const Vertex* a, const Vertex* b, double tol) const;
    int HullSizeAfterHide(); // hides the bounding fan, answers the hull edge count

private:
    // The triangles changed while unsettled (all of them once the list would
    // outgrow the mesh).
    std::vector<Triangle*> changed_;
    bool changedAll_ = false;
    void Unsettle(Triangle* a, Triangle* b) {
        if (!settles) return;
        unsettled = true;
        NoteChanged(a);
        NoteChanged(b);
    }
    void NoteChanged(Triangle* t) {
        if (!unsettled || changedAll_) return;
        if (changed_.size() < 3 * triangles.Live() + 4096) {
            changed_.push_back(t);
        } else {
            changedAll_ = true;
            std::vector<Triangle*>().swap(changed_);
        }
    }
    // How a point located on an edge goes in (see ChooseEdgeSplit).
    enum EdgeSplit { kSplitEdge, kSplitTriangle, kTakenByVertex, kOnConstraint, kRefuseSplit };
    // Above zero where the edge from rightvertex to leftvertex, with
    // farvertex across it, is to be flipped for a new vertex at np on this
    // side (the in-circle test; an orientation test where a corner is a
    // bounding one); exact.
    double FlipSign(const double* np, const Vertex* leftvertex, const Vertex* rightvertex,
                    const Vertex* farvertex) const;
    // Whether the point np, located on the edge of horiz (within the
    // tolerance, and moved onto it), splits the edge or goes into one of the
    // two triangles (horiz set to it) because the other one's split would
    // not be counter-clockwise; lying in neither, it is located again by the
    // exact tests (horiz set to what they find: a triangle, an edge, a
    // constraint, or a corner within the tolerance, which takes the point).
    // A constraint is split or, where a triangle of the split would not be
    // counter-clockwise, the point is refused. (Out of line: the insertion's
    // common path stays small.)
    EdgeSplit ChooseEdgeSplit(OTri& horiz, const double* np, bool constrained);
    // The triangle holding p (or the edge or the corner p is exactly on) by a
    // walk on the exact orientation tests alone, without the tolerance.
    LocateResult ExactLocate(const double* p, OTri& t);
    // A real triangle made where hidden bounding triangles were (a dent of
    // the hull filled, a point a rounding beyond the hull put in): part of
    // the surface where the real triangles beside it are (not where they
    // were removed).
    void ShowBesideSurface(Triangle* t);
    void FlipCore(OTri& flipedge, OTri top);
    void SpreadRemoval(std::vector<Triangle*>& infected);
    LocateResult NearestEdge(const double* p, OTri& t);
    LocateResult BruteLocate(const double* p, OTri& t);
    [[noreturn]] void InsertError(const char* trace, const char* tag, const Vertex* a, const Vertex* b,
                                  const Vertex* c);

    alignas(8) Triangle dummytri_{};
    alignas(8) Subseg dummysub_{};
};

// The states of a deleted vertex's hole. The deletion refills the hole with
// the records of the triangles at the vertex, each keeping its state
// whichever part of the hole it then covers; where the real ones were all in
// one state (and the bounding ones in one), the refill takes those states: a
// hull vertex taken out leaves no real triangle hidden as the bounding ones
// are.
class HoleStates {
public:
    // each triangle at the vertex, before the deletion
    void Add(const Mesh& m, Triangle* t) {
        hole_.push_back(t);
        const bool ghost = m.HasBoundingCorner(t);
        double& state = ghost ? ghost_ : real_;
        bool& any = ghost ? anyGhost_ : anyReal_;
        if (any && state != t->attr) one_ = false;
        state = t->attr;
        any = true;
    }
    // after a deletion that succeeded
    void Refill(const Mesh& m) const {
        if (!one_ || !anyGhost_) return;
        for (Triangle* t : hole_)
            if (!Mesh::IsDead(t)) t->attr = m.HasBoundingCorner(t) ? ghost_ : real_;
    }

private:
    std::vector<Triangle*> hole_;
    double real_ = 0, ghost_ = 0;
    bool anyReal_ = false, anyGhost_ = false, one_ = true;
};

// Faults in fresh memory about to be written (the whole pages of the range),
// in one call where the kernel can (large blocks otherwise fault page by
// page, a trap each).
void PopulateForWriting(void* p, std::size_t bytes);
// Room for large temporary arrays: blocks of 2 MB and more are aligned for
// huge pages and offered to the kernel as such (scattered writes into a
// large array then miss the address cache far less often); smaller ones come
// from malloc. Free with FreeLarge.
void* AllocLarge(std::size_t bytes);
void FreeLarge(void* p);
template <class T> struct LargeAllocator {
    using value_type = T;
    LargeAllocator() = default;
    template <class U> LargeAllocator(const LargeAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (void* p = AllocLarge(n * sizeof(T))) return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void deallocate(T* p, std::size_t) { FreeLarge(p); }
    template <class U> bool operator==(const LargeAllocator<U>&) const { return true; }
};

// The same for the room a vector has reserved.
template <class T> void PopulateReserved(std::vector<T>& v) {
    PopulateForWriting(v.data(), v.capacity() * sizeof(T));
}
// PopulateForWriting in chunks over the machine's threads: the kernel
// clears the fresh pages of an array of hundreds of megabytes, which on one
// thread takes a good part of the pass that fills it.
void PopulateInChunks(void* p, std::size_t bytes);
template <class T> void PopulateReservedInChunks(std::vector<T>& v) {
    PopulateInChunks(v.data(), v.capacity() * sizeof(T));
}

// Plain closest point of p on segment a-b.
void ClosestOnSegment(const double* p, const double* a, const double* b, double* out);

} // namespace trimesh

#pragma GCC visibility pop
