// The ground elevation input functions with scripted answers: the stake
// list hdm_inputzrg hands to a fake levelsheet (which saves a ground file
// and leaves its path in the shared window list), what becomes of that
// file, the extraction settings dlhdm_dxtbgh gives back, and the elevation
// probe hdm_drawonehdm.
#include "sectiontest.h"

#include "dialogs.h"
#include "groundinput.h"
#include "openers.h"
#include "shell.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"
#include "roadstore/projmanager.h"
#include "roadstore/share.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/planegeom.h"
#include "rx/dynlinker.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Start of the centre lines. The stakes count from this x, so a pick at kGroundX + 50 on the line
// falls on stake 50.
constexpr double kGroundX = 500000, kGroundY = 3000000;
// Serves only as the key under which the double files its path in the shared list; no window is
// created for it here.
const HWND kFakeLevelsheet = reinterpret_cast<HWND>(0x5157);

// What the fake levelsheet got and saves.
struct GroundInputSeen {
    std::vector<std::wstring> handOvers; // "code count"
    // Overwritten by each hand-over, so it holds the stakes of the last one, while handOvers
    // collects them all.
    std::vector<double> stakes;
    std::wstring saveAs;   // the path it leaves ("" none)
    bool writeFile = true; // whether it writes a ground file there
    std::vector<std::wstring> updates;
    // Stays at -1 until an update has been offered.
    int updateKind = -1;
};
GroundInputSeen g_groundSeen;

// Plays the whole editing session inside the call: when it returns, the file is on disk and its
// path is in the shared list, ready for the command to pick up.
void FakeLevelsheet(const CString& stakeCode, const CArray<double, double>& stakes) {
    g_groundSeen.handOvers.push_back(std::wstring(stakeCode.GetString()) + L" " +
                                     std::to_wstring(stakes.GetSize()));
    // Copied, because the array belongs to the caller and the checks run after the command has
    // ended.
    g_groundSeen.stakes.assign(stakes.GetData(), stakes.GetData() + stakes.GetSize());
    // Without a path the session ends as if nothing had been saved; the tests that look only at
    // the stakes rely on this.
    if (g_groundSeen.saveAs.empty()) return;
    if (g_groundSeen.writeFile)
        suitetest::WriteText(g_groundSeen.saveAs, L"0 100 -10 101 10 99\r\n100 102\r\n");
    // The handle is entered first and the path is then stored by that handle. A failed ASSERT
    // leaves only this function, and the command goes on.
    ASSERT_TRUE(Share::SetExeHWnd(kFakeLevelsheet));
    ASSERT_TRUE(Share::SetBghnPathByExeHWnd(kFakeLevelsheet, g_groundSeen.saveAs.c_str()));
}

void SeenGroundUpdate(int kind, const CString& stakeCode, const CString& dataName) {
    g_groundSeen.updates.push_back(std::wstring(stakeCode.GetString()) + L" " + dataName.GetString());
    g_groundSeen.updateKind = kind;
}

// The extraction dialog's answer for the next run.
struct DxtTbgPlan {
    int answer = IDOK;
    // Chosen by the test and independent of the stakes passed in, so that a result can show which
    // of the two lists came back.
    std::vector<double> keep; // the stakes its list holds after OK
    std::vector<std::wstring> runs;
};
DxtTbgPlan g_dxtPlan;

int FakeDxtTbgDialog(const CString& stakeCode, double start, double end, const CArray<double, double>& stakes,
                     sectionwork::shell::DxtTbgChoice& choice) {
    std::wstring run =
        std::wstring(stakeCode.GetString()) + L" " + std::to_wstring(start) + L" " + std::to_wstring(end);
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        run += L" " + std::to_wstring(stakes[i]);
    g_dxtPlan.runs.push_back(run);
    // The five settings all differ, so a swapped position in the returned list would show: they
    // come back as 1.0 20.0 7.5 8.0 2, the last one as an integer.
    choice.interval = 1;
    choice.extension = 20;
    choice.leftWidth = 7.5;
    choice.rightWidth = 8;
    choice.source = 2;
    // The stakes handed in are only recorded. What the choice gets is the plan's list, as if the
    // user had deleted the rest: the first row of the settings test keeps 10 and 30, and exactly
    // these are returned.
    for (double stake : g_dxtPlan.keep)
        choice.stakes.Add(stake);
    // The choice is filled even for a cancel, so a nil result then follows from the answer and not
    // from missing settings.
    return g_dxtPlan.answer;
}

class GroundInputTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"AXIS");
        Roads({L"K"});
        // Whole stakes every 20 m; 1:1000 with text height 2.5 thins within 2.5.
        suitetest::WriteText(sectiontest::kSectionProjectIni,
                             L"[桩号标注设置]\r\n基本参数=1000 20 1 0 1 0 1 1 K 0 0 0 0 0 1 3\r\n");
        // Scale and text height fix the thinning distance: 2.5 * 1000 / 1000 = 2.5. Changing
        // either one changes which whole stakes disappear, for example 40 beside a feature at
        // 41.5.
        ASSERT_TRUE(DL::SetDrawingScale(1000));
        ASSERT_TRUE(DL::SetTextHeight(2.5));
        // The window list is shared by the whole process. It is cleared before and after each test
        // so that a path left by one is not found by the next.
        Share::ResetBlock();
        g_groundSeen = GroundInputSeen{};
        g_dxtPlan = DxtTbgPlan{};
        m_previousHandOver = sectionwork::shell::SetGroundEditorHandOver(FakeLevelsheet);
        sectionwork::shell::OpenerEditors editors;
        // Only the update offer is replaced; the other members keep the defaults of the structure.
        // The former set is saved and restored as a whole.
        editors.dynUpdate = SeenGroundUpdate;
        m_previousEditors = sectionwork::shell::SetOpenerEditors(editors);
        m_previousDxt = sectionwork::shell::SetDxtTbgDialog(FakeDxtTbgDialog);
    }
    void TearDown() override {
        sectionwork::shell::SetGroundEditorHandOver(m_previousHandOver);
        sectionwork::shell::SetOpenerEditors(m_previousEditors);
        sectionwork::shell::SetDxtTbgDialog(m_previousDxt);
        Share::ResetBlock();
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    static void StraightRoad(const wchar_t* code, double length, double y = kGroundY) {
        StakedLine(code, kGroundX, 0, length, y);
    }
    static bool Has(double stake) {
        // An exact comparison without tolerance: an expected stake has to arrive as the very same
        // double, such as 41.5 as read from a file.
        return std::find(g_groundSeen.stakes.begin(), g_groundSeen.stakes.end(), stake) !=
               g_groundSeen.stakes.end();
    }
    static CString RecordedGround(const wchar_t* code) {
        CString path;
        // Asked first, so a road without a ground file gives an empty string, which the tests read
        // as nothing recorded.
        if (!CProjManager::FileExist(CProjManager::eBghn, code)) return CString();
        CProjManager::GetFilePath(CProjManager::eBghn, code, path, false);
        return path;
    }
    std::wstring InputZrg(const std::wstring& answers) {
        // A lone newline answers the first prompt with Enter, which takes the main road; other
        // answers pick a point or choose an option.
        Script(answers);
        suitetest::CommandLineText();
        std::wstring result;
        EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_inputzrg)", &result));
        EXPECT_EQ(result, L"nil");
        return suitetest::CommandLineText();
    }

    sectionwork::shell::GroundEditorHandOver m_previousHandOver = nullptr;
    sectionwork::shell::OpenerEditors m_previousEditors;
    sectionwork::shell::DxtTbgDialog m_previousDxt = nullptr;
};

