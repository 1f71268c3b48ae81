// The retaining-wall entries: the road or side each asks for and what it
// hands the wall dialogs (recorded by doubles of the dialogs and the side
// chooser), the test wall section drawn by hdmtest, the commands of the wall
// elevation window and the summary table, and the wall sheets' dimension
// style.
#include "sectiontest.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "sectionwork/wallelev/limiandesign.h"

#include "dialogs.h"
#include "walls.h"

#include "roadcore/model/stakedef.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"

#include <string>
#include <vector>

namespace {

// The elevation design window that is open, and for which side.
enum class ElevationWindow { kNone, kLeft, kRight };

// Reads the global window pointer, where null means no window is open. The window outlives the
// Lisp call that opened it, so tests look here after the call has returned.
ElevationWindow OpenElevationWindow() {
    if (g_pDtqLiMianSheJiDlg == nullptr) return ElevationWindow::kNone;
    return g_pDtqLiMianSheJiDlg->IsLeft() ? ElevationWindow::kLeft : ElevationWindow::kRight;
}

// The main road's start, and the point given to hdmtest as the wall's position.
constexpr double kWallX = 500000, kWallY = 3000000;

// What passes between a test and the two dialog doubles: the doubles append to runs, while
// chooserAnswer, side and file are set by the test beforehand and handed back by the chooser's
// double.
struct WallSeen {
    std::vector<std::wstring> runs;
    int chooserAnswer = IDOK;
    int side = 0;
    std::wstring file;
};
WallSeen g_wallSeen;

// Joins the name and the values with single spaces, so a run can be compared as one text: the name
// CSelLeftRightDlg with mode=1 and stakeCode=K gives "CSelLeftRightDlg mode=1 stakeCode=K".
std::wstring WallRun(const wchar_t* name, const std::vector<std::wstring>& values) {
    std::wstring run = name;
    for (const std::wstring& value : values)
        run += L" " + value;
    return run;
}

// Answers IDOK without showing anything, so the code under test carries on as if the user had
// accepted the dialog.
int RecordWallDialog(const wchar_t* name, const std::vector<std::wstring>& values) {
    g_wallSeen.runs.push_back(WallRun(name, values));
    return IDOK;
}

// Fills in choice and text even when the answer is IDCANCEL. A cancelled row therefore also shows
// that the caller goes by the return value and not by the side it was handed.
int RecordWallChooser(const wchar_t* name, const std::vector<std::wstring>& values, int& choice,
                      std::wstring& text) {
    g_wallSeen.runs.push_back(WallRun(name, values));
    choice = g_wallSeen.side;
    text = g_wallSeen.file;
    return g_wallSeen.chooserAnswer;
}

// Loads the module and puts the recording doubles in place of its dialogs and choosers. A test
// that wants the real dialog sets that runner to nullptr and drives the dialog by Script steps;
// TearDown puts the earlier runners back either way.
class WallEntryTest : public sectiontest::SectionProjectTest {
protected:
    void SetUp() override {
        SectionProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sectionwork"), RTNORM) << acrxDynamicLinker->lastError();
        AddLayer(L"AXIS");
        // The record is global, so answers and runs left by the previous test have to be wiped.
        g_wallSeen = WallSeen{};
        m_previousDialogs = sectionwork::shell::SetSectionDialogRunner(RecordWallDialog);
        m_previousChoosers = sectionwork::shell::SetSectionChooserRunner(RecordWallChooser);
    }
    void TearDown() override {
        // The runners are put back while the module is still loaded, before the unload below.
        sectionwork::shell::SetSectionDialogRunner(m_previousDialogs);
        sectionwork::shell::SetSectionChooserRunner(m_previousChoosers);
        if (acrxDynamicLinker->isModuleLoaded(L"sectionwork")) acedArxUnload(L"sectionwork");
        SectionProjectTest::TearDown();
    }
    // Draws a straight line of the given length on AXIS and makes it road K, staked from 0 to
    // length.
    static void MainRoad(double length) {
        auto* line = new AcDbLine(AcGePoint3d(kWallX, kWallY, 0), AcGePoint3d(kWallX + length, kWallY, 0));
        line->setLayer(L"AXIS");
        AcDbObjectId id;
        ASSERT_EQ(KV::Append(line, id), Acad::eOk);
        // The line has to be closed before WriteStakeDef, which gets it by its id: an object still
        // open for write cannot be opened again.
        line->close();
        ASSERT_TRUE(DL::WriteStakeDef(id, L"K", L"路", 0, length, 1, false));
    }

