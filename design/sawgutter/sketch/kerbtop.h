// The kerb top of the gutter at a stake, from the road's standard cross-
// sections, superelevation and widening: the board of the design position
// number gives the kerb's distance from the centre line (negative on the
// left) and its top elevation (the pavement edge plus the board's kerb
// value).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/cgjkdata.h"

namespace sawgutter {

using SuperArray = CArray<CgJk::RoadSuper, const CgJk::RoadSuper&>;
using WidenArray = CArray<CgJk::RoadWiden, const CgJk::RoadWiden&>;

// The kerb top at the stake given the profile's design elevation there.
// With two sections at the stake the second one that carries the position
// gives elevation 2 and distance 2 (and the flag); the result is then its
// outcome.
bool CalcKerbTopAtStake(double stake, double design, int position, const HDM::CSesDataArray& sections,
                        const SuperArray& supers, const WidenArray& widens, double& elevation1, double& distance1,
                        bool& twoSections, double& elevation2, double& distance2);
// The section at the stake: two records at one stake (A, B, the flag when B
// carries the position), else the interpolated section.
bool FindSectionsAtStake(double stake, int position, const HDM::CSesDataArray& sections, HDM::CSesData& a,
                         bool& twoSections, HDM::CSesData& b);
// The kerb of the position in the section, superelevation and widening
// applied to it.
bool KerbPositionInSection(double stake, double design, int position, int designLineKind, int onDivider,
                           int widenKind, HDM::CSesData& section, const SuperArray& supers,
                           const WidenArray& widens, double& elevation, double& distance);
// The kerb on one side: `superelevated` the section with superelevation,
// `designed` as designed; e the centre-line design elevation.
bool KerbPositionOnSide(double e, int position, const HDM::CSesData& superelevated,
                        const HDM::CSesData& designed, bool left, double& elevation, double& distance);
// A carriageway board of the side carries the position (a crowned board its
// first and second numbers, another its first).
bool SideHasDesignPosition(const HDM::CBlkDataArray& boards, int position);

} // namespace sawgutter

#pragma GCC visibility pop
