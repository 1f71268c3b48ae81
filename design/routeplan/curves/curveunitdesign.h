// The first design of one horizontal curve on a picked traverse: the pick
// (traversepick.h), the check that what was picked suits the design, and a
// starting curve: units on a picked arc's radius and length, the picked
// curve's own data, or on picked lines an automatic curve whose spiral and
// arc lengths are all equal and whose tangent reaches the nearer pick point.
//
// Design types: 0 basic curve (kind 1, one IP), 1 convex curve (kind 2),
// 2 curve of two IPs (kind 5), 3 five-unit curve (kind 13), 4 five-unit
// switchback (kind 14); any other type is treated as 2.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/curves/traversepick.h"

// Picks and checks the traverse and fills the record with a first design.
// E, T1, T2 (tangents), R and the arc length are set as far as the design
// gives them; line1, arc and line2 take the pick state's entity names after
// an arc pick. False when the pick ended or did not suit the design (a
// message box says which); a failed automatic design on lines is still true,
// with an empty unit list and the reason on the command line.
bool PrepareCurveUnitDesign(int designType, CString prompt, SELTYPE& pick, CStringArray& stakeApps,
                            HhQx::CQxData& curve, double& E, double& T1, double& T2, double& R,
                            double& arcLength, ads_name line1, ads_name arc, ads_name line2,
                            AcDbObjectId givenId, bool useGiven);

// The automatic design on picked lines: equal unit lengths solved so that
// the larger tangent equals the pick state's shortestFootToIp. On failure
// the unit list is empty and the reason printed.
void DesignEqualSegmentCurve(HhQx::CQxData& curve, double& T1, double& T2, double& E);

// Searches the unit length (starting at `length`, which keeps the last one
// tried) whose larger tangent is `target` within 1e-6, in at most 10000
// steps: the tangent reached, or −1.
double SolveEqualSegmentLength(HhQx::CQxData& curve, double& length, double target);

// Builds the units of the record's kind from one length: the larger of the
// two tangents, or −1 when no unit is built or the tangents cannot be
// computed (then the unit list is empty).
double BuildEqualSegmentUnits(HhQx::CQxData& curve, double length);

#pragma GCC visibility pop
