// The drawing-output interfaces: what an entity draws itself into.
//
// A drawable (an entity, or any AcGiDrawable) is handed a world draw (or a
// viewport draw) and calls the primitives of its geometry: polylines,
// circles, arcs, text, polygons, meshes, shells, rays and xlines, whole
// lightweight polylines, other drawables. Before a primitive it may set the
// sub-entity traits (colour, layer, linetype, lineweight, fill type,
// selection marker ...); each primitive is drawn with the traits in force
// when it is called, under the current model transform (pushModelTransform
// composes a transform with the one in force; popModelTransform returns to
// the previous one).
//
// The primitives answer true when the drawing should stop (the regeneration
// was aborted); a drawable then returns at once.
//
// Implementations: gi/gidraw.h (a generic drawing context over a sink, and a
// recording one for extents, snaps, explode and tests) and gi/svg.h.
#pragma once
#pragma GCC visibility push(default)

#include "db/cmcolor.h"
#include "db/dbid.h"
#include "ge/matrix3d.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"

class AcDbEntity;
class AcDbPolyline;
class AcDbDatabase;
class AcGiWorldDraw;
class AcGiViewportDraw;
class AcGiDrawableTraits;
class AcGiTextStyle;
class AcGiEdgeData;
class AcGiFaceData;
class AcGiVertexData;
struct resbuf;

enum AcGiRegenType {
    eAcGiRegenTypeInvalid = 0,
    kAcGiStandardDisplay = 2,
    kAcGiHideOrShadeCommand = 3,
    kAcGiRenderCommand = 4,
    kAcGiShadedDisplay = kAcGiRenderCommand,
    kAcGiForExplode = 5,
    kAcGiSaveWorldDrawForProxy = 6,
};

enum AcGiFillType { kAcGiFillAlways = 1, kAcGiFillNever = 2 };

enum AcGiArcType { kAcGiArcSimple = 0, kAcGiArcSector = 1, kAcGiArcChord = 2 };

// Bits a drawable's setAttributes answers.
enum AcGiDrawableFlags {
    kAcGiDrawableNone = 0,
    kAcGiDrawableIsInvisible = 1,
    kAcGiDrawableIsCompoundObject = 2,
    kAcGiDrawableViewIndependentViewportDraw = 4,
    kAcGiDrawableViewDependentViewportDraw = 8,
};

// Something that can be drawn: the host's graphics system calls
// setAttributes, then worldDraw, and viewportDraw for each viewport when
// worldDraw answered false.
class AcGiDrawable {
public:
    enum DrawableType { kGeometry = 0, kDistantLight, kPointLight, kSpotLight };
    virtual ~AcGiDrawable() = default;
    virtual Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) { return 0; }
    virtual bool worldDraw(AcGiWorldDraw* mode) { return true; }
    virtual void viewportDraw(AcGiViewportDraw* mode) {}
    virtual bool isPersistent() const { return false; }
    virtual AcDbObjectId id() const { return AcDbObjectId(); }
    virtual DrawableType drawableType() const { return kGeometry; }
};

// The traits of what is drawn next. Plot-style name types are the host's
// (0 by layer, 1 by block, 2 default, 3 by id), passed as int.
class AcGiSubEntityTraits {
public:
    virtual ~AcGiSubEntityTraits() = default;
    // An index colour (0 by block, 256 by layer, 1..255).
    virtual void setColor(Adesk::UInt16 color) = 0;
    virtual void setTrueColor(const AcCmColor& color) = 0;
    // The same through a colour value.
    virtual void setTrueColor(const AcCmEntityColor& color) {
        AcCmColor c;
        c.setEntityColor(color);
        setTrueColor(c);
    }
    virtual void setLayer(AcDbObjectId layerId) = 0;
    virtual void setLineType(AcDbObjectId linetypeId) = 0;
    virtual void setSelectionMarker(Adesk::LongPtr marker) = 0;
    virtual void setFillType(AcGiFillType fillType) = 0;
    virtual void setLineWeight(AcDb::LineWeight lw) = 0;
    virtual void setLineTypeScale(double scale = 1.0) = 0;
    virtual void setThickness(double thickness) = 0;
    virtual void setPlotStyleName(int type, AcDbObjectId id = AcDbObjectId()) = 0;

