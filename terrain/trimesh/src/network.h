// Temporary structures of the surface-combining builds: the triangle list
// with its grid index, the triangle overlay, the small-polygon triangulation
// and the index-based triangle network with its boundary tracing.
#pragma once
#pragma GCC visibility push(default)

#include "geom.h"
#include "polygon.h"
#include "runlists.h"
#include "tinimp.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace trimesh {

// The plan polygon two triangles share; each corner carries the elevation of
// `first` minus that of `second` there. False when they share no area. A
// corner within `tol` of the other triangle's edge line counts as on it.
bool OverlayTriangles(const GeTriangle& first, const GeTriangle& second, std::vector<P3>& out,
                      double tol = 0);
// The same on bare corner triples.
bool OverlayTriangles(const P3 (&first)[3], const P3 (&second)[3], std::vector<P3>& out, double tol = 0);
// The first triangle of an overlay taken once for all the triangles it is
// overlaid with (its orientation, its corners counter-clockwise).
class OverlayFirst {
public:
    explicit OverlayFirst(const P3 (&first)[3], double tol = 0);

private:
    friend bool OverlayTriangles(const OverlayFirst& first, const P3 (&second)[3], std::vector<P3>& out);
    P3 a_[3] = {};
    double tol2_ = 0;
    // each edge's ends in a fixed order (sign -1: against the edge's
    // direction) and its squared tolerance band
    P3 u_[3] = {}, v_[3] = {};
    double sign_[3] = {1, 1, 1};
    double limit_[3] = {-1, -1, -1};
    bool usable_ = false; // false when the corners lie on one line
};
// The same as OverlayTriangles(first's corners, second, out, tol).
bool OverlayTriangles(const OverlayFirst& first, const P3 (&second)[3], std::vector<P3>& out);

// Triangles (index triples into `poly`) tiling a simple plan polygon of a few
// corners (ear clipping on the exact orientation test); false when the
// polygon has fewer than three corners or no ear could be found.
bool TriangulateSmallPolygon(const std::vector<P3>& poly, std::vector<int>& triples);

// True when (mx, my) is the midpoint of one of the segments (point pairs).
bool IsSegmentMidpoint(double mx, double my, const std::vector<P3>& pairs);
// Chains at most six segments (point pairs) into one polygon: the list is
// replaced by the chain; false (with trace lines) when they do not close.
bool ChainSegments(std::vector<P3>& pairs);
// The part of s-e in or on the triangle: s and e become its ends, with their
// classes and indices (GeTriangle::Classify); false when it misses.
bool ClipSegmentToTriangle(const GeTriangle& t, P3& s, P3& e, int cls[2], int idx[2], double tol2);
// Splits the triangle so that the part of s-e inside it runs along the
// pieces' edges: the corners then the inserted points (z from the triangle's
// plane), the pieces as index triples, the entry and exit indices (-1: none).
bool SplitTriangleBySegment(const GeTriangle& t, P3 s, P3 e, std::vector<P3>& points,
                            std::vector<int>& triples, int& entry, int& exit, double tol2);

// Drops repeated points, then every run of points within `tolerance` of the
// chord that spans it; the first and the last point stay.
void SimplifyRing(std::vector<KvPoint2d>& points, double tolerance);

