// The framework's data per drawing and the host event reactor that keeps it.
#include "databasedata.h"
#include "databaseinit.h"

#include "dbframe/civildb.h"
#include "dbframe/objrelgraph.h"
#include "dbframe/streamentity.h"

#include "db/dbdict.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"

#include <memory>

namespace Tarvel {

// Keeps one data object for each drawing in step with the host's events. The reactor has the
// manager create the object when a drawing is constructed and delete it before the drawing is
// destroyed; when the initial open completes, it applies the template and fills the relation
// graph. Module-wide pointers hold the manager, the template and the reactor, and lookups by
// drawing go through the manager's pointer, so it must be set before a drawing is initialised. A
// single write-block flag holds back creation and open handling while it is set.
ACRX_CONS_DEFINE_MEMBERS(CDatabaseData, AcRxObject, 1)
ACRX_CONS_DEFINE_MEMBERS(CDatabaseDataZEBBase, CDatabaseData, 1)
ACRX_NO_CONS_DEFINE_MEMBERS(CBaseEventReactor, AcRxEventReactor)

namespace {

// All three are owned here: initDatabaseData makes them, removeDatabaseData deletes them, and
// outside that span they are null, which the getters pass on to their callers.
CDatabaseDataMgr* g_manager = nullptr;
CDatabaseInitData* g_initData = nullptr;
CBaseEventReactor* g_reactor = nullptr;

// Null when the drawing has no data, for example because it was constructed during a write block,
// and also when its data is of another class.
CObjRelGraph* GraphOf(AcDbDatabase* db) {
    auto* data = CDatabaseDataZEBBase::cast(getDatabaseData(db));
    return data ? data->GetObjRelGraph() : nullptr;
}

// The framework entities in model space, read with the drawing.
void CollectModelSpaceEntities(AcDbDatabase* db, AcDbObjectIdArray& ids) {
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it) == Acad::eOk) {
        std::unique_ptr<AcDbBlockTableRecordIterator> owned(it);
        for (; !it->done(); it->step()) {
            AcDbObjectId id;
            if (it->getEntityId(id) != Acad::eOk) continue;
            AcDbObject* object = nullptr;
            if (acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
            // Only ids are gathered and each entity is closed before the next step, so none of
            // them is still held open here when the graph receives the list.
            if (CStreamEntity::cast(object)) ids.append(id);
            object->close();
        }
    }
    space->close();
}

} // namespace

// ---------------------------------------------------------------------------
// The data

CDatabaseDataZEBBase::~CDatabaseDataZEBBase() {
    delete m_graph;
}

void CDatabaseDataZEBBase::initialize() {
    // The graph is built from the stored drawing, so SetDatabase must have run before; a repeated
    // call keeps the existing graph.
    if (m_graph == nullptr) m_graph = new CObjRelGraph(GetDatabase());
}

void CDatabaseDataZEBBase::SetDeepCloning(bool cloning) {
    m_deepCloning = cloning;
    if (m_graph) m_graph->SetCloning(cloning);
}

CDatabaseDataMgr::~CDatabaseDataMgr() {
    for (auto& [db, data] : m_data)
        delete data;
    m_data.clear();
}

CDatabaseData* CDatabaseDataMgr::getData(AcDbDatabase* db) const {
    auto at = m_data.find(db);
    return at == m_data.end() ? nullptr : at->second;
}

void CDatabaseDataMgr::createData(AcDbDatabase* db) {
    // A drawing that already has data is left alone, so attachToOpenDatabases may call this
    // without checking first.
    if (db == nullptr || m_class == nullptr || getData(db)) return;
    AcRxObject* made = m_class->create();
    CDatabaseData* data = CDatabaseData::cast(made);
    if (data == nullptr) {
        delete made;
        return;
    }
    // The order matters: initialize reads the drawing set here. The map entry comes last, so
    // getData still returns null for this drawing while initialize runs.
    data->SetDatabase(db);
    data->initialize();
    m_data.emplace(db, data);
}

