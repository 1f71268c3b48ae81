// The road prompt of the module's commands (its three forms, through the
// functions that use them: dlhdm_defhhthd, dlhdm_defhhthd_new,
// hdm_defineslpstyle) with
// scripted answers, and what each function hands its dialog.
#include "sectiontest.h"

#include "dialogs.h"
#include "openers.h"

#include "sectionwork/slopeparams/slopestyledlg.h"
#include "sectionwork/soils/thicknessdlg.h"

#include "roadcore/model/stakedef.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/hthnfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/spdfile.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "ui/driver.h"

#include <string>
#include <vector>

namespace {

// RoadLine, BareLine and At all measure from this point, so a case can give small offsets: At(40,
// 50) is the point x = 500040, y = 3000050.
constexpr double kPickX = 500000, kPickY = 3000000;

// The recorders below append here in the order the dialogs open. The cases compare the whole
// vector, so it has to be cleared before each row; otherwise the run of an earlier row would fail
// the next one.
std::vector<std::wstring> g_roadPickRuns;

// Stands in for showing a dialog: it notes the run and answers IDOK at once, so no window waits
// for input.
int RecordRoadPickRun(const wchar_t* name, const std::vector<std::wstring>& values) {
    g_roadPickRuns.push_back(sectiontest::DialogRunText(name, values));
    return IDOK;
}

// What hdm_defineslpstyle hands the slope parameter dialog, in the form of
// a dialog run.
void RecordSlopeStyleRun(const HDM::CNewRoadSpd& spd, int flag, int mode, double start, double end,
                         const CString& stakeCode, const CString& path) {
    // The text is put together in parts because the "first=" part depends on the left side having
    // a segment. With an empty left side it is left out and element 0 is never read.
    CString run;
    run.Format(L"CSlopeStyleDefineDlg sides=%d/%d flag=%d", static_cast<int>(spd.m_left.GetSize()),
               static_cast<int>(spd.m_right.GetSize()), flag);
    if (!spd.m_left.IsEmpty()) {
        CString first;
        first.Format(L" first=%g-%g", spd.m_left[0].m_dStartStake, spd.m_left[0].m_dEndStake);
        run += first;
    }
    CString rest;
    // %g prints whole stakes without decimals (250 as "250") and the free input limits as "1e+30".
    // It keeps six significant digits, so longer stake values in a new row would come out rounded.
    rest.Format(L" start=%g end=%g stakeCode=%s path=%s mode=%d", start, end, stakeCode.GetString(),
                path.GetString(), mode);
    // The joined CString is a temporary. Its buffer lives until the end of this statement, by
    // which time push_back has built its own std::wstring from it.
    g_roadPickRuns.push_back((run + rest).GetString());
}

// Loads the module for each case and puts recorders in place of its dialogs. What was installed
// before is kept in the two members and given back in TearDown, so a case may swap the runner or
// the editors without restoring the fixture's own.
class RoadPickTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        // A failed load leaves SetUp here and skips the case body, but TearDown still runs. It
        // then passes on the members' initial values, which is why m_previous starts as null.
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        // The lines are put on this layer by name, so it must exist before a case draws one.
        AddLayer(L"AXIS");
        g_roadPickRuns.clear();
        m_previous = sectionwork::shell::SetSectionDialogRunner(RecordRoadPickRun);
        sectionwork::shell::OpenerEditors editors;
        // Only the slope style dialog is replaced. The other editors keep their defaults, so a
        // case about the layer thickness dialog has to set its own or gets the module's.
        editors.slopeStyleDialog = RecordSlopeStyleRun;
        m_previousEditors = sectionwork::shell::SetOpenerEditors(editors);
    }
    void TearDown() override {
        // The hooks are put back while the module is still loaded, and the project is taken down
        // last. The check before unloading covers a SetUp whose load failed.
        sectionwork::shell::SetOpenerEditors(m_previousEditors);
        sectionwork::shell::SetSectionDialogRunner(m_previous);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    // A straight centre line from x = kPickX + from to kPickX + to along the
    // x axis, on "AXIS" with the road's stake record (stakes from..to).
    static void RoadLine(const wchar_t* code, double from, double to, double y = kPickY) {
        // The stakes equal the x offsets from kPickX, so a line drawn from 100 to 180 can only be
        // hit at an x offset in that range, and its stakes read 100 to 180.
        StakedLine(code, kPickX, from, to, y);
    }
    // A line on "AXIS" without a stake record.
    static void BareLine(double y) {
        auto* line = new AcDbLine(AcGePoint3d(kPickX, y, 0), AcGePoint3d(kPickX + 100, y, 0));
        line->setLayer(L"AXIS");
        AcDbObjectId id;
        // ASSERT_EQ returns from this helper only; the calling case goes on after a failure. Once
        // appended, the line belongs to the drawing, so it is closed and not deleted.
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        line->close();
    }
    static std::wstring At(double x, double y) {
        // std::to_wstring writes six decimals, so At(40, 50) gives "500040.000000,3000050.000000",
        // the form in which a point is typed at the prompt.
        return std::to_wstring(kPickX + x) + L"," + std::to_wstring(kPickY + y);
    }
    // Counts the transcript lines that begin with "[msgbox" and contain the text. Searching
    // backwards from position 0 can match only at the start of a line, which makes rfind a prefix
    // test here.
    static int MessageBoxes(const std::wstring& text) {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(text) != std::wstring::npos) ++count;
        return count;
    }

    sectionwork::shell::SectionDialogRunner m_previous = nullptr;
    sectionwork::shell::OpenerEditors m_previousEditors;
};

