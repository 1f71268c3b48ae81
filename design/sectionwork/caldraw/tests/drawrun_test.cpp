// The drawing runs of the calculate-and-draw dialog on road R1's results
// with an engine that records the jobs it is given: the drawing range, the
// result paths, the changed stake list's question, the adaptive layout
// switch and the base point prompts.
#include "caldrawtest.h"

#include "roadstore/htmlview.h"
#include "roadstore/spdfile.h"

#include "testkit/sandbox.h"


#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// The dialog with the drawing engine's run recorded instead of drawn.
class RecordingCalDrawDlg : public CHDMCalDrawNewDlg {
public:
    // One entry for each job handed over, so an empty list means that no drawing was started.
    std::vector<BatchUnit> jobs;
    // Refilled for each job, so it holds the stakes of the latest one.
    std::vector<double> engineStakes; // the earthwork stakes the engine got
    CString previewPath;                // the benching path the preview hands back
    CString previewGot;                 // the one it was opened on

protected:
    // Copies what the test needs while the engine is at hand, then returns true so that the dialog
    // carries on as after a successful run.
    bool RunDrawJob(CHdmDraw& engine, const BatchUnit& job) override {
        jobs.push_back(job);
        engineStakes.clear();
        for (INT_PTR i = 0; i < engine.earthwork.GetSize(); ++i) engineStakes.push_back(engine.earthwork[i].m_dStake);
        return true;
    }
    // The path goes in and out through the same argument, so the incoming one is saved before it
    // is overwritten.
    bool RunPreview(CHdmDraw&, CString& wtjPath) override {
        previewGot = wtjPath;
        wtjPath = previewPath;
        return true;
    }
};

// Answers Yes to the reuse question, which keeps R1's result files in their slots for the drawing
// checks to work on.
class DrawRunTest : public caldrawtest::CalDrawTest {
protected:
    // Opens the dialog (Yes to reusing the last calculation's stakes) and
    // runs `act`, which may end it; else it is left through "退出".
    void Run(RecordingCalDrawDlg& dialog, const std::function<void(RecordingCalDrawDlg&)>& act) {
        platform::Interaction::Instance().Push(L"yes");
        // The driver passes the base class, so the callback hands over `dialog` itself, the same
        // object, to give `act` the recording members.
        m_driver.onOpen = [&](CHDMCalDrawNewDlg& open) {
            act(dialog);
            if (!m_ended) open.EndDialog(IDCANCEL);
        };
        // Cleared for each run because a test may open several dialogs in a loop; a true left from
        // the row before would skip EndDialog.
        m_ended = false;
        dialog.DoModal();
    }
    bool m_ended = false;
};

TEST_F(DrawRunTest, AStartBeyondTheEndIsRefusedAndNothingIsDrawn) {
    RecordingCalDrawDlg dialog;
    Run(dialog, [&](RecordingCalDrawDlg& open) {
        open.m_dDrawStart = 30;
        open.m_dDrawEnd = 20;
        // Queued before PrepareDraw, which shows the message box and takes its answer during the
        // call.
        platform::Interaction::Instance().Push(L"ok");
        EXPECT_FALSE(open.PrepareDraw());
    });
    EXPECT_EQ(Shown(L"起始桩号必须小于结束桩号!"), 1);
    EXPECT_TRUE(dialog.jobs.empty());
}

TEST_F(DrawRunTest, ResultPathsAreCheckedByTheirExtensionInAnyCase) {
    // The last row passes with an .xls earthwork path: that extension does not stop the drawing,
    // while the same one on the slope results does.
    const struct {
        const wchar_t* hdr;
        const wchar_t* ewk;
        const wchar_t* message; // null: passes
    } rows[] = {
        {L"T:\\Prj\\R1.HDR", L"T:\\Prj\\R1.ewk", nullptr},
        {L"T:\\Prj\\R1.xls", L"T:\\Prj\\R1.ewk", L"放坡结果文件扩展名有错,不能绘图!"},
        {L"T:\\Prj\\R1.hdr", L"T:\\Prj\\R1.xls", nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.hdr) + " " + platform::WideToUtf8(row.ewk));
        platform::Interaction::Instance().Reset();
        RecordingCalDrawDlg dialog;
        Run(dialog, [&](RecordingCalDrawDlg& open) {
            open.m_files[kSlotHdr] = row.hdr;
            open.m_files[kSlotEwk] = row.ewk;
            if (row.message != nullptr) platform::Interaction::Instance().Push(L"ok");
            EXPECT_EQ(open.CheckDrawFiles(), row.message == nullptr);
        });
        if (row.message != nullptr) {
            EXPECT_EQ(Shown(row.message), 1);
        }
    }
}

