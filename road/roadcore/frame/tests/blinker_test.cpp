// Blinking on the host's timer clock: how long a blink lasts, what it does to
// the entity's colour and comes back, the temporary polylines, groups of a
// selection set, and the drawing saved or the library unloaded mid-blink.
#include "frame_test.h"
#include "testkit/entities.h"

#include "roadcore/frame/blinker.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/grdraw.h"
#include "win/window.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr double kE = 500000.0, kN = 3000000.0;
// Ticks come every 166 ms at the default rate; a 3000 ms blink ends on the
// first tick at or after 3000 ms (3154).
constexpr UINT kPastDefault = 3200;

class BlinkTest : public frametest::BlankDrawingTest {
protected:
    void TearDown() override {
        roadframe::EndTwinkle();
        KVSetTwinkleFreQuency(3.0);
        BlankDrawingTest::TearDown();
    }
    // A line of the colour in model space, and its entity name.
    AcDbObjectId Line(int colour, ads_name& name, double y = 0) {
        auto* line = new AcDbLine(AcGePoint3d(kE, kN + y, 0), AcGePoint3d(kE + 50, kN + y + 20, 0));
        line->setColorIndex(static_cast<Adesk::UInt16>(colour));
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(line, id, Db()), Acad::eOk);
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        return id;
    }
    static int ColourOf(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return -1;
        const int colour = entity->colorIndex();
        entity->close();
        return colour;
    }
    static bool Erased(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead, true) != Acad::eOk) return true;
        const bool erased = entity->isErased();
        entity->close();
        return erased;
    }
    static AcGePoint3dArray Points(double closingGap) {
        AcGePoint3dArray points;
        points.append(AcGePoint3d(kE, kN, 0));
        points.append(AcGePoint3d(kE + 40, kN, 0));
        points.append(AcGePoint3d(kE + 40, kN + 30, 0));
        points.append(AcGePoint3d(kE, kN + closingGap, 0));
        return points;
    }
};

TEST_F(BlinkTest, ADurationOfNoneLastsThreeSecondsAndPutsTheColourBack) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    const int blink = KVTwinkle(name, 0, 1, nullptr, 0, 0);
    ASSERT_GE(blink, 1);
    EXPECT_EQ(ColourOf(id), 1);
    platform::AdvanceClock(166); // the first tick undraws
    EXPECT_TRUE(ed::IsHidden(name));
    platform::AdvanceClock(166);
    EXPECT_FALSE(ed::IsHidden(name));
    platform::AdvanceClock(2900 - 332);
    EXPECT_EQ(KVHasTwinkle(blink), 1);
    EXPECT_EQ(ColourOf(id), 1);
    platform::AdvanceClock(kPastDefault - 2900);
    EXPECT_EQ(KVHasTwinkle(blink), 0);
    EXPECT_EQ(ColourOf(id), 3);
    EXPECT_FALSE(ed::IsHidden(name));
}

TEST_F(BlinkTest, ABlinkUntilStoppedOutlastsAnyTimeAndAStopWhileHiddenShowsIt) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    const int blink = KVTwinkle(name, 0, 2, nullptr, 0, kTwinkleForever);
    platform::AdvanceClock(100000 + 166 * 1); // an odd number of ticks: hidden
    EXPECT_EQ(KVHasTwinkle(blink), 1);
    ASSERT_TRUE(ed::IsHidden(name));
    EXPECT_EQ(KVStopTwinkle(blink, nullptr), 1);
    EXPECT_FALSE(ed::IsHidden(name));
    EXPECT_EQ(ColourOf(id), 3);
    EXPECT_EQ(KVHasTwinkle(blink), 0);
    // An unknown identifier: 1, nothing changed.
    EXPECT_EQ(KVStopTwinkle(blink + 100, nullptr), 1);
}

TEST_F(BlinkTest, AnEntityStartedTwiceEndsWithItsColourFromBeforeTheFirst) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    const int first = KVTwinkle(name, 0, 1, nullptr, 0, kTwinkleForever);
    const int second = KVTwinkle(name, 0, 5, nullptr, 0, kTwinkleForever);
    EXPECT_EQ(ColourOf(id), 5);
    EXPECT_EQ(KVStopTwinkle(first, nullptr), 1);
    EXPECT_EQ(ColourOf(id), 5); // the second still blinks
    EXPECT_EQ(KVStopTwinkle(second, nullptr), 1);
    EXPECT_EQ(ColourOf(id), 3);
}

// The first blink keeps the entity's colour, a later one changes it: the
// colour still comes back, whichever of them ends last.
TEST_F(BlinkTest, AColourSetOnlyByALaterBlinkOnTheSameEntityComesBack) {
    for (const bool firstEndsLast : {false, true}) {
        ads_name name;
        AcDbObjectId id = Line(3, name, firstEndsLast ? 40 : 0);
        const int first = KVTwinkle(name, 0, -1, nullptr, 0, kTwinkleForever);
        const int second = KVTwinkle(name, 0, 5, nullptr, 0, kTwinkleForever);
        EXPECT_EQ(ColourOf(id), 5);
        EXPECT_EQ(KVStopTwinkle(firstEndsLast ? second : first, nullptr), 1);
        EXPECT_EQ(KVStopTwinkle(firstEndsLast ? first : second, nullptr), 1);
        EXPECT_EQ(ColourOf(id), 3) << "first ends last: " << firstEndsLast;
    }
}

TEST_F(BlinkTest, TheRateIsTakenFromATenthToTen) {
    const struct {
        double frequency;
        int taken;
    } cases[] = {{0.1, 1}, {10, 1}, {1, 1}, {0.09, 0}, {10.5, 0}, {std::nan(""), 0}};
    for (const auto& c : cases) {
        KVSetTwinkleFreQuency(3.0);
        EXPECT_EQ(KVSetTwinkleFreQuency(c.frequency), c.taken) << c.frequency;
        EXPECT_EQ(KVGetTwinkleFreQuency(), c.taken ? c.frequency : 3.0) << c.frequency;
    }
}

