// The design line of a profile segment: the polyline through the segment's
// ends, the grade points and the vertical curves' ends, with a vertex every
// 2 m inside the curves; the grade change marks of the grade points without
// a curve, the road's lowest point, and one more line for each additional
// design file. Everything drawn is tagged for the sheet as design line
// (kind 2).
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "roadcore/sectiondata/profiledata.h"

#include "db/dbid.h"
#include "ge/point3d.h"

#include <vector>

namespace gradeworks {

inline constexpr const wchar_t* kGradeChangeLayer = L"纵断_变坡点";

// By stake, ascending.
void SortGradePoints(std::vector<ZDM::CBgsData>& points);
// The line width the layer standard gives the layer; 0 when it has none.
double LayerLineWidth(const wchar_t* layer);

// The segment's design line on "纵断_设计线" (made current), its id in
// `line`. False, nothing drawn, with fewer than two stakes, without a
// design file, or with more than two grade points at the first or last
// stake.
bool DrawDesignLine(CZdmDraw& job, const std::vector<double>& stakes, const AcGePoint3d& origin, double rulerBase,
                    AcDbObjectId& line);
// How the lowest point's mark and the grade point mark of a vertical curve
// beside it keep off each other's elevation: whether the lowest point's
// leans left, and how much longer (paper units) the grade point mark's
// leader runs to the right, its elevation over the leader's end. Both lean
// right unless their parts would meet the other's elevation.
struct LowestMarkLayout {
    bool lowestLeftward = false;
    double gradeLeaderExtra = 0;
};
LowestMarkLayout LayOutLowestMark(const CZdmDraw& job, const SQXSjBg& row, double s0, double rulerBase,
                                  const AcGePoint3d& origin);
// The lowest point's mark: the grade point mark, a triangle under it and
// "最低点", on "纵断_标注"; the mark leans left where leaning right would put
// its elevation on a vertical curve's grade point mark.
bool DrawLowestPoint(CZdmDraw& job, double s0, double rulerBase, const AcGePoint3d& origin);
// A small circle at the point, a leader 45° up and then 10 units (and
// `leaderExtra` more) to the right (to the left when `leftward`), and the
// elevation over its last 10 units; circle and leader on the layer in the
// colour (1 to 255; another value leaves the colour).
bool DrawGradePointMark(CZdmDraw& job, const AcGePoint3d& point, double elevation, const wchar_t* layer,
                        unsigned short colour, bool leftward = false, double leaderExtra = 0);
// How high the mark reaches above its point (its elevation's top).
double GradePointMarkHeight(const CZdmDraw& job);

} // namespace gradeworks

#pragma GCC visibility pop
