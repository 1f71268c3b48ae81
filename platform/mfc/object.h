// CObject and run-time classes.
//
// Each class that declares DECLARE_DYNAMIC / DECLARE_DYNCREATE / DECLARE_SERIAL
// gets a CRuntimeClass naming it, its base class and (for DYNCREATE and SERIAL)
// a factory; IMPLEMENT_DYNCREATE and IMPLEMENT_SERIAL also register the class
// by name, so that CRuntimeClass::FromName and CArchive::ReadObject can create
// it. The schema of a SERIAL class is the number stored with its class tag in
// archives; add VERSIONABLE_SCHEMA to accept older schemas when reading.
#pragma once
#pragma GCC visibility push(default)

#include "base/wintypes.h"

class CObject;
class CArchive;
class CDumpContext;
class CString;

#define VERSIONABLE_SCHEMA (0x80000000)

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF: not serialisable
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class; null when the class has no factory.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // A class registered by IMPLEMENT_DYNCREATE / IMPLEMENT_SERIAL; null when none.
    static CRuntimeClass* FromName(const char* lpszClassName);
    static CRuntimeClass* FromName(const wchar_t* lpszClassName);
    static CObject* CreateObject(const char* lpszClassName);
    static CObject* CreateObject(const wchar_t* lpszClassName);

    // Class tag body in an archive: schema WORD, name length WORD, ASCII name.
    void Store(CArchive& ar) const;
    // Reads the body written by Store; null when the class is not known.
    // `pwSchemaNum` receives the stored schema, `pName` (optional) the name.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum, CString* pName = nullptr);
};

// Registers a class for lookup by name while its module is loaded.
struct AFX_CLASSINIT {
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
    ~AFX_CLASSINIT();
    CRuntimeClass* m_pClass;
};

class CObject {
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const;
    virtual void Dump(CDumpContext& dc) const;

    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// Where Dump writes; the default one collects text that tests can read.
class CDumpContext {
public:
    CDumpContext& operator<<(const char* s);
    CDumpContext& operator<<(const wchar_t* s);
    CDumpContext& operator<<(int n);
    CDumpContext& operator<<(unsigned n);
    CDumpContext& operator<<(long long n);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(const void* p);
    CDumpContext& operator<<(const CObject* p);
    int GetDepth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }
    // The text written so far (UTF-8), and forgetting it.
    const char* GetText() const;
    void Clear();

private:
    int m_depth = 0;
};
extern CDumpContext afxDump;

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

// The extraction operator is exported with its class: a friend declaration
// takes no visibility from the header's "#pragma GCC visibility".
#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend __attribute__((visibility("default"))) CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                                 \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   static_cast<UINT>(wSchema), pfnNew,                       \
                                                   RUNTIME_CLASS(base_class_name)};                          \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)                    \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)                   \
    static const AFX_CLASSINIT _init_##class_name(RUNTIME_CLASS(class_name));                                \
    CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                                   \
        pOb = static_cast<class_name*>(AfxReadObjectFrom(ar, RUNTIME_CLASS(class_name)));                    \
        return ar;                                                                                           \
    }

// CArchive::ReadObject, callable where archive.h is not included.
CObject* AfxReadObjectFrom(CArchive& ar, const CRuntimeClass* pClass);

// Checked down-casts: DYNAMIC_DOWNCAST gives null for an object of another class.
CObject* AfxDynamicDownCast(const CRuntimeClass* pClass, CObject* pObject);
#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))

// Debug checks. ASSERT stops a debug build on a false condition; VERIFY
// evaluates its expression in every build.
void AfxAssertFailed(const char* expr, const char* file, int line);
#ifndef ASSERT
#ifdef NDEBUG
#define ASSERT(f) ((void)0)
#else
#define ASSERT(f) ((f) ? (void)0 : AfxAssertFailed(#f, __FILE__, __LINE__))
#endif
#endif
#ifndef VERIFY
#ifdef NDEBUG
#define VERIFY(f) ((void)(f))
#else
#define VERIFY(f) ASSERT(f)
#endif
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(pOb)                                                                                    \
    ((pOb) ? (pOb)->AssertValid() : AfxAssertFailed(#pOb " is null", __FILE__, __LINE__))
#endif
// TRACE writes a formatted line (CString::Format rules) to afxDump in debug builds.
void AfxTrace(const wchar_t* format, ...);
#ifndef TRACE
#ifdef NDEBUG
#define TRACE(...) ((void)0)
#else
#define TRACE(...) AfxTrace(__VA_ARGS__)
#endif
#define TRACE0(f) TRACE(f)
#define TRACE1(f, a) TRACE(f, a)
#define TRACE2(f, a, b) TRACE(f, a, b)
#define TRACE3(f, a, b, c) TRACE(f, a, b, c)
#endif
#ifndef ASSERT_KINDOF
#define ASSERT_KINDOF(class_name, object) ASSERT((object)->IsKindOf(RUNTIME_CLASS(class_name)))
#endif

#pragma GCC visibility pop