TEST_F(BlinkTest, APointListBlinksAsATemporaryPolylineOfColourNoneAtLeast) {
    const int blink = KVTwinkle(Points(0), -4, nullptr, -1, 0);
    ASSERT_GE(blink, 1);
    ads_name last;
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId pline;
    ASSERT_EQ(acdbGetObjectId(pline, last), Acad::eOk);
    EXPECT_EQ(ColourOf(pline), 0);
    platform::AdvanceClock(kPastDefault);
    EXPECT_EQ(KVHasTwinkle(blink), 0);
    EXPECT_TRUE(Erased(pline));
    // Fewer than two points make no polyline.
    AcGePoint3dArray one;
    one.append(AcGePoint3d(kE, kN, 0));
    EXPECT_EQ(KVTwinkle(one, 0), 0);
    AcDbObjectId none;
    EXPECT_EQ(CreatePline(AcGePoint3dArray(), none, 1, nullptr, 1, 0, 1), 0);
}

TEST_F(BlinkTest, AClosingVertexOnlyForAGapBeyondAHundredth) {
    const struct {
        double gap;
        int close;
        unsigned vertices;
    } cases[] = {{0.0, 1, 4}, {0.005, 1, 4}, {0.011, 1, 5}, {0.011, 0, 4}};
    for (const auto& c : cases) {
        AcDbObjectId id;
        ASSERT_EQ(CreatePline(Points(c.gap), id, c.close, nullptr, 1, 0.5, 2), 1);
        AcDbPolyline* pline = nullptr;
        ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(pline->numVerts(), c.vertices) << c.gap;
        EXPECT_FALSE(pline->isClosed());
        pline->close();
    }
}

TEST_F(BlinkTest, ASelectionSetBlinksAsAGroup) {
    ads_name a, b, set;
    AcDbObjectId ida = Line(3, a), idb = Line(4, b, 50);
    ASSERT_EQ(acedSSAdd(a, nullptr, set), RTNORM);
    ASSERT_EQ(acedSSAdd(b, set, set), RTNORM);
    const int group = KVTwinkle(set, 1, 6, nullptr, 0, kTwinkleForever);
    ASSERT_GE(group, 1);
    EXPECT_EQ(ColourOf(ida), 6);
    EXPECT_EQ(ColourOf(idb), 6);
    // With a window the members stop but the group stays.
    EXPECT_EQ(KVStopTwinkle(group, reinterpret_cast<HWND>(1)), 0);
    EXPECT_EQ(ColourOf(ida), 3);
    EXPECT_EQ(KVHasTwinkle(group), 1);
    EXPECT_EQ(KVStopTwinkle(group, nullptr), 1);
    EXPECT_EQ(KVHasTwinkle(group), 0);
    acedSSFree(set);

    // A set with no member to start: 0 and no group; one that does not read: -1.
    ads_name empty;
    ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
    EXPECT_EQ(KVTwinkle(empty, 1, kTwinkleForever), 0);
    const int next = KVTwinkle(a, 0, kTwinkleForever);
    EXPECT_EQ(KVHasTwinkle(next - 1), 0); // the group's identifier was taken, nothing kept under it
    acedSSFree(empty);
    ads_name bogus = {0x7fff, 0x7fff};
    EXPECT_EQ(KVTwinkle(bogus, 1, kTwinkleForever), -1);
}

TEST_F(BlinkTest, ADrawingSavedMidBlinkHoldsItsOwnColours) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    const int blink = KVTwinkle(name, 0, 1, nullptr, 0, kTwinkleForever);
    const int pline = KVTwinkle(Points(0), 2, nullptr, 0, kTwinkleForever);
    platform::AdvanceClock(166);
    ASSERT_EQ(Db()->saveAs(L"T:\\saved.dwg"), Acad::eOk);
    EXPECT_EQ(KVHasTwinkle(blink), 0);
    EXPECT_EQ(KVHasTwinkle(pline), 0);
    EXPECT_EQ(ColourOf(id), 3);
    EXPECT_FALSE(ed::IsHidden(name));

    auto saved = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(saved->readDwgFile(L"T:\\saved.dwg"), Acad::eOk);
    int lines = 0;
    suitetest::ForEachEntity<AcDbLine>(saved.get(), [&](const AcDbLine& line) {
        ++lines;
        EXPECT_EQ(line.colorIndex(), 3);
    });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbPolyline>(saved.get()).empty());
}

TEST_F(BlinkTest, LinetypeNamesOfAnyLengthAreKeptAndPutBack) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    const std::wstring own = entity->linetype().kwszPtr();
    entity->close();
    const std::wstring longName(300, L'L');
    const int blink = KVTwinkle(name, 0, -1, longName.c_str(), 0, kTwinkleForever);
    ASSERT_GE(blink, 1);
    EXPECT_EQ(KVStopTwinkle(blink, nullptr), 1);
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(entity->linetype().kwszPtr()), own);
    entity->close();
}

TEST_F(BlinkTest, AfterTheUnloadNoTimerFires) {
    ads_name name;
    AcDbObjectId id = Line(3, name);
    KVTwinkle(name, 0, 1, nullptr, 0, kTwinkleForever);
    KVTwinkle(Points(0), 1, nullptr, 0, kTwinkleForever);
    roadframe::EndTwinkle();
    EXPECT_EQ(ColourOf(id), 3);
    ed::ClearTransientGraphics();
    platform::AdvanceClock(5000);
    EXPECT_TRUE(ed::TransientLog().empty());
}

} // namespace
