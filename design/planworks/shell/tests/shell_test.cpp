// The module in the host: its 59 LISP functions in every drawing, the
// commands of the group "KV" beside other modules' commands, the functions
// still to come, the commands "tstk" and "setblink", and the file openers.
#include "plantest.h"

#include "shell.h"

#include "planworks/boards/bktemplates.h"
#include "planworks/facilities/greenbeltedit.h"
#include "planworks/sectiondesign/sectionfile.h"

#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "win/module.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using plantest::P;

// Counts occurrences that do not overlap: after a hit the search goes on behind it, so "aa" is
// found once in "aaa". The part must not be empty, or the position would never advance.
size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

class PlanShellTest : public plantest::PlanTest {
protected:
    // Unloads before the base fixture tears down, so the module's commands and its sheet watch are
    // gone first. The check is needed because some tests never load the module and one unloads it
    // itself.
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"planworks")) acedArxUnload(L"planworks");
        PlanTest::TearDown();
    }
    // A failed assertion leaves only this helper, not the test that called it; the loader's
    // message is printed with it.
    void Load() { ASSERT_EQ(acedArxLoad(L"planworks"), RTNORM) << acrxDynamicLinker->lastError(); }
    // Whether the expression evaluates and gives no value at all.
    static bool GivesNoValue(const wchar_t* expression) {
        resbuf* out = nullptr;
        // A failed evaluation counts as false, so a function that is not defined is not mistaken
        // for one that gives no value. No value is either an empty result or a single RTVOID.
        if (acedEvaluateLisp(expression, &out) != RTNORM) return false;
        modulekit::RbChain value(out);
        return !value || value->restype == RTVOID;
    }
};

TEST_F(PlanShellTest, FiftyNineFunctionsAndNothingOutsideThem) {
    const modulekit::LispTable& table = planworks::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 59);
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(60), nullptr);
    // Samples from start to end of the table. A row inserted or dropped in the middle shifts the
    // samples behind it and shows here, even if the count were adjusted.
    const struct {
        int code;
        const wchar_t* name;
    } rows[] = {{1, L"rdset"},
                {6, L"arx_dllk"},
                {15, L"planworks_breakline"},
                {20, L"rx_pmcutdwg"},
                {34, L"planworks_drawformation"},
                {39, L"planworks_EditLhd"},
                {47, L"planworks_buju_bhframe"},
                {53, L"planworks_TrimDwgToPaperSpace"},
                {55, L"RoadCrosswayDefine"},
                {57, L"planworks_replacetxtstyle"},
                {59, L"DimRoadway"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(table[row.code].name), row.name) << row.code;
    for (int code = 1; code <= 59; ++code) {
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
}

TEST_F(PlanShellTest, EveryDrawingGetsTheFunctionsAndClosingOneTakesThemThereOnly) {
    Load();
    // Together with the drawing open before the load this covers both cases: functions defined in
    // drawings already there and in one that comes later.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    std::vector<AcApDocument*> documents = suitetest::OpenDocuments();
    ASSERT_GE(documents.size(), 2u);
    for (AcApDocument* doc : documents) {
        // The expression is evaluated in the current document, so each drawing has to be made
        // current before it is asked.
        acDocManager->setCurDocument(doc);
        EXPECT_TRUE(GivesNoValue(L"(planworks_replacetxtstyle 1 \"a\")"));
        EXPECT_TRUE(GivesNoValue(L"(planworks_replacetxtstyle)"));
    }
    AcApDocument* closed = documents.back();
    AcApDocument* kept = documents.front();
    ASSERT_EQ(acDocManager->closeDocument(closed), Acad::eOk);
    acDocManager->setCurDocument(kept);
    EXPECT_TRUE(GivesNoValue(L"(planworks_replacetxtstyle 1 \"a\")")) << "still defined where it stays open";
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_TRUE(GivesNoValue(L"(planworks_replacetxtstyle)")) << "defined again in a new drawing";
    }
}

TEST_F(PlanShellTest, UnloadingTakesOnlyItsThreeCommandsFromTheSharedGroup) {
    // Stands in for another module's command in the shared group. Unload has to remove by command
    // name; removing the whole group would take this one too and fail the check below.
    acedRegCmds->addCommand(L"KV", L"OTHERKV", L"OTHERKV", ACRX_CMD_TRANSPARENT, [] {});
    Load();
    for (const wchar_t* name : {L"ZHWZ", L"tstk", L"setblink", L"OTHERKV"})
        EXPECT_NE(acedRegCmds->lookupGlobalCmd(name), nullptr) << platform::WideToUtf8(name);
    ASSERT_EQ(acedArxUnload(L"planworks"), RTNORM);
    for (const wchar_t* name : {L"ZHWZ", L"tstk", L"setblink"})
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(name), nullptr) << platform::WideToUtf8(name);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OTHERKV"), nullptr);
    std::wstring printed;
    EXPECT_FALSE(suitetest::EvalLisp(L"(planworks_replacetxtstyle)", &printed));
    // The group outlives the module, so the test takes its own command out again and leaves
    // nothing for later tests.
    acedRegCmds->removeCmd(L"KV", L"OTHERKV");
}

