// The module shell: dbframe loads into the host, registers its classes and
// its services, and takes them back at unload, children before parents.
#include "classtable.h"

#include "dbframe/filers.h"
#include "dbframe/services.h"

#include "rx/dynlinker.h"
#include "rx/rxdict.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include <gtest/gtest.h>

#include <iterator>

// Classes of a table of their own, for the order of removal (outside the
// unnamed namespace: their members are the class tree's).
class ShellParent : public AcRxObject {
public:
    // Declares the static gpDesc and rxInit that the class table rows below point to.
    ACRX_DECLARE_MEMBERS(ShellParent);
};
class ShellChild : public ShellParent {
public:
    ACRX_DECLARE_MEMBERS(ShellChild);
};
class ShellGrandChild : public ShellChild {
public:
    ACRX_DECLARE_MEMBERS(ShellGrandChild);
};
ACRX_NO_CONS_DEFINE_MEMBERS(ShellParent, AcRxObject)
ACRX_NO_CONS_DEFINE_MEMBERS(ShellChild, ShellParent)
ACRX_NO_CONS_DEFINE_MEMBERS(ShellGrandChild, ShellChild)

namespace {

// Looks the class up by name at the time of the call. Unloading removes descriptors, so a pointer
// taken earlier must not be used to ask whether a class is still there.
const AcRxClass* Registered(const wchar_t* name) {
    return acrxFindAcRxClass(name);
}

// The parent a class names.
const wchar_t* ParentName(const wchar_t* name) {
    // An unknown class gives an empty string, which matches no expected parent and so fails the
    // comparison with readable text.
    const AcRxClass* cls = acrxFindAcRxClass(name);
    return cls ? cls->parentName() : L"";
}

// The linker and the class tree are shared by the whole test process, so a module left loaded
// would change the start of the next test. The check for a loaded module is needed because a test
// may have unloaded it already.
class ModuleShell : public ::testing::Test {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"dbframe")) acrxDynamicLinker->unloadModule(L"dbframe");
    }
};

