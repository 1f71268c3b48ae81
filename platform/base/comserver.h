// COM servers beside the in-process class registry of base/comutil.h: class
// factories, aggregation, error information and late binding through a
// static type description.
//
// Class factories: a server module exports DllGetClassObject and
// DllCanUnloadNow; CoCreateInstance, CLSIDFromProgID and
// platform::CreateComObject look first in the in-process registry and then
// ask the server lookup (win/comserver.h installs the one that reads
// HKEY_CLASSES_ROOT and loads the module named by InprocServer32).
//
// Aggregation: an object made with an outer unknown hands its creator its
// own (non-delegating) unknown, and every other interface pointer it gives
// out sends QueryInterface, AddRef and Release to the outer object.
// platform::Aggregatable implements that for an object; a class whose
// factory refuses aggregation answers CLASS_E_NOAGGREGATION. An outer object
// may only ask for IUnknown at creation (E_INVALIDARG otherwise).
//
// Error information: one error object per thread. SetErrorInfo replaces it
// (null clears it); GetErrorInfo hands it over and clears it (S_FALSE and
// null when there is none). A caller takes it only when the object's
// ISupportErrorInfo accepts the interface it called (_com_issue_errorex does
// that).
//
// Late binding: platform::DescribedDispatch answers GetIDsOfNames and Invoke
// from a static description of its interface (DISPID, name, get, put);
// names match without regard to case.
#pragma once
#pragma GCC visibility push(default)

#include "base/comutil.h"

#include <span>

typedef LONG DISPID;
typedef DWORD LCID;

#ifndef DISPATCH_METHOD
#define DISPATCH_METHOD 0x1
#define DISPATCH_PROPERTYGET 0x2
#define DISPATCH_PROPERTYPUT 0x4
#define DISPATCH_PROPERTYPUTREF 0x8
#endif
inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

struct DISPPARAMS {
    VARIANTARG* rgvarg; // last argument first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
};

struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

extern const IID IID_IClassFactory;
extern const IID IID_IErrorInfo;
extern const IID IID_ICreateErrorInfo;
extern const IID IID_ISupportErrorInfo;

struct IClassFactory : IUnknown {
    static const GUID& ClassUuid() { return IID_IClassFactory; }
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

struct IErrorInfo : IUnknown {
    static const GUID& ClassUuid() { return IID_IErrorInfo; }
    virtual HRESULT GetGUID(GUID* guid) = 0;
    virtual HRESULT GetSource(BSTR* source) = 0;
    virtual HRESULT GetDescription(BSTR* description) = 0;
    virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
    static const GUID& ClassUuid() { return IID_ICreateErrorInfo; }
    virtual HRESULT SetGUID(REFGUID guid) = 0;
    virtual HRESULT SetSource(LPOLESTR source) = 0;
    virtual HRESULT SetDescription(LPOLESTR description) = 0;
    virtual HRESULT SetHelpFile(LPOLESTR helpFile) = 0;
    virtual HRESULT SetHelpContext(DWORD helpContext) = 0;
};

struct ISupportErrorInfo : IUnknown {
    static const GUID& ClassUuid() { return IID_ISupportErrorInfo; }
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

// The error object an ICreateErrorInfo makes also answers IErrorInfo.
HRESULT CreateErrorInfo(ICreateErrorInfo** out);
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

// Raises _com_error(hr) carrying the description and source of the thread's
// error information when `object` supports error information for `iid`;
// without that the error information stays where it is and the exception
// carries the code alone.
[[noreturn]] void _com_issue_errorex(HRESULT hr, IUnknown* object, REFIID iid);

typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID, REFIID, void**);
typedef HRESULT (*LPFNCANUNLOADNOW)();

namespace platform {

// Where classes that are not in the in-process registry come from.
struct ComServerLookup {
    // CO_E_CLASSSTRING when the ProgID is unknown.
    HRESULT (*classFromProgId)(const wchar_t* progId, CLSID* clsid);
    // The class object of a class (REGDB_E_CLASSNOTREG when none is known).
    HRESULT (*getClassObject)(REFCLSID clsid, REFIID iid, void** out);
};
// Installs the lookup (null removes it); the previous one is returned.
const ComServerLookup* SetComServerLookup(const ComServerLookup* lookup);

// Creates an object of a class through the in-process registry or, when it
// is not there, the class factory of its server. `outer` is given to the
// factory (the in-process registry refuses it: CLASS_E_NOAGGREGATION).
HRESULT CreateComInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out);

// The base of an aggregatable object: derive from it (after the interface
// the object implements, which must derive from IUnknown) and create it with
// the outer unknown or null.
template <class Base> class Aggregatable : public Base {
public:
    explicit Aggregatable(IUnknown* outer) : m_outer(outer), m_inner(this) {}

    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (m_outer) return m_outer->QueryInterface(iid, out);
        return NonDelegatingQueryInterface(iid, out);
    }
    ULONG AddRef() override { return m_outer ? m_outer->AddRef() : IUnknown::AddRef(); }
    ULONG Release() override { return m_outer ? m_outer->Release() : IUnknown::Release(); }

    // What the creator keeps: with an outer object, the unknown that owns
    // this object's life; otherwise the object itself.
    IUnknown* Inner() { return m_outer ? static_cast<IUnknown*>(&m_inner) : static_cast<IUnknown*>(this); }
    IUnknown* Outer() const { return m_outer; }

protected:
    HRESULT NonDelegatingQueryInterface(const IID& iid, void** out) {
        if (!out) return E_POINTER;
        if (m_outer && iid == IID_IUnknown) {
            m_inner.AddRef();
            *out = &m_inner;
            return S_OK;
        }
        if (void* p = InterfaceFor(iid)) {
            AddRef();
            *out = p;
            return S_OK;
        }
        return IUnknown::QueryInterface(iid, out);
    }
    // An interface of a further base class (the pointer to that base), or
    // null for the interfaces of Base.
    virtual void* InterfaceFor(const IID&) { return nullptr; }

private:
    struct InnerUnknown : IUnknown {
        explicit InnerUnknown(Aggregatable* owner) : m_owner(owner) {}
        HRESULT QueryInterface(const IID& iid, void** out) override {
            return m_owner->NonDelegatingQueryInterface(iid, out);
        }
        ULONG AddRef() override { return m_owner->IUnknown::AddRef(); }
        ULONG Release() override { return m_owner->IUnknown::Release(); }
        Aggregatable* m_owner;
    };
    IUnknown* m_outer;
    InnerUnknown m_inner;
};

// One member of a described interface.
struct DispMember {
    DISPID id;
    const wchar_t* name;
    bool get;
    bool put;
};

// The type description of one interface: its id and its members.
struct DispInterface {
    const IID* iid;
    std::span<const DispMember> members;
    // The member with this name (letter case ignored), or null.
    const DispMember* Find(std::wstring_view name) const;
    const DispMember* Find(DISPID id) const;
};

// IDispatch through a static description. Derived classes give the
// description and read and write the properties; Invoke checks the member,
// the kind of call and the argument count, and turns a failure with error
// information into DISP_E_EXCEPTION with the EXCEPINFO filled.
class DescribedDispatch : public IDispatch {
public:
    virtual const DispInterface& Description() const = 0;
    virtual HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids);
    virtual HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError);

protected:
    virtual HRESULT GetProperty(DISPID id, VARIANT* value) = 0;
    virtual HRESULT PutProperty(DISPID id, const VARIANT& value) = 0;
};

} // namespace platform

#pragma GCC visibility pop
