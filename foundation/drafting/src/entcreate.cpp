// Entity creation and the current drawing.
#include "drafting/entcreate.h"

#include "drafting/oentity.h"

#include "modulekit/modelspacebatch.h"

#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/grdraw.h"

namespace KV {

namespace {
AcDbDatabase* g_curDWG = nullptr;

// Forgets the current drawing when it is destroyed, so that the helpers
// fall back to the working database instead of a dead one.
class CurrentDrawingWatcher : public AcDbDatabaseReactor {
public:
    void goodbye(const AcDbDatabase* dwg) override {
        if (dwg == g_curDWG) g_curDWG = nullptr;
    }
};
CurrentDrawingWatcher g_watcher;
} // namespace

bool SetCurDWGPtr(AcDbDatabase* db) {
    if (g_curDWG) g_curDWG->removeReactor(&g_watcher);
    g_curDWG = db ? db : acdbHostApplicationServices()->workingDatabase();
    if (g_curDWG) g_curDWG->addReactor(&g_watcher);
    return g_curDWG != nullptr;
}

AcDbDatabase* GetCurDWGPtr() {
    return g_curDWG ? g_curDWG : acdbHostApplicationServices()->workingDatabase();
}

Acad::ErrorStatus Append(AcDbEntity* entity, AcDbObjectId& id) {
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return static_cast<Acad::ErrorStatus>(364);
    if (modulekit::ModelSpaceBatch* batch = modulekit::ModelSpaceBatch::Of(db)) return batch->Append(entity, id);
    AcDbBlockTable* table = nullptr;
    Acad::ErrorStatus es = db->getBlockTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbBlockTableRecord* space = nullptr;
    es = table->getAt(L"*Model_Space", space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return es;
    es = space->appendAcDbEntity(id, entity);
    Acad::ErrorStatus closed = space->close();
    return es != Acad::eOk ? es : closed;
}

AcDbBlockTableRecord* openCurrentSpaceBlock(AcDb::OpenMode mode, AcDbDatabase* db) {
    if (db == nullptr) return nullptr;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->currentSpaceId(), mode) != Acad::eOk) return nullptr;
    return space;
}

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* db) {
    AcDbBlockTableRecord* space = openCurrentSpaceBlock(AcDb::kForWrite, db);
    if (space == nullptr) return Acad::eInvalidInput;
    Acad::ErrorStatus es = space->appendAcDbEntity(entity);
    if (es != Acad::eOk) acutPrintf(L"\nERROR: could not add entity to current space ");
    space->close();
    return es;
}

Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity) {
    return addToCurrentSpace(entity, acdbHostApplicationServices()->workingDatabase());
}

Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity, AcDbDatabase* db) {
    Acad::ErrorStatus es = addToCurrentSpace(entity, db);
    if (es == Acad::eOk)
        entity->close();
    else
        delete entity;
    return es;
}

Acad::ErrorStatus addToCurrentSpaceAndClose(AcDbEntity* entity) {
    return addToCurrentSpaceAndClose(entity, acdbHostApplicationServices()->workingDatabase());
}

namespace {
// Appends a constructed entity and closes it, or deletes it on failure.
bool AppendAndClose(AcDbEntity* entity, AcDbObjectId& id) {
    if (entity == nullptr) return false;
    AcDbObjectId newId;
    if (Append(entity, newId) != Acad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    id = newId;
    return true;
}
} // namespace

bool CreateLine(AcDbObjectId& id) {
    OEntity holder;
    if (!holder.CreateNew<AcDbLine>()) return false;
    id = holder.GetId();
    return true;
}

bool CreateLine(AcGePoint3d start, AcGePoint3d end, AcDbObjectId& id) {
    OEntity holder;
    if (!holder.CreateNew<AcDbLine>()) return false;
    AcDbLine* line = holder.GetLine();
    if (line == nullptr) return false;
    line->setStartPoint(start);
    line->setEndPoint(end);
    id = holder.GetId();
    return true;
}

bool CreateLine(AcGePoint2d start, AcGePoint2d end, AcDbObjectId& id) {
    return CreateLine(AcGePoint3d(start.x, start.y, 0), AcGePoint3d(end.x, end.y, 0), id);
}

bool CreatePline(AcDbObjectId& id) {
    OEntity holder;
    if (!holder.CreateNew<AcDbPolyline>()) return false;
    id = holder.GetId();
    return true;
}

bool CreatePline(const AcGePoint2dArray& points, AcDbObjectId& id) {
    OEntity holder;
    if (!holder.CreateNew<AcDbPolyline>()) return false;
    AcDbPolyline* pline = holder.GetPolyline();
    if (pline == nullptr) return false;
    for (int i = 0; i < points.length(); ++i)
        pline->addVertexAt(static_cast<unsigned>(i), points[i], 0.0, -1.0, -1.0);
    id = holder.GetId();
    return true;
}

bool CreatePline(AcGePoint2d a, AcGePoint2d b, AcDbObjectId& id) {
    AcGePoint2dArray points;
    points.append(a);
    points.append(b);
    return CreatePline(points, id);
}

bool Create3dPline(AcDbObjectId& id) {
    OEntity holder;
    if (!holder.CreateNew<AcDb3dPolyline>()) return false;
    id = holder.GetId();
    return true;
}

bool Create3dPline(AcDb::Poly3dType type, const AcGePoint3dArray& points, AcDbObjectId& id, int closed) {
    return AppendAndClose(new AcDb3dPolyline(type, points, closed != 0), id);
}

bool CreateText(AcGePoint3d position, const wchar_t* text, AcDbObjectId& id, double widthFactor) {
    auto* entity = new AcDbText(position, text, AcDbObjectId::kNull, 0, 0);
    entity->setWidthFactor(widthFactor);
    return AppendAndClose(entity, id);
}

bool CreateCircle(const AcGePoint3d& centre, const AcGeVector3d& normal, double radius, AcDbObjectId& id) {
    return AppendAndClose(new AcDbCircle(centre, normal, radius), id);
}

bool Erase(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite, false) != Acad::eOk) return false;
    Acad::ErrorStatus es = obj->erase(true);
    obj->close();
    return es == Acad::eOk;
}

