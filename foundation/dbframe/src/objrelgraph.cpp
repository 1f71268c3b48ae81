// The relation graph of a drawing and its database reactor.
#include "dbframe/objrelgraph.h"

#include "databasedata.h"
#include "wrapperdata.h"

#include "dbframe/assoc.h"
#include "dbframe/civildb.h"
#include "dbframe/civilentity.h"
#include "dbframe/dbobject.h"
#include "dbframe/objrefs.h"
#include "dbframe/services.h"
#include "dbframe/streamentity.h"
#include "dbframe/wrapperrel.h"

#include "db/dbdict.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "mfc/cstring.h"

#include <algorithm>

namespace Tarvel {

ACRX_NO_CONS_DEFINE_MEMBERS(CObjRelGraph, AcDbObjectReactor)
ACRX_NO_CONS_DEFINE_MEMBERS(CObjRelGraphDatabaseReactor, AcDbDatabaseReactor)
IMPLEMENT_DYNAMIC(CObjRelMsgObject, CObject)

const wchar_t* RelationTypeName(int kind, CString& text) {
    switch (kind) {
    case kRelNotApplicable:
        text = L"NotApplicable";
        break;
    case kRelDisplayRefOf:
        text = L"DisplayRefOf";
        break;
    case kRelDisplayRefFor:
        text = L"DisplayRefFor";
        break;
    case kRelOwnerOf:
        text = L"OwnerOf";
        break;
    case kRelOwnedBy:
        text = L"OwnedBy";
        break;
    default:
        text = L"Unknown";
        break;
    }
    return text.GetString();
}

void CObjRel::Add(const AcDbObjectId& id, int kind) {
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == id && m_kinds[i] == kind) return;
    m_ids.push_back(id);
    m_kinds.push_back(kind);
}

void CObjRel::AppendTo(AcDbObjectIdArray& ids, AcArray<int>& kinds) const {
    for (size_t i = 0; i < m_ids.size(); ++i) {
        ids.append(m_ids[i]);
        kinds.append(m_kinds[i]);
    }
}

namespace {

bool IsPasteCommand() {
    CAppEditorServices* editor = getEditorServices();
    if (!editor->IsCommandActive()) return false;
    CString names;
    if (editor->GetCommandNames(names) != Acad::eOk) return false;
    return names.CompareNoCase(L"pasteclip") == 0 || names.CompareNoCase(L"pasteorig") == 0;
}

// The graphs alive, one per drawing.
std::vector<CObjRelGraph*>& Graphs() {
    static std::vector<CObjRelGraph*> graphs;
    return graphs;
}

void QueueChange(const AcDbObject* object, int kind) {
    CAssocManager* manager = getAssocManager();
    if (manager == nullptr || !CObjRelGraph::IsFrameworkObject(object)) return;
    if (kind == CAssocManager::kAppended) manager->QueueAppended(object->objectId());
    if (kind == CAssocManager::kModified) manager->QueueModified(object->objectId());
    if (kind == CAssocManager::kErased) manager->QueueErased(object->objectId());
}

} // namespace

// ---------------------------------------------------------------------------
// The graph

CObjRelGraph::CObjRelGraph(AcDbDatabase* db) : m_db(db), m_dbReactor(new CObjRelGraphDatabaseReactor(this)) {
    if (m_db) m_db->addReactor(m_dbReactor);
    Graphs().push_back(this);
}

CObjRelGraph* getObjRelGraph(AcDbDatabase* db) {
    if (db == nullptr) return nullptr;
    for (CObjRelGraph* graph : Graphs())
        if (graph->GetDatabase() == db) return graph;
    return nullptr;
}

CObjRelGraph::~CObjRelGraph() {
    std::vector<CObjRelGraph*>& graphs = Graphs();
    graphs.erase(std::remove(graphs.begin(), graphs.end(), this), graphs.end());
    if (m_db) m_db->removeReactor(m_dbReactor);
    delete m_dbReactor;
    DetachAll();
    for (auto& [key, rel] : m_relations)
        delete rel;
}

bool CObjRelGraph::IsFrameworkObject(const AcDbObject* object) {
    return CDbObject::cast(object) != nullptr || CCivilDbObject::cast(object) != nullptr ||
           CStreamEntity::cast(object) != nullptr;
}

