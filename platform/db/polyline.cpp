/*
 * Stores a planar polyline as 2D vertices in its own plane (the OCS), placed in space by a normal
 * and an elevation, and answers curve queries on it. A curve parameter is a segment index plus a
 * fraction along that segment, so 2.5 is the middle of the third segment. Queries split the
 * parameter, build the segment from its two vertices and bulge, evaluate it in the plane and lift
 * the result to world coordinates; world points go the other way first. Edits change the
 * per-vertex arrays, which must stay equal in length. The DWG reader depends on the exact field
 * order of its writer, while the DXF reader goes by group codes.
 */
#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbfiler.h"
#include "dbimpl.h"
#include "ge/chainoffset.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/line2d.h"
#include "ge/line3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace dbgeom;

namespace {
using ge::kOnCurveTol;
}

// The four vectors run in parallel: entry i holds vertex i, and the bulge, start width and end
// width of the segment that leaves it. Every insertion, removal or resize has to touch all four,
// since the code checks an index against pts alone and then uses it on the others.
struct AcDbPolyline::Data {
    std::vector<AcGePoint2d> pts;
    std::vector<double> bulges, sw, ew;
    bool closed = false, plinegen = false;
    double elevation = 0, thickness = 0, constWidth = 0;
    AcGeVector3d normal{0, 0, 1};

    unsigned n() const { return static_cast<unsigned>(pts.size()); }
    // A closed polyline has one more segment, from the last vertex back to the first: 4 vertices
    // give 4 segments closed and 3 open. Fewer than two vertices give none, even when the closed
    // flag is set.
    unsigned nseg() const {
        if (pts.size() < 2) return 0;
        return closed ? n() : n() - 1;
    }
    // A segment in OCS coordinates.
    struct S {
        AcGePoint2d p0, p1;
        double bulge = 0;
        bool arc = false;
        AcGePoint2d c;
        // These stay 0 on a straight segment. The sweep is signed, positive counter-clockwise, and
        // a0 is the angle at p0, so p1 lies at a0 + sweep.
        double r = 0, a0 = 0, sweep = 0;
        double len = 0;
    };
    // Builds the segment afresh from the arrays on each call, so the result is a copy that later
    // edits do not alter. It needs i below n(), and the modulo joins the last vertex to the first.
    // When bulgeToArc declines, the segment counts as a straight line whatever its stored bulge.
    S seg(unsigned i) const {
        S s;
        s.p0 = pts[i];
        s.p1 = pts[(i + 1) % n()];
        s.bulge = bulges[i];
        ge::BulgeArc arc;
        if (ge::bulgeToArc(s.p0, s.p1, s.bulge, ge::kTightTol, arc)) {
            s.arc = true;
            s.c = arc.center;
            s.r = arc.radius;
            s.a0 = arc.startAngle;
            s.sweep = arc.sweep;
            s.len = s.r * std::fabs(s.sweep);
        } else {
            s.len = s.p0.distanceTo(s.p1);
        }
        return s;
    }
    // The point at fraction f of a segment. On an arc it is the start turned
    // about the centre, computed relative to the start so that a far centre
    // costs no digits; the ends are the vertices themselves.
    static AcGePoint2d at(const S& s, double f) {
        // Fractions outside 0 to 1 are allowed and carry on along the same line or circle;
        // closest() and extend() depend on that.
        if (!s.arc) return s.p0 + (s.p1 - s.p0) * f;
        if (f == 0) return s.p0;
        if (f == 1) return s.p1;
        const double a = s.sweep * f, sh = std::sin(a / 2);
        const AcGeVector2d v = s.p0 - s.c;
        // (rotation by a − identity) applied to v; cos a − 1 = −2 sin²(a/2).
        return s.p0 + v * (-2 * sh * sh) + AcGeVector2d(-v.y, v.x) * std::sin(a);
    }
    void axes(AcGeVector3d& x, AcGeVector3d& y) const { ge::arbitraryAxes(normal, x, y); }
    AcGePoint3d toWorld(const AcGePoint2d& p) const {
        // A unit normal with z equal to 1 is the world Z axis, where the OCS axes are world X and
        // Y, so the coordinates pass through without rounding.
        if (normal.z == 1.0) return {p.x, p.y, elevation};
        AcGeVector3d x, y;
        axes(x, y);
        return AcGePoint3d::kOrigin + x * p.x + y * p.y + normal * elevation;
    }
    // Vectors turn with the plane but take no elevation, unlike points; derivatives go through
    // this overload.
    AcGeVector3d toWorld(const AcGeVector2d& v) const {
        if (normal.z == 1.0) return {v.x, v.y, 0};
        AcGeVector3d x, y;
        axes(x, y);
        return x * v.x + y * v.y;
    }
    // Projects along the normal, so a point off the plane loses its distance from it. Callers that
    // care ask for height, measured from the world origin along the normal, and compare it with
    // the elevation.
    AcGePoint2d toOcs(const AcGePoint3d& p, double* height = nullptr) const {
        AcGeVector3d x, y;
        axes(x, y);
        AcGeVector3d v = p.asVector();
        if (height) *height = v.dotProduct(normal);
        return {v.dotProduct(x), v.dotProduct(y)};
    }
    // (segment, fraction) of a parameter; false outside [0, nseg].
    bool split(double t, unsigned& i, double& f) const {
        unsigned ns = nseg();
        if (ns == 0 || t < -ge::kParamTol || t > ns + ge::kParamTol) return false;
        // Pulls a parameter that passed within the tolerance back into range, so the fraction
        // below cannot fall outside 0 to 1.
        t = std::clamp(t, 0.0, double(ns));
        // The cap gives the end parameter to the last segment: with 3 segments, t = 3 becomes
        // segment 2 at fraction 1. An inner vertex belongs to the segment leaving it, so t = 2
        // becomes segment 2 at fraction 0.
        i = std::min(static_cast<unsigned>(std::floor(t)), ns - 1);
        f = t - i;
        return true;
    }
    // Closest (segment, fraction) in the plane; extend prolongs the open
    // ends.
    double closest(const AcGePoint2d& q, bool extend, unsigned& bestI, double& bestF) const {
        double best = -1;
        unsigned ns = nseg();
        for (unsigned i = 0; i < ns; ++i) {
            S s = seg(i);
            // Just the first segment of an open polyline may run back past its start and just the
            // last past its end; a lone segment may do both.
            bool extS = extend && !closed && i == 0, extE = extend && !closed && i + 1 == ns;
            double f;
            if (s.arc) {
                double a = angleOf(q.x - s.c.x, q.y - s.c.y);
                // The angle travelled from the start in the arc's own direction, whichever way it
                // turns. For a clockwise arc from 90 to 0 degrees, a point at 45 degrees gives 45,
                // which is fraction 0.5.
                double rel = s.sweep >= 0 ? ge::normalizeAngle(a - s.a0) : ge::normalizeAngle(s.a0 - a);
                double sw = std::fabs(s.sweep);
                if (rel <= sw) {
                    f = rel / sw;
                } else if (extS || extE) {
                    // Beyond an end on the circle: the nearer way round.
                    double after = rel - sw, before = kTwoPi - rel;
                    // With a sweep of 90 degrees and both ends free, a point at 120 lies 30 past
                    // the end and gives 1 + 30/90 = 1.33. A point at 300 lies 60 before the start
                    // and gives -60/90 = -0.67. If one end alone is free, that end is taken even
                    // when the other way round is shorter.
                    if (extE && (!extS || after <= before))
                        f = 1 + after / sw;
                    else
                        f = -before / sw;
                } else {
                    // Off the arc with no free end, the end at the smaller angle wins: for a 90
                    // degree sweep, 120 is 30 from the end and 240 from the start, so the fraction
                    // is 1.
                    f = (rel - sw) < (kTwoPi - rel) ? 1.0 : 0.0;
                }
            } else {
                AcGeVector2d d = s.p1 - s.p0;
                double len2 = d.lengthSqrd();
                // A segment of zero length has no direction to project on; fraction 0 gives its
                // start and avoids dividing by zero.
                f = len2 > 0 ? (q - s.p0).dotProduct(d) / len2 : 0;
                if (!extS) f = std::max(f, 0.0);
                if (!extE) f = std::min(f, 1.0);
            }
            AcGePoint2d p = at(s, f);
            double dist = p.distanceTo(q);
            // A later segment must be nearer by more than the tolerance. At a vertex shared by two
            // segments the earlier one therefore wins, with fraction 1, which is the same
            // parameter as fraction 0 of the next. On a closed polyline the first vertex comes out
            // as parameter 0, not as the end parameter.
            if (best < 0 || dist < best - ge::kZeroLength) {
                best = dist;
                bestI = i;
                bestF = f;
            }
        }
        return best;
    }
};

