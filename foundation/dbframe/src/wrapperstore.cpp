// Civil entity wrappers in the drawing: adding, saving on and loading from
// the bound entity, closing, refreshing the drawing entities of each draw
// kind, opening by id, sub-entity markers and draw order.
#include "wrapperdata.h"

#include "dbframe/blockwrapper.h"
#include "dbframe/dbutil.h"
#include "dbframe/explodestream.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/wrapperrel.h"
#include "dbframe/wrapperstore.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "ge/matrix3d.h"
#include "makerlibs/corelib.h"
#include "mfc/classwalk.h"

#include <set>

namespace Tarvel {

// Ties wrappers to the drawing entities that show them. Adding creates the entities, Close redraws
// them, saves the wrapper's fields on the bound entity and then refreshes related wrappers, and
// opening finds the class in an entity's xdata, creates the wrapper and loads it. Fields go to
// xdata under the application name, while object ids, members and groups go to an Xrecord of the
// same name, which has to be read first. A shared set of ids keeps wrappers that depend on each
// other from updating in a circle. Draw order works on the entities that stand for a wrapper.
const wchar_t* const kSubEntityKey = L"KvSubEntity";

namespace {

// Version 2 added the reference list and version 3 the groups; readReferenceRecord still accepts
// the shorter records. A change of layout needs a new number here and a branch there.
constexpr Adesk::UInt32 kReferenceRecordVersion = 3;
constexpr Adesk::UInt32 kSubEntityVersion = 2;

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// The owner a "KvSubEntity" record names.
Acad::ErrorStatus ReadSubEntityOwner(AcDbObject* object, AcDbObjectId& owner) {
    CXrecordFiler filer;
    if (Acad::ErrorStatus es = filer.readFrom(object, kSubEntityKey); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer.readUInt32(&version); es != Acad::eOk) return es;
    AcDbSoftPointerId id;
    if (Acad::ErrorStatus es = filer.readSoftPointerId(&id); es != Acad::eOk) return es;
    // Written after both reads have succeeded, so a failure leaves the caller's owner unchanged.
    owner = id;
    return Acad::eOk;
}

Acad::ErrorStatus ReadSubEntityOwner(const AcDbObjectId& id, AcDbObjectId& owner) {
    AcDbObject* object = nullptr;
    // Erased objects are opened as well, so an erased member can still name its owner.
    if (Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, true); es != Acad::eOk) return es;
    const Acad::ErrorStatus es = ReadSubEntityOwner(object, owner);
    object->close();
    return es;
}

// The first wrapper class named by a "class" application of the object
// that derives from `wanted`.
CRuntimeClass* FindWrapperClass(AcDbObject* object, CRuntimeClass* wanted) {
    // A null name asks for the xdata of all applications, as one chain that the caller has to
    // free.
    resbuf* xdata = object->xData(nullptr);
    CRuntimeClass* found = nullptr;
    for (const resbuf* rb = xdata; rb != nullptr && found == nullptr; rb = rb->rbnext) {
        if (rb->restype != AcDb::kDxfRegAppName || rb->resval.rstring == nullptr) continue;
        const CString name(rb->resval.rstring);
        // The name carries the class after the prefix: "classCCivilEntity" gives "CCivilEntity". A
        // name for which no runtime class is found is passed over, and the search goes on.
        if (name.Left(5) != L"class") continue;
        CRuntimeClass* cls = corelib::FindRuntimeClass(name.Mid(5).GetString());
        if (cls != nullptr && cls->IsDerivedFrom(wanted)) found = cls;
    }
    acutRelRb(xdata);
    return found;
}

// The caller owns the result. It is null when the class cannot be created or when the object made
// is no wrapper, which is then deleted here.
CCivilEntity* MakeWrapper(CRuntimeClass* cls) {
    CObject* made = cls->CreateObject();
    auto* wrapper = dynamic_cast<CCivilEntity*>(made);
    if (wrapper == nullptr) delete made;
    return wrapper;
}

// Moves the point p of a uniform scale factor about a centre.
AcGeMatrix3d PlacementChange(const AcGePoint3d& from, const AcGePoint3d& to, double turn, double factor) {
    // The product applies from right to left: scale about from, turn about from, then move from
    // onto to. With from (10, 0), to (15, 0), a quarter turn and factor 2, the point (11, 0) goes
    // to (12, 0), then (10, 2), then (15, 2).
    const AcGeMatrix3d t = AcGeMatrix3d::translation(to - from);
    const AcGeMatrix3d r = AcGeMatrix3d::rotation(turn, AcGeVector3d::kZAxis, from);
    const AcGeMatrix3d s = AcGeMatrix3d::scaling(factor, from);
    return t * r * s;
}

// The wrappers whose Close is running, outermost first: a wrapper already
// written back in this cascade is not updated again.
std::set<std::intptr_t>& Cascade() {
    static std::set<std::intptr_t> ids;
    return ids;
}
// Counts the cascade scopes now alive; 0 means that the next one is the outermost and owns the
// set.
int g_cascadeDepth = 0;

std::intptr_t Key(const AcDbObjectId& id) {
    return static_cast<std::intptr_t>(id.asOldId());
}

} // namespace

// ---------------------------------------------------------------------------
// The reference record

