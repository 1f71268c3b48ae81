// Measures of the surface against a level, the elevation shift and the
// selection of triangles by a plan polygon.
#include "geom.h"
#include "polygon.h"
#include "tinimp.h"

#include <algorithm>
#include <cmath>

namespace trimesh {

namespace {

// The absolute value makes the result independent of the direction of the corners.
double PlanArea(const P3& a, const P3& b, const P3& c) {
    return 0.5 * std::fabs(PlanCross(a, b, c));
}

// Valid for heights on opposite sides of the level, as their sizes are added: 2 and -6 give t = 2
// / 8 = 0.25. Only the plan position is used later, so z is left at 0.
P3 LevelCrossing(const P3& s, double hs, const P3& e, double he) {
    double t = std::fabs(hs) / (std::fabs(hs) + std::fabs(he));
    return {s.x + (e.x - s.x) * t, s.y + (e.y - s.y) * t, 0};
}

// Plan polygon with a linear height per corner.
struct HPoint {
    // h is the height above the level, negative below it.
    double x, y, h;
};
using HPoly = std::vector<HPoint>;

// Keeps the part of `in` where f >= 0 (f linear along edges).
template <class F> HPoly ClipHalf(const HPoly& in, F f) {
    // Walks the outline once, keeping corners with f >= 0 and adding a point where the sign
    // changes. A corner with f = 0 is kept once and adds no crossing, as both signs must be
    // strict. With f = 3 and -1 the crossing lies at t = 0.75.
    HPoly out;
    std::size_t n = in.size();
    for (std::size_t i = 0; i < n; ++i) {
        const HPoint& a = in[i];
        const HPoint& b = in[(i + 1) % n];
        double fa = f(a), fb = f(b);
        if (fa >= 0) out.push_back(a);
        if ((fa > 0 && fb < 0) || (fa < 0 && fb > 0)) {
            double t = fa / (fa - fb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.h + (b.h - a.h) * t});
        }
    }
    return out;
}

// Signed plan area and the integral of h over the polygon.
void Integrate(const HPoly& q, double& area, double& integral) {
    // Splits the polygon into a fan from its first corner, where each triangle adds its area times
    // its mean height. The areas are signed, so the parts of a fan that reach outside a concave
    // outline cancel. Fewer than three corners give zero.
    area = integral = 0;
    for (std::size_t i = 1; i + 1 < q.size(); ++i) {
        double a =
            0.5 * ((q[i].x - q[0].x) * (q[i + 1].y - q[0].y) - (q[i].y - q[0].y) * (q[i + 1].x - q[0].x));
        area += a;
        integral += a * (q[0].h + q[i].h + q[i + 1].h) / 3.0;
    }
}

// Cleans a boundary: no repeated neighbours, no closing repeat; false when
// fewer than three points remain or the outline crosses itself.
bool UsableBoundary(const std::vector<P3>& in, CKvCGALPolygon& poly) {
    // Only x and y are compared, exactly, so points above one another count as repeats. `poly`
    // must come in empty, since points are added to it.
    std::vector<P3> pts;
    for (const P3& p : in)
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y) pts.push_back(p);
    while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y)
        pts.pop_back();
    if (pts.size() < 3) return false;
    for (const P3& p : pts)
        poly.Add(KvPoint2d(p.x, p.y));
    if (poly.IsClockwise()) poly.ReverseOrientation();
    return poly.IsSimple();
}

} // namespace

