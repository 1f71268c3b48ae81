// The one drawing interface of the framework. An entity describes its
// graphics once, by calling the primitives and trait operations of a
// stream; the stream it is given decides what the drawing is for: display
// (CStreamAcGi), proxy graphics (CStreamSaveAsProxy), extents, object
// snaps, intersections and explosion (dbframe/geomstreams.h).
//
// CStreamAcad keeps the stacked traits (selection marker, layer, colour,
// linetype, fill type, lineweight, linetype scale, thickness, plot style)
// and one model transform; it turns sampled geometry (surfaces, general 2-D
// and 3-D curves) and a few compound primitives into simpler primitives and
// resolves display components against an entity or another component.
// Every other primitive is empty here: a stream draws what it overrides.
//
// The caller pushes one level of every trait before the entity draws; the
// drawing code pops what it pushes. Reading or popping an empty stack gives
// the default value and changes nothing.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "gi/acgi.h"
#include "rx/rxobject.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbPolyline;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeCurve2d;
class AcGeCurve3d;
class AcGeEllipArc2d;
class AcGeEllipArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class AcGeMatrix3d;
class AcGePoint2d;
class AcGeSurface;
class AcGiTextStyle;

namespace Tarvel {

class CDisplayComponent;

class CStreamAcad : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(CStreamAcad);
    CStreamAcad();
    explicit CStreamAcad(AcDbDatabase* db);
    ~CStreamAcad() override;
    CStreamAcad(const CStreamAcad&) = delete;
    CStreamAcad& operator=(const CStreamAcad&) = delete;

