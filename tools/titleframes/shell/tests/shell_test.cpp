// The module in the host: the command in its group, the LISP functions in
// every drawing, both gone after unloading; the console host loads it.
#include "shell.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads the real module into the host and compares what is registered there with the table that
// LispFunctions returns.
class TitleFramesShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        // A test that stops early leaves the module loaded; it is unloaded before the base class
        // takes down the drawings.
        if (acrxDynamicLinker->isModuleLoaded(L"titleframes")) acedArxUnload(L"titleframes");
        DrawingTest::TearDown();
    }
    static std::vector<std::wstring> Names() {
        std::vector<std::wstring> names;
        const modulekit::LispTable& table = titleframes::shell::LispFunctions();
        // Codes run from 1 to Count() inclusive, so the names come out in the order of their
        // codes.
        for (int code = 1; code <= table.Count(); ++code) names.emplace_back(table[code].name);
        return names;
    }
};

TEST_F(TitleFramesShellTest, TheCommandAndTheFunctionsComeAndGoWithTheModule) {
    ASSERT_EQ(acedArxLoad(L"titleframes"), RTNORM) << acrxDynamicLinker->lastError();
    // Opened after the load, so the loop below covers a drawing that was there at load time and
    // one that came later.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(L"TEST_TITLEFRAMES");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(std::wstring(command->groupName()), L"KV_");
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        // The lookup concerns the current document, so each drawing is made current before it is
        // asked.
        acDocManager->setCurDocument(doc);
        for (const std::wstring& name : Names()) EXPECT_TRUE(ed::IsLispFunctionDefined(name.c_str())) << name;
    }
    ASSERT_EQ(acedArxUnload(L"titleframes"), RTNORM);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"TEST_TITLEFRAMES"), nullptr);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        for (const std::wstring& name : Names()) EXPECT_FALSE(ed::IsLispFunctionDefined(name.c_str())) << name;
    }
}

// Pins the order of the names, because a changed order would change the codes. The codes just
// outside the range, 0 and Count() + 1, must give null.
TEST_F(TitleFramesShellTest, CodesOutsideTheTableCallNothing) {
    EXPECT_EQ(Names(), (std::vector<std::wstring>{L"settitleframes", L"filltuqian", L"drawtitleframes", L"drawtk"}))
        << "the codes 1 to 4 the menus call";
    const modulekit::LispTable& table = titleframes::shell::LispFunctions();
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(table.Count() + 1), nullptr);
    for (int code = 1; code <= table.Count(); ++code) EXPECT_FALSE(table[code].registerForInvoke) << code;
}

// Runs a script in the console host with the module loaded; a clean exit status alone is not
// enough, as the failures the run collected are reported one by one.
TEST_F(TitleFramesShellTest, TheConsoleHostLoadsTheModule) {
    const suitetest::HostRun run =
        suitetest::RunHostScript(L"(princ \"frames\")\nTEST_TITLEFRAMES\nQUIT\n", {L"titleframes"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures) ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
