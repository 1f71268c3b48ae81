// The module in the host: its 39 LISP functions in every drawing, the
// command and its group, the settings functions, the functions still to
// come, and the groups of an entity.
#include "routetest.h"

#include "shell.h"

#include "routeplan/tables/table.h"

#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Only the tests that need the module in the host load it. The function table and the entity
// groups are reached by direct calls, so those two tests run without a load.
class ShellTest : public routetest::RouteTest {
protected:
    void TearDown() override {
        // Asked first because tests end in different states: some never load the module, and one
        // has already unloaded it. The unload comes before the base class takes down its own
        // set-up.
        if (acrxDynamicLinker->isModuleLoaded(L"routeplan")) acedArxUnload(L"routeplan");
        RouteTest::TearDown();
    }
};

TEST_F(ShellTest, ThirtyNineFunctionsAndNothingOutsideThem) {
    const modulekit::LispTable& table = routeplan::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 39);
    // Codes run from 1 to 39, so 0 and 40 are the nearest values outside the range, and both must
    // find nothing.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(40), nullptr);
    // The count alone would not notice two functions that had swapped codes, so a sample across
    // the range ties code to name.
    const struct {
        int code;
        const wchar_t* name;
    } rows[] = {{1, L"dxdsgn"},
                {10, L"getqxcs"},
                {16, L"routeplan_getqxjd"},
                {19, L"routeplan_getjdbh_qianzhui"},
                {20, L"routeplan_read3pointprec"},
                {22, L"pqxb_list"},
                {25, L"get_pqxtzd"},
                {36, L"AlignmentIdentify"},
                {37, L"ModifySperialParam"},
                {39, L"wdyhtqx"}};
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(table[row.code].name), row.name) << row.code;
    for (int code = 1; code <= 39; ++code) {
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
}

TEST_F(ShellTest, EveryDrawingGetsTheFunctionsAndTheUnloadTakesOnlyItsGroup) {
    ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    // The loop must meet a drawing that was open before the load as well as the one opened after
    // it.
    ASSERT_GE(acDocManager->documentCount(), 2);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(Eval(L"(routeplan_getjdbh_qianzhui)"), L"\"JD\"");
        Script(L"\n"); // Enter at the curve's first pick
        EXPECT_EQ(Eval(L"(wdyhtqx)"), L"nil");
    }
    // A command in a foreign group serves as the control: the unload must remove TraverDesign and
    // leave this one.
    acedRegCmds->addCommand(L"OTHERGROUP", L"OTHERCMD", L"OTHERCMD", ACRX_CMD_TRANSPARENT, [] {});
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"TraverDesign"), nullptr);
    ASSERT_EQ(acedArxUnload(L"routeplan"), RTNORM);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"TraverDesign"), nullptr);
    EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"OTHERCMD"), nullptr);
    // The unload leaves this group in place, so the test removes what it added.
    acedRegCmds->removeGroup(L"OTHERGROUP");
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        std::wstring printed;
        // With the function gone the evaluation itself fails, which is different from a call that
        // succeeds and gives nil.
        EXPECT_FALSE(suitetest::EvalLisp(L"(routeplan_getjdbh_qianzhui)", &printed));
    }
}

TEST_F(ShellTest, TheSettingsFunctionsReadTheProjectCopy) {
    ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
    // This must come before the first call, because that call creates the file.
    EXPECT_FALSE(suitetest::NativeExists(routetest::kProjectIni));
    EXPECT_EQ(Eval(L"(routeplan_getjdbh_qianzhui)"), L"\"JD\"");
    EXPECT_TRUE(suitetest::NativeExists(routetest::kProjectIni)) << "made from the system copy";
    // Angles are in radians. 1 degree 30 minutes is 1.5 * pi / 180 = 0.02618, and 36 seconds is
    // 0.01 degree = 0.0001745. A section without keys gives 3 minutes, 0.000873, and the prefix
    // JD; the second row shows that the prefix falls back on its own.
    const struct {
        const wchar_t* keys;
        double angle;
        const wchar_t* prefix;
    } rows[] = {
        {L"", 0.0008726646259971648, L"JD"},
        {L"度=1\r\n分=30\r\n秒=0\r\n", 0.02617993877991494, L"JD"},
        {L"度=0\r\n分=0\r\n秒=36\r\n交点编号前缀=IP\r\n", 0.00017453292519943296, L"IP"},
    };
    for (const auto& row : rows) {
        // The file changes while the module stays loaded, so a value remembered from the previous
        // row would fail here.
        suitetest::WriteText(routetest::kProjectIni, std::wstring(L"[自动定线]\r\n") + row.keys);
        resbuf* out = nullptr;
        ASSERT_EQ(acedEvaluateLisp(L"(routeplan_read3pointprec)", &out), RTNORM);
        modulekit::RbChain angle(out);
        ASSERT_TRUE(angle);
        // The type is checked before the value is read, since resval is a union and rreal means
        // something only for RTREAL.
        ASSERT_EQ(angle.get()->restype, RTREAL);
        EXPECT_DOUBLE_EQ(angle.get()->resval.rreal, row.angle) << platform::WideToUtf8(row.keys);
        EXPECT_EQ(Eval(L"(routeplan_getjdbh_qianzhui)"), std::wstring(L"\"") + row.prefix + L"\"");
    }
}

