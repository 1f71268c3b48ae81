// The server's exports: registration under HKEY_CLASSES_ROOT, removal, the
// class factory and the unload query.
#include "server.h"

#include "xentity.h"

#include "comwrap/comwrap.h"
#include "dbframe/civilentity.h"

#include "base/guid.h"
#include "base/winconst.h"
#include "win/files.h"
#include "win/module.h"
#include "win/registry.h"

#include <atomic>

// Registers the DbEntity class in the registry, removes it again and hands out the factory that
// creates its objects. Registration and removal are chains of small steps that stop at the first
// failure and return its code. A client gets a Factory from DllGetClassObject, and its
// CreateInstance builds a CCivilXEntity. Factories, objects and LockServer calls share one count,
// g_locks, and DllCanUnloadNow agrees to unloading only when it is zero.
const IID IID_IDbEntity{0x5D2C7A41, 0x3E86, 0x4B19, {0xA7, 0x0C, 0x61, 0x9E, 0x2F, 0x48, 0xD3, 0x95}};
const GUID LIBID_comwrapLib{0x5D2C7A40, 0x3E86, 0x4B19, {0xA7, 0x0C, 0x61, 0x9E, 0x2F, 0x48, 0xD3, 0x95}};

namespace comwrap {

namespace {

std::atomic<long> g_locks{0};

const wchar_t kThreadingModel[] = L"Apartment";
const wchar_t kTypeLibraryHelp[] = L"comwrap 1.0 类型库";

HRESULT Result(LSTATUS status) {
    return status == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(status);
}

// The registry counts a string's closing null as part of its data, hence the added one:
// "Apartment" has 9 characters and is sized as 10.
DWORD Bytes(const std::wstring& text) {
    return RegStringBytes(text.size() + 1);
}

// The default value of HKEY_CLASSES_ROOT\<key>.
HRESULT SetDefault(const std::wstring& key, const std::wstring& value) {
    return Result(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), Bytes(value)));
}

// RegSetValue, which SetDefault uses, writes just a key's default value, so a named value needs
// the key opened first; RegCreateKeyEx also creates it when it is missing.
HRESULT SetNamed(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY handle = nullptr;
    LSTATUS status = RegCreateKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                                    nullptr, &handle, nullptr);
    if (status != ERROR_SUCCESS) return Result(status);
    status = RegSetValueEx(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), Bytes(value));
    RegCloseKey(handle);
    return Result(status);
}

// A ProgID key: the description and the class id.
HRESULT RegisterProgId(const std::wstring& progId) {
    HRESULT hr = SetDefault(progId, kClassDescription);
    if (SUCCEEDED(hr)) hr = SetDefault(progId + L"\\CLSID", ClassIdText());
    return hr;
}

// A missing key is a success because DllUnregisterServer stops at the first error: after a partial
// removal it can run again and still reach the keys that are left.
HRESULT DeleteTree(const std::wstring& key) {
    LSTATUS status = RegDeleteTree(HKEY_CLASSES_ROOT, key.c_str());
    return status == ERROR_FILE_NOT_FOUND ? S_OK : Result(status);
}

std::wstring ClassKey() {
    return L"CLSID\\" + ClassIdText();
}

std::wstring TypeLibraryKey() {
    return L"TypeLib\\" + platform::GuidToString(LIBID_comwrapLib);
}

class Factory : public IClassFactory {
public:
    Factory() { Module().Lock(); }
    ~Factory() override { Module().Unlock(); }
    bool Supports(const IID& iid) const override { return iid == IID_IClassFactory; }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // An aggregating outer has to ask for IUnknown, since it needs the object's own inner
        // unknown to control its lifetime.
        if (outer && iid != IID_IUnknown) return E_INVALIDARG;
        auto* object = new CCivilXEntity(outer);
        if (outer) {
            *out = object->Inner();
            return S_OK;
        }
        // The reference from creation is dropped after the query: on success the caller's
        // reference keeps the object alive, on an unsupported iid the object goes and gives back
        // its lock.
        HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    HRESULT LockServer(BOOL lock) override {
        if (lock)
            Module().Lock();
        else
            Module().Unlock();
        return S_OK;
    }
};

} // namespace

long CComwrapModule::Lock() {
    return ++g_locks;
}
long CComwrapModule::Unlock() {
    return --g_locks;
}
long CComwrapModule::LockCount() const {
    return g_locks.load();
}

std::wstring CComwrapModule::ModulePath() {
    HMODULE module = nullptr;
    // The address of a function in this module identifies it, whatever its file is called. With
    // the reference count unchanged, no FreeLibrary is due.
    if (!GetModuleHandleEx(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCWSTR>(&DllCanUnloadNow), &module))
        return {};
    wchar_t path[4096] = {};
    DWORD n = GetModuleFileName(module, path, static_cast<DWORD>(std::size(path)));
    return n ? std::wstring(path, n) : std::wstring();
}

CComwrapModule& Module() {
    static CComwrapModule module;
    return module;
}

std::wstring ClassIdText() {
    return platform::GuidToString(Tarvel::CCivilDbEntity::kAutomationClassId);
}

} // namespace comwrap

using namespace comwrap;

// A step runs only while hr is a success. A failure leaves the keys already written in place, and
// a repeated call overwrites them.
extern "C" HRESULT DllRegisterServer() {
    HRESULT hr = RegisterProgId(kProgId);
    if (SUCCEEDED(hr)) hr = RegisterProgId(kVersionIndependentProgId);
    const std::wstring key = ClassKey();
    if (SUCCEEDED(hr)) hr = SetDefault(key, kClassDescription);
    if (SUCCEEDED(hr)) hr = SetDefault(key + L"\\ProgID", kProgId);
    if (SUCCEEDED(hr)) hr = SetDefault(key + L"\\VersionIndependentProgID", kVersionIndependentProgId);
    if (SUCCEEDED(hr)) hr = SetDefault(key + L"\\InprocServer32", CComwrapModule::ModulePath());
    if (SUCCEEDED(hr)) hr = SetNamed(key + L"\\InprocServer32", L"ThreadingModel", kThreadingModel);
    // The type library: its version key with the help text.
    if (SUCCEEDED(hr)) hr = SetDefault(TypeLibraryKey() + L"\\1.0", kTypeLibraryHelp);
    return hr;
}

extern "C" HRESULT DllUnregisterServer() {
    HRESULT hr = DeleteTree(kProgId);
    if (SUCCEEDED(hr)) hr = DeleteTree(kVersionIndependentProgId);
    if (SUCCEEDED(hr)) hr = DeleteTree(ClassKey());
    if (SUCCEEDED(hr)) hr = DeleteTree(TypeLibraryKey());
    return hr;
}

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != Tarvel::CCivilDbEntity::kAutomationClassId) return CLASS_E_CLASSNOTAVAILABLE;
    auto* factory = new Factory;
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

// One live factory and one entity object make a count of 2 and give S_FALSE; once both are gone it
// is 0 and gives S_OK.
extern "C" HRESULT DllCanUnloadNow() {
    return Module().LockCount() == 0 ? S_OK : S_FALSE;
}
