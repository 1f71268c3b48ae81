#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "db/lockedlayer.h"
#include "db/rxevent.h"
#include "dbimpl.h"

#include <map>
#include <vector>

// ---------------------------------------------------------------------------
// AcDbIdMapping

struct AcDbIdMapping::Impl {
    std::map<AcDbStub*, AcDbIdPair> pairs;
    std::vector<AcDbStub*> order;
    // The clone in progress through this map (between its begin and its
    // finish or abort): objects' deepClone and wblockClone add to it.
    void* run = nullptr;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbIdMapping, AcRxObject)

AcDbIdMapping::AcDbIdMapping() : mImpl(new Impl) {}
AcDbIdMapping::~AcDbIdMapping() {
    delete mImpl;
}

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
    if (pair.key().isNull()) return Acad::eNullObjectId;
    if (!mImpl->pairs.count(pair.key().stub())) mImpl->order.push_back(pair.key().stub());
    mImpl->pairs[pair.key().stub()] = pair;
    return Acad::eOk;
}
bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
    auto it = mImpl->pairs.find(pair.key().stub());
    if (it == mImpl->pairs.end()) return false;
    pair = it->second;
    return true;
}
bool AcDbIdMapping::change(const AcDbIdPair& pair) {
    auto it = mImpl->pairs.find(pair.key().stub());
    if (it == mImpl->pairs.end()) return false;
    it->second = pair;
    return true;
}
bool AcDbIdMapping::del(AcDbObjectId key) {
    if (mImpl->pairs.erase(key.stub()) == 0) return false;
    std::erase(mImpl->order, key.stub());
    return true;
}
int AcDbIdMapping::length() const {
    return static_cast<int>(mImpl->pairs.size());
}
Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const {
    db = mDest;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db) {
    mDest = db;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const {
    db = mOrig;
    return Acad::eOk;
}

AcDbIdMappingIter::AcDbIdMappingIter(const AcDbIdMapping& map) {
    for (AcDbStub* s : map.impl()->order)
        mPairs.push_back(map.impl()->pairs.at(s));
}
void AcDbIdMappingIter::start() {
    mPos = 0;
}
bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) {
    if (done()) return false;
    pair = mPairs[mPos];
    return true;
}
bool AcDbIdMappingIter::next() {
    if (!done()) ++mPos;
    return !done();
}
bool AcDbIdMappingIter::done() {
    return mPos >= mPairs.size();
}

// ---------------------------------------------------------------------------
// Cloning

namespace {

struct Cloner {
    Cloner(AcDbDatabase* s, AcDbDatabase* d, AcDbIdMapping& m, bool w) : src(s), dest(d), map(m), wblock(w) {}
    AcDbDatabase* src;
    AcDbDatabase* dest;
    AcDbIdMapping& map;
    bool wblock;
    bool xlationPass = false;
    std::vector<AcDbObject*> created;

    AcDbObjectId mapped(AcDbObjectId id) const {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        return map.compute(pair) ? pair.value() : AcDbObjectId();
    }

    static AcDbObjectId xlate(void* ctx, AcDbObjectId id, AcDb::DwgDataType kind) {
        return static_cast<Cloner*>(ctx)->translate(id, kind);
    }

    AcDbObjectId translate(AcDbObjectId id, AcDb::DwgDataType kind) {
        // An id the map sends to nothing (not cloned) becomes the null id.
        if (AcDbIdPair pair(id, AcDbObjectId(), false); map.compute(pair) && pair.value().isNull()) {
            return AcDbObjectId();
        }
        if (id.database() == dest && (!wblock || src != dest) && xlationPass) {
            AcDbObjectId m = mapped(id);
            return m.isNull() ? id : m;
        }
        AcDbObjectId m = mapped(id);
        if (!m.isNull()) return m;
        bool ownership = kind == AcDb::kDwgHardOwnershipId || kind == AcDb::kDwgSoftOwnershipId;
        if (ownership && !xlationPass) return cloneObject(id, AcDbObjectId(), false);
        if (!wblock || id.database() == dest) return id;
        // Another database: symbol table records are found by name or
        // copied; the tables themselves are the destination's.
        AcDbObject* obj = dbimpl::peek(id);
        if (AcDbSymbolTableRecord::cast(obj)) return cloneRecord(id);
        if (const AcDbSymbolTable* t = AcDbSymbolTable::cast(obj)) return tableIn(dest, t->isA());
        return xlationPass ? AcDbObjectId() : id;
    }

