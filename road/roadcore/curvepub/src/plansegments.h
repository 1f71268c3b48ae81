// The plan segments of curves, read for the nearest-curve search: the walk
// over a set (GetClosestObj_Pt) and its index (nearestcurve.h) read the
// curves and measure a segment the same way, so that both give the same
// answer to the last bit.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/vector2d.h"

#include <cstddef>
#include <vector>

class AcDbCurve;

namespace CurvePub::plan {

// The nearest-vertex bound is widened by this much before the segment search.
inline constexpr double kVertexBoundSlack = 0.0001;
// The search's starting bound: farther than any drawing.
inline constexpr double kFarBound = 1e30;

// The search works near the origin: everything moved by the first curve's
// lower corner (none when it does not open), so that the distances keep
// their digits at survey coordinates.
AcGeVector2d SearchShift(const AcDbObjectIdArray& curves);

// A vertex moved by the search's shift, with the bulge of the segment that
// starts at it.
struct PlanVertex {
    AcGePoint2d p;
    double bulge = 0;
};

// One curve: a run of vertices in the shared list and the box that holds its
// segments (an arc's whole circle beyond half a turn).
struct PlanCurve {
    std::size_t first = 0, count = 0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool usable = false;
};

// The box holding the segment from p to n with the bulge: the chord's grown
// by the sagitta for at most half a turn, else the circle's about the
// chord's middle.
void SegmentBox(const AcGePoint2d& p, const AcGePoint2d& n, double bulge, double& minX, double& minY,
                double& maxX, double& maxY);

// Reads the curve's plan vertices (moved by -shift) onto the list; false for
// a curve whose data does not read, `supported` false for kinds the search
// does not take (anything but lines, arcs and lightweight, 2D and 3D
// polylines).
bool ReadPlanCurve(const AcDbCurve* c, const AcGeVector2d& shift, std::vector<PlanVertex>& vertices,
                   PlanCurve& out, bool& supported);

// Whether q lies outside the box grown by the bound on every side.
bool OutsideBox(double minX, double minY, double maxX, double maxY, const AcGePoint2d& q, double bound);

// The point of the segment from a to b (with a's bulge) nearest q, when the
// segment may come within the bound: false, unmeasured, for a line whose box
// grown by the bound misses q or an arc whose radial gap exceeds it.
bool SegmentNearest(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, const AcGePoint2d& q, double bound,
                    AcGePoint2d& nearest);

} // namespace CurvePub::plan

#pragma GCC visibility pop