// h holds the corner heights over the level. The triangle is either whole on one side, split in
// two from a corner at the level, or split into a tip and a four-sided rest.
CutFill TriangleCutFill(const P3 p[3], const double h[3]) {
    CutFill r;
    double A = PlanArea(p[0], p[1], p[2]);
    int zeros = (h[0] == 0) + (h[1] == 0) + (h[2] == 0);
    int neg = (h[0] < 0) + (h[1] < 0) + (h[2] < 0), pos = (h[0] > 0) + (h[1] > 0) + (h[2] > 0);
    // A triangle lying in the level belongs to neither side and adds no area or volume.
    if (zeros == 3) return r;
    auto whole = [&]() {
        double v = A * (std::fabs(h[0]) + std::fabs(h[1]) + std::fabs(h[2])) / 3.0;
        if (neg == 0) {
            r.areaAbove = A;
            r.volumeAbove = v;
        } else {
            r.areaBelow = A;
            r.volumeBelow = v;
        }
        return r;
    };
    if (neg == 0 || pos == 0) return whole();
    // One corner is at the level and the other two are on opposite sides, so the cut runs from
    // that corner to the crossing on the far edge. Each part has height at one corner only, hence
    // area times height over 3.
    if (zeros == 1) {
        int z = h[0] == 0 ? 0 : h[1] == 0 ? 1 : 2;
        int a = (z + 1) % 3, b = (z + 2) % 3;
        P3 c = LevelCrossing(p[a], h[a], p[b], h[b]);
        double aa = PlanArea(p[z], p[a], c), ab = PlanArea(p[z], c, p[b]);
        double va = aa * std::fabs(h[a]) / 3.0, vb = ab * std::fabs(h[b]) / 3.0;
        (h[a] > 0 ? r.areaAbove : r.areaBelow) += aa;
        (h[a] > 0 ? r.volumeAbove : r.volumeBelow) += va;
        (h[b] > 0 ? r.areaAbove : r.areaBelow) += ab;
        (h[b] > 0 ? r.volumeAbove : r.volumeBelow) += vb;
        return r;
    }
    // No height is zero here, so exactly one corner stands alone on its side; l is that corner.
    int l = pos == 1 ? (h[0] > 0 ? 0 : h[1] > 0 ? 1 : 2) : (h[0] < 0 ? 0 : h[1] < 0 ? 1 : 2);
    int m = (l + 1) % 3, n = (l + 2) % 3;
    P3 c1 = LevelCrossing(p[l], h[l], p[m], h[m]);
    P3 c2 = LevelCrossing(p[l], h[l], p[n], h[n]);
    double a = PlanArea(p[l], c1, c2);
    double small = a * std::fabs(h[l]) / 3.0;
    double quadArea = PlanArea(p[m], p[n], c1) + PlanArea(p[n], c2, c1);
    // The whole triangle's signed volume is the rest minus the tip, so adding the tip back gives
    // the rest. With A = 6 and heights 3, -3, -3 the tip has area 1.5 and volume 1.5, and the rest
    // has 6 * (3 + 3 - 3) / 3 + 1.5 = 7.5.
    double quadVolume = A * (std::fabs(h[m]) + std::fabs(h[n]) - std::fabs(h[l])) / 3.0 + small;
    if (h[l] > 0) {
        r.areaAbove = a;
        r.volumeAbove = small;
        r.areaBelow = quadArea;
        r.volumeBelow = quadVolume;
    } else {
        r.areaBelow = a;
        r.volumeBelow = small;
        r.areaAbove = quadArea;
        r.volumeAbove = quadVolume;
    }
    return r;
}

// Changes only z, so the plan triangulation stays as it is. The stored elevation range has to be
// renewed after the shift.
void CTinImp::AdjustElevations(double dz) {
    Pool<Vertex>::Cursor c(mesh.vertices);
    while (Vertex* v = c.Next())
        if (v->type != kDeadVertex) v->z += dz;
    UpdateElevationRange();
}

namespace {

// Cut and fill of the live surface, optionally only inside a boundary.
class Measure {
public:
    // Without a call to SetBoundary, Run measures the whole surface.
    Measure(CTinImp& tin, double level) : tin_(tin), level_(level) {}

