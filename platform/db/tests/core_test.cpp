/*
 * Exercises the object database through its public calls: opening and closing, erasing, symbol
 * tables, dictionaries, extended data, reactors, undo, transactions and colours. The Db fixture
 * supplies a fresh default drawing for each test, with helpers that add a line or a layer and hand
 * back an id. Tests then open the object by id in a chosen mode, change it, close it and open it
 * again to see what was kept. Closing in between matters throughout, since an object still open
 * for write refuses another reader or writer. The colour test needs no database and runs without
 * the fixture.
 */
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// Each test gets its own database, so names, marks and header settings made in one test cannot
// reach another.
struct Db : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};

    // Several tests depend on the default end point (10, 0, 0) to recognise the state before a
    // change. The line and model space are closed on return, so model space must not be open when
    // this is called.
    AcDbObjectId addLine(const AcGePoint3d& a = {0, 0, 0}, const AcGePoint3d& b = {10, 0, 0}) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(a, b);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
        line->close();
        ms->close();
        return id;
    }
    // Opens the layer table for write, so a caller that holds the table open must close it first.
    // The checks are EXPECT because the helper returns a value, which a fatal gtest assertion does
    // not allow.
    AcDbObjectId addLayer(const wchar_t* name) {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(t->add(id, rec), Acad::eOk);
        rec->close();
        t->close();
        return id;
    }
};

TEST_F(Db, DefaultDrawingHasTheHostsStandardContents) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt), Acad::eOk);
    AcDbObjectId ms, ps;
    EXPECT_EQ(bt->getAt(L"*Model_Space", ms), Acad::eOk);
    // The different case from the line above is deliberate: the lookup must still find the paper
    // space record.
    EXPECT_EQ(bt->getAt(L"*PAPER_SPACE", ps), Acad::eOk);
    bt->close();
    EXPECT_EQ(ms, db->modelSpaceId());
    EXPECT_EQ(ps, db->paperSpaceId());
    EXPECT_EQ(db->currentSpaceId(), ms);

    // One row for each record a new drawing must contain, paired with the table that holds it. The
    // tables are opened through the common base class, so one loop serves them all.
    struct Case {
        AcDbObjectId table;
        const wchar_t* name;
    } cases[] = {
        {db->layerTableId(), L"0"},
        {db->textStyleTableId(), L"Standard"},
        {db->linetypeTableId(), L"ByLayer"},
        {db->linetypeTableId(), L"ByBlock"},
        {db->linetypeTableId(), L"Continuous"},
        {db->dimStyleTableId(), L"Standard"},
        {db->regAppTableId(), L"ACAD"},
        {db->viewportTableId(), L"*Active"},
    };
    for (const auto& c : cases) {
        AcDbSymbolTable* t = nullptr;
        ASSERT_EQ(acdbOpenObject(t, c.table, AcDb::kForRead), Acad::eOk);
        // The name is a wide string, so a failure prints its length instead; together with the
        // order of the rows that narrows down the entry.
        EXPECT_TRUE(t->has(c.name)) << std::wstring(c.name).size();
        t->close();
    }
    EXPECT_EQ(db->clayer(), db->layerZero());
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod), Acad::eOk);
    EXPECT_TRUE(nod->has(L"ACAD_GROUP"));
    EXPECT_TRUE(nod->has(L"acad_layout"));
    // The dictionary entry and the id kept by the database must lead to the same object, otherwise
    // code using one route would miss groups added through the other.
    EXPECT_EQ(nod->getAt(L"ACAD_GROUP"), db->groupDictionaryId());
    nod->close();
    AcDbDictionary* layouts = nullptr;
    ASSERT_EQ(db->getLayoutDictionary(layouts), Acad::eOk);
    EXPECT_TRUE(layouts->has(L"Model"));
    layouts->close();
}

TEST_F(Db, OpenModesFollowManyReadersOrOneWriter) {
    // What a second open answers while the object is already open.
    struct Case {
        // Each row is a first mode, a second mode and the answer to the second open. Notify
        // coexists with a reader in either order, and a notify open is admitted beside a writer,
        // but a writer is refused while a notify open is in place.
        AcDb::OpenMode first, second;
        Acad::ErrorStatus expected;
    } cases[] = {
        {AcDb::kForRead, AcDb::kForRead, Acad::eOk},
        {AcDb::kForRead, AcDb::kForWrite, Acad::eWasOpenForRead},
        {AcDb::kForWrite, AcDb::kForRead, Acad::eWasOpenForWrite},
        {AcDb::kForWrite, AcDb::kForWrite, Acad::eWasOpenForWrite},
        {AcDb::kForWrite, AcDb::kForNotify, Acad::eOk},
        {AcDb::kForRead, AcDb::kForNotify, Acad::eOk},
        {AcDb::kForNotify, AcDb::kForRead, Acad::eOk},
        {AcDb::kForNotify, AcDb::kForWrite, Acad::eWasNotifying},
    };
    AcDbObjectId id = addLine();
    for (const auto& c : cases) {
        AcDbObject* a = nullptr;
        AcDbObject* b = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(a, id, c.first), Acad::eOk);
        EXPECT_EQ(acdbOpenAcDbObject(b, id, c.second), c.expected) << c.first << " then " << c.second;
        // A refused open must leave the pointer null, which is also why b is closed only when it
        // is set.
        EXPECT_EQ(b != nullptr, c.expected == Acad::eOk);
        if (b) b->close();
        a->close();
        // Everything is closed again: a writer gets in.
        AcDbObject* w = nullptr;
        // A reader or writer left over from this row would make the write open fail, so one bad
        // row cannot go on to distort the next.
        ASSERT_EQ(acdbOpenAcDbObject(w, id, AcDb::kForWrite), Acad::eOk);
        w->close();
    }
}

