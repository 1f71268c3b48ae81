// The flat-triangle removal walks from one flat triangle to the next after
// testing every record ahead on the threads; the thin-triangle passes walk a
// list of the live triangles. Both must leave the terrain, its records in
// pool order, the free records and the random sampling state exactly as the
// removal that looked at every listed triangle in turn (kept here as the
// reference), for any number of threads.
#include "check.h"
#include "geom.h"
#include "parallel.h"
#include "predicates.h"
#include "surveyorigin.h"
#include "tinimp.h"
#include "trimesh/tin.h"
#include "workerlimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

using trimesh::WorkerLimit;

using trimesh::ClosestOnSegment;
using trimesh::CTinImp;
using trimesh::HoleStates;
using trimesh::InCircle;
using trimesh::kMinus1;
using trimesh::kOnVertex;
using trimesh::kPlus1;
using trimesh::Mesh;
using trimesh::Orient2d;
using trimesh::OTri;
using trimesh::P;
using trimesh::Snapshot;
using trimesh::Triangle;
using trimesh::Vertex;

double Dist(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

// ---- the removal as it was: a list of the live triangles, each looked at
// in turn (the flatness tested ahead in windows, taken where unchanged)

// Lawson flips over the triangles around the given vertices until every
// unconstrained edge between two triangles of one state is locally Delaunay.
void RefRestoreDelaunayAround(Mesh& m, const std::vector<Vertex*>& around) {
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
// dissolved for the deletion and put back when it fails.
bool RefDeleteAt(CTinImp& tin, OTri t) {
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
        RefRestoreDelaunayAround(m, link);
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
    // the vertex stays, its star flipped back to the Delaunay one
    link.push_back(v);
    RefRestoreDelaunayAround(m, link);
    if (!kept.empty()) m.SettleLater();
    for (const Kept& k : kept)
        m.InsertSegment(v, k.other, k.mark);
    tin.Touch();
    return false;
}

int ReferenceRemoveThinTriangles(CTinImp& tin, int detach, double factor) {
    Mesh& mesh = tin.mesh;
    int passes = factor > 0 ? 20 : 1;
    bool any = false;
    double tol = tin.Tolerance();
    Triangle* dummy = mesh.dummytri();
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        std::vector<Triangle*> list;
        list.reserve(mesh.triangles.Live());
        tin.ForEachLive([&](Triangle* t) {
            if (t->attr == 0.0) list.push_back(t);
        });
        // Without a factor only flat triangles change: those with a corner
        // on the opposite edge and a neighbour across it. That test reads
        // nothing but the triangle's corners and which of its sides face the
        // outside, so it is made ahead for a window of the list in chunks on
        // the machine's threads, and taken for a triangle that still has the
        // corners and outer sides it had then (a change before it may have
        // reshaped it: then it is looked at here as before).
        struct Ahead {
            const Vertex* v[3];
            int outer;
            bool flat;
        };
        const bool ahead = factor <= 0 && pass == 0;
        constexpr std::size_t kWindow = std::size_t(1) << 18, kChunk = std::size_t(1) << 14;
        std::vector<Ahead> window(ahead ? std::min(kWindow, list.size()) : 0);
        auto sides = [dummy](const Triangle* t) {
            int outer = 0;
            for (int k = 0; k < 3; ++k)
                if (Mesh::Dec(t->nb[k]).t == dummy) outer |= 1 << k;
            return outer;
        };
        for (std::size_t at = 0; at < list.size(); ++at) {
            if (ahead && at % kWindow == 0) {
                trimesh::ParallelChunks(
                    std::min(kWindow, list.size() - at), kChunk, [&](int, std::size_t b, std::size_t e) {
                        for (std::size_t i = b; i < e; ++i) {
                            const Triangle* t = list[at + i];
                            Ahead& a = window[i];
                            a = {{t->v[0], t->v[1], t->v[2]}, sides(t), true};
                            if (Mesh::IsDead(t) || t->attr != 0.0) continue; // decided below
                            a.flat = false;
                            for (int k = 0; k < 3 && !a.flat; ++k)
                                a.flat = !(a.outer >> k & 1) &&
                                         mesh.OnSegment(P(t->v[k]), t->v[kPlus1[k]], t->v[kMinus1[k]], tol);
                        }
                    });
            }
            Triangle* t = list[at];
            if (Mesh::IsDead(t) || t->attr != 0.0) continue;
            if (ahead) {
                const Ahead& a = window[at % kWindow];
                if (!a.flat && a.v[0] == t->v[0] && a.v[1] == t->v[1] && a.v[2] == t->v[2] &&
                    a.outer == sides(t))
                    continue;
            }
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
                        tin.DissolveSegment(e);
                    else
                        flippable = false;
                }
                if (flippable) {
                    mesh.Flip(e);
                    tin.Touch();
                    changed = true;
                    break;
                }
                if (thin) {
                    t->attr = -1.0;
                    changed = true;
                    break;
                }
                // lose the corner instead
                if (mesh.IsBounding(pk)) continue;
                OTri around = Mesh::Lprev(e); // origin pk
                bool blocked = false;
                OTri w = around;
                do {
                    if (w.t == dummy) {
                        blocked = true;
                        break;
                    }
                    if (mesh.HasSubseg(w) && !detach) blocked = true;
                    w = Mesh::Onext(w);
                } while (w.t != around.t && !blocked);
                if (blocked) continue;
                OTri d = around;
                if (RefDeleteAt(tin, d)) {
                    changed = true;
                    OTri left = d;
                    if (!Mesh::IsDead(left.t))
                        for (int c = 0; c < 3; ++c)
                            if (mesh.IsBounding(left.t->v[c])) left.t->attr = -1.0;
                }
                break;
            }
        }
        any |= changed;
        if (!changed) break;
    }
    if (any) {
        tin.Touch();
        tin.UpdateElevationRange();
    }
    return any ? 1 : 0;
}

