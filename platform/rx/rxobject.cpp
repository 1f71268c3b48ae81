/*
 * Implements run-time class descriptions and the named-object dictionaries that hold them. An
 * object's isA() leads to its AcRxClass, whose parent chain answers kind tests and protocol
 * extension lookups and whose pseudo-constructor makes clones. newAcRxClass() files a description
 * by name and links its parent if that is already registered; acrxBuildClassHierarchy() links the
 * rest, so it belongs after a batch of registrations. The dictionaries hang off one process-wide
 * registry, and its accessors first make sure that the core classes are registered. That start-up
 * work calls the same accessors again, so it has to tolerate re-entry.
 */
#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Changes only a to z, so the result does not depend on the locale and other letters keep their
// case. Null gives an empty string.
std::wstring upperAscii(const wchar_t* s) {
    std::wstring out = s ? s : L"";
    for (auto& c : out)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return out;
}

// The built-in classes, registered the first time anything asks for a class.
void registerCoreClasses();

} // namespace

// ---------------------------------------------------------------------------
// AcRxObject

AcRxClass* AcRxObject::gpDesc = nullptr;

AcRxObject::~AcRxObject() = default;

AcRxClass* AcRxObject::desc() {
    // Only a description that was found is cached; while the class is unregistered the lookup is
    // repeated on each call.
    if (gpDesc == nullptr) gpDesc = acrxFindAcRxClass(L"AcRxObject");
    return gpDesc;
}

void AcRxObject::rxInit() {
    gpDesc = newAcRxClass(L"AcRxObject", nullptr);
}

AcRxClass* AcRxObject::isA() const {
    return AcRxObject::desc();
}

// False when either description is missing, so an object whose class is not registered yet is of
// no kind at all.
bool AcRxObject::isKindOf(const AcRxClass* aClass) const {
    const AcRxClass* mine = isA();
    return aClass != nullptr && mine != nullptr && mine->isDerivedFrom(aClass);
}

AcRxObject* AcRxObject::clone() const {
    const AcRxClass* cls = isA();
    AcRxObject* copy = cls ? cls->create() : nullptr;
    if (copy == nullptr) return nullptr;
    // The base copyFrom() answers eNotApplicable, so a class that has a pseudo-constructor but no
    // override of copyFrom() ends here: the fresh object is deleted and the caller gets null.
    if (copy->copyFrom(this) != Acad::eOk) {
        delete copy;
        return nullptr;
    }
    return copy;
}

Acad::ErrorStatus AcRxObject::copyFrom(const AcRxObject*) {
    return Acad::eNotApplicable;
}

AcRxObject* AcRxObject::queryX(const AcRxClass* protocolClass) const {
    const AcRxClass* cls = isA();
    return cls ? cls->queryX(protocolClass) : nullptr;
}

// ---------------------------------------------------------------------------
// AcRxClass

struct AcRxClass::Impl {
    std::wstring name;
    // Kept apart from the parent pointer, so that the link can be made or restored by name when
    // the parent is registered later.
    std::wstring parentName;
    std::wstring dxfName;
    std::wstring appName;
    // Keyed by the address of the protocol class. The objects are not deleted with the map; they
    // stay with whoever added them.
    std::map<const AcRxClass*, AcRxObject*> extensions;
};

AcRxClass* AcRxClass::gpDesc = nullptr;

AcRxClass* AcRxClass::desc() {
    if (gpDesc == nullptr) gpDesc = acrxFindAcRxClass(L"AcRxClass");
    return gpDesc;
}
AcRxClass* AcRxClass::cast(const AcRxObject* inPtr) {
    // The null test must come first. While AcRxClass itself is unregistered, desc() looks up its
    // own name, finds nothing and comes back here with null; going on to desc() again would
    // recurse without end.
    return inPtr && inPtr->isKindOf(desc()) ? static_cast<AcRxClass*>(const_cast<AcRxObject*>(inPtr))
                                            : nullptr;
}
void AcRxClass::rxInit() {
    gpDesc = newAcRxClass(L"AcRxClass", L"AcRxObject");
}
AcRxClass* AcRxClass::isA() const {
    return AcRxClass::desc();
}

