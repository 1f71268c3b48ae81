#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"
#include "ge/plane.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using ge::kPi;

struct Blocks : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};
    AcDbObjectId blockId, refId;

    void SetUp() override {
        // Block "MARK": a 2×1 rectangle from its origin (1,1) and a tag.
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"MARK");
        btr->setOrigin(AcGePoint3d(1, 1, 0));
        ASSERT_EQ(bt->add(blockId, btr), Acad::eOk);
        bt->close();
        auto* pl = new AcDbPolyline;
        const double xy[4][2] = {{1, 1}, {3, 1}, {3, 2}, {1, 2}};
        for (unsigned i = 0; i < 4; ++i)
            pl->addVertexAt(i, AcGePoint2d(xy[i][0], xy[i][1]));
        pl->setClosed(true);
        btr->appendAcDbEntity(pl);
        pl->close();
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2.5, 0), L"K0+000", L"STATION", L"Station?");
        def->setHeight(0.5);
        btr->appendAcDbEntity(def);
        def->close();
        EXPECT_TRUE(btr->hasAttributeDefinitions());
        btr->close();

        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* ref = new AcDbBlockReference(AcGePoint3d(10, 20, 0), blockId);
        ref->setScaleFactors(AcGeScale3d(2, 2, 2));
        ref->setRotation(kPi / 2);
        ASSERT_EQ(ms->appendAcDbEntity(refId, ref), Acad::eOk);
        ms->close();
        // The attribute from its definition, placed by the block transform.
        AcDbAttributeDefinition* d = nullptr;
        AcDbBlockTableRecord* b = nullptr;
        ASSERT_EQ(acdbOpenObject(b, blockId, AcDb::kForRead), Acad::eOk);
        for (const AcDbObjectId& id : b->entityIds())
            if (acdbOpenObject(d, id, AcDb::kForRead) == Acad::eOk) {
                auto* att = new AcDbAttribute;
                att->setAttributeFromBlock(d, ref->blockTransform());
                att->setTextString(L"K1+250");
                ref->appendAttribute(att);
                att->close();
                d->close();
            }
        b->close();
        ref->close();
    }
};

TEST_F(Blocks, BlockTransformPlacesTheBlockOrigin) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    AcGeMatrix3d m = ref->blockTransform();
    AcGePoint3d origin = m * AcGePoint3d(1, 1, 0);
    EXPECT_NEAR(origin.x, 10, 1e-12);
    EXPECT_NEAR(origin.y, 20, 1e-12);
    AcGePoint3d corner = m * AcGePoint3d(3, 1, 0); // 2 along block X → 4 along world Y
    EXPECT_NEAR(corner.x, 10, 1e-12);
    EXPECT_NEAR(corner.y, 24, 1e-12);
    AcDbExtents ext;
    ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().y, 20, 1e-9);
    // The attribute's six characters of height 1 (half a height wide each)
    // run along world Y to 23, inside the block's geometry reaching 24.
    EXPECT_NEAR(ext.maxPoint().y, 24, 1e-9);
    EXPECT_NEAR(ext.minPoint().x, 10 - 3 - 1, 1e-9); // and its height reaches x = 6
    ref->close();
}

