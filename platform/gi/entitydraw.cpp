// The built-in entities drawn through the geometry of a world draw.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "db/dbproxypicture.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "gi/gidraw.h"
#include "gi/textstyle.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The alignment of the justified text being drawn on this thread (see
// acgiDrawnTextAnchor).
struct TextAnchor {
    AcGePoint3d at;
    double share = 0;
};
thread_local TextAnchor t_textAnchor;

AcGeVector3d unitOr(const AcGeVector3d& v, const AcGeVector3d& fallback) {
    double len = v.length();
    return len <= ge::kZeroLength ? fallback : v / len;
}

AcGiTextStyle styleOf(AcDbObjectId styleId, double height, double widthFactor, double oblique) {
    AcGiTextStyle style;
    if (!styleId.isNull()) fromAcDbTextStyle(style, styleId);
    style.setTextSize(height);
    style.setXScale(widthFactor);
    style.setObliquingAngle(oblique);
    return style;
}

bool drawText(const AcDbText* t, AcGiWorldDraw* mode) {
    AcGeVector3d n = unitOr(t->normal(), AcGeVector3d(0, 0, 1));
    AcGeVector3d ox, oy;
    ge::arbitraryAxes(n, ox, oy);
    AcGeVector3d dir = ox * std::cos(t->rotation()) + oy * std::sin(t->rotation());
    double wf = t->widthFactor();
    AcGiTextStyle style = styleOf(t->textStyle(), t->height(), wf, t->oblique());
    AcGePoint3d pos = t->position();
    if (t->isMirroredInX()) {
        // Drawn backwards: the direction turns round, the start moves to
        // the other end of the box.
        AcGePoint2d ext = style.extents(t->textStringConst());
        pos = pos + dir * ext.x;
        dir = -dir;
    } else if (!t->isDefaultAlignment()) {
        // A centred, middle or right-aligned text stands at its alignment
        // point, on its base line (a middle or top text's line lies below
        // the point).
        const AcDb::TextHorzMode h = t->horizontalMode();
        const AcDb::TextVertMode v = t->verticalMode();
        const double share = h == AcDb::kTextCenter || h == AcDb::kTextMid ? 0.5 : h == AcDb::kTextRight ? 1.0 : 0.0;
        const double rise = h == AcDb::kTextMid || v == AcDb::kTextVertMid ? 0.5
                            : v == AcDb::kTextTop                          ? 1.0
                            : v == AcDb::kTextBottom                       ? -0.2
                                                                           : 0.0;
        if (share > 0) t_textAnchor = {t->alignmentPoint() - n.crossProduct(dir) * (t->height() * rise), share};
    }
    const bool stop = mode->geometry().text(pos, n, dir, t->textStringConst(), -1, false, style) != 0;
    t_textAnchor = TextAnchor();
    return stop;
}

bool drawMText(const AcDbMText* mt, AcGiWorldDraw* mode) {
    AcString plain = mt->text();
    std::wstring all(plain.GetString());
    std::vector<std::wstring> lines;
    size_t start = 0;
    for (;;) {
        size_t nl = all.find(L'\n', start);
        lines.push_back(all.substr(start, nl == std::wstring::npos ? std::wstring::npos : nl - start));
        if (nl == std::wstring::npos) break;
        start = nl + 1;
    }
    double h = mt->textHeight();
    double spacing = h * 5.0 / 3.0 * (mt->lineSpacingFactor() > 0 ? mt->lineSpacingFactor() : 1.0);
    AcGeVector3d n = unitOr(mt->normal(), AcGeVector3d(0, 0, 1));
    AcGeVector3d dir = mt->direction();
    if (dir.length() <= ge::kZeroLength) {
        AcGeVector3d ox, oy;
        ge::arbitraryAxes(n, ox, oy);
        dir = ox * std::cos(mt->rotation()) + oy * std::sin(mt->rotation());
    }
    dir = unitOr(dir, AcGeVector3d(1, 0, 0));
    AcGeVector3d up = n.crossProduct(dir);
    int a = static_cast<int>(mt->attachment());
    if (a < 1 || a > 9) a = 1;
    int col = (a - 1) % 3, row = (a - 1) / 3;
    double blockHeight = h + spacing * static_cast<double>(lines.size() - 1);
    double top = row == 0 ? 0 : row == 1 ? blockHeight / 2 : blockHeight;
    AcGiTextStyle style = styleOf(mt->textStyle(), h, 1.0, 0.0);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        double w = style.extents(lines[i].c_str(), false, -1, true).x;
        double dx = col == 0 ? 0 : col == 1 ? -w / 2 : -w;
        double dy = top - h - spacing * static_cast<double>(i);
        AcGePoint3d pos = mt->location() + dir * dx + up * dy;
        if (mode->geometry().text(pos, n, dir, lines[i].c_str(), -1, true, style)) return true;
    }
    return false;
}