    virtual void SetDatabase(AcDbDatabase* db);
    virtual void draw(AcGiDrawable* drawable);
    // Five iso-parameter curves each way over the surface's envelope, 100
    // segments each; a surface unbounded in u or v draws nothing.
    virtual void Surface(const AcGeSurface* surface);
    // Sampled within 0.01 over the curve's interval (-5 .. 5 when unbounded
    // both ways, 10 from the one bound otherwise) into Line2d / Line.
    virtual void Curve2d(const AcGeCurve2d* curve);
    virtual void Curve3d(const AcGeCurve3d* curve);
    // The points on the XY plane (z 0), then Line.
    virtual void Line2d(const AcGePoint2d& start, const AcGePoint2d& end);
    virtual void LineSeg2d(const AcGeLineSeg2d& segment, int unused = 0);
    virtual void EllipArc2d(const AcGeEllipArc2d& arc);
    virtual void CircArc2d(const AcGeCircArc2d& arc);
    // A polyline through the points whose runs end at each vertex whose
    // flag is 0 (vertices beyond the flags never end a run).
    virtual void BrokenPolyline(const AcGePoint3d* points, const AcArray<int>& flags, int count);
    virtual void Line(const AcGePoint3d& start, const AcGePoint3d& end);
    virtual void PolylinePoints(const AcGePoint3d* points, int count, bool closed, int kind, int unused = 0);
    // By kind: 0 a lightweight polyline in the XY plane of constant width,
    // 1 a 3-D polyline, 2 a chain of segments, 5 a filled face; kinds 3, 4
    // and above 5 draw nothing.
    virtual void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width);
    virtual void LineSeg3d(const AcGeLineSeg3d& segment, int unused = 0);
    virtual void EllipArc3d(const AcGeEllipArc3d& arc);
    virtual void CircArc3d(const AcGeCircArc3d& arc);
    // The host entity, given the current traits unless it keeps its own.
    // Here: a line becomes a Line; anything else draws nothing.
    virtual void Entity(AcDbEntity* entity, bool keepOwnProperties = false);
    virtual void shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList, const AcGiEdgeData* edgeData = nullptr,
                       const AcGiFaceData* faceData = nullptr, const AcGiVertexData* vertexData = nullptr,
                       const resbuf* data = nullptr, bool autoGenerateNormals = true);
    virtual void text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      double height, double width, double oblique, const wchar_t* string);
    virtual void text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const wchar_t* string, Adesk::Int32 length, Adesk::Boolean raw,
                      const AcGiTextStyle& style);
    virtual void mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                      const AcGiVertexData* vertexData = nullptr, bool autoGenerateNormals = true);
    virtual void pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0);
    virtual void circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             AcGiArcType arcType = kAcGiArcSimple);
    virtual void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, double sweepAngle,
                             AcGiArcType arcType = kAcGiArcSimple);
    virtual void polygon(Adesk::UInt32 count, const AcGePoint3d* points);
    // Kept for the drawing code of other modules; nothing in every stream.
    virtual void Reserved1(int);
    virtual void Reserved2(int);
    virtual void Reserved3(int, int, int);
    virtual void Reserved4(int, int, int, int, int);
    virtual void Reserved5(int, int);

    // The inner component's traits resolved against the outer component.
    virtual void PushNestedComponent(const CDisplayComponent* inner, const CDisplayComponent* outer);
    // The component's traits resolved against the entity: layer 0, colour
    // by block, the by-block linetype, lineweight -2 and plot style by block
    // take the entity's; linetype scale the component's; thickness 0.
    virtual void PushComponent(const CDisplayComponent* component, const AcDbEntity* entity);
    virtual void PushComponent(int);
    // Pops one level of what a component push pushed (layer, colour,
    // linetype, lineweight, linetype scale, thickness, plot style).
    virtual void PopAll();
    // As PushComponent, but by-layer values of a component on another layer
    // take that layer's own properties (unless the layer is off) and the
    // entity keeps its layer. False, nothing pushed, when the component's
    // layer cannot be opened.
    virtual bool PushComponentOnLayer(const CDisplayComponent* component, const AcDbEntity* entity);
    virtual bool IsVisible(int);
    virtual void PushLayer(AcDbObjectId layer);
    virtual void PopLayer();
    virtual void PushColor(AcCmColor color);
    virtual void PushColorIndex(int index);
    virtual void PopColor();
    virtual void PushLinetype(AcDbObjectId linetype);
    virtual void PopLinetype();
    virtual void PushFillType(int fillType);
    virtual void PopFillType();
    virtual void PushSelectionMarker(int marker);
    virtual void PopSelectionMarker();
    virtual void PushUserTrait(Adesk::Int32);
    virtual void PopUserTrait();
    virtual AcGeVector3d ViewDirection();
    // Replaces the transform in force; PopTransform leaves none.
    virtual void PushTransform(const AcGeMatrix3d& transform);
    virtual void PopTransform();
    virtual void PushLineWeight(AcDb::LineWeight weight);
    virtual void PopLineWeight();
    virtual void PushLinetypeScale(double scale);
    virtual void PopLinetypeScale();
    virtual void PushThickness(double thickness);
    virtual void PopThickness();
    virtual void PushPlotStyle(AcDb::PlotStyleNameType type, const AcDbObjectId& id);
    virtual void PopPlotStyle();
    virtual int RegenType();
    virtual bool RegenAbort();
    virtual bool IsDragging();
    virtual bool PushClipBoundary(AcGiClipBoundary* boundary);
    virtual void PopClipBoundary();

    AcDbDatabase* GetDatabase() const { return m_db; }
    // The transform in force, or null.
    const AcGeMatrix3d* GetTransform() const { return m_transform; }
    int GetSelectionMarker() const;
    AcDbObjectId GetLayer() const;
    AcCmColor GetColor() const;
    int GetColorIndex() const;
    AcDbObjectId GetLinetype() const;
    int GetFillType() const;
    AcDb::LineWeight GetLineWeight() const;
    double GetLinetypeScale() const;
    double GetThickness() const;
    AcDb::PlotStyleNameType GetPlotStyle(AcDbObjectId& id) const;

protected:
    // The point or curve under the transform in force.
    AcGePoint3d Transformed(const AcGePoint3d& point) const;

