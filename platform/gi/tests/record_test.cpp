#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "gi/gidraw.h"
#include "gi/textstyle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

void expectPoint(const AcGePoint3d& p, double x, double y, double z = 0) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// A custom entity drawing itself as a closed outline (through a temporary
// lightweight polyline), a cyan circle and a label moved by a transform.
class OutlineEntity : public AcDbEntity {
public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        AcDbPolyline pl;
        pl.addVertexAt(0, AcGePoint2d(0, 0));
        pl.addVertexAt(1, AcGePoint2d(4, 0), 1.0); // a half circle to (4,4)
        pl.addVertexAt(2, AcGePoint2d(4, 4));
        pl.setClosed(true);
        mode->geometry().pline(pl);
        mode->subEntityTraits().setColor(4);
        mode->geometry().circle(AcGePoint3d(2, 2, 0), 1, AcGeVector3d(0, 0, 1));
        mode->geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(0, 10, 0)));
        mode->geometry().text(AcGePoint3d(1, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), 2.0, 1.0,
                              0.0, L"K0+100");
        mode->geometry().popModelTransform();
        return true;
    }
};

// A drawable that draws only per viewport: a circle of 10 pixels.
class PixelCircle : public AcGiDrawable {
public:
    Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override {
        traits->setColor(3);
        return kAcGiDrawableViewDependentViewportDraw;
    }
    bool worldDraw(AcGiWorldDraw*) override { return false; }
    void viewportDraw(AcGiViewportDraw* mode) override {
        AcGePoint2d pixels;
        mode->viewport().getNumPixelsInUnitSquare(AcGePoint3d::kOrigin, pixels);
        mode->geometry().circle(AcGePoint3d::kOrigin, 10 / pixels.y, AcGeVector3d(0, 0, 1));
    }
};

// Classes derived from a database line: one draws itself, one leaves the
// drawing to its base.
class DrawnLine : public AcDbLine {
public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        mode->geometry().circle(startPoint(), 1, AcGeVector3d(0, 0, 1));
        return true;
    }
};
class PlainLine : public AcDbLine {};

struct Recording : ::testing::Test {
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};

    AcDbObjectId addLayer(const wchar_t* name, Adesk::UInt16 color, bool off = false, bool frozen = false) {
        AcDbLayerTable* t = nullptr;
        EXPECT_EQ(db->getLayerTable(t, AcDb::kForWrite), Acad::eOk);
        auto* rec = new AcDbLayerTableRecord;
        rec->setName(name);
        AcCmColor c;
        c.setColorIndex(color);
        rec->setColor(c);
        rec->setIsOff(off);
        rec->setIsFrozen(frozen);
        AcDbObjectId id;
        EXPECT_EQ(t->add(id, rec), Acad::eOk);
        rec->close();
        t->close();
        return id;
    }
    AcDbObjectId append(AcDbEntity* ent, AcDbObjectId owner = AcDbObjectId()) {
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(acdbOpenObject(btr, owner.isNull() ? db->modelSpaceId() : owner, AcDb::kForWrite),
                  Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
        ent->close();
        btr->close();
        return id;
    }
    // Draws an entity of the database into a fresh recording.
    std::vector<AcGiPrimitive> record(AcDbObjectId id) {
        AcGiRecordingDraw rec(db.get());
        AcDbEntity* ent = nullptr;
        EXPECT_EQ(acdbOpenObject(ent, id, AcDb::kForRead), Acad::eOk);
        rec.drawEntity(ent);
        ent->close();
        return rec.primitives();
    }
};