TEST_F(ShellTest, TheAlignmentDialogRunsAndKeepsItsSettings) {
    ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
    // Input is queued before the call, because the dialog takes it while the function runs.
    Script(L"set 1055 IP\ncancel\n");
    std::wstring printed;
    ASSERT_TRUE(suitetest::EvalLisp(L"(dxdsgn)", &printed));
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown |= line.find(L"[dialog 1001] 自动定线") != std::wstring::npos;
    EXPECT_TRUE(shown);
    // The dialog was left with cancel, yet the new prefix is read back: cancelling does not drop
    // this setting.
    EXPECT_EQ(Eval(L"(routeplan_getjdbh_qianzhui)"), L"\"IP\"");
}

TEST_F(ShellTest, TheSpiralFunctionsAskForTheirPicksAndGiveNil) {
    ASSERT_EQ(acedArxLoad(L"routeplan"), RTNORM) << acrxDynamicLinker->lastError();
    const struct {
        const wchar_t* call;
        const wchar_t* prompt;
    } rows[] = {{L"(AlignmentIdentify)", L"选择要识别的路线[图面搜索(Z)/手工选择(S)]<手工选择>"},
                {L"(ModifySperialParam)", L"请选择要修改参数的缓和曲线"}};
    for (const auto& row : rows) {
        // The result is dropped on purpose; the call clears earlier text so that the prompt found
        // below comes from this row.
        suitetest::CommandLineText();
        Script(L"<esc>\n");
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_NE(suitetest::CommandLineText().find(row.prompt), std::wstring::npos)
            << platform::WideToUtf8(row.call);
    }
    // The traverse design asks for its centre line; Esc ends it.
    suitetest::CommandLineText();
    Script(L"<esc>\n");
    // TraverDesign is a command and not a LISP function, so it goes through acedCommand, whose
    // argument list ends with 0. Esc inside the command still gives RTNORM.
    EXPECT_EQ(acedCommand(RTSTR, L"TraverDesign", 0), RTNORM);
    EXPECT_NE(suitetest::CommandLineText().find(L"请选择路线或导线"), std::wstring::npos);
}

TEST_F(ShellTest, AnEntitysGroupsAreFoundAmongItsReactors) {
    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500100, 3000050, 0));
    ASSERT_EQ(AppendToModelSpace(line), Acad::eOk);
    // The id is kept because the pointer must not be used once the line is closed.
    const AcDbObjectId lineId = line->objectId();
    line->close();

    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, lineId, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray groups;
    EXPECT_FALSE(GetEntityGroups(entity, groups));
    EXPECT_EQ(groups.length(), 0);
    // Closed before the group is filled: appending adds the group to the line's reactors, which
    // needs the line open for write.
    entity->close();

    AcDbDictionary* dictionary = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(dictionary, AcDb::kForWrite), Acad::eOk);
    auto* group = new AcDbGroup(L"", true);
    AcDbObjectId groupId;
    // The name * asks for an anonymous group. The group joins the database here and gets its id,
    // which must happen before it can become a reactor of the line.
    ASSERT_EQ(dictionary->setAt(L"*", group, groupId), Acad::eOk);
    dictionary->close();
    ASSERT_EQ(group->append(lineId), Acad::eOk);
    group->close();

    ASSERT_EQ(acdbOpenObject(entity, lineId, AcDb::kForRead), Acad::eOk);
    // The same array was empty after the first call, so its single entry comes from this one.
    EXPECT_TRUE(GetEntityGroups(entity, groups));
    ASSERT_EQ(groups.length(), 1);
    EXPECT_EQ(groups[0], groupId);
    entity->close();
}

} // namespace
