// Documents and module loading.
#include "base/guard.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "db/rxevent.h"
#include "docstate.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/aceditor.h"
#include "edimpl.h"
#include "rx/dynlinker.h"
#include "win/files.h"
#include "win/module.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace ed::detail {
namespace {

// Owns the open documents, in the order they were made. Each state sits on the heap, so a raw
// DocState pointer stays good while the list grows and until that document is closed.
std::vector<std::unique_ptr<DocState>>& docs() {
    static std::vector<std::unique_ptr<DocState>> d;
    return d;
}
// Not an owner: it points to a state in docs(), or is null when no drawing is current.
DocState* gCurrent = nullptr;
// The module whose code is running, under which registrations are filed. It is changed only in
// pairs that put the former value back: ModuleScope and moduleInit.
void* gModule = nullptr;
// The last number given to an untitled drawing. Closing a drawing does not free its number; only
// closeAll starts again.
int gUntitled = 0;
std::vector<HINSTANCE> gResourceStack;

void deleteDb(AcDbDatabase* db) {
    delete db;
}

// A document made current is the active one (the console host shows one
// drawing at a time): the reactors hear it to be activated, activated and
// current, in the host's order, with its drawing already the working one.
void makeCurrent(DocState* s) {
    // Must be taken before gCurrent moves. Making the current document current again sends no
    // notices and only sets the working database once more.
    bool changed = gCurrent != s;
    // Goes out before the switch, so a reactor that asks for the current document here still gets
    // the former one; the two later notices see the new one.
    if (changed && s)
        NotifyDocs([](AcApDocManagerReactor* r, AcApDocument* d) { r->documentToBeActivated(d); },
                   s->doc.get());
    gCurrent = s;
    acdbHostApplicationServices()->setWorkingDatabase(s ? s->db.get() : nullptr);
    if (changed && s) {
        NotifyDocs([](AcApDocManagerReactor* r, AcApDocument* d) { r->documentActivated(d); }, s->doc.get());
        NotifyDocs([](AcApDocManagerReactor* r, AcApDocument* d) { r->documentBecameCurrent(d); },
                   s->doc.get());
    }
}

// The loaded modules in load order, with their ids.
std::vector<void*> loadedApps() {
    // Collected before any message is sent, so a module loaded by another's handler is not in the
    // round already running.
    std::vector<void*> apps;
    int n = acrxDynamicLinker->loadedCount();
    for (int i = 0; i < n; ++i)
        if (void* app = acrxDynamicLinker->appIdOf(acrxDynamicLinker->loadedName(i))) apps.push_back(app);
    return apps;
}

// Each module hears about a drawing with that drawing current.
void announceDocument(DocState* s, AcRx::AppMsgCode msg) {
    // With A current, announcing B switches to B, sends the messages and switches back to A.
    // Reactors therefore hear both switches.
    DocState* saved = gCurrent;
    makeCurrent(s);
    for (void* app : loadedApps())
        acedSendModuleMessage(app, msg, app);
    // A module may have closed the former document while it handled the message, so the pointer is
    // looked up in the list before it is used; if it is gone, s stays current.
    makeCurrent(saved && std::any_of(docs().begin(), docs().end(), [&](auto& d) { return d.get() == saved; })
                    ? saved
                    : s);
}

// The drawing as the modules left it once they heard of it is where its
// undo starts.
void startsHere(AcDbDatabase* db) {
    // The modules have just run and may have closed this drawing, which deletes its database.
    if (IsOpenDrawing(db)) db->clearUndoHistory();
}

} // namespace

void AnnounceSaved(DocState& s) {
    announceDocument(&s, AcRx::kSaveMsg);
}

std::wstring WholeDrawingPath(const std::wstring& file) {
    // GetFullPathName returns 0 on failure and the size it needs when the buffer is too small, so
    // only a length from 1 to 4095 means that the buffer holds the path. Otherwise the name is
    // kept as given.
    wchar_t whole[4096] = {};
    const DWORD length = GetFullPathName(file.c_str(), 4096, whole, nullptr);
    return length > 0 && length < 4096 ? std::wstring(whole, length) : file;
}

