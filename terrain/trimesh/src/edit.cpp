// Edits of a finished surface: break lines, clipping by a boundary polygon,
// point deletion, thin-triangle and constraint removal, interpolated points.
#include "geom.h"
#include "parallel.h"
#include "polygon.h"
#include "predicates.h"
#include "tinimp.h"
#include "trimesh/trace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace trimesh {

namespace {

double Dist(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

bool Counts(int r) {
    return r == kInserted || r == kEncroaching || r == kDuplicate;
}

} // namespace

// ---------------------------------------------------------------- constraints

void CTinImp::DissolveSegment(OTri t) {
    OSub s = Mesh::Tspivot(t);
    if (s.s == mesh.dummysub()) return;
    mesh.Tsdissolve(t);
    OTri n = Mesh::Sym(t);
    if (n.t != mesh.dummytri() && Mesh::Tspivot(n).s == s.s) mesh.Tsdissolve(n);
    // the neighbouring pieces of the same segment forget this one
    for (int o = 0; o < 2; ++o) {
        OSub a = Mesh::Spivot({s.s, o});
        if (a.s && a.s != mesh.dummysub() && !Mesh::IsDead(a.s) && Mesh::Spivot(a).s == s.s)
            mesh.Sdissolve(a);
    }
    mesh.FreeSubseg(s.s);
}

void CTinImp::RemoveConstraints() {
    std::vector<Subseg*> all;
    Pool<Subseg>::Cursor c(mesh.subsegs);
    while (Subseg* s = c.Next())
        if (!Mesh::IsDead(s)) all.push_back(s);
    for (Subseg* s : all) {
        for (int o = 0; o < 2; ++o) {
            OTri t = Mesh::Stpivot({s, o});
            if (t.t && t.t != mesh.dummytri() && Mesh::Tspivot(t).s == s) mesh.Tsdissolve(t);
        }
        mesh.FreeSubseg(s);
    }
    Touch();
}

// Lawson flips over the triangles around the given vertices until every
// unconstrained edge between two triangles of one state is locally Delaunay.
// The flipped triangles go to `reshaped` where one is given.
static void RestoreDelaunayAround(Mesh& m, const std::vector<Vertex*>& around,
                                  std::vector<Triangle*>* reshaped) {
    std::vector<OTri> edges;
    for (Vertex* v : around) {
        OTri t;
        double p[2] = {v->x, v->y};
        if (m.Locate(p, t, {}) != kOnVertex || Mesh::Org(t) != v) continue;
        OTri w = t;
        int guard = 0;
        do {
            for (int k = 0; k < 3; ++k)
                edges.push_back({w.t, k});
            w = Mesh::Onext(w);
        } while (w.t != m.dummytri() && w.t != t.t && ++guard < 100000);
    }
    std::size_t budget = 64 * edges.size() + 64;
    while (!edges.empty() && budget-- > 0) {
        OTri e = edges.back();
        edges.pop_back();
        if (Mesh::IsDead(e.t)) continue;
        OTri n = Mesh::Sym(e);
        if (n.t == m.dummytri() || m.HasSubseg(e) || n.t->attr != e.t->attr) continue;
        if (m.IsBounding(Mesh::Org(e)) || m.IsBounding(Mesh::Dest(e))) continue;
        if (InCircle(P(Mesh::Org(e)), P(Mesh::Dest(e)), P(Mesh::Apex(e)), P(Mesh::Apex(n))) <= 0) continue;
        // only a convex quadrilateral can be flipped
        if (Orient2d(P(Mesh::Apex(e)), P(Mesh::Apex(n)), P(Mesh::Org(e))) *
                Orient2d(P(Mesh::Apex(e)), P(Mesh::Apex(n)), P(Mesh::Dest(e))) >=
            0)
            continue;
        if (reshaped) {
            reshaped->push_back(e.t);
            reshaped->push_back(n.t);
        }
        OTri f = e;
        if (!m.Flip(f)) continue;
        for (int k = 0; k < 3; ++k) {
            edges.push_back({f.t, k});
            OTri g = Mesh::Sym(f);
            if (g.t != m.dummytri()) edges.push_back({g.t, k});
        }
    }
}

// Deletes the interior vertex at the origin of `t`; the constraints at it are
// dissolved for the deletion and put back when it fails. Where `reshaped` is
// given, the triangles the restoring flips reshape go to it, and a null when
// constraints were put back (that can reshape any triangle); the triangles at
// the vertex are the caller's to add.
static bool DeleteAt(CTinImp& tin, OTri t, std::vector<Triangle*>* reshaped = nullptr) {
    Mesh& m = tin.mesh;
    Vertex* v = Mesh::Org(t);
    if (m.IsBounding(v)) return false;
    struct Kept {
        Vertex* other;
        int mark;
    };
    std::vector<Kept> kept;
    std::vector<Vertex*> link;
    HoleStates hole;
    OTri w = t;
    int degree = 0;
    do {
        if (w.t == m.dummytri() || ++degree > 100000) return false;
        hole.Add(m, w.t);
        link.push_back(Mesh::Dest(w));
        if (m.HasSubseg(w)) {
            kept.push_back({Mesh::Dest(w), Mesh::Tspivot(w).s->mark});
            tin.DissolveSegment(w);
        }
        w = Mesh::Onext(w);
    } while (w.t != t.t);
    if (degree < 3) return false;
    OTri d = t;
    if (m.DeleteVertex(d)) {
        hole.Refill(m);
        RestoreDelaunayAround(m, link, reshaped);
        // a triangle that now reaches a far corner of the bounding triangle
        // is no part of the surface
        for (Vertex* l : link) {
            OTri a;
            double p[2] = {l->x, l->y};
            if (m.IsBounding(l) || m.Locate(p, a, {}) != kOnVertex) continue;
            OTri r = a;
            int guard = 0;
            do {
                if (m.IsBounding(r.t->v[0]) || m.IsBounding(r.t->v[1]) || m.IsBounding(r.t->v[2]))
                    r.t->attr = -1.0;
                r = Mesh::Onext(r);
            } while (r.t != m.dummytri() && r.t != a.t && ++guard < 100000);
        }
        tin.Touch();
        return true;
    }
    // The degree reduction's flips before it gave up are no Delaunay flips:
    // the vertex stays, its star flipped back to the Delaunay one, and the
    // constraints go back with their flips settled.
    link.push_back(v);
    RestoreDelaunayAround(m, link, reshaped);
    if (!kept.empty()) m.SettleLater();
    for (const Kept& k : kept)
        m.InsertSegment(v, k.other, k.mark);
    if (reshaped && !kept.empty()) reshaped->push_back(nullptr);
    tin.Touch();
    return false;
}

int CTinImp::DeletePoint(double x, double y) {
    OTri t;
    if (LocateLive(x, y, t) != kOnVertex) return 0;
    // only a vertex surrounded by live triangles
    OTri w = t;
    int count = 0;
    do {
        if (!IsLive(w.t)) return 0;
        ++count;
        w = Mesh::Onext(w);
    } while (w.t != t.t && count < 100000);
    if (count < 3) return 0;
    double z = Mesh::Org(t)->z;
    const bool deleted = DeleteAt(*this, t);
    mesh.SettleDelaunay(); // (constraints put back where it failed)
    if (!deleted) return 0;
    if (z == m_zMax || z == m_zMin) UpdateElevationRange();
    return 1;
}

int CTinImp::RemoveThinTriangles(int detach, double factor) {
    int passes = factor > 0 ? 20 : 1;
    bool any = false;
    double tol = Tolerance();
    Triangle* dummy = mesh.dummytri();
    // Records a change in the flat pass gave other corners or outer sides
    // (null: changes not followed, every record may have changed).
    std::vector<Triangle*>* reshaped = nullptr;
    std::vector<Triangle*> star;
    // Looks at triangle t and makes the one change it needs, if any; true
    // when something changed. Reads only, where it changes nothing.
    auto examine = [&](Triangle* t, int pass) -> bool {
        for (int k = 0; k < 3; ++k) {
            OTri apex{t, k}; // apex Pk, edge E from origin to destination
            OTri e = apex;
            OTri n = Mesh::Sym(e);
            if (n.t == dummy) continue;
            Vertex* pk = Mesh::Apex(e);
            Vertex* a = Mesh::Org(e);
            Vertex* b = Mesh::Dest(e);
            bool thin = false;
            if (factor > 0 && n.t->attr == -1.0 && Mesh::Sym(Mesh::Lnext(e)).t->attr != -1.0 &&
                Mesh::Sym(Mesh::Lprev(e)).t->attr != -1.0) {
                double c[2];
                ClosestOnSegment(P(pk), P(a), P(b), c);
                thin = Dist(c[0], c[1], pk->x, pk->y) <= factor * Dist(a->x, a->y, b->x, b->y);
            }
            bool degenerate = !thin && pass == 0 && mesh.OnSegment(P(pk), a, b, tol);
            if (!thin && !degenerate) continue;
            Vertex* far = Mesh::Apex(n);
            double o1 = Orient2d(P(pk), P(far), P(a)), o2 = Orient2d(P(pk), P(far), P(b));
            // a thin border triangle is carved off, never flipped with the
            // removed side (that would pull a far corner into the surface);
            // a flat one is flipped with a live neighbour only
            bool flippable = !thin && n.t->attr == 0.0 && !mesh.IsBounding(far) &&
                             !mesh.OnSegment(P(a), pk, far, tol) && !mesh.OnSegment(P(b), pk, far, tol) &&
                             ((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) &&
                             Orient2d(P(pk), P(a), P(far)) != 0 && Orient2d(P(pk), P(far), P(b)) != 0;
            if (flippable && mesh.HasSubseg(e)) {
                if (detach)
                    DissolveSegment(e);
                else
                    flippable = false;
            }
            if (flippable) {
                if (reshaped) {
                    reshaped->push_back(e.t);
                    reshaped->push_back(n.t);
                }
                mesh.Flip(e);
                Touch();
                return true;
            }
            if (thin) {
                t->attr = -1.0;
                return true;
            }
            // lose the corner instead
            if (mesh.IsBounding(pk)) continue;
            OTri around = Mesh::Lprev(e); // origin pk
            bool blocked = false;
            OTri w = around;
            star.clear();
            do {
                if (w.t == dummy) {
                    blocked = true;
                    break;
                }
                star.push_back(w.t);
                if (mesh.HasSubseg(w) && !detach) blocked = true;
                w = Mesh::Onext(w);
            } while (w.t != around.t && !blocked);
            if (blocked) continue;
            // the deletion's flips and its last merge reshape only triangles at pk
            if (reshaped) reshaped->insert(reshaped->end(), star.begin(), star.end());
            OTri d = around;
            if (!DeleteAt(*this, d, reshaped)) return false;
            OTri left = d;
            if (!Mesh::IsDead(left.t))
                for (int c = 0; c < 3; ++c)
                    if (mesh.IsBounding(left.t->v[c])) left.t->attr = -1.0;
            return true;
        }
        return false;
    };
    if (factor <= 0) {
        // Only flat triangles change: those with a corner on the opposite
        // edge and a neighbour across it. That test reads nothing but the
        // triangle's corners and which of its sides face the outside, so it
        // is made ahead for every record on the machine's threads, with the
        // records the walk is to look at (live at the start, in pool order).
        // The walk then goes straight to the next flat one: a triangle it
        // passes would change nothing. A change marks the later records it
        // reshaped, which are looked at as before; where constraints were
        // put back the test is made again for every record still ahead.
        struct Run {
            Triangle* items;
            std::size_t count, first;
        };
        std::vector<Run> runs;
        std::size_t handed = 0;
        mesh.triangles.ForEachRun([&](Triangle* items, std::size_t count) {
            if (!runs.empty() && runs.back().items + runs.back().count == items)
                runs.back().count += count;
            else
                runs.push_back({items, count, handed});
            handed += count;
        });
        const std::less<const Triangle*> before;
        std::vector<const Run*> byAddress(runs.size());
        for (std::size_t r = 0; r < runs.size(); ++r)
            byAddress[r] = &runs[r];
        std::sort(byAddress.begin(), byAddress.end(),
                  [&](const Run* x, const Run* y) { return before(x->items, y->items); });
        const auto placeOf = [&](const Triangle* t) {
            auto it = std::upper_bound(byAddress.begin(), byAddress.end(), t,
                                       [&](const Triangle* p, const Run* r) { return before(p, r->items); });
            if (it == byAddress.begin()) return SIZE_MAX;
            const Run* r = *(it - 1);
            return before(t, r->items + r->count) ? r->first + std::size_t(t - r->items) : SIZE_MAX;
        };
        const std::size_t words = (handed + 63) / 64;
        std::vector<std::uint64_t> member(words), flat(words);
        const auto isFlat = [&](const Triangle* t) {
            for (int k = 0; k < 3; ++k)
                if (Mesh::Dec(t->nb[k]).t != dummy &&
                    mesh.OnSegment(P(t->v[k]), t->v[kPlus1[k]], t->v[kMinus1[k]], tol))
                    return true;
            return false;
        };
        // the flatness of the records from `from` on (the first: which are
        // looked at, too); whole words per chunk
        const auto test = [&](std::size_t from, bool first) {
            const std::size_t start = from / 64 * 64;
            constexpr std::size_t kChunk = std::size_t(1) << 14;
            ParallelChunks(handed - start, kChunk, [&](int, std::size_t b, std::size_t e) {
                b += start;
                e += start;
                std::size_t r =
                    std::size_t(std::upper_bound(runs.begin(), runs.end(), b,
                                                 [](std::size_t i, const Run& x) { return i < x.first; }) -
                                runs.begin() - 1);
                for (std::size_t w = b / 64; w * 64 < e; ++w) {
                    std::uint64_t in = first ? 0 : member[w], on = 0;
                    const std::size_t end = std::min(e, w * 64 + 64);
                    for (std::size_t i = w * 64; i < end; ++i) {
                        while (i >= runs[r].first + runs[r].count)
                            ++r;
                        const Triangle* t = runs[r].items + (i - runs[r].first);
                        const std::uint64_t bit = std::uint64_t(1) << (i & 63);
                        if (Mesh::IsDead(t) || t->attr != 0.0) continue;
                        if (first) in |= bit;
                        if ((in & bit) && isFlat(t)) on |= bit;
                    }
                    member[w] = in;
                    flat[w] = on;
                }
            });
        };
        test(0, true);
        std::vector<Triangle*> changes;
        reshaped = &changes;
        std::size_t at = 0, r = 0;
        for (;;) {
            std::size_t w = at / 64;
            if (w >= words) break;
            std::uint64_t bits = flat[w] & (~std::uint64_t(0) << (at & 63));
            while (!bits && ++w < words)
                bits = flat[w];
            if (!bits) break;
            const std::size_t i = w * 64 + std::size_t(std::countr_zero(bits));
            at = i + 1;
            while (i >= runs[r].first + runs[r].count)
                ++r;
            Triangle* t = runs[r].items + (i - runs[r].first);
            if (Mesh::IsDead(t) || t->attr != 0.0) continue;
            changes.clear();
            any |= examine(t, 0);
            bool unknown = false;
            for (const Triangle* x : changes) {
                const std::size_t j = x ? placeOf(x) : SIZE_MAX;
                unknown |= !x;
                if (j != SIZE_MAX && j >= at && (member[j / 64] >> (j & 63) & 1))
                    flat[j / 64] |= std::uint64_t(1) << (j & 63);
            }
            if (unknown && at < handed) test(at, false);
        }
        reshaped = nullptr;
    } else {
        for (int pass = 0; pass < passes; ++pass) {
            bool changed = false;
            std::vector<Triangle*> list;
            list.reserve(mesh.triangles.Live());
            ForEachLive([&](Triangle* t) {
                if (t->attr == 0.0) list.push_back(t);
            });
            for (Triangle* t : list) {
                if (Mesh::IsDead(t) || t->attr != 0.0) continue;
                changed |= examine(t, pass);
            }
            any |= changed;
            if (!changed) break;
        }
    }
    if (any) {
        Touch();
        UpdateElevationRange();
    }
    return any ? 1 : 0;
}

// ---------------------------------------------------------------- break lines

int CTinImp::InsertBreakline(const std::vector<P3>& input, int revive, int mark) {
    if (input.size() < 2) return 0;
    std::vector<P3> pts;
    for (const P3& p : input)
        if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) pts.push_back(p);
    if (pts.size() < 2) return 0;
    Touch();
    std::vector<Vertex*> table;
    std::vector<int> results;
    InsertVertices(pts.data(), int(pts.size()), table, results, revive != 0);
    for (std::size_t i = 0; i < table.size(); ++i)
        if (!Counts(results[i])) table[i] = nullptr;
    int m = mark == -999 ? nextConstraintMark++ : mark;
    double tol = Tolerance();
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        Vertex* a = table[i];
        Vertex* b = table[i + 1];
        if (!a || !b || a == b) continue;
        struct Break {
            double x, y;
            Vertex* v;
        };
        std::vector<Break> breaks;
        std::vector<Triangle*> dead;
        double len = Dist(a->x, a->y, b->x, b->y);
        WalkSegment(a->x, a->y, b->x, b->y, tol, [&](const WalkLeg& l) {
            if (revive) {
                if (l.t.t->attr == -1.0) dead.push_back(l.t.t);
                OTri s = Mesh::Sym(l.t);
                if (l.alongEdge && s.t != mesh.dummytri() && s.t->attr == -1.0) dead.push_back(s.t);
            }
            if (l.to.kind == 2 && l.to.vertex != b)
                breaks.push_back({l.to.x, l.to.y, l.to.vertex});
            else if (l.crossesConstraint)
                breaks.push_back({l.to.x, l.to.y, nullptr});
        });
        for (Triangle* t : dead) {
            if (t->attr != -1.0 || Mesh::IsDead(t)) continue;
            std::vector<Triangle*> region;
            bool outer = false;
            CollectRemovedRegion({t, 0}, region, outer);
            for (Triangle* r : region)
                r->attr = 0.0;
        }
        Vertex* prev = a;
        for (const Break& k : breaks) {
            double z = len > 0 ? a->z + (b->z - a->z) * Dist(a->x, a->y, k.x, k.y) / len : a->z;
            Vertex* v = k.v;
            if (v) {
                v->z = z;
            } else {
                P3 p{k.x, k.y, z};
                std::vector<Vertex*> one;
                std::vector<int> r;
                InsertVertices(&p, 1, one, r, false);
                if (!Counts(r[0])) continue;
                v = one[0];
                v->z = z;
            }
            if (v != prev && v != b) {
                mesh.SettleLater(); // (the segment's flips, see below)
                mesh.InsertSegment(prev, v, m);
                prev = v;
            }
        }
        if (prev != b) {
            mesh.SettleLater();
            mesh.InsertSegment(prev, b, m);
        }
    }
    // The triangles the segments' flips and splits changed are settled: a
    // split of a constraint whose flips stopped at a vertex within the
    // tolerance of a diagonal, or a channel whose vertices lie a few
    // tolerances apart, leaves edges the exact test wants flipped.
    mesh.SettleDelaunay();
    mesh.hullsize = HideBoundingTriangles();
    mesh.RepairHullLink();
    mesh.edges = int((3 * mesh.triangles.Live() + std::size_t(mesh.hullsize)) / 2);
    if (mesh.triangles.Live() < 8000) {
        // The flat triangles go (a corner within the tolerance of the
        // opposite edge: flipped away, or the corner deleted); a flip that
        // was no Delaunay flip is taken back (among points a few tolerances
        // apart a flat triangle is one of their Delaunay triangles).
        mesh.SettleLater();
        RemoveThinTriangles(0, 0.0);
        if (mesh.SettleDelaunay()) mesh.hullsize = HideBoundingTriangles();
    }
    UpdateElevationRange();
    Touch();
    return 1;
}

