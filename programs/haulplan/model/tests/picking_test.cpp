// Picking and selection: the run of selected sources, the hovered target,
// the haul preview and the view box.
#include "haultest.h"

using haultest::DrawnIn;
using haultest::ModelTest;
using haultest::OnCut;
using haultest::OnFill;
using haultest::Segment;

namespace {

class PickingTest : public ModelTest {
protected:
    // The base set-up comes first because it checks the window and resets the interaction. The
    // segments touch up to stake 60, then leave a gap to 100; the last one has both a cut column
    // and a fill band, so it can serve as source or target.
    void SetUp() override {
        ModelTest::SetUp();
        model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 150, 0), Segment(40, 60, 100, 0),
                          Segment(100, 120, 10, 50)});
    }
    // Gives the ranges in the order the model holds them, so comparing the lists checks the order
    // of the run as well as its members.
    std::vector<std::wstring> Selected() const {
        std::vector<std::wstring> ranges;
        for (CDbAllocation* d : model.GetSelection()) ranges.push_back(RangeText(d->GetRecord()));
        return ranges;
    }
};

// A source joins only where it touches the run. (100, 120) lies 40 beyond the end at 60 and is
// refused, while a second click on (0, 20), an end of the run, takes it out again.
TEST_F(PickingTest, TheSelectionStaysARunOfAdjacentSources) {
    struct Step {
        double start, end;
        std::vector<std::wstring> selected;
    };
    const Step steps[] = {
        {0, 20, {L"(0.000~20.000)"}},
        {20, 40, {L"(0.000~20.000)", L"(20.000~40.000)"}},
        {40, 60, {L"(0.000~20.000)", L"(20.000~40.000)", L"(40.000~60.000)"}},
        {100, 120, {L"(0.000~20.000)", L"(20.000~40.000)", L"(40.000~60.000)"}},
        {0, 20, {L"(20.000~40.000)", L"(40.000~60.000)"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.start);
        // The column under the point is returned even when the selection refuses it, as in the
        // fourth step, so a non-null result does not mean it was selected.
        EXPECT_NE(model.ToggleSelectionAt(OnCut(s.start, s.end)), nullptr);
        EXPECT_EQ(Selected(), s.selected);
    }
    // Column 0 was deselected and column 3 refused; both must be back at, or still in, the normal
    // state.
    EXPECT_EQ(model.GetCutItems()[0]->GetHighlightState(), 0);
    EXPECT_EQ(model.GetCutItems()[0]->GetOutlineColour(), 0xFFFFFFu);
    EXPECT_EQ(model.GetCutItems()[1]->GetOutlineColour(), 0xFFu);
    EXPECT_EQ(model.GetCutItems()[3]->GetHighlightState(), 0);

    model.ClearSelection();
    // Picked from right to left, yet the run is listed by stake.
    model.ToggleSelectionAt(OnCut(20, 40));
    model.ToggleSelectionAt(OnCut(0, 20));
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"(0.000~20.000)", L"(20.000~40.000)"}));
    // Off every cut (on a fill band, or beside the columns) nothing changes.
    EXPECT_EQ(model.ToggleSelectionAt(OnFill(100, 120)), nullptr);
    // Stake 80 lies in the gap between 60 and 100.
    EXPECT_EQ(model.ToggleSelectionAt(CGePoint3d(80, 1, 0)), nullptr);
    EXPECT_EQ(Selected().size(), 2u);
}

TEST_F(PickingTest, ABorrowPitIsSelectedAloneOrWhereItJoinsTheRun) {
    model.DefineBorrowPit(1000, 500);
    model.DefineBorrowPit(95, 100); // 65 to 125: it meets no segment
    const CGePoint3d onPit(1000, 200, 0);
    // With nothing selected there is no run to touch, so the pit is accepted wherever it stands.
    model.ToggleSelectionAt(onPit);
    EXPECT_EQ(Selected(), std::vector<std::wstring>{L"(970.000~1030.000)"});
    model.ClearSelection();
    model.ToggleSelectionAt(OnCut(40, 60));
    model.ToggleSelectionAt(onPit);
    EXPECT_EQ(Selected(), std::vector<std::wstring>{L"(40.000~60.000)"});
    // This pit starts at 65, 5 past the end of the run at 60. Being near is not enough; the ends
    // have to meet.
    model.ToggleSelectionAt(CGePoint3d(95, 200, 0));
    EXPECT_EQ(Selected(), std::vector<std::wstring>{L"(40.000~60.000)"});
    // A pit from 60 does join (40, 60).
    model.BuildScene({Segment(40, 60, 100, 0)});
    model.DefineBorrowPit(90, 100);
    // The rebuild emptied the selection too: had (40, 60) still been selected, this click would
    // have taken it out.
    model.ToggleSelectionAt(OnCut(40, 60));
    model.ToggleSelectionAt(CGePoint3d(90, 200, 0));
    EXPECT_EQ(Selected(), (std::vector<std::wstring>{L"(40.000~60.000)", L"(60.000~120.000)"}));
}