    virtual Adesk::UInt16 color() const = 0;
    virtual AcCmColor trueColor() const = 0;
    virtual AcDbObjectId layerId() const = 0;
    virtual AcDbObjectId lineTypeId() const = 0;
    virtual Adesk::LongPtr selectionMarker() const = 0;
    virtual AcGiFillType fillType() const = 0;
    virtual AcDb::LineWeight lineWeight() const = 0;
    virtual double lineTypeScale() const = 0;
    virtual double thickness() const = 0;
    virtual int plotStyleNameType() const = 0;
    virtual AcDbObjectId plotStyleNameId() const = 0;
};

// The traits a drawable's setAttributes fills.
class AcGiDrawableTraits : public AcGiSubEntityTraits {};

// What the drawing is for.
class AcGiContext {
public:
    virtual ~AcGiContext() = default;
    virtual bool isPsOut() const { return false; }
    virtual bool isPlotGeneration() const { return false; }
    virtual AcDbDatabase* database() const = 0;
    virtual bool isBoundaryClipping() const { return false; }
};

// A clip boundary: a polygon in the plane of the boundary's own
// coordinates (transform from the model), with optional front and back
// clipping distances.
class AcGiClipBoundary {
public:
    AcGePoint2dArray points;
    AcGeVector3d normal{0, 0, 1};
    AcGePoint3d point;
    AcGeMatrix3d xToClipSpace;
    AcGeMatrix3d clipSpaceToModel;
    bool drawBoundary = false;
    bool clippingFront = false, clippingBack = false;
    double frontClipZ = 0, backClipZ = 0;
};

// A lightweight description of a polyline for the geometry's polyline
// primitive: points, optional normal, base selection marker and a constant
// width (0 = thin).
class AcGiPolyline {
public:
    AcGiPolyline() = default;
    AcGiPolyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                 const AcGeVector3d* pNormal = nullptr, Adesk::LongPtr baseSubEntMarker = -1)
        : mCount(nbPoints), mPoints(pVertexList), mNormal(pNormal), mMarker(baseSubEntMarker) {}
    Adesk::UInt32 points() const { return mCount; }
    const AcGePoint3d* vertexList() const { return mPoints; }
    const AcGeVector3d* normal() const { return mNormal; }
    Adesk::LongPtr baseSubEntMarker() const { return mMarker; }
    double constantWidth() const { return mWidth; }
    void setConstantWidth(double w) { mWidth = w; }

private:
    Adesk::UInt32 mCount = 0;
    const AcGePoint3d* mPoints = nullptr;
    const AcGeVector3d* mNormal = nullptr;
    Adesk::LongPtr mMarker = -1;
    double mWidth = 0;
};

// The primitives common to world and viewport drawing.
class AcGiGeometry {
public:
    virtual ~AcGiGeometry() = default;

    virtual void getModelToWorldTransform(AcGeMatrix3d& m) const = 0;
    // Leaves m as it was when the model transform flattens space (a zero
    // scale factor) and so has no inverse.
    virtual void getWorldToModelTransform(AcGeMatrix3d& m) const = 0;
    // Composes with the transform in force: points drawn afterwards are
    // mapped by the current transform times the pushed one.
    virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) = 0;
    // The plane-to-world transform of the normal (the arbitrary-axis rule).
    virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
    virtual Adesk::Boolean popModelTransform() = 0;

    virtual Adesk::Boolean circle(const AcGePoint3d& center, double radius,
                                  const AcGeVector3d& normal) const = 0;
    virtual Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                  const AcGePoint3d& p3) const = 0;
    // sweepAngle counter-clockwise about the normal from startVector.
    virtual Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                       const AcGeVector3d& startVector, double sweepAngle,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                       const AcGePoint3d& end,
                                       AcGiArcType arcType = kAcGiArcSimple) const = 0;
    virtual Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                    const AcGeVector3d* pNormal = nullptr,
                                    Adesk::LongPtr lBaseSubEntMarker = -1) const = 0;
    virtual Adesk::Boolean polyline(const AcGiPolyline& polylineObj) const = 0;
    // A filled (fill type permitting) closed polygon.
    virtual Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const = 0;
    virtual Adesk::Boolean mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* pVertexList,
                                const AcGiEdgeData* pEdgeData = nullptr,
                                const AcGiFaceData* pFaceData = nullptr,
                                const AcGiVertexData* pVertexData = nullptr,
                                bool bAutoGenerateNormals = true) const = 0;
    // Faces: each entry of the face list is a count n followed by n vertex
    // indices (a negative count marks a hole).
    virtual Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,
                                 Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,
                                 const AcGiEdgeData* pEdgeData = nullptr,
                                 const AcGiFaceData* pFaceData = nullptr,
                                 const AcGiVertexData* pVertexData = nullptr, const resbuf* pResBuf = nullptr,
                                 bool bAutoGenerateNormals = true) const = 0;
    // Text of the given height and width factor (width), slanted by oblique
    // (radians), along direction in the plane of normal.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, double height, double width, double oblique,
                                const wchar_t* pMsg) const = 0;
    // Text in a style; length -1 = up to the terminating zero; raw = control
    // codes (%%d ...) shown as written.
    virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                const AcGeVector3d& direction, const wchar_t* pMsg, Adesk::Int32 length,
                                Adesk::Boolean raw, const AcGiTextStyle& pTextStyle) const = 0;
    virtual Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const = 0;
    virtual Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const = 0;
    // Segments fromIndex .. fromIndex + numSegs - 1 of a lightweight polyline
    // (numSegs 0: to the end), with its bulges and widths.
    virtual Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex = 0,
                                 Adesk::UInt32 numSegs = 0) const = 0;
    virtual Adesk::Boolean draw(AcGiDrawable* pDrawable) const = 0;
    // Draws a database entity (its own drawing, with its own properties).
    virtual Adesk::Boolean draw(AcDbEntity* pEntity) const = 0;
    virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) = 0;
    virtual void popClipBoundary() = 0;
    virtual Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) = 0;
};

