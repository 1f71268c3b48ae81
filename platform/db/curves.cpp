#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "dbimpl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace dbgeom {

AcGePoint3d Seg::pointAt(double t) const {
    if (!arc) return p0 + (p1 - p0) * t;
    double a = a0 + sweep * t;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z};
}
double Seg::length() const {
    return arc ? r * std::fabs(sweep) : (p1 - p0).length();
}

namespace {
// Parameter of an angle on an arc segment as a fraction of the sweep, or a
// value outside [0, 1] when off the arc (an angle just short of the start
// counts as the start).
double arcFraction(const Seg& s, double angle) {
    if (s.fullCircle) return 0.5;
    if (!ge::angleOnArc(angle, s.a0, s.sweep, ge::kParamTol)) return 2.0;
    const double f = ge::arcFraction(angle, s.a0, s.sweep);
    const double sw = std::fabs(s.sweep);
    return f * sw > sw + ge::kParamTol ? 0.0 : f; // wrapped round to just before the start
}
bool lineFractionOk(const Seg& s, double t) {
    return (s.extStart || t >= -ge::kParamTol) && (s.extEnd || t <= 1 + ge::kParamTol);
}
bool arcFractionOk(double f) {
    return f >= -ge::kParamTol && f <= 1 + ge::kParamTol;
}
AcGePoint3d onFirst(const Seg& a, const AcGePoint2d& p) {
    if (a.arc) return {p.x, p.y, a.c.z};
    const double t = ge::segmentFraction(p, a.p0.convert2d(), a.p1.convert2d());
    return {p.x, p.y, a.p0.z + (a.p1.z - a.p0.z) * t};
}
void lineMeetsArc(const Seg& ln, const Seg& arc, std::vector<AcGePoint2d>& pts) {
    const AcGePoint2d p0 = ln.p0.convert2d(), c = arc.c.convert2d();
    const AcGeVector2d d = ln.p1.convert2d() - p0;
    double ts[2];
    const int n = ge::intersectLineCircle(p0, d, c, arc.r, kCurveTol, ts);
    for (int i = 0; i < n; ++i) {
        if (!lineFractionOk(ln, ts[i])) continue;
        const AcGePoint2d x = p0 + d * ts[i];
        if (!arcFractionOk(arcFraction(arc, angleOf(x.x - c.x, x.y - c.y)))) continue;
        pts.push_back(x);
    }
}
} // namespace

void intersect(const Seg& a, const Seg& b, std::vector<AcGePoint3d>& out) {
    std::vector<AcGePoint2d> pts;
    if (!a.arc && !b.arc) {
        const AcGePoint2d a0 = a.p0.convert2d(), b0 = b.p0.convert2d();
        const AcGeVector2d da = a.p1.convert2d() - a0, db = b.p1.convert2d() - b0;
        double t, u;
        if (!ge::intersectLines(a0, da, b0, db, ge::kTightTol, t, u)) return; // parallel
        if (!lineFractionOk(a, t) || !lineFractionOk(b, u)) return;
        pts.push_back(a0 + da * t);
    } else if (!a.arc) {
        lineMeetsArc(a, b, pts);
    } else if (!b.arc) {
        lineMeetsArc(b, a, pts);
    } else {
        AcGePoint2d cand[2];
        const int n = ge::intersectCircles(a.c.convert2d(), a.r, b.c.convert2d(), b.r, kCurveTol, cand);
        for (int i = 0; i < n; ++i) {
            const AcGePoint2d& p = cand[i];
            if (!arcFractionOk(arcFraction(a, angleOf(p.x - a.c.x, p.y - a.c.y))) ||
                !arcFractionOk(arcFraction(b, angleOf(p.x - b.c.x, p.y - b.c.y))))
                continue;
            pts.push_back(p);
        }
    }
    for (const AcGePoint2d& p : pts)
        out.push_back(onFirst(a, p));
}

