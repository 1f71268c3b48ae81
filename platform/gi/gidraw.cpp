#include "gi/gidraw.h"
#include "ge/planegeom.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ge/getol.h"
#include "ge/plane.h"
#include "gi/textstyle.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct LayerInfo {
    bool ok = false;
    AcCmColor color;
    bool off = false, frozen = false;
    AcDb::LineWeight lineWeight = AcDb::kLnWtByLwDefault;
};

struct BlockTraits {
    AcCmColor color;
    AcDbObjectId layer, linetype;
    AcDb::LineWeight lineWeight;
};

// The traits object handed to drawables.
class TraitsImpl : public AcGiDrawableTraits {
public:
    AcGiTraitsState s;
    void setColor(Adesk::UInt16 color) override { s.color.setColorIndex(color); }
    using AcGiDrawableTraits::setTrueColor;
    void setTrueColor(const AcCmColor& color) override { s.color = color; }
    void setLayer(AcDbObjectId layerId) override { s.layer = layerId; }
    void setLineType(AcDbObjectId linetypeId) override { s.linetype = linetypeId; }
    void setSelectionMarker(Adesk::LongPtr marker) override { s.selectionMarker = marker; }
    void setFillType(AcGiFillType fillType) override { s.fillType = fillType; }
    void setLineWeight(AcDb::LineWeight lw) override { s.lineWeight = lw; }
    void setLineTypeScale(double scale) override { s.lineTypeScale = scale; }
    void setThickness(double thickness) override { s.thickness = thickness; }
    void setPlotStyleName(int type, AcDbObjectId id) override {
        s.plotStyleNameType = type;
        s.plotStyleNameId = id;
    }
    Adesk::UInt16 color() const override { return s.color.colorIndex(); }
    AcCmColor trueColor() const override { return s.color; }
    AcDbObjectId layerId() const override { return s.layer; }
    AcDbObjectId lineTypeId() const override { return s.linetype; }
    Adesk::LongPtr selectionMarker() const override { return s.selectionMarker; }
    AcGiFillType fillType() const override { return s.fillType; }
    AcDb::LineWeight lineWeight() const override { return s.lineWeight; }
    double lineTypeScale() const override { return s.lineTypeScale; }
    double thickness() const override { return s.thickness; }
    int plotStyleNameType() const override { return s.plotStyleNameType; }
    AcDbObjectId plotStyleNameId() const override { return s.plotStyleNameId; }
};

AcGeVector3d safeNormal(const AcGeVector3d& n) {
    double len = n.length();
    if (len <= ge::kZeroLength) return AcGeVector3d(0, 0, 1);
    return n / len;
}

// The X axis of n's entity coordinate system (the arbitrary-axis rule).
AcGeVector3d xAxisOf(const AcGeVector3d& n) {
    AcGeVector3d x, y;
    ge::arbitraryAxes(n, x, y);
    return x;
}

// Circle through three points: false when they are collinear.
bool circleOfThreePoints(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center,
                   double& radius, AcGeVector3d& normal) {
    AcGeVector3d ab = b - a, ac = c - a;
    AcGeVector3d n = ab.crossProduct(ac);
    double n2 = n.dotProduct(n);
    if (n2 <= ge::kZeroLength * ge::kZeroLength) return false;
    AcGeVector3d toCenter =
        (n.crossProduct(ab) * ac.dotProduct(ac) + ac.crossProduct(n) * ab.dotProduct(ab)) / (2 * n2);
    center = a + toCenter;
    radius = toCenter.length();
    normal = n / std::sqrt(n2);
    return true;
}

double angleAbout(const AcGeVector3d& from, const AcGeVector3d& to, const AcGeVector3d& normal) {
    AcGeVector3d y = normal.crossProduct(from);
    double a = std::atan2(to.dotProduct(y), to.dotProduct(from));
    if (a < 0) a += 2 * kPi;
    return a;
}

} // namespace

