// What a reactor hears, and in which order, while objects are cloned and
// written out: the deep clone events, the write-block events of the three
// write-block forms, and the destination's database reactor.
#include "db/dbents.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "ge/plane.h"
#include "db/rxevent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Hears the events, and the appends of every database made while it
// listens (consecutive appends as one "appended").
struct Heard : AcRxEventReactor, AcDbDatabaseReactor {
    // The events by name, in the order they arrived; the tests compare the whole list.
    std::vector<std::string> seen;
    // With eOk the reactor only listens. Another value is handed back at the translation event to
    // make the clone fail.
    Acad::ErrorStatus failXlationWith = Acad::eOk;

    // Folds a run of appends into one entry, so the lists do not depend on how many objects an
    // operation copies. Three appends in a row give one "appended", while an append, another event
    // and an append give two.
    void note(const std::string& what) {
        if (what == "appended" && !seen.empty() && seen.back() == what) return;
        seen.push_back(what);
    }
    // Attaches itself to a database as soon as it exists, which is how appends into the result of
    // a write block are heard: the caller has no pointer to it until the call returns.
    void databaseConstructed(AcDbDatabase* db) override {
        note("constructed");
        db->addReactor(this);
    }
    void wblockNotice(AcDbDatabase*) override { note("wblockNotice"); }
    // The overloads of beginWblock differ only in their last argument, so each notes its own name
    // and a call of the wrong form shows up in the list.
    void beginWblock(AcDbDatabase*, AcDbDatabase*, const AcGePoint3d*&) override {
        note("beginWblock(point)");
    }
    void beginWblock(AcDbDatabase*, AcDbDatabase*, AcDbObjectId) override { note("beginWblock(block)"); }
    void beginWblock(AcDbDatabase*, AcDbDatabase*) override { note("beginWblock(drawing)"); }
    void beginWblockObjects(AcDbDatabase*, AcDbIdMapping&) override { note("beginWblockObjects"); }
    // By this event the map must already hold the copies. An empty map gets a different text and
    // so fails the comparison.
    void otherWblock(AcDbDatabase*, AcDbIdMapping& map, AcDbDatabase*) override {
        note(map.length() > 0 ? "otherWblock" : "otherWblock with nothing copied");
    }
    void endWblock(AcDbDatabase*) override { note("endWblock"); }
    void abortWblock(AcDbDatabase*) override { note("abortWblock"); }
    void beginInsert(AcDbDatabase*, const wchar_t*, AcDbDatabase*) override { note("beginInsert"); }
    void beginInsert(AcDbDatabase*, const AcGeMatrix3d&, AcDbDatabase*) override {
        note("beginInsert(transform)");
    }
    void otherInsert(AcDbDatabase*, AcDbIdMapping& map, AcDbDatabase*) override {
        note(map.length() > 0 ? "otherInsert" : "otherInsert with nothing copied");
    }
    void endInsert(AcDbDatabase*) override { note("endInsert"); }
    // The opposite check to otherWblock: at this point nothing may have been mapped yet.
    void beginDeepClone(AcDbDatabase*, AcDbIdMapping& map) override {
        note(map.length() == 0 ? "beginDeepClone" : "beginDeepClone with a filled map");
    }
    // The status is written only when a failure is wanted, so a listening reactor leaves the
    // caller's value alone.
    void beginDeepCloneXlation(AcDbIdMapping&, Acad::ErrorStatus* status) override {
        note("beginDeepCloneXlation");
        if (failXlationWith != Acad::eOk) *status = failXlationWith;
    }
    void abortDeepClone(AcDbIdMapping&) override { note("abortDeepClone"); }
    void endDeepClone(AcDbIdMapping&) override { note("endDeepClone"); }
    // Comes from the database reactor, unlike the other notes, which come through acrxEvent. It is
    // heard only for databases this object was added to.
    void objectAppended(const AcDbDatabase*, const AcDbObject*) override { note("appended"); }
};