// Two sources with three lines each make six: up from the source's middle, across at 170, and down
// to the target's middle. The middles are 10 and 30 for the sources and 110 for the target, which
// gives the limits in x.
TEST_F(PickingTest, ThePreviewJoinsEachSourceToTheTargetAboveTheTallestColumn) {
    model.ToggleSelectionAt(OnCut(0, 20));
    model.ToggleSelectionAt(OnCut(20, 40));
    // The preview is drawn within SetCursorPoint itself, so the frame has to be started before the
    // call and read straight after it.
    window.Swap();
    EXPECT_TRUE(model.SetCursorPoint(OnFill(100, 120)));
    EXPECT_EQ(model.GetTarget(), model.GetOneStakeItems()[3]->GetFillItem());
    const auto frame = window.Frame();
    const haultest::Box lines = DrawnIn(frame, 0, GL_LINES);
    EXPECT_EQ(lines.count, 6);
    EXPECT_DOUBLE_EQ(lines.maxY, 170); // 150 + 20
    EXPECT_DOUBLE_EQ(lines.minY, 0);   // down to the fill band's top
    EXPECT_DOUBLE_EQ(lines.minX, 10);
    EXPECT_DOUBLE_EQ(lines.maxX, 110);
    int horizontal = 0;
    // One line per source runs flat at 170; the limits alone would not show that both sources have
    // theirs.
    for (const auto& p : frame.primitives)
        if (p.mode == GL_LINES && p.vertices.size() == 2 && p.vertices[0].y == 170 && p.vertices[1].y == 170)
            ++horizontal;
    EXPECT_EQ(horizontal, 2);

    // Over a cut column: the column is the target, but no preview.
    window.Swap();
    // Both sources are still selected, so the false result and the missing lines come from the cut
    // column under the cursor. The column still gets its black hover outline.
    EXPECT_FALSE(model.SetCursorPoint(OnCut(100, 120)));
    EXPECT_EQ(model.GetTarget(), model.GetCutItems()[3]);
    EXPECT_EQ(model.GetCutItems()[3]->GetOutlineColour(), 0u);
    EXPECT_EQ(DrawnIn(window.Frame(), 0, GL_LINES).count, 0);
}

TEST_F(PickingTest, OffEveryDrawableThereIsNoTarget) {
    model.SetCursorPoint(OnFill(100, 120));
    StakeAllocationRecord hovered;
    model.GetHoverRecord(hovered);
    EXPECT_DOUBLE_EQ(hovered.fillNeeded, 50);
    EXPECT_EQ(model.GetOneStakeItems()[3]->GetFillItem()->GetOutlineColour(), 0u);

    model.SetCursorPoint(CGePoint3d(500, -500, 0));
    EXPECT_EQ(model.GetTarget(), nullptr);
    // The band left behind shows white again.
    EXPECT_EQ(model.GetOneStakeItems()[3]->GetFillItem()->GetOutlineColour(), 0xFFFFFFu);
    // A start of 7 marks the record: without a target GetHoverRecord must leave its argument as it
    // was, so callers cannot take the record as filled in.
    StakeAllocationRecord untouched;
    untouched.start = 7;
    model.GetHoverRecord(untouched);
    EXPECT_EQ(untouched.start, 7.0);
}

// The rectangle is given as left, right, top, bottom. The lines have thickness and are drawn as
// polygons, so their outer edges may lie up to 0.1 off the rectangle.
TEST_F(PickingTest, TheViewBoxIsFourRedLinesAroundTheRectangle) {
    model.SetViewBox(CGeRectangle(0, 100, 50, -50));
    window.Swap();
    // The whole scene is drawn here, not one entity. Nothing is selected, so no red selection
    // outline mixes with the box.
    scene.ShowOnScreen();
    const haultest::Box box = DrawnIn(window.Frame(), 255, GL_POLYGON);
    EXPECT_EQ(box.count, 4);
    EXPECT_NEAR(box.minX, 0, 0.1);
    EXPECT_NEAR(box.maxX, 100, 0.1);
    EXPECT_NEAR(box.minY, -50, 0.1);
    EXPECT_NEAR(box.maxY, 50, 0.1);
}

} // namespace
