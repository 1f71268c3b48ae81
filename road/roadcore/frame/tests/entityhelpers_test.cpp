// Stretching and scaling entities, lines drawn at once, entities collected
// from model space, draw order, block references inserted and exploded, the
// viewport, extended data, regions from edges and small queries, on small
// drawings at survey coordinates.
#include "frame_test.h"

#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/entityhelpers.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/dbsort.h"
#include "db/dbspfilt.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/acarray.h"
#include "ge/circarc3d.h"
#include "ge/elliparc3d.h"
#include "ge/gearrays.h"
#include "ge/line3d.h"
#include "ge/nurbcurve3d.h"
#include "ge/planegeom.h"
#include "trimesh/tin.h"

#include <memory>

namespace {

// P adds these offsets, so the helpers work on numbers of survey size. Near 3,000,000 neighbouring
// doubles lie about 5e-10 apart, which leaves kNear ample room for rounding in rotated or scaled
// points.
constexpr double kEntityHelpersE = 500000.0, kEntityHelpersN = 3000000.0;
constexpr double kNear = 1e-6;

AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kEntityHelpersE + x, kEntityHelpersN + y, 0);
}

// Tests hand new entities to Post and from then on reach them by id through Read. Whatever Read
// returns keeps the object open for reading until it goes out of scope, so a helper that must
// write to the same entity has to run after that.
class DrawingHelpersTest : public frametest::BlankDrawingTest {
protected:
    AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer = nullptr) {
        if (layer != nullptr) {
            AcDbLayerTable* table = nullptr;
            EXPECT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
            // The layer must exist before setLayer can name it, so a missing one is created here.
            // The table then owns the record, which is closed and not deleted.
            if (!table->has(layer)) {
                auto* record = new AcDbLayerTableRecord;
                record->setName(layer);
                table->add(record);
                record->close();
            }
            table->close();
            entity->setLayer(layer);
        }
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(entity, true, id), Acad::eOk);
        return id;
    }
    // The deleter closes the object instead of deleting it, because the database owns it. A
    // temporary such as Read<AcDbLine>(id)->visibility() closes at the end of its statement. A
    // failed open records a test failure and gives a null pointer, which the caller must not
    // dereference.
    template <class T> std::unique_ptr<T, void (*)(T*)> Read(AcDbObjectId id) {
        T* object = nullptr;
        EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
        return {object, [](T* o) {
                    if (o != nullptr) o->close();
                }};
    }
    // A block of the working drawing holding a line from (0,0) to (2,0) and
    // one from (0,0) to (0,1), in block coordinates.
    AcDbObjectId LineBlock(const wchar_t* name) {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbBlockTableRecord;
        record->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, record), Acad::eOk);
        // The table can close as soon as the record has its id; the record itself stays open to
        // take the two lines.
        table->close();
        record->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
        record->appendAcDbEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0)));
        record->close();
        return id;
    }
    AcDbObjectIdArray ModelSpace() {
        AcDbBlockTableRecord* space = nullptr;
        if (acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
            return AcDbObjectIdArray();
        // The ids are copied out so that the record can be closed before they are used. A space
        // that cannot be opened gives an empty array.
        const AcDbObjectIdArray ids = space->entityIds();
        space->close();
        return ids;
    }
};