TEST_F(Db, ReadersAreCountedAndUpgradeNeedsASingleReader) {
    AcDbObjectId id = addLine();
    AcDbEntity *r1 = nullptr, *r2 = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(r1, id, AcDb::kForRead), Acad::eOk);
    ASSERT_EQ(acdbOpenAcDbEntity(r2, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(r1->numReaders(), 2);
    // Two readers hold the object, so the upgrade is refused and r1 remains a reader. After r2
    // closes, the count drops from 2 to 1 and the same call succeeds.
    EXPECT_EQ(r1->upgradeOpen(), Acad::eHadMultipleReaders);
    r2->close();
    EXPECT_EQ(r1->upgradeOpen(), Acad::eOk);
    EXPECT_TRUE(r1->isWriteEnabled());
    // Downgrading keeps the object open, now for read, so r1 still owes one close at the end.
    EXPECT_EQ(r1->downgradeOpen(), Acad::eOk);
    EXPECT_FALSE(r1->isWriteEnabled());
    EXPECT_TRUE(r1->isReadEnabled());
    r1->close();
}

TEST_F(Db, OpenStatusesForBadIdsAndWrongClasses) {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, AcDbObjectId::kNull, AcDb::kForRead), Acad::eNullObjectId);
    AcDbLine* line = nullptr;
    // The layer exists and can be opened, but it is not a line. The typed open must report the
    // class, null the pointer and release the object again.
    EXPECT_EQ(acdbOpenObject(line, db->layerZero(), AcDb::kForRead), Acad::eNotThatKindOfClass);
    EXPECT_EQ(line, nullptr);
    // The failed open left nothing open.
    AcDbLayerTableRecord* layer = nullptr;
    // A write open proves that release: had the failed call kept its reader, the answer here would
    // be eWasOpenForRead.
    ASSERT_EQ(acdbOpenObject(layer, db->layerZero(), AcDb::kForWrite), Acad::eOk);
    layer->close();
    AcDbEntity* ent = nullptr;
    EXPECT_EQ(acdbOpenAcDbEntity(ent, db->layerZero(), AcDb::kForRead), Acad::eNotThatKindOfClass);
}

TEST_F(Db, EraseUneraseAndOpeningErasedObjects) {
    AcDbObjectId id = addLine();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    // Erasing is a change and needs a write open; a reader is told so and the object stays as it
    // was.
    EXPECT_EQ(e->erase(), Acad::eNotOpenForWrite);
    e->close();
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->erase(), Acad::eOk);
    EXPECT_TRUE(e->isErased());
    e->close();
    EXPECT_TRUE(id.isErased());
    // Erasing sets a flag and keeps the object in the database, so its id remains valid while
    // isErased is true.
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eWasErased);
    // The last argument admits erased objects. Without it the open fails with eWasErased, as just
    // shown, and the object could not be brought back.
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite, true), Acad::eOk);
    // Erasing twice is reported rather than ignored; passing false reverses the erase.
    EXPECT_EQ(e->erase(true), Acad::eWasErased);
    EXPECT_EQ(e->erase(false), Acad::eOk);
    e->close();
    EXPECT_FALSE(id.isErased());
    // Erased entities leave the block's iteration but keep their id.
    addLine();
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    e->erase();
    e->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds().length(), 1);
    // One line is live and one erased: the plain list has 1 entry, and asking for erased entities
    // as well gives 2.
    EXPECT_EQ(ms->entityIds(true).length(), 2);
    ms->close();
}

TEST_F(Db, CancelRestoresWhatChangedSinceTheWriteOpen) {
    AcDbObjectId id = addLine();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(AcGePoint3d(99, 99, 0));
    line->erase();
    // Cancel both rolls back and closes. The erase and the moved end point are undone together,
    // and the read open below works without a further close.
    EXPECT_EQ(line->cancel(), Acad::eOk);
    EXPECT_FALSE(id.isErased());
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
    line->close();
}

TEST_F(Db, SetLayerToAMissingLayerChangesNothing) {
    AcDbObjectId id = addLine();
    AcDbObjectId road = addLayer(L"PP-COM");
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->layerId(), db->layerZero());
    EXPECT_EQ(e->setLayer(L"NO-SUCH-LAYER"), Acad::eKeyNotFound);
    // The numeric value is pinned as well as the name, so reordering the status enumeration would
    // fail here.
    EXPECT_EQ(static_cast<int>(Acad::eKeyNotFound), 22);
    EXPECT_EQ(e->layerId(), db->layerZero());
    EXPECT_EQ(e->setLayer(L"pp-com"), Acad::eOk); // names ignore case
    EXPECT_EQ(e->layerId(), road);
    // The layer was set as "pp-com", but the entity refers to the record by id and so reports the
    // record's own spelling.
    EXPECT_STREQ(e->layer().GetString(), L"PP-COM");
    e->close();
}