// Cell keys (row and column of a uniform plan grid) to dense cell numbers,
// by open addressing in one flat table: a look-up touches one or two slots
// of a contiguous array instead of a node of a hash map.
class CellTable {
public:
    static std::uint64_t Key(int c, int r) {
        return (std::uint64_t(std::uint32_t(r)) << 32) | std::uint32_t(c);
    }
    void Clear();
    // The cell's number, or -1 when it has none.
    int Find(std::uint64_t key) const {
        if (used_ == 0) return -1;
        for (std::size_t i = Slot(key);; i = (i + 1) & mask_) {
            const Entry& e = slots_[i];
            if (e.id < 0) return -1;
            if (e.key == key) return e.id;
        }
    }
    // The cell's number; a new cell gets the next one (Size() before the call).
    int Insert(std::uint64_t key);
    int Size() const { return used_; }
    // Room for `count` cells without a rehash (numbers are by first use
    // whatever the room, so room changes no answer).
    void Reserve(std::size_t count);

private:
    struct Entry {
        std::uint64_t key;
        int id;
    };
    std::size_t Slot(std::uint64_t key) const { return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Grow();
    void Rehash(std::size_t size);
    std::vector<Entry> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    int used_ = 0;
};

// The frame of a uniform plan grid: origin, cell size and the cell range of a box.
class CellFrame {
public:
    void Reset(double x0, double y0, double cell);
    double Cell() const { return cell_; }
    // Inline: every node look-up and grid change takes one or two ranges.
    void Range(double xmin, double ymin, double xmax, double ymax, int& c0, int& r0, int& c1, int& r1) const {
        c0 = CellOf(xmin, x0_);
        r0 = CellOf(ymin, y0_);
        c1 = xmax == xmin ? c0 : CellOf(xmax, x0_); // a point's box: one cell, one division a side
        r1 = ymax == ymin ? r0 : CellOf(ymax, y0_);
    }

private:
    int CellOf(double v, double o) const {
        const double c = std::floor((v - o) / cell_);
        return int(c < -1e9 ? -1e9 : c > 1e9 ? 1e9 : c);
    }
    double x0_ = 0, y0_ = 0, cell_ = 1;
};

// A uniform plan grid keyed by cell number, sized to the data it indexes (cell
// size from the mean item size), so that a long diagonal corridor does not
// crowd its items into a few cells of a fixed grid over its bounding box.
class CellIndex {
public:
    void Reset(double x0, double y0, double cell);
    void Add(double xmin, double ymin, double xmax, double ymax, int item);
    void Remove(double xmin, double ymin, double xmax, double ymax, int item);
    // Remove at the point (x0, y0), then Add at (x1, y1); within one cell
    // the item moves to the end of the cell's list without a second look-up.
    void MovePoint(double x0, double y0, double x1, double y1, int item);
    // Add(x, y, x, y, i) for the points' items 0, 1, ... in order, into an
    // empty grid; `scratch` holds at least a number a point.
    void AddPoints(const std::vector<P3>& points, std::vector<std::uint32_t>& scratch);
    // Calls f(item) for the items of every cell the box covers (repeats
    // possible), cell by cell, each cell's items in the order they came.
    template <class F> void Visit(double xmin, double ymin, double xmax, double ymax, F f) const {
        int c0, r0, c1, r1;
        frame_.Range(xmin, ymin, xmax, ymax, c0, r0, c1, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const int id = table_.Find(CellTable::Key(c, r));
                if (id < 0) continue;
                for (int i : cells_[std::size_t(id)])
                    f(i);
            }
    }
    double Cell() const { return frame_.Cell(); }
    // The cells by number (a pass over every cell's items).
    int CellCount() const { return table_.Size(); }
    const RunLists<int>::List& CellItems(int id) const { return cells_[std::size_t(id)]; }
    // The number of cell (c, r), or -1 when it has none; the frame's cell range of a box.
    int FindCell(int c, int r) const { return table_.Find(CellTable::Key(c, r)); }
    const CellFrame& Frame() const { return frame_; }

private:
    CellFrame frame_;
    CellTable table_;
    RunLists<int> cells_; // by cell number, in shared blocks
};

// Look-ups for a network while it only grows (nodes are added, none moves or
// merges): its nodes in a fine hashed grid (a quarter of the network's
// cell). A point at a node's exact position is at distance 0 from it and no
// other node can be there (it would have merged), so that node is the
// nearest-node answer; a point with no node within the tolerance is a new
// node. Only a point with a node near it and none at it takes the network's
// own look-up (which scans the few dozen nodes of its coarser cell), so
// every answer is the one `AddPoint` gives. An overlay meets each corner and
// crossing point in every overlay polygon round it, computed to the same
// bits, and a terrain's corner comes in every triangle round it.
//
// The look-ups come in the order of the walk over a terrain (Hilbert order),
// so the cells met last lie near the next ones. Within an extent given by
// `Reserve` the cells' first nodes lie in a paged dense grid: a directory of
// blocks of 64 x 64 cells, a block allocated when a node first comes into it,
// so that a cell is a read of the small directory and one of a block the walk
// keeps in the caches, not a slot of a large hashed table a miss in memory
// away. A cell outside the extent, every cell where the directory would
// take more room than the hashed table (a long diagonal corridor's extent is
// hundreds of times its area), and the cells of the blocks a node first
// comes into once the blocks take that room (nodes scattered thinly over
// the extent) go through the hashed table, whose cells
// met last are answered from a direct-mapped copy (by the low bits of row and
// column, so that a block of 128 x 128 cells shares no slot), kept right by
// every Insert.
struct GrowingNodes {
    GrowingNodes(double x0, double y0, double cell);
    // Room for about `nodes` nodes in `cells` fine cells: the fine cells'
    // table is not rehashed and the lists are not copied as they grow.
    void Reserve(std::size_t nodes, std::size_t cells);
    // The same, with the cells of the box from the origin to (xmax, ymax) in
    // the dense grid where its directory takes no more room than the table
    // would; before the first node.
    void Reserve(std::size_t nodes, std::size_t cells, double xmax, double ymax);
    // The first node of fine cell (c, r), -1 when it has none.
    int First(int c, int r) {
        if (const int* block = Block(c, r)) return block[InBlock(c, r)];
        const int id = Find(c, r);
        return id < 0 ? -1 : head[std::size_t(id)];
    }
    // The same without the recent copy (which it leaves as it is).
    int First(int c, int r) const {
        if (const int* block = Block(c, r)) return block[InBlock(c, r)];
        const int id = table.Find(CellTable::Key(c, r));
        return id < 0 ? -1 : head[std::size_t(id)];
    }
    // Node n (the newest) becomes the first node of fine cell (c, r).
    void Push(int c, int r, int n);
    // The fine cell's number in the hashed table, or -1 when it has none.
    int Find(int c, int r) {
        const std::uint64_t key = CellTable::Key(c, r);
        Recent& e = recent[RecentSlot(c, r)];
        if (e.key == key) return e.id;
        e = {key, table.Find(key)};
        return e.id;
    }
    // The fine cell's number in the hashed table; a new cell gets the next
    // one. A cell the recent copy knows (a new node's cell was just looked
    // at) is answered there: a slot of the hashed table is a miss in memory
    // far more often.
    int Insert(int c, int r) {
        const std::uint64_t key = CellTable::Key(c, r);
        Recent& e = recent[RecentSlot(c, r)];
        if (e.key == key && e.id >= 0) return e.id;
        e = {key, table.Insert(key)};
        return e.id;
    }
    static constexpr int kRecentBits = 7;
    static std::size_t RecentSlot(int c, int r) {
        constexpr unsigned mask = (1u << kRecentBits) - 1;
        return (unsigned(c) & mask) | (unsigned(r) & mask) << kRecentBits;
    }
    struct Recent {
        std::uint64_t key;
        int id;
    };
    static constexpr int kBlockBits = 6;
    static std::size_t InBlock(int c, int r) {
        constexpr unsigned mask = (1u << kBlockBits) - 1;
        return (unsigned(c) & mask) | (unsigned(r) & mask) << kBlockBits;
    }
    // Blocks in the dense grid's directory and blocks allocated (0, 0 when
    // every cell is hashed).
    std::size_t DirectorySize() const { return blocks_.size(); }
    std::size_t BlockCount() const { return owned_.size(); }
    // The answers of recent points that stand exactly on their node with no
    // other node at distance 0, by the point's bits: while the network only
    // grows, such an answer stays (a node made later lies farther than the
    // tolerance from every node before it, so also from that point). The
    // walk meets a point again soon after (in the polygons round it), so a
    // small table (96 KB, in the core's own cache) answers nearly as many as
    // one of 65,536 slots, whose slot was a miss in the shared cache: the
    // few points it forgets take the look-round, cheap with the blocks.
    struct Exact {
        double x, y;
        int node; // -1: empty
    };
    static constexpr int kExactBits = 12;
    static std::size_t ExactSlot(double x, double y) {
        const std::uint64_t h = std::bit_cast<std::uint64_t>(x) * 0x9e3779b97f4a7c15ull ^
                                std::bit_cast<std::uint64_t>(y) * 0xc2b2ae3d27d4eb4full;
        return std::size_t(h >> (64 - kExactBits));
    }
    CellFrame frame;
    CellTable table;
    std::vector<Recent> recent; // by RecentSlot
    std::vector<Exact> exact;   // by ExactSlot
    std::vector<int> head;      // first node of each hashed fine cell
    std::vector<int> next;      // next node of the same cell, by node

private:
    // The block of cell (c, r), null where the cell is hashed.
    int* Block(int c, int r) const {
        if (unsigned(c) >= denseCols_ || unsigned(r) >= denseRows_) return nullptr;
        return blocks_[(std::size_t(unsigned(r) >> kBlockBits) * blockCols_) + (unsigned(c) >> kBlockBits)];
    }
    // the dense grid: cells [0, denseCols_) x [0, denseRows_); a block not
    // yet allocated is the shared empty one (every cell -1), a block past
    // the blocks' room (nodes scattered thinly over many blocks) is null:
    // its cells are hashed
    unsigned denseCols_ = 0, denseRows_ = 0;
    std::size_t blockCols_ = 0, blockRoom_ = 0;
    std::vector<int*> blocks_; // the directory, row by row of blocks
    std::vector<std::unique_ptr<int[]>> owned_;
    std::unique_ptr<int[]> empty_;
};

// A grid of boxes that does not change once built: each cell's items in one
// shared array, cell by cell, each cell in item order. Wide boxes (the hull
// slivers of a terrain along a diagonal corridor span thousands of cells,
// most of them empty) are kept apart in a coarse grid and merged into a
// visit at the first cell where they appear: the visit calls f in the order
// of a plain grid that holds every box in every cell it covers, each wide
// box once.
class FixedCellIndex {
public:
    // A wide box met by a visit, with the first cell of the visit it covers.
    struct Pending {
        int r, c, item;
    };
    // boxes: xmin, ymin, xmax, ymax per item.
    void Build(double x0, double y0, double cell, const std::vector<double>& boxes);
    template <class F> void Visit(double xmin, double ymin, double xmax, double ymax, F f) const {
        Visit(xmin, ymin, xmax, ymax, pending_, f);
    }
    // True when the cells are kept row by row (else hashed).
    bool IsDense() const { return dense_; }
    // The same with the caller's scratch for the wide boxes: visits with
    // their own scratch may run at once.
    template <class F>
    void Visit(double xmin, double ymin, double xmax, double ymax, std::vector<Pending>& pending, F f) const {
        int c0, r0, c1, r1;
        frame_.Range(xmin, ymin, xmax, ymax, c0, r0, c1, r1);
        VisitRange(c0, r0, c1, r1, pending, [&](int item, int, int) { f(item); });
    }
    // Calls f(item) once for every item whose cells meet the box's cells, in
    // the order of its first call by Visit. An item is called at the first
    // cell of the visit that it covers: a narrow item met in the cell on the
    // left or the cell above (lists in item order, read side by side with
    // the cell's own) was called there, a wide one is called once anyway; so
    // no mark per item is needed, nor the item's box (a cache miss, and a
    // division to find its first cell).
    template <class F>
    void VisitOnce(double xmin, double ymin, double xmax, double ymax, std::vector<Pending>& pending,
                   F f) const {
        int c0, r0, c1, r1;
        frame_.Range(xmin, ymin, xmax, ymax, c0, r0, c1, r1);
        const std::size_t wide = CollectWide(c0, r0, c1, r1, pending);
        std::size_t next = 0;
        for (int r = r0; r <= r1; ++r) {
            std::size_t left = 0, leftEnd = 0; // the list of the cell on the left
            for (int c = c0; c <= c1; ++c) {
                std::size_t k, end, up = 0, upEnd = 0;
                CellItems(c, r, k, end);
                if (r > r0) CellItems(c, r - 1, up, upEnd);
                const std::size_t begin = k;
                auto once = [&](int item) {
                    for (; left < leftEnd && items_[left] < item; ++left) {
                    }
                    if (left < leftEnd && items_[left] == item) return;
                    for (; up < upEnd && items_[up] < item; ++up) {
                    }
                    if (up < upEnd && items_[up] == item) return;
                    f(item);
                };
                for (; next < wide && pending[next].r == r && pending[next].c == c; ++next) {
                    const int w = pending[next].item;
                    for (; k < end && items_[k] < w; ++k)
                        once(items_[k]);
                    f(w);
                }
                for (; k < end; ++k)
                    once(items_[k]);
                left = begin;
                leftEnd = end;
            }
        }
    }

private:
    struct Wide {
        int item, c0, r0, c1, r1;
    };
    // f(item, c, r) for the items of the cells c0..c1, r0..r1, row by row;
    // a wide box once, at the first of those cells it covers.
    template <class F>
    void VisitRange(int c0, int r0, int c1, int r1, std::vector<Pending>& pending, F f) const {
        const std::size_t wide = CollectWide(c0, r0, c1, r1, pending);
        std::size_t next = 0;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                std::size_t k, end;
                CellItems(c, r, k, end);
                for (; next < wide && pending[next].r == r && pending[next].c == c; ++next) {
                    const int w = pending[next].item;
                    for (; k < end && items_[k] < w; ++k)
                        f(items_[k], c, r);
                    f(w, c0, r0); // once: never a repeat
                }
                for (; k < end; ++k)
                    f(items_[k], c, r);
            }
    }
    // The cell's items: items_[k, end).
    void CellItems(int c, int r, std::size_t& k, std::size_t& end) const {
        k = end = 0;
        if (dense_) {
            const std::size_t row = std::size_t(std::int64_t(r) - rowLo_);
            if (row >= rows_.size()) return;
            const Row& w = rows_[row];
            if (c < w.c0 || c > w.c1) return;
            const std::size_t i = w.at + std::size_t(c - w.c0);
            k = start_[i];
            end = start_[i + 1];
            return;
        }
        const int id = table_.Find(CellTable::Key(c, r));
        if (id < 0) return;
        k = first_[std::size_t(id)];
        end = first_[std::size_t(id) + 1];
    }
    // The narrow boxes' cells row by row, and the wide boxes, when that
    // takes not much more room than the cells used; false (nothing kept)
    // otherwise.
    bool BuildDense(const std::vector<double>& boxes);
    // The wide boxes that meet the cell range, each with the first cell of
    // the range (row by row) it covers, in visit order into `pending`; their number.
    std::size_t CollectWide(int c0, int r0, int c1, int r1, std::vector<Pending>& pending) const;
    CellFrame frame_;
    // Dense form (a terrain's cells, even along a diagonal corridor, fill
    // most of each row's occupied column range): per row its occupied
    // columns and the place of its first cell in start_, per cell the first
    // of its items, the cells one after another in rows, so a visit reads
    // neighbouring cells from neighbouring memory.
    struct Row {
        int c0, c1;
        std::size_t at;
    };
    bool dense_ = false;
    std::int64_t rowLo_ = 0;
    std::vector<Row> rows_;
    std::vector<std::uint32_t> start_;
    // Hashed form, where the dense one would take much more room (far apart
    // clusters): cell numbers by first use, their items from first_.
    CellTable table_;
    std::vector<std::size_t> first_;
    std::vector<int> items_;
    std::vector<Wide> wide_;
    CellTable coarseTable_;
    std::vector<std::size_t> coarseFirst_;
    std::vector<int> coarseItems_; // indices into wide_
    mutable std::vector<Pending> pending_;
};