TEST_F(DrawingHelpersTest, StretchingMovesTheGripAtThePoint) {
    const AcDbObjectId line = Post(new AcDbLine(P(0, 0), P(10, 0)));
    struct Row {
        // The rows build on each other, as the second starts from the line the first one left. The
        // end nearest to the given point is set to the target, not shifted by the distance: (9,0)
        // to (12,0) puts the end at 12, where a shift of 3 would give 13.
        AcGePoint3d from, to, start, end;
    } rows[] = {
        {P(5, 0), P(-1, 1), P(-1, 1), P(10, 0)}, // equally far: the start moves
        {P(9, 0), P(12, 0), P(-1, 1), P(12, 0)}, // nearer the end
    };
    for (const Row& row : rows) {
        ASSERT_EQ(CurvePub::EntStretch(line, row.from, row.to), Acad::eOk);
        // This closes at the end of each round, so the next stretch can open the line for writing.
        auto opened = Read<AcDbLine>(line);
        EXPECT_EQ(opened->startPoint(), row.start);
        EXPECT_EQ(opened->endPoint(), row.end);
    }
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(kEntityHelpersE, kEntityHelpersN));
    polyline->addVertexAt(1, AcGePoint2d(kEntityHelpersE + 10, kEntityHelpersN));
    const AcDbObjectId pl = Post(polyline);
    // A polyline needs a vertex at the given point. (5,0) lies midway between two, so nothing
    // moves and the result is still eOk; a caller cannot tell from the status whether a vertex
    // moved.
    ASSERT_EQ(CurvePub::EntStretch(pl, P(5, 0), P(5, 5)), Acad::eOk); // no vertex there
    ASSERT_EQ(CurvePub::EntStretch(pl, P(10, 0), P(10, 3)), Acad::eOk);
    {
        auto opened = Read<AcDbPolyline>(pl);
        AcGePoint2d v;
        opened->getPointAt(0, v);
        EXPECT_EQ(v, AcGePoint2d(kEntityHelpersE, kEntityHelpersN));
        opened->getPointAt(1, v);
        EXPECT_EQ(v, AcGePoint2d(kEntityHelpersE + 10, kEntityHelpersN + 3));
    }
    EXPECT_NE(CurvePub::EntStretch(AcDbObjectId(), P(0, 0), P(1, 1)), Acad::eOk);
}

TEST(DrawingHelpers, ScalingAboutABasePoint) {
    const AcGeScale3d factors(2, 2, 1);
    const AcGePoint3d base = P(10, 0);
    // The entities in this test are in no drawing, so they need no opening or closing. The end
    // lies 2 from the base at x = 10 and lands at 10 + 2 * 2 = 14, while the start sits on the
    // base and stays.
    AcDbLine line(P(10, 0), P(12, 0));
    EXPECT_EQ(CurvePub::SacleEntity(&line, factors, base), Acad::eOk);
    EXPECT_TRUE(line.startPoint().isEqualTo(P(10, 0)));
    EXPECT_TRUE(line.endPoint().isEqualTo(P(14, 0)));

    AcDbPolyline polyline;
    // The vertex is (1,1) away from the base and moves to (2,2) away. Its bulge is a ratio
    // describing the arc's angle, so equal scaling in x and y must leave it at 0.5.
    polyline.addVertexAt(0, AcGePoint2d(kEntityHelpersE + 11, kEntityHelpersN + 1), 0.5);
    EXPECT_EQ(CurvePub::SacleCurve(&polyline, factors, base), Acad::eOk);
    AcGePoint2d v;
    double bulge = 0;
    polyline.getPointAt(0, v);
    polyline.getBulgeAt(0, bulge);
    EXPECT_TRUE(v.isEqualTo(AcGePoint2d(kEntityHelpersE + 12, kEntityHelpersN + 2)));
    EXPECT_EQ(bulge, 0.5);

    AcDbText text;
    text.setHeight(2.5);
    // Only the text's place is scaled: an offset of (3,2) from the base becomes (6,4), giving
    // (16,4), while the height keeps its 2.5.
    text.setAlignmentPoint(P(13, 2));
    EXPECT_EQ(CurvePub::SacleEntity(&text, factors, base), Acad::eOk);
    EXPECT_TRUE(text.alignmentPoint().isEqualTo(P(16, 4)));
    EXPECT_EQ(text.height(), 2.5);

    AcDbCircle circle(P(11, 0), AcGeVector3d::kZAxis, 1); // left alone
    // An entity type that is not scaled still returns eOk, so success does not prove that anything
    // changed.
    EXPECT_EQ(CurvePub::SacleEntity(&circle, factors, base), Acad::eOk);
    EXPECT_EQ(circle.radius(), 1);
    EXPECT_EQ(circle.center(), P(11, 0));
}

TEST_F(DrawingHelpersTest, LinesDrawnAtOnceAndWideLines) {
    const AcDbObjectId hidden = CurvePub::AddAcDbLine(P(0, 0), P(5, 5), true, AcDb::kInvisible);
    ASSERT_FALSE(hidden.isNull());
    EXPECT_EQ(Read<AcDbLine>(hidden)->visibility(), AcDb::kInvisible);
    // The start has height 7 and the end has 0. Both are reduced to plan points, which is why the
    // polyline's elevation must be 0.
    const AcDbObjectId wide = AddWidthLine(AcGePoint3d(kEntityHelpersE, kEntityHelpersN, 7), P(10, 0), 0.4, L"0");
    ASSERT_FALSE(wide.isNull());
    auto polyline = Read<AcDbPolyline>(wide);
    double width = 0;
    polyline->getConstantWidth(width);
    EXPECT_EQ(width, 0.4);
    EXPECT_EQ(polyline->numVerts(), 2u);
    EXPECT_EQ(polyline->elevation(), 0) << "plan points";
}

