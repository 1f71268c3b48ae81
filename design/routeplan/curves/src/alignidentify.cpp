/*
 * Turns drawn lines, arcs and polylines into road centre-line elements on the "AXIS" layer. A
 * selection goes entity by entity through IdentifyEntities: lines and arcs just change layer, a
 * polyline shaped like a spiral is fitted, and other polylines are exploded so that their pieces
 * can be sorted the same way. A fit measures both ends, corrects them from the neighbouring
 * curves, recalculates the spiral and writes a record only when it meets the drawn end; polylines
 * that do not fit go to a dialog. The curve data attached to an entity is the state shared by all
 * steps: it marks the entity as identified and later supplies its radii to its neighbours.
 */
#include "routeplan/curves/alignidentify.h"

#include "routeplan/curves/alignidentifydlg.h"

#include "roadcore/curvepub/curvechain.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "roadcore/curvepub/sptidept.h"
#include "roadstore/roadtol.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/layerinfo.h"
#include "drafting/oxdata.h"
#include "drafting/settings.h"
#include "editorkit/promptfuncs.h"
#include "editorkit/selset.h"
#include "makerlibs/busyindicator.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/circarc2d.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "hostui/hostwnd.h"

#include <cmath>
#include <memory>

namespace alignident {
namespace {

constexpr const wchar_t* kAxis = L"AXIS";
// Wildcard over the application names of the curve data; an entity with data under a matching name
// counts as identified and is not fitted again by IdentifyEntities.
constexpr const wchar_t* kCurveApps = L"KVVRHHQX*";
constexpr double kInfinite = HhQx::kInfiniteRadius;
// A measured radius from which on a polyline end counts as straight.
constexpr double kStraightRadius = 9999;
// A polyline of fewer vertices is never a spiral.
constexpr int kMinSpiralVertices = 30;
// End points match within this; a fitted spiral's end direction within
// road::kSameDirection, a neighbour's tangent within kNeighbourAngleTol (radians); a
// neighbour's radius is taken within kNeighbourRadiusTol.
constexpr AcGeTol kEndTol{0.005, 0.005};
constexpr double kNeighbourAngleTol = 0.01;
constexpr double kNeighbourRadiusTol = 20;
// The wait window shows for lists of this many entities or more.
constexpr int kWaitFrom = 20;
constexpr double kListZoom = 1.1;
constexpr double kEntityZoom = 4;

bool EqualWithin(double a, double b, double tolerance) {
    return std::fabs(a - b) <= tolerance;
}

// The smallest difference of two directions, whatever turns they carry.
double AngleDifference(double a, double b) {
    const double d = ge::normalizeAngle(a - b);
    return d > ge::kPi ? ge::kTwoPi - d : d;
}

double AngleOf(const AcGeVector3d& v) {
    return ge::angleOf(v.x, v.y);
}

// The radius of the circle through three vertices; a straight triple is
// infinite.
double RadiusThrough(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
    AcGe::ErrorCondition error = AcGe::kOk;
    AcGeCircArc2d circle;
    circle.set(a, b, c, error);
    return error == AcGe::kOk ? circle.radius() : kInfinite;
}

// The typed open succeeds for lightweight polylines only, so the functions built on this one
// return false for lines, arcs and old-style polylines. The vertices are appended to what the
// array already holds.
bool Vertices(AcDbObjectId id, AcGePoint2dArray& points) {
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    if (polyline.openStatus() != Acad::eOk) return false;
    for (unsigned i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint2d p;
        polyline->getPointAt(i, p);
        points.append(p);
    }
    return true;
}

// Left (counter-clockwise) when the direction to c lies counter-clockwise of
// the direction to b, both from a.
bool TurnsLeft(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c) {
    const AcGeVector2d ab = b - a, ac = c - a;
    return KV::IsDirectAngles(ge::angleOf(ab.x, ab.y), ge::angleOf(ac.x, ac.y));
}

// A radius a neighbour gives: taken when within the tolerance of the
// measured one, or infinite beside a straight measurement.
bool TakeRadius(double candidate, SpiralEnd& end) {
    // A measurement of 251.3 beside a neighbour of 250 is off by 1.3, within 20, so the end takes
    // exactly 250. The confirmed flag later keeps FitSpiral from replacing this radius with an
    // infinite one.
    const bool near = EqualWithin(candidate, end.radius, kNeighbourRadiusTol);
    const bool straight = HhQx::IsInfinite(candidate) && end.radius >= kStraightRadius;
    if (!near && !straight) return false;
    end.radius = candidate;
    end.radiusConfirmed = true;
    return true;
}

// The neighbour at one end of the polyline and the end point projected onto
// it; false when no other curve ends there or the projection fails.
bool FindNeighbour(AcDbObjectId id, bool atStart, AcDbObjectId& neighbour, AcGePoint3d& onNeighbour,
                   AcGePoint3d* end = nullptr) {
    AcGePoint3d point;
    {
        // The curve is opened in a block of its own so that it is closed again before the search
        // runs over the drawing.
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        if ((atStart ? curve->getStartPoint(point) : curve->getEndPoint(point)) != Acad::eOk) return false;
    }
    if (end != nullptr) *end = point;
    // Going in, found is the polyline's own id; coming out, it is the curve met at that point. The
    // search gets a copy of the point, so the projection below still starts from the true end.
    AcDbObjectId found = id;
    AcGePoint3d search = point;
    if (!CurvePub::ptSearch(found, search, AxisLayerList(id), CString(), false)) return false;
    AcDbObjectPointer<AcDbCurve> other(found, AcDb::kForRead);
    if (other.openStatus() != Acad::eOk) return false;
    if (other->getClosestPointTo(point, onNeighbour, false) != Acad::eOk) return false;
    neighbour = found;
    return true;
}

// The line or arc of a two-vertex polyline without curve data: 1 a line,
// 2 an arc (its radius), 0 anything else.
int PlainSegment(AcDbObjectId id, double& radius) {
    // Polylines with curve data are kept out here because their end radii come from the record,
    // through ElementOfEntity.
    if (DL::IsHaveApp(id, kCurveApps)) return 0;
    AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
    if (polyline.openStatus() != Acad::eOk || polyline->numVerts() != 2) return 0;
    if (polyline->segType(0) == AcDbPolyline::kLine) return 1;
    if (polyline->segType(0) != AcDbPolyline::kArc) return 0;
    AcGeCircArc2d arc;
    if (polyline->getArcSegAt(0, arc) != Acad::eOk) return 0;
    radius = arc.radius();
    return 2;
}

void Trace(const wchar_t* text) {
    DebugPrintf(L"%s", text);
}

// The left-over polylines in the dialog; true when afterwards all of them
// carry curve data.
bool IdentifyInDialog(const AcDbObjectIdArray& leftOver) {
    {
        // The resource override has to exist before the dialog is constructed and outlive DoModal,
        // so that the dialog template is looked up in this module and not in the host program.
        CAcModuleResourceOverride resources;
        CAlignIdentifyDlg dialog(leftOver, nullptr);
        dialog.DoModal();
    }
    // Success is read from the entities themselves, not from how the dialog was closed: one
    // polyline still without curve data makes the whole result false.
    for (int i = 0; i < leftOver.length(); ++i)
        if (!DL::IsHaveApp(leftOver[i], kCurveApps)) return false;
    return true;
}

void MakeAxisLayer() {
    if (DL::MakeLayer(kAxis, false)) return;
    layerInfo axis(kAxis, true); // a drawing without the standard gets a plain layer
}

} // namespace

// Tests the shape by the circles through each three consecutive vertices: all must turn to the
// same side, and their radii must run in one direction from start to end. Thirty vertices give 28
// such circles.
bool IsSpiralPolyline(AcDbObjectId id) {
    AcGePoint2dArray p;
    if (!Vertices(id, p) || p.length() < kMinSpiralVertices) return false;
    const bool left = TurnsLeft(p[0], p[1], p[2]);
    double previous = kInfinite;
    bool decreasing = false;
    for (int i = 0; i + 2 < p.length(); ++i) {
        if (TurnsLeft(p[i], p[i + 1], p[i + 2]) != left) return false;
        const double radius = RadiusThrough(p[i], p[i + 1], p[i + 2]);
        // The first circle only supplies a radius to compare with; the second fixes the trend.
        // With 900, 700, 550 the trend is decreasing, and a following 600 ends the test with
        // false. An equal radius counts as not decreasing.
        if (i == 1)
            decreasing = previous > radius;
        else if (i > 1 && (previous > radius) != decreasing)
            return false;
        previous = radius;
    }
    return true;
}

// Measures radius and direction at one end from the polyline itself, then replaces them with the
// neighbour's values where the two agree closely enough. A missing neighbour is no failure: the
// measured values stand, with the flags unset. False means that the polyline could not be opened
// or has no vertices.
bool MeasureSpiralEnd(AcDbObjectId id, bool atStart, SpiralEnd& end) {
    end = SpiralEnd();
    AcGePoint3d point;
    AcGeVector3d direction;
    {
        AcDbObjectPointer<AcDbPolyline> polyline(id, AcDb::kForRead);
        if (polyline.openStatus() != Acad::eOk) return false;
        const unsigned n = polyline->numVerts();
        if (n == 0) return false;
        if (atStart)
            polyline->getStartPoint(point);
        else
            polyline->getEndPoint(point);
        // The circle runs through the three vertices nearest the end: 0 to 2 at the start, n − 3
        // to n − 1 at the end. A polyline with fewer than 30 vertices keeps the radius that
        // SpiralEnd() starts with.
        if (n >= static_cast<unsigned>(kMinSpiralVertices)) {
            AcGePoint2d a, b, c;
            const unsigned first = atStart ? 0 : n - 3;
            polyline->getPointAt(first, a);
            polyline->getPointAt(first + 1, b);
            polyline->getPointAt(first + 2, c);
            end.radius = RadiusThrough(a, b, c);
        }
        polyline->getFirstDeriv(point, direction);
    }
    // A measured 12000 becomes infinite here, while 9000 stays as it is. This has to precede the
    // neighbour checks, which compare against the adjusted value.
    if (end.radius >= kStraightRadius) end.radius = kInfinite;

    AcDbObjectId neighbour;
    AcGePoint3d projected;
    if (FindNeighbour(id, atStart, neighbour, projected)) {
        AcDbObjectPointer<AcDbCurve> other(neighbour, AcDb::kForRead);
        AcGeVector3d along;
        if (other.openStatus() == Acad::eOk && other->getFirstDeriv(projected, along) == Acad::eOk &&
            !along.isZeroLength()) {
            const double own = AngleOf(direction), theirs = AngleOf(along);
            // The neighbour may have been drawn towards or away from this end, so its tangent is
            // tried as it is and then reversed. The direction kept always follows the polyline
            // from its start to its end, as FitSpiral needs it.
            if (AngleDifference(own, theirs) <= kNeighbourAngleTol) {
                direction = along;
                end.directionTaken = true;
            } else if (AngleDifference(own, KV::MakeAngleIn2PI(theirs + ge::kPi)) <= kNeighbourAngleTol) {
                direction = -along;
                end.directionTaken = true;
            }
        }
        const bool isLine = other.openStatus() == Acad::eOk && AcDbLine::cast(other.object()) != nullptr;
        const AcDbArc* arc = other.openStatus() == Acad::eOk ? AcDbArc::cast(other.object()) : nullptr;
        // The radius is copied out while the neighbour is open. After the close below, arc serves
        // only as a test for null and must not be dereferenced.
        const double arcRadius = arc != nullptr ? arc->radius() : 0;
        const bool isPolyline =
            other.openStatus() == Acad::eOk && AcDbPolyline::cast(other.object()) != nullptr;
        // The neighbour is closed before the branches below, since ElementOfEntity and
        // PlainSegment look it up again by its id.
        other.close();
        double segmentRadius = 0;
        if (isLine) {
            // A line confirms an infinite radius only when the measurement already looks straight.
            // A measured 600 beside a line stays unconfirmed, which leaves FitSpiral free to try
            // infinity there.
            if (end.radius >= kStraightRadius) TakeRadius(kInfinite, end);
        } else if (arc != nullptr) {
            if (EqualWithin(arcRadius, end.radius, kNeighbourRadiusTol)) TakeRadius(arcRadius, end);
        } else if (isPolyline && DL::IsHaveApp(neighbour, kCurveApps)) {
            HhQx::CQxdy element;
            if (ElementOfEntity(neighbour, element)) {
                bool taken = false;
                // The joint can be at either end of the neighbour's unit, and which radius applies
                // depends on that: R1 at its start point, R2 at its end point. The second is tried
                // when the first did not match or was not taken.
                if (element.spt.isEqualTo(projected, kEndTol)) taken = TakeRadius(element.R1, end);
                if (!taken && element.ept.isEqualTo(projected, kEndTol)) TakeRadius(element.R2, end);
            }
        } else if (isPolyline) {
            const int kind = PlainSegment(neighbour, segmentRadius);
            if (kind == 1 && end.radius >= kStraightRadius) TakeRadius(kInfinite, end);
            if (kind == 2 && EqualWithin(segmentRadius, end.radius, kNeighbourRadiusTol))
                TakeRadius(segmentRadius, end);
        }
    }
    end.direction = AngleOf(direction);
    return true;
}

// The first three vertices decide the side: −1 is left, 1 is right, the sign that CalcEndPt is
// given. With fewer than three vertices the result is false and turn keeps its value.
bool PolylineTurnSide(AcDbObjectId id, int& turn) {
    AcGePoint2dArray p;
    if (!Vertices(id, p) || p.length() < 3) return false;
    turn = TurnsLeft(p[0], p[1], p[2]) ? -1 : 1;
    return true;
}

// Builds a spiral unit from the measured end radii, the start direction and the polyline's length,
// calculates where it would end, and accepts it when that point and direction match the drawn end.
// Nothing is written to the drawing before a fit succeeds.
bool FitSpiral(AcDbObjectId id) {
    SpiralEnd start, end;
    if (!MeasureSpiralEnd(id, true, start) || !MeasureSpiralEnd(id, false, end)) {
        Trace(L"得到曲线方位角,半径失败");
        return false;
    }
    int turn = -1;
    if (!PolylineTurnSide(id, turn)) turn = -1;
    AcGePoint3d S, E;
    double length = 0;
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        curve->getStartPoint(S);
        curve->getEndPoint(E);
        curve->getDistAtPoint(E, length);
    }
    double R1 = start.radius, R2 = end.radius;
    HhQx::CQxdy element(-1, 2, R1, R2, length, HhQx::Length, S, start.direction, turn);
    // CalcEndPt fills in the unit's end point and returns the direction there; both have to be
    // calculated before fits() can judge them.
    double endDirection = KV::MakeAngleIn2PI(element.CalcEndPt(S, start.direction, turn));
    auto fits = [&] {
        return element.ept.isEqualTo(E, kEndTol) &&
               AngleDifference(endDirection, end.direction) <= road::kSameDirection;
    };
    bool fitted = fits();
    if (!fitted) {
        bool retry = true;
        // Three vertices at the flat end of a spiral give a large but finite radius even where the
        // spiral begins straight. So the end with the larger radius is tried once more as
        // infinite, unless a neighbour confirmed it: an unconfirmed 8000 against 250 becomes
        // infinite against 250. Equal radii get no second try.
        if (R1 > R2 && !start.radiusConfirmed)
            R1 = kInfinite;
        else if (R1 < R2 && !end.radiusConfirmed)
            R2 = kInfinite;
        else
            retry = false;
        if (retry) {
            element.SetValue(-1, 2, R1, R2, length, HhQx::Length);
            endDirection = KV::MakeAngleIn2PI(element.CalcEndPt(S, start.direction, turn));
            fitted = fits();
        }
    }
    if (!fitted) {
        DebugPrintf(L"曲线起终点位置不对应, Dist=%f, dirDif=%f", element.ept.distanceTo(E),
                    std::fabs(endDirection - end.direction));
        return false;
    }
    // WriteSpiralRecord finds the polyline to be marked through this id, so it must be set before
    // the call.
    element.entId = id;
    return WriteSpiralRecord(element, start.direction, end.direction);
}

