// Two small queries over curve records: the ends of one unit of a curve,
// oriented along the chain of its units, and the stakes of the feature points
// (curve start, arc middles, unit ends) of a run of curves.
#pragma once
#pragma GCC visibility push(default)

#include "ge/point3d.h"

template <class TYPE, class ARG_TYPE> class CArray;
namespace HhQx {
class CQxData;
}

// The start and end of unit n of the curve (n = −1, or any negative number,
// the last unit; a unit numbered negative counts as the last), oriented so
// that the chain from unit 1 runs on through it. For n below 1 after that,
// or a unit that is not there, the points keep their values. Always true.
bool GetCurveUnitEnds(int n, HhQx::CQxData curve, AcGePoint3d& start, AcGePoint3d& end);

// Appends the feature stakes of every curve of kind above 0, in order: the
// start of its first unit (left out when it repeats the last stake appended
// within 0.0001), the middle and end of each arc, the end of each spiral;
// other units only move the running stake on. Returns the list's size.
int CollectCurveFeatureStakes(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves,
                              CArray<double, double>& stakes);

#pragma GCC visibility pop
