// The current document locked for write for a while.
#pragma once
#pragma GCC visibility push(default)

#include "ed/acdocman.h"

namespace roadframe {

// The current document locked for write while it lives; without a document
// or a lock the work goes on unlocked.
class DocWriteLock {
public:
    DocWriteLock() {
        AcApDocManager* manager = acDocManager;
        m_doc = manager ? manager->curDocument() : nullptr;
        m_locked = m_doc && manager->lockDocument(m_doc, AcAp::kWrite, nullptr, nullptr, true) == Acad::eOk;
    }
    ~DocWriteLock() {
        if (m_locked) acDocManager->unlockDocument(m_doc);
    }
    DocWriteLock(const DocWriteLock&) = delete;
    DocWriteLock& operator=(const DocWriteLock&) = delete;

private:
    AcApDocument* m_doc = nullptr;
    bool m_locked = false;
};

} // namespace roadframe

#pragma GCC visibility pop