struct CloneEvents : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId line, circle, block;

    // One line in model space, one circle in paper space and one circle in a block, so a count or
    // a position tells which container was copied.
    void SetUp() override {
        line = add(new AcDbLine(AcGePoint3d(500000.0, 3000000.0, 0), AcGePoint3d(500040.0, 3000030.0, 0)),
                   db->modelSpaceId());
        circle = add(new AcDbCircle(AcGePoint3d(500100.0, 3000050.0, 0), AcGeVector3d::kZAxis, 2.5),
                     db->paperSpaceId());
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"MANHOLE");
        // Not at zero, so that writing the block out has to shift its contents: the circle at
        // (500010, 3000005) less this origin lies at (10, 5).
        btr->setOrigin(AcGePoint3d(500000.0, 3000000.0, 0));
        EXPECT_EQ(bt->add(block, btr), Acad::eOk);
        btr->close();
        bt->close();
        add(new AcDbCircle(AcGePoint3d(500010.0, 3000005.0, 0), AcGeVector3d::kZAxis, 0.75), block);
    }
    // Appends to any block, the two spaces included, and closes both objects, so the id can be
    // opened again at once.
    AcDbObjectId add(AcDbEntity* e, AcDbObjectId space) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, space, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        btr->close();
        return id;
    }
    // Gives -1 when the block cannot be opened, which matches neither the 0 nor the 1 that the
    // tests expect.
    static int count(AcDbDatabase* d, AcDbObjectId space) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, space, AcDb::kForRead), Acad::eOk);
        int n = btr ? btr->entityIds().length() : -1;
        if (btr) btr->close();
        return n;
    }
};

using Seen = std::vector<std::string>;

TEST_F(CloneEvents, EachOperationIsHeardInTheHostsOrder) {
    // Made before any reactor listens, so the cases that copy into it have no "constructed" in
    // their lists.
    AcDbDatabase other(true, true);
    struct Case {
        const char* what;
        // Only the write-block cases fill the argument; the others leave it null.
        std::function<Acad::ErrorStatus(AcDbDatabase*&)> run;
        Seen expected;
    };
    AcDbObjectIdArray lineOnly;
    lineOnly.append(line);
    // The cases share both databases and run in this order, so earlier ones leave their copies
    // behind. The first adds a second line to the model space that is inserted later, which
    // changes no list because runs of appends are folded.
    const Case cases[] = {
        {"deepCloneObjects",
         [&](AcDbDatabase*&) {
             AcDbIdMapping map;
             return db->deepCloneObjects(lineOnly, db->modelSpaceId(), map);
         },
         {"beginDeepClone", "appended", "beginDeepCloneXlation", "endDeepClone"}},
        {"wblockCloneObjects",
         [&](AcDbDatabase*&) {
             AcDbIdMapping map;
             return other.wblockCloneObjects(lineOnly, other.modelSpaceId(), map, AcDb::kDrcIgnore);
         },
         {"beginDeepClone", "beginWblockObjects", "appended", "beginDeepCloneXlation", "endDeepClone"}},
        {"insert",
         [&](AcDbDatabase*&) {
             // The named form has an append ahead of beginInsert, which the form with a transform,
             // having no block name, does not.
             AcDbObjectId inserted;
             return other.insert(inserted, L"PART", db.get());
         },
         {"appended", "beginInsert", "beginDeepClone", "appended", "beginDeepCloneXlation", "endDeepClone",
          "otherInsert", "endInsert"}},
        {"insert with a transform",
         [&](AcDbDatabase*&) { return other.insert(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)), db.get()); },
         {"beginInsert(transform)", "beginDeepClone", "appended", "beginDeepCloneXlation", "endDeepClone",
          "otherInsert", "endInsert"}},
        {"wblock of entities",
         [&](AcDbDatabase*& out) { return db->wblock(out, lineOnly, AcGePoint3d(500000.0, 3000000.0, 0)); },
         {"wblockNotice", "constructed", "beginDeepClone", "beginWblock(point)", "appended", "otherWblock",
          "beginDeepCloneXlation", "endDeepClone", "endWblock"}},
        {"wblock of a block",
         [&](AcDbDatabase*& out) { return db->wblock(out, block); },
         {"wblockNotice", "constructed", "beginDeepClone", "beginWblock(block)", "appended", "otherWblock",
          "beginDeepCloneXlation", "endDeepClone", "endWblock"}},
        // The whole drawing's beginWblock comes once model space is copied.
        {"wblock of the drawing",
         [&](AcDbDatabase*& out) { return db->wblock(out); },
         {"wblockNotice", "constructed", "beginDeepClone", "appended", "beginWblock(drawing)", "appended",
          "otherWblock", "beginDeepCloneXlation", "endDeepClone", "endWblock"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new listener for each case, so its list starts empty. It is added to acrxEvent for the
        // global events and to both databases for their appends; a database made during the run is
        // joined in databaseConstructed.
        Heard heard;
        acrxEvent->addReactor(&heard);
        other.addReactor(&heard);
        db->addReactor(&heard);
        AcDbDatabase* out = nullptr;
        Acad::ErrorStatus es = c.run(out);
        // Declared after the listener, so the new database is destroyed before it.
        std::unique_ptr<AcDbDatabase> owned(out);
        // The listener is local, so each place that holds a pointer to it has to let go before the
        // pass ends. This is done ahead of the checks.
        acrxEvent->removeReactor(&heard);
        other.removeReactor(&heard);
        db->removeReactor(&heard);
        // The new database got the listener through databaseConstructed, not in this loop.
        if (out) out->removeReactor(&heard);
        EXPECT_EQ(es, Acad::eOk);
        EXPECT_EQ(heard.seen, c.expected);
    }
}

