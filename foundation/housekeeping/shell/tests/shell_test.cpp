// The module in the host: its command table under both names, its runtime
// classes, the entity context menu, what unloading takes back, and a load
// refused for a class another module holds.
#include "shell.h"

#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"
#include "rx/rxobject.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using housekeeping::shell::CommandRow;
using housekeeping::shell::CommandTable;

class HousekeepingShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"housekeeping")) acedArxUnload(L"housekeeping");
        DrawingTest::TearDown();
    }
    // Opens the context menu over a line made the pickfirst selection and
    // dismisses it: whether the module's item was offered.
    bool OfferedOnALine() {
        Eval(L"(command \"_.line\" \"500000,3000000\" \"500010,3000000\" \"\")");
        Eval(L"(sssetfirst nil (ssget \"L\"))");
        platform::Interaction& in = platform::Interaction::Instance();
        in.Reset();
        in.Push(L"cancel");
        EXPECT_TRUE(ui::ApplyHostStep(L"contextmenu"));
        const auto t = in.Transcript();
        in.Reset(); // a menu of no items takes no step
        return std::find(t.begin(), t.end(), L"[context menu] 选择相似的对象(&S) (32769) enabled") != t.end();
    }
};

TEST_F(HousekeepingShellTest, TheTableHoldsTheTwentyFourCommandsOfTheGroup) {
    const auto table = CommandTable();
    ASSERT_EQ(table.size(), 24u);
    const wchar_t* const locals[] = {
        L"SelectSimilar", L"EditSimilar", L"EraseSimilar", L"MoveSimilar", L"CopySimilar", L"ChangeSimilar",
        L"LAYFRZ", L"LAYFRZOTH", L"LAYTHW", L"LAYOFF", L"LAYOFFOTH", L"LAYON", L"LAYLCK", L"LAYLCKOTH",
        L"LAYULK", L"LAYULKALL", L"LAYMCUR", L"LAYCUR", L"MoveToLayer", L"BlockRename", L"Block2Slide",
        L"BlockCleanUp", L"BlkHorzMirrorRotate", L"BlkVertMirrorRotate"};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(std::wstring(table[i].localName), locals[i]) << i;
        EXPECT_EQ(std::wstring(table[i].globalName), std::wstring(L"Kv") + locals[i]) << i;
        EXPECT_EQ(table[i].flags, i < 6 ? ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW : ACRX_CMD_MODAL) << i;
    }
}

TEST_F(HousekeepingShellTest, LoadingRegistersEachCommandUnderBothNamesAndUnloadingTakesAllBack) {
    ASSERT_EQ(acedArxLoad(L"housekeeping"), RTNORM) << acrxDynamicLinker->lastError();
    int registered = 0;
    for (const CommandRow& row : CommandTable()) {
        AcEdCommand* global = acedRegCmds->lookupGlobalCmd(row.globalName);
        AcEdCommand* local = acedRegCmds->lookupLocalCmd(row.localName);
        if (row.handler == nullptr) {
            EXPECT_EQ(global, nullptr) << platform::WideToUtf8(row.localName) << ": not built, not registered";
            continue;
        }
        ++registered;
        ASSERT_NE(global, nullptr) << platform::WideToUtf8(row.globalName);
        ASSERT_EQ(local, global) << platform::WideToUtf8(row.localName);
        EXPECT_EQ(std::wstring(global->groupName()), L"KVHousekeeping");
        EXPECT_EQ(std::wstring(global->localName()), row.localName);
        EXPECT_EQ(global->functionAddr(), row.handler);
        EXPECT_EQ(global->commandFlags(), row.flags);
    }
    EXPECT_EQ(acedRegCmds->groupCount(L"KVHousekeeping"), registered);
    EXPECT_EQ(registered, 24) << "every command of the table is built";

    for (const wchar_t* name : housekeeping::shell::ClassNames()) {
        AcRxClass* cls = acrxFindAcRxClass(name);
        ASSERT_NE(cls, nullptr) << platform::WideToUtf8(name);
        EXPECT_EQ(cls->proxyFlags(), 1);
        EXPECT_EQ(std::wstring(cls->dxfName()), L"");
        EXPECT_NE(cls->myParent(), nullptr) << "the hierarchy was rebuilt";
    }
    EXPECT_TRUE(acrxFindAcRxClass(L"CLayerStateEditorReactor")->isDerivedFrom(acrxFindAcRxClass(L"AcEditorReactor")));

    // One record a drawing, following the drawings that open and close.
    const int before = housekeeping::shell::DocumentRecordCount();
    EXPECT_EQ(before, static_cast<int>(suitetest::OpenDocuments().size()));
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    EXPECT_EQ(housekeeping::shell::DocumentRecordCount(), before + 1);
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    EXPECT_EQ(housekeeping::shell::DocumentRecordCount(), before);

    ASSERT_EQ(acedArxUnload(L"housekeeping"), RTNORM);
    EXPECT_EQ(acedRegCmds->groupCount(L"KVHousekeeping"), 0);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KvSelectSimilar"), nullptr);
    for (const wchar_t* name : housekeeping::shell::ClassNames())
        EXPECT_EQ(acrxFindAcRxClass(name), nullptr) << platform::WideToUtf8(name);
}

TEST_F(HousekeepingShellTest, TheEntityContextMenuComesAndGoesWithTheModule) {
    ASSERT_EQ(acedArxLoad(L"housekeeping"), RTNORM) << acrxDynamicLinker->lastError();
    EXPECT_TRUE(OfferedOnALine());
    ASSERT_EQ(acedArxUnload(L"housekeeping"), RTNORM);
    EXPECT_FALSE(OfferedOnALine());
}

TEST_F(HousekeepingShellTest, AClassHeldUnderAnotherDescriptionFailsTheLoadAndLeavesNothing) {
    AcRxClass* foreign = newAcRxClass(L"CLayerStateObjectReactor", L"AcDbObjectReactor");
    ASSERT_NE(foreign, nullptr);
    suitetest::CommandLineText();
    EXPECT_NE(acedArxLoad(L"housekeeping"), RTNORM);
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"housekeeping"));
    EXPECT_NE(suitetest::CommandLineText().find(L"Class mismatch"), std::wstring::npos);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"KvSelectSimilar"), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(L"CLayerStateEditorReactor"), nullptr);
    EXPECT_EQ(acrxFindAcRxClass(L"CLayerStateObjectReactor"), foreign) << "the other module's class stays";
    EXPECT_FALSE(OfferedOnALine());
    deleteAcRxClass(foreign);
}

TEST_F(HousekeepingShellTest, TheConsoleHostRunsACommandByEitherName) {
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(L"LAYON\nKvLAYON\n_KvLAYON\nQUIT\n", {L"housekeeping"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    const std::wstring printed = suitetest::CommandLineText();
    size_t n = 0;
    for (size_t at = printed.find(L"所有图层均已打开。"); at != std::wstring::npos;
         at = printed.find(L"所有图层均已打开。", at + 1))
        ++n;
    EXPECT_EQ(n, 3u) << platform::WideToUtf8(printed);
}

} // namespace
