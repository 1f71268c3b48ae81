// Draping on tilted-plane surfaces z = 0.1 x + 5 (x local) at survey
// coordinates: lines follow the edges they cross, arcs become helices
// between crossings, a walk leaving the surface stops there, closed and
// interrupted outlines, a long arc over a fine grid, and the feature lines
// redrawn in the drawing.
#include "sitemodel/model/drape.h"
#include "sitemodel/model/surface.h"

#include "dbframe/dbutil.h"
#include "testkit/drawing.h"

#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace drape_test {

constexpr double kX = 500000.0, kY = 3000000.0;
constexpr double kPi = 3.141592653589793;
// How closely elevations and positions are checked.
constexpr double kTol = 1e-6;

double Plane(double dx) {
    return 0.1 * dx + 5.0;
}

// A grid of n by m cells of the given size on the plane.
void Grid(Tin& tin, int n, int m, double size) {
    AcGePoint3dArray points;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= m; ++j)
            points.append(AcGePoint3d(kX + i * size, kY + j * size, Plane(i * size)));
    CTerrainPoint last;
    AcArray<int> status;
    ASSERT_EQ(tin.InsertPoints(points, last, status, nullptr), 1);
}

AcDbPolyline* Outline(std::initializer_list<AcGePoint2d> local, bool closed, double bulge = 0.0) {
    auto* polyline = new AcDbPolyline();
    for (const AcGePoint2d& p : local)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(kX + p.x, kY + p.y), bulge);
    polyline->setClosed(closed);
    return polyline;
}

void ExpectOnPlane(const AcGePoint3d& p) {
    EXPECT_NEAR(p.z, Plane(p.x - kX), kTol) << p.x - kX << "," << p.y - kY;
}

class DrapeTest : public suitetest::DrawingTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"sitemodel"}; }
    void TearDown() override {
        for (CCivilDbFeatureLine* line : m_lines)
            delete line;
        DrawingTest::TearDown();
    }
    AcArray<CCivilDbFeatureLine*> m_lines;
};

// Every inner vertex lies on an edge of the triangulation, every vertex on
// the plane.
TEST_F(DrapeTest, AStraightLineBecomesLinesBetweenTheEdgesItCrosses) {
    Tin tin;
    Grid(tin, 2, 1, 10.0);
    std::unique_ptr<AcDbPolyline> line(Outline({{1, 5}, {19, 4}}, false));
    sitemodel::DrapePolyline(*line, tin, m_lines);
    ASSERT_EQ(m_lines.length(), 1);
    AcArray<CCivilGeCurve3d*> members;
    m_lines[0]->Curve().GetCurves(members);
    ASSERT_GE(members.length(), 3);
    for (int i = 0; i < members.length(); ++i) {
        ASSERT_NE(dynamic_cast<CCivilGeLineSeg3d*>(members[i]), nullptr);
        ExpectOnPlane(members[i]->StartPoint());
        ExpectOnPlane(members[i]->EndPoint());
        if (i == 0) continue;
        TinLocation at;
        ASSERT_TRUE(tin.Locate(members[i]->StartPoint().x, members[i]->StartPoint().y, at));
        EXPECT_NE(at.GetKind(), 0) << i; // on an edge or a vertex, not inside a face
    }
    EXPECT_NEAR(members.first()->StartPoint().x, kX + 1.0, kTol);
    EXPECT_NEAR(members.last()->EndPoint().x, kX + 19.0, kTol);
}

TEST_F(DrapeTest, AnArcInsideOneTriangleIsOneHelixBetweenTheSurfaceElevations) {
    Tin tin;
    Grid(tin, 1, 1, 100.0);
    // A small arc near the lower left corner, well inside one of the two faces.
    const AcGeCircArc2d arc(AcGePoint2d(kX + 20, kY + 10), 5.0, 0.0, kPi / 3.0);
    CCivilGeCompositeCurve3d chain;
    ASSERT_TRUE(sitemodel::DrapeArc(tin, arc, chain));
    ASSERT_EQ(chain.Count(), 1);
    const AcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    ExpectOnPlane(chain.StartPoint());
    ExpectOnPlane(chain.EndPoint());
    EXPECT_NEAR(chain.StartPoint().x, s.x, kTol);
    EXPECT_NEAR(chain.EndPoint().y, e.y, kTol);
}