// ---- generated terrains

// A grid of side × side points 5 m apart (jittered; with `onEdges` jittered
// across the rows only, and a point 1 mm beside the middle of every other
// row's segments: a flat triangle at any tolerance above that), a break line
// along every row and four across them, and a few removed triangles (thin
// border triangles at their edges).
void MakeTerrain(CTin& tin, int side, bool onEdges) {
    AcGePoint3dArray pts;
    std::uint32_t r = 4711;
    auto next = [&r] {
        r = r * 1664525u + 1013904223u;
        return double(r >> 8) / double(1u << 24);
    };
    std::vector<AcGePoint3dArray> lines(4 + std::size_t(side));
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            const double x = kX0 + i * 5.0 + (onEdges ? 0.0 : next() * 2.0), y = kY0 + j * 5.0 + next() * 2.0;
            pts.append(AcGePoint3d(x, y, 100.0 + 10.0 * std::sin(i * 0.1) + j * 0.05 + next()));
            lines[4 + std::size_t(j)].append(pts.last());
            if (onEdges && j % 2 == 0 && i + 1 < side)
                pts.append(AcGePoint3d(x + 2.5, y + 0.001, 100.0 + next()));
        }
    const double w = side * 5.0;
    const double ends[4][4] = {{3.1, 7.3, w - 6.2, w - 4.9},
                               {2.7, w - 8.1, w - 3.3, 5.6},
                               {1.2, w / 2, w - 1.7, w / 2 + 0.4},
                               {w / 3, 2.2, w / 3 + 0.3, w - 2.9}};
    AcGeVoidPointerArray all;
    for (int k = 0; k < 4; ++k) {
        // a few points along each line, so that it passes vertices of its own
        for (int m = 0; m <= 4; ++m) {
            const double f = m / 4.0;
            lines[std::size_t(k)].append({kX0 + ends[k][0] + f * (ends[k][2] - ends[k][0]),
                                          kY0 + ends[k][1] + f * (ends[k][3] - ends[k][1]), 101.0 + k + f});
        }
        all.append(&lines[std::size_t(k)]);
    }
    for (std::size_t k = 4; k < lines.size(); ++k)
        if (lines[k].length() > 1) all.append(&lines[k]);
    CTin built(pts, all, 0, 0, 0);
    tin = built;
    for (double f : {0.21, 0.5, 0.77, 0.93}) {
        CTinTriangle t;
        if (tin.FindTriangle(kX0 + f * w, kY0 + (1 - f) * w, t)) tin.HideTriangle(t);
    }
}

