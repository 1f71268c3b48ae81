#include "base/guard.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "dbimpl.h"
#include "modcount.h"
#include "spatialindex.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <mutex>
#include <utility>

// ---------------------------------------------------------------------------
// Helpers

namespace dbimpl {

AcDbObject* peek(AcDbObjectId id) {
    AcDbStub* s = id.stub();
    return s ? s->obj : nullptr;
}

std::wstring fold(const wchar_t* s) {
    std::wstring out = s ? s : L"";
    for (auto& c : out)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

bool validSymbolName(const wchar_t* s) {
    if (s == nullptr || *s == 0) return false;
    for (const wchar_t* p = s; *p; ++p)
        if (std::wcschr(L"<>/\\\":;?,=`|", *p) || *p < 0x20) return false;
    return std::wcslen(s) <= 255;
}

namespace {
thread_local int tNamesAsGiven = 0;
} // namespace

NamesAsGiven::NamesAsGiven() {
    ++tNamesAsGiven;
}
NamesAsGiven::~NamesAsGiven() {
    --tNamesAsGiven;
}

bool acceptedSymbolName(const wchar_t* s) {
    if (tNamesAsGiven > 0) return s != nullptr && *s != 0;
    return validSymbolName(s);
}

std::vector<unsigned char> snapshot(const AcDbObject* obj) {
    AcDbMemoryDwgFiler f(obj->database(), AcDb::kUndoFiler);
    obj->dwgOutFields(&f);
    return std::vector<unsigned char>(f.buffer(), f.buffer() + f.size());
}

void restore(AcDbObject* obj, const std::vector<unsigned char>& bytes) {
    AcDbMemoryDwgFiler f(obj->database(), AcDb::kUndoFiler);
    f.setBuffer(bytes.data(), bytes.size());
    bool wasWriting = obj->impl()->writing;
    obj->impl()->writing = true;
    obj->impl()->undoing = true;
    obj->dwgInFields(&f);
    obj->impl()->undoing = false;
    obj->impl()->writing = wasWriting;
}

namespace {
// Each reactor hears of a change in turn; one that throws is reported and
// the others are still told.
template <class F> void tell(const wchar_t* what, F&& f) {
    platform::GuardedCall(what, std::forward<F>(f));
}

template <class F> void toPersistent(AcDbObject* obj, const wchar_t* what, F&& f) {
    AcDbObjectIdArray ids = obj->impl()->persistentReactors;
    for (const AcDbObjectId& id : ids) {
        AcDbObject* r = nullptr;
        if (acdbOpenAcDbObject(r, id, AcDb::kForNotify) == Acad::eOk) {
            tell(what, [&] { f(r); });
            r->close();
        }
    }
}
} // namespace

void notifyModified(AcDbObject* obj) {
    auto reactors = obj->impl()->reactors;
    for (auto* r : reactors)
        tell(L"object reactor modified", [&] { r->modified(obj); });
    toPersistent(obj, L"persistent reactor modified", [&](AcDbObject* r) { r->modified(obj); });
    if (obj->impl()->xdataModified) {
        for (auto* r : reactors)
            tell(L"object reactor modifiedXData", [&] { r->modifiedXData(obj); });
        toPersistent(obj, L"persistent reactor modifiedXData", [&](AcDbObject* r) { r->modifiedXData(obj); });
    }
    if (AcDbDatabase* db = obj->database()) {
        auto dbr = db->impl()->reactors;
        for (auto* r : dbr)
            tell(L"database reactor objectModified", [&] { r->objectModified(db, obj); });
    }
}

void notifyErased(AcDbObject* obj, bool erasing) {
    auto reactors = obj->impl()->reactors;
    for (auto* r : reactors)
        tell(L"object reactor erased", [&] { r->erased(obj, erasing); });
    toPersistent(obj, L"persistent reactor erased", [&](AcDbObject* r) { r->erased(obj, erasing); });
    if (AcDbDatabase* db = obj->database()) {
        auto dbr = db->impl()->reactors;
        for (auto* r : dbr)
            tell(L"database reactor objectErased", [&] { r->objectErased(db, obj, erasing); });
    }
}

void beginChange(AcDbObject* obj) {
    AcDbObject::Impl* im = obj->impl();
    AcDbDatabase* db = obj->database();
    // What undo and redo open is not recorded: no change.
    if (im->inChange || db == nullptr || db->impl()->undoing > 0) return;
    im->inChange = true;
    AcDbDatabase::Impl* dbi = db->impl();
    if (dbi->changeOpens++ == 0) dbi->changeStep = db->beginUndoStep();
}

void endChange(AcDbObject* obj) {
    AcDbObject::Impl* im = obj->impl();
    AcDbDatabase* db = obj->database();
    if (!im->inChange || db == nullptr) return;
    im->inChange = false;
    AcDbDatabase::Impl* dbi = db->impl();
    if (--dbi->changeOpens == 0) db->endUndoStep(dbi->changeStep);
}

void notifyAppended(AcDbDatabase* db, AcDbObject* obj) {
    auto dbr = db->impl()->reactors;
    for (auto* r : dbr)
        tell(L"database reactor objectAppended", [&] { r->objectAppended(db, obj); });
}

} // namespace dbimpl

// ---------------------------------------------------------------------------
// Entity names

namespace {
struct AdsNames {
    std::mutex lock;
    std::vector<AcDbStub*> stubs; // name - 1 -> stub
};
AdsNames& adsNames() {
    static AdsNames* names = new AdsNames;
    return *names;
}
} // namespace

Acad::ErrorStatus acdbGetAdsName(ads_name& objName, AcDbObjectId objId) {
    objName[0] = objName[1] = 0;
    AcDbStub* s = objId.stub();
    if (s == nullptr) return Acad::eNullObjectId;
    AdsNames& n = adsNames();
    std::lock_guard<std::mutex> g(n.lock);
    if (s->adsName == 0) {
        n.stubs.push_back(s);
        s->adsName = static_cast<std::int32_t>(n.stubs.size());
    }
    objName[0] = s->adsName;
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName) {
    objId.setNull();
    if (objName == nullptr || objName[1] != 0 || objName[0] <= 0) return Acad::eInvalidAdsName;
    AdsNames& n = adsNames();
    std::lock_guard<std::mutex> g(n.lock);
    size_t i = static_cast<size_t>(objName[0]) - 1;
    if (i >= n.stubs.size() || n.stubs[i] == nullptr) return Acad::eInvalidAdsName;
    objId = AcDbObjectId(n.stubs[i]);
    return Acad::eOk;
}

// Called when a database goes away: its names stop resolving.
void acdbForgetAdsNames(AcDbDatabase* db) {
    AdsNames& n = adsNames();
    std::lock_guard<std::mutex> g(n.lock);
    for (auto& s : n.stubs)
        if (s && s->db == db) s = nullptr;
}

// ---------------------------------------------------------------------------
// AcDbObject

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObject, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbObjectReactor, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbEntityReactor, AcDbObjectReactor)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbDatabaseReactor, AcRxObject)

