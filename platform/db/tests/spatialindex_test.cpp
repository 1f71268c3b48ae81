// The extents index of a drawing's blocks against the entities themselves:
// after every kind of change, what it answers for a set of boxes is what a
// walk over the block's entities and their extents gives, in the block's
// order.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbspindex.h"
#include "db/dbsymtb.h"
#include "db/dbidmap.h"
#include "db/dxffile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kIndexX = 500000, kIndexY = 3000000; // survey coordinates

// A box by its lower corner x0, y0 and upper corner x1, y1, with the test to apply: touching the
// box or lying wholly inside it. Z plays no part.
struct Query {
    double x0, y0, x1, y1;
    db::BoxTest test;
};
// Boxes of many sizes over the drawing, none on an entity's side.
const Query kQueries[] = {
    {kIndexX - 1000.5, kIndexY - 1000.5, kIndexX + 2000.5, kIndexY + 2000.5, db::BoxTest::kMeets},
    {kIndexX - 1000.5, kIndexY - 1000.5, kIndexX + 2000.5, kIndexY + 2000.5, db::BoxTest::kWithin},
    {kIndexX + 10.25, kIndexY + 10.25, kIndexX + 130.75, kIndexY + 95.5, db::BoxTest::kMeets},
    {kIndexX + 10.25, kIndexY + 10.25, kIndexX + 130.75, kIndexY + 95.5, db::BoxTest::kWithin},
    {kIndexX + 55.1, kIndexY + 44.3, kIndexX + 55.2, kIndexY + 44.4, db::BoxTest::kMeets},
    {kIndexX + 300.3, kIndexY - 20.7, kIndexX + 900.9, kIndexY + 400.1, db::BoxTest::kMeets},
    {kIndexX + 300.3, kIndexY - 20.7, kIndexX + 900.9, kIndexY + 400.1, db::BoxTest::kWithin},
    {kIndexX - 5000.5, kIndexY + 150.5, kIndexX + 5000.5, kIndexY + 150.6, db::BoxTest::kMeets},
    {kIndexX + 120.5, kIndexY + 180.5, kIndexX + 140.5, kIndexY + 190.5, db::BoxTest::kMeets},
};

