/*
 * Keeps the draw order of a block's entities in an object stored in the block's extension
 * dictionary. mOrder may be partial or hold ids the block does not list; getFullDrawOrder
 * reconciles it with the block's entities, and the order queries work on that result. The editing
 * calls first run ensureFull to write the full order back into mOrder, then rearrange it. A lower
 * index is drawn earlier, so the front of the array is the bottom.
 */
#include "db/dbdict.h"
#include "db/dbfiler.h"
#include "db/dbsort.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

#include <algorithm>
#include <unordered_set>

ACRX_DXF_DEFINE_MEMBERS(AcDbSortentsTable, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        SORTENTSTABLE, "Host Classes")

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

AcDbObjectId AcDbSortentsTable::blockId() const {
    return mBlock;
}
Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
    assertWriteEnabled();
    mBlock = id;
    return Acad::eOk;
}

void AcDbSortentsTable::ensureFull() {
    // A separate array is needed because getFullDrawOrder empties its output before it reads
    // mOrder; passing mOrder itself would lose the stored order.
    AcDbObjectIdArray full;
    getFullDrawOrder(full);
    mOrder = full;
}

// Stored ids still in the block come first, then the block's others in their own order. With block
// entities A, B, C, D and mOrder C, X, A the result is C, A, B, D. Without a block it is empty.
Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ents, Adesk::UInt8) const {
    ents.setLogicalLength(0);
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mBlock));
    AcDbObjectIdArray all = btr ? btr->entityIds() : AcDbObjectIdArray();
    // Each pick reads the whole order: in linear time.
    std::unordered_set<const AcDbStub*> left;
    for (const AcDbObjectId& id : all)
        left.insert(id.stub());
    // erase answers 1 only the first time a block entity is met, so foreign ids and repeats are
    // both dropped.
    for (const AcDbObjectId& id : mOrder)
        if (left.erase(id.stub()) != 0) ents.append(id);
    for (const AcDbObjectId& id : all)
        if (left.count(id.stub()) != 0) ents.append(id);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& ar, Adesk::UInt8) const {
    AcDbObjectIdArray full;
    getFullDrawOrder(full);
    // Filtering the full order sorts ar: for A, B, C, D and ar holding D, B it gives B, D. ar is
    // replaced only once its ids were all found, so a failure leaves it as it was.
    AcDbObjectIdArray out;
    for (const AcDbObjectId& id : full)
        if (ar.contains(id)) out.append(id);
    for (const AcDbObjectId& id : ar)
        if (!out.contains(id)) return Acad::eInvalidInput;
    ar = out;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId a, AcDbObjectId b,
                                                                    bool& result) const {
    AcDbObjectIdArray full;
    getFullDrawOrder(full);
    int ia = -1, ib = -1;
    if (!full.find(a, ia) || !full.find(b, ib)) return Acad::eInvalidInput;
    result = ia < ib;
    return Acad::eOk;
}

