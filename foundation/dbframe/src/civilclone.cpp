// Civil entities in a clone: what an entity refers to (above all its style,
// which lives in a style dictionary the host's clone does not reproduce in
// another drawing) comes along or is mapped.
#include "dbframe/civilentity.h"

#include "dbframe/objrefs.h"

#include "db/dbdict.h"
#include "db/dbidmap.h"

#include <vector>

namespace Tarvel {

namespace {

// The map's entry for the id, as the clone functions ask for it.
bool Lookup(const AcDbIdMapping& idMap, const AcDbObjectId& id, AcDbIdPair& pair) {
    // The id goes in as the key with a null value, and compute fills in the rest. True only says
    // that the map has an entry; its value may still be null, so callers that need a clone test
    // the value too.
    pair = AcDbIdPair(id, AcDbObjectId(), true, false, true);
    return idMap.compute(pair);
}

// Done already (0) when the map has a clone of the entity; an entry that
// names no clone is dropped so that the host clones it now.
bool AlreadyCloned(const AcDbObjectId& id, AcDbIdMapping& idMap) {
    AcDbIdPair pair;
    if (!Lookup(idMap, id, pair)) return false;
    if (!pair.value().isNull()) return true;
    idMap.del(id);
    return false;
}

// A mark of 2: the reference comes out as the null id (an object the same
// clone copies anyway keeps its copy).
void MapToNull(const AcDbObjectId& id, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) {
    AcDbIdPair known;
    if (Lookup(idMap, id, known) && !known.value().isNull()) return;
    // The pair has a null value and is not marked as cloned, so translating a reference to this id
    // yields null.
    idMap.assign(AcDbIdPair(id, AcDbObjectId(), false, isPrimary == 1, false));
}

// Only the id leaves this function; the dictionary is closed again, so callers can open it in
// whatever mode they need. The id is written on success only.
Acad::ErrorStatus NamedObjectsId(AcDbDatabase* db, AcDbObjectId& id) {
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbDictionary* nod = nullptr;
    Acad::ErrorStatus es = db->getNamedObjectsDictionary(nod, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    id = nod->objectId();
    nod->close();
    return Acad::eOk;
}

} // namespace

// Clones the entity through the base class first, then walks the references that CollectReferences
// reports and treats each by its deep clone mark: 1 brings the object along, 2 maps it to null,
// other marks leave it alone. Null ids are skipped.
Acad::ErrorStatus CCivilDbEntity::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                            Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    clone = nullptr;
    if (AlreadyCloned(objectId(), idMap)) return Acad::eOk;
    if (Acad::ErrorStatus es = CStreamEntity::deepClone(owner, clone, idMap, isPrimary); es != Acad::eOk)
        return es;

