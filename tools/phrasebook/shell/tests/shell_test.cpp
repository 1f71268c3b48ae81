// The module in the host: the command in its group, the LISP function in
// every drawing, both gone after unloading; the console host loads it.
#include "shell.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PhraseShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"phrasebook")) acedArxUnload(L"phrasebook");
        DrawingTest::TearDown();
    }
};

TEST_F(PhraseShellTest, TheCommandAndTheFunctionComeAndGoWithTheModule) {
    const modulekit::LispTable& table = phrasebook::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 1);
    EXPECT_EQ(std::wstring(table[1].name), L"kv_phrasebook");

    ASSERT_EQ(acedArxLoad(L"phrasebook"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(L"PHRASEBOOK");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(std::wstring(command->groupName()), L"TARVEL_CM");
    EXPECT_EQ(command->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_TRUE(ed::IsLispFunctionDefined(L"kv_phrasebook"));
    }

    ASSERT_EQ(acedArxUnload(L"phrasebook"), RTNORM);
    EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"PHRASEBOOK"), nullptr);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_FALSE(ed::IsLispFunctionDefined(L"kv_phrasebook"));
    }
}

TEST_F(PhraseShellTest, WithoutTheProductsFoldersTheDialogSaysSo) {
    ASSERT_EQ(acedArxLoad(L"phrasebook"), RTNORM) << acrxDynamicLinker->lastError();
    Script(L"ok");
    Eval(L"(kv_phrasebook)");
    bool said = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        said = said || line.find(L"软件被破坏，请重新安装!") != std::wstring::npos;
    EXPECT_TRUE(said);
}

TEST_F(PhraseShellTest, TheConsoleHostLoadsTheModule) {
    const suitetest::HostRun run = suitetest::RunHostScript(L"(princ \"phrase\")\nQUIT\n", {L"phrasebook"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

} // namespace