TEST_F(DrawingHelpersTest, ModelSpaceEntitiesByLayerClassAndBoundary) {
    const AcDbObjectId road = Post(new AcDbLine(P(1, 1), P(2, 2)), L"Road");
    Post(new AcDbLine(P(20, 1), P(22, 2)), L"Road");
    const AcDbObjectId circle = Post(new AcDbCircle(P(5, 5), AcGeVector3d::kZAxis, 1), L"Road");
    Post(new AcDbLine(P(1, 1), P(3, 3)), L"Other");
    AcDbObjectIdArray ids;
    EXPECT_EQ(DL::GetEntFromDB(Db(), ids, L"road"), 0) << "the layer's case counts";
    EXPECT_EQ(DL::GetEntFromDB(Db(), ids, L"Road"), 3);
    // Matches are appended without looking for duplicates, and the return value is the length of
    // the whole array. The three ids from the call before plus one circle make 4, and the circle
    // is now in the array twice.
    EXPECT_EQ(DL::GetEntFromDB(Db(), ids, L"Road", AcDbCircle::desc()), 4) << "the earlier ids count";
    EXPECT_EQ(ids[3], circle);

    AcDbPolyline square;
    for (const AcGePoint3d& c : {P(0, 0), P(10, 0), P(10, 10), P(0, 10)})
        square.addVertexAt(square.numVerts(), AcGePoint2d(c.x, c.y));
    square.setClosed(true);
    AcDbObjectIdArray inside;
    // A null database stands for the working drawing. Asking for AcDbCurve also accepts classes
    // derived from it, so both the line and the circle match, while the Road line starting at x =
    // 20 lies outside the square.
    EXPECT_EQ(DL::GetEntFromDB(nullptr, inside, L"Road", AcDbCurve::desc(), &square), 2);
    EXPECT_EQ(inside[0], road);
    EXPECT_EQ(inside[1], circle);
}

TEST_F(DrawingHelpersTest, CurvesCrossingTheSquareAroundAPoint) {
    AcDbObjectIdArray curves;
    curves.append(Post(new AcDbLine(P(5, 5), P(30, 5))));  // crosses the edge
    curves.append(Post(new AcDbLine(P(-1, 0), P(1, 0))));  // length 2, inside
    curves.append(Post(new AcDbLine(P(40, 0), P(50, 0)))); // far away
    curves.append(Post(new AcDbPoint(P(0, 0))));           // no curve
    AcDbObjectIdArray found;
    // An id already in the array shows that results are appended. Here the return value counts
    // just the new ones, 1 for an array of length 2, unlike GetEntFromDB, which returns the total.
    found.append(AcDbObjectId());
    EXPECT_EQ(DL::GetEntInRect(curves, P(0, 0), found), 1);
    ASSERT_EQ(found.length(), 2);
    EXPECT_EQ(found[1], curves[0]);
}

TEST_F(DrawingHelpersTest, DrawOrderFollowsTheSortTable) {
    const AcDbObjectId a = Post(new AcDbLine(P(0, 0), P(1, 0)));
    const AcDbObjectId b = Post(new AcDbLine(P(0, 1), P(1, 1)));
    const AcDbObjectId c = Post(new AcDbLine(P(0, 2), P(1, 2)));
    // Reads the current order from the bottom up, so the last id is drawn on top. The entity
    // serves to find the sort table and is closed before that table is read; without a table the
    // array stays empty.
    auto order = [&] {
        AcDbEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, a, AcDb::kForRead), Acad::eOk);
        AcDbSortentsTable* table = DL::get_sortents_table_of(entity);
        entity->close();
        AcDbObjectIdArray ids;
        if (table != nullptr) {
            table->getFullDrawOrder(ids);
            table->close();
        }
        return ids;
    };
    AcDbObjectIdArray one;
    one.append(a);
    DL::moveToTop(one);
    AcDbObjectIdArray drawn = order();
    ASSERT_EQ(drawn.length(), 3);
    EXPECT_EQ(drawn[2], a);
    AcDbObjectIdArray moving;
    moving.append(c);
    // With false and a null id the entities go below everything else, so c comes first.
    DL::moveToTop(moving, false, AcDbObjectId()); // to the bottom
    drawn = order();
    EXPECT_EQ(drawn[0], c);
    // Given a target, the flag means above or below that entity and not the top of the drawing:
    // the order becomes b, c, a.
    DL::moveToTop(moving, true, b); // just above b
    drawn = order();
    EXPECT_EQ(drawn[0], b);
    EXPECT_EQ(drawn[1], c);
    resbuf value;
    ASSERT_EQ(acedGetVar(L"SORTENTS", &value), RTNORM);
    // The mask picks the low seven bits of SORTENTS, which must all be set after the moves; higher
    // bits are ignored.
    EXPECT_EQ(value.resval.rint & 127, 127);
    EXPECT_EQ(DL::get_sortents_table_of(nullptr), nullptr);
}