TEST_F(ModuleShell, LoadUnloadAndLoadAgainRegistersAndRemovesTheClassesAndTheService) {
    // The second round finds anything that unloading left behind, since a stale class or service
    // entry would meet the new registration.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(acrxDynamicLinker->loadModule(L"dbframe", false)) << acrxDynamicLinker->lastError();
        struct Row {
            const wchar_t* name;
            const wchar_t* parent;
        };
        // The rows state the class tree by name. The name comparison proves what a class claims as
        // its parent, and the pointer comparison proves that the claim was resolved to the
        // descriptor registered under that name, so both are needed.
        for (const Row& row : {Row{L"CApplicationServices", L"AcRxService"},
                               Row{L"CAppEditorServices", L"AcRxService"},
                               Row{L"CResbufFiler", L"AcDbDwgFiler"},
                               Row{L"CXdataFiler", L"CResbufFiler"},
                               Row{L"CHashFiler", L"AcDbDwgFiler"},
                               Row{L"CStreamAcad", L"AcRxObject"},
                               Row{L"CGripFactory", L"AcRxObject"},
                               Row{L"CStreamAcGi", L"CStreamAcad"},
                               Row{L"CStreamSaveAsProxy", L"CStreamAcGi"},
                               Row{L"CStreamExplode", L"CStreamAcad"},
                               Row{L"CStreamExtent", L"CStreamAcad"},
                               Row{L"CStreamIntersect", L"CStreamAcad"},
                               Row{L"CStreamOSnap", L"CStreamAcad"},
                               Row{L"CDbEntity", L"AcDbCurve"},
                               Row{L"CDbObject", L"AcDbObject"},
                               Row{L"CObjectConstraint", L"AcRxObject"},
                               Row{L"CObjectListener", L"AcRxObject"},
                               Row{L"CObjRelGraph", L"AcDbObjectReactor"},
                               Row{L"CObjRelGraphDatabaseReactor", L"AcDbDatabaseReactor"},
                               Row{L"CDbObjectAssoc", L"AcDbObject"},
                               Row{L"CDbVars", L"CDbObject"},
                               Row{L"CCivilDbObject", L"AcDbObject"},
                               Row{L"CCivilDbStyle", L"CCivilDbObject"},
                               Row{L"CCivilDbVars", L"CCivilDbObject"},
                               Row{L"CCivilDbVarsDwgSetup", L"CCivilDbVars"},
                               Row{L"CCivilDbVarsObjectLayer", L"CCivilDbVars"},
                               Row{L"CCivilDbEntity", L"AcDbCurve"},
                               Row{L"CCivilDbViewFrame", L"CCivilDbEntity"}}) {
            EXPECT_STREQ(ParentName(row.name), row.parent) << row.name;
            EXPECT_EQ(Registered(row.name)->myParent(), Registered(row.parent)) << row.name << " resolves";
        }
        // The filers are the host's filers to the class tree.
        ASSERT_NE(AcDbDwgFiler::desc(), nullptr);
        EXPECT_EQ(AcDbDwgFiler::desc()->myParent(), AcRxObject::desc());
        Tarvel::CXdataFiler xdata;
        Tarvel::CHashFiler hash;
        EXPECT_TRUE(xdata.isKindOf(AcDbDwgFiler::desc()));
        EXPECT_TRUE(hash.isKindOf(AcDbDwgFiler::desc()));
        // A cast succeeds along the chain of registered parents, here one step up from
        // CXdataFiler, and gives back the same object.
        EXPECT_EQ(Tarvel::CResbufFiler::cast(&xdata), &xdata);
        struct DbRow {
            const wchar_t* name;
            const wchar_t* dxfName;
            int proxyFlags;
        };
        // Two flag values occur: classes that descend from AcDbCurve have 0xF7D and the plain
        // objects have 0x481. A new class in the module needs a row here as well as in the tree
        // above.
        for (const DbRow& row :
             {DbRow{L"CDbEntity", L"KV_ENTITY", 0xF7D}, DbRow{L"CDbObject", L"KV_OBJECT", 0x481},
              DbRow{L"CDbObjectAssoc", L"MEP_OBJECT_ASSOC", 0x481}, DbRow{L"CDbVars", L"KV_VARS", 0x481},
              DbRow{L"CCivilDbObject", L"CIVIL_OBJECT", 0x481},
              DbRow{L"CCivilDbStyle", L"CIVIL_STYLE", 0x481}, DbRow{L"CCivilDbVars", L"CIVIL_VARS", 0x481},
              DbRow{L"CCivilDbVarsDwgSetup", L"CIVIL_VARS_DWG_SETUP", 0x481},
              DbRow{L"CCivilDbVarsObjectLayer", L"CIVIL_VARS_OBJECT_LAYER", 0x481},
              DbRow{L"CCivilDbEntity", L"CIVIL_ENTITY", 0xF7D},
              DbRow{L"CCivilDbViewFrame", L"CIVIL_VIEW_FRAME", 0xF7D}}) {
            const AcRxClass* cls = Registered(row.name);
            ASSERT_NE(cls, nullptr) << row.name;
            EXPECT_STREQ(cls->dxfName(), row.dxfName);
            EXPECT_EQ(cls->proxyFlags(), row.proxyFlags) << row.name;
            // One drawing version and one maintenance version hold for all of these classes; a
            // class registered with others fails here.
            EXPECT_EQ(cls->dwgVersion(), 23) << row.name;
            EXPECT_EQ(cls->maintenanceVersion(), 3) << row.name;
            EXPECT_STREQ(cls->appName(), Tarvel::kClassAppName);
            // Reading a drawing creates objects through the class descriptor, which takes a
            // constructor.
            EXPECT_NE(cls->constructor(), nullptr) << row.name;
        }
        ASSERT_NE(Tarvel::getApplicationServices(), nullptr);
        // The dictionary must hold the very object that the accessor returns, or two callers would
        // set values on different services.
        EXPECT_EQ(acrxServiceDictionary()->at(L"KvApplicationServices"), Tarvel::getApplicationServices());
        EXPECT_EQ(acrxFindAcRxClass(L"CStreamSaveAsProxy")->myParent(), acrxFindAcRxClass(L"CStreamAcGi"));
        EXPECT_EQ(Tarvel::CApplicationServices::cast(Tarvel::getApplicationServices()),
                  Tarvel::getApplicationServices());

        // Unloaded inside the loop, so that the checks below see the state between two loads. They
        // take parents and children from both the filers and the streams.
        ASSERT_TRUE(acrxDynamicLinker->unloadModule(L"dbframe")) << acrxDynamicLinker->lastError();
        EXPECT_EQ(Registered(L"CXdataFiler"), nullptr);
        EXPECT_EQ(Registered(L"CResbufFiler"), nullptr);
        EXPECT_EQ(Registered(L"CStreamSaveAsProxy"), nullptr);
        EXPECT_EQ(Registered(L"CStreamAcad"), nullptr);
        EXPECT_EQ(Registered(L"CApplicationServices"), nullptr);
        EXPECT_EQ(Tarvel::getApplicationServices(), nullptr);
        EXPECT_FALSE(acrxServiceDictionary()->has(L"KvApplicationServices"));
    }
}