// Expects a unit whose end points are already calculated and whose entId is set. The directions
// are those of travel at the start and at the end, in radians.
bool WriteSpiralRecord(HhQx::CQxdy& element, double startDirection, double endDirection) {
    AcGePoint3d ip;
    // Each tangent is passed as two points, the end and a point further along its direction. This
    // check comes before any change, so a spiral whose tangents do not meet keeps its old data and
    // layer.
    if (!HhQx::GetJd(element.spt, element.spt + ge::directionAt(startDirection), element.ept,
                     element.ept + ge::directionAt(endDirection), ip)) {
        Trace(L"曲线单元无交点!");
        return false;
    }
    HhQx::CQxData record;
    record.nJdType = 1;
    // Type 10 is the only type that ModifyBlockCurveParams lets the user edit, so a spiral
    // recorded here can be changed later.
    record.nQxType = 10;
    record.m_spt = element.spt;
    record.m_ept = element.ept;
    record.m_jd = ip;
    record.m_traversePts.append(element.spt);
    // The traverse gets four points, start, IP, IP and end, with the single intersection point in
    // both middle places.
    record.m_traversePts.append(ip);
    record.m_traversePts.append(ip);
    record.m_traversePts.append(element.ept);
    record.m_qxdyArr.Add(element);
    record.CalcJd();

    CStringArray removed;
    // Earlier curve data goes first, so that the entity does not carry an old record beside the
    // new one.
    OxData(element.entId).DeleteXData(L"KVVRHHQX-*", removed);
    if (element.nType != 2) return false;
    AcDbObjectId entity = element.entId;
    DL::SetToLayer(entity, kAxis, 0);
    if (!record.WriteExtendData(true, CString())) {
        Trace(L"写扩展数据出错!");
        return false;
    }
    return true;
}

