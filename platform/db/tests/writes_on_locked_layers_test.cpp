// Entities on locked layers: read, never written, by every way of opening;
// the entity-data calls refuse them and leave the drawing as it was; new
// entities still go onto a locked layer; what follows an entity (its
// attributes) and undo are not refused.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "db/lockedlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

const AcGePoint3d kStart(500000, 3000000, 0), kEnd(500010, 3000000, 0);

struct LockedLayer : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    AcDbObjectId fixed; // the locked layer "FIXED"

    void SetUp() override {
        acdbHostApplicationServices()->setWorkingDatabase(db.get());
        db->disableUndoRecording(false);
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(L"FIXED");
        ASSERT_EQ(table->add(fixed, record), Acad::eOk);
        record->close();
        table->close();
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    void lock(bool locked) {
        AcDbLayerTableRecord* record = nullptr;
        ASSERT_EQ(acdbOpenObject(record, fixed, AcDb::kForWrite), Acad::eOk);
        record->setIsLocked(locked);
        record->close();
    }
    AcDbObjectId add(AcDbEntity* e) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        e->close();
        ms->close();
        return id;
    }
    AcDbObjectId lineOnFixed() {
        auto* line = new AcDbLine(kStart, kEnd);
        line->setLayer(fixed);
        return add(line);
    }
    AcGePoint3d endOf(AcDbObjectId id) {
        AcDbLine* line = nullptr;
        EXPECT_EQ(acdbOpenObject(line, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = line ? line->endPoint() : AcGePoint3d();
        if (line) line->close();
        return p;
    }
    bool hasLayer(const wchar_t* name) {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForRead), Acad::eOk);
        const bool has = t && t->has(name);
        if (t) t->close();
        return has;
    }
};

// Every way of opening the entity for write answers eOnLockedLayer while
// its layer is locked, and opens it once the layer is unlocked; reading is
// always allowed.
TEST_F(LockedLayer, AnEntityOnALockedLayerOpensOnlyForRead) {
    const AcDbObjectId id = lineOnFixed();
    const struct {
        const char* how;
        std::function<Acad::ErrorStatus(AcDbObjectId)> open;
    } ways[] = {
        {"acdbOpenObject",
         [](AcDbObjectId i) {
             AcDbLine* l = nullptr;
             Acad::ErrorStatus es = acdbOpenObject(l, i, AcDb::kForWrite);
             if (l) l->close();
             return es;
         }},
        {"acdbOpenAcDbEntity",
         [](AcDbObjectId i) {
             AcDbEntity* e = nullptr;
             Acad::ErrorStatus es = acdbOpenAcDbEntity(e, i, AcDb::kForWrite);
             if (e) e->close();
             return es;
         }},
        {"an object pointer", [](AcDbObjectId i) { return AcDbEntityPointer(i, AcDb::kForWrite).openStatus(); }},
        {"upgradeOpen",
         [](AcDbObjectId i) {
             AcDbEntity* e = nullptr;
             EXPECT_EQ(acdbOpenObject(e, i, AcDb::kForRead), Acad::eOk);
             Acad::ErrorStatus es = e->upgradeOpen();
             EXPECT_EQ(e->isWriteEnabled(), es == Acad::eOk);
             e->close();
             return es;
         }},
        {"a transaction",
         [this](AcDbObjectId i) {
             AcDbTransactionManager* tm = db->transactionManager();
             tm->startTransaction();
             AcDbObject* o = nullptr;
             Acad::ErrorStatus es = tm->getObject(o, i, AcDb::kForWrite);
             tm->endTransaction();
             return es;
         }},
        {"the block's iterator",
         [this](AcDbObjectId) {
             AcDbBlockTableRecord* ms = nullptr;
             EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
             AcDbBlockTableRecordIterator* it = nullptr;
             ms->newIterator(it);
             AcDbEntity* e = nullptr;
             Acad::ErrorStatus es = it->getEntity(e, AcDb::kForWrite);
             if (e) e->close();
             delete it;
             ms->close();
             return es;
         }},
    };
    lock(true);
    EXPECT_TRUE(db::isOnLockedLayer(id));
    for (const auto& way : ways)
        EXPECT_EQ(way.open(id), Acad::eOnLockedLayer) << way.how;
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd)) << "read while locked";
    lock(false);
    EXPECT_FALSE(db::isOnLockedLayer(id));
    for (const auto& way : ways)
        EXPECT_EQ(way.open(id), Acad::eOk) << way.how << " once unlocked";
}

// A new entity may be added on a locked layer and an entity may be put onto
// one; from then on it is refused.
TEST_F(LockedLayer, NewEntitiesGoOntoALockedLayerAndAnEntityMayBePutOntoOne) {
    lock(true);
    const AcDbObjectId made = lineOnFixed();
    EXPECT_FALSE(made.isNull());
    const AcDbObjectId other = add(new AcDbLine(kStart, kEnd));
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, other, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(line->setLayer(fixed), Acad::eOk);
    line->close();
    EXPECT_EQ(acdbOpenObject(line, other, AcDb::kForWrite), Acad::eOnLockedLayer);
}

