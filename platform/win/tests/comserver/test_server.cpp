// An in-process COM server for the registry tests: one aggregatable class,
// error information for ITestThing only, and the lock count behind
// DllCanUnloadNow.
#include "comtest.h"

#include <atomic>
#include <string>

namespace {

// Counts live Thing and Factory objects plus outstanding LockServer(TRUE) calls. The module may be
// unloaded only when it is 0.
std::atomic<long> g_locks{0};

// The two flags are get and put, so Count can be read but not written.
const platform::DispMember kMembers[] = {{kDispName, L"Name", true, true}, {kDispCount, L"Count", true, false}};
const platform::DispInterface kThingInterface{&IID_ITestThing, kMembers};

class Thing : public platform::Aggregatable<ITestThing>, public ISupportErrorInfo {
public:
    explicit Thing(IUnknown* outer) : Aggregatable(outer) { ++g_locks; }
    ~Thing() override { --g_locks; }

    // Both bases derive from IUnknown. These three overrides give them one shared implementation,
    // so a reference taken through either interface counts on the same object.
    HRESULT QueryInterface(const IID& iid, void** out) override { return Aggregatable::QueryInterface(iid, out); }
    ULONG AddRef() override { return Aggregatable::AddRef(); }
    ULONG Release() override { return Aggregatable::Release(); }
    bool Supports(const IID& iid) const override { return iid == IID_ITestThing; }
    void* InterfaceFor(const IID& iid) override {
        return iid == IID_ISupportErrorInfo ? static_cast<ISupportErrorInfo*>(this) : nullptr;
    }

    HRESULT InterfaceSupportsErrorInfo(REFIID iid) override { return iid == IID_ITestThing ? S_OK : S_FALSE; }

    const platform::DispInterface& Description() const override { return kThingInterface; }
    HRESULT Fail(LPOLESTR description) override { return Error(description); }

protected:
    HRESULT GetProperty(DISPID id, VARIANT* value) override {
        if (id == kDispName) {
            value->vt = VT_BSTR;
            // The caller gets its own copy of the string and must free it.
            value->bstrVal = SysAllocString(m_name.c_str());
        } else {
            value->vt = VT_I4;
            value->lVal = g_locks.load();
        }
        return S_OK;
    }
    HRESULT PutProperty(DISPID, const VARIANT& value) override {
        if (value.vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
        // SysStringLen gives 0 for a null BSTR, so null is refused like an empty string.
        if (SysStringLen(value.bstrVal) == 0) return Error(const_cast<LPOLESTR>(L"名称不能为空"));
        m_name = value.bstrVal;
        return S_OK;
    }

private:
    // Leaves the error object with the calling thread and returns E_FAIL, even if the error object
    // could not be made. SetErrorInfo takes its own reference, so both local ones are released.
    static HRESULT Error(LPOLESTR description) {
        ICreateErrorInfo* create = nullptr;
        if (SUCCEEDED(CreateErrorInfo(&create))) {
            create->SetGUID(IID_ITestThing);
            create->SetSource(const_cast<LPOLESTR>(L"ComTest.Thing"));
            create->SetDescription(description);
            IErrorInfo* info = nullptr;
            if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, reinterpret_cast<void**>(&info)))) {
                SetErrorInfo(0, info);
                info->Release();
            }
            create->Release();
        }
        return E_FAIL;
    }
    std::wstring m_name;
};

class Factory : public IClassFactory {
public:
    Factory() { ++g_locks; }
    ~Factory() override { --g_locks; }
    bool Supports(const IID& iid) const override { return iid == IID_IClassFactory; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // An outer object must ask for IUnknown, because it needs the inner object's own unknown,
        // the one that does not delegate back to it.
        if (outer && iid != IID_IUnknown) return CLASS_E_NOAGGREGATION;
        Thing* thing = new Thing(outer);
        if (outer) {
            *out = thing->Inner();
            return S_OK;
        }
        HRESULT hr = thing->QueryInterface(iid, out);
        // Drops the creation reference. After a successful query the caller's reference remains;
        // after a failed one the object is destroyed here.
        thing->Release();
        return hr;
    }
    // The count belongs to the module and not to this factory, so a lock outlives the factory and
    // can be undone through another one.
    HRESULT LockServer(BOOL lock) override {
        if (lock)
            ++g_locks;
        else
            --g_locks;
        return S_OK;
    }
};

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_ComTestThing) return CLASS_E_CLASSNOTAVAILABLE;
    Factory* factory = new Factory;
    HRESULT hr = factory->QueryInterface(iid, out);
    // As in CreateInstance, this leaves the caller's reference or, for an unsupported interface,
    // destroys the factory.
    factory->Release();
    return hr;
}

extern "C" HRESULT DllCanUnloadNow() {
    return g_locks.load() == 0 ? S_OK : S_FALSE;
}