struct AcGiDrawContext::Impl {
    AcGiDrawContext* owner = nullptr;
    AcGiGeometrySink* sink = nullptr;
    AcDbDatabase* db = nullptr;    // given
    AcDbDatabase* curDb = nullptr; // of the entity being drawn
    TraitsImpl traits;
    std::vector<AcGeMatrix3d> transforms{AcGeMatrix3d()};
    std::vector<AcGiClipBoundary> clips;
    std::vector<BlockTraits> blocks;
    mutable std::map<AcDbObjectId, LayerInfo> layers;
    AcGiRegenType regenType = kAcGiStandardDisplay;
    bool dragging = false, abort = false;
    double pixelsPerUnit = 1.0;
    AcGeVector3d viewDir{0, 0, 1};
    long long count = 0;
    int entityDepth = 0;

    AcDbDatabase* database() const { return db ? db : curDb; }
    const LayerInfo& layer(AcDbObjectId id) const {
        auto it = layers.find(id);
        if (it != layers.end()) return it->second;
        LayerInfo info;
        AcDbLayerTableRecord* rec = nullptr;
        if (!id.isNull() && acdbOpenObject(rec, id, AcDb::kForRead) == Acad::eOk) {
            info.ok = true;
            info.color = rec->color();
            info.off = rec->isOff();
            info.frozen = rec->isFrozen();
            info.lineWeight = rec->lineWeight();
            rec->close();
        }
        return layers.emplace(id, info).first->second;
    }

    bool emit(AcGiPrimitive& p) {
        if (abort) return true;
        p.traits = traits.s;
        p.resolvedColor = owner->resolveColor(traits.s.color, traits.s.layer);
        p.resolvedLineWeight = owner->resolveLineWeight(traits.s.lineWeight, traits.s.layer);
        p.transform = transforms.back();
        p.clipDepth = static_cast<int>(clips.size());
        ++count;
        return sink->add(p);
    }

    bool polyline(Adesk::UInt32 n, const AcGePoint3d* pts, const AcGeVector3d* normal, Adesk::LongPtr marker,
                  double width, AcGiPrimitive::Kind kind = AcGiPrimitive::kPolyline) {
        if (n == 0 || pts == nullptr) return abort;
        AcGiPrimitive p;
        p.kind = kind;
        p.points.assign(pts, pts + n);
        if (normal) {
            p.normal = *normal;
            p.hasNormal = true;
        }
        p.marker = marker;
        p.constantWidth = width;
        return emit(p);
    }

    bool arc(const AcGePoint3d& c, double r, const AcGeVector3d& normal, const AcGeVector3d& start,
             double sweep, AcGiArcType type, bool full) {
        AcGiPrimitive p;
        p.kind = full ? AcGiPrimitive::kCircle : AcGiPrimitive::kArc;
        p.points.push_back(c);
        p.radius = r;
        p.normal = safeNormal(normal);
        p.hasNormal = true;
        AcGeVector3d sv = start - p.normal * start.dotProduct(p.normal);
        p.startVector = sv.length() <= ge::kZeroLength ? xAxisOf(p.normal) : sv / sv.length();
        p.sweep = full ? 2 * kPi : sweep;
        p.arcType = type;
        return emit(p);
    }

    bool text(const AcGePoint3d& pos, const AcGeVector3d& normal, const AcGeVector3d& dir, double height,
              double widthFactor, double oblique, const std::wstring& shown, const wchar_t* face) {
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kText;
        p.points.push_back(pos);
        p.normal = safeNormal(normal);
        p.hasNormal = true;
        p.direction = dir.length() <= ge::kZeroLength ? xAxisOf(p.normal) : dir / dir.length();
        p.height = height;
        p.widthFactor = widthFactor;
        p.oblique = oblique;
        p.text = shown;
        if (face) p.typeface = face;
        return emit(p);
    }