TEST_F(Db, SymbolTableLookupsIgnoreCaseAndRefuseDuplicates) {
    addLayer(L"Road-Edge");
    AcDbLayerTable* t = nullptr;
    ASSERT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
    for (const wchar_t* spelling : {L"Road-Edge", L"ROAD-EDGE", L"road-edge", L"rOaD-eDgE"})
        EXPECT_TRUE(t->has(spelling));
    auto* dup = new AcDbLayerTableRecord;
    dup->setName(L"ROAD-EDGE");
    // A refused add does not take the record over, so the test still owns it and deletes it.
    EXPECT_EQ(t->add(dup), Acad::eDuplicateRecordName);
    delete dup;
    auto* bad = new AcDbLayerTableRecord;
    // The character < is not allowed in a symbol name. The failed setName leaves the record
    // unnamed, and the add below then refuses it for the same reason.
    EXPECT_EQ(bad->setName(L"a<b"), Acad::eInvalidSymbolTableName);
    EXPECT_EQ(t->add(bad), Acad::eInvalidSymbolTableName); // no name yet
    delete bad;
    AcDbLayerTableRecord* rec = nullptr;
    ASSERT_EQ(t->getAt(L"road-edge", rec, AcDb::kForWrite), Acad::eOk);
    // Layer "0" exists in each default drawing, so renaming a resident record onto it is a
    // duplicate just as adding one would be.
    EXPECT_EQ(rec->setName(L"0"), Acad::eDuplicateRecordName);
    EXPECT_EQ(rec->setName(L"Kerb"), Acad::eOk);
    rec->close();
    // The table was open for write during the rename and must still find the new name and drop the
    // old one at once.
    EXPECT_TRUE(t->has(L"KERB"));
    EXPECT_FALSE(t->has(L"Road-Edge"));
    int n = 0;
    AcDbLayerTableIterator* it = nullptr;
    t->newIterator(it);
    for (; !it->done(); it->step())
        ++n;
    delete it;
    // The default layer "0" and the renamed "Kerb". The rejected records never entered the table.
    EXPECT_EQ(n, 2);
    t->close();
}

TEST_F(Db, SymbolTableLookupsFollowRenamesErasesAndUndo) {
    // Passing false to a call named for disabling leaves undo recording on, which undoBackTo below
    // depends on.
    db->disableUndoRecording(false);
    const AcDbObjectId kerb = addLayer(L"Kerb");
    // A fatal assertion in this lambda returns from the lambda and not from the test, so a failed
    // open skips the rename and the lookups that follow report the difference.
    auto rename = [&](AcDbObjectId id, const wchar_t* name) {
        AcDbLayerTableRecord* rec = nullptr;
        ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(rec->setName(name), Acad::eOk);
        rec->close();
    };
    auto erase = [&](AcDbObjectId id) {
        AcDbObject* rec = nullptr;
        ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(rec->erase(), Acad::eOk);
        rec->close();
    };
    // The record each name finds (null: none), live records first and then
    // with erased ones.
    auto found = [&](const wchar_t* name, bool erased = false) {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForRead), Acad::eOk);
        AcDbObjectId id;
        // Clears the id on failure, so that a name that was not found compares as null whatever
        // the failed lookup left in it.
        if (t->getAt(name, id, erased) != Acad::eOk) id.setNull();
        t->close();
        return id;
    };
    EXPECT_EQ(found(L"KERB"), kerb);
    EXPECT_TRUE(found(L"Edge").isNull());
    rename(kerb, L"Edge");
    EXPECT_EQ(found(L"edge"), kerb);
    // Checking that the old name is gone matters as much as finding the new one: a lookup by name
    // that kept a stale entry would still answer for "Kerb".
    EXPECT_TRUE(found(L"Kerb").isNull());

    int mark = db->setUndoMark();
    rename(kerb, L"Axis");
    EXPECT_EQ(found(L"AXIS"), kerb);
    // Undo changes the name without a call to setName, so lookups must follow this path too and
    // not just direct renames.
    ASSERT_TRUE(db->undoBackTo(mark));
    EXPECT_EQ(found(L"Edge"), kerb) << "undo gives the record its name back";
    EXPECT_TRUE(found(L"Axis").isNull());
    // Going back to a mark uses it up, so a second one is taken before the next change.
    mark = db->setUndoMark();
    const AcDbObjectId extra = addLayer(L"Extra");
    EXPECT_EQ(found(L"extra"), extra);
    ASSERT_TRUE(db->undoBackTo(mark));
    EXPECT_TRUE(found(L"Extra").isNull()) << "undo takes the added record out";

    erase(kerb);
    EXPECT_TRUE(found(L"Edge").isNull());
    // The erased layer still answers to its name when erased records are asked for.
    EXPECT_EQ(found(L"Edge", true), kerb);
    // The name of an erased record is free for reuse. Two records now share it, differing in case,
    // and lookups must settle on the live one in both modes.
    const AcDbObjectId again = addLayer(L"EDGE");
    EXPECT_EQ(found(L"edge"), again);
    EXPECT_EQ(found(L"edge", true), again) << "the live record before the erased one";
}

