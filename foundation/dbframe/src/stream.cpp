/*
 * Base of the drawing streams: it breaks surfaces, curves and flat segments down into calls of
 * Line, which draws nothing in this class, so output depends on a derived stream supplying it.
 * Current traits live in separate stacks whose top value counts, with a default when a stack is
 * empty. A display component is first resolved against its entity, its outer component or its
 * layer, then pushed as one set of traits that PopAll removes. Pushes and pops must balance, or a
 * later drawing step gets the wrong traits. The transform is a single matrix, and the primitives
 * here pass their points on without applying it.
 */
#include "dbframe/stream.h"

#include "dbframe/civilobject.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/circarc3d.h"
#include "ge/curve2d.h"
#include "ge/curve3d.h"
#include "ge/gearrays.h"
#include "ge/line2d.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/plane.h"
#include "ge/point2d.h"
#include "gi/textstyle.h"

namespace Tarvel {

ACRX_CONS_DEFINE_MEMBERS(CStreamAcad, AcRxObject, 1);

namespace {

// The chord tolerance of sampled curves, in drawing units.
constexpr double kCurveSampleTol = 0.01;
// The parameter range sampled on the unbounded side of a curve.
constexpr double kUnboundedSpan = 10.0;
// Iso-parameter curves of a surface each way, and segments along each.
constexpr int kSurfaceCurveSteps = 4;
// With five curves each way and 100 segments along each, one surface makes 1000 Line calls.
constexpr int kSurfaceSegments = 100;

// The fallback is what a getter reports when nothing has been pushed.
template <class T> T Top(const AcArray<T>& stack, T fallback) {
    return stack.isEmpty() ? fallback : stack.last();
}
template <class T> void Pop(AcArray<T>& stack) {
    // Popping an empty stack does nothing. One pop too many on a filled stack is not noticed,
    // though, and removes a value that an outer level pushed.
    if (!stack.isEmpty()) stack.removeLast();
}

// The parameter range a curve is sampled over.
void SampleRange(const AcGeInterval& interval, double& from, double& to) {
    // An open side is replaced by a span of 10: a curve bounded only below at 3 is sampled from 3
    // to 13, only above at 3 from -7 to 3, and one open both ways from -5 to 5.
    const bool below = interval.isBoundedBelow(), above = interval.isBoundedAbove();
    if (below && above) {
        from = interval.lowerBound();
        to = interval.upperBound();
    } else if (below) {
        from = interval.lowerBound();
        to = from + kUnboundedSpan;
    } else if (above) {
        to = interval.upperBound();
        from = to - kUnboundedSpan;
    } else {
        from = -kUnboundedSpan / 2;
        to = kUnboundedSpan / 2;
    }
}

// The stream's own database wins, then the entity's, then the host's working database. The entity
// may be null. Callers still test the result for null.
AcDbDatabase* DatabaseOf(AcDbDatabase* db, const AcDbEntity* entity) {
    if (db) return db;
    if (entity && entity->database()) return entity->database();
    return acdbHostApplicationServices()->workingDatabase();
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

CStreamAcad::CStreamAcad() = default;

// The database is only referenced; the destructor does not release it.
CStreamAcad::CStreamAcad(AcDbDatabase* db) : m_db(db) {}

CStreamAcad::~CStreamAcad() {
    // Releases a matrix that was pushed but not popped.
    delete m_transform;
}

void CStreamAcad::SetDatabase(AcDbDatabase* db) {
    // Null is allowed and makes DatabaseOf fall back to the entity's or the working database.
    m_db = db;
}

// ---------------------------------------------------------------------------
// Primitives of the base

void CStreamAcad::draw(AcGiDrawable*) {}

void CStreamAcad::Surface(const AcGeSurface* surface) {
    if (surface == nullptr) return;
    AcGeInterval uRange, vRange;
    surface->getEnvelope(uRange, vRange);
    // The curves are spaced by dividing the ranges, so a surface open in either direction draws
    // nothing.
    if (!uRange.isBounded() || !vRange.isBounded()) return;
    const double u0 = uRange.lowerBound(), u1 = uRange.upperBound();
    const double v0 = vRange.lowerBound(), v1 = vRange.upperBound();
    // Curves of constant v, then of constant u; each ends on the boundary.
    for (int k = 0; k <= kSurfaceCurveSteps; ++k) {
        // The last step takes v1 itself, so rounding cannot put the curve beside the boundary. For
        // a range of 0 to 8 the curves lie at 0, 2, 4, 6 and 8.
        const double v = k == kSurfaceCurveSteps ? v1 : v0 + (v1 - v0) * k / kSurfaceCurveSteps;
        AcGePoint3d previous = surface->evalPoint(AcGePoint2d(u0, v));
        for (int i = 1; i <= kSurfaceSegments; ++i) {
            const double u = i == kSurfaceSegments ? u1 : u0 + (u1 - u0) * i / kSurfaceSegments;
            const AcGePoint3d next = surface->evalPoint(AcGePoint2d(u, v));
            Line(previous, next);
            // The end of one segment is the start of the next, so the curve has no gaps and each
            // point is evaluated once.
            previous = next;
        }
    }
    // The same walk with the roles of u and v exchanged, which completes the grid.
    for (int k = 0; k <= kSurfaceCurveSteps; ++k) {
        const double u = k == kSurfaceCurveSteps ? u1 : u0 + (u1 - u0) * k / kSurfaceCurveSteps;
        AcGePoint3d previous = surface->evalPoint(AcGePoint2d(u, v0));
        for (int i = 1; i <= kSurfaceSegments; ++i) {
            const double v = i == kSurfaceSegments ? v1 : v0 + (v1 - v0) * i / kSurfaceSegments;
            const AcGePoint3d next = surface->evalPoint(AcGePoint2d(u, v));
            Line(previous, next);
            previous = next;
        }
    }
}

void CStreamAcad::Curve2d(const AcGeCurve2d* curve) {
    if (curve == nullptr) return;
    AcGeInterval interval;
    curve->getInterval(interval);
    double from = 0, to = 0;
    // getSamplePoints needs finite ends, so the interval of an unbounded curve is cut down first.
    SampleRange(interval, from, to);
    AcGePoint2dArray points;
    AcGeDoubleArray params;
    curve->getSamplePoints(from, to, kCurveSampleTol, points, params);
    // Joins neighbouring points, so n points give n - 1 segments. The test is written as i + 1 so
    // that none or one point gives no segment.
    for (int i = 0; i + 1 < points.length(); ++i)
        Line2d(points[i], points[i + 1]);
}

// Works as Curve2d does, but sends the sampled points straight to Line with their own z.
void CStreamAcad::Curve3d(const AcGeCurve3d* curve) {
    if (curve == nullptr) return;
    AcGeInterval interval;
    curve->getInterval(interval);
    double from = 0, to = 0;
    SampleRange(interval, from, to);
    AcGePoint3dArray points;
    AcGeDoubleArray params;
    curve->getSamplePoints(from, to, kCurveSampleTol, points, params);
    for (int i = 0; i + 1 < points.length(); ++i)
        Line(points[i], points[i + 1]);
}

void CStreamAcad::Line2d(const AcGePoint2d& start, const AcGePoint2d& end) {
    // Flat geometry is placed at z = 0, and from here on takes the same path as 3d lines.
    Line(AcGePoint3d(start.x, start.y, 0), AcGePoint3d(end.x, end.y, 0));
}

void CStreamAcad::LineSeg2d(const AcGeLineSeg2d& segment, int) {
    Line2d(segment.startPoint(), segment.endPoint());
}

// Arcs and ellipses are not sampled into lines here: a stream that does not handle them itself
// gets nothing from this call or from the other empty primitives below.
void CStreamAcad::EllipArc2d(const AcGeEllipArc2d&) {}
void CStreamAcad::CircArc2d(const AcGeCircArc2d&) {}
void CStreamAcad::BrokenPolyline(const AcGePoint3d*, const AcArray<int>&, int) {}
void CStreamAcad::Line(const AcGePoint3d&, const AcGePoint3d&) {}
void CStreamAcad::PolylinePoints(const AcGePoint3d*, int, bool, int, int) {}
void CStreamAcad::Polyline(const AcArray<AcGePoint3d>&, bool, int, double) {}

void CStreamAcad::LineSeg3d(const AcGeLineSeg3d& segment, int) {
    Line(segment.startPoint(), segment.endPoint());
}

void CStreamAcad::EllipArc3d(const AcGeEllipArc3d&) {}
void CStreamAcad::CircArc3d(const AcGeCircArc3d&) {}

void CStreamAcad::Entity(AcDbEntity* entity, bool) {
    // The cast gives null for any entity that is not a line, and for a null one, so those draw
    // nothing.
    if (const AcDbLine* line = AcDbLine::cast(entity)) Line(line->startPoint(), line->endPoint());
}

void CStreamAcad::shell(Adesk::UInt32, const AcGePoint3d*, Adesk::UInt32, const Adesk::Int32*,
                        const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*, const resbuf*,
                        bool) {}
void CStreamAcad::text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, double, double, double,
                       const wchar_t*) {}
void CStreamAcad::text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const wchar_t*,
                       Adesk::Int32, Adesk::Boolean, const AcGiTextStyle&) {}
void CStreamAcad::mesh(Adesk::UInt32, Adesk::UInt32, const AcGePoint3d*, const AcGiEdgeData*,
                       const AcGiFaceData*, const AcGiVertexData*, bool) {}
void CStreamAcad::pline(const AcDbPolyline&, Adesk::UInt32, Adesk::UInt32) {}
void CStreamAcad::circularArc(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&, AcGiArcType) {}
void CStreamAcad::circularArc(const AcGePoint3d&, double, const AcGeVector3d&, const AcGeVector3d&, double,
                              AcGiArcType) {}
void CStreamAcad::polygon(Adesk::UInt32, const AcGePoint3d*) {}
void CStreamAcad::Reserved1(int) {}
void CStreamAcad::Reserved2(int) {}
void CStreamAcad::Reserved3(int, int, int) {}
void CStreamAcad::Reserved4(int, int, int, int, int) {}
void CStreamAcad::Reserved5(int, int) {}

// ---------------------------------------------------------------------------
// Display components

void CStreamAcad::PushResolved(const CDisplayComponent* component, AcDbObjectId layer, const AcCmColor& color,
                               AcDbObjectId linetype, AcDb::LineWeight weight,
                               AcDb::PlotStyleNameType plotType, AcDbObjectId plotStyle) {
    // Pushes one value on each trait stack that PopAll pops. The two must be kept in step: a trait
    // added here needs its pop there.
    PushLayer(layer);
    PushColor(color);
    PushLinetype(linetype);
    PushLineWeight(weight);
    // The linetype scale always comes from the component itself and the thickness is always 0;
    // neither is resolved against the entity or layer.
    PushLinetypeScale(component->GetLinetypeScale());
    PushThickness(0.0);
    PushPlotStyle(plotType, plotStyle);
}

void CStreamAcad::PushComponent(const CDisplayComponent* component, const AcDbEntity* entity) {
    // Nothing is pushed in this case and the caller is not told, so a PopAll after it would remove
    // the traits of an outer level. Pass non-null arguments.
    if (component == nullptr || entity == nullptr) return;
    AcDbDatabase* db = DatabaseOf(m_db, entity);
    // Without a database both ids are null, so a component whose own layer or linetype id is null
    // takes the entity's.
    const AcDbObjectId layerZero = db ? db->layerZero() : AcDbObjectId();
    const AcDbObjectId byBlock = db ? db->byBlockLinetype() : AcDbObjectId();
    AcDbObjectId componentPlotStyle, entityPlotStyle;
    AcDb::PlotStyleNameType componentPlotType = component->GetPlotStyleName(componentPlotStyle);
    const AcDb::PlotStyleNameType entityPlotType = entity->getPlotStyleNameId(entityPlotStyle);
    // Type and id of the plot style are switched together below, so a type is never paired with
    // the id of the other source.
    const bool plotByBlock = componentPlotType == AcDb::kPlotStyleNameByBlock;
    // Each trait is resolved by itself. A component on layer zero with colour 1 takes the entity's
    // layer but keeps colour 1; one with a ByBlock colour on a layer of its own keeps that layer
    // and takes the entity's colour.
    PushResolved(
        component, component->GetLayerId() == layerZero ? entity->layerId() : component->GetLayerId(),
        component->GetColor().isByBlock() ? entity->color() : component->GetColor(),
        component->GetLinetypeId() == byBlock ? entity->linetypeId() : component->GetLinetypeId(),
        component->GetLineWeight() == AcDb::kLnWtByBlock ? entity->lineWeight() : component->GetLineWeight(),
        plotByBlock ? entityPlotType : componentPlotType, plotByBlock ? entityPlotStyle : componentPlotStyle);
}

// Applies the rules of PushComponent with the outer component in the entity's place. The outer
// values are pushed as they stand, so an outer ByBlock colour stays ByBlock.
void CStreamAcad::PushNestedComponent(const CDisplayComponent* inner, const CDisplayComponent* outer) {
    if (inner == nullptr || outer == nullptr) return;
    // No entity is at hand, so the database is the stream's own or the working one.
    AcDbDatabase* db = DatabaseOf(m_db, nullptr);
    const AcDbObjectId layerZero = db ? db->layerZero() : AcDbObjectId();
    const AcDbObjectId byBlock = db ? db->byBlockLinetype() : AcDbObjectId();
    AcDbObjectId innerPlotStyle, outerPlotStyle;
    const AcDb::PlotStyleNameType innerPlotType = inner->GetPlotStyleName(innerPlotStyle);
    const AcDb::PlotStyleNameType outerPlotType = outer->GetPlotStyleName(outerPlotStyle);
    const bool plotByBlock = innerPlotType == AcDb::kPlotStyleNameByBlock;
    PushResolved(inner, inner->GetLayerId() == layerZero ? outer->GetLayerId() : inner->GetLayerId(),
                 inner->GetColor().isByBlock() ? outer->GetColor() : inner->GetColor(),
                 inner->GetLinetypeId() == byBlock ? outer->GetLinetypeId() : inner->GetLinetypeId(),
                 inner->GetLineWeight() == AcDb::kLnWtByBlock ? outer->GetLineWeight()
                                                              : inner->GetLineWeight(),
                 plotByBlock ? outerPlotType : innerPlotType, plotByBlock ? outerPlotStyle : innerPlotStyle);
}

void CStreamAcad::PushComponent(int) {}

// Undoes exactly one PushResolved. The stacks are independent, so the order of the pops does not
// matter. Fill type, selection marker and transform are not touched and need their own pops.
void CStreamAcad::PopAll() {
    PopLayer();
    PopColor();
    PopLinetype();
    PopLineWeight();
    PopLinetypeScale();
    PopThickness();
    PopPlotStyle();
}

// Draws a component on the entity's layer while keeping the look of the component's own layer.
// True means that one set of traits was pushed and PopAll is due; false means that nothing was
// pushed.
bool CStreamAcad::PushComponentOnLayer(const CDisplayComponent* component, const AcDbEntity* entity) {
    if (component == nullptr || entity == nullptr) return false;
    AcDbDatabase* db = DatabaseOf(m_db, entity);
    const AcDbObjectId layerId = component->GetLayerId();
    // In both cases PushComponent already ends on the entity's layer, so there is no layer look to
    // carry over and no record to open.
    if (layerId == entity->layerId() || (db && layerId == db->layerZero())) {
        PushComponent(component, entity);
        return true;
    }
    AcDbLayerTableRecord* layer = nullptr;
    // A layer that cannot be opened leaves no record to close and no traits to pop.
    if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk) return false;
    // For a layer that is off, the component stays on that layer. Moving it to the entity's layer
    // would lose the off state.
    if (layer->isOff()) {
        PushComponent(component, entity);
        layer->close();
        return true;
    }
    // Everything needed is copied out before close, because the record must not be used after it.
    const AcCmColor layerColor = layer->color();
    const AcDbObjectId layerLinetype = layer->linetypeObjectId();
    const AcDb::LineWeight layerWeight = layer->lineWeight();
    layer->close();
    // This host keeps a layer's plot style by name: no id to give.
    const AcDbObjectId layerPlotStyle;

