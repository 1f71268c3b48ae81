// Class objects of servers, error information and described dispatch.
#include "base/comserver.h"

#include "comlookup.h"

#include <atomic>
#include <cwctype>
#include <string>

const IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const IID IID_IErrorInfo{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ICreateErrorInfo{0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};
const IID IID_ISupportErrorInfo{0xDF0B3D60, 0x548F, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

// ---- the server lookup --------------------------------------------------------
namespace {
std::atomic<const platform::ComServerLookup*> g_lookup{nullptr};
} // namespace

const platform::ComServerLookup* platform::SetComServerLookup(const ComServerLookup* lookup) {
    return g_lookup.exchange(lookup);
}

HRESULT platform::com_detail::ServerClassFromProgId(const wchar_t* progId, CLSID* clsid) {
    const ComServerLookup* lookup = g_lookup.load();
    if (!lookup || !lookup->classFromProgId) return CO_E_CLASSSTRING;
    return lookup->classFromProgId(progId, clsid);
}

HRESULT platform::com_detail::CreateServerInstance(REFCLSID clsid, IUnknown* outer, REFIID iid, void** out) {
    const ComServerLookup* lookup = g_lookup.load();
    if (!lookup || !lookup->getClassObject) return REGDB_E_CLASSNOTREG;
    IClassFactory* factory = nullptr;
    HRESULT hr = lookup->getClassObject(clsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(hr)) return hr;
    if (!factory) return E_NOINTERFACE;
    hr = factory->CreateInstance(outer, iid, out);
    factory->Release();
    return hr;
}

IUnknown* platform::com_detail::CreateServerObject(REFCLSID clsid, HRESULT* hr) {
    void* object = nullptr;
    HRESULT result = CreateServerInstance(clsid, nullptr, IID_IUnknown, &object);
    if (hr) *hr = result;
    return FAILED(result) ? nullptr : static_cast<IUnknown*>(object);
}

// ---- error information ----------------------------------------------------------
namespace {

class ErrorObject : public ICreateErrorInfo, public IErrorInfo {
public:
    // Both bases are interfaces of this one object: its count is
    // ICreateErrorInfo's.
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (iid == IID_IUnknown || iid == IID_ICreateErrorInfo)
            *out = static_cast<ICreateErrorInfo*>(this);
        else if (iid == IID_IErrorInfo)
            *out = static_cast<IErrorInfo*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ICreateErrorInfo::AddRef(); }
    ULONG Release() override { return ICreateErrorInfo::Release(); }

    HRESULT SetGUID(REFGUID guid) override {
        m_guid = guid;
        return S_OK;
    }
    HRESULT SetSource(LPOLESTR source) override { return Keep(m_source, source); }
    HRESULT SetDescription(LPOLESTR description) override { return Keep(m_description, description); }
    HRESULT SetHelpFile(LPOLESTR helpFile) override { return Keep(m_helpFile, helpFile); }
    HRESULT SetHelpContext(DWORD helpContext) override {
        m_helpContext = helpContext;
        return S_OK;
    }

    HRESULT GetGUID(GUID* guid) override {
        if (!guid) return E_INVALIDARG;
        *guid = m_guid;
        return S_OK;
    }
    HRESULT GetSource(BSTR* source) override { return Give(m_source, source); }
    HRESULT GetDescription(BSTR* description) override { return Give(m_description, description); }
    HRESULT GetHelpFile(BSTR* helpFile) override { return Give(m_helpFile, helpFile); }
    HRESULT GetHelpContext(DWORD* helpContext) override {
        if (!helpContext) return E_INVALIDARG;
        *helpContext = m_helpContext;
        return S_OK;
    }

private:
    ~ErrorObject() override = default;
    static HRESULT Keep(std::wstring& field, LPOLESTR text) {
        field = text ? text : L"";
        return S_OK;
    }
    static HRESULT Give(const std::wstring& field, BSTR* out) {
        if (!out) return E_INVALIDARG;
        *out = SysAllocStringLen(field.data(), static_cast<UINT>(field.size()));
        return *out || field.empty() ? S_OK : E_OUTOFMEMORY;
    }
    GUID m_guid{};
    std::wstring m_source;
    std::wstring m_description;
    std::wstring m_helpFile;
    DWORD m_helpContext = 0;
};

// The thread's error object; released when the thread ends.
struct ThreadError {
    IErrorInfo* info = nullptr;
    ~ThreadError() {
        if (info) info->Release();
    }
};
thread_local ThreadError t_error;

std::wstring Take(IErrorInfo* info, HRESULT (IErrorInfo::*get)(BSTR*)) {
    BSTR text = nullptr;
    if (FAILED((info->*get)(&text))) return {};
    std::wstring s(text ? text : L"", text ? SysStringLen(text) : 0);
    SysFreeString(text);
    return s;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** out) {
    if (!out) return E_INVALIDARG;
    *out = new ErrorObject;
    return S_OK;
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info) {
    if (info) info->AddRef();
    IErrorInfo* old = t_error.info;
    t_error.info = info;
    if (old) old->Release();
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** info) {
    if (!info) return E_INVALIDARG;
    *info = t_error.info;
    t_error.info = nullptr;
    return *info ? S_OK : S_FALSE;
}

void _com_issue_errorex(HRESULT hr, IUnknown* object, REFIID iid) {
    ISupportErrorInfo* support = nullptr;
    if (object && SUCCEEDED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support))) &&
        support) {
        HRESULT supported = support->InterfaceSupportsErrorInfo(iid);
        support->Release();
        IErrorInfo* info = nullptr;
        if (supported == S_OK && GetErrorInfo(0, &info) == S_OK && info) {
            std::wstring description = Take(info, &IErrorInfo::GetDescription);
            std::wstring source = Take(info, &IErrorInfo::GetSource);
            info->Release();
            throw _com_error(hr, description.c_str(), source.c_str());
        }
    }
    throw _com_error(hr);
}

