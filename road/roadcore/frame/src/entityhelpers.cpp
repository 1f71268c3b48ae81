/*
 * Creates, changes, explodes and clips drawing entities, orders them for display and turns
 * geometry curves into entities. Most of the work goes by object id: an entity is opened, changed
 * and closed again within one call, and an object the database refuses is deleted on the spot.
 * Inserting a block from a file first brings its definition into the database, then builds a
 * reference to it and then adds that to the current space. The draw order functions share one
 * lookup that finds or creates the sort table of the owning block and hands it out open for write.
 * Regions are built from temporary entities that are deleted afterwards.
 */
#include "roadcore/frame/entityhelpers.h"

#include "roadcore/frame/dbbasics.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbspfilt.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/acarray.h"
#include "ge/circarc3d.h"
#include "ge/elliparc3d.h"
#include "ge/getol.h"
#include "ge/line3d.h"
#include "ge/matrix3d.h"
#include "ge/nurbcurve3d.h"
#include "ge/planegeom.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Half the side of the square GetEntInRect looks through.
constexpr double kRectHalfSide = 10.0;
// The bits of SORTENTS that make every operation honour the draw order.
constexpr short kSortentsAll = 127;

AcDbDatabase* HelperTargetDb(AcDbDatabase* db) {
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// Closes an open object when it goes out of scope.
struct Closer {
    // Objects close in the reverse order of their Closers, so a dictionary declared after its
    // owner is closed before it. Null is skipped.
    AcDbObject* object = nullptr;
    ~Closer() {
        if (object != nullptr) object->close();
    }
};

AcGeMatrix3d ScaleAbout(const AcGeScale3d& factors, const AcGePoint3d& base) {
    AcGeMatrix3d scale; // identity
    scale(0, 0) = factors.sx;
    scale(1, 1) = factors.sy;
    scale(2, 2) = factors.sz;
    // The product works from right to left: the base moves to the origin, the scale acts, the base
    // moves back. With base x = 10 and factor 2, x = 13 becomes 3, then 6, then 16, while the base
    // itself stays put.
    return AcGeMatrix3d::translation(base.asVector()) * scale * AcGeMatrix3d::translation(-base.asVector());
}

// Handles lines and lightweight polylines. Null and other curves give false, which tells
// SacleEntity to try the entity as text.
bool ScaleCurve(AcDbCurve* curve, const AcGeMatrix3d& m) {
    if (AcDbLine* line = AcDbLine::cast(curve)) {
        line->setStartPoint(m * line->startPoint());
        line->setEndPoint(m * line->endPoint());
        return true;
    }
    if (AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
        // Only the vertex positions are scaled and their x and y kept; bulges and widths stay as
        // they are. A vertex that cannot be read is passed over.
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint3d p;
            if (polyline->getPointAt(i, p) != Acad::eOk) continue;
            p = m * p;
            polyline->setPointAt(i, AcGePoint2d(p.x, p.y));
        }
        return true;
    }
    return false;
}

} // namespace