// Every triangle record in pool order (dead ones as such): corners, links as
// places in pool order, constraints and state; the hull link; the sampling
// state.
std::vector<std::int64_t> Records(CTinImp& tin) {
    Snapshot numbered; // numbers the vertices
    tin.TakeSnapshot(numbered);
    Mesh& m = tin.mesh;
    std::unordered_map<const Triangle*, std::int64_t> place{{m.dummytri(), -1}};
    {
        trimesh::Pool<Triangle>::Cursor c(m.triangles);
        std::int64_t n = 0;
        while (Triangle* t = c.Next())
            place[t] = n++;
    }
    std::vector<std::int64_t> out;
    auto link = [&](std::uintptr_t e) {
        const OTri o = Mesh::Dec(e);
        return place.at(o.t) * 4 + o.o;
    };
    trimesh::Pool<Triangle>::Cursor c(m.triangles);
    while (Triangle* t = c.Next()) {
        if (Mesh::IsDead(t)) {
            out.push_back(-9);
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            out.push_back(t->v[k] ? t->v[k]->number : -2);
            out.push_back(link(t->nb[k]));
            out.push_back(Mesh::SDec(t->ss[k]).s == m.dummysub() ? 0 : 1);
        }
        std::int64_t attr;
        std::memcpy(&attr, &t->attr, 8);
        out.push_back(attr);
    }
    out.push_back(link(m.dummytri()->nb[0]));
    out.push_back(std::int64_t(m.randomSeed));
    out.push_back(std::int64_t(m.triangles.Live()));
    out.push_back(std::int64_t(m.triangles.Handed()));
    std::int64_t z[2];
    std::memcpy(z, &tin.m_zMin, 8);
    std::memcpy(z + 1, &tin.m_zMax, 8);
    out.insert(out.end(), z, z + 2);
    return out;
}

struct Outcome {
    int result = -1;
    std::vector<std::int64_t> records, later; // after the removal, after more points
    std::vector<std::uint8_t> stream;
};

// The removal (or the reference's) on a terrain rebuilt from `s`, then a few
// points inserted (they take freed records and locate by sampling).
template <class F> Outcome RemoveAndGoOn(const Snapshot& s, double tolerance, F remove) {
    Outcome o;
    CTinImp tin;
    EXPECT_TRUE(tin.RebuildFrom(s));
    tin.SetTolerance(tolerance);
    // (a deletion that fails and cannot put its constraints back throws:
    // then the records as the throw left them)
    try {
        o.result = remove(tin);
    } catch (CException* e) {
        e->Delete();
        o.result = -2;
    }
    try {
        o.records = Records(tin);
    } catch (CException* e) {
        e->Delete();
    }
    if (o.result == -2) return o;
    Snapshot after;
    tin.TakeSnapshot(after);
    o.stream = trimesh::WriteSnapshot(after);
    EXPECT_EQ(trimesh::CheckMesh(tin.mesh, false), "");
    std::vector<trimesh::P3> more;
    for (int k = 0; k < 40; ++k)
        more.push_back({kX0 + 7.3 + k * 9.1, kY0 + 11.9 + (k * 37 % 400) * 1.1, 120.0});
    Vertex* last = nullptr;
    std::vector<int> status;
    tin.InsertPoints(more, last, status);
    o.later = Records(tin);
    return o;
}

TEST(ThinRemoval, SameAsLookingAtEveryTriangleForAnyThreadCount) {
    struct Case {
        bool onEdges;
        double tolerance;
        int detach;
        double factor;
        int result; // -2: a failed deletion cannot put its constraints back
    } cases[] = {
        {false, 0.6, 1, 0.0, 1},  // many flat triangles: flips and deletions reshape later ones
        {false, 0.6, 0, 0.0, 1},  // corners on constraints stay
        {true, 0.01, 1, 0.0, 1},  // corners 1 mm beside an edge, as an overlay leaves them
        {true, 1.0, 1, 0.0, 1},   // failed deletions put constraints back
        {true, 2.0, 1, 0.0, 1},   // a constraint put back at a vertex within the tolerance of another
        {true, 0.01, 0, 0.25, 1}, // thin border triangles carved over several passes
        {false, 0.3, 1, 0.3, 1},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.onEdges << " " << c.tolerance << " " << c.detach << " " << c.factor);
        CTin source;
        MakeTerrain(source, 42, c.onEdges);
        Snapshot s;
        source.Imp()->TakeSnapshot(s);
        const Outcome want = RemoveAndGoOn(s, c.tolerance, [&](CTinImp& t) {
            WorkerLimit guard(3);
            return ReferenceRemoveThinTriangles(t, c.detach, c.factor);
        });
        EXPECT_EQ(want.result, c.result);
        for (int limit : {1, 3, 8}) {
            SCOPED_TRACE(limit);
            WorkerLimit guard(limit);
            const Outcome got = RemoveAndGoOn(
                s, c.tolerance, [&](CTinImp& t) { return t.RemoveThinTriangles(c.detach, c.factor); });
            EXPECT_EQ(got.result, want.result);
            EXPECT_EQ(got.stream, want.stream);
            EXPECT_EQ(got.records, want.records);
            EXPECT_EQ(got.later, want.later);
        }
    }
}

} // namespace
