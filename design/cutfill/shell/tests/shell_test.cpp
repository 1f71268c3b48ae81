// The module in the host: its 21 LISP functions in every drawing, removed
// with each drawing alone, the dispatch of the calls, a refused name, and the
// console host loading it.
#include "shell.h"

#include "modulekit/lisptable.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/lisp.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kCutfillNames[] = {L"arx_tsfb",
                                            L"p_tfyh",
                                            L"p_tfjs",
                                            L"modibg",
                                            L"modibg1",
                                            L"make_contour",
                                            L"make_tin",
                                            L"make_tin3d",
                                            L"mjjs",
                                            L"getlocatept",
                                            L"IsPtInList_PlaneXY",
                                            L"tf_calnewjdbg",
                                            L"tf_ext_localwg",
                                            L"tf_getsubarea",
                                            L"tf_dispersecontour",
                                            L"tf_quickconvert",
                                            L"ImportTopographyData",
                                            L"DefineBreakLine",
                                            L"EditBreakLine",
                                            L"CheckContourElev",
                                            L"d_blockdef"};

class CutfillShellTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"cutfill")) acedArxUnload(L"cutfill");
        DrawingTest::TearDown();
    }
    static int DefinedCount() {
        int defined = 0;
        for (const wchar_t* name : kCutfillNames)
            defined += ed::IsLispFunctionDefined(name) ? 1 : 0;
        return defined;
    }
};

TEST_F(CutfillShellTest, TwentyOneFunctionsInTheirCodesAndNothingOutsideThem) {
    const modulekit::LispTable& table = cutfill::shell::LispFunctions();
    ASSERT_EQ(table.Count(), 21);
    for (int code = 1; code <= 21; ++code) {
        EXPECT_EQ(std::wstring(table[code].name), kCutfillNames[code - 1]) << code;
        EXPECT_NE(table[code].handler, nullptr) << code;
        EXPECT_FALSE(table[code].registerForInvoke) << code;
    }
    // Codes 0 and 22 have no row: the dispatcher calls nothing.
    EXPECT_EQ(table.Find(0), nullptr);
    EXPECT_EQ(table.Find(22), nullptr);
    EXPECT_EQ(table.Dispatch(), RTERROR); // outside a call the code is 0
}

TEST_F(CutfillShellTest, EveryDrawingGetsTheFunctionsAndClosingOneUndefinesThemThereOnly) {
    ASSERT_EQ(acedArxLoad(L"cutfill"), RTNORM) << acrxDynamicLinker->lastError();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk); // opened after the load
    ASSERT_GE(suitetest::OpenDocuments().size(), 2u);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 21);
    }
    ASSERT_EQ(acDocManager->closeDocument(acDocManager->curDocument()), Acad::eOk);
    for (AcApDocument* doc : suitetest::OpenDocuments()) {
        acDocManager->setCurDocument(doc);
        EXPECT_EQ(DefinedCount(), 21);
    }
    ASSERT_EQ(acedArxUnload(L"cutfill"), RTNORM);
    EXPECT_EQ(DefinedCount(), 0);
}

TEST_F(CutfillShellTest, FunctionsThatIgnoreTheirArgumentsBehaveAsWithoutThemAndWrongCallsAnswerNil) {
    ASSERT_EQ(acedArxLoad(L"cutfill"), RTNORM) << acrxDynamicLinker->lastError();
    const struct {
        const wchar_t* call;
        const wchar_t* answers;
        const wchar_t* printed;
    } rows[] = {
        {L"(mjjs 1)", L"E", L"\n\n退出E /点围边界H /选图素构造边界线X /<闭合域内任一点找边界线>:E"},
        {L"(DefineBreakLine 2)", L"cancel", L""},
        {L"(ImportTopographyData \"x\")", L"cancel", L""},
        {L"(tf_calnewjdbg)", nullptr, L"\n TF_CalNewJdBG函数需要多于三个点的点表作为参数!"},
        {L"(tf_calnewjdbg 1)", nullptr, L"\n TF_CalNewJdBG函数需要多于三个点的点表作为参数!"},
    };
    for (const auto& row : rows) {
        if (row.answers != nullptr) Script(row.answers);
        Printed();
        EXPECT_EQ(Eval(row.call), L"nil") << platform::WideToUtf8(row.call);
        EXPECT_EQ(Printed(), row.printed) << platform::WideToUtf8(row.call);
    }
}

TEST_F(CutfillShellTest, ANameTheHostRefusesLeavesTheRowsAfterItDefined) {
    // The host refuses an empty name.
    const modulekit::LispFunction rows[] = {
        {L"cutfill_first_t", cutfill::shell::MjjsFn},
        {L"", cutfill::shell::MjjsFn},
        {L"cutfill_third_t", cutfill::shell::MjjsFn},
    };
    EXPECT_EQ(cutfill::shell::DefineLispRows(rows), RTERROR);
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"cutfill_first_t"));
    EXPECT_TRUE(ed::IsLispFunctionDefined(L"cutfill_third_t"));
    acedUndef(L"cutfill_first_t", 1);
    acedUndef(L"cutfill_third_t", 3);
}

TEST_F(CutfillShellTest, TheConsoleHostLoadsTheModuleIntoEachDrawing) {
    suitetest::CommandLineText();
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(tf_calnewjdbg)\nNEW\n.\n(tf_calnewjdbg 1)\n(tf_calnewjdbg 2)\nQUIT\n", {L"cutfill"}, m_root);
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
}

// The suite as a user gets it (the installation step of scripts/run, with
// its layer standard): the grid earthwork and the best plane on an empty
// drawing stop at their own messages, not at the zero lines' layer.
class InstalledCutfillTest : public suitetest::KitTest {};

TEST_F(InstalledCutfillTest, OnAnEmptyDrawingTheEarthworkStopsAtItsOwnMessagesNotAtTheLayer) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    // The road library looks for its system settings file in the
    // installation when it loads; an empty one serves when none is shipped.
    if (!suitetest::NativeExists(L"T:\\Suite\\Sys\\KvVrCfg.ini"))
        suitetest::WriteText(L"T:\\Suite\\Sys\\KvVrCfg.ini", L"");
    suitetest::CommandLineText();
    // A later pass of the best plane (a given plane through pt00) computes
    // its plane and goes on to the earthwork of the same area.
    const suitetest::HostRun run = suitetest::RunHostScript(
        L"(p_tfjs \"A1\" \"SJBG\")\n"
        L"(setq yh_number 1 yhflag 5 tfyh~ix 0.0 tfyh~iy 0.0 pt00 '(500000.0 3000000.0 3.0))\n"
        L"(p_tfyh)\nQUIT\n",
        {L"roadcore", L"cutfill"}, m_root);
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_EQ(run.status, 0);
    for (const auto& failure : run.failures)
        ADD_FAILURE() << platform::WideToUtf8(failure);
    const size_t earthwork = printed.find(L"\n错误:没有网格处理点！");
    ASSERT_NE(earthwork, std::wstring::npos) << platform::WideToUtf8(printed);
    const size_t plane = printed.find(L"\n平面方程: z = 0.000000 * x + 0.000000 * y + 3.000000", earthwork);
    ASSERT_NE(plane, std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"\n错误:没有网格处理点！", plane), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_EQ(printed.find(L"DL_MakeLayer"), std::wstring::npos) << platform::WideToUtf8(printed);
}

} // namespace