    bool pline(const AcDbPolyline& pl, Adesk::UInt32 from, Adesk::UInt32 numSegs) {
        unsigned nv = pl.numVerts();
        unsigned nseg = pl.numSegments();
        if (nv == 0) return abort;
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kPline;
        p.normal = safeNormal(pl.normal());
        p.hasNormal = true;
        double cw = 0;
        pl.getConstantWidth(cw);
        p.constantWidth = cw;
        if (nseg == 0 || from >= std::max(nseg, 1u)) {
            if (from != 0) return abort;
            AcGePoint3d pt;
            pl.getPointAt(0, pt);
            p.points.push_back(pt);
            p.bulges.push_back(0);
            p.startWidths.push_back(0);
            p.endWidths.push_back(0);
            return emit(p);
        }
        unsigned count = numSegs == 0 ? nseg - from : std::min<unsigned>(numSegs, nseg - from);
        p.closed = pl.isClosed() && from == 0 && count == nseg;
        unsigned lastVertex = p.closed ? nv - 1 : from + count;
        for (unsigned i = from; i <= lastVertex; ++i) {
            unsigned vi = i % nv;
            AcGePoint3d pt;
            double b = 0, sw = 0, ew = 0;
            pl.getPointAt(vi, pt);
            pl.getBulgeAt(vi, b);
            pl.getWidthsAt(vi, sw, ew);
            bool isSegStart = p.closed || i < from + count;
            p.points.push_back(pt);
            p.bulges.push_back(isSegStart ? b : 0);
            p.startWidths.push_back(isSegStart ? sw : 0);
            p.endWidths.push_back(isSegStart ? ew : 0);
        }
        return emit(p);
    }

    bool pushTransform(const AcGeMatrix3d& m) {
        transforms.push_back(transforms.back() * m);
        return false;
    }
    bool popTransform() {
        if (transforms.size() > 1) transforms.pop_back();
        return false;
    }

    bool drawEntity(AcDbEntity* ent);
    bool drawDrawable(AcGiDrawable* d);

    // Objects handed out.
    std::unique_ptr<AcGiWorldDraw> world;
    std::unique_ptr<AcGiViewportDraw> viewport;
};

namespace {

using Impl = AcGiDrawContext::Impl;

template <class Base> class GeometryImpl : public Base {
public:
    explicit GeometryImpl(Impl* c) : c(c) {}
    Impl* c;

    void getModelToWorldTransform(AcGeMatrix3d& m) const override { m = c->transforms.back(); }
    void getWorldToModelTransform(AcGeMatrix3d& m) const override {
        AcGeMatrix3d inverse;
        if (c->transforms.back().inverse(inverse, ge::kZeroLength)) m = inverse;
    }
    Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) override { return c->pushTransform(xMat); }
    Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override {
        return c->pushTransform(AcGeMatrix3d::planeToWorld(safeNormal(normal)));
    }
    Adesk::Boolean popModelTransform() override { return c->popTransform(); }

