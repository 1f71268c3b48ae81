/*
 * Converts curves between database entities and ge geometry, edits and tests lightweight
 * polylines, samples curves into point arrays and locates points relative to a curve. The
 * conversions hand the caller new objects to own. Sampling first works out a number of pieces from
 * a step or a chord height, then evaluates the curve at that many points, and getCurveSamplePoints
 * may thin the result. Spline faceting instead splits a linked list of nodes until its spans pass
 * a test. Arcs and bulges share one sign rule: clockwise is negative.
 */
#include "dbframe/geometry.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/gegbl.h"
#include "ge/knotvector.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/nurbcurve3d.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector2d.h"
#include "ge/vector3d.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace Tarvel {
namespace {

// A total turning within this many turns of a whole number is that number.
constexpr double kWholeTurnSlack = 1e-6;
// Bulges below this are straight when duplicate vertices are removed.
constexpr double kStraightBulge = 1e-4;
// Parallel test of the point simplification (a sine).
constexpr double kSimplifyParallel = 1e-4;
// The ray of the inside test leaves at this angle from the normal's perpendicular.
constexpr double kRayTurn = 1.0134169850289656;
// How far either side of a crossing the curve's side of the ray is judged.
constexpr double kSideStep = 2e-6;

// The angle between two plane vectors, 0 to π.
double UnsignedAngle(const AcGeVector2d& a, const AcGeVector2d& b) {
    // angleTo measures counterclockwise from 0 to 2π, so a turn of 3π/2 comes back as π/2. A
    // caller that needs the direction must find it separately, as getTurningNumber does with a
    // cross product.
    const double ccw = a.angleTo(b);
    return ccw > ge::kPi ? ge::kTwoPi - ccw : ccw;
}

AcGePoint2d Xy(const AcGePoint3d& p) {
    return AcGePoint2d(p.x, p.y);
}

bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

// An arc of the database in the world XY plane, in its own sense: turning
// clockwise (seen from +Z) when its normal points down, as after a mirror.
struct PlanArc {
    AcGePoint2d center;
    double radius = 0, sweep = 0;
    AcGeVector2d ref; // towards the start point
    bool clockwise = false;
    double z = 0;
};

// Uses the real start point rather than the start angle, because that angle is measured in the
// arc's own coordinate system, which is mirrored when the normal points down. The start point is
// already in world coordinates.
PlanArc PlanOf(const AcDbArc* arc) {
    PlanArc out;
    AcGePoint3d start;
    arc->getStartPoint(start);
    const AcGePoint3d c = arc->center();
    out.center = Xy(c);
    out.radius = arc->radius();
    out.sweep = arc->totalAngle();
    out.ref = Xy(start) - out.center;
    if (out.ref.isZeroLength(ge::kCurveTol)) out.ref = AcGeVector2d::kXAxis;
    out.ref.normalize(ge::kCurveTol);
    out.clockwise = arc->normal().z < 0;
    out.z = c.z;
    return out;
}

// The reference vector points at the start, so the parameter begins at 0 and grows to the sweep in
// the arc's own sense, clockwise or not.
AcGeCircArc2d ArcOf(const PlanArc& a) {
    return AcGeCircArc2d(a.center, a.radius, 0.0, a.sweep, a.ref, a.clockwise);
}

// The bulge of a polyline segment is the tangent of a quarter of its included angle, positive when
// it turns counterclockwise: a half circle gives 1, or -1 clockwise.
double SignedBulge(double sweep, bool clockwise) {
    const double b = ge::sweepBulge(sweep);
    return clockwise ? -b : b;
}

// Number of equal pieces of a length, none longer than step. Returns 0 for a bad step, a length
// that is not finite or too many pieces. For length 10 and step 3 the quotient 3.33 rounds up to
// 4, and pieces of 2.5 pass both correction loops unchanged.
int CountPieces(double length, double step) {
    if (!Positive(step) || !std::isfinite(length)) return 0;
    if (length <= step) return 1;
    const double pieces = std::ceil(length / step);
    if (pieces > kMaxSamplePoints - 1) return 0;
    int n = std::max(2, static_cast<int>(pieces));
    while (n > 2 && length / (n - 1) <= step)
        --n; // rounding of the quotient
    while (length / n > step)
        ++n;
    return n;
}

int CountArcPieces(double sweep, double radius, double height) {
    if (!Positive(height) || !std::isfinite(sweep) || !std::isfinite(radius)) return 0;
    auto sags = [&](int n) { return radius * (1 - std::cos(sweep / (2.0 * n))) > height; };
    const double c = 1 - height / radius;
    // c at or below -1 means the height reaches the diameter, so one chord is enough whatever the
    // sweep. This also keeps acos below inside its domain.
    if (c <= -1 || !sags(1)) return 1;
    const double pieces = std::ceil(sweep / (2 * std::acos(c)));
    // A height tiny against the radius makes c round to 1 and acos give 0; the quotient is then
    // infinite and is refused here.
    if (!std::isfinite(pieces) || pieces > kMaxSamplePoints - 1) return 0;
    int n = std::max(1, static_cast<int>(pieces));
    while (n > 1 && !sags(n - 1))
        --n;
    while (sags(n))
        ++n;
    return n;
}

void Append2d(const AcGeCurve2d& curve, int count, double z, AcArray<AcGePoint3d>& points,
              bool dropLast = false) {
    if (count < 2) return;
    AcGePoint2dArray samples;
    curve.getSamplePoints(count, samples);
    const int n = dropLast ? samples.length() - 1 : samples.length();
    for (int i = 0; i < n; ++i)
        points.append(AcGePoint3d(samples[i].x, samples[i].y, z));
}

void Append3d(const AcGeCurve3d& curve, int count, AcArray<AcGePoint3d>& points, bool dropLast = false) {
    if (count < 2) return;
    AcGePoint3dArray samples;
    curve.getSamplePoints(count, samples);
    // With dropLast the end point is left to the next segment of a polyline, which begins there.
    const int n = dropLast ? samples.length() - 1 : samples.length();
    for (int i = 0; i < n; ++i)
        points.append(samples[i]);
}

// The next point of the thinning walks: the following point, the first
// retained one closing a ring, or none (the open end).
const AcGePoint3d* NextOf(const AcArray<AcGePoint3d>& in, int i, int m, bool closed,
                          const AcGePoint3d& first) {
    if (i < m - 1) return &in[i + 1];
    return closed ? &first : nullptr;
}

int ThinCount(const AcArray<AcGePoint3d>& in) {
    int m = in.length();
    if (m > 1 && in[0].isEqualTo(in[m - 1], ge::kCurveTol)) --m;
    return m;
}

// An ellipse's radii and angles: the end angle lies after the start.
struct EllipseShape {
    double major = 0, minor = 0, start = 0, end = 0;
};

EllipseShape ShapeOf(const AcDbEllipse* e) {
    EllipseShape out;
    out.major = e->majorAxis().length();
    out.minor = out.major * e->radiusRatio();
    out.start = e->startAngle();
    out.end = e->endAngle();
    // An ellipse from 3π/2 to π/2 becomes 3π/2 to 5π/2, so the range runs forward through angle 0.
    if (out.start > out.end) out.end += ge::kTwoPi;
    return out;
}

} // namespace

// --- conversion -----------------------------------------------------------------------

