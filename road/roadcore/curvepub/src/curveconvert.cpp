/*
 * Turns drawing curves into geometry curves and back, and lines, arcs, circles and old-style 2D
 * polylines into lightweight polylines. From the drawing side everything goes through the template
 * ToGe, where PlanKind or SpaceKind selects the 2D or 3D types; polylines are cut into line and
 * arc pieces and joined as a composite. From the geometry side FromGe makes one entity by the
 * curve's type, while a plan composite of several pieces is flattened into one polyline. Results
 * are new objects that the caller owns; Poly2dToLWPoly differs in that its polyline takes the
 * source's place in the drawing.
 */
#include "roadcore/curvepub/curveconvert.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspline.h"
#include "ge/acarray.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/compositecurve2d.h"
#include "ge/compositecurve3d.h"
#include "ge/elliparc2d.h"
#include "ge/elliparc3d.h"
#include "ge/gearrays.h"
#include "ge/getol.h"
#include "ge/knotvector.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/nurbcurve2d.h"
#include "ge/nurbcurve3d.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <memory>

namespace {

const AcGeVector3d kPlanNormal(0, 0, 1);
// Knot vectors of the splines read from the drawing.
constexpr double kKnotTol = ge::kParamTol;

// The status for a conversion that produced no object.
constexpr Acad::ErrorStatus kNothing = static_cast<Acad::ErrorStatus>(1);

// ---------------------------------------------------------------------------
// Geometry curve to drawing curve. Both dimensions go through one plan
// description of the curve.

// An arc in plan: counter-clockwise from start to end angle (radians from
// +X); a sweep of exactly 2π is a circle.
AcDbCurve* PlanArc(const AcGePoint3d& centre, double radius, double start, double end) {
    if (end - start == ge::kTwoPi) return new AcDbCircle(centre, kPlanNormal, radius);
    return new AcDbArc(centre, kPlanNormal, radius, start, end);
}

AcDbCurve* FromArc(const AcGeCircArc2d& arc) {
    // The arc's angles are measured from its reference vector, clockwise for
    // a clockwise arc; in plan it runs counter-clockwise from the other end.
    const double ref = ge::angleOf(arc.refVec().x, arc.refVec().y);
    // For a clockwise arc the ends change places: with the reference at 90° and angles 0° to 30°,
    // the curve goes from 90° down to 60°, and the entity is made from 60° to 90°. It covers the
    // same points, but starts where the geometry curve ended.
    const double s = arc.startAng(), e = arc.endAng();
    if (arc.isClockWise()) return PlanArc(ge::to3d(arc.center()), arc.radius(), ref - e, ref - s);
    return PlanArc(ge::to3d(arc.center()), arc.radius(), ref + s, ref + e);
}

// A normal pointing down makes the arc clockwise seen from above, so it is handled like the
// clockwise plan arc. The entity always gets the plan normal, and the centre keeps its height.
AcDbCurve* FromArc(const AcGeCircArc3d& arc) {
    const AcGeVector3d ref = arc.refVec();
    const double refAngle = ge::angleOf(ref.x, ref.y);
    const double s = arc.startAng(), e = arc.endAng();
    AcGePoint3d centre = arc.center();
    if (arc.normal().z < 0) return PlanArc(centre, arc.radius(), refAngle - e, refAngle - s);
    return PlanArc(centre, arc.radius(), refAngle + s, refAngle + e);
}

// Returns null for a major radius that is not positive, which also keeps the radius ratio from
// dividing by zero. The axis is normalized first because only its direction counts; its length
// comes from major.
AcDbCurve* FromEllipse(const AcGePoint3d& centre, const AcGeVector3d& majorDir, double major, double minor,
                       double start, double end, bool clockwise) {
    if (major <= 0) return nullptr;
    AcGeVector3d axis = majorDir;
    axis.normalize();
    if (clockwise) { // mirrored about the major axis: angles change sign
        // A clockwise range of 0° to 90° becomes -90° to 0°; the old start is needed for the new
        // end, hence the temporary.
        const double s = -end;
        end = -start;
        start = s;
    }
    return new AcDbEllipse(centre, kPlanNormal, axis * major, minor / major, start, end);
}

// Serves 2D and 3D curves alike: plan points and tangents are lifted to 3D, since the drawing's
// spline takes nothing else. The spline is built from control points, knots and weights first, and
// fit data, where the curve has any, is set on it afterwards.
template <class Nurb> AcDbCurve* FromNurb(const Nurb& nurb, bool closed) {
    int degree = 0;
    bool rational = false, periodic = false;
    AcGeKnotVector knotVector;
    AcGeDoubleArray weights;
    AcGePoint3dArray points;
    if constexpr (std::is_same_v<Nurb, AcGeNurbCurve2d>) {
        AcGePoint2dArray planPoints;
        nurb.getDefinitionData(degree, rational, periodic, knotVector, planPoints, weights);
        for (const AcGePoint2d& p : planPoints)
            points.append(ge::to3d(p));
    } else {
        nurb.getDefinitionData(degree, rational, periodic, knotVector, points, weights);
    }
    AcGeDoubleArray knots;
    for (int i = 0; i < nurb.numKnots(); ++i)
        knots.append(nurb.knotAt(i));
    auto spline =
        std::make_unique<AcDbSpline>(degree, rational, closed, periodic, points, knots, weights, 0.0, 0.0);
    AcGeTol fitTol;
    bool tangents = false;
    if constexpr (std::is_same_v<Nurb, AcGeNurbCurve2d>) {
        AcGePoint2dArray fit;
        AcGeVector2d t0, t1;
        if (nurb.getFitData(fit, fitTol, tangents, t0, t1)) {
            AcGePoint3dArray fit3;
            for (const AcGePoint2d& p : fit)
                fit3.append(ge::to3d(p));
            spline->setFitData(fit3, degree, fitTol.equalPoint(), ge::to3d(t0), ge::to3d(t1));
        }
    } else {
        AcGePoint3dArray fit;
        AcGeVector3d t0, t1;
        if (nurb.getFitData(fit, fitTol, tangents, t0, t1))
            spline->setFitData(fit, degree, fitTol.equalPoint(), t0, t1);
    }
    return spline.release();
}

// Makes one new entity from a single curve. Null is returned for a null pointer and for any other
// type, composites included, and the callers turn it into kNothing.
AcDbCurve* FromGe(const AcGeCurve2d* curve) {
    if (curve == nullptr) return nullptr;
    if (curve->isKindOf(AcGe::kCircArc2d)) return FromArc(*static_cast<const AcGeCircArc2d*>(curve));
    if (curve->isKindOf(AcGe::kNurbCurve2d))
        return FromNurb(*static_cast<const AcGeNurbCurve2d*>(curve), curve->isClosed());
    if (curve->isKindOf(AcGe::kEllipArc2d)) {
        const auto& e = *static_cast<const AcGeEllipArc2d*>(curve);
        return FromEllipse(ge::to3d(e.center()), ge::to3d(e.majorAxis()), e.majorRadius(), e.minorRadius(),
                           e.startAng(), e.endAng(), e.isClockWise());
    }
    if (curve->isKindOf(AcGe::kLineSeg2d)) {
        const auto& l = *static_cast<const AcGeLineSeg2d*>(curve);
        return new AcDbLine(ge::to3d(l.startPoint()), ge::to3d(l.endPoint()));
    }
    return nullptr;
}

AcDbCurve* FromGe(const AcGeCurve3d* curve) {
    if (curve == nullptr) return nullptr;
    if (curve->isKindOf(AcGe::kCircArc3d)) return FromArc(*static_cast<const AcGeCircArc3d*>(curve));
    if (curve->isKindOf(AcGe::kNurbCurve3d))
        return FromNurb(*static_cast<const AcGeNurbCurve3d*>(curve), curve->isClosed());
    if (curve->isKindOf(AcGe::kEllipArc3d)) {
        const auto& e = *static_cast<const AcGeEllipArc3d*>(curve);
        // A normal pointing down plays the part of the plan curve's clockwise flag.
        return FromEllipse(e.center(), e.majorAxis(), e.majorRadius(), e.minorRadius(), e.startAng(),
                           e.endAng(), e.normal().z < 0);
    }
    if (curve->isKindOf(AcGe::kLineSeg3d)) {
        const auto& l = *static_cast<const AcGeLineSeg3d*>(curve);
        return new AcDbLine(l.startPoint(), l.endPoint());
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// Drawing curve to geometry curve.

struct PlanKind {
    using Point = AcGePoint2d;
    using Vector = AcGeVector2d;
    using Curve = AcGeCurve2d;
    using Line = AcGeLineSeg2d;
    using Nurb = AcGeNurbCurve2d;
    using Points = AcGePoint2dArray;
    // Plan conversion drops the height here, for all points that go through the templates.
    static Point P(const AcGePoint3d& p) { return ge::to2d(p); }
    static Vector V(const AcGeVector3d& v) { return ge::to2d(v); }
};
// Has the same member names as PlanKind, so the templates below compile for either; points and
// vectors pass through unchanged.
struct SpaceKind {
    using Point = AcGePoint3d;
    using Vector = AcGeVector3d;
    using Curve = AcGeCurve3d;
    using Line = AcGeLineSeg3d;
    using Nurb = AcGeNurbCurve3d;
    using Points = AcGePoint3dArray;
    static Point P(const AcGePoint3d& p) { return p; }
    static Vector V(const AcGeVector3d& v) { return v; }
};

// Null when the spline's data does not read or has no control points or knots. Fit data that is
// announced but does not read also gives null, rather than a curve without it; the smart pointer
// then frees the curve built so far.
template <class K> typename K::Curve* NurbFromSpline(const AcDbSpline& spline) {
    int degree = 0;
    bool rational = false, closed = false, periodic = false;
    AcGePoint3dArray controlPoints;
    AcGeDoubleArray knots, weights;
    double controlTol = 0, knotTol = 0;
    if (spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol,
                            knotTol) != Acad::eOk ||
        controlPoints.isEmpty() || knots.isEmpty())
        return nullptr;
    typename K::Points points;
    for (const AcGePoint3d& p : controlPoints)
        points.append(K::P(p));
    const AcGeKnotVector knotVector(knots, kKnotTol);
    auto nurb = rational ? std::make_unique<typename K::Nurb>(degree, knotVector, points, weights, periodic)
                         : std::make_unique<typename K::Nurb>(degree, knotVector, points, periodic);
    // Closed before the fit data is set, so the fit data goes onto the curve in its final form.
    if (closed) nurb->makeClosed();
    if (spline.hasFitData()) {
        AcGePoint3dArray fitPoints;
        int fitDegree = 0;
        double fitTolerance = 0;
        bool tangentsExist = false;
        AcGeVector3d t0, t1;
        if (spline.getFitData(fitPoints, fitDegree, fitTolerance, tangentsExist, t0, t1) != Acad::eOk)
            return nullptr;
        typename K::Points fit;
        for (const AcGePoint3d& p : fitPoints)
            fit.append(K::P(p));
        const AcGeTol tol(fitTolerance, AcGeContext::gTol.equalVector());
        if (tangentsExist)
            nurb->setFitData(fit, K::V(t0), K::V(t1), tol);
        else
            nurb->setFitData(fitDegree, fit, tol);
    }
    return nurb.release();
}

template <class K> typename K::Curve* ToGe(AcDbCurve* curve);

// The unnamed second parameter only selects the overload, as the two versions differ in nothing
// else but their result type. The length of the major axis vector is the major radius.
AcGeCurve2d* EllipseToGe(const AcDbEllipse& e, PlanKind) {
    const double major = e.majorAxis().length();
    double start = e.startAngle(), end = e.endAngle();
    // Keeps the range rising when the ellipse crosses its zero angle: 270° to 90° becomes 270° to
    // 450°.
    if (end < start) end += ge::kTwoPi;
    AcGeVector3d minorDir = e.minorAxis();
    return new AcGeEllipArc2d(ge::to2d(e.center()), ge::to2d(e.majorAxis()), ge::to2d(minorDir), major,
                              major * e.radiusRatio(), start, end);
}
AcGeCurve3d* EllipseToGe(const AcDbEllipse& e, SpaceKind) {
    const double major = e.majorAxis().length();
    double start = e.startAngle(), end = e.endAngle();
    if (end < start) end += ge::kTwoPi;
    return new AcGeEllipArc3d(e.center(), e.majorAxis(), e.minorAxis(), major, major * e.radiusRatio(), start,
                              end);
}

AcGeCurve2d* ArcToGe(const AcDbArc& a, PlanKind) {
    // With the normal up, the entity's angles count counter-clockwise from +X, just as the plan
    // arc's do, and can be used directly.
    if (a.normal().z > 0)
        return new AcGeCircArc2d(ge::to2d(a.center()), a.radius(), a.startAngle(), a.endAngle());
    // Seen from above the arc turns the other way: through its three points.
    AcGePoint3d s, m, e;
    // The point at the middle parameter lies on the arc itself, so it settles both the side and
    // the direction, which the two ends alone would leave open.
    double p0 = 0, p1 = 0;
    if (a.getStartParam(p0) != Acad::eOk || a.getEndParam(p1) != Acad::eOk ||
        a.getStartPoint(s) != Acad::eOk || a.getPointAtParam((p0 + p1) / 2, m) != Acad::eOk ||
        a.getEndPoint(e) != Acad::eOk)
        return nullptr;
    return new AcGeCircArc2d(ge::to2d(s), ge::to2d(m), ge::to2d(e));
}
AcGeCurve3d* ArcToGe(const AcDbArc& a, SpaceKind) {
    AcGeVector3d x, y;
    // The entity's angles are measured from the X axis that the arbitrary axis rule derives from
    // its normal. Passing that axis as the reference vector lets start and end angle be used
    // unchanged.
    ge::arbitraryAxes(a.normal(), x, y);
    return new AcGeCircArc3d(a.center(), a.normal(), x, a.radius(), a.startAngle(), a.endAngle());
}
AcGeCurve2d* CircleToGe(const AcDbCircle& c, PlanKind) {
    return new AcGeCircArc2d(ge::to2d(c.center()), c.radius());
}
AcGeCurve3d* CircleToGe(const AcDbCircle& c, SpaceKind) {
    AcGeVector3d x, y;
    ge::arbitraryAxes(c.normal(), x, y);
    return new AcGeCircArc3d(c.center(), c.normal(), x, c.radius());
}
// This pair of overloads lets ToGe call one name for both dimensions; the type of out selects the
// public function.
void PolylineToGe(AcDbPolyline* p, AcGeCurve2d*& out) {
    CurvePub::convertPolylineToGeCurve(p, out);
}
void PolylineToGe(AcDbPolyline* p, AcGeCurve3d*& out) {
    CurvePub::convertPolylineToGeCurve(p, out);
}

// Tries the entity classes one after another and returns a new curve, or null for a null pointer,
// an unsupported class or data that did not read.
template <class K> typename K::Curve* ToGe(AcDbCurve* curve) {
    if (curve == nullptr) return nullptr;
    const K kind{};
    if (const AcDbLine* line = AcDbLine::cast(curve))
        return new typename K::Line(K::P(line->startPoint()), K::P(line->endPoint()));
    if (const AcDbArc* arc = AcDbArc::cast(curve)) return ArcToGe(*arc, kind);
    if (const AcDbCircle* circle = AcDbCircle::cast(curve)) return CircleToGe(*circle, kind);
    if (const AcDbEllipse* ellipse = AcDbEllipse::cast(curve)) return EllipseToGe(*ellipse, kind);
    if (const AcDbSpline* spline = AcDbSpline::cast(curve)) return NurbFromSpline<K>(*spline);
    typename K::Curve* out = nullptr;
    if (AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        PolylineToGe(polyline, out);
        return out;
    }
    if (AcDb2dPolyline* old = AcDb2dPolyline::cast(curve)) {
        // The old-style polyline goes through a temporary lightweight copy, which is freed once
        // the pieces have been made from it.
        std::unique_ptr<AcDbPolyline> temporary(CurvePub::AcDb2dPolylineT0AcDbPolyline(old));
        if (temporary) PolylineToGe(temporary.get(), out);
        return out;
    }
    return nullptr;
}

// The polyline's pieces: segments 0 .. count - 1 that are lines or arcs.
template <class K, class Line, class Arc>
typename K::Curve* PolylinePieces(const AcDbPolyline& polyline, unsigned int count) {
    // Segments that do not read, and those that are neither line nor arc, are passed over, so
    // there may be fewer pieces than count. No piece gives null, one gives a plain line or arc,
    // and more give a composite.
    AcArray<typename K::Curve*> pieces;
    for (unsigned int i = 0; i < count; ++i) {
        switch (polyline.segType(i)) {
        case AcDbPolyline::kLine: {
            auto* line = new Line;
            if (polyline.getLineSegAt(i, *line) == Acad::eOk)
                pieces.append(line);
            else
                delete line;
            break;
        }
        case AcDbPolyline::kArc: {
            auto* arc = new Arc;
            if (polyline.getArcSegAt(i, *arc) == Acad::eOk)
                pieces.append(arc);
            else
                delete arc;
            break;
        }
        default:
            break;
        }
    }
    if (pieces.isEmpty()) return nullptr;
    // The piece itself is handed over, so it must not be deleted here as the others are below.
    if (pieces.length() == 1) return pieces[0];
    using Composite =
        std::conditional_t<std::is_same_v<K, PlanKind>, AcGeCompositeCurve2d, AcGeCompositeCurve3d>;
    auto* composite = new Composite(pieces); // holds copies
    for (typename K::Curve* piece : pieces)
        delete piece;
    return composite;
}

// Entities the single-curve forms hand out.
Acad::ErrorStatus Handed(AcDbCurve* made, AcDbCurve*& out) {
    // Set even when there is nothing, so no old pointer stays behind in out.
    out = made;
    return out != nullptr ? Acad::eOk : kNothing;
}
// Takes ownership of made. Without a list nobody could free it, so it is deleted; otherwise the
// list's owner has it.
Acad::ErrorStatus Appended(AcDbCurve* made, AcArray<void*>* curves) {
    if (curves == nullptr) {
        delete made;
        return kNothing;
    }
    if (made != nullptr) curves->append(made);
    // The status speaks for the list as a whole, not for this one curve: entries from earlier
    // calls also give eOk.
    return curves->isEmpty() ? kNothing : Acad::eOk;
}

// A bulge shapes the segment that leaves its vertex, so in this open polyline bulgeA gives the
// shape.
AcDbPolyline* TwoVertices(const AcGePoint3d& a, double bulgeA, const AcGePoint3d& b, double bulgeB) {
    auto* polyline = new AcDbPolyline(2);
    polyline->addVertexAt(0, ge::to2d(a), bulgeA);
    polyline->addVertexAt(1, ge::to2d(b), bulgeB);
    return polyline;
}

// A full circle from two half circles: bulge 1 is tan(180°/4), counter-clockwise. The ring is
// closed by repeating the first point, not by the closed flag.
AcDbPolyline* ThreeVertices(const AcGePoint3d& a, const AcGePoint3d& b) {
    auto* polyline = new AcDbPolyline(3);
    polyline->addVertexAt(0, ge::to2d(a), 1.0);
    polyline->addVertexAt(1, ge::to2d(b), 1.0);
    polyline->addVertexAt(2, ge::to2d(a), 0.0);
    return polyline;
}

// The host's conversion of an old-style 2D polyline with transfer of
// identity: simple and fitted polylines only; the source must be in a
// drawing and open for write. Its vertices are erased with it.
Acad::ErrorStatus HandOver(AcDb2dPolyline* source, AcDbPolyline& target) {
    // The conditions are checked before anything is changed, so these three errors leave source
    // and target as they were.
    if (source->polyType() != AcDb::k2dSimplePoly && source->polyType() != AcDb::k2dFitCurvePoly)
        return Acad::eIllegalEntityType;
    if (source->objectId().isNull()) return Acad::eNotInDatabase;
    if (!source->isWriteEnabled()) return Acad::eNotOpenForWrite;
    Acad::ErrorStatus es = source->toPolyline(target);
    if (es != Acad::eOk) return es;
    target.setPropertiesFrom(source);
    // Read before the hand-over, while the source still stands in the drawing with its vertices.
    const AcDbObjectIdArray vertices = source->vertexIds();
    es = source->handOverTo(&target);
    // This status is the success of handOverTo: the target has taken over the identity, and the
    // old object is left to the caller to delete.
    if (es != Acad::eObjectToBeDeleted) return es;
    // The vertices are objects of their own in the drawing and do not go with the source; one that
    // does not open is passed over.
    for (const AcDbObjectId& id : vertices) {
        AcDbObject* vertex = nullptr;
        if (acdbOpenObject(vertex, id, AcDb::kForWrite) != Acad::eOk) continue;
        vertex->erase();
        vertex->close();
    }
    // After eOk the caller's pointer to the source is dead and must not be closed or read.
    delete source;
    return Acad::eOk;
}

} // namespace

namespace CurvePub {

// The result is a new curve for the caller to delete; with an error status out is null.
Acad::ErrorStatus convertDbCurveToGeCurve(AcDbCurve* curve, AcGeCurve2d*& out) {
    out = ToGe<PlanKind>(curve);
    return out != nullptr ? Acad::eOk : kNothing;
}

Acad::ErrorStatus convertDbCurveToGeCurve(AcDbCurve* curve, AcGeCurve3d*& out) {
    out = ToGe<SpaceKind>(curve);
    return out != nullptr ? Acad::eOk : kNothing;
}

void convertPolylineToGeCurve(AcDbPolyline* polyline, AcGeCurve2d*& out) {
    out = nullptr;
    if (polyline == nullptr) return;
    out = PolylinePieces<PlanKind, AcGeLineSeg2d, AcGeCircArc2d>(*polyline, polyline->numSegments());
}

Acad::ErrorStatus convertPolylineToGeCurve(AcDbPolyline* polyline, AcGeCurve3d*& out) {
    out = nullptr;
    // Fewer than two vertices have no segment, and with none the unsigned numVerts() - 1 below
    // would wrap to a huge count. The status is eOk here as well, so callers have to test out.
    if (polyline == nullptr || polyline->numVerts() < 2) return Acad::eOk;
    out = PolylinePieces<SpaceKind, AcGeLineSeg3d, AcGeCircArc3d>(*polyline, polyline->numVerts() - 1);
    return Acad::eOk;
}

Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve2d* curve, AcDbCurve*& out) {
    out = nullptr;
    if (curve != nullptr && curve->isKindOf(AcGe::kCompositeCrv2d)) {
        const auto* composite = static_cast<const AcGeCompositeCurve2d*>(curve);
        if (composite->numCurves() == 1) {
            // A composite of one is converted as its only component, so a single arc comes back as
            // an arc entity and not as a polyline. The recursion also unwraps a composite nested
            // inside; the cast merely fits the signature.
            auto* only = const_cast<AcGeCurve2d*>(composite->curveAt(0));
            return convertGeCurveToDbCurve(only, out);
        }
        AcDbPolyline* polyline = nullptr;
        convertGeCurveToPolyline(curve, polyline);
        return Handed(polyline, out);
    }
    return Handed(FromGe(curve), out);
}

// There is no path for 3D composites: FromGe does not know them, and the result is kNothing.
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve3d* curve, AcDbCurve*& out) {
    out = nullptr;
    return Handed(FromGe(curve), out);
}