TEST_F(Recording, PrimitivesKeepTheTraitsAndTransformInForce) {
    AcGiRecordingDraw rec(db.get());
    AcGiWorldDraw* wd = rec.worldDraw();
    AcGiWorldGeometry& g = wd->geometry();
    AcDbObjectId layer = addLayer(L"ROAD", 1);

    wd->subEntityTraits().setColor(1);
    wd->subEntityTraits().setLayer(layer);
    wd->subEntityTraits().setSelectionMarker(7);
    AcGePoint3d seg[2] = {{0, 0, 0}, {1, 0, 0}};
    EXPECT_FALSE(g.polyline(2, seg));
    g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 0, 0)));
    g.pushModelTransform(AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d(0, 0, 1)));
    wd->subEntityTraits().setColor(256);
    wd->subEntityTraits().setFillType(kAcGiFillAlways);
    g.polygon(2, seg);
    g.popModelTransform();
    g.circularArc(AcGePoint3d(0, 0, 0), 2, AcGeVector3d(0, 0, 1), AcGeVector3d(1, 0, 0), kPi / 2);
    g.popModelTransform();
    g.popModelTransform(); // one pop too many leaves the identity
    g.circle(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));

    const auto& p = rec.primitives();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].kind, AcGiPrimitive::kPolyline);
    EXPECT_EQ(p[0].traits.color.colorIndex(), 1);
    EXPECT_EQ(p[0].traits.layer, layer);
    EXPECT_EQ(p[0].traits.selectionMarker, 7);
    EXPECT_TRUE(p[0].transform.isEqualTo(AcGeMatrix3d()));

    EXPECT_EQ(p[1].kind, AcGiPrimitive::kPolygon);
    EXPECT_EQ(p[1].traits.fillType, kAcGiFillAlways);
    EXPECT_TRUE(p[1].traits.color.isByLayer());
    EXPECT_EQ(p[1].resolvedColor.colorIndex(), 1); // the layer's colour
    auto w = p[1].worldPoints();
    expectPoint(w[0], 10, 0);
    expectPoint(w[1], 10, 1);

    EXPECT_EQ(p[2].kind, AcGiPrimitive::kArc);
    EXPECT_NEAR(p[2].sweep, kPi / 2, 1e-12);
    expectPoint(p[2].transform * p[2].points[0], 10, 0);

    EXPECT_EQ(p[3].kind, AcGiPrimitive::kCircle);
    expectPoint(p[3].points[0], 0, 0);
    EXPECT_NEAR(p[3].radius, 1, 1e-12);
    EXPECT_TRUE(p[3].transform.isEqualTo(AcGeMatrix3d()));

    AcGePoint3d lo, hi;
    ASSERT_TRUE(rec.extents(lo, hi));
    expectPoint(lo, -1, -1);
    expectPoint(hi, 12, 2); // the arc reaches (12,0) and (10,2)
}

