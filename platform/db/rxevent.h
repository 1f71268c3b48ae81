// Process-wide database events: a reactor added to acrxEvent hears databases
// being made and destroyed, saved, and cloned (deep clone, wblock, insert).
// Cloning: beginDeepClone (the id map still empty), beginDeepCloneXlation
// (everything copied, references not yet translated; a reactor may set the
// status to end the clone), then endDeepClone, or abortDeepClone when it
// fails. wblockCloneObjects adds beginWblockObjects after beginDeepClone;
// insert is framed by beginInsert and endInsert, with otherInsert once its
// objects are copied; AcDbDatabase::wblock says its order.
// In the host's order: databaseConstructed when a database is made (before a
// drawing's objects are read into it), initialDwgFileOpenComplete once a
// drawing file has been read into it (acdbDxfReadBuffer and the readers built
// on it) or a new document's drawing has its default objects.
#pragma once
#pragma GCC visibility push(default)

#include "base/guard.h"
#include "db/dbmain.h"

class AcDbIdMapping;

class AcRxEventReactor : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcRxEventReactor);

public:
    virtual void dwgFileOpened(AcDbDatabase* db, const wchar_t* fileName) {}
    virtual void initialDwgFileOpenComplete(AcDbDatabase* db) {}
    virtual void databaseConstructed(AcDbDatabase* db) {}
    virtual void databaseToBeDestroyed(AcDbDatabase* db) {}
    virtual void beginSave(AcDbDatabase* db, const wchar_t* intendedName) {}
    virtual void saveComplete(AcDbDatabase* db, const wchar_t* actualName) {}
    virtual void abortSave(AcDbDatabase* db) {}
    virtual void beginInsert(AcDbDatabase* to, const wchar_t* blockName, AcDbDatabase* from) {}
    virtual void beginInsert(AcDbDatabase* to, const AcGeMatrix3d& xform, AcDbDatabase* from) {}
    // An insert's objects are copied (the map answers each source id with
    // its copy); before endInsert.
    virtual void otherInsert(AcDbDatabase* to, AcDbIdMapping& map, AcDbDatabase* from) {}
    virtual void endInsert(AcDbDatabase* to) {}
    virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from, const AcGePoint3d*& insertionPoint) {}
    virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from, AcDbObjectId blockId) {}
    virtual void beginWblock(AcDbDatabase* to, AcDbDatabase* from) {}
    virtual void beginWblockObjects(AcDbDatabase* from, AcDbIdMapping& map) {}
    // A write block's objects are copied; its references are not translated
    // yet (just before beginDeepCloneXlation).
    virtual void otherWblock(AcDbDatabase* to, AcDbIdMapping& map, AcDbDatabase* from) {}
    virtual void endWblock(AcDbDatabase* to) {}
    virtual void abortWblock(AcDbDatabase* to) {}
    // Before a write block of the database makes its target drawing.
    virtual void wblockNotice(AcDbDatabase* db) {}
    virtual void beginDeepClone(AcDbDatabase* to, AcDbIdMapping& map) {}
    virtual void beginDeepCloneXlation(AcDbIdMapping& map, Acad::ErrorStatus* status) {}
    virtual void abortDeepClone(AcDbIdMapping& map) {}
    virtual void endDeepClone(AcDbIdMapping& map) {}
};

class AcRxEvent : public AcRxObject {
    ACRX_DECLARE_MEMBERS(AcRxEvent);

public:
    AcRxEvent();
    ~AcRxEvent() override;
    void addReactor(AcRxEventReactor* r);
    void removeReactor(AcRxEventReactor* r);
    // Calls f on each reactor (in the order they were added); one that
    // throws is reported and the others are still told.
    template <class F> void fire(F&& f) {
        for (AcRxEventReactor* r : snapshot())
            platform::GuardedCall(L"database event reactor", [&] { f(r); });
    }

private:
    AcArray<AcRxEventReactor*> snapshot() const;
    struct Impl;
    Impl* mImpl;
};

AcRxEvent* acrxEventPtr();
#define acrxEvent (acrxEventPtr())

#pragma GCC visibility pop