// The blocks whose contents are being drawn on this thread: a block that
// (through its references) contains itself is drawn once.
thread_local std::vector<AcDbObjectId> tActiveBlocks;

bool drawBlockReference(AcDbBlockReference* ref, AcGiWorldDraw* mode) {
    AcGiDrawContext* ctx = AcGiDrawContext::of(mode);
    AcDbBlockTableRecord* btr = nullptr;
    bool aborted = false;
    AcDbObjectId blockId = ref->blockTableRecord();
    bool active = std::find(tActiveBlocks.begin(), tActiveBlocks.end(), blockId) != tActiveBlocks.end();
    if (!active && acdbOpenObject(btr, blockId, AcDb::kForRead) == Acad::eOk) {
        tActiveBlocks.push_back(blockId);
        AcDbObjectIdArray ids = btr->entityIds();
        btr->close();
        AcGiWorldGeometry& geom = mode->geometry();
        geom.pushModelTransform(ref->blockTransform());
        if (ctx) {
            AcGiSubEntityTraits& tr = mode->subEntityTraits();
            ctx->pushBlockTraits(tr.trueColor(), tr.layerId(), tr.lineTypeId(), tr.lineWeight());
        }
        for (int i = 0; i < ids.length() && !aborted; ++i) {
            AcDbEntity* ent = nullptr;
            if (acdbOpenObject(ent, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            if (AcDbAttributeDefinition::cast(ent) == nullptr) aborted = geom.draw(ent) != 0;
            ent->close();
        }
        if (ctx) ctx->popBlockTraits();
        geom.popModelTransform();
        tActiveBlocks.pop_back();
    }
    AcDbObjectIdArray attrs = ref->attributeIds();
    for (int i = 0; i < attrs.length() && !aborted; ++i) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenObject(ent, attrs[i], AcDb::kForRead) != Acad::eOk) continue;
        aborted = mode->geometry().draw(ent) != 0;
        ent->close();
    }
    return aborted;
}

// An old-style polyline: as the lightweight polyline it amounts to, else
// (a 3d polyline out of plane) through its vertices.
bool drawPolylineBase(const AcDbPolylineBase* pb, AcGiWorldDraw* mode) {
    AcDbPolyline pl;
    if (pb->toPolyline(pl) == Acad::eOk && pl.numVerts() > 0) return mode->geometry().pline(pl) != 0;
    if (auto* p2 = AcDb2dPolyline::cast(pb)) {
        // From the vertices themselves (spline control points left out).
        AcDbPolyline built;
        for (const AcDbObjectId& id : p2->vertexIds()) {
            AcDbVertex* v = nullptr;
            if (p2->openVertex(v, id, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* v2 = AcDb2dVertex::cast(v); v2 && v2->vertexType() != AcDb::k2dSplineCtlVertex) {
                AcGePoint3d at = v2->position();
                built.addVertexAt(built.numVerts(), AcGePoint2d(at.x, at.y), v2->bulge(), v2->startWidth(),
                                  v2->endWidth());
            }
            v->close();
        }
        if (built.numVerts() > 0) {
            built.setNormal(p2->normal());
            built.setElevation(p2->elevation());
            built.setClosed(p2->isClosed());
            return mode->geometry().pline(built) != 0;
        }
    } else if (auto* p3 = AcDb3dPolyline::cast(pb)) {
        std::vector<AcGePoint3d> pts;
        for (const AcDbObjectId& id : p3->vertexIds()) {
            AcDbVertex* v = nullptr;
            if (p3->openVertex(v, id, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* v3 = AcDb3dPolylineVertex::cast(v); v3 && v3->vertexType() != AcDb::k3dControlVertex)
                pts.push_back(v3->position());
            v->close();
        }
        if (p3->isClosed() && !pts.empty()) pts.push_back(pts.front());
        if (!pts.empty())
            return mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data()) != 0;
    }
    double start = 0, end = 0;
    if (pb->getStartParam(start) != Acad::eOk || pb->getEndParam(end) != Acad::eOk) return false;
    std::vector<AcGePoint3d> pts;
    for (double t = start; t <= end + ge::kParamTol && pts.size() < 1000000; t += 1.0) {
        AcGePoint3d p;
        if (pb->getPointAtParam(std::min(t, end), p) == Acad::eOk) pts.push_back(p);
    }
    if (pb->isClosed() && !pts.empty()) pts.push_back(pts.front());
    if (pts.empty()) return false;
    return mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data()) != 0;
}

