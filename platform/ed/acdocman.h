// Documents: the drawings open in the host, one of them current, and the
// loading of modules into the host.
//
// Each document owns its database, its LISP environment and the LISP
// functions modules define in it, its drawing-level system variables, its
// command state and its queue of text to execute. The manager starts with no
// document; the console host (and acDocManager->appContextNewDocument) opens
// the first one.
//
// Locks: lockDocument(doc, mode) counts and nests (the host runs on one
// thread, so every lock comes from the same context); lockMode() answers the
// modes held, kNotLocked when none; unlockDocument undoes one lock
// (eNotApplicable when none is held).
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"
#include "base/wintypes.h"

class AcDbDatabase;
class AcEdInputPointManager;
class CDocument;

namespace ed::detail {
struct DocState;
}

namespace AcAp {
enum DocLockMode {
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x14,
    kRead = 0x20,
    kXWrite = 0x40,
};
} // namespace AcAp

class AcApDocument {
public:
    AcDbDatabase* database() const;
    // The drawing's file (Windows form), "" for an unsaved drawing.
    const wchar_t* fileName() const;
    // "Drawing1.dwg" or the file's name.
    const wchar_t* docTitle() const;
    // The drawing's MFC document: its title is docTitle(), its path name the
    // file name (empty until the drawing has one).
    CDocument* cDoc() const;
    AcAp::DocLockMode lockMode(bool includeMyLocks = false) const;
    AcAp::DocLockMode myLockMode() const;
    bool isQuiescent() const;
    bool isReadOnly() const { return false; }
    // The document's input point monitors and input-context reactors.
    AcEdInputPointManager* inputPointManager() const;

    ed::detail::DocState* state() const { return mState; }
    // Made by the document manager only.
    explicit AcApDocument(ed::detail::DocState* s) : mState(s) {}

private:
    ed::detail::DocState* mState;
};

class AcApDocumentIterator {
public:
    bool done() const;
    void step();
    AcApDocument* document();

private:
    friend class AcApDocManager;
    int mIndex = 0;
};

class AcApDocManager {
public:
    static AcApDocManager* instance();

    AcApDocument* curDocument() const;
    AcApDocument* mdiActiveDocument() const;
    AcApDocument* document(const AcDbDatabase* db) const;
    int documentCount() const;
    AcApDocumentIterator* newAcApDocumentIterator();

    Acad::ErrorStatus lockDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const wchar_t* globalCmdName = nullptr,
                                   const wchar_t* localCmdName = nullptr, bool prompt = true);
    Acad::ErrorStatus unlockDocument(AcApDocument* doc);
    Acad::ErrorStatus setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode = AcAp::kNone,
                                     bool activate = false);
    // Makes a document current; eInvalidContext while switching between
    // documents is disabled.
    Acad::ErrorStatus activateDocument(AcApDocument* doc, bool passScript = false);
    // Switching between documents (activateDocument); enabled at start.
    Acad::ErrorStatus enableDocumentActivation();
    Acad::ErrorStatus disableDocumentActivation();
    bool isDocumentActivationEnabled() const;
    // True while no document runs a command: the caller is in the host's
    // application context (a palette, a timer), not inside a command.
    bool isApplicationContext() const;
    // Queues text for the document's command line; it runs when the command
    // in progress ends (at once through runQueued when nothing runs).
    Acad::ErrorStatus sendStringToExecute(AcApDocument* doc, const wchar_t* text, bool activate = true,
                                          bool wrapUpInactiveDoc = false, bool echoString = true);
    void executeInApplicationContext(void (*procAddr)(void*), void* data);

    // A new drawing (template: a DXF file; null or "" for the default
    // drawing), made current. eOk, or the reader's error.
    Acad::ErrorStatus appContextNewDocument(const wchar_t* templateName);
    Acad::ErrorStatus appContextOpenDocument(const wchar_t* fileName);
    Acad::ErrorStatus closeDocument(AcApDocument* doc);
    Acad::ErrorStatus appContextCloseDocument(AcApDocument* doc) { return closeDocument(doc); }

    // Module resources: pushes the current resource module and makes the
    // given one current; pop restores.
    void pushResourceHandle(HINSTANCE module);
    void popResourceHandle();

    // Runs the queued text of the current document (commands and LISP).
    void runQueued();
    // Closes every document (end of session, tests).
    void closeAll();
};

AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())
AcApDocument* curDoc();

// Locks the current document (or the document of a database) for writing
// while it lives. A database without a document locks nothing and reports
// success; a null database reports eNoDocument.
class AcAxDocLock {
public:
    enum DocLockType { kNormal = 0, kCurDocSwitch = 1 };
    AcAxDocLock();
    explicit AcAxDocLock(AcDbDatabase* db, DocLockType type = kNormal);
    ~AcAxDocLock();
    AcAxDocLock(const AcAxDocLock&) = delete;
    AcAxDocLock& operator=(const AcAxDocLock&) = delete;
    Acad::ErrorStatus lockStatus() const { return mStatus; }

private:
    AcApDocument* mDoc = nullptr;
    AcApDocument* mRestore = nullptr;
    Acad::ErrorStatus mStatus = Acad::eNoDocument;
};

// Module loading: a module is a shared library of the build found by its
// Windows name (rx/dynlinker.h). acedArxLoad sends kInitAppMsg (through
// the dynamic linker) and then kLoadDwgMsg once for each open document, with
// that document current. acedArxUnload sends kUnloadDwgMsg for each document
// and then kUnloadAppMsg, and removes the LISP functions the module defined.
// RTNORM, or RTERROR (already loaded / not loaded / refused).
int acedArxLoad(const wchar_t* app);
int acedArxUnload(const wchar_t* app);
// The loaded modules' names as a list of RTSTR (the caller frees it).
struct resbuf* acedArxLoaded();
// Sends a message to one loaded module's entry point (appId as the linker
// gives it); the module is current for the LISP interface meanwhile.
AcRx::AppRetCode acedSendModuleMessage(void* appId, AcRx::AppMsgCode msg, void* pkt);

#pragma GCC visibility pop