// entmod and entdel refuse the entity: its end stays, the layer the list
// names is not made, it is not erased; the status says why.
TEST_F(LockedLayer, EntModAndEntDelRefuseAndLeaveTheDrawingAsItWas) {
    const AcDbObjectId id = lineOnFixed();
    lock(true);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    ads_point moved = {500020, 3000005, 0};
    resbuf* mod = acutBuildList(-1, name, 11, moved, 8, L"ELSEWHERE", 0);
    EXPECT_EQ(acdbEntMod(mod), RTERROR);
    acutRelRb(mod);
    EXPECT_EQ(acdbErrorStatus(), Acad::eOnLockedLayer);
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd));
    EXPECT_FALSE(hasLayer(L"ELSEWHERE"));
    EXPECT_EQ(acdbEntDel(name), RTERROR);
    EXPECT_FALSE(id.isErased());
    resbuf* got = acdbEntGet(name);
    EXPECT_NE(got, nullptr) << "reading stays allowed";
    acutRelRb(got);
}

// The attributes of a reference follow it when it moves, whatever their
// layer; undo takes back a change made before the layer was locked.
TEST_F(LockedLayer, AttributesFollowTheirReferenceAndUndoStillTakesBack) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"MARK");
    AcDbObjectId blockId;
    ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
    block->close();
    bt->close();
    const AcDbObjectId ref = add(new AcDbBlockReference(kStart, blockId));
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
    auto* attribute = new AcDbAttribute(kStart, L"K0+100", L"STAKE");
    attribute->setLayer(fixed);
    const AcDbObjectId attributeId = r->appendAttribute(attribute);
    attribute->close();
    r->close();
    lock(true);
    ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(r->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    r->close();
    AcDbAttribute* a = nullptr;
    ASSERT_EQ(acdbOpenObject(a, attributeId, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(a->position().isEqualTo(kStart + AcGeVector3d(5, 0, 0)));
    a->close();

    lock(false);
    const AcDbObjectId id = lineOnFixed();
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    line->setEndPoint(kEnd + AcGeVector3d(0, 7, 0));
    line->close();
    // Locked without a record of it: undo meets the change on a locked layer.
    db->disableUndoRecording(true);
    lock(true);
    db->disableUndoRecording(false);
    ASSERT_TRUE(db->undoOneStep());
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd));
}

// The content of a block definition is the block's: it opens for write on a
// locked layer, so that redefining the block replaces all of it, and so does
// the attribute of a reference inside the definition; the same line in model
// space, or an attribute of a reference there, stays refused.
TEST_F(LockedLayer, ABlockDefinitionsContentOpensForWriteWhateverItsLayer) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* arrow = new AcDbBlockTableRecord;
    arrow->setName(L"ARROW");
    AcDbObjectId arrowId;
    ASSERT_EQ(bt->add(arrowId, arrow), Acad::eOk);
    arrow->close();
    auto* block = new AcDbBlockTableRecord;
    block->setName(L"LABEL");
    AcDbObjectId blockId;
    ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
    auto* inside = new AcDbLine(kStart, kEnd);
    inside->setLayer(fixed);
    AcDbObjectId insideId;
    ASSERT_EQ(block->appendAcDbEntity(insideId, inside), Acad::eOk);
    inside->close();
    auto* nested = new AcDbBlockReference(kStart, arrowId);
    AcDbObjectId nestedId;
    ASSERT_EQ(block->appendAcDbEntity(nestedId, nested), Acad::eOk);
    auto* tag = new AcDbAttribute(kStart, L"K0+200", L"STAKE");
    tag->setLayer(fixed);
    const AcDbObjectId tagId = nested->appendAttribute(tag);
    tag->close();
    nested->close();
    block->close();
    bt->close();
    const AcDbObjectId outside = lineOnFixed();
    const AcDbObjectId ref = add(new AcDbBlockReference(kStart, blockId));
    AcDbBlockReference* r = nullptr;
    ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
    auto* shown = new AcDbAttribute(kStart, L"K0+300", L"STAKE");
    shown->setLayer(fixed);
    const AcDbObjectId shownId = r->appendAttribute(shown);
    shown->close();
    r->close();
    lock(true);

    const struct {
        const char* what;
        AcDbObjectId id;
        Acad::ErrorStatus opens;
    } rows[] = {
        {"a line of the definition", insideId, Acad::eOk},
        {"an attribute in the definition", tagId, Acad::eOk},
        {"the line in model space", outside, Acad::eOnLockedLayer},
        {"an attribute of a reference in model space", shownId, Acad::eOnLockedLayer},
    };
    for (const auto& row : rows) {
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, row.id, AcDb::kForWrite), row.opens) << row.what;
        if (e) e->close();
    }
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, insideId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(e->erase(), Acad::eOk);
    e->close();
    EXPECT_TRUE(insideId.isErased());
}

} // namespace
