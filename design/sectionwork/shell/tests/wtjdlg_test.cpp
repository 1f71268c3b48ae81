// The benching dialog "挖台阶处理" on road R1's files with its stake 0 drawn
// by the cross-section drawing: the values kept between uses, the run of
// "挖台阶" with its benching and earthwork files, and a ground file of
// another kind.
#include "sectionwork/benching/wtjdlg.h"
#include "sectionwork/sectiondraw/drawload.h"

#include "roadfiles.h"

#include "dbframe/appxdata.h"
#include "dbframe/messages.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/stkcd.h"
#include "testkit/blockdata.h"
#include "testkit/dialoghooks.h"
#include "testkit/dialogsteps.h"
#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ui/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace step = suitetest::step;

// Runs CWTJDlg modally against scripted input. A test puts the work to be done inside the dialog
// into m_driver.onOpen, then calls DoModal; the handler sets controls, queues the picks of a
// benching and clicks the buttons, and must end with OK or 取消 so that DoModal returns. Results are
// then read from the drawing, from the files on T: and from the interaction transcript. The tests
// that bench first draw stake 0, since a benching is picked on its right ground line.
class WtjDlgTest : public drawtest::RoadFilesDialogTest<CWTJDlg> {
protected:
    // Failure is recorded with EXPECT, so the handler runs on to its closing click and the modal
    // loop still ends.
    static void Apply(CWTJDlg& dialog, const std::wstring& text) {
        std::wstring error;
        EXPECT_TRUE(ui::ApplyStep(dialog, text, &error)) << platform::WideToUtf8(error);
    }
    // Stake 0 drawn by the cross-section drawing; its centre line.
    AcDbObjectId DrawStakeZero() {
        // The request spans 0 to 40, but only stake 0 is drawn, by the single DrawStakeAt below.
        HdmDrawRequest request;
        request.stakeCode = drawtest::kRoadFilesCode;
        request.start = 0;
        request.end = 40;
        request.basePoint.set(drawtest::kSurveyBase.x, drawtest::kSurveyBase.y, 0);
        CHdmDraw draw;
        BatchUnit job;
        CString message;
        EXPECT_TRUE(FillHdmDraw(request, draw, job, message)) << platform::WideToUtf8(message.GetString());
        AcDbObjectId key;
        // The section goes 500 above the survey base point, in y.
        EXPECT_TRUE(draw.DrawStakeAt(0, false, AcGePoint3d(drawtest::kSurveyBase.x, drawtest::kSurveyBase.y + 500, 0), false, key));
        const std::vector<AcDbObjectId> centres = suitetest::EntitiesOf<AcDbLine>(Db(), L"VR-HDM-ZXX", L"TSPROFILE_LINES");
        EXPECT_EQ(centres.size(), 1u);
        // A null id stands in for an empty list, so the open in SectionOf fails its assertion
        // instead of an element being read that is not there.
        return centres.empty() ? AcDbObjectId() : centres[0];
    }
    // The right ground line's first and last vertex, and the area texts.
    void SectionOf(AcDbObjectId centre, AcGePoint3d& from, AcGePoint3d& to, AcDbObjectId& fill, AcDbObjectId& cut) {
        // Results leave through the reference arguments because the ASSERT macros need a function
        // returning void. The centre line is the key to the section: its extended data hold the
        // handles of the other entities.
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, centre, AcDb::kForRead), Acad::eOk);
        Tarvel::CAppXdata lines(L"TSPROFILE_LINES", entity->database());
        lines.getXdata(entity);
        Tarvel::CAppXdata areas(L"TSPROFILE_DFDATA", entity->database());
        areas.getXdata(entity);
        // Closed before the handle assertions, which return at once on failure and would otherwise
        // leave the line open.
        entity->close();
        CString handle;
        AcDbObjectId ground;
        // Group code 1005 is an entity handle. The last argument counts from 0 among these, so 5
        // is the sixth handle, the right ground line; under TSPROFILE_DFDATA 0 is the fill text
        // and 1 the cut text.
        ASSERT_TRUE(lines.getStringAt(1005, handle, 5));
        ASSERT_EQ(Tarvel::handleStrToObjId(Db(), handle.GetString(), ground, false), Acad::eOk);
        ASSERT_TRUE(areas.getStringAt(1005, handle, 0));
        ASSERT_EQ(Tarvel::handleStrToObjId(Db(), handle.GetString(), fill, false), Acad::eOk);
        ASSERT_TRUE(areas.getStringAt(1005, handle, 1));
        ASSERT_EQ(Tarvel::handleStrToObjId(Db(), handle.GetString(), cut, false), Acad::eOk);
        AcDbPolyline* line = nullptr;
        ASSERT_EQ(acdbOpenObject(line, ground, AcDb::kForRead), Acad::eOk);
        line->getStartPoint(from);
        line->getEndPoint(to);
        line->close();
    }
    // Share 0 gives from and share 1 gives to. From (0,0) to (30,-3) a share of 0.1 gives
    // "3.000000,-0.300000", the form of a typed point.
    static std::wstring At(const AcGePoint3d& from, const AcGePoint3d& to, double share) {
        const AcGePoint3d p = from + (to - from) * share;
        return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
    }
    // One benching on the right ground between the shares of its length.
    static void Bench(const AcGePoint3d& from, const AcGePoint3d& to, double start, double end) {
        // The queue is answered in order, so these four must be pushed before the benching button
        // is clicked: a pick at the middle of the ground line, the start point, a cursor move to
        // the end, and the end point itself. The caller adds an empty answer to finish the run.
        auto& io = platform::Interaction::Instance();
        io.Push(At(from, to, 0.5));
        io.Push(At(from, to, start));
        io.Push(L"drag " + At(from, to, end));
        io.Push(At(from, to, end));
    }
    // Gives an empty string where the id does not open as a text. The callers cut the value at its
    // "=", and substr throws when there is none.
    std::wstring TextOf(AcDbObjectId id) const {
        AcDbText* text = nullptr;
        if (acdbOpenObject(text, id, AcDb::kForRead) != Acad::eOk) return {};
        std::wstring value = text->textStringConst();
        text->close();
        return value;
    }
    // Counts message boxes by their transcript prefix; rfind from position 0 matches at the line's
    // start only.
    static int Shown() {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0) ++count;
        return count;
    }
    // Native maps the T: path to the place where the file really lies.
    static bool Exists(const wchar_t* path) { return std::filesystem::exists(Native(path)); }
};