TEST_F(GroundInputTest, AWholeStakeNearACurvePointIsReplacedAndNearStakesAppearOnce) {
    // A line to 101, then an arc of radius 100 turning left to 151.0004.
    StakedPiece(new AcDbLine(AcGePoint3d(kGroundX, kGroundY, 0), AcGePoint3d(kGroundX + 101, kGroundY, 0)),
                L"K", 0, 101);
    // Arc length divided by the radius gives the angle: 50.0004 / 100 = 0.500004 radians, so the
    // piece ends at 101 + 50.0004 = 151.0004.
    const double sweep = 50.0004 / 100;
    // The centre lies 100 above the end of the line and the arc starts at 270 degrees, its lowest
    // point. It therefore begins where the line ends and in the same direction, which makes 101 a
    // true curve point.
    StakedPiece(new AcDbArc(AcGePoint3d(kGroundX + 101, kGroundY + 100, 0), 100, 1.5 * ge::kPi,
                            1.5 * ge::kPi + sweep),
                L"K", 101, 151.0004);
    InputZrg(L"\n");
    ASSERT_EQ(g_groundSeen.handOvers.size(), 1u);
    EXPECT_EQ(g_groundSeen.handOvers[0].rfind(L"K ", 0), 0u);
    // The curve points are merged into the whole stakes in order, not appended behind them.
    EXPECT_TRUE(std::is_sorted(g_groundSeen.stakes.begin(), g_groundSeen.stakes.end()));
    EXPECT_TRUE(Has(101)) << "the curve point";
    EXPECT_FALSE(Has(100)) << "the whole stake within 2.5 of it";
    EXPECT_TRUE(Has(0));
    // 80 and 140 stay because the nearest feature stakes are 21 and about 11 away, well beyond the
    // thinning distance.
    EXPECT_TRUE(Has(80));
    EXPECT_TRUE(Has(140));
    // Counts by range and not by value, so the check does not depend on which of two nearly equal
    // stakes is kept.
    const auto nearEnd = std::count_if(g_groundSeen.stakes.begin(), g_groundSeen.stakes.end(),
                                       [](double s) { return s > 150.5; });
    EXPECT_EQ(nearEnd, 1) << "the end and a stake within the precision of it appear once";
}

TEST_F(GroundInputTest, AWholeStakeNearASuperelevationOrWideningStakeIsReplaced) {
    StraightRoad(L"K", 200);
    const struct {
        const char* name;
        const wchar_t* path;
        const wchar_t* text;
        // The replaced stake is the nearest multiple of 20: 41.5 is 1.5 from 40 and 118.2 is 1.8
        // from 120, both within 2.5.
        double feature, replaced;
    } rows[] = {
        {"superelevation", L"T:\\Prj\\K.cg", L"VORL40&K\r\nJD1 0\r\n0 -2 = -2\r\n41.5 -3 = 3\r\n", 41.5, 40},
        {"widening", L"T:\\Prj\\K.jk", L"VORL40&K\r\nJD1 50 100 0.5 0 10 10\r\n0 3 = 3\r\n118.2 3.5 = 3\r\n",
         118.2, 120},
    };
    for (const auto& row : rows) {
        // The test does not register the file; its name and place in the project folder are enough
        // for the command to use it.
        suitetest::WriteText(row.path, row.text);
        InputZrg(L"\n");
        EXPECT_TRUE(Has(row.feature)) << row.name;
        EXPECT_FALSE(Has(row.replaced)) << row.name;
        // A whole stake far from the feature stays, so the thinning is local: 100 is 58.5 from the
        // first feature and 18.2 from the second.
        EXPECT_TRUE(Has(100)) << row.name;
        // Removed so that the superelevation stake of the first row does not take part in the
        // second.
        std::filesystem::remove(Native(row.path));
    }
}

TEST_F(GroundInputTest, TheSavedFileIsRecordedWhenTheRoadHasNoneAndTheUpdateOffered) {
    StraightRoad(L"K", 100);
    g_groundSeen.saveAs = L"T:\\Prj\\Kzrg.bghn";
    KV::SetCADVar(L"CMDECHO", 1);
    InputZrg(L"\n");
    EXPECT_EQ(RecordedGround(L"K"), CString(L"T:\\Prj\\Kzrg.bghn"));
    EXPECT_EQ(g_groundSeen.updates, std::vector<std::wstring>{L"K 横断逐桩输入自然标高"});
    // The same kind as in the offer made after the ground file opener; only the name of the data
    // differs.
    EXPECT_EQ(g_groundSeen.updateKind, 17);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_TRUE(Share::GetBhgnPathByCadHWnd(sectionwork::shell::MainWindow()).IsEmpty())
        << "the window's entry cleared";

    // The same file again, by another spelling: still the road's, update offered.
    g_groundSeen.updates.clear();
    // The path folds back to T:\Prj\Kzrg.bghn. A plain comparison of the two texts would take it
    // for a different file and withhold the offer.
    g_groundSeen.saveAs = L"T:\\Prj\\sub\\..\\Kzrg.bghn";
    InputZrg(L"\n");
    EXPECT_EQ(g_groundSeen.updates.size(), 1u);
}