AcRxClass::AcRxClass(const wchar_t* name, AcRxClass* parent, int dwgVersion, int maintenanceVersion,
                     int proxyFlags, AcRxPseudoConstructor constructor, const wchar_t* dxfName,
                     const wchar_t* appName)
    : mImpl(new Impl), mParent(parent), mDwgVersion(dwgVersion), mMaintenanceVersion(maintenanceVersion),
      mProxyFlags(proxyFlags), mConstructor(constructor) {
    mImpl->name = name ? name : L"";
    // Folded once here, so dxfName() is upper case however it was registered; a null name becomes
    // an empty one.
    mImpl->dxfName = upperAscii(dxfName);
    mImpl->appName = appName ? appName : L"";
    if (parent) mImpl->parentName = parent->name();
}

AcRxClass::~AcRxClass() {
    delete mImpl;
}

const wchar_t* AcRxClass::name() const {
    return mImpl->name.c_str();
}
const wchar_t* AcRxClass::dxfName() const {
    return mImpl->dxfName.c_str();
}
const wchar_t* AcRxClass::appName() const {
    return mImpl->appName.c_str();
}
const wchar_t* AcRxClass::parentName() const {
    return mImpl->parentName.c_str();
}
void AcRxClass::setParentName(const wchar_t* name) {
    mImpl->parentName = name ? name : L"";
}

AcRxObject* AcRxClass::create() const {
    return mConstructor ? mConstructor() : nullptr;
}

// A class counts as derived from itself. The walk ends only at a null parent, so the parent chain
// must never form a loop.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
    if (other == nullptr) return false;
    for (const AcRxClass* c = this; c != nullptr; c = c->mParent)
        if (c == other) return true;
    return false;
}

AcRxObject* AcRxClass::addX(AcRxClass* protocolClass, AcRxObject* protocolObject) {
    // A protocol class seen for the first time gets a null slot here, so the first addX() answers
    // null and a later one answers the object it displaced.
    AcRxObject*& slot = mImpl->extensions[protocolClass];
    AcRxObject* old = slot;
    slot = protocolObject;
    return old;
}
AcRxObject* AcRxClass::getX(const AcRxClass* protocolClass) const {
    auto it = mImpl->extensions.find(protocolClass);
    return it == mImpl->extensions.end() ? nullptr : it->second;
}
AcRxObject* AcRxClass::delX(AcRxClass* protocolClass) {
    auto it = mImpl->extensions.find(protocolClass);
    if (it == mImpl->extensions.end()) return nullptr;
    AcRxObject* old = it->second;
    mImpl->extensions.erase(it);
    return old;
}
// The nearest class wins: with extensions on both a class and its parent, the class's own is
// answered. An entry holding null does not hide the parent's, as the walk simply goes on.
AcRxObject* AcRxClass::queryX(const AcRxClass* protocolClass) const {
    for (const AcRxClass* c = this; c != nullptr; c = c->mParent)
        if (AcRxObject* x = c->getX(protocolClass)) return x;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Registration

AcRxClass* acrxFindAcRxClass(const wchar_t* className) {
    if (className == nullptr) return nullptr;
    return AcRxClass::cast(acrxClassDictionary->at(className));
}

AcRxClass* newAcRxClass(const wchar_t* className, const wchar_t* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const wchar_t* dxfName,
                        const wchar_t* appName) {
    // The eight arguments select the longer overload, with both version numbers 0.
    return newAcRxClass(className, parentClassName, 0, 0, proxyFlags, pseudoConstructor, dxfName, appName);
}

AcRxClass* newAcRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, AcRxPseudoConstructor pseudoConstructor,
                        const wchar_t* dxfName, const wchar_t* appName, AppNameChangeFuncPtr func) {
    if (className == nullptr || *className == 0) return nullptr;
    AcRxDictionary* dict = acrxClassDictionary;
    // An existing description is answered before the other arguments are looked at, so a second
    // registration cannot alter its parent, versions or constructor.
    if (AcRxClass* existing = AcRxClass::cast(dict->at(className))) return existing;
    AcRxClass* parent = parentClassName ? AcRxClass::cast(dict->at(parentClassName)) : nullptr;
    auto* cls = new AcRxClass(className, parent, dwgVersion, maintenanceVersion, proxyFlags,
                              pseudoConstructor, dxfName, appName);
    // The constructor records a parent name only when the parent was found. Storing the requested
    // name here lets acrxBuildClassHierarchy() find a parent that is registered after its child.
    cls->setParentName(parentClassName);
    cls->setAppNameChangeFunc(func);
    dict->atPut(className, cls);
    return cls;
}

