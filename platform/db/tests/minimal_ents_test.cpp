// Regions, viewports, minserts, raster images and wipeouts.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using ge::kPi;

// Compares x and y to within 1e-9; z is not looked at.
void expectPoint(const AcGePoint3d& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// Owns the entities that createFromCurves and explode return in an untyped array. The destructor
// casts each one back to AcDbEntity, because deleting through void* would run no destructor. It
// also runs when an ASSERT leaves the test early.
struct Owned {
    AcDbVoidPtrArray items;
    ~Owned() {
        for (void* p : items)
            delete static_cast<AcDbEntity*>(p);
    }
    // The index must be within the array. The cast gives null when the entity there is not a
    // region.
    AcDbRegion* region(int i) const { return AcDbRegion::cast(static_cast<AcDbEntity*>(items[i])); }
};

TEST(Region, FromCurvesTable) {
    struct Case {
        const char* name;
        std::vector<AcDbEntity*> curves;
        int regions;
        double area; // of the first region
    };
    // In the square the third line runs from (0,10) to (10,10), against the others, so the ends
    // have to be joined in either direction. The arc from 0 to pi and its chord enclose half of a
    // unit circle, pi / 2.
    Case cases[] = {
        {"square of lines, one reversed",
         {new AcDbLine({0, 0, 0}, {10, 0, 0}), new AcDbLine({10, 0, 0}, {10, 10, 0}),
          new AcDbLine({0, 10, 0}, {10, 10, 0}), new AcDbLine({0, 10, 0}, {0, 0, 0})},
         1,
         100},
        {"half disc: arc and chord",
         {new AcDbArc({0, 0, 0}, 1, 0, kPi), new AcDbLine({-1, 0, 0}, {1, 0, 0})},
         1,
         kPi / 2},
        {"circle and closed polyline", {new AcDbCircle({0, 0, 0}, {0, 0, 1}, 2), nullptr}, 2, 4 * kPi},
        {"open line only", {new AcDbLine({0, 0, 0}, {1, 0, 0})}, 0, 0},
    };
    {
        // Fills the null slot left in the third case, since a polyline can't be built inside the
        // initializer. Its triangle lies clear of the circle of radius 2, so the two curves give
        // two separate regions; only the area of the first, the circle's 4 * pi, is checked.
        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(5, 5));
        pl->addVertexAt(1, AcGePoint2d(8, 5));
        pl->addVertexAt(2, AcGePoint2d(8, 9));
        pl->setClosed(true);
        cases[2].curves[1] = pl;
    }
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        AcDbVoidPtrArray curves;
        for (AcDbEntity* e : c.curves)
            curves.append(e);
        // Declared inside the loop, so the regions of one case are freed before the next case
        // starts.
        Owned regions;
        Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions.items);
        // No region at all is reported as eInvalidInput, and the output array then stays empty.
        EXPECT_EQ(es, c.regions ? Acad::eOk : Acad::eInvalidInput);
        ASSERT_EQ(regions.items.length(), c.regions);
        if (c.regions) {
            double area = 0;
            ASSERT_EQ(regions.region(0)->getArea(area), Acad::eOk);
            EXPECT_NEAR(area, c.area, 1e-9);
        }
        // The curves still belong to the test after createFromCurves, so they are deleted here,
        // apart from the regions.
        for (AcDbEntity* e : c.curves)
            delete e;
    }
}

