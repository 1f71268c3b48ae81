#include "roadcore/frame/blocklibrary.h"

#include "sidedrawing.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/jigs.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"

#include "base/winconst.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbidmap.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "ge/vector3d.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "win/files.h"
#include "win/msgbox.h"

#include "safename.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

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

void ExplodeReferencesIn(AcDbBlockTableRecord* space) {
    if (space == nullptr) return;
    AcDbObjectIdArray references;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            if (AcDbBlockReference::cast(entity)) references.append(entity->objectId());
            entity->close();
        }
        delete it;
    }
    for (const AcDbObjectId& id : references) {
        AcDbBlockReference* reference = nullptr;
        if (acdbOpenObject(reference, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcDbVoidPtrArray parts;
        if (reference->explode(parts) == Acad::eOk) {
            for (void* part : parts) {
                auto* entity = static_cast<AcDbEntity*>(part);
                if (space->appendAcDbEntity(entity) == Acad::eOk)
                    entity->close();
                else
                    delete entity;
            }
            reference->erase();
        } else {
            for (void* part : parts)
                delete static_cast<AcDbEntity*>(part);
        }
        reference->close();
    }
}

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
    std::unique_ptr<AcDbDatabase> side = roadframe::ReadSideDrawing(path);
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
    std::unique_ptr<AcDbDatabase> side = roadframe::ReadSideDrawing(path);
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
    std::unique_ptr<AcDbDatabase> side = roadframe::ReadSideDrawing(path);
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
        side = roadframe::ReadSideDrawing(path);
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

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
// The host status of a write-out that meets a proxy entity.
constexpr int kProxyStatus = 303;

void Box(const CString& text, UINT icon) {
    MessageBox(acedGetAcadFrame() ? adsw_acadMainWnd() : nullptr, text.GetString(), kCaption, MB_OK | icon);
}

// The picked entities written into a new database, moved so that the base
// point is its origin; references copied there are replaced by their parts.
Acad::ErrorStatus WritePicked(AcDbDatabase* source, const AcDbObjectIdArray& ids, const AcGePoint3d& base,
                              std::unique_ptr<AcDbDatabase>& out) {
    AcDbDatabase* written = nullptr;
    const Acad::ErrorStatus es = source->wblock(written, ids, base);
    out.reset(written);
    if (es != Acad::eOk) return es;
    if (!out) return Acad::eNullObjectPointer;
    AcDbBlockTableRecord* model = nullptr;
    if (acdbOpenObject(model, out->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return Acad::eOk;
    BlockPub::ExplodeReferencesIn(model);
    model->close();
    return Acad::eOk;
}

} // namespace

namespace BlockPub {

bool RcdtoDb(AcDbDatabase* source, const wchar_t* name, AcDbDatabase*& out) {
    const AcDbObjectId block = FindBlock(OrWorking(source), name);
    if (block.isNull()) return false;
    std::unique_ptr<AcDbDatabase> written = WriteOutBlock(block);
    if (!written) return false;
    out = written.release();
    return true;
}

bool AddBlockInDwg(const wchar_t* name, AcDbDatabase* target) {
    const CString blockName(name ? name : L"");
    // The name becomes the temporary file's.
    if (!roadframe::IsSafeFileName(blockName)) return false;
    ads_point base, first, second;
    if (acedGetPoint(nullptr, L"\n选块插入点 / 回车不做:", base) != RTNORM) return false;
    acutPrintf(L"\n请窗选要做块的实体(整体在内):");
    if (acedGetPoint(nullptr, L"\n窗口第一点 / 回车不做:", first) != RTNORM) return false;
    if (acedGetCorner(first, L"\n窗口第二点 / 回车不做:", second) != RTNORM) return false;
    ads_name set;
    if (acedSSGet(L"W", first, second, nullptr, set) != RTNORM) return false;
    AcDbObjectIdArray ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
    }
    acedSSFree(set);
    if (ids.isEmpty()) return false;

    const CString project = g_pVorlAppInfo ? g_pVorlAppInfo->CurPrjDir() : L"";
    const CString folder = project + L"\\kvvrtemp";
    if (project.IsEmpty() ||
        (!KV::IsExist(folder.GetString()) && !CreateDirectory(folder.GetString(), nullptr))) {
        DebugPrintf(L"\n创建kvvrtemp目录失败！");
        return false;
    }
    const CString path = folder + L"\\" + blockName + L".dwg";
    DeleteFile(path.GetString());

    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (!working) {
        Box(L"程序内部错误：无法获取当前数据库。", MB_ICONERROR);
        return false;
    }
    const AcGePoint3d point(base[0], base[1], base[2]);
    std::unique_ptr<AcDbDatabase> out;
    Acad::ErrorStatus es = WritePicked(working, ids, point, out);
    if (es != Acad::eOk) {
        CString text;
        if (static_cast<int>(es) == kProxyStatus)
            text = L"\n wblock执行失败，失败原因：图形中存在代理实体，请检查。\n\n"
                   L"提示：您可以将需要的图形拷贝到一个新图当中，再执行本操作。";
        else
            text.Format(L"\n wblock执行失败，失败原因：%d", static_cast<int>(es));
        Box(text, MB_ICONWARNING);
        return false;
    }
    es = out->saveAs(path.GetString());
    out.reset();
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"\n 保存临时文件失败，失败原因：%d", static_cast<int>(es));
        Box(text, MB_ICONWARNING);
        DeleteFile(path.GetString());
        return false;
    }
    AcDbObjectId reference;
    es = DL::InsertBlock(path.GetString(), point, 0, AcGeScale3d(1, 1, 1), reference, nullptr,
                         OrWorking(target));
    DeleteFile(path.GetString());
    if (es != Acad::eOk) {
        CString text;
        text.Format(L"\n 保存图块时发生错误，错误原因：%d", static_cast<int>(es));
        Box(text, MB_ICONWARNING);
        return false;
    }
    // A library (a drawing other than the working one) keeps the block: the
    // reference its insertion left there goes.
    AcDbEntity* placed = nullptr;
    if (target != nullptr && target != working && acdbOpenObject(placed, reference, AcDb::kForWrite) == Acad::eOk) {
        placed->erase();
        placed->close();
    }
    return true;
}

} // namespace BlockPub

