// ic_c, ic_s, ic_l and ic_zy: the design object each hands on to, the entity
// it is given (a passed entity name, else none), the undo mark and the
// drawing variables as they were whatever the design did.
#include "designers.h"
#include "ramptest.h"

#include "base/codepage.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using rampwork::shell::TransitionDesign;

struct DesignCall {
    TransitionDesign design;
    AcDbObjectId curve;
    bool fromArgument;
    std::wstring layer, textStyle; // current while the design ran
};
std::optional<DesignCall> g_call;

// The design double: records what it is handed and leaves the variables in
// a mess, as a design may.
int RecordDesign(TransitionDesign design, AcDbObjectId curve, bool fromArgument) {
    g_call = DesignCall{design, curve, fromArgument, KV::GetCADStrVar(L"clayer").GetString(),
                        KV::GetCADStrVar(L"textstyle").GetString()};
    KV::SetCADVar(L"clayer", L"0");
    KV::SetCADVar(L"textstyle", L"Standard");
    KV::SetCADVar(L"cmdecho", 1);
    KV::SetCADVar(L"filletrad", 7.5);
    return RTERROR; // not looked at
}

class TransitionTest : public ramptest::RampTest {
protected:
    void SetUp() override {
        RampTest::SetUp();
        m_before = rampwork::shell::SetTransitionDesignRunner(RecordDesign);
        g_call.reset();
    }
    void TearDown() override {
        rampwork::shell::SetTransitionDesignRunner(m_before);
        RampTest::TearDown();
    }
    rampwork::shell::TransitionDesignRunner m_before = nullptr;
};

TEST_F(TransitionTest, EachHandlerHandsItsDesignThePassedEntityOnly) {
    UseRoadTextStyle(L"ROADTXT");
    AddLayer(L"USER");
    KV::SetCADVar(L"clayer", L"USER");
    KV::SetCADVar(L"filletrad", 2.0);
    const AcDbObjectId curve = Line(ramptest::At(0, 0), ramptest::At(100, 0));
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, curve), Acad::eOk);
    Eval(L"(setq e (entlast))");
    const struct {
        const wchar_t* function;
        TransitionDesign design;
    } kHandlers[] = {{L"ic_c", TransitionDesign::kC},
                     {L"ic_s", TransitionDesign::kS},
                     {L"ic_l", TransitionDesign::kEgg},
                     {L"ic_zy", TransitionDesign::kLineArc}};
    const struct {
        const wchar_t* argument;
        bool passed;
    } kArguments[] = {{L"", false}, {L" e", true}, {L" 12", false}};
    for (const auto& handler : kHandlers) {
        for (const auto& argument : kArguments) {
            const std::wstring call = std::wstring(L"(") + handler.function + argument.argument + L")";
            SCOPED_TRACE(platform::WideToUtf8(call));
            const ramptest::DrawingVars before = ramptest::DrawingVars::Read();
            const int marks = Db()->undoMarkCount();
            g_call.reset();
            EXPECT_EQ(Eval(call), L"nil");
            ASSERT_TRUE(g_call.has_value());
            EXPECT_EQ(g_call->design, handler.design);
            EXPECT_EQ(g_call->fromArgument, argument.passed);
            EXPECT_EQ(g_call->curve, argument.passed ? curve : AcDbObjectId());
            EXPECT_EQ(g_call->layer, L"AXIS");
            EXPECT_EQ(g_call->textStyle, L"ROADTXT");
            EXPECT_EQ(Db()->undoMarkCount(), marks + 1) << "one undo mark";
            EXPECT_TRUE(ramptest::DrawingVars::Read() == before) << "the variables given back";
        }
    }
}

} // namespace
