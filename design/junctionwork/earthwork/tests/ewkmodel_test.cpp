// The earthwork area: its boundary and number mark from a junction, the
// corners (board corners inside, else a grid at the board length), the net,
// areas kept apart by their application, and natural ground elevations
// from the survey points.
#include "junctionwork/earthwork/ewkmodel.h"

#include "junctiontest.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/drawsettings.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "ge/planpoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

using junctiontest::kX0;
using junctiontest::kY0;

// Runs the earthwork commands on small junctions drawn at an offset of (kX0, kY0) and checks what
// they leave in the drawing. The path is the same in most tests: draw a junction and perhaps board
// corner marks, run dljcktf_definebj for the boundary and its number, then dljcktf_netprocess for
// the corners and the triangles. The boundary has to exist before the net command can work on it.
// Results are found by layer and by the area application, A1 for the first area, and compared in
// coordinates relative to the offset.
AcGePoint3d EwkAt(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

class EarthworkTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        // The layers have to exist before Add is called, since it expects setLayer to succeed.
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKPT", L"PP-DX-PT", L"PP-TF-BJ", L"PP-TF-BH", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
        // The size of the number mark follows the drawing scale, so the radius of 10 and the
        // height of 12 checked below hold for 1:1000 only.
        ASSERT_TRUE(DL::SetDrawingScale(1000));
    }
    // Takes over a new entity: once appended it belongs to the database, and it is closed here.
    // The caller must go on with the id and set extended data and the like beforehand.
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // Corners are given once each, relative to the offset. The closing side comes from setClosed,
    // so the first point must not be repeated at the end.
    static AcDbObjectId Junction(std::initializer_list<std::pair<double, double>> points) {
        auto* pline = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& [x, y] : points)
            pline->addVertexAt(i++, AcGePoint2d(kX0 + x, kY0 + y));
        pline->setClosed(true);
        return Add(pline, L"PP-DL-JCKBJ");
    }
    static AcDbObjectId SquareJunction(double x0, double y0, double size) {
        return Junction({{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}});
    }
    static void Mark(double x, double y) { Add(new AcDbCircle(EwkAt(x, y), AcGeVector3d::kZAxis, 0.25), L"PP-DL-JCKPT"); }
    // The entities on the layer that carry "@" under the area application.
    std::vector<AcDbObjectId> InArea(const wchar_t* layer, const wchar_t* app) {
        std::vector<AcDbObjectId> ids;
        for (AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer))) {
            AcDbEntity* e = nullptr;
            // An entity that does not open is left out of the result without failing the test, so
            // a wrong count may also mean an entity left open elsewhere.
            if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
            if (junctionwork::IsInEwkArea(e, app)) ids.push_back(id);
            e->close();
        }
        return ids;
    }
    // Gives plan positions with the offset taken off and z set to 0, so tests can compare with
    // plain numbers such as (8, 16).
    std::vector<AcGePoint3d> Corners(const wchar_t* app) {
        std::vector<AcGePoint3d> corners;
        for (AcDbObjectId id : InArea(L"PP-TF-PT", app)) {
            AcDbPoint* p = nullptr;
            if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
            corners.emplace_back(p->position().x - kX0, p->position().y - kY0, 0);
            p->close();
        }
        return corners;
    }
    // Compares in plan with a tolerance of 1e-6, because adding and subtracting the offset leaves
    // rounding errors that an exact comparison would trip over.
    static bool Has(const std::vector<AcGePoint3d>& points, double x, double y) {
        return std::any_of(points.begin(), points.end(),
                           [&](const AcGePoint3d& p) { return ge::planDistance(p, AcGePoint3d(x, y, 0)) < 1e-6; });
    }
    // More or less than one boundary fails the test but does not stop it: with none the null id
    // comes back, with several the first.
    AcDbObjectId OnlyEwkBoundary() {
        const auto ids = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-TF-BJ");
        EXPECT_EQ(ids.size(), 1u);
        return ids.empty() ? AcDbObjectId::kNull : ids[0];
    }
};