bool segmentsOf(const AcDbEntity* ent, std::vector<Seg>& segs, bool extend) {
    segs.clear();
    if (const AcDbLine* l = AcDbLine::cast(ent)) {
        Seg s;
        s.p0 = l->startPoint();
        s.p1 = l->endPoint();
        s.extStart = s.extEnd = extend;
        segs.push_back(s);
        return true;
    }
    if (const AcDbArc* a = AcDbArc::cast(ent)) {
        if (std::fabs(std::fabs(a->normal().normal().z) - 1) > ge::kRelTol) return false;
        AcGePoint3d sp, ep;
        a->getStartPoint(sp);
        a->getEndPoint(ep);
        Seg s;
        s.arc = true;
        s.c = a->center();
        s.r = a->radius();
        s.p0 = sp;
        s.p1 = ep;
        s.a0 = angleOf(sp.x - s.c.x, sp.y - s.c.y);
        s.sweep = a->totalAngle() * (a->normal().z > 0 ? 1 : -1);
        s.fullCircle = extend;
        segs.push_back(s);
        return true;
    }
    if (const AcDbCircle* c = AcDbCircle::cast(ent)) {
        if (std::fabs(std::fabs(c->normal().normal().z) - 1) > ge::kRelTol) return false;
        Seg s;
        s.arc = true;
        s.c = c->center();
        s.r = c->radius();
        s.a0 = 0;
        s.sweep = kTwoPi;
        s.p0 = s.p1 = s.pointAt(0);
        s.fullCircle = true;
        segs.push_back(s);
        return true;
    }
    if (const AcDbPolyline* pl = AcDbPolyline::cast(ent)) {
        AcGeVector3d n = pl->normal();
        bool flip = n.z < 0;
        if (std::fabs(std::fabs(n.normal().z) - 1) > ge::kRelTol) return false;
        unsigned nseg = pl->numSegments();
        for (unsigned i = 0; i < nseg; ++i) {
            unsigned j = (i + 1) % pl->numVerts();
            AcGePoint3d p0, p1;
            pl->getPointAt(i, p0);
            pl->getPointAt(j, p1);
            double b = 0;
            pl->getBulgeAt(i, b);
            Seg s;
            s.p0 = p0;
            s.p1 = p1;
            ge::BulgeArc arc;
            if (ge::bulgeToArc(p0.convert2d(), p1.convert2d(), flip ? -b : b, ge::kTightTol, arc)) {
                s.arc = true;
                s.c.set(arc.center.x, arc.center.y, p0.z);
                s.r = arc.radius;
                s.a0 = arc.startAngle;
                s.sweep = arc.sweep;
                s.fullCircle = extend && !pl->isClosed() && (i == 0 || i + 1 == nseg);
            } else {
                s.extStart = extend && !pl->isClosed() && i == 0;
                s.extEnd = extend && !pl->isClosed() && i + 1 == nseg;
            }
            segs.push_back(s);
        }
        return true;
    }
    if (const AcDbPoint* p = AcDbPoint::cast(ent)) {
        Seg s;
        s.p0 = s.p1 = p->position();
        segs.push_back(s);
        return true;
    }
    // A construction line runs on both ways, a ray on from its base point.
    if (const AcDbXline* x = AcDbXline::cast(ent)) {
        Seg s;
        s.p0 = x->basePoint();
        s.p1 = x->basePoint() + x->unitDir();
        s.extStart = AcDbRay::cast(ent) == nullptr;
        s.extEnd = true;
        segs.push_back(s);
        return true;
    }
    return false;
}

Acad::ErrorStatus planeMove(const AcGeVector3d& normal, const AcGeMatrix3d& m, PlaneMove& out) {
    AcGeVector3d x, y;
    ge::arbitraryAxes(normal, x, y);
    AcGeVector3d mx = m * x, my = m * y;
    if (std::fabs(mx.length() - my.length()) > ge::kRelTol * std::max(1.0, mx.length()) ||
        std::fabs(mx.dotProduct(my)) > ge::kRelTol * std::max(1.0, mx.lengthSqrd()))
        return Acad::eCannotScaleNonUniformly;
    AcGeVector3d n = mx.crossProduct(my);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    n.normalize();
    out.mirrored = n.isCodirectionalTo(-normal, kCurveTol) && !n.isCodirectionalTo(normal);
    out.normal = out.mirrored ? normal : n;
    out.scale = mx.length();
    return Acad::eOk;
}

} // namespace dbgeom

using namespace dbgeom;

namespace {
using ge::kOnCurveTol;

bool sameDir(const AcGeVector3d& a, const AcGeVector3d& b) {
    return a.normal().isCodirectionalTo(b.normal(), kCurveTol);
}
void record(const std::wstring& s) {
    platform::Interaction::Instance().Record(s);
}
std::wstring fmtPoint(const wchar_t* label, const AcGePoint3d& p) {
    wchar_t buf[160];
    std::swprintf(buf, 160, L"%ls X=%10.4f  Y=%10.4f  Z=%10.4f", label, p.x, p.y, p.z);
    return buf;
}
std::wstring fmtValue(const wchar_t* label, double v) {
    wchar_t buf[120];
    std::swprintf(buf, 120, L"%ls %.4f", label, v);
    return buf;
}
} // namespace

// ---------------------------------------------------------------------------
// AcDbCurve

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbCurve, AcDbEntity)

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

