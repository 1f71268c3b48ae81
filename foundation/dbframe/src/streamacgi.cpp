/*
 * Turns stream drawing calls into AcGi calls on a world draw or a viewport draw. The current
 * layer, color, linetype and similar traits are kept by the stream, and the primitive methods copy
 * them to the host through FlushTraits before they touch the geometry object. The draw context and
 * the geometry come from the same constructor argument, so without a draw both stay unused and no
 * geometry goes out. The proxy stream at the end follows the same path and changes only how a
 * polyline is put out.
 */
#include "dbframe/stream.h"

#include "thickness.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbmain.h"
#include "ge/circarc3d.h"
#include "ge/gegbl.h"
#include "ge/planegeom.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <vector>

namespace Tarvel {

// The macro registers a runtime class that can be created through its descriptor, which is why
// both streams need a default constructor. The second argument must name the real base, because
// isKindOf walks that chain.
ACRX_CONS_DEFINE_MEMBERS(CStreamAcGi, CStreamAcad, 1);
ACRX_CONS_DEFINE_MEMBERS(CStreamSaveAsProxy, CStreamAcGi, 1);

// The types listed must match the chain in SetThickness. One present only here would count as
// taking a thickness while the setter leaves it alone.
bool TakesThickness(const AcDbEntity* entity) {
    return AcDbPolyline::cast(entity) || AcDbLine::cast(entity) || AcDbCircle::cast(entity) ||
           AcDbArc::cast(entity) || AcDbText::cast(entity) || AcDbSolid::cast(entity);
}

// Derived classes match too. An entity of another type passes through unchanged and no error is
// reported.
void SetThickness(AcDbEntity* entity, double thickness) {
    if (auto* p = AcDbPolyline::cast(entity))
        p->setThickness(thickness);
    else if (auto* l = AcDbLine::cast(entity))
        l->setThickness(thickness);
    else if (auto* c = AcDbCircle::cast(entity))
        c->setThickness(thickness);
    else if (auto* a = AcDbArc::cast(entity))
        a->setThickness(thickness);
    else if (auto* t = AcDbText::cast(entity))
        t->setThickness(thickness);
    else if (auto* s = AcDbSolid::cast(entity))
        s->setThickness(thickness);
}

namespace {

using ge::kTwoPi;

// A named object rather than a temporary, because Polyline passes its address as the normal.
const AcGeVector3d kWorldZ = AcGeVector3d::kZAxis;

// The entities a viewport drawing hands to their own viewport drawing.
bool DrawsPerViewport(const AcDbEntity* entity) {
    return AcDbPoint::cast(entity) || AcDbPolyline::cast(entity) || AcDbRasterImage::cast(entity) ||
           AcDbEllipse::cast(entity);
}

} // namespace

CStreamAcGi::CStreamAcGi() = default;

CStreamAcGi::CStreamAcGi(AcDbDatabase* db) : CStreamAcad(db) {}

// A null draw is accepted: its geometry is fetched only after the test, so the stream still
// carries traits but emits nothing.
CStreamAcGi::CStreamAcGi(AcDbDatabase* db, AcGiWorldDraw* worldDraw)
    : CStreamAcad(db), m_worldDraw(worldDraw), m_context(worldDraw),
      m_geometry(worldDraw ? &worldDraw->geometry() : nullptr) {}

// Sets the viewport draw and not the world draw. Entity picks its branch from whichever is set,
// and ViewDirection has a camera to read only in this case.
CStreamAcGi::CStreamAcGi(AcDbDatabase* db, AcGiViewportDraw* viewportDraw)
    : CStreamAcad(db), m_viewportDraw(viewportDraw), m_context(viewportDraw),
      m_geometry(viewportDraw ? &viewportDraw->geometry() : nullptr) {}

CStreamAcGi::~CStreamAcGi() = default;

// Host traits apply to the geometry that follows them, so this has to run before a primitive is
// drawn. The result is 0 in every case, also without a context.
int CStreamAcGi::FlushTraits() {
    if (m_context == nullptr) return 0;
    AcGiSubEntityTraits& traits = m_context->subEntityTraits();
    AcCmEntityColor color;
    color.setColor(GetColor().color());
    AcDbObjectId plotStyle;
    // Returns the kind of plot style and fills the id through its argument; setPlotStyleName below
    // needs both.
    const AcDb::PlotStyleNameType plotType = GetPlotStyle(plotStyle);
    traits.setLayer(GetLayer());
    traits.setTrueColor(color);
    traits.setLineType(GetLinetype());
    // The stream holds the fill type as a plain int in the numbering of AcGiFillType, 1 for always
    // and 2 for never, so a cast is enough.
    traits.setFillType(static_cast<AcGiFillType>(GetFillType()));
    traits.setLineWeight(GetLineWeight());
    traits.setLineTypeScale(GetLinetypeScale());
    traits.setThickness(GetThickness());
    traits.setPlotStyleName(plotType, plotStyle);
    traits.setSelectionMarker(GetSelectionMarker());
    return 0;
}

// There is no FlushTraits here, so traits changed on the stream since the last flush do not reach
// the host through this call.
void CStreamAcGi::draw(AcGiDrawable* drawable) {
    if (m_geometry && drawable) m_geometry->draw(drawable);
}

void CStreamAcGi::Line2d(const AcGePoint2d& start, const AcGePoint2d& end) {
    FlushTraits();
    if (m_geometry == nullptr) return;
    const AcGePoint3d points[2] = {AcGePoint3d(start.x, start.y, 0), AcGePoint3d(end.x, end.y, 0)};
    m_geometry->polyline(2, points, nullptr, -1);
}

void CStreamAcGi::Line(const AcGePoint3d& start, const AcGePoint3d& end) {
    FlushTraits();
    if (m_geometry == nullptr) return;
    const AcGePoint3d points[2] = {start, end};
    m_geometry->polyline(2, points, nullptr, -1);
}

// The kind selects the output: 0 is a polyline with a width, 1 and 2 a plain run of vertices, 5 a
// single shell face, and other values draw nothing. An empty array returns before points[0] could
// be read.
void CStreamAcGi::Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) {
    FlushTraits();
    const int count = points.length();
    if (m_geometry == nullptr || count == 0) return;
    // Without a width no polyline entity is needed, so kind 0 becomes kind 2 and the points keep
    // their z. With a width of 0.5 it stays kind 0, which uses only x and y.
    if (kind == 0 && width == 0) kind = 2;
    switch (kind) {
    case 0: {
        AcDbPolyline pline;
        for (int i = 0; i < count; ++i)
            pline.addVertexAt(i, AcGePoint2d(points[i].x, points[i].y));
        pline.setClosed(closed);
        pline.setThickness(GetThickness());
        pline.setNormal(kWorldZ);
        pline.setConstantWidth(width);
        // Start index 0 with a segment count of 0 asks for the whole polyline.
        m_geometry->pline(pline, 0, 0);
        break;
    }
    case 1:
    case 2: {
        std::vector<AcGePoint3d> vertices(points.asArrayPtr(), points.asArrayPtr() + count);
        // The host call has no closed flag, so the first point is repeated: a closed triangle goes
        // out as 4 vertices.
        if (closed) vertices.push_back(points[0]);
        m_geometry->polyline(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(), &kWorldZ, -1);
        break;
    }
    case 5: {
        // The braces make one element holding the count, not that many elements. A face is its
        // vertex count followed by the indices, so 4 points give 4, 0, 1, 2, 3.
        std::vector<Adesk::Int32> faces{count};
        for (int i = 0; i < count; ++i)
            faces.push_back(i);
        m_geometry->shell(count, points.asArrayPtr(), static_cast<Adesk::UInt32>(faces.size()), faces.data(),
                          nullptr, nullptr, nullptr, nullptr, true);
        break;
    }
    default:
        break;
    }
}

