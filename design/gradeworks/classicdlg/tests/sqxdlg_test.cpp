// The classic grade design dialog in a session: opened by (arx_sqxdsgn)
// beside the vertical section design dialog, its settings, its list, saving
// the design elevation file, and the exit and the close box.
#include "classictest.h"

#include "gradeworks/classicdlg/sqxdlg.h"
#include "gradeworks/designdlg/sectiondesigndlg.h"

#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "testkit/dialogsteps.h"
#include "testkit/drawing.h"

#include "commonkit/fileutil.h"
#include "commonkit/folders.h"
#include "commonkit/regkey.h"
#include "testing/oracle.h"
#include "testkit/workbooks.h"

#include "base/codepage.h"
#include "base/crt.h"
#include "base/winconst.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "rx/dynlinker.h"
#include "ui/driver.h"
#include "win/files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using classictest::CSqxDlg;
using classictest::SqxDlg;
using classictest::SqxDlgTest;

// The argument 1 counts only when the command creates the dialog. On a living dialog the same
// object comes back and the minimum length stays hidden, while the fresh opening after the exit
// shows it.
TEST_F(SqxDlgTest, ArxSqxdsgnOpensOneClassicDialogBesideTheSectionDesign) {
    Eval(L"(zdm_design)");
    ASSERT_NE(gradeworks::designdlg::VerticalSectionDesignDlg(), nullptr);
    CSqxDlg& dialog = Open();
    EXPECT_EQ(&Open(L"(arx_sqxdsgn 1)"), &dialog);
    EXPECT_NE(gradeworks::designdlg::VerticalSectionDesignDlg(), nullptr);
    EXPECT_FALSE(dialog.GetDlgItem(CSqxDlg::IDC_MIN_LENGTH)->IsWindowVisible());
    EXPECT_EQ(dialog.m_strStakeCode, L"R1");
    EXPECT_EQ(dialog.m_strZrgFile, L"T:\\Prj\\R1.bgz");
    // In a freshly opened dialog without a design the point commands and the save are disabled,
    // and the sketch button is already enabled.
    for (int id : {CSqxDlg::IDC_PULL_GRADE, CSqxDlg::IDC_VERTICAL_CURVE, CSqxDlg::IDC_DELETE_GCP, CSqxDlg::IDC_ADD_GCP,
                   CSqxDlg::IDC_SIGHT_DISTANCE, CSqxDlg::IDC_SAVE})
        EXPECT_FALSE(dialog.GetDlgItem(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(dialog.GetDlgItem(CSqxDlg::IDC_DRAW_SKETCH)->IsWindowEnabled());
    Script(L"no"); // the project has no design file: the question comes
    // The answer is queued before the click because the question is asked while the click is still
    // being handled.
    Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
    ASSERT_EQ(SqxDlg(), nullptr);
    CSqxDlg& shown = Open(L"(arx_sqxdsgn 1)");
    EXPECT_TRUE(shown.GetDlgItem(CSqxDlg::IDC_MIN_LENGTH_LABEL)->IsWindowVisible());
}

TEST_F(SqxDlgTest, OpensModifiedExactlyWithoutADesignFile) {
    EXPECT_TRUE(Open().m_bModified);
    // Open hands back a living dialog, so the first one has to go before the second opening can
    // look for the design file.
    ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    UseDesignFile();
    CSqxDlg& dialog = Open();
    EXPECT_FALSE(dialog.m_bModified);
    EXPECT_EQ(dialog.m_strSjgFile, L"T:\\Prj\\R1.bgs");
}

TEST_F(SqxDlgTest, TheMinimumLengthIsStoredWithoutTrailingZeros) {
    UseDesignFile();
    // Typed 2.500 loses its two zeros and is kept as 2.5; 2 has no decimals to lose, and 0.125 has
    // no zero at its end.
    const struct {
        const wchar_t* typed;
        const wchar_t* stored;
    } rows[] = {{L"2.500", L"2.5"}, {L"2", L"2"}, {L"0.125", L"0.125"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.typed));
        CSqxDlg& dialog = Open(L"(arx_sqxdsgn 1)");
        Step(dialog, suitetest::step::Set(CSqxDlg::IDC_MIN_LENGTH, row.typed));
        Step(dialog, suitetest::step::Check(CSqxDlg::IDC_ELEV_BAND));
        // The exit is what stores the settings. It asks nothing here, since a dialog opened with a
        // design file starts unmodified, and so no answer is scripted.
        Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
        ASSERT_EQ(SqxDlg(), nullptr);
        CSqxDlg& again = Open(L"(arx_sqxdsgn 1)");
        CString stored;
        // The stored text and the loaded member are checked separately: 2.500 must be kept as the
        // text 2.5 and also arrive in the next dialog as the number 2.5.
        ASSERT_TRUE(again.GetDialogData(L"m_dRRMinPC", stored));
        EXPECT_EQ(stored, row.stored);
        EXPECT_DOUBLE_EQ(again.m_dRRMinPC, _wtof(row.stored));
        EXPECT_TRUE(again.m_bBiaoGao);
        // Without this the next row would get this dialog back instead of one that loads its
        // settings anew.
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxDlgTest, TheListShowsEveryPointWithCurveElementsAtTheInteriorOnes) {
    UseDesignFile();
    CSqxDlg& dialog = Open();
    EXPECT_EQ(dialog.m_listGcp.GetHeaderCtrl()->GetItemCount(), 10);
    // The points go straight into the dialog's data, past its commands, so the list knows nothing
    // of them until FillGcpList runs.
    dialog.m_sjgFile = ThreePoints();
    dialog.FillGcpList();
    ASSERT_EQ(dialog.m_listGcp.GetItemCount(), 3);
    EXPECT_EQ(dialog.m_listGcp.GetItemText(0, 0), L"1000.000");
    EXPECT_EQ(dialog.m_listGcp.GetItemText(0, 1), L"100.000");
    // Columns count from 0: 3 is the curve radius, 5 and 7 are the grades before and after the
    // point, 8 and 9 the external distance and the tangent length.
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 3), L"3000.000");
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 5), L"1.667");
    EXPECT_EQ(dialog.m_listGcp.GetItemText(1, 7), L"-1.250");
    double r = 0, e = 0, t = 0;
    ASSERT_TRUE(dialog.m_sjgFile.ZdmGetRET(1, r, e, t));
    // The list shows magnitudes with three decimals, so the sign is dropped and the value rounded
    // before comparing: -0.98765 would have to read 0.988.
    EXPECT_DOUBLE_EQ(_wtof(dialog.m_listGcp.GetItemText(1, 8)), std::round(std::fabs(e) * 1000) / 1000);
    EXPECT_DOUBLE_EQ(_wtof(dialog.m_listGcp.GetItemText(1, 9)), std::round(std::fabs(t) * 1000) / 1000);
    // The first and last points carry no curve, so beyond stake and elevation, columns 0 and 1,
    // their cells stay empty.
    for (int row : {0, 2})
        for (int column = 2; column < 10; ++column)
            EXPECT_TRUE(dialog.m_listGcp.GetItemText(row, column).IsEmpty()) << row << " " << column;
    // Removing from the back keeps index 1 valid for the second call. The single point left gives
    // an empty list, not a list of one row.
    dialog.m_sjgFile.gradePoints.RemoveAt(2);
    dialog.m_sjgFile.gradePoints.RemoveAt(1);
    dialog.FillGcpList();
    EXPECT_EQ(dialog.m_listGcp.GetItemCount(), 0);
    // The combo shows each reference point by its stake with three decimals, so 1300.5 reads
    // 1300.500, and the fill selects the first entry.
    dialog.m_arrRfd.Add(ZDM::CRfdData(1100, 102, L"桥"));
    dialog.m_arrRfd.Add(ZDM::CRfdData(1300.5, 103, L""));
    dialog.FillRefPointCombo();
    CComboBox* combo = static_cast<CComboBox*>(dialog.GetDlgItem(CSqxDlg::IDC_REFPOINT));
    ASSERT_EQ(combo->GetCount(), 2);
    EXPECT_EQ(combo->GetCurSel(), 0);
    CString second;
    combo->GetLBText(1, second);
    EXPECT_EQ(second, L"1300.500");
}

