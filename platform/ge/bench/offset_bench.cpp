// Speed of the trimmed offset: a 5 km road centre line at survey coordinates
// (segments and arcs of radius 60–600 m, turning both ways) of 500 and of
// 2,000 pieces, offset at 20 distances (0.5 to 5 m to either side), and how
// the time grows against n log n. Prints one figure a line as
// `name: value unit`.
#include "ge/circarc2d.h"
#include "ge/compositecurve2d.h"
#include "ge/line2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

// A centre line of `pieces` pieces and 5 km, the same road whatever the count.
AcGeCompositeCurve2d road(int pieces) {
    const double length = 5000.0 / pieces;
    AcGePoint2d at(500000.0, 3000000.0);
    double heading = 0.3;
    std::uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1 << 24);
    };
    AcGeCompositeCurve2d c;
    for (int i = 0; i < pieces; ++i) {
        if (i % 2 == 0) {
            const AcGePoint2d to = at + AcGeVector2d(std::cos(heading), std::sin(heading)) * length;
            c.append(AcGeLineSeg2d(at, to));
            at = to;
            continue;
        }
        // Turns that wander about the general heading.
        const double radius = 60 + 540 * next();
        const double turn = (heading > 0.3 ? -1 : 1) * length / radius * (next() < 0.7 ? 1 : -1);
        const AcGeVector2d left(-std::sin(heading), std::cos(heading));
        const AcGePoint2d centre = at + left * (turn > 0 ? radius : -radius);
        const double a0 = std::atan2(at.y - centre.y, at.x - centre.x);
        AcGeCircArc2d arc = turn > 0 ? AcGeCircArc2d(centre, radius, a0, a0 + turn)
                                     : AcGeCircArc2d(centre, radius, -a0, -a0 - turn, AcGeVector2d::kXAxis, true);
        at = arc.endPoint();
        heading += turn;
        c.append(arc);
    }
    return c;
}

// Seconds to offset the road at the 20 distances, the best of a few runs.
double timeOffsets(const AcGeCompositeCurve2d& c, int& chains) {
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        chains = 0;
        const auto t0 = Clock::now();
        for (int k = 1; k <= 10; ++k)
            for (double side : {1.0, -1.0}) {
                AcGeCurve2dPtrArray out;
                c.getTrimmedOffset(side * 0.5 * k, out, AcGe::kExtend);
                chains += out.length();
                for (AcGeCurve2d* o : out)
                    delete o;
            }
        best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main() {
    int chains500 = 0, chains2000 = 0;
    const double t500 = timeOffsets(road(500), chains500);
    const double t2000 = timeOffsets(road(2000), chains2000);
    const double growth = t2000 / t500;
    const double nlogn = (2000 * std::log(2000.0)) / (500 * std::log(500.0));
    std::printf("offset_500_pieces_20_distances: %.2f ms\n", t500 * 1e3);
    std::printf("offset_2000_pieces_20_distances: %.2f ms\n", t2000 * 1e3);
    std::printf("offset_chains_500_2000: %d %d chains\n", chains500, chains2000);
    std::printf("offset_growth_500_to_2000: %.2f x\n", growth);
    std::printf("offset_growth_over_nlogn: %.2f ratio\n", growth / nlogn);
    return 0;
}