AcDbObject::AcDbObject() : mImpl(new Impl) {}

AcDbObject::~AcDbObject() {
    if (mImpl->stub && mImpl->stub->obj == this) mImpl->stub->obj = nullptr;
    acutRelRb(mImpl->xdata);
    delete mImpl->partial;
    delete mImpl;
}

AcDbObjectId AcDbObject::objectId() const {
    return AcDbObjectId(mImpl->stub);
}
AcDbObjectId AcDbObject::ownerId() const {
    return mImpl->owner;
}
Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId objId) {
    mImpl->owner = objId;
    return Acad::eOk;
}
void AcDbObject::getAcDbHandle(AcDbHandle& handle) const {
    handle = objectId().handle();
}
AcDbDatabase* AcDbObject::database() const {
    return mImpl->stub ? mImpl->stub->db : nullptr;
}
AcDbDatabase* AcDbObject::databaseToUse() const {
    AcDbDatabase* db = database();
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

bool AcDbObject::isErased() const {
    return mImpl->stub && mImpl->stub->erased;
}
bool AcDbObject::isReadEnabled() const {
    return !mImpl->stub || mImpl->readers > 0 || mImpl->writing;
}
bool AcDbObject::isWriteEnabled() const {
    return !mImpl->stub || mImpl->writing;
}
bool AcDbObject::isNotifyEnabled() const {
    return !mImpl->stub || mImpl->notifying > 0 || mImpl->writing;
}
bool AcDbObject::isModified() const {
    return mImpl->modifiedFlag;
}
bool AcDbObject::isNewObject() const {
    return mImpl->newObject;
}
bool AcDbObject::isNotifying() const {
    return mImpl->notifying > 0;
}
bool AcDbObject::isUndoing() const {
    return mImpl->undoing;
}
bool AcDbObject::isCancelling() const {
    return mImpl->cancelling;
}
bool AcDbObject::isTransactionResident() const {
    return mImpl->transactionHolds > 0;
}
void dbimpl::replaceResident(AcDbObject* old, AcDbObject* now) {
    AcDbObject::Impl* o = old->impl();
    AcDbObject::Impl* n = now->impl();
    n->stub = o->stub;
    if (n->stub) n->stub->obj = now;
    n->owner = o->owner;
    n->readers = o->readers;
    n->writing = o->writing;
    n->notifying = o->notifying;
    n->newObject = o->newObject;
    n->inChange = o->inChange;
    o->stub = nullptr;
    o->readers = 0;
    o->writing = false;
    o->notifying = 0;
    o->newObject = false;
    o->inChange = false;
}
void dbimpl::setExtensionDictionary(AcDbObject* obj, AcDbObjectId dict) {
    if (obj) obj->impl()->extDict = dict;
}
bool AcDbObject::isAProxy() const {
    return AcDbProxyObject::cast(this) != nullptr || AcDbProxyEntity::cast(this) != nullptr;
}
int AcDbObject::numReaders() const {
    return mImpl->readers;
}

void AcDbObject::assertReadEnabled() const {}
void AcDbObject::assertWriteEnabled(bool autoUndo, bool recordModified) {
    if (recordModified) mImpl->modifiedFlag = true;
    if (autoUndo && recordModified) mImpl->autoUndo = true;
    mImpl->partialRecordOpen = false; // the next undoFiler() starts a record
}

AcDbDwgFiler* AcDbObject::undoFiler() {
    Impl* im = mImpl;
    if (im->stub == nullptr || !im->writing || im->newObject) return nullptr;
    // While an undo runs the object's records redo what it takes back.
    if (!im->undoing && !im->stub->db->impl()->recording()) return nullptr;
    if (im->partial == nullptr) im->partial = new AcDbMemoryDwgFiler(im->stub->db, AcDb::kUndoFiler);
    if (!im->partialRecordOpen) {
        im->partialStarts.push_back(im->partial->size());
        im->partialRecordOpen = true;
    }
    return im->partial;
}

Acad::ErrorStatus AcDbObject::applyPartialUndo(AcDbDwgFiler* undoFiler, AcRxClass* classObj) {
    // The host's classes record no partial undo of their own.
    return undoFiler == nullptr ? Acad::eNullObjectPointer : Acad::eOk;
}

namespace dbimpl {
void dropPartial(AcDbObject* obj) {
    AcDbObject::Impl* im = obj->impl();
    delete im->partial;
    im->partial = nullptr;
    im->partialStarts.clear();
    im->partialRecordOpen = false;
    im->autoUndo = false;
}

bool takePartial(AcDbObject* obj, std::vector<unsigned char>& bytes, std::vector<std::size_t>& starts) {
    AcDbObject::Impl* im = obj->impl();
    bool any = im->partial != nullptr && im->partial->size() > 0 && !im->partialStarts.empty();
    if (any) {
        bytes.assign(im->partial->buffer(), im->partial->buffer() + im->partial->size());
        starts = im->partialStarts;
    }
    dropPartial(obj);
    return any;
}

void applyPartial(AcDbObject* obj, const std::vector<unsigned char>& bytes,
                  const std::vector<std::size_t>& starts) {
    AcDbMemoryDwgFiler f(obj->database(), AcDb::kUndoFiler);
    f.setBuffer(bytes.data(), bytes.size());
    for (std::size_t i = starts.size(); i-- > 0;) {
        if (starts[i] >= bytes.size()) continue;
        f.seek(static_cast<Adesk::Int64>(starts[i]), 0);
        f.resetFilerStatus();
        void* cls = nullptr;
        if (f.readAddress(&cls) != Acad::eOk || cls == nullptr) continue;
        // Only a class of the object itself (compared as an address).
        AcRxClass* c = static_cast<AcRxClass*>(cls);
        if (obj->isA() == nullptr || !obj->isA()->isDerivedFrom(c)) continue;
        // The setters the object calls start a new record each.
        obj->impl()->partialRecordOpen = false;
        platform::GuardedCall(L"applyPartialUndo", [&] { obj->applyPartialUndo(&f, c); });
    }
}
} // namespace dbimpl
void AcDbObject::assertNotifyEnabled() const {}

namespace {
constexpr int kMaxReaders = 256;

void beginWrite(AcDbObject* obj) {
    AcDbObject::Impl* im = obj->impl();
    im->writing = true;
    dbimpl::beginChange(obj);
    im->modifiedFlag = false;
    im->xdataModified = false;
    dbimpl::dropPartial(obj);
    im->members.clear();
    im->snapshot = dbimpl::snapshot(obj);
    im->snapshotErased = im->stub && im->stub->erased;
    im->hasSnapshot = true;
    auto reactors = im->reactors;
    for (auto* r : reactors)
        r->openedForModify(obj);
    if (AcDbDatabase* db = obj->database()) {
        auto dbr = db->impl()->reactors;
        for (auto* r : dbr)
            r->objectOpenedForModify(db, obj);
    }
}

void endWrite(AcDbObject* obj) {
    AcDbObject::Impl* im = obj->impl();
    if (auto* text = AcDbText::cast(obj)) dbimpl::textClosing(text);
    obj->subClose();
    im->writing = false;
    AcDbDatabase* db = obj->database();
    bool changed = im->newObject || im->modifiedFlag || !im->members.empty();
    if (db && im->stub) {
        AcDbDatabase::Impl* dbi = db->impl();
        bool autoUndo = im->autoUndo;
        JournalEntry partial;
        partial.kind = JournalEntry::kPartial;
        partial.stub = im->stub;
        bool hasPartial = dbimpl::takePartial(obj, partial.before, partial.starts);
        // One entry for the open: its field changes and what it put into or
        // took out of the object's member list.
        JournalEntry e;
        e.stub = im->stub;
        e.kind = JournalEntry::kMembers;
        e.wasErased = im->snapshotErased;
        if (im->newObject) {
            e.kind = JournalEntry::kAppended;
        } else if (hasPartial && !autoUndo && im->hasSnapshot && im->snapshotErased == im->stub->erased) {
            // Every change of this open recorded its own undo.
            changed = true;
            e.kind = JournalEntry::kPartial;
            e.before = std::move(partial.before);
            e.starts = std::move(partial.starts);
        } else if (im->hasSnapshot) {
            std::vector<unsigned char> now = dbimpl::snapshot(obj);
            bool fields = now != im->snapshot;
            bool erasing = im->snapshotErased != im->stub->erased;
            changed = changed || fields || erasing;
            if (fields) {
                e.kind = JournalEntry::kModified;
                e.before = std::move(im->snapshot);
            } else if (erasing) {
                e.kind = JournalEntry::kErased;
            }
        }
        if (!im->newObject) e.members = std::move(im->members);
        bool any = e.kind != JournalEntry::kMembers || !e.members.empty();
        if (any && dbi->recording()) dbi->record(std::move(e));
    }
    im->members.clear();
    dbimpl::dropPartial(obj);
    // A change made outside an undo leaves nothing to redo.
    if (changed && db && db->impl()->undoing == 0) db->impl()->clearRedo();
    if (changed && db) dbimpl::CountModification(db);
    if (changed && db) dbimpl::spatialObjectChanged(im->stub);
    im->snapshot.clear();
    im->hasSnapshot = false;
    bool wasNew = im->newObject;
    im->newObject = false;
    if (changed && !wasNew) dbimpl::notifyModified(obj);
    im->modifiedFlag = false;
    im->xdataModified = false;
    dbimpl::endChange(obj);
}
} // namespace

Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& pObj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    pObj = nullptr;
    if (id.isNull()) return Acad::eNullObjectId;
    AcDbStub* s = id.stub();
    if (s->obj == nullptr) return s->erased ? Acad::ePermanentlyErased : Acad::eUnknownHandle;
    if (s->erased && !openErased) return Acad::eWasErased;
    AcDbObject* obj = s->obj;
    AcDbObject::Impl* im = obj->impl();
    switch (mode) {
    case AcDb::kForRead:
        if (im->writing) return Acad::eWasOpenForWrite;
        if (im->readers >= kMaxReaders) return Acad::eAtMaxReaders;
        ++im->readers;
        break;
    case AcDb::kForWrite:
        if (im->writing) return Acad::eWasOpenForWrite;
        if (im->readers > 0) return Acad::eWasOpenForRead;
        if (im->notifying > 0) return Acad::eWasNotifying;
        if (dbimpl::writeRefusedOnLockedLayer(obj)) return Acad::eOnLockedLayer;
        beginWrite(obj);
        break;
    case AcDb::kForNotify:
        ++im->notifying;
        break;
    default:
        return Acad::eInvalidOpenState;
    }
    obj->subOpen(mode);
    pObj = obj;
    return Acad::eOk;
}

