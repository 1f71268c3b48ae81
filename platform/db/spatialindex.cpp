// The extents index of a database's blocks (db/dbspindex.h) and its upkeep
// (spatialindex.h), with the applications of the entities' extended data.
//
// Each block asked for keeps a loose quadtree of its entities' plan boxes: an
// entity sits in the cell that holds its box's centre, at the level whose
// cells are at least as large as the box; a cell reaches half its size beyond
// its sides (a little more, for rounding), so it reaches over all its
// entities' boxes. Cells are made as entities need them and go when they
// empty; the root grows outwards to take entities outside it. Entities
// without bounded extents (rays, construction lines, extents unknown) are
// kept aside and always answered.
//
// Each entity has two boxes: one that surely holds its outline, for the boxes
// it meets (its extents, widened where the entity samples them: splines,
// ellipses, arcs out of the plan), and its extents as the entity gives them,
// for the boxes it lies within.
//
// Membership and order follow each block's list through the database's calls
// (appended at the end, removed, the list read anew by undo or cancel): the
// members are numbered in list order and answers are sorted by that number,
// so they come in the block's order. A change is only marked; the box is
// worked out when the index is next asked. A box may depend on other objects
// (a block reference's on its block and the blocks nested in it, a
// dimension's on its style): a change of such an object, or inside such a
// block, marks the entities that use it.
//
// Where an entity is placed, the applications of its extended data are
// filed with its block too (names in ASCII upper case, as the selection
// filters compare them), so that the entities
// carrying one application are found without reading the others; the same
// marks keep them up to date.
#include "spatialindex.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspindex.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "ge/getol.h"
#include "ge/planegeom.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace dbimpl {
namespace {

// A plan box, sides included.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool meets(const Box& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    bool within(const Box& o) const { return o.x0 <= x0 && x1 <= o.x1 && o.y0 <= y0 && y1 <= o.y1; }
};

// Cells are 2^level wide, from half a millimetre up; boxes larger than the
// largest cells or reaching beyond kMaxCoordinate are kept aside. With these
// bounds a cell's number and its sides are exact in doubles.
constexpr int kMinLevel = -11;
constexpr int kMaxLevel = 40;
constexpr double kMaxCoordinate = 0x1p40;
// Cell numbers are counted from -2^41 so that they are never negative: at
// level 42 one cell holds every other.
constexpr int kOriginLevel = 41;

struct Node;
struct BlockState;

struct Entry {
    AcDbStub* stub = nullptr;
    BlockState* block = nullptr; // the block whose list holds the entity
    std::uint64_t gen = 0;       // of that list when the entity was last seen in it
    std::uint64_t seq = 0;       // its place in that list
    bool dirty = false;
    // Where it is answered from: a cell of a block's tree, or the block's
    // entries kept aside (node null).
    BlockState* placed = nullptr;
    Node* node = nullptr;
    std::size_t slot = 0;
    Box box;                     // surely holds the outline
    Box ext;                     // the entity's own extents
    std::vector<AcDbStub*> uses; // blocks and styles the box depends on
    std::vector<std::wstring> apps; // of its extended data where it is placed, upper case
};

struct Node {
    int level = 0;
    std::int64_t ix = 0, iy = 0;
    Node* parent = nullptr;
    std::unique_ptr<Node> kids[4];
    std::vector<Entry*> items;

    Box reach() const {
        const double s = std::ldexp(1.0, level), origin = std::ldexp(1.0, kOriginLevel);
        const double x = static_cast<double>(ix) * s - origin, y = static_cast<double>(iy) * s - origin;
        return {x - 0.75 * s, y - 0.75 * s, x + 1.75 * s, y + 1.75 * s};
    }
    bool bare() const { return items.empty() && !kids[0] && !kids[1] && !kids[2] && !kids[3]; }
};

class Tree {
public:
    void insert(Entry* e);
    void remove(Entry* e);
    template <class F> void visit(const Box& q, F&& f) const {
        if (mRoot) visit(mRoot.get(), q, f);
    }

private:
    template <class F> static void visit(const Node* n, const Box& q, F& f) {
        if (!n->reach().meets(q)) return;
        for (Entry* e : n->items)
            f(e);
        for (const auto& k : n->kids)
            if (k) visit(k.get(), q, f);
    }
    std::unique_ptr<Node> mRoot;
};

