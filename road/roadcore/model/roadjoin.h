// Joining the edges of consecutive road pieces: the edges of a piece,
// drawn each as an offset of its own centre-line piece, are brought to meet
// the corresponding edges of the next piece by extending and trimming lines
// and arcs and moving polyline end vertices. Entities keep their identity,
// layer and extended data; meeting points are worked out in plan.
//
// The connectors take the first edge e1 (of the earlier piece, whose end is
// the joint) and the second edge e2 (of the next piece, whose start is the
// joint); o1 and o2 say whether those pieces run their entities' own way
// (SptIdEpt::Order_Pt), each edge running like its centre-line piece. So
// e1's joint end is its end point when o1 (else its start), e2's its start
// point when o2 (else its end); a polyline's joint segment is the one at
// that end, taken as straight for its ray. The ray beyond a joint end starts
// at the other end (of the line, or of the joint segment) and passes through
// the joint end. Every connector works out both results before changing
// either edge.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/roadtol.h"

#include "db/adsdef.h"

class AcGeTol;
class SptIdEpt;

namespace RoadPub {

// Edge layouts are the same where their distances differ by at most this.
inline constexpr double kLayoutTol = road::kSameLength;
// Crossings of rays and circles are found within this.
inline constexpr double kMeetTol = 0.001;
// Arcs whose ends lie this near already meet.
inline constexpr double kArcsMeetTol = 0.005;
// Lines whose chords are parallel within this are not joined.
inline constexpr double kParallelTol = 0.0001;

// Joins every edge of piece `a` to the corresponding edge of the following
// piece `b` (left with left, right with right, by index), each pair by the
// connector of the two centre-line types (line, arc, lightweight polyline).
// False, nothing changed, for a heavy polyline or another type of centre
// line, when either piece's edges are not found or the layouts differ. A
// pair that does not join is left as it was. One undo group.
bool RoadConnect(SptIdEpt a, SptIdEpt b);

// 1 when both roads have as many left and as many right edges, at distances
// within kLayoutTol of each other by index; else 0.
int IsSameBkLx(Road r1, Road r2);

// Both lines' joint ends (the ends nearer their crossing) move to where the
// lines cross. False, nothing changed, for parallel chords (IsPX with
// kParallelTol) or lines that do not open.
bool LineConnectLine(const ads_name e1, const ads_name e2);
// The arc's joint angle to where its circle meets the ray beyond the line's
// joint end (of two, the one nearer that end), the line's joint end there.
// False, nothing changed, when the ray misses the circle.
bool LineConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2);
// The same with the arc first; of two crossings the one nearer the line's
// start point.
bool ArcConnectLine(const ads_name e1, bool o1, const ads_name e2, bool o2);
// Both arcs' joint angles to where their circles meet (of two, the one
// nearer e1's joint end). True, nothing changed, when exactly one pair of
// their ends lies within kArcsMeetTol; false, nothing changed, when the
// circles do not meet.
bool ArcConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2);
// The line's joint end and the polyline's joint vertex to where their rays
// cross, only when that lies within kMeetTol of the polyline's joint vertex.
bool LineConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2);
// The polyline's joint vertex and the line's joint end to where their rays
// cross.
bool PlineConnectLine(const ads_name e1, bool o1, const ads_name e2, bool o2);
// Where the arc crosses the polyline, the polyline is cut there (the vertices
// beyond go, the crossing becomes its joint vertex with a straight segment)
// and the arc's joint angle set to it; otherwise the polyline's joint vertex
// moves to where the arc's circle meets its ray (the arc's joint end when it
// misses) and the arc's joint angle follows.
bool ArcConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2);
bool PlineConnectArc(const ads_name e1, bool o1, const ads_name e2, bool o2);
// e2's joint vertex moves to e1's joint end; e1 is not changed.
bool PlineConnectPline(const ads_name e1, bool o1, const ads_name e2, bool o2);

// 1 when the chords (start to end) of the two curves are parallel, `tol`
// being both the point and the vector tolerance; else 0.
int IsPX(const ads_name e1, const ads_name e2, double tol);
// 1 when the plan line p1–p2 is parallel to the plan line p3–p4 within tol.
int IsPX(const ads_point p1, const ads_point p2, const ads_point p3, const ads_point p4, AcGeTol tol);

} // namespace RoadPub

#pragma GCC visibility pop
