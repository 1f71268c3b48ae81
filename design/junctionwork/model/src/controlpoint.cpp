/*
 * Places, reads, changes and finds elevation control points, which are block references on
 * kControlPointLayer. The elevation lives in the reference's extended data under kControlPointApp,
 * while the reference itself stays at z 0 and its attributes only show the value as text.
 * InsertControlPointBlock writes that record, GetControlPoint reads it back, and SetControlPoint
 * rewrites the record, the position and the text together so that they agree.
 * GetControlPointsOnCurve selects blocks around a curve and reads each through GetControlPoint.
 * Scale and number of decimals come from the drawing's settings each time they are needed.
 */
#include "junctionwork/model/controlpoint.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/frame/blockinsert.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "commonkit/folders.h"
#include "dbframe/appxdata.h"

#include "base/format.h"
#include "base/hostconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/arxdbg.h"

#include <cmath>
#include <memory>

namespace junctionwork {
namespace {

// A control point within this in plan of its projection lies on a curve.
constexpr double kControlPointOnCurve = 0.05;
// A projection this near an end of the curve still lies between its ends.
constexpr double kEndParamSlack = 0.01;
constexpr int kDefaultPrecision = 3;
// A drawing scale of 1:1000 gives a block factor of 1.
constexpr double kScaleUnit = 1000.0;

// The last number of decimals a drawing gave. It is shared by the whole module, so a drawing
// without the setting takes the value read before it, or 3 at the start.
int g_precision = kDefaultPrecision;

// Rounds for display only; the full value is kept in the extended data.
CString ElevationText(double z) {
    return CString(platform::Format(L"%.*f", ControlPointPrecision(), z).c_str());
}

// Stays null when there is no database, its block table does not open or the block is not defined
// in it.
AcDbObjectId ControlBlockId(AcDbDatabase* db) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    table->getAt(kControlPointBlock, id);
    table->close();
    return id;
}

} // namespace

// Block factor for the drawing's scale: 500 gives 0.5 and 2000 gives 2. A missing, zero or
// negative scale gives 1, so the block never collapses to nothing.
double ControlPointScale() {
    int scale = 0;
    if (!DL::GetDrawingScale(scale) || scale <= 0) return 1.0;
    return scale / kScaleUnit;
}

// Reads the setting on each call, so a changed precision shows in the next text written. A
// negative value is ignored like a missing one.
int ControlPointPrecision() {
    int decimals = 0;
    if (DL::GetDimPrec(decimals) && decimals >= 0) g_precision = decimals;
    return g_precision;
}

