// The commands on the sketch as a whole: drawing and selecting it, the data
// files, the save with its dynamic update, the grids, pulling, a polyline
// as the design line and the restore points.
#include "sketchcmdstest.h"

#include "gradeworks/sketchlisp/selpredatadlg.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/projmanager.h"

#include "drafting/oxdata.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acdocman.h"

#include <filesystem>

namespace {

using sketchcmdstest::SameDesign;
using sketchcmdstest::SketchCmdsTest;

std::wstring HandleOf(const AcDbObjectId& id) {
    // A 64-bit handle takes up to 16 hexadecimal digits, and one more place is needed for the
    // closing null.
    wchar_t text[17] = {};
    id.handle().getIntoAsciiBuffer(text);
    return L"handle " + std::wstring(text);
}

// Cases judge the drawing by counting its entities, in all or on one layer, so a command that
// should leave the drawing alone must leave the count unchanged.
class SketchFnsTest : public SketchCmdsTest {
protected:
    size_t EntityCount() { return suitetest::Entities(Db()).size(); }
    size_t Count(const wchar_t* layer) {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).size();
    }
    // A polyline through the sketch positions (stake, elevation).
    AcDbObjectId AddPolyline(std::initializer_list<std::pair<double, double>> positions, bool closed = false) {
        // The sketch's own mapping turns stake and elevation into drawing coordinates, so a sketch
        // must have been drawn before this is called.
        sketchtest::SketchProbe sketch;
        sketch.SetSketchId(m_dialog.m_idSketch);
        EXPECT_TRUE(sketch.Prepare());
        auto* line = new AcDbPolyline();
        unsigned int i = 0;
        for (auto [stake, elevation] : positions) {
            AcGePoint2d at;
            sketch.StakeElevToPoint(stake, elevation, at);
            line->addVertexAt(i++, at);
        }
        // Closing adds a segment from the last position back to the first, which gives the stakes
        // between them a second elevation.
        line->setClosed(closed);
        return AddEntity(line);
    }
};

TEST_F(SketchFnsTest, WithoutAGroundFileNoSketchIsDrawn) {
    m_dialog.m_strZrgPath.Empty();
    // The answer closes the message box. No insertion point is scripted, since the command has to
    // stop before asking for one.
    Script(L"ok");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_TRUE(Shown(L"自然标高文件不存在,不能绘制草图!"));
    EXPECT_EQ(EntityCount(), 0u);
    EXPECT_TRUE(m_dialog.m_idSketch.isNull());
}

TEST_F(SketchFnsTest, EnterAtTheInsertionPointKeepsTheOldSketch) {
    DrawDefault();
    const AcDbObjectId old = m_dialog.m_idSketch;
    const size_t before = EntityCount();
    // An empty answer is a bare Enter.
    Script(L"");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_EQ(EntityCount(), before);
    EXPECT_EQ(m_dialog.m_idSketch, old);
    // The old sketch's marker must not be erased either: giving up at the point leaves the dialog
    // wholly untouched.
    EXPECT_TRUE(m_dialog.calls.empty());
}

TEST_F(SketchFnsTest, NoToTheLengthQuestionDrawsNothing) {
    // Plan curves of 300 m over 480 m of ground.
    suitetest::WriteText(L"T:\\Prj\\R1.tjd", L"-1 3000000 500000 1000\r\n-2 3000000 500300\r\n");
    m_dialog.m_strJdPath = L"T:\\Prj\\R1.tjd";
    // The curves run from 500000 to 500300 and the ground from 1000 to 1480, so the lengths differ
    // and the command asks. Only the refusal is scripted, as no point may be asked for after it.
    Script(L"no");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_TRUE(Shown(L"从图面提取到的平曲线总长度与自然标高文件不相同"));
    EXPECT_EQ(EntityCount(), 0u);
    EXPECT_TRUE(m_dialog.m_idSketch.isNull());
}

