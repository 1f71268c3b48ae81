// Single station labels: Enter picks points, "i" types stations, Esc and a
// drawing without a stake line draw nothing; the drafting variables are as
// before in every case.
#include "routetest.h"

#include "rampmarks/labels/stakelabels.h"

#include "roadcore/curvetools/stakedimunit.h"

#include "drafting/cadvar.h"
#include "testkit/dialogsteps.h"

#include "base/interaction.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using routetest::At;
namespace step = suitetest::step;

class SingleStakeTest : public routetest::RouteTest {};

TEST_F(SingleStakeTest, EnterPicksIAsksForStationsAndEscDrawsNothing) {
    const struct {
        const char* what;
        bool road;
        std::wstring steps;
        bool labelled;
    } cases[] = {
        // Each ends its labelling with Enter (the empty last line).
        {"Enter: a picked point", true, step::Lines({L"", At(100, 0), L""}) + L"\n", true},
        {"i: a typed station", true, step::Lines({L"i", L"100", L""}) + L"\n", true},
        {"I: a typed station", true, step::Lines({L"I", L"200", L""}) + L"\n", true},
        {"Esc at the way of labelling", true, L"<esc>", false},
        // The road library says so in a box; no keyword prompt follows.
        {"no stake line in the drawing", false, L"OK", false},
    };
    for (const auto& c : cases) {
        if (c.road) Road();
        ASSERT_EQ(KV::SetCADVar(L"ANGBASE", 0.5), RTNORM);
        ASSERT_EQ(KV::SetCADVar(L"BLIPMODE", 1), RTNORM);
        Script(c.steps);
        EXPECT_EQ(rampmarks::SingleStakeFn(), RTNORM) << c.what;
        EXPECT_EQ(Count(CStakeDimUnit::m_sLayer, L"MANU_STK_K") > 0, c.labelled) << c.what;
        EXPECT_DOUBLE_EQ(KV::GetCADDblVar(L"ANGBASE"), 0.5) << c.what;
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << c.what;
        Clear();
    }
}

} // namespace