    static AcDbObjectId tableIn(AcDbDatabase* db, const AcRxClass* tableClass) {
        const AcDbObjectId ids[] = {db->blockTableId(),    db->layerTableId(),    db->textStyleTableId(),
                                    db->linetypeTableId(), db->dimStyleTableId(), db->regAppTableId(),
                                    db->viewTableId(),     db->UCSTableId(),      db->viewportTableId()};
        for (const AcDbObjectId& id : ids)
            if (const AcDbObject* t = dbimpl::peek(id))
                if (t->isA() == tableClass) return id;
        return AcDbObjectId();
    }

    // Files src's fields into c through the translator.
    Acad::ErrorStatus fileInto(const AcDbObject* from, AcDbObject* to) {
        AcDbMemoryDwgFiler out(from->database(), AcDb::kDeepCloneFiler);
        Acad::ErrorStatus es = from->dwgOutFields(&out);
        if (es != Acad::eOk) return es;
        AcDbMemoryDwgFiler in(dest, AcDb::kDeepCloneFiler);
        in.setBuffer(out.buffer(), out.size());
        in.setIdTranslator(&Cloner::xlate, this);
        return to->dwgInFields(&in);
    }

    AcDbObjectId cloneRecord(AcDbObjectId srcId) {
        const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(dbimpl::peek(srcId));
        AcDbObjectId tableId = tableIn(dest, dbimpl::peek(rec->ownerId())->isA());
        AcDbSymbolTable* table = nullptr;
        if (tableId.isNull()) return AcDbObjectId();
        // A record of the same name is used as it is.
        if (const AcDbSymbolTable* t = AcDbSymbolTable::cast(dbimpl::peek(tableId))) {
            AcDbObjectId existing;
            if (t->getAt(rec->name(), existing) == Acad::eOk) {
                map.assign(AcDbIdPair(srcId, existing, false));
                return existing;
            }
        }
        auto* copy = AcDbSymbolTableRecord::cast(rec->isA()->create());
        if (copy == nullptr) return AcDbObjectId();
        const AcDbBlockTableRecord* srcBlock = AcDbBlockTableRecord::cast(rec);
        bool wasCloningOwned = ownedCloning;
        ownedCloning = false; // a block's entities follow once it has its id
        fileInto(rec, copy);
        ownedCloning = wasCloningOwned;
        if (auto* block = AcDbBlockTableRecord::cast(copy))
            while (block->entityIds(true).contains(AcDbObjectId()))
                block->removeEntityId(AcDbObjectId());
        AcDbObjectId newId;
        bool opened = acdbOpenObject(table, tableId, AcDb::kForWrite) == Acad::eOk;
        AcDbSymbolTable* t = opened ? table : AcDbSymbolTable::cast(dbimpl::peek(tableId));
        // The record keeps the name its drawing gave it (a name read from
        // another program's file may lie outside the naming rule).
        const dbimpl::NamesAsGiven asGiven;
        if (t == nullptr || t->add(newId, copy) != Acad::eOk) {
            if (opened) table->close();
            delete copy;
            return AcDbObjectId();
        }
        if (opened) table->close();
        map.assign(AcDbIdPair(srcId, newId, true));
        created.push_back(copy);
        // Its extension dictionary (a block's dynamic properties, say) comes
        // along now that the record has its id.
        if (AcDbObjectId srcExt = rec->extensionDictionary(); !srcExt.isNull() && !srcExt.isErased()) {
            AcDbObjectId ext = cloneObject(srcExt, newId, false);
            if (!ext.isNull()) dbimpl::setExtensionDictionary(copy, ext);
        }
        if (srcBlock)
            for (const AcDbObjectId& e : srcBlock->entityIds()) {
                AcDbObjectId ce = cloneObject(e, newId, false);
                if (!ce.isNull()) AcDbBlockTableRecord::cast(copy)->addEntityId(ce);
            }
        return newId;
    }

    bool ownedCloning = true;

