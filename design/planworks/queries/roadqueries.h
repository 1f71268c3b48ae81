// The LISP functions of the plan module that answer geometric questions
// about roads and curves for menus and LISP programs: the nearest point of a
// curve (`pt_on_e`), the division points of an arc (`kv_dividearc`), a
// road's direction at a point (`planworks_getroadang`), the kerb radius of a
// junction (`getr`), the board layout of a road at a point (`arx_dllk`) and
// the offset of a closed polygon (`kv_outoff_ptb`). Each reads its own
// arguments, prints what is wrong with them and sets its own result.
#pragma once
#pragma GCC visibility push(default)

#include "ge/gearrays.h"
#include "ge/point3d.h"

#include <vector>

namespace planworks {

// (pt_on_e ename pt): the curve point nearest pt, or nil.
int PtOnEntityFn();
// (kv_dividearc ename n) or (kv_dividearc (centre radius start end n)): the
// start point and the n division points, or nil.
int DivideArcFn();
// (planworks_getroadang ename pt): the road's (or curve's) direction at the
// point in radians, or nil.
int GetRoadAngleFn();
// (getr value1 value2 flag): the kerb radius from the project's
// "lysbj.set" by speed (flag 0) or by road widths (flag 1), or nil.
int GetKerbRadiusFn();
// (arx_dllk ename pt [left-width [right-width]]): ((kinds-first
// kinds-second) widths-first widths-second), or nil.
int RoadBoardsFn();
// (kv_outoff_ptb (pt pt pt ...) distance): the closed polygon's offset
// vertices, outwards for a positive distance whichever way it runs, or nil.
int OffsetPolygonFn();

// (kv_getcrossaxis ename): for each crossing of the piece with other roads
// that has a branch, (stake (a1 ... an-1)) with the other branch directions
// relative to the road's; nil when there is none.
int GetCrossAxisFn();

// The branch directions at a crossing relative to the road's direction rho:
// rho joins the branches (angles in [0, 2π), repeats within
// kBranchAngleTol dropped), the list is sorted, and the others follow rho in
// that order round the turn, less rho (those after the wrap negative).
std::vector<double> RelativeBranchAngles(double rho, const std::vector<double>& branches);
inline constexpr double kBranchAngleTol = 0.0001;

// The points of an arc from `start` to `end` (radians, anticlockwise; an end
// below the start runs on through 2π) about the centre at the radius: the
// start point and `count` further points to the end. A count of 0 is 1; a
// negative count divides into |count| parts from the end back to the start
// (the end point first). Points at the centre's z.
AcGePoint3dArray DivideArc(const AcGePoint3d& centre, double radius, double start, double end, int count);

} // namespace planworks

#pragma GCC visibility pop
