// "def" in the host: nothing selected, and a drawn 2 × 2 grid turned into
// its network on "KV_DL_AREA_BORDERLING" with the progress traces.
#include "searchtest.h"

#include "testkit/entities.h"
#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using celltest::At;

// Runs the command through the LISP evaluator with scripted prompt answers, then checks the
// printed text, the entities on the network layer and the trace lines. The module is loaded after
// the base fixture is set up and unloaded before it is torn down. The unload is conditional
// because TearDown also runs when the load assertion in SetUp has failed.
class DefTest : public celltest::SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"cellnumbers")) acedArxUnload(L"cellnumbers");
        SearchTest::TearDown();
    }
};

TEST_F(DefTest, NothingSelectedSaysSoAndDrawsNothing) {
    platform::Interaction::Instance().Push(L"");
    EXPECT_EQ(Eval(L"(def)"), L"nil");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"请选择要处理的直线"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n Nothing selected!"), std::wstring::npos);
    EXPECT_TRUE(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"KV_DL_AREA_BORDERLING")).empty());
}

TEST_F(DefTest, AGridOfLinesLeavesItsNetworkAndTracesTheSteps) {
    // Three lines each way, at 0, 10 and 20. Each of the six is cut once, at 10, which gives the
    // 12 pieces expected below.
    for (int i = 0; i <= 2; ++i) {
        Line(At(0, i * 10.0), At(20, i * 10.0));
        Line(At(i * 10.0, 0), At(i * 10.0, 20));
    }
    Arc(At(30, 30), 1.0, 0.0, 1.0); // no line: not selected
    suitetest::TraceLines trace;
    // ALL offers every entity and the blank line ends the selection; the command's own filter
    // drops the arc.
    platform::Interaction::Instance().PushLines(L"ALL\n\n", true);
    EXPECT_EQ(Eval(L"(def 1 2)"), L"nil") << "arguments ignored, no value";
    EXPECT_EQ(suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"KV_DL_AREA_BORDERLING")).size(),
              12u)
        << "each line cut where the middle lines meet it";
    for (const wchar_t* step : {L"开始创建网格...", L"创建网格线ＯＫ", L"开始搜索网格...", L"搜索网格完成...",
                                L"网格数组构建完成..."})
        EXPECT_TRUE(trace.Has(step)) << platform::WideToUtf8(step);
    EXPECT_EQ(trace.Count(L"|"), 5) << "a time stamp before each step";
}

} // namespace