TEST_F(SketchFnsTest, ANewSketchIsDrawnAtThePointAndShownInTheDialog) {
    DrawDefault();
    const AcDbObjectId old = m_dialog.m_idSketch;
    // Switched on beforehand, so that finding it off later proves the command did it.
    m_dialog.undoEnabled = true;
    Script(L"500000,3001000");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_NE(m_dialog.m_idSketch, old);
    EXPECT_FALSE(m_dialog.m_idSketch.isNull());
    EXPECT_EQ(m_dialog.m_pSketchDocument, curDoc());
    // The order matters: the marker goes first, while the dialog is still on the old sketch, and
    // the areas are worked out last, once the list is filled. No reference points are set, hence
    // "references 0".
    EXPECT_EQ(m_dialog.calls, (std::vector<std::wstring>{L"erase marker", L"references 0", L"list", L"controls",
                                                           L"areas"}));
    EXPECT_FALSE(m_dialog.undoEnabled);
    // Read back through a new object, to show that the base point and the ground were stored with
    // the drawing.
    sketchtest::SketchProbe drawn;
    drawn.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(drawn.Prepare());
    EXPECT_EQ(drawn.GetBasePoint(), AcGePoint3d(500000, 3001000, 0));
    EXPECT_EQ(drawn.m_zrgFile.groundPoints.GetSize(), 3);
}

TEST_F(SketchFnsTest, InNewDrawingModeWithoutACentreLineTheSketchHasNoPlanCurves) {
    // No open drawing has a centre line here. The command prints that it found none, still draws
    // the sketch without the plan curve column, and stays in the same drawing.
    m_dialog.settings.m_bKaiXinTu = true;
    AcApDocument* current = curDoc();
    Script(L"500000,3000000");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_NE(Printed().find(L"没有找到道路的中线"), std::wstring::npos);
    EXPECT_EQ(curDoc(), current);
    EXPECT_FALSE(m_dialog.m_idSketch.isNull());
    EXPECT_EQ(Count(L"纵草图-平曲线栏"), 0u);
}

TEST_F(SketchFnsTest, ASelectedSketchBringsItsFilesDesignAndRestorePoints) {
    // The paths are set before the sketch is drawn, so that they are stored with it and can be
    // found again by the selection.
    m_sketch.SetDataFilePaths(L"T:\\Prj\\R1.bgz", L"T:\\Prj\\R1.bgs", L"", L"", CStringArray());
    DrawDefault();
    sketchtest::SketchProbe stored;
    stored.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(stored.Prepare());
    // One stored record is enough for the selection to switch undo on.
    stored.m_arrOperatorRecord.Add(gradeworks::sketch::COperatorRecord());
    stored.SaveUndoData();
    // The dialog is emptied, so whatever it holds after the command was read from the sketch in
    // the drawing.
    m_dialog.m_idSketch.setNull();
    m_dialog.m_strZrgPath.Empty();
    m_dialog.m_sjgFile.RemoveAll();
    EXPECT_EQ(Call(VsdSelSketchFn), RTNORM);
    EXPECT_EQ(Printed(), L"\n提示：已选择草图。");
    EXPECT_EQ(m_dialog.m_idSketch, m_sketch.GetSketchId());
    EXPECT_EQ(m_dialog.m_strZrgPath, CString(L"T:\\Prj\\R1.bgz"));
    EXPECT_EQ(m_dialog.m_strSjgPath, CString(L"T:\\Prj\\R1.bgs"));
    EXPECT_EQ(m_dialog.m_sjgFile.gradePoints.GetSize(), 3);
    EXPECT_TRUE(m_dialog.undoEnabled);
    EXPECT_TRUE(m_dialog.Called(L"params"));
    EXPECT_TRUE(m_dialog.Called(L"areas"));
}