    Adesk::Boolean circle(const AcGePoint3d& center, double radius,
                          const AcGeVector3d& normal) const override {
        return c->arc(center, radius, normal, xAxisOf(normal), 2 * kPi, kAcGiArcSimple, true);
    }
    Adesk::Boolean circle(const AcGePoint3d& p1, const AcGePoint3d& p2,
                          const AcGePoint3d& p3) const override {
        AcGePoint3d ctr;
        double r;
        AcGeVector3d n;
        if (!circleOfThreePoints(p1, p2, p3, ctr, r, n)) return c->abort;
        return c->arc(ctr, r, n, p1 - ctr, 2 * kPi, kAcGiArcSimple, true);
    }
    Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                               const AcGeVector3d& startVector, double sweepAngle,
                               AcGiArcType arcType) const override {
        return c->arc(center, radius, normal, startVector, sweepAngle, arcType, false);
    }
    Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                               AcGiArcType arcType) const override {
        AcGePoint3d ctr;
        double r;
        AcGeVector3d n;
        if (!circleOfThreePoints(start, point, end, ctr, r, n)) {
            AcGePoint3d pts[2] = {start, end};
            return c->polyline(2, pts, nullptr, -1, 0);
        }
        double sweep = angleAbout((start - ctr).normal(), (end - ctr).normal(), n);
        return c->arc(ctr, r, n, start - ctr, sweep, arcType, false);
    }
    Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                            const AcGeVector3d* pNormal, Adesk::LongPtr marker) const override {
        return c->polyline(nbPoints, pVertexList, pNormal, marker, 0);
    }
    Adesk::Boolean polyline(const AcGiPolyline& pl) const override {
        return c->polyline(pl.points(), pl.vertexList(), pl.normal(), pl.baseSubEntMarker(),
                           pl.constantWidth());
    }
    Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const override {
        return c->polyline(nbPoints, pVertexList, nullptr, -1, 0, AcGiPrimitive::kPolygon);
    }
    Adesk::Boolean mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* pVertexList,
                        const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                        bool) const override {
        if (rows == 0 || columns == 0 || pVertexList == nullptr) return c->abort;
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kMesh;
        p.rows = rows;
        p.columns = columns;
        p.points.assign(pVertexList, pVertexList + static_cast<size_t>(rows) * columns);
        return c->emit(p);
    }
    Adesk::Boolean shell(Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList, Adesk::UInt32 faceListSize,
                         const Adesk::Int32* pFaceList, const AcGiEdgeData*, const AcGiFaceData*,
                         const AcGiVertexData*, const resbuf*, bool) const override {
        if (nbVertex == 0 || pVertexList == nullptr || pFaceList == nullptr) return c->abort;
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kShell;
        p.points.assign(pVertexList, pVertexList + nbVertex);
        // Keep only well-formed faces (indices inside the vertex list).
        for (Adesk::UInt32 i = 0; i < faceListSize;) {
            Adesk::Int32 n = std::abs(pFaceList[i]);
            if (n == 0 || i + 1 + static_cast<Adesk::UInt32>(n) > faceListSize) break;
            bool ok = true;
            for (Adesk::Int32 k = 0; k < n; ++k)
                ok = ok && pFaceList[i + 1 + k] >= 0 &&
                     static_cast<Adesk::UInt32>(pFaceList[i + 1 + k]) < nbVertex;
            if (ok) p.faces.insert(p.faces.end(), pFaceList + i, pFaceList + i + 1 + n);
            i += 1 + static_cast<Adesk::UInt32>(n);
        }
        return c->emit(p);
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, double height, double width, double oblique,
                        const wchar_t* pMsg) const override {
        return c->text(position, normal, direction, height, width, oblique, acgiShownText(pMsg), nullptr);
    }
    Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal,
                        const AcGeVector3d& direction, const wchar_t* pMsg, Adesk::Int32 length,
                        Adesk::Boolean raw, const AcGiTextStyle& style) const override {
        const wchar_t* face = style.typeface()[0] ? style.typeface() : nullptr;
        return c->text(position, normal, direction, style.textSize(), style.xScale(), style.obliquingAngle(),
                       acgiShownText(pMsg, length, raw != 0), face);
    }
    Adesk::Boolean xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const override {
        AcGePoint3d pts[2] = {p1, p2};
        return c->polyline(2, pts, nullptr, -1, 0, AcGiPrimitive::kXline);
    }
    Adesk::Boolean ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const override {
        AcGePoint3d pts[2] = {basePoint, throughPoint};
        return c->polyline(2, pts, nullptr, -1, 0, AcGiPrimitive::kRay);
    }
    Adesk::Boolean pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex,
                         Adesk::UInt32 numSegs) const override {
        return c->pline(lwBuf, fromIndex, numSegs);
    }
    Adesk::Boolean draw(AcGiDrawable* pDrawable) const override { return !c->drawDrawable(pDrawable); }
    Adesk::Boolean draw(AcDbEntity* pEntity) const override { return !c->drawEntity(pEntity); }
    Adesk::Boolean pushClipBoundary(AcGiClipBoundary* pBoundary) override {
        if (pBoundary == nullptr) return false;
        c->clips.push_back(*pBoundary);
        return true;
    }
    void popClipBoundary() override {
        if (!c->clips.empty()) c->clips.pop_back();
    }
    Adesk::Boolean worldLine(const AcGePoint3d pnts[2]) override {
        // World coordinates: drawn with the identity transform.
        c->transforms.push_back(AcGeMatrix3d());
        bool r = c->polyline(2, pnts, nullptr, -1, 0);
        c->transforms.pop_back();
        return r;
    }
};

class WorldGeometryImpl : public GeometryImpl<AcGiWorldGeometry> {
public:
    using GeometryImpl::GeometryImpl;
    void setExtents(AcGePoint3d* pNewExtents) const override {
        if (pNewExtents == nullptr) return;
        AcGiPrimitive p;
        p.kind = AcGiPrimitive::kExtents;
        p.points = {pNewExtents[0], pNewExtents[1]};
        c->emit(p);
    }
};

