/*
 * Checks polylines, an ellipse, a face, a solid, a ray and splines by asking them for points,
 * lengths and extents whose values can be worked out by hand. The polyline tests put entities into
 * the model space of a fresh in-memory drawing through append, which leaves them open, so a test
 * goes on using the pointer and closes it at the end. Vertices are database objects of their own
 * there, reached by id, and changing one must change the curve.
 */
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using ge::kPi;

struct MoreEntities : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, false)};
    // The drawing owns e from here on, so the caller must not delete it. e is still open for write
    // on return; only the model space record is closed.
    AcDbObjectId append(AcDbEntity* e) {
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, e), Acad::eOk);
        ms->close();
        return id;
    }
};

// A 2d polyline's vertices are in its plane: moving or mirroring it moves
// the plane (elevation, normal) and turns the arcs, so every point of the
// curve lands where the transform sends it.
TEST_F(MoreEntities, AMoved2dPolylineIsTheMovedCurve) {
    // At 3000000 a double resolves steps of about 5e-10, so a transform that loses digits on the
    // way shows up here, though it might pass near the origin.
    const double x = 500000, y = 3000000;
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(x, y, 0));
    pts.append(AcGePoint3d(x + 40, y, 0));
    pts.append(AcGePoint3d(x + 40, y + 40, 0));
    const AcGePlane mirrorPlane(AcGePoint3d(x + 100, y, 0), AcGeVector3d::kXAxis);
    struct Case {
        const char* name;
        AcGeMatrix3d m;
    };
    const Case cases[] = {
        {"raised and moved", AcGeMatrix3d::translation(AcGeVector3d(10, 20, 5))},
        {"mirrored across a vertical plane", AcGeMatrix3d::mirroring(mirrorPlane)},
        {"turned about a vertical axis",
         AcGeMatrix3d::rotation(0.7, AcGeVector3d::kZAxis, AcGePoint3d(x, y, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 3.0);
        append(pl);
        AcDb2dVertex* first = nullptr;
        AcDbObjectIdArray ids = pl->vertexIds();
        ASSERT_EQ(pl->openVertex(reinterpret_cast<AcDbVertex*&>(first), ids[0], AcDb::kForWrite), Acad::eOk);
        // Only the first side becomes an arc. Its height over the chord is the bulge times half
        // the chord, 0.5 × 20 = 10, so an arc bent the wrong way after mirroring would miss by up
        // to 20.
        first->setBulge(0.5);
        first->close();
        std::vector<AcGePoint3d> before;
        for (double t : {0.0, 0.25, 0.5, 1.0, 1.5, 2.0}) {
            AcGePoint3d p;
            ASSERT_EQ(pl->getPointAtParam(t, p), Acad::eOk);
            // The expected points must be taken while the polyline is still unmoved, because
            // transformBy changes it in place.
            before.push_back(c.m * p);
        }
        ASSERT_EQ(pl->transformBy(c.m), Acad::eOk);
        size_t i = 0;
        for (double t : {0.0, 0.25, 0.5, 1.0, 1.5, 2.0}) {
            AcGePoint3d p;
            ASSERT_EQ(pl->getPointAtParam(t, p), Acad::eOk);
            EXPECT_TRUE(p.isEqualTo(before[i], AcGeTol(ge::kOnCurveTol, ge::kOnCurveTol))) << t << ": " << p.x << "," << p.y << "," << p.z;
            ++i;
        }
        pl->close();
    }
}

TEST_F(MoreEntities, OldStylePolylinesOwnTheirVertices) {
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(10, 0, 0));
    pts.append(AcGePoint3d(10, 10, 0));
    auto* pl = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 2.0);
    EXPECT_EQ(pl->numVertices(), 3);
    AcDbObjectId id = append(pl);
    auto* extra = new AcDb2dVertex(AcGePoint3d(0, 10, 0));
    // The polyline is already in the drawing, so the vertex it takes becomes a database object
    // left open, and has to be closed before others can open it.
    ASSERT_EQ(pl->appendVertex(extra), Acad::eOk);
    extra->close();
    // It may live on the stack only because the call is refused: a vertex that was taken over
    // would be deleted by its owner too.
    AcDb3dPolylineVertex wrongKind; // refused: it stays the caller's
    EXPECT_EQ(pl->appendVertex(&wrongKind), Acad::eWrongObjectType);
    pl->close();

    AcDb2dPolyline* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray ids = back->vertexIds();
    ASSERT_EQ(ids.length(), 4);
    AcDb2dVertex* v = nullptr;
    ASSERT_EQ(acdbOpenObject(v, ids[1], AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(v->ownerId(), id);
    v->setBulge(1); // the second side becomes a half circle
    v->close();
    double e, len;
    back->getEndParam(e);
    // Four vertices of an open polyline make three sides, so the parameter runs from 0 to 3.
    EXPECT_EQ(e, 3.0);
    back->getDistAtParam(e, len);
    // Straight side 10, half circle of radius 5 over the second side, straight side 10.
    EXPECT_NEAR(len, 10 + 5 * kPi + 10, 1e-9);
    AcGePoint3d p;
    back->getPointAtParam(1.5, p);
    // Parameter 1.5 is the middle of the half circle about (10, 5), and the positive bulge swings
    // it out to x = 10 + 5.
    EXPECT_NEAR(p.x, 15, 1e-9);
    EXPECT_NEAR(p.z, 2, 1e-12); // the elevation
    AcDbObjectIterator* it = back->vertexIterator();
    int n = 0;
    for (; !it->done(); it->step())
        ++n;
    delete it;
    EXPECT_EQ(n, 4);
    // Erasing the polyline must take its vertices with it, though no vertex is erased by itself
    // here.
    back->erase();
    back->close();
    EXPECT_TRUE(ids[0].isErased());

    AcGePoint3dArray pts3;
    pts3.append(AcGePoint3d(0, 0, 0));
    pts3.append(AcGePoint3d(3, 4, 12));
    auto* p3 = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts3);
    AcDbVoidPtrArray lines;
    ASSERT_EQ(p3->explode(lines), Acad::eOk);
    ASSERT_EQ(lines.length(), 1);
    EXPECT_NEAR(AcDbLine::cast(static_cast<AcDbEntity*>(lines[0]))->length(), 13, 1e-12);
    delete static_cast<AcDbEntity*>(lines[0]);
    delete p3;
}

