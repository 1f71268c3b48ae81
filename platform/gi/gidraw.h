// A drawing context: the world draw, viewport draw, geometry and traits of
// gi/acgi.h over a sink that receives each primitive with the traits and
// model transform it was drawn with.
//
// AcGiDrawContext keeps the traits, the model-transform stack and the clip
// stack, resolves colours (by layer through the layer table, by block
// through the block references being drawn, index 7 stays 7) and hands each
// primitive to its sink as an AcGiPrimitive. Database entities drawn through
// the geometry's draw (or drawEntity) take their layer, colour, linetype and
// lineweight from their own properties; an entity on an off or frozen layer
// is not drawn (the contents of a block reference on an off layer are,
// except what lies on layer "0" and so inherits the off layer).
//
// AcGiRecordingDraw is a context whose sink keeps every primitive in order:
// for extents, object snaps, explode and tests.
#pragma once
#pragma GCC visibility push(default)

#include "gi/acgi.h"

#include <memory>
#include <string>
#include <vector>

// The traits in force for a primitive.
struct AcGiTraitsState {
    AcCmColor color;    // as set (may be by layer / by block)
    AcDbObjectId layer; // as set
    AcDbObjectId linetype;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
    double lineTypeScale = 1.0;
    double thickness = 0.0;
    AcGiFillType fillType = kAcGiFillNever;
    Adesk::LongPtr selectionMarker = 0;
    int plotStyleNameType = 0;
    AcDbObjectId plotStyleNameId;
};

// One drawn primitive. Coordinates are model coordinates: `transform` maps
// them to world coordinates.
struct AcGiPrimitive {
    enum Kind { kPolyline, kPolygon, kCircle, kArc, kText, kXline, kRay, kPline, kMesh, kShell, kExtents };
    Kind kind = kPolyline;
    AcGiTraitsState traits;
    // The colour after resolving by layer and by block: an index (1..255)
    // or an RGB colour; by layer only when the layer cannot be read.
    AcCmColor resolvedColor;
    AcDb::LineWeight resolvedLineWeight = AcDb::kLnWt025;
    AcGeMatrix3d transform;
    // Polyline, polygon, pline, mesh and shell vertices; circle and arc:
    // the centre; xline: two points; ray: base and through point; text: the
    // insertion point; extents: min and max.
    std::vector<AcGePoint3d> points;
    AcGeVector3d normal{0, 0, 1};
    bool hasNormal = false;
    Adesk::LongPtr marker = -1;
    // Circle and arc.
    double radius = 0;
    AcGeVector3d startVector{1, 0, 0};
    double sweep = 0;
    AcGiArcType arcType = kAcGiArcSimple;
    // Polyline (AcGiPolyline) and pline: constant width; pline: bulges and
    // start/end widths per vertex, closed flag.
    double constantWidth = 0;
    std::vector<double> bulges, startWidths, endWidths;
    bool closed = false;
    // Text: the shown string (control codes resolved), direction, height,
    // width factor, obliquing angle (radians), typeface of the style.
    std::wstring text;
    AcGeVector3d direction{1, 0, 0};
    double height = 0, widthFactor = 1, oblique = 0;
    std::wstring typeface;
    // Mesh rows/columns; shell face list.
    Adesk::UInt32 rows = 0, columns = 0;
    std::vector<Adesk::Int32> faces;
    // Nesting depth of clip boundaries in force.
    int clipDepth = 0;

    // The points mapped to world coordinates.
    std::vector<AcGePoint3d> worldPoints() const;
};

class AcGiGeometrySink {
public:
    virtual ~AcGiGeometrySink() = default;
    // Answers true to stop the drawing.
    virtual bool add(const AcGiPrimitive& primitive) = 0;
};

class AcGiDrawContext {
public:
    // The database is the drawing's (for layers, layer "0", regen state);
    // null: the entities' own database, else none.
    explicit AcGiDrawContext(AcGiGeometrySink* sink, AcDbDatabase* db = nullptr);
    virtual ~AcGiDrawContext();
    AcGiDrawContext(const AcGiDrawContext&) = delete;
    AcGiDrawContext& operator=(const AcGiDrawContext&) = delete;