TEST_F(DrawingHelpersTest, BlockReferencesInsertedAndExploded) {
    const AcDbObjectId block = LineBlock(L"TWOLINES");
    AcDbObjectId reference;
    ASSERT_EQ(DL::InsertBlock(block, P(100, 50), ge::kPi / 2, AcGeScale3d(2), reference), Acad::eOk);
    EXPECT_EQ(Read<AcDbBlockReference>(reference)->ownerId(), Db()->modelSpaceId());
    AcDbObjectId none;
    EXPECT_EQ(DL::InsertBlock(AcDbObjectId(), P(0, 0), 0, AcGeScale3d(1), none), Acad::eInvalidInput);

    // The reference is erased once its parts are in model space, so the list below holds the two
    // lines and nothing else.
    ASSERT_EQ(DL::explodeBlock(reference), 1);
    EXPECT_TRUE(reference.isErased());
    const AcDbObjectIdArray ids = ModelSpace();
    ASSERT_EQ(ids.length(), 2);
    auto first = Read<AcDbLine>(ids[0]);
    EXPECT_TRUE(first->startPoint().isEqualTo(P(100, 50), AcGeTol(kNear, kNear)));
    // The block's line ends at (2,0). Doubled that is (4,0), turned by 90 degrees (0,4), and
    // placed at (100,50) it becomes (100,54).
    EXPECT_TRUE(first->endPoint().isEqualTo(P(100, 54), AcGeTol(kNear, kNear))) << "turned and scaled";

    AcDbObjectId stretched;
    // Scaling by 3 in y alone makes explodeBlock refuse: it returns 0 and the reference stays in
    // the drawing.
    ASSERT_EQ(DL::InsertBlock(block, P(0, 0), 0, AcGeScale3d(1, 3, 1), stretched), Acad::eOk);
    EXPECT_EQ(DL::explodeBlock(stretched), 0) << "not uniformly scaled";
    EXPECT_FALSE(stretched.isErased());
    EXPECT_EQ(DL::explodeBlock(ids[0]), 0) << "no block reference";
}

// Two squares of two triangles each, the left one (0..10) at heights 1 to 4.
TEST_F(DrawingHelpersTest, TerrainTrianglesBecomeFaces) {
    AcGePoint3dArray points;
    const double heights[] = {1, 2, 3, 4, 5, 6};
    const AcGePoint3d plan[] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(20, 0), P(20, 10)};
    for (int i = 0; i < 6; ++i)
        points.append(AcGePoint3d(plan[i].x, plan[i].y, heights[i]));
    // Three indices into points make one triangle. The first two triangles fill the left square,
    // the last two the right one, and both squares share the edge between points 1 and 2.
    AcArray<int> triangles;
    for (int v : {0, 1, 2, 0, 2, 3, 1, 4, 5, 1, 5, 2})
        triangles.append(v);
    CTin tin(points, triangles);
    auto faceZ = [&](AcDbObjectId id) {
        auto face = Read<AcDbFace>(id);
        // A face has four corners even when it shows a triangle, so all four are read. The maximum
        // starts at 0, which means a face lying wholly below 0 would also report 0.
        double z = 0;
        for (Adesk::UInt16 k = 0; k < 4; ++k) {
            AcGePoint3d corner;
            face->getVertexAt(k, corner);
            z = std::max(z, corner.z);
        }
        return z;
    };

    AcDbObjectIdArray flat;
    // The second argument multiplies the heights, so 0 lays the faces flat. Without a boundary all
    // four triangles are drawn.
    ASSERT_EQ(DL::DrawTin(tin, 0, nullptr, nullptr, flat), 1);
    ASSERT_EQ(flat.length(), 4);
    for (const AcDbObjectId& id : flat)
        EXPECT_EQ(faceZ(id), 0);

    // The boundary leaves a margin of 1 around the left square. The right-hand triangles reach x =
    // 20 and drop out, although they touch the shared edge at x = 10.
    AcDbPolyline left;
    for (const AcGePoint3d& c : {P(-1, -1), P(11, -1), P(11, 11), P(-1, 11)})
        left.addVertexAt(left.numVerts(), AcGePoint2d(c.x, c.y));
    left.setClosed(true);
    AcDbObjectIdArray inside;
    ASSERT_EQ(DL::DrawTin(tin, 2, &left, L"0", inside), 1);
    ASSERT_EQ(inside.length(), 2);
    for (const AcDbObjectId& id : inside) {
        // The left triangles have top heights 3 and 4, doubled 6 and 8. A right-hand triangle
        // would show 2 * 6 = 12 and break the upper limit.
        EXPECT_LE(faceZ(id), 8) << "the left square's heights doubled";
        EXPECT_GE(faceZ(id), 6);
    }
}

