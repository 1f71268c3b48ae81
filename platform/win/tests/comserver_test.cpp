// Class factories through HKEY_CLASSES_ROOT: the test server module
// (tests/modules/comtestsrv.so) is registered by ProgID in a scratch
// registry and created from this program.
#include "base/guid.h"
#include "base/pathmap.h"
#include "base/winconst.h"
#include "comserver/comtest.h"
#include "win/comserver.h"
#include "win/files.h"
#include "win/module.h"
#include "win/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

const wchar_t kProgId[] = L"ComTest.Thing.1";
const wchar_t kModuleName[] = L"comtestsrv";

// Takes the folder of the running program: "/build/bin/tests" gives "/build/bin/modules".
std::string ModulesFolder() {
    std::string exe = platform::ExecutableFile();
    return exe.substr(0, exe.find_last_of('/')) + "/modules";
}

void SetDefault(const std::wstring& key, const std::wstring& value) {
    // The byte count includes the terminator, hence size() + 1. A failed ASSERT returns from this
    // helper only; the calling test is marked as failed but goes on.
    ASSERT_EQ(RegSetValue(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value.c_str(), RegStringBytes(value.size() + 1)),
              ERROR_SUCCESS)
        << platform::MapPath(key);
}

// An outer object that aggregates the server's object and adds an interface
// of its own (IID_IOuterMark).
const IID IID_IOuterMark{0x6B1D5A4F, 0x3C2E, 0x4F7A, {0x9E, 0x21, 0x0A, 0x4C, 0x5D, 0x6E, 0x7F, 0x80}};
// Keeps its own count in refs, beside the one in the base class, so that the tests can read it. It
// starts at 1 for the creation reference.
class Outer : public IUnknown {
public:
    HRESULT QueryInterface(const IID& iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IOuterMark) return IUnknown::QueryInterface(IID_IUnknown, out);
        // inner must be the non-delegating unknown; a delegating one would send the query straight
        // back here without end. While the inner object is still being created inner is null, and
        // the answer is E_NOINTERFACE.
        return inner ? inner->QueryInterface(iid, out) : E_NOINTERFACE;
    }
    ULONG AddRef() override {
        ++refs;
        return IUnknown::AddRef();
    }
    ULONG Release() override {
        --refs;
        return IUnknown::Release();
    }
    ~Outer() override {
        // Releases the reference CoCreateInstance stored in inner, which ends the inner object
        // together with this one.
        if (inner) inner->Release();
    }
    IUnknown* inner = nullptr;
    long refs = 1;
};

class ComServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(ModulesFolder() + "/comtestsrv.so")) << ModulesFolder();
        // mkdtemp replaces the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/comserver_test_XXXXXX";
        m_dir = ::mkdtemp(pattern);
        ::setenv("SUITE_REGISTRY_DIR", m_dir.c_str(), 1);
        platform::ResetRegistry();
        std::wstring clsid = platform::GuidToString(CLSID_ComTestThing);
        // Builds the chain that creation follows: the ProgID leads to a CLSID, and the CLSID's
        // InprocServer32 key to the module.
        SetDefault(kProgId, L"Test Thing");
        SetDefault(std::wstring(kProgId) + L"\\CLSID", clsid);
        // The registered path is a Windows one ending in .dll while the file on disk is
        // comtestsrv.so, so each creation also exercises the mapping between the two.
        SetDefault(L"CLSID\\" + clsid + L"\\InprocServer32", platform::UnmapPath(ModulesFolder()) + L"\\comtestsrv.dll");
    }
    void TearDown() override {
        // The smart pointers of the test body are gone by now, so the server can be unloaded. A
        // module left loaded would break tests that start by expecting it absent.
        CoFreeUnusedLibraries();
        platform::ResetRegistry();
        ::unsetenv("SUITE_REGISTRY_DIR");
        fs::remove_all(m_dir);
    }
    std::string m_dir;
};

