// The junction's contours on small junctions at survey coordinates whose
// design points lie on the plane z = 10 + 0.01 x (from the survey origin):
// the contours are straight lines x = 100 (z − 10).
#include "junctionwork/contours/contours.h"

#include "junctionwork/model/controlpoint.h"
#include "junctionwork/model/cornermark.h"
#include "junctionwork/model/crosswayattr.h"
#include "junctionwork/model/crosswaycheck.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"

#include "boundarytest.h"
#include "crossjunction.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbents3.h"
#include "db/dbdict.h"
#include "db/dbsort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using boundarytest::At;
using boundarytest::At2;
using boundarytest::kX0;
using boundarytest::kY0;

double Plane(double x) {
    return 10 + 0.01 * x;
}

TEST(ContourRules, GridMethodsByTheAttributeList) {
    const struct {
        int index, method;
    } rows[] = {{0, 1}, {1, 0}, {2, 4}, {3, 2}, {7, 1}, {-1, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(junctionwork::GridMethodOfIndex(row.index), row.method) << row.index;
}

struct Drawn {
    AcDbObjectId id;
    double z = 0, width = 0;
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0; // from the origin
    bool closed = false;
    std::vector<AcGePoint2d> vertices; // from the origin
};

class ContourTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKKZD", L"PP-DL-JCKDGX", L"PP-DL-JCKBK", L"PP-DL-JCKPT", L"RROAD"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    void MakeJunction(std::initializer_list<std::pair<double, double>> outline) {
        m_boundary = Pline(outline, true, L"PP-DL-JCKBJ");
        WriteAttribute();
    }
    void WriteAttribute() {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(acdbOpenObject(e, m_boundary, AcDb::kForWrite), Acad::eOk);
        ASSERT_TRUE(m_attribute.WriteXdata(e));
        e->close();
    }
    // Control points on the plane 6 inside the corners of the box −10 … 50
    // by −10 … 40 (a block counts by the middle of its extents), so that
    // the contours 10.0 … 10.4 run at x 0 … 40.
    void PlaneControlPoints() {
        for (const auto& [x, y] : {std::pair{-4.0, -4.0}, {44.0, -4.0}, {44.0, 34.0}, {-4.0, 34.0}, {35.0, 15.0}})
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + y, Plane(x))));
    }
    std::vector<Drawn> Contours() {
        std::vector<Drawn> out;
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKDGX")) {
            AcDbPolyline* p = nullptr;
            if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) continue;
            Drawn d;
            d.id = id;
            d.z = p->elevation();
            p->getConstantWidth(d.width);
            d.closed = p->isClosed();
            d.xLow = d.yLow = 1e30;
            d.xHigh = d.yHigh = -1e30;
            for (unsigned i = 0; i < p->numVerts(); ++i) {
                AcGePoint2d v;
                p->getPointAt(i, v);
                v = AcGePoint2d(v.x - kX0, v.y - kY0);
                d.vertices.push_back(v);
                d.xLow = std::min(d.xLow, v.x);
                d.xHigh = std::max(d.xHigh, v.x);
                d.yLow = std::min(d.yLow, v.y);
                d.yHigh = std::max(d.yHigh, v.y);
            }
            p->close();
            out.push_back(d);
        }
        std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
            return std::fabs(a.xLow - b.xLow) > 1e-6 ? a.xLow < b.xLow : a.yLow < b.yLow;
        });
        return out;
    }
    std::vector<AcDbObjectId> Texts() { return suitetest::EntitiesOf<AcDbText>(Db(), L"PP-DL-JCKDGX"); }
    bool Run() {
        junctionwork::CCrosswayEntitySet set(m_boundary);
        EXPECT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        return junctionwork::CreateCrosswayContours(set);
    }
    bool Draw(const KVDem::ContourArray& nodes) {
        junctionwork::CCrosswayEntitySet set(m_boundary);
        EXPECT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        return junctionwork::DrawCrosswayContours(set, nodes);
    }
    static KVDem::Contour_Node Node(double z, std::initializer_list<std::pair<double, double>> points) {
        KVDem::Contour_Node node;
        node.m_dElevation = z;
        for (const auto& [x, y] : points)
            node.m_arrPoints.append(At2(x, y));
        return node;
    }
    AcDbObjectId m_boundary;
    junctionwork::CCrosswayAttribute m_attribute;
};

