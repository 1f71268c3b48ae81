// The per-document entity reactor list: clearing detaches and deletes the
// reactors (an erased entity's too), a copy is empty, the list goes with its
// drawing.
#include "sectionwork/slopes/entityreactors.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

namespace {

// A reactor that counts the living ones and its notifications.
class CountingEntityReactor : public AcDbObjectReactor {
public:
    CountingEntityReactor() { ++s_alive; }
    ~CountingEntityReactor() override { --s_alive; }
    void modified(const AcDbObject*) override { ++s_notified; }
    static int s_alive;
    static int s_notified;
};
int CountingEntityReactor::s_alive = 0;
int CountingEntityReactor::s_notified = 0;

class EntityReactorListTest : public suitetest::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The counters are static and outlive a test, so anything an earlier test left in them
        // would spoil the absolute counts expected below.
        CountingEntityReactor::s_alive = 0;
        CountingEntityReactor::s_notified = 0;
    }
    // A line of the current drawing watched by a new reactor, its pair.
    static EntityReactorPair* WatchedLine(double x) {
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(
                      new AcDbLine(AcGePoint3d(x, 3000000, 0), AcGePoint3d(x + 10, 3000000, 0)), id),
                  Acad::eOk);
        // The caller receives the pair and has to delete it. Clearing a list deletes the reactor
        // inside but leaves the pair alone.
        auto* pair = new EntityReactorPair{id, new CountingEntityReactor};
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->addReactor(pair->reactor);
        entity->close();
        return pair;
    }
    static void Touch(const AcDbObjectId& id, bool erased) {
        AcDbEntity* entity = nullptr;
        // The last argument lets an erased entity be opened too; without it the erased line would
        // give an error instead of opening.
        ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite, true), Acad::eOk);
        // erase(false) brings the line back before the colour change, so the change is made on a
        // live entity.
        if (erased) entity->erase(false);
        entity->setColorIndex(3);
        entity->close();
    }
};

TEST_F(EntityReactorListTest, ClearingDetachesAndDeletesEveryReactor) {
    suitetest::Drawing drawing;
    ASSERT_TRUE(drawing.Ok()) << drawing.Error();
    CDocData list;
    EntityReactorPair* kept = WatchedLine(500000);
    EntityReactorPair* erased = WatchedLine(500020);
    // Two incomplete pairs: this one has a reactor but no entity to detach it from, the next names
    // the kept line but has no reactor. Clear has to get past both, and four pairs therefore hold
    // three living reactors.
    EntityReactorPair* gone = new EntityReactorPair{AcDbObjectId::kNull, new CountingEntityReactor};
    EntityReactorPair* none = new EntityReactorPair{kept->entityId, nullptr};
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, erased->entityId, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
    for (EntityReactorPair* p : {kept, erased, gone, none})
        list.Add(p);
    EXPECT_EQ(CountingEntityReactor::s_alive, 3);
    // Erasing the line above may already have notified its reactor, so the count restarts here and
    // covers the steps that follow.
    CountingEntityReactor::s_notified = 0;

    CDocData copy(list);
    EXPECT_EQ(copy.Pairs().length(), 0) << "a copy is empty";

    list.Clear();
    EXPECT_EQ(CountingEntityReactor::s_alive, 0);
    EXPECT_EQ(list.Pairs().length(), 0);
    EXPECT_GE(list.Pairs().physicalLength(), 4) << "the storage stays";
    // Detached: changing the entities reaches no deleted reactor.
    Touch(kept->entityId, false);
    Touch(erased->entityId, true);
    EXPECT_EQ(CountingEntityReactor::s_notified, 0);
    for (EntityReactorPair* p : {kept, erased, gone, none})
        delete p; // the pairs are the filler's
}

TEST_F(EntityReactorListTest, TheListGoesWithItsDrawing) {
    AsdkDataManager<CDocData> manager;
    AcApDocument* doc = nullptr;
    EntityReactorPair* pair = nullptr;
    {
        // The drawing lives in this inner scope, so the closing brace ends it while the manager
        // still exists. The checks after the brace see how the manager reacts to that.
        suitetest::Drawing drawing;
        ASSERT_TRUE(drawing.Ok()) << drawing.Error();
        // Saved while the drawing is open, because the manager is asked about this document after
        // it has closed.
        doc = acDocManager->curDocument();
        pair = WatchedLine(500000);
        manager.docData().Add(pair);
        EXPECT_TRUE(manager.hasData(doc));
        EXPECT_EQ(CountingEntityReactor::s_alive, 1);
    }
    EXPECT_FALSE(manager.hasData(doc));
    EXPECT_EQ(CountingEntityReactor::s_alive, 0);
    delete pair;
}

} // namespace