bool drawEllipse(const AcDbEllipse* el, AcGiWorldDraw* mode) {
    double a0 = el->startAngle(), a1 = el->endAngle();
    if (a1 <= a0) a1 += 2 * 3.14159265358979323846;
    int count = std::max(8, static_cast<int>(std::ceil((a1 - a0) / (2 * 3.14159265358979323846) * 96)));
    std::vector<AcGePoint3d> pts;
    AcGeVector3d major = el->majorAxis(), minor = el->minorAxis();
    for (int i = 0; i <= count; ++i) {
        double t = a0 + (a1 - a0) * i / count;
        pts.push_back(el->center() + major * std::cos(t) + minor * std::sin(t));
    }
    return mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data()) != 0;
}

// Solids and traces are filled quadrilaterals with their corners in the
// order 1, 2, 4, 3; a 3d face is the outline 1, 2, 3, 4.
bool drawFourPoint(const AcDbFourPointEntity* fp, AcGiWorldDraw* mode, bool filled) {
    AcGePoint3d c[4];
    for (Adesk::UInt16 i = 0; i < 4; ++i)
        fp->getPointAt(i, c[i]);
    if (!filled) {
        AcGePoint3d outline[5] = {c[0], c[1], c[2], c[3], c[0]};
        return mode->geometry().polyline(5, outline) != 0;
    }
    AcGePoint3d quad[4] = {c[0], c[1], c[3], c[2]};
    AcGiSubEntityTraits& traits = mode->subEntityTraits();
    AcGiFillType saved = traits.fillType();
    traits.setFillType(kAcGiFillAlways);
    bool aborted = mode->geometry().polygon(quad[2] == quad[3] ? 3 : 4, quad) != 0;
    traits.setFillType(saved);
    return aborted;
}

// A dimension: its picture (lines, arrows, text) with their own colours.
bool drawDimension(const AcDbDimension* dim, AcGiWorldDraw* mode) {
    AcDbVoidPtrArray ents;
    dim->getDimBlockEntities(ents);
    bool aborted = false;
    for (void* p : ents) {
        auto* e = static_cast<AcDbEntity*>(p);
        if (!aborted) aborted = mode->geometry().draw(e) != 0;
        delete e;
    }
    return aborted;
}

// A hatch: a solid fill as one filled polygon of all its loops (outer loops
// counter-clockwise, holes clockwise, joined by bridges traversed both ways
// so that holes stay empty under the non-zero rule), a pattern as its lines.
bool drawHatch(const AcDbHatch* hatch, AcGiWorldDraw* mode) {
    AcGiWorldGeometry& geom = mode->geometry();
    if (hatch->isSolidFill()) {
        std::vector<std::vector<AcGePoint2d>> loops;
        std::vector<double> areas;
        for (int i = 0; i < hatch->numLoops(); ++i) {
            AcGePoint2dArray outline;
            if (hatch->getLoopOutline(i, outline) != Acad::eOk || outline.length() < 3) continue;
            loops.emplace_back(outline.begin(), outline.end());
            double a = 0;
            const auto& l = loops.back();
            for (size_t k = 1; k + 1 < l.size(); ++k) { // relative to the first point
                const AcGeVector2d p = l[k] - l[0], q = l[k + 1] - l[0];
                a += (p.x * q.y - q.x * p.y) / 2;
            }
            areas.push_back(a);
        }
        auto inside = [](const std::vector<AcGePoint2d>& poly, const AcGePoint2d& p) {
            bool in = false;
            for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
                const AcGePoint2d &a = poly[i], &b = poly[j];
                // p lies left of where the edge crosses its level: the exact side
                if ((a.y > p.y) != (b.y > p.y) && ge::sideOfLine(a, b, p) == (b.y > a.y ? 1 : -1)) in = !in;
            }
            return in;
        };
        std::vector<AcGePoint3d> pts;
        for (size_t i = 0; i < loops.size(); ++i) {
            int depth = 0;
            for (size_t k = 0; k < loops.size(); ++k)
                if (k != i && std::fabs(areas[k]) > std::fabs(areas[i]) && inside(loops[k], loops[i][0]))
                    ++depth;
            bool ccw = areas[i] > 0;
            std::vector<AcGePoint2d> l = loops[i];
            if (ccw != (depth % 2 == 0)) std::reverse(l.begin() + 1, l.end());
            for (const AcGePoint2d& p : l)
                pts.push_back(hatch->toWorld(p));
            pts.push_back(hatch->toWorld(l.front()));
            // Back along the bridge to the first loop's start.
            if (i > 0) pts.push_back(pts.front());
        }
        if (pts.size() < 3) return false;
        AcGiSubEntityTraits& traits = mode->subEntityTraits();
        AcGiFillType saved = traits.fillType();
        traits.setFillType(kAcGiFillAlways);
        bool aborted = geom.polygon(static_cast<Adesk::UInt32>(pts.size()), pts.data()) != 0;
        traits.setFillType(saved);
        return aborted;
    }
    AcDbHatch copy;
    copy.copyFrom(hatch);
    copy.evaluateHatch();
    for (int i = 0; i < copy.numHatchLines(); ++i) {
        AcGePoint2d a, b;
        copy.getHatchLineDataAt(i, a, b);
        AcGePoint3d seg[2] = {hatch->toWorld(a), hatch->toWorld(b)};
        if (geom.polyline(2, seg) != 0) return true;
    }
    return false;
}