TEST_F(ContourTest, StraightContoursTrimmedToTheBoundary) {
    // A notch from the west side, x −10 … 25, y 10 … 20, cuts the contours at
    // x 0, 10 and 20 in two. Without and with the grid fitted over the
    // points: a plane stays a plane.
    for (int fit : {0, 1}) {
        SCOPED_TRACE(fit);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        m_attribute.m_nContourMethod = 1;
        m_attribute.m_nFitSurface = fit;
        // 52, so that no node of the fitted grid (1.24 apart) lies on a contour.
        MakeJunction({{-10, -10}, {52, -10}, {52, 40}, {-10, 40}, {-10, 20}, {25, 20}, {25, 10}, {-10, 10}});
        PlaneControlPoints();
        Printed();
        ASSERT_TRUE(Run());
        EXPECT_NE(Printed().find(L"\n最大高程:10.440，最小高程：9.960，等高距：0.100"), std::wstring::npos);
        const std::vector<Drawn> drawn = Contours();
        const struct {
            double x, yLow, yHigh;
        } parts[] = {{0, -4, 10}, {0, 20, 34}, {10, -4, 10}, {10, 20, 34}, {20, -4, 10}, {20, 20, 34},
                      {30, -4, 34}, {40, -4, 34}};
        ASSERT_EQ(drawn.size(), std::size(parts));
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const double x = parts[i].x;
            EXPECT_NEAR(drawn[i].xLow, x, 1e-6) << i;
            EXPECT_NEAR(drawn[i].xHigh, x, 1e-6) << i;
            EXPECT_NEAR(drawn[i].yLow, parts[i].yLow, 1e-6) << i;
            EXPECT_NEAR(drawn[i].yHigh, parts[i].yHigh, 1e-6) << i;
            EXPECT_NEAR(drawn[i].z, Plane(x), 1e-9) << i;
            // Every fifth from the lowest (10.0): only x 0 here.
            EXPECT_EQ(drawn[i].width, x == 0 ? junctionwork::kIndexContourWidth : 0.0) << i;
        }
        EXPECT_TRUE(Texts().empty()); // labels are off
    }
}

TEST_F(ContourTest, TooFewPointsKeepTheOldContours) {
    m_attribute.m_nContourMethod = 1;
    MakeJunction({{-10, -10}, {50, -10}, {50, 40}, {-10, 40}});
    const AcDbObjectId old = Pline({{0, 0}, {40, 0}}, false, L"PP-DL-JCKDGX");
    const struct {
        std::vector<std::pair<double, double>> points;
        bool made;
    } rows[] = {
        {{{-4, -4}, {44, -4}, {44, 34}}, false},
        {{{-4, -4}, {44, -4}, {44, 34}, {-4, 34}}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.points.size());
        for (const auto& [x, y] : row.points)
            ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + y, Plane(x))));
        Printed();
        EXPECT_EQ(Run(), row.made);
        const std::wstring printed = Printed();
        AcDbEntity* e = nullptr;
        const bool kept = acdbOpenObject(e, old, AcDb::kForRead) == Acad::eOk;
        if (kept) e->close();
        EXPECT_EQ(kept, !row.made);
        if (!row.made) {
            EXPECT_NE(printed.find(L"\n设计点只有3个"), std::wstring::npos) << printed;
            EXPECT_EQ(Contours().size(), 1u);
        } else {
            EXPECT_EQ(Contours().size(), 5u);
        }
        for (AcDbObjectId id : suitetest::EntitiesOf<AcDbBlockReference>(Db())) {
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
    }
}