// Adds the new entity to the list as an untyped pointer. A composite is not taken apart here and
// adds nothing.
Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve2d* curve, AcArray<void*>* curves) {
    return Appended(FromGe(curve), curves);
}

Acad::ErrorStatus convertGeCurveToDbCurve(AcGeCurve3d* curve, AcArray<void*>*& curves) {
    return Appended(FromGe(curve), curves);
}

// The lines and arcs of a curve, the pieces of composites inside composites
// (a joined chain of polylines) taken in their order.
static void AppendPolylinePieces(const AcGeCurve2d* curve, AcGeCurve2dPtrArray& pieces) {
    if (curve == nullptr) return;
    if (!curve->isKindOf(AcGe::kCompositeCrv2d)) {
        // The piece is not copied, so the array is good only as long as the curve it came from.
        pieces.append(const_cast<AcGeCurve2d*>(curve));
        return;
    }
    AcGeCurve2dPtrArray inner;
    static_cast<const AcGeCompositeCurve2d*>(curve)->getCurveList(inner);
    // Depth first: a composite of A, (B, C) and D gives A, B, C, D.
    for (const AcGeCurve2d* piece : inner)
        AppendPolylinePieces(piece, pieces);
}

// Each line or arc gives the vertex at its start, and the end of the last piece completes the run.
// The pieces are taken to follow on from each other, as an end that differs from the next start is
// not written. out is a new polyline even for a null curve, then without vertices.
void convertGeCurveToPolyline(AcGeCurve2d* curve, AcDbPolyline*& out) {
    AcGeCurve2dPtrArray pieces;
    AppendPolylinePieces(curve, pieces);
    out = new AcDbPolyline(static_cast<unsigned int>(pieces.length()));
    for (const AcGeCurve2d* piece : pieces) {
        if (piece->isKindOf(AcGe::kCircArc2d)) {
            const auto* arc = static_cast<const AcGeCircArc2d*>(piece);
            // A bulge is the tangent of a quarter of the sweep, negative for clockwise: 90° gives
            // 0.414, or -0.414 when the arc is clockwise.
            double bulge = ge::sweepBulge(arc->endAng() - arc->startAng());
            if (arc->isClockWise()) bulge = -bulge;
            out->addVertexAt(out->numVerts(), arc->startPoint(), bulge);
        } else if (piece->isKindOf(AcGe::kLineSeg2d)) {
            out->addVertexAt(out->numVerts(), static_cast<const AcGeLineSeg2d*>(piece)->startPoint(), 0.0);
        }
    }
    AcGePoint2d end;
    if (!pieces.isEmpty() && pieces.last()->hasEndPoint(end)) out->addVertexAt(out->numVerts(), end, 0.0);
    if (curve != nullptr) out->setClosed(curve->isClosed());
}