// Builds a drawing of mixed entities and offers two ways to ask it the same question: walk()
// measures the entities one by one, indexed() asks the index. A test changes the drawing, then
// calls agrees() to compare the two, so no expected ids have to be written down.
class SpatialIndex : public ::testing::Test {
protected:
    // Fills a grid of 12 by 10 places with 20 entities of each of six kinds. The entity at column
    // i and row j gets the index 10 * i + j in ids_, which later tests rely on when they pick
    // entities by number.
    void SetUp() override {
        db_ = std::make_unique<AcDbDatabase>(true, true);
        pole_ = block(L"POLE", new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 1));
        // A block holding a reference to the other one.
        group_ = block(L"GROUP", new AcDbBlockReference(AcGePoint3d(5, 0, 0), pole_));
        db_->disableUndoRecording(false); // from here on, as in a document
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 10; ++j) {
                const double x = kIndexX + 37.3 * i, y = kIndexY + 29.1 * j;
                switch ((i + j) % 6) {
                case 0:
                    ids_.push_back(add(new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 21.7, y + 13.1, 0))));
                    break;
                case 1:
                    // The radius grows with the column, from 4.3 to 15.3, so the boxes differ in
                    // size.
                    ids_.push_back(add(new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 4.3 + i)));
                    break;
                case 2:
                    // An arc from 0.3 to 2.9 radians does not surround its centre: the box runs
                    // from about y + 1.96 to y + 8.2, so a box taken from the full circle would be
                    // wrong.
                    ids_.push_back(add(new AcDbArc(AcGePoint3d(x, y, 0), 8.2, 0.3, 2.9)));
                    break;
                case 3: {
                    auto* pl = new AcDbPolyline;
                    // The bulge of 0.6 makes the first segment an arc. Its chord is about 15.89
                    // long, so it swings out by 0.6 * 15.89 / 2, about 4.77, below the chord and
                    // outside the box of the vertices.
                    pl->addVertexAt(0, AcGePoint2d(x, y), 0.6);
                    pl->addVertexAt(1, AcGePoint2d(x + 15.5, y + 3.5));
                    pl->addVertexAt(2, AcGePoint2d(x + 17.5, y + 21.5));
                    ids_.push_back(add(pl));
                    break;
                }
                case 4:
                    // The text is turned by 0.4 radians, so its box is not simply its length by
                    // its height.
                    ids_.push_back(add(new AcDbText(AcGePoint3d(x, y, 0), L"K1+320", AcDbObjectId::kNull, 2.5, 0.4)));
                    break;
                default:
                    // Odd rows refer to POLE directly, even rows to GROUP, whose extents depend on
                    // POLE one level further down.
                    ids_.push_back(add(new AcDbBlockReference(AcGePoint3d(x, y, 0), j % 2 ? pole_ : group_)));
                    break;
                }
            }
    }

    // Makes a block definition holding one entity and returns its id for references to use. The
    // name is set before the record goes into the table, which finds records by name.
    AcDbObjectId block(const wchar_t* name, AcDbEntity* content) {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db_->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        bt->close();
        btr->appendAcDbEntity(content);
        content->close();
        btr->close();
        return id;
    }
    // Appends to the given space, or to model space when the id is null. The database owns the
    // entity afterwards, so callers keep only the id.
    AcDbObjectId add(AcDbEntity* e, AcDbObjectId space = AcDbObjectId::kNull) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, space.isNull() ? db_->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        ms->close();
        return id;
    }
    // Opens the object as T, runs the edit and closes it, so the change is complete before the
    // caller compares. If the open fails, the assertion leaves this function and the edit is not
    // run.
    template <class T, class F> void change(AcDbObjectId id, F&& f) {
        T* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        f(e);
        e->close();
    }
    void move(AcDbObjectId id, double dx, double dy) {
        change<AcDbEntity>(id, [&](AcDbEntity* e) {
            EXPECT_EQ(e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(dx, dy, 0))), Acad::eOk);
        });
    }

    // The entities a walk over the block finds for the query, in order.
    static std::vector<AcDbObjectId> walk(AcDbObjectId blockId, const Query& q) {
        // The slow reference answer, which uses nothing of the index. Ids are collected in the
        // order the block lists them, and the index has to give the same order.
        std::vector<AcDbObjectId> out;
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, blockId, AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : btr->entityIds()) {
            AcDbEntity* e = nullptr;
            // An erased entity does not open here and so drops out of the expected answer.
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            AcDbExtents ext;
            // An entity that reports no extents matches neither test.
            if (e->getGeomExtents(ext) == Acad::eOk) {
                const AcGePoint3d lo = ext.minPoint(), hi = ext.maxPoint();
                // Sides that just touch count as meeting. An entity from x 10 to 20 meets a query
                // from 15 to 30, since 10 <= 30 and 20 >= 15, but is not within it, since 10 < 15.
                const bool meets = lo.x <= q.x1 && hi.x >= q.x0 && lo.y <= q.y1 && hi.y >= q.y0;
                const bool within = lo.x >= q.x0 && hi.x <= q.x1 && lo.y >= q.y0 && hi.y <= q.y1;
                if (q.test == db::BoxTest::kWithin ? within : meets) out.push_back(id);
            }
            e->close();
        }
        btr->close();
        return out;
    }
    // Copied into a vector so that it compares directly with walk(), order included.
    static std::vector<AcDbObjectId> indexed(AcDbObjectId blockId, const Query& q) {
        AcDbObjectIdArray ids;
        EXPECT_EQ(db::entitiesInBox(blockId, q.x0, q.y0, q.x1, q.y1, q.test, ids), Acad::eOk);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    // Every query agrees with the walk; at least one finds something.
    void agrees(const char* step, AcDbDatabase* db = nullptr) const {
        // A test can pass a drawing it has read from a file; otherwise the fixture's own is used.
        AcDbObjectId ms = (db ? db : db_.get())->modelSpaceId();
        std::size_t found = 0;
        for (std::size_t i = 0; i < std::size(kQueries); ++i) {
            const std::vector<AcDbObjectId> want = walk(ms, kQueries[i]);
            EXPECT_EQ(indexed(ms, kQueries[i]), want) << step << ", query " << i;
            found += want.size();
        }
        // Two empty answers would agree as well, so the walk has to find something in at least one
        // query.
        EXPECT_GT(found, 0u) << step;
    }

    // The ids below belong to this database and are of use only while it lives.
    std::unique_ptr<AcDbDatabase> db_;
    AcDbObjectId pole_, group_;
    std::vector<AcDbObjectId> ids_;
};

