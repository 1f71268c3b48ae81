// The module in the host: its LISP functions in every drawing and gone with
// the drawing, the dispatch of the calls (nil whatever the arguments) and
// the codes outside the table.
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

// The functions of the module in table order, with their codes.
constexpr struct {
    const wchar_t* name;
    // The row's position in the table counted from 1, which is also the code the function is
    // defined under.
    short code;
} kDefined[] = {{L"testsearch", 1},
                {L"def", 2},
                {L"cellnumbers_dywg", 3},
                {L"cellnumbers_sbwg", 4},
                {L"cellnumbers_tjwg", 5}};

// Loading is left to the tests, since some use the table or DefineLispRows directly without the
// module in the host. TearDown therefore unloads only what is still loaded, which also covers the
// test that unloads the module itself.
class CellShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"cellnumbers")) acedArxUnload(L"cellnumbers");
        DrawingTest::TearDown();
    }
    // Counts for the current drawing only, so a caller that checks several drawings has to make
    // each one current first. A result between 0 and 5 means a partly defined table and fails
    // either expectation.
    static int DefinedCount() {
        int defined = 0;
        for (const auto& row : kDefined)
            defined += ed::IsLispFunctionDefined(row.name) ? 1 : 0;
        return defined;
    }
};

// Find and the index operator both take the code, not a position from zero. 0 and 6 are the
// nearest codes on either side of the valid range, and Find answers null for them.
TEST_F(CellShellTest, TheTableHoldsFiveRowsInTheirCodes) {
    const modulekit::LispTable& table = cellnumbers::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 5);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(6), nullptr);
    for (const auto& row : kDefined) {
        EXPECT_EQ(std::wstring(table[row.code].name), row.name);
        EXPECT_NE(table[row.code].handler, nullptr) << row.code;
    }
    for (int code = 1; code <= 5; ++code)
        EXPECT_FALSE(table[code].registerForInvoke) << code;
}

// Follows the definitions through four stages: load, a drawing opened later, the closing of one
// drawing, and unload. At each stage the open drawings are checked one by one, because definitions
// belong to a drawing and not to the whole host.
TEST_F(CellShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_EQ(DefinedCount(), 5);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    const std::vector<AcApDocument*> docs = suitetest::OpenDocuments();
    ASSERT_GE(docs.size(), 2u);
    for (AcApDocument* doc : docs) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 5);
    }
    // The loop above left the last drawing of the list current, so that is the one closed; the
    // list is fetched again afterwards because its pointer to the closed document is no longer
    // valid.
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 5);
    }
    ASSERT_EQ(acedArxUnload(L"cellnumbers"), RTNORM);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 0);
    }
}

TEST_F(CellShellTest, EveryCallAnswersNilWhateverItsArguments) {
    ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    // No answer is scripted: every prompt is cancelled, so each handler ends
    // at its first question (or its first check of the drawing).
    m_expectDry = true;
    for (const auto& row : kDefined) {
        const std::wstring name(row.name);
        // Each function is called bare and then with two integers and a string, ten calls in all.
        // The evaluator's success is checked apart from the printed nil, so a LISP error cannot
        // pass for an empty result.
        for (const std::wstring& call : {L"(" + name + L")", L"(" + name + L" 1 2 \"x\")"}) {
            std::wstring printed, error;
            EXPECT_TRUE(suitetest::EvalLisp(call, &printed, &error)) << platform::WideToUtf8(error);
            EXPECT_EQ(printed, L"nil") << platform::WideToUtf8(call);
        }
    }
}

// Does nothing, because the test below looks only at whether a name becomes defined.
int ProbeRowFn() {
    return RTNORM;
}

// Codes follow the position even across rows that fail: the refused name is traced with its code
// 2, the row without a handler still takes up 3, and the last row gets 4. Only the refused name
// causes RTERROR.
TEST_F(CellShellTest, ARefusedNameIsTracedAndTheLaterRowsAreStillDefined) {
    suitetest::TraceLines trace;
    const modulekit::LispFunction rows[] = {{L"cn_probe_first", ProbeRowFn},
                                            {L"bad name", ProbeRowFn},
                                            {L"cn_probe_unbuilt", nullptr},
                                            {L"cn_probe_fourth", ProbeRowFn}};
    EXPECT_EQ(cellnumbers::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"cn_probe_first"));
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"cn_probe_unbuilt")) << "a row without a handler is not defined";
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"cn_probe_fourth"));
    EXPECT_TRUE(trace.Has(L"bad name (2) not defined"));
    // These names were defined without the module, so no unload removes them; each is undefined
    // with the code it got from its position.
    acedUndef(L"cn_probe_first", 1);
    acedUndef(L"cn_probe_fourth", 4);
}

// A function of the test's own, called with a code the module does not have:
// it hands the call to the module's entry point as the host would.
struct ForeignCall {
    // Both fields start at the opposite of what the test expects (kRetOK and RTERROR), so a
    // function that never ran cannot pass.
    AcRx::AppRetCode answer = AcRx::kRetError;
    int dispatched = RTNORM;
};
// Global because a LISP handler takes no parameters; this is how its findings reach the test.
ForeignCall g_foreignCall;

int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"cellnumbers");
    acedRetT(); // the dispatcher sets the void result before anything else
    // The same call is tried on the table directly and then through the module's message entry.
    // The table reports the unknown code as RTERROR, while the entry point still answers kRetOK to
    // the host.
    g_foreignCall.dispatched = cellnumbers::shell::LispFunctions().Dispatch();
    g_foreignCall.answer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(CellShellTest, CodesOutsideTheTableCallNothingAndLeaveAVoidResult) {
    ASSERT_EQ(acedArxLoad(L"cellnumbers"), RTNORM) << acrxDynamicLinker->lastError();
    suitetest::TraceLines trace;
    for (short code : {short(0), short(6)}) {
        ASSERT_EQ(acedDefun(L"cn_foreign_code", code), RTNORM);
        acedRegFunc(ForeignCodeFn, code);
        // Back to the failing start values, so the round for code 6 cannot pass on the results of
        // code 0.
        g_foreignCall = {};
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(cn_foreign_code)", &printed)) << code;
        EXPECT_EQ(g_foreignCall.dispatched, RTERROR) << code;
        EXPECT_EQ(g_foreignCall.answer, AcRx::kRetOK) << code;
        EXPECT_EQ(printed, L"nil") << code << ": the result is the dispatcher's void, not the T before it";
        // The handler and the name are both removed under this code before the next round defines
        // the same name under another one.
        acedRegFunc(nullptr, code);
        acedUndef(L"cn_foreign_code", code);
    }
    EXPECT_TRUE(trace.Lines().empty()) << "no handler ran";
}

// Feeds two calls and QUIT to the host as a script. A zero exit status alone is not enough: each
// failure the run collected is reported as a separate test failure.
TEST_F(CellShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctions) {
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(cellnumbers_dywg)\n\n(cellnumbers_tjwg 1 2)\nQUIT\n", {L"cellnumbers"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
