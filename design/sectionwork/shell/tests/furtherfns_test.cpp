// The further dialog entries of the LISP table: the plain ones, the crown
// dialog shown again after every OK, the slope-protection statistics with
// its minimum height prompt and table, the new thickness dialog after the
// road prompt and the pavement elevation dialog after its own road pick.
#include "sectiontest.h"

#include "sectionwork/pointelev/pavementelevdlg.h"

#include "testkit/dialoghooks.h"
#include "ui/driver.h"

#include "dialogs.h"
#include "statistics.h"

#include "roadcore/model/stakedef.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <string>
#include <vector>

namespace {

// Base point of the drawn roads. RoadLine and At both start from it, so At(40, 50) types the point
// 500040, 3000050, which lies on the line drawn 50 above K.
constexpr double kFurtherX = 500000, kFurtherY = 3000000;

// The dialogs run ("name value ..."), BLIPMODE and CMDECHO while each ran,
// and how many OKs the runner still gives.
struct FurtherSeen {
    std::vector<std::wstring> runs;
    std::vector<int> blipModes;
    std::vector<int> echoes;
    // Counted down by RecordFurtherRun: 2 gives OK, OK and then cancel. With the default of 0 the
    // first run is already a cancel.
    int oks = 0;
    std::vector<std::wstring> tables;
    // Returned by FakeTongJiHuPoDialog after it has filled the choice, so a cancelled run still
    // leaves a complete choice behind and the missing table can only come from the answer.
    int statisticsAnswer = IDCANCEL;
};
// Shared state, because the doubles are plain functions and have no object to write to. SetUp
// resets all of it; Run clears only the lists, so a test can set oks or statisticsAnswer before
// the call.
FurtherSeen g_furtherSeen;

int RecordFurtherRun(const wchar_t* name, const std::vector<std::wstring>& values) {
    g_furtherSeen.runs.push_back(sectiontest::DialogRunText(name, values));
    // Both variables are read here, while the command still waits for the dialog; once the call is
    // over only the restored values could be seen.
    g_furtherSeen.blipModes.push_back(KV::GetCADIntVar(L"BLIPMODE"));
    g_furtherSeen.echoes.push_back(KV::GetCADIntVar(L"CMDECHO"));
    if (g_furtherSeen.oks == 0) return IDCANCEL;
    --g_furtherSeen.oks;
    return IDOK;
}

int FakeTongJiHuPoDialog(double minHeight, sectionwork::shell::TongJiHuPoChoice& choice) {
    // The height goes through to_wstring, which writes six decimals: 2.5 is expected as 2.500000.
    g_furtherSeen.runs.push_back(L"CTongJiHuPoDlg " + std::to_wstring(minHeight));
    g_furtherSeen.blipModes.push_back(KV::GetCADIntVar(L"BLIPMODE"));
    choice.earthworkPath = L"T:\\Prj\\K.ewk";
    choice.decimals = 2;
    choice.start = 10;
    choice.end = 90;
    return g_furtherSeen.statisticsAnswer;
}

void FakeSlopeProtectionTable(const CString& stakeCode, int rowsPerPage,
                              const sectionwork::shell::TongJiHuPoChoice& choice) {
    // The text mixes two sources: in "K 22 2" the road and the 22 rows per page are arguments of
    // the command, while the 2 decimals are those the dialog double put into the choice.
    g_furtherSeen.tables.push_back(std::wstring(stakeCode.GetString()) + L" " + std::to_wstring(rowsPerPage) +
                                   L" " + std::to_wstring(choice.decimals));
}

class FurtherFnTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"AXIS");
        g_furtherSeen = FurtherSeen{};
        // Each setter hands back the hook it replaces; the three are kept so that TearDown can put
        // them back for the tests that follow.
        m_previous = sectionwork::shell::SetSectionDialogRunner(RecordFurtherRun);
        m_previousStatistics = sectionwork::shell::SetTongJiHuPoDialog(FakeTongJiHuPoDialog);
        m_previousTable = sectionwork::shell::SetSlopeProtectionTable(FakeSlopeProtectionTable);
    }
    void TearDown() override {
        sectionwork::shell::SetSectionDialogRunner(m_previous);
        sectionwork::shell::SetTongJiHuPoDialog(m_previousStatistics);
        sectionwork::shell::SetSlopeProtectionTable(m_previousTable);
        // TearDown also runs when SetUp stopped at a failed load, so the module is unloaded only
        // if it is there.
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    static void RoadLine(const wchar_t* code, double from, double to, double y = kFurtherY) {
        StakedLine(code, kFurtherX, from, to, y);
    }
    static std::wstring At(double x, double y) {
        return std::to_wstring(kFurtherX + x) + L"," + std::to_wstring(kFurtherY + y);
    }
    // Runs the call after the answers; what it printed.
    std::wstring Run(const wchar_t* call, const std::wstring& answers) {
        g_furtherSeen.runs.clear();
        g_furtherSeen.blipModes.clear();
        g_furtherSeen.echoes.clear();
        g_furtherSeen.tables.clear();
        // With no answers nothing is queued, and the first prompt of the command finds none.
        if (!answers.empty()) Script(answers);
        // Reading the text also empties it. This call drops what was printed earlier, so the one
        // at the end returns the output of this command alone.
        suitetest::CommandLineText();
        std::wstring result;
        EXPECT_TRUE(suitetest::EvalLisp(call, &result)) << platform::WideToUtf8(call);
        // Holds for every call made through Run, whether its dialog was confirmed, cancelled or
        // never opened.
        EXPECT_EQ(result, L"nil") << platform::WideToUtf8(call);
        return suitetest::CommandLineText();
    }

    sectionwork::shell::SectionDialogRunner m_previous = nullptr;
    sectionwork::shell::TongJiHuPoDialog m_previousStatistics = nullptr;
    sectionwork::shell::SlopeProtectionTableDraw m_previousTable = nullptr;
};