// The older thickness dialog's opening, in the form of a dialog run; the
// dialog then cancelled.
void RecordThicknessOpen(CThicknessDlg& open) {
    CString run;
    run.Format(L"CThicknessDlg start=%g end=%g stakeCode=%s", open.m_dMinStake, open.m_dMaxStake,
               open.m_strStakeCode.GetString());
    g_roadPickRuns.push_back(run.GetString());
    std::wstring error;
    // The click comes from inside the open hook, since the dialog has to end before the LISP call
    // that opened it can return.
    EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(IDCANCEL), &error)) << platform::WideToUtf8(error);
}

TEST_F(RoadPickTest, TheThicknessDialogGetsThePickedRoadsRangeOrFreeInputsRange) {
    // With no runner the real CThicknessDlg opens, and the driver's hook records it in place of
    // RecordRoadPickRun.
    sectionwork::shell::SetSectionDialogRunner(nullptr); // the module's own dialog
    suitetest::OnOpenDriver<CThicknessDlg> driver;
    driver.onOpen = RecordThicknessOpen;
    // The driver is a local object, so it must be withdrawn before the case returns.
    ui::SetDriver(&driver);
    // Only K is entered in the project, which makes it the main road. B exists just as a staked
    // line, and picking it must still give its own range, 0 to 80.
    Roads({L"K"});
    RoadLine(L"K", 0, 250);
    RoadLine(L"B", 0, 80, kPickY + 50);
    BareLine(kPickY + 100);
    // The points follow from the lines above: y offset 50 lies on B, 100 on the bare line, and 20
    // on nothing, being 20 from K and 30 from B. After a wrong pick or an unknown keyword the
    // prompt asks again, so those rows carry a second answer.
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* run;  // null: no dialog
        const wchar_t* line; // printed
    } rows[] = {
        {"the main road on Enter", L"\n", L"CThicknessDlg start=0 end=250 stakeCode=K", L""},
        {"a picked road", At(40, 50) + L"\n", L"CThicknessDlg start=0 end=80 stakeCode=B", L""},
        {"free input", L"z\n", L"CThicknessDlg start=-1e+30 end=1e+30 stakeCode=", L""},
        {"another keyword, then free input", L"Q\nZ\n", L"CThicknessDlg start=-1e+30 end=1e+30 stakeCode=",
         L""},
        {"a line without stakes, then free input", At(40, 100) + L"\nZ\n",
         L"CThicknessDlg start=-1e+30 end=1e+30 stakeCode=", L"\n 没选中已定义桩号的道路中心线实体,请重选!"},
        {"a miss, then the main road", At(40, 20) + L"\n\n", L"CThicknessDlg start=0 end=250 stakeCode=K",
         L"\n 没选中指定实体,请重选!"},
    };
    for (const auto& row : rows) {
        g_roadPickRuns.clear();
        Script(row.answers);
        // Reads away what was printed so far, so that the text taken after the call belongs to
        // this row alone.
        suitetest::CommandLineText();
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defhhthd)", nullptr)) << row.name;
        // Comparing the whole vector also shows that the dialog opened exactly once, even in the
        // rows where the prompt had to ask twice.
        EXPECT_EQ(g_roadPickRuns, std::vector<std::wstring>{row.run}) << row.name;
        const std::wstring printed = suitetest::CommandLineText();
        // An empty row.line is found at position 0 of any text, so the rows with L"" are decided
        // by the recorded run alone.
        EXPECT_NE(printed.find(row.line), std::wstring::npos)
            << row.name << ": " << platform::WideToUtf8(printed);
    }
    ui::SetDriver(nullptr);
}