// Inserts the block at z 0, records the elevation in its extended data and then builds its
// attributes from the block's definitions. The id is handed out through `made` only when every
// step succeeded; `made` may be null.
bool InsertControlPointBlock(const AcGePoint3d& point, AcDbObjectId* made) {
    const CString text = ElevationText(point.z);
    const double s = ControlPointScale();
    CString install;
    KV::GetInstallDir(install);
    const CString path = install + L"Commres\\BLOCK\\jckkzd.dwg";
    ads_name inserted = {0, 0};
    if (const int rc = KVInsert(path, point.x, point.y, 0, s, s, 1, 0, inserted); rc != 0) {
        // Without the installation's block file (or the installation) there
        // is no control point: the answer is false, and the trace says why.
        DebugPrintf(L"\nUnexpect control point block not inserted from %s: %d", static_cast<const wchar_t*>(path), rc);
        return false;
    }
    AcDbObjectId refId;
    if (acdbGetObjectId(refId, inserted) != Acad::eOk) return false;
    // The layer has to exist before the reference and its attributes can be put on it.
    MakeJunctionLayer(kControlPointLayer, true);
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, refId, AcDb::kForWrite) != Acad::eOk) return false;
    ref->setLayer(kControlPointLayer);
    Tarvel::CAppXdata xdata(kControlPointApp, ref->database());
    Tarvel::CXdataList list;
    // This real is the elevation GetControlPoint answers with; the position cannot give it, as the
    // block lies at z 0.
    list.appendReal(point.z);
    xdata.setList(kControlPointTag, list);
    xdata.setXdata(ref);
    AcDbBlockTableRecord* block = nullptr;
    const AcDbObjectId blockId = ControlBlockId(ref->database());
    if (blockId.isNull() || acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) {
        ref->close();
        return false;
    }
    std::unique_ptr<AcDbBlockTableRecordIterator> it;
    {
        AcDbBlockTableRecordIterator* raw = nullptr;
        block->newIterator(raw);
        it.reset(raw);
    }
    for (; it && !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        auto* def = AcDbAttributeDefinition::cast(entity);
        // A constant attribute is drawn from the block definition itself and has no attribute of
        // its own on the reference, so only the variable ones are created.
        if (def != nullptr && !def->isConstant()) {
            auto* attribute = new AcDbAttribute();
            attribute->setPropertiesFrom(def);
            attribute->setInvisible(def->isInvisible());
            attribute->setTextStyle(def->textStyle());
            attribute->setWidthFactor(def->widthFactor());
            attribute->setHorizontalMode(def->horizontalMode());
            attribute->setVerticalMode(def->verticalMode());
            attribute->setRotation(def->rotation());
            // The definition is in block units, so size and place are scaled by hand: with a
            // factor of 0.5, a height of 3 becomes 1.5, and a definition at (2, 0) lands at (101,
            // 200) for a point at (100, 200). Scale and shift are enough because the block is
            // inserted without rotation.
            attribute->setHeight(def->height() * s);
            const AcGePoint3d at = def->position();
            const AcGePoint3d align = def->alignmentPoint();
            attribute->setPosition(AcGePoint3d(at.x * s + point.x, at.y * s + point.y, 0));
            attribute->setAlignmentPoint(AcGePoint3d(align.x * s + point.x, align.y * s + point.y, 0));
            attribute->setTag(def->tagConst());
            attribute->setTextString(text);
            attribute->setLayer(kControlPointLayer);
            // A null id means that the reference did not take the attribute, so it is still ours
            // to delete. Once appended it belongs to the drawing and must be closed, not deleted.
            if (ref->appendAttribute(attribute).isNull()) {
                delete attribute;
            } else {
                attribute->close();
            }
        }
        entity->close();
    }
    block->close();
    if (made != nullptr) *made = refId;
    ref->close();
    return true;
}

// Takes x and y from the block's position and z from its record. Anything but a block reference,
// or one without the record, gives false and leaves the point as it was.
bool GetControlPoint(const AcDbEntity* entity, AcGePoint3d& point) {
    const auto* ref = AcDbBlockReference::cast(entity);
    if (ref == nullptr) return false;
    Tarvel::CAppXdata xdata(kControlPointApp, ref->database());
    xdata.getXdata(ref);
    Tarvel::CXdataList list;
    if (!xdata.getList(kControlPointTag, list)) return false;
    Tarvel::CXdataListIterator items(list);
    double z = 0;
    if (!items.getReal(z)) return false;
    const AcGePoint3d at = ref->position();
    point.set(at.x, at.y, z);
    return true;
}