TEST_F(DrawRunTest, DrawingAndSketchPromptForTheBasePointAndHandTheJob) {
    // The adaptive setting counts for sheets alone: with it set to 1 the first row expects true,
    // but the sketch row, with the same setting, expects false and the columns mode.
    const struct {
        bool sketch;
        const wchar_t* settings; // the project's kvvrcfg.ini
        const wchar_t* prompt;
        int mode;
        bool adaptive;
    } rows[] = {
        {false, L"[横断面出图设置]\r\n自适应出图=1\r\n", L"点取第一幅图的左下角点", BatchUnit::kSheets, true},
        {false, L"", L"点取第一幅图的左下角点", BatchUnit::kSheets, false},
        {true, L"[横断面出图设置]\r\n自适应出图=1\r\n", L"点取第一幅图的绘制基点", BatchUnit::kColumns, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.settings) + (row.sketch ? " sketch" : " sheets"));
        Settings(row.settings);
        platform::Interaction::Instance().Reset();
        RecordingCalDrawDlg dialog;
        Run(dialog, [&](RecordingCalDrawDlg& open) {
            // Narrower than the results' stakes of 0 to 30, so that the job's range can be told
            // from the data handed to the engine.
            open.m_dDrawStart = 10;
            open.m_dDrawEnd = 20;
            platform::Interaction::Instance().Push(L"500000,3000000");
            // The draw and sketch commands end the dialog themselves, so Run must not end it
            // again.
            m_ended = true;
            if (row.sketch)
                open.SendMessage(WM_COMMAND, CHDMCalDrawNewDlg::IDC_CALDRAW_SKETCH);
            else
                open.SendMessage(WM_COMMAND, CHDMCalDrawNewDlg::IDC_CALDRAW_DRAW);
        });
        EXPECT_EQ(Shown(row.prompt), 1);
        // Stops the test here if no job was recorded, since jobs[0] would then be out of bounds.
        ASSERT_EQ(dialog.jobs.size(), 1u);
        const BatchUnit& job = dialog.jobs[0];
        EXPECT_EQ(job.mode, row.mode);
        EXPECT_EQ(job.adaptive, row.adaptive);
        EXPECT_EQ(job.basePoint, AcGePoint3d(500000, 3000000, 0));
        EXPECT_DOUBLE_EQ(job.stakeRange.m_start, 10);
        EXPECT_DOUBLE_EQ(job.stakeRange.m_end, 20);
        EXPECT_EQ(job.sources.paths[HdmSourceFiles::kSlopeResults], L"T:\\Prj\\R1.hdr");
        EXPECT_FALSE(job.batchId.IsEmpty());
        // The engine gets all four earthwork stakes although the range is 10 to 20; the limits
        // travel in the job's stakeRange.
        EXPECT_EQ(dialog.engineStakes, (std::vector<double>{0, 10, 20, 30}));
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    }
}

TEST_F(DrawRunTest, AChangedListAsksAndNoDrawsTheOldResultsAFailedCalculationNothing) {
    const struct {
        const wchar_t* answer;
        bool calcFails;
        bool drawn;
    } rows[] = {
        {L"no", false, true},
        {L"yes", true, false},
    };
    // The failing row comes last because it removes R1.spd, which stays away for the rest of the
    // test.
    for (const auto& row : rows) {
        SCOPED_TRACE(platform::WideToUtf8(row.answer));
        platform::Interaction::Instance().Reset();
        // Without slope parameters the calculation stops.
        if (row.calcFails) std::filesystem::remove(Native(L"T:\\Prj\\R1.spd"));
        RecordingCalDrawDlg dialog;
        Run(dialog, [&](RecordingCalDrawDlg& open) {
            // Set directly in place of editing the list; this flag is what makes PrepareDraw ask
            // about recalculating.
            open.m_bStakeListChanged = true;
            // Answers are taken in the order queued, so the one to the list question precedes
            // those to the calculation's prompts.
            platform::Interaction::Instance().Push(row.answer);
            if (row.calcFails) {
                // The slope results are recalculated; no slope parameters.
                platform::Interaction::Instance().Push(L"yes");
                platform::Interaction::Instance().Push(L"ok");
            }
            EXPECT_EQ(open.PrepareDraw(), row.drawn);
            if (row.drawn) {
                // Drawing the old results loads them: four entries, as many as the earthwork's
                // stakes 0, 10, 20 and 30.
                EXPECT_EQ(open.m_hdrData.GetSize(), 4);
            }
        });
        EXPECT_EQ(Shown(L"绘制桩号列表改变了要重新进行计算吗?"), 1);
        EXPECT_FALSE(platform::Interaction::Instance().RanDry());
    }
}