TEST_F(GroundInputTest, AnotherRecordedGroundFileStaysAndNoUpdateIsOffered) {
    StraightRoad(L"K", 100);
    suitetest::WriteText(L"T:\\Prj\\Kold.bghn", L"0 100\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBghn, L"K", L"T:\\Prj\\Kold.bghn"));
    // The double really writes this file and its ending is right, so the earlier entry of the road
    // is the only thing that keeps it from being recorded.
    g_groundSeen.saveAs = L"T:\\Prj\\Knew.bghn";
    InputZrg(L"\n");
    EXPECT_EQ(RecordedGround(L"K"), CString(L"T:\\Prj\\Kold.bghn"));
    EXPECT_TRUE(g_groundSeen.updates.empty());
}

TEST_F(GroundInputTest, AReturnedPathThatIsNoGroundFileIsIgnored) {
    StraightRoad(L"K", 100);
    // The folder exists and carries the ending of a ground file, so neither of these two tests
    // alone would turn it away.
    std::filesystem::create_directories(Native(L"T:\\Prj\\dir.bghn"));
    const struct {
        const char* name;
        const wchar_t* path;
        // Off for the folder, where no file can be written, and for the missing file, which must
        // not come into being.
        bool write;
    } rows[] = {
        {"a folder", L"T:\\Prj\\dir.bghn", false},
        {"a text file", L"T:\\Prj\\K.txt", true},
        {"a file that is not there", L"T:\\Prj\\gone.bghn", false},
    };
    for (const auto& row : rows) {
        g_groundSeen.saveAs = row.path;
        g_groundSeen.writeFile = row.write;
        g_groundSeen.updates.clear();
        InputZrg(L"\n");
        // As no row records anything, K is still without a ground file when the next row starts,
        // and the rows stay independent.
        EXPECT_TRUE(RecordedGround(L"K").IsEmpty()) << row.name;
        EXPECT_TRUE(g_groundSeen.updates.empty()) << row.name;
    }
}

TEST_F(GroundInputTest, AStakeListFileIsHandedOverWithoutRecordingAFile) {
    StraightRoad(L"K", 100);
    // The first line and X9 are no stakes and are dropped. The others keep the order of the file,
    // 100 before 20, whereas stakes taken from a centre line arrive sorted.
    suitetest::WriteText(L"T:\\Prj\\K.sl", L"; stakes\r\n100\r\n20\r\nX9\r\n60.5\r\n");
    g_groundSeen.saveAs = L"T:\\Prj\\Kzrg.bghn";
    // The first answer chooses the list file, the second gives its path to the file prompt.
    InputZrg(L"I\nfile T:\\Prj\\K.sl\n");
    EXPECT_EQ(g_groundSeen.stakes, (std::vector<double>{100, 20, 60.5}));
    // The double did save a file and return its path, so the empty record shows that this branch
    // leaves the road's entry alone.
    EXPECT_TRUE(RecordedGround(L"K").IsEmpty());
    EXPECT_TRUE(g_groundSeen.updates.empty());
}

TEST_F(GroundInputTest, FreeInputHandsOverNothingAndRecordsNothing) {
    g_groundSeen.saveAs = L"T:\\Prj\\free.bghn";
    InputZrg(L"Z\n");
    // The double joins code and count with a blank, so this text means one hand-over with neither
    // a stake code nor a stake.
    EXPECT_EQ(g_groundSeen.handOvers, std::vector<std::wstring>{L" 0"});
    EXPECT_TRUE(RecordedGround(L"K").IsEmpty());
    EXPECT_TRUE(g_groundSeen.updates.empty());
}

TEST_F(GroundInputTest, CmdEchoComesBackOnEveryWayOut) {
    m_expectDry = true;
    // Only B is drawn while the main stake code is K. Enter therefore finds no centre line, and
    // the picked point in the last row lies on B.
    StraightRoad(L"B", 100);
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* printed;
    } rows[] = {
        {"Esc", L"", L""},
        {"no centre line of the main road", L"\n", L"\n 提示：没有与主桩号对应的中心线，不能进行提取!"},
        {"free input", L"Z\n", L""},
        {"a road", std::to_wstring(kGroundX + 50) + L"," + std::to_wstring(kGroundY) + L"\n", L""},
    };
    for (const auto& row : rows) {
        for (const int echo : {0, 1}) {
            KV::SetCADVar(L"CMDECHO", echo);
            const std::wstring printed = InputZrg(row.answers);
            EXPECT_NE(printed.find(row.printed), std::wstring::npos)
                << row.name << platform::WideToUtf8(printed);
            EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), echo) << row.name;
        }
    }
}