TEST_F(SketchFnsTest, TheDataFileChoiceTakesThePathsAndDropsTheRestorePoints) {
    // The file is registered for road R1, the dialog's own stake code, which is where the proposal
    // below comes from.
    CProjManager::SetFilePath(CProjManager::eBgz, L"R1", L"T:\\Prj\\R1.bgz");
    m_dialog.m_strZrgPath.Empty();
    m_dialog.undoEnabled = true;
    // Cancelling must change neither the path nor the undo state, so both are checked again after
    // the call.
    Script(L"cancel");
    EXPECT_EQ(Call(VsdPreDataFn), RTCAN);
    EXPECT_TRUE(m_dialog.m_strZrgPath.IsEmpty());
    EXPECT_TRUE(m_dialog.undoEnabled);

    // Without a sketch the main road's registered files are proposed.
    Script(L"ok");
    EXPECT_EQ(Call(VsdPreDataFn), RTNORM);
    EXPECT_EQ(m_dialog.m_strZrgPath, CString(L"T:\\Prj\\R1.bgz"));
    EXPECT_FALSE(m_dialog.undoEnabled);

    // With one, its stored files, and its restore points are dropped.
    m_sketch.SetDataFilePaths(L"T:\\Prj\\R1.bgz", L"", L"", L"", CStringArray());
    DrawDefault();
    // Emptied once more, so that the path found afterwards can only have been filled in by this
    // call.
    m_dialog.m_strZrgPath.Empty();
    Script(L"ok");
    EXPECT_EQ(Call(VsdPreDataFn), RTNORM);
    EXPECT_TRUE(m_dialog.Called(L"clear records"));
    EXPECT_EQ(m_dialog.m_strZrgPath, CString(L"T:\\Prj\\R1.bgz"));
}

TEST_F(SketchFnsTest, TheSaveWritesTheDesignAndStartsTheUpdateOnlyWhenDue) {
    suitetest::WriteText(L"T:\\Prj\\same.bgs", L"");
    // The update is due only when the dialog asks for linked updating, the target is a design file
    // and not a workbook, and the data differ from what the file held. The last row also shows
    // that an extension in capitals counts as a design file.
    const struct {
        const char* label;
        const wchar_t* path;
        bool linked;
        bool update;
    } rows[] = {
        {"a workbook", L"T:\\Prj\\d.xls", true, false},
        {"linked update off", L"T:\\Prj\\d.bgs", false, false},
        {"the same data", L"T:\\Prj\\same.bgs", true, false},
        {"capitals", L"T:\\Prj\\D2.BGS", true, true},
    };
    DrawDefault();
    // The file that already holds the design.
    CBrokenChain chain;
    chain.SetStakeCode(L"R1");
    ASSERT_TRUE(Prepared().Save(L"T:\\Prj\\same.bgs", &chain));
    // Updates are only queued during the loop, so the count is carried from row to row: the first
    // three rows leave it alone and the last adds one.
    int pending = CDynUpdate::PendingCount();
    for (const auto& row : rows) {
        m_dialog.linked = row.linked;
        // The save dialog asks before it replaces a file: yes.
        const bool replaced = std::filesystem::exists(Native(row.path));
        Script(L"file " + std::wstring(row.path) + (replaced ? L"\nyes" : L""));
        EXPECT_EQ(Call(VsdSaveFn), RTNORM) << row.label;

        EXPECT_TRUE(std::filesystem::exists(Native(row.path))) << row.label;
        EXPECT_EQ(CDynUpdate::PendingCount(), pending + (row.update ? 1 : 0)) << row.label;
        pending = CDynUpdate::PendingCount();
        if (row.update) {
            CString registered;
            CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, true);
            EXPECT_EQ(registered.CompareNoCase(row.path), 0) << row.label;
        }
        // The path saved to is the dialog's only design file and the
        // sketch's.
        EXPECT_EQ(m_dialog.m_strSjgPath, CString(row.path)) << row.label;
        // Four saves to four paths still leave one entry: the path saved to replaces the list and
        // is not added to it.
        ASSERT_EQ(m_dialog.m_arrSjgPath.GetSize(), 1) << row.label;
        sketchtest::SketchProbe sketch;
        sketch.SetSketchId(m_dialog.m_idSketch);
        ASSERT_TRUE(sketch.Prepare());
        EXPECT_EQ(sketch.GetSjgFilePath(), CString(row.path)) << row.label;
    }
    // The queue is run empty, so that no update started here is left waiting for a later case.
    while (CDynUpdate::RunPending()) {
    }
}

