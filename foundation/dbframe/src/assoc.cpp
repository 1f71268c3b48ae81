// Association records and the association manager.
#include "dbframe/assoc.h"

#include "classtable.h"

#include "dbframe/listeners.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/params.h"
#include "dbframe/services.h"

#include "db/acstring.h"
#include "db/dbdict.h"
#include "db/dbfiler.h"

namespace Tarvel {

// Key of the record in an object's extension dictionary. Drawings store it, so with a changed key
// the records already saved would no longer be found.
const wchar_t* const kAssocRecordKey = L"OBJECT_ASSOC";

DBFRAME_DEFINE_DB_CLASS(CDbObjectAssoc, AcDbObject, L"MEP_OBJECT_ASSOC", kObjectProxyFlags)

// ---------------------------------------------------------------------------
// The record

CDbObjectAssoc::~CDbObjectAssoc() {
    // Each entry owns its constraint, so every path that drops an entry has to delete it.
    for (Entry& e : m_entries)
        delete e.constraint;
}

void CDbObjectAssoc::Clear() {
    assertWriteEnabled();
    for (Entry& e : m_entries)
        delete e.constraint;
    m_entries.clear();
}

// Takes over the constraint when it returns eOk. Entries are not compared, so one object can
// appear several times with different constraints.
Acad::ErrorStatus CDbObjectAssoc::Add(const AcDbObjectId& id, CObjectConstraint* constraint) {
    assertWriteEnabled();
    if (constraint == nullptr) return Acad::eInvalidInput;
    m_entries.push_back({id, constraint});
    return Acad::eOk;
}

// Appends to the array without emptying it, and returns eOk even when nothing matches. isA gives
// the exact runtime class of each constraint, not a base class.
Acad::ErrorStatus CDbObjectAssoc::GetClasses(const AcDbObjectId& id, AcArray<AcRxClass*>& classes) const {
    assertReadEnabled();
    for (const Entry& e : m_entries)
        if (e.id == id) classes.append(e.constraint->isA());
    return Acad::eOk;
}

// Lets each constraint react to the changed object and say whether its entry should go. The record
// may be open for read only; write access is sought when the first entry has to be removed.
void CDbObjectAssoc::Evaluate(AcDbObject* changed, CParamInfoList* params) {
    for (size_t i = 0; i < m_entries.size();) {
        AcDbObject* associated = nullptr;
        if (acdbOpenAcDbObject(associated, m_entries[i].id, AcDb::kForRead) != Acad::eOk) {
            // An entry whose object cannot be opened, such as an erased one, is skipped but kept.
            ++i;
            continue;
        }
        bool remove = false;
        m_entries[i].constraint->Evaluate(changed, params, associated, remove);
        associated->close();
        if (!remove) {
            ++i;
            continue;
        }
        if (!isWriteEnabled() && upgradeOpen() != Acad::eOk) {
            // Without write access the entry stays and is evaluated again next time.
            ++i;
            continue;
        }
        assertWriteEnabled();
        delete m_entries[i].constraint;
        // The index must not advance here. When entry 1 of A, B, C is removed, C moves to position
        // 1 and would otherwise be missed.
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        // The entry that moved into its place is examined next.
    }
}

Acad::ErrorStatus CDbObjectAssoc::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The count is written as a 16-bit integer, so a record that is too large is refused before
    // anything is written.
    if (m_entries.size() > static_cast<size_t>(kMaxEntries)) return Acad::eInvalidInput;
    if (Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt16(static_cast<Adesk::Int16>(m_entries.size()));
    // dwgInFields reads in exactly this order: id, class name, then the constraint's own data.
    // Changing it makes stored records unreadable unless the version number is raised and both
    // forms are handled.
    for (const Entry& e : m_entries) {
        filer->writeSoftPointerId(AcDbSoftPointerId(e.id));
        filer->writeString(e.constraint->isA()->name());
        if (Acad::ErrorStatus es = e.constraint->DwgOutFields(filer); es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CDbObjectAssoc::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    filer->readUInt32(&version);
    // Data from a newer version becomes a proxy, and the entries held so far are not touched.
    if (version > kCurrentVersionNumber) return Acad::eMakeMeProxy;
    Clear();
    Adesk::Int16 count = 0;
    filer->readInt16(&count);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (count < 0) return Acad::eMakeMeProxy;
    for (int i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        AcString className;
        filer->readSoftPointerId(&id);
        filer->readString(className);
        // The status is checked before the name is used, because after a failed read neither the
        // id nor the name means anything.
        if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
        // Only constraint classes are made from the record's text; with any
        // other the rest cannot be read (a constraint's data has no length).
        AcRxClass* cls = acrxFindAcRxClass(className.kwszPtr());
        if (cls == nullptr || !cls->isDerivedFrom(CObjectConstraint::desc())) {
            Clear();
            return Acad::eMakeMeProxy;
        }
        CObjectConstraint* constraint = CObjectConstraint::cast(cls->create());
        if (constraint == nullptr) {
            Clear();
            return Acad::eMakeMeProxy;
        }
        if (Acad::ErrorStatus es = constraint->DwgInFields(filer); es != Acad::eOk) {
            // The constraint is not in the entries yet, so nobody else would delete it.
            delete constraint;
            return es;
        }
        // An entry with a null id is dropped only after its constraint has been read, since the
        // filer must stand at the start of the next entry.
        if (id.isNull())
            delete constraint;
        else
            m_entries.push_back({id, constraint});
    }
    return filer->filerStatus();
}

// ---------------------------------------------------------------------------
// The manager

CAssocManager::~CAssocManager() {
    for (Entry& e : m_queue)
        delete e.params;
}

// Discards queued entries without processing them and ties the queue to the working database of
// this moment. Queue refuses objects from any other.
void CAssocManager::Reset() {
    for (Entry& e : m_queue)
        delete e.params;
    m_queue.clear();
    m_db = acdbHostApplicationServices()->workingDatabase();
}

void CAssocManager::RegisterRule(AcRxClass* keyClass, AssocRuleFactory factory) {
    m_rules.push_back({keyClass, factory, true});
}

void CAssocManager::UnregisterRule(AcRxClass* keyClass, AssocRuleFactory factory) {
    // Only the first matching pair is removed, so a rule registered twice has to be unregistered
    // twice.
    for (auto it = m_rules.begin(); it != m_rules.end(); ++it) {
        if (it->keyClass == keyClass && it->factory == factory) {
            m_rules.erase(it);
            return;
        }
    }
}

// Takes over params and sets the caller's pointer to null only when an entry is added. Otherwise
// the pointer is left set and the caller still has to delete the list. Only the last entry is
// compared: X, X is merged for modifications, while X, Y, X stays as three entries.
void CAssocManager::Queue(const AcDbObjectId& id, int kind, CParamInfoList*& params) {
    if (!m_enabled || m_db == nullptr || id.database() != m_db) return;
    if (getEditorServices()->GetCurrentDatabase() != m_db) return;
    if (!m_queue.empty()) {
        Entry& last = m_queue.back();
        const bool same = last.id == id;
        if (kind == kModified && same && last.kind == kModified) {
            if (params == nullptr) return;
            if (last.params == nullptr) last.params = new CParamInfoList;
            for (INT_PTR i = 0; i < params->GetSize(); ++i) {
                const CParamInfo* p = params->GetAt(i);
                // Parameters are copied because the incoming list stays with the caller on this
                // path.
                if (p && !last.params->Contains(*p)) last.params->Add(new CParamInfo(*p));
            }
            return;
        }
        if (kind == kAppended && same) {
            // The append goes before the entry already queued for the same object, so listeners
            // hear that an object exists before they hear that it changed.
            m_queue.insert(m_queue.end() - 1, Entry{id, kind, params});
            params = nullptr;
            return;
        }
        if (kind == kErased && same && last.kind == kErased) return;
    }
    m_queue.push_back({id, kind, params});
    params = nullptr;
}

void CAssocManager::QueueNew(const AcDbObjectId& id, int kind) {
    CParamInfoList* params = new CParamInfoList;
    Queue(id, kind, params);
    // Deletes the list if Queue did not take it; after a takeover the pointer is null and this
    // does nothing.
    delete params;
}

void CAssocManager::QueueAppended(const AcDbObjectId& id) {
    QueueNew(id, kAppended);
}
void CAssocManager::QueueModified(const AcDbObjectId& id) {
    QueueNew(id, kModified);
}
void CAssocManager::QueueErased(const AcDbObjectId& id) {
    QueueNew(id, kErased);
}

// The index is not checked and must be within the queue. The queue keeps ownership of params, so
// the pointer holds only until the entry is processed or the queue is reset.
void CAssocManager::GetQueueEntry(int index, AcDbObjectId& id, int& kind,
                                  const CParamInfoList*& params) const {
    const Entry& e = m_queue[static_cast<size_t>(index)];
    id = e.id;
    kind = e.kind;
    params = e.params;
}

// Runs in three stages: listeners are told, the object's stored associations are evaluated, and
// then the rules are tried against the tracked entities.
void CAssocManager::ProcessEntry(const Entry& entry) {
    CParamInfoList empty;
    CParamInfoList* params = entry.params ? entry.params : &empty;
    const bool wasEnabled = m_enabled;
    // While this is false Queue ignores everything, so changes made by listeners don't come back
    // as new entries. It is restored before the associations are evaluated, so changes made by
    // constraints can be queued.
    m_enabled = false;
    AcDbObject* object = nullptr;
    // The last argument also opens erased objects; without it a kErased entry would never reach
    // the listeners.
    if (acdbOpenAcDbObject(object, entry.id, AcDb::kForRead, true) == Acad::eOk) {
        if (CListenerManager* listeners = getListenerManager()) {
            if (entry.kind == kAppended) listeners->NotifyAppended(object);
            if (entry.kind == kModified) listeners->NotifyModified(object, params);
            if (entry.kind == kErased) listeners->NotifyErased(object);
        }
        object->close();
    }
    m_enabled = wasEnabled;
    // The object was closed after the notification and is opened again here; if that fails, no
    // association is evaluated.
    if (acdbOpenAcDbObject(object, entry.id, AcDb::kForRead, true) != Acad::eOk) return;
    EvaluateAssociations(object, params);
    // Without rules the check over the tracked entities finds nothing.
    CObjRelGraph* graph =
        m_rules.empty() ? nullptr : getObjRelGraph(acdbHostApplicationServices()->workingDatabase());
    // An erased object gets no new associations, though its existing ones were evaluated just
    // above.
    if (graph && !object->isErased()) {
        AcDbObjectIdArray entities;
        graph->GetObjects(entities, AcDbEntity::desc(), false);
        for (int i = 0; i < entities.length(); ++i) {
            // An object is not associated with itself.
            if (entities[i] == entry.id) continue;
            AcDbObject* other = nullptr;
            if (acdbOpenAcDbObject(other, entities[i], AcDb::kForRead) != Acad::eOk) continue;
            CheckAssociations(object, other);
            other->close();
        }
    }
    object->close();
}

void CAssocManager::Process() {
    int processed = 0;
    // Handling an entry can queue further ones, and two constraints could keep triggering each
    // other. The limit ends such a run, and what is left waits for the next call.
    while (!m_queue.empty() && processed < kMaxEntriesPerRun) {
        // The entry is copied and removed first, because ProcessEntry may add to the queue and a
        // reference into the vector could then dangle.
        const Entry entry = m_queue.front();
        m_queue.erase(m_queue.begin());
        ProcessEntry(entry);
        delete entry.params;
        ++processed;
    }
    m_commandName.Empty();
}

// Finds the record's id through the extension dictionary, and with create set adds whichever of
// the two is missing. Without create, a missing dictionary and a missing record both give
// eKeyNotFound. The object must already be open; it is upgraded to write only if it needs a new
// dictionary.
Acad::ErrorStatus CAssocManager::GetAssocRecordId(AcDbObject* object, AcDbObjectId& recordId, bool create) {
    recordId.setNull();
    if (object == nullptr) return Acad::eNullObjectPointer;
    if (object->extensionDictionary().isNull()) {
        if (!create) return Acad::eKeyNotFound;
        if (!object->isWriteEnabled())
            if (Acad::ErrorStatus es = object->upgradeOpen(); es != Acad::eOk && es != Acad::eWasOpenForWrite)
                return es;
        if (Acad::ErrorStatus es = object->createExtensionDictionary(); es != Acad::eOk) return es;
    }
    AcDbDictionary* dict = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(dict, object->extensionDictionary(), AcDb::kForRead);
        es != Acad::eOk)
        return es;
    Acad::ErrorStatus es = dict->getAt(kAssocRecordKey, recordId);
    if (es == Acad::eOk || !create) {
        dict->close();
        return es == Acad::eOk ? es : Acad::eKeyNotFound;
    }
    es = dict->upgradeOpen();
    // eWasOpenForWrite means the access is already there, so it is not treated as a failure.
    if (es != Acad::eOk && es != Acad::eWasOpenForWrite) {
        dict->close();
        return es;
    }
    auto* record = new CDbObjectAssoc;
    es = dict->setAt(kAssocRecordKey, record, recordId);
    // After setAt succeeds the database owns the record and it is closed; otherwise it is still a
    // plain heap object and is deleted.
    if (es == Acad::eOk)
        record->close();
    else
        delete record;
    dict->close();
    return es;
}

// Stores the association on the first object only. Ownership of the constraint passes on eOk; on
// any error the caller keeps it.
Acad::ErrorStatus CAssocManager::AddAssociation(AcDbObject* first, const AcDbObjectId& second,
                                                CObjectConstraint* constraint) {
    AcDbObjectId recordId;
    if (Acad::ErrorStatus es = GetAssocRecordId(first, recordId, true); es != Acad::eOk) return es;
    CDbObjectAssoc* record = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(record, recordId, AcDb::kForWrite); es != Acad::eOk) return es;
    Acad::ErrorStatus es = record->Add(second, constraint);
    record->close();
    return es;
}

Acad::ErrorStatus CAssocManager::AddAssociation(const AcDbObjectId& first, const AcDbObjectId& second,
                                                CObjectConstraint* constraint) {
    AcDbObject* object = nullptr;
    // Read access is enough here, since GetAssocRecordId upgrades the object when it must.
    if (Acad::ErrorStatus es = acdbOpenAcDbObject(object, first, AcDb::kForRead); es != Acad::eOk) return es;
    Acad::ErrorStatus es = AddAssociation(object, second, constraint);
    object->close();
    return es;
}

Acad::ErrorStatus CAssocManager::GetAssociationClasses(AcDbObject* first, const AcDbObjectId& second,
                                                       AcArray<AcRxClass*>& classes) {
    AcDbObjectId recordId;
    if (Acad::ErrorStatus es = GetAssocRecordId(first, recordId, false); es != Acad::eOk) return es;
    CDbObjectAssoc* record = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(record, recordId, AcDb::kForRead); es != Acad::eOk) return es;
    Acad::ErrorStatus es = record->GetClasses(second, classes);
    record->close();
    return es;
}

