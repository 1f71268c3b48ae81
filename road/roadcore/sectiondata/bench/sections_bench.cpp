// Section and profile data figures. Prints one figure a line as
// "name: value unit".
// - The design elevation of a grade line of 2,000 grade points (every other
//   one with a vertical curve) at 10^5 stakes spread over the line, with and
//   without the curve ordinates.
// - Cross-section lookups: 10^4 sorted standard sections, 10^5 stakes looked
//   up (on sections, between them and beyond both ends).
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/profiledata.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kLookups = 100000;

double PerSecond(double count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

bool GradeLineFigures() {
    constexpr int kGradePoints = 2000;
    constexpr double kSpacing = 100.0;
    ZDM::CZdmSjgFile line;
    for (int i = 0; i < kGradePoints; ++i) {
        const double elevation = 100.0 + ((i % 4 == 1) ? 2.0 : (i % 4 == 3) ? -2.0 : 0.0);
        line.gradePoints.Add(ZDM::CBgsData(1000.0 + i * kSpacing, elevation, i % 2 == 1 ? 1500.0 : 0.0));
    }
    std::mt19937 random(17);
    std::uniform_real_distribution<double> stake(1000.0, 1000.0 + (kGradePoints - 1) * kSpacing);
    std::vector<double> stakes(kLookups);
    for (double& s : stakes)
        s = stake(random);
    for (const bool withCurve : {false, true}) {
        double sum = 0;
        const auto a = Clock::now();
        for (double s : stakes) {
            double z = 0;
            if (!line.ZdmCalSjElev(s, z, withCurve)) {
                std::fprintf(stderr, "no elevation at %f\n", s);
                return false;
            }
            sum += z;
        }
        const auto b = Clock::now();
        std::printf("%s: %.0f lookups/s\n",
                    withCurve ? "grade_elevation_with_curves_per_s" : "grade_elevation_per_s",
                    PerSecond(kLookups, a, b));
        std::fprintf(stderr, "elevation sum %.3f\n", sum);
    }
    return true;
}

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

bool SectionFigures() {
    constexpr int kSections = 10000;
    constexpr double kSpacing = 20.0; // m between sections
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
    const auto a = Clock::now();
    for (double q : queries)
        found += HDM::CHdmDataFile::FindSesData(sections, out, q) >= 0 ? 1 : 0;
    const auto b = Clock::now();
    if (found != kLookups) {
        std::fprintf(stderr, "lookups missed: %d\n", kLookups - found);
        return false;
    }
    std::printf("section_lookup_1e4_sections_per_s: %.0f lookups/s\n", PerSecond(kLookups, a, b));
    return true;
}

} // namespace

int main() {
    return GradeLineFigures() && SectionFigures() ? EXIT_SUCCESS : EXIT_FAILURE;
}