// A closed outline through the points (the first repeated at the end).
bool drawOutline(const AcGePoint3dArray& pts, AcGiWorldDraw* mode) {
    if (pts.length() < 2) return false;
    return mode->geometry().polyline(static_cast<Adesk::UInt32>(pts.length()), pts.asArrayPtr()) != 0;
}

// A minsert: the block drawn in every cell, each the first cell moved.
bool drawMInsert(AcDbMInsertBlock* ref, AcGiWorldDraw* mode) {
    AcGiWorldGeometry& geom = mode->geometry();
    for (int c = 0; c < ref->columns(); ++c)
        for (int r = 0; r < ref->rows(); ++r) {
            geom.pushModelTransform(ref->cellOffset(c, r));
            bool aborted = drawBlockReference(ref, mode);
            geom.popModelTransform();
            if (aborted) return true;
        }
    return false;
}

} // namespace

bool acgiDrawBuiltinEntity(AcDbEntity* ent, AcGiWorldDraw* mode, bool* drawn) {
    if (drawn) *drawn = true;
    if (ent == nullptr || mode == nullptr) return false;
    AcGiWorldGeometry& geom = mode->geometry();
    bool aborted = false;
    if (auto* line = AcDbLine::cast(ent)) {
        AcGePoint3d pts[2] = {line->startPoint(), line->endPoint()};
        AcGeVector3d n = line->normal();
        aborted = geom.polyline(2, pts, &n) != 0;
    } else if (auto* arc = AcDbArc::cast(ent)) {
        AcGeVector3d ox, oy;
        ge::arbitraryAxes(arc->normal(), ox, oy);
        AcGeVector3d sv = ox * std::cos(arc->startAngle()) + oy * std::sin(arc->startAngle());
        aborted = geom.circularArc(arc->center(), arc->radius(), arc->normal(), sv, arc->totalAngle()) != 0;
    } else if (auto* circle = AcDbCircle::cast(ent)) {
        aborted = geom.circle(circle->center(), circle->radius(), circle->normal()) != 0;
    } else if (auto* pl = AcDbPolyline::cast(ent)) {
        aborted = geom.pline(*pl) != 0;
    } else if (auto* pt = AcDbPoint::cast(ent)) {
        AcGePoint3d p = pt->position();
        aborted = geom.polyline(1, &p) != 0;
    } else if (auto* attdef = AcDbAttributeDefinition::cast(ent)) {
        // Outside a block an attribute definition shows its tag.
        if (!attdef->isInvisible()) {
            AcGeVector3d n = unitOr(attdef->normal(), AcGeVector3d(0, 0, 1));
            AcGeVector3d ox, oy;
            ge::arbitraryAxes(n, ox, oy);
            AcGeVector3d dir = ox * std::cos(attdef->rotation()) + oy * std::sin(attdef->rotation());
            AcGiTextStyle style =
                styleOf(attdef->textStyle(), attdef->height(), attdef->widthFactor(), attdef->oblique());
            aborted = geom.text(attdef->position(), n, dir, attdef->tagConst(), -1, false, style) != 0;
        }
    } else if (auto* attr = AcDbAttribute::cast(ent)) {
        if (!attr->isInvisible()) aborted = drawText(attr, mode);
    } else if (auto* text = AcDbText::cast(ent)) {
        aborted = drawText(text, mode);
    } else if (auto* mt = AcDbMText::cast(ent)) {
        aborted = drawMText(mt, mode);
    } else if (auto* minsert = AcDbMInsertBlock::cast(ent)) {
        aborted = drawMInsert(minsert, mode);
    } else if (auto* ref = AcDbBlockReference::cast(ent)) {
        aborted = drawBlockReference(ref, mode);
    } else if (auto* pb = AcDbPolylineBase::cast(ent)) {
        aborted = drawPolylineBase(pb, mode);
    } else if (auto* el = AcDbEllipse::cast(ent)) {
        aborted = drawEllipse(el, mode);
    } else if (auto* ray = AcDbRay::cast(ent)) {
        aborted = geom.ray(ray->basePoint(), ray->basePoint() + ray->unitDir()) != 0;
    } else if (auto* xl = AcDbXline::cast(ent)) {
        aborted = geom.xline(xl->basePoint(), xl->basePoint() + xl->unitDir()) != 0;
    } else if (auto* dim = AcDbDimension::cast(ent)) {
        aborted = drawDimension(dim, mode);
    } else if (auto* hatch = AcDbHatch::cast(ent)) {
        aborted = drawHatch(hatch, mode);
    } else if (auto* region = AcDbRegion::cast(ent)) {
        const AcDbHatch& loops = region->boundary();
        for (int i = 0; i < loops.numLoops() && !aborted; ++i) {
            AcGePoint2dArray outline;
            loops.getLoopOutline(i, outline);
            AcGePoint3dArray pts;
            for (const AcGePoint2d& p : outline)
                pts.append(loops.toWorld(p));
            if (!pts.isEmpty()) pts.append(pts.first());
            aborted = drawOutline(pts, mode);
        }
    } else if (auto* vp = AcDbViewport::cast(ent)) {
        AcGeVector3d hx(vp->width() / 2, 0, 0), hy(0, vp->height() / 2, 0);
        AcGePoint3d c = vp->centerPoint();
        AcGePoint3dArray frame;
        frame.append(c - hx - hy);
        frame.append(c + hx - hy);
        frame.append(c + hx + hy);
        frame.append(c - hx + hy);
        frame.append(c - hx - hy);
        aborted = drawOutline(frame, mode);
    } else if (auto* wipeout = AcDbWipeout::cast(ent)) {
        if (acdbWipeoutFrames()) aborted = drawOutline(wipeout->getVertices(), mode);
    } else if (auto* image = AcDbRasterImage::cast(ent)) {
        aborted = drawOutline(image->getVertices(), mode);
    } else if (auto* fp = AcDbFourPointEntity::cast(ent)) {
        aborted = drawFourPoint(fp, mode, AcDbFace::cast(ent) == nullptr);
    } else {
        return false;
    }
    if (drawn) *drawn = !aborted;
    return true;
}

