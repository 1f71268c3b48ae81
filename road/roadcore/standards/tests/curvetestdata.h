// Curves the standards folder's tests show: a basic curve (spiral, arc,
// spiral) at a survey point, the same curve on two intersection points,
// a convex curve, and single elements; and the rows of a property grid.
#pragma once

#include "roadcore/curves/curvedata.h"

#include "ge/planegeom.h"
#include "ge/planpoint.h"
#include "mfc/cstring.h"

#include <initializer_list>
#include <string>
#include <vector>

class CXTPPropertyGrid;

namespace standardstest {

using ge::kPi;
inline constexpr double kInf = 1e8;
// The survey grid: x about 500,000, y about 3,000,000.
inline constexpr double kEast = 500000.25;
inline constexpr double kNorth = 3000000.75;

HhQx::CQxdy Element(int index, int type, double r1, double r2, double length);

// Kind 1 at (kEast, kNorth), turning left by 40°: spirals of 80 m, R 300.
HhQx::CQxData BasicCurve();
// The same elements on two intersection points turning 20° each.
HhQx::CQxData TwoIpCurve();
// A curve of the kind with the elements and no traverse.
HhQx::CQxData Curve(int kind, int jdType, int turn, std::initializer_list<HhQx::CQxdy> elements);

// One grid row as the tests compare it.
struct Row {
    std::wstring caption;
    std::wstring value;
    unsigned id = 0;
    bool readOnly = false;
    bool category = false;
    bool operator==(const Row&) const = default;
};
// Categories and their direct rows, in order.
std::vector<Row> Dump(const CXTPPropertyGrid& grid);
std::vector<std::wstring> Captions(const CXTPPropertyGrid& grid);
std::string Print(const std::vector<Row>& rows);

} // namespace standardstest
