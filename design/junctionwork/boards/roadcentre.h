// Services on a road's centre line for the road-based steps: the pieces on
// "AXIS" carry their stake ranges under "DOZI_" + the road's stake code
// (group 1010: start stake, end stake). The stake range of a road, the piece
// that holds a stake, the chain of pieces between two stakes, stepwise
// offsets, the piece nearest a point, and the value tests of the road
// records.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

namespace junctionwork {

// The road's stake range from every piece on "AXIS" carrying the centre
// line's last "DOZI_*" application: first the smallest start stake, last
// the largest end stake, both rounded to 3 decimals. `set` receives the
// pieces (a new set the caller frees). A staked polyline stays whole in the
// set: its record covers the pieces it would break into, and the query
// leaves the drawing as it was. False ("\n*** 请先定义道路桩号! ***" when the
// line has no stakes) with no set.
bool GetRoadStakeRange(const ads_name centre, double& first, double& last, ads_name set);
// The first piece of the set whose range holds the stake (ends within the
// stake tolerance count).
bool FindPieceAtStake(const ads_name set, double stake, ads_name piece);
// The pieces from the one holding `a` (start <= a < end) on, each starting
// where the last ended, until one reaches `b` or the chain has a gap; `out`
// is a new set the caller frees. False when no piece holds `a`.
bool CollectPiecesBetween(const ads_name set, double a, double b, ads_name out);
// Offsets of `step` through the side point, each from the newest entity,
// and a last one of what remains, so that they add up to `total`.
void OffsetRepeatedly(const ads_name entity, const AcGePoint3d& side, double total, double step);
// One ".offset" of the entity by the distance through the side point.
void OffsetByCommand(const ads_name entity, const AcGePoint3d& side, double distance);
// The piece whose foot point lies nearest the point (a later piece wins a
// tie), within 1000: false when none is that near or a piece is no curve.
bool FindNearestPiece(const AcGePoint3d& point, const ads_name set, AcGePoint3d& foot, double& distance,
                      ads_name piece);

// The application name as a selection filter's pattern that matches only
// itself: its wild-card characters escaped.
CString EscapedAppName(const CString& app);

// 1 when the value's whole part is 9999, the mark of an unknown elevation.
int IsUnknownElev(double value);
// 1 when |a − b| < tol.
int IsWithinTol(double a, double b, double tol);

// One row of a road's design grade-point file.
struct GradePoint {
    double m_dStake = 0.0;
    double m_dElev = 0.0;
    double m_dRadius = 0.0;
};

// A vertical curve of the grade line: its stake range, radius and signed
// length (positive for a sag, negative for a crest).
struct VerticalCurve {
    double m_dStart = 0.0;
    double m_dEnd = 0.0;
    double m_dRadius = 0.0;
    double m_dLength = 0.0;
};

} // namespace junctionwork

#pragma GCC visibility pop