// The list's export shows it in the spreadsheet and keeps it: the command
// line names the workbook, in the work folder, whose first row openpyxl
// reads as the ten titles and the rows below as the list's ten columns.
TEST_F(SqxDlgTest, TheExportKeepsTheListsWorkbookAndNamesIt) {
    const std::string python = platform::test::PythonWithModule("openpyxl");
    if (python.empty()) SUITE_ORACLE_MISSING("python3-openpyxl");
    UseDesignFile();
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    dialog.FillGcpList();
    ASSERT_TRUE(KV::SetRegWorkDir(L"T:\\Work"));
    CString work;
    ASSERT_TRUE(KV::GetWorkDir(work));
    // Takes what has been printed so far, so that the next call returns only the export's own
    // output.
    Printed();
    Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXPORT));
    const std::wstring kept = suitetest::SavedTableNamed(Printed());
    ASSERT_FALSE(kept.empty()) << "the command line names the workbook";
    // rfind with position 0 can match only at the start, so this asks whether the workbook's path
    // begins with the work folder.
    EXPECT_EQ(kept.rfind(work.GetString(), 0), 0u) << platform::WideToUtf8(kept);
    const suitetest::XlsxSheet sheet = suitetest::ReadXlsxSheet(python, kept);
    // The expected rows are read from the list control and not from the points, so the workbook
    // must hold the very text that is displayed, rounding and empty cells included.
    std::vector<std::vector<std::wstring>> rows(static_cast<std::size_t>(dialog.m_listGcp.GetItemCount()));
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int c = 0; c < 10; ++c)
            rows[row].emplace_back(dialog.m_listGcp.GetItemText(static_cast<int>(row), c).GetString());
    suitetest::ExpectXlsxSheetHoldsTable(sheet,
                                         {L"桩号", L"变坡点标高", L"路面标高", L"竖曲线半径", L"前直线长", L"前坡度",
                                          L"后直线长", L"后坡度", L"外距", L"切线长"},
                                         rows);
}