// The original curve is left in place; erasing it is up to the caller, once this has returned
// true. pieces is emptied before it is filled.
bool ExplodeCurve(AcDbObjectId id, AcDbObjectIdArray& pieces) {
    AcDbVoidPtrArray parts;
    {
        AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
        if (curve.openStatus() != Acad::eOk) return false;
        if (curve->explode(parts) != Acad::eOk) {
            // Exploded parts belong to the caller until they are added to the database, so
            // whatever a failed explode left in the array is deleted here.
            DL::DeleteAcDbObjectPtrArray(parts);
            return false;
        }
    }
    AcArray<AcDbEntity*> entities;
    for (int i = 0; i < parts.length(); ++i)
        entities.append(static_cast<AcDbEntity*>(parts[i]));
    pieces.setLogicalLength(0);
    if (DL::AddToModelSpace(entities, pieces) != Acad::eOk) return false;
    for (int i = 0; i < pieces.length(); ++i)
        if (pieces[i].isNull()) return false;
    return true;
}

void PutLinesAndArcsOnAxis(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        // The type is read in a block of its own because the entity must be closed again before
        // its layer can be changed. Pieces of other types stay on the layer they have.
        bool lineOrArc = false;
        {
            AcDbObjectPointer<AcDbEntity> entity(ids[i], AcDb::kForRead);
            if (entity.openStatus() != Acad::eOk) continue;
            lineOrArc =
                AcDbLine::cast(entity.object()) != nullptr || AcDbArc::cast(entity.object()) != nullptr;
        }
        AcDbObjectId id = ids[i];
        if (lineOrArc) DL::SetToLayer(id, kAxis, 0);
    }
}