// A reference given a transform (mirrors included) places the block by it,
// and keeps it through its entity list and the drawing file.
TEST_F(Blocks, AGivenBlockTransformPlacesTheBlockAndIsKept) {
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    const AcGePoint3d at(500000.0, 3000000.0, 0);
    const struct {
        const char* what;
        AcGeMatrix3d m;
    } rows[] = {
        {"moved, turned and scaled",
         AcGeMatrix3d::translation(at.asVector()) * AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis) *
             AcGeMatrix3d::scaling(2.5)},
        {"x and y exchanged", AcGeMatrix3d::translation(at.asVector()) *
                                  AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d(1, -1, 0)))},
        {"mirrored across x, scaled unevenly",
         AcGeMatrix3d::translation(at.asVector()) * AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kYAxis)) *
             AcGeMatrix3d::rotation(1.1, AcGeVector3d::kZAxis)},
    };
    const AcGePoint3d probes[] = {AcGePoint3d(1, 1, 0), AcGePoint3d(3, 1, 0), AcGePoint3d(3, 2, 0.5)};
    const AcGeTol tol(1e-6, 1e-9);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(ref->setBlockTransform(row.m), Acad::eOk);
        const AcGeMatrix3d kept = ref->blockTransform();
        ref->close();
        for (const AcGePoint3d& p : probes)
            EXPECT_TRUE((kept * p).isEqualTo(row.m * p, tol)) << p.x << "," << p.y;
        // Its list made into a new reference places the block the same.
        ads_name name;
        ASSERT_EQ(acdbGetAdsName(name, refId), Acad::eOk);
        resbuf* list = acdbEntGet(name);
        ASSERT_NE(list, nullptr);
        // The reference has an attribute: its list says so, and SEQEND
        // completes it.
        ads_name made;
        ASSERT_EQ(acdbEntMakeX(list, made), RTNORM);
        acutRelRb(list);
        resbuf* end = acutBuildList(RTDXF0, L"SEQEND", 0);
        ASSERT_EQ(acdbEntMakeX(end, made), RTNORM);
        acutRelRb(end);
        AcDbObjectId copyId;
        ASSERT_EQ(acdbGetObjectId(copyId, made), Acad::eOk);
        AcDbBlockReference* copy = nullptr;
        ASSERT_EQ(acdbOpenObject(copy, copyId, AcDb::kForRead), Acad::eOk);
        for (const AcGePoint3d& p : probes)
            EXPECT_TRUE((copy->blockTransform() * p).isEqualTo(row.m * p, tol)) << p.x << "," << p.y;
        copy->close();
        // And through the drawing file.
        std::string text;
        ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
        AcDbDatabase back(false, true);
        ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
        AcDbObjectId again;
        ASSERT_EQ(back.getAcDbObjectId(again, false, refId.handle()), Acad::eOk);
        ASSERT_EQ(acdbOpenObject(ref, again, AcDb::kForRead), Acad::eOk);
        for (const AcGePoint3d& p : probes)
            EXPECT_TRUE((ref->blockTransform() * p).isEqualTo(row.m * p, tol)) << p.x << "," << p.y;
        ref->close();
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
}

// A block erased with entities still in it (a drag's temporary block holding
// the references it showed) takes them along: the saved drawing holds
// neither the block nor its entities, anywhere.
TEST_F(Blocks, TheEntitiesOfAnErasedBlockAreNotSaved) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* drag = new AcDbBlockTableRecord;
    drag->setName(L"*U");
    AcDbObjectId dragId;
    ASSERT_EQ(bt->add(dragId, drag), Acad::eOk);
    bt->close();
    auto* shown = new AcDbBlockReference(AcGePoint3d(0, 0, 0), blockId);
    drag->appendAcDbEntity(shown);
    shown->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    drag->appendAcDbEntity(line);
    line->close();
    ASSERT_EQ(drag->erase(), Acad::eOk);
    drag->close();

    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    // Only the one reference of the fixture stands among the entities.
    const std::size_t from = text.find("ENTITIES"), to = text.find("ENDSEC", from);
    ASSERT_NE(from, std::string::npos);
    const std::string entities = text.substr(from, to - from);
    std::size_t inserts = 0, lines = 0;
    for (std::size_t at = entities.find("\nINSERT"); at != std::string::npos; at = entities.find("\nINSERT", at + 1))
        ++inserts;
    for (std::size_t at = entities.find("\nLINE"); at != std::string::npos; at = entities.find("\nLINE", at + 1))
        ++lines;
    EXPECT_EQ(inserts, 1u);
    EXPECT_EQ(lines, 0u);
    AcDbDatabase back(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(&back, text.data(), text.size()), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, back.modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ms->entityIds().length(), 1);
    ms->close();
}

TEST_F(Blocks, AttributesAreOwnedAndIterated) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    AcDbObjectIterator* it = ref->attributeIterator();
    int n = 0;
    for (; !it->done(); it->step()) {
        AcDbAttribute* att = nullptr;
        ASSERT_EQ(acdbOpenObject(att, it->objectId(), AcDb::kForRead), Acad::eOk);
        EXPECT_STREQ(att->tagConst(), L"STATION");
        EXPECT_STREQ(att->textStringConst(), L"K1+250");
        EXPECT_EQ(att->ownerId(), refId);
        EXPECT_NEAR(att->height(), 1.0, 1e-12); // scaled by 2
        EXPECT_NEAR(att->position().x, 10 - 3, 1e-9);
        EXPECT_NEAR(att->position().y, 20, 1e-9);
        att->close();
        ++n;
    }
    delete it;
    EXPECT_EQ(n, 1);
    ref->close();
    // Erasing the reference erases its attributes.
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId attId = ref->attributeIds()[0];
    ref->erase();
    ref->close();
    EXPECT_TRUE(attId.isErased());
}