Acad::ErrorStatus acdbOpenAcDbEntity(AcDbEntity*& pEnt, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased) {
    return acdbOpenObject(pEnt, id, mode, openErased);
}

Acad::ErrorStatus AcDbObject::close() {
    if (mImpl->stub == nullptr) return Acad::eOk; // not in a database: nothing is open
    AcDbObjectId id = objectId();
    if (mImpl->writing) {
        endWrite(this);
    } else if (mImpl->readers > 0) {
        --mImpl->readers;
    } else if (mImpl->notifying > 0) {
        --mImpl->notifying;
        return Acad::eOk;
    } else {
        return Acad::eOk;
    }
    if (!mImpl->writing && mImpl->readers == 0) {
        auto reactors = mImpl->reactors;
        for (auto* r : reactors)
            r->objectClosed(id);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::cancel() {
    if (mImpl->stub == nullptr) return Acad::eOk;
    if (mImpl->writing) {
        if (mImpl->hasSnapshot && !mImpl->newObject) {
            dbimpl::dropPartial(this);
            mImpl->cancelling = true;
            dbimpl::restore(this, mImpl->snapshot);
            dbimpl::MemberAccess::takeBack(this, mImpl->members);
            mImpl->members.clear();
            mImpl->stub->erased = mImpl->snapshotErased;
            dbimpl::spatialObjectChanged(mImpl->stub);
            subCancel();
            mImpl->cancelling = false;
            auto reactors = mImpl->reactors;
            for (auto* r : reactors)
                r->cancelled(this);
            mImpl->writing = false;
            mImpl->snapshot.clear();
            mImpl->hasSnapshot = false;
            mImpl->modifiedFlag = false;
            dbimpl::endChange(this);
            return Acad::eOk;
        }
        endWrite(this);
        return Acad::eOk;
    }
    return close();
}

Acad::ErrorStatus AcDbObject::upgradeOpen() {
    if (mImpl->stub == nullptr) return Acad::eOk;
    if (mImpl->writing) return Acad::eWasOpenForWrite;
    if (mImpl->readers == 0) return Acad::eNotOpenForRead;
    if (mImpl->readers > 1) return Acad::eHadMultipleReaders;
    if (dbimpl::writeRefusedOnLockedLayer(this)) return Acad::eOnLockedLayer;
    mImpl->readers = 0;
    beginWrite(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeOpen() {
    if (mImpl->stub == nullptr) return Acad::eOk;
    if (!mImpl->writing) return Acad::eNotOpenForWrite;
    endWrite(this);
    mImpl->readers = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable) {
    wasWritable = mImpl->writing ? Adesk::kTrue : Adesk::kFalse;
    if (mImpl->writing) return Acad::eOk;
    if (mImpl->notifying == 0) return Acad::eNotOpenForRead;
    mImpl->writing = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable) {
    if (!wasWritable) mImpl->writing = false;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::erase(bool erasing) {
    if (mImpl->stub == nullptr) return Acad::eNotInDatabase;
    if (!mImpl->writing) return Acad::eNotOpenForWrite;
    if (mImpl->stub->erased == erasing) return erasing ? Acad::eWasErased : Acad::eOk;
    if (Acad::ErrorStatus es = subErase(erasing); es != Acad::eOk) return es;
    mImpl->stub->erased = erasing;
    mImpl->modifiedFlag = true;
    dbimpl::notifyErased(this, erasing);
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Extended data

namespace {
bool sameApp(const resbuf* rb, const wchar_t* app) {
    return rb && rb->restype == 1001 && rb->resval.rstring && app &&
           dbimpl::fold(rb->resval.rstring) == dbimpl::fold(app);
}
// Copies the group that starts at rb (a 1001 item) up to the next 1001.
resbuf* copyGroup(const resbuf* rb) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    bool first = true;
    for (; rb && (first || rb->restype != 1001); rb = rb->rbnext, first = false) {
        resbuf one = *rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        tail = &(*tail)->rbnext;
    }
    return head;
}
std::size_t xdataSize(const resbuf* rb) {
    std::size_t n = 0;
    for (; rb; rb = rb->rbnext) {
        n += 2;
        switch (acdbGroupCodeToType(rb->restype)) {
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            n += rb->resval.rstring ? std::wcslen(rb->resval.rstring) + 1 : 1;
            break;
        case AcDb::kDwg3Real:
            n += 24;
            break;
        case AcDb::kDwgReal:
            n += 8;
            break;
        case AcDb::kDwgBChunk:
            n += static_cast<std::size_t>(rb->resval.rbinary.clen) + 1;
            break;
        default:
            n += 4;
        }
    }
    return n;
}
} // namespace

resbuf* AcDbObject::xData(const wchar_t* regappName) const {
    if (regappName == nullptr || *regappName == 0) return acutCopyRb(mImpl->xdata);
    for (const resbuf* rb = mImpl->xdata; rb; rb = rb->rbnext)
        if (sameApp(rb, regappName)) return copyGroup(rb);
    return nullptr;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata) {
    if (xdata == nullptr) return Acad::eOk;
    if (xdata->restype != 1001) return Acad::eInvalidInput;
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype < 1000 || rb->restype > 1071 ||
            acdbGroupCodeToType(rb->restype) == AcDb::kDwgNotRecognized)
            return Acad::eInvalidInput;
        if (rb->restype == 1001 && (rb->resval.rstring == nullptr || *rb->resval.rstring == 0))
            return Acad::eInvalidInput;
    }
    std::map<std::wstring, std::wstring> spelling;
    AcDbDatabase* db = databaseToUse();
    if (db) {
        AcDbRegAppTable* apps = nullptr;
        if (db->getRegAppTable(apps, AcDb::kForRead) == Acad::eOk) {
            bool missing = false;
            for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
                if (rb->restype != 1001) continue;
                AcDbObjectId appId;
                if (apps->getAt(rb->resval.rstring, appId) != Acad::eOk) {
                    missing = true;
                    continue;
                }
                // The data is kept under the registered spelling.
                if (const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(dbimpl::peek(appId)))
                    spelling[dbimpl::fold(rb->resval.rstring)] = rec->name();
            }
            apps->close();
            if (missing) return Acad::eRegappIdNotFound;
        }
    }
    // Rebuild: the old groups of applications not named, then the new groups.
    resbuf* result = nullptr;
    resbuf** tail = &result;
    for (const resbuf* rb = mImpl->xdata; rb; rb = rb->rbnext) {
        if (rb->restype != 1001) continue;
        bool named = false;
        for (const resbuf* n = xdata; n; n = n->rbnext)
            if (sameApp(n, rb->resval.rstring)) named = true;
        if (named) continue;
        *tail = copyGroup(rb);
        while (*tail)
            tail = &(*tail)->rbnext;
    }
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
        if (rb->restype != 1001) continue;
        if (rb->rbnext == nullptr || rb->rbnext->restype == 1001) continue; // no items: removed
        *tail = copyGroup(rb);
        auto known = spelling.find(dbimpl::fold(rb->resval.rstring));
        if (known != spelling.end()) {
            delete[](*tail)->resval.rstring;
            (*tail)->resval.rstring = acutNewString(known->second.c_str());
        }
        while (*tail)
            tail = &(*tail)->rbnext;
    }
    if (xdataSize(result) > 16383) {
        acutRelRb(result);
        return Acad::eXdataSizeExceeded;
    }
    assertWriteEnabled();
    acutRelRb(mImpl->xdata);
    mImpl->xdata = result;
    mImpl->xdataModified = true;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::xDataTransformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    for (resbuf* rb = mImpl->xdata; rb; rb = rb->rbnext) {
        double* p = rb->resval.rpoint;
        if (rb->restype == 1011) {
            AcGePoint3d q(p[0], p[1], p[2]);
            q.transformBy(xform);
            p[0] = q.x, p[1] = q.y, p[2] = q.z;
        } else if (rb->restype == 1012 || rb->restype == 1013) {
            AcGeVector3d v(p[0], p[1], p[2]);
            v.transformBy(xform);
            p[0] = v.x, p[1] = v.y, p[2] = v.z;
        } else if (rb->restype == 1041 || rb->restype == 1042) {
            rb->resval.rreal *= xform.scale();
        }
    }
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Extension dictionary and reactors

AcDbObjectId AcDbObject::extensionDictionary() const {
    return mImpl->extDict;
}

Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (!mImpl->extDict.isNull() && !mImpl->extDict.isErased()) return Acad::eAlreadyInDb;
    if (!mImpl->writing) return Acad::eNotOpenForWrite;
    auto* dict = new AcDbDictionary;
    dict->setTreatElementsAsHard(true);
    AcDbObjectId id;
    if (Acad::ErrorStatus es = db->addAcDbObject(id, dict); es != Acad::eOk) {
        delete dict;
        return es;
    }
    dict->setOwnerId(objectId());
    dict->addPersistentReactor(objectId());
    dict->close();
    assertWriteEnabled();
    mImpl->extDict = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
    if (mImpl->extDict.isNull()) return Acad::eOk;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, mImpl->extDict, AcDb::kForWrite) == Acad::eOk) {
        if (dict->numEntries() > 0) {
            dict->close();
            return Acad::eContainerNotEmpty;
        }
        dict->erase();
        dict->close();
    }
    assertWriteEnabled();
    mImpl->extDict.setNull();
    return Acad::eOk;
}

