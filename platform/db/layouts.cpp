#include "db/dbdict.h"
#include "db/dbents3.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "dbimpl.h"

#include <algorithm>

ACRX_NO_CONS_DEFINE_MEMBERS(AcDbLayoutManager, AcRxObject)

AcDbLayoutManager* AcDbHostApplicationServices::layoutManager() const {
    return acdbLayoutManager();
}

AcDbLayoutManager* acdbLayoutManager() {
    static AcDbLayoutManager* manager = new AcDbLayoutManager;
    return manager;
}

AcDbObjectId dbimpl::lastPaperSpace(const AcDbDatabase* db) {
    const AcDbObjectId last = db->impl()->lastPaperSpace;
    const AcDbObject* block = peek(last);
    if (AcDbBlockTableRecord::cast(block) != nullptr && !block->isErased()) return last;
    return db->paperSpaceId();
}

namespace {
AcDbDatabase* dbOr(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}
const AcDbLayout* layoutOf(AcDbObjectId id) {
    return AcDbLayout::cast(dbimpl::peek(id));
}

// The sheet a layout is set up on: ISO A4 across, in millimetres, and the
// margin its printable area keeps from the sheet's edges.
constexpr double kLayoutSheetWidth = 297;
constexpr double kLayoutSheetHeight = 210;
constexpr double kLayoutSheetMargin = 7.5;

bool blockHoldsViewport(const AcDbBlockTableRecord& block) {
    const AcDbObjectIdArray ids = block.entityIds();
    for (int i = 0; i < ids.length(); ++i)
        if (AcDbViewport::cast(dbimpl::peek(ids[i])) != nullptr) return true;
    return false;
}

Acad::ErrorStatus appendLayoutViewport(AcDbBlockTableRecord& block, AcDbViewport* viewport,
                                       Adesk::Int16 number) {
    viewport->setDatabaseDefaults(block.database());
    dbimpl::setViewportNumber(*viewport, number);
    AcDbObjectId id;
    Acad::ErrorStatus es = block.appendAcDbEntity(id, viewport);
    if (es != Acad::eOk) {
        delete viewport;
        return es;
    }
    viewport->close();
    return Acad::eOk;
}

// A layout made current for the first time gets its viewports: the
// layout's own paper-space viewport over the whole sheet (number 1, always
// the block's first viewport), then a viewport on the printable area that
// shows the model's extents (its limits while nothing is drawn). A layout
// that holds a viewport was set up before and gets nothing.
Acad::ErrorStatus setUpLayoutViewports(AcDbDatabase* db, AcDbObjectId blockId) {
    if (blockId == db->modelSpaceId()) return Acad::eOk;
    const AcDbBlockTableRecord* peeked = AcDbBlockTableRecord::cast(dbimpl::peek(blockId));
    if (peeked == nullptr || blockHoldsViewport(*peeked)) return Acad::eOk;
    AcDbBlockTableRecord* block = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
    if (es != Acad::eOk) return es;

    const AcGePoint3d sheetCentre(kLayoutSheetWidth / 2, kLayoutSheetHeight / 2, 0);
    auto* paper = new AcDbViewport;
    paper->setCenterPoint(sheetCentre);
    paper->setWidth(kLayoutSheetWidth);
    paper->setHeight(kLayoutSheetHeight);
    paper->setViewCenter(AcGePoint2d(sheetCentre.x, sheetCentre.y));
    paper->setViewHeight(kLayoutSheetHeight);
    es = appendLayoutViewport(*block, paper, 1);

    if (es == Acad::eOk) {
        AcGePoint2d low(db->extmin().x, db->extmin().y), high(db->extmax().x, db->extmax().y);
        if (!(low.x <= high.x && low.y <= high.y)) {
            low = db->limmin();
            high = db->limmax();
        }
        const double width = kLayoutSheetWidth - 2 * kLayoutSheetMargin;
        const double height = kLayoutSheetHeight - 2 * kLayoutSheetMargin;
        // The view height that fits the model window into the frame.
        const double fit = std::max(high.y - low.y, (high.x - low.x) * height / width);
        auto* model = new AcDbViewport;
        model->setCenterPoint(sheetCentre);
        model->setWidth(width);
        model->setHeight(height);
        model->setViewCenter(AcGePoint2d((low.x + high.x) / 2, (low.y + high.y) / 2));
        if (fit > 0) model->setViewHeight(fit);
        es = appendLayoutViewport(*block, model, 2);
    }
    block->close();
    return es;
}
} // namespace

AcDbObjectId AcDbLayoutManager::findLayoutNamed(const wchar_t* name, AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    if (db == nullptr || name == nullptr) return AcDbObjectId();
    const AcDbDictionary* dict = AcDbDictionary::cast(dbimpl::peek(db->layoutDictionaryId()));
    if (dict == nullptr) return AcDbObjectId();
    AcDbDictionaryIterator* it = dict->newIterator();
    AcDbObjectId found;
    for (; !it->done(); it->next()) {
        const AcDbLayout* l = layoutOf(it->objectId());
        if (l && dbimpl::fold(l->layoutName()) == dbimpl::fold(name)) found = it->objectId();
    }
    delete it;
    return found;
}