namespace {
AcRxClassRemovingHook gClassRemoving = nullptr;
}

void acrxSetClassRemovingHook(AcRxClassRemovingHook hook) {
    gClassRemoving = hook;
}

void deleteAcRxClass(AcRxClass* pClassObj) {
    if (pClassObj == nullptr) return;
    if (gClassRemoving != nullptr) gClassRemoving(pClassObj);
    AcRxDictionary* dict = acrxClassDictionary;
    // Children must let go of the class before it is deleted, or isDerivedFrom() and queryX()
    // would follow a dangling pointer. Their parentName() stays, so a rebuild can attach them to a
    // class registered again under that name.
    for (AcRxDictionaryIterator it(dict); !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        if (c && c->myParent() == pClassObj) c->setParent(nullptr);
    }
    // The entry goes only if it still holds this very object; another description filed under the
    // same name is left alone. remove() just hands the object back, hence the delete that follows.
    if (dict->at(pClassObj->name()) == pClassObj) dict->remove(pClassObj->name());
    delete pClassObj;
}

void acrxBuildClassHierarchy() {
    AcRxDictionary* dict = acrxClassDictionary;
    for (AcRxDictionaryIterator it(dict); !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        if (c == nullptr || *c->parentName() == 0) continue;
        AcRxClass* parent = AcRxClass::cast(dict->at(c->parentName()));
        // Refuses a link that would close a loop: if B already derives from A and A names B as its
        // parent, A keeps the parent it has. A name that is not found also leaves the present
        // parent in place.
        if (parent && parent != c && !parent->isDerivedFrom(c)) c->setParent(parent);
    }
}

void acrx_abort(const wchar_t* message) {
    std::fprintf(stderr, "\nFatal error: %ls\n", message ? message : L"");
    // std::abort() runs no destructors or exit handlers, so the message is flushed first.
    std::fflush(stderr);
    std::abort();
}

namespace acrx_detail {
// Interns the text, so that equal texts share one pointer that stays valid for the life of the
// process: the set is never deleted and its nodes do not move when others are inserted. The bare
// word LINE arrives as LINE and passes unchanged; the literal "LINE" arrives as six characters
// with its quotes, and the loop copies indices 1 to 4.
const wchar_t* argText(const wchar_t* stringized) {
    static std::mutex lock;
    static std::set<std::wstring>* texts = new std::set<std::wstring>;
    std::wstring s = stringized ? stringized : L"";
    if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') {
        std::wstring inner;
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            // The bound keeps the closing quote from being taken as the escaped character.
            if (s[i] == L'\\' && i + 2 < s.size()) ++i; // unescape \" and \\ of the stringized literal
            inner += s[i];
        }
        s = inner;
    }
    std::lock_guard<std::mutex> guard(lock);
    return texts->insert(s).first->c_str();
}
} // namespace acrx_detail

// ---------------------------------------------------------------------------
// AcRxDictionary

