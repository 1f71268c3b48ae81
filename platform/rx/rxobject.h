// The host's run-time class system: AcRxObject, AcRxClass and the macros that
// give a class its run-time description.
//
// Every class with a description is registered by name in the class
// dictionary (acrxClassDictionary, see rx/rxdict.h) by its static rxInit().
// desc() answers the class's description and caches it once found; isA() is
// the description of the object's own class; cast() answers the pointer when
// the object is of the class or a class derived from it, else null (also for
// a null pointer).
//
// A class declares ACRX_DECLARE_MEMBERS(Class) in its body and defines one of
//   ACRX_NO_CONS_DEFINE_MEMBERS(Class, Parent)        abstract: no constructor
//   ACRX_CONS_DEFINE_MEMBERS(Class, Parent, version)  with a pseudo-constructor
//   ACRX_DXF_DEFINE_MEMBERS(Class, Parent, dwgVersion, maintenanceVersion,
//                           proxyFlags, DXFNAME, appName)
// in one source file. In the DXF form DXFNAME and appName may be bare words
// or string literals; the DXF name is kept in upper case.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

#include <cstdint>

class AcRxClass;
class AcRxObject;

typedef AcRxObject* (*AcRxPseudoConstructor)();
typedef void (*AppNameChangeFuncPtr)(const AcRxClass* classObj, wchar_t*& newAppName, int saveVer);

namespace AcRx {
enum Ordering { kLessThan = -1, kEqual = 0, kGreaterThan = 1, kNotOrderable = 2 };
}

class AcRxObject {
public:
    virtual ~AcRxObject();

    static AcRxClass* desc();
    static AcRxObject* cast(const AcRxObject* inPtr) { return const_cast<AcRxObject*>(inPtr); }
    static AcRxClass* gpDesc;
    static void rxInit();

    virtual AcRxClass* isA() const;
    bool isKindOf(const AcRxClass* aClass) const;

    // A new object of the same class with this object's value, owned by the
    // caller; null when the class has no pseudo-constructor or copyFrom
    // fails.
    virtual AcRxObject* clone() const;
    // Takes other's value; eNotApplicable unless overridden.
    virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);
    virtual bool isEqualTo(const AcRxObject* other) const { return other == this; }
    virtual AcRx::Ordering comparedTo(const AcRxObject* other) const { return AcRx::kNotOrderable; }
    // The protocol extension object registered for aClass on this object's
    // class or its nearest base; null when none.
    AcRxObject* queryX(const AcRxClass* protocolClass) const;
    AcRxObject* x(const AcRxClass* protocolClass) const { return queryX(protocolClass); }

protected:
    AcRxObject() = default;
};

// Proxy flags of a custom class: what a host without the class's module may
// do with a proxy of it. The database's proxy classes (AcDbProxyEntity,
// AcDbProxyObject) carry them too, so AcDbProxyEntity::kEraseAllowed names
// the same value wherever the database is included.
struct AcDbProxyFlags {
    enum ProxyFlags {
        kNoOperation = 0,
        kEraseAllowed = 0x1,
        kTransformAllowed = 0x2,
        kColorChangeAllowed = 0x4,
        kLayerChangeAllowed = 0x8,
        kLinetypeChangeAllowed = 0x10,
        kLinetypeScaleChangeAllowed = 0x20,
        kVisibilityChangeAllowed = 0x40,
        kCloningAllowed = 0x80,
        kLineWeightChangeAllowed = 0x100,
        kPlotStyleNameChangeAllowed = 0x200,
        kAllButCloningAllowed = 0x37F,
        kAllAllowedBits = 0x3FF,
        kDisableProxyWarning = 0x400,
        kMaterialChangeAllowed = 0x800,
    };
};

class AcRxClass : public AcRxObject {
public:
    static AcRxClass* desc();
    static AcRxClass* cast(const AcRxObject* inPtr);
    static AcRxClass* gpDesc;
    static void rxInit();
    AcRxClass* isA() const override;

    AcRxClass(const wchar_t* name, AcRxClass* parent, int dwgVersion, int maintenanceVersion, int proxyFlags,
              AcRxPseudoConstructor constructor, const wchar_t* dxfName, const wchar_t* appName);
    ~AcRxClass() override;

    const wchar_t* name() const;
    const wchar_t* dxfName() const; // upper case; empty when the class has none
    const wchar_t* appName() const;
    AcRxClass* myParent() const { return mParent; }
    int proxyFlags() const { return mProxyFlags; }
    int getDwgVersion(int& maintenanceVersion) const {
        maintenanceVersion = mMaintenanceVersion;
        return mDwgVersion;
    }
    int dwgVersion() const { return mDwgVersion; }
    int maintenanceVersion() const { return mMaintenanceVersion; }
    // A new object of the class, owned by the caller; null for a class
    // without a pseudo-constructor.
    AcRxObject* create() const;
    AcRxPseudoConstructor constructor() const { return mConstructor; }
    bool isDerivedFrom(const AcRxClass* other) const;

    // Protocol extensions: an object serving protocolClass for this class.
    AcRxObject* addX(AcRxClass* protocolClass, AcRxObject* protocolObject);
    AcRxObject* getX(const AcRxClass* protocolClass) const;
    AcRxObject* delX(AcRxClass* protocolClass);
    AcRxObject* queryX(const AcRxClass* protocolClass) const;

    void setAppNameChangeFunc(AppNameChangeFuncPtr func) { mAppNameChange = func; }
    AppNameChangeFuncPtr appNameCallbackPtr() const { return mAppNameChange; }

