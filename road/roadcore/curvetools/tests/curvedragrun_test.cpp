// The interactive curve drag driven by scripted cursor samples at survey
// coordinates: the value a sample gives, the control step and typed values,
// how Enter, Esc and a pick end the drag, unsolvable samples, the hidden
// curve and the preview that never reaches a saved drawing.
#include "roadcore/curvetools/curvedragjig.h"
#include "roadcore/curvetools/curvepreview.h"
#include "roadcore/standards/curvedatadlg.h"

#include "base/interaction.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "drafting/layerslide.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace {

using HhQx::CQxData;
using HhQx::CQxdy;

using ge::kPi;
// Radius of the straight end of a spiral: the entry spiral below runs from this to 300, the exit
// spiral from 300 back to this.
constexpr double kDragRunInf = 1e8;
constexpr double kDragRunEast = 500000.25, kDragRunNorth = 3000000.75;
constexpr double kDragRunForty = 40 * kPi / 180;

// The fields that do not vary between the elements are fixed here; the point is the origin because
// CalcJd and the tests place the curve by its IP.
CQxdy DragRunElement(int index, int type, double r1, double r2, double length) {
    return CQxdy(index, type, r1, r2, length, HhQx::Length, AcGePoint3d::kOrigin, 0, -1);
}

// Spiral, arc of 300, spiral at a left turn of 40° with 400 of room on
// either side of the IP.
CQxData DragRunBasic() {
    const AcGePoint3d ip(kDragRunEast, kDragRunNorth, 0);
    CQxData c;
    c.nQxType = 1;
    // The single IP fills both middle places of the traverse, between a point 400 before it and a
    // point 400 after it along the turned direction.
    for (const AcGePoint3d& p : {ge::polar(ip, kPi, 400), ip, ip, ge::polar(ip, kDragRunForty, 400)})
        c.m_traversePts.append(p);
    // Each spiral turns 80 / (2 * 300) rad, so the two take 80 / 300 = 0.2667 of the 0.6981 rad;
    // the arc gets the remaining 0.4315 rad, a length of about 129.4.
    const double arc = 300 * (kDragRunForty - 80.0 / 300);
    c.m_qxdyArr.Add(DragRunElement(1, 2, kDragRunInf, 300, 80));
    c.m_qxdyArr.Add(DragRunElement(2, 1, 300, 300, arc));
    c.m_qxdyArr.Add(DragRunElement(-2, 2, 300, kDragRunInf, 80));
    // EXPECT and not ASSERT: ASSERT returns void, which a helper that returns a curve cannot do.
    EXPECT_TRUE(c.CalcJd());
    return c;
}

// Takes a copy, so the calculation leaves the caller's curve alone. For DragRunBasic it gives
// about 300.9 * tan(20°) + 40 = 149.5, the t1 that the scripts below multiply.
double EntryTangent(CQxData c) {
    double t1 = 0, t2 = 0;
    EXPECT_TRUE(c.CalcCurveT(t1, t2));
    return t1;
}

// A jig that counts the samples the host redraws.
struct CountingJig : DynamicCurveJig {
    using DynamicCurveJig::DynamicCurveJig;
    // Counts first and hands back the base result unchanged, so the drag runs as it would without
    // the counter.
    bool update() override {
        ++updates;
        return DynamicCurveJig::update();
    }
    int updates = 0;
};

class CurveDragRun : public suitetest::DrawingTest {
protected:
    // A cursor sample `dx` east of the IP (and `dy` north).
    static std::wstring Drag(double dx, double dy = 0) { return L"drag " + Point(dx, dy) + L"\n"; }
    // Also the text of a pick. to_wstring writes six decimals, so a scripted coordinate is off by
    // at most about 5e-7, which the 1e-6 tolerances on the tangents still cover.
    static std::wstring Point(double dx, double dy = 0) {
        return std::to_wstring(kDragRunEast + dx) + L"," + std::to_wstring(kDragRunNorth + dy);
    }
};

