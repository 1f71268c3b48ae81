// The commands on one grade change point: their contract (no dialog, a
// sketch elsewhere, the argument messages), the index each accepts, the
// nine value edits and the restore point of a step.
#include "sketchcmdstest.h"

#include "gradeworks/sketch/designline.h"

#include "roadcore/frame/texts.h"

#include "base/interaction.h"
#include "ed/acdocman.h"

#include <cmath>

namespace {

using sketchcmdstest::Points;
using sketchcmdstest::SameDesign;
using sketchcmdstest::SketchCmdsTest;

// The sketch is drawn first and the dialog taken away afterwards, so the missing dialog is the
// only reason left for the commands to fail.
TEST_F(SketchCmdsTest, WithoutTheDialogEveryCommandFailsSilently) {
    DrawDefault();
    gradeworks::sketchcmds::SetSectionDesignDialog(nullptr);
    // Size of the transcript before the calls; finding it the same at the end shows that no
    // command opened a box.
    const size_t shown = TranscriptSize();
    int (*const commands[])() = {
        VsdDrawSketchFn,   VsdSelSketchFn,     VsdDynamicPullGradeFn, VsdVCurveCraftFn,       VsdDelGcpFn,
        VsdAddGcpFn,       VsdCheckViewDistFn, VsdPreDataFn,          VsdSaveFn,              VsdMainGridFn,
        VsdHEncryptGridFn, VsdVEncryptGridFn,  VsdEditStakeFn,        VsdEditElevFn,          VsdEditVCurveRadFn,
        VsdEditPreLenFn,   VsdEditPreGradeFn,  VsdEditNextLenFn,      VsdEditNextGradeFn,     VsdEditOutDistFn,
        VsdEditTangentFn,  VsdOnClickGcpListFn, VsdModifyGcpFn,       VsdBackCalcVCurveRadFn, VsdDefineDesignLineFn,
        VsdUndoFn};
    for (int (*command)() : commands) {
        // An index and a real number are what the two-argument edits expect, so their RTERROR is
        // not owed to a bad argument.
        EXPECT_EQ(Call(command, L"1 2.0"), RTERROR);
        EXPECT_EQ(Printed(), L"");
    }
    EXPECT_EQ(TranscriptSize(), shown);
}

// The dialog's sketch stays in the first drawing while a second one is current. The edit has to
// stop with the box and leave both the dialog's design and the one stored in the sketch as they
// were.
TEST_F(SketchCmdsTest, ASketchInAnotherDrawingIsRefusedWithItsBox) {
    DrawDefault();
    const ZDM::CZdmSjgFile before = m_dialog.m_sjgFile;
    AcApDocument* first = curDoc();
    ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
    AcApDocument* other = curDoc();
    DefineProbe();
    // The answer is queued before the call because the box is modal and waits for it inside the
    // command.
    Script(L"ok");
    EXPECT_EQ(Call(VsdEditElevFn, L"1 110.0"), RTERROR);
    EXPECT_TRUE(Shown(L"当前图形中没有找到对应的草图，请切换回绘有草图的图形。"));
    // The first drawing is made current again before the other is closed, so that Prepared() below
    // reads the sketch where it lies.
    acDocManager->activateDocument(first);
    acDocManager->closeDocument(other);
    EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, before));
    EXPECT_TRUE(SameDesign(Prepared(), before));
    EXPECT_TRUE(m_dialog.steps.empty());
}