TEST_F(PlanShellTest, LoadingHandsTheBeltEditsToTheGreenBeltDialog) {
    // Empties the edits first, so that the checks below can only be met by what the load registers
    // and not by an earlier test.
    planworks::SetGreenBeltEdits(planworks::GreenBeltEdits());
    Load();
    const planworks::GreenBeltEdits& edits = planworks::GetGreenBeltEdits();
    EXPECT_TRUE(edits.autoBreak);
    EXPECT_TRUE(edits.breakBetween);
    EXPECT_TRUE(edits.cutAlong);
}

// planworks_drawdld shows the island dialog until it ends with IDCANCEL.
TEST_F(PlanShellTest, DrawdldShowsTheIslandDialogUntilItIsCancelled) {
    Load();
    Script(L"cancel");
    EXPECT_EQ(Eval(L"(planworks_drawdld)"), L"nil");
}

TEST_F(PlanShellTest, DrawFormationRefusesAnArgumentThatIsNoInteger) {
    Load();
    for (const wchar_t* call : {L"(planworks_drawformation 1.0)", L"(planworks_drawformation \"1\")",
                                L"(planworks_drawformation)"}) {
        // Called only to take away what was printed so far, so the search below sees the output of
        // this call alone.
        suitetest::CommandLineText();
        EXPECT_EQ(Eval(call), L"nil") << platform::WideToUtf8(call);
        const std::wstring shown = suitetest::CommandLineText();
        EXPECT_NE(shown.find(L"参数类型错误! Dl_DefineStake (int)"), std::wstring::npos) << platform::WideToUtf8(call);
        EXPECT_EQ(shown.find(L"此功能尚未提供"), std::wstring::npos) << platform::WideToUtf8(call);
    }
}

TEST_F(PlanShellTest, SetblinkMarksEverySelectedEntityAndAsksForTheNextSelection) {
    Load();
    const AcDbObjectId lines[] = {Line(P(0, 0), P(10, 0)), Line(P(0, 5), P(10, 5)), Line(P(0, 9), P(10, 9))};
    suitetest::CommandLineText();
    // The answers in order: ALL and an empty line make and end the selection, BLINK7 is the text,
    // and the escape at the second selection prompt is what ends the command's endless loop.
    Script(L"ALL\n\nBLINK7\n<esc>\n");
    EXPECT_EQ(acedCommand(RTSTR, L"setblink", 0), RTNORM);
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_EQ(Count(shown, L"设置成功"), 3u) << platform::WideToUtf8(shown);
    // Searches from the last success message on, so the prompt found is the one after the marking
    // and not the first.
    EXPECT_NE(shown.find(L"请选择实体:", shown.rfind(L"设置成功")), std::wstring::npos)
        << "asked again after marking";
    for (AcDbObjectId id : lines) {
        OxData data(id);
        CString text;
        EXPECT_EQ(data.GetxData(L"APP_BLINK", 1000, text), 0);
        EXPECT_EQ(std::wstring(text.GetString()), L"BLINK7");
    }
}

TEST_F(PlanShellTest, SetblinkWithACancelledTextMarksNothing) {
    Load();
    const AcDbObjectId line = Line(P(0, 0), P(10, 0));
    // Here the escape answers the text prompt. The command returns before it walks the selection,
    // so the line selected with ALL has no data under APP_BLINK and GetxData gives -1 instead of
    // 0.
    Script(L"ALL\n\n<esc>\n");
    EXPECT_EQ(acedCommand(RTSTR, L"setblink", 0), RTNORM);
    OxData data(line);
    CString text;
    EXPECT_EQ(data.GetxData(L"APP_BLINK", 1000, text), -1);
}