    sectionwork::shell::SectionDialogRunner m_previousDialogs = nullptr;
    sectionwork::shell::SectionChooserRunner m_previousChoosers = nullptr;
};

// The runs are compared as whole texts, so the four decimals and the empty stakeCode and path of
// free input count too. On Esc no dialog may run, yet the Lisp call still succeeds.
TEST_F(WallEntryTest, TheWallDesignDialogGetsTheRoadOrFreeInput) {
    m_expectDry = true;
    Roads({L"K"});
    MainRoad(250);
    const struct {
        const char* name;
        const wchar_t* answers; // null: none (Esc)
        const wchar_t* run;     // null: no dialog
    } rows[] = {
        {"the main road", L"\n", L"CDtqDesignDlg free=0 start=0.0000 end=250.0000 stakeCode=K path=T:\\Prj\\K.dtq"},
        {"free input", L"Z\n", L"CDtqDesignDlg free=1 start=-999999999.0000 end=99999999.0000 stakeCode= path="},
        {"Esc", nullptr, nullptr},
    };
    for (const auto& row : rows) {
        // Each row expects just its own runs, so those of the row before are dropped.
        g_wallSeen.runs.clear();
        if (row.answers != nullptr) Script(row.answers);
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqdesign)", nullptr)) << row.name;
        if (row.run == nullptr)
            EXPECT_TRUE(g_wallSeen.runs.empty()) << row.name;
        else
            EXPECT_EQ(g_wallSeen.runs, std::vector<std::wstring>{row.run}) << row.name;
    }
}

// Side 1 is the right and 0 the left; the joints dialog turns this round, so side 0 arrives there
// as left=1. The elevation design asks with mode=1 and then opens its window, while the joints ask
// with mode=3 and pass the chosen file on to a second dialog. The output settings ask for no side.
TEST_F(WallEntryTest, TheSideChoosersOpenTheElevationWindowAndTheExpansionJointsForTheSideChosen) {
    Roads({L"K"});
    const struct {
        const char* name;
        const wchar_t* call;
        int answer;
        int side;
        std::vector<std::wstring> runs;
        ElevationWindow window = ElevationWindow::kNone;
    } rows[] = {
        {"elevation design, right", L"(dlhdm_dtqlimiandesign)", IDOK, 1,
         {L"CSelLeftRightDlg mode=1 stakeCode=K"}, ElevationWindow::kRight},
        {"elevation design, left", L"(dlhdm_dtqlimiandesign)", IDOK, 0,
         {L"CSelLeftRightDlg mode=1 stakeCode=K"}, ElevationWindow::kLeft},
        {"elevation design, cancelled", L"(dlhdm_dtqlimiandesign)", IDCANCEL, 0,
         {L"CSelLeftRightDlg mode=1 stakeCode=K"}},
        {"expansion joints, left", L"(dlhdm_dtqlimianssf)", IDOK, 0,
         {L"CSelLeftRightDlg mode=3 stakeCode=K", L"CDtqLiMianSSFDlg left=1 file=T:\\Prj\\K.dtqLM"}},
        {"expansion joints, cancelled", L"(dlhdm_dtqlimianssf)", IDCANCEL, 0,
         {L"CSelLeftRightDlg mode=3 stakeCode=K"}},
        {"output settings", L"(dlhdm_dtqlimianset)", IDOK, 0, {L"CDtqLiMianSetDlg"}},
    };
    for (const auto& row : rows) {
        g_wallSeen.runs.clear();
        g_wallSeen.chooserAnswer = row.answer;
        g_wallSeen.side = row.side;
        g_wallSeen.file = L"T:\\Prj\\K.dtqLM";
        // The opened window tells that the project has no wall size database.
        if (row.window != ElevationWindow::kNone) Script(L"OK");
        EXPECT_TRUE(suitetest::EvalLisp(row.call, nullptr)) << row.name;
        EXPECT_EQ(g_wallSeen.runs, row.runs) << row.name;
        EXPECT_EQ(OpenElevationWindow(), row.window) << row.name;
        // Closed after each row; otherwise the window of a left or right row would still be found
        // by the cancelled row after it.
        CloseDtqElevationDesign();
    }
}

