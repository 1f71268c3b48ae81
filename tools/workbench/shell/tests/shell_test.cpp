// The module in the host: the three LISP functions in every drawing, the
// tools' dialogs shown around the module's resources, CMDECHO around bulk
// printing; the console host loads the module.
#include "shell.h"

#include "workbench/wizard/dtmanager.h"
#include "workbench/wizard/wizard.h"

#include "drafting/cadvar.h"
#include "modulekit/lisptable.h"
#include "roadcore/frame/drawsettings.h"
#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/resources.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The order follows the table's codes, which start at 1: code 3 is compared with kNames[2]. A
// function added to the table needs its name here at the same place.
constexpr const wchar_t* kNames[] = {L"dataTransport", L"trafficratedrawing", L"bulkprint"};

class WorkbenchShellTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // Swaps the installed runners for empty ones and keeps the old, so a test that installs
        // none of its own shows no traffic-rate or bulk printing dialog. The wizard is not run
        // through these and stays real.
        m_saved = workbench::shell::SetToolDialogs({});
    }
    void TearDown() override {
        // The runners outlive the fixture, so they go back before the next test. m_saved is spent
        // by the move.
        workbench::shell::SetToolDialogs(std::move(m_saved));
        // A test that has unloaded the module itself passes by here; the others leave it loaded.
        if (acrxDynamicLinker->isModuleLoaded(L"workbench")) acedArxUnload(L"workbench");
        DrawingTest::TearDown();
    }
    // Copies where TearDown moves, because TearDown still needs m_saved afterwards.
    void RestoreTools() { workbench::shell::SetToolDialogs(m_saved); }
    static int CmdEcho() {
        // Neither 0 nor 1, the values the tests expect, so a read that leaves it untouched cannot
        // pass for either.
        int value = -1;
        KV::GetCADVar(L"cmdecho", value);
        return value;
    }

private:
    workbench::shell::ToolDialogs m_saved;
};

TEST_F(WorkbenchShellTest, TheFunctionsAnswerInEveryDrawingWhileTheModuleIsLoaded) {
    const modulekit::LispTable& table = workbench::shell::LispFunctions();
    // Must stop the test on failure: the loop below indexes kNames by the table's count.
    ASSERT_EQ(table.Count(), 3);
    for (int code = 1; code <= table.Count(); ++code)
        EXPECT_EQ(std::wstring(table[code].name), kNames[code - 1]);
    // A code outside the table calls nothing.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(4), nullptr);

    // One drawing is opened before the load and one after it, so the functions must reach both
    // drawings already there and drawings that come later. With the fixture's own that makes
    // three.
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(acedArxLoad(L"workbench"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    ASSERT_EQ(suitetest::OpenDocuments().size(), 3u);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        // The query takes only a name and no drawing, so each drawing is made current before
        // asking.
        acDocManager->setCurDocument(doc);
        for (const wchar_t* name : kNames)
            EXPECT_TRUE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
    }
    ASSERT_EQ(acedArxUnload(L"workbench"), RTNORM);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        for (const wchar_t* name : kNames)
            EXPECT_FALSE(ed::IsLispFunctionDefined(name)) << platform::WideToUtf8(name);
    }
}

TEST_F(WorkbenchShellTest, ArgumentsAreIgnoredAndTheResultIsNil) {
    int shown = 0;
    HINSTANCE resources = nullptr;
    workbench::shell::ToolDialogs tools;
    tools.trafficRate = [&] {
        ++shown;
        resources = platform::CurrentResourceModule();
        return static_cast<INT_PTR>(IDOK);
    };
    workbench::shell::SetToolDialogs(tools);
    ASSERT_EQ(acedArxLoad(L"workbench"), RTNORM) << acrxDynamicLinker->lastError();
    // Taken after the load, so that the comparison at the end covers only what the two calls did.
    const HINSTANCE before = platform::CurrentResourceModule();
    EXPECT_EQ(Eval(L"(trafficratedrawing 1 \"a\")"), L"nil");
    EXPECT_EQ(Eval(L"(trafficratedrawing)"), L"nil");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(resources, workbench::ModuleInstance());
    EXPECT_EQ(platform::CurrentResourceModule(), before);
}