// A copy of a polyline in a drawing (a clone, a transformed copy, a
// projection) is a polyline of its own: it has the vertices, in their own
// objects, and changing it leaves the drawing's polyline as it was.
TEST_F(MoreEntities, CopiesOfAPolylineInADrawingHaveVerticesOfTheirOwn) {
    const double x = 500000, y = 3000000;
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(x, y, 10));
    pts.append(AcGePoint3d(x + 30, y + 40, 12));
    // This point lies straight above the one before, so the last 3d side is upright and shrinks to
    // a point in the projection onto the XY plane.
    pts.append(AcGePoint3d(x + 30, y + 40, 24));
    auto* p3 = new AcDb3dPolyline(AcDb::k3dSimplePoly, pts);
    append(p3);
    auto* p2 = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 7.0);
    append(p2);
    for (AcDbPolylineBase* pl : {static_cast<AcDbPolylineBase*>(p3), static_cast<AcDbPolylineBase*>(p2)}) {
        SCOPED_TRACE(pl->isA()->name());
        double end = 0;
        ASSERT_EQ(pl->getEndParam(end), Acad::eOk);
        AcGePoint3d last;
        ASSERT_EQ(pl->getEndPoint(last), Acad::eOk);

        std::unique_ptr<AcDbPolylineBase> copy(AcDbPolylineBase::cast(pl->clone()));
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->numVertices(), 3);
        EXPECT_TRUE(copy->vertexIds().isEmpty()); // not in the drawing: none of the original's ids
        AcGePoint3d copyEnd;
        // The end point has to come from vertices the copy holds itself, as it has no ids to fetch
        // them by.
        ASSERT_EQ(copy->getEndPoint(copyEnd), Acad::eOk);
        EXPECT_TRUE(copyEnd.isEqualTo(last));

        AcDbCurve* flat = nullptr;
        ASSERT_EQ(pl->getOrthoProjectedCurve(AcGePlane::kXYPlane, flat), Acad::eOk);
        std::unique_ptr<AcDbCurve> owned(flat);
        AcGePoint3d flatEnd;
        ASSERT_EQ(flat->getEndPoint(flatEnd), Acad::eOk);
        EXPECT_TRUE(flatEnd.isEqualTo(AcGePoint3d(last.x, last.y, 0)));

        AcGePoint3d after;
        ASSERT_EQ(pl->getEndPoint(after), Acad::eOk);
        EXPECT_TRUE(after.isEqualTo(last)); // the drawing's polyline is unchanged
    }
    EXPECT_EQ(p3->close(), Acad::eOk);
    EXPECT_EQ(p2->close(), Acad::eOk);
}

TEST_F(MoreEntities, EllipseParametersAndArea) {
    AcDbEllipse el(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5);
    AcGePoint3d p;
    el.getPointAtParam(kPi / 2, p);
    EXPECT_NEAR(p.x, 1, 1e-12);
    EXPECT_NEAR(p.y, 3, 1e-12);
    double area;
    el.getArea(area);
    EXPECT_NEAR(area, kPi * 4 * 2, 1e-9);
    double t;
    // The semi-major axis is 4, so its far end is at 1 - 4 = -3, half a turn from the start.
    ASSERT_EQ(el.getParamAtPoint(AcGePoint3d(-3, 1, 0), t), Acad::eOk);
    EXPECT_NEAR(t, kPi, 1e-9);
    double quarter;
    // Length does not grow evenly with the parameter, but the symmetry of the ellipse makes the
    // four quarters equal.
    el.getDistAtParam(kPi / 2, quarter);
    double whole;
    el.getDistAtParam(2 * kPi, whole);
    EXPECT_NEAR(whole, 4 * quarter, 1e-9);
    EXPECT_NEAR(whole, 19.376896441095, 1e-7); // perimeter of a 4 × 2 ellipse
    el.getClosestPointTo(AcGePoint3d(1, 10, 0), p);
    EXPECT_NEAR(p.x, 1, 1e-9);
    EXPECT_NEAR(p.y, 3, 1e-9);
}