    AcDbObjectId cloneObject(AcDbObjectId srcId, AcDbObjectId newOwner, bool primary) {
        if (!ownedCloning && !xlationPass && !primary) return AcDbObjectId();
        AcDbObjectId m = mapped(srcId);
        if (!m.isNull()) return m;
        const AcDbObject* from = dbimpl::peek(srcId);
        if (from == nullptr) return AcDbObjectId();
        if (wblock && AcDbSymbolTableRecord::cast(from)) return cloneRecord(srcId);
        AcDbObject* copy = AcDbObject::cast(from->isA()->create());
        if (copy == nullptr) return AcDbObjectId();
        // Appended with its new owner, as into its owner.
        if (!newOwner.isNull()) copy->setOwnerId(newOwner);
        AcDbObjectId newId;
        if (dest->addAcDbObject(newId, copy) != Acad::eOk) {
            delete copy;
            return AcDbObjectId();
        }
        map.assign(AcDbIdPair(srcId, newId, true, primary));
        created.push_back(copy);
        fileInto(from, copy);
        if (!newOwner.isNull()) copy->setOwnerId(newOwner);
        return newId;
    }

    // Second pass: references to objects copied later, to other databases,
    // extended-data handles.
    void translateAll() {
        xlationPass = true;
        for (AcDbObject* c : created) {
            AcDbMemoryDwgFiler out(dest, AcDb::kIdXlateFiler);
            c->dwgOutFields(&out);
            AcDbMemoryDwgFiler in(dest, AcDb::kIdXlateFiler);
            in.setBuffer(out.buffer(), out.size());
            in.setIdTranslator(&Cloner::xlate, this);
            c->dwgInFields(&in);
            while (c->hasPersistentReactor(AcDbObjectId()))
                c->removePersistentReactor(AcDbObjectId());
            translateXDataHandles(c);
        }
    }

    void translateXDataHandles(AcDbObject* c) {
        resbuf* xd = c->xData();
        if (xd == nullptr) return;
        bool changed = false;
        for (resbuf* rb = xd; rb; rb = rb->rbnext) {
            if (rb->restype == 1001 && wblock) acdbRegApp(rb->resval.rstring, dest);
            if (rb->restype != 1005 || rb->resval.rstring == nullptr) continue;
            AcDbObjectId old;
            if (src->getAcDbObjectId(old, false, AcDbHandle(rb->resval.rstring)) != Acad::eOk) continue;
            AcDbObjectId m = mapped(old);
            if (m.isNull()) continue;
            wchar_t text[20];
            m.handle().getIntoAsciiBuffer(text, 20);
            delete[] rb->resval.rstring;
            rb->resval.rstring = acutNewString(text);
            changed = true;
        }
        if (changed || wblock) c->setXData(xd);
        acutRelRb(xd);
    }

    void closeAll() {
        for (AcDbObject* c : created)
            c->close();
    }
};

Acad::ErrorStatus appendToOwner(AcDbObject* owner, AcDbObject* copy, AcDbObjectId srcId) {
    if (auto* btr = AcDbBlockTableRecord::cast(owner)) {
        btr->addEntityId(copy->objectId());
        copy->setOwnerId(btr->objectId());
        return Acad::eOk;
    }
    if (auto* dict = AcDbDictionary::cast(owner)) {
        AcString key;
        if (const AcDbDictionary* srcDict =
                AcDbDictionary::cast(dbimpl::peek(dbimpl::peek(srcId)->ownerId())))
            srcDict->nameAt(srcId, key);
        std::wstring name = key.IsEmpty() ? L"*A" : key.GetString();
        for (int n = 1; dict->has(name.c_str()); ++n)
            name = std::wstring(key.GetString()) + L"|" + std::to_wstring(n);
        AcDbObjectId id;
        return dict->setAt(name.c_str(), copy, id);
    }
    return Acad::eInvalidInput;
}

// One deep or wblock clone into dest, in the host's phases: begin (the
// events that open it), copy (any number of times), then finish (references
// translated) or abort.
struct CloneRun {
    CloneRun(AcDbDatabase* s, AcDbDatabase* d, AcDbIdMapping& m, bool w)
        : src(s), dest(d), map(m), wblock(w), cloner(s, d, m, w) {}
    AcDbDatabase* src;
    AcDbDatabase* dest;
    AcDbIdMapping& map;
    bool wblock;
    Cloner cloner;
    bool begun = false;