CObjRel* CObjRelGraph::Relations(const AcDbObjectId& id, bool create) {
    auto at = m_relations.find(id.asOldId());
    if (at != m_relations.end()) return at->second;
    if (!create) return nullptr;
    CObjRel* rel = new CObjRel;
    m_relations.emplace(id.asOldId(), rel);
    return rel;
}

void CObjRelGraph::RecordReference(const AcDbObjectId& from, const AcDbObjectId& to, int kind) {
    Relations(from, true)->Add(to, kind);
    if (kind == kRelOwnedBy) Relations(to, true)->Add(from, kRelOwnerOf);
    if (kind == kRelDisplayRefFor) Relations(to, true)->Add(from, kRelDisplayRefOf);
}

void CObjRelGraph::AddReferences(AcDbObject* object, const CObjReferenceMap& references) {
    if (object == nullptr) return;
    for (int i = 0; i < references.GetCount(); ++i) {
        const CObjReferenceInfo* info = references.GetAt(i);
        RecordReference(object->objectId(), info->GetId(), info->GetRelationKind());
    }
}

void CObjRelGraph::AddObject(AcDbObject* object, bool quiet) {
    if (object == nullptr) return;
    if (CDbObject::cast(object) || CCivilDbObject::cast(object)) {
        Attach(object);
        return;
    }
    CStreamEntity* entity = CStreamEntity::cast(object);
    if (entity == nullptr) return;
    Attach(entity);
    CObjReferenceMap references(CObjReferenceMap::kRelations);
    entity->CollectReferences(references);
    AddReferences(entity, references);
    if (quiet) return;
    AcDbObjectIdArray scratch;
    NotifyRelated(entity, kNotifyAdded, scratch);
}

void CObjRelGraph::AddObjects(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, ids[i], AcDb::kForRead) != Acad::eOk) continue;
        AddObject(object, true);
        object->close();
    }
}

bool CObjRelGraph::IsTracked(const AcDbObjectId& id) const {
    return std::find(m_tracked.begin(), m_tracked.end(), id) != m_tracked.end();
}

void CObjRelGraph::Attach(AcDbObject* object) {
    if (object == nullptr || object->objectId().isNull() || IsTracked(object->objectId())) return;
    object->addReactor(this);
    m_tracked.push_back(object->objectId());
}

void CObjRelGraph::Detach(const AcDbObject* object) {
    if (object == nullptr) return;
    object->removeReactor(this);
    auto at = std::find(m_tracked.begin(), m_tracked.end(), object->objectId());
    if (at != m_tracked.end()) m_tracked.erase(at);
}

void CObjRelGraph::DetachAll() {
    const std::vector<AcDbObjectId> tracked = std::move(m_tracked);
    m_tracked.clear();
    for (const AcDbObjectId& id : tracked) {
        AcDbObject* object = nullptr;
        if (acdbOpenAcDbObject(object, id, AcDb::kForRead, true) != Acad::eOk) continue;
        object->removeReactor(this);
        object->close();
    }
}

void CObjRelGraph::ScanDictionary(AcDbDictionary* dictionary) {
    if (dictionary == nullptr) return;
    AcDbDictionaryIterator* it = dictionary->newIterator();
    for (; it && !it->done(); it->next()) {
        AcDbObject* object = nullptr;
        if (it->getObject(object, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* sub = AcDbDictionary::cast(object))
            ScanDictionary(sub);
        else if (IsFrameworkObject(object) && !AcDbEntity::cast(object))
            Attach(object);
        object->close();
    }
    delete it;
}

void CObjRelGraph::GetObjects(AcDbObjectIdArray& ids, AcRxClass* cls, bool includeErased) const {
    for (const AcDbObjectId& id : m_tracked) {
        if (cls == nullptr) {
            if (includeErased || !id.isErased()) ids.append(id);
            continue;
        }
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead, includeErased) != Acad::eOk) continue;
        if (entity->isKindOf(cls)) ids.append(id);
        entity->close();
    }
}

void CObjRelGraph::GetRelations(const AcDbObjectId& id, AcDbObjectIdArray& ids, AcArray<int>& kinds) const {
    auto at = m_relations.find(id.asOldId());
    if (at != m_relations.end()) at->second->AppendTo(ids, kinds);
}