TEST_F(MoreEntities, FourPointEntitiesAndLinesFile) {
    AcDbFace face(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(1, 1, 1), AcGePoint3d(0, 1, 1),
                  true, false);
    bool visible = true;
    // visible starts out true, so a false can come only from the call. Index 1 is the second edge,
    // the one hidden in the constructor.
    face.isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    AcDbMemoryDwgFiler out(db.get(), AcDb::kFileFiler);
    face.dwgOut(&out);
    AcDbFace back;
    AcDbMemoryDwgFiler in(db.get(), AcDb::kFileFiler);
    in.setBuffer(out.buffer(), out.size());
    ASSERT_EQ(back.dwgIn(&in), Acad::eOk);
    AcGePoint3d p;
    back.getVertexAt(2, p);
    EXPECT_EQ(p, AcGePoint3d(1, 1, 1));
    back.isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);

    AcDbSolid solid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0));
    AcDbExtents ext;
    solid.getGeomExtents(ext);
    // No corner is at (2, 2): x comes from the second point and y from the third.
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(2, 2, 0));
    AcDbResBufDxfFiler dxf(db.get());
    solid.setDatabaseDefaults(db.get());
    solid.dxfOut(&dxf);
    AcDbSolid solid2;
    AcDbResBufDxfFiler dxfIn(db.get());
    dxfIn.setItems(dxf.items());
    ASSERT_EQ(solid2.dxfIn(&dxfIn), Acad::eOk);
    solid2.getPointAt(1, p);
    EXPECT_EQ(p, AcGePoint3d(2, 0, 0));

    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(1, 1, 0));
    ray.setUnitDir(AcGeVector3d(0, 2, 0));
    // A ray begins at its base point with parameter 0, so a negative parameter has no point.
    EXPECT_EQ(ray.getPointAtParam(-1, p), Acad::eInvalidInput);
    // On the full line the foot would be (1, -5), behind the base point, so the answer is the base
    // point itself.
    ray.getClosestPointTo(AcGePoint3d(5, -5, 0), p);
    EXPECT_EQ(p, AcGePoint3d(1, 1, 0));
    EXPECT_STREQ(AcDbRay::desc()->dxfName(), L"RAY");
    EXPECT_STREQ(AcDbFace::desc()->dxfName(), L"3DFACE");
}

} // namespace

#include "db/dbspline.h"

namespace {

TEST(Spline, FitPointsAreInterpolatedAndControlDataEvaluates) {
    AcGePoint3dArray fit;
    for (double x : {0.0, 1.0, 2.0, 3.0, 4.0})
        fit.append(AcGePoint3d(x, x * x, 0));
    AcDbSpline s(fit);
    ASSERT_TRUE(s.hasFitData());
    // The curve passes through every fit point.
    for (const AcGePoint3d& p : fit) {
        double t;
        ASSERT_EQ(s.getParamAtPoint(p, t), Acad::eOk);
        AcGePoint3d on;
        s.getPointAtParam(t, on);
        EXPECT_NEAR(on.distanceTo(p), 0, 1e-6);
    }
    AcGePoint3d start, end;
    s.getStartPoint(start);
    s.getEndPoint(end);
    EXPECT_NEAR(start.distanceTo(AcGePoint3d(0, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(end.distanceTo(AcGePoint3d(4, 16, 0)), 0, 1e-9);

    // A clamped quadratic with three control points is a parabola arc;
    // straight control points give a straight line of length 2.
    AcGePoint3dArray ctrl;
    ctrl.append(AcGePoint3d(0, 0, 0));
    ctrl.append(AcGePoint3d(1, 0, 0));
    ctrl.append(AcGePoint3d(2, 0, 0));
    // weights stays empty, which makes the curve non-rational. Degree 2 with three control points
    // needs 3 + 2 + 1 = 6 knots.
    AcGeDoubleArray knots, weights;
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0})
        knots.append(k);
    AcDbSpline line(2, false, false, false, ctrl, knots, weights);
    double e, len;
    line.getEndParam(e);
    EXPECT_EQ(e, 1.0);
    line.getDistAtParam(e, len);
    EXPECT_NEAR(len, 2.0, 1e-9);
    AcGePoint3d mid;
    line.getPointAtParam(0.5, mid);
    // With control points evenly spaced along X the curve is x = 2t, so t = 0.5 gives 1.
    EXPECT_NEAR(mid.x, 1.0, 1e-12);
    AcDbSpline bad;
    // Five knots no longer fit three control points of degree 2, so the data are refused.
    knots.removeLast();
    EXPECT_EQ(bad.setNurbsData(2, false, false, false, ctrl, knots, weights), Acad::eInvalidInput);
}

} // namespace