bool CDatabaseDataMgr::removeData(AcDbDatabase* db) {
    auto at = m_data.find(db);
    if (at == m_data.end()) return false;
    CDatabaseData* data = at->second;
    // The entry goes before the object, so a lookup made while the data is being destroyed finds
    // nothing instead of a dying object.
    m_data.erase(at);
    delete data;
    return true;
}

// ---------------------------------------------------------------------------
// The event reactor

CBaseEventReactor::CBaseEventReactor(CDatabaseDataMgr* manager, CDatabaseInitData* initData)
    : m_manager(manager), m_initData(initData) {
    acrxEvent->addReactor(this);
}

CBaseEventReactor::~CBaseEventReactor() {
    acrxEvent->removeReactor(this);
}

Acad::ErrorStatus CBaseEventReactor::initializeDatabase(AcDbDatabase* db) {
    if (db == nullptr) return Acad::eNullObjectPointer;
    // The lock is held until the function returns, covering both the template's writes and the
    // scan that follows.
    AcAxDocLock lock(db);
    if (lock.lockStatus() != Acad::eOk) return lock.lockStatus();
    if (m_initData) {
        // With recording off, the template's additions do not become steps the user could undo.
        db->disableUndoRecording(true);
        m_initData->applyTo(db);
        db->disableUndoRecording(false);
    }
    CObjRelGraph* graph = GraphOf(db);
    if (graph == nullptr) return Acad::eOk;
    // What the drawing already holds is tracked quietly: the framework
    // objects under the civil dictionary and the framework entities in model
    // space.
    const AcDbObjectId dictionaryId = GetCivilDictionary(db);
    AcDbDictionary* dictionary = nullptr;
    // A missing or unopenable dictionary skips only this scan; the model space entities are still
    // registered below.
    if (!dictionaryId.isNull() && acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead) == Acad::eOk) {
        graph->ScanDictionary(dictionary);
        dictionary->close();
    }
    AcDbObjectIdArray entities;
    CollectModelSpaceEntities(db, entities);
    graph->AddObjects(entities);
    return Acad::eOk;
}

// Drawings opened before the reactor was registered sent it no events, so this goes through the
// same steps for them: data, opened flag, initialisation.
void CBaseEventReactor::attachToOpenDatabases() {
    std::unique_ptr<AcApDocumentIterator> it(acDocManager->newAcApDocumentIterator());
    for (; it && !it->done(); it->step()) {
        AcDbDatabase* db = it->document() ? it->document()->database() : nullptr;
        if (db == nullptr) continue;
        m_manager->createData(db);
        if (CDatabaseData* data = m_manager->getData(db)) data->SetOpened(true);
        initializeDatabase(db);
    }
}

void CBaseEventReactor::databaseConstructed(AcDbDatabase* db) {
    AcRxEventReactor::databaseConstructed(db);
    if (!m_wblock) m_manager->onDatabaseConstructed(db);
}

void CBaseEventReactor::initialDwgFileOpenComplete(AcDbDatabase* db) {
    AcRxEventReactor::initialDwgFileOpenComplete(db);
    // A drawing opened while the flag is set gets neither the template nor a scan.
    if (m_wblock) return;
    if (CDatabaseData* data = m_manager->getData(db)) data->SetOpened(true);
    initializeDatabase(db);
}

void CBaseEventReactor::databaseToBeDestroyed(AcDbDatabase* db) {
    AcRxEventReactor::databaseToBeDestroyed(db);
    m_manager->removeData(db);
    m_wblock = false;
}

// The beginWblock calls already receive the target drawing, so it exists by then. Setting the flag
// at this earlier notice is what lets databaseConstructed hold back data for a target constructed
// in between.
void CBaseEventReactor::wblockNotice(AcDbDatabase* db) {
    AcRxEventReactor::wblockNotice(db);
    m_wblock = true;
}