TEST_F(WorkbenchShellTest, BulkPrintingRunsWithoutEchoAndPutsItBack) {
    struct Case {
        const char* name;
        bool throws;
    };
    ASSERT_EQ(acedArxLoad(L"workbench"), RTNORM) << acrxDynamicLinker->lastError();
    const HINSTANCE before = platform::CurrentResourceModule();
    for (const Case c : {Case{"closed with 退出", false}, Case{"a dialog that throws", true}}) {
        SCOPED_TRACE(c.name);
        // Each pass starts from 1; from 0, a value put back and a value left alone would look the
        // same.
        ASSERT_EQ(KV::SetCADVar(L"cmdecho", 1), RTNORM);
        int echoWhileShown = -1;
        HINSTANCE resources = nullptr;
        workbench::shell::ToolDialogs tools;
        // Holds references to this pass's locals and stays installed after they are gone. The next
        // pass or TearDown replaces it before anything calls it again.
        tools.bulkPrint = [&]() -> INT_PTR {
            echoWhileShown = CmdEcho();
            resources = platform::CurrentResourceModule();
            // Leaves BulkPrintFn before its explicit Restore, so the destructors must do the work:
            // the resource handle is popped first, then CMDECHO returns to 1.
            if (c.throws) throw std::runtime_error("dialog");
            return IDCANCEL;
        };
        workbench::shell::SetToolDialogs(tools);
        std::wstring printed, error;
        suitetest::EvalLisp(L"(bulkprint)", &printed, &error);
        EXPECT_EQ(echoWhileShown, 0);
        EXPECT_EQ(resources, workbench::ModuleInstance());
        EXPECT_EQ(CmdEcho(), 1);
        EXPECT_EQ(platform::CurrentResourceModule(), before);
    }
}

TEST_F(WorkbenchShellTest, DataTransportShowsTheWizard) {
    ASSERT_EQ(acedArxLoad(L"workbench"), RTNORM) << acrxDynamicLinker->lastError();
    // The answer must be waiting before the call, since DoModal returns only when the wizard is
    // closed.
    Script(L"cancel");
    EXPECT_EQ(Eval(L"(dataTransport)"), L"nil");
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"其他软件数据转换向导") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(WorkbenchShellTest, TheConsoleHostLoadsTheModule) {
    const suitetest::HostRun run =
        suitetest::RunHostScript(L"(princ \"workbench\")\nQUIT\n", {L"workbench"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

// The one traffic-rate dialog, through this module and through the symbol
// gallery module that builds it in.
TEST_F(WorkbenchShellTest, TheTrafficRateDiagramIsDrawnThroughBothModules) {
    // SetUp left the runners empty; this test needs the real dialog.
    RestoreTools();
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    ASSERT_TRUE(DL::SetTextHeight(2.5));
    ASSERT_EQ(acedArxLoad(L"workbench"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acedArxLoad(L"symbolshelf"), RTNORM) << acrxDynamicLinker->lastError();
    const struct {
        const wchar_t* call;
        // Both calls draw into the same drawing, so the counts add up: 40 lines after the first
        // call, 80 after the second.
        size_t times;
    } calls[] = {{L"(trafficratedrawing)", 1}, {L"(TrafficRateDrawing)", 2}};
    for (const auto& c : calls) {
        // Scripted anew for each call: the dialog takes the ok, the prompt after it the insertion
        // point.
        Script(L"ok\n500000,3000000");
        EXPECT_EQ(Eval(c.call), L"nil");
        EXPECT_EQ(suitetest::EntitiesOf<AcDbLine>(Db()).size(), 40u * c.times)
            << platform::WideToUtf8(c.call);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbText>(Db()).size(), 21u * c.times);
        EXPECT_EQ(suitetest::EntitiesOf<AcDb3dPolyline>(Db()).size(), 1u * c.times);
        EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), 16u * c.times);
    }
    // TearDown unloads only the workbench module, so this one has to go here.
    acedArxUnload(L"symbolshelf");
}

} // namespace
