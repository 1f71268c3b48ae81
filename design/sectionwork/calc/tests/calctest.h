// The road product in a test's sandbox for the calculation: the
// installation T:\Road with its system kvvrcfg.ini, the project T:\Prj made
// current, one drawing, and the trace window. Files are written by the cases.
#pragma once

#include "sectionwork/calc/grounddata.h"

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/hdmboards.h"

#include "roadtest/projecttest.h"

#include "testkit/printers.h"
#include "testkit/sandbox.h"
#include "testkit/tracelines.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calctest {

inline constexpr const wchar_t* kProjectIni = L"T:\\Prj\\kvvrcfg.ini";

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
