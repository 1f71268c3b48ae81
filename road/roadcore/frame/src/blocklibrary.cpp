#include "roadcore/frame/blocklibrary.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"

#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/vector3d.h"
#include "mfc/collections.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Reads the drawing file into a side database; null when it does not read.
std::unique_ptr<AcDbDatabase> ReadSide(const wchar_t* path) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    if (db->readDwgFile(path) != Acad::eOk) return nullptr;
    return db;
}

struct Box {
    AcGePoint3d upper, lower;
    void Join(const AcGePoint3d& max, const AcGePoint3d& min) {
        upper.x = std::max(upper.x, max.x);
        upper.y = std::max(upper.y, max.y);
        lower.x = std::min(lower.x, min.x);
        lower.y = std::min(lower.y, min.y);
    }
};

AcDbObjectId FindBlock(AcDbDatabase* db, const wchar_t* name) {
    AcDbObjectId id;
    AcDbBlockTable* table = nullptr;
    if (!db || !name || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return id;
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
    return id;
}

// A new database whose model space holds copies of the block's entities;
// null when a step fails.
std::unique_ptr<AcDbDatabase> WriteOutBlock(AcDbObjectId block) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObjectIdArray ids;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) == Acad::eOk) ids.append(id);
        }
        delete it;
    }
    record->close();
    auto out = std::make_unique<AcDbDatabase>(true, true);
    if (ids.isEmpty()) return out;
    AcDbIdMapping map;
    if (out->wblockCloneObjects(ids, out->modelSpaceId(), map, AcDb::kDrcIgnore) != Acad::eOk) return nullptr;
    return out;
}

AcDbDatabase* OrWorking(AcDbDatabase* db) {
    return db ? db : acdbHostApplicationServices()->workingDatabase();
}

} // namespace

namespace BlockPub {

bool GetBlockNames(AcDbDatabase* db, CStringArray& names) {
    if (!db) return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbBlockTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbBlockTableRecord* record = nullptr;
            if (it->getRecord(record, AcDb::kForRead) != Acad::eOk) continue;
            const wchar_t* name = nullptr;
            record->getName(name);
            CString text = name ? name : L"";
            record->close();
            if (text.CompareNoCase(L"*Model_Space") == 0 || text.CompareNoCase(L"*Paper_Space") == 0 ||
                text.CompareNoCase(L"*Paper_Space0") == 0)
                continue;
            names.Add(text);
        }
        delete it;
    }
    table->close();
    return true;
}

bool IsBlockExist(AcDbDatabase* db, const wchar_t* name) {
    CStringArray names;
    if (!name || !GetBlockNames(db, names)) return false;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return true;
    return false;
}

bool IsBlockExist(const wchar_t* path, const wchar_t* name) {
    if (!path || !*path || !KV::IsExist(path)) {
        DebugPrintf(L"\n文件%s不存在", path ? path : L"");
        return false;
    }
    std::unique_ptr<AcDbDatabase> side = ReadSide(path);
    return side && IsBlockExist(side.get(), name);
}

void GetRecordExterns(AcDbBlockTableRecord* record, AcGePoint3d& upper, AcGePoint3d& lower) {
    if (!record) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (record->newIterator(it) != Acad::eOk) return;
    std::optional<Box> geometry, attributes;
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
        AcDbExtents extents;
        if (entity->getGeomExtents(extents) == Acad::eOk) {
            if (!geometry)
                geometry = Box{extents.maxPoint(), extents.minPoint()};
            else
                geometry->Join(extents.maxPoint(), extents.minPoint());
        } else if (auto* definition = AcDbAttributeDefinition::cast(entity)) {
            wchar_t* text = definition->textString();
            const double length = text ? static_cast<double>(CString(text).GetLength()) : 0.0;
            acutDelString(text);
            const AcGePoint3d at = definition->position();
            const double height = definition->height();
            const AcGePoint3d top(at.x + length * height * definition->widthFactor(), at.y + height, at.z);
            if (!attributes)
                attributes = Box{top, at};
            else
                attributes->Join(top, at);
        }
        entity->close();
    }
    delete it;
    if (geometry) {
        upper.x = geometry->upper.x;
        upper.y = geometry->upper.y;
        lower.x = geometry->lower.x;
        lower.y = geometry->lower.y;
    }
    if (attributes) {
        Box joined{upper, lower};
        joined.Join(attributes->upper, attributes->lower);
        upper = joined.upper;
        lower = joined.lower;
    }
}