namespace {

// Takes over the database and files the new state, but does not make it current; the callers do
// that next. An unnamed drawing gets an empty fileName and a title such as Drawing1.dwg, while a
// named one is titled by what follows the last slash, plan.dwg for C:\work\plan.dwg.
DocState* createState(std::unique_ptr<AcDbDatabase, void (*)(AcDbDatabase*)> db, const std::wstring& file) {
    auto s = std::make_unique<DocState>();
    s->db = std::move(db);
    s->fileName = file.empty() ? file : WholeDrawingPath(file);
    if (file.empty()) {
        s->title = L"Drawing" + std::to_wstring(++gUntitled) + L".dwg";
    } else {
        size_t slash = file.find_last_of(L"\\/");
        s->title = slash == std::wstring::npos ? file : file.substr(slash + 1);
    }
    s->doc.reset(new AcApDocument(s.get()));
    s->mfcDoc = std::make_unique<CDocument>();
    // Needs mfcDoc, fileName and title to be set already; without mfcDoc it would return having
    // done nothing.
    DocumentRenamed(*s);
    DocState* raw = s.get();
    // Filed before the notice, so that a reactor that walks the documents or looks one up by
    // database finds the new one.
    docs().push_back(std::move(s));
    NotifyDocs([](AcApDocManagerReactor* r, AcApDocument* d) { r->documentCreated(d); }, raw->doc.get());
    return raw;
}

} // namespace

// Passes fileName and title on to the MFC document, so it has to be called after either changes.
// In MFC SetPathName also sets a title from the path, which is why SetTitle comes second.
void DocumentRenamed(DocState& s) {
    if (!s.mfcDoc) return;
    s.mfcDoc->SetPathName(s.fileName.c_str());
    s.mfcDoc->SetTitle(s.title.c_str());
}

DocState* CurrentState() {
    return gCurrent;
}

// May make a drawing, with all the notices and module messages that brings. Code that only wants
// to look uses CurrentState and handles null.
DocState& RequireState() {
    if (!gCurrent) acDocManager->appContextNewDocument(nullptr);
    return *gCurrent;
}

// A copy of the list, so callers can loop while documents are opened or closed. The pointers do
// not own, and one goes stale when its document closes.
std::vector<DocState*> AllStates() {
    std::vector<DocState*> all;
    for (auto& d : docs())
        all.push_back(d.get());
    return all;
}

// Compares addresses and never reads through db, so it can be asked about a database that may have
// been deleted meanwhile.
bool IsOpenDrawing(const AcDbDatabase* db) {
    return db != nullptr &&
           std::any_of(docs().begin(), docs().end(), [&](auto& d) { return d->db.get() == db; });
}

void* CurrentModule() {
    return gModule;
}
// Remembers the former module, so scopes nest: a module that causes a message to another gets its
// own id back afterwards, also when the call ends by an exception.
ModuleScope::ModuleScope(void* app) : saved(gModule) {
    gModule = app;
}
ModuleScope::~ModuleScope() {
    gModule = saved;
}

namespace {

// What a module registers while it initialises (commands, LISP functions,
// function handlers) is filed under the module from the start: a module it
// loads meanwhile files its own under itself, and a load that fails takes
// away only what that module registered.
std::vector<void*> gInitialising; // the module current before each load

// Works as a stack. If A loads B while initialising, the current module goes from none to A to B,
// then back to A when B ends and to none when A ends. Success and failure both pop.
void moduleInit(void* appId, AcRxModuleInitStage stage) {
    if (stage == kAcRxModuleInitBegins) {
        gInitialising.push_back(gModule);
        gModule = appId;
        return;
    }
    // Done before the former module is put back. It names the failed module by its id, so what the
    // outer module registered stays.
    if (stage == kAcRxModuleInitFailed) RebindModule(appId, nullptr);
    // An end without a beginning leaves the current module alone.
    if (gInitialising.empty()) return;
    gModule = gInitialising.back();
    gInitialising.pop_back();
}

// The constructor of this static object installs the hook during static initialisation, before
// main runs.
struct ModuleInitInstaller {
    ModuleInitInstaller() { acrxSetModuleInitHook(moduleInit); }
} gModuleInitInstaller;

} // namespace

} // namespace ed::detail

using namespace ed::detail;

