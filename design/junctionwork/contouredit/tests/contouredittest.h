// A junction 100 square at survey coordinates with contours drawn by the
// tests, the module loaded for its commands.
#pragma once

#include "boundarytest.h"

#include "junctionwork/model/crosswayset.h"

#include "db/dbspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace contourtest {

using boundarytest::At;
using boundarytest::kX0;
using boundarytest::kY0;
using boundarytest::Pick;

// A point (x, y, z) from the survey origin.
inline AcGePoint3d At(double x, double y, double z) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}
// A plan point from the survey origin, to a millionth.
inline std::pair<double, double> FromOrigin(double x, double y) {
    return {std::round((x - kX0) * 1e6) / 1e6, std::round((y - kY0) * 1e6) / 1e6};
}
// A pick of the entity by its handle.
inline std::wstring PickEntity(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text);
    return std::wstring(L"handle ") + text;
}

class ContourEditTest : public boundarytest::BoundaryTest {
protected:
    void SetUp() override {
        BoundaryTest::SetUp();
        KV::CreateLayer(junctionwork::kContourLayer, L"Continuous", 7, false);
    }
    // The junction: its boundary from (0, 0) to (100, 100).
    static AcDbObjectId Junction() { return Pline({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, true, L"PP-DL-JCKBJ"); }
    // A contour polyline through the points at the elevation.
    static AcDbObjectId Contour(std::initializer_list<std::pair<double, double>> points, double z = 10,
                                const wchar_t* layer = junctionwork::kContourLayer, bool closed = false) {
        auto* pline = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& [x, y] : points)
            pline->addVertexAt(i++, AcGePoint2d(kX0 + x, kY0 + y));
        pline->setElevation(z);
        pline->setClosed(closed);
        return Add(pline, layer);
    }
    // A spline contour through the fit points.
    static AcDbObjectId SplineContour(std::initializer_list<std::pair<double, double>> points, double z = 10) {
        AcGePoint3dArray fit;
        for (const auto& [x, y] : points)
            fit.append(At(x, y, z));
        return Add(new AcDbSpline(fit), junctionwork::kContourLayer);
    }
    // A polyline's vertices from the survey origin.
    static std::vector<std::pair<double, double>> Vertices(AcDbObjectId id) {
        std::vector<std::pair<double, double>> out;
        AcDbPolyline* p = nullptr;
        if (acdbOpenObject(p, id, AcDb::kForRead) != Acad::eOk) return out;
        for (unsigned i = 0; i < p->numVerts(); ++i) {
            AcGePoint2d v;
            p->getPointAt(i, v);
            out.push_back(FromOrigin(v.x, v.y));
        }
        p->close();
        return out;
    }
    // A spline's fit points from the survey origin.
    static std::vector<std::pair<double, double>> FitPoints(AcDbObjectId id) {
        std::vector<std::pair<double, double>> out;
        AcDbSpline* s = nullptr;
        if (acdbOpenObject(s, id, AcDb::kForRead) != Acad::eOk) return out;
        for (int i = 0; i < s->numFitPoints(); ++i) {
            AcGePoint3d p;
            s->getFitPointAt(i, p);
            out.push_back(FromOrigin(p.x, p.y));
        }
        s->close();
        return out;
    }
    static bool IsClosed(AcDbObjectId id) {
        AcDbCurve* c = nullptr;
        if (acdbOpenObject(c, id, AcDb::kForRead) != Acad::eOk) return false;
        const bool closed = c->isClosed();
        c->close();
        return closed;
    }
    static bool IsErased(AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) return true;
        e->close();
        return false;
    }
};

} // namespace contourtest
