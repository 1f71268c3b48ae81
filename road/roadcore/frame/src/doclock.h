// A write lock on the host's current document, held while the object lives
// (none when there is no document or the lock is refused).
#pragma once

#include "ed/acdocman.h"

class CurrentDocLock {
public:
    CurrentDocLock() : m_doc(acDocManager ? acDocManager->curDocument() : nullptr) {
        if (m_doc && acDocManager->lockDocument(m_doc, AcAp::kWrite) != Acad::eOk) m_doc = nullptr;
    }
    ~CurrentDocLock() {
        if (m_doc) acDocManager->unlockDocument(m_doc);
    }
    CurrentDocLock(const CurrentDocLock&) = delete;
    CurrentDocLock& operator=(const CurrentDocLock&) = delete;

private:
    AcApDocument* m_doc;
};
