// COM value types: HRESULT codes, BSTR, VARIANT and SAFEARRAY, the compiler
// support classes _bstr_t, _variant_t, _com_error and _com_ptr_t, a small
// class registry behind CreateInstance, and CoInitialize counting.
//
// Conversions follow the Windows rules the suite relies on:
// - numbers to text in the "C" locale with up to 15 significant digits;
//   VT_BOOL becomes "-1" or "0"; VT_DATE "yyyy/m/d" with " h:mm:ss" when the
//   time is not midnight; VT_EMPTY becomes "" (and 0).
// - VT_NULL converts to nothing: asking a null for a number or a text raises
//   _com_error(DISP_E_TYPEMISMATCH), as a database null does on Windows.
// - Text to number accepts leading and trailing blanks only; anything else is
//   DISP_E_TYPEMISMATCH; out of range is DISP_E_OVERFLOW.
// - Narrow text converts through the process's ANSI code page.
//
// Objects made through CreateInstance are reference counted (IUnknown);
// _com_ptr_t's operator-> raises _com_error(E_POINTER) on a null pointer.
#pragma once
#pragma GCC visibility push(default)

#include "base/winconst.h"
#include "base/wintypes.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

// ---- HRESULT codes -------------------------------------------------------
// The common COM results are defined once, in base/winconst.h; this macro
// makes further codes (the desktop-database errors, for example).
#define MAKE_HRESULT_VALUE(v) static_cast<HRESULT>(static_cast<DWORD>(v))

// ---- BSTR ----------------------------------------------------------------
// A BSTR points at wide characters preceded by their byte length; null is the
// empty string.
BSTR SysAllocString(const OLECHAR* s);
BSTR SysAllocStringLen(const OLECHAR* s, UINT length);
void SysFreeString(BSTR s);
UINT SysStringLen(BSTR s);

// ---- VARIANT -------------------------------------------------------------
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
typedef double DATE;
typedef LONG SCODE;
#define VARIANT_TRUE (static_cast<VARIANT_BOOL>(-1))
#define VARIANT_FALSE (static_cast<VARIANT_BOOL>(0))

enum VARENUM : unsigned short {
    VT_EMPTY = 0,
    VT_NULL = 1,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_CY = 6,
    VT_DATE = 7,
    VT_BSTR = 8,
    VT_DISPATCH = 9,
    VT_ERROR = 10,
    VT_BOOL = 11,
    VT_VARIANT = 12,
    VT_UNKNOWN = 13,
    VT_DECIMAL = 14,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_UI8 = 21,
    VT_INT = 22,
    VT_UINT = 23,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_ARRAY = 0x2000,
    VT_BYREF = 0x4000,
};

// Currency: the amount times 10000.
union CY {
    struct {
        ULONG Lo;
        LONG Hi;
    };
    LONGLONG int64;
};

// Decimal: a 96-bit integer, a sign and a power of ten to divide by.
struct DECIMAL {
    USHORT wReserved;
    BYTE scale;
    BYTE sign; // 0x80 when negative
    ULONG Hi32;
    ULONGLONG Lo64;
};
#define DECIMAL_NEG static_cast<BYTE>(0x80)

struct SAFEARRAY;
struct IUnknown;
struct IDispatch;

struct tagVARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONGLONG llVal;
        LONG lVal;
        BYTE bVal;
        SHORT iVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        CY cyVal;
        DATE date;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        SAFEARRAY* parray;
        char cVal;
        USHORT uiVal;
        ULONG ulVal;
        ULONGLONG ullVal;
        INT intVal;
        UINT uintVal;
        tagVARIANT* pvarVal;
        void* byref;
    };
    DECIMAL decVal; // kept beside the union, used only with VT_DECIMAL
};
typedef tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;

#define VARIANT_NOVALUEPROP 0x1
#define VARIANT_ALPHABOOL 0x2

void VariantInit(VARIANT* v);
HRESULT VariantClear(VARIANT* v);
HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);
HRESULT VariantChangeType(VARIANT* dest, const VARIANT* src, USHORT flags, VARTYPE vt);