void Tree::insert(Entry* e) {
    const Box& b = e->box;
    int level = kMinLevel;
    if (double size = std::max(b.x1 - b.x0, b.y1 - b.y0); size > 0) {
        int exponent = 0;
        std::frexp(size, &exponent); // size < 2^exponent
        level = std::clamp(exponent, kMinLevel, kMaxLevel);
    }
    const double scale = std::ldexp(1.0, -level);
    const std::int64_t origin = std::int64_t(1) << (kOriginLevel - level);
    const std::int64_t ix = static_cast<std::int64_t>(std::floor((b.x0 + b.x1) / 2 * scale)) + origin;
    const std::int64_t iy = static_cast<std::int64_t>(std::floor((b.y0 + b.y1) / 2 * scale)) + origin;
    if (!mRoot) {
        mRoot = std::make_unique<Node>();
        mRoot->level = level;
        mRoot->ix = ix;
        mRoot->iy = iy;
    }
    while (mRoot->level < level || (ix >> (mRoot->level - level)) != mRoot->ix ||
           (iy >> (mRoot->level - level)) != mRoot->iy) {
        auto up = std::make_unique<Node>();
        up->level = mRoot->level + 1;
        up->ix = mRoot->ix >> 1;
        up->iy = mRoot->iy >> 1;
        mRoot->parent = up.get();
        up->kids[(mRoot->ix & 1) | ((mRoot->iy & 1) << 1)] = std::move(mRoot);
        mRoot = std::move(up);
    }
    Node* n = mRoot.get();
    while (n->level > level) {
        const int down = n->level - 1 - level;
        const std::int64_t cx = ix >> down, cy = iy >> down;
        auto& kid = n->kids[(cx & 1) | ((cy & 1) << 1)];
        if (!kid) {
            kid = std::make_unique<Node>();
            kid->level = n->level - 1;
            kid->ix = cx;
            kid->iy = cy;
            kid->parent = n;
        }
        n = kid.get();
    }
    e->node = n;
    e->slot = n->items.size();
    n->items.push_back(e);
}

void Tree::remove(Entry* e) {
    Node* n = e->node;
    n->items[e->slot] = n->items.back();
    n->items[e->slot]->slot = e->slot;
    n->items.pop_back();
    e->node = nullptr;
    while (n != mRoot.get() && n->bare()) {
        Node* up = n->parent;
        for (auto& k : up->kids)
            if (k.get() == n) k.reset();
        n = up;
    }
    if (mRoot->bare()) mRoot.reset();
}

struct BlockState {
    std::uint64_t gen = 1;
    Tree tree;
    std::vector<Entry*> aside;
    std::unordered_map<std::wstring, std::unordered_set<Entry*>> byApp;
};


void addPoint(Box& b, double x, double y) {
    b.x0 = std::min(b.x0, x);
    b.y0 = std::min(b.y0, y);
    b.x1 = std::max(b.x1, x);
    b.y1 = std::max(b.y1, y);
}
// The plan box of a sphere about c: it holds any arc or ellipse of that
// radius about c, whatever its plane.
void addRound(Box& b, const AcGePoint3d& c, double r) {
    addPoint(b, c.x - r, c.y - r);
    addPoint(b, c.x + r, c.y + r);
}
bool inPlan(const AcGeVector3d& normal) {
    return std::fabs(std::fabs(normal.normal().z) - 1) <= ge::kZeroLength;
}

// The bulged segments of a polyline out of the plan, whose extents are
// sampled.
void addPolylineArcs(const AcDbPolyline& pl, Box& b) {
    if (inPlan(pl.normal())) return;
    const unsigned n = pl.numVerts();
    for (unsigned i = 0; i < pl.numSegments() && n > 0; ++i) {
        AcGePoint3d p0, p1, centre;
        double bulge = 0, sweep = 0;
        pl.getPointAt(i, p0);
        pl.getPointAt((i + 1) % n, p1);
        pl.getBulgeAt(i, bulge);
        if (ge::bulgeToArc(p0, p1, bulge, pl.normal().normal(), ge::kTightTol, centre, sweep))
            addRound(b, centre, centre.distanceTo(p0));
    }
}