// ---------------------------------------------------------------------------
AcDbDatabase* AcApDocument::database() const {
    return mState->db.get();
}
const wchar_t* AcApDocument::fileName() const {
    return mState->fileName.c_str();
}
const wchar_t* AcApDocument::docTitle() const {
    return mState->title.c_str();
}
CDocument* AcApDocument::cDoc() const {
    return mState->mfcDoc.get();
}
// The mode counts only while a lock is held. It is the union of the modes asked for, so it may be
// a combination and not one named value.
AcAp::DocLockMode AcApDocument::lockMode(bool) const {
    return mState->lockCount ? static_cast<AcAp::DocLockMode>(mState->lockMode) : AcAp::kNotLocked;
}
AcAp::DocLockMode AcApDocument::myLockMode() const {
    return lockMode(true);
}
bool AcApDocument::isQuiescent() const {
    return mState->commands.empty();
}

// The iterator holds only an index and reads the live list at each call. If a document before the
// index is closed, the rest move down by one and the next step passes over one of them.
bool AcApDocumentIterator::done() const {
    return mIndex >= static_cast<int>(AllStates().size());
}
void AcApDocumentIterator::step() {
    ++mIndex;
}
AcApDocument* AcApDocumentIterator::document() {
    auto all = AllStates();
    return mIndex < static_cast<int>(all.size()) ? all[static_cast<size_t>(mIndex)]->doc.get() : nullptr;
}

AcApDocManager* AcApDocManager::instance() {
    static AcApDocManager m;
    return &m;
}
AcApDocManager* acDocManagerPtr() {
    return AcApDocManager::instance();
}
AcApDocument* curDoc() {
    return acDocManager->curDocument();
}

AcApDocument* AcApDocManager::curDocument() const {
    return gCurrent ? gCurrent->doc.get() : nullptr;
}
AcApDocument* AcApDocManager::mdiActiveDocument() const {
    return curDocument();
}
// Null for a database that no open document holds; AcAxDocLock relies on this to tell side
// databases apart.
AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const {
    for (auto* s : AllStates())
        if (s->db.get() == db) return s->doc.get();
    return nullptr;
}
int AcApDocManager::documentCount() const {
    return static_cast<int>(AllStates().size());
}
// The caller owns the iterator and deletes it.
AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator() {
    return new AcApDocumentIterator();
}

// Locks are counted and never refused here. Each successful call needs one unlockDocument.
Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* doc, AcAp::DocLockMode mode, const wchar_t*,
                                               const wchar_t*, bool) {
    if (!doc) return Acad::eNoDocument;
    DocState* s = doc->state();
    s->lockCount++;
    s->lockMode |= mode;
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* doc) {
    if (!doc) return Acad::eNoDocument;
    DocState* s = doc->state();
    if (s->lockCount == 0) return Acad::eNotApplicable;
    // The mode is cleared only with the last lock. After two locks with different modes and one
    // unlock, the count is 1 and the mode still holds both.
    if (--s->lockCount == 0) s->lockMode = 0;
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* doc, AcAp::DocLockMode mode, bool) {
    if (!doc) return Acad::eNoDocument;
    makeCurrent(doc->state());
    // With a mode other than kNone the switch also takes a lock, which the caller has to release.
    if (mode != AcAp::kNone) return lockDocument(doc, mode);
    return Acad::eOk;
}

namespace {
bool gActivationEnabled = true;
} // namespace

// The enabled flag is checked only here. setCurDocument, and so the opening of drawings and
// AcAxDocLock, still switches while activation is disabled.
Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* doc, bool) {
    if (!gActivationEnabled) return Acad::eInvalidContext;
    return setCurDocument(doc);
}
Acad::ErrorStatus AcApDocManager::enableDocumentActivation() {
    gActivationEnabled = true;
    return Acad::eOk;
}
Acad::ErrorStatus AcApDocManager::disableDocumentActivation() {
    gActivationEnabled = false;
    return Acad::eOk;
}
bool AcApDocManager::isDocumentActivationEnabled() const {
    return gActivationEnabled;
}
// Looks at every open document, not just the current one, and is true when none is open.
bool AcApDocManager::isApplicationContext() const {
    for (auto* s : AllStates())
        if (!s->commands.empty()) return false;
    return true;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument* doc, const wchar_t* text, bool activate,
                                                      bool, bool echo) {
    if (!doc || !text) return Acad::eInvalidInput;
    DocState* s = doc->state();
    // Queued first in every case, so the text keeps its place behind what was sent earlier, even
    // when the queue is run at once.
    s->queue.push_back(text);
    if (activate) makeCurrent(s);
    // Nothing runs in that document: the text runs now, in its context.
    if (s->commands.empty() && (!gCurrent || gCurrent->commands.empty())) {
        // runQueued works on the current document only, so the target has to be current for the
        // run. If a command is active in either document, the text stays queued for a later
        // runQueued.
        DocState* saved = gCurrent;
        makeCurrent(s);
        runQueued();
        if (!activate && saved) makeCurrent(saved);
    }
    return Acad::eOk;
}