TEST_F(Db, AnonymousBlocksGetNumberedNames) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    for (int i = 1; i <= 2; ++i) {
        auto* rec = new AcDbBlockTableRecord;
        // A bare "*U" asks for an anonymous block. The table completes the name when the record is
        // added: the first becomes *U1 and the second *U2.
        rec->setName(L"*U");
        ASSERT_EQ(bt->add(rec), Acad::eOk);
        EXPECT_EQ(std::wstring(rec->name()), L"*U" + std::to_wstring(i));
        EXPECT_TRUE(rec->isAnonymous());
        rec->close();
    }
    bt->close();
}

TEST_F(Db, AKnownApplicationRegistersWhileTheTableIsOpenForRead) {
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(db->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
    // Registering a name that already exists needs no write access, so it succeeds beside the
    // reader held here.
    EXPECT_TRUE(acdbRegApp(L"ROAD", db.get()));
    EXPECT_TRUE(acdbRegApp(L"road", db.get())) << "names compare without case";
    EXPECT_FALSE(acdbRegApp(L"KERB", db.get())) << "a new one needs the table for write";
    EXPECT_FALSE(table->has(L"KERB"));
    table->close();
    // With the reader closed, the same request that failed above goes through, so the earlier
    // refusal was about the open mode and left nothing behind.
    EXPECT_TRUE(acdbRegApp(L"KERB", db.get()));
    ASSERT_EQ(db->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(table->has(L"KERB"));
    table->close();
}

TEST_F(Db, XDataReplacesOnlyTheApplicationsNamed) {
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    ASSERT_TRUE(acdbRegApp(L"KERB", db.get()));
    AcDbObjectId id = addLine();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    // Two applications in one list: each 1001 node starts a section that runs to the next 1001.
    // ROAD gets a string and a real, KERB an integer; the closing 0 ends the argument list and
    // adds no node.
    resbuf* both = acutBuildList(1001, L"ROAD", 1000, L"station", 1040, 12.5, 1001, L"KERB", 1070, 3, 0);
    ASSERT_EQ(e->setXData(both), Acad::eOk);
    // The caller still owns the list after setXData. The data is read back later, after this
    // release, so the entity must hold its own copy.
    acutRelRb(both);
    // This names just ROAD, in lower case. The string and the real stored for it must both give
    // way to the single 1071 value, while KERB keeps its 1070 value of 3.
    resbuf* onlyRoad = acutBuildList(1001, L"road", 1071, 77, 0);
    ASSERT_EQ(e->setXData(onlyRoad), Acad::eOk);
    acutRelRb(onlyRoad);

    resbuf* kerb = e->xData(L"KERB");
    ASSERT_NE(kerb, nullptr);
    EXPECT_STREQ(kerb->resval.rstring, L"KERB");
    ASSERT_NE(kerb->rbnext, nullptr);
    EXPECT_EQ(kerb->rbnext->restype, 1070);
    EXPECT_EQ(kerb->rbnext->resval.rint, 3);
    // Asking for one application returns its header and values and nothing from the next section.
    EXPECT_EQ(kerb->rbnext->rbnext, nullptr);
    acutRelRb(kerb);
    resbuf* road = e->xData(L"ROAD");
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->rbnext, nullptr);
    EXPECT_EQ(road->rbnext->restype, 1071);
    EXPECT_EQ(road->rbnext->resval.rlong, 77);
    EXPECT_EQ(road->rbnext->rbnext, nullptr);
    acutRelRb(road);

    // An application header alone removes that application's data.
    resbuf* remove = acutBuildList(1001, L"KERB", 0);
    ASSERT_EQ(e->setXData(remove), Acad::eOk);
    acutRelRb(remove);
    EXPECT_EQ(e->xData(L"KERB"), nullptr);
    resbuf* all = e->xData();
    ASSERT_NE(all, nullptr);
    // With KERB removed, the whole list starts with ROAD, still in its registered spelling
    // although the last update wrote it in lower case.
    EXPECT_STREQ(all->resval.rstring, L"ROAD");
    acutRelRb(all);

    resbuf* unknown = acutBuildList(1001, L"NOT-REGISTERED", 1000, L"x", 0);
    // An application must be registered in this database before data can be stored under its name.
    EXPECT_EQ(e->setXData(unknown), Acad::eRegappIdNotFound);
    acutRelRb(unknown);
    resbuf* noHeader = acutBuildList(1000, L"x", 0);
    // Data before the first 1001 header belongs to no application, so the whole list is refused.
    EXPECT_EQ(e->setXData(noHeader), Acad::eInvalidInput);
    acutRelRb(noHeader);
    e->close();
}

// Extended data built as code written for the host builds it, ended by
// RTNONE, is taken as it stands.
TEST_F(Db, XDataListEndedByRtnoneIsTaken) {
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    AcDbObjectId id = addLine();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    resbuf* xd = acutBuildList(1001, L"ROAD", 1000, L"station", 1040, 12.5, RTNONE);
    EXPECT_EQ(e->setXData(xd), Acad::eOk);
    acutRelRb(xd);
    e->close();
    // Reopening for read checks what was stored on the closed entity, not just what the writing
    // session saw.
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    resbuf* road = e->xData(L"ROAD");
    e->close();
    ASSERT_NE(road, nullptr);
    ASSERT_NE(road->rbnext, nullptr);
    ASSERT_NE(road->rbnext->rbnext, nullptr);
    // The third node, after the header and the string, is the real. No node follows it, so the
    // terminator is not stored as data.
    EXPECT_EQ(road->rbnext->rbnext->resval.rreal, 12.5);
    EXPECT_EQ(road->rbnext->rbnext->rbnext, nullptr);
    acutRelRb(road);
}

TEST_F(Db, ExtensionDictionaryAndXrecords) {
    AcDbObjectId id = addLine();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForWrite), Acad::eOk);
    // An entity starts without an extension dictionary; it is created on request, which needs the
    // entity open for write.
    EXPECT_TRUE(e->extensionDictionary().isNull());
    ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
    AcDbObjectId ext = e->extensionDictionary();
    EXPECT_FALSE(ext.isNull());
    EXPECT_EQ(e->createExtensionDictionary(), Acad::eAlreadyInDb); // no failure: nothing changes
    EXPECT_EQ(e->extensionDictionary(), ext);
    e->close();

    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, ext, AcDb::kForWrite), Acad::eOk);
    // The dictionary belongs to the line itself, which is how it travels with the line when that
    // is cloned.
    EXPECT_EQ(dict->ownerId(), id);
    auto* xr = new AcDbXrecord;
    ads_name lineName;
    acdbGetAdsName(lineName, id);
    // Four entries of different kinds: a string, a real, an integer and a reference to the line by
    // entity name. They are read back below in this same order.
    resbuf* chain = acutBuildList(1, L"centre line", 40, 3.5, 70, 2, 330, lineName, 0);
    ASSERT_EQ(xr->setFromRbChain(*chain), Acad::eOk);
    // As with extended data, the xrecord must have copied the values, because the list is freed
    // before they are read again.
    acutRelRb(chain);
    AcDbObjectId xrId;
    ASSERT_EQ(dict->setAt(L"KV_VR_DATA", xr, xrId), Acad::eOk);
    xr->close();
    EXPECT_TRUE(dict->has(L"kv_vr_data"));
    EXPECT_EQ(dict->numEntries(), 1u);
    dict->close();

    AcDbXrecord* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, xrId, AcDb::kForRead), Acad::eOk);
    resbuf* got = nullptr;
    // rbChain hands back a list the caller must release, and it stays usable after the xrecord has
    // been closed.
    ASSERT_EQ(back->rbChain(&got), Acad::eOk);
    back->close();
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->resval.rstring, L"centre line");
    EXPECT_DOUBLE_EQ(got->rbnext->resval.rreal, 3.5);
    EXPECT_EQ(got->rbnext->rbnext->resval.rint, 2);
    AcDbObjectId fromName;
    EXPECT_EQ(acdbGetObjectId(fromName, got->rbnext->rbnext->rbnext->resval.rlname), Acad::eOk);
    // The entity name read from the record must lead back to the same line it was made from.
    EXPECT_EQ(fromName, id);
    acutRelRb(got);
}