int CTinImp::InsertDrapedPolyline(const std::vector<P3>& points, int mark) {
    std::vector<Polyline> pieces;
    DrapePolyline(points, pieces);
    if (pieces.empty()) return 0;
    for (const Polyline& p : pieces)
        if (InsertBreakline(p, 0, mark) != 1) return 0;
    return 1;
}

int CTinImp::InsertDrapedSegment(const P3& from, const P3& to) {
    return InsertDrapedPolyline({from, to}, -999);
}

// ---------------------------------------------------------------- clipping

int CTinImp::FindFreeMark() {
    const int window = 80000;
    for (long long base = 0;; base += window) {
        std::vector<char> used(window, 0);
        Pool<Subseg>::Cursor c(mesh.subsegs);
        while (Subseg* s = c.Next())
            if (!Mesh::IsDead(s) && s->mark >= base && s->mark < base + window)
                used[std::size_t(s->mark - base)] = 1;
        for (int k = 8; k < window; ++k)
            if (!used[std::size_t(k)]) return int(base + k);
    }
}

int CTinImp::BuildFromBoundary(const std::vector<P3>& polygon) {
    std::vector<P3> ring(polygon);
    if (ring.empty()) return 0;
    const P3 &f = ring.front(), &l = ring.back();
    // A ring whose last point lies within this of its first is closed.
    constexpr double kRingClosed = 1e-10;
    if (Dist(f.x, f.y, l.x, l.y) > kRingClosed || std::fabs(f.z - l.z) > kRingClosed) ring.push_back(f);
    if (!InsertBreakline(ring, 1, -999)) return 0;
    // removal spreads from the removed triangles up to the constraints
    std::vector<Triangle*> stack;
    Pool<Triangle>::Cursor c(mesh.triangles);
    while (Triangle* t = c.Next())
        if (!Mesh::IsDead(t) && t->attr == -1.0) stack.push_back(t);
    while (!stack.empty()) {
        Triangle* t = stack.back();
        stack.pop_back();
        for (int o = 0; o < 3; ++o) {
            OTri e{t, o};
            OTri n = Mesh::Sym(e);
            if (n.t == mesh.dummytri() || n.t->attr != 0.0 || mesh.HasSubseg(e)) continue;
            n.t->attr = -1.0;
            stack.push_back(n.t);
        }
    }
    UpdateElevationRange();
    Touch();
    return 1;
}

