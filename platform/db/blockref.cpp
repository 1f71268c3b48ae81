/*
 * Shows a block's entities at another place by combining position, scales, rotation and normal
 * into one matrix, which the extents, explode and transform code all build on. setBlockTransform
 * takes such a matrix apart again, so transformBy only has to multiply and hand the product back.
 * Intersections work on the temporary parts that explode makes. Attributes are database objects of
 * their own, held here as ids and already in the drawing's coordinates, so the block's matrix is
 * never applied to them. The filer methods must read fields in the order they are written. Class
 * registration at the end runs when the library loads.
 */
#include "base/codepage.h"
#include "base/interaction.h"
#include "curvegeom.h"
#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dblayout.h"
#include "db/dbsort.h"
#include "db/dbspfilt.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "db/rxevent.h"
#include "dbimpl.h"

#include <cmath>
#include <string>

using namespace dbgeom;

struct AcDbBlockReference::Data {
    AcDbObjectId block;
    AcGePoint3d position;
    AcGeScale3d scale;
    double rotation = 0;
    AcGeVector3d normal{0, 0, 1};
    // Erased attributes keep their ids here, so that unerasing the reference can reach them again.
    // attributeIds and attributeIterator leave them out.
    AcDbObjectIdArray attributes;
};

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockReference, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, INSERT,
                        "Host Classes")

AcDbBlockReference::AcDbBlockReference() : mRef(new Data) {}
// The block id is taken as given, unlike in setBlockTableRecord; the methods that need the block
// look it up and handle one that is not found.
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRec)
    : mRef(new Data) {
    mRef->position = position;
    mRef->block = blockTableRec;
}
AcDbBlockReference::~AcDbBlockReference() {
    delete mRef;
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const {
    return mRef->block;
}
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id) {
    // The check comes before assertWriteEnabled, so a refused id leaves the reference unmodified.
    // The other setters that can refuse their input keep the same order.
    if (AcDbBlockTableRecord::cast(dbimpl::peek(id)) == nullptr) return Acad::eWrongObjectType;
    assertWriteEnabled();
    mRef->block = id;
    return Acad::eOk;
}
AcGePoint3d AcDbBlockReference::position() const {
    return mRef->position;
}
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) {
    assertWriteEnabled();
    mRef->position = p;
    return Acad::eOk;
}
AcGeScale3d AcDbBlockReference::scaleFactors() const {
    return mRef->scale;
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& s) {
    // A zero factor would flatten an axis, and setBlockTransform could not take the resulting
    // matrix apart. Negative factors are let through, as they mirror the block.
    if (s.sx == 0 || s.sy == 0 || s.sz == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mRef->scale = s;
    return Acad::eOk;
}
// Leaves out the zero test of setScaleFactors, so that a factor of zero is stored as it was read.
void dbimpl::setScaleFactorsAsRead(AcDbBlockReference& ref, const AcGeScale3d& s) {
    ref.assertWriteEnabled();
    ref.mRef->scale = s;
}
double AcDbBlockReference::rotation() const {
    return mRef->rotation;
}
Acad::ErrorStatus AcDbBlockReference::setRotation(double a) {
    assertWriteEnabled();
    mRef->rotation = ge::normalizeAngle(a);
    return Acad::eOk;
}
AcGeVector3d AcDbBlockReference::normal() const {
    return mRef->normal;
}
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n) {
    if (n.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // Kept at unit length because blockTransform uses it directly as the z axis; a longer vector
    // would scale the block.
    mRef->normal = n.normal();
    return Acad::eOk;
}

// The factors apply from right to left: base point to zero, scale, rotation, turn into the plane
// of the normal, then the move to the position. With base point (1,0,0), scale 2, rotation 90
// degrees, normal Z and position (10,0,0), the block point (3,0,0) goes to (2,0,0), (4,0,0),
// (0,4,0) and ends at (10,4,0). If the block is not found, its base point counts as zero.
AcGeMatrix3d AcDbBlockReference::blockTransform() const {
    AcGePoint3d origin;
    if (const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mRef->block)))
        origin = btr->origin();
    AcGeVector3d x, y;
    ge::arbitraryAxes(mRef->normal, x, y);
    AcGeMatrix3d ocs;
    ocs.setCoordSystem(AcGePoint3d::kOrigin, x, y, mRef->normal);
    AcGeMatrix3d scale;
    scale.entry[0][0] = mRef->scale.sx;
    scale.entry[1][1] = mRef->scale.sy;
    scale.entry[2][2] = mRef->scale.sz;
    return AcGeMatrix3d::translation(mRef->position.asVector()) * ocs *
           AcGeMatrix3d::rotation(mRef->rotation, AcGeVector3d::kZAxis) * scale *
           AcGeMatrix3d::translation(-origin.asVector());
}