TEST_F(Db, DictionaryEntriesAnonymousKeysAndRemoval) {
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    auto* g1 = new AcDbGroup(L"first");
    auto* g2 = new AcDbGroup(L"second");
    AcDbObjectId id1, id2;
    // The key "*A" asks for an anonymous name. The dictionary numbers each one, so the two entries
    // get *A1 and *A2 instead of colliding.
    ASSERT_EQ(groups->setAt(L"*A", g1, id1), Acad::eOk);
    ASSERT_EQ(groups->setAt(L"*A", g2, id2), Acad::eOk);
    AcString n1, n2;
    groups->nameAt(id1, n1);
    groups->nameAt(id2, n2);
    EXPECT_STREQ(n1.GetString(), L"*A1");
    EXPECT_STREQ(n2.GetString(), L"*A2");
    EXPECT_TRUE(g1->isAnonymous());
    g1->close();
    g2->close();
    AcDbObjectId removed;
    // Keys compare without case, so "*a1" removes *A1 and returns the id it held. The second
    // attempt finds nothing, which shows that the entry is gone.
    EXPECT_EQ(groups->remove(L"*a1", removed), Acad::eOk);
    EXPECT_EQ(removed, id1);
    EXPECT_EQ(groups->remove(L"*a1"), Acad::eKeyNotFound);
    EXPECT_EQ(groups->numEntries(), 1u);
    AcDbDictionaryIterator* it = groups->newIterator();
    ASSERT_FALSE(it->done());
    EXPECT_STREQ(it->name(), L"*A2");
    EXPECT_EQ(it->objectId(), id2);
    // Stepping past the last entry returns false; here *A2 is the one entry left.
    EXPECT_FALSE(it->next());
    delete it;
    groups->close();
}