// A call with no argument gives RTCAN, while a missing second argument, a wrong type or a refused
// index gives RTERROR. The type numbers in the messages are the ObjectARX result codes: 5001 for a
// real, 5003 for a short integer, 5005 for a string. The default design has the points 0 to 2, so
// deleting refuses both ends, modifying first refuses 3, and the length before is refused for
// point 0, which has no point ahead of it.
TEST_F(SketchCmdsTest, TheArgumentsAreReadWithTheirMessages) {
    DrawDefault();
    const struct {
        int (*command)();
        const wchar_t* args;
        int status;
        const wchar_t* printed;
    } rows[] = {
        {VsdDelGcpFn, L"", RTCAN, L"\n 函数 <VSD_DelGCP> 需要一个数值参数。"},
        {VsdDelGcpFn, L"1.0", RTERROR, L"\n 函数 <VSD_DelGCP> 需要一个数值参数，而传入的参数类型为5001。"},
        {VsdOnClickGcpListFn, L"\"1\"", RTERROR,
         L"\n 函数 <VSD_OnClickGCPList> 需要一个数值参数，而传入的参数类型为5005。"},
        {VsdEditPreGradeFn, L"", RTCAN, L"\n 函数 <VSD_EditPreGrade> 需要两个数值参数."},
        {VsdEditElevFn, L"", RTCAN, L"\n 函数 <VSD_EditElev> 需要两个数值参数。"},
        {VsdEditElevFn, L"1", RTERROR, L"\n 函数 <VSD_EditElev> 需要两个数值参数。"},
        {VsdEditElevFn, L"1.0 2.0", RTERROR, L"\n 函数 <VSD_EditElev> 需要两个数值参数，而传入的第1个参数类型为5001。"},
        {VsdEditStakeFn, L"1 2", RTERROR, L"\n 函数 <VSD_EditStake> 需要两个数值参数，而传入的第2个参数类型为5003。"},
        {VsdDelGcpFn, L"-1", RTERROR, L"\n 请选中变坡点后再执行该命令。"},
        {VsdDelGcpFn, L"0", RTERROR, L"\n 函数 <VSD_DelGCP> 传入的参数 <0> 不正确。"},
        {VsdDelGcpFn, L"2", RTERROR, L"\n 函数 <VSD_DelGCP> 传入的参数 <2> 不正确。"},
        {VsdModifyGcpFn, L"-1", RTERROR, L"\n 请选中变坡点后再执行该命令。"},
        {VsdModifyGcpFn, L"3", RTERROR, L"\n 函数 <VSD_ModifyGCP> 传入的参数 <3> 不正确。"},
        {VsdVCurveCraftFn, L"-1", RTERROR, L"\n 请先选择变坡点。"},
        {VsdEditPreLenFn, L"0 10.0", RTERROR, L"\n 函数 <VSD_EditPreLen> 传入的参数 <0> 不正确。"},
        {VsdEditElevFn, L"3 10.0", RTERROR, L"\n 函数 <VSD_EditElev> 传入的参数 <3> 不正确。"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Call(row.command, row.args), row.status) << row.printed;
        EXPECT_EQ(Printed(), row.printed);
    }
    // After the whole table no restore point exists and the dialog's design still matches the one
    // in the drawing, so none of the refused calls changed anything on the way.
    EXPECT_TRUE(m_dialog.steps.empty());
    EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, Prepared()));
}

// Goes the way the dialog itself goes: a Lisp expression is queued and later run by the host,
// instead of the function being called directly.
TEST_F(SketchCmdsTest, TheDialogsQueuedExpressionRunsTheCommandInTheHost) {
    DrawDefault();
    // The module has to be loaded before the expression runs, since that is what makes VSD_DelGCP
    // known to Lisp.
    ASSERT_EQ(acedArxLoad(L"gradeworks"), RTNORM) << acrxDynamicLinker->lastError();
    DL::RunLspCmd(L"(VSD_DelGCP 1)");
    // RunLspCmd only queues the expression; the deletion takes place here, so the checks have to
    // come after it.
    acDocManager->runQueued();
    ASSERT_EQ(m_dialog.m_sjgFile.gradePoints.GetSize(), 2);
    EXPECT_TRUE(m_dialog.Called(L"remove row 1"));
    ASSERT_EQ(m_dialog.steps.size(), 1u);
    EXPECT_EQ(m_dialog.steps[0].text.Find(L"删除变坡点"), 0);
    EXPECT_NE(m_dialog.steps[0].text.Find(L"1200"), -1);
    // The step keeps the design from before the deletion, with three points, while the dialog
    // already has two.
    EXPECT_EQ(m_dialog.steps[0].before.gradePoints.GetSize(), 3);
}