TEST_F(Blocks, ExplodeAndTransform) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForWrite), Acad::eOk);
    AcDbVoidPtrArray parts;
    ASSERT_EQ(ref->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2); // the rectangle and the attribute as text
    AcDbPolyline* pl = AcDbPolyline::cast(static_cast<AcDbEntity*>(parts[0]));
    ASSERT_NE(pl, nullptr);
    double area;
    pl->getArea(area);
    EXPECT_NEAR(area, 8, 1e-9);
    AcDbText* text = AcDbText::cast(static_cast<AcDbEntity*>(parts[1]));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->textStringConst(), L"K1+250");
    for (void* p : parts)
        delete static_cast<AcDbEntity*>(p);

    ASSERT_EQ(ref->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    EXPECT_NEAR(ref->position().x, 15, 1e-12);
    EXPECT_NEAR(ref->rotation(), kPi / 2, 1e-12);
    AcDbAttribute* att = nullptr;
    ASSERT_EQ(acdbOpenObject(att, ref->attributeIds()[0], AcDb::kForRead), Acad::eOk);
    EXPECT_NEAR(att->position().x, 12, 1e-9);
    att->close();
    AcDbObjectIdArray refs;
    AcDbBlockTableRecord* btr = nullptr;
    ref->close();
    ASSERT_EQ(acdbOpenObject(btr, blockId, AcDb::kForRead), Acad::eOk);
    btr->getBlockReferenceIds(refs);
    btr->close();
    ASSERT_EQ(refs.length(), 1);
    EXPECT_EQ(refs[0], refId);
}