// The database's own entities draw themselves through this library: their
// worldDraw (and a custom entity's call of its base class's worldDraw) comes
// here through the hook registered when the library loads.
namespace {
thread_local int tHookRuns = 0;
thread_local std::vector<const AcDbEntity*> tHookActive;

bool worldDrawHook(AcDbEntity* ent, AcGiWorldDraw* mode) {
    ++tHookRuns;
    // The same entity again (drawing that leads back to itself): done.
    if (std::find(tHookActive.begin(), tHookActive.end(), ent) != tHookActive.end()) return true;
    tHookActive.push_back(ent);
    // A proxy made when its class left draws what the entity drew then.
    if (const AcDbProxyPicture* picture = acdbProxyPicture(AcDbProxyEntity::cast(ent)))
        picture->draw(mode);
    else
        acgiDrawBuiltinEntity(ent, mode);
    tHookActive.pop_back();
    return true;
}

const bool gHookRegistered = [] {
    acdbSetWorldDrawHook(&worldDrawHook);
    return true;
}();
} // namespace

// While a justified text (centred, middle or right-aligned) hands its text
// primitive to the sink: the point of its base line it is aligned at (in
// the primitive's coordinates) and the share of its width before that point
// (0.5, 1). False for any other primitive.
bool acgiDrawnTextAnchor(AcGePoint3d& at, double& share) {
    if (t_textAnchor.share <= 0) return false;
    at = t_textAnchor.at;
    share = t_textAnchor.share;
    return true;
}

int acgiWorldDrawHookRuns() {
    (void)gHookRegistered;
    return tHookRuns;
}
