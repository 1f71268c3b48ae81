// The module loads into the host and unloads again.
#include "modulekit/entry.h"
#include "shell.h"

#include "testkit/drawing.h"

#include "rx/dynlinker.h"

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
    EXPECT_TRUE(acrxDynamicLinker->unloadModule(L"setupdesk"));
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"setupdesk"));
}

} // namespace
