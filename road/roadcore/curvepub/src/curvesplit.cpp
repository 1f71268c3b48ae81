/*
 * Cuts curves at given points or where they cross closed boundaries, and sorts, keeps or deletes
 * the pieces by the side they lie on. The boundary splits and trims follow one path: crossings are
 * found in plan, the cut goes through SplitAt or SplitCircle, and each piece is classed by sample
 * points on it with the IsInsideCurve overloads, which build or take a region. Pieces are new
 * objects held as plain pointers: each must end up in the drawing, with the caller, or deleted.
 * The trims remove a source curve last, because the pieces take their properties from it.
 */
#include "roadcore/curvepub/curvesplit.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/numlists.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "modulekit/modelspacebatch.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "db/dbspline.h"
#include "ge/acarray.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/line2d.h"
#include "ge/plane.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A boundary whose ends are this near is closed; a point this near a piece
// lies on it.
constexpr double kCloseTol = 0.01;
// Intersections this near a trimmed curve's ends do not cut it.
constexpr double kEndTol = 0.1;
// Slack, in turns, of a polyline's total turning against a whole number.
constexpr double kWholeTurnSlack = 1e-6;

using Curves = AcArray<void*>;

// A clone of the curve (the caller's); null when the host gives none.
AcDbCurve* CloneOf(const AcDbCurve* curve) {
    AcRxObject* clone = curve->clone();
    AcDbCurve* copy = AcDbCurve::cast(clone);
    // A clone that is not a curve casts to null and would leak unless deleted here.
    if (copy == nullptr) delete clone;
    return copy;
}

// The host's point tolerance widened for the coordinates' magnitude.
double PointTol(const AcGePoint3d& p) {
    const double magnitude = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
    return ge::pointTol(AcGeContext::gTol, magnitude);
}

// Neither curve is extended, and both are compared as projected on the XY plane, so curves at
// different heights cross where they do in plan.
Acad::ErrorStatus Intersect(const AcDbEntity* a, const AcDbEntity* b, AcGePoint3dArray& points) {
    return a->intersectWith(b, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
}

// Halfway by parameter, which needs no length. On a polyline of two segments it is the vertex
// between them, however long each is; that is enough to class a piece lying on one side of a
// boundary.
bool MidByParam(const AcDbCurve* curve, AcGePoint3d& mid) {
    double s = 0, e = 0;
    return curve->getStartParam(s) == Acad::eOk && curve->getEndParam(e) == Acad::eOk &&
           curve->getPointAtParam((s + e) / 2, mid) == Acad::eOk;
}

bool Length(const AcDbCurve* curve, double& length) {
    double e = 0;
    return curve->getEndParam(e) == Acad::eOk && curve->getDistAtParam(e, length) == Acad::eOk;
}

bool PointAtFraction(const AcDbCurve* curve, double fraction, AcGePoint3d& point) {
    double length = 0;
    return Length(curve, length) && curve->getPointAtDist(length * fraction, point) == Acad::eOk;
}

// The point dropped on the boundary's plane.
AcGePoint3d OntoBoundary(const AcDbCurve* boundary, const AcGePoint3d& point) {
    AcGePlane plane;
    AcDb::Planarity kind;
    if (boundary->getPlane(plane, kind) != Acad::eOk) return point;
    return plane.closestPointTo(point);
}

bool NearEnds(const AcDbCurve* curve, const AcGePoint3d& p, double tol) {
    AcGePoint3d s, e;
    // A curve whose ends cannot be read counts as having none, so DropNearEnds keeps all its
    // points.
    if (curve->getStartPoint(s) != Acad::eOk || curve->getEndPoint(e) != Acad::eOk) return false;
    return PointPub::PlaneDist(p, s) <= tol || PointPub::PlaneDist(p, e) <= tol;
}

void DropNearEnds(const AcDbCurve* curve, AcGePoint3dArray& points, double tol) {
    AcGePoint3dArray kept;
    for (const AcGePoint3d& p : points)
        if (!NearEnds(curve, p, tol)) kept.append(p);
    points = kept;
}

bool IsXlineKind(const AcDbCurve* curve) {
    return curve->isKindOf(AcDbXline::desc());
}
// IsXlineKind also accepts derived classes; this one takes only the class itself, which is the
// condition SplitXLine tests before it makes lines and rays.
bool IsExactXline(const AcDbCurve* curve) {
    return curve->isA() == AcDbXline::desc();
}

// The parameters of the points (their closest curve points first when asked),
// ascending, near-equal ones merged; points whose parameter cannot be had
// are skipped.
AcGeDoubleArray Params(const AcDbCurve* curve, const AcGePoint3dArray& points, bool ontoCurve) {
    AcGeDoubleArray params;
    for (AcGePoint3d p : points) {
        if (ontoCurve && curve->getClosestPointTo(p, p, false) != Acad::eOk) continue;
        double param = 0;
        if (curve->getParamAtPoint(p, param) == Acad::eOk) params.append(param);
    }
    // getSplitCurves wants ascending parameters, each of them once: 2, 0.5 and 2 become 0.5 and 2.
    std::sort(params.begin(), params.end());
    DL::RemoveSameParam(params, AcGeContext::gTol.equalPoint());
    return params;
}

// The curve split at the points, in any order (both ways sort them): a
// construction line by SplitXLine, anything else by parameters. False when
// the host refuses the split.
bool SplitAt(const AcDbCurve* curve, AcGePoint3dArray points, bool ontoCurve, Curves& pieces) {
    // points is a copy because SplitXLine sorts the array it gets. True here does not promise a
    // piece, so callers that need one also test the list.
    if (IsExactXline(curve)) {
        CurvePub::SplitXLine(curve, points, pieces);
        return true;
    }
    const AcGeDoubleArray params = Params(curve, points, ontoCurve);
    if (params.isEmpty()) return false;
    return curve->getSplitCurves(params, pieces) == Acad::eOk;
}

// Takes the piece out of the drawing work: the source's properties, appended
// to the current drawing and closed; deleted when it cannot be appended.
bool AppendPiece(AcDbCurve* piece, const AcDbEntity* propertiesFrom, AcDbObjectId& id) {
    // Takes over the piece in either case: on true it is closed and belongs to the drawing, on
    // false it has been deleted. The caller must not use the pointer afterwards.
    if (propertiesFrom != nullptr) piece->setPropertiesFrom(propertiesFrom);
    if (KV::Append(piece, id) != Acad::eOk) {
        delete piece;
        return false;
    }
    piece->close();
    return true;
}
bool AppendPiece(AcDbCurve* piece, const AcDbEntity* propertiesFrom) {
    AcDbObjectId id;
    return AppendPiece(piece, propertiesFrom, id);
}

// A curve that goes: erased and closed when it is in a drawing (the caller
// opened it for write), else deleted.
void RemoveCurve(AcDbCurve* curve) {
    // An object with an id belongs to its drawing and may not be deleted by hand; erasing and
    // closing hands it back. In both cases the caller's pointer must not be used afterwards.
    if (!curve->objectId().isNull()) {
        curve->erase();
        curve->close();
    } else {
        delete curve;
    }
}

// The cast is unchecked, so p must come from a list of curves. Null stays null and is tested for
// by callers whose lists may hold it.
AcDbCurve* Piece(void* p) {
    return static_cast<AcDbCurve*>(static_cast<AcDbObject*>(p));
}

// The closed copy a trim works against: a lightweight polyline turning
// counter-clockwise.
std::unique_ptr<AcDbPolyline> PolylineCopy(const AcDbCurve* boundary) {
    // Null unless the boundary closes within kCloseTol and is a lightweight polyline. A copy with
    // negative winding is reversed; TrimCircle relies on the direction when it orders crossings
    // along the copy.
    std::unique_ptr<AcDbCurve> copy(CurvePub::GetCloseCurve(boundary, kCloseTol));
    if (!copy || !AcDbPolyline::cast(copy.get())) return nullptr;
    std::unique_ptr<AcDbPolyline> polyline(static_cast<AcDbPolyline*>(copy.release()));
    int winding = 0;
    if (CurvePub::polyWindingNumber(polyline.get(), winding) == 1 && winding < 0) polyline->reverseCurve();
    return polyline;
}

bool OnCurve(const AcDbCurve* curve, const AcGePoint3d& point, double tol) {
    AcGePoint3d near;
    return curve->getClosestPointTo(point, near, false) == Acad::eOk &&
           PointPub::PlaneDist(near, point) <= tol;
}

} // namespace

