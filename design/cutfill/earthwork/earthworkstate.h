// The earthwork's state of a drawing: the area name, the factors and the
// mass balance, the last totals, the plane and the points of its fit. Each
// drawing keeps its own, from its first use until it closes.
#pragma once
#pragma GCC visibility push(default)

#include "cutfill/earthwork/bestplane.h"

#include <string>
#include <vector>

class AcDbDatabase;

namespace cutfill {

struct EarthworkState {
    std::wstring area;       // the area's extended-data application ("A1")
    EarthworkTotals totals;  // of the last calculation
    Balance balance;         // borrow, spoil, Ky
    double ks = 1.0;         // loose factor
    short pass = 0;          // the optimisation pass number ("yh_number")
    Plane plane;
    PlaneConstraints constraints;
    std::vector<PlanePoint> points; // the last first pass's
    PlaneSums sums;
};

// The state of the current drawing.
EarthworkState& CurrentEarthwork();
// Drops the state of a drawing that closes.
void ForgetEarthwork(const AcDbDatabase* db);

} // namespace cutfill

#pragma GCC visibility pop