namespace CurvePub {

// Moves one point of the entity from `from` to `to`. eOk means that the entity could be opened,
// not that a point was moved.
Acad::ErrorStatus EntStretch(const AcDbObjectId& entity, const AcGePoint3d& from, const AcGePoint3d& to) {
    AcDbEntity* opened = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(opened, entity, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (AcDbLine* line = AcDbLine::cast(opened)) {
        const double toStart = (line->startPoint() - from).length();
        const double toEnd = (line->endPoint() - from).length();
        // The end nearer to `from` moves, so `from` need not lie on the line. When both are
        // equally far within the tolerance, the start is taken: distances 5 and 5 move the start.
        if (toStart - toEnd <= AcGeContext::gTol.equalPoint())
            line->setStartPoint(to);
        else
            line->setEndPoint(to);
    } else {
        AcGePoint3dArray points;
        const AcGeVector3d offset = to - from;
        if (opened->getStretchPoints(points) == Acad::eOk && !offset.isZeroLength()) {
            for (int i = 0; i < points.length(); ++i) {
                // For other entities `from` must coincide with a stretch point within the
                // tolerance. The first match moves and the loop stops, so further points at the
                // same place stay.
                if (!points[i].isEqualTo(from)) continue;
                AcDbIntArray indices;
                indices.append(i);
                opened->moveStretchPointsAt(indices, offset);
                break;
            }
        }
    }
    opened->close();
    return Acad::eOk;
}

Acad::ErrorStatus SacleEntity(AcDbEntity* entity, const AcGeScale3d& factors, const AcGePoint3d& base) {
    if (entity == nullptr) return Acad::eOk;
    const AcGeMatrix3d m = ScaleAbout(factors, base);
    // A non-curve casts to null here, and ScaleCurve answers null with false.
    if (ScaleCurve(AcDbCurve::cast(entity), m)) return Acad::eOk;
    // For text the alignment point is moved and nothing else. Entities that are neither text nor a
    // handled curve stay unchanged, still with eOk.
    if (AcDbText* text = AcDbText::cast(entity)) text->setAlignmentPoint(m * text->alignmentPoint());
    return Acad::eOk;
}

Acad::ErrorStatus SacleCurve(AcDbCurve* curve, const AcGeScale3d& factors, const AcGePoint3d& base) {
    if (curve != nullptr) ScaleCurve(curve, ScaleAbout(factors, base));
    return Acad::eOk;
}

// Returns the null id when the line could not be added; the line is then deleted, as no database
// owns it.
AcDbObjectId AddAcDbLine(AcGePoint3d start, AcGePoint3d end, bool drawNow, AcDb::Visibility visibility) {
    auto* line = new AcDbLine(start, end);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return AcDbObjectId();
    }
    line->setVisibility(visibility, true);
    if (drawNow) line->draw();
    line->close();
    return id;
}

} // namespace CurvePub

// The segment is a two-vertex polyline because a plain line has no width. The z values of both
// points are dropped. A null `layer` leaves the layer the new entity starts with.
AcDbObjectId AddWidthLine(AcGePoint3d start, AcGePoint3d end, double width, const wchar_t* layer) {
    auto* polyline = new AcDbPolyline(2);
    polyline->addVertexAt(0, AcGePoint2d(start.x, start.y));
    polyline->addVertexAt(1, AcGePoint2d(end.x, end.y));
    polyline->setConstantWidth(width);
    if (layer != nullptr) polyline->setLayer(layer);
    AcDbObjectId id;
    if (KV::Append(polyline, id) != Acad::eOk) {
        delete polyline;
        return AcDbObjectId();
    }
    polyline->close();
    return id;
}