void AcDbObject::addReactor(AcDbObjectReactor* r) const {
    if (r == nullptr) return;
    for (auto* x : mImpl->reactors)
        if (x == r) return;
    mImpl->reactors.push_back(r);
}
void AcDbObject::removeReactor(AcDbObjectReactor* r) const {
    auto& v = mImpl->reactors;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == r) {
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}
void AcDbObject::addPersistentReactor(AcDbObjectId objId) {
    if (objId.isNull() || mImpl->persistentReactors.contains(objId)) return;
    assertWriteEnabled(false, false);
    mImpl->persistentReactors.append(objId);
}
Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId) {
    int at = -1;
    if (!mImpl->persistentReactors.find(objId, at)) return Acad::eKeyNotFound;
    assertWriteEnabled(false, false);
    mImpl->persistentReactors.removeAt(at);
    return Acad::eOk;
}
bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const {
    return mImpl->persistentReactors.contains(objId);
}
AcDbObjectIdArray AcDbObject::getPersistentReactors() const {
    return mImpl->persistentReactors;
}

// ---------------------------------------------------------------------------
// Filing

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* pFiler) {
    if (pFiler == nullptr) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = dwgInFields(pFiler);
    return es != Acad::eOk ? es : pFiler->filerStatus();
}
Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* pFiler) const {
    if (pFiler == nullptr) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = dwgOutFields(pFiler);
    return es != Acad::eOk ? es : pFiler->filerStatus();
}
Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* pFiler) {
    if (pFiler == nullptr) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = dxfInFields(pFiler);
    if (es != Acad::eOk) return es;
    // Extended data follows the class data.
    resbuf* head = nullptr;
    resbuf** tail = &head;
    resbuf rb{};
    while (pFiler->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype < 1000) {
            pFiler->pushBackItem();
            break;
        }
        resbuf one = rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        tail = &(*tail)->rbnext;
    }
    if (head) {
        acutRelRb(mImpl->xdata);
        mImpl->xdata = head;
    }
    return pFiler->filerStatus();
}
Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* pFiler) const {
    if (pFiler == nullptr) return Acad::eNullObjectPointer;
    Acad::ErrorStatus es = dxfOutFields(pFiler);
    if (es != Acad::eOk) return es;
    for (const resbuf* rb = mImpl->xdata; rb; rb = rb->rbnext)
        pFiler->writeResBuf(*rb);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* pFiler) const {
    assertReadEnabled();
    pFiler->writeSoftPointerId(mImpl->owner);
    pFiler->writeInt32(mImpl->persistentReactors.length());
    for (const AcDbObjectId& id : mImpl->persistentReactors)
        pFiler->writeSoftPointerId(id);
    pFiler->writeHardOwnershipId(mImpl->extDict);
    acdbDwgOutResBufChain(pFiler, mImpl->xdata);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* pFiler) {
    assertWriteEnabled();
    bool copy = pFiler->filerType() == AcDb::kCopyFiler;
    AcDbSoftPointerId owner;
    pFiler->readSoftPointerId(&owner);
    Adesk::Int32 n = 0;
    pFiler->readInt32(&n);
    if (n < 0 || n > 1000000) {
        pFiler->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return pFiler->filerStatus();
    }
    AcDbObjectIdArray reactors;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbSoftPointerId id;
        pFiler->readSoftPointerId(&id);
        reactors.append(id);
    }
    AcDbHardOwnershipId ext;
    pFiler->readHardOwnershipId(&ext);
    resbuf* xd = nullptr;
    acdbDwgInResBufChain(pFiler, xd);
    if (!copy) {
        mImpl->owner = owner;
        mImpl->persistentReactors = reactors;
        mImpl->extDict = ext;
    }
    acutRelRb(mImpl->xdata);
    mImpl->xdata = xd;
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* pFiler) const {
    assertReadEnabled();
    AcDbHandle h = objectId().handle();
    pFiler->writeItem(5, h);
    if (!mImpl->persistentReactors.isEmpty()) {
        pFiler->writeItem(102, L"{ACAD_REACTORS");
        for (const AcDbObjectId& id : mImpl->persistentReactors)
            pFiler->writeItem(330, id);
        pFiler->writeItem(102, L"}");
    }
    if (!mImpl->extDict.isNull()) {
        pFiler->writeItem(102, L"{ACAD_XDICTIONARY");
        pFiler->writeItem(360, mImpl->extDict);
        pFiler->writeItem(102, L"}");
    }
    pFiler->writeItem(330, mImpl->owner);
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* pFiler) {
    assertWriteEnabled();
    resbuf rb{};
    int group = 0; // 1 reactors, 2 extension dictionary
    while (pFiler->readResBuf(&rb) == Acad::eOk) {
        switch (rb.restype) {
        case 5:
            break; // the handle is the reader's business
        case 102: {
            std::wstring s = rb.resval.rstring ? rb.resval.rstring : L"";
            group = s == L"{ACAD_REACTORS" ? 1 : s == L"{ACAD_XDICTIONARY" ? 2 : 0;
            if (group == 1) mImpl->persistentReactors.setLogicalLength(0);
            break;
        }
        case 330: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            if (group == 1)
                mImpl->persistentReactors.append(id);
            else
                mImpl->owner = id;
            break;
        }
        case 360: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            mImpl->extDict = id;
            break;
        }
        default:
            pFiler->pushBackItem();
            return pFiler->filerStatus();
        }
    }
    return pFiler->filerStatus();
}

Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* pSrc) {
    const AcDbObject* src = AcDbObject::cast(pSrc);
    if (src == nullptr || src->isA() != isA()) return Acad::eWrongObjectType;
    AcDbMemoryDwgFiler f(src->database(), AcDb::kCopyFiler);
    Acad::ErrorStatus es = src->dwgOutFields(&f);
    if (es != Acad::eOk) return es;
    f.seek(0, 0);
    return dwgInFields(&f);
}