TEST(Region, InsideTestsExplodeAndFiling) {
    AcDbVoidPtrArray curves;
    // These curves live on the stack, so neither the region nor the array may ever delete them.
    AcDbLine l1({0, 0, 0}, {10, 0, 0}), l2({10, 0, 0}, {10, 10, 0}), l3({10, 10, 0}, {0, 10, 0}),
        l4({0, 10, 0}, {0, 0, 0});
    curves.append(&l1);
    curves.append(&l2);
    curves.append(&l3);
    curves.append(&l4);
    Owned regions;
    ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions.items), Acad::eOk);
    AcDbRegion* r = regions.region(0);
    // The point lies 3 above the plane of the region and still counts as inside: only its position
    // within the outline matters.
    EXPECT_TRUE(r->isPointInside(AcGePoint3d(5, 5, 3)));
    EXPECT_FALSE(r->isPointInside(AcGePoint3d(11, 5, 0)));
    double perimeter = 0;
    ASSERT_EQ(r->getPerimeter(perimeter), Acad::eOk);
    EXPECT_NEAR(perimeter, 40, 1e-9);
    Owned parts;
    ASSERT_EQ(r->explode(parts.items), Acad::eOk);
    // One entity for each side of the square.
    ASSERT_EQ(parts.items.length(), 4);
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(parts.items[0])), nullptr);

    auto db = std::make_unique<AcDbDatabase>(true, true);
    r->setDatabaseDefaults(db.get());
    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(r->dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    // The items one filer collected become the input of a second one, so the round trip needs no
    // file.
    in.setItems(out.items());
    AcDbRegion back;
    ASSERT_EQ(back.dxfIn(&in), Acad::eOk);
    double area = 0;
    ASSERT_EQ(back.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100, 1e-9);
    AcDbRegion copy;
    ASSERT_EQ(copy.copyFrom(r), Acad::eOk);
    // Scaling by 2 doubles both sides, so the area grows fourfold, from 100 to 400. The copy is
    // scaled, not the region it came from.
    ASSERT_EQ(copy.transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d::kOrigin)), Acad::eOk);
    ASSERT_EQ(copy.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 400, 1e-9);
}

TEST(Viewport, FrameScaleAndFiling) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbViewport vp;
    vp.setDatabaseDefaults(db.get());
    vp.setCenterPoint(AcGePoint3d(100, 50, 0));
    vp.setWidth(80);
    vp.setHeight(40);
    vp.setViewCenter(AcGePoint2d(1000, 2000));
    // The scale is paper height over view height, so with a height of 40 the view height becomes
    // 40 / 0.02 = 2000.
    ASSERT_EQ(vp.setCustomScale(0.02), Acad::eOk); // 1:50
    EXPECT_NEAR(vp.viewHeight(), 2000, 1e-9);
    // A zero width is refused and the old one kept: the extents below still come from 80.
    EXPECT_EQ(vp.setWidth(0), Acad::eInvalidInput);
    AcDbExtents ext;
    ASSERT_EQ(vp.getGeomExtents(ext), Acad::eOk);
    // The centre (100, 50) less and plus half of 80 by 40 gives (60, 30) and (140, 70). The view
    // centre and the scale play no part in the frame.
    expectPoint(ext.minPoint(), 60, 30);
    expectPoint(ext.maxPoint(), 140, 70);
    vp.setTwistAngle(kPi / 6);
    vp.setLocked(true);
    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(vp.dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    AcDbViewport back;
    ASSERT_EQ(back.dxfIn(&in), Acad::eOk);
    EXPECT_NEAR(back.customScale(), 0.02, 1e-12);
    EXPECT_NEAR(back.twistAngle(), kPi / 6, 1e-12);
    EXPECT_TRUE(back.isLocked());
    EXPECT_NEAR(back.viewCenter().y, 2000, 1e-9);
}

TEST(Viewport, LayersFrozenInItAloneAreListedOnceAndFiled) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId frames, notes;
    // The loop holds pointers to the two ids, so add() fills frames and notes themselves.
    for (auto [name, id] : {std::pair{L"FRAMES", &frames}, std::pair{L"NOTES", &notes}}) {
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name);
        ASSERT_EQ(layers->add(*id, layer), Acad::eOk);
        layer->close();
    }
    layers->close();
    AcDbViewport vp;
    vp.setDatabaseDefaults(db.get());
    AcDbObjectIdArray freeze;
    freeze.append(frames);
    // FRAMES goes in twice on purpose: three ids are passed and two must be listed.
    freeze.append(frames);
    freeze.append(notes);
    ASSERT_EQ(vp.freezeLayersInViewport(freeze), Acad::eOk);
    AcDbObjectIdArray listed;
    vp.getFrozenLayerList(listed);
    EXPECT_EQ(listed.length(), 2);
    AcDbObjectIdArray thaw;
    thaw.append(notes);
    // Only NOTES is thawed, so the filed viewport has to tell the two layers apart.
    vp.thawLayersInViewport(thaw);
    EXPECT_TRUE(vp.isLayerFrozenInViewport(frames));
    EXPECT_FALSE(vp.isLayerFrozenInViewport(notes));
    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(vp.dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    AcDbViewport back;
    ASSERT_EQ(back.dxfIn(&in), Acad::eOk);
    EXPECT_TRUE(back.isLayerFrozenInViewport(frames));
    EXPECT_FALSE(back.isLayerFrozenInViewport(notes));
}

