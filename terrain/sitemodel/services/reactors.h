// The land model's reactors. The event reactor initialises every drawing
// whose file has been opened (not the ones the host opens to paste from),
// remembers the drawings it initialised until they are destroyed and owns
// the relation messages it registered with each drawing's relation graph
// (taken back from the graph when the reactor goes, deleted with the
// drawing). The database reactor initialises
// a drawing again once the host has resurrected the module's proxies in it,
// and then leaves that drawing.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "db/rxevent.h"
#include "dbframe/objrelgraph.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class CSitemodelEventReactor : public AcRxEventReactor {
public:
    ACRX_DECLARE_MEMBERS(CSitemodelEventReactor);
    // Adds itself to the host's event object.
    CSitemodelEventReactor();
    // Removes itself.
    ~CSitemodelEventReactor() override;
    CSitemodelEventReactor(const CSitemodelEventReactor&) = delete;
    CSitemodelEventReactor& operator=(const CSitemodelEventReactor&) = delete;

    bool IsDatabaseInited(const AcDbDatabase* db) const;
    // The per-drawing initialisation: the document lock's status when the
    // drawing cannot be locked (nothing done then), else 0.
    Acad::ErrorStatus InitDatabase(AcDbDatabase* db);
    // InitDatabase for the host's working drawing, then the services'
    // database reactor added to it.
    void InitWorkingDatabase();

    // The objects of the drawing awaiting upgrade, in the order they were
    // listed (sitemodel/model/upgrades.h).
    void AddPendingUpgrade(const AcDbDatabase* db, const AcDbObjectId& id);
    const std::vector<AcDbObjectId>& PendingUpgrades(const AcDbDatabase* db) const;
    // The relation messages registered with the drawing's graph.
    int MessageCount(const AcDbDatabase* db) const;

    void initialDwgFileOpenComplete(AcDbDatabase* db) override;
    void databaseConstructed(AcDbDatabase* db) override;
    void databaseToBeDestroyed(AcDbDatabase* db) override;

private:
    using Messages = std::vector<std::unique_ptr<Tarvel::CObjRelMsgObject>>;
    // Registers new relation messages with the drawing's graph, then drops
    // the ones they replace.
    void RegisterMessages(AcDbDatabase* db);

    bool m_registered = false;
    std::set<const AcDbDatabase*> m_inited;
    std::map<AcDbDatabase*, Messages> m_messages;
};

class CSitemodelDatabaseReactor : public AcDbDatabaseReactor {
public:
    ACRX_DECLARE_MEMBERS(CSitemodelDatabaseReactor);
    CSitemodelDatabaseReactor() = default;
    // Leaves every drawing it was added to that is still alive.
    ~CSitemodelDatabaseReactor() override;
    CSitemodelDatabaseReactor(const CSitemodelDatabaseReactor&) = delete;
    CSitemodelDatabaseReactor& operator=(const CSitemodelDatabaseReactor&) = delete;

    void AttachTo(AcDbDatabase* db);
    void DetachFrom(const AcDbDatabase* db);
    bool IsAttachedTo(const AcDbDatabase* db) const { return m_attached.count(db) > 0; }
    // A drawing going away: forgotten without touching it.
    void Forget(const AcDbDatabase* db) { m_attached.erase(db); }

    void proxyResurrectionCompleted(const AcDbDatabase* db, const wchar_t* appname,
                                    AcDbObjectIdArray& objects) override;

private:
    std::set<const AcDbDatabase*> m_attached;
};

#pragma GCC visibility pop