TEST_F(CurveDragRun, TheValueOfASampleByModeAndTypedValue) {
    struct Row {
        int mode;
        double exact, initial, offset, value;
    };
    // Mode 7 gives |-150| + 10 = 160 where mode 0 gives 80 - 5 = 75. An exact value of 0 counts as
    // typed in modes 14 and 15, while in the rows for 8, 16 and 21 the mouse still decides.
    const Row rows[] = {
        {0, -1, 80, -5, 75},    // the shown value moves with the mouse
        {7, -1, -150, 10, 160}, // tangent lengths start from their magnitude
        {8, 0, -150, -10, 140}, //
        {14, 0, 120, 30, 0},    // a typed 0 is taken as it is
        {15, 0, 120, 30, 0},    //
        {16, 0, 5, 3, 8},       //
        {16, -5, 5, 3, -5},     // a typed negative value only here
        {17, -1, 40, 12, 12},   // the distance from the centre is the value
        {21, 0, 40, 7, 7},      //
        {3, 42, 10, 99, 42},    // a positive typed value wins
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        DynamicCurveJig jig;
        jig.dragMode = r.mode;
        jig.exactValue = r.exact;
        jig.initialValue = r.initial;
        EXPECT_DOUBLE_EQ(jig.SampleValue(r.offset), r.value);
    }
}

TEST_F(CurveDragRun, OffsetsAreCutToWholeSteps) {
    struct Row {
        int mode;
        double step, dx, dy, offset;
    };
    // Cutting goes towards zero: with a step of 10, both 9.9 and -9.9 give 0, and 10.1 gives 10. A
    // step of 0 leaves the offset uncut. In mode 17 dx 3 and dy 4 give 5.
    const Row rows[] = {
        {0, 10, 9.9, 0, 0},     {0, 10, -9.9, 0, 0}, {0, 10, 10.1, 0, 10},
        {0, 0, -9.9, 40, -9.9}, {19, 0, 7, 30, 7}, // along x only
        {17, 0, 3, 4, 5},                          // the distance from the origin
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dx);
        DynamicCurveJig jig;
        jig.dragMode = r.mode;
        jig.stepLength = r.step;
        jig.dragOrigin = AcGePoint3d(kDragRunEast, kDragRunNorth, 0);
        jig.cursorPoint = AcGePoint3d(kDragRunEast + r.dx, kDragRunNorth + r.dy, 0);
        // Not an exact comparison: near 3000000 neighbouring doubles lie about 5e-10 apart, so the
        // subtraction of the origin loses the last digits.
        EXPECT_NEAR(jig.SampleOffset(), r.offset, 1e-9);
    }
}

TEST_F(CurveDragRun, TypedValuesInRange) {
    DynamicCurveJig jig;
    for (int mode : {0, 7, 16}) {
        jig.dragMode = mode;
        EXPECT_TRUE(jig.TakesExactValue(0));
        EXPECT_TRUE(jig.TakesExactValue(250));
        // The upper limit itself is refused.
        EXPECT_FALSE(jig.TakesExactValue(1e8));
        EXPECT_EQ(jig.TakesExactValue(-5), mode == 16);
    }
}

