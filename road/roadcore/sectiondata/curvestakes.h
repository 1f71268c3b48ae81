// The stake ranges of a road's curved plan elements, as the profile and
// gutter sketches show them in their plan curve bands and stake labels.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvedata.h"

#include "mfc/collections.h"

namespace ZDM {

// One plan element that is not a straight: its stake range and whether it
// is a circular arc (else a spiral). The gutter sketch also carries a point
// of its own in it: its stake, its elevation and whether it is a gully.
struct EntStake {
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    bool m_bArc = false;
};

// The elements of the curves that are not straights, in order, over a
// running stake that starts at `start` and that every element (straights
// too) advances by its length; then sorted by start stake. `stakes` is
// emptied first.
void CurveElementStakes(const CArray<HhQx::CQxData, const HhQx::CQxData&>& curves, double start,
                        CArray<EntStake, const EntStake&>& stakes);

} // namespace ZDM

#pragma GCC visibility pop
