/*
 * Tests a mesh in four passes and returns at the first fault, so a later pass can rely on what an
 * earlier one established. The triangle pass checks corners, neighbour links and constraint glue,
 * and collects each corner it meets. The constraint pass then follows the glue from the other end,
 * the hull link is tested, and the vertex pass looks up each live vertex in the collected set.
 */
#include "check.h"

#include "mesh.h"
#include "predicates.h"

#include <cstdio>
#include <unordered_set>

namespace trimesh {

namespace {

// A null vertex prints as (0,0). Nine significant digits leave two decimals on a coordinate like
// 3000003.25, so closer vertices can print alike.
std::string At(const char* what, const Vertex* a, const Vertex* b) {
    char buf[256];
    std::snprintf(buf, sizeof buf, "%s at (%.9g,%.9g)-(%.9g,%.9g)", what, a ? a->x : 0.0, a ? a->y : 0.0,
                  b ? b->x : 0.0, b ? b->y : 0.0);
    return buf;
}

} // namespace

std::string CheckMesh(Mesh& m, bool delaunay) {
    Triangle* dummy = m.dummytri();
    Subseg* dsub = m.dummysub();
    std::unordered_set<const Vertex*> used;
    Pool<Triangle>::Cursor c(m.triangles);
    while (Triangle* t = c.Next()) {
        if (Mesh::IsDead(t)) continue;
        for (int k = 0; k < 3; ++k) {
            // Null and dead corners must be ruled out first, because the orientation test below
            // reads all three.
            if (!t->v[k]) return "triangle with a null corner";
            if (t->v[k]->type == kDeadVertex || t->v[k]->type == kUndeadVertex)
                return At("triangle corner is not a mesh vertex", t->v[k], t->v[k]);
            used.insert(t->v[k]);
        }
        OTri h{t, 0};
        // Zero counts as a fault too: three collinear corners fail.
        if (Orient2d(&Mesh::Org(h)->x, &Mesh::Dest(h)->x, &Mesh::Apex(h)->x) <= 0)
            return At("triangle not counter-clockwise", Mesh::Org(h), Mesh::Dest(h));
        for (int o = 0; o < 3; ++o) {
            OTri e{t, o};
            OTri n = Mesh::Sym(e);
            if (n.t != dummy) {
                if (Mesh::IsDead(n.t)) return At("link to a freed triangle", Mesh::Org(e), Mesh::Dest(e));
                if (!(Mesh::Sym(n) == e)) return At("links not symmetric", Mesh::Org(e), Mesh::Dest(e));
                // Both triangles run counter-clockwise, so their shared edge has opposite
                // directions: a to b here is b to a in the neighbour.
                if (Mesh::Org(n) != Mesh::Dest(e) || Mesh::Dest(n) != Mesh::Org(e))
                    return At("corners differ across an edge", Mesh::Org(e), Mesh::Dest(e));
            }
            OSub s = Mesh::Tspivot(e);
            if (s.s != dsub) {
                if (Mesh::IsDead(s.s)) return At("glue to a freed constraint", Mesh::Org(e), Mesh::Dest(e));
                if (Mesh::Stpivot(s).t != t || Mesh::Stpivot(s).o != o)
                    return At("constraint glue not symmetric", Mesh::Org(e), Mesh::Dest(e));
                if (Mesh::Sorg(s) != Mesh::Dest(e) || Mesh::Sdest(s) != Mesh::Org(e))
                    return At("constraint ends differ from its edge", Mesh::Org(e), Mesh::Dest(e));
                if (n.t != dummy) {
                    OSub ns = Mesh::Tspivot(n);
                    // The two triangles hold opposite sides of one constraint: side 0 here
                    // requires side 1 there.
                    if (ns.s != s.s || ns.o != 1 - s.o)
                        return At("constraint glued on one side only", Mesh::Org(e), Mesh::Dest(e));
                }
            } else if (n.t != dummy && Mesh::Tspivot(n).s != dsub) {
                return At("constraint glued on one side only", Mesh::Org(e), Mesh::Dest(e));
            }
            if (!delaunay || n.t == dummy || s.s != dsub) continue;
            if (t->attr != 0.0 || n.t->attr != 0.0) continue;
            Vertex *a = Mesh::Org(e), *b = Mesh::Dest(e), *ap = Mesh::Apex(e), *far = Mesh::Apex(n);
            if (m.IsBounding(a) || m.IsBounding(b) || m.IsBounding(ap) || m.IsBounding(far)) continue;
            // Only a strictly positive result fails, so four corners on one circle, such as a
            // square's, pass with either diagonal.
            if (InCircle(&a->x, &b->x, &ap->x, &far->x) > 0) return At("edge not locally Delaunay", a, b);
        }
    }
    Pool<Subseg>::Cursor sc(m.subsegs);
    while (Subseg* s = sc.Next()) {
        if (Mesh::IsDead(s)) continue;
        for (int side = 0; side < 2; ++side) {
            OTri t = Mesh::Stpivot({s, side});
            // One side may be unglued, as on a boundary edge; both sides unglued is refused below.
            if (t.t == dummy) continue;
            if (Mesh::IsDead(t.t)) return "constraint glued to a freed triangle";
            OSub back = Mesh::Tspivot(t);
            if (back.s != s || back.o != side) return "constraint glue not symmetric";
        }
        if (Mesh::Stpivot({s, 0}).t == dummy && Mesh::Stpivot({s, 1}).t == dummy)
            return "constraint glued nowhere";
    }
    OTri hull = m.HullStart();
    // A mesh without triangles has no boundary edge to link to, so it skips this test.
    if (m.triangles.Live() > 0) {
        if (hull.t == dummy || Mesh::IsDead(hull.t)) return "outer-space link on no triangle";
        if (Mesh::Sym(hull).t != dummy) return "outer-space link not on a boundary edge";
    }
    Pool<Vertex>::Cursor vc(m.vertices);
    while (Vertex* v = vc.Next()) {
        if (v->type == kDeadVertex || v->type == kUndeadVertex) continue;
        // Corners of triangles with a nonzero attr count as used, since the first pass collects
        // them as well.
        if (!used.count(v)) return At("vertex in no triangle", v, v);
    }
    return {};
}

} // namespace trimesh