// The inverse of blockTransform. It expects x and y axes at right angles, which transformBy checks
// before calling, because scales and a rotation cannot express a skew.
Acad::ErrorStatus AcDbBlockReference::setBlockTransform(const AcGeMatrix3d& m) {
    AcGePoint3d origin;
    if (const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mRef->block)))
        origin = btr->origin();
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    if (x.isZeroLength() || y.isZeroLength() || z.isZeroLength()) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The normal comes from x and y, so a mirrored matrix shows up as a z axis pointing against it
    // and gets a negative z scale. Mirroring x, with axes (-1,0,0), (0,1,0) and (0,0,1), gives
    // normal (0,0,-1), scales 1, 1, -1 and rotation 0.
    AcGeVector3d n = x.crossProduct(y);
    double sz = z.length();
    if (n.dotProduct(z) < 0) sz = -sz;
    mRef->normal = n.normal();
    mRef->scale.set(x.length(), y.length(), sz);
    AcGeVector3d ox, oy;
    ge::arbitraryAxes(mRef->normal, ox, oy);
    // The rotation is measured from the x axis that belongs to the normal, the same one
    // blockTransform starts from, so the new normal must be set first.
    mRef->rotation = angleOf(x.dotProduct(ox), x.dotProduct(oy));
    // The position is where the block's base point lands, not the matrix's translation. In the
    // example at blockTransform the translation is (10,-2,0), while the base point (1,0,0) lands
    // at (10,0,0).
    mRef->position = m * origin;
    return Acad::eOk;
}

// The id comes back null when the attribute could not be added; the other overload tells why.
AcDbObjectId AcDbBlockReference::appendAttribute(AcDbAttribute* pAttr) {
    AcDbObjectId id;
    appendAttribute(id, pAttr);
    return id;
}
// The reference must already be in a database and the attribute must not be. Nothing is added to
// the list until the database has accepted the attribute.
Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* pAttr) {
    id.setNull();
    if (pAttr == nullptr) return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (pAttr->database() != nullptr) return Acad::eAlreadyInDb;
    // A missing layer is taken as a sign that the general properties were never set, so the
    // reference's are copied; an attribute with a layer keeps its own.
    if (pAttr->layerId().isNull()) pAttr->setPropertiesFrom(this);
    Acad::ErrorStatus es = db->addAcDbObject(id, pAttr);
    if (es != Acad::eOk) return es;
    // The owner is the reference itself, not the block table record that holds the reference.
    pAttr->setOwnerId(objectId());
    assertWriteEnabled();
    mRef->attributes.append(id);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockReference::openAttribute(AcDbAttribute*& pAttr, AcDbObjectId id,
                                                    AcDb::OpenMode mode, bool openErased) {
    pAttr = nullptr;
    // Only this reference's own attributes can be opened through it. Erased ones are still in the
    // list, which is what gives openErased its use.
    if (!mRef->attributes.contains(id)) return Acad::eKeyNotFound;
    return acdbOpenObject(pAttr, id, mode, openErased);
}
// The iterator holds a copy of the ids, so attributes appended later do not show up in it. The
// caller deletes it.
AcDbObjectIterator* AcDbBlockReference::attributeIterator() const {
    auto* it = new AcDbObjectIterator;
    for (const AcDbObjectId& id : mRef->attributes)
        if (!id.isErased()) it->mIds.append(id);
    return it;
}
AcDbObjectIdArray AcDbBlockReference::attributeIds() const {
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : mRef->attributes)
        if (!id.isErased()) ids.append(id);
    return ids;
}