    const AcDb::DeepCloneType context = idMap.deepCloneContext();
    // A plain copy brings both referenced entities and dictionary objects along. The two insert
    // contexts bring only the dictionary objects, and other contexts neither. Mark 2 applies in
    // every context.
    const bool entities = context == AcDb::kDcCopy;
    const bool objects = entities || context == AcDb::kDcInsert || context == AcDb::kDcInsertCopy;
    CObjReferenceMap references(CObjReferenceMap::kDeepClone, owner, &idMap);
    CollectReferences(references);
    for (int i = 0; i < references.GetCount(); ++i) {
        const CObjReferenceInfo* info = references.GetAt(i);
        const AcDbObjectId id = info->GetId();
        if (id.isNull()) continue;
        switch (info->GetDeepCloneMark()) {
        case 1: {
            AcDbObject* referenced = nullptr;
            // Opened only to learn whether it is an entity, and closed before the clone helpers
            // open it again. An object that cannot be opened is passed over and the loop goes on.
            if (acdbOpenAcDbObject(referenced, id, AcDb::kForRead) != Acad::eOk) break;
            const bool isEntity = AcDbEntity::cast(referenced) != nullptr;
            referenced->close();
            // A reference that cannot be cloned is left to the host.
            if (isEntity && entities)
                CloneReferencedEntity(id, owner, idMap, isPrimary);
            else if (!isEntity && objects)
                CloneDictionaryEntry(id, idMap);
            break;
        }
        case 2:
            MapToNull(id, idMap, isPrimary);
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

// Same course as deepClone, but the wblock marks count, and a reference that fails to clone ends
// the call with its error. Contexts other than kDcWblock stop after the base class clone.
Acad::ErrorStatus CCivilDbEntity::wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const {
    assertReadEnabled();
    clone = nullptr;
    if (AlreadyCloned(objectId(), idMap)) return Acad::eOk;
    if (Acad::ErrorStatus es = CStreamEntity::wblockClone(owner, clone, idMap, isPrimary); es != Acad::eOk)
        return es;
    if (idMap.deepCloneContext() != AcDb::kDcWblock) return Acad::eOk;

    // The clone's own database is the destination; when there is no clone, or it is in no database
    // yet, the map is asked instead.
    AcDbDatabase* destDb = clone ? clone->database() : nullptr;
    if (destDb == nullptr) idMap.destDb(destDb);
    CObjReferenceMap references(CObjReferenceMap::kWblockClone, owner, &idMap);
    CollectReferences(references);
    for (int i = 0; i < references.GetCount(); ++i) {
        const CObjReferenceInfo* info = references.GetAt(i);
        const AcDbObjectId id = info->GetId();
        if (id.isNull()) continue;
        switch (info->GetWblockCloneMark()) {
        case 1: {
            AcDbObject* referenced = nullptr;
            if (acdbOpenAcDbObject(referenced, id, AcDb::kForRead) != Acad::eOk) break;
            AcDbObject* copy = nullptr;
            // An entity is cloned under the same owner and with the caller's primary flag. Any
            // other object gets the destination database in the owner's place and is never
            // primary.
            const Acad::ErrorStatus es = AcDbEntity::cast(referenced)
                                             ? referenced->wblockClone(owner, copy, idMap, isPrimary)
                                             : referenced->wblockClone(destDb, copy, idMap, false);
            // The clone comes back open and has to be closed, unless it is the source object
            // itself, which the next line closes. Both closes come before the error check so that
            // an early return leaves neither open.
            if (copy != nullptr && copy != referenced) copy->close();
            referenced->close();
            if (es != Acad::eOk) return es;
            break;
        }
        case 2:
            MapToNull(id, idMap, isPrimary);
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbEntity::CloneReferencedEntity(const AcDbObjectId& id, AcDbObject* owner,
                                                        AcDbIdMapping& idMap, Adesk::Boolean isPrimary) {
    AcDbEntity* entity = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObject* copy = nullptr;
    es = entity->deepClone(owner, copy, idMap, isPrimary);
    // A copy that is the entity itself must not be closed here, since the entity is closed once
    // below.
    if (es == Acad::eOk && copy != nullptr && copy != entity) copy->close();
    entity->close();
    return es;
}

// Gives a dictionary object, such as a style, its counterpart in the destination: the entry with
// the same key in the same dictionary path if there is one, otherwise a fresh clone added under
// that key.
Acad::ErrorStatus CCivilDbEntity::CloneDictionaryEntry(const AcDbObjectId& id, AcDbIdMapping& idMap) {
    if (id.isNull()) return Acad::eOk;
    AcDbIdPair known;
    // Any entry settles the matter here, even one with a null value, so an id that MapToNull has
    // handled stays null.
    if (Lookup(idMap, id, known)) return Acad::eOk;
    AcDbDatabase* sourceDb = nullptr;
    AcDbDatabase* destDb = nullptr;
    idMap.origDb(sourceDb);
    idMap.destDb(destDb);
    // A map without a source database falls back on the database of the object. A missing
    // destination is not replaced: MapDictionaryPath then returns eNoDatabase.
    if (sourceDb == nullptr) sourceDb = id.database();

    AcDbObject* object = nullptr;
    Acad::ErrorStatus es = acdbOpenAcDbObject(object, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const AcDbObjectId ownerId = object->ownerId();
    AcDbDictionary* owner = nullptr;
    // The owner has to be a dictionary, as its key for the object is what identifies the
    // counterpart. With any other owner the open fails and the call ends.
    es = acdbOpenObject(owner, ownerId, AcDb::kForRead);
    if (es != Acad::eOk) {
        object->close();
        return es;
    }
    AcDbObjectId destDictId;
    AcString key;
    es = MapDictionaryPath(ownerId, destDictId, sourceDb, destDb);
    if (es == Acad::eOk) es = owner->nameAt(id, key);
    // The source dictionary is closed before the destination one is opened, because within one
    // drawing both are the same object.
    owner->close();
    AcDbDictionary* dest = nullptr;
    if (es == Acad::eOk) es = acdbOpenObject(dest, destDictId, AcDb::kForRead);
    if (es != Acad::eOk) {
        object->close();
        return es;
    }
    AcDbObjectId existing;
    // Within one drawing the path leads back to the source dictionary, getAt finds the object
    // itself and the id is mapped to itself, so the copied entity shares the style.
    if (dest->getAt(key.GetString(), existing) == Acad::eOk) {
        // The destination's own object of that name stands for it.
        idMap.assign(AcDbIdPair(id, existing, false, false, false));
    } else {
        // Write access is requested only once an entry really has to be added.
        es = dest->upgradeOpen();
        AcDbObject* copy = nullptr;
        if (es == Acad::eOk) es = object->deepClone(dest, copy, idMap, false);
        if (es == Acad::eOk && copy != nullptr) {
            AcDbObjectId added;
            es = dest->setAt(key.GetString(), copy, added);
            // The source dictionary is paired with the destination one too, so that looking up the
            // original owner leads to the dictionary that now holds the copy.
            idMap.assign(AcDbIdPair(ownerId, destDictId, false, false, false));
            if (copy != object) copy->close();
        }
    }
    dest->close();
    object->close();
    return es;
}

// Finds the destination dictionary by key names, since ids differ between databases. For a style
// dictionary the climb collects the class name, CIVIL_STYLES and KV_CIVIL_DICTIONARY, and the
// descent uses them in reverse. The named-object dictionary itself gives no keys and maps straight
// to its counterpart.
Acad::ErrorStatus CCivilDbEntity::MapDictionaryPath(const AcDbObjectId& sourceDictId,
                                                    AcDbObjectId& destDictId, AcDbDatabase* sourceDb,
                                                    AcDbDatabase* destDb) {
    AcDbObjectId sourceNod, destNod;
    Acad::ErrorStatus es = NamedObjectsId(sourceDb, sourceNod);
    if (es == Acad::eOk) es = NamedObjectsId(destDb, destNod);
    if (es != Acad::eOk) return es;

    // The keys from the source dictionary up to the named-object dictionary.
    std::vector<AcString> keys;
    for (AcDbObjectId current = sourceDictId; current != sourceNod;) {
        AcDbDictionary* dict = nullptr;
        if ((es = acdbOpenObject(dict, current, AcDb::kForRead)) != Acad::eOk) return es;
        const AcDbObjectId ownerId = dict->ownerId();
        // Each dictionary is closed before the next step, so the early returns leave nothing open.
        // A dictionary that does not hang below the named-object dictionary ends the climb at an
        // owner that fails to open.
        dict->close();
        AcDbDictionary* owner = nullptr;
        if ((es = acdbOpenObject(owner, ownerId, AcDb::kForRead)) != Acad::eOk) return es;
        AcString key;
        es = owner->nameAt(current, key);
        owner->close();
        if (es != Acad::eOk) return es;
        keys.push_back(key);
        current = ownerId;
    }
    // The same keys down from the destination's named-object dictionary.
    AcDbObjectId current = destNod;
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        AcDbDictionary* dict = nullptr;
        if ((es = acdbOpenObject(dict, current, AcDb::kForRead)) != Acad::eOk) return es;
        AcDbObjectId next;
        // A key that the destination lacks ends the search with an error; no dictionary is created
        // on the way, and destDictId stays untouched.
        es = dict->getAt(key->GetString(), next);
        dict->close();
        if (es != Acad::eOk) return es;
        current = next;
    }
    destDictId = current;
    return Acad::eOk;
}

} // namespace Tarvel
