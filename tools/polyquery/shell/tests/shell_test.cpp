// The module in the host: loaded and unloaded, its LISP table in every
// drawing, and the codes outside the table.
#include "polyquery/shell/shell.h"

#include "testkit/drawing.h"

#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

namespace {

class PolyqueryShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"polyquery")) acedArxUnload(L"polyquery");
        DrawingTest::TearDown();
    }
};

TEST_F(PolyqueryShellTest, LoadsAndUnloadsInTheHost) {
    ASSERT_EQ(acedArxLoad(L"polyquery"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"polyquery"));
    EXPECT_EQ(acedArxUnload(L"polyquery"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"polyquery"));
}

} // namespace