// An object without a record returns eKeyNotFound, which ProcessEntry ignores because most objects
// may have none.
Acad::ErrorStatus CAssocManager::EvaluateAssociations(AcDbObject* object, CParamInfoList* params) {
    AcDbObjectId recordId;
    if (Acad::ErrorStatus es = GetAssocRecordId(object, recordId, false); es != Acad::eOk) return es;
    CDbObjectAssoc* record = nullptr;
    // Erased records are opened too, so that associations can still react when their object has
    // been erased.
    if (Acad::ErrorStatus es = acdbOpenObject(record, recordId, AcDb::kForRead, true); es != Acad::eOk)
        return es;
    record->Evaluate(object, params);
    record->close();
    return Acad::eOk;
}

// Offers the pair to each enabled rule whose constraint class is not yet held for it. The factory
// returns null when the two objects don't belong together.
void CAssocManager::CheckAssociations(AcDbObject* first, AcDbObject* second) {
    if (first == nullptr || second == nullptr) return;
    AcArray<AcRxClass*> held;
    // The status can be ignored: without a record the array stays empty and every enabled rule is
    // tried.
    GetAssociationClasses(first, second->objectId(), held);
    // Works on a copy, so a factory that registers or unregisters rules does not disturb the loop.
    const std::vector<Rule> rules = m_rules;
    for (const Rule& rule : rules) {
        // held lists exact runtime classes, so a rule's keyClass must be the class its constraints
        // report through isA. With a base class as key, the pair would get another constraint on
        // each check.
        if (!rule.enabled || held.contains(rule.keyClass) || rule.factory == nullptr) continue;
        CObjectConstraint* constraint = rule.factory(first, second);
        if (constraint == nullptr) continue;
        // The record took the constraint only on eOk, so otherwise it is freed here.
        if (AddAssociation(first, second->objectId(), constraint) != Acad::eOk) delete constraint;
        QueueModified(second->objectId());
    }
}

// Returns null when there are no application services, so callers have to test the result.
CAssocManager* getAssocManager() {
    CApplicationServices* services = getApplicationServices();
    return services ? services->GetAssocManager() : nullptr;
}

} // namespace Tarvel