TEST_F(CloneEvents, AReactorsStatusAtTranslationAbortsTheClone) {
    AcDbObjectIdArray lineOnly;
    lineOnly.append(line);
    Heard heard;
    // The same code must come back from both operations below, which shows that the reactor's
    // status is passed on and not replaced by a general one.
    heard.failXlationWith = Acad::eOutOfMemory;
    // Added to acrxEvent only, not to db. The write block's appends are still heard, as the new
    // database is joined when constructed, but those of the deep clone below go into db and are
    // not, so its list has no "appended".
    acrxEvent->addReactor(&heard);
    AcDbDatabase* out = nullptr;
    EXPECT_EQ(db->wblock(out, lineOnly, AcGePoint3d(500000.0, 3000000.0, 0)), Acad::eOutOfMemory);
    // The database was constructed, as the list shows, but a failed write block does not hand it
    // out.
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(heard.seen,
              (Seen{"wblockNotice", "constructed", "beginDeepClone", "beginWblock(point)", "appended",
                    "otherWblock", "beginDeepCloneXlation", "abortDeepClone", "abortWblock"}));

    // A deep clone that aborts leaves no copy in its block.
    heard.seen.clear();
    AcDbIdMapping map;
    EXPECT_EQ(db->deepCloneObjects(lineOnly, db->modelSpaceId(), map), Acad::eOutOfMemory);
    acrxEvent->removeReactor(&heard);
    EXPECT_EQ(heard.seen, (Seen{"beginDeepClone", "beginDeepCloneXlation", "abortDeepClone"}));
    // Just the source line: the copy made before the translation event is gone again.
    EXPECT_EQ(count(db.get(), db->modelSpaceId()), 1);
}

