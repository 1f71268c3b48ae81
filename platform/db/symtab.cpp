#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbblockunits.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"
#include "spatialindex.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// AcDbSymbolTable

namespace {
// Counts the names a record in a database took in place of another (by
// setName or when undo or a filer gives back its name): a table's name index
// made before the last one is made again before it answers.
std::atomic<std::uint64_t> gSymbolRenames{0};
} // namespace

struct AcDbSymbolTable::TableData {
    AcDbObjectIdArray ids;
    // Folded name -> the records of that name (erased ones too) in the
    // table's order, so that a name not in the table is known without
    // reading every record; made at the first look-up after the ids were
    // read or a record was renamed.
    mutable std::unordered_map<std::wstring, std::vector<AcDbObjectId>> byName;
    mutable bool indexed = false;
    mutable std::uint64_t renamesSeen = 0;

    void Index() const;
};

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTable, AcDbObject)
ACRX_NO_CONS_DEFINE_MEMBERS(AcDbSymbolTableRecord, AcDbObject)

AcDbSymbolTable::AcDbSymbolTable() : mTable(new TableData) {}
AcDbSymbolTable::~AcDbSymbolTable() {
    delete mTable;
}

namespace {
const AcDbSymbolTableRecord* recordOf(AcDbObjectId id) {
    return AcDbSymbolTableRecord::cast(dbimpl::peek(id));
}

// The text style of a shape file has no name (a drawing may hold several):
// it is added without one and no name finds it.
bool unnamedShapeStyle(const AcDbSymbolTableRecord* r) {
    const wchar_t* name = r->name();
    const auto* st = AcDbTextStyleTableRecord::cast(r);
    return (name == nullptr || *name == 0) && st != nullptr && st->isShapeFile();
}
} // namespace

void AcDbSymbolTable::TableData::Index() const {
    const std::uint64_t renames = gSymbolRenames.load();
    if (indexed && renamesSeen == renames) return;
    byName.clear();
    for (const AcDbObjectId& id : ids)
        if (const AcDbSymbolTableRecord* r = recordOf(id); r != nullptr && *r->name() != 0)
            byName[dbimpl::fold(r->name())].push_back(id);
    indexed = true;
    renamesSeen = renames;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const wchar_t* entryName, AcDbObjectId& recordId,
                                         bool getErased) const {
    recordId.setNull();
    if (entryName == nullptr) return Acad::eInvalidInput;
    if (*entryName == 0) return Acad::eKeyNotFound;
    const std::wstring key = dbimpl::fold(entryName);
    mTable->Index();
    const auto named = mTable->byName.find(key);
    if (named == mTable->byName.end()) return Acad::eKeyNotFound;
    // The first live record of the name in the table's order, else the
    // last erased one.
    AcDbObjectId erasedMatch;
    for (const AcDbObjectId& id : named->second) {
        const AcDbSymbolTableRecord* r = recordOf(id);
        if (r == nullptr || dbimpl::fold(r->name()) != key) continue;
        if (!id.isErased()) {
            recordId = id;
            return Acad::eOk;
        }
        erasedMatch = id;
    }
    if (getErased && !erasedMatch.isNull()) {
        recordId = erasedMatch;
        return Acad::eOk;
    }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcDbSymbolTable::getAt(const wchar_t* entryName, AcDbSymbolTableRecord*& pRec,
                                         AcDb::OpenMode openMode, bool openErasedRec) const {
    pRec = nullptr;
    AcDbObjectId id;
    Acad::ErrorStatus es = getAt(entryName, id, openErasedRec);
    if (es != Acad::eOk) return es;
    return acdbOpenObject(pRec, id, openMode, openErasedRec);
}

bool AcDbSymbolTable::has(const wchar_t* name) const {
    AcDbObjectId id;
    return getAt(name, id) == Acad::eOk;
}
bool AcDbSymbolTable::has(AcDbObjectId id) const {
    return mTable->ids.contains(id) && !id.isErased();
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbSymbolTableRecord* pRecord) {
    AcDbObjectId id;
    return add(id, pRecord);
}

Acad::ErrorStatus AcDbSymbolTable::add(AcDbObjectId& recordId, AcDbSymbolTableRecord* pRecord) {
    recordId.setNull();
    if (pRecord == nullptr) return Acad::eNullObjectPointer;
    if (pRecord->database() != nullptr) return Acad::eAlreadyInDb;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    if (!pRecord->isKindOf(recordClass())) return Acad::eWrongObjectType;
    const wchar_t* name = pRecord->name();
    bool anonymous = name && name[0] == L'*' && AcDbBlockTableRecord::cast(pRecord) != nullptr;
    const bool unnamed = unnamedShapeStyle(pRecord);
    if (!anonymous && !unnamed && !dbimpl::acceptedSymbolName(name)) return Acad::eInvalidSymbolTableName;
    if (unnamed) {
        name = L"";
    } else if (anonymous && (dbimpl::fold(name) == L"*U" || dbimpl::fold(name) == L"*D")) {
        // An anonymous block gets the next free "*U<n>" name (a dimension's
        // picture "*D<n>").
        std::wstring prefix = dbimpl::fold(name);
        for (int n = 1;; ++n) {
            std::wstring candidate = prefix + std::to_wstring(n);
            if (!has(candidate.c_str())) {
                pRecord->setName(candidate.c_str());
                break;
            }
        }
        name = pRecord->name();
    } else if (has(name)) {
        return Acad::eDuplicateRecordName;
    }
    Acad::ErrorStatus es = db->addAcDbObject(recordId, pRecord);
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    pRecord->setOwnerId(objectId());
    mTable->ids.append(recordId);
    if (mTable->indexed && !unnamed) mTable->byName[dbimpl::fold(name)].push_back(recordId);
    return Acad::eOk;
}

AcDbObjectIdArray AcDbSymbolTable::recordIds(bool includeErased) const {
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : mTable->ids)
        if (includeErased || !id.isErased()) out.append(id);
    return out;
}