TEST_F(RoadPickTest, WithoutAMainRoadInTheDrawingTheThicknessDialogIsNotOpened) {
    suitetest::OnOpenDriver<CThicknessDlg> driver;
    driver.onOpen = RecordThicknessOpen;
    ui::SetDriver(&driver);
    // The message box is expected here, and the case counts it itself.
    m_checkMessageBoxes = false;
    // One answer serves two calls: the first takes the Enter, the second finds no input left.
    m_expectDry = true;
    // K is the main road of the project but only B is drawn, so Enter leads to a road code with no
    // line behind it.
    Roads({L"K"});
    RoadLine(L"B", 0, 80);
    Script(L"\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defhhthd)", nullptr));
    EXPECT_TRUE(g_roadPickRuns.empty());
    // Counted before the second call, because the transcript goes on growing and a later box would
    // change the number.
    EXPECT_EQ(MessageBoxes(L"当前图形中没有主道路"), 1);
    // Esc at the prompt ends it too.
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defhhthd)", nullptr));
    EXPECT_TRUE(g_roadPickRuns.empty());
    ui::SetDriver(nullptr);
}

TEST_F(RoadPickTest, TheSlopeStyleDialogGetsTheRoadsFileOrAFreshRecordAndCmdEchoComesBack) {
    m_expectDry = true;
    Roads({L"K"});
    RoadLine(L"K", 0, 250);
    RoadLine(L"B", 100, 180, kPickY + 50);
    BareLine(kPickY + 100);
    // The stored segment 20-60 differs on purpose from B's stakes 100-180. In B's run
    // "first=20-60" can then come only from the file and "start=100 end=180" only from the line.
    // Flag and mode are stored as 0, where the rows without a file expect 1.
    HDM::CNewRoadSpd stored(20, 60);
    stored.m_nFlag = 0;
    ASSERT_TRUE(HDM::WriteSpdFile(L"T:\\Prj\\B.spd", stored, 0));
    // B starts at offset 100 here, hence the pick at 140. A fresh record covers the road's range
    // (0-250 for K), but free input gives it 0-0 although start and end are -1e+30 and 1e+30.
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* run; // null: no dialog
        const wchar_t* line;
    } rows[] = {
        {"the main road without a slope parameter file", L"\n",
         L"CSlopeStyleDefineDlg sides=1/1 flag=1 first=0-250 start=0 end=250 stakeCode=K path=T:\\Prj\\K.spd "
         L"mode=1",
         L""},
        {"a picked road with its file", At(140, 50) + L"\n",
         L"CSlopeStyleDefineDlg sides=1/1 flag=0 first=20-60 start=100 end=180 stakeCode=B "
         L"path=T:\\Prj\\B.spd "
         L"mode=0",
         L""},
        {"free input", L"Z\n",
         L"CSlopeStyleDefineDlg sides=1/1 flag=1 first=0-0 start=-1e+30 end=1e+30 stakeCode= "
         L"path= mode=1",
         L""},
        {"a line without stakes", At(40, 100) + L"\n", nullptr,
         L"\n 提示：没有选中定义桩号的道路中心线,请重选。"},
        {"Esc", L"", nullptr, L""},
    };
    for (const auto& row : rows) {
        // Both values are needed: a function that left CMDECHO at a fixed 0 or 1 would pass with
        // one of them and fail with the other.
        for (const int echo : {0, 1}) {
            KV::SetCADVar(L"CMDECHO", echo);
            g_roadPickRuns.clear();
            // The Esc row scripts nothing, so the prompt meets an empty input queue.
            if (!row.answers.empty()) Script(row.answers);
            suitetest::CommandLineText();
            EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_defineslpstyle)", nullptr)) << row.name;
            if (row.run == nullptr)
                EXPECT_TRUE(g_roadPickRuns.empty()) << row.name;
            else
                EXPECT_EQ(g_roadPickRuns, std::vector<std::wstring>{row.run}) << row.name;
            const std::wstring printed = suitetest::CommandLineText();
            EXPECT_NE(printed.find(row.line), std::wstring::npos)
                << row.name << ": " << platform::WideToUtf8(printed);
            // Checked in the rows without a dialog as well, so the value has to come back on the
            // early ways out too.
            EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), echo) << row.name;
        }
    }
}