namespace DL {

// Builds a reference that is not yet in any database. The caller owns `out` and must add or delete
// it; on failure `out` is not touched. The block definition may already be in the database by
// then.
Acad::ErrorStatus CreateBlock(const wchar_t* file, const AcGePoint3d& position, AcDbBlockReference*& out,
                              double rotation, const AcGeScale3d& scale, const wchar_t* name,
                              AcDbDatabase* db) {
    db = HelperTargetDb(db);
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbObjectId block;
    Acad::ErrorStatus es = BlockPub::InsertBlockRecord(file, name, block, db);
    if (es != Acad::eOk) return es;
    AcDbBlockTable* table = nullptr;
    es = db->getBlockTable(table, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    table->close();
    auto reference = std::make_unique<AcDbBlockReference>();
    reference->setBlockTableRecord(block);
    reference->setPosition(position);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    out = reference.release();
    return Acad::eOk;
}

namespace {
// Takes over the reference whatever happens: it is closed after a successful add and deleted after
// a failed one, so the caller must not use the pointer again.
Acad::ErrorStatus AddReference(AcDbBlockReference* reference, AcDbObjectId& newId, AcDbDatabase* db) {
    const Acad::ErrorStatus es = KV::addToCurrentSpace(reference, db);
    if (es != Acad::eOk) {
        delete reference;
        return es;
    }
    // The id has to be read before the close, after which the pointer is no longer valid to use.
    newId = reference->objectId();
    reference->close();
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus InsertBlock(const wchar_t* file, const AcGePoint3d& position, double rotation,
                              const AcGeScale3d& scale, AcDbObjectId& newId, const wchar_t* name,
                              AcDbDatabase* db) {
    AcDbBlockReference* reference = nullptr;
    const Acad::ErrorStatus es = CreateBlock(file, position, reference, rotation, scale, name, db);
    if (es != Acad::eOk) return es;
    // The database is resolved again because CreateBlock changed only its own copy of the pointer.
    return AddReference(reference, newId, HelperTargetDb(db)); // a reference not added is no success
}

// Inserts a definition that is already in the database, so no file is read. The block id should
// belong to the same database as the one the reference is added to.
Acad::ErrorStatus InsertBlock(const AcDbObjectId& block, const AcGePoint3d& position, double rotation,
                              const AcGeScale3d& scale, AcDbObjectId& newId, AcDbDatabase* db) {
    if (block.isNull()) return Acad::eInvalidInput;
    db = HelperTargetDb(db);
    if (db == nullptr) return Acad::eNoDatabase;
    auto* reference = new AcDbBlockReference(position, block);
    reference->setScaleFactors(scale);
    reference->setRotation(rotation);
    return AddReference(reference, newId, db);
}

// Clips a block reference to a boundary given in drawing coordinates. The filter is stored under
// the reference's extension dictionary, in ACAD_FILTER under SPATIAL, where the platform looks for
// it. The boundary comes by value, so converting it does not alter the caller's points.
Acad::ErrorStatus ClipBlock(AcDbObjectId referenceId, AcGePoint2dArray boundary) {
    AcDbBlockReference* reference = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(reference, referenceId, AcDb::kForWrite);
    if (es != Acad::eOk) {
        acutPrintf(L"\nError:打开块引用实体错误！");
        return es;
    }
    const double rotation = reference->rotation();
    const AcGeScale3d scale = reference->scaleFactors();
    // The scales are divisors below, so zero is refused. Two points are enough because the spatial
    // filter takes them as opposite corners of a rectangle.
    if (scale.sx == 0 || scale.sy == 0 || boundary.length() < 2) {
        reference->close();
        return Acad::eInvalidInput;
    }
    AcGePoint2d origin(reference->position().x, reference->position().y);
    // The filter wants the boundary in the block's own coordinates, so insertion is undone here.
    // With position (100, 50), rotation 90 degrees and scale 2, the origin turns into (50, -100)
    // and the boundary point (100, 60) into (60, -100); the difference (10, 0) divided by 2 gives
    // (5, 0).
    origin.rotateBy(-rotation);
    for (AcGePoint2d& b : boundary) {
        b.rotateBy(-rotation);
        b = AcGePoint2d((b.x - origin.x) / scale.sx, (b.y - origin.y) / scale.sy);
    }
    es = reference->createExtensionDictionary();
    // eAlreadyInDb just means that the reference has an extension dictionary from before, which is
    // then used.
    if (es != Acad::eOk && es != Acad::eAlreadyInDb) {
        reference->close();
        acutPrintf(L"\nError:创建扩展字典错误！");
        return es;
    }
    AcDbDictionary* extension = nullptr;
    es = acdbOpenObject(extension, reference->extensionDictionary(), AcDb::kForWrite);
    if (es != Acad::eOk) {
        reference->close();
        acutPrintf(L"\nError:打开扩展字典错误！");
        return es;
    }
    auto* filters = new AcDbDictionary;
    AcDbObjectId filtersId;
    // An ACAD_FILTER entry from before is replaced by the new dictionary. If setAt fails, the new
    // one has no owner and has to be deleted.
    es = extension->setAt(L"ACAD_FILTER", filters, filtersId);
    extension->close();
    if (es != Acad::eOk) {
        reference->close();
        delete filters;
        acutPrintf(L"\nError:创建ACAD_FILTER字典错误!");
        return es;
    }
    auto* filter = new AcDbSpatialFilter;
    AcDbObjectId filterId;
    // The infinite distances switch off front and back clipping, so the boundary cuts in plan and
    // objects at any height stay visible. The last argument turns the filter on.
    es = filter->setDefinition(boundary, AcGeVector3d::kZAxis, 0.0, AcDbSpatialFilter::kInfinity,
                               -AcDbSpatialFilter::kInfinity, true);
    // The filter gets an owner only through a successful setAt, so after a failure in either step
    // it is still this function's to delete. The dictionary is database-owned by now and is closed
    // on both ways.
    if (es == Acad::eOk) es = filters->setAt(L"SPATIAL", filter, filterId);
    filters->close();
    if (es != Acad::eOk) {
        reference->close();
        delete filter;
        acutPrintf(L"\nError:添加空间过滤器失败!");
        return es;
    }
    filter->close();
    reference->close();
    return Acad::eOk;
}

// Sets the missing bits and keeps the others: 96 | 127 gives 127. Nothing is written when all
// seven bits are set already.
void configureSortents() {
    resbuf value;
    if (acedGetVar(L"SORTENTS", &value) != RTNORM) return;
    if ((value.resval.rint & kSortentsAll) == kSortentsAll) return;
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(value.resval.rint | kSortentsAll);
    acedSetVar(L"SORTENTS", &value);
}

// Returns the table open for write, and the caller must close it; null means that none could be
// had. Owner and dictionary are opened for read and upgraded only where something has to be
// created.
AcDbSortentsTable* get_sortents_table_of(AcDbEntity* entity) {
    if (entity == nullptr || entity->ownerId().isNull()) return nullptr;
    AcDbBlockTableRecord* owner = nullptr;
    if (acdbOpenObject(owner, entity->ownerId(), AcDb::kForRead) != Acad::eOk) return nullptr;
    Closer closeOwner{owner};
    if (owner->extensionDictionary().isNull()) {
        if (owner->upgradeOpen() != Acad::eOk) return nullptr;
        // The status is not used; whether an extension dictionary now exists is what decides.
        owner->createExtensionDictionary();
        if (owner->extensionDictionary().isNull()) return nullptr;
    }
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, owner->extensionDictionary(), AcDb::kForRead) != Acad::eOk) return nullptr;
    Closer closeDictionary{dictionary};
    AcDbObject* object = nullptr;
    if (dictionary->getAt(L"ACAD_SORTENTS", object, AcDb::kForWrite) != Acad::eOk) {
        if (dictionary->upgradeOpen() != Acad::eOk) return nullptr;
        auto* table = new AcDbSortentsTable;
        AcDbObjectId tableId;
        if (dictionary->setAt(L"ACAD_SORTENTS", table, tableId) != Acad::eOk) {
            delete table;
            return nullptr;
        }
        // A new table has to be told which block's entities it orders.
        table->setBlockId(owner->objectId());
        return table;
    }
    // An entry under this name that is of another class is closed again and not used.
    if (AcDbSortentsTable* table = AcDbSortentsTable::cast(object)) return table;
    object->close();
    return nullptr;
}

// Each id gets its own table lookup, so the entities may lie in different blocks. Within one block
// the later ids end up above the earlier ones. Ids that cannot be opened are skipped.
void moveToTop(const AcDbObjectIdArray& ids) {
    configureSortents();
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        AcDbSortentsTable* table = get_sortents_table_of(entity);
        entity->close();
        if (table == nullptr) continue;
        AcDbObjectIdArray one;
        one.append(id);
        table->moveToTop(one);
        table->close();
    }
}

// The sort table comes from the first id alone, so the ids must share one owning block, and so
// must the reference. A valid reference puts them directly above or below it; otherwise they go to
// the very top or bottom.
void moveToTop(AcDbObjectIdArray& ids, bool towardsTop, AcDbObjectId reference) {
    if (ids.isEmpty()) return;
    configureSortents();
    AcDbEntity* first = nullptr;
    if (acdbOpenObject(first, ids[0], AcDb::kForRead) != Acad::eOk) return;
    AcDbSortentsTable* table = get_sortents_table_of(first);
    first->close();
    if (table == nullptr) return;
    const bool toReference = reference.isValid();
    if (towardsTop)
        toReference ? table->moveAbove(ids, reference) : table->moveToTop(ids);
    else
        toReference ? table->moveBelow(ids, reference) : table->moveToBottom(ids);
    table->close();
}

// Appends to `found` without clearing it and returns how many were added. What counts is meeting
// the outline of the square, so a curve lying wholly inside it is not found.
int GetEntInRect(const AcDbObjectIdArray& curves, const AcGePoint3d& centre, AcDbObjectIdArray& found) {
    AcDbPolyline square(4);
    const double d = kRectHalfSide;
    // For a centre at (100, 50) the square runs from 90 to 110 in x and from 40 to 60 in y.
    square.addVertexAt(0, AcGePoint2d(centre.x - d, centre.y - d));
    square.addVertexAt(1, AcGePoint2d(centre.x + d, centre.y - d));
    square.addVertexAt(2, AcGePoint2d(centre.x + d, centre.y + d));
    square.addVertexAt(3, AcGePoint2d(centre.x - d, centre.y + d));
    square.setClosed(true);
    int appended = 0;
    for (const AcDbObjectId& id : curves) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        AcGePoint3dArray points;
        // Intersections are taken in projection onto the XY plane, so curves at other heights are
        // found too. Neither the curve nor the square is extended.
        const Acad::ErrorStatus es =
            curve->intersectWith(&square, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points);
        curve->close();
        if (es == Acad::eOk && !points.isEmpty()) {
            found.append(id);
            ++appended;
        }
    }
    return appended;
}