TEST_F(Recording, ThreePointArcAndCustomEntityDrawing) {
    AcGiRecordingDraw rec(db.get());
    rec.worldDraw()->geometry().circularArc(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0),
                                            AcGePoint3d(-1, 0, 0));
    // Clockwise through the top: the normal turns to -Z, the sweep stays π.
    rec.worldDraw()->geometry().circularArc(AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 1, 0),
                                            AcGePoint3d(1, 0, 0));
    ASSERT_EQ(rec.primitives().size(), 2u);
    EXPECT_NEAR(rec.primitives()[0].sweep, kPi, 1e-9);
    EXPECT_NEAR(rec.primitives()[0].normal.z, 1, 1e-12);
    EXPECT_NEAR(rec.primitives()[1].sweep, kPi, 1e-9);
    EXPECT_NEAR(rec.primitives()[1].normal.z, -1, 1e-12);
    AcGePoint3d lo, hi;
    ASSERT_TRUE(rec.extents(lo, hi));
    expectPoint(lo, -1, 0);
    expectPoint(hi, 1, 1);

    AcDbObjectId layer = addLayer(L"BORDER", 5);
    auto* ent = new OutlineEntity;
    ent->setLayer(layer);
    auto prims = record(append(ent));
    ASSERT_EQ(prims.size(), 3u);
    EXPECT_EQ(prims[0].kind, AcGiPrimitive::kPline);
    EXPECT_TRUE(prims[0].closed);
    ASSERT_EQ(prims[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(prims[0].bulges[1], 1.0);
    EXPECT_EQ(prims[0].traits.layer, layer);
    EXPECT_EQ(prims[0].resolvedColor.colorIndex(), 5);
    EXPECT_EQ(prims[1].kind, AcGiPrimitive::kCircle);
    EXPECT_EQ(prims[1].resolvedColor.colorIndex(), 4);
    EXPECT_EQ(prims[2].kind, AcGiPrimitive::kText);
    EXPECT_EQ(prims[2].text, L"K0+100");
    expectPoint(prims[2].transform * prims[2].points[0], 1, 10);
}

TEST_F(Recording, BuiltinEntitiesDrawTheirGeometry) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0));
    auto* arc = new AcDbArc(AcGePoint3d(1, 1, 0), 2, 0, kPi / 2);
    auto* circle = new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d(0, 0, 1), 1.5);
    auto* pl = new AcDbPolyline;
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0, 0.5, 0.5);
    pl->addVertexAt(1, AcGePoint2d(10, 0), -1.0, 0.5, 1.0);
    pl->addVertexAt(2, AcGePoint2d(10, -10));
    auto* text = new AcDbText(AcGePoint3d(2, 3, 0), L"%%p0.5", AcDbObjectId(), 2.5, kPi / 6);
    struct Case {
        AcDbObjectId id;
        AcGiPrimitive::Kind kind;
    } cases[] = {{append(line), AcGiPrimitive::kPolyline},
                 {append(arc), AcGiPrimitive::kArc},
                 {append(circle), AcGiPrimitive::kCircle},
                 {append(pl), AcGiPrimitive::kPline},
                 {append(text), AcGiPrimitive::kText}};
    std::vector<std::vector<AcGiPrimitive>> got;
    for (const Case& c : cases) {
        got.push_back(record(c.id));
        ASSERT_EQ(got.back().size(), 1u);
        EXPECT_EQ(got.back()[0].kind, c.kind);
    }
    expectPoint(got[0][0].points[1], 3, 4);
    EXPECT_NEAR(got[1][0].sweep, kPi / 2, 1e-12);
    EXPECT_NEAR(got[1][0].radius, 2, 1e-12);
    EXPECT_NEAR(got[2][0].radius, 1.5, 1e-12);
    const AcGiPrimitive& p = got[3][0];
    ASSERT_EQ(p.points.size(), 3u);
    EXPECT_FALSE(p.closed);
    EXPECT_DOUBLE_EQ(p.bulges[1], -1.0);
    EXPECT_DOUBLE_EQ(p.startWidths[1], 0.5);
    EXPECT_DOUBLE_EQ(p.endWidths[1], 1.0);
    const AcGiPrimitive& t = got[4][0];
    EXPECT_EQ(t.text, L"\u00B10.5");
    EXPECT_DOUBLE_EQ(t.height, 2.5);
    EXPECT_NEAR(t.direction.x, std::cos(kPi / 6), 1e-12);
    EXPECT_NEAR(t.direction.y, std::sin(kPi / 6), 1e-12);
}

TEST_F(Recording, OldPolylinesEllipsesSolidsAndConstructionLines) {
    AcGePoint3dArray flat, spatial;
    for (auto [x, y] : {std::pair{0.0, 0.0}, std::pair{4.0, 0.0}, std::pair{4.0, 3.0}})
        flat.append(AcGePoint3d(x, y, 0));
    for (auto [x, z] : {std::pair{0.0, 0.0}, std::pair{1.0, 2.0}, std::pair{2.0, 0.0}})
        spatial.append(AcGePoint3d(x, 0, z));
    auto* ray = new AcDbRay;
    ray->setBasePoint(AcGePoint3d(1, 1, 0));
    ray->setUnitDir(AcGeVector3d(0, 1, 0));
    auto* xline = new AcDbXline;
    xline->setBasePoint(AcGePoint3d(1, 1, 0));
    struct Case {
        AcDbEntity* ent;
        AcGiPrimitive::Kind kind;
        size_t points;
    } cases[] = {
        {new AcDb2dPolyline(AcDb::k2dSimplePoly, flat, 0, true), AcGiPrimitive::kPline, 3},
        {new AcDb3dPolyline(AcDb::k3dSimplePoly, spatial), AcGiPrimitive::kPolyline, 3},
        {new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5),
         AcGiPrimitive::kPolyline, 97},
        {new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 2, 0),
                       AcGePoint3d(2, 2, 0)),
         AcGiPrimitive::kPolygon, 4},
        {new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(2, 2, 1), AcGePoint3d(0, 2, 1)),
         AcGiPrimitive::kPolyline, 5},
        {ray, AcGiPrimitive::kRay, 2},
        {xline, AcGiPrimitive::kXline, 2},
    };
    std::vector<AcDbObjectId> ids;
    for (const Case& c : cases)
        ids.push_back(append(c.ent));
    std::vector<std::vector<AcGiPrimitive>> got;
    for (size_t i = 0; i < ids.size(); ++i) {
        got.push_back(record(ids[i]));
        ASSERT_EQ(got.back().size(), 1u) << "case " << i;
        EXPECT_EQ(got.back()[0].kind, cases[i].kind) << "case " << i;
        EXPECT_EQ(got.back()[0].points.size(), cases[i].points) << "case " << i;
    }
    EXPECT_TRUE(got[0][0].closed);
    expectPoint(got[1][0].points[1], 1, 0, 2);
    expectPoint(got[2][0].points[24], 0, 2); // a quarter round: the minor axis end
    // The solid's corners in drawing order 1, 2, 4, 3, filled.
    expectPoint(got[3][0].points[2], 2, 2);
    expectPoint(got[3][0].points[3], 0, 2);
    EXPECT_EQ(got[3][0].traits.fillType, kAcGiFillAlways);
    expectPoint(got[5][0].points[1], 1, 2);
}