namespace CurvePub {

Acad::ErrorStatus SortCurvePoints(const AcDbCurve* curve, AcGePoint3dArray& points) {
    if (curve == nullptr || points.length() < 2) return Acad::eOk;
    std::vector<std::pair<double, AcGePoint3d>> keyed;
    // The key is the parameter of the nearest curve point, but the point itself is stored, so
    // points off the curve are ordered without being moved.
    for (const AcGePoint3d& p : points) {
        AcGePoint3d near;
        double param = 0;
        Acad::ErrorStatus es = curve->getClosestPointTo(p, near, false);
        if (es == Acad::eOk) es = curve->getParamAtPoint(near, param);
        if (es != Acad::eOk) return es; // the points stay as they were
        keyed.emplace_back(param, p);
    }
    // Stable, so points with the same parameter keep the order they came in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < points.length(); ++i)
        points[i] = keyed[static_cast<std::size_t>(i)].second;
    return Acad::eOk;
}

Acad::ErrorStatus CurveEntBreak(const AcDbObjectId& curveId, const AcGePoint3dArray& points,
                                AcDbObjectIdArray& newIds) {
    AcDbCurve* curve = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(curve, curveId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    Curves pieces;
    // The points go to the host as given, so they must already run along the curve; the overload
    // below sorts them itself.
    es = curve->getSplitCurves(points, pieces);
    if (es != Acad::eOk) {
        curve->close();
        DL::DeleteAcDbObjectPtrArray(pieces);
        return es;
    }
    curve->erase();
    curve->close();
    const modulekit::ModelSpaceBatch batch; // one open of model space for every piece
    for (void* p : pieces) {
        AcDbCurve* piece = Piece(p);
        if (piece == nullptr) continue;
        AcDbObjectId id;
        if (DL::postToDatabase(piece, true, id) != Acad::eOk) {
            delete piece;
            continue;
        }
        newIds.append(id);
    }
    return Acad::eOk;
}

// Returns the size of the whole list, not the number of new pieces: a list that held 2 and a curve
// cut into 3 give 5. The curve itself is not changed, but the caller's points are sorted in place.
int CurveEntBreak(AcDbCurve* curve, AcGePoint3dArray& points, AcArray<AcDbCurve*>& pieces) {
    if (curve == nullptr) return pieces.length();
    SortCurvePoints(curve, points);
    Curves split;
    if (curve->getSplitCurves(points, split) == Acad::eOk)
        for (void* p : split)
            if (p != nullptr) pieces.append(Piece(p));
    return pieces.length();
}

namespace {
bool InsideAny(const AcArray<void*>& boundaries, const AcGePoint3d& point) {
    for (void* b : boundaries)
        if (b != nullptr && IsInsideCurve(Piece(b), point) != 0) return true;
    return false;
}

// The curve's pieces between its crossings with the boundaries, each by its
// middle inside or outside. A crossing at the curve's own end cuts nothing
// (the host refuses a split there): a curve that meets the boundaries only
// at its ends, as one drawn from edge to edge, is classed whole, as one that
// does not cross them.
bool SortPieces(const AcArray<void*>& boundaries, AcDbCurve* curve, AcGePoint3dArray& points, Curves& inside,
                Curves& outside) {
    // Whole: by where it lies when it meets no boundary, by its middle when
    // it meets one at its ends (it may lie on either side of them).
    const bool touches = !points.isEmpty();
    // touches was read before the end crossings are dropped, so it tells a curve that met a
    // boundary at an end from one that met none, though points is empty in both cases.
    const auto whole = [&] {
        bool in = false;
        AcGePoint3d mid;
        if (touches && MidByParam(curve, mid))
            in = InsideAny(boundaries, mid);
        else
            for (void* b : boundaries)
                if (b != nullptr && IsInsideCurve(Piece(b), curve, true) != 0) in = true;
        // The lists get a clone; the caller goes on owning the curve.
        AcDbObject* clone = CloneOf(curve);
        if (clone == nullptr) return false;
        (in ? inside : outside).append(clone);
        return true;
    };
    // A closed curve has no free ends: a crossing at its start point is a real cut and stays.
    if (!curve->isClosed()) DropNearEnds(curve, points, kCloseTol);
    if (points.isEmpty()) return whole();
    Curves pieces;
    if (!SplitAt(curve, points, false, pieces)) {
        // No cut inside the curve by the host's measure either: the
        // crossings are its ends.
        DL::DeleteAcDbObjectPtrArray(pieces);
        return whole();
    }
    for (void* p : pieces) {
        AcDbCurve* piece = Piece(p);
        if (piece == nullptr) continue;
        AcGePoint3d mid;
        // A piece without a readable middle cannot be classed and goes into neither list.
        if (!MidByParam(piece, mid)) {
            delete piece;
            continue;
        }
        (InsideAny(boundaries, mid) ? inside : outside).append(piece);
    }
    return true;
}
} // namespace

bool SplitCurves(const AcArray<void*>& boundaries, AcDbCurve* curve, AcArray<void*>& inside,
                 AcArray<void*>& outside) {
    if (curve == nullptr) return false;
    AcGePoint3dArray points;
    // A boundary whose intersection fails adds no crossings; the others still cut.
    for (void* b : boundaries) {
        if (b == nullptr) continue;
        AcGePoint3dArray found;
        if (Intersect(curve, Piece(b), found) == Acad::eOk) points.append(found);
    }
    return SortPieces(boundaries, curve, points, inside, outside);
}

bool SplitCurves(const AcDbPolyline* boundary, AcDbCurve* curve, AcArray<void*>& inside,
                 AcArray<void*>& outside) {
    if (boundary == nullptr || curve == nullptr) return false;
    AcGePoint3dArray points;
    // With a single boundary a failed intersection ends the split, and both lists stay untouched.
    const Acad::ErrorStatus es = Intersect(curve, boundary, points);
    if (es != Acad::eOk) {
        DebugPrintf(L"\nUnexpect false1,es:%d", static_cast<int>(es));
        return false;
    }
    AcArray<void*> one;
    one.append(const_cast<AcDbPolyline*>(boundary));
    return SortPieces(one, curve, points, inside, outside);
}

// Peels the curve from one end: at each point the part holding the next point goes on as working,
// and the other part is finished. The points must therefore run along the curve. A line from 0 to
// 100 cut at 30 and 70 gives 0-30 first, then 30-70 and 70-100 from the last cut.
void SplitCurves(AcDbCurve* curve, const AcGePoint3dArray& points, AcArray<void*>& pieces) {
    if (curve == nullptr) return;
    std::unique_ptr<AcDbCurve> working(CloneOf(curve));
    if (!working) return;
    for (int i = 0; i < points.length() && working; ++i) {
        const AcGePoint3d& p = points[i];
        // A point at an end of what is left would cut off nothing.
        if (NearEnds(working.get(), p, kCloseTol)) continue;
        if (i + 1 == points.length()) {
            AcGePoint3dArray one;
            one.append(p);
            Curves split;
            // When the host refuses the last cut, working is kept whole and appended after the
            // loop.
            if (working->getSplitCurves(one, split) != Acad::eOk) break;
            for (void* piece : split)
                if (piece != nullptr) pieces.append(piece);
            // Its parts are in pieces already; left in place, it would be appended as well.
            working.reset();
            break;
        }
        AcGePoint3dArray one;
        one.append(p);
        std::unique_ptr<AcDbCurve> through(FindPointInCurveSeg(working.get(), one, points[i + 1]));
        std::unique_ptr<AcDbCurve> other(FindPointNotInCurveSeg(working.get(), p, points[i + 1]));
        if (!through || !other) {
            working.reset();
            return;
        }
        working = std::move(through);
        pieces.append(other.release());
    }
    // What is left after the last split point is the last piece.
    if (working) pieces.append(working.release());
}

// A number n of points gives n - 1 lines between neighbours and two rays outwards, hence the sort
// before the loop.
void SplitXLine(const AcDbCurve* xline, AcGePoint3dArray& points, AcArray<void*>& pieces) {
    if (xline == nullptr || points.isEmpty() || !IsExactXline(xline)) return;
    SortCurvePoints(xline, points);
    for (int i = 0; i + 1 < points.length(); ++i)
        pieces.append(new AcDbLine(points[i], points[i + 1]));
    // With several points d leads from the last to the first, so the first ray runs away from the
    // rest and the last ray gets -d. Points (0,0) and (10,0) give d = (-1,0): one ray goes left
    // from (0,0), one right from (10,0). With a single point the line's own direction serves.
    AcGeVector3d d;
    if (points.length() == 1) {
        if (xline->getFirstDeriv(points[0], d) != Acad::eOk) return;
    } else {
        d = points.first() - points.last();
    }
    if (d.isZeroLength()) return;
    d.normalize();
    auto* first = new AcDbRay;
    first->setBasePoint(points.first());
    first->setUnitDir(d);
    auto* last = new AcDbRay;
    last->setBasePoint(points.last());
    last->setUnitDir(-d);
    pieces.append(first);
    pieces.append(last);
}

// Arcs run counter-clockwise from each point to the next, so the array must hold the points in
// that order round the circle; the modulo joins the last to the first. Points at 0, 90 and 180
// degrees give arcs 0-90, 90-180 and 180 back to 0.
void SplitCircle(const AcDbCurve* curve, AcGePoint3dArray& points, AcArray<void*>& arcs) {
    const AcDbCircle* circle = AcDbCircle::cast(curve);
    if (circle == nullptr) return;
    const AcGePoint3d c = circle->center();
    for (int i = 0; i < points.length(); ++i) {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.length()];
        const double start = ge::angleOf(a.x - c.x, a.y - c.y);
        double end = ge::angleOf(b.x - c.x, b.y - c.y);
        if (end == start) end = start + ge::kTwoPi; // one point: the whole circle from it
        arcs.append(new AcDbArc(c, circle->normal(), circle->radius(), start, end));
    }
}

AcDbCurve* GetCloseCurve(const AcDbCurve* curve, double tolerance) {
    if (curve == nullptr) return nullptr;
    std::unique_ptr<AcDbCurve> clone(CloneOf(curve));
    if (!clone) return nullptr;
    // Only polylines and splines can be closed here, and only over a gap strictly smaller than
    // tolerance. Another type, such as an arc with touching ends, stays open and gives null. The
    // caller owns a curve that is returned.
    if (!clone->isClosed()) {
        AcGePoint3d s, e;
        if (clone->getStartPoint(s) == Acad::eOk && clone->getEndPoint(e) == Acad::eOk &&
            s.distanceTo(e) < tolerance) {
            if (AcDbPolyline* polyline = AcDbPolyline::cast(clone.get())) polyline->setClosed(true);
            if (AcDbSpline* spline = AcDbSpline::cast(clone.get())) CurvePub::setClosed(spline);
        }
    }
    if (!clone->isClosed()) return nullptr;
    return clone.release();
}

AcDbCurve* FindPointInCurveSeg(const AcDbCurve* curve, const AcGePoint3dArray& splitPoints,
                               const AcGePoint3d& point) {
    if (curve == nullptr) return nullptr;
    AcGePoint3dArray points = splitPoints;
    const AcDbPolyline* polyline = AcDbPolyline::cast(curve);
    // On a closed polyline a split point at the start vertex is a proper cut, so it is not
    // dropped.
    if (!(polyline != nullptr && polyline->isClosed())) DropNearEnds(curve, points, kCloseTol);
    // Without a cut the curve is its own single piece, returned if the point lies on it.
    if (points.isEmpty()) return OnCurve(curve, point, kCloseTol) ? CloneOf(curve) : nullptr;
    Curves pieces;
    AcDbCurve* found = nullptr;
    if (SplitAt(curve, points, false, pieces)) {
        for (void*& p : pieces) {
            if (p != nullptr && OnCurve(Piece(p), point, kCloseTol)) {
                found = Piece(p);
                // Taken out of the list so that the clean-up below does not delete the piece
                // handed to the caller. A point on a joint goes to the earlier piece.
                p = nullptr;
                break;
            }
        }
    }
    DL::DeleteAcDbObjectPtrArray(pieces);
    return found;
}

// The counterpart of FindPointInCurveSeg: gives the first piece that does not hold the point, on a
// tolerance tied to the point's coordinates. Null when the point lies on every piece, as it does
// at the cut itself.
AcDbCurve* FindPointNotInCurveSeg(const AcDbCurve* curve, const AcGePoint3d& splitPoint,
                                  const AcGePoint3d& point) {
    if (curve == nullptr) return nullptr;
    AcGePoint3dArray one;
    one.append(splitPoint);
    Curves pieces;
    AcDbCurve* found = nullptr;
    if (curve->getSplitCurves(one, pieces) == Acad::eOk) {
        for (void*& p : pieces) {
            if (p != nullptr && !OnCurve(Piece(p), point, PointTol(point))) {
                found = Piece(p);
                p = nullptr;
                break;
            }
        }
    }
    DL::DeleteAcDbObjectPtrArray(pieces);
    return found;
}

int TrimInsideCurve(const AcDbCurve* boundary, AcDbCurve* curve, bool eraseSource) {
    if (curve == nullptr) return 0;
    std::unique_ptr<AcDbCurve> copy(GetCloseCurve(boundary, kCloseTol));
    if (!copy) return 0;
    AcGePoint3dArray points;
    if (Intersect(curve, copy.get(), points) != Acad::eOk) return 0;
    // An end may just touch the boundary or overrun it slightly; dropping crossings within kEndTol
    // avoids slivers there.
    DropNearEnds(curve, points, kEndTol);
    // Without a cut the curve lies on one side as a whole, so its middle decides.
    if (points.isEmpty()) {
        AcGePoint3d mid;
        if (MidByParam(curve, mid) && IsInsideCurve(copy.get(), OntoBoundary(boundary, mid)) != 0)
            RemoveCurve(curve);
        return 1;
    }
    Curves pieces;
    if (!SplitAt(curve, points, false, pieces) || pieces.isEmpty()) {
        DL::DeleteAcDbObjectPtrArray(pieces);
        return 0; // nothing cut: the curve stays as it is
    }
    for (void* p : pieces) {
        AcDbCurve* piece = Piece(p);
        if (piece == nullptr) continue;
        AcGePoint3d mid;
        // Pieces inside go, and so does one whose middle cannot be read.
        if (!MidByParam(piece, mid) || IsInsideCurve(copy.get(), OntoBoundary(boundary, mid)) != 0)
            delete piece;
        else
            AppendPiece(piece, curve);
    }
    // Only now, since AppendPiece reads the curve's properties.
    if (eraseSource) RemoveCurve(curve);
    return 1;
}

int TrimOutsideCurve(const AcDbCurve* boundary, AcDbCurve* curve, bool eraseSource) {
    if (curve == nullptr || AcDbCircle::cast(curve) != nullptr) return 0;
    std::unique_ptr<AcDbPolyline> copy = PolylineCopy(boundary);
    if (!copy) return 0;
    AcGePoint3dArray points;
    if (Intersect(curve, copy.get(), points) != Acad::eOk) return 0;
    AcGePoint3d s, e;
    // A polyline whose ends meet within kEndTol is taken as a ring: a crossing near its start is
    // then a real cut, not a touching end.
    const bool ring = AcDbPolyline::cast(curve) != nullptr && curve->getStartPoint(s) == Acad::eOk &&
                      curve->getEndPoint(e) == Acad::eOk && s.distanceTo(e) <= kEndTol;
    if (!ring) DropNearEnds(curve, points, kEndTol);
    if (points.isEmpty()) {
        AcGePoint3d mid;
        // Middle by length, or by half the end parameter when the curve gives no length.
        if (!PointAtFraction(curve, 0.5, mid)) {
            double end = 0;
            if (curve->getEndParam(end) != Acad::eOk || curve->getPointAtParam(end / 2, mid) != Acad::eOk)
                return 0;
        }
        mid = OntoBoundary(boundary, mid);
        double param = 0;
        // IsInsideCurve counts the outline as inside. A middle that has a parameter on the copy
        // lies on the outline, so a curve running along the boundary is not kept.
        if (IsInsideCurve(copy.get(), mid) != 0 && copy->getParamAtPoint(mid, param) != Acad::eOk) {
            if (AcDbCurve* clone = CloneOf(curve)) AppendPiece(clone, curve);
        }
        if (eraseSource) RemoveCurve(curve);
        return 1;
    }
    Curves pieces;
    // Projected onto the curve first: the crossings were found in plan and may miss the curve in
    // height, and a point without a parameter would be skipped.
    if (!SplitAt(curve, points, true, pieces) || pieces.isEmpty()) {
        DL::DeleteAcDbObjectPtrArray(pieces);
        return 0; // nothing cut: the curve stays as it is
    }
    for (void* p : pieces) {
        AcDbCurve* piece = Piece(p);
        if (piece == nullptr) continue;
        AcGePoint3d p1, p2;
        // Endless pieces have no length to take a middle from and are dropped.
        if (IsXlineKind(piece) || !PointAtFraction(piece, 0.5, p1) || !PointAtFraction(piece, 1.0 / 3, p2)) {
            delete piece;
            continue;
        }
        p1 = OntoBoundary(boundary, p1);
        // Two samples, at a half and a third of the length: an inside piece that touches the
        // boundary at just one of them is still kept, while one running along it has both on the
        // outline and goes.
        const bool in1 = IsInsideCurve(copy.get(), p1) != 0, in2 = IsInsideCurve(copy.get(), p2) != 0;
        if ((in1 || in2) && !(OnCurve(copy.get(), p1, kCloseTol) && OnCurve(copy.get(), p2, kCloseTol)))
            AppendPiece(piece, curve);
        else
            delete piece; // outside, or running along the boundary
    }
    if (eraseSource) RemoveCurve(curve);
    return 1;
}

namespace {
// One curve of the region trim: its pieces inside the region appended.
void TrimToRegion(const AcDbCurve* boundary, const AcDbCurve* copy, AcDbRegion* region,
                  const AcDbCurve* curve, Curves& out) {
    AcGePoint3dArray points;
    if (Intersect(curve, copy, points) != Acad::eOk) return;
    // Points are tested at height 0, so the region is expected to lie in that plane.
    auto inside = [&](const AcGePoint3d& p) { return IsInsideCurve(region, ge::withZ(p, 0)) != 0; };
    // A curve that meets no boundary lies on one side, so its start point speaks for the whole.
    if (points.isEmpty()) {
        AcGePoint3d s;
        if (curve->getStartPoint(s) == Acad::eOk && inside(s))
            if (AcDbCurve* clone = CloneOf(curve)) out.append(clone);
        return;
    }
    Curves pieces;
    const bool split = SplitAt(curve, points, true, pieces);
    if (!split || pieces.isEmpty()) {
        DL::DeleteAcDbObjectPtrArray(pieces);
        if (AcDbCurve* clone = CloneOf(curve)) out.append(clone);
        return;
    }
    for (void* p : pieces) {
        AcDbCurve* piece = Piece(p);
        if (piece == nullptr) continue;
        AcGePoint3d mid;
        if (!IsXlineKind(piece) && MidByParam(piece, mid) && inside(OntoBoundary(boundary, mid)))
            out.append(piece);
        else
            delete piece;
    }
}
} // namespace

int TrimOutsideCurve(const AcDbCurve* boundary, AcDbRegion* region, const AcDbCurve* curve,
                     AcArray<void*>& pieces) {
    if (curve == nullptr || region == nullptr) return 0;
    std::unique_ptr<AcDbCurve> copy(GetCloseCurve(boundary, kCloseTol));
    if (!copy) return 0;
    const AcDb3dPolyline* poly3d = AcDb3dPolyline::cast(curve);
    // 2D polylines and spline-fitted 3D polylines are broken into their parts first, and each part
    // is trimmed by itself; other curves are cut as they are.
    const bool explodeFirst = AcDb2dPolyline::cast(curve) != nullptr ||
                              (poly3d != nullptr && (poly3d->polyType() == AcDb::k3dQuadSplinePoly ||
                                                     poly3d->polyType() == AcDb::k3dCubicSplinePoly));
    if (!explodeFirst) {
        TrimToRegion(boundary, copy.get(), region, curve, pieces);
        return 1;
    }
    Curves parts;
    if (curve->explode(parts) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(parts);
        DebugPrintf(L"\nunexpect explode failed");
        return 0;
    }
    Curves trimmed;
    // TrimToRegion puts new objects into trimmed, so all the parts can be deleted afterwards.
    for (void* p : parts)
        if (const AcDbCurve* part = AcDbCurve::cast(static_cast<AcDbObject*>(p)))
            TrimToRegion(boundary, copy.get(), region, part, trimmed);
    DL::DeleteAcDbObjectPtrArray(parts);
    pieces.append(trimmed);
    return 1;
}

namespace {
int TrimCircle(const AcDbCurve* boundary, AcDbCircle* circle, AcDbObjectIdArray* newIds, bool removeCircle) {
    if (circle == nullptr) return 0;
    std::unique_ptr<AcDbPolyline> copy = PolylineCopy(boundary);
    if (!copy) return 0;
    AcGePoint3dArray points;
    if (Intersect(circle, copy.get(), points) != Acad::eOk) return 0;
    if (points.isEmpty()) {
        // A circle that crosses nothing stays whole: one without an id is put into the drawing,
        // and it is closed in either case. newIds is not written here.
        if (circle->objectId().isNull()) {
            AcDbObjectId id;
            if (KV::Append(circle, id) != Acad::eOk) return 0;
        }
        circle->close();
        return 1;
    }
    // SplitCircle joins each point to the next, so the crossings are ordered along the
    // counter-clockwise copy first.
    SortCurvePoints(copy.get(), points);
    Curves arcs;
    SplitCircle(circle, points, arcs);
    for (void* p : arcs) {
        AcDbCurve* arc = Piece(p);
        AcGePoint3d mid;
        if (PointAtFraction(arc, 0.5, mid) && IsInsideCurve(copy.get(), OntoBoundary(boundary, mid)) != 0) {
            AcDbObjectId id;
            if (AppendPiece(arc, circle, id) && newIds != nullptr) newIds->append(id);
        } else {
            delete arc;
        }
    }
    if (removeCircle) RemoveCurve(circle);
    return 1;
}
} // namespace

int TrimCircleOutsideCurve(const AcDbCurve* boundary, AcDbCircle* circle, AcDbObjectIdArray& newIds) {
    return TrimCircle(boundary, circle, &newIds, true);
}

// The same trim without reporting ids; here the caller chooses whether a cut circle goes, while
// TrimCircleOutsideCurve removes it.
int TrimCircleOutsideCurve_old(const AcDbCurve* boundary, AcDbCircle* circle, bool eraseSource) {
    return TrimCircle(boundary, circle, nullptr, eraseSource);
}

namespace {
// On the outline counts as inside.
bool OnOutline(const AcDbCurve* outline, const AcGePoint3d& point) {
    return OnCurve(outline, point, ge::pointTol(AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol), 0));
}
// The region is exploded into its edges, and the point is measured against each that is a curve. A
// failed explode counts as not on the boundary.
bool OnRegionBoundary(const AcDbRegion* region, const AcGePoint3d& point) {
    Curves edges;
    if (region->explode(edges) != Acad::eOk) {
        DL::DeleteAcDbObjectPtrArray(edges);
        return false;
    }
    bool on = false;
    for (void* p : edges)
        if (const AcDbCurve* edge = AcDbCurve::cast(static_cast<AcDbObject*>(p));
            edge && OnOutline(edge, point))
            on = true;
    DL::DeleteAcDbObjectPtrArray(edges);
    return on;
}

// A point of the entity: where it meets a diagonal of its own extents, else
// its start point.
bool EntityPoint(const AcDbEntity* entity, const AcDbExtents& ext, bool startFallback, AcGePoint3d& point) {
    // Works for entities that are not curves too. A circle of radius 1 about the origin has the
    // box (-1,-1) to (1,1) and meets the first diagonal at about (0.71, 0.71) and opposite. The
    // diagonals lie at height 0, which the intersection in plan allows.
    const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
    const AcDbLine diagonals[] = {AcDbLine(AcGePoint3d(lo.x, lo.y, 0), AcGePoint3d(hi.x, hi.y, 0)),
                                  AcDbLine(AcGePoint3d(lo.x, hi.y, 0), AcGePoint3d(hi.x, lo.y, 0))};
    for (const AcDbLine& diagonal : diagonals) {
        AcGePoint3dArray points;
        if (Intersect(entity, &diagonal, points) == Acad::eOk && !points.isEmpty()) {
            point = points.first();
            return true;
        }
    }
    const AcDbCurve* curve = AcDbCurve::cast(entity);
    return startFallback && curve != nullptr && curve->getStartPoint(point) == Acad::eOk;
}

bool Disjoint(const AcDbExtents& outline, const AcDbExtents& entity) {
    // Boxes that only touch count as apart: an outline up to x = 10 and an entity from x = 10 are
    // disjoint. Heights are not compared.
    return outline.maxPoint().x <= entity.minPoint().x || outline.maxPoint().y <= entity.minPoint().y ||
           outline.minPoint().x >= entity.maxPoint().x || outline.minPoint().y >= entity.maxPoint().y;
}

int InsidePolygon(const AcGePoint3dArray& outline, const AcDbEntity* entity, bool crossingCounts) {
    // Straight edges through the x and y of the points; closing adds the edge from the last to the
    // first, so the first point need not be repeated.
    AcDbPolyline polygon(static_cast<unsigned int>(outline.length()));
    for (const AcGePoint3d& p : outline)
        polygon.addVertexAt(polygon.numVerts(), AcGePoint2d(p.x, p.y));
    polygon.setClosed(true);
    return IsInsideCurve(&polygon, entity, crossingCounts);
}
} // namespace