Acad::ErrorStatus AcDbSymbolTable::newIterator(AcDbSymbolTableIterator*& pIterator, bool atBeginning,
                                               bool skipDeleted) const {
    pIterator = new AcDbSymbolTableIterator;
    fillIterator(pIterator, atBeginning, skipDeleted);
    return Acad::eOk;
}

void AcDbSymbolTable::fillIterator(AcDbSymbolTableIterator* it, bool atBeginning, bool skipDeleted) const {
    it->mIds = mTable->ids;
    it->start(atBeginning, skipDeleted);
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeInt32(mTable->ids.length());
    for (const AcDbObjectId& id : mTable->ids)
        f->writeSoftOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > 10000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    if (f->filerType() == AcDb::kCopyFiler) {
        for (Adesk::Int32 i = 0; i < n; ++i)
            f->readSoftOwnershipId(nullptr);
        return f->filerStatus();
    }
    mTable->ids.setLogicalLength(0);
    mTable->indexed = false;
    mTable->byName.clear();
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbSoftOwnershipId id;
        f->readSoftOwnershipId(&id);
        mTable->ids.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbSymbolTable");
    f->writeInt16(70, static_cast<Adesk::Int16>(recordIds().length()));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbSymbolTable")) return f->filerStatus();
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype != 70) {
            f->pushBackItem();
            break;
        }
    }
    return f->filerStatus();
}

// ---------------------------------------------------------------------------
// Iterator

