// The module in the host: loaded and unloaded in process and in a console
// host session.
#include "shell.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

namespace {

class InspectorShellTest : public suitetest::DrawingTest {
protected:
    // A case that stops at a failed assertion can leave the module loaded; it must be out before
    // the base class takes the drawing down.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"inspector")) acedArxUnload(L"inspector");
        DrawingTest::TearDown();
    }
};

TEST_F(InspectorShellTest, TheModuleLoadsAndUnloads) {
    ASSERT_EQ(acedArxLoad(L"inspector"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"inspector"));
    // A drawing is opened between load and unload, so the module also has to pass a document
    // change while it is in.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxUnload(L"inspector"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"inspector"));
}

TEST_F(InspectorShellTest, TheConsoleHostLoadsTheModule) {
    // The script only quits, so what is checked is loading and the session's end.
    const suitetest::HostRun run = suitetest::RunHostScript(L"QUIT\n", {L"inspector"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
