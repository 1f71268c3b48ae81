#include "drafting/glgeom.h"

#include "db/dbents.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"

#include "drafting/nodelist.h"
#include "drafting/settings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using ge::kTwoPi;
// Below this a solver's denominator counts as vanishing.
constexpr double kTiny = ge::kZeroLength;
// The intersections' tolerance: ge's default (points within
// AcGeTol::kDefaultEqualPoint are one; directions within that sine parallel).
constexpr AcGeTol kSolveTol;
// Slack of the arc and segment range tests: radians, and fractions of the
// segment.
constexpr double kRangeSlack = ge::kOnCurveTol;
// Points this near a circle count as on it when the tangent solvers decide
// which side of it they lie.
constexpr double kCircleSideTol = 1e3 * kSolveTol.equalPoint();

// The line a x + b y + c = 0 as a point and a direction, and whether its
// intersections are ordered by x (else by y), as the solvers report them.
bool PointAndDirection(const linfo& l, AcGePoint2d& p, AcGeVector2d& d, bool& byX) {
    const double n2 = l.a * l.a + l.b * l.b;
    if (n2 == 0.0) return false;
    p.set(-l.a * l.c / n2, -l.b * l.c / n2);
    d.set(-l.b, l.a);
    byX = std::fabs(l.b) >= std::fabs(l.a);
    return true;
}
// Writes the points in the solvers' order (increasing x, or y).
int PutOrdered(double out[2][3], const AcGePoint2d* pts, int n, bool byX) {
    std::memset(out, 0, sizeof(double) * 6);
    int first = 0;
    if (n == 2 && (byX ? pts[1].x < pts[0].x : pts[1].y < pts[0].y)) first = 1;
    for (int i = 0; i < n; ++i) {
        out[i][0] = pts[(first + i) % n].x;
        out[i][1] = pts[(first + i) % n].y;
    }
    return n;
}

void Copy3(double out[3], const double in[3]) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}
double Dist2d(const double p[3], const double q[3]) {
    return std::hypot(p[0] - q[0], p[1] - q[1]);
}

// Of the intersections of the line through `centre` and the circle's centre
// with the circle, the one nearer `centre` (the second only when strictly
// nearer).
bool TangentOnCircle(const double centre[3], const circ& c, double out[3]) {
    linfo l{};
    if (!gl_line_coef(&l, centre, c.cen)) return false;
    double pts[2][3];
    int n = gl_intlc_pln(pts, &l, &c);
    if (n <= 0) return false;
    int pick = (n == 2 && Dist2d(pts[1], centre) < Dist2d(pts[0], centre)) ? 1 : 0;
    Copy3(out, pts[pick]);
    return true;
}

// Solves a1 X + b1 Y = u1 R + v1 and a2 X + b2 Y = u2 R + v2 for X and Y as
// linear functions of R, then (X - px)^2 + (Y - py)^2 = R^2 for the larger R.
bool SolveThroughPoint(const double p[3], double a1, double b1, double u1, double v1, double a2, double b2,
                       double u2, double v2, double centre[3], double& radius) {
    double det = a1 * b2 - b1 * a2;
    if (std::fabs(det) < kTiny) return false;
    double xr = (u1 * b2 - b1 * u2) / det, x0 = (v1 * b2 - b1 * v2) / det;
    double yr = (a1 * u2 - u1 * a2) / det, y0 = (a1 * v2 - v1 * a2) / det;
    double A = xr * xr + yr * yr - 1.0;
    double B = 2.0 * (xr * (x0 - p[0]) + yr * (y0 - p[1]));
    double C = (x0 - p[0]) * (x0 - p[0]) + (y0 - p[1]) * (y0 - p[1]);
    double R;
    if (std::fabs(A) < kTiny) {
        if (std::fabs(B) < kTiny) return false;
        R = -C / B;
    } else {
        double disc = B * B - 4.0 * A * C + 0.0001;
        if (disc < 0) return false;
        double s = std::sqrt(disc);
        R = std::max((-B + s) / (2.0 * A), (-B - s) / (2.0 * A));
    }
    if (!std::isfinite(R)) return false;
    centre[0] = xr * R + x0;
    centre[1] = yr * R + y0;
    centre[2] = 0.0;
    radius = R;
    return true;
}