// Points the fitted grid cannot be made of (here all on one line, which the
// cubic method cannot triangulate) are told with the reason, and the old contours stay: no
// contours are drawn from the points as if the grid had been made.
TEST_F(ContourTest, AGridThatCannotBeFittedIsToldAndKeepsTheOldContours) {
    m_attribute.m_nContourMethod = 1;
    m_attribute.m_nFitSurface = 1;
    MakeJunction({{-10, -10}, {50, -10}, {50, 40}, {-10, 40}});
    const AcDbObjectId old = Pline({{0, 0}, {40, 0}}, false, L"PP-DL-JCKDGX");
    for (const double x : {-4.0, 8.0, 20.0, 44.0})
        ASSERT_TRUE(junctionwork::InsertControlPointBlock(AcGePoint3d(kX0 + x, kY0 + x / 2, Plane(x))));
    Printed();
    EXPECT_FALSE(Run());
    const std::wstring printed = Printed();
    EXPECT_NE(printed.find(L"\n设计点不能插值成网格：4个不同的点都在第1个点（499996.000, 2999998.000）和第4个点"
                           L"（500044.000, 3000022.000）之间的一条直线上，按三次插值需要不在一条直线上的点，没有插值。"
                           L"请补测直线外的点。"),
              std::wstring::npos)
        << printed;
    EXPECT_EQ(printed.find(L"设计点只有"), std::wstring::npos) << printed;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForRead), Acad::eOk);
    e->close();
    EXPECT_EQ(Contours().size(), 1u);
}

TEST_F(ContourTest, DeclinedCalcLinesKeepTheOldContours) {
    m_attribute.m_nContourMethod = 0;
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    const AcDbObjectId old = Pline({{0, 0}, {40, 0}}, false, L"PP-DL-JCKDGX");
    Script(L"no");
    EXPECT_FALSE(Run());
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, old, AcDb::kForRead), Acad::eOk);
    e->close();
}

TEST_F(ContourTest, IndexContoursAndReadableLabelsOverWipeouts) {
    // Contours running east to west, 0.1 apart from the lowest; the junction
    // counts its index contours from the lowest one, not from elevation 0.
    const struct {
        double lowest;
        std::vector<double> index;
    } rows[] = {{10.05, {10.05, 10.55, 11.05}}, {5.02, {5.02, 5.52, 6.02}}, {10.2, {10.2, 10.7, 11.2}}};
    m_attribute.m_bLabelContours = true;
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lowest);
        for (AcDbObjectId id : suitetest::Entities(Db())) {
            if (id == m_boundary) continue;
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        KVDem::ContourArray nodes;
        for (int k = 0; k < 12; ++k)
            nodes.Add(Node(row.lowest + 0.1 * k, {{40, 2.0 + 2.5 * k}, {0, 2.0 + 2.5 * k}}));
        ASSERT_TRUE(Draw(nodes));
        const std::vector<Drawn> drawn = Contours();
        ASSERT_EQ(drawn.size(), 12u);
        for (const Drawn& d : drawn) {
            const bool index = std::any_of(row.index.begin(), row.index.end(),
                                           [&](double z) { return std::fabs(z - d.z) < 1e-9; });
            EXPECT_EQ(d.width, index ? junctionwork::kIndexContourWidth : 0.0) << d.z;
        }
        const std::vector<AcDbObjectId> texts = Texts();
        ASSERT_EQ(texts.size(), 12u);
        const std::vector<AcDbObjectId> wipeouts = suitetest::EntitiesOf<AcDbWipeout>(Db(), L"PP-DL-JCKDGX");
        ASSERT_EQ(wipeouts.size(), 12u);
        for (AcDbObjectId id : texts) {
            AcDbText* text = nullptr;
            ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
            EXPECT_NEAR(text->rotation(), 0, 1e-9);
            // Centred at the middle of its contour, x 20.
            EXPECT_NEAR(text->alignmentPoint().x - kX0, 20, 1e-6);
            AcDbObjectIdArray groups;
            ASSERT_TRUE(DL::GroupBelongTo(text, groups));
            AcDbSortentsTable* order = DL::get_sortents_table_of(text);
            text->close();
            AcDbGroup* group = nullptr;
            ASSERT_EQ(acdbOpenObject(group, groups[0], AcDb::kForRead), Acad::eOk);
            AcDbObjectIdArray members;
            group->allEntityIds(members);
            group->close();
            ASSERT_EQ(members.length(), 2);
            const AcDbObjectId wipeout = members[0] == id ? members[1] : members[0];
            EXPECT_NE(std::find(wipeouts.begin(), wipeouts.end(), wipeout), wipeouts.end());
            // The wipeout is drawn below its text.
            ASSERT_NE(order, nullptr);
            AcDbObjectIdArray drawOrder;
            order->getFullDrawOrder(drawOrder);
            order->close();
            int below = -1, above = -1;
            ASSERT_TRUE(drawOrder.find(wipeout, below));
            ASSERT_TRUE(drawOrder.find(id, above));
            EXPECT_LT(below, above);
        }
    }
}

