#include "testkit/entities.h"

#include "db/acstring.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "mfc/cstring.h"

namespace suitetest {

namespace {

bool Passes(const AcDbEntity& entity, const EntityFilter& filter) {
    if (filter.kind != nullptr && !entity.isKindOf(filter.kind)) return false;
    if (!filter.layer.empty() && entity.layer().compareNoCase(filter.layer.c_str()) != 0) return false;
    if (filter.tag.empty()) return true;
    CString pattern(filter.tag.c_str());
    pattern.MakeUpper();                  // application names compare without case
    resbuf* data = entity.xData(nullptr); // every application's
    bool tagged = false;
    for (const resbuf* rb = data; rb != nullptr && !tagged; rb = rb->rbnext) {
        if (rb->restype != 1001 || rb->resval.rstring == nullptr) continue;
        CString app(rb->resval.rstring);
        app.MakeUpper();
        tagged = acutWcMatch(app, pattern) == RTNORM;
    }
    acutRelRb(data);
    return tagged;
}

} // namespace

std::vector<AcDbObjectId> Entities(AcDbDatabase* db, const EntityFilter& filter) {
    std::vector<AcDbObjectId> ids;
    if (db == nullptr) return ids;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return ids;
    AcDbBlockTableRecord* record = nullptr;
    const Acad::ErrorStatus es =
        table->getAt(filter.block ? filter.block : ACDB_MODEL_SPACE, record, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (Passes(*entity, filter)) ids.push_back(entity->objectId());
            entity->close();
        }
        delete it;
    }
    record->close();
    return ids;
}

void EraseEntities(AcDbDatabase* db, const EntityFilter& filter) {
    for (const AcDbObjectId& id : Entities(db, filter)) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
}

} // namespace suitetest
