/*
 * Turns drawn geometry into data instead of a picture: one stream grows a bounding box, one
 * gathers object snap points, and one keeps curves to be intersected later. Drawing calls arrive
 * in the coordinates of the current transform, and each stream maps what it keeps through
 * GetTransform or Transformed. The snap and intersection streams also compare the current
 * selection marker with their own in most primitives, so that only the wanted subentity counts.
 * Intersection works in two stages: drawing first fills the list of pieces, then the Intersect
 * methods test those pieces against an entity or another stream.
 */
#include "dbframe/geomstreams.h"

#include "dbframe/geometry.h"

#include "db/dbents.h"
#include "ge/boundblock.h"
#include "ge/circarc3d.h"
#include "ge/elliparc3d.h"
#include "ge/gegbl.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "gi/textstyle.h"

#include <memory>

namespace Tarvel {

// The CONS form lets the ObjectARX runtime create an object from its class descriptor, so each
// stream needs a default constructor beside the ones that take a database.
ACRX_CONS_DEFINE_MEMBERS(CStreamExtent, CStreamAcad, 1);
ACRX_CONS_DEFINE_MEMBERS(CStreamOSnap, CStreamAcad, 1);
ACRX_CONS_DEFINE_MEMBERS(CStreamIntersect, CStreamAcad, 1);

namespace {

using ge::kTwoPi;

// A centre-form arc as a curve: about its own normal from the start vector;
// a sweep of a full turn or more is the whole circle.
AcGeCircArc3d CentreFormArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                            const AcGeVector3d& startVector, double sweep) {
    // The start angle is 0 because startVector already marks where the arc begins. A sweep of 7.0
    // is cut to kTwoPi, while 1.5 passes unchanged.
    return AcGeCircArc3d(center, normal, startVector, radius, 0.0, sweep >= kTwoPi ? kTwoPi : sweep);
}

// The host's intersection type seen from the other operand.
AcDb::Intersect Swapped(AcDb::Intersect type) {
    // Needed when the operands trade places in a call: "this" and "argument" then name the
    // opposite curves. The other types treat both operands alike and stay as they are.
    switch (type) {
    case AcDb::kExtendThis:
        return AcDb::kExtendArg;
    case AcDb::kExtendArg:
        return AcDb::kExtendThis;
    default:
        return type;
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The trait operations of the geometric streams: nothing.

void CStreamGeometryBase::PushComponent(const CDisplayComponent*, const AcDbEntity*) {}
// No stack is kept here, so an unmatched push or pop changes nothing in this class. Thickness and
// line weight are dropped too, and widen no extents.
void CStreamGeometryBase::PopAll() {}
void CStreamGeometryBase::PushLayer(AcDbObjectId) {}
void CStreamGeometryBase::PopLayer() {}
void CStreamGeometryBase::PushColor(AcCmColor) {}
void CStreamGeometryBase::PushColorIndex(int) {}
void CStreamGeometryBase::PopColor() {}
void CStreamGeometryBase::PushLinetype(AcDbObjectId) {}
void CStreamGeometryBase::PopLinetype() {}
void CStreamGeometryBase::PushFillType(int) {}
void CStreamGeometryBase::PopFillType() {}
void CStreamGeometryBase::PushLineWeight(AcDb::LineWeight) {}
void CStreamGeometryBase::PopLineWeight() {}
void CStreamGeometryBase::PushLinetypeScale(double) {}
void CStreamGeometryBase::PopLinetypeScale() {}
void CStreamGeometryBase::PushThickness(double) {}
void CStreamGeometryBase::PopThickness() {}

// ---------------------------------------------------------------------------
// Extents

CStreamExtent::CStreamExtent() = default;
CStreamExtent::CStreamExtent(AcDbDatabase* db) : CStreamGeometryBase(db) {}
CStreamExtent::~CStreamExtent() = default;

// Takes a point in drawing coordinates and transforms it here, so callers must not transform it
// first.
void CStreamExtent::AddPoint(const AcGePoint3d& point) {
    m_extents.addPoint(Transformed(point));
}

// Works on a copy because the caller's curve is const. The curve is transformed before it is
// bounded, so the box is fitted to its final position. Only curves may be passed, since the cast
// to AcGeCurve3d is unchecked.
void CStreamExtent::AddCurve(const AcGeEntity3d& curve) {
    std::unique_ptr<AcGeEntity3d> copy(curve.copy());
    if (const AcGeMatrix3d* transform = GetTransform()) copy->transformBy(*transform);
    const auto* asCurve = static_cast<const AcGeCurve3d*>(copy.get());
    AcGePoint3d low, high;
    asCurve->boundBlock().getMinMaxPoints(low, high);
    m_extents.addPoint(low);
    m_extents.addPoint(high);
}

// Both text overloads end here. The text box is measured flat in the text's own plane, then its
// four corners are placed in space and added one by one, so that rotated text is bounded by its
// real corners.
void CStreamExtent::AddText(const AcGePoint3d& position, const AcGeVector3d& normal,
                            const AcGeVector3d& direction, const wchar_t* string, int length, bool raw,
                            const AcGiTextStyle& style) {
    if (string == nullptr) return;
    AcGePoint3d low, high;
    style.textBox(string, low, high, length, raw);
    // Without a direction and a normal there is no frame to place the box in, so the text adds
    // nothing.
    if (direction.isZeroLength() || normal.isZeroLength()) return;
    const AcGeVector3d x = direction.normal();
    // Normal cross direction gives the text's up axis. With normal (0,0,1) and direction (0,1,0),
    // y is (-1,0,0), so a box corner at u = 4, v = 1 lands at position + (-1,4,0).
    const AcGeVector3d y = normal.normal().crossProduct(x);
    for (double u : {low.x, high.x})
        for (double v : {low.y, high.y})
            AddPoint(position + x * u + y * v);
}

void CStreamExtent::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
    AddPoint(start);
    AddPoint(end);
}

void CStreamExtent::PolylinePoints(const AcGePoint3d* points, int count, bool, int, int) {
    // Testing the pointer in the loop condition makes a null array count as empty, whatever count
    // says. The other array primitives of this stream do the same.
    for (int i = 0; points && i < count; ++i)
        AddPoint(points[i]);
}

void CStreamExtent::Polyline(const AcArray<AcGePoint3d>& points, bool, int, double) {
    for (int i = 0; i < points.length(); ++i)
        AddPoint(points[i]);
}

void CStreamExtent::CircArc3d(const AcGeCircArc3d& arc) {
    AddCurve(arc);
}

void CStreamExtent::EllipArc3d(const AcGeEllipArc3d& arc) {
    AddCurve(arc);
}

void CStreamExtent::Entity(AcDbEntity* entity, bool) {
    // MText counts towards the extents only while m_includeMText is set.
    if (entity == nullptr || (!m_includeMText && AcDbMText::cast(entity))) return;
    AcDbExtents box;
    // An entity that cannot give its extents leaves the box collected so far untouched.
    if (entity->getGeomExtents(box) != Acad::eOk || box.isEmpty()) return;
    // The box is transformed, not the entity, so the result can be looser than the entity itself:
    // a unit square box turned by 45 degrees becomes about 1.414 wide, even if it held only a
    // circle.
    if (const AcGeMatrix3d* transform = GetTransform()) box.transformBy(*transform);
    m_extents.addExt(box);
}

// The face list is not needed: flat faces lie within the box of their vertices.
void CStreamExtent::shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32,
                          const Adesk::Int32*, const AcGiEdgeData*, const AcGiFaceData*,
                          const AcGiVertexData*, const resbuf*, bool) {
    for (Adesk::UInt32 i = 0; vertices && i < nbVertex; ++i)
        AddPoint(vertices[i]);
}

void CStreamExtent::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                         const AcGeVector3d& direction, double height, double width, double oblique,
                         const wchar_t* string) {
    AcGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    // Length -1 means that the string is read up to its terminating null.
    AddText(position, normal, direction, string, -1, false, style);
}

