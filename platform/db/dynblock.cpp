#include "base/crt.h"
#include "db/adsdef.h"
#include "db/dbdict.h"
#include "db/dbdynblk.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <string>
#include <utility>

// ---------------------------------------------------------------------------
// AcDbEvalVariant

AcDbEvalVariant::AcDbEvalVariant(short value) : mType(70), mInt(value) {}
AcDbEvalVariant::AcDbEvalVariant(Adesk::Int32 value) : mType(90), mInt(value) {}
AcDbEvalVariant::AcDbEvalVariant(double value) : mType(40), mReal(value) {}
AcDbEvalVariant::AcDbEvalVariant(const wchar_t* value) : mType(1), mText(value ? value : L"") {}
AcDbEvalVariant::AcDbEvalVariant(const AcGePoint2d& value) : mType(10), mPoint(value.x, value.y, 0.0) {}
AcDbEvalVariant::AcDbEvalVariant(const AcGePoint3d& value) : mType(11), mPoint(value) {}

Acad::ErrorStatus AcDbEvalVariant::getValue(short& value) const {
    if (mType != 70) return Acad::eInvalidInput;
    value = static_cast<short>(mInt);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEvalVariant::getValue(Adesk::Int32& value) const {
    if (mType != 90) return Acad::eInvalidInput;
    value = mInt;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEvalVariant::getValue(double& value) const {
    if (mType != 40) return Acad::eInvalidInput;
    value = mReal;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEvalVariant::getValue(AcString& value) const {
    if (mType != 1) return Acad::eInvalidInput;
    value = mText;
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEvalVariant::getValue(AcGePoint2d& value) const {
    if (mType != 10) return Acad::eInvalidInput;
    value.set(mPoint.x, mPoint.y);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbEvalVariant::getValue(AcGePoint3d& value) const {
    if (mType != 11) return Acad::eInvalidInput;
    value = mPoint;
    return Acad::eOk;
}

bool AcDbEvalVariant::operator==(const AcDbEvalVariant& other) const {
    if (mType != other.mType) return false;
    switch (mType) {
    case 70:
    case 90:
        return mInt == other.mInt;
    case 40:
        return mReal == other.mReal;
    case 1:
        return mText == other.mText;
    case 10:
        return mPoint.x == other.mPoint.x && mPoint.y == other.mPoint.y;
    case 11:
        return mPoint.x == other.mPoint.x && mPoint.y == other.mPoint.y && mPoint.z == other.mPoint.z;
    default:
        return true;
    }
}

// ---------------------------------------------------------------------------
// The records

namespace {

const wchar_t* const kRecordKey = L"DYNAMIC_PROPERTIES";
constexpr short kNameCode = 300;
constexpr short kReadOnlyCode = 290;

struct Entry {
    AcString name;
    AcDbEvalVariant value;
    bool readOnly = false;
};

bool sameName(const AcString& a, const wchar_t* b) {
    return _wcsicmp(a.GetString(), b) == 0;
}

AcDbEvalVariant fromItem(const resbuf* rb) {
    switch (rb->restype) {
    case 70:
        return AcDbEvalVariant(rb->resval.rint);
    case 90:
        return AcDbEvalVariant(static_cast<Adesk::Int32>(rb->resval.rlong));
    case 40:
        return AcDbEvalVariant(rb->resval.rreal);
    case 1:
        return AcDbEvalVariant(rb->resval.rstring);
    case 10:
        return AcDbEvalVariant(AcGePoint2d(rb->resval.rpoint[0], rb->resval.rpoint[1]));
    case 11:
        return AcDbEvalVariant(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
    default:
        return AcDbEvalVariant();
    }
}

resbuf* toItem(const AcDbEvalVariant& v) {
    resbuf* rb = acutNewRb(v.getType());
    if (rb == nullptr) return nullptr;
    switch (v.getType()) {
    case 70: {
        short s = 0;
        v.getValue(s);
        rb->resval.rint = s;
        break;
    }
    case 90: {
        Adesk::Int32 i = 0;
        v.getValue(i);
        rb->resval.rlong = i;
        break;
    }
    case 40:
        v.getValue(rb->resval.rreal);
        break;
    case 1: {
        AcString s;
        v.getValue(s);
        rb->resval.rstring = acutNewString(s.GetString());
        break;
    }
    case 10: {
        AcGePoint2d p;
        v.getValue(p);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = 0.0;
        break;
    }
    case 11: {
        AcGePoint3d p;
        v.getValue(p);
        rb->resval.rpoint[0] = p.x;
        rb->resval.rpoint[1] = p.y;
        rb->resval.rpoint[2] = p.z;
        break;
    }
    default:
        break;
    }
    return rb;
}

// Entries of a record's chain: 300 name, (290 read-only), the value item.
std::vector<Entry> parse(const resbuf* chain) {
    std::vector<Entry> out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != kNameCode || rb->resval.rstring == nullptr) continue;
        Entry e;
        e.name = rb->resval.rstring;
        const resbuf* next = rb->rbnext;
        if (next && next->restype == kReadOnlyCode) {
            e.readOnly = next->resval.rint != 0;
            next = next->rbnext;
        }
        if (next == nullptr) break;
        e.value = fromItem(next);
        if (e.value.getType() != 0) out.push_back(std::move(e));
        rb = next;
    }
    return out;
}

resbuf* build(const std::vector<Entry>& entries, bool withFlags) {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    auto append = [&](resbuf* rb) {
        *tail = rb;
        tail = &rb->rbnext;
    };
    for (const Entry& e : entries) {
        resbuf* name = acutNewRb(kNameCode);
        name->resval.rstring = acutNewString(e.name.GetString());
        append(name);
        if (withFlags) {
            resbuf* flag = acutNewRb(kReadOnlyCode);
            flag->resval.rint = e.readOnly ? 1 : 0;
            append(flag);
        }
        append(toItem(e.value));
    }
    return head;
}

// The entries of the record in an extension dictionary (none when absent).
std::vector<Entry> readRecord(AcDbObjectId extDict) {
    std::vector<Entry> out;
    if (extDict.isNull()) return out;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, extDict, AcDb::kForRead) != Acad::eOk) return out;
    AcDbObject* obj = nullptr;
    if (dict->getAt(kRecordKey, obj, AcDb::kForRead) == Acad::eOk) {
        if (auto* xr = AcDbXrecord::cast(obj)) {
            resbuf* chain = nullptr;
            xr->rbChain(&chain);
            out = parse(chain);
            acutRelRb(chain);
        }
        obj->close();
    }
    dict->close();
    return out;
}

// The extended record under the key of a dictionary open for write takes the
// chain (made when missing).
Acad::ErrorStatus putRecord(AcDbDictionary* dict, const wchar_t* key, const resbuf* chain) {
    Acad::ErrorStatus es = Acad::eOk;
    AcDbObject* obj = nullptr;
    if (dict->getAt(key, obj, AcDb::kForWrite) == Acad::eOk) {
        auto* xr = AcDbXrecord::cast(obj);
        es = xr ? xr->setFromRbChain(*chain) : Acad::eWrongObjectType;
        obj->close();
    } else {
        auto* xr = new AcDbXrecord;
        xr->setFromRbChain(*chain);
        AcDbObjectId id;
        es = dict->setAt(key, xr, id);
        if (es == Acad::eOk)
            xr->close();
        else
            delete xr;
    }
    return es;
}

// Replaces the record in an extension dictionary (made when missing).
Acad::ErrorStatus writeRecord(AcDbObjectId extDict, const std::vector<Entry>& entries, bool withFlags) {
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(dict, extDict, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    resbuf* chain = build(entries, withFlags);
    es = putRecord(dict, kRecordKey, chain);
    acutRelRb(chain);
    dict->close();
    return es;
}

// The extension dictionary of an object open for write, made when missing.
Acad::ErrorStatus extensionOf(AcDbObject* obj, AcDbObjectId& extDict) {
    extDict = obj->extensionDictionary();
    if (!extDict.isNull()) return Acad::eOk;
    Acad::ErrorStatus es = obj->createExtensionDictionary();
    extDict = obj->extensionDictionary();
    return es;
}

std::vector<Entry> declared(AcDbObjectId blockId) {
    std::vector<Entry> out;
    AcDbObject* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return out;
    AcDbObjectId ext = block->extensionDictionary();
    block->close();
    return readRecord(ext);
}

const wchar_t* const kRepresentationKey = L"AcDbBlockRepresentation";
const wchar_t* const kRepDataKey = L"AcDbRepData";
constexpr short kRepVersionCode = 70;
constexpr short kRepBlockCode = 340;

// The dynamic block a block represents, or the block itself.
AcDbObjectId representedBlock(AcDbObjectId blockId) {
    AcDbObject* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return blockId;
    const AcDbObjectId ext = block->extensionDictionary();
    block->close();
    AcDbObjectId represented;
    AcDbDictionary* dict = nullptr;
    if (ext.isNull() || acdbOpenObject(dict, ext, AcDb::kForRead) != Acad::eOk) return blockId;
    AcDbObject* inner = nullptr;
    if (dict->getAt(kRepresentationKey, inner, AcDb::kForRead) == Acad::eOk) {
        if (auto* rep = AcDbDictionary::cast(inner)) {
            AcDbObject* data = nullptr;
            if (rep->getAt(kRepDataKey, data, AcDb::kForRead) == Acad::eOk) {
                if (auto* xr = AcDbXrecord::cast(data)) {
                    resbuf* chain = nullptr;
                    xr->rbChain(&chain);
                    for (const resbuf* rb = chain; rb != nullptr && represented.isNull(); rb = rb->rbnext)
                        if (rb->restype == kRepBlockCode) acdbGetObjectId(represented, rb->resval.rlname);
                    acutRelRb(chain);
                }
                data->close();
            }
        }
        inner->close();
    }
    dict->close();
    if (represented.isNull() || represented == blockId) return blockId;
    AcDbObject* target = nullptr;
    if (acdbOpenObject(target, represented, AcDb::kForRead) != Acad::eOk) return blockId;
    const bool isBlock = AcDbBlockTableRecord::cast(target) != nullptr;
    target->close();
    return isBlock ? represented : blockId;
}

// Runs f on the reference open for read (or as the caller holds it).
template <class F> void withReference(AcDbObjectId id, AcDbBlockReference* ptr, F&& f) {
    if (ptr != nullptr) {
        f(ptr);
        return;
    }
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) return;
    f(ref);
    ref->close();
}

} // namespace

// ---------------------------------------------------------------------------
// Definitions

Acad::ErrorStatus acdbDeclareDynBlockProperty(AcDbObjectId blockTableRecordId, const wchar_t* name,
                                              const AcDbEvalVariant& defaultValue, bool readOnly) {
    if (name == nullptr || *name == 0 || defaultValue.getType() == 0) return Acad::eInvalidInput;
    if (blockTableRecordId.isNull() || blockTableRecordId.database() == nullptr) return Acad::eNotInDatabase;
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockTableRecordId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcDbObjectId ext;
    es = extensionOf(block, ext);
    block->close();
    if (es != Acad::eOk) return es;
    std::vector<Entry> entries = readRecord(ext);
    Entry* found = nullptr;
    for (Entry& e : entries)
        if (sameName(e.name, name)) found = &e;
    if (found == nullptr) {
        entries.push_back(Entry{AcString(name), defaultValue, readOnly});
    } else {
        found->value = defaultValue;
        found->readOnly = readOnly;
    }
    return writeRecord(ext, entries, true);
}

// ---------------------------------------------------------------------------
// AcDbDynBlockReference

AcDbDynBlockReference::AcDbDynBlockReference(AcDbObjectId blockRefId) : mRef(blockRefId) {}
AcDbDynBlockReference::AcDbDynBlockReference(AcDbBlockReference* blockRef)
    : mRef(blockRef ? blockRef->objectId() : AcDbObjectId()), mRefPtr(blockRef) {}

bool AcDbDynBlockReference::isDynamicBlock(AcDbObjectId blockTableRecordId) {
    return !declared(blockTableRecordId).empty();
}

AcDbObjectId AcDbDynBlockReference::dynamicBlockTableRecord() const {
    AcDbObjectId block;
    withReference(mRef, mRefPtr, [&](AcDbBlockReference* ref) { block = ref->blockTableRecord(); });
    return block.isNull() ? block : representedBlock(block);
}

bool AcDbDynBlockReference::isDynamicBlock() const {
    return isDynamicBlock(dynamicBlockTableRecord());
}

void AcDbDynBlockReference::getBlockProperties(AcDbDynBlockReferencePropertyArray& properties) const {
    properties.clear();
    AcDbObjectId block, ext;
    withReference(mRef, mRefPtr, [&](AcDbBlockReference* ref) {
        block = ref->blockTableRecord();
        ext = ref->extensionDictionary();
    });
    if (!block.isNull()) block = representedBlock(block);
    const std::vector<Entry> set = readRecord(ext);
    for (const Entry& d : declared(block)) {
        AcDbDynBlockReferenceProperty p;
        p.mRef = mRef;
        p.mRefPtr = mRefPtr;
        p.mName = d.name;
        p.mReadOnly = d.readOnly;
        p.mValue = d.value;
        for (const Entry& s : set)
            if (sameName(s.name, d.name.GetString()) && s.value.getType() == d.value.getType())
                p.mValue = s.value;
        properties.push_back(std::move(p));
    }
}

// ---------------------------------------------------------------------------
// AcDbDynBlockReferenceProperty

Acad::ErrorStatus AcDbDynBlockReferenceProperty::setValue(const AcDbEvalVariant& value) {
    if (mReadOnly) return Acad::eIsWriteProtected;
    if (value.getType() != mValue.getType()) return Acad::eInvalidInput;
    AcDbObjectId ext;
    Acad::ErrorStatus es = Acad::eOk;
    if (mRefPtr != nullptr && mRefPtr->isWriteEnabled()) {
        es = extensionOf(mRefPtr, ext);
    } else if (mRefPtr != nullptr && !mRefPtr->extensionDictionary().isNull()) {
        ext = mRefPtr->extensionDictionary();
    } else {
        AcDbBlockReference* ref = nullptr;
        es = acdbOpenObject(ref, mRef, AcDb::kForWrite);
        if (es != Acad::eOk) return es;
        es = extensionOf(ref, ext);
        ref->close();
    }
    if (es != Acad::eOk) return es;
    std::vector<Entry> entries = readRecord(ext);
    Entry* found = nullptr;
    for (Entry& e : entries)
        if (sameName(e.name, mName.GetString())) found = &e;
    if (found == nullptr)
        entries.push_back(Entry{mName, value, false});
    else
        found->value = value;
    es = writeRecord(ext, entries, false);
    if (es == Acad::eOk) mValue = value;
    return es;
}

Acad::ErrorStatus acdbSetBlockRepresentation(AcDbObjectId anonymousBlockId, AcDbObjectId dynamicBlockId) {
    if (anonymousBlockId.isNull() || dynamicBlockId.isNull() || anonymousBlockId == dynamicBlockId)
        return Acad::eInvalidInput;
    if (anonymousBlockId.database() == nullptr || anonymousBlockId.database() != dynamicBlockId.database())
        return Acad::eNotInDatabase;
    AcDbObject* dynamic = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(dynamic, dynamicBlockId, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const bool dynamicIsBlock = AcDbBlockTableRecord::cast(dynamic) != nullptr;
    dynamic->close();
    AcDbBlockTableRecord* block = nullptr;
    es = acdbOpenObject(block, anonymousBlockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    if (!dynamicIsBlock) {
        block->close();
        return Acad::eWrongObjectType;
    }
    AcDbObjectId ext;
    es = extensionOf(block, ext);
    block->close();
    if (es != Acad::eOk) return es;
    AcDbDictionary* dict = nullptr;
    if ((es = acdbOpenObject(dict, ext, AcDb::kForWrite)) != Acad::eOk) return es;
    AcDbDictionary* rep = nullptr;
    AcDbObject* found = nullptr;
    if (dict->getAt(kRepresentationKey, found, AcDb::kForWrite) == Acad::eOk) {
        rep = AcDbDictionary::cast(found);
        if (rep == nullptr) {
            found->close();
            dict->close();
            return Acad::eWrongObjectType;
        }
    } else {
        rep = new AcDbDictionary;
        AcDbObjectId repId;
        if ((es = dict->setAt(kRepresentationKey, rep, repId)) != Acad::eOk) {
            delete rep;
            dict->close();
            return es;
        }
    }
    dict->close();
    ads_name name;
    acdbGetAdsName(name, dynamicBlockId);
    resbuf* chain = acutBuildList(kRepVersionCode, static_cast<short>(1), kRepBlockCode, name, RTNONE);
    es = putRecord(rep, kRepDataKey, chain);
    acutRelRb(chain);
    rep->close();
    return es;
}