// OLE dates: days since 1899-12-30, the fraction being the time of day.
int SystemTimeToVariantTime(const SYSTEMTIME* st, DATE* date);
int VariantTimeToSystemTime(DATE date, SYSTEMTIME* st);

// ---- SAFEARRAY -----------------------------------------------------------
struct SAFEARRAYBOUND {
    ULONG cElements;
    LONG lLbound;
};
// Arrays of VARIANT only (the element type the suite exchanges).
struct SAFEARRAY {
    USHORT cDims;
    USHORT fFeatures;
    ULONG cbElements;
    ULONG cLocks;
    void* pvData;
    SAFEARRAYBOUND rgsabound[2]; // dimension 1 first (Windows stores them reversed; callers use the API)
};
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG count);
HRESULT SafeArrayDestroy(SAFEARRAY* psa);
UINT SafeArrayGetDim(SAFEARRAY* psa);
HRESULT SafeArrayGetLBound(SAFEARRAY* psa, UINT dim, LONG* bound);
HRESULT SafeArrayGetUBound(SAFEARRAY* psa, UINT dim, LONG* bound);
// `indices` holds one index per dimension, dimension 1 first; the element is
// a VARIANT copied into *out (which the caller clears).
HRESULT SafeArrayGetElement(SAFEARRAY* psa, LONG* indices, void* out);
HRESULT SafeArrayPutElement(SAFEARRAY* psa, LONG* indices, void* value);
HRESULT SafeArrayCopy(SAFEARRAY* psa, SAFEARRAY** out);

// ---- COM runtime ---------------------------------------------------------
// Counts per thread: the first call gives S_OK, later ones S_FALSE; every
// successful call needs its CoUninitialize.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, DWORD flags);
void CoUninitialize();
// OLE on top of COM: the thread's COM initialisation (S_OK, S_FALSE) and its end.
HRESULT OleInitialize(void* reserved);
void OleUninitialize();

namespace platform {
// How many CoInitialize calls of this thread are not yet undone.
int ComInitCount();
} // namespace platform

extern const IID IID_IUnknown;
extern const IID IID_IDispatch;

// The base of every object made through CreateInstance: reference counted.
// QueryInterface answers IUnknown, IDispatch and the interfaces an object
// names through Supports; the interface pointer is the object itself.
struct IUnknown {
    IUnknown() = default;
    IUnknown(const IUnknown&) = delete;
    IUnknown& operator=(const IUnknown&) = delete;
    virtual ~IUnknown() = default;
    static const GUID& ClassUuid() { return IID_IUnknown; }
    virtual HRESULT QueryInterface(const IID& iid, void** out);
    virtual bool Supports(const IID&) const { return false; }
    virtual ULONG AddRef() { return static_cast<ULONG>(++m_refs); }
    virtual ULONG Release() {
        long n = --m_refs;
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

private:
    std::atomic<long> m_refs{1};
};
struct IDispatch : IUnknown {
    static const GUID& ClassUuid() { return IID_IDispatch; }
};

// Creates an object of a registered class and asks it for `iid`; the
// context and outer object are not used. OleRun has nothing to start.
HRESULT CoCreateInstance(const CLSID& clsid, IUnknown* outer, DWORD context, const IID& iid, void** out);
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid);
HRESULT OleRun(IUnknown* object);

// The running objects of this process: GetActiveObject finds the object last
// registered for a class (MK_E_UNAVAILABLE when none is, as when the
// application is not running); the table holds a reference until revoked.
HRESULT RegisterActiveObject(IUnknown* object, const CLSID& clsid, DWORD flags, DWORD* registration);
HRESULT RevokeActiveObject(DWORD registration, void* reserved);
HRESULT GetActiveObject(const CLSID& clsid, void* reserved, IUnknown** out);

// Class identities. __uuidof(X) names the class id a type declares with
// `static const GUID& ClassUuid()`.
#define __uuidof(T) (T::ClassUuid())
// GUID equality (operator==, IsEqualGUID) is in base/wintypes.h.