TEST(MInsert, CellsExtentsAndExplode) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(L"TICK");
    AcDbObjectId blockId;
    ASSERT_EQ(bt->add(blockId, btr), Acad::eOk);
    btr->appendAcDbEntity(new AcDbLine({0, 0, 0}, {1, 0, 0}));
    btr->close();
    bt->close();
    // Three columns 10 apart and two rows 5 apart.
    AcDbMInsertBlock m(AcGePoint3d(0, 0, 0), blockId, 3, 2, 10, 5);
    AcDbExtents ext;
    ASSERT_EQ(m.getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.minPoint(), 0, 0);
    // The last column starts at 2 * 10 = 20 and the line in the block is 1 long, which gives 21.
    // The last row lies at 1 * 5 = 5.
    expectPoint(ext.maxPoint(), 21, 5);
    Owned parts;
    ASSERT_EQ(m.explode(parts.items), Acad::eOk);
    // Six cells of one line each. The last entity belongs to the last column and the last row, so
    // it starts at (20, 5).
    ASSERT_EQ(parts.items.length(), 6);
    auto* last = AcDbLine::cast(static_cast<AcDbEntity*>(parts.items[5]));
    ASSERT_NE(last, nullptr);
    expectPoint(last->startPoint(), 20, 5);
    // Rotated by 90°: the columns run up.
    m.setRotation(kPi / 2);
    // The first argument is the column. Column 1 lies at (10, 0) before the rotation and at (0,
    // 10) after it.
    AcGePoint3d p = m.cellTransform(1, 0) * AcGePoint3d::kOrigin;
    expectPoint(p, 0, 10);
    AcDbMInsertBlock copy;
    ASSERT_EQ(copy.copyFrom(&m), Acad::eOk);
    EXPECT_EQ(copy.columns(), 3);
    EXPECT_EQ(copy.rows(), 2);
    EXPECT_NEAR(copy.rowSpacing(), 5, 1e-12);
}

TEST(Wipeout, FromPolygonAndFiling) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbWipeout w;
    w.setDatabaseDefaults(db.get());
    AcGePoint2dArray two;
    two.append(AcGePoint2d(0, 0));
    two.append(AcGePoint2d(1, 0));
    // Two points enclose nothing, so they are refused.
    EXPECT_EQ(w.setFrom(two, AcGeVector3d::kZAxis), Acad::eInvalidInput);
    AcGePoint3dArray tri;
    tri.append(AcGePoint3d(0, 0, 0));
    tri.append(AcGePoint3d(4, 0, 0));
    tri.append(AcGePoint3d(0, 2, 0));
    // The first point is repeated to close the outline, and getVertices gives back all four
    // points.
    tri.append(AcGePoint3d(0, 0, 0));
    ASSERT_EQ(w.setFrom(tri), Acad::eOk);
    // Run on the wipeout, on the one read back and on the copy. A failed ASSERT leaves only the
    // lambda, so the checks after the call still run.
    auto check = [](const AcDbRasterImage& img) {
        AcGePoint3dArray v = img.getVertices();
        ASSERT_EQ(v.length(), 4);
        expectPoint(v[0], 0, 0);
        expectPoint(v[1], 4, 0);
        expectPoint(v[2], 0, 2);
        expectPoint(v[3], 0, 0);
        AcDbExtents ext;
        ASSERT_EQ(img.getGeomExtents(ext), Acad::eOk);
        expectPoint(ext.maxPoint(), 4, 2);
    };
    check(w);
    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(w.dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    AcDbWipeout back;
    ASSERT_EQ(back.dxfIn(&in), Acad::eOk);
    check(back);
    AcDbWipeout copy;
    ASSERT_EQ(copy.copyFrom(&w), Acad::eOk);
    check(copy);
    EXPECT_STREQ(AcDbWipeout::desc()->name(), L"AcDbWipeout");
    // A wipeout has a class of its own but can be used wherever a raster image is expected, as
    // check does.
    EXPECT_TRUE(AcDbWipeout::desc()->isDerivedFrom(AcDbRasterImage::desc()));
}

} // namespace