TEST_F(EarthworkTest, TheAreaIsACopyOfTheJunctionWithANumberMark) {
    const AcDbObjectId junction = SquareJunction(0, 0, 20);
    // Another area's mark near the junction's start point.
    acdbRegApp(L"WGBH");
    auto* other = new AcDbCircle(EwkAt(2, 2), AcGeVector3d::kZAxis, 1);
    // The number is stored as a 16-bit integer (1070) under the application WGBH, which had to be
    // registered first. setXData copies the list, so it is released right after.
    resbuf* seven = acutBuildList(1001, L"WGBH", 1070, static_cast<short>(7), 0);
    other->setXData(seven);
    acutRelRb(seven);
    const AcDbObjectId otherMark = Add(other, L"PP-TF-BH");
    // The second run must replace the first one's result: still one boundary and one mark, and the
    // number stays 8 and does not go on to 9.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        suitetest::CommandLineText();
        Eval(L"(dljcktf_definebj)");
        EXPECT_NE(suitetest::CommandLineText().find(L"\n土方边界定义成功!!!"), std::wstring::npos);
        const AcDbObjectId boundary = OnlyEwkBoundary();
        AcDbPolyline* copy = nullptr;
        ASSERT_EQ(acdbOpenObject(copy, boundary, AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(copy->numVerts(), 4u);
        CString app;
        EXPECT_TRUE(junctionwork::GetEwkAreaApp(copy, app));
        // The application name is "A" followed by the area number. The highest number of another
        // area is 7, so 7 + 1 = 8 gives A8.
        EXPECT_EQ(std::wstring(app), L"A8"); // after the other area's 7
        // The list starts with the application name, followed by a string (1000) and a handle
        // (1005). xData allocates it, so it is released below, but only after the handle has been
        // built from its string.
        resbuf* data = copy->xData(app);
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->rbnext, nullptr);
        EXPECT_EQ(data->rbnext->restype, 1000);
        ASSERT_NE(data->rbnext->rbnext, nullptr);
        EXPECT_EQ(data->rbnext->rbnext->restype, 1005);
        AcDbHandle handle(data->rbnext->rbnext->resval.rstring);
        acutRelRb(data);
        copy->close();
        AcDbObjectId stored;
        // Turns the stored handle back into an id without creating an object. It must lead to the
        // junction the boundary was copied from.
        ASSERT_EQ(Db()->getAcDbObjectId(stored, false, handle), Acad::eOk);
        EXPECT_EQ(stored, junction);
        // One mark of this area: the block's circle of radius 10 and the
        // number 12 high at 1:1000.
        const auto refs = suitetest::EntitiesOf<AcDbBlockReference>(Db(), L"PP-TF-BH");
        // The mark of this area is a block reference and the other area's mark a bare circle, so
        // the entity type tells them apart on the shared layer.
        ASSERT_EQ(refs.size(), 1u);
        AcDbBlockReference* ref = nullptr;
        ASSERT_EQ(acdbOpenObject(ref, refs[0], AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(ref->position(), EwkAt(0, 0));
        resbuf* number = ref->xData(L"WGBH");
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->rbnext->resval.rint, 8);
        acutRelRb(number);
        AcDbBlockTableRecord* block = nullptr;
        // The block's id is read from the reference, so the reference can be closed only after
        // this.
        ASSERT_EQ(acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead), Acad::eOk);
        ref->close();
        std::unique_ptr<AcDbBlockTableRecordIterator> it;
        AcDbBlockTableRecordIterator* raw = nullptr;
        block->newIterator(raw);
        // newIterator hands over an iterator the caller must delete; the unique_ptr does that.
        it.reset(raw);
        double radius = 0, height = 0;
        std::wstring text;
        for (; !it->done(); it->step()) {
            AcDbEntity* e = nullptr;
            if (it->getEntity(e, AcDb::kForRead) != Acad::eOk) continue;
            if (auto* c = AcDbCircle::cast(e)) radius = c->radius();
            if (auto* t = AcDbText::cast(e)) {
                height = t->height();
                text = t->textStringConst();
            }
            e->close();
        }
        block->close();
        EXPECT_DOUBLE_EQ(radius, 10);
        EXPECT_DOUBLE_EQ(height, 12);
        EXPECT_EQ(text, L"8");
        EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"PP-TF-BH").size(), 1u); // the other area's mark stays
        EXPECT_EQ(suitetest::EntitiesOf<AcDbCircle>(Db(), L"PP-TF-BH")[0], otherMark);
    }
}

TEST_F(EarthworkTest, TheBoardCornersInsideAreTheCorners) {
    // An L-shaped junction: (15, 15) lies in its extents but outside it.
    Junction({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    // Six marks, four corners: (5.3, 5.3) is about 0.42 from (5, 5) and so merges with it, and
    // (15, 15) falls in the notch of the L.
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {8.0, 2.0}, {2.0, 8.0}, {5.0, 5.0}, {5.3, 5.3}, {15.0, 15.0}})
        Mark(x, y);
    Eval(L"(dljcktf_definebj)");
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    // No other area has a mark in this drawing, so the numbering starts at 1 and the application
    // is A1.
    const std::vector<AcGePoint3d> corners = Corners(L"A1");
    EXPECT_EQ(corners.size(), 4u); // (5.3, 5.3) within 1.0 of (5, 5), (15, 15) outside
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {8.0, 2.0}, {2.0, 8.0}, {5.0, 5.0}})
        EXPECT_TRUE(Has(corners, x, y)) << x << "," << y;
}

