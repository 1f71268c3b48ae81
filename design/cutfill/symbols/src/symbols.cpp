// Symbols turned into elevation points, the symbol of an elevation text,
// and the point test of a selection set.
#include "cutfill/symbols/symbols.h"

#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/getol.h"

#include <cmath>
#include <memory>
#include <vector>

namespace cutfill {
namespace {

// A donut: its first vertex's bulge is 1 within this.
constexpr double kDonutBulge = 0.0001;

// Turns drawn symbols into elevation points, and finds the symbol that belongs to an elevation
// text. DefineElevationPoints loops from a picked sample to a selection of its like and on to new
// points that carry their elevation as entity data, until the user cancels. LocateSymbol starts
// from a text instead: MakeSampleFilter describes the reference symbol, a search round the text
// collects candidates, and GetEntityLocation places each one for comparison. Those two helpers
// must agree on what a donut is, and both rest on a first bulge of 1. Result chains are held by
// RbChain, while the selection set is freed by hand on each way out.
enum class SampleClass { kNone, kBlock, kCircle, kArc, kEllipse, kCurve };

void WriteElevation(AcDbObjectId id, const wchar_t* app, double z) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    // setXData refuses an application the drawing has not registered, so this has to come first.
    acdbRegApp(app);
    modulekit::RbChain data(acutBuildList(1001, app, 1002, L"{", 1040, z, 1002, L"}", 0));
    entity->setXData(data.get());
    entity->close();
}

// The value of a group in the entity's data.
const resbuf* Group(const resbuf* data, int code) {
    // The first match wins, so for a polyline with several vertices 42 is the first bulge. A null
    // chain gives null. The answer points into the chain and lasts only as long as it does.
    for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

// A donut: widths (its first vertex's 40 and 41, or the constant width 43
// the host writes when they are one) and a first bulge of 1.
bool IsDonut(const resbuf* data) {
    const resbuf* bulge = Group(data, 42);
    const bool widths =
        (Group(data, 40) != nullptr && Group(data, 41) != nullptr) || Group(data, 43) != nullptr;
    // A bulge is the tangent of a quarter of the arc's angle, so a half circle gives tan 45 = 1. A
    // half circle drawn clockwise has -1 and is not taken.
    return widths && bulge != nullptr && std::fabs(bulge->resval.rreal - 1.0) < kDonutBulge;
}

} // namespace

// Corners run low, upper left, high, lower right and low again: (0,0) and (4,2) give (0,0), (0,2),
// (4,2), (4,0), (0,0). LocateSymbol picks corners by index and depends on this order. The given
// corners keep their z; the other two get 0.
bool MakeRectanglePolygon(const AcGePoint3d& low, const AcGePoint3d& high, AcGePoint3dArray& points) {
    points.setLogicalLength(0);
    points.append(low);
    points.append(AcGePoint3d(low.x, high.y, 0));
    points.append(high);
    points.append(AcGePoint3d(high.x, low.y, 0));
    points.append(low);
    return true;
}

// Builds a filter for entities like this one on the same layer. A kind or group it cannot use ends
// in false with the filter untouched.
bool MakeSampleFilter(const ads_name entity, modulekit::RbChain& filter) {
    modulekit::RbChain data(acdbEntGet(entity));
    const resbuf* type = Group(data.get(), 0);
    const resbuf* layer = Group(data.get(), 8);
    if (type == nullptr || layer == nullptr) return false;
    const std::wstring kind = type->resval.rstring;
    const wchar_t* on = layer->resval.rstring;
    if (kind == L"POINT") {
        // RTDXF0 stands for group 0, because a plain 0 would end the argument list.
        filter.reset(acutBuildList(RTDXF0, L"POINT", 8, on, 0));
    } else if (kind == L"CIRCLE") {
        const resbuf* radius = Group(data.get(), 40);
        if (radius == nullptr) return false;
        filter.reset(acutBuildList(RTDXF0, L"CIRCLE", 8, on, 40, radius->resval.rreal, 0));
    } else if (kind == L"INSERT") {
        const resbuf* name = Group(data.get(), 2);
        if (name == nullptr) return false;
        filter.reset(acutBuildList(RTDXF0, L"INSERT", 2, name->resval.rstring, 8, on, 0));
    } else if (kind == L"LWPOLYLINE" || kind == L"POLYLINE") {
        if (!IsDonut(data.get())) return false;
        const double bulge = Group(data.get(), 42)->resval.rreal;
        // Group 43 serves just when the data has no 40; otherwise the start and end widths are
        // used. The star lets both LWPOLYLINE and POLYLINE through.
        if (const resbuf* width = Group(data.get(), 43); width != nullptr && Group(data.get(), 40) == nullptr)
            filter.reset(acutBuildList(RTDXF0, L"*POLYLINE", 8, on, 43, width->resval.rreal, 42, bulge, 0));
        else
            filter.reset(acutBuildList(RTDXF0, L"*POLYLINE", 8, on, 40, Group(data.get(), 40)->resval.rreal,
                                       41, Group(data.get(), 41)->resval.rreal, 42, bulge, 0));
    } else if (kind == L"ELLIPSE") {
        // Group 11 is the long axis measured from the centre and 40 the ratio of the short axis to
        // it, so ellipses match by size and direction wherever they stand.
        const resbuf* axis = Group(data.get(), 11);
        const resbuf* ratio = Group(data.get(), 40);
        if (axis == nullptr || ratio == nullptr) return false;
        const ads_point major = {axis->resval.rpoint[0], axis->resval.rpoint[1], 0};
        filter.reset(acutBuildList(RTDXF0, L"ELLIPSE", 8, on, 11, major, 40, ratio->resval.rreal, 0));
    } else {
        return false;
    }
    return filter != nullptr;
}

// Answers 0 with location set, the error of a failed open, or 3 for an entity it cannot place,
// such as an arc or a polyline whose first bulge is not 1. location is written only when the
// answer is 0.
int GetEntityLocation(AcDbObjectId id, AcGePoint3d& location) {
    AcDbEntity* entity = nullptr;
    const Acad::ErrorStatus opened = acdbOpenObject(entity, id, AcDb::kForRead);
    if (opened != Acad::eOk) return opened;
    int status = 0;
    if (const auto* point = AcDbPoint::cast(entity)) {
        location = point->position();
    } else if (const auto* circle = AcDbCircle::cast(entity)) {
        location = circle->center();
    } else if (const auto* block = AcDbBlockReference::cast(entity)) {
        location = block->position();
    } else if (const auto* ellipse = AcDbEllipse::cast(entity)) {
        location = ellipse->center();
    } else if (AcDbPolyline::cast(entity) != nullptr || AcDb2dPolyline::cast(entity) != nullptr ||
               AcDb3dPolyline::cast(entity) != nullptr) {
        ads_name name;
        modulekit::RbChain data(acdbGetAdsName(name, id) == Acad::eOk ? acdbEntGet(name) : nullptr);
        const resbuf* bulge = Group(data.get(), 42);
        // A donut's extents are centred on it: (8,8) to (12,12) gives (10,10). Its elevation comes
        // out as 0, whereas the other kinds keep theirs.
        AcDbExtents extents;
        if (bulge != nullptr && std::fabs(bulge->resval.rreal - 1.0) < kDonutBulge &&
            entity->getGeomExtents(extents) == Acad::eOk)
            location.set((extents.minPoint().x + extents.maxPoint().x) / 2,
                         (extents.minPoint().y + extents.maxPoint().y) / 2, 0);
        else
            status = 3;
    } else {
        status = 3;
    }
    entity->close();
    return status;
}

// Compares in plan: a point at the same x and y counts whatever its elevation. A set whose length
// cannot be read counts as empty.
bool HasPointAt(const ads_name set, const AcGePoint3d& at) {
    std::int32_t n = 0;
    if (acedSSLength(set, &n) != RTNORM) return false;
    const AcGePoint2d plan(at.x, at.y);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(set, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) {
            DebugPrintf(L"\nUnexpect continue");
            continue;
        }
        AcDbPoint* point = nullptr;
        // Opening as AcDbPoint fails for other kinds of entity, so they are passed over.
        if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) continue;
        const AcGePoint2d p(point->position().x, point->position().y);
        point->close();
        if (p.isEqualTo(plan, AcGeContext::gTol)) return true;
    }
    return false;
}