    bool SetBoundary(const std::vector<P3>& boundary) {
        // An empty boundary means no limit and is no error.
        if (boundary.empty()) return true;
        if (!UsableBoundary(boundary, poly_)) return false;
        limited_ = true;
        const auto& pts = poly_.Points();
        x0_ = x1_ = pts[0].x;
        y0_ = y1_ = pts[0].y;
        for (const KvPoint2d& p : pts) {
            x0_ = std::min(x0_, p.x);
            x1_ = std::max(x1_, p.x);
            y0_ = std::min(y0_, p.y);
            y1_ = std::max(y1_, p.y);
        }
        // a grid over the boundary: cells crossed by an edge, and the side of
        // the cells that no edge crosses
        side_ = std::clamp(int(4 * std::sqrt(double(pts.size()))), 1, 1024);
        // There are about 4 * sqrt(n) cells a side, 40 for 100 points. The tiny lower bound keeps
        // CellX and CellY from dividing by zero.
        cw_ = std::max((x1_ - x0_) / side_, 1e-300);
        ch_ = std::max((y1_ - y0_) / side_, 1e-300);
        crossed_.assign(std::size_t(side_ * side_), 0);
        cellEdges_.assign(std::size_t(side_ * side_), {});
        state_.assign(std::size_t(side_ * side_), 0);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const KvPoint2d& a = pts[i];
            const KvPoint2d& b = pts[(i + 1) % pts.size()];
            // An edge marks every cell of its bounding box, more than it really crosses. A cell
            // marked in excess only costs a closer test in Locate, while an unmarked crossed cell
            // would be given one side for all of its area.
            int i0 = CellX(std::min(a.x, b.x)), i1 = CellX(std::max(a.x, b.x));
            int j0 = CellY(std::min(a.y, b.y)), j1 = CellY(std::max(a.y, b.y));
            for (int j = j0; j <= j1; ++j)
                for (int k = i0; k <= i1; ++k) {
                    crossed_[std::size_t(j * side_ + k)] = 1;
                    cellEdges_[std::size_t(j * side_ + k)].push_back(int(i));
                }
        }
        // No edge passes through an unmarked cell, so its centre speaks for the whole cell. Marked
        // cells keep state 0.
        for (int j = 0; j < side_; ++j)
            for (int k = 0; k < side_; ++k)
                if (!crossed_[std::size_t(j * side_ + k)])
                    state_[std::size_t(j * side_ + k)] =
                        poly_.BoundedSide(KvPoint2d(x0_ + (k + 0.5) * cw_, y0_ + (j + 0.5) * ch_)) > 0 ? 1
                                                                                                       : -1;
        return true;
    }