TEST_F(SqxDlgTest, SavingTwiceOnlyReportsTheSecondTime) {
    RecordProjectFiles(9501);
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    Script(L"file T:\\Prj\\R1.bgs");
    // The first save asks for a file name, writes, clears the modified flag, remembers the path
    // and enters the file in the project index under the road's code.
    ASSERT_TRUE(dialog.SaveDesignFile());
    EXPECT_FALSE(dialog.m_bModified);
    EXPECT_EQ(dialog.m_strSjgFile, L"T:\\Prj\\R1.bgs");
    // The test never calls FillGcpList here, so the three rows come from the saving itself.
    EXPECT_EQ(dialog.m_listGcp.GetItemCount(), 3);
    CString registered;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, true));
    EXPECT_EQ(registered, L"T:\\Prj\\R1.bgs");
    EXPECT_EQ(gradetest::ProjectFilesGiven(), std::vector<std::wstring>{L"T:\\Prj\\R1.bgs"});
    // Marks the transcript's present end, so that Shown looks only at what the second save adds.
    const size_t from = TranscriptSize();
    Script(L"ok");
    // With nothing modified the save reports that the data are already stored and still returns
    // true. The count of project files stays at 1, so the file is not handed over a second time.
    EXPECT_TRUE(dialog.SaveDesignFile());
    EXPECT_TRUE(Shown(L"数据已经保存!", from));
    EXPECT_EQ(gradetest::ProjectFilesGiven().size(), 1U);
}

TEST_F(SqxDlgTest, AFailedWriteIsSaidAndTheDesignStaysModified) {
    m_checkMessageBoxes = false;
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    // The two answers are used in order: the file name for the file dialog, then ok for the
    // message about the failure.
    Script(L"file T:\\Nowhere\\x.bgs\nok");
    EXPECT_FALSE(dialog.SaveDesignFile());
    EXPECT_TRUE(Shown(L"保存失败"));
    // The flag must outlive a failed write, because the exit asks its save question on the
    // strength of it.
    EXPECT_TRUE(dialog.m_bModified);
    EXPECT_FALSE(CProjManager::FileExist(CProjManager::eBgs, L"R1"));
    // The exit's "是" with the failed write keeps the dialog.
    Script(L"yes\nfile T:\\Nowhere\\x.bgs\nok");
    Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
    EXPECT_EQ(SqxDlg(), &dialog);
}