// A flat or degenerate triangle's test: a corner within the tolerance (t2,
// its square) of the side opposite it. Corners are anything with x and y
// (vertices, network nodes).
template <class Corner>
bool HasCornerOnOppositeSide(const Corner& a, const Corner& b, const Corner& c, double t2) {
    const Corner* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const Corner &p = *v[i], &q = *v[(i + 1) % 3], &r = *v[(i + 2) % 3];
        if (PointNearSegment(p.x, p.y, MakeSegment(q.x, q.y, r.x, r.y), t2)) return true;
    }
    return false;
}

// Takes box b (xmin, ymin, xmax, ymax) into `into`, the extent of the
// `count` boxes taken before it (the first one is copied): an equal later
// bound leaves the earlier one, as std::min and std::max do, so extents
// kept by chunks and joined in their order are the extent taken one by one.
inline void ExtendBox(std::size_t& count, double* into, const double* b) {
    if (count++ == 0) {
        std::copy(b, b + 4, into);
        return;
    }
    into[0] = std::min(into[0], b[0]);
    into[1] = std::min(into[1], b[1]);
    into[2] = std::max(into[2], b[2]);
    into[3] = std::max(into[3], b[3]);
}

// The live triangles of a terrain (optionally only those whose plan box meets
// a window) as plan triangles, indexed by a grid for box queries.
class TriangleList {
public:
    // window: xmin, ymin, xmax, ymax, or null for the whole terrain.
    void Build(CTinImp& tin, const double* window);
    void BuildGrid();
    // What a query needs besides the list; a query with its own scratch
    // only reads the list, so such queries may run at once.
    struct QueryScratch {
        std::vector<FixedCellIndex::Pending> pending;
    };
    // The triangles whose cells the box covers, each once.
    void Query(double xmin, double ymin, double xmax, double ymax, std::vector<int>& out) const {
        Query(xmin, ymin, xmax, ymax, out, scratch_);
    }
    void Query(double xmin, double ymin, double xmax, double ymax, std::vector<int>& out,
               QueryScratch& scratch) const;
    int Count() const { return int(tris.size()); }
    // the corners only: a full plan-triangle record per triangle would take
    // four times the memory at a million triangles
    struct Corners {
        P3 c[3];
    };
    // A live triangle's corners and plan box as the list keeps them (a pass
    // that reads each triangle once takes them straight from the terrain).
    static void Take(const Triangle* t, Corners& c, double box[4]) {
        for (int k = 0; k < 3; ++k)
            c.c[k] = {t->v[k]->x, t->v[k]->y, t->v[k]->z};
        box[0] = std::min({c.c[0].x, c.c[1].x, c.c[2].x});
        box[1] = std::min({c.c[0].y, c.c[1].y, c.c[2].y});
        box[2] = std::max({c.c[0].x, c.c[1].x, c.c[2].x});
        box[3] = std::max({c.c[0].y, c.c[1].y, c.c[2].y});
    }
    std::vector<Corners> tris;
    std::vector<double> boxes; // xmin, ymin, xmax, ymax per triangle
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;

private:
    FixedCellIndex grid_;
    mutable QueryScratch scratch_;
};

