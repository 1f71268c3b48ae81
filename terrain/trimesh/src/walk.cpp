// Straight plan walks through the mesh and the queries built on them:
// draping, paths, sections and the ray intersection.
#include "geom.h"
#include "predicates.h"
#include "tinimp.h"
#include "trimesh/trace.h"

#include <cmath>

namespace trimesh {

namespace {

int Sgn(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}

double Dist(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

// Crossing of the line p-q with the segment u-w (known to cross it).
void Crossing(const double* p, const double* q, const Vertex* u, const Vertex* w, double& x, double& y) {
    // The two values have opposite signs for a true crossing, so t is the share of u-w before the
    // line: du = -2 and dw = 6 give -2 / -8 = 0.25.
    double du = Orient2d(p, q, P(u)), dw = Orient2d(p, q, P(w));
    double t = du / (du - dw);
    // Written as negations so that a NaN from 0 / 0 also ends up as t = 0, which gives u itself.
    if (!(t >= 0)) t = 0;
    if (!(t <= 1)) t = 1;
    x = u->x + (w->x - u->x) * t;
    y = u->y + (w->y - u->y) * t;
}

} // namespace

// A vertex gives its own height, an edge point is interpolated along its edge, and only other
// points use the plane of `t`. An edge 10 long rising from 100 to 104 gives 101 at 2.5 from its
// origin.
double CTinImp::ElevationAt(const WalkPoint& p, OTri t) const {
    if (p.kind == 2) return p.vertex->z;
    if (p.kind == 1) {
        const Vertex* o = Mesh::Org(p.edge);
        const Vertex* d = Mesh::Dest(p.edge);
        double len = Dist(o->x, o->y, d->x, d->y);
        double s = len > 0 ? Dist(p.x, p.y, o->x, o->y) / len : 0.0;
        return o->z + (d->z - o->z) * s;
    }
    const Vertex* a = Mesh::Org(t);
    const Vertex* b = Mesh::Dest(t);
    const Vertex* c = Mesh::Apex(t);
    // Three corners in one line have no plane to evaluate, so the origin's height stands in.
    if (Orient2d(P(a), P(b), P(c)) == 0) return a->z;
    return PlaneHeight({a->x, a->y, a->z}, {b->x, b->y, b->z}, {c->x, c->y, c->z}, p.x, p.y);
}

// A leg along an edge borders two triangles and counts when either is live; a leg through the
// interior depends on its own triangle alone.
bool CTinImp::LegLive(const WalkLeg& l) const {
    if (IsLive(l.t.t)) return true;
    return l.alongEdge && IsLive(Mesh::Sym(l.t).t);
}

// Walks as a state machine: from a vertex it turns to the triangle ahead, from inside a triangle
// it looks for the way out, and then it crosses edge after edge. Each leg starts where the one
// before ended. A false result can come after some legs were already emitted, so callers must cope
// with a partial walk.
bool CTinImp::WalkSegmentImpl(double ax, double ay, double bx, double by, double snap, void* ctx,
                              void (*emit)(void*, const WalkLeg&)) {
    Triangle* dummy = mesh.dummytri();
    const double b[2] = {bx, by};
    double a[2] = {ax, ay};
    OTri t;
    LocateResult r = mesh.Locate(a, t, StartNear(ax, ay));
    if (r == kOutside || !t.t || t.t == dummy) return false;
    // Upper bound on steps, so that a walk that keeps circling ends with a trace line and false.
    // With a Live() of 100 it allows 464 steps.
    std::size_t guard = 4 * mesh.triangles.Live() + 64;
    WalkPoint cur;
    cur.x = ax;
    cur.y = ay;
    auto leg = [&](OTri tri, const WalkPoint& to, bool along, bool constrained) {
        WalkLeg l;
        l.t = tri;
        l.from = cur;
        l.to = to;
        l.alongEdge = along;
        l.crossesConstraint = constrained;
        emit(ctx, l);
        // `cur` moves on only after the leg is emitted; code after a call to leg sees the new
        // position.
        cur = to;
    };
    auto atVertex = [&](Vertex* v) {
        WalkPoint p;
        p.x = v->x;
        p.y = v->y;
        p.kind = 2;
        p.vertex = v;
        return p;
    };
    auto atEnd = [&](OTri tri) {
        // the end point, as a vertex or an edge point of `tri` when it is one
        WalkPoint p;
        p.x = bx;
        p.y = by;
        // Corners are tried before edges, because a corner also lies on two of the edges and would
        // be reported as an edge point.
        for (int k = 0; k < 3; ++k) {
            OTri e{tri.t, k};
            Vertex* o = Mesh::Org(e);
            if (o->x == bx && o->y == by) return atVertex(o);
        }
        for (int k = 0; k < 3; ++k) {
            OTri e{tri.t, k};
            if (Orient2d(P(Mesh::Org(e)), P(Mesh::Dest(e)), b) == 0) {
                p.kind = 1;
                p.edge = e;
                return p;
            }
        }
        return p;
    };
    if (r == kOnVertex) {
        cur = atVertex(Mesh::Org(t));
    } else if (r == kOnEdge) {
        double c[2];
        // The start is moved onto the edge itself, so the first leg may begin slightly off (ax,
        // ay).
        ClosestOnSegment(a, P(Mesh::Org(t)), P(Mesh::Dest(t)), c);
        cur.x = c[0];
        cur.y = c[1];
        cur.kind = 1;
        cur.edge = t;
        // A triangle lies left of its own edges. An end point on the right therefore means the
        // walk must begin in the neighbour; an end point in line with the edge keeps `t`.
        if (Orient2d(P(Mesh::Org(t)), P(Mesh::Dest(t)), b) < 0) {
            OTri n = Mesh::Sym(t);
            if (n.t == dummy) return false;
            t = n;
        }
    }
    // `line` is the walk's current line: from the last vertex passed (or the
    // start) to the end point.
    double line[2] = {cur.x, cur.y};
    enum { kAtVertex, kInTri, kCrossing, kDone } state = cur.kind == 2 ? kAtVertex : kInTri;
    OTri exitEdge{}; // crossing: edge of the triangle left, origin right of the line, destination left
    while (state != kDone) {
        if (guard-- == 0) {
            KernelTrace(L"KV::plan walk did not end (%.15g,%.15g %.15g,%.15g)", ax, ay, bx, by);
            return false;
        }
        if (cur.x == bx && cur.y == by) return true;
        if (state == kAtVertex) {
            Vertex* v = cur.vertex;
            line[0] = v->x;
            line[1] = v->y;
            // turn around v to the triangle the segment enters
            OTri start = t;
            // `t` has v as a corner, but perhaps not as its origin; the turn below needs the
            // orientation that starts at v. The steps that arrive at a vertex leave `t` with this
            // in mind.
            if (Mesh::Org(start) != v) {
                for (int k = 0; k < 3; ++k)
                    if (start.t->v[kPlus1[k]] == v) start = {start.t, k};
            }
            OTri w = start;
            bool found = false, reversed = false;
            // Turns one way round v until it meets outer space, then goes back to `start` and
            // tries the other way, so a vertex on the rim has its whole fan searched. Coming back
            // to `start` means a full circle without a match.
            for (std::size_t n = 0; n < 4096; ++n) {
                Vertex* d = Mesh::Dest(w);
                Vertex* ap = Mesh::Apex(w);
                double od = Orient2d(P(v), P(d), b), oa = Orient2d(P(v), P(ap), b);
                // Zero orientation also holds for points behind v. With v at (0,0), the end at
                // (10,0) and q at (-3,0), the product is -30 and q is rejected.
                auto ahead = [&](const Vertex* q) {
                    return (q->x - v->x) * (bx - v->x) + (q->y - v->y) * (by - v->y) > 0;
                };
                if (od == 0 && ahead(d)) {
                    double lb = Dist(v->x, v->y, bx, by), ld = Dist(v->x, v->y, d->x, d->y);
                    // The segment runs along this edge. If the end is 4 away and d is 10 away, it
                    // stops on the edge; at equal distance it goes on to d, and the check at the
                    // top of the loop ends the walk.
                    if (lb < ld) {
                        WalkPoint e;
                        e.x = bx;
                        e.y = by;
                        e.kind = 1;
                        e.edge = w;
                        leg(w, e, true, false);
                        return true;
                    }
                    leg(w, atVertex(d), true, false);
                    t = Mesh::Lnext(w);
                    found = true;
                    break;
                }
                if (oa == 0 && ahead(ap)) {
                    // the edge v -> ap as seen from the triangle on its other side
                    // (from this one, as ap -> v, when that side is outer space)
                    OTri e = Mesh::Sym(Mesh::Lprev(w));
                    OTri along = e.t == dummy ? Mesh::Lprev(w) : e;
                    double lb = Dist(v->x, v->y, bx, by), la = Dist(v->x, v->y, ap->x, ap->y);
                    if (lb < la) {
                        WalkPoint p;
                        p.x = bx;
                        p.y = by;
                        p.kind = 1;
                        p.edge = along;
                        leg(along, p, true, false);
                        return true;
                    }
                    leg(along, atVertex(ap), true, false);
                    t = Mesh::Lprev(w);
                    found = true;
                    break;
                }
                // The end lies left of v-d and right of v-ap, so the segment enters the interior
                // of this triangle. The edge opposite v then decides whether it also ends here.
                if (od > 0 && oa < 0) {
                    if (Orient2d(P(d), P(ap), b) >= 0) {
                        leg(w, atEnd(w), false, false);
                        return true;
                    }
                    t = w;
                    // The edge d to ap has d right of the line and ap left of it, as the crossing
                    // state requires.
                    exitEdge = Mesh::Lnext(w);
                    state = kCrossing;
                    found = true;
                    break;
                }
                OTri next = reversed ? Mesh::Oprev(w) : Mesh::Onext(w);
                if (next.t == dummy) {
                    if (reversed) break;
                    reversed = true;
                    next = Mesh::Oprev(start);
                    if (next.t == dummy) break;
                }
                if (next.t == start.t) break;
                w = next;
            }
            if (!found) return false;
            continue;
        }
        if (state == kInTri) {
            // the end inside this triangle?
            bool inside = true;
            for (int k = 0; k < 3 && inside; ++k) {
                OTri e{t.t, k};
                // Zero counts as inside, so an end point on an edge finishes here instead of being
                // looked for next door.
                inside = Orient2d(P(Mesh::Org(e)), P(Mesh::Dest(e)), b) >= 0;
            }
            if (inside) {
                leg(t, atEnd(t), false, false);
                return true;
            }
            double here[2] = {cur.x, cur.y};
            bool moved = false;
            for (int k = 0; k < 3 && !moved; ++k) {
                OTri e{t.t, k};
                Vertex* c = Mesh::Org(e);
                // A corner exactly ahead must be caught first: the exit test below wants strict
                // signs on both ends and would match neither edge at that corner.
                if (Orient2d(here, b, P(c)) == 0 &&
                    (c->x - cur.x) * (bx - cur.x) + (c->y - cur.y) * (by - cur.y) > 0) {
                    leg(t, atVertex(c), false, false);
                    t = e;
                    state = kAtVertex;
                    moved = true;
                }
            }
            if (moved) continue;
            for (int k = 0; k < 3 && !moved; ++k) {
                OTri e{t.t, k};
                // Of the edges the line cuts, only the one it leaves by has its origin on the
                // right and its destination on the left. Going from (0,0) to (10,0), an edge from
                // (5,-1) to (5,2) gives -10 and 20 and qualifies.
                if (Orient2d(here, b, P(Mesh::Org(e))) < 0 && Orient2d(here, b, P(Mesh::Dest(e))) > 0) {
                    exitEdge = e;
                    // No vertex has been passed yet, so the line starts at the current point.
                    line[0] = cur.x;
                    line[1] = cur.y;
                    state = kCrossing;
                    moved = true;
                }
            }
            if (!moved) return false;
            continue;
        }
        // crossing exitEdge out of t
        Vertex* R = Mesh::Org(exitEdge);
        Vertex* L = Mesh::Dest(exitEdge);
        // With a positive snap the walk bends to an end of the exit edge that is near enough to
        // the rest of the line. The closest point may be neither end of that line, which keeps out
        // vertices behind the start or past the end. If both ends qualify, L wins because it is
        // tried last.
        if (snap > 0) {
            Vertex* near = nullptr;
            for (Vertex* c : {R, L}) {
                double cp[2];
                ClosestOnSegment(P(c), line, b, cp);
                if (Dist(cp[0], cp[1], c->x, c->y) <= snap && (cp[0] != bx || cp[1] != by) &&
                    (cp[0] != line[0] || cp[1] != line[1]))
                    near = c;
            }
            if (near) {
                leg(t, atVertex(near), false, false);
                // Either choice is an edge that starts at the chosen vertex, ready for the turn
                // around it.
                t = near == R ? exitEdge : Mesh::Lnext(exitEdge);
                state = kAtVertex;
                continue;
            }
        }
        WalkPoint x;
        // Computed from `line` and not from the previous crossing, so rounding in one crossing
        // point does not shift the next ones.
        Crossing(line, b, R, L, x.x, x.y);
        x.kind = 1;
        x.edge = exitEdge;
        // The constraint flag belongs to the edge at the end of this leg, not to the triangle the
        // leg runs through.
        leg(t, x, false, mesh.HasSubseg(exitEdge));
        OTri n = Mesh::Sym(exitEdge); // origin L, destination R
        if (n.t == dummy) return false;
        t = n;
        Vertex* ap = Mesh::Apex(n);
        // The end is already known to be beyond the shared edge, so only the other two edges of
        // the new triangle are tested.
        if (Orient2d(P(R), P(ap), b) >= 0 && Orient2d(P(ap), P(L), b) >= 0) {
            leg(n, atEnd(n), false, false);
            return true;
        }
        // The apex replaces the end of the exit edge on its own side: on the left, the next exit
        // runs from R to the apex; on the right, from the apex to L. Both keep the origin right
        // and the destination left. An apex on the line becomes the next vertex.
        int s = Sgn(Orient2d(line, b, P(ap)));
        if (s == 0) {
            leg(n, atVertex(ap), false, false);
            t = Mesh::Lprev(n);
            state = kAtVertex;
        } else if (s > 0) {
            exitEdge = Mesh::Lnext(n);
        } else {
            exitEdge = Mesh::Lprev(n);
        }
    }
    return true;
}

namespace {

// Adds a point to the last piece; a point equal in plan (within tol) to the
// last one replaces it.
void AddPoint(Polyline& piece, const P3& p, double tol) {
    if (!piece.empty() && Dist(piece.back().x, piece.back().y, p.x, p.y) <= tol) {
        piece.back() = p;
        return;
    }
    piece.push_back(p);
}

} // namespace

// Gives 0 for fewer than two points, for no usable piece, or when a walk failed; in that last case
// the pieces found so far still stay in `out`.
int CTinImp::DrapePolyline(const std::vector<P3>& plan, std::vector<Polyline>& out) {
    out.clear();
    if (plan.size() < 2) return 0;
    const Vertex* bv = mesh.bounding;
    P3 A{bv[0].x, bv[0].y, 0}, B{bv[1].x, bv[1].y, 0}, C{bv[2].x, bv[2].y, 0};
    double tol = Tolerance();
    int result = 1;
    bool open = false; // the last piece continues through live triangles
    for (std::size_t i = 0; i + 1 < plan.size(); ++i) {
        std::vector<P3> seg{plan[i], plan[i + 1]};
        // A plan segment at most this long is a point.
        constexpr double kNoSegment = 1e-10;
        // A repeated point is skipped without closing the piece, so the next segment can continue
        // it.
        if (Dist(seg[0].x, seg[0].y, seg[1].x, seg[1].y) <= kNoSegment) continue;
        // keep the part inside the bounding triangle
        if (!ClipPolylineToTriangle(A, B, C, seg, tol)) {
            open = false;
            continue;
        }
        // The clip is run again from the other end, and the result is then turned back into plan
        // direction.
        std::vector<P3> rev{seg[1], seg[0]};
        if (!ClipPolylineToTriangle(A, B, C, rev, tol)) {
            open = false;
            continue;
        }
        seg = {rev[1], rev[0]};
        // A start moved by the clip no longer meets the end of the previous segment, so a new
        // piece must begin.
        if (seg[0].x != plan[i].x || seg[0].y != plan[i].y) open = false;
        bool ok = WalkSegment(seg[0].x, seg[0].y, seg[1].x, seg[1].y, 0.0, [&](const WalkLeg& l) {
            // Crossing a triangle that is not live closes the piece, and the next live leg opens
            // another one; the drape shows a gap there, not a bridge.
            if (!LegLive(l)) {
                open = false;
                return;
            }
            // For a leg along an edge the walk's own triangle may be the dead one; LegLive then
            // guarantees the other side.
            OTri face = IsLive(l.t.t) ? l.t : Mesh::Sym(l.t);
            P3 p{l.from.x, l.from.y, ElevationAt(l.from, face)};
            P3 q{l.to.x, l.to.y, ElevationAt(l.to, face)};
            if (!open) out.emplace_back();
            AddPoint(out.back(), p, tol);
            AddPoint(out.back(), q, tol);
            open = true;
        });
        if (!ok) {
            result = 0;
            open = false;
        }
        if (seg[1].x != plan[i + 1].x || seg[1].y != plan[i + 1].y) open = false;
    }
    // Legs shorter than the tolerance can collapse into a single point, which is no line and is
    // dropped.
    std::vector<Polyline> kept;
    for (Polyline& p : out)
        if (p.size() >= 2) kept.push_back(std::move(p));
    out = std::move(kept);
    return out.empty() ? 0 : result;
}

// Lists live triangles in walking order. The walk's result is not looked at, so triangles reached
// before it broke off still count as a path.
bool CTinImp::FindPath(double x1, double y1, double x2, double y2, std::vector<OTri>& out) {
    out.clear();
    if (x1 == x2 && y1 == y2) return false;
    WalkSegment(x1, y1, x2, y2, 0.0, [&](const WalkLeg& l) {
        // A leg without length only touches its triangle at a point and must not add it to the
        // path.
        if (l.from.x == l.to.x && l.from.y == l.to.y) return;
        OTri face{};
        if (IsLive(l.t.t))
            face = l.t;
        else if (l.alongEdge && IsLive(Mesh::Sym(l.t).t))
            face = Mesh::Sym(l.t);
        if (!face.t) return;
        // Only neighbours in the list are compared, so two legs in a row through one face give one
        // entry.
        if (out.empty() || out.back().t != face.t) out.push_back(face);
    });
    return !out.empty();
}

// `out` is replaced only on success; after false it still holds what the caller had in it.
bool CTinImp::SectionLine(const P3& from, const P3& to, std::vector<Polyline>& out) {
    std::vector<Polyline> pieces;
    DrapePolyline({from, to}, pieces);
    if (pieces.empty()) return false;
    out = std::move(pieces);
    return true;
}

// Each segment is draped by itself, so pieces do not join at the line's own vertices: three points
// over unbroken surface give two pieces. The result is true even when nothing was found.
bool CTinImp::SectionPolyline(const std::vector<P3>& line, std::vector<Polyline>& out) {
    std::vector<Polyline> all;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        std::vector<Polyline> pieces;
        DrapePolyline({line[i], line[i + 1]}, pieces);
        for (Polyline& p : pieces)
            all.push_back(std::move(p));
    }
    out = std::move(all);
    return true;
}

bool CTinImp::IntersectRay(const P3& o, const P3& dir, P3& hit) {
    double tol = Tolerance();
    double plan = std::hypot(dir.x, dir.y);
    // A ray whose plan direction is at most this long is vertical.
    constexpr double kVerticalRay = 1e-12;
    // The negated test also sends a NaN length down this branch, before anything is divided by it.
    if (!(plan > kVerticalRay)) {
        // vertical: the surface point under (or over) the origin when the ray points at it
        double z;
        if (dir.z == 0 || !Interpolate(o.x, o.y, z)) return false;
        // A downward ray from height 10 hits a surface at 8, an upward one does not; the tolerance
        // lets an origin just past the surface still hit.
        if ((dir.z < 0 && o.z + tol >= z) || (dir.z > 0 && o.z - tol <= z)) {
            hit = {o.x, o.y, z};
            return true;
        }
        return false;
    }
    // Slope is the rise per unit of plan length: direction (3, 4, -10) has plan length 5 and gives
    // 0.6, 0.8 and -2.
    double dx = dir.x / plan, dy = dir.y / plan, slope = dir.z / plan;
    const Vertex* bv = mesh.bounding;
    double reach = 0;
    double bx0 = std::fmin(bv[0].x, std::fmin(bv[1].x, bv[2].x)),
           bx1 = std::fmax(bv[0].x, std::fmax(bv[1].x, bv[2].x));
    double by0 = std::fmin(bv[0].y, std::fmin(bv[1].y, bv[2].y)),
           by1 = std::fmax(bv[0].y, std::fmax(bv[1].y, bv[2].y));
    // The farthest corner of the box round the bounding triangle is at least as far as any point
    // of the triangle, so the plan segment reaches past it from any origin.
    for (double cx : {bx0, bx1})
        for (double cy : {by0, by1})
            reach = std::fmax(reach, Dist(o.x, o.y, cx, cy));
    std::vector<P3> seg{{o.x, o.y, 0}, {o.x + reach * dx, o.y + reach * dy, 0}};
    P3 A{bv[0].x, bv[0].y, 0}, B{bv[1].x, bv[1].y, 0}, C{bv[2].x, bv[2].y, 0};
    if (!ClipPolylineToTriangle(A, B, C, seg, tol)) return false;
    std::vector<P3> rev{seg[1], seg[0]};
    if (!ClipPolylineToTriangle(A, B, C, rev, tol)) return false;
    bool found = false;
    // `rev` runs backwards, so it is read from index 1 to 0. The walk must go away from the
    // origin, because the first hit found is taken as the nearest.
    WalkSegment(rev[1].x, rev[1].y, rev[0].x, rev[0].y, 0.0, [&](const WalkLeg& l) {
        // The callback cannot stop the walk, so legs after the hit are just ignored.
        if (found || !LegLive(l)) return;
        OTri face = IsLive(l.t.t) ? l.t : Mesh::Sym(l.t);
        double s1 = ElevationAt(l.from, face), s2 = ElevationAt(l.to, face);
        double r1 = o.z + slope * Dist(o.x, o.y, l.from.x, l.from.y);
        double r2 = o.z + slope * Dist(o.x, o.y, l.to.x, l.to.y);
        // Height of the ray over the surface at both ends of the leg. Each leg is judged alone, so
        // a change of sign across a removed region is no hit.
        double d1 = r1 - s1, d2 = r2 - s2;
        if (std::fabs(d1) <= tol) {
            hit = {l.from.x, l.from.y, r1};
            found = true;
        } else if ((d1 > 0 && d2 <= tol) || (d1 < 0 && d2 >= -tol)) {
            // Both heights vary linearly along the leg: d1 = 3 and d2 = -1 meet at u = 3 / 4 =
            // 0.75. A far end within the tolerance is taken as the hit itself.
            double u = std::fabs(d2) <= tol ? 1.0 : d1 / (d1 - d2);
            hit = {l.from.x + (l.to.x - l.from.x) * u, l.from.y + (l.to.y - l.from.y) * u,
                   r1 + (r2 - r1) * u};
            found = true;
        }
    });
    return found;
}

} // namespace trimesh