AcDbCurve* dbCurveFromGeCurve3d(const AcGeEntity3d& curve) {
    if (curve.isKindOf(AcGe::kCircArc3d)) {
        const auto& arc = static_cast<const AcGeCircArc3d&>(curve);
        if (arc.endAng() - arc.startAng() == ge::kTwoPi)
            return new AcDbCircle(arc.center(), AcGeVector3d::kZAxis, arc.radius());
        return new AcDbArc(arc.center(), AcGeVector3d::kZAxis, arc.radius(), arc.startAng(), arc.endAng());
    }
    if (curve.isKindOf(AcGe::kEllipArc3d)) {
        const auto& e = static_cast<const AcGeEllipArc3d&>(curve);
        // The radius ratio divides by the major radius. Written as a negated comparison, the test
        // turns away NaN too.
        if (!(e.majorRadius() > 0)) return nullptr;
        return new AcDbEllipse(e.center(), AcGeVector3d::kZAxis,
                               e.majorAxis().normal(ge::kCurveTol) * e.majorRadius(),
                               e.minorRadius() / e.majorRadius(), e.startAng(), e.endAng());
    }
    if (curve.isKindOf(AcGe::kLineSeg3d)) {
        const auto& seg = static_cast<const AcGeLineSeg3d&>(curve);
        return new AcDbLine(seg.startPoint(), seg.endPoint());
    }
    return nullptr;
}

// Each line or arc piece contributes its start vertex with its own bulge, and the end of the last
// piece completes the list. A line from (0,0) to (2,0) followed by one to (2,2) gives three
// vertices, all with bulge 0.
AcDbPolyline* polylineFromGeCurve2d(const AcGeEntity2d& curve) {
    AcArray<const AcGeCurve2d*> pieces;
    if (curve.isKindOf(AcGe::kCompositeCrv2d)) {
        AcGeVoidPointerArray list;
        static_cast<const AcGeCompositeCurve2d&>(curve).getCurveList(list);
        for (int i = 0; i < list.length(); ++i)
            pieces.append(static_cast<const AcGeCurve2d*>(list[i]));
    } else if (curve.isKindOf(AcGe::kCurve2d)) {
        pieces.append(static_cast<const AcGeCurve2d*>(&curve));
    }
    auto* pline = new AcDbPolyline(static_cast<unsigned>(pieces.length()));
    unsigned index = 0;
    for (int i = 0; i < pieces.length(); ++i) {
        const AcGeCurve2d* piece = pieces[i];
        if (piece->isKindOf(AcGe::kCircArc2d)) {
            const auto* arc = static_cast<const AcGeCircArc2d*>(piece);
            const double sweep = arc->endAng() - arc->startAng();
            if (sweep >= ge::kTwoPi - ge::kFullTurnTol) {
                // A full circle has no finite bulge: two half circles, through the point opposite the start.
                const double half = SignedBulge(ge::kPi, arc->isClockWise());
                pline->addVertexAt(index++, arc->startPoint(), half, -1, -1);
                pline->addVertexAt(index++, arc->evalPoint(arc->startAng() + ge::kPi), half, -1, -1);
            } else {
                pline->addVertexAt(index++, arc->startPoint(), SignedBulge(sweep, arc->isClockWise()), -1,
                                   -1);
            }
        } else if (piece->isKindOf(AcGe::kLineSeg2d)) {
            pline->addVertexAt(index++, static_cast<const AcGeLineSeg2d*>(piece)->startPoint(), 0.0, -1, -1);
        }
    }
    AcGePoint2d end;
    if (pieces.length() > 0 && pieces.last()->hasEndPoint(end)) pline->addVertexAt(index++, end, 0.0, -1, -1);
    if (curve.isKindOf(AcGe::kCurve2d) && static_cast<const AcGeCurve2d&>(curve).isClosed(AcGeContext::gTol))
        pline->setClosed(true);
    return pline;
}

// One body serves 2-D and 3-D because the segment getters of AcDbPolyline are overloaded on the
// segment type. Vertices whose segment is neither line nor arc, such as the last one of an open
// polyline, add no piece.
template <class Curve, class Seg, class Arc, class Composite, class PtrArray>
Curve* CurveFromPolyline(const AcDbPolyline* pline) {
    PtrArray pieces;
    for (unsigned i = 0; pline && i < pline->numVerts(); ++i) {
        const AcDbPolyline::SegType type = pline->segType(i);
        if (type == AcDbPolyline::kLine) {
            auto* seg = new Seg;
            pline->getLineSegAt(i, *seg);
            pieces.append(seg);
        } else if (type == AcDbPolyline::kArc) {
            auto* arc = new Arc;
            pline->getArcSegAt(i, *arc);
            pieces.append(arc);
        }
    }
    // A lone piece goes straight to the caller, who then owns it, so the delete loop below must
    // not run for it.
    if (pieces.length() == 1) return pieces[0];
    auto* composite = new Composite(pieces);
    for (int i = 0; i < pieces.length(); ++i)
        delete pieces[i]; // the composite keeps copies
    return composite;
}

AcGeCurve2d* geCurve2dFromPolyline(const AcDbPolyline* pline) {
    return CurveFromPolyline<AcGeCurve2d, AcGeLineSeg2d, AcGeCircArc2d, AcGeCompositeCurve2d,
                             AcGeCurve2dPtrArray>(pline);
}

AcGeCurve3d* geCurve3dFromPolyline(const AcDbPolyline* pline) {
    return CurveFromPolyline<AcGeCurve3d, AcGeLineSeg3d, AcGeCircArc3d, AcGeCompositeCurve3d,
                             AcGeCurve3dPtrArray>(pline);
}