class ViewportGeometryImpl : public GeometryImpl<AcGiViewportGeometry> {
public:
    using GeometryImpl::GeometryImpl;
    // Eye coordinates: this host's views look down their direction at the
    // world origin, so eye points are drawn as world points of the plan;
    // display coordinates are pixels (divided by the pixels per unit).
    Adesk::Boolean eye(Adesk::UInt32 n, const AcGePoint3d* pts, double scale,
                       AcGiPrimitive::Kind kind) const {
        if (n == 0 || pts == nullptr) return c->abort;
        std::vector<AcGePoint3d> world(pts, pts + n);
        for (auto& p : world)
            p = AcGePoint3d(p.x * scale, p.y * scale, p.z * scale);
        c->transforms.push_back(AcGeMatrix3d());
        bool r = c->polyline(n, world.data(), nullptr, -1, 0, kind);
        c->transforms.pop_back();
        return r;
    }
    Adesk::Boolean polylineEye(Adesk::UInt32 n, const AcGePoint3d* p) const override {
        return eye(n, p, 1.0, AcGiPrimitive::kPolyline);
    }
    Adesk::Boolean polygonEye(Adesk::UInt32 n, const AcGePoint3d* p) const override {
        return eye(n, p, 1.0, AcGiPrimitive::kPolygon);
    }
    Adesk::Boolean polylineDc(Adesk::UInt32 n, const AcGePoint3d* p) const override {
        return eye(n, p, 1.0 / c->pixelsPerUnit, AcGiPrimitive::kPolyline);
    }
    Adesk::Boolean polygonDc(Adesk::UInt32 n, const AcGePoint3d* p) const override {
        return eye(n, p, 1.0 / c->pixelsPerUnit, AcGiPrimitive::kPolygon);
    }
};

class ContextImpl : public AcGiContext {
public:
    explicit ContextImpl(Impl* c) : c(c) {}
    Impl* c;
    AcDbDatabase* database() const override { return c->database(); }
};

class ViewportImpl : public AcGiViewport {
public:
    explicit ViewportImpl(Impl* c) : c(c) {}
    Impl* c;
    AcGeMatrix3d worldToEye() const { return AcGeMatrix3d::worldToPlane(safeNormal(c->viewDir)); }
    void getModelToEyeTransform(AcGeMatrix3d& m) const override { m = worldToEye() * c->transforms.back(); }
    void getEyeToModelTransform(AcGeMatrix3d& m) const override {
        AcGeMatrix3d inverse;
        if ((worldToEye() * c->transforms.back()).inverse(inverse, ge::kZeroLength)) m = inverse;
    }
    void getWorldToEyeTransform(AcGeMatrix3d& m) const override { m = worldToEye(); }
    // The view's axes are orthonormal: always invertible.
    void getEyeToWorldTransform(AcGeMatrix3d& m) const override { m = worldToEye().inverse(); }
    void getNumPixelsInUnitSquare(const AcGePoint3d&, AcGePoint2d& pixelArea, bool) const override {
        pixelArea = AcGePoint2d(c->pixelsPerUnit, c->pixelsPerUnit);
    }
    AcGePoint3d getCameraLocation() const override { return AcGePoint3d::kOrigin + safeNormal(c->viewDir); }
    AcGePoint3d getCameraTarget() const override { return AcGePoint3d::kOrigin; }
    // The host's first model-space viewport window (CVPORT's default).
    Adesk::Int16 acadWindowId() const override { return 2; }
    AcGeVector3d getCameraUpVector() const override {
        AcGeVector3d n = safeNormal(c->viewDir);
        return n.crossProduct(xAxisOf(n));
    }
    Adesk::ULongPtr viewportId() const override { return 1; }
    void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const override {
        lowerLeft = AcGePoint2d(0, 0);
        upperRight = AcGePoint2d(1023, 767);
    }
};

template <class Base> class CommonDrawImpl : public Base {
public:
    explicit CommonDrawImpl(Impl* c) : c(c), ctx(c) {}
    Impl* c;
    ContextImpl ctx;
    AcGiRegenType regenType() const override { return c->regenType; }
    Adesk::Boolean regenAbort() const override { return c->abort; }
    AcGiSubEntityTraits& subEntityTraits() const override { return c->traits; }
    Adesk::Boolean isDragging() const override { return c->dragging; }
    AcGiContext* context() override { return &ctx; }
};

class WorldDrawImpl : public CommonDrawImpl<AcGiWorldDraw> {
public:
    explicit WorldDrawImpl(Impl* c) : CommonDrawImpl(c), geom(c) {}
    mutable WorldGeometryImpl geom;
    AcGiWorldGeometry& geometry() const override { return geom; }
    AcGiGeometry* rawGeometry() const override { return &geom; }
};

