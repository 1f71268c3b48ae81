// A small road for the section drawing, held in memory by a CHdmDraw: a
// lane of 10 m a side (0.5 m pavement) at stations 0 and 40, the grade from
// 100 at 0 to 104 at 400, level ground sections at 95, and a free fill slope
// of 1:1.5 falling 5 m on each side in the slope results. Drawing happens
// at survey coordinates; the section layers are in the drawing.
#pragma once

#include "sectionwork/sectiondraw/hdmdraw.h"

#include "calctest.h"

#include "roadcore/sectiondata/groupmark.h"
#include "roadtest/projecttest.h"

#include "dbframe/appxdata.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/point2d.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drawtest {

// The survey coordinates sections are drawn at.
inline const AcGePoint2d kSurveyBase(500000.0, 3000000.0);
inline constexpr const wchar_t* kDrawProjectIni = L"T:\\Prj\\kvvrcfg.ini";
inline constexpr double kDrawTol = 1e-6;

inline HDM::CSesData LaneSection(double stake) {
    return calctest::LaneSection(stake);
}

inline Bghn::CBghData LevelGround(double stake, double elev) {
    Bghn::CBghData ground(stake);
    ground.m_dMidElev1 = elev;
    ground.m_bHasMidElev = true;
    ground.m_LeftArr.Add(Bghn::CDhhData(-30, elev));
    ground.m_RightArr.Add(Bghn::CDhhData(30, elev));
    return ground;
}

// One free fill slope unit a side: run 7.5 m, fall 5 m.
inline HDM::CHdrData FillResult(double stake) {
    HDM::CHdrData result;
    result.m_nVersion = 900; // as the calculation writes it
    result.m_dStake = stake;
    for (bool left : {true, false}) {
        HDM::CHdrUnit unit;
        unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
        unit.m_slpData.m_dValue16 = 1.5;
        unit.m_outline.Add(HDM::CDist_High(left ? -7.5 : 7.5, -5));
        (left ? result.m_leftUnits : result.m_rightUnits).Add(unit);
    }
    return result;
}

inline HDM::CEwkData Earthwork(double stake) {
    HDM::CEwkData ewk;
    ewk.m_dStake = stake;
    return ewk;
}

class SectionDrawTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[横断面出图设置]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        Settings(L"[横断面出图设置]\r\n");
        for (const wchar_t* layer : {hdmlayer::kExtension, hdmlayer::kFormation, hdmlayer::kSurface,
                                     hdmlayer::kSlope, hdmlayer::kGround, L"VR-HDM-YSX", hdmlayer::kCentre,
                                     hdmlayer::kStructure, hdmlayer::kBenching, hdmlayer::kFrame})
            AddLayer(layer);
    }
    // The project's drawing settings, written before the drawing is made.
    static void Settings(const std::wstring& text) { suitetest::WriteText(kDrawProjectIni, text); }
    // A drawing of the road with ground, results and earthwork at the stakes.
    static std::unique_ptr<CHdmDraw> Road(std::initializer_list<double> stakes) {
        auto draw = std::make_unique<CHdmDraw>();
        draw->stakeCode = L"R1";
        draw->roadName = L"一号路";
        draw->elevTotal.m_nDesignLinePos = 0;
        draw->elevTotal.m_nOnCentralDivider = 0;
        draw->elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
        draw->elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(400, 104, 0));
        draw->elevTotal.m_designSections.Add(LaneSection(0));
        draw->elevTotal.m_designSections.Add(LaneSection(400));
        for (double stake : stakes) {
            draw->elevTotal.m_groundSections.Add(LevelGround(stake, 95));
            draw->results.Add(FillResult(stake));
            draw->earthwork.Add(Earthwork(stake));
        }
        return draw;
    }
    std::vector<AcDbObjectId> On(const wchar_t* layer) const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer));
    }
    std::vector<AcDbObjectId> All() const { return suitetest::Entities(Db()); }
    // The drawing emptied for the next row of a table.
    void EraseAll() const {
        for (const AcDbObjectId& id : All()) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
    }
    // The vertices of a polyline of the drawing.
    static std::vector<AcGePoint2d> Vertices(AcDbObjectId id) {
        std::vector<AcGePoint2d> points;
        AcDbPolyline* polyline = nullptr;
        if (acdbOpenObject(polyline, id, AcDb::kForRead) != Acad::eOk) return points;
        for (unsigned i = 0; i < polyline->numVerts(); ++i) {
            AcGePoint2d p;
            polyline->getPointAt(i, p);
            points.push_back(p);
        }
        polyline->close();
        return points;
    }
    static int Colour(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return -1;
        const int colour = entity->colorIndex();
        entity->close();
        return colour;
    }
    // The kinds the entity is marked with as a member of road R1's sections.
    static std::vector<int> MemberKinds(AcDbObjectId id) {
        std::vector<int> kinds;
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return kinds;
        Tarvel::CAppXdata xdata(L"HDMGroupEnt_R1");
        xdata.getXdata(entity);
        entity->close();
        Tarvel::CXdataList list;
        if (!xdata.getList(HDM::kGroupMarkTag, list)) return kinds;
        Tarvel::CXdataListIterator it(list);
        AcDbHandle handle;
        int kind = 0;
        while (it.getHandle(handle) && it.getInteger(kind))
            kinds.push_back(kind);
        return kinds;
    }
    std::vector<std::wstring> Texts() const {
        std::vector<std::wstring> texts;
        suitetest::ForEachEntity<AcDbText>(Db(),
                                           [&](const AcDbText& t) { texts.push_back(t.textStringConst()); });
        return texts;
    }
};

} // namespace drawtest