void AcDbObjectIterator::step(bool backwards, bool) {
    if (backwards)
        --mPos;
    else
        ++mPos;
    // Stepping back past the first item gives the same position as stepping past the last: with
    // three ids, 0 goes to -1 and then to 3.
    if (mPos < 0) mPos = mIds.length();
}
void AcDbObjectIterator::start(bool atEnd) {
    mPos = atEnd ? mIds.length() - 1 : 0;
}
AcDbEntity* AcDbObjectIterator::entity() const {
    return AcDbEntity::cast(dbimpl::peek(objectId()));
}
AcDbObjectIterator* AcDbObjectIterator::over(const AcDbObjectIdArray& ids) {
    auto* it = new AcDbObjectIterator;
    it->mIds = ids;
    return it;
}
void AcDbObjectIterator::setPosition(AcDbObjectId id) {
    // The search writes to a local, so an id that is not in the list leaves the position where it
    // was.
    int at = -1;
    if (mIds.find(id, at)) mPos = at;
}

// Runs for erasing and unerasing alike. Attributes are opened even when erased, as unerasing could
// not reach them otherwise, and those already in the wanted state are left alone.
Acad::ErrorStatus AcDbBlockReference::subErase(bool erasing) {
    // The attributes follow their reference, whatever their layers.
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mRef->attributes) {
        AcDbObject* a = nullptr;
        if (acdbOpenAcDbObject(a, id, AcDb::kForWrite, true) == Acad::eOk) {
            if (a->isErased() != erasing) a->erase(erasing);
            a->close();
        }
    }
    return Acad::eOk;
}

// Each entity is measured on a transformed copy, because turning its box would give too large a
// result: a circle of radius 1 turned by 45 degrees still has a box 2 wide, while its turned box
// would be about 2.83 wide.
Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const {
    ext = AcDbExtents();
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mRef->block));
    if (btr == nullptr) return Acad::eInvalidExtents;
    AcGeMatrix3d m = blockTransform();
    for (const AcDbObjectId& id : btr->entityIds()) {
        const AcDbEntity* e = AcDbEntity::cast(dbimpl::peek(id));
        if (e == nullptr) continue;
        if (const AcDbAttributeDefinition* ad = AcDbAttributeDefinition::cast(e))
            if (!ad->isConstant()) continue;
        AcDbEntity* copy = nullptr;
        AcDbExtents one;
        if (e->getTransformedCopy(m, copy) == Acad::eOk && copy->getGeomExtents(one) == Acad::eOk)
            ext.addExt(one);
        else if (e->getGeomExtents(one) == Acad::eOk) {
            // Used when the copy cannot be made or measured. The turned box may be larger than the
            // entity.
            one.transformBy(m);
            ext.addExt(one);
        }
        delete copy;
    }
    // No matrix here, as attributes already lie in the drawing's coordinates.
    for (const AcDbObjectId& id : attributeIds()) {
        const AcDbEntity* a = AcDbEntity::cast(dbimpl::peek(id));
        AcDbExtents one;
        if (a && a->getGeomExtents(one) == Acad::eOk) ext.addExt(one);
    }
    // An empty block, or one in which nothing can be measured, has no extents.
    if (ext.isEmpty()) return Acad::eInvalidExtents;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& xform) {
    AcGeMatrix3d m = xform * blockTransform();
    AcGePoint3d o;
    AcGeVector3d x, y, z;
    m.getCoordSystem(o, x, y, z);
    // A reference cannot hold a skewed block, so this is refused before anything changes.
    // Stretching x by 2 on a reference turned by 45 degrees makes the axes (1.41,0.71) and
    // (-1.41,0.71), whose dot product is -1.5. The tolerance grows with the axis lengths, so large
    // scales are not refused for rounding.
    if (std::fabs(x.dotProduct(y)) > ge::kRelTol * x.length() * y.length())
        return Acad::eCannotScaleNonUniformly;
    Acad::ErrorStatus es = setBlockTransform(m);
    if (es != Acad::eOk) return es;
    db::LockedLayerWrites follow;
    for (const AcDbObjectId& id : mRef->attributes) {
        AcDbEntity* a = nullptr;
        if (acdbOpenObject(a, id, AcDb::kForWrite, true) == Acad::eOk) {
            // The attributes take xform and not m, since m also holds the step from block to
            // drawing coordinates.
            a->transformBy(xform);
            a->close();
        } else if (AcDbEntity* direct = AcDbEntity::cast(dbimpl::peek(id))) {
            // An attribute that cannot be opened for write is changed directly, so that it does
            // not stay behind when the reference moves.
            direct->transformBy(xform);
        }
    }
    return Acad::eOk;
}