TEST_F(GroundInputTest, WithoutAMainStakeCodeEnterPrintsTwoLines) {
    // Takes back the K that SetUp entered. The line of K is still drawn, so the refusal is about
    // the missing main stake code and not about a missing centre line.
    Roads({});
    StraightRoad(L"K", 100);
    const std::wstring printed = InputZrg(L"\n");
    EXPECT_NE(printed.find(L"\n 提示：当前工程没有定义主桩号，不能进行提取!\n       请先定义主桩号!"),
              std::wstring::npos)
        << platform::WideToUtf8(printed);
    EXPECT_TRUE(g_groundSeen.handOvers.empty());
}

TEST_F(GroundInputTest, TheExtractionSettingsComeBackAsAList) {
    const struct {
        const char* name;
        // The way a number is written matters: LISP reads 0.0 as a real and 0 as an integer, and
        // the second and third arguments must be reals. The stakes from the fourth argument on may
        // be either.
        const wchar_t* call;
        int answer;
        std::vector<double> keep;
        const wchar_t* result;
        const wchar_t* printed;
        // Whether the dialog is reached at all. Refused arguments and a call without a single
        // stake end before it, while a cancel comes after it.
        bool run;
    } rows[] = {
        {"stakes in and out of lists",
         L"(dlhdm_dxtbgh \"K\" 0.0 100.0 '(10 (20.5 \"x\")) 30)",
         IDOK,
         {10, 30},
         L"(1.0 20.0 7.5 8.0 2 (10.0 30.0))",
         L"",
         true},
        {"no stake left in the dialog",
         L"(dlhdm_dxtbgh \"K\" 0.0 100.0 '(10))",
         IDOK,
         {},
         L"(1.0 20.0 7.5 8.0 2 nil)",
         L"",
         true},
        {"cancelled", L"(dlhdm_dxtbgh \"K\" 0.0 100.0 10)", IDCANCEL, {}, L"nil", L"", true},
        {"no number from the fourth on",
         L"(dlhdm_dxtbgh \"K\" 0.0 100.0 '(\"a\"))",
         IDOK,
         {},
         L"nil",
         L"",
         false},
        {"three arguments",
         L"(dlhdm_dxtbgh \"K\" 0.0 100.0)",
         IDOK,
         {},
         L"nil",
         L"\nDLHDM_DXTBGH 需要四个参数,调用格式为:(DLHDM_DXTBGH 桩号名称 起始桩号 终止桩号 桩号列表)",
         false},
        {"a stake code that is no string",
         L"(dlhdm_dxtbgh 1 0.0 100.0 10)",
         IDOK,
         {},
         L"nil",
         L"\n 函数 <DLHDM_DXTBGH> 需要桩号名称名称(字符串)作为第一个参数!",
         false},
        {"a whole start stake",
         L"(dlhdm_dxtbgh \"K\" 0 100.0 10)",
         IDOK,
         {},
         L"nil",
         L"\n 函数 <DLHDM_DXTBGH> 需要起始桩号(实数)作为第二个参数!",
         false},
        {"a whole end stake",
         L"(dlhdm_dxtbgh \"K\" 0.0 100 10)",
         IDOK,
         {},
         L"nil",
         L"\n 函数 <DLHDM_DXTBGH> 需要终止桩号(实数)作为第三个参数!",
         false},
    };
    for (const auto& row : rows) {
        g_dxtPlan = DxtTbgPlan{};
        g_dxtPlan.answer = row.answer;
        g_dxtPlan.keep = row.keep;
        suitetest::CommandLineText();
        std::wstring result;
        // The evaluation succeeds in every row: a refused argument is answered with a message and
        // nil, not with a LISP error.
        EXPECT_TRUE(suitetest::EvalLisp(row.call, &result)) << row.name;
        EXPECT_EQ(result, row.result) << row.name;
        // Compared as a whole and not searched, so any additional output fails the row.
        EXPECT_EQ(suitetest::CommandLineText(), row.printed) << row.name;
        EXPECT_EQ(g_dxtPlan.runs.size(), row.run ? 1u : 0u) << row.name;
    }
}