    // Adds up volumes or plan areas on each side of the level, over triangles whose attr is zero.
    // Triangles wholly inside take the short way through TriangleCutFill, and those Locate cannot
    // decide are clipped.
    void Run(double& below, double& above, bool volume) {
        below = above = 0;
        tin_.ForEachLive([&](Triangle* t) {
            if (t->attr != 0.0) return;
            P3 p[3];
            double h[3];
            // This order is a rotation of v[0], v[1], v[2] and keeps their direction. The clipping
            // below keeps the left side of each edge, so the corners must run anticlockwise.
            const Vertex* c[3] = {t->v[1], t->v[2], t->v[0]};
            for (int k = 0; k < 3; ++k) {
                p[k] = {c[k]->x, c[k]->y, c[k]->z};
                h[k] = c[k]->z - level_;
            }
            int where = limited_ ? Locate(p) : 1;
            if (where < 0) return;
            if (where > 0) {
                CutFill r = TriangleCutFill(p, h);
                below += volume ? r.volumeBelow : r.areaBelow;
                above += volume ? r.volumeAbove : r.areaAbove;
                return;
            }
            // the boundary crosses this triangle: clip the boundary by it, then
            // split the piece by the level
            HPoly q;
            for (const KvPoint2d& b : poly_.Points())
                q.push_back({b.x, b.y, 0});
            // It is the boundary that is clipped by the triangle: the triangle is convex, as the
            // half-plane clipping needs, while the boundary may be concave. The loop stops once
            // fewer than three corners are left.
            for (int k = 0; k < 3 && q.size() >= 3; ++k) {
                const P3& a = p[k];
                const P3& b = p[(k + 1) % 3];
                q = ClipHalf(q, [&](const HPoint& s) {
                    return (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x);
                });
            }
            if (q.size() < 3) return;
            double det = PlanCross(p[0], p[1], p[2]);
            // A triangle without plan area adds nothing and would make the weights divide by zero.
            if (det == 0) return;
            for (HPoint& s : q) {
                double u = PlanCross(p[0], {s.x, s.y, 0}, p[2]) / det; // weight of p[1]
                double w = PlanCross(p[0], p[1], {s.x, s.y, 0}) / det; // weight of p[2]
                // Gives each clipped corner its height on the triangle's plane. With h = 1, 5, 3
                // and weights u = 0.5, w = 0.25 the height is 1 + 2 + 0.5 = 3.5.
                s.h = h[0] + u * (h[1] - h[0]) + w * (h[2] - h[0]);
            }
            double area, integral;
            Integrate(ClipHalf(q, [](const HPoint& s) { return s.h; }), area, integral);
            above += volume ? std::fabs(integral) : std::fabs(area);
            // The sign is turned so that the same clip keeps the part below. Its integral is
            // negative for an anticlockwise piece, hence the absolute value.
            Integrate(ClipHalf(q, [](const HPoint& s) { return -s.h; }), area, integral);
            below += volume ? std::fabs(integral) : std::fabs(area);
        });
    }

private:
    // The clamp puts the upper rim of the box into the last cell: x = x1_ would otherwise give
    // index side_, one past the end.
    int CellX(double x) const { return std::clamp(int((x - x0_) / cw_), 0, side_ - 1); }
    int CellY(double y) const { return std::clamp(int((y - y0_) / ch_), 0, side_ - 1); }
    // 1 wholly inside the boundary, -1 wholly outside, 0 crossed by it
    int Locate(const P3 p[3]) const {
        // Goes from cheap to costly: boxes first, then grid cells, then the edges listed in them,
        // and one point test at the end. The answer 0 may be given too often, as the clipping in
        // Run copes with it; 1 and -1 have to be right.
        double tx0 = std::min({p[0].x, p[1].x, p[2].x}), tx1 = std::max({p[0].x, p[1].x, p[2].x});
        double ty0 = std::min({p[0].y, p[1].y, p[2].y}), ty1 = std::max({p[0].y, p[1].y, p[2].y});
        if (tx1 < x0_ || tx0 > x1_ || ty1 < y0_ || ty0 > y1_) return -1;
        // A triangle that sticks out of the boundary's box cannot be wholly inside, so it is left
        // to the clipping.
        if (tx0 < x0_ || tx1 > x1_ || ty0 < y0_ || ty1 > y1_) return 0;
        int i0 = CellX(tx0), i1 = CellX(tx1), j0 = CellY(ty0), j1 = CellY(ty1);
        // 2 means that no unmarked cell has been met yet.
        int s = 2;
        bool near = false;
        const auto& pts = poly_.Points();
        for (int j = j0; j <= j1; ++j)
            for (int k = i0; k <= i1; ++k) {
                int c = state_[std::size_t(j * side_ + k)];
                if (c == 0) {
                    // an outline edge in this cell: does it reach the triangle's box?
                    for (int e : cellEdges_[std::size_t(j * side_ + k)]) {
                        const KvPoint2d& a = pts[std::size_t(e)];
                        const KvPoint2d& b = pts[(std::size_t(e) + 1) % pts.size()];
                        // Compares boxes only, so an edge that passes close by also counts as
                        // reaching the triangle.
                        if (std::max(a.x, b.x) >= tx0 && std::min(a.x, b.x) <= tx1 &&
                            std::max(a.y, b.y) >= ty0 && std::min(a.y, b.y) <= ty1)
                            return 0;
                    }
                    // The cell is marked, but its edges miss the triangle's box, so the cell has
                    // no side to offer and the centre test has to decide.
                    near = true;
                } else if (s == 2) {
                    s = c;
                }
            }
        // All cells met are unmarked and join one another without an edge between them, so the
        // side of the first holds for all.
        if (s != 2 && !near) return s;
        // no edge reaches the triangle: one side, told by its centre
        return poly_.BoundedSide(KvPoint2d((p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3)) >
                       0
                   ? 1
                   : -1;
    }

    CTinImp& tin_;
    double level_;
    bool limited_ = false;
    // Holds the boundary; it is filled by SetBoundary and read by Run and Locate.
    CKvCGALPolygon poly_;
    double x0_ = 0, x1_ = 0, y0_ = 0, y1_ = 0, cw_ = 1, ch_ = 1;
    // Cells per side; the three arrays below have side_ * side_ entries, with row j and column k
    // at j * side_ + k.
    int side_ = 0;
    std::vector<char> crossed_;
    // 1 inside the boundary, -1 outside, 0 for a cell marked by an edge.
    std::vector<int> state_;
    // For each cell the numbers of the edges that marked it; edge i runs from point i to the next,
    // the last one back to point 0.
    std::vector<std::vector<int>> cellEdges_;
};

} // namespace