TEST_F(Recording, BlockReferencesNestWithByBlockColoursAndLayerZero) {
    AcDbObjectId road = addLayer(L"ROAD", 1);
    AcDbObjectId green = addLayer(L"GREEN", 3);
    // Block "INNER": a line on layer 0, colour by block.
    auto makeBlock = [&](const wchar_t* name) {
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(bt->add(id, btr), Acad::eOk);
        btr->close();
        bt->close();
        return id;
    };
    AcDbObjectId inner = makeBlock(L"INNER"), outer = makeBlock(L"OUTER");
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setLayer(db->layerZero());
    line->setColorIndex(0);
    append(line, inner);
    auto* onGreen = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 1, 0));
    onGreen->setLayer(green);
    append(onGreen, inner);
    // OUTER holds INNER moved by (10,0), colour by block, on layer 0.
    auto* innerRef = new AcDbBlockReference(AcGePoint3d(10, 0, 0), inner);
    innerRef->setLayer(db->layerZero());
    innerRef->setColorIndex(0);
    append(innerRef, outer);
    // Model space: OUTER at (100,100), rotated 90°, scale 2, colour 6 on ROAD.
    auto* ref = new AcDbBlockReference(AcGePoint3d(100, 100, 0), outer);
    ref->setRotation(kPi / 2);
    ref->setScaleFactors(AcGeScale3d(2, 2, 2));
    ref->setLayer(road);
    ref->setColorIndex(6);
    auto prims = record(append(ref));

    ASSERT_EQ(prims.size(), 2u);
    auto w = prims[0].worldPoints();
    expectPoint(w[0], 100, 120);
    expectPoint(w[1], 100, 122);
    EXPECT_EQ(prims[0].resolvedColor.colorIndex(), 6); // by block, through two levels
    EXPECT_EQ(prims[0].traits.layer, road);            // layer 0 takes the reference's layer
    EXPECT_EQ(prims[1].traits.layer, green);
    EXPECT_EQ(prims[1].resolvedColor.colorIndex(), 3); // by layer, its own layer
}