TEST_F(EarthworkTest, WithoutBoardCornersAGridAtTheBoardLength) {
    const AcDbObjectId junction = SquareJunction(0, 0, 20);
    Mark(5, 5); // two corners are too few
    Mark(15, 15);
    Eval(L"(dljcktf_definebj)");
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    std::vector<AcGePoint3d> corners = Corners(L"A1");
    // Six positions each way (0, 4, 8, 12, 16, 20) give 6 × 6 = 36 corners, those on the boundary
    // included.
    EXPECT_EQ(corners.size(), 36u); // every 4 from the lower left, 0 to 20
    for (double x = 0; x <= 20; x += 4)
        for (double y = 0; y <= 20; y += 4)
            EXPECT_TRUE(Has(corners, x, y)) << x << "," << y;
    const auto net = InArea(L"PP-TF-WG", L"A1");
    // The 36 corners form 5 × 5 = 25 cells, and each cell splits into two triangles.
    EXPECT_EQ(net.size(), 50u);
    for (AcDbObjectId id : net) {
        AcDb3dPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
        EXPECT_TRUE(p->isClosed());
        EXPECT_EQ(p->colorIndex(), 150);
        p->close();
    }
    // The junction gone: a grid of 8; a boundary point within 1.0 of one
    // found before is dropped.
    KV::Erase(junction);
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    corners = Corners(L"A1");
    // The positions each way are now 0, 8, 16 and 20. The grid gives 3 × 3 = 9 points and the
    // sides at 20 add 7, which makes 16.
    EXPECT_EQ(corners.size(), 16u);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {8.0, 8.0}, {16.0, 16.0}, {20.0, 8.0}, {8.0, 20.0}, {20.0, 20.0}})
        EXPECT_TRUE(Has(corners, x, y)) << x << "," << y;
    // 24 is the next grid step after 16 and lies beyond the boundary at 20.
    EXPECT_FALSE(Has(corners, 24, 0));
}