void CObjRelGraph::CollectRelated(const AcDbObjectId& id, int kind, bool enable, AcDbObjectIdArray& ids,
                                  AcArray<int>& kinds) const {
    if (!enable) return;
    std::vector<AcDbObjectId> work{id};
    while (!work.empty()) {
        const AcDbObjectId from = work.back();
        work.pop_back();
        auto at = m_relations.find(from.asOldId());
        if (at == m_relations.end()) continue;
        const CObjRel* rel = at->second;
        for (int i = 0; i < rel->GetCount(); ++i) {
            if (rel->GetKind(i) != kind || ids.contains(rel->GetId(i))) continue;
            ids.append(rel->GetId(i));
            kinds.append(kind);
            work.push_back(rel->GetId(i));
        }
    }
}

void CObjRelGraph::NotifyRelated(AcDbObject* changed, int type, AcDbObjectIdArray& out) {
    if (changed == nullptr) return;
    AcDbObjectIdArray ids;
    AcArray<int> kinds;
    GetRelations(changed->objectId(), ids, kinds);
    auto dependency = m_classDependencies.find(changed->isA());
    if (dependency != m_classDependencies.end()) {
        AcDbObjectIdArray dependents;
        GetObjects(dependents, dependency->second, false);
        for (int i = 0; i < dependents.length(); ++i) {
            ids.append(dependents[i]);
            kinds.append(kRelNotApplicable);
        }
    }
    AcDbObjectIdArray toUpdate;
    for (int i = 0; i < ids.length(); ++i) {
        const int kind = kinds[i];
        if (ids[i] == changed->objectId()) continue;
        AcDbEntity* opened = nullptr;
        if (acdbOpenAcDbEntity(opened, ids[i], AcDb::kForRead, type == kNotifyUnerased) != Acad::eOk)
            continue;
        CStreamEntity* entity = CStreamEntity::cast(opened);
        if (entity == nullptr || entity->upgradeOpen() != Acad::eOk) {
            opened->close();
            continue;
        }
        bool handled = false;
        if (kind == kRelOwnerOf && type == kNotifyErased) {
            entity->OnRelationNotify(changed, type, kind, handled);
            if (!handled) {
                entity->erase();
                out.append(ids[i]);
            }
        } else if (kind == kRelOwnerOf) {
            if (m_cloning) {
                out.append(ids[i]);
            } else {
                entity->OnRelationNotify(changed, type, kind, handled);
                if (!handled) {
                    out.append(ids[i]);
                    if (type == kNotifyModified) toUpdate.append(ids[i]);
                }
            }
        } else if (kind == kRelDisplayRefOf && type == kNotifyModified) {
            // A civil entity may take a change of its style itself; a
            // framework entity is brought up to date.
            if (CCivilDbEntity::cast(entity) == nullptr) {
                toUpdate.append(ids[i]);
            } else if (!m_cloning) {
                entity->OnRelationNotify(changed, type, kind, handled);
                if (!handled) toUpdate.append(ids[i]);
            }
        } else if (m_cloning) {
            out.append(ids[i]);
        } else {
            entity->OnRelationNotify(changed, type, kind, handled);
            if (!handled) out.append(ids[i]);
        }
        entity->close();
    }
    if (!toUpdate.isEmpty()) UpdateEntities(toUpdate);
}

void CObjRelGraph::UpdateEntities(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* opened = nullptr;
        if (acdbOpenAcDbEntity(opened, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        if (CStreamEntity* entity = CStreamEntity::cast(opened)) entity->Update();
        opened->close();
    }
}

void CObjRelGraph::RecordGraphicsModified(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenAcDbEntity(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->recordGraphicsModified(true);
        entity->close();
    }
}

void CObjRelGraph::SetMsgObject(AcRxClass* cls, CObjRelMsgObject* message) {
    if (cls == nullptr) return;
    m_classMessages[cls->name()] = message;
}

void CObjRelGraph::RemoveMsgObject(AcRxClass* cls) {
    if (cls) m_classMessages.erase(cls->name());
}

void CObjRelGraph::SetObjectMsgObject(const AcDbObjectId& id, CObjRelMsgObject* message) {
    auto range = m_objectMessages.equal_range(id.asOldId());
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == message) return;
    m_objectMessages.emplace(id.asOldId(), message);
}

void CObjRelGraph::RemoveObjectMsgObject(CObjRelMsgObject* message) {
    for (auto it = m_objectMessages.begin(); it != m_objectMessages.end();)
        it = it->second == message ? m_objectMessages.erase(it) : std::next(it);
}