TEST_F(ContourTest, ConcaveBoundaryLabelsTheLastPartKept) {
    // A notch from the west side, x −5 … 25, y 10 … 20: the contours at x 0,
    // 10 and 20 leave the junction and come back; x 30 runs through; one at
    // x 60 lies wholly outside.
    m_attribute.m_bLabelContours = true;
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}, {-5, 20}, {25, 20}, {25, 10}, {-5, 10}});
    KVDem::ContourArray nodes;
    for (double x : {0.0, 10.0, 20.0, 30.0, 60.0})
        nodes.Add(Node(Plane(x), {{x, -10}, {x, 40}}));
    ASSERT_TRUE(Draw(nodes));
    const std::vector<Drawn> drawn = Contours();
    ASSERT_EQ(drawn.size(), 7u);
    const std::vector<AcDbObjectId> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    for (double x : {0.0, 10.0, 20.0, 30.0}) {
        SCOPED_TRACE(x);
        std::vector<const Drawn*> parts;
        for (const Drawn& d : drawn)
            if (std::fabs(d.xLow - x) < 1e-6) parts.push_back(&d);
        ASSERT_EQ(parts.size(), x == 30 ? 1u : 2u);
        const Drawn* last = *std::max_element(parts.begin(), parts.end(), [](const Drawn* a, const Drawn* b) {
            return a->id.handle() < b->id.handle();
        });
        int labels = 0;
        for (AcDbObjectId id : texts) {
            AcDbText* text = nullptr;
            ASSERT_EQ(acdbOpenObject(text, id, AcDb::kForRead), Acad::eOk);
            const AcGePoint3d at = text->alignmentPoint();
            text->close();
            if (std::fabs(at.x - kX0 - x) > 1e-6) continue;
            ++labels;
            const double middle = (last->yLow + last->yHigh) / 2;
            EXPECT_NEAR(at.y - kY0, middle, 1e-6);
        }
        EXPECT_EQ(labels, 1);
    }
}

TEST_F(ContourTest, RigidPavementStraightWithinBoards) {
    m_attribute.m_nPavement = 0;
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    KVDem::ContourArray nodes;
    nodes.Add(Node(10, {{-10, 5}, {5, 8}, {15, 2}, {25, 8}, {35, 2}, {50, 5}}));
    Printed();
    EXPECT_FALSE(Draw(nodes));
    EXPECT_NE(Printed().find(L"\n刚性路面没有划分板块不能生成等高线!!!"), std::wstring::npos);
    EXPECT_TRUE(Contours().empty());

    for (double x : {10.0, 20.0, 30.0})
        Line(x, -5, x, 35, L"PP-DL-JCKBK");
    ASSERT_TRUE(Draw(nodes));
    std::vector<Drawn> drawn = Contours();
    ASSERT_EQ(drawn.size(), 1u);
    // Only the crossings with the boundary and the board lines are left.
    std::vector<double> xs;
    for (const AcGePoint2d& v : drawn[0].vertices)
        xs.push_back(v.x);
    std::sort(xs.begin(), xs.end());
    const std::vector<double> expected{-5, 10, 20, 30, 45};
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-6) << i;
}

