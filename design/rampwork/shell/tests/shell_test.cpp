// The module in the host: its eighteen functions in their codes, defined in
// every drawing and gone with the drawing, a refused name that stops no
// later row, the codes outside the table and the console host.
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

// The functions of the module in code order.
constexpr const wchar_t* kNames[] = {
    L"ic_about",          L"ic_htqx",       L"ic_zyy",
    L"ic_zyz",            L"ic_yzy",        L"ic_yyy",
    L"ic_aeamline",       L"ic_aeamarc",    L"ic_aeamclothoid",
    L"ic_drawendmostarc", L"ic_directspeedchangelane", L"ic_linktwoclothoids",
    L"ic_traversemethodarc", L"ic_kvyux",   L"ic_c",
    L"ic_s",              L"ic_l",          L"ic_zy",
};

// The tests load the module themselves, since one of them must work without it, so there is no
// SetUp here. TearDown unloads it before the base fixture's own teardown, and only if it is still
// loaded, because the test of closing drawings has already unloaded it by then.
class RampShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"rampwork")) acedArxUnload(L"rampwork");
        DrawingTest::TearDown();
    }
    // The rows the module has a handler for: the ones it defines.
    static std::vector<std::wstring> BuiltNames() {
        const modulekit::LispTable& table = rampwork::shell::LispFunctions();
        std::vector<std::wstring> names;
        // Codes start at 1, so the loop runs up to and including Count(). The names come out in
        // code order, which lets a test compare them directly with DefinedNames().
        for (int code = 1; code <= table.Count(); ++code)
            if (table[code].handler != nullptr) names.emplace_back(table[code].name);
        return names;
    }
    // The question is put for the current drawing, so a caller makes the drawing it means current
    // first. The walk follows kNames; the result can equal BuiltNames() only while the table keeps
    // that same order.
    static std::vector<std::wstring> DefinedNames() {
        std::vector<std::wstring> defined;
        for (const wchar_t* name : kNames)
            if (ed::IsLispFunctionDefined(name)) defined.emplace_back(name);
        return defined;
    }
};

TEST_F(RampShellTest, TheTableHoldsTheEighteenNamesInTheirCodes) {
    const modulekit::LispTable& table = rampwork::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 18);
    // 0 and 19 are the neighbours of the valid range 1 to 18. Find answers null for them, while
    // table[code] is used here only with codes inside the range.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(19), nullptr);
    for (int code = 1; code <= 18; ++code) {
        // Code 1 is kNames[0], so code 14, ic_kvyux, is kNames[13].
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
    EXPECT_NE(table[14].handler, nullptr) << "ic_kvyux";
}

TEST_F(RampShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    ASSERT_EQ(acedArxLoad(L"rampwork"), RTNORM) << acrxDynamicLinker->lastError();
    // The expected names come from the table's handlers and not from kNames, so a row without a
    // handler does not count as a lost function.
    const std::vector<std::wstring> built = BuiltNames();
    EXPECT_EQ(DefinedNames(), built);
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    const std::vector<AcApDocument*> docs = suitetest::OpenDocuments();
    ASSERT_GE(docs.size(), 2u);
    for (AcApDocument* doc : docs) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedNames(), built);
    }
    // The loop above left its last drawing current, and that is the one closed. The list of
    // drawings is then read again, as docs still holds the pointer of the closed one.
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedNames(), built);
        std::wstring printed;
        // A call, not only a lookup: the definition in a remaining drawing must still reach its
        // handler.
        EXPECT_TRUE(suitetest::EvalLisp(L"(ic_kvyux)", &printed));
        EXPECT_EQ(printed, L"nil");
    }
    ASSERT_EQ(acedArxUnload(L"rampwork"), RTNORM);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_TRUE(DefinedNames().empty());
    }
}