// A reference meets what its block's entities meet where the reference puts
// them (the rectangle at x 8..10, y 20..24), from either side; its
// attribute, a text, meets nothing.
TEST_F(Blocks, IntersectWithMeetsTheBlocksEntitiesInPlace) {
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, refId, AcDb::kForRead), Acad::eOk);
    const struct {
        const char* name;
        AcGePoint3d from, to;
        AcDb::Intersect type; // of the line against the reference
        std::vector<AcGePoint3d> points;
    } rows[] = {
        {"across", {5, 22, 0}, {15, 22, 0}, AcDb::kOnBothOperands, {{8, 22, 0}, {10, 22, 0}}},
        {"into one side", {9, 26, 0}, {9, 23, 0}, AcDb::kOnBothOperands, {{9, 24, 0}}},
        {"short of it", {0, 22, 0}, {7, 22, 0}, AcDb::kOnBothOperands, {}},
        {"short of it, extended", {0, 22, 0}, {7, 22, 0}, AcDb::kExtendThis, {{8, 22, 0}, {10, 22, 0}}},
        {"through the attribute only", {6.5, 19, 0}, {6.5, 25, 0}, AcDb::kOnBothOperands, {}},
    };
    const auto sorted = [](AcGePoint3dArray points) {
        std::vector<AcGePoint3d> v(points.begin(), points.end());
        std::sort(v.begin(), v.end(), [](const AcGePoint3d& a, const AcGePoint3d& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        return v;
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const AcDbLine line(r.from, r.to);
        AcGePoint3dArray fromLine, fromRef;
        ASSERT_EQ(line.intersectWith(ref, r.type, fromLine), Acad::eOk);
        const AcDb::Intersect swapped = r.type == AcDb::kExtendThis ? AcDb::kExtendArg : r.type;
        ASSERT_EQ(ref->intersectWith(&line, swapped, fromRef), Acad::eOk);
        for (const auto& found : {sorted(fromLine), sorted(fromRef)}) {
            ASSERT_EQ(found.size(), r.points.size());
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_TRUE(found[i].isEqualTo(r.points[i])) << found[i].x << "," << found[i].y;
        }
    }
    ref->close();
}

TEST(Texts, MTextFormatCodesAndExplode) {
    AcDbMText mt;
    mt.setContents(L"{\\fSimSun|b0|i0|c134|p2;\\A1;路面}\\P\\H0.7x;宽 \\S1^2;m\\Pend");
    mt.setTextHeight(2.5);
    mt.setLocation(AcGePoint3d(0, 10, 0));
    EXPECT_STREQ(mt.text().GetString(), L"路面\n宽 1/2m\nend");
    EXPECT_STREQ(mt.contentsConst(), L"{\\fSimSun|b0|i0|c134|p2;\\A1;路面}\\P\\H0.7x;宽 \\S1^2;m\\Pend");
    AcDbVoidPtrArray lines;
    ASSERT_EQ(mt.explode(lines), Acad::eOk);
    ASSERT_EQ(lines.length(), 3);
    AcDbText* first = AcDbText::cast(static_cast<AcDbEntity*>(lines[0]));
    EXPECT_STREQ(first->textStringConst(), L"路面");
    EXPECT_NEAR(first->position().y, 7.5, 1e-12);
    for (void* p : lines)
        delete static_cast<AcDbEntity*>(p);
}

// A justified text is measured where its alignment point puts it, before
// anything moves its position there (a drawn sheet measures its texts so).
TEST(Texts, AJustifiedTextsExtentsFollowItsAlignmentPoint) {
    const struct {
        AcDb::TextHorzMode h;
        AcDb::TextVertMode v;
        double minX, minY;
    } rows[] = {
        {AcDb::kTextCenter, AcDb::kTextBase, 500008.5, 3000000},
        {AcDb::kTextRight, AcDb::kTextTop, 500007, 2999998},
        {AcDb::kTextLeft, AcDb::kTextBase, 500000, 3000000}, // left: its position
    };
    for (const auto& row : rows) {
        AcDbText t(AcGePoint3d(500000, 3000000, 0), L"45%%d", AcDbObjectId::kNull, 2.0);
        t.setHorizontalMode(row.h);
        t.setVerticalMode(row.v);
        t.setAlignmentPoint(AcGePoint3d(500010, 3000000, 0));
        AcDbExtents ext;
        ASSERT_EQ(t.getGeomExtents(ext), Acad::eOk);
        EXPECT_NEAR(ext.minPoint().x, row.minX, 1e-6) << row.h << " " << row.v;
        EXPECT_NEAR(ext.minPoint().y, row.minY, 1e-6) << row.h << " " << row.v;
        EXPECT_NEAR(t.position().x, 500000, 1e-6); // measuring moves nothing
    }
}

// A justified text added to a drawing, and changed in it later, has its
// position put where its alignment point places it when it is closed; a
// left-aligned text keeps the position it was given.
TEST(Texts, AJustifiedTextAddedOrChangedTakesItsPositionFromItsAlignmentPoint) {
    AcDbDatabase db(true, true);
    const struct {
        AcDb::TextHorzMode h;
        AcDb::TextVertMode v;
        double addedX, addedY;   // "45%%d": 3 cells of 1 (height 2)
        double changedX;         // "K0+100.000": 10 cells of 1
    } rows[] = {
        {AcDb::kTextRight, AcDb::kTextBase, 500007, 3000000, 500000},
        {AcDb::kTextCenter, AcDb::kTextBase, 500008.5, 3000000, 500005},
        {AcDb::kTextMid, AcDb::kTextBase, 500008.5, 2999999, 500005},
        {AcDb::kTextRight, AcDb::kTextTop, 500007, 2999998, 500000},
        {AcDb::kTextLeft, AcDb::kTextBase, 499990, 3000000, 499990}, // its own position
    };
    for (const auto& row : rows) {
        auto* t = new AcDbText(AcGePoint3d(499990, 3000000, 0), L"45%%d", AcDbObjectId::kNull, 2.0);
        t->setHorizontalMode(row.h);
        t->setVerticalMode(row.v);
        t->setAlignmentPoint(AcGePoint3d(500010, 3000000, 0));
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(ms->appendAcDbEntity(id, t), Acad::eOk);
        ms->close();
        EXPECT_NEAR(t->position().x, 499990, 1e-9) << "moved only when closed";
        t->close();
        AcDbText* open = nullptr;
        ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_NEAR(open->position().x, row.addedX, 1e-9) << row.h << " " << row.v;
        EXPECT_NEAR(open->position().y, row.addedY, 1e-9) << row.h << " " << row.v;
        open->setTextString(L"K0+100.000");
        open->close();
        ASSERT_EQ(acdbOpenObject(open, id, AcDb::kForRead), Acad::eOk);
        EXPECT_NEAR(open->position().x, row.changedX, 1e-9) << row.h << " " << row.v;
        EXPECT_NEAR(open->alignmentPoint().x, 500010, 1e-9);
        open->close();
    }
}

TEST(Texts, ControlCodesKeptAndAlignment) {
    AcDbText t(AcGePoint3d(0, 0, 0), L"45%%d", AcDbObjectId::kNull, 2.0);
    EXPECT_STREQ(t.textStringConst(), L"45%%d");
    AcDbExtents ext;
    t.getGeomExtents(ext);
    EXPECT_NEAR(ext.maxPoint().x, 3 * 0.5 * 2.0, 1e-12); // "45°": three half-height characters
    t.setHorizontalMode(AcDb::kTextCenter);
    t.setAlignmentPoint(AcGePoint3d(10, 0, 0));
    t.adjustAlignment();
    EXPECT_NEAR(t.position().x, 8.5, 1e-12);
    platform::Interaction::Instance().Reset();
    t.list();
    auto lines = platform::Interaction::Instance().Transcript();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find(L"TEXT"), std::wstring::npos);
    platform::Interaction::Instance().Reset();
}

} // namespace