bool AcDbLayoutManager::layoutExists(const wchar_t* name, AcDbDatabase* pDb) {
    return !findLayoutNamed(name, pDb).isNull();
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayoutId(AcDbObjectId layoutId) {
    const AcDbLayout* l = layoutOf(layoutId);
    if (l == nullptr) return Acad::eInvalidInput;
    AcDbDatabase* db = layoutId.database();
    Acad::ErrorStatus es = db->setCurrentSpaceId(l->getBlockTableRecordId());
    if (es != Acad::eOk) return es;
    // A block the caller holds open is set up at its next activation.
    setUpLayoutViewports(db, l->getBlockTableRecordId());
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::setCurrentLayout(const wchar_t* newname, AcDbDatabase* pDb) {
    AcDbObjectId id = findLayoutNamed(newname, pDb);
    if (id.isNull()) return Acad::eKeyNotFound;
    return setCurrentLayoutId(id);
}

AcDbObjectId AcDbLayoutManager::getActiveLayoutBTRId(AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    return db ? db->currentSpaceId() : AcDbObjectId();
}

AcString AcDbLayoutManager::findActiveLayout(bool allowModel, AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    if (db == nullptr) return AcString();
    AcDbObjectId block = db->currentSpaceId();
    if (!allowModel && block == db->modelSpaceId()) block = dbimpl::lastPaperSpace(db);
    const AcDbBlockTableRecord* btr = AcDbBlockTableRecord::cast(dbimpl::peek(block));
    const AcDbLayout* l = btr ? layoutOf(btr->getLayoutId()) : nullptr;
    return l ? AcString(l->layoutName()) : AcString();
}

Acad::ErrorStatus AcDbLayoutManager::createLayout(const wchar_t* newname, AcDbObjectId& layoutId,
                                                  AcDbObjectId& blockId, AcDbDatabase* pDb) {
    layoutId.setNull();
    blockId.setNull();
    AcDbDatabase* db = dbOr(pDb);
    if (db == nullptr) return Acad::eNoDatabase;
    if (newname == nullptr || *newname == 0 || !dbimpl::validSymbolName(newname)) return Acad::eInvalidInput;
    if (layoutExists(newname, db)) return Acad::eDuplicateKey;
    AcDbBlockTable* bt = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(bt, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    std::wstring blockName;
    for (int n = 0;; ++n) {
        blockName = L"*Paper_Space" + std::to_wstring(n);
        if (!bt->has(blockName.c_str())) break;
    }
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(blockName.c_str());
    es = bt->add(blockId, btr);
    bt->close();
    if (es != Acad::eOk) {
        delete btr;
        return es;
    }
    AcDbDictionary* dict = nullptr;
    es = db->getLayoutDictionary(dict, AcDb::kForWrite);
    if (es != Acad::eOk) {
        btr->close();
        return es;
    }
    auto* layout = new AcDbLayout;
    layout->setLayoutName(newname);
    layout->setTabOrder(countLayouts(db));
    layout->setBlockTableRecordId(blockId);
    es = dict->setAt(newname, layout, layoutId);
    dict->close();
    if (es != Acad::eOk) {
        delete layout;
        btr->close();
        return es;
    }
    btr->setLayoutId(layoutId);
    btr->close();
    layout->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::renameLayout(const wchar_t* oldname, const wchar_t* newname,
                                                  AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    AcDbObjectId id = findLayoutNamed(oldname, db);
    if (id.isNull()) return Acad::eKeyNotFound;
    if (newname == nullptr || *newname == 0 || !dbimpl::validSymbolName(newname)) return Acad::eInvalidInput;
    if (dbimpl::fold(oldname) == L"MODEL") return Acad::eNotApplicable;
    AcDbObjectId other = findLayoutNamed(newname, db);
    if (!other.isNull() && other != id) return Acad::eDuplicateKey;
    AcDbDictionary* dict = nullptr;
    Acad::ErrorStatus es = db->getLayoutDictionary(dict, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    AcString key;
    dict->nameAt(id, key);
    dict->setName(key, newname);
    dict->close();
    AcDbLayout* layout = nullptr;
    es = acdbOpenObject(layout, id, AcDb::kForWrite);
    if (es != Acad::eOk) return es;
    layout->setLayoutName(newname);
    layout->close();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayoutManager::deleteLayout(const wchar_t* delname, AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    AcDbObjectId id = findLayoutNamed(delname, db);
    if (id.isNull()) return Acad::eKeyNotFound;
    const AcDbLayout* l = layoutOf(id);
    if (l->getBlockTableRecordId() == db->modelSpaceId()) return Acad::eNotApplicable;
    if (countLayouts(db) <= 2) return Acad::eNotApplicable; // model and the last paper space stay
    AcDbObjectId block = l->getBlockTableRecordId();
    if (db->currentSpaceId() == block) db->setCurrentSpaceId(db->modelSpaceId());
    for (AcDbObjectId target : {id, block}) {
        AcDbObject* o = nullptr;
        if (acdbOpenAcDbObject(o, target, AcDb::kForWrite) == Acad::eOk) {
            o->erase();
            o->close();
        }
    }
    return Acad::eOk;
}

int AcDbLayoutManager::countLayouts(AcDbDatabase* pDb) {
    AcDbDatabase* db = dbOr(pDb);
    const AcDbDictionary* dict = db ? AcDbDictionary::cast(dbimpl::peek(db->layoutDictionaryId())) : nullptr;
    return dict ? static_cast<int>(dict->numEntries()) : 0;
}