// Widens the extents where the entity's own are sampled from its curve, so
// that the box holds the whole curve.
void holdCurve(const AcDbEntity* e, Box& b) {
    if (const AcDbSpline* s = AcDbSpline::cast(e)) {
        // A spline lies in the hull of its control points.
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray ctrl;
        AcGeDoubleArray knots, weights;
        double ctrlTol = 0, knotTol = 0;
        if (s->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol) ==
            Acad::eOk)
            for (const AcGePoint3d& p : ctrl)
                addPoint(b, p.x, p.y);
    } else if (const AcDbEllipse* el = AcDbEllipse::cast(e)) {
        addRound(b, el->center(), el->majorAxis().length());
    } else if (const AcDbArc* a = AcDbArc::cast(e)) {
        if (!inPlan(a->normal())) addRound(b, a->center(), a->radius());
    } else if (const AcDbPolyline* pl = AcDbPolyline::cast(e)) {
        addPolylineArcs(*pl, b);
    } else if (const AcDbPolylineBase* pb = AcDbPolylineBase::cast(e)) {
        AcDbPolyline flat;
        if (pb->toPolyline(flat) == Acad::eOk) addPolylineArcs(flat, b);
    }
}

// What else an entity's extents are made of: a block reference's block with
// the blocks and styles nested in it, a dimension's picture block and style.
void objectsUsed(const AcDbEntity* e, std::vector<AcDbStub*>& uses, int depth = 0) {
    auto use = [&](AcDbObjectId id) {
        if (id.isNull() || std::find(uses.begin(), uses.end(), id.stub()) != uses.end()) return false;
        uses.push_back(id.stub());
        return true;
    };
    if (const AcDbDimension* d = AcDbDimension::cast(e)) {
        use(d->dimBlockId());
        use(d->dimensionStyle());
        return;
    }
    const AcDbBlockReference* r = AcDbBlockReference::cast(e);
    if (!r || depth > 32 || !use(r->blockTableRecord())) return;
    if (const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(r->blockTableRecord())))
        for (const AcDbObjectId& id : btr->entityIds())
            if (const AcDbEntity* inner = AcDbEntity::cast(dbimpl::peek(id))) objectsUsed(inner, uses, depth + 1);
}

bool bounded(const Box& b) {
    const double far = kMaxCoordinate;
    return b.x0 >= -far && b.y0 >= -far && b.x1 <= far && b.y1 <= far && b.x1 - b.x0 <= std::ldexp(1.0, kMaxLevel) &&
           b.y1 - b.y0 <= std::ldexp(1.0, kMaxLevel); // also false for NaN
}

} // namespace

class SpatialIndex {
public:
    Entry& entryFor(AcDbStub* s) {
        Entry& e = mEntries[s];
        e.stub = s;
        return e;
    }
    Entry* find(AcDbStub* s) {
        auto it = mEntries.find(s);
        return it == mEntries.end() ? nullptr : &it->second;
    }
    BlockState* block(AcDbStub* s) {
        auto it = mBlocks.find(s);
        return it == mBlocks.end() ? nullptr : &it->second;
    }
    std::uint64_t nextSeq() { return ++mSeq; }
    void mark(Entry* e) {
        if (e->dirty) return;
        e->dirty = true;
        mDirty.push_back(e);
    }
    void markUsers(AcDbStub* block) {
        auto it = mUsers.find(block);
        if (it == mUsers.end()) return;
        for (Entry* e : it->second)
            mark(e);
    }
    // The state of a block, indexing its list the first time.
    BlockState& open(AcDbStub* s, const AcDbBlockTableRecord* btr) {
        auto [it, fresh] = mBlocks.try_emplace(s);
        if (fresh)
            for (const AcDbObjectId& id : btr->entityIds(true)) {
                if (id.isNull()) continue;
                Entry& e = entryFor(id.stub());
                e.block = &it->second;
                e.gen = it->second.gen;
                e.seq = nextSeq();
                mark(&e);
            }
        return it->second;
    }
    void query(BlockState& b, const Box& q, db::BoxTest test, std::vector<Entry*>& out) {
        refresh();
        auto take = [&](Entry* e) {
            AcDbStub* s = e->stub;
            if (e->block != &b || e->gen != b.gen) {
                mark(e); // no longer in this list: taken out when next asked
                return;
            }
            if (s->obj && !s->erased) out.push_back(e);
        };
        b.tree.visit(q, [&](Entry* e) {
            if (test == db::BoxTest::kWithin ? e->ext.within(q) : e->box.meets(q)) take(e);
        });
        for (Entry* e : b.aside)
            take(e);
        std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* c) { return a->seq < c->seq; });
    }
    void queryApp(BlockState& b, const std::wstring& key, std::vector<Entry*>& out) {
        refresh();
        const auto found = b.byApp.find(key);
        if (found == b.byApp.end()) return;
        std::vector<Entry*> gone;
        for (Entry* e : found->second) {
            AcDbStub* s = e->stub;
            if (e->block != &b || e->gen != b.gen)
                gone.push_back(e); // no longer in this list: taken out when next asked
            else if (s->obj && !s->erased)
                out.push_back(e);
        }
        for (Entry* e : gone)
            mark(e);
        std::sort(out.begin(), out.end(), [](const Entry* a, const Entry* c) { return a->seq < c->seq; });
    }

