// A drawing's framework data: made with the drawing (not for the target of a
// write block), marked opened once its objects are read, its relation graph
// tracking the framework objects it was read with, the graph's clone flag
// set while a deep clone into the drawing runs, gone with the drawing.
#include "databasedata.h"

#include "dbframe/dbentity.h"
#include "dbframe/dbutil.h"
#include "dbframe/objrelgraph.h"

#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// Follows the framework data of a drawing from module load through DXF reading, write block and
// deep clone to the drawing's destruction. Data and relation graph are looked up by database
// pointer, and null means there is none. Some tests run the real operation, others call the base
// event reactor's notifications by hand in the order of the events. DataTestEntity adds nothing to
// CDbEntity and only gives the graph something to track, while CloneProbe records flags in the
// middle of a clone because they are clear again when it returns.
class DataTestEntity : public Tarvel::CDbEntity {
public:
    ACRX_DECLARE_MEMBERS(DataTestEntity);
};
ACRX_DXF_DEFINE_MEMBERS(DataTestEntity, CDbEntity, 23, 3, 0xF7D, DATA_TEST_ENTITY, "dbframe tests")

namespace {

using Tarvel::getDatabaseData;

// Hears the events after the framework's reactor: what the destination
// graph and the reactor say while ids are translated.
class CloneProbe : public AcRxEventReactor {
public:
    // The event list keeps a plain pointer to the probe, so the destructor has to remove it before
    // the object goes.
    explicit CloneProbe(AcDbDatabase* db) : m_db(db) { acrxEvent->addReactor(this); }
    ~CloneProbe() override { acrxEvent->removeReactor(this); }
    void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) override {
        Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(m_db);
        // A drawing without a graph counts as not cloning, so the test fails on its expectation
        // and not on a null pointer.
        m_graphCloning = graph && graph->IsCloning();
        m_translating = Tarvel::getBaseEventReactor()->inDeepCloneTranslation();
    }
    bool m_graphCloning = false;
    bool m_translating = false;

private:
    AcDbDatabase* m_db;
};

class DatabaseDataTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"dbframe"}; }
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        // The base SetUp comes first because it loads the module, whose CDbEntity is the parent of
        // this class. The class joins the tree only when the hierarchy is rebuilt after rxInit.
        DataTestEntity::rxInit();
        acrxBuildClassHierarchy();
    }

    AcDbObjectId AddToModelSpace(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        // From here the drawing owns the entity, so it is closed and not deleted; callers go on
        // with the id alone.
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }

    static bool HasCivilDictionary(AcDbDatabase* db) {
        return !Tarvel::getNamedDictionaryId(L"KV_CIVIL_DICTIONARY", false, db).isNull();
    }
};

TEST_F(DatabaseDataTest, TheDrawingOpenWhenTheModuleLoadsHasOpenedDataWithItsGraph) {
    // The graph is reached through the derived class, so the cast must succeed before anything
    // else can be asked.
    auto* data = Tarvel::CDatabaseDataZEBBase::cast(getDatabaseData(Db()));
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsOpened());
    EXPECT_EQ(data->GetDatabase(), Db());
    ASSERT_NE(data->GetObjRelGraph(), nullptr);
    EXPECT_EQ(Tarvel::getObjRelGraph(Db()), data->GetObjRelGraph());
    EXPECT_TRUE(HasCivilDictionary(Db()));
}

TEST_F(DatabaseDataTest, ADrawingReadFromDxfIsOpenedAndTracksItsFrameworkEntitiesUntilDestroyed) {
    AcDbObjectId entity = AddToModelSpace(new DataTestEntity);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(Db(), text), Acad::eOk);

    // The first argument leaves the database empty, as a database that is to be filled from a file
    // must be; the second keeps it apart from any document.
    auto reopened = std::make_unique<AcDbDatabase>(false, true);
    AcDbDatabase* db = reopened.get();
    Tarvel::CDatabaseData* data = getDatabaseData(db);
    ASSERT_NE(data, nullptr); // made when the drawing was constructed
    // Having data and being opened are separate steps: construction gives the first, the end of
    // reading the second.
    EXPECT_FALSE(data->IsOpened());
    ASSERT_EQ(acdbDxfReadBuffer(db, text.data(), text.size()), Acad::eOk);
    EXPECT_TRUE(data->IsOpened());
    EXPECT_TRUE(HasCivilDictionary(db));
    AcDbObjectId again;
    // An object id belongs to one database, but the handle is saved in the DXF, so the handle
    // finds the entity in the new drawing.
    ASSERT_EQ(db->getAcDbObjectId(again, false, entity.handle()), Acad::eOk);
    Tarvel::CObjRelGraph* graph = Tarvel::getObjRelGraph(db);
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->IsTracked(again));

    reopened.reset();
    // The drawing is gone and db serves only as a key; null shows that its entry went with it.
    EXPECT_EQ(getDatabaseData(db), nullptr);
    EXPECT_EQ(Tarvel::getObjRelGraph(db), nullptr);
}

