// Slope results with a side ditch, as the subgrade design tables of both
// table modules show them: at one stake a trapezoidal ditch (inner height
// 0.6, bottom 0.4, outer height 0.5, inner wall 1:1.5, outer wall 1:1), at
// another a rectangular one (inner height 0.8, bottom 0.5, outer height
// 0.7), each followed by a free slope of 1.5 by 1, on both sides; and what
// each ditch's cells hold by their headings: 形状 its kind, 底宽 the bottom
// width, 沟深 the depth (its inner wall's height), 内坡 its inner wall's
// 1:n (∞ for a vertical wall).
#pragma once

#include "roadstore/hdrfile.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace roadtest {

struct DitchCells {
    const wchar_t* shape;
    double bottom, depth;
    const wchar_t* innerWall;
};
inline constexpr DitchCells kTrapDitchCells = {L"梯形边沟", 0.4, 0.6, L"1.5"};
inline constexpr DitchCells kRectDitchCells = {L"矩形边沟", 0.5, 0.8, L"∞"};

// The slope result file at `path` with the trapezoidal ditch at
// `trapStake` and the rectangular one at `rectStake`.
inline bool WriteDitchedSlopeResults(const std::wstring& path, double trapStake, double rectStake) {
    HDM::CHdrDataArray results;
    for (double stake : {trapStake, rectStake}) {
        HDM::CHdrUnit ditch;
        HDM::CSlpData& d = ditch.m_slpData;
        if (stake == trapStake) {
            d.m_nComType = HDM::CSlpData::kTrapDitch;
            d.m_dValue6 = 0.6; // inner height
            d.m_dValue7 = 0.4; // bottom width
            d.m_dValue8 = 0.5; // outer height
            d.m_dValue9 = 1.5; // inner wall 1:n
            d.m_dValue10 = 1;  // outer wall 1:n
            for (const auto& [run, rise] : {std::pair{0.9, -0.6}, {0.4, 0.0}, {0.5, 0.5}})
                ditch.m_outline.Add(HDM::CDist_High(run, rise));
        } else {
            d.m_nComType = HDM::CSlpData::kRectDitch;
            d.m_dValue3 = 0.8; // inner height
            d.m_dValue4 = 0.5; // bottom width
            d.m_dValue5 = 0.7; // outer height
            for (const auto& [run, rise] : {std::pair{0.0, -0.8}, {0.5, 0.0}, {0.0, 0.7}})
                ditch.m_outline.Add(HDM::CDist_High(run, rise));
        }
        HDM::CHdrUnit slope;
        slope.m_slpData.m_nComType = HDM::CSlpData::kFree;
        slope.m_outline.Add(HDM::CDist_High(1.5, 1));
        HDM::CHdrData result;
        result.m_nVersion = 900;
        result.m_dStake = stake;
        for (const HDM::CHdrUnit& unit : {ditch, slope}) {
            result.m_leftUnits.Add(unit);
            result.m_rightUnits.Add(unit);
        }
        results.Add(result);
    }
    return HDM::WriteHdrFile(path, results);
}

} // namespace roadtest
