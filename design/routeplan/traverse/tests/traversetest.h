// What the traverse design's tests share: a drawing with the centre-line
// layer, lines at survey coordinates and points placed by bearing.
#pragma once

#include "testkit/drawing.h"

#include "dbframe/messages.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

namespace traversetest {

// With the fractions .25 and .75, whole-unit offsets add without rounding: At(10, 20) is exactly
// (500010.25, 3000020.75, 0).
constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
// Radians in one degree, so 90 * kDeg is a right angle.
constexpr double kDeg = ge::kPi / 180;

// A point at survey coordinates, east and north of the fixture's origin.
inline AcGePoint3d At(double east, double north) {
    return AcGePoint3d(kEast + east, kNorth + north, 0);
}

class TraverseTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        // Line and Post put their entities on this layer by name, so it has to exist before a test
        // draws.
        AddLayer(L"AXIS");
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"AXIS") {
        auto* line = new AcDbLine(a, b);
        line->setLayer(layer);
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        // EXPECT_EQ records a failure but carries on, so the null case is handled here. The line
        // belongs to no database yet and is deleted; the caller gets a null id.
        if (space == nullptr) {
            delete line;
            return id;
        }
        EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
        // Once appended, the line belongs to the drawing: it is closed, not deleted, and reached
        // again through its id.
        line->close();
        space->close();
        return id;
    }
    // Takes over a heap-allocated entity and replaces its layer. The caller must not use the
    // pointer afterwards, since it is closed or, without model space, deleted.
    AcDbObjectId Post(AcDbEntity* entity) {
        entity->setLayer(L"AXIS");
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(acdbOpenObject(space, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        if (space == nullptr) {
            delete entity;
            return id;
        }
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // A scripted pick of the entity at the point.
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t point[96];
        // Six decimals keep the survey fractions; z is dropped. At(10, 20) gives
        // "@500010.250000,3000020.750000", which follows the handle without a space.
        swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + point + L"\n";
    }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        // A failed ASSERT_EQ leaves only this function; the calling test runs on.
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        // Adding an existing name again changes nothing.
        if (!layers->has(name)) {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
        }
        layers->close();
    }
};

} // namespace traversetest