// Comparing the pointers, and not just their presence, shows that the unknown message did not
// remove and rebuild anything.
TEST_F(ModuleShell, AMessageOutsideTheEnumChangesNothing) {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"dbframe", false));
    Tarvel::CApplicationServices* services = Tarvel::getApplicationServices();
    const AcRxClass* filer = Registered(L"CXdataFiler");
    acrxDynamicLinker->sendMessage(static_cast<AcRx::AppMsgCode>(AcRx::kSuspendMsg + 1));
    EXPECT_EQ(Tarvel::getApplicationServices(), services);
    EXPECT_EQ(Registered(L"CXdataFiler"), filer);
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"dbframe"));
}

TEST_F(ModuleShell, AServiceInUseStaysWhileTheClassesGo) {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"dbframe", false));
    Tarvel::CApplicationServices* services = Tarvel::getApplicationServices();
    // Stands for another module that still uses the service.
    services->addDependency();
    // The linker refuses a module whose service has dependents; the
    // module's own unload step keeps the service in use as well.
    acrxDynamicLinker->sendMessage(AcRx::kUnloadAppMsg);
    EXPECT_EQ(Tarvel::getApplicationServices(), services);
    EXPECT_TRUE(acrxServiceDictionary()->has(L"KvApplicationServices"));
    EXPECT_EQ(Registered(L"CXdataFiler"), nullptr);
    // Undoes the test: the dependency would make the unload in TearDown fail, and the init message
    // registers the classes again so that the unload starts from a complete module.
    services->removeDependency();
    acrxDynamicLinker->sendMessage(AcRx::kInitAppMsg);
}

// Runs the same cycle through the script commands of a host session. The script unloads first and
// so needs dbframe to be loaded when it starts.
TEST(ModuleShellInHost, LoadsUnloadsAndLoadsAgainInAHostSession) {
    suitetest::Sandbox sandbox;
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(arxunload \"dbframe\")\n(arxload \"dbframe\")\n", {L"dbframe"}, sandbox.Root());
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.failures.empty());
}

TEST(ClassTable, ParentsListedFirstAreRemovedAfterTheirChildren) {
    // The grandchild stands before its parent on purpose, so neither the listed order nor its
    // reverse puts all children ahead of their parents. Removal has to go by the class tree. A row
    // holds the address of gpDesc and not its value, because the descriptor does not exist until
    // rxInit has run.
    Tarvel::ClassRow rows[] = {
        {L"ShellParent", &ShellParent::gpDesc, [] { ShellParent::rxInit(); }},
        {L"ShellGrandChild", &ShellGrandChild::gpDesc, [] { ShellGrandChild::rxInit(); }},
        {L"ShellChild", &ShellChild::gpDesc, [] { ShellChild::rxInit(); }},
    };
    Tarvel::registerClasses(rows, std::size(rows));
    EXPECT_STREQ(ParentName(L"ShellGrandChild"), L"ShellChild");
    EXPECT_STREQ(ParentName(L"ShellChild"), L"ShellParent");
    // Registering again reuses the classes the table holds.
    const AcRxClass* child = ShellChild::gpDesc;
    Tarvel::registerClasses(rows, std::size(rows));
    EXPECT_EQ(ShellChild::gpDesc, child);

    Tarvel::removeClasses(rows, std::size(rows));
    for (const Tarvel::ClassRow& row : rows) {
        // The flag, the static pointer and the name in the class tree have to be cleared together.
        // If the pointer survived, it would refer to a removed descriptor.
        EXPECT_FALSE(row.registered);
        EXPECT_EQ(*row.desc, nullptr);
        EXPECT_EQ(Registered(row.name), nullptr);
    }
    Tarvel::removeClasses(rows, std::size(rows)); // nothing left to remove
}

TEST(ClassTableDeathTest, ANameHeldByAnotherClassEndsTheHost) {
    // In this style the test program is started afresh for the dying part, so the false
    // ShellParent is registered in that child process and the other tests never meet it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto registerOverAnother = [] {
        // Takes the name with a descriptor that is not ShellParent's own. Registering over it must
        // end the process, since casts by that name would otherwise work with the wrong class.
        newAcRxClass(L"ShellParent", L"AcRxObject");
        Tarvel::ClassRow rows[] = {{L"ShellParent", &ShellParent::gpDesc, [] { ShellParent::rxInit(); }}};
        Tarvel::registerClasses(rows, std::size(rows));
    };
    EXPECT_DEATH(registerOverAnother(), "Class mismatch");
}

} // namespace
