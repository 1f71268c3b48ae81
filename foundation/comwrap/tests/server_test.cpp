// The server: what a load of the module writes under HKEY_CLASSES_ROOT, its
// removal, a registry that cannot be written, the unload query and creation
// by ProgID through the COM layer.
#include "comwrap/comwrap.h"
#include "dbframe/civilentity.h"

#include "base/guid.h"
#include "base/codepage.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ed/acdocman.h"
#include "win/comserver.h"
#include "win/module.h"
#include "win/registry.h"
#include "testkit/drawing.h"
#include "testkit/kittest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Serves in both directions of the lookup: as the name of the class key below CLSID, and as the
// value that the CLSID subkey of each ProgID must hold.
const wchar_t kClassId[] = L"{0186C36C-8869-4EE5-8ECF-845E0A3CEA23}";

// The default value (name null) or a named value of a key, or "<none>".
std::wstring Value(const std::wstring& key, const wchar_t* name = nullptr) {
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return L"<none>";
    // Zeroed because RegQueryValueEx does not promise a terminator: a stored text shorter than the
    // buffer still ends at a zero.
    wchar_t buffer[2048] = {};
    DWORD size = RegStringBytes(buffer);
    DWORD type = 0;
    LSTATUS status = RegQueryValueEx(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(handle);
    return status == ERROR_SUCCESS ? std::wstring(buffer) : L"<none>";
}

// Treats every failure to open as absence, not only a key that does not exist.
bool KeyExists(const std::wstring& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    RegCloseKey(handle);
    return true;
}

class ServerTest : public suitetest::KitTest {};

TEST_F(ServerTest, LoadingTheModuleRegistersTheClassAndUnregisteringRemovesItTwice) {
    // Nothing here calls DllRegisterServer. The host run loads comwrap, and that load must have
    // written the keys that the rows below read.
    const suitetest::HostRun run = suitetest::RunHostScript(L"(princ)\nQUIT\n", {L"comwrap"}, m_root);
    ASSERT_EQ(run.status, 0);
    const std::wstring classKey = std::wstring(L"CLSID\\") + kClassId;
    struct Row {
        std::wstring key;
        const wchar_t* name;
        std::wstring expected;
    };
    // The rows close a circle: comwrap17.DbEntity leads through its CLSID subkey to the class key,
    // whose ProgID and VersionIndependentProgID lead back to the two names. A null name reads a
    // key's default value; only ThreadingModel is a named value.
    const Row rows[] = {
        {L"comwrap17.DbEntity.1", nullptr, L"DbEntity Class"},
        {L"comwrap17.DbEntity.1\\CLSID", nullptr, kClassId},
        {L"comwrap17.DbEntity", nullptr, L"DbEntity Class"},
        {L"comwrap17.DbEntity\\CLSID", nullptr, kClassId},
        {classKey, nullptr, L"DbEntity Class"},
        {classKey + L"\\ProgID", nullptr, L"comwrap17.DbEntity.1"},
        {classKey + L"\\VersionIndependentProgID", nullptr, L"comwrap17.DbEntity"},
        {classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Value(row.key, row.name), row.expected);
    }
    // The server is the module's own shared object.
    const std::wstring server = Value(classKey + L"\\InprocServer32");
    EXPECT_TRUE(server.ends_with(L"libcomwrap.so")) << platform::WideToUtf8(server);
    // LoadLibrary on the registered path must give the handle already known under the name
    // comwrap, not a second copy. It also adds a reference, which FreeLibrary gives back;
    // GetModuleHandle adds none.
    HMODULE loaded = LoadLibrary(server.c_str());
    EXPECT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, GetModuleHandle(L"comwrap"));
    if (loaded) FreeLibrary(loaded);
    // On disk, not only in this process's copy of the hive.
    std::ifstream file(m_root / "registry" / "HKCR.reg");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[comwrap17.DbEntity.1]"), std::string::npos) << text.str();

    // The second round finds nothing left to remove and must still return S_OK.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(DllUnregisterServer(), S_OK);
        for (const std::wstring& key : {std::wstring(L"comwrap17.DbEntity.1"), std::wstring(L"comwrap17.DbEntity"), classKey})
            EXPECT_FALSE(KeyExists(key)) << platform::WideToUtf8(key);
    }
}

