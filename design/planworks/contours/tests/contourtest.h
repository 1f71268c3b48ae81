// What the design-road contour tests share: the road K1's design files.
#pragma once

#include "plantest.h"

#include "roadcore/sectiondata/hdmfile.h"

#include <gtest/gtest.h>

#include <vector>

namespace contourtest {

// Grade points at 10.03 throughout; sections at the stakes with a
// carriageway of 7 m falling 2 % on each side (10.0 at 1.5 from the centre
// line, 9.9 at 6.5); no section file for no stakes.
inline void WriteDesignFiles(const std::vector<double>& stakes) {
    suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 10.03\r\n1000 10.03\r\n");
    if (stakes.empty()) return;
    HDM::CHdmDataFile file;
    for (const double stake : stakes) {
        HDM::CSesData section = plantest::SectionOf(stake, {});
        HDM::CBlkData lane;
        lane.m_nType = HDM::kFastLane;
        lane.m_dWidth = 7;
        lane.m_dCrossSlope = -2;
        section.m_LeftBlkArr.Add(lane);
        section.m_RightBlkArr.Add(lane);
        file.m_SesArr.Add(section);
    }
    ASSERT_TRUE(file.WriteSesFile(L"T:\\Prj\\K1.hdm", nullptr));
}

} // namespace contourtest