// ---- described dispatch -----------------------------------------------------------
namespace {
bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::towlower(a[i]) != std::towlower(b[i])) return false;
    return true;
}
} // namespace

const platform::DispMember* platform::DispInterface::Find(std::wstring_view name) const {
    for (const DispMember& m : members)
        if (SameName(m.name, name)) return &m;
    return nullptr;
}

const platform::DispMember* platform::DispInterface::Find(DISPID id) const {
    for (const DispMember& m : members)
        if (m.id == id) return &m;
    return nullptr;
}

HRESULT platform::DescribedDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    HRESULT hr = S_OK;
    for (UINT i = 0; i < count; ++i) {
        // Only the first name is a member; the others would name arguments,
        // which the described members do not have.
        const DispMember* m = i == 0 && names[i] ? Description().Find(std::wstring_view(names[i])) : nullptr;
        ids[i] = m ? m->id : DISPID_UNKNOWN;
        if (!m) hr = DISP_E_UNKNOWNNAME;
    }
    return hr;
}

HRESULT platform::DescribedDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                            EXCEPINFO* exception, UINT* argError) {
    const DispMember* m = Description().Find(id);
    if (!m) return DISP_E_MEMBERNOTFOUND;
    UINT args = params ? params->cArgs : 0;
    HRESULT hr = S_OK;
    if (flags & DISPATCH_PROPERTYPUT) {
        if (!m->put) return DISP_E_MEMBERNOTFOUND;
        if (args != 1) return DISP_E_BADPARAMCOUNT;
        if (params->cNamedArgs != 1 || !params->rgdispidNamedArgs ||
            params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
        hr = PutProperty(id, params->rgvarg[0]);
        if (FAILED(hr) && argError) *argError = 0;
    } else if (flags & (DISPATCH_PROPERTYGET | DISPATCH_METHOD)) {
        if (!m->get) return DISP_E_MEMBERNOTFOUND;
        if (args != 0) return DISP_E_BADPARAMCOUNT;
        VARIANT value;
        VariantInit(&value);
        hr = GetProperty(id, &value);
        if (SUCCEEDED(hr) && result) {
            VariantClear(result);
            *result = value;
        } else {
            VariantClear(&value);
        }
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (FAILED(hr) && exception) {
        // The method's error information goes to the caller in the
        // exception record.
        IErrorInfo* info = nullptr;
        if (GetErrorInfo(0, &info) == S_OK && info) {
            *exception = EXCEPINFO{};
            info->GetSource(&exception->bstrSource);
            info->GetDescription(&exception->bstrDescription);
            info->GetHelpFile(&exception->bstrHelpFile);
            info->GetHelpContext(&exception->dwHelpContext);
            exception->scode = hr;
            info->Release();
            return DISP_E_EXCEPTION;
        }
    }
    return hr;
}
