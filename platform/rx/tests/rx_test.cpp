#include "rx/dynlinker.h"
#include "rx/rxdict.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

class Animal : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(Animal);
    int legs = 4;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override {
        const Animal* a = Animal::cast(other);
        if (a == nullptr) return Acad::eWrongObjectType;
        legs = a->legs;
        return Acad::eOk;
    }
};
class Dog : public Animal {
public:
    ACRX_DECLARE_MEMBERS(Dog);
};
class Bird : public Animal {
public:
    ACRX_DECLARE_MEMBERS(Bird);
};
class Stone : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(Stone);
};

ACRX_NO_CONS_DEFINE_MEMBERS(Animal, AcRxObject)
ACRX_DXF_DEFINE_MEMBERS(Dog, Animal, 23, 3,
                        AcDbProxyFlags::kEraseAllowed | AcDbProxyFlags::kColorChangeAllowed, rxDog,
                        "RoadApp|Product Desc: dogs")
ACRX_CONS_DEFINE_MEMBERS(Bird, Animal, 1)
ACRX_DXF_DEFINE_MEMBERS(Stone, AcRxObject, 23, 3, 3965, "STONE", RoadApp)

namespace {

struct RxClasses : ::testing::Test {
    static void SetUpTestSuite() {
        // Registered child first: the hierarchy is resolved afterwards.
        Dog::rxInit();
        Animal::rxInit();
        Bird::rxInit();
        Stone::rxInit();
        acrxBuildClassHierarchy();
    }
};

TEST_F(RxClasses, DescribesClassesWithTheirRegistrationData) {
    AcRxClass* dog = Dog::desc();
    ASSERT_NE(dog, nullptr);
    EXPECT_STREQ(dog->name(), L"Dog");
    EXPECT_STREQ(dog->dxfName(), L"RXDOG");
    EXPECT_STREQ(dog->appName(), L"RoadApp|Product Desc: dogs");
    EXPECT_EQ(dog->myParent(), Animal::desc());
    EXPECT_EQ(dog->proxyFlags(), 5);
    int maint = 0;
    EXPECT_EQ(dog->getDwgVersion(maint), 23);
    EXPECT_EQ(maint, 3);
    EXPECT_STREQ(Stone::desc()->dxfName(), L"STONE");
    EXPECT_STREQ(Stone::desc()->appName(), L"RoadApp");
    EXPECT_EQ(Stone::desc()->proxyFlags(), 3965);
    EXPECT_EQ(acrxClassDictionary->at(L"Dog"), dog);
    EXPECT_EQ(Animal::desc()->myParent(), AcRxObject::desc());
    EXPECT_EQ(AcRxObject::desc()->myParent(), nullptr);
    EXPECT_EQ(AcRxClass::desc()->myParent(), AcRxObject::desc());
}

TEST_F(RxClasses, CreateCastAndKindOf) {
    AcRxObject* made = Dog::desc()->create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->isA(), Dog::desc());
    EXPECT_TRUE(made->isKindOf(Animal::desc()));
    EXPECT_TRUE(made->isKindOf(AcRxObject::desc()));
    EXPECT_FALSE(made->isKindOf(Bird::desc()));
    EXPECT_FALSE(made->isKindOf(nullptr));
    EXPECT_EQ(Dog::cast(made), made);
    EXPECT_EQ(Animal::cast(made), made);
    EXPECT_EQ(Bird::cast(made), nullptr); // foreign class
    EXPECT_EQ(Stone::cast(made), nullptr);
    EXPECT_EQ(Dog::cast(nullptr), nullptr);       // null
    EXPECT_EQ(Animal::desc()->create(), nullptr); // abstract: no constructor
    EXPECT_TRUE(Dog::desc()->isDerivedFrom(Animal::desc()));
    EXPECT_FALSE(Animal::desc()->isDerivedFrom(Dog::desc()));
    delete made;
}

TEST_F(RxClasses, CloneCopiesTheValue) {
    Bird b;
    b.legs = 2;
    AcRxObject* c = b.clone();
    ASSERT_NE(Bird::cast(c), nullptr);
    EXPECT_EQ(Bird::cast(c)->legs, 2);
    delete c;
    Stone s;
    EXPECT_EQ(s.clone(), nullptr); // copyFrom not provided
}