Acad::ErrorStatus AcDbObject::handOverTo(AcDbObject* newObject, bool keepXData, bool keepExtDict) {
    if (newObject == nullptr) return Acad::eNullObjectPointer;
    if (mImpl->stub == nullptr) return Acad::eNotInDatabase;
    if (newObject->mImpl->stub != nullptr) return Acad::eAlreadyInDb;
    if (!mImpl->writing) return Acad::eNotOpenForWrite;
    Impl* n = newObject->mImpl;
    n->stub = mImpl->stub;
    n->stub->obj = newObject;
    n->owner = mImpl->owner;
    n->persistentReactors = mImpl->persistentReactors;
    if (keepXData) {
        acutRelRb(n->xdata);
        n->xdata = mImpl->xdata;
        mImpl->xdata = nullptr;
    }
    if (keepExtDict) n->extDict = mImpl->extDict;
    n->writing = true;
    n->modifiedFlag = true;
    n->inChange = mImpl->inChange;
    mImpl->stub = nullptr;
    mImpl->writing = false;
    mImpl->inChange = false;
    return Acad::eObjectToBeDeleted;
}

// ---------------------------------------------------------------------------
// resbuf chains through a DWG filer

Acad::ErrorStatus acdbDwgOutResBufChain(AcDbDwgFiler* f, const resbuf* chain) {
    Adesk::Int32 n = 0;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        ++n;
    f->writeInt32(n);
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        f->writeInt16(rb->restype);
        switch (acdbGroupCodeToType(rb->restype)) {
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            f->writeString(rb->resval.rstring ? rb->resval.rstring : L"");
            break;
        case AcDb::kDwgReal:
            f->writeDouble(rb->resval.rreal);
            break;
        case AcDb::kDwg3Real:
            f->writePoint3d(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
            break;
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt8:
            f->writeInt16(rb->resval.rint);
            break;
        case AcDb::kDwgInt32:
            f->writeInt32(rb->resval.rlong);
            break;
        case AcDb::kDwgInt64:
            f->writeInt64(rb->resval.mnInt64);
            break;
        case AcDb::kDwgBChunk:
            f->writeBChunk(rb->resval.rbinary);
            break;
        case AcDb::kDwgSoftPointerId:
        case AcDb::kDwgHardPointerId:
        case AcDb::kDwgSoftOwnershipId:
        case AcDb::kDwgHardOwnershipId: {
            AcDbObjectId id;
            acdbGetObjectId(id, rb->resval.rlname);
            f->writeSoftPointerId(id);
            break;
        }
        default:
            break;
        }
    }
    return f->filerStatus();
}

