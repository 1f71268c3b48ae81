// The framework's state per drawing and the host event reactor that keeps
// it: a drawing's data (its relation graph and flags) lives from the
// drawing's construction to its destruction; drawings made while a write
// block runs get none. Private to the module.
#pragma once
#pragma GCC visibility push(default)

#include "db/rxevent.h"
#include "rx/rxobject.h"

#include <unordered_map>

class AcDbDatabase;

namespace Tarvel {

class CDatabaseInitData;
class CObjRelGraph;

class CDatabaseData : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(CDatabaseData);
    CDatabaseData() = default;
    ~CDatabaseData() override = default;
    CDatabaseData(const CDatabaseData&) = delete;
    CDatabaseData& operator=(const CDatabaseData&) = delete;

    AcDbDatabase* GetDatabase() const { return m_db; }
    void SetDatabase(AcDbDatabase* db) { m_db = db; }
    // Set once the drawing's initial open has completed (or the module was
    // attached to it already open).
    bool IsOpened() const { return m_opened; }
    void SetOpened(bool opened) { m_opened = opened; }
    // Called once after the drawing has been set.
    virtual void initialize() {}

private:
    AcDbDatabase* m_db = nullptr;
    bool m_opened = false;
};

// The framework's kind: the drawing's relation graph and the deep-clone
// flag.
class CDatabaseDataZEBBase : public CDatabaseData {
public:
    ACRX_DECLARE_MEMBERS(CDatabaseDataZEBBase);
    CDatabaseDataZEBBase() = default;
    ~CDatabaseDataZEBBase() override;

    // Makes the relation graph of the drawing.
    void initialize() override;
    CObjRelGraph* GetObjRelGraph() const { return m_graph; }
    bool IsDeepCloning() const { return m_deepCloning; }
    // Also the graph's clone flag.
    void SetDeepCloning(bool cloning);

private:
    CObjRelGraph* m_graph = nullptr;
    bool m_deepCloning = false;
};

// The map from drawing to its data, of the configured class.
class CDatabaseDataMgr {
public:
    explicit CDatabaseDataMgr(AcRxClass* dataClass) : m_class(dataClass) {}
    virtual ~CDatabaseDataMgr();
    CDatabaseDataMgr(const CDatabaseDataMgr&) = delete;
    CDatabaseDataMgr& operator=(const CDatabaseDataMgr&) = delete;

    virtual CDatabaseData* getData(AcDbDatabase* db) const;
    // Nothing when the drawing has data or the class makes no CDatabaseData.
    virtual void createData(AcDbDatabase* db);
    virtual void onDatabaseConstructed(AcDbDatabase* db) { createData(db); }
    // False when the drawing had no data.
    virtual bool removeData(AcDbDatabase* db);

private:
    AcRxClass* m_class;
    std::unordered_map<AcDbDatabase*, CDatabaseData*> m_data;
};

class CBaseEventReactor : public AcRxEventReactor {
public:
    ACRX_DECLARE_MEMBERS(CBaseEventReactor);
    // Joins the host's event notifier; the destructor leaves it. Neither
    // is owned.
    CBaseEventReactor(CDatabaseDataMgr* manager, CDatabaseInitData* initData);
    ~CBaseEventReactor() override;
    CBaseEventReactor(const CBaseEventReactor&) = delete;
    CBaseEventReactor& operator=(const CBaseEventReactor&) = delete;

    bool inDeepCloneTranslation() const { return m_deepCloneXlation; }
    bool inWblock() const { return m_wblock; }
    // Applies the template (undo recording off) and registers what the
    // drawing already holds with its relation graph; the lock's failure,
    // else eOk.
    Acad::ErrorStatus initializeDatabase(AcDbDatabase* db);
    // Data, the opened flag and initialisation for every open drawing.
    void attachToOpenDatabases();

    void databaseConstructed(AcDbDatabase* db) override;
    void initialDwgFileOpenComplete(AcDbDatabase* db) override;
    void databaseToBeDestroyed(AcDbDatabase* db) override;
    void wblockNotice(AcDbDatabase* db) override;
    void beginWblock(AcDbDatabase* to, AcDbDatabase* from, const AcGePoint3d*& insertionPoint) override;
    void beginWblock(AcDbDatabase* to, AcDbDatabase* from, AcDbObjectId blockId) override;
    void beginWblock(AcDbDatabase* to, AcDbDatabase* from) override;
    void beginWblockObjects(AcDbDatabase* from, AcDbIdMapping& map) override;
    void abortWblock(AcDbDatabase* to) override;
    void endWblock(AcDbDatabase* to) override;
    void beginDeepClone(AcDbDatabase* to, AcDbIdMapping& map) override;
    void beginDeepCloneXlation(AcDbIdMapping& map, Acad::ErrorStatus* status) override;
    void abortDeepClone(AcDbIdMapping& map) override;
    void endDeepClone(AcDbIdMapping& map) override;

private:
    void SetDeepCloning(AcDbIdMapping& map, bool cloning);

    CDatabaseDataMgr* m_manager;
    CDatabaseInitData* m_initData;
    bool m_wblock = false;
    bool m_deepCloneXlation = false;
};

// Made by the services at the module's load, removed at its unload.
void initDatabaseData();
void removeDatabaseData();
// The drawing's data while the module is loaded, else null.
CDatabaseData* getDatabaseData(AcDbDatabase* db);
// The event reactor while the module is loaded, else null.
CBaseEventReactor* getBaseEventReactor();
// The drawing template while the module is loaded, else null.
CDatabaseInitData* getDatabaseInitData();

} // namespace Tarvel

#pragma GCC visibility pop