TEST_F(SpatialIndex, FollowsAppendEraseMoveUndoAndRedo) {
    agrees("built from the drawing");
    const int beforeAppends = db_->setUndoMark();
    // Line i runs from height 150 up to 150.55 + i. The thin query between 150.5 and 150.6
    // therefore meets all 30 of them, even the lowest, which ends inside the strip.
    for (int i = 0; i < 30; ++i)
        ids_.push_back(add(new AcDbLine(AcGePoint3d(kIndexX + 7.1 * i, kIndexY + 150, 0),
                                        AcGePoint3d(kIndexX + 7.1 * i + 3, kIndexY + 150.55 + i, 0))));
    agrees("appended after it was built");
    const int beforeErase = db_->setUndoMark();
    // Indices 0, 3, 6 and so on are erased; the move below takes 1, 4, 7 and so on, so it does not
    // meet an erased entity, and the remaining third stays as it was.
    for (std::size_t i = 0; i < ids_.size(); i += 3)
        change<AcDbEntity>(ids_[i], [](AcDbEntity* e) { EXPECT_EQ(e->erase(), Acad::eOk); });
    agrees("erased");
    const int beforeMove = db_->setUndoMark();
    for (std::size_t i = 1; i < ids_.size(); i += 3)
        move(ids_[i], 401.5, -17.25);
    agrees("moved");
    // A change given up: cancel restores it.
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ids_[4], AcDb::kForWrite), Acad::eOk);
        // The shift of 3000 would carry the entity out of even the largest query box. An index
        // that kept the cancelled position would lose it and disagree with the walk.
        e->transformBy(AcGeMatrix3d::translation(AcGeVector3d(-3000, 0, 0)));
        e->cancel();
    }
    agrees("cancelled");
    // The marks are taken back from the newest to the oldest, with a comparison after each, so the
    // index has to follow every state in between.
    ASSERT_TRUE(db_->undoBackTo(beforeMove));
    agrees("move undone");
    ASSERT_TRUE(db_->undoBackTo(beforeErase));
    agrees("erase undone");
    ASSERT_TRUE(db_->undoBackTo(beforeAppends));
    agrees("appends undone");
    // One redo brings back all that one undoBackTo took away, so three calls restore appends,
    // erasures and moves in their old order.
    ASSERT_TRUE(db_->redo());
    agrees("appends redone");
    ASSERT_TRUE(db_->redo());
    agrees("erase redone");
    ASSERT_TRUE(db_->redo());
    agrees("move redone");
    // Unerased by hand, and moved again.
    {
        AcDbEntity* e = nullptr;
        // The redo has erased this entity again, so it opens only with the last argument set to
        // true.
        ASSERT_EQ(acdbOpenObject(e, ids_[0], AcDb::kForWrite, true), Acad::eOk);
        EXPECT_EQ(e->erase(false), Acad::eOk);
        e->close();
    }
    move(ids_[0], 12.5, 12.5);
    agrees("unerased and moved");
}