class ViewportDrawImpl : public CommonDrawImpl<AcGiViewportDraw> {
public:
    explicit ViewportDrawImpl(Impl* c) : CommonDrawImpl(c), geom(c), vp(c) {}
    mutable ViewportGeometryImpl geom;
    mutable ViewportImpl vp;
    AcGiViewportGeometry& geometry() const override { return geom; }
    AcGiGeometry* rawGeometry() const override { return &geom; }
    AcGiViewport& viewport() const override { return vp; }
};

} // namespace

bool Impl::drawDrawable(AcGiDrawable* d) {
    if (d == nullptr) return !abort;
    TraitsImpl saved = traits;
    Adesk::UInt32 flags = d->setAttributes(&traits);
    if (!(flags & kAcGiDrawableIsInvisible)) {
        if (!d->worldDraw(world.get()) && !abort) d->viewportDraw(viewport.get());
    }
    traits = saved;
    return !abort;
}

// How often the world-draw hook ran on this thread (entitydraw.cpp).
int acgiWorldDrawHookRuns();

bool Impl::drawEntity(AcDbEntity* ent) {
    if (ent == nullptr || abort) return !abort;
    if (entityDepth > 64) return true; // a block that contains itself
    if (ent->visibility() == AcDb::kInvisible) return true;
    AcDbDatabase* savedDb = curDb;
    if (ent->database()) curDb = ent->database();
    AcDbObjectId layerId = owner->effectiveLayer(ent->layerId());
    bool frozen = false;
    bool hidden = owner->layerHidden(layerId, &frozen);
    bool isRef = AcDbBlockReference::cast(ent) != nullptr;
    if (frozen || (hidden && !isRef)) {
        curDb = savedDb;
        return true;
    }
    TraitsImpl saved = traits;
    AcCmColor color = ent->color();
    AcDbObjectId linetype = ent->linetypeId();
    AcDb::LineWeight lw = ent->lineWeight();
    if (!blocks.empty()) {
        const BlockTraits& b = blocks.back();
        if (color.isByBlock()) color = b.color;
        if (!curDb || linetype == curDb->byBlockLinetype())
            linetype = b.linetype.isNull() ? linetype : b.linetype;
        if (lw == AcDb::kLnWtByBlock) lw = b.lineWeight;
    }
    traits.s.layer = layerId;
    traits.s.color = color;
    traits.s.linetype = linetype;
    traits.s.lineWeight = lw;
    traits.s.lineTypeScale = ent->linetypeScale();
    traits.s.thickness = 0;
    traits.s.selectionMarker = 0;
    ++entityDepth;
    bool drawn = true;
    long long before = count;
    Adesk::UInt32 flags = ent->setAttributes(&traits);
    if (!(flags & kAcGiDrawableIsInvisible)) {
        int hookRuns = acgiWorldDrawHookRuns();
        if (!ent->worldDraw(world.get()) && !abort) ent->viewportDraw(viewport.get());
        // The database's own entities draw through the world-draw hook; an
        // entity derived from one whose worldDraw drew nothing and never
        // reached the hook is drawn as its base kind.
        if (count == before && !abort && acgiWorldDrawHookRuns() == hookRuns)
            acgiDrawBuiltinEntity(ent, world.get(), &drawn);
    }
    --entityDepth;
    traits = saved;
    curDb = savedDb;
    return drawn && !abort;
}

AcGiDrawContext::AcGiDrawContext(AcGiGeometrySink* sink, AcDbDatabase* db) : mImpl(std::make_unique<Impl>()) {
    mImpl->owner = this;
    mImpl->sink = sink;
    mImpl->db = db;
    mImpl->world = std::make_unique<WorldDrawImpl>(mImpl.get());
    mImpl->viewport = std::make_unique<ViewportDrawImpl>(mImpl.get());
}

AcGiDrawContext::~AcGiDrawContext() = default;