namespace {
// Erases the objects again (clones of a failed explode).
void EraseAll(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) continue;
        object->erase();
        object->close();
    }
}
} // namespace

// Replaces a block reference by copies of the block's entities in the space that holds it. Returns
// 1 on success and 0 otherwise. The reference is erased last, so on failure it is still in the
// drawing.
int explodeBlock(const AcDbObjectId& referenceId) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, referenceId, AcDb::kForWrite) != Acad::eOk) return 0;
    AcDbBlockReference* reference = AcDbBlockReference::cast(object);
    if (reference == nullptr) {
        object->close();
        return 0;
    }
    const AcDbObjectId space = reference->ownerId();
    const AcDbObjectId block = reference->blockTableRecord();
    const AcGeMatrix3d transform = reference->blockTransform();
    // Many entities cannot take a transform with unequal scales: a circle would have to become an
    // ellipse. Such references are refused before anything is cloned.
    if (!transform.isUniScaledOrtho()) {
        reference->close();
        return 0;
    }
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) {
        reference->close();
        return 0;
    }
    // The ids are copied so that the record can be closed before its entities are cloned.
    const AcDbObjectIdArray entities = record->entityIds();
    record->close();
    AcDbIdMapping map;
    if (reference->database()->deepCloneObjects(entities, space, map) != Acad::eOk) {
        reference->close();
        return 0;
    }
    AcDbObjectIdArray clones;
    AcDbIdMappingIter it(map);
    for (it.start(); !it.done(); it.next()) {
        AcDbIdPair pair;
        // The map also lists objects cloned along with their owners, such as the vertices of a
        // polyline. Only the primary clones are kept, since the owners carry their parts with them
        // when they are transformed.
        if (!it.getMap(pair) || !pair.isCloned() || !pair.isPrimary()) continue;
        clones.append(pair.value());
    }
    for (const AcDbObjectId& id : clones) {
        AcDbEntity* clone = nullptr;
        if (acdbOpenObject(clone, id, AcDb::kForWrite) != Acad::eOk) {
            // Clones already moved into place are erased together with the rest, so that no half
            // of the block stays beside the reference.
            EraseAll(clones);
            reference->close();
            return 0;
        }
        // The clones still have block coordinates, and this moves them to where the reference
        // showed them.
        clone->transformBy(transform);
        clone->close();
    }
    reference->erase();
    reference->close();
    return 1;
}