TEST_F(DrawingHelpersTest, ClippingStoresTheBoundaryInBlockCoordinates) {
    const AcDbObjectId block = LineBlock(L"CLIPPED");
    AcDbObjectId reference;
    ASSERT_EQ(DL::InsertBlock(block, P(100, 50), ge::kPi / 2, AcGeScale3d(2), reference), Acad::eOk);
    AcGePoint2dArray outline;
    // The outline is given in drawing coordinates but stored in the block's: the insertion point
    // is subtracted, the turn undone and the scale divided out. (90,52) becomes (-10,2), turned
    // back (2,10), and halved (1,5).
    for (const AcGePoint3d& p : {P(100, 52), P(90, 52), P(90, 60)})
        outline.append(AcGePoint2d(p.x, p.y));
    for (int round = 0; round < 2; ++round) // a second clip replaces the first
        ASSERT_EQ(DL::ClipBlock(reference, outline), Acad::eOk);

    // The filter hangs two dictionaries deep: the reference's extension dictionary holds
    // ACAD_FILTER, and that holds SPATIAL.
    AcDbObjectId extension = Read<AcDbBlockReference>(reference)->extensionDictionary();
    AcDbObjectId filters, filterId;
    ASSERT_EQ(Read<AcDbDictionary>(extension)->getAt(L"ACAD_FILTER", filters), Acad::eOk);
    ASSERT_EQ(Read<AcDbDictionary>(filters)->getAt(L"SPATIAL", filterId), Acad::eOk);
    auto filter = Read<AcDbSpatialFilter>(filterId);
    AcGePoint2dArray points;
    AcGeVector3d normal;
    // Starts at 1 so that the 0 expected below must have been written by getDefinition.
    double elevation = 1, front = 0, back = 0;
    Adesk::Boolean enabled = false;
    ASSERT_EQ(filter->getDefinition(points, normal, elevation, front, back, enabled), Acad::eOk);
    ASSERT_EQ(points.length(), 3);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint2d(1, 0), AcGeTol(kNear, kNear)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint2d(1, 5), AcGeTol(kNear, kNear)));
    EXPECT_TRUE(points[2].isEqualTo(AcGePoint2d(5, 5), AcGeTol(kNear, kNear)));
    EXPECT_EQ(elevation, 0);
    EXPECT_TRUE(enabled);

    // A single point encloses nothing and is refused with eInvalidInput.
    AcGePoint2dArray one;
    one.append(outline[0]);
    EXPECT_EQ(DL::ClipBlock(reference, one), Acad::eInvalidInput);
    EXPECT_NE(DL::ClipBlock(AcDbObjectId(), outline), Acad::eOk);
}