TEST_F(SketchFnsTest, AFailedSaveRegistersNothingAndKeepsThePaths) {
    DrawDefault();
    m_dialog.linked = true;
    m_dialog.m_strSjgPath = L"T:\\Prj\\R1.bgs";
    // The folder does not exist, so the file cannot be written; "ok" closes the message about it.
    Script(L"file T:\\Nowhere\\x.bgs\nok");
    EXPECT_EQ(Call(VsdSaveFn), RTERROR);
    EXPECT_TRUE(Shown(L"保存失败"));
    // None of the steps that follow a good save may have happened: no update started, no path
    // changed, no file registered with the project.
    EXPECT_FALSE(m_dialog.m_dynUpdate.Started());
    EXPECT_EQ(m_dialog.m_strSjgPath, CString(L"T:\\Prj\\R1.bgs"));
    CString registered;
    EXPECT_FALSE(CProjManager::GetFilePath(CProjManager::eBgs, L"R1", registered, true));
    EXPECT_TRUE(gradetest::ProjectFilesGiven().empty());
    // Cancelled: RTCAN.
    Script(L"cancel");
    EXPECT_EQ(Call(VsdSaveFn), RTCAN);
}

TEST_F(SketchFnsTest, TheGridSwitchesFollowTheDialog) {
    DrawDefault();
    // Grid lines are absent at first, so the counts below come from the switches.
    ASSERT_EQ(Count(L"纵草图-网格线"), 0u);
    m_dialog.settings.m_bDrawGrid = true;
    EXPECT_EQ(Call(VsdMainGridFn), RTNORM);
    EXPECT_GT(Count(L"纵草图-网格线"), 0u);
    m_dialog.settings.m_bGridHJM = true;
    EXPECT_EQ(Call(VsdHEncryptGridFn), RTNORM);
    EXPECT_GT(Count(L"纵草图-横向加密"), 0u);
    m_dialog.settings.m_bGridSJM = true;
    EXPECT_EQ(Call(VsdVEncryptGridFn), RTNORM);
    EXPECT_GT(Count(L"纵草图-竖向加密"), 0u);
    // Switching off has to remove the lines already drawn, not just stop drawing new ones.
    m_dialog.settings.m_bGridHJM = false;
    EXPECT_EQ(Call(VsdHEncryptGridFn), RTNORM);
    EXPECT_EQ(Count(L"纵草图-横向加密"), 0u);
    // The grids do not touch the design, so they leave nothing to restore.
    EXPECT_TRUE(m_dialog.steps.empty());
}

TEST_F(SketchFnsTest, APullThatChangesTheDesignLeavesARestorePoint) {
    DrawDefault();
    EXPECT_EQ(Call(VsdDynamicPullGradeFn), RTNORM);
    ASSERT_EQ(m_dialog.steps.size(), 1u);
    EXPECT_EQ(m_dialog.steps[0].text, CString(L"动态拉坡"));
    // The pull took point 1 from 103 to 104; 103 here shows that the design was copied before the
    // pull.
    EXPECT_EQ(m_dialog.steps[0].before.gradePoints[1].elevation, 103);
    // The double still reports success for this pull, so only a comparison of the designs can keep
    // the command from adding a second restore point.
    m_dialog.pullChanges = false;
    // The list is set to the design the drawing holds, so that the two are equal before the pull.
    m_dialog.UpdateGcpList(Prepared());
    EXPECT_EQ(Call(VsdDynamicPullGradeFn), RTNORM);
    EXPECT_EQ(m_dialog.steps.size(), 1u);
}