// An index-based triangulation: nodes merged within the tolerance,
// triangles as ascending node triples, one edge record per undirected edge
// (kept by its smaller node), removal by marking until Compact.
class TriangleNetwork {
public:
    struct EdgeRecord {
        int other;
        int tri[2];
        short edge[2];
    };

    // cell: the node grid's cell size (0: from the extents and the hint).
    TriangleNetwork(int hint, double xmin, double ymin, double xmax, double ymax, double tolerance,
                    double cell = 0);
    // The live triangles of a terrain; triangles whose corners merge are dropped.
    TriangleNetwork(CTinImp& tin, double tolerance);

    int AddPoint(const P3& p, bool replace);
    // AddPoint(p, false) for a network that only grows while `g` is in use
    // (every node added in that time goes through here).
    int AddPointGrowing(const P3& p, GrowingNodes& g);
    // AddPointGrowing of count points in order, the nodes into `out` (one
    // call for a polygon's corners: the look-ups inline in one loop).
    void AddPointsGrowing(const P3* points, std::size_t count, int* out, GrowingNodes& g);
    // While the node grid is deferred, a new node does not go into it, and
    // AddPointGrowing (the only look-up allowed meanwhile, its GrowingNodes
    // holding every node) answers a point near a node from its fine grid
    // with FindNode's choice. GridNodes(from, to) puts nodes [from, to) into
    // the node grid in node order, as NewNode would have; it reads only those
    // nodes and the grid, so it may run beside AddPointGrowing while the
    // node array has room for every node the look-ups make.
    void DeferNodeGrid(bool on) { deferGrid_ = on; }
    void GridNodes(int from, int to);
    int FindNode(double x, double y) const;
    // The nodes FindNode(x, y) sees at distance 0 (its rounded squared
    // distance), counted.
    int CountNodesAt(double x, double y) const;
    // -1 for a repeated node or an edge that already has two triangles.
    int AddTri(int a, int b, int c);
    // The node look-ups and the triangles' booking in two stages that run at
    // once on two threads: while the lists are deferred, a new node gets no
    // edge list (the look-ups then touch only the nodes and the node grid);
    // the booking stage catches the lists up to the nodes its triangles use
    // and books them with AddTriOfNodes, which never reads the node array
    // (the caller vouches that a, b, c are distinct nodes). Catching up to
    // NodeCount() after the last triangle ends the deferral's effect.
    void DeferEdgeLists(bool on) { deferLists_ = on; }
    void CatchUpEdgeLists(int count);
    int AddTriOfNodes(int a, int b, int c);
    // AddTriOfNodes for each triple of the list in order (the lists caught
    // up to the nodes they use first): the same triangles, records and trace
    // lines, in one call. The number of triangles added.
    std::size_t BookTriangles(const std::array<int, 3>* list, std::size_t count);
    void RemoveTri(int t);
    // The triangle grid: built on first use (same cells as the node grid),
    // kept in step by AddTri and RemoveTri, dropped by Compact.
    void BuildTriangleGrid();
    bool HasTriangleGrid() const { return triGridBuilt_; }
    // The live triangles whose boxes (widened by the tolerance) share a cell
    // with the box, each once, appended to `found`; false when none.
    bool FindTriangles(double xmin, double ymin, double xmax, double ymax, std::vector<int>& found);
    bool IsRemoved(int t) const { return removed_[std::size_t(t)] != 0; }
    void Compact();
    bool GetNeighbour(int t, int k, int& n, int& nk) const;
    bool IsFlat(int t) const;
    int IsClockwise(int t) const;
    struct TriangleMask {
        int triangle, mask;
    };
    void GetBoundaryTriangles(std::vector<TriangleMask>& out) const;
    // Node rings, each closed (its first node again at the end).
    using Rings = std::vector<std::vector<int>>;
    // Outer rings counter-clockwise with their clockwise holes, into
    // `boundaries`: the border edges are chained into rings (a pinch node
    // cuts a ring of its own off), touching rings are recombined and the
    // rings become polygons. False at a dead end of the border (with trace
    // lines; `boundaries` stays empty) or for a hole outside every outline.
    bool TraceBoundaries();
    // Two rings that share two or more nodes are replaced by as many rings,
    // each running along the first from one shared node to the next and on
    // along the second back to where it started (two outlines touching at
    // two nodes become one outline round a hole); the new rings go to the end
    // of the list. Rings are taken in list order, each with those after it.
    void MergeTouchingRings(Rings& rings) const;
    // Polygons from the rings' plan points: every ring that is not clockwise
    // is an outline, every clockwise one a hole of the smallest outline whose
    // inside holds the midpoint of its first edge. False (after the outlines
    // have gone to `out`) when a hole lies in no outline.
    bool RingsToPolygons(const Rings& rings, std::vector<CKvCGALPolygonWithHoles>& out) const;
    // A copy of the traced outlines, each ring simplified with the tolerance on request.
    void GetBoundaries(std::vector<CKvCGALPolygonWithHoles>& out, bool simplify) const;
    const EdgeRecord* FindEdge(int a, int b) const;
    // Splits the triangles the plan polyline crosses so that it runs along
    // network edges; new nodes take the elevation of the triangle they are cut
    // from. With `out`, the node chains along the line.
    void InsertFeatureLine(const std::vector<P3>& line, std::vector<std::vector<int>>* out);
    // Removes the triangles on the left of the chains (the inside of a
    // counter-clockwise outer ring outside its clockwise holes); chain edges
    // are never crossed.
    void RemoveInside(const std::vector<std::vector<int>>& outer, const std::vector<std::vector<int>>& holes);
    // Cuts the region's rings in as feature lines and removes the network
    // inside it (islands inside included); with `out`, the chains of the cut.
    void CutOutRegion(const CKvCGALPolygonWithHoles& region, std::vector<std::vector<int>>* out);
    // Each point on a border edge (within the tolerance, not at its ends)
    // is inserted: the border triangle becomes a fan round its centroid
    // through the edge's points in order. Other points are ignored.
    void AddBoundaryPoints(const std::vector<P3>& points);
    // Border triangles with one border edge whose apex lies closer than
    // `distance` to that edge's line go; the apex moves onto the line (its z
    // stays). At most 100 passes; the number removed.
    int RemoveHullSlivers(double distance);
    // Moves a node in plan (and elevation), keeping the node grid in step.
    void MoveNode(int n, const P3& p);

