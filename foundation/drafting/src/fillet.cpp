#include "drafting/fillet.h"

#include "drafting/cadvar.h"
#include "drafting/glgeom.h"

#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"

#include <cmath>
#include <cwchar>

namespace {

using ge::kPi;
constexpr int kLine = 100;
constexpr int kArc = 101;

// The routine's working values; it is not re-entrant.
struct FilletWork {
    linfo line[2];
    atype arc[2];
    int kind[2];
    double pick[2][3];
    double mid[3];
    double cross[3];
    double radius;
} g_work;

double Dist(const double p[3], const double q[3]) {
    return std::hypot(p[0] - q[0], p[1] - q[1]);
}
void Copy3(double out[3], const double in[3]) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
}

// Reads the entity's kind and record; 0 with the message printed.
int ReadEntity(const ads_name ent, int which) {
    resbuf* list = acdbEntGet(ent);
    if (list == nullptr) {
        acutPrintf(which == 0 ? L"\n(js_f_max)ENT1 无效" : L"\n(js_f_max)ENT2 无效");
        return 0;
    }
    int kind = 0;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 0 && rb->resval.rstring) {
            if (std::wcscmp(rb->resval.rstring, L"LINE") == 0) kind = kLine;
            if (std::wcscmp(rb->resval.rstring, L"ARC") == 0) kind = kArc;
            break;
        }
    }
    acutRelRb(list);
    double normal[3];
    if (kind == kLine) {
        linfo& l = g_work.line[which];
        if (!gl_getline(ent, &l, normal) || !gl_line_coef(&l, l.start, l.end)) kind = 0;
    } else if (kind == kArc) {
        if (!ozm_getarc(ent, &g_work.arc[which], normal)) kind = 0;
    }
    if (kind == 0) {
        acutPrintf(which == 0 ? L"\n(js_f_max)ENT1 必须是线或弧" : L"\n(js_f_max)ENT2 必须是线或弧");
        return 0;
    }
    g_work.kind[which] = kind;
    return kind;
}

double Side(const linfo& d, const double p[3]) {
    return d.a * p[0] + d.b * p[1] + d.c;
}

// Keeps the end of the line on M's side of the dividing line (the farther
// one from X when both are) and makes the line run from X to that end.
void Orient(linfo& l, const linfo& divider, const double x[3], const double m[3]) {
    double fm = Side(divider, m), fs = Side(divider, l.start), fe = Side(divider, l.end);
    bool swap = false;
    if (fm * fs >= 0 && fm * fe >= 0)
        swap = Dist(l.end, x) < Dist(l.start, x);
    else if (fm * fs >= 0)
        swap = true;
    double end[3];
    Copy3(end, swap ? l.start : l.end);
    linfo fresh = l;
    if (gl_line(&fresh, x, end) && gl_line_coef(&fresh, x, end)) l = fresh;
}

// Chooses the part of the arc between X and its ends that the pick names.
void ChoosePart(atype& arc, const double x[3], const double pick[3]) {
    double phi = gl_fixang(gl_ang_ptcirc(x, &arc));
    double s = arc.sa, e = arc.ea;
    bool on = s <= e ? (s <= phi && phi <= e) : ((s <= phi && phi <= 2 * kPi) || (0 <= phi && phi <= e));
    double as, ae, bs, be;
    if (on) {
        as = phi, ae = e, bs = s, be = phi;
    } else if (std::fabs(phi - e) > std::fabs(phi - s)) {
        as = phi, ae = e, bs = phi, be = s;
    } else {
        as = e, ae = phi, bs = s, be = phi;
    }
    double q[3];
    gl_pt_oncirc(q, &arc, gl_ang_ptcirc(pick, &arc));
    bool inA = gl_ptarc(as, ae, q, &arc) != 0, inB = gl_ptarc(bs, be, q, &arc) != 0;
    bool takeA = inA && (!inB || gl_fixang(be - bs) <= gl_fixang(ae - as));
    bool takeB = inB && !takeA;
    if (takeA) arc.sa = as, arc.ea = ae;
    if (takeB) arc.sa = bs, arc.ea = be;
}