    AcGiWorldDraw* worldDraw();
    AcGiViewportDraw* viewportDraw();
    AcGiDrawableTraits& traits();
    AcDbDatabase* database() const;

    void setRegenType(AcGiRegenType type);
    void setDragging(bool dragging);
    // Makes regenAbort() answer true (and every primitive answer true).
    void setAbort(bool abort);
    // The viewport's scale: pixels per drawing unit (default 1), and the
    // view direction (camera − target, default +Z). The viewport draw's
    // viewport is window 2, the host's first model-space viewport.
    void setPixelsPerUnit(double pixels);
    void setViewDirection(const AcGeVector3d& dir);

    // Draws a database entity with its own properties (see above): by its
    // setAttributes, worldDraw and, when that answers false, viewportDraw;
    // when that draws nothing and the entity is one of the database's own
    // kinds (or derives from one), by acgiDrawBuiltinEntity. False when the
    // drawing was aborted.
    bool drawEntity(AcDbEntity* pEntity);
    bool drawDrawable(AcGiDrawable* pDrawable);

    // The model transform in force.
    AcGeMatrix3d modelTransform() const;
    int clipDepth() const;

    // While a block reference's contents are drawn: what "by block" and
    // layer "0" stand for (the reference's resolved colour, layer,
    // linetype and lineweight).
    void pushBlockTraits(const AcCmColor& color, AcDbObjectId layer, AcDbObjectId linetype,
                         AcDb::LineWeight lw);
    void popBlockTraits();
    // The context of a world or viewport draw made by an AcGiDrawContext
    // (null for other implementations).
    static AcGiDrawContext* of(AcGiCommonDraw* draw);

    // The colour and lineweight a primitive drawn now would get.
    AcCmColor resolveColor(const AcCmColor& color, AcDbObjectId layer) const;
    AcDb::LineWeight resolveLineWeight(AcDb::LineWeight lw, AcDbObjectId layer) const;
    // Whether the layer is off or frozen.
    bool layerHidden(AcDbObjectId layer, bool* frozen = nullptr) const;
    // The effective layer of an entity's layer id (layer "0" inside a block
    // reference is the reference's).
    AcDbObjectId effectiveLayer(AcDbObjectId layer) const;

    struct Impl;
    Impl* impl() const { return mImpl.get(); }

private:
    std::unique_ptr<Impl> mImpl;
};

// A context that records every primitive.
class AcGiRecordingDraw : public AcGiDrawContext {
public:
    explicit AcGiRecordingDraw(AcDbDatabase* db = nullptr);
    ~AcGiRecordingDraw() override;

    const std::vector<AcGiPrimitive>& primitives() const { return mSink.records; }
    void clear() { mSink.records.clear(); }
    // The world extents of what was recorded (false when nothing was):
    // arcs and circles by their true bounds, texts by their fixed-metric
    // boxes, xlines and rays by their defining points.
    bool extents(AcGePoint3d& minPt, AcGePoint3d& maxPt) const;

private:
    struct Sink : AcGiGeometrySink {
        std::vector<AcGiPrimitive> records;
        bool add(const AcGiPrimitive& p) override {
            records.push_back(p);
            return false;
        }
    } mSink;
};

// The world-coordinate outline of a primitive as points (arcs and circles
// sampled to within `chordTol` of the curve, texts as their four box
// corners, plines with their arcs); used for extents and simple snaps.
void acgiPrimitiveOutline(const AcGiPrimitive& p, std::vector<AcGePoint3d>& out, double chordTol = 0.0);

// Draws the built-in entities of the database through the geometry of the
// given drawing (line, arc, circle, lightweight polyline, 2d and 3d
// polyline, ellipse, point, text, attribute, mtext, block reference with
// its attributes, minsert, solid, trace, 3d face, xline, ray, hatch,
// rotated and aligned dimension, region, viewport frame, raster image and
// wipeout frames). False when the
// entity is not one of them; drawn is set to false when the drawing was
// aborted.
bool acgiDrawBuiltinEntity(AcDbEntity* pEntity, AcGiWorldDraw* mode, bool* drawn = nullptr);

#pragma GCC visibility pop
