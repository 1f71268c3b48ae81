// The module's per-document data: the entity reactor list of each open
// drawing. A window that watches drawing entities attaches a transient
// reactor to each and records the pair (allocated by that window) in the
// current drawing's list; the list owns the reactors: clearing it, or the
// drawing's closing, detaches each from its entity (erased ones too) and
// deletes it. A copy of a list is empty: reactors are never shared.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ed/acdocman.h"
#include "ed/aceditor.h"
#include "ge/acarray.h"

#include <map>
#include <memory>

class AcApDocument;
class AcDbObjectReactor;

struct EntityReactorPair {
    AcDbObjectId entityId;
    AcDbObjectReactor* reactor = nullptr; // owned by the list; may be null
};

class CDocData {
public:
    CDocData() : m_pairs(0, 8) {}
    CDocData(const CDocData&) : m_pairs(0, 8) {}
    CDocData& operator=(const CDocData& other);
    ~CDocData();

    // Detaches and deletes every reactor, in order; an entity that cannot be
    // opened is left alone, its reactor still deleted. The length becomes 0.
    void Clear();
    void Add(EntityReactorPair* pair) { m_pairs.append(pair); }
    AcArray<EntityReactorPair*>& Pairs() { return m_pairs; }

private:
    AcArray<EntityReactorPair*> m_pairs;
};

// One data object per open drawing, made on first use and destroyed when
// the drawing closes.
template <class T> class AsdkDataManager : public AcApDocManagerReactor {
public:
    AsdkDataManager() { acedEditor->addDocManagerReactor(this); }
    ~AsdkDataManager() override { acedEditor->removeDocManagerReactor(this); }
    AsdkDataManager(const AsdkDataManager&) = delete;
    AsdkDataManager& operator=(const AsdkDataManager&) = delete;

    T& docData(AcApDocument* doc) { return m_data[doc]; }
    T& docData() { return docData(acDocManager->curDocument()); }
    bool hasData(AcApDocument* doc) const { return m_data.count(doc) != 0; }
    void documentToBeDestroyed(AcApDocument* doc) override { m_data.erase(doc); }

private:
    std::map<AcApDocument*, T> m_data;
};

#pragma GCC visibility pop
