#include "testkit/blockdata.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"

namespace suitetest {

AcDbObjectId EmptyBlock(AcDbDatabase* db, const wchar_t* name) {
    AcDbBlockTable* table = nullptr;
    AcDbObjectId id;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
    if (table->getAt(name, id) != Acad::eOk) {
        auto* block = new AcDbBlockTableRecord();
        block->setName(name);
        if (table->add(id, block) == Acad::eOk)
            block->close();
        else
            delete block;
    }
    table->close();
    return id;
}

bool SetXData(AcDbObjectId id, resbuf* chain) {
    if (chain == nullptr) return false;
    acdbRegApp(chain->resval.rstring);
    AcDbEntity* entity = nullptr;
    const bool opened = acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk;
    if (opened) {
        entity->setXData(chain);
        entity->close();
    }
    acutRelRb(chain);
    return opened;
}

bool EraseLayer(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    if (db == nullptr || db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return false;
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus found = layers->getAt(name, layer, AcDb::kForWrite);
    layers->close();
    if (found != Acad::eOk) return false;
    const bool erased = layer->erase() == Acad::eOk;
    layer->close();
    return erased;
}

} // namespace suitetest