// Makes a separate copy and leaves the source in place, unlike Poly2dToLWPoly. Only positions,
// bulges, the closed flag, layer and elevation are carried over.
AcDbPolyline* AcDb2dPolylineT0AcDbPolyline(AcDb2dPolyline* polyline) {
    if (polyline == nullptr) return nullptr;
    AcDbPolyline vertices;
    polyline->toPolyline(vertices);
    auto* out = new AcDbPolyline(vertices.numVerts());
    for (unsigned int i = 0; i < vertices.numVerts(); ++i) {
        AcGePoint2d p;
        double bulge = 0;
        vertices.getPointAt(i, p);
        vertices.getBulgeAt(i, bulge);
        out->addVertexAt(i, p, bulge);
    }
    out->setClosed(polyline->isClosed());
    // By name: the copy goes where it is used, maybe into another drawing
    // than the source's (whose layer would not be its own there).
    out->setLayer(polyline->layer().kwszPtr());
    out->setElevation(polyline->elevation());
    return out;
}

// Replaces the source in the drawing. The new polyline is made before HandOver checks its
// conditions, so out is set even when an error is returned; the status decides, not the pointer.
Acad::ErrorStatus Poly2dToLWPoly(AcDb2dPolyline* polyline, AcDbPolyline*& out) {
    out = nullptr;
    if (polyline == nullptr) return Acad::eNullObjectPointer;
    out = new AcDbPolyline;
    return HandOver(polyline, *out);
}