// The end point of the arc farther from X (the end angle's only when
// strictly farther).
void FarEnd(const atype& arc, const double x[3], double out[3]) {
    double ps[3], pe[3];
    gl_pt_oncirc(ps, &arc, arc.sa);
    gl_pt_oncirc(pe, &arc, arc.ea);
    Copy3(out, Dist(pe, x) > Dist(ps, x) ? pe : ps);
}

// The nearer of n intersection points to M.
void Nearer(double pts[2][3], int n, const double m[3], double out[3]) {
    Copy3(out, (n == 2 && Dist(pts[1], m) < Dist(pts[0], m)) ? pts[1] : pts[0]);
}

double LineLine() {
    linfo& l1 = g_work.line[0];
    linfo& l2 = g_work.line[1];
    double d = l2.b * l1.a - l1.b * l2.a;
    // Lines whose coefficients' cross product is at most this are parallel.
    constexpr double kParallelLines = 0.00001;
    if (std::fabs(d) <= kParallelLines || !gl_intll_coef(g_work.cross, &l1, &l2)) {
        acutPrintf(L"\n两线平行");
        return 0;
    }
    const double* x = g_work.cross;
    Orient(l1, l2, x, g_work.mid);
    Orient(l2, l1, x, g_work.mid);
    double dist = std::min(Dist(x, l1.end), Dist(x, l2.end));
    double theta = std::fabs(acutAngle(x, l1.end) - acutAngle(x, l2.end));
    if (theta > kPi) theta = 2 * kPi - theta;
    return std::tan(theta / 2) * dist - 0.1;
}

// A line and an arc; `arcPick` chooses the arc's part.
double LineArc(linfo& line, atype& arc, const double* arcPick) {
    const double* m = g_work.mid;
    double pts[2][3];
    int n = gl_intlc_pln(pts, &line, &arc);
    if (n <= 0) {
        acutPrintf(L"\n两实体不相交");
        return 0;
    }
    double* x = g_work.cross;
    Nearer(pts, n, m, x);
    double far[3];
    acutPolar(x, acutAngle(x, arc.cen) + kPi / 2, 49.364, far);
    linfo tangent{};
    if (gl_line(&tangent, x, far) && gl_line_coef(&tangent, x, far)) Orient(line, tangent, x, m);
    ChoosePart(arc, x, arcPick);
    double centre[3], onArc[3], onLine[3], r = 0;
    if (Dist(m, arc.cen) > arc.r) {
        if (ozm_al_circle(line.end, m, arc, line, centre, onArc, onLine, &r) != RTNORM) return 0;
        if (gl_ptarc(arc.sa, arc.ea, onArc, &arc)) return r - 0.1;
        double end[3];
        FarEnd(arc, x, end);
        if (ozm_al_circle(end, m, arc, line, centre, onArc, onLine, &r) != RTNORM) return 0;
        return r - 0.1;
    }
    double q[3];
    if (gl_pt_pq2l2d(q, arc.cen, &line) && ozm_ptseg(&line, q)) {
        double moved[3];
        acutPolar(q, acutAngle(x, m), 0.01, moved);
        Copy3(q, moved);
    } else {
        Copy3(q, line.end);
    }
    if (ozm_al_circle(q, m, arc, line, centre, onArc, onLine, &r) != RTNORM) return 0;
    if (gl_ptarc(arc.sa, arc.ea, onArc, &arc)) return r - 0.1;
    double end[3], in[3];
    FarEnd(arc, x, end);
    acutPolar(end, acutAngle(end, arc.cen), 0.00001, in);
    if (ozm_al_circle(in, m, arc, line, centre, onArc, onLine, &r) != RTNORM) return 0;
    return r - 0.1 - 0.01;
}