int IsInsideCurve(const AcDbCurve* closedCurve, const AcGePoint3d& point) {
    if (closedCurve == nullptr) return 0;
    Curves curves, regions;
    // Each call builds a new region from a clone, so testing many points costs accordingly; the
    // region overload avoids that. When no region can be built the result is 0.
    if (AcDbCurve* clone = CloneOf(closedCurve)) curves.append(clone);
    int inside = 0;
    if (curves.isEmpty() || AcDbRegion::createFromCurves(curves, regions) != Acad::eOk || regions.isEmpty()) {
        DebugPrintf(L"\nIsInsideCurve:计算外包面域失败!");
    } else {
        const auto* region = static_cast<const AcDbRegion*>(static_cast<AcDbObject*>(regions[0]));
        // A point on the outline counts as inside even where the region test says no.
        inside = region->isPointInside(point) || OnOutline(closedCurve, point) ? 1 : 0;
    }
    DL::DeleteAcDbObjectPtrArray(curves);
    DL::DeleteAcDbObjectPtrArray(regions);
    return inside;
}

int IsInsideCurve(const AcDbRegion* region, const AcGePoint3d& point) {
    if (region == nullptr) return 0;
    return region->isPointInside(point) || OnRegionBoundary(region, point) ? 1 : 0;
}