// Returns copies that belong to no database and that the caller must delete or add to one; the
// block and the reference stay as they are. The set must come in empty, because a failure deletes
// everything in it.
Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& set) const {
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mRef->block));
    if (btr == nullptr) return Acad::eInvalidInput;
    AcGeMatrix3d m = blockTransform();
    for (const AcDbObjectId& id : btr->entityIds()) {
        const AcDbEntity* e = AcDbEntity::cast(dbimpl::peek(id));
        if (e == nullptr || AcDbAttributeDefinition::cast(e)) continue;
        AcDbEntity* copy = nullptr;
        Acad::ErrorStatus es = e->getTransformedCopy(m, copy);
        if (es != Acad::eOk) {
            for (void* p : set)
                delete static_cast<AcDbEntity*>(p);
            // The set is emptied once its entities are deleted, so the caller is not left with
            // dangling pointers.
            set.setLogicalLength(0);
            return es;
        }
        // Entities on layer 0 with colour by block take the reference's.
        if (e->layerId() == (database() ? database()->layerZero() : AcDbObjectId()))
            copy->setLayer(layerId());
        // The two tests are independent: an entity on another layer with colour by block keeps its
        // layer and takes only the colour.
        if (e->color().isByBlock()) copy->setColor(color());
        set.append(copy);
    }
    for (const AcDbObjectId& id : attributeIds()) {
        const AcDbAttribute* a = AcDbAttribute::cast(dbimpl::peek(id));
        if (a == nullptr || a->isInvisible()) continue;
        // An attribute needs a reference to belong to, so its visible value lives on as a plain
        // text with the same place, style, height and rotation.
        auto* t =
            new AcDbText(a->position(), a->textStringConst(), a->textStyle(), a->height(), a->rotation());
        t->setPropertiesFrom(a);
        set.append(t);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType,
                                                   const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker, Adesk::GsMarker) const {
    if (pEnt == nullptr) return Acad::eNullEntityPointer;
    AcDbVoidPtrArray parts;
    // A failed explode leaves the array empty, so returning here leaks nothing.
    if (const Acad::ErrorStatus es = explode(parts); es != Acad::eOk) return es;
    // The block's entities are met as they are; the other entity keeps its
    // extension.
    const bool extendOther = intType == AcDb::kExtendArg || intType == AcDb::kExtendBoth;
    // Extending this reference has no meaning for its parts, so kExtendThis becomes
    // kOnBothOperands and kExtendBoth becomes kExtendArg.
    const AcDb::Intersect partType = extendOther ? AcDb::kExtendArg : AcDb::kOnBothOperands;
    for (void* p : parts) {
        const auto* part = static_cast<AcDbEntity*>(p);
        AcGePoint3dArray found;
        // A part that meets nothing (a text) adds nothing.
        if (part->intersectWith(pEnt, partType, projPlane, found) != Acad::eOk) continue;
        for (const AcGePoint3d& q : found) {
            // A corner shared by two lines of the block is found once for each line but added
            // once. Points the caller already had in the array count as known too.
            bool known = false;
            for (const AcGePoint3d& k : points) known = known || k.isEqualTo(q, ge::kCurveTol);
            if (!known) points.append(q);
        }
    }
    for (void* p : parts)
        delete static_cast<AcDbEntity*>(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::getGripPoints(AcGePoint3dArray& g, AcDbIntArray&, AcDbIntArray&) const {
    g.append(mRef->position);
    return Acad::eOk;
}
void AcDbBlockReference::list() const {
    listBase();
    // A reference whose block is not found is listed with an empty name.
    const AcDbSymbolTableRecord* btr = AcDbSymbolTableRecord::cast(dbimpl::peek(mRef->block));
    platform::Interaction::Instance().Record(std::wstring(L"                  Block Name: \"") +
                                             (btr ? btr->name() : L"") + L"\"");
}

Acad::ErrorStatus AcDbBlockReference::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbEntity::dwgOutFields(f);
    f->writeHardPointerId(mRef->block);
    f->writePoint3d(mRef->position);
    f->writeScale3d(mRef->scale);
    f->writeDouble(mRef->rotation);
    f->writeVector3d(mRef->normal);
    // The whole list is written, erased ids included, so the count must come from the same list
    // and not from attributeIds.
    f->writeInt32(mRef->attributes.length());
    for (const AcDbObjectId& id : mRef->attributes)
        f->writeHardOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockReference::dwgInFields(AcDbDwgFiler* f) {
    AcDbEntity::dwgInFields(f);
    AcDbHardPointerId block;
    f->readHardPointerId(&block);
    mRef->block = block;
    f->readPoint3d(&mRef->position);
    f->readScale3d(&mRef->scale);
    f->readDouble(&mRef->rotation);
    f->readVector3d(&mRef->normal);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    // A damaged count is refused before it can drive the loop below.
    if (n < 0 || n > 1000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    // When copying, the ids belong to the source's attributes, and taking them would give two
    // references the same ones. They are still read, to keep the filer in step, and then dropped.
    bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) mRef->attributes.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbHardOwnershipId id;
        f->readHardOwnershipId(&id);
        if (!copy) mRef->attributes.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockReference::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbEntity::dxfOutFields(f);
    // A minsert says so by its subclass, whatever its counts (one of a
    // single column and row is a minsert all the same).
    f->writeItem(100, AcDbMInsertBlock::cast(this) ? L"AcDbMInsertBlock" : L"AcDbBlockReference");
    // Group 66 says that attributes follow, so it counts only those not erased.
    if (!attributeIds().isEmpty()) f->writeInt16(66, 1);
    // (A reference read from a file that names a block the drawing does
    // not define keeps that name while it names no block.)
    const AcDbSymbolTableRecord* btr = AcDbSymbolTableRecord::cast(dbimpl::peek(mRef->block));
    const std::string* named = mRef->block.isNull() ? dbimpl::asWritten(this, 2, 0) : nullptr;
    // The name comes from the block if there is one, else from the name the file gave, else it is
    // empty.
    f->writeItem(2, (btr ? std::wstring(btr->name()) : named ? platform::Utf8ToWide(*named) : std::wstring()).c_str());
    f->writeItem(10, mRef->position);
    // Files leave the scale and rotation out at their defaults; an
    // entity's list has them always.
    const bool all = f->includesDefaultValues();
    if (all || mRef->scale.sx != 1) f->writeItem(41, mRef->scale.sx);
    if (all || mRef->scale.sy != 1) f->writeItem(42, mRef->scale.sy);
    if (all || mRef->scale.sz != 1) f->writeItem(43, mRef->scale.sz);
    // Stored in radians, written in degrees: pi/2 goes out as 90, and dxfInFields turns it back.
    if (all || mRef->rotation != 0) f->writeItem(50, mRef->rotation * 180 / kPi);
    if (!mRef->normal.isCodirectionalTo(AcGeVector3d::kZAxis)) f->writeItem(210, mRef->normal);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockReference::dxfInFields(AcDbDxfFiler* f) {
    AcDbEntity::dxfInFields(f);
    // A minsert may carry either subclass marker. Without a matching one the fields keep their
    // values.
    if (!f->atSubclassData(L"AcDbBlockReference") &&
        !(AcDbMInsertBlock::cast(this) && f->atSubclassData(L"AcDbMInsertBlock")))
        return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        // Built for every group, but it holds a point only for groups 10 and 210, the two cases
        // that use it.
        AcGePoint3d p(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
        switch (rb.restype) {
        // The flag is passed over, but it needs its own case: the default would push it back and
        // end the reading before the block name.
        case 66:
            break;
        case 2: {
            AcDbDatabase* db = f->database();
            AcDbBlockTable* bt = nullptr;
            if (db && db->getBlockTable(bt) == Acad::eOk) {
                // The id is looked up at once, so the block must already be in the table when the
                // reference is read.
                bt->getAt(rb.resval.rstring, mRef->block);
                bt->close();
            }
            break;
        }
        case 10:
            mRef->position = p;
            break;
        case 41:
            mRef->scale.sx = rb.resval.rreal;
            break;
        case 42:
            mRef->scale.sy = rb.resval.rreal;
            break;
        case 43:
            mRef->scale.sz = rb.resval.rreal;
            break;
        case 50:
            mRef->rotation = ge::normalizeAngle(rb.resval.rreal * kPi / 180);
            break;
        case 210:
            mRef->normal = p.asVector();
            break;
        default:
            // A group not known here goes back to the filer, so that whoever reads next, such as a
            // derived class, finds it.
            f->pushBackItem();
            return f->filerStatus();
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Class registration

void acdbRegisterMoreClasses();

void acdbRegisterClasses() {
    static bool done = false;
    if (done) return;
    // Set before the registrations, so that a further call, even one made while they run, returns
    // at once.
    done = true;
    // Base classes come before the classes derived from them, as with AcDbEntity before AcDbCurve
    // and AcDbCurve before AcDbLine. A new class belongs after its base.
    AcDbObject::rxInit();
    AcDbDwgFiler::rxInit();
    AcDbObjectReactor::rxInit();
    AcDbEntityReactor::rxInit();
    AcDbDatabaseReactor::rxInit();
    AcDbDatabase::rxInit();
    AcTransaction::rxInit();
    AcDbTransactionManager::rxInit();
    AcDbEntity::rxInit();
    AcDbCurve::rxInit();
    AcDbLine::rxInit();
    AcDbCircle::rxInit();
    AcDbArc::rxInit();
    AcDbPolyline::rxInit();
    AcDbPoint::rxInit();
    AcDbText::rxInit();
    AcDbAttributeDefinition::rxInit();
    AcDbAttribute::rxInit();
    AcDbMText::rxInit();
    AcDbBlockReference::rxInit();
    AcDbSymbolTable::rxInit();
    AcDbSymbolTableRecord::rxInit();
    AcDbBlockTable::rxInit();
    AcDbLayerTable::rxInit();
    AcDbTextStyleTable::rxInit();
    AcDbLinetypeTable::rxInit();
    AcDbDimStyleTable::rxInit();
    AcDbRegAppTable::rxInit();
    AcDbViewTable::rxInit();
    AcDbUCSTable::rxInit();
    AcDbViewportTable::rxInit();
    AcDbBlockTableRecord::rxInit();
    AcDbLayerTableRecord::rxInit();
    AcDbTextStyleTableRecord::rxInit();
    AcDbLinetypeTableRecord::rxInit();
    AcDbDimStyleTableRecord::rxInit();
    AcDbRegAppTableRecord::rxInit();
    AcDbAbstractViewTableRecord::rxInit();
    AcDbViewTableRecord::rxInit();
    AcDbViewportTableRecord::rxInit();
    AcDbUCSTableRecord::rxInit();
    AcDbDictionary::rxInit();
    AcDbDictionaryWithDefault::rxInit();
    AcDbPlaceHolder::rxInit();
    AcDbXrecord::rxInit();
    AcDbGroup::rxInit();
    AcDbLayout::rxInit();
    AcDbIdMapping::rxInit();
    AcRxEventReactor::rxInit();
    AcRxEvent::rxInit();
    AcDbSpline::rxInit();
    AcDbSortentsTable::rxInit();
    AcDbSpatialFilter::rxInit();
    AcDbLayoutManager::rxInit();
    acdbRegisterMoreClasses();
    // Must stay last: it links the classes registered so far, and one added after it would be
    // missing from the tree that isKindOf and cast rely on.
    acrxBuildClassHierarchy();
}

namespace {
// Classes are registered when the library loads, so that desc() works
// before the first database is made.
struct RegisterAtLoad {
    RegisterAtLoad() { acdbRegisterClasses(); }
} registerAtLoad;
} // namespace