// Returns 2 for a boundary that cannot be used and leaves the outputs untouched. `total` is the
// sum of both volumes, not their difference.
int CTinImp::Volume(double level, const std::vector<P3>& boundary, double& below, double& above,
                    double& total) {
    Measure m(*this, level);
    if (!m.SetBoundary(boundary)) return 2;
    m.Run(below, above, true);
    total = std::fabs(below) + std::fabs(above);
    return 0;
}

// Measures plan areas on each side of the level; SurfaceArea gives the area along the slope. The
// return values are those of Volume.
int CTinImp::Area(double level, const std::vector<P3>& boundary, double& below, double& above,
                  double& total) {
    Measure m(*this, level);
    if (!m.SetBoundary(boundary)) return 2;
    m.Run(below, above, false);
    total = std::fabs(below) + std::fabs(above);
    return 0;
}

// Half the length of the cross product of two sides is the area on the slope. Sides (2, 0, 0) and
// (0, 3, 4) give (0, -8, 6), of length 10, so 5, against 3 in plan.
int CTinImp::SurfaceArea(double& area) {
    area = 0;
    ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        const Vertex *a = t->v[0], *b = t->v[1], *c = t->v[2];
        double ux = b->x - a->x, uy = b->y - a->y, uz = b->z - a->z;
        double vx = c->x - a->x, vy = c->y - a->y, vz = c->z - a->z;
        double cx = uy * vz - uz * vy, cy = uz * vx - ux * vz, cz = ux * vy - uy * vx;
        area += 0.5 * std::sqrt(cx * cx + cy * cy + cz * cz);
    });
    return 0;
}