TEST_F(ComServerTest, CreatedByProgIdLoadsTheServerOnFirstUseAndFreesItWhenItMayUnload) {
    ASSERT_EQ(GetModuleHandle(kModuleName), nullptr);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_ComTestThing);
    // Resolving the ProgID reads the registry only; the module is loaded by the first creation
    // below.
    EXPECT_EQ(GetModuleHandle(kModuleName), nullptr) << "the ProgID alone loads nothing";

    _com_ptr_t<ITestThing> thing;
    ASSERT_EQ(thing.CreateInstance(kProgId), S_OK);
    EXPECT_NE(GetModuleHandle(kModuleName), nullptr);
    EXPECT_EQ(platform::LoadedComServerCount(), 1u);

    // A second object comes from the module already loaded.
    ITestThing* second = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ITestThing, reinterpret_cast<void**>(&second)),
              S_OK);
    EXPECT_EQ(platform::LoadedComServerCount(), 1u);

    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandle(kModuleName), nullptr) << "objects are alive";
    second->Release();
    // The server's count falls from 2 to 1 with the second object gone, so it must refuse to
    // unload.
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandle(kModuleName), nullptr) << "one object is alive";

    // A class factory lock keeps the server too.
    IClassFactory* factory = nullptr;
    ASSERT_EQ(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // The server's count is now 3: thing, factory and lock. Releasing the factory and then thing
    // leaves 1, the lock alone.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    thing = nullptr;
    CoFreeUnusedLibraries();
    EXPECT_NE(GetModuleHandle(kModuleName), nullptr) << "the server is locked";

    ASSERT_EQ(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                               reinterpret_cast<void**>(&factory)),
              S_OK);
    // A new factory raises the count to 2, the unlock lowers it to 1 and the release below to 0,
    // which lets the module go.
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandle(kModuleName), nullptr);
    EXPECT_EQ(platform::LoadedComServerCount(), 0u);
}

TEST_F(ComServerTest, UnknownClassesFailAndLoadNothing) {
    CLSID clsid{};
    EXPECT_EQ(CLSIDFromProgID(L"ComTest.Missing", &clsid), CO_E_CLASSSTRING);
    _com_ptr_t<ITestThing> thing;
    // The smart pointer passes on the error of the ProgID lookup unchanged.
    EXPECT_EQ(thing.CreateInstance(L"ComTest.Missing"), CO_E_CLASSSTRING);
    const CLSID unknown{0x6B1D5A4E, 0x3C2E, 0x4F7A, {0x9E, 0x21, 0x0A, 0x4C, 0x5D, 0x6E, 0x7F, 0x80}};
    void* out = nullptr;
    // A CLSID without a registry entry fails one step later than an unknown ProgID, and with a
    // different code.
    EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &out), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(out, nullptr);

    // A registered class whose module is not there.
    std::wstring missing = platform::GuidToString(unknown);
    SetDefault(L"ComTest.Gone\\CLSID", missing);
    SetDefault(L"CLSID\\" + missing + L"\\InprocServer32", L"nosuchserver.dll");
    // Here both registry steps succeed and only loading the module fails, which gives the third
    // distinct error.
    EXPECT_EQ(thing.CreateInstance(L"ComTest.Gone"), CO_E_DLLNOTFOUND);

    EXPECT_EQ(GetModuleHandle(kModuleName), nullptr);
    EXPECT_EQ(platform::LoadedComServerCount(), 0u);
}

TEST_F(ComServerTest, AnAggregatedObjectAnswersThroughItsOuterUnknown) {
    Outer* outer = new Outer;
    // An outer object may ask for IUnknown only.
    void* refused = nullptr;
    // Factory would answer CLASS_E_NOAGGREGATION, so E_INVALIDARG shows that the request is
    // refused before the factory is asked.
    EXPECT_EQ(CoCreateInstance(CLSID_ComTestThing, outer, CLSCTX_INPROC_SERVER, IID_ITestThing, &refused),
              E_INVALIDARG);
    ASSERT_EQ(CoCreateInstance(CLSID_ComTestThing, outer, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               reinterpret_cast<void**>(&outer->inner)),
              S_OK);

    ITestThing* thing = nullptr;
    // The query goes from Outer to the inner object, whose ITestThing takes its reference on
    // Outer, so refs goes from 1 to 2.
    ASSERT_EQ(outer->QueryInterface(IID_ITestThing, reinterpret_cast<void**>(&thing)), S_OK);
    EXPECT_EQ(outer->refs, 2) << "the inner interface counts on the outer object";
    void* mark = nullptr;
    // Asked of the inner interface, this query must travel back to Outer, the only one that knows
    // IID_IOuterMark.
    ASSERT_EQ(thing->QueryInterface(IID_IOuterMark, &mark), S_OK);
    EXPECT_EQ(mark, static_cast<IUnknown*>(outer));
    static_cast<IUnknown*>(mark)->Release();
    void* identity = nullptr;
    ASSERT_EQ(thing->QueryInterface(IID_IUnknown, &identity), S_OK);
    EXPECT_EQ(identity, static_cast<IUnknown*>(outer)) << "the identity is the outer object";
    static_cast<IUnknown*>(identity)->Release();
    thing->Release();
    EXPECT_EQ(outer->refs, 1);
    // Drops the last reference: Outer's destructor releases inner, the Thing goes with it and the
    // server's count reaches 0.
    outer->Release();
    CoFreeUnusedLibraries();
    EXPECT_EQ(GetModuleHandle(kModuleName), nullptr) << "the inner object went with the outer one";
}

