// The dialog functions of the LISP table: what each prepares, the dialog it
// runs with its values, and the drafting variables around it, with a double
// that records the dialogs.
#include "sectiontest.h"

#include "dialogs.h"

#include "sectionwork/caldraw/caldrawdlg.h"
#include "sectionwork/soils/thicknessdlg.h"
#include "sectionwork/structures/hdmstructdrawdlg.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/settingsfile.h"

#include "drafting/cadvar.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"
#include "testkit/install.h"
#include "ui/driver.h"

#include <string>
#include <vector>

namespace {

// The dialogs run ("name value ..."), and BLIPMODE while each ran.
struct DialogFnSeen {
    std::vector<std::wstring> runs;
    std::vector<int> blipModes;
};
DialogFnSeen g_dialogFnSeen;

int RecordDialogFnRun(const wchar_t* name, const std::vector<std::wstring>& values) {
    g_dialogFnSeen.runs.push_back(sectiontest::DialogRunText(name, values));
    g_dialogFnSeen.blipModes.push_back(KV::GetCADIntVar(L"BLIPMODE"));
    return IDOK;
}

class DialogFnTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        Roads({L"K"});
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        g_dialogFnSeen = DialogFnSeen{};
        m_previous = sectionwork::shell::SetSectionDialogRunner(RecordDialogFnRun);
    }
    void TearDown() override {
        sectionwork::shell::SetSectionDialogRunner(m_previous);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }

    sectionwork::shell::SectionDialogRunner m_previous = nullptr;
};

TEST_F(DialogFnTest, EachFunctionRunsItsDialogWithItsValues) {
    const struct {
        const wchar_t* call;
        const wchar_t* run;  // null: no dialog
        const wchar_t* line; // printed on the command line
        int blipMode;        // during the dialog
    } rows[] = {
        {L"(dlhdm_caldraw_new 1.0)", nullptr, L"\n函数 <DLHDM_CALDRAW_NEW> 需要一个整形参数!", 0},
        {L"(dlhdm_drawjpqx)", L"CJPQXDlg", L"", 1},
        {L"(dlhdm_planworksstruct 1)", L"CHdmStructDrawDlg mode=0", L"", 0},
        {L"(dlhdm_planworksstruct 3)", L"CHdmStructDrawDlg mode=2", L"", 0},
        {L"(dlhdm_planworksstruct 4)", nullptr, L"", 0},
        {L"(dlhdm_planworksstruct \"1\")", nullptr, L"\n函数 <DLHDM_PLANWORKSSTRUCT> 参数类型错误!", 0},
        {L"(dlhdm_drawlmstruct)", L"CLMStructDlg flag=0", L"", 1},
    };
    for (const auto& row : rows) {
        const std::string label = platform::WideToUtf8(row.call);
        KV::SetCADVar(L"BLIPMODE", 1);
        g_dialogFnSeen = DialogFnSeen{};
        suitetest::CommandLineText();
        EXPECT_TRUE(suitetest::EvalLisp(row.call, nullptr)) << label;
        EXPECT_EQ(suitetest::CommandLineText(), row.line) << label;
        if (row.run == nullptr) {
            EXPECT_TRUE(g_dialogFnSeen.runs.empty()) << label;
        } else {
            EXPECT_EQ(g_dialogFnSeen.runs, std::vector<std::wstring>{row.run}) << label;
            ASSERT_EQ(g_dialogFnSeen.blipModes.size(), 1u) << label;
            EXPECT_EQ(g_dialogFnSeen.blipModes[0], row.blipMode) << label;
        }
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << label << ": the variables as they were";
    }
}