// Layers on which a neighbour is searched, as a comma-separated list: an entity on "C1" gives
// "AXIS,C1", one on "axis" just "AXIS". An entity that cannot be opened also gives "AXIS".
CString AxisLayerList(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk) return kAxis;
    const CString layer = entity->layer();
    if (layer.CompareNoCase(kAxis) == 0) return kAxis;
    CString list;
    list.Format(L"%s,%s", kAxis, static_cast<const wchar_t*>(layer));
    return list;
}

// Walks the units from the curve's start, because the place and direction of each unit follow from
// the end of the one before. The unit is copied only after its own ends are calculated, since
// callers compare spt and ept with a joint. On false, element is unchanged.
bool ElementOfEntity(AcDbObjectId id, HhQx::CQxdy& element) {
    HhQx::CQxData curve;
    if (!curve.GetQxData(id, false) || curve.m_qxdyArr.IsEmpty()) return false;
    AcGePoint3d at = curve.m_spt;
    double direction = curve.dAng0;
    for (int i = 0; i < curve.m_qxdyArr.GetSize(); ++i) {
        HhQx::CQxdy& piece = curve.m_qxdyArr[i];
        // In a curve of type 7 the second unit turns to the opposite side, so the sign is flipped
        // for index 1 only.
        const int turn = curve.nQxType == 7 && i == 1 ? -curve.k : curve.k;
        direction = KV::MakeAngleIn2PI(piece.CalcEndPt(at, direction, turn));
        at = piece.ept;
        if (piece.entId == id) {
            element = piece;
            return true;
        }
    }
    return false;
}