int Erase(const AcDbObjectIdArray& ids) {
    int failed = 0;
    for (int i = 0; i < ids.length(); ++i)
        if (!Erase(ids[i])) ++failed;
    return failed;
}

bool Visible(AcDbObjectId id, bool visible) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForWrite) != Acad::eOk) return false;
    Acad::ErrorStatus es = e->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible, true);
    e->close();
    return es == Acad::eOk;
}

bool IsVisible(AcDbObjectId id, bool& visible) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
    visible = e->visibility() == AcDb::kVisible;
    e->close();
    return true;
}

bool IsErased(AcDbObjectId id, bool& erased) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead, true) != Acad::eOk) return false;
    erased = e->isErased();
    e->close();
    return true;
}

bool Highlight(AcDbObjectId id, const AcDbFullSubentPath& path, int highlightAll) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
    Acad::ErrorStatus es = e->highlight(&path, highlightAll != 0);
    e->close();
    return es == Acad::eOk;
}

bool Unhighlight(AcDbObjectId id, const AcDbFullSubentPath& path, int highlightAll) {
    AcDbEntity* e = nullptr;
    if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk) return false;
    Acad::ErrorStatus es = e->unhighlight(&path, highlightAll != 0);
    e->close();
    return es == Acad::eOk;
}

bool SetEntColorIndex(AcDbObjectId id, unsigned short colour) {
    if (CanOpenObject(id, 1) != Acad::eOk) return false;
    OEntity holder(id, AcDb::kForWrite);
    AcDbEntity* e = holder.GetEntity();
    if (e == nullptr) return false;
    e->setColorIndex(colour, true);
    return true;
}

bool GetHandle(AcDbObjectId id, CString& text) {
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk) return false;
    AcDbHandle handle;
    obj->getAcDbHandle(handle);
    obj->close();
    wchar_t buffer[20] = L"";
    handle.getIntoAsciiBuffer(buffer, 20);
    text = buffer;
    return true;
}

bool FlushAcadGraphicsQueue() {
    if (GetCurDWGPtr() == nullptr) return false;
    AcApDocument* doc = acDocManager->curDocument();
    if (doc == nullptr || doc->database() == nullptr) return false;
    AcDbTransactionManager* tm = doc->database()->transactionManager();
    if (tm == nullptr) return false;
    tm->flushGraphics();
    acedUpdateDisplay();
    return true;
}

int ClearInvalidGroup(AcDbDatabase* db) {
    if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return 0;
    AcDbDictionary* groups = nullptr;
    if (db->getGroupDictionary(groups, AcDb::kForRead) != Acad::eOk) return 0;
    AcDbDictionaryIterator* it = groups->newIterator();
    for (; it && !it->done(); it->next()) {
        AcDbGroup* group = nullptr;
        if (acdbOpenObject(group, it->objectId(), AcDb::kForWrite) != Acad::eOk) continue;
        if (group->numEntities() == 0) group->erase(true);
        group->close();
    }
    delete it;
    groups->close();
    return 1;
}

bool RemoveAllEntitiesOnLayer(CString layer) {
    AcDbDatabase* db = GetCurDWGPtr();
    if (db == nullptr) return false;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
        acutPrintf(L"\n取块表记录错误！");
        return false;
    }
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = table->getAt(L"*Model_Space", space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) {
        acutPrintf(L"\n取模型空间记录错误！");
        return false;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) != Acad::eOk || it == nullptr) {
        space->close();
        acutPrintf(L"\n创建遍历器错误！");
        return false;
    }
    for (; !it->done(); it->step()) {
        AcDbEntity* e = nullptr;
        if (it->getEntity(e, AcDb::kForWrite) != Acad::eOk) continue;
        if (e->layer().CompareNoCase(layer) == 0) e->erase(true);
        e->close();
    }
    delete it;
    space->close();
    return true;
}

} // namespace KV