TEST_F(WallEntryTest, TheElevationDesignStartsFromTheStartDialogOnTheSideChosen) {
    Roads({L"K"});
    // With no chooser double the real start dialog runs and takes the scripted steps. The left row
    // chooses no side and just presses ok, so it also checks that the dialog starts on the left.
    sectionwork::shell::SetSectionChooserRunner(nullptr);
    const struct {
        const char* name;
        const wchar_t* steps;
        ElevationWindow window;
    } rows[] = {
        // The opened window tells that the project has no wall size database.
        {"right", L"choose 495 =右侧\nok\nOK", ElevationWindow::kRight},
        {"left", L"ok\nOK", ElevationWindow::kLeft},
        {"cancelled", L"cancel", ElevationWindow::kNone},
    };
    for (const auto& row : rows) {
        Script(row.steps);
        EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqlimiandesign)", nullptr)) << row.name;
        EXPECT_EQ(OpenElevationWindow(), row.window) << row.name;
        CloseDtqElevationDesign();
    }
}

TEST_F(WallEntryTest, TheOutputSettingsFunctionRunsTheSettingsDialog) {
    sectionwork::shell::SetSectionDialogRunner(nullptr);
    // Only the scale is in the file beforehand. After OK it must still be 300, while the joint
    // spacing, which was missing, must have been written with its value of 10.
    suitetest::WriteText(sectiontest::kSectionProjectIni, L"[挡土墙平立面出图]\r\n竖向比例=300\r\n");
    Script(L"ok");
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqlimianset)", nullptr));
    EXPECT_EQ(DL::GetIniVal(L"竖向比例", L"", L"挡土墙平立面出图"), CString(L"300"));
    EXPECT_EQ(DL::GetIniVal(L"伸缩缝间距", L"", L"挡土墙平立面出图"), CString(L"10")) << "OK writes every key";
}

TEST_F(WallEntryTest, TheExpansionJointsFunctionRunsTheJointsDialogOnTheSideChosen) {
    Roads({L"K"});
    // One segment from 100 to 130 without joints, written as the right side: the third argument of
    // the write and read calls tells the left side from the right.
    Dtq::CLiMianResult result;
    Dtq::CLiMianData segment;
    segment.m_dSZh = 100;
    segment.m_dEZh = 130;
    result.m_arrLiMian.Add(segment);
    ASSERT_TRUE(Dtq::WriteDtqLiMianFile(L"T:\\Prj\\K.DtqLM", result, false, false));
    // Only the dialog's double is taken away. The chooser's double stays and answers with the
    // right side and the file written above, so the script drives the joints dialog alone.
    sectionwork::shell::SetSectionDialogRunner(nullptr);
    g_wallSeen.chooserAnswer = IDOK;
    g_wallSeen.side = 1;
    g_wallSeen.file = L"T:\\Prj\\K.DtqLM";
    Script(L"ok\nOK\ncancel");
    EXPECT_TRUE(suitetest::EvalLisp(L"(dlhdm_dtqlimianssf)", nullptr));
    // Read into a fresh result, so the three joints counted below must come from the file. They
    // are there although the script's last step is a cancel.
    Dtq::CLiMianResult saved;
    ASSERT_TRUE(Dtq::ReadDtqLiMianFile(L"T:\\Prj\\K.DtqLM", saved, false, false));
    ASSERT_EQ(saved.m_arrLiMian.GetSize(), 1);
    EXPECT_EQ(saved.m_arrLiMian[0].m_arrSSFZh.GetSize(), 3) << "the right side's joints generated and saved";
}