TEST_F(CurveDragRun, HowTheDragEnds) {
    const CQxData start = DragRunBasic();
    const double t1 = EntryTangent(start);
    struct Row {
        const char* what;
        std::wstring script;
        bool accepted;
        double tangent;
    };
    // With t1 near 149.5, a drag of 2 * t1 asks for a tangent of about 448, more than the 400 of
    // room, so no curve fits. Half of t1 asks for about 224 and is solvable.
    const Row rows[] = {
        {"Enter at once", L"\n", false, t1},
        {"Esc at once", L"<esc>\n", false, t1},
        {"a pick at once", Point(0) + L"\n", true, t1},
        {"dragged and picked", Drag(0.5 * t1) + Point(0.5 * t1) + L"\n", true, 1.5 * t1},
        {"dragged, then Enter", Drag(0.5 * t1) + L"\n", false, t1},
        // An unsolvable sample keeps the last good curve; the drag goes on.
        {"unsolvable, then Enter", Drag(2 * t1) + L"\n", false, t1},
        {"good, unsolvable, picked", Drag(0.5 * t1) + Drag(2 * t1) + Point(2 * t1) + L"\n", true, 1.5 * t1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        DynamicCurveJig jig(start);
        // The script has to be queued before doit, which reads its input from it.
        Script(r.script);
        // The start value goes in as -t1 and a drag of 0.5 * t1 still gives 1.5 * t1, because the
        // offset is added to the magnitude of a tangent.
        jig.doit(-t1, 0, HhQx::Length, 7);
        EXPECT_EQ(jig.accepted, r.accepted);
        // Without acceptance the jig's curve has to be back at its start, even after good samples
        // were shown.
        EXPECT_NEAR(EntryTangent(jig.curve), r.tangent, 1e-6);
    }
}

TEST_F(CurveDragRun, OnlyAChangeOfXIsASample) {
    const CQxData start = DragRunBasic();
    CountingJig jig(start);
    Script(Drag(10) + Drag(10, 50) + Drag(10, -80) + Drag(11) + L"\n");
    jig.doit(EntryTangent(start), 0, HhQx::Length, 7);
    // The samples have x offsets 10, 10, 10 and 11; the second and third differ from the first in
    // y alone and cause no redraw.
    EXPECT_EQ(jig.updates, 2);
    ASSERT_NE(jig.preview, nullptr);
    // The bar from the IP is as long as the offset.
    EXPECT_NEAR(jig.preview->markB.x - jig.preview->markA.x, 11, 1e-9);
}

TEST_F(CurveDragRun, StepAndTypedValueKeywords) {
    const CQxData start = DragRunBasic();
    const double t1 = EntryTangent(start);
    {
        SCOPED_TRACE("step out of range, then a good one");
        DynamicCurveJig jig(start);
        // The first S is answered with a step below the range, which is refused while the drag
        // goes on. The second sets 5, and the empty line at the end is the Enter that ends the
        // drag unaccepted.
        Script(L"S\n0.0005\nS\n5\n\n");
        jig.doit(t1, 0, HhQx::Length, 7);
        EXPECT_NE(Printed().find(L"\n提示: 控制步长不在范围之内!"), std::wstring::npos);
        EXPECT_EQ(jig.stepLength, 5);
        EXPECT_FALSE(jig.accepted);
    }
    {
        SCOPED_TRACE("an unsolvable typed value, then a good one");
        DynamicCurveJig jig(start);
        // A tangent of 3 * t1, about 448, exceeds the 400 of room, so the message appears and the
        // drag goes on. The second value is solvable and ends the drag as accepted, with no pick
        // needed.
        Script(L"J\n" + std::to_wstring(3 * t1) + L"\nJ\n" + std::to_wstring(1.5 * t1) + L"\n");
        jig.doit(t1, 0, HhQx::Length, 7);
        EXPECT_NE(Printed().find(L"\n提示：输入的参数不合适，无法生成曲线，请重试。"), std::wstring::npos);
        EXPECT_TRUE(jig.accepted);
        EXPECT_NEAR(EntryTangent(jig.curve), 1.5 * t1, 1e-4);
    }
}

// Hides nothing of its own: records what the drawing shows at each sample.
struct WatchingJig : DynamicCurveJig {
    using DynamicCurveJig::DynamicCurveJig;
    // The base update runs first, because the preview's shapes are counted after it. The entity is
    // closed again before the drawing is saved.
    bool update() override {
        const bool ok = DynamicCurveJig::update();
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, curve.m_qxdyArr[0].entId, AcDb::kForRead) == Acad::eOk) {
            hidden = e->visibility() == AcDb::kInvisible;
            e->close();
        }
        // Saving in the middle of the drag is the point: the file shows whether the preview had
        // got into the drawing at that moment.
        saved = acdbCurDwg()->saveAs(L"T:\\drag.dwg") == Acad::eOk;
        items = preview->shapes.GetSize();
        return ok;
    }
    // Overwritten at each update, so the last sample's findings remain. If no update runs they
    // keep these values and the test fails.
    bool hidden = false, saved = false;
    INT_PTR items = 0;
};

int EntitiesIn(const wchar_t* file) {
    // Built without default contents, as readDwgFile requires of the database it fills.
    AcDbDatabase db(false, true);
    EXPECT_EQ(db.readDwgFile(file), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.currentSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
    AcDbBlockTableRecordIterator* it = nullptr;
    space->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step())
        ++n;
    // The iterator belongs to the caller and is deleted before the record it walks is closed.
    delete it;
    space->close();
    return n;
}