int CTinImp::SetInnerBoundary(const std::vector<P3>& polygon, int show, int insert, int inside,
                              int deleteVertices) {
    if (show && inside) deleteVertices = 0;
    std::vector<P3> pts;
    for (const P3& p : polygon)
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
    while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y)
        pts.pop_back();
    if (pts.size() < 3) return 0;
    CKvCGALPolygon poly;
    for (const P3& p : pts)
        poly.Add(KvPoint2d(p.x, p.y));
    if (poly.IsClockwise()) poly.ReverseOrientation();
    if (!poly.IsSimple()) {
        KernelTrace(L"KV::边界可能存在自相交情况!");
        for (const P3& p : pts)
            KernelTrace(L"KV::bou %.9f,%.9f", p.x, p.y);
        return 0;
    }
    // an empty terrain becomes the polygon (checked like any other)
    if (insert && !inside && mesh.triangles.Live() < 2) return BuildFromBoundary(polygon);
    Touch();
    if (mesh.triangles.Live() < 8000) RemoveThinTriangles(0, 0.0);
    int m = FindFreeMark();
    if (insert) {
        std::vector<P3> ring(pts);
        ring.push_back(pts[0]);
        InsertDrapedPolyline(ring, m);
    }
    double tol = Tolerance();
    // Each outline edge's box, widened so far that a point outside it is
    // farther than the tolerance from the edge's closest point to the last
    // bit (rounding of the closest point and of the distance included): the
    // exact distance test runs only inside it.
    std::vector<std::array<double, 4>> near(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const P3& a = pts[i];
        const P3& b = pts[(i + 1) % pts.size()];
        const double r = 2 * tol + 8 * DBL_EPSILON *
                                       (std::max(std::fabs(a.x), std::fabs(b.x)) +
                                        std::max(std::fabs(a.y), std::fabs(b.y)));
        near[i] = {std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r,
                   std::max(a.y, b.y) + r};
    }
    auto onOutline = [&](double x, double y) {
        double p[2] = {x, y};
        for (std::size_t i = pts.size(); i-- > 0;) {
            const std::array<double, 4>& box = near[i];
            if (x < box[0] || y < box[1] || x > box[2] || y > box[3]) continue;
            const P3& a = pts[i];
            const P3& b = pts[(i + 1) % pts.size()];
            double c[2];
            double pa[2] = {a.x, a.y}, pb[2] = {b.x, b.y};
            ClosestOnSegment(p, pa, pb, c);
            if (Dist(c[0], c[1], x, y) <= tol) return true;
        }
        return false;
    };
    double bx0 = pts[0].x, bx1 = bx0, by0 = pts[0].y, by1 = by0;
    for (const P3& p : pts) {
        bx0 = std::min(bx0, p.x);
        bx1 = std::max(bx1, p.x);
        by0 = std::min(by0, p.y);
        by1 = std::max(by1, p.y);
    }
    bx0 -= 2 * tol;
    by0 -= 2 * tol;
    bx1 += 2 * tol;
    by1 += 2 * tol;
    std::unordered_map<const Vertex*, int> sides;
    auto classify = [&](const Vertex* v) {
        return v->x < bx0 || v->x > bx1 || v->y < by0 || v->y > by1 ? -1
               : onOutline(v->x, v->y)                              ? 0
                                                                    : poly.BoundedSide(KvPoint2d(v->x, v->y));
    };
    // A vertex's side depends on its plan point alone: without deletions
    // every vertex's is found ahead in parallel chunks, and the vertex's
    // scratch number holds its place in `found` while the triangles are
    // walked (a map of a million vertices cost more than the walk). (The
    // vertices to delete are taken in the order of the map, which then must
    // be filled as it was.)
    std::vector<Vertex*> all;
    std::vector<signed char> found;
    struct ScratchReset { // the scratch numbers are -1 outside the insertion runs
        std::vector<Vertex*>& all;
        ~ScratchReset() {
            for (Vertex* v : all)
                v->seq = -1;
        }
    } reset{all};
    if (!deleteVertices) {
        all.reserve(mesh.vertices.Live());
        Pool<Vertex>::Cursor c(mesh.vertices);
        while (Vertex* v = c.Next())
            if (v->type != kDeadVertex) all.push_back(v);
        found.resize(all.size());
        ParallelChunks(all.size(), 8192, [&](int, std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                found[i] = static_cast<signed char>(classify(all[i]));
                all[i]->seq = int(i);
            }
        });
    } else {
        sides.reserve(mesh.vertices.Live() / 5 + 1);
    }
    auto side = [&](const Vertex* v) {
        if (!deleteVertices && v->seq >= 0) return int(found[std::size_t(v->seq)]);
        auto it = sides.find(v);
        if (it != sides.end()) return it->second;
        const int s = classify(v);
        sides.emplace(v, s);
        return s;
    };
    const int acted = inside ? 1 : -1;
    std::vector<Vertex*> doomed;
    Pool<Triangle>::Cursor c(mesh.triangles);
    while (Triangle* t = c.Next()) {
        if (Mesh::IsDead(t)) continue;
        if (mesh.IsBounding(t->v[0]) || mesh.IsBounding(t->v[1]) || mesh.IsBounding(t->v[2])) continue;
        int es[3];
        for (int i = 0; i < 3; ++i) {
            const Vertex* a = t->v[i];
            const Vertex* b = t->v[(i + 1) % 3];
            int sa = side(a), sb = side(b);
            es[i] = sa != 0 ? sa : sb;
            if (sa == 0 && sb == 0) {
                // the edge between corners i and i + 1 is the apex edge of orientation (i + 2) % 3
                OTri e{t, (i + 2) % 3};
                OSub s = Mesh::Tspivot(e);
                if (s.s != mesh.dummysub() && s.s->mark == m) {
                    es[i] = 0;
                } else {
                    double mx = (a->x + b->x) / 2, my = (a->y + b->y) / 2;
                    es[i] = mx < bx0 || mx > bx1 || my < by0 || my > by1 ? -1
                            : onOutline(mx, my)                          ? 0
                                                : poly.BoundedSide(KvPoint2d(mx, my));
                }
            }
        }
        for (int i = 0; i < 3; ++i)
            if (es[i] == acted) DissolveSegment({t, (i + 2) % 3});
        bool anyIn = es[0] == 1 || es[1] == 1 || es[2] == 1;
        bool anyOut = es[0] == -1 || es[1] == -1 || es[2] == -1;
        if (!inside && anyOut && !anyIn) t->attr = -1.0;
        if (inside && anyIn && !anyOut) t->attr = show ? 0.0 : -1.0;
    }
    if (deleteVertices) {
        for (auto& [v, s] : sides)
            if (s == acted) doomed.push_back(const_cast<Vertex*>(v));
        bool range = false;
        for (Vertex* v : doomed) {
            if (v->type == kDeadVertex || mesh.IsBounding(v)) continue;
            OTri t;
            double p[2] = {v->x, v->y};
            if (mesh.Locate(p, t, {}) != kOnVertex || Mesh::Org(t) != v) continue;
            double z = v->z;
            if (DeleteAt(*this, t)) range |= z == m_zMin || z == m_zMax;
        }
        if (range) UpdateElevationRange();
    }
    Touch();
    return 1;
}

