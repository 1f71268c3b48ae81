// The module in the host: loaded and unloaded in every drawing, its table
// and codes, and the calls with codes outside the table.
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

namespace {

// Unloads the module after a test that leaves it loaded, either because the test has no unload of
// its own or because an ASSERT ended it early. This comes before the base class takes the drawing
// down.
class KerbShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"kerbfillet")) acedArxUnload(L"kerbfillet");
        DrawingTest::TearDown();
    }
};

TEST_F(KerbShellTest, TheTableHoldsTheTwoNamesUnderTheirCodes) {
    const modulekit::LispTable& table = kerbfillet::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 2);
    EXPECT_EQ(std::wstring(table[1].name), L"c:kerbfillet");
    EXPECT_EQ(std::wstring(table[2].name), L"mod_rad");
    // 0 and 3 are the codes next to the valid range 1 to 2 on either side.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(3), nullptr);
}

TEST_F(KerbShellTest, TheModuleLoadsAndUnloadsInEveryDrawing) {
    ASSERT_EQ(acedArxLoad(L"kerbfillet"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"kerbfillet"));
    // This drawing is opened after the load, so the loop also covers a drawing the module first
    // meets while it is already loaded.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_TRUE(ed::IsLispFunctionDefined(L"c:kerbfillet"));
        EXPECT_TRUE(ed::IsLispFunctionDefined(L"mod_rad"));
    }
    ASSERT_EQ(acedArxUnload(L"kerbfillet"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"kerbfillet"));
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_FALSE(ed::IsLispFunctionDefined(L"c:kerbfillet"));
        EXPECT_FALSE(ed::IsLispFunctionDefined(L"mod_rad"));
    }
}

int g_probeCalls = 0;
int ProbeFn() {
    ++g_probeCalls;
    return RTNORM;
}

TEST_F(KerbShellTest, RowsAreDefinedFromCodeOneUntilTheFirstRefusal) {
    suitetest::TraceLines trace;
    // The codes are the positions: kf_probe_first gets 1, the row without a handler passes over 2,
    // and the name with a space is refused under 3, the number the trace must show.
    // kf_probe_fourth would be 4 but is not reached.
    const modulekit::LispFunction rows[] = {{L"kf_probe_first", ProbeFn},
                                            {L"kf_probe_unbuilt", nullptr},
                                            {L"bad name", ProbeFn},
                                            {L"kf_probe_fourth", ProbeFn}};
    EXPECT_EQ(kerbfillet::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"kf_probe_first"));
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"kf_probe_unbuilt")) << "a row without a handler is not defined";
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"kf_probe_fourth")) << "the rows after a refusal are left";
    EXPECT_TRUE(trace.Has(L"bad name (3) not defined"));
    EXPECT_EQ(g_probeCalls, 0);
    // A refusal does not undo the rows defined before it, so the test removes the first one
    // itself.
    acedUndef(L"kf_probe_first", 1);
}

// A function of the test's own, called with a code the module does not have:
// it hands the call to the module's entry point as the host would.
struct ForeignCall {
    // Both start values are the opposite of what the test expects, so a function that was never
    // called fails it.
    AcRx::AppRetCode answer = AcRx::kRetError;
    int dispatched = RTNORM;
};
ForeignCall g_foreignCall;

// Tries the module's dispatch twice from inside a LISP call, first directly and then through the
// entry point with kInvkSubrMsg. Neither is handed a code; they have to take it from the call
// under way, which is why this must run under the code being tested.
int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"kerbfillet");
    acedRetT(); // the dispatcher sets the void result before anything else
    g_foreignCall.dispatched = kerbfillet::shell::LispFunctions().Dispatch();
    g_foreignCall.answer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(KerbShellTest, CodesOutsideTheTableCallNothing) {
    ASSERT_EQ(acedArxLoad(L"kerbfillet"), RTNORM) << acrxDynamicLinker->lastError();
    suitetest::TraceLines trace;
    for (short code : {short(0), short(3)}) {
        ASSERT_EQ(acedDefun(L"kf_foreign_code", code), RTNORM);
        acedRegFunc(ForeignCodeFn, code);
        // Back to the failing start values, so that the round for 3 cannot pass on the answers
        // left by 0.
        g_foreignCall = {};
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(kf_foreign_code)", &printed)) << code;
        EXPECT_EQ(g_foreignCall.dispatched, RTERROR) << code;
        EXPECT_EQ(g_foreignCall.answer, AcRx::kRetOK) << code;
        EXPECT_EQ(printed, L"nil") << code << ": the result is the dispatcher's void";
        acedRegFunc(nullptr, code);
        acedUndef(L"kf_foreign_code", code);
    }
    EXPECT_TRUE(trace.Lines().empty()) << "no handler ran";
}

TEST_F(KerbShellTest, TheConsoleHostLoadsTheModule) {
    const suitetest::HostRun run =
        suitetest::RunHostScript(L"(princ \"kerb\")\nQUIT\n", {L"kerbfillet"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

// The kerbs lie 10 above and below and 8 left and right of the crossing at 500000,3000000. Each of
// the four is cut into two pieces, which gives the eight ROAD lines; the AXIS lines stay out of
// the count by their layer. itoa takes only an integer, so giving it a string raises a LISP error,
// and that is how a wrong count makes the script fail.
TEST_F(KerbShellTest, KerbFilletRunsAsACommandInTheConsoleHost) {
    // Two roads crossing at a survey point; the command opens the four kerb
    // lines into eight pieces and rounds the four corners with fillet arcs
    // that carry no road data (a wrong count fails the line).
    const wchar_t* script = LR"((regapp "RAVOV")
(defun kerb (a b l) (entmake (list '(0 . "LINE") (cons 8 l) (cons 10 a) (cons 11 b) '(-3 ("RAVOV" (1000 . "kerb"))))))
(kerb '(499900.0 3000010.0 0.0) '(500100.0 3000010.0 0.0) "ROAD")
(kerb '(499900.0 2999990.0 0.0) '(500100.0 2999990.0 0.0) "ROAD")
(kerb '(500008.0 2999900.0 0.0) '(500008.0 3000100.0 0.0) "ROAD")
(kerb '(499992.0 2999900.0 0.0) '(499992.0 3000100.0 0.0) "ROAD")
(kerb '(499900.0 3000000.0 0.0) '(500100.0 3000000.0 0.0) "AXIS")
(kerb '(500000.0 2999900.0 0.0) '(500000.0 3000100.0 0.0) "AXIS")
KERBFILLET
500000,3000000
drag 500030,3000000
500030,3000000
5
5
5
5
(if (/= (sslength (ssget "X" '((0 . "LINE") (8 . "ROAD")))) 8) (itoa "not eight pieces"))
(if (/= (sslength (ssget "X" '((0 . "ARC") (8 . "ROAD")))) 4) (itoa "not four fillets"))
(if (ssget "X" '((0 . "ARC") (-3 ("RAVOV")))) (itoa "a fillet with road data"))
QUIT
)";
    const suitetest::HostRun run = suitetest::RunHostScript(script, {L"drafting", L"kerbfillet"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
