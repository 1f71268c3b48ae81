// The module in the host: its 43 LISP functions in every drawing, its four
// commands, the wall grip watch it installs in roadobjects, the dispatch of
// the calls and what its unloading takes back.
#include "shell.h"

#include "roadobjects/dtqentity.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The order is part of the check: the function with code n must stand at index n - 1, so
// dlhdm_defhhthd at index 8 has code 9. A function added to the module needs its name at the same
// place here, and the literal 43 and 44 in the cases below change with it.
constexpr const wchar_t* kSectionNames[] = {L"dlhdm_areatable",
                                            L"dlhdm_defthickness",
                                            L"dlhdm_slopedesign",
                                            L"dlhdm_calcmidheight",
                                            L"dlhdm_getsqxdata",
                                            L"dlhdm_getses",
                                            L"dlhdm_gethdr",
                                            L"dlhdm_getewk",
                                            L"dlhdm_defhhthd",
                                            L"dlzdm_calcmidheight",
                                            L"dlhdm_getsupstk",
                                            L"dlhdm_getwidstk",
                                            L"hdmtest",
                                            L"dlhdm_drawshipoxian",
                                            L"dlhdm_dxtbgh",
                                            L"dlhdm_dtqdesign",
                                            L"dlhdm_dtqlimiandesign",
                                            L"dlhdm_dtqlimianset",
                                            L"dlhdm_dtqlimianssf",
                                            L"dlhdm_dtqpmlmdraw",
                                            L"dlhdm_get3gaocha",
                                            L"dlhdm_drawzhengdixian",
                                            L"dlhdm_drawjpqx",
                                            L"dlhdm_planworksstruct",
                                            L"dlhdm_drawlmstruct",
                                            L"hdm_drawonehdm",
                                            L"hdm_inputzrg",
                                            L"hdm_dxttiquzrg",
                                            L"hdm_drawbpstatistics",
                                            L"hdm_getroadwidth",
                                            L"hdm_drawhpstatistics",
                                            L"hdm_drawtongjihupo",
                                            L"dlhdm_drawingset_new",
                                            L"dlhdm_caldraw_new",
                                            L"hdm_tongjihupo_xmszydz",
                                            L"hdm_roadcovedraw",
                                            L"hdm_draw_taijie",
                                            L"dlhdm_defhhthd_new",
                                            L"hdm_defineslpstyle",
                                            L"hdm_modifyts",
                                            L"hdm_managecustomdtq",
                                            L"hdm_expanddtq",
                                            L"PAVEMENT_ELEV_CAL"};

// Each case loads the module itself if it needs it. TearDown therefore asks first: some cases
// never load it, and one has already unloaded it.
class SectionShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        DrawingTest::TearDown();
    }
    // Looks only in the current drawing, because LISP functions are defined per document. Callers
    // make the drawing they mean current first.
    static int DefinedCount() {
        int defined = 0;
        for (const wchar_t* name : kSectionNames)
            defined += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return defined;
    }
};

TEST_F(SectionShellTest, FortyThreeFunctionsInTheirCodes) {
    // The table is read directly, without loading the module into the host.
    const modulekit::LispTable& table = sectionwork::shell::LispFunctions();
    // An ASSERT, so that a shorter table stops the case before the loop indexes past its end.
    ASSERT_EQ(table.Count(), 43);
    // Codes run from 1 to 43, so 0 and 44 are the nearest ones outside and must find nothing.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(44), nullptr);
    for (int code = 1; code <= 43; ++code) {
        // The table is indexed by code, the name list from zero, hence code - 1.
        EXPECT_EQ(std::wstring(table[code].name), kSectionNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
}

TEST_F(SectionShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
    // The drawing that is already open and the one created after the load get their functions at
    // different moments; the loop below checks both.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    const std::vector<AcApDocument*> docs = suitetest::OpenDocuments();
    ASSERT_GE(docs.size(), 2u);
    for (AcApDocument* doc : docs) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 43);
    }
    // The loop above left the last drawing current, and that is the one closed. The functions must
    // go from it alone.
    AcApDocument* closing = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->closeDocument(closing), Acad::eOk);
    // The list is fetched again because docs still holds the pointer to the closed document.
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 43);
    }
    // A dialog function opens its dialog in the current drawing and answers nil.
    platform::Interaction::Instance().Push(L"cancel");
    // The call returns only after the dialog has ended, so the cancel had to be queued beforehand.
    EXPECT_EQ(Eval(L"(hdm_modifyts)"), L"nil");
    const std::vector<std::wstring> transcript = platform::Interaction::Instance().Transcript();
    EXPECT_NE(std::find(transcript.begin(), transcript.end(), L"[dialog 507] 修改横断面图"), transcript.end());
}