TEST_F(PlanShellTest, TstkOnARoadWithoutBrokenChainsShowsTheStationAsItsAdjustedValue) {
    Load();
    // The axis is 100 long and carries stations 1000 to 1100. The pick lies 30 along it and 5
    // beside it, which gives station 1030, the point 500030,3000000 on the road and the pick
    // itself at 500030,3000005. P adds the offset 500000,3000000 to the small coordinates.
    StakedAxis(P(0, 0), P(100, 0), 1000, 1100);
    Line(P(0, 20), P(100, 20)); // not a centre line: not offered
    suitetest::CommandLineText();
    Script(L"ALL\n\n500030,3000005\n");
    EXPECT_EQ(acedCommand(RTSTR, L"tstk", 0), RTNORM);
    const std::wstring shown = suitetest::CommandLineText();
    EXPECT_NE(shown.find(L"当前道路桩号： K"), std::wstring::npos) << platform::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"当前桩号= 1030.0000  Adjust = 1030.0000 Show="), std::wstring::npos)
        << platform::WideToUtf8(shown);
    EXPECT_NE(shown.find(L"桩号所在点 = 500030.000,3000000.000  点取选择点 = 500030.000,3000005.000"),
              std::wstring::npos)
        << platform::WideToUtf8(shown);
}

TEST_F(PlanShellTest, TstkEndsQuietlyWithoutACentreLine) {
    Load();
    // The line is of a type the filter accepts but not on the centre-line layer, so ALL selects
    // nothing and the command returns before it prints a road name.
    Line(P(0, 0), P(100, 0));
    suitetest::CommandLineText();
    Script(L"ALL\n\n");
    EXPECT_EQ(acedCommand(RTSTR, L"tstk", 0), RTNORM);
    EXPECT_EQ(suitetest::CommandLineText().find(L"当前道路名称"), std::wstring::npos);
}

TEST_F(PlanShellTest, TheOpenersAreFoundByNameAndZhdAlwaysAnswersNormal) {
    Load();
    HMODULE module = GetModuleHandle(L"planworks.arx");
    ASSERT_NE(module, nullptr);
    using Opener = int (*)(const wchar_t*);
    const struct {
        const char* name;
        int result;
    } rows[] = {{"OpenBdm", -1}, {"OpenDat", -1}, {"OpenZhd", RTNORM}, {"OpenSet", -1}};
    // Starts from 1 because OpenZhd sets 0 while its dialog runs; reading 1 after each opener
    // shows that the old value came back.
    KV::SetCADVar(L"BLIPMODE", 1);
    for (const auto& row : rows) {
        auto opener = reinterpret_cast<Opener>(GetProcAddress(module, row.name));
        ASSERT_NE(opener, nullptr) << row.name;
        // The ending .file fits none of the openers, so three of them answer -1 and their dialogs
        // close without a script. OpenZhd returns RTNORM whatever its dialog did.
        EXPECT_EQ(opener(L"T:\\Prj\\a.file"), row.result) << row.name;
        int blipmode = 0;
        KV::GetCADVar(L"BLIPMODE", blipmode);
        EXPECT_EQ(blipmode, 1) << row.name;
    }
}

TEST_F(PlanShellTest, TheDesignerOpensABdmThroughItsDecoratedOpenerName) {
    Load();
    // Puts the template file in its place before the designer runs; overwriting keeps the copy
    // from failing when a file is already there.
    std::filesystem::copy_file(suitetest::SourceRoot() / "road/roadcore/data/User/DLbkxx.dat",
                               Native(BkTemplateFilePath().GetString()),
                               std::filesystem::copy_options::overwrite_existing);
    StandardSection file;
    file.m_strRoadName = L"中山路";
    CBkData lane;
    lane.m_dWidth = 3.5;
    file.m_section.m_leftBks.Add(lane);
    file.m_section.m_rightBks.Add(lane);
    ASSERT_TRUE(WriteStandardSectionFile(L"T:\\Prj\\bzhd001.bdm", file));
    HMODULE module = GetModuleHandle(L"planworks.arx");
    ASSERT_NE(module, nullptr);
    using Opener = int (*)(const wchar_t*);
    auto opener = reinterpret_cast<Opener>(GetProcAddress(module, "OpenBdm"));
    ASSERT_NE(opener, nullptr);
    // The designer stays open once the file is loaded, so the script has to cancel it. The result
    // 0 tells of the loading, not of how the dialog ended.
    Script(L"cancel\n");
    EXPECT_EQ(opener(L"T:\\Prj\\bzhd001.bdm"), 0) << "loaded, then cancelled";
    auto dat = reinterpret_cast<Opener>(GetProcAddress(module, "OpenDat"));
    ASSERT_NE(dat, nullptr);
    // The same file was just read as .bdm, so -1 can only come from its ending.
    EXPECT_EQ(dat(L"T:\\Prj\\bzhd001.bdm"), -1) << "the .dat opener takes .dat files only";
}

} // namespace