// Outside this mode a call without an argument ends with RTCAN, as the table of argument messages
// shows; here the picked point takes the place of the argument.
TEST_F(SketchCmdsTest, InPickModeThePickedPointIsTakenWithoutAnArgument) {
    DrawDefault();
    m_dialog.settings.m_bTuMianDianQuBPD = true;
    m_dialog.picked = 1;
    EXPECT_EQ(Call(VsdDelGcpFn), RTNORM);
    EXPECT_TRUE(m_dialog.Called(L"select"));
    EXPECT_EQ(m_dialog.m_sjgFile.gradePoints.GetSize(), 2);
    // Nothing picked: nothing deleted.
    m_dialog.picked = -1;
    EXPECT_EQ(Call(VsdModifyGcpFn), RTERROR);
}

// Unlike deletion, modification is allowed on the first and last points, indexes 0 and 2 of the
// default design.
TEST_F(SketchCmdsTest, TheModificationDialogOpensOnBothEnds) {
    DrawDefault();
    for (const wchar_t* index : {L"0", L"2"}) {
        // Marks where this round's output starts, so lines[shown] is the first thing the command
        // displayed and not a leftover of the round before.
        const size_t shown = TranscriptSize();
        Script(L"cancel");
        EXPECT_EQ(Call(VsdModifyGcpFn, index), RTNORM) << index;
        const std::vector<std::wstring> lines = platform::Interaction::Instance().Transcript();
        ASSERT_GT(lines.size(), shown) << index;
        EXPECT_EQ(lines[shown].find(L"[dialog 241]"), 0u) << index;
    }
    EXPECT_TRUE(m_dialog.steps.empty());
}

// The new point is the middle of a grade line with radius 0. For the two-point design that is
// stake (1000 + 1480) / 2 = 1240 and elevation (101 + 102.6) / 2 = 101.8. A given index adds
// behind that point, but the last point has nothing behind it, so index 2 adds ahead of it: stake
// 1340, elevation 102.3, and the former end moves to index 3.
TEST_F(SketchCmdsTest, AnAddedPointLiesHalfwayOnTheGradeLine) {
    const struct {
        const char* label;
        Points design;
        const wchar_t* given;
        int at;
        double stake;
        double elevation;
    } rows[] = {
        {"start and end only, -1", {{1000, 101, 0}, {1480, 102.6, 0}}, L"-1", 1, 1240, 101.8},
        {"after the start", {{1000, 101, 0}, {1200, 103, 2000}, {1480, 101.6, 0}}, L"0", 1, 1100, 102},
        {"the end named", {{1000, 101, 0}, {1200, 103, 2000}, {1480, 101.6, 0}}, L"2", 2, 1340, 102.3},
    };
    for (const auto& row : rows) {
        DrawDesign(row.design);
        m_dialog.steps.clear();
        m_dialog.calls.clear();
        EXPECT_EQ(Call(VsdAddGcpFn, row.given), RTNORM) << row.label;
        ASSERT_EQ(m_dialog.m_sjgFile.gradePoints.GetSize(), static_cast<INT_PTR>(row.design.size()) + 1) << row.label;
        const ZDM::CBgsData& added = m_dialog.m_sjgFile.gradePoints[row.at];
        EXPECT_DOUBLE_EQ(added.stake, row.stake) << row.label;
        EXPECT_NEAR(added.elevation, row.elevation, 1e-9) << row.label;
        EXPECT_EQ(added.radius, 0) << row.label;
        EXPECT_TRUE(m_dialog.Called(L"insert row " + std::to_wstring(row.at))) << row.label;
        ASSERT_EQ(m_dialog.steps.size(), 1u) << row.label;
        EXPECT_EQ(m_dialog.steps[0].text.Find(L"增加变坡点"), 0) << row.label;
    }
    // The last row left four points in the design, indexes 0 to 3, so 5 is out of range.
    EXPECT_EQ(Call(VsdAddGcpFn, L"5"), RTERROR);
    EXPECT_EQ(Printed(), L"\n 函数 <VSD_AddGCP> 传入的参数 <5> 不正确。");
}

