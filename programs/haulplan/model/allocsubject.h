// The base of the allocation model: the scene it draws into (not owned),
// the stake records, the section rows, the observers it owns and the undo
// steps of its allocations, newest on top.
#pragma once
#pragma GCC visibility push(default)

#include "haulplan/model/allocrecords.h"

#include <vector>

class CDbDatabase;
class CListCtrl;
class CAllocationManager;

class CObserver {
public:
    virtual ~CObserver() = default;
    // Nothing calls it: the model refreshes its windows by direct calls.
    virtual void Update() {}
};

// Ties the model to the main frame's list of operations.
class CObserverInfomation : public CObserver {
public:
    ~CObserverInfomation() override = default;
    void SetSubject(CAllocationManager* subject) { m_subject = subject; }
    void SetOperationList(CListCtrl* list) { m_operationList = list; }

private:
    CAllocationManager* m_subject = nullptr;
    CListCtrl* m_operationList = nullptr;
};

class CAllocationSubject {
public:
    explicit CAllocationSubject(CDbDatabase* scene) : m_scene(scene) {}
    CAllocationSubject(const CAllocationSubject&) = delete;
    CAllocationSubject& operator=(const CAllocationSubject&) = delete;
    // Deletes the observers, then the undo steps.
    virtual ~CAllocationSubject();

    // Takes the observer over; null is ignored.
    void AttachObserver(CObserver* observer);
    // A copy of the step on top of the stack; null (nothing pushed) when it
    // cannot be allocated.
    AllocationUndoStep* PushUndoStep(AllocationUndoStep step);
    // Takes back every step of the last allocation, down to and including
    // its first step (flag 1 or -1).
    void UndoLastAllocation();
    void DiscardUndoSteps();
    std::size_t UndoStepCount() const { return m_undoSteps.size(); }

protected:
    CDbDatabase* m_scene = nullptr;
    std::vector<StakeAllocationRecord> m_stakeRecords;
    std::vector<SectionAreaRow> m_sectionRows;
    std::vector<CObserver*> m_observers;
    std::vector<AllocationUndoStep*> m_undoSteps;
};

#pragma GCC visibility pop