// Takes lines, arcs and lightweight polylines. For anything else, null included, out is left
// untouched, so it may be read only after eOk.
Acad::ErrorStatus convertCurveToPolyline(const AcDbCurve* curve, AcDbPolyline*& out) {
    if (const AcDbLine* line = AcDbLine::cast(curve)) {
        out = TwoVertices(line->startPoint(), 0.0, line->endPoint(), 0.0);
        return Acad::eOk;
    }
    if (const AcDbArc* arc = AcDbArc::cast(curve)) {
        double start = arc->startAngle();
        const double end = arc->endAngle();
        // An arc across the zero angle gets a positive sweep: 270° to 90° becomes -90° to 90°, a
        // sweep of 180° with bulge 1.
        if (end < start) start -= ge::kTwoPi;
        const double bulge = ge::sweepBulge(end - start);
        AcGePoint3d s, e;
        if (arc->getStartPoint(s) != Acad::eOk || arc->getEndPoint(e) != Acad::eOk) return kNothing;
        out = TwoVertices(s, bulge, e, bulge);
        return Acad::eOk;
    }
    if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        // A clone keeps all of the polyline's own properties, whereas the line and arc cases above
        // carry over geometry only.
        out = static_cast<AcDbPolyline*>(polyline->clone());
        return out != nullptr ? Acad::eOk : kNothing;
    }
    return kNothing;
}