TEST_F(RoadPickTest, TheSlopeStylePromptTellsAMissingMainRoad) {
    m_expectDry = true;
    // K is drawn but never entered in the project, so neither row can find its main road in the
    // drawing.
    RoadLine(L"K", 0, 250);
    const struct {
        const char* name;
        bool withRoads;
        const wchar_t* line;
    } rows[] = {
        {"no main stake code", false, L"\n 提示：当前工程没有定义主桩号，不能进行提取。"},
        {"no road of the main stake code", true, L"\n 提示：图面上没有桩号代号为 M 的道路，不能进行提取。"},
    };
    // The order of the rows matters. The first needs a project without roads, and the roads
    // written for the second stay in place afterwards.
    for (const auto& row : rows) {
        if (row.withRoads) Roads({L"M"});
        Script(L"\n");
        suitetest::CommandLineText();
        EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_defineslpstyle)", nullptr)) << row.name;
        EXPECT_TRUE(g_roadPickRuns.empty()) << row.name;
        const std::wstring printed = suitetest::CommandLineText();
        EXPECT_NE(printed.find(row.line), std::wstring::npos)
            << row.name << ": " << platform::WideToUtf8(printed);
    }
}

TEST_F(RoadPickTest, TheTerrainExtractionRunsWithCmdEchoOffAndWritesItBack) {
    // Starts from 1, since with 0 a missing write-back would go unnoticed.
    KV::SetCADVar(L"CMDECHO", 1);
    suitetest::CommandLineText();
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_dxttiquzrg)", nullptr));
    // A drawing without terrain points ends the extraction before the road prompt.
    EXPECT_NE(suitetest::CommandLineText().find(L"\n 当前图中自然标高离散点小于三个,不能自动提取标高!"),
              std::wstring::npos);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
}

// Holds just the latest run, unlike g_roadPickRuns. Each row empties it first, so a dialog that
// did not open shows as an empty string.
std::wstring g_thicknessRun;

void RecordThicknessNewRun(double start, double end, const HDM::CHthnDataArray& records, const CString& stakeCode,
                           const CString& path) {
    CString run;
    // The records are reduced to their count, which is enough to tell a file that was read (2 for
    // K) from none (0).
    run.Format(L"start=%g end=%g records=%d stakeCode=%s path=%s", start, end, static_cast<int>(records.GetSize()),
               stakeCode.GetString(), path.GetString());
    g_thicknessRun = run.GetString();
}