    ~CloneRun() {
        if (map.impl()->run == this) map.impl()->run = nullptr;
    }

    void begin(AcDb::DeepCloneType context, bool announceWblockObjects) {
        map.setDestDb(dest);
        map.setContext(context, AcDb::kDrcIgnore, src);
        map.impl()->run = this;
        begun = true;
        acrxEvent->fire([&](AcRxEventReactor* r) { r->beginDeepClone(dest, map); });
        if (announceWblockObjects)
            acrxEvent->fire([&](AcRxEventReactor* r) { r->beginWblockObjects(src, map); });
    }

    // Copies ids (primary objects) into owner, an object of dest.
    Acad::ErrorStatus copy(const AcDbObjectIdArray& ids, const AcDbObjectId& owner) {
        if (ids.isEmpty()) return Acad::eOk;
        AcDbObject* ownerObj = nullptr;
        bool opened = acdbOpenAcDbObject(ownerObj, owner, AcDb::kForWrite) == Acad::eOk;
        if (!opened) ownerObj = dbimpl::peek(owner);
        if (ownerObj == nullptr) return Acad::eInvalidInput;
        // Each object clones itself (its class may take what it refers to
        // along); a write block's and its objects' through wblockClone.
        const AcDb::DeepCloneType context = map.deepCloneContext();
        const bool byWblockClone = context == AcDb::kDcWblock || context == AcDb::kDcWblkObjects;
        for (const AcDbObjectId& id : ids) {
            const AcDbObject* from = dbimpl::peek(id);
            if (from == nullptr) continue;
            AcDbObject* copy = nullptr;
            const Acad::ErrorStatus es = byWblockClone ? from->wblockClone(ownerObj, copy, map, true)
                                                       : from->deepClone(ownerObj, copy, map, true);
            if (es != Acad::eOk) {
                if (opened) ownerObj->close();
                return es;
            }
            // Entities went into their block; a dictionary takes its entry here.
            if (copy && from->ownerId() != AcDbObjectId() && AcDbDictionary::cast(ownerObj) &&
                copy->ownerId() != owner)
                appendToOwner(ownerObj, copy, id);
        }
        if (opened) ownerObj->close();
        return Acad::eOk;
    }

    // One object of the clone, from its deepClone or wblockClone: copied
    // into owner (an object of dest), or with a null owner into the copy of
    // its own owner (dest's named-object dictionary for src's). Entities
    // join their block; another owner gets the copy's owner id, and the
    // dictionary that is the copy of its owner the entry under its key (an
    // entry of that key already there is used instead of a copy).
    Acad::ErrorStatus cloneOne(const AcDbObject* from, AcDbObject* owner, AcDbObject*& cloned, bool primary) {
        cloned = nullptr;
        AcDbObjectId ownerId = owner ? owner->objectId() : AcDbObjectId();
        AcString key;
        if (owner == nullptr) {
            if (AcDbObjectId m = mapped(from->objectId()); !m.isNull()) {
                cloned = dbimpl::peek(m);
                return Acad::eOk;
            }
            if (!keyOf(from, key)) return Acad::eNotApplicable;
            if (Acad::ErrorStatus es = ownersCopy(from, ownerId); es != Acad::eOk) return es;
            AcDbObjectId existing;
            if (auto* dict = AcDbDictionary::cast(dbimpl::peek(ownerId));
                dict && dict->getAt(key.GetString(), existing) == Acad::eOk) {
                map.assign(AcDbIdPair(from->objectId(), existing, false));
                cloned = dbimpl::peek(existing);
                return Acad::eOk;
            }
        }
        if (ownerId.database() != dest) return Acad::eWrongDatabase;
        AcDbObjectId copyId = cloner.cloneObject(from->objectId(), ownerId, primary);
        if (copyId.isNull()) return Acad::eOk;
        cloned = dbimpl::peek(copyId);
        if (auto* btr = AcDbBlockTableRecord::cast(dbimpl::peek(ownerId))) {
            if (AcDbEntity::cast(cloned) && from->ownerId() != AcDbObjectId() &&
                !btr->entityIds(true).contains(copyId))
                appendToOwner(btr, cloned, from->objectId());
        } else if (owner == nullptr) {
            return writable(ownerId, [&](AcDbObject* o) {
                AcDbObjectId id;
                return AcDbDictionary::cast(o) ? AcDbDictionary::cast(o)->setAt(key.GetString(), cloned, id)
                                               : Acad::eNotApplicable;
            });
        }
        return Acad::eOk;
    }

