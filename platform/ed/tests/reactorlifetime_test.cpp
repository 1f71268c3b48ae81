// Reactors removed while the process ends, after the host's own statics.

#include "ed/aceditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

struct SelfRemoving : AcEditorReactor {
    SelfRemoving() { acedEditor->addReactor(this); }
    ~SelfRemoving() override { acedEditor->removeReactor(this); }
};

// Constructed before any registry, so destroyed after them at exit, as a
// module's reactor held in a static is.
std::unique_ptr<SelfRemoving> g_reactor;

TEST(ReactorLifetimeDeathTest, AReactorHeldInAStaticRemovesItselfAtExit) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_reactor = std::make_unique<SelfRemoving>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