Acad::ErrorStatus writeReferenceRecord(AcDbDwgFiler* filer, const CCivilEntity::Data& data) {
    // The layout is version, references, members, groups, with a count before each list. It is the
    // counterpart of readReferenceRecord, and the order must stay the same in both.
    filer->writeUInt32(kReferenceRecordVersion);
    filer->writeUInt32(static_cast<Adesk::UInt32>(data.references.length()));
    for (const CXdataFiler::IdEntry& entry : data.references) {
        // The kind goes before the id because the reader needs it to choose the matching read
        // call.
        filer->writeInt16(static_cast<Adesk::Int16>(entry.kind));
        switch (entry.kind) {
        case 0:
            filer->writeHardOwnershipId(AcDbHardOwnershipId(entry.id));
            break;
        case 1:
            filer->writeSoftOwnershipId(AcDbSoftOwnershipId(entry.id));
            break;
        case 2:
            filer->writeHardPointerId(AcDbHardPointerId(entry.id));
            break;
        default:
            filer->writeSoftPointerId(AcDbSoftPointerId(entry.id));
            break;
        }
    }
    filer->writeUInt32(static_cast<Adesk::UInt32>(data.members.length()));
    for (const AcDbObjectId& id : data.members)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    filer->writeUInt32(static_cast<Adesk::UInt32>(data.groups.length()));
    for (const AcDbObjectId& id : data.groups)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
    return filer->filerStatus();
}

