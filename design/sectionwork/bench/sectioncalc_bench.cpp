// The cross-section calculation of a long road (scripts/bench sectioncalc):
// ground sections every 4 m with 40 points a side, three boards a side,
// four slope components a side (a graded slope among them) in fill and in
// cut, soil replacement on a third of the stakes. The slope results and the
// earthwork of every stake, as stakes per second, for the whole road and for
// half of it (the cost grows with the stakes).
#include "sectionwork/calc/hdmcal.h"
#include "sectionwork/calc/slopefields.h"

#include "roadstore/hdmboards.h"

#include "ed/acdocman.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using BenchClock = std::chrono::steady_clock;

constexpr int kBenchStakes = 10000;
constexpr double kBenchSpacing = 4.0; // the slope ticks' spacing: every tick is a ground section
constexpr int kBenchGroundPoints = 40;

[[noreturn]] void BenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

HDM::CBlkData Board(int kind, double width, double slope, double thick) {
    HDM::CBlkData board;
    board.m_nType = kind;
    board.m_dWidth = width;
    board.m_dCrossSlope = slope;
    board.m_dThick = thick;
    return board;
}

HDM::CSesData BenchSection(double stake) {
    HDM::CSesData section;
    section.m_dStake = stake;
    for (HDM::CBlkDataArray* side : {&section.m_LeftBlkArr, &section.m_RightBlkArr}) {
        side->Add(Board(HDM::kFastLane, 7.5, -2, 0.6));
        side->Add(Board(HDM::kGreenBelt, 2, 0, 0.3));
        side->Add(Board(HDM::kSidewalk, 3, -1.5, 0.3));
    }
    return section;
}

HDM::CSlpData BenchComponent(HDM::CSlpData::ComType kind) {
    HDM::CSlpData component;
    component.m_nComType = kind;
    return component;
}

// Shoulder, berm, a graded slope of 2 m steps at 1:1.5 with 1 m platforms,
// and a free slope.
HDM::CNewSpdData BenchSlopes() {
    HDM::CSlpDataArray list;
    HDM::CSlpData shoulder = BenchComponent(HDM::CSlpData::kShoulder);
    slp::ShoulderWidth(shoulder) = 0.75;
    slp::ShoulderGrade(shoulder) = -3;
    list.Add(shoulder);
    HDM::CSlpData berm = BenchComponent(HDM::CSlpData::kBerm);
    slp::BermWidth(berm) = 1;
    slp::BermGrade(berm) = -2;
    list.Add(berm);
    HDM::CSlpData graded = BenchComponent(HDM::CSlpData::kBenched);
    HDM::CStepSlpData step;
    slp::Height(step) = 2;
    slp::Ratio(step) = 1 / 1.5;
    slp::PlatformWidth(step) = 1;
    slp::Steps(graded).Add(step);
    list.Add(graded);
    HDM::CSlpData free = BenchComponent(HDM::CSlpData::kFree);
    slp::FreeFillGrade(free) = 1.5;
    slp::FreeDigGrade(free) = 1;
    list.Add(free);
    HDM::CNewSpdData record;
    record.m_dStartStake = 0;
    record.m_dEndStake = kBenchStakes * kBenchSpacing;
    HDM::CFillDigSpdData band;
    band.m_dLowHeight = 0;
    band.m_dHighHeight = 1000;
    band.m_fillSlopes.Copy(list);
    band.m_cutSlopes.Copy(list);
    record.m_bands.Add(band);
    return record;
}