// Both points on the same side of the circle: +1 outside, -1 inside, 0 not.
int CircleSide(const double p[3], const double q[3], const circ& c, double tol) {
    double dp = Dist2d(p, c.cen), dq = Dist2d(q, c.cen);
    if (std::fabs(dp - c.r) < tol) dp = dq;
    if (dp > c.r && dq > c.r) return 1;
    if (dp < c.r && dq < c.r) return -1;
    return 0;
}

} // namespace

int gl_line(linfo* out, const double p1[3], const double p2[3]) {
    double dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
    double len = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (len == 0.0) return 0;
    Copy3(out->start, p1);
    Copy3(out->end, p2);
    out->dir[0] = dx / len;
    out->dir[1] = dy / len;
    out->dir[2] = dz / len;
    return 1;
}

int gl_line_coef(linfo* out, const double p1[3], const double p2[3]) {
    double a = p2[1] - p1[1], b = p1[0] - p2[0];
    if (a == 0.0 && b == 0.0) return 0;
    out->a = a;
    out->b = b;
    out->c = -(b * p1[1] + a * p1[0]);
    return 1;
}

int gl_intll_coef(double out[3], const linfo* l1, const linfo* l2) {
    AcGePoint2d p1, p2;
    AcGeVector2d d1, d2;
    bool byX;
    double t, u;
    if (!PointAndDirection(*l1, p1, d1, byX) || !PointAndDirection(*l2, p2, d2, byX) ||
        !ge::intersectLines(p1, d1, p2, d2, kSolveTol, t, u))
        return 0;
    const AcGePoint2d at = p1 + d1 * t;
    out[0] = at.x;
    out[1] = at.y;
    out[2] = 0.0;
    return 1;
}

int gl_intlc_pln(double out[2][3], const linfo* l, const circ* c) {
    std::memset(out, 0, sizeof(double) * 6);
    AcGePoint2d p;
    AcGeVector2d d;
    bool byX;
    if (!PointAndDirection(*l, p, d, byX)) return 0;
    double t[2];
    const int n = ge::intersectLineCircle(p, d, AcGePoint2d(c->cen[0], c->cen[1]), c->r, kSolveTol, t);
    AcGePoint2d pts[2];
    for (int i = 0; i < n; ++i)
        pts[i] = p + d * t[i];
    return PutOrdered(out, pts, n, byX);
}

int gl_intcc_pln(double out[2][3], const circ* c1, const circ* c2) {
    std::memset(out, 0, sizeof(double) * 6);
    const double dx = c2->cen[0] - c1->cen[0], dy = c2->cen[1] - c1->cen[1];
    if (dx == 0.0 && dy == 0.0) return -1;
    AcGePoint2d pts[2];
    const int n = ge::intersectCircles(AcGePoint2d(c1->cen[0], c1->cen[1]), c1->r,
                                       AcGePoint2d(c2->cen[0], c2->cen[1]), c2->r, kSolveTol, pts);
    // ordered along the common chord as the solvers report them
    return PutOrdered(out, pts, n, std::fabs(dy) >= std::fabs(dx));
}

void gl_pt_oncirc(double out[3], const circ* c, double angle) {
    out[0] = c->cen[0] + c->r * std::cos(angle);
    out[1] = c->cen[1] + c->r * std::sin(angle);
    out[2] = 0.0;
}

double gl_ang_ptcirc(const double pt[3], const circ* c) {
    return acutAngle(c->cen, pt);
}