TEST_F(SketchCmdsTest, TheValueEditsChangeThePointAsTheListAsks) {
    // The ends' radii are 0 as drawn.
    const Points design{{1000, 101, 0}, {1200, 103, 1500}, {1350, 102, 2000}, {1480, 101.6, 0}};
    // A grade before of 2 percent over 150 gives 103 + 3 = 106, and a grade after of -1 percent
    // over 130 gives 101.6 + 1.3 = 102.9; both clear the radius of the edited point only. A length
    // before of 50 moves point 2 to 1200 + 50 = 1250, and a length after of 80 moves point 1 to
    // 1350 - 80 = 1270; these keep the elevation but clear the radius at both ends of the changed
    // length. The stake, elevation and radius edits leave other values alone.
    const struct {
        const char* label;
        int (*command)();
        const wchar_t* args;
        Points after;
    } rows[] = {
        {"grade before", VsdEditPreGradeFn, L"2 2.0",
         {{1000, 101, 0}, {1200, 103, 1500}, {1350, 106, 0}, {1480, 101.6, 0}}},
        {"grade after", VsdEditNextGradeFn, L"2 -1.0",
         {{1000, 101, 0}, {1200, 103, 1500}, {1350, 102.9, 0}, {1480, 101.6, 0}}},
        {"length before", VsdEditPreLenFn, L"2 50.0",
         {{1000, 101, 0}, {1200, 103, 0}, {1250, 102, 0}, {1480, 101.6, 0}}},
        {"length after", VsdEditNextLenFn, L"1 80.0",
         {{1000, 101, 0}, {1270, 103, 0}, {1350, 102, 0}, {1480, 101.6, 0}}},
        {"stake", VsdEditStakeFn, L"2 1300.0",
         {{1000, 101, 0}, {1200, 103, 1500}, {1300, 102, 2000}, {1480, 101.6, 0}}},
        {"stake of the start", VsdEditStakeFn, L"0 990.0",
         {{990, 101, 0}, {1200, 103, 1500}, {1350, 102, 2000}, {1480, 101.6, 0}}},
        {"elevation of the end", VsdEditElevFn, L"3 102.0",
         {{1000, 101, 0}, {1200, 103, 1500}, {1350, 102, 2000}, {1480, 102, 0}}},
        {"radius", VsdEditVCurveRadFn, L"2 3000.0",
         {{1000, 101, 0}, {1200, 103, 1500}, {1350, 102, 3000}, {1480, 101.6, 0}}},
    };
    for (const auto& row : rows) {
        DrawDesign(design);
        // Makes sure the design comes back from the drawing as it was given, so that a difference
        // further down can only come from the edit.
        ASSERT_TRUE(SameDesign(Prepared(), sketchcmdstest::Design(design)));
        m_dialog.steps.clear();
        EXPECT_EQ(Call(row.command, row.args), RTNORM) << row.label;
        EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, sketchcmdstest::Design(row.after))) << row.label;
        EXPECT_EQ(m_dialog.steps.size(), 1u) << row.label;
    }
}

// The neighbours' stakes are themselves excluded. In the default design, with stakes 1000, 1200
// and 1480, a length before of 480 puts point 1 on 1480, a length of 0 puts it on 1000, and a
// length after of 480 puts it on 1480 - 480 = 1000. The two ends are bounded only by the middle
// point: 1200 is refused for the start and 1100 for the end.
TEST_F(SketchCmdsTest, AnEditThatWouldBreakTheStakeOrderIsRefused) {
    const struct {
        int (*command)();
        const wchar_t* args;
    } rows[] = {
        {VsdEditPreLenFn, L"1 480.0"}, {VsdEditPreLenFn, L"1 0.0"},    {VsdEditPreLenFn, L"1 -5.0"},
        {VsdEditNextLenFn, L"1 480.0"}, {VsdEditNextLenFn, L"1 0.0"},  {VsdEditStakeFn, L"1 1480.0"},
        {VsdEditStakeFn, L"1 999.0"},  {VsdEditStakeFn, L"0 1200.0"}, {VsdEditStakeFn, L"2 1100.0"},
    };
    DrawDefault();
    const ZDM::CZdmSjgFile before = m_dialog.m_sjgFile;
    for (const auto& row : rows) {
        m_dialog.calls.clear();
        EXPECT_EQ(Call(row.command, row.args), RTERROR) << row.args;
        EXPECT_NE(Printed().find(L"不在前后变坡点之间"), std::wstring::npos) << row.args;
        // No call reached the dialog, so the refusal comes before any redrawing and there is
        // nothing to take back.
        EXPECT_TRUE(m_dialog.calls.empty()) << row.args;
    }
    EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, before));
    EXPECT_TRUE(m_dialog.steps.empty());
}