// A minsert draws its block in every cell, each cell the first one moved
// along the columns: also with a zero scale factor, whose transform has no
// inverse (another program's file keeps one).
TEST_F(Recording, AMInsertWithAZeroScaleDrawsEveryCellInItsPlace) {
    const std::string text = "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  8\n0\n  2\nB\n 70\n0\n 10\n0\n 20\n0\n 30\n0\n"
                             "  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n10\n 21\n10\n 31\n0\n"
                             "  0\nENDBLK\n  8\n0\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                             "  0\nINSERT\n  8\n0\n  2\nB\n 10\n500300\n 20\n3000000\n 30\n0\n 41\n0\n"
                             " 70\n2\n 44\n20\n  0\nENDSEC\n  0\nEOF\n";
    db.reset(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    const AcDbObjectIdArray ids = ms->entityIds();
    ms->close();
    ASSERT_EQ(ids.length(), 1);
    auto prims = record(ids[0]);
    ASSERT_EQ(prims.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto w = prims[i].worldPoints();
        ASSERT_EQ(w.size(), 2u);
        expectPoint(w[0], 500300 + 20.0 * static_cast<double>(i), 3000000);
        expectPoint(w[1], 500300 + 20.0 * static_cast<double>(i), 3000010);
    }
}

TEST_F(Recording, DerivedEntitiesDrawThemselvesOrAsTheirBase) {
    auto* drawn = new DrawnLine;
    auto* plain = new PlainLine;
    plain->setEndPoint(AcGePoint3d(2, 0, 0));
    auto a = record(append(drawn)), b = record(append(plain));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, AcGiPrimitive::kCircle);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].kind, AcGiPrimitive::kPolyline);
}

TEST_F(Recording, MTextLinesAndBlockAttributes) {
    auto* mt = new AcDbMText;
    mt->setLocation(AcGePoint3d(10, 10, 0));
    mt->setTextHeight(3);
    mt->setAttachment(AcDbMText::kMiddleCenter);
    mt->setContents(L"桩号\\PK0+500");
    auto lines = record(append(mt));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, L"桩号");
    EXPECT_EQ(lines[1].text, L"K0+500");
    // Two lines 5 apart (5/3 of the height): the block is 3 + 5 high,
    // centred on the location; each line centred on it.
    expectPoint(lines[0].points[0], 10 - 3, 10 + 4 - 3);
    expectPoint(lines[1].points[0], 10 - 4.5, 10 + 4 - 3 - 5);

    // A block with an attribute definition: the definition is not drawn
    // through the reference, the reference's attribute is.
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(L"STAKE");
    AcDbObjectId block;
    ASSERT_EQ(bt->add(block, btr), Acad::eOk);
    btr->close();
    bt->close();
    append(new AcDbAttributeDefinition(AcGePoint3d(0, 1, 0), L"", L"STATION", L"Station?"), block);
    append(new AcDbCircle(AcGePoint3d::kOrigin, AcGeVector3d(0, 0, 1), 0.5), block);
    auto* ref = new AcDbBlockReference(AcGePoint3d(5, 5, 0), block);
    AcDbObjectId refId = append(ref);
    AcDbBlockReference* open = nullptr;
    ASSERT_EQ(acdbOpenObject(open, refId, AcDb::kForWrite), Acad::eOk);
    auto* att = new AcDbAttribute(AcGePoint3d(5, 6, 0), L"K1+250", L"STATION");
    open->appendAttribute(att);
    att->close();
    open->close();
    auto prims = record(refId);
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0].kind, AcGiPrimitive::kCircle);
    expectPoint(prims[0].transform * prims[0].points[0], 5, 5);
    EXPECT_EQ(prims[1].kind, AcGiPrimitive::kText);
    EXPECT_EQ(prims[1].text, L"K1+250");
    expectPoint(prims[1].transform * prims[1].points[0], 5, 6);
}

TEST_F(Recording, ABlockContainingItselfIsDrawnOnce) {
    AcDbBlockTable* bt = nullptr;
    ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(L"LOOP");
    AcDbObjectId block;
    ASSERT_EQ(bt->add(block, btr), Acad::eOk);
    btr->close();
    bt->close();
    append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), block);
    append(new AcDbBlockReference(AcGePoint3d(1, 0, 0), block), block);
    append(new AcDbBlockReference(AcGePoint3d(0, 1, 0), block), block);
    auto prims = record(append(new AcDbBlockReference(AcGePoint3d::kOrigin, block)));
    EXPECT_EQ(prims.size(), 1u);
}