    AcDbObjectId mapped(AcDbObjectId id) const { return cloner.mapped(id); }

    static bool keyOf(const AcDbObject* obj, AcString& key) {
        const AcDbDictionary* dict = AcDbDictionary::cast(dbimpl::peek(obj->ownerId()));
        return dict && dict->nameAt(obj->objectId(), key) == Acad::eOk;
    }

    // Runs f on the object open for write (as it is when it already is).
    template <class F> static Acad::ErrorStatus writable(AcDbObjectId id, F&& f) {
        AcDbObject* obj = dbimpl::peek(id);
        if (obj == nullptr) return Acad::eNullObjectPointer;
        if (obj->isWriteEnabled()) return f(obj);
        // The copies are the clone's own, whatever their layers.
        db::LockedLayerWrites copies;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, id, AcDb::kForWrite);
        if (es != Acad::eOk) return es;
        es = f(obj);
        obj->close();
        return es;
    }

    // The dictionary in dest at the place of the object's owner: src's
    // named-object dictionary is dest's; a dictionary below it is the one
    // of the same key in the place of its own owner, made (empty, of its class) when
    // missing.
    Acad::ErrorStatus ownersCopy(const AcDbObject* from, AcDbObjectId& ownerCopy) {
        const AcDbObjectId srcOwner = from->ownerId();
        if (srcOwner.isNull()) return Acad::eNotInDatabase;
        if (srcOwner == src->namedObjectsDictionaryId()) {
            ownerCopy = dest->namedObjectsDictionaryId();
            return Acad::eOk;
        }
        if (AcDbObjectId m = mapped(srcOwner); !m.isNull()) {
            ownerCopy = m;
            return Acad::eOk;
        }
        const AcDbObject* owner = dbimpl::peek(srcOwner);
        AcString key;
        if (owner == nullptr || !AcDbDictionary::cast(owner) || !keyOf(owner, key))
            return Acad::eNotApplicable;
        AcDbObjectId parent;
        if (Acad::ErrorStatus es = ownersCopy(owner, parent); es != Acad::eOk) return es;
        Acad::ErrorStatus es = writable(parent, [&](AcDbObject* o) {
            auto* dict = AcDbDictionary::cast(o);
            if (dict == nullptr) return Acad::eNotApplicable;
            if (dict->getAt(key.GetString(), ownerCopy) == Acad::eOk) return Acad::eOk;
            // Of the source dictionary's class, without its entries.
            auto* made = AcDbDictionary::cast(owner->isA()->create());
            if (made == nullptr) return Acad::eNotApplicable;
            Acad::ErrorStatus added = dict->setAt(key.GetString(), made, ownerCopy);
            if (added == Acad::eOk)
                made->close();
            else
                delete made;
            return added;
        });
        if (es != Acad::eOk) return es;
        map.assign(AcDbIdPair(srcOwner, ownerCopy, false));
        return Acad::eOk;
    }

    // beginDeepCloneXlation (after `before`, for otherWblock), the
    // translation, endDeepClone. A status a reactor sets aborts.
    template <class F> Acad::ErrorStatus finish(F&& before) {
        before();
        Acad::ErrorStatus status = Acad::eOk;
        acrxEvent->fire([&](AcRxEventReactor* r) { r->beginDeepCloneXlation(map, &status); });
        if (status != Acad::eOk) {
            abort();
            return status;
        }
        cloner.translateAll();
        cloner.closeAll();
        cloner.created.clear();
        begun = false;
        map.impl()->run = nullptr;
        acrxEvent->fire([&](AcRxEventReactor* r) { r->endDeepClone(map); });
        return Acad::eOk;
    }
    Acad::ErrorStatus finish() {
        return finish([] {});
    }