TEST_F(GroundInputTest, TheSettingsDialogsDefaultsComeBackAndCancelGivesNil) {
    // Null brings back the module's own dialog, which the script then answers; TearDown restores
    // the former hook as usual.
    sectionwork::shell::SetDxtTbgDialog(nullptr); // the dialog itself
    suitetest::WriteText(L"T:\\Prj\\K.hdm", L"VORL90&K\r\n");
    const struct {
        const char* name;
        const wchar_t* answers;
        const wchar_t* result;
    } rows[] = {
        {"defaults confirmed", L"ok\n", L"(4.0 6.0 20.0 20.0 0 (10.0 30.0))"},
        {"cancelled", L"cancel\n", L"nil"},
    };
    for (const auto& row : rows) {
        Script(row.answers);
        std::wstring result;
        // Two stakes in a list reach the function as a point.
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dxtbgh \"K\" 0.0 100.0 '(30 10))", &result)) << row.name;
        // 30 and 10 go in, 10.0 and 30.0 come back: the stakes are returned in ascending order and
        // as reals.
        EXPECT_EQ(result, row.result) << row.name;
    }
}

TEST_F(GroundInputTest, TheProbePrintsTheDesignAndGroundElevation) {
    DesignLine(0, 0);
    // Grade 1 % from 100 at 0; one lane of 7.5 m each side falling 2 %.
    suitetest::WriteText(L"T:\\Prj\\K.bgs", L"0 100\r\n400 104\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.hdm", L"VORL90&K\r\nK0\r\nLeft\r\n1 7.5 -2 0 0 0 0 0\r\n"
                                            L"Right\r\n1 7.5 -2 0 0 0 0 0\r\nK400\r\nLeft\r\n"
                                            L"1 7.5 -2 0 0 0 0 0\r\nRight\r\n1 7.5 -2 0 0 0 0 0\r\n");
    suitetest::WriteText(L"T:\\Prj\\K.bghn", L"0 100 -10 101 10 99\r\n200 102 -10 103 10 101\r\n");
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eBghn, L"K", L"T:\\Prj\\K.bghn"));
    // At 100, 5 m right: design 101 - 0.02 * 5; ground at 100 is the middle
    // of its neighbours (101, 102, 100 at -10, 0, 10), 5 m right 100.5.
    Script(L"100\n5\n");
    suitetest::CommandLineText();
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawonehdm)", nullptr));
    EXPECT_NE(suitetest::CommandLineText().find(L"\ndSig=100.900,dZrg=100.500"), std::wstring::npos);

    // A cancelled prompt prints nothing.
    m_expectDry = true;
    // The stake is answered but the offset is not, so the command is left halfway through its
    // prompts.
    Script(L"100\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_drawonehdm)", nullptr));
    EXPECT_EQ(suitetest::CommandLineText().find(L"dSig"), std::wstring::npos);
}

} // namespace
