#include "roadcore/frame/blockinsert.h"

#include "commonkit/fileutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "mfc/cstring.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The file's name after its folder, up to its first ".".
CString BlockNameOf(const CString& path) {
    int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    if (slash < 0) return path;
    CString name = path.Mid(slash + 1);
    int dot = name.Find(L'.');
    return dot < 0 ? path : name.Left(dot);
}

int Insert(const wchar_t* path, double x, double y, double z, double sx, double sy, double sz,
           double rotation, ads_name entity) {
    if (!path || !*path || !KV::IsExist(path)) return -7;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return -1;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return -2;
    const CString name = BlockNameOf(path);
    AcDbObjectId block;
    const bool defined = table->getAt(name.GetString(), block) == Acad::eOk;
    table->close();
    if (!defined) {
        auto side = std::make_unique<AcDbDatabase>(false, true);
        if (side->readDwgFile(path) != Acad::eOk) return -3;
        if (db->insert(block, name.GetString(), side.get(), true) != Acad::eOk) return -4;
    }
    auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, z), block);
    reference->setScaleFactors(AcGeScale3d(sx, sy, sz));
    reference->setRotation(rotation);
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        delete reference;
        return -2;
    }
    AcDbBlockTableRecord* model = nullptr;
    const bool opened = table->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite) == Acad::eOk;
    table->close();
    if (!opened) {
        delete reference;
        return -5;
    }
    AcDbObjectId id;
    const bool added = model->appendAcDbEntity(id, reference) == Acad::eOk;
    model->close();
    if (!added) {
        delete reference;
        return -6;
    }
    reference->setVisibility(AcDb::kVisible);
    reference->close();
    acdbGetAdsName(*reinterpret_cast<ads_name*>(entity), id);
    return 0;
}

// Copies of the block's entities, nested blocks' entities in their place;
// `path` holds the blocks being copied, so a block nested in itself ends
// there.
void CopyEntities(AcDbObjectId block, std::vector<std::unique_ptr<AcDbEntity>>& copies, int colour,
                  std::vector<AcDbObjectId>& path) {
    for (const AcDbObjectId& open : path)
        if (open == block) return;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return;
    path.push_back(block);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* reference = AcDbBlockReference::cast(entity)) {
                AcDbObjectId nested = reference->blockTableRecord();
                entity->close();
                CopyEntities(nested, copies, colour, path);
                continue;
            }
            std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(entity->clone()));
            entity->close();
            if (!copy) continue;
            if (colour >= 0 && colour <= 256) copy->setColorIndex(static_cast<Adesk::UInt16>(colour), true);
            copies.push_back(std::move(copy));
        }
        delete it;
    }
    path.pop_back();
    record->close();
}

} // namespace

int KVInsert(const wchar_t* path, double x, double y, double z, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity) {
    try {
        return Insert(path, x, y, z, scaleX, scaleY, scaleZ, rotation, entity);
    } catch (...) {
        return -10;
    }
}

int KVInsert(const wchar_t* path, const AcGePoint3d& point, double scaleX, double scaleY, double scaleZ,
             double rotation, ads_name entity) {
    return KVInsert(path, point.x, point.y, point.z, scaleX, scaleY, scaleZ, rotation, entity);
}

int CloneBlock(const wchar_t* source, const wchar_t* name, int colour) {
    CString from = source ? source : L"", to = name ? name : L"";
    from.Trim();
    to.Trim();
    if (from.IsEmpty() || to.IsEmpty()) return -5;
    AcAxDocLock lock;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db) return -1;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return -1;
    AcDbObjectId existing, block;
    if (table->getAt(to.GetString(), existing) == Acad::eOk) {
        table->close();
        return -3;
    }
    if (table->getAt(from.GetString(), block) != Acad::eOk) {
        table->close();
        return -2;
    }
    std::vector<std::unique_ptr<AcDbEntity>> copies;
    std::vector<AcDbObjectId> path;
    CopyEntities(block, copies, colour, path);
    if (copies.empty()) {
        table->close();
        return -4;
    }
    auto* record = new AcDbBlockTableRecord;
    record->setName(to.GetString());
    AcDbObjectId id;
    Acad::ErrorStatus es = table->add(id, record);
    table->close();
    if (es != Acad::eOk) {
        delete record;
        return -4;
    }
    int count = 0;
    for (auto& copy : copies) {
        AcDbObjectId entity;
        if (record->appendAcDbEntity(entity, copy.get()) != Acad::eOk) continue;
        copy.release()->close();
        ++count;
    }
    record->close();
    return count > 0 ? 0 : -4;
}