    // The copies made so far go (erased, out of their blocks).
    void abort() {
        for (AcDbObject* c : cloner.created) {
            if (auto* btr = AcDbBlockTableRecord::cast(dbimpl::peek(c->ownerId())))
                btr->removeEntityId(c->objectId());
            if (!c->isErased()) c->erase();
            c->close();
        }
        cloner.created.clear();
        map.impl()->run = nullptr;
        if (!begun) return;
        begun = false;
        acrxEvent->fire([&](AcRxEventReactor* r) { r->abortDeepClone(map); });
    }
};

Acad::ErrorStatus cloneObjects(AcDbDatabase* dest, const AcDbObjectIdArray& ids, const AcDbObjectId& owner,
                               AcDbIdMapping& idMap, bool wblock, AcDb::DeepCloneType context) {
    if (ids.isEmpty()) return Acad::eOk;
    AcDbDatabase* src = ids[0].database();
    if (src == nullptr) return Acad::eNullObjectId;
    for (const AcDbObjectId& id : ids)
        if (id.database() != src) return Acad::eWrongDatabase;
    if (owner.database() != dest) return Acad::eWrongDatabase;
    if (dbimpl::peek(owner) == nullptr) return Acad::eInvalidInput;
    CloneRun run(src, dest, idMap, wblock);
    // beginWblockObjects is wblockCloneObjects' own (an insert clones the
    // same way without it).
    run.begin(context, context == AcDb::kDcWblkObjects);
    if (Acad::ErrorStatus es = run.copy(ids, owner); es != Acad::eOk) {
        run.abort();
        return es;
    }
    return run.finish();
}

// The write blocks: what the three forms share. `entities` go to the new
// drawing's model space (the whole drawing's paper space entities to its
// paper space); `announce` is the form's beginWblock; the copies of
// `entities` are moved by `move` when there is one.
template <class Announce>
Acad::ErrorStatus writeBlock(AcDbDatabase* from, AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& entities,
                             const AcDbObjectIdArray& paperEntities, bool announceAfterModelSpace,
                             const AcGeMatrix3d* move, Announce&& announce) {
    pOutputDb = nullptr;
    acrxEvent->fire([&](AcRxEventReactor* r) { r->wblockNotice(from); });
    auto* out = new AcDbDatabase(true, true);
    AcDbIdMapping map;
    CloneRun run(from, out, map, true);
    run.begin(AcDb::kDcWblock, false);
    auto fail = [&](Acad::ErrorStatus es) {
        run.abort();
        acrxEvent->fire([&](AcRxEventReactor* r) { r->abortWblock(out); });
        delete out;
        return es;
    };
    if (!announceAfterModelSpace) announce(out);
    if (Acad::ErrorStatus es = run.copy(entities, out->modelSpaceId()); es != Acad::eOk) return fail(es);
    if (announceAfterModelSpace) announce(out);
    if (Acad::ErrorStatus es = run.copy(paperEntities, out->paperSpaceId()); es != Acad::eOk) return fail(es);
    Acad::ErrorStatus es =
        run.finish([&] { acrxEvent->fire([&](AcRxEventReactor* r) { r->otherWblock(out, map, from); }); });
    if (es != Acad::eOk) {
        acrxEvent->fire([&](AcRxEventReactor* r) { r->abortWblock(out); });
        delete out;
        return es;
    }
    if (move != nullptr) {
        db::LockedLayerWrites copies;
        for (const AcDbObjectId& id : entities) {
            AcDbIdPair pair(id, AcDbObjectId(), false);
            AcDbEntity* e = nullptr;
            if (map.compute(pair) && acdbOpenObject(e, pair.value(), AcDb::kForWrite) == Acad::eOk) {
                e->transformBy(*move);
                e->close();
            }
        }
    }
    pOutputDb = out;
    acrxEvent->fire([&](AcRxEventReactor* r) { r->endWblock(out); });
    return Acad::eOk;
}

AcDbObjectIdArray entitiesOf(AcDbObjectId blockId) {
    AcDbObjectIdArray ids;
    if (auto* btr = AcDbBlockTableRecord::cast(dbimpl::peek(blockId))) ids = btr->entityIds();
    return ids;
}

} // namespace