TEST_F(Db, GroupsAreFoundThroughPersistentReactors) {
    AcDbObjectId a = addLine(), b = addLine({0, 5, 0}, {5, 5, 0});
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(db->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
    auto* g = new AcDbGroup(L"kerbs");
    AcDbObjectId gid;
    ASSERT_EQ(groups->setAt(L"KERBS", g, gid), Acad::eOk);
    // Closing the dictionary does not close the group: g stays open for write from setAt until its
    // own close.
    groups->close();
    EXPECT_EQ(g->append(a), Acad::eOk);
    EXPECT_EQ(g->append(b), Acad::eOk);
    // Adding a member twice is refused, so the count stays at 2.
    EXPECT_EQ(g->append(a), Acad::eAlreadyInGroup);
    EXPECT_EQ(g->numEntities(), 2u);
    g->close();
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, a, AcDb::kForRead), Acad::eOk);
    AcDbObjectIdArray reactors = e->getPersistentReactors();
    e->close();
    ASSERT_EQ(reactors.length(), 1);
    // Appending to the group also records the group's id on the entity. That back reference is how
    // the groups of an entity can be found without searching the dictionary.
    EXPECT_EQ(reactors[0], gid);
    ASSERT_EQ(acdbOpenObject(g, gid, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(g->remove(a), Acad::eOk);
    g->close();
    ASSERT_EQ(acdbOpenAcDbEntity(e, a, AcDb::kForRead), Acad::eOk);
    // Removing the member must take the back reference away too, otherwise the entity would go on
    // naming a group it has left.
    EXPECT_TRUE(e->getPersistentReactors().isEmpty());
    e->close();
}

TEST_F(Db, HandlesIdsAndEntityNames) {
    AcDbObjectId id = addLine();
    AcDbHandle h = id.handle();
    EXPECT_FALSE(h.isNull());
    // A 64-bit handle has at most 16 hexadecimal digits; the extra place is for the terminating
    // null.
    wchar_t text[17];
    ASSERT_TRUE(h.getIntoAsciiBuffer(text, 17));
    AcDbHandle parsed(text);
    EXPECT_EQ(parsed, h);
    EXPECT_EQ(db->getObjectId(false, parsed), id);
    // The first argument is false, so an unknown handle is looked up without creating an entry and
    // gives a null id.
    EXPECT_TRUE(db->getObjectId(false, AcDbHandle(0xFFFFFF)).isNull());
    EXPECT_EQ(id.database(), db.get());
    AcDbHandle big(0x2Fu);
    big.getIntoAsciiBuffer(text, 17);
    EXPECT_STREQ(text, L"2F");
    char small[2];
    // The text "1234" needs five characters with its terminator and the buffer has two, so the
    // call reports failure.
    EXPECT_FALSE(AcDbHandle(0x1234).getIntoAsciiBuffer(small, 2));
    AcDbHandle next = h;
    next.increment();
    EXPECT_EQ(next.value(), h.value() + 1);
    // The layer table was created with the drawing and the line later, so the table has the lower
    // handle and sorts first.
    EXPECT_LT(db->layerTableId(), id); // ids order by handle

    ads_name n1, n2;
    ASSERT_EQ(acdbGetAdsName(n1, id), Acad::eOk);
    ASSERT_EQ(acdbGetAdsName(n2, id), Acad::eOk);
    EXPECT_TRUE(ads_name_equal(n1, n2));
    AcDbObjectId back;
    ASSERT_EQ(acdbGetObjectId(back, n1), Acad::eOk);
    EXPECT_EQ(back, id);
    // An entity name that was not issued for an object must be rejected with a status.
    ads_name bogus = {0x7FFFFFF0, 0};
    EXPECT_EQ(acdbGetObjectId(back, bogus), Acad::eInvalidAdsName);
}

TEST_F(Db, HeaderVariables) {
    AcDbObjectId layer = addLayer(L"Centre");
    EXPECT_EQ(db->setClayer(layer), Acad::eOk);
    // The block table is a valid object but not a layer. The setting is refused, and the next line
    // checks that the previous layer stays current.
    EXPECT_EQ(db->setClayer(db->blockTableId()), Acad::eInvalidInput);
    EXPECT_EQ(db->clayer(), layer);
    // A linetype scale of zero would collapse dash patterns, so it is refused.
    EXPECT_EQ(db->setLtscale(0), Acad::eInvalidInput);
    EXPECT_EQ(db->setLtscale(2.5), Acad::eOk);
    EXPECT_DOUBLE_EQ(db->ltscale(), 2.5);
    AcCmColor red;
    red.setColorIndex(1);
    db->setCecolor(red);
    db->setPdmode(35);
    EXPECT_EQ(db->pdmode(), 35);
    // New entities take the current layer and colour.
    AcDbObjectId id = addLine({1, 2, 0}, {5, 7, 0});
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->layerId(), layer);
    EXPECT_EQ(e->colorIndex(), 1);
    e->close();
    db->updateExt();
    // This line is the single entity in the drawing, so its two end points are the extents
    // exactly.
    EXPECT_EQ(db->extmin(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(db->extmax(), AcGePoint3d(5, 7, 0));
    resbuf* ver = acutBuildList(1, L"AC1021", 0);
    db->setHeaderVariable(L"$ACADVER", ver);
    acutRelRb(ver);
    // Stored as "$ACADVER" and found as "acadver": the leading dollar sign and the case make no
    // difference to the lookup.
    resbuf* got = db->headerVariable(L"acadver");
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->resval.rstring, L"AC1021");
    acutRelRb(got);
}

TEST_F(Db, LinetypeCatalogueLoadsByName) {
    AcDbObjectId hidden;
    EXPECT_EQ(acdbLoadLinetype(db.get(), L"hidden", &hidden), Acad::eOk);
    AcDbLinetypeTableRecord* lt = nullptr;
    ASSERT_EQ(acdbOpenObject(lt, hidden, AcDb::kForRead), Acad::eOk);
    // The record carries the catalogue's spelling, not the lower case in which it was requested.
    EXPECT_STREQ(lt->name(), L"HIDDEN");
    EXPECT_EQ(lt->numDashes(), 2);
    EXPECT_DOUBLE_EQ(lt->patternLength(), 9.525);
    lt->close();
    AcDbObjectId again;
    EXPECT_EQ(acdbLoadLinetype(db.get(), L"HIDDEN", &again), Acad::eOk);
    // Loading a linetype that is already present succeeds and returns the existing record, so
    // callers may ask for one without checking first.
    EXPECT_EQ(again, hidden);
    EXPECT_EQ(acdbLoadLinetype(db.get(), L"NO_SUCH"), Acad::eKeyNotFound);
}

// Attached to a single object and counts what it hears. Since it is not owned by that object, it
// must be detached before it goes out of scope.
struct CountingReactor : AcDbObjectReactor {
    int modifiedCount = 0, erasedCount = 0;
    void modified(const AcDbObject*) override { ++modifiedCount; }
    void erased(const AcDbObject*, bool) override { ++erasedCount; }
};
// Listens to the whole database. It reads the owner inside the callback, because a look after the
// append would not show whether the owner was already set when the event was sent.
struct DbCounting : AcDbDatabaseReactor {
    int appended = 0, modified = 0;
    AcDbObjectId ownerAtAppend;
    void objectAppended(const AcDbDatabase*, const AcDbObject* o) override {
        ++appended;
        ownerAtAppend = o->ownerId();
    }
    void objectModified(const AcDbDatabase*, const AcDbObject*) override { ++modified; }
};

TEST_F(Db, ReactorsHearModificationsAndErasures) {
    DbCounting dbr;
    db->addReactor(&dbr);
    AcDbObjectId id = addLine();
    EXPECT_EQ(dbr.appended, 1);
    // An entity appended to a block already names its block then.
    EXPECT_FALSE(dbr.ownerAtAppend.isNull());
    EXPECT_EQ(dbr.ownerAtAppend, db->modelSpaceId());
    CountingReactor r;
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->addReactor(&r);
    // A write open alone is not a modification; the event needs an actual change before the close.
    line->close(); // nothing changed
    EXPECT_EQ(r.modifiedCount, 0);
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setStartPoint(AcGePoint3d(1, 1, 0));
    line->close();
    EXPECT_EQ(r.modifiedCount, 1);
    // This reactor hears of changes to other objects in the database as well as the line, so just
    // a lower bound is checked.
    EXPECT_GE(dbr.modified, 1);
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->erase();
    // The reactor is detached before the line closes and the count still reaches 1, so the erasure
    // is reported by erase itself and not at the close.
    line->removeReactor(&r);
    line->close();
    EXPECT_EQ(r.erasedCount, 1);
    db->removeReactor(&dbr);
}

TEST_F(Db, UndoBackToAMarkRestoresTheDatabase) {
    AcDbObjectId kept = addLine();
    int mark = db->setUndoMark();
    // Everything from here to undoBackTo lies after the mark: a new line, a changed end point, an
    // erase in a separate write open, and a new layer. A single call must reverse all four.
    AcDbObjectId temp = addLine({0, 0, 0}, {1, 1, 0});
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, kept, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(AcGePoint3d(50, 0, 0));
    line->close();
    ASSERT_EQ(acdbOpenObject(line, kept, AcDb::kForWrite), Acad::eOk);
    line->erase();
    line->close();
    addLayer(L"TEMP");

    ASSERT_TRUE(db->undoBackTo(mark));
    EXPECT_FALSE(kept.isErased());
    ASSERT_EQ(acdbOpenObject(line, kept, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 0, 0));
    line->close();
    EXPECT_TRUE(temp.isErased());
    AcDbObject* gone = nullptr;
    // Undoing a creation goes further than erasing. The new line cannot be opened even when erased
    // objects are admitted.
    EXPECT_NE(acdbOpenAcDbObject(gone, temp, AcDb::kForRead, true), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    // Erased entities are included in this count, so 1 means that the undone line has left the
    // block altogether.
    EXPECT_EQ(ms->entityIds(true).length(), 1);
    ms->close();
    AcDbLayerTable* lt = nullptr;
    ASSERT_EQ(db->getLayerTable(lt), Acad::eOk);
    EXPECT_FALSE(lt->has(L"TEMP"));
    lt->close();
    EXPECT_FALSE(db->undoBackTo(mark)); // the mark is used up
}

TEST_F(Db, TransactionAbortRollsBackAndEndKeeps) {
    AcDbObjectId id = addLine();
    AcDbTransactionManager* tm = db->transactionManager();
    tm->startTransaction();
    AcDbObject* obj = nullptr;
    ASSERT_EQ(tm->getObject(obj, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* again = nullptr;
    ASSERT_EQ(tm->getObject(again, id, AcDb::kForWrite), Acad::eOk); // upgraded in place
    // A second request for an object the transaction already holds returns the same pointer, with
    // its read open raised to write.
    EXPECT_EQ(again, obj);
    AcDbLine::cast(obj)->setStartPoint(AcGePoint3d(-5, 0, 0));
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(tm->getObject(reinterpret_cast<AcDbObject*&>(ms), db->modelSpaceId(), AcDb::kForWrite),
              Acad::eOk);
    auto* extra = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2);
    AcDbObjectId extraId;
    ASSERT_EQ(ms->appendAcDbEntity(extraId, extra), Acad::eOk);
    // Hands the new circle to the transaction, which then closes it at the end or the abort, so
    // there is no close call here.
    tm->addNewlyCreatedDBRObject(extra);
    // The abort reverses the moved start point and the appended circle, and closes the objects the
    // transaction had opened.
    EXPECT_EQ(tm->abortTransaction(), Acad::eOk);
    EXPECT_EQ(tm->numActiveTransactions(), 0);

    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk); // closed by the abort
    // Back at the start the line had before the transaction, not the (-5, 0, 0) set within it.
    EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
    line->close();
    EXPECT_TRUE(extraId.isErased());
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds(true).length(), 1);
    ms->close();

    tm->startTransaction();
    ASSERT_EQ(tm->getObject(obj, id, AcDb::kForWrite), Acad::eOk);
    AcDbLine::cast(obj)->setStartPoint(AcGePoint3d(-7, 0, 0));
    // Ending the transaction also closes what it opened, but keeps the change: the plain open
    // below succeeds and finds the start at (-7, 0, 0).
    EXPECT_EQ(tm->endTransaction(), Acad::eOk);
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(-7, 0, 0));
    line->close();
    EXPECT_EQ(tm->endTransaction(), Acad::eNoActiveTransactions);
}

