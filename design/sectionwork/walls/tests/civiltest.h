// What the civil drawing model's tests share: a drawing with the sheets'
// layers, a straight road at survey coordinates, and readers of what the
// views appended.
#pragma once

#include "sectionwork/walls/civilmodel.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "db/dbents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace civiltest {

constexpr double kRoadX = 500000.0, kRoadY = 3000000.0;
constexpr double kCivilTestTol = 1e-6;

class CivilDrawingTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        for (const wchar_t* layer : {L"DTQ-AXIS", L"DTQ-ZRX", L"DTQ-SJX", L"DTQ-BT", L"DTQ-LM", L"DTQ-SSF", L"DTQ-BZ"})
            AddLayer(layer);
    }
    // The texts of model space (on a layer, or all), in the order drawn.
    std::vector<std::wstring> Texts(const std::wstring& layer = {}) const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(
            Db(), [&](const AcDbText& t) { texts.emplace_back(t.textStringConst()); },
            suitetest::EntityFilter().Layer(layer));
        return texts;
    }
    // Erases the entities of a kind on a layer (any layer for none).
    template <class T = AcDbEntity> void EraseEntities(const std::wstring& layer = {}) {
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Kind(T::desc()).Layer(layer))) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    // The x ranges (smaller first) of the polylines on a layer.
    std::vector<std::pair<double, double>> PolylineSpans(const std::wstring& layer) const {
        std::vector<std::pair<double, double>> spans;
        suitetest::ForEachEntity<AcDbPolyline>(
            Db(),
            [&](const AcDbPolyline& line) {
                double low = 1e300, high = -1e300;
                for (unsigned i = 0; i < line.numVerts(); ++i) {
                    AcGePoint2d p;
                    line.getPointAt(i, p);
                    low = std::min(low, p.x);
                    high = std::max(high, p.x);
                }
                spans.emplace_back(low, high);
            },
            suitetest::EntityFilter().Layer(layer));
        return spans;
    }
};

// A straight road east from the survey point, 0 to `length`.
inline void StraightRoad(Tarvel::CCivilAlignment& road, double length) {
    road.AddTangent(AcGePoint2d(kRoadX, kRoadY), AcGePoint2d(kRoadX + length, kRoadY));
}

} // namespace civiltest