TEST_F(RxClasses, DescCachesAndRecoversAfterRemoval) {
    AcRxClass* first = Bird::desc();
    EXPECT_EQ(Bird::desc(), first);
    deleteAcRxClass(first);
    Bird::gpDesc = nullptr;
    EXPECT_EQ(Bird::desc(), nullptr);
    EXPECT_EQ(acrxClassDictionary->at(L"Bird"), nullptr);
    Bird::rxInit();
    acrxBuildClassHierarchy();
    EXPECT_NE(Bird::desc(), nullptr);
    EXPECT_EQ(Bird::desc()->myParent(), Animal::desc());
}

TEST_F(RxClasses, ProtocolExtensionsFollowTheParent) {
    Stone ext;
    Animal::desc()->addX(Stone::desc(), &ext);
    Dog d;
    EXPECT_EQ(d.queryX(Stone::desc()), &ext);
    Animal::desc()->delX(Stone::desc());
    EXPECT_EQ(d.queryX(Stone::desc()), nullptr);
}

TEST(RxFatal, AbortEndsTheProcessWithTheMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(acrx_abort(L"Class mismatch"), "Fatal error: Class mismatch");
}

TEST(RxRegistry, NamedLookups) {
    AcRxDictionary* sys = acrxSysRegistry();
    EXPECT_EQ(sys->at(L"ClassDictionary"), acrxClassDictionary);
    EXPECT_EQ(sys->at(L"classdictionary"), acrxClassDictionary);
    EXPECT_EQ(sys->at(L"DynamicLinker"), acrxDynamicLinker);
    EXPECT_EQ(AcRxDynamicLinker::cast(sys->at(ACRX_DYNAMIC_LINKER)), acrxDynamicLinker);
    EXPECT_EQ(sys->at(L"AcEditor"), nullptr); // until the editor registers itself
    AcRxDictionary editorStandIn;
    sys->atPut(ACRX_EDITOR, &editorStandIn);
    EXPECT_EQ(sys->at(L"AcEditor"), &editorStandIn);
    EXPECT_EQ(sys->remove(L"AcEditor"), &editorStandIn);
}

TEST(RxRegistry, DictionaryEntries) {
    AcRxDictionary d;
    AcRxService a, b;
    EXPECT_EQ(d.atPut(L"One", &a), nullptr);
    EXPECT_EQ(d.atPut(L"ONE", &b), &a); // replaced, case ignored
    EXPECT_EQ(d.numEntries(), 1u);
    EXPECT_STREQ(d.keyAt(d.idAt(L"one")), L"One");
    EXPECT_TRUE(d.resetKey(L"one", L"Two"));
    EXPECT_FALSE(d.has(L"One"));
    EXPECT_EQ(d.at(L"two"), &b);
    d.atPut(L"Three", &a);
    int n = 0;
    for (AcRxDictionaryIterator it(&d); !it.done(); it.next())
        ++n;
    EXPECT_EQ(n, 2);
    EXPECT_EQ(d.remove(L"TWO"), &b);
    EXPECT_EQ(d.numEntries(), 1u);
    AcRxDictionary caseSensitive(true, false);
    caseSensitive.atPut(L"A", &a);
    EXPECT_FALSE(caseSensitive.has(L"a"));
}

TEST(RxRegistry, Services) {
    EXPECT_FALSE(acrxServiceIsRegistered(L"RoadTestService"));
    AcRxObject* s = acrxRegisterService(L"RoadTestService");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(acrxServiceIsRegistered(L"RoadTestService"));
    EXPECT_EQ(acrxRegisterService(L"RoadTestService"), s);
    AcRxService::cast(s)->addDependency();
    EXPECT_FALSE(acrxUnregisterService(L"RoadTestService"));
    AcRxService::cast(s)->removeDependency();
    EXPECT_TRUE(acrxUnregisterService(L"RoadTestService"));
    EXPECT_FALSE(acrxServiceIsRegistered(L"RoadTestService"));
}

