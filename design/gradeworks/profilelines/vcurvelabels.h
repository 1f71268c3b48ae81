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

#include <utility>
#include <vector>

namespace gradeworks {

inline constexpr const wchar_t* kTangentLayer = L"纵断_切线";
// A curve whose grade falls by more than this at its grade point is a crest
// (its bracket's ticks point down).
inline constexpr double kCrestGradeChange = 0.001;

// 0, nothing drawn, with fewer than two segment stakes; else 1.
int DrawVerticalCurveLabels(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin,
                            double rulerBase);
// The tangents of the row's vertical curve extended to its grade point on
// the segment's sheet (origin at the first stake on the ruler's base line),
// clipped to the segment: none for a row without a curve on the segment.
std::vector<std::pair<AcGePoint3d, AcGePoint3d>> CurveTangents(const CZdmDraw& job, const SQXSjBg& row,
                                                               const std::vector<double>& stakes,
                                                               const AcGePoint3d& origin, double rulerBase);
// The elevation up to which the labels of the vertical curves over the
// stake reach on a segment that holds it: the bracket over the lines there
// (the design line, the tangent, with the grade point's mark over it, and
// the ground line), the elements over the bracket, the gap under the
// ruler's top; -infinity where no curve is over the stake (the drawers'
// curveLabelsReach).
double CurveLabelsReach(const CZdmDraw& job, double stake);
// The part of a-b between x = xMin and x = xMax appended as two points
// (left first), or nothing when it lies outside.
void ClipSegmentToSheet(const AcGePoint3d& a, const AcGePoint3d& b, double xMin, double xMax,
                        std::vector<AcGePoint3d>& points);

} // namespace gradeworks

#pragma GCC visibility pop