    // Flat triangles (a corner on the opposite edge within `tol`) go: the
    // corner merges into a near edge end, or the diagonal is swapped with the
    // neighbour. True when anything changed.
    bool FixFlatTriangles(double tol);
    // Every triangle round `node` is replaced by the same triangle on `target`
    // (those on the edge between them vanish). The fan is found from the
    // edge node-via (node-target when via is -1).
    void CollapseNode(int node, int target, int via = -1);
    // CollapseNode(node, target) when it keeps the network sound and its
    // plan region: every remaining triangle of the fan keeps its orientation
    // and some area, no edge gets a third triangle, and a border node goes
    // only where it lies on its neighbours' new border edge (within the
    // tolerance, never outside it). False (nothing changed) otherwise.
    bool TryCollapseNode(int node, int target);
    // The triangles round node a from its edge to b, with a's position in
    // each; 1 when the fan closes.
    int GetNodeStar(int a, int b, std::vector<int>& triangles, std::vector<int>& positions);
    // Neighbouring triangles that lie on the same side of their shared edge
    // (a fold left by nodes just farther apart than the tolerance) are undone
    // by merging the nearest joined pair of their nodes when it is within
    // `snap`, or else by taking a sliver's flat corner into its opposite
    // edge. The number of folds left.
    int RepairFolds(double snap);
    // A corner of t within sqrt(tol2) of its opposite edge (between its ends)
    // is taken into that edge: t goes and its neighbour across is split at
    // the corner. The new triangles go to `added`; -1 when t has no such corner.
    int AbsorbFlatCorner(int t, double tol2, std::vector<int>& added);
    // Pairs of live triangles that share a node and overlap near it (their
    // angles at the node overlap, by the exact orientation test): folds that
    // no edge shows, such as two slivers round a node that are not neighbours.
    void FindOverlapsAtNodes(std::vector<std::array<int, 3>>& pairs) const;
    bool CanFlip(int t, int e) const;
    void FlipEdge(int t, int e, int& first, int& second);