TEST_F(Recording, HiddenLayersAndInvisibleEntitiesAreNotDrawn) {
    AcDbObjectId off = addLayer(L"OFF", 1, true), frozen = addLayer(L"FROZEN", 2, false, true);
    auto* a = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    a->setLayer(off);
    auto* b = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1);
    b->setLayer(frozen);
    auto* c = new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d(0, 0, 1), 1);
    c->setVisibility(AcDb::kInvisible);
    for (AcDbObjectId id : {append(a), append(b), append(c)})
        EXPECT_TRUE(record(id).empty());
}

TEST_F(Recording, ViewportDrawAbortAndExtentsGivenByTheDrawable) {
    AcGiRecordingDraw rec(db.get());
    rec.setPixelsPerUnit(4);
    PixelCircle gadget;
    EXPECT_TRUE(rec.drawDrawable(&gadget));
    ASSERT_EQ(rec.primitives().size(), 1u);
    EXPECT_NEAR(rec.primitives()[0].radius, 2.5, 1e-12);
    EXPECT_EQ(rec.primitives()[0].traits.color.colorIndex(), 3);
    EXPECT_EQ(rec.worldDraw()->subEntityTraits().color(), 256); // restored after the drawable

    AcGePoint3d ext[2] = {{-5, -6, 0}, {7, 8, 0}};
    rec.worldDraw()->geometry().setExtents(ext);
    AcGePoint3d lo, hi;
    ASSERT_TRUE(rec.extents(lo, hi));
    expectPoint(lo, -5, -6);
    expectPoint(hi, 7, 8);

    rec.clear();
    rec.setAbort(true);
    EXPECT_TRUE(rec.worldDraw()->regenAbort());
    AcGePoint3d seg[2] = {{0, 0, 0}, {1, 1, 0}};
    EXPECT_TRUE(rec.worldDraw()->geometry().polyline(2, seg));
    EXPECT_TRUE(rec.primitives().empty());
    EXPECT_FALSE(rec.extents(lo, hi));
}

TEST_F(Recording, ClipBoundariesNestAndPlinesDrawPartly) {
    AcGiRecordingDraw rec(db.get());
    AcGiWorldGeometry& g = rec.worldDraw()->geometry();
    AcGiClipBoundary clip;
    clip.points.append(AcGePoint2d(0, 0));
    clip.points.append(AcGePoint2d(1, 0));
    clip.points.append(AcGePoint2d(1, 1));
    EXPECT_TRUE(g.pushClipBoundary(&clip));
    AcDbPolyline pl;
    for (unsigned i = 0; i < 4; ++i)
        pl.addVertexAt(i, AcGePoint2d(i, i % 2));
    pl.setClosed(true);
    g.pline(pl, 1, 2); // segments 1 and 2
    g.popClipBoundary();
    g.pline(pl); // all four, closed
    ASSERT_EQ(rec.primitives().size(), 2u);
    EXPECT_EQ(rec.primitives()[0].clipDepth, 1);
    EXPECT_EQ(rec.primitives()[0].points.size(), 3u);
    EXPECT_FALSE(rec.primitives()[0].closed);
    expectPoint(rec.primitives()[0].points[0], 1, 1);
    EXPECT_EQ(rec.primitives()[1].clipDepth, 0);
    EXPECT_TRUE(rec.primitives()[1].closed);
    EXPECT_EQ(rec.primitives()[1].points.size(), 4u);
}