void CStreamAcGi::CircArc3d(const AcGeCircArc3d& arc) {
    FlushTraits();
    if (m_geometry == nullptr) return;
    double sweep = arc.endAng() - arc.startAng();
    // Brings an arc that passes the zero angle back to a positive sweep: from 5.0 to 1.0 radians
    // the difference is -4.0, which becomes about 2.283.
    if (sweep < 0) sweep += kTwoPi;
    m_geometry->circularArc(arc.center(), arc.radius(), arc.normal(), arc.startPoint() - arc.center(), sweep,
                            kAcGiArcSimple);
}

// Without keepOwnProperties the stream's values are written into the entity itself and remain
// there after drawing, so it must be open for write or not yet in a database. On a stream without
// a draw this is the only effect.
void CStreamAcGi::Entity(AcDbEntity* entity, bool keepOwnProperties) {
    FlushTraits();
    if (entity == nullptr) return;
    if (!keepOwnProperties) {
        AcDbObjectId plotStyle;
        const AcDb::PlotStyleNameType plotType = GetPlotStyle(plotStyle);
        AcCmColor color;
        color.setColor(GetColor().color());
        entity->setLayer(GetLayer(), true, false);
        entity->setColor(color, true);
        entity->setLinetype(GetLinetype(), true);
        entity->setLineWeight(GetLineWeight(), true);
        entity->setLinetypeScale(GetLinetypeScale(), true);
        if (TakesThickness(entity)) SetThickness(entity, GetThickness());
        entity->setPlotStyleName(plotType, plotStyle, true);
    }
    if (m_worldDraw) {
        // worldDraw is called directly, so the entity's own traits have to replace those
        // FlushTraits left in the host. They are read after the block above so that they include
        // values just written.
        AcGiSubEntityTraits& traits = m_worldDraw->subEntityTraits();
        // An entity outside any database has no fill mode of its own, so the stream's database
        // decides. If that is null as well, fill is on.
        AcDbDatabase* db = entity->database() ? entity->database() : GetDatabase();
        AcDbObjectId plotStyle;
        const AcDb::PlotStyleNameType plotType = entity->getPlotStyleNameId(plotStyle);
        traits.setLayer(entity->layerId());
        traits.setTrueColor(entity->color());
        traits.setLineType(entity->linetypeId());
        traits.setFillType(db && !db->fillmode() ? kAcGiFillNever : kAcGiFillAlways);
        traits.setLineWeight(entity->lineWeight());
        traits.setLineTypeScale(entity->linetypeScale());
        traits.setThickness(0.0);
        traits.setPlotStyleName(plotType, plotStyle);
        entity->worldDraw(m_worldDraw);
    } else if (m_viewportDraw) {
        if (DrawsPerViewport(entity)) {
            entity->viewportDraw(m_viewportDraw);
        } else {
            m_geometry->draw(entity);
        }
    }
}