TEST_F(DrawingHelpersTest, DrawingFilesInsertedAsBlocks) {
    {
        // The inner scope destroys this second database before its saved file is inserted into the
        // working drawing.
        AcDbDatabase side(true, true);
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(new AcDbLine(P(0, 0), P(3, 0)), true, id, &side), Acad::eOk);
        std::filesystem::create_directories(Native(L"T:\\lib"));
        ASSERT_EQ(side.saveAs(L"T:\\lib\\mark.dwg"), Acad::eOk);
    }
    AcDbObjectId reference;
    ASSERT_EQ(DL::InsertBlock(L"T:\\lib\\mark.dwg", P(10, 10), 0, AcGeScale3d(1), reference), Acad::eOk);
    const AcDbObjectId block = Read<AcDbBlockReference>(reference)->blockTableRecord();
    AcDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForRead), Acad::eOk);
    const wchar_t* name = nullptr;
    record->getName(name);
    // The new block takes the file's name without folder and extension.
    EXPECT_STREQ(name, L"mark");
    EXPECT_EQ(record->entityIds().length(), 1);
    record->close();

    AcDbBlockReference* loose = nullptr;
    ASSERT_EQ(DL::CreateBlock(L"T:\\lib\\mark.dwg", P(0, 0), loose, 0, AcGeScale3d(1), L"OTHER"), Acad::eOk);
    // The reference was never added to a drawing, so the caller owns it and must delete it, where
    // the objects from Read are merely closed.
    std::unique_ptr<AcDbBlockReference> owned(loose);
    EXPECT_TRUE(loose->objectId().isNull()) << "in no drawing";
    AcDbObjectId none;
    EXPECT_NE(DL::InsertBlock(L"T:\\lib\\missing.dwg", P(0, 0), 0, AcGeScale3d(1), none), Acad::eOk);
    EXPECT_TRUE(none.isNull());
}

TEST_F(DrawingHelpersTest, ActiveViewportAndHandles) {
    // These are values no valid view would give, so the checks below fail if an output is left
    // unwritten.
    double height = -1, width = -1, twist = -1;
    AcGePoint3d centre(1, 2, 3);
    AcGeVector3d direction;
    ASSERT_TRUE(DL::GetActiveViewPortInfo(height, width, centre, direction, twist, false));
    EXPECT_GT(height, 0);
    EXPECT_GT(width, 0);
    EXPECT_EQ(direction, AcGeVector3d::kZAxis);
    EXPECT_EQ(twist, 0);
    resbuf viewCentre;
    ASSERT_EQ(acedGetVar(L"VIEWCTR", &viewCentre), RTNORM);
    // With the last flag set, the centre must agree with VIEWCTR, which is expressed in the
    // current user coordinate system.
    ASSERT_TRUE(DL::GetActiveViewPortInfo(height, width, centre, direction, twist, true));
    EXPECT_EQ(centre, AcGePoint3d(viewCentre.resval.rpoint[0], viewCentre.resval.rpoint[1],
                                  viewCentre.resval.rpoint[2]));

    const AcDbObjectId id = Post(new AcDbLine(P(0, 0), P(1, 0)));
    CString text;
    {
        auto line = Read<AcDbLine>(id);
        ASSERT_TRUE(DL::GetHandle(line.get(), text));
        AcDbHandle handle;
        line->getAcDbHandle(handle);
        // A handle has 64 bits, so its text needs at most 16 hexadecimal digits plus the
        // terminator.
        wchar_t expected[17] = {};
        handle.getIntoAsciiBuffer(expected, 17);
        EXPECT_EQ(text, CString(expected));
    }
    // An entity gets its handle when it enters a database, so this one has none and the call must
    // fail.
    AcDbLine loose;
    EXPECT_FALSE(DL::GetHandle(&loose, text));
}