void CStreamExtent::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                         const AcGeVector3d& direction, const wchar_t* string, Adesk::Int32 length,
                         Adesk::Boolean raw, const AcGiTextStyle& style) {
    AddText(position, normal, direction, string, length, raw != 0, style);
}

void CStreamExtent::mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                         const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*, bool) {
    for (Adesk::UInt32 i = 0; vertices && i < rows * columns; ++i)
        AddPoint(vertices[i]);
}

void CStreamExtent::pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) {
    const unsigned count = polyline.numVerts();
    for (unsigned i = 0; i < count; ++i) {
        AcGePoint3d point;
        if (polyline.getPointAt(i, point) == Acad::eOk) AddPoint(point);
    }
    // Vertices alone miss the bulge of arc segments: a half circle between (0,0) and (2,0) reaches
    // one unit away from its chord. Straight segments are already covered by their end points.
    for (unsigned i = 0; i < polyline.numSegments(); ++i) {
        AcGeCircArc3d arc;
        if (polyline.segType(i) == AcDbPolyline::kArc && polyline.getArcSegAt(i, arc) == Acad::eOk)
            AddCurve(arc);
    }
}

void CStreamExtent::circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                AcGiArcType) {
    AddCurve(AcGeCircArc3d(start, point, end));
}

void CStreamExtent::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                const AcGeVector3d& startVector, double sweepAngle, AcGiArcType) {
    AddCurve(CentreFormArc(center, radius, normal, startVector, sweepAngle));
}

