/*
 * Keeps a stack of allocation steps and owns, through raw pointers, both these and the attached
 * observers. One allocation may push several steps, and undoing it pops them newest first until
 * the step marked as its first has been restored.
 */
#include "haulplan/model/allocsubject.h"
#include "haulplan/model/allocdrawables.h"

#include <new>

CAllocationSubject::~CAllocationSubject() {
    for (CObserver* observer : m_observers) delete observer;
    DiscardUndoSteps();
}

// Takes ownership: the destructor deletes the observer, so it must not be attached twice or
// deleted elsewhere.
void CAllocationSubject::AttachObserver(CObserver* observer) {
    if (observer) m_observers.push_back(observer);
}

// The returned pointer stays owned here and is valid until the step is undone or discarded; it is
// null if the step cannot be allocated.
AllocationUndoStep* CAllocationSubject::PushUndoStep(AllocationUndoStep step) {
    auto* kept = new (std::nothrow) AllocationUndoStep(step);
    if (kept) m_undoSteps.push_back(kept);
    return kept;
}

void CAllocationSubject::UndoLastAllocation() {
    while (!m_undoSteps.empty()) {
        AllocationUndoStep* step = m_undoSteps.back();
        m_undoSteps.pop_back();
        if (step->source && step->target) {
            step->source->SetRecord(step->sourceRecord);
            if (step->sourceCompanion) step->sourceCompanion->SetRecord(step->sourceRecord);
            step->target->SetRecord(step->targetRecord);
            if (step->targetCompanion) step->targetCompanion->SetRecord(step->targetRecord);
        }
        const bool first = step->firstStep == 1 || step->firstStep == -1;
        delete step;
        if (first) break;
    }
}

void CAllocationSubject::DiscardUndoSteps() {
    for (AllocationUndoStep* step : m_undoSteps) delete step;
    m_undoSteps.clear();
}