// Begins and ends at the circle's point in +X and passes the opposite one halfway,
// counter-clockwise.
AcDbPolyline* CricleToAcdbPolyline(const AcDbCircle* circle) {
    if (circle == nullptr) return nullptr;
    const AcGeVector3d r(circle->radius(), 0, 0);
    return ThreeVertices(circle->center() + r, circle->center() - r);
}

// Turns the ring so that the circle's point nearest to the given one is the middle vertex and the
// seam lies opposite. With centre (0,0), radius 5 and point (20,0) the vertices are (-5,0), (5,0),
// (-5,0).
AcDbPolyline* CricleToAcdbPolyline(const AcDbCircle* circle, AcGePoint3d point) {
    if (circle == nullptr) return nullptr;
    AcGePoint3d near;
    if (circle->getClosestPointTo(point, near, false) != Acad::eOk) return nullptr;
    const AcGePoint3d opposite = circle->center() + (circle->center() - near);
    return ThreeVertices(opposite, near);
}

bool CricleToAcdbPolyline(const AcDbCircle* circle, AcDbPolyline*& upper, AcDbPolyline*& lower) {
    if (circle == nullptr) return false;
    const AcGeVector3d r(circle->radius(), 0, 0);
    const AcGePoint3d east = circle->center() + r, west = circle->center() - r;
    // Counter-clockwise from +X to -X runs over the upper half; the way back below gives the lower
    // one.
    upper = TwoVertices(east, 1.0, west, 0.0);
    lower = TwoVertices(west, 1.0, east, 0.0);
    return true;
}