double gl_fixang(double angle) {
    if (angle >= 0) return angle - std::floor(angle / kTwoPi) * kTwoPi;
    return angle - std::ceil(angle / kTwoPi - 1.0) * kTwoPi;
}

int gl_ptarc(double start, double end, const double pt[3], const circ* c) {
    // counter-clockwise from start to end; equal angles are the whole circle
    const double sweep = start < end ? end - start : end - start + kTwoPi;
    return ge::angleOnArc(gl_ang_ptcirc(pt, c), start, sweep, kRangeSlack) ? 1 : 0;
}

int gl_pt_pq2l2d(double out[3], const double pt[3], const linfo* l) {
    double dx = l->end[0] - l->start[0], dy = l->end[1] - l->start[1];
    double D = dx * dx + dy * dy;
    if (!(D > 0)) return 0;
    const double px = pt[0], py = pt[1], sx = l->start[0], sy = l->start[1];
    out[0] = (dx * dx * px + dy * dy * sx + dx * dy * (py - sy)) / D;
    out[1] = (dx * dx * sy + dy * dy * py + dx * dy * (px - sx)) / D;
    out[2] = 0.0;
    return 1;
}

int ozm_ptseg(const linfo* l, const double pt[3]) {
    const double sx = l->start[0], ex = l->end[0];
    if (sx != ex) {
        double t = (pt[0] - sx) / (ex - sx);
        return (t >= -kRangeSlack && t <= 1 + kRangeSlack) ? 1 : 0;
    }
    double lo = std::min(l->start[1], l->end[1]), hi = std::max(l->start[1], l->end[1]);
    return (pt[1] >= lo && pt[1] <= hi) ? 1 : 0;
}

int gl_getline(const ads_name ent, linfo* out, double normal[3]) {
    resbuf* list = acdbEntGet(ent);
    if (list == nullptr) return 0;
    bool isLine = false, haveStart = false, haveEnd = false;
    if (normal) normal[0] = normal[1] = 0.0, normal[2] = 1.0;
    double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 0 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, L"LINE") == 0)
            isLine = true;
        if (rb->restype == 10) {
            Copy3(start, rb->resval.rpoint);
            haveStart = true;
            if (rb->rbnext) {
                Copy3(end, rb->rbnext->resval.rpoint);
                haveEnd = true;
            }
        }
        if (rb->restype == 210 && normal) Copy3(normal, rb->resval.rpoint);
    }
    acutRelRb(list);
    if (!isLine || !haveStart || !haveEnd) return 0;
    return gl_line(out, start, end);
}

int ozm_getarc(const ads_name ent, atype* out, double normal[3]) {
    // Read from the object: its angles are radians whatever the data list's
    // form.
    AcDbObjectId id;
    if (acdbGetObjectId(id, ent) != Acad::eOk) return 0;
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk || arc == nullptr) return 0;
    AcGePoint3d c = arc->center();
    out->cen[0] = c.x;
    out->cen[1] = c.y;
    out->cen[2] = c.z;
    out->r = arc->radius();
    out->sa = arc->startAngle();
    out->ea = arc->endAngle();
    if (normal) {
        AcGeVector3d n = arc->normal();
        normal[0] = n.x;
        normal[1] = n.y;
        normal[2] = n.z;
    }
    arc->close();
    return 1;
}