Acad::ErrorStatus readReferenceRecord(AcDbDwgFiler* filer, CCivilEntity::Data& data) {
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // A later version is refused before the lists are cleared, so the data keeps what it had.
    if (version > kReferenceRecordVersion) return Acad::eMakeMeProxy;
    data.references.setLogicalLength(0);
    data.members.setLogicalLength(0);
    data.groups.setLogicalLength(0);
    Adesk::UInt32 count = 0;
    // A version 1 record has no reference list: the members follow the version directly.
    if (version > 1) {
        if (Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk) return es;
        for (Adesk::UInt32 i = 0; i < count; ++i) {
            Adesk::Int16 kind = -1;
            if (Acad::ErrorStatus es = filer->readInt16(&kind); es != Acad::eOk) return es;
            CXdataFiler::IdEntry entry;
            entry.kind = kind;
            Acad::ErrorStatus es = Acad::eOk;
            switch (kind) {
            case 0: {
                AcDbHardOwnershipId id;
                es = filer->readHardOwnershipId(&id);
                entry.id = id;
                break;
            }
            case 1: {
                AcDbSoftOwnershipId id;
                es = filer->readSoftOwnershipId(&id);
                entry.id = id;
                break;
            }
            case 2: {
                AcDbHardPointerId id;
                es = filer->readHardPointerId(&id);
                entry.id = id;
                break;
            }
            case 3: {
                AcDbSoftPointerId id;
                es = filer->readSoftPointerId(&id);
                entry.id = id;
                break;
            }
            default:
                // This continues the loop over the entries, so nothing is read or appended for
                // such a kind.
                continue; // no id stored for it
            }
            if (es != Acad::eOk) return es;
            data.references.append(entry);
        }
    }
    if (Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk) return es;
    for (Adesk::UInt32 i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        // Null members are dropped, so the list can come back shorter than its stored count. The
        // groups below are taken as they are.
        if (!AcDbObjectId(id).isNull()) data.members.append(id);
    }
    if (version > 2) {
        if (Acad::ErrorStatus es = filer->readUInt32(&count); es != Acad::eOk) return es;
        for (Adesk::UInt32 i = 0; i < count; ++i) {
            AcDbSoftPointerId id;
            if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
            data.groups.append(id);
        }
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Adding and closing

Acad::ErrorStatus CCivilEntity::AddToDatabase(AcDbDatabase* db) {
    // A wrapper belongs to one database for good once db is set; this also stops a second add.
    if (m_data->db != nullptr) return Acad::eAlreadyInDb;
    if (db == nullptr) db = WorkingDb();
    if (db == nullptr) return Acad::eNoDatabase;
    m_data->db = db;
    SetDatabaseDefaults(db);
    // Undoes the binding on failure, so that the same wrapper can be added again later.
    auto leave = [this](Acad::ErrorStatus es) {
        m_data->db = nullptr;
        m_data->boundEntity = AcDbObjectId::kNull;
        return es;
    };
    switch (GetEntityDrawType()) {
    case kOwnBlock: {
        // The base point replaces a position set before. Origin and insertion point then coincide,
        // so what is drawn in drawing coordinates appears where it was drawn. The block stays
        // empty until Close draws it.
        m_data->position = GetBasePoint();
        AcDbBlockTableRecord* block = nullptr;
        AcDbObjectId blockId;
        if (Acad::ErrorStatus es = createAnonymousBlock(block, blockId, db); es != Acad::eOk)
            return leave(es);
        block->setOrigin(m_data->position);
        block->close();
        auto* reference = new AcDbBlockReference(m_data->position, blockId);
        AcDbObjectId id;
        if (Acad::ErrorStatus es = addToCurrentSpaceAndClose(reference, id, db); es != Acad::eOk) {
            // An id means that the database has taken the reference, which must then be closed;
            // without one it is still ours to delete.
            if (!reference->objectId().isNull()) {
                reference->close();
            } else {
                delete reference;
            }
            AcDbObject* orphan = nullptr; // the empty block goes too
            // Reopened by id, as the block was closed before the reference was made.
            if (acdbOpenObject(orphan, blockId, AcDb::kForWrite) == Acad::eOk) {
                orphan->erase();
                orphan->close();
            }
            return leave(es);
        }
        m_data->boundEntity = id;
        return Acad::eOk;
    }
    case kBlockInsert: {
        auto* reference = new AcDbBlockReference;
        // The wrapper must already name a block, since the reference shows that definition and has
        // none of its own.
        Acad::ErrorStatus es = reference->setBlockTableRecord(m_data->block);
        if (es == Acad::eOk) {
            reference->setPosition(m_data->position);
            reference->setRotation(m_data->rotation);
            reference->setScaleFactors(m_data->scale);
            AcDbObjectId id;
            es = addToCurrentSpaceAndClose(reference, id, db);
            if (es == Acad::eOk) {
                m_data->boundEntity = id;
                return Acad::eOk;
            }
        }
        // Both failures end here, the refused block and the failed add. An object with an id
        // belongs to the database and is closed, not deleted.
        if (reference->objectId().isNull())
            delete reference;
        else
            reference->close();
        return leave(es);
    }
    case kEntitySet: {
        // A set has no container that could be created empty, so it is drawn at once, and the draw
        // chooses the bound entity.
        const Acad::ErrorStatus es = UpdateEntitySet();
        if (es == Acad::eOk) return es;
        // What the failed draw made goes with it.
        eraseEntities(m_data->members);
        for (const AcDbObjectId& id : m_data->groups) {
            AcDbObject* group = nullptr;
            if (acdbOpenObject(group, id, AcDb::kForWrite) != Acad::eOk) continue;
            group->erase();
            group->close();
        }
        // The ids are forgotten too, or the next add would pass erased entities to its stream as
        // earlier ones.
        m_data->members.setLogicalLength(0);
        m_data->groups.setLogicalLength(0);
        return leave(es);
    }
    }
    return Acad::eOk;
}

namespace {

// One wrapper's part of a cascade: the outermost clears the set when it
// starts and ends.
class CascadeScope {
public:
    // The set is shared, so just the outermost scope may clear it: an inner one doing so would
    // forget the wrappers already visited and let a circle run on.
    explicit CascadeScope(const AcDbObjectId& self) : m_outermost(g_cascadeDepth == 0) {
        if (m_outermost) Cascade().clear();
        // The wrapper counts as visited from the start, so a relation leading back to it is
        // skipped.
        if (!self.isNull()) Cascade().insert(Key(self));
        ++g_cascadeDepth;
    }
    ~CascadeScope() {
        --g_cascadeDepth;
        if (m_outermost) Cascade().clear();
    }
    CascadeScope(const CascadeScope&) = delete;
    CascadeScope& operator=(const CascadeScope&) = delete;

    // True the first time the id is met in the cascade.
    static bool Enter(const AcDbObjectId& id) { return Cascade().insert(Key(id)).second; }

private:
    // Fixed when the scope is made; the depth has changed by the time it is destroyed.
    bool m_outermost;
};

} // namespace

// Writes the wrapper back in a fixed order: redraw, save on the bound entity, mark the members of
// a set, update related wrappers. Nothing is written when the wrapper is read-only, unbound or
// bound to an erased entity, and eOk is returned. The wrapper itself is not deleted; that stays
// with the caller.
Acad::ErrorStatus CCivilEntity::Close() {
    if (!m_data->openForWrite || m_data->boundEntity.isNull()) return Acad::eOk;
    {
        AcDbObject* bound = nullptr;
        // Opened even when erased, to tell an erased entity from one that fails to open. The first
        // ends here quietly, the second fails in a later step.
        if (acdbOpenObject(bound, m_data->boundEntity, AcDb::kForRead, true) == Acad::eOk) {
            const bool erased = bound->isErased();
            bound->close();
            if (erased) return Acad::eOk;
        }
    }
    // Suppose A and B depend on each other. Closing A enters A, then updates and closes B; B's own
    // pass finds A in the set and stops.
    CascadeScope cascade(m_data->boundEntity);
    if (Acad::ErrorStatus es = UpdateGraphics(); es != Acad::eOk) return es;
    CascadeScope::Enter(m_data->boundEntity); // kind 3 may have a new bound entity
    AcDbObject* object = nullptr;
    // Opened for write after the redraw, because UpdateGraphics opens the same entity itself and
    // would fail on one already open for write.
    if (Acad::ErrorStatus es = acdbOpenObject(object, m_data->boundEntity, AcDb::kForWrite); es != Acad::eOk)
        return es;
    if (object->extensionDictionary().isNull()) object->createExtensionDictionary();
    const Acad::ErrorStatus saved = SaveTo(object);
    object->close();
    if (saved != Acad::eOk) return saved;
    // Runs after the redraw and the save, when the members and the bound entity that the markers
    // name are final.
    if (GetEntityDrawType() == kEntitySet) MarkSubEntities(m_data->members);
    // Comes last, so that related wrappers read this one as it is now saved.
    UpdateRelated();
    return Acad::eOk;
}

// Updates the wrappers listed in the bound entity's relation record, whatever their kind of
// relation. updateWrappersOf, in contrast, picks them by kind.
void CCivilEntity::UpdateRelated() {
    AcDbObjectIdArray ids;
    GetRelatedObjects(ids);
    CascadeScope cascade(m_data->boundEntity);
    for (const AcDbObjectId& id : ids) {
        // False means that the id was already met in this cascade, through this wrapper or
        // another.
        if (!CascadeScope::Enter(id)) continue;
        CCivilEntity* related = nullptr;
        if (openCivilEntity(related, id, AcDb::kForWrite, false) == Acad::eOk) {
            related->Update();
            related->Close();
        }
        // Needed on failure too: opening can fail after the wrapper was created and handed out.
        delete related;
    }
}

// Starts from a changed object instead of a wrapper. When it is called while a Close is running,
// it joins that cascade and skips the wrappers already met there.
void updateWrappersOf(const AcDbObject* changed, bool erased) {
    AcDbObjectIdArray ids;
    AcArray<int> kinds;
    if (changed == nullptr || readObjRelGraph(const_cast<AcDbObject*>(changed), ids, kinds) != Acad::eOk)
        return;
    CascadeScope cascade(changed->objectId());
    for (int i = 0; i < ids.length(); ++i) {
        if (kinds[i] != kRelDisplayRefFor && kinds[i] != kRelOwnedBy) continue;
        if (!CascadeScope::Enter(ids[i])) continue;
        CCivilEntity* related = nullptr;
        if (openCivilEntity(related, ids[i], AcDb::kForWrite, false) == Acad::eOk) {
            // Erasing passes on through the owning relation alone. With the display relation the
            // wrapper is redrawn even when the object was erased.
            if (erased && kinds[i] == kRelOwnedBy) {
                related->Erase();
            } else {
                related->Update();
                related->Close();
            }
        }
        delete related;
    }
}

// Brings the drawing entities in line with the wrapper, by redrawing the block definition or the
// set, or by writing the properties of the inserted block.
Acad::ErrorStatus CCivilEntity::UpdateGraphics() {
    switch (GetEntityDrawType()) {
    case kOwnBlock:
        return UpdateBlockDefinition();
    case kBlockInsert:
        return WriteDynBlockProps();
    case kEntitySet:
        return UpdateEntitySet();
    }
    return Acad::eNotImplementedYet;
}

// Redraws into a list of new entities first and touches the block's old entities after the draw
// has succeeded. New entities take over old ids where they can, so that ids held elsewhere stay
// valid.
Acad::ErrorStatus CCivilEntity::UpdateBlockDefinition() {
    AcDbBlockReference* reference = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(reference, m_data->boundEntity, AcDb::kForRead);
        es != Acad::eOk)
        return es;
    const AcDbObjectId blockId = reference->blockTableRecord();
    reference->close();
    AcDbBlockTableRecord* block = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite); es != Acad::eOk) return es;
    block->setOrigin(GetBasePoint());

    // Declared outside the stream's scope, because the entities are still needed after the stream
    // is gone.
    AcDbVoidPtrArray created;
    {
        CStreamExplode stream(m_data->db, created);
        stream.SetFlatten(DrawFlat());
        stream.PushSelectionMarker(0);
        // Entities on layer 0 inside a block take the layer of the reference. Together with the
        // by-block traits below, this lets the traits that SaveTo puts on the reference govern the
        // whole drawing, unless Draw pushes others.
        AcDbObjectId layerZero = m_data->db ? m_data->db->layerZero() : AcDbObjectId::kNull;
        stream.PushLayer(layerZero);
        AcCmColor byBlock;
        byBlock.setColorMethod(AcCmEntityColor::kByBlock);
        stream.PushColor(byBlock);
        stream.PushLinetype(m_data->db ? m_data->db->byBlockLinetype() : AcDbObjectId::kNull);
        stream.PushFillType(2);
        stream.PushLineWeight(AcDb::kLnWtByBlock);
        stream.PushLinetypeScale(1.0);
        stream.PushThickness(0.0);
        stream.PushPlotStyle(AcDb::kPlotStyleNameByBlock, AcDbObjectId::kNull);
        if (Acad::ErrorStatus es = Draw(&stream); es != Acad::eOk) {
            // These entities are not in the database yet, so they are deleted here. The entities
            // already in the block stay.
            for (void* p : created)
                delete static_cast<AcDbEntity*>(p);
            block->close();
            return es;
        }
    }

    // The old ids are listed before something is appended, so the new entities are not taken for
    // old ones.
    AcDbObjectIdArray old;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (block->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) old.append(id);
        }
        delete it;
    }
    // Pairs new and old by index. With 5 old and 3 new entities, the first three ids are taken
    // over and old 3 and 4 are erased below; with 2 old and 4 new, new 2 and 3 are appended.
    for (int i = 0; i < created.length(); ++i) {
        auto* entity = static_cast<AcDbEntity*>(created[i]);
        AcDbEntity* previous = nullptr;
        bool placed = false;
        if (i < old.length() && acdbOpenObject(previous, old[i], AcDb::kForWrite) == Acad::eOk) {
            // The new entity takes the place of the old one under the same id and handle; the two
            // flags keep the xdata and the extension dictionary.
            const Acad::ErrorStatus es = previous->handOverTo(entity, true, true);
            if (es == Acad::eObjectToBeDeleted) {
                // With this status the old object has left the database, and freeing it falls to
                // the caller.
                delete previous;
                placed = true;
            } else {
                // The hand-over did not take place, so the old entity goes and the new one is
                // appended below.
                previous->erase();
                previous->close();
            }
        }
        if (!placed) {
            AcDbObjectId id;
            if (block->appendAcDbEntity(id, entity) != Acad::eOk) {
                // The database did not take the entity, so it is still owned here. The loop goes
                // on with the others.
                delete entity;
                continue;
            }
        }
        // Reached by both ways: a handed-over entity and an appended one are both left open and
        // have to be closed.
        entity->close();
    }
    for (int i = created.length(); i < old.length(); ++i)
        eraseEntity(old[i]);
    block->close();
    return Acad::eOk;
}