namespace platform {
using ComFactory = IUnknown* (*)();
// Registers a creatable class under its class id and program id (such as
// "ADODB.Connection"); libraries register their classes when loaded.
void RegisterComClass(const GUID& clsid, const wchar_t* progId, ComFactory factory);
// A new object (reference count 1), or null with REGDB_E_CLASSNOTREG /
// CO_E_CLASSSTRING in *hr.
IUnknown* CreateComObject(const GUID& clsid, HRESULT* hr);
IUnknown* CreateComObject(std::wstring_view progId, HRESULT* hr);
} // namespace platform

// ---- _bstr_t ---------------------------------------------------------------
class _variant_t;

class _bstr_t {
public:
    _bstr_t() = default;
    _bstr_t(const _bstr_t& s) = default;
    _bstr_t(_bstr_t&&) noexcept = default;
    _bstr_t(const wchar_t* s);
    _bstr_t(const char* s); // through the ANSI code page
    _bstr_t(const std::wstring& s);
    _bstr_t(std::wstring_view s);
    _bstr_t(const _variant_t& v); // raises _com_error when v has no text form
    _bstr_t(BSTR s, bool copy);   // copy false: takes ownership of s
    ~_bstr_t();

    _bstr_t& operator=(const _bstr_t& s) = default;
    _bstr_t& operator=(_bstr_t&&) noexcept = default;
    _bstr_t& operator=(const wchar_t* s);
    _bstr_t& operator=(const char* s);
    _bstr_t& operator=(const _variant_t& v);
    _bstr_t& operator+=(const _bstr_t& s);

    // Never null: an empty string gives "".
    operator const wchar_t*() const;
    operator wchar_t*() const;
    // Through the ANSI code page; valid while this object lives unchanged.
    operator const char*() const;
    operator char*() const;
    bool operator!() const { return length() == 0; }

    unsigned int length() const;
    // A BSTR owned by this object (null when empty, as on Windows).
    BSTR GetBSTR() const;
    BSTR& GetBSTR();
    BSTR copy(bool fromStart = true) const; // a copy the caller frees
    void Assign(BSTR s);
    void Attach(BSTR s);
    BSTR Detach();

    std::wstring str() const;

    friend _bstr_t operator+(const _bstr_t& a, const _bstr_t& b) {
        _bstr_t r(a);
        r += b;
        return r;
    }
    friend _bstr_t operator+(const wchar_t* a, const _bstr_t& b) { return _bstr_t(a) + b; }
    friend _bstr_t operator+(const char* a, const _bstr_t& b) { return _bstr_t(a) + b; }
    friend bool operator==(const _bstr_t& a, const _bstr_t& b) { return a.compare(b) == 0; }
    friend bool operator==(const _bstr_t& a, const wchar_t* b) { return a.compare(_bstr_t(b)) == 0; }
    friend bool operator<(const _bstr_t& a, const _bstr_t& b) { return a.compare(b) < 0; }

private:
    struct Data;
    int compare(const _bstr_t& other) const;
    void own(Data* d);
    std::shared_ptr<Data> m_data;
};

// ---- _variant_t ------------------------------------------------------------
class _variant_t : public tagVARIANT {
public:
    _variant_t();
    _variant_t(const VARIANT& v);
    _variant_t(const VARIANT* v);
    _variant_t(const _variant_t& v);
    _variant_t(_variant_t&& v) noexcept;
    _variant_t(VARIANT& v, bool copy);       // copy false: takes over v, which becomes VT_EMPTY
    _variant_t(short v, VARTYPE vt = VT_I2); // VT_I2 or VT_BOOL
    _variant_t(long v, VARTYPE vt = VT_I4);  // VT_I4 (VT_I8 beyond 32 bits) or VT_ERROR
    _variant_t(int v, VARTYPE vt = VT_I4);   // VT_I4 or VT_INT
    _variant_t(float v);
    _variant_t(double v, VARTYPE vt = VT_R8); // VT_R8 or VT_DATE
    _variant_t(const CY& v);
    _variant_t(const DECIMAL& v);
    _variant_t(bool v);
    _variant_t(BYTE v);
    _variant_t(long long v); // VT_I8
    _variant_t(unsigned int v);
    _variant_t(const _bstr_t& v);
    _variant_t(const wchar_t* v);
    _variant_t(const char* v);
    _variant_t(IDispatch* v, bool addRef = true);
    _variant_t(IUnknown* v, bool addRef = true);
    ~_variant_t();