struct RxLinker : ::testing::Test {
    void SetUp() override {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        if (build == nullptr) GTEST_SKIP() << "SUITE_BUILD_DIR not set";
        std::string path = std::string(build) + "/tests/rxmodules";
        const char* old = std::getenv("SUITE_MODULE_PATH");
        if (old) saved = old, hadOld = true;
        setenv("SUITE_MODULE_PATH", path.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld)
            setenv("SUITE_MODULE_PATH", saved.c_str(), 1);
        else
            unsetenv("SUITE_MODULE_PATH");
        unsetenv("RX_TEST_MODULE_LOCKED");
        unsetenv("RX_TEST_MODULE_REFUSE");
        ClearCycle();
    }
    static void ClearCycle() {
        for (const char* name : {"RX_CYCLE_LOAD_rxcyclea", "RX_CYCLE_LOAD_rxcycleb",
                                 "RX_CYCLE_STARTS_rxcyclea", "RX_CYCLE_STARTS_rxcycleb"})
            unsetenv(name);
    }
    std::string saved;
    bool hadOld = false;
};

TEST_F(RxLinker, LoadsByWindowsNameRunsEntryPointAndUnloads) {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"C:\\Road\\bin\\RxTestMod.arx", false))
        << std::wstring(acrxDynamicLinker->lastError()).size();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"rxtestmod.arx"));
    EXPECT_NE(acrxClassDictionary->at(L"RxTestModuleThing"), nullptr);
    EXPECT_TRUE(acrxDynamicLinker->loadModule(L"rxtestmod.arx", false)); // already loaded
    EXPECT_EQ(acrxDynamicLinker->loadedCount(), 1);
    EXPECT_FALSE(acrxApplicationIsLocked(L"rxtestmod"));
    EXPECT_TRUE(acrxUnloadModule(L"RXTESTMOD.ARX"));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"rxtestmod.arx"));
    EXPECT_EQ(acrxClassDictionary->at(L"RxTestModuleThing"), nullptr);
}

TEST_F(RxLinker, LockedModuleStaysAndRefusingModuleIsNotKept) {
    setenv("RX_TEST_MODULE_LOCKED", "1", 1);
    ASSERT_TRUE(acrxLoadModule(L"rxtestmod.arx", false));
    EXPECT_TRUE(acrxApplicationIsLocked(L"rxtestmod.arx"));
    EXPECT_FALSE(acrxUnloadModule(L"rxtestmod.arx"));
    EXPECT_TRUE(acrxUnlockApplication(acrxDynamicLinker->appIdOf(L"rxtestmod.arx")));
    EXPECT_TRUE(acrxUnloadModule(L"rxtestmod.arx"));

    setenv("RX_TEST_MODULE_REFUSE", "1", 1);
    EXPECT_FALSE(acrxLoadModule(L"rxtestmod.arx", false));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"rxtestmod.arx"));
    EXPECT_FALSE(acrxLoadModule(L"no_such_module.arx", false));
    EXPECT_STRNE(acrxDynamicLinker->lastError(), L"");
}

// A module that loads itself while it initialises, or two that load each
// other, is answered as loading already: each starts once and all are loaded.
TEST_F(RxLinker, AModuleLoadingItselfWhileItStartsStartsOnce) {
    const struct {
        const char* what;
        const char* aLoads;
        const char* bLoads; // null: b is not loaded
    } rows[] = {
        {"a module that loads itself", "rxcyclea.arx", nullptr},
        {"two modules that load each other", "rxcycleb.arx", "RXCYCLEA"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        setenv("RX_CYCLE_LOAD_rxcyclea", row.aLoads, 1);
        if (row.bLoads) setenv("RX_CYCLE_LOAD_rxcycleb", row.bLoads, 1);
        EXPECT_TRUE(acrxLoadModule(L"rxcyclea.arx", false))
            << std::wstring(acrxDynamicLinker->lastError()).size();
        EXPECT_STREQ(std::getenv("RX_CYCLE_STARTS_rxcyclea"), "1");
        EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"rxcyclea.arx"));
        EXPECT_EQ(acrxDynamicLinker->isModuleLoaded(L"rxcycleb.arx"), row.bLoads != nullptr);
        if (row.bLoads) {
            EXPECT_STREQ(std::getenv("RX_CYCLE_STARTS_rxcycleb"), "1");
            EXPECT_TRUE(acrxUnloadModule(L"rxcycleb.arx"));
        }
        EXPECT_TRUE(acrxUnloadModule(L"rxcyclea.arx"));
        ClearCycle();
    }
}

} // namespace