// Redraws the set directly in the drawing. The members, the groups and, through the main index,
// the bound entity may differ afterwards, so callers must read the binding again.
Acad::ErrorStatus CCivilEntity::UpdateEntitySet() {
    AcDbObjectIdArray members, groups;
    {
        // The stream is given the earlier members and groups, and what they become during the draw
        // is its business.
        CStreamExplode stream(m_data->db, m_data->members, m_data->groups);
        stream.SetFlatten(DrawFlat());
        PushTraits(&stream);
        if (Acad::ErrorStatus es = Draw(&stream); es != Acad::eOk) {
            // The set stays whole: the members the draw did not reach are
            // kept, and what it made before failing joins them.
            stream.KeepEarlier();
            for (const AcDbObjectId& id : stream.GetCreatedEntities())
                if (!m_data->members.contains(id)) m_data->members.append(id);
            for (const AcDbObjectId& id : stream.GetCreatedGroups())
                if (!m_data->groups.contains(id)) m_data->groups.append(id);
            return es;
        }
        // Collected in locals while the stream is alive and stored once it is gone, since the
        // stream was built on the lists in the data record.
        members = stream.GetCreatedEntities();
        groups = stream.GetCreatedGroups();
    }
    m_data->members = members;
    m_data->groups = groups;
    const int main = GetMainEntityIndex();
    // With main index 0 the wrapper is bound to the first member. An empty result or an index past
    // the end keeps the former binding.
    if (main >= 0 && main < members.length()) m_data->boundEntity = members[main];
    // If the main member is a block reference, it is put at the wrapper's position. LoadFrom
    // measures later moves from there; a bound entity of another class does not open through this
    // pointer and is left alone.
    AcDbBlockReference* reference = nullptr;
    if (!m_data->boundEntity.isNull() &&
        acdbOpenObject(reference, m_data->boundEntity, AcDb::kForWrite) == Acad::eOk) {
        reference->setPosition(m_data->position);
        reference->close();
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Saving and loading

Acad::ErrorStatus CCivilEntity::SaveTo(AcDbObject* object) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    CXdataFiler filer(m_data->db ? m_data->db : object->database(), false);
    if (Acad::ErrorStatus es = DwgOutFields(&filer); es != Acad::eOk) return es;
    const CString app = AppName();
    if (Acad::ErrorStatus es = filer.writeTo(object, app.GetString()); es != Acad::eOk) return es;
    // Emptied first, so ids from an earlier save do not stay in the record. The filer's ids come
    // from the fields just written, which is why the record follows the xdata.
    m_data->references.setLogicalLength(0);
    filer.getIds(m_data->references);
    CXrecordFiler record;
    writeReferenceRecord(&record, *m_data);
    if (Acad::ErrorStatus es = writeXrecord(object, app.GetString(), &record); es != Acad::eOk) return es;

    if (auto* reference = AcDbBlockReference::cast(object)) {
        const EntityDrawType kind = GetEntityDrawType();
        if (kind == kOwnBlock) {
            // The block already shows the wrapper in its final shape, so the reference must add no
            // turn or scale. On loading, what it has gained since then is read as the user's
            // change.
            reference->setRotation(0.0);
            reference->setScaleFactors(AcGeScale3d(1.0, 1.0, 1.0));
        } else if (kind == kBlockInsert) {
            reference->setPosition(m_data->position);
            reference->setRotation(m_data->rotation);
            reference->setScaleFactors(m_data->scale);
        }
        // A set is left out because its members got their traits from the stream when they were
        // drawn.
        if (kind == kOwnBlock || kind == kBlockInsert) {
            reference->setLayer(m_data->layer, true);
            reference->setColor(m_data->color, true);
            reference->setLinetype(m_data->linetype, true);
            reference->setLineWeight(m_data->lineWeight, true);
            reference->setLinetypeScale(m_data->linetypeScale, true);
            reference->setPlotStyleName(m_data->plotStyleType, m_data->plotStyle, true);
        }
    }
    OnSaved(object);
    return Acad::eOk;
}

// Reverses SaveTo and then compares the saved placement with the entity's present one, so that
// moves, turns and scalings made on the entity itself reach the wrapper. The entity must be open
// for read.
Acad::ErrorStatus CCivilEntity::LoadFrom(AcDbEntity* entity) {
    const CString app = AppName();
    if (entity != nullptr) {
        CXrecordFiler record;
        // Read before the xdata, because the ids found here are handed to the xdata filer below. A
        // missing record is no error.
        if (readXrecord(entity, app.GetString(), &record) == Acad::eOk) readReferenceRecord(&record, *m_data);
        const AcDbObjectId self = entity->objectId();
        // An entity without a stored list still ends up as a set of one, itself.
        if (!m_data->members.contains(self)) m_data->members.insertAt(0, self);
        for (AcDbObjectId& member : m_data->members) {
            if (member == self) continue;
            AcDbObjectId owner;
            // A member whose marker names another owner belongs to that one and is dropped from
            // this set. It is nulled, not removed, so the others keep their index; a member
            // without a readable marker stays.
            if (ReadSubEntityOwner(member, owner) == Acad::eOk && owner != self) member = AcDbObjectId::kNull;
        }
    }
    CXdataFiler filer(m_data->db ? m_data->db : (entity ? entity->database() : nullptr), false);
    // The ids must be in the filer before the fields are read.
    filer.setIds(m_data->references);
    if (entity == nullptr) return Acad::eNullObjectPointer;
    if (Acad::ErrorStatus es = filer.readFrom(entity, app.GetString()); es != Acad::eOk) return es;
    if (Acad::ErrorStatus es = DwgInFields(&filer); es != Acad::eOk) return es;

    if (const AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) {
        // The position as it was saved, taken before TransformBy overwrites it.
        const AcGePoint3d from = m_data->position;
        const AcGePoint3d to = reference->position();
        const AcGeScale3d factors = reference->scaleFactors();
        switch (GetEntityDrawType()) {
        case kOwnBlock:
        case kEntitySet:
            // The reference stood at the wrapper's position, unturned and
            // unscaled, when the wrapper was saved.
            TransformBy(PlacementChange(from, to, reference->rotation(), factors.sx));
            break;
        case kBlockInsert: {
            // The reference may show another definition than it did at the last save, so the block
            // is taken from it anew.
            m_data->block = dynamicBlockDefinition(reference);
            // The saved scale is already part of the insert, so just the change counts: saved 2
            // and now 6 gives 3. A saved 0 cannot be divided by and counts as unchanged.
            const double factor = m_data->scale.sx != 0.0 ? factors.sx / m_data->scale.sx : 1.0;
            const AcGeMatrix3d change =
                PlacementChange(from, to, reference->rotation() - m_data->rotation, factor);
            // The new scale is stored outright and before TransformBy, which changes position and
            // rotation but not the scale. With rotation saved as 0.5 and now 0.8, the turn is 0.3
            // and brings the wrapper to 0.8.
            m_data->scale = factors;
            TransformBy(change);
            break;
        }
        }
    }
    // The entity's traits win over what the wrapper held, so a layer or colour changed on the
    // entity is kept at the next save.
    m_data->layer = entity->layerId();
    m_data->color = entity->color();
    m_data->colorSet = true;
    m_data->linetype = entity->linetypeId();
    m_data->lineWeight = entity->lineWeight();
    m_data->linetypeScale = entity->linetypeScale();
    m_data->plotStyleType = entity->getPlotStyleNameId(m_data->plotStyle);
    OnLoaded(entity);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::Attach(AcDbObject* object) {
    return Attach(object, AcDb::kForRead);
}

// Loads the wrapper from an open object and binds it. The mode concerns the wrapper alone: read
// access to the object is enough even for kForWrite, since Close opens the entity again for
// writing.
Acad::ErrorStatus CCivilEntity::Attach(AcDbObject* object, AcDb::OpenMode mode) {
    if (object == nullptr) return Acad::eNullObjectPointer;
    // Set first, because LoadFrom hands it to its filer.
    m_data->db = object->database() ? object->database() : WorkingDb();
    // Status 2: the object is not open for read.
    if (!object->isReadEnabled()) return Acad::eNotApplicable;
    // An object that is no entity casts to null and comes back as eNullObjectPointer.
    if (Acad::ErrorStatus es = LoadFrom(AcDbEntity::cast(object)); es != Acad::eOk) return es;
    if (GetEntityDrawType() == kBlockInsert && hasDynamicBlocks()) readDynBlockProps(*this, object);
    m_data->openForWrite = mode == AcDb::kForWrite;
    // Bound last, so a fresh wrapper whose loading failed stays unbound and its Close writes
    // nothing.
    m_data->boundEntity = object->objectId();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilEntity::AttachById(const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased) {
    AcDbObject* object = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, openErased); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = Attach(object, mode);
    object->close();
    return es;
}

// Leaves on the members of a set a pointer to the bound entity, so that picking a member leads to
// its wrapper. The bound entity needs no marker, as it carries the wrapper's own data.
Acad::ErrorStatus CCivilEntity::MarkSubEntities(const AcDbObjectIdArray& members) {
    AcDbDatabase* db = m_data->db ? m_data->db : WorkingDb();
    if (db == nullptr) return Acad::eOk;
    // Collects the blocks that are layouts, model space included. If the table cannot be read, the
    // list stays empty and no member is marked.
    AcDbObjectIdArray layouts;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbBlockTableIterator* it = nullptr;
        if (table->newIterator(it) == Acad::eOk) {
            for (; !it->done(); it->step()) {
                AcDbBlockTableRecord* record = nullptr;
                if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
                if (record->isLayout()) layouts.append(record->objectId());
                record->close();
            }
            delete it;
        }
        table->close();
    }
    const AcDbObjectId owner = m_data->boundEntity;
    const CString subApp = SubEntityAppName();
    for (const AcDbObjectId& id : members) {
        if (id == owner || id.isNull()) continue;
        AcDbEntity* member = nullptr;
        if (acdbOpenObject(member, id, AcDb::kForRead) != Acad::eOk) continue;
        // Members inside ordinary block definitions are passed over. The check comes before the
        // upgrade, so these are not opened for write.
        if (!layouts.contains(member->ownerId()) || member->upgradeOpen() != Acad::eOk) {
            member->close();
            continue;
        }
        if (member->extensionDictionary().isNull()) member->createExtensionDictionary();
        // The owner is stored three times: in an Xrecord, which ReadSubEntityOwner reads, in xdata
        // under the same key, and in xdata under the class's sub-entity name.
        CXrecordFiler record;
        record.writeUInt32(kSubEntityVersion);
        record.writeSoftPointerId(AcDbSoftPointerId(owner));
        writeXrecord(member, kSubEntityKey, &record);
        CXdataFiler marker(db, true);
        marker.writeSoftPointerId(AcDbSoftPointerId(owner));
        marker.writeTo(member, kSubEntityKey);
        CXdataFiler named(db, true);
        named.writeSoftPointerId(AcDbSoftPointerId(owner));
        named.writeTo(member, subApp.GetString());
        member->close();
    }
    return Acad::eOk;
}

void CCivilEntity::GetEntityIds(AcDbObjectIdArray& ids) const {
    ids.append(m_data->members);
}

// ---------------------------------------------------------------------------
// Opening

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, const AcDbObjectId& id, AcDb::OpenMode mode,
                                  CRuntimeClass* wanted, bool openErased) {
    // From here on out is null or a wrapper that the caller must delete. It can be set even when
    // the result is an error, because it is handed out before loading.
    out = nullptr;
    if (wanted == nullptr) wanted = RUNTIME_CLASS(CCivilEntity);
    AcDbObject* object = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForRead, openErased); es != Acad::eOk)
        return es;
    AcDbObjectId target = id;
    // The object may carry a wrapper itself or be a member of a set. Its own class is tried first;
    // failing that, the owner named by its marker is searched instead and becomes the target.
    CRuntimeClass* cls = FindWrapperClass(object, wanted);
    if (cls == nullptr) {
        AcDbObjectId owner;
        const bool member = ReadSubEntityOwner(object, owner) == Acad::eOk;
        // Closed before the owner is opened, so one object at a time is held open.
        object->close();
        object = nullptr;
        if (!member || acdbOpenObject(object, owner, AcDb::kForRead, openErased) != Acad::eOk)
            return Acad::eNotThatKindOfClass;
        cls = FindWrapperClass(object, wanted);
        target = owner;
    }
    // The search is done and the object is released; AttachById opens the target again by id.
    object->close();
    if (cls == nullptr) return Acad::eNotThatKindOfClass;
    CCivilEntity* wrapper = MakeWrapper(cls);
    if (wrapper == nullptr) return Acad::eNotThatKindOfClass;
    out = wrapper;
    return wrapper->AttachById(target, mode, false);
}

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, const AcDbObjectId& id, AcDb::OpenMode mode,
                                  bool openErased) {
    return openCivilEntity(out, id, mode, RUNTIME_CLASS(CCivilEntity), openErased);
}

