// What the gutter module's tests share: the road product's project with the
// road K1 running due east at survey coordinates, the sketch's layers, and
// sketches made by the tests through the sketch's own record writers.
#pragma once

#include "sawgutter/sketch/sketchentity.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/frame/layers.h"
#include "roadcore/model/stakedef.h"
#include "roadtest/projecttest.h"

#include "testkit/blockdata.h"
#include "testkit/sandbox.h"
#include "testkit/tracelines.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace guttertest {

// The sketch object with its fields open to the case.
class SketchProbe : public sawgutter::CZZCSketchMap {
public:
    using CZZCSketchMap::m_arrCurveRanges;
    using CZZCSketchMap::m_arrQxData;
    using CZZCSketchMap::m_ptBase;
    using CZZCSketchMap::m_segments;
    using CZZCSketchMap::m_strRulerHandle;
};

// Road K1 starts here and runs 400 m due east.
inline const AcGePoint3d kRoadStart(500000.0, 3000000.0, 0);
inline constexpr double kRoadLength = 400.0;
// Where the tests' first sketch stands.
inline const AcGePoint3d kSketchBase(500100.0, 3000200.0, 0);

class GutterTest : public roadtest::ProjectTest {
protected:
    // The design line on the road-bed centre line, linear widening.
    std::optional<std::wstring> SystemIni() const override {
        return std::wstring(L"[设计高程线位置]\r\n设计高程线=0\r\n在中分带顶=0\r\n[超高加宽]\r\n加宽方式=0\r\n");
    }
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }
    void SetUp() override {
        ProjectTest::SetUp();
        AddLayer(sawgutter::kHeadLayer);
        AddLayer(sawgutter::kKerbLayer);
        AddLayer(L"Axis");
    }
    // The user copy of the block library holding the named blocks (empty
    // ones), written as a drawing of the project's format.
    void WriteBlockLibrary(std::initializer_list<const wchar_t*> blocks,
                           const std::wstring& path = std::wstring(roadtest::kUserDir) + L"\\zzcblocks.dwg") {
        AcDbDatabase side(true, false);
        for (const wchar_t* name : blocks)
            ASSERT_FALSE(suitetest::EmptyBlock(&side, name).isNull());
        ASSERT_EQ(side.dxfOut(path.c_str()), Acad::eOk);
    }
    // The project's roads, K1 the main one.
    void MakeRoads() {
        CStringArray rows;
        rows.Add(L"K1");
        rows.Add(L"一号路");
        WriteRoads(rows);
    }
    // The centre line of a road on "Axis" with its stake record, the stakes
    // growing along the line.
    AcDbObjectId AddRoad(const wchar_t* code, const AcGePoint3d& from = kRoadStart, double length = kRoadLength) {
        const AcDbObjectId id = AddEntity(new AcDbLine(from, from + AcGeVector3d(length, 0, 0)), L"Axis");
        EXPECT_TRUE(DL::WriteStakeDef(id, code, L"一号路", 0, length, 1, false));
        return id;
    }
    // A ruler: a closed frame 1 wide and `height` high whose first vertex is
    // the base.
    AcDbObjectId AddRuler(const AcGePoint3d& base, double height) {
        auto* ruler = new AcDbPolyline();
        ruler->addVertexAt(0, AcGePoint2d(base.x, base.y));
        ruler->addVertexAt(1, AcGePoint2d(base.x, base.y + height));
        ruler->addVertexAt(2, AcGePoint2d(base.x - 1, base.y + height));
        ruler->addVertexAt(3, AcGePoint2d(base.x - 1, base.y));
        ruler->setClosed(true);
        return AddEntity(ruler, sawgutter::kHeadLayer);
    }
    // A sketch of K1 from stake 100 to 300, heights 10 to 14, with its
    // parameters written on a new ruler at the base; the probe stays bound.
    AcDbObjectId MakeSketch(SketchProbe& sketch, const AcGePoint3d& base = kSketchBase) {
        const AcDbObjectId ruler = AddRuler(base, 40);
        sketch.SetRulerId(ruler);
        sketch.SetBasePoint(base);
        sketch.SetStakeCode(L"K1");
        sketch.SetRoadName(L"一号路");
        sketch.SetStakeRange(100, 300);
        sketch.SetHeightRange(10, 14);
        sketch.SetMinGrade(0.003);
        sketch.SetFromFiles(true);
        EXPECT_TRUE(sketch.WriteSketchParam());
        EXPECT_TRUE(sketch.ReadSketchParam());
        return ruler;
    }
    AcDbObjectId AddEntity(AcDbEntity* entity, const wchar_t* layer = nullptr) {
        if (layer != nullptr) entity->setLayer(layer);
        AcArray<AcDbEntity*> entities;
        entities.append(entity);
        AcDbObjectIdArray ids;
        EXPECT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
        return ids.isEmpty() ? AcDbObjectId() : ids[0];
    }
    AcDbObjectId AddLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* layer = nullptr) {
        return AddEntity(new AcDbLine(from, to), layer);
    }
    // A sketch entity of the sketch (tagged with its ruler).
    AcDbObjectId AddTagged(const SketchProbe& sketch, AcDbEntity* entity, const wchar_t* layer = nullptr) {
        const AcDbObjectId id = AddEntity(entity, layer);
        sketch.TagWithRuler(id);
        return id;
    }
    static void Store(AcDbObjectId owner, const wchar_t* key, resbuf* chain) {
        DL::RemoveXRecord(owner, key);
        EXPECT_TRUE(DL::WriteXRecord(chain, owner, key));
        acutRelRb(chain);
    }
    static bool HasRecord(AcDbObjectId owner, const wchar_t* key) {
        resbuf* data = DL::ReadXRecord(owner, key);
        const bool has = data != nullptr;
        acutRelRb(data);
        return has;
    }
    static void View(double cx, double cy, double width, double height) {
        AcDbViewTableRecord view;
        view.setCenterPoint(AcGePoint2d(cx, cy));
        view.setWidth(width);
        view.setHeight(height);
        view.setViewDirection(AcGeVector3d(0, 0, 1));
        ASSERT_EQ(acedSetCurrentView(&view, nullptr), Acad::eOk);
    }
    // The pick answer at a point.
    static std::wstring At(const AcGePoint3d& point) {
        return std::to_wstring(point.x) + L"," + std::to_wstring(point.y);
    }
    // Whether a dialog or message box showed a line holding the text.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

} // namespace guttertest