private:
    void refresh() {
        std::vector<Entry*> dirty;
        dirty.swap(mDirty);
        for (Entry* e : dirty) {
            e->dirty = false;
            unplace(e);
            place(e);
        }
    }
    void unplace(Entry* e) {
        if (!e->placed) return;
        if (e->node) {
            e->placed->tree.remove(e);
        } else {
            auto& aside = e->placed->aside;
            aside[e->slot] = aside.back();
            aside[e->slot]->slot = e->slot;
            aside.pop_back();
        }
        for (const std::wstring& app : e->apps) {
            auto it = e->placed->byApp.find(app);
            if (it == e->placed->byApp.end()) continue;
            it->second.erase(e);
            if (it->second.empty()) e->placed->byApp.erase(it);
        }
        e->apps.clear();
        e->placed = nullptr;
        for (AcDbStub* u : e->uses) {
            auto it = mUsers.find(u);
            if (it == mUsers.end()) continue;
            it->second.erase(e);
            if (it->second.empty()) mUsers.erase(it);
        }
        e->uses.clear();
    }
    void place(Entry* e) {
        AcDbStub* s = e->stub;
        const AcDbEntity* ent = AcDbEntity::cast(s->obj);
        if (!e->block || e->gen != e->block->gen || !ent || s->erased) return;
        AcDbExtents ext;
        bool known = ent->getGeomExtents(ext) == Acad::eOk && !ext.isEmpty();
        if (known) {
            const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
            e->ext = {lo.x, lo.y, hi.x, hi.y};
            e->box = e->ext;
            holdCurve(ent, e->box);
            const double magnitude =
                std::max({std::fabs(e->box.x0), std::fabs(e->box.y0), std::fabs(e->box.x1), std::fabs(e->box.y1)});
            const double widen = ge::pointTol(ge::kCurveTol, magnitude);
            e->box = {e->box.x0 - widen, e->box.y0 - widen, e->box.x1 + widen, e->box.y1 + widen};
            known = bounded(e->box);
        }
        objectsUsed(ent, e->uses);
        for (AcDbStub* u : e->uses)
            mUsers[u].insert(e);
        e->placed = e->block;
        for (const resbuf* rb = ent->impl()->xdata; rb; rb = rb->rbnext) {
            if (rb->restype != 1001 || !rb->resval.rstring) continue;
            std::wstring key = fold(rb->resval.rstring);
            if (std::find(e->apps.begin(), e->apps.end(), key) != e->apps.end()) continue;
            e->placed->byApp[key].insert(e);
            e->apps.push_back(std::move(key));
        }
        if (known) {
            e->placed->tree.insert(e);
        } else {
            e->slot = e->placed->aside.size();
            e->placed->aside.push_back(e);
        }
    }

    std::unordered_map<AcDbStub*, Entry> mEntries;
    std::unordered_map<AcDbStub*, BlockState> mBlocks;
    std::unordered_map<AcDbStub*, std::unordered_set<Entry*>> mUsers;
    std::vector<Entry*> mDirty;
    std::uint64_t mSeq = 0;
};

void SpatialIndexDeleter::operator()(SpatialIndex* index) const {
    delete index;
}

namespace {
SpatialIndex* indexOf(const AcDbObject* o) {
    AcDbDatabase* db = o ? o->database() : nullptr;
    return db ? db->impl()->spatial.get() : nullptr;
}
} // namespace