namespace {

// A temporary lightweight copy of a 2-D polyline (its vertices other than
// spline control vertices, with bulges and widths); the polyline itself is
// not touched.
std::unique_ptr<AcDbPolyline> LightCopy(const AcDb2dPolyline* poly2d) {
    auto light = std::make_unique<AcDbPolyline>();
    AcDbObjectIterator* it = poly2d->vertexIterator();
    // Counts the vertices added, not those visited, so a skipped or unopened vertex leaves no gap
    // in the indices.
    unsigned index = 0;
    for (; it && !it->done(); it->step()) {
        AcDb2dVertex* v = nullptr;
        if (acdbOpenObject(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        if (v->vertexType() != AcDb::k2dSplineCtlVertex)
            light->addVertexAt(index++, Xy(v->position()), v->bulge(), v->startWidth(), v->endWidth());
        v->close();
    }
    delete it;
    light->setClosed(poly2d->isClosed());
    light->setElevation(poly2d->elevation());
    light->setNormal(poly2d->normal());
    return light;
}

} // namespace

// Lines, arcs and circles lose their z. Ellipses and splines return null here, although the 3-D
// version below handles them. The light copy made for a 2-D polyline lives until the return
// expression is complete, which covers the whole conversion.
AcGeCurve2d* geCurve2dFromDbCurve(const AcDbCurve* curve) {
    if (!curve) return nullptr;
    if (const AcDbLine* line = AcDbLine::cast(curve))
        return new AcGeLineSeg2d(Xy(line->startPoint()), Xy(line->endPoint()));
    if (const AcDbArc* arc = AcDbArc::cast(curve)) return new AcGeCircArc2d(ArcOf(PlanOf(arc)));
    if (const AcDbCircle* circle = AcDbCircle::cast(curve))
        return new AcGeCircArc2d(Xy(circle->center()), circle->radius());
    if (const AcDbPolyline* pline = AcDbPolyline::cast(curve)) return geCurve2dFromPolyline(pline);
    if (const AcDb2dPolyline* poly2d = AcDb2dPolyline::cast(curve))
        return geCurve2dFromPolyline(LightCopy(poly2d).get());
    return nullptr;
}

AcGeCurve3d* geCurve3dFromDbCurve(const AcDbCurve* curve) {
    if (!curve) return nullptr;
    if (const AcDbLine* line = AcDbLine::cast(curve))
        return new AcGeLineSeg3d(line->startPoint(), line->endPoint());
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        // The arc keeps its own plane: from its real start point about its normal.
        AcGePoint3d start;
        arc->getStartPoint(start);
        AcGeVector3d ref = start - arc->center();
        if (ref.isZeroLength(ge::kCurveTol)) ref = arc->normal().perpVector();
        return new AcGeCircArc3d(arc->center(), arc->normal(), ref.normal(ge::kCurveTol), arc->radius(), 0.0,
                                 arc->totalAngle());
    }
    if (const AcDbCircle* circle = AcDbCircle::cast(curve))
        return new AcGeCircArc3d(circle->center(), circle->normal(), circle->radius());
    if (const AcDbEllipse* e = AcDbEllipse::cast(curve)) {
        const EllipseShape shape = ShapeOf(e);
        return new AcGeEllipArc3d(e->center(), e->majorAxis().normal(ge::kCurveTol),
                                  e->minorAxis().normal(ge::kCurveTol), shape.major, shape.minor, shape.start,
                                  shape.end);
    }
    if (const AcDbPolyline* pline = AcDbPolyline::cast(curve)) return geCurve3dFromPolyline(pline);
    if (const AcDb2dPolyline* poly2d = AcDb2dPolyline::cast(curve))
        return geCurve3dFromPolyline(LightCopy(poly2d).get());
    if (const AcDbSpline* spline = AcDbSpline::cast(curve)) {
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray ctrl;
        AcGeDoubleArray knots, weights;
        double ctrlTol = 0, knotTol = 0;
        if (spline->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol,
                                 knotTol) != Acad::eOk ||
            ctrl.isEmpty())
            return nullptr;
        const AcGeKnotVector knotVector(knots, ge::kParamTol);
        auto* nurbs = rational ? new AcGeNurbCurve3d(degree, knotVector, ctrl, weights, periodic)
                               : new AcGeNurbCurve3d(degree, knotVector, ctrl, periodic);
        if (closed) nurbs->makeClosed();
        AcGePoint3dArray fit;
        int fitDegree = 0;
        double fitTol = 0;
        bool tangents = false;
        AcGeVector3d startTangent, endTangent;
        // Fit data is optional: when there is none or it cannot be read, the curve built from the
        // control points is returned. End tangents, when the spline has them, select the first
        // form of setFitData; otherwise the fit degree is passed.
        if (spline->hasFitData() &&
            spline->getFitData(fit, fitDegree, fitTol, tangents, startTangent, endTangent) == Acad::eOk) {
            AcGeTol tol;
            tol.setEqualPoint(Positive(fitTol) ? fitTol : 0.0); // a damaged tolerance drops only repeats
            if (tangents)
                nurbs->setFitData(fit, startTangent, endTangent, tol);
            else
                nurbs->setFitData(fitDegree, fit, tol);
        }
        return nurbs;
    }
    return nullptr;
}

