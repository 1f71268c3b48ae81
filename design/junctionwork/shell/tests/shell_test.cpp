// The module in the host: its 60 LISP functions in every drawing, the
// dispatch of the calls, the advanced-mode switch and what unloading takes
// back.
#include "shell.h"

#include "junctiontest.h"

#include "junctionwork/model/crosswayattr.h"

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

// The expected names in code order, written out apart from the module's table so that a moved,
// renamed or dropped row shows up as a difference. The name of a code stands at index code - 1:
// code 5 is index 4, dljck_view3d. The tests also use the list to count what a drawing has defined
// and to build rows of their own, so a row added to the module needs its name here at the same
// position and the counts of 60, 59 and 61 below adjusted.
constexpr const wchar_t* kJunctionNames[] = {L"dljck_autocreateboundary",
                                             L"dljck_contourclosed",
                                             L"dljck_convertcurvetocontour",
                                             L"dljck_contourpredigest",
                                             L"dljck_view3d",
                                             L"dl_roadcornerpointelevcalc",
                                             L"dl_roadpartitionboard",
                                             L"dl_roaddisposalboard",
                                             L"dljck_cleanup",
                                             L"dljck_contourdeletepoint",
                                             L"dljck_contouraddpoint",
                                             L"dljck_autocropsideboard",
                                             L"dljck_cropsideboard",
                                             L"dljck_definecontrolpoint",
                                             L"dljck_defineboardline",
                                             L"dljck_definecenterline",
                                             L"dljck_cornerpointelevcalc",
                                             L"dljck_createcalcline",
                                             L"dljck_createcontour",
                                             L"dljck_deletetools",
                                             L"dljck_disposalboard",
                                             L"dljck_deletecornerpoint",
                                             L"dljck_stretchcornerpoint",
                                             L"dljck_trimboard",
                                             L"dljck_defineroadridge",
                                             L"dljck_setattribute",
                                             L"dljck_createboard",
                                             L"dljck_pointelevationcalc",
                                             L"dljck_getpoints",
                                             L"dljck_getgridpoints",
                                             L"dljck_trimlhdboard",
                                             L"dljck_crosswaydim",
                                             L"dljck_enabledadvanced",
                                             L"dljck_userselcurvecreateboundary",
                                             L"dljck_modifycornerptelev",
                                             L"dljck_modifyctrlptelev",
                                             L"dljck_modifycalclineelev",
                                             L"dljck_newstake",
                                             L"dljck_getzhbgs",
                                             L"dljck_getbgspath",
                                             L"dljcktf_definebj",
                                             L"dljcktf_netprocess",
                                             L"dljcktf_calc",
                                             L"dljcktf_dim",
                                             L"dljcktf_deletetools",
                                             L"dljcktf_tj",
                                             L"dljcktf_bpjs",
                                             L"dljcktf_searchcornerptelev",
                                             L"dljck_cornerptelevdim",
                                             L"dljck_cornerptelevdefine",
                                             L"dljck_gdddefine",
                                             L"dljck_gddprocbyhand",
                                             L"dljck_createbj",
                                             L"dljck_dimcalcline",
                                             L"dljck_arccontour",
                                             L"dljck_dimcalclinenew",
                                             L"dljck_createcalclinefromanytwolines",
                                             L"dljck_dimplate",
                                             L"dljck_dimctrlpoint",
                                             L"dljck_refreshctrlptdim"};

// Tests that load the module do not have to unload it themselves, even when a failed ASSERT leaves
// them early.
class JunctionShellTest : public junctiontest::JunctionTest {
protected:
    // The loaded check is needed because one test unloads the module itself and others never load
    // it. The module goes before the base fixture takes down its own state.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"junctionwork")) acedArxUnload(L"junctionwork");
        JunctionTest::TearDown();
    }
    // Looks at the current drawing only, so a caller that checks several drawings makes each one
    // current first.
    static int DefinedCount() {
        int defined = 0;
        for (const wchar_t* name : kJunctionNames)
            defined += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return defined;
    }
};

