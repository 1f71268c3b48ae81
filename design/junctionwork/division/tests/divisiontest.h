// Small junctions for the board division tests, at survey coordinates: a
// four-leg crossroads (roads along x and y 13 wide, kerb returns of radius
// 8, legs out to 31, straight ridge lines at right angles out to 32) and
// the board lines a step leaves, read back in plan from the survey origin.
#pragma once

#include "junctiontest.h"

#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvesplit.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace divisiontest {

using junctiontest::kX0;
using junctiontest::kY0;

inline AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
inline std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

// The crossroads' measures.
inline constexpr double kHalfWidth = 6.5;
inline constexpr double kKerbRadius = 8;
inline constexpr double kLeg = 31;
inline constexpr double kRidgeEnd = 32;
// The kerb return's middle: 14.5 - 8 / sqrt 2 from each road's centre.
inline const double kKerbMid = kHalfWidth + kKerbRadius - kKerbRadius / std::sqrt(2.0);

// A board line in plan from the survey origin.
struct Board {
    AcGePoint3d a, b;
    bool Horizontal() const { return std::fabs(a.y - b.y) < 1e-6; }
    bool Vertical() const { return std::fabs(a.x - b.x) < 1e-6; }
};

class DivisionTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", L"PP-DL-JCKBK", L"PP-DL-JCKPT", L"PP-COM", L"RROAD", L"ROAD-1", L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    static AcDbObjectId Line(double x1, double y1, double x2, double y2, const wchar_t* layer) {
        return Add(new AcDbLine(At(x1, y1), At(x2, y2)), layer);
    }
    // A closed polyline through the points; each point's bulge to the next.
    static AcDbPolyline* Polygon(std::initializer_list<std::pair<std::pair<double, double>, double>> points) {
        auto* pline = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& [p, bulge] : points)
            pline->addVertexAt(i++, AcGePoint2d(kX0 + p.first, kY0 + p.second), bulge);
        pline->setClosed(true);
        return pline;
    }
    static AcDbPolyline* Square(double x0, double y0, double x1, double y1) {
        return Polygon({{{x0, y0}, 0}, {{x1, y0}, 0}, {{x1, y1}, 0}, {{x0, y1}, 0}});
    }
    // The crossroads' boundary: from the right leg's lower corner round
    // anticlockwise, each kerb return a quarter arc bending inwards.
    static AcDbPolyline* CrossBoundary(double l = kLeg) {
        const double h = kHalfWidth, c = kHalfWidth + kKerbRadius;
        const double b = -std::tan(M_PI / 8);
        return Polygon({{{l, -h}, 0}, {{l, h}, 0}, {{c, h}, b}, {{h, c}, 0}, {{h, l}, 0}, {{-h, l}, 0}, {{-h, c}, b},
                        {{-c, h}, 0}, {{-l, h}, 0}, {{-l, -h}, 0}, {{-c, -h}, b}, {{-h, -c}, 0}, {{-h, -l}, 0},
                        {{h, -l}, 0}, {{h, -c}, b}, {{c, -h}, 0}});
    }
    AcDbObjectId m_boundary, m_ridge1, m_ridge2;
    // The crossroads in the drawing: its boundary and its two ridge lines.
    void Crossroads() {
        m_boundary = Add(CrossBoundary(), L"PP-DL-JCKBJ");
        m_ridge1 = Line(-kRidgeEnd, 0, kRidgeEnd, 0, L"RROAD");
        m_ridge2 = Line(0, -kRidgeEnd, 0, kRidgeEnd, L"RROAD");
    }
    static AcGePoint3dArray KerbMids() {
        AcGePoint3dArray points;
        for (const auto& [sx, sy] : {std::pair{1, 1}, {-1, 1}, {-1, -1}, {1, -1}})
            points.append(At(sx * kKerbMid, sy * kKerbMid));
        return points;
    }
    // The board lines as plan segments from the origin (curves by their ends).
    std::vector<Board> Boards() {
        std::vector<Board> boards;
        suitetest::ForEachEntity<AcDbCurve>(
            Db(),
            [&](const AcDbCurve& c) {
                AcGePoint3d a, b;
                c.getStartPoint(a);
                c.getEndPoint(b);
                boards.push_back({AcGePoint3d(a.x - kX0, a.y - kY0, 0), AcGePoint3d(b.x - kX0, b.y - kY0, 0)});
            },
            suitetest::EntityFilter().Layer(L"PP-DL-JCKBK"));
        return boards;
    }
    // The point lies inside the drawing's boundary or on it.
    bool InsideBoundary(const AcGePoint3d& plan) {
        AcDbCurve* boundary = nullptr;
        if (acdbOpenObject(boundary, m_boundary, AcDb::kForRead) != Acad::eOk) return false;
        const AcGePoint3d at(plan.x + kX0, plan.y + kY0, 0);
        AcGePoint3d on;
        boundary->getClosestPointTo(at, on);
        const bool inside = CurvePub::IsInsideCurve(boundary, at) != 0 || on.distanceTo(at) < 1e-6;
        boundary->close();
        return inside;
    }
    size_t Count(const wchar_t* layer) { return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer)).size(); }
};

} // namespace divisiontest