void CStreamExtent::polygon(Adesk::UInt32 count, const AcGePoint3d* points) {
    for (Adesk::UInt32 i = 0; points && i < count; ++i)
        AddPoint(points[i]);
}

// ---------------------------------------------------------------------------
// Object snaps

CStreamOSnap::CStreamOSnap() = default;
CStreamOSnap::CStreamOSnap(AcDbDatabase* db) : CStreamGeometryBase(db) {}
// The result arrays are held by address, so they must outlive the stream. Points are appended to
// whatever the caller's array already holds.
CStreamOSnap::CStreamOSnap(AcDbDatabase* db, AcDb::OsnapMode mode, Adesk::GsMarker mark,
                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                           const AcGeMatrix3d& viewTransform, AcGePoint3dArray& snapPoints,
                           AcDbIntArray& geomIds)
    : CStreamGeometryBase(db), m_mode(mode), m_mark(mark), m_pickPoint(pickPoint), m_lastPoint(lastPoint),
      m_viewTransform(viewTransform), m_snapPoints(&snapPoints), m_geomIds(&geomIds) {}
CStreamOSnap::~CStreamOSnap() = default;

// True only when there is an array to fill and the primitive being drawn carries the wanted
// marker.
bool CStreamOSnap::Marked() const {
    return m_snapPoints != nullptr && GetSelectionMarker() == m_mark;
}

void CStreamOSnap::Add(const AcGePoint3d& point) {
    if (m_snapPoints) m_snapPoints->append(Transformed(point));
}

void CStreamOSnap::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
    if (!Marked()) return;
    if (m_mode == AcDb::kOsModeEnd) {
        Add(start);
        Add(end);
    } else if (m_mode == AcDb::kOsModeMid) {
        // Halving before the transform is sound because an affine map keeps midpoints: (0,0) to
        // (4,2) gives (2,1), which Add then maps.
        Add(start + (end - start) / 2);
    }
}

// Every vertex of a polyline, whatever its kind, is an end point.
void CStreamOSnap::Polyline(const AcArray<AcGePoint3d>& points, bool, int kind, double) {
    // Only kinds 0 to 2 are accepted; another kind gives no points.
    if (!Marked() || m_mode != AcDb::kOsModeEnd || kind < 0 || kind > 2) return;
    for (int i = 0; i < points.length(); ++i)
        Add(points[i]);
}

void CStreamOSnap::CircArc3d(const AcGeCircArc3d& arc) {
    if (Marked() && m_mode == AcDb::kOsModeCen) Add(arc.center());
}

void CStreamOSnap::circularArc(const AcGePoint3d& center, double, const AcGeVector3d&, const AcGeVector3d&,
                               double, AcGiArcType) {
    if (m_snapPoints && m_mode == AcDb::kOsModeCen) Add(center);
}