private:
    void PushResolved(const CDisplayComponent* component, AcDbObjectId layer, const AcCmColor& color,
                      AcDbObjectId linetype, AcDb::LineWeight weight, AcDb::PlotStyleNameType plotType,
                      AcDbObjectId plotStyle);

    AcDbDatabase* m_db = nullptr;
    AcArray<int> m_markers;
    AcArray<AcDbObjectId> m_layers;
    AcArray<AcCmColor> m_colors;
    AcArray<AcDbObjectId> m_linetypes;
    AcArray<int> m_fillTypes;
    AcArray<AcDb::LineWeight> m_lineWeights;
    AcArray<double> m_linetypeScales;
    AcArray<double> m_thicknesses;
    AcArray<AcDb::PlotStyleNameType> m_plotStyleTypes;
    AcArray<AcDbObjectId> m_plotStyles;
    AcGeMatrix3d* m_transform = nullptr;
};

// The display stream: each primitive goes to the host's world or viewport
// drawing with the traits in force.
class CStreamAcGi : public CStreamAcad {
public:
    ACRX_DECLARE_MEMBERS(CStreamAcGi);
    CStreamAcGi();
    explicit CStreamAcGi(AcDbDatabase* db);
    CStreamAcGi(AcDbDatabase* db, AcGiWorldDraw* worldDraw);
    CStreamAcGi(AcDbDatabase* db, AcGiViewportDraw* viewportDraw);
    ~CStreamAcGi() override;

    // Hands the tops of the trait stacks to the drawing's traits; 0.
    virtual int FlushTraits();

    void draw(AcGiDrawable* drawable) override;
    void Line2d(const AcGePoint2d& start, const AcGePoint2d& end) override;
    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) override;
    void CircArc3d(const AcGeCircArc3d& arc) override;
    void Entity(AcDbEntity* entity, bool keepOwnProperties = false) override;
    void shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices, Adesk::UInt32 faceListSize,
               const Adesk::Int32* faceList, const AcGiEdgeData* edgeData = nullptr,
               const AcGiFaceData* faceData = nullptr, const AcGiVertexData* vertexData = nullptr,
               const resbuf* data = nullptr, bool autoGenerateNormals = true) override;
    void text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
              double height, double width, double oblique, const wchar_t* string) override;
    void text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
              const wchar_t* string, Adesk::Int32 length, Adesk::Boolean raw,
              const AcGiTextStyle& style) override;
    void mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
              const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
              const AcGiVertexData* vertexData = nullptr, bool autoGenerateNormals = true) override;
    void pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0) override;
    void circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                     AcGiArcType arcType = kAcGiArcSimple) override;
    void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle,
                     AcGiArcType arcType = kAcGiArcSimple) override;
    void polygon(Adesk::UInt32 count, const AcGePoint3d* points) override;
    AcGeVector3d ViewDirection() override;
    void PushTransform(const AcGeMatrix3d& transform) override;
    void PopTransform() override;
    int RegenType() override;
    bool RegenAbort() override;
    bool IsDragging() override;
    bool PushClipBoundary(AcGiClipBoundary* boundary) override;
    void PopClipBoundary() override;

    AcGiWorldDraw* GetWorldDraw() const { return m_worldDraw; }
    AcGiViewportDraw* GetViewportDraw() const { return m_viewportDraw; }

protected:
    // The geometry drawn into, or null without a drawing context.
    AcGiGeometry* Geometry() const { return m_geometry; }

private:
    AcGiWorldDraw* m_worldDraw = nullptr;
    AcGiViewportDraw* m_viewportDraw = nullptr;
    AcGiCommonDraw* m_context = nullptr;
    AcGiGeometry* m_geometry = nullptr;
};

// Proxy graphics for a drawing saved without the module: the display
// stream, except that a whole lightweight polyline drawn for save type 2 is
// broken into lines and circular arcs.
class CStreamSaveAsProxy : public CStreamAcGi {
public:
    ACRX_DECLARE_MEMBERS(CStreamSaveAsProxy);
    CStreamSaveAsProxy();
    CStreamSaveAsProxy(AcDbDatabase* db, AcGiWorldDraw* worldDraw, int saveType);
    ~CStreamSaveAsProxy() override;

    void pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0) override;

private:
    int m_saveType = 0;
};

} // namespace Tarvel

#pragma GCC visibility pop