#include "db/dbsort.h"

namespace {

TEST(DrawOrder, SortentsMovesAndFiles) {
    AcDbDatabase db(true, true);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId ids[4];
    for (int i = 0; i < 4; ++i) {
        auto* p = new AcDbPoint(AcGePoint3d(i, 0, 0));
        ms->appendAcDbEntity(ids[i], p);
        p->close();
    }
    AcDbSortentsTable* sort = nullptr;
    EXPECT_EQ(acdbGetSortentsTable(ms, sort, AcDb::kForWrite), Acad::eKeyNotFound);
    ASSERT_EQ(acdbGetSortentsTable(ms, sort, AcDb::kForWrite, true), Acad::eOk);
    ms->close();
    AcDbObjectIdArray one;
    one.append(ids[0]);
    ASSERT_EQ(sort->moveToTop(one), Acad::eOk); // drawn last
    one[0] = ids[3];
    ASSERT_EQ(sort->moveBelow(one, ids[1]), Acad::eOk);
    AcDbObjectIdArray order;
    sort->getFullDrawOrder(order);
    ASSERT_EQ(order.length(), 4);
    EXPECT_EQ(order[0], ids[3]);
    EXPECT_EQ(order[1], ids[1]);
    EXPECT_EQ(order[2], ids[2]);
    EXPECT_EQ(order[3], ids[0]);
    bool before = false;
    sort->firstEntityIsDrawnBeforeSecond(ids[2], ids[0], before);
    EXPECT_TRUE(before);

    AcDbResBufDxfFiler out(&db);
    sort->dxfOutFields(&out);
    sort->close();
    AcDbSortentsTable back;
    AcDbResBufDxfFiler in(&db);
    in.setItems(out.items());
    ASSERT_EQ(back.dxfInFields(&in), Acad::eOk);
    AcDbObjectIdArray again;
    back.getFullDrawOrder(again);
    EXPECT_EQ(again, order);
}

} // namespace

#include "db/dblayout.h"

namespace {

TEST(Layouts, CurrentSpaceFollowsTheActiveLayout) {
    AcDbDatabase db(true, true);
    AcDbLayoutManager* lm = acdbLayoutManager();
    EXPECT_EQ(lm->countLayouts(&db), 2);
    EXPECT_STREQ(lm->findActiveLayout(true, &db).GetString(), L"Model");
    EXPECT_EQ(lm->getActiveLayoutBTRId(&db), db.modelSpaceId());
    AcDbObjectId layoutId, blockId;
    ASSERT_EQ(lm->createLayout(L"Plan", layoutId, blockId, &db), Acad::eOk);
    AcDbObjectId dupLayout, dupBlock;
    EXPECT_EQ(lm->createLayout(L"plan", dupLayout, dupBlock, &db), Acad::eDuplicateKey);
    EXPECT_TRUE(dupBlock.isNull());
    ASSERT_EQ(lm->setCurrentLayout(L"PLAN", &db), Acad::eOk);
    EXPECT_EQ(db.currentSpaceId(), blockId);
    EXPECT_FALSE(db.tilemode());
    EXPECT_STREQ(lm->findActiveLayout(true, &db).GetString(), L"Plan");
    ASSERT_EQ(lm->renameLayout(L"Plan", L"Profile", &db), Acad::eOk);
    EXPECT_TRUE(lm->layoutExists(L"profile", &db));
    EXPECT_EQ(lm->deleteLayout(L"Model", &db), Acad::eNotApplicable);
    ASSERT_EQ(lm->deleteLayout(L"Profile", &db), Acad::eOk);
    EXPECT_EQ(db.currentSpaceId(), db.modelSpaceId());
    EXPECT_EQ(lm->deleteLayout(L"Layout1", &db), Acad::eNotApplicable); // the last paper space stays
    EXPECT_EQ(lm->setCurrentLayout(L"Nope", &db), Acad::eKeyNotFound);
}

} // namespace