TEST_F(SketchCmdsTest, TheExternalDistanceKeepsAStoredNegativeRadiusNegative) {
    DrawDefault();
    // A design stored with a negative radius (the classic external distance
    // edit's).
    sketchtest::SketchProbe stored;
    stored.SetSketchId(m_dialog.m_idSketch);
    ASSERT_TRUE(stored.Prepare());
    // The using declaration makes the inherited m_arrGcp accessible, which lets the test write a
    // radius straight into the stored data without going through an edit command.
    struct LineProbe : gradeworks::sketch::CVSDesignLine {
        using CVSDesignLine::m_arrGcp;
    } line;
    line.SetSketch(&stored);
    ASSERT_TRUE(line.ReadData(m_dialog.m_idSketch));
    ASSERT_EQ(line.m_arrGcp.GetSize(), 3);
    line.m_arrGcp[1].m_dRadius = -2000;
    line.WriteGcpData(m_dialog.m_idSketch);
    // Reads the design back from the drawing, to be sure the negative radius was really stored
    // before the edit is tried on it.
    ASSERT_EQ(Prepared().gradePoints[1].radius, -2000);

    EXPECT_EQ(Call(VsdEditOutDistFn, L"1 0.5"), RTNORM);
    const double external = m_dialog.redrawn.gradePoints[1].radius;
    EXPECT_LT(external, 0);
    double radius = 0, tangent = 0;
    // Works out the radius that belongs to an external distance of 0.5 at point 1, independently
    // of the command. The command must arrive at the same size and carry over the negative sign.
    ASSERT_TRUE(Prepared().ZdmGetRTFromE(1, radius, 0.5, tangent));
    EXPECT_NEAR(external, -std::fabs(radius), 1e-6);

    EXPECT_EQ(Call(VsdEditTangentFn, L"1 30.0"), RTNORM);
    // The tangent edit does not carry the sign over: it gives a positive radius for the same
    // point.
    EXPECT_GT(m_dialog.redrawn.gradePoints[1].radius, 0);
}

// Follows the pending text through three edits: one that uses it, one that finds it empty and
// falls back on its own wording, and one that changes nothing yet still has to empty it.
TEST_F(SketchCmdsTest, ThePendingUndoTextNamesTheRestorePointAndIsEmptied) {
    DrawDefault();
    m_dialog.m_strPendingUndo = L"修改变坡点1200高程，由103改为104";
    EXPECT_EQ(Call(VsdEditElevFn, L"1 104.0"), RTNORM);
    ASSERT_EQ(m_dialog.steps.size(), 1u);
    EXPECT_EQ(m_dialog.steps[0].text, CString(L"修改变坡点1200高程，由103改为104"));
    EXPECT_TRUE(m_dialog.m_strPendingUndo.IsEmpty());
    EXPECT_EQ(m_dialog.steps[0].before.gradePoints[1].elevation, 103);
    // Its own text without one; no restore point for an edit that changes
    // nothing.
    EXPECT_EQ(Call(VsdEditVCurveRadFn, L"1 2500.0"), RTNORM);
    ASSERT_EQ(m_dialog.steps.size(), 2u);
    EXPECT_EQ(m_dialog.steps[1].text, CString(L"修改竖曲线半径"));
    m_dialog.m_strPendingUndo = L"不会记录";
    // The dialog's design is set back to the one stored in the sketch, where point 1 has elevation
    // 103, so the next edit asks for the value already there.
    m_dialog.UpdateGcpList(Prepared());
    EXPECT_EQ(Call(VsdEditElevFn, L"1 103.0"), RTNORM);
    EXPECT_EQ(m_dialog.steps.size(), 2u);
    // The text is dropped even though no step was recorded; left standing, it would name the next,
    // unrelated restore point.
    EXPECT_TRUE(m_dialog.m_strPendingUndo.IsEmpty());
}

