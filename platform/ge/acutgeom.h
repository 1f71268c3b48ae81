// The host's point helpers of the utility and database layers that are pure
// geometry. Points are three doubles (ads_point); an output point may be the
// same array as an input.
#pragma once
#pragma GCC visibility push(default)

// The point at dist from pt in the direction angle (radians, counter-clockwise
// from +X) in the plane of pt (z is kept). Always RTNORM.
int acutPolar(const double pt[3], double angle, double dist, double result[3]);
// The plan angle of p2 − p1, counter-clockwise from +X in [0, 2π); 0 for
// points that coincide in plan.
double acutAngle(const double pt1[3], const double pt2[3]);
// The 3d distance between two points.
double acutDistance(const double pt1[3], const double pt2[3]);
// The intersection of the lines from1–to1 and from2–to2: with teston != 0
// both are bounded segments, with teston == 0 unbounded lines. RTNORM with
// the point in result, or RTNONE when they are parallel, skew, degenerate or
// (with teston) do not reach each other. The global tolerance applies.
int acdbInters(const double from1[3], const double to1[3], const double from2[3], const double to2[3],
               int teston, double result[3]);

#pragma GCC visibility pop