// Block references' extents follow their block definitions, nested ones too;
// an old-style polyline's follow its vertices.
TEST_F(SpatialIndex, FollowsWhatExtentsDependOn) {
    // The polyline is appended empty and gets its vertices afterwards, so its extents arise only
    // after it has joined the block.
    const AcDbObjectId p2dId = add(new AcDb2dPolyline);
    // Ends up with the id of the last vertex, the one at 60, 30, which is moved further down.
    AcDbObjectId vertex;
    change<AcDb2dPolyline>(p2dId, [&](AcDb2dPolyline* pl) {
        for (double d : {20.0, 60.0}) {
            auto* v = new AcDb2dVertex(AcGePoint3d(kIndexX + d, kIndexY + d / 2, 0));
            ASSERT_EQ(pl->appendVertex(vertex, v), Acad::eOk);
            v->close();
        }
    });
    agrees("built");
    // Set after the polyline was built, so the undo takes back the edits that follow and leaves
    // the polyline.
    const int mark = db_->setUndoMark();
    // The circle of POLE grows: every reference to POLE and to GROUP grows.
    AcDbBlockTableRecord* btr = nullptr;
    ASSERT_EQ(acdbOpenObject(btr, pole_, AcDb::kForRead), Acad::eOk);
    // The circle is the only entity in POLE at this point; the line appended below comes later.
    const AcDbObjectId circle = btr->entityIds()[0];
    btr->close();
    // The references themselves are not opened. A POLE reference grows from 1 to 16.5 on each
    // side; a GROUP reference, offset by 5, goes from x + 4 .. x + 6 to x - 11.5 .. x + 21.5.
    change<AcDbCircle>(circle, [](AcDbCircle* c) { c->setRadius(16.5); });
    agrees("block content changed");
    // The line reaches 150 from the base point of POLE, so a POLE reference now extends to x + 150
    // and a GROUP reference to x + 155.
    add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0)), pole_);
    agrees("block content appended");
    // Only the vertex is opened, not the polyline that owns it, yet the polyline's box now has to
    // reach 210, 100.
    change<AcDb2dVertex>(vertex, [](AcDb2dVertex* v) { v->setPosition(AcGePoint3d(kIndexX + 210, kIndexY + 100, 0)); });
    agrees("vertex moved");
    // One undo takes back three edits at once: the radius, the line in POLE and the vertex.
    ASSERT_TRUE(db_->undoBackTo(mark));
    agrees("undone");
    ASSERT_TRUE(db_->redo());
    agrees("redone");
    change<AcDbEntity>(p2dId, [](AcDbEntity* e) { EXPECT_EQ(e->erase(), Acad::eOk); });
    agrees("polyline erased");
    // A dimension's extents follow its style's text height.
    const AcDbObjectId style = db_->dimstyle();
    add(new AcDbRotatedDimension(0, AcGePoint3d(kIndexX + 100, kIndexY + 140, 0), AcGePoint3d(kIndexX + 160, kIndexY + 140, 0),
                                 AcGePoint3d(kIndexX + 130, kIndexY + 150.2, 0), nullptr, style));
    agrees("dimension added");
    // The style record is edited and the dimension is not, so the index has to notice a change in
    // an object outside the block.
    change<AcDbDimStyleTableRecord>(style, [](AcDbDimStyleTableRecord* r) { r->setDimtxt(60); });
    agrees("its style changed");
}