// The walk stops at the last crossing the surface locates; one helix joins
// it to the arc's end.
TEST_F(DrapeTest, AnArcLeavingTheSurfaceEndsWithOneHelixToItsEnd) {
    Tin tin;
    Grid(tin, 4, 4, 5.0);
    // From (15, 2) round through x = 23, beyond the surface's side x = 20.
    const AcGeCircArc2d arc(AcGePoint2d(kX + 15, kY + 10), 8.0, -kPi / 2.0, kPi / 2.0);
    CCivilGeCompositeCurve3d chain;
    ASSERT_TRUE(sitemodel::DrapeArc(tin, arc, chain));
    ASSERT_GE(chain.Count(), 2);
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    for (const CCivilGeCurve3d* member : members)
        EXPECT_NE(dynamic_cast<const CCivilGeHelixSeg*>(member), nullptr);
    const AcGePoint2d end = arc.endPoint();
    EXPECT_NEAR(chain.EndPoint().x, end.x, kTol);
    EXPECT_NEAR(chain.EndPoint().y, end.y, kTol);
    // Every joint before the last lies on the surface, at its elevation.
    for (int i = 0; i + 1 < members.length(); ++i)
        ExpectOnPlane(members[i]->EndPoint());
    // The last joint is on the surface's border (x = 20).
    EXPECT_NEAR(members.last()->StartPoint().x, kX + 20.0, kTol);
}

TEST_F(DrapeTest, AClosedOutlineGivesOneClosedLineAndAHoleSeveral) {
    Tin tin;
    Grid(tin, 4, 4, 10.0);
    std::unique_ptr<AcDbPolyline> square(Outline({{5, 5}, {35, 5}, {35, 35}, {5, 35}}, true));
    sitemodel::DrapePolyline(*square, tin, m_lines);
    ASSERT_EQ(m_lines.length(), 1);
    EXPECT_TRUE(m_lines[0]->IsClosed());
    EXPECT_NEAR(m_lines[0]->Length(), 4 * 30.0 * std::sqrt(1.0), 2.0); // plan 120, the grade adds a little

    // A hole across the square's lower side interrupts it.
    AcGePoint3dArray hole;
    for (const AcGePoint2d& p : {AcGePoint2d(15, 0), AcGePoint2d(25, 0), AcGePoint2d(25, 10), AcGePoint2d(15, 10)})
        hole.append(AcGePoint3d(kX + p.x, kY + p.y, Plane(p.x)));
    ASSERT_EQ(tin.AddBoundary(hole, 1, 1, 1, nullptr), 1);
    AcArray<CCivilDbFeatureLine*> interrupted;
    sitemodel::DrapePolyline(*square, tin, interrupted);
    EXPECT_EQ(interrupted.length(), 1); // the two ends of the gap meet round the square
    for (CCivilDbFeatureLine* line : interrupted) {
        EXPECT_FALSE(line->IsClosed());
        m_lines.append(line);
    }
}

// Thousands of triangles along one arc: the walk is a loop (changed).
TEST_F(DrapeTest, ALongArcOverAFineGridDrapesCompletely) {
    Tin tin;
    Grid(tin, 200, 200, 1.0);
    const AcGeCircArc2d arc(AcGePoint2d(kX + 100, kY + 100), 95.0, 0.1, 6.0);
    CCivilGeCompositeCurve3d chain;
    ASSERT_TRUE(sitemodel::DrapeArc(tin, arc, chain));
    EXPECT_GT(chain.Count(), 1000);
    const AcGePoint2d end = arc.endPoint();
    EXPECT_NEAR(chain.EndPoint().x, end.x, kTol);
    EXPECT_NEAR(chain.EndPoint().y, end.y, kTol);
    // The joints lie on the surface.
    AcArray<CCivilGeCurve3d*> members;
    chain.GetCurves(members);
    for (int i = 0; i + 1 < members.length(); i += 97)
        ExpectOnPlane(members[i]->EndPoint());
}