// The count is asserted first, since the loop indexes the table up to 60 and would run past a
// shorter one. Codes 0 and 61 are the nearest on either side of the valid range.
TEST_F(JunctionShellTest, SixtyFunctionsInTheirCodes) {
    const modulekit::LispTable& table = junctionwork::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 60);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(61), nullptr);
    for (int code = 1; code <= 60; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kJunctionNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        // A registered handler would be called by the host directly, past the entry point's
        // dispatch.
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
}

// Covers both ways a drawing can meet the module: open already when it loads, or opened
// afterwards.
TEST_F(JunctionShellTest, EveryDrawingGetsTheFunctionsAndUnloadingTakesThemFromEach) {
    ASSERT_EQ(acedArxLoad(L"junctionwork"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    const std::vector<AcApDocument*> docs = suitetest::OpenDocuments();
    // With a single drawing, neither the definition per drawing nor the walk over the open
    // drawings at unload would be put to the test.
    ASSERT_GE(docs.size(), 2u);
    for (AcApDocument* doc : docs) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 60);
    }

    ASSERT_EQ(acedArxUnload(L"junctionwork"), RTNORM);
    // The list is fetched again after the unload, and each drawing is made current because
    // definitions belong to a drawing.
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 0);
    }
}

// Runs the functions from a script, with the module loaded by the host run. The phrase in the
// script matches only while no phrase is set in the module's key.
TEST_F(JunctionShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctions) {
    // Read and dropped, so that the searches below see only what the script prints.
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(dljck_enabledadvanced \"Open Expert Kit!\")\n(dljck_createcontour)\nQUIT\n", {L"junctionwork"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    // The message is printed only after the key was created and the value written, so it stands
    // for the registry write as well as for the matching phrase.
    EXPECT_NE(printed.find(L"junctionwork Advanced Enabled!"), std::wstring::npos) << platform::WideToUtf8(printed);
    // The text searched for says that a function is not provided yet; dljck_createcontour has a
    // handler of its own and must not give it.
    EXPECT_EQ(printed.find(L"此功能尚未提供"), std::wstring::npos);
}

// Fills the handler field of the test's rows. It is not called, because DefineLispRows passes a
// handler on only for rows with registerForInvoke set.
int ProbeFn() {
    return RTNORM;
}

TEST_F(JunctionShellTest, ARefusedNameIsTracedAndTheRestAreDefined) {
    // The host refuses the fifth name (a name it cannot take); the other
    // rows are defined with their own codes.
    std::vector<modulekit::LispFunction> rows;
    for (const wchar_t* name : kJunctionNames)
        rows.push_back({name, ProbeFn});
    // Index 4 is code 5. The rows behind it must keep codes 6 to 60 rather than move up by one.
    rows[4].name = L"dljck_view3d (refused)";
    suitetest::TraceLines traces;
    // One refusal is enough for RTERROR, although the loop carries on to the last row: 60 rows
    // less one leave 59 defined.
    EXPECT_EQ(junctionwork::shell::DefineLispRows(rows), RTERROR);
    EXPECT_EQ(DefinedCount(), 59);
    EXPECT_FALSE(ed::IsLispFunctionDefined(L"dljck_view3d"));
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"dljck_refreshctrlptdim"));
    EXPECT_TRUE(traces.Has(L"dljck_view3d")) << traces.Lines().size();
    // These names were defined without loading the module, so the unload in TearDown would not
    // remove them and they would stay for later tests.
    for (short code = 1; code <= 60; ++code)
        acedUndef(kJunctionNames[code - 1], code);
}

