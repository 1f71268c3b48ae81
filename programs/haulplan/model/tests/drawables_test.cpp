// The drawables as the scene draws them: fill bands and their frames, pit
// pictures, highlight colours, structures, display modes.
#include "haultest.h"

#include "testkit/install.h"

using haultest::DrawnIn;
using haultest::ModelTest;
using haultest::Segment;

namespace {

constexpr COLORREF kGrey = 0x808080;
// A COLORREF keeps red in its low byte, so 0x4080 is red 0x80, green 0x40 and blue 0.
constexpr COLORREF kBrown = 0x4080;
constexpr double kDrawn = 1e-3; // corners of thick lines are built a shade off square

class DrawablesTest : public ModelTest {
protected:
    // Swaps before drawing so that the frame read back holds this entity's primitives alone; the
    // counts in the tests would otherwise take in what an earlier draw left.
    platform::gl::Frame Drawn(CDbEntity* entity) {
        window.Swap();
        entity->Draw();
        return window.Frame();
    }
};

// The segment is built with a fill of 50, and only fillNeeded is lowered after that. At a need of
// 20 the grey band ends at -20 while the brown frame still reaches -50.
TEST_F(DrawablesTest, AFillBandShrinksInsideTheFrameOfItsFirstNeed) {
    model.BuildScene({Segment(20, 50, 0, 50)});
    CDbAllocationFill* fill = model.GetOneStakeItems()[0]->GetFillItem();
    struct Case {
        double need;
        double bandBottom;
    };
    // The need as built comes first, so the second round shrinks a band that has already been
    // drawn at full depth.
    for (const Case& c : {Case{50, -50}, Case{20, -20}}) {
        SCOPED_TRACE(c.need);
        StakeAllocationRecord r = fill->GetRecord();
        r.fillNeeded = c.need;
        fill->SetRecord(r);
        const auto frame = Drawn(fill);
        const haultest::Box band = DrawnIn(frame, kGrey, GL_POLYGON);
        // A Box that matched nothing keeps its 1e300 limits, so the test stops here rather than
        // compare corners that do not exist.
        ASSERT_EQ(band.count, 1);
        EXPECT_NEAR(band.minX, 20, kDrawn);
        EXPECT_NEAR(band.maxX, 50, kDrawn);
        EXPECT_NEAR(band.maxY, 0, kDrawn);
        EXPECT_NEAR(band.minY, c.bandBottom, kDrawn);
        const haultest::Box frameLines = DrawnIn(frame, kBrown, GL_LINES);
        EXPECT_EQ(frameLines.count, 4);
        EXPECT_DOUBLE_EQ(frameLines.minX, 20);
        EXPECT_DOUBLE_EQ(frameLines.maxX, 50);
        EXPECT_DOUBLE_EQ(frameLines.minY, -50);
        EXPECT_DOUBLE_EQ(frameLines.maxY, 0);
        // The extents follow the shrunken band, not the frame around it.
        EXPECT_DOUBLE_EQ(fill->GetExtents().m_minY, c.bandBottom);
    }
}

// The picture is 30 by 30 about the pit's stake and height 200, and the extents add 2 on each
// side: 1000 - 15 - 2 = 983 and 200 + 15 + 2 = 217.
TEST_F(DrawablesTest, APitIsAPictureAtTwoHundredInItsFrame) {
    ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
    model.BuildScene({Segment(0, 20, 100, 0)});
    model.DefineBorrowPit(1000, 500);
    model.DefineSpoilPit(3000, 500);
    // The first two values are the structure's range, and its picture stands at the middle. The
    // fourth picks the picture: 0 gives 桥.bmp and 1 gives 涵.bmp.
    model.SetBuildings({{1990, 2010, false, 0, false}, {2990, 3010, false, 1, false}});
    CDbAllocationPitBorrow* pit = model.GetBorrowPitItems().front();
    const CGeRectangle e = pit->GetExtents();
    EXPECT_DOUBLE_EQ(e.m_minX, 983);
    EXPECT_DOUBLE_EQ(e.m_maxX, 1017);
    EXPECT_DOUBLE_EQ(e.m_minY, 183);
    EXPECT_DOUBLE_EQ(e.m_maxY, 217);
    const auto frame = Drawn(pit);
    const haultest::Box picture = DrawnIn(frame, RGB(255, 255, 255), GL_QUADS);
    ASSERT_EQ(picture.count, 1);
    EXPECT_DOUBLE_EQ(picture.minX, 985);
    EXPECT_DOUBLE_EQ(picture.maxX, 1015);
    EXPECT_DOUBLE_EQ(picture.minY, 185);
    EXPECT_DOUBLE_EQ(picture.maxY, 215);
    // The installed bitmap became its texture.
    for (const auto& p : frame.primitives)
        if (p.mode == GL_QUADS) EXPECT_NE(p.texture, 0u);

    // Each picture is the installation's own.
    EXPECT_TRUE(suitetest::NativeExists(haulplan::ImagePath(L"借土坑.bmp")));
    // Begin and Next hand out plain entities of several kinds, so the kind is checked before the
    // cast.
    const auto buildings = [&] {
        std::vector<CDbAllocationBuilding*> found;
        for (CDbEntity* entity = scene.Begin(); entity; entity = scene.Next())
            if (entity->IsKindOf(L"Building")) found.push_back(static_cast<CDbAllocationBuilding*>(entity));
        return found;
    }();
    ASSERT_EQ(buildings.size(), 2u);
    struct Expected {
        const wchar_t* picture;
        double x;
    };
    // Listed in the order given to SetBuildings, since the loop pairs the two by index.
    const Expected expected[] = {{L"桥.bmp", 2000}, {L"涵.bmp", 3000}};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(buildings[i]->GetPicturePath(), haulplan::ImagePath(expected[i].picture));
        EXPECT_TRUE(suitetest::NativeExists(buildings[i]->GetPicturePath()));
        EXPECT_DOUBLE_EQ(buildings[i]->GetExtents().m_minX, expected[i].x - 17);
        // Structures are not of kind "Base", so a count of the scene's "Base" drawables passes
        // them by.
        EXPECT_FALSE(buildings[i]->IsKindOf(L"Base"));
    }
    EXPECT_TRUE(suitetest::NativeExists(haulplan::ImagePath(L"弃土坑.bmp")));
}