TEST_F(WtjDlgTest, AFirstStartShowsTheDefaultsAndTheValuesAreKeptTrimmed) {
    m_driver.onOpen = [&](CWTJDlg& open) {
        // Mode 0 benches by horizontal distance and mode 1 by vertical height; only the field of
        // the chosen mode is enabled.
        EXPECT_EQ(open.mode, 0);
        EXPECT_DOUBLE_EQ(open.horizontalDistance, 2);
        EXPECT_DOUBLE_EQ(open.verticalHeight, 1.5);
        EXPECT_TRUE(open.GetDlgItem(CWTJDlg::IDC_WTJ_DISTANCE)->IsWindowEnabled());
        EXPECT_FALSE(open.GetDlgItem(CWTJDlg::IDC_WTJ_HEIGHT)->IsWindowEnabled());
        // Typed with trailing zeros on purpose: the second start must show 2.5.
        Apply(open, step::Set(CWTJDlg::IDC_WTJ_DISTANCE, L"2.500"));
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_VERTICAL));
        Apply(open, step::Click(IDOK));
    };
    {
        // The block destroys the first dialog before the second is built, so what the second shows
        // can come only from the kept values.
        CWTJDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    m_driver.onOpen = [&](CWTJDlg& open) {
        CString text;
        EXPECT_TRUE(open.GetDialogData(L"sXlen", text));
        EXPECT_EQ(text, L"2.5");
        EXPECT_EQ(open.mode, 1);
        EXPECT_FALSE(open.GetDlgItem(CWTJDlg::IDC_WTJ_DISTANCE)->IsWindowEnabled());
        EXPECT_TRUE(open.GetDlgItem(CWTJDlg::IDC_WTJ_HEIGHT)->IsWindowEnabled());
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(WtjDlgTest, BenchingRunsWriteTheBenchingFileOnceAStakeAndTheEarthwork) {
    const AcDbObjectId centre = DrawStakeZero();
    AcGePoint3d from, to;
    AcDbObjectId fill, cut;
    SectionOf(centre, from, to, fill, cut);
    // Makes sure that the file found later was written by these runs.
    ASSERT_FALSE(Exists(L"T:\\Prj\\R1.wtj"));
    m_driver.onOpen = [&](CWTJDlg& open) {
        // The result path is empty until the first run has written the file, and then names it.
        EXPECT_TRUE(open.resultPath.IsEmpty());
        Bench(from, to, 0.1, 0.3);
        // The empty answer ends the run after one benching.
        platform::Interaction::Instance().Push(L"");
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        EXPECT_EQ(open.resultPath, L"T:\\Prj\\R1.wtj");
        // A second run reads the file again: the stake stays one record.
        Bench(from, to, 0.5, 0.7);
        platform::Interaction::Instance().Push(L"");
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Nothing left over means that the two runs asked for just the inputs queued: twice four picks
    // and one empty answer.
    EXPECT_EQ(platform::Interaction::Instance().Pending(), 0u);
    EXPECT_EQ(suitetest::EntitiesOf<AcDbPolyline>(Db(), L"VR-HDM-WTJ").size(), 2u);

    HDM::StakeStepArray records;
    ASSERT_TRUE(HDM::ReadWtjFile(L"T:\\Prj\\R1.wtj", records, nullptr)) << "kept after 取消";
    // Two runs on one stake give one record with two units, not two records.
    ASSERT_EQ(records.GetSize(), 1);
    EXPECT_EQ(records[0].m_units.GetSize(), 2);
    HDM::CEwkDataArray earthwork;
    ASSERT_TRUE(HDM::ReadEwkFile(L"T:\\Prj\\R1.ewk", earthwork));
    // The areas are kept in six slots for cut and six for fill; the drawn texts show the sums.
    double cutTotal = 0, fillTotal = 0;
    for (int k = 0; k < 6; ++k) {
        cutTotal += earthwork[0].m_dCutArea[k];
        fillTotal += earthwork[0].m_dFillArea[k];
    }
    EXPECT_GT(cutTotal, 0) << "the steps' fill booked as cut";
    const std::wstring fillText = TextOf(fill), cutText = TextOf(cut);
    // Only the part from "=" on is compared, so the label before it may change. A total of 12.3456
    // must match the same number formatted to 3 decimals by the program's own converter.
    EXPECT_EQ(fillText.substr(fillText.find(L'=')), L"= " + std::wstring(DL::ConvertDoubleToString(fillTotal, 3).GetString()));
    EXPECT_EQ(cutText.substr(cutText.find(L'=')), L"= " + std::wstring(DL::ConvertDoubleToString(cutTotal, 3).GetString()));
    // Still 1 after two runs: it tells that something was written, not how often.
    EXPECT_EQ(dialog.changed, 1);
}

TEST_F(WtjDlgTest, WrittenBenchingsStartTheLinkedUpdateOnOkButNotOnCancel) {
    const AcDbObjectId centre = DrawStakeZero();
    AcGePoint3d from, to;
    AcDbObjectId fill, cut;
    SectionOf(centre, from, to, fill, cut);
    // Both passes share one drawing, so the steps of the 取消 pass are still there when 确定 runs; the
    // second pass therefore benches 0.5 to 0.7 instead of 0.1 to 0.3.
    for (const int close : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(close == IDOK ? "确定" : "取消");
        // Removed before each pass so that the Exists check proves this pass's own write; on the
        // first pass there is nothing to remove, which is no error.
        std::filesystem::remove(Native(L"T:\\Prj\\R1.wtj"));
        // The count is compared with its value before the dialog, as updates may already be
        // pending.
        const int pending = CDynUpdate::PendingCount();
        m_driver.onOpen = [&](CWTJDlg& open) {
            Bench(from, to, close == IDOK ? 0.5 : 0.1, close == IDOK ? 0.7 : 0.3);
            platform::Interaction::Instance().Push(L"");
            Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
            Apply(open, step::Click(close));
        };
        CWTJDlg dialog;
        EXPECT_EQ(dialog.DoModal(), close);
        EXPECT_TRUE(Exists(L"T:\\Prj\\R1.wtj")) << "the written file kept";
        EXPECT_EQ(CDynUpdate::PendingCount(), pending + (close == IDOK ? 1 : 0));
    }
}

TEST_F(WtjDlgTest, ABenchingFileThatCannotBeWrittenStartsNoUpdate) {
    const AcDbObjectId centre = DrawStakeZero();
    AcGePoint3d from, to;
    AcDbObjectId fill, cut;
    SectionOf(centre, from, to, fill, cut);
    // A directory under the file's name makes the write fail, while the picks and the drawing go
    // on as usual.
    std::filesystem::create_directories(Native(L"T:\\Prj\\R1.wtj"));
    m_driver.onOpen = [&](CWTJDlg& open) {
        Bench(from, to, 0.1, 0.3);
        platform::Interaction::Instance().Push(L"");
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        EXPECT_EQ(open.changed, 0);
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(suitetest::CommandLineText().find(L"保存失败"), std::wstring::npos);
}

TEST_F(WtjDlgTest, AGroundFileOfAnotherKindStopsTheRunWithoutAMessage) {
    DrawStakeZero();
    m_driver.onOpen = [&](CWTJDlg& open) {
        // The path is set and the file written before the click, because the run takes the ground
        // file from the dialog.
        open.groundPath = L"T:\\Prj\\R1.txt";
        suitetest::WriteText(L"T:\\Prj\\R1.txt", L"0 98 -30 98.5 30 97.5\r\n");
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Shown(), 0);
    // The prompt to choose the ground line must not appear: the run ends before it asks for a
    // pick, so none is queued.
    EXPECT_EQ(suitetest::CommandLineText().find(L"选择地面线"), std::wstring::npos);
    EXPECT_FALSE(Exists(L"T:\\Prj\\R1.wtj"));
}

// The road's benching file damaged (an elevation "1g.5"): the run names it
// by its reader and stops, writing nothing, where its benchings were
// written over by the new one's alone.
TEST_F(WtjDlgTest, ABenchingFileThatDoesNotReadStopsTheRunNamed) {
    DrawStakeZero();
    const wchar_t* damaged = L"10 0 1g.5 97 5 96 96\r\n";
    suitetest::WriteText(L"T:\\Prj\\R1.wtj", damaged);
    m_driver.onOpen = [&](CWTJDlg& open) {
        open.resultPath = L"T:\\Prj\\R1.wtj";
        // Answers the message box that reports the damaged line.
        platform::Interaction::Instance().Push(L"ok");
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        EXPECT_EQ(open.changed, 0);
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    int named = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"挖台阶文件T:\\Prj\\R1.wtj第1行有错:  高程 1g.5 表示有问题，该文件未读入。") != std::wstring::npos)
            ++named;
    // Once exactly: neither silent nor reported twice.
    EXPECT_EQ(named, 1);
    EXPECT_EQ(suitetest::ReadText(L"T:\\Prj\\R1.wtj"), damaged);
}

// The steps' layer gone from the drawing and from the user's standard: the
// run is told and draws no step on another layer, and writes no file.
TEST_F(WtjDlgTest, WithoutTheStepsLayerTheRunIsToldAndDrawsNothing) {
    DrawStakeZero();
    // The layer can be erased only while no entity lies on it.
    ASSERT_TRUE(suitetest::EntitiesOf<AcDbEntity>(Db(), L"VR-HDM-WTJ").empty());
    ASSERT_TRUE(suitetest::EraseLayer(Db(), L"VR-HDM-WTJ"));
    {
        CString linetype;
        int colour = 0;
        double weight = 0;
        // Drops the layers held in memory, so that the lookup goes to the standard's file.
        DL::ClearLayerMap();
        ASSERT_EQ(DL::FindLayer(L"AXIS", linetype, colour, weight), 1); // the user's copy made
        CString path;
        path.Format(L"%s\\setupdesk.mdb", g_pVorlAppInfo->UserSettingsDir());
        // Lives only in this block, so the database object is gone before the dialog runs.
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(path), 1) << platform::WideToUtf8(path.GetString());
        ASSERT_NE(db.ExecuteSQL(L"DELETE FROM [kvvrtcgl] WHERE [图层名] = 'VR-HDM-WTJ'"), 0);
        // Cleared again, since the lookup above has filled the map from the standard as it was
        // before the deletion.
        DL::ClearLayerMap();
    }
    const size_t before = suitetest::Entities(Db()).size();
    suitetest::CommandLineText();
    // No picks are queued: the run has to stop before its first prompt.
    m_driver.onOpen = [&](CWTJDlg& open) {
        Apply(open, step::Click(CWTJDlg::IDC_WTJ_BENCH));
        Apply(open, step::Click(IDCANCEL));
    };
    CWTJDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(suitetest::CommandLineText().find(L"图层标准中没有图层VR-HDM-WTJ或不能读取,未绘制!"), std::wstring::npos);
    EXPECT_EQ(suitetest::Entities(Db()).size(), before);
    EXPECT_FALSE(Exists(L"T:\\Prj\\R1.wtj"));
    // Leaves no map behind that was read from the shortened standard.
    DL::ClearLayerMap();
}

} // namespace
