// Hatches: loops, area with holes, pattern lines, explode, filing.
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ge/circarc2d.h"
#include "ge/elliparc2d.h"
#include "ge/line2d.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using ge::kPi;

// Corners run counterclockwise from the lower left and the first is not repeated, as a loop closes
// itself. square(4.5, 4.5, 1) runs from 4.5 to 5.5 both ways.
AcGePoint2dArray square(double x0, double y0, double size) {
    AcGePoint2dArray pts;
    pts.append(AcGePoint2d(x0, y0));
    pts.append(AcGePoint2d(x0 + size, y0));
    pts.append(AcGePoint2d(x0 + size, y0 + size));
    pts.append(AcGePoint2d(x0, y0 + size));
    return pts;
}

// A 10 × 10 square with a round hole of radius 2 (two half circles).
void squareWithHole(AcDbHatch& h) {
    // The empty bulge array makes the sides straight. An ASSERT that fails here leaves only this
    // helper, not the test that called it.
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, square(0, 0, 10), AcGeDoubleArray()), Acad::eOk);
    AcGePoint2dArray hole;
    hole.append(AcGePoint2d(3, 5));
    hole.append(AcGePoint2d(7, 5));
    AcGeDoubleArray bulges;
    // A bulge of 1 is a half circle. One runs from (3, 5) to (7, 5) and one back, which closes a
    // circle of radius 2 about (5, 5).
    bulges.append(1.0);
    bulges.append(1.0);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kDefault, hole, bulges), Acad::eOk);
}

TEST(Hatch, AreaOfNestedLoops) {
    AcDbHatch h;
    h.setPattern(AcDbHatch::kPreDefined, L"solid");
    EXPECT_TRUE(h.isSolidFill());
    EXPECT_STREQ(h.patternName(), L"SOLID");
    double area = 0;
    // Without a loop there is no area to give, so the call reports a status of its own and not eOk
    // with zero.
    EXPECT_EQ(h.getArea(area), Acad::eAmbiguousOutput);
    squareWithHole(h);
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 - 4 * kPi, 1e-9);
    // An island inside the hole counts again: a 1 × 1 square.
    h.appendLoop(AcDbHatch::kDefault, square(4.5, 4.5, 1), AcGeDoubleArray());
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 - 4 * kPi + 1, 1e-9);
    // A second, separate outer loop adds its area.
    h.appendLoop(AcDbHatch::kExternal, square(20, 0, 3), AcGeDoubleArray());
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 - 4 * kPi + 1 + 9, 1e-9);
    EXPECT_EQ(h.numLoops(), 4);
    // Removing a loop moves the later ones down, so index 2 is first the island and then the
    // separate square. The third call finds just loops 0 and 1 and is refused.
    ASSERT_EQ(h.removeLoopAt(2), Acad::eOk);
    ASSERT_EQ(h.removeLoopAt(2), Acad::eOk);
    EXPECT_EQ(h.removeLoopAt(2), Acad::eInvalidIndex);
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 - 4 * kPi, 1e-9);
}