TEST_F(Db, CloneCopiesClassDataButNotIdentity) {
    AcDbObjectId id = addLine({1, 2, 3}, {4, 5, 6});
    ASSERT_TRUE(acdbRegApp(L"ROAD", db.get()));
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setColorIndex(3);
    resbuf* xd = acutBuildList(1001, L"ROAD", 1000, L"kept", 0);
    line->setXData(xd);
    acutRelRb(xd);
    // clone makes a copy that belongs to no database. It has no id and no owner until it is
    // appended somewhere.
    AcDbLine* copy = AcDbLine::cast(line->clone());
    line->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->database(), nullptr);
    EXPECT_TRUE(copy->objectId().isNull());
    EXPECT_TRUE(copy->ownerId().isNull());
    EXPECT_EQ(copy->endPoint(), AcGePoint3d(4, 5, 6));
    EXPECT_EQ(copy->colorIndex(), 3);
    // The properties come along unchanged, so the copy still refers to the layer in the original's
    // drawing.
    EXPECT_EQ(copy->layerId(), db->layerZero());
    resbuf* got = copy->xData(L"ROAD");
    ASSERT_NE(got, nullptr);
    EXPECT_STREQ(got->rbnext->resval.rstring, L"kept");
    acutRelRb(got);
    // No database took the copy over, so the test must delete it.
    delete copy;
}

