// The explode stream: host entities in an array or in the drawing, with
// handles taken over from the earlier conversion, groups and blocks.
#include "dbframe/explodestream.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "ge/circarc2d.h"
#include "ge/circarc3d.h"
#include "ge/matrix3d.h"
#include "ge/planegeom.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests work far from the origin, so a step that drops the offset or rounds large coordinates
// gives a visibly wrong point.
constexpr double kX = 500000, kY = 3000000;
using ge::kPi;

// The stream has two modes here. Built with a pointer array it hands out loose entities, which the
// fixture then owns through `entities`; built with two id arrays it puts its entities into the
// drawing, and the tests reach them by id.
class ExplodeTest : public suitetest::DrawingTest {
protected:
    // The loose entities belong to no database, so they have to be deleted here. They go before
    // the base class takes its turn at cleaning up.
    void TearDown() override {
        // The array holds void pointers. The cast restores the entity type, without which delete
        // could not run the right destructor.
        for (int i = 0; i < entities.length(); ++i)
            delete static_cast<AcDbEntity*>(entities[i]);
        suitetest::DrawingTest::TearDown();
    }
    // Has to run after a stream is built and before anything is drawn, so that each entity finds a
    // current value for its traits. The values stay pushed until the stream goes; a test overrides
    // one by pushing again, as the marker test does with 7.
    static void PushDefaults(Tarvel::CStreamAcad& stream, AcDbDatabase* db) {
        stream.PushSelectionMarker(0);
        stream.PushLayer(db->layerZero());
        stream.PushColorIndex(256);
        stream.PushLinetype(db->byLayerLinetype());
        stream.PushFillType(kAcGiFillNever);
        stream.PushLineWeight(AcDb::kLnWtByLayer);
        stream.PushLinetypeScale(1.0);
        stream.PushThickness(0.0);
        stream.PushPlotStyle(AcDb::kPlotStyleNameByLayer, AcDbObjectId());
    }
    // There is no range check, so callers first assert the length of `entities`. ASSERT leaves the
    // test when the length is wrong, and the bad index is never used.
    AcDbEntity* At(int i) const { return static_cast<AcDbEntity*>(entities[i]); }
    // What an object draws in a conversion: `count` lines.
    static void DrawLines(Tarvel::CStreamExplode& stream, int count) {
        // Line i lies i units above kY. The lines therefore differ, and a test can tell by the
        // start point which of them an id belongs to.
        for (int i = 0; i < count; ++i)
            stream.Line(AcGePoint3d(kX, kY + i, 0), AcGePoint3d(kX + 5, kY + i, 0));
    }
    // A plain open for reading fails on an erased object, which is what this relies on. The object
    // is closed at once, since one left open would get in the way of a later open for writing.
    static bool IsLive(const AcDbObjectId& id) {
        AcDbObject* object = nullptr;
        if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return false;
        object->close();
        return true;
    }
    AcDbVoidPtrArray entities;
};

// The markers array runs parallel to the entities: entry i is the marker that was current when
// entity i was drawn. The first line gets the 0 from PushDefaults, the second the 7 pushed in
// between.
TEST_F(ExplodeTest, ArrayModeKeepsTheMarkerOfEveryEntity) {
    AcArray<int> markers;
    Tarvel::CStreamExplode stream(Db(), entities, markers);
    PushDefaults(stream, Db());
    stream.Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 1, kY, 0));
    stream.PushSelectionMarker(7);
    stream.Line(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX, kY + 1, 0));
    ASSERT_EQ(entities.length(), 2);
    EXPECT_TRUE(AcDbLine::cast(At(0)) && AcDbLine::cast(At(1)));
    ASSERT_EQ(markers.length(), 2);
    EXPECT_EQ(markers[0], 0);
    EXPECT_EQ(markers[1], 7);
}