Acad::ErrorStatus acdbDwgInResBufChain(AcDbDwgFiler* f, resbuf*& chain) {
    chain = nullptr;
    Adesk::Int32 n = 0;
    if (f->readInt32(&n) != Acad::eOk) return f->filerStatus();
    if (n < 0 || n > 1000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    resbuf** tail = &chain;
    for (Adesk::Int32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 0;
        f->readInt16(&code);
        resbuf* rb = acutNewRb(code);
        if (rb == nullptr) {
            f->setFilerStatus(Acad::eInvalidResBuf);
            break;
        }
        *tail = rb;
        tail = &rb->rbnext;
        switch (acdbGroupCodeToType(code)) {
        case AcDb::kDwgText:
        case AcDb::kDwgHandle:
            f->readString(&rb->resval.rstring);
            break;
        case AcDb::kDwgReal:
            f->readDouble(&rb->resval.rreal);
            break;
        case AcDb::kDwg3Real: {
            AcGePoint3d p;
            f->readPoint3d(&p);
            rb->resval.rpoint[0] = p.x, rb->resval.rpoint[1] = p.y, rb->resval.rpoint[2] = p.z;
            break;
        }
        case AcDb::kDwgInt16:
        case AcDb::kDwgInt8:
            f->readInt16(&rb->resval.rint);
            break;
        case AcDb::kDwgInt32:
            f->readInt32(&rb->resval.rlong);
            break;
        case AcDb::kDwgInt64:
            f->readInt64(&rb->resval.mnInt64);
            break;
        case AcDb::kDwgBChunk:
            f->readBChunk(&rb->resval.rbinary);
            break;
        case AcDb::kDwgSoftPointerId:
        case AcDb::kDwgHardPointerId:
        case AcDb::kDwgSoftOwnershipId:
        case AcDb::kDwgHardOwnershipId: {
            AcDbSoftPointerId id;
            f->readSoftPointerId(&id);
            ads_name nm = {0, 0};
            if (!id.isNull()) acdbGetAdsName(nm, id);
            rb->resval.rlname[0] = nm[0];
            rb->resval.rlname[1] = nm[1];
            break;
        }
        default:
            break;
        }
    }
    if (f->filerStatus() != Acad::eOk) {
        acutRelRb(chain);
        chain = nullptr;
    }
    return f->filerStatus();
}