namespace {
// One slot of a dictionary; its index in the vector is the entry's id. A removed entry stays as a
// dead slot, so the ids of the others never shift.
struct Entry {
    std::wstring key;
    AcRxObject* object = nullptr;
    bool alive = false;
};
} // namespace

struct AcRxDictionary::Impl {
    bool sorted, ignoreCase, deleteObjects;
    std::vector<Entry> entries;
    // Folded key to id, for exactly the live entries; code that changes a key or the alive flag
    // must keep the two in step.
    std::map<std::wstring, std::uint32_t> index;
    // Recursive because methods call each other while holding it: remove() by key calls remove()
    // by id, and atKeyAndIdPut() calls resetKey() and keyAt().
    mutable std::recursive_mutex lock;
    // The key must not be null, as the case-sensitive branch builds a string straight from it;
    // callers test for null first.
    std::wstring fold(const wchar_t* key) const { return ignoreCase ? upperAscii(key) : std::wstring(key); }
};

// Registered without a pseudo-constructor, so create() and the inherited clone() answer null for a
// dictionary.
ACRX_NO_CONS_DEFINE_MEMBERS(AcRxDictionary, AcRxObject)

AcRxDictionary::AcRxDictionary(bool sorted, bool ignoreCase, bool deleteObjects) : mImpl(new Impl) {
    mImpl->sorted = sorted;
    mImpl->ignoreCase = ignoreCase;
    mImpl->deleteObjects = deleteObjects;
}

AcRxDictionary::~AcRxDictionary() {
    // Dead slots are skipped because their objects were handed to the caller of remove().
    if (mImpl->deleteObjects)
        for (auto& e : mImpl->entries)
            if (e.alive) delete e.object;
    delete mImpl;
}

AcRxObject* AcRxDictionary::at(const wchar_t* key) const {
    if (key == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    auto it = mImpl->index.find(mImpl->fold(key));
    return it == mImpl->index.end() ? nullptr : mImpl->entries[it->second].object;
}

AcRxObject* AcRxDictionary::at(std::uint32_t id) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return id < mImpl->entries.size() && mImpl->entries[id].alive ? mImpl->entries[id].object : nullptr;
}

AcRxObject* AcRxDictionary::atPut(const wchar_t* key, AcRxObject* pObject) {
    std::uint32_t id;
    return atPut(key, pObject, id);
}

// Replacing keeps both the id and the first spelling of the key: in a dictionary that ignores
// case, putting "Foo" and then "FOO" leaves one entry, whose key still reads "Foo". A new key
// takes the next unused slot, never that of a removed entry.
AcRxObject* AcRxDictionary::atPut(const wchar_t* key, AcRxObject* pObject, std::uint32_t& retId) {
    if (key == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    std::wstring folded = mImpl->fold(key);
    auto it = mImpl->index.find(folded);
    if (it != mImpl->index.end()) {
        Entry& e = mImpl->entries[it->second];
        AcRxObject* old = e.object;
        e.object = pObject;
        retId = it->second;
        return old;
    }
    retId = static_cast<std::uint32_t>(mImpl->entries.size());
    mImpl->entries.push_back({key, pObject, true});
    mImpl->index[folded] = retId;
    return nullptr;
}

bool AcRxDictionary::resetKey(const wchar_t* oldKey, const wchar_t* newKey) {
    if (!oldKey || !newKey) return false;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    auto it = mImpl->index.find(mImpl->fold(oldKey));
    // The new key must be free, and the entry's own key counts as taken. Changing "Foo" to "FOO"
    // where case is ignored therefore answers false.
    if (it == mImpl->index.end() || mImpl->index.count(mImpl->fold(newKey))) return false;
    std::uint32_t id = it->second;
    mImpl->index.erase(it);
    mImpl->index[mImpl->fold(newKey)] = id;
    mImpl->entries[id].key = newKey;
    return true;
}

bool AcRxDictionary::atKeyAndIdPut(const wchar_t* newKey, std::uint32_t id, AcRxObject* pObject) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    if (!newKey || id >= mImpl->entries.size() || !mImpl->entries[id].alive) return false;
    // resetKey() also refuses a key equal to the entry's own after folding. That case is accepted
    // here, with the old spelling kept; only a key held by another entry makes the call fail.
    if (!resetKey(mImpl->entries[id].key.c_str(), newKey) && mImpl->fold(newKey) != mImpl->fold(keyAt(id)))
        return false;
    mImpl->entries[id].object = pObject;
    return true;
}