// A drawing read from a file is indexed as it is; the index of each layout
// is its own.
TEST_F(SpatialIndex, DrawingReadFromAFileAndPaperSpace) {
    // The only entity put into paper space, at a place where model space has entities too.
    add(new AcDbLine(AcGePoint3d(kIndexX + 50, kIndexY + 50, 0), AcGePoint3d(kIndexX + 70, kIndexY + 60, 0)), db_->paperSpaceId());
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db_.get(), text), Acad::eOk);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    // The read drawing has ids of its own, so walk and index are both asked in that drawing.
    agrees("read", back.get());
    // The largest box covers the model's entities as well, so a count of one shows that paper
    // space does not answer with them.
    EXPECT_EQ(indexed(back->paperSpaceId(), kQueries[0]).size(), 1u);
    EXPECT_EQ(indexed(db_->paperSpaceId(), kQueries[0]), walk(db_->paperSpaceId(), kQueries[0]));
    // An id that names no block.
    AcDbObjectIdArray ids;
    // ids_[0] is a line, so the call reports a wrong type, while a null id has an error code of
    // its own.
    EXPECT_EQ(db::entitiesInBox(ids_[0], 0, 0, 1, 1, db::BoxTest::kMeets, ids), Acad::eWrongObjectType);
    EXPECT_EQ(db::entitiesInBox(AcDbObjectId::kNull, 0, 0, 1, 1, db::BoxTest::kMeets, ids), Acad::eNullObjectId);
}

// The entities carrying an application's extended data, against a walk over
// the block: after setting and removing extended data, erase, copy, undo,
// redo, and in a drawing read from a file.
class AppIndex : public SpatialIndex {
protected:
    // The base drawing comes first because the tags go onto its entities. The application names
    // are registered before the tagging, since extended data is accepted only for a registered
    // name.
    void SetUp() override {
        SpatialIndex::SetUp();
        for (const wchar_t* app : {L"DOZI_K1", L"DOZI_K2", L"AUTO_STK_K1"}) {
            AcDbRegAppTable* t = nullptr;
            ASSERT_EQ(db_->getRegAppTable(t, AcDb::kForWrite), Acad::eOk);
            auto* r = new AcDbRegAppTableRecord;
            r->setName(app);
            t->add(r);
            r->close();
            t->close();
        }
        // Every fourth entity is a piece of K1, every fifth of K2 (some of
        // both), every seventh also labelled.
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            // Index 20 gets K1 and K2. Index 0 alone gets all three names, because the next common
            // multiple, 140, lies beyond the 120 entities.
            if (i % 4 == 0) tag(ids_[i], L"DOZI_K1");
            if (i % 5 == 0) tag(ids_[i], L"DOZI_K2");
            if (i % 7 == 0) tag(ids_[i], L"AUTO_STK_K1");
        }
    }
    // Adds the application's extended data to the entity (its name in lower
    // case: names compare without case).
    void tag(AcDbObjectId id, const wchar_t* app) {
        std::wstring lower(app);
        // Only the letters A to Z are changed: DOZI_K1 becomes dozi_k1, with digit and underscore
        // kept.
        for (wchar_t& c : lower)
            if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        change<AcDbEntity>(id, [&](AcDbEntity* e) {
            const double at[3] = {1, 2, 0};
            resbuf* xd = acutBuildList(1001, lower.c_str(), 1010, at, 0);
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
            // The list stays with the caller after setXData and has to be released here.
            acutRelRb(xd);
        });
    }
    void untag(AcDbObjectId id, const wchar_t* app) {
        change<AcDbEntity>(id, [&](AcDbEntity* e) {
            resbuf* xd = acutBuildList(1001, app, 0); // the application alone: its data removed
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
            acutRelRb(xd);
        });
    }
    // The slow reference answer for an application: it asks each entity that opens for its data,
    // in block order.
    static std::vector<AcDbObjectId> walkApp(AcDbObjectId blockId, const wchar_t* app) {
        std::vector<AcDbObjectId> out;
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, blockId, AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : btr->entityIds()) {
            AcDbEntity* e = nullptr;
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            // A list that is returned belongs to the caller, so it is released after serving as a
            // yes or no.
            if (resbuf* xd = e->xData(app)) {
                out.push_back(id);
                acutRelRb(xd);
            }
            e->close();
        }
        btr->close();
        return out;
    }
    static std::vector<AcDbObjectId> indexedApp(AcDbObjectId blockId, const wchar_t* app) {
        AcDbObjectIdArray ids;
        EXPECT_EQ(db::entitiesWithApp(blockId, app, ids), Acad::eOk);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    void agreesApp(const char* step, AcDbDatabase* db = nullptr) const {
        // Both spaces are compared for each name. One name is written in lower case to test the
        // comparison without case, and DOZI_K, which no entity carries, must not match the longer
        // names that begin with it.
        for (AcDbObjectId space : {(db ? db : db_.get())->modelSpaceId(), (db ? db : db_.get())->paperSpaceId()})
            for (const wchar_t* app : {L"DOZI_K1", L"dozi_k2", L"AUTO_STK_K1", L"DOZI_K"}) {
                EXPECT_EQ(indexedApp(space, app), walkApp(space, app)) << step;
            }
        // Guards against a comparison of empty lists that would pass without testing anything.
        EXPECT_FALSE(indexedApp((db ? db : db_.get())->modelSpaceId(), L"DOZI_K1").empty()) << step;
    }
};