namespace {

// Works on an object that the caller has open and leaves it open. Unlike opening by id, it does
// not go from a member to its owner. The caller deletes out, on failure too once it is set.
Acad::ErrorStatus OpenOnObject(CCivilEntity*& out, AcDbObject* object, CRuntimeClass* wanted,
                               const AcDb::OpenMode* mode) {
    out = nullptr;
    if (object == nullptr) return Acad::eNullObjectPointer;
    CRuntimeClass* cls = FindWrapperClass(object, wanted ? wanted : RUNTIME_CLASS(CCivilEntity));
    CCivilEntity* wrapper = cls ? MakeWrapper(cls) : nullptr;
    if (wrapper == nullptr) return Acad::eNotThatKindOfClass;
    out = wrapper;
    // A null mode picks the Attach overload that opens the wrapper for read.
    return mode ? wrapper->Attach(object, *mode) : wrapper->Attach(object);
}

} // namespace

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, AcDb::OpenMode mode,
                                  CRuntimeClass* wanted) {
    return OpenOnObject(out, object, wanted, &mode);
}

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, AcDb::OpenMode mode) {
    return OpenOnObject(out, object, RUNTIME_CLASS(CCivilEntity), &mode);
}

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object, CRuntimeClass* wanted) {
    return OpenOnObject(out, object, wanted, nullptr);
}