    const AcDbObjectId byBlock = db ? db->byBlockLinetype() : AcDbObjectId();
    const AcDbObjectId byLayer = db ? db->byLayerLinetype() : AcDbObjectId();
    const AcCmColor& color = component->GetColor();
    const AcDbObjectId linetype = component->GetLinetypeId();
    const AcDb::LineWeight weight = component->GetLineWeight();
    AcDbObjectId plotStyle, entityPlotStyle;
    const AcDb::PlotStyleNameType plotType = component->GetPlotStyleName(plotStyle);
    const AcDb::PlotStyleNameType entityPlotType = entity->getPlotStyleNameId(entityPlotStyle);

    AcDb::PlotStyleNameType pushedPlotType = plotType;
    AcDbObjectId pushedPlotStyle = plotStyle;
    // ByBlock takes both type and id from the entity. ByLayer keeps its type but gets the null id,
    // and other styles pass unchanged.
    if (plotType == AcDb::kPlotStyleNameByBlock) {
        pushedPlotType = entityPlotType;
        pushedPlotStyle = entityPlotStyle;
    } else if (plotType == AcDb::kPlotStyleNameByLayer) {
        pushedPlotStyle = layerPlotStyle;
    }
    // Once the component sits on the entity's layer, ByLayer would mean that layer, so the values
    // of the component's own layer are written out. With a ByLayer component on a layer of colour
    // 3 and an entity on a layer of colour 5, colour 3 is pushed.
    PushResolved(component, entity->layerId(),
                 color.isByBlock() ? entity->color() : (color.isByLayer() ? layerColor : color),
                 linetype == byBlock ? entity->linetypeId()
                                     : (linetype == byLayer ? layerLinetype : linetype),
                 weight == AcDb::kLnWtByBlock ? entity->lineWeight()
                                              : (weight == AcDb::kLnWtByLayer ? layerWeight : weight),
                 pushedPlotType, pushedPlotStyle);
    return true;
}

