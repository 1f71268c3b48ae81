// Fill and cut between a profile's design line and its ground line, both
// in a sketch's drawing points: the design line's points with its vertical
// curves sampled, and the total fill and cut areas between the two lines.
// The areas take only point lists and build polylines of no drawing, so a
// worker thread may compute them.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/profiledata.h"

#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace gradeworks::sketch {

// The drawing points of the design line whose origin, scales, start stake
// and lowest ruler elevation are given: the first grade change point, then
// for each further point the vertices of its vertical curve or, without a
// curve (or when the curve cannot be made: the trace "\n计算竖曲线失败!"),
// the point itself. False, the points untouched, for a design without
// points.
bool BuildDesignProfilePoints(const ZDM::CZdmSjgFile& design, const AcGePoint3d& origin, double hScale,
                              double vScale, double startStake, int minElev, AcGePoint3dArray& points);

// The total fill and cut areas, square metres.
struct FillCutTotals {
    double fill = 0;
    double cut = 0;
};

// The areas between the design line and the ground line (drawing points,
// taken on the XY plane) over the scales (drawing units per metre of stake
// and of elevation). The design line is first joined to the ground line's
// ends; the crossings are paired in their order along the design line, and
// each region between two counts as fill where the design lies above the
// ground at its middle, else as cut. Fewer than two crossings give zeros.
// False, nothing to report, when either line is empty or a crossing does
// not lie on the design line.
bool CalcFillCutTotals(const AcGePoint3dArray& ground, const AcGePoint3dArray& design, double hScale,
                       double vScale, FillCutTotals& totals);

// "总填方面积%.3f,总挖方面积%.3f".
CString FillCutTotalsText(const FillCutTotals& totals);

} // namespace gradeworks::sketch

#pragma GCC visibility pop
