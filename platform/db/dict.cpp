#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/lockedlayer.h"
#include "dbimpl.h"

#include <cwchar>
#include <map>
#include <vector>

struct AcDbDictionary::Entries {
    struct Entry {
        AcString key;
        AcDbObjectId id;
    };
    std::vector<Entry> list;
    std::map<std::wstring, size_t> index; // folded key -> position
    int nextAnonymous = 1;

    void rebuild() {
        index.clear();
        for (size_t i = 0; i < list.size(); ++i)
            index[dbimpl::fold(list[i].key)] = i;
    }
    const Entry* find(const wchar_t* key) const {
        auto it = index.find(dbimpl::fold(key));
        return it == index.end() ? nullptr : &list[it->second];
    }
};

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionary, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DICTIONARY,
                        "Host Classes")

AcDbDictionary::AcDbDictionary() : mEntries(new Entries) {}
AcDbDictionary::~AcDbDictionary() {
    delete mEntries;
}

Acad::ErrorStatus AcDbDictionary::getAt(const wchar_t* entryName, AcDbObjectId& entryObj) const {
    entryObj.setNull();
    if (entryName == nullptr) return Acad::eInvalidKey;
    const Entries::Entry* e = mEntries->find(entryName);
    if (e == nullptr || e->id.isErased()) return Acad::eKeyNotFound;
    entryObj = e->id;
    return Acad::eOk;
}
AcDbObjectId AcDbDictionary::getAt(const wchar_t* entryName) const {
    AcDbObjectId id;
    getAt(entryName, id);
    return id;
}
Acad::ErrorStatus AcDbDictionary::getAt(const wchar_t* entryName, AcDbObject*& entryObj,
                                        AcDb::OpenMode mode) const {
    entryObj = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id);
    if (es != Acad::eOk) return es;
    return acdbOpenAcDbObject(entryObj, id, mode);
}
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, wchar_t*& name) const {
    name = nullptr;
    for (const auto& e : mEntries->list)
        if (e.id == objId) {
            name = acutNewString(e.key.GetString());
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}
Acad::ErrorStatus AcDbDictionary::nameAt(AcDbObjectId objId, AcString& name) const {
    for (const auto& e : mEntries->list)
        if (e.id == objId) {
            name = e.key;
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}
bool AcDbDictionary::has(const wchar_t* entryName) const {
    AcDbObjectId id;
    return getAt(entryName, id) == Acad::eOk;
}
bool AcDbDictionary::has(AcDbObjectId objId) const {
    if (objId.isErased()) return false;
    for (const auto& e : mEntries->list)
        if (e.id == objId) return true;
    return false;
}
Adesk::UInt32 AcDbDictionary::numEntries() const {
    Adesk::UInt32 n = 0;
    for (const auto& e : mEntries->list)
        if (!e.id.isErased()) ++n;
    return n;
}

Acad::ErrorStatus AcDbDictionary::setAt(const wchar_t* srchKey, AcDbObject* newValue,
                                        AcDbObjectId& retObjId) {
    retObjId.setNull();
    if (srchKey == nullptr || *srchKey == 0) return Acad::eInvalidKey;
    if (newValue == nullptr) return Acad::eNullObjectPointer;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    std::wstring key = srchKey;
    if (dbimpl::fold(srchKey) == L"*A") {
        do {
            key = L"*A" + std::to_wstring(mEntries->nextAnonymous++);
        } while (mEntries->find(key.c_str()));
    }
    if (newValue->database() == nullptr) {
        Acad::ErrorStatus es = db->addAcDbObject(retObjId, newValue);
        if (es != Acad::eOk) return es;
    } else if (newValue->database() != db) {
        return Acad::eWrongDatabase;
    } else {
        retObjId = newValue->objectId();
    }
    assertWriteEnabled();
    newValue->setOwnerId(objectId());
    auto it = mEntries->index.find(dbimpl::fold(key.c_str()));
    if (it != mEntries->index.end()) {
        Entries::Entry& e = mEntries->list[it->second];
        if (e.id != retObjId && !e.id.isErased()) {
            AcDbObject* old = nullptr;
            if (acdbOpenAcDbObject(old, e.id, AcDb::kForWrite) == Acad::eOk) {
                old->erase();
                old->close();
            }
        }
        e.id = retObjId;
        e.key = key.c_str();
    } else {
        mEntries->list.push_back({key.c_str(), retObjId});
        mEntries->index[dbimpl::fold(key.c_str())] = mEntries->list.size() - 1;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDictionary::remove(const wchar_t* key) {
    AcDbObjectId id;
    return remove(key, id);
}
Acad::ErrorStatus AcDbDictionary::remove(const wchar_t* key, AcDbObjectId& returnId) {
    returnId.setNull();
    if (key == nullptr) return Acad::eInvalidKey;
    auto it = mEntries->index.find(dbimpl::fold(key));
    if (it == mEntries->index.end()) return Acad::eKeyNotFound;
    assertWriteEnabled();
    returnId = mEntries->list[it->second].id;
    mEntries->list.erase(mEntries->list.begin() + static_cast<std::ptrdiff_t>(it->second));
    mEntries->rebuild();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbDictionary::remove(AcDbObjectId objId) {
    for (size_t i = 0; i < mEntries->list.size(); ++i)
        if (mEntries->list[i].id == objId) {
            assertWriteEnabled();
            mEntries->list.erase(mEntries->list.begin() + static_cast<std::ptrdiff_t>(i));
            mEntries->rebuild();
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}
bool AcDbDictionary::setName(const wchar_t* oldName, const wchar_t* newName) {
    if (!oldName || !newName || *newName == 0) return false;
    auto it = mEntries->index.find(dbimpl::fold(oldName));
    if (it == mEntries->index.end()) return false;
    auto other = mEntries->index.find(dbimpl::fold(newName));
    if (other != mEntries->index.end() && other->second != it->second) return false;
    assertWriteEnabled();
    mEntries->list[it->second].key = newName;
    mEntries->rebuild();
    return true;
}

AcDbDictionaryIterator* AcDbDictionary::newIterator() const {
    auto* it = new AcDbDictionaryIterator;
    for (const auto& e : mEntries->list)
        if (!e.id.isErased()) {
            it->mNames.append(e.key);
            it->mIds.append(e.id);
        }
    return it;
}

Acad::ErrorStatus AcDbDictionary::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeBool(mHard);
    f->writeInt16(static_cast<Adesk::Int16>(mMerge));
    f->writeInt32(mEntries->nextAnonymous);
    f->writeInt32(static_cast<Adesk::Int32>(mEntries->list.size()));
    for (const auto& e : mEntries->list) {
        f->writeString(e.key.GetString());
        f->writeSoftOwnershipId(e.id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionary::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readBool(&mHard);
    Adesk::Int16 merge = 1;
    f->readInt16(&merge);
    mMerge = static_cast<AcDb::DuplicateRecordCloning>(merge);
    Adesk::Int32 next = 1, n = 0;
    f->readInt32(&next);
    f->readInt32(&n);
    if (n < 0 || n > 100000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) {
        mEntries->list.clear();
        mEntries->nextAnonymous = next;
    }
    for (Adesk::Int32 i = 0; i < n && f->filerStatus() == Acad::eOk; ++i) {
        AcString key;
        AcDbSoftOwnershipId id;
        f->readString(key);
        f->readSoftOwnershipId(&id);
        if (!copy) mEntries->list.push_back({key, id});
    }
    if (!copy) mEntries->rebuild();
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionary::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbDictionary");
    f->writeInt16(280, mHard ? 1 : 0);
    f->writeInt16(281, static_cast<Adesk::Int16>(mMerge));
    for (const auto& e : mEntries->list) {
        if (e.id.isErased()) continue;
        f->writeItem(3, e.key.GetString());
        f->writeItem(mHard ? 360 : 350, e.id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionary::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbDictionary")) return f->filerStatus();
    mEntries->list.clear();
    AcString key;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 280) {
            mHard = rb.resval.rint != 0;
        } else if (rb.restype == 281) {
            mMerge = static_cast<AcDb::DuplicateRecordCloning>(rb.resval.rint);
        } else if (rb.restype == 3) {
            key = rb.resval.rstring ? rb.resval.rstring : L"";
        } else if (rb.restype == 350 || rb.restype == 360) {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            mEntries->list.push_back({key, id});
        } else {
            f->pushBackItem();
            break;
        }
    }
    mEntries->rebuild();
    return f->filerStatus();
}

const wchar_t* AcDbDictionaryIterator::name() const {
    return done() ? nullptr : mNames[mPos].GetString();
}
Acad::ErrorStatus AcDbDictionaryIterator::getObject(AcDbObject*& pObject, AcDb::OpenMode mode) {
    pObject = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenAcDbObject(pObject, mIds[mPos], mode);
}
AcDbObjectId AcDbDictionaryIterator::objectId() const {
    return done() ? AcDbObjectId() : mIds[mPos];
}
bool AcDbDictionaryIterator::done() const {
    return mPos >= mIds.length();
}
bool AcDbDictionaryIterator::next() {
    if (!done()) ++mPos;
    return !done();
}
bool AcDbDictionaryIterator::setPosition(AcDbObjectId objId) {
    int at = -1;
    if (!mIds.find(objId, at)) return false;
    mPos = at;
    return true;
}

// ---------------------------------------------------------------------------

ACRX_DXF_DEFINE_MEMBERS(AcDbPlaceHolder, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        ACDBPLACEHOLDER, "Host Classes")

ACRX_DXF_DEFINE_MEMBERS(AcDbDictionaryWithDefault, AcDbDictionary, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent,
                        0, ACDBDICTIONARYWDFLT, "Host Classes")

Acad::ErrorStatus AcDbDictionaryWithDefault::setDefaultId(const AcDbObjectId& newId) {
    assertWriteEnabled();
    mDefault = newId;
    return Acad::eOk;
}
AcDbObjectId AcDbDictionaryWithDefault::defaultId() const {
    return mDefault;
}
Acad::ErrorStatus AcDbDictionaryWithDefault::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbDictionary::dwgOutFields(f);
    f->writeHardPointerId(mDefault);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionaryWithDefault::dwgInFields(AcDbDwgFiler* f) {
    AcDbDictionary::dwgInFields(f);
    AcDbHardPointerId id;
    f->readHardPointerId(&id);
    mDefault = id;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionaryWithDefault::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbDictionary::dxfOutFields(f);
    f->writeItem(100, L"AcDbDictionaryWithDefault");
    f->writeItem(340, mDefault);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbDictionaryWithDefault::dxfInFields(AcDbDxfFiler* f) {
    AcDbDictionary::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbDictionaryWithDefault")) return f->filerStatus();
    resbuf rb{};
    if (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 340)
            acdbGetObjectId(mDefault, rb.resval.rlname);
        else
            f->pushBackItem();
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Xrecord

ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, XRECORD,
                        "Host Classes")

AcDbXrecord::AcDbXrecord() = default;
AcDbXrecord::~AcDbXrecord() {
    acutRelRb(mChain);
}

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** ppRb, AcDbDatabase*) const {
    if (ppRb == nullptr) return Acad::eNullObjectPointer;
    *ppRb = acutCopyRb(mChain);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& pRb, AcDbDatabase*) {
    for (const resbuf* rb = &pRb; rb; rb = rb->rbnext)
        if (acdbGroupCodeToType(rb->restype) == AcDb::kDwgNotRecognized || rb->restype == 0 ||
            rb->restype == 5 || rb->restype == 100 || rb->restype == 105)
            return Acad::eInvalidDxfCode;
    assertWriteEnabled();
    acutRelRb(mChain);
    mChain = acutCopyRb(&pRb);
    return Acad::eOk;
}
void dbimpl::XrecordAccess::setMergeAsRead(AcDbXrecord& x, long long value) {
    if (value >= AcDb::kDrcNotApplicable && value <= AcDb::kDrcUnmangleName) {
        x.setMergeStyle(static_cast<AcDb::DuplicateRecordCloning>(value));
    } else if (value >= -32768 && value <= 32767) {
        x.mMerge = AcDb::kDrcIgnore;
        x.mFileMerge = static_cast<Adesk::Int32>(value);
    }
}
Adesk::Int16 dbimpl::XrecordAccess::mergeToWrite(const AcDbXrecord& x) {
    return static_cast<Adesk::Int16>(x.mFileMerge != AcDbXrecord::kNoFileMerge ? x.mFileMerge : x.mMerge);
}

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeInt16(static_cast<Adesk::Int16>(mMerge));
    f->writeInt32(mFileMerge);
    f->writeBool(mXlate);
    return acdbDwgOutResBufChain(f, mChain);
}
Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    Adesk::Int16 merge = 1;
    f->readInt16(&merge);
    mMerge = static_cast<AcDb::DuplicateRecordCloning>(merge);
    f->readInt32(&mFileMerge);
    f->readBool(&mXlate);
    resbuf* chain = nullptr;
    acdbDwgInResBufChain(f, chain);
    acutRelRb(mChain);
    mChain = chain;
    return f->filerStatus();
}
Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbXrecord");
    f->writeInt16(280, dbimpl::XrecordAccess::mergeToWrite(*this));
    for (const resbuf* rb = mChain; rb; rb = rb->rbnext)
        f->writeResBuf(*rb);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbXrecord")) return f->filerStatus();
    resbuf* head = nullptr;
    resbuf** tail = &head;
    resbuf rb{};
    bool first = true;
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype >= 1000 || rb.restype == 0) {
            f->pushBackItem();
            break;
        }
        if (first && rb.restype == 280) {
            dbimpl::XrecordAccess::setMergeAsRead(*this, rb.resval.rint);
            first = false;
            continue;
        }
        first = false;
        resbuf one = rb;
        one.rbnext = nullptr;
        *tail = acutCopyRb(&one);
        tail = &(*tail)->rbnext;
    }
    acutRelRb(mChain);
    mChain = head;
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Group

ACRX_DXF_DEFINE_MEMBERS(AcDbGroup, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, GROUP,
                        "Host Classes")

AcDbGroup::AcDbGroup() = default;
AcDbGroup::AcDbGroup(const wchar_t* grpDesc, bool selectable)
    : mDesc(grpDesc ? grpDesc : L""), mSelectable(selectable) {}
AcDbGroup::~AcDbGroup() = default;

const wchar_t* AcDbGroup::description() const {
    return mDesc.GetString();
}
Acad::ErrorStatus AcDbGroup::setDescription(const wchar_t* d) {
    assertWriteEnabled();
    mDesc = d ? d : L"";
    return Acad::eOk;
}
bool AcDbGroup::isSelectable() const {
    return mSelectable;
}
Acad::ErrorStatus AcDbGroup::setSelectable(bool s) {
    assertWriteEnabled();
    mSelectable = s;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::getName(AcString& name) const {
    const AcDbDictionary* dict = AcDbDictionary::cast(dbimpl::peek(ownerId()));
    if (dict == nullptr) return Acad::eNotInDatabase;
    return dict->nameAt(objectId(), name);
}
Acad::ErrorStatus AcDbGroup::getName(wchar_t*& name) const {
    AcString n;
    Acad::ErrorStatus es = getName(n);
    name = es == Acad::eOk ? acutNewString(n.GetString()) : nullptr;
    return es;
}
Acad::ErrorStatus AcDbGroup::setName(const wchar_t* newName) {
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, ownerId(), AcDb::kForWrite) != Acad::eOk) return Acad::eNotInDatabase;
    AcString old;
    dict->nameAt(objectId(), old);
    bool ok = dict->setName(old, newName);
    dict->close();
    return ok ? Acad::eOk : Acad::eDuplicateKey;
}
bool AcDbGroup::isAnonymous() const {
    AcString n;
    return getName(n) == Acad::eOk && n.GetLength() > 0 && n[0] == L'*';
}
Acad::ErrorStatus AcDbGroup::append(AcDbObjectId id) {
    if (id.isNull()) return Acad::eNullObjectId;
    if (mIds.contains(id)) return Acad::eAlreadyInGroup;
    if (id.database() != database()) return Acad::eWrongDatabase;
    AcDbObject* ent = nullptr;
    // Membership is the group's record, not a change of the entity: an
    // entity on a locked layer joins too.
    db::LockedLayerWrites join;
    Acad::ErrorStatus es = acdbOpenAcDbObject(ent, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (AcDbEntity::cast(ent) == nullptr) {
        ent->close();
        return Acad::eNotAnEntity;
    }
    ent->addPersistentReactor(objectId());
    ent->close();
    assertWriteEnabled();
    mIds.append(id);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::append(const AcDbObjectIdArray& ids) {
    for (const AcDbObjectId& id : ids)
        if (Acad::ErrorStatus es = append(id); es != Acad::eOk) return es;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::remove(AcDbObjectId id) {
    int at = -1;
    if (!mIds.find(id, at)) return Acad::eNotInGroup;
    return removeAt(static_cast<Adesk::UInt32>(at));
}
Acad::ErrorStatus AcDbGroup::removeAt(Adesk::UInt32 idx) {
    if (idx >= static_cast<Adesk::UInt32>(mIds.length())) return Acad::eInvalidIndex;
    AcDbObjectId id = mIds[static_cast<int>(idx)];
    AcDbObject* ent = nullptr;
    // The member lets go of the group, also on a locked layer.
    db::LockedLayerWrites letGo;
    if (acdbOpenAcDbObject(ent, id, AcDb::kForWrite, true) == Acad::eOk) {
        ent->removePersistentReactor(objectId());
        ent->close();
    }
    assertWriteEnabled();
    mIds.removeAt(static_cast<int>(idx));
    return Acad::eOk;
}
Acad::ErrorStatus AcDbGroup::clear() {
    while (!mIds.isEmpty())
        removeAt(static_cast<Adesk::UInt32>(mIds.length() - 1));
    return Acad::eOk;
}
Adesk::UInt32 AcDbGroup::numEntities() const {
    Adesk::UInt32 n = 0;
    for (const AcDbObjectId& id : mIds)
        if (!id.isErased()) ++n;
    return n;
}
bool AcDbGroup::has(const AcDbEntity* e) const {
    return e && has(e->objectId());
}
bool AcDbGroup::has(AcDbObjectId id) const {
    return mIds.contains(id);
}
Adesk::UInt32 AcDbGroup::allEntityIds(AcDbObjectIdArray& ids) const {
    ids.setLogicalLength(0);
    for (const AcDbObjectId& id : mIds)
        if (!id.isErased()) ids.append(id);
    return static_cast<Adesk::UInt32>(ids.length());
}
Acad::ErrorStatus AcDbGroup::getIndex(AcDbObjectId id, Adesk::UInt32& idx) const {
    int at = -1;
    if (!mIds.find(id, at)) return Acad::eNotInGroup;
    idx = static_cast<Adesk::UInt32>(at);
    return Acad::eOk;
}
void AcDbGroup::erased(const AcDbObject*, bool) {}

Acad::ErrorStatus AcDbGroup::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mDesc.GetString());
    f->writeBool(mSelectable);
    f->writeInt32(mIds.length());
    for (const AcDbObjectId& id : mIds)
        f->writeHardPointerId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbGroup::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readString(mDesc);
    f->readBool(&mSelectable);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > 100000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mIds.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbHardPointerId id;
        f->readHardPointerId(&id);
        mIds.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbGroup::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbGroup");
    f->writeItem(300, mDesc.GetString());
    f->writeInt16(70, isAnonymous() ? 1 : 0);
    f->writeInt16(71, mSelectable ? 1 : 0);
    for (const AcDbObjectId& id : mIds)
        f->writeItem(340, id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbGroup::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbGroup")) return f->filerStatus();
    mIds.setLogicalLength(0);
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 300) {
            mDesc = rb.resval.rstring ? rb.resval.rstring : L"";
        } else if (rb.restype == 71) {
            mSelectable = rb.resval.rint != 0;
        } else if (rb.restype == 340) {
            AcDbObjectId id;
            acdbGetObjectId(id, rb.resval.rlname);
            mIds.append(id);
        } else if (rb.restype != 70) {
            f->pushBackItem();
            break;
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Layout

ACRX_DXF_DEFINE_MEMBERS(AcDbLayout, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LAYOUT,
                        "Host Classes")

AcDbLayout::AcDbLayout() = default;
Acad::ErrorStatus AcDbLayout::getLayoutName(const wchar_t*& n) const {
    n = mName.GetString();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::getLayoutName(AcString& n) const {
    n = mName;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::setLayoutName(const wchar_t* n) {
    if (n == nullptr || *n == 0) return Acad::eInvalidInput;
    assertWriteEnabled();
    mName = n;
    return Acad::eOk;
}
void AcDbLayout::setTabOrder(int order) {
    assertWriteEnabled();
    mTab = order;
}
Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id) {
    assertWriteEnabled();
    mBlock = id;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::getPlotCfgName(const wchar_t*& name) const {
    name = mPlotCfg.GetString();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::getCanonicalMediaName(const wchar_t*& name) const {
    name = mMedia.GetString();
    return Acad::eOk;
}
Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mName.GetString());
    f->writeInt32(mTab);
    f->writeHardPointerId(mBlock);
    f->writeString(mPlotCfg.GetString());
    f->writeString(mMedia.GetString());
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    f->readString(mName);
    Adesk::Int32 tab = 0;
    f->readInt32(&tab);
    mTab = tab;
    AcDbHardPointerId id;
    f->readHardPointerId(&id);
    mBlock = id;
    f->readString(mPlotCfg);
    f->readString(mMedia);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbLayout");
    f->writeItem(1, mName.GetString());
    f->writeInt16(70, 1);
    f->writeInt16(71, static_cast<Adesk::Int16>(mTab));
    f->writeItem(330, mBlock);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbLayout")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 1)
            mName = rb.resval.rstring ? rb.resval.rstring : L"";
        else if (rb.restype == 71)
            mTab = rb.resval.rint;
        else if (rb.restype == 330)
            acdbGetObjectId(mBlock, rb.resval.rlname);
        else if (rb.restype == 70)
            continue;
        else {
            f->pushBackItem();
            break;
        }
    }
    return f->filerStatus();
}
