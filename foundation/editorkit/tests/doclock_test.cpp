// The scoped document lock: what it locks and switches it undoes, and only
// that.
#include "editorkit/doclock.h"

#include "base/interaction.h"
#include "ed/acdocman.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

namespace {

using Tarvel::CDocLockWrite;

// Starts with one drawing, kept in first, which is also the one Db() belongs to. Tests that need a
// switch of documents open a second one themselves.
class DocLock : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        first = acDocManager->curDocument();
        ASSERT_NE(first, nullptr);
    }
    // A second drawing; the first one current again.
    AcApDocument* OpenSecond() {
        // The new document becomes current on creation, which is how its pointer is fetched.
        // Making first current again leaves LockAndMakeCurrent(second) something to switch.
        EXPECT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        AcApDocument* second = acDocManager->curDocument();
        acDocManager->setCurDocument(first);
        return second;
    }
    // Asks the document, not the lock object, so it also sees locks taken by others.
    static bool Locked(AcApDocument* doc) { return doc->myLockMode() != AcAp::kNotLocked; }

    AcApDocument* first = nullptr;
};

TEST_F(DocLock, LockIsUndoneByTheDestructorAndByRelease) {
    {
        CDocLockWrite lock(Db());
        ASSERT_EQ(lock.Lock(), Acad::eOk);
        EXPECT_TRUE(lock.isLocked());
        EXPECT_TRUE(Locked(first));
    }
    EXPECT_FALSE(Locked(first));

    // Outlives its own Release: the destructor then finds nothing held, just like the second
    // Release call.
    CDocLockWrite lock(Db());
    ASSERT_EQ(lock.Lock(), Acad::eOk);
    EXPECT_EQ(lock.Release(), Acad::eOk);
    EXPECT_FALSE(Locked(first));
    EXPECT_EQ(lock.Release(), Acad::eOk); // nothing held: nothing to undo
}

TEST_F(DocLock, ALockHeldBeforeIsNeverReleased) {
    // Stands for a caller further up that already has write access. Lock() then succeeds without
    // taking a lock, so isLocked() means "this object holds one", not "the document is locked".
    ASSERT_EQ(acDocManager->lockDocument(first, AcAp::kWrite), Acad::eOk);
    {
        CDocLockWrite lock(Db());
        EXPECT_EQ(lock.Lock(), Acad::eOk);
        EXPECT_FALSE(lock.isLocked());
        EXPECT_EQ(lock.LockAndMakeCurrent(), Acad::eOk);
        EXPECT_FALSE(lock.isSwitched());
    }
    // The object's destructor has run by now and must have left the caller's lock in place.
    EXPECT_TRUE(Locked(first));
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
    EXPECT_FALSE(Locked(first));
}

TEST_F(DocLock, LockAndMakeCurrentSwitchesAndRestoreComesBack) {
    AcApDocument* second = OpenSecond();
    {
        CDocLockWrite lock(second->database());
        ASSERT_EQ(lock.LockAndMakeCurrent(), Acad::eOk);
        EXPECT_TRUE(lock.isLocked());
        EXPECT_TRUE(lock.isSwitched());
        EXPECT_EQ(acDocManager->curDocument(), second);
        EXPECT_TRUE(Locked(second));
        // Undoes both steps, the lock and the switch, and clears the flags, so the destructor at
        // the closing brace has nothing left to do.
        EXPECT_EQ(lock.Restore(), Acad::eOk);
        EXPECT_EQ(acDocManager->curDocument(), first);
        EXPECT_FALSE(Locked(second));
        EXPECT_FALSE(lock.isSwitched());
    }
    EXPECT_EQ(acDocManager->curDocument(), first);

    // The destructor does the same.
    {
        CDocLockWrite lock(second->database());
        ASSERT_EQ(lock.LockAndMakeCurrent(), Acad::eOk);
    }
    EXPECT_EQ(acDocManager->curDocument(), first);
    EXPECT_FALSE(Locked(second));
}

