// A straight road for the slope indication lines: the land acquisition
// line's road K1 (one board of 7.5 m a side, the left side north), its
// centre line drawn again from (500000, 3000000) eastward with stakes 0 to
// the length asked for (10 unless a case draws it again), and slope results
// at stakes the cases choose.
#pragma once

#include "sectionwork/slopelines/shipoxian.h"

#include "zdxtest.h"

#include "testkit/entities.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace spxtest {

using zdxtest::kCode;
using zdxtest::kHdm;
using zdxtest::kHdr;
using zdxtest::kRoadWidth;
using zdxtest::kX0;
using zdxtest::kY0;
inline constexpr double kSpxTol = 1e-6;
inline constexpr const wchar_t* kIni = L"T:\\Prj\\kvvrcfg.ini";

// One slope component of a side: its kind and its segments (horizontal
// distance outward, height difference: positive rising, cut).
struct SpxComponent {
    int kind = HDM::CSlpData::kFree;
    std::vector<std::pair<double, double>> segments;
    bool wallFill = true; // for a placed wall (kind 12)
};

// One slope-result section: stake, counted flag, both sides' components.
struct SpxSection {
    double stake = 0;
    std::vector<SpxComponent> left;
    std::vector<SpxComponent> right;
    bool counted = true;
};

// A drawn line: layer, colour and ends.
struct SpxLine {
    std::wstring layer;
    int colour = 0;
    AcGePoint3d from, to;
    double Length() const { return from.distanceTo(to); }
};

// A station by hand, its units the same on both sides.
inline CShiPoXianData Station(double stake, std::vector<CShiPoXianUnit> units) {
    CShiPoXianData d;
    d.m_dStake = stake;
    d.m_pt = AcGePoint3d(kX0 + stake, kY0, 0);
    d.m_dLeftWidth = d.m_dRightWidth = kRoadWidth;
    d.m_leftUnits = units;
    d.m_rightUnits = std::move(units);
    return d;
}

inline CShiPoXianUnit Unit(double start, double width, double height, int kind = HDM::CSlpData::kFree) {
    CShiPoXianUnit unit;
    unit.m_dStart = start;
    unit.m_dWidth = width;
    unit.m_dHeight = height;
    unit.m_nKind = kind;
    return unit;
}

inline CShiPoXianUnit WallMark(double start, int mark) {
    CShiPoXianUnit unit;
    unit.m_dStart = start;
    unit.m_nWallMark = mark;
    unit.m_nKind = HDM::CSlpData::kWall;
    return unit;
}

class SpxProjectTest : public zdxtest::ZdxProjectTest {
protected:
    void SetUp() override {
        ZdxProjectTest::SetUp();
        // A run makes them; the cases that draw parts of it find them.
        for (const wchar_t* layer :
             {CDrawShiPoXian::kLineLayer, CDrawShiPoXian::kToeLayer, CDrawShiPoXian::kToothLayer})
            AddLayer(layer);
        CentreLine(10);
    }
    void CentreLine(double length) {
        for (const AcDbObjectId id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(L"Axis"))) {
            AcDbEntity* entity = nullptr;
            ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
            entity->erase();
            entity->close();
        }
        auto* line = new AcDbLine(AcGePoint3d(kX0, kY0, 0), AcGePoint3d(kX0 + length, kY0, 0));
        line->setLayer(L"Axis");
        AcDbObjectId id;
        ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id), Acad::eOk);
        ASSERT_TRUE(DL::WriteStakeDef(id, kCode, L"一号路", 0, length, 1, false));
    }
    static HDM::CHdrUnitArray Units(const std::vector<SpxComponent>& components, bool left) {
        HDM::CHdrUnitArray units;
        for (const SpxComponent& component : components) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = static_cast<HDM::CSlpData::ComType>(component.kind);
            if (component.kind == HDM::CSlpData::kWall) {
                unit.m_nDtqFlag = 1;
                unit.m_dtq.m_bFill = component.wallFill;
            }
            for (const auto& [distance, height] : component.segments)
                unit.m_outline.Add(HDM::CDist_High(left ? -distance : distance, height));
            units.Add(unit);
        }
        return units;
    }
    static void Results(const std::vector<SpxSection>& sections) {
        HDM::CHdrDataArray results;
        for (const SpxSection& section : sections) {
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = section.stake;
            result.m_bFlag = section.counted;
            result.m_leftUnits.Append(Units(section.left, true));
            result.m_rightUnits.Append(Units(section.right, false));
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(kHdr, results));
    }
    // The same components on both sides at every stake.
    static void Results(const std::vector<double>& stakes, const std::vector<SpxComponent>& components) {
        std::vector<SpxSection> sections;
        for (double stake : stakes)
            sections.push_back(SpxSection{stake, components, components, true});
        Results(sections);
    }
    static void Spacing(const wchar_t* value) {
        suitetest::WriteText(kIni, std::wstring(L"[示坡线]\r\n长短齿之间的距离=") + value + L"\r\n");
    }
    static CShiPoXianFiles Files() {
        CShiPoXianFiles files;
        files.m_paths[CShiPoXianFiles::kHdm] = kHdm;
        files.m_paths[CShiPoXianFiles::kHdr] = kHdr;
        return files;
    }
    // A job with the road's data read (its stations calculated or not).
    static void Init(CDrawShiPoXian& job) {
        job.SetStakeCode(kCode);
        job.SetFiles(Files());
        ASSERT_TRUE(job.InitData());
    }
    // Every line the road's runs drew, any layer.
    std::vector<SpxLine> Lines() const {
        std::vector<SpxLine> lines;
        suitetest::ForEachEntity<AcDbLine>(
            Db(),
            [&](const AcDbLine& line) {
                lines.push_back(SpxLine{std::wstring(line.layer()), line.colorIndex(), line.startPoint(), line.endPoint()});
            },
            suitetest::EntityFilter().Tag(kCode));
        return lines;
    }
    std::vector<SpxLine> Lines(const wchar_t* layer, int colour) const {
        std::vector<SpxLine> kept;
        for (const SpxLine& line : Lines())
            if (line.layer == layer && line.colour == colour) kept.push_back(line);
        return kept;
    }
    std::vector<AcDbObjectId> Tagged() const {
        return suitetest::Entities(Db(), suitetest::EntityFilter().Tag(kCode));
    }
};

} // namespace spxtest