void CBaseEventReactor::beginWblock(AcDbDatabase* to, AcDbDatabase* from,
                                    const AcGePoint3d*& insertionPoint) {
    AcRxEventReactor::beginWblock(to, from, insertionPoint);
    m_wblock = true;
}

void CBaseEventReactor::beginWblock(AcDbDatabase* to, AcDbDatabase* from, AcDbObjectId blockId) {
    AcRxEventReactor::beginWblock(to, from, blockId);
    m_wblock = true;
}

void CBaseEventReactor::beginWblock(AcDbDatabase* to, AcDbDatabase* from) {
    AcRxEventReactor::beginWblock(to, from);
    m_wblock = true;
}

void CBaseEventReactor::beginWblockObjects(AcDbDatabase* from, AcDbIdMapping& map) {
    AcRxEventReactor::beginWblockObjects(from, map);
    m_wblock = true;
}

void CBaseEventReactor::abortWblock(AcDbDatabase* to) {
    AcRxEventReactor::abortWblock(to);
    m_wblock = false;
}

void CBaseEventReactor::endWblock(AcDbDatabase* to) {
    AcRxEventReactor::endWblock(to);
    m_wblock = false;
}

// The destination is taken from the mapping because the abort and end events bring no drawing;
// beginning and ending thus reach the same data. A destination without data is passed over.
void CBaseEventReactor::SetDeepCloning(AcDbIdMapping& map, bool cloning) {
    AcDbDatabase* dest = nullptr;
    if (map.destDb(dest) != Acad::eOk) return;
    if (auto* data = CDatabaseDataZEBBase::cast(m_manager->getData(dest))) data->SetDeepCloning(cloning);
}

void CBaseEventReactor::beginDeepClone(AcDbDatabase* to, AcDbIdMapping& map) {
    AcRxEventReactor::beginDeepClone(to, map);
    SetDeepCloning(map, true);
}

void CBaseEventReactor::beginDeepCloneXlation(AcDbIdMapping& map, Acad::ErrorStatus* status) {
    AcRxEventReactor::beginDeepCloneXlation(map, status);
    m_deepCloneXlation = true;
}

void CBaseEventReactor::abortDeepClone(AcDbIdMapping& map) {
    AcRxEventReactor::abortDeepClone(map);
    SetDeepCloning(map, false);
}

void CBaseEventReactor::endDeepClone(AcDbIdMapping& map) {
    AcRxEventReactor::endDeepClone(map);
    SetDeepCloning(map, false);
    m_deepCloneXlation = false;
}

// ---------------------------------------------------------------------------
// Module start and end

void initDatabaseData() {
    if (g_manager) return;
    g_manager = new CDatabaseDataMgr(CDatabaseDataZEBBase::desc());
    g_initData = new CDatabaseInitData;
    // A failed load can leave a bare set-up behind; setDefaults clears that before it fills in the
    // built-in values.
    if (!g_initData->load(DatabaseTemplatePath())) g_initData->setDefaults();
    g_reactor = new CBaseEventReactor(g_manager, g_initData);
    // Needs g_manager already set, since initializeDatabase finds the graph through
    // getDatabaseData and would otherwise register nothing.
    g_reactor->attachToOpenDatabases();
}

void removeDatabaseData() {
    // The reactor goes first: its destructor leaves the notifier, so no event can reach the
    // manager or template it points to once they are deleted.
    delete g_reactor;
    g_reactor = nullptr;
    delete g_manager;
    g_manager = nullptr;
    delete g_initData;
    g_initData = nullptr;
}

CDatabaseData* getDatabaseData(AcDbDatabase* db) {
    return g_manager ? g_manager->getData(db) : nullptr;
}

CBaseEventReactor* getBaseEventReactor() {
    return g_reactor;
}

CDatabaseInitData* getDatabaseInitData() {
    return g_initData;
}

} // namespace Tarvel