TEST(Hatch, EdgeLoopsKeepTheirEdges) {
    AcDbHatch h;
    // A 10 × 10 square with a half disc of radius 5 on the right and a half
    // ellipse (semi-axes 5 and 2) on the left.
    AcGeLineSeg2d bottom(AcGePoint2d(0, 0), AcGePoint2d(10, 0));
    AcGeCircArc2d right(AcGePoint2d(10, 5), 5, -kPi / 2, kPi / 2);
    AcGeLineSeg2d top(AcGePoint2d(10, 10), AcGePoint2d(0, 10));
    // With its axes along +Y and -X, angle 0 is (0, 10), π/2 is (-2, 5) and π is (0, 0). So it
    // starts where top ends and closes the loop at the start of bottom.
    AcGeEllipArc2d left(AcGePoint2d(0, 5), AcGeVector2d(0, 1), AcGeVector2d(-1, 0), 5, 2, 0, kPi);
    AcGeVoidPointerArray edges;
    edges.append(&bottom);
    edges.append(&right);
    edges.append(&top);
    edges.append(&left);
    // types runs in step with edges and says what the void pointer at the same index points to, so
    // the two have to be filled in the same order.
    AcGeIntArray types;
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kCirArc);
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kEllArc);
    ASSERT_EQ(h.appendLoop(AcDbHatch::kExternal, edges, types), Acad::eOk);
    // Wrong kinds are refused.
    AcGeIntArray wrong = types;
    wrong[0] = AcDbHatch::kCirArc;
    EXPECT_EQ(h.appendLoop(AcDbHatch::kDefault, edges, wrong), Acad::eInvalidInput);

    Adesk::Int32 type = 0;
    AcGeVoidPointerArray got;
    AcGeIntArray gotTypes;
    ASSERT_EQ(h.getLoopAt(0, type, got, gotTypes), Acad::eOk);
    EXPECT_EQ(type, AcDbHatch::kExternal);
    ASSERT_EQ(got.length(), 4);
    EXPECT_EQ(gotTypes[3], AcDbHatch::kEllArc);
    EXPECT_NE(got[0], static_cast<void*>(&bottom)); // the hatch's own copies
    AcGePoint2dArray verts;
    AcGeDoubleArray bulges;
    // A loop given as edges cannot be had as vertices and bulges, since a bulge cannot express an
    // ellipse.
    EXPECT_EQ(h.getLoopAt(0, type, verts, bulges), Acad::eWrongObjectType);

    // Rectangle 100 + right half disc 12.5π + left half ellipse π·5·2/2.
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 100 + 12.5 * kPi + 5 * kPi, 0.01);
    AcDbExtents ext;
    ASSERT_EQ(h.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, -2, 1e-3); // the ellipse by its samples
    EXPECT_NEAR(ext.maxPoint().x, 15, 1e-6);

    // Solid fill explodes to its boundary.
    AcDbVoidPtrArray parts;
    ASSERT_EQ(h.explode(parts), Acad::eOk);
    // The parts come in the order of the edges, which is why 0, 1 and 3 can be checked by kind.
    ASSERT_EQ(parts.length(), 4);
    EXPECT_NE(AcDbLine::cast(static_cast<AcDbEntity*>(parts[0])), nullptr);
    auto* arc = AcDbArc::cast(static_cast<AcDbEntity*>(parts[1]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 5, 1e-12);
    EXPECT_NE(AcDbEllipse::cast(static_cast<AcDbEntity*>(parts[3])), nullptr);
    for (void* p : parts)
        delete static_cast<AcDbEntity*>(p);
}

TEST(Hatch, UserPatternLinesAreClippedToTheLoops) {
    AcDbHatch h;
    h.setPattern(AcDbHatch::kUserDefined, L"_USER");
    h.setPatternSpace(1.0);
    h.setPatternAngle(0);
    // A 10 × 10 square from y = 0.5 with a 3 × 3 square hole from (3.5, 3.5).
    h.appendLoop(AcDbHatch::kExternal, square(0, 0.5, 10), AcGeDoubleArray());
    h.appendLoop(AcDbHatch::kDefault, square(3.5, 3.5, 3), AcGeDoubleArray());
    // Works out the lines that numHatchLines and getHatchLineDataAt report, so it has to follow
    // the last change of loops or pattern.
    ASSERT_EQ(h.evaluateHatch(), Acad::eOk);
    // Horizontal lines at y = 1..10: those at 4, 5, 6 lose 3 to the hole.
    double total = 0;
    for (int i = 0; i < h.numHatchLines(); ++i) {
        AcGePoint2d a, b;
        ASSERT_EQ(h.getHatchLineDataAt(i, a, b), Acad::eOk);
        EXPECT_NEAR(a.y, b.y, 1e-12);
        // a must be the left end, or its piece would count as negative.
        total += b.x - a.x;
    }
    // The hole cuts each of the lines at 4, 5 and 6 into two pieces, which adds 3. Starting the
    // squares on halves keeps the lines off the horizontal edges, where it would be unclear what
    // to count.
    EXPECT_EQ(h.numHatchLines(), 10 + 3);
    EXPECT_NEAR(total, 10 * 10 - 3 * 3, 1e-9);
    AcDbVoidPtrArray lines;
    ASSERT_EQ(h.explode(lines), Acad::eOk);
    EXPECT_EQ(lines.length(), h.numHatchLines());
    for (void* p : lines)
        delete static_cast<AcDbEntity*>(p);
}

TEST(Hatch, TransformMovesLoopsAndTurnsThePattern) {
    AcDbHatch h;
    h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    squareWithHole(h);
    // The factors act from right to left: double the size, a quarter turn about the origin, then
    // the shift. The corner (10, 10) goes to (20, 20), (-20, 20) and (-15, 20), which gives the
    // lowest x and the highest y checked below.
    AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(5, 0, 2)) *
                     AcGeMatrix3d::rotation(kPi / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin) *
                     AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin);
    ASSERT_EQ(h.transformBy(m), Acad::eOk);
    double area = 0;
    ASSERT_EQ(h.getArea(area), Acad::eOk);
    // Doubling the lengths multiplies the area by 2² = 4; turning and shifting leave it alone.
    EXPECT_NEAR(area, 4 * (100 - 4 * kPi), 1e-8);
    EXPECT_NEAR(h.patternAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(h.patternScale(), 2, 1e-12);
    EXPECT_NEAR(h.elevation(), 2, 1e-12);
    AcDbExtents ext;
    ASSERT_EQ(h.getGeomExtents(ext), Acad::eOk);
    EXPECT_NEAR(ext.minPoint().x, -15, 1e-9);
    EXPECT_NEAR(ext.maxPoint().y, 20, 1e-9);
    EXPECT_NEAR(ext.minPoint().z, 2, 1e-9);
}