int ozm_al_circle(const double p[3], const double q[3], atype arc, linfo line, double centre[3],
                  double onArc[3], double onLine[3], double* radius) {
    const double a = line.a, b = line.b, c = line.c;
    double d = a * p[0] + b * p[1] + c, e = a * q[0] + b * q[1] + c;
    // A point nearer the line than this lies on it: the other point decides.
    constexpr double kOnLine = 0.00001;
    if (std::fabs(d) < kOnLine) d = e;
    if (!((d > 0 && e > 0) || (d < 0 && e < 0))) return RTERROR;
    double g = std::sqrt(a * a + b * b);
    if (d < 0) g = -g;
    int side = CircleSide(p, q, arc, 0.00001);
    if (side == 0) return RTERROR;
    double h = side > 0 ? arc.r : -arc.r;
    // a X + b Y = g R - c; 2(px - cx) X + 2(py - cy) Y = 2 h R + h^2 + |p|^2 - |c|^2.
    double k2 = h * h + p[0] * p[0] + p[1] * p[1] - arc.cen[0] * arc.cen[0] - arc.cen[1] * arc.cen[1];
    double cen[3], R, ta[3], tl[3];
    if (!SolveThroughPoint(p, a, b, g, -c, 2.0 * (p[0] - arc.cen[0]), 2.0 * (p[1] - arc.cen[1]), 2.0 * h, k2,
                           cen, R))
        return RTERROR;
    if (!TangentOnCircle(cen, arc, ta) || !gl_pt_pq2l2d(tl, cen, &line)) return RTERROR;
    Copy3(centre, cen);
    Copy3(onArc, ta);
    Copy3(onLine, tl);
    *radius = R;
    return RTNORM;
}

int ozm_al_cen(const double p[3], const double q[3], double r, atype arc, linfo line, double centre[3],
               double onArc[3], double onLine[3]) {
    const double a = line.a, b = line.b, c = line.c;
    double g = std::sqrt(a * a + b * b);
    if (!(a * q[0] + b * q[1] + c > 0)) g = -g;
    double h = Dist2d(q, arc.cen) > arc.r ? arc.r + r : r - arc.r;
    // The centre on a X + b Y + c = g R at distance h from the arc's centre;
    // solved in the coordinate whose coefficient is larger.
    const bool byY = std::fabs(a) >= std::fabs(b);
    const double lead = byY ? a : b, other = byY ? b : a;
    if (std::fabs(lead) < kTiny) return RTERROR;
    const double cu = byY ? arc.cen[0] : arc.cen[1], cv = byY ? arc.cen[1] : arc.cen[0];
    double m = (g * r - c) / lead, n = -other / lead; // u = m + n v
    double A = n * n + 1.0, B = 2.0 * (n * (m - cu) - cv), C = (m - cu) * (m - cu) + cv * cv - h * h;
    double disc = B * B - 4.0 * A * C + 0.0001;
    if (disc < 0) return RTERROR;
    double s = std::sqrt(disc);
    double sol[2][3];
    for (int i = 0; i < 2; ++i) {
        double v = ((i == 0 ? s : -s) - B) / (2.0 * A), u = m + n * v;
        sol[i][0] = byY ? u : v;
        sol[i][1] = byY ? v : u;
        sol[i][2] = 0.0;
    }
    int pick = Dist2d(sol[1], p) < Dist2d(sol[0], p) ? 1 : 0;
    double ta[3], tl[3];
    if (!TangentOnCircle(sol[pick], arc, ta) || !gl_pt_pq2l2d(tl, sol[pick], &line)) return RTERROR;
    Copy3(centre, sol[pick]);
    Copy3(onArc, ta);
    Copy3(onLine, tl);
    return RTNORM;
}

int ozm_aa_circle(const double p[3], const double q[3], atype arc1, atype arc2, double centre[3],
                  double onArc1[3], double onArc2[3], double* radius) {
    int s1 = CircleSide(p, q, arc1, kCircleSideTol), s2 = CircleSide(p, q, arc2, kCircleSideTol);
    if (s1 == 0 || s2 == 0) return RTERROR;
    double h1 = s1 > 0 ? arc1.r : -arc1.r, h2 = s2 > 0 ? arc2.r : -arc2.r;
    const double pp = p[0] * p[0] + p[1] * p[1];
    auto k = [&](const atype& arc, double h) {
        return h * h + pp - arc.cen[0] * arc.cen[0] - arc.cen[1] * arc.cen[1];
    };
    double cen[3], R, t1[3], t2[3];
    if (!SolveThroughPoint(p, 2.0 * (p[0] - arc1.cen[0]), 2.0 * (p[1] - arc1.cen[1]), 2.0 * h1, k(arc1, h1),
                           2.0 * (p[0] - arc2.cen[0]), 2.0 * (p[1] - arc2.cen[1]), 2.0 * h2, k(arc2, h2), cen,
                           R))
        return RTERROR;
    if (!TangentOnCircle(cen, arc1, t1) || !TangentOnCircle(cen, arc2, t2)) return RTERROR;
    Copy3(centre, cen);
    Copy3(onArc1, t1);
    Copy3(onArc2, t2);
    *radius = R;
    return RTNORM;
}