// Returns 0 on success and 1 for null or a curve of another kind. pline is assigned only on
// success, so on a result of 1 it still holds whatever the caller put there.
int dbCurveToPolyline(const AcDbCurve* curve, AcDbPolyline*& pline) {
    if (!curve) return 1;
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        pline = new AcDbPolyline(2);
        pline->addVertexAt(0, Xy(line->startPoint()), 0.0, -1, -1);
        pline->addVertexAt(1, Xy(line->endPoint()), 0.0, -1, -1);
        return 0;
    }
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        const PlanArc plan = PlanOf(arc);
        AcGePoint3d start, end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        const double bulge = SignedBulge(plan.sweep, plan.clockwise);
        pline = new AcDbPolyline(2);
        pline->addVertexAt(0, Xy(start), bulge, -1, -1);
        // The bulge of the last vertex would shape only a closing segment, so on this open
        // polyline it draws nothing.
        pline->addVertexAt(1, Xy(end), bulge, -1, -1);
        pline->setElevation(plan.z);
        return 0;
    }
    if (AcDb2dPolyline::cast(curve) || AcDb3dPolyline::cast(curve)) {
        const AcDb2dPolyline* poly2d = AcDb2dPolyline::cast(curve);
        const AcDb3dPolyline* poly3d = AcDb3dPolyline::cast(curve);
        AcDbObjectIterator* it = poly2d ? poly2d->vertexIterator() : poly3d->vertexIterator();
        auto* out = new AcDbPolyline;
        unsigned index = 0;
        for (; it && !it->done(); it->step()) {
            AcDbObject* obj = nullptr;
            if (acdbOpenObject(obj, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            if (const AcDb2dVertex* v = AcDb2dVertex::cast(obj))
                out->addVertexAt(index++, Xy(v->position()), 0.0, -1, -1);
            else if (const AcDb3dPolylineVertex* v3 = AcDb3dPolylineVertex::cast(obj))
                out->addVertexAt(index++, Xy(v3->position()), 0.0, -1, -1);
            obj->close();
        }
        delete it;
        if (poly2d) out->setElevation(poly2d->elevation());
        out->setClosed(curve->isClosed());
        pline = out;
        return 0;
    }
    if (const AcDbPolyline* source = AcDbPolyline::cast(curve)) {
        // Copied value by value rather than cloned, so the copy carries shape, widths and plane
        // but not the layer, colour or other entity properties.
        auto* copy = new AcDbPolyline;
        for (unsigned i = 0; i < source->numVerts(); ++i) {
            AcGePoint2d p;
            double bulge = 0, sw = 0, ew = 0;
            source->getPointAt(i, p);
            source->getBulgeAt(i, bulge);
            source->getWidthsAt(i, sw, ew);
            copy->addVertexAt(i, p, bulge, sw, ew);
        }
        copy->setClosed(source->isClosed());
        copy->setElevation(source->elevation());
        copy->setNormal(source->normal());
        pline = copy;
        return 0;
    }
    return 1;
}

// --- lightweight polylines --------------------------------------------------------------

bool isSimplePolyline(const AcDbPolyline* pline) {
    // Compares the drawn segments pair by pair, so the time grows with the square of the vertex
    // count. Null and empty polylines count as simple.
    if (!pline || pline->numVerts() == 0) return true;
    const unsigned n = pline->numVerts();
    auto drawn = [pline](unsigned i) {
        const AcDbPolyline::SegType t = pline->segType(i);
        return t == AcDbPolyline::kLine || t == AcDbPolyline::kArc;
    };
    for (unsigned i = 0; i < n; ++i) {
        if (!drawn(i)) continue;
        // Segment i starts at vertex i, so segments 0 and n - 1 are neighbours through vertex 0.
        // In an open polyline segment n - 1 is not drawn, and the wrapped index has no effect.
        const unsigned prev = i == 0 ? n - 1 : i - 1, next = i + 1;
        const bool iLine = pline->segType(i) == AcDbPolyline::kLine;
        AcGeLineSeg2d li;
        AcGeCircArc2d ai;
        if (iLine)
            pline->getLineSegAt(i, li);
        else
            pline->getArcSegAt(i, ai);
        for (unsigned j = i + 1; j < n; ++j) {
            if (!drawn(j)) continue;
            const bool adjacent = j == prev || j == next;
            const bool jLine = pline->segType(j) == AcDbPolyline::kLine;
            AcGeLineSeg2d lj;
            AcGeCircArc2d aj;
            if (jLine)
                pline->getLineSegAt(j, lj);
            else
                pline->getArcSegAt(j, aj);
            if (iLine && jLine) {
                AcGePoint2d at;
                if (!adjacent && li.intersectWith(lj, at, AcGeContext::gTol)) return false;
                continue;
            }
            int count = 0;
            AcGePoint2d found[2];
            bool met = false;
            if (!iLine && !jLine)
                met = ai.intersectWith(aj, count, found[0], found[1], AcGeContext::gTol);
            else if (!iLine)
                met = ai.intersectWith(lj, count, found[0], found[1], AcGeContext::gTol);
            else
                met = aj.intersectWith(li, count, found[0], found[1], AcGeContext::gTol);
            if (!met || count <= 0) continue;
            if (!adjacent) return false;
            // Neighbours meet at their common vertex, whether or not the
            // intersection reports it; any other point is a second meeting.
            AcGePoint2d common;
            pline->getPointAt(j == next ? next : i, common);
            for (int k = 0; k < count && k < 2; ++k)
                if (!found[k].isEqualTo(common, ge::kCurveTol)) return false;
        }
    }
    return true;
}

// Splits the first segment found to contain the point. A point within tol of an existing end adds
// nothing, which keeps zero-length segments out. The result is true on each path, also when the
// point is on no segment, so compare numVerts() to learn whether a vertex was added.
bool insertVertexAtPoint(AcDbPolyline* pline, const AcGePoint2d& point, const AcGeTol& tol) {
    for (unsigned i = 0; pline && i < pline->numVerts(); ++i) {
        const AcDbPolyline::SegType type = pline->segType(i);
        if (type == AcDbPolyline::kLine) {
            AcGeLineSeg2d seg;
            pline->getLineSegAt(i, seg);
            if (point.isEqualTo(seg.startPoint(), tol) || point.isEqualTo(seg.endPoint(), tol)) return true;
            if (!ge::isOnSegment(point, seg.startPoint(), seg.endPoint(), tol)) continue;
            pline->addVertexAt(i + 1, point, 0.0, -1, -1);
            return true;
        }
        if (type != AcDbPolyline::kArc) continue;
        AcGeCircArc2d arc;
        pline->getArcSegAt(i, arc);
        if (point.isEqualTo(arc.startPoint(), tol) || point.isEqualTo(arc.endPoint(), tol)) return true;
        if (!arc.isOn(point, tol)) continue;
        const AcGeVector2d radial = point - arc.center();
        // The point's angle in the arc's own sense, from its start.
        const double q =
            arc.isClockWise() ? arc.refVec().angle() - radial.angle() : radial.angle() - arc.refVec().angle();
        const double fromStart = ge::normalizeAngle(q - arc.startAng());
        const double sweep = arc.endAng() - arc.startAng();
        const double sign = arc.isClockWise() ? -1.0 : 1.0;
        pline->addVertexAt(i + 1, point, 0.0, -1, -1);
        // The old bulge at i described the whole arc and the new vertex begins with 0, so both
        // must be set. Splitting a counterclockwise half circle at its middle gives fromStart π/2
        // and a remainder of π/2; each part gets tan(π/8), about 0.414, in place of 1.
        pline->setBulgeAt(i, sign * std::tan(fromStart / 4));
        pline->setBulgeAt(i + 1, sign * std::tan((sweep - fromStart) / 4));
        return true;
    }
    return true;
}

// Adds up how far the direction turns in one trip around: the signed sweep of each arc plus the
// turn at each corner, in units of a full turn. A counterclockwise square gives 1, the same square
// clockwise -1, a figure of eight 0. Open polylines and totals not near a whole number return
// false and leave number alone.
bool getTurningNumber(const AcDbPolyline* pline, int& number) {
    if (!pline || !pline->isClosed()) return false;
    struct Tangents {
        AcGeVector2d start, end;
    };
    std::vector<Tangents> tangents;
    double total = 0;
    for (unsigned i = 0; i < pline->numVerts(); ++i) {
        const AcDbPolyline::SegType type = pline->segType(i);
        if (type == AcDbPolyline::kLine) {
            AcGeLineSeg2d seg;
            pline->getLineSegAt(i, seg);
            const AcGeVector2d d = seg.endPoint() - seg.startPoint();
            tangents.push_back({d, d});
        } else if (type == AcDbPolyline::kArc) {
            AcGeCircArc2d arc;
            pline->getArcSegAt(i, arc);
            AcGeVector2dArray d0, d1;
            arc.evalPoint(arc.startAng(), 1, d0);
            arc.evalPoint(arc.endAng(), 1, d1);
            tangents.push_back({d0[0], d1[0]});
            const double sweep = arc.endAng() - arc.startAng();
            total += arc.isClockWise() ? -sweep : sweep;
        }
    }
    const size_t n = tangents.size();
    for (size_t k = 0; k < n; ++k) {
        const AcGeVector2d& a = tangents[k].end;
        // The modulo pairs the last segment with the first. Without that corner a square would add
        // up to only three quarters of a turn.
        const AcGeVector2d& b = tangents[(k + 1) % n].start;
        const double turn = UnsignedAngle(a, b);
        // The cross product is positive for a left turn. A segment that doubles straight back has
        // a cross product of 0 and so counts as -π.
        total += a.x * b.y - a.y * b.x > 0 ? turn : -turn;
    }
    const double turns = total / ge::kTwoPi;
    const double below = std::floor(turns);
    // Both whole neighbours are tried because rounding can leave the total just short: 0.9999999
    // has floor 0 and becomes 1 through the second test.
    if (turns - below <= kWholeTurnSlack)
        number = static_cast<int>(below);
    else if (below + 1 - turns <= kWholeTurnSlack)
        number = static_cast<int>(below) + 1;
    else
        return false;
    return true;
}

// Accepts a ring, given with or without a repeated last point, that has at least three corners, is
// not all on one line and neither crosses nor touches itself. z is ignored.
bool isValidClipBoundary(const AcArray<AcGePoint3d>& points) {
    const AcGeTol& tol = AcGeContext::gTol;
    std::vector<AcGePoint2d> ring;
    ring.reserve(static_cast<size_t>(points.length()));
    for (const AcGePoint3d& p : points)
        ring.emplace_back(p.x, p.y);
    if (ring.size() > 1 && ring.front().isEqualTo(ring.back(), tol)) ring.pop_back();
    const size_t n = ring.size();
    if (n < 3) return false;
    auto at = [&](size_t i) -> const AcGePoint2d& { return ring[i % n]; };
    bool turns = false;
    for (size_t i = 0; i < n; ++i) {
        // This test comes before sideOfLine, so corners 0 and 1 are known to differ when they
        // define the line.
        if (at(i).isEqualTo(at(i + 1), tol)) return false;
        if (!turns && ge::sideOfLine(at(0), at(1), at(i), tol) != 0) turns = true;
    }
    if (!turns) return false;
    for (size_t i = 0; i < n; ++i) {
        const AcGePoint2d &a0 = at(i), &a1 = at(i + 1);
        for (size_t j = i + 1; j < n; ++j) {
            const AcGePoint2d &b0 = at(j), &b1 = at(j + 1);
            const bool next = j == i + 1, prev = i == 0 && j == n - 1;
            if (next) {
                // Neighbours share a1 == b0; they may not run back over each other.
                if (ge::isOnSegment(b1, a0, a1, tol) || ge::isOnSegment(a0, b0, b1, tol)) return false;
                continue;
            }
            if (prev) {
                // Here the shared corner is a0 == b1, so the free ends to test are a1 and b0.
                if (ge::isOnSegment(a1, b0, b1, tol) || ge::isOnSegment(b0, a0, a1, tol)) return false;
                continue;
            }
            AcGePoint2d meet;
            if (ge::intersectSegments(a0, a1, b0, b1, tol, meet)) return false;
            // Catches an end that only touches the other edge, and edges that overlap on one line,
            // through their end points, so the result does not rest on how intersectSegments
            // treats such cases.
            if (ge::isOnSegment(b0, a0, a1, tol) || ge::isOnSegment(b1, a0, a1, tol) ||
                ge::isOnSegment(a0, b0, b1, tol) || ge::isOnSegment(a1, b0, b1, tol))
                return false;
        }
    }
    return true;
}

// Returns false only for null. A failure to open or to write is reported through es, which may
// itself be null.
bool reversePolyline(AcDbPolyline* pline, Acad::ErrorStatus* es) {
    if (!pline) return false;
    Acad::ErrorStatus status = pline->isWriteEnabled() ? Acad::eOk : pline->upgradeOpen();
    if (status == Acad::eWasOpenForWrite) status = Acad::eOk;
    const unsigned n = pline->numVerts();
    struct Vertex {
        AcGePoint2d p;
        double bulge = 0, startWidth = 0, endWidth = 0;
    };
    // The new order is built from a full copy, since writing in place would overwrite vertices
    // that are still to be read.
    std::vector<Vertex> old(n), reversed(n);
    for (unsigned i = 0; i < n; ++i) {
        pline->getPointAt(i, old[i].p);
        pline->getBulgeAt(i, old[i].bulge);
        pline->getWidthsAt(i, old[i].startWidth, old[i].endWidth);
    }
    for (unsigned j = 0; j < n; ++j) {
        // The segment starting at new vertex j is old segment n-2-j run
        // backwards; the closing segment stays the closing one.
        const Vertex& seg = j + 1 < n ? old[n - 2 - j] : old[n - 1];
        // Run backwards, an arc bends to the other side, so the bulge changes sign, and the two
        // widths trade places. With n = 4, new vertex 0 takes point 3 and segment 2, and new
        // vertex 3 takes point 0 and the closing segment 3.
        reversed[j] = {old[n - 1 - j].p, -seg.bulge, seg.endWidth, seg.startWidth};
    }
    for (unsigned j = 0; j < n && status == Acad::eOk; ++j) {
        // The array is filled before its entries are read, so all three setters run for a vertex
        // even if the first fails; the loop then stops before the next vertex.
        Acad::ErrorStatus steps[] = {pline->setPointAt(j, reversed[j].p),
                                     pline->setWidthsAt(j, reversed[j].startWidth, reversed[j].endWidth),
                                     pline->setBulgeAt(j, reversed[j].bulge)};
        for (Acad::ErrorStatus s : steps)
            if (s != Acad::eOk) status = s;
    }
    if (es) *es = status;
    return true;
}

bool removeDuplicateVertices(AcDbPolyline* pline) {
    if (!pline) return true;
    auto point = [pline](unsigned i) {
        AcGePoint2d p;
        pline->getPointAt(i, p);
        return p;
    };
    auto bulge = [pline](unsigned i) {
        double b = 0;
        pline->getBulgeAt(i, b);
        return b;
    };
    unsigned i = 0;
    // The count is tested for 0 first because numVerts() - 1 is unsigned and would wrap to a huge
    // number.
    while (pline->numVerts() > 0 && i < pline->numVerts() - 1) {
        if (!point(i).isEqualTo(point(i + 1), AcGeContext::gTol)) {
            ++i;
            continue;
        }
        unsigned drop = i;
        if (std::abs(bulge(i)) >= kStraightBulge && std::abs(bulge(i + 1)) < kStraightBulge) drop = i + 1;
        // After a removal i stays where it is, so the survivor is compared with the following
        // vertex and a run of repeats shrinks to one.
        if (pline->removeVertexAt(drop) != Acad::eOk) ++i; // never loop on a refused removal
    }
    const unsigned n = pline->numVerts();
    // When the last vertex of a closed polyline repeats the first, its closing segment has no
    // length. Removing it makes the segment before it the closing one.
    if (pline->isClosed() && n > 1 && point(0).isEqualTo(point(n - 1), AcGeContext::gTol))
        pline->removeVertexAt(n - 1);
    return true;
}

// --- sampling and thinning ---------------------------------------------------------------

int getPointCountByStep(const AcGeLineSeg2d& seg, double step) {
    // A piece count of 0 is a refusal and must stay 0 rather than become one point. For length 10
    // and step 3 the 4 pieces give 5 points.
    const int n = CountPieces(seg.length(), step);
    return n > 0 ? n + 1 : 0;
}

int getPointCountByStep(const AcGeLineSeg3d& seg, double step) {
    const int n = CountPieces(seg.length(), step);
    return n > 0 ? n + 1 : 0;
}

int getArcPointCountByChordHeight(const AcGeCircArc2d& arc, double chordHeight) {
    const int n = CountArcPieces(std::abs(arc.endAng() - arc.startAng()), arc.radius(), chordHeight);
    return n > 0 ? n + 1 : 0;
}

int getSamplePointsByStep(const AcGeLineSeg3d& seg, double step, AcArray<AcGePoint3d>& points) {
    const int count = getPointCountByStep(seg, step);
    Append3d(seg, count, points);
    return count;
}

int getArcSamplePoints(const AcGeCircArc2d& arc, double z, double chordHeight, AcArray<AcGePoint3d>& points) {
    const int count = getArcPointCountByChordHeight(arc, chordHeight);
    Append2d(arc, count, z, points);
    return count;
}

// Appends count values spaced evenly along the arc, from startValue to endValue. From 0 to 10 with
// count 5 these are 0, 2.5, 5, 7.5 and 10. A count of 1 or less adds nothing, which also keeps
// count - 1 from being 0 below.
void interpolateAlongArc(const AcGeCircArc2d& arc, double startValue, double endValue, int count,
                         AcArray<double>& values) {
    if (count <= 1) return;
    const double p0 = arc.paramOf(arc.startPoint(), AcGeContext::gTol);
    const double p1 = arc.paramOf(arc.endPoint(), AcGeContext::gTol);
    const double total = arc.length(p0, p1, AcGeContext::gTol.equalPoint());
    for (int k = 0; k < count; ++k) {
        const double f = static_cast<double>(k) / (count - 1);
        // When the two parameters coincide the length is 0 and cannot divide; the values are then
        // spread by index.
        if (std::abs(total) <= ge::kOnCurveTol) {
            values.append(startValue + f * (endValue - startValue));
        } else {
            const double part = arc.length(p0, p0 + f * (p1 - p0), AcGeContext::gTol.equalPoint());
            values.append(startValue + (endValue - startValue) * part / total);
        }
    }
}

// Drops an inner point when the two pieces meeting at it are together no longer than lengthLimit
// and turn by no more than angleLimit. Points (0,0), (1,0), (2,0) give length 2 and angle 0: with
// limits 5 and 0.1 the middle one goes, with a lengthLimit of 1.5 it stays. Lengths and angles are
// measured in plan; kept points retain their z. Results are appended to out.
void thinPointArray(const AcArray<AcGePoint3d>& in, double lengthLimit, double angleLimit, bool closed,
                    AcArray<AcGePoint3d>& out) {
    if (in.length() < 2) {
        for (int i = 0; i < in.length(); ++i)
            out.append(in[i]);
        return;
    }
    const int m = ThinCount(in);
    AcArray<AcGePoint3d> kept;
    kept.append(in[0]);
    for (int i = 1; i < m; ++i) {
        const AcGePoint2d prev = Xy(in[i - 1]), cur = Xy(in[i]);
        if (prev.isEqualTo(cur, ge::kCurveTol)) continue;
        const AcGePoint3d* next = NextOf(in, i, m, closed, kept[0]);
        if (!next) {
            kept.append(in[i]);
            break;
        }
        const AcGePoint2d nx = Xy(*next);
        const double a = UnsignedAngle(cur - prev, nx - cur);
        const double d = prev.distanceTo(cur) + cur.distanceTo(nx);
        if (d > lengthLimit || a > angleLimit) kept.append(in[i]);
    }
    for (int i = 0; i < kept.length(); ++i)
        out.append(kept[i]);
}

// Differs from thinPointArray in that it measures in space, replaces the array and takes the last
// retained point as the neighbour behind, so the steps dropped so far count towards lengthLimit.
// Two points or fewer are left unchanged.
void simplifyPointArray(AcArray<AcGePoint3d>& points, double lengthLimit, double angleLimit, bool closed) {
    if (points.length() <= 2) return;
    const int m = ThinCount(points);
    const AcGeTol parallel(AcGeContext::gTol.equalPoint(), kSimplifyParallel);
    AcArray<AcGePoint3d> kept;
    kept.append(points[0]);
    for (int i = 1; i < m; ++i) {
        const AcGePoint3d last = kept.last();
        const AcGePoint3d cur = points[i];
        if (last.isEqualTo(cur, ge::kCurveTol)) continue;
        const AcGePoint3d* next = NextOf(points, i, m, closed, kept[0]);
        if (!next) {
            kept.append(cur);
            break;
        }
        const AcGeVector3d in = cur - last, out = *next - cur;
        // A point between parallel pieces goes whatever their length, so lengthLimit does not keep
        // points on a straight run.
        if (in.isParallelTo(out, parallel)) continue;
        double a = in.angleTo(out, in.crossProduct(out));
        if (a > ge::kPi) a = ge::kTwoPi - a;
        const double d = last.distanceTo(cur) + cur.distanceTo(*next);
        if (d > lengthLimit || a > angleLimit) kept.append(cur);
    }
    points = kept;
}

// Greedy walk: from point s the chord is stretched one point further as long as the points it
// skips lie within tol; those are then erased and the chord's end becomes the next start. Five
// different points in order along a line shrink to the first and the last. Consecutive repeats are
// removed beforehand.
void reducePointsByChord(AcArray<AcGePoint3d>& points, double tol) {
    AcArray<AcGePoint3d> distinct;
    for (int i = 0; i < points.length(); ++i)
        if (distinct.isEmpty() || !distinct.last().isEqualTo(points[i], AcGeContext::gTol))
            distinct.append(points[i]);
    std::vector<AcGePoint3d> pts(distinct.begin(), distinct.end());
    for (size_t s = 0; s + 1 < pts.size(); ++s) {
        size_t e = s + 1;
        auto fits = [&](size_t end) {
            const AcGeLineSeg3d chord(pts[s], pts[end + 1]);
            for (size_t k = s + 1; k <= end; ++k)
                if (chord.distanceTo(pts[k], AcGeContext::gTol) > tol) return false;
            return true;
        };
        // fits(e) tests the chord from s to e + 1, so e moves only to an end that has passed. The
        // end right after s needs no test because nothing is skipped.
        while (e + 1 < pts.size() && fits(e))
            ++e;
        pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(s + 1),
                  pts.begin() + static_cast<std::ptrdiff_t>(e));
    }
    points.setLogicalLength(0);
    for (const AcGePoint3d& p : pts)
        points.append(p);
}