Acad::ErrorStatus openCivilEntity(CCivilEntity*& out, AcDbObject* object) {
    const AcDb::OpenMode mode = AcDb::kForRead;
    return OpenOnObject(out, object, RUNTIME_CLASS(CCivilEntity), &mode);
}

// Loads a wrapper in full instead of looking for the name alone, so an object with damaged or
// newer data gives false. The object must be open for read.
bool isCivilEntity(AcDbObject* object) {
    CCivilEntity* wrapper = nullptr;
    const Acad::ErrorStatus es = OpenOnObject(wrapper, object, RUNTIME_CLASS(CCivilEntity), nullptr);
    delete wrapper;
    return es == Acad::eOk;
}

// Checks that the marker can be read; the owner it names is not opened.
bool hasSubEntityMarker(AcDbObject* object) {
    AcDbObjectId owner;
    return object != nullptr && ReadSubEntityOwner(object, owner) == Acad::eOk;
}

int isCivilObject(AcDbObject* object) {
    return isCivilEntity(object) || hasSubEntityMarker(object) ? 1 : 0;
}

// Replaces members by their owners and drops repeats, keeping the order of first appearance. If M1
// and M2 belong to A and L to nobody, M1, L, M2 becomes A, L.
void getOwnerEntities(AcDbObjectIdArray& ids) {
    AcDbObjectIdArray result;
    for (const AcDbObjectId& id : ids) {
        AcDbObjectId owner;
        const AcDbObjectId mapped = ReadSubEntityOwner(id, owner) == Acad::eOk ? owner : id;
        if (!result.contains(mapped)) result.append(mapped);
    }
    // Assigned after the loop, which is still walking over ids.
    ids = result;
}