// Calls the procedure directly and returns after it, so data has to live only until then.
void AcApDocManager::executeInApplicationContext(void (*procAddr)(void*), void* data) {
    if (procAddr) procAddr(data);
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const wchar_t* templateName) {
    if (templateName && *templateName) return appContextOpenDocument(templateName);
    // The first argument asks for the default objects, so the drawing is complete when the event
    // below fires. At that moment it has no document yet, and looking one up by database gives
    // null.
    auto* db = new AcDbDatabase(true, false);
    // A new drawing's opening is complete once its default objects exist.
    acrxEvent->fire([db](AcRxEventReactor* r) { r->initialDwgFileOpenComplete(db); });
    // From here the state owns the database, and deleteDb frees it with the state.
    DocState* s = createState({db, deleteDb}, L"");
    makeCurrent(s);
    announceDocument(s, AcRx::kLoadDwgMsg);
    // What the modules wrote into it as it was made is where it starts.
    startsHere(db);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const wchar_t* fileName) {
    if (!fileName || !*fileName) return Acad::eInvalidInput;
    AcDbDatabase* db = nullptr;
    Acad::ErrorStatus es = ed::detail::ReadDrawing(fileName, db);
    // A failed read returns before any state is made, so the current document and the list stay as
    // they were.
    if (es != Acad::eOk) return es;
    // A drawing opened as a document records its changes for undo, as a
    // new one does; the file was read without recording.
    db->disableUndoRecording(false);
    DocState* s = createState({db, deleteDb}, fileName);
    makeCurrent(s);
    // It opens in the view it was saved in.
    ed::detail::ShowKeptView(db);
    announceDocument(s, AcRx::kLoadDwgMsg);
    startsHere(db);
    return Acad::eOk;
}

// The order carries the meaning: modules and reactors hear of the closing while the document is
// still listed and whole, then it leaves the list, another becomes current, and only then is it
// destroyed.
Acad::ErrorStatus AcApDocManager::closeDocument(AcApDocument* doc) {
    if (!doc) return Acad::eNoDocument;
    DocState* s = doc->state();
    if (!s->commands.empty()) return Acad::eCommandWasInProgress;
    announceDocument(s, AcRx::kUnloadDwgMsg);
    NotifyDocs([](AcApDocManagerReactor* r, AcApDocument* d) { r->documentToBeDestroyed(d); }, doc);
    auto& all = docs();
    // Looked up only now, after the handlers have run, since they may have changed the list and an
    // earlier iterator would no longer hold.
    auto it = std::find_if(all.begin(), all.end(), [&](auto& d) { return d.get() == s; });
    if (it == all.end()) return Acad::eNoDocument;
    // Takes ownership out of the list, so that erasing the slot does not yet destroy the document
    // or its database.
    std::unique_ptr<DocState> keep = std::move(*it);
    all.erase(it);
    // The newest remaining document follows: with A, B and C open and C current, closing C makes B
    // current. This happens before the database is deleted, so the working database never points
    // to a deleted one.
    if (gCurrent == s) makeCurrent(all.empty() ? nullptr : all.back().get());
    // Copied because the state is gone when the last notice is sent; that notice carries the name
    // only.
    const std::wstring fileName = keep->fileName;
    keep.reset();
    NotifyDocsDestroyed(fileName.c_str());
    return Acad::eOk;
}

