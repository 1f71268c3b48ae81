// Associations between framework objects and the queue of their changes.
//
// An association is an object constraint (dbframe/listeners.h) between a
// first object and a second; the first object keeps its associations in a
// CDbObjectAssoc record ("MEP_OBJECT_ASSOC") at the key "OBJECT_ASSOC" of
// its extension dictionary.
//
// The association manager of the application services collects, while a
// command runs, the changes of framework objects in the current drawing
// (kinds 0 appended, 1 modified with the changed parameters, 2 erased) and
// processes them at the command's end: the listeners are told, the changed
// object's associations evaluated, and the registered rules may associate
// it with the drawing's other tracked entities. One run processes at most
// 1,001 entries; the rest wait for the next run.
//
// A record entry names its constraint's class; reading a record whose
// constraint class is unknown, or no constraint class, answers
// eMakeMeProxy so the record stays a proxy and is written back unchanged:
// no other class is ever made from a drawing's text. A record of more than
// 32,767 entries is refused (eInvalidInput) rather than filed cut short.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "mfc/cstring.h"

#include <vector>

namespace Tarvel {

class CObjectConstraint;
class CParamInfoList;

extern const wchar_t* const kAssocRecordKey; // "OBJECT_ASSOC"

class CDbObjectAssoc : public AcDbObject {
public:
    ACRX_DECLARE_MEMBERS(CDbObjectAssoc);
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 1;
    static constexpr int kMaxEntries = 32767;

    CDbObjectAssoc() = default;
    ~CDbObjectAssoc() override;
    CDbObjectAssoc(const CDbObjectAssoc&) = delete;
    CDbObjectAssoc& operator=(const CDbObjectAssoc&) = delete;

    // Deletes every constraint.
    void Clear();
    // Takes the constraint.
    Acad::ErrorStatus Add(const AcDbObjectId& id, CObjectConstraint* constraint);
    // The classes of the constraints held for the id.
    Acad::ErrorStatus GetClasses(const AcDbObjectId& id, AcArray<AcRxClass*>& classes) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    AcDbObjectId GetIdAt(int index) const { return m_entries[static_cast<size_t>(index)].id; }
    CObjectConstraint* GetConstraintAt(int index) const {
        return m_entries[static_cast<size_t>(index)].constraint;
    }
    // Lets each constraint judge the change for its associated object (open
    // for read); a constraint asking to be removed is deleted.
    void Evaluate(AcDbObject* changed, CParamInfoList* params);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    struct Entry {
        AcDbObjectId id;
        CObjectConstraint* constraint;
    };
    std::vector<Entry> m_entries;
};

// A rule's factory: a new constraint between the two objects, or null.
using AssocRuleFactory = CObjectConstraint* (*)(AcDbObject* first, AcDbObject* second);

class CAssocManager {
public:
    enum EventKind { kAppended = 0, kModified = 1, kErased = 2 };
    static constexpr int kMaxEntriesPerRun = 1001;

    CAssocManager() = default;
    virtual ~CAssocManager();
    CAssocManager(const CAssocManager&) = delete;
    CAssocManager& operator=(const CAssocManager&) = delete;

    // Empties the queue and remembers the working drawing.
    void Reset();
    void SetCommandName(const wchar_t* name) { m_commandName = name ? name : L""; }
    CString GetCommandName() const { return m_commandName; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    AcDbDatabase* GetDatabase() const { return m_db; }

    void RegisterRule(AcRxClass* keyClass, AssocRuleFactory factory);
    void UnregisterRule(AcRxClass* keyClass, AssocRuleFactory factory);

    // Queues an event of the remembered drawing while it is the editor's
    // current drawing: a modification right after one of the same object
    // joins it (the union of the parameters), an append of the object goes
    // before its pending entry, a second erasure joins the first. When the
    // queue takes the list, `params` is set to null.
    void Queue(const AcDbObjectId& id, int kind, CParamInfoList*& params);
    void QueueAppended(const AcDbObjectId& id);
    void QueueModified(const AcDbObjectId& id);
    void QueueErased(const AcDbObjectId& id);
    int GetQueueCount() const { return static_cast<int>(m_queue.size()); }
    // The entry at the index (its list may be null).
    void GetQueueEntry(int index, AcDbObjectId& id, int& kind, const CParamInfoList*& params) const;

    void Process();

    // The record of the object, made (with the extension dictionary) when
    // asked; eKeyNotFound when there is none and none is to be made.
    static Acad::ErrorStatus GetAssocRecordId(AcDbObject* object, AcDbObjectId& recordId, bool create);
    Acad::ErrorStatus AddAssociation(AcDbObject* first, const AcDbObjectId& second,
                                     CObjectConstraint* constraint);
    Acad::ErrorStatus AddAssociation(const AcDbObjectId& first, const AcDbObjectId& second,
                                     CObjectConstraint* constraint);
    Acad::ErrorStatus GetAssociationClasses(AcDbObject* first, const AcDbObjectId& second,
                                            AcArray<AcRxClass*>& classes);
    Acad::ErrorStatus EvaluateAssociations(AcDbObject* object, CParamInfoList* params);
    void CheckAssociations(AcDbObject* first, AcDbObject* second);

private:
    struct Rule {
        AcRxClass* keyClass;
        AssocRuleFactory factory;
        bool enabled;
    };
    struct Entry {
        AcDbObjectId id;
        int kind;
        CParamInfoList* params; // owned, may be null
    };
    void QueueNew(const AcDbObjectId& id, int kind);
    void ProcessEntry(const Entry& entry);

    bool m_enabled = true;
    CString m_commandName;
    AcDbDatabase* m_db = nullptr;
    std::vector<Rule> m_rules;
    std::vector<Entry> m_queue;
};

// The association manager of the application services; null while dbframe
// is not loaded.
CAssocManager* getAssocManager();

} // namespace Tarvel

#pragma GCC visibility pop