TEST_F(ComServerTest, ErrorInformationReachesTheCallerOnlyForInterfacesThatSupportIt) {
    _com_ptr_t<ITestThing> thing;
    ASSERT_EQ(thing.CreateInstance(kProgId), S_OK);
    struct Case {
        const IID* iid;
        const wchar_t* description;
    };
    // Both cases fail in the same way and differ only in the interface named to
    // _com_issue_errorex. Thing answers S_FALSE for IDispatch, so the description and source must
    // come back empty there.
    const Case cases[] = {{&IID_ITestThing, L"图层不存在"}, {&IID_IDispatch, L""}};
    for (const Case& c : cases) {
        HRESULT hr = thing->Fail(const_cast<LPOLESTR>(L"图层不存在"));
        EXPECT_EQ(hr, E_FAIL);
        try {
            _com_issue_errorex(hr, thing, *c.iid);
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), E_FAIL);
            EXPECT_EQ(e.Description().str(), c.description);
            EXPECT_EQ(e.Source().str(), *c.description ? L"ComTest.Thing" : L"");
        }
        // Clears whatever error object is still attached to the thread, so that one case cannot
        // feed the next or the check after the loop.
        SetErrorInfo(0, nullptr);
    }
    IErrorInfo* none = nullptr;
    EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ComServerTest, LateBindingFollowsTheInterfaceDescription) {
    _com_ptr_t<ITestThing> thing;
    ASSERT_EQ(thing.CreateInstance(kProgId), S_OK);
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"name"), const_cast<LPOLESTR>(L"COUNT"),
                        const_cast<LPOLESTR>(L"Colour")};
    DISPID ids[1] = {};
    // The names differ in case from the "Name" and "Count" of the description, so this also checks
    // that lookup ignores case.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(thing->GetIDsOfNames(IID_NULL, &names[i], 1, 0, ids), S_OK);
        EXPECT_EQ(ids[0], i == 0 ? kDispName : kDispCount);
    }
    EXPECT_EQ(thing->GetIDsOfNames(IID_NULL, &names[2], 1, 0, ids), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(ids[0], DISPID_UNKNOWN);

    auto put = [&](DISPID id, const wchar_t* text, EXCEPINFO* info) {
        VARIANT arg;
        arg.vt = VT_BSTR;
        arg.bstrVal = SysAllocString(text);
        // A property put passes its new value as a named argument with the id DISPID_PROPERTYPUT,
        // hence one argument and one named argument in params.
        DISPID named = DISPID_PROPERTYPUT;
        DISPPARAMS params{&arg, &named, 1, 1};
        HRESULT hr = thing->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, info, nullptr);
        // The argument stays the caller's to free; PutProperty has copied the text into its own
        // string.
        VariantClear(&arg);
        return hr;
    };
    auto get = [&](DISPID id, VARIANT* out) {
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        return thing->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, out, nullptr, nullptr);
    };

    ASSERT_EQ(put(kDispName, L"道路中线", nullptr), S_OK);
    _variant_t value;
    ASSERT_EQ(get(kDispName, &value), S_OK);
    EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(_bstr_t(value))), L"道路中线");
    EXPECT_EQ(put(kDispCount, L"3", nullptr), DISP_E_MEMBERNOTFOUND) << "Count has no put";
    // No member has the id 99, so the call must fail instead of falling into the Count branch of
    // GetProperty.
    EXPECT_EQ(get(99, &value), DISP_E_MEMBERNOTFOUND);

    // A failing put with error information comes back as an exception record.
    EXCEPINFO info{};
    // The server's own E_FAIL moves into scode, and Invoke itself returns DISP_E_EXCEPTION.
    EXPECT_EQ(put(kDispName, L"", &info), DISP_E_EXCEPTION);
    EXPECT_EQ(info.scode, E_FAIL);
    EXPECT_EQ(std::wstring(info.bstrDescription), L"名称不能为空");
    EXPECT_EQ(std::wstring(info.bstrSource), L"ComTest.Thing");
    // The strings in the exception record belong to the caller. SysFreeString accepts null, so the
    // help file needs no check.
    SysFreeString(info.bstrDescription);
    SysFreeString(info.bstrSource);
    SysFreeString(info.bstrHelpFile);
}

} // namespace