namespace {

AcDbObjectId LoadBlock(const wchar_t* path) {
    AcDbObjectId block;
    if (!path || BlockPub::InsertBlockRecord(path, nullptr, block) != Acad::eOk) block = AcDbObjectId::kNull;
    return block;
}

int PlaceOne(AcDbObjectId block, double* angle, AcGePoint3d* point, const wchar_t* prompt,
             AcDbObjectId& reference, int rotation, double scaleX, double scaleY, double scaleZ) {
    // No block (a file that did not load): nothing to drag or place.
    if (block.isNull()) return 0;
    AcDbObjectIdArray blocks;
    blocks.append(block);
    AcArray<AcDbIdPair> placed;
    int result = 0;
    if (angle && point)
        result =
            InsertRotateBlocksAt(blocks, *angle, *point, prompt, placed, rotation, scaleX, scaleY, scaleZ);
    else
        result = InsertRotateBlocks(blocks, prompt, placed, rotation, scaleX, scaleY, scaleZ);
    if (result && placed.length() > 0) reference = placed[0].value();
    return result;
}

} // namespace

namespace BlockPub {

int InsertRotateBlock(const wchar_t* path, const wchar_t* prompt, AcDbObjectId& reference, int rotation,
                      double scaleX, double scaleY, double scaleZ) {
    return PlaceOne(LoadBlock(path), nullptr, nullptr, prompt, reference, rotation, scaleX, scaleY, scaleZ);
}

int InsertRotateBlock(const wchar_t* path, double& angle, AcGePoint3d& point, const wchar_t* prompt,
                      AcDbObjectId& reference, int rotation, double scaleX, double scaleY, double scaleZ) {
    return PlaceOne(LoadBlock(path), &angle, &point, prompt, reference, rotation, scaleX, scaleY, scaleZ);
}

int InsertRotateBlock(AcDbObjectId block, const wchar_t* prompt, AcDbObjectId& reference, int rotation,
                      double scaleX, double scaleY, double scaleZ) {
    return PlaceOne(block, nullptr, nullptr, prompt, reference, rotation, scaleX, scaleY, scaleZ);
}

int InsertRotateBlock(AcDbObjectId block, double& angle, AcGePoint3d& point, const wchar_t* prompt,
                      AcDbObjectId& reference, int rotation, double scaleX, double scaleY, double scaleZ) {
    return PlaceOne(block, &angle, &point, prompt, reference, rotation, scaleX, scaleY, scaleZ);
}

} // namespace BlockPub