void Asdkaddblock(AcDbDatabase* db, const wchar_t* name, AcGePoint3d& upper, AcGePoint3d& lower) {
    if (!db || !name) return;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* record = nullptr;
    const bool found = table->getAt(name, record, AcDb::kForRead) == Acad::eOk;
    table->close();
    if (!found) return;
    GetRecordExterns(record, upper, lower);
    record->close();
}

void Asdkaddblock(const wchar_t* path, const wchar_t* name, AcGePoint3d& upper, AcGePoint3d& lower) {
    if (!path || !KV::IsExist(path)) return;
    std::unique_ptr<AcDbDatabase> side = ReadSide(path);
    if (side) Asdkaddblock(side.get(), name, upper, lower);
}

bool GetViewPortInfoByPath(AcDbDatabase* db, double& height, double& width, AcGePoint3d& centre,
                           AcGeVector3d& direction, double& twist, bool centreFromViewCtr) {
    if (!db) return false;
    AcDbViewportTable* table = nullptr;
    if (db->getViewportTable(table, AcDb::kForRead) != Acad::eOk) return false;
    AcDbViewportTableRecord* record = nullptr;
    const Acad::ErrorStatus es = table->getAt(L"*Active", record, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return false;
    height = record->height();
    width = record->width();
    resbuf value;
    if (!centreFromViewCtr)
        centre = record->target();
    else if (acedGetVar(L"VIEWCTR", &value) == RTNORM)
        centre = AcGePoint3d(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    direction = record->viewDirection();
    twist = record->viewTwist();
    record->close();
    return true;
}

bool InSertBlockFromDwgToCurDb(const wchar_t* path, const wchar_t* name, AcDbObjectId& blockId,
                               AcDbDatabase* target) {
    if (!path || !KV::IsExist(path)) return false;
    std::unique_ptr<AcDbDatabase> side = ReadSide(path);
    return side && InSertBlockFromDwgToCurDb(side.get(), name, blockId, target);
}

bool InSertBlockFromDwgToCurDb(AcDbDatabase* source, const wchar_t* name, AcDbObjectId& blockId,
                               AcDbDatabase* target) {
    AcDbObjectId block = FindBlock(source, name);
    if (block.isNull()) return false;
    std::unique_ptr<AcDbDatabase> out = WriteOutBlock(block);
    target = OrWorking(target);
    if (!out || !target) return false;
    AcDbObjectId existing = FindBlock(target, name);
    if (!existing.isNull()) {
        blockId = existing;
        return true;
    }
    return target->insert(blockId, name, out.get(), true) == Acad::eOk;
}

void InsertBlockBtwDwg(const wchar_t* path, const CStringArray& names, AcDbDatabase* target) {
    if (!path || !KV::IsExist(path)) return;
    std::unique_ptr<AcDbDatabase> side;
    {
        AcAxDocLock lock;
        side = ReadSide(path);
    }
    target = OrWorking(target);
    if (!side || !target) return;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        AcAxDocLock lock;
        AcDbObjectId block = FindBlock(side.get(), names[i].GetString());
        if (block.isNull()) continue;
        std::unique_ptr<AcDbDatabase> out = WriteOutBlock(block);
        if (!out) continue;
        AcDbObjectId copy;
        target->insert(copy, names[i].GetString(), out.get(), true);
        CString comments;
        AcDbBlockTableRecord* record = nullptr;
        if (acdbOpenObject(record, block, AcDb::kForRead) == Acad::eOk) {
            comments = record->comments() ? record->comments() : L"";
            record->close();
        }
        AcDbBlockTable* table = nullptr;
        if (target->getBlockTable(table, AcDb::kForRead) != Acad::eOk) continue;
        AcDbBlockTableRecord* made = nullptr;
        const bool found = table->getAt(names[i].GetString(), made, AcDb::kForWrite) == Acad::eOk;
        table->close();
        if (!found) continue;
        made->setComments(comments.GetString());
        made->close();
    }
}

} // namespace BlockPub