TEST_F(ContourTest, RigidRingsClosedAwayFromBoardLines) {
    m_attribute.m_nPavement = 0;
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    for (double x : {10.0, 20.0, 30.0})
        Line(x, -5, x, 35, L"PP-DL-JCKBK");
    const struct {
        const char* what;
        std::vector<std::pair<double, double>> ring;
        bool closed;
        std::size_t vertices;
    } rows[] = {
        {"inside one board", {{32, 13}, {37, 13}, {37, 17}, {32, 17}, {32, 13}}, true, 4},
        {"across two board lines, joint in a board",
         {{15, 11}, {20, 12}, {22, 15}, {20, 18}, {15, 19}, {10, 18}, {8, 15}, {10, 12}, {15, 11}},
         true,
         4},
        {"joint on a board line",
         {{10, 12}, {15, 11}, {20, 12}, {22, 15}, {20, 18}, {15, 19}, {10, 18}, {8, 15}, {10, 12}},
         false,
         5},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const Drawn& d : Contours()) {
            AcDbEntity* e = nullptr;
            ASSERT_EQ(acdbOpenObject(e, d.id, AcDb::kForWrite), Acad::eOk);
            e->erase();
            e->close();
        }
        KVDem::Contour_Node node;
        node.m_dElevation = 10;
        for (const auto& [x, y] : row.ring)
            node.m_arrPoints.append(At2(x, y));
        KVDem::ContourArray nodes;
        nodes.Add(node);
        junctionwork::CCrosswayEntitySet set(m_boundary);
        ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
        ASSERT_TRUE(junctionwork::DrawCrosswayContours(set, nodes));
        junctionwork::CloseRigidContours(set);
        const std::vector<Drawn> drawn = Contours();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].closed, row.closed);
        EXPECT_EQ(drawn[0].vertices.size(), row.vertices);
        if (std::string(row.what) == "inside one board") {
            // The ring keeps its four corners.
            for (const AcGePoint2d corner : {AcGePoint2d(32, 13), AcGePoint2d(37, 13), AcGePoint2d(37, 17), AcGePoint2d(32, 17)})
                EXPECT_TRUE(std::any_of(drawn[0].vertices.begin(), drawn[0].vertices.end(), [&](const AcGePoint2d& v) {
                    return std::hypot(v.x - corner.x, v.y - corner.y) < 1e-6;
                })) << corner.x << "," << corner.y;
        }
    }
}

TEST_F(ContourTest, FitSurfaceGridCoversTheBoundarysExtents) {
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    AcGePoint3dArray few, grid;
    few.append(AcGePoint3d(kX0, kY0, 10));
    few.append(AcGePoint3d(kX0 + 1, kY0, 10));
    EXPECT_FALSE(junctionwork::FitSurfaceGrid(set, few, grid, 1, 10));
    EXPECT_EQ(grid.length(), 2);

    AcGePoint3dArray plane;
    for (const auto& [x, y] : {std::pair{-10.0, -10.0}, {50.0, -10.0}, {50.0, 40.0}, {-10.0, 40.0}, {20.0, 15.0}})
        plane.append(AcGePoint3d(kX0 + x, kY0 + y, Plane(x)));
    for (int method : {0, 1, 2, 4}) {
        SCOPED_TRACE(method);
        ASSERT_TRUE(junctionwork::FitSurfaceGrid(set, plane, grid, method, 10));
        // Ten cells along the longer side (50): 11 × 9 nodes 5 apart.
        ASSERT_EQ(grid.length(), 99);
        for (int i = 0; i < grid.length(); ++i) {
            const double x = grid[i].x - kX0, y = grid[i].y - kY0;
            EXPECT_GE(x, -5 - 1e-9);
            EXPECT_LE(x, 45 + 1e-9);
            EXPECT_GE(y, -5 - 1e-9);
            EXPECT_LE(y, 35 + 1e-9);
            // Linear and cubic reproduce a plane (nearest and v4 do not).
            if (method < 2) EXPECT_NEAR(grid[i].z, Plane(x), 1e-6) << x << "," << y;
        }
    }
}

