// A junction of two roads at survey coordinates as the plan gives it: the
// main road's centre line from the origin eastwards in two pieces, its first
// straight (82.877 long) and then its first spiral (A 63.246 into R 100, 40
// long, drawn as the plan draws it: a polyline of arcs), its kerbs 7 from
// the centre line; a side road across it at 90° at K0+040, its kerbs 6 from
// its centre line; kerb returns of R 20 at the four corners. The kerb
// returns end at (14, ±7) and (66, ±7) on the main road and at (34, ±27) and
// (46, ±27) on the side road.
#pragma once

#include "boundarytest.h"

#include <cmath>

namespace tworoads {

inline constexpr double kStraightEnd = 82.877338;
inline constexpr double kSideAxis = 40;
inline constexpr double kMainKerb = 7;
inline constexpr double kSideKerb = 6;
inline constexpr double kReturn = 20;

class TwoRoadsTest : public boundarytest::BoundaryTest {
protected:
    static void DrawRoads() {
        Line(0, 0, kStraightEnd, 0, L"AXIS");
        // The clothoid x = l − l⁵ / (40 A⁴), y = l³ / (6 A²) − l⁷ / (336 A⁶)
        // from the straight's end, every 5 along it.
        const double a2 = 4000;
        auto* spiral = new AcDbPolyline();
        for (unsigned k = 0; k <= 8; ++k) {
            const double l = 5.0 * k, next = l + 5;
            const double x = l - std::pow(l, 5) / (40 * a2 * a2);
            const double y = std::pow(l, 3) / (6 * a2) - std::pow(l, 7) / (336 * a2 * a2 * a2);
            // Each piece an arc through the turn of the tangent along it.
            const double turn = k < 8 ? (next * next - l * l) / (2 * a2) : 0;
            spiral->addVertexAt(k, boundarytest::At2(kStraightEnd + x, y), std::tan(turn / 4));
        }
        Add(spiral, L"AXIS");
        Line(kSideAxis, -60, kSideAxis, 60, L"AXIS");
        for (int sy : {-1, 1}) {
            // West corner: the main road's edge from its start, the return, the
            // side road's west edge; east corner: from beyond the straight.
            const double west = kSideAxis - kSideKerb, east = kSideAxis + kSideKerb, edge = sy * kMainKerb;
            const double centreY = sy * (kMainKerb + kReturn);
            Line(0, edge, west - kReturn, edge, L"ROAD");
            Arc(west - kReturn, centreY, kReturn, sy > 0 ? 270 : 0, sy > 0 ? 360 : 90, L"ROAD");
            Line(west, centreY, west, sy * 60, L"ROAD");
            Line(95, edge, east + kReturn, edge, L"ROAD");
            Arc(east + kReturn, centreY, kReturn, sy > 0 ? 180 : 90, sy > 0 ? 270 : 180, L"ROAD");
            Line(east, centreY, east, sy * 60, L"ROAD");
        }
    }
};

} // namespace tworoads
