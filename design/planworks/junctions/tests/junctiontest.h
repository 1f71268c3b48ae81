// The junction fixture: road "K" staked 0 to 1000 along x on "Axis" with its
// edges at ±7.5; a crossing road to the left at stake 500, its edges x = 490
// and x = 510 from the kerb returns up to y = 100, the kerb arcs of radius 10
// down to the main road's edge, all on "XRoad"; a construction boundary line
// across it at y = 40.
#pragma once

#include "plantest.h"

#include "planworks/junctions/crossearth.h"
#include "planworks/junctions/crossway.h"

#include "drafting/oxdata.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "trimesh/tin.h"

#include <fstream>
#include <iterator>
#include <numbers>
#include <string>

namespace junctiontest {

using plantest::P;

// The bytes of a file of the sandbox.
inline std::string FileBytes(const std::wstring& path) {
    std::ifstream in(suitetest::Native(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class JunctionTest : public plantest::PlanBoxTest {
protected:
    void SetUp() override {
        PlanBoxTest::SetUp();
        for (const wchar_t* layer : {L"XRoad", L"PP-DX-PT", planworks::kJunctionBoundaryLayer,
                                     planworks::kJunctionPointLayer})
            AddLayer(layer);
        m_axis = StakedAxis(P(0, 0), P(1000, 0), 0, 1000);
        Line(P(0, 7.5), P(480, 7.5), L"XRoad");
        Line(P(520, 7.5), P(1000, 7.5), L"XRoad");
        m_leftEdge = Line(P(490, 17.5), P(490, 100), L"XRoad");
        m_rightEdge = Line(P(510, 17.5), P(510, 100), L"XRoad");
        m_leftArc = Arc(P(480, 17.5), 10, -std::numbers::pi / 2, 0);
        m_rightArc = Arc(P(520, 17.5), 10, std::numbers::pi, 3 * std::numbers::pi / 2);
        m_boundaryLine = Line(P(480, 40), P(520, 40));
        planworks::GetCrossEarthInput().SetFiles(L"", L"", L"", L"");
        planworks::GetCrossEarthInput().SetStakeCode(L"K");
        planworks::GetCrossEarthInput().Reload();
    }
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double from, double to) {
        auto* arc = new AcDbArc(centre, radius, from, to);
        arc->setLayer(L"XRoad");
        AcDbObjectId id;
        EXPECT_EQ(DL::postToDatabase(arc, true, id), Acad::eOk);
        return id;
    }
    static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
        AcDbObjectIdArray out;
        for (AcDbObjectId id : ids)
            out.append(id);
        return out;
    }
    // The left side of the junction at 500 built from the fixture's edges.
    std::unique_ptr<planworks::CRoadCrosswayImp> LeftJunction() {
        auto junction = std::make_unique<planworks::CRoadCrosswayImp>();
        junction->SetStakeCode(L"K");
        junction->SetCentreStake(500);
        EXPECT_TRUE(junction->DefineSideByLine(m_boundaryLine, Ids({m_leftEdge, m_leftArc}),
                                               Ids({m_rightEdge, m_rightArc})));
        return junction;
    }
    // A survey point of the terrain at (x, y) from the origin.
    void TerrainPoint(double x, double y, double z) {
        auto* point = new AcDbPoint(P(x, y));
        point->setLayer(L"PP-DX-PT");
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(point, true, id), Acad::eOk);
        ASSERT_TRUE(OxData(id).SetxData(L"ZRBG", 1040, z));
    }
    // Flat terrain at z over the square around the junction.
    void FlatTerrain(double z) {
        for (double x : {300.0, 700.0})
            for (double y : {-200.0, 300.0})
                TerrainPoint(x, y, z);
        planworks::GetCrossEarthInput().Reload();
    }
    // The plan area of the closed boundary (shoelace, independent of the
    // kernel).
    static double PolygonArea(const AcGePoint3dArray& points) {
        double twice = 0;
        const int n = points.length();
        for (int i = 0; i < n; ++i) {
            const AcGePoint3d& a = points[i];
            const AcGePoint3d& b = points[(i + 1) % n];
            twice += (a.x - kE0) * (b.y - kN0) - (b.x - kE0) * (a.y - kN0);
        }
        return std::fabs(twice) / 2;
    }
    static double Perimeter(const AcGePoint3dArray& points) {
        double length = 0;
        const int n = points.length();
        for (int i = 0; i < n; ++i)
            length += points[i].distanceTo(points[(i + 1) % n]);
        return length;
    }
    static constexpr double kE0 = plantest::kE, kN0 = plantest::kN;

    AcDbObjectId m_axis, m_leftEdge, m_rightEdge, m_leftArc, m_rightArc, m_boundaryLine;
};

} // namespace junctiontest