class AcGiWorldGeometry : public AcGiGeometry {
public:
    // A drawable that draws nothing useful for extents can give them here
    // (two points: min and max).
    virtual void setExtents(AcGePoint3d* pNewExtents) const = 0;
};

// The view a viewport draw is made for.
class AcGiViewport {
public:
    virtual ~AcGiViewport() = default;
    virtual void getModelToEyeTransform(AcGeMatrix3d& m) const = 0;
    // Leaves m as it was when the model transform has no inverse.
    virtual void getEyeToModelTransform(AcGeMatrix3d& m) const = 0;
    virtual void getWorldToEyeTransform(AcGeMatrix3d& m) const = 0;
    virtual void getEyeToWorldTransform(AcGeMatrix3d& m) const = 0;
    virtual bool isPerspective() const { return false; }
    virtual void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldpt, AcGePoint2d& pixelArea,
                                          bool includePerspective = true) const = 0;
    virtual AcGePoint3d getCameraLocation() const = 0;
    virtual AcGePoint3d getCameraTarget() const = 0;
    virtual AcGeVector3d getCameraUpVector() const = 0;
    virtual Adesk::ULongPtr viewportId() const = 0;
    virtual Adesk::Int16 acadWindowId() const { return 1; }
    virtual void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const = 0;
    virtual double linetypeScaleMultiplier() const { return 1.0; }
};

class AcGiViewportGeometry : public AcGiGeometry {
public:
    // Polylines in eye and display coordinates (drawn as given).
    virtual Adesk::Boolean polylineEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
    virtual Adesk::Boolean polygonEye(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
    virtual Adesk::Boolean polylineDc(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
    virtual Adesk::Boolean polygonDc(Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const = 0;
};

class AcGiCommonDraw {
public:
    virtual ~AcGiCommonDraw() = default;
    virtual AcGiRegenType regenType() const = 0;
    virtual Adesk::Boolean regenAbort() const = 0;
    virtual AcGiSubEntityTraits& subEntityTraits() const = 0;
    virtual AcGiGeometry* rawGeometry() const = 0;
    virtual Adesk::Boolean isDragging() const = 0;
    virtual AcGiContext* context() = 0;
    virtual Adesk::UInt32 numberOfIsolines() const { return 4; }
    virtual double deviation(int type, const AcGePoint3d& pt) const { return 0.0; }
};

class AcGiWorldDraw : public AcGiCommonDraw {
public:
    virtual AcGiWorldGeometry& geometry() const = 0;
};

class AcGiViewportDraw : public AcGiCommonDraw {
public:
    virtual AcGiViewportGeometry& geometry() const = 0;
    virtual AcGiViewport& viewport() const = 0;
    virtual Adesk::UInt32 sequenceNumber() const { return 0; }
    virtual bool isValidId(Adesk::ULongPtr acgiId) const { return acgiId != 0; }
    virtual AcDbObjectId viewportObjectId() const { return AcDbObjectId(); }
};

// Opaque per-face/edge/vertex data of meshes and shells; this host draws
// their outlines only and ignores the data.
class AcGiEdgeData {};
class AcGiFaceData {};
class AcGiVertexData {};

#pragma GCC visibility pop