CString getWrapperAppNames(CRuntimeClass* base) {
    struct Walk {
        CRuntimeClass* base;
        CString names;
    } walk{base ? base : RUNTIME_CLASS(CCivilEntity), CString()};
    // The lambda captures nothing so that it can serve as a plain callback; the base class and the
    // growing list travel through the context pointer.
    AfxForEachRuntimeClass(
        [](CRuntimeClass* cls, void* context) {
            auto* w = static_cast<Walk*>(context);
            if (!cls->IsDerivedFrom(w->base)) return;
            // An instance is made because AppName belongs to an object. A class that cannot be
            // created gives null and adds no name.
            CObject* made = cls->CreateObject();
            if (auto* wrapper = dynamic_cast<CCivilEntity*>(made)) {
                if (!w->names.IsEmpty()) w->names += L",";
                w->names += wrapper->AppName();
            }
            delete made;
        },
        &walk);
    return walk.names;
}

// ---------------------------------------------------------------------------
// Draw order

namespace {

// The ids that stand for the id in the current space: the members of a
// kind-3 wrapper there, else the id itself; `kind` is the wrapper's draw
// kind (0 for no wrapper).
AcDbObjectIdArray StandIns(const AcDbObjectId& id, const AcDbObjectId& space, int& kind) {
    AcDbObjectIdArray ids;
    kind = 0;
    CCivilEntity* wrapper = nullptr;
    if (openCivilEntity(wrapper, id, AcDb::kForRead, false) != Acad::eOk || wrapper == nullptr) {
        // Opening can fail with a wrapper already handed out, so it is deleted on this path too.
        delete wrapper;
        ids.append(id);
        return ids;
    }
    kind = wrapper->GetEntityDrawType();
    if (kind == CCivilEntity::kEntitySet) {
        AcDbObjectIdArray members;
        wrapper->GetEntityIds(members);
        for (const AcDbObjectId& member : members) {
            AcDbEntity* entity = nullptr;
            // Null entries come from members that LoadFrom found to belong to another set.
            if (member.isNull() || acdbOpenObject(entity, member, AcDb::kForRead) != Acad::eOk) continue;
            if (entity->ownerId() == space && !ids.contains(member)) ids.append(member);
            entity->close();
        }
    } else {
        ids.append(id);
    }
    delete wrapper;
    return ids;
}

Acad::ErrorStatus MoveInOrder(const AcDbObjectId& id, const AcDbObjectId& target, AcDbDatabase* db,
                              bool above) {
    if (db == nullptr) db = WorkingDb();
    if (db == nullptr) return Acad::eNoDatabase;
    // The order is kept per space, and the move concerns the current one. Members of a set in
    // other spaces are left out by StandIns.
    const AcDbObjectId spaceId = db->currentSpaceId();
    AcDbBlockTableRecord* space = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(space, spaceId, AcDb::kForWrite); es != Acad::eOk) return es;
    AcDbSortentsTable* table = nullptr;
    Acad::ErrorStatus es = getSortentsTable(space, table, AcDb::kForWrite, true);
    space->close();
    if (es != Acad::eOk) return es;