TEST_F(DialogFnTest, CalDrawOpensItsDialogWithTheDrawingOptionAndNeutralDrafting) {
    const struct {
        const wchar_t* call;
        bool option;
    } rows[] = {
        {L"(dlhdm_caldraw_new 1)", true},
        {L"(dlhdm_caldraw_new 0)", false},
        {L"(dlhdm_caldraw_new)", false},
    };
    // The sheet's border comes from the installed frames.
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    suitetest::OnOpenDriver<CHDMCalDrawNewDlg> driver;
    ui::SetDriver(&driver);
    for (const auto& row : rows) {
        const std::string label = platform::WideToUtf8(row.call);
        KV::SetCADVar(L"BLIPMODE", 1);
        int opened = 0;
        driver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            ++opened;
            EXPECT_EQ(open.m_bDrawOption, row.option) << label;
            EXPECT_EQ(open.m_strStakeCode, L"K") << label;
            EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 0) << label;
            std::wstring error;
            EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error)) << label;
        };
        EXPECT_TRUE(suitetest::EvalLisp(row.call, nullptr)) << label;
        EXPECT_EQ(opened, 1) << label;
        for (const std::wstring& dry : platform::Interaction::Instance().DryRuns())
            ADD_FAILURE() << label << ": " << platform::WideToUtf8(dry);
        EXPECT_TRUE(g_dialogFnSeen.runs.empty()) << label << ": no runner";
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << label << ": the variables as they were";
    }
    ui::SetDriver(nullptr);
}

TEST_F(DialogFnTest, TheThicknessFunctionOpensTheOlderThicknessDialogWithoutARoad) {
    KV::SetCADVar(L"BLIPMODE", 1);
    suitetest::OnOpenDriver<CThicknessDlg> driver;
    int opened = 0;
    driver.onOpen = [&](CThicknessDlg& open) {
        ++opened;
        EXPECT_TRUE(open.m_strStakeCode.IsEmpty());
        EXPECT_EQ(open.m_dMinStake, 0);
        EXPECT_EQ(open.m_dMaxStake, 0);
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << "no drawing preparations";
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error)) << platform::WideToUtf8(error);
    };
    ui::SetDriver(&driver);
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defthickness)", nullptr));
    ui::SetDriver(nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(g_dialogFnSeen.runs.empty()) << "no runner";
}

TEST_F(DialogFnTest, TheRoadStructureFunctionOpensItsDialogOfTheKind) {
    sectionwork::shell::SetSectionDialogRunner(nullptr);
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    suitetest::OnOpenDriver<CHdmStructDrawDlg> driver;
    int opened = 0;
    driver.onOpen = [&](CHdmStructDrawDlg& open) {
        ++opened;
        EXPECT_EQ(open.m_nDrawType, 1);
        CString caption;
        open.GetWindowText(caption);
        EXPECT_EQ(caption, L"横断构造图绘制");
        EXPECT_EQ(open.m_cbTemplate.GetCount(), 6);
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error)) << platform::WideToUtf8(error);
    };
    ui::SetDriver(&driver);
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_planworksstruct 2)", nullptr));
    ui::SetDriver(nullptr);
    EXPECT_EQ(opened, 1);
    for (const std::wstring& dry : platform::Interaction::Instance().DryRuns())
        ADD_FAILURE() << platform::WideToUtf8(dry);
}

TEST_F(DialogFnTest, TheDrawingSettingsAndTheSlopeResultEditorOpenFromLisp) {
    sectionwork::shell::SetSectionDialogRunner(nullptr);
    // "缺省" takes the system copy's fallbacks; OK writes the project copy.
    Script(L"click 335\nok");
    std::wstring printed;
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_drawingset_new)", &printed));
    EXPECT_EQ(printed, L"nil");
    EXPECT_EQ(DL::GetIniVal(L"行间距", L"<none>", L"横断面出图设置"), CString(L"100"));
    EXPECT_EQ(DL::GetIniVal(L"自适应出图", L"<none>", L"横断面出图设置"), CString(L"1"));

    Script(L"cancel");
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_slopedesign)", &printed));
    EXPECT_EQ(printed, L"nil");
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown |= line.find(L"放坡结果编辑") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

} // namespace