AcRxObject* AcRxDictionary::remove(const wchar_t* key) {
    if (key == nullptr) return nullptr;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    auto it = mImpl->index.find(mImpl->fold(key));
    if (it == mImpl->index.end()) return nullptr;
    return remove(it->second);
}

// Entries A, B and C have ids 0, 1 and 2. Removing B leaves slot 1 dead, C stays at 2, and putting
// B back gives it id 3.
AcRxObject* AcRxDictionary::remove(std::uint32_t id) {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    if (id >= mImpl->entries.size() || !mImpl->entries[id].alive) return nullptr;
    Entry& e = mImpl->entries[id];
    mImpl->index.erase(mImpl->fold(e.key.c_str()));
    e.alive = false;
    AcRxObject* old = e.object;
    e.object = nullptr;
    return old;
}

bool AcRxDictionary::has(const wchar_t* entryName) const {
    if (entryName == nullptr) return false;
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return mImpl->index.count(mImpl->fold(entryName)) != 0;
}
bool AcRxDictionary::has(std::uint32_t id) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return id < mImpl->entries.size() && mImpl->entries[id].alive;
}
std::uint32_t AcRxDictionary::idAt(const wchar_t* key) const {
    if (key == nullptr) return static_cast<std::uint32_t>(-1);
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    auto it = mImpl->index.find(mImpl->fold(key));
    return it == mImpl->index.end() ? static_cast<std::uint32_t>(-1) : it->second;
}
// The pointer leads into the entry's own string, so adding entries or resetting this key can
// invalidate it. Copy the text to keep it longer.
const wchar_t* AcRxDictionary::keyAt(std::uint32_t id) const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    return id < mImpl->entries.size() && mImpl->entries[id].alive ? mImpl->entries[id].key.c_str() : nullptr;
}
std::uint32_t AcRxDictionary::numEntries() const {
    std::lock_guard<std::recursive_mutex> g(mImpl->lock);
    // Counts the index rather than the slots, which include removed entries; ids can therefore be
    // larger than this number.
    return static_cast<std::uint32_t>(mImpl->index.size());
}
AcRxDictionaryIterator* AcRxDictionary::newIterator() const {
    // The iterator is the caller's to delete, and it must not be used after the dictionary is
    // gone.
    return new AcRxDictionaryIterator(this);
}
bool AcRxDictionary::deletesObjects() const {
    return mImpl->deleteObjects;
}
bool AcRxDictionary::isCaseSensitive() const {
    return !mImpl->ignoreCase;
}
bool AcRxDictionary::isSorted() const {
    return mImpl->sorted;
}

// Starts on the first live slot, so object() can be read at once unless done() is true. Iteration
// runs in order of id.
AcRxDictionaryIterator::AcRxDictionaryIterator(const AcRxDictionary* dict) : mDict(dict) {
    while (!done() && !mDict->has(mPos))
        ++mPos;
}
// The size is read anew on each call, so entries added during a walk are visited too. The lock is
// not held between calls: if the current entry is removed meanwhile, key() and object() answer
// null and next() still moves on correctly.
bool AcRxDictionaryIterator::done() const {
    std::lock_guard<std::recursive_mutex> g(mDict->mImpl->lock);
    return mPos >= mDict->mImpl->entries.size();
}
bool AcRxDictionaryIterator::next() {
    ++mPos;
    while (!done() && !mDict->has(mPos))
        ++mPos;
    return !done();
}
const wchar_t* AcRxDictionaryIterator::key() const {
    return mDict->keyAt(mPos);
}
AcRxObject* AcRxDictionaryIterator::object() const {
    return mDict->at(mPos);
}
std::uint32_t AcRxDictionaryIterator::id() const {
    return mPos;
}