    _variant_t& operator=(const _variant_t& v);
    _variant_t& operator=(_variant_t&& v) noexcept;
    _variant_t& operator=(const VARIANT& v);
    _variant_t& operator=(short v);
    _variant_t& operator=(long v);
    _variant_t& operator=(int v);
    _variant_t& operator=(double v);
    _variant_t& operator=(float v);
    _variant_t& operator=(bool v);
    _variant_t& operator=(BYTE v);
    _variant_t& operator=(long long v);
    _variant_t& operator=(const _bstr_t& v);
    _variant_t& operator=(const wchar_t* v);
    _variant_t& operator=(const char* v);

    // Conversions; each raises _com_error when the value has no such form.
    operator short() const;
    operator long() const;
    operator int() const;
    operator unsigned int() const;
    operator long long() const;
    operator BYTE() const;
    operator float() const;
    operator double() const;
    operator bool() const;
    operator CY() const;
    operator DECIMAL() const;
    operator IDispatch*() const; // adds a reference
    operator IUnknown*() const;  // adds a reference

    // Equality as Windows defines it: same type and equal value.
    bool operator==(const _variant_t& v) const;
    bool operator!=(const _variant_t& v) const { return !(*this == v); }

    void Clear();
    void ChangeType(VARTYPE vt, const _variant_t* src = nullptr);
    void Attach(VARIANT& v);
    VARIANT Detach();
    VARIANT& GetVARIANT() { return *this; }
    void SetString(const char* s);
};

// The "missing" optional argument: VT_ERROR with DISP_E_PARAMNOTFOUND.
extern const _variant_t vtMissing;
inline bool IsMissing(const VARIANT& v) {
    return v.vt == VT_ERROR && v.scode == DISP_E_PARAMNOTFOUND;
}

// ---- _com_error ------------------------------------------------------------
class _com_error {
public:
    explicit _com_error(HRESULT hr, const wchar_t* description = nullptr, const wchar_t* source = nullptr);
    _com_error(const _com_error&) = default;
    _com_error& operator=(const _com_error&) = default;
    virtual ~_com_error() = default;

    HRESULT Error() const { return m_hr; }
    WORD WCode() const;
    _bstr_t Description() const { return m_description; }
    _bstr_t Source() const { return m_source; }
    _bstr_t HelpFile() const { return _bstr_t(); }
    DWORD HelpContext() const { return 0; }
    // The system's text for the code ("未指定的错误" …), or "IDispatch error #n".
    const wchar_t* ErrorMessage() const;

private:
    HRESULT m_hr;
    _bstr_t m_description;
    _bstr_t m_source;
    std::wstring m_message;
};

[[noreturn]] void _com_issue_error(HRESULT hr);
[[noreturn]] void _com_raise_error(HRESULT hr, const wchar_t* description, const wchar_t* source = nullptr);

