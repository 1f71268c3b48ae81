// The fixture of the module's tests: the road product's project with one
// drawing and the module loaded, lines, arcs and circles drawn at survey
// coordinates (offsets from kX0, kY0), a text style for the road
// annotations, and the drawing variables the handlers' bracket keeps, read
// in one go.
#pragma once

#include "roadtest/projecttest.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/layers.h"
#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/grdraw.h"
#include "ed/acdocman.h"
#include "rx/dynlinker.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace ramptest {

inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;

// A point kX0 + x, kY0 + y.
inline AcGePoint3d At(double x, double y, double z = 0.0) {
    return AcGePoint3d(kX0 + x, kY0 + y, z);
}

// The drawing variables the bracket saves and gives back.
struct DrawingVars {
    std::wstring textStyle, layer, linetype, color;
    int cmdecho = 0, blipmode = 0, angdir = 0, edgemode = 0;
    double angbase = 0, elevation = 0, thickness = 0, filletrad = 0, plinewid = 0;

    static DrawingVars Read() {
        DrawingVars v;
        v.textStyle = KV::GetCADStrVar(L"textstyle").GetString();
        v.layer = KV::GetCADStrVar(L"clayer").GetString();
        v.linetype = KV::GetCADStrVar(L"celtype").GetString();
        v.color = KV::GetCADStrVar(L"cecolor").GetString();
        v.cmdecho = KV::GetCADIntVar(L"cmdecho");
        v.blipmode = KV::GetCADIntVar(L"blipmode");
        v.angdir = KV::GetCADIntVar(L"angdir");
        v.edgemode = KV::GetCADIntVar(L"edgemode");
        v.angbase = KV::GetCADDblVar(L"angbase");
        v.elevation = KV::GetCADDblVar(L"elevation");
        v.thickness = KV::GetCADDblVar(L"thickness");
        v.filletrad = KV::GetCADDblVar(L"filletrad");
        v.plinewid = KV::GetCADDblVar(L"plinewid");
        return v;
    }
    bool operator==(const DrawingVars&) const = default;
};

class RampTest : public roadtest::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        ASSERT_EQ(acedArxLoad(L"rampwork"), RTNORM) << acrxDynamicLinker->lastError();
    }
    void TearDown() override {
        if (acrxDynamicLinker->isModuleLoaded(L"rampwork")) acedArxUnload(L"rampwork");
        ProjectTest::TearDown();
    }

    AcDbObjectId Post(AcDbEntity* entity, const wchar_t* layer = L"TRAVERSE") {
        if (layer != nullptr) {
            EnsureTestLayer(layer);
            entity->setLayer(layer);
        }
        AcDbObjectId id;
        if (KV::Append(entity, id) != Acad::eOk) {
            delete entity;
            ADD_FAILURE() << "the entity was not added";
            return id;
        }
        entity->close();
        return id;
    }
    AcDbObjectId Line(const AcGePoint3d& a, const AcGePoint3d& b, const wchar_t* layer = L"TRAVERSE") {
        return Post(new AcDbLine(a, b), layer);
    }
    AcDbObjectId Circle(const AcGePoint3d& centre, double radius, const wchar_t* layer = L"TRAVERSE") {
        return Post(new AcDbCircle(centre, AcGeVector3d::kZAxis, radius), layer);
    }
    // An arc about the centre from angle a0 to a1 (counter-clockwise).
    AcDbObjectId Arc(const AcGePoint3d& centre, double radius, double a0, double a1,
                     const wchar_t* layer = L"TRAVERSE") {
        return Post(new AcDbArc(centre, radius, a0, a1), layer);
    }
    // A text style of the drawing, made the road annotation style: the
    // handlers make it current while they run.
    void UseRoadTextStyle(const wchar_t* name) {
        auto* style = new AcDbTextStyleTableRecord();
        style->setName(name);
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(Db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        ASSERT_EQ(table->add(id, style), Acad::eOk);
        style->close();
        table->close();
        ASSERT_TRUE(DL::SetTextStyle(name));
    }
    void EnsureTestLayer(const wchar_t* layer) {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        const bool has = table->has(layer);
        table->close();
        if (!has) AddLayer(layer);
    }
    // The answer that picks the entity at the point.
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t handle[32] = {};
        id.handle().getIntoAsciiBuffer(handle, 32);
        wchar_t point[96];
        std::swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(handle) + point + L"\n";
    }
    static bool Highlighted(AcDbObjectId id) {
        ads_name name;
        return acdbGetAdsName(name, id) == Acad::eOk && ed::IsHighlighted(name);
    }
    static std::wstring LayerOf(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return L"";
        std::wstring layer = entity->layer().kwszPtr();
        entity->close();
        return layer;
    }
};

} // namespace ramptest