bool CStreamAcad::IsVisible(int) {
    return true;
}

// ---------------------------------------------------------------------------
// Traits

void CStreamAcad::PushLayer(AcDbObjectId layer) {
    m_layers.append(layer);
}
void CStreamAcad::PopLayer() {
    Pop(m_layers);
}
void CStreamAcad::PushColor(AcCmColor color) {
    m_colors.append(color);
}
void CStreamAcad::PushColorIndex(int index) {
    AcCmColor color;
    // The index is narrowed to 16 bits. The result goes on the same stack as PushColor, so
    // PopColor undoes either call.
    color.setColorIndex(static_cast<Adesk::UInt16>(index));
    m_colors.append(color);
}
void CStreamAcad::PopColor() {
    Pop(m_colors);
}
void CStreamAcad::PushLinetype(AcDbObjectId linetype) {
    m_linetypes.append(linetype);
}
void CStreamAcad::PopLinetype() {
    Pop(m_linetypes);
}
void CStreamAcad::PushFillType(int fillType) {
    m_fillTypes.append(fillType);
}
void CStreamAcad::PopFillType() {
    Pop(m_fillTypes);
}
void CStreamAcad::PushSelectionMarker(int marker) {
    m_markers.append(marker);
}
void CStreamAcad::PopSelectionMarker() {
    Pop(m_markers);
}
void CStreamAcad::PushUserTrait(Adesk::Int32) {}
void CStreamAcad::PopUserTrait() {}

