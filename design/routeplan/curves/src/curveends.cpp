// Curve unit ends along the chain and feature stakes of a run of curves.
#include "routeplan/curves/curveends.h"

#include "roadcore/curves/curvedata.h"

#include "commonkit/strtools.h"
#include "mfc/collections.h"

#include <utility>

namespace {

// Two stakes this close are one feature point.
constexpr double kSameStake = 0.0001;
constexpr int kArc = 1;
constexpr int kSpiral = 2;

} // namespace

// Follows the units by number up to the n-th and returns its ends in chain direction. A negative n
// means the last unit. With n = 0 or an empty curve the points stay untouched and the result is
// still true.
bool GetCurveUnitEnds(int n, HhQx::CQxData curve, AcGePoint3d& start, AcGePoint3d& end) {
    const int count = static_cast<int>(curve.m_qxdyArr.GetSize());
    if (n < 0) n = count;
    if (n < 1) return true;
    for (int i = 1; i <= n; ++i) {
        const AcGePoint3d previousEnd = end;
        for (int u = 0; u < count; ++u) {
            const HhQx::CQxdy& unit = curve.m_qxdyArr[u];
            // A negative index marks the last unit: with three units, -1 counts as 3.
            const int number = unit.nIndex < 0 ? count : unit.nIndex;
            if (number != i) continue;
            start = unit.spt;
            end = unit.ept;
            break;
        }
        // The end nearer to the previous unit becomes the start. After a unit ending at (10, 0),
        // one stored from (20, 0) to (10, 0) is turned round. The first unit keeps its stored
        // direction.
        if (i > 1 && previousEnd.distanceTo(start) > previousEnd.distanceTo(end)) std::swap(start, end);
    }
    return true;
}

// Stakes are added behind those already in the array, and the result is the size of the whole
// array.
int CollectCurveFeatureStakes(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves,
                              CArray<double, double>& stakes) {
    bool appended = false;
    for (INT_PTR c = 0; c < curves.GetSize(); ++c) {
        const HhQx::CQxData& curve = curves[c];
        if (curve.nQxType <= 0) continue;
        double s = curve.dStartStk;
        for (INT_PTR u = 0; u < curve.m_qxdyArr.GetSize(); ++u) {
            const HhQx::CQxdy& unit = curve.m_qxdyArr[u];
            const double from = s;
            const double to = s + unit.L;
            s = to;
            if (unit.nType != kArc && unit.nType != kSpiral) continue;
            // A curve's start is left out when it repeats the last stake added in this call. An
            // arc from 100 with length 40 gives 100, 120 and 140, and a curve starting at 140 does
            // not add 140 again.
            if (u == 0 && !(appended && KV::IsDoubleEQ(from, stakes[stakes.GetSize() - 1], kSameStake))) {
                stakes.Add(from);
                appended = true;
            }
            if (unit.nType == kArc) stakes.Add((from + to) / 2);
            stakes.Add(to);
            appended = true;
        }
    }
    return static_cast<int>(stakes.GetSize());
}