bool AcDbCurve::isClosed() const {
    return false;
}
bool AcDbCurve::isPeriodic() const {
    return false;
}
Acad::ErrorStatus AcDbCurve::getPlane(AcGePlane& plane, AcDb::Planarity& type) const {
    AcGePoint3d p;
    if (getStartPoint(p) != Acad::eOk) return Acad::eNotApplicable;
    plane = AcGePlane(p, AcGeVector3d::kZAxis);
    type = AcDb::kPlanar;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCurve::getStartParam(double&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getEndParam(double&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const {
    double t;
    Acad::ErrorStatus es = getStartParam(t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}
Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const {
    double t;
    Acad::ErrorStatus es = getEndParam(t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}
Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const {
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getDistAtParam(t, dist);
}
Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const {
    double t;
    Acad::ErrorStatus es = getParamAtDist(dist, t);
    return es != Acad::eOk ? es : getPointAtParam(t, point);
}
Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& d) const {
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getFirstDeriv(t, d);
}
Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& d) const {
    double t;
    Acad::ErrorStatus es = getParamAtPoint(point, t);
    return es != Acad::eOk ? es : getSecondDeriv(t, d);
}
Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, bool) const {
    return Acad::eNotImplementedYet;
}
namespace {

// The pieces of an old-style polyline as seen from above: a flat one's
// through its lightweight equivalent, a 3-D one's straight between its
// vertices (their elevations kept, so the point found lies on the curve).
bool polylinePieces(const AcDbPolylineBase* poly, std::vector<Seg>& segs, bool extend) {
    AcDbPolyline flat;
    if (poly->toPolyline(flat) == Acad::eOk) return segmentsOf(&flat, segs, extend);
    double first = 0, last = 0;
    if (poly->getStartParam(first) != Acad::eOk || poly->getEndParam(last) != Acad::eOk) return false;
    const int pieces = static_cast<int>(std::lround(last - first));
    AcGePoint3d from;
    if (pieces < 1 || poly->getPointAtParam(first, from) != Acad::eOk) return false;
    segs.clear();
    for (int i = 1; i <= pieces; ++i) {
        Seg s;
        s.p0 = from;
        if (poly->getPointAtParam(first + i, s.p1) != Acad::eOk) return false;
        s.extStart = extend && !poly->isClosed() && i == 1;
        s.extEnd = extend && !poly->isClosed() && i == pieces;
        segs.push_back(s);
        from = s.p1;
    }
    return true;
}

} // namespace

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, bool extend) const {
    if (direction.isZeroLength()) return Acad::eInvalidInput;
    if (!direction.isParallelTo(AcGeVector3d::kZAxis, kCurveTol)) return Acad::eNotImplementedYet;
    std::vector<Seg> segs;
    const AcDbPolylineBase* poly = AcDbPolylineBase::cast(this);
    const bool found = poly != nullptr ? polylinePieces(poly, segs, extend) : segmentsOf(this, segs, extend);
    if (!found || segs.empty()) return Acad::eNotImplementedYet;
    // Nearest in plan: the curve's point above or below it.
    double best = -1;
    for (const Seg& s : segs) {
        AcGePoint3d cand;
        if (s.arc) {
            double a = angleOf(given.x - s.c.x, given.y - s.c.y);
            double rel = s.sweep >= 0 ? ge::normalizeAngle(a - s.a0) : ge::normalizeAngle(s.a0 - a);
            double sw = std::fabs(s.sweep);
            double t;
            if (s.fullCircle || rel <= sw)
                t = sw > 0 ? rel / sw : 0;
            else
                t = (rel - sw) < (kTwoPi - rel) ? 1.0 : 0.0;
            cand = s.pointAt(t);
        } else {
            AcGeVector3d d = s.p1 - s.p0;
            double len2 = d.x * d.x + d.y * d.y;
            double t = len2 > 0 ? ((given.x - s.p0.x) * d.x + (given.y - s.p0.y) * d.y) / len2 : 0;
            if (!s.extStart) t = std::max(t, 0.0);
            if (!s.extEnd) t = std::min(t, 1.0);
            cand = s.pointAt(t);
        }
        double dist = std::hypot(cand.x - given.x, cand.y - given.y);
        if (best < 0 || dist < best) {
            best = dist;
            pointOnCurve = cand;
        }
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const {
    return getProjectedCurve(plane, plane.normal(), projCrv);
}
Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                               AcDbCurve*& projCrv) const {
    projCrv = nullptr;
    if (!plane.normal().isParallelTo(AcGeVector3d::kZAxis, kCurveTol) ||
        !projDir.isParallelTo(AcGeVector3d::kZAxis, kCurveTol))
        return Acad::eNotImplementedYet;
    AcDbEntity* copy = nullptr;
    Acad::ErrorStatus es = getTransformedCopy(AcGeMatrix3d::projection(plane, projDir), copy);
    if (es != Acad::eOk) return es;
    projCrv = AcDbCurve::cast(copy);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                             AcDbVoidPtrArray& offsetCurves) const {
    if (normal.isZeroLength()) return Acad::eInvalidInput;
    if (!normal.isParallelTo(AcGeVector3d::kZAxis, kCurveTol)) return Acad::eNotImplementedYet;
    return getOffsetCurves(normal.z > 0 ? offsetDist : -offsetDist, offsetCurves);
}
Acad::ErrorStatus AcDbCurve::getSpline(AcDbSpline*& spline) const {
    spline = nullptr;
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points,
                                            AcDbVoidPtrArray& curveSegments) const {
    AcGeDoubleArray params;
    for (const AcGePoint3d& p : points) {
        AcGePoint3d on;
        if (getClosestPointTo(p, on) != Acad::eOk || on.distanceTo(p) > kOnCurveTol)
            return Acad::eInvalidInput;
        double t;
        Acad::ErrorStatus es = getParamAtPoint(on, t);
        if (es != Acad::eOk) return es;
        params.append(t);
    }
    return getSplitCurves(params, curveSegments);
}
Acad::ErrorStatus AcDbCurve::extend(double) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::extend(bool, const AcGePoint3d&) {
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::getArea(double& area) const {
    area = 0;
    return Acad::eNotImplementedYet;
}
Acad::ErrorStatus AcDbCurve::reverseCurve() {
    return Acad::eNotImplementedYet;
}

// Sorted parameters strictly inside (lo, hi) for splitting.
static std::vector<double> splitParams(const AcGeDoubleArray& params, double lo, double hi, bool closed) {
    std::vector<double> v;
    for (double p : params) {
        if (closed) {
            double span = hi - lo;
            p = lo + std::fmod(p - lo, span);
            if (p < lo) p += span;
            if (std::fabs(p - hi) < kSameParamTol) p = lo;
            if (p < lo - kSameParamTol || p > hi + kSameParamTol) continue;
        } else if (p <= lo + kSameParamTol || p >= hi - kSameParamTol) {
            continue;
        }
        v.push_back(p);
    }
    std::sort(v.begin(), v.end());
    v.erase(
        std::unique(v.begin(), v.end(), [](double a, double b) { return std::fabs(a - b) < kSameParamTol; }),
        v.end());
    return v;
}

// ---------------------------------------------------------------------------
// AcDbLine

ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LINE,
                        "Host Classes")

AcDbLine::AcDbLine() = default;
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : mStart(start), mEnd(end) {}
AcDbLine::~AcDbLine() = default;

AcGePoint3d AcDbLine::startPoint() const {
    return mStart;
}
Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mStart = p;
    return Acad::eOk;
}
AcGePoint3d AcDbLine::endPoint() const {
    return mEnd;
}
Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& p) {
    assertWriteEnabled();
    mEnd = p;
    return Acad::eOk;
}
double AcDbLine::thickness() const {
    return mThickness;
}
Acad::ErrorStatus AcDbLine::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
AcGeVector3d AcDbLine::normal() const {
    return mNormal;
}
Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
double AcDbLine::angle() const {
    return angleOf(mEnd.x - mStart.x, mEnd.y - mStart.y);
}

