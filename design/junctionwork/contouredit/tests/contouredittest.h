// A junction 100 square at survey coordinates with contours drawn by the
// tests, the module loaded for its commands.
#pragma once

#include "junctiontest.h"

#include "junctionwork/model/crosswayset.h"

#include "testkit/entities.h"

#include "drafting/entcreate.h"
#include "drafting/layerslide.h"

#include "base/format.h"
#include "db/dbents.h"
#include "db/dbspline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace contourtest {

using junctiontest::kX0;
using junctiontest::kY0;

inline AcGePoint3d At(double x, double y, double z = 0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}
// A prompt's answer: the point at (x, y) from the survey origin.
inline std::wstring Pick(double x, double y) {
    return platform::Format(L"%.6f,%.6f", kX0 + x, kY0 + y);
}
// A pick of the entity by its handle.
// A plan point from the survey origin, to a millionth.
inline std::pair<double, double> Off(double x, double y) {
    return {std::round((x - kX0) * 1e6) / 1e6, std::round((y - kY0) * 1e6) / 1e6};
}
inline std::wstring PickEntity(AcDbObjectId id) {
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text);
    return std::wstring(L"handle ") + text;
}

class ContourEditTest : public junctiontest::JunctionTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"junctionwork"}; }
    void SetUp() override {
        JunctionTest::SetUp();
        for (const wchar_t* layer : {L"PP-DL-JCKBJ", junctionwork::kContourLayer, L"OTHER"})
            KV::CreateLayer(layer, L"Continuous", 7, false);
    }
    static AcDbObjectId Add(AcDbEntity* entity, const wchar_t* layer) {
        AcDbObjectId id;
        EXPECT_EQ(KV::Append(entity, id), Acad::eOk);
        EXPECT_EQ(entity->setLayer(layer), Acad::eOk);
        entity->close();
        return id;
    }
    // The junction: its boundary from (0, 0) to (100, 100).
    static AcDbObjectId Junction() {
        auto* boundary = new AcDbPolyline();
        unsigned i = 0;
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}, {0.0, 100.0}})
            boundary->addVertexAt(i++, AcGePoint2d(kX0 + x, kY0 + y));
        boundary->setClosed(true);
        return Add(boundary, L"PP-DL-JCKBJ");
    }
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
            out.push_back(Off(v.x, v.y));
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
            out.push_back(Off(p.x, p.y));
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