TEST_F(EarthworkTest, ATriangleWithTwoEdgeMiddlesOutsideIsDropped) {
    // An L-shaped junction gridded every 4: the triangulation also covers
    // the notch; a triangle keeps its place with one edge middle outside
    // and is dropped with two.
    Junction({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
    Eval(L"(dljcktf_definebj)");
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    AcDbPolyline* boundary = nullptr;
    ASSERT_EQ(acdbOpenObject(boundary, OnlyEwkBoundary(), AcDb::kForRead), Acad::eOk);
    // The clone is not in the database, so it can be used after the boundary is closed and is
    // deleted by the unique_ptr.
    std::unique_ptr<AcDbPolyline> shape(static_cast<AcDbPolyline*>(boundary->clone()));
    boundary->close();
    // A point on the boundary does not count as outside. The inside test alone may not settle such
    // points, so the distance to the nearest boundary point must exceed 1e-6 too.
    auto outside = [&](const AcGePoint3d& p) {
        AcGePoint3d on;
        shape->getClosestPointTo(p, on);
        return CurvePub::IsInsideCurve(shape.get(), p) == 0 && ge::planDistance(on, p) > 1e-6;
    };
    int withOne = 0;
    const auto net = InArea(L"PP-TF-WG", L"A1");
    ASSERT_FALSE(net.empty());
    for (AcDbObjectId id : net) {
        AcDb3dPolyline* face = nullptr;
        ASSERT_EQ(acdbOpenObject(face, id, AcDb::kForRead), Acad::eOk);
        AcDbPolyline plan;
        face->toPolyline(plan);
        face->close();
        ASSERT_EQ(plan.numVerts(), 3u);
        int out = 0;
        for (unsigned k = 0; k < 3; ++k) {
            AcGePoint3d a, b;
            // The remainder wraps the third edge back to the first vertex. As an example of a
            // middle outside, an edge from (10, 12) to (12, 10) has its middle at (11, 11), in the
            // notch.
            plan.getPointAt(k, a);
            plan.getPointAt((k + 1) % 3, b);
            out += outside(AcGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, 0)) ? 1 : 0;
        }
        EXPECT_LE(out, 1);
        withOne += out == 1 ? 1 : 0;
    }
    // Without this the test would also pass if every triangle reaching outside were dropped; at
    // least one with a single middle outside must have been kept.
    EXPECT_GT(withOne, 0);
}

TEST_F(EarthworkTest, AreasInOverlappingExtentsKeepTheirOwnNets) {
    SquareJunction(0, 0, 20);
    Eval(L"(dljcktf_definebj)");
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    // A second junction overlapping the first one's extents.
    for (AcDbObjectId id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKBJ"))
        KV::Erase(id);
    SquareJunction(10, 10, 20);
    Eval(L"(dljcktf_definebj)");
    // With two boundaries in the drawing the net command needs a pick. (30, 20) lies on the right
    // side of the second square and away from the first.
    Script(platform::Format(L"%.6f,%.6f", kX0 + 30, kY0 + 20)); // the second area's boundary
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    // The counts are taken before the first area is rebuilt, so that the second area's can be
    // compared afterwards.
    const size_t firstPoints = InArea(L"PP-TF-PT", L"A1").size(), firstNet = InArea(L"PP-TF-WG", L"A1").size();
    const size_t secondPoints = InArea(L"PP-TF-PT", L"A2").size(), secondNet = InArea(L"PP-TF-WG", L"A2").size();
    EXPECT_EQ(firstPoints, 36u);
    EXPECT_GT(secondPoints, 0u);
    EXPECT_GT(firstNet, 0u);
    // Rebuilding the first area (its junction gone: a grid of 8) leaves the
    // second one's points and net.
    Script(platform::Format(L"%.6f,%.6f", kX0 + 0, kY0 + 5));
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    EXPECT_EQ(InArea(L"PP-TF-PT", L"A1").size(), 16u);
    EXPECT_EQ(InArea(L"PP-TF-PT", L"A2").size(), secondPoints);
    EXPECT_EQ(InArea(L"PP-TF-WG", L"A2").size(), secondNet);
}

TEST_F(EarthworkTest, CornersInALineGiveNoNet) {
    SquareJunction(0, 0, 20);
    // Four marks are enough to be used as corners in place of the grid, but all lie at y = 10, so
    // no triangle can be formed and the command returns nil.
    for (double x : {2.0, 6.0, 10.0, 14.0})
        Mark(x, 10);
    Eval(L"(dljcktf_definebj)");
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"nil");
    EXPECT_TRUE(InArea(L"PP-TF-WG", L"A1").empty());
}

TEST_F(EarthworkTest, NaturalGroundFromTheSurveyPoints) {
    SquareJunction(0, 0, 20);
    Eval(L"(dljcktf_definebj)");
    const AcDbObjectId boundary = OnlyEwkBoundary();
    // Starts at -1, a value no count can have, so the 6 and the 0 expected below must come from
    // the calls.
    int failed = -1;
    // No survey point yet.
    EXPECT_EQ(Eval(L"(dljcktf_netprocess)"), L"T");
    EXPECT_FALSE(junctionwork::CalcEwkCornerGroundElev(boundary, failed, true));
    EXPECT_NE(suitetest::CommandLineText().find(L"\n图面上没有自然标高离散点，不能进行计算。"), std::wstring::npos);
    // Survey points on the plane z = 10 + 0.1 x + 0.2 y over x -5 to 30, y
    // -5 to 17: the corners at y 20 lie outside the survey.
    auto ground = [](double x, double y) { return 10 + 0.1 * x + 0.2 * y; };
    for (const auto& [x, y] : {std::pair{-5.0, -5.0}, {30.0, -5.0}, {30.0, 17.0}, {-5.0, 17.0}})
        Add(new AcDbPoint(EwkAt(x, y, ground(x, y))), L"PP-DX-PT");
    ASSERT_TRUE(junctionwork::CalcEwkCornerGroundElev(boundary, failed, true));
    EXPECT_EQ(failed, 6); // the six corners at y = 20
    for (AcDbObjectId id : InArea(L"PP-TF-PT", L"A1")) {
        AcDbPoint* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
        const double x = p->position().x - kX0, y = p->position().y - kY0;
        p->close();
        const double z = junctionwork::GetEwkCornerElev(id, false);
        // The corner rows lie 4 apart, so 18 separates the row at 16, inside the survey that ends
        // at 17, from the row at 20. A corner without a ground elevation reads 9999.
        if (y > 18) EXPECT_DOUBLE_EQ(z, 9999) << x;
        else EXPECT_NEAR(z, ground(x, y), 1e-9) << x << "," << y;
        EXPECT_DOUBLE_EQ(junctionwork::GetEwkCornerElev(id, true), 9999); // no design elevation yet
    }
    // Without `all` only corners lacking a natural elevation: none now.
    ASSERT_TRUE(junctionwork::CalcEwkCornerGroundElev(boundary, failed, false));
    EXPECT_EQ(failed, 0);
}

} // namespace
