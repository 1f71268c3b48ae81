#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "db/rxevent.h"
#include "dbimpl.h"

#include <map>
#include <vector>

// ---------------------------------------------------------------------------
// AcDbIdMapping

struct AcDbIdMapping::Impl {
    std::map<AcDbStub*, AcDbIdPair> pairs;
    std::vector<AcDbStub*> order;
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
        if (t == nullptr || t->add(newId, copy) != Acad::eOk) {
            if (opened) table->close();
            delete copy;
            return AcDbObjectId();
        }
        if (opened) table->close();
        map.assign(AcDbIdPair(srcId, newId, true));
        created.push_back(copy);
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

    void begin(AcDb::DeepCloneType context, bool announceWblockObjects) {
        map.setDestDb(dest);
        map.setContext(context, AcDb::kDrcIgnore, src);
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
        for (const AcDbObjectId& id : ids) {
            AcDbObjectId copyId = cloner.cloneObject(id, owner, true);
            if (copyId.isNull()) continue;
            AcDbObject* copy = dbimpl::peek(copyId);
            if (copy && dbimpl::peek(id)->ownerId() != AcDbObjectId()) appendToOwner(ownerObj, copy, id);
        }
        if (opened) ownerObj->close();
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
    return cloneObjects(this, objectIds, owner, idMap, false, AcDb::kDcObjects);
}

Acad::ErrorStatus AcDbDatabase::wblockCloneObjects(const AcDbObjectIdArray& objectIds,
                                                   const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                                   AcDb::DuplicateRecordCloning, bool) {
    return cloneObjects(this, objectIds, owner, idMap, true, AcDb::kDcWblkObjects);
}

Acad::ErrorStatus AcDbDatabase::insert(AcDbObjectId& blockId, const wchar_t* newBlockName, AcDbDatabase* pDb,
                                       bool) {
    blockId.setNull();
    if (pDb == nullptr || pDb == this) return Acad::eInvalidInput;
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
    if (owner == nullptr) return Acad::eNullObjectPointer;
    if (self->database() == nullptr || owner->database() == nullptr) return Acad::eNotInDatabase;
    AcDbObjectIdArray ids;
    ids.append(self->objectId());
    Acad::ErrorStatus es =
        wblock ? owner->database()->wblockCloneObjects(ids, owner->objectId(), idMap, AcDb::kDrcIgnore)
               : owner->database()->deepCloneObjects(ids, owner->objectId(), idMap);
    if (es != Acad::eOk) return es;
    AcDbIdPair pair(self->objectId(), AcDbObjectId(), false);
    if (idMap.compute(pair)) cloned = dbimpl::peek(pair.value());
    return cloned ? Acad::eOk : Acad::eNotApplicable;
}
} // namespace

Acad::ErrorStatus AcDbObject::deepClone(AcDbObject* pOwner, AcDbObject*& pClonedObject, AcDbIdMapping& idMap,
                                        Adesk::Boolean) const {
    if (pOwner && pOwner->database() != database()) return Acad::eWrongDatabase;
    return cloneOne(this, pOwner, pClonedObject, idMap, false);
}

Acad::ErrorStatus AcDbObject::wblockClone(AcRxObject* pOwner, AcDbObject*& pClonedObject,
                                          AcDbIdMapping& idMap, Adesk::Boolean) const {
    return cloneOne(this, AcDbObject::cast(pOwner), pClonedObject, idMap, true);
}
