// The vertical curves labelled above a profile segment: a bracket from each
// curve's start to its end with ticks towards the profile on a crest and
// away on a sag, the drop line at the grade change point with the curve's
// elements and the point's stake and elevation, optionally the start and
// end labels, the tangents extended to the point on "纵断_切线" and the
// point's mark. Everything drawn is tagged for the sheet as design line.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "ge/point3d.h"

#include <vector>

namespace gradeworks {

inline constexpr const wchar_t* kTangentLayer = L"纵断_切线";

// 0, nothing drawn, with fewer than two segment stakes; else 1.
int DrawVerticalCurveLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                            double rulerBase);
// The part of a-b between x = xMin and x = xMax appended as two points
// (left first), or nothing when it lies outside.
void ClipSegmentToSheet(const AcGePoint3d& a, const AcGePoint3d& b, double xMin, double xMax,
                        std::vector<AcGePoint3d>& points);

} // namespace gradeworks

#pragma GCC visibility pop