int ozm_aa_cen(const double p[3], const double q[3], double r, atype arc1, atype arc2, double centre[3],
               double onArc1[3], double onArc2[3]) {
    double h1 = Dist2d(q, arc1.cen) > arc1.r ? arc1.r : -arc1.r;
    double h2 = Dist2d(q, arc2.cen) > arc2.r ? arc2.r : -arc2.r;
    double r1 = r + h1, r2 = r + h2;
    // Subtracting the two circle equations gives u = g v + k in the
    // coordinate pair (u, v) where the centres differ more in u.
    const bool xy = std::fabs(arc2.cen[0] - arc1.cen[0]) >= std::fabs(arc2.cen[1] - arc1.cen[1]);
    const double u1 = xy ? arc1.cen[0] : arc1.cen[1], v1 = xy ? arc1.cen[1] : arc1.cen[0];
    const double u2 = xy ? arc2.cen[0] : arc2.cen[1], v2 = xy ? arc2.cen[1] : arc2.cen[0];
    if (std::fabs(u2 - u1) < kTiny) return RTERROR;
    double g = (v1 - v2) / (u2 - u1);
    double k = (r1 * r1 - r2 * r2 + u2 * u2 + v2 * v2 - u1 * u1 - v1 * v1) / (2.0 * (u2 - u1));
    double A = g * g + 1.0, B = 2.0 * (g * (k - u1) - v1), C = v1 * v1 + (k - u1) * (k - u1) - r1 * r1;
    double disc = B * B - 4.0 * A * C + 0.0001;
    if (disc < 0) return RTERROR;
    double s = std::sqrt(disc);
    double sol[2][3];
    for (int i = 0; i < 2; ++i) {
        double v = ((i == 0 ? s : -s) - B) / (2.0 * A), u = g * v + k;
        sol[i][0] = xy ? u : v;
        sol[i][1] = xy ? v : u;
        sol[i][2] = 0.0;
    }
    int pick = Dist2d(sol[1], p) < Dist2d(sol[0], p) ? 1 : 0;
    double t1[3], t2[3];
    if (!TangentOnCircle(sol[pick], arc1, t1) || !TangentOnCircle(sol[pick], arc2, t2)) return RTERROR;
    Copy3(centre, sol[pick]);
    Copy3(onArc1, t1);
    Copy3(onArc2, t2);
    return RTNORM;
}

namespace {
std::vector<std::array<double, 3>> PointsOf(const resbuf* chain) {
    std::vector<std::array<double, 3>> pts;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        if (rb->restype == RTPOINT || rb->restype == RT3DPOINT)
            pts.push_back({rb->resval.rpoint[0], rb->resval.rpoint[1],
                           rb->restype == RTPOINT ? 0.0 : rb->resval.rpoint[2]});
    return pts;
}
// The area of the polygon through the points, without its sense.
double AreaOf(const std::vector<std::array<double, 3>>& pts) {
    AcGePoint2dArray plan;
    for (const auto& p : pts)
        plan.append(AcGePoint2d(p[0], p[1]));
    return std::fabs(ge::polygonArea(plan));
}
} // namespace

double ozm_js_area(const resbuf* points) {
    return AreaOf(PointsOf(points));
}