void ZoomToEntities(const AcDbObjectIdArray& ids) {
    AcDbExtents extents;
    if (ids.isEmpty() || !Tarvel::getEntityExtents(ids, extents)) return;
    const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    // The box grows about its centre: a width of 100 gives a half width of 55, hence a view 110
    // wide.
    const AcGeVector3d half = (extents.maxPoint() - extents.minPoint()) / 2 * kListZoom;
    CadView::CCadView::SetCurrentView(AcDbExtents(centre - half, centre + half), 1);
}

void ZoomToEntity(AcDbObjectId id) {
    AcDbExtents extents;
    if (!Tarvel::getEntityExtents(id, extents)) return;
    const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2;
    const AcGeVector3d half = (extents.maxPoint() - extents.minPoint()) / 2 * kEntityZoom;
    Tarvel::zoomExtents(AcDbExtents(centre - half, centre + half));
}

bool HasNeighbour(AcDbObjectId id, bool atStart) {
    AcDbObjectId neighbour;
    AcGePoint3d projected;
    return FindNeighbour(id, atStart, neighbour, projected);
}

// Takes the neighbour's radius as it is, without the comparison with a measured radius that
// MeasureSpiralEnd makes. When the result is false, radius keeps its value.
bool ConnectedRadius(AcDbObjectId id, bool atStart, double& radius) {
    AcDbObjectId neighbour;
    AcGePoint3d projected;
    if (!FindNeighbour(id, atStart, neighbour, projected)) return false;
    bool isPolyline = false;
    {
        AcDbObjectPointer<AcDbCurve> other(neighbour, AcDb::kForRead);
        if (other.openStatus() != Acad::eOk) return false;
        if (AcDbLine::cast(other.object()) != nullptr) {
            radius = kInfinite;
            return true;
        }
        if (const AcDbArc* arc = AcDbArc::cast(other.object())) {
            radius = arc->radius();
            return true;
        }
        isPolyline = AcDbPolyline::cast(other.object()) != nullptr;
    }
    if (!isPolyline) return false;
    if (DL::IsHaveApp(neighbour, kCurveApps)) {
        HhQx::CQxdy element;
        if (!ElementOfEntity(neighbour, element)) return false;
        if (element.spt.isEqualTo(projected, kEndTol))
            radius = element.R1;
        else if (element.ept.isEqualTo(projected, kEndTol))
            radius = element.R2;
        else
            return false;
        return true;
    }
    double segmentRadius = 0;
    const int kind = PlainSegment(neighbour, segmentRadius);
    if (kind == 0) return false;
    radius = kind == 1 ? kInfinite : segmentRadius;
    return true;
}