TEST_F(DatabaseDataTest, TheTargetOfAWriteBlockGetsNoData) {
    AcDbLine* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
    AcDbObjectIdArray ids;
    ids.append(AddToModelSpace(line));
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(Db()->wblock(out, ids, AcGePoint3d(500000, 3000000, 0)), Acad::eOk);
    // The write block hands the new database to the caller, who must delete it.
    std::unique_ptr<AcDbDatabase> target(out);
    EXPECT_EQ(getDatabaseData(out), nullptr);
    EXPECT_EQ(Tarvel::getObjRelGraph(out), nullptr);
    // Nor the template: no civil dictionary, no KvStandard.
    EXPECT_FALSE(HasCivilDictionary(out));
    EXPECT_FALSE(SymbolTableHas(AcDbTextStyleTableRecord::desc(), L"KvStandard", out));
    // Once the write block is over, a new drawing gets its data again, so holding it back applies
    // to the target alone.
    AcDbDatabase after(true, true);
    EXPECT_NE(getDatabaseData(&after), nullptr);
}

TEST_F(DatabaseDataTest, ADrawingMadeAfterTheWriteBlockEndsGetsDataAgain) {
    Tarvel::CBaseEventReactor* reactor = Tarvel::getBaseEventReactor();
    ASSERT_NE(reactor, nullptr);
    struct Row {
        const char* ending;
        std::function<void(AcDbDatabase* target)> end;
    };
    // Three notifications can end a write block, and each row sends one of them directly to the
    // reactor.
    const Row rows[] = {
        {"endWblock", [&](AcDbDatabase* target) { reactor->endWblock(target); }},
        {"abortWblock", [&](AcDbDatabase* target) { reactor->abortWblock(target); }},
        {"target destroyed", [&](AcDbDatabase* target) { reactor->databaseToBeDestroyed(target); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ending);
        // After this notice the reactor takes the next database made for the target and gives it
        // no data.
        reactor->wblockNotice(Db());
        {
            AcDbDatabase target(false, true);
            EXPECT_EQ(getDatabaseData(&target), nullptr);
            EXPECT_TRUE(reactor->inWblock());
            row.end(&target);
        }
        EXPECT_FALSE(reactor->inWblock());
        AcDbDatabase later(false, true);
        EXPECT_NE(getDatabaseData(&later), nullptr);
    }
}

TEST_F(DatabaseDataTest, TheGraphIsCloningWhileADeepCloneIntoItsDrawingRuns) {
    AcDbObjectIdArray ids;
    ids.append(
        AddToModelSpace(new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500005, 3000005, 0))));
    // Made after the module is loaded, so it is told of the translation after the framework's own
    // reactor has set its flags.
    CloneProbe probe(Db());
    AcDbIdMapping map;
    ASSERT_EQ(Db()->deepCloneObjects(ids, Db()->modelSpaceId(), map), Acad::eOk);
    EXPECT_TRUE(probe.m_graphCloning);
    EXPECT_TRUE(probe.m_translating);
    // Both flags hold only for the length of the clone; left set, they would make later work in
    // the drawing look like part of it.
    EXPECT_FALSE(Tarvel::getObjRelGraph(Db())->IsCloning());
    EXPECT_FALSE(Tarvel::getBaseEventReactor()->inDeepCloneTranslation());
}

TEST_F(DatabaseDataTest, AnAbortedDeepCloneClearsTheCloneFlagButNotTheTranslation) {
    Tarvel::CBaseEventReactor* reactor = Tarvel::getBaseEventReactor();
    auto* data = Tarvel::CDatabaseDataZEBBase::cast(getDatabaseData(Db()));
    ASSERT_NE(data, nullptr);
    AcDbIdMapping map;
    // beginDeepCloneXlation gets no database, only the mapping, so the destination has to be in
    // the mapping for the drawing's data to be found.
    ASSERT_EQ(map.setDestDb(Db()), Acad::eOk);
    reactor->beginDeepClone(Db(), map);
    Acad::ErrorStatus status = Acad::eOk;
    reactor->beginDeepCloneXlation(map, &status);
    EXPECT_TRUE(data->IsDeepCloning());
    EXPECT_TRUE(data->GetObjRelGraph()->IsCloning());
    // The clone flag belongs to the drawing's data and the translation flag to the reactor. Abort
    // clears the first, and the second waits for endDeepClone.
    reactor->abortDeepClone(map);
    EXPECT_FALSE(data->IsDeepCloning());
    EXPECT_FALSE(data->GetObjRelGraph()->IsCloning());
    EXPECT_TRUE(reactor->inDeepCloneTranslation());
    // Without this call the reactor would go on reporting a translation.
    reactor->endDeepClone(map);
    EXPECT_FALSE(reactor->inDeepCloneTranslation());
}

TEST_F(DatabaseDataTest, AClassThatMakesNoDatabaseDataCreatesNothing) {
    // The manager makes data of the class it is given. A line is no database data, so createData
    // keeps nothing and removeData has nothing to remove.
    Tarvel::CDatabaseDataMgr manager(AcDbLine::desc());
    AcDbDatabase db(false, true);
    manager.createData(&db);
    EXPECT_EQ(manager.getData(&db), nullptr);
    EXPECT_FALSE(manager.removeData(&db));
}

} // namespace
