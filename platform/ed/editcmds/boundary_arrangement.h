// Closed areas of a flat drawing: lines and circular arcs split at every
// crossing into a planar arrangement, the faces it bounds (traced by the
// leftmost turn at each node) and the face around a point with the islands
// inside it. Editor sources only.
#pragma once
#pragma GCC visibility push(default)

#include <vector>

namespace ed::detail::boundary {

struct Pt {
    double x = 0, y = 0;
};

// A line from a to b, or a circular arc about c of radius r that starts at
// angle a0 and turns by sweep (counter-clockwise when positive; a full circle
// turns by 2π). `source` is the caller's tag (the entity it came from).
struct Piece {
    bool arc = false;
    Pt a, b;
    Pt c;
    double r = 0, a0 = 0, sweep = 0;
    int source = -1;

    static Piece Line(Pt a, Pt b, int source = -1);
    static Piece Arc(Pt c, double r, double a0, double sweep, int source = -1);
    // A polyline segment from a to b with its bulge.
    static Piece Bulged(Pt a, Pt b, double bulge, int source = -1);
};

// A closed loop as a polyline holds it: bulges[i] bends the segment from
// pts[i] to the next vertex (from the last one to the first).
struct Loop {
    std::vector<Pt> pts;
    std::vector<double> bulges;
    int source = -1; // tag of a piece the loop runs along
};

// Positive for a counter-clockwise loop; arcs count exactly.
double SignedArea(const Loop& loop);
// Whether p lies inside (points on the outline may go either way).
bool Contains(const Loop& loop, Pt p);

struct Boundary {
    Loop outer;                // counter-clockwise
    std::vector<Loop> islands; // counter-clockwise; those directly inside the area
};

// The smallest closed area around p that the pieces bound, with pieces that
// close nothing (dangling ends, bridges) left out. Points nearer than tol
// are one node. False when p lies in no closed area.
bool FindBoundary(const std::vector<Piece>& pieces, Pt p, bool withIslands, double tol, Boundary& out);

} // namespace ed::detail::boundary

#pragma GCC visibility pop