namespace {

// A curve- or spline-fitted 2-D polyline by arc length, reduced by chords.
void SampleFitted(const AcDb2dPolyline* pline, double step, double chordHeight, AcArray<AcGePoint3d>& raw) {
    double end = 0, length = 0;
    pline->getEndParam(end);
    pline->getDistAtParam(end, length);
    AcGePoint3d first, last;
    pline->getStartPoint(first);
    pline->getEndPoint(last);
    raw.append(first);
    // At least 100 parts whatever the step, because the chord reduction cannot see a bend that
    // lies between two samples. Length 50 and step 1 give an increment of 0.5.
    const double increment = std::min(step, length / 100);
    if (Positive(increment) && length / increment <= kMaxSamplePoints) {
        // The distance is computed from k each time, so rounding errors do not add up. k = 0
        // repeats the start point, which the chord reduction drops again.
        for (int k = 0; k * increment < length; ++k) {
            AcGePoint3d p;
            if (pline->getPointAtDist(k * increment, p) == Acad::eOk) raw.append(p);
        }
    }
    raw.append(last);
    reducePointsByChord(raw, chordHeight);
}

// A simple 2-D polyline vertex by vertex; the previous vertex's bulge
// shapes the segment that ends at the current one.
void SampleSimple(const AcDb2dPolyline* pline, double step, double chordHeight, AcArray<AcGePoint3d>& raw) {
    AcDbObjectIterator* it = pline->vertexIterator();
    bool havePrev = false;
    AcGePoint3d prev;
    double prevBulge = 0;
    for (; it && !it->done(); it->step()) {
        AcDb2dVertex* v = nullptr;
        if (acdbOpenObject(v, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint3d cur = pline->vertexPosition(*v);
        const double bulge = v->bulge();
        v->close();
        if (!havePrev) {
            raw.append(cur);
        } else if (prevBulge != 0) {
            AcArray<AcGePoint3d> arcPoints;
            getArcSamplePoints(AcGeCircArc2d(Xy(prev), Xy(cur), prevBulge, true), pline->elevation(),
                               chordHeight, arcPoints);
            // Index 0 is the previous vertex, which raw already holds.
            for (int i = 1; i < arcPoints.length(); ++i)
                raw.append(arcPoints[i]);
        } else {
            AcArray<AcGePoint3d> segPoints;
            Append3d(AcGeLineSeg3d(prev, cur), getPointCountByStep(AcGeLineSeg2d(Xy(prev), Xy(cur)), step),
                     segPoints);
            for (int i = 1; i < segPoints.length(); ++i)
                raw.append(segPoints[i]);
        }
        prev = cur;
        prevBulge = bulge;
        havePrev = true;
    }
    delete it;
}

} // namespace

void getCurveSamplePoints(const AcDbCurve* curve, AcArray<AcGePoint3d>& points, double step,
                          double chordHeight, double thinLength, double thinAngle) {
    // Samples are appended to points, and kinds of curve not listed below add nothing. step
    // governs straight pieces and chordHeight bent ones. Vertices of a 3-D polyline are passed on
    // as they are, without sampling or thinning.
    if (!curve) return;
    AcArray<AcGePoint3d> raw;
    bool closed = false;
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        // The count comes from the plan length while the points follow the line in space. A
        // vertical line has plan length 0 and still gives its two ends.
        const int count =
            getPointCountByStep(AcGeLineSeg2d(Xy(line->startPoint()), Xy(line->endPoint())), step);
        Append3d(AcGeLineSeg3d(line->startPoint(), line->endPoint()), count, raw);
    } else if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        const PlanArc plan = PlanOf(arc);
        getArcSamplePoints(ArcOf(plan), plan.z, chordHeight, raw);
    } else if (const AcDbCircle* circle = AcDbCircle::cast(curve)) {
        getArcSamplePoints(AcGeCircArc2d(Xy(circle->center()), circle->radius()), circle->center().z,
                           chordHeight, raw);
    } else if (const AcDbPolyline* pline = AcDbPolyline::cast(curve)) {
        closed = pline->isClosed();
        // Lines and arcs leave out their end point, as the following vertex begins there. The last
        // vertex of an open polyline has no segment and is added by the kPoint case; in a closed
        // one the closing segment stops short of the first point, so that point is not repeated at
        // the end.
        for (unsigned i = 0; i < pline->numVerts(); ++i) {
            switch (pline->segType(i)) {
            case AcDbPolyline::kLine: {
                AcGeLineSeg2d seg2;
                AcGeLineSeg3d seg3;
                pline->getLineSegAt(i, seg2);
                pline->getLineSegAt(i, seg3);
                Append3d(seg3, getPointCountByStep(seg2, step), raw, true);
                break;
            }
            case AcDbPolyline::kArc: {
                AcGeCircArc2d arc2;
                AcGeCircArc3d arc3;
                pline->getArcSegAt(i, arc2);
                pline->getArcSegAt(i, arc3);
                Append3d(arc3, getArcPointCountByChordHeight(arc2, chordHeight), raw, true);
                break;
            }
            case AcDbPolyline::kPoint:
            case AcDbPolyline::kCoincident: {
                AcGePoint3d p;
                pline->getPointAt(i, p);
                raw.append(p);
                break;
            }
            default:
                break;
            }
        }
    } else if (const AcDb2dPolyline* poly2d = AcDb2dPolyline::cast(curve)) {
        closed = poly2d->isClosed();
        if (poly2d->polyType() == AcDb::k2dSimplePoly)
            SampleSimple(poly2d, step, chordHeight, raw);
        else
            SampleFitted(poly2d, step, chordHeight, raw);
    } else if (const AcDb3dPolyline* poly3d = AcDb3dPolyline::cast(curve)) {
        AcDbObjectIterator* it = poly3d->vertexIterator();
        for (; it && !it->done(); it->step()) {
            AcDb3dPolylineVertex* vertex = nullptr;
            if (acdbOpenObject(vertex, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
            points.append(vertex->position());
            vertex->close();
        }
        delete it;
        return;
    } else {
        return;
    }
    // Passing a thinLength equal to or above step turns the thinning off, and raw is appended
    // unchanged.
    if (thinLength < step) {
        thinPointArray(raw, thinLength, thinAngle, closed, points);
        return;
    }
    for (int i = 0; i < raw.length(); ++i)
        points.append(raw[i]);
}

// --- points and curves --------------------------------------------------------------------

bool isPointOnLeft(const AcDbCurve* curve, AcGePoint3d point, const AcGeTol&) {
    if (!curve) return false;
    AcGePoint3d c;
    double param = 0;
    AcGeVector3d t;
    curve->getClosestPointTo(point, c, false);
    curve->getParamAtPoint(c, param);
    curve->getFirstDeriv(param, t);
    const AcGeVector3d toPoint = point - c;
    const AcGeVector3d v(-toPoint.y, toPoint.x, 0.0); // turned a quarter about +Z
    // For a curve along +X and a point above it, toPoint is (0,1), v is (-1,0) and the angle to
    // the tangent is π, so the point is on the left. Below the curve v is (1,0), the angle is 0
    // and the result is false.
    return v.angleTo(AcGeVector3d(t.x, t.y, 0.0)) > ge::kPi / 2;
}

namespace {

// Which side of the ray the curve runs at t: 0, 1, or 2 when undecided.
int SideAt(const AcDbCurve* curve, double t, const AcGeVector3d& d, const AcGeVector3d& n) {
    AcGeVector3d d1;
    curve->getFirstDeriv(t, d1);
    if (!d1.isParallelTo(d, AcGeContext::gTol)) return d1.crossProduct(d).dotProduct(n) < 0 ? 0 : 1;
    AcGeVector3d d2;
    curve->getSecondDeriv(t, d2);
    // A tangent along the ray says nothing about the side, so the bend has to decide. Without a
    // usable second derivative the answer is 2, which leaves the caller counting the hit as one
    // ordinary crossing.
    if (d2.isZeroLength(AcGeContext::gTol) || d2.isParallelTo(d, AcGeContext::gTol)) return 2;
    return d2.crossProduct(d).dotProduct(n) < 0 ? 1 : 0;
}

} // namespace

bool isPointInsideCurve(const AcDbCurve* curve, const AcGePoint3d& point) {
    // Counts how often a ray from the point meets the curve: an odd number is inside. A point on
    // the curve counts as inside. Open or non-planar curves, 2-D polylines that are not simple and
    // failed queries return false, so false does not prove that the point is outside.
    if (!curve || !curve->isClosed()) return false;
    if (const AcDb2dPolyline* poly2d = AcDb2dPolyline::cast(curve))
        if (poly2d->polyType() != AcDb::k2dSimplePoly) return false;
    AcGePoint3d closest;
    if (curve->getClosestPointTo(point, closest, false) == Acad::eOk &&
        closest.isEqualTo(point, AcGeContext::gTol))
        return true;
    AcGePlane plane;
    AcDb::Planarity planarity;
    if (curve->getPlane(plane, planarity) != Acad::eOk || planarity == AcDb::kNonPlanar) return false;
    const AcGeVector3d n = plane.normal();
    AcGeVector3d d = n.perpVector();
    d.rotateBy(kRayTurn, n);
    // The ray, bounded where it leaves the curve's extents.
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return false;
    // No place in the box is further away than the sum of the distances to its two corners, so the
    // ray ends outside the extents. For a box from (0,0) to (3,4) and the point (0,0) the reach is
    // 0 + 5 + 1 = 6, against 5 to the far corner.
    const double reach = point.distanceTo(extents.minPoint()) + point.distanceTo(extents.maxPoint()) + 1.0;
    const AcDbLine ray(point, point + d.normal(AcGeContext::gTol) * reach);
    AcGePoint3dArray hits;
    if (ray.intersectWith(curve, AcDb::kOnBothOperands, AcGePlane::kXYPlane, hits) != Acad::eOk ||
        hits.isEmpty())
        return false;
    // A crossing at a vertex is found once by each of its segments.
    AcGePoint3dArray unique;
    // Without this pass a ray through a vertex would have two hits for one crossing, and the
    // odd-even result would turn around.
    for (int i = 0; i < hits.length(); ++i) {
        bool seen = false;
        for (int k = 0; k < unique.length() && !seen; ++k)
            seen = unique[k].isEqualTo(hits[i], AcGeContext::gTol);
        if (!seen) unique.append(hits[i]);
    }
    hits = unique;
    int crossings = hits.length();
    double start = 0, end = 0;
    curve->getStartParam(start);
    curve->getEndParam(end);
    for (int i = 0; i < hits.length(); ++i) {
        double t = 0;
        if (curve->getParamAtPoint(hits[i], t) != Acad::eOk) return false;
        // Around the ends of a closed curve the parameter wraps.
        double before = t - kSideStep, after = t + kSideStep;
        // With parameters from 0 to 4, a hit at 0 is judged at 4 - 0.000002 on one side and at
        // 0.000002 on the other.
        if (before < start) before += end - start;
        if (after > end) after -= end - start;
        const int a = SideAt(curve, before, d, n), b = SideAt(curve, after, d, n);
        // The curve heads across the ray on both sides of a crossing; at a
        // touching point it turns back, and the point counts twice.
        if ((a == 0 && b == 1) || (a == 1 && b == 0)) ++crossings;
    }
    // A ray from outside that only touches the curve has one hit counted as 2, which is even; a
    // ray from inside a square has one true crossing, which is odd.
    return crossings % 2 == 1;
}

// Sorts by the parameter of each point's nearest place on the curve. The points are returned as
// given, not moved onto it, and those with equal parameters keep their order.
void sortPointsAlongCurve(const AcDbCurve* curve, AcArray<AcGePoint3d>& points) {
    if (!curve || points.length() < 2) return;
    std::vector<std::pair<double, AcGePoint3d>> keyed;
    for (int i = 0; i < points.length(); ++i) {
        AcGePoint3d c;
        double t = 0;
        curve->getClosestPointTo(points[i], c, false);
        curve->getParamAtPoint(c, t);
        keyed.emplace_back(t, points[i]);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < points.length(); ++i)
        points[i] = keyed[static_cast<size_t>(i)].second;
}

// --- spline faceting -------------------------------------------------------------------------

namespace {

// One point on the spline with its derivative, evaluated once on construction because a node is
// tested against both neighbours and again after a split. Nodes do not own their neighbours;
// FacetSpline frees the list.
class FacetSplineNode {
public:
    FacetSplineNode(double param, const AcDbSpline* spline) : m_param(param) {
        spline->getPointAtParam(param, m_point);
        spline->getFirstDeriv(param, m_deriv);
    }
    double param() const { return m_param; }
    AcGeVector3d deriv() const { return m_deriv; }
    AcGePoint3d point() const { return m_point; }
    FacetSplineNode* next() const { return m_next; }
    void setPrev(FacetSplineNode* n) { m_prev = n; }
    void setNext(FacetSplineNode* n) { m_next = n; }

private:
    double m_param;
    AcGeVector3d m_deriv;
    AcGePoint3d m_point;
    FacetSplineNode* m_prev = nullptr;
    FacetSplineNode* m_next = nullptr;
};

// Refines a chain of nodes until testSpan accepts its spans. init must succeed first; getPoints
// then refines the chain if that is still to be done and reads it. Derived classes supply the
// test. Copying is off because the list is held through raw pointers and two owners would delete
// it twice.
class FacetSpline {
public:
    FacetSpline() = default;
    FacetSpline(const FacetSpline&) = delete;
    FacetSpline& operator=(const FacetSpline&) = delete;
    virtual ~FacetSpline() {
        while (m_first) {
            FacetSplineNode* next = m_first->next();
            delete m_first;
            m_first = next;
        }
    }
    // True accepts the span. On false, split must lie strictly between the two parameters, as
    // facet() inserts a node there; a split equal to an end would create a span of no length and
    // bring the walk no further.
    virtual bool testSpan(const FacetSplineNode& a, const FacetSplineNode& b, double& split,
                          double& deviation) = 0;

    // Nodes at the distinct knots inside the parameter range and at both ends.
    bool init(const AcDbSpline* spline, double tol, int stepLimit) {
        m_spline = spline;
        m_tol = tol;
        m_stepLimit = stepLimit;
        m_count = 0;
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        AcGePoint3dArray ctrl;
        AcGeDoubleArray knots, weights;
        double ctrlTol = 0, knotTol = 0;
        double start = 0, end = 0;
        if (!spline ||
            spline->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol,
                                 knotTol) != Acad::eOk ||
            spline->getStartParam(start) != Acad::eOk || spline->getEndParam(end) != Acad::eOk ||
            !(end > start)) {
            acutPrintf(L"Problems extracting Nurbs Data\n");
            return false;
        }
        std::vector<double> params{start};
        // Repeated knots collapse to one node, since a span between them would have no length.
        // Knots 0, 0, 0, 0, 1, 2, 2, 3, 3, 3, 3 over the range 0 to 3 give nodes at 0, 1, 2 and 3.
        // Between neighbouring knots the spline is a single smooth piece, which suits a test that
        // looks only at the ends.
        for (int i = 0; i < knots.length(); ++i)
            if (knots[i] > params.back() + knotTol && knots[i] < end - knotTol) params.push_back(knots[i]);
        params.push_back(end);
        FacetSplineNode* last = nullptr;
        for (double t : params) {
            auto* node = new FacetSplineNode(t, spline);
            if (last) {
                last->setNext(node);
                node->setPrev(last);
            } else {
                m_first = node;
            }
            last = node;
            ++m_count;
        }
        return true;
    }

    // An accepted span moves p on; a refused one gets a node at split and p stays, so the shorter
    // span from p is tested next. With splits at the middle, a span from 0 to 1 refused once is
    // tested as 0 to 0.5, and 0.5 to 1 follows when that passes.
    bool facet() {
        FacetSplineNode* p = m_first;
        const double first = m_first ? m_first->param() : 0;
        double lastParam = first;
        for (FacetSplineNode* n = m_first; n; n = n->next())
            lastParam = n->param();
        while (p && p->next()) {
            FacetSplineNode* q = p->next();
            double split = 0, deviation = 0;
            if (testSpan(*p, *q, split, deviation)) {
                p = q;
            } else {
                auto* node = new FacetSplineNode(split, m_spline);
                node->setPrev(p);
                node->setNext(q);
                p->setNext(node);
                q->setPrev(node);
                ++m_count;
            }
            // m_count is the number of nodes, including those made by init, so a limit below the
            // number of starting nodes fails on the first round.
            if (m_count > m_stepLimit) {
                acutPrintf(L"Requires too many steps\n");
                const double covered =
                    lastParam > first ? 100.0 * (p->param() - first) / (lastParam - first) : 0.0;
                acutPrintf(L"%d steps used so far to cover less than %2.0f%% of the curve\n", m_stepLimit,
                           covered);
                return false;
            }
        }
        m_done = true;
        return true;
    }

    bool getPoints(AcArray<AcGePoint3d>& points) {
        // When the step limit stops the refinement, points is left untouched.
        if (!m_done && !facet()) return false;
        points.setLogicalLength(0);
        for (FacetSplineNode* n = m_first; n; n = n->next())
            points.append(n->point());
        return true;
    }

protected:
    double m_tol = 0;

private:
    const AcDbSpline* m_spline = nullptr;
    FacetSplineNode* m_first = nullptr;
    bool m_done = false;
    int m_count = 0;
    int m_stepLimit = 0;
};

// Judges a span by its end tangents: the places where the two tangent lines come closest are
// measured against the chord. With ends (0,0) and (2,0) and tangents (1,1) and (1,-1) the lines
// meet at (1,1) and the deviation is 1. A parabola with these ends and tangents rises only 0.5, so
// the estimate is on the high side there.
class FacetSplineChordal : public FacetSpline {
public:
    bool testSpan(const FacetSplineNode& a, const FacetSplineNode& b, double& split,
                  double& deviation) override {
        const AcGePoint3d pa = a.point(), pb = b.point();
        const AcGeVector3d da = a.deriv(), db = b.deriv();
        AcGePoint3d onA = pa, onB = pb;
        if (!da.isZeroLength(AcGeContext::gTol) && !db.isZeroLength(AcGeContext::gTol))
            onA = AcGeLine3d(pa, da).closestPointTo(AcGeLine3d(pb, db), onB, AcGeContext::gTol);
        deviation = 0;
        if (!pa.isEqualTo(pb, AcGeContext::gTol)) {
            const AcGeLine3d chord(pa, pb);
            deviation =
                std::max(chord.distanceTo(onA, AcGeContext::gTol), chord.distanceTo(onB, AcGeContext::gTol));
        }
        if (deviation > m_tol) {
            // Halving the parameter range keeps split inside the span, as facet() requires.
            split = (a.param() + b.param()) / 2;
            return false;
        }
        return true;
    }
};

} // namespace

// Replaces the contents of points on success and leaves them alone on failure. False means that
// the NURBS data could not be used or that more than stepLimit nodes were needed; a message is
// then printed.
bool facetSpline(const AcDbSpline* spline, AcArray<AcGePoint3d>& points, double chordTol, int stepLimit) {
    FacetSplineChordal facets;
    if (!facets.init(spline, chordTol, stepLimit)) return false;
    return facets.getPoints(points);
}

} // namespace Tarvel