bool GetActiveViewPortInfo(double& height, double& width, AcGePoint3d& centre, AcGeVector3d& direction,
                           double& twist, bool centreFromViewCtr) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return false;
    AcDbViewportTable* table = nullptr;
    if (db->getViewportTable(table, AcDb::kForRead) != Acad::eOk) return true;
    AcDbViewportTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Active", record, AcDb::kForRead);
    // The record stays open on its own, so the table can be closed before the record is read.
    table->close();
    if (es != Acad::eOk) return true;
    height = record->height();
    width = record->width();
    resbuf value;
    // The view centre comes from VIEWCTR or, when that is not asked for, from the target of the
    // view. If VIEWCTR cannot be read, `centre` keeps the caller's value.
    if (centreFromViewCtr && acedGetVar(L"VIEWCTR", &value) == RTNORM)
        centre = AcGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    else if (!centreFromViewCtr)
        centre = record->target();
    direction = record->viewDirection();
    twist = record->viewTwist();
    record->close();
    return true;
}

// Strips the extended data of all applications. Data is removed by setting a chain in which an
// application name has no values after it, so the names alone are gathered: a name A with two
// values followed by a name B with one becomes just A, B.
bool DelEntAllApp(AcDbEntity* entity) {
    if (entity == nullptr) return true;
    resbuf* all = entity->xData();
    resbuf* names = nullptr;
    for (const resbuf* rb = all; rb != nullptr; rb = rb->rbnext) {
        if (rb->restype != AcDb::kDxfRegAppName) continue;
        KV::AppendRb(names, acutBuildList(AcDb::kDxfRegAppName, rb->resval.rstring, 0));
    }
    if (names != nullptr) entity->setXData(names);
    // setXData copies what it is given, so both chains are still owned here and have to be
    // released.
    acutRelRb(names);
    acutRelRb(all);
    return true;
}