int ozm_if_pin(const double pt[3], const resbuf* points) {
    std::vector<std::array<double, 3>> poly = PointsOf(points);
    const double area = AreaOf(poly);
    if (poly.empty() || area == 0.0) return RTERROR;
    const size_t n = poly.size();
    const double tol = KV::GetPointEQ();
    auto same = [tol](const double* a, const double* b) { return Dist2d(a, b) < tol; };
    auto crosses = [&](const double* v) {
        double hit[3];
        for (size_t j = 0; j < n; ++j) {
            const double* e1 = poly[j].data();
            const double* e2 = poly[(j + 1) % n].data();
            if (acdbInters(pt, v, e1, e2, 1, hit) == RTNORM && !same(v, e1) && !same(v, e2)) return true;
        }
        return false;
    };
    // A vertex of the polygon lies on its boundary.
    for (const auto& v : poly)
        if (same(pt, v.data())) return RTNORM;
    for (size_t i = 0; i < n; ++i) {
        const double* v = poly[i].data();
        const double* w = poly[(i + 1) % n].data();
        if (crosses(v) || crosses(w)) continue;
        std::vector<std::array<double, 3>> grown(poly);
        grown.insert(grown.begin() + static_cast<std::ptrdiff_t>(i) + 1, {pt[0], pt[1], pt[2]});
        // the area may grow by rounding only (square drawing units)
        return AreaOf(grown) <= area + ge::kOnCurveTol ? RTNORM : RTERROR;
    }
    return RTERROR;
}

void gl_mat_ident(double m[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m[i][j] = i == j ? 1.0 : 0.0;
}

void gl_mat_scal(double out[4][4], double k, double in[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            out[i][j] = in[i][j] * k;
}

void gl_matXmat(double out[4][4], double a[4][4], double b[4][4]) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[i][k] * b[k][j];
            out[i][j] = s;
        }
}

void gl_mat_trans(double out[4][4], double dx, double dy, double dz) {
    gl_mat_ident(out);
    out[0][3] = dx;
    out[1][3] = dy;
    out[2][3] = dz;
}

void gl_vec_sub(double out[3], const double p[3], const double q[3]) {
    out[0] = p[0] - q[0];
    out[1] = p[1] - q[1];
    out[2] = p[2] - q[2];
}

