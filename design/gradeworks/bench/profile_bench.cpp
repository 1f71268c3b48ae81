// The profile sheets of a long road (scripts/bench profile): ground every
// 20 m, 60 grade points, 1:1000 and 1:100, A3 sheets of 300 m, drawn with
// their scale symbol, rulers, grid and ground line into an empty drawing.
// Sheets per second for a road of 20 km, and the time of 20 km over that
// of 10 km (2 is linear).
#include "gradeworks/profilesheet/zdmdraw.h"

#include "ed/acdocman.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using ProfileBenchClock = std::chrono::steady_clock;

constexpr double kProfileBenchStart = 500000;
constexpr double kProfileBenchGroundStep = 20;
constexpr int kProfileBenchGradePoints = 60;
constexpr int kProfileBenchSheetLength = 300;
constexpr int kProfileBenchRounds = 3;

[[noreturn]] void ProfileBenchFail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// A job over `length` metres, loaded as the run loads it.
void ProfileBenchJob(gradeworks::CZdmDraw& job, double length) {
    job.m_strSheetHandle = L"PROFILEBENCH";
    job.m_strGroundPath = L"bench.bgz";
    job.m_strDesignPath = L"bench.bgs";
    job.m_Set.m_nSheetSize = 3;
    job.m_Set.m_nHScale = 1000;
    job.m_Set.m_nVScale = 100;
    job.m_Set.m_nSplitLength = kProfileBenchSheetLength;
    job.m_Set.m_bDrawGrid = 1;
    job.m_Set.m_bDrawVLines = 1;
    job.m_Set.m_dRulerGap = 20;
    job.m_Set.m_dRulerSpan = 16;
    job.m_Table.m_dHeaderWidth = 40;
    job.m_Table.m_dTopMargin = 2;
    job.m_Table.m_dBottomMargin = 2;
    job.m_Table.m_dRulerTotal = 20;
    job.m_dScale = 1;
    job.m_dHFactor = 1;
    job.m_dVFactor = 10;
    job.m_dStartStake = kProfileBenchStart;
    job.m_dEndStake = kProfileBenchStart + length;
    for (double s = 0; s <= length; s += kProfileBenchGroundStep)
        job.m_GroundFile.groundPoints.Add(
            ZDM::CBgzData(kProfileBenchStart + s, 100 + 6 * std::sin(s / 700) + 0.5 * std::sin(s / 37)));
    for (int i = 0; i < kProfileBenchGradePoints; ++i) {
        const double s = length * i / (kProfileBenchGradePoints - 1);
        job.m_DesignFile.gradePoints.Add(
            ZDM::CBgsData(kProfileBenchStart + s, 101 + 6 * std::sin(s / 700), i == 0 ? 0 : 3000));
    }
    job.m_DesignFile.gradePoints[kProfileBenchGradePoints - 1].radius = 0;
    const std::vector<double> breaks = gradeworks::CutSheets(job.m_dStartStake, job.m_dEndStake, job.m_Set);
    job.m_arrStakes = breaks;
    for (INT_PTR i = 0; i < job.m_GroundFile.groundPoints.GetSize(); ++i)
        job.m_arrStakes.push_back(job.m_GroundFile.groundPoints[i].stake);
    std::sort(job.m_arrStakes.begin(), job.m_arrStakes.end());
    if (!job.CalcGroundPoints(job.m_GroundFile, job.m_arrStakes, job.m_arrGroundPoints) ||
        !job.CalcDesignPoints(job.m_strDesignPath, job.m_arrStakes, job.m_arrDesignPoints))
        ProfileBenchFail("the elevations of the stakes could not be computed");
}

// Seconds to draw every sheet of a road of `length` metres, and the count.
double ProfileBenchDraw(double length, int& sheets) {
    if (acDocManager->appContextNewDocument(nullptr) != Acad::eOk) ProfileBenchFail("no drawing");
    gradeworks::CZdmDraw job;
    ProfileBenchJob(job, length);
    const std::vector<double> breaks = gradeworks::CutSheets(job.m_dStartStake, job.m_dEndStake, job.m_Set);
    sheets = static_cast<int>(breaks.size()) - 1;
    const auto start = ProfileBenchClock::now();
    AcGePoint3d corner(kProfileBenchStart, 3000000, 0);
    for (int i = 0; i < sheets; ++i) {
        AcGePoint3d top;
        if (!job.DrawSheet(corner, breaks[i], breaks[i + 1], false, top)) ProfileBenchFail("a sheet was not drawn");
        corner.y = std::max(top.y, corner.y) + 50;
    }
    const double seconds = std::chrono::duration<double>(ProfileBenchClock::now() - start).count();
    acDocManager->closeAll();
    return seconds;
}

} // namespace

int main() {
    double whole = 1e300;
    double half = 1e300;
    int sheets = 0;
    int halfSheets = 0;
    for (int round = 0; round < kProfileBenchRounds; ++round) {
        whole = std::min(whole, ProfileBenchDraw(20000, sheets));
        half = std::min(half, ProfileBenchDraw(10000, halfSheets));
    }
    std::printf("profile_sheets_per_s: %.1f sheets/s\n", sheets / whole);
    std::printf("profile_sheets_growth: %.2f x\n", whole / half);
    return 0;
}