TEST_F(CurveDragRun, TheCurveIsHiddenWhileDraggedAndThePreviewIsNeverSaved) {
    KV::CreateLayer(L"Axis", L"CONTINUOUS", 1, false);
    CQxData start = DragRunBasic();
    const double t1 = EntryTangent(start);
    // The start point has to be set before Draw, since it fixes where the first spiral begins: one
    // tangent length before the IP.
    start.m_spt = ge::polar(start.m_jd, kPi, t1);
    start.Draw(L"Axis", false);
    ASSERT_FALSE(start.m_qxdyArr[0].entId.isNull());
    // The reference for the count below, saved with the curve drawn and no drag running.
    ASSERT_EQ(acdbCurDwg()->saveAs(L"T:\\before.dwg"), Acad::eOk);

    WatchingJig jig(start);
    Script(Drag(0.25 * t1) + L"\n");
    jig.doit(t1, 0, HhQx::Length, 7);
    EXPECT_TRUE(jig.hidden);
    ASSERT_TRUE(jig.saved);
    EXPECT_EQ(EntitiesIn(L"T:\\drag.dwg"), EntitiesIn(L"T:\\before.dwg"));
    // A null id means the preview was not added to any database.
    EXPECT_TRUE(jig.preview->objectId().isNull());
    // Three elements, each with its end marker.
    EXPECT_EQ(jig.items, 6);

    AcDbEntity* e = nullptr;
    // The drag ended with Enter, so the original curve has to be shown again.
    ASSERT_EQ(acdbOpenObject(e, start.m_qxdyArr[0].entId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->visibility(), AcDb::kVisible);
    e->close();

    // The accepted curve redrawn on the axis layer.
    Script(Drag(0.25 * t1) + Point(0.25 * t1) + L"\n");
    // The jig is used a second time: its curve went back to the start after the first drag, so the
    // value again begins at t1.
    jig.doit(t1, 0, HhQx::Length, 7);
    ASSERT_TRUE(jig.accepted);
    // The tangent is now 1.25 * t1, so the start point moves back along the entry straight before
    // the redraw.
    jig.curve.m_spt = ge::polar(jig.curve.m_jd, kPi, 1.25 * t1);
    jig.UpdateQX();
    const AcDbObjectId redrawn = jig.curve.m_qxdyArr[0].entId;
    ASSERT_FALSE(redrawn.isNull());
    EXPECT_NE(redrawn, start.m_qxdyArr[0].entId);
    ASSERT_EQ(acdbOpenObject(e, redrawn, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(e->layer().kwszPtr()), L"Axis");
    e->close();
}

TEST_F(CurveDragRun, TangentsThatCannotBeComputedStopTheDragBeforeItStarts) {
    CQxData start = DragRunBasic();
    start.m_traversePts[0] = ge::polar(start.m_jd, kPi, 50); // less room than the tangent needs
    start.m_traversePts[3] = ge::polar(start.m_jd, kDragRunForty, 50);
    // The IP can still be computed with 50 of room; it is the tangents, about 149.5 long, that do
    // not fit.
    ASSERT_TRUE(start.CalcJd());
    DynamicCurveJig jig(start);
    // Set beforehand to show that doit returns without touching the flag.
    jig.accepted = true;
    // Answers the message box.
    Script(L"OK\n");
    jig.doit(100, 0, HhQx::Length, 7);
    bool shown = false;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        shown = shown || line.find(L"求切线失败,无法进行拖动设计!") != std::wstring::npos;
    EXPECT_TRUE(shown);
    EXPECT_EQ(jig.preview, nullptr);
    EXPECT_TRUE(jig.accepted);
}

TEST_F(CurveDragRun, TheDataWindowShowsEverySampleAndTheDraggedRow) {
    const CQxData start = DragRunBasic();
    const double t1 = EntryTangent(start);
    CShowCurveDataDlg window;
    ASSERT_TRUE(window.Create());
    DynamicCurveJig jig(start);
    jig.dataWindow = &window;
    Script(Drag(0.5 * t1) + L"\n");
    // DRAG_T1 names the row of the window that has to be selected during the drag.
    jig.doit(t1, DRAG_T1, HhQx::Length, 7);
    const CXTPPropertyGridItem* selected = window.Grid().GetSelectedItem();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->GetCaption(), L"切线长T1");
    // The drag is ended by Enter and not accepted, yet the row keeps the last sample's value,
    // about 224.2. The tolerance allows for the rounding of the shown text.
    EXPECT_NEAR(std::wcstod(selected->GetValue().GetString(), nullptr), 1.5 * t1, 0.01);
    window.DestroyWindow();
}

} // namespace