double gl_vec_len(const double v[3]) {
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

double gl_pt_dist(const double p[3], const double* record) {
    double d[3];
    gl_vec_sub(d, p, record);
    return gl_vec_len(d);
}

namespace {
int Trans(double out[3], const double p[3], const resbuf& from, const resbuf& to, int disp) {
    double in[3] = {p[0], p[1], p[2]};
    return acedTrans(in, &from, &to, disp, out) == RTNORM ? 1 : 0;
}
resbuf Code(int code) {
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(code);
    return rb;
}
} // namespace

int gl_pt_wcs2ucs(double out[3], const double p[3], int disp) {
    return Trans(out, p, Code(0), Code(1), disp);
}
int gl_pt_ucs2wcs(double out[3], const double p[3], int disp) {
    return Trans(out, p, Code(1), Code(0), disp);
}
int gl_pt_ocs2ucs(double out[3], const double p[3], const double normal[3], int disp) {
    resbuf from{};
    from.restype = RT3DPOINT;
    Copy3(from.resval.rpoint, normal);
    return Trans(out, p, from, Code(1), disp);
}

int gl_intll_ext(double out[3], const linfo* l1, const linfo* l2) {
    return acdbInters(l1->start, l1->end, l2->start, l2->end, 0, out) == RTNORM ? 1 : 0;
}

int gl_pt_mark(const double pt[3]) {
    resbuf previous{};
    bool known = acedGetVar(L"PDMODE", &previous) == RTNORM && previous.restype == RTSHORT;
    resbuf mode{};
    mode.restype = RTSHORT;
    mode.resval.rint = 36;
    acedSetVar(L"PDMODE", &mode);
    resbuf* list = acutBuildList(RTDXF0, L"POINT", 8, L"0", 62, 0, 10, pt, 0);
    if (list) list->restype = 0; // the type as the entity-make call reads it
    if (acdbEntMake(list) == RTNORM) {
        ads_name last;
        if (acdbEntLast(last) == RTNORM) acedRedraw(last, 1);
    }
    acutRelRb(list);
    // The user's own point style comes back, not a fixed one.
    mode.resval.rint = known ? previous.resval.rint : 0;
    acedSetVar(L"PDMODE", &mode);
    return 1;
}

int gl_bulge_circ(circ* out, const double p1[3], const double p2[3], double bulge) {
    // A straight segment (zero bulge or chord) has no circle.
    ge::BulgeArc arc;
    if (!ge::bulgeToArc(AcGePoint2d(p1[0], p1[1]), AcGePoint2d(p2[0], p2[1]), bulge, ge::kTightTol, arc))
        return 0;
    out->cen[0] = arc.center.x;
    out->cen[1] = arc.center.y;
    out->cen[2] = 0.0;
    out->r = arc.radius;
    return 1;
}

// --- polyline vertex and segment lists ------------------------------------------

namespace {

struct ListHead {
    void* first = nullptr;
};
ListHead g_vertices;
ListHead g_segments;

const resbuf* Find(const resbuf* rb, int code) {
    for (; rb; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

bool IsType(const resbuf* data, const wchar_t* type) {
    const resbuf* t = Find(data, 0);
    return t && t->resval.rstring && std::wcscmp(t->resval.rstring, type) == 0;
}

// Closed when group 70 is exactly 1; the extrusion defaults to +Z.
void HeaderOf(const resbuf* data, bool& closed, double normal[3]) {
    const resbuf* flags = Find(data, 70);
    closed = flags && flags->resval.rint == 1;
    normal[0] = 0;
    normal[1] = 0;
    normal[2] = 1;
    if (const resbuf* n = Find(data, 210)) Copy3(normal, n->resval.rpoint);
}

bool AddVertex(const double ocs[3], double bulge, const double normal[3]) {
    auto* v = static_cast<gl_vertex*>(NodeNew(sizeof(gl_vertex)));
    if (v == nullptr) return false;
    if (!gl_pt_ocs2ucs(v->pt, ocs, normal, 0)) Copy3(v->pt, ocs);
    v->bulge = bulge;
    NodeLink(v, &g_vertices, 'E');
    return true;
}

// The copy of the first vertex that closes the list (bulge 9999.0).
bool CloseVertices(gl_vertex* firstOfPolyline) {
    if (firstOfPolyline == nullptr) return true;
    auto* v = static_cast<gl_vertex*>(NodeNew(sizeof(gl_vertex)));
    if (v == nullptr) return false;
    Copy3(v->pt, firstOfPolyline->pt);
    v->bulge = 9999.0;
    NodeLink(v, &g_vertices, 'E');
    return true;
}

gl_vertex* LastVertex() {
    auto* v = static_cast<gl_vertex*>(g_vertices.first);
    while (v && v->next)
        v = v->next;
    return v;
}

} // namespace

gl_vertex* gl_vertex_list() {
    return static_cast<gl_vertex*>(g_vertices.first);
}

gl_segment* gl_segment_list() {
    return static_cast<gl_segment*>(g_segments.first);
}

int gl_get_pline_vertices(const ads_name ent) {
    resbuf* data = acdbEntGet(ent);
    if (data == nullptr || !IsType(data, L"POLYLINE")) {
        acutRelRb(data);
        return 0;
    }
    bool closed = false;
    double normal[3];
    HeaderOf(data, closed, normal);
    acutRelRb(data);
    gl_vertex* before = LastVertex();
    bool ok = true;
    ads_name cur = {ent[0], ent[1]};
    ads_name next;
    while (ok && acdbEntNext(cur, next) == RTNORM) {
        resbuf* v = acdbEntGet(next);
        bool vertex = v && IsType(v, L"VERTEX");
        if (vertex) {
            const resbuf* flags = Find(v, 70);
            const resbuf* at = Find(v, 10);
            const resbuf* bulge = Find(v, 42);
            if (!(flags && flags->resval.rint == 16) && at)
                ok = AddVertex(at->resval.rpoint, bulge ? bulge->resval.rreal : 0.0, normal);
        }
        acutRelRb(v);
        if (!vertex) break; // the SEQEND
        cur[0] = next[0];
        cur[1] = next[1];
    }
    gl_vertex* first = before ? before->next : gl_vertex_list();
    if (ok && closed) ok = CloseVertices(first);
    return ok ? 1 : 0;
}

int gl_get_lwpline_vertices(const ads_name ent) {
    resbuf* data = acdbEntGet(ent);
    if (data == nullptr || !IsType(data, L"LWPOLYLINE")) {
        acutRelRb(data);
        return 0;
    }
    bool closed = false;
    double normal[3];
    HeaderOf(data, closed, normal);
    const resbuf* count = Find(data, 90);
    int remaining = count ? static_cast<int>(count->resval.rlong) : 0;
    gl_vertex* before = LastVertex();
    bool ok = true;
    for (const resbuf* rb = data; ok && rb && remaining > 0; rb = rb->rbnext) {
        if (rb->restype != 10) continue;
        double at[3] = {rb->resval.rpoint[0], rb->resval.rpoint[1], 0.0};
        double bulge = 0.0;
        // The vertex's 40 and 41 come next, then its 42.
        for (const resbuf* w = rb->rbnext; w && w->restype != 10; w = w->rbnext)
            if (w->restype == 42) {
                bulge = w->resval.rreal;
                break;
            }
        ok = AddVertex(at, bulge, normal);
        --remaining;
    }
    acutRelRb(data);
    gl_vertex* first = before ? before->next : gl_vertex_list();
    if (ok && closed) ok = CloseVertices(first);
    return ok ? 1 : 0;
}

int gl_build_segments() {
    for (gl_vertex* v = gl_vertex_list(); v && v->next; v = v->next) {
        auto* seg = static_cast<gl_segment*>(NodeNew(sizeof(gl_segment)));
        if (seg == nullptr) return 0;
        std::memset(&seg->line, 0, sizeof seg->line);
        std::memset(&seg->arc, 0, sizeof seg->arc);
        Copy3(seg->line.start, v->pt);
        Copy3(seg->line.end, v->next->pt);
        gl_line(&seg->line, v->pt, v->next->pt);
        seg->dir = 0;
        if (v->bulge != 0.0) {
            gl_bulge_circ(&seg->arc, v->pt, v->next->pt, v->bulge);
            seg->dir = v->bulge > 0 ? 1 : -1;
        }
        NodeLink(seg, &g_segments, 'E');
    }
    return 1;
}

int gl_arcseg_filter(const gl_segment* seg, double points[][3], int n) {
    if (n <= 0) return n;
    double start = gl_fixang(gl_ang_ptcirc(seg->line.start, &seg->arc));
    double end = gl_fixang(gl_ang_ptcirc(seg->line.end, &seg->arc));
    if (seg->dir == -1) std::swap(start, end);
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        if (!gl_ptarc(start, end, points[i], &seg->arc)) continue;
        if (kept != i) Copy3(points[kept], points[i]);
        ++kept;
    }
    return kept;
}

int gl_free_lists() {
    int ok = 1;
    for (ListHead* head : {&g_segments, &g_vertices}) {
        while (head->first) {
            void* node = head->first;
            if (!NodeUnlink(node, head)) {
                ok = 0;
                head->first = nullptr; // the rest of the list is lost, not freed twice
                break;
            }
            NodeFree(node);
        }
    }
    return ok;
}