// Mode 1 selects triangles that overlap the polygon, other modes those inside it. Returns the
// number selected, or -1 for an empty or self-crossing polygon, in which case `out` is not
// touched.
int CTinImp::TrianglesInPolygon(const std::vector<P3>& polygon, int mode, std::vector<OTri>& out) {
    P3 lo{}, hi{};
    // A rectangle needs only coordinate comparisons later, so no polygon is built for it and
    // `poly` stays empty.
    bool rect = IsAxisRectangle(polygon, lo, hi);
    CKvCGALPolygon poly;
    if (!rect) {
        for (const P3& p : polygon)
            poly.Add(KvPoint2d(p.x, p.y));
        if (poly.IsClockwise()) poly.ReverseOrientation();
        if (!poly.IsSimple()) return -1;
    }
    std::vector<P3> outline(polygon);
    if (outline.empty()) return -1;
    // An outline whose last point lies within this of its first is closed (metres).
    constexpr double kOutlineClosed = 0.001;
    // Repeats the first point if the ring is open, so that the segments include the closing side:
    // four points give four segments.
    if (std::hypot(outline.back().x - outline[0].x, outline.back().y - outline[0].y) > kOutlineClosed)
        outline.push_back(outline[0]);
    std::vector<GeSegment> segs;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i)
        segs.push_back(MakeSegment(outline[i].x, outline[i].y, outline[i + 1].x, outline[i + 1].y));
    double tol = Tolerance();
    auto onOutline = [&](double x, double y) {
        for (const GeSegment& s : segs)
            if (PointNearSegment(x, y, s, tol * tol)) return true;
        return false;
    };
    auto strictlyInside = [&](double x, double y, bool checkOutline) {
        // For a rectangle the strict comparisons already leave out its sides, so checkOutline has
        // no effect. For other polygons it also leaves out points within the tolerance of the
        // outline.
        if (rect) return lo.x < x && x < hi.x && lo.y < y && y < hi.y;
        return poly.HasOnBoundedSide(KvPoint2d(x, y)) && !(checkOutline && onOutline(x, y));
    };
    std::vector<OTri> selected;
    OTri first;
    // A polygon lying within one triangle may contain no corner and cross no edge, so the tests in
    // the loop could miss it. It is settled here: mode 1 gives that triangle, other modes give
    // none.
    if (LocateLive(polygon[0].x, polygon[0].y, first) != kOutside) {
        CKvCGALPolygon tri;
        for (const Vertex* v : {Mesh::Org(first), Mesh::Dest(first), Mesh::Apex(first)})
            tri.Add(KvPoint2d(v->x, v->y));
        // A triangle is convex, so testing the outline's points is enough to know that all of the
        // outline lies within it.
        bool within = true;
        for (const P3& p : outline)
            within = within && !tri.HasOnUnboundedSide(KvPoint2d(p.x, p.y));
        if (within) {
            if (mode == 1) selected.push_back({first.t, 0});
            out = std::move(selected);
            return int(out.size());
        }
    }
    ForEachLive([&](Triangle* t) {
        if (t->attr != 0.0) return;
        const Vertex* c[3] = {t->v[1], t->v[2], t->v[0]};
        bool take = false;
        if (mode == 1) {
            // A corner on the outline does not count here, so a neighbour that only touches the
            // polygon is not taken for it.
            for (int k = 0; k < 3 && !take; ++k)
                take = strictlyInside(c[k]->x, c[k]->y, true);
            if (!take) {
                std::vector<GeSegment> edges;
                for (int k = 0; k < 3; ++k)
                    edges.push_back(MakeSegment(c[k]->x, c[k]->y, c[(k + 1) % 3]->x, c[(k + 1) % 3]->y));
                // Finds triangles that the outline cuts although no corner lies inside.
                take = SegmentListsOverlap(edges, segs);
            }
            if (!take) {
                // Catches a triangle inside the polygon with all its corners on the outline. The
                // point weighs the corners 1/4, 1/4 and 1/2, so it lies within the triangle.
                double mx = ((c[0]->x + c[1]->x) / 2 + c[2]->x) / 2,
                       my = ((c[0]->y + c[1]->y) / 2 + c[2]->y) / 2;
                take = strictlyInside(mx, my, false);
            }
        } else if (rect) {
            // A corner on a side of the rectangle rules the triangle out.
            take = strictlyInside(c[0]->x, c[0]->y, false) && strictlyInside(c[1]->x, c[1]->y, false) &&
                   strictlyInside(c[2]->x, c[2]->y, false);
        } else {
            // Here a corner on the outline is accepted, as only the unbounded side rules a
            // triangle out.
            take = true;
            for (int k = 0; k < 3 && take; ++k)
                take = !poly.HasOnUnboundedSide(KvPoint2d(c[k]->x, c[k]->y));
        }
        if (take) selected.push_back({t, 0});
    });
    out = std::move(selected);
    return int(out.size());
}

} // namespace trimesh