// Hover (1) changes only the outline: a normal drawable turns black but still reports state 0, and
// a selected one (2) stays red. A state outside 0 to 2 leaves the earlier one standing.
TEST_F(DrawablesTest, HighlightStatesAndTheirOutlines) {
    struct Case {
        const char* name;
        int before; // state set first
        int given;
        COLORREF outline;
        int state;
    };
    const Case cases[] = {
        {"hover over a normal one", 0, 1, 0, 0},
        {"hover over a selected one", 2, 1, 0xFF, 2},
        {"selected then normal", 2, 0, 0xFFFFFF, 0},
        {"selected", 0, 2, 0xFF, 2},
        {"an unknown state", 2, 5, 0xFF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new drawable for each case, so no state carries over from the case before.
        CDbAllocationFill drawable;
        drawable.SetHighlight(c.before);
        // True comes back even for the unknown state 5, so the result does not tell whether
        // anything changed.
        EXPECT_TRUE(drawable.SetHighlight(c.given));
        EXPECT_EQ(drawable.GetOutlineColour(), c.outline);
        EXPECT_EQ(drawable.GetHighlightState(), c.state);
    }
}

TEST_F(DrawablesTest, AStructureIsNeverHoveredOrSelected) {
    model.BuildScene({Segment(0, 20, 100, 0)});
    model.SetBuildings({{500, 520, false, 0, false}});
    CDbAllocationBuilding* building = nullptr;
    for (CDbEntity* entity = scene.Begin(); entity; entity = scene.Next())
        if (entity->IsKindOf(L"Bridge")) building = static_cast<CDbAllocationBuilding*>(entity);
    ASSERT_NE(building, nullptr);
    // The middle of 500 to 520 at height 200 is the centre of the picture, so the null results
    // below do not come from missing it.
    const CGePoint3d onPicture(510, 200, 0);
    model.SetCursorPoint(onPicture);
    EXPECT_EQ(model.GetTarget(), nullptr);
    EXPECT_EQ(model.ToggleSelectionAt(onPicture), nullptr);
    EXPECT_EQ(building->GetOutlineColour(), 0xFFFFFFu);
    EXPECT_EQ(building->GetHighlightState(), 0);
}

// A cut of 100 is drawn as six class bands stacked to a height of 100. Mode 1 gives all six the
// total colour but does not merge them, hence a count of 6.
TEST_F(DrawablesTest, TheDisplayModeColoursEveryBandAlike) {
    model.BuildScene({Segment(0, 20, 100, 0), Segment(20, 40, 100, 0)});
    model.SetDisplayMode(1);
    for (CDbAllocationDig* cut : model.GetCutItems()) {
        const auto frame = Drawn(cut);
        EXPECT_EQ(DrawnIn(frame, model.GetTotalColour(), GL_POLYGON).count, 6);
        EXPECT_DOUBLE_EQ(DrawnIn(frame, model.GetTotalColour(), GL_POLYGON).maxY, 100);
    }
    model.SetDisplayMode(0);
    const auto frame = Drawn(model.GetCutItems()[0]);
    // Back in mode 0 each class has its own colour, with no rebuild between. Index 5 is class 6,
    // which holds 30 % of the cut; its band tops out at 30, so it lies at the foot of the column.
    EXPECT_EQ(DrawnIn(frame, model.GetClassColours()[5], GL_POLYGON).count, 1);
    EXPECT_NEAR(DrawnIn(frame, model.GetClassColours()[5], GL_POLYGON).maxY, 30, kDrawn);
}

} // namespace
