// The benching tests' drawn sections and road: sections drawn with the
// drawing's default factors around their centre ground point at survey
// coordinates, and the road their earthwork is measured on.
#pragma once

#include "sectionwork/calc/hdmcal.h"

#include "calctest.h"

#include "ge/point3d.h"

#include <utility>
#include <vector>

namespace benchtest {

inline const AcGePoint3d kBenchOrigin(500000.0, 3000000.0, 0);
inline constexpr double kBenchX = 2.0;
inline constexpr double kBenchY = 10.0;
inline constexpr double kBenchCentreElev = 95.0;
inline constexpr double kBenchTol = 1e-6;

using BenchPoints = std::vector<std::pair<double, double>>; // (offset, height above the centre ground), m

// Level grade 100, 10 m lanes with 0.5 m pavement, a fill slope unit a
// side as the sections draw it: on the left 7.5 across and 5 down, on the
// right the run and fall given.
inline void LaneRoad(CRoadElevTotal& road, HDM::CHdrDataArray& results, double rightRun, double rightFall) {
    road.m_nDesignLinePos = 0;
    road.m_nOnCentralDivider = 0;
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    road.m_designElev.gradePoints.Add(ZDM::CBgsData(400, 100, 0));
    road.m_designSections.Add(calctest::LaneSection(0));
    road.m_designSections.Add(calctest::LaneSection(400));
    HDM::CHdrData result;
    result.m_nVersion = 900;
    result.m_dStake = 0;
    for (bool left : {true, false}) {
        HDM::CHdrUnit unit;
        unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
        unit.m_slpData.m_dValue16 = 1.5;
        unit.m_outline.Add(left ? HDM::CDist_High(-7.5, -5) : HDM::CDist_High(rightRun, -rightFall));
        (left ? result.m_leftUnits : result.m_rightUnits).Add(unit);
    }
    results.Add(result);
}

} // namespace benchtest