// Turns a counter-clockwise direction in radians into a clockwise azimuth in degrees from north.
// With north at 90, a direction of π gives 90 − 180 + 360 = 270.
double AzimuthOfDirection(double direction) {
    const double north = DL::GetNorthDirection() * ge::kPi / 180;
    const double azimuth = std::fmod(north - direction + ge::kTwoPi, ge::kTwoPi);
    return DL::SetDblPrec((azimuth < 0 ? azimuth + ge::kTwoPi : azimuth) * 180 / ge::kPi, 5);
}

// The reverse of AzimuthOfDirection, degrees in and radians out: with north at 90, an azimuth of
// 270 gives 180 degrees, that is π. fmod keeps the sign of its argument, so a negative remainder
// is raised by a full turn.
double DirectionOfAzimuth(double azimuth) {
    const double direction = std::fmod((DL::GetNorthDirection() - azimuth + 360) * ge::kPi / 180, ge::kTwoPi);
    return direction < 0 ? direction + ge::kTwoPi : direction;
}

// False for an empty list, after a cancel or a failed explode, or when the dialog leaves a
// polyline without curve data. Entities handled before a stop keep their changes.
bool IdentifyEntities(const AcDbObjectIdArray& ids) {
    if (ids.isEmpty()) return false;
    MakeAxisLayer();
    ZoomToEntities(ids);
    std::unique_ptr<CShowWaitDlg> wait;
    // Shorter lists run without the window and so cannot be cancelled; every later use of wait
    // tests it first.
    if (ids.length() >= kWaitFrom) {
        wait = std::make_unique<CShowWaitDlg>();
        wait->SetWatchWnd(acedGetAcadFrame());
        wait->SetEnableCancel(true);
    }
    int identified = 0;
    bool stopped = false;
    AcDbObjectIdArray leftOver;
    for (int i = 0; i < ids.length() && !stopped; ++i) {
        if (wait) {
            CString message;
            message.Format(L"正在识别路线实体：%d / %d", i + 1, ids.length());
            wait->SetMsg(message);
        }
        AcDbObjectId id = ids[i];
        // Curve data is taken as proof of identification, so running the command again on the same
        // route only puts such entities on the layer.
        if (DL::IsHaveApp(id, kCurveApps)) {
            DL::SetToLayer(id, kAxis, 0);
        } else {
            // The type is noted first and acted on after the block, when the curve is closed again
            // and can be moved, rewritten or erased. Entities that do not open or are of another
            // type stay kSkip and are passed over.
            enum { kSkip, kLineOrArc, kLightweight, kOtherPolyline } kind = kSkip;
            {
                AcDbObjectPointer<AcDbCurve> curve(id, AcDb::kForRead);
                if (curve.openStatus() == Acad::eOk) {
                    const AcDbCurve* c = curve.object();
                    if (AcDbLine::cast(c) || AcDbArc::cast(c))
                        kind = kLineOrArc;
                    else if (AcDbPolyline::cast(c))
                        kind = kLightweight;
                    else if (AcDb2dPolyline::cast(c) || AcDb3dPolyline::cast(c))
                        kind = kOtherPolyline;
                }
            }
            if (kind == kLineOrArc) {
                DL::SetToLayer(id, kAxis, 0);
            } else if (kind == kLightweight && IsSpiralPolyline(id)) {
                if (FitSpiral(id))
                    ++identified;
                else
                    leftOver.append(id);
            } else if (kind == kLightweight || kind == kOtherPolyline) {
                AcDbObjectIdArray pieces;
                if (!ExplodeCurve(id, pieces)) {
                    stopped = true;
                } else {
                    // The polyline is erased only after all its pieces are in the drawing; a
                    // failed explode stops the run with the original still there.
                    Tarvel::eraseEntity(id);
                    PutLinesAndArcsOnAxis(pieces);
                }
            }
        }
        // Cancelling is checked after an entity is finished, so none is left half converted.
        if (wait && wait->GetIsCanceled()) stopped = true;
    }
    if (wait) wait->Close();
    if (identified > 0) acutPrintf(L"\n已自动识别%d段缓和曲线!", identified);
    if (stopped) return false;
    if (leftOver.isEmpty()) {
        acutPrintf(L"\n曲线识别完毕!");
        return true;
    }
    return IdentifyInDialog(leftOver);
}

} // namespace alignident

