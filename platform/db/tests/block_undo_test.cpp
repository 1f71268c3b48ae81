// Undo, redo and cancel of what goes into and out of a block: the journal
// keeps the entities appended and removed, not a copy of the block, and
// takes them back exactly (order, erased flags, the block's own fields).
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const AcGePoint3d kAt(500000, 3000000, 0);

// What undo must give back: the block's entities in order with their erased
// flags, and its origin.
struct BlockState {
    std::vector<std::pair<AcDbObjectId, bool>> entities;
    AcGePoint3d origin;
    bool operator==(const BlockState&) const = default;
};

struct BlockUndo : ::testing::Test {
    void SetUp() override {
        db = std::make_unique<AcDbDatabase>(true, true);
        db->disableUndoRecording(false); // from here on, as in a document
        lines.clear();
        for (int i = 0; i < 4; ++i)
            lines.push_back(append(i));
    }

    AcDbLine* newLine(int i) const {
        AcGePoint3d a = kAt + AcGeVector3d(10.0 * i, 0, 0);
        return new AcDbLine(a, a + AcGeVector3d(5, 5, 0));
    }
    // One entity appended in a write open of its own.
    AcDbObjectId append(int i) {
        AcDbObjectId id;
        withModelSpace([&](AcDbBlockTableRecord* ms) {
            AcDbLine* line = newLine(i);
            EXPECT_EQ(ms->appendAcDbEntity(id, line), Acad::eOk);
            line->close();
        });
        return id;
    }
    void withModelSpace(const std::function<void(AcDbBlockTableRecord*)>& f) {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        f(ms);
        ms->close();
    }
    void erase(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_EQ(e->erase(), Acad::eOk);
        e->close();
    }
    BlockState state() const {
        BlockState s;
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        if (ms == nullptr) return s;
        for (const AcDbObjectId& id : ms->entityIds(true))
            s.entities.emplace_back(id, id.isErased());
        s.origin = ms->origin();
        ms->close();
        return s;
    }

    std::unique_ptr<AcDbDatabase> db;
    std::vector<AcDbObjectId> lines;
};

struct Edit {
    const char* what;
    // An edit inside one write open of model space (also cancelled), or one
    // made of several opens.
    std::function<void(BlockUndo&, AcDbBlockTableRecord*)> inOneOpen;
    std::function<void(BlockUndo&)> opens;
};

void appendIn(BlockUndo& t, AcDbBlockTableRecord* ms, int i) {
    AcDbLine* line = t.newLine(i);
    EXPECT_EQ(ms->appendAcDbEntity(line), Acad::eOk);
    line->close();
}

// Every edit is undone back to a mark, redone and undone once more; an edit
// in one open of model space is also cancelled, with and without undo
// recording.
TEST_F(BlockUndo, AppendsAndRemovalsAreTakenBackExactly) {
    const Edit edits[] = {
        {"one append", nullptr, [](BlockUndo& t) { t.append(7); }},
        {"three appends in one open",
         [](BlockUndo& t, AcDbBlockTableRecord* ms) {
             for (int i = 0; i < 3; ++i)
                 appendIn(t, ms, 10 + i);
         },
         nullptr},
        {"appends in opens of their own", nullptr,
         [](BlockUndo& t) {
             for (int i = 0; i < 3; ++i)
                 t.append(20 + i);
         }},
        {"an append beside a change of the block's own fields",
         [](BlockUndo& t, AcDbBlockTableRecord* ms) {
             ms->setOrigin(kAt);
             appendIn(t, ms, 30);
         },
         nullptr},
        {"entities taken out of the middle around an append",
         [](BlockUndo& t, AcDbBlockTableRecord* ms) {
             ms->removeEntityId(t.lines[1]);
             appendIn(t, ms, 40);
             ms->removeEntityId(t.lines[2]);
         },
         nullptr},
        {"erased entities and an append after them", nullptr,
         [](BlockUndo& t) {
             t.erase(t.lines[0]);
             t.erase(t.lines[3]);
             t.append(50);
         }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        SetUp();
        auto run = [&] {
            if (edit.inOneOpen)
                withModelSpace([&](AcDbBlockTableRecord* ms) { edit.inOneOpen(*this, ms); });
            else
                edit.opens(*this);
        };
        const BlockState before = state();
        const int start = db->journalSize();
        int mark = db->setUndoMark();
        run();
        const BlockState after = state();
        ASSERT_NE(after, before);
        ASSERT_TRUE(db->undoBackTo(mark));
        EXPECT_EQ(state(), before);
        ASSERT_TRUE(db->redo());
        EXPECT_EQ(state(), after);
        ASSERT_TRUE(db->undoToJournalSize(start));
        EXPECT_EQ(state(), before);
        if (!edit.inOneOpen) continue;
        for (bool recording : {true, false}) {
            SCOPED_TRACE(recording ? "cancelled while recording" : "cancelled without recording");
            db->disableUndoRecording(!recording);
            AcDbBlockTableRecord* ms = nullptr;
            ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
            edit.inOneOpen(*this, ms);
            EXPECT_EQ(ms->cancel(), Acad::eOk);
            EXPECT_EQ(state(), before);
        }
    }
}

// The copy undo and cancel take of an open block holds its own fields, not
// its entities: a block of thousands of entities opens for write as cheaply
// as an empty one.
TEST_F(BlockUndo, TheUndoCopyOfABlockDoesNotGrowWithItsEntities) {
    auto filedSize = [&](AcDb::FilerType type) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
        AcDbMemoryDwgFiler f(db.get(), type);
        ms->dwgOutFields(&f);
        ms->close();
        return f.size();
    };
    auto undoCopy = filedSize(AcDb::kUndoFiler);
    auto fileCopy = filedSize(AcDb::kFileFiler);
    withModelSpace([&](AcDbBlockTableRecord* ms) {
        for (int i = 0; i < 2000; ++i)
            appendIn(*this, ms, i);
    });
    EXPECT_EQ(filedSize(AcDb::kUndoFiler), undoCopy);
    EXPECT_GT(filedSize(AcDb::kFileFiler), fileCopy);
}

// A drawing of many entities appended one open each, then all erased: undo
// and redo give back each state in full and in order.
TEST_F(BlockUndo, ABigDrawingIsUndoneAndRedoneWhole) {
    const BlockState empty = state();
    int mark = db->setUndoMark();
    for (int i = 0; i < 3000; ++i)
        lines.push_back(append(100 + i));
    const BlockState drawn = state();
    ASSERT_EQ(drawn.entities.size(), 3004u);
    int erasing = db->setUndoMark();
    for (const AcDbObjectId& id : lines)
        erase(id);
    const BlockState erased = state();
    for (const auto& [id, isErased] : erased.entities)
        ASSERT_TRUE(isErased);
    ASSERT_TRUE(db->undoBackTo(erasing));
    EXPECT_EQ(state(), drawn);
    ASSERT_TRUE(db->redo());
    EXPECT_EQ(state(), erased);
    // Back over the erasures and the appends at once, and all of it again.
    ASSERT_TRUE(db->undoBackTo(mark));
    EXPECT_EQ(state(), empty);
    ASSERT_TRUE(db->redo());
    EXPECT_EQ(state(), erased);
}

} // namespace