// `kind` says which class is expected: 1 line segment, 2 circular arc, 3 ellipse, 4 NURBS curve.
// The type is checked before each cast, so a kind that does not fit gives false and a null `out`.
// The new entity is in no database and belongs to the caller.
bool CreateEntityFromCurve(const AcGeCurve3d* curve, int kind, AcDbEntity*& out) {
    out = nullptr;
    if (curve == nullptr) return false;
    switch (kind) {
    case 1:
        if (!curve->isKindOf(AcGe::kLineSeg3d)) return false;
        out = new AcDbLine(static_cast<const AcGeLineSeg3d*>(curve)->startPoint(),
                           static_cast<const AcGeLineSeg3d*>(curve)->endPoint());
        return true;
    case 2: {
        if (!curve->isKindOf(AcGe::kCircArc3d)) return false;
        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
        if (arc->isClosed()) {
            out = new AcDbCircle(arc->center(), AcGeVector3d::kZAxis, arc->radius());
            return true;
        }
        double start = arc->startAng(), end = arc->endAng();
        // An arc with its normal pointing down runs clockwise seen from above, while the entity
        // made here runs counter-clockwise. Angles are mirrored and the ends swapped: 0 to 90
        // degrees has a sweep of 90 and becomes 270 to 360.
        if (arc->normal().z == -1) {
            const double sweep = std::fabs(end - start);
            start = ge::kTwoPi - end;
            end = start + sweep;
        }
        out = new AcDbArc(arc->center(), arc->radius(), start, end);
        return true;
    }
    case 3: {
        if (!curve->isKindOf(AcGe::kEllipArc3d)) return false;
        const auto* arc = static_cast<const AcGeEllipArc3d*>(curve);
        if (arc->majorRadius() <= 0) return false;
        AcGeVector3d major = arc->majorAxis();
        major.normalize();
        // The entity wants the major axis as a vector of full length and the minor radius as a
        // ratio: radii 10 and 4 give 0.4. It starts as a full ellipse and is then cut to the arc's
        // parameters. The check above keeps the divisor from being zero.
        auto* ellipse = new AcDbEllipse(arc->center(), arc->normal(), major * arc->majorRadius(),
                                        arc->minorRadius() / arc->majorRadius(), 0, ge::kTwoPi);
        ellipse->setStartParam(arc->startAng());
        ellipse->setEndParam(arc->endAng());
        out = ellipse;
        return true;
    }
    case 4: {
        if (!curve->isKindOf(AcGe::kNurbCurve3d)) return false;
        const auto* nurb = static_cast<const AcGeNurbCurve3d*>(curve);
        AcGePoint3dArray fit;
        AcGeTol fitTol;
        bool tangents = false;
        AcGeVector3d t0, t1;
        // A curve that still has its fit points keeps them in the spline. The constructor takes
        // the order, which is the degree plus one, while setFitData takes the degree and also
        // brings in the end tangents.
        if (nurb->getFitData(fit, fitTol, tangents, t0, t1)) {
            out = new AcDbSpline(fit, nurb->degree() + 1, fitTol.equalVector());
            static_cast<AcDbSpline*>(out)->setFitData(fit, nurb->degree(), fitTol.equalVector(), t0, t1);
            return true;
        }
        int degree = 0;
        bool rational = false, periodic = false;
        AcGeKnotVector knotVector;
        AcGePoint3dArray points;
        AcGeDoubleArray weights, knots;
        nurb->getDefinitionData(degree, rational, periodic, knotVector, points, weights);
        // The spline constructor takes a plain array of doubles, so the knots are copied over one
        // by one.
        for (int i = 0; i < nurb->numKnots(); ++i)
            knots.append(nurb->knotAt(i));
        out = new AcDbSpline(degree, rational, nurb->isClosed(), false, points, knots, weights);
        return true;
    }
    default:
        return false;
    }
}

