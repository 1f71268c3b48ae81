// The segment commands in the host: a segment laid out through the dialog
// and taken back by one UNDO, the grade check, the redraw keeping the
// parameters and a picked segment deleted.
#include "guttertest.h"

#include "sawgutter/dialogs/addsegdlg.h"
#include "sawgutter/dialogs/autoadjustdlg.h"
#include "sawgutter/shell/shell.h"

#include "testkit/dialoghooks.h"
#include "testkit/entities.h"

#include "ed/acdocman.h"
#include "rx/dynlinker.h"

namespace {

using guttertest::GutterTest;
using guttertest::SketchProbe;
using sawgutter::CAddSegDlg;

// Each test starts with the module loaded and a sketch with one kerb line. The tests lay out
// segments with LayOut and read them back through Stored and Circles, so what is judged is the
// state of the drawing more than a command's return value.
class SegmentLispTest : public GutterTest {
protected:
    void SetUp() override {
        GutterTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"sawgutter"), RTNORM) << acrxDynamicLinker->lastError();
        WriteBlockLibrary({sawgutter::kSketchGullyBlock, sawgutter::kPlanGullyBlock});
        AddLayer(sawgutter::kDesignLayer);
        m_ruler = MakeSketch(m_sketch); // stakes 100 to 300, heights 10 to 14
        // The kerb top rising from 11 at 100 to 12 at 300.
        auto* kerb = new AcDbPolyline();
        const AcGePoint3d a = m_sketch.ToDrawingPoint(100, 11), b = m_sketch.ToDrawingPoint(300, 12);
        kerb->addVertexAt(0, AcGePoint2d(a.x, a.y));
        kerb->addVertexAt(1, AcGePoint2d(b.x, b.y));
        AddTagged(m_sketch, kerb, sawgutter::kKerbLayer);
        m_previous = ui::SetDriver(&m_driver);
    }
    // Undoes SetUp in reverse: the dialog driver first, then the module, and the base fixture
    // last. The module is unloaded only if it is loaded, so a SetUp that stopped at the load still
    // tears down.
    void TearDown() override {
        ui::SetDriver(m_previous);
        if (acrxDynamicLinker->isModuleLoaded(L"sawgutter")) acedArxUnload(L"sawgutter");
        GutterTest::TearDown();
    }
    // Lays out [from, to] forward with watersheds through the dialog.
    void LayOut(const wchar_t* from, const wchar_t* to) {
        // The callback refers to this call's own parameters and is there for the Eval below; a
        // later LayOut puts in a new one. The message is sent, not posted, so OK is handled before
        // the callback returns.
        m_driver.onOpen = [&](CAddSegDlg& dialog) {
            dialog.Item(L"起始桩号")->Edit(from);
            dialog.Item(L"结束桩号")->Edit(to);
            dialog.Item(L"布置方式")->Edit(L"从起始桩号开始向后布置");
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0);
        };
        EXPECT_EQ(Eval(L"(jcjg_sj_fdbz)"), L"nil");
    }
    // Reads through the ruler's id at each call, so that an undo or a redraw since the last call
    // shows in the result; no segments give an empty array.
    sawgutter::SegDataArray Stored() {
        sawgutter::SegDataArray segments;
        sawgutter::CZZCSketchMap::ReadSegments(m_ruler, segments);
        return segments;
    }
    std::size_t Circles() {
        std::size_t n = 0;
        suitetest::ForEachEntity<AcDbCircle>(Db(), [&](const AcDbCircle&) { ++n; });
        return n;
    }
    SketchProbe m_sketch;
    AcDbObjectId m_ruler;
    suitetest::OnOpenDriver<CAddSegDlg> m_driver;
    ui::UiDriver* m_previous = nullptr;
};

// The points stand 20 apart, so 100 to 180 gives three gullies and two watersheds. The stored
// segment and the circles must both be gone after one step back, so the command has to make its
// changes as one undo unit.
TEST_F(SegmentLispTest, ASegmentLaidOutThroughTheDialogIsTakenBackByOneUndo) {
    LayOut(L"100", L"180");
    const sawgutter::SegDataArray segments = Stored();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].m_dStartStk, 100);
    EXPECT_EQ(segments[0].m_dEndStk, 180);
    EXPECT_EQ(segments[0].m_nPartitionType, 1);
    // G100 W120 G140 W160 G180 (the end opposite the watershed before it).
    EXPECT_EQ(segments[0].m_arrPointIds.length(), 5);
    EXPECT_EQ(Circles(), 4u) << "two watersheds, on the sketch and in the band";
    Eval(L"(command \"_.UNDO\" \"1\")");
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(Circles(), 0u);
}