TEST(Hatch, SurvivesDwgAndDxfFiling) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbHatch h;
    h.setPattern(AcDbHatch::kUserDefined, L"_USER");
    h.setPatternSpace(0.5);
    h.setPatternAngle(kPi / 6);
    h.setPatternDouble(true);
    h.setAssociative(true);
    squareWithHole(h);
    AcGeLineSeg2d a(AcGePoint2d(20, 0), AcGePoint2d(24, 0));
    // Bounds a quarter disc of radius 4 about (20, 0). Its area of π·16/4 = 4π is just what the
    // round hole takes away, so the total is 100.
    AcGeCircArc2d b(AcGePoint2d(20, 0), 4, 0, kPi / 2);
    AcGeLineSeg2d c(AcGePoint2d(20, 4), AcGePoint2d(20, 0));
    AcGeVoidPointerArray edges;
    edges.append(&a);
    edges.append(&b);
    edges.append(&c);
    AcGeIntArray types;
    types.append(AcDbHatch::kLine);
    types.append(AcDbHatch::kCirArc);
    types.append(AcDbHatch::kLine);
    h.appendLoop(AcDbHatch::kExternal, edges, types);
    double area0 = 0;
    h.getArea(area0);
    EXPECT_NEAR(area0, 100 - 4 * kPi + 4 * kPi, 1e-9);

    AcDbHatch dwgCopy;
    ASSERT_EQ(dwgCopy.copyFrom(&h), Acad::eOk);
    h.setDatabaseDefaults(db.get());
    AcDbResBufDxfFiler out(db.get());
    ASSERT_EQ(h.dxfOut(&out), Acad::eOk);
    AcDbResBufDxfFiler in(db.get());
    in.setItems(out.items());
    AcDbHatch dxfCopy;
    ASSERT_EQ(dxfCopy.dxfIn(&in), Acad::eOk);
    for (const AcDbHatch* back : {&dwgCopy, &dxfCopy}) {
        EXPECT_EQ(back->numLoops(), 3);
        EXPECT_EQ(back->patternType(), AcDbHatch::kUserDefined);
        EXPECT_STREQ(back->patternName(), L"_USER");
        EXPECT_NEAR(back->patternSpace(), 0.5, 1e-12);
        EXPECT_NEAR(back->patternAngle(), kPi / 6, 1e-12);
        EXPECT_TRUE(back->patternDouble());
        EXPECT_TRUE(back->associative());
        double area = 0;
        ASSERT_EQ(back->getArea(area), Acad::eOk);
        EXPECT_NEAR(area, area0, 1e-9);
        Adesk::Int32 type = 0;
        AcGePoint2dArray verts;
        AcGeDoubleArray bulges;
        ASSERT_EQ(back->getLoopAt(1, type, verts, bulges), Acad::eOk);
        EXPECT_NEAR(bulges[0], 1.0, 1e-12);
    }
}

TEST(Hatch, EntityDataListsTheHatchGroups) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    // The working database is shared by the whole process, so the previous one is put back before
    // db is destroyed; later code would otherwise be left with a dangling pointer.
    AcDbDatabase* saved = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(db.get());
    // No pattern is set, so the name SOLID looked for below is the one a new hatch starts with.
    auto* h = new AcDbHatch;
    squareWithHole(*h);
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(ms->appendAcDbEntity(id, h), Acad::eOk);
    // Closed before acdbEntGet, which has to open the hatch by its name for reading.
    h->close();
    ms->close();
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    resbuf* list = acdbEntGet(name);
    ASSERT_NE(list, nullptr);
    bool type = false, pattern = false;
    // -1 tells a missing group 91 from a count of zero.
    int loops = -1;
    for (resbuf* rb = list; rb; rb = rb->rbnext) {
        if (rb->restype == 0) type = std::wstring(rb->resval.rstring) == L"HATCH";
        if (rb->restype == 2) pattern = std::wstring(rb->resval.rstring) == L"SOLID";
        if (rb->restype == 91) loops = rb->resval.rlong;
    }
    acutRelRb(list);
    acdbHostApplicationServices()->setWorkingDatabase(saved);
    EXPECT_TRUE(type);
    EXPECT_TRUE(pattern);
    EXPECT_EQ(loops, 2);
}

} // namespace