TEST_F(FurtherFnTest, ThePlainEntriesRunTheirDialogs) {
    const struct {
        const wchar_t* call;
        const wchar_t* run;
        // These three leave BLIPMODE at the 1 set before the call, unlike hdm_drawtongjihupo,
        // which is expected to hold it at 0 while its dialog is open.
        int blipMode; // during the dialog
    } rows[] = {
        {L"(hdm_modifyts)", L"CModifyTSDlg", 1},
        {L"(hdm_managecustomdtq)", L"CManageCustomDTQDlg", 1},
        {L"(hdm_expanddtq)", L"CExpandDTQDlg", 1},
    };
    for (const auto& row : rows) {
        KV::SetCADVar(L"BLIPMODE", 1);
        Run(row.call, L"");
        EXPECT_EQ(g_furtherSeen.runs, std::vector<std::wstring>{row.run}) << platform::WideToUtf8(row.call);
        // Stops the test before the index below could reach into an empty list.
        ASSERT_EQ(g_furtherSeen.blipModes.size(), 1u);
        EXPECT_EQ(g_furtherSeen.blipModes[0], row.blipMode) << platform::WideToUtf8(row.call);
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << platform::WideToUtf8(row.call);
    }
}

TEST_F(FurtherFnTest, TheCrownDialogReopensUntilItIsNotClosedWithOk) {
    // Runs one and two end with OK and bring the dialog back, run three is cancelled and ends the
    // loop: three runs in all.
    g_furtherSeen.oks = 2;
    Run(L"(hdm_roadcovedraw)", L"");
    ASSERT_EQ(g_furtherSeen.runs.size(), 3u);
    EXPECT_NE(g_furtherSeen.runs[0].find(L" kinds=zxlg:0,pwlg:1,pwlg3:2,pwlg2:7,zxpwlg:8,zxyqlg:3,plinelg:9"),
              std::wstring::npos)
        << platform::WideToUtf8(g_furtherSeen.runs[0]);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(g_furtherSeen.runs[0].rfind(L"CRoadCoveDlg slides=", 0), 0u);
}