// ---------------------------------------------------------------------------
// The system registry

namespace {
// None of the three deletes its objects, so code that removes an entry must also dispose of it.
// Class names are case-sensitive, while registry and service names are not.
struct Registry {
    AcRxDictionary* sys = new AcRxDictionary(true, true, false);
    AcRxDictionary* classes = new AcRxDictionary(true, false, false);
    AcRxDictionary* services = new AcRxDictionary(true, true, false);
};

Registry& registry() {
    // Allocated and never deleted, so the dictionaries can still be used by destructors that run
    // at exit. The initialiser works on reg directly, because calling registry() from inside it
    // would re-enter an unfinished static initialisation.
    static Registry* r = [] {
        auto* reg = new Registry;
        reg->sys->atPut(ACRX_CLASS_DICTIONARY, reg->classes);
        reg->sys->atPut(ACRX_SERVICE_DICTIONARY, reg->services);
        return reg;
    }();
    return *r;
}

void registerCoreClasses() {
    // Registration asks for the class dictionary again; the recursive lock
    // lets that inner call through while the state says "in progress".
    static std::recursive_mutex lock;
    static int state = 0;
    std::lock_guard<std::recursive_mutex> guard(lock);
    if (state != 0) return;
    // Set before the work begins, so that the nested calls return at the test above instead of
    // starting over. Other threads wait on the lock until registration is complete.
    state = 1;
    {
        AcRxObject::rxInit();
        AcRxClass::rxInit();
        AcRxDictionary::rxInit();
        AcRxService::rxInit();
        AcRxDynamicLinker::rxInit();
        // Needed for AcRxClass itself: during its own registration cast() has no AcRxClass
        // description to test against, so the parent AcRxObject is not recognised and only its
        // name is stored. This pass makes the link.
        acrxBuildClassHierarchy();
        acrxSysRegistry()->atPut(ACRX_DYNAMIC_LINKER, acrxDynamicLinkerPtr());
    }
    state = 2;
}
} // namespace

AcRxDictionary* acrxClassDictionaryPtr() {
    AcRxDictionary* d = registry().classes;
    registerCoreClasses();
    return d;
}

AcRxDictionary* acrxSysRegistry() {
    AcRxDictionary* d = registry().sys;
    registerCoreClasses();
    return d;
}

AcRxDictionary* acrxServiceDictionary() {
    registerCoreClasses();
    return registry().services;
}

// The pseudo-constructor allows create() to make a service; the last argument is the drawing
// version passed to the class description.
ACRX_CONS_DEFINE_MEMBERS(AcRxService, AcRxObject, 0)

bool acrxServiceIsRegistered(const wchar_t* serviceName) {
    return acrxServiceDictionary()->has(serviceName);
}

AcRxObject* acrxRegisterService(const wchar_t* serviceName) {
    if (serviceName == nullptr || *serviceName == 0) return nullptr;
    AcRxDictionary* d = acrxServiceDictionary();
    // Whatever object holds the name is answered, compared without regard to case, so the result
    // need not be an AcRxService.
    if (AcRxObject* existing = d->at(serviceName)) return existing;
    auto* service = new AcRxService;
    d->atPut(serviceName, service);
    return service;
}

bool acrxUnregisterService(const wchar_t* serviceName) {
    AcRxDictionary* d = acrxServiceDictionary();
    AcRxService* s = AcRxService::cast(d->at(serviceName));
    // Refuses an unknown or null name, an object that is not an AcRxService, and a service that
    // still has dependents; the entry then stays as it was.
    if (s == nullptr || !s->unloadable()) return false;
    // The dictionary does not own its services, so the object that remove() hands back is deleted
    // here.
    delete d->remove(serviceName);
    return true;
}