Acad::ErrorStatus AcDbLine::getStartParam(double& p) const {
    p = 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndParam(double& p) const {
    p = length();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& p) const {
    p = mStart;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& p) const {
    p = mEnd;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getPointAtParam(double t, AcGePoint3d& p) const {
    double len = length();
    if (t < -kOnCurveTol || t > len + kOnCurveTol) return Acad::eInvalidInput;
    p = len > 0 ? mStart + (mEnd - mStart) * (t / len) : mStart;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    AcGePoint3d on;
    getClosestPointTo(p, on, false);
    if (on.distanceTo(p) > kOnCurveTol) return Acad::eInvalidInput;
    t = on.distanceTo(mStart);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getDistAtParam(double t, double& d) const {
    if (t < -kOnCurveTol || t > length() + kOnCurveTol) return Acad::eInvalidInput;
    d = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getParamAtDist(double d, double& t) const {
    if (d < -kOnCurveTol || d > length() + kOnCurveTol) return Acad::eInvalidInput;
    t = d;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getFirstDeriv(double, AcGeVector3d& d) const {
    double len = length();
    d = len > 0 ? (mEnd - mStart) / len : AcGeVector3d();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getSecondDeriv(double, AcGeVector3d& d) const {
    d = AcGeVector3d();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& on, bool extend) const {
    AcGeVector3d d = mEnd - mStart;
    double len2 = d.lengthSqrd();
    double t = len2 > 0 ? (given - mStart).dotProduct(d) / len2 : 0;
    if (!extend) t = std::clamp(t, 0.0, 1.0);
    on = mStart + d * t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const {
    AcGeVector3d d = mEnd - mStart;
    AcGeVector3d right = d.crossProduct(mNormal);
    if (right.isZeroLength()) return Acad::eDegenerateGeometry;
    right.normalize();
    auto* l = static_cast<AcDbLine*>(clone());
    if (l == nullptr) return Acad::eOutOfMemory;
    l->mStart = mStart + right * dist;
    l->mEnd = mEnd + right * dist;
    out.append(l);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const {
    double len = length();
    std::vector<double> cuts = splitParams(params, 0, len, false);
    if (cuts.empty()) return Acad::eInvalidInput;
    cuts.insert(cuts.begin(), 0.0);
    cuts.push_back(len);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* l = static_cast<AcDbLine*>(clone());
        getPointAtParam(cuts[i], l->mStart);
        getPointAtParam(cuts[i + 1], l->mEnd);
        out.append(l);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::extend(double newParam) {
    double len = length();
    if (len <= 0) return Acad::eDegenerateGeometry;
    AcGeVector3d u = (mEnd - mStart) / len;
    assertWriteEnabled();
    if (newParam < 0)
        mStart = mStart + u * newParam;
    else if (newParam > len)
        mEnd = mStart + u * newParam;
    else
        return Acad::eInvalidInput;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::extend(bool extendStart, const AcGePoint3d& toPoint) {
    AcGePoint3d on;
    getClosestPointTo(toPoint, on, true);
    if (on.distanceTo(toPoint) > kOnCurveTol) return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? mStart : mEnd) = on;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getArea(double& area) const {
    area = 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::reverseCurve() {
    assertWriteEnabled();
    std::swap(mStart, mEnd);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    ext.addPoint(mStart);
    ext.addPoint(mEnd);
    if (mThickness != 0) {
        ext.addPoint(mStart + mNormal * mThickness);
        ext.addPoint(mEnd + mNormal * mThickness);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::transformBy(const AcGeMatrix3d& m) {
    assertWriteEnabled();
    mStart = m * mStart;
    mEnd = m * mEnd;
    AcGeVector3d n = m * mNormal;
    if (!n.isZeroLength()) mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    g.append(mStart);
    g.append(mStart + (mEnd - mStart) * 0.5);
    g.append(mEnd);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::moveGripPointsAt(const AcDbIntArray& idx, const AcGeVector3d& off) {
    assertWriteEnabled();
    for (int i : idx) {
        if (i == 0) mStart += off;
        if (i == 1) {
            mStart += off;
            mEnd += off;
        }
        if (i == 2) mEnd += off;
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLine::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pick,
                                           const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snaps,
                                           AcDbIntArray&) const {
    switch (mode) {
    case AcDb::kOsModeEnd:
        snaps.append(mStart);
        snaps.append(mEnd);
        break;
    case AcDb::kOsModeMid:
        snaps.append(mStart + (mEnd - mStart) * 0.5);
        break;
    case AcDb::kOsModeNear: {
        AcGePoint3d on;
        getClosestPointTo(pick, on);
        snaps.append(on);
        break;
    }
    default:
        break;
    }
    return Acad::eOk;
}
void AcDbLine::list() const {
    listBase();
    record(fmtPoint(L"              from point,", mStart));
    record(fmtPoint(L"                to point,", mEnd));
    record(fmtValue(L"          Length =", length()));
}
Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mStart);
    f->writePoint3d(mEnd);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mStart);
    f->readPoint3d(&mEnd);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbLine");
    if (mThickness != 0) f->writeItem(39, mThickness);
    f->writeItem(10, mStart);
    f->writeItem(11, mEnd);
    if (!sameDir(mNormal, AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbLine")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        switch (rb.restype) {
        case 10:
            mStart = p;
            break;
        case 11:
            mEnd = p;
            break;
        case 39:
            mThickness = rb.resval.rreal;
            break;
        case 210:
            mNormal = p.asVector();
            break;
        default:
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// AcDbCircle

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, CIRCLE,
                        "Host Classes")

AcDbCircle::AcDbCircle() = default;
AcDbCircle::AcDbCircle(const AcGePoint3d& c, const AcGeVector3d& n, double r)
    : mCenter(c), mRadius(r), mNormal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()) {}
AcDbCircle::~AcDbCircle() = default;
void AcDbCircle::axes(AcGeVector3d& x, AcGeVector3d& y) const {
    ge::arbitraryAxes(mNormal, x, y);
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& c) {
    assertWriteEnabled();
    mCenter = c;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setRadius(double r) {
    if (!(r > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mRadius = r;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
double AcDbCircle::circumference() const {
    return kTwoPi * mRadius;
}
Acad::ErrorStatus AcDbCircle::getStartParam(double& p) const {
    p = 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getEndParam(double& p) const {
    p = kTwoPi;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getPointAtParam(double t, AcGePoint3d& p) const {
    AcGeVector3d x, y;
    axes(x, y);
    p = mCenter + x * (mRadius * std::cos(t)) + y * (mRadius * std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d v = p - mCenter;
    double px = v.dotProduct(x), py = v.dotProduct(y), pz = v.dotProduct(mNormal);
    if (std::fabs(std::hypot(px, py) - mRadius) > kOnCurveTol || std::fabs(pz) > kOnCurveTol)
        return Acad::eInvalidInput;
    t = angleOf(px, py);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getDistAtParam(double t, double& d) const {
    if (t < -kOnCurveTol || t > kTwoPi + kOnCurveTol) return Acad::eInvalidInput;
    d = mRadius * t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getParamAtDist(double d, double& t) const {
    if (d < -kOnCurveTol || d > circumference() + kOnCurveTol) return Acad::eInvalidInput;
    t = d / mRadius;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getFirstDeriv(double t, AcGeVector3d& d) const {
    AcGeVector3d x, y;
    axes(x, y);
    d = x * (-mRadius * std::sin(t)) + y * (mRadius * std::cos(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getSecondDeriv(double t, AcGeVector3d& d) const {
    AcGeVector3d x, y;
    axes(x, y);
    d = x * (-mRadius * std::cos(t)) + y * (-mRadius * std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& on, bool) const {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d v = given - mCenter;
    double px = v.dotProduct(x), py = v.dotProduct(y);
    double t = (px == 0 && py == 0) ? 0.0 : std::atan2(py, px);
    return getPointAtParam(t, on);
}
Acad::ErrorStatus AcDbCircle::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const {
    if (mRadius + dist <= 0) return Acad::eInvalidInput;
    auto* c = static_cast<AcDbCircle*>(clone());
    c->mRadius = mRadius + dist;
    out.append(c);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const {
    std::vector<double> cuts = splitParams(params, 0, kTwoPi, true);
    if (cuts.empty()) return Acad::eInvalidInput;
    for (size_t i = 0; i < cuts.size(); ++i) {
        double a = cuts[i], b = i + 1 < cuts.size() ? cuts[i + 1] : cuts[0] + kTwoPi;
        if (cuts.size() == 1) b = a + kTwoPi;
        auto* arc = new AcDbArc(mCenter, mNormal, mRadius, a, b);
        arc->setPropertiesFrom(this);
        arc->setThickness(mThickness);
        out.append(arc);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getArea(double& area) const {
    area = kPi * mRadius * mRadius;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::reverseCurve() {
    assertWriteEnabled();
    mNormal = -mNormal;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    AcGeVector3d n = mNormal;
    // Half-extent along each world axis of a circle in the plane of n.
    AcGeVector3d h(mRadius * std::sqrt(std::max(0.0, 1 - n.x * n.x)),
                   mRadius * std::sqrt(std::max(0.0, 1 - n.y * n.y)),
                   mRadius * std::sqrt(std::max(0.0, 1 - n.z * n.z)));
    ext.addPoint(mCenter - h);
    ext.addPoint(mCenter + h);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::transformBy(const AcGeMatrix3d& m) {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d vx = m * (x * mRadius);
    AcGeVector3d vy = m * (y * mRadius);
    if (std::fabs(vx.length() - vy.length()) > ge::kRelTol * std::max(1.0, vx.length()))
        return Acad::eCannotScaleNonUniformly;
    assertWriteEnabled();
    mCenter = m * mCenter;
    mRadius = vx.length();
    AcGeVector3d n = vx.crossProduct(vy);
    if (!n.isZeroLength()) mNormal = n.normal();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    g.append(mCenter);
    for (int q = 0; q < 4; ++q) {
        AcGePoint3d p;
        getPointAtParam(q * kPi / 2, p);
        g.append(p);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbCircle::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pick,
                                             const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snaps,
                                             AcDbIntArray&) const {
    if (mode == AcDb::kOsModeCen) snaps.append(mCenter);
    if (mode == AcDb::kOsModeQuad)
        for (int q = 0; q < 4; ++q) {
            AcGePoint3d p;
            getPointAtParam(q * kPi / 2, p);
            snaps.append(p);
        }
    if (mode == AcDb::kOsModeNear) {
        AcGePoint3d on;
        getClosestPointTo(pick, on);
        snaps.append(on);
    }
    return Acad::eOk;
}
void AcDbCircle::list() const {
    listBase();
    record(fmtPoint(L"            center point,", mCenter));
    record(fmtValue(L"            radius", mRadius));
    record(fmtValue(L"     circumference", circumference()));
}
Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(mRadius);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readDouble(&mRadius);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}
namespace {
// Circles and arcs file their centre in the OCS.
AcGePoint3d toOcs(const AcGePoint3d& p, const AcGeVector3d& n) {
    AcGeVector3d x, y;
    ge::arbitraryAxes(n, x, y);
    AcGeVector3d v = p.asVector();
    return {v.dotProduct(x), v.dotProduct(y), v.dotProduct(n.normal())};
}
AcGePoint3d fromOcs(const AcGePoint3d& p, const AcGeVector3d& n) {
    AcGeVector3d x, y;
    ge::arbitraryAxes(n, x, y);
    return AcGePoint3d::kOrigin + x * p.x + y * p.y + n.normal() * p.z;
}
} // namespace
Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbCircle");
    if (mThickness != 0) f->writeItem(39, mThickness);
    f->writeItem(10, toOcs(mCenter, mNormal));
    f->writeItem(40, mRadius);
    if (!sameDir(mNormal, AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbCircle")) return f->filerStatus();
    // A list without the centre (entmod of some groups) keeps it.
    AcGePoint3d c = toOcs(mCenter, mNormal);
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        if (rb.restype == 10)
            c = p;
        else if (rb.restype == 40)
            mRadius = rb.resval.rreal;
        else if (rb.restype == 39)
            mThickness = rb.resval.rreal;
        else if (rb.restype == 210)
            mNormal = p.asVector().isZeroLength() ? AcGeVector3d::kZAxis : p.asVector().normal();
        else {
            f->pushBackItem();
            break;
        }
    }
    mCenter = fromOcs(c, mNormal);
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// AcDbArc

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ARC,
                        "Host Classes")

AcDbArc::AcDbArc() = default;
AcDbArc::AcDbArc(const AcGePoint3d& c, double r, double s, double e)
    : mCenter(c), mRadius(r), mStartAngle(ge::normalizeAngle(s)), mEndAngle(ge::normalizeAngle(e)) {}
AcDbArc::AcDbArc(const AcGePoint3d& c, const AcGeVector3d& n, double r, double s, double e)
    : mCenter(c), mRadius(r), mStartAngle(ge::normalizeAngle(s)), mEndAngle(ge::normalizeAngle(e)),
      mNormal(n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal()) {}
AcDbArc::~AcDbArc() = default;
void AcDbArc::axes(AcGeVector3d& x, AcGeVector3d& y) const {
    ge::arbitraryAxes(mNormal, x, y);
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& c) {
    assertWriteEnabled();
    mCenter = c;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setRadius(double r) {
    if (!(r > 0)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mRadius = r;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setStartAngle(double a) {
    assertWriteEnabled();
    mStartAngle = ge::normalizeAngle(a);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setEndAngle(double a) {
    assertWriteEnabled();
    mEndAngle = ge::normalizeAngle(a);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setThickness(double t) {
    assertWriteEnabled();
    mThickness = t;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    mNormal = n.normal();
    return Acad::eOk;
}
double AcDbArc::totalAngle() const {
    double sweep = mEndAngle - mStartAngle;
    if (sweep <= 0) sweep += kTwoPi;
    return sweep;
}
Acad::ErrorStatus AcDbArc::getStartParam(double& p) const {
    p = mStartAngle;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getEndParam(double& p) const {
    p = mStartAngle + totalAngle();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getPointAtParam(double t, AcGePoint3d& p) const {
    if (t < mStartAngle - kOnCurveTol || t > mStartAngle + totalAngle() + kOnCurveTol)
        return Acad::eInvalidInput;
    AcGeVector3d x, y;
    axes(x, y);
    p = mCenter + x * (mRadius * std::cos(t)) + y * (mRadius * std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d v = p - mCenter;
    double px = v.dotProduct(x), py = v.dotProduct(y), pz = v.dotProduct(mNormal);
    if (std::fabs(std::hypot(px, py) - mRadius) > kOnCurveTol || std::fabs(pz) > kOnCurveTol)
        return Acad::eInvalidInput;
    double rel = ge::normalizeAngle(angleOf(px, py) - mStartAngle);
    if (rel > totalAngle() + kOnCurveTol / mRadius) {
        if (kTwoPi - rel < kOnCurveTol / mRadius)
            rel = 0;
        else
            return Acad::eInvalidInput;
    }
    t = mStartAngle + std::min(rel, totalAngle());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getDistAtParam(double t, double& d) const {
    if (t < mStartAngle - kOnCurveTol || t > mStartAngle + totalAngle() + kOnCurveTol)
        return Acad::eInvalidInput;
    d = mRadius * (t - mStartAngle);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getParamAtDist(double d, double& t) const {
    if (d < -kOnCurveTol || d > length() + kOnCurveTol) return Acad::eInvalidInput;
    t = mStartAngle + d / mRadius;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getFirstDeriv(double t, AcGeVector3d& d) const {
    AcGeVector3d x, y;
    axes(x, y);
    d = x * (-mRadius * std::sin(t)) + y * (mRadius * std::cos(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getSecondDeriv(double t, AcGeVector3d& d) const {
    AcGeVector3d x, y;
    axes(x, y);
    d = x * (-mRadius * std::cos(t)) + y * (-mRadius * std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& on, bool extend) const {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d v = given - mCenter;
    double px = v.dotProduct(x), py = v.dotProduct(y);
    double a = (px == 0 && py == 0) ? mStartAngle : angleOf(px, py);
    double rel = ge::normalizeAngle(a - mStartAngle);
    double sweep = totalAngle();
    if (!extend && rel > sweep) rel = (rel - sweep) < (kTwoPi - rel) ? sweep : 0.0;
    double t = mStartAngle + rel;
    on = mCenter + x * (mRadius * std::cos(t)) + y * (mRadius * std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const {
    if (mRadius + dist <= 0) return Acad::eInvalidInput;
    auto* a = static_cast<AcDbArc*>(clone());
    a->mRadius = mRadius + dist;
    out.append(a);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const {
    double s = mStartAngle, e = mStartAngle + totalAngle();
    std::vector<double> cuts = splitParams(params, s, e, false);
    if (cuts.empty()) return Acad::eInvalidInput;
    cuts.insert(cuts.begin(), s);
    cuts.push_back(e);
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        auto* a = static_cast<AcDbArc*>(clone());
        a->mStartAngle = ge::normalizeAngle(cuts[i]);
        a->mEndAngle = ge::normalizeAngle(cuts[i + 1]);
        out.append(a);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::extend(double newParam) {
    double s = mStartAngle, e = mStartAngle + totalAngle();
    if (newParam >= s && newParam <= e) return Acad::eInvalidInput;
    if (newParam < s && e - newParam >= kTwoPi) return Acad::eInvalidInput;
    if (newParam > e && newParam - s >= kTwoPi) return Acad::eInvalidInput;
    assertWriteEnabled();
    if (newParam < s)
        mStartAngle = ge::normalizeAngle(newParam);
    else
        mEndAngle = ge::normalizeAngle(newParam);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::extend(bool extendStart, const AcGePoint3d& toPoint) {
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d v = toPoint - mCenter;
    double px = v.dotProduct(x), py = v.dotProduct(y);
    if (std::fabs(std::hypot(px, py) - mRadius) > kOnCurveTol) return Acad::eInvalidInput;
    assertWriteEnabled();
    (extendStart ? mStartAngle : mEndAngle) = angleOf(px, py);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getArea(double& area) const {
    double t = totalAngle();
    area = 0.5 * mRadius * mRadius * (t - std::sin(t));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::reverseCurve() {
    AcGePoint3d sp, ep;
    getStartPoint(sp);
    getEndPoint(ep);
    assertWriteEnabled();
    mNormal = -mNormal;
    AcGeVector3d x, y;
    axes(x, y);
    mStartAngle = angleOf((ep - mCenter).dotProduct(x), (ep - mCenter).dotProduct(y));
    mEndAngle = angleOf((sp - mCenter).dotProduct(x), (sp - mCenter).dotProduct(y));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getGeomExtents(AcDbExtents& ext) const {
    if (std::fabs(std::fabs(mNormal.z) - 1) < ge::kRelTol) return AcDbEntity::getGeomExtents(ext);
    ext = AcDbExtents();
    for (int i = 0; i <= 64; ++i) {
        AcGePoint3d p;
        getPointAtParam(mStartAngle + totalAngle() * i / 64, p);
        ext.addPoint(p);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::transformBy(const AcGeMatrix3d& m) {
    AcGePoint3d sp, ep;
    getStartPoint(sp);
    getEndPoint(ep);
    AcGeVector3d x, y;
    axes(x, y);
    AcGeVector3d vx = m * (x * mRadius), vy = m * (y * mRadius);
    if (std::fabs(vx.length() - vy.length()) > ge::kRelTol * std::max(1.0, vx.length()))
        return Acad::eCannotScaleNonUniformly;
    AcGeVector3d n = vx.crossProduct(vy);
    if (n.isZeroLength()) return Acad::eDegenerateGeometry;
    assertWriteEnabled();
    mCenter = m * mCenter;
    mRadius = vx.length();
    mNormal = n.normal();
    sp = m * sp;
    ep = m * ep;
    axes(x, y);
    mStartAngle = angleOf((sp - mCenter).dotProduct(x), (sp - mCenter).dotProduct(y));
    mEndAngle = angleOf((ep - mCenter).dotProduct(x), (ep - mCenter).dotProduct(y));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    AcGePoint3d sp, mp, ep;
    getStartPoint(sp);
    getPointAtParam(mStartAngle + totalAngle() / 2, mp);
    getEndPoint(ep);
    g.append(sp);
    g.append(mp);
    g.append(ep);
    g.append(mCenter);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbArc::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pick,
                                          const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snaps,
                                          AcDbIntArray&) const {
    AcGePoint3d p;
    switch (mode) {
    case AcDb::kOsModeEnd:
        getStartPoint(p);
        snaps.append(p);
        getEndPoint(p);
        snaps.append(p);
        break;
    case AcDb::kOsModeMid:
        getPointAtParam(mStartAngle + totalAngle() / 2, p);
        snaps.append(p);
        break;
    case AcDb::kOsModeCen:
        snaps.append(mCenter);
        break;
    case AcDb::kOsModeNear:
        getClosestPointTo(pick, p);
        snaps.append(p);
        break;
    default:
        break;
    }
    return Acad::eOk;
}
void AcDbArc::list() const {
    listBase();
    record(fmtPoint(L"            center point,", mCenter));
    record(fmtValue(L"            radius", mRadius));
    record(fmtValue(L"       start angle", mStartAngle * 180 / kPi));
    record(fmtValue(L"         end angle", mEndAngle * 180 / kPi));
    record(fmtValue(L"            length", length()));
}
Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writePoint3d(mCenter);
    f->writeDouble(mRadius);
    f->writeDouble(mStartAngle);
    f->writeDouble(mEndAngle);
    f->writeDouble(mThickness);
    f->writeVector3d(mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readPoint3d(&mCenter);
    f->readDouble(&mRadius);
    f->readDouble(&mStartAngle);
    f->readDouble(&mEndAngle);
    f->readDouble(&mThickness);
    f->readVector3d(&mNormal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbCircle");
    if (mThickness != 0) f->writeItem(39, mThickness);
    f->writeItem(10, toOcs(mCenter, mNormal));
    f->writeItem(40, mRadius);
    if (!sameDir(mNormal, AcGeVector3d::kZAxis)) f->writeItem(210, mNormal);
    f->writeItem(100, L"AcDbArc");
    f->writeItem(50, mStartAngle * 180 / kPi);
    f->writeItem(51, mEndAngle * 180 / kPi);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbCircle")) return f->filerStatus();
    // A list without the centre (entmod of some groups) keeps it.
    AcGePoint3d c = toOcs(mCenter, mNormal);
    resbuf rb{};
    bool inArc = false;
    while (f->readResBuf(&rb) == Acad::eOk) {
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        if (rb.restype == 10)
            c = p;
        else if (rb.restype == 40)
            mRadius = rb.resval.rreal;
        else if (rb.restype == 39)
            mThickness = rb.resval.rreal;
        else if (rb.restype == 210)
            mNormal = p.asVector().isZeroLength() ? AcGeVector3d::kZAxis : p.asVector().normal();
        else if (rb.restype == 100 && !inArc && rb.resval.rstring &&
                 std::wstring(rb.resval.rstring) == L"AcDbArc")
            inArc = true;
        else if (rb.restype == 50)
            mStartAngle = ge::normalizeAngle(rb.resval.rreal * kPi / 180);
        else if (rb.restype == 51)
            mEndAngle = ge::normalizeAngle(rb.resval.rreal * kPi / 180);
        else {
            f->pushBackItem();
            break;
        }
    }
    mCenter = fromOcs(c, mNormal);
    return f->filerStatus();
}