TEST(DbColor, IndexTableAndNearestIndex) {
    // A colour in red, green and blue with the index that should be nearest to it. Pure red and
    // white meet their table entries, while black has to settle for index 18.
    struct Case {
        int r, g, b, aci;
    } nearest[] = {{0, 0, 0, 18}, {255, 255, 255, 7}, {128, 128, 128, 8}, {255, 128, 0, 30}, {255, 0, 0, 1}};
    for (const auto& c : nearest)
        EXPECT_EQ(AcCmColor::lookUpACI(c.r, c.g, c.b), c.aci) << c.r << "," << c.g << "," << c.b;
    // Colours are packed with red in the high byte, so 0xFF7F7F is red 255, green 127, blue 127.
    EXPECT_EQ(AcCmColor::lookUpRGB(11), 0xFF7F7Fu);
    EXPECT_EQ(AcCmColor::lookUpRGB(15), 0x994C4Cu);
    EXPECT_EQ(AcCmColor::lookUpRGB(20), 0xFF3F00u);
    EXPECT_EQ(AcCmColor::lookUpRGB(250), 0x333333u);
    AcCmColor c;
    EXPECT_TRUE(c.isByLayer());
    // A fresh colour takes its value from the layer, which index 256 stands for; index 0 in the
    // same way means taking it from the block.
    EXPECT_EQ(c.colorIndex(), 256);
    c.setColorIndex(0);
    EXPECT_TRUE(c.isByBlock());
    c.setRGB(250, 2, 3);
    EXPECT_EQ(c.colorMethod(), AcCmEntityColor::kByColor);
    EXPECT_EQ(static_cast<int>(c.colorMethod()), 194);
    // The stored colour is (250, 2, 3), yet colorIndex still answers, with the nearest table
    // entry: 1, pure red.
    EXPECT_EQ(c.colorIndex(), 1);
    // 300 lies beyond 256, the highest index with a meaning, so it is refused.
    EXPECT_EQ(c.setColorIndex(300), Acad::eInvalidInput);
    AcCmColor d;
    // The packed value must carry the colour method as well as the components, otherwise d would
    // not compare equal to c.
    d.setColor(c.color());
    EXPECT_EQ(d, c);
}

} // namespace