// An entity drawn under the stream's transform lies in its own coordinates:
// it is asked with the pick and last points mapped into them, and the points
// it answers are mapped back, as every other primitive's are.
void CStreamOSnap::Entity(AcDbEntity* entity, bool) {
    if (entity == nullptr || m_snapPoints == nullptr || AcDbMText::cast(entity)) return;
    const auto mode = static_cast<AcDb::OsnapMode>(m_mode);
    const AcGeMatrix3d* transform = GetTransform();
    if (transform == nullptr) {
        // With no transform the entity's coordinates are already the stream's, so the points go
        // straight into the caller's array.
        entity->getOsnapPoints(mode, m_mark, m_pickPoint, m_lastPoint, m_viewTransform, *m_snapPoints,
                               *m_geomIds);
        return;
    }
    AcGeMatrix3d toEntity;
    // A transform without an inverse cannot carry the pick point back into the entity's
    // coordinates, so the entity is left out.
    if (!transform->inverse(toEntity, AcGeContext::gTol.equalPoint())) return; // a flattening transform
    // Remembers where this entity's points begin. Earlier points are already mapped and must not
    // be transformed twice: with 3 before and 5 after, only indexes 3 and 4 are mapped below.
    const int before = m_snapPoints->length();
    // The entity works in its own coordinates, so the view matrix is extended to apply the
    // stream's transform first and the view after it.
    entity->getOsnapPoints(mode, m_mark, toEntity * m_pickPoint, toEntity * m_lastPoint,
                           m_viewTransform * *transform, *m_snapPoints, *m_geomIds);
    for (int i = before; i < m_snapPoints->length(); ++i)
        (*m_snapPoints)[i].transformBy(*transform);
}

// ---------------------------------------------------------------------------
// Intersections

CStreamIntersect::CStreamIntersect() = default;
CStreamIntersect::CStreamIntersect(AcDbDatabase* db, int marker)
    : CStreamGeometryBase(db), m_marker(marker) {}

// The stream owns its pieces, which are held as plain pointers and freed only here.
CStreamIntersect::~CStreamIntersect() {
    for (int i = 0; i < m_pieces.length(); ++i)
        delete m_pieces[i];
}

bool CStreamIntersect::Marked() const {
    return GetSelectionMarker() == m_marker;
}

// Takes ownership of a heap-allocated piece and transforms it in place. Callers therefore pass a
// new object or a copy, never a curve that somebody else owns.
void CStreamIntersect::AddCurve(AcGeEntity3d* piece) {
    if (piece == nullptr) return;
    if (const AcGeMatrix3d* transform = GetTransform()) piece->transformBy(*transform);
    m_pieces.append(piece);
}

void CStreamIntersect::AddSegment(const AcGePoint3d& start, const AcGePoint3d& end) {
    // The test also drops repeated neighbouring vertices of a polyline. It runs before the
    // allocation, so nothing has to be freed.
    if (start.isEqualTo(end, AcGeContext::gTol)) return; // a point meets nothing as a curve
    AddCurve(new AcGeLineSeg3d(start, end));
}

void CStreamIntersect::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
    if (Marked()) AddSegment(start, end);
}

void CStreamIntersect::LineSeg3d(const AcGeLineSeg3d& segment, int) {
    if (Marked()) AddCurve(segment.copy());
}

void CStreamIntersect::CircArc3d(const AcGeCircArc3d& arc) {
    if (Marked()) AddCurve(arc.copy());
}

void CStreamIntersect::EllipArc3d(const AcGeEllipArc3d& arc) {
    if (Marked()) AddCurve(arc.copy());
}

// Kinds 0 and 2 lie in plan (z 0), kind 1 keeps z; a closed polyline keeps
// its closing segment, as the display draws it.
void CStreamIntersect::Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double) {
    if (!Marked() || kind < 0 || kind > 2) return;
    const int count = points.length();
    auto at = [&](int i) {
        // Points are copied before z is cleared, so the caller's array stays as it was. The
        // flattening happens in drawing coordinates, before AddCurve applies the transform.
        AcGePoint3d p = points[i % count];
        if (kind != 1) p.z = 0;
        return p;
    };
    for (int i = 0; i + 1 < count; ++i)
        AddSegment(at(i), at(i + 1));
    // Four closed points give three segments in the loop and a fourth here. With two points the
    // closing segment would only retrace the first one, hence the count test.
    if (closed && count > 2) AddSegment(at(count - 1), at(0));
}