TEST_F(SectionShellTest, TheCommandsAndTheWatchComeAndGoWithTheModule) {
    // Makes sure the pointer starts empty, so that a watch found after the load was set by the
    // load.
    ASSERT_EQ(KvYxsDtqLiMianEntity::m_pWahch, nullptr);
    // Another module's command in the shared group.
    acedRegCmds->addCommand(L"KV", L"OTHER_KV_CMD", L"OTHER_KV_CMD", ACRX_CMD_TRANSPARENT, [] {});
    ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
    const struct {
        const wchar_t* group;
        const wchar_t* name;
    } commands[] = {{L"KV", L"HDM_DRAWDTQCHAOTU"},
                    {L"KV", L"HDM_DTQMODI"},
                    {L"KV", L"DLHDM_DELLMCT"},
                    {L"KVHDM_", L"DTQYLB"}};
    // The commands fall into two groups: three share "KV" with other modules and DTQYLB has
    // "KVHDM_" to itself.
    for (const auto& c : commands) {
        AcEdCommand* command = acedRegCmds->lookupGlobalCmd(c.name);
        // An ASSERT, since the lines after it use the pointer.
        ASSERT_NE(command, nullptr) << platform::WideToUtf8(c.name);
        EXPECT_EQ(std::wstring(command->groupName()), c.group);
    }
    // The flags are compared as a whole, so an extra flag fails as much as a missing one.
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"DLHDM_DELLMCT")->commandFlags(),
              ACRX_CMD_TRANSPARENT | ACRX_CMD_NOINTERNALLOCK);
    // The library may be listed with or without its extension; either counts as loaded.
    EXPECT_TRUE(acrxDynamicLinker->isModuleLoaded(L"roadobjects.dbx") ||
                acrxDynamicLinker->isModuleLoaded(L"roadobjects"));
    ASSERT_NE(KvYxsDtqLiMianEntity::m_pWahch, nullptr);
    EXPECT_EQ(KvYxsDtqLiMianEntity::m_pWahch, sectionwork::shell::InstalledWatch());
    EXPECT_FALSE(KvYxsDtqLiMianEntity::m_pWahch->IsHaveDlg());

    ASSERT_EQ(acedArxUnload(L"sectionwork"), RTNORM);
    // The module's commands have to be taken out one by one from "KV". Removing the whole group
    // would also take OTHER_KV_CMD, which the check after this loop guards.
    for (const auto& c : commands)
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(c.name), nullptr) << platform::WideToUtf8(c.name);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OTHER_KV_CMD"), nullptr) << "another module's command stays";
    EXPECT_EQ(KvYxsDtqLiMianEntity::m_pWahch, nullptr);
    EXPECT_EQ(DefinedCount(), 0);
    // The case added this command itself, so unloading the module does not remove it.
    acedRegCmds->removeCmd(L"KV", L"OTHER_KV_CMD");
}

