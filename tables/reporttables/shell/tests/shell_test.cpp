// The module in the host: its 13 LISP functions in every drawing, removed
// with each drawing alone, no value from any call, and the earthwork table's
// file lookup.
#include "reporttest.h"

#include "reporttables/shell/lispfunctions.h"

#include "modulekit/lisptable.h"

#include "roadstore/ewkfile.h"

#include "drafting/cadvar.h"
#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The table's names in code order, as the menus call them.
constexpr const wchar_t* kReportNames[] = {L"pqxb",
                                           L"tfjsb",
                                           L"zdmjb",
                                           L"ljsjb",
                                           L"bl_drawzzzbb",
                                           L"bl_drawkb",
                                           L"bl_qingchubiaotugclb",
                                           L"bl_handongshulianggsb",
                                           L"bl_jiaotongbiaozhiylb",
                                           L"bl_daoxiandiancgb",
                                           L"bl_lujitushifangjsb",
                                           L"bl_drawssat",
                                           L"bl_stakebc"};

class ReportShellTest : public reporttest::ReportTest {
protected:
    static void ExpectFunctions(bool defined) {
        for (const wchar_t* name : kReportNames)
            EXPECT_EQ(ed::IsLispFunctionDefined(name), defined) << platform::WideToUtf8(name);
    }
};

TEST_F(ReportShellTest, ThirteenFunctionsInCodeOrderAndNothingOutsideThem) {
    const modulekit::LispTable& table = reporttables::LispFunctions();
    ASSERT_EQ(table.Count(), 13);
    for (int code = 1; code <= 13; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kReportNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(14), nullptr);
    EXPECT_EQ(table.Dispatch(), RTERROR); // outside a call the code is 0
}

TEST_F(ReportShellTest, EachDrawingGetsTheFunctionsAndClosingOneRemovesOnlyItsOwn) {
    AcApDocument* first = acDocManager->curDocument();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* second = acDocManager->curDocument();
    ASSERT_NE(first, second);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        ExpectFunctions(true);
    }
    ASSERT_EQ(acDocManager->closeDocument(second), Acad::eOk);
    acDocManager->setCurDocument(first);
    ExpectFunctions(true);
}

TEST_F(ReportShellTest, ACancelledCallSaysNothing) {
    // Every table is in the module: a cancelled one says nothing; the earth
    // and rock table answers that it made no table.
    suitetest::WriteText(std::wstring(reporttest::kProject) + L"\\kvvrcfg.ini", L"[桩号标注设置]\r\n");
    for (const wchar_t* call : {L"(bl_lujitushifangjsb)"}) {
        Script(L"cancel");
        Printed();
        EXPECT_EQ(Eval(call), L"-5002") << platform::WideToUtf8(call);
        EXPECT_EQ(Printed(), L"") << platform::WideToUtf8(call);
    }
}

// Without the module loaded beforehand: the console host loads it.
class ReportHostTest : public roadtest::ProjectTest {};

TEST_F(ReportHostTest, TheConsoleHostLoadsTheModuleIntoEachDrawing) {
    suitetest::CommandLineText();
    suitetest::WriteText(std::wstring(roadtest::kProject) + L"\\kvvrcfg.ini", L"[桩号标注设置]\r\n");
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(bl_drawssat)\ncancel\nNEW\n.\n(bl_lujitushifangjsb)\ncancel\n(pqxb)\ncancel\nQUIT\n", {L"reporttables"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    EXPECT_EQ(printed.find(L"(bl_drawssat): 此表格尚未提供。"), std::wstring::npos) << platform::WideToUtf8(printed);
    // In the new drawing the function is there: its dialog takes its line,
    // and no line fails.
    EXPECT_TRUE(run.failures.empty());
}

TEST_F(ReportShellTest, TfjsbTakesTheMainRoadsEarthworkFileWithoutAsking) {
    MakeRoads();
    HDM::CEwkDataArray records;
    records.Add(HDM::CEwkData());
    ASSERT_TRUE(HDM::WriteEwkFile(CString(reporttest::kProject) + L"\\K1.ewk", records));
    Script(L"cancel"); // the table's dialog: no file dialog comes first
    Printed();
    EXPECT_EQ(Eval(L"(tfjsb)"), L"nil");
    EXPECT_EQ(Printed(), L"");
    const std::vector<std::wstring>& shown = platform::Interaction::Instance().Transcript();
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"[dialog 1006] Tarvel科技<土方计算表自动计算生成>"), shown.end());
}

TEST_F(ReportShellTest, TfjsbWithoutTheFileAsksAndACancelLeavesTheSystemVariables) {
    const struct {
        const char* label;
        bool mainRoad;
    } rows[] = {{"no main road", false}, {"a main road without its file", true}};
    for (const auto& row : rows) {
        if (row.mainRoad) MakeRoads();
        ASSERT_EQ(KV::SetCADVar(L"CMDECHO", 1), RTNORM);
        ASSERT_EQ(KV::SetCADVar(L"FILLETRAD", 2.5), RTNORM);
        ASSERT_EQ(KV::SetCADVar(L"CELTYPE", L"BYBLOCK"), RTNORM);
        Script(L"cancel"); // the file dialog
        Printed();
        EXPECT_EQ(Eval(L"(tfjsb)"), L"nil") << row.label;
        EXPECT_EQ(Printed(), L"") << row.label;
        EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1) << row.label;
        EXPECT_EQ(KV::GetCADDblVar(L"FILLETRAD"), 2.5) << row.label;
        EXPECT_EQ(KV::GetCADStrVar(L"CELTYPE"), L"BYBLOCK") << row.label;
    }
}

} // namespace
