// Section and profile data figures: the design elevation of a grade line of
// 2,000 grade points (every other one with a vertical curve) at 10^5 stakes
// spread over the line, with and without the curve ordinates. Prints one
// figure a line as "name: value unit".
#include "roadcore/sectiondata/profiledata.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGradePoints = 2000;
constexpr int kLookups = 100000;
constexpr double kSpacing = 100.0;

double PerSecond(double count, Clock::time_point a, Clock::time_point b) {
    return count / std::chrono::duration<double>(b - a).count();
}

} // namespace

int main() {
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
                return EXIT_FAILURE;
            }
            sum += z;
        }
        const auto b = Clock::now();
        std::printf("%s: %.0f lookups/s (sum %.3f)\n",
                    withCurve ? "ZdmCalSjElev_with_curves" : "ZdmCalSjElev", PerSecond(kLookups, a, b), sum);
    }
    return EXIT_SUCCESS;
}
