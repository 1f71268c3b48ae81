/*
 * Checks the Tarvel helpers that measure polygons, question and convert polylines, walk polygon
 * meshes, keep display data per class and find a view direction. The plain tests work on stack
 * objects or class descriptors, while the fixture tests put entities into the database that Db()
 * returns. Such an entity is open while a helper reads it and has to be closed afterwards, because
 * a later open for another mode depends on it. Several helpers append to the arrays they are given
 * or leave their outputs alone on failure, so the tests preset those values to make the difference
 * visible.
 */
#include "dbframe/polydata.h"
#include "dbframe/sysvars.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbpolymesh.h"
#include "db/dbsymtb.h"
#include "dbframe/dbutil.h"
#include "dbframe/geometry.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/curve2d.h"
#include "ge/gegbl.h"
#include "ge/getol.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "gi/gidraw.h"
#include "rx/rxobject.h"
#include "testkit/drawing.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Shapes are moved this far from the origin because products of such coordinates reach 1.5e12,
// where neighbouring doubles lie about 0.00024 apart. The integer corners themselves stay exact.
constexpr double kX = 500000, kY = 3000000;

// Traced for the second row without its offset: the cross products are 0, 16, -4, 8 and 0, whose
// sum of 20 halves to 10. A fan of triangles from the first corner has signed areas 8, -2 and 4,
// so dropping the signs one triangle at a time gives 14; the sign may go only after the sum.
TEST(PolygonAreaTest, AreasAreAbsoluteShoelaceAreas) {
    const struct {
        // The brace lists live as long as rows, since they initialise its members directly. A list
        // copied out and kept beyond rows would refer to points that are gone.
        std::initializer_list<std::array<double, 2>> points;
        double area;
    } rows[] = {
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {{{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, 10}, // not convex: the fan's unsigned sum would be 14
        {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 1},          // clockwise
        {{{0, 0}, {1, 0}}, 0},
    };
    for (const auto& row : rows) {
        AcArray<AcGePoint2d> flat;
        AcArray<AcGePoint3d> solid;
        for (const auto& p : row.points) {
            flat.append(AcGePoint2d(kX + p[0], kY + p[1]));
            // The constant elevation of 7 must leave the area as it is in plan.
            solid.append(AcGePoint3d(kX + p[0], kY + p[1], 7));
        }
        // EXPECT_DOUBLE_EQ allows four units in the last place, which near zero is next to
        // nothing. The two-point row therefore has to give zero itself, not a small remainder of
        // the large coordinates.
        EXPECT_DOUBLE_EQ(Tarvel::polygonArea(flat), row.area);
        EXPECT_DOUBLE_EQ(Tarvel::polygonArea(solid), row.area);
    }
    EXPECT_DOUBLE_EQ(
        Tarvel::triangleArea(AcGePoint2d(kX, kY), AcGePoint2d(kX + 4, kY), AcGePoint2d(kX, kY + 3)), 6);
}

// Segments are counted from the vertices and the closed flag, not from their length: three
// vertices give 2 segments when open and 3 when closed, although two of the vertices coincide. An
// empty polyline gives 0 rather than -1.
TEST(PolylineDataTest, SegmentsWidthsAndDegenerateSegments) {
    AcDbPolyline empty;
    EXPECT_EQ(Tarvel::polylineSegmentCount(&empty), 0);
    AcDbPolyline pline;
    // The two -1 arguments are the start and end width; polylineHasWidth must not take them for a
    // width.
    pline.addVertexAt(0, AcGePoint2d(kX, kY), 0, -1, -1);
    pline.addVertexAt(1, AcGePoint2d(kX + 1, kY), 0, -1, -1);
    // Repeats vertex 1, which makes the segment between them the degenerate one.
    pline.addVertexAt(2, AcGePoint2d(kX + 1, kY), 0, -1, -1);
    EXPECT_EQ(Tarvel::polylineSegmentCount(&pline), 2);
    EXPECT_TRUE(Tarvel::polylineHasDegenerateSegment(&pline));
    EXPECT_FALSE(Tarvel::polylineHasWidth(&pline));
    pline.setClosed(true);
    EXPECT_EQ(Tarvel::polylineSegmentCount(&pline), 3);
    // Just the end width is set, so a segment that tapers from 0 to 0.5 already counts as wide.
    pline.setWidthsAt(1, 0, 0.5);
    EXPECT_TRUE(Tarvel::polylineHasWidth(&pline));
}

class PolylineVerticesTest : public suitetest::DrawingTest {};

TEST_F(PolylineVerticesTest, ClosedTwoDimensionalPolylineRepeatsItsFirstVertex) {
    AcGePoint3dArray corners;
    for (const auto& p : {std::array<double, 2>{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        corners.append(AcGePoint3d(kX + p[0], kY + p[1], 0));
    // The database takes the polyline over once it is added, so it is closed and never deleted
    // here. It is still open after addToModelSpace, which lets the vertices be read through the
    // same pointer.
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners, 0.0, true);
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpace(pline, id, Db()), Acad::eOk);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    Tarvel::get2dPolylineVertices(pline, points, bulges, true);
    pline->close();
    // Four corners and the repeated first one make five. The bulge array grows with the points so
    // that both can be walked with one index, and the repeated point has no segment after it,
    // hence its bulge of 0.
    ASSERT_EQ(points.length(), 5);
    ASSERT_EQ(bulges.length(), 5);
    EXPECT_EQ(points[4], points[0]);
    EXPECT_EQ(bulges[4], 0.0);

    ASSERT_EQ(acdbOpenObject(pline, id, AcDb::kForRead), Acad::eOk);
    AcDbPolyline* light = nullptr;
    ASSERT_EQ(Tarvel::dbCurveToPolyline(pline, light), 0);
    // Sampled vertex by vertex; the closing side is left to the thinning's closed flag.
    AcGePoint3dArray samples;
    Tarvel::getCurveSamplePoints(pline, samples, 5, 0.01, 5, 0);
    // The curve and the light polyline from dbCurveToPolyline are new objects that belong to the
    // caller; the unique_ptrs delete them, as neither is in the database.
    std::unique_ptr<AcGeCurve2d> plan(Tarvel::geCurve2dFromDbCurve(pline));
    pline->close();
    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plan->isKindOf(AcGe::kCompositeCrv2d));
    EXPECT_TRUE(plan->isClosed(AcGeContext::gTol));
    EXPECT_EQ(samples.length(), 7);
    std::unique_ptr<AcDbPolyline> owned(light);
    // Here closure is held by the flag and the vertices stay at four, unlike the five points of
    // get2dPolylineVertices. Repeating the corner as well would add a segment of zero length.
    EXPECT_EQ(light->numVerts(), 4u);
    EXPECT_TRUE(light->isClosed());
}

class PolygonMeshTest : public suitetest::DrawingTest {
protected:
    // A rows × columns grid at the survey origin, vertex (r, c) at
    // (10c, 10r, r + c), in model space and open for read.
    AcDbPolygonMesh* Mesh(AcDb::PolyMeshType type, int rows, int columns, bool closedM, bool closedN) {
        auto* mesh = new AcDbPolygonMesh;
        // The helper returns a pointer, so it has to use EXPECT: the ASSERT macros return without
        // a value and compile only in void functions.
        EXPECT_EQ(mesh->setPolyMeshType(type), Acad::eOk);
        EXPECT_EQ(mesh->setMSize(static_cast<Adesk::Int16>(rows)), Acad::eOk);
        EXPECT_EQ(mesh->setNSize(static_cast<Adesk::Int16>(columns)), Acad::eOk);
        EXPECT_EQ(closedM ? mesh->makeMClosed() : mesh->makeMOpen(), Acad::eOk);
        EXPECT_EQ(closedN ? mesh->makeNClosed() : mesh->makeNOpen(), Acad::eOk);
        // Columns run fastest, so vertex (r, c) is number r * columns + c. The tests rely on this
        // order when they index the points and the vertex ids.
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                EXPECT_EQ(mesh->appendVertex(new AcDbPolygonMeshVertex(Grid(r, c))), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(mesh, id, Db()), Acad::eOk);
        // After the add-and-close the old pointer must not be used. Clearing it means that a
        // failed open leaves null, which the callers test for; on success the caller has to close
        // the mesh.
        mesh = nullptr;
        EXPECT_EQ(acdbOpenObject(mesh, id, AcDb::kForRead), Acad::eOk);
        return mesh;
    }
    // Also yields the expected points. Vertex (2, 3) is (kX + 30, kY + 20, 5), and no two grid
    // positions share a point, so a swapped row and column would show.
    static AcGePoint3d Grid(int r, int c) { return AcGePoint3d(kX + 10 * c, kY + 10 * r, r + c); }
};

TEST_F(PolygonMeshTest, GridsRepeatTheFirstPointOfClosedRowsAndTheFirstRowOfAClosedMesh) {
    const struct {
        bool closedM, closedN;
        // Expected sizes of the returned grid. The mesh itself is 3 by 4 in all rows; closing it
        // in M adds a row and closing it in N adds a column.
        int m, n;
    } rows[] = {{false, false, 3, 4}, {false, true, 3, 5}, {true, false, 4, 4}, {true, true, 4, 5}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "closed in M " << row.closedM << ", in N " << row.closedN);
        AcDbPolygonMesh* mesh = Mesh(AcDb::kSimpleMesh, 3, 4, row.closedM, row.closedN);
        ASSERT_NE(mesh, nullptr);
        // Two points already there: the repeated points are the mesh's own.
        AcGePoint3dArray points;
        points.append(AcGePoint3d(0, 0, 0));
        points.append(AcGePoint3d(1, 1, 1));
        int m = 0, n = 0;
        EXPECT_TRUE(Tarvel::getPolygonMeshVertices(mesh, points, m, n));
        mesh->close();
        EXPECT_EQ(m, row.m);
        EXPECT_EQ(n, row.n);
        ASSERT_EQ(points.length(), 2 + row.m * row.n);
        // The remainders lead repeated positions back to the start. With both directions closed,
        // the last point has r = 3 and c = 4, index 2 + 3 * 5 + 4 = 21, and must equal Grid(0, 0).
        for (int r = 0; r < row.m; ++r)
            for (int c = 0; c < row.n; ++c)
                EXPECT_EQ(points[2 + r * row.n + c], Grid(r % 3, c % 4)) << r << ", " << c;
    }
}

TEST_F(PolygonMeshTest, SmoothedMeshCountsItsDensitiesAndAVertexThatWillNotOpenStopsTheWalk) {
    AcDbPolygonMesh* mesh = Mesh(AcDb::kCubicSurfaceMesh, 3, 4, false, false);
    ASSERT_NE(mesh, nullptr);
    // Mesh returns the object open for read, and the density setters change it.
    ASSERT_EQ(mesh->upgradeOpen(), Acad::eOk);
    EXPECT_EQ(mesh->setMSurfaceDensity(1), Acad::eInvalidInput);
    ASSERT_EQ(mesh->setMSurfaceDensity(6), Acad::eOk);
    ASSERT_EQ(mesh->setNSurfaceDensity(2), Acad::eOk);
    AcGePoint3dArray points;
    int m = 0, n = 0;
    EXPECT_TRUE(Tarvel::getPolygonMeshVertices(mesh, points, m, n));
    // The sizes now come from the surface densities and not from the 3 by 4 control grid. The
    // point count cannot tell the two apart, as 6 * 2 and 3 * 4 are both 12.
    EXPECT_EQ(m, 6);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(points.length(), 12);

    AcDbObjectIdArray vertices = mesh->vertexIds();
    ASSERT_EQ(vertices.length(), 12);
    AcDbObject* held = nullptr;
    // Holding vertex 5 open for write makes the walk's own open of it fail. Vertices 0 to 4 come
    // before it, which is why five points remain after the failure.
    ASSERT_EQ(acdbOpenObject(held, vertices[5], AcDb::kForWrite), Acad::eOk);
    suitetest::CommandLineText();
    points.setLogicalLength(0);
    // Neither value can be a size, so finding -1 again proves that a failed walk does not write
    // its sizes.
    m = n = -1;
    EXPECT_FALSE(Tarvel::getPolygonMeshVertices(mesh, points, m, n));
    EXPECT_EQ(points.length(), 5);
    EXPECT_EQ(m, -1);
    EXPECT_EQ(n, -1);
    EXPECT_NE(suitetest::CommandLineText().find(L"AutoCAD 错误"), std::wstring::npos);
    held->close();
    mesh->close();
    EXPECT_FALSE(Tarvel::getPolygonMeshVertices(nullptr, points, m, n));
}

TEST(ClassNamesTest, DisplayNamesAndIconsAreKeptPerClassName) {
    AcRxClass* cls = AcDbLine::desc();
    CString name = L"unchanged";
    // A class without a name gives null and leaves the caller's string alone. For cls the second
    // name replaces the first.
    EXPECT_EQ(Tarvel::getClassDisplayName(AcDbArc::desc(), name), nullptr);
    EXPECT_EQ(name, CString(L"unchanged"));
    Tarvel::setClassDisplayName(cls, L"曲面");
    Tarvel::setClassDisplayName(cls, L"路线");
    ASSERT_NE(Tarvel::getClassDisplayName(cls, name), nullptr);
    EXPECT_EQ(name, CString(L"路线"));
    // An invented handle, good for comparing and nothing else; it must not reach a call that uses
    // it as an icon.
    const HICON icon = reinterpret_cast<HICON>(0x10);
    Tarvel::setClassIcon(cls, icon);
    EXPECT_EQ(Tarvel::getClassIcon(cls), icon);
    EXPECT_EQ(Tarvel::getClassIcon(AcDbArc::desc()), nullptr);
    EXPECT_STREQ(Tarvel::SYSVAR_CMDNAMES, L"cmdnames");
    EXPECT_EQ(Tarvel::getGsView(nullptr), nullptr);
}

class ViewFunctionsTest : public suitetest::DrawingTest {};

TEST_F(ViewFunctionsTest, TheDirectionIsTheGraphicsViewsElseTheViewports) {
    // The two directions differ, so the result tells which source was used.
    const AcGeVector3d viewDir(1, -1, 2), viewportDir(0, -1, 1);
    AcDbViewTableRecord record;
    record.setHeight(100);
    record.setTarget(AcGePoint3d(500000, 3000000, 0));
    record.setViewDirection(viewDir);
    ASSERT_EQ(acedSetCurrentView(&record, nullptr), Acad::eOk);
    AcGiRecordingDraw draw; // window 2, CVPORT's default
    draw.setViewDirection(viewportDir);
    // The row without a document has to stay last: it closes all documents, and the rows before it
    // set CVPORT, which needs one.
    const struct {
        const char* name;
        int cvport; // 0: no document
        bool view;
        AcGeVector3d direction;
    } rows[] = {
        {"the current viewport's window", 2, true, viewDir},
        {"another window current", 3, false, viewportDir},
        {"no document", 0, false, viewportDir},
    };
    for (const auto& row : rows) {
        if (row.cvport == 0) {
            acDocManager->closeAll();
        } else {
            resbuf cvport{};
            cvport.restype = RTSHORT;
            cvport.resval.rint = static_cast<short>(row.cvport);
            ASSERT_EQ(acedSetVar(L"CVPORT", &cvport), RTNORM) << row.name;
        }
        EXPECT_EQ(Tarvel::getGsView(draw.viewportDraw()) != nullptr, row.view) << row.name;
        AcGeVector3d direction;
        Tarvel::getViewDirection(direction, draw.viewportDraw());
        // The stored direction need not be of unit length, so the expected one is normalised: (1,
        // -1, 2) is divided by the square root of 6.
        EXPECT_TRUE(direction.isEqualTo(row.direction.normal(), ge::kCurveTol)) << row.name;
    }
    AcGeVector3d direction;
    EXPECT_EQ(Tarvel::getViewDirection(direction, nullptr), AcGeVector3d::kZAxis);
}

} // namespace