TEST_F(RampShellTest, KvyuxAnswersNothingWhateverItsArguments) {
    ASSERT_EQ(acedArxLoad(L"rampwork"), RTNORM) << acrxDynamicLinker->lastError();
    for (const wchar_t* call : {L"(ic_kvyux)", L"(ic_kvyux 1 2)", L"(ic_kvyux \"x\" (entlast))"}) {
        std::wstring printed, error;
        EXPECT_TRUE(suitetest::EvalLisp(call, &printed, &error)) << platform::WideToUtf8(error);
        EXPECT_EQ(printed, L"nil") << platform::WideToUtf8(call);
    }
    EXPECT_EQ(suitetest::CommandLineText(), L"") << "nothing printed";
}

// Only a non-null handler for the rows below; the test never calls it.
int ProbeRowFn() {
    return RTNORM;
}

// The rows go straight to DefineLispRows without loading the module. A row's code is its place in
// the array counted from 1: "bad name" is traced as 2, and the last row keeps code 4 although the
// two before it are not defined.
TEST_F(RampShellTest, ARefusedNameIsTracedAndTheLaterRowsAreStillDefined) {
    suitetest::TraceLines trace;
    const modulekit::LispFunction rows[] = {{L"ic_probe_first", ProbeRowFn},
                                            {L"bad name", ProbeRowFn},
                                            {L"ic_probe_unbuilt", nullptr},
                                            {L"ic_probe_fourth", ProbeRowFn}};
    EXPECT_EQ(rampwork::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"ic_probe_first"));
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"ic_probe_unbuilt")) << "a row without a handler is not defined";
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"ic_probe_fourth"));
    EXPECT_TRUE(trace.Has(L"bad name (2) not defined"));
    // The module is not loaded in this test, so TearDown unloads nothing, and the two probe names
    // are removed here with the codes they were given.
    acedUndef(L"ic_probe_first", 1);
    acedUndef(L"ic_probe_fourth", 4);
}

// A function of the test's own, called with a code the module does not have:
// it hands the call to the module's entry point as the host would.
struct ForeignCall {
    // Both fields start at the opposite of what the test expects (kRetOK and RTERROR), so a
    // function that never ran fails both checks.
    AcRx::AppRetCode answer = AcRx::kRetError;
    int dispatched = RTNORM;
};
ForeignCall g_foreignCall;

// Puts the same foreign code to the table twice, first directly through Dispatch() and then as the
// host's message to the module. The T set before them is a marker: if neither cleared it, the
// expression would not print nil.
int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"rampwork");
    acedRetT(); // the dispatcher sets the void result before anything else
    g_foreignCall.dispatched = rampwork::shell::LispFunctions().Dispatch();
    g_foreignCall.answer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(RampShellTest, CodesOutsideTheTableCallNothingAndLeaveAVoidResult) {
    ASSERT_EQ(acedArxLoad(L"rampwork"), RTNORM) << acrxDynamicLinker->lastError();
    suitetest::TraceLines trace;
    for (short code : {short(0), short(19)}) {
        ASSERT_EQ(acedDefun(L"ic_foreign_code", code), RTNORM);
        // Registering the function makes the host call it directly for this code instead of
        // sending the module a message.
        acedRegFunc(ForeignCodeFn, code);
        g_foreignCall = {};
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(ic_foreign_code)", &printed)) << code;
        EXPECT_EQ(g_foreignCall.dispatched, RTERROR) << code;
        // The message is answered with kRetOK even though Dispatch() reports RTERROR for the same
        // code: a code that is not in the table is not an error of the module towards the host.
        EXPECT_EQ(g_foreignCall.answer, AcRx::kRetOK) << code;
        EXPECT_EQ(printed, L"nil") << code << ": the result is the dispatcher's void, not the T before it";
        // The registration and the name go at the end of each pass, because the next code defines
        // the same name again.
        acedRegFunc(nullptr, code);
        acedUndef(L"ic_foreign_code", code);
    }
    EXPECT_TRUE(trace.Lines().empty()) << "no handler ran";
}

TEST_F(RampShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctions) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"(ic_kvyux 1 2)\nQUIT\n", {L"rampwork"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
