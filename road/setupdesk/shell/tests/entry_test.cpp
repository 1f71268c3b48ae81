// The module loads into the host and unloads again.
#include "modulekit/entry.h"
#include "shell.h"

#include "testkit/drawing.h"
#include "testkit/planted.h"

#include "base/codepage.h"
#include "base/pathmap.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"
#include "win/files.h"
#include "win/module.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SetupdeskModuleTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"setupdesk")) acrxDynamicLinker->unloadModule(L"setupdesk");
        suitetest::DrawingTest::TearDown();
    }
};

TEST_F(SetupdeskModuleTest, LoadsByNameAndUnloads) {
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"setupdesk", false)) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"setupdesk"));
    EXPECT_EQ(std::wstring(setupdesk::shell::ModuleDescription().name), L"setupdesk");
    // The road product's image library, found by its Windows name where the
    // host loads libraries from.
    ASSERT_NE(g_hResLib, nullptr);
    wchar_t file[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(g_hResLib, file, MAX_PATH), 0u);
    EXPECT_NE(platform::MapPath(file).find("/roadimages.so"), std::string::npos)
        << platform::WideToUtf8(file);
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"setupdesk"));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"setupdesk"));
}

// A drawing received from elsewhere with the resource library planted
// beside it, under both its Windows and its native names: the module loads
// the installation's library and the planted code never runs.
TEST_F(SetupdeskModuleTest, TheResourceLibraryBesideADrawingIsNotLoaded) {
    for (const wchar_t* name : {L"roadimages.dll", L"roadimages.so", L"libroadimages.so"})
        ASSERT_TRUE(suitetest::PlantLibrary(SandboxEnv(), std::wstring(L"T:\\received\\") + name));
    ASSERT_EQ(Db()->dxfOut(L"T:\\received\\road.dxf"), Acad::eOk);
    ASSERT_EQ(acDocManager->appContextOpenDocument(L"T:\\received\\road.dxf"), Acad::eOk);
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"setupdesk", false)) << acrxDynamicLinker->lastError();
    EXPECT_FALSE(suitetest::PlantedCodeRan());
    ASSERT_NE(g_hResLib, nullptr);
    wchar_t file[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileName(g_hResLib, file, MAX_PATH), 0u);
    const std::string loaded = platform::MapPath(file);
    EXPECT_EQ(loaded.find(suitetest::Native(L"T:\\received").string()), std::string::npos) << loaded;
    EXPECT_NE(loaded.find("/roadimages.so"), std::string::npos) << loaded;
}

} // namespace
