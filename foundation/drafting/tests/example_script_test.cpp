// The example script that scripts/run shows: the console host loads drafting,
// draws a small road drawing through LISP calls, commands and drafting's LISP
// helpers, and saves it as DXF and SVG.
#include "drafting_test.h"

#include <sstream>

namespace draftingtest {
namespace {

class ExampleScriptTest : public DraftingTest {
protected:
    bool LoadModule() const override { return false; }
};

TEST_F(ExampleScriptTest, RunsWithDraftingAndWritesTheDrawing) {
    std::ifstream f(suitetest::SourceRoot() / "examples" / "example.scr", std::ios::binary);
    ASSERT_TRUE(f);
    std::stringstream ss;
    ss << f.rdbuf();
    std::wstring text = platform::Utf8ToWide(ss.str());

    suitetest::HostRun run = suitetest::RunHostScript(text, {L"drafting"}, m_root);

    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_TRUE(fs::exists(m_root / "example.dxf"));
    ASSERT_TRUE(fs::exists(m_root / "example.svg"));
    std::ifstream svg(m_root / "example.svg");
    std::stringstream drawn;
    drawn << svg.rdbuf();
    // The merged dimension reads the whole 200 m, the aligned one the slope length.
    EXPECT_NE(drawn.str().find(">200<"), std::string::npos);
    EXPECT_NE(drawn.str().find(">103.08<"), std::string::npos);
}

} // namespace
} // namespace draftingtest