// The third argument picks the result: 2 splits the square into separate lines, 0 keeps it as one
// polyline. Both calls add to the same array, so the polyline lands at index 4, after the four
// lines.
TEST_F(ExplodeTest, PolylinesByKind) {
    AcGePoint3dArray square;
    for (auto [dx, dy] : {std::pair{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        square.append(AcGePoint3d(kX + dx, kY + dy, 0));
    Tarvel::CStreamExplode stream(Db(), entities);
    PushDefaults(stream, Db());
    stream.Polyline(square, true, 2, 0);
    ASSERT_EQ(entities.length(), 4); // the closing line too
    EXPECT_TRUE(static_cast<AcDbLine*>(At(3))->endPoint().isEqualTo(square[0]));
    stream.Polyline(square, true, 0, 0);
    ASSERT_EQ(entities.length(), 5);
    auto* pline = AcDbPolyline::cast(At(4));
    ASSERT_NE(pline, nullptr);
    // Closing is kept as a flag. Four corners give four vertices, with no repeat of the first one
    // at the end.
    EXPECT_EQ(pline->numVerts(), 4u);
    EXPECT_TRUE(pline->isClosed());
}

// Flag i says whether point i is joined to point i + 1. With 1 0 1 1, points 0 and 1 form one run
// and points 2 and 3 another, while the last flag has no following point to join. An empty flag
// array joins everything.
TEST_F(ExplodeTest, BrokenPolylineRuns) {
    struct Row {
        const char* what;
        std::vector<int> flags;
        int count;
        std::vector<unsigned> vertices;
    };
    const Row rows[] = {
        {"1 0 1 1", {1, 0, 1, 1}, 4, {2, 2}},
        {"0 1 1: a lone first vertex is dropped", {0, 1, 1}, 3, {2}},
        {"no flags", {}, 3, {3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        AcDbVoidPtrArray made;
        {
            // The stream ends with this scope, before the entities are looked at. They outlive it
            // and belong to the loop, which deletes them below.
            Tarvel::CStreamExplode stream(Db(), made);
            PushDefaults(stream, Db());
            // Row.count decides how many of the four points are used; the rows with a count of 3
            // leave the last one out.
            const AcGePoint3d points[4] = {{kX, kY, 2}, {kX + 1, kY, 2}, {kX + 2, kY, 2}, {kX + 3, kY, 2}};
            AcArray<int> flags;
            for (int flag : row.flags)
                flags.append(flag);
            stream.BrokenPolyline(points, flags, row.count);
        }
        std::vector<unsigned> vertices;
        for (int i = 0; i < made.length(); ++i) {
            auto* pline = AcDbPolyline::cast(static_cast<AcDbEntity*>(made[i]));
            ASSERT_NE(pline, nullptr);
            // A polyline of this class has flat vertices, so the common height 2 of the points has
            // to turn up as its elevation.
            EXPECT_EQ(pline->elevation(), 2.0);
            vertices.push_back(pline->numVerts());
            delete pline;
        }
        EXPECT_EQ(vertices, row.vertices);
    }
    // Points at different heights make 3-D polylines.
    Tarvel::CStreamExplode stream(Db(), entities);
    PushDefaults(stream, Db());
    const AcGePoint3d points[3] = {{kX, kY, 0}, {kX + 1, kY, 1}, {kX + 2, kY, 2}};
    stream.BrokenPolyline(points, AcArray<int>(), 3);
    ASSERT_EQ(entities.length(), 1);
    EXPECT_NE(AcDb3dPolyline::cast(At(0)), nullptr);
}

// The clockwise arc keeps its normal at +Z and has its ends swapped, giving 0 to 90 degrees.
// Turning the normal over would draw the same curve but fail the check on the normal.
TEST_F(ExplodeTest, ArcsBecomeCounterClockwiseArcsAndFullTurnsCircles) {
    Tarvel::CStreamExplode stream(Db(), entities);
    PushDefaults(stream, Db());
    // Clockwise from 90 degrees to 0 degrees.
    stream.CircArc2d(AcGeCircArc2d(AcGePoint2d(kX, kY), 5, 0, kPi / 2, AcGeVector2d::kYAxis, true));
    stream.CircArc3d(AcGeCircArc3d(AcGePoint3d(kX, kY, 0), AcGeVector3d::kZAxis, 5));
    stream.circularArc(AcGePoint3d(kX, kY, 0), 5, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2 * kPi);
    ASSERT_EQ(entities.length(), 3);
    auto* arc = AcDbArc::cast(At(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->startAngle(), 0, 1e-9);
    EXPECT_NEAR(arc->endAngle(), kPi / 2, 1e-9);
    EXPECT_TRUE(arc->normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_NE(AcDbCircle::cast(At(1)), nullptr);
    EXPECT_NE(AcDbCircle::cast(At(2)), nullptr);
}

// Flattening sets the heights 5 and 7 of the line to 0, but the arc drawn under the same setting
// stays at height 4.
TEST_F(ExplodeTest, FlattenPutsLinesAtZeroWhileArcsKeepTheirCentre) {
    Tarvel::CStreamExplode stream(Db(), entities);
    PushDefaults(stream, Db());
    stream.SetFlatten(true);
    stream.Line(AcGePoint3d(kX, kY, 5), AcGePoint3d(kX + 1, kY, 7));
    stream.circularArc(AcGePoint3d(kX, kY, 4), 2, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, kPi);
    ASSERT_EQ(entities.length(), 2);
    auto* line = AcDbLine::cast(At(0));
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(kX, kY, 0)));
    EXPECT_TRUE(line->endPoint().isEqualTo(AcGePoint3d(kX + 1, kY, 0)));
    EXPECT_EQ(AcDbArc::cast(At(1))->center().z, 4.0);
}

// Even in array mode the block itself goes into the drawing, so its id can be opened; only the
// reference to it is loose and lands in the array.
TEST_F(ExplodeTest, WrapInBlockOfNothingGivesOneReferenceToAnEmptyBlock) {
    Tarvel::CStreamExplode stream(Db(), entities);
    PushDefaults(stream, Db());
    ASSERT_EQ(stream.WrapInBlock(AcGePoint3d(kX, kY, 0)), Acad::eOk);
    ASSERT_EQ(entities.length(), 1);
    auto* reference = AcDbBlockReference::cast(At(0));
    ASSERT_NE(reference, nullptr);
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(block->isAnonymous());
    AcDbBlockTableRecordIterator* it = nullptr;
    ASSERT_EQ(block->newIterator(it), Acad::eOk);
    EXPECT_TRUE(it->done());
    // The caller owns the iterator and must delete it, and the block is closed by hand.
    delete it;
    block->close();
}

// Predecessors are matched by position: the first new line takes the id of the first old one, and
// so on. The first stream gets empty arrays and so creates three new lines; the second draws two
// and has one predecessor left over.
TEST_F(ExplodeTest, ASecondConversionTakesOverTheHandlesInDrawingOrder) {
    AcDbObjectIdArray first, groups;
    {
        Tarvel::CStreamExplode stream(Db(), AcDbObjectIdArray(), AcDbObjectIdArray());
        PushDefaults(stream, Db());
        DrawLines(stream, 3);
        first = stream.GetCreatedEntities();
    }
    ASSERT_EQ(first.length(), 3);
    AcDbObjectIdArray second;
    {
        Tarvel::CStreamExplode stream(Db(), first, groups);
        PushDefaults(stream, Db());
        DrawLines(stream, 2);
        second = stream.GetCreatedEntities();
    }
    ASSERT_EQ(second.length(), 2);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1], first[1]);
    EXPECT_FALSE(IsLive(first[2])); // the extra predecessor is erased
    AcDbLine* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, second[1], AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(line->startPoint().isEqualTo(AcGePoint3d(kX, kY + 1, 0)));
    line->close();
}

// While a block is open, new entities go into the block and stay out of the group. The reference
// is drawn in the space and does join it, so the group holds two of the four entities.
TEST_F(ExplodeTest, GroupsTakeEntitiesOfTheSpaceButNotOfBlocks) {
    AcDbObjectIdArray created, groups;
    {
        Tarvel::CStreamExplode stream(Db(), AcDbObjectIdArray(), AcDbObjectIdArray());
        PushDefaults(stream, Db());
        ASSERT_EQ(stream.BeginGroup(), Acad::eOk);
        DrawLines(stream, 1);
        stream.BeginBlock(AcGePoint3d(kX, kY, 0));
        DrawLines(stream, 2);
        // The block was begun inside the group, so it is popped first.
        stream.PopOwner();
        stream.PopGroup();
        created = stream.GetCreatedEntities();
        groups = stream.GetCreatedGroups();
    }
    ASSERT_EQ(groups.length(), 1);
    ASSERT_EQ(created.length(), 4); // the line, the reference, two lines in the block
    AcDbGroup* group = nullptr;
    ASSERT_EQ(acdbOpenObject(group, groups[0], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(group->numEntities(), 2u);
    EXPECT_TRUE(group->has(created[0]));
    EXPECT_TRUE(group->has(created[1]));
    EXPECT_FALSE(group->has(created[2]));
    group->close();

    // Converted again, the group, the block and its reference are reused.
    AcDbObjectIdArray again, againGroups;
    {
        Tarvel::CStreamExplode stream(Db(), created, groups);
        PushDefaults(stream, Db());
        ASSERT_EQ(stream.BeginGroup(), Acad::eOk);
        DrawLines(stream, 1);
        // The insertion point moves by one unit, so this is a changed drawing that must still come
        // out with the old ids.
        stream.BeginBlock(AcGePoint3d(kX + 1, kY, 0));
        DrawLines(stream, 2);
        stream.PopOwner();
        stream.PopGroup();
        again = stream.GetCreatedEntities();
        againGroups = stream.GetCreatedGroups();
    }
    EXPECT_EQ(againGroups, groups);
    EXPECT_EQ(again, created);
}

// The second conversion draws a line but never begins a group, so the old group finds no
// successor. No getter is called on that stream, so the cleanup cannot depend on one.
TEST_F(ExplodeTest, UnusedGroupsOfTheEarlierConversionGo) {
    AcDbObjectIdArray created, groups;
    {
        Tarvel::CStreamExplode stream(Db(), AcDbObjectIdArray(), AcDbObjectIdArray());
        PushDefaults(stream, Db());
        stream.BeginGroup();
        DrawLines(stream, 1);
        stream.PopGroup();
        created = stream.GetCreatedEntities();
        groups = stream.GetCreatedGroups();
    }
    {
        Tarvel::CStreamExplode stream(Db(), created, groups);
        PushDefaults(stream, Db());
        DrawLines(stream, 1);
    }
    EXPECT_FALSE(IsLive(groups[0]));
}

} // namespace