TEST_F(ServerTest, ARegistryThatCannotBeWrittenIsReportedAndTheModuleLoadsAllTheSame) {
    // The registry folder below a plain file: no hive can be written.
    const suitetest::fs::path blocker = m_root / "blocker";
    // The temporary stream is closed at the end of the statement, so the plain file exists before
    // the registry folder is placed below it.
    std::ofstream(blocker) << "x";
    SandboxEnv().Set("SUITE_REGISTRY_DIR", (blocker / "registry").string());
    // Follows the change of the variable, so that the registration below meets the unusable
    // folder.
    platform::ResetRegistry();
    EXPECT_TRUE(FAILED(DllRegisterServer()));
    suitetest::Drawing drawing;
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    // Called only to drop the text printed so far; the comparison after the load then sees the
    // load's own output and nothing else.
    suitetest::CommandLineText();
    // A failed registration does not fail the load: the result is still RTNORM, and the message on
    // the command line is the only sign.
    ASSERT_EQ(acedArxLoad(L"comwrap"), RTNORM);
    EXPECT_EQ(suitetest::CommandLineText(), L"注册 COM 服务失败.\n");
    EXPECT_EQ(acedArxUnload(L"comwrap"), RTNORM);
}

TEST_F(ServerTest, TheModuleMayUnloadOnlyWithoutLiveObjectsOrFactoryLocks) {
    // The starting point must be S_OK, or the S_FALSE answers below would prove nothing about the
    // factory, object and lock made here.
    ASSERT_EQ(DllCanUnloadNow(), S_OK);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(DllGetClassObject(Tarvel::CCivilDbEntity::kAutomationClassId, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "a factory lives";
    IUnknown* object = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDbEntity, reinterpret_cast<void**>(&object)), S_OK);
    // The lock counts for the module and not for this factory: it outlasts the release of the
    // factory and is later undone through a newly fetched one.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "an object and a lock";
    object->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "a lock";
    ASSERT_EQ(DllGetClassObject(Tarvel::CCivilDbEntity::kAutomationClassId, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory)),
              S_OK);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    // Aggregated: the outer object may ask only for the inner unknown, which
    // keeps the object alive until it is released.
    IUnknown outer;
    IUnknown* inner = nullptr;
    EXPECT_EQ(factory->CreateInstance(&outer, IID_IDbEntity, reinterpret_cast<void**>(&inner)), E_INVALIDARG);
    ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
    factory->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_FALSE) << "the aggregated object lives";
    IUnknown* own = nullptr;
    // An interface obtained from the inner unknown counts its references on the outer object.
    // Releasing it therefore cannot end the aggregated object; only the release of the inner
    // unknown does.
    ASSERT_EQ(inner->QueryInterface(IID_IDbEntity, reinterpret_cast<void**>(&own)), S_OK);
    own->Release(); // the outer object's reference
    inner->Release();
    EXPECT_EQ(DllCanUnloadNow(), S_OK);

    // Starts as a non-null value so that the null check shows the failed call cleared the output.
    void* none = reinterpret_cast<void*>(1);
    EXPECT_EQ(DllGetClassObject(CLSID_AcadEntity, IID_IClassFactory, &none), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(DllGetClassObject(Tarvel::CCivilDbEntity::kAutomationClassId, IID_IClassFactory, nullptr), E_POINTER);
}

TEST_F(ServerTest, CreatingByProgIdGivesTheWrapperAndAnUnknownProgIdFailsCleanly) {
    ASSERT_EQ(DllRegisterServer(), S_OK);
    struct Row {
        const wchar_t* progId;
        HRESULT expected;
    };
    for (const Row& row : {Row{L"comwrap17.DbEntity", S_OK}, Row{L"comwrap17.DbEntity.1", S_OK},
                           Row{L"comwrap17.NoSuchThing", CO_E_CLASSSTRING}}) {
        SCOPED_TRACE(platform::WideToUtf8(row.progId));
        CLSID clsid{};
        // An unknown ProgID already fails here, with CO_E_CLASSSTRING, and the loop goes on before
        // anything is created.
        ASSERT_EQ(CLSIDFromProgID(row.progId, &clsid), row.expected);
        if (FAILED(row.expected)) continue;
        EXPECT_EQ(clsid, Tarvel::CCivilDbEntity::kAutomationClassId);
        IDbEntity* entity = nullptr;
        ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDbEntity,
                                   reinterpret_cast<void**>(&entity)),
                  S_OK);
        ASSERT_NE(entity, nullptr);
        IAcadBaseObject* base = nullptr;
        ASSERT_EQ(entity->QueryInterface(IID_IAcadBaseObject, reinterpret_cast<void**>(&base)), S_OK);
        // The object was never bound to an entity, so its class identifier has to be available
        // without one.
        CLSID reported{};
        EXPECT_EQ(base->GetClassID(reported), S_OK);
        EXPECT_EQ(reported, Tarvel::CCivilDbEntity::kAutomationClassId);
        base->Release();
        entity->Release();
    }
    // Holds only if both interface pointers of each round were released; one forgotten reference
    // would give S_FALSE.
    EXPECT_EQ(DllCanUnloadNow(), S_OK);
    CoFreeUnusedLibraries();
}

} // namespace