TEST_F(DrawingHelpersTest, ExtendedDataOfEveryApplicationIsRemoved) {
    // An application name must be registered in the drawing before extended data under it is
    // accepted. Two names are used so that removing just the first one's data would be noticed.
    ASSERT_TRUE(acdbRegApp(L"APP_A", Db()));
    ASSERT_TRUE(acdbRegApp(L"APP_B", Db()));
    auto* line = new AcDbLine(P(0, 0), P(1, 0));
    resbuf* data = acutBuildList(AcDb::kDxfRegAppName, L"APP_A", AcDb::kDxfXdAsciiString, L"a",
                                 AcDb::kDxfRegAppName, L"APP_B", AcDb::kDxfXdAsciiString, L"x", 0);
    const AcDbObjectId id = Post(line);
    AcDbLine* opened = nullptr;
    ASSERT_EQ(acdbOpenObject(opened, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(opened->setXData(data), Acad::eOk);
    // setXData has taken its own copy, so the chain built here is still the test's to release.
    acutRelRb(data);
    EXPECT_TRUE(DL::DelEntAllApp(opened));
    resbuf* left = opened->xData();
    EXPECT_EQ(left, nullptr);
    // Releases the chain in case the check above failed and data was left over.
    acutRelRb(left);
    opened->close();
}

TEST(DrawingHelpers, EntitiesAndRegionsFromEdgeCurves) {
    AcDbEntity* out = nullptr;
    AcGeEllipArc3d ellipse(P(0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, 10, 4);
    ASSERT_TRUE(DL::CreateEntityFromCurve(&ellipse, 3, out));
    // Ownership is taken before the next call writes a new pointer into out.
    std::unique_ptr<AcDbEntity> made(out);
    const AcDbEllipse* e = AcDbEllipse::cast(out);
    ASSERT_NE(e, nullptr);
    // The ratio is minor to major radius, 4 / 10.
    EXPECT_NEAR(e->radiusRatio(), 0.4, 1e-12);

    // An arc over a whole turn has to become a circle entity and not an arc that closes on itself.
    AcGeCircArc3d full(P(0, 0), AcGeVector3d::kZAxis, 3);
    ASSERT_TRUE(DL::CreateEntityFromCurve(&full, 2, out));
    std::unique_ptr<AcDbEntity> circle(out);
    EXPECT_NE(AcDbCircle::cast(out), nullptr);
    AcGeLineSeg3d segment(P(0, 0), P(1, 0));
    // The number passed with a curve says what kind it is. An unknown kind fails and sets out to
    // null, so no pointer from an earlier call is left in it.
    EXPECT_FALSE(DL::CreateEntityFromCurve(&segment, 7, out));
    EXPECT_EQ(out, nullptr);
    EXPECT_FALSE(DL::CreateEntityFromCurve(nullptr, 1, out));

    AcGeLineSeg3d s1(P(0, 0), P(10, 0)), s2(P(10, 0), P(10, 10)), s3(P(10, 10), P(0, 10)),
        s4(P(0, 10), P(0, 0));
    AcArray<void*> edges;
    AcArray<int> kinds;
    // The edges are passed as void pointers, so the kind at the same index is all that tells what
    // an edge is. The four segments join end to end into one closed loop, hence one region of 10 *
    // 10 = 100.
    for (AcGeLineSeg3d* s : {&s1, &s2, &s3, &s4}) {
        edges.append(s);
        kinds.append(1);
    }
    AcArray<void*> regions;
    ASSERT_TRUE(DL::CreateRegionFromVoidPtArray(edges, kinds, regions));
    ASSERT_EQ(regions.length(), 1);
    double area = 0;
    // The array holds AcDbObject pointers turned into void pointers, so they must be cast back to
    // that type first and then down to the region.
    static_cast<AcDbRegion*>(static_cast<AcDbObject*>(regions[0]))->getArea(area);
    EXPECT_NEAR(area, 100, kNear);
    // The regions are in no drawing and belong to the caller, who frees them here.
    DL::DeleteAcDbObjectPtrArray(regions);
    kinds.removeLast();
    EXPECT_FALSE(DL::CreateRegionFromVoidPtArray(edges, kinds, regions)) << "lengths differ";
}

TEST(DrawingHelpers, HatchAreaNeedsLoops) {
    frametest::TraceLines trace;
    AcDbHatch empty;
    // Starts at 5 to show that a failed call resets the area to 0.
    double area = 5;
    EXPECT_FALSE(DL::CalHatchArea(&empty, area));
    EXPECT_EQ(area, 0);
    EXPECT_TRUE(trace.Has(L"\n无法计算该HATCH实体的面积！"));
    AcDbHatch hatch;
    AcGePoint2dArray corners;
    for (const AcGePoint3d& c : {P(0, 0), P(4, 0), P(4, 3), P(0, 3)})
        corners.append(AcGePoint2d(c.x, c.y));
    // One bulge goes with each corner, and 0 makes the edge after it straight, so the loop is a
    // plain rectangle of 4 * 3 = 12.
    AcGeDoubleArray bulges;
    for (int i = 0; i < 4; ++i)
        bulges.append(0);
    ASSERT_EQ(hatch.appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, corners, bulges), Acad::eOk);
    ASSERT_TRUE(DL::CalHatchArea(&hatch, area));
    EXPECT_NEAR(area, 12, kNear);
    EXPECT_FALSE(DL::CalHatchArea(nullptr, area));
}

} // namespace