TEST_F(DocLock, LockAndMakeCurrentOnTheCurrentDocumentOnlyLocks) {
    // A second document exists but is not current, so a needless switch would show.
    OpenSecond();
    CDocLockWrite lock(Db());
    ASSERT_EQ(lock.LockAndMakeCurrent(), Acad::eOk);
    EXPECT_TRUE(lock.isLocked());
    EXPECT_FALSE(lock.isSwitched());
    EXPECT_EQ(lock.Restore(), Acad::eOk);
    EXPECT_EQ(acDocManager->curDocument(), first);
    EXPECT_FALSE(Locked(first));
}

TEST_F(DocLock, LockingAnotherDatabaseReleasesTheFirstDocument) {
    AcApDocument* second = OpenSecond();
    CDocLockWrite lock(Db());
    ASSERT_EQ(lock.Lock(), Acad::eOk);
    // One object serves one document at a time: turning to another database first gives up the
    // lock on the old one. Otherwise first would stay locked with nobody left to release it.
    ASSERT_EQ(lock.Lock(second->database()), Acad::eOk);
    EXPECT_FALSE(Locked(first));
    EXPECT_TRUE(Locked(second));
    EXPECT_EQ(lock.document(), second);
    EXPECT_EQ(lock.Release(), Acad::eOk);
    EXPECT_FALSE(Locked(second));
}

TEST_F(DocLock, ANullDatabaseDoesNothingAndSucceeds) {
    CDocLockWrite lock(nullptr);
    CDocLockWrite none;
    // An object built on a null database and one built without any behave alike: every call
    // reports success, so callers need no check of their own.
    for (CDocLockWrite* l : {&lock, &none}) {
        EXPECT_EQ(l->Lock(), Acad::eOk);
        EXPECT_EQ(l->LockAndMakeCurrent(), Acad::eOk);
        EXPECT_EQ(l->Release(), Acad::eOk);
        EXPECT_EQ(l->Restore(), Acad::eOk);
        EXPECT_FALSE(l->isLocked());
    }
    EXPECT_FALSE(Locked(first));
    EXPECT_EQ(acDocManager->curDocument(), first);
}

// Two objects undoing one lock would unlock the document twice (a lock of
// someone else lost); a copy holds nothing.
TEST_F(DocLock, ACopyNeverUnlocksTheDocumentASecondTime) {
    ASSERT_EQ(acDocManager->lockDocument(first, AcAp::kRead), Acad::eOk); // someone else's lock
    {
        CDocLockWrite lock(Db());
        ASSERT_EQ(lock.Lock(), Acad::eOk);
        CDocLockWrite copy(lock);
        EXPECT_FALSE(copy.isLocked());
        // A copy takes over which document is meant, but not the duty to unlock it. The same goes
        // for assignment.
        EXPECT_EQ(copy.document(), first);
        CDocLockWrite assigned;
        assigned = lock;
        EXPECT_FALSE(assigned.isLocked());
        EXPECT_EQ(copy.Release(), Acad::eOk);
        EXPECT_EQ(assigned.Restore(), Acad::eOk);
    }
    // Of the three objects only lock may have unlocked the document. Had copy or assigned done so
    // as well, the lock taken at the start would be gone here.
    EXPECT_TRUE(Locked(first)); // the other lock survives
    EXPECT_EQ(acDocManager->unlockDocument(first), Acad::eOk);
    EXPECT_FALSE(Locked(first));
}

TEST_F(DocLock, AFailedUnlockIsShownAndReturned) {
    // An error box is expected in this test, so the fixture's check on message boxes is switched
    // off.
    m_checkMessageBoxes = false;
    CDocLockWrite lock(Db());
    ASSERT_EQ(lock.Lock(), Acad::eOk);
    ASSERT_EQ(acDocManager->unlockDocument(first), Acad::eOk); // taken away behind its back
    Script(L"OK");
    EXPECT_EQ(lock.Release(), Acad::eNotApplicable);
    // After a failed unlock the object still counts itself as holding the lock; the flag is
    // cleared by success only.
    EXPECT_TRUE(lock.isLocked());
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"AutoCAD 错误") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

} // namespace