// An insert with a transform: the source's model space, transformed, lands
// in the current space with the layers it uses; the source stays as it
// was, and the map answers each source entity with its copy.
TEST_F(CloneEvents, AnInsertWithATransformCopiesModelSpaceIntoTheCurrentSpace) {
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt, AcDb::kForWrite), Acad::eOk);
    // The layer exists in the source only, so finding it in the target means it came along with
    // the line.
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"PP-DX-PT");
    AcDbObjectId layer;
    ASSERT_EQ(lt->add(layer, rec), Acad::eOk);
    rec->close();
    lt->close();
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForWrite), Acad::eOk);
    l->setLayer(layer);
    l->close();
    // The mirror in the plane through the origin that holds the Z axis and
    // (1, 1, 0): x and y change places.
    const AcGeMatrix3d swap = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, -1, 0)));
    // This form of insert returns no map to its caller, so the copy's id is picked up in the
    // event, where the map is at hand.
    struct Map : AcRxEventReactor {
        AcDbObjectId copyOfLine, line;
        void otherInsert(AcDbDatabase*, AcDbIdMapping& map, AcDbDatabase*) override {
            AcDbIdPair pair(line, AcDbObjectId(), false);
            if (map.compute(pair)) copyOfLine = pair.value();
        }
    } mapped;
    mapped.line = line;
    // Both spaces take a turn as the current one, to show that the copies follow the current space
    // and not always model space. Each pass has an empty target, so the counts start at zero.
    for (bool paper : {false, true}) {
        SCOPED_TRACE(paper ? "paper space current" : "model space current");
        AcDbDatabase target(true, true);
        if (paper) ASSERT_EQ(target.setCurrentSpaceId(target.paperSpaceId()), Acad::eOk);
        acrxEvent->addReactor(&mapped);
        ASSERT_EQ(target.insert(swap, db.get()), Acad::eOk);
        acrxEvent->removeReactor(&mapped);
        EXPECT_EQ(count(&target, target.currentSpaceId()), 1); // model space only: the line
        // The space that is not current stays empty, and the source's paper space circle is not
        // brought into it either.
        EXPECT_EQ(count(&target, paper ? target.modelSpaceId() : target.paperSpaceId()), 0);
        ASSERT_FALSE(mapped.copyOfLine.isNull());
        EXPECT_EQ(mapped.copyOfLine.database(), &target);
        ASSERT_EQ(acdbOpenObject(l, mapped.copyOfLine, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(l->startPoint(), AcGePoint3d(3000000.0, 500000.0, 0));
        EXPECT_EQ(l->endPoint(), AcGePoint3d(3000030.0, 500040.0, 0));
        // Compared by name, since the layer has a different id in each database.
        EXPECT_EQ(std::wstring(l->layer().GetString()), L"PP-DX-PT");
        l->close();
    }
    ASSERT_EQ(acdbOpenObject(l, line, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(l->startPoint(), AcGePoint3d(500000.0, 3000000.0, 0));
    l->close();
    // Two sources are refused: none at all, and the target itself.
    AcDbDatabase target(true, true);
    EXPECT_EQ(target.insert(swap, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(target.insert(swap, &target), Acad::eInvalidInput);
}

// The block and whole-drawing forms: what lands where in the new drawing.
TEST_F(CloneEvents, WblockOfABlockAndOfTheWholeDrawing) {
    AcDbDatabase* raw = nullptr;
    ASSERT_EQ(db->wblock(raw, block), Acad::eOk);
    std::unique_ptr<AcDbDatabase> part(raw);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, part->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // The ids are copied out, so model space can be closed before the circle is opened.
    AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(ids.length(), 1);
    AcDbCircle* c = nullptr;
    ASSERT_EQ(acdbOpenObject(c, ids[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(c->center(), AcGePoint3d(10.0, 5.0, 0)); // the block's origin is the new origin
    c->close();

    // The variable can be used again because part already owns the first database.
    ASSERT_EQ(db->wblock(raw), Acad::eOk);
    std::unique_ptr<AcDbDatabase> whole(raw);
    // Unlike the insert with a transform, the whole drawing brings paper space too: the line is in
    // one space and the circle in the other.
    EXPECT_EQ(count(whole.get(), whole->modelSpaceId()), 1);
    EXPECT_EQ(count(whole.get(), whole->paperSpaceId()), 1);
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, whole->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(acdbOpenObject(l, ids[0], AcDb::kForRead), Acad::eOk);
    // This form takes neither a base point nor a block origin, so coordinates stay as they were.
    EXPECT_EQ(l->endPoint(), AcGePoint3d(500040.0, 3000030.0, 0)); // not moved
    l->close();

    AcDbDatabase* none = nullptr;
    // The id form accepts any object id but needs a block; a line's id is refused and no database
    // is handed out.
    EXPECT_EQ(db->wblock(none, line), Acad::eNotThatKindOfClass);
    EXPECT_EQ(none, nullptr);
}

} // namespace