// The radius through the far end of `arc` tangent to both circles; 0 when
// the solver fails.
double ThroughFarEnd(const atype& arc, const atype& a1, const atype& a2) {
    double end[3], centre[3], t1[3], t2[3], r = 0;
    FarEnd(arc, g_work.cross, end);
    if (ozm_aa_circle(end, g_work.mid, a1, a2, centre, t1, t2, &r) != RTNORM) return 0;
    return r;
}

double ArcArc() {
    atype& a1 = g_work.arc[0];
    atype& a2 = g_work.arc[1];
    const double* m = g_work.mid;
    double pts[2][3];
    int n = gl_intcc_pln(pts, &a1, &a2);
    if (n <= 0) {
        acutPrintf(L"\n两实体不相交");
        return 0;
    }
    Nearer(pts, n, m, g_work.cross);
    ChoosePart(a1, g_work.cross, g_work.pick[0]);
    ChoosePart(a2, g_work.cross, g_work.pick[1]);
    double dA = Dist(m, a1.cen), dB = Dist(m, a2.cen), c = Dist(a1.cen, a2.cen);
    double R = 0;
    if (dA > a1.r && dB > a2.r) {
        double r1 = ThroughFarEnd(a1, a1, a2);
        if (r1 > 0.2) R = r1 - 0.2;
        double r2 = ThroughFarEnd(a2, a1, a2);
        if (r2 > 0.2 && (R == 0 || r2 < R)) R = r2 - 0.2;
        return R;
    }
    double w;
    if (dA > a1.r && dB < a2.r)
        w = c + a2.r - a1.r;
    else if (dA < a1.r && dB > a2.r)
        w = c - a2.r + a1.r;
    else
        w = a2.r - c + a1.r;
    linfo axis{};
    if (!gl_line_coef(&axis, a1.cen, a2.cen)) return 0;
    auto part = [&](const atype& arc) {
        double hits[2][3];
        int k = gl_intlc_pln(hits, &axis, &arc);
        for (int i = 0; i < k; ++i)
            if (gl_ptarc(arc.sa, arc.ea, hits[i], &arc)) return w / 2;
        return ThroughFarEnd(arc, a1, a2);
    };
    double R1 = part(a1), R2 = part(a2);
    if (R1 <= 0 || R2 <= 0) return 0;
    return (R2 < R1 ? R2 : R1) - 0.1;
}

} // namespace

namespace KV {

bool js_f_max(const ads_name ent1, double pick1[3], const ads_name ent2, double pick2[3], double& radius) {
    g_work.radius = 0;
    SaveCADVar();
    if (!ReadEntity(ent1, 0) || !ReadEntity(ent2, 1)) {
        RestoreCADVar();
        return false;
    }
    Copy3(g_work.pick[0], pick1);
    Copy3(g_work.pick[1], pick2);
    g_work.mid[0] = (pick1[0] + pick2[0]) / 2;
    g_work.mid[1] = (pick1[1] + pick2[1]) / 2;
    g_work.mid[2] = 0;
    const int k1 = g_work.kind[0], k2 = g_work.kind[1];
    double R;
    if (k1 == kLine && k2 == kLine)
        R = LineLine();
    else if (k1 == kLine)
        R = LineArc(g_work.line[0], g_work.arc[1], g_work.pick[1]);
    else if (k2 == kLine)
        R = LineArc(g_work.line[1], g_work.arc[0], g_work.pick[0]);
    else
        R = ArcArc();
    // The picks are working storage: they come back as the intersection.
    Copy3(pick1, g_work.cross);
    Copy3(pick2, g_work.mid);
    if (!(R > 0) || !std::isfinite(R)) {
        RestoreCADVar();
        return false;
    }
    g_work.radius = R;
    resbuf value{};
    value.restype = RTREAL;
    value.resval.rreal = R;
    acedPutSym(L"t1", &value);
    radius = R;
    RestoreCADVar();
    // The radius becomes the FILLET command's current one. It is set after
    // the kept variables are written back (FILLETRAD is one of them), and
    // directly: running FILLET from here would only talk on the command line.
    acedSetVar(L"FILLETRAD", &value);
    return true;
}

} // namespace KV