void CStreamIntersect::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                   const AcGeVector3d& startVector, double sweepAngle, AcGiArcType) {
    // The arc is a temporary, so copy() puts it on the heap for AddCurve to own.
    AddCurve(CentreFormArc(center, radius, normal, startVector, sweepAngle).copy());
}

// Handles a pair of linear entities directly, without building database curves. The kind tests
// must come first because the casts below are unchecked. It returns the number of points appended,
// 0 or 1.
int CStreamIntersect::IntersectLinear(const AcGeEntity3d* a, const AcGeEntity3d* b,
                                      AcGePoint3dArray& points) {
    if (a == nullptr || b == nullptr || !a->isKindOf(AcGe::kLinearEnt3d) || !b->isKindOf(AcGe::kLinearEnt3d))
        return 0;
    AcGePoint3d point;
    if (!static_cast<const AcGeLinearEnt3d*>(a)->intersectWith(*static_cast<const AcGeLinearEnt3d*>(b), point,
                                                               AcGeContext::gTol))
        return 0;
    points.append(point);
    return 1;
}

int CStreamIntersect::IntersectCurveWithEntity(const AcGeEntity3d* piece, const AcDbEntity* other,
                                               int otherMarker, AcGePoint3dArray& points,
                                               AcDb::Intersect type) {
    if (piece == nullptr || other == nullptr) return 0;
    // The piece becomes a temporary database curve, as an entity can only be intersected with
    // another entity. It is never added to a database, so the unique_ptr frees it.
    std::unique_ptr<AcDbCurve> curve(dbCurveFromGeCurve3d(*piece));
    if (!curve) return 0;
    AcGePoint3dArray found;
    // The entity makes the call and the piece is the argument, the reverse of the caller's view,
    // so the type is swapped: kExtendThis, meant for the piece, is passed as kExtendArg.
    other->intersectWith(curve.get(), Swapped(type), found, otherMarker, 0);
    // A separate array keeps the returned count to this call's points, even when the caller's
    // array was not empty.
    for (int i = 0; i < found.length(); ++i)
        points.append(found[i]);
    return found.length();
}

// Tests the pieces one at a time and returns the sum. Points are not merged, so a crossing where
// two pieces join can be counted once for each.
int CStreamIntersect::IntersectEntity(const AcDbEntity* other, int otherMarker, AcGePoint3dArray& points,
                                      AcDb::Intersect type) {
    int total = 0;
    for (int i = 0; i < m_pieces.length(); ++i)
        total += IntersectCurveWithEntity(m_pieces[i], other, otherMarker, points, type);
    return total;
}

// Tests each piece of this stream against each piece of the other, so 3 pieces against 4 make up
// to 12 tests. Both sets were transformed when they were collected, and must share one coordinate
// system by then.
int CStreamIntersect::IntersectStreams(const CStreamIntersect* other, AcGePoint3dArray& points,
                                       AcDb::Intersect type) const {
    if (other == nullptr) return 0;
    int total = 0;
    for (int i = 0; i < m_pieces.length(); ++i) {
        std::unique_ptr<AcDbCurve> mine(dbCurveFromGeCurve3d(*m_pieces[i]));
        // A piece with no database counterpart is passed over, and the rest are still tested.
        if (!mine) continue;
        for (int j = 0; j < other->m_pieces.length(); ++j) {
            std::unique_ptr<AcDbCurve> theirs(dbCurveFromGeCurve3d(*other->m_pieces[j]));
            if (!theirs) continue;
            AcGePoint3dArray found;
            // This stream's piece makes the call here, so the type already reads the right way
            // round and is not swapped.
            mine->intersectWith(theirs.get(), type, found);
            for (int k = 0; k < found.length(); ++k)
                points.append(found[k]);
            total += found.length();
        }
    }
    return total;
}

} // namespace Tarvel