TEST_F(SketchFnsTest, APolylineDrawnRightToLeftBecomesTheDesignLineWithRisingStakes) {
    DrawDefault();
    sketchtest::SketchProbe drawn;
    drawn.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(drawn.Prepare());
    const AcDbObjectId oldLine = drawn.GetDesignLineId();
    // The vertices run from stake 1480 down to 1000, and the design must come out the other way
    // round.
    const AcDbObjectId picked = AddPolyline({{1480, 102}, {1300, 104}, {1000, 101.5}});
    Script(HandleOf(picked));
    EXPECT_EQ(Call(VsdDefineDesignLineFn), RTNORM);
    const ZDM::CZdmSjgFile& design = m_dialog.m_sjgFile;
    ASSERT_EQ(design.gradePoints.GetSize(), 3);
    const double stakes[] = {1000, 1300, 1480};
    const double elevations[] = {101.5, 104, 102};
    for (int i = 0; i < 3; ++i) {
        // The figures went from stake and elevation to drawing points and back, so they are
        // compared with a tolerance.
        EXPECT_NEAR(design.gradePoints[i].stake, stakes[i], 1e-6) << i;
        EXPECT_NEAR(design.gradePoints[i].elevation, elevations[i], 1e-6) << i;
        // A polyline has no vertical curves to offer, so the radius 2000 of the former point 1
        // must not survive.
        EXPECT_EQ(design.gradePoints[i].radius, 0) << i;
    }
    // The sketch gets a line of its own, on its own layer and in colour 2; the polyline picked is
    // used up.
    EXPECT_TRUE(picked.isErased());
    sketchtest::SketchProbe sketch;
    sketch.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(sketch.Prepare());
    const AcDbObjectId line = sketch.GetDesignLineId();
    EXPECT_NE(line, oldLine);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->layer(), CString(L"纵草图-设计线"));
    EXPECT_EQ(entity->colorIndex(), 2);
    entity->close();
    // Opening without asking for erased objects succeeds only if the old line is still in the
    // drawing. It stays as a plain line in colour 7.
    ASSERT_EQ(acdbOpenObject(entity, oldLine, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->colorIndex(), 7);
    entity->close();
    CStringArray apps;
    // With no application data left on it, the old line can no longer be taken for the sketch's
    // design line.
    EXPECT_EQ(OxData(oldLine).GetAllAppName(apps), 0);
    EXPECT_TRUE(SameDesign(sketch.m_sjgFile, design));
    ASSERT_EQ(m_dialog.steps.size(), 1u);
    EXPECT_EQ(m_dialog.steps[0].text, CString(L"定义设计线"));
}

TEST_F(SketchFnsTest, APolylineWithTwoElevationsAtAStakeOrAnotherEntityIsRefused) {
    DrawDefault();
    const ZDM::CZdmSjgFile before = m_dialog.m_sjgFile;
    sketchtest::SketchProbe sketch;
    sketch.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(sketch.Prepare());
    const struct {
        const char* label;
        AcDbObjectId picked;
        const wchar_t* box;
    } rows[] = {
        {"closed", AddPolyline({{1000, 101}, {1200, 104}, {1480, 102}}, true),
         L"所选多段线，同一桩号有两个标高值，请重新选择！"},
        {"turning back", AddPolyline({{1000, 101}, {1300, 104}, {1200, 102}, {1480, 103}}),
         L"所选多段线，同一桩号有两个标高值，请重新选择！"},
        {"a line", AddLine(AcGePoint3d(500010, 3000010, 0), AcGePoint3d(500400, 3000030, 0)),
         L"选择的实体不是多段线，请重新选择！"},
        {"the design line", sketch.GetDesignLineId(), L"不要选择已有的设计线"},
    };
    for (const auto& row : rows) {
        // The first two rows expect the same message, so the search starts at this row's own part
        // of the transcript; otherwise the first row's box would satisfy the second.
        const size_t from = TranscriptSize();
        Script(HandleOf(row.picked) + L"\nok");
        EXPECT_EQ(Call(VsdDefineDesignLineFn), RTERROR) << row.label;
        EXPECT_TRUE(Shown(row.box, from)) << row.label;
        // A refused entity stays in the drawing, unlike the polyline that is accepted and erased.
        EXPECT_FALSE(row.picked.isErased()) << row.label;
    }
    EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, before));
    EXPECT_TRUE(m_dialog.steps.empty());
}