AcGeVector3d CStreamAcad::ViewDirection() {
    return AcGeVector3d::kZAxis;
}

// There is one matrix and no stack: a second push replaces the first instead of combining with it.
// A caller that needs nested transforms must multiply them before pushing.
void CStreamAcad::PushTransform(const AcGeMatrix3d& transform) {
    if (m_transform) {
        *m_transform = transform;
    } else {
        m_transform = new AcGeMatrix3d(transform);
    }
}

void CStreamAcad::PopTransform() {
    // One pop leaves no transform, however many pushes came before. A pop without a push is
    // harmless, since deleting null does nothing.
    delete m_transform;
    m_transform = nullptr;
}

void CStreamAcad::PushLineWeight(AcDb::LineWeight weight) {
    m_lineWeights.append(weight);
}
void CStreamAcad::PopLineWeight() {
    Pop(m_lineWeights);
}
void CStreamAcad::PushLinetypeScale(double scale) {
    m_linetypeScales.append(scale);
}
void CStreamAcad::PopLinetypeScale() {
    Pop(m_linetypeScales);
}
void CStreamAcad::PushThickness(double thickness) {
    m_thicknesses.append(thickness);
}
void CStreamAcad::PopThickness() {
    Pop(m_thicknesses);
}
void CStreamAcad::PushPlotStyle(AcDb::PlotStyleNameType type, const AcDbObjectId& id) {
    // Type and id sit in two arrays of equal length that are pushed and popped together;
    // GetPlotStyle relies on their tops belonging to the same push.
    m_plotStyleTypes.append(type);
    m_plotStyles.append(id);
}
void CStreamAcad::PopPlotStyle() {
    Pop(m_plotStyleTypes);
    Pop(m_plotStyles);
}

