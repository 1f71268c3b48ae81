// Small drawings for the boundary tests: lines, arcs and polylines at survey
// coordinates on the road layers, and the module loaded for its commands.
#pragma once

#include "junctiontest.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace boundarytest {

using junctiontest::kX0;
using junctiontest::kY0;

inline AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kX0 + x, kY0 + y, 0);
}
inline AcGePoint2d At2(double x, double y) {
    return AcGePoint2d(kX0 + x, kY0 + y);
}
// A prompt's answer: the point at (x, y) from the survey origin.
inline std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}

class BoundaryTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"ROAD", L"AXIS", L"PP-DL-JCKBJ", L"OTHER"})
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
    static AcDbObjectId Arc(double cx, double cy, double r, double fromDeg, double toDeg, const wchar_t* layer) {
        const double k = M_PI / 180;
        return Add(new AcDbArc(At(cx, cy), r, fromDeg * k, toDeg * k), layer);
    }
    static AcDbObjectId Pline(std::initializer_list<std::pair<double, double>> points, bool closed,
                              const wchar_t* layer) {
        auto* pline = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& [x, y] : points)
            pline->addVertexAt(i++, At2(x, y));
        pline->setClosed(closed);
        return Add(pline, layer);
    }
    // A kerb return of radius 10 at the corner (sx, sy) of two roads 15
    // wide: the edge along the x road, the arc, the edge along the y road,
    // out to 50 from the centre.
    static void Corner(int sx, int sy) {
        Line(sx * 50, sy * 7.5, sx * 17.5, sy * 7.5, L"ROAD");
        const double from = sx > 0 ? (sy > 0 ? 180 : 90) : (sy > 0 ? 270 : 0);
        Arc(sx * 17.5, sy * 17.5, 10, from, from + 90, L"ROAD");
        Line(sx * 7.5, sy * 17.5, sx * 7.5, sy * 50, L"ROAD");
    }
    std::vector<AcDbObjectId> Boundaries() { return suitetest::EntitiesOf<AcDbPolyline>(Db(), L"PP-DL-JCKBJ"); }
    // The plan distance from the point to the polyline.
    static double Off(AcDbObjectId pline, double x, double y) {
        AcDbPolyline* p = nullptr;
        if (acdbOpenObject(p, pline, AcDb::kForRead) != Acad::eOk) return 1e9;
        AcGePoint3d on;
        p->getClosestPointTo(At(x, y), on);
        p->close();
        return on.distanceTo(At(x, y));
    }
};

} // namespace boundarytest
