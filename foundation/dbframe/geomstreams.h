// The streams that answer the host's geometric questions about an entity
// that draws itself once into them: its extents, its object-snap points and
// its intersections with other entities.
//
// They keep only the selection-marker and plot-style stacks and the
// transform of the base stream: layer, colour, linetype, fill type,
// lineweight, linetype scale and thickness pushes and pops, PushComponent
// and PopAll do nothing. The transform in force applies to what they
// measure, snap and collect.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/stream.h"

#include "db/dbmain.h"

class AcGeEntity3d;

namespace Tarvel {

// The trait operations of the geometric streams (not a class of its own in
// the class tree).
class CStreamGeometryBase : public CStreamAcad {
public:
    using CStreamAcad::CStreamAcad;
    using CStreamAcad::PushComponent;
    void PushComponent(const CDisplayComponent* component, const AcDbEntity* entity) override;
    void PopAll() override;
    void PushLayer(AcDbObjectId layer) override;
    void PopLayer() override;
    void PushColor(AcCmColor color) override;
    void PushColorIndex(int index) override;
    void PopColor() override;
    void PushLinetype(AcDbObjectId linetype) override;
    void PopLinetype() override;
    void PushFillType(int fillType) override;
    void PopFillType() override;
    void PushLineWeight(AcDb::LineWeight weight) override;
    void PopLineWeight() override;
    void PushLinetypeScale(double scale) override;
    void PopLinetypeScale() override;
    void PushThickness(double thickness) override;
    void PopThickness() override;
};

// The world box of what is drawn: points, segments, arcs (their true
// bounds), texts (their boxes), shells, meshes, polygons, whole polylines
// and host entities (their own extents; multiline texts only when asked),
// all under the transform in force.
class CStreamExtent : public CStreamGeometryBase {
public:
    ACRX_DECLARE_MEMBERS(CStreamExtent);
    CStreamExtent();
    explicit CStreamExtent(AcDbDatabase* db);
    ~CStreamExtent() override;

    AcDbExtents& GetExtents() { return m_extents; }
    bool SetIncludeMText(bool include) { return m_includeMText = include; }
    bool GetIncludeMText() const { return m_includeMText; }

    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
    void PolylinePoints(const AcGePoint3d* points, int count, bool closed, int kind, int unused = 0) override;
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) override;
    void CircArc3d(const AcGeCircArc3d& arc) override;
    void EllipArc3d(const AcGeEllipArc3d& arc) override;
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

private:
    void AddPoint(const AcGePoint3d& point);
    void AddCurve(const AcGeEntity3d& curve);
    void AddText(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                 const wchar_t* string, int length, bool raw, const AcGiTextStyle& style);

    AcDbExtents m_extents;
    bool m_includeMText = false;
};

// The snap points of one snap mode (end 1, middle 2, centre 3) of what is
// drawn under the selection mark asked for.
class CStreamOSnap : public CStreamGeometryBase {
public:
    ACRX_DECLARE_MEMBERS(CStreamOSnap);
    CStreamOSnap();
    explicit CStreamOSnap(AcDbDatabase* db);
    // The arguments of the host's getOsnapPoints, in its order.
    CStreamOSnap(AcDbDatabase* db, AcDb::OsnapMode mode, Adesk::GsMarker mark, const AcGePoint3d& pickPoint,
                 const AcGePoint3d& lastPoint, const AcGeMatrix3d& viewTransform,
                 AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds);
    ~CStreamOSnap() override;

    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) override;
    void CircArc3d(const AcGeCircArc3d& arc) override;
    void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle,
                     AcGiArcType arcType = kAcGiArcSimple) override;
    // The entity's own snap points (not a multiline text's), untransformed.
    void Entity(AcDbEntity* entity, bool keepOwnProperties = false) override;

private:
    bool Marked() const;
    void Add(const AcGePoint3d& point);

    int m_mode = 0;
    Adesk::GsMarker m_mark = 0;
    AcGePoint3d m_pickPoint, m_lastPoint;
    AcGeMatrix3d m_viewTransform;
    AcGePoint3dArray* m_snapPoints = nullptr;
    AcDbIntArray* m_geomIds = nullptr;
};

// The curve pieces (segments, circular and elliptical arcs) drawn under one
// selection marker, to intersect with another entity or another stream's
// pieces. The intersection type is the host's, with the pieces of this
// stream as its "this" operand.
class CStreamIntersect : public CStreamGeometryBase {
public:
    ACRX_DECLARE_MEMBERS(CStreamIntersect);
    CStreamIntersect();
    CStreamIntersect(AcDbDatabase* db, int marker);
    ~CStreamIntersect() override;

    int GetMarker() const { return m_marker; }
    // Takes the piece (transformed by the transform in force), whatever the
    // marker.
    void AddCurve(AcGeEntity3d* piece);
    int PieceCount() const { return m_pieces.length(); }

    // 1 with the point appended when both are linear and meet.
    static int IntersectLinear(const AcGeEntity3d* a, const AcGeEntity3d* b, AcGePoint3dArray& points);
    // The points where the piece meets the entity; 0 for a piece that is no
    // line, arc or ellipse.
    static int IntersectCurveWithEntity(const AcGeEntity3d* piece, const AcDbEntity* other, int otherMarker,
                                        AcGePoint3dArray& points, AcDb::Intersect type);
    // The points of every piece with the entity, in piece order.
    int IntersectEntity(const AcDbEntity* other, int otherMarker, AcGePoint3dArray& points,
                        AcDb::Intersect type);
    // The points of every pair of pieces of the two streams.
    int IntersectStreams(const CStreamIntersect* other, AcGePoint3dArray& points, AcDb::Intersect type) const;

    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override;
    void LineSeg3d(const AcGeLineSeg3d& segment, int unused = 0) override;
    void CircArc3d(const AcGeCircArc3d& arc) override;
    void EllipArc3d(const AcGeEllipArc3d& arc) override;
    void Polyline(const AcArray<AcGePoint3d>& points, bool closed, int kind, double width) override;
    void circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                     const AcGeVector3d& startVector, double sweepAngle,
                     AcGiArcType arcType = kAcGiArcSimple) override;

private:
    bool Marked() const;
    void AddSegment(const AcGePoint3d& start, const AcGePoint3d& end);

    int m_marker = 0;
    AcArray<AcGeEntity3d*> m_pieces;
};

} // namespace Tarvel

#pragma GCC visibility pop