using namespace alignident;

bool SelectRouteToIdentify() {
    wchar_t keyword[64] = {};
    // The options apply to the next input call only, so this must stay directly before
    // acedGetKword. Flag 0 permits Enter, which arrives as RTNONE and means picking by hand, just
    // as S does.
    acedInitGet(0, L"Z S");
    const int asked = acedGetKword(L"选择要识别的路线[图面搜索(Z)/手工选择(S)]<手工选择>", keyword, 64);
    if (asked != RTNORM && asked != RTNONE) return false;
    // The pattern "*Polyline" covers both POLYLINE and LWPOLYLINE entities.
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,arc,*Polyline", 0));
    AcDbObjectIdArray ids;
    if (asked == RTNORM && CString(keyword).CompareNoCase(L"Z") == 0) {
        AcDbObjectId picked;
        AcGePoint3d at;
        if (Tarvel::selectEntity(L"请选择搜索实体", filter.get(), picked, at) != Tarvel::CAcUiPrBase::kNormal)
            return false;
        CArray<SptIdEpt, SptIdEpt&> chain;
        if (!CurvePub::CurveSearch(picked, chain, false, CString())) return false;
        for (int i = 0; i < chain.GetSize(); ++i)
            ids.append(chain[i].id);
    } else {
        Tarvel::CAcSelSet selection;
        if (selection.userSelect(L"请选择要识别的路线:", nullptr, filter.get()) !=
            Tarvel::CAcSelSet::kSelected)
            return false;
        selection.asArray(ids);
    }
    return IdentifyEntities(ids);
}