// A function of the test's own, called with a code the module does not
// have: it hands the call to the module's entry point as the host would.
AcRx::AppRetCode g_foreignAnswer = AcRx::kRetError;
// Sends the invoke message while its own call is still running, so the entry point finds the
// foreign code 0 or 61 as the current one. The result is set to T beforehand; a nil result then
// shows that the dispatcher replaced it.
int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"junctionwork");
    acedRetT(); // the dispatcher sets the void result before anything else
    g_foreignAnswer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(JunctionShellTest, CodesOutsideTheTableCallNothing) {
    ASSERT_EQ(acedArxLoad(L"junctionwork"), RTNORM) << acrxDynamicLinker->lastError();
    for (short code : {short(0), short(61)}) {
        ASSERT_EQ(acedDefun(L"jw_foreign", code), RTNORM);
        // Registered directly, so that the host calls the test's function for this code instead of
        // sending the module a message.
        acedRegFunc(ForeignCodeFn, code);
        suitetest::TraceLines traces;
        // Set back to an error before each code, so that an answer left from the previous round
        // cannot pass for a new one.
        g_foreignAnswer = AcRx::kRetError;
        EXPECT_EQ(Eval(L"(jw_foreign)"), L"nil") << code;
        EXPECT_EQ(g_foreignAnswer, AcRx::kRetOK) << code;
        EXPECT_FALSE(traces.Has(L"junctionwork")) << code;
        // The registration and the name are both taken back before the next code, which defines
        // the same name again.
        acedRegFunc(nullptr, code);
        acedUndef(L"jw_foreign", code);
    }
}

// Each case starts with the mode on and ends by reading the registry and a newly made attribute
// object. The number fails on its type, since only a string argument is compared, and the phrase
// in lower case fails because the comparison respects case.
TEST_F(JunctionShellTest, ThePassPhraseSwitchesTheAdvancedMode) {
    ASSERT_EQ(acedArxLoad(L"junctionwork"), RTNORM) << acrxDynamicLinker->lastError();
    const struct {
        const char* name;
        const wchar_t* phrase; // the "ExpertKitPhrase" setting, null: unset
        const wchar_t* call;
        bool enabled;
    } cases[] = {
        {"the phrase", nullptr, L"(dljck_enabledadvanced \"Open Expert Kit!\")", true},
        {"no argument", nullptr, L"(dljck_enabledadvanced)", false},
        {"a number", nullptr, L"(dljck_enabledadvanced 1)", false},
        {"another case", nullptr, L"(dljck_enabledadvanced \"open expert kit!\")", false},
        {"the set phrase", L"xyz", L"(dljck_enabledadvanced \"xyz\")", true},
        {"the old phrase once set", L"xyz", L"(dljck_enabledadvanced \"Open Expert Kit!\")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from True makes the refused cases prove a deletion; with the value absent
        // beforehand, doing nothing would look the same.
        SetModuleValue(junctionwork::kAdvancedValue, L"True");
        if (c.phrase != nullptr) SetModuleValue(junctionwork::kPassPhraseValue, c.phrase);
        suitetest::CommandLineText();
        // No value: the expression's result is what came before.
        EXPECT_EQ(Eval(std::wstring(L"(list ") + c.call + L")"), L"(nil)");
        const std::wstring printed = suitetest::CommandLineText();
        EXPECT_EQ(printed.find(L"junctionwork Advanced Enabled!") != std::wstring::npos, c.enabled) << printed.size();
        // A deleted value reads as an empty string here. In the accepted cases True was there
        // already, so it is the printed message that shows the write.
        EXPECT_EQ(ModuleValue(junctionwork::kAdvancedValue), c.enabled ? L"True" : L"");
        // Constructed after the call, so that it picks up the setting as the switch left it.
        junctionwork::CCrosswayAttribute attribute;
        EXPECT_EQ(attribute.m_bAdvanced, c.enabled);
        // The set phrase is removed again so that it does not outlive its case; a later case with
        // a null phrase relies on the setting being absent. Open gives non-zero on success, hence
        // the comparison with 0.
        if (c.phrase != nullptr) {
            CKey key;
            ASSERT_NE(key.Open(HKEY_CURRENT_USER, junctionwork::ModuleRegKey(), KEY_WRITE), 0);
            RegDeleteValue(key.Handle(), junctionwork::kPassPhraseValue);
        }
    }
}

} // namespace