TEST_F(SketchFnsTest, TheRestorePointDialogRestoresOrPutsThePreviewBack) {
    DrawDefault();
    const ZDM::CZdmSjgFile before = m_dialog.m_sjgFile;
    // A chosen point is restored by its index, and the design from the dialog's opening is then
    // not put back.
    m_dialog.chosen = 0;
    EXPECT_EQ(Call(VsdUndoFn), RTNORM);
    EXPECT_TRUE(m_dialog.Called(L"restore 0"));
    EXPECT_FALSE(m_dialog.Called(L"restore design"));

    m_dialog.calls.clear();
    m_dialog.chosen = -1;
    EXPECT_EQ(Call(VsdUndoFn), RTNORM);
    // Cancelled without a preview: opening the dialog is the only call, since nothing was changed
    // that would need undoing.
    EXPECT_EQ(m_dialog.calls, std::vector<std::wstring>{L"restore points 0"});

    // Cancelled after a preview: the design as the dialog opened.
    m_dialog.calls.clear();
    m_dialog.preview = true;
    EXPECT_EQ(Call(VsdUndoFn), RTNORM);
    EXPECT_TRUE(m_dialog.Called(L"restore design"));
    EXPECT_TRUE(SameDesign(m_dialog.restored, before));
    // When the design cannot be put back, the command ends with status 0 and not RTNORM.
    m_dialog.restoreWorks = false;
    EXPECT_EQ(Call(VsdUndoFn), 0);
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the case with two open drawings a suite name of its own.
class NewDrawingSketchTest : public SketchFnsTest {};

TEST_F(NewDrawingSketchTest, ThePlanCurvesComeFromTheDrawingThatHoldsTheCentreLine) {
    // Both documents are noted while they are current: this one before the new drawing is opened,
    // the other right after.
    AcApDocument* sketchDocument = curDoc();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* planDocument = curDoc();
    CStringArray lines;
    // The curves run from 500000 to 500480, the same 480 m as the ground, so the length question
    // does not come up and the script needs only the insertion point.
    lines.Add(L"-1 3000000 500000 1000");
    lines.Add(L"-2 3000000 500480");
    HhQx::CurveArray units;
    CString code;
    ASSERT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
    AddLayer(L"Axis");
    for (INT_PTR i = 0; i < units.GetSize(); ++i) {
        // The curves are drawn in the plan drawing, which is still current, and are marked with
        // the road's code R1 as part of DOZI_R1.
        units[i].Draw(L"Axis", false);
        double end = 0;
        ASSERT_TRUE(units[i].WriteStakeData(L"DOZI_R1", units[i].dStartStk, end, 1));
    }
    // The command is started from the sketch's drawing, so it has to find the centre line in the
    // other open one by itself.
    acDocManager->activateDocument(sketchDocument);
    m_dialog.settings.m_bKaiXinTu = true;
    Script(L"500000,3000000");
    EXPECT_EQ(Call(VsdDrawSketchFn), RTNORM);
    EXPECT_EQ(Printed().find(L"没有找到道路的中线"), std::wstring::npos);
    // The search may visit the plan drawing, but the command must end in the one it started from,
    // with the plan curve column drawn there.
    EXPECT_EQ(curDoc(), sketchDocument);
    EXPECT_GT(Count(L"纵草图-平曲线栏"), 0u);
    // Closed here, so that the extra drawing does not stay open for the cases that follow.
    acDocManager->closeDocument(planDocument);
}

} // namespace