// ---------------------------------------------------------------- interpolated points

bool CTinImp::InsertInterpolatedPoint(double x, double y, double& z) {
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    OTri w;
    LocateResult r = LocateLive(x, y, w);
    if (r == kOutside) return false;
    if (r == kOnVertex) {
        z = Mesh::Org(w)->z;
        return true;
    }
    if (r == kOnEdge) {
        OTri n = Mesh::Sym(w);
        if (!IsLive(w.t) || !IsLive(n.t)) return false;
    }
    // the vertex goes in at the surface's linear value, which it keeps unless
    // the neighbour weights can be formed
    double linear = 0;
    if (!Interpolate(x, y, linear)) return false;
    P3 p{x, y, linear};
    std::vector<Vertex*> one;
    std::vector<int> res;
    InsertVertices(&p, 1, one, res, false);
    UpdateElevationRange();
    if (res[0] != kInserted && res[0] != kEncroaching) return false;
    OTri t;
    if (LocateLive(x, y, t) != kOnVertex) return false;
    Vertex* v = Mesh::Org(t);
    std::vector<const Vertex*> nb;
    OTri s = t;
    do {
        if (s.t == mesh.dummytri()) return false;
        nb.push_back(Mesh::Dest(s));
        s = Mesh::Onext(s);
    } while (s.t != t.t && nb.size() < 100000);
    std::size_t n = nb.size();
    if (n < 3) return false;
    for (const Vertex* q : nb)
        if (mesh.IsBounding(q)) return false;
    // cell corners: C_k is the meeting point of the bisectors of v-N_k and v-N_k+1
    std::vector<double> cx(n), cy(n);
    for (std::size_t k = 0; k < n; ++k) {
        const Vertex* a = nb[k];
        const Vertex* b = nb[(k + 1) % n];
        Line la = PerpendicularThrough(LineThroughPoints(v->x, v->y, a->x, a->y), (v->x + a->x) / 2,
                                       (v->y + a->y) / 2);
        Line lb = PerpendicularThrough(LineThroughPoints(v->x, v->y, b->x, b->y), (v->x + b->x) / 2,
                                       (v->y + b->y) / 2);
        if (!IntersectLines(la, lb, cx[k], cy[k])) return false;
    }
    double sum = 0, acc = 0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t prev = (k + n - 1) % n;
        double len = Dist(cx[prev], cy[prev], cx[k], cy[k]);
        // the cell edge lies on the bisector, half the neighbour's distance
        // away; measuring to the bisector keeps planes exact
        double d = Dist(nb[k]->x, nb[k]->y, x, y) / 2;
        if (!(d > 0)) return false;
        double wk = len / d;
        sum += wk;
        acc += wk * nb[k]->z;
    }
    if (!(sum > 0) || !std::isfinite(acc / sum)) return false;
    v->z = acc / sum;
    z = v->z;
    UpdateElevationRange();
    return true;
}

} // namespace trimesh