// The kind follows from the grades on both sides of point 1. In the first row both are 1 percent,
// so there is no grade change and only a message appears. The sag goes from -1 to +0.5 percent and
// opens dialog 205; the crest goes from +1 to -0.5 percent and opens dialog 206.
TEST_F(SketchCmdsTest, TheSightDistanceCheckOpensTheCalculatorOfTheCurvesKind) {
    const struct {
        const char* label;
        Points design;
        const wchar_t* shown;
        const wchar_t* answer;
    } rows[] = {
        {"no change of grade", {{1000, 100, 0}, {1200, 102, 0}, {1400, 104, 0}}, L"所选点不是变坡点！", L"ok"},
        {"a sag", {{1000, 103, 0}, {1200, 101, 2000}, {1480, 102.4, 0}}, L"[dialog 205] 凹形竖曲线视距验算",
         L"cancel"},
        {"a crest", {{1000, 101, 0}, {1200, 103, 2000}, {1480, 101.6, 0}}, L"[dialog 206] 凸形竖曲线视距验算",
         L"cancel"},
    };
    for (const auto& row : rows) {
        DrawDesign(row.design);
        // Limits the search to what this row displays, so a dialog from an earlier row cannot
        // satisfy it.
        const size_t from = TranscriptSize();
        Script(row.answer);
        EXPECT_EQ(Call(VsdCheckViewDistFn, L"1"), RTNORM) << row.label;
        EXPECT_TRUE(Shown(row.shown, from)) << row.label;
    }
    EXPECT_TRUE(m_dialog.steps.empty());
}

// A click is only a query: -1, meaning no row, shows the areas, and a valid row shows its tip and
// marker. An index past the end is ignored with RTNORM, where the edit commands would return
// RTERROR.
TEST_F(SketchCmdsTest, AClickInTheListShowsThePointOrTheAreas) {
    DrawDefault();
    const ZDM::CZdmSjgFile before = m_dialog.m_sjgFile;
    EXPECT_EQ(Call(VsdOnClickGcpListFn, L"-1"), RTNORM);
    EXPECT_EQ(m_dialog.calls, std::vector<std::wstring>{L"areas"});
    EXPECT_EQ(Call(VsdOnClickGcpListFn, L"1"), RTNORM);
    EXPECT_TRUE(m_dialog.Called(L"tip 1.250 102.500"));
    EXPECT_TRUE(m_dialog.Called(L"marker 1"));
    m_dialog.calls.clear();
    EXPECT_EQ(Call(VsdOnClickGcpListFn, L"7"), RTNORM);
    EXPECT_TRUE(m_dialog.calls.empty());
    EXPECT_TRUE(SameDesign(m_dialog.m_sjgFile, before));
    EXPECT_TRUE(m_dialog.steps.empty());
}

// The restore point's text starts with the point, names its stake 1200 and closes with the five
// characters compared by Right(5).
TEST_F(SketchCmdsTest, TheVerticalCurveDesignRecordsItsPoint) {
    DrawDefault();
    EXPECT_EQ(Call(VsdVCurveCraftFn, L"1"), RTNORM);
    ASSERT_EQ(m_dialog.steps.size(), 1u);
    EXPECT_EQ(m_dialog.steps[0].text.Find(L"变坡点"), 0);
    EXPECT_NE(m_dialog.steps[0].text.Find(L"1200"), -1);
    EXPECT_EQ(m_dialog.steps[0].text.Right(5), CString(L"竖曲线设计"));
}

// Start and end alone do not count as grade change points, so the two-point design gets the box
// and RTCAN. With the default design the dialog opens, and cancelling it is a normal end that
// records no step.
TEST_F(SketchCmdsTest, TheRadiusBackCalculationNeedsAGradeChangePoint) {
    DrawDesign({{1000, 101, 0}, {1480, 102.6, 0}});
    Script(L"ok");
    EXPECT_EQ(Call(VsdBackCalcVCurveRadFn), RTCAN);
    EXPECT_TRUE(Shown(L"没有变坡点，请添加变坡点以后重试。"));
    DrawDefault();
    Script(L"cancel");
    EXPECT_EQ(Call(VsdBackCalcVCurveRadFn), RTNORM);
    EXPECT_TRUE(Shown(L"[dialog 248]"));
    EXPECT_TRUE(m_dialog.steps.empty());
}

} // namespace