// A number from 1 to 4 draws two polylines and a circle, and Enter counts as 1. With 7 the point
// is still asked for and its circle drawn, but no wall. The last row answers the number alone and
// gives no point, so nothing may appear.
TEST_F(WallEntryTest, TheTestWallIsDrawnAtThePointAndACancelledPointDrawsNothing) {
    m_expectDry = true;
    const std::wstring point = std::to_wstring(kWallX) + L"," + std::to_wstring(kWallY);
    const struct {
        const char* name;
        std::wstring answers;
        std::size_t polylines;
        std::size_t circles;
    } rows[] = {
        {"left fill", L"1\n" + point + L"\n", 2, 1},
        {"right cut", L"4\n" + point + L"\n", 2, 1},
        {"Enter keeps 1", L"\n" + point + L"\n", 2, 1},
        {"another number", L"7\n" + point + L"\n", 0, 1},
        {"the point cancelled", L"2\n", 0, 0},
    };
    for (const auto& row : rows) {
        // Clears the drawing, because the counts below cover the whole of it.
        Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
        Script(row.answers);
        EXPECT_TRUE(suitetest::EvalLisp(L"(hdmtest)", nullptr)) << row.name;
        EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db()).size(), row.polylines) << row.name;
        const std::vector<AcDbObjectId> circles = suitetest::EntitiesOf<AcDbCircle>(Db());
        ASSERT_EQ(circles.size(), row.circles) << row.name;
        for (const AcDbObjectId id : circles) {
            AcDbCircle* circle = nullptr;
            ASSERT_EQ(acdbOpenObject(circle, id, AcDb::kForRead), Acad::eOk);
            // These checks are EXPECTs so that a failure still reaches the close below.
            EXPECT_EQ(circle->radius(), 5) << row.name;
            EXPECT_TRUE(circle->center().isEqualTo(AcGePoint3d(kWallX, kWallY, 0))) << row.name;
            circle->close();
        }
    }
}

TEST_F(WallEntryTest, TheTestFillWallStandsOutFromThePointOnTheSideChosen) {
    // The test wall (仰斜式, top b1 0.95 m, positioned 0.5 m along it from
    // the back's top corner) in fill: its design line runs from the point
    // the remaining 0.45 m outward to the face's top corner, to the left for
    // the left side, then down the face; the outline holds that corner and
    // its back (0.95 m further in) lies toward the road.
    m_expectDry = true;
    const std::wstring point = std::to_wstring(kWallX) + L"," + std::to_wstring(kWallY);
    const struct {
        const char* name;
        const wchar_t* choice;
        // The sign of outward along x: -1 to the left, 1 to the right. For the right side the
        // face's corner is expected at x 500000.45 and the back's at 499999.5; for the left side
        // they are 499999.55 and 500000.5.
        double outward;
    } rows[] = {
        {"left fill", L"1", -1},
        {"right fill", L"2", 1},
    };
    for (const auto& row : rows) {
        Eval(L"(command \"_.erase\" (ssget \"X\") \"\")");
        Script(std::wstring(row.choice) + L"\n" + point + L"\n");
        EXPECT_TRUE(suitetest::EvalLisp(L"(hdmtest)", nullptr)) << row.name;
        std::vector<std::vector<AcGePoint2d>> lines;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            std::vector<AcGePoint2d> points(line.numVerts());
            for (unsigned i = 0; i < line.numVerts(); ++i)
                line.getPointAt(i, points[i]);
            lines.push_back(points);
        });
        // Both lines are indexed below, so the test has to stop here on another count.
        ASSERT_EQ(lines.size(), 2u) << row.name;
        const AcGePoint2d at(kWallX, kWallY);
        // The polylines may come in either order. The design line is told from the outline by its
        // first vertex, which lies at the picked point.
        const bool first = lines[0].front().isEqualTo(at);
        const std::vector<AcGePoint2d>& faces = first ? lines[0] : lines[1];
        const std::vector<AcGePoint2d>& outline = first ? lines[1] : lines[0];
        ASSERT_GE(faces.size(), 3u) << row.name;
        const AcGePoint2d corner(kWallX + row.outward * 0.45, kWallY);
        EXPECT_TRUE(faces[1].isEqualTo(corner)) << row.name << " " << faces[1].x - kWallX;
        bool held = false, back = false;
        // Looks through all vertices, so it does not matter at which corner the outline starts or
        // which way round it runs.
        for (const AcGePoint2d& p : outline) {
            held = held || p.isEqualTo(corner);
            back = back || p.isEqualTo(AcGePoint2d(corner.x - row.outward * 0.95, kWallY));
        }
        EXPECT_TRUE(held) << row.name;
        EXPECT_TRUE(back) << row.name;
        // The face goes down to the foot, outward of its top corner (the
        // wall leans into its fill).
        EXPECT_LT(faces.back().y, kWallY - 4) << row.name;
        // Multiplying by outward lets one comparison serve both sides: on the left the foot's x is
        // smaller than the corner's, and the product is again positive.
        EXPECT_GT(row.outward * (faces.back().x - corner.x), 0) << row.name;
    }
}