int IsInsideCurve(const AcDbCurve* closedCurve, const AcDbEntity* entity, bool crossingCounts) {
    if (closedCurve == nullptr || entity == nullptr || !closedCurve->isClosed()) return 0;
    AcDbExtents outlineExt, entityExt;
    if (closedCurve->getGeomExtents(outlineExt) != Acad::eOk ||
        entity->getGeomExtents(entityExt) != Acad::eOk)
        return 0;
    // The boxes are the cheap test and spare the intersection for entities far away.
    if (Disjoint(outlineExt, entityExt)) return 0;
    AcGePoint3dArray crossings;
    if (Intersect(closedCurve, entity, crossings) == Acad::eOk && !crossings.isEmpty())
        return crossingCounts ? 1 : 0;
    // With no crossing the entity is on one side as a whole, so one point of it is enough.
    AcGePoint3d point;
    if (!EntityPoint(entity, entityExt, true, point)) return 0;
    return IsInsideCurve(closedCurve, point);
}

int IsInsideCurve(const AcDbCurve* closedCurve, AcDbRegion* region, const AcDbEntity* entity, int& state) {
    // state becomes -1 for inside, 0 for crossing and 1 for outside, and the result is 1 only with
    // -1. On the early returns state keeps the caller's value, so a caller who reads it must set
    // it first.
    if (closedCurve == nullptr || region == nullptr || entity == nullptr || !closedCurve->isClosed())
        return 0;
    AcDbExtents outlineExt, entityExt;
    if (closedCurve->getGeomExtents(outlineExt) != Acad::eOk ||
        entity->getGeomExtents(entityExt) != Acad::eOk)
        return 0;
    if (Disjoint(outlineExt, entityExt)) {
        state = 1;
        return 0;
    }
    AcGePoint3dArray crossings;
    if (Intersect(closedCurve, entity, crossings) == Acad::eOk && !crossings.isEmpty()) {
        state = 0;
        return 0;
    }
    AcGePoint3d point;
    if (!EntityPoint(entity, entityExt, false, point)) {
        state = 1;
        return 0;
    }
    const bool inside = IsInsideCurve(region, ge::withZ(point, 0)) != 0;
    state = inside ? -1 : 1;
    return inside ? 1 : 0;
}