// Splits the circle at the points nearest to the two given ones, whose order does not matter
// because they are sorted by angle.
bool CricleToAcdbPolyline(const AcDbCircle* circle, AcGePoint3d first, AcGePoint3d second,
                          AcDbPolyline*& inner, AcDbPolyline*& outer) {
    if (circle == nullptr) return false;
    AcGePoint3d p1, p2;
    if (circle->getClosestPointTo(first, p1, false) != Acad::eOk ||
        circle->getClosestPointTo(second, p2, false) != Acad::eOk)
        return false;
    const AcGePoint3d c = circle->center();
    const double a1 = ge::angleOf(p1.x - c.x, p1.y - c.y), a2 = ge::angleOf(p2.x - c.x, p2.y - c.y);
    const bool firstLow = a1 < a2;
    const AcGePoint3d& low = firstLow ? p1 : p2;
    const AcGePoint3d& high = firstLow ? p2 : p1;
    const double aLow = firstLow ? a1 : a2, aHigh = firstLow ? a2 : a1;
    // For 30° and 120° the inner arc sweeps 90° (bulge 0.414) and the outer 30° + 360° - 120° =
    // 270° (bulge 2.414). Inner is the arc that does not cross the zero angle, not the shorter
    // one: 10° and 300° give it 290°.
    const double innerBulge = ge::sweepBulge(aHigh - aLow);
    const double outerBulge = ge::sweepBulge(aLow + ge::kTwoPi - aHigh);
    inner = TwoVertices(low, innerBulge, high, innerBulge);
    outer = TwoVertices(high, outerBulge, low, outerBulge);
    return true;
}

void PolylinePredigest(AcDbPolyline*) {}

// Deletes every curve in the list and empties it. The entries must be AcGeCurve2d pointers made
// with new, as the cast from void* cannot check them. Null entries are passed over.
void DeleteAcGeEntity2dPtrArray(AcArray<void*>& curves) {
    for (void* entry : curves) {
        auto* curve = static_cast<AcGeCurve2d*>(entry);
        if (curve == nullptr) continue;
        if (curve->isKindOf(AcGe::kCompositeCrv2d)) {
            AcArray<void*> components;
            static_cast<const AcGeCompositeCurve2d*>(curve)->getCurveList(components);
            // Components go before their composite, nested ones by the same recursion, and the
            // local list is left empty.
            DeleteAcGeEntity2dPtrArray(components); // each leaves the composite as it goes
        }
        delete curve;
    }
    curves.setLogicalLength(0);
}

} // namespace CurvePub