// Text extents by the fixed metrics: ASCII half the height wide, CJK the
// full height, times the width factor; the obliquing angle leans the top.
TEST(TextExtents, FixedMetrics) {
    struct Case {
        const wchar_t* text;
        double height, widthFactor, oblique;
        bool raw;
        double width;
    } cases[] = {
        {L"ABC", 1, 1, 0, false, 1.5},        {L"桩号", 2, 1, 0, false, 4.0},
        {L"K1+250", 2.5, 1, 0, false, 7.5},   {L"K1+250桩号", 2, 0.8, 0, false, (3 + 2) * 2 * 0.8},
        {L"%%d", 2, 1, 0, false, 1.0},                                              // one degree sign
        {L"%%d", 2, 1, 0, true, 3.0},                                               // raw: three characters
        {L"45%%d30'", 1, 1, 0, false, 3.0},                                         // 4, 5, °, 3, 0, '
        {L"%%u下划线%%u", 1, 1, 0, false, 3},                                       // toggles take no room
        {L"%%065", 1, 1, 0, false, 0.5},                                            // "A"
        {L"ＡＢ", 1, 1, 0, false, 2.0},                                             // full-width forms
        {L"", 3, 1, 0, false, 0.0},           {L"AB", 2, 1, kPi / 4, false, 2 + 2}, // lean of the height
    };
    for (const Case& c : cases) {
        AcGePoint2d ext = acgiTextExtents(c.text, c.height, c.widthFactor, c.oblique, c.raw);
        EXPECT_NEAR(ext.x, c.width, 1e-9) << "text " << testing::PrintToString(std::wstring(c.text));
        EXPECT_NEAR(ext.y, c.text[0] ? c.height : 0, 1e-9);
    }
    AcGiTextStyle style;
    style.setTextSize(2);
    AcGePoint3d ll, ur;
    style.setObliquingAngle(-kPi / 4);
    style.textBox(L"桩号", ll, ur);
    expectPoint(ll, -2, 0);
    expectPoint(ur, 4, 2);
    EXPECT_NEAR(style.extents(L"桩号ABC", false, 2).x, 4 + 2, 1e-9); // the first two only, plus the lean
}

TEST_F(Recording, TextStyleFromTheDatabase) {
    AcDbTextStyleTable* t = nullptr;
    ASSERT_EQ(db->getTextStyleTable(t, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbTextStyleTableRecord;
    rec->setName(L"HZ");
    rec->setXScale(0.7);
    rec->setTextSize(3);
    rec->setFont(L"宋体", false, false, 134, 0);
    AcDbObjectId id;
    ASSERT_EQ(t->add(id, rec), Acad::eOk);
    rec->close();
    t->close();

    AcGiTextStyle style;
    ASSERT_EQ(fromAcDbTextStyle(style, id), Acad::eOk);
    EXPECT_DOUBLE_EQ(style.xScale(), 0.7);
    EXPECT_DOUBLE_EQ(style.textSize(), 3);
    EXPECT_STREQ(style.typeface(), L"宋体");
    EXPECT_STREQ(style.styleName(), L"HZ");
    EXPECT_NEAR(style.extents(L"桩号").x, 2 * 3 * 0.7, 1e-9);
    EXPECT_NE(fromAcDbTextStyle(style, AcDbObjectId()), Acad::eOk);

    // The text box of entity data, as the editor's text-box query gives it.
    struct Case {
        const wchar_t* text;
        double height, widthFactor;
        const wchar_t* style;
        double width, boxHeight;
    } cases[] = {
        {L"桩号", 2, 0, nullptr, 4, 2},
        {L"AB", 2, 0.5, nullptr, 1, 2},
        {L"AB", 0, 0, nullptr, 2 * 0.5 * db->textsize(), db->textsize()}, // the drawing's TEXTSIZE
        {L"AB", 0, 0, L"hz", 2 * 0.5 * 3 * 0.7, 3},                       // the style's size and factor
        {L"AB", 2, 1, L"HZ", 2, 2},
    };
    for (const Case& c : cases) {
        std::vector<resbuf*> rbs;
        auto add = [&](short code) {
            resbuf* rb = acutNewRb(code);
            if (!rbs.empty()) rbs.back()->rbnext = rb;
            rbs.push_back(rb);
            return rb;
        };
        add(1)->resval.rstring = acutNewString(c.text);
        if (c.height > 0) add(40)->resval.rreal = c.height;
        if (c.widthFactor > 0) add(41)->resval.rreal = c.widthFactor;
        if (c.style) add(7)->resval.rstring = acutNewString(c.style);
        AcGePoint3d ll, ur;
        ASSERT_TRUE(acgiTextBox(rbs.front(), ll, ur, db.get()));
        expectPoint(ll, 0, 0);
        expectPoint(ur, c.width, c.boxHeight);
        acutRelRb(rbs.front());
    }
    resbuf* noText = acutNewRb(40);
    noText->resval.rreal = 1;
    AcGePoint3d ll, ur;
    EXPECT_FALSE(acgiTextBox(noText, ll, ur, db.get()));
    acutRelRb(noText);
}

} // namespace