AcGiWorldDraw* AcGiDrawContext::worldDraw() {
    return mImpl->world.get();
}
AcGiViewportDraw* AcGiDrawContext::viewportDraw() {
    return mImpl->viewport.get();
}
AcGiDrawableTraits& AcGiDrawContext::traits() {
    return mImpl->traits;
}
AcDbDatabase* AcGiDrawContext::database() const {
    return mImpl->database();
}
void AcGiDrawContext::setRegenType(AcGiRegenType type) {
    mImpl->regenType = type;
}
void AcGiDrawContext::setDragging(bool dragging) {
    mImpl->dragging = dragging;
}
void AcGiDrawContext::setAbort(bool abort) {
    mImpl->abort = abort;
}
void AcGiDrawContext::setPixelsPerUnit(double pixels) {
    mImpl->pixelsPerUnit = pixels > 0 ? pixels : 1.0;
}
void AcGiDrawContext::setViewDirection(const AcGeVector3d& dir) {
    mImpl->viewDir = safeNormal(dir);
}
bool AcGiDrawContext::drawEntity(AcDbEntity* pEntity) {
    return mImpl->drawEntity(pEntity);
}
bool AcGiDrawContext::drawDrawable(AcGiDrawable* pDrawable) {
    return mImpl->drawDrawable(pDrawable);
}
AcGeMatrix3d AcGiDrawContext::modelTransform() const {
    return mImpl->transforms.back();
}
int AcGiDrawContext::clipDepth() const {
    return static_cast<int>(mImpl->clips.size());
}

void AcGiDrawContext::pushBlockTraits(const AcCmColor& color, AcDbObjectId layer, AcDbObjectId linetype,
                                      AcDb::LineWeight lw) {
    mImpl->blocks.push_back({resolveColor(color, layer), layer, linetype, resolveLineWeight(lw, layer)});
}

void AcGiDrawContext::popBlockTraits() {
    if (!mImpl->blocks.empty()) mImpl->blocks.pop_back();
}

AcGiDrawContext* AcGiDrawContext::of(AcGiCommonDraw* draw) {
    if (auto* w = dynamic_cast<WorldDrawImpl*>(draw)) return w->c->owner;
    if (auto* v = dynamic_cast<ViewportDrawImpl*>(draw)) return v->c->owner;
    return nullptr;
}

AcCmColor AcGiDrawContext::resolveColor(const AcCmColor& color, AcDbObjectId layer) const {
    if (color.isByBlock()) {
        if (!mImpl->blocks.empty()) return mImpl->blocks.back().color;
        AcCmColor fg;
        fg.setColorIndex(7);
        return fg;
    }
    if (color.isByLayer()) {
        const LayerInfo& info = mImpl->layer(layer);
        if (!info.ok) return color;
        AcCmColor c = info.color;
        if (c.isByACI() && (c.colorIndex() == 0 || c.colorIndex() > 255)) c.setColorIndex(7);
        return c;
    }
    return color;
}

AcDb::LineWeight AcGiDrawContext::resolveLineWeight(AcDb::LineWeight lw, AcDbObjectId layer) const {
    if (lw == AcDb::kLnWtByBlock)
        lw = mImpl->blocks.empty() ? AcDb::kLnWtByLwDefault : mImpl->blocks.back().lineWeight;
    if (lw == AcDb::kLnWtByLayer) {
        const LayerInfo& info = mImpl->layer(layer);
        lw = info.ok ? info.lineWeight : AcDb::kLnWtByLwDefault;
    }
    if (lw < 0) lw = AcDb::kLnWt025;
    return lw;
}

bool AcGiDrawContext::layerHidden(AcDbObjectId layer, bool* frozen) const {
    const LayerInfo& info = mImpl->layer(layer);
    if (frozen) *frozen = info.ok && info.frozen;
    return info.ok && (info.off || info.frozen);
}

AcDbObjectId AcGiDrawContext::effectiveLayer(AcDbObjectId layer) const {
    if (mImpl->blocks.empty()) return layer;
    AcDbDatabase* db = mImpl->database();
    if (db && layer == db->layerZero()) return mImpl->blocks.back().layer;
    return layer;
}

// Recording -------------------------------------------------------------------

AcGiRecordingDraw::AcGiRecordingDraw(AcDbDatabase* db) : AcGiDrawContext(&mSink, db) {}
AcGiRecordingDraw::~AcGiRecordingDraw() = default;