// ---- _com_ptr_t --------------------------------------------------------------
template <class T> class _com_ptr_t {
public:
    typedef T Interface;
    _com_ptr_t() = default;
    _com_ptr_t(decltype(nullptr)) {}
    // Takes a new reference on p (addRef true) or adopts the caller's one.
    _com_ptr_t(T* p, bool addRef = true) : m_p(p) {
        if (m_p && addRef) m_p->AddRef();
    }
    _com_ptr_t(const _com_ptr_t& o) : m_p(o.m_p) {
        if (m_p) m_p->AddRef();
    }
    _com_ptr_t(_com_ptr_t&& o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    template <class U>
    _com_ptr_t(const _com_ptr_t<U>& o)
        : m_p(o.GetInterfacePtr() ? dynamic_cast<T*>(o.GetInterfacePtr()) : nullptr) {
        if (m_p) m_p->AddRef();
    }
    // Creates the object a prog id names ("ADODB.Recordset").
    explicit _com_ptr_t(const wchar_t* progId) { CreateInstance(progId); }
    explicit _com_ptr_t(const char* progId) { CreateInstance(progId); }
    ~_com_ptr_t() { Release(); }

    _com_ptr_t& operator=(const _com_ptr_t& o) {
        if (o.m_p) o.m_p->AddRef();
        Release();
        m_p = o.m_p;
        return *this;
    }
    _com_ptr_t& operator=(_com_ptr_t&& o) noexcept {
        if (this != &o) {
            Release();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    _com_ptr_t& operator=(T* p) {
        if (p) p->AddRef();
        Release();
        m_p = p;
        return *this;
    }
    _com_ptr_t& operator=(decltype(nullptr)) {
        Release();
        return *this;
    }

    HRESULT CreateInstance(const GUID& clsid, IUnknown* outer = nullptr, DWORD context = 0) {
        HRESULT hr = S_OK;
        IUnknown* object = platform::CreateComObject(clsid, &hr);
        return adopt(object, hr);
    }
    HRESULT CreateInstance(const wchar_t* progId, IUnknown* outer = nullptr, DWORD context = 0) {
        HRESULT hr = S_OK;
        IUnknown* object = platform::CreateComObject(std::wstring_view(progId ? progId : L""), &hr);
        return adopt(object, hr);
    }
    HRESULT CreateInstance(const char* progId, IUnknown* outer = nullptr, DWORD context = 0) {
        return CreateInstance(static_cast<const wchar_t*>(_bstr_t(progId)), outer, context);
    }

    void Release() {
        if (m_p) {
            T* p = m_p;
            m_p = nullptr;
            p->Release();
        }
    }
    void Attach(T* p) {
        Release();
        m_p = p;
    }
    T* Detach() {
        T* p = m_p;
        m_p = nullptr;
        return p;
    }
    T* GetInterfacePtr() const { return m_p; }
    T& operator*() const {
        if (!m_p) _com_issue_error(E_POINTER);
        return *m_p;
    }
    T* operator->() const {
        if (!m_p) _com_issue_error(E_POINTER);
        return m_p;
    }
    operator T*() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator!() const { return m_p == nullptr; }
    // T* exactly as well as const T*: with only the second, C++20's rewritten
    // comparisons make `ptr == raw` ambiguous against the conversion to T*.
    bool operator==(T* p) const { return m_p == p; }
    bool operator==(const T* p) const { return m_p == p; }
    bool operator==(decltype(nullptr)) const { return m_p == nullptr; }

private:
    HRESULT adopt(IUnknown* object, HRESULT hr) {
        Release();
        if (!object) return FAILED(hr) ? hr : E_FAIL;
        T* p = dynamic_cast<T*>(object);
        if (!p) {
            object->Release();
            return E_NOINTERFACE;
        }
        m_p = p;
        return S_OK;
    }
    T* m_p = nullptr;
};

// Properties of the automation objects: members that convert to their value
// (and accept assignment where the property may be set).
namespace com_detail {
// A read-only property: converts to the getter's value.
template <class Owner, class T, T (Owner::*Get)()> class Prop {
public:
    explicit Prop(Owner* o) : m_o(o) {}
    Prop(const Prop&) = delete;
    operator T() const { return (m_o->*Get)(); }
    T operator->() const { return (m_o->*Get)(); }
    T get() const { return (m_o->*Get)(); }

protected:
    Owner* m_o;
};
// A property that may also be assigned.
template <class Owner, class T, class In, T (Owner::*Get)(), void (Owner::*Put)(In)>
class PutProp : public Prop<Owner, T, Get> {
public:
    using Prop<Owner, T, Get>::Prop;
    PutProp& operator=(In v) {
        (this->m_o->*Put)(v);
        return *this;
    }
};
} // namespace com_detail

#pragma GCC visibility pop
