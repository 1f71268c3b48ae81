// The grade check of a gutter sketch and its automatic adjustment: every
// stretch between two neighbouring points must fall at least at the
// sketch's minimum grade, and no point may lie above the kerb top.
#pragma once
#pragma GCC visibility push(default)

#include "sawgutter/sketch/sketchmap.h"

#include <vector>

namespace sawgutter {

// A stretch fails when its grade lies this much or more below the minimum.
inline constexpr double kGradeSlack = 0.00001;

// Recolours the design line pieces of the sketch's segments (its segment
// array): red (1) where a stretch is flatter than the minimum grade or an
// end lies above the kerb top, else 7.
void CheckGrade(CZZCSketchMap& sketch);

// What the adjustment does: method 0 moves points along the road until both
// stretches have the minimum grade, method 1 changes elevations by at most
// `maxChange` (m); `gullies` chooses the kind that changes. Mode: 0 all
// points (method 0), 1 the points of failing stretches (method 0), 2 chosen
// points (method 0), 3 the points of failing stretches (method 1), 4 chosen
// points (method 1).
struct AdjustChoice {
    int method = 0;
    bool gullies = true;
    int mode = 0;
    double grade = 0.003; // fraction
    double maxChange = 0.06;
};

// Adjusts one segment's points (sorted by stake) in place; `chosen` holds
// the stakes of the chosen points (modes 2 and 4). Points that cannot be
// treated are left with a line on the command line.
void AdjustPoints(ZDM::CZZCSegMent& points, const AdjustChoice& choice, const std::vector<double>& chosen);
// Adjusts every segment of the sketch and redraws them, each keeping its
// parameters; false when the sketch has no segments.
bool AdjustSegments(CZZCSketchMap& sketch, const AdjustChoice& choice, const std::vector<double>& chosen);

} // namespace sawgutter

#pragma GCC visibility pop