bool AcGiRecordingDraw::extents(AcGePoint3d& minPt, AcGePoint3d& maxPt) const {
    std::vector<AcGePoint3d> pts;
    for (const auto& p : mSink.records)
        acgiPrimitiveOutline(p, pts);
    if (pts.empty()) return false;
    minPt = maxPt = pts.front();
    for (const auto& p : pts) {
        minPt = AcGePoint3d(std::min(minPt.x, p.x), std::min(minPt.y, p.y), std::min(minPt.z, p.z));
        maxPt = AcGePoint3d(std::max(maxPt.x, p.x), std::max(maxPt.y, p.y), std::max(maxPt.z, p.z));
    }
    return true;
}

std::vector<AcGePoint3d> AcGiPrimitive::worldPoints() const {
    std::vector<AcGePoint3d> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(transform * p);
    return out;
}

namespace {

// Points of an arc about c from the start vector u (length r) through the
// signed sweep about n, mapped by m: samples plus the exact extremes along
// each world axis.
void arcOutline(const AcGeMatrix3d& m, const AcGePoint3d& c, const AcGeVector3d& u, const AcGeVector3d& n,
                double sweep, double chordTol, std::vector<AcGePoint3d>& out) {
    AcGeVector3d v = safeNormal(n).crossProduct(u);
    double r = u.length();
    auto at = [&](double t) { return m * (c + u * std::cos(t) + v * std::sin(t)); };
    int steps = 64;
    if (chordTol > 0 && r > chordTol) {
        double step = 2 * std::acos(1 - chordTol / r);
        // at most about 6,300 samples to a whole circle
        constexpr double kMinStep = 0.001; // radians
        steps = static_cast<int>(std::ceil(2 * kPi / std::max(step, kMinStep)));
    }
    int count = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (2 * kPi) * steps)));
    for (int i = 0; i <= count; ++i)
        out.push_back(at(sweep * i / count));
    AcGeVector3d mu = m * u, mv = m * v;
    for (int k = 0; k < 3; ++k) {
        double t0 = std::atan2(mv[k], mu[k]);
        for (double t : {t0, t0 + kPi, t0 - kPi, t0 + 2 * kPi, t0 - 2 * kPi}) {
            if ((sweep >= 0 && t >= 0 && t <= sweep) || (sweep < 0 && t <= 0 && t >= sweep))
                out.push_back(at(t));
        }
    }
}

} // namespace

void acgiPrimitiveOutline(const AcGiPrimitive& p, std::vector<AcGePoint3d>& out, double chordTol) {
    const AcGeMatrix3d& m = p.transform;
    switch (p.kind) {
    case AcGiPrimitive::kCircle:
    case AcGiPrimitive::kArc:
        if (p.points.empty()) return;
        arcOutline(m, p.points[0], p.startVector * p.radius, p.normal, p.sweep, chordTol, out);
        return;
    case AcGiPrimitive::kText: {
        if (p.points.empty()) return;
        AcGiTextStyle style;
        style.setTextSize(p.height);
        style.setXScale(p.widthFactor);
        style.setObliquingAngle(p.oblique);
        AcGePoint3d ll, ur;
        style.textBox(p.text.c_str(), ll, ur, -1, true);
        AcGeVector3d up = p.normal.crossProduct(p.direction);
        const AcGePoint3d& o = p.points[0];
        for (auto [x, y] :
             {std::pair{ll.x, ll.y}, std::pair{ur.x, ll.y}, std::pair{ur.x, ur.y}, std::pair{ll.x, ur.y}})
            out.push_back(m * (o + p.direction * x + up * y));
        return;
    }
    case AcGiPrimitive::kPline: {
        size_t n = p.points.size();
        for (size_t i = 0; i < n; ++i) {
            out.push_back(m * p.points[i]);
            double b = i < p.bulges.size() ? p.bulges[i] : 0;
            size_t j = i + 1 < n ? i + 1 : (p.closed ? 0 : n);
            AcGePoint3d c;
            double theta;
            if (j == n ||
                !ge::bulgeToArc(p.points[i], p.points[j], b, safeNormal(p.normal), ge::kTightTol, c, theta))
                continue;
            arcOutline(m, c, p.points[i] - c, p.normal, theta, chordTol, out);
        }
        return;
    }
    default:
        for (const auto& pt : p.points)
            out.push_back(m * pt);
        return;
    }
}