    int kind = 0;
    const AcDbObjectIdArray moved = StandIns(id, spaceId, kind);
    int targetKind = 0;
    const AcDbObjectIdArray targets = StandIns(target, spaceId, targetKind);
    // An entity without a wrapper and a wrapper shown by one reference are both a single entry in
    // the order, so the target id serves directly.
    if (targetKind == 0 || targetKind == CCivilEntity::kOwnBlock ||
        targetKind == CCivilEntity::kBlockInsert) {
        if (above)
            table->moveAbove(moved, target);
        else
            table->moveBelow(moved, target);
    } else if (targetKind == CCivilEntity::kEntitySet && !targets.isEmpty()) {
        // The set first stands together at its last (first) member.
        const AcDbObjectId anchor = above ? targets.last() : targets.first();
        AcDbObjectIdArray rest;
        for (const AcDbObjectId& member : targets)
            if (member != anchor) rest.append(member);
        if (!rest.isEmpty()) {
            if (above)
                table->moveBelow(rest, anchor);
            else
                table->moveAbove(rest, anchor);
        }
        if (above)
            table->moveAbove(moved, anchor);
        else
            table->moveBelow(moved, anchor);
    }
    table->close();
    return Acad::eOk;
}

} // namespace

Acad::ErrorStatus moveAbove(const AcDbObjectId& id, const AcDbObjectId& target, AcDbDatabase* db) {
    return MoveInOrder(id, target, db, true);
}

Acad::ErrorStatus moveBelow(const AcDbObjectId& id, const AcDbObjectId& target, AcDbDatabase* db) {
    return MoveInOrder(id, target, db, false);
}

} // namespace Tarvel