int CStreamAcad::RegenType() {
    return kAcGiStandardDisplay;
}
bool CStreamAcad::RegenAbort() {
    return false;
}
bool CStreamAcad::IsDragging() {
    return false;
}
bool CStreamAcad::PushClipBoundary(AcGiClipBoundary*) {
    return false;
}
void CStreamAcad::PopClipBoundary() {}

int CStreamAcad::GetSelectionMarker() const {
    // Marker 0 is reported when none has been pushed.
    return Top(m_markers, 0);
}
AcDbObjectId CStreamAcad::GetLayer() const {
    return Top(m_layers, AcDbObjectId());
}
AcCmColor CStreamAcad::GetColor() const {
    return Top(m_colors, AcCmColor());
}
int CStreamAcad::GetColorIndex() const {
    // Goes through GetColor, so it follows PushColor as well as PushColorIndex and falls back to a
    // default colour.
    return GetColor().colorIndex();
}
AcDbObjectId CStreamAcad::GetLinetype() const {
    return Top(m_linetypes, AcDbObjectId());
}
int CStreamAcad::GetFillType() const {
    // Without a pushed fill type, shapes are not filled.
    return Top(m_fillTypes, static_cast<int>(kAcGiFillNever));
}
AcDb::LineWeight CStreamAcad::GetLineWeight() const {
    return Top(m_lineWeights, AcDb::kLnWtByLayer);
}
double CStreamAcad::GetLinetypeScale() const {
    return Top(m_linetypeScales, 1.0);
}
double CStreamAcad::GetThickness() const {
    return Top(m_thicknesses, 0.0);
}
AcDb::PlotStyleNameType CStreamAcad::GetPlotStyle(AcDbObjectId& id) const {
    // With nothing pushed the caller gets a null id and the ByLayer type; id is overwritten in
    // every case.
    id = Top(m_plotStyles, AcDbObjectId());
    return Top(m_plotStyleTypes, AcDb::kPlotStyleNameByLayer);
}

AcGePoint3d CStreamAcad::Transformed(const AcGePoint3d& point) const {
    // Without a matrix the point comes back unchanged. Code that wants the transform has to call
    // this itself for each point.
    return m_transform ? *m_transform * point : point;
}

} // namespace Tarvel
