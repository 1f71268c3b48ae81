// What the curve kernel's tests share: the fixture (a sandbox with the
// suite's settings, so tolerances read from them have their defaults) and
// the survey coordinates geometric rows are placed at.
#pragma once

#include "testkit/kittest.h"

#include "ge/planegeom.h"
#include "ge/point3d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvetest {

using ge::kPi;

// A point of the survey grid: x about 500,000, y about 3,000,000.
inline constexpr double kEast = 500000.25;
inline constexpr double kNorth = 3000000.75;

// The offsets the geometric rows are run at: the origin and the survey grid.
struct Offset {
    const char* name;
    double x, y;
};
inline constexpr Offset kOffsets[] = {{"origin", 0, 0}, {"survey", kEast, kNorth}};

inline AcGePoint3d At(const Offset& o, double x, double y) {
    return {o.x + x, o.y + y, 0};
}

// For cases that read the suite's settings (tolerances): a sandbox where they
// have their defaults.
class CurveTest : public suitetest::KitTest {};

} // namespace curvetest