TEST_F(WallEntryTest, TheSummaryTableKeepsTheSnapModeAndLayerAndTheWindowCommandsDoNothingWithoutTheWindow) {
    AddLayer(L"WORK");
    // The layer and snap mode are set to values of the test's own, so that a command which changes
    // them without putting them back is noticed below.
    KV::SetCADVar(L"CLAYER", L"WORK");
    KV::SetCADVar(L"OSMODE", 33);
    const std::size_t entities = suitetest::Entities(Db()).size();
    suitetest::CommandLineText();
    Script(L"\n"); // the right side; the drawing has no main road to table
    sectionwork::shell::DtqYlbCommand();
    EXPECT_NE(suitetest::CommandLineText().find(L"回车 右侧挡墙 /L 左侧挡墙"), std::wstring::npos);
    // These three are called with no elevation window open and must return without drawing or
    // changing the settings.
    sectionwork::shell::DelLmctCommand();
    sectionwork::shell::DtqModiCommand();
    sectionwork::shell::DrawDtqChaoTuCommand();
    EXPECT_EQ(KV::GetCADIntVar(L"OSMODE"), 33);
    EXPECT_EQ(KV::GetCADStrVar(L"CLAYER"), CString(L"WORK"));
    EXPECT_EQ(suitetest::Entities(Db()).size(), entities);
}

// Between the two calls the text height is changed to 0.7. The second call must return the same
// record with 0.7 still in it; the other values checked are those the first call gave the style.
TEST_F(WallEntryTest, TheWallSheetsDimensionStyleIsMadeOnceWithItsValues) {
    const AcDbObjectId first = sectionwork::shell::EnsureDtqDimStyle();
    ASSERT_FALSE(first.isNull());
    {
        AcDbDimStyleTableRecord* style = nullptr;
        ASSERT_EQ(acdbOpenObject(style, first, AcDb::kForWrite), Acad::eOk);
        style->setDimtxt(0.7); // a user's change stays
        // Closed before the second call, which could not open the record while it is held for
        // write.
        style->close();
    }
    EXPECT_EQ(sectionwork::shell::EnsureDtqDimStyle(), first);
    AcDbDimStyleTableRecord* style = nullptr;
    ASSERT_EQ(acdbOpenObject(style, first, AcDb::kForRead), Acad::eOk);
    // Exact comparison works here because the value is stored and read back without arithmetic.
    EXPECT_EQ(style->dimtxt(), 0.7);
    EXPECT_EQ(style->dimasz(), 0.2);
    EXPECT_EQ(style->dimexe(), 0.2);
    EXPECT_EQ(style->dimexo(), 0);
    EXPECT_EQ(style->realVar(43), 1.5);
    EXPECT_EQ(style->dimtad(), 1);
    EXPECT_FALSE(style->dimtih());
    EXPECT_FALSE(style->dimtoh());
    EXPECT_EQ(style->dimgap(), 0.2);
    EXPECT_EQ(style->dimdec(), 0);
    EXPECT_EQ(style->intVar(272), 3);
    EXPECT_EQ(style->intVar(174), 1);
    EXPECT_EQ(style->intVar(172), 1);
    EXPECT_EQ(style->dimclre().colorIndex(), 1);
    EXPECT_EQ(style->dimclrd().colorIndex(), 1);
    EXPECT_EQ(style->dimclrt().colorIndex(), 4);
    EXPECT_FALSE(style->dimtxsty().isNull());
    style->close();
}

} // namespace
