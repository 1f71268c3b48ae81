// Area selection speed: 1,000 window and 1,000 crossing selections of about
// 100 entities each in drawings of 25,000 and 100,000 (lines, bulged
// polylines, arcs, circles and texts at survey coordinates, as densely in
// both), and the first selection of each drawing, which indexes it. Pick
// speed: picks by point ((ssget POINT) and acedSSNearest of the whole
// drawing) among 100,000 lines under a draw-order table, and among 3,600
// and 14,400 solid fills with lines over them, all under the pick box.
// Prints one figure a line as `name: value unit`, with the 4n/n ratios.
#include "pickload.h"
#include "selectionload.h"

#include "base/interaction.h"
#include "ed/acdocman.h"

#include <chrono>
#include <cstdio>

int main() {
    using Clock = std::chrono::steady_clock;
    platform::Interaction::Instance().Reset();
    const int sizes[2] = {25000, 100000};
    double window[2], crossing[2];
    for (int i = 0; i < 2; ++i) {
        const int n = sizes[i];
        selectionbench::GridDrawing(n);
        double taken = 0;
        const auto t0 = Clock::now();
        selectionbench::Selections(n, L"_W", 1, taken);
        std::printf("selection first window (indexes) %d: %.1f ms\n", n,
                    std::chrono::duration<double>(Clock::now() - t0).count() * 1e3);
        window[i] = selectionbench::Selections(n, L"_W", 1000, taken);
        std::printf("selection window %d: %.1f us\n", n, window[i] * 1e6);
        std::printf("selection window %d taken: %.0f entities\n", n, taken);
        crossing[i] = selectionbench::Selections(n, L"_C", 1000, taken);
        std::printf("selection crossing %d: %.1f us\n", n, crossing[i] * 1e6);
        std::printf("selection crossing %d taken: %.0f entities\n", n, taken);
    }
    std::printf("selection window 4n/n: %.2f ratio\n", window[1] / window[0]);
    std::printf("selection crossing 4n/n: %.2f ratio\n", crossing[1] / crossing[0]);
    constexpr int kPicks = 20;
    int found = 0;
    selectionbench::LineDrawing(100000);
    std::printf("pick lines 100000: %.1f ms\n", selectionbench::Picks(kPicks, false, found) * 1e3);
    std::printf("pick lines 100000 found: %d of %d\n", found, kPicks);
    std::printf("pick nearest lines 100000: %.1f ms\n", selectionbench::Picks(kPicks, true, found) * 1e3);
    const int fills[2] = {3600, 14400};
    double pick[2], nearest[2];
    for (int i = 0; i < 2; ++i) {
        selectionbench::FillDrawing(fills[i]);
        pick[i] = selectionbench::Picks(kPicks, false, found);
        std::printf("pick fills %d: %.1f ms\n", fills[i], pick[i] * 1e3);
        std::printf("pick fills %d found: %d of %d\n", fills[i], found, kPicks);
        nearest[i] = selectionbench::Picks(kPicks, true, found);
        std::printf("pick nearest fills %d: %.1f ms\n", fills[i], nearest[i] * 1e3);
    }
    std::printf("pick fills 4n/n: %.2f ratio\n", pick[1] / pick[0]);
    std::printf("pick nearest fills 4n/n: %.2f ratio\n", nearest[1] / nearest[0]);
    acDocManager->closeAll();
    return 0;
}