// Expects the entity open for write. Record, position and attributes are updated in one call,
// since each keeps its own copy of the data.
bool SetControlPoint(AcDbEntity* entity, const AcGePoint3d& point) {
    auto* ref = AcDbBlockReference::cast(entity);
    if (ref == nullptr) return false;
    Tarvel::CAppXdata xdata(kControlPointApp, ref->database());
    xdata.getXdata(ref);
    Tarvel::CXdataList list;
    list.appendReal(point.z);
    xdata.setList(kControlPointTag, list);
    xdata.setXdata(ref);
    const AcGePoint3d at = ref->position();
    const double dx = point.x - at.x, dy = point.y - at.y;
    const bool moved = dx != 0 || dy != 0;
    // Compared exactly: a change of elevation alone leaves the position and the attributes' places
    // untouched. The block goes back to z 0 here too.
    if (moved) ref->setPosition(AcGePoint3d(point.x, point.y, 0));
    const CString text = ElevationText(point.z);
    std::unique_ptr<AcDbObjectIterator> it(ref->attributeIterator());
    for (; it && !it->done(); it->step()) {
        AcDbAttribute* attribute = nullptr;
        if (ref->openAttribute(attribute, it->objectId(), AcDb::kForWrite) != Acad::eOk) continue;
        // Attributes hold their own drawing coordinates and do not follow setPosition of the
        // reference, so they are shifted by the same dx and dy. The alignment point moves as well,
        // because text that is not left aligned is placed by it.
        if (moved) {
            const AcGePoint3d p = attribute->position(), a = attribute->alignmentPoint();
            attribute->setPosition(AcGePoint3d(p.x + dx, p.y + dy, 0));
            attribute->setAlignmentPoint(AcGePoint3d(a.x + dx, a.y + dy, 0));
        }
        // Other attributes of the block move along but keep their text.
        if (CString(attribute->tagConst()).CompareNoCase(kControlPointAttributeTag) == 0)
            attribute->setTextString(text);
        attribute->close();
    }
    return true;
}

// The distance is taken in 3-D, so two points at one place in plan but with elevations
// kSameControlPoint or more apart count as different. The first match wins; -1 means none.
int FindPointIndex(const AcGePoint3dArray& points, const AcGePoint3d& point) {
    for (int i = 0; i < points.length(); ++i)
        if (points[i].distanceTo(point) < kSameControlPoint) return i;
    return -1;
}

// Found points are appended and earlier contents of the list stay. The answer is true on every
// path, also without a curve, extents or a selected block, so a caller sees only from the list
// whether anything was found.
bool GetControlPointsOnCurve(const AcDbCurve* curve, AcGePoint3dArray& points) {
    if (curve == nullptr) return true;
    double p0 = 0, p1 = 0;
    curve->getStartParam(p0);
    curve->getEndParam(p1);
    AcDbExtents extents;
    if (curve->getGeomExtents(extents) != Acad::eOk) return true;
    // Group 0 limits the selection to block references and group 8 to the control points' layer.
    resbuf* filter = acutBuildList(RTDXF0, L"INSERT", 8, kControlPointLayer, 0);
    ArxDbgSelSet set;
    const bool found = set.crossingSelect(extents.minPoint(), extents.maxPoint(), filter) == ArxDbgSelSet::kSelected;
    // The filter list is ours and is freed before the result is looked at, so the early return
    // does not leak it.
    acutRelRb(filter);
    if (!found) return true;
    AcDbObjectIdArray ids;
    set.asArray(ids);
    const bool circle = AcDbCircle::cast(curve) != nullptr;
    for (AcDbObjectId id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3d at;
        const bool read = GetControlPoint(entity, at);
        entity->close();
        if (!read) continue;
        AcGePoint3d on = at;
        CurvePub::AdjustPoint(curve, on, 0, 0);
        // The selection covers the whole box round the curve, so blocks well off it come back too;
        // this plan distance sorts them out.
        if (std::hypot(on.x - at.x, on.y - at.y) >= kControlPointOnCurve) continue;
        double param = 0;
        AcGePoint3d onCurve;
        curve->getClosestPointTo(AcGePoint3d(on.x, on.y, 0), onCurve);
        curve->getParamAtPoint(onCurve, param);
        // The parameters are ordered first, since the start need not be the smaller. With ends 0
        // and 5, a parameter of 5.005 still counts and 5.02 does not.
        const bool between = (param >= std::min(p0, p1) && param <= std::max(p0, p1)) ||
                             std::fabs(param - p0) < kEndParamSlack || std::fabs(param - p1) < kEndParamSlack;
        // A circle has no ends, so its parameter is not tested. The point is the place on the
        // curve in plan with the elevation recorded in the block.
        if (circle || between) points.append(AcGePoint3d(on.x, on.y, at.z));
    }
    return true;
}

} // namespace junctionwork