TEST_F(SectionShellTest, TheConsoleHostLoadsTheModuleAndRunsItsFunctionsAndCommands) {
    suitetest::CommandLineText();
    // Each line answers whatever is waiting: "cancel" ends the dialog of hdm_modifyts, the empty
    // line is the Enter for DTQYLB's question, and QUIT ends the host. A command that asked one
    // question more would swallow the next line.
    const suitetest::HostRun run =
        suitetest::RunHostScript(L"(hdm_modifyts)\ncancel\nDTQYLB\n\nHDM_DTQMODI\nQUIT\n", {L"sectionwork"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    // Every failure the host reports is added on its own, so one run shows all of them.
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_EQ(printed.find(L"CModifyTSDlg"), std::wstring::npos) << platform::WideToUtf8(printed);
    // DTQYLB asks the summary table's side (Enter: the right, and no main
    // road to table); HDM_DTQMODI has no wall elevation window to act on.
    EXPECT_NE(printed.find(L"回车 右侧挡墙 /L 左侧挡墙"), std::wstring::npos);
    EXPECT_EQ(printed.find(L"HDM_DTQMODI: 此功能尚未提供"), std::wstring::npos);
}

// Only gives the rows a handler that is not null; the case defines the functions but does not call
// them.
int RefusedRowFn() {
    return RTNORM;
}

TEST_F(SectionShellTest, ARefusedDefinitionLeavesTheLaterRowsDefined) {
    // The space makes the middle name one that cannot be defined, with a valid row on either side
    // of it.
    const modulekit::LispFunction rows[] = {
        {L"sw_probe_first", RefusedRowFn}, {L"bad name", RefusedRowFn}, {L"sw_probe_third", RefusedRowFn}};
    // The error is returned even though the other two rows were defined: a refusal is remembered
    // but does not end the loop.
    EXPECT_EQ(sectionwork::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"sw_probe_first"));
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"sw_probe_third"));
    // The module is not loaded here, so nothing else would remove these. The codes follow the
    // position in the array, and the refused row keeps its number, so the third is undefined with
    // 3 and not 2.
    acedUndef(L"sw_probe_first", 1);
    acedUndef(L"sw_probe_third", 3);
}

// A function of the test's own, called with a code the module does not have:
// it hands the call to the module's entry point as the host would.
struct ForeignCall {
    // Both members start with the opposite of what the case expects (kRetOK and RTERROR), so a
    // function that never ran cannot pass.
    AcRx::AppRetCode answer = AcRx::kRetError;
    int dispatched = RTNORM;
};
ForeignCall g_foreignCall;

int ForeignCodeFn() {
    void* app = acrxDynamicLinker->appIdOf(L"sectionwork");
    acedRetT(); // the dispatcher sets the void result before anything else
    // The same code is dispatched twice: directly, to see the return value of Dispatch, and then
    // through the entry point, to see what the host gets as its answer.
    g_foreignCall.dispatched = sectionwork::shell::LispFunctions().Dispatch();
    g_foreignCall.answer = acedSendModuleMessage(app, AcRx::kInvkSubrMsg, app);
    return RTNORM;
}

TEST_F(SectionShellTest, CodesOutsideTheTableCallNothingAndLeaveAVoidResult) {
    ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
    for (short code : {short(0), short(44)}) {
        // acedDefun ties the name to the code and acedRegFunc ties the code to ForeignCodeFn.
        // Without the second, the call would not reach the test's own function.
        ASSERT_EQ(acedDefun(L"sw_foreign_code", code), RTNORM);
        acedRegFunc(ForeignCodeFn, code);
        // Reset for each code, or the second pass could succeed on the results of the first.
        g_foreignCall = {};
        suitetest::CommandLineText();
        std::wstring printed;
        EXPECT_TRUE(suitetest::EvalLisp(L"(sw_foreign_code)", &printed)) << code;
        EXPECT_EQ(g_foreignCall.dispatched, RTERROR) << code;
        EXPECT_EQ(g_foreignCall.answer, AcRx::kRetOK) << code;
        EXPECT_EQ(suitetest::CommandLineText(), L"") << code << ": no handler ran";
        EXPECT_EQ(printed, L"nil") << code << ": the result is the dispatcher's void, not the T before it";
        // The registration is undone before the next pass and before TearDown unloads the module,
        // handler first and then the name under the same code.
        acedRegFunc(nullptr, code);
        acedUndef(L"sw_foreign_code", code);
    }
}

} // namespace
