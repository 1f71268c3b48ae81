// The sketch model as its tests see it: its members open to the case, and a
// ruler polyline in the case's drawing to hang records on.
#pragma once

#include "gradetest.h"

#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/startup.h"
#include "roadcore/sectiondata/profiledata.h"

#include "drafting/layerslide.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace sketchtest {

using gradeworks::sketch::CVSectionSketchMap;

class SketchProbe : public CVSectionSketchMap {
public:
    using CVSectionSketchMap::m_arrEntStake;
    using CVSectionSketchMap::m_arrHGridId;
    using CVSectionSketchMap::m_arrMainGridId;
    using CVSectionSketchMap::m_arrOperatorRecord;
    using CVSectionSketchMap::m_arrOtherSjg;
    using CVSectionSketchMap::m_arrQxData;
    using CVSectionSketchMap::m_arrRefPoint;
    using CVSectionSketchMap::m_arrRfd;
    using CVSectionSketchMap::m_arrSjgPath;
    using CVSectionSketchMap::m_arrStakeLabel;
    using CVSectionSketchMap::m_arrVGridId;
    using CVSectionSketchMap::m_bPrepared;
    using CVSectionSketchMap::m_brokenChain;
    using CVSectionSketchMap::m_dlgData;
    using CVSectionSketchMap::m_param;
    using CVSectionSketchMap::m_ptBase;
    using CVSectionSketchMap::m_sjgFile;
    using CVSectionSketchMap::m_strJdPath;
    using CVSectionSketchMap::m_strRfdPath;
    using CVSectionSketchMap::m_strSjgPath;
    using CVSectionSketchMap::m_strSketchHandle;
    using CVSectionSketchMap::m_strZrgPath;
    using CVSectionSketchMap::m_zrgFile;
};

class SketchTest : public gradetest::GradeTest {
protected:
    // A closed frame of a ruler in model space on the sketch's head layer,
    // starting at its lower right corner, the base.
    AcDbObjectId AddRuler(const AcGePoint3d& base, double height) {
        if (!m_headLayer) AddLayer(L"纵草图-表头");
        m_headLayer = true;
        AcDbPolyline* ruler = new AcDbPolyline();
        ruler->addVertexAt(0, AcGePoint2d(base.x, base.y));
        ruler->addVertexAt(1, AcGePoint2d(base.x, base.y + height));
        ruler->addVertexAt(2, AcGePoint2d(base.x - 1, base.y + height));
        ruler->addVertexAt(3, AcGePoint2d(base.x - 1, base.y));
        ruler->setClosed(true);
        ruler->setLayer(L"纵草图-表头");
        return AddEntity(ruler);
    }
    AcDbObjectId AddLine(const AcGePoint3d& from, const AcGePoint3d& to) { return AddEntity(new AcDbLine(from, to)); }
    AcDbObjectId AddEntity(AcDbEntity* entity) {
        AcArray<AcDbEntity*> entities;
        entities.append(entity);
        AcDbObjectIdArray ids;
        EXPECT_EQ(DL::AddToModelSpace(entities, ids), Acad::eOk);
        return ids.isEmpty() ? AcDbObjectId() : ids[0];
    }
    // The record as it is stored (the caller frees it).
    static resbuf* Stored(AcDbObjectId owner, const wchar_t* key) { return DL::ReadXRecord(owner, key); }
    static void Store(AcDbObjectId owner, const wchar_t* key, resbuf* chain) {
        DL::RemoveXRecord(owner, key);
        EXPECT_TRUE(DL::WriteXRecord(chain, owner, key));
        acutRelRb(chain);
    }

private:
    bool m_headLayer = false;
};

// A sketch to draw into the case's drawing: its layers made, its base at
// survey coordinates, stakes 1000 to 1480 from elevation 100 up.
class SketchDrawingTest : public SketchTest {
protected:
    static constexpr double kBaseX = 500000;
    static constexpr double kBaseY = 3000000;
    void SetUp() override {
        SketchTest::SetUp();
        for (const auto& layer : gradeworks::sketch::kSketchLayers)
            KV::CreateLayer(layer.name, L"CONTINUOUS", layer.colour, false);
        m_sketch.SetBasePoint(AcGePoint3d(kBaseX, kBaseY, 0));
        m_sketch.m_param.m_dStartStake = 1000;
        m_sketch.m_param.m_dEndStake = 1480;
        m_sketch.m_param.m_nMinElev = 100;
        m_sketch.m_strSketchHandle = L"2A";
    }
    // Road R1 with whole stakes every 50 m and a ground of three points
    // over the sketch's stakes.
    void UseRoadR1Ground() {
        StakeSettings(50);
        m_sketch.m_param.m_wcStakeCode = L"R1";
        for (auto [stake, elevation] : {std::pair{1000.0, 100.5}, {1240.0, 101.0}, {1480.0, 102.5}})
            m_sketch.m_zrgFile.groundPoints.Add(ZDM::CBgzData(stake, elevation));
    }
    SketchProbe m_sketch;
};

// A sketch of road R1 drawn with the case's grade points, and fresh
// prepared copies of it: the editing operations' cases.
class SketchEditingTest : public SketchDrawingTest {
protected:
    void SetUp() override {
        SketchDrawingTest::SetUp();
        UseRoadR1Ground();
    }
    void Draw(std::initializer_list<ZDM::CBgsData> points) {
        for (const ZDM::CBgsData& point : points)
            m_sketch.m_sjgFile.gradePoints.Add(point);
        ASSERT_TRUE(m_sketch.DrawSketch());
    }
    SketchProbe Prepared() {
        SketchProbe sketch;
        sketch.SetSketchId(m_sketch.GetSketchId());
        EXPECT_TRUE(sketch.Prepare());
        return sketch;
    }
};

// The grade calculators' cases: grade points made by the case, the
// vertical curve formula setting put back after each.
class GradeDialogTest : public gradetest::GradeTest {
protected:
    void SetUp() override {
        GradeTest::SetUp();
        m_formula = g_nVerticalCurveFormula;
    }
    void TearDown() override {
        g_nVerticalCurveFormula = m_formula;
        GradeTest::TearDown();
    }
    static ZDM::CZdmSjgFile Grades(std::initializer_list<ZDM::CBgsData> points) {
        ZDM::CZdmSjgFile data;
        for (const ZDM::CBgsData& point : points)
            data.gradePoints.Add(point);
        return data;
    }

private:
    int m_formula = 1;
};

} // namespace sketchtest
