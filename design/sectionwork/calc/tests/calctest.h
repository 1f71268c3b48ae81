// The road product in a test's sandbox for the calculation: the
// installation T:\Road with its system kvvrcfg.ini, the project T:\Prj made
// current, one drawing, and the trace window. Files are written by the cases.
#pragma once

#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/slopefields.h"

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"

#include "roadtest/projecttest.h"

#include "testkit/printers.h"
#include "testkit/sandbox.h"
#include "testkit/tracelines.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calctest {

inline constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";

// The free slope: fill 1:1.5, cut 1:1.
inline HDM::CSlpData FreeSlope() {
    HDM::CSlpData free;
    free.m_nComType = HDM::CSlpData::kFree;
    slp::FreeFillGrade(free) = 1.5;
    slp::FreeDigGrade(free) = 1;
    return free;
}

// The slope parameters of a side from `start` to `end`: one band of any
// height (0 to 100 m) with these fill and cut slopes, from the formation's
// edge outwards.
inline HDM::CNewSpdData SlopesOfAnyHeight(double start, double end, std::initializer_list<HDM::CSlpData> fill,
                                          std::initializer_list<HDM::CSlpData> cut) {
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = 0;
    band.m_dHighHeight = 100;
    for (const HDM::CSlpData& slope : fill) band.m_fillSlopes.Add(slope);
    for (const HDM::CSlpData& slope : cut) band.m_cutSlopes.Add(slope);
    HDM::CNewSpdData record;
    record.m_dStartStake = start;
    record.m_dEndStake = end;
    record.m_bands.Add(band);
    return record;
}

// The slope parameters of a side from `start` to `end`: one band of any
// height with a rectangular ditch (0.5 m deep and wide) at the formation's
// edge, then the free slope (fill 1:1.5, cut 1:1), cut and fill alike.
inline HDM::CNewSpdData DitchThenFreeSlopes(double start, double end) {
    HDM::CSlpData ditch;
    ditch.m_nComType = HDM::CSlpData::kRectDitch;
    slp::RectInsideH(ditch) = 0.5;
    slp::RectBottomW(ditch) = 0.5;
    slp::RectOutsideH(ditch) = 0.5;
    return SlopesOfAnyHeight(start, end, {ditch, FreeSlope()}, {ditch, FreeSlope()});
}

// A section of one lane 10 m wide a side (level, 0.5 m pavement); the
// right lane left out unless withRight.
inline HDM::CSesData LaneSection(double stake, bool withRight = true) {
    HDM::CSesData section;
    section.m_dStake = stake;
    HDM::CBlkData lane;
    lane.m_nType = HDM::kFastLane;
    lane.m_dWidth = 10;
    lane.m_dCrossSlope = 0;
    lane.m_dThick = 0.5;
    section.m_LeftBlkArr.Add(lane);
    if (withRight) section.m_RightBlkArr.Add(lane);
    return section;
}

// A list of stakes as a vector, for comparisons.
inline std::vector<double> StakeValues(const StakeList& list) {
    return std::vector<double>(list.begin(), list.end());
}

class CalcProjectTest : public roadtest::ProjectTest {
protected:
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[示坡线]\r\n"); }
    void SetUp() override {
        ProjectTest::SetUp();
        m_traces = std::make_unique<suitetest::TraceLines>();
    }
    void TearDown() override {
        m_traces.reset();
        ProjectTest::TearDown();
    }
    // A file of the project (or anywhere in the sandbox) with the text.
    static void File(const std::wstring& path, const std::wstring& text = L"x\r\n") {
        suitetest::WriteText(path, text);
    }
    std::unique_ptr<suitetest::TraceLines> m_traces;
};

} // namespace calctest
