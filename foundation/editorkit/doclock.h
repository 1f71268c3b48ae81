// The scoped write lock of a drawing's document, for code that changes a
// drawing from outside a command (a modeless dialog, a palette, a reactor).
//
// CDocLockWrite locks the document of a database for writing, and on request
// makes it the current document; Release, Restore or the destructor undo
// exactly what this object did: a lock this application held before (inside
// a command, say) is never released, and the document that was current when
// the object was built comes back. A copy holds nothing: only the object that
// took the lock or made the document current undoes it, so a document is
// never unlocked twice.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

class AcApDocument;
class AcDbDatabase;

namespace Tarvel {

class CDocLockWrite {
public:
    CDocLockWrite();
    explicit CDocLockWrite(AcDbDatabase* db);
    // Same database, document and previous document; holds nothing.
    CDocLockWrite(const CDocLockWrite& other);
    CDocLockWrite& operator=(const CDocLockWrite& other);
    // Releases the lock this object took and switches back (errors ignored).
    virtual ~CDocLockWrite();

    // Locks the document of `db` (releasing the lock on another database's
    // document first).
    virtual Acad::ErrorStatus Lock(AcDbDatabase* db);
    // Locks the document for writing unless this application holds a write
    // lock on it already; a failure is shown in the host-error box.
    virtual Acad::ErrorStatus Lock();
    virtual Acad::ErrorStatus LockAndMakeCurrent(AcDbDatabase* db);
    // Locks the document and makes it current (not activated); on the
    // current document the same as Lock.
    virtual Acad::ErrorStatus LockAndMakeCurrent();
    // Unlocks what this object locked; a failure is shown and returned.
    virtual Acad::ErrorStatus Release();
    // Release, then the previous document current again.
    virtual Acad::ErrorStatus Restore();

    AcDbDatabase* database() const { return m_db; }
    AcApDocument* document() const { return m_doc; }
    bool isLocked() const { return m_locked; }
    bool isSwitched() const { return m_switched; }

private:
    void setDatabase(AcDbDatabase* db);
    bool heldForWrite() const;

    AcDbDatabase* m_db = nullptr;
    AcApDocument* m_doc = nullptr;
    bool m_locked = false;
    bool m_switched = false;
    AcApDocument* m_previous = nullptr;
};

} // namespace Tarvel

#pragma GCC visibility pop