TEST_F(FurtherFnTest, TheStatisticsAskAMinimumSlopeHeightAndDrawTheTableOnOk) {
    m_expectDry = true;
    Roads({L"K"});
    // Only the path is entered in the project index; the test writes no file there.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eEwk, L"K", L"T:\\Prj\\K.ewk"));
    const struct {
        const char* name;
        std::wstring answers;
        int answer;
        std::vector<std::wstring> runs;
        std::vector<std::wstring> tables;
        const wchar_t* printed;
    } rows[] = {
        {"Enter gives 0", L"\n", IDCANCEL, {L"CTongJiHuPoDlg 0.000000"}, {}, L""},
        {"a negative height is asked again",
         L"-1\n2.5\n",
         IDOK,
         {L"CTongJiHuPoDlg 2.500000"},
         {L"K 22 2"},
         L"\n 提示：最小坡高不能小于0!"},
        {"Esc opens nothing", L"", IDOK, {}, {}, L""},
    };
    for (const auto& row : rows) {
        KV::SetCADVar(L"BLIPMODE", 1);
        g_furtherSeen.statisticsAnswer = row.answer;
        const std::wstring printed = Run(L"(hdm_drawtongjihupo)", row.answers);
        EXPECT_EQ(g_furtherSeen.runs, row.runs) << row.name;
        EXPECT_EQ(g_furtherSeen.tables, row.tables) << row.name;
        EXPECT_NE(printed.find(row.printed), std::wstring::npos) << row.name;
        // A row that opens no dialog has recorded no mode, so there is no first element to look
        // at.
        if (!row.runs.empty()) {
            EXPECT_EQ(g_furtherSeen.blipModes[0], 0) << row.name;
        }
        EXPECT_EQ(KV::GetCADIntVar(L"BLIPMODE"), 1) << row.name;
    }
}

TEST_F(FurtherFnTest, ThePavementElevationsGetTheRoadsCodeAndCmdEchoComesBack) {
    m_expectDry = true;
    Roads({L"K"});
    RoadLine(L"K", 0, 250);
    // K1 runs 50 above K, so a pick at height 50 is on K1 and away from the main road.
    RoadLine(L"K1", 0, 80, kFurtherY + 50);
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* run; // null: no dialog
    } rows[] = {
        {"Enter takes the main road", L"\n", L"CPavementElevDlg stakeCode=K"},
        {"DOZI_K1 gives K1", At(40, 50) + L"\n", L"CPavementElevDlg stakeCode=K1"},
        {"Esc", L"", nullptr},
    };
    // The dialog itself runs: what it was opened with is recorded.
    suitetest::OnOpenDriver<CPavementElevDlg> driver;
    // This dialog does not go through RecordFurtherRun, so the handler does the recording and
    // closes the dialog at once; no scripted step is needed for it.
    driver.onOpen = [](CPavementElevDlg& open) {
        g_furtherSeen.runs.push_back(L"CPavementElevDlg stakeCode=" + std::wstring(open.m_strStakeCode.GetString()));
        g_furtherSeen.echoes.push_back(KV::GetCADIntVar(L"CMDECHO"));
        open.EndDialog(IDCANCEL);
    };
    ui::SetDriver(&driver);
    for (const auto& row : rows) {
        // Starting from 1 shows that the command switches the echo off and back on. Starting from
        // 0 shows that it restores the former value and does not simply set 1 at the end.
        for (const int echo : {0, 1}) {
            g_furtherSeen = FurtherSeen{};
            KV::SetCADVar(L"CMDECHO", echo);
            Run(L"(PAVEMENT_ELEV_CAL)", row.answers);
            if (row.run == nullptr) {
                EXPECT_TRUE(g_furtherSeen.runs.empty()) << row.name;
            } else {
                EXPECT_EQ(g_furtherSeen.runs, std::vector<std::wstring>{row.run}) << row.name;
                EXPECT_EQ(g_furtherSeen.echoes[0], 0) << row.name;
            }
            EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), echo) << row.name;
        }
    }
    // The driver is a local object; it must be taken out before it goes out of scope, or the
    // pointer would dangle.
    ui::SetDriver(nullptr);
}

} // namespace