TEST_F(AppIndex, FollowsExtendedDataEraseCopyUndoRedoAndFiles) {
    agreesApp("built from the drawing");
    const int mark = db_->setUndoMark();
    // Index 1 gains K1, index 0 loses it but keeps its other two names, and index 5 loses K2, the
    // only name it had.
    tag(ids_[1], L"DOZI_K1");
    untag(ids_[0], L"DOZI_K1");
    untag(ids_[5], L"DOZI_K2");
    agreesApp("extended data set and removed");
    for (std::size_t i = 0; i < ids_.size(); i += 8)
        change<AcDbEntity>(ids_[i], [](AcDbEntity* e) { EXPECT_EQ(e->erase(), Acad::eOk); });
    agreesApp("erased");
    {
        // Index 12 carries K1 and is not among the erased, which are multiples of 8. After the
        // cancel it must still be listed.
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, ids_[12], AcDb::kForWrite), Acad::eOk);
        resbuf* xd = acutBuildList(1001, L"DOZI_K1", 0);
        e->setXData(xd);
        acutRelRb(xd);
        e->cancel();
    }
    agreesApp("a removal cancelled");
    // Copies into model space and into paper space carry the data along.
    AcDbObjectIdArray copied;
    // Picks 4, 16, 28 and so on, all multiples of four and so tagged with K1 by the setup. Every
    // second one, from 16 on, was erased above, and the copy is still expected to succeed.
    for (std::size_t i = 4; i < ids_.size(); i += 12)
        copied.append(ids_[i]);
    AcDbIdMapping map, paperMap;
    ASSERT_EQ(db_->deepCloneObjects(copied, db_->modelSpaceId(), map), Acad::eOk);
    ASSERT_EQ(db_->deepCloneObjects(copied, db_->paperSpaceId(), paperMap), Acad::eOk);
    agreesApp("copied");
    EXPECT_FALSE(indexedApp(db_->paperSpaceId(), L"DOZI_K1").empty());
    // Goes back over tags, erasures and both copies at once, which is why paper space has to be
    // empty of K1 again.
    ASSERT_TRUE(db_->undoBackTo(mark));
    agreesApp("undone");
    EXPECT_EQ(indexedApp(db_->paperSpaceId(), L"DOZI_K1").size(), 0u);
    ASSERT_TRUE(db_->redo());
    agreesApp("redone");
    // The drawing written and read back.
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db_.get(), text), Acad::eOk);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    agreesApp("read", back.get());
    AcDbObjectIdArray ids;
    // The redo has erased ids_[0] again, and the answer is still that it is no block.
    EXPECT_EQ(db::entitiesWithApp(ids_[0], L"DOZI_K1", ids), Acad::eWrongObjectType);
    EXPECT_EQ(db::entitiesWithApp(AcDbObjectId::kNull, L"DOZI_K1", ids), Acad::eNullObjectId);
}

} // namespace