TEST_F(SegmentLispTest, TheGradeCheckTakesThePanelsGradeAndTheRedrawKeepsTheParameters) {
    LayOut(L"100", L"180");
    // Set after the layout, so that the value read back below has to come through the check. The
    // panel holds per cent and the sketch a fraction: 0.5 / 100 = 0.005.
    sawgutter::shell::Data().m_dMinGrade = 0.5;
    Printed();
    Eval(L"(jcjg_sj_checkgrade)");
    EXPECT_NE(Printed().find(L"\n 检查完毕!"), std::wstring::npos);
    SketchProbe read;
    ASSERT_TRUE(read.ReadSketchParam(m_ruler));
    EXPECT_DOUBLE_EQ(read.GetMinGrade(), 0.005);
    Eval(L"(jcjg_sj_updatehead)");
    const sawgutter::SegDataArray segments = Stored();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].m_nPartitionType, 1) << "not the default 0";
    EXPECT_EQ(segments[0].m_arrPointIds.length(), 5);
}

TEST_F(SegmentLispTest, APickedSegmentIsDeleted) {
    LayOut(L"100", L"180");
    LayOut(L"200", L"260");
    ASSERT_EQ(Stored().size(), 2u);
    View(m_sketch.ToDrawingPoint(200, 12).x, m_sketch.ToDrawingPoint(200, 12).y, 300, 200);
    // A pick on the watershed at 220 of the second segment.
    SketchProbe drawn;
    ASSERT_TRUE(drawn.LoadFromRuler(m_ruler));
    AcDbObjectId symbol;
    int kind = 0;
    AcGePoint3d at;
    ASSERT_TRUE(drawn.FindPointSymbolAtStake(220, symbol, kind, at));
    Script(At(at + AcGeVector3d(1, 0, 0)));
    Eval(L"(jcjg_sj_delfd)");
    const sawgutter::SegDataArray left = Stored();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].m_dStartStk, 100);
}

} // namespace

namespace {

// The sketch starts at 100 and the tolerance is 0.001: 99.999 is taken and 99.998 refused. With
// the segment starting at 120, a step of 20 puts a watershed at 140, which is the occupied point.
TEST_F(SegmentLispTest, AGullyIsTakenOneToleranceBeforeTheSketchButNotFurtherNorOnAPoint) {
    LayOut(L"120", L"180");
    View(m_sketch.ToDrawingPoint(150, 12).x, m_sketch.ToDrawingPoint(150, 12).y, 400, 200);
    const AcGePoint3d justBefore = m_sketch.ToDrawingPoint(100 - 0.001, 11);
    const AcGePoint3d tooFar = m_sketch.ToDrawingPoint(100 - 0.002, 11);
    const AcGePoint3d onShed = m_sketch.ToDrawingPoint(140, 12);
    // The two refused points come first: each refusal asks again, so one run of the command goes
    // through both messages and then takes the third point. The empty answer below ends it.
    Script(At(tooFar) + L"\n" + At(onShed) + L"\n" + At(justBefore));
    Script(L"");
    Printed();
    Eval(L"(jcjg_sj_addgully)");
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n 插入点的位置超出了桩号范围，请重新点取！"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n 插入点的位置已经存在雨水口或分水点，请重新点取！"), std::wstring::npos);
    const sawgutter::SegDataArray segments = Stored();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_NEAR(segments[0].m_dStartStk, 99.999, 1e-9) << "the segment extended to the new gully";
}

TEST_F(SegmentLispTest, ATypedStakeDeletesItsPointAndAnEmptyStakeEndsWithTheEchoBack) {
    LayOut(L"100", L"180");
    Eval(L"(setvar \"cmdecho\" 1)");
    Script(L"I\n180\nI\n\n");
    Eval(L"(jcjg_sj_delgors)");
    const sawgutter::SegDataArray segments = Stored();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].m_dEndStk, 160) << "the end point went";
    EXPECT_EQ(Eval(L"(getvar \"cmdecho\")"), L"1");
}

} // namespace

namespace {

// There is a point at 120, but it is a watershed, so finding something at the stake is not enough:
// the command must also match the kind. The empty answer after the refusal ends it.
TEST_F(SegmentLispTest, TypingAWatershedsStakeToMoveAGullyIsRefused) {
    LayOut(L"100", L"180");
    Eval(L"(setvar \"cmdecho\" 1)");
    Script(L"I\n120\n\n");
    Printed();
    Eval(L"(jcjg_sj_movegully)");
    EXPECT_NE(Printed().find(L"\n提示：指定桩号处没有雨水口。"), std::wstring::npos);
    EXPECT_EQ(Eval(L"(getvar \"cmdecho\")"), L"1");
}

} // namespace

namespace {

TEST_F(SegmentLispTest, TheAdjustmentRunsOnAllSegmentsAndKeepsTheirParameters) {
    LayOut(L"100", L"180");
    suitetest::OnOpenDriver<sawgutter::CAutoAdJustDlg> adjust;
    adjust.onOpen = [](sawgutter::CAutoAdJustDlg& dialog) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0), 0); };
    ui::SetDriver(&adjust);
    Printed();
    Eval(L"(jcjg_sj_autoadjust)");
    // Put back before the local driver goes out of scope at the end of the test.
    ui::SetDriver(&m_driver);
    EXPECT_NE(Printed().find(L"\n 调整完毕。"), std::wstring::npos);
    const sawgutter::SegDataArray segments = Stored();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].m_nPartitionType, 1) << "not the default";
}

} // namespace