bool ModifyBlockCurveParams() {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"LWPOLYLINE", 0));
    AcDbObjectId id;
    for (;;) {
        AcGePoint3d at;
        if (Tarvel::selectEntity(L"请选择要修改参数的缓和曲线", filter.get(), id, at) !=
            Tarvel::CAcUiPrBase::kNormal)
            return false;
        // The prompt repeats until a polyline of spiral shape is picked; ending the pick leaves
        // the command with false.
        if (IsSpiralPolyline(id)) break;
        acutPrintf(L"\n选择的多段线不是缓和曲线!");
    }
    if (DL::IsHaveApp(id, kCurveApps)) {
        HhQx::CQxData curve;
        // Only type 10, the single spiral written by WriteSpiralRecord, may be edited alone; a
        // spiral belonging to another curve type is turned away with a message.
        if (curve.GetQxData(id, false) && curve.nQxType != 10) {
            acutPrintf(L"\n缓和曲线不是积木法类型, 不能修改参数, 若要修改, 请执行[平面--曲线拆分]命令!");
            return false;
        }
    } else {
        ZoomToEntity(id);
        // The fit is only an attempt to supply data beforehand; the dialog opens whether or not it
        // succeeds.
        FitSpiral(id);
    }
    CAcModuleResourceOverride resources;
    CAlignIdentifyDlg dialog(id, acedGetAcadFrame());
    return dialog.DoModal() == IDOK;
}
