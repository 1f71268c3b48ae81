// The design plane z = Ix·x + Iy·y + bg0 of an area's grid points: the
// weighted least-squares fit and the planes constrained by the earthwork
// optimisation's modes.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

namespace cutfill {

// A grid point of the fit: its entity, position (z natural), optimised
// elevation and weight.
struct PlanePoint {
    AcDbObjectId id;
    double x = 0, y = 0, z = 0;
    double optimised = 0;
    double weight = 1;
};

struct Plane {
    double ix = 0, iy = 0, bg0 = 0;
    double At(double x, double y) const { return iy * y + ix * x + bg0; }
};

// The weighted means and the centred sums of the fit (Σw(x − X̄)² …), kept
// from the first pass.
struct PlaneSums {
    double w = 0;
    double meanX = 0, meanY = 0, meanZ = 0;
    double sxx = 0, sxy = 0, syy = 0, sxz = 0, syz = 0;
};

// The constraints of the later passes, as the optimisation's LISP
// variables give them.
struct PlaneConstraints {
    int mode = 0; // 0 to 7
    double ix = 0, iy = 0, bg = 0;
    AcGePoint3d p0{}, p1{}, p2{}, p3{};
};

// The last calculation's totals (cut volume already divided by Ks).
struct EarthworkTotals {
    double cutV = 0, fillV = 0, cutA = 0, fillA = 0;
};

// The mass balance of a run: borrow (loose), spoil (compacted).
struct Balance {
    double borrow = 0, spoil = 0, ky = 1;
};

enum class PlaneFault { kNone, kTooFewPoints, kCollinear };

PlaneSums SumPoints(const std::vector<PlanePoint>& points);
// The weighted least-squares plane; kTooFewPoints below three points,
// kCollinear when the points do not span the plane (plane untouched then).
PlaneFault FitPlane(const std::vector<PlanePoint>& points, const PlaneSums& sums, Plane& plane);
// The plane of a later pass by its mode, starting from the current plane:
// 0 the fit shifted by the imbalance of the last totals, 1 bg0 fixed, 2 Ix
// fixed, 3 Iy fixed, 4 both slopes fixed, 5 the slopes through P0, 6 the fit
// through P0, 7 through P1, P2, P3, other the fit with bg0 kept.
PlaneFault ConstrainedPlane(const std::vector<PlanePoint>& points, const PlaneSums& sums,
                            const PlaneConstraints& constraints, const EarthworkTotals& totals,
                            const Balance& balance, Plane& plane);
// The elevation shift that balances the totals: ((cut + Ky × borrow) −
// (spoil + fill)) / (fill area + cut area); 0 without area.
double BalanceShift(const EarthworkTotals& totals, const Balance& balance);
// The imbalance in per cent of the totals: 0 when they sum below 1.
double Imbalance(const EarthworkTotals& totals, const Balance& balance);

} // namespace cutfill

#pragma GCC visibility pop