ACRX_DXF_DEFINE_MEMBERS(AcDbPolyline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LWPOLYLINE,
                        "Host Classes")

AcDbPolyline::AcDbPolyline() : mData(new Data) {}
AcDbPolyline::AcDbPolyline(unsigned int) : mData(new Data) {}
AcDbPolyline::~AcDbPolyline() {
    delete mData;
}

unsigned int AcDbPolyline::numVerts() const {
    return mData->n();
}
unsigned int AcDbPolyline::numSegments() const {
    return mData->nseg();
}

Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int i, AcGePoint2d& pt) const {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    pt = mData->pts[i];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAt(unsigned int i, AcGePoint3d& pt) const {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    pt = mData->toWorld(mData->pts[i]);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setPointAt(unsigned int i, const AcGePoint2d& pt) {
    // The index is checked before assertWriteEnabled, so a rejected call does not mark the object
    // as modified. The other setters that can refuse their input keep the same order.
    if (i >= mData->n()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    mData->pts[i] = pt;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getBulgeAt(unsigned int i, double& b) const {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    b = mData->bulges[i];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setBulgeAt(unsigned int i, double b) {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    // An infinite or NaN bulge would spread into the radius, length and area of the segment, so it
    // is turned away here as in addVertexAt.
    if (!std::isfinite(b)) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->bulges[i] = b;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getWidthsAt(unsigned int i, double& s, double& e) const {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    s = mData->sw[i];
    e = mData->ew[i];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setWidthsAt(unsigned int i, double s, double e) {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    if (s < 0 || e < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mData->sw[i] = s;
    mData->ew[i] = e;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getConstantWidth(double& w) const {
    // The value left in w when the widths differ, and the answer for a polyline without vertices.
    // Otherwise the first start width replaces it, after every start and end width has been found
    // exactly equal to it.
    w = mData->constWidth;
    for (unsigned i = 0; i < mData->n(); ++i)
        if (mData->sw[i] != mData->sw[0] || mData->ew[i] != mData->sw[0]) return Acad::eInvalidInput;
    if (mData->n() > 0) w = mData->sw[0];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::setConstantWidth(double w) {
    if (w < 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept besides the per-vertex widths because addVertexAt takes it for vertices added later
    // without a width of their own.
    mData->constWidth = w;
    std::fill(mData->sw.begin(), mData->sw.end(), w);
    std::fill(mData->ew.begin(), mData->ew.end(), w);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::addVertexAt(unsigned int i, const AcGePoint2d& pt, double bulge, double s,
                                            double e) {
    // An index equal to the vertex count is valid and appends.
    if (i > mData->n()) return Acad::eInvalidIndex;
    if (!std::isfinite(pt.x) || !std::isfinite(pt.y) || !std::isfinite(bulge)) return Acad::eInvalidInput;
    assertWriteEnabled();
    auto pos = static_cast<std::ptrdiff_t>(i);
    mData->pts.insert(mData->pts.begin() + pos, pt);
    mData->bulges.insert(mData->bulges.begin() + pos, bulge);
    // A negative width asks for the constant width, and the two ends are decided separately: with
    // a constant width of 2, s = -1 and e = 0.5 store 2 and 0.5.
    mData->sw.insert(mData->sw.begin() + pos, s < 0 ? mData->constWidth : s);
    mData->ew.insert(mData->ew.begin() + pos, e < 0 ? mData->constWidth : e);
    return Acad::eOk;
}
// The removed vertex takes its own bulge and widths along. The vertex before it keeps its values,
// which now describe the segment to the vertex after the gap.
Acad::ErrorStatus AcDbPolyline::removeVertexAt(unsigned int i) {
    if (i >= mData->n()) return Acad::eInvalidIndex;
    assertWriteEnabled();
    auto pos = static_cast<std::ptrdiff_t>(i);
    mData->pts.erase(mData->pts.begin() + pos);
    mData->bulges.erase(mData->bulges.begin() + pos);
    mData->sw.erase(mData->sw.begin() + pos);
    mData->ew.erase(mData->ew.begin() + pos);
    return Acad::eOk;
}
void AcDbPolyline::reset(bool reuse, unsigned int numVerts) {
    assertWriteEnabled();
    // Reuse keeps the leading vertices and never adds any: asking for 10 of 4 keeps 4, asking for
    // 2 keeps the first 2. The closed flag, normal, elevation and widths by default are not reset.
    unsigned keep = reuse ? std::min(numVerts, mData->n()) : 0;
    mData->pts.resize(keep);
    mData->bulges.resize(keep);
    mData->sw.resize(keep);
    mData->ew.resize(keep);
}
bool AcDbPolyline::isOnlyLines() const {
    for (double b : mData->bulges)
        if (b != 0) return false;
    return true;
}
bool AcDbPolyline::hasBulges() const {
    return !isOnlyLines();
}
bool AcDbPolyline::hasWidth() const {
    for (unsigned i = 0; i < mData->n(); ++i)
        if (mData->sw[i] != 0 || mData->ew[i] != 0) return true;
    return false;
}
void AcDbPolyline::setClosed(bool closed) {
    assertWriteEnabled();
    mData->closed = closed;
}
bool AcDbPolyline::isClosed() const {
    return mData->closed;
}
double AcDbPolyline::elevation() const {
    return mData->elevation;
}
void AcDbPolyline::setElevation(double e) {
    assertWriteEnabled();
    mData->elevation = e;
}
double AcDbPolyline::thickness() const {
    return mData->thickness;
}
Acad::ErrorStatus AcDbPolyline::setThickness(double t) {
    assertWriteEnabled();
    mData->thickness = t;
    return Acad::eOk;
}
AcGeVector3d AcDbPolyline::normal() const {
    return mData->normal;
}
Acad::ErrorStatus AcDbPolyline::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Stored at unit length because toOcs and the elevation use dot products with it. The 2D
    // vertices are left as they are, so the polyline turns in space with its new normal.
    mData->normal = n.normal();
    return Acad::eOk;
}
bool AcDbPolyline::hasPlinegen() const {
    return mData->plinegen;
}
void AcDbPolyline::setPlinegen(bool p) {
    assertWriteEnabled();
    mData->plinegen = p;
}

// The order of the tests matters. The last vertex of an open polyline starts no segment and
// reports kPoint, as does an index out of range, and coincident ends are reported before the arc
// or line question is asked. The segment getters below use this result as their index check.
AcDbPolyline::SegType AcDbPolyline::segType(unsigned int i) const {
    unsigned n = mData->n();
    if (n == 0) return kEmpty;
    if (n == 1) return kPoint;
    if (i >= n || (i == n - 1 && !mData->closed)) return kPoint;
    Data::S s = mData->seg(i);
    if (s.p0.distanceTo(s.p1) <= ge::kZeroLength) return kCoincident;
    return s.arc ? kArc : kLine;
}
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int i, AcGeLineSeg2d& ln) const {
    SegType t = segType(i);
    // Coincident vertices are accepted too and yield a line segment of zero length.
    if (t != kLine && t != kCoincident) return Acad::eInvalidIndex;
    Data::S s = mData->seg(i);
    ln.set(s.p0, s.p1);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getLineSegAt(unsigned int i, AcGeLineSeg3d& ln) const {
    SegType t = segType(i);
    if (t != kLine && t != kCoincident) return Acad::eInvalidIndex;
    Data::S s = mData->seg(i);
    ln.set(mData->toWorld(s.p0), mData->toWorld(s.p1));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int i, AcGeCircArc2d& arc) const {
    if (segType(i) != kArc) return Acad::eInvalidIndex;
    Data::S s = mData->seg(i);
    // In the clockwise case both angles change sign. An arc from 90 degrees with a sweep of -90
    // becomes -90 to 0 measured clockwise, which covers the same quarter.
    if (s.sweep > 0)
        arc.set(s.c, s.r, s.a0, s.a0 + s.sweep);
    else // clockwise: angles measured clockwise from +X
        arc.set(s.c, s.r, -s.a0, -s.a0 - s.sweep, AcGeVector2d::kXAxis, true);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getArcSegAt(unsigned int i, AcGeCircArc3d& arc) const {
    if (segType(i) != kArc) return Acad::eInvalidIndex;
    Data::S s = mData->seg(i);
    AcGeVector3d x, y;
    mData->axes(x, y);
    AcGePoint3d c = mData->toWorld(s.c);
    if (s.sweep > 0) {
        arc.set(c, mData->normal, x, s.r, s.a0, s.a0 + s.sweep);
    } else {
        // Clockwise in the OCS: counter-clockwise about the reversed normal.
        AcGeVector3d start = x * std::cos(s.a0) + y * std::sin(s.a0);
        // The start direction serves as the reference vector, so the angles run from 0 to the
        // positive size of the sweep.
        arc.set(c, -mData->normal, start, s.r, 0, -s.sweep);
    }
    return Acad::eOk;
}
bool AcDbPolyline::onSegAt(unsigned int i, const AcGePoint2d& pt, double& param) const {
    if (i >= mData->nseg()) return false;
    Data::S s = mData->seg(i);
    double f;
    if (s.arc) {
        // The distance to the circle is tested first and the angular range second; a point has to
        // pass both to lie on the arc.
        if (std::fabs(pt.distanceTo(s.c) - s.r) > kOnCurveTol) return false;
        double a = angleOf(pt.x - s.c.x, pt.y - s.c.y);
        double rel = s.sweep >= 0 ? ge::normalizeAngle(a - s.a0) : ge::normalizeAngle(s.a0 - a);
        if (rel > std::fabs(s.sweep) + ge::kParamTol) return false;
        f = rel / std::fabs(s.sweep);
    } else {
        AcGeVector2d d = s.p1 - s.p0;
        double len2 = d.lengthSqrd();
        // No fraction can be formed on coincident ends, so no point counts as lying on such a
        // segment.
        if (len2 == 0) return false;
        f = (pt - s.p0).dotProduct(d) / len2;
        if (f < -ge::kParamTol || f > 1 + ge::kParamTol || Data::at(s, f).distanceTo(pt) > kOnCurveTol)
            return false;
    }
    // The tests above let the fraction stray by a small tolerance; clamping keeps the result from
    // slipping into a neighbouring segment.
    param = i + std::clamp(f, 0.0, 1.0);
    return true;
}

// Curve protocol.
Acad::ErrorStatus AcDbPolyline::getStartParam(double& p) const {
    if (mData->n() == 0) return Acad::eDegenerateGeometry;
    p = 0;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getEndParam(double& p) const {
    if (mData->n() == 0) return Acad::eDegenerateGeometry;
    // A single vertex has no segments, so its start and end parameters are both 0 and the call
    // still succeeds.
    p = mData->nseg();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& p) const {
    if (mData->n() == 0) return Acad::eDegenerateGeometry;
    p = mData->toWorld(mData->pts.front());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& p) const {
    if (mData->n() == 0) return Acad::eDegenerateGeometry;
    p = mData->toWorld(mData->closed ? mData->pts.front() : mData->pts.back());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getPointAtParam(double t, AcGePoint3d& p) const {
    unsigned i;
    double f;
    if (!mData->split(t, i, f)) return Acad::eInvalidInput;
    p = mData->toWorld(Data::at(mData->seg(i), f));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& p, double& t) const {
    if (mData->nseg() == 0) return Acad::eDegenerateGeometry;
    double h = 0;
    AcGePoint2d q = mData->toOcs(p, &h);
    unsigned i = 0;
    double f = 0;
    double d = mData->closest(q, false, i, f);
    // The closest point is found in the plane alone, so the height has to be compared separately;
    // otherwise a point straight above the curve would be accepted.
    if (d > kOnCurveTol || std::fabs(h - mData->elevation) > kOnCurveTol) return Acad::eInvalidInput;
    t = i + f;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getDistAtParam(double t, double& d) const {
    unsigned i;
    double f;
    if (!mData->split(t, i, f)) return Acad::eInvalidInput;
    d = 0;
    for (unsigned k = 0; k < i; ++k)
        d += mData->seg(k).len;
    // Both lines and arcs are run through at constant speed, so the fraction of the parameter is
    // also the fraction of the length.
    d += mData->seg(i).len * f;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getParamAtDist(double d, double& t) const {
    unsigned ns = mData->nseg();
    if (ns == 0 || d < -kOnCurveTol) return Acad::eInvalidInput;
    double walked = 0;
    for (unsigned i = 0; i < ns; ++i) {
        double len = mData->seg(i).len;
        // Finds the segment in which the distance ends. With lengths 3 and 4, d = 5 passes the
        // first, leaves 2 of 4 on the second and gives t = 1.5. The last segment is taken even
        // when d exceeds it, so that a slight overshoot is absorbed by the tolerance and the
        // clamp.
        if (d <= walked + len || i + 1 == ns) {
            if (d > walked + len + kOnCurveTol) return Acad::eInvalidInput;
            double f = len > 0 ? (d - walked) / len : 0;
            t = i + std::clamp(f, 0.0, 1.0);
            return Acad::eOk;
        }
        walked += len;
    }
    return Acad::eInvalidInput;
}
Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double t, AcGeVector3d& d) const {
    unsigned i;
    double f;
    if (!mData->split(t, i, f)) return Acad::eInvalidInput;
    Data::S s = mData->seg(i);
    if (!s.arc) {
        d = mData->toWorld(s.p1 - s.p0);
    } else {
        AcGePoint2d p = Data::at(s, f);
        AcGeVector2d v = p - s.c;
        // The derivative is by parameter, not by length: the radius vector turned a quarter and
        // scaled by the signed sweep, which also sets the direction. Its size is the segment's
        // length, as on a line; a quarter arc of radius 2 gives pi.
        d = mData->toWorld(AcGeVector2d(-v.y, v.x) * s.sweep);
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getSecondDeriv(double t, AcGeVector3d& d) const {
    unsigned i;
    double f;
    if (!mData->split(t, i, f)) return Acad::eInvalidInput;
    Data::S s = mData->seg(i);
    if (!s.arc) {
        d = AcGeVector3d();
    } else {
        AcGeVector2d v = Data::at(s, f) - s.c;
        // Points from the curve to the centre; the sweep is squared, so the direction of travel
        // does not matter.
        d = mData->toWorld(v * (-s.sweep * s.sweep));
    }
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& on,
                                                  bool extend) const {
    if (mData->n() == 0) return Acad::eDegenerateGeometry;
    if (mData->n() == 1) {
        on = mData->toWorld(mData->pts[0]);
        return Acad::eOk;
    }
    // The height of the given point is dropped, so the answer is the closest point after
    // projection along the normal, and it always lies in the polyline's plane.
    AcGePoint2d q = mData->toOcs(given);
    unsigned i = 0;
    double f = 0;
    mData->closest(q, extend, i, f);
    on = mData->toWorld(Data::at(mData->seg(i), f));
    return Acad::eOk;
}

// The trimmed offset of ge (ge/chainoffset.h) in the polyline's plane, its
// convex corners extended to meet: one polyline for each chain of it.
Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double dist, AcDbVoidPtrArray& out) const {
    unsigned ns = mData->nseg();
    if (ns == 0) return Acad::eDegenerateGeometry;
    std::vector<ge::ChainPiece> chain;
    for (unsigned i = 0; i < ns; ++i) {
        Data::S s = mData->seg(i);
        // A piece without length has no direction to offset along. If nothing else remains, the
        // polyline counts as degenerate.
        if (s.len <= ge::kZeroLength) continue;
        if (s.arc) {
            ge::ChainPiece p;
            p.arc = true;
            p.center = s.c;
            p.radius = s.r;
            p.sweep = s.sweep;
            p.start = s.p0;
            p.end = s.p1;
            chain.push_back(p);
        } else {
            chain.push_back(ge::chainSegment(s.p0, s.p1));
        }
    }
    if (chain.empty()) return Acad::eDegenerateGeometry;
    const std::vector<ge::OffsetChain> chains = ge::offsetChain(chain, mData->closed, dist, AcGe::kExtend, kCurveTol);
    // No point of the offset keeps the distance: there is none on that side.
    if (chains.empty()) return Acad::eInvalidInput;
    for (const ge::OffsetChain& c : chains) {
        // Each result is allocated here and handed over through the array, so the caller has to
        // free it or add it to a database. Its vertices get width 0; the source's widths are not
        // carried over.
        auto* pl = new AcDbPolyline;
        pl->setPropertiesFrom(this);
        pl->mData->elevation = mData->elevation;
        pl->mData->normal = mData->normal;
        pl->mData->thickness = mData->thickness;
        pl->mData->closed = c.closed;
        unsigned v = 0;
        for (const ge::ChainPiece& p : c.pieces)
            pl->addVertexAt(v++, p.start, ge::chainBulgeOf(p), 0, 0);
        // Each piece contributes its start point. In a closed chain the last piece ends at the
        // first vertex, so just an open chain needs one vertex more.
        if (!c.closed) pl->addVertexAt(v++, c.pieces.back().end, 0, 0, 0);
        out.append(pl);
    }
    return Acad::eOk;
}

namespace {
// The bulge of the part of an arc between two fractions. A bulge is the tangent of a quarter of
// the sweep, so it cannot be scaled directly: half of a semicircle with bulge 1 has a sweep of
// pi/2 and a bulge of tan(pi/8), about 0.414.
double partialBulge(double bulge, double f0, double f1) {
    if (bulge == 0) return 0;
    return std::tan(4 * std::atan(bulge) * (f1 - f0) / 4);
}
} // namespace

Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& out) const {
    unsigned ns = mData->nseg();
    if (ns == 0) return Acad::eDegenerateGeometry;
    std::vector<double> cuts;
    for (double p : params) {
        if (p < -ge::kParamTol || p > ns + ge::kParamTol) return Acad::eInvalidInput;
        if (mData->closed) {
            // The end parameter of a closed polyline is the same point as parameter 0; folding
            // them together keeps that point from cutting twice.
            if (p >= ns - kSameParamTol) p = 0;
        } else if (p <= kSameParamTol || p >= ns - kSameParamTol) {
            // A cut at either end of an open polyline would leave an empty piece, so it is
            // skipped. If no other cut remains, the call fails below.
            continue;
        }
        cuts.push_back(std::clamp(p, 0.0, double(ns)));
    }
    // Sorting comes first because unique compares neighbours only, and because the spans are built
    // from consecutive cuts.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(),
                           [](double a, double b) { return std::fabs(a - b) < kSameParamTol; }),
               cuts.end());
    if (cuts.empty()) return Acad::eInvalidInput;
    std::vector<std::pair<double, double>> spans;
    // On a closed polyline the last span runs past the end to the first cut. With 4 segments, cuts
    // at 1 and 3 give the spans 1 to 3 and 3 to 5; a single cut at 1 gives 1 to 5, the whole loop
    // opened at that vertex.
    if (mData->closed) {
        for (size_t k = 0; k < cuts.size(); ++k)
            spans.push_back({cuts[k], k + 1 < cuts.size() ? cuts[k + 1] : cuts[0] + ns});
    } else {
        // The ends are added as cuts: with 3 segments, a cut at 1.5 gives the spans 0 to 1.5 and
        // 1.5 to 3.
        cuts.insert(cuts.begin(), 0.0);
        cuts.push_back(ns);
        for (size_t k = 0; k + 1 < cuts.size(); ++k)
            spans.push_back({cuts[k], cuts[k + 1]});
    }
    for (auto [a, b] : spans) {
        auto* pl = new AcDbPolyline;
        pl->setPropertiesFrom(this);
        pl->mData->elevation = mData->elevation;
        pl->mData->normal = mData->normal;
        pl->mData->thickness = mData->thickness;
        double t = a;
        unsigned v = 0;
        // Walks the span one segment at a time, adding a vertex wherever a segment or a part of
        // one begins.
        while (t < b - ge::kZeroLength) {
            // The small addition makes a parameter that rounding left just below a whole number
            // count as that vertex, rather than as a sliver of the segment before.
            double segStart = std::floor(t + ge::kZeroLength);
            // The modulo brings a span that runs past the end back to the first segments: for 3 to
            // 5 of 4 segments, the indices are 3 and then 0.
            unsigned i = static_cast<unsigned>(segStart) % ns;
            double f0 = t - segStart;
            double next = std::min(segStart + 1, b);
            double f1 = next - segStart;
            Data::S s = mData->seg(i);
            // Widths vary linearly along a segment, so each part takes its share: from 0 to 2, a
            // part starting at fraction 0.25 starts with width 0.5.
            double w0 = mData->sw[i] + (mData->ew[i] - mData->sw[i]) * f0;
            double w1 = mData->sw[i] + (mData->ew[i] - mData->sw[i]) * f1;
            pl->addVertexAt(v++, Data::at(s, f0), partialBulge(s.bulge, f0, f1), w0, w1);
            t = next;
        }
        // Subtracting first assigns an end on a vertex to the segment arriving there, at fraction
        // 1. For b = 5 of 4 segments this is 4, hence segment 0, whose end is the wanted point.
        double endSeg = std::floor(b - ge::kZeroLength);
        unsigned ei = static_cast<unsigned>(endSeg) % ns;
        // The end vertex starts no segment; it takes the width the split
        // curve ends with, so that a constant-width polyline splits into
        // constant-width curves.
        const double endWidth = mData->sw[ei] + (mData->ew[ei] - mData->sw[ei]) * (b - endSeg);
        pl->addVertexAt(v++, Data::at(mData->seg(ei), b - endSeg), 0, endWidth, endWidth);
        out.append(pl);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(double newParam) {
    unsigned ns = mData->nseg();
    if (ns == 0 || mData->closed) return Acad::eNotApplicable;
    // The new parameter must lie beyond one of the ends; anything within the curve is refused, so
    // this never shortens it.
    if (newParam >= 0 && newParam <= ns) return Acad::eInvalidInput;
    bool atStart = newParam < 0;
    unsigned i = atStart ? 0 : ns - 1;
    Data::S s = mData->seg(i);
    // Expressed as a fraction of the end segment: with 3 segments, 3.5 becomes 1.5 of segment 2,
    // which makes that segment half as long again.
    double f = atStart ? newParam : newParam - i;
    // The lengthened arc must stay short of a full circle, where a quarter of the sweep reaches 90
    // degrees and the bulge has no finite value. At the start the fraction is negative, so 1 - f
    // is the new total: -0.5 on a 90 degree arc makes 135.
    if (s.arc && std::fabs(s.sweep * (atStart ? 1 - f : f)) >= kTwoPi) return Acad::eInvalidInput;
    AcGePoint2d p = s.arc ? Data::at(s, f) : s.p0 + (s.p1 - s.p0) * f;
    assertWriteEnabled();
    if (atStart) {
        mData->pts[0] = p;
        // Moving the vertex alone would bend the arc onto another circle; the bulge has to follow
        // the new sweep. Doubling a quarter arc takes it from about 0.414 to 1.
        if (s.arc) mData->bulges[0] = std::tan(s.sweep * (1 - f) / 4);
    } else {
        // This index needs no wrap-around, since closed polylines were refused above.
        mData->pts[i + 1] = p;
        if (s.arc) mData->bulges[i] = std::tan(s.sweep * f / 4);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(bool extendStart, const AcGePoint3d& toPoint) {
    unsigned ns = mData->nseg();
    if (ns == 0 || mData->closed) return Acad::eNotApplicable;
    unsigned i = extendStart ? 0 : ns - 1;
    Data::S s = mData->seg(i);
    AcGePoint2d q = mData->toOcs(toPoint);
    double f;
    if (s.arc) {
        // The target must already lie on the circle that carries the end arc, as below on the line
        // of a straight segment; the curve is prolonged, never bent towards it.
        if (std::fabs(q.distanceTo(s.c) - s.r) > kOnCurveTol) return Acad::eInvalidInput;
        double a = angleOf(q.x - s.c.x, q.y - s.c.y);
        double rel = s.sweep >= 0 ? ge::normalizeAngle(a - s.a0) : ge::normalizeAngle(s.a0 - a);
        double sw = std::fabs(s.sweep);
        // Turns the angle into a fraction beyond the chosen end. For a sweep of 90 degrees, a
        // target at 300 is 60 before the start, -0.67, while a target at 120 is 1.33 from the
        // end's side.
        f = extendStart ? -(kTwoPi - rel) / sw : rel / sw;
    } else {
        AcGeVector2d d = s.p1 - s.p0;
        f = (q - s.p0).dotProduct(d) / d.lengthSqrd();
        if ((s.p0 + d * f).distanceTo(q) > kOnCurveTol) return Acad::eInvalidInput;
    }
    // The other overload does the change and refuses a target that falls within the end segment.
    return extend(extendStart ? f : i + f);
}

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const {
    area = 0;
    unsigned n = mData->n();
    if (n < 2) return Acad::eOk;
    // Relative to the first vertex, so that survey coordinates keep their
    // digits.
    const AcGePoint2d& o = mData->pts[0];
    // Adds the signed triangles that the first vertex forms with each following pair. This closes
    // an open polyline by the straight line between its ends.
    double sum = 0;
    for (unsigned i = 1; i + 1 < n; ++i) {
        const AcGeVector2d a = mData->pts[i] - o, b = mData->pts[i + 1] - o;
        sum += a.x * b.y - b.x * a.y;
    }
    sum /= 2;
    for (unsigned i = 0; i < mData->nseg(); ++i) {
        Data::S s = mData->seg(i);
        // Adds the region between chord and arc, signed by the sweep, so bulges outward enlarge
        // the area and bulges inward reduce it, whichever way the polyline runs. A closed pair of
        // vertices with one bulge of 1 and radius 1 has no triangles and gets its area, pi/2, from
        // here.
        if (s.arc) sum += 0.5 * s.r * s.r * (s.sweep - std::sin(s.sweep));
    }
    // A clockwise outline sums to a negative value, hence the absolute value, taken after the arcs
    // are added.
    area = std::fabs(sum);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve() {
    unsigned n = mData->n();
    if (n < 2) return Acad::eOk;
    assertWriteEnabled();
    // A full copy is needed because the loops read from the far end entries that they have already
    // overwritten.
    Data old = *mData;
    for (unsigned k = 0; k < n; ++k)
        mData->pts[k] = old.pts[n - 1 - k];
    // Bulges and widths belong to segments, so they shift by one against the vertices: with 4
    // vertices, new segment 0 is old segment 2. Reversed travel negates the bulge and swaps the
    // two widths.
    for (unsigned k = 0; k + 1 < n; ++k) {
        mData->bulges[k] = -old.bulges[n - 2 - k];
        mData->sw[k] = old.ew[n - 2 - k];
        mData->ew[k] = old.sw[n - 2 - k];
    }
    // The closing segment joins the same two vertices after the reversal, so it keeps its place at
    // the last index. On an open polyline the last vertex starts no segment and gets zeros.
    mData->bulges[n - 1] = old.closed ? -old.bulges[n - 1] : 0;
    mData->sw[n - 1] = old.closed ? old.ew[n - 1] : 0;
    mData->ew[n - 1] = old.closed ? old.sw[n - 1] : 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getGeomExtents(AcDbExtents& ext) const {
    if (mData->n() == 0) return Acad::eInvalidExtents;
    if (mData->n() == 1) {
        ext = AcDbExtents();
        ext.addPoint(mData->toWorld(mData->pts[0]));
        return Acad::eOk;
    }
    // A plane parallel to world XY is left to the base class; a tilted one is measured by the
    // points below.
    if (std::fabs(std::fabs(mData->normal.z) - 1) < ge::kZeroLength) return AcDbEntity::getGeomExtents(ext);
    ext = AcDbExtents();
    for (unsigned i = 0; i < mData->nseg(); ++i) {
        Data::S s = mData->seg(i);
        // A line is covered by its two ends, while an arc contributes 33 evenly spaced points,
        // ends included.
        int steps = s.arc ? 32 : 1;
        for (int k = 0; k <= steps; ++k)
            ext.addPoint(mData->toWorld(Data::at(s, double(k) / steps)));
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::transformBy(const AcGeMatrix3d& m) {
    dbgeom::PlaneMove move;
    // A transformation that planeMove refuses leaves the polyline unchanged, since nothing has
    // been written yet.
    if (Acad::ErrorStatus es = dbgeom::planeMove(mData->normal, m, move); es != Acad::eOk) return es;
    const AcGeVector3d n = move.normal;
    const bool mirrored = move.mirrored;
    // The world points are gathered first because toWorld reads the old normal and elevation,
    // which are replaced further down.
    std::vector<AcGePoint3d> world;
    for (const auto& p : mData->pts)
        world.push_back(m * mData->toWorld(p));
    assertWriteEnabled();
    mData->normal = n;
    double h = 0;
    for (size_t i = 0; i < world.size(); ++i) {
        // Uses the normal set just above, so the vertices land in the axes of the new plane. They
        // share one plane, so the height of the first serves as the elevation.
        mData->pts[i] = mData->toOcs(world[i], &h);
        if (i == 0) mData->elevation = h;
    }
    // Without vertices, the plane's own origin is moved instead, so that the elevation still
    // follows the transformation.
    if (world.empty()) mData->elevation = (m * mData->toWorld(AcGePoint2d())).asVector().dotProduct(n);
    const double scale = move.scale;
    for (size_t i = 0; i < mData->pts.size(); ++i) {
        // A mirrored plane reverses the sense of turning, so each arc must change sign to keep its
        // shape.
        if (mirrored) mData->bulges[i] = -mData->bulges[i];
        mData->sw[i] *= scale;
        mData->ew[i] *= scale;
    }
    mData->constWidth *= scale;
    mData->thickness *= scale;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::explode(AcDbVoidPtrArray& set) const {
    for (unsigned i = 0; i < mData->nseg(); ++i) {
        Data::S s = mData->seg(i);
        AcDbEntity* e;
        if (s.arc) {
            // An arc entity runs counter-clockwise from start to end, so a clockwise segment swaps
            // its angles: from 90 with a sweep of -90, it becomes 0 to 90.
            double a0 = s.sweep > 0 ? s.a0 : s.a0 + s.sweep;
            double a1 = s.sweep > 0 ? s.a0 + s.sweep : s.a0;
            e = new AcDbArc(mData->toWorld(s.c), mData->normal, s.r, a0, a1);
        } else {
            e = new AcDbLine(mData->toWorld(s.p0), mData->toWorld(s.p1));
        }
        // Each piece takes the polyline's properties and passes to the caller through the array.
        e->setPropertiesFrom(this);
        set.append(e);
    }
    return Acad::eOk;
}

// One grip for each vertex, in vertex order; moveGripPointsAt relies on this to read a grip index
// as a vertex index.
Acad::ErrorStatus AcDbPolyline::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    for (const auto& p : mData->pts)
        g.append(mData->toWorld(p));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::moveGripPointsAt(const AcDbIntArray& idx, const AcGeVector3d& off) {
    assertWriteEnabled();
    AcGeVector3d x, y;
    mData->axes(x, y);
    // The part of the offset along the normal is dropped, so dragging grips cannot lift a vertex
    // out of the plane. Indices out of range are ignored below.
    AcGeVector2d d(off.dotProduct(x), off.dotProduct(y));
    for (int i : idx)
        if (i >= 0 && static_cast<unsigned>(i) < mData->n()) mData->pts[static_cast<size_t>(i)] += d;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbPolyline::getOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d& pick,
                                               const AcGePoint3d&, const AcGeMatrix3d&,
                                               AcGePoint3dArray& snaps, AcDbIntArray&) const {
    switch (mode) {
    case AcDb::kOsModeEnd:
        for (const auto& p : mData->pts)
            snaps.append(mData->toWorld(p));
        break;
    case AcDb::kOsModeMid:
        // Fraction 0.5 is the middle by length on lines and arcs alike.
        for (unsigned i = 0; i < mData->nseg(); ++i)
            snaps.append(mData->toWorld(Data::at(mData->seg(i), 0.5)));
        break;
    case AcDb::kOsModeNear: {
        AcGePoint3d on;
        if (getClosestPointTo(pick, on) == Acad::eOk) snaps.append(on);
        break;
    }
    default:
        break;
    }
    return Acad::eOk;
}
void AcDbPolyline::list() const {
    listBase();
    auto& io = platform::Interaction::Instance();
    io.Record(mData->closed ? L"                  Closed" : L"                  Open");
    // The zeros matter: on a polyline with fewer than two vertices the length query fails without
    // writing its result, and 0 is what gets printed.
    double area = 0, len = 0, end = 0;
    getArea(area);
    getEndParam(end);
    getDistAtParam(end, len);
    wchar_t buf[160];
    std::swprintf(buf, 160, L"                  area   %.4f", area);
    io.Record(buf);
    std::swprintf(buf, 160, L"                  length %.4f", len);
    io.Record(buf);
    for (unsigned i = 0; i < mData->n(); ++i) {
        AcGePoint3d p = mData->toWorld(mData->pts[i]);
        std::swprintf(buf, 160, L"                  at point  X=%10.4f  Y=%10.4f  Z=%10.4f", p.x, p.y, p.z);
        io.Record(buf);
    }
}

// The sequence of writes is the format: dwgInFields reads the same fields in the same order, with
// the vertex count ahead of the vertices, so the two have to change together.
Acad::ErrorStatus AcDbPolyline::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeBool(mData->closed);
    f->writeBool(mData->plinegen);
    f->writeDouble(mData->elevation);
    f->writeDouble(mData->thickness);
    f->writeDouble(mData->constWidth);
    f->writeVector3d(mData->normal);
    f->writeUInt32(mData->n());
    for (unsigned i = 0; i < mData->n(); ++i) {
        f->writePoint2d(mData->pts[i]);
        f->writeDouble(mData->bulges[i]);
        f->writeDouble(mData->sw[i]);
        f->writeDouble(mData->ew[i]);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyline::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    f->readBool(&mData->closed);
    f->readBool(&mData->plinegen);
    f->readDouble(&mData->elevation);
    f->readDouble(&mData->thickness);
    f->readDouble(&mData->constWidth);
    f->readVector3d(&mData->normal);
    Adesk::UInt32 n = 0;
    f->readUInt32(&n);
    // The count comes from the data and sizes four arrays, so an implausible one is refused before
    // anything is allocated.
    if (n > 50000000u) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    // Replaces any earlier vertices and gives the arrays equal length before reading. If the filer
    // fails midway, the loop stops and the rest keep these zeros.
    mData->pts.assign(n, AcGePoint2d());
    mData->bulges.assign(n, 0);
    mData->sw.assign(n, 0);
    mData->ew.assign(n, 0);
    for (unsigned i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        f->readPoint2d(&mData->pts[i]);
        f->readDouble(&mData->bulges[i]);
        f->readDouble(&mData->sw[i]);
        f->readDouble(&mData->ew[i]);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyline::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    f->writeItem(100, L"AcDbPolyline");
    f->writeInt32(90, static_cast<Adesk::Int32>(mData->n()));
    // Bit 1 marks a closed polyline and bit 128 the plinegen flag, so both together give 129.
    f->writeInt16(70, static_cast<Adesk::Int16>((mData->closed ? 1 : 0) | (mData->plinegen ? 128 : 0)));
    double cw = 0;
    // Equal widths are written once as group 43; otherwise every vertex carries its own pair in
    // groups 40 and 41.
    bool constant = getConstantWidth(cw) == Acad::eOk;
    if (constant) f->writeItem(43, cw);
    if (mData->elevation != 0) f->writeItem(38, mData->elevation);
    if (mData->thickness != 0) f->writeItem(39, mData->thickness);
    for (unsigned i = 0; i < mData->n(); ++i) {
        f->writeItem(10, mData->pts[i]);
        if (!constant) {
            f->writeItem(40, mData->sw[i]);
            f->writeItem(41, mData->ew[i]);
        }
        // Left out when zero, because the reader starts each vertex with a bulge of 0.
        if (mData->bulges[i] != 0) f->writeItem(42, mData->bulges[i]);
    }
    if (!mData->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mData->normal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbPolyline::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbPolyline")) return f->filerStatus();
    // Groups missing from the data keep their values (a list for entmod may
    // name only what changes): the vertices go only when vertices come.
    bool vertices = false;
    double cw = mData->constWidth;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        switch (rb.restype) {
        // The stated vertex count is not used; the arrays grow with each group 10 that arrives.
        case 90:
            break;
        case 70:
            mData->closed = (rb.resval.rint & 1) != 0;
            mData->plinegen = (rb.resval.rint & 128) != 0;
            break;
        case 43:
            // Applies to the vertices that follow it, which take it as both their widths until a
            // group 40 or 41 says otherwise.
            cw = rb.resval.rreal;
            break;
        case 38:
            mData->elevation = rb.resval.rreal;
            break;
        case 39:
            mData->thickness = rb.resval.rreal;
            break;
        case 10:
            if (!vertices) {
                mData->pts.clear();
                mData->bulges.clear();
                mData->sw.clear();
                mData->ew.clear();
                vertices = true;
            }
            // A point opens a new vertex with defaults in all four arrays. The groups 40, 41 and
            // 42 that follow change the newest vertex, and are ignored when there is none.
            mData->pts.push_back(p.convert2d());
            mData->bulges.push_back(0);
            mData->sw.push_back(cw);
            mData->ew.push_back(cw);
            break;
        case 40:
            if (!mData->sw.empty()) mData->sw.back() = rb.resval.rreal;
            break;
        case 41:
            if (!mData->ew.empty()) mData->ew.back() = rb.resval.rreal;
            break;
        case 42:
            if (!mData->bulges.empty()) mData->bulges.back() = rb.resval.rreal;
            break;
        case 91:
            break;
        case 210:
            // A zero vector cannot be brought to unit length, so world Z takes its place.
            mData->normal = p.asVector().isZeroLength() ? AcGeVector3d::kZAxis : p.asVector().normal();
            break;
        default:
            // An unknown group is handed back to the filer, so that whoever reads next still finds
            // it.
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    mData->constWidth = cw;
    return f->filerStatus();
}