TEST_F(SqxDlgTest, TheSaveQuestionOfTheExitAndTheCloseBox) {
    // Each line of answers serves one prompt, so "yes" is followed by the file dialog's own
    // answer. A cancel at either prompt keeps the dialog and writes nothing.
    const struct {
        const char* label;
        bool closeBox;
        const wchar_t* answers;
        bool stays;
        bool saved;
    } rows[] = {
        {"exit, cancel", false, L"cancel", true, false},
        {"exit, yes, file dialog cancelled", false, L"yes\ncancel", true, false},
        {"exit, yes, saved", false, L"yes\nfile T:\\Prj\\R1.bgs", false, true},
        {"exit, no", false, L"no", false, false},
        {"close box, cancel", true, L"cancel", true, false},
        {"close box, yes, file dialog cancelled", true, L"yes\ncancel", true, false},
        {"close box, yes, saved", true, L"yes\nfile T:\\Prj\\R1.bgs", false, true},
        {"close box, no", true, L"no", false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        ::DeleteFile(L"T:\\Prj\\R1.bgs");
        // The file an earlier row saved has just been deleted, so this opening finds no design and
        // starts modified. Without that the save question would not come.
        CSqxDlg& dialog = Open();
        ASSERT_TRUE(dialog.m_bModified);
        dialog.m_sjgFile = ThreePoints();
        // The stored 2 and the typed 7 differ on purpose: whichever value the next dialog finds
        // tells whether closing stored the settings.
        dialog.SetDialogData(L"m_nGridHJM", static_cast<DWORD>(2));
        Step(dialog, suitetest::step::Set(CSqxDlg::IDC_GRID_H_COUNT, L"7"));
        const size_t from = TranscriptSize();
        Script(row.answers);
        if (row.closeBox)
            dialog.SendMessage(WM_CLOSE);
        else
            Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
        EXPECT_TRUE(Shown(L"设计结果尚未保存，要保存吗?", from));
        EXPECT_EQ(SqxDlg() != nullptr, row.stays);
        EXPECT_EQ(KV::IsExist(L"T:\\Prj\\R1.bgs"), row.saved);
        if (row.stays) {
            // A dialog that stayed open would be returned by the next row's Open, with this row's
            // data still in it.
            ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
            continue;
        }
        // Only the exit stores the settings.
        CSqxDlg& again = Open();
        DWORD stored = 0;
        ASSERT_TRUE(again.GetDialogData(L"m_nGridHJM", stored));
        // The exit stores 7 whether the design was saved or declined; the close box leaves 2 in
        // both cases.
        EXPECT_EQ(stored, row.closeBox ? 2U : 7U);
        ASSERT_TRUE(gradeworks::classicdlg::DestroySqxDlg());
    }
}

TEST_F(SqxDlgTest, TheExitIsRefusedForAsLongAsAPullOrCurveCommandRuns) {
    UseDesignFile();
    const struct {
        bool curve;
        const wchar_t* message;
    } rows[] = {{false, L"动态拉坡命令没有结束,不能退出！"}, {true, L"竖曲线设计命令没有结束,不能退出！"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.message));
        CSqxDlg& dialog = Open();
        // The flags are set by hand in place of a running command. The first blocks the exit, and
        // the second chooses which of the two messages is shown.
        dialog.m_bCommandRunning = true;
        dialog.m_bVcCommand = row.curve;
        // The second attempt shows that a refusal does not clear the flag and let the next click
        // through.
        for (int attempt = 0; attempt < 2; ++attempt) {
            const size_t from = TranscriptSize();
            Script(L"ok");
            Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
            EXPECT_TRUE(Shown(row.message, from));
            ASSERT_EQ(SqxDlg(), &dialog) << attempt;
        }
        Script(L"ok");
        dialog.SendMessage(WM_CLOSE);
        ASSERT_EQ(SqxDlg(), &dialog);
        dialog.m_bCommandRunning = false;
        // Once the flag is down the same click closes the dialog, and without a question, since
        // the design file left it unmodified.
        Step(dialog, suitetest::step::Click(CSqxDlg::IDC_EXIT));
        EXPECT_EQ(SqxDlg(), nullptr);
    }
}

TEST_F(SqxDlgTest, ADesignSavedOnARoadWithChainsReadsBackAtItsContinuousStakes) {
    CBrokenChain breaks;
    breaks.AddOneBC(1100, 1200); // the stakes after 1100 are written 100 on
    ASSERT_TRUE(breaks.SaveBCFile(L"T:\\Prj\\R1.dl"));
    // A file name that names no road of a project of two: only the main
    // road's chains given to the write put the breaks into the file.
    MakeRoads({L"R1", L"主路", L"R2", L"支路"});
    CSqxDlg& dialog = Open();
    dialog.m_sjgFile = ThreePoints();
    Script(L"file T:\\Prj\\variant.bgs");
    ASSERT_TRUE(dialog.SaveDesignFile());
    CBrokenChain chain(L"R1");
    ZDM::CZdmSjgFile read;
    // The reading needs the road's chains to undo the written notation: a point at continuous
    // stake 1300 is written 1400 and must come back as 1300 to equal the points that were saved.
    ASSERT_TRUE(read.Read(L"T:\\Prj\\variant.bgs", &chain));
    EXPECT_TRUE(read.IsEqual(ThreePoints()));
}

} // namespace