namespace {
bool allIn(const AcDbObjectIdArray& ar, const AcDbObjectIdArray& full) {
    for (const AcDbObjectId& id : ar)
        if (!full.contains(id)) return false;
    return true;
}
// Moves ar (keeping its relative order) to the position before index `at`
// of the others.
AcDbObjectIdArray placed(const AcDbObjectIdArray& full, const AcDbObjectIdArray& ar, int atOthers) {
    // atOthers counts among the entities that stay, not in full. For A, B, C, D moving D, B to 1,
    // others is A, C and the result is A, B, D, C.
    AcDbObjectIdArray moving, others, out;
    for (const AcDbObjectId& id : full)
        (ar.contains(id) ? moving : others).append(id);
    // Runs one step past the last of the others, so atOthers equal to their length appends the
    // moving ids at the end.
    for (int i = 0; i <= others.length(); ++i) {
        if (i == atOthers) out.append(moving);
        if (i < others.length()) out.append(others[i]);
    }
    return out;
}
} // namespace

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ar) {
    assertWriteEnabled();
    ensureFull();
    // A refusal comes after ensureFull, so mOrder may have been filled out, though the draw order
    // it gives is unchanged.
    if (!allIn(ar, mOrder)) return Acad::eInvalidInput;
    mOrder = placed(mOrder, ar, 0);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ar) {
    assertWriteEnabled();
    ensureFull();
    if (!allIn(ar, mOrder)) return Acad::eInvalidInput;
    // The count of entities that stay, provided ar names each one once, so the moved ones go after
    // all of them.
    mOrder = placed(mOrder, ar, mOrder.length() - ar.length());
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& ar, AcDbObjectId target) {
    assertWriteEnabled();
    ensureFull();
    if (!allIn(ar, mOrder) || !mOrder.contains(target) || ar.contains(target)) return Acad::eInvalidInput;
    AcDbObjectIdArray others;
    for (const AcDbObjectId& id : mOrder)
        if (!ar.contains(id)) others.append(id);
    int at = 0;
    // The target's place has to be looked up among the others, as moved entities before it would
    // shift its index in mOrder.
    others.find(target, at);
    mOrder = placed(mOrder, ar, at);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& ar, AcDbObjectId target) {
    assertWriteEnabled();
    ensureFull();
    if (!allIn(ar, mOrder) || !mOrder.contains(target) || ar.contains(target)) return Acad::eInvalidInput;
    AcDbObjectIdArray others;
    for (const AcDbObjectId& id : mOrder)
        if (!ar.contains(id)) others.append(id);
    int at = 0;
    others.find(target, at);
    mOrder = placed(mOrder, ar, at + 1);
    return Acad::eOk;
}
Acad::ErrorStatus AcDbSortentsTable::swapOrder(AcDbObjectId a, AcDbObjectId b) {
    assertWriteEnabled();
    ensureFull();
    int ia = -1, ib = -1;
    if (!mOrder.find(a, ia) || !mOrder.find(b, ib)) return Acad::eInvalidInput;
    mOrder.swap(ia, ib);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dwgOutFields(AcDbDwgFiler* f) const {
    AcDbObject::dwgOutFields(f);
    f->writeSoftPointerId(mBlock);
    f->writeInt32(mOrder.length());
    for (const AcDbObjectId& id : mOrder)
        f->writeSoftPointerId(id);
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSortentsTable::dwgInFields(AcDbDwgFiler* f) {
    AcDbObject::dwgInFields(f);
    AcDbSoftPointerId block;
    f->readSoftPointerId(&block);
    mBlock = block;
    Adesk::Int32 n = 0;
    f->readInt32(&n);
    // Stops a damaged count from driving the loop below; mOrder is not yet touched at this point.
    if (n < 0 || n > 100000000) {
        f->setFilerStatus(Acad::eDwgObjectImproperlyRead);
        return f->filerStatus();
    }
    mOrder.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < n; ++i) {
        AcDbSoftPointerId id;
        f->readSoftPointerId(&id);
        mOrder.append(id);
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSortentsTable::dxfOutFields(AcDbDxfFiler* f) const {
    AcDbObject::dxfOutFields(f);
    f->writeItem(100, L"AcDbSortentsTable");
    f->writeItem(330, mBlock);
    // Each entity with its sort handle: the handle of the entity that held
    // this place in the order the entities were added.
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(mBlock));
    AcDbObjectIdArray added = btr ? btr->entityIds() : AcDbObjectIdArray();
    // slot advances only for pairs written. With entities added as A, B, C, handles 1, 2, 3, and
    // mOrder C, A, B the pairs are C 1, A 2, B 3, which dxfInFields sorts back to C, A, B.
    int slot = 0;
    for (const AcDbObjectId& id : mOrder) {
        if (!added.contains(id)) continue;
        f->writeItem(331, id);
        f->writeItem(5, added[slot++].handle());
    }
    return f->filerStatus();
}
Acad::ErrorStatus AcDbSortentsTable::dxfInFields(AcDbDxfFiler* f) {
    AcDbObject::dxfInFields(f);
    if (!f->atSubclassData(L"AcDbSortentsTable")) return f->filerStatus();
    // Entities sorted by their sort handles give the draw order.
    std::vector<std::pair<std::uint64_t, AcDbObjectId>> pairs;
    AcDbObjectId pending;
    resbuf rb{};
    while (f->readResBuf(&rb) == Acad::eOk) {
        if (rb.restype == 330) {
            acdbGetObjectId(mBlock, rb.resval.rlname);
        } else if (rb.restype == 331) {
            acdbGetObjectId(pending, rb.resval.rlname);
        } else if (rb.restype == 5) {
            // The 5 group closes a pair, so its 331 must come before it.
            pairs.push_back({AcDbHandle(rb.resval.rstring ? rb.resval.rstring : L"").value(), pending});
        } else {
            f->pushBackItem();
            break;
        }
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    mOrder.setLogicalLength(0);
    for (const auto& p : pairs)
        mOrder.append(p.second);
    return f->filerStatus();
}

// On eOk table is open in the given mode and the caller closes it. Without createIfNecessary, a
// missing dictionary or entry gives eKeyNotFound and nothing is added.
Acad::ErrorStatus acdbGetSortentsTable(AcDbBlockTableRecord* block, AcDbSortentsTable*& table,
                                       AcDb::OpenMode mode, bool createIfNecessary) {
    table = nullptr;
    if (block == nullptr) return Acad::eNullObjectPointer;
    if (block->database() == nullptr) return Acad::eNotInDatabase;
    AcDbObjectId ext = block->extensionDictionary();
    if (ext.isNull()) {
        if (!createIfNecessary) return Acad::eKeyNotFound;
        Acad::ErrorStatus es = block->createExtensionDictionary();
        if (es != Acad::eOk && es != Acad::eAlreadyInDb) return es;
        ext = block->extensionDictionary();
    }
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(dict, ext, createIfNecessary ? AcDb::kForWrite : AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId id;
    if (dict->getAt(L"ACAD_SORTENTS", id) != Acad::eOk) {
        if (!createIfNecessary) {
            dict->close();
            return Acad::eKeyNotFound;
        }
        auto* fresh = new AcDbSortentsTable;
        fresh->setBlockId(block->objectId());
        es = dict->setAt(L"ACAD_SORTENTS", fresh, id);
        if (es != Acad::eOk) {
            delete fresh;
            dict->close();
            return es;
        }
        // Closed here so that the last line can open it again in the mode asked for; an object
        // still open for write would be refused.
        fresh->close();
    }
    dict->close();
    return acdbOpenObject(table, id, mode);
}