// A symbol located inside the text's box wins at once; otherwise the nearest to the box's outline
// within a limit is taken. location is left alone when the answer is false.
bool LocateSymbol(AcDbObjectId textId, const ads_name reference, double scale, AcGePoint3d& location) {
    AcDbText* text = nullptr;
    if (acdbOpenObject(text, textId, AcDb::kForRead) != Acad::eOk) return false;
    AcDbExtents extents;
    const bool boxed = text->getGeomExtents(extents) == Acad::eOk;
    text->close();
    if (!boxed) return false;
    modulekit::RbChain filter;
    if (!MakeSampleFilter(reference, filter)) return false;
    AcGePoint3dArray box;
    MakeRectanglePolygon(AcGePoint3d(extents.minPoint().x, extents.minPoint().y, 0),
                         AcGePoint3d(extents.maxPoint().x, extents.maxPoint().y, 0), box);
    // Moving each corner out by half a diagonal times scale makes the sides 1 + scale times as
    // long about the same centre. For a box from (0,0) to (4,2) and scale 1, d1 is (2,1) and the
    // search runs from (-2,-1) to (6,3).
    const AcGeVector3d d1 = (box[2] - box[0]) * scale * 0.5;
    const AcGeVector3d d2 = (box[1] - box[3]) * scale * 0.5;
    // The search reaches the grown box; the view is put back afterwards.
    AcGePoint3d low = box[0] - d1, high = box[2] + d1;
    double screenLow[3], screenHigh[3];
    KV::GetScreenLBRT(screenLow, screenHigh);
    // Declared out here so that a widened view lasts through acedSSGet; inside the branch it would
    // end before the search.
    std::unique_ptr<CadView::CCadView> view;
    // Selection by polygon finds only what the screen shows, so the view is widened to take in
    // both the present screen and the grown box. A box already in view changes nothing.
    if (low.x < screenLow[0] || low.y < screenLow[1] || high.x > screenHigh[0] || high.y > screenHigh[1]) {
        const AcGePoint3d from(std::min(low.x, screenLow[0]), std::min(low.y, screenLow[1]), 0);
        const AcGePoint3d to(std::max(high.x, screenHigh[0]), std::max(high.y, screenHigh[1]), 0);
        view = std::make_unique<CadView::CCadView>(from, to, 1, 1);
    }
    const AcGePoint3d search[5] = {box[0] - d1, box[1] + d2, box[2] + d1, box[3] - d2, box[0] - d1};
    modulekit::RbChain polygon;
    resbuf* tail = nullptr;
    for (const AcGePoint3d& p : search) {
        const ads_point at = {p.x, p.y, p.z};
        resbuf* item = acutBuildList(RTPOINT, at, 0);
        if (tail == nullptr)
            polygon.reset(item);
        else
            tail->rbnext = item;
        tail = item;
    }
    ads_name found;
    if (acedSSGet(L"CP", polygon.get(), nullptr, filter.get(), found) != RTNORM) return false;
    // The text box itself, not the grown one; the fifth vertex returns to the first to close it.
    AcDbPolyline outline;
    for (unsigned i = 0; i < 5; ++i)
        outline.addVertexAt(i, AcGePoint2d(box[static_cast<int>(i)].x, box[static_cast<int>(i)].y));
    // This is also the farthest a symbol may lie from the outline, about 2.24 for the 4 by 2 box
    // at scale 1. The search takes whatever crosses its edge, so a large symbol can turn up with
    // its centre beyond that.
    double best = d1.length();
    bool any = false;
    std::int32_t n = 0;
    acedSSLength(found, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        AcDbObjectId id;
        if (acedSSName(found, i, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) continue;
        AcGePoint3d at;
        if (GetEntityLocation(id, at) != 0) continue;
        // Inside the text box on the true coordinates: this one.
        if (at.x >= box[0].x && at.x < box[2].x && at.y >= box[0].y && at.y < box[2].y) {
            location = at;
            acedSSFree(found);
            return true;
        }
        AcGePoint3d near;
        if (outline.getClosestPointTo(AcGePoint3d(at.x, at.y, 0), near) != Acad::eOk) continue;
        const double distance = AcGePoint2d(near.x, near.y).distanceTo(AcGePoint2d(at.x, at.y));
        // Strictly less: of two equally near symbols the earlier in the set stays, and one exactly
        // at the limit is refused.
        if (distance < best) {
            best = distance;
            location = at;
            any = true;
        }
    }
    acedSSFree(found);
    return any;
}

// Cancelling at either prompt ends the loop, so RTCAN is the ordinary end; RTERROR means the point
// layer could not be made ready.
int DefineElevationPoints(const wchar_t* app) {
    const bool natural = std::wstring(app) == L"ZRBG";
    // The points are written on the current layer: the point layer.
    if (!DL::MakeDrawingLayer(natural ? L"PP-DX-PT" : L"PP-SJ-PT", true)) return RTERROR;
    acutPrintf(natural
                   ? L"\n===== 通过图面中表示自然标高高程的块、圆、圆弧或者椭圆来定义自然标高离散点====="
                   : L"\n===== 通过图面中表示设计标高高程的块、圆、圆弧或者椭圆来定义设计标高离散点=====");
    const modulekit::RbChain sampleFilter(
        acutBuildList(RTDXF0, L"INSERT,CIRCLE,ARC,ELLIPSE,图纸加密对象", 0));
    for (;;) {
        Tarvel::CAcUiPrEntity sample(L"选择表示高程的样本块、圆、圆弧或者椭圆", nullptr, sampleFilter.get());
        const Tarvel::CAcUiPrBase::Status picked = sample.go();
        if (picked == Tarvel::CAcUiPrBase::kCancel) return RTCAN;
        if (picked != Tarvel::CAcUiPrBase::kNormal) continue;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, sample.objectId(), AcDb::kForRead) != Acad::eOk) {
            DebugPrintf(L"\nUnexpect open failed");
            continue;
        }
        // Layer and block name are copied out, because the entity is closed before the next
        // prompt.
        const CString layer = entity->layer().kwszPtr();
        SampleClass cls = SampleClass::kNone;
        CString blockName;
        bool readable = true;
        if (const auto* block = AcDbBlockReference::cast(entity)) {
            cls = SampleClass::kBlock;
            AcDbBlockTableRecord* record = nullptr;
            if (acdbOpenObject(record, block->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const wchar_t* name = nullptr;
                record->getName(name);
                blockName = name != nullptr ? name : L"";
                record->close();
            } else {
                readable = false;
            }
        } else if (AcDbCircle::cast(entity) != nullptr) {
            // Circle, arc and ellipse are curves too, so the test for a plain curve has to stay
            // last.
            cls = SampleClass::kCircle;
        } else if (AcDbArc::cast(entity) != nullptr) {
            cls = SampleClass::kArc;
        } else if (AcDbEllipse::cast(entity) != nullptr) {
            cls = SampleClass::kEllipse;
        } else if (AcDbCurve::cast(entity) != nullptr) {
            cls = SampleClass::kCurve;
        }
        entity->close();
        if (!readable) continue;
        if (cls == SampleClass::kNone) {
            DebugPrintf(L"\nUnexpect else EntType:%d", 0);
            continue;
        }
        CString prompt;
        const wchar_t* type = L"图纸加密对象";
        switch (cls) {
        case SampleClass::kBlock:
            type = L"INSERT";
            prompt.Format(L"\n选择\"%s\"图层的\"%s\"块,请选择: ", layer.GetString(), blockName.GetString());
            break;
        case SampleClass::kCircle:
            type = L"CIRCLE";
            prompt.Format(L"\n选择\"%s\"图层的圆,请选择: ", layer.GetString());
            break;
        case SampleClass::kArc:
            type = L"ARC";
            prompt.Format(L"\n选择\"%s\"图层的圆弧,请选择: ", layer.GetString());
            break;
        case SampleClass::kEllipse:
            type = L"ELLIPSE";
            prompt.Format(L"\n选择\"%s\"层的椭圆,请选择: ", layer.GetString());
            break;
        default:
            prompt.Format(L"\n选择\"%s\"图层的图纸加密对象,请选择: ", layer.GetString());
            break;
        }
        // Limits the pick to type and layer. The block name is not in this filter; it is compared
        // below for each insert.
        const modulekit::RbChain filter(acutBuildList(RTDXF0, type, 8, layer.GetString(), 0));
        ArxDbgSelSet chosen;
        const ArxDbgSelSet::SelSetStatus status = chosen.userSelect(prompt, nullptr, filter.get());
        if (status == ArxDbgSelSet::kCanceled) return RTCAN;
        if (status != ArxDbgSelSet::kSelected) continue;
        AcDbObjectIdArray ids;
        chosen.asArray(ids);
        std::vector<AcGePoint3d> locations;
        for (int i = 0; i < ids.length(); ++i) {
            AcDbEntity* symbol = nullptr;
            if (acdbOpenObject(symbol, ids[i], AcDb::kForRead) != Acad::eOk) continue;
            AcGePoint3d at;
            bool take = true;
            if (const auto* block = AcDbBlockReference::cast(symbol)) {
                AcDbBlockTableRecord* record = nullptr;
                // An insert counts only once its definition has been opened and its name matches
                // the sample's, upper or lower case alike.
                take = false;
                if (acdbOpenObject(record, block->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                    const wchar_t* name = nullptr;
                    record->getName(name);
                    take = name != nullptr && blockName.CompareNoCase(name) == 0;
                    record->close();
                }
                at = block->position();
            } else if (const auto* circle = AcDbCircle::cast(symbol)) {
                at = circle->center();
            } else if (const auto* arc = AcDbArc::cast(symbol)) {
                at = arc->center();
            } else if (const auto* ellipse = AcDbEllipse::cast(symbol)) {
                at = ellipse->center();
            } else if (const auto* curve = AcDbCurve::cast(symbol)) {
                AcGePoint3d start, end;
                take = curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk;
                // Midway between the ends, elevation included: (0,0,10) and (4,0,12) give
                // (2,0,11). A closed curve gives its start point.
                at = start + (end - start) / 2;
            } else {
                take = false;
            }
            symbol->close();
            if (take) locations.push_back(at);
        }
        int made = 0;
        for (const AcGePoint3d& at : locations) {
            auto* point = new AcDbPoint(at);
            AcDbObjectId id;
            if (KV::Append(point, id) != Acad::eOk) {
                // A point the drawing did not take still belongs to this code; once appended it is
                // the drawing's and is just closed.
                delete point;
                continue;
            }
            // WriteElevation opens the point again for writing, which fails while it is still open
            // here.
            point->close();
            WriteElevation(id, app, at.z);
            ++made;
        }
        if (made > 0)
            acutPrintf(natural ? L"\n已经成功转化%d个参照实体到自然标高离散点。"
                               : L"\n已经成功转化%d个参照实体到设计标高离散点。",
                       made);
    }
}

} // namespace cutfill