TEST_F(DrawRunTest, APreviewHandingBackANewBenchingFileUpdatesTheGridAndTheProjectIndex) {
    RecordingCalDrawDlg dialog;
    dialog.previewPath = L"T:\\Prj\\R1new.wtj";
    suitetest::WriteText(L"T:\\Prj\\R1new.wtj", L"");
    Run(dialog, [&](RecordingCalDrawDlg& open) {
        // The slot starts empty, so the path found in it afterwards can only have come from the
        // preview.
        EXPECT_TRUE(open.m_files[kSlotWtj].IsEmpty());
        open.SendMessage(WM_COMMAND, CHDMCalDrawNewDlg::IDC_CALDRAW_PREVIEW);
        EXPECT_EQ(open.m_files[kSlotWtj], L"T:\\Prj\\R1new.wtj");
        const CXTPPropertyGridItem* item = open.m_grid.FindItem(CalcDrawInputId(kSlotWtj));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetValue(), L"T:\\Prj\\R1new.wtj");
    });
    // The preview runs through RunPreview and leaves the drawing jobs alone.
    EXPECT_TRUE(dialog.jobs.empty());
    CString recorded;
    ASSERT_TRUE(CProjManager::GetFilePath(CProjManager::eWtj, drawtest::kRoadFilesCode, recorded, true));
    EXPECT_EQ(recorded.CompareNoCase(L"T:\\Prj\\R1new.wtj"), 0);
}

TEST_F(DrawRunTest, TypedGridValuesReachTheMembersAndARefusedStakeIsPutBack) {
    RecordingCalDrawDlg dialog;
    Run(dialog, [&](RecordingCalDrawDlg& open) {
        CXTPPropertyGridItem* sheet = open.m_grid.FindItem(kGridSheet);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->Edit(L"A1"));
        int length = 0, width = 0;
        ASSERT_TRUE(CalcDrawSheetSize(1, length, width));
        EXPECT_EQ(open.m_nSheet, 1);
        EXPECT_EQ(open.m_grid.FindItem(kGridSheetLength)->GetValue(), CString(std::to_wstring(length).c_str()));
        EXPECT_EQ(open.m_grid.FindItem(kGridSheetWidth)->GetValue(), CString(std::to_wstring(width).c_str()));

        // A profile ground typed in is recorded as such and not read.
        suitetest::WriteText(L"T:\\Prj\\R1.bgz", L"0 100\r\n40 101\r\n");
        // Taken before the edit, so that an unchanged count shows the ground was not reloaded.
        // Choosing such a file through the item's "..." does read it.
        const INT_PTR sections = open.m_roadElev.m_groundSections.GetSize();
        ASSERT_TRUE(open.m_grid.FindItem(CalcDrawInputId(kSlotBgh))->Edit(L"T:\\Prj\\R1.bgz"));
        EXPECT_EQ(open.m_files[kSlotBgh], L"T:\\Prj\\R1.bgz");
        EXPECT_EQ(open.m_roadElev.m_groundSections.GetSize(), sections);
        CString recorded;
        // The slot is kSlotBgh, yet the path is recorded under eBgz: the kind of ground file typed
        // in decides the index entry.
        EXPECT_TRUE(CProjManager::GetFilePath(CProjManager::eBgz, drawtest::kRoadFilesCode, recorded, true));
        EXPECT_EQ(recorded.CompareNoCase(L"T:\\Prj\\R1.bgz"), 0);

        // Drawing stakes: one within the range taken, one beyond put back.
        CXTPPropertyGridItem* start = open.m_grid.FindItem(kGridDrawStart);
        ASSERT_TRUE(start->Edit(L"10"));
        EXPECT_DOUBLE_EQ(open.m_dDrawStart, 10);
        // Read back after the accepted edit, so the later comparison does not depend on how the
        // grid formats 10.
        const CString before = start->GetValue();
        // Edit returns true for the refused value too. The refusal shows in the member still being
        // 10, the item's old text and the balloon tip, which needs no queued answer.
        ASSERT_TRUE(start->Edit(L"100"));
        EXPECT_DOUBLE_EQ(open.m_dDrawStart, 10);
        EXPECT_EQ(start->GetValue(), before);
        EXPECT_NE(DL::BalloonToolTip().ShownText().Find(L"桩号 100 超出允许的"), -1);
    });
}

} // namespace