// edges[i] goes with kinds[i], so the arrays must be equally long, and the void pointers must have
// been stored as AcGeCurve3d pointers. Null edges and those that do not fit their kind are left
// out. The caller owns the regions that are added.
bool CreateRegionFromVoidPtArray(const AcArray<void*>& edges, const AcArray<int>& kinds,
                                 AcArray<void*>& regions) {
    if (edges.isEmpty() || edges.length() != kinds.length()) return false;
    AcArray<void*> entities;
    for (int i = 0; i < edges.length(); ++i) {
        if (edges[i] == nullptr) continue;
        AcDbEntity* entity = nullptr;
        if (CreateEntityFromCurve(static_cast<const AcGeCurve3d*>(edges[i]), kinds[i], entity))
            entities.append(entity);
    }
    if (entities.isEmpty()) return false;
    const Acad::ErrorStatus es = AcDbRegion::createFromCurves(entities, regions);
    // The regions hold their own geometry, so the temporary entities go whether or not the
    // creation worked.
    DeleteAcDbObjectPtrArray(entities);
    return es == Acad::eOk;
}

// `area` is 0 whenever the result is false. A negative measure is also reported as 0, but with
// true.
bool CalHatchArea(const AcDbHatch* hatch, double& area) {
    area = 0;
    if (hatch == nullptr) return false;
    if (hatch->numLoops() == 0) {
        DebugPrintf(L"\n无法计算该HATCH实体的面积！");
        return false;
    }
    double measured = 0;
    if (hatch->getArea(measured) != Acad::eOk) return false;
    area = measured < 0 ? 0 : measured;
    return true;
}

// An object without an id is not in a database and has no handle to show; `text` is then left
// unchanged.
bool GetHandle(const AcDbObject* object, CString& text) {
    if (object == nullptr || object->objectId().isNull()) return false;
    AcDbHandle handle;
    object->getAcDbHandle(handle);
    // A handle has 64 bits, which makes up to 16 hexadecimal digits, plus one place for the end of
    // the string.
    wchar_t buffer[17] = {};
    if (!handle.getIntoAsciiBuffer(buffer, 17)) return false;
    text = buffer;
    return true;
}

} // namespace DL