    // Set by acrxBuildClassHierarchy: the parent named at registration.
    void setParent(AcRxClass* parent) { mParent = parent; }
    const wchar_t* parentName() const;
    void setParentName(const wchar_t* name);

private:
    struct Impl;
    Impl* mImpl;
    AcRxClass* mParent;
    int mDwgVersion;
    int mMaintenanceVersion;
    int mProxyFlags;
    AcRxPseudoConstructor mConstructor;
    AppNameChangeFuncPtr mAppNameChange = nullptr;
};

// Creates and registers a class description in the class dictionary; the
// parent is found by name there. A class already registered under the name
// is answered as it is (registration is idempotent, as the host's is when a
// module is loaded twice).
AcRxClass* newAcRxClass(const wchar_t* className, const wchar_t* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr, const wchar_t* dxfName = nullptr,
                        const wchar_t* appName = nullptr);
AcRxClass* newAcRxClass(const wchar_t* className, const wchar_t* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags, AcRxPseudoConstructor pseudoConstructor,
                        const wchar_t* dxfName, const wchar_t* appName, AppNameChangeFuncPtr func = nullptr);
// Removes a class from the class dictionary and deletes it. Classes derived
// from it lose their parent until the hierarchy is rebuilt.
void deleteAcRxClass(AcRxClass* pClassObj);
// Told by deleteAcRxClass before the class leaves the dictionary, while it
// can still make and file its objects (the database turns them into
// proxies). One hook; null removes it.
using AcRxClassRemovingHook = void (*)(AcRxClass* pClassObj);
void acrxSetClassRemovingHook(AcRxClassRemovingHook hook);
// Resolves every registered class's parent by name; call after a module's
// registrations.
void acrxBuildClassHierarchy();
// The class registered under name, or null.
AcRxClass* acrxFindAcRxClass(const wchar_t* className);
// The host's fatal error (a module registering a class under a name that
// another class holds, for instance): writes "\nFatal error: <message>\n"
// to stderr and ends the process.
[[noreturn]] void acrx_abort(const wchar_t* message);

// Names in the host's text form: L"" literals.
#define ACRX_T(x) L##x
#define ACRX_WIDEN_(x) L##x
#define ACRX_STR_(x) #x
// A bare word or a string literal as a wide string.
#define ACRX_WIDEN2_(x) ACRX_WIDEN_(x)
#define ACRX_STRINGIZE_ARG_(x) ::acrx_detail::argText(ACRX_WIDEN2_(ACRX_STR_(x)))

namespace acrx_detail {
// The text of a macro argument that was either a bare word (DXFNAME) or a
// literal ("DXFNAME"): surrounding quotes are dropped.
const wchar_t* argText(const wchar_t* stringized);
} // namespace acrx_detail

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                                     \
public:                                                                                                      \
    static AcRxClass* desc();                                                                                \
    static CLASS_NAME* cast(const AcRxObject* inPtr) {                                                       \
        return (inPtr != nullptr && inPtr->isKindOf(CLASS_NAME::desc()))                                     \
                   ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(inPtr))                                \
                   : nullptr;                                                                                \
    }                                                                                                        \
    AcRxClass* isA() const override;                                                                         \
    static AcRxClass* gpDesc;                                                                                \
    static void rxInit();                                                                                    \
    static void rxInit(AppNameChangeFuncPtr func)

#define ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                      \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                 \
    AcRxClass* CLASS_NAME::desc() {                                                                          \
        if (gpDesc != nullptr) return gpDesc;                                                                \
        return gpDesc = acrxFindAcRxClass(ACRX_WIDEN_(#CLASS_NAME));                                         \
    }                                                                                                        \
    AcRxClass* CLASS_NAME::isA() const {                                                                     \
        return CLASS_NAME::desc();                                                                           \
    }

#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                \
    ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                          \
    void CLASS_NAME::rxInit() {                                                                              \
        gpDesc = newAcRxClass(ACRX_WIDEN_(#CLASS_NAME), ACRX_WIDEN_(#PARENT_CLASS));                         \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr func) {                                                     \
        rxInit();                                                                                            \
        gpDesc->setAppNameChangeFunc(func);                                                                  \
    }

#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                                            \
    ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                          \
    static AcRxObject* make##CLASS_NAME() {                                                                  \
        return new CLASS_NAME();                                                                             \
    }                                                                                                        \
    void CLASS_NAME::rxInit() {                                                                              \
        gpDesc = newAcRxClass(ACRX_WIDEN_(#CLASS_NAME), ACRX_WIDEN_(#PARENT_CLASS), VERNO, 0, 0,             \
                              &make##CLASS_NAME, nullptr, nullptr);                                          \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr func) {                                                     \
        rxInit();                                                                                            \
        gpDesc->setAppNameChangeFunc(func);                                                                  \
    }

#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS,     \
                                DXF_NAME, APP)                                                               \
    ACRX_DEFINE_MEMBERS(CLASS_NAME)                                                                          \
    static AcRxObject* make##CLASS_NAME() {                                                                  \
        return new CLASS_NAME();                                                                             \
    }                                                                                                        \
    void CLASS_NAME::rxInit() {                                                                              \
        gpDesc = newAcRxClass(ACRX_WIDEN_(#CLASS_NAME), ACRX_WIDEN_(#PARENT_CLASS), DWG_VERSION,             \
                              MAINTENANCE_VERSION, PROXY_FLAGS, &make##CLASS_NAME,                           \
                              ACRX_STRINGIZE_ARG_(DXF_NAME), ACRX_STRINGIZE_ARG_(APP));                      \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr func) {                                                     \
        rxInit();                                                                                            \
        gpDesc->setAppNameChangeFunc(func);                                                                  \
    }

#pragma GCC visibility pop