// A line and a quarter helix: three vertices, bulges 0 and tan(π/8),
// negated for a clockwise helix.
TEST_F(DrapeTest, CurveToPolylineGivesTheBulgesOfTheMembers) {
    for (bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise);
        CCivilGeCompositeCurve3d chain;
        chain.AppendLine(AcGePoint3d(kX - 10, kY - 10, 0), AcGePoint3d(kX, kY - 10, 0));
        if (clockwise)
            chain.AppendHelix(AcGePoint2d(kX, kY - 20), 10.0, kPi / 2.0, 0.0, 0.0, 1.0, true);
        else
            chain.AppendHelix(AcGePoint2d(kX, kY), 10.0, -kPi / 2.0, 0.0, 0.0, 1.0, false);
        AcDbPolyline* polyline = nullptr;
        AcGePoint3dArray points;
        ASSERT_TRUE(sitemodel::CurveToPolyline(chain, polyline, points));
        std::unique_ptr<AcDbPolyline> owned(polyline);
        ASSERT_EQ(polyline->numVerts(), 3u);
        ASSERT_EQ(points.length(), 3);
        EXPECT_NEAR(points[2].z, 1.0, kTol);
        double bulge = 1.0;
        polyline->getBulgeAt(0, bulge);
        EXPECT_EQ(bulge, 0.0);
        polyline->getBulgeAt(1, bulge);
        EXPECT_NEAR(bulge, (clockwise ? -1.0 : 1.0) * std::tan(kPi / 8.0), kTol);
    }
    CCivilGeCompositeCurve3d empty;
    AcDbPolyline* none = reinterpret_cast<AcDbPolyline*>(1);
    AcGePoint3dArray points;
    EXPECT_FALSE(sitemodel::CurveToPolyline(empty, none, points));
    EXPECT_EQ(none, nullptr);
}

// In the drawing: the first piece keeps the feature line's id, further
// pieces are added; all on the feature-line layer.
TEST_F(DrapeTest, FeatureLinesAreRedrawnOverASurfaceInTheDrawing) {
    auto* surface = new CCivilDbSurfaceTin();
    surface->setDatabaseDefaults(Db());
    AcGePoint3dArray points;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            points.append(AcGePoint3d(kX + i * 10.0, kY + j * 10.0, Plane(i * 10.0)));
    surface->InsertPoints(points);
    AcGePoint3dArray hole;
    for (const AcGePoint2d& p : {AcGePoint2d(15, 15), AcGePoint2d(25, 15), AcGePoint2d(25, 25), AcGePoint2d(15, 25)})
        hole.append(AcGePoint3d(kX + p.x, kY + p.y, Plane(p.x)));
    surface->AddBoundary(hole, 1, 1, 1);
    AcDbObjectId surfaceId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(surface, surfaceId, Db()), Acad::eOk);

    auto* line = new CCivilDbFeatureLine();
    AcArray<AcGePoint3d> along;
    along.append(AcGePoint3d(kX + 5, kY + 20, 0));
    along.append(AcGePoint3d(kX + 35, kY + 20, 0));
    line->CreateFromPoints(along);
    line->setDatabaseDefaults(Db());
    AcDbObjectId lineId;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, lineId, Db()), Acad::eOk);
    const AcDbHandle handle = lineId.handle();

    AcDbObjectIdArray ids;
    ids.append(lineId);
    ASSERT_EQ(sitemodel::DrapeFeatureLines(surfaceId, ids), Acad::eOk);
    CCivilDbFeatureLine* first = nullptr;
    ASSERT_EQ(acdbOpenObject(first, lineId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(first->objectId().handle(), handle);
    EXPECT_EQ(std::wstring(first->layer().kwszPtr()), L"要素线");
    EXPECT_NEAR(first->Curve().StartPoint().x, kX + 5.0, kTol);
    ExpectOnPlane(first->Curve().EndPoint());
    EXPECT_LT(first->Curve().EndPoint().x, kX + 15.0 + kTol); // stops at the hole
    first->close();
    // The piece beyond the hole is a further feature line in model space.
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForRead), Acad::eOk);
    blocks->close();
    AcDbBlockTableRecordIterator* it = nullptr;
    model->newIterator(it);
    int lines = 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* ent = nullptr;
        if (it->getEntity(ent, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* piece = CCivilDbFeatureLine::cast(ent)) {
            ++lines;
            if (piece->objectId() != lineId) {
                EXPECT_NEAR(piece->Curve().EndPoint().x, kX + 35.0, kTol);
                EXPECT_EQ(std::wstring(piece->layer().kwszPtr()), L"要素线");
            }
        }
        ent->close();
    }
    delete it;
    model->close();
    EXPECT_EQ(lines, 2);

    EXPECT_EQ(sitemodel::DrapeFeatureLines(AcDbObjectId(), ids), Acad::eNullObjectId);
}

} // namespace drape_test
