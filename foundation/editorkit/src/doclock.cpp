// The scoped document lock.
#include "editorkit/doclock.h"

#include "dbframe/messages.h"

#include "ed/acdocman.h"

namespace Tarvel {

CDocLockWrite::CDocLockWrite() : m_previous(acDocManager->curDocument()) {}

CDocLockWrite::CDocLockWrite(AcDbDatabase* db)
    : m_db(db), m_doc(db ? acDocManager->document(db) : nullptr), m_previous(acDocManager->curDocument()) {}

CDocLockWrite::CDocLockWrite(const CDocLockWrite& other)
    : m_db(other.m_db), m_doc(other.m_doc), m_previous(other.m_previous) {}

CDocLockWrite& CDocLockWrite::operator=(const CDocLockWrite& other) {
    if (this == &other) return *this;
    // What this object holds stays its own to undo; the copy takes over the
    // target only.
    Restore();
    m_db = other.m_db;
    m_doc = other.m_doc;
    m_previous = other.m_previous;
    m_locked = false;
    m_switched = false;
    return *this;
}

CDocLockWrite::~CDocLockWrite() {
    if (m_locked && m_doc) acDocManager->unlockDocument(m_doc);
    if (m_switched && m_previous) acDocManager->setCurDocument(m_previous, AcAp::kNone, false);
}

void CDocLockWrite::setDatabase(AcDbDatabase* db) {
    m_db = db;
    m_doc = db ? acDocManager->document(db) : nullptr;
}

bool CDocLockWrite::heldForWrite() const {
    return m_doc && m_doc->myLockMode() != AcAp::kNotLocked && (m_doc->myLockMode() & AcAp::kWrite) != 0;
}

Acad::ErrorStatus CDocLockWrite::Lock(AcDbDatabase* db) {
    if (db != m_db) {
        Acad::ErrorStatus es = Release();
        if (es != Acad::eOk) return es;
        m_locked = false;
        setDatabase(db);
    }
    return Lock();
}

Acad::ErrorStatus CDocLockWrite::Lock() {
    if (!m_doc || heldForWrite()) return Acad::eOk;
    Acad::ErrorStatus es = acDocManager->lockDocument(m_doc, AcAp::kWrite, nullptr, nullptr, true);
    if (es != Acad::eOk) {
        ShowAcadError(es);
        return es;
    }
    m_locked = true;
    return Acad::eOk;
}

Acad::ErrorStatus CDocLockWrite::LockAndMakeCurrent(AcDbDatabase* db) {
    if (db != m_db) {
        Acad::ErrorStatus es = Release();
        if (es != Acad::eOk) return es;
        m_locked = false;
        setDatabase(db);
    }
    return LockAndMakeCurrent();
}

Acad::ErrorStatus CDocLockWrite::LockAndMakeCurrent() {
    if (!m_doc) return Acad::eOk;
    if (m_doc == acDocManager->curDocument()) return Lock();
    if (!heldForWrite()) {
        Acad::ErrorStatus es = acDocManager->lockDocument(m_doc, AcAp::kWrite, nullptr, nullptr, true);
        if (es != Acad::eOk) return es;
        m_locked = true;
    }
    Acad::ErrorStatus es = acDocManager->setCurDocument(m_doc, AcAp::kNone, false);
    if (es == Acad::eOk) m_switched = true;
    return es;
}

Acad::ErrorStatus CDocLockWrite::Release() {
    if (!m_doc || !m_locked) return Acad::eOk;
    Acad::ErrorStatus es = acDocManager->unlockDocument(m_doc);
    if (es != Acad::eOk) {
        ShowAcadError(es);
        return es;
    }
    m_locked = false;
    return Acad::eOk;
}

Acad::ErrorStatus CDocLockWrite::Restore() {
    if (!m_doc) return Acad::eOk;
    if (m_locked) {
        Acad::ErrorStatus es = Release();
        if (es != Acad::eOk) return es;
    }
    if (m_switched) {
        Acad::ErrorStatus es = acDocManager->setCurDocument(m_previous, AcAp::kNone, false);
        if (es != Acad::eOk) {
            ShowAcadError(es);
            return es;
        }
        m_switched = false;
    }
    return Acad::eOk;
}

} // namespace Tarvel