void CStreamAcGi::shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
                        const Adesk::Int32* faceList, const AcGiEdgeData* edgeData,
                        const AcGiFaceData* faceData, const AcGiVertexData* vertexData, const resbuf* data,
                        bool) {
    FlushTraits();
    if (m_geometry)
        m_geometry->shell(nbVertex, vertices, faceListSize, faceList, edgeData, faceData, vertexData, data,
                          true);
}

void CStreamAcGi::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                       double height, double width, double oblique, const wchar_t* string) {
    FlushTraits();
    if (m_geometry) m_geometry->text(position, normal, direction, height, width, oblique, string);
}

void CStreamAcGi::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                       const wchar_t* string, Adesk::Int32 length, Adesk::Boolean raw,
                       const AcGiTextStyle& style) {
    FlushTraits();
    if (m_geometry) m_geometry->text(position, normal, direction, string, length, raw, style);
}

void CStreamAcGi::mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                       const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                       const AcGiVertexData* vertexData, bool autoGenerateNormals) {
    FlushTraits();
    if (m_geometry)
        m_geometry->mesh(rows, columns, vertices, edgeData, faceData, vertexData, autoGenerateNormals);
}

void CStreamAcGi::pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) {
    FlushTraits();
    if (m_geometry) m_geometry->pline(polyline, fromIndex, numSegs);
}

void CStreamAcGi::circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                              AcGiArcType arcType) {
    FlushTraits();
    if (m_geometry) m_geometry->circularArc(start, point, end, arcType);
}

void CStreamAcGi::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                              const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) {
    FlushTraits();
    if (m_geometry) m_geometry->circularArc(center, radius, normal, startVector, sweepAngle, arcType);
}

void CStreamAcGi::polygon(Adesk::UInt32 count, const AcGePoint3d* points) {
    FlushTraits();
    if (m_geometry) m_geometry->polygon(count, points);
}

AcGeVector3d CStreamAcGi::ViewDirection() {
    if (m_viewportDraw == nullptr) return kWorldZ;
    const AcGiViewport& viewport = m_viewportDraw->viewport();
    // Points from the target to the camera and is not normalized, so its length is the camera
    // distance.
    return viewport.getCameraLocation() - viewport.getCameraTarget();
}

void CStreamAcGi::PushTransform(const AcGeMatrix3d& transform) {
    // Each push needs its PopTransform, or later geometry stays transformed. Without geometry both
    // are skipped, so pairs remain balanced.
    if (m_geometry) m_geometry->pushModelTransform(transform);
}

void CStreamAcGi::PopTransform() {
    if (m_geometry) m_geometry->popModelTransform();
}

int CStreamAcGi::RegenType() {
    return m_context ? static_cast<int>(m_context->regenType()) : CStreamAcad::RegenType();
}