void AcApDocManager::closeAll() {
    while (!docs().empty()) {
        DocState* s = docs().back().get();
        // closeDocument refuses a document with a command in progress, and this loop would then
        // never end.
        s->commands.clear();
        closeDocument(s->doc.get());
    }
    // The next untitled drawing is Drawing1.dwg again.
    gUntitled = 0;
    gActivationEnabled = true;
    ForgetSelectionSets();
}

void AcApDocManager::pushResourceHandle(HINSTANCE module) {
    // What goes on the stack is the value the call returns, which popResourceHandle later sets
    // again. Pushes and pops must pair up; a pop on an empty stack does nothing.
    gResourceStack.push_back(platform::SetCurrentResourceModule(module));
}
void AcApDocManager::popResourceHandle() {
    if (gResourceStack.empty()) return;
    platform::SetCurrentResourceModule(gResourceStack.back());
    gResourceStack.pop_back();
}

void AcApDocManager::runQueued() {
    int guard = 0;
    // Every condition is read again each turn, because a text may switch or close the document or
    // leave a command waiting for input. The guard lets at most 9999 texts run in one call, so
    // texts that keep queueing others come to a stop; the rest stay queued.
    while (gCurrent && !gCurrent->queue.empty() && gCurrent->commands.empty() && ++guard < 10000) {
        // Taken off the queue before it runs, so a nested runQueued does not run the same text
        // again.
        std::wstring text = std::move(gCurrent->queue.front());
        gCurrent->queue.pop_front();
        RunCommandText(text);
    }
}

// ---------------------------------------------------------------------------
AcAxDocLock::AcAxDocLock() {
    mDoc = acDocManager->curDocument();
    // Without a document the status is eNoDocument, and the destructor then unlocks nothing.
    mStatus = mDoc ? acDocManager->lockDocument(mDoc, AcAp::kWrite) : Acad::eNoDocument;
}
AcAxDocLock::AcAxDocLock(AcDbDatabase* db, DocLockType type) {
    mDoc = acDocManager->document(db);
    // A drawing without a document (one being read or made aside) needs no
    // lock: the lock succeeds and holds nothing.
    if (!mDoc) {
        mStatus = db ? Acad::eOk : Acad::eNoDocument;
        return;
    }
    // Switches only when asked and when another document is current. mRestore is what tells the
    // destructor to switch back.
    if (type == kCurDocSwitch && mDoc != acDocManager->curDocument()) {
        mRestore = acDocManager->curDocument();
        acDocManager->setCurDocument(mDoc);
    }
    mStatus = acDocManager->lockDocument(mDoc, AcAp::kWrite);
}
AcAxDocLock::~AcAxDocLock() {
    // Releases only a lock that was taken: mDoc is null for a side database even though its status
    // is eOk. The lock goes before the former document is made current again.
    if (mDoc && mStatus == Acad::eOk) acDocManager->unlockDocument(mDoc);
    if (mRestore) acDocManager->setCurDocument(mRestore);
}

// ---------------------------------------------------------------------------
namespace {
// Used for failure reports only; a code not listed gives the general word.
const wchar_t* messageName(AcRx::AppMsgCode msg) {
    switch (msg) {
    case AcRx::kInitAppMsg:
        return L"kInitAppMsg";
    case AcRx::kUnloadAppMsg:
        return L"kUnloadAppMsg";
    case AcRx::kLoadDwgMsg:
        return L"kLoadDwgMsg";
    case AcRx::kUnloadDwgMsg:
        return L"kUnloadDwgMsg";
    case AcRx::kInvkSubrMsg:
        return L"kInvkSubrMsg";
    case AcRx::kQuitMsg:
        return L"kQuitMsg";
    case AcRx::kSaveMsg:
        return L"kSaveMsg";
    default:
        return L"message";
    }
}

} // namespace

std::wstring ed::detail::ModuleName(void* appId) {
    // Loaded, or still initialising.
    const wchar_t* name = acrxDynamicLinker->nameOf(appId);
    return name ? name : L"(unknown module)";
}

// The module id is its handle, so the entry point is looked up by its exported name at each
// message. Exceptions pass through to the caller, while the scope still puts the former module
// back.
AcRx::AppRetCode ed::detail::SendModuleMessageUnguarded(void* appId, AcRx::AppMsgCode msg, void* pkt) {
    if (!appId) return AcRx::kRetError;
    auto entry =
        reinterpret_cast<AcRxEntryPointFunc>(GetProcAddress(static_cast<HMODULE>(appId), "acrxEntryPoint"));
    if (!entry) return AcRx::kRetError;
    ModuleScope scope(appId);
    return entry(msg, pkt);
}