TEST_F(ContourTest, DiscretisedContoursAtTheSpacing) {
    MakeJunction({{-5, -5}, {45, -5}, {45, 35}, {-5, 35}});
    const AcDbObjectId a = Pline({{0, 0}, {40, 0}}, false, L"PP-DL-JCKDGX");
    const AcDbObjectId b = Pline({{0, 10}, {0, 22}}, false, L"PP-DL-JCKDGX");
    for (const auto& [id, z] : {std::pair{a, 10.0}, {b, 10.5}}) {
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
        p->setElevation(z);
        p->close();
    }
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    AcGePoint3dArray points;
    ASSERT_EQ(junctionwork::DiscretiseContours(set, 4, points), 0);
    // 10 parts of the 40 m contour, 3 of the 12 m one.
    ASSERT_EQ(points.length(), 11 + 4);
    int high = 0;
    for (int i = 0; i < points.length(); ++i)
        if (std::fabs(points[i].z - 10.5) < 1e-9) ++high;
    EXPECT_EQ(high, 4);
}

TEST_F(ContourTest, CommandDrawsTheChosenJunctionsContours) {
    m_attribute.m_nContourMethod = 1;
    m_attribute.m_bLabelContours = true;
    MakeJunction({{-10, -10}, {50, -10}, {50, 40}, {-10, 40}});
    PlaneControlPoints();
    acdbSetWipeoutFrames(true);
    EXPECT_EQ(Eval(L"(dljck_createcontour)"), L"T");
    EXPECT_EQ(Contours().size(), 5u);
    EXPECT_EQ(Texts().size(), 5u);
    EXPECT_FALSE(acdbWipeoutFrames());
}

// Without calculation lines the junction's automatic design gives the points
// when the user agrees.
class GeneratedDesignContourTest : public crossjunction::CrossJunctionTest {};

TEST_F(GeneratedDesignContourTest, AgreedDesignPointsGiveContours) {
    KV::CreateLayer(L"PP-DL-JCKDGX", L"Continuous", 7, false);
    AcGePoint3dArray design;
    {
        junctionwork::CCrosswayCheck check(&m_attribute, m_boundary, m_ridges);
        ASSERT_TRUE(check.GenerateDesignPoints(design, false));
    }
    double high = -1e30, low = 1e30;
    for (int i = 0; i < design.length(); ++i) {
        high = std::max(high, design[i].z);
        low = std::min(low, design[i].z);
    }
    junctionwork::CCrosswayEntitySet set(m_boundary);
    ASSERT_EQ(set.Load(m_boundary, AcGePoint3dArray()), Acad::eOk);
    Script(L"yes");
    Printed();
    ASSERT_TRUE(junctionwork::CreateCrosswayContours(set));
    EXPECT_NE(Printed().find(platform::Format(L"\n最大高程:%.3f，最小高程：%.3f，等高距：0.100", high, low)),
              std::wstring::npos);
    // No calculation line is drawn; contours between 8.8 and 10 are.
    EXPECT_TRUE(suitetest::EntitiesOf<AcDbLine>(Db(), L"PP-DL-JCKJSX").empty());
    const std::vector<AcDbObjectId> contours = suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKDGX");
    ASSERT_FALSE(contours.empty());
    for (AcDbObjectId id : contours) {
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForRead), Acad::eOk);
        EXPECT_GE(p->elevation(), low);
        EXPECT_LE(p->elevation(), high);
        p->close();
    }
}

} // namespace
