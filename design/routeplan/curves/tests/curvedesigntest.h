// What the tests of the traverse picks and the curve designs share: a
// drawing with the centre-line layers, lines and arcs at survey coordinates,
// picks scripted by handle and point, and the entities left in the drawing.
#pragma once

#include "routeplan/curves/traversepick.h"

#include "testkit/drawing.h"
#include "testkit/entities.h"

#include "dbframe/messages.h"
#include "drafting/oxdata.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace curvedesigntest {

constexpr double kEast = 500000.25;
constexpr double kNorth = 3000000.75;
using ge::kPi;
constexpr double kDeg = kPi / 180;

// A point at survey coordinates, east and north of the fixture's origin.
inline AcGePoint3d At(double east, double north) {
    return AcGePoint3d(kEast + east, kNorth + north, 0);
}

class CurveDesignTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        AddLayer(L"AXIS");
        AddLayer(L"pp-com");
    }

    AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer) {
        entity->setLayer(layer);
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
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"AXIS") {
        return Post(new AcDbLine(a, b), layer);
    }
    // An arc about the centre between the angles in degrees.
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double startDeg, double endDeg,
                     const wchar_t* layer = L"AXIS") {
        return Post(new AcDbArc(centre, radius, startDeg * kDeg, endDeg * kDeg), layer);
    }
    void AddLayer(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        if (!layers->has(name)) {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName(name);
            EXPECT_EQ(layers->add(layer), Acad::eOk);
            layer->close();
        }
        layers->close();
    }
    // The stake range of a road segment under "DOZI_" and the code.
    static void Stakes(AcDbObjectId id, const wchar_t* code, double low, double high) {
        const double range[3] = {low, high, 0};
        OxData data(id);
        EXPECT_TRUE(data.SetxData((std::wstring(L"DOZI_") + code).c_str(), 1010, range));
    }
    // The road information of a road segment.
    static void RoadInfo(AcDbObjectId id, const wchar_t* name = L"一路") {
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1000, name));
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1040, 40.0));
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1070, 1));
    }
    // A scripted pick of the entity at the point.
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t point[96];
        swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + point + L"\n";
    }
    // The lines of the drawing that are not erased.
    std::vector<AcDbObjectId> Lines() { return suitetest::EntitiesOf<AcDbLine>(Db()); }
    static bool Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
        AcDbLine* line = nullptr;
        if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
        start = line->startPoint();
        end = line->endPoint();
        line->close();
        return true;
    }
    static bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol = 1e-6) {
        return a.distanceTo(b) <= tol;
    }
};

} // namespace curvedesigntest