TEST_F(RoadPickTest, TheLayerThicknessDialogGetsTheRoadsFileInTheNewerFormOrFreeInput) {
    Roads({L"K"});
    RoadLine(L"K", 0, 250);
    RoadLine(L"B", 0, 80, kPickY + 50);
    HDM::CHthDataArray older;
    older.Add(HDM::CHthData(0, 100, 0.5));
    older.Add(HDM::CHthData(100, 250, 0.3));
    ASSERT_TRUE(HDM::WriteHthFile(L"T:\\Prj\\K.hth", older));
    // The older .hth file is registered under the kind of the newer one. The dialog is expected to
    // get both of its records, but with the path K.hthn.
    ASSERT_TRUE(CProjManager::SetFilePath(CProjManager::eHthn, L"K", L"T:\\Prj\\K.hth"));
    // This replaces the whole set, the slope style recorder included. The set in force is kept and
    // put back at the end, before TearDown restores the one from before SetUp.
    sectionwork::shell::OpenerEditors editors;
    editors.thicknessDialog = RecordThicknessNewRun;
    const sectionwork::shell::OpenerEditors previous = sectionwork::shell::SetOpenerEditors(editors);
    const struct {
        const char* name;
        std::wstring answers;
        const wchar_t* run; // null: no dialog
    } rows[] = {
        {"the main road's older file", L"\n", L"start=0 end=250 records=2 stakeCode=K path=T:\\Prj\\K.hthn"},
        {"a road without a file", At(40, 50) + L"\n", L"start=0 end=80 records=0 stakeCode=B path=T:\\Prj\\B.hthn"},
        {"free input", L"z\n", L"start=-1e+30 end=1e+30 records=0 stakeCode= path="},
    };
    for (const auto& row : rows) {
        g_thicknessRun.clear();
        Script(row.answers);
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defhhthd_new)", nullptr)) << row.name;
        EXPECT_EQ(g_thicknessRun, row.run) << row.name;
    }
    sectionwork::shell::SetOpenerEditors(previous);
}

// Needs no roads or lines, because "z" chooses free input. SetUp leaves the thickness editor
// unset, so the module's own dialog comes up.
TEST_F(RoadPickTest, TheLayerThicknessFunctionOpensTheDialogItself) {
    ui::ScriptedDriver driver;
    ui::SetDriver(&driver);
    Script(L"z\n");
    // Queued after the prompt's answer and before the call, since the call does not return until
    // the dialog has closed.
    platform::Interaction::Instance().Push(L"click 2");
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_defhhthd_new)", nullptr));
    ui::SetDriver(nullptr);
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"换土层厚度定义") != std::wstring::npos;
    EXPECT_TRUE(shown);
}

TEST_F(RoadPickTest, TheSlopeStyleFunctionOpensTheSlopeParameterDialogOnTheRoad) {
    m_expectDry = true;
    // Takes out the recorder that SetUp installed so that the real dialog opens; the empty
    // g_roadPickRuns at the end confirms it.
    sectionwork::shell::SetOpenerEditors({});
    Roads({L"K"});
    RoadLine(L"K", 0, 250);
    suitetest::OnOpenDriver<CSlopeStyleDefineDlg> driver;
    // The members are checked while the dialog is open. EXPECT is used throughout because an
    // ASSERT would leave the lambda before the OK click and the dialog would not be closed.
    driver.onOpen = [](CSlopeStyleDefineDlg& open) {
        EXPECT_EQ(open.m_strStakeCode, CString(L"K"));
        EXPECT_EQ(open.m_strPath, CString(L"T:\\Prj\\K.spd"));
        EXPECT_EQ(open.m_dMinStake, 0);
        EXPECT_EQ(open.m_dMaxStake, 250);
        EXPECT_TRUE(open.m_bSymmetric);
        EXPECT_EQ(open.m_nMode, 1);
        EXPECT_EQ(open.m_listSegments.GetItemCount(), 1);
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(open, suitetest::step::Click(CSlopeStyleDefineDlg::IDC_SSD_OK), &error))
            << platform::WideToUtf8(error);
    };
    ui::SetDriver(&driver);
    Script(L"\n");
    EXPECT_TRUE(suitetest::EvalLisp(L"(hdm_defineslpstyle)", nullptr));
    // Confirming may leave updates queued. They are run until none is left, while the driver is
    // still set.
    while (CDynUpdate::RunPending()) {
    }
    ui::SetDriver(nullptr);
    HDM::CNewRoadSpd back;
    int mode = 0;
    ASSERT_TRUE(HDM::ReadSpdFile(L"T:\\Prj\\K.spd", back, mode)) << "\"确定\" wrote the road's file";
    // back was built without a range, so 0 to 250 can only have come from the file just read.
    EXPECT_TRUE(back.IsEqualWith(HDM::CNewRoadSpd(0, 250)));
    CString registered;
    // Besides writing the file, OK has to register its path for the road. The comparison ignores
    // case, as Windows paths do.
    EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eSpd, L"K", registered, true));
    EXPECT_EQ(registered.CompareNoCase(L"T:\\Prj\\K.spd"), 0);
    EXPECT_TRUE(g_roadPickRuns.empty());
}

} // namespace