Acad::ErrorStatus AcDbDatabase::deepCloneObjects(const AcDbObjectIdArray& objectIds,
                                                 const AcDbObjectId& owner, AcDbIdMapping& idMap, bool) {
    for (const AcDbObjectId& id : objectIds)
        if (id.database() != this) return Acad::eWrongDatabase;
    dbimpl::CallStep step(this);
    return cloneObjects(this, objectIds, owner, idMap, false, AcDb::kDcObjects);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds,
                                                   const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning, bool) {
    dbimpl::CallStep step(owner.database());
    return cloneObjects(this, objectIds, owner, idMap, true, AcDb::kDcWblkObjects);
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const wchar_t* newBlockName, AcDbDatabase* pDb,
                                       bool) {
    blockId.setNull();
    if (pDb == nullptr || pDb == this) return Acad::eInvalidInput;
    dbimpl::CallStep step(this);
    AcDbBlockTable* bt = nullptr;
    Acad::ErrorStatus es = getBlockTable(bt, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (bt->has(newBlockName)) {
        bt->close();
        return Acad::eDuplicateRecordName;
    }
    auto* btr = new AcDbBlockTableRecord;
    es = btr->setName(newBlockName);
    if (es == Acad::eOk) es = bt->add(blockId, btr);
    bt->close();
    if (es != Acad::eOk) {
        delete btr;
        return es;
    }
    btr->close();
    AcDbBlockTableRecord* ms = nullptr;
    es = acdbOpenObject(ms, pDb->modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    acrxEvent->fire([&](AcRxEventReactor* r) { r->beginInsert(this, newBlockName, pDb); });
    AcDbIdMapping map;
    es = cloneObjects(this, ids, blockId, map, true, AcDb::kDcInsert);
    if (es == Acad::eOk) acrxEvent->fire([&](AcRxEventReactor* r) { r->otherInsert(this, map, pDb); });
    acrxEvent->fire([&](AcRxEventReactor* r) { r->endInsert(this); });
    return es;
}

Acad::ErrorStatus AcDbDatabase::insert(const AcGeMatrix3d& xform, AcDbDatabase* pDb, bool) {
    if (pDb == nullptr || pDb == this) return Acad::eInvalidInput;
    dbimpl::CallStep step(this);
    AcDbBlockTableRecord* ms = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(ms, pDb->modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    acrxEvent->fire([&](AcRxEventReactor* r) { r->beginInsert(this, xform, pDb); });
    AcDbIdMapping map;
    es = cloneObjects(this, ids, currentSpaceId(), map, true, AcDb::kDcInsert);
    // Every copy takes the transform, or none stays.
    AcDbObjectIdArray copies;
    for (int i = 0; es == Acad::eOk && i < ids.length(); ++i) {
        AcDbIdPair pair(ids[i], AcDbObjectId(), false);
        if (!map.compute(pair) || pair.value().isNull()) continue;
        copies.append(pair.value());
        AcDbEntity* e = nullptr;
        es = acdbOpenObject(e, pair.value(), AcDb::kForWrite);
        if (es != Acad::eOk) break;
        es = e->transformBy(xform);
        e->close();
    }
    if (es != Acad::eOk) {
        for (const AcDbObjectId& id : copies) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForWrite) != Acad::eOk) continue;
            e->erase();
            e->close();
        }
    } else {
        acrxEvent->fire([&](AcRxEventReactor* r) { r->otherInsert(this, map, pDb); });
    }
    acrxEvent->fire([&](AcRxEventReactor* r) { r->endInsert(this); });
    return es;
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                                       const AcGePoint3d& basePoint) {
    pOutputDb = nullptr;
    for (const AcDbObjectId& id : outObjIds)
        if (id.database() != this) return Acad::eWrongDatabase;
    const AcGePoint3d* base = &basePoint;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(-basePoint.asVector());
    return writeBlock(this, pOutputDb, outObjIds, AcDbObjectIdArray(), false, &move, [&](AcDbDatabase* out) {
        acrxEvent->fire([&](AcRxEventReactor* r) { r->beginWblock(out, this, base); });
    });
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb, AcDbObjectId blockId) {
    pOutputDb = nullptr;
    if (blockId.database() != this) return Acad::eWrongDatabase;
    auto* btr = AcDbBlockTableRecord::cast(dbimpl::peek(blockId));
    if (btr == nullptr) return Acad::eNotThatKindOfClass;
    const AcGeMatrix3d move = AcGeMatrix3d::translation(-btr->origin().asVector());
    return writeBlock(this, pOutputDb, entitiesOf(blockId), AcDbObjectIdArray(), false, &move,
                      [&](AcDbDatabase* out) {
                          acrxEvent->fire([&](AcRxEventReactor* r) { r->beginWblock(out, this, blockId); });
                      });
}

