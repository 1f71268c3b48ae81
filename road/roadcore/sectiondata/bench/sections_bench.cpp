// Cross-section lookups: 10^4 sorted standard sections, 10^5 stakes looked up
// (on sections, between them and beyond both ends). Prints one figure a line
// as "name: value unit".
#include "roadcore/sectiondata/hdmfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kSections = 10000;
constexpr int kLookups = 100000;
constexpr double kSpacing = 20.0; // m between sections

HDM::CSesData Section(double stake, double width) {
    HDM::CSesData s;
    s.m_dStake = stake;
    HDM::CBlkData lane;
    lane.m_dWidth = width;
    lane.m_dCrossSlope = -2;
    HDM::CBlkData walk;
    walk.m_nType = HDM::kSidewalk;
    walk.m_dWidth = 3;
    s.m_LeftBlkArr.Add(lane);
    s.m_LeftBlkArr.Add(walk);
    s.m_RightBlkArr.Add(lane);
    s.m_RightBlkArr.Add(walk);
    return s;
}

} // namespace

int main() {
    HDM::CSesDataArray sections;
    for (int i = 0; i < kSections; ++i)
        sections.Add(Section(i * kSpacing, 3.5 + (i % 3) * 0.25));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> stakes(-100.0, kSections * kSpacing + 100.0);
    std::vector<double> queries(kLookups);
    for (double& q : queries)
        q = stakes(random);
    HDM::CSesData out;
    int found = 0;
    const Clock::time_point start = Clock::now();
    for (double q : queries)
        found += HDM::CHdmDataFile::FindSesData(sections, out, q) >= 0 ? 1 : 0;
    const Clock::time_point end = Clock::now();
    if (found != kLookups) {
        std::fprintf(stderr, "lookups missed: %d\n", kLookups - found);
        return 1;
    }
    std::printf("FindSesData over %d sections: %.0f lookups/s\n", kSections,
                kLookups / std::chrono::duration<double>(end - start).count());
    return 0;
}