// The road of `stakes` ground sections: the design line 100 m up, the ground
// winding 6 m above and below it so that fill and cut alternate.
void BenchRoad(CHdmCal& engine, int stakes) {
    const double length = (stakes - 1) * kBenchSpacing;
    engine.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(0, 100, 0));
    engine.elevTotal.m_designElev.gradePoints.Add(ZDM::CBgsData(length, 100, 0));
    engine.elevTotal.m_designSections.Add(BenchSection(0));
    engine.elevTotal.m_designSections.Add(BenchSection(length));
    for (int i = 0; i < stakes; ++i) {
        const double stake = i * kBenchSpacing;
        const double centre = 100 + 6 * std::sin(stake / 300);
        Bghn::CBghData ground(stake);
        ground.m_dMidElev1 = centre;
        ground.m_bHasMidElev = true;
        for (int k = 1; k <= kBenchGroundPoints; ++k) {
            const double offset = 1.5 * k;
            const double wave = 0.4 * std::sin(offset + stake / 50);
            ground.m_LeftArr.Add(Bghn::CDhhData(-offset, centre + 0.05 * offset + wave));
            ground.m_RightArr.Add(Bghn::CDhhData(offset, centre - 0.05 * offset - wave));
        }
        engine.elevTotal.m_groundSections.Add(ground);
    }
    HDM::CNewSpdData slopes = BenchSlopes();
    slopes.m_dEndStake = length;
    engine.slopeParams.m_left.Add(slopes);
    engine.slopeParams.m_right.Add(slopes);
    // Soil replacement on every third kilometre-long stretch.
    for (double from = 0; from < length; from += 3000) {
        HDM::CHthnData record;
        record.m_dStartStake = from;
        record.m_dEndStake = std::min(from + 1000, length);
        record.m_dThick = 0.5;
        record.m_bUniform = true;
        engine.soilReplacement.Add(record);
    }
}

struct BenchTimes {
    double slopes = 0;
    double earthwork = 0;
};

BenchTimes BenchRun(int stakes) {
    CHdmCal engine;
    BenchRoad(engine, stakes);
    const auto a = BenchClock::now();
    if (!engine.CalHdrData(engine.results, true, false, false, nullptr)) BenchFail("the slope results failed");
    const auto b = BenchClock::now();
    HDM::CEwkDataArray earthwork;
    if (!engine.CalcAllStakes(earthwork, false, nullptr)) BenchFail("the earthwork failed");
    const auto c = BenchClock::now();
    if (engine.results.GetSize() != stakes || earthwork.GetSize() != stakes) BenchFail("a stake was not calculated");
    return BenchTimes{std::chrono::duration<double>(b - a).count(), std::chrono::duration<double>(c - b).count()};
}

} // namespace

int main(int argc, char** argv) {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) BenchFail("no drawing");
    if (argc > 1) {
        // One road of the given stakes, calculated once: the run to count
        // instructions of at two sizes (valgrind --tool=callgrind), which the
        // machine's load does not change.
        char* end = nullptr;
        const long stakes = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || stakes < 2 || stakes > 1000000)
            BenchFail("usage: bench_sectioncalc [STAKES (2 to 1000000)]");
        const BenchTimes one = BenchRun(static_cast<int>(stakes));
        std::printf("slope_results_per_s: %.0f stakes/s\n", static_cast<double>(stakes) / one.slopes);
        std::printf("earthwork_per_s: %.0f stakes/s\n", static_cast<double>(stakes) / one.earthwork);
        acDocManager->closeAll();
        return 0;
    }
    BenchTimes full = BenchRun(kBenchStakes);
    const BenchTimes again = BenchRun(kBenchStakes);
    full.slopes = std::min(full.slopes, again.slopes);
    full.earthwork = std::min(full.earthwork, again.earthwork);
    const BenchTimes half = BenchRun(kBenchStakes / 2);
    std::printf("slope_results_per_s: %.0f stakes/s\n", kBenchStakes / full.slopes);
    std::printf("earthwork_per_s: %.0f stakes/s\n", kBenchStakes / full.earthwork);
    std::printf("slope_results_growth: %.2f x\n", full.slopes / half.slopes);
    std::printf("earthwork_growth: %.2f x\n", full.earthwork / half.earthwork);
    acDocManager->closeAll();
    return 0;
}