void CObjRelGraph::NotifyObjectMsgObjects(AcDbObject* object, int type) {
    if (object == nullptr) return;
    // A message object may register or remove entries while it is told.
    std::vector<CObjRelMsgObject*> told;
    auto range = m_objectMessages.equal_range(object->objectId().asOldId());
    for (auto it = range.first; it != range.second; ++it)
        told.push_back(it->second);
    for (CObjRelMsgObject* message : told)
        if (message) message->OnMessage(object, type);
}

void CObjRelGraph::NotifyClassMsgObjects(AcDbObject* object, int) {
    if (object == nullptr) return;
    auto at = m_classMessages.find(object->isA()->name());
    if (at != m_classMessages.end() && at->second) at->second->OnMessage(object, kNotifyAdded);
}

void CObjRelGraph::SetClassDependency(AcRxClass* cls, AcRxClass* dependent) {
    if (cls) m_classDependencies[cls] = dependent;
}

void CObjRelGraph::copied(const AcDbObject* object, const AcDbObject* copy) {
    AcDbObjectReactor::copied(object, copy);
    auto* changed = const_cast<AcDbObject*>(object);
    AcDbObjectIdArray out;
    NotifyRelated(changed, kNotifyCopied, out);
    NotifyObjectMsgObjects(changed, kNotifyCopied);
}

void CObjRelGraph::erased(const AcDbObject* object, bool erasing) {
    AcDbObjectReactor::erased(object, erasing);
    AcDbObjectIdArray out;
    NotifyRelated(const_cast<AcDbObject*>(object), erasing ? kNotifyErased : kNotifyUnerased, out);
}

void CObjRelGraph::goodbye(const AcDbObject* object) {
    AcDbObjectReactor::goodbye(object);
    Detach(object);
}

void CObjRelGraph::modified(const AcDbObject* object) {
    AcDbObjectReactor::modified(object);
    if (object->isUndoing()) return;
    if (AcDbProxyObject::cast(object) || AcDbProxyEntity::cast(object)) {
        Detach(object);
        return;
    }
    AcDbObjectIdArray out;
    NotifyRelated(const_cast<AcDbObject*>(object), kNotifyModified, out);
}

// ---------------------------------------------------------------------------
// The database reactor

void CObjRelGraphDatabaseReactor::objectAppended(const AcDbDatabase* db, const AcDbObject* object) {
    AcDbDatabaseReactor::objectAppended(db, object);
    // Entities count only in model space (the block is open for the append:
    // compared by id).
    if (AcDbEntity::cast(object) && object->ownerId() != db->modelSpaceId()) return;
    auto* appended = const_cast<AcDbObject*>(object);
    // While the drawing opens its objects join quietly.
    CDatabaseData* data = getDatabaseData(const_cast<AcDbDatabase*>(db));
    m_graph->AddObject(appended, data != nullptr && !data->IsOpened());
    m_graph->NotifyClassMsgObjects(appended);
    QueueChange(object, CAssocManager::kAppended);
}

void CObjRelGraphDatabaseReactor::objectModified(const AcDbDatabase* db, const AcDbObject* object) {
    AcDbDatabaseReactor::objectModified(db, object);
    if (object->isUndoing()) return;
    if (isDynUpdate()) {
        // Nothing at all while pasting.
        if (IsPasteCommand()) return;
        updateWrappersOf(object, false);
    }
    m_graph->NotifyObjectMsgObjects(const_cast<AcDbObject*>(object), kNotifyModified);
    QueueChange(object, CAssocManager::kModified);
}

void CObjRelGraphDatabaseReactor::objectErased(const AcDbDatabase* db, const AcDbObject* object,
                                               bool erased) {
    AcDbDatabaseReactor::objectErased(db, object, erased);
    if (object->isUndoing()) return;
    if (isDynUpdate()) updateWrappersOf(object, erased);
    m_graph->NotifyObjectMsgObjects(const_cast<AcDbObject*>(object),
                                    erased ? kNotifyErased : kNotifyUnerased);
}

void CObjRelGraphDatabaseReactor::proxyResurrectionCompleted(const AcDbDatabase* db, const wchar_t* appName,
                                                             AcDbObjectIdArray& objects) {
    AcDbDatabaseReactor::proxyResurrectionCompleted(db, appName, objects);
    m_graph->AddObjects(objects);
}

} // namespace Tarvel