int IsInsideCurve(const AcGePoint3dArray& outline, AcDbObjectId entityId, bool crossingCounts) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, entityId, AcDb::kForRead) != Acad::eOk) return 0;
    const int inside = InsidePolygon(outline, entity, crossingCounts);
    entity->close();
    return inside;
}

int IsInsideCurve(const AcGePoint3dArray& outline, ads_name entity, bool crossingCounts) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, entity) != Acad::eOk) return 0;
    return IsInsideCurve(outline, id, crossingCounts);
}

int polyWindingNumber(const AcDbPolyline* polyline, int& winding) {
    // The result 1 means winding was written, 0 that the polyline is not closed or its turning is
    // no whole number.
    if (polyline == nullptr || !polyline->isClosed()) return 0;
    struct Turn {
        AcGeVector3d in, out;
    };
    std::vector<Turn> segments;
    // Sums the signed turning, left positive: the sweep of each arc plus the angle at each corner.
    // A counter-clockwise square turns four times by a quarter, 2 pi in all, so its winding is 1;
    // drawn clockwise it gives -1.
    double total = 0;
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        if (polyline->segType(i) == AcDbPolyline::kArc) {
            AcGeCircArc2d arc;
            if (polyline->getArcSegAt(i, arc) != Acad::eOk) continue;
            AcGeVector2dArray d0, d1;
            arc.evalPoint(arc.startAng(), 1, d0);
            arc.evalPoint(arc.endAng(), 1, d1);
            const double sweep = arc.endAng() - arc.startAng();
            total += arc.isClockWise() ? -sweep : sweep;
            segments.push_back({AcGeVector3d(d0[0].x, d0[0].y, 0), AcGeVector3d(d1[0].x, d1[0].y, 0)});
        } else if (polyline->segType(i) == AcDbPolyline::kLine) {
            AcGeLineSeg2d line;
            if (polyline->getLineSegAt(i, line) != Acad::eOk) continue;
            const AcGeVector2d d = line.endPoint() - line.startPoint();
            segments.push_back({AcGeVector3d(d.x, d.y, 0), AcGeVector3d(d.x, d.y, 0)});
        }
    }
    const std::size_t q = segments.size();
    for (std::size_t i = 0; i < q; ++i) {
        const AcGeVector3d& from = segments[i].out;
        const AcGeVector3d& to = segments[(i + 1) % q].in;
        const double angle = from.angleTo(to);
        // angleTo gives 0 to pi without a sign; the z of the cross product tells a left turn from
        // a right one.
        total += from.crossProduct(to).z > 0 ? angle : -angle;
    }
    const double w = total / ge::kTwoPi;
    // Rounding can leave w on either side of a whole number: 0.9999999999 has floor 0 and is
    // caught by the second test as 1, and -1.0000000001 has floor -2 and becomes -1. A value such
    // as 0.5 returns 0, and winding is not written.
    const double f = std::floor(w);
    if (w - f < kWholeTurnSlack)
        winding = static_cast<int>(f);
    else if (f + 1 - w < kWholeTurnSlack)
        winding = static_cast<int>(f) + 1;
    else
        return 0;
    return 1;
}

bool IsLeftOfCurve(const AcDbCurve* curve, AcGePoint3d point, const AcGeTol&) {
    if (curve == nullptr) return false;
    AcGePoint3d c;
    AcGeVector3d t;
    double param = 0;
    if (curve->getClosestPointTo(point, c, false) != Acad::eOk ||
        curve->getParamAtPoint(c, param) != Acad::eOk || curve->getFirstDeriv(param, t) != Acad::eOk)
        return false;
    // perpVector turns the offset from the curve a quarter counter-clockwise. For a curve running
    // along +x and a point above it, (0,1) becomes (-1,0), at an angle of pi to the tangent, so
    // the point is left; a point below gives (1,0) and angle 0.
    const AcGeVector3d p = (point - c).perpVector();
    return p.angleTo(t) > ge::kPi / 2;
}

} // namespace CurvePub
