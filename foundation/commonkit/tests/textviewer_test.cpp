/*
 * Checks that KV::OpenInTextViewer hands the shell one view request with the path as a single
 * argument, and none without a path. The requests are recorded, so the tests can read them back.
 */
#include "kit_test.h"

#include "commonkit/textviewer.h"

#include "win/process.h"

#include <string>
#include <vector>

namespace {

class TextViewerTest : public kittest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Requests outlive a test, and leftovers would upset the counts.
        platform::ClearShellRequests();
    }
};

TEST_F(TextViewerTest, ThePathReachesTheViewerAsOneArgument) {
    SandboxEnv().Unset("SUITE_VIEWER");
    for (const wchar_t* path : {L"T:\\a\\plain.txt", L"T:\\my road  A\\x.zdmj"}) {
        platform::ClearShellRequests();
        EXPECT_TRUE(KV::OpenInTextViewer(path));
        const std::vector<platform::ShellRequest> requests = platform::ShellRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].action, L"view");
        // A program name goes in front because the first word of a command line is the program. An
        // unquoted path would break at its blanks.
        EXPECT_EQ(platform::SplitCommandLine(L"viewer " + requests[0].parameters),
                  (std::vector<std::wstring>{L"viewer", path}));
    }
}

TEST_F(TextViewerTest, NoPathStartsNothing) {
    EXPECT_FALSE(KV::OpenInTextViewer(nullptr));
    EXPECT_TRUE(platform::ShellRequests().empty());
}

} // namespace
