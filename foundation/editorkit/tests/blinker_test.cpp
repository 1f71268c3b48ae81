// The entity blinker on the host's test clock: the timer starts with the
// first entity, every tick alternates normal and blanked drawing, and the
// entities come back drawn normally when their last blinker lets them go.
#include "editorkit/blinker.h"

#include "dbframe/dbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/grdraw.h"
#include "testkit/drawing.h"
#include "win/window.h"

#include <gtest/gtest.h>

namespace {

using Tarvel::CEntityBlinker;

class Blinker : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        CEntityBlinker::StopAll();
        DrawingTest::TearDown();
    }
    // A line at survey coordinates.
    AcDbObjectId NewLine(double dx) {
        AcDbObjectId id;
        auto* line = new AcDbLine(AcGePoint3d(500000.0 + dx, 3000000.0, 0.0),
                                  AcGePoint3d(500010.0 + dx, 3000005.0, 0.0));
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(line, id, Db()), Acad::eOk);
        return id;
    }
    static bool Hidden(const AcDbObjectId& id) {
        ads_name name;
        return acdbGetAdsName(name, id) == Acad::eOk && ed::IsHidden(name);
    }
    static void Tick() { platform::AdvanceClock(CEntityBlinker::kPeriodMs); }
};

TEST_F(Blinker, TheTimerStartsAlternatesAndStops) {
    const AcDbObjectId a = NewLine(0), b = NewLine(20);
    CEntityBlinker blinker;
    EXPECT_FALSE(CEntityBlinker::IsTimerRunning());
    ASSERT_TRUE(blinker.Add(a));
    ASSERT_TRUE(blinker.Add(b));
    EXPECT_TRUE(blinker.Add(a)); // held already: no second entry
    EXPECT_TRUE(CEntityBlinker::IsTimerRunning());

    // Nothing happens before the period has passed.
    platform::AdvanceClock(CEntityBlinker::kPeriodMs - 1);
    EXPECT_FALSE(Hidden(a));
    platform::AdvanceClock(1);
    const bool firstHidden = Hidden(a);
    EXPECT_EQ(Hidden(b), firstHidden);
    Tick();
    EXPECT_NE(Hidden(a), firstHidden);
    Tick();
    EXPECT_EQ(Hidden(a), firstHidden);

    // Removing an entity in the blanked phase shows it again.
    if (!Hidden(a)) Tick();
    ASSERT_TRUE(Hidden(a));
    EXPECT_TRUE(blinker.Remove(a));
    EXPECT_FALSE(Hidden(a));
    EXPECT_FALSE(CEntityBlinker::IsBlinking(a));
    EXPECT_TRUE(CEntityBlinker::IsTimerRunning());
    EXPECT_TRUE(blinker.Remove(b));
    EXPECT_FALSE(CEntityBlinker::IsTimerRunning());
    EXPECT_FALSE(Hidden(b));

    // The next add starts the timer again; the redraw mode goes on where it
    // stopped.
    const int mode = CEntityBlinker::NextRedrawMode();
    ASSERT_TRUE(blinker.Add(a));
    EXPECT_TRUE(CEntityBlinker::IsTimerRunning());
    Tick();
    EXPECT_EQ(Hidden(a), mode == 2);
}

TEST_F(Blinker, ANullIdOrAnErasedEntityIsRefusedAndStartsNoTimer) {
    const AcDbObjectId erased = NewLine(0);
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, erased, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(ent->erase(), Acad::eOk);
    ent->close();

    CEntityBlinker blinker;
    EXPECT_FALSE(blinker.Add(erased));
    EXPECT_FALSE(blinker.Add(AcDbObjectId::kNull));
    EXPECT_FALSE(blinker.Remove(AcDbObjectId::kNull));
    EXPECT_FALSE(CEntityBlinker::IsTimerRunning());
}

// Destroying one of two blinkers of an entity stopped the other one's
// blinking as well; each blinker now stops exactly its own entities.
TEST_F(Blinker, AnEntityBlinksUntilItsLastBlinkerLetsItGo) {
    const AcDbObjectId a = NewLine(0), b = NewLine(20);
    CEntityBlinker second;
    ASSERT_TRUE(second.Add(a));
    {
        CEntityBlinker first;
        ASSERT_TRUE(first.Add(a));
        ASSERT_TRUE(first.Add(b));
        EXPECT_TRUE(first.Remove(a)); // the second still holds it
        EXPECT_TRUE(CEntityBlinker::IsBlinking(a));
        Tick();
        if (!Hidden(b)) Tick();
        ASSERT_TRUE(Hidden(b));
    }
    // The first blinker's own entity is back; the second's still blinks.
    EXPECT_FALSE(CEntityBlinker::IsBlinking(b));
    EXPECT_FALSE(Hidden(b));
    EXPECT_TRUE(CEntityBlinker::IsBlinking(a));
    EXPECT_TRUE(CEntityBlinker::IsTimerRunning());
    // Removing an entity it does not hold changes nothing.
    CEntityBlinker other;
    EXPECT_TRUE(other.Remove(a));
    EXPECT_TRUE(CEntityBlinker::IsBlinking(a));
    EXPECT_TRUE(second.Remove(a));
    EXPECT_FALSE(CEntityBlinker::IsTimerRunning());
}

TEST_F(Blinker, StopAllKillsTheTimerAndShowsEveryEntity) {
    const AcDbObjectId a = NewLine(0);
    CEntityBlinker blinker;
    ASSERT_TRUE(blinker.Add(a));
    Tick();
    if (!Hidden(a)) Tick();
    ASSERT_TRUE(Hidden(a));
    CEntityBlinker::StopAll();
    EXPECT_FALSE(CEntityBlinker::IsTimerRunning());
    EXPECT_FALSE(Hidden(a));
    EXPECT_FALSE(blinker.Holds(a));
    Tick(); // no timer fires any more
    EXPECT_FALSE(Hidden(a));
}

} // namespace