Acad::ErrorStatus AcDbDatabase::wblock(AcDbDatabase*& pOutputDb) {
    return writeBlock(
        this, pOutputDb, entitiesOf(modelSpaceId()), entitiesOf(paperSpaceId()), true, nullptr,
        [&](AcDbDatabase* out) { acrxEvent->fire([&](AcRxEventReactor* r) { r->beginWblock(out, this); }); });
}

namespace {
Acad::ErrorStatus cloneOne(const AcDbObject* self, AcDbObject* owner, AcDbObject*& cloned,
                           AcDbIdMapping& idMap, bool wblock) {
    cloned = nullptr;
    // Cloned already through this map: that clone.
    if (AcDbIdPair pair(self->objectId(), AcDbObjectId(), false);
        idMap.compute(pair) && !pair.value().isNull()) {
        cloned = dbimpl::peek(pair.value());
        return Acad::eOk;
    }
    if (owner == nullptr) return Acad::eNullObjectPointer;
    if (self->database() == nullptr || owner->database() == nullptr) return Acad::eNotInDatabase;
    AcDbObjectIdArray ids;
    ids.append(self->objectId());
    // A map its caller prepared (a destination and a context) keeps its
    // context; a fresh one clones as the objects' clone functions do.
    AcDbDatabase* preparedDest = nullptr;
    idMap.destDb(preparedDest);
    Acad::ErrorStatus es;
    if (preparedDest == owner->database())
        es = cloneObjects(owner->database(), ids, owner->objectId(), idMap, wblock, idMap.deepCloneContext());
    else if (wblock)
        es = owner->database()->wblockCloneObjects(ids, owner->objectId(), idMap, AcDb::kDrcIgnore);
    else
        es = owner->database()->deepCloneObjects(ids, owner->objectId(), idMap);
    if (es != Acad::eOk) return es;
    AcDbIdPair pair(self->objectId(), AcDbObjectId(), false);
    if (idMap.compute(pair)) cloned = dbimpl::peek(pair.value());
    return cloned ? Acad::eOk : Acad::eNotApplicable;
}
} // namespace

// Inside a clone through idMap the object joins it; otherwise it starts a
// clone of its own (in the map's context when the caller set one up).
Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* pOwner, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                        Adesk::Boolean isPrimary) const {
    pClonedObject = nullptr;
    if (auto* run = static_cast<CloneRun*>(idMap.impl()->run); run && run->src == database()) {
        if (pOwner == nullptr) return Acad::eNullObjectPointer;
        return run->cloneOne(this, pOwner, pClonedObject, isPrimary);
    }
    if (pOwner && pOwner->database() != database()) return Acad::eWrongDatabase;
    return cloneOne(this, pOwner, pClonedObject, idMap, false);
}

// pOwner may also be the destination database: the object goes into the
// copy of its owner there (created when missing; an entry of the same key
// already there is used as it is).
Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* pOwner, AcDbObject*& pClonedObject,
                                          AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const {
    pClonedObject = nullptr;
    if (auto* run = static_cast<CloneRun*>(idMap.impl()->run); run && run->src == database()) {
        if (pOwner != nullptr && pOwner == run->dest)
            return run->cloneOne(this, nullptr, pClonedObject, isPrimary);
        AcDbObject* owner = AcDbObject::cast(pOwner);
        if (owner == nullptr) return Acad::eNullObjectPointer;
        return run->cloneOne(this, owner, pClonedObject, isPrimary);
    }
    return cloneOne(this, AcDbObject::cast(pOwner), pClonedObject, idMap, true);
}