void spatialEntityAdded(const AcDbBlockTableRecord* block, AcDbObjectId id) {
    SpatialIndex* index = indexOf(block);
    if (!index || id.isNull()) return;
    BlockState* b = index->block(block->objectId().stub());
    if (!b) return;
    Entry& e = index->entryFor(id.stub());
    e.block = b;
    e.gen = b->gen;
    e.seq = index->nextSeq();
    index->mark(&e);
}

void spatialEntityRemoved(const AcDbBlockTableRecord* block, AcDbObjectId id) {
    SpatialIndex* index = indexOf(block);
    if (!index || id.isNull()) return;
    BlockState* b = index->block(block->objectId().stub());
    Entry* e = b ? index->find(id.stub()) : nullptr;
    if (!e || e->block != b) return;
    e->block = nullptr;
    index->mark(e);
}

void spatialEntitiesReplaced(const AcDbBlockTableRecord* block) {
    SpatialIndex* index = indexOf(block);
    BlockState* b = index ? index->block(block->objectId().stub()) : nullptr;
    if (!b) return;
    // Members that stay keep their place; those new to the list are placed
    // when next asked, those gone are dropped when they are next met.
    const std::uint64_t was = b->gen++;
    const AcDbObjectIdArray ids = block->entityIds(true);
    std::vector<Entry*> members;
    bool ordered = true;
    for (const AcDbObjectId& id : ids) {
        if (id.isNull()) continue;
        Entry& e = index->entryFor(id.stub());
        if (e.block != b || e.gen != was) index->mark(&e);
        e.block = b;
        e.gen = b->gen;
        ordered = ordered && (members.empty() || members.back()->seq < e.seq);
        members.push_back(&e);
    }
    if (!ordered)
        for (Entry* e : members)
            e->seq = index->nextSeq();
}

void spatialObjectChanged(AcDbStub* stub) {
    SpatialIndex* index = stub && stub->db ? stub->db->impl()->spatial.get() : nullptr;
    if (!index) return;
    if (Entry* e = index->find(stub)) index->mark(e);
    index->markUsers(stub); // a block or a style that boxes depend on
    const AcDbObject* o = stub->obj;
    if (!o) return;
    // Up the owners to the block: a sub-entity (vertex, attribute) changes
    // the entity that owns it; anything in a block changes what uses it.
    for (int depth = 0; depth < 16; ++depth) {
        AcDbStub* up = o->ownerId().stub();
        const AcDbObject* owner = up ? up->obj : nullptr;
        if (!owner) return;
        if (AcDbBlockTableRecord::cast(owner)) {
            index->markUsers(up);
            return;
        }
        if (!AcDbEntity::cast(owner)) return;
        if (Entry* e = index->find(up)) index->mark(e);
        o = owner;
    }
}

} // namespace dbimpl

namespace db {

Acad::ErrorStatus entitiesInBox(AcDbObjectId blockId, double xmin, double ymin, double xmax, double ymax,
                                BoxTest test, AcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    if (blockId.isNull()) return Acad::eNullObjectId;
    AcDbStub* s = blockId.stub();
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(s->obj);
    if (!btr || !s->db) return Acad::eWrongObjectType;
    auto& index = s->db->impl()->spatial;
    if (!index) index.reset(new dbimpl::SpatialIndex);
    std::vector<dbimpl::Entry*> found;
    index->query(index->open(s, btr), {xmin, ymin, xmax, ymax}, test, found);
    for (const dbimpl::Entry* e : found)
        ids.append(AcDbObjectId(e->stub));
    return Acad::eOk;
}

Acad::ErrorStatus entitiesWithApp(AcDbObjectId blockId, const wchar_t* app, AcDbObjectIdArray& ids) {
    ids.setLogicalLength(0);
    if (blockId.isNull()) return Acad::eNullObjectId;
    AcDbStub* s = blockId.stub();
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(s->obj);
    if (!btr || !s->db) return Acad::eWrongObjectType;
    auto& index = s->db->impl()->spatial;
    if (!index) index.reset(new dbimpl::SpatialIndex);
    std::vector<dbimpl::Entry*> found;
    index->queryApp(index->open(s, btr), dbimpl::fold(app), found);
    for (const dbimpl::Entry* e : found)
        ids.append(AcDbObjectId(e->stub));
    return Acad::eOk;
}

} // namespace db