void AcDbSymbolTableIterator::skip(bool forward) {
    while (mPos >= 0 && mPos < mIds.length() && mSkipDeleted && mIds[mPos].isErased())
        mPos += forward ? 1 : -1;
}
void AcDbSymbolTableIterator::start(bool atBeginning, bool skipDeleted) {
    mSkipDeleted = skipDeleted;
    mPos = atBeginning ? 0 : mIds.length() - 1;
    skip(atBeginning);
}
bool AcDbSymbolTableIterator::done() const {
    return mPos < 0 || mPos >= mIds.length();
}
void AcDbSymbolTableIterator::step(bool forward, bool skipDeleted) {
    mSkipDeleted = skipDeleted;
    mPos += forward ? 1 : -1;
    skip(forward);
}
Acad::ErrorStatus AcDbSymbolTableIterator::getRecordId(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = mIds[mPos];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableIterator::getRecord(AcDbSymbolTableRecord*& pRecord, AcDb::OpenMode mode,
                                                     bool openErased) const {
    pRecord = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(pRecord, mIds[mPos], mode, openErased || !mSkipDeleted);
}
Acad::ErrorStatus AcDbSymbolTableIterator::seek(AcDbObjectId id) {
    int at = -1;
    if (!mIds.find(id, at)) return Acad::eKeyNotFound;
    mPos = at;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Typed tables

#define ACDB_DEFINE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR, DXFNAME)                                           \
    ACRX_DXF_DEFINE_MEMBERS(TABLE, AcDbSymbolTable, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DXFNAME,  \
                            "Host Classes")                                                                  \
    TABLE::TABLE() = default;                                                                                \
    Acad::ErrorStatus TABLE::getAt(const wchar_t* entryName, RECORD*& pRec, AcDb::OpenMode openMode,         \
                                   bool openErasedRec) const {                                               \
        pRec = nullptr;                                                                                      \
        AcDbObjectId id;                                                                                     \
        Acad::ErrorStatus es = AcDbSymbolTable::getAt(entryName, id, openErasedRec);                         \
        if (es != Acad::eOk) return es;                                                                      \
        return acdbOpenObject(pRec, id, openMode, openErasedRec);                                            \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::add(RECORD* pRecord) {                                                          \
        return AcDbSymbolTable::add(pRecord);                                                                \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::add(AcDbObjectId& recordId, RECORD* pRecord) {                                  \
        return AcDbSymbolTable::add(recordId, pRecord);                                                      \
    }                                                                                                        \
    Acad::ErrorStatus TABLE::newIterator(ITERATOR*& pIterator, bool atBeginning, bool skipDeleted) const {   \
        pIterator = new ITERATOR;                                                                            \
        fillIterator(pIterator, atBeginning, skipDeleted);                                                   \
        return Acad::eOk;                                                                                    \
    }                                                                                                        \
    AcRxClass* TABLE::recordClass() const {                                                                  \
        return RECORD::desc();                                                                               \
    }                                                                                                        \
    Acad::ErrorStatus ITERATOR::getRecord(RECORD*& pRecord, AcDb::OpenMode openMode, bool openErasedRec)     \
        const {                                                                                              \
        pRecord = nullptr;                                                                                   \
        if (done()) return Acad::eInvalidIndex;                                                              \
        return acdbOpenObject(pRecord, mIds[mPos], openMode, openErasedRec || !mSkipDeleted);                \
    }

ACDB_DEFINE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator, BLOCK_RECORD_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbLayerTable, AcDbLayerTableRecord, AcDbLayerTableIterator, LAYER_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbTextStyleTable, AcDbTextStyleTableRecord, AcDbTextStyleTableIterator,
                         STYLE_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbLinetypeTable, AcDbLinetypeTableRecord, AcDbLinetypeTableIterator, LTYPE_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbDimStyleTable, AcDbDimStyleTableRecord, AcDbDimStyleTableIterator,
                         DIMSTYLE_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbRegAppTable, AcDbRegAppTableRecord, AcDbRegAppTableIterator, APPID_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbViewTable, AcDbViewTableRecord, AcDbViewTableIterator, VIEW_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbUCSTable, AcDbUCSTableRecord, AcDbUCSTableIterator, UCS_TABLE)
ACDB_DEFINE_SYMBOL_TABLE(AcDbViewportTable, AcDbViewportTableRecord, AcDbViewportTableIterator, VPORT_TABLE)

// ---------------------------------------------------------------------------
// AcDbSymbolTableRecord

AcDbSymbolTableRecord::AcDbSymbolTableRecord() = default;
AcDbSymbolTableRecord::~AcDbSymbolTableRecord() = default;

Acad::ErrorStatus AcDbSymbolTableRecord::getName(wchar_t*& pName) const {
    pName = acutNewString(mName.GetString());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::getName(AcString& sName) const {
    sName = mName;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSymbolTableRecord::getName(const wchar_t*& pName) const {
    pName = mName.GetString();
    return Acad::eOk;
}
const wchar_t* AcDbSymbolTableRecord::name() const {
    return mName.GetString();
}

Acad::ErrorStatus AcDbSymbolTableRecord::setName(const wchar_t* pName) {
    if (pName == nullptr) return Acad::eNullObjectPointer;
    bool anonymousBlock = pName[0] == L'*' && AcDbBlockTableRecord::cast(this) != nullptr;
    if (!anonymousBlock && !dbimpl::acceptedSymbolName(pName)) return Acad::eInvalidSymbolTableName;
    if (const AcDbSymbolTable* table = AcDbSymbolTable::cast(dbimpl::peek(ownerId()))) {
        AcDbObjectId other;
        if (table->getAt(pName, other) == Acad::eOk && other != objectId()) return Acad::eDuplicateRecordName;
    }
    assertWriteEnabled();
    if (database() != nullptr && mName != pName) ++gSymbolRenames;
    mName = pName;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeString(mName.GetString());
    f->writeInt16(mFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    AcString name;
    f->readString(name);
    if (f->filerType() != AcDb::kCopyFiler) {
        if (database() != nullptr && mName != name) ++gSymbolRenames;
        mName = name;
    }
    f->readInt16(&mFlags);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbSymbolTableRecord");
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    f->atSubclassData(L"AcDbSymbolTableRecord");
    return f->filerStatus();
}

namespace {
// Reads the record's name (2) and flags (70) after the class marker; other
// items go to `other` until an unknown code ends the loop.
template <class F> void readRecordItems(AcDbDxfFiler* f, F&& other) {
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (!other(rb)) {
            f->pushBackItem();
            break;
        }
    }
}
} // namespace

// mName is private to AcDbSymbolTableRecord: the typed records set it with
// setName through this helper.
namespace {
struct NameSetter {
    AcDbSymbolTableRecord* rec;
    bool operator()(const resbuf& rb) const {
        if (rb.restype == 2) {
            AcString n = rb.resval.rstring ? rb.resval.rstring : L"";
            bool anonymousBlock = n.GetLength() > 0 && n[0] == L'*';
            if (anonymousBlock || dbimpl::acceptedSymbolName(n)) rec->setName(n);
            return true;
        }
        return false;
    }
};
} // namespace

// ---------------------------------------------------------------------------
// AcDbBlockTableRecord

struct AcDbBlockTableRecord::BlockData {
    AcDbObjectIdArray entities;
    AcGePoint3d origin;
    AcString comments, path;
    AcDbObjectId layout;
    AcDb::UnitsValue insertUnits = AcDb::kUnitsUndefined;
    dbimpl::MemberAccess::PreviewLines preview; // see dbimpl::MemberAccess::preview
};

namespace {
// The host's unit codes run from 0 (none) to 24.
constexpr int kLastUnitsCode = 24;
} // namespace

ACRX_DXF_DEFINE_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, BLOCK_RECORD, "Host Classes")

AcDbBlockTableRecord::AcDbBlockTableRecord() : mBlock(new BlockData) {}
AcDbBlockTableRecord::~AcDbBlockTableRecord() {
    delete mBlock;
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity) {
    AcDbObjectId id;
    return appendAcDbEntity(id, pEntity);
}

Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity) {
    pOutputId.setNull();
    if (pEntity == nullptr) return Acad::eNullEntityPointer;
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    if (pEntity->database() != nullptr) return Acad::eAlreadyInDb;
    if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
    pEntity->applyMissingDefaults(db);
    // The owner is known when the database's reactors hear of the append.
    pEntity->setOwnerId(objectId());
    Acad::ErrorStatus es = db->addAcDbObject(pOutputId, pEntity);
    if (es != Acad::eOk) {
        pEntity->setOwnerId(AcDbObjectId());
        return es;
    }
    addEntityId(pOutputId);
    return Acad::eOk;
}

// The entity list records its own undo: what was put in or taken out, not
// a copy of the list (so an append costs the same in any drawing).
void AcDbBlockTableRecord::addEntityId(AcDbObjectId id) {
    assertWriteEnabled(false, true);
    dbimpl::MemberAccess::noted(this, {id, mBlock->entities.length(), true});
    mBlock->entities.append(id);
    dbimpl::spatialEntityAdded(this, id);
}
void AcDbBlockTableRecord::removeEntityId(AcDbObjectId id) {
    int at = -1;
    if (mBlock->entities.find(id, at)) {
        assertWriteEnabled(false, true);
        dbimpl::MemberAccess::noted(this, {id, at, false});
        mBlock->entities.removeAt(at);
        dbimpl::spatialEntityRemoved(this, id);
    }
}

void dbimpl::MemberAccess::noted(AcDbObject* container, const MemberChange& change) {
    AcDbObject::Impl* im = container->impl();
    // A new object has nothing to go back to; outside a write open nothing
    // is journalled.
    if (im->stub == nullptr || !im->writing || im->newObject) return;
    im->members.push_back(change);
}

std::vector<MemberChange> dbimpl::MemberAccess::takeBack(AcDbObject* container,
                                                         const std::vector<MemberChange>& changes) {
    std::vector<MemberChange> again;
    auto* block = AcDbBlockTableRecord::cast(container);
    if (block == nullptr) return again;
    AcDbObjectIdArray& list = block->mBlock->entities;
    again.reserve(changes.size());
    bool reinserted = false;
    for (auto c = changes.rbegin(); c != changes.rend(); ++c) {
        if (c->added) {
            // Where it was put, unless the list changed unrecorded since.
            int at = c->at;
            if ((at >= list.length() || list[at] != c->id) && !list.find(c->id, at)) continue;
            list.removeAt(at);
            dbimpl::spatialEntityRemoved(block, c->id);
            again.push_back({c->id, at, false});
        } else {
            int at = std::min(c->at, list.length());
            list.insertAt(at, c->id);
            reinserted = true;
            again.push_back({c->id, at, true});
        }
    }
    // An entity put back where it was (not at the end) changes the list's
    // order, which the index reads anew.
    if (reinserted) dbimpl::spatialEntitiesReplaced(block);
    return again;
}

AcDbObjectIdArray AcDbBlockTableRecord::entityIds(bool includeErased) const {
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : mBlock->entities)
        if (includeErased || !id.isErased()) out.append(id);
    return out;
}

Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& it, bool atBeginning,
                                                    bool skipDeleted) const {
    it = new AcDbBlockTableRecordIterator;
    it->mOwner = const_cast<AcDbBlockTableRecord*>(this);
    it->mIds = mBlock->entities;
    it->start(atBeginning, skipDeleted);
    return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const {
    return mBlock->origin;
}
Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt) {
    assertWriteEnabled();
    mBlock->origin = pt;
    return Acad::eOk;
}
AcDb::UnitsValue dbimpl::MemberAccess::insertUnits(const AcDbBlockTableRecord* block) {
    return block->mBlock->insertUnits;
}
Acad::ErrorStatus dbimpl::MemberAccess::setInsertUnits(AcDbBlockTableRecord* block, AcDb::UnitsValue units) {
    if (int(units) < AcDb::kUnitsUndefined || int(units) > kLastUnitsCode) return Acad::eInvalidInput;
    block->assertWriteEnabled();
    block->mBlock->insertUnits = units;
    return Acad::eOk;
}
const dbimpl::MemberAccess::PreviewLines& dbimpl::MemberAccess::preview(const AcDbBlockTableRecord* block) {
    return block->mBlock->preview;
}
void dbimpl::MemberAccess::setPreview(AcDbBlockTableRecord* block, PreviewLines lines) {
    block->assertWriteEnabled();
    block->mBlock->preview = std::move(lines);
}
AcDb::UnitsValue acdbGetBlockInsertUnits(const AcDbBlockTableRecord* block) {
    return block != nullptr ? dbimpl::MemberAccess::insertUnits(block) : AcDb::kUnitsUndefined;
}
Acad::ErrorStatus acdbSetBlockInsertUnits(AcDbBlockTableRecord* block, AcDb::UnitsValue units) {
    if (block == nullptr) return Acad::eNullObjectPointer;
    return dbimpl::MemberAccess::setInsertUnits(block, units);
}
Acad::ErrorStatus AcDbBlockTableRecord::comments(wchar_t*& pString) const {
    pString = acutNewString(mBlock->comments.GetString());
    return Acad::eOk;
}
const wchar_t* AcDbBlockTableRecord::comments() const {
    return mBlock->comments.GetString();
}
Acad::ErrorStatus AcDbBlockTableRecord::setComments(const wchar_t* s) {
    assertWriteEnabled();
    mBlock->comments = s ? s : L"";
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::pathName(wchar_t*& p) const {
    p = acutNewString(mBlock->path.GetString());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const wchar_t* p) {
    assertWriteEnabled();
    mBlock->path = p ? p : L"";
    return Acad::eOk;
}
bool AcDbBlockTableRecord::isAnonymous() const {
    const wchar_t* n = name();
    return n && n[0] == L'*' && !isLayout();
}
bool AcDbBlockTableRecord::isLayout() const {
    std::wstring n = dbimpl::fold(name());
    return !mBlock->layout.isNull() || n == L"*MODEL_SPACE" || n.rfind(L"*PAPER_SPACE", 0) == 0;
}
AcDbObjectId AcDbBlockTableRecord::getLayoutId() const {
    return mBlock->layout;
}
Acad::ErrorStatus AcDbBlockTableRecord::setLayoutId(AcDbObjectId id) {
    assertWriteEnabled();
    mBlock->layout = id;
    return Acad::eOk;
}
bool AcDbBlockTableRecord::hasAttributeDefinitions() const {
    for (const AcDbObjectId& id : mBlock->entities)
        if (!id.isErased() && AcDbAttributeDefinition::cast(dbimpl::peek(id))) return true;
    return false;
}

Acad::ErrorStatus AcDbBlockTableRecord::getBlockReferenceIds(AcDbObjectIdArray& ids, bool, bool) const {
    ids.setLogicalLength(0);
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbObjectIdArray all;
    db->getAllIds(all);
    for (const AcDbObjectId& id : all)
        if (const AcDbBlockReference* br = AcDbBlockReference::cast(dbimpl::peek(id)))
            if (br->blockTableRecord() == objectId()) ids.append(id);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecord::getErasedBlockReferenceIds(AcDbObjectIdArray& ids) const {
    ids.setLogicalLength(0);
    AcDbDatabase* db = database();
    if (db == nullptr) return Acad::eNoDatabase;
    AcDbObjectIdArray all;
    db->getAllIds(all, true);
    for (const AcDbObjectId& id : all)
        if (id.isErased())
            if (const AcDbBlockReference* br = AcDbBlockReference::cast(dbimpl::peek(id)))
                if (br->blockTableRecord() == objectId()) ids.append(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writePoint3d(mBlock->origin);
    f->writeString(mBlock->comments.GetString());
    f->writeString(mBlock->path.GetString());
    f->writeHardPointerId(mBlock->layout);
    f->writeInt16(static_cast<Adesk::Int16>(mBlock->insertUnits));
    f->writeInt32(static_cast<Adesk::Int32>(mBlock->preview.size()));
    for (const auto& [code, line] : mBlock->preview) {
        f->writeInt16(static_cast<Adesk::Int16>(code));
        f->writeInt32(static_cast<Adesk::Int32>(line.size()));
        f->writeBytes(line.data(), line.size());
    }
    // The undo filer's copy leaves the entities out: their changes are
    // journalled on their own.
    if (f->filerType() == AcDb::kUndoFiler) return f->filerStatus();
    f->writeInt32(mBlock->entities.length());
    for (const AcDbObjectId& id : mBlock->entities)
        f->writeHardOwnershipId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readPoint3d(&mBlock->origin);
    f->readString(mBlock->comments);
    f->readString(mBlock->path);
    AcDbHardPointerId layout;
    f->readHardPointerId(&layout);
    Adesk::Int16 units = 0;
    f->readInt16(&units);
    if (units >= AcDb::kUnitsUndefined && units <= kLastUnitsCode)
        mBlock->insertUnits = static_cast<AcDb::UnitsValue>(units);
    Adesk::Int32 lines = 0;
    f->readInt32(&lines);
    // No more lines than a file's largest record holds.
    constexpr Adesk::Int32 kMaxLines = 1 << 20, kMaxLine = 1 << 16;
    if (lines < 0 || lines > kMaxLines) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    dbimpl::MemberAccess::PreviewLines preview;
    for (Adesk::Int32 i = 0; i < lines && f->filerStatus() == Acad::eOk; ++i) {
        Adesk::Int16 code = 310;
        f->readInt16(&code);
        Adesk::Int32 size = 0;
        f->readInt32(&size);
        if (size < 0 || size > kMaxLine) {
            f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
            return f->filerStatus();
        }
        std::string line(static_cast<std::size_t>(size), '\0');
        if (size > 0) f->readBytes(line.data(), line.size());
        preview.emplace_back(code, std::move(line));
    }
    if (f->filerStatus() != Acad::eOk) return f->filerStatus();
    mBlock->preview = std::move(preview);
    if (f->filerType() == AcDb::kUndoFiler) {
        mBlock->layout = layout;
        return f->filerStatus();
    }
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    if (n < 0 || n > 100000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    bool copy = f->filerType() == AcDb::kCopyFiler;
    if (!copy) {
        mBlock->layout = layout;
        mBlock->entities.setLogicalLength(0);
    }
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbHardOwnershipId id;
        f->readHardOwnershipId(&id);
        if (!copy) mBlock->entities.append(id);
    }
    if (!copy) dbimpl::spatialEntitiesReplaced(this);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbBlockTableRecord");
    f->writeItem(2, name());
    f->writeItem(340, mBlock->layout);
    f->writeInt16(70, static_cast<Adesk::Int16>(mBlock->insertUnits));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbBlockTableRecord")) return f->filerStatus();
    NameSetter names{this};
    readRecordItems(f, [&](const resbuf& rb) {
        if (names(rb)) return true;
        if (rb.restype == 340) {
            acdbGetObjectId(mBlock->layout, rb.resval.rlname);
            return true;
        }
        if (rb.restype == 70 && rb.resval.rint >= AcDb::kUnitsUndefined && rb.resval.rint <= kLastUnitsCode) {
            mBlock->insertUnits = static_cast<AcDb::UnitsValue>(rb.resval.rint);
            return true;
        }
        return rb.restype == 70 || rb.restype == 280 || rb.restype == 281 || rb.restype == 310;
    });
    return f->filerStatus();
}

void AcDbBlockTableRecordIterator::skip(bool forward) {
    while (mPos >= 0 && mPos < mIds.length() && mSkipDeleted && mIds[mPos].isErased())
        mPos += forward ? 1 : -1;
}
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
    mSkipDeleted = skipDeleted;
    mPos = atBeginning ? 0 : mIds.length() - 1;
    skip(atBeginning);
}
bool AcDbBlockTableRecordIterator::done() const {
    return mPos < 0 || mPos >= mIds.length();
}
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
    mSkipDeleted = skipDeleted;
    mPos += forward ? 1 : -1;
    skip(forward);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& id) const {
    if (done()) return Acad::eInvalidIndex;
    id = mIds[mPos];
    return Acad::eOk;
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity, AcDb::OpenMode mode,
                                                          bool openErased) const {
    pEntity = nullptr;
    if (done()) return Acad::eInvalidIndex;
    return acdbOpenObject(pEntity, mIds[mPos], mode, openErased || !mSkipDeleted);
}
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
    int at = -1;
    if (!mIds.find(id, at)) return Acad::eKeyNotFound;
    mPos = at;
    return Acad::eOk;
}

// ---------------------------------------------------------------------------
// Layers

ACRX_DXF_DEFINE_MEMBERS(AcDbLayerTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, LAYER, "Host Classes")

AcDbLayerTableRecord::AcDbLayerTableRecord() {
    mColor.setColorIndex(7);
}
bool AcDbLayerTableRecord::isFrozen() const {
    return (mFlags & 1) != 0;
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen) {
    assertWriteEnabled();
    mFlags = static_cast<Adesk::Int16>(frozen ? (mFlags | 1) : (mFlags & ~1));
    return Acad::eOk;
}
bool AcDbLayerTableRecord::isOff() const {
    return mOff;
}
void AcDbLayerTableRecord::setIsOff(bool off) {
    assertWriteEnabled();
    mOff = off;
}
bool AcDbLayerTableRecord::isLocked() const {
    return (mFlags & 4) != 0;
}
void AcDbLayerTableRecord::setIsLocked(bool locked) {
    assertWriteEnabled();
    mFlags = static_cast<Adesk::Int16>(locked ? (mFlags | 4) : (mFlags & ~4));
}
bool AcDbLayerTableRecord::isHidden() const {
    return mHidden;
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsHidden(bool on) {
    assertWriteEnabled();
    mHidden = on;
    return Acad::eOk;
}
bool AcDbLayerTableRecord::isPlottable() const {
    return mPlottable;
}
Acad::ErrorStatus AcDbLayerTableRecord::setIsPlottable(bool plot) {
    assertWriteEnabled();
    mPlottable = plot;
    return Acad::eOk;
}
AcCmColor AcDbLayerTableRecord::color() const {
    return mColor;
}
void AcDbLayerTableRecord::setColor(const AcCmColor& color) {
    assertWriteEnabled();
    mColor = color;
}
AcDbObjectId AcDbLayerTableRecord::linetypeObjectId() const {
    return mLinetype;
}
Acad::ErrorStatus AcDbLayerTableRecord::setLinetypeObjectId(AcDbObjectId id) {
    assertWriteEnabled();
    mLinetype = id;
    return Acad::eOk;
}
AcDb::LineWeight AcDbLayerTableRecord::lineWeight() const {
    return mWeight;
}
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight weight) {
    if (weight == AcDb::kLnWtByLayer || weight == AcDb::kLnWtByBlock) return Acad::eInvalidInput;
    assertWriteEnabled();
    mWeight = weight;
    return Acad::eOk;
}
AcString AcDbLayerTableRecord::plotStyleName() const {
    return mPlotStyle;
}
Acad::ErrorStatus AcDbLayerTableRecord::setPlotStyleName(const wchar_t* n) {
    assertWriteEnabled();
    mPlotStyle = n ? n : L"";
    return Acad::eOk;
}
AcString AcDbLayerTableRecord::description() const {
    return mDescription;
}
Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const wchar_t* d) {
    assertWriteEnabled();
    mDescription = d ? d : L"";
    return Acad::eOk;
}
AcCmTransparency AcDbLayerTableRecord::transparency() const {
    return mTransparency;
}
Acad::ErrorStatus AcDbLayerTableRecord::setTransparency(const AcCmTransparency& t) {
    assertWriteEnabled();
    mTransparency = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbSymbolTableRecord::dwgOutFields(f);
    f->writeBool(mOff);
    f->writeBool(mHidden);
    f->writeBool(mPlottable);
    mColor.dwgOut(f);
    f->writeHardPointerId(mLinetype);
    f->writeInt32(mWeight);
    f->writeString(mPlotStyle.GetString());
    f->writeString(mDescription.GetString());
    f->writeUInt8(mTransparency.alpha());
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* f) {
    AcDbSymbolTableRecord::dwgInFields(f);
    f->readBool(&mOff);
    f->readBool(&mHidden);
    f->readBool(&mPlottable);
    mColor.dwgIn(f);
    AcDbHardPointerId lt;
    f->readHardPointerId(&lt);
    mLinetype = lt;
    Adesk::Int32 w = 0;
    f->readInt32(&w);
    mWeight = static_cast<AcDb::LineWeight>(w);
    f->readString(mPlotStyle);
    f->readString(mDescription);
    Adesk::UInt8 a = 255;
    f->readUInt8(&a);
    if (a != 255) mTransparency.setAlpha(a);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbSymbolTableRecord::dxfOutFields(f);
    f->writeItem(100, L"AcDbLayerTableRecord");
    f->writeItem(2, name());
    f->writeInt16(70, mFlags);
    Adesk::Int16 aci = static_cast<Adesk::Int16>(mColor.colorIndex());
    f->writeInt16(62, mOff ? static_cast<Adesk::Int16>(-aci) : aci);
    if (mColor.isByColor()) f->writeInt32(420, static_cast<Adesk::Int32>(mColor.rgb()));
    AcDbObject* lt = dbimpl::peek(mLinetype);
    const AcDbSymbolTableRecord* ltr = AcDbSymbolTableRecord::cast(lt);
    f->writeItem(6, ltr ? ltr->name() : L"Continuous");
    f->writeBool(290, mPlottable);
    f->writeInt16(370, static_cast<Adesk::Int16>(mWeight));
    return f->filerStatus();
}
Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* f) {
    AcDbSymbolTableRecord::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbLayerTableRecord")) return f->filerStatus();
    NameSetter names{this};
    readRecordItems(f, [&](const resbuf& rb) {
        if (names(rb)) return true;
        switch (rb.restype) {
        case 70:
            mFlags = rb.resval.rint;
            return true;
        case 62: {
            short c = rb.resval.rint;
            mOff = c < 0;
            mColor.setColorIndex(static_cast<Adesk::UInt16>(c < 0 ? -c : c));
            return true;
        }
        case 420:
            mColor.setRGB((rb.resval.rlong >> 16) & 0xFF, (rb.resval.rlong >> 8) & 0xFF,
                          rb.resval.rlong & 0xFF);
            return true;
        case 6: {
            AcDbDatabase* db = f->database();
            AcDbLinetypeTable* t = nullptr;
            if (db && db->getLinetypeTable(t) == Acad::eOk) {
                t->getAt(rb.resval.rstring, mLinetype);
                t->close();
            }
            return true;
        }
        case 290:
            mPlottable = rb.resval.rint != 0;
            return true;
        case 370:
            mWeight = static_cast<AcDb::LineWeight>(rb.resval.rint);
            return true;
        case 390:
        case 347:
        case 348:
            return true;
        default:
            return false;
        }
    });
    return f->filerStatus();
}