    int NodeCount() const { return int(nodes.size()); }
    int TriangleCount() const { return int(tris.size() / 3); }
    int LiveTriangleCount() const { return TriangleCount() - removedCount_; }

    std::vector<P3> nodes;
    std::vector<int> tris;
    // Each node's edge records in the order they were booked, in shared
    // blocks (millions of nodes: a few dozen allocations, not one a node).
    RunLists<EdgeRecord> edges;
    std::vector<CKvCGALPolygonWithHoles> boundaries;
    double xmin, ymin, xmax, ymax;
    double tolerance;

private:
    EdgeRecord* Record(int a, int b);
    // AddTriOfNodes on the corners in ascending order.
    int BookAscending(int s0, int s1, int s2);
    // Appends a record to node a's list, keeping the look-up of long lists.
    void AppendEdge(int a, const EdgeRecord& r);
    int NewNode(const P3& p);
    // FindNode(x, y) from the fine grid of the growing look-ups.
    int FindNodeGrowing(double x, double y, const GrowingNodes& g) const;
    inline int LookUpGrowing(const P3& p, GrowingNodes& g);
    // Compact when no two live nodes lie within the tolerance (no node
    // merges): the numbering, the triangles and the edge lists found in
    // chunks; false (nothing changed) where a node would merge or an edge
    // would take a third triangle.
    bool CompactInChunks();
    // Books triangle t (its edge k) on edge a-b, whose record `r` was looked
    // up (null: the edge has none yet).
    void Book(int a, int b, int t, int k, EdgeRecord* r);
    void TriangleBox(int t, double box[4]) const;
    CellIndex grid_;
    CellIndex triGrid_;
    bool triGridBuilt_ = false;
    bool deferLists_ = false;
    bool deferGrid_ = false;
    std::vector<std::uint32_t> triSeen_;
    std::uint32_t triStamp_ = 0;
    std::vector<char> removed_;
    int removedCount_ = 0;
    // Nodes with more than kListedEdges edges (the hub where a corridor's hull
    // slivers meet has thousands) find an edge through this table, keyed by
    // the node pair, instead of a scan of their list: place of the record in
    // the list, by the table's number of the pair.
    static constexpr std::size_t kListedEdges = 16;
    // BookTriangles has the room of a list of at least this many triangles
    // faulted in beside it.
    static constexpr std::size_t kFilledFrom = 4096;
    CellTable longLists_;
    std::vector<int> longPlace_;
};

// The live triangles' plan extents (xmin, ymin, xmax, ymax) of a terrain's mesh.
bool LiveExtents(CTinImp& tin, double box[4]);

} // namespace trimesh

#pragma GCC visibility pop
