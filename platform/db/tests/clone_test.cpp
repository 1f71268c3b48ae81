/*
 * Copies objects between block records and databases and checks that the copies refer to each
 * other rather than to the originals. The Cloning fixture gives each test a fresh default drawing;
 * its tests append entities, clone them, then look up the copies through an id mapping or the
 * destination block and follow their ids. Objects are opened and closed around each step, because
 * an object left open for write would refuse the next open. The last test stands apart from the
 * fixture: it puts a reactor on the global acrxEvent and compares the order of database events
 * during a DXF read.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/rxevent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The database is held by a unique_ptr, so it is deleted with the fixture after each test, along
// with the objects appended to it.
struct Cloning : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    // Appends e to the given block record, or to model space when space is null. Both objects are
    // closed again before returning, so the caller can open the entity in whatever mode it needs
    // through the id. The checks are EXPECT rather than ASSERT because a fatal gtest assertion
    // needs a function that returns void.
    AcDbObjectId add(AcDbEntity* e, AcDbObjectId space = AcDbObjectId()) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        btr->close();
        return id;
    }
    // Looks up the copy of a source id. The pair goes in with just its key filled and compute
    // supplies the value; an id that is not in the map gives a null id, which callers test with
    // isNull.
    static AcDbObjectId copyOf(const AcDbIdMapping& map, AcDbObjectId id) {
        AcDbIdPair pair(id, AcDbObjectId(), false);
        return map.compute(pair) ? pair.value() : AcDbObjectId();
    }
};

TEST_F(Cloning, DeepCloneTranslatesReferencesBetweenTheCopies) {
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    AcDbObjectId target = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)));
    auto* source = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(5, 1, 0));
    AcDbObjectId src = add(source);
    // The source line points at the target through extended data and an
    // extended record.
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, src, AcDb::kForWrite), Acad::eOk);
    wchar_t handle[20];
    // The extended data stores the reference as handle text, so cloning has to rewrite a string
    // here, while the xrecord below holds the reference as an entity name. The two forms exercise
    // two routes of translation.
    target.handle().getIntoAsciiBuffer(handle, 20);
    resbuf* xd = acutBuildList(1001, L"ROAD", 1005, handle, 0);
    ASSERT_EQ(line->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
    AcDbObjectId extId = line->extensionDictionary();
    line->close();
    AcDbDictionary* ext = nullptr;
    ASSERT_EQ(acdbOpenObject(ext, extId, AcDb::kForWrite), Acad::eOk);
    auto* xr = new AcDbXrecord;
    ads_name targetName;
    acdbGetAdsName(targetName, target);
    resbuf* chain = acutBuildList(330, targetName, 0);
    xr->setFromRbChain(*chain);
    acutRelRb(chain);
    AcDbObjectId xrId;
    ext->setAt(L"LINK", xr, xrId);
    xr->close();
    ext->close();

    AcDbObjectIdArray ids;
    // Both ends of the reference go into the same clone call. The link in the copy can then lead
    // to the copied target, which is what the checks below rely on.
    ids.append(target);
    ids.append(src);
    // Counts the stages of one deep clone. The end callback adds 1 just when the map already has
    // entries, so end reaching 1 also shows that the map was filled by then.
    struct Events : AcRxEventReactor {
        int begin = 0, xlation = 0, end = 0;
        void beginDeepClone(AcDbDatabase*, AcDbIdMapping&) override { ++begin; }
        void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus*) override { ++xlation; }
        void endDeepClone(AcDbIdMapping& map) override { end += map.length() > 0; }
    } events;
    acrxEvent->addReactor(&events);
    AcDbIdMapping map;
    ASSERT_EQ(db->deepCloneObjects(ids, db->modelSpaceId(), map), Acad::eOk);
    acrxEvent->removeReactor(&events);
    EXPECT_EQ(events.begin, 1);
    EXPECT_EQ(events.xlation, 1);
    EXPECT_EQ(events.end, 1);
    AcDbObjectId targetCopy = copyOf(map, target), srcCopy = copyOf(map, src);
    ASSERT_FALSE(targetCopy.isNull());
    ASSERT_FALSE(srcCopy.isNull());
    EXPECT_NE(srcCopy, src);

    ASSERT_EQ(acdbOpenObject(line, srcCopy, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->ownerId(), db->modelSpaceId());
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 1, 0));
    resbuf* got = line->xData(L"ROAD");
    wchar_t copyHandle[20];
    targetCopy.handle().getIntoAsciiBuffer(copyHandle, 20);
    // The first node is the 1001 header with the application name; the node after it is the 1005
    // handle, which must now spell the copy's handle and not the target's.
    EXPECT_STREQ(got->rbnext->resval.rstring, copyHandle);
    acutRelRb(got);
    AcDbObjectId extCopy = line->extensionDictionary();
    line->close();
    ASSERT_FALSE(extCopy.isNull());
    // The extension dictionary is owned by the line, so it is cloned along with it although it was
    // not in ids. A shared dictionary would show up here as the same id.
    EXPECT_NE(extCopy, extId);
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, extCopy, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(dict->ownerId(), srcCopy);
    AcDbObjectId xrCopy = dict->getAt(L"LINK");
    dict->close();
    AcDbXrecord* xr2 = nullptr;
    ASSERT_EQ(acdbOpenObject(xr2, xrCopy, AcDb::kForRead), Acad::eOk);
    resbuf* rb = nullptr;
    xr2->rbChain(&rb);
    xr2->close();
    AcDbObjectId linked;
    // The chain was built with the 330 entry first, so the head node holds the entity name of the
    // link.
    acdbGetObjectId(linked, rb->resval.rlname);
    EXPECT_EQ(linked, targetCopy);
    acutRelRb(rb);

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // Two originals plus two copies; the cloned dictionary and xrecord are not entities and do not
    // count here.
    EXPECT_EQ(ms->entityIds().length(), 4);
    ms->close();
}

TEST_F(Cloning, WblockCarriesLayersLinetypesAndBlocks) {
    ASSERT_EQ(acdbLoadLinetype(db.get(), L"HIDDEN"), Acad::eOk);
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(L"Kerb");
    AcDbLinetypeTable* ltt = nullptr;
    db->getLinetypeTable(ltt);
    AcDbObjectId hidden;
    ltt->getAt(L"HIDDEN", hidden);
    ltt->close();
    // This makes a chain of references from line to layer to linetype, so that wblock has to
    // follow more than one step to bring everything across.
    layer->setLinetypeObjectId(hidden);
    AcDbObjectId kerb;
    lt->add(kerb, layer);
    layer->close();
    lt->close();
    auto* line = new AcDbLine(AcGePoint3d(10, 10, 0), AcGePoint3d(20, 10, 0));
    line->setDatabaseDefaults(db.get());
    line->setLayer(kerb);
    AcDbObjectId lineId = add(line);
    // A block with one circle, referenced once.
    AcDbBlockTable* bt = nullptr;
    db->getBlockTable(bt, AcDb::kForWrite);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(L"MH");
    AcDbObjectId mh;
    bt->add(mh, btr);
    btr->close();
    bt->close();
    // The circle goes into the MH block instead of model space, so it must reach the new drawing
    // through the block reference.
    add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1), mh);
    AcDbObjectId refId = add(new AcDbBlockReference(AcGePoint3d(15, 15, 0), mh));

    AcDbObjectIdArray ids;
    ids.append(lineId);
    ids.append(refId);
    AcDbDatabase* out = nullptr;
    ASSERT_EQ(db->wblock(out, ids, AcGePoint3d(10, 10, 0)), Acad::eOk);
    // Takes ownership of the new database at once, so a failing assertion further down still
    // deletes it.
    std::unique_ptr<AcDbDatabase> owned(out);

    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, out->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray copies = ms->entityIds();
    ms->close();
    // Just the two listed entities land in model space. The copies keep the order of ids, so
    // copies[0] is the line and copies[1] the block reference.
    ASSERT_EQ(copies.length(), 2);
    AcDbLine* l2 = nullptr;
    ASSERT_EQ(acdbOpenObject(l2, copies[0], AcDb::kForRead), Acad::eOk);
    // The start (10, 10, 0) less the base point (10, 10, 0) gives the origin.
    EXPECT_EQ(l2->startPoint(), AcGePoint3d(0, 0, 0)); // moved by the base point
    EXPECT_EQ(l2->layerId().database(), out);
    EXPECT_STREQ(l2->layer().GetString(), L"Kerb");
    AcDbLayerTableRecord* layer2 = nullptr;
    ASSERT_EQ(acdbOpenObject(layer2, l2->layerId(), AcDb::kForRead), Acad::eOk);
    // Matching names would not be enough: an id that still belonged to the source database would
    // dangle once that database was gone, so the owner of each referenced record is checked as
    // well.
    EXPECT_EQ(layer2->linetypeObjectId().database(), out);
    const AcDbLinetypeTableRecord* ltRec = nullptr;
    AcDbLinetypeTableRecord* ltOpen = nullptr;
    ASSERT_EQ(acdbOpenObject(ltOpen, layer2->linetypeObjectId(), AcDb::kForRead), Acad::eOk);
    ltRec = ltOpen;
    EXPECT_STREQ(ltRec->name(), L"HIDDEN");
    ltOpen->close();
    layer2->close();
    EXPECT_EQ(l2->layerId() == kerb, false);
    l2->close();
    AcDbBlockReference* r2 = nullptr;
    ASSERT_EQ(acdbOpenObject(r2, copies[1], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(r2->blockTableRecord().database(), out);
    AcDbBlockTableRecord* mh2 = nullptr;
    ASSERT_EQ(acdbOpenObject(mh2, r2->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    EXPECT_STREQ(mh2->name(), L"MH");
    EXPECT_EQ(mh2->entityIds().length(), 1);
    mh2->close();
    r2->close();

    // Insert the written drawing back as a block.
    AcDbObjectId inserted;
    ASSERT_EQ(db->insert(inserted, L"PART", out), Acad::eOk);
    AcDbBlockTableRecord* part = nullptr;
    ASSERT_EQ(acdbOpenObject(part, inserted, AcDb::kForRead), Acad::eOk);
    // The line and the block reference from the model space of out become the contents of PART.
    EXPECT_EQ(part->entityIds().length(), 2);
    part->close();
    AcDbObjectId again;
    // Block names compare without case, so "part" collides with the existing "PART" and the insert
    // is refused.
    EXPECT_EQ(db->insert(again, L"part", out), Acad::eDuplicateRecordName);
}

TEST_F(Cloning, ObjectDeepCloneIntoAnotherBlock) {
    AcDbObjectId lineId = add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
    AcDbBlockTableRecord* ps = nullptr;
    ASSERT_EQ(acdbOpenObject(ps, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
    AcDbIdMapping map;
    AcDbObject* copy = nullptr;
    ps->close(); // the clone opens the owner itself
    ASSERT_EQ(acdbOpenObject(ps, db->paperSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(line->deepClone(ps, copy, map), Acad::eOk);
    line->close();
    ps->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->ownerId(), db->paperSpaceId());
    AcDbDatabase other(true, true);
    AcDbBlockTableRecord* otherMs = nullptr;
    ASSERT_EQ(acdbOpenObject(otherMs, other.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
    // deepClone stays within one database, so an owner in another one is refused. wblockClone
    // below is the call that crosses over, and it gets a fresh map because this one already holds
    // the pair from the first clone.
    EXPECT_EQ(line->deepClone(otherMs, copy, map), Acad::eWrongDatabase);
    AcDbIdMapping map2;
    ASSERT_EQ(line->wblockClone(otherMs, copy, map2), Acad::eOk);
    line->close();
    otherMs->close();
    EXPECT_EQ(copy->database(), &other);
}

// The host's order on opening: the database is constructed, its objects are
// read, then its opening is complete; a refused file completes nothing.
TEST(OpenEvents, ConstructionComesBeforeTheObjectsAndCompletionAfter) {
    // Records each event with a 1 or 0 for whether the database held objects at that moment;
    // std::to_string turns the bool into that digit.
    struct Events : AcRxEventReactor {
        std::vector<std::string> seen;
        void databaseConstructed(AcDbDatabase* db) override {
            seen.push_back("constructed " + std::to_string(db->approxNumObjects() > 0));
        }
        void initialDwgFileOpenComplete(AcDbDatabase* db) override {
            seen.push_back("complete " + std::to_string(db->approxNumObjects() > 0));
        }
    } events;
    std::string text;
    {
        // The source is built and destroyed before the reactor is added, so its own events stay
        // out of the list.
        AcDbDatabase source(true, true);
        ASSERT_EQ(acdbDxfWriteString(&source, text), Acad::eOk);
    }
    acrxEvent->addReactor(&events);
    {
        // Passing false first leaves out the default contents, so the database is still empty when
        // its construction is reported.
        AcDbDatabase db(false, true);
        EXPECT_EQ(acdbDxfReadBuffer(&db, text.data(), text.size()), Acad::eOk);
        AcDbDatabase refused(false, true);
        const std::string junk = "0\nNOT A DRAWING\n";
        EXPECT_NE(acdbDxfReadBuffer(&refused, junk.data(), junk.size()), Acad::eOk);
    }
    acrxEvent->removeReactor(&events);
    // The accepted file gives "constructed 0" then "complete 1". The refused one gives its
    // "constructed 0" and no completion.
    EXPECT_EQ(events.seen, (std::vector<std::string>{"constructed 0", "complete 1", "constructed 0"}));
}

} // namespace