bool CStreamAcGi::RegenAbort() {
    return m_context ? m_context->regenAbort() != 0 : CStreamAcad::RegenAbort();
}

bool CStreamAcGi::IsDragging() {
    return m_context ? m_context->isDragging() != 0 : CStreamAcad::IsDragging();
}

bool CStreamAcGi::PushClipBoundary(AcGiClipBoundary* boundary) {
    // False is also the answer without geometry, where nothing was pushed.
    return m_geometry ? m_geometry->pushClipBoundary(boundary) != 0 : false;
}

void CStreamAcGi::PopClipBoundary() {
    if (m_geometry) m_geometry->popClipBoundary();
}

// ---------------------------------------------------------------------------
// Proxy graphics

CStreamSaveAsProxy::CStreamSaveAsProxy() = default;

CStreamSaveAsProxy::CStreamSaveAsProxy(AcDbDatabase* db, AcGiWorldDraw* worldDraw, int saveType)
    : CStreamAcGi(db, worldDraw), m_saveType(saveType) {}

CStreamSaveAsProxy::~CStreamSaveAsProxy() = default;

namespace {
// The sweep from `from` to `to` counter-clockwise, as the angle between them
// or its complement.
double SweepBetween(const AcGeVector2d& from, const AcGeVector2d& to) {
    // The angle between 2D vectors is unsigned, from 0 to pi, so the direction has to be tested by
    // turning the first vector. From (1,0) to (0,1) the turned vector matches and the result is
    // pi/2. From (1,0) to (0,-1) the angle is also pi/2, but turning gives (0,1), so the result is
    // 3pi/2.
    const double a = from.angleTo(to);
    // Both sides are compared as unit vectors, since isEqualTo would otherwise also see a
    // difference in length.
    AcGeVector2d turned = from.normal();
    turned.rotateBy(a);
    return turned.isEqualTo(to.normal(), AcGeContext::gTol) ? a : kTwoPi - a;
}
} // namespace

// Save type 2 (the host's proxy graphics for older releases) breaks the
// polyline into lines and arcs; every other save type draws it whole.
void CStreamSaveAsProxy::pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) {
    if (m_saveType != 2) {
        CStreamAcGi::pline(polyline, fromIndex, numSegs);
        return;
    }
    FlushTraits();
    AcGiGeometry* geometry = Geometry();
    const unsigned count = polyline.numVerts();
    if (geometry == nullptr || count == 0) return;
    // Closing adds the segment from the last vertex to the first: 4 vertices give 4 segments when
    // closed and 3 when open. A single open vertex gives none.
    const unsigned segments = polyline.isClosed() ? count : count - 1;
    const double z = polyline.elevation();
    for (unsigned i = 0; i < segments; ++i) {
        double bulge = 0;
        polyline.getBulgeAt(i, bulge);
        AcGePoint2d a, b;
        polyline.getPointAt(i, a);
        polyline.getPointAt((i + 1) % count, b);
        // A bulge is the tangent of a quarter of the included angle: 0 is straight, 1 a half
        // circle, and a negative value runs clockwise.
        if (bulge == 0) {
            const AcGePoint3d points[2] = {AcGePoint3d(a.x, a.y, z), AcGePoint3d(b.x, b.y, z)};
            geometry->polyline(2, points, nullptr, -1);
            continue;
        }
        AcGeCircArc3d arc;
        // A segment that yields no arc is left out and the loop goes on with the next.
        if (polyline.getArcSegAt(i, arc) != Acad::eOk) continue;
        const AcGePoint3d center = arc.center();
        const AcGeVector3d startVector = arc.startPoint() - center;
        const AcGeVector3d endVector = arc.endPoint() - center;
        const AcGeVector2d start2d(startVector.x, startVector.y), end2d(endVector.x, endVector.y);
        // Stays in force for a bulge of exactly 1, a half circle, where nothing needs measuring.
        double sweep = ge::kPi;
        if (bulge < 0) {
            // A clockwise arc is measured from its end to its start, which keeps the sweep
            // positive. From (1,0) clockwise to (0,-1) this gives pi/2. The direction of travel
            // has to come from the normal passed along with it.
            sweep = SweepBetween(end2d, start2d);
        } else if (bulge != 1) {
            sweep = SweepBetween(start2d, end2d);
        }
        geometry->circularArc(center, arc.radius(), arc.normal(), startVector, sweep, kAcGiArcSimple);
    }
}

} // namespace Tarvel