// A module whose entry point throws has failed that message; the host
// reports it and goes on.
AcRx::AppRetCode acedSendModuleMessage(void* appId, AcRx::AppMsgCode msg, void* pkt) {
    AcRx::AppRetCode rc = AcRx::kRetError;
    std::wstring thrown;
    // CallCaught is true when nothing was thrown, and then the module's own return code is passed
    // on, whatever it is.
    if (platform::CallCaught([&] { rc = SendModuleMessageUnguarded(appId, msg, pkt); }, thrown)) return rc;
    platform::ReportBoundaryFailure((L"module " + ModuleName(appId) + L" " + messageName(msg)).c_str(),
                                    thrown);
    return AcRx::kRetError;
}

// Refuses a module that is already loaded, so its open drawings are not announced to it twice. A
// fresh one is told of each open drawing in turn, with that drawing current.
int acedArxLoad(const wchar_t* app) {
    if (!app || !*app || acrxDynamicLinker->isModuleLoaded(app)) return RTERROR;
    if (!acrxDynamicLinker->loadModule(app, false, true)) {
        acutPrintf(L"\nUnable to load %s: %s", app, acrxDynamicLinker->lastError());
        return RTERROR;
    }
    void* appId = acrxDynamicLinker->appIdOf(app);
    DocState* saved = gCurrent;
    for (auto* s : AllStates()) {
        makeCurrent(s);
        // What the module writes into a drawing as it loads is one step; into
        // a drawing where nothing was done yet (one just made or opened, as
        // the host loads its modules), the drawing's starting state.
        AcDbDatabase* db = s->db.get();
        // Read before the step begins, so it tells whether the drawing had any history before the
        // module wrote to it.
        const bool untouched = db && db->journalSize() == 0;
        const int step = db ? db->beginUndoStep() : 0;
        acedSendModuleMessage(appId, AcRx::kLoadDwgMsg, appId);
        // The module may have closed the drawing during the message, and then there is no step to
        // end.
        if (IsOpenDrawing(db)) {
            db->endUndoStep(step);
            // With an empty journal before, the module's writes become part of the starting state
            // and cannot be undone. With earlier entries, they stay as one step on top of them.
            if (untouched && db->journalSize() > 0) db->clearUndoHistory();
        }
    }
    makeCurrent(saved);
    return RTNORM;
}

int acedArxUnload(const wchar_t* app) {
    if (!app || !acrxDynamicLinker->isModuleLoaded(app)) return RTERROR;
    // Fetched while the module is still loaded, since the id is needed after the unload to drop
    // its registrations.
    void* appId = acrxDynamicLinker->appIdOf(app);
    // Checked before any message goes out, so a locked module is not told that its drawings are
    // going away.
    if (acrxDynamicLinker->isApplicationLocked(app)) return RTERROR;
    DocState* saved = gCurrent;
    // The module's code has to be present for this, so the messages come before the unload.
    for (auto* s : AllStates()) {
        makeCurrent(s);
        acedSendModuleMessage(appId, AcRx::kUnloadDwgMsg, appId);
    }
    makeCurrent(saved);
    if (!acrxDynamicLinker->unloadModule(app, true)) return RTERROR;
    // Its code is gone: nothing may call it any more.
    RebindModule(appId, nullptr);
    return RTNORM;
}

resbuf* acedArxLoaded() {
    resbuf* head = nullptr;
    // tail points to the link to fill next, at first head itself, so the list keeps load order
    // without a special case for the first node. With nothing loaded the result is null.
    resbuf** tail = &head;
    int n = acrxDynamicLinker->loadedCount();
    for (int i = 0; i < n; ++i) {
        resbuf* rb = acutNewRb(RTSTR);
        // The name is copied, so the list does not depend on the linker's own string. The caller
        // frees the whole list with acutRelRb.
        rb->resval.rstring = acutNewString(acrxDynamicLinker->loadedName(i));
        *tail = rb;
        tail = &rb->rbnext;
    }
    return head;
}
