// The module in the host: its 18 LISP functions in every drawing and gone
// with the drawing, the function codes counted from 0, the answers of the
// calls whatever their arguments, and the console host running them.
#include "shell.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"
#include "testkit/tracelines.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The functions in code order.
constexpr const wchar_t* kNames[] = {
    L"icdim_ppcpointset",     L"icdim_interpt",          L"icdim_pccparam",
    L"icdim_route",           L"icdim_roadname",         L"icdim_sectionline",
    L"icdim_singlestake",     L"icdim_queryanddimonestake", L"icdim_crosswire",
    L"icdim_onestakeandcoord", L"icdim_onestakeandelev", L"icdim_routeinterpt",
    L"icdim_stakedist",       L"icdim_roaddirection",    L"icdim_managedimentity",
    L"icdim_pccparamdim",     L"icdim_managelayer",      L"icdim_linetypedesignset",
};
constexpr size_t kRows = std::size(kNames);

class RampmarksShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"rampmarks")) acedArxUnload(L"rampmarks");
        DrawingTest::TearDown();
    }
    static void Load() { ASSERT_EQ(acedArxLoad(L"rampmarks"), RTNORM) << acrxDynamicLinker->lastError(); }
    static size_t DefinedCount() {
        size_t defined = 0;
        for (const wchar_t* name : kNames)
            defined += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return defined;
    }
    // How each open drawing counts the module's functions, in order.
    static std::vector<size_t> CountsPerDrawing() {
        std::vector<size_t> counts;
        AcApDocument* current = acDocManager->curDocument();
        for (AcApDocument* doc : suitetest::OpenDocuments()) {
            acDocManager->setCurDocument(doc);
            counts.push_back(DefinedCount());
        }
        if (current != nullptr) acDocManager->setCurDocument(current);
        return counts;
    }
};

TEST_F(RampmarksShellTest, TheTableHoldsEighteenRowsCountedFromZero) {
    const auto rows = rampmarks::shell::LispRows();
    ASSERT_EQ(rows.size(), kRows);
    for (size_t code = 0; code < kRows; ++code) {
        EXPECT_EQ(std::wstring(rows[code].name), kNames[code]) << code;
        EXPECT_NE(rows[code].handler, nullptr) << code;
        EXPECT_FALSE(rows[code].registerForInvoke) << code;
    }
}

TEST_F(RampmarksShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // two open before the load
    Load();
    EXPECT_EQ(CountsPerDrawing(), std::vector<size_t>(2, kRows));
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // a third after it
    EXPECT_EQ(CountsPerDrawing(), std::vector<size_t>(3, kRows));

    // The closing drawing loses them; the other two keep theirs.
    AcApDocument* closing = acDocManager->curDocument();
    acDocManager->setCurDocument(closing);
    ASSERT_EQ(acDocManager->closeDocument(closing), Acad::eOk);
    EXPECT_EQ(CountsPerDrawing(), std::vector<size_t>(2, kRows));

    ASSERT_EQ(acedArxUnload(L"rampmarks"), RTNORM);
    EXPECT_EQ(CountsPerDrawing(), std::vector<size_t>(2, 0));
}

TEST_F(RampmarksShellTest, EveryCallAnswersNilWhateverTheArguments) {
    Load();
    // No answer is scripted: every pick is cancelled. "icdim_ppcpointset"
    // gives no value, which LISP reads as nil too.
    m_expectDry = true;
    for (const wchar_t* name : kNames) {
        const std::wstring n(name);
        for (const std::wstring& call : {L"(" + n + L")", L"(" + n + L" 1 2 \"x\")"}) {
            std::wstring printed, error;
            EXPECT_TRUE(suitetest::EvalLisp(call, &printed, &error)) << platform::WideToUtf8(error);
            EXPECT_EQ(printed, L"nil") << platform::WideToUtf8(call);
        }
    }
}

// A function of the test's own, defined under a code the module does not
// have: it hands the call to the module's entry point as the host would.
struct ForeignCall {
    AcRx::AppRetCode answer = AcRx::kRetError;
    int dispatched = RTNORM;
};
ForeignCall g_foreignCall;

int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"rampmarks");
    acedRetT();
    g_foreignCall.dispatched = rampmarks::shell::DispatchLispRow(rampmarks::shell::LispRows());
    g_foreignCall.answer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(RampmarksShellTest, CodesOutsideTheTableCallNothing) {
    Load();
    suitetest::TraceLines trace;
    for (short code : {static_cast<short>(kRows), short(-1)}) {
        ASSERT_EQ(acedDefun(L"rm_foreign_code", code), RTNORM);
        acedRegFunc(ForeignCodeFn, code);
        g_foreignCall = {};
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(rm_foreign_code)", &printed)) << code;
        EXPECT_EQ(g_foreignCall.dispatched, RTERROR) << code;
        EXPECT_EQ(g_foreignCall.answer, AcRx::kRetOK) << code;
        EXPECT_EQ(printed, L"nil") << code;
        acedRegFunc(nullptr, code);
        acedUndef(L"rm_foreign_code", code);
    }
    EXPECT_TRUE(trace.Lines().empty()) << "no handler ran";
}

TEST_F(RampmarksShellTest, ARefusedNameIsTracedAndTheLaterRowsAreStillDefined) {
    suitetest::TraceLines trace;
    const auto probe = []() -> int { return RTNORM; };
    const modulekit::LispFunction rows[] = {
        {L"rm_probe_first", probe}, {L"bad name", probe}, {L"rm_probe_third", probe}};
    EXPECT_EQ(rampmarks::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"rm_probe_first"));
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"rm_probe_third"));
    EXPECT_TRUE(trace.Has(L"bad name (1) not defined"));
    rampmarks::shell::UndefineLispRows(rows);
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"rm_probe_first"));
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"rm_probe_third"));
}

TEST_F(RampmarksShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctions) {
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(icdim_route)\n\n(icdim_route 1 2)\n\n(icdim_crosswire)\ncancel\nQUIT\n", {L"rampmarks"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
